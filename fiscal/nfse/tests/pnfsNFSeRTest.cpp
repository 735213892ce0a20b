// Reading RPS and NFS-e texts of the ABRASF layouts.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/DateTime.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"
#include "fiscal/nfse/tables/pnfsConversao.h"
#include "testing/Arquivos.h"

using kivotest::GravarArquivo;
using kivotest::LerArquivo;
using kivotest::TPastaTemp;

namespace
{

// The macros here are string literals, joined to the file name at compile time. Several tests read
// this one file and assert its exact contents (number, amounts, city codes), so changing the file
// means revisiting each of them.
const std::string kNfse204 = KIVO_TEST_DATA_DIR "/abrasf204-nfse.xml";

// One complete reading in one object: the constructor hands text, provider and city folder to the
// reader and runs it at once. Reader settings beyond these three can't be made in time, so tests
// needing them build a TNFSeR themselves. An exception from LerXml leaves the constructor, so no
// Leitura exists then.
struct Leitura
{
    // Must stay declared before leitor: members are initialised in declaration order, and the
    // reader is built on this document and fills it.
    TNFSe nfse;
    TNFSeR leitor{nfse};
    // What LerXml returned: true for a document read. The fields of nfse are worth checking only
    // after this, and several tests assert it first for that reason.
    bool ok = false;

    // With pastaCidades left empty the reader gets no folder to look up cities in, which is enough
    // when the provider is given or when the document's own form tells how to read it.
    Leitura(const std::string &xml, TnfseProvedor provedor, const std::string &pastaCidades = "")
    {
        leitor.Leitor.Arquivo = xml;
        leitor.Provedor = provedor;
        leitor.PathIniCidades = pastaCidades;
        // Runs last, because text, provider and folder have to be in place before the reading
        // starts.
        ok = leitor.LerXml();
    }
};

// With the external table on, the description comes from "TabServicos.txt" beside the program: the first line
// that holds the code and says something besides it.
TEST(pnfsNFSeR, DescricaoDoServicoDaTabelaAoLadoDoPrograma)
{
    // The file name is appended with no separator, so PastaPrograma has to return a path that
    // already ends in one.
    const std::string tabela = TConfiguracoes::PastaPrograma() + "TabServicos.txt";
    // Stops before anything is written: a table that is already there would be overwritten by the
    // test and then deleted by Remover. The check has to come before Remover is created for the
    // same reason.
    ASSERT_FALSE(std::filesystem::exists(tabela)) << tabela;
    // Deletes the table when the test body ends, also when a failing ASSERT returns early. A table
    // left behind would make the next run stop at the check above.
    struct Remover
    {
        std::string arquivo;
        ~Remover() { std::filesystem::remove(arquivo); }
    } remover{tabela};
    // The four lines test the search for 0107. The first holds another code, the second holds the
    // code with nothing after it and is passed over, the third is the answer and loses its
    // carriage return, and the fourth must not replace it.
    kivotest::GravarArquivo(tabela, "0105 Outro item\n0107\n0107 Suporte tecnico municipal\r\n0107 Repetido\n");

    // Built by hand instead of through Leitura, because TabServicosExt has to be set before LerXml
    // runs and Leitura already reads in its constructor.
    TNFSe nfse;
    TNFSeR leitor(nfse);
    leitor.Leitor.Arquivo = LerArquivo(kNfse204);
    leitor.Provedor = proABRASFv2;
    leitor.TabServicosExt = true;
    ASSERT_TRUE(leitor.LerXml());
    EXPECT_EQ(nfse.Servico.ItemListaServico, "01.07");
    EXPECT_EQ(nfse.Servico.xItemListaServico, "Suporte tecnico municipal");

    // Without the table, the federal list's wording.
    Leitura l(LerArquivo(kNfse204), proABRASFv2);
    // The table file still exists here, since Remover acts only at the end of the test. So it is
    // the switch, not the absence of the file, that brings the federal wording back.
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nfse.Servico.xItemListaServico, CodigoToDesc("0107"));
    // Keeps the comparison above meaningful: two empty descriptions would also be equal.
    EXPECT_FALSE(l.nfse.Servico.xItemListaServico.empty());
}

// A document cut short is not a document read: the ABRASF 2 NFS-e cut after any of its tags (inside a group,
// after its protocol ...) reads as false; whole, it reads.
TEST(pnfsNFSeR, NotaCortadaEmQualquerPontoNaoELida)
{
    const std::string inteira = LerArquivo(kNfse204);
    // One past the last closing bracket, so trailing line breaks of the file are not counted as
    // part of the document.
    const size_t fim = inteira.rfind('>') + 1;
    size_t cortes = 0;
    // i stands just after a '>', and each step moves it past the next one. The loop ends when i
    // reaches fim, so the complete document is never tried as a cut. A file without any '>' gives
    // 0 for both and the loop does not run.
    for (size_t i = inteira.find('>') + 1; i < fim; i = inteira.find('>', i) + 1)
    {
        if (inteira.find_first_not_of(" \r\n\t", i) >= fim)
            break;
        // substr(0, i) keeps the bracket at i - 1, so the text ends with a whole tag and what is
        // wrong with it is only that later tags are gone.
        Leitura l(inteira.substr(0, i), proABRASFv2);
        // Shows the text around the cut. For i = 100 it prints characters 60 to 99. The test for i
        // > 40 is needed because i is unsigned: i - 40 would wrap to a huge position and substr
        // would throw.
        EXPECT_FALSE(l.ok) << "cut after: " << inteira.substr(i > 40 ? i - 40 : 0, 40);
        ++cortes;
    }
    // Fails when the loop made few or no cuts, for example with an empty or replaced data file;
    // without it the test would pass having checked nothing.
    EXPECT_GT(cortes, 100u);
    // The counterpart: the same text uncut reads, so the refusals above come from the cuts and not
    // from something else in the file.
    Leitura l(inteira, proABRASFv2);
    EXPECT_TRUE(l.ok);
}

// A CONAM text with none of its groups is no document.
TEST(pnfsNFSeR, ConamSemSeusGruposNaoELido)
{
    // The root is the one the next reading also uses, so the name of the root alone does not make
    // a document; an unknown element and an empty NFe inside it add nothing.
    Leitura nada("<Sdt_consultanotasprotocoloout><Outro>1</Outro><NFe/></Sdt_consultanotasprotocoloout>", proCONAM);
    EXPECT_FALSE(nada.ok);
    // A Reg20Item directly under this root is enough, without the Reg20 around it that the longer
    // CONAM text in GovernaECONAM has.
    Leitura nota("<Sdt_consultanotasprotocoloout><Reg20Item><NumNf>5</NumNf></Reg20Item>"
                 "</Sdt_consultanotasprotocoloout>",
                 proCONAM);
    EXPECT_TRUE(nota.ok);
    EXPECT_EQ(nota.nfse.Numero, "5");
}

// First proves that the data file is valid against the 2.04 schema, then that each value in it
// lands in its property. The other tests built on kNfse204 rest on the first half. It needs the
// xmllint program and the schema folder on the machine.
TEST(pnfsNFSeR, NfseAbrasf204ValidaPeloSchemaLidaInteira)
{
    std::string saida;
    // xmllint exits with 0 only for a valid document. Citar quotes the path for the command line,
    // and the captured output is printed when the check fails, so the schema's complaint is
    // visible.
    ASSERT_EQ(kivotest::Executar("xmllint --noout --schema " KIVO_SCHEMAS_DIR "/nfse/ABRASF/nfse_v2_04.xsd " +
                                     kivotest::Citar(kNfse204),
                                 &saida),
              0)
        << saida;

    Leitura l(LerArquivo(kNfse204), proABRASFv2);
    ASSERT_TRUE(l.ok);
    const TNFSe &n = l.nfse;
    EXPECT_EQ(n.Numero, "201");
    EXPECT_EQ(n.CodigoVerificacao, "AB12CD34");
    // Here the ID is not composed from the RPS number and series, which would give 1201A. The 1.00
    // layout does compose it, as RpsAbrasf1 checks.
    EXPECT_EQ(n.InfID.ID, "NFSe201");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", n.DataEmissao), "2024-03-15 10:20:30");
    EXPECT_EQ(n.ValoresNfse.ValorIss, Currency::fromText("42.50"));
    EXPECT_DOUBLE_EQ(n.ValoresNfse.Aliquota, 5.0);

    EXPECT_EQ(n.PrestadorServico.RazaoSocial, "AGRO PET LTDA");
    EXPECT_EQ(n.PrestadorServico.Endereco.Endereco, "Rua das Flores");
    EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Cuiaba/MT");
    EXPECT_EQ(n.PrestadorServico.Contato.Email, "loja@agropet.com.br");
    // The provider's registration is kept in two places, Prestador and
    // PrestadorServico.IdentificacaoPrestador. Both are checked because code using the document
    // may look at either one.
    EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
    EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(n.OrgaoGerador.CodigoMunicipio, "5103403");

    // The RPS number (1201) differs from the note's number (201) on purpose of the check: mixing
    // up the two Numero elements would show here.
    EXPECT_EQ(n.IdentificacaoRps.Numero, "1201");
    EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", n.DataEmissaoRps), "2024-03-15");
    // Competencia is text, not a date. Its form depends on the provider: other tests expect
    // 202406, 08/2024 or 10/2024.
    EXPECT_EQ(n.Competencia, "2024-03-15");
    EXPECT_EQ(n.OptanteSimplesNacional, snSim);
    EXPECT_EQ(n.IncentivadorCultural, snNao);
    EXPECT_EQ(n.Status, srNormal);
    EXPECT_EQ(n.Cancelada, snNao);

    EXPECT_EQ(n.Servico.ItemListaServico, "01.07");
    // Only a part of the wording is checked, since the rest belongs to the service list and not to
    // this file.
    EXPECT_NE(n.Servico.xItemListaServico.find("Suporte tecnico"), std::string::npos);
    // XML does not allow a bare ampersand in text, so the value is escaped in the file and has to
    // come back unescaped.
    EXPECT_EQ(n.Servico.Discriminacao, "Suporte tecnico & instalacao");
    EXPECT_EQ(n.Servico.CodigoCnae, "6201501");
    // Compared as a number, while the other city codes in the document are text. As text an absent
    // code can stay empty; here it cannot.
    EXPECT_EQ(n.Servico.MunicipioIncidencia, 5103403);
    const TValores &v = n.Servico.Valores;
    EXPECT_EQ(v.IssRetido, stNormal);
    EXPECT_EQ(v.ValorServicos, Currency::fromText("1000"));
    // 42.50 is the 5% rate applied to the base of 850 checked below, not to the 1000 of services.
    EXPECT_EQ(v.ValorIss, Currency::fromText("42.50"));
    // Base = services - deductions - unconditional discount; net = services - discount.
    EXPECT_EQ(v.BaseCalculo, Currency::fromText("850"));
    // Worked backwards, 1000 - 950 gives a discount of 50, and a base of 850 then needs deductions
    // of 100. The deductions lower the base but not the net value, and the ISS of 42.50, not
    // withheld, is not taken off either.
    EXPECT_EQ(v.ValorLiquidoNfse, Currency::fromText("950"));

    EXPECT_EQ(n.Tomador.RazaoSocial, "MARIA DA SILVA");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(n.Tomador.Endereco.Endereco, "Avenida Brasil");
    EXPECT_EQ(n.Tomador.Endereco.Numero, "55");
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Goiania/GO");
    EXPECT_EQ(n.Tomador.Contato.Email, "maria@exemplo.com.br");
}

// An RPS of the 2.x layout, in the form the writer sends it.
std::string Rps2(const std::string &servico, const std::string &tomador = "")
{
    // The outer Rps wraps the declaration, and the inner Rps holds only number, dates and status.
    // Both arguments go in as raw XML, so a caller must escape any text in them. The number is 12
    // and the series B for each document built here.
    return "<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>12</Numero><Serie>B</Serie>"
           "<Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2024-05-02</DataEmissao><Status>1</Status></Rps>"
           "<Competencia>2024-05-02</Competencia><Servico>" +
           servico + "</Servico><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>" + tomador +
           "</InfDeclaracaoPrestacaoServico></Rps>";
}

// The reader decides between note and RPS by the elements it finds, not by searching the text.
// Each block hides a note's tag name where a text search would find it, or writes the RPS in a
// form such a search would miss.
TEST(pnfsNFSeR, FormaPelosNomesDosElementos)
{
    const std::string servico = "<Valores><ValorServicos>10</ValorServicos></Valores>"
                                "<Discriminacao>Conserto &lt;NFe de referencia&gt;</Discriminacao>";
    {
        // "<NFe" written in a description is text, not an element: still an RPS.
        Leitura l(Rps2(servico), proABRASFv2);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.nfse.IdentificacaoRps.Numero, "12");
        EXPECT_EQ(l.nfse.Servico.Discriminacao, "Conserto <NFe de referencia>");
        // The note's own number staying empty shows that the text was read as an RPS; 12 went to
        // IdentificacaoRps instead.
        EXPECT_TRUE(l.nfse.Numero.empty());
    }
    {
        // Elements behind a namespace prefix are read by their own names.
        std::string prefixado = Rps2(servico);
        // Puts the prefix after "<" or "</": "<Rps>" becomes "<nfse:Rps>" and "</Rps>" becomes
        // "</nfse:Rps>". The inserted text has no "<", so continuing from p + 1 cannot meet it
        // again, and the escaped "&lt;" of the description is left alone.
        for (size_t p = prefixado.find('<'); p != std::string::npos; p = prefixado.find('<', p + 1))
            prefixado.insert(prefixado[p + 1] == '/' ? p + 2 : p + 1, "nfse:");
        // The root declares the prefix and also puts the Rps one level deeper, so the RPS has to
        // be found below an unrelated root.
        Leitura l("<nfse:root xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\">" + prefixado + "</nfse:root>",
                  proABRASFv2);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.nfse.IdentificacaoRps.Numero, "12");
        EXPECT_EQ(l.nfse.Servico.Valores.ValorServicos, Currency::fromText("10"));
    }
    {
        // Markup inside a comment or CDATA is no element either.
        Leitura l("<!-- <Nfse><Numero>9</Numero></Nfse> -->" +
                      Rps2("<Discriminacao><![CDATA[<CompNfse>]]></Discriminacao>"),
                  proABRASFv2);
        ASSERT_TRUE(l.ok);
        // The CDATA content comes back exactly as written, brackets included, as the text of the
        // description.
        EXPECT_EQ(l.nfse.Servico.Discriminacao, "<CompNfse>");
        // The 9 stands inside the XML comment; finding it here would mean that the comment had
        // been read as a note.
        EXPECT_TRUE(l.nfse.Numero.empty());
    }
    {
        // The RPS after the DOCTYPE is the one that reads in the first block, so the declaration
        // alone causes the refusal. The whole text is refused before any field is filled, as the
        // empty number shows.
        Leitura l("<!DOCTYPE x [<!ENTITY e \"1\">]>" + Rps2(servico), proABRASFv2);
        EXPECT_FALSE(l.ok);
        EXPECT_TRUE(l.nfse.IdentificacaoRps.Numero.empty());
    }
    // A well-formed text with no known document in it returns false; it does not throw.
    EXPECT_FALSE(Leitura("<Outra><Coisa/></Outra>", proABRASFv2).ok);
}

// With no provider given, the reader takes the city code from the document and looks it up in
// Cidades.ini in the given folder.
TEST(pnfsNFSeR, ProvedorPelaCidadeDoXml)
{
    TPastaTemp pasta;
    // The section name is the city's IBGE code, the same as in the data file, and the provider is
    // given by name.
    GravarArquivo(pasta / "Cidades.ini", "[5103403]\nProvedor=ABRASFv2\n");
    Leitura l(LerArquivo(kNfse204), proNenhum, pasta.Caminho());
    ASSERT_TRUE(l.ok);
    // The provider found is written back into the reader, and layout and version follow from it.
    // Code that reads these properties after LerXml gets the values used, not the proNenhum it
    // set.
    EXPECT_EQ(l.leitor.Provedor, proABRASFv2);
    EXPECT_EQ(l.leitor.LayoutXML, loABRASFv2);
    EXPECT_EQ(l.leitor.VersaoNFSe, ve200);
    EXPECT_EQ(l.nfse.Numero, "201");

    TPastaTemp vazia;
    // A folder without the file leaves the provider unknown. That throws instead of returning
    // false, so callers who leave the provider open must expect both outcomes.
    EXPECT_THROW(Leitura(LerArquivo(kNfse204), proNenhum, vazia.Caminho()), std::runtime_error);
}

// Three answers for the same 5.00 of ISS: without IssRetido it stays in ValorIss, with it ValorIss
// becomes zero, and for proGoiania it moves to ValorIssRetido.
TEST(pnfsNFSeR, IssRetidoAusenteNaoEhRetidoENaoZeraOIss)
{
    // The %ISS% mark stands outside Valores, where the 2.x layout has IssRetido.
    const std::string nfse =
        "<CompNfse><Nfse><InfNfse><Numero>7</Numero><DeclaracaoPrestacaoServico>"
        "<InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>100.00</ValorServicos>"
        "<ValorIss>5.00</ValorIss><Aliquota>5</Aliquota></Valores>%ISS%"
        "<ItemListaServico>1.07</ItemListaServico></Servico>"
        "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
    // Works on a copy, so the template keeps its mark for the next call. The 5 is the length of
    // "%ISS%" and must change with it.
    auto com = [&](const std::string &iss) {
        std::string t = nfse;
        t.replace(t.find("%ISS%"), 5, iss);
        return t;
    };
    {
        Leitura l(com(""), proABRASFv2);
        ASSERT_TRUE(l.ok);
        // An element that is not there means not withheld. Taking it as withheld would clear the
        // 5.00 checked next.
        EXPECT_EQ(l.nfse.Servico.Valores.IssRetido, stNormal);
        EXPECT_EQ(l.nfse.Servico.Valores.ValorIss, Currency::fromText("5"));
        EXPECT_TRUE(l.nfse.Servico.Valores.ValorIssRetido.isZero());
    }
    {
        // Withheld and no amount of its own: the ISS leaves ValorIss.
        Leitura l(com("<IssRetido>1</IssRetido>"), proABRASFv2);
        EXPECT_EQ(l.nfse.Servico.Valores.IssRetido, stRetencao);
        // Both amounts end at zero: the text gives no withheld amount, and with this provider the
        // reader does not invent one from the 5.00 it removes.
        EXPECT_TRUE(l.nfse.Servico.Valores.ValorIss.isZero());
        EXPECT_TRUE(l.nfse.Servico.Valores.ValorIssRetido.isZero());
    }
    {
        // Same text, another provider: here the 5.00 is carried over to the withheld amount, so
        // the tax is not lost from the document.
        Leitura l(com("<IssRetido>1</IssRetido>"), proGoiania);
        EXPECT_EQ(l.nfse.Servico.Valores.ValorIssRetido, Currency::fromText("5"));
        EXPECT_TRUE(l.nfse.Servico.Valores.ValorIss.isZero());
    }
}

// The code is brought to the form its provider uses, from whatever the text holds.
TEST(pnfsNFSeR, ItemDaListaDeServicos)
{
    struct
    {
        // For proABRASFv2 the dot is dropped and set again after two digits: 1.07 gives 01.07 and
        // 1401 gives 14.01. A bare 17 gets sub-item 01, and 10701 is cut to its first four digits,
        // 10.70. proRJ keeps 0107 without a dot, proAbaco 107 without dot or zero. Empty stays
        // empty.
        const char *item;
        TnfseProvedor provedor;
        const char *esperado;
    } casos[] = {
        {"1.07", proABRASFv2, "01.07"},  {"17", proABRASFv2, "17.01"}, {"1401", proABRASFv2, "14.01"},
        {"10701", proABRASFv2, "10.70"}, {"1.07", proRJ, "0107"},      {"1.07", proAbaco, "107"},
        {"", proABRASFv2, ""},
    };
    for (const auto &c : casos)
    {
        const std::string servico = std::string("<ItemListaServico>") + c.item + "</ItemListaServico>";
        // The wrapper follows the provider's layout: the 1.00 RPS has InfRps, while Rps2 builds
        // the 2.x form. A provider added to the table gets the right one by itself.
        const bool v1 = ProvedorToLayoutXML(c.provedor) == loABRASFv1;
        const std::string xml = v1 ? "<Rps><InfRps><Servico>" + servico + "</Servico></InfRps></Rps>" : Rps2(servico);
        Leitura l(xml, c.provedor);
        ASSERT_TRUE(l.ok) << c.item;
        EXPECT_EQ(l.nfse.Servico.ItemListaServico, c.esperado) << c.item << " " << ProvedorToStr(c.provedor);
    }
    Leitura vazio(Rps2("<ItemListaServico></ItemListaServico>"), proABRASFv2);
    // An empty code also has no description; a lookup with a padded code would name a service that
    // was never given.
    EXPECT_TRUE(vazio.nfse.Servico.xItemListaServico.empty());
}

TEST(pnfsNFSeR, EnderecoDoTomador)
{
    // The group and the street inside it are both called Endereco. That is what makes this reading
    // delicate: looking for the street when it is absent may find the group instead.
    const auto tomador = [](const std::string &endereco) {
        return "<TomadorServico><RazaoSocial>JOSE</RazaoSocial><Endereco>" + endereco + "</Endereco></TomadorServico>";
    };
    // The cases leave out street, code and state in turn. The third gives a city code without Uf,
    // and the state stays empty: it is not derived from the code here.
    struct
    {
        const char *endereco;
        const char *rua;
        const char *codigo;
        const char *uf;
    } casos[] = {
        // An absent code stays absent: padded, it would name a city nobody gave.
        {"<Endereco>Rua B</Endereco><Numero>5</Numero>", "Rua B", "", ""},
        {"<Endereco>Rua A</Endereco><Numero>5</Numero><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf>", "Rua A",
         "3550308", "SP"},
        {"<Endereco>Rua C</Endereco><Numero>5</Numero><CodigoMunicipio>5208707</CodigoMunicipio>", "Rua C", "5208707",
         ""},
        // Without its street the group has none: its own elements are no street.
        {"<Numero>5</Numero><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf>", "", "3550308", "SP"},
    };
    for (const auto &c : casos)
    {
        // The service is empty on purpose; an RPS without any service data still reads, so only
        // the customer's address is under test.
        Leitura l(Rps2("", tomador(c.endereco)), proABRASFv2);
        ASSERT_TRUE(l.ok) << l.leitor.Erro;
        EXPECT_EQ(l.leitor.Erro, "");
        // In the last case a search that fell back on the group would return its number, code and
        // state run together; the street must be empty.
        EXPECT_EQ(l.nfse.Tomador.Endereco.Endereco, c.rua);
        EXPECT_EQ(l.nfse.Tomador.Endereco.Numero, "5");
        EXPECT_EQ(l.nfse.Tomador.Endereco.CodigoMunicipio, c.codigo);
        EXPECT_EQ(l.nfse.Tomador.Endereco.UF, c.uf);
    }
}

// A city code other than the 7 digits of an IBGE code is neither padded nor kept: the reading is refused, and the
// message names the field and the code as read.
TEST(pnfsNFSeR, CodigoDoMunicipioForaDosSeteDigitosERecusado)
{
    // The service's city is valid, so only the customer's code can cause a refusal.
    const auto tomador2 = [](const std::string &codigo) {
        return Rps2("<CodigoMunicipio>5103403</CodigoMunicipio>",
                    "<TomadorServico><RazaoSocial>JOSE</RazaoSocial><Endereco><Endereco>Rua A</Endereco>"
                    "<CodigoMunicipio>" +
                        codigo + "</CodigoMunicipio></Endereco></TomadorServico>");
    };
    // The same check in the 1.00 form, where the customer's element is Tomador.
    const auto tomador1 = [](const std::string &codigo) {
        return "<Rps><InfRps Id=\"R1\"><IdentificacaoRps><Numero>3</Numero><Serie>U</Serie><Tipo>1</Tipo>"
               "</IdentificacaoRps><DataEmissao>2024-04-01T08:00:00</DataEmissao><Servico><Valores><ValorServicos>10"
               "</ValorServicos></Valores><CodigoMunicipio>5103403</CodigoMunicipio></Servico><Tomador><RazaoSocial>"
               "ANA</RazaoSocial><Endereco><Endereco>Rua B</Endereco><CodigoMunicipio>" +
               codigo + "</CodigoMunicipio></Endereco></Tomador></InfRps></Rps>";
    };
    // Here the code stands directly in DadosTomador and under another name, so the message has to
    // name CodigoMunicipioIBGE.
    const auto agili = [](const std::string &codigo) {
        return "<EnviarLoteRps><Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>8</Numero>"
               "<Serie>E</Serie></IdentificacaoRps><DataEmissao>2024-08-01</DataEmissao></Rps><DadosTomador>"
               "<RazaoSocial>ANA</RazaoSocial><CodigoMunicipioIBGE>" +
               codigo + "</CodigoMunicipioIBGE></DadosTomador></InfDeclaracaoPrestacaoServico></Rps></EnviarLoteRps>";
    };
    // The refused codes cover each way of being wrong: too short (2, 5 and 6 digits), too long
    // (8), and seven characters with a letter O in place of the zero. An empty element is not
    // wrong: the 1.00 case without a code has to read.
    struct
    {
        const char *nome;
        std::string xml;
        TnfseProvedor provedor;
        const char *campo; // empty: read
        const char *codigo;
    } casos[] = {
        {"ABRASF 2, tomador com o codigo da UF", tomador2("35"), proABRASFv2, "Tomador/Endereco/CodigoMunicipio", "35"},
        {"ABRASF 2, tomador com letra", tomador2("51O3403"), proABRASFv2, "Tomador/Endereco/CodigoMunicipio",
         "51O3403"},
        {"ABRASF 2, tomador com oito digitos", tomador2("51034030"), proABRASFv2, "Tomador/Endereco/CodigoMunicipio",
         "51034030"},
        {"ABRASF 2, servico com seis digitos", Rps2("<CodigoMunicipio>510340</CodigoMunicipio>"), proABRASFv2,
         "Servico/CodigoMunicipio", "510340"},
        {"ABRASF 1, tomador com cinco digitos", tomador1("51034"), proABRASFv1, "Tomador/Endereco/CodigoMunicipio",
         "51034"},
        {"Agili, tomador com o codigo da UF", agili("51"), proAgili, "CodigoMunicipioIBGE", "51"},
        {"ABRASF 2 com sete digitos", tomador2("5208707"), proABRASFv2, "", ""},
        {"ABRASF 1 sem codigo", tomador1(""), proABRASFv1, "", ""},
        {"Agili com sete digitos", agili("5103403"), proAgili, "", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        Leitura l(c.xml, c.provedor);
        // An empty campo marks a row that must read without any message; the checks below are for
        // refused rows only.
        if (std::string(c.campo).empty())
        {
            EXPECT_TRUE(l.ok) << l.leitor.Erro;
            EXPECT_EQ(l.leitor.Erro, "");
            continue;
        }
        EXPECT_FALSE(l.ok);
        // The code is quoted as it stood in the text, so the user can find it. The wording is
        // compared whole, accents included, so a change to the reader's message has to be made
        // here too.
        EXPECT_EQ(l.leitor.Erro, std::string("Código do município inválido em ") + c.campo + ": [" + c.codigo +
                                     "]. O código do IBGE tem 7 dígitos.");
    }
    // The reader's message goes with each reading: a good document read after a refused one reads clean.
    Leitura l(tomador2("35"), proABRASFv2);
    // The same reader is used again with only the text replaced; the provider stays set. The first
    // reading left its message in Erro, so this fails if LerXml does not clear it at the start.
    l.leitor.Leitor.Arquivo = tomador2("5208707");
    EXPECT_TRUE(l.leitor.LerXml());
    EXPECT_EQ(l.leitor.Erro, "");
}

// An amount or a whole number that its text does not hold whole refuses the reading, naming the element's path;
// it is never read as 0. An empty element reads as 0 and refuses nothing.
TEST(pnfsNFSeR, NumeroQueNaoEhNumeroRecusaALeituraComOCaminho)
{
    // The default rate and city are valid, so each row breaks exactly one field and the path in
    // the message can only be that field's.
    const auto abrasf2 = [](const std::string &valor, const std::string &aliquota = "2.00",
                            const std::string &incidencia = "5103403") {
        return Rps2("<Valores><ValorServicos>" + valor + "</ValorServicos><Aliquota>" + aliquota +
                    "</Aliquota></Valores><CodigoMunicipio>5103403</CodigoMunicipio><MunicipioIncidencia>" +
                    incidencia + "</MunicipioIncidencia>");
    };
    const auto abrasf1 = [](const std::string &valor) {
        return "<Rps><InfRps Id=\"R1\"><IdentificacaoRps><Numero>3</Numero><Serie>U</Serie><Tipo>1</Tipo>"
               "</IdentificacaoRps><DataEmissao>2024-04-01T08:00:00</DataEmissao><Servico><Valores><ValorServicos>" +
               valor + "</ValorServicos></Valores><CodigoMunicipio>5103403</CodigoMunicipio></Servico></InfRps></Rps>";
    };
    // Besides letters and signs in the wrong place, the rows refuse "1.000,50": a comma alone is a
    // decimal mark, as the accepted "100,5" shows, but together with a thousands point the text is
    // no number. The last row does the same for a whole number, a city code.
    struct
    {
        const char *nome;
        std::string xml;
        TnfseProvedor provedor;
        // caminho starts at InfDeclaracaoPrestacaoServico or InfRps, without the Rps around it,
        // and uses the element names of the text. texto is the content, which the message quotes
        // unchanged.
        const char *caminho, *texto;
    } recusados[] = {
        {"letra O no lugar do zero", abrasf2("1O0.00"), proABRASFv2,
         "InfDeclaracaoPrestacaoServico/Servico/Valores/ValorServicos", "1O0.00"},
        {"separador de milhar", abrasf2("1.000,50"), proABRASFv2,
         "InfDeclaracaoPrestacaoServico/Servico/Valores/ValorServicos", "1.000,50"},
        {"sinal no fim", abrasf2("115.00-"), proABRASFv2, "InfDeclaracaoPrestacaoServico/Servico/Valores/ValorServicos",
         "115.00-"},
        {"aliquota com espaco", abrasf2("100.00", "2 .00"), proABRASFv2,
         "InfDeclaracaoPrestacaoServico/Servico/Valores/Aliquota", "2 .00"},
        {"ABRASF 1, valor com letra", abrasf1("2O.00"), proABRASFv1, "InfRps/Servico/Valores/ValorServicos", "2O.00"},
        {"municipio de incidencia com asterisco", abrasf2("100.00", "2.00", "51*3403"), proABRASFv2,
         "InfDeclaracaoPrestacaoServico/Servico/MunicipioIncidencia", "51*3403"},
    };
    for (const auto &c : recusados)
    {
        SCOPED_TRACE(c.nome);
        Leitura l(c.xml, c.provedor);
        // Stopping is the point: read as 0, a bad amount would give a document that looks complete
        // with a wrong total.
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.leitor.Erro, std::string("Conteúdo inválido em ") + c.caminho + ": \"" + c.texto + "\"");
    }
    // The accepted forms: a decimal point, a decimal comma (100,5 is 100.5) and an empty element,
    // which gives zero.
    struct
    {
        const char *nome;
        std::string xml;
        TnfseProvedor provedor;
        Currency valor;
    } lidos[] = {
        {"ponto", abrasf2("100.00"), proABRASFv2, Currency(100)},
        {"virgula", abrasf2("100,5"), proABRASFv2, Currency::fromText("100.5")},
        {"vazio", abrasf2(""), proABRASFv2, Currency()},
        {"ABRASF 1", abrasf1("20.00"), proABRASFv1, Currency(20)},
    };
    for (const auto &c : lidos)
    {
        SCOPED_TRACE(c.nome);
        Leitura l(c.xml, c.provedor);
        EXPECT_TRUE(l.ok) << l.leitor.Erro;
        // An accepted text leaves no message either, the empty amount included.
        EXPECT_EQ(l.leitor.Erro, "");
        EXPECT_EQ(l.nfse.Servico.Valores.ValorServicos, c.valor);
    }
}

// SigCorp's issue date comes in the form its text shows: month first with AM or PM, an XML date with or without the
// time, or the regional day-first date; its RPS date is the regional one.
TEST(pnfsNFSeR, DatasDaSigCorp)
{
    // Both dates are called DataEmissao: the note's stands directly in InfNfse, the RPS's inside
    // the declaration. Each case gives them different texts, so taking one for the other shows.
    const auto nota = [](const std::string &emissao, const std::string &rps) {
        return "<CompNfse><Nfse><InfNfse><Numero>5</Numero><DataEmissao>" + emissao +
               "</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
               "<Numero>1</Numero></IdentificacaoRps><DataEmissao>" +
               rps +
               "</DataEmissao></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse>"
               "</Nfse></CompNfse>";
    };
    // AM or PM decides the reading. 3/15/2024 1:05:09 PM is 15 March at 13:05:09, and 12/01/2024
    // with AM or PM is 1 December. Without either, 02/03/2024 is 2 March. Twelve AM is hour 0 and
    // twelve PM stays 12. An empty date gives 1899-12-30, day zero of the date type.
    struct
    {
        const char *emissao;
        const char *rps;
        const char *lidaEmissao;
        const char *lidaRps;
    } casos[] = {
        {"3/15/2024 1:05:09 PM", "02/03/2024", "2024-03-15 13:05:09", "2024-03-02 00:00:00"},
        {"12/01/2024 12:30:00 AM", "", "2024-12-01 00:30:00", "1899-12-30 00:00:00"},
        {"12/01/2024 12:30:00 PM", "12/01/2024 12:30:00 PM", "2024-12-01 12:30:00", "2024-12-01 12:30:00"},
        {"2024-03-15T10:20:30", "2024-03-15T08:00:00", "2024-03-15 10:20:30", "2024-03-15 08:00:00"},
        {"2024-03-15", "2024-04-01", "2024-03-15 00:00:00", "2024-04-01 00:00:00"},
        {"15/03/2024", "31/12/2023", "2024-03-15 00:00:00", "2023-12-31 00:00:00"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.emissao);
        // ok is not asserted here; a date the reader cannot take throws, so reaching the next line
        // already means that both were accepted.
        Leitura l(nota(c.emissao, c.rps), proSigCorp);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", l.nfse.DataEmissao), c.lidaEmissao);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", l.nfse.DataEmissaoRps), c.lidaRps);
    }
    // Another provider reads the XML forms only.
    Leitura outra(nota("2024-03-15T10:20:30", "2024-03-02"), proABRASFv2);
    // Same builder, another provider: an XML date keeps its time for the note, and a plain date is
    // taken for the RPS.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", outra.nfse.DataEmissao), "2024-03-15 10:20");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", outra.nfse.DataEmissaoRps), "2024-03-02");
    // A text that fits no form is no date: it never reads as another day.
    for (const char *errada : {"13/45/2024 1:00:00 PM", "3/15/2024 13:00:00 PM", "15-03-2024", "ontem"})
        for (const bool naRps : {false, true})
        {
            // A new document and reader for each text, so nothing from the one before can affect
            // the result.
            TNFSe n;
            TNFSeR leitor(n);
            leitor.Provedor = proSigCorp;
            // One of the two dates is wrong at a time; the other is a valid date or empty, so the
            // exception can only come from the wrong one.
            leitor.Leitor.Arquivo = naRps ? nota("2024-03-15", errada) : nota(errada, "");
            // The four texts are month 13 with day 45, hour 13 together with PM, a day-first date
            // with dashes, and a plain word. A date that fits no form throws invalid_argument; it
            // does not return false as a bad number does.
            EXPECT_THROW(leitor.LerXml(), std::invalid_argument) << errada << (naRps ? " (RPS)" : "");
        }
}

// One RPS text read by several providers, to show what depends on the provider: the scale of the
// rate and whether ItensServico is read.
TEST(pnfsNFSeR, RpsAbrasf1)
{
    const std::string rps = "<Rps><InfRps Id=\"R1\"><IdentificacaoRps><Numero>0033</Numero><Serie>U</Serie>"
                            "<Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2024-04-01T08:00:00</DataEmissao>"
                            "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
                            "<IncentivadorCultural>2</IncentivadorCultural><Status>1</Status>"
                            "<Servico><Valores><ValorServicos>20.00</ValorServicos><Aliquota>0.05</Aliquota>"
                            "</Valores><ItemListaServico>7.01</ItemListaServico>"
                            "<ItensServico><Descricao>Hora</Descricao><Quantidade>2</Quantidade>"
                            "<ValorUnitario>10.00</ValorUnitario></ItensServico>"
                            "<CodigoMunicipio>5103403</CodigoMunicipio></Servico>"
                            "<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>9</InscricaoMunicipal>"
                            "</Prestador></InfRps></Rps>";
    Leitura ginfes(rps, proGINFES);
    ASSERT_TRUE(ginfes.ok);
    // The text gives the rate as a fraction, 0.05, and this provider's reading turns it into a
    // percentage, 5. For proABRASFv1 below, the same text stays 0.05, so code using the rate has
    // to know which provider it came from.
    EXPECT_DOUBLE_EQ(ginfes.nfse.Servico.Valores.Aliquota, 5.0);
    // The ID is the RPS number followed by the series, 0033 + U, with its leading zeros. The Id
    // attribute, R1, is not used.
    EXPECT_EQ(ginfes.nfse.InfID.ID, "0033U");
    EXPECT_EQ(ginfes.nfse.NaturezaOperacao, no1);
    EXPECT_EQ(ginfes.nfse.OptanteSimplesNacional, snNao);
    EXPECT_EQ(ginfes.nfse.Servico.ItemListaServico, "07.01");
    EXPECT_EQ(ginfes.nfse.Prestador.Cnpj, "11222333000181");
    EXPECT_EQ(FormatDateTime("hh:nn", ginfes.nfse.DataEmissao), "08:00");
    // ItensServico is in the text but this provider's reading does not take it, unlike proSimplISS
    // below.
    EXPECT_EQ(ginfes.nfse.Servico.ItemServico.Count(), 0u);

    Leitura outro(rps, proABRASFv1);
    EXPECT_DOUBLE_EQ(outro.nfse.Servico.Valores.Aliquota, 0.05);

    Leitura simpliss(rps, proSimplISS);
    // ASSERT and not EXPECT, since Items(0) on the next line needs the item to exist. The item's
    // total is computed, 2 x 10.00 = 20, as the text gives only quantity and unit price.
    ASSERT_EQ(simpliss.nfse.Servico.ItemServico.Count(), 1u);
    EXPECT_EQ(simpliss.nfse.Servico.ItemServico.Items(0).ValorTotal, Currency::fromText("20"));

    // Without InfRps only the issue date is read; the rest takes its codes' defaults.
    Leitura semInf("<Rps><DataEmissao>2024-04-01</DataEmissao></Rps>", proABRASFv1);
    ASSERT_TRUE(semInf.ok);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", semInf.nfse.DataEmissaoRps), "2024-04-01");
    // Not the values a new document starts with (no1 and snNao, see ValoresIniciaisDoModelo): the
    // reading writes these codes even when their elements are absent.
    EXPECT_EQ(semInf.nfse.NaturezaOperacao, no0);
    EXPECT_EQ(semInf.nfse.OptanteSimplesNacional, snSim);
}

// The 1.00 note, with punctuated registration numbers, a decimal comma and a customer without an
// address, so that cleaning and default values are seen at work.
TEST(pnfsNFSeR, NfseAbrasf1)
{
    const std::string nfse =
        "<CompNfse><Nfse><InfNfse><Numero>55</Numero><CodigoVerificacao>X1</CodigoVerificacao>"
        "<DataEmissao>2024-04-02T09:00:00</DataEmissao><IdentificacaoRps><Numero>33</Numero><Serie>U</Serie>"
        "<Tipo>1</Tipo></IdentificacaoRps><Servico><Valores><ValorServicos>30.00</ValorServicos>"
        "<IssRetido>2</IssRetido><Aliquota>0.02</Aliquota></Valores><ItemListaServico>0701</ItemListaServico>"
        "<ItensServico><Descricao>Hora</Descricao><Quantidade>1,5</Quantidade><ValorUnitario>20.00</ValorUnitario>"
        "</ItensServico></Servico>"
        "<PrestadorServico><IdentificacaoPrestador><Cnpj>11.222.333/0001-81</Cnpj></IdentificacaoPrestador>"
        "<RazaoSocial>AGRO PET</RazaoSocial><Endereco><Endereco>Rua X</Endereco><Uf>MT</Uf></Endereco>"
        "</PrestadorServico><TomadorServico><IdentificacaoTomador><CpfCnpj>123.456.789-09</CpfCnpj>"
        "</IdentificacaoTomador><RazaoSocial>ANA</RazaoSocial></TomadorServico>"
        "<OrgaoGerador><CodigoMunicipio>5103403</CodigoMunicipio><Uf>MT</Uf></OrgaoGerador>"
        "</InfNfse></Nfse></CompNfse>";
    Leitura l(nfse, proSimplISS);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nfse.Numero, "55");
    // Number and series of the RPS (33 and U), not the note's own number 55.
    EXPECT_EQ(l.nfse.InfID.ID, "33U");
    // Only the digits are kept: 11.222.333/0001-81 becomes 14 digits, and the customer's
    // 123.456.789-09 becomes 11.
    EXPECT_EQ(l.nfse.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(l.nfse.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(l.nfse.Tomador.Endereco.UF, "MT"); // the provider's state
    EXPECT_EQ(l.nfse.OrgaoGerador.CodigoMunicipio, "5103403");
    ASSERT_EQ(l.nfse.Servico.ItemServico.Count(), 1u);
    // "1,5" is read with a decimal comma, and the item's total follows from it: 1.5 x 20.00 = 30.
    EXPECT_EQ(l.nfse.Servico.ItemServico.Items(0).Quantidade, Currency::fromText("1.5"));
    EXPECT_EQ(l.nfse.Servico.ItemServico.Items(0).ValorTotal, Currency::fromText("30"));
    // The text gives no base. With no deduction or discount it equals the services, 30.00.
    EXPECT_EQ(l.nfse.Servico.Valores.BaseCalculo, Currency::fromText("30"));

    Leitura web(nfse, proWebISS);
    // 0.02 becomes 2, so this provider too gets its rate as a percentage.
    EXPECT_DOUBLE_EQ(web.nfse.Servico.Valores.Aliquota, 2.0);
}

// A 1.00 row that reads ValoresNfse: an empty net value is the tax; a row that does not, leaves it empty.
TEST(pnfsNFSeR, ValoresNfseDeUmaNota100)
{
    // BaseCalculo, rate and tax stand only in ValoresNfse, with a net value of 0. What arrives in
    // the service's amounts therefore shows whether that group was read.
    const std::string nfse = "<CompNfse><Nfse><InfNfse><Numero>56</Numero><IdentificacaoRps><Numero>34</Numero>"
                             "<Serie>U</Serie><Tipo>1</Tipo></IdentificacaoRps><ValoresNfse><BaseCalculo>100.00"
                             "</BaseCalculo><Aliquota>5</Aliquota><ValorIss>5.00</ValorIss><ValorLiquidoNfse>0"
                             "</ValorLiquidoNfse></ValoresNfse></InfNfse></Nfse></CompNfse>";
    // Starts from an existing provider's choices and turns on a single one, so any difference
    // between the two readings below comes from that switch.
    TEscolhasProvedor escolhas = EscolhasDoProvedor(proSimplISS);
    escolhas.Leitura.ValoresNfse = true;
    // The changed choices are registered as a provider of their own, under a name of their own;
    // the second reading checks that proSimplISS still behaves as before.
    const TnfseProvedor comValores = RegistrarProvedor("CidadeValoresNfse", loABRASFv1, ve100, escolhas);
    Leitura l(nfse, comValores);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nfse.Numero, "56");
    EXPECT_EQ(l.nfse.Servico.Valores.ValorIss, Currency::fromText("5"));
    // The text says 0, and the reading puts the tax, 5.00, in its place.
    EXPECT_EQ(l.nfse.Servico.Valores.ValorLiquidoNfse, Currency::fromText("5"));

    Leitura sem(nfse, proSimplISS);
    ASSERT_TRUE(sem.ok);
    EXPECT_EQ(sem.nfse.Numero, "56");
    // The note still reads without the group, and the net value stays at zero.
    EXPECT_EQ(sem.nfse.Servico.Valores.ValorLiquidoNfse, Currency());
}

// Betha's payment condition: the instalments read replace whatever the document held.
TEST(pnfsNFSeR, ParcelasDaBethaSubstituemAsAnteriores)
{
    // Each instalment is a Parcelas element of its own, repeated beside the others; there is no
    // list element around them.
    const std::string nfse =
        "<CompNfse><Nfse><InfNfse><Numero>55</Numero><IdentificacaoRps><Numero>5</Numero><Serie>A</Serie><Tipo>1"
        "</Tipo></IdentificacaoRps><DataEmissao>2024-04-01T08:00:00</DataEmissao><CondicaoPagamento><Condicao>A_PRAZO"
        "</Condicao><QtdParcela>3</QtdParcela><Parcelas><Parcela>1</Parcela><DataVencimento>2024-05-01T00:00:00"
        "</DataVencimento><Valor>10.00</Valor></Parcelas><Parcelas><Parcela>2</Parcela><DataVencimento>"
        "2024-06-01T00:00:00</DataVencimento><Valor>20.00</Valor></Parcelas><Parcelas><Parcela>3</Parcela>"
        "<DataVencimento>2024-07-01T00:00:00</DataVencimento><Valor>30.50</Valor></Parcelas></CondicaoPagamento>"
        "</InfNfse></Nfse></CompNfse>";
    TNFSe n;
    // Two old instalments with values that the text does not have. If the reading added to the
    // list, the count would be 5 and the first entries would show number 9 and 99.
    for (int i = 0; i < 2; ++i)
    {
        auto &p = n.CondicaoPagamento.Parcelas.New();
        p.Parcela = 9;
        p.Valor = Currency::fromText("99");
    }
    // Built by hand, because Leitura starts from a new document and this test needs one that
    // already holds data.
    TNFSeR r{n};
    r.Leitor.Arquivo = nfse;
    r.Provedor = proBetha;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(n.CondicaoPagamento.Condicao, cpAPrazo);
    EXPECT_EQ(n.CondicaoPagamento.QtdParcela, 3);
    // ASSERT, because the loop below takes Items(0) to Items(2).
    ASSERT_EQ(n.CondicaoPagamento.Parcelas.Count(), 3u);
    const char *datas[] = {"2024-05-01", "2024-06-01", "2024-07-01"};
    const char *valores[] = {"10", "20", "30.5"};
    for (size_t i = 0; i < 3; ++i)
    {
        const auto &p = n.CondicaoPagamento.Parcelas.Items(i);
        // The instalments keep the order of the text, so index i holds number i + 1.
        EXPECT_EQ(p.Parcela, int(i + 1));
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", p.DataVencimento), datas[i]);
        EXPECT_EQ(p.Valor, Currency::fromText(valores[i]));
    }
}

// A new document, service, intermediary and service item start as a document the shop issues.
TEST(pnfsNFSe, ValoresIniciaisDoModelo)
{
    TNFSe n;
    EXPECT_EQ(n.ModeloNFSe, "55");
    EXPECT_EQ(n.EmpreitadaGlobal, EgOutros);
    // Initial values matter where a reading does not write a field: in RpsIssDsf an operation
    // without a nature of its own keeps this no1.
    EXPECT_EQ(n.NaturezaOperacao, no1);
    EXPECT_EQ(n.OptanteSimplesNacional, snNao);
    EXPECT_EQ(n.IncentivadorCultural, snNao);
    EXPECT_EQ(n.Status, srNormal);
    EXPECT_EQ(n.Cancelada, snNao);
    EXPECT_EQ(n.Producao, snSim);
    EXPECT_EQ(n.DeducaoMateriais, snSim);
    EXPECT_EQ(n.Servico.Valores.IssRetido, stNormal);
    // The intermediary starts as withheld while the service, on the line above, starts as not
    // withheld. The two are easily taken for the same default.
    EXPECT_EQ(n.IntermediarioServico.IssRetido, stRetencao);
    EXPECT_EQ(n.Tomador.AtualizaTomador, snSim);
    EXPECT_EQ(n.Tomador.TomadorExterior, snSim);
    // New adds an item to the list and returns it, already filled with the defaults checked below.
    // The two codes start empty, so an item never carries a code that nobody entered.
    const auto &item = n.Servico.ItemServico.New();
    EXPECT_EQ(item.Unidade, "UN");
    EXPECT_EQ(item.Tributavel, snSim);
    EXPECT_EQ(item.TipoUnidade, tuHora);
    EXPECT_TRUE(item.Codigo.empty());
    EXPECT_TRUE(item.CodServ.empty());
}

// The same text, with a cancellation group, read by two providers. For proBetha the group's code
// is kept but the note is not marked cancelled; for proGINFES both Cancelada and Status change.
TEST(pnfsNFSeR, CancelamentoConformeOProvedor)
{
    const std::string nfse = "<CompNfse><Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse>"
                             "<NfseCancelamento><Confirmacao><Pedido><CodigoCancelamento>2</CodigoCancelamento>"
                             "</Pedido></Confirmacao></NfseCancelamento></CompNfse>";
    Leitura betha(nfse, proBetha);
    EXPECT_EQ(betha.nfse.Cancelada, snNao);
    EXPECT_EQ(betha.nfse.NfseCancelamento.Pedido.CodigoCancelamento, "2");
    Leitura ginfes(nfse, proGINFES);
    EXPECT_EQ(ginfes.nfse.Cancelada, snSim);
    EXPECT_EQ(ginfes.nfse.Status, srCancelado);
}

} // namespace

namespace
{

// An RPS lot whose city stands in the header and whose items stand after the Lote, outside the
// RPS. campos is raw XML placed inside the RPS, which lets each test choose the codes it needs.
std::string RpsDsf(const std::string &campos)
{
    // The city is given by this system's own number, 9067, and not by an IBGE code. The items
    // total 60.00 and 40.00, and the text holds no sum of them.
    return "<ReqEnvioLoteRPS><Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181"
           "</CPFCNPJRemetente><RazaoSocialRemetente>AGRO PET</RazaoSocialRemetente></Cabecalho><Lote><RPS>"
           "<NumeroRPS>00042</NumeroRPS><SerieRPS>NF</SerieRPS><DataEmissaoRPS>2024-06-03T14:00:00"
           "</DataEmissaoRPS>" +
           campos +
           "</RPS></Lote><Itens><Item><DiscriminacaoServico>Banho</DiscriminacaoServico><Quantidade>2"
           "</Quantidade><ValorUnitario>30.00</ValorUnitario><ValorTotal>60.00</ValorTotal><Tributavel>S"
           "</Tributavel></Item><Item><DiscriminacaoServico>Tosa</DiscriminacaoServico><Quantidade>1</Quantidade>"
           "<ValorUnitario>40.00</ValorUnitario><ValorTotal>40.00</ValorTotal><Tributavel>N</Tributavel></Item>"
           "</Itens></ReqEnvioLoteRPS>";
}

// First the pairs of operation and taxation that give the nature, then a full RPS for the
// remaining fields.
TEST(pnfsNFSeR, RpsIssDsf)
{
    struct
    {
        // The pair "a" and "G" in the first row of cases shows that the operation is taken in
        // either case.
        const char *operacao, *tributacao;
        TnfseNaturezaOperacao natureza;
    } naturezas[] = {
        {"A", "N", no7}, {"a", "G", no2}, {"B", "T", no1}, {"C", "C", no3},
        {"C", "F", no4}, {"D", "K", no5}, {"D", "T", no1}, // "D"/"T" keeps the model's no1
    };
    for (const auto &c : naturezas)
    {
        const std::string campos =
            std::string("<Operacao>") + c.operacao + "</Operacao><Tributacao>" + c.tributacao + "</Tributacao>";
        Leitura l(RpsDsf(campos), proIssDSF);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.nfse.NaturezaOperacao, c.natureza) << c.operacao << c.tributacao;
    }

    // Lower-case codes, a phone split in two elements and an empty customer city, to see them
    // normalised, joined and left empty.
    Leitura l(RpsDsf("<SituacaoRPS>C</SituacaoRPS><TipoRecolhimento>r</TipoRecolhimento><Operacao>b</Operacao>"
                     "<Tributacao>H</Tributacao><DDDTomador>65</DDDTomador><TelefoneTomador>99887766"
                     "</TelefoneTomador><CidadeTomador></CidadeTomador><MunicipioPrestacao>9067"
                     "</MunicipioPrestacao>"),
              proSiat);
    ASSERT_TRUE(l.ok);
    const TNFSe &n = l.nfse;
    // 9067 of the header is translated to the IBGE code 5103403. MunicipioPrestacao goes through
    // the same translation further down.
    EXPECT_EQ(n.PrestadorServico.Endereco.CodigoMunicipio, "5103403");
    EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
    EXPECT_EQ(n.Status, srCancelado);
    EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
    // The "r" of the text is stored in upper case, and it also makes the ISS withheld on the line
    // above.
    EXPECT_EQ(n.TipoRecolhimento, "R");
    EXPECT_EQ(n.DeducaoMateriais, snSim);
    EXPECT_EQ(n.OptanteSimplesNacional, snSim);
    // The number alone, zeros kept; the series NF is not added, as the ABRASF 1.00 reading would
    // do.
    EXPECT_EQ(n.InfID.ID, "00042");
    // Area code 65 and number 99887766, joined without a separator.
    EXPECT_EQ(n.Tomador.Contato.Telefone, "6599887766");
    // An empty city code is no error: the field stays empty.
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "");
    EXPECT_EQ(n.Servico.CodigoMunicipio, "5103403");
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2u);
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Tributavel, snSim);
    EXPECT_EQ(n.Servico.ItemServico.Items(1).Tributavel, snNao);
    // The sum of the item totals, 60 + 40, since the RPS gives no total. Without deductions the
    // base is the same.
    EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::fromText("100"));
    EXPECT_EQ(n.Servico.Valores.BaseCalculo, Currency::fromText("100"));
}

// A note as the query returns it, with its amounts computed: the item total of 50.00 less the PIS
// of 1.00 gives a net value of 49. The deduction of 5.00 is recorded but does not lower the net
// value.
TEST(pnfsNFSeR, NfseIssDsf)
{
    const std::string nota =
        "<RetornoConsultaNFSeRPS><Notas><Nota><NumeroNota></NumeroNota><NumeroNFe>318</NumeroNFe>"
        "<CodigoVerificao>ABCD</CodigoVerificao><DataEmissaoRPS>2024-06-03T14:00:00</DataEmissaoRPS>"
        "<NumeroRPS>42</NumeroRPS><SerieRPS>NF</SerieRPS><CidadeTomador>9067</CidadeTomador>"
        "<MunicipioPrestacao>9373</MunicipioPrestacao><Operacao>A</Operacao><Tributacao>T</Tributacao>"
        "<ValorPIS>1.00</ValorPIS><DescricaoRPS>Banho e tosa</DescricaoRPS>"
        "<Deducoes><Deducao><DeducaoPor>Valor</DeducaoPor><TipoDeducao>Despesas com Materiais</TipoDeducao>"
        "<ValorDeduzir>5.00</ValorDeduzir></Deducao><Deducao><DeducaoPor>x</DeducaoPor>"
        "<TipoDeducao>Deducao de Valor</TipoDeducao></Deducao></Deducoes>"
        "<Itens><Item><DiscriminacaoServico>Banho</DiscriminacaoServico><ValorTotal>50.00</ValorTotal></Item>"
        "</Itens></Nota></Notas></RetornoConsultaNFSeRPS>";
    Leitura l(nota, proIssDSF);
    ASSERT_TRUE(l.ok);
    const TNFSe &n = l.nfse;
    // NumeroNota is there but empty, so the number comes from NumeroNFe. An empty element must not
    // count as a number found.
    EXPECT_EQ(n.Numero, "318");
    EXPECT_EQ(n.CodigoVerificacao, "ABCD");
    // Year and month of the RPS date, which is the only date in the text and so also serves as the
    // note's issue date below.
    EXPECT_EQ(n.Competencia, "202406");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", n.DataEmissao), "2024-06-03 14:00");
    // The customer's 9067 is translated to 5103403, and city name and state follow from that code,
    // as the text gives neither. The service's 9373 becomes 5208707.
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "5103403");
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Cuiaba/MT");
    EXPECT_EQ(n.Tomador.Endereco.UF, "MT");
    EXPECT_EQ(n.Servico.CodigoMunicipio, "5208707");
    // Rendered in another city than the provider's: nature 2.
    EXPECT_EQ(n.NaturezaOperacao, no2);
    EXPECT_EQ(n.Servico.Discriminacao, "Banho e tosa");
    // The first deduction is of materials, worth 5.00; the second has an unknown DeducaoPor and no
    // amount. The second still makes an entry and adds nothing to the total.
    ASSERT_EQ(n.Servico.Deducao.Count(), 2u);
    EXPECT_EQ(n.Servico.Deducao.Items(0).DeducaoPor, dpValor);
    EXPECT_EQ(n.Servico.Deducao.Items(0).TipoDeducao, tdMateriais);
    EXPECT_EQ(n.Servico.Deducao.Items(1).TipoDeducao, tdValor); // as the writer sends it
    // Their total, as the RPS it came from (and its hash) had it.
    EXPECT_EQ(n.Servico.Valores.ValorDeducoes, Currency::fromText("5"));
    // The note's net value takes the federal taxes off.
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::fromText("49"));
}

} // namespace

namespace
{

// The same provider's RPS and note forms. Both readers of the RPS get a rate of 0.05, but only
// proSP turns it into 5.
TEST(pnfsNFSeR, RpsENotaDeSaoPaulo)
{
    const std::string rps = "<PedidoEnvioRPS><Cabecalho><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>"
                            "</CPFCNPJRemetente></Cabecalho><RPS><ChaveRPS><InscricaoPrestador>39616924"
                            "</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>0123</NumeroRPS></ChaveRPS>"
                            "<DataEmissao>2024-07-01</DataEmissao><StatusRPS>C</StatusRPS><TributacaoRPS>F"
                            "</TributacaoRPS><ValorServicos>200.00</ValorServicos><CodigoServico>02919"
                            "</CodigoServico><AliquotaServicos>0.05</AliquotaServicos><ISSRetido>false</ISSRetido>"
                            "<CPFCNPJTomador><CPF>12345678909</CPF></CPFCNPJTomador><RazaoSocialTomador>ANA"
                            "</RazaoSocialTomador><EnderecoTomador><Logradouro>Rua Z</Logradouro><Cidade>3550308"
                            "</Cidade><UF>SP</UF></EnderecoTomador><Discriminacao>Consulta</Discriminacao></RPS>"
                            "</PedidoEnvioRPS>";
    Leitura sp(rps, proSP);
    ASSERT_TRUE(sp.ok);
    EXPECT_DOUBLE_EQ(sp.nfse.Servico.Valores.Aliquota, 5.0);
    EXPECT_EQ(sp.nfse.Status, srCancelado);
    EXPECT_EQ(sp.nfse.TipoTributacaoRPS, ttTribforaMun);
    EXPECT_EQ(sp.nfse.Servico.Valores.IssRetido, stNormal);
    // For the RPS the ID is the number alone, 0123. For the note further down it is number and
    // series, 123AB.
    EXPECT_EQ(sp.nfse.InfID.ID, "0123");
    EXPECT_EQ(sp.nfse.Prestador.InscricaoMunicipal, "39616924");
    // CPF and CNPJ share this property; which element held the digits is no longer visible except
    // by their count.
    EXPECT_EQ(sp.nfse.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(sp.nfse.Tomador.Endereco.CodigoMunicipio, "3550308");
    // The RPS's description has to be available here as well, as the text of OutrasInformacoes.
    EXPECT_EQ(sp.nfse.OutrasInformacoes, "Consulta");
    Leitura blu(rps, proNotaBlu);
    // The fraction is left as it is for this provider, so the two rates differ by a factor of 100
    // for one text.
    EXPECT_DOUBLE_EQ(blu.nfse.Servico.Valores.Aliquota, 0.05);

    const std::string nota = "<RetornoConsulta><NFe><ChaveNFe><InscricaoPrestador>39616924</InscricaoPrestador>"
                             "<NumeroNFe>777</NumeroNFe><CodigoVerificacao>XYZW1234</CodigoVerificacao></ChaveNFe>"
                             "<DataEmissaoNFe>2024-07-02T10:00:00</DataEmissaoNFe><NumeroLote>55</NumeroLote>"
                             "<ChaveRPS><InscricaoPrestador>39616924</InscricaoPrestador><SerieRPS>AB</SerieRPS>"
                             "<NumeroRPS>123</NumeroRPS></ChaveRPS><StatusNFe>C</StatusNFe>"
                             "<ValorServicos>100.00</ValorServicos><ValorPis>1.00</ValorPis>"
                             "<AliquotaServicos>0.02</AliquotaServicos><ValorISS>2.00</ValorISS>"
                             "<EnderecoPrestador><Cidade>3550308</Cidade><UF>SP</UF></EnderecoPrestador>"
                             "</NFe></RetornoConsulta>";
    Leitura l(nota, proSP);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nfse.Numero, "777");
    EXPECT_EQ(l.nfse.CodigoVerificacao, "XYZW1234");
    EXPECT_EQ(l.nfse.InfID.ID, "123AB");
    // One element, NumeroLote, fills both the protocol and the lot number.
    EXPECT_EQ(l.nfse.Protocolo, "55");
    EXPECT_EQ(l.nfse.NumeroLote, "55");
    EXPECT_EQ(l.nfse.Cancelada, snSim);
    EXPECT_EQ(l.nfse.OptanteSimplesNacional, snSim);       // no OpcaoSimples
    EXPECT_EQ(l.nfse.Servico.Valores.IssRetido, stNormal); // no ISSRetido
    EXPECT_DOUBLE_EQ(l.nfse.ValoresNfse.Aliquota, 2.0);
    // 100.00 less the PIS of 1.00. The ISS of 2.00 is not taken off, as it is not withheld.
    EXPECT_EQ(l.nfse.Servico.Valores.ValorLiquidoNfse, Currency::fromText("99"));
    // Name and state together, from the code 3550308; the text has no city name.
    EXPECT_EQ(l.nfse.PrestadorServico.Endereco.xMunicipio, "Sao Paulo/SP");
    // The text has no time of receipt, so the reader sets one itself.
    EXPECT_FALSE(l.nfse.dhRecebimento.isNull());
}

// Versions 1.00 and 1.1 of one layout, which differ in the provider's element (emit or prest), the
// cancellation mark and the place of the city where the tax is due.
TEST(pnfsNFSeR, NotaInfisc)
{
    const std::string v10 =
        "<NFS-e><infNFSe versao=\"1.00\"><Id><cNFS-e>00123</cNFS-e><natOp>1</natOp><nNFS-e>45</nNFS-e>"
        "<dEmi>2019-03-07</dEmi><hEmi>14:05</hEmi><cMunFG>4305108</cMunFG><anulada>s</anulada></Id>"
        "<emit><CNPJ>11222333000181</CNPJ><xNome>AGRO</xNome><end><xLgr>Rua 1</xLgr><cMun>5103403</cMun>"
        "<fone>6533221100</fone></end></emit><TomS><CPF>12345678909</CPF><xNome>ANA</xNome><ender>"
        "<cMun>4303905</cMun></ender></TomS><det><serv><cServ>0101</cServ><xServ>Consultoria</xServ>"
        "<vServ>10.00</vServ></serv></det><det><nItem>2</nItem></det><total><vServ>10.00</vServ><ISS>"
        "<vISS>0.50</vISS><vSTISS>12.50</vSTISS></ISS></total><Observacoes><xinf>obs</xinf></Observacoes>"
        "</infNFSe></NFS-e>";
    Leitura l(v10, proInfisc);
    ASSERT_TRUE(l.ok);
    const TNFSe &n = l.nfse;
    // Date and hour come in two elements and are joined; the hour has no seconds, so they are
    // zero.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", n.DataEmissao), "2019-03-07 14:05:00");
    EXPECT_EQ(n.Competencia, "2019-03-07");
    // A lower-case "s" in anulada counts. In this version the mark changes Status, while cancelada
    // in version 1.1 changes Cancelada.
    EXPECT_EQ(n.Status, srCancelado);
    EXPECT_EQ(n.InfID.ID, "00123");
    // Made from cMun 5103403 alone: the address has no city name.
    EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Cuiaba/MT");
    EXPECT_EQ(n.PrestadorServico.Contato.Telefone, "6533221100");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    ASSERT_EQ(n.Servico.ItemServico.Count(), 1u); // a det without serv adds nothing
    // Code and text of the service joined by " - ".
    EXPECT_EQ(n.Servico.ItemServico.Items(0).Discriminacao, "0101 - Consultoria");
    EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
    // The city in the customer's address, 4303905. The cMunFG of the note, 4305108, is not the one
    // used here.
    EXPECT_EQ(n.Servico.MunicipioIncidencia, 4303905);
    EXPECT_EQ(n.OutrasInformacoes, "obs");

    const std::string v11 =
        "<NFS-e><infNFSe versao=\"1.1\"><Id><nNFS-e>9</nNFS-e><cNFS-e>77</cNFS-e><dEmi>2024-01-02</dEmi>"
        "<hEmi>08:30</hEmi><cancelada>S</cancelada></Id><prest><CNPJ>11222333000181</CNPJ><regimeTrib>4"
        "</regimeTrib></prest><det><serv><localTributacao>0</localTributacao><cServ>1</cServ></serv></det>"
        "<det><serv><localTributacao>4305108</localTributacao></serv></det><det><serv><localTributacao>4303905"
        "</localTributacao></serv></det><infAdic>abc</infAdic><infAdic>def</infAdic><infAdic>g</infAdic>"
        "<transportadora><cMunTrans></cMunTrans><vTipoFreteTrans>1</vTipoFreteTrans></transportadora>"
        "</infNFSe></NFS-e>";
    Leitura m(v11, proInfiscv11);
    ASSERT_TRUE(m.ok);
    // Taken from the versao attribute of infNFSe.
    EXPECT_EQ(m.leitor.VersaoXML, "1.1");
    EXPECT_EQ(m.nfse.Cancelada, snSim);
    EXPECT_EQ(m.nfse.RegimeEspecialTributacao, retNenhum);
    // The first line says 0, which names no city and is passed over; the second gives 4305108, and
    // the third, 4303905, does not replace it.
    EXPECT_EQ(m.nfse.Servico.MunicipioIncidencia, 4305108);
    // Each det with a serv makes an item, also when it holds nothing but localTributacao.
    EXPECT_EQ(m.nfse.Servico.ItemServico.Count(), 3u);
    // The three infAdic elements are joined in order with nothing between them.
    EXPECT_EQ(m.nfse.OutrasInformacoes, "abcdefg");
    EXPECT_EQ(m.nfse.Transportadora.vTipoFreteTrans, tfTomador);
    EXPECT_EQ(m.nfse.Prestador.Cnpj, "11222333000181");

    // Without its date or hour the note still reads; the date stays unset.
    Leitura semHora("<NFS-e><infNFSe versao=\"1.00\"><Id><nNFS-e>3</nNFS-e><dEmi>2019-03-07</dEmi></Id>"
                    "</infNFSe></NFS-e>",
                    proInfisc);
    ASSERT_TRUE(semHora.ok);
    EXPECT_EQ(semHora.nfse.Numero, "3");
    // A date without its hour is not stored as midnight; it is left unset.
    EXPECT_TRUE(semHora.nfse.DataEmissao.isNull());
}

} // namespace

namespace
{

// An RPS, a note and a list entry. The root element decides which reading applies, and the first
// two share corpo.
TEST(pnfsNFSeR, RpsENotaEL)
{
    const std::string corpo =
        "<DadosPrestador><RazaoSocial>AGRO</RazaoSocial><IdentificacaoPrestador><CpfCnpj>11222333000181</CpfCnpj>"
        "</IdentificacaoPrestador><Endereco><Logradouro>Rua 1</Logradouro><LogradouroNumero>10</LogradouroNumero>"
        "<Municipio>Cuiaba</Municipio></Endereco></DadosPrestador><DadosTomador><RazaoSocial>ANA</RazaoSocial>"
        "<IdentificacaoTomador><CpfCnpj>12345678909</CpfCnpj></IdentificacaoTomador></DadosTomador>"
        "<Servicos><Servico><CodigoServico116>1.07</CodigoServico116><Quantidade>3</Quantidade>"
        "<ValorServico>0.3333</ValorServico><Descricao>Hora</Descricao></Servico><Servico><CodigoServico116>17.01"
        "</CodigoServico116><Quantidade>2</Quantidade><ValorServico>12.50</ValorServico></Servico></Servicos>"
        "<Valores><ValorServicos>100.00</ValorServicos><ValorDeducoes>30.00</ValorDeducoes></Valores>";
    Leitura rps("<Rps><Id>R7</Id><Status>2</Status><IdentificacaoRps><Numero>7</Numero></IdentificacaoRps>" + corpo +
                    "</Rps>",
                proEL);
    ASSERT_TRUE(rps.ok);
    const TNFSe &n = rps.nfse;
    EXPECT_EQ(n.InfID.ID, "R7");
    EXPECT_EQ(n.Status, srCancelado);
    EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(n.PrestadorServico.Endereco.Numero, "10");
    EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Cuiaba");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2u);
    // 3 x 0.3333 is 0.9999, which is rounded to 1.00; the second line is 2 x 12.50 = 25.
    EXPECT_EQ(n.Servico.ItemServico.Items(0).ValorTotal, Currency::fromText("1"));
    EXPECT_EQ(n.Servico.ItemServico.Items(1).ValorTotal, Currency::fromText("25"));
    EXPECT_EQ(n.Servico.ItemListaServico, "1701"); // the last line's digits
    // 100.00 - 30.00 from the Valores group. The item totals, 1 + 25, play no part in it.
    EXPECT_EQ(n.Servico.Valores.BaseCalculo, Currency::fromText("70"));

    // The same body as a note: here Id is the key, kept in ChaveNFSe and Link, and the ID is the
    // note's number. In the RPS above, Id itself was the ID.
    Leitura nota("<Nfse><Id>CHAVE9</Id><IdentificacaoNfse><Numero>9</Numero></IdentificacaoNfse>" + corpo + "</Nfse>",
                 proEL);
    ASSERT_TRUE(nota.ok);
    EXPECT_EQ(nota.nfse.ChaveNFSe, "CHAVE9");
    EXPECT_EQ(nota.nfse.Link, "CHAVE9");
    EXPECT_EQ(nota.nfse.InfID.ID, "9");

    // Two elements stand side by side at the top, and notasFiscais wins over the Nfse after it.
    Leitura lista("<notasFiscais><numero>12</numero><idRps>R1</idRps><idNota>N9</idNota><situacao>A</situacao>"
                  "</notasFiscais><Nfse><Id>X</Id></Nfse>",
                  proEL);
    ASSERT_TRUE(lista.ok);
    EXPECT_EQ(lista.nfse.Numero, "12");
    EXPECT_EQ(lista.nfse.CodigoVerificacao, "N9");
    EXPECT_EQ(lista.nfse.Cancelada, snNao);
    EXPECT_TRUE(lista.nfse.ChaveNFSe.empty()); // the list shape only
    Leitura cancelada("<notasFiscais><numero>12</numero><idRps>R1</idRps></notasFiscais>", proEL);
    // Without idNota the verification code falls back to idRps. And where situacao A meant a valid
    // note above, a list entry without any situacao counts as cancelled, as the next line checks.
    EXPECT_EQ(cancelada.nfse.CodigoVerificacao, "R1");
    EXPECT_EQ(cancelada.nfse.Cancelada, snSim);
}

// The RPS gives item and sub-item in two elements that have to be joined; the note comes in a long
// form, nfs, and a short one, nfse.
TEST(pnfsNFSeR, RpsENotaEquiplano)
{
    // Only the first service has the code and the 40.00. The second, of 99.00, is there to show
    // that its amount is neither added nor taken.
    const auto rps = [](const std::string &item, const std::string &sub) {
        return "<enviarLoteRps><lote><rps><nrRps>5</nrRps><nrEmissorRps>1</nrEmissorRps><dtEmissaoRps>"
               "2024-02-01T10:00:00</dtEmissaoRps><isIssRetido>1</isIssRetido><tomador><documento><nrDocumento>"
               "12345678909</nrDocumento></documento><nmTomador>ANA</nmTomador></tomador><listaServicos><servico>"
               "<nrServicoItem>" +
               item + "</nrServicoItem><nrServicoSubItem>" + sub +
               "</nrServicoSubItem><vlServico>40.00</vlServico></servico><servico><vlServico>99.00</vlServico>"
               "</servico></listaServicos><retencoes><vlIss>2.00</vlIss></retencoes></rps></lote></enviarLoteRps>";
    };
    // Each part is brought to two digits: 7 and 2 give 07.02, 14 without a sub-item gives 14.00,
    // and 105 is cut to 10 and gives 10.00. With both parts empty there is no code at all, not
    // 00.00.
    struct
    {
        const char *item, *sub, *codigo;
    } casos[] = {{"7", "2", "07.02"}, {"1", "5", "01.05"}, {"14", "", "14.00"}, {"105", "", "10.00"}, {"", "", ""}};
    for (const auto &c : casos)
    {
        Leitura l(rps(c.item, c.sub), proEquiplano);
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.nfse.Servico.ItemListaServico, c.codigo) << c.item << "/" << c.sub;
        EXPECT_EQ(l.nfse.Servico.Valores.ValorServicos, Currency::fromText("40")); // the first line only
        EXPECT_EQ(l.nfse.Servico.Valores.IssRetido, stRetencao);
        EXPECT_EQ(l.nfse.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
        // The service lines are not kept as items; only the first one's data goes to the service
        // itself.
        EXPECT_EQ(l.nfse.Servico.ItemServico.Count(), 0u);
    }

    const std::string cheia = "<nfs><nrNfs>33</nrNfs><cdAutenticacao>ABC</cdAutenticacao><nmPrestador>AGRO"
                              "</nmPrestador><vlServico>100.00</vlServico><vlImposto>25.00</vlImposto>"
                              "<isIssRetido>Sim</isIssRetido><cancelamento><dsCancelamento>erro</dsCancelamento>"
                              "</cancelamento><tomadorServico><nmTomador>ANA</nmTomador><cdIbge>5103403</cdIbge>"
                              "</tomadorServico></nfs>";
    Leitura l(cheia, proEquiplano);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nfse.Numero, "33");
    // The withheld tax of 25.00 stays in ValorIss and is repeated in ValorIssRetido. The ABRASF 2
    // reading clears ValorIss in that case, so the two must not be added up blindly.
    EXPECT_EQ(l.nfse.Servico.Valores.ValorIss, Currency::fromText("25"));
    EXPECT_EQ(l.nfse.Servico.Valores.ValorIssRetido, Currency::fromText("25"));
    // In the long form a cancellation sets Status and the reason but not Cancelada. The short form
    // below sets Cancelada, so a caller has to look at both.
    EXPECT_EQ(l.nfse.Status, srCancelado);
    EXPECT_EQ(l.nfse.Cancelada, snNao);
    EXPECT_EQ(l.nfse.MotivoCancelamento, "erro");
    EXPECT_EQ(l.nfse.Tomador.Endereco.CodigoMunicipio, "5103403");

    Leitura curta("<nfse><nrNfse>34</nrNfse><cancelamento><dsCancelamento>x</dsCancelamento></cancelamento></nfse>",
                  proEquiplano);
    ASSERT_TRUE(curta.ok);
    EXPECT_EQ(curta.nfse.Numero, "34");
    EXPECT_EQ(curta.nfse.Cancelada, snSim);
}

} // namespace

namespace
{

// This layout puts services and codes beside the declaration instead of inside it, and its codes
// are negative numbers.
TEST(pnfsNFSeR, RpsENotaAgili)
{
    const std::string rps =
        "<EnviarLoteRps><Rps><ListaServico><DadosServico><Discriminacao>Banho</Discriminacao><ValorServico>30.00"
        "</ValorServico><Quantidade>1</Quantidade><ItemLei116>7</ItemLei116><CodigoCnae>1111111</CodigoCnae>"
        "</DadosServico><DadosServico><ItemLei116></ItemLei116><CodigoCnae>9609208</CodigoCnae></DadosServico></"
        "ListaServico>"
        "<ResponsavelISSQN><Codigo>-3</Codigo></ResponsavelISSQN><ExigibilidadeISSQN><Codigo>-5</Codigo>"
        "</ExigibilidadeISSQN><InfDeclaracaoPrestacaoServico><OptanteSimplesNacional>1</OptanteSimplesNacional>"
        "<ValorServicos>30.00</ValorServicos><ValorISSQNCalculado>1.50</ValorISSQNCalculado><ISSQNRetido>"
        "</ISSQNRetido><Rps><IdentificacaoRps><Numero>8</Numero><Serie>E</Serie><Tipo>-5</Tipo></IdentificacaoRps>"
        "<DataEmissao>2024-08-01</DataEmissao></Rps><DadosTomador><RazaoSocial>ANA</RazaoSocial>"
        "<CodigoMunicipioIBGE>5103403</CodigoMunicipioIBGE><IdentificacaoTomador><CpfCnpj><Cpf>12345678909</Cpf>"
        "</CpfCnpj></IdentificacaoTomador></DadosTomador></InfDeclaracaoPrestacaoServico></Rps></EnviarLoteRps>";
    Leitura l(rps, proAgili);
    ASSERT_TRUE(l.ok);
    const TNFSe &n = l.nfse;
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2u);
    // A bare 7 is padded and gets sub-item 01.
    EXPECT_EQ(n.Servico.ItemServico.Items(0).CodLCServ, "07.01");
    EXPECT_EQ(n.Servico.ItemServico.Items(1).CodLCServ, ""); // nothing invented
    // The code -3 stands for the provider here, and -5 in the next element for immunity. The same
    // -5 as the type of the RPS is trCupom, so each element has its own table of codes.
    EXPECT_EQ(n.Servico.ResponsavelRetencao, rtPrestador);
    EXPECT_EQ(n.Servico.ExigibilidadeISS, exiImunidade);
    EXPECT_EQ(n.Servico.CodigoCnae, "9609208"); // the last item's
    EXPECT_EQ(n.OptanteSimplesNacional, snSim);
    EXPECT_EQ(n.Servico.Valores.ValorIssRetido, Currency::fromText("1.5")); // empty counts as withheld
    EXPECT_EQ(n.IdentificacaoRps.Tipo, trCupom);
    EXPECT_EQ(n.InfID.ID, "8E");
    EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "5103403"); // as read
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");

    // The two items are worth 20.00 and 10.00, together 30.00, with quantities 2 and 0. The
    // declared value decides whether these are read as totals or as unit prices.
    const auto nota = [](const std::string &valorServicos, const std::string &situacao) {
        return "<ConsultarNfseResposta><Nfse><Numero>90</Numero><CodigoAutenticidade>K1</CodigoAutenticidade>"
               "<DataEmissao>2024-08-02T09:00:00</DataEmissao></Nfse><SituacaoNfse><Codigo>" +
               situacao +
               "</Codigo><MotivoCancelamento>duplicada</MotivoCancelamento></SituacaoNfse><IdentificacaoPrestador>"
               "<Cnpj>11222333000181</Cnpj></IdentificacaoPrestador><DeclaracaoPrestacaoServico><ValorServicos>" +
               valorServicos +
               "</ValorServicos><ListaServico><DadosServico><ValorServico>20.00</ValorServico><Quantidade>2"
               "</Quantidade><ItemLei116>01.07</ItemLei116></DadosServico><DadosServico><ValorServico>10.00"
               "</ValorServico><Quantidade>0</Quantidade></DadosServico></ListaServico></DeclaracaoPrestacaoServico>"
               "</ConsultarNfseResposta>";
    };
    // 20 + 10 equals the declared 30.00, so the values are totals and the first unit price is 20 /
    // 2 = 10. The second item has quantity 0: its unit price stays zero and nothing is divided.
    Leitura total(nota("30.00", "-2"), proAgili);
    ASSERT_TRUE(total.ok);
    EXPECT_EQ(total.nfse.Numero, "90");
    EXPECT_EQ(total.nfse.Cancelada, snSim);
    EXPECT_EQ(total.nfse.MotivoCancelamento, "duplicada");
    // The text carries no access key, so the reader fills the field with 32 asterisks. It is a
    // filler and no key.
    EXPECT_EQ(total.nfse.PrestadorServico.IdentificacaoPrestador.ChaveAcesso, std::string(32, '*'));
    EXPECT_EQ(total.nfse.Prestador.Cnpj, "11222333000181");
    // Month and year of the issue date.
    EXPECT_EQ(total.nfse.Competencia, "08/2024");
    // The items add up to the declared value: their values are totals.
    EXPECT_EQ(total.nfse.Servico.ItemServico.Items(0).ValorUnitario, Currency::fromText("10"));
    EXPECT_TRUE(total.nfse.Servico.ItemServico.Items(1).ValorUnitario.isZero());

    // 99.00 does not match the sum of 30.00, so the values are unit prices: 20.00 x 2 = 40.
    // Situation -8 is not a cancellation, even with a reason in the text.
    Leitura unitario(nota("99.00", "-8"), proAgili);
    EXPECT_EQ(unitario.nfse.Cancelada, snNao);
    EXPECT_EQ(unitario.nfse.Servico.ItemServico.Items(0).ValorTotal, Currency::fromText("40"));

    // An empty situation is no error.
    Leitura vazia(nota("30.00", ""), proAgiliv2);
    ASSERT_TRUE(vazia.ok);
    EXPECT_EQ(vazia.nfse.Cancelada, snNao);
}

// What the Agili writer writes, the reader reads back into the same properties, in both versions.
TEST(pnfsNFSeR, RpsAgiliEscritoELidoDeVolta)
{
    // Both versions go through the same checks, so a change to one writer or reader that the other
    // half does not follow shows up here.
    for (const TnfseProvedor provedor : {proAgili, proAgiliv2})
    {
        SCOPED_TRACE(ProvedorToStr(provedor));
        TNFSe n;
        n.IdentificacaoRps.Numero = "17";
        n.IdentificacaoRps.Serie = "A";
        n.IdentificacaoRps.Tipo = trRPS;
        n.DataEmissao = EncodeDate(2024, 8, 1);
        n.OptanteSimplesNacional = snNao;
        n.Prestador.Cnpj = "123.456.789-09"; // a provider registered by its CPF
        n.Prestador.InscricaoMunicipal = "4455";
        n.Prestador.ChaveAcesso = std::string(32, 'K');
        n.PrestadorServico.Endereco.CodigoMunicipio = "5103403";
        n.Servico.CodigoTributacaoMunicipio = "960920";
        n.Servico.ExigibilidadeISS = exiExigivel;
        n.Servico.MunicipioIncidencia = 5103403;
        n.Servico.NumeroProcesso = "PROC-2024-9";
        // A reference into n, used again after the reading: the values compared below are those
        // given to the writer.
        auto &v = n.Servico.Valores;
        // The amounts agree with each other: 2 x 30 = 60 for the item, 5% of 60 is the ISS of 3,
        // and 60 - 3.25 = 56.75 net.
        v.ValorServicos = Currency::fromText("60");
        v.OutrasRetencoes = Currency::fromText("3.25");
        v.ValorIss = Currency::fromText("3");
        v.Aliquota = 5;
        v.ValorLiquidoNfse = Currency::fromText("56.75");
        auto &item = n.Servico.ItemServico.New();
        item.Discriminacao = "Banho e tosa";
        item.CodLCServ = "05.09";
        item.Quantidade = Currency::fromText("2");
        item.ValorUnitario = Currency::fromText("30");
        item.ValorTotal = Currency::fromText("60");
        n.Tomador.RazaoSocial = "MARIA DA SILVA";
        n.Tomador.IdentificacaoTomador.CpfCnpj = "98765432100";
        n.Tomador.Endereco.Endereco = "Rua B";
        n.Tomador.Endereco.CodigoMunicipio = "5103403";
        n.Tomador.Endereco.UF = "MT";

        // The layout comes first, then the settings made through NFSeWClass, and GerarXml last,
        // when all of them are in place. The text is then taken from the writer's generator.
        TNFSeW w(n);
        w.SetLayOutXML(loAgili);
        w.NFSeWClass().Provedor = provedor;
        // Derived from the provider of this pass, so writer and reader work on the same version.
        w.NFSeWClass().VersaoNFSe = ProvedorToVersaoNFSe(provedor);
        w.NFSeWClass().URL = "http://www.agili.com.br/nfse_v_1.00.xsd";
        w.GerarXml();
        const std::string xml = w.NFSeWClass().Gerador.ArquivoFormatoXML;
        // Stops here if nothing was written; the reading would otherwise fail with a less telling
        // message.
        ASSERT_FALSE(xml.empty());

        Leitura l(xml, provedor);
        ASSERT_TRUE(l.ok) << xml;
        const TNFSe &r = l.nfse;
        EXPECT_EQ(r.IdentificacaoRps.Numero, "17");
        // An 11-digit CPF comes back in the property called Cnpj, without punctuation. Neither
        // writer nor reader may demand 14 digits.
        EXPECT_EQ(r.Prestador.Cnpj, "12345678909") << xml;
        EXPECT_EQ(r.PrestadorServico.IdentificacaoPrestador.Cnpj, "12345678909");
        EXPECT_EQ(r.Prestador.InscricaoMunicipal, "4455");
        EXPECT_EQ(r.Servico.NumeroProcesso, "PROC-2024-9") << xml;
        EXPECT_EQ(r.Servico.Valores.OutrasRetencoes, v.OutrasRetencoes) << xml;
        EXPECT_EQ(r.Servico.Valores.ValorServicos, v.ValorServicos);
        EXPECT_EQ(r.Servico.Valores.ValorLiquidoNfse, v.ValorLiquidoNfse);
        // Must be exactly one: the item reference below needs it, and a doubled item would double
        // the value of the service.
        ASSERT_EQ(r.Servico.ItemServico.Count(), 1u);
        const auto &lido = r.Servico.ItemServico.Items(0);
        EXPECT_EQ(lido.ValorUnitario, item.ValorUnitario) << xml;
        EXPECT_EQ(lido.Quantidade, item.Quantidade);
        EXPECT_EQ(lido.Discriminacao, item.Discriminacao);
        EXPECT_EQ(lido.CodLCServ, item.CodLCServ);
        EXPECT_EQ(r.Tomador.IdentificacaoTomador.CpfCnpj, "98765432100");
        EXPECT_EQ(r.Tomador.RazaoSocial, "MARIA DA SILVA");
    }
}

} // namespace

namespace
{

// The first half reads a lot, a note and an answer without a note; the second reads the register
// form, with its day-first dates and decimal commas.
TEST(pnfsNFSeR, GovernaECONAM)
{
    Leitura rps("<LoteRps><CodCadBic>77</CodCadBic><ChvAcs>K</ChvAcs><NumRps>5</NumRps><Rps/></LoteRps>", proGoverna);
    ASSERT_TRUE(rps.ok);
    EXPECT_EQ(rps.nfse.Prestador.InscricaoMunicipal, "77");
    EXPECT_EQ(rps.nfse.IdentificacaoRps.Numero, "5");
    // The lot has no date of receipt; the reader puts today's date, without a time.
    EXPECT_EQ(rps.nfse.dhRecebimento, Today());

    // The number stands twice, 40 outside the Nfse and 41 inside it. The inner one is the note's.
    const std::string nota = "<RetornoConsultaRPS><NumNot>40</NumNot><CodCadBic>77</CodCadBic><Nfse>"
                             "<NumNot>41</NumNot><CodVer>V</CodVer><RzSocialPr>AGRO</RzSocialPr>"
                             "<DtemiNfse>2024-09-01</DtemiNfse><NomTmd>ANA</NomTmd><ItemNfse><DesSvc>Banho</DesSvc>"
                             "<QdeSvc>2</QdeSvc><VlrUnt>10,00</VlrUnt></ItemNfse><ItemNfse><DesSvc>Tosa</DesSvc>"
                             "<QdeSvc>1</QdeSvc><VlrUnt>5,00</VlrUnt></ItemNfse></Nfse></RetornoConsultaRPS>";
    Leitura g(nota, proGoverna);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.nfse.Numero, "41");
    EXPECT_EQ(g.nfse.PrestadorServico.RazaoSocial, "AGRO");
    EXPECT_EQ(g.nfse.Competencia, "2024-09-01");
    ASSERT_EQ(g.nfse.Servico.ItemServico.Count(), 2u);
    // The sum over the items, 2 x 10.00 + 1 x 5.00.
    EXPECT_EQ(g.nfse.Servico.Valores.ValorLiquidoNfse, Currency::fromText("25"));
    EXPECT_EQ(g.nfse.Servico.Valores.ValorServicos, Currency::fromText("10")); // the first VlrUnt

    // Without an Nfse the outer fields are read instead, so the 40 that was passed over above is
    // now the number.
    Leitura semNota("<RetornoConsultaRPS><NumNot>40</NumNot><NumRps>9</NumRps></RetornoConsultaRPS>", proGoverna);
    ASSERT_TRUE(semNota.ok);
    EXPECT_EQ(semNota.nfse.Numero, "40");
    EXPECT_EQ(semNota.nfse.IdentificacaoRps.Numero, "9");

    // The withheld amount is the only thing that varies. Reg30 holds one tax per line, known by
    // its initials; XX is no known tax and must change nothing.
    const auto conam = [](const std::string &retido) {
        return "<Reg20><Reg20Item><NumNf>12</NumNf><DtEmi>05/10/2024</DtEmi><DtEmiRps>04/10/2024</DtEmiRps>"
               "<NumRps>3</NumRps><SerRps>A</SerRps><VlIssRet>" +
               retido +
               "</VlIssRet><TipoTribPre>SN</TipoTribPre><VlIss>5,00</VlIss><VlNFS>100,00</VlNFS>"
               "<CpfCnpTom>12345678909</CpfCnpTom><CodSrv>1.07</CodSrv></Reg20Item></Reg20><Reg30><Reg30Item>"
               "<TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota><TributoValor>0,65"
               "</TributoValor></Reg30Item><Reg30Item><TributoSigla>XX</TributoSigla><TributoValor>9</TributoValor>"
               "</Reg30Item></Reg30>";
    };
    // A withheld amount of 0,00 means not withheld: the ISS stays at 5 and the net value is the
    // full 100.
    Leitura semRetencao(conam("0,00"), proCONAM);
    ASSERT_TRUE(semRetencao.ok);
    const TNFSe &n = semRetencao.nfse;
    EXPECT_EQ(n.Numero, "12");
    // From 05/10/2024 read day first; month first it would have been 05/2024.
    EXPECT_EQ(n.Competencia, "10/2024");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", n.DataEmissaoRps), "2024-10-04");
    EXPECT_EQ(n.OptanteSimplesNacional, snSim);
    EXPECT_EQ(n.Servico.Valores.ValorIss, Currency::fromText("5"));
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::fromText("100"));
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
    EXPECT_EQ(n.Servico.Valores.AliquotaPis, Currency::fromText("0.65"));
    EXPECT_EQ(n.InfID.ID, "3A");

    Leitura retido(conam("10,00"), proCONAM);
    // Any withheld amount marks the ISS as withheld: ValorIss is cleared and the net value is 100
    // - 10 = 90.
    EXPECT_EQ(retido.nfse.Servico.Valores.IssRetido, stRetencao);
    EXPECT_TRUE(retido.nfse.Servico.Valores.ValorIss.isZero());
    EXPECT_EQ(retido.nfse.Servico.Valores.ValorLiquidoNfse, Currency::fromText("90"));
}

} // namespace

namespace
{

TEST(pnfsNFSeR, SmarapdIpmGiap)
{
    // The provider's data comes as four lines of printed heading, which have to be taken apart
    // again.
    const std::string smarapd =
        "<nfdok><NumeroNota>15</NumeroNota><ChaveValidacao>CV</ChaveValidacao><DataEmissao>2024-11-05T08:00:00"
        "</DataEmissao><SituacaoNf>Cancelada</SituacaoNf><TimbreContribuinteLinha1> AGRO PET "
        "</TimbreContribuinteLinha1>"
        "<TimbreContribuinteLinha2>Rua das Flores , 100 - Centro</TimbreContribuinteLinha2>"
        "<TimbreContribuinteLinha3>Cidade - Cuiaba - MT</TimbreContribuinteLinha3>"
        "<TimbreContribuinteLinha4>Inscricao Municipal:  123456 CPF/CNPJ: 11222333000181</TimbreContribuinteLinha4>"
        "<ImpostoRetido>r</ImpostoRetido><Aliquota>2</Aliquota><ITENS><Servico>Banho</Servico><Quantidade>1"
        "</Quantidade><ValorTotal>100</ValorTotal></ITENS><ITENS><Servico>Tosa</Servico><ValorTotal>50</ValorTotal>"
        "</ITENS></nfdok>";
    // No provider and no city folder are given, yet it reads: this document is known by its own
    // form, unlike the ABRASF note in ProvedorPelaCidadeDoXml.
    Leitura s(smarapd, proNenhum);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.nfse.Numero, "15");
    EXPECT_EQ(s.nfse.Cancelada, snSim);
    EXPECT_EQ(s.nfse.PrestadorServico.RazaoSocial, "AGRO PET");
    // The second line is split at the comma and the dash into street, number and district, with
    // the blanks around each part removed. The third line loses its "Cidade" label, and the fourth
    // is searched for both registration numbers.
    EXPECT_EQ(s.nfse.PrestadorServico.Endereco.Endereco, "Rua das Flores");
    EXPECT_EQ(s.nfse.PrestadorServico.Endereco.Numero, "100");
    EXPECT_EQ(s.nfse.PrestadorServico.Endereco.Bairro, "Centro");
    EXPECT_EQ(s.nfse.PrestadorServico.Endereco.xMunicipio, "Cuiaba");
    EXPECT_EQ(s.nfse.PrestadorServico.Endereco.UF, "MT");
    EXPECT_EQ(s.nfse.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal, "123456");
    EXPECT_EQ(s.nfse.PrestadorServico.IdentificacaoPrestador.Cnpj, "11222333000181");
    EXPECT_EQ(s.nfse.Servico.Valores.IssRetido, stRetencao);
    EXPECT_EQ(s.nfse.Servico.Discriminacao, "Banho");
    // 100 + 50 over the two ITENS, while the description is the first one's only. The tax below is
    // 2% of that sum, 3.
    EXPECT_EQ(s.nfse.Servico.Valores.ValorServicos, Currency::fromText("150"));
    EXPECT_EQ(s.nfse.Servico.Valores.ValorIss, Currency::fromText("3"));
    EXPECT_EQ(s.nfse.Servico.Valores.BaseCalculo, Currency::fromText("150"));

    const std::string ipm =
        "<retorno><nfse><nf><numero></numero><numero_nfse>88</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>"
        "06/11/2024</data_nfse><hora_nfse>10:11:12</hora_nfse><situacao>C</situacao><valor_total>70.00"
        "</valor_total></nf><tomador><tipo>F</tipo><cpfcnpj>11222333000181</cpfcnpj></tomador><itens><lista>"
        "<tributa_municipio_prestador>0</tributa_municipio_prestador><codigo_item_lista_servico>701"
        "</codigo_item_lista_servico><valor_tributavel>40.00</valor_tributavel><aliquota_item_lista_servico>5"
        "</aliquota_item_lista_servico><valor_issrf>1.5</valor_issrf><situacao_tributaria>0</situacao_tributaria>"
        "</lista><lista><valor_tributavel>30.00</valor_tributavel><valor_issrf>2.5</valor_issrf></lista></itens>"
        "</nfse></retorno>";
    Leitura i(ipm, proIPM);
    ASSERT_TRUE(i.ok);
    // The element numero is empty, so numero_nfse is used.
    EXPECT_EQ(i.nfse.Numero, "88");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", i.nfse.DataEmissao), "2024-11-06 10:11:12");
    EXPECT_EQ(i.nfse.Cancelada, snSim);
    // Fourteen digits stay a CNPJ whatever the type says.
    EXPECT_EQ(i.nfse.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
    ASSERT_EQ(i.nfse.Servico.ItemServico.Count(), 2u);
    // Padded to four digits, 701 to 0701, and left without a dot for this provider.
    EXPECT_EQ(i.nfse.Servico.ItemServico.Items(0).ItemListaServico, "0701");
    // 5% of 40.00. The note's withheld tax and base below are sums over both items: 1.5 + 2.5 = 4
    // and 40 + 30 = 70.
    EXPECT_EQ(i.nfse.Servico.ItemServico.Items(0).ValorIss, Currency::fromText("2"));
    EXPECT_EQ(i.nfse.Servico.Valores.ValorIssRetido, Currency::fromText("4"));
    EXPECT_EQ(i.nfse.Servico.Valores.BaseCalculo, Currency::fromText("70"));
    EXPECT_EQ(i.nfse.Servico.Valores.IssRetido, stRetencao); // the last item's empty situation
    EXPECT_EQ(i.nfse.NaturezaOperacao, no0);

    const std::string giap = "<notaFiscal><dadosPrestador><dataEmissao>07/11/2024</dataEmissao><numeroNota>N-44"
                             "</numeroNota></dadosPrestador><detalheServico><issRetido>0</issRetido><item>"
                             "<aliquota>5</aliquota><valor>200.00</valor><codigo>17.01</codigo></item>"
                             "</detalheServico></notaFiscal>";
    Leitura g(giap, proNenhum);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.nfse.Competencia, "11/2024");
    // Only the digits of N-44 are used for the ID.
    EXPECT_EQ(g.nfse.InfID.ID, "44");
    EXPECT_EQ(g.nfse.Servico.Valores.IssRetido, stNormal);
    // The text gives no tax amount: it is 5% of 200.00.
    EXPECT_EQ(g.nfse.Servico.Valores.ValorIss, Currency::fromText("10"));
    EXPECT_EQ(g.nfse.Servico.ItemListaServico, "17.01");
}

// Two flat forms: one with upper-case names that must be wrapped as an RPS, and one note read by
// two providers.
TEST(pnfsNFSeR, AssessorPublicoSigIssElotech)
{
    const std::string nota =
        "<NOTA><COD>500</COD><RPS>9</RPS><MESCOMP>03</MESCOMP><ANOCOMP>2020</ANOCOMP><DATA>10/03/2020</DATA>"
        "<HORA>09:30:00</HORA><RETIDO>N</RETIDO><VALORTOTALSERVICOS>42.00</VALORTOTALSERVICOS><ICMS>1</ICMS>"
        "<IPI>2</IPI><PRESTPREFIXODESC>RUA</PRESTPREFIXODESC><PRESTLOGDESC>A</PRESTLOGDESC><PRESTNUMERO>7"
        "</PRESTNUMERO><PRESTSUPERSIMP>S</PRESTSUPERSIMP><SERVICOS><SERVICO><QUANTIDADE>2</QUANTIDADE><VALOR>10.50"
        "</VALOR></SERVICO><SERVICO><QUANTIDADE>2</QUANTIDADE><VALOR>10.50</VALOR></SERVICO></SERVICOS></NOTA>";
    std::string rps = nota;
    rps.insert(0, "<Rps>"); // the documents go to the RPS reading
    rps += "</Rps>";
    Leitura a(rps, proAssessorPublico);
    ASSERT_TRUE(a.ok);
    // From MESCOMP and ANOCOMP, not from the date.
    EXPECT_EQ(a.nfse.Competencia, "03/2020");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", a.nfse.DataEmissao), "2020-03-10 09:30");
    // ICMS and IPI, 1 + 2, end up together as other withholdings.
    EXPECT_EQ(a.nfse.Servico.Valores.OutrasRetencoes, Currency::fromText("3"));
    // Street type, street name and number are put into one line, with a comma before the number.
    EXPECT_EQ(a.nfse.PrestadorServico.Endereco.Endereco, "RUA A, 7");
    EXPECT_EQ(a.nfse.OptanteSimplesNacional, snSim);
    ASSERT_EQ(a.nfse.Servico.ItemServico.Count(), 2u);
    // 2 x 10.50; both lines together make the 42.00 of the total.
    EXPECT_EQ(a.nfse.Servico.ItemServico.Items(1).ValorTotal, Currency::fromText("21"));

    const std::string plana = "<Retorno><NFe><ChaveNFe><InscricaoPrestador>1</InscricaoPrestador><NumeroNFe>61"
                              "</NumeroNFe></ChaveNFe><ChaveRPS><NumeroRPS>8</NumeroRPS><SerieRPS>S</SerieRPS>"
                              "</ChaveRPS><ValorServicos>100.00</ValorServicos><ValorIr>1.50</ValorIr>"
                              "<ValorISS>5.00</ValorISS><DataEmissao>2024-12-01</DataEmissao>"
                              "<DadosPrestador><RazaoSocial>AGRO</RazaoSocial><Endereco>RUA       Das Flores"
                              "</Endereco></DadosPrestador><EnderecoTomador><Cidade>Cuiaba</Cidade>"
                              "</EnderecoTomador></NFe></Retorno>";
    Leitura sig(plana, proSigIss);
    ASSERT_TRUE(sig.ok);
    EXPECT_EQ(sig.nfse.Numero, "61");
    EXPECT_EQ(sig.nfse.InfID.ID, "8S");
    EXPECT_EQ(sig.nfse.OptanteSimplesNacional, snSim);
    EXPECT_EQ(sig.nfse.Servico.Valores.IssRetido, stNormal); // absent: not withheld
    // 100.00 less the income tax of 1.50. The ISS of 5.00 is not withheld and stays in.
    EXPECT_EQ(sig.nfse.Servico.Valores.ValorLiquidoNfse, Currency::fromText("98.5"));
    EXPECT_EQ(sig.nfse.Tomador.Endereco.xMunicipio, "Cuiaba");
    Leitura elo(plana, proElotech);
    ASSERT_TRUE(elo.ok);
    // The street type and the blanks that pad it are dropped for this provider, leaving the
    // street's name.
    EXPECT_EQ(elo.nfse.PrestadorServico.Endereco.Endereco, "Das Flores");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", elo.nfse.DataEmissao), "2024-12-01");
    // An Nfse standing beside the Retorno does not help: this provider's note has to be inside it.
    EXPECT_FALSE(Leitura("<Retorno><Outro/></Retorno><Nfse/>", proElotech).ok);
}

} // namespace
