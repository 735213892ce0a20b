// ZOVaNFSeDANFSeFR.cpp - the DANFSe over the suite's report engine.
#include "printing/nfse/ZOVaNFSeDANFSeFR.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "reports/ReportError.h"
#include "reports/ReportFormat.h"
#include "reports/ReportOutput.h"

namespace
{

using F = TReportFieldType;

// One column of a report table, kept as plain data so that kTabelas can describe the whole layout
// before any report object exists.
struct TCampo
{
    const char *Nome;
    F Tipo;
    // Width for the text columns; the integer, float and blob columns of kTabelas give 0.
    int Tamanho;
};

// Describes one table of the report. CriarDataSetsDANFSe turns each entry into two objects: a
// memory table with the columns of Campos, and a view that shows it to the report under the names
// of Aliases.
struct TTabelaDANFSe
{
    const char *Nome;
    // The loaders write to these columns by name, so a column renamed here must be renamed in the
    // matching Carrega method too.
    std::vector<TCampo> Campos;
    // Empty: every field under its own name, in table order.
    std::vector<const char *> Aliases;
};

// The eleven address columns shared by Prestador and Tomador. This must stay defined above
// kTabelas: both are filled at program start in the order they are written, and ComEndereco reads
// this list while kTabelas is being built.
const std::vector<TCampo> kEndereco = {
    {"Endereco", F::ftString, 60}, {"Numero", F::ftString, 60},         {"Complemento", F::ftString, 60},
    {"Bairro", F::ftString, 60},   {"CodigoMunicipio", F::ftString, 7}, {"UF", F::ftString, 2},
    {"CEP", F::ftString, 9},       {"xMunicipio", F::ftString, 60},     {"CodigoPais", F::ftString, 4},
    {"Telefone", F::ftString, 15}, {"Email", F::ftString, 60},
};

// Takes the list by value and returns it extended, so the shared address list itself is not
// changed. Prestador, for instance, passes 5 columns of its own and gets back 16, its own first.
std::vector<TCampo> ComEndereco(std::vector<TCampo> campos)
{
    campos.insert(campos.end(), kEndereco.begin(), kEndereco.end());
    return campos;
}

// The tables in the order the report enables them.
const std::vector<TTabelaDANFSe> kTabelas = {
    {"Identificacao",
     {{"id", F::ftString, 10},
      {"Numero", F::ftString, 16},
      {"Serie", F::ftString, 5},
      {"Tipo", F::ftString, 1},
      {"Competencia", F::ftString, 7},
      {"NumeroNFSe", F::ftString, 16},
      {"NFSeSubstituida", F::ftString, 16},
      {"DataEmissao", F::ftString, 19},
      {"CodigoVerificacao", F::ftString, 50},
      {"LinkNFSe", F::ftString, 500}},
     {}},
    {"Prestador",
     ComEndereco({{"Cnpj", F::ftString, 18},
                  {"InscricaoMunicipal", F::ftString, 15},
                  {"InscricaoEstadual", F::ftString, 15},
                  {"RazaoSocial", F::ftString, 60},
                  {"NomeFantasia", F::ftString, 60}}),
     {}},
    {"Tomador",
     ComEndereco({{"CpfCnpj", F::ftString, 18},
                  {"InscricaoMunicipal", F::ftString, 15},
                  {"InscricaoEstadual", F::ftString, 15},
                  {"RazaoSocial", F::ftString, 60},
                  {"NomeFantasia", F::ftString, 60}}),
     {}},
    {"Transportadora",
     {{"Cnpj", F::ftString, 18},
      {"InscicaoEstadual", F::ftString, 15},
      {"RazaoSocial", F::ftString, 60},
      {"Placa", F::ftString, 7},
      {"Endereco", F::ftString, 60},
      {"CodigoMunicipio", F::ftInteger, 0},
      {"NomeMunicipio", F::ftString, 60},
      {"Sigla", F::ftString, 2},
      {"BacenPais", F::ftInteger, 0},
      {"NomePais", F::ftString, 60},
      {"TipoFrete", F::ftInteger, 0}},
     {}},
    {"Servicos",
     {{"ItemListaServico", F::ftString, 6},
      {"CodigoCnae", F::ftString, 15},
      {"CodigoTributacaoMunicipio", F::ftString, 20},
      {"Discriminacao", F::ftString, 2000},
      {"CodigoPais", F::ftString, 4},
      {"NumeroProcesso", F::ftString, 10},
      {"xItemListaServico", F::ftString, 300},
      {"ResponsavelRetencao", F::ftString, 1},
      {"Descricao", F::ftString, 80},
      {"ValorServicos", F::ftFloat, 0},
      {"ValorDeducoes", F::ftFloat, 0},
      {"ValorPis", F::ftFloat, 0},
      {"ValorCofins", F::ftFloat, 0},
      {"ValorInss", F::ftFloat, 0},
      {"ValorIr", F::ftFloat, 0},
      {"ValorCsll", F::ftFloat, 0},
      {"IssRetido", F::ftString, 1},
      {"ValorIss", F::ftFloat, 0},
      {"OutrasRetencoes", F::ftFloat, 0},
      {"BaseCalculo", F::ftFloat, 0},
      {"Aliquota", F::ftFloat, 0},
      {"ValorLiquidoNfse", F::ftFloat, 0},
      {"ValorIssRetido", F::ftFloat, 0},
      {"DescontoCondicionado", F::ftFloat, 0},
      {"DescontoIncondicionado", F::ftFloat, 0},
      {"TotalServicos", F::ftFloat, 0},
      {"TotalNota", F::ftFloat, 0},
      {"Tributacao", F::ftString, 1},
      {"OutrosDescontos", F::ftFloat, 0},
      {"ValorCargaTributaria", F::ftFloat, 0},
      {"PercentualCargaTributaria", F::ftFloat, 0},
      {"FonteCargaTributaria", F::ftString, 10}},
     {"ItemListaServico",
      "CodigoCnae",
      "CodigoTributacaoMunicipio",
      "Discriminacao",
      "CodigoMunicipio",
      "CodigoPais",
      "ExigibilidadeISS",
      "MunicipioIncidencia",
      "NumeroProcesso",
      "xItemListaServico",
      "ResponsavelRetencao",
      "Descricao",
      "ValorServicos",
      "ValorDeducoes",
      "ValorPis",
      "ValorCofins",
      "ValorInss",
      "ValorIr",
      "ValorCsll",
      "IssRetido",
      "ValorIss",
      "OutrasRetencoes",
      "BaseCalculo",
      "Aliquota",
      "ValorLiquidoNfse",
      "ValorIssRetido",
      "DescontoCondicionado",
      "DescontoIncondicionado",
      "TotalNota",
      "Tributacao",
      "OutrosDescontos",
      "ValorCargaTributaria",
      "PercentualCargaTributaria",
      "FonteCargaTributaria"}},
    {"Parametros",
     {{"OutrasInformacoes", F::ftString, 500},
      {"NaturezaOperacao", F::ftString, 50},
      {"RegimeEspecialTributacao", F::ftString, 80},
      {"OptanteSimplesNacional", F::ftString, 10},
      {"IncentivadorCultural", F::ftString, 10},
      {"CodigoMunicipio", F::ftString, 60},
      {"ExigibilidadeISS", F::ftString, 60},
      {"MunicipioIncidencia", F::ftString, 60},
      {"TipoRecolhimento", F::ftString, 10},
      {"CodigoObra", F::ftString, 60},
      {"Art", F::ftString, 60},
      {"InformacoesComplementares", F::ftString, 500},
      {"ValorCredito", F::ftFloat, 0},
      {"LogoPrefExpandido", F::ftString, 1},
      {"Nome_Prefeitura", F::ftString, 256},
      {"imgPrefeitura", F::ftString, 256},
      {"LogoPrefCarregado", F::ftBlob, 0},
      {"LogoExpandido", F::ftString, 1},
      {"Imagem", F::ftString, 256},
      {"LogoCarregado", F::ftBlob, 0},
      {"Sistema", F::ftString, 150},
      {"Usuario", F::ftString, 50},
      {"Site", F::ftString, 50},
      // Wide enough for the cancellation and the homologation marks together, both whole.
      {"Mensagem0", F::ftString, 100}},
     {"ExigibilidadeISS",
      "CodigoMunicipio",
      "MunicipioIncidencia",
      "OutrasInformacoes",
      "InformacoesComplementares",
      "CodigoObra",
      "Art",
      "Imagem",
      "LogoExpandido",
      "LogoCarregado",
      "imgPrefeitura",
      "LogoPrefExpandido",
      "LogoPrefCarregado",
      "Nome_Prefeitura",
      "Mensagem0",
      "Sistema",
      "Usuario",
      "Site",
      "IncentivadorCultural",
      "OptanteSimplesNacional",
      "RegimeEspecialTributacao",
      "NaturezaOperacao",
      "TipoRecolhimento",
      "ValorCredito"}},
    {"ItensServico",
     {{"DiscriminacaoServico", F::ftString, 256},
      {"Quantidade", F::ftString, 10},
      {"ValorUnitario", F::ftString, 30},
      {"ValorTotal", F::ftString, 30},
      {"Tributavel", F::ftString, 1},
      {"Unidade", F::ftString, 3},
      {"Aliquota", F::ftString, 30},
      {"AliquotaISSST", F::ftString, 30},
      {"ValorISSST", F::ftString, 30},
      {"DescontoIncondicionado", F::ftString, 30}},
     {}},
};

const std::vector<TTabelaDANFSe> &Tabelas()
{
    return kTabelas;
}

// Names of the template objects that frxReportBeforePrint shows or hides according to
// ImprimeCanhoto. They are matched by exact text, so renaming one of them in the template takes it
// out of that control.
constexpr const char *kObjetosCanhoto[] = {"Memo23", "Memo75", "Memo77", "Memo68", "Memo73"};
constexpr int kLinhasItens = 12;

// Qt reads the bytes as UTF-8, so the strings handed to the report must be in that encoding for
// accented letters to come out right.
QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The money columns are declared ftFloat, so the value is handed over as a double and its
// formatting is left to the template. The item grid is different: its amounts are stored as text
// already formatted by Mascara.
QVariant Dinheiro(const Currency &c)
{
    return c.toDouble();
}

// The mask is converted as Latin-1, which is enough for the plain ASCII masks used here, such as
// ",0.00".
QString Mascara(const char *mascara, double valor)
{
    return ReportFormat::FormatFloat(QString::fromLatin1(mascara), valor);
}

// An address without a postal code prints none, not a row of zeros.
std::string CEP(const std::string &cep)
{
    return Trim(cep).empty() ? std::string() : FormatarCEP(cep);
}

// Compares the ending without needing a real path: "danfse.fr3" gives ".fr3", and a text shorter
// than four characters comes back whole, which avoids an out of range substr.
std::string Ultimos4(const std::string &s)
{
    return s.size() >= 4 ? s.substr(s.size() - 4) : s;
}

// The bytes of the file a logo setting names, or the setting's own bytes (the picture itself).
QByteArray BytesDoLogo(const std::string &logo)
{
    // Only a text under 4096 bytes with no zero byte is tried as a file name, so picture data is
    // not normally sent to the file system. When it names no regular file, or the file does not
    // open, control falls to the last line and the setting's own bytes are returned.
    if (logo.size() < 4096 && logo.find('\0') == std::string::npos)
        if (QFile f(Q(logo)); QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly))
            return f.readAll();
    return QByteArray::fromStdString(logo);
}

} // namespace

// ----- alias view ----------------------------------------------------------------------------------------------

TReportAliasDataSet::TReportAliasDataSet(const TReportMemDataSet &tabela,
                                         std::vector<std::pair<QString, QString>> aliases)
    : fTabela(tabela), fAliases(std::move(aliases))
{
    // Each column name is resolved to its index once, here, so that reading a value needs no
    // search by name. The table must therefore have all its columns before the view is built. An
    // alias with no such column, like CodigoMunicipio in Servicos, keeps a negative index, which
    // field and value both test for.
    for (const auto &[campo, alias] : fAliases)
        fCampos.push_back(fTabela.fieldIndex(campo));
}

// Describes the column behind the alias, with the alias as its name. An alias without a column
// gives a default field that carries just the name, so the report still sees it in the list.
TReportField TReportAliasDataSet::field(int index) const
{
    // at() throws std::out_of_range for a bad index, whereas value answers one with an empty
    // QVariant.
    const int campo = fCampos.at(size_t(index));
    TReportField f = campo >= 0 ? fTabela.field(campo) : TReportField{};
    f.name = fAliases.at(size_t(index)).second;
    return f;
}

// Case does not matter here, so "cnpj" in a template finds the alias "Cnpj". The first match wins,
// and -1 means that no alias has the name.
int TReportAliasDataSet::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < fAliases.size(); ++i)
        if (fAliases[i].second.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Translates the alias index into the table's column index before reading. An index out of range,
// or an alias without a column, gives an invalid QVariant and no exception.
QVariant TReportAliasDataSet::value(int row, int fieldIndex) const
{
    const int campo = fieldIndex >= 0 && size_t(fieldIndex) < fCampos.size() ? fCampos[size_t(fieldIndex)] : -1;
    return campo >= 0 ? fTabela.value(row, campo) : QVariant();
}

// The leading ":/" makes this a path in the Qt resources built into the program, not on disk. The
// result is an empty array when the resource cannot be opened, so a caller has to test for that.
QByteArray ModeloDANFSe()
{
    QFile f(QStringLiteral(":/modelos/nfse/danfse.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ----- the printer ---------------------------------------------------------------------------------------------

TZOVaNFSeDANFSeFR::TZOVaNFSeDANFSeFR()
{
    // The tables and their views are created once and live as long as the printer; later calls
    // only replace their rows.
    CriarDataSetsDANFSe();
    // The callback keeps the address of this printer, so it is valid only while the object lives
    // and stays where it was built.
    fReport.OnBeforePrint = [this](TReportComponent &c) { frxReportBeforePrint(c); };
}

TZOVaNFSeDANFSeFR::~TZOVaNFSeDANFSeFR() = default;

// Builds a memory table and its alias view for each entry of kTabelas, in that order. The two
// vectors therefore run in parallel.
void TZOVaNFSeDANFSeFR::CriarDataSetsDANFSe()
{
    for (const TTabelaDANFSe &t : Tabelas())
    {
        auto tabela = std::make_unique<TReportMemDataSet>(QString::fromLatin1(t.Nome));
        std::vector<std::pair<QString, QString>> aliases;
        for (const TCampo &c : t.Campos)
        {
            tabela->addField(QString::fromLatin1(c.Nome), c.Tipo, c.Tamanho);
            // With no alias list, each column is published under its own name, in the order of the
            // table.
            if (t.Aliases.empty())
                aliases.emplace_back(QString::fromLatin1(c.Nome), QString::fromLatin1(c.Nome));
        }
        for (const char *a : t.Aliases)
            aliases.emplace_back(QString::fromLatin1(a), QString::fromLatin1(a));
        // The view must be made before the next line, which moves the pointer away and leaves it
        // null. The move does not change the address of the table itself, so the view goes on
        // reading the same object.
        fDataSets.push_back(std::make_unique<TReportAliasDataSet>(*tabela, std::move(aliases)));
        fTabelas.push_back(std::move(tabela));
    }
}

// Finds a table by its exact name and throws for an unknown one, so a caller needs no null test.
// The method is const but hands out a table that can be changed, because the constness of the
// printer does not reach through the unique_ptr.
TReportMemDataSet &TZOVaNFSeDANFSeFR::Mem(const QString &nome) const
{
    for (const auto &t : fTabelas)
        if (t->name() == nome)
            return *t;
    throw EZOVaNFSeDANFSeFR("Tabela desconhecida: " + nome.toStdString());
}

// The same lookup for callers that should just read the rows.
const TReportMemDataSet &TZOVaNFSeDANFSeFR::Tabela(const QString &nome) const
{
    return Mem(nome);
}

// Returns the view and not the table behind it, so the columns are seen as the report sees them.
// An unknown name throws, as in Mem.
const TReportAliasDataSet &TZOVaNFSeDANFSeFR::DataSet(const QString &nome) const
{
    for (const auto &d : fDataSets)
        if (d->name() == nome)
            return *d;
    throw EZOVaNFSeDANFSeFR("Tabela desconhecida: " + nome.toStdString());
}

// The list is emptied first because this runs on each PrepareReport, and the same views would
// otherwise be added again. The report receives plain pointers; fDataSets remains the owner.
void TZOVaNFSeDANFSeFR::SetDataSetsToFrxReport()
{
    fReport.clearDataSets();
    for (const auto &d : fDataSets)
        fReport.addDataSet(d.get());
}

// Gives the linked source or throws, so the rest of the class can use the reference without
// testing it. The loaders need it even for a single document given by the caller, because the
// issuer and the line break come from its settings.
const TNFSeDocumentosDANFSe &TZOVaNFSeDANFSeFR::Origem() const
{
    if (!ZOVaNFSe())
        throw EZOVaNFSeDANFSeFR("Propriedade ZOVaNFSe não assinalada.");
    return *ZOVaNFSe();
}

// FastFile holds either the path of a template or the template's own XML, and its last four
// characters decide which. "C:/modelos/danfse.fr3" is a path in either case of letters; a text
// with another ending is loaded as XML. A blank setting throws, and so does a path that is not an
// existing file.
void TZOVaNFSeDANFSeFR::CarregarTemplate()
{
    if (Trim(FastFile).empty())
        throw EZOVaNFSeDANFSeFR("Caminho do arquivo de impressão do DANFSe não assinalado.");
    // The extension is read from the text as it stands: ".FR3 " is template text.
    if (UpperCase(Ultimos4(FastFile)) != ".FR3")
    {
        fReport.loadFromXml(QByteArray::fromStdString(FastFile));
        return;
    }
    // Tested before loading so that the error can show the path that was configured.
    if (!QFileInfo(Q(FastFile)).isFile())
        throw EZOVaNFSeDANFSeFR("Caminho do arquivo de impressão do DANFSe \"" + FastFile + "\" inválido.");
    fReport.loadFromFile(Q(FastFile));
}

// Registers the views, loads the template, then fills the tables and prepares the pages. A null
// argument means all the documents of the source. It returns false only when that source is empty;
// a missing template or source throws instead.
bool TZOVaNFSeDANFSeFR::PrepareReport(const TNFSe *NFSe)
{
    SetDataSetsToFrxReport();
    CarregarTemplate();
    // Asked for even when a document is given, so an unlinked source fails before any table is
    // filled.
    const TNFSeDocumentosDANFSe &origem = Origem();
    bool preparado = false;
    if (NFSe)
    {
        CarregaDados(*NFSe);
        fReport.prepare();
        preparado = true;
    }
    else
    {
        for (size_t i = 0; i < origem.Count(); ++i)
        {
            // The tables hold one document at a time, so each one has to be prepared before the
            // next is loaded over it. Only the first passes true to prepare.
            CarregaDados(origem.Item(i));
            fReport.prepare(i == 0);
            preparado = true;
        }
    }
    if (preparado)
        AjustaMargensReports();
    return preparado;
}

// The margins are set on the prepared pages, not on the template, so this has to come after
// prepare. PrepareReport skips it when nothing was prepared.
void TZOVaNFSeDANFSeFR::AjustaMargensReports()
{
    fReport.prepared().setMargins(MargemSuperior, MargemInferior, MargemEsquerda, MargemDireita);
}

// Called by the report for a component before it prints. Where the provider's choices set
// CanhotoDoModelo, it returns at once and the template's own visibility stands; otherwise the
// listed objects follow ImprimeCanhoto and other components are left as they are.
void TZOVaNFSeDANFSeFR::frxReportBeforePrint(TReportComponent &c)
{
    if (EscolhasDoProvedor(Provedor).DANFSe.CanhotoDoModelo)
        return;
    for (const char *nome : kObjetosCanhoto)
        if (c.name == QLatin1String(nome))
            c.visible = ImprimeCanhoto;
}

// Prepares all the documents and returns the result, or null when FastFile is blank or the source
// has none. Without the test for a blank setting, CarregarTemplate would throw. The pages belong
// to fReport, so the pointer must not be deleted or kept beyond the printer's life.
const TPreparedReport *TZOVaNFSeDANFSeFR::PreparedReport()
{
    if (Trim(FastFile).empty() || !PrepareReport(nullptr))
        return nullptr;
    return &fReport.prepared();
}

// Prints the given document, or all of them when the argument is null. An empty source ends
// quietly, with no window and no print job.
void TZOVaNFSeDANFSeFR::ImprimirDANFSe(const TNFSe *NFSe)
{
    if (!PrepareReport(NFSe))
        return;
    const QString titulo = QStringLiteral("DANFSe");
    if (MostraPreview)
    {
        TReportPreview preview(fReport.prepared(), {titulo,
                                                    QStringLiteral("Nota Fiscal de Serviço Eletrônica"),
                                                    {},
                                                    Q(Sistema),
                                                    Q(Sistema),
                                                    Q(Sistema),
                                                    QDateTime::currentDateTime(),
                                                    {}});
        // The preview takes the place of direct printing: once its window closes, the method
        // returns and PrintPrepared is not reached.
        preview.exec();
        return;
    }
    PrintPrepared(fReport.prepared(), Q(Impressora), NumCopias(), titulo, MostraSetup);
}

// Writes one PDF for each document. A null argument stands for all the documents of the source,
// which are listed first by address, so the source must not change its list while the export runs.
void TZOVaNFSeDANFSeFR::ImprimirDANFSePDF(const TNFSe *NFSe)
{
    std::vector<const TNFSe *> notas;
    if (NFSe)
        notas.push_back(NFSe);
    else
        for (size_t i = 0; i < Origem().Count(); ++i)
            notas.push_back(&Origem().Item(i));
    const TReportPdfInfo info{QStringLiteral("DANFSe"),
                              QStringLiteral("Nota Fiscal de Serviço Eletrônica"),
                              {},
                              Q(Sistema),
                              Q(Sistema),
                              Q(Sistema),
                              {},
                              {}};
    // Each file holds its own document: it is prepared alone before its export.
    for (const TNFSe *n : notas)
    {
        // With a document given, PrepareReport either returns true or throws, so an error in one
        // document ends the loop and the files already written stay on disk.
        if (!PrepareReport(n))
            return;
        // A name set by the user wins, with its outer blanks removed. Otherwise the name is made
        // from the document's identifier: an identifier of "123" gives "123-nfse.pdf".
        const std::string nome =
            !Trim(NomeDocumento()).empty() ? Trim(NomeDocumento()) : Origem().GetNumID(*n) + "-nfse.pdf";
        const std::string caminho = IncluirBarra(Trim(GetPathPDF())) + nome;
        // The folder is taken from the complete path, not from GetPathPDF alone, so a subfolder
        // written inside the document name is created as well.
        QDir().mkpath(QFileInfo(Q(caminho)).absolutePath());
        ExportPdf(fReport.prepared(), Q(caminho), info);
        // Overwritten on each turn, so after several documents it holds the path of the last one
        // exported.
        ArquivoPDF = caminho;
    }
}

// ----- data ----------------------------------------------------------------------------------------------------

std::string TZOVaNFSeDANFSeFR::FormatarDocumentoTomador(const std::string &documento)
{
    // The number of digits chooses the format, whatever punctuation came with them: up to 11 is
    // formatted as a CPF, more than that as a CNPJ. So an 11 digit text goes to the first and a 14
    // digit text to the second. An empty document stays empty and is not passed to a formatter.
    if (documento.empty())
        return {};
    const std::string digitos = OnlyNumber(documento);
    return digitos.size() <= 11 ? FormatarCPF(digitos) : FormatarCNPJ(digitos);
}

// Replaces the contents of all the tables with those of one document. Each loader clears its own
// table first, so nothing from the previous document remains when several are printed in a row.
void TZOVaNFSeDANFSeFR::CarregaDados(const TNFSe &NFSe)
{
    CarregaIdentificacao(NFSe);
    CarregaPrestador(NFSe);
    CarregaTomador(NFSe);
    CarregaServicos(NFSe);
    CarregaItensServico(NFSe);
    CarregaParametros(NFSe);
    CarregaTransportadora(NFSe);
}

void TZOVaNFSeDANFSeFR::CarregaIdentificacao(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("Identificacao"));
    // The RPS number, the NFS-e number and the replaced NFS-e number go through this one helper,
    // so they print in the same style, formatted or raw according to the setting.
    const auto numero = [this](const std::string &n) {
        return Q(FormatarNumeroDocumentoNFSe ? ZOVaDFeUtil::FormatarNumeroDocumentoFiscalNFSe(n) : n);
    };
    t.clear();
    t.append();
    // The identifier is the number and the series joined with nothing between them: number "15"
    // and series "A" give "15A".
    t.setValue(QStringLiteral("id"), Q(NFSe.IdentificacaoRps.Numero + NFSe.IdentificacaoRps.Serie));
    t.setValue(QStringLiteral("Numero"), numero(NFSe.IdentificacaoRps.Numero));
    t.setValue(QStringLiteral("Serie"), Q(NFSe.IdentificacaoRps.Serie));
    t.setValue(QStringLiteral("Competencia"), Q(NFSe.Competencia));
    t.setValue(QStringLiteral("NumeroNFSe"), numero(NFSe.Numero));
    t.setValue(QStringLiteral("NFSeSubstituida"), numero(NFSe.NfseSubstituida));
    // The provider decides whether the time is printed. The longer mask yields 19 characters,
    // exactly the width of the DataEmissao column, so a longer mask would need a wider column.
    const bool comHora = EscolhasDoProvedor(Provedor).DANFSe.EmissaoComHora;
    t.setValue(QStringLiteral("DataEmissao"),
               Q(FormatDateTime(comHora ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy", NFSe.DataEmissao)));
    t.setValue(QStringLiteral("CodigoVerificacao"), Q(NFSe.CodigoVerificacao));
    t.setValue(QStringLiteral("LinkNFSe"), Q(NFSe.Link));
}

void TZOVaNFSeDANFSeFR::CarregaPrestador(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("Prestador"));
    const TDadosPrestador &p = NFSe.PrestadorServico;
    const TGeralConfNFSe &geral = Origem().Configuracoes().Geral();
    const TEmitenteConfNFSe &emitente = geral.Emitente;
    const TDadosEmitente &dados = emitente.DadosEmitente;
    const auto campo = [&t](const char *nome, const std::string &valor) {
        t.setValue(QString::fromLatin1(nome), Q(valor));
    };
    t.clear();
    t.append();
    // The issuer's settings, when filled, print in place of what the document says of its provider.
    if (!dados.Endereco.empty())
    {
        // The street address alone selects this branch. From here on the columns come from the
        // settings even where one of them is blank; there is no fallback to the document column by
        // column.
        campo("Cnpj", FormatarCNPJ(emitente.CNPJ));
        campo("InscricaoMunicipal", emitente.InscMun);
        campo("InscricaoEstadual", FormatarIE(dados.InscricaoEstadual, dados.UF));
        campo("RazaoSocial", emitente.RazSocial);
        campo("NomeFantasia", dados.NomeFantasia);
        campo("Endereco", dados.Endereco);
        campo("Numero", dados.Numero);
        campo("Complemento", dados.Complemento);
        campo("Bairro", dados.Bairro);
        campo("CodigoMunicipio", dados.CodigoMunicipio);
        campo("UF", dados.UF);
        campo("CEP", CEP(dados.CEP));
        campo("xMunicipio", dados.Municipio);
        campo("Telefone", FormatarFone(dados.Telefone));
        campo("Email", dados.Email);
    }
    else
    {
        campo("Cnpj", FormatarCNPJ(p.IdentificacaoPrestador.Cnpj));
        campo("InscricaoMunicipal", p.IdentificacaoPrestador.InscricaoMunicipal);
        campo("InscricaoEstadual",
              FormatarIE(p.IdentificacaoPrestador.InscricaoEstadual, p.IdentificacaoPrestador.Endereco.UF));
        campo("RazaoSocial", p.RazaoSocial);
        campo("NomeFantasia", p.NomeFantasia);
        campo("Endereco", p.Endereco.Endereco);
        campo("Numero", p.Endereco.Numero);
        campo("Complemento", p.Endereco.Complemento);
        campo("Bairro", p.Endereco.Bairro);
        campo("CodigoMunicipio", p.Endereco.CodigoMunicipio);
        campo("UF", p.Endereco.UF);
        campo("CEP", CEP(p.Endereco.CEP));
        campo("xMunicipio", p.Endereco.xMunicipio);
        campo("Telefone", FormatarFone(p.Contato.Telefone));
        campo("Email", p.Contato.Email);
    }
    // Outside both branches: the country code comes from the document even when the rest was taken
    // from the settings.
    campo("CodigoPais", std::to_string(p.Endereco.CodigoPais));
}

void TZOVaNFSeDANFSeFR::CarregaTomador(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("Tomador"));
    const TDadosTomador &d = NFSe.Tomador;
    const auto campo = [&t](const char *nome, const std::string &valor) {
        t.setValue(QString::fromLatin1(nome), Q(valor));
    };
    t.clear();
    t.append();
    // The taker may be a person or a company, so the format is chosen from the number of digits,
    // whereas the provider's number is always formatted as a CNPJ.
    campo("CpfCnpj", FormatarDocumentoTomador(d.IdentificacaoTomador.CpfCnpj));
    campo("InscricaoMunicipal", d.IdentificacaoTomador.InscricaoMunicipal);
    campo("InscricaoEstadual", d.IdentificacaoTomador.InscricaoEstadual);
    campo("RazaoSocial", d.RazaoSocial);
    campo("Endereco", d.Endereco.Endereco);
    campo("Numero", d.Endereco.Numero);
    campo("Complemento", d.Endereco.Complemento);
    campo("Bairro", d.Endereco.Bairro);
    campo("CodigoMunicipio", d.Endereco.CodigoMunicipio);
    campo("UF", d.Endereco.UF);
    campo("CEP", CEP(d.Endereco.CEP));
    campo("xMunicipio", d.Endereco.xMunicipio);
    campo("CodigoPais", std::to_string(d.Endereco.CodigoPais));
    campo("Telefone", FormatarFone(d.Contato.Telefone));
    campo("Email", d.Contato.Email);
}

// A row is added even when the document names no carrier, so the report finds one row here in
// every case.
void TZOVaNFSeDANFSeFR::CarregaTransportadora(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("Transportadora"));
    const TDadosTransportadora &d = NFSe.Transportadora;
    t.clear();
    t.append();
    t.setValue(QStringLiteral("Cnpj"), Q(d.xCpfCnpjTrans));
    // The column name has to match the spelling in kTabelas letter by letter.
    t.setValue(QStringLiteral("InscicaoEstadual"), Q(d.xInscEstTrans));
    t.setValue(QStringLiteral("RazaoSocial"), Q(d.xNomeTrans));
    t.setValue(QStringLiteral("Placa"), Q(d.xPlacaTrans));
    t.setValue(QStringLiteral("Endereco"), Q(d.xEndTrans));
    t.setValue(QStringLiteral("CodigoMunicipio"), d.cMunTrans);
    t.setValue(QStringLiteral("NomeMunicipio"), Q(d.xMunTrans));
    t.setValue(QStringLiteral("Sigla"), Q(d.xUFTrans));
    t.setValue(QStringLiteral("BacenPais"), d.cPaisTrans);
    t.setValue(QStringLiteral("NomePais"), Q(d.xPaisTrans));
    // The freight type is an enumeration and its column is an integer, so the number is stored and
    // any wording is up to the template.
    t.setValue(QStringLiteral("TipoFrete"), int(d.vTipoFreteTrans));
}

void TZOVaNFSeDANFSeFR::CarregaServicos(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("Servicos"));
    const TDadosServico &s = NFSe.Servico;
    const TValores &v = s.Valores;
    // The mark that the settings use for a line break inside the service description. With ";" as
    // the mark, "a;b" becomes "a" and "b" separated by a carriage return. When no mark is set, the
    // text goes through untouched.
    const std::string quebra = Origem().Configuracoes().WebServices().QuebradeLinha;
    t.clear();
    t.append();
    t.setValue(QStringLiteral("ItemListaServico"), Q(s.ItemListaServico));
    t.setValue(QStringLiteral("CodigoCnae"), Q(s.CodigoCnae));
    t.setValue(QStringLiteral("CodigoTributacaoMunicipio"), Q(s.CodigoTributacaoMunicipio));
    t.setValue(QStringLiteral("Discriminacao"),
               Q(quebra.empty() ? s.Discriminacao : StringReplace(s.Discriminacao, quebra, "\r", true)));
    t.setValue(QStringLiteral("CodigoPais"), QString::number(s.CodigoPais));
    t.setValue(QStringLiteral("NumeroProcesso"), Q(s.NumeroProcesso));
    t.setValue(QStringLiteral("xItemListaServico"),
               Q(EscolhasDoProvedor(Provedor).DANFSe.DescricaoDaLista ? CodigoToDesc(s.ItemListaServico)
                                                                      : s.xItemListaServico));
    t.setValue(QStringLiteral("ResponsavelRetencao"), Q(ResponsavelRetencaoToStr(s.ResponsavelRetencao)));
    t.setValue(QStringLiteral("Descricao"), Q(s.Descricao));
    // Pairs each money column with the address of its value, so one loop converts them all and
    // none is copied. The addresses point into the document, which outlives this call. A new money
    // column needs an entry here and in kTabelas.
    const std::pair<const char *, const Currency *> valores[] = {
        {"ValorServicos", &v.ValorServicos},
        {"ValorDeducoes", &v.ValorDeducoes},
        {"ValorPis", &v.ValorPis},
        {"ValorCofins", &v.ValorCofins},
        {"ValorInss", &v.ValorInss},
        {"ValorIr", &v.ValorIr},
        {"ValorCsll", &v.ValorCsll},
        {"ValorIss", &v.ValorIss},
        {"OutrasRetencoes", &v.OutrasRetencoes},
        {"BaseCalculo", &v.BaseCalculo},
        {"ValorLiquidoNfse", &v.ValorLiquidoNfse},
        {"ValorIssRetido", &v.ValorIssRetido},
        {"DescontoCondicionado", &v.DescontoCondicionado},
        {"DescontoIncondicionado", &v.DescontoIncondicionado},
        {"OutrosDescontos", &v.OutrosDescontos},
        {"ValorCargaTributaria", &s.ValorCargaTributaria},
        {"PercentualCargaTributaria", &s.PercentualCargaTributaria},
    };
    for (const auto &[nome, valor] : valores)
        t.setValue(QString::fromLatin1(nome), Dinheiro(*valor));
    t.setValue(QStringLiteral("IssRetido"), Q(SituacaoTributariaToDescricao(v.IssRetido)));
    // Kept out of the list above because the rate is stored as it is, without passing through
    // Dinheiro.
    t.setValue(QStringLiteral("Aliquota"), v.Aliquota);
    t.setValue(QStringLiteral("Tributacao"), Q(TributacaoToStr(s.Tributacao)));
    t.setValue(QStringLiteral("FonteCargaTributaria"), Q(s.FonteCargaTributaria));
}

// Loads one row per item. The columns of this table are text, so quantities, prices and rates are
// formatted here and the template prints them as they come.
void TZOVaNFSeDANFSeFR::CarregaItensServico(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("ItensServico"));
    const TItemServicoCollection &itens = NFSe.Servico.ItemServico;
    // No row is added at this point, unlike the other loaders: a document without items leaves the
    // table empty, and the completion below does not apply to it either.
    t.clear();
    for (size_t i = 0; i < itens.Count(); ++i)
    {
        const TItemServicoCollectionItem &it = itens.Items(i);
        t.append();
        t.setValue(QStringLiteral("DiscriminacaoServico"), Q(it.Descricao));
        t.setValue(QStringLiteral("Quantidade"), ReportFormat::FloatToStr(it.Quantidade.toDouble()));
        t.setValue(QStringLiteral("ValorUnitario"), Mascara(",0.00", it.ValorUnitario.toDouble()));
        t.setValue(QStringLiteral("ValorTotal"), Mascara(",0.00", it.ValorTotal.toDouble()));
        t.setValue(QStringLiteral("Tributavel"), Q(SimNaoToStr(it.Tributavel)));
        t.setValue(QStringLiteral("Unidade"), Q(it.Unidade));
        t.setValue(QStringLiteral("Aliquota"), Mascara("0.00", it.Aliquota));
        t.setValue(QStringLiteral("AliquotaISSST"), Mascara("0.00", it.AlicotaISSST.toDouble()));
        t.setValue(QStringLiteral("ValorISSST"), Mascara("0.00", it.ValorISSST.toDouble()));
        t.setValue(QStringLiteral("DescontoIncondicionado"), Mascara("0.00", it.DescontoIncondicionado.toDouble()));
    }
    // The item grid of the form has twelve lines: a short list is completed with blank ones.
    if (itens.Count() >= 1 && itens.Count() < kLinhasItens)
        for (size_t i = itens.Count(); i < size_t(kLinhasItens); ++i)
        {
            // With 3 items, i runs from 3 to 11 and adds nine rows, twelve in all. A list of
            // twelve or more gets none.
            t.append();
            // Blank text is written to every column so that the row prints as an empty line of the
            // grid.
            for (int c = 0; c < t.fieldCount(); ++c)
                t.setValue(t.field(c).name, QString());
        }
}

// Writes to the current row of Parametros, so CarregaParametros must have added that row
// beforehand. An empty setting leaves both columns unset.
void TZOVaNFSeDANFSeFR::CarregaLogo(const std::string &logo, const char *campoNome, const char *campoBytes)
{
    if (logo.empty())
        return;
    TReportMemDataSet &t = Mem(QStringLiteral("Parametros"));
    t.setValue(QString::fromLatin1(campoNome), Q(logo));
    t.setValue(QString::fromLatin1(campoBytes), BytesDoLogo(logo));
}

void TZOVaNFSeDANFSeFR::CarregaLogoPrefeitura()
{
    TReportMemDataSet &t = Mem(QStringLiteral("Parametros"));
    // The text is the inverse of the flag: "0" when ExpandeLogoMarca is on, "1" when it is off.
    // The same flag serves the provider's logo.
    t.setValue(QStringLiteral("LogoPrefExpandido"), QString::fromLatin1(ExpandeLogoMarca ? "0" : "1"));
    t.setValue(QStringLiteral("Nome_Prefeitura"), Q(Prefeitura));
    CarregaLogo(Logo, "imgPrefeitura", "LogoPrefCarregado");
}

void TZOVaNFSeDANFSeFR::CarregaLogoPrestador()
{
    Mem(QStringLiteral("Parametros"))
        .setValue(QStringLiteral("LogoExpandido"), QString::fromLatin1(ExpandeLogoMarca ? "0" : "1"));
    CarregaLogo(PrestLogo, "Imagem", "LogoCarregado");
}

void TZOVaNFSeDANFSeFR::CarregaParametros(const TNFSe &NFSe)
{
    TReportMemDataSet &t = Mem(QStringLiteral("Parametros"));
    const TDadosServico &s = NFSe.Servico;
    const auto campo = [&t](const char *nome, const std::string &valor) {
        t.setValue(QString::fromLatin1(nome), Q(valor));
    };
    // A code that is blank or not a number becomes 0 before the city lookup, so a bad code raises
    // no conversion error here.
    const std::string municipio = CodCidadeToCidade(StrToIntDef(s.CodigoMunicipio, 0));
    // The row must exist before the two logo methods are called further down, because they fetch
    // this same table and write to its current row.
    t.clear();
    t.append();
    campo("OutrasInformacoes", NFSe.OutrasInformacoes);
    campo("NaturezaOperacao", NaturezaOperacaoToDescricao(NFSe.NaturezaOperacao));
    campo("CodigoMunicipio", municipio);
    campo("ExigibilidadeISS", ExigibilidadeISSToDescricao(s.ExigibilidadeISS));
    campo("IncentivadorCultural", SimNaoToDescricao(NFSe.IncentivadorCultural));
    if (EscolhasDoProvedor(Provedor).DANFSe.LegendasPorExtenso)
    {
        campo("RegimeEspecialTributacao", NFSe.RegimeEspecialTributacao == retNenhum
                                              ? "Tributação Normal"
                                              : RegimeEspecialTributacaoToDescricao(NFSe.RegimeEspecialTributacao));
        // Anything other than snSim counts as not opting, including a value that was left
        // undefined.
        campo("OptanteSimplesNacional", NFSe.OptanteSimplesNacional == snSim ? "Optante" : "Não Optante");
        // A fixed text for these providers; the incidence code in the document is not consulted in
        // this branch.
        campo("MunicipioIncidencia", "No Município");
        // Derived from the ISS withholding and not from the document's own TipoRecolhimento: just
        // stRetencao prints as withheld, and any other situation as not withheld.
        campo("TipoRecolhimento", s.Valores.IssRetido == stRetencao ? "Retido" : "Não Retido");
    }
    else
    {
        campo("RegimeEspecialTributacao", RegimeEspecialTributacaoToDescricao(NFSe.RegimeEspecialTributacao));
        campo("OptanteSimplesNacional", SimNaoToDescricao(NFSe.OptanteSimplesNacional));
        // The municipality where the tax falls, which may differ from where the service was rendered.
        campo("MunicipioIncidencia", CodCidadeToCidade(s.MunicipioIncidencia));
        campo("TipoRecolhimento", NFSe.TipoRecolhimento);
    }
    campo("CodigoObra", NFSe.ConstrucaoCivil.CodigoObra);
    campo("Art", NFSe.ConstrucaoCivil.Art);
    campo("InformacoesComplementares", NFSe.InformacoesComplementares);
    t.setValue(QStringLiteral("ValorCredito"), Dinheiro(NFSe.ValorCredito));
    CarregaLogoPrefeitura();
    CarregaLogoPrestador();
    // A setting made only of blanks also counts as missing and gets the default text; a filled one
    // is printed with its blanks as typed.
    campo("Sistema", Trim(Sistema).empty() ? std::string("Kivo - Sistema de Gestão") : Sistema);
    campo("Usuario", Usuario);
    campo("Site", Site);
    // Collects up to two marks, one per line. For a document that is both cancelled and issued in
    // the test environment, the cancellation text comes first and the homologation text follows on
    // the next line.
    std::string mensagem;
    if (NFSe.Cancelada == snSim)
        mensagem = std::string(EscolhasDoProvedor(Provedor).DANFSe.Cancelada);
    if (NFSe.Producao == snNao)
        mensagem = Trim(mensagem + "\n" + "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    // Written even when empty, which is the case for a production document that was not cancelled.
    // If only the homologation mark applies, Trim has already removed the line break that stood
    // before it.
    campo("Mensagem0", mensagem);
}
