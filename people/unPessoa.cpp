// unPessoa: older person register.
#include "people/unPessoa.h"

#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "people/uPessoasUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

// Runs a one-page register where a person is edited with a single address, one e-mail, four
// phones, work data and personal details. The constructor lays out the filters and editors, and
// textoBusca turns the filters into the list's SQL. When a row is loaded, registroCarregado
// fetches the whole record into fCliente and spreads it over the editors. Saving goes the other
// way: gravaRegistro copies fCliente, overlays the bound columns from qrDados and the remaining
// values from the editors, and hands that copy to dmPessoaCompleto. The type chosen in fTipo
// decides, through mostraTipo, which rows are visible.
QPointer<TdfmPessoa> dfmPessoa;

// The montaCampos methods run in the order in which their rows appear on the page, and
// montaCamposFisica needs the widgets that montaCamposPessoa creates through fisica.cria. The
// conditions in textoBusca prefix the person's columns with p, the same letter handed to the base
// here, so the two must change together.
TdfmPessoa::TdfmPessoa(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Pessoas"), QStringLiteral("Pessoa"),
                    QStringLiteral("pessoa"), QStringLiteral("seq_pessoa_id"), QStringLiteral("p"),
                    PERM_CADASTROS_PESSOA_INCLUIR, PERM_CADASTROS_PESSOA_ALTERAR, PERM_CADASTROS_PESSOA_EXCLUIR},
                   parent)
{
    setObjectName(QStringLiteral("dfmPessoa"));
    // The window built last is the one the global points to. Being a QPointer, it turns null by
    // itself when that window is destroyed.
    dfmPessoa = this;
    montaFiltros();
    montaCamposPessoa();
    montaCamposEndereco();
    montaCamposFisica();
    // Connected after the fields are built, because mostraTipo touches rows made by all three
    // montaCampos methods. Their pointers have no initial value in the class, so a signal arriving
    // earlier would use garbage.
    connect(fTipo, &QComboBox::currentIndexChanged, this, &TdfmPessoa::mostraTipo);
    // This combo and cbVendedor are created empty; showEvent fills them, so their entries are read
    // again at each showing.
    cbSegmento = new QComboBox(tsDados);
    cbSegmento->setObjectName(QStringLiteral("cbSegmento"));
    pnlCampos->addRow(QStringLiteral("Segmento:"), cbSegmento);
    cbVendedor = new QComboBox(tsDados);
    pnlCampos->addRow(QStringLiteral("Vendedor"), cbVendedor);
    MenuPessoas(grdDados, qrDados, true);
    ComboLimpavel(cbVendedor, nullptr);
    ComboLimpavel(cbSegmento, nullptr);
    // The first value of each entry names a column of the query that textoBusca returns, so a
    // column renamed there must be renamed here too.
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("pes_nome"), QStringLiteral("Nome"), QString(), false},
                        {QStringLiteral("pes_fantasia"), QStringLiteral("Apelido"), QString(), false},
                        {QStringLiteral("pes_cpf"), QStringLiteral("C.P.F."), QString(), false},
                        {QStringLiteral("pes_cnpj"), QStringLiteral("C.N.P.J."), QString(), false}});
    stDados();
}

// The boxes made here are read back in textoBusca and emptied in limpaFiltros, so a new filter
// needs a matching line in both.
void TdfmPessoa::montaFiltros()
{
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edNome = filtroTexto(QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edCPFBusca = filtroTexto(QStringLiteral("C.P.F.:"), QStringLiteral("edCPFBusca"), true);
    edCNPJBusca = filtroTexto(QStringLiteral("C.N.P.J.:"), QStringLiteral("edCNPJBusca"));
    edEnderecoBusca = filtroTexto(QStringLiteral("Endereço:"), QStringLiteral("edEnderecoBusca"));
    {
        auto *linha = new QWidget;
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        edCidadeBusca = new QLineEdit(linha);
        edCidadeBusca->setObjectName(QStringLiteral("edCidadeBusca"));
        // Sends the box's key presses through eventFilter, which turns Enter into the city
        // look-up.
        edCidadeBusca->installEventFilter(this);
        btnCidadeBusca = new QPushButton(QStringLiteral("..."), linha);
        btnCidadeBusca->setObjectName(QStringLiteral("btnCidadeBusca"));
        btnCidadeBusca->setFixedWidth(28);
        l->addWidget(edCidadeBusca, 1);
        l->addWidget(btnCidadeBusca);
        pnlFiltros->addWidget(linha, proximaLinhaFiltro(QStringLiteral("Cidade:")), 1, 1, -1);
        connect(btnCidadeBusca, &QPushButton::clicked, this, &TdfmPessoa::btnCidadeBuscaClick);
    }
    // Builds one labelled line of check boxes. The list holds the addresses of the member
    // pointers, so the boxes created inside are stored straight into chkFisica, chkFornecedor and
    // the others.
    const auto marcas = [this](const QString &rotulo, std::initializer_list<QCheckBox **> caixas,
                               const QStringList &textos) {
        auto *linha = new QWidget;
        auto *l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        // Boxes and captions are paired by position: the second pointer takes the second text. A
        // list of captions shorter than the list of boxes would be read past its end.
        for (QCheckBox **c : caixas)
        {
            *c = new QCheckBox(textos[i++], linha);
            l->addWidget(*c);
        }
        l->addStretch();
        pnlFiltros->addWidget(linha, proximaLinhaFiltro(rotulo), 1);
    };
    marcas(QStringLiteral("Tipo:"), {&chkFisica, &chkJuridica}, {QStringLiteral("Física"), QStringLiteral("Jurídica")});
    marcas(QStringLiteral("Papel:"), {&chkFornecedor, &chkFuncionario, &chkTransportador, &chkVendedor},
           {QStringLiteral("Fornec."), QStringLiteral("Func."), QStringLiteral("Transp."), QStringLiteral("Vend.")});
    cbCampo = new QComboBox;
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    pnlFiltros->addWidget(cbCampo, proximaLinhaFiltro(QStringLiteral("Campo:")), 1);
    edValor = filtroTexto(QStringLiteral("Valor:"), QStringLiteral("edValor"));
}

// Editors made with campo, campoLista and campoLogico are tied to the column named first, which is
// why gravaRegistro takes these values from qrDados and not from the widgets. The registration
// date is different: registroCarregado fills it by hand.
void TdfmPessoa::montaCamposPessoa()
{
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    fTipo = campoLista(
        QStringLiteral("pes_tipo_pessoa"), QStringLiteral("Tipo da Pessoa:"),
        {{QStringLiteral("Física"), QStringLiteral("F")}, {QStringLiteral("Jurídica"), QStringLiteral("J")}});
    edPesNome = campo(QStringLiteral("pes_nome"), QStringLiteral("Nome:"), 100);
    edPesFantasia = campo(QStringLiteral("pes_fantasia"), QStringLiteral("Apelido:"), 100);
    edPesCPF = campo(QStringLiteral("pes_cpf"), QStringLiteral("C.P.F.:"), 14, cxCPF);
    edPesCNPJ = campo(QStringLiteral("pes_cnpj"), QStringLiteral("C.N.P.J.:"), 18, cxCNPJ);
    edPesRG = campo(QStringLiteral("pes_rg"), QStringLiteral("Nº R.G.:"), 11);
    edRgOrgao = campo(QStringLiteral("pes_rg_orgao"), QStringLiteral("Orgão R.G.:"), 10);
    // Creates the personal-detail widgets without placing them. It has to come before the
    // nationality row just below and before montaCamposFisica, since both put those widgets into
    // the form.
    fisica.cria(tsDados);
    pnlCampos->addRow(QStringLiteral("Nacionalidade:"), fisica.edNacionalidade);
    edPesIE = campo(QStringLiteral("pes_ie"), QStringLiteral("Ins. Est.:"), 14);
    edPesIM = campo(QStringLiteral("pes_im"), QStringLiteral("Insc. Mun.:"), 15);
    edPesSuframa = campo(QStringLiteral("pes_suframa"), QStringLiteral("Suframa:"), 10);
    campoLogico(QStringLiteral("pes_ativa"), QStringLiteral("Ativo"));
    campoLogico(QStringLiteral("pes_bloqueado"), QStringLiteral("Bloqueado"));
    chkVendedorDado = campoLogico(QStringLiteral("pes_vendedor"), QStringLiteral("Vendedor?"));
    chkFuncionarioDado = campoLogico(QStringLiteral("pes_funcionario"), QStringLiteral("Funcionário?"));
    chkFornecedorDado = campoLogico(QStringLiteral("pes_fornecedor"), QStringLiteral("Fornecedor?"));
    chkTransportadorDado = campoLogico(QStringLiteral("pes_transportadora"), QStringLiteral("Transportador?"));
    edObservacao = campo(QStringLiteral("pes_observacao"), QStringLiteral("Observação:"), 100);
    chkCobrancaExterna = campoLogico(QStringLiteral("pes_cobranca_externa"), QStringLiteral("Cobrança Externa"));
    chkObsBoleto = campoLogico(QStringLiteral("pes_observacao_boleto"), QStringLiteral("Obs.\nno Boleto"));
    dtCadastro = new QDateEdit(tsDados);
    dtCadastro->setObjectName(QStringLiteral("dtCadastro"));
    dtCadastro->setEnabled(false);
    dtCadastro->setDisplayFormat(FormatSettings().shortDateFormat);
    pnlCampos->addRow(QStringLiteral("Cadastro:"), dtCadastro);
}

QString TdfmPessoa::perguntaLocalizar(const QString &rotulo) const
{
    return QStringLiteral("Entre com o ") + rotulo + QStringLiteral(" da Pessoa: ");
}

// The editors made here have no column behind them. registroCarregado fills them from fCliente and
// gravaRegistro reads them back, so an editor added here needs a line in both methods, or its
// value is neither shown nor stored.
void TdfmPessoa::montaCamposEndereco()
{
    auto *grpEndereco = new QGroupBox(QStringLiteral("| Dados do Endereço |"), tsDados);
    auto *endereco = new QFormLayout(grpEndereco);
    pnlCampos->addRow(grpEndereco);
    edEndereco = EditMaiusculas(endereco, tsDados, QStringLiteral("Endereço:"));
    edNumero = EditMaiusculas(endereco, tsDados, QStringLiteral("Nº:"));
    edBairro = EditMaiusculas(endereco, tsDados, QStringLiteral("Bairro:"));
    edReferencia = EditMaiusculas(endereco, tsDados, QStringLiteral("Ponto Ref.:"));
    edComplemento = EditMaiusculas(endereco, tsDados, QStringLiteral("Complemento:"));
    edCEP = EditMaiusculas(endereco, tsDados, QStringLiteral("Nº CEP:"));
    // Digits are allowed but not required by this mask, and the hyphen stays part of the text:
    // typing 12345678 gives 12345-678. That is why gravaRegistro strips the marks before saving.
    edCEP->setInputMask(QStringLiteral("00000-000;_"));
    cbCidade = new QComboBox(tsDados);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    CarregaCidades(cbCidade);
    endereco->addRow(QStringLiteral("Cidade:"), cbCidade);
    cbIndicador = new QComboBox(tsDados);
    cbIndicador->setObjectName(QStringLiteral("cbIndicador"));
    // The value kept is the item's data, not its position: "NÃO" stands at index 2 but carries 9.
    // Code that selects or reads this combo must therefore use findData and currentData, as
    // registroCarregado and gravaRegistro do.
    cbIndicador->addItem(QStringLiteral("SIM"), 1);
    cbIndicador->addItem(QStringLiteral("ISENTO"), 2);
    cbIndicador->addItem(QStringLiteral("NÃO"), 9);
    endereco->addRow(QStringLiteral("Contribui ICMS:"), cbIndicador);
    // A plain box, unlike its neighbours made by EditMaiusculas, because gravaRegistro turns the
    // address to lower case.
    edEmail = new QLineEdit(tsDados);
    endereco->addRow(QStringLiteral("e-mail:"), edEmail);
    edResponsavel = EditMaiusculas(endereco, tsDados, QStringLiteral("Responsável:"));
    chkEnviaXml = new QCheckBox(QStringLiteral("Envia XML?"), tsDados);
    endereco->addRow(QString(), chkEnviaXml);
    // Each entry holds the addresses of two member pointers, area code first and number second, so
    // the loop below can create the widgets and store them in the members.
    QLineEdit **pares[][2] = {{&edDDDFixo, &edFixo},
                              {&edDDDCelular1, &edCelular1},
                              {&edDDDCelular2, &edCelular2},
                              {&edDDDCelular3, &edCelular3}};
    const QString rotulos[] = {QStringLiteral("Telefone:"), QStringLiteral("Celular:"), QStringLiteral("Celular:"),
                               QStringLiteral("Celular:")};
    for (int i = 0; i < 4; ++i)
    {
        *pares[i][0] = EditMaiusculas(endereco, tsDados, QStringLiteral("DDD:"));
        *pares[i][1] = EditMaiusculas(endereco, tsDados, rotulos[i]);
        // The contact belongs to the first phone alone, so its row is added right after that pair
        // and before the first mobile.
        if (i == 0)
            edContato = EditMaiusculas(endereco, tsDados, QStringLiteral("Contato:"));
    }
    edFazenda = EditMaiusculas(endereco, tsDados, QStringLiteral("Nome Faz.:"));
    edFazendaIE = EditMaiusculas(endereco, tsDados, QStringLiteral("Ins. Est. Faz.:"));
    // From here on the rows go into pnlCampos and not into the address group. mostraTipo hides
    // them for a legal person through pnlCampos->setRowVisible, which finds only rows of that same
    // layout.
    edTrabEmpresa = EditMaiusculas(pnlCampos, tsDados, QStringLiteral("Local Trab.:"));
    dtTrabDemissao = EditorData(tsDados);
    pnlCampos->addRow(QStringLiteral("Dt Dem.:"), dtTrabDemissao);
    dtTrabAdmissao = EditorData(tsDados);
    pnlCampos->addRow(QStringLiteral("Dt Admiss:"), dtTrabAdmissao);
    edTrabRenda = new TEditNumero(tsDados);
    edTrabRenda->setObjectName(QStringLiteral("edTrabRenda"));
    // The range has to be wide enough before a value is set, since a spin box cuts a larger number
    // down to its maximum: with a limit of 1000, an income of 2500 would show as 1000.
    edTrabRenda->setMaximum(1e9);
    edTrabRenda->setDecimals(2);
    pnlCampos->addRow(QStringLiteral("Renda:"), edTrabRenda);
    edTrabCargo = EditMaiusculas(pnlCampos, tsDados, QStringLiteral("Cargo:"));
    edTrabSetor = EditMaiusculas(pnlCampos, tsDados, QStringLiteral("Setor:"));
}

// Places the widgets that fisica.cria made earlier. They go straight into pnlCampos so that
// mostraTipo can hide their rows one by one.
void TdfmPessoa::montaCamposFisica()
{
    pnlCampos->addRow(QStringLiteral("Profissão:"), fisica.cbProfissao);
    pnlCampos->addRow(QStringLiteral("Dt Relacion.:"), fisica.dtRelacionamento);
    pnlCampos->addRow(QStringLiteral("Dt Casam.:"), fisica.dtCasamento);
    pnlCampos->addRow(QStringLiteral("C.N.H.:"), fisica.edCNH);
    pnlCampos->addRow(QStringLiteral("Naturalidade:"), fisica.edNaturalidade);
    pnlCampos->addRow(QStringLiteral("Dt Nascim:"), fisica.dtNascimento);
    pnlCampos->addRow(QStringLiteral("Sexo:"), fisica.cbSexo);
    pnlCampos->addRow(QStringLiteral("Est. Civil:"), fisica.cbEstadoCivil);
    pnlCampos->addRow(QStringLiteral("Nome Mãe:"), fisica.edNomeMae);
    pnlCampos->addRow(QStringLiteral("Nome Pai:"), fisica.edNomePai);
    for (QComboBox *cb : {fisica.cbEstadoCivil, fisica.cbProfissao, fisica.cbSexo})
        ComboLimpavel(cb, nullptr);
}

// The combos are emptied and filled again at each showing, so entries do not pile up when the
// window is hidden and shown. This is done before the base handler runs, because registroCarregado
// can select a seller only if its id is already in the list.
void TdfmPessoa::showEvent(QShowEvent *e)
{
    carregaCampos(cbCampo, {QStringLiteral("bd"), QStringLiteral("id"), QStringLiteral("pes_nome")});
    cbVendedor->clear();
    // The blank entry carries 0, which gravaRegistro then stores as the seller id when no one is
    // chosen. It must stay first, as registroCarregado falls back to index 0.
    cbVendedor->addItem(QString(), 0);
    for (const TItemPessoa &v : dmPessoaCompleto->VendedoresAtivos())
        cbVendedor->addItem(v.descricao, v.id);
    cbSegmento->clear();
    cbSegmento->addItem(QString(), 0);
    for (const TItemPessoa &s : dmPessoaCompleto->Segmentos())
        cbSegmento->addItem(s.descricao, s.id);
    fisica.carregaListas();
    TdfmCadastro::showEvent(e);
}

// Opens the city search with the text typed so far and lets PesquisaPreenche put the result in the
// box. The id it also fills is dropped, because textoBusca filters by the city's name. The lambda
// holds a reference to the local text, so it may be used only while this method runs.
void TdfmPessoa::btnCidadeBuscaClick()
{
    int id = 0;
    const QString texto = edCidadeBusca->text().trimmed();
    PesquisaPreenche([&texto](TdfmPesquisar &p) { p.Pesquisar_Cidade(texto, QString()); }, id, edCidadeBusca, this);
}

// Enter in the city box opens the look-up when there is text in it. With an empty box the key goes
// on to the base class, as do events of other widgets.
bool TdfmPessoa::eventFilter(QObject *o, QEvent *e)
{
    if (o == edCidadeBusca && e->type() == QEvent::KeyPress)
    {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !edCidadeBusca->text().trimmed().isEmpty())
        {
            btnCidadeBuscaClick();
            // Returning true ends the handling of the key here, so neither the box nor the base
            // class acts on the same Enter again.
            return true;
        }
    }
    return TdfmCadastro::eventFilter(o, e);
}

// Shows the rows that fit the type chosen in fTipo. Anything other than "J", an empty selection
// included, counts as a natural person. Hidden editors keep their contents, because this changes
// visibility and captions only.
void TdfmPessoa::mostraTipo()
{
    const bool juridica = fTipo->currentData().toString() == QLatin1String("J");
    for (QWidget *w : std::initializer_list<QWidget *>{edPesCPF,
                                                       edPesRG,
                                                       edRgOrgao,
                                                       fisica.edNacionalidade,
                                                       fisica.cbProfissao,
                                                       fisica.dtRelacionamento,
                                                       fisica.dtCasamento,
                                                       fisica.edCNH,
                                                       fisica.edNaturalidade,
                                                       fisica.dtNascimento,
                                                       fisica.cbSexo,
                                                       fisica.cbEstadoCivil,
                                                       fisica.edNomeMae,
                                                       fisica.edNomePai,
                                                       edTrabEmpresa,
                                                       dtTrabDemissao,
                                                       dtTrabAdmissao,
                                                       edTrabRenda,
                                                       edTrabCargo,
                                                       edTrabSetor})
        pnlCampos->setRowVisible(w, !juridica);
    for (QWidget *w : std::initializer_list<QWidget *>{edPesCNPJ, edPesIE, edPesIM, edPesSuframa})
        pnlCampos->setRowVisible(w, juridica);
    // A legal person's name is its corporate name, its nickname the trade name.
    const auto rotulo = [this](QWidget *w, const QString &texto) {
        // labelForField gives null for a field that has no label, and the cast gives null for a
        // label that is not a QLabel; in both cases the caption is left alone.
        if (auto *l = qobject_cast<QLabel *>(pnlCampos->labelForField(w)))
            l->setText(texto);
    };
    rotulo(edPesNome, juridica ? QStringLiteral("Razão Soc.:") : QStringLiteral("Nome:"));
    rotulo(edPesFantasia, juridica ? QStringLiteral("Fantasia:") : QStringLiteral("Apelido:"));
}

// Starts from the shared search text for code and name, then appends one condition per filter in
// use. The pieces begin with AND, so they rely on that first text already ending inside a WHERE
// clause. Typed values travel as named parameters and are not pasted into the SQL.
QString TdfmPessoa::textoBusca(TDBParams &params)
{
    QString sql = TdmPessoaCompleto::TextoBuscaPessoas(edCodigo->text(), edNome->text(), params);
    // Matches the text anywhere in the column: " 123 " is trimmed and bound as %123%.
    const auto contem = [&params](const QString &nome, const QString &texto) {
        params.append({nome, QLatin1Char('%') + texto.trimmed() + QLatin1Char('%')});
    };
    if (!edCPFBusca->text().trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND p.pes_cpf LIKE :cpf");
        contem(QStringLiteral("cpf"), edCPFBusca->text());
    }
    if (!edCNPJBusca->text().trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND p.pes_cnpj LIKE :cnpj");
        contem(QStringLiteral("cnpj"), edCNPJBusca->text());
    }
    if (!edEnderecoBusca->text().trimmed().isEmpty())
    {
        // EXISTS is used in place of a join so that a person with several matching addresses is
        // still listed once. to_ascii on both sides drops accents and ILIKE ignores case, so "sao
        // joao" finds "São João".
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM pessoa_endereco e WHERE e.id_pessoa = p.id AND "
                              "to_ascii(e.pes_end_endereco, 'latin1') ILIKE to_ascii(:endereco, 'latin1'))");
        contem(QStringLiteral("endereco"), edEnderecoBusca->text());
    }
    if (!edCidadeBusca->text().trimmed().isEmpty())
    {
        // A separate EXISTS from the street filter: with both filled, the street may match one
        // address of the person and the city another.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM pessoa_endereco e JOIN cidade c ON c.id = e.id_cidade WHERE "
                              "e.id_pessoa = p.id AND to_ascii(c.cid_nome, 'latin1') ILIKE to_ascii(:cidade, "
                              "'latin1'))");
        contem(QStringLiteral("cidade"), edCidadeBusca->text());
    }
    // One type ticked filters by it; both or none filter nothing.
    if (chkFisica->isChecked() != chkJuridica->isChecked())
        sql += chkFisica->isChecked() ? QStringLiteral(" AND p.pes_tipo_pessoa = 'F'")
                                      : QStringLiteral(" AND p.pes_tipo_pessoa = 'J'");
    // The conditions are joined by AND, so ticking two roles lists the persons who have both. Each
    // is a bare boolean column, and a null there does not match.
    const QPair<QCheckBox *, const char *> papeis[] = {{chkFornecedor, " AND p.pes_fornecedor"},
                                                       {chkFuncionario, " AND p.pes_funcionario"},
                                                       {chkTransportador, " AND p.pes_transportadora"},
                                                       {chkVendedor, " AND p.pes_vendedor"}};
    for (const auto &[caixa, condicao] : papeis)
        if (caixa->isChecked())
            sql += QLatin1String(condicao);
    // The text returned carries no AND of its own and may be empty, hence the test before it is
    // joined; an AND with nothing after it would break the query.
    const QString extra = fFiltroCampos(cbCampo, edValor, {}, params);
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    return sql;
}

// Puts the filters back to their starting state and the cursor in the code box. No search is run
// here, so the list keeps its rows until the next one.
void TdfmPessoa::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edNome, edValor, edCPFBusca, edCNPJBusca, edEnderecoBusca, edCidadeBusca})
        e->clear();
    for (QCheckBox *c : {chkFisica, chkJuridica, chkFornecedor, chkFuncionario, chkTransportador, chkVendedor})
        c->setChecked(false);
    cbCampo->setCurrentIndex(0);
    edCodigo->setFocus();
}

bool TdfmPessoa::validaGravacao()
{
    return true; // the rules run in the data module, inside the save
}

// Loads the whole record of the current row into fCliente and shows it. With no row, or one being
// inserted, the id passed is 0. The editors are overwritten in either case, so nothing of the
// person shown before stays on the page.
void TdfmPessoa::registroCarregado()
{
    const bool existente = qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert;
    // A new person starts active, as it is stored: its box shows it ticked.
    if (qrDados->state() == TDBQuery::dsInsert && qrDados->fieldByName(QStringLiteral("pes_ativa")).isNull())
    {
        // Both the field and the box are set: gravaRegistro reads the field, while the user sees
        // the box. The null test above keeps a value that has already been chosen.
        qrDados->fieldByName(QStringLiteral("pes_ativa")).setValue(true);
        if (auto *ativo = findChild<QCheckBox *>(QStringLiteral("ck_pes_ativa")))
            ativo->setChecked(true);
    }
    fCliente = dmPessoaCompleto->CarregaCliente(existente ? qrDados->fieldByName(QStringLiteral("id")).asInteger() : 0);
    edEndereco->setText(fCliente.endereco.endereco);
    edNumero->setText(fCliente.endereco.numero);
    edBairro->setText(fCliente.endereco.bairro);
    edReferencia->setText(fCliente.endereco.referencia);
    edComplemento->setText(fCliente.endereco.complemento);
    edCEP->setText(fCliente.endereco.cep);
    SelecionaDado(cbCidade, fCliente.endereco.idCidade);
    edFazenda->setText(fCliente.endereco.fazendaNome);
    edFazendaIE->setText(fCliente.endereco.fazendaIE);
    // A stored value outside 1, 2 and 9 is not found, so the index becomes -1 and the combo shows
    // nothing. gravaRegistro then leaves the stored value as it was.
    cbIndicador->setCurrentIndex(cbIndicador->findData(fCliente.endereco.indicadorIE));
    edEmail->setText(fCliente.email.email);
    edResponsavel->setText(fCliente.email.responsavel);
    chkEnviaXml->setChecked(fCliente.email.enviaXml);
    edContato->setText(fCliente.fixo.contato);
    // A new person is registered on the server's day.
    MostraData(dtCadastro, fCliente.pessoa.dataCadastro.isValid() ? fCliente.pessoa.dataCadastro : SERVIDOR_DATA());
    // The three arrays run in the same order, so index 1 is the first mobile in all of them.
    // gravaRegistro repeats this order; changing it in one place alone would swap phones on the
    // next save.
    const TClienteRapido::Fone *fones[] = {&fCliente.fixo, &fCliente.celular1, &fCliente.celular2, &fCliente.celular3};
    QLineEdit *ddd[] = {edDDDFixo, edDDDCelular1, edDDDCelular2, edDDDCelular3};
    QLineEdit *num[] = {edFixo, edCelular1, edCelular2, edCelular3};
    for (int i = 0; i < 4; ++i)
    {
        ddd[i]->setText(fones[i]->ddd);
        num[i]->setText(fones[i]->telefone);
    }
    // findData gives -1 for an id that is not in the list, and max turns that into 0, the blank
    // entry.
    cbVendedor->setCurrentIndex(std::max(0, cbVendedor->findData(fCliente.pessoa.idVendedor)));
    SelecionaDado(cbSegmento, fCliente.idSegmento);
    const TClienteRapido::Trabalho &t = fCliente.trabalho;
    edTrabEmpresa->setText(t.empresa);
    MostraData(dtTrabDemissao, t.demissao);
    MostraData(dtTrabAdmissao, t.admissao);
    edTrabRenda->setValue(t.renda.toDouble());
    edTrabCargo->setText(t.cargo);
    edTrabSetor->setText(t.setor);
    fisica.mostra(fCliente.pessoa.fisica);
    // Called directly because the combo signals only a change of index. If the person's type is
    // the one already selected, no signal comes and the rows would not be set.
    mostraTipo();
}

void TdfmPessoa::GerarEtiquetaClick()
{
    GeraEtiqueta(qrDados);
}

// Gathers the page into one record and has the data module write it. False means nothing was
// accepted: no valid city choice, a rule refused the record, or the database failed. qrDados is
// posted only after the data module has succeeded.
bool TdfmPessoa::gravaRegistro()
{
    const std::optional<int> cidade = CidadeEscolhida(cbCidade);
    if (!cidade)
        return false;
    // Works on a copy, so values this page does not show are saved as they were loaded, and a
    // refused save leaves fCliente as it was.
    TClienteRapido c = fCliente;
    auto texto = [this](const char *col) { return qrDados->fieldByName(QString::fromLatin1(col)).asString(); };
    c.pessoa.nome = texto("pes_nome");
    c.pessoa.fantasia = texto("pes_fantasia");
    c.pessoa.cpf = texto("pes_cpf");
    c.pessoa.cnpj = texto("pes_cnpj");
    c.pessoa.rg = texto("pes_rg");
    c.pessoa.ie = texto("pes_ie");
    c.pessoa.tipo = texto("pes_tipo_pessoa").isEmpty() ? QStringLiteral("F") : texto("pes_tipo_pessoa");
    // A null counts as active, so a person whose box was not touched is not stored as inactive.
    c.pessoa.ativa = qrDados->fieldByName(QStringLiteral("pes_ativa")).isNull() ||
                     qrDados->fieldByName(QStringLiteral("pes_ativa")).asBoolean();
    c.pessoa.bloqueado = qrDados->fieldByName(QStringLiteral("pes_bloqueado")).asBoolean();
    c.pessoa.vendedor = qrDados->fieldByName(QStringLiteral("pes_vendedor")).asBoolean();
    c.pessoa.funcionario = qrDados->fieldByName(QStringLiteral("pes_funcionario")).asBoolean();
    c.pessoa.fornecedor = qrDados->fieldByName(QStringLiteral("pes_fornecedor")).asBoolean();
    c.pessoa.transportadora = qrDados->fieldByName(QStringLiteral("pes_transportadora")).asBoolean();
    c.pessoa.idVendedor = cbVendedor->currentData().toInt();
    c.pessoa.rgOrgao = texto("pes_rg_orgao");
    c.pessoa.im = texto("pes_im");
    c.pessoa.suframa = texto("pes_suframa");
    c.pessoa.observacao = texto("pes_observacao");
    c.pessoa.cobrancaExterna = qrDados->fieldByName(QStringLiteral("pes_cobranca_externa")).asBoolean();
    c.pessoa.observacaoBoleto = qrDados->fieldByName(QStringLiteral("pes_observacao_boleto")).asBoolean();
    fisica.preenche(c.pessoa.fisica);
    c.endereco.endereco = edEndereco->text();
    c.endereco.numero = edNumero->text();
    c.endereco.bairro = edBairro->text();
    c.endereco.referencia = edReferencia->text();
    c.endereco.complemento = edComplemento->text();
    c.endereco.cep = TdfmCadastro::SemMarcas(edCEP->text()); // the 8 digits alone
    c.endereco.idCidade = *cidade;
    c.endereco.fazendaNome = edFazenda->text();
    c.endereco.fazendaIE = edFazendaIE->text();
    // With nothing selected, currentData would convert to 0 and overwrite the value loaded;
    // skipping the line keeps it.
    if (cbIndicador->currentIndex() >= 0)
        c.endereco.indicadorIE = cbIndicador->currentData().toInt();
    c.email.email = edEmail->text().trimmed().toLower();
    c.email.enviaXml = chkEnviaXml->isChecked();
    c.email.responsavel = edResponsavel->text();
    c.fixo.contato = edContato->text();
    c.idSegmento = cbSegmento->currentData().toInt();
    // Filled by position: company, job, sector, admission, dismissal, income. The two dates have
    // the same type, so swapping them would compile without a warning and store them the wrong way
    // round.
    c.trabalho = {edTrabEmpresa->text(),        edTrabCargo->text(),
                  edTrabSetor->text(),          DataDoEditor(dtTrabAdmissao),
                  DataDoEditor(dtTrabDemissao), Currency::fromDouble(edTrabRenda->value())};
    TClienteRapido::Fone *fones[] = {&c.fixo, &c.celular1, &c.celular2, &c.celular3};
    QLineEdit *ddd[] = {edDDDFixo, edDDDCelular1, edDDDCelular2, edDDDCelular3};
    QLineEdit *num[] = {edFixo, edCelular1, edCelular2, edCelular3};
    for (int i = 0; i < 4; ++i)
    {
        fones[i]->ddd = ddd[i]->text();
        fones[i]->telefone = num[i]->text();
    }
    try
    {
        const TRecusa r = dmPessoaCompleto->GravaClienteRapido(c, true);
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            // The refusal names the field at fault and the cursor goes there, or to the name when
            // the field has no case here. For "documento" the type decides: with "J" it is the
            // C.N.P.J. box, since the C.P.F. row is hidden then.
            QWidget *foco = edPesNome;
            if (r.campo == QLatin1String("pes_end_indicador_ie"))
                foco = cbIndicador;
            else if (r.campo == QLatin1String("documento"))
                foco = c.pessoa.tipo == QLatin1String("J") ? edPesCNPJ : edPesCPF;
            foco->setFocus();
            return false;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), MsgError);
        return false;
    }
    // The saved copy becomes the new base for a further save of the same person, which would
    // otherwise start again from the old values.
    fCliente = c;
    // A new person's id is known only after the save, so it is put into the row first. The data
    // module has already written the record; post and commitUpdates just close the row's edition
    // and drop its pending changes.
    qrDados->fieldByName(QStringLiteral("id")).setValue(c.pessoa.id);
    qrDados->post();
    qrDados->commitUpdates();
    return true;
}

void TdfmPessoa::enterNaGrade()
{
    // With an empty list there is no person to show, so Enter leaves the list in front.
    if (qrDados->active() && !qrDados->isEmpty())
        pcCadastro->setCurrentWidget(tsDados);
}

QWidget *TdfmPessoa::focoEdicao()
{
    return edPesNome;
}
