/*
 * Holds the colour and state rules behind the calendar as pure functions: nothing here keeps state
 * or touches the database. Stored integers become QColor for painting, and the picked colour and
 * state become stored values on save.
 */
#include "scheduling/uAgendaCores.h"
#include "core/catalogues/uCodigos.h"

namespace AgendaCores
{
QColor CorDoValor(int valor)
{
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

QColor CorDoEstado(const QVariant &estado)
{
    switch (estado.isNull() ? 0 : estado.toInt())
    {
    case 0: return Qt::white;
    case 1: return QColor(255, 255, 160);
    case 2: return CorDoValor(kVerdeExecutado);
    case 3: return QColor(200, 200, 200);
    default: return QColor();
    }
}

int ValorDaCor(const QColor &cor)
{
    return cor.red() | (cor.green() << 8) | (cor.blue() << 16);
}

QDateTime FimDoCompromisso(const QDateTime &inicio)
{
    // Adds the minutes left in the hour: 09:20 gains 40 and ends at 10:00, while 09:00 gains 60.
    // Seconds of the start carry over.
    return inicio.addSecs(60 * (60 - inicio.time().minute()));
}

int EstadoAoGravar(bool jaExecutado, const QVariant &estadoAtual)
{
    if (jaExecutado)
        return EstadoAgenda::Executado;
    const int estado = estadoAtual.isNull() ? EstadoAgenda::Aberto : estadoAtual.toInt();
    return estado == EstadoAgenda::Executado ? EstadoAgenda::Aberto : estado;
}

int CorAoGravar(bool jaExecutado, const QColor &escolhida)
{
    return jaExecutado ? kVerdeExecutado : ValorDaCor(escolhida);
}

QVariant CorAoMudarEstado(int estado, const QVariant &corAtual)
{
    if (estado == EstadoAgenda::Executado)
        return kVerdeExecutado;
    // A null colour stays null; only a stored green is turned white.
    if (!corAtual.isNull() && corAtual.toInt() == kVerdeExecutado)
        return kBranco;
    return corAtual;
}
} // namespace AgendaCores
