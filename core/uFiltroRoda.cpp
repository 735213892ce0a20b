// uFiltroRoda: the wheel over a value that a turn would change goes to the form around it.
#include "core/uFiltroRoda.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QWheelEvent>

bool TFiltroRoda::eventFilter(QObject *receptor, QEvent *evento)
{
    if (evento->type() != QEvent::Wheel ||
        !(qobject_cast<QComboBox *>(receptor) || qobject_cast<QAbstractSpinBox *>(receptor)))
        return QObject::eventFilter(receptor, evento);
    // An open combo's list gets the wheel itself, never the combo. Qt does not pass a wheel event it did not make
    // on to the parents, so each one up to the window is offered it here until one (a scroll area) takes it.
    auto *roda = static_cast<QWheelEvent *>(evento);
    auto *origem = static_cast<QWidget *>(receptor);
    for (QWidget *pai = origem->parentWidget(); pai; pai = pai->parentWidget())
    {
        QWheelEvent copia(pai->mapFrom(origem, roda->position()), roda->globalPosition(), roda->pixelDelta(),
                          roda->angleDelta(), roda->buttons(), roda->modifiers(), roda->phase(), roda->inverted(),
                          roda->source());
        QCoreApplication::sendEvent(pai, &copia);
        if (copia.isAccepted() || pai->isWindow())
            break;
    }
    return true;
}
