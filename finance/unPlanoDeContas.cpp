// unPlanoDeContas: chart of accounts.
#include "finance/unPlanoDeContas.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "finance/unDmFinanceiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Maintains the chart of accounts of one company as a tree, with fields for the account being
// edited. Choosing a company loads its mask and then its accounts; selecting a tree item rebuilds
// the account from the data kept in the item and puts it in the fields. The new-account buttons
// fill the same fields with a proposal from dmFinanceiro, and saving sends the edited copy there
// and reloads the tree. The member atual links these steps, since saving and adding a subaccount
// both start from it.
QPointer<TdfmPlanoDeContas> dfmPlanoDeContas;

TdfmPlanoDeContas::TdfmPlanoDeContas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmPlanoDeContas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Manutenção de Plano de Contas"));
    dfmPlanoDeContas = this;
    // The window uses dmFinanceiro from here on, so the data module is created when nothing has
    // done so yet; DM becomes its parent.
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    edEmpresa = new QComboBox(this);
    f->addRow(QStringLiteral("Empresa:"), edEmpresa);
    edMascara = new QLineEdit(this);
    edMascara->setReadOnly(true);
    f->addRow(QStringLiteral("Máscara do Plano de Contas:"), edMascara);
    edContaLonga = new QLineEdit(this);
    edContaLonga->setReadOnly(true);
    edContaCurta = new QLineEdit(this);
    edGrau = new QLineEdit(this);
    edGrau->setReadOnly(true);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo?"), this);
    edDescricao = new QLineEdit(this);
    edDescricao->setMaxLength(100);
    // Typed text is turned to capitals at once. setText moves the cursor to the end, so its
    // position is put back, which keeps typing in the middle of a word possible. setText does not
    // emit textEdited, so this does not call itself.
    connect(edDescricao, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edDescricao->cursorPosition();
        edDescricao->setText(t.toUpper());
        edDescricao->setCursorPosition(pos);
    });
    f->addRow(QStringLiteral("Conta Longa:"), edContaLonga);
    f->addRow(QStringLiteral("Conta Curta:"), edContaCurta);
    f->addRow(QStringLiteral("Grau:"), edGrau);
    f->addRow(QString(), chkAtivo);
    f->addRow(QStringLiteral("Descrição:"), edDescricao);
    raiz->addLayout(f);
    auto *b = new QHBoxLayout;
    btnNovaSubConta = new QPushButton(QStringLiteral("Nova subconta"), this);
    btnNovaContaTopo = new QPushButton(QStringLiteral("Nova conta de primeiro nível"), this);
    btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnAtualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    for (QPushButton *p : {btnNovaSubConta, btnNovaContaTopo, btnSalvar, btnAtualizar})
        b->addWidget(p);
    b->addStretch();
    raiz->addLayout(b);
    tvPlano = new QTreeWidget(this);
    tvPlano->setHeaderLabels({QStringLiteral("Conta"), QStringLiteral("Conta Curta"), QStringLiteral("Descrição"),
                              QStringLiteral("Grau"), QStringLiteral("Ativa?")});
    tvPlano->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    raiz->addWidget(tvPlano, 1);

    connect(btnNovaSubConta, &QPushButton::clicked, this, &TdfmPlanoDeContas::btnNovaSubContaClick);
    connect(btnNovaContaTopo, &QPushButton::clicked, this, &TdfmPlanoDeContas::btnNovaContaTopoClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmPlanoDeContas::btnSalvarClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &TdfmPlanoDeContas::carrega);
    connect(tvPlano, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *i) {
        // Clearing the tree leaves no current item; the fields then keep what they show.
        if (!i)
            return;
        TContaPlano c;
        // The hidden data of column 0 holds the id, the parent's id and the code without dots, as
        // carrega stored them. Level, description and state are read back from the visible
        // columns, so the column order and the text "Sim" must match in both places.
        c.id = i->data(0, Qt::UserRole).toInt();
        c.idPai = i->data(0, Qt::UserRole + 1).toInt();
        c.idEmpresa = id_empresa;
        c.grau = i->text(3).toInt();
        c.codigo = i->data(0, Qt::UserRole + 2).toString();
        c.descricao = i->text(2);
        c.ativo = i->text(4) == QLatin1String("Sim");
        mostra(c);
    });

    const TDBResult e = EmpresasAtivasDoUsuario(dmFinanceiro->master());
    for (int i = 0; i < e.rows.size(); ++i)
        edEmpresa->addItem(e.text(i, QStringLiteral("emp_nome")), e.value(i, QStringLiteral("id")));
    // The first item added to an empty combo box becomes current by itself. With several companies
    // the choice is reset to none, so that the user has to pick one.
    edEmpresa->setCurrentIndex(e.rows.size() == 1 ? 0 : -1);
    // Connected after the filling, so loading the list does not select a company. For the same
    // reason a single company needs the direct call below.
    connect(edEmpresa, &QComboBox::currentIndexChanged, this,
            [this] { escolheEmpresa(edEmpresa->currentData().toInt()); });
    if (e.rows.size() == 1)
        escolheEmpresa(e.integer(0, QStringLiteral("id")));
}

// Cuts the code into one piece per level and joins the pieces with dots. With 1, 1 and 2 digits
// for levels 1 to 3, "1102" gives "1", "1" and "02", shown as "1.1.02".
QString TdfmPlanoDeContas::comMascara(const QString &codigo) const
{
    const TMascaraPlano m(fMascara);
    QString out;
    int pos = 0;
    for (int g = 1; pos < codigo.size(); ++g)
    {
        const int n = m.digitosDoGrau(g);
        if (!out.isEmpty())
            out += QLatin1Char('.');
        out += codigo.mid(pos, n);
        pos += n;
    }
    return out;
}

void TdfmPlanoDeContas::escolheEmpresa(int id)
{
    id_empresa = id;
    // The mask has to be in place before carrega, which needs it to split the codes and to find
    // the short ones.
    fMascara = dmFinanceiro->MascaraPlano(id);
    edMascara->setText(fMascara);
    carrega();
}

void TdfmPlanoDeContas::carrega()
{
    tvPlano->clear();
    // Without a company the tree just stays empty.
    if (id_empresa <= 0)
        return;
    const TDBResult r = ContasPlano(id_empresa);
    QHash<int, QTreeWidgetItem *> itens;
    const TMascaraPlano m(fMascara);
    for (int i = 0; i < r.rows.size(); ++i)
    {
        auto row = [&r, i](const char *coluna) { return r.value(i, QLatin1String(coluna)); };
        const QString codigo = row("pla_con_codigo").toString();
        const int grau = row("pla_con_grau").toInt();
        // The short code is the tail of the full one: at level 3 with 2 digits, "1102" gives "02".
        const QString curta = codigo.right(m.digitosDoGrau(grau));
        // Parents are found among the rows already read, so a parent has to come before its
        // children. A row whose parent is not in the hash becomes a top-level item.
        QTreeWidgetItem *pai = itens.value(row("id_plano_conta").toInt());
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvPlano);
        item->setText(0, comMascara(codigo));
        item->setText(1, curta);
        item->setText(2, row("pla_con_descricao").toString());
        item->setText(3, QString::number(grau));
        item->setText(4, row("pla_con_ativo").toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"));
        item->setData(0, Qt::UserRole, row("id"));
        item->setData(0, Qt::UserRole + 1, row("id_plano_conta"));
        item->setData(0, Qt::UserRole + 2, codigo);
        itens.insert(row("id").toInt(), item);
    }
    tvPlano->expandAll();
}

void TdfmPlanoDeContas::mostra(const TContaPlano &c)
{
    // Keeps the whole account, including the id, parent and company, which have no field of their
    // own; btnSalvarClick starts from this copy.
    atual = c;
    edContaLonga->setText(comMascara(c.codigo));
    edContaCurta->setText(c.codigo.right(TMascaraPlano(fMascara).digitosDoGrau(c.grau)));
    edGrau->setText(QString::number(c.grau));
    chkAtivo->setChecked(c.ativo);
    edDescricao->setText(c.descricao);
}

void TdfmPlanoDeContas::btnNovaSubContaClick()
{
    TContaPlano c;
    // With an empty tree there is no parent to offer, so 0 is passed; otherwise the account in the
    // fields becomes the parent.
    const int pai = tvPlano->topLevelItemCount() == 0 ? 0 : atual.id;
    const TRecusaFinanceiro r = dmFinanceiro->NovaSubConta(id_empresa, pai, c);
    // On a refusal the reason is shown and the fields keep the account they had.
    if (r.recusado())
        return void(Mensagem(r.mensagem, MsgInformation));
    mostra(c);
}

void TdfmPlanoDeContas::btnNovaContaTopoClick()
{
    if (id_empresa > 0)
        mostra(dmFinanceiro->NovaContaTopo(id_empresa));
}

void TdfmPlanoDeContas::btnSalvarClick()
{
    TContaPlano c = atual;
    c.descricao = edDescricao->text();
    c.ativo = chkAtivo->isChecked();
    // A deeper account's code is its parent's code followed by the short code, padded to the level's digits.
    if (c.grau > 1 && c.codigo.size() >= edContaCurta->text().size())
    {
        // With "1102" at level 3, n = 2 and "5" typed as the short code, "11" stays and "05"
        // follows, giving "1105". A first-level account skips this and keeps its code.
        const int n = TMascaraPlano(fMascara).digitosDoGrau(c.grau);
        c.codigo =
            c.codigo.left(c.codigo.size() - n) + edContaCurta->text().trimmed().rightJustified(n, QLatin1Char('0'));
    }
    try
    {
        const TRecusaFinanceiro r = dmFinanceiro->GravaConta(c);
        if (r.recusado())
        {
            // A refusal or an exception returns before the reload, so what was typed stays in the
            // fields for another try.
            Mensagem(r.mensagem, MsgInformation);
            return;
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo!. Mensagem: ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
        return;
    }
    carrega();
}
