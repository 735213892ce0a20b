// SPEDLinhaTest.cpp - the register line writer: every kind of field description, and the text fields the inline
// writer takes beside those it leaves to the general one.
#include "fiscal/sped/ZOVaSPED.h"

#include <gtest/gtest.h>

namespace
{

enum TIndicadorTeste
{
    itZero,
    itUm,
    itDois
};

struct TRegistroTeste
{
    std::string fTEXTO = "ABC";
    std::string fCODIGO = "5";
    int64_t fNUMERO = 1234567890123;
    int fINTEIRO = 42;
    Currency fVALOR = Currency::fromText("1234.5");
    Currency fZERO;
    double fQTD = 2.5;
    TDateTime fDATA = EncodeDate(2019, 1, 31);
    TDateTime fSEM_DATA;
    TVariantSPED fV_MOEDA = Currency::fromText("0.65");
    TVariantSPED fV_NULO;
    TVariantSPED fV_REAL = 1.25;
    TIndicadorTeste fIND = itDois;
    bool fSIM = true;
};

struct TBaseTeste
{
    std::string fHERDADO = "H";
};
struct TRegistroHerdeiro : TBaseTeste
{
    int fN = 7;
};

// Each field kind the switch reads in place, beside a member of another type and a computed field.
const TLayoutRegistro<TRegistroTeste> kLayoutTeste{
    "X100",
    {
        Campo("TEXTO", &TRegistroTeste::fTEXTO, fTexto()),
        Campo("CODIGO", &TRegistroTeste::fCODIGO, fTexto(3)),
        Campo("NUMERO", &TRegistroTeste::fNUMERO, fInteiro()),
        Campo("INTEIRO", &TRegistroTeste::fINTEIRO, fInteiro(4)),
        Campo("VALOR", &TRegistroTeste::fVALOR, fNumero(2)),
        Campo("ZERO", &TRegistroTeste::fZERO, VazioSeZero(fNumero(2))),
        Campo("QTD", &TRegistroTeste::fQTD, fNumero(3)),
        Campo("DATA", &TRegistroTeste::fDATA, fData()),
        Campo("SEM_DATA", &TRegistroTeste::fSEM_DATA, VazioSeZero(fData())),
        Campo("V_MOEDA", &TRegistroTeste::fV_MOEDA, fVariante(4)),
        Campo("V_NULO", &TRegistroTeste::fV_NULO, fVariante(2)),
        Campo("V_REAL", &TRegistroTeste::fV_REAL, fVariante(2)),
        Campo("IND", &TRegistroTeste::fIND, fInteiro()),
        Campo("SIM", &TRegistroTeste::fSIM, fInteiro()),
        Campo(
            "CALCULADO", [](const TRegistroTeste &r) { return r.fTEXTO + "-" + r.fCODIGO; }, fTexto()),
        Campo("SO_NOVOS", &TRegistroTeste::fINTEIRO, fInteiro()).Se(DesdeVersao(5)),
        Campo("VAZIO_SE", &TRegistroTeste::fZERO, fNumero(2))
            .VazioQuando([](const TRegistroTeste &r, const TContextoSPED &) { return r.fVALOR > Currency(1000); }),
    }};

const TLayoutRegistro<TRegistroHerdeiro> kLayoutHerdeiro{
    "X200",
    {
        CampoDe<TRegistroHerdeiro>("HERDADO", &TBaseTeste::fHERDADO, fTexto()),
        Campo("N", &TRegistroHerdeiro::fN, fInteiro()),
    }};

std::string linhaDe(TZOVaSPED &bloco, const auto &layout, const auto &registro, int codVer)
{
    TBufferSPED linha;
    bloco.MontaLinha(linha, layout, registro, TContextoSPED{codVer, {}, {}, {}});
    return std::string(linha.view());
}

TEST(SPEDLinha, EveryKindOfFieldDescription)
{
    TZOVaSPED bloco;
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    const TRegistroTeste r;
    // VALOR is above 1000, so the last field is empty if zero, as its zero is; SO_NOVOS comes from version 5 on.
    EXPECT_EQ(linhaDe(bloco, kLayoutTeste, r, 4),
              "|X100|ABC|005|1234567890123|0042|1234,50||2,500|31012019||0,6500||1,25|2|1|ABC-5|");
    EXPECT_EQ(linhaDe(bloco, kLayoutTeste, r, 5),
              "|X100|ABC|005|1234567890123|0042|1234,50||2,500|31012019||0,6500||1,25|2|1|ABC-5|42|");
    TRegistroTeste pequeno;
    pequeno.fVALOR = Currency(-3);
    pequeno.fZERO = Currency::fromText("0.004");
    EXPECT_EQ(linhaDe(bloco, kLayoutTeste, pequeno, 4),
              "|X100|ABC|005|1234567890123|0042|-3,00|0,00|2,500|31012019||0,6500||1,25|2|1|ABC-5|0,00");
    EXPECT_EQ(linhaDe(bloco, kLayoutHerdeiro, TRegistroHerdeiro{}, 4), "|X200|H|7");
}

struct TCasoTexto
{
    const char *nome;
    std::string valor;
    TFormato formato;
    bool nulo, apara;
    std::string campo;
};

std::vector<TCasoTexto> casosDeTexto()
{
    return {
        {"value of its size", "55", fTexto(2), false, true, "|55"},
        {"zero-filled to its size", "5", fTexto(3), false, true, "|005"},
        {"empty if zero, sized", "", fTexto(3), true, true, "|"},
        {"empty value zero-filled", "", fTexto(3), false, true, "|000"},
        {"empty value, blank fill trimmed away", "", fTexto(3, ' '), false, true, "|"},
        {"empty value, blank fill kept without trimming", "", fTexto(3, ' '), false, false, "|   "},
        {"trailing blank trimmed", "AB ", fTexto(), false, true, "|AB"},
        {"trailing blank kept without trimming", "AB ", fTexto(), false, false, "|AB "},
        {"sized, trailing blank trimmed after the fill", "AB ", fTexto(5), false, true, "|00AB"},
        {"sized, trailing blank kept", "AB ", fTexto(5), false, false, "|00AB "},
        {"blanks only: the zero fill stays", "   ", fTexto(4), false, true, "|0"},
        {"leading blanks stay", "  A", fTexto(), false, true, "|  A"},
        {"fill wider than one store", "7", fTexto(20), false, true, "|" + std::string(19, '0') + "7"},
        {"right fill", "AB", fDireita(4), false, false, "|AB  "},
        {"right fill trimmed", "AB", fDireita(4), false, true, "|AB"},
        {"right fill of its own character", "AB", fDireita(4, '?'), false, true, "|AB??"},
        {"delimiter in the value becomes a blank", "A|B", fTexto(), false, true, "|A B"},
        {"accented text filled by characters", "Ã", fTexto(3), false, true, "|00Ã"},
        {"a text longer than one store", std::string(40, 'x') + "y", fTexto(), false, true,
         "|" + std::string(40, 'x') + "y"},
        {"a text longer than its size", "ABCD", fTexto(3), false, true, "|ABC"},
    };
}

TEST(SPEDLinha, TextFieldsFilledTrimmedAndEmptied)
{
    for (const TCasoTexto &c : casosDeTexto())
    {
        SCOPED_TRACE(c.nome);
        TZOVaSPED bloco;
        std::vector<std::string> erros;
        bloco.SetOnError([&](const std::string &m) { erros.push_back(m); });
        bloco.SetDelimitador("|");
        bloco.SetTrimString(c.apara);
        TBufferSPED linha;
        bloco.AnexaCampo(linha, "X100", "CAMPO", std::string_view(c.valor), c.formato, c.nulo);
        EXPECT_EQ(linha.view(), c.campo);
        EXPECT_EQ(erros.size(), c.valor.find('|') == std::string::npos ? 0u : 1u);
    }
}

TEST(SPEDLinha, CountsFollowTheDelimiterAndTrimmingInForce)
{
    // The counter of a layout is kept with the layout as prepared for the block; a change of delimiter or
    // trimming prepares it again, so every line is still counted under the code it carries.
    TZOVaSPED bloco;
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    const TRegistroHerdeiro r;
    bloco.EscreveRegistro(kLayoutHerdeiro, r);
    bloco.EscreveRegistro(kLayoutHerdeiro, r);
    bloco.SetDelimitador(";");
    bloco.EscreveRegistro(kLayoutHerdeiro, r);
    EXPECT_EQ(bloco.ContaRegistro("X200"), 3);
    EXPECT_EQ(bloco.LinhasEscritas(), 3);
    bloco.ZeraContagem();
    bloco.EscreveRegistro(kLayoutHerdeiro, r);
    EXPECT_EQ(bloco.ContaRegistro("X200"), 1);
    const auto linhas = bloco.Conteudo();
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0], "|X200|H|7|");
    EXPECT_EQ(linhas[2], ";X200;H;7;");
}

// Two layouts alike but for their codes (as M225 and M625 are) count apart, and so does a copy given a code
// of its own: a layout is known by its identity, never by its contents or its address.
const TLayoutRegistro<TRegistroHerdeiro> kLayoutGemeoA{"X300", {Campo("N", &TRegistroHerdeiro::fN, fInteiro())}};
const TLayoutRegistro<TRegistroHerdeiro> kLayoutGemeoB{"X600", {Campo("N", &TRegistroHerdeiro::fN, fInteiro())}};

TEST(SPEDLinha, LookAlikeLayoutsCountApart)
{
    TZOVaSPED bloco;
    bloco.SetDelimitador("|");
    const TRegistroHerdeiro r;
    auto copia = kLayoutGemeoA;
    copia.Codigo = "X900";
    bloco.EscreveRegistro(kLayoutGemeoA, r);
    bloco.EscreveRegistro(kLayoutGemeoB, r);
    bloco.EscreveRegistro(kLayoutGemeoB, r);
    bloco.EscreveRegistro(copia, r);
    EXPECT_EQ(bloco.ContaRegistro("X300"), 1);
    EXPECT_EQ(bloco.ContaRegistro("X600"), 2);
    EXPECT_EQ(bloco.ContaRegistro("X900"), 1);
    EXPECT_EQ(bloco.Conteudo(), (std::vector<std::string>{"|X300|7|", "|X600|7|", "|X600|7|", "|X900|7|"}));
}

// A block whose context reads a version it is given, as the blocks of a file read their register 0000.
class TBlocoVersao : public TZOVaSPED
{
public:
    TContextoSPED Contexto() const override { return {CodVer, DT_INI(), DT_FIN(), "SP"}; }
    int CodVer = 4;
};

TEST(SPEDLinha, ALayoutFollowsTheContextOfEachWriting)
{
    // SO_NOVOS exists from version 5 on: the layout prepared under one version must never serve another.
    const std::string v4 = "|X100|ABC|005|1234567890123|0042|1234,50||2,500|31012019||0,6500||1,25|2|1|ABC-5|";
    const std::string v5 = v4 + "42|";
    TBlocoVersao bloco;
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    TRegistroSPEDList<TRegistroTeste> lista;
    lista.New(bloco.Arena());
    bloco.EscreveLista(kLayoutTeste, lista);
    bloco.CodVer = 5;
    bloco.EscreveLista(kLayoutTeste, lista);
    bloco.EscreveRegistro(kLayoutTeste, lista[0]);
    {
        // Held for a writing: a change inside it waits for the next one.
        TZOVaSPED::TContextoFixo fixo(bloco);
        bloco.CodVer = 4;
        bloco.EscreveRegistro(kLayoutTeste, lista[0]);
        EXPECT_EQ(linhaDe(bloco, kLayoutTeste, lista[0], 4), v4); // a context of its own, by its contents
        bloco.EscreveLista(kLayoutTeste, lista);
    }
    bloco.EscreveRegistro(kLayoutTeste, lista[0]);
    bloco.CodVer = 5;
    EXPECT_EQ(linhaDe(bloco, kLayoutTeste, lista[0], 5), v5);
    bloco.EscreveRegistro(kLayoutTeste, lista[0]);
    // Each line closed by the delimiter.
    const std::string l4 = v4 + "|", l5 = v5 + "|";
    EXPECT_EQ(bloco.Conteudo(), (std::vector<std::string>{l4, l5, l5, l5, l5, l4, l5}));
}

enum class TSituacaoTeste : uint8_t
{
    stNormal,
    stCancelado,
    stOutro,
};

std::string situacao(TSituacaoTeste s)
{
    switch (s)
    {
    case TSituacaoTeste::stNormal: return "N ";
    case TSituacaoTeste::stCancelado: return "";
    case TSituacaoTeste::stOutro: return "O|";
    }
    return std::to_string(int(s));
}
std::string numero(int16_t n)
{
    return "#" + std::to_string(n);
}

struct TRegistroCodigos
{
    TSituacaoTeste fSIT = TSituacaoTeste::stNormal;
    int16_t fNUM = 1;
    uint16_t fLARGO = 65535;
    bool fSIM = false;
    Currency fVALOR = Currency(12);
};

// Code fields: each value's text kept after its first line must be the one its converter gives, under the
// "empty if zero" of that line, the trimming in force and whatever the value; a text the converter gives
// with the delimiter in it is cleaned and told each time.
const TLayoutRegistro<TRegistroCodigos> kLayoutCodigos{
    "X400",
    {
        CampoCodigo<situacao>("SIT", &TRegistroCodigos::fSIT, fTexto(2))
            .VazioQuando([](const TRegistroCodigos &r, const TContextoSPED &) { return r.fSIM; }),
        CampoCodigo<numero>("NUM", &TRegistroCodigos::fNUM, fTexto()),
        Campo("LARGO", &TRegistroCodigos::fLARGO, fInteiro()),
        Campo("SIM", &TRegistroCodigos::fSIM, fInteiro()),
        Campo("VALOR", &TRegistroCodigos::fVALOR, fNumero(2))
            .EmBrancoSe(
                [](const TRegistroCodigos &r, const TContextoSPED &) { return r.fSIT == TSituacaoTeste::stCancelado; }),
    }};

TEST(SPEDLinha, CodeFieldsKeepTheTextOfEachValue)
{
    TZOVaSPED bloco;
    std::vector<std::string> erros;
    bloco.SetOnError([&](const std::string &m) { erros.push_back(m); });
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    struct Caso
    {
        const char *nome;
        TSituacaoTeste sit;
        int16_t num;
        bool sim;
        const char *linha;
    } casos[] = {
        {"first line of each value", TSituacaoTeste::stNormal, 1, false, "|X400|N|#1|65535|0|12,00|"},
        {"the same values again", TSituacaoTeste::stNormal, 1, false, "|X400|N|#1|65535|0|12,00|"},
        {"an empty text filled to its size", TSituacaoTeste::stCancelado, 1, false, "|X400|00|#1|65535|0||"},
        {"the same value empty if zero", TSituacaoTeste::stCancelado, 1, true, "|X400||#1|65535|1||"},
        {"and filled again", TSituacaoTeste::stCancelado, 1, false, "|X400|00|#1|65535|0||"},
        {"a negative value", TSituacaoTeste::stNormal, -3, false, "|X400|N|#-3|65535|0|12,00|"},
        {"a value beyond the kept ones", TSituacaoTeste::stNormal, 30000, false, "|X400|N|#30000|65535|0|12,00|"},
        {"a value beyond the kept ones again", TSituacaoTeste::stNormal, 30000, false, "|X400|N|#30000|65535|0|12,00|"},
        {"a text with the delimiter", TSituacaoTeste::stOutro, 1, false, "|X400|O|#1|65535|0|12,00|"},
        {"and again", TSituacaoTeste::stOutro, 1, false, "|X400|O|#1|65535|0|12,00|"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        bloco.LimpaConteudo();
        TRegistroCodigos r;
        r.fSIT = c.sit, r.fNUM = c.num, r.fSIM = c.sim;
        bloco.EscreveRegistro(kLayoutCodigos, r);
        ASSERT_EQ(bloco.Conteudo().size(), 1u);
        EXPECT_EQ(bloco.Conteudo()[0], c.linha);
    }
    EXPECT_EQ(erros.size(), 2u);
    // Without trimming the blank of "N " stays: the texts kept under trimming are not used again.
    bloco.SetTrimString(false);
    bloco.LimpaConteudo();
    bloco.EscreveRegistro(kLayoutCodigos, TRegistroCodigos{});
    ASSERT_EQ(bloco.Conteudo().size(), 1u);
    EXPECT_EQ(bloco.Conteudo()[0], "|X400|N |#1|65535|0|12,00|");
}

// A text member written by the line writer gives what the field writer gives for the same value and format.
struct TRegistroTexto
{
    std::string fVALOR;
    int fDEPOIS = 9;
};

TEST(SPEDLinha, TextMembersWrittenAsTheFieldWriterWritesThem)
{
    for (const TCasoTexto &c : casosDeTexto())
    {
        SCOPED_TRACE(c.nome);
        const TLayoutRegistro<TRegistroTexto> layout{
            "X700",
            {Campo("CAMPO", &TRegistroTexto::fVALOR, c.nulo ? VazioSeZero(c.formato) : c.formato),
             Campo("DEPOIS", &TRegistroTexto::fDEPOIS, fInteiro())}};
        TZOVaSPED bloco;
        bloco.SetDelimitador("|");
        bloco.SetTrimString(c.apara);
        TRegistroTexto r;
        r.fVALOR = c.valor;
        // Twice: the second line is written by what the first one prepared.
        EXPECT_EQ(linhaDe(bloco, layout, r, 0), "|X700" + c.campo + "|9");
        EXPECT_EQ(linhaDe(bloco, layout, r, 0), "|X700" + c.campo + "|9");
    }
}

// Fields a register condition empties, beside others that its own condition makes "empty if zero": each line
// follows its own register, whatever the lines before it were.
struct TRegistroCondicoes
{
    std::string fCOD = "A";
    bool fCANCELADO = false;
    Currency fVL_1 = Currency(10);
    Currency fVL_2;
    std::string fSERIE = "1";
    double fQTD = 0.5;
    Currency fVL_3;
    int fN = 4;
};

TCampoSPED<TRegistroCondicoes> apagado(TCampoSPED<TRegistroCondicoes> c)
{
    return c.EmBrancoSe([](const TRegistroCondicoes &r, const TContextoSPED &) { return r.fCANCELADO; });
}

TCampoSPED<TRegistroCondicoes> limiteDe(Currency Limite)
{
    // A condition that holds state, asked through its std::function.
    return Campo("VL_3", &TRegistroCondicoes::fVL_3, fNumero(2))
        .VazioQuando([Limite](const TRegistroCondicoes &r, const TContextoSPED &) { return r.fVL_1 < Limite; });
}

const TLayoutRegistro<TRegistroCondicoes> kLayoutCondicoes{
    "X800",
    {
        Campo("COD", &TRegistroCondicoes::fCOD, fTexto()),
        apagado(Campo("VL_1", &TRegistroCondicoes::fVL_1, fNumero(2))),
        apagado(Campo("VL_2", &TRegistroCondicoes::fVL_2, fNumero(2))),
        apagado(Campo("SERIE", &TRegistroCondicoes::fSERIE, fTexto(3))),
        apagado(Campo("QTD", &TRegistroCondicoes::fQTD, fNumero(3))),
        limiteDe(Currency(5)),
        Campo("N", &TRegistroCondicoes::fN, fInteiro()),
    }};

TEST(SPEDLinha, EachLineFollowsItsOwnConditions)
{
    TZOVaSPED bloco;
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    struct Caso
    {
        const char *nome;
        bool cancelado;
        Currency vl1, vl3;
        const char *linha;
    } casos[] = {
        {"nothing emptied", false, Currency(10), Currency(), "|X800|A|10,00|0,00|001|0,500|0,00|4"},
        {"cancelled: four fields empty, the fill too", true, Currency(10), Currency(), "|X800|A|||000||0,00|4"},
        {"back to the first", false, Currency(10), Currency(), "|X800|A|10,00|0,00|001|0,500|0,00|4"},
        {"VL_3 empty if zero below the limit", false, Currency(2), Currency(), "|X800|A|2,00|0,00|001|0,500||4"},
        {"below the limit, not zero", false, Currency(2), Currency(7), "|X800|A|2,00|0,00|001|0,500|7,00|4"},
        {"both conditions", true, Currency(2), Currency(), "|X800|A|||000|||4"},
        {"cancelled again", true, Currency(10), Currency(), "|X800|A|||000||0,00|4"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TRegistroCondicoes r;
        r.fCANCELADO = c.cancelado, r.fVL_1 = c.vl1, r.fVL_3 = c.vl3;
        EXPECT_EQ(linhaDe(bloco, kLayoutCondicoes, r, 0), c.linha);
    }
    // Without trimming, the blank fill of an emptied field stays.
    bloco.SetTrimString(false);
    TRegistroCondicoes r;
    r.fCANCELADO = true;
    EXPECT_EQ(linhaDe(bloco, kLayoutCondicoes, r, 0), "|X800|A|||000||0,00|4");
}

// A text longer than the buffer holds, in the middle of a line of wide numbers: the line grows as it is
// written, and every number after the text is whole.
struct TRegistroLargo
{
    std::string fTEXTO;
    Currency fA, fB, fC, fD, fE, fF, fG, fH;
    double fQ1 = 0, fQ2 = 0, fQ3 = 0;
    int64_t fI1 = 0, fI2 = 0, fI3 = 0;
    std::string fFIM = "F";
};

TLayoutRegistro<TRegistroLargo> layoutLargo()
{
    using R = TRegistroLargo;
    TLayoutRegistro<R> l{"X900", {Campo("TEXTO", &R::fTEXTO, fTexto())}};
    for (Currency R::*m : {&R::fA, &R::fB, &R::fC, &R::fD, &R::fE, &R::fF, &R::fG, &R::fH})
        l.Campos.push_back(Campo("VALOR", m, fNumero(2)));
    for (double R::*m : {&R::fQ1, &R::fQ2, &R::fQ3})
        l.Campos.push_back(Campo("QTD", m, fNumero(5)));
    for (int64_t R::*m : {&R::fI1, &R::fI2, &R::fI3})
        l.Campos.push_back(Campo("NUM", m, fInteiro()));
    l.Campos.push_back(Campo("FIM", &R::fFIM, fTexto()));
    return l;
}

TEST(SPEDLinha, LongTextInTheMiddleOfALineGrowsTheLine)
{
    const auto layout = layoutLargo();
    TZOVaSPED bloco;
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    for (size_t tamanho : {size_t(10), size_t(4000), size_t(4090), size_t(70000)})
    {
        SCOPED_TRACE(tamanho);
        TRegistroLargo r;
        r.fTEXTO = std::string(tamanho, 'T');
        std::string esperada = "|X900|" + r.fTEXTO;
        for (Currency *v : {&r.fA, &r.fB, &r.fC, &r.fD, &r.fE, &r.fF, &r.fG, &r.fH})
            *v = Currency::fromText("-99999999999.99"), esperada += "|-99999999999,99";
        for (double *v : {&r.fQ1, &r.fQ2, &r.fQ3})
            *v = -9999.99999, esperada += "|-9999,99999";
        for (int64_t *v : {&r.fI1, &r.fI2, &r.fI3})
            *v = std::numeric_limits<int64_t>::min(), esperada += "|-9223372036854775808";
        esperada += "|F";
        EXPECT_EQ(linhaDe(bloco, layout, r, 0), esperada);
        bloco.LimpaConteudo();
        bloco.EscreveRegistro(layout, r);
        ASSERT_EQ(bloco.Conteudo().size(), 1u);
        EXPECT_EQ(bloco.Conteudo()[0], esperada + "|");
    }
}

// What a variant field holds (a quantity, an amount, nothing) is written as the field writer writes it, for
// decimals beyond an amount's too, also where the short road of the line writer gives way (near a half at the
// rounding place, too large for it).
struct TRegistroVariante
{
    TVariantSPED fQTD;
};

TEST(SPEDLinha, VariantFieldsWrittenAsTheFieldWriterWritesThem)
{
    for (int decimais : {0, 2, 4, 5, 9})
        for (TVariantSPED v : {TVariantSPED(1.25), TVariantSPED(0.125), TVariantSPED(-0.004), TVariantSPED(2.0),
                               TVariantSPED(0.0), TVariantSPED(1e12), TVariantSPED(-3.333333), TVariantSPED(1234.56785),
                               TVariantSPED(Currency::fromText("0.65")), TVariantSPED()})
        {
            SCOPED_TRACE(std::to_string(decimais) + " " + std::to_string(v.index()) + " " +
                         (v.index() == 1 ? std::to_string(std::get<double>(v)) : std::string()));
            const TLayoutRegistro<TRegistroVariante> layout{
                "X950", {Campo("QTD", &TRegistroVariante::fQTD, fVariante(decimais))}};
            TZOVaSPED bloco;
            bloco.SetDelimitador("|");
            bloco.SetTrimString(true);
            TBufferSPED campo;
            bloco.AnexaCampo(campo, "X950", "QTD", v, fVariante(decimais), false);
            EXPECT_EQ(linhaDe(bloco, layout, TRegistroVariante{v}, 0), "|X950" + std::string(campo.view()));
        }
}

} // namespace

// Fields that most lines leave zero, empty or null are written together while they hold those values; a line
// where one holds another value is written field by field, and the lines after it too for that field.
enum class TMarcaSerie : uint8_t
{
    msNenhuma,
    msUma,
    msDuas
};

struct TRegistroSerie
{
    Currency fA;
    Currency fB;
    std::string fT;
    std::string fC;
    std::string fD;
    std::string fBranco;
    int fI = 0;
    TMarcaSerie fM = TMarcaSerie::msNenhuma;
    double fQ = 0;
    TDateTime fDT;
    TVariantSPED fV;
    int64_t fN = 0;
    int16_t fP = 0;
    TMarcaSerie fCOD = TMarcaSerie::msUma;
    bool fS = false; // the last byte of the register
};

std::string_view textoMarca(TMarcaSerie m)
{
    return m == TMarcaSerie::msNenhuma ? "" : m == TMarcaSerie::msUma ? "01" : "02";
}

const TLayoutRegistro<TRegistroSerie> kLayoutSerie{
    "X960",
    {
        Campo("A", &TRegistroSerie::fA, fNumero(2)),
        Campo("B", &TRegistroSerie::fB, VazioSeZero(fNumero(2))),
        Campo("T", &TRegistroSerie::fT, fTexto()),
        Campo("C", &TRegistroSerie::fC, fTexto(3)),
        Campo("D", &TRegistroSerie::fD, VazioSeZero(fTexto(2))),
        Campo("BRANCO", &TRegistroSerie::fBranco, fTexto(4, ' ')),
        Campo("I", &TRegistroSerie::fI, fInteiro()),
        Campo(
            "CALC", [](const TRegistroSerie &r) { return r.fI * 2; }, fInteiro()),
        Campo("M", &TRegistroSerie::fM, fInteiro()),
        Campo("Q", &TRegistroSerie::fQ, fNumero(3)),
        Campo("DT", &TRegistroSerie::fDT, VazioSeZero(fData())),
        Campo("V", &TRegistroSerie::fV, fVariante(2)),
        Campo("N", &TRegistroSerie::fN, VazioSeZero(fInteiro())),
        Campo("P", &TRegistroSerie::fP, fInteiro()),
        CampoCodigo<textoMarca>("COD", &TRegistroSerie::fCOD, fTexto()),
        Campo("S", &TRegistroSerie::fS, fInteiro()),
    }};

TEST(SPEDLinha, FieldsOfUsualValuesWrittenTogetherAndApartWhenOneChanges)
{
    struct TCampoCaso
    {
        const char *nome;
        std::function<void(TRegistroSerie &)> muda;
        const char *usual; // under trimming
        const char *outro;
    };
    const std::vector<TCampoCaso> campos{
        {"A", [](TRegistroSerie &r) { r.fA = Currency::fromText("1.5"); }, "|0,00", "|1,50"},
        {"B", [](TRegistroSerie &r) { r.fB = Currency(2); }, "|", "|2,00"},
        {"T", [](TRegistroSerie &r) { r.fT = "X"; }, "|", "|X"},
        {"C", [](TRegistroSerie &r) { r.fC = "7"; }, "|000", "|007"},
        {"D", [](TRegistroSerie &r) { r.fD = "5"; }, "|", "|05"},
        {"BRANCO", [](TRegistroSerie &r) { r.fBranco = "ab"; }, "|", "|  ab"},
        {"I", [](TRegistroSerie &r) { r.fI = 3; }, "|0|0", "|3|6"},
        {"M", [](TRegistroSerie &r) { r.fM = TMarcaSerie::msDuas; }, "|0", "|2"},
        {"Q", [](TRegistroSerie &r) { r.fQ = 0.5; }, "|0,000", "|0,500"},
        {"DT", [](TRegistroSerie &r) { r.fDT = EncodeDate(2019, 1, 31); }, "|", "|31012019"},
        {"V", [](TRegistroSerie &r) { r.fV = Currency::fromText("0.65"); }, "|", "|0,65"},
        {"N", [](TRegistroSerie &r) { r.fN = 9; }, "|", "|9"},
        {"P", [](TRegistroSerie &r) { r.fP = -1; }, "|0", "|-1"},
        {"COD", [](TRegistroSerie &r) { r.fCOD = TMarcaSerie::msNenhuma; }, "|01", "|"},
        {"S", [](TRegistroSerie &r) { r.fS = true; }, "|0", "|1"},
    };
    for (bool apara : {true, false})
        for (size_t i = 0; i < campos.size(); ++i)
        {
            SCOPED_TRACE(std::string(campos[i].nome) + (apara ? " aparando" : " sem aparar"));
            const auto linha = [&](bool mudado) {
                std::string l = "|X960";
                for (size_t k = 0; k < campos.size(); ++k)
                {
                    const std::string usual = !apara && k == 5 ? "|    " : campos[k].usual;
                    l += k == i && mudado ? campos[k].outro : usual;
                }
                return l;
            };
            TZOVaSPED bloco;
            bloco.SetDelimitador("|");
            bloco.SetTrimString(apara);
            TRegistroSerie usual, mudado;
            campos[i].muda(mudado);
            // The changed field's line breaks the run it stood in; the lines after it are written without it.
            // Integers and codes take the value of the first lines as their usual one, whichever it is.
            for (bool m : {false, false, true, false, true, true, false})
                EXPECT_EQ(linhaDe(bloco, kLayoutSerie, m ? mudado : usual, 0), linha(m));
            TZOVaSPED outro;
            outro.SetDelimitador("|");
            outro.SetTrimString(apara);
            for (bool m : {true, true, true, false, true, false, false})
                EXPECT_EQ(linhaDe(outro, kLayoutSerie, m ? mudado : usual, 0), linha(m));
        }
}

TEST(SPEDLinha, NegativeZeroIsWrittenAsTheFieldWriterWritesIt)
{
    TZOVaSPED bloco;
    bloco.SetDelimitador("|");
    bloco.SetTrimString(true);
    TRegistroSerie r;
    EXPECT_EQ(linhaDe(bloco, kLayoutSerie, r, 0), "|X960|0,00|||000|||0|0|0|0,000||||0|01|0");
    r.fQ = -0.0;
    TBufferSPED q;
    bloco.AnexaCampo(q, "X960", "Q", -0.0, fNumero(3), false);
    EXPECT_EQ(linhaDe(bloco, kLayoutSerie, r, 0), "|X960|0,00|||000|||0|0|0" + std::string(q.view()) + "||||0|01|0");
}
