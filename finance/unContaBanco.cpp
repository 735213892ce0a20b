// unContaBanco: bank and cash accounts with their boleto settings.
#include "finance/unContaBanco.h"

#include "finance/uDadosBanco.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinanceiroUi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>

// Lets a user find, edit and delete bank and cash accounts, and keep a list of boleto settings
// under each. The class supplies TdfmCadastroBanco with search text, fields, checks and messages,
// while the account's values live in the dataset qrDados. Settings take their own path through
// dmFinanceiro: they are read into fBoletos, and the one being edited is copied to boleto and its
// editors while boletoEmEdicao is true. stDados turns that flag and the account's state into
// enabled or disabled controls. Saving an account saves the open setting first.
QPointer<TdfmContaBanco> dfmContaBanco;

namespace
{
// The setting's text fields: column, caption, member.
const struct
{
    // The column is also the key of the editor in bolTextos and its object name. Both copy methods
    // and the focus after a refused save find the editor by it.
    const char *coluna;
    const char *rotulo;
    // A pointer to member lets one loop read or write the fields of whichever setting is in
    // boleto, so a new text field needs just one more row here to be shown and copied both ways.
    QString TContaBancoBoleto::*campo;
} camposBoleto[] = {
    {"con_ban_bol_descricao", "Descrição:", &TContaBancoBoleto::descricao},
    {"con_ban_bol_banco_numero", "Banco Número:", &TContaBancoBoleto::bancoNumero},
    {"con_ban_bol_cedente", "Cedente:", &TContaBancoBoleto::cedente},
    {"con_ban_bol_cedente_digito", "Ced. Dig.", &TContaBancoBoleto::cedenteDigito},
    {"con_ban_bol_agencia", "Agência:", &TContaBancoBoleto::agencia},
    {"con_ban_bol_agencia_digito", "Ag. Dig.", &TContaBancoBoleto::agenciaDigito},
    {"con_ban_bol_conta", "Conta:", &TContaBancoBoleto::conta},
    {"con_ban_bol_conta_digito", "Conta Dig.", &TContaBancoBoleto::contaDigito},
    {"con_ban_bol_carteira", "Cateira:", &TContaBancoBoleto::carteira},
    {"con_ban_bol_modalidade", "Modalidade:", &TContaBancoBoleto::modalidade},
    {"con_ban_bol_convenio", "Convênio:", &TContaBancoBoleto::convenio},
    {"con_ban_bol_codigo_transmissao", "Cod. Transmi.", &TContaBancoBoleto::codigoTransmissao},
    {"con_ban_bol_local_pagamento", "Local Pagam.", &TContaBancoBoleto::localPagamento},
    {"con_ban_bol_instrucao1", "Instruc. 1:", &TContaBancoBoleto::instrucao1},
    {"con_ban_bol_instrucao2", "Instruc. 2:", &TContaBancoBoleto::instrucao2},
    {"con_ban_bol_instrucao3", "Instruc. 3:", &TContaBancoBoleto::instrucao3},
    {"con_ban_bol_instrucao4", "Instruc. 4:", &TContaBancoBoleto::instrucao4},
};
} // namespace

TdfmContaBanco::TdfmContaBanco(QWidget *parent)
    : TdfmCadastroBanco({QStringLiteral("Cadastro e manutenção de contas bancárias (caixas)"), QStringLiteral("Banco"),
                         QStringLiteral("conta_banco"), QStringLiteral("seq_conta_banco_id"), QStringLiteral("cb"),
                         PERM_CADASTROS_CONTA_BANCO_INCLUIR, PERM_CADASTROS_CONTA_BANCO_ALTERAR,
                         PERM_CADASTROS_CONTA_BANCO_EXCLUIR},
                        parent)
{
    setObjectName(QStringLiteral("dfmContaBanco"));
    setWindowTitle(QStringLiteral("..::| Cadastro e Manutenção de Contas Bancarias (caixas) |::.."));
    dfmContaBanco = this;
    if (!dmFinanceiro)
        new TdmFinanceiro(DM);
    montaFiltros();
    montaCampos();
    // The settings group is one row of the account's form, under its fields, so it must be built
    // after montaCampos to stand last.
    pnlCampos->addRow(montaBoleto());
    tituloDados(QStringLiteral("| Dados da conta bancária |"));
    ligaBoleto();
    montaColunas();
    // A virtual call made while the base was being constructed cannot reach this override, so the
    // first state is set here. It has to come after montaBoleto, because it uses the setting's
    // buttons and panel.
    stDados();
}

void TdfmContaBanco::montaFiltros()
{
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edBanco = filtroTexto(QStringLiteral("Banco:"), QStringLiteral("edBanco"), true);
    edFantasia = filtroTexto(QStringLiteral("Fantasia:"), QStringLiteral("edFantasia"));
    edConta = filtroTexto(QStringLiteral("Conta:"), QStringLiteral("edConta"), true);
    edAgencia = filtroTexto(QStringLiteral("Agência:"), QStringLiteral("edAgencia"), true);
    edTitular = filtroTexto(QStringLiteral("Titular:"), QStringLiteral("edTitular"));
}

// The account's fields; company, bank and person are codes shown with their names and chosen by a search.
void TdfmContaBanco::montaCampos()
{
    // The code is shown but cannot be typed, as it identifies the record.
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    // Builds two rows: the code's editor under its caption, and a read-only box without caption
    // for the name. It returns the first and stores the second through desc, so the pair can go to
    // ligaPesquisa.
    const auto codigoComNome = [this](const char *coluna, const char *rotulo, QLineEdit *&desc) {
        QLineEdit *ed = campo(QString::fromLatin1(coluna), QString::fromUtf8(rotulo), 10, cxTexto);
        desc = new QLineEdit(tsDados);
        desc->setReadOnly(true);
        pnlCampos->addRow(QString(), desc);
        return ed;
    };
    edEmpresa = codigoComNome("id_empresa", "Empresa:", edDescEmpresa);
    edIdBanco = codigoComNome("id_banco", "Banco:", edDescBanco);
    edPessoa = codigoComNome("id_pessoa", "Pessoa:", edDescPessoa);
    edContaNumero = campo(QStringLiteral("con_ban_conta"), QStringLiteral("Conta:"), 20);
    edContaAgencia = campo(QStringLiteral("con_ban_agencia"), QStringLiteral("Agência:"), 20);
    edContaTitular = campo(QStringLiteral("con_ban_titular"), QStringLiteral("Titular:"), 100);
    campoLogico(QStringLiteral("con_ban_caixa_continuo"), QStringLiteral("Caixa Continuo"));
    campoLogico(QStringLiteral("con_ban_confere_venda"), QStringLiteral("Confere Venda"));
    campoLogico(QStringLiteral("con_ban_existe_taxa_boleto"), QStringLiteral("Taxa Boleto"));
    campoLogico(QStringLiteral("con_ban_principal"), QStringLiteral("Conta Principal"));

    // Pesquisar_Empresa takes no text, so what was typed in the company field does not narrow this
    // search; the bank and person searches pass it on.
    fPesquisaEmpresa = [this](const QString &, QString &c, QString &n) {
        return PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, c, n, this);
    };
    fPesquisaBanco = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Banco(t); }, c, n, this);
    };
    fPesquisaPessoa = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Pessoa(t); }, c, n, this);
    };
    // The bank is its register's code; a user types the bank's own number (237) as often: a number that is no
    // code but one bank's number takes that bank.
    connect(edIdBanco, &QLineEdit::editingFinished, this, [this] {
        // If 237 is typed, no bank has code 237 and BancoDoNumero returns 5, the field becomes 5.
        // A registered code wins over a bank number and is left as typed. When no bank is found
        // the text also stays, and validaGravacao refuses it on saving. Outside edition nothing is
        // looked up or changed.
        const QString t = edIdBanco->text().trimmed();
        bool numero = false;
        const int id = t.toInt(&numero);
        if (!emEdicao() || !numero || DadosBanco::BancoCadastrado(*DM->unConn, id))
            return;
        if (const int banco = DadosBanco::BancoDoNumero(*DM->unConn, t); banco > 0)
            edIdBanco->setText(QString::number(banco));
    });
    // The searches are passed by address, so they are members that outlive this method rather than
    // local functions. The bank's handler above is connected first, and Qt runs slots in
    // connection order, so a handler connected here to the same signal sees the code already
    // replaced.
    ligaPesquisa(edEmpresa, edDescEmpresa, QStringLiteral("empresa"), QStringLiteral("emp_nome"), &fPesquisaEmpresa);
    ligaPesquisa(edIdBanco, edDescBanco, QStringLiteral("banco"), QStringLiteral("ban_descricao"), &fPesquisaBanco);
    ligaPesquisa(edPessoa, edDescPessoa, QStringLiteral("pessoa"), QStringLiteral("pes_nome"), &fPesquisaPessoa);
    descreveCodigo(edEmpresa, edDescEmpresa, QStringLiteral("empresa"), QStringLiteral("emp_nome"));
    descreveCodigo(edIdBanco, edDescBanco, QStringLiteral("banco"), QStringLiteral("ban_descricao"));
    descreveCodigo(edPessoa, edDescPessoa, QStringLiteral("pessoa"), QStringLiteral("pes_nome"));
}

// The boleto settings of the account in edition.
QGroupBox *TdfmContaBanco::montaBoleto()
{
    grpBoleto = new QGroupBox(QStringLiteral("| Dados boleto bancário |"), tsDados);
    auto *gb = new QGridLayout(grpBoleto);
    // The five columns have the order in which carregaBoletos fills its cells; change both
    // together.
    grdBoleto = new QTableWidget(0, 5, grpBoleto);
    grdBoleto->setObjectName(QStringLiteral("grdBoleto"));
    grdBoleto->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Cedente"),
                                          QStringLiteral("Agência"), QStringLiteral("Conta"),
                                          QStringLiteral("Carteira")});
    grdBoleto->horizontalHeader()->setStretchLastSection(true);
    // The grid shows copies of fBoletos, and text typed into a cell would reach no setting, so
    // changes go through the editors below.
    grdBoleto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBoleto->setSelectionBehavior(QAbstractItemView::SelectRows);
    gb->addWidget(grdBoleto, 0, 0, 1, 4);
    btnBolNovo = new QPushButton(QStringLiteral("Novo"), grpBoleto);
    btnBolAlterar = new QPushButton(QStringLiteral("&Alterar"), grpBoleto);
    btnBolSalvar = new QPushButton(QStringLiteral("Salvar"), grpBoleto);
    btnBolExcluir = new QPushButton(QStringLiteral("Excluir"), grpBoleto);
    int col = 0;
    for (QPushButton *b : {btnBolNovo, btnBolAlterar, btnBolSalvar, btnBolExcluir})
        gb->addWidget(b, 1, col++);
    // The editors have a panel of their own so that stDados can disable them together while the
    // grid and its buttons stay usable.
    pnlBoleto = new QWidget(grpBoleto);
    auto *fb = new QGridLayout(pnlBoleto);
    int linha = 0, coluna = 0;
    // Places caption and editor side by side, two pairs to a row: the first pair takes grid
    // columns 0 and 1, the second 2 and 3, then linha moves on. The 17 text fields fill rows 0 to
    // 7 and the left half of row 8, so the layout box lands in the right half of row 8.
    const auto adiciona = [&](const QString &rotulo, QWidget *w) {
        fb->addWidget(new QLabel(rotulo, pnlBoleto), linha, coluna * 2);
        fb->addWidget(w, linha, coluna * 2 + 1);
        if (++coluna == 2)
        {
            coluna = 0;
            ++linha;
        }
    };
    for (const auto &c : camposBoleto)
    {
        auto *ed = new QLineEdit(pnlBoleto);
        ed->setObjectName(QString::fromLatin1(c.coluna));
        // The copy methods use these pointers without a null test, which holds because the same
        // table fills the map and drives their loops.
        bolTextos.insert(QString::fromLatin1(c.coluna), ed);
        adiciona(QString::fromUtf8(c.rotulo), ed);
        // Enter walks the setting's fields; after the last instruction line it reaches the setting's save.
        if (qstrcmp(c.coluna, "con_ban_bol_instrucao4") == 0)
            connect(ed, &QLineEdit::returnPressed, this, [this] { btnBolSalvar->setFocus(); });
        else
            connect(ed, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    // Each entry shows its caption and keeps the stored name as its data.
    const auto lista = [&](const QString &rotulo, const QStringList &opcoes,
                           QString (*legenda)(const QString &) = nullptr) {
        auto *cb = new QComboBox(pnlBoleto);
        // Without a caption function the option serves as both text and data. Only the data is
        // saved, so a caption can change without touching stored settings.
        for (const QString &o : opcoes)
            cb->addItem(legenda ? legenda(o) : o, o);
        // A combo box selects its first entry as soon as it has one; -1 undoes this, so that no
        // option looks chosen before a setting is loaded.
        cb->setCurrentIndex(-1);
        adiciona(rotulo, cb);
        return cb;
    };
    cbLayout = lista(QStringLiteral("Tipo Layout:"), OpcoesLayoutRemessa(), LegendaLayoutRemessa);
    cbTipoCobranca = lista(QStringLiteral("Tipo Cobrança:"), OpcoesTipoCobranca(), LegendaTipoCobranca);
    cbTipoCarteira = lista(QStringLiteral("Tipo Carteira:"), OpcoesTipoCarteira());
    cbImpressao = lista(QStringLiteral("Impressão:"), OpcoesLayoutImpressao());
    edMulta = new TEditNumero(pnlBoleto);
    edJuros = new TEditNumero(pnlBoleto);
    edDiasProtesto = new QSpinBox(pnlBoleto);
    // A spin box pulls values into its range: a stored 1200 would show as 999, and saving the
    // setting would then write 999.
    edDiasProtesto->setRange(0, 999);
    adiciona(QStringLiteral("Multa %:"), edMulta);
    adiciona(QStringLiteral("Juros %:"), edJuros);
    adiciona(QStringLiteral("Dias Prot."), edDiasProtesto);
    const auto numero = [&](const QString &rotulo, const char *nome) {
        auto *ed = new QLineEdit(pnlBoleto);
        ed->setObjectName(QString::fromLatin1(nome));
        // Up to 18 digits, at most 999999999999999999, fit a 64-bit integer, whose limit has 19
        // digits, so the conversion in editoresParaBoleto cannot overflow. Zero digits are
        // accepted too, so Enter still leaves an empty field.
        ed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,18}")), ed));
        connect(ed, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        adiciona(rotulo, ed);
        return ed;
    };
    edSequencia = numero(QStringLiteral("Sequência"), "con_ban_bol_numero_boleto");
    edNroRemessa = numero(QStringLiteral("Nro. Remessa"), "con_ban_bol_numero_remessa");
    chkGeraRemessa = new QCheckBox(QStringLiteral(" Gerar Remessa"), pnlBoleto);
    adiciona(QString(), chkGeraRemessa);
    gb->addWidget(pnlBoleto, 2, 0, 1, 4);
    return grpBoleto;
}

void TdfmContaBanco::ligaBoleto()
{
    connect(btnBolNovo, &QPushButton::clicked, this, &TdfmContaBanco::btnBolNovoClick);
    connect(btnBolAlterar, &QPushButton::clicked, this, &TdfmContaBanco::btnBolAlterarClick);
    connect(btnBolSalvar, &QPushButton::clicked, this, &TdfmContaBanco::btnBolSalvarClick);
    connect(btnBolExcluir, &QPushButton::clicked, this, &TdfmContaBanco::btnBolExcluirClick);
    connect(grdBoleto, &QTableWidget::cellDoubleClicked, this, &TdfmContaBanco::btnBolAlterarClick);
    // Another workstation may have changed the account's settings: each page change reads them again, but for the
    // setting in the fields.
    connect(pcCadastro, &QTabWidget::currentChanged, this, [this](int) {
        if (!boletoEmEdicao)
            carregaBoletos();
    });
}

void TdfmContaBanco::montaColunas()
{
    // The first two columns are names from the company and bank registers; registroCarregado reads
    // the same two from qrDados, so the search query has to return them.
    modelo->setColumns({{QStringLiteral("emp_fantasia"), QStringLiteral("Nome Fantasia"), QString(), false},
                        {QStringLiteral("ban_descricao"), QStringLiteral("Nome do Banco"), QString(), false},
                        {QStringLiteral("con_ban_conta"), QStringLiteral("Conta"), QString(), false},
                        {QStringLiteral("con_ban_agencia"), QStringLiteral("Agência"), QString(), false},
                        {QStringLiteral("con_ban_titular"), QStringLiteral("Titular"), QString(), false},
                        {QStringLiteral("con_ban_caixa_continuo"), QStringLiteral("Saldo Continuo"), QString(), false},
                        {QStringLiteral("con_ban_confere_venda"), QStringLiteral("Confere Venda"), QString(), false}});
}

QString TdfmContaBanco::textoGravado(const QString &id) const
{
    return QStringLiteral("Conta bancária gravada: código %1.").arg(id);
}

bool TdfmContaBanco::nativo() const
{
    // A null bd must be tested apart, because toInt turns null into 0 and the row would pass for a
    // native one. So bd 0 is native, while bd 1 or null is not, and neither is a closed or empty
    // dataset.
    return qrDados->active() && !qrDados->isEmpty() && !qrDados->value(QStringLiteral("bd")).isNull() &&
           qrDados->value(QStringLiteral("bd")).toInt() == 0;
}

QString TdfmContaBanco::textoBusca(TDBParams &params)
{
    // The filters go by position, in an order unlike that of the screen: account and agency come
    // before fantasia. Two of them swapped would still compile and would search the wrong column.
    return DadosBanco::TextoBuscaContas(
        {edCodigo->text(), edBanco->text(), edConta->text(), edAgencia->text(), edFantasia->text(), edTitular->text()},
        params);
}

void TdfmContaBanco::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edBanco, edFantasia, edConta, edAgencia, edTitular})
        e->clear();
    edCodigo->setFocus();
}

bool TdfmContaBanco::validaGravacao()
{
    // With no account in edition there is nothing to check, so the answer is yes without touching
    // an open setting.
    if (!emEdicao())
        return true;
    if (boletoEmEdicao)
    {
        // The open setting is saved before the account is checked. A refused one leaves
        // boletoEmEdicao set and stops the account's save with its fields still open. A setting
        // already saved is not taken back here when one of the account's tests fails afterwards.
        btnBolSalvarClick();
        if (boletoEmEdicao)
            return false;
    }
    const struct
    {
        const char *coluna;
        const char *mensagem;
        QLineEdit *editor;
    } testes[] = {{"id_empresa", "É obrigatório informar uma empresa!", edEmpresa},
                  {"con_ban_agencia", "É obrigatório informar a agência!", edContaAgencia},
                  {"con_ban_titular", "É obrigatório informar o titular!", edContaTitular},
                  {"con_ban_conta", "É obrigatório informar a conta!", edContaNumero}};
    // The tests read the dataset, not the editors, and stop at the first empty field, so the user
    // gets one message and the cursor where it applies. A value of spaces counts as empty.
    for (const auto &t : testes)
        if (qrDados->value(QString::fromLatin1(t.coluna)).toString().trimmed().isEmpty())
        {
            Mensagem(QString::fromUtf8(t.mensagem), MsgInformation);
            t.editor->setFocus();
            return false;
        }
    // A bank that is not registered would be refused by the server in its own words; the user learns where banks
    // are entered.
    const QString banco = qrDados->value(QStringLiteral("id_banco")).toString().trimmed();
    bool numero = false;
    const int idBanco = banco.toInt(&numero);
    // The bank is optional: an empty code passes. Text that is no number, or a number that is not
    // a registered code, is refused. The number test comes first, so the register is not asked
    // about the 0 that a failed conversion gives.
    if (!banco.isEmpty() && (!numero || !DadosBanco::BancoCadastrado(*DM->unConn, idBanco)))
    {
        Mensagem(QStringLiteral("O banco %1 não está cadastrado.\rCadastre-o em Cadastros > Banco e informe-o "
                                "depois nesta conta.")
                     .arg(banco),
                 MsgInformation);
        edIdBanco->setFocus();
        return false;
    }
    return true;
}

bool TdfmContaBanco::podeAlterar()
{
    // Only a native row is refused. With no row loaded nativo is false, so this check lets the
    // call through and does not stand for a test that a record is selected.
    if (!nativo())
        return true;
    Mensagem(QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!"), MsgInformation);
    return false;
}

bool TdfmContaBanco::podeExcluir()
{
    if (!nativo())
        return true;
    Mensagem(QStringLiteral("Registro padrão do sistema não pode ser excluído!"), MsgInformation);
    return false;
}

QWidget *TdfmContaBanco::focoEdicao()
{
    return edEmpresa;
}

void TdfmContaBanco::registroCarregado()
{
    // Without a current record the names become empty, so those of the previous account do not
    // stay beside empty codes.
    const auto nome = [this](const char *c) {
        return qrDados->active() && !qrDados->isEmpty() ? qrDados->value(QString::fromLatin1(c)).toString() : QString();
    };
    edDescEmpresa->setText(nome("emp_fantasia"));
    edDescBanco->setText(nome("ban_descricao"));
    edDescPessoa->setText(nome("pes_nome"));
    // The settings belong to the record just loaded, so the list and fBoletos must follow it.
    carregaBoletos();
}

void TdfmContaBanco::stDados()
{
    // The base sets its own controls first; the lines below then decide the state of the setting's
    // controls.
    TdfmCadastroBanco::stDados();
    // Settings belong to a saved account in edition; their fields open only while a setting is edited.
    const bool contaGravada =
        emEdicao() && qrDados->rowState() != TDBQuery::rsInserted && qrDados->value(QStringLiteral("id")).toInt() > 0;
    // For a new account the group is enabled but new, change and delete stay off, since a setting
    // is tied to the id of a saved account. For a saved one in edition the three are on until a
    // setting is opened; then they go off and save and the fields go on.
    grpBoleto->setEnabled(emEdicao());
    for (QPushButton *b : {btnBolNovo, btnBolAlterar, btnBolExcluir})
        b->setEnabled(contaGravada && !boletoEmEdicao);
    btnBolSalvar->setEnabled(boletoEmEdicao);
    pnlBoleto->setEnabled(boletoEmEdicao);
}

void TdfmContaBanco::carregaBoletos()
{
    // Account 0 stands for no usable record and gives an empty list without a query, which also
    // clears the grid.
    const int conta = qrDados->active() && !qrDados->isEmpty() ? qrDados->value(QStringLiteral("id")).toInt() : 0;
    fBoletos = conta > 0 ? dmFinanceiro->Boletos(conta) : QVector<TContaBancoBoleto>();
    // Grid row i is fBoletos[i]. The change and delete commands index the list by the current row,
    // so the grid must not be sorted or filled apart from it.
    grdBoleto->setRowCount(fBoletos.size());
    for (int i = 0; i < fBoletos.size(); ++i)
    {
        const TContaBancoBoleto &b = fBoletos[i];
        const QString v[] = {b.descricao, b.cedente, b.agencia, b.conta, b.carteira};
        for (int c = 0; c < 5; ++c)
            grdBoleto->setItem(i, c, new QTableWidgetItem(v[c]));
    }
}

void TdfmContaBanco::boletoParaEditores()
{
    for (const auto &c : camposBoleto)
        bolTextos.value(QString::fromLatin1(c.coluna))->setText(boleto.*c.campo);
    // findData looks for the stored name, not the caption. A name that is not among the options
    // gives -1, which leaves the box with no choice.
    cbLayout->setCurrentIndex(cbLayout->findData(boleto.layout));
    cbTipoCobranca->setCurrentIndex(cbTipoCobranca->findData(boleto.tipoCobranca));
    cbTipoCarteira->setCurrentIndex(cbTipoCarteira->findData(boleto.tipoCarteira));
    cbImpressao->setCurrentIndex(cbImpressao->findData(boleto.layoutImpressao));
    edMulta->setValue(boleto.multa);
    edJuros->setValue(boleto.juros);
    edDiasProtesto->setValue(boleto.diasProtesto);
    edSequencia->setText(QString::number(boleto.numeroBoleto));
    edNroRemessa->setText(QString::number(boleto.numeroRemessa));
    chkGeraRemessa->setChecked(boleto.geraRemessa);
}

void TdfmContaBanco::editoresParaBoleto()
{
    // Only values with an editor are overwritten. The setting's id stays as it came from
    // NovoBoleto or fBoletos, so boleto must be set by one of them before this runs.
    for (const auto &c : camposBoleto)
        boleto.*c.campo = bolTextos.value(QString::fromLatin1(c.coluna))->text();
    // A box with no choice has no current data, which becomes an empty text here.
    boleto.layout = cbLayout->currentData().toString();
    boleto.tipoCobranca = cbTipoCobranca->currentData().toString();
    boleto.tipoCarteira = cbTipoCarteira->currentData().toString();
    boleto.layoutImpressao = cbImpressao->currentData().toString();
    boleto.multa = edMulta->value();
    boleto.juros = edJuros->value();
    boleto.diasProtesto = edDiasProtesto->value();
    // An empty number is the start of the series.
    boleto.numeroBoleto = edSequencia->text().toLongLong();
    boleto.numeroRemessa = edNroRemessa->text().toLongLong();
    boleto.geraRemessa = chkGeraRemessa->isChecked();
}

void TdfmContaBanco::btnBolNovoClick()
{
    // The new setting is prepared for the account's id; stDados enables this button only for a
    // saved account, where that id is above 0.
    boleto = dmFinanceiro->NovoBoleto(qrDados->value(QStringLiteral("id")).toInt());
    boletoParaEditores();
    // The flag has to be set before stDados, which opens the panel from it. The focus comes last,
    // because a disabled editor does not take it.
    boletoEmEdicao = true;
    stDados();
    bolTextos.value(QStringLiteral("con_ban_bol_descricao"))->setFocus();
}

void TdfmContaBanco::btnBolAlterarClick()
{
    const int i = grdBoleto->currentRow();
    // currentRow is -1 when no cell is current, as in an empty grid, and indexing fBoletos with it
    // would be out of range.
    if (i < 0 || i >= fBoletos.size())
    {
        Mensagem(QStringLiteral("Selecione o registro que deverá ser alterado!"), MsgInformation);
        return;
    }
    // A copy is edited, so dropping the edition leaves the entry in fBoletos as it was read.
    boleto = fBoletos[i];
    boletoParaEditores();
    boletoEmEdicao = true;
    stDados();
}

void TdfmContaBanco::btnBolSalvarClick()
{
    // The editors are read before the save, as GravaBoleto works on boleto and knows nothing of
    // the widgets.
    editoresParaBoleto();
    QString campoFalta;
    try
    {
        const TRecusaFinanceiro r = dmFinanceiro->GravaBoleto(boleto, &campoFalta);
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            // campoFalta is a column name and finds its editor in bolTextos. For a name with no
            // text editor, or an empty one, value gives null and only the message is shown.
            if (QLineEdit *ed = bolTextos.value(campoFalta))
                ed->setFocus();
            // Leaving here keeps boletoEmEdicao true, so the fields stay open with what was typed,
            // and validaGravacao can tell that the setting was refused.
            return;
        }
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
    boletoEmEdicao = false;
    carregaBoletos();
    stDados();
}

void TdfmContaBanco::btnBolExcluirClick()
{
    const int i = grdBoleto->currentRow();
    if (i < 0 || i >= fBoletos.size())
    {
        Mensagem(QStringLiteral("Selecione a Conta bancária que deverá ser excluído!"), MsgInformation);
        return;
    }
    // An answer other than yes leaves the setting in place.
    if (Mensagem(QStringLiteral("Confirma a exclusão deste Registro?\n\rDeseja realmente excluir este registro?"),
                 MsgQuestion) != mrYes)
        return;
    try
    {
        // The row gives the setting's id, which is what is deleted. A refusal comes back as a
        // message and not as an exception, and is shown in place of the success text.
        const TRecusaFinanceiro r = dmFinanceiro->ExcluiBoleto(fBoletos[i].id);
        Mensagem(r.recusado() ? r.mensagem : QStringLiteral("Pronto! Registro excluído com sucesso."), MsgInformation);
    }
    catch (const std::exception &e)
    {
        MostraFalha(QString(), e);
    }
    // Reading the list again brings grid and fBoletos back in step with what is stored, whether
    // the setting was deleted or refused.
    carregaBoletos();
}

QString TdfmContaBanco::textoSemSelecao() const
{
    return QStringLiteral("Selecione o Conta bancária que deverá ser excluído!");
}

bool TdfmContaBanco::excluiRegistro()
{
    // A false result is explained to the user as entries linked to the account, and is passed on
    // as a deletion that did not happen.
    if (Excluir(qrDados, false, QStringLiteral("id"), fCfg.tabela.toUpper()))
        return true;
    Mensagem(QStringLiteral("Não é possível excluir esta Conta bancária, existem lançamentos vinculados a ele!"),
             MsgInformation);
    return false;
}

// Cancelling the account also drops the setting in edition.
void TdfmContaBanco::btnFecharClick()
{
    // Cleared before the base call, so that a stDados reached from there finds no open setting and
    // closes its fields. Outside edition the flag is left alone.
    if (emEdicao())
        boletoEmEdicao = false;
    TdfmCadastroBanco::btnFecharClick();
}

void TdfmContaBanco::closeEvent(QCloseEvent *e)
{
    // Each edition in progress is asked about; with both, the second answer decides.
    int resposta = mrYes;
    // With nothing in edition resposta keeps its first value, mrYes, and the window closes without
    // a question.
    if (emEdicao())
        resposta = Mensagem(QStringLiteral("Existe um registro em edição, dados conta bancária! Deseja cancelar a "
                                           "edição e fechar este formulário?"),
                            QStringLiteral("Registro em Edição!"), MsgQuestion, lNao);
    if (boletoEmEdicao)
        resposta = Mensagem(QStringLiteral("Existe um registro em edição, dados boleto bancário! Deseja cancelar a "
                                           "edição e fechar este formulário?"),
                            QStringLiteral("Registro em Edição!"), MsgQuestion, lNao);
    if (resposta != mrYes)
    {
        // A refused close returns before anything is dropped, so the account and the setting stay
        // in edition as they were.
        e->ignore();
        return;
    }
    // Clearing the flag is enough to drop the setting, whose edits sit in the editors until
    // btnBolSalvarClick reads them. The account's edition is then cancelled while its dataset is
    // still open.
    boletoEmEdicao = false;
    pCancelaEdicao();
    qrDados->close();
    e->accept();
}
