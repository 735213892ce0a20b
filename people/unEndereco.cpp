// unEndereco: address editor.
#include "people/unEndereco.h"

#include "people/uPessoasUi.h"

#include "core/uEditNumero.h"
#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace
{
// Reads a cell as trimmed text. A cell that never received an item gives a null pointer and counts
// as empty, so btnSalvarClick can test any row without checking first.
QString celula(QTableWidget *g, int linha, int coluna)
{
    const QTableWidgetItem *i = g->item(linha, coluna);
    return i ? i->text().trimmed() : QString();
}
// Puts a new text item in the cell, with `dado` kept under Qt::UserRole. The table owns the item
// and deletes the one it replaces. setItem has no effect outside the current size, so carrega sets
// the row count before calling this.
void poe(QTableWidget *g, int linha, int coluna, const QString &texto, const QVariant &dado = {})
{
    auto *i = new QTableWidgetItem(texto);
    i->setData(Qt::UserRole, dado);
    g->setItem(linha, coluna, i);
}
// A check-box cell (the e-mail's "Envia XML", the phone's "Principal").
void poeMarca(QTableWidget *g, int linha, int coluna, bool marcado)
{
    // The flags leave out Qt::ItemIsEditable, so the cell can be ticked but no text can be typed
    // into it.
    auto *i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    g->setItem(linha, coluna, i);
}
// Counterpart of poeMarca: a cell without an item reads as unticked.
bool marcado(QTableWidget *g, int linha, int coluna)
{
    const QTableWidgetItem *i = g->item(linha, coluna);
    return i && i->checkState() == Qt::Checked;
}
// A look-up cell over the items of one lookup table (departments, phone types), showing `valor`.
void poeLista(QTableWidget *g, int linha, int coluna, int tabela, int valor)
{
    auto *cb = new QComboBox(g);
    CarregaCombo(cb, TdmPessoaCompleto::ItensTabela(tabela));
    // When `valor` is not among the items, findData returns -1 and the combo shows no selection.
    // escolhido then keeps the stored id, so merely opening and saving does not change it.
    cb->setCurrentIndex(cb->findData(valor));
    g->setCellWidget(linha, coluna, cb);
}
// Reads a cell filled by poeLista. `padrao` is returned when the cell has no combo, nothing is
// selected or the selected id is not above zero. Example: a stored department 7 missing from the
// list shows a blank combo, and the save still writes 7.
int escolhido(QTableWidget *g, int linha, int coluna, int padrao)
{
    const auto *cb = qobject_cast<QComboBox *>(g->cellWidget(linha, coluna));
    return cb && cb->currentIndex() >= 0 && cb->currentData().toInt() > 0 ? cb->currentData().toInt() : padrao;
}
constexpr int TABELA_TIPO_ENDERECO = 2, TABELA_DEPARTAMENTO = 8, TABELA_TIPO_TELEFONE = 9;
} // namespace

// Builds the form, wires the signals and calls carrega last, because that writes into the controls
// created here. Creation order matters as well as row order: focusNextChild follows the focus
// chain, which by default is the order of creation, so moving a control here also changes where
// Enter goes next.
TdfmEndereco::TdfmEndereco(int idPessoa, const QString &tipoPessoa, int idEndereco, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmEndereco"));
    setWindowTitle(QStringLiteral("..::| Dados do endereço |::.. "));
    auto *form = new QFormLayout(this);
    cbTipo = new QComboBox(this);
    CarregaCombo(cbTipo, TdmPessoaCompleto::ItensTabela(TABELA_TIPO_ENDERECO));
    form->addRow(QStringLiteral("Tipo endereço:"), cbTipo);
    // Shown only: the register's "Desativa" is what changes it, the save never carries it.
    chkAtivo = new QCheckBox(QStringLiteral("Endereço Ativo"), this);
    chkAtivo->setEnabled(false);
    form->addRow(QString(), chkAtivo);
    auto edit = [this, form](const QString &rotulo) { return EditMaiusculas(form, this, rotulo); };
    edEndereco = edit(QStringLiteral("Endereço:"));
    edNumero = edit(QStringLiteral("Nº:"));
    edBairro = edit(QStringLiteral("Bairro:"));
    edReferencia = edit(QStringLiteral("Ponto referência:"));
    edCEP = edit(QStringLiteral("Nº CEP:"));
    cbCidade = new QComboBox(this);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    CarregaCidades(cbCidade);
    form->addRow(QStringLiteral("Cidade:"), cbCidade);
    edComplemento = edit(QStringLiteral("Complemento:"));
    edFazenda = edit(QStringLiteral("Nome fazenda:"));
    edFazendaIE = edit(QStringLiteral("Ins. Est. Faz.:"));
    cbIndicador = new QComboBox(this);
    // The number beside each text is the value stored in indicadorIE. carrega finds the entry by
    // it and btnSalvarClick reads it back, so the texts may change but the numbers may not.
    cbIndicador->addItem(QStringLiteral("SIM"), 1);
    cbIndicador->addItem(QStringLiteral("ISENTO"), 2);
    cbIndicador->addItem(QStringLiteral("NÃO"), 9);
    cbIndicador->setToolTip(
        QStringLiteral("1=Contribuinte ICMS (informar a IE do destinatário);\n"
                       "2=Contribuinte isento de Inscrição no cadastro de Contribuintes; \n"
                       "9=Não Contribuinte, que pode ou não possuir Inscrição Estadual no Cadastro de Contribuintes "
                       "do ICMS.\n"
                       "Nota 1: No caso de NFC-e informar 9 e não informar a IE do destinatário;\n"
                       "Nota 2: No caso de operação com o Exterior informar 9 e não informar a IE do destinatário;\n"
                       "Nota 3: No caso de Contribuinte Isento de Inscrição (2) não informar a IE do destinatário."));
    form->addRow(QStringLiteral("Contribui ICMS:"), cbIndicador);
    edTrabEmpresa = edit(QStringLiteral("Local trabab.:"));
    dtTrabAdmissao = EditorData(this);
    form->addRow(QStringLiteral("Data Adm.:"), dtTrabAdmissao);
    dtTrabDemissao = EditorData(this);
    form->addRow(QStringLiteral("Data Dem.:"), dtTrabDemissao);
    edTrabRenda = new TEditNumero(this);
    // A spin box clamps its value to its range, so the ceiling has to be in place before carrega
    // calls setValue, or a larger income would be shown, and then saved, cut down.
    edTrabRenda->setMaximum(1e9);
    edTrabRenda->setDecimals(2);
    form->addRow(QStringLiteral("Renda:"), edTrabRenda);
    edTrabCargo = edit(QStringLiteral("Cargo ocupado:"));
    edTrabSetor = edit(QStringLiteral("Setor:"));
    grdTelefones = new QTableWidget(0, 6, this);
    grdTelefones->setHorizontalHeaderLabels({QStringLiteral("Principal"), QStringLiteral("Tipo do Telefone"),
                                             QStringLiteral("DDD"), QStringLiteral("Telefone"), QStringLiteral("Ramal"),
                                             QStringLiteral("Contato")});
    form->addRow(grdTelefones);
    grdEmails = new QTableWidget(0, 4, this);
    grdEmails->setHorizontalHeaderLabels({QStringLiteral("Envia XML"), QStringLiteral("Departamento"),
                                          QStringLiteral("Endereço do E-mail"), QStringLiteral("Responsável")});
    form->addRow(grdEmails);
    form->addRow(new QLabel(QStringLiteral("Pressione Shift + F2 para excluir um registro da tabela."), this));
    // The dialog sees the keys sent to the grids before the tables handle them; eventFilter uses
    // this for Shift+F2.
    grdTelefones->installEventFilter(this);
    grdEmails->installEventFilter(this);
    // The department is chosen from its list as soon as its column is entered.
    connect(grdEmails, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna) {
        // currentCellChanged is also emitted when code moves the current cell, so the list opens
        // only while the grid itself has the focus. The step to column 1 in proximaColunaEmail
        // opens it this way too.
        if (coluna != 1 || !grdEmails->hasFocus())
            return;
        if (auto *cb = qobject_cast<QComboBox *>(grdEmails->cellWidget(linha, coluna)))
            cb->showPopup();
    });
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    // Enter moves on field by field: no button is pressed by it, so a half-typed address is never saved.
    for (QPushButton *b : {btnSalvar, btnFechar})
    {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    new QShortcut(QKeySequence(Qt::Key_F4), this, this, &TdfmEndereco::btnSalvarClick);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    form->addRow(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmEndereco::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    endereco.idPessoa = idPessoa;
    endereco.id = idEndereco;
    // Set before carrega, which selects the combo entry from it: "F" starts at 9 (NÃO), any other
    // type at 1 (SIM).
    endereco.indicadorIE = tipoPessoa == QLatin1String("F") ? 9 : 1;
    carrega();
}

// Copies the members into the controls. With id 0 nothing is read from the database, and the form
// shows the defaults of the structures plus what the constructor set. Row i of each grid stands
// for entry i of its list; excluiLinha and btnSalvarClick rely on that match.
void TdfmEndereco::carrega()
{
    if (endereco.id > 0)
        dmPessoaCompleto->CarregaEndereco(endereco, trabalho, emails, telefones);
    // An unknown type gives index -1 and a blank combo, which btnSalvarClick turns into 0.
    cbTipo->setCurrentIndex(cbTipo->findData(endereco.idTipo));
    edEndereco->setText(endereco.endereco);
    edNumero->setText(endereco.numero);
    edComplemento->setText(endereco.complemento);
    edBairro->setText(endereco.bairro);
    edReferencia->setText(endereco.referencia);
    edCEP->setText(endereco.cep);
    SelecionaDado(cbCidade, endereco.idCidade);
    edFazenda->setText(endereco.fazendaNome);
    edFazendaIE->setText(endereco.fazendaIE);
    chkAtivo->setChecked(endereco.ativo);
    cbIndicador->setCurrentIndex(cbIndicador->findData(endereco.indicadorIE));
    edTrabEmpresa->setText(trabalho.empresa);
    MostraData(dtTrabAdmissao, trabalho.admissao);
    MostraData(dtTrabDemissao, trabalho.demissao);
    edTrabRenda->setValue(trabalho.renda.toDouble());
    edTrabCargo->setText(trabalho.cargo);
    edTrabSetor->setText(trabalho.setor);
    // One empty row at the end of each list takes a new e-mail or phone.
    grdEmails->setRowCount(emails.size() + 1);
    // The loop runs one step past the list. With 2 e-mails there are 3 rows, and i = 2 takes the
    // default TEmail for the empty one.
    for (int i = 0; i <= emails.size(); ++i)
    {
        const TEmail m = i < emails.size() ? emails[i] : TEmail{};
        poeMarca(grdEmails, i, 0, m.enviaXml);
        poeLista(grdEmails, i, 1, TABELA_DEPARTAMENTO, m.idDepartamento);
        poe(grdEmails, i, 2, m.email, m.id);
        poe(grdEmails, i, 3, m.responsavel);
    }
    grdTelefones->setRowCount(telefones.size() + 1);
    for (int i = 0; i <= telefones.size(); ++i)
    {
        const TTelefone t = i < telefones.size() ? telefones[i] : TTelefone{};
        poeMarca(grdTelefones, i, 0, t.principal);
        poeLista(grdTelefones, i, 1, TABELA_TIPO_TELEFONE, t.idTipo);
        poe(grdTelefones, i, 2, t.ddd, t.id);
        poe(grdTelefones, i, 3, t.telefone);
        poe(grdTelefones, i, 4, t.ramal);
        poe(grdTelefones, i, 5, t.contato);
    }
}

// Enter is consumed here and does not reach QDialog, which would use it to press a default button.
// Other keys go on to QDialog, so Esc still closes the editor.
void TdfmEndereco::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        // The ancestor test covers a department combo or an open cell editor, which hold the focus
        // in place of the grid. The phone grid has no such case: Enter there leaves for the next
        // control.
        if (focusWidget() == grdEmails || grdEmails->isAncestorOf(focusWidget()))
            proximaColunaEmail();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TdfmEndereco::proximaColunaEmail()
{
    // Column by column; after the last, the department of the next row, and past the last row the next control.
    const int linha = grdEmails->currentRow(), coluna = grdEmails->currentColumn();
    // With no current cell both values are -1, and the move goes to row 0, column 0. From row 0,
    // column 3 the next stop is row 1, column 1, which passes over the "Envia XML" box.
    if (coluna < grdEmails->columnCount() - 1)
        grdEmails->setCurrentCell(std::max(linha, 0), coluna + 1);
    else if (linha < grdEmails->rowCount() - 1)
        grdEmails->setCurrentCell(linha + 1, 1);
    else
        focusNextChild();
}

// Returning true stops the key here; otherwise the table would take F2 as its edit key and open
// the cell. The modifier must be Shift alone, so Ctrl+Shift+F2 is passed on.
bool TdfmEndereco::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && (o == grdTelefones || o == grdEmails))
    {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::ShiftModifier)
        {
            excluiLinha(static_cast<QTableWidget *>(o));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Works at once on the database and does not wait for "Salvar". The row number indexes the list
// directly, which holds because rows and entries are in the same order.
void TdfmEndereco::excluiLinha(QTableWidget *grade)
{
    const bool email = grade == grdEmails;
    const int linha = grade->currentRow();
    // Only a stored row: the new rows below the stored ones are just not saved.
    if (linha < 0 || linha >= (email ? emails.size() : telefones.size()))
        return;
    const int id = email ? emails[linha].id : telefones[linha].id;
    if (id <= 0)
        return;
    const QString pergunta = email ? QStringLiteral("Deseja excluir o Email de Código: %1 ?").arg(id)
                                   : QStringLiteral("Deseja excluir Telefone de Código: %1 ?").arg(id);
    const QString titulo = email ? QStringLiteral("Remover o Email?") : QStringLiteral("Remover o Telefone?");
    if (Mensagem(pergunta, titulo, MsgQuestion, lNao) != mrYes)
        return;
    // The database goes first: if the delete fails, the list and the grid are still untouched and
    // still match.
    try
    {
        if (email)
            dmPessoaCompleto->ExcluiEmail(id);
        else
            dmPessoaCompleto->ExcluiTelefone(id);
    }
    catch (const EDatabaseError &err)
    {
        Mensagem(err.message(), MsgError);
        return;
    }
    // The other rows keep what was typed in them.
    if (email)
        emails.removeAt(linha);
    else
        telefones.removeAt(linha);
    // The grid row goes together with the list entry. With 3 e-mails, deleting row 1 moves the
    // third to index 1 in both; removing just one would make the next save write texts into the
    // wrong record.
    grade->removeRow(linha);
    fContatosExcluidos = true;
}

// Gathers the form into local copies, has them saved and only then moves them to the members.
// After a refusal or an error the members are as before, so the user can correct the form and save
// again from the same starting point.
void TdfmEndereco::btnSalvarClick()
{
    const std::optional<int> cidade = CidadeEscolhida(cbCidade);
    if (!cidade)
        return;
    // Starts from the loaded address so that the ids, `ativo` and whatever else the form does not
    // edit are carried along.
    TEnderecoPessoa e = endereco;
    e.idTipo = cbTipo->currentIndex() >= 0 ? cbTipo->currentData().toInt() : 0;
    e.endereco = edEndereco->text();
    e.numero = edNumero->text();
    e.complemento = edComplemento->text();
    e.bairro = edBairro->text();
    e.referencia = edReferencia->text();
    e.cep = edCEP->text();
    e.idCidade = *cidade;
    e.fazendaNome = edFazenda->text();
    e.fazendaIE = edFazendaIE->text();
    // With nothing selected currentData is an invalid QVariant, and toInt gives 0.
    e.indicadorIE = cbIndicador->currentData().toInt();
    QVector<TEmail> m = emails;
    for (int i = 0; i < grdEmails->rowCount(); ++i)
    {
        // A row past the end of the list is the new one. With 2 stored e-mails, row 2 is skipped
        // if its address is empty; otherwise the append makes m[2] exist for the lines below. A
        // stored row whose address was cleared is not skipped and goes to the save with an empty
        // text.
        if (i >= m.size())
        {
            if (celula(grdEmails, i, 2).isEmpty())
                continue;
            m.append(TEmail{});
        }
        m[i].enviaXml = marcado(grdEmails, i, 0);
        m[i].idDepartamento = escolhido(grdEmails, i, 1, m[i].idDepartamento);
        m[i].email = celula(grdEmails, i, 2).toLower();
        m[i].responsavel = celula(grdEmails, i, 3);
    }
    QVector<TTelefone> t = telefones;
    for (int i = 0; i < grdTelefones->rowCount(); ++i)
    {
        // Same rule as for the e-mails, decided by the number in column 3: a new row with only a
        // DDD or a contact is dropped.
        if (i >= t.size())
        {
            if (celula(grdTelefones, i, 3).isEmpty())
                continue;
            t.append(TTelefone{});
        }
        t[i].principal = marcado(grdTelefones, i, 0);
        t[i].idTipo = escolhido(grdTelefones, i, 1, t[i].idTipo);
        t[i].ddd = celula(grdTelefones, i, 2);
        t[i].telefone = celula(grdTelefones, i, 3);
        t[i].ramal = celula(grdTelefones, i, 4);
        t[i].contato = celula(grdTelefones, i, 5);
    }
    // Filled by position, so the order must follow the fields of Trabalho. The first three are all
    // texts, and swapping them would still compile.
    const TClienteRapido::Trabalho w{edTrabEmpresa->text(),        edTrabCargo->text(),
                                     edTrabSetor->text(),          DataDoEditor(dtTrabAdmissao),
                                     DataDoEditor(dtTrabDemissao), Currency::fromDouble(edTrabRenda->value())};
    // Noted before `e` is handed to GravaEndereco, so the extra message in the catch depends on
    // the id the editor started with.
    const bool novo = e.id <= 0;
    try
    {
        // There are two ways to fail: a refusal comes back in `r` with the field to correct, while
        // a database failure arrives as an exception. Both leave the dialog open.
        const TRecusa r = dmPessoaCompleto->GravaEndereco(e, m, t, &w);
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            (r.campo == QLatin1String("pes_end_indicador_ie") ? static_cast<QWidget *>(cbIndicador) : cbTipo)
                ->setFocus();
            return; // everything typed stays
        }
    }
    catch (const EDatabaseError &err)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + err.message(), MsgError);
        if (novo)
            Mensagem(QStringLiteral("Ocorreu uma inconsistência ao incluir o Endereço!"), MsgError);
        return;
    }
    // Reached only after a successful save. The members are public, so the caller can read the
    // saved values from them once the dialog is accepted.
    endereco = e;
    emails = m;
    telefones = t;
    trabalho = w;
    accept();
}
