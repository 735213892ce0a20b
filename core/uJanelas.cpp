// uJanelas: window registry.
#include "core/uJanelas.h"

#include <QHash>
#include <QMdiSubWindow>

namespace
{
QHash<QString, TJanelaRegistrada> &registro()
{
    static QHash<QString, TJanelaRegistrada> r;
    return r;
}
} // namespace

void RegistraJanela(const QString &classe, std::function<QWidget *(QWidget *)> cria, bool filha)
{
    TJanelaRegistrada &j = registro()[classe];
    j.cria = std::move(cria);
    j.filha = filha;
}

TJanelaRegistrada *JanelaRegistrada(const QString &classe)
{
    auto it = registro().find(classe);
    return it == registro().end() ? nullptr : &*it;
}

QWidget *JanelaAberta(const QString &classe)
{
    TJanelaRegistrada *j = JanelaRegistrada(classe);
    return j ? j->referencia.data() : nullptr;
}

bool FechaJanela(QWidget *janela)
{
    // The frame's close asks the window first (QMdiSubWindow::closeEvent), so the window's own rules still hold.
    for (QWidget *w = janela; w; w = w->parentWidget())
    {
        if (auto *moldura = qobject_cast<QMdiSubWindow *>(w))
            return moldura->close();
        if (w->isWindow())
            break;
    }
    return janela->close();
}
