// The RPS writers of the ABRASF layouts: their shape per provider, the published schemas, and a round trip
// through the readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "base/DateTime.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"
#include "testing/Arquivos.h"
#include "testing/DFeTestSupport.h"

using kivotest::Citar;
using kivotest::Executar;
using kivotest::GravarArquivo;
using kivotest::LerArquivo;
using kivotest::TPastaTemp;

namespace
{

// An ordinary service receipt: a pet shop's bath and grooming for a person.
void Preencher(TNFSe &n)
{
    // Fields not set here keep the defaults of TNFSe. Several tests rest on such gaps:
    // Competencia, DataEmissaoRps, the provider's own address and the service items start empty,
    // and a test that needs one sets it after this call.
    n.IdentificacaoRps.Numero = "1201";
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Tipo = trRPS;
    // The date counts whole days and the time is a fraction of a day, so their sum is one moment,
    // 2024-03-15 10:20:30. Layouts that write a date-time, a date or an hour are all checked
    // against it.
    n.DataEmissao = TDateTime{EncodeDate(2024, 3, 15).fValue + EncodeTime(10, 20, 30, 0).fValue};
    n.Status = srNormal;
    n.OptanteSimplesNacional = snSim;
    n.IncentivadorCultural = snNao;
    // Documents, CNAE and postal code carry their punctuation on purpose of the checks: most
    // layouts must write bare digits, 11222333000181 here, while WebFisco and Elotech keep some of
    // them as typed.
    n.Prestador.Cnpj = "11.222.333/0001-81";
    n.Prestador.InscricaoMunicipal = "123456";
    auto &s = n.Servico;
    s.ItemListaServico = "05.09";
    s.CodigoCnae = "9609-2/08";
    s.CodigoTributacaoMunicipio = "0509";
    s.Discriminacao = "Banho e tosa;Cliente Rex";
    s.CodigoMunicipio = "5103403";
    s.CodigoPais = 1058;
    s.ExigibilidadeISS = exiExigivel;
    // The same city as CodigoMunicipio above, and another than the taker's. Tests of services
    // taxed elsewhere change this field or the issuer's city.
    s.MunicipioIncidencia = 5103403;
    // The amounts agree with one another: 1000 less 100 of deductions and 50 of discount is 850,
    // and 5% of 850 is the 42.5 of ValorIss. The rate is held as a percentage, not as a fraction.
    s.Valores.ValorServicos = Currency::fromText("1000");
    s.Valores.ValorDeducoes = Currency::fromText("100");
    s.Valores.DescontoIncondicionado = Currency::fromText("50");
    s.Valores.ValorIss = Currency::fromText("42.5");
    s.Valores.Aliquota = 5;
    s.Valores.IssRetido = stNormal;
    auto &t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = "123.456.789-09";
    t.RazaoSocial = "MARIA DA SILVA";
    t.Endereco.Endereco = "Avenida Brasil";
    t.Endereco.Numero = "55";
    t.Endereco.Bairro = "Jardim";
    t.Endereco.CodigoMunicipio = "5208707";
    t.Endereco.UF = "GO";
    t.Endereco.CEP = "74000-000";
    t.Contato.Email = "maria@exemplo.com.br";
}

// One note together with the writer bound to it, set up as a provider needs. The writer works on
// this very note: a field changed between two calls of Gerar shows in the second text, and what
// the writer stores in the note, such as InfID.ID, can be read here.
struct Escrita
{
    // Declared before the writer because members are initialised in order of declaration and the
    // writer is built from this note.
    TNFSe nfse;
    TNFSeW escritor{nfse};

    // With preenchida false the note stays empty, ready for a reader to fill it before the writer
    // runs, as the round trip does.
    explicit Escrita(TnfseProvedor provedor, const std::string &prefixo4 = "", bool preenchida = true)
    {
        if (preenchida)
            Preencher(nfse);
        // The layout comes first: it decides which writer NFSeWClass returns, and a change of
        // layout drops the fields set on the earlier one. Provider, prefix, identifier and
        // namespace are therefore set after it.
        escritor.SetLayOutXML(ProvedorToLayoutXML(provedor));
        auto &w = escritor.NFSeWClass();
        // Providers share layouts, so the layout alone does not settle the form: the writer also
        // asks which provider it writes for.
        w.Provedor = provedor;
        w.Prefixo4 = prefixo4;
        // Two settings hang on the 1.00 layout, the case of the identifier and the namespace. For
        // every other layout the 2.x values are set, and a test that needs another namespace
        // replaces URL before Gerar.
        const bool v1 = ProvedorToLayoutXML(provedor) == loABRASFv1;
        // As the shipped provider files name it: 1.00 writes the identifier in lower case.
        w.Identificador = v1 ? "id" : "Id";
        w.URL = v1 ? "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd" : "http://www.abrasf.org.br/nfse.xsd";
        w.QuebradeLinha = "\n";
    }
    // False goes with alerts and does not mean that there is no text: the Equiplano case without a
    // service code returns false and still has its closing tag. Tests that look at the form alone
    // ignore the result.
    bool Gerar() { return escritor.GerarXml(); }
    // A reference into the writer, whose text the next Gerar replaces. A test that compares two
    // runs must copy it into a string first.
    const std::string &Xml() { return escritor.NFSeWClass().Gerador.ArquivoFormatoXML; }
    std::string Alertas() { return escritor.NFSeWClass().Gerador.ListaDeAlertas.Text(); }
};

// The validator's answer for the document against the schema file at that path.
std::string ValidarPeloArquivo(const std::string &xml, const std::string &caminhoSchema)
{
    TPastaTemp pasta;
    // xmllint reads from disk, so the document is written to a temporary folder, which has to
    // outlive the command below.
    GravarArquivo(pasta / "doc.xml", xml);
    std::string saida;
    // xmllint reports on the error stream, hence the redirection into the captured text. Its exit
    // code is not looked at here: callers judge the messages, usually through Erros.
    Executar("xmllint --noout --schema " + Citar(caminhoSchema) + " " + Citar(pasta / "doc.xml") + " 2>&1", &saida);
    return saida;
}

// Takes the schema's file name alone and looks for it in the ABRASF folder of the shipped schemas.
std::string Validar(const std::string &xml, const std::string &schema)
{
    return ValidarPeloArquivo(xml, std::string(KIVO_SCHEMAS_DIR) + "/nfse/ABRASF/" + schema);
}

// The lines of a validator's answer that report errors, without the file names.
std::vector<std::string> Erros(const std::string &saida)
{
    std::vector<std::string> r;
    size_t inicio = 0;
    while (inicio < saida.size())
    {
        size_t fim = saida.find('\n', inicio);
        // A last line without a line break still counts: it ends where the text ends, and the step
        // past it then finishes the loop.
        if (fim == std::string::npos)
            fim = saida.size();
        const std::string linha = saida.substr(inicio, fim - inicio);
        // A report reads like "doc.xml:1: element Tomador: Schemas validity error : Element
        // '{...}Tomador': This element is not expected." The search respects case, so it skips the
        // lower-case "element" and keeps the text from "Element" on, free of the temporary path.
        // Summary lines, such as the one saying that the document validates, are dropped.
        if (linha.find("validity error") != std::string::npos)
            r.push_back(linha.substr(linha.find("Element")));
        inicio = fim + 1;
    }
    return r;
}

// Every provider's row names a layout that resolves: each provider with a layout writes an RPS, save the one layout
// the engine only reads (SigIss) and the four providers without a layout.
TEST(pnfsNFSeW, CadaProvedorEscreveNoSeuLayout)
{
    int escritos = 0;
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        // The providers are numbered without gaps from zero, so the counter converts straight into
        // the enumeration and a new provider is covered without a change here.
        const auto p = static_cast<TnfseProvedor>(i);
        const TLayOutXML l = ProvedorToLayoutXML(p);
        SCOPED_TRACE(ProvedorToStr(p));
        if (l == loNone)
        {
            // The exact list of providers that may lack a layout. A new row that forgets its
            // layout fails here instead of being passed over.
            EXPECT_TRUE(Em(p, {proNenhum, proProdam, proBetim, proFreire}));
            continue;
        }
        // Setting up a writer for the layout that is only read must not throw: the exception is
        // due at Gerar and not at the choice of the layout.
        Escrita e(p);
        if (l == loSigIss)
        {
            EXPECT_THROW(e.Gerar(), EZOVaDFeException);
            continue;
        }
        // The result is ignored because the one sample note cannot satisfy every provider's
        // required fields. What counts is that each writes XML holding the taker's name.
        e.Gerar();
        EXPECT_NE(e.Xml().find('<'), std::string::npos);
        EXPECT_NE(e.Xml().find("MARIA DA SILVA"), std::string::npos) << e.Xml(); // the taker, in every layout
        ++escritos;
    }
    // Five rows write nothing: the four without a layout and the one of SigIss. The count catches
    // a row that leaves the loop early by some other way.
    EXPECT_EQ(escritos, QuantidadeProvedores - 5);
}

// Follows one TNFSeW through its layouts: without a layout or with one that has no writer GerarXml
// throws, the same layout set twice keeps the writer object, and another layout gives one with
// fresh fields.
TEST(pnfsNFSeW, SemEscritorDoLayout)
{
    TNFSe n;
    TNFSeW w(n);
    EXPECT_EQ(w.LayOutXML(), loNone);
    try
    {
        w.GerarXml();
        FAIL() << "no writer for loNone";
    }
    catch (const EZOVaDFeException &e)
    {
        // The text is compared whole, so a change of wording or accent in the message fails here.
        EXPECT_STREQ(e.what(), "TNFSeWClass.GerarXml, não implementado");
    }
    w.SetLayOutXML(loSigIss);
    EXPECT_THROW(w.GerarXml(), EZOVaDFeException);
    w.SetLayOutXML(loABRASFv2);
    // The address is kept to tell whether the next SetLayOutXML replaced the object. It must not
    // be used after the layout really changes, which is why the last check asks NFSeWClass again.
    TNFSeWClass *escritor = &w.NFSeWClass();
    escritor->Prefixo4 = "x:";
    w.SetLayOutXML(loABRASFv2); // the same layout keeps the writer and its fields
    EXPECT_EQ(&w.NFSeWClass(), escritor);
    EXPECT_EQ(w.NFSeWClass().Prefixo4, "x:");
    w.SetLayOutXML(loABRASFv1);
    EXPECT_EQ(w.NFSeWClass().Prefixo4, "");
}

TEST(pnfsNFSeW, Abrasf204NoGerarNfseEnvioValidaPeloSchema)
{
    Escrita e(proDigifred);
    // Preencher gives no Competencia, so this writer puts the issue date in its place. That is why
    // the same date-time stands in two of the errors expected below.
    e.Gerar();
    // The writer gives the Rps element alone, while the schema describes whole messages, so the
    // envelope of the request is put around it before validating.
    const std::string envio =
        "<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + e.Xml() + "</GerarNfseEnvio>";
    // This provider writes the RPS's issue date and the period as date-times where 2.04 has dates, and names the
    // taker Tomador: those are the only errors the schema may report.
    const std::vector<std::string> esperados = {
        "Element '{http://www.abrasf.org.br/nfse.xsd}DataEmissao': '2024-03-15T10:20:30' is not a valid value of "
        "the atomic type 'xs:date'.",
        "Element '{http://www.abrasf.org.br/nfse.xsd}Competencia': '2024-03-15T10:20:30' is not a valid value of "
        "the atomic type 'xs:date'.",
        "Element '{http://www.abrasf.org.br/nfse.xsd}Tomador': This element is not expected. Expected is one of ( "
        "{http://www.abrasf.org.br/nfse.xsd}TomadorServico, {http://www.abrasf.org.br/nfse.xsd}Intermediario, "
        "{http://www.abrasf.org.br/nfse.xsd}ConstrucaoCivil, {http://www.abrasf.org.br/nfse.xsd}"
        "RegimeEspecialTributacao, {http://www.abrasf.org.br/nfse.xsd}OptanteSimplesNacional ).",
    };
    // The whole list is compared, in the order of the document: an additional error, a missing one
    // or a change of order fails the test, not merely the lack of these three.
    EXPECT_EQ(Erros(Validar(envio, "nfse_v2_04.xsd")), esperados) << envio;

    // The national 2.04 provider: dates, the 2.04 taker and the signed element's identifier, no error at all.
    Escrita nacional(proABRASFv2);
    // Here the result matters: true, so not one field may have been noted. The alerts are printed
    // if it fails.
    EXPECT_TRUE(nacional.Gerar()) << nacional.Alertas();
    const std::string n204 =
        Validar("<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + nacional.Xml() + "</GerarNfseEnvio>",
                "nfse_v2_04.xsd");
    EXPECT_TRUE(Erros(n204).empty()) << n204;
    // The identifier is the RPS number followed by its series, 1201 and A. The writer also stores
    // it in the note, and the file name uses the number without the series.
    EXPECT_NE(nacional.Xml().find("<InfDeclaracaoPrestacaoServico Id=\"1201A\">"), std::string::npos);
    EXPECT_EQ(nacional.nfse.InfID.ID, "1201A");
    EXPECT_EQ(nacional.escritor.NFSeWClass().ObterNomeArquivo(), "1201.xml");

    // A provider of plain dates and the 2.04 taker: no error at all.
    Escrita tche(proTcheInfov2);
    // Competencia is free text in the note. Given here as day, month and year, it must come out in
    // the form of xs:date, or the schema check below would report it.
    tche.nfse.Competencia = "15/03/2024";
    EXPECT_TRUE(tche.Gerar()) << tche.Alertas();
    const std::string limpo =
        Validar("<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + tche.Xml() + "</GerarNfseEnvio>",
                "nfse_v2_04.xsd");
    EXPECT_TRUE(Erros(limpo).empty()) << limpo;
}

// A city whose provider is the national 2.04 model under a namespace of its own is one row added at run time: its RPS
// passes the 2.04 schema moved to that namespace, and fails the schema of the national one.
TEST(pnfsNFSeW, LinhaNovaDeUmProvedor204EscreveRpsValido)
{
    const std::string outro = "http://nfse.cidadenova.example.gov.br/abrasf204";
    // The new row takes its layout, version and table of choices from the arguments. The choices
    // are those of the national model, so writers and readers that ask for them treat the new
    // provider like it.
    const TnfseProvedor novo = RegistrarProvedor("CidadeNova204", loABRASFv2, ve200, EscolhasDoProvedor(proABRASFv2));
    bool ok = false;
    // Looking the name up must lead to the value just registered. The rest of the test would say
    // nothing about the new row otherwise, so a mismatch stops it.
    ASSERT_EQ(StrToProvedor(ok, "CidadeNova204"), novo);

    Escrita e(novo);
    // Escrita has already set the national address for this layout. It is replaced before Gerar,
    // since the writer puts the namespace into the text as it goes.
    e.escritor.NFSeWClass().URL = outro; // the namespace the city's provider file names
    EXPECT_TRUE(e.Gerar()) << e.Alertas();
    const std::string envio = "<GerarNfseEnvio xmlns=\"" + outro + "\">" + e.Xml() + "</GerarNfseEnvio>";
    EXPECT_NE(e.Xml().find("<Rps xmlns=\"" + outro + "\">"), std::string::npos) << e.Xml();
    EXPECT_NE(e.Xml().find("<InfDeclaracaoPrestacaoServico Id=\"1201A\">"), std::string::npos) << e.Xml();

    TPastaTemp pasta;
    const std::string origem = std::string(KIVO_SCHEMAS_DIR) + "/nfse/ABRASF/";
    std::string schema = LerArquivo(origem + "nfse_v2_04.xsd");
    const std::string nacional = "\"http://www.abrasf.org.br/nfse.xsd\"";
    // Guards the replacement below: if the schema wrote its target namespace in another way,
    // nothing would be replaced and the validation would run against the wrong namespace.
    ASSERT_NE(schema.find("targetNamespace=" + nacional), std::string::npos);
    // The quotes are part of the searched text, so the namespace is replaced where it is a whole
    // attribute value, and a longer address that merely begins with it stays.
    schema = StringReplace(schema, nacional, "\"" + outro + "\"");
    GravarArquivo(pasta / "nfse_v2_04.xsd", schema);
    // The signature schema goes next to the changed one under its own name, so that a reference by
    // file name is met inside the temporary folder.
    GravarArquivo(pasta / "xmldsig-core-schema20020212.xsd", LerArquivo(origem + "xmldsig-core-schema20020212.xsd"));
    const std::string saida = ValidarPeloArquivo(envio, pasta / "nfse_v2_04.xsd");
    EXPECT_TRUE(Erros(saida).empty()) << saida << envio;
    // The counterpart of the check before it: the same message must fail the unchanged schema,
    // which shows that the new namespace really reached the document.
    EXPECT_FALSE(Erros(Validar(envio, "nfse_v2_04.xsd")).empty());
}

// What a reader takes from a note, the fields the providers read in their own ways among them.
std::string LidoDaNota(const TNFSe &n)
{
    const auto &v = n.Servico.Valores;
    // The fields are joined into one labelled text, so two readings are compared with a single
    // equality and a failure shows at once which field differs. A field that is not listed here is
    // not compared.
    return "emissao=" + FormatDateTime("yyyy-mm-dd hh:nn:ss", n.DataEmissao) +
           " rps=" + FormatDateTime("yyyy-mm-dd hh:nn:ss", n.DataEmissaoRps) + " competencia=" + n.Competencia +
           " numero=" + n.IdentificacaoRps.Numero + " tipo=" + TipoRPSToStr(n.IdentificacaoRps.Tipo) +
           " incentivo=" + SimNaoToStr(n.IncentivadorCultural) + " issRetido=" + v.ValorIssRetido.toText() +
           " iss=" + v.ValorIss.toText() + " aliquota=" + std::to_string(v.Aliquota) +
           " servicos=" + v.ValorServicos.toText() + " cnpj=" + n.Prestador.Cnpj +
           " item=" + n.Servico.ItemListaServico + " link=" + n.Link + " status=" + StatusRPSToStr(n.Status);
}

// Reads an RPS as the given provider would. A refused reading gives a fixed text instead of
// failing on the spot, since the callers compare the readings of two providers.
std::string LidoDoRps(const std::string &xml, TnfseProvedor p)
{
    TNFSe n;
    TNFSeR leitor(n);
    leitor.Leitor.Arquivo = xml;
    leitor.Provedor = p;
    if (!leitor.LerXml())
        return "(não lido)";
    return LidoDaNota(n);
}

// The text starts with whether the answer was read and goes on with one part per note, so a
// difference in the number of notes shows as well as one in their fields.
std::string LidoDaResposta(const std::string &xml, TnfseProvedor p)
{
    TRetornoNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = p;
    std::string lido = r.LerXml() ? "lida" : "não lida";
    for (const auto &c : r.ListaNFSe.CompNFSe)
        lido += " | " + LidoDaNota(*c.NFSe);
    return lido;
}

// Sets down the three things taken from a cancellation: whether it was read, the success mark as
// text, and the moment, which depends on how the provider's date form is understood.
std::string LidoDoCancelamento(const std::string &xml, TnfseProvedor p)
{
    TretCancNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = p;
    const bool ok = r.LerXml();
    return std::string(ok ? "lida" : "não lida") + " sucesso=" + r.InfCanc.Sucesso +
           " momento=" + FormatDateTime("yyyy-mm-dd hh:nn:ss", r.InfCanc.DataHora);
}

// A row added at run time as a copy of a 2.04 provider reads its own RPS, a query's answer and a cancellation's
// answer as its model does. Each model reads some of them otherwise than the national model, so a copy read by
// another row than its own would show.
TEST(pnfsNFSeW, LinhaNovaDeUmProvedor204LeComoSeuModelo)
{
    // The answer offers choices that readers may settle differently: two links, an issue date of
    // 15 March on the note and 14 March on its RPS, a rate given as the fraction 0.05, and an ISS
    // that is withheld without an amount of its own.
    const std::string resposta =
        "<ConsultarNfseRpsResposta><CompNfse><Nfse><InfNfse><Numero>5</Numero><CodigoVerificacao>AB12"
        "</CodigoVerificacao><DataEmissao>2024-03-15T10:20:30</DataEmissao><LinkNota>https://nota.example/5"
        "</LinkNota><LinkVisualizacaoNfse>https://ver.example/5</LinkVisualizacaoNfse><DeclaracaoPrestacaoServico>"
        "<InfDeclaracaoPrestacaoServico Id=\"D1\"><Rps><IdentificacaoRps><Numero>1201</Numero><Serie>A</Serie>"
        "<Tipo>2</Tipo></IdentificacaoRps><DataEmissao>2024-03-14</DataEmissao><Status>1</Status></Rps>"
        "<Competencia>2024031</Competencia><Servico><Valores><ValorServicos>1000.00</ValorServicos>"
        "<ValorIss>50.00</ValorIss><Aliquota>0.05</Aliquota></Valores><IssRetido>1</IssRetido>"
        "<ItemListaServico>05.09</ItemListaServico><Discriminacao>Banho</Discriminacao>"
        "<CodigoMunicipio>5103403</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
        "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456"
        "</InscricaoMunicipal></Prestador><IncentivoFiscal>1</IncentivoFiscal>"
        "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"
        "</ConsultarNfseRpsResposta>";
    // The moment is month first, on a twelve-hour clock. A reader that understands this form gives
    // 2024-03-15 13:05:09.
    const std::string cancelamento = "<CancelarNfseResposta><Sucesso>true</Sucesso><DataHoraCancelamento>3/15/2024 "
                                     "1:05:09 PM</DataHoraCancelamento><CodigoCancelamento>1</CodigoCancelamento>"
                                     "</CancelarNfseResposta>";
    for (TnfseProvedor modelo : {proSigCorp, proVitoria, proSystemPro, ProTecnos, proActconv202})
    {
        SCOPED_TRACE(ProvedorToStr(modelo));
        ASSERT_EQ(ProvedorToLayoutXML(modelo), loABRASFv2);
        // The name is built from the model's, so no two rounds of the loop register the same one.
        // Version and choices come from the model too, and nothing but the row itself is new.
        const TnfseProvedor copia = RegistrarProvedor("Copia" + ProvedorToStr(modelo), loABRASFv2,
                                                      ProvedorToVersaoNFSe(modelo), EscolhasDoProvedor(modelo));
        // Applied to both notes alike, so that any difference between the two texts can come only
        // from the provider.
        const auto preparar = [](TNFSe &n) {
            n.Servico.Valores.IssRetido = stRetencao;
            n.PrestadorServico.RazaoSocial = "AMIGO FIEL"; // Tecnos writes the provider's name
        };
        Escrita e(copia);
        preparar(e.nfse);
        ASSERT_TRUE(e.Gerar()) << e.Alertas();
        const std::string rps = e.Xml();
        Escrita doModelo(modelo);
        preparar(doModelo.nfse);
        doModelo.Gerar();
        // Writing comes first: the readings below use one and the same RPS, so the copy must write
        // exactly what its model writes.
        EXPECT_EQ(rps, doModelo.Xml());

        // The one text is read twice, as the copy and as the model, so that a difference can come
        // only from the provider the reader was told. The answer and the cancellation are treated
        // in the same way.
        const std::string lidoRps = LidoDoRps(rps, copia);
        EXPECT_EQ(lidoRps, LidoDoRps(rps, modelo));
        const std::string lidaResposta = LidoDaResposta(resposta, copia);
        EXPECT_EQ(lidaResposta, LidoDaResposta(resposta, modelo));
        const std::string lidoCancelamento = LidoDoCancelamento(cancelamento, copia);
        EXPECT_EQ(lidoCancelamento, LidoDoCancelamento(cancelamento, modelo));
        // The model's own reading shows in one of the three: the comparison is not of two default readings.
        EXPECT_TRUE(lidoRps != LidoDoRps(rps, proABRASFv2) || lidaResposta != LidoDaResposta(resposta, proABRASFv2) ||
                    lidoCancelamento != LidoDoCancelamento(cancelamento, proABRASFv2))
            << lidoRps << "\n"
            << lidaResposta << "\n"
            << lidoCancelamento;
    }
}

TEST(pnfsNFSeW, Abrasf1NoLoteValidaPeloSchema)
{
    Escrita e(proABRASFv1);
    // Set because Preencher leaves the nature at its default. The code has two digits, which is
    // what brings the single alert checked below.
    e.nfse.NaturezaOperacao = no50; // the natures this schema accepts
    e.Gerar();
    // The layout sizes the nature at one character: a two-digit one is written and noted.
    ASSERT_EQ(e.escritor.NFSeWClass().Gerador.ListaDeAlertas.Count(), 1u) << e.Alertas();
    EXPECT_NE(e.Alertas().find("NaturezaOperacao"), std::string::npos);
    // An Rps of this layout is validated inside a batch. The counts and the provider's
    // identification in the envelope are written by hand and agree with the note: one RPS, CNPJ
    // 11222333000181, inscription 123456.
    const std::string lote =
        "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><LoteRps id=\"L1\">"
        "<NumeroLote>1</NumeroLote><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
        "<QuantidadeRps>1</QuantidadeRps><ListaRps>" +
        e.Xml() + "</ListaRps></LoteRps></EnviarLoteRpsEnvio>";
    EXPECT_TRUE(Erros(Validar(lote, "nfse.xsd")).empty()) << Validar(lote, "nfse.xsd");
}

TEST(pnfsNFSeW, PrefixoDentroDoRps)
{
    Escrita e(proABRASFv2, "ns4:");
    e.Gerar();
    const std::string &x = e.Xml();
    // The outer element has no prefix of its own but declares it, so that the elements inside can
    // use it.
    EXPECT_TRUE(x.starts_with("<Rps xmlns:ns4=\"http://www.abrasf.org.br/nfse.xsd\">")) << x;
    EXPECT_TRUE(x.ends_with("</Rps>"));
    // Every element inside the outer one carries the prefix.
    size_t elementos = 0;
    // The walk starts after the first character to pass over the outer opening tag, and stops six
    // characters before the end, where the closing tag of Rps, six characters long, begins.
    for (size_t p = x.find('<', 1); p != std::string::npos && p < x.size() - 6; p = x.find('<', p + 1))
    {
        // In a closing tag the name begins after the slash, two characters on, and in an opening
        // tag one character on.
        const size_t nome = x[p + 1] == '/' ? p + 2 : p + 1;
        EXPECT_EQ(x.compare(nome, 4, "ns4:"), 0) << x.substr(p, 30);
        ++elementos;
    }
    // Opening and closing tags are both counted. The limit makes sure the loop went through a full
    // document, since a walk over nothing would pass as well.
    EXPECT_GT(elementos, 40u);
}

TEST(pnfsNFSeW, FormasPorProvedor)
{
    {
        Escrita e(proABRASFv2);
        // Without an RPS type the identification group is left out and Competencia directly
        // follows the opening of the declaration, whose identifier is still made of number and
        // series.
        e.nfse.IdentificacaoRps.Tipo = trNone;
        e.Gerar();
        EXPECT_EQ(e.Xml().find("<IdentificacaoRps>"), std::string::npos);
        EXPECT_NE(e.Xml().find("<InfDeclaracaoPrestacaoServico Id=\"1201A\"><Competencia>"), std::string::npos)
            << e.Xml();
    }
    {
        Escrita e(proPronimv2);
        // This provider drops the decimals of a whole amount, 1500, and keeps two for a broken
        // one, so 1500.5 becomes 1500.50. Both happen within one document.
        e.nfse.Servico.Valores.ValorServicos = Currency::fromText("1500");
        e.nfse.Servico.Valores.ValorDeducoes = Currency::fromText("1500.5");
        e.Gerar();
        EXPECT_NE(e.Xml().find("<ValorServicos>1500</ValorServicos>"), std::string::npos) << e.Xml();
        EXPECT_NE(e.Xml().find("<ValorDeducoes>1500.50</ValorDeducoes>"), std::string::npos) << e.Xml();
    }
    {
        // This provider has codes of its own, of two characters each. No alert may name Status or
        // Tipo because of them.
        Escrita e(proSigep);
        e.Gerar();
        EXPECT_NE(e.Xml().find("<Status>CO</Status>"), std::string::npos);
        EXPECT_NE(e.Xml().find("<Tipo>R1</Tipo>"), std::string::npos);
        EXPECT_NE(e.Xml().find("<ExigibilidadeISS>01</ExigibilidadeISS>"), std::string::npos);
        EXPECT_EQ(e.Alertas().find("Status"), std::string::npos) << e.Alertas();
        EXPECT_EQ(e.Alertas().find("Tipo"), std::string::npos) << e.Alertas();
    }
    {
        Escrita e(profintelISS);
        // New adds an item to the note's list and returns it, so the description lands in the
        // stored item. Three items must give three services.
        for (int i = 0; i < 3; ++i)
            e.nfse.Servico.ItemServico.New().Discriminacao = "Item " + std::to_string(i);
        e.Gerar();
        const std::string &x = e.Xml();
        const size_t lista = x.find("<ListaServicos>");
        ASSERT_NE(lista, std::string::npos);
        size_t servicos = 0;
        // The count runs from the opening of the list to its closing tag, so an element of the
        // same name around the list is not counted. ValoresServico does not match, since the
        // search includes the opening bracket.
        for (size_t p = x.find("<Servico>", lista); p != std::string::npos && p < x.find("</ListaServicos>");
             p = x.find("<Servico>", p + 1))
            ++servicos;
        EXPECT_EQ(servicos, 3u);
        EXPECT_NE(x.find("<ValoresServico>"), std::string::npos);
    }
    {
        // The ABRASF 2.0x order: the unconditional discount first.
        Escrita e(proABRASFv2);
        // Preencher sets the unconditional discount alone. The conditional one needs an amount
        // here so that both elements stand in the text and their order means something.
        e.nfse.Servico.Valores.DescontoCondicionado = Currency::fromText("5");
        e.Gerar();
        EXPECT_LT(e.Xml().find("<DescontoIncondicionado>"), e.Xml().find("<DescontoCondicionado>"));
    }
    {
        // A taker with a CPF is identified even without a state.
        Escrita e(proABRASFv2);
        e.nfse.Tomador.Endereco.UF.clear();
        e.Gerar();
        EXPECT_NE(e.Xml().find("<IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf>"), std::string::npos) << e.Xml();
    }
    {
        Escrita e(proVitoria);
        // The leading zero of the item is dropped for this provider: 01.07 becomes 1.07.
        e.nfse.Servico.ItemListaServico = "01.07";
        e.Gerar();
        EXPECT_NE(e.Xml().find("<ItemListaServico>1.07</ItemListaServico>"), std::string::npos);
    }
    {
        Escrita e(proGINFES);
        e.Gerar();
        // The rate goes out as a fraction with four decimals: 5 percent is 0.0500.
        EXPECT_NE(e.Xml().find("<Aliquota>0.0500</Aliquota>"), std::string::npos) << e.Xml();
    }
    {
        Escrita e(proBetha);
        // The count says two while the list below holds three instalments. Each is written from
        // its own source: QtdParcela shows 2, and the third instalment, due on 03/04/2024, is
        // there all the same.
        e.nfse.CondicaoPagamento.QtdParcela = 2;
        e.nfse.CondicaoPagamento.Condicao = cpAPrazo;
        for (int i = 1; i <= 3; ++i)
        {
            auto &p = e.nfse.CondicaoPagamento.Parcelas.New();
            p.Parcela = i;
            p.DataVencimento = EncodeDate(2024, 4, i);
            p.Valor = Currency::fromText("10");
        }
        e.Gerar();
        EXPECT_NE(e.Xml().find("<Condicao>A_PRAZO</Condicao><QtdParcela>2</QtdParcela>"), std::string::npos);
        EXPECT_NE(e.Xml().find("<DataVencimento>03/04/2024</DataVencimento>"), std::string::npos) << e.Xml();
    }
}

TEST(pnfsNFSeW, TextoDoRioDeJaneiroVaiEscapado)
{
    Escrita e(proABRASFv1);
    // The provider's city is what selects the behaviour under test, hence the code set here on an
    // otherwise ordinary 1.00 note.
    e.nfse.PrestadorServico.Endereco.CodigoMunicipio = "3304557";
    e.nfse.Servico.Discriminacao = "A & B <c>";
    e.Gerar();
    EXPECT_NE(e.Xml().find("<Discriminacao>A &amp; B &lt;c&gt;</Discriminacao>"), std::string::npos) << e.Xml();
    TNFSe lido;
    TNFSeR leitor(lido);
    leitor.Leitor.Arquivo = e.Xml();
    leitor.Provedor = proABRASFv1;
    ASSERT_TRUE(leitor.LerXml());
    // Reading back gives the first text again, so the escape was applied exactly once: with a
    // second one the reader would return the entity's letters in place of the ampersand.
    EXPECT_EQ(lido.Servico.Discriminacao, "A & B <c>");
}

// Write, read back, write again: the same text.
TEST(pnfsNFSeW, IdaEVoltaPelosLeitores)
{
    for (TnfseProvedor p : {proABRASFv2, proBethav2, proABRASFv1, proGINFES, proSimplISS})
    {
        Escrita e(p);
        e.Gerar();
        const std::string primeira = e.Xml();
        // The second writer is set up like the first but its note starts empty. What it writes can
        // therefore come only from the reader and from the one date restored below.
        Escrita segunda(p, "", false);
        // The reader fills the note that segunda's writer is bound to, so no copying is needed
        // between reading and writing.
        TNFSe &alvo = segunda.nfse;
        TNFSeR leitor(alvo);
        leitor.Leitor.Arquivo = primeira;
        leitor.Provedor = p;
        ASSERT_TRUE(leitor.LerXml()) << ProvedorToStr(p);
        alvo.DataEmissao = e.nfse.DataEmissao; // the 2.x RPS keeps the issue date only
        segunda.Gerar();
        EXPECT_EQ(segunda.Xml(), primeira) << ProvedorToStr(p);
    }
}

} // namespace

namespace
{

// Takes the hash from the sha1sum command, apart from the code under test. The command prints 40
// hexadecimal digits and then the file name, so the first 40 characters are the hash.
std::string Sha1(const std::string &texto)
{
    TPastaTemp pasta;
    GravarArquivo(pasta / "t", texto);
    std::string saida;
    Executar("sha1sum " + Citar(pasta / "t"), &saida);
    return saida.substr(0, 40);
}

// Content of the first element with that name at or after de. The tag must have no attributes, and
// an absent element gives a fixed text, so it differs from an empty one. With "LOTE" and content 7
// the opening tag is at 0 and the closing one at 7: the content starts at 6 and is 7 - 0 - 4 - 2 =
// 1 character long.
std::string Elemento(const std::string &xml, const std::string &tag, size_t de = 0)
{
    const size_t a = xml.find("<" + tag + ">", de);
    const size_t b = xml.find("</" + tag + ">", de);
    return a == std::string::npos || b == std::string::npos ? "(ausente)"
                                                            : xml.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

// A DSF-style note as the layout carries it: the service in its items, the deduction in its list.
void NotaDsfComDeducao(TNFSe &n)
{
    // Preencher sets the issue date of the note alone. The date of the RPS is a field of its own,
    // and is made the same here.
    n.DataEmissaoRps = n.DataEmissao;
    n.Servico.Tributacao = ttTributavel;
    n.Servico.Operacao = toComDeducaoMateriais;
    n.Servico.Valores.DescontoIncondicionado = Currency();
    auto &item = n.Servico.ItemServico.New();
    item.Descricao = "Banho e tosa";
    // Quantity, price and total agree with one another and with the note: 2 times 500 is 1000, the
    // ValorServicos of Preencher.
    item.Quantidade = Currency::fromText("2");
    item.ValorUnitario = Currency::fromText("500");
    item.ValorTotal = Currency::fromText("1000");
    auto &d = n.Servico.Deducao.New();
    d.DeducaoPor = dpValor;
    d.TipoDeducao = tdMateriais;
    d.CpfCnpjReferencia = "11222333000181";
    d.NumeroNFReferencia = "77";
    d.ValorTotalReferencia = Currency::fromText("100");
    // The single deduction carries the note's whole amount of 100, so the list and the total
    // agree. A reader that finds only the list can rebuild the total from it, and the second
    // writing reaches the same hash.
    d.ValorDeduzir = n.Servico.Valores.ValorDeducoes;
}

// What a layout's writer writes, its reader reads: written, read back and written again, the RPS is the same.
// Each case carries a field a reader once lost or rewrote.
TEST(pnfsNFSeW, EscritoLidoEEscritoDeNovoEIgual)
{
    // One row per case: the provider, the version its writer is told, and the change that turns
    // the ordinary note into the case. The layout is not given, as it follows from the provider.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        std::function<void(TNFSe &)> preparar;
    } casos[] = {
        {"Agili 1.00 com ISS retido", proAgili, ve100,
         [](TNFSe &n) {
             n.Servico.Valores.IssRetido = stRetencao;
             n.Tomador.Endereco.xMunicipio = "Goiania/GO"; // the name the reader gives the code
         }},
        {"Agili 2.00 com ISS retido", proAgiliv2, ve200, [](TNFSe &n) { n.Servico.Valores.IssRetido = stRetencao; }},
        {"Equiplano com a natureza da operacao", proEquiplano, ve100, [](TNFSe &n) { n.NaturezaOperacao = no2; }},
        {"ABRASF 2 sem cidade do tomador", proABRASFv2, ve200,
         [](TNFSe &n) { n.Tomador.Endereco.CodigoMunicipio.clear(); }},
        // The RPS hash covers the deductions, which the layout carries only as its list of them.
        {"ISSDSF com deducao", proIssDSF, ve100, NotaDsfComDeducao},
        {"Siat com deducao", proSiat, ve100, NotaDsfComDeducao},
    };
    // Writes a note the caller already owns, which Escrita cannot do, and sets the version as
    // well. It serves both writings, so the two texts differ only if the notes do.
    const auto escrever = [](const Caso &c, TNFSe &n) {
        TNFSeW w(n);
        w.SetLayOutXML(ProvedorToLayoutXML(c.provedor));
        auto &k = w.NFSeWClass();
        k.Provedor = c.provedor;
        k.VersaoNFSe = c.versao;
        k.Identificador = "Id";
        k.QuebradeLinha = "\n";
        w.GerarXml();
        // The deduced return type is a value, so the text is copied out before the local writer
        // goes away.
        return k.Gerador.ArquivoFormatoXML;
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        Preencher(n);
        c.preparar(n);
        const std::string primeira = escrever(c, n);
        TNFSe lido;
        TNFSeR leitor(lido);
        leitor.Leitor.Arquivo = primeira;
        leitor.Provedor = c.provedor;
        ASSERT_TRUE(leitor.LerXml()) << primeira;
        lido.DataEmissao = n.DataEmissao; // some RPS keep the issue date only
        const std::string segunda = escrever(c, lido);
        // The form with both ends also stops at the end of the shorter text. The position found is
        // therefore within both strings, and the two substr calls below cannot start past an end.
        const auto onde = std::mismatch(primeira.begin(), primeira.end(), segunda.begin(), segunda.end());
        const size_t i = size_t(onde.first - primeira.begin());
        // The message shows 120 characters from 60 before the difference: at position 200 it
        // starts at 140. Nearer the beginning it starts at 0, since subtracting 60 from the
        // unsigned position would wrap around.
        EXPECT_EQ(segunda, primeira) << "first difference: " << primeira.substr(i > 60 ? i - 60 : 0, 120) << " | "
                                     << segunda.substr(i > 60 ? i - 60 : 0, 120);
    }
}

TEST(pnfsNFSeW, IssDsfComSuaAssinatura)
{
    // The note is filled by hand and not by Preencher, because the exact text under the signature
    // is spelled out below and each of its parts has to be known here.
    TNFSe n;
    n.Prestador.InscricaoMunicipal = "123456";
    n.IdentificacaoRps.Serie = "A";
    n.IdentificacaoRps.Numero = "1";
    n.DataEmissaoRps = EncodeDate(2021, 3, 4);
    n.Servico.Tributacao = ttTributavel;
    n.Status = srNormal;
    n.Servico.Valores.IssRetido = stNormal;
    n.Servico.Valores.ValorServicos = Currency::fromText("100");
    n.Servico.CodigoCnae = "6201501";
    n.Servico.CodigoMunicipio = "5103403";
    n.Tomador.IdentificacaoTomador.CpfCnpj = "12345678000195";
    n.Tomador.Endereco.CodigoMunicipio = "";
    n.Tomador.Contato.Telefone = "(11) 98765-4321";
    TNFSeW w(n);
    w.SetLayOutXML(loISSDSF);
    w.NFSeWClass().Provedor = proIssDSF;
    w.NFSeWClass().Identificador = "id";
    EXPECT_NO_THROW(w.GerarXml()); // an empty city code is an alert, not a stop
    const std::string &x = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    // The parts have fixed widths: inscription 123456 in eleven digits, series A padded with
    // blanks to five, number 1 in twelve digits, the date as 20210304, the letters, the value of
    // 100 in cents as 10000 in fifteen digits, fifteen zeros for no deductions, the CNAE in ten
    // digits and the taker's CNPJ. A part of another width would shift all that follow.
    const std::string texto =
        "00000123456A    00000000000120210304T NN000000000010000000000000000000000620150112345678000195";
    // The helper is first held against a fixed hash, so that the comparisons through Sha1 further
    // down rest on a known result.
    EXPECT_EQ(Sha1(texto), "8ed7484cc7d3206bf39b5227a4cf305503dcc69f");
    EXPECT_EQ(Elemento(x, "Assinatura"), "8ed7484cc7d3206bf39b5227a4cf305503dcc69f");
    EXPECT_TRUE(x.starts_with("<RPS id=\"rps:1\">")) << x;
    EXPECT_EQ(Elemento(x, "SerieRPS"), "A");
    EXPECT_EQ(Elemento(x, "SeriePrestacao"), "99");
    EXPECT_EQ(Elemento(x, "MunicipioPrestacao"), "9067");
    // The telephone "(11) 98765-4321" is split: the area code goes to one element, the remaining
    // nine digits to another, without punctuation.
    EXPECT_EQ(Elemento(x, "DDDTomador"), "11");
    EXPECT_EQ(Elemento(x, "TelefoneTomador"), "987654321");
    EXPECT_NE(w.NFSeWClass().Gerador.ListaDeAlertas.Text().find("CidadeTomador"), std::string::npos);

    // Without a series the element shows NF, but the signature is still taken over five blanks.
    // The two must not be filled from the same value.
    n.IdentificacaoRps.Serie.clear();
    w.GerarXml();
    EXPECT_EQ(Elemento(w.NFSeWClass().Gerador.ArquivoFormatoXML, "SerieRPS"), "NF");
    EXPECT_EQ(Elemento(w.NFSeWClass().Gerador.ArquivoFormatoXML, "Assinatura"),
              Sha1("00000123456     00000000000120210304T NN000000000010000000000000000000000620150112345678000195"));
}

TEST(pnfsNFSeW, IssDsfESiatIdaEVolta)
{
    for (TnfseProvedor p : {proIssDSF, proSiat})
    {
        TNFSe n;
        Preencher(n);
        n.Servico.Tributacao = ttTributavel;
        n.Servico.Operacao = toSemDeducao;
        n.OutrasInformacoes = "Banho e tosa";
        // The deduction is worth 5, which agrees with no other amount of the note, so reading 5
        // back shows that it came from the list itself.
        auto &d = n.Servico.Deducao.New();
        d.DeducaoPor = dpValor;
        d.TipoDeducao = tdSubEmpreitada;
        d.ValorDeduzir = Currency::fromText("5");
        auto &item = n.Servico.ItemServico.New();
        item.Descricao = "Banho";
        item.Quantidade = Currency::fromText("1");
        item.ValorUnitario = Currency::fromText("12.5");
        item.ValorTotal = Currency::fromText("12.5");
        TNFSeW w(n);
        w.SetLayOutXML(ProvedorToLayoutXML(p));
        w.NFSeWClass().Provedor = p;
        w.NFSeWClass().Identificador = "id";
        w.GerarXml();
        const std::string primeira = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        // The two providers differ in the decimals of the unit price, four for Siat and two for
        // the other. Both forms must read back as 12.5 below.
        EXPECT_EQ(Elemento(primeira, "ValorUnitario"), p == proSiat ? "12.5000" : "12.50");

        TNFSe lido;
        TNFSeR leitor(lido);
        leitor.Leitor.Arquivo = primeira;
        leitor.Provedor = p;
        ASSERT_TRUE(leitor.LerXml()) << ProvedorToStr(p);
        // Asserted before Items(0) is used, so a list that was lost ends this test with a clear
        // message instead of an access to an item that is not there.
        ASSERT_EQ(lido.Servico.Deducao.Count(), 1u); // the RPS carries its deductions back
        EXPECT_EQ(lido.Servico.Deducao.Items(0).TipoDeducao, tdSubEmpreitada);
        EXPECT_EQ(lido.Servico.Deducao.Items(0).ValorDeduzir, Currency::fromText("5"));
        EXPECT_EQ(lido.Tomador.Endereco.CodigoMunicipio, "5208707");
        EXPECT_EQ(lido.IdentificacaoRps.Numero, "1201");
        ASSERT_EQ(lido.Servico.ItemServico.Count(), 1u);
        EXPECT_EQ(lido.Servico.ItemServico.Items(0).ValorUnitario, Currency::fromText("12.5"));
    }
}

} // namespace

namespace
{

TEST(pnfsNFSeW, ELIdaEVolta)
{
    TNFSe n;
    Preencher(n);
    // The number has letters, a dash and leading zeros. The element Numero keeps its digits,
    // 000567, and the Id joins them with the series 8 and fills up with zeros to fifteen digits:
    // 000000000005678.
    n.IdentificacaoRps.Numero = "RPS-000567";
    n.IdentificacaoRps.Serie = "8";
    n.NaturezaOperacao = no2;
    // The taker's city is given by its code alone, and the writer must find the name for it:
    // CUIABA is expected below.
    n.Tomador.Endereco.CodigoMunicipio = "5103403";
    auto &item = n.Servico.ItemServico.New();
    item.CodLCServ = "0509";
    item.CodServ = "BANHO";
    item.Quantidade = Currency::fromText("2");
    item.Discriminacao = "Banho";
    item.Aliquota = 5;
    // The item's 30 differs from the note's 1000. After reading, the total must still be 1000,
    // which shows that it is taken from the note's own total and not from the items.
    item.ValorServicos = Currency::fromText("30");
    TNFSeW w(n);
    w.SetLayOutXML(loEL);
    w.NFSeWClass().Provedor = proEL;
    w.GerarXml();
    const std::string x = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_EQ(Elemento(x, "Id"), "000000000005678");
    EXPECT_EQ(Elemento(x, "Numero"), "000567");
    EXPECT_EQ(Elemento(x, "LocalPrestacao"), "1");
    EXPECT_EQ(Elemento(x, "Aliquota"), "0.0500");
    EXPECT_NE(x.find("<IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>"), std::string::npos); // the taker's CPF
    EXPECT_NE(x.find("<Municipio>CUIABA</Municipio>"), std::string::npos) << x;

    TNFSe lido;
    TNFSeR leitor(lido);
    leitor.Leitor.Arquivo = x;
    leitor.Provedor = proEL;
    ASSERT_TRUE(leitor.LerXml());
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 1u);
    EXPECT_DOUBLE_EQ(lido.Servico.ItemServico.Items(0).Aliquota, 5.0); // the rate comes back as written
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, Currency::fromText("1000"));
}

} // namespace

namespace
{

TEST(pnfsNFSeW, EquiplanoItensEDeducao)
{
    TNFSe n;
    Preencher(n);
    // The leading zeros are dropped from the element nrRps, 123, but stay in the identifier stored
    // in the note, which joins the number as typed with the series: 000123E.
    n.IdentificacaoRps.Numero = "000123";
    n.IdentificacaoRps.Serie = "E";
    n.Servico.ItemListaServico = "14.05";
    n.Servico.Valores.ValorDeducoes = Currency::fromText("50");
    n.Servico.Valores.JustificativaDeducao = "Material";
    n.Tomador.Endereco.xPais = "Brasil";
    // One item has a code of its own and one has none. 1.01 is split into item 1 and sub-item 1,
    // and the empty code falls back on the service's 14.05, split into 14 and 5.
    for (const char *codigo : {"1.01", ""})
    {
        auto &item = n.Servico.ItemServico.New();
        item.CodServ = codigo;
        item.ValorUnitario = Currency::fromText("10");
        item.Discriminacao = "Servico";
    }
    TNFSeW w(n);
    w.SetLayOutXML(loEquiplano);
    w.NFSeWClass().Provedor = proEquiplano;
    EXPECT_TRUE(w.GerarXml()) << w.NFSeWClass().Gerador.ListaDeAlertas.Text();
    const std::string x = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_EQ(n.InfID.ID, "000123E");
    EXPECT_EQ(Elemento(x, "nrRps"), "123");
    EXPECT_NE(x.find("<nrServicoItem>1</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem>"), std::string::npos);
    EXPECT_NE(x.find("<nrServicoItem>14</nrServicoItem><nrServicoSubItem>5</nrServicoSubItem>"), std::string::npos);
    // The deduction once, not once per service.
    EXPECT_EQ(x.find("<deducao>"), x.rfind("<deducao>"));
    // The comparison of first and last position also holds when the element is missing, so its
    // presence has to be checked as well.
    EXPECT_NE(x.find("<deducao>"), std::string::npos);
    EXPECT_EQ(Elemento(x, "tpDocumento"), "1");

    TNFSe lido;
    TNFSeR leitor(lido);
    leitor.Leitor.Arquivo = x;
    leitor.Provedor = proEquiplano;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(lido.Servico.ItemListaServico, "01.01"); // the first service's code
    EXPECT_EQ(lido.Servico.Valores.ValorDeducoes, Currency::fromText("50"));

    // No service code: an alert naming the field, and the RPS written all the same.
    TNFSe semCodigo;
    // A note without service items whose own code is emptied next, so that neither source of a
    // code is left.
    Preencher(semCodigo);
    semCodigo.Servico.ItemListaServico.clear();
    TNFSeW w2(semCodigo);
    w2.SetLayOutXML(loEquiplano);
    EXPECT_FALSE(w2.GerarXml());
    EXPECT_NE(w2.NFSeWClass().Gerador.ListaDeAlertas.Text().find("nrServicoItem"), std::string::npos);
    EXPECT_TRUE(w2.NFSeWClass().Gerador.ArquivoFormatoXML.ends_with("</rps>"));
}

} // namespace

namespace
{

TEST(pnfsNFSeW, CONAMRegistros)
{
    TNFSe n;
    Preencher(n);
    // Day 5 and month 10 are both possible as day and as month, so the expected 05/10/2024 would
    // reveal a swap of the two.
    n.DataEmissaoRps = EncodeDate(2024, 10, 5);
    n.IdentificacaoRps.Serie.clear();
    n.IdentificacaoRps.Tipo = trCupom;
    // The name goes out in capitals and the apostrophe becomes a blank. The code of the city stays
    // the one Preencher set.
    n.Tomador.Endereco.xMunicipio = "Santa Barbara d'Oeste";
    n.Servico.Valores.AliquotaPis = Currency::fromText("0.65");
    n.Servico.Valores.ValorPis = Currency::fromText("6.5");
    n.Servico.Valores.ValorIr = Currency::fromText("15"); // withheld at a zero rate
    TNFSeW w(n);
    w.SetLayOutXML(loCONAM);
    w.NFSeWClass().Provedor = proCONAM;
    w.GerarXml();
    const std::string x = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_EQ(Elemento(x, "TipoNFS"), "RPC");
    EXPECT_EQ(Elemento(x, "SerRps"), "001");
    EXPECT_EQ(Elemento(x, "DtEmi"), "05/10/2024");
    EXPECT_EQ(Elemento(x, "VlDed"), "100,00");
    EXPECT_EQ(Elemento(x, "VlIssRet"), "0,00");
    EXPECT_EQ(Elemento(x, "MunTom"), "SANTA BARBARA D OESTE");
    EXPECT_NE(x.find("<TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota><TributoValor>6,50"),
              std::string::npos)
        << x;
    EXPECT_NE(x.find("<TributoSigla>IR</TributoSigla><TributoAliquota>0,00</TributoAliquota>"), std::string::npos);
    // Two taxes have an amount, PIS and IR, so two records are counted, and their sum is 6.5 + 15
    // = 21.5. A zero rate does not leave the IR out.
    EXPECT_EQ(QtdReg30CONAM(w.NFSeWClass()), 2);
    EXPECT_DOUBLE_EQ(ValReg30CONAM(w.NFSeWClass()), 21.5);

    // The next RPS of the batch counts its own taxes from zero, none here.
    n.Servico.Valores.AliquotaPis = n.Servico.Valores.ValorPis = n.Servico.Valores.ValorIr = Currency();
    w.GerarXml();
    EXPECT_EQ(w.NFSeWClass().Gerador.ArquivoFormatoXML.find("<Reg30>"), std::string::npos);
    EXPECT_EQ(QtdReg30CONAM(w.NFSeWClass()), 0);

    // What the writer sends, the reader takes back.
    TNFSe lido;
    TNFSeR leitor(lido);
    // The writer gives the records of one RPS as a part of a batch, so the text is put inside a
    // Reg20 element before the reader takes it.
    leitor.Leitor.Arquivo = "<Reg20>" + x + "</Reg20>";
    leitor.Provedor = proCONAM;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(lido.Servico.Valores.ValorIr, Currency::fromText("15"));
}

} // namespace

namespace
{

TEST(pnfsNFSeW, AgiliDuasVersoesEIdaEVolta)
{
    for (TVersaoNFSe versao : {ve100, ve200})
    {
        TNFSe n;
        Preencher(n);
        // The provider's city is needed because the name of the activity's element depends on it.
        // Without a number there, an alert is raised, as the end of this test shows.
        n.PrestadorServico.Endereco.CodigoMunicipio = "5104526";
        n.Prestador.ChaveAcesso = std::string(32, 'K');
        n.Servico.CodigoTributacaoMunicipio.clear();
        n.Servico.CodigoCnae = "9609208";
        n.Servico.ResponsavelRetencao = rtPrestador;
        auto &item = n.Servico.ItemServico.New();
        // Written without its leading zero as 1.07, and expected back from the reader as 01.07.
        item.CodLCServ = "01.07";
        item.Quantidade = Currency::fromText("2");
        item.ValorUnitario = Currency::fromText("15");
        item.Discriminacao = "Hora";
        TNFSeW w(n);
        w.SetLayOutXML(loAgili);
        // The two versions belong to two providers that share one layout. The writer is told both
        // the provider and the version, and the reader further down gets the same provider.
        w.NFSeWClass().Provedor = versao == ve100 ? proAgili : proAgiliv2;
        w.NFSeWClass().VersaoNFSe = versao;
        w.NFSeWClass().Identificador = "Id";
        w.GerarXml();
        const std::string x = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        // The activity's element follows the provider's city; version 1 masks the CNAE.
        EXPECT_EQ(Elemento(x, "CodigoCnaeAtividadeEconomica"), versao == ve100 ? "96.0.9-2.08" : "9609208") << x;
        EXPECT_NE(x.find("<ItemLei116>1.07</ItemLei116>"), std::string::npos);
        EXPECT_EQ(Elemento(x, "ValorDeducaoConstCivil"), "0.00");
        if (versao == ve100)
        {
            EXPECT_NE(x.find("<ResponsavelISSQN><Codigo>-3</Codigo></ResponsavelISSQN>"), std::string::npos);
            EXPECT_NE(x.find("<MunicipioIncidencia><CodigoMunicipioIBGE>5103403</CodigoMunicipioIBGE>"),
                      std::string::npos);
            EXPECT_EQ(Elemento(x, "Versao"), "1.00");
        }
        else
            EXPECT_EQ(Elemento(x, "ExigibilidadeIss"), "1");

        TNFSe lido;
        TNFSeR leitor(lido);
        leitor.Leitor.Arquivo = x;
        leitor.Provedor = w.NFSeWClass().Provedor;
        ASSERT_TRUE(leitor.LerXml());
        EXPECT_EQ(lido.IdentificacaoRps.Numero, "1201");
        EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
        ASSERT_EQ(lido.Servico.ItemServico.Count(), 1u);
        EXPECT_EQ(lido.Servico.ItemServico.Items(0).CodLCServ, "01.07");
        EXPECT_EQ(lido.OptanteSimplesNacional, snSim);
    }

    // A provider's city that is no number is noted and the RPS written.
    TNFSe n;
    Preencher(n);
    // Neither a provider nor its city is set here, only the layout. The empty city cannot be
    // turned into a number, which must end in an alert and not in an exception.
    TNFSeW w(n);
    w.SetLayOutXML(loAgili);
    EXPECT_NO_THROW(w.GerarXml());
    EXPECT_NE(w.NFSeWClass().Gerador.ListaDeAlertas.Text().find("CodigoMunicipio"), std::string::npos);
}

} // namespace

namespace
{

// An item of the service list reads back as written, in both versions; a code without a number is none, never
// the item "00.01".
TEST(pnfsNFSeW, ItemDaListaAgiliVoltaComoFoiEscrito)
{
    // What is put into the item and what must come back. A code without a point is taken by its
    // digits, so both 0701 and 7 return as 07.01, while an empty code and 00.00 both return as
    // empty.
    struct Caso
    {
        const char *escrito, *lido;
    } casos[] = {{"01.07", "01.07"}, {"14.01", "14.01"}, {"0701", "07.01"}, {"7", "07.01"}, {"", ""}, {"00.00", ""}};
    for (const TnfseProvedor provedor : {proAgili, proAgiliv2})
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(std::string(ProvedorToStr(provedor)) + " " + c.escrito);
            TNFSe n;
            Preencher(n);
            n.PrestadorServico.Endereco.CodigoMunicipio = "5104526";
            n.Prestador.ChaveAcesso = std::string(32, 'K');
            auto &item = n.Servico.ItemServico.New();
            item.CodLCServ = c.escrito;
            item.Quantidade = Currency::fromText("1");
            item.ValorUnitario = Currency::fromText("15");
            item.Discriminacao = "Hora";
            TNFSeW w(n);
            w.SetLayOutXML(loAgili);
            w.NFSeWClass().Provedor = provedor;
            // Provider and version must match here as well, or the text would be in the form of
            // one and be read as the other.
            w.NFSeWClass().VersaoNFSe = provedor == proAgili ? ve100 : ve200;
            w.NFSeWClass().Identificador = "Id";
            w.GerarXml();
            TNFSe lido;
            TNFSeR leitor(lido);
            leitor.Leitor.Arquivo = w.NFSeWClass().Gerador.ArquivoFormatoXML;
            leitor.Provedor = provedor;
            ASSERT_TRUE(leitor.LerXml());
            // Even an item without a code has to be read back as an item, so the count is checked
            // for the empty cases too.
            ASSERT_EQ(lido.Servico.ItemServico.Count(), 1u);
            EXPECT_EQ(lido.Servico.ItemServico.Items(0).CodLCServ, c.lido);
        }
}

TEST(pnfsNFSeW, GovernaEEGoverneISS)
{
    TNFSe n;
    Preencher(n);
    n.PrestadorServico.Endereco.CodigoMunicipio = "3104007";
    // The amount has a broken part so that the decimal comma and the filling up to two places
    // show: 1500.5 becomes 1500,50.
    n.Servico.Valores.ValorDeducoes = Currency::fromText("1500.5");
    n.Servico.ItemServico.New().Descricao = "Banho";
    TNFSeW w(n);
    w.SetLayOutXML(loGoverna);
    w.NFSeWClass().Provedor = proGoverna;
    w.GerarXml();
    const std::string x = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_EQ(Elemento(x, "VrsArq"), "4");
    EXPECT_EQ(Elemento(x, "VrsImp"), "5");
    EXPECT_EQ(Elemento(x, "VlrDed"), "1500,50");
    EXPECT_EQ(Elemento(x, "FrmTrb"), "11"); // no collection regime
    EXPECT_EQ(x.find("<RegRec>"), std::string::npos);
    // A second run of the same writer must start from nothing. Anything kept from the first would
    // make the text longer or repeat a group.
    w.GerarXml();
    EXPECT_EQ(w.NFSeWClass().Gerador.ArquivoFormatoXML, x); // twice the same, one LoteRps

    // With its punctuation a CPF has as many characters as a bare CNPJ has digits. The kind of
    // document must therefore be decided after the punctuation is removed, and the element of the
    // other kind stays there empty.
    n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09"; // 14 characters, 11 digits
    n.Tomador.Contato.Telefone = "(65) 99887-7665";
    n.Tomador.Endereco.xPais = "Brasil";
    TNFSeW e(n);
    e.SetLayOutXML(loEGoverneISS);
    e.NFSeWClass().Provedor = proEgoverneISS;
    e.GerarXml();
    const std::string g = e.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_NE(g.find("<rgm2:CPF>12345678909</rgm2:CPF>"), std::string::npos) << g;
    EXPECT_NE(g.find("<rgm2:CNPJ/>"), std::string::npos);
    EXPECT_NE(g.find("<rgm2:DDD>65</rgm2:DDD>"), std::string::npos);
    EXPECT_NE(g.find("<rgm2:Telefone>998877665</rgm2:Telefone>"), std::string::npos);
    EXPECT_NE(g.find("<rgm1:TomadorEstrangeiro>false</rgm1:TomadorEstrangeiro>"), std::string::npos);
    EXPECT_TRUE(g.starts_with("<rgm:NotaFiscal>"));
}

} // namespace

namespace
{

TEST(pnfsNFSeW, SmarapdEIpm)
{
    TNFSe n;
    Preencher(n);
    // The city code stands for a place abroad. The taker then gets the person type O, and the
    // city's name comes from xMunicipio, since the code has no name to look up.
    n.Tomador.Endereco.CodigoMunicipio = "9999999";
    n.Tomador.Endereco.xMunicipio = "Montevideo";
    TNFSeW w(n);
    w.SetLayOutXML(loSMARAPD);
    w.NFSeWClass().Provedor = proSMARAPD;
    w.GerarXml();
    const std::string s = w.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_NE(s.find("<tbfatura></tbfatura>"), std::string::npos) << s; // no instalments: the group all the same
    EXPECT_EQ(Elemento(s, "tppessoa"), "O");
    EXPECT_EQ(Elemento(s, "cidadetomador"), "Montevideo");
    EXPECT_EQ(Elemento(s, "pis"), "0,00");
    // Zero is an ordinary value for this tax: it is written as 0,00 and no alert may name it.
    EXPECT_EQ(w.NFSeWClass().Gerador.ListaDeAlertas.Text().find("<pis>"), std::string::npos);
    EXPECT_EQ(s.find("<fatorgerador>"), std::string::npos);
    // The alerts of one run do not pass to the next.
    const size_t alertas = w.NFSeWClass().Gerador.ListaDeAlertas.Count();
    w.GerarXml();
    EXPECT_EQ(w.NFSeWClass().Gerador.ListaDeAlertas.Count(), alertas);

    TNFSe m;
    Preencher(m);
    // The hour in the IPM text comes from the moment of the RPS, which Preencher leaves unset.
    m.DataEmissaoRps = m.DataEmissao;
    m.Tomador.IdentificacaoTomador.CpfCnpj = "11.222.333/0001-81";
    m.Status = srCancelado;
    m.Numero = "88";
    auto &item = m.Servico.ItemServico.New();
    // The item has no rate of its own, so the rate of the service, 5, is written for it as 5,00.
    // Its code loses the point: 05.09 becomes 0509.
    item.ItemListaServico = "05.09";
    item.ValorServicos = Currency::fromText("40");
    TNFSeW i(m);
    i.SetLayOutXML(loIPM);
    i.NFSeWClass().Provedor = proIPM;
    i.NFSeWClass().Identificador = "id";
    i.GerarXml();
    const std::string x = i.NFSeWClass().Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(x.starts_with("<nfse id=\"1201\">")) << x;
    EXPECT_EQ(Elemento(x, "hora_emissao_recibo_provisorio"), "10:20:30");
    EXPECT_NE(x.find("<situacao>C</situacao><numero>88</numero>"), std::string::npos);
    EXPECT_EQ(Elemento(x, "tipo"), "J");
    EXPECT_EQ(x.find("<forma_pagamento>"), std::string::npos); // cancelled
    EXPECT_EQ(x.find("<endereco_informado>"), std::string::npos);
    EXPECT_EQ(Elemento(x, "codigo_item_lista_servico"), "0509");
    EXPECT_EQ(Elemento(x, "aliquota_item_lista_servico"), "5,00"); // the service's own rate

    TNFSe lido;
    TNFSeR leitor(lido);
    leitor.Leitor.Arquivo = x;
    leitor.Provedor = proIPM;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(lido.IdentificacaoRps.Numero, "1201");
    // The state goes out as situacao C and comes back in another field, Cancelada, and not in the
    // Status it was written from.
    EXPECT_EQ(lido.Cancelada, snSim);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
}

} // namespace

namespace
{

TEST(pnfsNFSeW, AssessorPublicoLencoisEGiap)
{
    Escrita a(proAssessorPublico);
    a.nfse.NumeroLote = "7";
    a.nfse.Situacao = "1";
    a.nfse.Tomador.IdentificacaoTomador.InscricaoEstadual = "ISENTO";
    a.nfse.Tomador.Endereco.Complemento = "Casa";
    a.Gerar();
    const std::string s = a.Xml();
    EXPECT_TRUE(s.starts_with("<NOTA><LOTE>7</LOTE><SEQUENCIA>1201</SEQUENCIA>")) << s;
    EXPECT_EQ(Elemento(s, "DATAEMISSAO"), "15/03/2024");
    EXPECT_EQ(Elemento(s, "LOCAL"), "D"); // the service is taxed where it is done
    EXPECT_EQ(Elemento(s, "RETIDO"), "N");
    EXPECT_EQ(Elemento(s, "ALIQUOTAAPLICADA"), "5.00");
    EXPECT_EQ(Elemento(s, "DEDUCAO"), "100.00");
    EXPECT_EQ(a.Alertas(), "");
    // The city of incidence now differs from the city of the service, which turns LOCAL from D to
    // F, and the withheld ISS turns RETIDO from N to S. The writer is the same, so the new text
    // must owe nothing to the first.
    a.nfse.Servico.MunicipioIncidencia = 5208707;
    a.nfse.Servico.Valores.IssRetido = stRetencao;
    a.Gerar();
    EXPECT_EQ(Elemento(a.Xml(), "LOCAL"), "F");
    EXPECT_EQ(Elemento(a.Xml(), "RETIDO"), "S");

    Escrita l(proLencois);
    l.escritor.NFSeWClass().URL = "http://lencois.example/nfse";
    l.Gerar();
    const std::string x = l.Xml();
    EXPECT_TRUE(x.starts_with("<Nota xmlns=\"http://lencois.example/nfse")) << x;
    EXPECT_EQ(Elemento(x, "CPF_CNPJ"), "12345678909");
    EXPECT_EQ(Elemento(x, "Particular"), "1");          // a person's CPF
    EXPECT_EQ(x.find("<ValorPIS>"), std::string::npos); // Simples Nacional: no PIS/COFINS of its own
    EXPECT_NE(x.find("<RecolhimentoFora>"), std::string::npos);
    // Both changes are judged on one more run: a CNPJ makes Particular 0, and an issuer outside
    // Simples Nacional has to state its own PIS.
    l.nfse.Tomador.IdentificacaoTomador.CpfCnpj = "11.222.333/0001-81";
    l.nfse.OptanteSimplesNacional = snNao;
    l.Gerar();
    EXPECT_EQ(Elemento(l.Xml(), "Particular"), "0");
    EXPECT_NE(l.Xml().find("<ValorPIS>"), std::string::npos);

    Escrita g(proGiap);
    g.nfse.DataEmissaoRps = g.nfse.DataEmissao;
    g.nfse.Tomador.Endereco.CodigoMunicipio = "9999999";
    g.nfse.Tomador.Endereco.xMunicipio = "Montevideo";
    g.Gerar();
    const std::string y = g.Xml();
    EXPECT_TRUE(y.starts_with("<notaFiscal><dadosPrestador>")) << y;
    // The search starts at the taker's group because the provider's group comes first and an
    // element of the same name there would be found instead.
    EXPECT_EQ(Elemento(y, "cidade", y.find("<dadosTomador>")), "Montevideo");
    EXPECT_EQ(Elemento(y, "tipoDoc"), "F");
    EXPECT_EQ(Elemento(y, "codigo"), "0509");
    EXPECT_EQ(Elemento(y, "aliquota"), "5.00");
    EXPECT_EQ(Elemento(y, "deducaoMaterial"), "100.00");
    EXPECT_EQ(g.escritor.NFSeWClass().ObterNomeArquivo(), "1201.xml");
}

TEST(pnfsNFSeW, LencoisTomadorVazioEstrangeiroEPrefixo)
{
    Escrita vazio(proLencois);
    auto &t = vazio.nfse.Tomador;
    // These five fields decide whether there is a taker at all. The number, the district and the
    // city stay filled in from Preencher, and the writer must still reduce the group to an empty
    // element.
    t.IdentificacaoTomador.CpfCnpj.clear();
    t.RazaoSocial.clear();
    t.Endereco.Endereco.clear();
    t.Contato.Telefone.clear();
    t.Contato.Email.clear();
    vazio.Gerar();
    EXPECT_NE(vazio.Xml().find("</PASNF><Tomador/>"), std::string::npos) << vazio.Xml();
    EXPECT_EQ(vazio.Xml().find("<CPF_CNPJ>"), std::string::npos);

    Escrita fora(proLencois);
    // The state EX marks a taker abroad: the document is left out although Preencher filled it in,
    // and the city code is written as its digits alone, 9999999.
    fora.nfse.Tomador.Endereco.UF = "EX";
    fora.nfse.Tomador.Endereco.CodigoMunicipio = "99.999-99";
    fora.Gerar();
    EXPECT_EQ(fora.Xml().find("<CPF_CNPJ>"), std::string::npos) << fora.Xml();
    EXPECT_EQ(Elemento(fora.Xml(), "Municipio"), "9999999");

    // Unlike the ABRASF Rps above, the root element carries the prefix here too, and declares it
    // for everything inside.
    Escrita prefixada(proLencois, "ns2:");
    prefixada.escritor.NFSeWClass().URL = "http://lencois.example/nfse";
    prefixada.Gerar();
    const std::string x = prefixada.Xml();
    EXPECT_TRUE(x.starts_with("<ns2:Nota xmlns:ns2=\"http://lencois.example/nfse\"><ns2:Versao>1.1</ns2:Versao>")) << x;
    EXPECT_TRUE(x.ends_with("</ns2:Nota>")) << x;
}

TEST(pnfsNFSeW, IPMHomologacaoENumeroSemRps)
{
    // Two independent questions per case: whether the test marker is due, which follows from
    // producao, and whether the rps group is due, which needs a number above zero. 0, an empty
    // text and 12A have none, yet the id attribute shows them as typed.
    struct Caso
    {
        const char *numero;
        TnfseSimNao producao;
        bool teste;
        bool rps;
    } casos[] = {{"1201", snNao, true, true},
                 {"1201", snSim, false, true},
                 {"0", snSim, false, false},
                 {"", snNao, true, false},
                 {"12A", snSim, false, false}};
    for (const Caso &c : casos)
    {
        TNFSe m;
        Preencher(m);
        m.IdentificacaoRps.Numero = c.numero;
        m.Producao = c.producao;
        TNFSeW i(m);
        i.SetLayOutXML(loIPM);
        i.NFSeWClass().Provedor = proIPM;
        i.NFSeWClass().Identificador = "id";
        i.GerarXml();
        const std::string x = i.NFSeWClass().Gerador.ArquivoFormatoXML;
        SCOPED_TRACE(std::string("numero ") + c.numero);
        EXPECT_TRUE(x.starts_with(std::string("<nfse id=\"") + c.numero + "\">")) << x;
        EXPECT_EQ(x.find("<nfse_teste>1</nfse_teste>") != std::string::npos, c.teste) << x;
        EXPECT_EQ(x.find("<rps>") != std::string::npos, c.rps) << x;
        // The test marker comes first, before the RPS and the note.
        if (c.teste)
        {
            // Presence is already checked for all cases above, so this comparison of positions
            // never works on a missing marker.
            EXPECT_LT(x.find("<nfse_teste>"), x.find("<nf>"));
        }
    }
}

} // namespace

namespace
{

// Elemento knows only tags without attributes. The type attribute is taken out of the opening tag
// first, and an element that has none is found just the same.
std::string Atributado(const std::string &xml, const std::string &tag)
{
    return Elemento(StringReplace(xml, "<" + tag + " xsi:type=\"xsd:string\">", "<" + tag + ">"), tag);
}

TEST(pnfsNFSeW, WebFiscoCredenciaisComoTextoESemItens)
{
    Escrita w(proWebFisco);
    w.nfse.Prestador.Usuario = 123;
    w.nfse.Prestador.Senha = "007abc"; // leading zeros and letters reach the provider as typed
    w.nfse.Prestador.CNPJ_Prefeitura = "01.612.092/0001-23";
    w.nfse.PrestadorServico.Endereco.CodigoMunicipio = "5103403"; // the issuer's own city: taxed there
    ASSERT_NO_THROW(w.Gerar());                                   // no items: an alert, not a crash
    const std::string s = w.Xml();
    EXPECT_TRUE(s.starts_with("<EnvNfe><usuario xsi:type=\"xsd:string\">123</usuario>")) << s;
    EXPECT_EQ(Atributado(s, "pass"), "007abc");
    EXPECT_EQ(Atributado(s, "prf"), "01.612.092/0001-23");
    EXPECT_EQ(Atributado(s, "usr"), "11.222.333/0001-81");
    EXPECT_NE(s.find("<ret>NAO</ret>"), std::string::npos); // without the type attribute
    EXPECT_NE(s.find("<loc>0000</loc>"), std::string::npos) << s;
    EXPECT_NE(s.find("<cpl xsi:type=\"xsd:string\"></cpl>"), std::string::npos); // the long empty form
    EXPECT_EQ(Atributado(s, "val1"), "0.00");
    EXPECT_NE(w.Alertas().find("val1"), std::string::npos) << w.Alertas();
    // Every numbered run is written whole before the next one starts.
    EXPECT_LT(s.find("<val8 "), s.find("<iteser1 "));
    EXPECT_LT(s.find("<item8 "), s.find("<aliq4 "));
    // Without items the first numbered line is filled from the service itself, with its code 05.09
    // and its value of 1000.
    EXPECT_EQ(Atributado(s, "iteser1"), "05.09");
    EXPECT_EQ(Atributado(s, "valser1"), "1000.00");

    auto &item = w.nfse.Servico.ItemServico.New();
    item.Descricao = "Banho";
    item.ValorUnitario = Currency::fromText("40");
    // In the test environment the credentials given to the writer take the place of those in the
    // note: usuario changes from 123 to 000321. They are texts, so their leading zeros must stay.
    w.escritor.NFSeWClass().Ambiente = taHomologacao;
    w.escritor.NFSeWClass().WebFiscoTesteSimples = {"000321", "009876", "00.000.000/0000-00", "22.333.444/0001-55"};
    w.Gerar();
    const std::string h = w.Xml();
    EXPECT_EQ(Atributado(h, "usuario"), "000321");
    EXPECT_EQ(Atributado(h, "pass"), "009876");
    EXPECT_EQ(Atributado(h, "usr"), "22.333.444/0001-55");
    EXPECT_EQ(Atributado(h, "val1"), "40.00");
    EXPECT_EQ(Atributado(h, "txt"), "Banho");
    // With the issuer in another city than the service, loc names the city of the service instead
    // of the zeros seen in the first run.
    w.nfse.PrestadorServico.Endereco.CodigoMunicipio = "5208707";
    w.Gerar();
    EXPECT_NE(w.Xml().find("<loc>5103403</loc>"), std::string::npos);
}

TEST(pnfsNFSeW, ElotechLoteDeUmRps)
{
    // A prefix is given and must have no effect: this layout writes its whole batch without one,
    // as the search for it below checks.
    Escrita e(proElotech, "ns4:");
    e.nfse.DataEmissaoRps = e.nfse.DataEmissao;
    // The provider's field takes a CPF as well as a CNPJ. Eleven digits must be written as Cpf,
    // and the second run below puts a CNPJ back to see the other element.
    e.nfse.Prestador.Cnpj = "123.456.789-09";
    e.nfse.Prestador.Senha = "abc"; // shorter than six: written, with the alert
    e.nfse.Producao = snNao;
    e.nfse.RegimeEspecialTributacao = retNenhum;
    auto &item = e.nfse.Servico.ItemServico.New();
    item.ItemListaServico = "05.09";
    item.Descricao = "Banho";
    e.Gerar();
    const std::string s = e.Xml();
    EXPECT_TRUE(s.starts_with("<EnviarLoteRpsSincronoEnvio><IdentificacaoRequerente><CpfCnpj><Cpf>12345678909</Cpf>"))
        << s;
    EXPECT_EQ(s.find("ns4:"), std::string::npos);
    // The mark is the reverse of Producao: 1 for a note that is not for production, 0 in the
    // second run.
    EXPECT_EQ(Elemento(s, "Homologa"), "1");
    EXPECT_EQ(Elemento(s, "Senha"), "abc");
    EXPECT_NE(e.Alertas().find("Senha"), std::string::npos);
    EXPECT_NE(s.find("<NumeroLote>1201</NumeroLote><QuantidadeRps>1</QuantidadeRps>"), std::string::npos);
    EXPECT_EQ(Elemento(s, "Competencia"), "2024-03-15");
    EXPECT_EQ(Elemento(s, "IssRetido"), "2");
    EXPECT_EQ(Elemento(s, "MunicipioIncidencia"), "5103403");
    EXPECT_EQ(Elemento(s, "ValorServicos"), "1000.00");
    // Each item carries discount and net value even at zero, and leaves zero quantity and price out.
    EXPECT_EQ(Elemento(s, "ValorDesconto"), "0.00");
    EXPECT_EQ(Elemento(s, "ValorLiquido"), "0.00");
    EXPECT_EQ(s.find("<Quantidade>"), std::string::npos);
    EXPECT_EQ(Elemento(s, "CodigoCnae"), "9609-2/08");
    EXPECT_EQ(Elemento(s, "IncentivoFiscal"), "2");
    EXPECT_EQ(e.escritor.NFSeWClass().ObterNomeArquivo(), "1201.xml");

    e.nfse.Prestador.Cnpj = "11.222.333/0001-81";
    e.nfse.Producao = snSim;
    e.Gerar();
    EXPECT_NE(e.Xml().find("<IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj>"), std::string::npos);
    EXPECT_EQ(Elemento(e.Xml(), "Homologa"), "0");
}

} // namespace

namespace
{

// Covers what the two providers share and where they part, the rate above all, and then two runs
// of the SP writer on one note, a full one and one with much left out.
TEST(pnfsNFSeW, SPENotaBlu)
{
    struct Caso
    {
        TnfseProvedor provedor;
        double aliquota;
        const char *texto;
    } casos[] = {{proSP, 5, "0.05"}, {proNotaBlu, 5, "5.00"}, {proSP, 2.5, "0.025"}, {proNotaBlu, 2.123456, "2.1235"},
                 {proSP, 0, "0"},    {proNotaBlu, 0, "0"}};
    // SP writes the rate as a fraction and with no more decimals than it needs, so 2.5 becomes
    // 0.025. NotaBlu writes the percentage with two to four decimals, so 5 becomes 5.00 and
    // 2.123456 is rounded to 2.1235. Zero is a bare 0 for both.
    for (const Caso &c : casos)
    {
        Escrita e(c.provedor);
        e.nfse.Servico.Valores.Aliquota = c.aliquota;
        e.Gerar();
        EXPECT_EQ(Elemento(e.Xml(), "AliquotaServicos"), c.texto) << c.aliquota;
    }

    Escrita sp(proSP, "ns4:");
    sp.nfse.Assinatura = "QUJD";
    sp.nfse.Servico.Valores.ValorServicos = Currency::fromText("1500");
    // Nine digits are filled with zeros on the left to the eleven of a CPF: 123456797 becomes
    // 00123456797.
    sp.nfse.Tomador.IdentificacaoTomador.CpfCnpj = "123456797"; // nine digits: a CPF with leading zeros
    sp.nfse.IntermediarioServico.EMail = "sem@documento.com";   // no CPF/CNPJ: nothing of the intermediary
    sp.Gerar();
    const std::string s = sp.Xml();
    EXPECT_TRUE(s.starts_with("<RPS><Assinatura>QUJD</Assinatura><ChaveRPS><InscricaoPrestador>123456")) << s;
    EXPECT_EQ(Elemento(s, "ValorServicos"), "1500");
    EXPECT_EQ(Elemento(s, "ValorDeducoes"), "100");
    EXPECT_EQ(s.find("<ValorPIS>"), std::string::npos);
    EXPECT_EQ(Elemento(s, "CodigoServico"), "0509");
    EXPECT_EQ(Elemento(s, "ISSRetido"), "false");
    EXPECT_NE(s.find("<CPFCNPJTomador><CPF>00123456797</CPF></CPFCNPJTomador>"), std::string::npos);
    EXPECT_EQ(s.find("Intermediario"), std::string::npos);
    EXPECT_EQ(s.find("<MunicipioPrestacao>"), std::string::npos); // taxed in the city
    EXPECT_EQ(sp.Alertas(), "");
    // Whole amounts go out without decimals, 1500 and not 1500.00. The option that does so must be
    // off again after the run, so that it does not reach whatever is written next.
    EXPECT_FALSE(sp.escritor.NFSeWClass().Gerador.Opcoes.SuprimirDecimais);

    // The second run reverses the conditions of the first: a broken amount keeps two decimals, a
    // service taxed outside the city names its place even when the code is 0, and an empty
    // document drops the taker's identification but not the address.
    sp.nfse.Servico.Valores.ValorServicos = Currency::fromText("1500.5");
    sp.nfse.TipoTributacaoRPS = ttTribforaMun;
    sp.nfse.Servico.MunicipioIncidencia = 0;
    sp.nfse.Tomador.IdentificacaoTomador.CpfCnpj = "";
    sp.nfse.Assinatura.clear();
    sp.nfse.IdentificacaoRps.Tipo = trNone;
    sp.Gerar();
    const std::string f = sp.Xml();
    EXPECT_EQ(Elemento(f, "ValorServicos"), "1500.50");
    EXPECT_EQ(Elemento(f, "MunicipioPrestacao"), "0");
    EXPECT_EQ(f.find("<CPFCNPJTomador>"), std::string::npos);
    EXPECT_NE(f.find("<EnderecoTomador>"), std::string::npos);
    EXPECT_NE(sp.Alertas().find("Assinatura"), std::string::npos);
    EXPECT_NE(sp.Alertas().find("TipoRPS"), std::string::npos);

    TNFSe lido;
    TNFSeR leitor(lido);
    leitor.Leitor.Arquivo = f;
    leitor.Provedor = proSP;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(lido.Servico.Valores.ValorServicos, Currency::fromText("1500.5"));
    // The text holds 0.05 and the note must hold 5, so the reader turns the fraction back into a
    // percentage.
    EXPECT_DOUBLE_EQ(lido.Servico.Valores.Aliquota, 5);
    EXPECT_EQ(lido.TipoTributacaoRPS, ttTribforaMun);
}

} // namespace

namespace
{

// Signs one element of a request as the sender does and has xmlsec1, apart from our code, check it.
std::string AssinaEVerifica(const std::string &xml, const std::string &doc, const std::string &inf,
                            const std::string &atributoId, const std::string &ns)
{
    const auto &c = kivotest::TCertificadosTeste::Instancia();
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    ssl.setArquivoPFX(c.PFXLegado);
    ssl.setSenha(c.Senha);
    // The element doc is where the signature belongs and inf is the element it refers to, by the
    // identifier in atributoId. The three change with the layout, hence the parameters.
    const std::string assinado = ssl.Assinar(xml, doc, inf, "", "", "", atributoId);
    TPastaTemp pasta;
    GravarArquivo(pasta / "a.xml", assinado);
    std::string saida;
    // xmlsec1 has no DTD to tell it which attribute is an identifier, so it is told here by
    // namespace and element name. Without that the signature's reference could not be resolved.
    // The test authority is named as trusted, so that the signer's certificate can be verified
    // too.
    const int rc = Executar("xmlsec1 --verify --id-attr:" + atributoId + " " + ns + ":" + inf + " --trusted-pem " +
                                Citar(c.CA) + " " + Citar(pasta / "a.xml") + " 2>&1",
                            &saida);
    // On failure the answer holds the tool's messages and the signed document, so the comparison
    // with "OK" prints all that is needed to follow it up.
    return rc == 0 ? "OK" : saida + assinado;
}

TEST(pnfsNFSeW, AbrasfAssinadosVerificamNoXmlsec)
{
    Escrita v2(proABRASFv2);
    v2.Gerar();
    const std::string envio =
        "<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + v2.Xml() + "</GerarNfseEnvio>";
    // The national 2.04 provider puts the identifier on the declaration, which the signature references.
    EXPECT_EQ(AssinaEVerifica(envio, "Rps", "InfDeclaracaoPrestacaoServico", "Id", "http://www.abrasf.org.br/nfse.xsd"),
              "OK");

    Escrita v1(proABRASFv1);
    v1.nfse.NaturezaOperacao = no50;
    v1.Gerar();
    const std::string lote =
        "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><LoteRps id=\"L1\">"
        "<NumeroLote>1</NumeroLote><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
        "<QuantidadeRps>1</QuantidadeRps><ListaRps>" +
        v1.Xml() + "</ListaRps></LoteRps></EnviarLoteRpsEnvio>";
    // In the 1.00 layout the batch is what gets signed here, by its lower-case id L1, and not the
    // single RPS.
    EXPECT_EQ(AssinaEVerifica(lote, "EnviarLoteRpsEnvio", "LoteRps", "id",
                              "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"),
              "OK");
}

} // namespace

namespace
{

// Ordinary data a clerk leaves as it is: no writer stops on it; each writes its whole document and notes what is
// missing among its alerts.
// Values that reach an attribute (the RPS number and series in the document's id, the provider file's namespace)
// are escaped like any text: the RPS stays XML and the value reads back as it was.
TEST(pnfsNFSeW, ValoresNosAtributosVaoEscapados)
{
    // Holds the characters that would end an attribute or break the markup if they were written as
    // they are: a quotation mark, an ampersand and an opening bracket.
    const std::string serie = "A\"&<";
    for (const TnfseProvedor p : {proGiss, proSaatri, proABRASFv1, proNFSeBrasil, proAgili, proIssDSF, proIPM})
    {
        SCOPED_TRACE(ProvedorToStr(p));
        Escrita e(p);
        e.nfse.IdentificacaoRps.Serie = serie;
        e.nfse.IdentificacaoRps.Numero = "12\"<";
        // The namespace gets an ampersand and quotation marks as well. libxml2 keeps namespace
        // declarations apart from the attributes walked below, so for them the test is that the
        // document parses.
        e.escritor.NFSeWClass().URL = "http://ns.teste/nfse?a=1&b=\"2\"";
        e.Gerar();
        // Parsing is the first check: text that is not well formed gives a null document. The
        // options keep the parser from the network and its messages out of the test output, as the
        // XML itself is printed on failure.
        xmlDocPtr doc = xmlReadMemory(e.Xml().data(), int(e.Xml().size()), "rps.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        EXPECT_NE(doc, nullptr) << e.Xml();
        if (!doc)
            continue;
        // Some attribute of the document carries the number or the series as they were.
        bool achou = false;
        // A std::function because the lambda calls itself, and so needs a name it can capture. The
        // loop goes through the siblings and the recursion goes down to the children.
        const std::function<void(xmlNodePtr)> visitar = [&](xmlNodePtr n) {
            for (; n; n = n->next)
            {
                for (xmlAttrPtr a = n->properties; a; a = a->next)
                {
                    // libxml2 allocates this text for the caller, so it is copied into a string
                    // and then released. Entities are already resolved in it, which is why it is
                    // compared with the raw number and series.
                    xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
                    const std::string valor = reinterpret_cast<const char *>(v);
                    xmlFree(v);
                    achou = achou || valor.find("12\"<") != std::string::npos || valor.find(serie) != std::string::npos;
                }
                visitar(n->children);
            }
        };
        visitar(xmlDocGetRootElement(doc));
        EXPECT_TRUE(achou) << e.Xml();
        // Released last, since the walk above still follows pointers into the tree.
        xmlFreeDoc(doc);
    }
}

TEST(pnfsNFSeW, DadosComunsNuncaParamOEscritor)
{
    const TnfseProvedor provedores[] = {proABRASFv2, proABRASFv1, proIssDSF,          proSiat,     proSP,
                                        proInfisc,   proEL,       proEquiplano,       proAgili,    proAgiliv2,
                                        proGoverna,  proCONAM,    proEgoverneISS,     proSMARAPD,  proIPM,
                                        proGiap,     proLencois,  proAssessorPublico, proWebFisco, proElotech};
    // Each entry makes one change to the filled note. The lambdas capture nothing, so they convert
    // to plain function pointers.
    const std::pair<const char *, void (*)(TNFSe &)> dados[] = {
        {"sem itens", [](TNFSe &n) { n.Servico.ItemServico.Clear(); }},
        {"códigos vazios",
         [](TNFSe &n) {
             n.Servico.ItemListaServico.clear();
             n.Servico.CodigoMunicipio.clear();
             n.Servico.CodigoCnae.clear();
             n.Servico.CodigoTributacaoMunicipio.clear();
             n.Tomador.Endereco.CodigoMunicipio.clear();
             // The item has a description and nothing else, so a writer that looks for the code in
             // the item finds it as empty as in the service.
             n.Servico.ItemServico.New().Descricao = "Banho";
         }},
        {"CPF sem UF", [](TNFSe &n) { n.Tomador.Endereco.UF.clear(); }},
    };
    for (TnfseProvedor provedor : provedores)
        for (const auto &[nome, muda] : dados)
        {
            Escrita e(provedor);
            muda(e.nfse);
            const std::string caso = ProvedorToStr(provedor) + " / " + nome;
            ASSERT_NO_THROW(e.Gerar()) << caso;
            const std::string &x = e.Xml();
            ASSERT_FALSE(x.empty()) << caso;
            // The document is closed: its first element's name stands again in its last tag.
            const std::string raiz = x.substr(1, x.find_first_of(" >") - 1);
            // For a text that opens with nfse and then an id, the first blank is at position 5, so
            // the name is the four characters after the bracket. A writer that stopped halfway
            // would leave another tag at the end, or none.
            EXPECT_TRUE(x.ends_with("</" + raiz + ">")) << caso << "\n" << x;
        }
}

} // namespace
