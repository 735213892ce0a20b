// uListaEtiquetas: the raw label window's list file.
#include "products/uListaEtiquetas.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>
#include <utility>

namespace
{
// Written as the first line and compared byte for byte when reading. The names stand in the order
// of the columns, which LeListaEtiquetas takes by position (0 to 5), so header, writer and reader
// have to change together.
const QByteArray kCabecalho = "TEXTO1\tTEXTO2\tBARRAS\tPRECO\tQUANTIDADE\tCODIGOINTERNO";

// A tab is the file's separator and becomes a blank.
QString limpo(const QString &v)
{
    QString s = v;
    for (QChar &c : s)
        if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return s;
}

// A line break or another control byte would split the row in the file and reach the printer inside a command.
void recusaControle(const TEtiquetaLinha &l, qsizetype linha)
{
    // The quantity is not checked because it is a number that QString::number turns into text.
    // Tabs pass here, since limpo replaces them when the row is written.
    const std::pair<const char *, const QString *> campos[] = {{"TEXTO1", &l.slot.d1},
                                                               {"TEXTO2", &l.slot.d2},
                                                               {"BARRAS", &l.slot.bar},
                                                               {"PRECO", &l.slot.pre},
                                                               {"CODIGOINTERNO", &l.slot.cod}};
    for (const auto &[nome, valor] : campos)
        for (const QChar c : *valor)
            if ((c.unicode() < 32 && c != QLatin1Char('\t')) || c.unicode() == 127)
                throw std::runtime_error(QStringLiteral("A lista de etiquetas não foi gravada: o campo %1 da linha %2 "
                                                        "tem uma quebra de linha ou outro caractere de controle.")
                                             .arg(QLatin1String(nome))
                                             .arg(linha)
                                             .toStdString());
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
        // Only the first line can be the header. When it differs from kCabecalho it is read as a
        // label row, so a file without a header loses nothing.
        if (cabecalho)
        {
            cabecalho = false;
            if (linha == kCabecalho)
                continue;
        }
        // trimmed() also strips tabs, so a line of nothing but separators is skipped too. A stored
        // row with empty texts survives, because its quantity is written even when it is 0.
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList c = QString::fromUtf8(linha).split(QLatin1Char('\t'));
        TEtiquetaLinha l;
        // value() gives an empty string past the end of the list, so a short line never reads out
        // of range.
        l.slot.d1 = c.value(0).left(25);
        l.slot.d2 = c.value(1).left(25);
        l.slot.bar = c.value(2).left(13);
        l.slot.pre = c.value(3).left(20);
        // A missing or unreadable quantity becomes 0.
        l.quantidade = c.value(4).toDouble();
        l.slot.cod = c.value(5);
        linhas << l;
    }
    return linhas;
}

void GravaListaEtiquetas(const QString &arquivo, const QVector<TEtiquetaLinha> &linhas)
{
    // All rows are checked before the file is opened, so a refused value leaves nothing half
    // written. The message counts rows from 1.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        recusaControle(linhas[i], i + 1);
    // QSaveFile writes to a temporary file that takes the target's place only in commit().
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
    // commit() also fails when an earlier write failed, so the results of write() need no check of
    // their own.
    if (!f.commit())
        throw std::runtime_error((arquivo + QStringLiteral(": ") + f.errorString()).toStdString());
}
