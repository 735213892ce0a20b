// The DANFSe: its data sets as templates read them, the template setting, and the delivered template printed to
// PDF and read back with poppler's tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "printing/nfse/ZOVaNFSeDANFSeFR.h"
#include "fiscal/common/ZOVaMail.h"
#include "reports/ReportError.h"
#include "testing/DFeTestSupport.h"
#include "testing/ServidorSMTP.h"

namespace
{

// Runs an outside program to its end and returns what it wrote to standard output. The checks are
// non-fatal, so a failed run still returns the text it has and the caller's own checks follow. On
// a non-zero exit code the program's error output becomes the failure message.
std::string Tool(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    // waitForFinished also returns false when the program could not be started, so a machine
    // without poppler's tools shows up here. The limit of 60000 ms keeps a hung tool from blocking
    // the whole run.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
}

// A plain byte search, case-sensitive. Accented words such as HOMOLOGAÇÃO match because Tool and
// the prepared text both give UTF-8, the encoding the literals are compared in.
bool Contem(const std::string &texto, const std::string &parte)
{
    return texto.find(parte) != std::string::npos;
}

// Reads the template from the source tree at run time, not the copy built into the program.
// ModeloPeloTextoOuPeloArquivo compares the two, which lets the other tests use either one as the
// delivered look.
std::string ModeloEntregue()
{
    QFile f(QStringLiteral(KIVO_RELATORIOS_NFSE_DIR "/danfse.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
}

// A document of a provider in Sao Paulo for a taker whose document is given as the caller has it.
void Preencher(TNFSe &n, const std::string &numero, const std::string &tomador, const std::string &documento)
{
    // The RPS number gets a leading 7 so that it differs from the document's own: "202" gives
    // Numero 202 and RPS 7202. With both filled, the file name must come out as 202A, and a name
    // built from the RPS would read 7202A.
    n.Numero = numero;
    n.IdentificacaoRps.Numero = "7" + numero;
    n.IdentificacaoRps.Serie = "A";
    n.CodigoVerificacao = "ABCD-" + numero;
    n.DataEmissao = EncodeDateTime(2024, 5, 2, 14, 30, 15, 0);
    n.Competencia = "05/2024";
    n.NaturezaOperacao = no1;
    n.RegimeEspecialTributacao = retMicroempresaMunicipal;
    n.OptanteSimplesNacional = snSim;
    n.PrestadorServico.RazaoSocial = "OFICINA DE SISTEMAS LTDA";
    n.PrestadorServico.IdentificacaoPrestador.Cnpj = "11222333000181";
    n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = "12345";
    n.PrestadorServico.Endereco.Endereco = "RUA DAS FLORES";
    n.PrestadorServico.Endereco.Numero = "10";
    n.PrestadorServico.Endereco.CEP = "01310100";
    n.PrestadorServico.Endereco.xMunicipio = "Sao Paulo/SP";
    n.PrestadorServico.Endereco.UF = "SP";
    n.PrestadorServico.Endereco.CodigoPais = 1058;
    n.Tomador.RazaoSocial = tomador;
    n.Tomador.IdentificacaoTomador.CpfCnpj = documento;
    n.Servico.ItemListaServico = "101";
    n.Servico.xItemListaServico = "Analise e desenvolvimento de sistemas.";
    // The bar separates lines. CarregaDados turns it into a carriage return in the Servicos table,
    // and the printed page shows two lines, so both forms are checked further down.
    n.Servico.Discriminacao = "Implantacao do sistema|Treinamento da equipe";
    n.Servico.CodigoMunicipio = "3550308";
    // Deliberately another city than CodigoMunicipio above. Parametros shows one name for each,
    // and with equal codes a mix-up of the two fields would go unseen.
    n.Servico.MunicipioIncidencia = 4106902;
    // The amounts agree with each other: 5% of 1234.56 is 61.728, rounded to 61.73, and the item
    // below is 2 x 617.28 = 1234.56. Change one and the others have to follow, along with the
    // texts the tests look for.
    n.Servico.Valores.ValorServicos = Currency::fromDouble(1234.56);
    n.Servico.Valores.BaseCalculo = Currency::fromDouble(1234.56);
    n.Servico.Valores.Aliquota = 5;
    n.Servico.Valores.ValorIss = Currency::fromDouble(61.73);
    n.Servico.Valores.ValorLiquidoNfse = Currency::fromDouble(1234.56);
    // New appends, so filling the same document twice leaves it with two items. The description
    // carries the taker's name, which makes an item line printed in another document's file
    // visible as well.
    TItemServicoCollectionItem &i = n.Servico.ItemServico.New();
    i.Descricao = "HORA TECNICA DE " + tomador;
    i.Quantidade = Currency::fromDouble(2);
    i.ValorUnitario = Currency::fromDouble(617.28);
    i.ValorTotal = Currency::fromDouble(1234.56);
    i.Aliquota = 5;
}

// Three documents, one printed in homologation, one cancelled and one both, in a list linked to
// the printer under test. The test framework builds a new fixture for each test, so a test may
// change the provider, the margins or the list without touching the next one.
class DANFSe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes its files
        // to an invalid folder.
        ASSERT_TRUE(pasta.isValid());
        Preencher(homologacao, "101", "CLIENTE EM TESTE", "12345678909");
        // Producao set to no is what puts the homologation message on the page. The cancelled
        // document keeps the default, and the tests expect no such message on it.
        homologacao.Producao = snNao;
        Preencher(cancelada, "202", "EMPRESA COMPRADORA SA", "11444777000161");
        cancelada.Cancelada = snSim;
        // The same CPF as the first document's, here with its punctuation. Both have to print as
        // 123.456.789-09, which shows that the digits are taken out before the format is chosen.
        Preencher(ambas, "303", "PESSOA FORMATADA", "123.456.789-09");
        ambas.Cancelada = snSim;
        ambas.Producao = snNao;
        // The list holds pointers to the fixture's own members, and its order is the order of
        // printing: 101, 202, 303. ArquivoPDF ends on the last of them.
        lista.Notas = {&homologacao, &cancelada, &ambas};
        d.setZOVaNFSe(&lista);
        // The template goes in as text. It does not end in ".FR3", so it is not taken for a path.
        d.FastFile = ModeloEntregue();
        d.Sistema = "Kivo Teste";
        d.MostraPreview = false;
        // Nothing in the fixture creates the pdf subfolder; the tests that find their files there
        // rely on the print to create it.
        d.setPathPDF(pasta.path().toStdString() + "/pdf/");
    }

    // The "-" sends pdftotext's result to standard output, where Tool picks it up, so no text file
    // is left beside the PDF.
    std::string Texto(const std::string &pdf)
    {
        return Tool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    }

    // Prepares one document and returns its page texts without writing a PDF, for tests that care
    // only about content. Each page ends in a newline, so a page that reads XX comes back as
    // "XX\n".
    std::string TextoPreparado(const TNFSe &n)
    {
        EXPECT_TRUE(d.PrepareReport(&n));
        std::string r;
        for (int p = 0; p < d.frxReport().prepared().pages.size(); ++p)
            r += d.frxReport().prepared().pageText(p).join(QLatin1Char('\n')).toStdString() + "\n";
        return r;
    }

    // Reads one cell of a table as the last CarregaDados left it; without a call before it there
    // is no document's data to see. An unknown field name fails the check with that name in the
    // message.
    QVariant Valor(const char *tabela, const char *campo, int linha = 0)
    {
        const TReportMemDataSet &t = d.Tabela(QString::fromLatin1(tabela));
        const int i = t.fieldIndex(QString::fromLatin1(campo));
        EXPECT_GE(i, 0) << campo;
        return t.value(linha, i);
    }

    // The order of these members matters. The list is built from cfg, so cfg comes first, and
    // since members are destroyed in reverse order the printer goes before the list and documents
    // it is linked to.
    QTemporaryDir pasta;
    TConfiguracoesNFSe cfg;
    TListaNFSeDANFSe lista{cfg};
    TNFSe homologacao, cancelada, ambas;
    TZOVaNFSeDANFSeFR d;
};

// Prints one document while the linked list holds three, and reads the file back to see that the
// list added neither pages nor text to it.
TEST_F(DANFSe, UmDeTresDocumentosEmPdfComSuasPaginasApenas)
{
    d.ImprimirDANFSePDF(&cancelada);
    const std::string esperado = pasta.path().toStdString() + "/pdf/202A-nfse.pdf";
    EXPECT_EQ(d.ArquivoPDF, esperado);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(esperado)));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/pdf/101A-nfse.pdf"));

    // The expected lines keep pdfinfo's column spacing, so the blanks in them count. The author is
    // the Sistema set in the fixture, and the single page shows that nothing was appended.
    const std::string info = Tool(QStringLiteral("pdfinfo"), {QString::fromStdString(esperado)});
    EXPECT_TRUE(Contem(info, "Subject:         Nota Fiscal de Serviço Eletrônica")) << info;
    EXPECT_TRUE(Contem(info, "Author:          Kivo Teste")) << info;
    EXPECT_TRUE(Contem(info, "Pages:           1")) << info;

    const std::string texto = Texto(esperado);
    EXPECT_TRUE(Contem(texto, "NFSe CANCELADA")) << texto;
    EXPECT_FALSE(Contem(texto, "HOMOLOGAÇÃO")) << texto;
    EXPECT_TRUE(Contem(texto, "OFICINA DE SISTEMAS LTDA"));
    EXPECT_TRUE(Contem(texto, "11.222.333/0001-81"));
    EXPECT_TRUE(Contem(texto, "EMPRESA COMPRADORA SA"));
    EXPECT_TRUE(Contem(texto, "11.444.777/0001-61"));
    EXPECT_TRUE(Contem(texto, "HORA TECNICA DE EMPRESA COMPRADORA SA"));
    EXPECT_TRUE(Contem(texto, "1.234,56"));
    EXPECT_TRUE(Contem(texto, "617,28"));
    EXPECT_TRUE(Contem(texto, "61,73"));
    // The number is padded to fifteen digits with a point after the fourth: 202 becomes
    // 000000000000202 and then 0000.00000000202. That is sixteen characters, the full width of the
    // Numero field.
    EXPECT_TRUE(Contem(texto, "0000.00000000202"));
    // The bar in the source text has become a line break on the page.
    EXPECT_TRUE(Contem(texto, "Implantacao do sistema\nTreinamento da equipe")) << texto;
    // The other documents of the list are not in this one's file.
    EXPECT_FALSE(Contem(texto, "CLIENTE EM TESTE"));
    EXPECT_FALSE(Contem(texto, "PESSOA FORMATADA"));
}

// Without an argument every document of the list is printed to its own file. Each file is then
// checked for its own taker and for the absence of the other two.
TEST_F(DANFSe, TodosOsDocumentosCadaUmNoSeuArquivo)
{
    d.ImprimirDANFSePDF();
    struct Caso
    {
        const char *arquivo;
        const char *tomador;
        const char *documento;
        bool cancelada, homologacao;
    };
    const Caso casos[] = {
        {"101A-nfse.pdf", "CLIENTE EM TESTE", "123.456.789-09", false, true},
        {"202A-nfse.pdf", "EMPRESA COMPRADORA SA", "11.444.777/0001-61", true, false},
        // A CPF already formatted is still a CPF: the format follows the digits.
        {"303A-nfse.pdf", "PESSOA FORMATADA", "123.456.789-09", true, true},
    };
    // The files are read only after all three have been written, so a later document that
    // overwrote or extended an earlier file would be caught here.
    for (const Caso &c : casos)
    {
        const std::string arquivo = pasta.path().toStdString() + "/pdf/" + c.arquivo;
        const std::string texto = Texto(arquivo);
        EXPECT_TRUE(Contem(texto, c.tomador)) << c.arquivo;
        EXPECT_TRUE(Contem(texto, c.documento)) << c.arquivo << texto;
        // Comparing the search result with the flag checks both directions: the message must be
        // there when the document calls for it and must be absent when it does not. The line below
        // does the same for homologation.
        EXPECT_EQ(Contem(texto, "NFSe CANCELADA"), c.cancelada) << c.arquivo;
        EXPECT_EQ(Contem(texto, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), c.homologacao) << c.arquivo;
        for (const Caso &outro : casos)
            if (&outro != &c)
            {
                // The taker's name also stands in the item description, so this covers the item
                // lines as well as the taker's block.
                EXPECT_FALSE(Contem(texto, outro.tomador)) << c.arquivo << " holds " << outro.tomador;
            }
        EXPECT_TRUE(Contem(Tool(QStringLiteral("pdfinfo"), {QString::fromStdString(arquivo)}), "Pages:           1"));
    }
    EXPECT_EQ(d.ArquivoPDF, pasta.path().toStdString() + "/pdf/303A-nfse.pdf");
}

// The same list prepared as one report, where the pages are appended instead of split into files.
TEST_F(DANFSe, PreparadoDeTodosNaOrdemDaLista)
{
    const TPreparedReport *r = d.PreparedReport();
    ASSERT_NE(r, nullptr);
    // One page per document is what lets the loop below use the page index as the list index.
    ASSERT_EQ(r->pages.size(), 3);
    const char *tomadores[] = {"CLIENTE EM TESTE", "EMPRESA COMPRADORA SA", "PESSOA FORMATADA"};
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(r->pageText(p).join(QLatin1Char('\n')).contains(QString::fromLatin1(tomadores[p]))) << p;
    // The template is still set at this point, so the nullptr that follows comes from the empty
    // list alone.
    lista.Notas.clear();
    EXPECT_EQ(d.PreparedReport(), nullptr);
    d.FastFile = "  ";
    EXPECT_EQ(d.PreparedReport(), nullptr);
}

// The message is put together from two independent states of the document, joined by a line break
// when both apply. The full text with both is 57 characters and fits the 100 of Mensagem0.
TEST_F(DANFSe, MensagemInteiraDeCanceladaEHomologacao)
{
    // The document with both messages goes first on purpose. All calls fill the same tables, so a
    // text left over from this one would show in the next two.
    d.CarregaDados(ambas);
    EXPECT_EQ(Valor("Parametros", "Mensagem0").toString().toStdString(),
              "NFSe CANCELADA\nAMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    d.CarregaDados(homologacao);
    EXPECT_EQ(Valor("Parametros", "Mensagem0").toString().toStdString(), "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    d.CarregaDados(cancelada);
    EXPECT_EQ(Valor("Parametros", "Mensagem0").toString().toStdString(), "NFSe CANCELADA");
    // The provider is read while the tables are filled, so it has to be set before CarregaDados.
    // For EL the word stands without the NFSe in front.
    d.Provedor = proEL;
    d.CarregaDados(cancelada);
    EXPECT_EQ(Valor("Parametros", "Mensagem0").toString().toStdString(), "CANCELADA");
}

// One document is changed step by step and loaded again after each change. The expected values
// therefore depend on everything set above them, and a new step is best added at the end.
TEST_F(DANFSe, PreenchimentoDasTabelas)
{
    TNFSe n;
    // An empty Numero is the case of a note not yet numbered. The RPS number and series set below
    // then supply both the identifier, 45A, and the padded number, 0000.00000000045.
    Preencher(n, "", "X", "");
    n.IdentificacaoRps.Numero = "45";
    n.IdentificacaoRps.Serie = "A";
    n.Servico.Valores.IssRetido = stNormal;
    for (int i = 0; i < 2; ++i)
        n.Servico.ItemServico.New().Descricao = "MAIS";
    d.CarregaDados(n);
    EXPECT_EQ(Valor("Identificacao", "id").toString(), "45A");
    EXPECT_EQ(Valor("Identificacao", "Numero").toString(), "0000.00000000045");
    // No replaced note was set, and the field still gets the padded form of nothing, fifteen
    // zeros, not an empty text.
    EXPECT_EQ(Valor("Identificacao", "NFSeSubstituida").toString(), "0000.00000000000");
    EXPECT_EQ(Valor("Identificacao", "DataEmissao").toString(), "02/05/2024");
    // The stNormal set above is written as the code 2. Under EL the same value is shown in words
    // in TipoRecolhimento, as "Não Retido" further down.
    EXPECT_EQ(Valor("Servicos", "IssRetido").toString(), "2");
    EXPECT_EQ(Valor("Servicos", "Discriminacao").toString(), "Implantacao do sistema\rTreinamento da equipe");
    // An empty document number has to stay empty: a mask applied to it would print stray points
    // and dashes. The taker's empty CEP below follows the same rule.
    EXPECT_EQ(Valor("Tomador", "CpfCnpj").toString(), "");
    EXPECT_EQ(Valor("Prestador", "CEP").toString(), "01310-100");
    EXPECT_EQ(Valor("Tomador", "CEP").toString(), "");
    EXPECT_EQ(Valor("Prestador", "CodigoPais").toString(), "1058");
    EXPECT_EQ(Valor("Parametros", "CodigoMunicipio").toString(), "Sao Paulo/SP");
    // The municipality where the tax falls is the document's own, not where the service was rendered.
    EXPECT_EQ(Valor("Parametros", "MunicipioIncidencia").toString(), "Curitiba/PR");
    EXPECT_EQ(Valor("Parametros", "NaturezaOperacao").toString(), "1 - Tributação no município");
    EXPECT_EQ(Valor("Parametros", "RegimeEspecialTributacao").toString(), "1 - Microempresa municipal");
    EXPECT_EQ(Valor("Parametros", "OptanteSimplesNacional").toString(), "Sim");
    EXPECT_EQ(Valor("Parametros", "LogoExpandido").toString(), "1");

    // Three items and nine blank lines make the form's twelve.
    const TReportMemDataSet &itens = d.Tabela(QStringLiteral("ItensServico"));
    // The reference stays good across the later CarregaDados calls, which refill this same table.
    // That is why the count of 15 below can be read through it.
    ASSERT_EQ(itens.rowCount(), 12);
    // Each column has its own number form: the quantity drops its decimals when whole, while
    // prices and rates keep two, with a comma.
    EXPECT_EQ(Valor("ItensServico", "Quantidade").toString(), "2");
    EXPECT_EQ(Valor("ItensServico", "ValorUnitario").toString(), "617,28");
    EXPECT_EQ(Valor("ItensServico", "Aliquota").toString(), "5,00");
    EXPECT_EQ(Valor("ItensServico", "Tributavel").toString(), "1");
    // Rows count from zero: 0 to 2 are the items, 3 to 11 the blank lines. The last blank line is
    // checked for null because those lines hold empty texts, not nulls.
    EXPECT_EQ(Valor("ItensServico", "DiscriminacaoServico", 2).toString(), "MAIS");
    EXPECT_EQ(Valor("ItensServico", "DiscriminacaoServico", 3).toString(), "");
    EXPECT_FALSE(Valor("ItensServico", "DiscriminacaoServico", 11).isNull());
    // Twelve more items make 3 + 12 = 15. Past twelve no blank line is added, and no item is
    // dropped to keep to the form's size.
    for (int i = 0; i < 12; ++i)
        n.Servico.ItemServico.New();
    d.CarregaDados(n);
    EXPECT_EQ(itens.rowCount(), 15);

    n.Servico.ItemServico.Clear();
    n.Servico.ItemServico.New().ValorUnitario = Currency::fromDouble(98765.4);
    d.CarregaDados(n);
    // The point groups the thousands, and the second decimal is filled in: 98765.4 becomes
    // 98.765,40.
    EXPECT_EQ(Valor("ItensServico", "ValorUnitario").toString(), "98.765,40");

    d.Provedor = proEL;
    d.FormatarNumeroDocumentoNFSe = false;
    d.ExpandeLogoMarca = true;
    n.OptanteSimplesNacional = snNao;
    n.RegimeEspecialTributacao = retNenhum;
    d.CarregaDados(n);
    EXPECT_EQ(Valor("Identificacao", "Numero").toString(), "45");
    // The limit counts characters, not bytes: the ã takes two bytes in UTF-8, and the ten
    // characters kept are "Não Optant".
    EXPECT_EQ(Valor("Parametros", "OptanteSimplesNacional").toString(), "Não Optant"); // cut to ten characters
    EXPECT_EQ(Valor("Parametros", "RegimeEspecialTributacao").toString(), "Tributação Normal");
    // The document still names Curitiba as the place of incidence, but for EL a fixed wording
    // takes the place of the city. Compare the "Curitiba/PR" expected above, before the provider
    // was changed.
    EXPECT_EQ(Valor("Parametros", "MunicipioIncidencia").toString(), "No Município");
    EXPECT_EQ(Valor("Parametros", "TipoRecolhimento").toString(), "Não Retido");
    EXPECT_EQ(Valor("Servicos", "xItemListaServico").toString(), "Analise e desenvolvimento de sistemas.");
    // The flag is stored reversed: ExpandeLogoMarca on gives "0" for both logos, and the first
    // load, with it off, gave LogoExpandido "1".
    EXPECT_EQ(Valor("Parametros", "LogoExpandido").toString(), "0");
    EXPECT_EQ(Valor("Parametros", "LogoPrefExpandido").toString(), "0");

    // Only the provider changes between this load and the one before, so the time after the date
    // comes from GINFES alone.
    d.Provedor = proGINFES;
    d.CarregaDados(n);
    EXPECT_EQ(Valor("Identificacao", "DataEmissao").toString(), "02/05/2024 14:30:15");
}

// When the settings name an issuer, its data replaces the provider's in the document. The settings
// reach the printer through the list, which was built from cfg.
TEST_F(DANFSe, DadosDoEmitenteNasConfiguracoesSubstituemOsDoDocumento)
{
    TEmitenteConfNFSe &e = cfg.Geral().Emitente;
    e.CNPJ = "11444777000161";
    e.RazSocial = "EMITENTE CONFIGURADO";
    e.DadosEmitente.Endereco = "AVENIDA CENTRAL";
    e.DadosEmitente.CEP = "80010000";
    e.DadosEmitente.Municipio = "Curitiba";
    d.CarregaDados(cancelada);
    EXPECT_EQ(Valor("Prestador", "RazaoSocial").toString(), "EMITENTE CONFIGURADO");
    EXPECT_EQ(Valor("Prestador", "Cnpj").toString(), "11.444.777/0001-61");
    EXPECT_EQ(Valor("Prestador", "Endereco").toString(), "AVENIDA CENTRAL");
    // The address is replaced as a whole. The settings give no house number, so the field is empty
    // and the document's 10 is not mixed into the configured street.
    EXPECT_EQ(Valor("Prestador", "Numero").toString(), "");
    EXPECT_EQ(Valor("Prestador", "CEP").toString(), "80010-000");
    EXPECT_EQ(Valor("Prestador", "xMunicipio").toString(), "Curitiba");
    EXPECT_EQ(Valor("Prestador", "CodigoPais").toString(), "1058");
}

// A logo setting is either the path of a file, whose bytes are loaded, or the image data itself,
// when no such file exists. One of each is set here.
TEST_F(DANFSe, LogoDeArquivoOuDoProprioTexto)
{
    const QString arquivo = pasta.filePath(QStringLiteral("logo.png"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The escape ends at the P, which is no hex digit. A letter from A to F or a digit right after
    // it would be read as part of the escape and change the first byte.
    f.write("\x89PNG-bytes");
    // Closing writes out what QFile still has buffered; the load below opens the file by its path
    // and would otherwise find it short.
    f.close();
    d.Logo = arquivo.toStdString();
    d.PrestLogo = "nao-e-arquivo";
    d.Prefeitura = "PREFEITURA DE SAO PAULO";
    d.CarregaDados(cancelada);
    EXPECT_EQ(Valor("Parametros", "LogoPrefCarregado").toByteArray(), QByteArray("\x89PNG-bytes"));
    // The path is kept next to the loaded bytes, so a template can use either one.
    EXPECT_EQ(Valor("Parametros", "imgPrefeitura").toString(), arquivo);
    EXPECT_EQ(Valor("Parametros", "LogoCarregado").toByteArray(), QByteArray("nao-e-arquivo"));
    EXPECT_EQ(Valor("Parametros", "Nome_Prefeitura").toString(), "PREFEITURA DE SAO PAULO");
}

// Field lists as "name:type+size" (S text, M money, I integer, B bytes), in table order.
TEST_F(DANFSe, CamposDasSeteTabelas)
{
    // Field order inside each string is part of the check, while the order of the tables is not.
    // Only text fields have a size, and it is the length a value is cut to; the other types show
    // 0. Templates refer to fields by name, so a renamed field breaks the templates that use it.
    const std::map<std::string, std::string> esperado = {
        {"Identificacao", "id:S10 Numero:S16 Serie:S5 Tipo:S1 Competencia:S7 NumeroNFSe:S16 NFSeSubstituida:S16 "
                          "DataEmissao:S19 CodigoVerificacao:S50 LinkNFSe:S500"},
        {"Prestador", "Cnpj:S18 InscricaoMunicipal:S15 InscricaoEstadual:S15 RazaoSocial:S60 NomeFantasia:S60 "
                      "Endereco:S60 Numero:S60 Complemento:S60 Bairro:S60 CodigoMunicipio:S7 UF:S2 CEP:S9 "
                      "xMunicipio:S60 CodigoPais:S4 Telefone:S15 Email:S60"},
        {"Tomador", "CpfCnpj:S18 InscricaoMunicipal:S15 InscricaoEstadual:S15 RazaoSocial:S60 NomeFantasia:S60 "
                    "Endereco:S60 Numero:S60 Complemento:S60 Bairro:S60 CodigoMunicipio:S7 UF:S2 CEP:S9 "
                    "xMunicipio:S60 CodigoPais:S4 Telefone:S15 Email:S60"},
        {"Transportadora", "Cnpj:S18 InscicaoEstadual:S15 RazaoSocial:S60 Placa:S7 Endereco:S60 CodigoMunicipio:I0 "
                           "NomeMunicipio:S60 Sigla:S2 BacenPais:I0 NomePais:S60 TipoFrete:I0"},
        {"Servicos", "ItemListaServico:S6 CodigoCnae:S15 CodigoTributacaoMunicipio:S20 Discriminacao:S2000 "
                     "CodigoPais:S4 NumeroProcesso:S10 xItemListaServico:S300 ResponsavelRetencao:S1 Descricao:S80 "
                     "ValorServicos:M0 ValorDeducoes:M0 ValorPis:M0 ValorCofins:M0 ValorInss:M0 ValorIr:M0 "
                     "ValorCsll:M0 IssRetido:S1 ValorIss:M0 OutrasRetencoes:M0 BaseCalculo:M0 Aliquota:M0 "
                     "ValorLiquidoNfse:M0 ValorIssRetido:M0 DescontoCondicionado:M0 DescontoIncondicionado:M0 "
                     "TotalServicos:M0 TotalNota:M0 Tributacao:S1 OutrosDescontos:M0 ValorCargaTributaria:M0 "
                     "PercentualCargaTributaria:M0 FonteCargaTributaria:S10"},
        {"Parametros", "OutrasInformacoes:S500 NaturezaOperacao:S50 RegimeEspecialTributacao:S80 "
                       "OptanteSimplesNacional:S10 IncentivadorCultural:S10 CodigoMunicipio:S60 ExigibilidadeISS:S60 "
                       "MunicipioIncidencia:S60 TipoRecolhimento:S10 CodigoObra:S60 Art:S60 "
                       "InformacoesComplementares:S500 ValorCredito:M0 LogoPrefExpandido:S1 Nome_Prefeitura:S256 "
                       "imgPrefeitura:S256 LogoPrefCarregado:B0 LogoExpandido:S1 Imagem:S256 LogoCarregado:B0 "
                       "Sistema:S150 Usuario:S50 Site:S50 Mensagem0:S100"},
        {"ItensServico", "DiscriminacaoServico:S256 Quantidade:S10 ValorUnitario:S30 ValorTotal:S30 Tributavel:S1 "
                         "Unidade:S3 Aliquota:S30 AliquotaISSST:S30 ValorISSST:S30 DescontoIncondicionado:S30"},
    };
    // A field type outside the four used here gives "?" and so fails the comparison below.
    const auto letra = [](TReportFieldType t) {
        switch (t)
        {
        case TReportFieldType::ftString: return "S";
        case TReportFieldType::ftFloat: return "M";
        case TReportFieldType::ftInteger: return "I";
        case TReportFieldType::ftBlob: return "B";
        default: return "?";
        }
    };
    // Each table is compared as one string, so a failure prints the whole expected and actual
    // lists and a moved field is easy to spot.
    for (const auto &[nome, campos] : esperado)
    {
        const TReportMemDataSet &t = d.Tabela(QString::fromStdString(nome));
        std::string lido;
        for (int i = 0; i < t.fieldCount(); ++i)
            lido += (i ? " " : "") + t.field(i).name.toStdString() + ":" + letra(t.field(i).type) +
                    std::to_string(t.field(i).size);
        EXPECT_EQ(lido, campos) << nome;
    }
}

TEST_F(DANFSe, AliasesDosDataSets)
{
    // Joins the aliases in their order and checks on the way that each stands for the field of its
    // own name, so that the lists below need only one name per entry.
    const auto aliases = [this](const char *nome) {
        std::string r;
        for (const auto &[campo, alias] : d.DataSet(QString::fromLatin1(nome)).Aliases())
        {
            EXPECT_EQ(campo, alias);
            r += (r.empty() ? "" : " ") + alias.toStdString();
        }
        return r;
    };
    // This order is not the table's: here ExigibilidadeISS comes first, while the Parametros table
    // begins with OutrasInformacoes. The list is written out in full because it cannot be derived
    // from the table.
    EXPECT_EQ(aliases("Parametros"),
              "ExigibilidadeISS CodigoMunicipio MunicipioIncidencia OutrasInformacoes InformacoesComplementares "
              "CodigoObra Art Imagem LogoExpandido LogoCarregado imgPrefeitura LogoPrefExpandido LogoPrefCarregado "
              "Nome_Prefeitura Mensagem0 Sistema Usuario Site IncentivadorCultural OptanteSimplesNacional "
              "RegimeEspecialTributacao NaturezaOperacao TipoRecolhimento ValorCredito");
    EXPECT_EQ(aliases("Servicos"),
              "ItemListaServico CodigoCnae CodigoTributacaoMunicipio Discriminacao CodigoMunicipio CodigoPais "
              "ExigibilidadeISS MunicipioIncidencia NumeroProcesso xItemListaServico ResponsavelRetencao Descricao "
              "ValorServicos ValorDeducoes ValorPis ValorCofins ValorInss ValorIr ValorCsll IssRetido ValorIss "
              "OutrasRetencoes BaseCalculo Aliquota ValorLiquidoNfse ValorIssRetido DescontoCondicionado "
              "DescontoIncondicionado TotalNota Tributacao OutrosDescontos ValorCargaTributaria "
              "PercentualCargaTributaria FonteCargaTributaria");
    // For these five the aliases are simply the table's fields in table order, so the table itself
    // serves as the expected value.
    for (const char *nome : {"Identificacao", "Prestador", "Tomador", "Transportadora", "ItensServico"})
    {
        const TReportMemDataSet &t = d.Tabela(QString::fromLatin1(nome));
        std::string campos;
        for (int i = 0; i < t.fieldCount(); ++i)
            campos += (i ? " " : "") + t.field(i).name.toStdString();
        EXPECT_EQ(aliases(nome), campos) << nome;
    }
    // The three Servicos aliases without a field read as empty; a template that names them still prepares.
    d.FastFile = R"(<report name="X"><page paper="A4"><band type="title" name="T" height="10">)"
                 R"(<text name="A" left="0" top="0" width="100" height="5">X[Servicos.CodigoMunicipio])"
                 R"([Servicos.ExigibilidadeISS][Servicos.MunicipioIncidencia]X</text>)"
                 R"(</band></page></report>)";
    // The template puts the three fields between two X, so an error text or a default value in
    // place of an empty one would stand between them.
    EXPECT_EQ(TextoPreparado(cancelada), "XX\n");
    // The reverse case: TotalServicos is a field of the table but has no alias, so a template
    // cannot reach it.
    EXPECT_EQ(d.DataSet(QStringLiteral("Servicos")).fieldIndex(QStringLiteral("TotalServicos")), -1);
}

// FastFile is judged by its last four characters alone. The steps go through an empty setting, a
// path with no file behind it, a text that is no template and a real file.
TEST_F(DANFSe, ModeloPeloTextoOuPeloArquivo)
{
    d.FastFile = "";
    try
    {
        // The call has to throw, so the line after it is reached only when it did not. The try
        // block is used instead of EXPECT_THROW because the wording of the message is checked too.
        d.PrepareReport(&cancelada);
        ADD_FAILURE();
    }
    catch (const EZOVaNFSeDANFSeFR &e)
    {
        EXPECT_STREQ(e.what(), "Caminho do arquivo de impressão do DANFSe não assinalado.");
    }
    const std::string falta = pasta.path().toStdString() + "/falta.FR3";
    d.FastFile = falta;
    try
    {
        d.PrepareReport(&cancelada);
        ADD_FAILURE();
    }
    catch (const EZOVaNFSeDANFSeFR &e)
    {
        EXPECT_EQ(std::string(e.what()), "Caminho do arquivo de impressão do DANFSe \"" + falta + "\" inválido.");
    }
    // A blank after the extension makes it text, which is no template.
    d.FastFile = falta + " ";
    // With the blank added the last four characters are "FR3 ", so the path is handed to the
    // engine as template text. The error is then the engine's own and not the printer's.
    EXPECT_THROW(d.PrepareReport(&cancelada), EReportError);

    // The extension is in small letters here, which must count as ".FR3" just the same.
    const QString arquivo = pasta.filePath(QStringLiteral("danfse.fr3"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(ModeloEntregue()));
    f.close();
    d.FastFile = arquivo.toStdString();
    EXPECT_TRUE(Contem(TextoPreparado(cancelada), "EMPRESA COMPRADORA SA"));

    // The template the program carries is the one of the source tree.
    EXPECT_EQ(ModeloDANFSe().toStdString(), ModeloEntregue());
}

// A source is required even when the document is passed in directly. Both forms of the call must
// end in the same message.
TEST_F(DANFSe, SemFonteNadaSeImprime)
{
    d.setZOVaNFSe(nullptr);
    // The casts give both entries one type; a bare nullptr and a pointer to a non-const document
    // would not form a list the loop can go through.
    for (const TNFSe *n : {static_cast<const TNFSe *>(nullptr), static_cast<const TNFSe *>(&cancelada)})
    {
        try
        {
            d.PrepareReport(n);
            ADD_FAILURE();
        }
        catch (const EZOVaNFSeDANFSeFR &e)
        {
            EXPECT_STREQ(e.what(), "Propriedade ZOVaNFSe não assinalada.");
        }
    }
}

// The receipt stub follows ImprimeCanhoto on each preparation, so switching it between calls on
// the same printer takes effect at once. EL is the exception, checked last.
TEST_F(DANFSe, CanhotoConformeOPedidoSalvoNoProvedorEL)
{
    // Without a request the stub is absent. Two of its texts are looked for, so hiding only a part
    // of it would still fail.
    EXPECT_FALSE(Contem(TextoPreparado(cancelada), "RECEBI(EMOS)"));
    EXPECT_FALSE(Contem(TextoPreparado(cancelada), "DATA DE RECEBIMENTO"));
    d.ImprimeCanhoto = true;
    EXPECT_TRUE(Contem(TextoPreparado(cancelada), "RECEBI(EMOS) DE OFICINA DE SISTEMAS LTDA"));
    EXPECT_TRUE(Contem(TextoPreparado(cancelada), "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"));
    // EL's stub keeps what the template says, whatever was asked.
    d.ImprimeCanhoto = false;
    d.Provedor = proEL;
    EXPECT_TRUE(Contem(TextoPreparado(cancelada), "DATA DE RECEBIMENTO"));
}

// Only a margin above zero replaces the template's. The 0 and the -1 leave top and bottom at the
// template's 8, while 0.6 and 3 are taken as given; 0.6 also shows that fractions are not rounded
// away.
TEST_F(DANFSe, MargensAcimaDeZeroSubstituemAsDoModelo)
{
    d.MargemSuperior = 0;
    d.MargemInferior = -1;
    d.MargemEsquerda = 0.6;
    d.MargemDireita = 3;
    ASSERT_TRUE(d.PrepareReport(&cancelada));
    const TPreparedPage &p = d.frxReport().prepared().pages.at(0);
    EXPECT_DOUBLE_EQ(p.marginTop, 8);
    EXPECT_DOUBLE_EQ(p.marginBottom, 8);
    EXPECT_DOUBLE_EQ(p.marginLeft, 0.6);
    EXPECT_DOUBLE_EQ(p.marginRight, 3);
}

// A source that records what it is told about its printer: the pointer when one is linked, nullptr
// when it is released. It makes the source's side of the link visible to the test below.
struct FonteTeste : TListaNFSeDANFSe
{
    using TListaNFSeDANFSe::TListaNFSeDANFSe;
    TZOVaNFSeDANFSeClass *DANFSE = nullptr;
    void DANFSeLigado(TZOVaNFSeDANFSeClass *d) override { DANFSE = d; }
};

// First the base class's print operations, which only throw, then the link between printer and
// source: taken over, dropped, and ended by the destruction of either side.
TEST(DANFSeBase, OperacoesDaBaseELigacaoNosDoisSentidos)
{
    TZOVaNFSeDANFSeClass base;
    // Each operation of the base throws with its own name as the message. The member pointers let
    // one loop call all three and compare the names.
    for (const auto &[operacao, nome] :
         std::initializer_list<std::pair<void (TZOVaNFSeDANFSeClass::*)(const TNFSe *), const char *>>{
             {&TZOVaNFSeDANFSeClass::VisualizarDANFSe, "VisualizarDANFSe"},
             {&TZOVaNFSeDANFSeClass::ImprimirDANFSe, "ImprimirDANFSe"},
             {&TZOVaNFSeDANFSeClass::ImprimirDANFSePDF, "ImprimirDANFSePDF"}})
    {
        try
        {
            (base.*operacao)(nullptr);
            ADD_FAILURE() << nome;
        }
        catch (const EZOVaNFSeDANFSe &e)
        {
            EXPECT_STREQ(e.what(), nome);
        }
    }
    TConfiguracoesNFSe cfg;
    FonteTeste fonte(cfg);
    // Held by pointer so that this printer can be destroyed in the middle of the test while the
    // source lives on.
    auto outro = std::make_unique<TZOVaNFSeDANFSeFR>();
    base.setZOVaNFSe(&fonte);
    EXPECT_EQ(fonte.DANFSE, &base);
    // A second printer takes the source over: the first is left without one, and letting go of nothing
    // touches the second's link.
    outro->setZOVaNFSe(&fonte);
    EXPECT_EQ(fonte.DANFSE, outro.get());
    EXPECT_EQ(base.ZOVaNFSe(), nullptr);
    base.setZOVaNFSe(nullptr);
    // Releasing a printer that has no source must not clear the source's pointer, which by now
    // belongs to the other printer.
    EXPECT_EQ(fonte.DANFSE, outro.get());
    EXPECT_EQ(outro->ZOVaNFSe(), &fonte);
    outro.reset();
    // The printer's destructor has told the source, which would otherwise keep the address of a
    // destroyed object.
    EXPECT_EQ(fonte.DANFSE, nullptr);
    // The source freed before its printer: the printer is left without a source, not pointing at freed memory
    // (the sanitizer build sees a dangling one).
    {
        FonteTeste passageira(cfg);
        base.setZOVaNFSe(&passageira);
        ASSERT_EQ(base.ZOVaNFSe(), &passageira);
    }
    EXPECT_EQ(base.ZOVaNFSe(), nullptr);
    // The printer that lost its source to destruction can be linked again like a new one.
    base.setZOVaNFSe(&fonte);
    EXPECT_EQ(fonte.DANFSE, &base);
}

// PathPDF gives the plain folder until the settings of the source ask for subfolders, which are
// then built from the document in the list.
TEST(DANFSeBase, PastaDoPdfPelaRegraDaFonte)
{
    TConfiguracoesNFSe cfg;
    TListaNFSeDANFSe lista(cfg);
    TZOVaNFSeDANFSeClass d;
    d.setZOVaNFSe(&lista);
    QTemporaryDir pasta;
    const std::string notas = pasta.path().toStdString() + "/notas/";
    d.UsaSeparadorPathPDF = true;
    d.setPathPDF(notas);
    // UsaSeparadorPathPDF is already on, but no separation is set in the configuration yet, so the
    // folder comes back unchanged.
    EXPECT_EQ(d.PathPDF(), notas);
    TNFSe n;
    n.PrestadorServico.IdentificacaoPrestador.Cnpj = "11.222.333/0001-81";
    // The two dates lie in different months and years, so the result tells which one was used:
    // EmissaoPathNFSe picks the document's issue date, giving 202307 and not 202401.
    n.DataEmissao = EncodeDate(2023, 7, 9);
    n.DataEmissaoRps = EncodeDate(2024, 1, 1);
    lista.Notas = {&n};
    cfg.Arquivos().SepararPorCNPJ = true;
    cfg.Arquivos().setSepararPorMes(true);
    cfg.Arquivos().EmissaoPathNFSe = true;
    cfg.Arquivos().AdicionarLiteral = true;
    // The parts come in a fixed order: the CNPJ reduced to its digits, then year and month, then
    // the literal NFSe, with a separator at the end.
    EXPECT_EQ(d.PathPDF(), notas + "11222333000181/202307/NFSe/");
}

// The identifier is a number followed by the RPS series. The RPS number stands in while the
// document has none, so the same document changes from 12A to 900A once numbered, and its PDF name
// changes with it.
TEST(DANFSeBase, IdentificadorDoDocumento)
{
    TConfiguracoesNFSe cfg;
    TListaNFSeDANFSe lista(cfg);
    TNFSe n;
    n.IdentificacaoRps.Numero = "12";
    n.IdentificacaoRps.Serie = "A";
    EXPECT_EQ(lista.GetNumID(n), "12A");
    n.Numero = "900";
    EXPECT_EQ(lista.GetNumID(n), "900A");
}

} // namespace

namespace
{

// The component's own print calls reach the printer it is linked to, one document or all, and stop with the
// engine's message once the link is gone.
TEST(DANFSeDoComponente, OComponenteImprimePeloDANFSeLigado)
{
    // The folder is declared first and so is destroyed last, after the component and the printer
    // that use it.
    QTemporaryDir pasta;
    TZOVaNFSe componente;
    Preencher(componente.NotasFiscais().Add().NFSe(), "101", "CLIENTE EM TESTE", "12345678909");
    Preencher(componente.NotasFiscais().Add().NFSe(), "202", "EMPRESA COMPRADORA SA", "11444777000161");
    TZOVaNFSeDANFSeFR d;
    d.FastFile = ModeloEntregue();
    d.MostraPreview = false;
    d.setPathPDF(pasta.path().toStdString() + "/");
    {
        componente.SetDANFSE(&d);
        EXPECT_EQ(componente.DANFSE(), &d);
        ASSERT_NE(d.ZOVaNFSe(), nullptr);
        EXPECT_EQ(d.ZOVaNFSe()->Count(), 2u);
        // Items counts from zero, so this is the second document, 202. The printer must receive
        // that one alone although its source holds two.
        componente.NotasFiscais().Items(1).ImprimirPDF();
        const std::string arquivo = pasta.path().toStdString() + "/202A-nfse.pdf";
        EXPECT_EQ(d.ArquivoPDF, arquivo);
        const std::string texto =
            Tool(QStringLiteral("pdftotext"), {QString::fromStdString(arquivo), QStringLiteral("-")});
        EXPECT_TRUE(Contem(texto, "EMPRESA COMPRADORA SA"));
        EXPECT_FALSE(Contem(texto, "CLIENTE EM TESTE"));
        componente.NotasFiscais().ImprimirPDF();
        EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("101A-nfse.pdf"))));
        // Unlinking from the component's side must clear both ends, as the checks after the block
        // show.
        componente.SetDANFSE(nullptr);
    }
    EXPECT_EQ(componente.DANFSE(), nullptr);
    EXPECT_EQ(d.ZOVaNFSe(), nullptr);
    try
    {
        componente.NotasFiscais().Items(0).ImprimirPDF();
        ADD_FAILURE() << "printed without a printer";
    }
    catch (const EZOVaNFSeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente DANFSE não associado.");
    }
}

// The component set to its city, whose provider file is the national 1.00 one under the provider's name.
void Configurar(TZOVaNFSe &componente, const QTemporaryDir &pasta, const std::string &provedor)
{
    // The provider file is copied under the name asked for, so the content is the same for every
    // provider tested and a difference in the print comes from the name alone.
    QFile::copy(QStringLiteral(KIVO_NFSE_PROVEDORES_DIR "/ABRASFv1.ini"),
                pasta.filePath(QString::fromStdString(provedor + ".ini")));
    QFile cidades(pasta.filePath(QStringLiteral("Cidades.ini")));
    // Being in a helper, a fatal failure here returns only from the helper and the calling test
    // goes on. The caller therefore checks the resulting provider itself.
    ASSERT_TRUE(cidades.open(QIODevice::WriteOnly));
    // The section name is the city code set at the end of this function. It leads to the Provedor
    // entry, which in turn names the file copied above.
    cidades.write(QByteArray::fromStdString("[3550308]\nProvedor=" + provedor +
                                            "\nNome=Sao Paulo\nUF=SP\nNomeURL_H=h.teste\nNomeURL_P=p.teste\n"));
    // Closed before the configuration is pointed at it, so that the complete text is on disk when
    // the city is looked up.
    cidades.close();
    auto &g = componente.Configuracoes().Geral();
    // Both folders are set before the city code, so the two files can be found when the code is
    // resolved to its provider.
    g.PathIniCidades = pasta.path().toStdString();
    g.PathIniProvedor = pasta.path().toStdString();
    g.setCodigoMunicipio(3550308);
}

// A document printed through the component is printed as its provider prints it: GINFES with the time of issue.
TEST(DANFSeDoComponente, ImpressoConformeOProvedorDoComponente)
{
    const struct
    {
        const char *nome;
        TnfseProvedor provedor;
        bool comHora;
    } casos[] = {{"GINFES", proGINFES, true}, {"ABRASFv1", proABRASFv1, false}};
    for (const auto &[nome, provedor, comHora] : casos)
    {
        SCOPED_TRACE(nome);
        QTemporaryDir pasta;
        TZOVaNFSe componente;
        Configurar(componente, pasta, nome);
        // Stops here if the city did not lead to the expected provider; the checks on the printed
        // date would otherwise fail for an unrelated reason.
        ASSERT_EQ(componente.Configuracoes().Geral().Provedor(), provedor);
        Preencher(componente.NotasFiscais().Add().NFSe(), "101", "CLIENTE EM TESTE", "12345678909");
        TZOVaNFSeDANFSeFR d;
        d.FastFile = ModeloEntregue();
        d.MostraPreview = false;
        d.setPathPDF(pasta.path().toStdString() + "/");
        componente.SetDANFSE(&d);
        componente.NotasFiscais().Items(0).ImprimirPDF();
        // The test does not set the printer's provider. It has to arrive from the component
        // through the print call.
        EXPECT_EQ(d.Provedor, provedor);
        const std::string texto =
            Tool(QStringLiteral("pdftotext"), {QString::fromStdString(d.ArquivoPDF), QStringLiteral("-")});
        EXPECT_TRUE(Contem(texto, "02/05/2024")) << texto;
        // The date is expected for both providers, the time for GINFES only, so its absence on the
        // other is checked as well.
        EXPECT_EQ(Contem(texto, "14:30:15"), comHora) << texto;
    }
}

// One printer serves a component at a time, whichever side links: the component's own setter takes the printer
// from the component it served, and the printer taken to another component leaves the first without one.
TEST(DANFSeDoComponente, LigacaoRefeitaPeloComponente)
{
    QTemporaryDir pasta;
    // The components are declared before the printers, so they outlive them. The tests further
    // down cover the opposite order.
    TZOVaNFSe a, b;
    Preencher(a.NotasFiscais().Add().NFSe(), "101", "CLIENTE EM TESTE", "12345678909");
    Preencher(b.NotasFiscais().Add().NFSe(), "202", "EMPRESA COMPRADORA SA", "11444777000161");
    TZOVaNFSeDANFSeFR p1, p2;
    for (TZOVaNFSeDANFSeFR *p : {&p1, &p2})
    {
        p->FastFile = ModeloEntregue();
        p->MostraPreview = false;
        p->setPathPDF(pasta.path().toStdString() + "/");
    }
    a.SetDANFSE(&p1);
    EXPECT_EQ(p1.Componente(), &a);
    // A second printer on the component: the first is released.
    a.SetDANFSE(&p2);
    EXPECT_EQ(p1.ZOVaNFSe(), nullptr);
    EXPECT_EQ(p1.Componente(), nullptr);
    EXPECT_EQ(p2.Componente(), &a);
    // The print must go to the second printer; the first, already released, takes no part in it.
    a.NotasFiscais().Items(0).ImprimirPDF();
    EXPECT_EQ(p2.ArquivoPDF, pasta.path().toStdString() + "/101A-nfse.pdf");

    // The printer taken by another component: the first component loses it.
    b.SetDANFSE(&p2);
    EXPECT_EQ(a.DANFSE(), nullptr);
    EXPECT_EQ(p2.Componente(), &b);
    b.NotasFiscais().Items(0).ImprimirPDF();
    EXPECT_EQ(p2.ArquivoPDF, pasta.path().toStdString() + "/202A-nfse.pdf");
    // The printer given a plain list: the component it served is told.
    TConfiguracoesNFSe cfg;
    TListaNFSeDANFSe lista(cfg);
    // The list is declared after the printer, so it is destroyed first, while the two are still
    // linked, and has to release the printer on its way out.
    p2.setZOVaNFSe(&lista);
    EXPECT_EQ(b.DANFSE(), nullptr);
    EXPECT_EQ(p2.Componente(), nullptr);
    EXPECT_EQ(p2.ZOVaNFSe(), &lista);
}

// After a send the program loads the returned note from its file and prints it: in homologation the DANFSe says it
// has no fiscal value, in production it does not.
TEST(DANFSeDoComponente, NotaCarregadaDoArquivoSaiComAMarcaDoAmbiente)
{
    // Both passes load the same file and differ only in the environment of the configuration, so
    // the mark on the page can come only from that setting.
    for (const auto &[ambiente, marcada] : {std::pair{taHomologacao, true}, std::pair{taProducao, false}})
    {
        SCOPED_TRACE(marcada ? "homologação" : "produção");
        QTemporaryDir pasta;
        TZOVaNFSe componente;
        // Set up as the program sets it: the city of an ABRASF 2.04 provider, the environment of the send.
        QFile::copy(QStringLiteral(KIVO_NFSE_PROVEDORES_DIR "/ABRASFv2.ini"),
                    pasta.filePath(QStringLiteral("ABRASFv2.ini")));
        QFile cidades(pasta.filePath(QStringLiteral("Cidades.ini")));
        ASSERT_TRUE(cidades.open(QIODevice::WriteOnly));
        cidades.write("[5103403]\nProvedor=ABRASFv2\nNome=Cuiaba\nUF=MT\nNomeURL_H=h.teste\nNomeURL_P=p.teste\n");
        cidades.close();
        auto &g = componente.Configuracoes().Geral();
        g.PathIniCidades = pasta.path().toStdString();
        g.PathIniProvedor = pasta.path().toStdString();
        // The code names the section written to the city file above, and the folders must be set
        // by then, as in Configurar.
        g.setCodigoMunicipio(5103403);
        componente.Configuracoes().WebServices().Ambiente = ambiente;
        ASSERT_TRUE(componente.NotasFiscais().LoadFromFile(KIVO_NFSE_TESTE_DIR "/abrasf204-nfse.xml"));
        TZOVaNFSeDANFSeFR d;
        d.FastFile = ModeloEntregue();
        d.MostraPreview = false;
        d.setPathPDF(pasta.path().toStdString() + "/");
        componente.SetDANFSE(&d);
        componente.NotasFiscais().ImprimirPDF();
        // Fatal, since without a file name there is nothing for pdftotext to read and the checks
        // below would say little.
        ASSERT_FALSE(d.ArquivoPDF.empty());
        const std::string texto =
            Tool(QStringLiteral("pdftotext"), {QString::fromStdString(d.ArquivoPDF), QStringLiteral("-")});
        // A name from the loaded file shows that the note was really read and printed. Without it
        // an empty page would pass the check that the mark is absent in production.
        EXPECT_TRUE(Contem(texto, "AGRO PET LTDA")) << texto;
        EXPECT_EQ(Contem(texto, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), marcada) << texto;
    }
}

// Follows one note through its mail: refused without a mailer, refused without a printer, sent
// without keeping the PDF, failed on the way, and sent again with the PDF kept.
TEST(DANFSeDoComponente, EmailLevaORpsSemSenhaEOPdfDoDocumento)
{
    QTemporaryDir pasta;
    TZOVaNFSe componente;
    Preencher(componente.NotasFiscais().Add().NFSe(), "101", "CLIENTE EM TESTE", "12345678909");
    Preencher(componente.NotasFiscais().Add().NFSe(), "202", "EMPRESA COMPRADORA SA", "11444777000161");
    NotaFiscal &nota = componente.NotasFiscais().Items(1);
    // As a layout that carries the issuer's password writes it (Elotech).
    nota.SetXMLOriginal("<Rps><Numero>7202</Numero><IdentificacaoRequerente><Senha>s&amp;nha</Senha>"
                        "</IdentificacaoRequerente></Rps>");
    try
    {
        // The last argument turns the PDF off, so the mailer is the only thing lacking and the
        // message cannot be the one about the printer.
        nota.EnviarEmail("cliente@destino.teste", "NFS-e 202", nullptr, false);
        ADD_FAILURE() << "sent without a mailer";
    }
    catch (const EZOVaNFSeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente ZOVaMail não associado");
    }

    kivotest::TServidorSMTP servidor;
    TZOVaMail mail;
    mail.Host = "127.0.0.1";
    // The test server's port is known only once it is running, so it is asked for and not written
    // as a constant.
    mail.Port = std::to_string(servidor.Porta());
    mail.From = "nfse@empresa.teste";
    mail.ArquivoCA = kivotest::TCertificadosTeste::Instancia().CA;
    mail.TimeOut = 10000;
    componente.setMAIL(&mail);
    // The PDF asked for with no printer linked: refused, nothing sent.
    try
    {
        nota.EnviarEmail("cliente@destino.teste", "NFS-e 202");
        ADD_FAILURE() << "sent without the PDF";
    }
    catch (const EZOVaNFSeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente DANFSE não associado.");
    }
    // The refusal has to come before anything goes out. It also means that the next mail is still
    // the server's first message, which the numbering below depends on.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(servidor.CaminhoMensagem(1))));

    TZOVaNFSeDANFSeFR d;
    d.FastFile = ModeloEntregue();
    d.MostraPreview = false;
    d.setPathPDF(pasta.path().toStdString() + "/");
    componente.SetDANFSE(&d);
    const std::string pdf = pasta.path().toStdString() + "/202A-nfse.pdf";
    const std::vector<std::string> mensagem = {"Segue a nota."};
    // The true asks for the PDF and the final false asks for it to be deleted once the mail is
    // done.
    nota.EnviarEmail("cliente@destino.teste", "NFS-e 202", &mensagem, true, nullptr, nullptr, nullptr, false);
    const std::string partes = kivotest::PartesEmail(servidor.CaminhoMensagem(1));
    // The attachment is named after the document, 202A, although the XML inside carries the RPS
    // number 7202. Only the text of Senha is replaced; the elements around it stay as they were.
    EXPECT_TRUE(Contem(partes, "text/xml 202A-nfse.xml <Rps><Numero>7202</Numero><IdentificacaoRequerente><Senha>"
                               "*********</Senha></IdentificacaoRequerente></Rps>"))
        << partes;
    // Looked for both as written in the XML and with the entity decoded, since a copy that had
    // been parsed again could hold the second form.
    EXPECT_FALSE(Contem(partes, "s&amp;nha"));
    EXPECT_FALSE(Contem(partes, "s&nha"));
    // The failure message is cut to 300 characters because the parts include the body of a PDF.
    EXPECT_TRUE(Contem(partes, "application/pdf 202A-nfse.pdf %PDF")) << partes.substr(0, 300);
    EXPECT_TRUE(Contem(partes, "Subject: NFS-e 202"));
    EXPECT_TRUE(Contem(servidor.Envelope(1), "cliente@destino.teste"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf))); // not kept when asked so
    EXPECT_EQ(componente.Status(), stNFSeIdle);
    // The message the provider needs stays whole: only copies are masked.
    EXPECT_TRUE(Contem(nota.XMLOriginal(), "<Senha>s&amp;nha</Senha>"));

    // A mail that fails removes the PDF just the same, and the component is idle again.
    mail.Port = "1";
    // Any exception will do, since the failure comes from the connection and its type is the
    // mailer's matter. What counts is the state afterwards: no PDF left in the folder and an idle
    // component.
    EXPECT_ANY_THROW(
        nota.EnviarEmail("cliente@destino.teste", "NFS-e 202", nullptr, true, nullptr, nullptr, nullptr, false));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_EQ(componente.Status(), stNFSeIdle);
    // Kept when asked.
    mail.Port = std::to_string(servidor.Porta());
    // With the default arguments the PDF is attached and stays in the folder, in contrast to the
    // two calls above.
    nota.EnviarEmail("cliente@destino.teste", "NFS-e 202");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
}

} // namespace

namespace
{
// The printer linked to the component itself: either printer or component may be freed first, one printer serves a
// component at a time, and an engine of another kind is refused with the link left as it was.
TEST(DANFSeDoComponente, LigacaoDaImpressoraAoProprioComponente)
{
    // Held by pointer so that the component can be destroyed before the printers, which is the
    // last part of this test.
    auto a = std::make_unique<TZOVaNFSe>();
    TZOVaNFSe b;
    TZOVaNFSeDANFSeClass p1, p2;
    // The cast picks the setter that takes an engine, not the one that takes a document list. That
    // setter accepts the base type, so the kind of engine can only be checked while running, as
    // the refusal below shows.
    p1.setZOVaNFSe(static_cast<TZOVaDFe *>(a.get()));
    ASSERT_NE(p1.ZOVaNFSe(), nullptr);
    EXPECT_EQ(a->DANFSE(), &p1);
    a->NotasFiscais().Add();
    // The note was added after the link was made, so the source must read the component's list as
    // it stands and not a copy taken when linking.
    EXPECT_EQ(p1.ZOVaNFSe()->Count(), 1u);

    TZOVaDFe outro; // the base of every engine, not an NFS-e one
    try
    {
        p1.setZOVaNFSe(&outro);
        ADD_FAILURE() << "an engine of another kind was accepted";
    }
    catch (const EZOVaNFSeDANFSe &e)
    {
        EXPECT_STREQ(e.what(), "ZOVaDANFSe.NFSe deve ser do tipo TZOVaNFSe");
    }
    // The refused call must leave everything as it was, so both ends and the count are checked
    // again. Releasing the old link before checking the new engine would fail here.
    EXPECT_EQ(a->DANFSE(), &p1);
    ASSERT_NE(p1.ZOVaNFSe(), nullptr);
    EXPECT_EQ(p1.ZOVaNFSe()->Count(), 1u);

    // A second printer on the same component: the first is left without one.
    p2.setZOVaNFSe(static_cast<TZOVaDFe *>(a.get()));
    EXPECT_EQ(p1.ZOVaNFSe(), nullptr);
    EXPECT_EQ(a->DANFSE(), &p2);
    // The printer taken to another component: the first loses its printer.
    p2.setZOVaNFSe(static_cast<TZOVaDFe *>(&b));
    EXPECT_EQ(a->DANFSE(), nullptr);
    EXPECT_EQ(b.DANFSE(), &p2);
    p2.setZOVaNFSe(static_cast<TZOVaDFe *>(a.get()));
    // Going back to the first component must release the second, so the rule holds in both
    // directions.
    EXPECT_EQ(b.DANFSE(), nullptr);

    // The component freed first: the printer is left without a source, and works on without it.
    a.reset();
    EXPECT_EQ(p2.ZOVaNFSe(), nullptr);
    // Without a source there are no settings to build subfolders from, and the path comes back as
    // given.
    EXPECT_EQ(p2.GetSeparadorPathPDF("/tmp/pdf"), "/tmp/pdf");
    p2.setZOVaNFSe(static_cast<TZOVaDFe *>(&b));
    EXPECT_EQ(b.DANFSE(), &p2);
}

// Either side freed first tells the other: a printer freed leaves its component without one (its prints refused,
// not reaching freed memory), a component freed leaves its printer without a source.
TEST(DANFSeDoComponente, ObjetoLiberadoAvisaOOutroLado)
{
    TZOVaNFSe componente;
    // There has to be a note to print, so that the refusal below can come only from the lack of a
    // printer.
    componente.NotasFiscais().Add();
    auto impressora = std::make_unique<TZOVaNFSeDANFSeClass>();
    impressora->setZOVaNFSe(static_cast<TZOVaDFe *>(&componente));
    ASSERT_EQ(componente.DANFSE(), impressora.get());
    impressora.reset();
    EXPECT_EQ(componente.DANFSE(), nullptr);
    try
    {
        // The component must answer as if no printer had ever been linked, which it can do only if
        // the printer's destructor cleared the pointer.
        componente.NotasFiscais().Imprimir();
        ADD_FAILURE() << "printed through a printer freed";
    }
    catch (const EZOVaNFSeException &e)
    {
        EXPECT_STREQ(e.what(), "Componente DANFSE não associado.");
    }

    TZOVaNFSeDANFSeClass d;
    {
        // The inner block ends the component's life while the printer is still linked to it, the
        // reverse of the case above.
        TZOVaNFSe passageiro;
        passageiro.SetDANFSE(&d);
        ASSERT_NE(d.ZOVaNFSe(), nullptr);
    }
    EXPECT_EQ(d.ZOVaNFSe(), nullptr);
    // The printer keeps the component apart from its source, and both must be cleared: a stale
    // pointer here would be followed the next time the printer is linked or released.
    EXPECT_EQ(d.Componente(), nullptr);
    EXPECT_EQ(d.GetSeparadorPathPDF("/tmp/pdf"), "/tmp/pdf");
}
} // namespace
