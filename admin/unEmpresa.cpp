// unEmpresa: company register.
#include "admin/unEmpresa.h"

#include "admin/uCertificadoA1.h"
#include "admin/uDadosEmpresa.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/uSenhaCertificado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// Builds the company register window on top of TdfmCadastro, adding the rural producer mode and
// the storage of an A1 certificate with its password. FormCreate makes the filters, then the
// editors, and connects the signals last, since those need the widgets. Most editors are bound to
// columns of the current row in qrDados, but the certificate file and its password are moved by
// hand: the file enters the row when it is chosen, the password when validaGravacao encrypts it.
// The serial number and expiry are read from that file once a password opens it. Saving goes
// through validaGravacao and then gravaRegistro; deleting goes through podeExcluir.
QPointer<TdfmEmpresa> dfmEmpresa;

namespace
{
// Serves as the initial text of the certificate box, as its text when the row has no file, and as
// the message when the serial number is asked for without one.
const QString semCertificado = QStringLiteral("[Nenhum Certificado A1 armazenado]");
const QString tituloReferencia = QStringLiteral("Atenção!!! Empresa com referência em outras tabelas.");

// Decides whether the producer check box is visible. The box is set up once, when the window is
// created, whereas validaGravacao reads the same parameter again at every save.
bool produtorRuralPermitido()
{
    return ParametroBool(PAR_CADASTROS_EMPRESAS_CADASTRO_PRODUTOR_RURAL, 0);
}
} // namespace

TdfmEmpresa::TdfmEmpresa(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Empresas"), QStringLiteral("Empresa"),
                    QStringLiteral("empresa"), QStringLiteral("seq_empresa_id"), QStringLiteral("em"),
                    PERM_CADASTROS_EMPRESA_INCLUIR, PERM_CADASTROS_EMPRESA_ALTERAR, PERM_CADASTROS_EMPRESA_EXCLUIR},
                   parent)
{
    // Called from this constructor and not from the base, so the virtual calls inside it, such as
    // stDados, reach the versions of this class.
    FormCreate();
}

void TdfmEmpresa::FormCreate()
{
    setObjectName(QStringLiteral("dfmEmpresa"));
    dfmEmpresa = this;
    // The order matters: ligaSinais connects widgets made by the three steps before it, and
    // stDados sets the read-only state of the certificate password box, a pointer that is not set
    // until montaCamposFiscais has run.
    montaFiltros();
    montaCampos();
    montaCamposFiscais();
    // The city column shows cid_nome, which is not a column of the company table, so the search
    // query has to bring the city's name along.
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("emp_nome"), QStringLiteral("Razão Social"), QString(), false},
                        {QStringLiteral("emp_fantasia"), QStringLiteral("Nome Fantasia"), QString(), false},
                        {QStringLiteral("emp_cnpj"), QStringLiteral("C.N.P.J."), QString(), false},
                        {QStringLiteral("cid_nome"), QStringLiteral("Cidade"), QString(), false}});
    ligaSinais();
    stDados();
}

void TdfmEmpresa::montaFiltros()
{
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edRazao = filtroTexto(QStringLiteral("Razão Social:"), QStringLiteral("edRazao"));
    edFantasia = filtroTexto(QStringLiteral("Fantasia:"), QStringLiteral("edFantasia"));
    edCNPJ = filtroTexto(QStringLiteral("C.N.P.J.:"), QStringLiteral("edCNPJ"), true);
    edCidade = filtroTexto(QStringLiteral("Cidade:"), QStringLiteral("edCidade"));
    edCidade->setToolTip(QStringLiteral("Clique no botão para localizar uma cidade..."));
    cbCampo = new QComboBox;
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    pnlFiltros->addWidget(cbCampo, proximaLinhaFiltro(QStringLiteral("Campo:")), 1);
    edValor = filtroTexto(QStringLiteral("Valor:"), QStringLiteral("edValor"));
}

void TdfmEmpresa::montaCampos()
{
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    edEmpNome = campo(QStringLiteral("emp_nome"), QStringLiteral("Razão Social:"), 100);
    edEmpFantasia = campo(QStringLiteral("emp_fantasia"), QStringLiteral("Fantasia:"), 100);
    edEmpCNPJ = campo(QStringLiteral("emp_cnpj"), QStringLiteral("Nº C.N.P.J.:"), 18, cxCNPJ);
    ckAtiva = campoLogico(QStringLiteral("emp_ativa"), QStringLiteral("Ativa"));
    dbCkProdutor = campoLogico(QStringLiteral("emp_produtor_rural"), QStringLiteral("Produtor Rural"));
    // The box is hidden, not left out. It still follows its column, and produtorRural reads its
    // check mark and not its visibility, so a row already marked as producer keeps being treated
    // as one.
    dbCkProdutor->setVisible(produtorRuralPermitido());
    edEmpCidade = campo(QStringLiteral("id_cidade"), QStringLiteral("Cidade:"), 10, cxTexto);
    edEmpCidade->setToolTip(QStringLiteral("Clique no botão para localizar uma Cidade"));
    // These name boxes belong to no column of the company, so they are made without campo and are
    // filled by the look-ups and by registroCarregado.
    edDescCidade = new QLineEdit(tsDados);
    edDescCidade->setReadOnly(true);
    pnlCampos->addRow(QString(), edDescCidade);
    edEmpContador = campo(QStringLiteral("id_contador"), QStringLiteral("Contador:"), 10, cxTexto);
    edEmpContador->setToolTip(QStringLiteral("Clique no botão para localizar o Contador"));
    edDescContador = new QLineEdit(tsDados);
    edDescContador->setReadOnly(true);
    pnlCampos->addRow(QString(), edDescContador);
    campo(QStringLiteral("emp_cep"), QStringLiteral("Nº CEP:"), 8, cxCEP);
    campo(QStringLiteral("emp_bairro"), QStringLiteral("Bairro:"), 100);
    campo(QStringLiteral("emp_complemento"), QStringLiteral("Complemento:"), 100);
    campo(QStringLiteral("emp_endereco"), QStringLiteral("Endereço:"), 100);
    campo(QStringLiteral("emp_endereco_numero"), QStringLiteral("Nº End.:"), 20);
    campo(QStringLiteral("emp_homepage"), QStringLiteral("Home Page:"), 60, cxMinusculas);
    campo(QStringLiteral("emp_fone"), QStringLiteral("Telefone:"), 20, cxFone);
    campo(QStringLiteral("emp_email"), QStringLiteral("e-Mail:"), 60, cxMinusculas);
    campo(QStringLiteral("emp_custo_operacional"), QStringLiteral("Custo Operac.:"), 20, cxNumero);
    campo(QStringLiteral("emp_cnae"), QStringLiteral("Cód. CNAE:"), 7, cxTexto);
    campo(QStringLiteral("emp_ie"), QStringLiteral("Insc. Estadual:"), 14, cxTexto);
    campo(QStringLiteral("emp_im"), QStringLiteral("Insc. Municipal:"), 15, cxTexto);
    // Each pair is the text shown and the value kept in emp_crt. A new company starts with value
    // 1, set in focoEdicao, so the first entry appears chosen.
    campoLista(QStringLiteral("emp_crt"), QStringLiteral("Regime Trib.:"),
               {{QStringLiteral("1 – SIMPLES NACIONAL"), QStringLiteral("1")},
                {QStringLiteral("2 – SIMPLES NACIONAL - EXCESSO DE SUBLIMITE DE RECEITA BRUTA"), QStringLiteral("2")},
                {QStringLiteral("3 – REGIME NORMAL"), QStringLiteral("3")}});
}

// The certificate, the NFC-e security code, the tax clearance certificate, the NFS-e account and the fiscal file.
void TdfmEmpresa::montaCamposFiscais()
{
    // Shows only whether a file is stored. The bytes stay in emp_cert_arquivo of the row, and
    // mostraCertificado turns their presence into this text.
    edCertificadoA1 = new QLineEdit(semCertificado, tsDados);
    edCertificadoA1->setObjectName(QStringLiteral("edCertificadoA1"));
    edCertificadoA1->setReadOnly(true);
    btnCertificadoA1 = new QPushButton(QStringLiteral("..."), tsDados);
    btnCertificadoA1->setObjectName(QStringLiteral("btnCertificadoA1"));
    auto *certificado = new QHBoxLayout;
    certificado->addWidget(edCertificadoA1, 1);
    certificado->addWidget(btnCertificadoA1);
    pnlCampos->addRow(QStringLiteral("Certificado A1:"), certificado);
    // The password is typed, never shown back: the row keeps it encrypted, and a blank field keeps the stored one.
    edEmpCertSenha = new QLineEdit(tsDados);
    // Made without campo, so the encrypted text of the row is not loaded into the box. What is
    // typed here reaches the row only in validaGravacao, and registroCarregado and stDados have to
    // look after the box themselves.
    edEmpCertSenha->setObjectName(QStringLiteral("ed_emp_cert_senha"));
    edEmpCertSenha->setMaxLength(100);
    edEmpCertSenha->setEchoMode(QLineEdit::Password);
    pnlCampos->addRow(QStringLiteral("Senha Cert.:"), edEmpCertSenha);
    edEmpNSerieCert =
        campo(QStringLiteral("emp_cert_numero_serie"), QStringLiteral("Nº Série do Certificado:"), 255, cxTexto);
    btnNSerieCert = new QPushButton(QStringLiteral("..."), tsDados);
    btnNSerieCert->setObjectName(QStringLiteral("btnNSerieCert"));
    pnlCampos->addRow(QString(), btnNSerieCert);
    edEmpCertVencimento =
        campo(QStringLiteral("emp_cert_vencimento"), QStringLiteral("Vencimento Certificado:"), 10, cxTexto);
    campo(QStringLiteral("emp_nfce_codigo_seguranca"), QStringLiteral("Código Segurança do Contribuinte [NFC-e]:"), 50,
          cxTexto);
    campo(QStringLiteral("emp_nfce_id_seguranca"), QStringLiteral("ID CSC:"), 10, cxTexto);
    // Both dates are kept in members and handed to the group below, whose list sets their place
    // ahead of the number and the authenticity code.
    dtCndEmissao = campoData(QStringLiteral("emp_cnd_emissao"), QStringLiteral("Emissão"));
    dtCndVencimento = campoData(QStringLiteral("emp_cnd_vencimento"), QStringLiteral("Vencimento"));
    grupoCampos(QStringLiteral("Certidão Negativa de Débito  - CND"),
                {dtCndEmissao, dtCndVencimento,
                 campo(QStringLiteral("emp_cnd_numero"), QStringLiteral("Numero:"), 20, cxTexto),
                 campo(QStringLiteral("emp_cnd_autenticidade"), QStringLiteral("Autenticidade:"), 20, cxTexto)});
    // Made ahead of its group so that its echo mode can be set; the list below still places it
    // after the user name.
    QLineEdit *senhaNfse = campo(QStringLiteral("emp_senha_nfse"), QStringLiteral("Senha:"), 30, cxTexto);
    senhaNfse->setEchoMode(QLineEdit::Password);
    grupoCampos(QStringLiteral("Informações para Nota Fiscal de Serviço"),
                {campo(QStringLiteral("emp_usuario_nfse"), QStringLiteral("Usuário:"), 20, cxTexto), senhaNfse});
    // As with the tax regime, the first text of each pair is displayed and the second is the value
    // stored, for example "Perfil B" and B.
    grupoCampos(QStringLiteral("Informações para SpedFiscal"),
                {campoLista(QStringLiteral("emp_perfil"), QStringLiteral("Perfil do arquivo fiscal"),
                            {{QStringLiteral("Perfil A"), QStringLiteral("A")},
                             {QStringLiteral("Perfil B"), QStringLiteral("B")},
                             {QStringLiteral("Perfil C"), QStringLiteral("C")}}),
                 campoLista(QStringLiteral("emp_tipo_atividade"), QStringLiteral("Tipo de Atividade"),
                            {{QStringLiteral("0 - Industrial ou equiparado a industrial"), QStringLiteral("0")},
                             {QStringLiteral("1 - Outros"), QStringLiteral("1")}})});
    campo(QStringLiteral("emp_aiquota_regime_estimativo_simplificado"), QStringLiteral("Alíquota"), 20, cxNumero);
    campoLogico(QStringLiteral("emp_regime_estimativo_simplificado"), QStringLiteral(" Estimativa \nSimplificada"));
}

void TdfmEmpresa::ligaSinais()
{
    // Held in a member so that edCertificadoA1ButtonClick does not depend on the dialog itself. An
    // empty result means that the user cancelled, and the click handler relies on that.
    escolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o Certificado"), PastaPrograma(),
                                            QStringLiteral("Arquivos PFX (*.pfx);;Todos os Arquivos (*.*)"));
    };
    // t is the typed text; c and n receive the chosen code and name. The filter button of the
    // search page uses this same function, so both places offer the same cities.
    pesquisaCidade = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Cidade(t, QString()); }, c, n, this);
    };
    pesquisaContador = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Contador(t); }, c, n, this);
    };
    // The pointer to the member is passed so that the look-up can be exchanged later;
    // pesquisaCidade must therefore outlive the connection, which it does as a member of this
    // window.
    ligaPesquisa(
        edEmpCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"), &pesquisaCidade,
        [this] { edEmpCidadeButtonClick(); }, [this](QKeyEvent *k) { return edEmpCidadeKeyDown(k); });
    ligaPesquisa(
        edEmpContador, edDescContador, QStringLiteral("contador"), QStringLiteral("con_nome"), &pesquisaContador,
        [this] { edEmpContadorButtonClick(); }, [this](QKeyEvent *k) { return edEmpContadorKeyDown(k); });
    // The city filter of the search page takes the chosen city's name.
    connect(edCidade, &QLineEdit::returnPressed, this, &TdfmEmpresa::edCidadeKeyDown);
    descreveCodigo(edEmpCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"),
                   [this] { edEmpCidadeChange(); });
    descreveCodigo(edEmpContador, edDescContador, QStringLiteral("contador"), QStringLiteral("con_nome"),
                   [this] { edEmpContadorChange(); });
    // Checked on Enter or on leaving the box. validaObrigatorios repeats the check at saving, for
    // text that was set without either.
    connect(edEmpCNPJ, &QLineEdit::editingFinished, this, &TdfmEmpresa::qrEmpresaemp_cnpjSetText);
    // toggled is also emitted when code changes the check mark, for instance when a loaded row
    // differs from the one before, and not just on a user's click.
    connect(dbCkProdutor, &QCheckBox::toggled, this, &TdfmEmpresa::dbCkProdutorClick);
    connect(btnCertificadoA1, &QPushButton::clicked, this, &TdfmEmpresa::edCertificadoA1ButtonClick);
    connect(btnNSerieCert, &QPushButton::clicked, this, &TdfmEmpresa::edEmpNSerieCertButtonClick);
    // Covers a file chosen before its password was known: on leaving the password box, a stored
    // file with a blank serial number is tried again. A serial number already filled in is left
    // alone, and outside edition nothing happens.
    connect(edEmpCertSenha, &QLineEdit::editingFinished, this, [this] {
        if (emEdicao() && edEmpNSerieCert->text().isEmpty() &&
            !qrDados->value(QStringLiteral("emp_cert_arquivo")).toByteArray().isEmpty())
            preencheSerie();
    });
}

// Replaces the typed filter text with the full name of the chosen city; the code is not used. A
// look-up that returns false empties the filter, while a blank box starts no look-up and stays as
// it is.
void TdfmEmpresa::edCidadeButtonClick()
{
    QString codigo, nome;
    if (!edCidade->text().trimmed().isEmpty() && pesquisaCidade)
        edCidade->setText(pesquisaCidade(edCidade->text().trimmed(), codigo, nome) ? nome : QString());
}

// A rural producer's number is his CPF, taken as typed.
void TdfmEmpresa::qrEmpresaemp_cnpjSetText()
{
    if (!produtorRural())
        validaDocumento(edEmpCNPJ, QStringLiteral("emp_cnpj"), fValidarCNPJ, QStringLiteral("C.N.P.J. Inválido!"));
}

// The field list is loaded before the base FormShow, so that cbCampo has its entries whatever the
// base does with the filters.
void TdfmEmpresa::FormShow()
{
    carregaCampos(cbCampo, {QStringLiteral("bd"), QStringLiteral("id"), QStringLiteral("emp_nome"),
                            QStringLiteral("emp_fantasia"), QStringLiteral("id_cidade"), QStringLiteral("emp_cnpj")});
    TdfmCadastro::FormShow();
}

void TdfmEmpresa::edEmpCidadeChange()
{
    mostraNomeDoCodigo(edEmpCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"));
}

bool TdfmEmpresa::edEmpCidadeKeyDown(QKeyEvent *k)
{
    return teclaNoCodigo(edEmpCidade, k);
}

// Opens the look-up for the code box. Table and name column must be the same as in
// edEmpCidadeChange and validaObrigatorios, or the name shown would not belong to the code that is
// checked.
void TdfmEmpresa::edEmpCidadeButtonClick()
{
    pesquisaCodigo(edEmpCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"), &pesquisaCidade);
}

void TdfmEmpresa::edEmpContadorChange()
{
    mostraNomeDoCodigo(edEmpContador, edDescContador, QStringLiteral("contador"), QStringLiteral("con_nome"));
}

bool TdfmEmpresa::edEmpContadorKeyDown(QKeyEvent *k)
{
    return teclaNoCodigo(edEmpContador, k);
}

void TdfmEmpresa::edEmpContadorButtonClick()
{
    pesquisaCodigo(edEmpContador, edDescContador, QStringLiteral("contador"), QStringLiteral("con_nome"),
                   &pesquisaContador);
}

// Reads the check box, not the row, so the answer follows a click at once, before the row is
// saved.
bool TdfmEmpresa::produtorRural() const
{
    return dbCkProdutor->isChecked();
}

// The same three columns serve both kinds of company; only labels and input format change. For a
// producer, emp_cnpj therefore holds a CPF, which is why the CNPJ checks ask produtorRural first.
void TdfmEmpresa::MudaProdutor()
{
    const bool produtor = produtorRural();
    // In each pair the first text is for a producer and the second for an ordinary company.
    const QPair<QLineEdit *, QPair<const char *, const char *>> rotulos[] = {
        {edEmpNome, {"Nome Produtor:", "Razão Social:"}},
        {edEmpFantasia, {"Propriedade:", "Fantasia:"}},
        {edEmpCNPJ, {"Nº CPF :", "Nº C.N.P.J.:"}},
    };
    // labelForField finds the label through the form layout; when an editor has none, the cast
    // gives null and that entry is skipped.
    for (const auto &[editor, textos] : rotulos)
        if (auto *l = qobject_cast<QLabel *>(pnlCampos->labelForField(editor)))
            l->setText(QString::fromUtf8(produtor ? textos.first : textos.second));
    // A rural producer is known by his CPF.
    mudaCaixa(edEmpCNPJ, produtor ? cxCPF : cxCNPJ);
}

void TdfmEmpresa::mostraCertificado()
{
    // A null column and an empty byte array both count as no certificate. The first tests keep the
    // columns from being read when the query is closed or has no row.
    const bool tem = qrDados->active() && !qrDados->isEmpty() &&
                     !qrDados->value(QStringLiteral("emp_cert_arquivo")).isNull() &&
                     !qrDados->value(QStringLiteral("emp_cert_arquivo")).toByteArray().isEmpty();
    edCertificadoA1->setText(tem ? QStringLiteral("[Certificado A1 armazenado]") : semCertificado);
    edCertificadoA1->setStyleSheet(tem ? QStringLiteral("color: black")
                                       : QStringLiteral("color: grey; font-style: italic"));
}

void TdfmEmpresa::registroCarregado()
{
    // An open query may still have no row, so both conditions are needed before any column is
    // read; otherwise the boxes are emptied.
    const bool linha = qrDados->active() && !qrDados->isEmpty();
    edDescCidade->setText(linha ? qrDados->value(QStringLiteral("cid_nome")).toString() : QString());
    edDescContador->setText(linha ? qrDados->value(QStringLiteral("con_nome")).toString() : QString());
    // Brings the producer labels and number format in line with the loaded row, which may be of
    // the other kind than the one shown before.
    qrEmpresaemp_produtor_ruralChange();
    mostraCertificado();
    // A password typed for one company must not stay in the box when another row is loaded,
    // because a typed password takes precedence over the stored one and would be saved with the
    // new row.
    edEmpCertSenha->clear();
    // The hint tells the user that a password is stored without revealing it. It disappears when
    // the row has none.
    edEmpCertSenha->setPlaceholderText(linha && !qrDados->value(QStringLiteral("emp_cert_senha")).toString().isEmpty()
                                           ? QStringLiteral("(guardada; digite só para trocá-la)")
                                           : QString());
}

void TdfmEmpresa::stDados()
{
    // The base sets the state of the editors it knows. The password box was not made by campo, so
    // it has to follow the edition mode here.
    TdfmCadastro::stDados();
    edEmpCertSenha->setReadOnly(!emEdicao());
}

// The password typed, else the stored one; none (the user told) when this installation's key does not open it.
std::optional<QString> TdfmEmpresa::senhaCertificado()
{
    // The typed text is used exactly as it is, without trimming, since spaces may belong to a
    // password.
    if (!edEmpCertSenha->text().isEmpty())
        return edEmpCertSenha->text();
    QString erro;
    // An empty optional means the stored text could not be decrypted. The reason in erro is shown
    // here, so callers just stop and add no message of their own.
    const auto senha = SenhaCertificado::Decifra(qrDados->value(QStringLiteral("emp_cert_senha")).toString(), &erro);
    if (!senha)
        Mensagem(erro, MsgInformation);
    return senha;
}

QString TdfmEmpresa::textoBusca(TDBParams &params)
{
    // The texts go in by position: code, legal name, trade name, CNPJ, city. The order here has to
    // match the one DadosEmpresa expects.
    QString sql = DadosEmpresa::TextoBusca(
        {edCodigo->text(), edRazao->text(), edFantasia->text(), edCNPJ->text(), edCidade->text()}, params);
    const QString extra = fFiltroCampos(
        cbCampo, edValor, {{QStringLiteral("id_contador"), QStringLiteral("contador"), QStringLiteral("con_nome")}},
        params);
    // The text so far must already contain a WHERE condition for this AND to be valid SQL; without
    // an extra filter nothing is appended.
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    return sql;
}

void TdfmEmpresa::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edRazao, edFantasia, edCNPJ, edCidade, edValor})
        e->clear();
    // Returns the free filter to its first entry, so a cleared value is not left beside a field
    // chosen earlier.
    cbCampo->setCurrentIndex(0);
    edCodigo->setFocus();
}

// Besides naming the first editor, it gives a new row its defaults. Every call in state dsInsert
// writes them again over what the user chose, so it belongs at the start of the edition.
QWidget *TdfmEmpresa::focoEdicao()
{
    if (qrDados->state() == TDBQuery::dsInsert)
    {
        qrDados->setValue(QStringLiteral("emp_crt"), 1);
        qrDados->setValue(QStringLiteral("emp_ativa"), true);
        qrDados->setValue(QStringLiteral("emp_produtor_rural"), false);
        // The defaults were written to the row, so they have to be copied to the editors;
        // otherwise the boxes would not show them.
        registroParaEditores();
    }
    return edEmpNome;
}

// Checks and also prepares the row for writing. The order counts: required data first, then the
// password, the empty numbers and the accents, and the search for repeated companies last, on the
// values that will be stored.
bool TdfmEmpresa::validaGravacao()
{
    if (!emEdicao())
        return true;
    if (!validaObrigatorios())
        return false;
    // A typed password, or a plain one an earlier version stored, goes to the row encrypted.
    const QString guardada = qrDados->value(QStringLiteral("emp_cert_senha")).toString();
    // Three cases. A typed password wins; with a blank box, a stored text that is already
    // encrypted gives an empty string, so the row is not touched; a stored text that is not
    // encrypted is taken over to be encrypted now. Without the middle case, an encrypted password
    // would be encrypted again at each save.
    const QString senha = !edEmpCertSenha->text().isEmpty()     ? edEmpCertSenha->text()
                          : SenhaCertificado::Cifrada(guardada) ? QString()
                                                                : guardada;
    if (!senha.isEmpty())
    {
        // Cifra can throw. The save is then refused with the reason, and the password column keeps
        // its previous value.
        try
        {
            qrDados->setValue(QStringLiteral("emp_cert_senha"), SenhaCertificado::Cifra(senha));
        }
        catch (const std::exception &e)
        {
            Mensagem(QString::fromStdString(e.what()), MsgError);
            return false;
        }
    }
    // Only null becomes 0 in these two number columns; a value the user entered is kept.
    for (const char *numero : {"emp_custo_operacional", "emp_aiquota_regime_estimativo_simplificado"})
        if (qrDados->fieldByName(QString::fromLatin1(numero)).isNull())
            qrDados->setValue(QString::fromLatin1(numero), 0);
    // Runs before validaUnicos, which reads the name from the row, so the comparison uses the text
    // as it will be saved.
    pRemoveAcentos(qrDados);
    // The two sides are tried in order: with the producer parameter on, the result is true and
    // validaUnicos is not called, for any company and not just for producers.
    return ParametroBool(PAR_CADASTROS_EMPRESAS_CADASTRO_PRODUTOR_RURAL, 0) || validaUnicos();
}

// The city, a known accountant, the legal name and a valid CNPJ (a rural producer's number is not one); the CNPJ
// is kept as digits.
bool TdfmEmpresa::validaObrigatorios()
{
    // A blank city is refused here with its own message; the accountant goes straight to
    // validaCodigo.
    if (edEmpCidade->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Cidade é obrigatório!"), QStringLiteral("Código da Cidade é obrigatório!"),
                 MsgInformation, lSim);
        edEmpCidade->setFocus();
        return false;
    }
    // validaCodigo receives the editor, the name box and the row's column together, so a code has
    // to exist in its table before the save goes on. It gives the message itself, which is why
    // only false is returned.
    if (!validaCodigo(edEmpCidade, edDescCidade, QStringLiteral("cidade"), QStringLiteral("cid_nome"),
                      QStringLiteral("id_cidade"), QStringLiteral("Cidade"),
                      QStringLiteral("Código da Cidade é inválido!")))
        return false;
    if (!validaCodigo(edEmpContador, edDescContador, QStringLiteral("contador"), QStringLiteral("con_nome"),
                      QStringLiteral("id_contador"), QStringLiteral("Contador"),
                      QStringLiteral("Código do Contador é inválido!")))
        return false;
    if (qrDados->fieldByName(QStringLiteral("emp_nome")).isNull())
    {
        Mensagem(QStringLiteral("É obrigatório informar a Razão Social da Empresa!"), MsgInformation);
        edEmpNome->setFocus();
        return false;
    }
    if (qrDados->fieldByName(QStringLiteral("emp_cnpj")).isNull())
    {
        Mensagem(QStringLiteral("É obrigatório informar o C.N.P.J. da Empresa!"), MsgInformation);
        edEmpCNPJ->setFocus();
        return false;
    }
    // The number is checked here as well: a text set without leaving the box has not been checked yet.
    if (!produtorRural())
    {
        // Punctuation is removed before the check: 11.222.333/0001-81 becomes 11222333000181, and
        // those 14 digits are what the row keeps.
        const QString digitos = SemMarcas(qrDados->fieldByName(QStringLiteral("emp_cnpj")).asString());
        if (!fValidarCNPJ(digitos))
        {
            Mensagem(QStringLiteral("C.N.P.J. Inválido!"), QStringLiteral("Atenção!!!"), MsgInformation, lSim);
            edEmpCNPJ->setFocus();
            return false;
        }
        // Storing the bare digits gives validaUnicos one form to compare, however the number was
        // typed. A producer's CPF skips this block and stays as the row has it.
        qrDados->setValue(QStringLiteral("emp_cnpj"), digitos);
    }
    return true;
}

// No other company with the same legal name or CNPJ.
bool TdfmEmpresa::validaUnicos()
{
    // The enum value tells DadosEmpresa which column to search, and campo tells which value of
    // this row to look for. Both must name the same column in each entry.
    const struct
    {
        TUnicoEmpresa coluna;
        const char *campo, *msg;
    } unicos[] = {
        {TUnicoEmpresa::RazaoSocial, "emp_nome", "Já existe uma Empresa cadastrada com esta Razão Social!"},
        {TUnicoEmpresa::CNPJ, "emp_cnpj", "Já existe uma Empresa cadastrada com este C.N.P.J.!"},
    };
    // 0 stands for a company not yet stored. An existing one passes its own id, so that saving
    // company 7 with its name unchanged can be told from a real repetition.
    const int id = qrDados->state() == TDBQuery::dsInsert ? 0 : qrDados->fieldByName(QStringLiteral("id")).asInteger();
    for (const auto &u : unicos)
    {
        if (DadosEmpresa::Repetido(*DM->unConn, u.coluna, qrDados->fieldByName(QString::fromLatin1(u.campo)).asString(),
                                   id))
        {
            Mensagem(QString::fromUtf8(u.msg), MsgInformation);
            edEmpNome->setFocus();
            return false;
        }
    }
    return true;
}

// The parameters are run only after the base has written the company. This happens after every
// successful save, alterations included, so RodaParametros has to cope with rows that already
// exist.
bool TdfmEmpresa::gravaRegistro()
{
    if (!TdfmCadastro::gravaRegistro())
        return false;
    // A new company gets its per-company parameter rows.
    RodaParametros();
    return true;
}

bool TdfmEmpresa::podeExcluir()
{
    // The result is the name of a table that still refers to the company, or empty when the
    // deletion may go on. The name is put into the message, so the user knows where to look.
    const QString referencia =
        DadosEmpresa::ReferenciaQueImpede(*DM->unConn, qrDados->fieldByName(QStringLiteral("id")).asInteger());
    if (referencia.isEmpty())
        return true;
    Mensagem(QStringLiteral("Não é possível excluir esta Empresa, existe uma ou mais referência desta empresa na "
                            "tabela \"%1\"!")
                 .arg(referencia),
             tituloReferencia, MsgInformation, lSim);
    return false;
}

// One button does two jobs: choosing a file stores it in the row, and cancelling the dialog offers
// to remove the file already stored. Outside edition it does nothing. The row is changed in memory
// here, and the company still has to be saved.
void TdfmEmpresa::edCertificadoA1ButtonClick()
{
    if (!emEdicao())
        return;
    const QString arquivo = escolheArquivo();
    if (!arquivo.isEmpty())
    {
        QFile f(arquivo);
        // On a file that cannot be opened the method ends before the row is touched, so the
        // certificate stored earlier remains.
        if (!f.open(QIODevice::ReadOnly))
        {
            Mensagem(f.errorString(), MsgError);
            return;
        }
        // The whole file goes into the row first, because preencheSerie reads the certificate from
        // there and not from the disk.
        qrDados->setValue(QStringLiteral("emp_cert_arquivo"), f.readAll());
        mostraCertificado();
        preencheSerie();
        // A file just chosen is announced in its own words.
        edCertificadoA1->setText(QStringLiteral("[Certificado A1 Armazenado]"));
        edCertificadoA1->setStyleSheet(QStringLiteral("color: black"));
        return;
    }
    else if (!qrDados->value(QStringLiteral("emp_cert_arquivo")).toByteArray().isEmpty())
    {
        // Any answer other than yes leaves the file alone. Removal writes a null value, which
        // mostraCertificado recognises as no certificate.
        if (Mensagem(QStringLiteral("Deseja eliminar o Certificado A1 armazenado?"),
                     QStringLiteral("Remover o Certificado A1 armazenado?"), MsgQuestion, lNao) == mrYes)
            qrDados->setValue(QStringLiteral("emp_cert_arquivo"), QVariant());
    }
    // Reached when no file was chosen, whatever the answer was, so that the box matches the row
    // again.
    mostraCertificado();
}

// A file just chosen fills its serial number and expiry when the typed or stored password opens it (the MDF-e finds
// the certificate by that number); otherwise the button does it once the password is typed.
void TdfmEmpresa::preencheSerie()
{
    // Receives the reason for a failure but is not shown: this attempt is made without the user
    // asking for it, and a missing or wrong password is normal at this point. The button's handler
    // does show it.
    QString erro;
    // The optional starts with the box's text and so always holds a value at the next test; only
    // the decryption can leave it empty, and then the method ends.
    std::optional<QString> senha = edEmpCertSenha->text();
    if (senha->isEmpty())
        senha = SenhaCertificado::Decifra(qrDados->value(QStringLiteral("emp_cert_senha")).toString(), &erro);
    TDadosCertificado dados;
    if (!senha ||
        !LeCertificadoA1(qrDados->value(QStringLiteral("emp_cert_arquivo")).toByteArray(), *senha, dados, erro))
        return;
    mostraSerie(dados);
}

// Writes to the row and to the editors, so that both agree without the row being loaded again. The
// row receives the expiry as a date, the box as text with the day first: the fifth of March begins
// with 05/03.
void TdfmEmpresa::mostraSerie(const TDadosCertificado &dados)
{
    qrDados->setValue(QStringLiteral("emp_cert_numero_serie"), dados.numeroSerie);
    qrDados->setValue(QStringLiteral("emp_cert_vencimento"), dados.vencimento);
    edEmpNSerieCert->setText(dados.numeroSerie);
    edEmpCertVencimento->setText(dados.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
}

// The serial number and expiry come from the stored A1 file opened with the typed password.
void TdfmEmpresa::edEmpNSerieCertButtonClick()
{
    if (!emEdicao())
        return;
    // The file is looked for before the password, so a company without a certificate gets that
    // message and not one about its password.
    const QByteArray pfx = qrDados->value(QStringLiteral("emp_cert_arquivo")).toByteArray();
    if (pfx.isEmpty())
    {
        Mensagem(semCertificado, MsgInformation);
        return;
    }
    TDadosCertificado dados;
    QString erro;
    const std::optional<QString> senha = senhaCertificado();
    // senhaCertificado has already told the user why there is no password, so a second message
    // would repeat it.
    if (!senha)
        return;
    // Unlike in preencheSerie, a certificate that cannot be read is reported, since the user asked
    // for it. The serial number and expiry already in the row stay as they were.
    if (!LeCertificadoA1(pfx, *senha, dados, erro))
    {
        Mensagem(erro, MsgInformation);
        return;
    }
    mostraSerie(dados);
}
