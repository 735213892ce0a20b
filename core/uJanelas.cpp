// uJanelas: window registry.
#include "core/uJanelas.h"

#include <QHash>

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
