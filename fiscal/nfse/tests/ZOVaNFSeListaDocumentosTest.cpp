// The NFS-e document list: texts holding several documents split into one document each, files and streams
// loaded, the element each provider signs, the signature's empty elements corrected, the RPS file named and
// saved by signing, and the batch texts kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "fiscal/nfse/tests/MotorNFSeTeste.h"

using namespace kivotest;
using namespace nfseteste;

namespace
{
// The RPS the provider's writer makes for the number, without its declaration.
std::string RpsEscrito(const std::string &provedor, const std::string &numero)
{
    Motor m(provedor);
    m.Rps(numero);
    std::string xml = m.nfse.NotasFiscais()[0].GerarXML();
    return std::regex_replace(xml, std::regex("<\\?xml[^>]*\\?>"), "");
}

// The RPS the writer of a provider of the test files makes for the number, without its declaration.
std::string RpsEscritoTeste(const std::string &provedor, const std::string &numero)
{
    Motor m(provedor, true, KIVO_TEST_DATA_DIR);
    m.Rps(numero);
    std::string xml = m.nfse.NotasFiscais()[0].GerarXML();
    return std::regex_replace(xml, std::regex("<\\?xml[^>]*\\?>"), "");
}

// A provider file of the folder given, with its lines replaced as asked.
std::string ArquivoDoProvedor(const TPastaTemp &pasta, const std::string &provedor,
                              const std::vector<std::pair<std::string, std::string>> &trocas)
{
    std::string ini = LerArquivo(fs::path(KIVO_NFSE_DATA_DIR) / (provedor + ".ini"));
    for (const auto &[de, para] : trocas)
    {
        const size_t p = ini.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        if (p != std::string::npos)
            ini.replace(p, de.size(), para);
    }
    GravarArquivo(pasta / (provedor + ".ini"), ini);
    return pasta.Caminho();
}

TEST(ListaDocumentos, TextoComVariosDocumentos)
{
    const std::string rps1 = RpsEscrito("ABRASFv1", "1");
    const std::string rps2 = RpsEscrito("ABRASFv1", "2");
    const std::string lista = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ConsultarLoteRpsResposta xmlns=\"" + kNs1 +
                              "\"><ListaNfse>" + CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00") +
                              CompNfse1("2", "902", "CD34", "2024-03-15T11:05:00") +
                              "</ListaNfse></ConsultarLoteRpsResposta>";
    struct Caso
    {
        const char *nome;
        std::string texto;
        std::vector<std::string> numeros; // the RPS number of each document read, in order
        std::vector<std::string> nfse;    // and its NFS-e number
    } casos[] = {
        {"dois RPS", rps1 + "\r\n" + rps2, {"1", "2"}, {"", ""}},
        {"duas NFS-e numa lista", lista, {"1", "2"}, {"901", "902"}},
        {"NFS-e escapada", Escapar(CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00")), {"1"}, {"901"}},
        {"nenhuma marca conhecida", "<Documento><Numero>1</Numero></Documento>", {}, {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Motor m("ABRASFv1");
        TNotasFiscais &l = m.nfse.NotasFiscais();
        EXPECT_EQ(l.LoadFromString(c.texto), !c.numeros.empty()) << l.ErroLeitura;
        ASSERT_EQ(l.Count(), static_cast<int>(c.numeros.size()));
        for (int i = 0; i < l.Count(); ++i)
        {
            EXPECT_EQ(l[i].NFSe().IdentificacaoRps.Numero, c.numeros[static_cast<size_t>(i)]);
            EXPECT_EQ(l[i].NFSe().Numero, c.nfse[static_cast<size_t>(i)]);
            // Each document keeps its own text, not its neighbour's.
            EXPECT_EQ(Ocorrencias(l[i].XMLOriginal(), "<IdentificacaoRps>"), 1u) << l[i].XMLOriginal();
        }
    }
}

TEST(ListaDocumentos, NFSeCortadaPelaPrimeiraMarcaDaOrdem)
{
    // "</Nota>" comes first in the text but after "</Nfse>" in the order of the marks: the cut is at "</Nfse>".
    const std::string nfse = CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00");
    const std::string interna = nfse.substr(10, nfse.size() - 21); // <Nfse>...</Nfse>
    ASSERT_EQ(interna.substr(0, 6), "<Nfse>");
    Motor m("ABRASFv1");
    TNotasFiscais &l = m.nfse.NotasFiscais();
    ASSERT_TRUE(l.LoadFromString("<Nota>lembrete</Nota>" + interna)) << l.ErroLeitura;
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l[0].NFSe().Numero, "901");
    EXPECT_EQ(l[0].XMLOriginal().substr(l[0].XMLOriginal().size() - 7), "</Nfse>");
}

TEST(ListaDocumentos, CancelamentoQueSegueANotaFicaComEla)
{
    // SimplISS answers each note's cancellation right after the note: it belongs to that note's document.
    const std::string cancelamento = "<NfseCancelamento><Confirmacao><DataHora>2024-03-20T09:00:00</DataHora>"
                                     "</Confirmacao></NfseCancelamento>";
    const std::string texto = "<ListaNfse>" + CompNfse1("1", "901", "AB12", "2024-03-15T11:00:00") + cancelamento +
                              CompNfse1("2", "902", "CD34", "2024-03-15T11:05:00") + "</ListaNfse>";
    for (const std::string provedor : {"SimplISS", "ABRASFv1"})
    {
        SCOPED_TRACE(provedor);
        TPastaTemp pasta;
        fs::copy_file(fs::path(KIVO_NFSE_DATA_DIR) / "ABRASFv1.ini", pasta / (provedor + ".ini"));
        Motor m(provedor, true, pasta.Caminho());
        TNotasFiscais &l = m.nfse.NotasFiscais();
        ASSERT_TRUE(l.LoadFromString(texto)) << l.ErroLeitura;
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l[0].XMLOriginal().find("</NfseCancelamento>") != std::string::npos, provedor == "SimplISS")
            << l[0].XMLOriginal();
        EXPECT_EQ(l[1].XMLOriginal().find("NfseCancelamento"), std::string::npos);
        EXPECT_EQ(l[1].NFSe().Numero, "902");
    }
}

TEST(ListaDocumentos, RpsAninhadoCortadoNoSegundoFim)
{
    // Under the 2.00 version an RPS ends at its second "</Rps>": two 1.00 RPS are then one document.
    TPastaTemp pasta;
    const std::string origem = ArquivoDoProvedor(pasta, "ABRASFv1", {{"VersaoXML=1.00", "VersaoXML=2.00"}});
    Motor m("ABRASFv1", true, origem);
    const std::string texto = RpsEscrito("ABRASFv1", "1") + RpsEscrito("ABRASFv1", "2");
    TNotasFiscais &l = m.nfse.NotasFiscais();
    l.LoadFromString(texto);
    ASSERT_EQ(l.Count(), 1) << l.ErroLeitura;
    EXPECT_EQ(Ocorrencias(l[0].XMLOriginal(), "<IdentificacaoRps>"), 2u);
    // One RPS alone has one end: nothing is read.
    Motor so("ABRASFv1", true, origem);
    EXPECT_FALSE(so.nfse.NotasFiscais().LoadFromString(RpsEscrito("ABRASFv1", "1")));
    EXPECT_EQ(so.nfse.NotasFiscais().Count(), 0);
}

TEST(ListaDocumentos, RpsAgiliCortadoNoSegundoFim)
{
    // Agili's RPS holds an RPS, whatever the configured version: each document ends at its own second end tag and
    // keeps both.
    for (const int rps : {1, 2, 3})
    {
        SCOPED_TRACE(rps);
        std::string texto;
        for (int i = 1; i <= rps; ++i)
            texto += RpsEscritoTeste("Agili", std::to_string(i));
        Motor m("Agili", true, KIVO_TEST_DATA_DIR);
        TNotasFiscais &l = m.nfse.NotasFiscais();
        EXPECT_TRUE(l.LoadFromString(texto)) << l.ErroLeitura;
        ASSERT_EQ(l.Count(), rps) << texto;
        for (int i = 0; i < l.Count(); ++i)
        {
            EXPECT_EQ(Ocorrencias(l[i].XMLOriginal(), "</Rps>"), 2u) << l[i].XMLOriginal();
            EXPECT_EQ(l[i].NFSe().IdentificacaoRps.Numero, std::to_string(i + 1));
        }
    }
}

TEST(ListaDocumentos, RpsLidoEReescritoQuandoPedido)
{
    Motor m("ABRASFv1");
    const std::string rps = RpsEscrito("ABRASFv1", "7");
    // The loaded text in a form the writer never makes: the document is written anew from what was read.
    const std::string espacado = std::regex_replace(rps, std::regex("><"), ">\n  <");
    TNotasFiscais &l = m.nfse.NotasFiscais();
    ASSERT_TRUE(l.LoadFromString(espacado, true)) << l.ErroLeitura;
    EXPECT_EQ(std::regex_replace(l[0].XMLOriginal(), std::regex("<\\?xml[^>]*\\?>"), ""), rps);
    ASSERT_TRUE(l.LoadFromString(espacado, false));
    EXPECT_EQ(l[1].XMLOriginal(), espacado);
}

TEST(ListaDocumentos, ArquivoEFluxo)
{
    TPastaTemp pasta;
    const std::string rps = RpsEscrito("ABRASFv1", "3");
    struct Caso
    {
        const char *arquivo;
        bool rps;
    } casos[] = {{"3-rps.xml", true}, {"3-RPS.XML", false}, {"3-nfse.xml", false}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.arquivo);
        GravarArquivo(pasta / c.arquivo, rps);
        Motor m("ABRASFv1");
        TNotasFiscais &l = m.nfse.NotasFiscais();
        m.Rps("1"); // a document already in the list keeps its names
        ASSERT_TRUE(l.LoadFromFile(pasta / c.arquivo)) << l.ErroLeitura;
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l[0].NomeArqRps, "");
        EXPECT_EQ(l[0].NomeArq, "");
        EXPECT_EQ(l[1].NomeArqRps, c.rps ? (pasta / c.arquivo) : "");
        EXPECT_EQ(l[1].NomeArq, c.rps ? "" : (pasta / c.arquivo));
    }
    // A stream in Windows-1252 is read from its start, its accents kept.
    Motor m("ABRASFv1");
    std::string cp = UTF8ToCP1252(std::regex_replace(rps, std::regex("Banho e tosa"), "Manutenção"));
    std::istringstream fluxo(cp);
    fluxo.seekg(10);
    TNotasFiscais &l = m.nfse.NotasFiscais();
    ASSERT_TRUE(l.LoadFromStream(fluxo)) << l.ErroLeitura;
    EXPECT_EQ(l[0].NFSe().Servico.Discriminacao, "Manutenção");
    EXPECT_FALSE(l.LoadFromFile(pasta / "nao-existe.xml"));
    EXPECT_EQ(l.Count(), 1);
}

TEST(ListaDocumentos, ElementoAssinadoDeCadaProvedor)
{
    struct Caso
    {
        TnfseProvedor p;
        const char *versao;
        const char *doc, *inf;
    } casos[] = {
        {proABRASFv1, "1.00", "Rps", "InfRps"},
        {proABRASFv2, "2.00", "Rps", "InfDeclaracaoPrestacaoServico"},
        {proABRASFv2, "1.10", "Rps", "InfDeclaracaoPrestacaoServico"},
        // Only 1.10 and 2.00 sign the declaration.
        {proABRASFv2, "2.01", "Rps", "InfRps"},
        {pro4R, "2.00", "Rps", "Rps"},
        {proEgoverneISS, "1.00", "Rps", "NotaFiscal"},
        {proCTA, "1.00", "Rps", "RPS"},
        {proNotaBlu, "1.00", "RPS", "RPS"},
        {proInfiscv11, "1.10", "infNFSe", "InfDeclaracaoPrestacaoServico"},
        {proInfiscv11, "1.00", "infNFSe", "InfRps"},
        {proSMARAPD, "1.00", "tbnfd", "nfd"},
        {proIPM, "1.00", "nfse", "nfse"},
        {proGiap, "1.00", "nfe", "notaFiscal"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(ProvedorToStr(c.p) + " " + c.versao);
        EXPECT_EQ(ElementosAssinaturaRps(c.p, "", c.versao), std::make_pair(std::string(c.doc), std::string(c.inf)));
    }
    // The field prefix goes before the signed element of the layout and of EgoverneISS, not before another's.
    EXPECT_EQ(ElementosAssinaturaRps(proABRASFv1, "ns4:", "1.00").second, "ns4:InfRps");
    EXPECT_EQ(ElementosAssinaturaRps(proEgoverneISS, "ns4:", "1.00").second, "ns4:NotaFiscal");
    EXPECT_EQ(ElementosAssinaturaRps(proIPM, "ns4:", "1.00").second, "nfse");
}

// The five signature elements a signature writes with an empty end tag.
const std::pair<const char *, const char *> kAlgoritmos[] = {
    {"CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
    {"SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
    {"Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
    {"Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
    {"DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1"},
};

TEST(ListaDocumentos, CorrecaoDaAssinatura)
{
    std::string aberto, fechado;
    for (const auto &[nome, algoritmo] : kAlgoritmos)
    {
        const std::string inicio = std::string("<") + nome + " Algorithm=\"" + algoritmo + "\"";
        aberto += inicio + "></" + nome + ">";
        fechado += inicio + "/>";
    }
    // Another algorithm, and an element with content, stay as they are.
    const std::string outro = "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"></DigestMethod>"
                              "<DigestValue>AAAA</DigestValue>";
    const std::string texto = "<Signature>" + aberto + outro + aberto + "</Signature>";
    for (const bool corrigir : {true, false})
    {
        SCOPED_TRACE(corrigir ? "TagTransfom=1" : "TagTransfom=0");
        TPastaTemp pasta;
        const std::string origem =
            ArquivoDoProvedor(pasta, "ABRASFv1", {{"TagTransfom=0", corrigir ? "TagTransfom=1" : "TagTransfom=0"}});
        Motor m("ABRASFv1", true, origem);
        m.Rps("1");
        EXPECT_EQ(m.nfse.NotasFiscais()[0].CorrigirAssinatura(texto),
                  corrigir ? "<Signature>" + fechado + outro + fechado + "</Signature>" : texto);
    }
}

TEST(ListaDocumentos, AssinarSemAssinaturaGravaORps)
{
    Motor m("ABRASFv1");
    auto &a = m.nfse.Configuracoes().Arquivos();
    a.Salvar = true;
    a.PathRPS = m.pasta / "rps";
    m.Rps("5");
    NotaFiscal &nf = m.nfse.NotasFiscais()[0];
    nf.Assinar(false);
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EXPECT_EQ(nf.XMLAssinado, nf.XMLOriginal());
    EXPECT_EQ(nf.XMLOriginal().substr(0, declaracao.size()), declaracao);
    EXPECT_EQ(fs::path(nf.NomeArqRps).filename(), "5A-rps.xml");
    EXPECT_EQ(fs::path(nf.NomeArqRps).parent_path(), fs::path(nf.CalcularPathArquivo()).parent_path());
    ASSERT_TRUE(fs::exists(nf.NomeArqRps)) << nf.NomeArqRps;
    EXPECT_EQ(LerArquivo(nf.NomeArqRps), nf.XMLAssinado);
    // Saved only when asked.
    a.Salvar = false;
    m.Rps("6");
    m.nfse.NotasFiscais()[1].Assinar(false);
    EXPECT_EQ(m.nfse.NotasFiscais()[1].NomeArqRps, "");
}

TEST(ListaDocumentos, DocumentoSemIdentificadorNaoTemNomeDeArquivo)
{
    Motor m("ABRASFv1");
    m.nfse.Configuracoes().Arquivos().Salvar = true;
    m.Rps("");
    NotaFiscal &nf = m.nfse.NotasFiscais()[0];
    nf.NFSe().IdentificacaoRps.Serie.clear(); // neither number nor series: the identifier is empty
    EXPECT_EQ(m.Erro([&] { nf.CalcularNomeArquivo(); }), "ID Inválido. Impossível Salvar XML");
    EXPECT_EQ(m.Erro([&] { nf.Assinar(false); }), "ID Inválido. Impossível Salvar XML");
    EXPECT_EQ(m.Erro([&] { nf.GravarXML(); }), "ID Inválido. Impossível Salvar XML");
    // A name given needs no identifier; a folder given is ended with its separator.
    EXPECT_EQ(nf.CalcularNomeArquivoCompleto("a.xml", "/tmp/x"), "/tmp/x/a.xml");
}

TEST(ListaDocumentos, TextosDoLoteEOperacoesDaLista)
{
    Motor m("ABRASFv1");
    TNotasFiscais &l = m.nfse.NotasFiscais();
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    l.XMLLoteAssinado = "anterior";
    EXPECT_EQ(l.AssinarLote("<Lote>Não</Lote>", "Lote", "Lote", false), declaracao + "<Lote>Não</Lote>");
    EXPECT_EQ(l.XMLLoteOriginal, declaracao + "<Lote>Não</Lote>");
    EXPECT_EQ(l.XMLLoteAssinado, "anterior");
    // A Windows-1252 text becomes UTF-8; a text declaring UTF-8 is taken as it is.
    EXPECT_EQ(l.AssinarXML(UTF8ToCP1252("<a>Não</a>"), "a", "a", false), declaracao + "<a>Não</a>");
    EXPECT_EQ(l.AssinarXML("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", "a", "a", false),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>");
    EXPECT_EQ(l.AssinarXML("", "a", "a", true), "");
    EXPECT_EQ(l.XMLLoteOriginal, declaracao + "<Lote>Não</Lote>");

    m.Rps("1");
    m.Rps("3");
    l.Insert(1).NFSe().IdentificacaoRps.Numero = "2";
    ASSERT_EQ(l.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[i].NFSe().IdentificacaoRps.Numero, std::to_string(i + 1));
    l.GerarNFSe();
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(l[i].XMLOriginal().find("<Numero>" + std::to_string(i + 1) + "</Numero>"), std::string::npos);
    l.Delete(0);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0].NFSe().IdentificacaoRps.Numero, "2");
    EXPECT_NE(m.Erro([&] { l.Delete(2); }), "");
    EXPECT_NE(m.Erro([&] { l.Insert(3); }), "");
    EXPECT_EQ(l.Count(), 2);
    std::string erros = "de antes";
    EXPECT_TRUE(l.ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, "");
}

// A printer as the component sees it: which component it was told it serves, and what it was asked to print.
struct ImpressoraTeste : TDANFSeNFSe
{
    TZOVaNFSe *componente = nullptr;
    std::vector<std::pair<const TNFSe *, bool>> impressos;
    void ComponenteLigado(TZOVaNFSe &c) override { componente = &c; }
    void ComponenteDesligado(TZOVaNFSe &c) override
    {
        if (componente == &c)
            componente = nullptr;
    }
    std::string ImprimirPeloComponente(const TNFSe *NFSe, bool PDF) override
    {
        impressos.emplace_back(NFSe, PDF);
        return PDF ? "/tmp/nota.pdf" : "";
    }
};

// Without a DANFSe printer every print of the list and of a document is refused, and nothing is printed; with one,
// each goes to it: the document asked for, or none for the whole list, on paper or as PDF.
TEST(ListaDocumentos, ImpressaoSemDANFSeRecusada)
{
    Motor m("ABRASFv1");
    TNotasFiscais &l = m.nfse.NotasFiscais();
    m.Rps("1");
    ImpressoraTeste impressora;
    const TNFSe *nota = &l[0].NFSe();
    const struct
    {
        const char *nome;
        std::function<void()> imprime;
        const TNFSe *documento;
        bool pdf;
    } casos[] = {
        {"lista", [&] { l.Imprimir(); }, nullptr, false},
        {"lista em PDF", [&] { l.ImprimirPDF(); }, nullptr, true},
        {"documento", [&] { l[0].Imprimir(); }, nota, false},
        {"documento em PDF", [&] { l[0].ImprimirPDF(); }, nota, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(m.Erro(c.imprime), "Componente DANFSE não associado.");
    }
    EXPECT_EQ(m.Erro([&] { l.VerificarDANFSE(); }), "Componente DANFSE não associado.");
    EXPECT_TRUE(impressora.impressos.empty());
    m.nfse.SetDANFSE(&impressora);
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        impressora.impressos.clear();
        EXPECT_EQ(m.Erro(c.imprime), "");
        ASSERT_EQ(impressora.impressos.size(), 1u);
        EXPECT_EQ(impressora.impressos[0].first, c.documento);
        EXPECT_EQ(impressora.impressos[0].second, c.pdf);
    }
    m.nfse.SetDANFSE(nullptr);
}

// The component's setter links both ways: the printer is told it serves the component, a second printer releases
// the first, and a component freed lets go of its printer.
TEST(ListaDocumentos, DANFSeDoComponenteNosDoisSentidos)
{
    ImpressoraTeste p1, p2;
    {
        Motor m("ABRASFv1");
        m.nfse.SetDANFSE(&p1);
        EXPECT_EQ(m.nfse.DANFSE(), &p1);
        EXPECT_EQ(p1.componente, &m.nfse);
        m.nfse.SetDANFSE(&p2);
        EXPECT_EQ(p1.componente, nullptr);
        EXPECT_EQ(p2.componente, &m.nfse);
        m.nfse.SetDANFSE(&p2);
        EXPECT_EQ(p2.componente, &m.nfse);
    }
    EXPECT_EQ(p2.componente, nullptr);
}
} // namespace

// A signed text set as the document's RPS is its signed RPS too; an unsigned one leaves no signed text behind. The
// document's XML reads the text as the document.
TEST(ListaDocumentos, XMLOriginalAssinadoEOXMLDoDocumento)
{
    Motor m("ABRASFv1");
    m.Rps("5");
    NotaFiscal &nf = m.nfse.NotasFiscais()[0];
    nf.Assinar(true);
    const std::string assinado = nf.XMLAssinado;
    ASSERT_NE(assinado.find("<Signature"), std::string::npos) << assinado;
    const std::string comPrefixo = "<Rps><InfRps id=\"r\"><Numero>1</Numero></InfRps><ds:Signature "
                                   "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"
                                   "</ds:Signature></Rps>";
    const std::pair<std::string, std::string> casos[] = {
        {assinado, assinado},
        {comPrefixo, comPrefixo},
        {"<Rps><InfRps><Discriminacao>Signature de revista</Discriminacao></InfRps></Rps>", ""},
        {"<Rps><InfRps><SignatureValue/></InfRps></Rps>", ""},
    };
    for (const auto &[texto, esperado] : casos)
    {
        SCOPED_TRACE(texto.substr(0, 60));
        nf.XMLAssinado = "anterior";
        nf.SetXMLOriginal(texto);
        EXPECT_EQ(nf.XMLOriginal(), texto);
        EXPECT_EQ(nf.XMLAssinado, esperado);
    }

    // Loading the signed RPS through the document's XML: the document is read and the text is both.
    Motor outro("ABRASFv1");
    NotaFiscal &lido = outro.nfse.NotasFiscais().Add();
    EXPECT_TRUE(lido.SetXML(assinado));
    EXPECT_EQ(lido.NFSe().IdentificacaoRps.Numero, "5");
    EXPECT_EQ(lido.XML(), assinado);
    EXPECT_EQ(lido.XMLAssinado, assinado);
}
