// uCadastroBanco: the locate prompt of the bank and account registers.
#include "finance/uCadastroBanco.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"

#include <QInputDialog>
#include <QKeyEvent>
#include <QTableView>

void TdfmCadastroBanco::localizaBanco(const QString &texto)
{
    if (texto.isEmpty() || !qrDados->active() || ordem().isEmpty())
        return;
    qrDados->locate(ordem(), texto, true, true);
    stDados();
}

bool TdfmCadastroBanco::eventFilter(QObject *o, QEvent *e)
{
    if (o != grdDados || e->type() != QEvent::KeyPress)
        return TdfmCadastro::eventFilter(o, e);
    const auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() != Qt::Key_L || k->modifiers() != Qt::ControlModifier)
        return TdfmCadastro::eventFilter(o, e);
    // The list's own rows are searched, never the table: the account list's columns come from joined tables.
    QString rotulo;
    for (const TGridColumn &c : modelo->columns())
        if (c.field == ordem())
            rotulo = c.caption;
    if (rotulo.isEmpty())
        return true;
    bool ok = false;
    const QString texto = QInputDialog::getText(this, QStringLiteral("Localizar Banco"),
                                                QStringLiteral("Entre com o ") + rotulo + QStringLiteral(" do Banco: "),
                                                QLineEdit::Normal, QString(), &ok);
    if (ok)
        localizaBanco(texto);
    return true;
}
