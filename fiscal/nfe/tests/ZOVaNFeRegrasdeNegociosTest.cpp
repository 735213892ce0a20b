// Tests of the local business-rule check: the authority's code and text per failing rule, CR LF, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"

namespace
{
// Runs the business-rule check on sample documents that pass as they are, changes a few fields and
// compares the error text. The engine and its list are built anew for each test; nota() adds a
// filled document dated now, the test alters the model, ValidarRegrasdeNegocios runs and
// ErroRegrasdeNegocios gives the lines. Alterations come after the XML and its key are generated,
// and the check still sees them, so no test generates the XML again. The table-driven tests reuse
// one engine and list for all their cases, so their loops clear the list first.
class RegrasTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        motor.Configuracoes().WebServices().setUF("SP");
        // Rule 252 compares this setting with the document's tpAmb; a test that wants the rule to
        // fail changes the document to taProducao and leaves the engine alone.
        motor.Configuracoes().WebServices().Ambiente = taHomologacao;
    }
    // A document issued now, with its key generated, so that the date and key rules pass.
    NotaFiscal &nota(void (*preencher)(TNFe &))
    {
        // The list owns the item, so the reference handed back is good only until the list is
        // cleared.
        NotaFiscal &n = lista.Add();
        preencher(n.NFe());
        // The issue date must be set before the XML is generated, because the access key carries
        // its year and month. A fixed sample date would in time run into rule 228, issue too late.
        n.NFe().Ide.dEmi = Now();
        n.NFe().Ide.dSaiEnt = TDateTime();
        // Due dates move along with the issue date: 30 days from today at midnight, so that no
        // instalment falls due before the issue (rule 894).
        for (auto &d : n.NFe().Cobr.Dup)
            d.dVenc = IncDay(DateOf(Now()), 30);
        n.GerarXML();
        return n;
    }
    // The engine stands before the list because the list takes its address on construction;
    // members are built in this order and destroyed in reverse, so the engine outlives the list.
    TZOVaNFeMotor motor;
    TNotasFiscais lista{&motor};
};

// How many times a whole line stands in the error text.
int vezes(const std::string &erros, const std::string &linha)
{
    int n = 0;
    // The leading CR LF is always there for a rule's line, since the text opens with a heading.
    // The search goes on from p + 1 and not from the end of the match, because the CR LF closing
    // one line also opens the next: in "\r\nA\r\nA\r\n" the matches start at 0 and 3, and skipping
    // the whole first match would miss the second.
    for (size_t p = erros.find("\r\n" + linha + "\r\n"); p != std::string::npos;
         p = erros.find("\r\n" + linha + "\r\n", p + 1))
        ++n;
    return n;
}
} // namespace

TEST_F(RegrasTeste, ConsistentDocumentPasses)
{
    NotaFiscal &n = nota(nfeteste::PreencherNFe);
    EXPECT_TRUE(n.ValidarRegrasdeNegocios()) << n.ErroRegrasdeNegocios();
    EXPECT_EQ(n.ErroRegrasdeNegocios(), "");
    // Starts filled, to show that a passing list empties the caller's text.
    std::string erros = "x";
    EXPECT_TRUE(lista.ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros, "");
}

TEST_F(RegrasTeste, ReportsEachFailingRuleInOrderWithCRLF)
{
    NotaFiscal &n = nota(nfeteste::PreencherNFe);
    n.NFe().infNFe.Versao = 3.00;     // 701
    n.NFe().Ide.tpAmb = taProducao;   // 252
    // The items add up to 12.00 of ICMS (100.00 at 12% on the first item), so 13 breaks the sum
    // but leaves the item's own product right.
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
        // Plain function pointers: the lambdas in the table convert to them only because they
        // capture nothing.
        void (*preencher)(TNFe &);
        void (*alterar)(TNFe &);
        const char *linha; // "" when the document must pass
    };
    const Caso casos[] = {
        {"ICMS 18.01 is within a cent", nfeteste::PreencherNFe,
         [](TNFe &n) {
             // The base is 100.00, so 18% gives 18.00 and 18.01 is one cent off, which the rule
             // accepts. The document total takes the same value, or rule 532 would report the sum
             // and the text would not be empty.
             n.Det[0].Imposto.ICMS.pICMS = 18;
             n.Det[0].Imposto.ICMS.vICMS = Currency::fromText("18.01");
             n.Total.ICMSTot.vICMS = Currency::fromText("18.01");
         },
         ""},
        {"ICMS 18.02 is not", nfeteste::PreencherNFe,
         [](TNFe &n) {
             // Two cents off the product of 18.00, the first whole cent refused. The total follows
             // the item here too, which keeps the sum right.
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
        NotaFiscal &n = nota(c.preencher);
        c.alterar(n.NFe());
        // The answer is not looked at; the text decides. A case with an empty line asks for no
        // error at all, while the others only ask that their line be present, so further rules may
        // fail beside it.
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
    // A second payment beside the sample's own, so that the line must come out twice: the rule
    // reports per payment, not per document.
    n.NFe().pag.New().tPag = fpDinheiro;
    n.ValidarRegrasdeNegocios();
    const std::string erros = n.ErroRegrasdeNegocios();
    // Searched as a piece of text rather than with vezes(), so whatever follows it on the line
    // does not matter.
    const std::string linha = "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento";
    const size_t primeira = erros.find(linha);
    ASSERT_NE(primeira, std::string::npos) << erros;
    EXPECT_NE(erros.find(linha, primeira + 1), std::string::npos);
}

// Rules against the receipt time, the engine's emission form and the sums of the items: each line given stands once,
// each line refused not at all.
TEST_F(RegrasTeste, RulesAgainstTheClockTheEngineAndTheSums)
{
    struct Caso
    {
        const char *nome;
        void (*preencher)(TNFe &);
        // Rules 570 and 713 depend on the document's emission type together with this setting, so
        // a case has to fix both sides.
        TpcnTipoEmissao forma; // the engine's
        void (*alterar)(TNFe &);
        std::vector<std::string> linhas, ausentes;
    };
    const std::string l528 = "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]";
    const std::string l570 = "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC";
    const std::string l713 = "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada";
    const std::string l703 = "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento";
    const std::string l704 = "704-Rejeição: NFC-e com Data-Hora de emissão atrasada";
    const std::string l872 = "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura";
    const std::string l610 = "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.";
    const std::string l564 = "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens";
    // In the order used below: [0] paid too little, [1] overpaid without change, [2] wrong change.
    const std::vector<std::string> pagamentosNFCe = {
        "865-Rejeição: Total dos pagamentos menor que o total da nota",
        "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota",
        "869-Rejeição: Valor do troco incorreto"};
    // Most time cases sit at 4 and 6 minutes, on either side of the tolerance, which leaves room
    // for the moment that passes between the Now() of the case and the one of the check.
    const Caso casos[] = {
        {"3.10 is a valid version",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.infNFe.Versao = 3.10; },
         {},
         {"701-Rejeição: Versão inválida"}},
        {"contingency emission under a normal engine",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Ide.tpEmis = teSVCAN; },
         {l570},
         {l713}},
        {"normal emission under an SVC engine", nfeteste::PreencherNFe, teSVCRS, [](TNFe &) {}, {l713}, {l570}},
        {"issued 4 minutes ahead is before the receipt",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Ide.dEmi = IncMinute(Now(), 4); },
         {},
         {l703}},
        {"issued 6 minutes ahead is after it",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Ide.dEmi = IncMinute(Now(), 6); },
         {l703},
         {}},
        {"NFC-e issued 6 minutes ago",
         nfeteste::PreencherNFCe,
         teNormal,
         [](TNFe &n) { n.Ide.dEmi = IncMinute(Now(), -6); },
         {l704},
         {}},
        {"NFC-e issued 6 minutes ago in the SVC",
         nfeteste::PreencherNFCe,
         teSVCAN,
         [](TNFe &n) {
             // Being in contingency through the SVC does not lift the delay rule: 704 is expected
             // together with 783.
             n.Ide.dEmi = IncMinute(Now(), -6);
             n.Ide.tpEmis = teSVCAN;
         },
         {l704, "783-Rejeição: NFC-e não é autorizada pela SVC"},
         {}},
        {"NFC-e issued 6 minutes ago off-line",
         nfeteste::PreencherNFCe,
         teNormal,
         [](TNFe &n) {
             // The same delay of 6 minutes is accepted here because the emission type is off-line.
             n.Ide.dEmi = IncMinute(Now(), -6);
             n.Ide.tpEmis = teOffLine;
             n.Ide.xJust = "SEM REDE";
         },
         {},
         {l704}},
        {"NFC-e issued 4 minutes ago",
         nfeteste::PreencherNFCe,
         teNormal,
         [](TNFe &n) { n.Ide.dEmi = IncMinute(Now(), -4); },
         {},
         {l704}},
        {"foreign recipient in 9999999",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             n.Dest.EnderDest.UF = "EX";
             n.Dest.EnderDest.cMun = 9999999;
         },
         {},
         {"509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior"}},
        {"second instalment due before the issue and the first",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             // The first instalment is due on the day of issue and the second a day earlier, hence
             // before both the issue (894) and its predecessor (867). Their values, 300 + 5 = 305,
             // reach the sample's total, so 872 must stay out.
             n.Cobr.Dup[0].dVenc = DateOf(n.Ide.dEmi);
             n.Cobr.Dup[0].vDup = 300;
             TDupCollectionItem &d = n.Cobr.Dup.New();
             d.nDup = "002";
             d.dVenc = IncDay(DateOf(n.Ide.dEmi), -1);
             d.vDup = 5;
         },
         {"894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão",
          "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
          "anterior"},
         {l872}},
        {"instalments short of the net value",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             n.Cobr.Fat.vOrig = 100;
             n.Cobr.Fat.vLiq = 100;
             n.Cobr.Dup[0].vDup = 90;
         },
         {l872},
         {}},
        {"instalments over the net value",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             // 110 against a net value of 100 is not reported: rule 872 looks only for a
             // shortfall, as with the 90 of the case before.
             n.Cobr.Fat.vOrig = 100;
             n.Cobr.Fat.vLiq = 100;
             n.Cobr.Dup[0].vDup = 110;
         },
         {},
         {l872}},
        {"an item out of the total adds nothing",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Det[0].Prod.IndTot = itNaoSomaTotalNFe; },
         {"531-Rejeição: Total da BC ICMS difere do somatório dos itens",
          "532-Rejeição: Total do ICMS difere do somatório dos itens", l564},
         {}},
        {"an item of NCM 00 counts no product",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Det[0].Prod.NCM = "00"; },
         {l564},
         {"777-Rejeição: Obrigatória a informação do NCM completo [nItem: 1]"}},
        {"an item of NCM 00 counts its product in an adjustment",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             // With NCM "00" the item's product value is left out of the sum, which gives 564 in a
             // normal document; with the purpose fnAjuste it counts again and the total agrees.
             n.Det[0].Prod.NCM = "00";
             n.Ide.finNFe = fnAjuste;
         },
         {},
         {l564}},
        {"a total off the items",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Total.ICMSTot.vNF = 1; },
         {l610},
         {}},
        {"an import CFOP skips the document total",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             // The total of 1 is as wrong as in the case before, but the import CFOP on a single
             // item is enough to skip rule 610.
             n.Total.ICMSTot.vNF = 1;
             n.Det[0].Prod.CFOP = "3102";
         },
         {},
         {l610}},
        {"the second item's number closes its line",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) { n.Det[1].Prod.NCM = "6109"; },
         {"777-Rejeição: Obrigatória a informação do NCM completo [nItem: 2]"},
         {}},
        {"ICMS of a base that only rounds",
         nfeteste::PreencherNFe,
         teNormal,
         [](TNFe &n) {
             // 33.33 at 12% is 3.9996, which rounds to the 4.00 given, so 528 must not appear.
             n.Det[0].Imposto.ICMS.vBC = Currency::fromText("33.33");
             n.Det[0].Imposto.ICMS.vICMS = 4;
             // The totals move with the item: the base loses 100 and gains 33.33, the ICMS goes
             // from 12 to 4, that is minus 8.
             n.Total.ICMSTot.vBC = n.Total.ICMSTot.vBC - 100 + Currency::fromText("33.33");
             n.Total.ICMSTot.vICMS = n.Total.ICMSTot.vICMS - 8;
         },
         {},
         {l528}},
        {"NFC-e paid 50 and 60 for 100 with 10 change",
         nfeteste::PreencherNFCe,
         teNormal,
         [](TNFe &n) {
             // 50 + 60 = 110, less 10 of change, is exactly the total of 100: none of the three
             // payment lines may appear.
             n.Total.ICMSTot.vNF = 100;
             n.pag[0].vPag = 50;
             n.pag[1].vPag = 60;
             n.pag.vTroco = 10;
         },
         {},
         pagamentosNFCe},
        {"NFC-e paid 50 and 60 for 100 with no change",
         nfeteste::PreencherNFCe,
         teNormal,
         [](TNFe &n) {
             // The payments exceed the total by 10 and no change is given: 866 alone is reported,
             // without 869 for a wrong change.
             n.Total.ICMSTot.vNF = 100;
             n.pag[0].vPag = 50;
             n.pag[1].vPag = 60;
             n.pag.vTroco = 0;
         },
         {pagamentosNFCe[1]},
         {pagamentosNFCe[0], pagamentosNFCe[2]}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        lista.Clear();
        NotaFiscal &n = nota(c.preencher);
        // Set for every case, since the engine is shared and an SVC form would otherwise carry
        // over into the next one.
        motor.Configuracoes().Geral().FormaEmissao = c.forma;
        c.alterar(n.NFe());
        n.ValidarRegrasdeNegocios();
        const std::string erros = n.ErroRegrasdeNegocios();
        // Exactly one whole line, so a rule reported twice fails as well. Lines in neither list
        // are ignored.
        for (const auto &l : c.linhas)
            EXPECT_EQ(vezes(erros, l), 1) << l << "\n" << erros;
        for (const auto &l : c.ausentes)
            EXPECT_EQ(vezes(erros, l), 0) << l << "\n" << erros;
    }
}

// The list walks every document: each failing one's text and a line break, in list order.
TEST_F(RegrasTeste, TheListReportsEveryFailingDocumentInOrder)
{
    // This reference and the next are still used after further items are added, so the test relies
    // on items keeping their place in memory while the list grows.
    NotaFiscal &primeira = nota(nfeteste::PreencherNFe);
    NotaFiscal &boa = nota(nfeteste::PreencherNFe);
    NotaFiscal &terceira = nota(nfeteste::PreencherNFe);
    primeira.NFe().Ide.tpAmb = taProducao;
    terceira.NFe().Total.ICMSTot.vICMS = 1;
    std::string erros = "antes";
    EXPECT_FALSE(lista.ValidarRegrasdeNegocios(erros));
    ASSERT_FALSE(primeira.ErroRegrasdeNegocios().empty());
    ASSERT_FALSE(terceira.ErroRegrasdeNegocios().empty());
    EXPECT_EQ(boa.ErroRegrasdeNegocios(), "");
    // Each document's text already ends in CR LF; the list adds another, which leaves an empty
    // line after each failing document. The passing one in the middle adds nothing, not even a
    // break.
    EXPECT_EQ(erros, primeira.ErroRegrasdeNegocios() + "\r\n" + terceira.ErroRegrasdeNegocios() + "\r\n");
    EXPECT_NE(terceira.ErroRegrasdeNegocios().find("532-Rejeição"), std::string::npos);
    // A document mended passes its next check, which empties its text.
    primeira.NFe().Ide.tpAmb = taHomologacao;
    EXPECT_TRUE(primeira.ValidarRegrasdeNegocios());
    EXPECT_EQ(primeira.ErroRegrasdeNegocios(), "");
}
