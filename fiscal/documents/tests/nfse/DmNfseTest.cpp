// The NFS-e data module's RPS road against the local HTTPS service answering as an ABRASF 2.04 provider: the RPS
// rows and the number written back, the values the provider receives (schema, signatures), the DANFSe printed
// once from the returned NFS-e, and a refused send that gives the NFS-e its former RPS number back.
#include "fiscal/documents/nfse/unDMNFSe.h"

#include "core/uRotinas.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/print/ZOVaNFSeDANFSeFR.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/SchemaXml.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <regex>

using namespace kivotest;
namespace fs = std::filesystem;

namespace
{
// Shared by the prepared answers and by the signature check, which names the signed elements by
// namespace.
const std::string kNs = "http://www.abrasf.org.br/nfse.xsd";

// Escapes text for element content. Working one character at a time means an "&" it has just
// written is never escaped again: "<a>&" becomes "&lt;a&gt;&amp;". Quotes can stay as they are
// outside attributes.
std::string Escapar(const std::string &t)
{
    std::string r;
    for (char c : t)
        r += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return r;
}

// Undoes the escaping. "&amp;" has to come last: "&amp;lt;" must become "&lt;", and replacing
// "&amp;" first would turn it into "<" and change the document whose signatures are checked.
std::string Desescapar(std::string t)
{
    for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        t = std::regex_replace(t, std::regex(de), para);
    return t;
}

// Gives the text between the first a and the first b after it, or an empty string when either is
// missing. For "<x>5</x>" with "<x>" and "</x>", i is 0 and j is 4, so one character is taken from
// position 3.
std::string Entre(const std::string &t, const std::string &a, const std::string &b)
{
    const size_t i = t.find(a);
    if (i == std::string::npos)
        return {};
    const size_t j = t.find(b, i + a.size());
    return j == std::string::npos ? std::string() : t.substr(i + a.size(), j - i - a.size());
}

// The answer of an operation of nfse.wsdl: the message as the text of outputXML.
std::string Resposta(const std::string &operacao, const std::string &xml)
{
    // The operation names the response element, so "RecepcionarLoteRps" gives
    // RecepcionarLoteRpsResponse. The message is escaped because outputXML carries it as text and
    // not as child elements.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           operacao + "Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" + Escapar(xml) + "</outputXML></" +
           operacao + "Response></soap:Body></soap:Envelope>";
}

// xmlsec1 on the n-th signature; "" when it verifies.
std::string VerificarAssinatura(const std::string &xml, int n)
{
    // The folder has to live until the command has run, since the tool reads the batch from it.
    TPastaTemp p;
    GravarArquivo(p / "lote.xml", xml);
    // The --id-attr options tell xmlsec1 which attribute is the identifier of each signed element;
    // without them a reference such as "#x" could not be resolved, as no DTD is loaded. The
    // parentheses in the XPath make n count signatures over the whole document, from 1, and
    // local-name() leaves the namespace aside. Standard error is joined to the output so that it
    // reaches the failure text.
    const std::string cmd =
        "xmlsec1 --verify --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA) + " --id-attr:Id " + kNs +
        ":InfDeclaracaoPrestacaoServico --id-attr:Id " + kNs + ":LoteRps --node-xpath " +
        Citar("(//*[local-name()='Signature'])[" + std::to_string(n) + "]") + " " + Citar(p / "lote.xml") + " 2>&1";
    std::string saida;
    return Executar(cmd, &saida) == 0 ? std::string() : saida;
}

// The NFS-e the provider returns for the RPS of that number, in series UNICA, as a batch query answer.
std::string LoteProcessado(qint64 rps)
{
    std::string nota = LerArquivo(std::string(KIVO_NFSE_TEST_DATA_DIR) + "/abrasf204-nfse.xml");
    // The sample is the answer to a query by RPS. Only its inner part is kept, to be wrapped below
    // as the answer to a batch query.
    nota = Entre(nota, "<ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
                 "</ConsultarNfseRpsResposta>");
    // The sample's RPS number and series give way to those of the RPS just sent; with rps 57,
    // "<Numero>1201</Numero>" becomes "<Numero>57</Numero>".
    nota =
        std::regex_replace(nota, std::regex("<Numero>1201</Numero>"), "<Numero>" + std::to_string(rps) + "</Numero>");
    nota = std::regex_replace(nota, std::regex("<Serie>A</Serie>"), "<Serie>UNICA</Serie>");
    return "<ConsultarLoteRpsResposta xmlns=\"" + kNs + "\"><Situacao>4</Situacao><ListaNfse>" + nota +
           "</ListaNfse></ConsultarLoteRpsResposta>";
}

// The answer to an accepted batch: a protocol and no messages. It is built from kNs, which must
// stay defined above it because constants in one source file are initialised in order of
// definition.
const std::string kRecibo = "<EnviarLoteRpsResposta xmlns=\"" + kNs +
                            "\"><NumeroLote>1</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                            "<Protocolo>123</Protocolo></EnviarLoteRpsResposta>";

// Joins a TdmNfse to a local HTTPS service that answers from files. A test creates a note with
// Nota(), places the answers with Responder(), calls GeraRPS and then looks at the database, at
// the batch received and at the PDF folder.
class DmNfseTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        servico = std::make_unique<TServicoHTTPS>(TServicoHTTPS::Opcoes{false, true, respostas.Caminho()});
        const std::string url = servico->URL("/nfse").substr(8);
        fs::copy_file(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv2.ini", pasta / "ABRASFv2.ini");
        // Both URL entries name the local service, so a request stays on this machine whichever of
        // the two is used.
        GravarArquivo(pasta / "Cidades.ini", "[5103403]\nProvedor=ABRASFv2\nNome=Cuiabá\nUF=MT\nNomeURL_H=" + url +
                                                 "\nNomeURL_P=" + url + "\n");
        modulo = std::make_unique<TdmNfse>();
        // Printing goes to PDF files in a temporary folder, which the tests count.
        modulo->ImprimirEmPDF = true;
        modulo->ZOVaNFSeDANFSeFR1().setPathPDF(pdf.Caminho());
        // Points the component at the test's own certificates, schemas, folders and INI files. It
        // also prepares the batch answer, which can't be written earlier because it depends on a
        // number given during the send.
        modulo->PreparaComponente = [this](TZOVaNFSe &n) {
            // The batch query answer names the RPS by the number the send has just given it.
            if (notaAtual)
            {
                const qint64 rps =
                    valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(notaAtual)).toLongLong();
                Responder("ConsultarLoteRps.xml", Resposta("ConsultarLoteRps", LoteProcessado(rps)));
            }
            auto &cfg = n.Configuracoes();
            cfg.WebServices().setArquivoCA(TCertificadosTeste::Instancia().CA);
            cfg.Arquivos().setPathSchemas(PastaSchemas() + "/nfse/ABRASF");
            cfg.Arquivos().setPathSalvar(pasta / "salvos");
            cfg.Arquivos().PathNFSe = pasta / "nfse";
            cfg.Geral().PathIniCidades = pasta.Caminho();
            cfg.Geral().PathIniProvedor = pasta.Caminho();
            // Replaces the component's wait, so the tests don't spend real time in it.
            n.Aguardar = [](unsigned) {};
        };
        // The city of the delivered reference data.
        admin->execScript(QStringLiteral(
            "INSERT INTO uf (id, uf_sigla, uf_nome) SELECT 51, 'MT', 'Mato Grosso' WHERE NOT EXISTS (SELECT 1 FROM uf "
            "WHERE id = 51); INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) SELECT 5103403, 'Cuiabá', "
            "'5103403', 51 WHERE NOT EXISTS (SELECT 1 FROM cidade WHERE id = 5103403);"));
        // The PFX is binary, so it is bound as a parameter with its length given; a zero byte
        // inside it must not cut it short.
        const std::string pfx = LerArquivo(TCertificadosTeste::Instancia().PFXModerno);
        admin->exec(QStringLiteral("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_cnpj, emp_im, id_cidade, "
                                   "emp_cert_arquivo, emp_cert_senha, emp_crt) VALUES (51, 'AGRO PET LTDA', "
                                   "'AGRO PET', '11222333000181', '123456', 5103403, :pfx, :senha, 1)"),
                    {{QStringLiteral("pfx"), QByteArray(pfx.data(), qsizetype(pfx.size()))},
                     {QStringLiteral("senha"), QString::fromStdString(TCertificadosTeste::Instancia().Senha)}});
    }

    // An NFS-e of company 51 with one service, its taker, provider, issuing municipality; no intermediary and no
    // construction data.
    qint64 Nota(const QString &aliquota, int issretido, const QVariant &numerorps = QVariant())
    {
        // The ids run from 7001 in each test, and the same id serves the note and its child rows.
        const qint64 id = 7000 + (++notas);
        // The row keeps series 'A' and the number given by the caller, NULL by default, so a test
        // can tell former values from those written by a send.
        admin->exec(QStringLiteral("INSERT INTO nfse (id, id_empresa, numeronfse, codigoverific, dataemissaonfse, "
                                   "competencia, naturezaoperacao, regimeespecialtributacao, simplesnacional, "
                                   "icentivadorcultural, numerorps, serierps, tiporps, dataemissaorps) VALUES (:id, "
                                   "51, 0, '', now(), 202403, 1, 6, 1, 2, :rps, 'A', 1, '2024-03-15')"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("rps"), numerorps}});
        // The base and the ISS are stored as 0, so the amounts the tests expect have to be
        // calculated by the module. The rate travels as text and is cast to numeric, which keeps
        // 0.0375 exact.
        admin->exec(
            QStringLiteral("INSERT INTO nfse_servico (id, id_nfse, valorservicos, valordeducoes, valorpis, "
                           "valorcofins, valorinss, valorir, valorcsll, itemlistaservico, basecalculo, "
                           "aliquotaservicos, valoriss, issretido, valordescontoincodicionado, "
                           "valordescontocodicionado, outrasretencoes, discriminacao, "
                           "municipioprestacaoservico) VALUES (:id, :id, 1000.00, 100.00, 0, 0, 0, 0, 0, "
                           "'0107', 0, CAST(:aliq AS numeric), 0, :ret, 50.00, 0, 0, 'Suporte tecnico', "
                           "5103403)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("aliq"), aliquota}, {QStringLiteral("ret"), issretido}});
        // The postal code goes in without its leading zero, to check that it leaves as 01310100.
        admin->exec(QStringLiteral("INSERT INTO nfse_tomador (id, id_nfse, cpfcnpjtomador, indicacaocpfcnpj, "
                                   "razaosocialtomador, enderecotomador, numeroenderecotomador, bairrotomador, "
                                   "cidadetomador, uftomador, ceptomador, emailtomador) VALUES (:id, :id, "
                                   "'12345678909', 1, 'MARIA DA SILVA', 'Avenida Paulista', '1000', 'Bela Vista', "
                                   "3550308, 'SP', 1310100, 'maria@exemplo.com.br')"),
                    {{QStringLiteral("id"), id}});
        admin->exec(QStringLiteral("INSERT INTO nfse_prestador (id, id_nfse, inscricaoprestador, razaosocialprestador, "
                                   "cnpjprestador, enderecoprestador, numeroenderecoprestador, bairroprestador, "
                                   "cidadeprestador, ufprestador, cepprestador) VALUES (:id, :id, '123456', "
                                   "'AGRO PET LTDA', '11222333000181', 'Rua das Flores', '100', 'Centro', 5103403, "
                                   "'MT', '78005000')"),
                    {{QStringLiteral("id"), id}});
        admin->exec(QStringLiteral("INSERT INTO nfse_gerador (id, id_nfse, codigomunicipiogerador, ufgerador) VALUES "
                                   "(:id, :id, 5103403, 'MT')"),
                    {{QStringLiteral("id"), id}});
        return id;
    }

    // The file name chooses the operation answered; writing it again replaces the answer for later
    // requests.
    void Responder(const std::string &acao, const std::string &texto) { GravarArquivo(respostas / acao, texto); }
    int Linhas(const QString &tabela, qint64 rps)
    {
        return conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id_nfse_rps = %2").arg(tabela).arg(rps));
    }
    // The batch the provider received in request n.
    std::string Lote(size_t n = 1) { return Desescapar(Entre(servico->Corpo(n), "<nfseDadosMsg>", "</nfseDadosMsg>")); }

    // Members are destroyed in reverse order, so the module goes first, then the service, and the
    // folders both work in go last.
    TPastaTemp pasta, respostas, pdf;
    std::unique_ptr<TServicoHTTPS> servico;
    std::unique_ptr<TdmNfse> modulo;
    int notas = 0;
    // The note whose batch query is to be answered; 0 means that no answer is prepared. Set it
    // before GeraRPS.
    qint64 notaAtual = 0;
};

// Every PDF under the folder.
int ContaPDF(const std::string &pasta)
{
    int n = 0;
    // The comparison adds 1 for a PDF and 0 for anything else, at any depth.
    for (const auto &e : fs::recursive_directory_iterator(pasta))
        n += e.path().extension() == ".pdf";
    return n;
}
} // namespace

TEST(ChaveNFSe, JuntaEstadoCnpjSerieENumeroDoRps)
{
    // The key reads 51, the first two digits of the city code; the CNPJ; a fixed 9800; the series
    // N; the RPS number padded to nine digits, 000001201; and a closing 000000001.
    EXPECT_EQ(ChaveNFSeRPS(QStringLiteral("5103403"), QStringLiteral("11222333000181"), QStringLiteral("N"), 1201),
              QStringLiteral("51112223330001819800N000001201000000001"));
    EXPECT_EQ(ChaveNFSeRPS(QStringLiteral("3550308"), QStringLiteral("99888777000166"), QStringLiteral("N"), 7),
              QStringLiteral("35998887770001669800N000000007000000001"));
}

TEST(AmbienteNFSe, SoOParametro1EProducao)
{
    // Spaces around the value are ignored, and anything other than 1, the empty text included,
    // means not production.
    const struct
    {
        const char *valor;
        bool producao;
    } casos[] = {{"1", true}, {" 1 ", true}, {"2", false}, {"", false}, {"3", false}, {"producao", false}};
    for (const auto &c : casos)
        EXPECT_EQ(AmbienteProducaoNFSe(QString::fromLatin1(c.valor)), c.producao) << c.valor;
}

TEST(ItemListaServico, OPontoVoltaAoCodigoGuardadoSemEle)
{
    // Codes are trimmed and padded to four digits before the dot goes in: "107" becomes 0107 and
    // then 01.07. A code that already has its dot, an empty one or one of five digits passes
    // unchanged.
    const struct
    {
        const char *guardado, *enviado;
    } casos[] = {{"0107", "01.07"},  {"107", "01.07"}, {"1401", "14.01"}, {" 0509 ", "05.09"},
                 {"01.07", "01.07"}, {"", ""},         {"12345", "12345"}};
    for (const auto &c : casos)
        EXPECT_EQ(ItemListaServicoComPonto(QString::fromLatin1(c.guardado)), QString::fromLatin1(c.enviado))
            << c.guardado;
}

TEST_F(DmNfseTest, DocumentoDoComponenteComBaseIssRetencaoCepEChave)
{
    const struct
    {
        const char *aliquota;
        int issretido;
        // 850.00 x 0.05 is 42.50, held as 425000. The third case, 31.875, needs more than two
        // decimals and shows that the ISS is not rounded to cents here.
        int64_t iss; // ten-thousandths: 850.00 x rate
        TnfseSituacaoTributaria retido;
    } casos[] = {{"0.05", 2, 425000, stNormal}, {"0.025", 1, 212500, stRetencao}, {"0.0375", 2, 318750, stNormal}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.aliquota);
        const qint64 id = Nota(QString::fromLatin1(c.aliquota), c.issretido);
        // These are the steps that lead up to a send, without the send. GravaRPS returns the RPS
        // number that pAbreQueryRPS opens, and the component is configured before it is filled.
        ASSERT_TRUE(modulo->fExisteRegistro(QString::number(id)));
        const QString rps = modulo->GravaRPS();
        ASSERT_FALSE(rps.isEmpty());
        modulo->pAbreQueryRPS(rps);
        ASSERT_TRUE(modulo->ConfiguraComponente());
        modulo->AlimentaComponente(QString::number(id));
        // The module is reused for the three cases, so a count of 1 also proves that the previous
        // note was removed.
        ASSERT_EQ(modulo->ZOVaNFSe1().NotasFiscais().Count(), 1);
        const TNFSe &n = modulo->ZOVaNFSe1().NotasFiscais()[0].NFSe();
        const auto &v = n.Servico.Valores;
        // 1000.00 - 100.00 deductions - 50.00 unconditional discount.
        EXPECT_EQ(v.BaseCalculo.raw(), 8500000);
        EXPECT_EQ(v.ValorIss.raw(), c.iss);
        EXPECT_DOUBLE_EQ(v.Aliquota, QString::fromLatin1(c.aliquota).toDouble());
        EXPECT_EQ(v.IssRetido, c.retido);
        // 1000.00 less the unconditional discount of 50.00. The deductions lower the base only,
        // not the net value.
        EXPECT_EQ(v.ValorLiquidoNfse.raw(), 9500000);
        EXPECT_EQ(n.Tomador.Endereco.CEP, "01310100");
        EXPECT_EQ(n.IdentificacaoRps.Numero, rps.toStdString());
        // The series sent is UNICA, although the row was stored with 'A'.
        EXPECT_EQ(n.IdentificacaoRps.Serie, "UNICA");
        EXPECT_EQ(n.ChaveNFSe, ("51112223330001819800N" +
                                QStringLiteral("%1").arg(rps.toLongLong(), 9, 10, QLatin1Char('0')) + "000000001")
                                   .toStdString());
        EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
        EXPECT_TRUE(n.IntermediarioServico.RazaoSocial.empty());
        // No parameter 23 for the company: homologation in both places.
        EXPECT_EQ(n.Producao, snNao);
        EXPECT_EQ(modulo->ZOVaNFSe1().Configuracoes().WebServices().Ambiente, taHomologacao);
    }
}

TEST_F(DmNfseTest, RpsEnviadoNumeradoPeloIdEImpressoUmaVez)
{
    // The former number is 0 here, not NULL, and must not keep the note from being sent.
    const qint64 id = Nota(QStringLiteral("0.05"), 2, 0);
    notaAtual = id;
    Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
    // GeraRPS reports trouble through messages, so an empty list means the send went through.
    TRespostaAutomatica mensagens;
    modulo->GeraRPS(QString::number(id));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 1);
    // The id of the new nfse_rps row is itself the RPS number, so the note must point to it.
    const qint64 rps = valor(QStringLiteral("SELECT id FROM nfse_rps")).toLongLong();
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(), rps);
    EXPECT_EQ(valor(QStringLiteral("SELECT statusrps FROM nfse_rps")).toInt(), 1);
    // The intermediary and construction rows are expected too, although Nota() creates neither:
    // the RPS gets a row in each of these tables.
    for (const char *t : {"nfse_rps_servico", "nfse_tomador_rps", "nfse_intermediario_rps", "nfse_prestador_rps",
                          "nfse_const_civil_rps"})
        EXPECT_EQ(Linhas(QString::fromLatin1(t), rps), 1) << t;

    const std::string lote = Lote(1);
    ASSERT_FALSE(lote.empty());
    EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse_v2_04.xsd"), "") << lote;
    // The batch carries two signatures, and each is verified on its own.
    EXPECT_EQ(VerificarAssinatura(lote, 1), "");
    EXPECT_EQ(VerificarAssinatura(lote, 2), "");
    EXPECT_NE(lote.find("<Numero>" + std::to_string(rps) + "</Numero><Serie>UNICA</Serie>"), std::string::npos) << lote;
    // 850.00 x 0.05. The rate on the next line is sent as a fraction with four decimals, not as a
    // percentage.
    EXPECT_NE(lote.find("<ValorIss>42.50</ValorIss>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<Aliquota>0.0500</Aliquota>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<IssRetido>2</IssRetido>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<Cep>01310100</Cep>"), std::string::npos) << lote;
    // The batch is numbered by the id of the NFS-e, 7001 here, and not by the RPS number.
    EXPECT_NE(lote.find("<NumeroLote>" + std::to_string(id) + "</NumeroLote>"), std::string::npos) << lote;

    // The DANFSe of the returned NFS-e, once.
    EXPECT_EQ(ContaPDF(pdf.Caminho()), 1);
    const std::string arquivo = modulo->ZOVaNFSeDANFSeFR1().ArquivoPDF;
    // An empty path would make the read below pointless, so the test stops here.
    ASSERT_FALSE(arquivo.empty());
    EXPECT_EQ(LerArquivo(arquivo).substr(0, 5), "%PDF-");
}

TEST_F(DmNfseTest, EnvioRecusadoDevolveONumeroAnterior)
{
    // No former RPS number: the column starts as NULL.
    const qint64 id = Nota(QStringLiteral("0.05"), 2);
    // A refusal carries a list of messages and no protocol. notaAtual stays 0, since no batch
    // answer is needed for it.
    Responder("RecepcionarLoteRps.xml",
              Resposta("RecepcionarLoteRps", "<EnviarLoteRpsResposta xmlns=\"" + kNs +
                                                 "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
                                                 "<Mensagem>Prestador nao habilitado</Mensagem></MensagemRetorno>"
                                                 "</ListaMensagemRetorno></EnviarLoteRpsResposta>"));
    TRespostaAutomatica mensagens;
    modulo->GeraRPS(QString::number(id));
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_NE(mensagens.textos[0].indexOf(QStringLiteral("Prestador nao habilitado")), -1)
        << mensagens.textos[0].toStdString();
    // The -1 stands in for NULL, so a number put back as 0 would fail the test.
    EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(numerorps, -1) FROM nfse WHERE id = %1").arg(id)), "-1");
    EXPECT_EQ(valor(QStringLiteral("SELECT serierps FROM nfse WHERE id = %1").arg(id)), "A");
    EXPECT_EQ(ContaPDF(pdf.Caminho()), 0);
    // Plainly offered again: a second try is a new RPS.
    Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
    // Set only for the second try, whose batch query must find an answer with the new number.
    notaAtual = id;
    TRespostaAutomatica segunda;
    modulo->GeraRPS(QString::number(id));
    EXPECT_TRUE(segunda.textos.isEmpty()) << segunda.textos.join(QLatin1Char('\n')).toStdString();
    // max(id) picks the newest RPS row, so the check doesn't depend on whether the refused try
    // left its row behind.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(),
              valor(QStringLiteral("SELECT max(id) FROM nfse_rps")).toLongLong());
}

TEST_F(DmNfseTest, EmpresaSemCidadeAvisaENaoDeixaNumero)
{
    // Without a city the company's data can't be completed, and GeraRPS must stop before it
    // contacts the provider.
    admin->exec(QStringLiteral("UPDATE empresa SET id_cidade = NULL WHERE id = 51"));
    const qint64 id = Nota(QStringLiteral("0.05"), 2, 0);
    TRespostaAutomatica mensagens;
    modulo->GeraRPS(QString::number(id));
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_EQ(mensagens.textos[0], QStringLiteral("Dados inválidos : empresa, cidade, uf, nfe, nfe_ide. "));
    EXPECT_EQ(mensagens.titulos[0], QStringLiteral("ERRO : NENHUM RESULTADO ENCONTRADO!!!"));
    // The note keeps the 0 it was created with, so no RPS number is left on it.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toInt(), 0);
    // Proves that the stop came before the network: the service saw no request at all.
    EXPECT_TRUE(servico->Requisicoes().empty());
}
