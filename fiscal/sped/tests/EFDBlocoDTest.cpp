// EFDBlocoDTest.cpp - block D of the EFD ICMS/IPI file, the transport documents: the codes of situation and
// freight, the fields a void document leaves empty, the events around D100 and D110, the opening without data,
// the closing count and the creation of a register under a missing parent.
#include <algorithm>
#include <functional>
#include <map>

#include "EFDICMSIPIFixture.h"

using namespace efd_icms;
using namespace EFDICMSIPITeste;

namespace
{

const std::string kChave = "35200111222333000181570010000001231000001230";

class EFDBlocoDTest : public EFDICMSIPIFixture
{
protected:
    // A one-month file of a São Paulo taxpayer, block D with data.
    TBloco_D &inicia(int ano, int mes, TZOVaIndMov mov = imComDados)
    {
        Inicia("SP", vlVersao113, ano, mes);
        auto &d = Sped->Bloco_D();
        d.RegistroD001New().fIND_MOV = mov;
        return d;
    }
    std::vector<std::string> gera(const std::function<void()> &Escrito = {}, bool Confere = true)
    {
        return Gera([this] { Sped->WriteBloco_D(); }, Escrito, Confere);
    }
    // The fields of the lines of one register kind (index 1 is the code).
    static std::vector<std::vector<std::string>> campos(const std::vector<std::string> &l, const std::string &codigo)
    {
        std::vector<std::vector<std::string>> r;
        for (const auto &s : l)
            if (CodigoDe(s) == codigo)
                r.push_back(Split(s, '|'));
        return r;
    }
    static TRegistroD100 &documento(TBloco_D &d, TZOVaCodSit sit)
    {
        auto &r = d.RegistroD100New();
        r.fIND_OPER = tpSaidaPrestacao;
        r.fIND_EMIT = edEmissaoPropria;
        r.fCOD_MOD = "57";
        r.fCOD_SIT = sit;
        r.fSER = "1";
        r.fNUM_DOC = "123";
        r.fCHV_CTE = kChave;
        r.fIND_FRT = tfSemCobrancaFrete;
        return r;
    }
};

// COD_SIT is the two-digit ordinal; the four void situations leave the six amounts empty when zero, and a
// number declared unused leaves its key empty even when filled.
TEST_F(EFDBlocoDTest, SituationCodesAndVoidDocuments)
{
    struct Caso
    {
        TZOVaCodSit sit;
        const char *codigo;
        bool anulado;
    };
    const Caso casos[] = {
        {sdRegular, "00", false},        {sdExtempRegular, "01", false}, {sdCancelado, "02", true},
        {sdCanceladoExtemp, "03", true}, {sdDoctoDenegado, "04", true},  {sdDoctoNumInutilizada, "05", true},
        {sdFiscalCompl, "06", false},    {sdExtempCompl, "07", false},   {sdRegimeEspecNEsp, "08", false},
    };
    auto &d = inicia(2020, 1);
    for (const auto &c : casos)
        documento(d, c.sit);
    const auto l = gera();
    const auto f = campos(l, "D100");
    ASSERT_EQ(f.size(), std::size(casos));
    for (size_t i = 0; i < f.size(); ++i)
    {
        const auto &c = casos[i];
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(f[i].at(6), c.codigo);
        EXPECT_EQ(f[i].at(10), c.sit == sdDoctoNumInutilizada ? "" : kChave);
        for (size_t campo : {15u, 16u, 18u, 19u, 20u, 21u}) // VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT
            EXPECT_EQ(f[i].at(campo), c.anulado ? "" : "0,00") << campo;
        EXPECT_EQ(f[i].at(17), "9");
    }
}

// IND_FRT changed its codes in July 2012; the municipalities of origin and destination close the line from 2018.
TEST_F(EFDBlocoDTest, FreightCodesAndMunicipalitiesFollowThePeriod)
{
    struct Caso
    {
        TZOVaIndFrt frete;
        const char *antes, *depois;
    };
    const Caso casos[] = {
        {tfPorContaEmitente, "1", "0"},
        {tfPorContaDestinatario, "2", "1"},
        {tfPorContaTerceiros, "0", "2"},
        {tfProprioPorContaRemetente, "1", "0"},
        {tfProprioPorContaDestinatario, "2", "1"},
        {tfSemCobrancaFrete, "9", "9"},
        {tfNenhum, "", ""},
    };
    struct Periodo
    {
        int ano, mes;
        bool depois2012;
        size_t campos; // after the code
    };
    for (const Periodo &p : {Periodo{2012, 6, false, 22}, Periodo{2012, 7, true, 22}, Periodo{2017, 12, true, 22},
                             Periodo{2018, 1, true, 24}})
    {
        SCOPED_TRACE(std::to_string(p.ano) + "-" + std::to_string(p.mes));
        Novo();
        auto &d = inicia(p.ano, p.mes);
        for (const auto &c : casos)
        {
            auto &r = documento(d, sdRegular);
            r.fIND_FRT = c.frete;
            r.fCOD_MUN_ORIG = "3550308";
            r.fCOD_MUN_DEST = "3304557";
        }
        const auto l = gera({}, false);
        const auto f = campos(l, "D100");
        ASSERT_EQ(f.size(), std::size(casos));
        size_t i = 0;
        for (const auto &linha : l)
        {
            if (CodigoDe(linha) != "D100")
                continue;
            EXPECT_EQ(size_t(std::count(linha.begin(), linha.end(), '|')) - 2, p.campos) << linha;
            ++i;
        }
        for (i = 0; i < f.size(); ++i)
        {
            EXPECT_EQ(f[i].at(17), p.depois2012 ? casos[i].depois : casos[i].antes) << i;
            if (p.campos == 24)
            {
                EXPECT_EQ(f[i].at(24), "3550308");
                EXPECT_EQ(f[i].at(25), "3304557");
            }
        }
    }
}

// The D100 events run once around the list, the D110 events once around each document's items; the write
// events may change their lines. A block without data calls none of them.
TEST_F(EFDBlocoDTest, EventsAroundTransportDocumentsAndItems)
{
    struct Contagem
    {
        int antesD100 = 0, depoisD100 = 0, antesD110 = 0, depoisD110 = 0;
    };
    const auto liga = [this](Contagem &n) {
        auto &ev = Sped->EventsBloco_D();
        ev.OnBeforeWriteRegistroD100 = [&n](std::string &) { ++n.antesD100; };
        ev.OnAfterWriteRegistroD100 = [&n](std::string &) { ++n.depoisD100; };
        ev.OnBeforeWriteRegistroD110 = [&n](std::string &) { ++n.antesD110; };
        ev.OnAfterWriteRegistroD110 = [&n](std::string &) { ++n.depoisD110; };
        ev.OnWriteRegistroD110 = [](std::string &linha) { linha.replace(linha.find("ITEM"), 4, "ITEM-X"); };
    };

    {
        SCOPED_TRACE("two documents, one with two items");
        Contagem n;
        liga(n);
        auto &d = inicia(2020, 1);
        documento(d, sdRegular);
        auto &i1 = d.RegistroD110New();
        i1.fNUN_ITEM = 7;
        i1.fCOD_ITEM = "ITEM";
        d.RegistroD110New().fCOD_ITEM = "ITEM";
        documento(d, sdRegular);
        const auto l = gera();
        EXPECT_EQ(n.antesD100, 1);
        EXPECT_EQ(n.depoisD100, 1);
        EXPECT_EQ(n.antesD110, 2); // once per D100, its list empty or not
        EXPECT_EQ(n.depoisD110, 2);
        EXPECT_EQ(std::count(l.begin(), l.end(), "|D110|007|ITEM-X|0,00|0,00|"), 1);
        EXPECT_EQ(std::count(l.begin(), l.end(), "|D110|000|ITEM-X|0,00|0,00|"), 1);
        EXPECT_NE(std::find(l.begin(), l.end(), "|D990|6|"), l.end());
    }
    {
        SCOPED_TRACE("with data, no document");
        Novo();
        Contagem n;
        liga(n);
        inicia(2020, 1);
        const auto l = gera();
        EXPECT_EQ(n.antesD100, 1);
        EXPECT_EQ(n.depoisD100, 1);
        EXPECT_EQ(n.antesD110, 0);
        EXPECT_EQ(CodigosDoBloco(l, 'D'), (std::vector<std::string>{"D001", "D990"}));
        EXPECT_NE(std::find(l.begin(), l.end(), "|D001|0|"), l.end());
    }
    {
        SCOPED_TRACE("without data");
        Novo();
        Contagem n;
        liga(n);
        auto &d = inicia(2020, 1, imSemDados);
        documento(d, sdRegular);
        d.RegistroD110New();
        std::map<std::string, int> contados;
        const auto l = gera([&] { contados = {{"D100", d.RegistroD100Count()}, {"D110", d.RegistroD110Count()}}; });
        EXPECT_EQ(n.antesD100 + n.depoisD100 + n.antesD110 + n.depoisD110, 0);
        EXPECT_EQ(CodigosDoBloco(l, 'D'), (std::vector<std::string>{"D001", "D990"}));
        EXPECT_NE(std::find(l.begin(), l.end(), "|D001|1|"), l.end());
        EXPECT_NE(std::find(l.begin(), l.end(), "|D990|2|"), l.end());
        EXPECT_EQ(contados["D100"] + contados["D110"], 0);
    }
}

// The block's line count follows the lines written, the closing one included, and starts again with the block.
TEST_F(EFDBlocoDTest, LineCountAndStartingAgain)
{
    TBloco_D b;
    b.SetDelimitador("|");
    b.RegistroD001New().fIND_MOV = imComDados;
    b.RegistroD100New();
    b.RegistroD110New();
    b.RegistroD120New();
    b.WriteRegistroD001();
    EXPECT_EQ(b.QTD_LIN_D(), 4);
    b.WriteRegistroD990();
    EXPECT_EQ(b.QTD_LIN_D(), 5);
    EXPECT_EQ(b.RegistroD990().fQTD_LIN_D, 5);
    EXPECT_EQ(b.RegistroD120Count(), 1);
    b.LimpaRegistros();
    EXPECT_EQ(b.QTD_LIN_D(), 0);
    EXPECT_EQ(b.RegistroD100Count(), 0);
    EXPECT_EQ(b.RegistroD120Count(), 0);
    EXPECT_EQ(b.RegistroD001().RegistroD100.Count(), 0u);
    EXPECT_TRUE(b.Conteudo().empty());
}

// Only D110 checks its parent, with the fiscal exception; the others reach the last parent unchecked and raise
// the list's index error. Nothing is created when they raise.
TEST_F(EFDBlocoDTest, ParentlessRegistersRaise)
{
    TBloco_D b;
    try
    {
        b.RegistroD110New();
        ADD_FAILURE() << "nothing raised";
    }
    catch (const EZOVaSPEDFiscalException &e)
    {
        EXPECT_STREQ(e.what(), "O registro D110 deve ser filho do registro D100, e não existe nenhum D100 pai!");
    }
    for (const auto &cria : std::vector<std::function<void()>>{
             [&] { b.RegistroD101New(); }, [&] { b.RegistroD120New(); }, [&] { b.RegistroD161New(); },
             [&] { b.RegistroD162New(); }, [&] { b.RegistroD190New(); }, [&] { b.RegistroD197New(); }})
        ConfereSemPai(cria, nullptr);
    b.RegistroD100New();
    ConfereSemPai([&] { b.RegistroD120New(); }, nullptr); // a D100 without D110
    ConfereSemPai([&] { b.RegistroD161New(); }, nullptr); // without D160
    ConfereSemPai([&] { b.RegistroD197New(); }, nullptr); // without D195
    const auto &d100 = b.RegistroD001().RegistroD100.Items(0);
    EXPECT_EQ(d100.RegistroD110.Count() + d100.RegistroD160.Count() + d100.RegistroD195.Count(), 0u);
}

// The CFOP of D190 is kept as digits only; setting the value already kept changes nothing.
TEST_F(EFDBlocoDTest, AnalyticCfopKeepsDigitsOnly)
{
    TRegistroD190 r;
    for (const auto &[dado, guardado] : std::map<std::string, std::string>{
             {"5.102", "5102"}, {"5 102", "5102"}, {"(5/102)", "5102"}, {"5-1,02", "5102"}, {"5102", "5102"}})
    {
        r.setCFOP(dado);
        EXPECT_EQ(r.CFOP(), guardado) << dado;
    }
    r.setCFOP("6.949");
    r.setCFOP(r.CFOP());
    EXPECT_EQ(r.CFOP(), "6949");
}

// The coded fields of the transport complements and of the communication documents, member by member: the
// ordinal, 9 for "other" where the layout has it, empty for "none".
TEST_F(EFDBlocoDTest, CodedFieldsOfComplementsAndCommunication)
{
    auto &d = inicia(2020, 1);
    documento(d, sdRegular);
    d.RegistroD160New();
    // The field of each register kind that the cases set, and the texts expected in the order of its lines.
    const std::map<std::string, size_t> campo = {{"D130", 4}, {"D140", 5},  {"D150", 6},  {"D161", 2},
                                                 {"D170", 7}, {"D500", 24}, {"D510", 16}, {"D530", 2}};
    std::map<std::string, std::vector<std::string>> esperado;
    for (const auto &p : std::vector<std::pair<TZOVaTipoFreteRedespacho, const char *>>{{frSemRedespacho, "0"},
                                                                                        {frPorContaEmitente, "1"},
                                                                                        {frPorContaDestinatario, "2"},
                                                                                        {frOutros, "9"},
                                                                                        {frNenhum, ""}})
    {
        d.RegistroD130New().fIND_FRT_RED = p.first;
        esperado["D130"].push_back(p.second);
    }
    for (const auto &p :
         std::vector<std::pair<TZOVaTipoVeiculo, const char *>>{{tvEmbarcacao, "0"}, {tvEmpuradorRebocador, "1"}})
    {
        d.RegistroD140New().fIND_VEIC = p.first;
        esperado["D140"].push_back(p.second);
    }
    for (const auto &p : std::vector<std::pair<TZOVaTipoTarifa, const char *>>{
             {tipExp, "0"}, {tipEnc, "1"}, {tipCI, "2"}, {tipOutra, "9"}})
    {
        d.RegistroD150New().fIND_TFA = p.first;
        esperado["D150"].push_back(p.second);
    }
    for (const auto &p : std::vector<std::pair<TZOVaTipoTransporte, const char *>>{{ttRodoviario, "0"},
                                                                                   {ttFerroviario, "1"},
                                                                                   {ttRodoFerroviario, "2"},
                                                                                   {ttAquaviario, "3"},
                                                                                   {ttDutoviario, "4"},
                                                                                   {ttAereo, "5"},
                                                                                   {ttOutros, "9"}})
    {
        d.RegistroD161New().fIND_CARGA = p.first;
        esperado["D161"].push_back(p.second);
    }
    for (const auto &p :
         std::vector<std::pair<TZOVaNaturezaFrete, const char *>>{{nfNegociavel, "0"}, {nfNaoNegociavel, "1"}})
    {
        d.RegistroD170New().fIND_NAT_FRT = p.first;
        esperado["D170"].push_back(p.second);
    }
    for (const auto &p : std::vector<std::pair<TZOVaTpAssinante, const char *>>{{assNenhum, "0"},
                                                                                {assComercialIndustrial, "1"},
                                                                                {assPodrPublico, "2"},
                                                                                {assResidencial, "3"},
                                                                                {assPublico, "4"},
                                                                                {assSemiPublico, "5"},
                                                                                {assOutros, "6"}})
    {
        auto &r = d.RegistroD500New();
        r.fCOD_MOD = "22";
        r.fTP_ASSINANTE = p.first;
        esperado["D500"].push_back(p.second);
    }
    // Items and terminals of the last D500.
    for (const auto &p : std::vector<std::pair<TZOVaIndReceita, const char *>>{{recServicoPrestado, "0"},
                                                                               {recCobrancaDebitos, "1"},
                                                                               {recVendaMerc, "2"},
                                                                               {recServicoPrePago, "3"},
                                                                               {recOutrasProprias, "4"},
                                                                               {recTerceiroCoFaturamento, "5"},
                                                                               {recTerceiroOutras, "9"}})
    {
        d.RegistroD510New().fIND_REC = p.first;
        esperado["D510"].push_back(p.second);
    }
    for (const auto &p : std::vector<std::pair<TZOVaServicoPrestado, const char *>>{{spTelefonia, "0"},
                                                                                    {spComunicacaoDados, "1"},
                                                                                    {spTVAssinatura, "2"},
                                                                                    {spAcessoInternet, "3"},
                                                                                    {spMultimidia, "4"},
                                                                                    {spOutros, "9"}})
    {
        d.RegistroD530New().fIND_SERV = p.first;
        esperado["D530"].push_back(p.second);
    }
    const auto l = gera();
    for (const auto &[codigo, textos] : esperado)
    {
        SCOPED_TRACE(codigo);
        std::vector<std::string> escritos;
        for (const auto &f : campos(l, codigo))
            escritos.push_back(f.at(campo.at(codigo)));
        EXPECT_EQ(escritos, textos);
    }
}

} // namespace
