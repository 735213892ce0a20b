// uEtiquetaLorvan: raw EPL2 rows of two and three labels.
#include "products/uEtiquetaLorvan.h"

#include <QFile>

#include <stdexcept>

namespace
{
// The fields of one label in one column: the command prefix and what its quoted value holds.
struct TCampoLorvan
{
    const char *prefixo[3];
};

QByteArray aspas(const QString &v)
{
    return '"' + v.toLatin1() + '"';
}

// Two across, 831 dots wide, 25.2 mm high with a 1.9 mm gap (EPL2 q, Q); the logo beside each label's texts.
QByteArray duasColunas(const QVector<TEtiquetaSlot> &l, const QByteArray &logotipo)
{
    QList<QByteArray> linhas{"Q252,019", "q831", "rN", "S1", "D7", "ZT", "JB", "OD", "R0,0", "N"};
    const auto coluna = [&](const TEtiquetaSlot &s, const char *grafico, const char *const prefixos[5]) {
        linhas << QByteArray(grafico) + logotipo;
        const QString valores[5] = {s.bar, QStringLiteral("R$ ") + s.pre, s.d1, s.d2, s.cod};
        for (int i = 0; i < 5; ++i)
            linhas << QByteArray(prefixos[i]) + aspas(valores[i]);
    };
    static const char *const primeira[5] = {"B63,95,0,E30,3,6,69,B,", "A39,193,0,1,3,3,R,", "A6,38,0,1,2,2,N,",
                                            "A6,63,0,1,2,2,N,", "A12,109,0,1,1,1,N,"};
    static const char *const segunda[5] = {"B495,95,0,E30,3,6,69,B,", "A471,193,0,1,3,3,R,", "A438,38,0,1,2,2,N,",
                                           "A438,63,0,1,2,2,N,", "A444,109,0,1,1,1,N,"};
    coluna(l.value(0), "GW60,3,34,32,", primeira);
    if (l.size() > 1 && !l[1].d1.isEmpty())
        coluna(l[1], "GW492,3,34,32,", segunda);
    linhas << "P1";
    QByteArray out;
    for (const QByteArray &x : linhas)
        out += x + "\r\n";
    return out;
}

// Three across, 18.4 mm high; every column is written, an absent label with empty values.
QByteArray tresColunas(const QVector<TEtiquetaSlot> &l, bool imprimeCodigo)
{
    static const TCampoLorvan campos[] = {
        {{"B37,62,0,E30,2,4,66,B,", "B317,62,0,E30,2,4,66,B,", "B596,62,0,E30,2,4,66,B,"}},
        {{"A50,142,0,1,2,2,", "A330,142,0,1,2,2,", "A609,142,0,1,2,2,"}},
        {{"A11,37,0,1,1,2,N,", "A291,37,0,1,1,2,N,", "A570,37,0,1,1,2,N,"}},
        {{"A12,12,0,1,1,2,N,", "A292,12,0,1,1,2,N,", "A571,12,0,1,1,2,N,"}},
    };
    QByteArray out;
    for (const char *x : {"Q184,019", "q831", "rN", "S4", "D7", "ZT", "JB", "OD", "R0,0", "N"})
        out += QByteArray(x) + "\r\n";
    for (int c = 0; c < 3; ++c)
    {
        const TEtiquetaSlot s = l.value(c);
        const QByteArray preco =
            imprimeCodigo ? "N," + aspas(QStringLiteral("Cod:") + s.cod) : "R," + aspas(QStringLiteral("R$ ") + s.pre);
        const QByteArray valores[4] = {aspas(s.bar), preco, aspas(s.d2), aspas(s.d1)};
        for (int i = 0; i < 4; ++i)
            out += campos[i].prefixo[c] + valores[i] + "\r\n";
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

int EscreveEtiquetasLorvan(const TEnvioEtiqueta &envia, int colunas, bool imprimeCodigo,
                           const QVector<TEtiquetaLinha> &lista, const QByteArray &logotipo)
{
    Q_ASSERT(colunas >= 1 && colunas <= 3);
    if (colunas == 1)
        return 0;
    return CortaEmLinhas(lista, colunas, [&](const QVector<TEtiquetaSlot> &linha) {
        envia(colunas == 2 ? duasColunas(linha, logotipo) : tresColunas(linha, imprimeCodigo));
    });
}
