// uJanelas: window registry.
#include "core/uJanelas.h"

#include <QAbstractButton>
#include <QHash>
#include <QScreen>
#include <QTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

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

QStringList JanelasRegistradas()
{
    QStringList classes = registro().keys();
    std::sort(classes.begin(), classes.end());
    return classes;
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

namespace
{
// Esc that no control of the window used reaches the frame: the window's own "(ESC)" button answers it.
class TEscDaMoldura : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Placed by the area as it shows, grown by its window later: set inside once the area has done.
        if (e->type() == QEvent::Show || e->type() == QEvent::Resize)
        {
            QTimer::singleShot(0, o, [m = QPointer<QWidget>(static_cast<QWidget *>(o))] {
                if (m)
                    CabeNaArea(m);
            });
            return false;
        }
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape ||
            static_cast<QKeyEvent *>(e)->modifiers() != Qt::NoModifier)
            return false;
        auto *sub = static_cast<QMdiSubWindow *>(o);
        if (!sub->widget())
            return false;
        for (QAbstractButton *b : sub->widget()->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->isEnabled() && b->text().contains(QLatin1String("(ESC)"), Qt::CaseInsensitive))
            {
                b->click();
                return true;
            }
        return false;
    }
};
} // namespace

void CabeNaArea(QWidget *moldura)
{
    if (!moldura || !moldura->isVisible())
        return;
    QRect livre;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(moldura); sub && sub->mdiArea())
        livre = QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    else if (moldura->isWindow() && moldura->screen())
        livre = moldura->screen()->availableGeometry();
    else
        return;
    if (livre.isEmpty())
        return;
    QRect g = moldura->frameGeometry();
    const QSize tamanho = g.size().boundedTo(livre.size());
    if (tamanho != g.size())
    {
        moldura->resize(moldura->size() - (g.size() - tamanho));
        g.setSize(tamanho);
    }
    QPoint p = g.topLeft();
    p.setX(qBound(livre.left(), p.x(), livre.right() + 1 - g.width()));
    p.setY(qBound(livre.top(), p.y(), livre.bottom() + 1 - g.height()));
    if (p != g.topLeft())
        moldura->move(p);
}

QMdiSubWindow *HospedaJanela(QMdiArea *area, QWidget *janela)
{
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = area->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself is freed (WA_DeleteOnClose); its frame follows. The frame's own close already
    // frees the window with it.
    QObject::connect(janela, &QObject::destroyed, sub, [sub = QPointer<QMdiSubWindow>(sub)] {
        if (sub)
            sub->deleteLater();
    });
    sub->installEventFilter(new TEscDaMoldura(sub));
    return sub;
}
