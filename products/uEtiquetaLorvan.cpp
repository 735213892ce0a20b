// uEtiquetaLorvan: raw EPL2 rows of two and three labels.
#include "products/uEtiquetaLorvan.h"

#include "devices/ZOVaETQ.h"
#include "devices/ZOVaETQEpl2.h"

#include <QFile>

#include <stdexcept>

namespace
{
// One text or bar code of a label: where it goes and how it prints; the command itself is the label language's.
struct TCampoLorvan
{
    int horizontal, vertical;
    bool barras;
    int multH, multV; // the bar code: wide and narrow bar
    int altura;       // the bar code's height
};

// A line break or another control byte inside a value would end the command early and start one of the value's.
QByteArray valorSeguro(const QString &v)
{
    for (const QChar c : v)
        if (c.unicode() < 32 || c.unicode() == 127)
            throw std::runtime_error(
                QStringLiteral("A etiqueta \"%1\" tem um caractere de controle (quebra de linha ou tabulação); "
                               "corrija o texto antes de imprimir.")
                    .arg(QString(v)
                             .replace(QLatin1Char('\r'), QLatin1Char(' '))
                             .replace(QLatin1Char('\n'), QLatin1Char(' ')))
                    .toStdString());
    return v.toLatin1();
}

// The EPL2 writer of the devices layer in dots: it quotes and escapes every value.
class TEscritorLorvan
{
public:
    TEscritorLorvan()
    {
        fEtq.setModelo(etqEpl2);
        fEtq.ETQ()->setUnidade(etqDots);
    }
    QByteArray comando(const TCampoLorvan &c, const QString &valor, bool reverso = false)
    {
        const std::string v = valorSeguro(valor).toStdString();
        TZOVaETQClass &l = *fEtq.ETQ();
        const std::string r =
            c.barras ? l.ComandoImprimirBarras(orNormal, "E30", c.multV, c.multH, c.vertical, c.horizontal, v, c.altura,
                                               becSIM)
                     : l.ComandoImprimirTexto(orNormal, "1", c.multH, c.multV, c.vertical, c.horizontal, v, 0, reverso);
        return QByteArray::fromStdString(r);
    }
    // The store's logo, 34 bytes by 32 rows.
    QByteArray logotipo(int horizontal, const QByteArray &dados)
    {
        auto *epl2 = static_cast<TZOVaETQEpl2 *>(fEtq.ETQ());
        return QByteArray::fromStdString(epl2->ComandoImprimirGraficoBruto(3, horizontal, 34, 32, dados.toStdString()));
    }

private:
    TZOVaETQ fEtq;
};

// Two across, 831 dots wide, 25.2 mm high with a 1.9 mm gap (EPL2 q, Q); the logo beside each label's texts.
QByteArray duasColunas(TEscritorLorvan &e, const QVector<TEtiquetaSlot> &l, const QByteArray &logotipo)
{
    QList<QByteArray> linhas{"Q252,019", "q831", "rN", "S1", "D7", "ZT", "JB", "OD", "R0,0", "N"};
    // bar code, price (reverse), first and second text, code; the second label 432 dots to the right
    static const TCampoLorvan campos[5] = {{63, 95, true, 3, 6, 69},
                                           {39, 193, false, 3, 3, 0},
                                           {6, 38, false, 2, 2, 0},
                                           {6, 63, false, 2, 2, 0},
                                           {12, 109, false, 1, 1, 0}};
    const auto coluna = [&](const TEtiquetaSlot &s, int deslocamento) {
        linhas << e.logotipo(60 + deslocamento, logotipo);
        const QString valores[5] = {s.bar, QStringLiteral("R$ ") + s.pre, s.d1, s.d2, s.cod};
        for (int i = 0; i < 5; ++i)
        {
            TCampoLorvan c = campos[i];
            c.horizontal += deslocamento;
            linhas << e.comando(c, valores[i], i == 1);
        }
    };
    coluna(l.value(0), 0);
    if (l.size() > 1 && !l[1].d1.isEmpty())
        coluna(l[1], 432);
    linhas << "P1";
    QByteArray out;
    for (const QByteArray &x : linhas)
        out += x + "\r\n";
    return out;
}

// Three across, 18.4 mm high; every column is written, an absent label with empty values.
QByteArray tresColunas(TEscritorLorvan &e, const QVector<TEtiquetaSlot> &l, bool imprimeCodigo)
{
    // bar code, price or code, second text, first text; the columns 280 and 559 dots to the right
    static const TCampoLorvan campos[4] = {
        {37, 62, true, 2, 4, 66}, {50, 142, false, 2, 2, 0}, {11, 37, false, 1, 2, 0}, {12, 12, false, 1, 2, 0}};
    static const int deslocamento[3] = {0, 280, 559};
    QByteArray out;
    for (const char *x : {"Q184,019", "q831", "rN", "S4", "D7", "ZT", "JB", "OD", "R0,0", "N"})
        out += QByteArray(x) + "\r\n";
    for (int c = 0; c < 3; ++c)
    {
        const TEtiquetaSlot s = l.value(c);
        const QString valores[4] = {
            s.bar, imprimeCodigo ? QStringLiteral("Cod:") + s.cod : QStringLiteral("R$ ") + s.pre, s.d2, s.d1};
        for (int i = 0; i < 4; ++i)
        {
            TCampoLorvan campo = campos[i];
            campo.horizontal += deslocamento[c];
            out += e.comando(campo, valores[i], i == 1 && !imprimeCodigo) + "\r\n";
        }
    }
    return out + "P1\r\n";
}
} // namespace

TEnvioEtiqueta GravaNoCaminho(const QString &caminho)
{
    return [caminho](const QByteArray &texto) {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size() || !f.flush())
            throw std::runtime_error((caminho + QStringLiteral(": ") + f.errorString()).toStdString());
    };
}

QByteArray LogotipoEtiquetaPadrao()
{
    return QByteArray(34 * 32, char(0xFF));
}

void ImpEtiqueta(const TEnvioEtiqueta &envia, int colunas, bool imprimeCodigo, const QVector<TEtiquetaSlot> &linha,
                 const QByteArray &logotipo)
{
    Q_ASSERT(colunas == 2 || colunas == 3);
    TEscritorLorvan escritor;
    envia(colunas == 2 ? duasColunas(escritor, linha, logotipo) : tresColunas(escritor, linha, imprimeCodigo));
}

int EscreveEtiquetasLorvan(const TEnvioEtiqueta &envia, int colunas, bool imprimeCodigo,
                           const QVector<TEtiquetaLinha> &lista, const QByteArray &logotipo)
{
    Q_ASSERT(colunas >= 1 && colunas <= 3);
    if (colunas == 1)
        return 0;
    return CortaEmLinhas(lista, colunas, [&](const QVector<TEtiquetaSlot> &linha) {
        ImpEtiqueta(envia, colunas, imprimeCodigo, linha, logotipo);
    });
}
