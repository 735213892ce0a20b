// uFiltroEntrada: the wheel over a value goes to the form around it; a click in a mask's blanks starts at the first.
#include "core/uFiltroEntrada.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>

namespace
{
bool passaRodaAdiante(QWidget *origem, QWheelEvent *roda)
{
    // An open combo's list gets the wheel itself, never the combo. Qt does not pass a wheel event it did not make
    // on to the parents, so each one up to the window is offered it here until one (a scroll area) takes it.
    for (QWidget *pai = origem->parentWidget(); pai; pai = pai->parentWidget())
    {
        QWheelEvent copia(origem->mapTo(pai, roda->position()), roda->globalPosition(), roda->pixelDelta(),
                          roda->angleDelta(), roda->buttons(), roda->modifiers(), roda->phase(), roda->inverted(),
                          roda->source());
        QCoreApplication::sendEvent(pai, &copia);
        if (copia.isAccepted() || pai->isWindow())
            break;
    }
    return true;
}
} // namespace

int PrimeiraPosicaoLivre(const QLineEdit *campo)
{
    const QString mascara = campo->inputMask();
    const int separador = mascara.lastIndexOf(QLatin1Char(';'));
    const QString formato = separador < 0 ? mascara : mascara.left(separador);
    const QChar branco = separador < 0 || separador + 1 >= mascara.size() ? QLatin1Char(' ') : mascara[separador + 1];
    const QString texto = campo->displayText();
    int posicao = 0;
    for (int i = 0; i < formato.size() && posicao < texto.size(); ++i)
    {
        const QChar c = formato[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        if (c == QLatin1Char('\\'))
        {
            ++i; // an escaped character is a literal
            ++posicao;
            continue;
        }
        if (QStringLiteral("AaNnXx9D0dHhBb#").contains(c) && texto[posicao] == branco)
            return posicao;
        ++posicao;
    }
    return texto.size();
}

bool TFiltroEntrada::eventFilter(QObject *receptor, QEvent *evento)
{
    if (evento->type() == QEvent::Wheel &&
        (qobject_cast<QComboBox *>(receptor) || qobject_cast<QAbstractSpinBox *>(receptor)))
        return passaRodaAdiante(static_cast<QWidget *>(receptor), static_cast<QWheelEvent *>(evento));
    if (evento->type() == QEvent::MouseButtonRelease)
    {
        auto *campo = qobject_cast<QLineEdit *>(receptor);
        if (campo && !campo->inputMask().isEmpty() && !campo->hasSelectedText())
        {
            const int livre = PrimeiraPosicaoLivre(campo);
            if (campo->cursorPosition() > livre)
                campo->setCursorPosition(livre);
        }
    }
    return QObject::eventFilter(receptor, evento);
}
