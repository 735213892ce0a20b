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

QString BuscaPessoas(const QString &codigo, const QString &nome, TDBParams &params)
{
    QString sql = QStringLiteral("SELECT p.* FROM pessoa p WHERE 0 = 0");
    if (!codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND p.id = :codigo");
        params.append({QStringLiteral("codigo"), codigo.trimmed().toInt()});
    }
    if (!nome.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND to_ascii(p.pes_nome, 'latin1') ILIKE to_ascii(:nome, 'latin1')");
        params.append({QStringLiteral("nome"), QLatin1Char('%') + nome.trimmed() + QLatin1Char('%')});
    }
    return sql;
}
