// uListaEtiquetas: the raw label window's list file.
#include "products/uListaEtiquetas.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace
{
const QByteArray kCabecalho = "TEXTO1\tTEXTO2\tBARRAS\tPRECO\tQUANTIDADE\tCODIGOINTERNO";

QString limpo(const QString &v)
{
    QString s = v;
    for (QChar &c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return s;
}
} // namespace

QVector<TEtiquetaLinha> LeListaEtiquetas(const QString &arquivo)
{
    QVector<TEtiquetaLinha> linhas;
    QFile f(arquivo);
    if (!f.exists())
        return linhas;
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((arquivo + QStringLiteral(": ") + f.errorString()).toStdString());
    bool cabecalho = true;
    while (!f.atEnd())
    {
        QByteArray linha = f.readLine();
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        if (cabecalho)
        {
            cabecalho = false;
            if (linha == kCabecalho)
                continue;
        }
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList c = QString::fromUtf8(linha).split(QLatin1Char('\t'));
        TEtiquetaLinha l;
        l.slot.d1 = c.value(0).left(25);
        l.slot.d2 = c.value(1).left(25);
        l.slot.bar = c.value(2).left(13);
        l.slot.pre = c.value(3).left(20);
        l.quantidade = c.value(4).toDouble();
        l.slot.cod = c.value(5);
        linhas << l;
    }
    return linhas;
}

void GravaListaEtiquetas(const QString &arquivo, const QVector<TEtiquetaLinha> &linhas)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error((arquivo + QStringLiteral(": ") + f.errorString()).toStdString());
    f.write(kCabecalho + '\n');
    for (const TEtiquetaLinha &l : linhas)
        f.write(QStringList{limpo(l.slot.d1), limpo(l.slot.d2), limpo(l.slot.bar), limpo(l.slot.pre),
                            QString::number(l.quantidade), limpo(l.slot.cod)}
                    .join(QLatin1Char('\t'))
                    .toUtf8() +
                '\n');
    if (!f.commit())
        throw std::runtime_error((arquivo + QStringLiteral(": ") + f.errorString()).toStdString());
}
