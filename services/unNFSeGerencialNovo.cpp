// unNFSeGerencialNovo: the NFS-e editor.
#include "services/unNFSeGerencialNovo.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "services/unDMNFSe.h"
#include "services/unServicoEmpresa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace
{
// Lista stores the number in front of each text, so "1 - Sim" is saved as 1 and "2 - Não" as 2.
const QStringList kSimNao = {QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")};

// A typed value as the column takes it: empty is null, a decimal comma becomes a point in a number.
QVariant ValorDigitado(const QString &texto, bool numero)
{
    // Trimming comes first, so a field holding nothing but spaces also ends up null.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant();
    // Without a comma the text passes unchanged, so "1234.56" keeps its point. With one, dots are
    // taken as thousands separators: "1.234,56" becomes "1234.56".
    if (numero && t.contains(QLatin1Char(',')))
    {
        QString n = t;
        // The dots must go before the comma is replaced; in the other order the new decimal point
        // would be removed as well.
        n.remove(QLatin1Char('.'));
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        // The result is still text; no number is parsed here, so a malformed entry is not rejected
        // at this step.
        return n;
    }
    return t;
}

// Counterpart of ValorDigitado: null shows as an empty editor, and an empty editor is written back
// as null, so a null column survives loading and saving.
QString Exibe(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // The metatype is tested because plain toString() on a QDateTime gives ISO text. The pattern
    // is fixed, so the user's locale does not change what is shown.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

// Form columns side by side on `pagina`, each one as wide as the others.
QVector<QFormLayout *> Colunas(QWidget *pagina, int quantas)
{
    // Constructing the layout with `pagina` installs it there, and addLayout hands each form to
    // it. The returned pointers are for adding rows; callers must not delete them.
    auto *h = new QHBoxLayout(pagina);
    QVector<QFormLayout *> colunas;
    for (int i = 0; i < quantas; ++i)
    {
        colunas << new QFormLayout;
        h->addLayout(colunas.back(), 1);
    }
    return colunas;
}

// Decides by column name whether ValorDigitado may rewrite a decimal comma. The prefixes cover
// families such as valorpis or numerorps; a column that matches no test counts as text. A new
// numeric column with another kind of name has to be added here, or its comma is stored as typed.
bool Numerico(const QString &campo)
{
    static const QStringList textos = {QStringLiteral("assinatura"),      QStringLiteral("codigoverific"),
                                       QStringLiteral("serierps"),        QStringLiteral("outrasinformacoes"),
                                       QStringLiteral("dataemissaonfse"), QStringLiteral("dataemissaorps")};
    // Tested before the prefixes, so a name in this list stays text even if it would also match
    // one of them.
    if (textos.contains(campo))
        return false;
    return campo.startsWith(QLatin1String("valor")) || campo.startsWith(QLatin1String("numero")) ||
           campo == QLatin1String("basecalculo") || campo == QLatin1String("aliquotaservicos") ||
           campo == QLatin1String("outrasretencoes") || campo == QLatin1String("competencia") ||
           campo == QLatin1String("ceptomador") || campo.startsWith(QLatin1String("cidade")) ||
           campo.startsWith(QLatin1String("codigomunicipio")) || campo == QLatin1String("municipioprestacaoservico");
}
} // namespace

// Builds the form from top to bottom; the order of the calls is the order on screen. The builders
// also register the bound editors in fCampos, the table that CarregaEditores and GravaEditores
// walk. No note is read here; that happens in Carrega.
TdfmNFSeGerencialNovo::TdfmNFSeGerencialNovo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmNFSeGerencialNovo"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Serviço"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    montaCabecalho(v);
    // Must exist before the four page builders run, because each of them uses it as the parent of
    // its page.
    pcPaginas = new QTabWidget(this);
    pcPaginas->addTab(paginaPrestador(), QStringLiteral("Prestador do Serviço"));
    pcPaginas->addTab(paginaTomador(), QStringLiteral("Destinatário"));
    pcPaginas->addTab(paginaOutros(), QStringLiteral("Outros"));
    pcPaginas->addTab(paginaDiscriminacao(), QStringLiteral("Discriminação"));
    v->addWidget(pcPaginas, 1);
    montaServicos(v);
    montaValores(v);
    montaGrade(v);
    montaBotoes(v);
    // Comes last: the connections need the buttons, the company list and the grid's selection
    // model, which the calls above create.
    ligaSinais();
}

// Signature, numbers, dates and the RPS of the NFS-e.
void TdfmNFSeGerencialNovo::montaCabecalho(QVBoxLayout *v)
{
    // The query pointers taken from this module are kept in fCampos, so the queries must live as
    // long as the dialog does.
    TdmNfse &m = ModuloNfse();
    auto *cab = new QGridLayout;
    auto *c1 = new QFormLayout;
    auto *c2 = new QFormLayout;
    auto *c3 = new QFormLayout;
    cab->addLayout(c1, 0, 0);
    cab->addLayout(c2, 0, 1);
    cab->addLayout(c3, 0, 2);
    for (int i = 0; i < 3; ++i)
        cab->setColumnStretch(i, 1);
    Texto(this, c1, QStringLiteral("Assinatura"), m.qrNfse, QStringLiteral("assinatura"));
    Texto(this, c1, QStringLiteral("Nro NFSe"), m.qrNfse, QStringLiteral("numeronfse"));
    Texto(this, c1, QStringLiteral("Cod. Verificação"), m.qrNfse, QStringLiteral("codigoverific"));
    // The date-times whole ("29/12/2026 14:15:00"), not their last characters.
    const int dataHora = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16;
    // Texto returns the editor it made, so the width set here replaces the ten-digit minimum Texto
    // gave it.
    Texto(this, c1, QStringLiteral("Data"), m.qrNfse, QStringLiteral("dataemissaonfse"))->setMinimumWidth(dataHora);
    Texto(this, c1, QStringLiteral("Competência"), m.qrNfse, QStringLiteral("competencia"));
    Texto(this, c2, QStringLiteral("NFSe Substituida"), m.qrNfse, QStringLiteral("numerosubstituida"));
    // What gets saved is the number before the first space, not the position in the list: "4 -
    // Imune" saves 4. The texts may be reworded or reordered, but each must keep its leading
    // number.
    Lista(this, c2, QStringLiteral("Nat. Operação"), m.qrNfse, QStringLiteral("naturezaoperacao"),
          {QStringLiteral("1 - Tributação no município"), QStringLiteral("2 - Tributação fora do município"),
           QStringLiteral("3 - Isenção"), QStringLiteral("4 - Imune"),
           QStringLiteral("5 - Exigibilidade suspensa por decisão judicial"),
           QStringLiteral("6 - Exigibilidade suspensa por procedimento administrativo")});
    Lista(this, c2, QStringLiteral("Reg. Tributação"), m.qrNfse, QStringLiteral("regimeespecialtributacao"),
          {QStringLiteral("1 - Microempresa Municipal"), QStringLiteral("2 - Estimativa"),
           QStringLiteral("3 - Sociedade de Profissionais"), QStringLiteral("4 - Cooperativa"),
           QStringLiteral("5 - Microempresário Individual (MEI)"),
           QStringLiteral("6 - Microempresário e Empresa de Pequeno Porte (ME EPP)")});
    Lista(this, c2, QStringLiteral("Simples Nacional"), m.qrNfse, QStringLiteral("simplesnacional"), kSimNao);
    Lista(this, c2, QStringLiteral("Inc. Cultural"), m.qrNfse, QStringLiteral("icentivadorcultural"), kSimNao);
    Texto(this, c3, QStringLiteral("Numero RPS"), m.qrNfse, QStringLiteral("numerorps"));
    Texto(this, c3, QStringLiteral("Serie RPS"), m.qrNfse, QStringLiteral("serierps"));
    Lista(this, c3, QStringLiteral("Tipo RPS"), m.qrNfse, QStringLiteral("tiporps"),
          {QStringLiteral("1 - Recibo Provisório de Serviços"), QStringLiteral("2 - RPS Nota fiscal Conjugada (Mista)"),
           QStringLiteral("3 - Cupom")});
    Texto(this, c3, QStringLiteral("Data Emissão"), m.qrNfse, QStringLiteral("dataemissaorps"))
        ->setMinimumWidth(dataHora);
    v->addLayout(cab);
}

// Mixes two queries: most fields belong to qrPrestador, but the service municipality, the CNAE and
// the municipal tax code belong to qrServicos and so change with the row selected in the grid.
QWidget *TdfmNFSeGerencialNovo::paginaPrestador()
{
    TdmNfse &m = ModuloNfse();
    auto *pPrest = new QWidget(pcPaginas);
    // Three columns: one would be taller than a 768-pixel screen.
    const QVector<QFormLayout *> fp = Colunas(pPrest, 3);
    auto *linhaEmpresa = new QHBoxLayout;
    // Not registered in fCampos: Carrega fills and positions this list, and btSalvarClick passes
    // its id to GravaNFSe.
    cbEmpresa = new QComboBox(pPrest);
    lbEmpresa = new QLabel(pPrest);
    linhaEmpresa->addWidget(cbEmpresa, 1);
    linhaEmpresa->addWidget(lbEmpresa, 1);
    fp[0]->addRow(QStringLiteral("Empresa"), linhaEmpresa);
    Texto(pPrest, fp[0], QStringLiteral("Razão Social"), m.qrPrestador, QStringLiteral("razaosocialprestador"));
    Texto(pPrest, fp[0], QStringLiteral("Fantasia"), m.qrPrestador, QStringLiteral("nomefantasiaprestador"));
    Texto(pPrest, fp[0], QStringLiteral("Endereço"), m.qrPrestador, QStringLiteral("enderecoprestador"));
    Texto(pPrest, fp[0], QStringLiteral("Número"), m.qrPrestador, QStringLiteral("numeroenderecoprestador"));
    Texto(pPrest, fp[0], QStringLiteral("Complemento"), m.qrPrestador, QStringLiteral("complementoenderecoprestador"));
    Texto(pPrest, fp[1], QStringLiteral("Bairro"), m.qrPrestador, QStringLiteral("bairroprestador"));
    // The button member is passed by reference and assigned inside TextoBusca; ligaSinais connects
    // it afterwards.
    TextoBusca(pPrest, fp[1], QStringLiteral("Cidade"), m.qrPrestador, QStringLiteral("cidadeprestador"),
               btCidadePrestador, QStringLiteral("Clique no botão para localizar uma cidade"));
    TextoBusca(pPrest, fp[1], QStringLiteral("UF"), m.qrPrestador, QStringLiteral("ufprestador"), btUfPrestador,
               QStringLiteral("Clique no botão para localizar um estado"));
    Texto(pPrest, fp[1], QStringLiteral("CNPJ"), m.qrPrestador, QStringLiteral("cnpjprestador"));
    Texto(pPrest, fp[1], QStringLiteral("Insc. Prestador"), m.qrPrestador, QStringLiteral("inscricaoprestador"));
    Texto(pPrest, fp[1], QStringLiteral("Telefone"), m.qrPrestador, QStringLiteral("telefoneprestador"));
    Texto(pPrest, fp[2], QStringLiteral("E-mail"), m.qrPrestador, QStringLiteral("emailprestador"));
    Texto(pPrest, fp[2], QStringLiteral("CEP"), m.qrPrestador, QStringLiteral("cepprestador"));
    // Bound to qrServicos, unlike the fields above, so the value is written to the current service
    // row.
    TextoBusca(pPrest, fp[2], QStringLiteral("Município do serviço"), m.qrServicos,
               QStringLiteral("municipioprestacaoservico"), btMunicipioServico,
               QStringLiteral("Clique no botão para localizar um serviço"));
    Texto(pPrest, fp[2], QStringLiteral("CNAE"), m.qrServicos, QStringLiteral("codigocnae"));
    Texto(pPrest, fp[2], QStringLiteral("Cód. Tributação Município"), m.qrServicos,
          QStringLiteral("codigotributacaomunicipio"));
    return pPrest;
}

QWidget *TdfmNFSeGerencialNovo::paginaTomador()
{
    TdmNfse &m = ModuloNfse();
    auto *pTom = new QWidget(pcPaginas);
    const QVector<QFormLayout *> ft = Colunas(pTom, 2);
    // The look-up only fills the editors below, through LocalizaPessoa; the user can still correct
    // them by hand before saving.
    btPessoa = new QPushButton(QStringLiteral("Pessoa..."), pTom);
    btPessoa->setToolTip(QStringLiteral("Clique no botão para localizar uma Pessoa ('Cliente')"));
    ft[0]->addRow(QString(), btPessoa);
    Lista(pTom, ft[0], QStringLiteral("Indicação"), m.qrTomador, QStringLiteral("indicacaocpfcnpj"),
          {QStringLiteral("1 - CPF"), QStringLiteral("2 - CNPJ"), QStringLiteral("3 - Não Informado")});
    Texto(pTom, ft[0], QStringLiteral("CPF/CNPJ"), m.qrTomador, QStringLiteral("cpfcnpjtomador"));
    Texto(pTom, ft[0], QStringLiteral("Insc. Municipal"), m.qrTomador, QStringLiteral("inscricaomunicipaltomador"));
    Texto(pTom, ft[0], QStringLiteral("Razão Social"), m.qrTomador, QStringLiteral("razaosocialtomador"));
    Texto(pTom, ft[0], QStringLiteral("Endereço"), m.qrTomador, QStringLiteral("enderecotomador"));
    Texto(pTom, ft[0], QStringLiteral("Número"), m.qrTomador, QStringLiteral("numeroenderecotomador"));
    Texto(pTom, ft[1], QStringLiteral("Complemento"), m.qrTomador, QStringLiteral("complementoenderecotomador"));
    Texto(pTom, ft[1], QStringLiteral("Bairro"), m.qrTomador, QStringLiteral("bairrotomador"));
    Texto(pTom, ft[1], QStringLiteral("Cidade"), m.qrTomador, QStringLiteral("cidadetomador"));
    Texto(pTom, ft[1], QStringLiteral("UF"), m.qrTomador, QStringLiteral("uftomador"));
    Texto(pTom, ft[1], QStringLiteral("CEP"), m.qrTomador, QStringLiteral("ceptomador"));
    Texto(pTom, ft[1], QStringLiteral("Telefone"), m.qrTomador, QStringLiteral("telefonetomador"));
    Texto(pTom, ft[1], QStringLiteral("E-mail"), m.qrTomador, QStringLiteral("emailtomador"));
    return pTom;
}

// Issuing municipality, intermediary and construction data.
QWidget *TdfmNFSeGerencialNovo::paginaOutros()
{
    // Three queries share this page. Each may have no row for a note, and GravaEditores adds one
    // only when something was entered in that query's fields.
    TdmNfse &m = ModuloNfse();
    auto *pOut = new QWidget(pcPaginas);
    auto *fo = new QFormLayout(pOut);
    fo->addRow(new QLabel(QStringLiteral("Orgão Gerador"), pOut));
    TextoBusca(pOut, fo, QStringLiteral("Município"), m.qrGerador, QStringLiteral("codigomunicipiogerador"),
               btMunicipioGerador, QStringLiteral("Clique no botão para localizar um município"));
    TextoBusca(pOut, fo, QStringLiteral("UF"), m.qrGerador, QStringLiteral("ufgerador"), btUfGerador,
               QStringLiteral("Clique no botão para localizar um estado"));
    fo->addRow(new QLabel(QStringLiteral("Intermediário do Serviço"), pOut));
    Texto(pOut, fo, QStringLiteral("Razão Social"), m.qrIntermediario, QStringLiteral("razaosocialintermediario"));
    Texto(pOut, fo, QStringLiteral("Insc. Municipal"), m.qrIntermediario,
          QStringLiteral("inscricaomunicipalintermediario"));
    Texto(pOut, fo, QStringLiteral("CNPJ"), m.qrIntermediario, QStringLiteral("cnpjintermediario"));
    fo->addRow(new QLabel(QStringLiteral("Detalhamento Especifico da Construção Civil"), pOut));
    Texto(pOut, fo, QStringLiteral("Código Obra"), m.qrCivil, QStringLiteral("codigoobra"));
    Texto(pOut, fo, QStringLiteral("ART Obra"), m.qrCivil, QStringLiteral("art"));
    return pOut;
}

// The description of the current service.
QWidget *TdfmNFSeGerencialNovo::paginaDiscriminacao()
{
    TdmNfse &m = ModuloNfse();
    auto *pDisc = new QWidget(pcPaginas);
    auto *fd = new QVBoxLayout(pDisc);
    mmDiscriminacao = new QPlainTextEdit(pDisc);
    fd->addWidget(mmDiscriminacao);
    // Registered by hand since Texto and Lista make other kinds of editor. The three pointers
    // stand for line edit, list and memo, in that order, and just one of them is set.
    fCampos.append({m.qrServicos, QStringLiteral("discriminacao"), nullptr, nullptr, mmDiscriminacao});
    return pDisc;
}

// The service line: code, look-up, description and the row buttons.
void TdfmNFSeGerencialNovo::montaServicos(QVBoxLayout *v)
{
    auto *ls = new QHBoxLayout;
    // These two editors are left out of fCampos: they hold the service to be added next, not a
    // column of the current row. btAdicionarItemClick reads the code from here.
    edServicoCodigo = new QLineEdit(this);
    btServicoPesquisa = new QPushButton(QStringLiteral("..."), this);
    edServicoDescricao = new QLineEdit(this);
    // Filled by LocalizaServico from the chosen service, so the description cannot be typed apart
    // from the code.
    edServicoDescricao->setReadOnly(true);
    btAdicionarItem = new QPushButton(QStringLiteral("Adicionar"), this);
    btRemoverItem = new QPushButton(QStringLiteral("Remover"), this);
    btServicos = new QPushButton(QStringLiteral("Serviços"), this);
    ls->addWidget(new QLabel(QStringLiteral("Serviço"), this));
    ls->addWidget(edServicoCodigo);
    ls->addWidget(btServicoPesquisa);
    ls->addWidget(edServicoDescricao, 1);
    ls->addWidget(btAdicionarItem);
    ls->addWidget(btRemoverItem);
    ls->addWidget(btServicos);
    v->addLayout(ls);
}

// The values of the current service.
void TdfmNFSeGerencialNovo::montaValores(QVBoxLayout *v)
{
    TdmNfse &m = ModuloNfse();
    auto *valores = new QGridLayout;
    // One entry per value editor: the label and the qrServicos column. A new entry is placed,
    // loaded and saved without further code, but a numeric column must also be recognised by
    // Numerico.
    const struct
    {
        const char *rotulo, *campo;
    } kValores[] = {{"Serviços R$", "valorservicos"},
                    {"DEDUÇÕES R$", "valordeducoes"},
                    {"PIS R$", "valorpis"},
                    {"COFINS R$", "valorcofins"},
                    {"INSS R$", "valorinss"},
                    {"IR R$", "valorir"},
                    {"CSLL R$", "valorcsll"},
                    {"Base Calculo", "basecalculo"},
                    {"Alíquota", "aliquotaservicos"},
                    {"ISS R$", "valoriss"},
                    {"Valor Líq NFSe", "valorliquidonfse"},
                    {"Valor Crédito", "valorcredito"},
                    {"Outras Retenções", "outrasretencoes"},
                    {"Valor ISS Retido", "valorissretido"},
                    {"Vlr. Desc. Condic.", "valordescontocodicionado"},
                    {"Vlr. Desc. Incondic.", "valordescontoincodicionado"},
                    {"Item Lista Serviço", "itemlistaservico"}};
    int i = 0;
    for (const auto &c : kValores)
    {
        auto *f = new QFormLayout;
        // Labels hold accented letters and are read as UTF-8; the column names are plain ASCII, so
        // Latin-1 is enough for them.
        Texto(this, f, QString::fromUtf8(c.rotulo), m.qrServicos, QString::fromLatin1(c.campo));
        // Six forms to a row. "Alíquota" is entry 8, so it lands in row 8 / 6 = 1, column 8 % 6 =
        // 2.
        valores->addLayout(f, i / 6, i % 6);
        ++i;
    }
    auto *fr = new QFormLayout;
    Lista(this, fr, QStringLiteral("ISS Retido"), m.qrServicos, QStringLiteral("issretido"), kSimNao);
    // The counter goes on from the loop: after 17 entries i is 17, which gives row 2, column 5,
    // the last free cell of the third row.
    valores->addLayout(fr, i / 6, i % 6);
    v->addLayout(valores);
}

void TdfmNFSeGerencialNovo::montaGrade(QVBoxLayout *v)
{
    TdmNfse &m = ModuloNfse();
    // The grid shows the same query the editors write to, so grid row numbers and fServicoAtual
    // mean the same record, counted from 0.
    fModeloServicos = new TDatasetModel(m.qrServicos, this);
    fModeloServicos->setColumns(
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("id_nfse"), QStringLiteral("NFS-e"), QString(), false},
         {QStringLiteral("valorservicos"), QStringLiteral("Serviços"), QStringLiteral("0.00"), true},
         {QStringLiteral("valordeducoes"), QStringLiteral("Deduções"), QStringLiteral("0.00"), true},
         {QStringLiteral("valorpis"), QStringLiteral("PIS"), QStringLiteral("0.00"), true},
         {QStringLiteral("valorcofins"), QStringLiteral("COFINS"), QStringLiteral("0.00"), true},
         {QStringLiteral("valorinss"), QStringLiteral("INSS"), QStringLiteral("0.00"), true},
         {QStringLiteral("valorir"), QStringLiteral("IR"), QStringLiteral("0.00"), true},
         {QStringLiteral("valorcsll"), QStringLiteral("CSLL"), QStringLiteral("0.00"), true}});
    grdServicos = new QTableView(this);
    grdServicos->setModel(fModeloServicos);
    grdServicos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because fServicoAtual can name just one service for the editors.
    grdServicos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Values change through the editors below the tabs; typing in the grid would bypass
    // ValorDigitado and GravaEditores.
    grdServicos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdServicos->horizontalHeader()->setStretchLastSection(true);
    // A few service rows in view; the note rarely has more, and the buttons below must stay on the screen.
    grdServicos->setMinimumHeight(90);
    grdServicos->setMaximumHeight(140);
    v->addWidget(grdServicos);
}

void TdfmNFSeGerencialNovo::montaBotoes(QVBoxLayout *v)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addWidget(btSalvar);
    botoes->addWidget(btFechar);
    v->addLayout(botoes);
}

void TdfmNFSeGerencialNovo::ligaSinais()
{
    connect(btServicoPesquisa, &QPushButton::clicked, this,
            &TdfmNFSeGerencialNovo::edServicoCodigoPropertiesButtonClick);
    connect(btCidadePrestador, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btCidadePrestadorClick);
    connect(btUfPrestador, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btUfPrestadorClick);
    connect(btMunicipioServico, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btMunicipioServicoClick);
    connect(btPessoa, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btPessoaClick);
    connect(btMunicipioGerador, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btMunicipioGeradorClick);
    connect(btUfGerador, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btUfGeradorClick);
    connect(btAdicionarItem, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btAdicionarItemClick);
    connect(btRemoverItem, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btRemoverItemClick);
    connect(btServicos, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btServicosClick);
    connect(btSalvar, &QPushButton::clicked, this, &TdfmNFSeGerencialNovo::btSalvarClick);
    // Closing does not call GravaEditores, so whatever is still only in the editors is dropped.
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Runs on every change of the index, including those Carrega makes while filling the list.
    // Index -1 means no company and clears the label; otherwise the label shows the trade name
    // kept under Qt::UserRole + 1.
    connect(cbEmpresa, &QComboBox::currentIndexChanged, this, [this] {
        lbEmpresa->setText(cbEmpresa->currentIndex() < 0 ? QString()
                                                         : cbEmpresa->currentData(Qt::UserRole + 1).toString());
        // A new note takes its Simples Nacional answer from the chosen company. An existing note
        // keeps the answer saved with it, which is why fNova is tested.
        if (fNova && cbEmpresa->currentIndex() >= 0)
            Poe(QStringLiteral("simplesnacional"),
                QString::number(OptanteSimplesDaEmpresa(*DM->unConn, cbEmpresa->currentData().toInt())));
    });
    connect(grdServicos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                // CarregaEditores itself moves the current row of the grid. Without the flag, that
                // move would write editors back and start another load from inside the first one.
                if (fCarregando || !atual.isValid())
                    return;
                // Must run while fServicoAtual still names the row being left. Going from row 0 to
                // row 2, the texts are posted to row 0, then the index becomes 2 and the editors
                // are refilled from there.
                GravaEditores(dmNfse->qrServicos);
                fServicoAtual = atual.row();
                CarregaEditores();
            });
}

// Creates a labelled line edit and binds it to column `campo` of `q`. Being in fCampos is what
// makes it load and save; an editor created without that entry would be ignored by both passes.
QLineEdit *TdfmNFSeGerencialNovo::Texto(QWidget *pai, QFormLayout *f, const QString &rotulo, TDBQuery *q,
                                        const QString &campo)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(campo);
    // Room for ten digits, whatever a long neighbour takes.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    f->addRow(rotulo, e);
    fCampos.append({q, campo, e, nullptr, nullptr});
    return e;
}

// Like Texto, with a look-up button beside the editor. `botao` is an output: it receives the new
// button, and until this has run the caller's pointer must not be used. The button does nothing
// until ligaSinais connects it.
QLineEdit *TdfmNFSeGerencialNovo::TextoBusca(QWidget *pai, QFormLayout *f, const QString &rotulo, TDBQuery *q,
                                             const QString &campo, QPushButton *&botao, const QString &dica)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(campo);
    botao = new QPushButton(QStringLiteral("..."), pai);
    botao->setToolTip(dica);
    auto *linha = new QHBoxLayout;
    linha->addWidget(e, 1);
    linha->addWidget(botao);
    f->addRow(rotulo, linha);
    fCampos.append({q, campo, e, nullptr, nullptr});
    return e;
}

// Changes the editor, not the query; the value reaches the column at the next GravaEditores.
// Unknown columns and the memo are silently left alone, as neither cast succeeds for them.
void TdfmNFSeGerencialNovo::Poe(const QString &campo, const QString &texto)
{
    if (auto *l = qobject_cast<QLineEdit *>(Editor(campo)))
        l->setText(texto);
    else if (auto *c = qobject_cast<QComboBox *>(Editor(campo)))
        c->setCurrentIndex(c->findData(texto.toInt()));
}

QComboBox *TdfmNFSeGerencialNovo::Lista(QWidget *pai, QFormLayout *f, const QString &rotulo, TDBQuery *q,
                                        const QString &campo, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(campo);
    // A long answer ("6 - Exigibilidade suspensa ...") shows whole in the open list, not by widening the form.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(18);
    // The first word becomes the stored value: "6 - Exigibilidade suspensa ..." gives "6", then 6.
    // A text without a leading integer would get 0.
    for (const QString &t : itens)
        c->addItem(t, t.section(QLatin1Char(' '), 0, 0).toInt());
    // Adding the first item to an empty combo box selects it. Index -1 undoes that, so an
    // unanswered question does not look like answer 1.
    c->setCurrentIndex(-1);
    f->addRow(rotulo, c);
    fCampos.append({q, campo, nullptr, c, nullptr});
    return c;
}

// Searches by column name alone, whatever the query, and the first match wins. Column names must
// therefore be unique across the whole form, as with ufprestador, uftomador and ufgerador.
QWidget *TdfmNFSeGerencialNovo::Editor(const QString &campo) const
{
    for (const TCampo &c : fCampos)
        if (c.campo == campo)
            return c.edit    ? static_cast<QWidget *>(c.edit)
                   : c.lista ? static_cast<QWidget *>(c.lista)
                             : static_cast<QWidget *>(c.memo);
    return nullptr;
}

// Refills the registered editors from the queries and brings the grid into line. Whatever the
// editors held is replaced, so texts worth keeping must have been written by GravaEditores first.
void TdfmNFSeGerencialNovo::CarregaEditores()
{
    // Stays set until the grid has its row again, so the row-change handler ignores the moves made
    // here.
    fCarregando = true;
    TDBQuery *servicos = dmNfse->qrServicos;
    // Positions the services once, before the loop, so that all their editors read the same row.
    // The bounds test covers -1, which means the note has no service.
    if (fServicoAtual >= 0 && fServicoAtual < servicos->recordCount())
        servicos->setRecNo(fServicoAtual);
    for (const TCampo &c : fCampos)
    {
        // The other queries are read from their first row. Services are excluded because first()
        // would undo the position chosen above.
        if (c.query != servicos && !c.query->isEmpty())
            c.query->first();
        // A closed or empty query gives null, which clears the editor; otherwise values from the
        // note shown before would remain on screen.
        const QVariant v = c.query->active() && !c.query->isEmpty() ? c.query->value(c.campo) : QVariant();
        if (c.edit)
            c.edit->setText(Exibe(v));
        else if (c.memo)
            c.memo->setPlainText(Exibe(v));
        else if (c.lista)
            c.lista->setCurrentIndex(v.isNull() ? -1 : c.lista->findData(v.toInt()));
    }
    // Makes the grid re-read the rows, which may have been added, changed or deleted. A reset
    // loses the current row, so it is selected again just below.
    fModeloServicos->reset();
    if (fServicoAtual >= 0 && fServicoAtual < servicos->recordCount())
        grdServicos->setCurrentIndex(fModeloServicos->index(fServicoAtual, 0));
    fCarregando = false;
}

// Writes the editors into their queries, one post per query. With a query in `soDesta` just that
// one is written; with null, all seven are considered. Closed queries are skipped. Errors are left
// to the caller, and this does not save the note: GravaNFSe does that from btSalvarClick.
void TdfmNFSeGerencialNovo::GravaEditores(TDBQuery *soDesta)
{
    TDBQuery *servicos = dmNfse->qrServicos;
    for (TDBQuery *q : {dmNfse->qrNfse, servicos, dmNfse->qrPrestador, dmNfse->qrTomador, dmNfse->qrGerador,
                        dmNfse->qrIntermediario, dmNfse->qrCivil})
    {
        if ((soDesta && q != soDesta) || !q->active())
            continue;
        QVector<const TCampo *> campos;
        // Becomes true once any editor of this query holds a non-blank text or a chosen list item.
        bool algum = false;
        for (const TCampo &c : fCampos)
            if (c.query == q)
            {
                campos.append(&c);
                algum = algum || (c.edit && !c.edit->text().trimmed().isEmpty()) ||
                        (c.memo && !c.memo->toPlainText().trimmed().isEmpty()) ||
                        (c.lista && c.lista->currentIndex() >= 0);
            }
        // With no row yet, one is added only if something was entered, so an untouched
        // intermediary or construction block leaves no blank record. Service rows are not created
        // here at all; btAdicionarItemClick does that.
        if (q->isEmpty())
        {
            if (!algum || q == servicos)
                continue;
            q->append();
        }
        else
        {
            if (q == servicos)
            {
                // Without a valid current service there is no row these texts belong to, so
                // nothing is written.
                if (fServicoAtual < 0 || fServicoAtual >= q->recordCount())
                    continue;
                q->setRecNo(fServicoAtual);
            }
            else
                q->first();
            // An existing row is edited even when all its editors are blank; that is how clearing
            // a field sets its column to null.
            q->edit();
        }
        // For valorpis, "1.050,25" is stored as "1050.25". The memo passes false, so commas in the
        // description stay commas. A list with nothing chosen writes null.
        for (const TCampo *c : campos)
        {
            if (c->edit)
                q->setValue(c->campo, ValorDigitado(c->edit->text(), Numerico(c->campo)));
            else if (c->memo)
                q->setValue(c->campo, ValorDigitado(c->memo->toPlainText(), false));
            else if (c->lista)
                q->setValue(c->campo, c->lista->currentIndex() < 0 ? QVariant() : c->lista->currentData());
        }
        q->post();
    }
}

// Fills the dialog for one note; an id of zero or less means a new one. The dialog can be reused:
// the tab, the company list and the editors are all set again.
void TdfmNFSeGerencialNovo::Carrega(qint64 id)
{
    pcPaginas->setCurrentIndex(0);
    try
    {
        cbEmpresa->clear();
        for (const TEmpresaNfse &e : EmpresasNfse(*DM->unConn, true))
        {
            cbEmpresa->addItem(e.nome, e.id);
            // The trade name goes under its own role, as the default user role already holds the
            // company id; the label beside the list reads it from there.
            cbEmpresa->setItemData(cbEmpresa->count() - 1, e.fantasia, Qt::UserRole + 1);
        }
        // Filling the list selected its first company. A new note must start with none, so that
        // the user has to choose.
        cbEmpresa->setCurrentIndex(-1);
        dmNfse->AbreNFSe(id);
        // Set before the company is positioned, since that fires the change handler: with fNova
        // false, the handler does not replace the saved Simples Nacional answer of an existing
        // note.
        fNova = id <= 0;
        // If the note's company is not in the list, findData gives -1 and no company is shown as
        // chosen.
        if (id > 0)
            cbEmpresa->setCurrentIndex(cbEmpresa->findData(dmNfse->qrNfse->value(QStringLiteral("id_empresa"))));
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
    }
    // Start on the first service, or on -1 when there is none. This must precede CarregaEditores,
    // which uses the index to place the query and the grid.
    fServicoAtual = dmNfse->qrServicos->isEmpty() ? -1 : 0;
    CarregaEditores();
}

// Loads first, then blocks in exec() until the dialog closes. Saving leaves it open; Fechar ends
// it with QDialog::Rejected.
int TdfmNFSeGerencialNovo::AbreForm(qint64 id)
{
    Carrega(id);
    return exec();
}

void TdfmNFSeGerencialNovo::keyPressEvent(QKeyEvent *e)
{
    // Escape goes through the button, so both ways of closing share one path. Enter moves to the
    // next field and is kept from QDialog, which would otherwise click the default button. In the
    // description memo, Enter still starts a new line, as that editor consumes the key itself.
    if (e->key() == Qt::Key_Escape)
        btFechar->click();
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        focusNextChild();
    else
        QDialog::keyPressEvent(e);
}

void TdfmNFSeGerencialNovo::edServicoCodigoPropertiesButtonClick()
{
    QString codigo, descricao;
    int escolhido = 0;
    {
        // The search dialog lives only in this block, so it is gone before the service is looked
        // up. Its result and row must be read before the closing brace.
        TdfmPesquisar p(this);
        p.Pesquisar_Servicos(QString::number(DM->getEmpresa()));
        if (p.result() == QDialog::Accepted && !p.qrDados->isEmpty())
            escolhido = p.qrDados->value(QStringLiteral("id")).toInt();
    }
    if (escolhido > 0)
        LocalizaServico(escolhido);
    else
    {
        // Giving up the search, or choosing nothing usable, also clears the service picked
        // earlier.
        edServicoCodigo->clear();
        edServicoDescricao->clear();
    }
}

// Looks the service up for the current company of DM, not for the one chosen in cbEmpresa. If that
// company has no such service, both editors are cleared so no stale code can be added.
void TdfmNFSeGerencialNovo::LocalizaServico(int idServico)
{
    try
    {
        const std::optional<TServicoNfse> s = ServicoDaEmpresa(*DM->unConn, DM->getEmpresa(), idServico);
        if (!s)
        {
            edServicoCodigo->clear();
            edServicoDescricao->clear();
            return;
        }
        // "14.01" becomes "1401". btAdicionarItemClick keeps the first four characters; with the
        // dot still there it would store "14.0".
        edServicoCodigo->setText(QString(s->codigo).remove(QLatin1Char('.')));
        edServicoDescricao->setText(s->descricao);
        edServicoCodigo->setFocus();
        edServicoCodigo->setCursorPosition(edServicoCodigo->text().size());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
    }
}

// Adds the service in the code editor to the note as a new row and makes it the current one. The
// code must have been picked or typed first.
void TdfmNFSeGerencialNovo::btAdicionarItemClick()
{
    if (edServicoCodigo->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um serviço"), MsgInformation);
        edServicoCodigo->setFocus();
        return;
    }
    TDBQuery *q = dmNfse->qrServicos;
    if (!q->active())
        return;
    try
    {
        // Posts the row being edited before a new one is opened; otherwise CarregaEditores below
        // would replace its texts with the old values.
        GravaEditores(q);
        // The item is set and posted straight afterwards, so this call must leave the new row
        // current in `q` and open for writing.
        dmNfse->NovoServico(dmNfse->qrNfse->value(QStringLiteral("id")).toLongLong());
        // The chosen service's item, without its dots, is what the column holds.
        q->setValue(QStringLiteral("itemlistaservico"), edServicoCodigo->text().trimmed().left(4));
        q->post();
        // Takes the new service to be the last row, so the grid and the editors move to it.
        fServicoAtual = q->recordCount() - 1;
        CarregaEditores();
    }
    catch (const std::exception &e)
    {
        Mensagem(QString::fromUtf8(e.what()), MsgError);
    }
}

void TdfmNFSeGerencialNovo::btRemoverItemClick()
{
    TDBQuery *q = dmNfse->qrServicos;
    if (!q->active() || q->isEmpty())
        return;
    // Asked before anything is touched; any answer but yes leaves the rows and the editors as they
    // are.
    if (Mensagem(QStringLiteral("Remover serviço ?"), MsgQuestion) != mrYes)
        return;
    try
    {
        // Puts the query on the row shown in the editors, so the record deleted is the one the
        // user sees.
        if (fServicoAtual >= 0 && fServicoAtual < q->recordCount())
            q->setRecNo(fServicoAtual);
        q->deleteRecord();
        // The old index may now point past the end, so it goes back to the first row, or to -1
        // after the last service is removed.
        fServicoAtual = q->isEmpty() ? -1 : 0;
        CarregaEditores();
    }
    catch (const std::exception &e)
    {
        Mensagem(QString::fromUtf8(e.what()), MsgError);
    }
}

// Saves in two steps: the editors go into the queries, then GravaNFSe stores the note. If the
// first step throws, the second does not run and the dialog stays open with the texts intact.
void TdfmNFSeGerencialNovo::btSalvarClick()
{
    try
    {
        GravaEditores();
    }
    catch (const std::exception &e)
    {
        Mensagem(QString::fromUtf8(e.what()), MsgError);
        return;
    }
    // Without a chosen company, 0 is passed. An empty return string means success; anything else
    // is the message shown to the user.
    const QString erro = dmNfse->GravaNFSe(cbEmpresa->currentIndex() < 0 ? 0 : cbEmpresa->currentData().toInt());
    if (!erro.isEmpty())
    {
        Mensagem(erro, MsgInformation);
        return;
    }
    // Shows the values as the queries now hold them, for instance a typed "10,50" with a decimal
    // point.
    CarregaEditores();
    Mensagem(QStringLiteral("Salvo com sucesso."), MsgInformation);
}

namespace
{
// Runs a look-up preset; the first column of the chosen row, or 0 when the user gave up.
int Escolhe(QWidget *pai, const std::function<void(TdfmPesquisar &)> &preset)
{
    // The preset has to run the search to its end, because the result is read as soon as it
    // returns.
    TdfmPesquisar p(pai);
    preset(p);
    if (p.result() != QDialog::Accepted || p.CodigoSelecionado.isEmpty())
        return 0;
    // A code that is not a number converts to 0, which callers treat like a cancelled search.
    return p.CodigoSelecionado.toInt();
}

QString SiglaUf(int id)
{
    return SiglaUfNfse(*DM->unConn, id);
}
} // namespace

void TdfmNFSeGerencialNovo::Busca(const std::function<void(TdfmPesquisar &)> &preset,
                                  const std::function<void(int)> &escolhido)
{
    // Covers both the search and the `escolhido` callback, so PoeCidade and LocalizaPessoa can let
    // database errors pass and have them reported here.
    try
    {
        const int id = Escolhe(this, preset);
        if (id > 0)
            escolhido(id);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
    }
}

// Turns the id of the chosen city into the IBGE code the column holds, and sets the state with it
// so the two agree. An empty `campoUf` means the form has no state field to fill. An unknown city
// changes nothing.
void TdfmNFSeGerencialNovo::PoeCidade(int idCidade, const QString &campoIbge, const QString &campoUf)
{
    const std::optional<TCidadeNfse> cidade = CidadeNfse(*DM->unConn, idCidade);
    if (!cidade)
        return;
    Poe(campoIbge, cidade->ibge);
    if (!campoUf.isEmpty())
        Poe(campoUf, cidade->uf);
}

void TdfmNFSeGerencialNovo::btServicosClick()
{
    MostraServicosEmpresa(parentWidget());
}

void TdfmNFSeGerencialNovo::btCidadePrestadorClick()
{
    Busca([](TdfmPesquisar &p) { p.Pesquisar_Cidade(QString(), QString()); },
          [this](int id) { PoeCidade(id, QStringLiteral("cidadeprestador"), QStringLiteral("ufprestador")); });
}

void TdfmNFSeGerencialNovo::btUfPrestadorClick()
{
    Busca([](TdfmPesquisar &p) { p.Pesquisar_Estado(); },
          [this](int id) { Poe(QStringLiteral("ufprestador"), SiglaUf(id)); });
}

void TdfmNFSeGerencialNovo::btMunicipioServicoClick()
{
    // Passes no state column: the service municipality has no UF editor of its own.
    Busca([](TdfmPesquisar &p) { p.Pesquisar_Municipio(QString()); },
          [this](int id) { PoeCidade(id, QStringLiteral("municipioprestacaoservico"), QString()); });
}

void TdfmNFSeGerencialNovo::btMunicipioGeradorClick()
{
    Busca([](TdfmPesquisar &p) { p.Pesquisar_Municipio(QString()); },
          [this](int id) { PoeCidade(id, QStringLiteral("codigomunicipiogerador"), QStringLiteral("ufgerador")); });
}

void TdfmNFSeGerencialNovo::btUfGeradorClick()
{
    Busca([](TdfmPesquisar &p) { p.Pesquisar_Estado(); },
          [this](int id) { Poe(QStringLiteral("ufgerador"), SiglaUf(id)); });
}

void TdfmNFSeGerencialNovo::btPessoaClick()
{
    Busca([](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); }, [this](int id) { LocalizaPessoa(id); });
}

// Copies a person's data into the recipient page, replacing whatever was there. Empty values are
// copied too, so nothing of a previously chosen person is left behind. If the person is not found,
// the page stays unchanged.
void TdfmNFSeGerencialNovo::LocalizaPessoa(int idPessoa)
{
    const std::optional<TTomadorNfse> t = TomadorNfse(*DM->unConn, idPessoa);
    if (!t)
        return;
    // This editor is a list, so Poe reads the text as a number and selects the matching item: "2"
    // picks "2 - CNPJ".
    Poe(QStringLiteral("indicacaocpfcnpj"), t->indicacao);
    Poe(QStringLiteral("cpfcnpjtomador"), t->cpfcnpj);
    Poe(QStringLiteral("inscricaomunicipaltomador"), t->inscricaoMunicipal);
    Poe(QStringLiteral("razaosocialtomador"), t->razaoSocial);
    Poe(QStringLiteral("enderecotomador"), t->endereco);
    Poe(QStringLiteral("numeroenderecotomador"), t->numero);
    Poe(QStringLiteral("complementoenderecotomador"), t->complemento);
    Poe(QStringLiteral("bairrotomador"), t->bairro);
    Poe(QStringLiteral("cidadetomador"), t->cidade);
    Poe(QStringLiteral("uftomador"), t->uf);
    Poe(QStringLiteral("ceptomador"), t->cep);
    Poe(QStringLiteral("telefonetomador"), t->telefone);
    Poe(QStringLiteral("emailtomador"), t->email);
}
