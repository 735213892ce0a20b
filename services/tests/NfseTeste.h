// The NFS-e test fixture: company 51 "AGRO PET LTDA" of Cuiabá with the test certificate, the local HTTPS service
// answering as its ABRASF 2.04 provider, the data module pointed at it and printing the DANFSe to PDF, and NFS-e
// rows as a clerk would have stored them.
#pragma once

#include "services/unDMNFSe.h"

#include "core/uRotinas.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "printing/nfse/ZOVaNFSeDANFSeFR.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "testing/SchemaXml.h"

#include <filesystem>
#include <regex>

namespace nfseteste
{
using namespace kivotest;
namespace fs = std::filesystem;

// Also passed to xmlsec1 in VerificarAssinatura, so it has to match the namespace of the signed
// elements exactly, not just the one in the canned answers.
inline const std::string kNs = "http://www.abrasf.org.br/nfse.xsd";

// Works character by character, so an ampersand it has just written is never escaped again:
// "a<b&c" becomes "a&lt;b&amp;c". Quotes stay as they are, which is enough for element text but
// not for an attribute value.
inline std::string Escapar(const std::string &t)
{
    std::string r;
    for (char c : t)
        r += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return r;
}

inline std::string Desescapar(std::string t)
{
    // The ampersand has to come last. Replaced first, "&amp;lt;" would become "&lt;" and then "<",
    // one level of escaping too many.
    for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
        t = std::regex_replace(t, std::regex(de), para);
    return t;
}

// The text between the first a and the first b after it, without the markers. Entre("<x>12</x>",
// "<x>", "</x>") finds i = 0 and j = 5 and returns the 2 characters from position 3, "12". A
// missing marker gives "", the same as empty content.
inline std::string Entre(const std::string &t, const std::string &a, const std::string &b)
{
    const size_t i = t.find(a);
    if (i == std::string::npos)
        return {};
    const size_t j = t.find(b, i + a.size());
    return j == std::string::npos ? std::string() : t.substr(i + a.size(), j - i - a.size());
}

// The answer of an operation of nfse.wsdl: the message as the text of outputXML.
inline std::string Resposta(const std::string &operacao, const std::string &xml)
{
    // The operation name forms the wrapper element, so "RecepcionarLoteRps" answers as
    // RecepcionarLoteRpsResponse. The message is escaped because outputXML carries it as text;
    // unescaped, its tags would become children of the SOAP body.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           operacao + "Response xmlns=\"http://nfse.abrasf.org.br\"><outputXML>" + Escapar(xml) + "</outputXML></" +
           operacao + "Response></soap:Body></soap:Envelope>";
}

// xmlsec1 on the n-th signature; "" when it verifies.
inline std::string VerificarAssinatura(const std::string &xml, int n)
{
    TPastaTemp p;
    GravarArquivo(p / "lote.xml", xml);
    // Without a DTD xmlsec1 does not know which attributes are ids, so both elements a signature
    // may refer to are named here. The parentheses in the XPath make n count, from 1, through the
    // whole document; without them [n] would count among the children of each parent. The error
    // output is joined in, so the caller can show why a signature failed.
    const std::string cmd =
        "xmlsec1 --verify --trusted-pem " + Citar(TCertificadosTeste::Instancia().CA) + " --id-attr:Id " + kNs +
        ":InfDeclaracaoPrestacaoServico --id-attr:Id " + kNs + ":LoteRps --node-xpath " +
        Citar("(//*[local-name()='Signature'])[" + std::to_string(n) + "]") + " " + Citar(p / "lote.xml") + " 2>&1";
    std::string saida;
    return Executar(cmd, &saida) == 0 ? std::string() : saida;
}

// The NFS-e the provider returns for the RPS of that number, in series UNICA, as a batch query answer.
inline std::string LoteProcessado(qint64 rps)
{
    std::string nota = LerArquivo(std::string(KIVO_NFSE_TEST_DATA_DIR) + "/abrasf204-nfse.xml");
    // Strips the wrapper of the single query so its content can go into the list of the batch
    // answer. The opening tag is matched literally: if the data file wrote it differently, nota
    // would be empty and so would the list.
    nota = Entre(nota, "<ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
                 "</ConsultarNfseRpsResposta>");
    // The whole element is matched, so the digits 1201 inside another value stay untouched. Every
    // Numero element holding exactly 1201 changes.
    nota =
        std::regex_replace(nota, std::regex("<Numero>1201</Numero>"), "<Numero>" + std::to_string(rps) + "</Numero>");
    nota = std::regex_replace(nota, std::regex("<Serie>A</Serie>"), "<Serie>UNICA</Serie>");
    return "<ConsultarLoteRpsResposta xmlns=\"" + kNs + "\"><Situacao>4</Situacao><ListaNfse>" + nota +
           "</ListaNfse></ConsultarLoteRpsResposta>";
}

// Built from kNs at start-up, so it has to stay below it in this header.
inline const std::string kRecibo = "<EnviarLoteRpsResposta xmlns=\"" + kNs +
                                   "\"><NumeroLote>1</NumeroLote><DataRecebimento>2024-03-15T10:30:00</DataRecebimento>"
                                   "<Protocolo>123</Protocolo></EnviarLoteRpsResposta>";

class TTesteNfse : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // The service is given the folder respostas, where Responder writes, so a test can add or
        // change answers after the service has started.
        servico = std::make_unique<TServicoHTTPS>(TServicoHTTPS::Opcoes{false, true, respostas.Caminho()});
        const std::string url = servico->URL("/nfse").substr(8);
        fs::copy_file(std::string(KIVO_NFSE_DATA_DIR) + "/ABRASFv2.ini", pasta / "ABRASFv2.ini");
        // The section is the IBGE code used as the city of the company and of the notes, and
        // Provedor is the name of the ini file copied above. Both addresses lead to the local
        // service, so neither environment reaches a real provider.
        GravarArquivo(pasta / "Cidades.ini", "[5103403]\nProvedor=ABRASFv2\nNome=Cuiabá\nUF=MT\nNomeURL_H=" + url +
                                                 "\nNomeURL_P=" + url + "\n");
        modulo = std::make_unique<TdmNfse>();
        modulo->ImprimirEmPDF = true;
        // Texts and titles are appended together, so the same index in both lists belongs to one
        // notice. The error flag is not kept.
        modulo->Aviso = [this](const QString &texto, const QString &titulo, bool) {
            avisos << texto;
            titulosAvisos << titulo;
        };
        modulo->ZOVaNFSeDANFSeFR1().setPathPDF(pdf.Caminho());
        // The hook reads notaAtual when it is called, not when it is set here. While that is 0 it
        // writes no batch query answer and only configures the component.
        modulo->PreparaComponente = [this](TZOVaNFSe &n) {
            // The batch query answer names the RPS by the number the send has just given it.
            if (notaAtual)
            {
                const qint64 rps =
                    valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(notaAtual)).toLongLong();
                Responder("ConsultarLoteRps.xml", Resposta("ConsultarLoteRps", LoteProcessado(rps)));
            }
            auto &cfg = n.Configuracoes();
            // The local service presents a certificate of the test authority, which the system's
            // own list of authorities does not hold.
            cfg.WebServices().setArquivoCA(TCertificadosTeste::Instancia().CA);
            cfg.Arquivos().setPathSchemas(PastaSchemas() + "/nfse/ABRASF");
            cfg.Arquivos().setPathSalvar(pasta / "salvos");
            cfg.Arquivos().PathNFSe = pasta / "nfse";
            cfg.Geral().PathIniCidades = pasta.Caminho();
            cfg.Geral().PathIniProvedor = pasta.Caminho();
            // Replaces the component's wait with nothing, so a test does not sit through its
            // pauses.
            n.Aguardar = [](unsigned) {};
        };
        // The city of the delivered reference data.
        admin->execScript(QStringLiteral(
            "INSERT INTO uf (id, uf_sigla, uf_nome) SELECT 51, 'MT', 'Mato Grosso' WHERE NOT EXISTS (SELECT 1 FROM uf "
            "WHERE id = 51); INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) SELECT 5103403, 'Cuiabá', "
            "'5103403', 51 WHERE NOT EXISTS (SELECT 1 FROM cidade WHERE id = 5103403);"));
        const std::string pfx = LerArquivo(TCertificadosTeste::Instancia().PFXModerno);
        // Comes after the city rows, since id_cidade points at one of them. The certificate is
        // bound as a QByteArray with its explicit size because a PFX is binary and may hold zero
        // bytes.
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
        // Ids run from 7001. The rows of the note in the other tables take the same number as both
        // their id and their id_nfse, so one value finds them all.
        const qint64 id = 7000 + (++notas);
        admin->exec(QStringLiteral("INSERT INTO nfse (id, id_empresa, numeronfse, codigoverific, dataemissaonfse, "
                                   "competencia, naturezaoperacao, regimeespecialtributacao, simplesnacional, "
                                   "icentivadorcultural, numerorps, serierps, tiporps, dataemissaorps) VALUES (:id, "
                                   "51, 0, '', now(), 202403, 1, 6, 1, 2, :rps, 'A', 1, '2024-03-15')"),
                    {{QStringLiteral("id"), id}, {QStringLiteral("rps"), numerorps}});
        // The rate arrives as text and is cast by the database, so "0.05" is stored as that exact
        // decimal and not through a binary fraction. basecalculo and valoriss start at 0, so any
        // other value found there later was written after this insert.
        admin->exec(
            QStringLiteral("INSERT INTO nfse_servico (id, id_nfse, valorservicos, valordeducoes, valorpis, "
                           "valorcofins, valorinss, valorir, valorcsll, itemlistaservico, basecalculo, "
                           "aliquotaservicos, valoriss, issretido, valordescontoincodicionado, "
                           "valordescontocodicionado, outrasretencoes, discriminacao, "
                           "municipioprestacaoservico) VALUES (:id, :id, 1000.00, 100.00, 0, 0, 0, 0, 0, "
                           "'0107', 0, CAST(:aliq AS numeric), 0, :ret, 50.00, 0, 0, 'Suporte tecnico', "
                           "5103403)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("aliq"), aliquota}, {QStringLiteral("ret"), issretido}});
        // The postcode goes in as a number and so loses its leading zero: 1310100 stands for
        // 01310-100.
        admin->exec(QStringLiteral("INSERT INTO nfse_tomador (id, id_nfse, cpfcnpjtomador, indicacaocpfcnpj, "
                                   "razaosocialtomador, enderecotomador, numeroenderecotomador, bairrotomador, "
                                   "cidadetomador, uftomador, ceptomador, emailtomador) VALUES (:id, :id, "
                                   "'12345678909', 1, 'MARIA DA SILVA', 'Avenida Paulista', '1000', 'Bela Vista', "
                                   "3550308, 'SP', 1310100, 'maria@exemplo.com.br')"),
                    {{QStringLiteral("id"), id}});
        // Repeats the CNPJ, municipal registration and name given to company 51 in SetUp; change
        // them together.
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

    // A note whose RPS the provider took and answered with its NFS-e; the note's id.
    qint64 NotaEnviada()
    {
        // Starts with RPS number 0, so the check after the send can tell that a number was given.
        const qint64 id = Nota(QStringLiteral("0.05"), 2, 0);
        // Has to be set before GeraRPS, as the hook from SetUp uses it to look up the number and
        // write the batch query answer.
        notaAtual = id;
        Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
        modulo->GeraRPS(QString::number(id));
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns one.
        EXPECT_GT(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(), 0);
        return id;
    }

    // acao is the file name, extension included. A second answer under the same name replaces the
    // first.
    void Responder(const std::string &acao, const std::string &texto) { GravarArquivo(respostas / acao, texto); }
    // tabela is pasted into the SQL as it stands, so it has to name a table with an id_nfse_rps
    // column.
    int Linhas(const QString &tabela, qint64 rps)
    {
        return conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id_nfse_rps = %2").arg(tabela).arg(rps));
    }
    // The batch the provider received in request n.
    std::string Lote(size_t n = 1) { return Desescapar(Entre(servico->Corpo(n), "<nfseDadosMsg>", "</nfseDadosMsg>")); }

    // Members are destroyed in reverse order, so the data module goes first, then the service, and
    // the folders both work with go last.
    TPastaTemp pasta, respostas, pdf;
    std::unique_ptr<TServicoHTTPS> servico;
    std::unique_ptr<TdmNfse> modulo;
    int notas = 0;
    QStringList avisos, titulosAvisos; // what the data module told the user
    // 0 means no note is being sent; Nota never gives that id.
    qint64 notaAtual = 0;
};

// Every PDF under the folder.
inline int ContaPDF(const std::string &pasta)
{
    int n = 0;
    // The comparison is case-sensitive, so "a.PDF" is not counted. A folder that does not exist
    // throws instead of giving 0.
    for (const auto &e : fs::recursive_directory_iterator(pasta))
        n += e.path().extension() == ".pdf";
    return n;
}
} // namespace nfseteste
