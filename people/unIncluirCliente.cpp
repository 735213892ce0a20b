// unIncluirCliente.cpp
#include "people/unIncluirCliente.h"
#include "people/uPessoasUi.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "people/unDmPessoaCompleto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

TdfmIncluirCliente::TdfmIncluirCliente(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmIncluirCliente"));
    setWindowTitle(QStringLiteral("..::| Incluir Cliente |::.."));
    auto *form = new QFormLayout(this);
    form->addRow(new QLabel(QStringLiteral("..:: Inclusão Simples de Clientes ::.."), this));
    // Creates a line edit, names it and adds its row. Text is put in upper case unless
    // `maiusculas` is false, as for the e-mail, which btnOkClick lowers instead.
    auto edit = [this, form](const QString &rotulo, const char *nome, bool maiusculas = true) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (maiusculas)
            Maiusculas(e);
        form->addRow(rotulo, e);
        return e;
    };
    edCPFCNPJ = edit(QStringLiteral("C.P.F/C.N.P.J.:"), "edCPFCNPJ");
    edNome = edit(QStringLiteral("Nome:"), "edNome");
    edRG = edit(QStringLiteral("Nº R.G.:"), "edRG");
    edIE = edit(QStringLiteral("Insc. Estadual:"), "edIE");
    edEndereco = edit(QStringLiteral("Endereço:"), "edEndereco");
    edNumero = edit(QStringLiteral("Nº:"), "edNumero");
    edBairro = edit(QStringLiteral("Bairro:"), "edBairro");
    edCEP = edit(QStringLiteral("CEP Nº:"), "edCEP");
    // With a mask, text() includes the dash: "12345-678", or just "-" when nothing was typed. That
    // is why btnOkClick strips the non-digits before saving.
    edCEP->setInputMask(QStringLiteral("99999-999;_"));
    cbCidade = new QComboBox(this);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    CarregaCidades(cbCidade);
    form->addRow(QStringLiteral("Cidade:"), cbCidade);
    cbIndicador = new QComboBox(this);
    cbIndicador->setObjectName(QStringLiteral("cbIndicador"));
    cbIndicador->addItem(QStringLiteral("SIM"), 1);
    cbIndicador->addItem(QStringLiteral("ISENTO"), 2);
    cbIndicador->addItem(QStringLiteral("NÃO"), 9);
    cbIndicador->setCurrentIndex(cbIndicador->findData(9));
    form->addRow(QStringLiteral("Contribui ICMS:"), cbIndicador);
    edEmail = edit(QStringLiteral("e-Mail:"), "edEmail", false);
    ComboLimpavel(cbCidade, cbIndicador);
    edDDDFixo = edit(QStringLiteral("DDD:"), "edDDDFixo");
    edFixo = edit(QStringLiteral("Telefone:"), "edFixo");
    edDDDCelular1 = edit(QStringLiteral("DDD:"), "edDDDCelular1");
    edCelular1 = edit(QStringLiteral("Celular:"), "edCelular1");
    edDDDCelular2 = edit(QStringLiteral("DDD:"), "edDDDCelular2");
    edCelular2 = edit(QStringLiteral("Celular:"), "edCelular2");
    btnOk = new QPushButton(QStringLiteral("Confirma"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    form->addRow(botoes);
    // editingFinished comes on Enter and on leaving the box, so the search for the customer starts
    // without a button.
    connect(edCPFCNPJ, &QLineEdit::editingFinished, this, &TdfmIncluirCliente::edCPFCNPJExit);
    // A changed IE decides the indicator; leaving it unchanged keeps what the combo shows (an "ISENTO" too).
    connect(edIE, &QLineEdit::editingFinished, this, [this] {
        if (edIE->text().trimmed() == fIEAnterior)
            return;
        fIEAnterior = edIE->text().trimmed();
        // Typing an IE selects 1 (SIM), clearing it selects 9 (NÃO). The user can still choose
        // another entry afterwards, and it stays until the IE changes again.
        cbIndicador->setCurrentIndex(cbIndicador->findData(fIEAnterior.isEmpty() ? 9 : 1));
    });
    connect(btnOk, &QPushButton::clicked, this, &TdfmIncluirCliente::btnOkClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    RealcaFoco(this);
    edCPFCNPJ->setFocus();
}

// Defined here because destroying what fCliente holds needs the complete TClienteRapido, which
// this file includes.
TdfmIncluirCliente::~TdfmIncluirCliente() = default;

// Validates the document and, if it has the length of a CPF (11) or CNPJ (14), loads the customer.
// True means that the search was made; a refusal and any other length both give false, but only
// the refusal shows a message.
bool TdfmIncluirCliente::edCPFCNPJExit()
{
    QString doc;
    const TRecusa r = TdmPessoaCompleto::ValidaDocumento(edCPFCNPJ->text(), &doc);
    if (r.recusado())
    {
        Mensagem(r.mensagem,
                 r.mensagem.startsWith(QLatin1String("O campo")) ? QStringLiteral("Favor informar um valor válido!")
                                                                 : QStringLiteral("Numeração inconsistente!"),
                 MsgInformation, lSim);
        edCPFCNPJ->setFocus();
        return false;
    }
    if (doc.size() != 11 && doc.size() != 14)
        return false; // neither checked nor looked up
    BuscaDados(doc);
    return true;
}

// Each search replaces fCliente and refills the boxes, overwriting what was typed in them.
// btnOkClick needs this to have run, as it refuses to save without fCliente.
void TdfmIncluirCliente::BuscaDados(const QString &digitos)
{
    if (digitos.trimmed().isEmpty())
        return;
    fCliente = std::make_unique<TClienteRapido>(dmPessoaCompleto->BuscaClientePorDocumento(digitos));
    carregaEditores();
}

// Requires fCliente to be set, since it is dereferenced without a test; BuscaDados fills it just
// before the call.
void TdfmIncluirCliente::carregaEditores()
{
    const TClienteRapido &c = *fCliente;
    edNome->setText(c.pessoa.nome);
    edRG->setText(c.pessoa.rg);
    edIE->setText(c.pessoa.ie);
    // setText does not emit editingFinished, so the remembered IE must be updated by hand.
    // Otherwise, after loading a customer with an IE, simply passing through that box would look
    // like a change and force the indicator to 1.
    fIEAnterior = c.pessoa.ie.trimmed();
    cbIndicador->setCurrentIndex(cbIndicador->findData(c.endereco.indicadorIE));
    edEndereco->setText(c.endereco.endereco);
    edNumero->setText(c.endereco.numero);
    edBairro->setText(c.endereco.bairro);
    edCEP->setText(c.endereco.cep);
    SelecionaDado(cbCidade, c.endereco.idCidade);
    edEmail->setText(c.email.email);
    pConfiguraTelefone();
}

// Shows the three phones, or clears their boxes when no customer is loaded. `vazio` is a named
// local because `c` is a reference that may be bound to it.
void TdfmIncluirCliente::pConfiguraTelefone()
{
    const TClienteRapido vazio;
    const TClienteRapido &c = fCliente ? *fCliente : vazio;
    edDDDFixo->setText(c.fixo.ddd);
    edFixo->setText(c.fixo.telefone);
    edDDDCelular1->setText(c.celular1.ddd);
    edCelular1->setText(c.celular1.telefone);
    edDDDCelular2->setText(c.celular2.ddd);
    edCelular2->setText(c.celular2.telefone);
}

// Reverse of pConfiguraTelefone. Only the DDD and number are written, so the other fields of each
// phone stay as `c` brought them.
void TdfmIncluirCliente::pGravarTelefones(TClienteRapido &c) const
{
    c.fixo.ddd = edDDDFixo->text();
    c.fixo.telefone = edFixo->text();
    c.celular1.ddd = edDDDCelular1->text();
    c.celular1.telefone = edCelular1->text();
    c.celular2.ddd = edDDDCelular2->text();
    c.celular2.telefone = edCelular2->text();
}

void TdfmIncluirCliente::btnOkClick()
{
    // Losing the focus also emits editingFinished, so a document or IE still being edited is
    // handled before the checks below, even if the button was triggered without moving the focus.
    setFocus(); // the box being typed in hands its text over
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gravando dados..."));
    // A missing customer gets the same message as an empty name: without a document search there
    // is no record to fill in.
    if (!fCliente || edNome->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("É obrigatório informar o Nome da Pessoa!"), MsgInformation);
        edNome->setFocus();
        return;
    }
    const std::optional<int> cidade = CidadeEscolhida(cbCidade);
    if (!cidade)
        return;
    // A copy of the loaded record keeps its ids and the fields that have no box here, and leaves
    // *fCliente unchanged if the save is refused or fails.
    TClienteRapido c = *fCliente;
    c.pessoa.nome = edNome->text();
    c.pessoa.rg = edRG->text();
    c.pessoa.ie = edIE->text();
    c.endereco.endereco = edEndereco->text();
    c.endereco.numero = edNumero->text();
    c.endereco.bairro = edBairro->text();
    c.endereco.cep = edCEP->text().remove(QRegularExpression(QStringLiteral("\\D"))); // the 8 digits alone
    c.endereco.idCidade = *cidade;
    // A combo with nothing selected gives 0.
    c.endereco.indicadorIE = cbIndicador->currentData().toInt();
    c.email.email = edEmail->text().trimmed().toLower();
    pGravarTelefones(c);
    try
    {
        const TRecusa r = dmPessoaCompleto->GravaClienteRapido(c);
        if (r.recusado())
        {
            // Only a refusal about "documento" sends the user to that box; the rest go to the
            // name.
            Mensagem(r.mensagem, MsgInformation);
            (r.campo == QLatin1String("documento") ? edCPFCNPJ : edNome)->setFocus();
            return;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        return;
    }
    *fCliente = c;
    // Taken from the record passed to GravaClienteRapido, and set only after it succeeds, so they
    // are ready for the caller when the dialog is accepted.
    id_pessoa = c.pessoa.id;
    id_pessoa_endereco = c.endereco.id;
    accept();
}
