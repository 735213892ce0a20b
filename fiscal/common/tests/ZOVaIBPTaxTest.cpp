// ZOVaIBPTaxTest.cpp
//   The IBPT table: reading and its bad lines, look-up, exports and the product query against the local HTTPS
//   test service.
#include "fiscal/common/ZOVaIBPTax.h"

#include <gtest/gtest.h>

#include "testing/DFeTestSupport.h"

using namespace kivotest;

namespace
{
const std::string kCabecalho = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                               "vigenciainicio;vigenciafim;chave;versao;fonte";

std::vector<std::string> Tabela()
{
    return {kCabecalho,
            "01011010;;0;Reprodutores de raça pura;4,20;12.50;18,00;0;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT",
            "01011090;01;0;\"Outros; com \"\"aspas\"\" & <sinais>\";4.20;12,5;18;0;01/07/2015;31/12/2015;0A1B2C;"
            "15.2.A;IBPT",
            "", "0101;;1;Serviço de teste;13,45;15,45;0;2,5;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT"};
}
} // namespace

TEST(TZOVaIBPTax, ReadsRowsAndTheTableData)
{
    TZOVaIBPTax t;
    const auto linhas = Tabela();
    ASSERT_TRUE(t.AbrirTabela(&linhas));
    ASSERT_EQ(t.Itens.size(), 3u); // the empty line is no record
    EXPECT_EQ(t.VersaoArquivo(), "15.2.A");
    EXPECT_EQ(t.ChaveArquivo(), "0A1B2C");
    EXPECT_EQ(t.Fonte, "IBPT");
    EXPECT_EQ(t.VigenciaInicio(), EncodeDate(2015, 7, 1));
    EXPECT_EQ(t.VigenciaFim(), EncodeDate(2015, 12, 31));
    EXPECT_DOUBLE_EQ(t.Itens[0]->FederalNacional, 4.2); // "4,20" and "4.20" read alike
    EXPECT_DOUBLE_EQ(t.Itens[1]->FederalNacional, 4.2);
    EXPECT_EQ(t.Itens[1]->Descricao, "Outros; com \"aspas\" & <sinais>");
    EXPECT_EQ(t.Itens[1]->Excecao, "01");
    EXPECT_EQ(t.Itens[2]->Tabela, tabNBS);
}

TEST(TZOVaIBPTax, BadLinesAreReportedAndSkipped)
{
    struct Caso
    {
        const char *nome;
        std::string linha;
        size_t linhasLidas;
        std::string erro;
    } casos[] = {
        {"tipo em branco", "0102;; ;x;1;1;1;1;;;;;", 0, "Linha 1: Registro inválido, registro em branco!"},
        {"doze colunas", "0102;;0;x;1;1;1;1;;;;", 0,
         "Linha 1: Registro inválido, quantidade de colunas \"12\" diferente do esperado \"13\"!"},
        {"tipo não numérico", "0102;01;A;x;1;1;1;1;;;;;", 1, "Linha 2: \"A\" não é um valor inteiro válido"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaIBPTax t;
        std::vector<std::string> erros;
        t.OnErroImportacao = [&](const std::string &l, const std::string &e) {
            EXPECT_EQ(l, c.linha);
            erros.push_back(e);
        };
        const std::vector<std::string> linhas = {kCabecalho, c.linha};
        EXPECT_EQ(t.AbrirTabela(&linhas), c.linhasLidas > 0);
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0], c.erro);
        ASSERT_EQ(t.Itens.size(), c.linhasLidas);
        if (c.linhasLidas)
        {
            EXPECT_EQ(t.Itens[0]->NCM, "0102");
            EXPECT_EQ(t.Itens[0]->Excecao, "01");
            EXPECT_EQ(t.Itens[0]->Descricao, "");
        }
    }
    TZOVaIBPTax soCabecalho;
    const std::vector<std::string> linhas = {kCabecalho};
    EXPECT_FALSE(soCabecalho.AbrirTabela(&linhas));
    EXPECT_THROW(soCabecalho.AbrirTabela(static_cast<const std::vector<std::string> *>(nullptr)),
                 std::invalid_argument);
}

TEST(TZOVaIBPTax, OpeningRules)
{
    TPastaTemp pasta;
    TZOVaIBPTax t;
    try
    {
        t.AbrirTabela(pasta / "falta.csv");
        FAIL();
    }
    catch (const EZOVaIBPTax &e)
    {
        EXPECT_EQ(std::string(e.what()), "Arquivo informado \"" + pasta / "falta.csv" + "\" não encontrando!");
    }
    try
    {
        t.AbrirTabela("");
        FAIL();
    }
    catch (const EZOVaIBPTax &e)
    {
        EXPECT_STREQ(e.what(), "URL para download da tabela IBPT não foi informada!");
    }
    std::string csv;
    for (const auto &l : Tabela())
        csv += l + "\r\n";
    GravarArquivo(pasta / "tabela.csv", csv);
    EXPECT_TRUE(t.AbrirTabela(pasta / "tabela.csv"));
    t.Arquivo.push_back("9999;;0;nova;1;1;1;1;;;;;");
    EXPECT_TRUE(t.AbrirTabela("")); // lines held: nothing read again
    EXPECT_EQ(t.Itens.size(), 3u);
}

TEST(TZOVaIBPTax, LookUpExactAndPartial)
{
    TZOVaIBPTax t;
    std::string ex, desc;
    int tab = 0;
    double fn = 0, fi = 0, est = 0, mun = 0;
    EXPECT_THROW(t.Procurar("0101", ex, desc, tab, fn, fi, est, mun), EZOVaIBPTax);
    const auto linhas = Tabela();
    t.AbrirTabela(&linhas);
    EXPECT_TRUE(t.Procurar(" 01011090 ", ex, desc, tab, fn, fi, est, mun));
    EXPECT_EQ(ex, "01");
    EXPECT_DOUBLE_EQ(fi, 12.5);
    fn = -1;
    EXPECT_FALSE(t.Procurar("0101109", ex, desc, tab, fn, fi, est, mun));
    EXPECT_DOUBLE_EQ(fn, -1);                                               // outputs untouched when not found
    EXPECT_TRUE(t.Procurar("1109", ex, desc, tab, fn, fi, est, mun, true)); // in the middle of the code
    EXPECT_EQ(desc, "Outros; com \"aspas\" & <sinais>");
    EXPECT_FALSE(t.Procurar("", ex, desc, tab, fn, fi, est, mun, true));
    const TZOVaIBPTaxRegistro *r = t.Procurar("0101", "", tabNBS);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Descricao, "Serviço de teste");
    EXPECT_EQ(t.Procurar("0101", "", tabNCM), nullptr);
    EXPECT_EQ(t.Procurar("01011090", "01", tabNCM), t.Itens[1].get());
}

TEST(TZOVaIBPTax, RowsReplacedOrAddedByIndexAreWhatTheLookUpFinds)
{
    TZOVaIBPTax t;
    const auto linhas = Tabela();
    t.AbrirTabela(&linhas);
    ASSERT_EQ(t.Itens.size(), 3u);
    auto troca = std::make_unique<TZOVaIBPTaxRegistro>();
    troca->NCM = "22030000";
    troca->FederalNacional = 7.5;
    t.Itens.SetItem(0, std::move(troca));
    EXPECT_EQ(t.Itens.GetItem(0)->NCM, "22030000");
    EXPECT_EQ(t.Procurar("01011010", "", tabNCM), nullptr); // the row replaced is gone
    EXPECT_EQ(t.Procurar("22030000", "", tabNCM), t.Itens.GetItem(0));
    TZOVaIBPTaxRegistro *novo = t.Itens.New();
    EXPECT_EQ(novo->Tabela, tabNCM);
    EXPECT_EQ(novo->FederalNacional, 0);
    novo->NCM = "84713012";
    novo->Tabela = tabLST;
    ASSERT_EQ(t.Itens.size(), 4u);
    EXPECT_EQ(t.Procurar("84713012", "", tabLST), novo);
}

TEST(TZOVaIBPTax, Exports)
{
    TPastaTemp pasta;
    TZOVaIBPTax t;
    const auto linhas = Tabela();
    t.AbrirTabela(&linhas);
    t.Exportar(pasta / "t.txt", exTXT);
    const std::string txt = LerArquivo(pasta / "t.txt");
    const std::string primeira = txt.substr(0, txt.find("\r\n"));
    EXPECT_EQ(primeira.size(), 429u);
    EXPECT_EQ(primeira.substr(0, 32), "01011010    00420125018000000Rep"); // 4.2 reads 0420
    t.Exportar(pasta / "t.csv", exCSV);
    EXPECT_EQ(LerArquivo(pasta / "t.csv")
                  .rfind("\"01011010\";\"\";\"0\";\"4.2\";\"12.5\";\"18\";\"0\";\"Reprodutores de ra\xE7"
                         "a pura\";\r\n",
                         0),
              0u);
    t.Exportar(pasta / "t.dsv", exDSV);
    EXPECT_EQ(LerArquivo(pasta / "t.dsv")
                  .rfind("\"01011010\",\"\",\"0\",\"4.2\",\"12.5\",\"18\",\"0\",\"Reprodutores de ra\xE7"
                         "a pura\"\r\n",
                         0),
              0u);
    t.Exportar(pasta / "t.xml", exXML);
    std::string saida;
    EXPECT_EQ(Executar("xmllint --noout " + Citar(pasta / "t.xml"), &saida), 0) << saida; // well formed
    EXPECT_NE(LerArquivo(pasta / "t.xml")
                  .find("<descricao>Outros; com &quot;aspas&quot; &amp; &lt;sinais&gt;"
                        "</descricao>"),
              std::string::npos);
    t.Exportar(pasta / "t.html", exHTML);
    const std::string html = LerArquivo(pasta / "t.html");
    EXPECT_EQ(html.rfind("<html>\r\n<head>\r\n    <title>Tabela Imposto no Cupom</title>\r\n", 0), 0u);
    EXPECT_NE(html.find("<td>4,2</td>"), std::string::npos);
    EXPECT_NE(html.find("    </table>\r\n</body>\r\n</html>\r\n\r\n"), std::string::npos);
    TZOVaIBPTax vazio;
    EXPECT_THROW(vazio.Exportar(pasta / "v.txt", exTXT), EZOVaIBPTax);
}

TEST(TZOVaIBPTax, ProductQueryAgainstTheLocalService)
{
    TPastaTemp respostas;
    GravarArquivo(respostas / "produtos.xml",
                  "{\"Codigo\":\"01011010\",\"UF\":\"SP\",\"EX\":0,\"Descricao\":\"Reprodutores\",\"Nacional\":4.2,"
                  "\"Estadual\":18,\"Importado\":12.5,\"Municipal\":0,\"Tipo\":\"0\",\"VigenciaInicio\":\"01/07/2015\","
                  "\"VigenciaFim\":\"31/12/2015\",\"Chave\":\"0A1B2C\",\"Versao\":\"15.2.A\",\"Fonte\":\"IBPT\","
                  "\"Valor\":10.5,\"ValorTributoNacional\":0.44105,\"ValorTributoEstadual\":1.89,"
                  "\"ValorTributoImportado\":1.3125,\"ValorTributoMunicipal\":0}");
    TServicoHTTPS servico({false, false, respostas.Caminho()});
    TZOVaIBPTax t;
    t.HTTPSend.SSLCAFile = TCertificadosTeste::Instancia().CA;
    t.URLServico = servico.URL("");
    struct Caso
    {
        const char *nome, *token, *cnpj;
        int ex;
        const char *erro;
    } erros[] = {
        {"sem token", " ", "11222333000181", 0, "Token não foi configurado no componente ZOVaIBPTax."},
        {"sem CNPJ", "tk", "", 0, "CNPJ não foi configurado no componente ZOVaIBPTax."},
        {"CNPJ inválido", "tk", "11222333000100", 0, "CNPJ configurado é inválido."},
        {"exceção negativa", "tk", "11222333000181", -1, "Informe 0 quando não houver exceção ou o código da exceção."},
    };
    for (const auto &c : erros)
    {
        SCOPED_TRACE(c.nome);
        t.Token = c.token;
        t.CNPJEmpresa = c.cnpj;
        try
        {
            t.API_ConsultarProduto("01011010", "SP", c.ex, "", "x", "UN", 1, "");
            ADD_FAILURE();
        }
        catch (const EZOVaIBPTax &e)
        {
            EXPECT_STREQ(e.what(), c.erro);
        }
    }
    t.Token = "token secreto";
    t.CNPJEmpresa = "11.222.333/0001-81";
    const auto d = t.API_ConsultarProduto("01011010", "SP", 0, " ", "Ração cães", "UN", 10.5, "7891234567895");
    EXPECT_EQ(d.Codigo, "01011010");
    EXPECT_DOUBLE_EQ(d.Nacional, 4.2);
    EXPECT_DOUBLE_EQ(d.ValorTributoNacional, 0.4411); // rounded to four decimals
    EXPECT_EQ(d.VigenciaFim, EncodeDate(2015, 12, 31));
    EXPECT_EQ(d.Versao, "15.2.A");
    const auto req = servico.Requisicoes();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_NE(req[0].find("\"path\": \"/api/v1/produtos?token=token%20secreto&cnpj=11222333000181&codigo=01011010"
                          "&uf=SP&ex=0&descricao=Ra%E7%E3o%20c%E3es&unidadeMedida=UN&valor=10.5&gtin=7891234567895\""),
              std::string::npos)
        << req[0];
}
