// uPessoasUi: shared pieces of the people windows.
#include "people/uPessoasUi.h"

#include "core/unDM.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

void Maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int cursor = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(cursor);
    });
}

QLineEdit *EditMaiusculas(QFormLayout *form, QWidget *pai, const QString &rotulo, const QString &texto)
{
    auto *e = new QLineEdit(texto, pai);
    Maiusculas(e);
    form->addRow(rotulo, e);
    return e;
}

void CarregaCombo(QComboBox *cb, const QString &sql)
{
    for (const auto &l : DM->unConn->exec(sql).rows)
        cb->addItem(l[1].toString(), l[0].toInt());
}
