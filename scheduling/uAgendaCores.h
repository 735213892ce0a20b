// uAgendaCores: the calendar's stored colours and the booking editor's save rules, without widgets.
//
// `age_labelcolor` keeps a Windows colour value: blue, green and red bytes from high to low (5296274, hexadecimal
// 50D092, is RGB 146, 208, 80).
#pragma once

#include <QColor>
#include <QDateTime>
#include <QVariant>

namespace AgendaCores
{
constexpr int kVerdeExecutado = 5296274; // the "Executado" green
constexpr int kBranco = 16777215;

QColor CorDoValor(int valor);
// The legend's colour of a state ("Em Aberto" white for 0 or none, "Em Execução", "Executado", "Adiado"); no
// colour for the states the calendar shows no text for.
QColor CorDoEstado(const QVariant &estado);
int ValorDaCor(const QColor &cor);

// End of a booking: the next full hour (a full hour later when the start is on the hour).
QDateTime FimDoCompromisso(const QDateTime &inicio);

// State stored on save: ticked "Já Executado" gives 2; unticked turns 2 into 0 and keeps any other state.
int EstadoAoGravar(bool jaExecutado, const QVariant &estadoAtual);
// Colour stored on save: the green when ticked, else the picker's.
int CorAoGravar(bool jaExecutado, const QColor &escolhida);
// Colour after the calendar's status menu: the green for 2; white in place of the green for any other state;
// otherwise the colour as it was.
QVariant CorAoMudarEstado(int estado, const QVariant &corAtual);
} // namespace AgendaCores
