/*
 * Implements the modal booking form and the smaller animal form it opens. carrega either copies a
 * stored row into compromisso or starts a blank one from inicio, and compromisso is the working
 * record from then on. The customer's address and the product id enter it as soon as
 * LocalizaCliente and LocalizaProduto find them, while the remaining inputs are collected from the
 * widgets in Salvar, just before GravaCompromisso. The animal list depends on the customer code
 * field, so ListaAnimais has to run after the customer is set and before an animal is selected.
 * Animals are written and deleted directly in the database, whether or not the booking itself is
 * saved later.
 */
#include "scheduling/unAgenda_NovoEditar.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "people/unPesquisarPessoa.h"
#include "products/unAgenda_PesquisarProdutos.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace
{
// The rows of a query of columns id and nome, after an empty entry.
void enchePorConsulta(QComboBox *cb, const TDBResult &r)
{
    // Clearing first lets the same combo be filled again without duplicates. The blank entry
    // carries 0, so "nothing chosen" reads as 0 and the callers can test for <= 0.
    cb->clear();
    cb->addItem(QString(), 0);
    for (int i = 0; i < r.rows.size(); ++i)
        cb->addItem(r.value(i, QStringLiteral("nome")).toString(), r.value(i, QStringLiteral("id")));
}

// Falls back to the blank entry when the id is not in the list. With entries 0, 4 and 9, id 9
// selects index 2, while id 7 is not found (-1) and selects index 0. The combo must therefore be
// filled before this is called.
void escolhe(QComboBox *cb, int id)
{
    const int i = cb->findData(id);
    cb->setCurrentIndex(i < 0 ? 0 : i);
}

// A combo without entries has no current data and also gives 0, the same answer as the blank
// entry.
int escolhido(const QComboBox *cb)
{
    return cb->currentData().toInt();
}

// The pattern accepts empty text, so a field can be cleared, and it sets no limit on length: a
// number too large for int can still be typed and has to be handled where it is converted. The
// validator is owned by pai.
QValidator *soDigitos(QObject *pai)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), pai);
}
} // namespace

// ---- quick animal register -------------------------------------------------------------------------------------

TdfmAgenda_PropriedadeCadRapido::TdfmAgenda_PropriedadeCadRapido(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Propriedade - Cadastro Rápido"));
    auto *f = new QFormLayout(this);
    cbPropriedade = new QComboBox(this);
    edNome = new QLineEdit(this);
    edData = new QDateEdit(this);
    edCor = new QLineEdit(this);
    edObservacao = new QPlainTextEdit(this);
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    edNascimento = new QDateEdit(this);
    edPorte = new QLineEdit(this);
    f->addRow(QStringLiteral("Propriedade"), cbPropriedade);
    const QString origem =
        QStringLiteral("As raças vêm de três cadastros do menu Cadastros: \"Grupo de Propriedades\", \"Sub-grupo de "
                       "Propriedades\" e \"Propriedades\".");
    cbPropriedade->setToolTip(origem);
    lblSemPropriedade = new QLabel(QStringLiteral("Nenhuma propriedade cadastrada. ") + origem, this);
    lblSemPropriedade->setWordWrap(true);
    // Hidden until carrega has counted the entries of the combo.
    lblSemPropriedade->hide();
    f->addRow(QString(), lblSemPropriedade);
    f->addRow(QStringLiteral("Nome"), edNome);
    f->addRow(QStringLiteral("Data cadastro"), edData);
    f->addRow(QStringLiteral("Cor Predominante"), edCor);
    f->addRow(QStringLiteral("Observação"), edObservacao);
    f->addRow(QString(), chkAtivo);
    f->addRow(QStringLiteral("Data nascimento"), edNascimento);
    f->addRow(QStringLiteral("Porte"), edPorte);
    auto *salvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    auto *b = new QHBoxLayout;
    b->addWidget(salvar);
    b->addWidget(fechar);
    f->addRow(b);
    // This form binds F4 to the button, whereas the booking editor catches the key in its
    // keyPressEvent.
    salvar->setShortcut(Qt::Key_F4);
    connect(salvar, &QPushButton::clicked, this, &TdfmAgenda_PropriedadeCadRapido::Salvar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Remembers whose animal is being edited and fills the widgets. A prop_id of 0 or below becomes 0,
// the id Salvar passes on for an animal not yet registered.
void TdfmAgenda_PropriedadeCadRapido::carrega(int pes_id, int prop_id)
{
    pessoa = pes_id;
    animal = prop_id > 0 ? prop_id : 0;
    try
    {
        enchePorConsulta(cbPropriedade, PropriedadesAnimal(*DM->unConn));
        // enchePorConsulta adds a blank entry even for an empty result, so a count of 1 means no
        // breed exists and 2 means there is one.
        lblSemPropriedade->setVisible(cbPropriedade->count() <= 1);
        if (animal > 0)
        {
            const std::optional<TAnimalCadastro> a = LeAnimal(*DM->unConn, pessoa, animal);
            // No such animal for this person: the id is dropped, so that a later Salvar does not
            // write under an id that was not found.
            if (!a)
            {
                animal = 0;
                return;
            }
            escolhe(cbPropriedade, a->propriedade);
            edNome->setText(a->nome);
            edData->setDate(a->data);
            edCor->setText(a->cor);
            edObservacao->setPlainText(a->observacao);
            chkAtivo->setChecked(a->ativo);
            edNascimento->setDate(a->nascimento);
            edPorte->setText(a->porte);
        }
        else
        {
            chkAtivo->setChecked(true);
            edData->setDate(QDate::currentDate());
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

// Errors while loading are reported inside carrega and do not stop the form from opening. The
// result is Accepted only when Salvar got as far as accept.
int TdfmAgenda_PropriedadeCadRapido::AbreForm(int pes_id, int prop_id)
{
    carrega(pes_id, prop_id);
    return exec();
}

// Checks the two mandatory fields, then writes. A failed check or a failed write returns false and
// leaves the form open with its contents, so the user can try again.
bool TdfmAgenda_PropriedadeCadRapido::Salvar()
{
    if (escolhido(cbPropriedade) <= 0)
    {
        Mensagem(QStringLiteral("Propriedade é obrigatório!"), MsgError);
        cbPropriedade->setFocus();
        return false;
    }
    if (edNome->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Nome é obrigatório!"), MsgError);
        edNome->setFocus();
        return false;
    }
    try
    {
        TAguarde espera(this, QStringLiteral("Aguarde... Gravando dados..."));
        // The record is built anew from the widgets on each attempt, so nothing from a failed
        // attempt is carried into the next one.
        TAnimalCadastro a;
        a.id = animal;
        a.pessoa = pessoa;
        a.propriedade = escolhido(cbPropriedade);
        a.nome = edNome->text().trimmed();
        a.data = edData->date();
        a.cor = edCor->text();
        a.observacao = edObservacao->toPlainText();
        a.ativo = chkAtivo->isChecked();
        a.nascimento = edNascimento->date();
        a.porte = edPorte->text();
        // The returned id is kept because NovoAnimal reads it through Animal() to select the
        // animal in the booking. If the write throws, the assignment does not happen and the
        // previous id stays.
        animal = GravaAnimal(*DM->unConn, a);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    accept();
    return true;
}

// ---- booking editor --------------------------------------------------------------------------------------------

TdfmAgenda_NovoEditar::TdfmAgenda_NovoEditar(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Agenda de Compromisso"));
    auto *f = new QFormLayout(this);
    cbTipo = new QComboBox(this);
    cbFuncionario = new QComboBox(this);
    f->addRow(QStringLiteral("Tipo"), cbTipo);
    f->addRow(QStringLiteral("Funcionário"), cbFuncionario);
    // Rows appear in the order of these calls. Focus also follows the order in which the widgets
    // are created, so moving a call changes where Enter goes next through focusNextChild.
    montaCliente(f);
    montaAnimal(f);
    montaProduto(f);
    edDescricao = new QLineEdit(this);
    edDetalhes = new QPlainTextEdit(this);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Detalhes"), edDetalhes);
    montaDataECor(f);
    montaBotoes(f);
}

void TdfmAgenda_NovoEditar::montaCliente(QFormLayout *f)
{
    auto *cli = new QHBoxLayout;
    edCliente = new QLineEdit(this);
    edCliente->setValidator(soDigitos(edCliente));
    auto *btnCliente = new QPushButton(QStringLiteral("..."), this);
    edNomeCliente = new QLineEdit(this);
    edNomeCliente->setReadOnly(true);
    cli->addWidget(edCliente);
    cli->addWidget(btnCliente);
    cli->addWidget(edNomeCliente, 1);
    f->addRow(QStringLiteral("Cliente/Fornec"), cli);
    connect(btnCliente, &QPushButton::clicked, this, &TdfmAgenda_NovoEditar::PesquisaCliente);
    // Emitted on Enter or when the field loses focus, but not by setText, so a code filled in by
    // the program does not start this search.
    connect(edCliente, &QLineEdit::editingFinished, this, &TdfmAgenda_NovoEditar::ClienteDigitado);
}

void TdfmAgenda_NovoEditar::montaAnimal(QFormLayout *f)
{
    auto *ani = new QHBoxLayout;
    cbAnimal = new QComboBox(this);
    auto *btnNovoAnimal = new QPushButton(QStringLiteral("+"), this);
    auto *btnEditaAnimal = new QPushButton(QStringLiteral("..."), this);
    auto *btnExcluiAnimal = new QPushButton(QStringLiteral("-"), this);
    ani->addWidget(cbAnimal, 1);
    ani->addWidget(btnNovoAnimal);
    ani->addWidget(btnEditaAnimal);
    ani->addWidget(btnExcluiAnimal);
    f->addRow(QStringLiteral("Animal"), ani);
    connect(btnNovoAnimal, &QPushButton::clicked, this, &TdfmAgenda_NovoEditar::NovoAnimal);
    connect(btnEditaAnimal, &QPushButton::clicked, this, &TdfmAgenda_NovoEditar::EditaAnimal);
    connect(btnExcluiAnimal, &QPushButton::clicked, this, &TdfmAgenda_NovoEditar::ExcluirAnimal);
}

void TdfmAgenda_NovoEditar::montaProduto(QFormLayout *f)
{
    auto *pro = new QHBoxLayout;
    edProduto = new QLineEdit(this);
    edProduto->setValidator(soDigitos(edProduto));
    auto *btnProduto = new QPushButton(QStringLiteral("..."), this);
    edNomeProduto = new QLineEdit(this);
    edNomeProduto->setReadOnly(true);
    pro->addWidget(edProduto);
    pro->addWidget(btnProduto);
    pro->addWidget(edNomeProduto, 1);
    f->addRow(QStringLiteral("Produto"), pro);
    // textChanged also fires for setText, so the product search and carrega only need to write the
    // code here to get the name and compromisso.produto filled. The text is normalised through
    // int: "007" is looked up as "7", while empty text or a number too large for int is looked up
    // as "-1".
    connect(edProduto, &QLineEdit::textChanged, this, [this](const QString &t) {
        bool ok = false;
        const int n = t.toInt(&ok);
        LocalizaProduto(QString::number(ok ? n : -1));
    });
    connect(btnProduto, &QPushButton::clicked, this, [this] {
        TdfmAgenda_PesquisarProdutos p(this, true, 0, 0);
        // Setting the text is enough, since the textChanged handler does the look-up. Choosing the
        // code already shown changes nothing and starts no new search.
        if (p.exec() == QDialog::Accepted)
            edProduto->setText(p.pro_codigo.trimmed());
    });
}

void TdfmAgenda_NovoEditar::montaDataECor(QFormLayout *f)
{
    auto *grpDia = new QGroupBox(QStringLiteral("Dia Fixo"), this);
    auto *fDia = new QFormLayout(grpDia);
    auto *dia = new QHBoxLayout;
    edDataHora = new QDateTimeEdit(this);
    edDataHora->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edDataHora->setCalendarPopup(true);
    auto *agora = new QPushButton(QStringLiteral("Agora"), this);
    dia->addWidget(edDataHora);
    dia->addWidget(agora);
    fDia->addRow(QStringLiteral("Data - Hora"), dia);
    f->addRow(grpDia);
    btnCor = new QPushButton(this);
    f->addRow(QString(), btnCor);
    chkJaExecutado = new QCheckBox(QStringLiteral("Já Executado"), this);
    f->addRow(QString(), chkJaExecutado);
    // setCor styles btnCor, so the button has to exist by now. The palette's base colour is the
    // neutral starting value of cor.
    setCor(palette().color(QPalette::Base));
    connect(agora, &QPushButton::clicked, this, [this] { edDataHora->setDateTime(QDateTime::currentDateTime()); });
    connect(btnCor, &QPushButton::clicked, this, [this] {
        // The colour dialog returns an invalid colour when cancelled, and the current one is then
        // kept.
        const QColor c = QColorDialog::getColor(cor, this);
        if (c.isValid())
            setCor(c);
    });
    // Unticking puts the neutral colour back, while ticking leaves the colour alone. carrega has
    // to mute this signal so that it does not wipe a stored colour.
    connect(chkJaExecutado, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            setCor(palette().color(QPalette::Base));
    });
}

void TdfmAgenda_NovoEditar::montaBotoes(QFormLayout *f)
{
    auto *salvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    auto *b = new QHBoxLayout;
    b->addWidget(salvar);
    b->addWidget(fechar);
    f->addRow(b);
    // No shortcut is set on the button: keyPressEvent calls Salvar for F4, and QDialog itself
    // handles Esc.
    connect(salvar, &QPushButton::clicked, this, &TdfmAgenda_NovoEditar::Salvar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TdfmAgenda_NovoEditar::PesquisaCliente()
{
    TdfmPesquisarPessoa p(this);
    if (p.exec() == QDialog::Accepted)
    {
        // The order matters: enderecoEscolhido has to be set before LocalizaCliente, which prefers
        // it to the address found by the query. If address 40 is chosen and the query by person
        // returns 31, the booking gets 40. ListaAnimais comes last because it reads the code
        // field.
        edCliente->setText(QString::number(p.CodigoPessoa));
        enderecoEscolhido = p.CodigoEndereco;
        LocalizaCliente(edCliente->text(), QStringLiteral("por_cli"));
        ListaAnimais();
    }
    else
    {
        edCliente->clear();
        edNomeCliente->clear();
        compromisso.endereco = 0;
    }
}

// Runs when the user leaves the code field, and takes one of three paths: empty text drops the
// customer, a pending address from the look-up is resolved once, and otherwise the typed code is
// searched. The animals are reloaded in each case, because they depend on the customer.
void TdfmAgenda_NovoEditar::ClienteDigitado()
{
    if (edCliente->text().isEmpty())
    {
        compromisso.endereco = 0;
        edNomeCliente->clear();
    }
    else if (enderecoEscolhido > 0)
    {
        // The pending address is cleared only after the call, since LocalizaCliente reads it too.
        // From then on typed codes are searched by customer again.
        LocalizaCliente(QString::number(enderecoEscolhido), QStringLiteral("por_end"));
        enderecoEscolhido = 0;
    }
    else
        LocalizaCliente(edCliente->text(), QStringLiteral("por_cli"));
    ListaAnimais();
}

void TdfmAgenda_NovoEditar::NovoAnimal()
{
    const int pessoa = edCliente->text().toInt();
    if (pessoa <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma pessoa para adicionar propriedade!"), MsgError);
        return;
    }
    TdfmAgenda_PropriedadeCadRapido r(this);
    // The answer is kept because the combo has to be rebuilt before the new animal can be selected
    // in it.
    const int resposta = r.AbreForm(pessoa, 0);
    ListaAnimais();
    // The animal just registered is the one being booked.
    if (resposta == QDialog::Accepted)
        escolhe(cbAnimal, r.Animal());
    cbAnimal->setFocus();
}

// Opens the register on the selected animal. The answer is not examined: the list is reloaded
// either way, so a changed name shows up.
void TdfmAgenda_NovoEditar::EditaAnimal()
{
    const int pessoa = edCliente->text().toInt();
    if (pessoa <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma pessoa para selecionar um animal!"), MsgError);
        return;
    }
    if (escolhido(cbAnimal) <= 0)
    {
        Mensagem(QStringLiteral("Selecione um animal para editar!"), MsgError);
        return;
    }
    TdfmAgenda_PropriedadeCadRapido r(this);
    r.AbreForm(pessoa, escolhido(cbAnimal));
    ListaAnimais();
    cbAnimal->setFocus();
}

// Keeps the field that Salvar stores and the colour shown on the button in step, so colour changes
// should go through here. name() gives the #rrggbb form, for example #ff0000 for pure red.
void TdfmAgenda_NovoEditar::setCor(const QColor &c)
{
    cor = c;
    btnCor->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

void TdfmAgenda_NovoEditar::carrega(int age_id)
{
    // The combos are filled first because escolhe can only select entries that exist. A failure
    // here is reported and loading goes on.
    try
    {
        enchePorConsulta(cbTipo, TiposCompromisso(*DM->unConn));
        enchePorConsulta(cbFuncionario, FuncionariosAgenda(*DM->unConn));
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    // Stays empty for a new booking, for an id with no row and after a failed read; all three
    // continue in the branch that starts a blank record.
    std::optional<TCompromisso> lido;
    if (age_id > 0)
    {
        try
        {
            lido = LeCompromisso(*DM->unConn, age_id);
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgInformation);
        }
    }
    if (lido)
    {
        compromisso = *lido;
        escolhe(cbTipo, compromisso.tipo);
        escolhe(cbFuncionario, compromisso.funcionario);
        // Held until the end: LocalizaCliente must fill the customer code before ListaAnimais can
        // build the list, and only then can the animal be selected.
        const int animal = compromisso.animal;
        LocalizaCliente(QString::number(compromisso.endereco), QStringLiteral("por_end"));
        if (compromisso.cor.isValid())
            setCor(compromisso.cor);
        {
            // Muted because a change to unticked would run the toggled handler and replace the
            // colour just loaded with the neutral one.
            const QSignalBlocker b(chkJaExecutado);
            chkJaExecutado->setChecked(compromisso.jaExecutado);
        }
        // Copied first because writing edProduto runs LocalizaProduto at once, which overwrites
        // compromisso.produto with the id it finds, or with 0. When no code is found the field is
        // not touched, and the stored id stays in the record.
        const int produto = compromisso.produto;
        if (produto > 0)
            if (const QString codigo = CodigoProduto(*DM->unConn, produto); !codigo.isEmpty())
                edProduto->setText(codigo);
        edDescricao->setText(compromisso.descricao);
        edDetalhes->setPlainText(compromisso.detalhes);
        edDataHora->setDateTime(compromisso.inicio);
        ListaAnimais();
        escolhe(cbAnimal, animal);
    }
    else
    {
        // Starts from a fresh record so that nothing from an earlier load remains. inicio must
        // have been set by the caller, because it becomes both the record's start and the date
        // shown.
        compromisso = TCompromisso();
        compromisso.inicio = inicio;
        compromisso.usuario = DM->UserID;
        edDataHora->setDateTime(inicio);
        cbAnimal->clear();
    }
}

int TdfmAgenda_NovoEditar::AbreForm(int age_id)
{
    carrega(age_id);
    return exec();
}

// Finds the customer by address when modo is "por_end"; any other text means a search by customer
// code. On success it fills the code, the name and compromisso.endereco; otherwise it empties all
// three and returns false.
bool TdfmAgenda_NovoEditar::LocalizaCliente(const QString &valor, const QString &modo)
{
    TDBResult r;
    try
    {
        r = LocalizaClienteAgenda(*DM->unConn, valor.toInt(), modo == QLatin1String("por_end"));
    }
    catch (const std::exception &e)
    {
        // After an error r is still empty, so execution continues into the "not found" cleanup
        // below.
        Mensagem(TextoErro(e), MsgError);
    }
    if (r.isEmpty())
    {
        edCliente->clear();
        edNomeCliente->clear();
        compromisso.endereco = 0;
        return false;
    }
    {
        // In the search by address, valor was not a person's code. Writing the id back puts the
        // person's own code into the field, which ListaAnimais and the animal buttons read as the
        // person id.
        const QSignalBlocker b(edCliente);
        edCliente->setText(r.value(0, QStringLiteral("id")).toString());
    }
    edNomeCliente->setText(r.value(0, QStringLiteral("pes_nome")).toString());
    // An address picked in the look-up wins over the one the query returned, for as long as it is
    // pending.
    compromisso.endereco =
        enderecoEscolhido > 0 ? enderecoEscolhido : r.value(0, QStringLiteral("id_endereco")).toInt();
    return true;
}

// Runs on each change of the code, so typing 125 searches for 1, 12 and 125 in turn. A miss clears
// the name and sets the id to 0 but leaves the typed text alone, so typing can continue.
// compromisso.produto holds the row's id, not the typed code.
bool TdfmAgenda_NovoEditar::LocalizaProduto(const QString &codigo)
{
    TDBResult r;
    try
    {
        r = LocalizaPacoteAgenda(*DM->unConn, codigo);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    if (r.isEmpty())
    {
        edNomeProduto->clear();
        compromisso.produto = 0;
        return false;
    }
    edNomeProduto->setText(r.value(0, QStringLiteral("pro_descricao")).toString());
    compromisso.produto = r.value(0, QStringLiteral("id")).toInt();
    return true;
}

// Emptied before the customer is checked, so without a customer, or after a failed query, no
// animals of the previous one remain to be chosen. An empty code field converts to 0.
void TdfmAgenda_NovoEditar::ListaAnimais()
{
    const int pessoa = edCliente->text().toInt();
    cbAnimal->clear();
    if (pessoa <= 0)
        return;
    try
    {
        enchePorConsulta(cbAnimal, AnimaisDoCliente(*DM->unConn, pessoa));
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmAgenda_NovoEditar::ExcluirAnimal()
{
    const int pessoa = edCliente->text().toInt();
    if (pessoa <= 0)
    {
        Mensagem(QStringLiteral("Selecione uma pessoa para selecionar um animal!"), MsgError);
        return;
    }
    const int animal = escolhido(cbAnimal);
    if (animal <= 0)
    {
        Mensagem(QStringLiteral("Selecione um animal para excluir!"), MsgError);
        return;
    }
    // Any answer other than yes leaves the animal in place.
    if (Mensagem(QStringLiteral("Confirma a Exclusão ?"), MsgQuestion) != mrYes)
        return;
    try
    {
        // Committed at once: cancelling the editor afterwards must not leave it pending for another save.
        ExcluiAnimal(*DM->unConn, pessoa, animal);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // Reloaded after a failure as well, so the list shows what the database holds.
    ListaAnimais();
    cbAnimal->setFocus();
}

// Checks type, customer and date in that order, putting the focus on the first one that fails. The
// result only tells whether a check stopped it: once writing has been attempted it is true, even
// when the write failed.
bool TdfmAgenda_NovoEditar::Salvar()
{
    if (escolhido(cbTipo) <= 0)
    {
        Mensagem(QStringLiteral("Tipo é obrigatório!"), MsgError);
        cbTipo->setFocus();
        return false;
    }
    if (edCliente->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Cliente/Fornec é obrigatório!"), MsgError);
        edCliente->setFocus();
        return false;
    }
    if (!edDataHora->dateTime().isValid())
    {
        Mensagem(QStringLiteral("Data do evento não é válido!"), MsgError);
        edDataHora->setFocus();
        return false;
    }
    try
    {
        TAguarde espera(this, QStringLiteral("Aguarde... Gravando dados..."));
        // The address and the product are not collected here, because LocalizaCliente and
        // LocalizaProduto have already stored them. Whatever else carrega read into the record
        // goes back to GravaCompromisso as it was.
        compromisso.tipo = escolhido(cbTipo);
        compromisso.funcionario = escolhido(cbFuncionario);
        compromisso.animal = escolhido(cbAnimal);
        compromisso.descricao = edDescricao->text();
        compromisso.detalhes = edDetalhes->toPlainText();
        compromisso.inicio = edDataHora->dateTime();
        compromisso.cor = cor;
        compromisso.jaExecutado = chkJaExecutado->isChecked();
        GravaCompromisso(*DM->unConn, compromisso);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        // A failed write closes the editor with Cancel, unlike the animal register, which stays
        // open. The caller learns of it from the result of AbreForm.
        reject();
        return true;
    }
    accept();
    return true;
}

void TdfmAgenda_NovoEditar::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F4)
    {
        Salvar();
        return;
    }
    // Enter moves to the next field instead of reaching QDialog, which would press the default
    // button. The multi-line details field is exempt, since Enter means a new line there.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPlainTextEdit *>(focusWidget()))
    {
        focusNextChild();
        return;
    }
    // The remaining keys keep the standard behaviour, including Esc, which rejects the dialog.
    QDialog::keyPressEvent(e);
}
