// unPessoaCompleto: complete person register.
#include "people/unPessoaCompleto.h"
#include "core/catalogues/uParametros.h"

#include "people/uPessoasUi.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "people/unConsultaCreditoCliente.h"
#include "people/unEndereco.h"
#include "people/unPessoa.h"
#include "people/unDmPessoaCompleto.h"
#include "people/unLancamentoCreditoPessoa.h"
#include "people/unPessoaCompletoPesProp.h"
#include "people/unPessoaCompletoProp.h"
#include "people/unPessoaExportarMovimento.h"
#include "people/unRelatoriosPessoa.h"
#include "people/unResumoFinanceiroPessoa.h"
#include "people/unTabela.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

// Runs the complete person register: a header of common fields, sheets for the natural or legal
// person, credit limits and animals, and a panel of addresses with their phones and e-mails.
// qrDados holds the current person; registroCarregado reloads everything that hangs from it, and
// choosing an address reloads its contacts. The person's fields and animals are collected by
// pessoaDosEditores and stored together by gravaRegistro, while addresses and limits are written
// at once by their own buttons. cbTipo is the single source for the person's type, and
// pConfiguraPessoa makes the page follow it. The last function registers the factories of the
// person windows.
QPointer<TdfmPessoaCompleto> dfmPessoaCompleto;

namespace
{
// The address list: an inactive address stays listed, on a light red background.
class TModeloEnderecos : public TDatasetModel
{
public:
    using TDatasetModel::TDatasetModel;
    // Adds the background to what the base model returns and leaves the other roles to it. The
    // flag is read by row number, so painting does not move the query's current record, on which
    // the contacts and the address buttons depend.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() && query())
        {
            // fieldIndex is negative when the query lacks the column; the value then stays null,
            // and null is treated as active. Only an explicit false colours the row.
            const int ativo = query()->fieldIndex(QStringLiteral("pes_end_ativo"));
            const QVariant v = ativo >= 0 ? query()->value(index.row(), ativo) : QVariant();
            if (!v.isNull() && !v.toBool())
                return QColor(254, 107, 107);
        }
        return TDatasetModel::data(index, role);
    }
};

// The title is decoded as UTF-8 because captions such as "Descrição do Endereço" have accents;
// column names and formats are plain ASCII, for which Latin-1 is enough.
TGridColumn coluna(const char *campo, const char *titulo, const char *formato = "")
{
    return TGridColumn{QLatin1String(campo), QString::fromUtf8(titulo), QLatin1String(formato), false};
}
} // namespace

// campo, campoLista and campoLogico take no form as argument: they add their row to the one
// pnlCampos points at. The build steps therefore redirect pnlCampos before adding fields, and the
// order of the calls also fixes the order of the sheets.
TdfmPessoaCompleto::TdfmPessoaCompleto(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro Completo e Manutenção de Pessoas"), QStringLiteral("Pessoa"),
                    QStringLiteral("pessoa"), QStringLiteral("seq_pessoa_id"), QStringLiteral("p"),
                    PERM_CADASTROS_PESSOA_COMPLETO_INCLUIR, PERM_CADASTROS_PESSOA_COMPLETO_ALTERAR,
                    PERM_CADASTROS_PESSOA_COMPLETO_EXCLUIR},
                   parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto"));
    dfmPessoaCompleto = this;
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edNome = filtroTexto(QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edDocumento = filtroTexto(QStringLiteral("C.P.F./C.N.P.J.:"), QStringLiteral("edDocumento"));

    QFormLayout *const principal = pnlCampos;
    montaCabecalho(principal);

    auto *corpo = new QHBoxLayout;
    pcPessoa = new QTabWidget(tsDados);
    pcPessoa->setObjectName(QStringLiteral("pcPessoa"));
    corpo->addWidget(pcPessoa, 2);
    principal->addRow(corpo);
    montaFisica();
    montaJuridica();
    // Gives the base's form back after the header and the two person sheets have borrowed the
    // pointer; a later campo call would otherwise land on the legal person's sheet.
    pnlCampos = principal;
    montaLimite();
    montaEnderecos(corpo);
    montaAnimais();
    montaListaPessoas(principal);
    ligaSinais();
    // Needs both person sheets and the header rows to exist, so it comes after all the build
    // steps. stDados, called next, likewise touches buttons from several of them.
    pConfiguraPessoa();
    stDados();
    // A translation of the grids' titles beside the program is taken in its first language.
    const QString traducao = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TraduçãoDev.ini"));
    // Comes after the grids have been built and given their column titles, as those titles are
    // what it replaces.
    if (QFile::exists(traducao))
        TraduzGrades(this, LeTraducaoGrades(traducao, 1));
    pcCadastro->setCurrentIndex(0);
}

void TdfmPessoaCompleto::montaCabecalho(QFormLayout *principal)
{
    // The data page: the person's common fields in two columns, then the inner sheets beside the address panel.
    auto *cabecalho = new QHBoxLayout;
    // The left form is also kept in fCabecalho, because pConfiguraPessoa later hides rows and
    // changes captions in it, when pnlCampos points elsewhere.
    auto *formEsquerda = fCabecalho = new QFormLayout;
    auto *formDireita = new QFormLayout;
    cabecalho->addLayout(formEsquerda, 3);
    cabecalho->addLayout(formDireita, 2);
    principal->addRow(cabecalho);

    pnlCampos = formEsquerda;
    cbTipo = campoLista(
        QStringLiteral("pes_tipo_pessoa"), QStringLiteral("Tipo da Pessoa:"),
        {{QStringLiteral("Física"), QStringLiteral("F")}, {QStringLiteral("Jurídica"), QStringLiteral("J")}});
    // The column's editor is the pair of radio buttons; the bound list stays behind them.
    auto *tipos = new QWidget(tsDados);
    auto *tiposLayout = new QHBoxLayout(tipos);
    tiposLayout->setContentsMargins(0, 0, 0, 0);
    // Radio buttons with the same parent exclude each other, so putting both in this small widget
    // is enough to keep one of them chosen.
    rbFisica = new QRadioButton(QStringLiteral("Fís&ica"), tipos);
    rbFisica->setObjectName(QStringLiteral("rbFisica"));
    rbJuridica = new QRadioButton(QStringLiteral("&Jurídica"), tipos);
    rbJuridica->setObjectName(QStringLiteral("rbJuridica"));
    tiposLayout->addWidget(rbFisica);
    tiposLayout->addWidget(rbJuridica);
    tiposLayout->addStretch();
    {
        int linha = -1;
        QFormLayout::ItemRole papel;
        // Finds the row that campoLista gave the list, so that the radios can take its field cell
        // and keep its label. The list must be taken out first, as a QFormLayout refuses a widget
        // for an occupied cell.
        formEsquerda->getWidgetPosition(cbTipo, &linha, &papel);
        formEsquerda->removeWidget(cbTipo);
        formEsquerda->setWidget(linha, QFormLayout::FieldRole, tipos);
        // removeWidget takes the list out of the layout but does not delete it. It gets a new
        // parent and is hidden, and goes on holding the bound value that mudaTipo writes and
        // pConfiguraPessoa reads.
        cbTipo->setParent(tipos);
        cbTipo->hide();
    }
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    edPesCPF = campo(QStringLiteral("pes_cpf"), QStringLiteral("C.P.F.:"), 14, cxCPF);
    edPesCNPJ = campo(QStringLiteral("pes_cnpj"), QStringLiteral("C.N.P.J.:"), 18, cxCNPJ);
    edPesNome = campo(QStringLiteral("pes_nome"), QStringLiteral("Nome:"), 100);
    edPesFantasia = campo(QStringLiteral("pes_fantasia"), QStringLiteral("Apelido:"), 100);
    edObservacao = campo(QStringLiteral("pes_observacao"), QStringLiteral("Observação:"), 100);

    // Redirects the tick boxes below to the right-hand column; rows added with formDireita
    // directly would land there anyway.
    pnlCampos = formDireita;
    dtCadastro = new QDateEdit(tsDados);
    dtCadastro->setObjectName(QStringLiteral("dtCadastro"));
    dtCadastro->setEnabled(false);
    dtCadastro->setDisplayFormat(FormatSettings().shortDateFormat);
    formDireita->addRow(QStringLiteral("Data Cad.:"), dtCadastro);
    cbVendedor = new QComboBox(tsDados);
    cbVendedor->setObjectName(QStringLiteral("cbVendedor"));
    formDireita->addRow(QStringLiteral("Vendedor"), cbVendedor);
    campoLogico(QStringLiteral("pes_ativa"), QStringLiteral("Ativa?"));
    campoLogico(QStringLiteral("pes_transportadora"), QStringLiteral("Transporta."));
    campoLogico(QStringLiteral("pes_observacao_boleto"), QStringLiteral("Imprimir a observação nos boletos"));
    // Kept in a member because registroCarregado clears it for a new person.
    cbBloqueado = campoLogico(QStringLiteral("pes_bloqueado"), QStringLiteral(" Bloqueado na tela de vendas"));
    cbBloqueado->setToolTip(QStringLiteral("Bloqueia pessoa na hora de realizar uma venda"));
}

void TdfmPessoaCompleto::montaFisica()
{
    // Física: the person's documents and roles, then the natural-person row.
    tsFisica = new QWidget;
    tsFisica->setObjectName(QStringLiteral("tsFisica"));
    auto *colunasFisica = new QHBoxLayout(tsFisica);
    auto *fisicaEsquerda = new QFormLayout;
    auto *fisicaDireita = new QFormLayout;
    colunasFisica->addLayout(fisicaEsquerda);
    colunasFisica->addLayout(fisicaDireita);
    pnlCampos = fisicaEsquerda;
    campo(QStringLiteral("pes_rg"), QStringLiteral("Nº R.G.:"), 11);
    campo(QStringLiteral("pes_rg_orgao"), QStringLiteral("Orgão R.G.:"), 10);
    // Creates the personal-detail widgets, which the following lines copy into this class's own
    // pointers. Those are second names for the same widgets, so the copies must come after cria,
    // and replacing a widget later would mean updating both.
    fisica.cria(tsFisica);
    edNacionalidade = fisica.edNacionalidade;
    edNaturalidade = fisica.edNaturalidade;
    edCNH = fisica.edCNH;
    edNomeMae = fisica.edNomeMae;
    edNomePai = fisica.edNomePai;
    dtNascimento = fisica.dtNascimento;
    dtRelacionamento = fisica.dtRelacionamento;
    dtCasamento = fisica.dtCasamento;
    cbEstadoCivil = fisica.cbEstadoCivil;
    cbSexo = fisica.cbSexo;
    cbProfissao = fisica.cbProfissao;
    fisicaEsquerda->addRow(QStringLiteral("Nacionalidade:"), edNacionalidade);
    fisicaEsquerda->addRow(QStringLiteral("Naturalidade:"), edNaturalidade);
    fisicaEsquerda->addRow(QStringLiteral("Data Nasc.:"), dtNascimento);
    fisicaEsquerda->addRow(QStringLiteral("Est. Civil:"), cbEstadoCivil);
    fisicaEsquerda->addRow(QStringLiteral("Sexo:"), cbSexo);
    // The seller and employee boxes further down are added through campoLogico, so the pointer has
    // to change to the right-hand column before them.
    pnlCampos = fisicaDireita;
    fisicaDireita->addRow(QStringLiteral("Profissão:"), cbProfissao);
    fisicaDireita->addRow(QStringLiteral("Data Relac.:"), dtRelacionamento);
    fisicaDireita->addRow(QStringLiteral("Data Casa.:"), dtCasamento);
    fisicaDireita->addRow(QStringLiteral("C.N.H.:"), edCNH);
    fisicaDireita->addRow(QStringLiteral("Nome Mãe:"), edNomeMae);
    fisicaDireita->addRow(QStringLiteral("Nome Pai:"), edNomePai);
    campoLogico(QStringLiteral("pes_vendedor"), QStringLiteral("Vendedor?"));
    campoLogico(QStringLiteral("pes_funcionario"), QStringLiteral("Funcionário?"));
    pcPessoa->addTab(tsFisica, QStringLiteral("Física"));
}

void TdfmPessoaCompleto::montaJuridica()
{
    // Jurídica
    tsJuridica = new QWidget;
    tsJuridica->setObjectName(QStringLiteral("tsJuridica"));
    auto *juridica = new QFormLayout(tsJuridica);
    pnlCampos = juridica;
    campo(QStringLiteral("pes_ie"), QStringLiteral("Ins. Est.:"), 14);
    campo(QStringLiteral("pes_im"), QStringLiteral("Insc. Municipal:"), 15);
    campo(QStringLiteral("pes_suframa"), QStringLiteral("Suframa:"), 9);
    // Offered on this sheet only, so it is out of sight for a natural person. pessoaDosEditores
    // still reads the column from qrDados, and a value stored earlier is saved again.
    campoLogico(QStringLiteral("pes_fornecedor"), QStringLiteral("Fornecedor?"));
    pcPessoa->addTab(tsJuridica, QStringLiteral("Jurídica"));
}

void TdfmPessoaCompleto::montaLimite()
{
    // Limite e Bloqueio
    tsLimite = new QWidget;
    tsLimite->setObjectName(QStringLiteral("tsLimite"));
    auto *limiteLayout = new QVBoxLayout(tsLimite);
    // The sheet's contents sit in a panel of their own, so a refused permission can hide the panel
    // while the tab itself stays.
    pnlLimite = new QWidget(tsLimite);
    limiteLayout->addWidget(pnlLimite);
    auto *limite = new QFormLayout(pnlLimite);
    edValorLimite = new TEditNumero(pnlLimite);
    edValorLimite->setObjectName(QStringLiteral("edValorLimite"));
    // Set before any value is: a spin box cuts a number above its maximum down to that maximum.
    edValorLimite->setMaximum(1e9);
    edValorLimite->setDecimals(2);
    limite->addRow(QStringLiteral("Valor do Limite:"), edValorLimite);
    edVencimento = new QDateEdit(pnlLimite);
    edVencimento->setObjectName(QStringLiteral("edVencimento"));
    edVencimento->setCalendarPopup(true);
    edVencimento->setDisplayFormat(FormatSettings().shortDateFormat);
    limite->addRow(QStringLiteral("Vencimento: "), edVencimento);
    cxCalcEdit1 = new QLineEdit(pnlLimite);
    cxCalcEdit1->setReadOnly(true);
    limite->addRow(QStringLiteral("Valor em Aberto:"), cxCalcEdit1);
    auto *botoes = new QHBoxLayout;
    btnPesLimIncluir = new QPushButton(QStringLiteral("Incluir"), pnlLimite);
    BitBtn6 = new QPushButton(QStringLiteral("Desativa/Ativa"), pnlLimite);
    BitBtn6->setToolTip(QStringLiteral("Desativa/Ativa o limite selecionado"));
    botoes->addWidget(btnPesLimIncluir);
    botoes->addWidget(BitBtn6);
    botoes->addStretch();
    limite->addRow(QString(), botoes);
    // No SQL is given here; abreLimites sets the text and the person's id each time it opens the
    // list.
    qrLimites = new TDBQuery(DM->unConn, this);
    auto *modeloLimites = new TDatasetModel(qrLimites, this);
    modeloLimites->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                               {QStringLiteral("usr_nome"), QStringLiteral("Usuário"), QString(), false},
                               {QStringLiteral("pes_lim_data_hora"), QStringLiteral("Data Inclusão"), QString(), false},
                               {QStringLiteral("pes_lim_valor_limite"), QStringLiteral("Limite"), QString(), false},
                               {QStringLiteral("pes_lim_vencimento"), QStringLiteral("Vencimento"), QString(), false},
                               {QStringLiteral("status"), QStringLiteral("Status"), QString(), false}});
    grdLimites = new QTableView(pnlLimite);
    grdLimites->setModel(modeloLimites);
    limite->addRow(grdLimites);
    connect(btnPesLimIncluir, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnPesLimIncluirClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TdfmPessoaCompleto::BitBtn6Click);
    pcPessoa->addTab(tsLimite, QStringLiteral("Limite e Bloqueio"));
}

void TdfmPessoaCompleto::montaEnderecos(QHBoxLayout *corpo)
{
    qrEnderecos = new TDBQuery(DM->unConn, this);
    // The text stays the same for the life of the window. abreEnderecos changes just the parameter
    // p, the person's id, and opens the query again.
    qrEnderecos->setSQL(TdmPessoaCompleto::SqlEnderecosPessoa());
    auto *me = new TModeloEnderecos(qrEnderecos, this);
    me->setColumns(
        {coluna("tab_ite_nome", "Tipo de Endereço"), coluna("pes_end_endereco", "Descrição do Endereço"),
         coluna("pes_end_numero", "Nº End."), coluna("pes_end_bairro", "Bairro"), coluna("pes_end_cep", "CEP"),
         coluna("cid_nome", "Cidade"), coluna("uf_sigla", "UF"), coluna("pes_end_complemento", "Complemento"),
         coluna("pes_end_ponto_referencia", "Ponto de Referência"), coluna("pes_end_fazenda_nome", "Nome da Fazenda"),
         coluna("pes_end_fazenda_ie", "Ins. Est. da Fazenda"), coluna("indicador_ie", "Indicador IE"),
         coluna("pes_end_trab_nome_empresa", "Local de Trabalho"), coluna("pes_end_trab_admissao", "Data de Admissão"),
         coluna("pes_end_trab_demissao", "Data de Demissão"), coluna("pes_end_trab_renda", "Renda", ",0.00"),
         coluna("pes_end_trab_cargo", "Cargo"), coluna("pes_end_trab_setor", "Setor")});
    auto *gbEnderecos = new QGroupBox(QStringLiteral("Relação dos Endereços"), tsDados);
    auto *enderecos = new QVBoxLayout(gbEnderecos);
    grdEnderecos = new QTableView(gbEnderecos);
    grdEnderecos->setObjectName(QStringLiteral("grdEnderecos"));
    grdEnderecos->setModel(me);
    grdEnderecos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because the address buttons and the contact lists work on the query's
    // single current record.
    grdEnderecos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEnderecos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEnderecos->setWordWrap(false);
    grdEnderecos->verticalHeader()->setVisible(false);
    enderecos->addWidget(grdEnderecos, 1);
    montaContatos(gbEnderecos, enderecos);
    auto *botoesEnd = new QHBoxLayout;
    btnEnderecoNovo = new QPushButton(QStringLiteral("Novo endereço"), gbEnderecos);
    btnEnderecoNovo->setToolTip(QStringLiteral("Novo endereço"));
    btnEnderecoAlterar = new QPushButton(QStringLiteral("Alterar"), gbEnderecos);
    btnEnderecoAlterar->setToolTip(QStringLiteral("Alterar o endereço selecionado"));
    btnEnderecoExcluir = new QPushButton(QStringLiteral("Excluir"), gbEnderecos);
    btnEnderecoExcluir->setToolTip(QStringLiteral("Exclui o endereço selecionado"));
    btnEnderecoDesativar = new QPushButton(QStringLiteral("Desativar"), gbEnderecos);
    btnEnderecoDesativar->setToolTip(QStringLiteral("Desativa o endereço selecionado"));
    for (QPushButton *b : {btnEnderecoNovo, btnEnderecoAlterar, btnEnderecoExcluir, btnEnderecoDesativar})
        botoesEnd->addWidget(b);
    enderecos->addLayout(botoesEnd);
    corpo->addWidget(gbEnderecos, 3);
    connect(btnEnderecoNovo, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoNovoClick);
    connect(btnEnderecoAlterar, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoAlterarClick);
    connect(btnEnderecoExcluir, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoExcluirClick);
    connect(btnEnderecoDesativar, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoDesativarClick);
    // The double click reaches the same method as the button but is not stopped by the button
    // being disabled, so the method checks the state itself.
    connect(grdEnderecos, &QTableView::doubleClicked, this, &TdfmPessoaCompleto::btnEnderecoAlterarClick);
    // Giving the view a model creates a new selection model, so this connection has to come after
    // setModel(me); made earlier, it would hang on an object no longer in use.
    connect(grdEnderecos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                // Moves the query to the row chosen in the grid, since the address buttons read
                // the id from the query's current record. The row is compared with recNo directly,
                // so both count from 0. Skipping a move to the record already current saves
                // needless work.
                if (i.isValid() && qrEnderecos->active() && i.row() != qrEnderecos->recNo())
                    qrEnderecos->setRecNo(i.row());
                abreContatos();
            });
    // Opens the address dialog for the current person; id 0 asks for a new address. It answers
    // true when the list must be read again, which includes a dialog that was not accepted but
    // reports ContatosExcluidos.
    editaEndereco = [this](int idEndereco) {
        TdfmEndereco editor(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                            qrDados->fieldByName(QStringLiteral("pes_tipo_pessoa")).asString(), idEndereco, this);
        return editor.exec() == QDialog::Accepted || editor.ContatosExcluidos();
    };
}

// Builds two small lists that follow the address grid. Their SQL is fixed here, while abreContatos
// supplies the parameter e, the address id, and opens them.
void TdfmPessoaCompleto::montaContatos(QGroupBox *gbEnderecos, QVBoxLayout *enderecos)
{
    // The current address's phones and e-mails, read-only, side by side under the addresses.
    qrTelefones = new TDBQuery(DM->unConn, this);
    qrTelefones->setSQL(TdmPessoaCompleto::SqlTelefonesEndereco());
    auto *mt = new TDatasetModel(qrTelefones, this);
    mt->setColumns({coluna("pes_tel_principal", "Principal"), coluna("tab_ite_nome", "Tipo Telefone"),
                    coluna("pes_tel_ddd", "DDD"), coluna("pes_tel_telefone", "Nº do Telefone"),
                    coluna("pes_tel_ramal", "Ramal"), coluna("pes_tel_contato", "Nome do Contato")});
    qrEmails = new TDBQuery(DM->unConn, this);
    qrEmails->setSQL(TdmPessoaCompleto::SqlEmailsEndereco());
    auto *mm = new TDatasetModel(qrEmails, this);
    mm->setColumns({coluna("pes_ema_envia_xml", "Envia XML"), coluna("tab_ite_nome", "Departamento"),
                    coluna("pes_ema_email", "E-mail"), coluna("pes_ema_responsavel", "Responsável")});
    auto *contatos = new QHBoxLayout;
    // Builds one titled grid, adds it to the shared line and returns the view for the caller to
    // keep. It holds references to local variables, so it must not outlive this method.
    const auto grade = [&](const QString &titulo, const char *nome, TDatasetModel *modelo) {
        auto *gb = new QGroupBox(titulo, gbEnderecos);
        auto *l = new QVBoxLayout(gb);
        auto *g = new QTableView(gb);
        g->setObjectName(QLatin1String(nome));
        g->setModel(modelo);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setWordWrap(false);
        g->verticalHeader()->setVisible(false);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(g);
        contatos->addWidget(gb);
        return g;
    };
    grdTelefones = grade(QStringLiteral("Telefones do Endereço"), "grdTelefones", mt);
    grdEmails = grade(QStringLiteral("Lista de E-mail"), "grdEmails", mm);
    enderecos->addLayout(contatos, 1);
}

void TdfmPessoaCompleto::montaAnimais()
{
    tsAnimais = new QWidget;
    tsAnimais->setObjectName(QStringLiteral("tsAnimais"));
    auto *animaisLayout = new QVBoxLayout(tsAnimais);
    pnlAnimais = new QGroupBox(QStringLiteral("Propriedades"), tsAnimais);
    animaisLayout->addWidget(pnlAnimais);
    auto *propriedades = new QVBoxLayout(pnlAnimais);
    // Rows here match the positions in the animais list, and the buttons use the current row as an
    // index into it. Turning on sorting in this grid would break that match, and the wrong animal
    // would be changed or removed.
    grdAnimais = new QTableWidget(0, 5, pnlAnimais);
    grdAnimais->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Prop Descrição"),
                                           QStringLiteral("Nome"), QStringLiteral("Data Nascimento"),
                                           QStringLiteral("Porte")});
    grdAnimais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAnimais->setSelectionBehavior(QAbstractItemView::SelectRows);
    propriedades->addWidget(grdAnimais);
    auto *botoesAnimais = new QHBoxLayout;
    btnAnimalNovo = new QPushButton(QStringLiteral("+"), pnlAnimais);
    btnAnimalNovo->setToolTip(QStringLiteral("Novo"));
    btnAnimalAlterar = new QPushButton(QStringLiteral("..."), pnlAnimais);
    btnAnimalAlterar->setToolTip(QStringLiteral("Alterar"));
    btnAnimalExcluir = new QPushButton(QStringLiteral("-"), pnlAnimais);
    btnAnimalExcluir->setToolTip(QStringLiteral("Excluir"));
    for (QPushButton *b : {btnAnimalNovo, btnAnimalAlterar, btnAnimalExcluir})
        botoesAnimais->addWidget(b);
    botoesAnimais->addStretch();
    propriedades->addLayout(botoesAnimais);
    pcPessoa->addTab(tsAnimais, QStringLiteral("Animais"));
    connect(btnAnimalNovo, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnAnimalNovoClick);
    connect(btnAnimalAlterar, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnAnimalAlterarClick);
    connect(btnAnimalExcluir, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnAnimalExcluirClick);
    connect(grdAnimais, &QTableWidget::cellDoubleClicked, this, &TdfmPessoaCompleto::btnAnimalAlterarClick);
    // Runs the animal form in its new or edit mode. The caller's animal is replaced by the form's
    // result only when the form is confirmed; on false nothing is copied back.
    editaAnimal = [this](TAnimal &a, bool novo) {
        TdfmPessoaCompleto_PesProp editor(a, this);
        if (!(novo ? editor.AbreForm_Novo() : editor.AbreForm_Editar()))
            return false;
        a = editor.animal;
        return true;
    };
}

void TdfmPessoaCompleto::montaListaPessoas(QFormLayout *principal)
{
    BitBtn3 = new QPushButton(QStringLiteral("Movimento"), tsDados);
    BitBtn3->setToolTip(QStringLiteral("Movimento Financeiro por Pessoa"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(BitBtn3);
    rodape->addStretch();
    principal->addRow(rodape);
    connect(BitBtn3, &QPushButton::clicked, this, &TdfmPessoaCompleto::BitBtn3Click);
    MenuPessoas(grdDados, qrDados, false);

    // The first value of each entry must be a column of the query built by textoBusca.
    modelo->setColumns(
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("pes_nome"), QStringLiteral("Razão Social"), QString(), false},
         {QStringLiteral("pes_fantasia"), QStringLiteral("Nome Fantasia"), QString(), false},
         {QStringLiteral("pes_cpf"), QStringLiteral("CPF"), QString(), false},
         {QStringLiteral("pes_cnpj"), QStringLiteral("CNPJ"), QString(), false},
         {QStringLiteral("pes_rg"), QStringLiteral("RG"), QString(), false},
         {QStringLiteral("pes_rg_orgao"), QStringLiteral("Orgão Emissor"), QString(), false},
         {QStringLiteral("pes_ie"), QStringLiteral("Inscrição Estadual"), QString(), false},
         {QStringLiteral("pes_im"), QStringLiteral("Inscrição Municipal"), QString(), false},
         {QStringLiteral("pes_tipo_pessoa"), QStringLiteral("Tipo Pessoa"), QString(), false},
         {QStringLiteral("pes_data_cadastro"), QStringLiteral("Data Cadastro"), QStringLiteral("dd/MM/yyyy"), false},
         {QStringLiteral("pes_observacao"), QStringLiteral("Observação"), QString(), false},
         {QStringLiteral("pes_bloqueado"), QStringLiteral("Bloqueado"), QString(), false}});
}

void TdfmPessoaCompleto::ligaSinais()
{
    // clicked is used and not toggled, because it comes only from the user. pConfiguraPessoa sets
    // the radios by code, and with toggled those calls would come back into mudaTipo.
    connect(rbFisica, &QRadioButton::clicked, this, [this] { mudaTipo(QStringLiteral("F")); });
    connect(rbJuridica, &QRadioButton::clicked, this, [this] { mudaTipo(QStringLiteral("J")); });
    // Covers changes that do not come from the radios, such as another person's type being put
    // into the bound list.
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { pConfiguraPessoa(); });
    connect(pcPessoa, &QTabWidget::currentChanged, this, &TdfmPessoaCompleto::pcPessoaChange);
    // Delete clears a look-up: the marital status, the profession, the sex.
    for (QComboBox *cb : {cbEstadoCivil, cbProfissao, cbSexo})
        ComboLimpavel(cb, nullptr);
    // The seller link is written with the person, so clearing it takes the person into edition first (with its
    // permission and row lock); a refused edition keeps the seller shown as it is stored.
    ComboLimpavel(cbVendedor, nullptr, [this] {
        if (!emEdicao())
        {
            btnAlterarClick();
            // Brings the cursor back to the combo where Delete was pressed, since entering edition
            // can move it to another field.
            cbVendedor->setFocus();
        }
        return emEdicao();
    });
    // A double click shows the person as stored: Alterar then Fechar, which cancels that edition. A refused
    // Alterar leaves the data page out of edition instead of closing the register.
    connect(grdDados, &QTableView::doubleClicked, this, [this] {
        btnAlterarClick();
        if (!emEdicao())
            return;
        // Dropping the cached changes moves the list to its first row: come back to the person clicked.
        const QVariant id = qrDados->fieldByName(QStringLiteral("id")).value();
        btnFecharClick();
        // The test avoids a search when the same person is still current.
        if (qrDados->active() && qrDados->fieldByName(QStringLiteral("id")).value() != id)
            qrDados->locate(QStringLiteral("id"), id);
    });
}

void TdfmPessoaCompleto::mudaTipo(const QString &tipo)
{
    // Only a row in edition changes its type; otherwise the radios keep showing the row's.
    if (emEdicao())
        cbTipo->setCurrentIndex(std::max(0, cbTipo->findData(tipo)));
    // Needed even when the index did not change: the click has already moved the mark on the
    // radios, and this call sets it back to what cbTipo holds. Outside edition that is what undoes
    // the click.
    pConfiguraPessoa();
}

// Makes the radios, the header and the sheets agree with cbTipo. Anything but "J", no selection
// included, counts as a natural person. It writes nothing to the record, so it can be called as
// often as needed.
void TdfmPessoaCompleto::pConfiguraPessoa()
{
    const bool juridica = cbTipo->currentData().toString() == QLatin1String("J");
    rbFisica->setChecked(!juridica);
    rbJuridica->setChecked(juridica);
    fCabecalho->setRowVisible(edPesCPF, !juridica);
    fCabecalho->setRowVisible(edPesCNPJ, juridica);
    if (auto *l = qobject_cast<QLabel *>(fCabecalho->labelForField(edPesNome)))
        l->setText(juridica ? QStringLiteral("Razão Soc.:") : QStringLiteral("Nome:"));
    if (auto *l = qobject_cast<QLabel *>(fCabecalho->labelForField(edPesFantasia)))
        l->setText(juridica ? QStringLiteral("Fantasia:") : QStringLiteral("Apelido:"));
    // The offered sheet is shown and taken before the other is hidden, so the choice never wanders to a third.
    QWidget *oferecida = juridica ? tsJuridica : tsFisica;
    QWidget *outra = juridica ? tsFisica : tsJuridica;
    pcPessoa->setTabVisible(pcPessoa->indexOf(oferecida), true);
    // The sheet changes only if the one about to be hidden is in front; a user on the limits or
    // the animals stays there. When it does change, pcPessoaChange runs and reads the open amount
    // and the limits again.
    if (pcPessoa->currentWidget() == outra)
        pcPessoa->setCurrentWidget(oferecida);
    pcPessoa->setTabVisible(pcPessoa->indexOf(outra), false);
}

// Stores the answers in members, because stDados consults permiteAnimais whenever the state
// changes. It is called from showEvent at the first showing only.
void TdfmPessoaCompleto::pedePermissoes()
{
    // One permission per sheet, asked in this order; each refusal shows its own alert.
    permiteFisica = PermissaoConcedida(PERM_CADASTROS_PESSOA_COMPLETO_FISICA);
    permiteJuridica = PermissaoConcedida(PERM_CADASTROS_PESSOA_COMPLETO_JURIDICA);
    permiteLimite = PermissaoConcedida(PERM_CADASTROS_PESSOA_COMPLETO_LIMITE);
    permiteAnimais = PermissaoConcedida(PERM_CADASTROS_PESSOA_COMPLETO_PROPRIEDADES);
    // A refused person sheet is shown but not edited; refused limits and animals are not even shown.
    tsFisica->setEnabled(permiteFisica);
    tsJuridica->setEnabled(permiteJuridica);
    pnlLimite->setVisible(permiteLimite);
    pnlAnimais->setVisible(permiteAnimais);
    // Animals need the permission and an edition in progress. stDados applies the same pair of
    // conditions, so a change to the rule belongs in both.
    pnlAnimais->setEnabled(permiteAnimais && emEdicao());
}

// Refreshes the open amount and the limits at any change of sheet, then checks the permission if
// the limits were chosen. A refusal hides the panel and sends the user back to the sheet of the
// person's type.
void TdfmPessoaCompleto::pcPessoaChange(int indice)
{
    mostraValorEmAberto();
    abreLimites();
    if (pcPessoa->widget(indice) != tsLimite)
        return;
    // The limits are gated again whenever their sheet is chosen.
    permiteLimite = PermissaoConcedida(PERM_CADASTROS_PESSOA_COMPLETO_LIMITE);
    pnlLimite->setVisible(permiteLimite);
    pnlLimite->setEnabled(permiteLimite);
    if (!permiteLimite)
    {
        // Without the blocker, going back would signal another change of sheet and run this method
        // a second time inside itself.
        QSignalBlocker bloqueio(pcPessoa);
        pcPessoa->setCurrentWidget(cbTipo->currentData().toString() == QLatin1String("J") ? tsJuridica : tsFisica);
    }
}

// Shows what the person still owes, or an empty box when there is no row or the person has not
// been stored yet and so has no id to look up.
void TdfmPessoaCompleto::mostraValorEmAberto()
{
    const bool guardada = qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert;
    cxCalcEdit1->setText(
        guardada
            ? QString::fromStdString(
                  dmPessoaCompleto->ValorEmAberto(qrDados->fieldByName(QStringLiteral("id")).asInteger()).toText(2))
                  .replace(QLatin1Char('.'), FormatSettings().decimalSeparator)
            : QString());
}

void TdfmPessoaCompleto::carregaListas()
{
    fisica.carregaListas();
}

// Prepares defaults and lists before the base handler runs, so that a record loaded from then on
// finds its entries in the combos.
void TdfmPessoaCompleto::showEvent(QShowEvent *e)
{
    dtCadastro->setDate(SERVIDOR_DATA());
    carregaVendedores();
    carregaListas();
    // Number of days a new limit is offered for. Without a value in the parameter it is 365; with
    // 30, the due date proposed is 30 days after the server's date.
    const int dias = ParametroInt(PAR_CADASTROS_PESSOAS_QUANTIDADE_DE_DIAS_PADRAO_NA_INCLUSAO_DE_LIMITE__PARA_PESSOA, 0)
                         .value_or(365);
    edVencimento->setDate(SERVIDOR_DATA().addDays(dias));
    TdfmCadastro::showEvent(e);
    if (!fPermissoesPedidas)
    {
        // Set before asking, so that a show event arriving while one of the alerts is open does
        // not start the questions again.
        fPermissoesPedidas = true;
        pedePermissoes();
    }
    // Run again at the end because the permissions just granted or refused change which panels may
    // be enabled.
    stDados();
}

void TdfmPessoaCompleto::carregaVendedores()
{
    cbVendedor->clear();
    // The blank entry carries 0, which pessoaDosEditores passes on as the seller id when none is
    // chosen.
    cbVendedor->addItem(QString(), 0);
    for (const TItemPessoa &v : dmPessoaCompleto->VendedoresAtivos())
        cbVendedor->addItem(v.descricao, v.id);
}

// Extends the shared search by code and name with one box for both documents. The same parameter
// serves both columns, so typing 123 lists a person whose C.P.F. or C.N.P.J. contains it. The
// parentheses keep the OR from weakening the conditions before it.
QString TdfmPessoaCompleto::textoBusca(TDBParams &params)
{
    QString sql = TdmPessoaCompleto::TextoBuscaPessoas(edCodigo->text(), edNome->text(), params);
    if (!edDocumento->text().trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND (p.pes_cpf LIKE :doc OR p.pes_cnpj LIKE :doc)");
        params.append(
            {QStringLiteral("doc"), QLatin1Char('%') + edDocumento->text().trimmed().toUpper() + QLatin1Char('%')});
    }
    return sql;
}

void TdfmPessoaCompleto::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edNome, edDocumento})
        e->clear();
    edCodigo->setFocus();
}

bool TdfmPessoaCompleto::validaGravacao()
{
    return true; // the rules run in the data module, inside the save
}

// Asks the data module whether the person may go before anything is deleted, and shows its reason
// when the answer is no.
bool TdfmPessoaCompleto::podeExcluir()
{
    const TRecusa r = dmPessoaCompleto->PodeExcluirPessoa(qrDados->fieldByName(QStringLiteral("id")).asInteger());
    if (!r.recusado())
        return true;
    Mensagem(r.mensagem, QStringLiteral("Atenção!!! Pessoa com referência em outras tabelas."), MsgInformation, lSim);
    return false;
}

// Puts together the person to be saved. In an edit it starts from the stored record, in an
// insertion from an empty one, and then overlays the bound columns, the seller, the animals and
// the personal details.
TPessoa TdfmPessoaCompleto::pessoaDosEditores()
{
    TPessoa p;
    if (qrDados->state() == TDBQuery::dsEdit)
        if (auto atual = dmPessoaCompleto->CarregaPessoa(qrDados->fieldByName(QStringLiteral("id")).asInteger()))
            p = *atual; // what this window does not show travels unchanged
    auto texto = [this](const char *c) { return qrDados->fieldByName(QString::fromLatin1(c)).asString(); };
    auto logico = [this](const char *c) { return qrDados->fieldByName(QString::fromLatin1(c)).asBoolean(); };
    p.nome = texto("pes_nome");
    p.fantasia = texto("pes_fantasia");
    p.cpf = texto("pes_cpf");
    p.cnpj = texto("pes_cnpj");
    p.rg = texto("pes_rg");
    p.rgOrgao = texto("pes_rg_orgao");
    p.ie = texto("pes_ie");
    p.im = texto("pes_im");
    p.observacao = texto("pes_observacao");
    // An empty type is saved as a natural person, which agrees with how pConfiguraPessoa shows it.
    p.tipo = texto("pes_tipo_pessoa").isEmpty() ? QStringLiteral("F") : texto("pes_tipo_pessoa");
    // Null means the box was not touched, and such a person is saved as active.
    p.ativa = qrDados->fieldByName(QStringLiteral("pes_ativa")).isNull() || logico("pes_ativa");
    p.vendedor = logico("pes_vendedor");
    p.funcionario = logico("pes_funcionario");
    p.fornecedor = logico("pes_fornecedor");
    p.transportadora = logico("pes_transportadora");
    p.bloqueado = logico("pes_bloqueado");
    p.idVendedor = cbVendedor->currentData().toInt();
    // The list travels as a whole, including animals added since the person was loaded; this is
    // how those reach the database.
    p.animais = animais;
    p.suframa = texto("pes_suframa");
    p.observacaoBoleto = logico("pes_observacao_boleto");
    p.cobrancaExterna = logico("pes_cobranca_externa");
    // An existing person keeps the stored date; the box counts only for a new person or where no
    // date was stored.
    if (p.dataCadastro.isNull() || qrDados->state() == TDBQuery::dsInsert)
        p.dataCadastro = dtCadastro->date();
    fisica.preenche(p.fisica);
    return p;
}

// Translates the column named in a refusal into the box that should get the cursor. Columns
// without a case here lead to the name, so the caller can use the result without a null test.
QWidget *TdfmPessoaCompleto::editorDoCampo(const QString &coluna)
{
    if (coluna == QLatin1String("pes_cpf"))
        return edPesCPF;
    if (coluna == QLatin1String("pes_cnpj"))
        return edPesCNPJ;
    return edPesNome;
}

// Has the data module check and write the person, then brings the list's row into line. On a
// refusal or a database error it returns false before the row is posted, so what was typed is not
// lost.
bool TdfmPessoaCompleto::gravaRegistro()
{
    TPessoa p = pessoaDosEditores();
    try
    {
        const TRecusa r = dmPessoaCompleto->GravaPessoa(p);
        if (r.recusado())
        {
            // mostrada tells that the message has already been shown; repeating it would make the
            // user close the same alert twice.
            if (!r.mostrada)
                Mensagem(r.mensagem, MsgInformation);
            editorDoCampo(r.campo)->setFocus();
            return false;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), MsgError);
        return false;
    }
    // Written by the data module: the row leaves edition without being applied a second time.
    qrDados->fieldByName(QStringLiteral("id")).setValue(p.id);
    qrDados->post();
    qrDados->commitUpdates();
    return true;
}

QWidget *TdfmPessoaCompleto::focoEdicao()
{
    return edPesNome;
}

// Brings the whole page to the current row: type, seller, personal details, open amount, animals,
// addresses and limits. It also runs for an empty list and for a new person, where blanks replace
// what the previous person left behind.
void TdfmPessoaCompleto::registroCarregado()
{
    // The limit to add is typed for the person shown: another person, or a new one, starts with none.
    edValorLimite->setValue(0);
    std::optional<TPessoa> p;
    if (qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert)
        p = dmPessoaCompleto->CarregaPessoa(qrDados->fieldByName(QStringLiteral("id")).asInteger());
    const TPessoa vazio;
    // Refers either to the loaded person or to the blank one, so the lines below need no test.
    // Both objects must live as long as this reference.
    const TPessoa &x = p ? *p : vazio;
    // The null test limits the defaults to the start of an insertion; once a type is set, running
    // this again does not overwrite what was chosen.
    if (qrDados->state() == TDBQuery::dsInsert && qrDados->fieldByName(QStringLiteral("pes_tipo_pessoa")).isNull())
    {
        // A new person starts as a natural person, active, registered today.
        qrDados->fieldByName(QStringLiteral("pes_tipo_pessoa")).setValue(QStringLiteral("F"));
        // The field and its box are both set, because the save reads the field while the user sees
        // the box.
        qrDados->fieldByName(QStringLiteral("pes_ativa")).setValue(true);
        cbTipo->setCurrentIndex(cbTipo->findData(QStringLiteral("F")));
        if (auto *ativa = findChild<QCheckBox *>(QStringLiteral("ck_pes_ativa")))
            ativa->setChecked(true);
        cbBloqueado->setChecked(false);
        dtCadastro->setDate(SERVIDOR_DATA());
        carregaListas();
    }
    else if (p && p->dataCadastro.isValid())
        dtCadastro->setDate(p->dataCadastro);
    // Called directly since cbTipo signals only when its index changes, and the next person may
    // have the same type.
    pConfiguraPessoa();
    SelecionaDado(cbVendedor, x.idVendedor);
    fisica.mostra(x.fisica);
    mostraValorEmAberto();
    // Replaces the working list with the stored one. Animals added to the previous person and not
    // saved are dropped here.
    animais = x.animais;
    mostraAnimais();
    abreEnderecos();
    abreLimites();
}

void TdfmPessoaCompleto::abreEnderecos()
{
    qrEnderecos->close();
    // With the address query closed, this call empties the contact lists too, so a new person does
    // not show the phones of the one before.
    abreContatos();
    if (!qrDados->active() || qrDados->isEmpty() || qrDados->state() == TDBQuery::dsInsert)
        return; // addresses are added once the person has been saved
    qrEnderecos->setParam(QStringLiteral("p"), qrDados->fieldByName(QStringLiteral("id")).asInteger());
    qrEnderecos->open();
    grdEnderecos->resizeColumnsToContents();
    // Marks the query's current record in the grid, so the highlighted address is the one the
    // buttons will act on.
    if (!qrEnderecos->isEmpty())
        grdEnderecos->selectRow(qrEnderecos->recNo());
    // Selecting the row does not signal when it was already current, so the contacts are opened
    // here in any case.
    abreContatos();
}

// Closes both contact lists and opens them for the current address. Without an address they stay
// closed and their grids are empty. It is called at a change of row and whenever the addresses are
// read again.
void TdfmPessoaCompleto::abreContatos()
{
    for (TDBQuery *q : {qrTelefones, qrEmails})
    {
        q->close();
        if (!qrEnderecos->active() || qrEnderecos->isEmpty())
            continue;
        q->setParam(QStringLiteral("e"), qrEnderecos->fieldByName(QStringLiteral("id")).asInteger());
        q->open();
    }
    for (QTableView *g : {grdTelefones, grdEmails})
        g->resizeColumnsToContents();
}

void TdfmPessoaCompleto::btnEnderecoNovoClick()
{
    // A new person has no stored id for an address to point to, so an insertion is turned away
    // along with plain viewing.
    if (qrDados->state() != TDBQuery::dsEdit)
        return;
    // The list is read again only if the dialog reports a change. The test before the call skips
    // an empty editaEndereco, which would throw if called.
    if (editaEndereco && editaEndereco(0))
        abreEnderecos();
}

// Checks state and selection itself because the double click on the grid arrives here too,
// whatever the button's state.
void TdfmPessoaCompleto::btnEnderecoAlterarClick()
{
    if (qrDados->state() != TDBQuery::dsEdit || !qrEnderecos->active() || qrEnderecos->isEmpty())
        return;
    if (editaEndereco && editaEndereco(qrEnderecos->fieldByName(QStringLiteral("id")).asInteger()))
        abreEnderecos();
}

void TdfmPessoaCompleto::btnEnderecoExcluirClick()
{
    if (!qrEnderecos->active() || qrEnderecos->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o registro que deverá ser excluído!"), MsgInformation);
        return;
    }
    // The right comes before the question: a user without it is not asked to confirm what he may not do.
    if (!PermissaoConcedida(PERM_CADASTROS_PESSOA_EXCLUIR))
        return;
    if (Mensagem(QStringLiteral("Confirma a exclusão deste Registro de endereço e seu(s) telefone(s) e e-mail?\n\r"
                                "Deseja realmente excluir este registro?"),
                 MsgQuestion) != mrYes)
        return;
    try
    {
        const TRecusa r = dmPessoaCompleto->ExcluiEndereco(qrEnderecos->fieldByName(QStringLiteral("id")).asInteger());
        // Tests the text and not the refusal, so a message that comes with a successful deletion
        // is shown as well.
        if (!r.mensagem.isEmpty())
            Mensagem(r.mensagem, MsgInformation);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
    }
    // Reached after success, refusal and error alike, so the grid ends up showing what is really
    // stored.
    abreEnderecos();
}

// Switches the current address between active and inactive without asking. The row stays in the
// list, and TModeloEnderecos colours it once it is inactive.
void TdfmPessoaCompleto::btnEnderecoDesativarClick()
{
    if (!qrEnderecos->active() || qrEnderecos->isEmpty())
        return;
    try
    {
        dmPessoaCompleto->AlternaEndereco(qrEnderecos->fieldByName(QStringLiteral("id")).asInteger());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência ao desabilitar o endereço EDatabaseError Mensagem: ") +
                     e.message(),
                 MsgError);
    }
    abreEnderecos();
}

// Redraws the grid from the animais list, in the same order, so that a row number is also an index
// into the list. It must be called after each change to the list.
void TdfmPessoaCompleto::mostraAnimais()
{
    QHash<int, QString> tipos;
    // The property names are looked up only if there are animals to show. An id without a match
    // gives an empty text.
    if (!animais.isEmpty())
    {
        for (const TItemPessoa &p : dmPessoaCompleto->Propriedades())
            tipos.insert(p.id, p.descricao);
    }
    grdAnimais->setRowCount(animais.size());
    for (int i = 0; i < animais.size(); ++i)
    {
        const TAnimal &a = animais[i];
        // The texts follow the order of the column headings set in montaAnimais. An animal not
        // stored yet has id 0 and shows a blank code.
        const QStringList textos{a.id ? QString::number(a.id) : QString(), tipos.value(a.idPropriedade), a.nome,
                                 a.nascimento.toString(FormatSettings().shortDateFormat), a.porte};
        for (int c = 0; c < textos.size(); ++c)
            grdAnimais->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

void TdfmPessoaCompleto::btnAnimalNovoClick()
{
    if (!emEdicao())
        return; // the animals are edited with the person
    TAnimal a;
    if (editaAnimal && editaAnimal(a, true))
    {
        // Added in memory only; it is written with the person by gravaRegistro.
        animais.append(a);
        mostraAnimais();
    }
}

void TdfmPessoaCompleto::btnAnimalAlterarClick()
{
    const int i = grdAnimais->currentRow();
    // currentRow is -1 when nothing is selected. The upper limit guards the list against a row
    // with no animal behind it.
    if (!emEdicao() || i < 0 || i >= animais.size())
        return;
    // The form gets a copy, so cancelling leaves the list as it was; the copy is put back only on
    // confirmation.
    TAnimal a = animais[i];
    if (editaAnimal && editaAnimal(a, false))
    {
        animais[i] = a;
        mostraAnimais();
    }
}

void TdfmPessoaCompleto::btnAnimalExcluirClick()
{
    const int i = grdAnimais->currentRow();
    if (!emEdicao() || i < 0 || i >= animais.size())
        return;
    if (Mensagem(QStringLiteral("Excluir ?"), MsgQuestion) != mrYes)
        return;
    try
    {
        // An animal added during this edition has no id and no row in the database, so removing it
        // from the list is all it takes.
        if (animais[i].id > 0)
            dmPessoaCompleto->ExcluiAnimal(animais[i].id);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        // If the database refuses the deletion, the animal stays in the list, which then still
        // agrees with what is stored.
        return;
    }
    animais.removeAt(i);
    mostraAnimais();
}

void TdfmPessoaCompleto::abreLimites()
{
    // Closed before the test, so that without a current person the grid is left empty instead of
    // showing the previous one's limits.
    qrLimites->close();
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    qrLimites->setSQL(TdmPessoaCompleto::SqlLimitesPessoa());
    qrLimites->setParam(QStringLiteral("p"), qrDados->fieldByName(QStringLiteral("id")).asInteger());
    qrLimites->open();
}

// Enables the controls of this window according to the state of qrDados. The base version runs
// first and the lines after it adjust this class's own widgets. Called from the constructor too,
// so what it touches must have been built by then.
void TdfmPessoaCompleto::stDados()
{
    TdfmCadastro::stDados();
    const bool edicao = emEdicao();
    // Requires dsEdit and not just any edition, since a limit is stored at once under the person's
    // id and a person being inserted has none yet. The address buttons follow the same rule.
    btnPesLimIncluir->setEnabled(qrDados->state() == TDBQuery::dsEdit);
    pnlAnimais->setEnabled(edicao && permiteAnimais);
    for (QPushButton *b : {btnEnderecoNovo, btnEnderecoAlterar, btnEnderecoExcluir, btnEnderecoDesativar})
        b->setEnabled(qrDados->state() == TDBQuery::dsEdit);
    for (QRadioButton *r : {rbFisica, rbJuridica})
        r->setEnabled(edicao);
    // The natural-person row is edited with the person only; the seller combo stays open to its Delete key.
    fisica.editavel(edicao);
}

// Stores the typed limit straight away, apart from the saving of the person. A refusal returns
// early and leaves the amount and date in place for correction; after success or a database error
// the list is read again.
void TdfmPessoaCompleto::btnPesLimIncluirClick()
{
    if (qrDados->state() != TDBQuery::dsEdit)
        return;
    try
    {
        const TRecusa r =
            dmPessoaCompleto->IncluiLimite(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                                           Currency::fromDouble(edValorLimite->value()), edVencimento->date());
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            return;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        Mensagem(QStringLiteral("Houve uma inconsistência ao gravar o limite! Por favor entre em contato com o setor "
                                "de suporte!"),
                 MsgError);
    }
    abreLimites();
}

// Switches the selected limit between active and inactive. It does not require the person to be in
// edition, but asks for the limits permission each time, as it may have been granted earlier for
// viewing.
void TdfmPessoaCompleto::BitBtn6Click()
{
    if (!qrLimites->active() || qrLimites->isEmpty())
        return;
    if (!PermissaoConcedida(PERM_CADASTROS_PESSOA_COMPLETO_LIMITE))
        return;
    try
    {
        dmPessoaCompleto->AlternaLimite(qrLimites->fieldByName(QStringLiteral("id")).asInteger());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência ao desabilitar o limite EDatabaseError Mensagem: ") +
                     e.message(),
                 MsgError);
    }
    abreLimites();
}

void TdfmPessoaCompleto::ResumoFinanceiroClick()
{
    AbreResumoFinanceiro(qrDados);
}

void TdfmPessoaCompleto::ExportarMovimentoClick()
{
    AbreExportarMovimento(qrDados);
}

// Opens the financial movement report of the current person for the last 30 days up to today. Run
// on 31 March, it covers 1 March to 31 March.
void TdfmPessoaCompleto::BitBtn3Click()
{
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    const QDate hoje = QDate::currentDate();
    constexpr int RELATORIO_MOVIMENTO_FINANCEIRO = 93;
    MostraRelatorioPessoa(
        RELATORIO_MOVIMENTO_FINANCEIRO,
        {{QStringLiteral("pID_PESSOA"), EntreAspas(qrDados->fieldByName(QStringLiteral("id")).asString())},
         {QStringLiteral("pDATAI"), EntreAspas(hoje.addDays(-30).toString(FormatSettings().shortDateFormat))},
         {QStringLiteral("pDATAF"), EntreAspas(hoje.toString(FormatSettings().shortDateFormat))}});
}

// Pairs each window name with a function that builds it. Nothing is created at this point; a
// window comes into being when its function is called with a parent. The names match the class
// names letter for letter, so renaming one means checking whoever opens the window by that text.
void RegistraJanelasPessoas()
{
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto_GrupoProp"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto_GrupoProp(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto_SubGrupoProp"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto_SubGrupoProp(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto_Prop"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto_Prop(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoa"), [](QWidget *parent) { return new TdfmPessoa(parent); });
    RegistraJanela(QStringLiteral("TdfmTabela"), [](QWidget *parent) { return new TdfmTabela(parent); });
    RegistraJanela(QStringLiteral("TdfmConsultaCreditoCliente"),
                   [](QWidget *parent) { return new TdfmConsultaCreditoCliente(parent); });
    RegistraJanela(QStringLiteral("TdfmLancamentoCreditoPessoaa"),
                   [](QWidget *parent) { return new TdfmLancamentoCreditoPessoaa(parent); });
}
