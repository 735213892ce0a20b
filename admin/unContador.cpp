// unContador: accountant register.
#include "admin/unContador.h"

#include "admin/uDadosContador.h"

#include "core/catalogues/uConstantes.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/uRotinas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// Builds the accountant register window on top of TdfmCadastro: filter boxes, data editors bound
// to columns of table "contador", the result grid and the city and country look-ups. FormCreate
// runs once from the constructor; after that the hooks overridden here supply the search text, the
// checks before saving and deleting, the first editor and the refresh after a row is loaded. The
// current row lives in qrDados, which the checks read instead of the editors. SQL is left to
// DadosContador, while this code decides what to ask and which message to show.
QPointer<TdfmContador> dfmContador;

// The base receives the titles, table, sequence and permissions first, because FormCreate already
// uses the panels, the grid model and the query that the base owns.
TdfmContador::TdfmContador(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Contador"), QStringLiteral("Contador"),
                    QStringLiteral("contador"), QStringLiteral("seq_contador_id"), QStringLiteral("ct"),
                    PERM_CADASTROS_CONTADOR_INCLUIR, PERM_CADASTROS_CONTADOR_ALTERAR, PERM_CADASTROS_CONTADOR_EXCLUIR},
                   parent)
{
    FormCreate();
}

void TdfmContador::FormCreate()
{
    setObjectName(QStringLiteral("dfmContador"));
    // The global is a QPointer, so it turns null by itself when the window is destroyed; a second
    // window would take its place here.
    dfmContador = this;
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edNome = filtroTexto(QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edCRC = filtroTexto(QStringLiteral("C.R.C.:"), QStringLiteral("edCRC"));
    edCPF = filtroTexto(QStringLiteral("C.P.F.:"), QStringLiteral("edCPF"));
    edCNPJ = filtroTexto(QStringLiteral("C.N.P.J.:"), QStringLiteral("edCNPJ"));
    cbCampo = new QComboBox;
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    // This combo is not made by filtroTexto, so proximaLinhaFiltro has to supply the grid row; the
    // box goes in column 1.
    pnlFiltros->addWidget(cbCampo, proximaLinhaFiltro(QStringLiteral("Campo:")), 1);
    edValor = filtroTexto(QStringLiteral("Valor:"), QStringLiteral("edValor"));

    auto *codigo = campo(QStringLiteral("id"), QStringLiteral("Código"), 10, cxTexto);
    // The key is displayed but cannot be typed over, since the duplicate and deletion checks
    // identify the row by it.
    codigo->setEnabled(false);
    edContNome = campo(QStringLiteral("con_nome"), QStringLiteral("Nome:"), 60);
    edContCPF = campo(QStringLiteral("con_cpf"), QStringLiteral("Nº C.P.F.:"), 14, cxCPF);
    edContCRC = campo(QStringLiteral("con_crc"), QStringLiteral("Nº C.R.C.:"), 15);
    edContCNPJ = campo(QStringLiteral("con_cnpj"), QStringLiteral("Nº C.N.P.J.:"), 18, cxCNPJ);
    campo(QStringLiteral("con_cep"), QStringLiteral("Nº CEP:"), 10, cxCEP);
    campo(QStringLiteral("con_endereco"), QStringLiteral("Endereço:"), 100);
    campo(QStringLiteral("con_numero"), QStringLiteral("Nº End.:"), 20);
    campo(QStringLiteral("con_complemento"), QStringLiteral("Complemento:"), 100);
    campo(QStringLiteral("con_bairro"), QStringLiteral("Bairro:"), 60);
    campo(QStringLiteral("con_fone_fixo"), QStringLiteral("Telefone:"), 20, cxFone);
    campo(QStringLiteral("con_fax"), QStringLiteral("Nº Fax:"), 20, cxFone);
    edContEmail = campo(QStringLiteral("con_email"), QStringLiteral("e-mail:"), 100, cxMinusculas);
    campo(QStringLiteral("con_contato"), QStringLiteral("Contato:"), 50);
    edContCidade = campo(QStringLiteral("id_cidade"), QStringLiteral("Cidade:"), 10, cxTexto);
    // The name box is made without campo because it belongs to no column of "contador". It is
    // read-only, and its text has to be refreshed by the look-ups, by edContCidadeChange and by
    // registroCarregado.
    edDescCidade = new QLineEdit(tsDados);
    edDescCidade->setReadOnly(true);
    pnlCampos->addRow(QString(), edDescCidade);
    edContPais = campo(QStringLiteral("id_pais"), QStringLiteral("País:"), 10, cxTexto);
    edDescPais = new QLineEdit(tsDados);
    edDescPais->setReadOnly(true);
    pnlCampos->addRow(QString(), edDescPais);

    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("con_nome"), QStringLiteral("Nome do Contador"), QString(), false},
                        {QStringLiteral("con_cpf"), QStringLiteral("C.P.F."), QString(), false},
                        {QStringLiteral("con_cnpj"), QStringLiteral("C.N.P.J."), QString(), false},
                        {QStringLiteral("con_crc"), QStringLiteral("C.R.C."), QString(), false},
                        {QStringLiteral("con_fone_fixo"), QStringLiteral("Telefone"), QString(), false},
                        {QStringLiteral("con_fax"), QStringLiteral("Nº Fax"), QString(), false}});

    // The look-up takes the typed text in t and hands back code and name through c and n. The
    // inner function holds t by reference, so it must run before this call returns.
    pesquisaCidade = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Cidade(t, QString()); }, c, n, this);
    };
    pesquisaPais = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Pais(t); }, c, n, this);
    };
    // The address of the pesquisaCidade member is passed, not a function of its own, so the member
    // has to live as long as the connection. The click handler also passes that address each time,
    // which lets a replaced look-up take effect at the next click.
    ligaPesquisa(
        edContCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"), &pesquisaCidade,
        [this] { edContCidadeButtonClick(); }, [this](QKeyEvent *k) { return edContCidadeKeyDown(k); });
    ligaPesquisa(
        edContPais, edDescPais, QStringLiteral("pais"), QStringLiteral("pai_descricao"), &pesquisaPais,
        [this] { edContPaisButtonClick(); }, [this](QKeyEvent *k) { return edContPaisKeyDown(k); });
    // Typing a code shows its name beside it.
    descreveCodigo(edContCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"),
                   [this] { edContCidadeChange(); });
    descreveCodigo(edContPais, edDescPais, QStringLiteral("pais"), QStringLiteral("pai_descricao"),
                   [this] { edContPaisChange(); });
    // editingFinished comes on Enter or when the box loses focus, so a half-typed number is not
    // judged at every key. The CPF and CNPJ boxes share validaDocumento and differ in the column,
    // the checking function and the message.
    connect(edContCPF, &QLineEdit::editingFinished, this, [this] {
        validaDocumento(edContCPF, QStringLiteral("con_cpf"), fValidarCPF, QStringLiteral("C.P.F. Inválido!"));
    });
    connect(edContCNPJ, &QLineEdit::editingFinished, this, [this] {
        validaDocumento(edContCNPJ, QStringLiteral("con_cnpj"), fValidarCNPJ, QStringLiteral("C.N.P.J. Inválido!"));
    });
    // Called last, when the editors and their connections exist, so that the initial state covers
    // them all.
    stDados();
}

void TdfmContador::FormShow()
{
    // The field list is filled before the base FormShow, so whatever that runs finds cbCampo
    // ready, including limpaFiltros, which selects entry 0.
    carregaCampos(cbCampo, {QStringLiteral("bd"), QStringLiteral("id"), QStringLiteral("con_nome"),
                            QStringLiteral("con_crc"), QStringLiteral("con_cpf"), QStringLiteral("con_cnpj")});
    TdfmCadastro::FormShow();
}

// Connected through descreveCodigo; it refreshes the name beside the code, using the same table
// and name column as the look-up and the save check. The three must stay in step.
void TdfmContador::edContCidadeChange()
{
    mostraNomeDoCodigo(edContCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"));
}

bool TdfmContador::edContCidadeKeyDown(QKeyEvent *k)
{
    return teclaNoCodigo(edContCidade, k);
}

void TdfmContador::edContCidadeButtonClick()
{
    pesquisaCodigo(edContCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"), &pesquisaCidade);
}

void TdfmContador::edContPaisChange()
{
    mostraNomeDoCodigo(edContPais, edDescPais, QStringLiteral("pais"), QStringLiteral("pai_descricao"));
}

bool TdfmContador::edContPaisKeyDown(QKeyEvent *k)
{
    return teclaNoCodigo(edContPais, k);
}

void TdfmContador::edContPaisButtonClick()
{
    pesquisaCodigo(edContPais, edDescPais, QStringLiteral("pais"), QStringLiteral("pai_descricao"), &pesquisaPais);
}

QString TdfmContador::textoBusca(TDBParams &params)
{
    // The five texts are passed by position: code, name, CRC, CPF, CNPJ. Swapping two of them
    // would still compile and would search the wrong column.
    QString sql = DadosContador::TextoBusca(
        {edCodigo->text(), edNome->text(), edCRC->text(), edCPF->text(), edCNPJ->text()}, params);
    // Both builders add to the same params, so the caller gets one set of values for the joined
    // text. Each triple ties a code column to the table and column that hold its name, for example
    // id_cidade to cidade and cid_nome.
    const QString extra =
        fFiltroCampos(cbCampo, edValor,
                      {{QStringLiteral("id_cidade"), QStringLiteral("cidade"), QStringLiteral("cid_nome")},
                       {QStringLiteral("id_pais"), QStringLiteral("pais"), QStringLiteral("pai_descricao")}},
                      params);
    // The extra condition is joined with AND, so the text from DadosContador has to end inside a
    // WHERE clause that already has a condition. With no extra filter the text is returned
    // unchanged.
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    return sql;
}

void TdfmContador::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edNome, edCRC, edCPF, edCNPJ, edValor})
        e->clear();
    cbCampo->setCurrentIndex(0);
    edCodigo->setFocus();
}

// Stops at the first problem, so the user sees one message at a time: the codes first, then the
// required columns, then the repeated name, which needs the database.
bool TdfmContador::validaGravacao()
{
    if (!emEdicao())
        return true; // Gravar refuses a row that is not in edition
    if (!validaCodigo(edContCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"),
                      QStringLiteral("id_cidade"), QStringLiteral("Cidade"),
                      QStringLiteral("Código da Cidade é inválido!")))
        return false;
    if (!validaCodigo(edContPais, edDescPais, QStringLiteral("pais"), QStringLiteral("pai_descricao"),
                      QStringLiteral("id_pais"), QStringLiteral("País"), QStringLiteral("Código do País é inválido!")))
        return false;
    // The order of the entries is the order in which missing data is reported. Column names are
    // plain ASCII and go through fromLatin1; the messages hold accented letters and need fromUtf8,
    // or "É" would appear as two wrong characters.
    const struct
    {
        const char *coluna;
        QLineEdit *editor;
        const char *msg;
    } obrigatorios[] = {
        {"con_nome", edContNome, "É obrigatório informar o Nome do Contador!"},
        {"con_crc", edContCRC, "É obrigatório informar o C.R.C. do Contador!"},
        {"con_cpf", edContCPF, "É obrigatório informar o C.P.F. do Contador!"},
        {"con_email", edContEmail, "É obrigatório informar o e-Mail do Contador!"},
    };
    for (const auto &o : obrigatorios)
    {
        // The value is taken from the row, so the editors must have been copied to it before this
        // check. Because of the trim, a name made of three spaces counts as missing.
        if (qrDados->fieldByName(QString::fromLatin1(o.coluna)).asString().trimmed().isEmpty())
        {
            Mensagem(QString::fromUtf8(o.msg), MsgInformation);
            o.editor->setFocus();
            return false;
        }
    }
    const QString nome = fRemoveAcento(qrDados->fieldByName(QStringLiteral("con_nome")).asString());
    // A new row has no id yet and passes 0. A row being altered passes its own id, say 12, so the
    // check can tell it from another accountant with the same name.
    const int id = qrDados->state() == TDBQuery::dsInsert ? 0 : qrDados->fieldByName(QStringLiteral("id")).asInteger();
    const bool duplicado = DadosContador::NomeRepetido(*DM->unConn, nome, id);
    if (duplicado)
    {
        Mensagem(QStringLiteral("Já existe um Contador cadastrado com este Nome!"), MsgInformation);
        edContNome->setFocus();
        return false;
    }
    return true;
}

// Asks before the deletion whether a company still uses this accountant. The answer false cancels
// it, after the user has been told why.
bool TdfmContador::podeExcluir()
{
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    if (DadosContador::UsadoPorEmpresa(*DM->unConn, id))
    {
        Mensagem(QStringLiteral("Não é possível excluir este Contador, existe uma ou mais referência deste contador na "
                                "tabela \"Empresa\"!"),
                 QStringLiteral("Atenção!!! Contador com referência em outras tabelas."), MsgInformation, lSim);
        return false;
    }
    return true;
}

// Edition starts at the name, because the code that stands before it is disabled.
QWidget *TdfmContador::focoEdicao()
{
    return edContNome;
}

void TdfmContador::registroCarregado()
{
    // The two name boxes are bound to no column, so without this they would keep the names of the
    // previous row. The search query has to return cid_nome and pai_descricao for it; with a
    // closed query both boxes are emptied.
    edDescCidade->setText(qrDados->active() ? qrDados->value(QStringLiteral("cid_nome")).toString() : QString());
    edDescPais->setText(qrDados->active() ? qrDados->value(QStringLiteral("pai_descricao")).toString() : QString());
}
