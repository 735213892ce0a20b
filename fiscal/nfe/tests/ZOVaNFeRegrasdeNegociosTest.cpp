// Tests of the local business-rule check: the authority's code and text per failing rule, CR LF, in order.
#include <gtest/gtest.h>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"

namespace
{
class RegrasTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        motor.Configuracoes().WebServices().setUF("SP");
        motor.Configuracoes().WebServices().Ambiente = taHomologacao;
    }
    // A document issued now, with its key generated, so that the date and key rules pass.
    NotaFiscal &nota(void (*preencher)(TNFe &))
    {
        NotaFiscal &n = lista.Add();
        preencher(n.NFe());
        n.NFe().Ide.dEmi = Now();
        n.NFe().Ide.dSaiEnt = TDateTime();
        n.NFe().Cobr.Dup[0].dVenc = IncDay(DateOf(Now()), 30);
        n.GerarXML();
        return n;
    }
    TZOVaNFeMotor motor;
    TNotasFiscais lista{&motor};
};

void semDuplicata(TNFe &nfe)
{
    nfe.Cobr.Dup.Clear();
}
} // namespace

TEST_F(RegrasTeste, ConsistentDocumentPasses)
{
    NotaFiscal &n = nota(nfeteste::PreencherNFe);
    EXPECT_TRUE(n.ValidarRegrasdeNegocios()) << n.ErroRegrasdeNegocios();
    EXPECT_EQ(n.ErroRegrasdeNegocios(), "");
    std::string erros = "x";
    EXPECT_TRUE(lista.ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, "");
}

TEST_F(RegrasTeste, ReportsEachFailingRuleInOrderWithCRLF)
{
    NotaFiscal &n = nota(nfeteste::PreencherNFe);
    n.NFe().infNFe.Versao = 3.00;     // 701
    n.NFe().Ide.tpAmb = taProducao;   // 252
    n.NFe().Total.ICMSTot.vICMS = 13; // 532
    n.NFe().Det[0].Prod.NCM = "6109"; // 777 for item 1
    EXPECT_FALSE(n.ValidarRegrasdeNegocios());
    const std::string esperado =
        "Erro(s) nas Regras de negócios da nota: 1234\r\n"
        "701-Rejeição: Versão inválida\r\n"
        "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
        "ambiente do Web Service)\r\n"
        "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento\r\n"
        "777-Rejeição: Obrigatória a informação do NCM completo [nItem: 1]\r\n"
        "532-Rejeição: Total do ICMS difere do somatório dos itens\r\n";
    EXPECT_EQ(n.ErroRegrasdeNegocios(), esperado);
}

TEST_F(RegrasTeste, RulesOnSingleFields)
{
    struct Caso
    {
        const char *nome;
        void (*preencher)(TNFe &);
        void (*alterar)(TNFe &);
        const char *linha; // "" when the document must pass
    };
    const Caso casos[] = {
        {"ICMS 18.01 is within a cent", nfeteste::PreencherNFe,
         [](TNFe &n) {
             n.Det[0].Imposto.ICMS.pICMS = 18;
             n.Det[0].Imposto.ICMS.vICMS = Currency::fromText("18.01");
             n.Total.ICMSTot.vICMS = Currency::fromText("18.01");
         },
         ""},
        {"ICMS 18.02 is not", nfeteste::PreencherNFe,
         [](TNFe &n) {
             n.Det[0].Imposto.ICMS.pICMS = 18;
             n.Det[0].Imposto.ICMS.vICMS = Currency::fromText("18.02");
             n.Total.ICMSTot.vICMS = Currency::fromText("18.02");
         },
         "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]"},
        {"foreign recipient outside 9999999", nfeteste::PreencherNFe, [](TNFe &n) { n.Dest.EnderDest.UF = "EX"; },
         "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"},
        {"issue 31 days ago", nfeteste::PreencherNFe, [](TNFe &n) { n.Ide.dEmi = IncDay(Now(), -31); },
         "228-Rejeição: Data de Emissão muito atrasada"},
        {"normal emission with a contingency time", nfeteste::PreencherNFe, [](TNFe &n) { n.Ide.dhCont = Now(); },
         "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"},
        {"instalments below the net value", nfeteste::PreencherNFe, [](TNFe &n) { n.Cobr.Dup[0].vDup = 90; },
         "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"},
        {"NFC-e paid over the total without change", nfeteste::PreencherNFCe, [](TNFe &n) { n.pag.vTroco = 0; },
         "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"},
        {"NFC-e with a carrier", nfeteste::PreencherNFCe,
         [](TNFe &n) {
             n.Transp.Transporta.CNPJCPF = "04252011000110";
             n.Transp.Transporta.xNome = "X";
             n.Transp.Transporta.UF = "SP";
         },
         "754-Rejeição: NFC-e com dados do Transportador"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        lista.Clear();
        NotaFiscal &n = nota(c.preencher == nfeteste::PreencherNFCe ? +[](TNFe &nfe) {
            nfeteste::PreencherNFCe(nfe);
            nfe.Cobr.Dup.New();
        }
                                                                   : c.preencher);
        if (c.preencher == nfeteste::PreencherNFCe)
            semDuplicata(n.NFe());
        c.alterar(n.NFe());
        n.ValidarRegrasdeNegocios();
        const std::string erros = n.ErroRegrasdeNegocios();
        if (std::string(c.linha).empty())
            EXPECT_EQ(erros, "");
        else
            EXPECT_NE(erros.find(std::string("\r\n") + c.linha + "\r\n"), std::string::npos) << erros;
    }
}

TEST_F(RegrasTeste, ReturnWithPaymentsReportsEachPayment)
{
    NotaFiscal &n = nota(nfeteste::PreencherNFe);
    n.NFe().Ide.finNFe = fnDevolucao;
    n.NFe().pag.New().tPag = fpDinheiro;
    n.ValidarRegrasdeNegocios();
    const std::string erros = n.ErroRegrasdeNegocios();
    const std::string linha = "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento";
    const size_t primeira = erros.find(linha);
    ASSERT_NE(primeira, std::string::npos) << erros;
    EXPECT_NE(erros.find(linha, primeira + 1), std::string::npos);
}
