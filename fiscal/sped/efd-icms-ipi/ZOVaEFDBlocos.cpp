// ZOVaEFDBlocos.cpp - code texts of the EFD ICMS/IPI enumerations, one table per enumeration.
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocos.h"

#include <array>

namespace efd_icms
{
namespace
{

// Turns enumeration members into the code texts of the file. Constant tables pair members with
// texts, Codigo searches a table row by row, and the codigo helper turns a miss into an empty
// string. Most public converters are a single call to that helper with their own table. The
// exceptions are two that return the ordinal, one that falls back to a default code and two that
// raise on a miss. The tables are constexpr and nothing here changes state, so the converters can
// be called in any order.
template <class E, size_t N>
struct TTabelaCodigos
{
    // N has to equal the number of rows. One row too many does not compile, but one too few does,
    // and leaves a last row holding the member with value 0 and a null text.
    std::array<std::pair<E, const char *>, N> Linhas;
    // The code of a member, or nullptr when the table does not list it.
    const char *Codigo(E v) const
    {
        // The first match wins, so a member listed twice would always give its earlier text.
        for (const auto &l : Linhas)
            if (l.first == v)
                return l.second;
        // Null means "not listed", which differs from a row whose text is "", such as gtNenhum.
        // Callers that treat the two differently must use this method and not codigo.
        return nullptr;
    }
};

// E is deduced from both the table and the value, so pairing a table with a member of another
// enumeration does not compile.
template <class E, size_t N>
std::string codigo(const TTabelaCodigos<E, N> &t, E v)
{
    const char *c = t.Codigo(v);
    // The test is needed because building a std::string from a null pointer is undefined. After
    // it, an unlisted value and a listed "" look the same to the caller.
    return c ? c : "";
}

// Guia Prático, table 3.1.1: the layout code of each year.
constexpr TTabelaCodigos<TZOVaCodVer, 20> kCodVer{{{
    {vlVersao100, "001"}, {vlVersao101, "002"}, {vlVersao102, "003"}, {vlVersao103, "004"}, {vlVersao104, "005"},
    {vlVersao105, "006"}, {vlVersao106, "007"}, {vlVersao107, "008"}, {vlVersao108, "009"}, {vlVersao109, "010"},
    {vlVersao110, "011"}, {vlVersao111, "012"}, {vlVersao112, "013"}, // 2019
    {vlVersao113, "014"},                                             // 2020
    {vlVersao114, "015"},                                             // 2021
    {vlVersao115, "016"},                                             // 2022
    {vlVersao116, "017"},                                             // 2023
    {vlVersao117, "018"},                                             // 2024
    {vlVersao118, "019"},                                             // 2025
    {vlVersao119, "020"},                                             // 2026
}}};

// Table 4.1.2: document situation.
constexpr TTabelaCodigos<TZOVaCodSit, 9> kCodSit{{{
    {sdRegular, "00"},
    {sdExtempRegular, "01"},
    {sdCancelado, "02"},
    {sdCanceladoExtemp, "03"},
    {sdDoctoDenegado, "04"},
    {sdDoctoNumInutilizada, "05"},
    {sdFiscalCompl, "06"},
    {sdExtempCompl, "07"},
    {sdRegimeEspecNEsp, "08"},
}}};

// Voltage groups of electricity supply ("" for none).
constexpr TTabelaCodigos<TZOVaGrupoTensao, 15> kGrupoTensao{{{
    {gtNenhum, ""},
    {gtA1, "01"},
    {gtA2, "02"},
    {gtA3, "03"},
    {gtA3a, "04"},
    {gtA4, "05"},
    {gtAS, "06"},
    {gtB107, "07"},
    {gtB108, "08"},
    {gtB209, "09"},
    {gtB2Rural, "10"},
    {gtB2Irrigacao, "11"},
    {gtB3, "12"},
    {gtB4a, "13"},
    {gtB4b, "14"},
}}};

// G125 TIPO_MOV.
constexpr TTabelaCodigos<TZOVaMovimentoBens, 9> kMovimentoBens{{{
    {mbcSI, "SI"},
    {mbcIM, "IM"},
    {mbcIA, "IA"},
    {mbcCI, "CI"},
    {mbcMC, "MC"},
    {mbcBA, "BA"},
    {mbcAT, "AT"},
    {mbcPE, "PE"},
    {mbcOT, "OT"},
}}};

// C176 COD_MOT_RES: "9" for other reasons.
constexpr TTabelaCodigos<TZOVaMotivoRessarcimento, 7> kMotivoRessarcimento{{{
    {tmrVendaOutraUF, "1"},
    {tmrSaidaInsetaNaoIncidencia, "2"},
    {tmrPerdaDeterioracao, "3"},
    {tmrFurtoRoubo, "4"},
    {tmrExportacao, "5"},
    {tmrVendaSimpleNacional, "6"},
    {tmrOutros, "9"},
}}};

// B460 IND_DED, IND_PROC, IND_OBR (Federal District ISS).
constexpr TTabelaCodigos<TZOVaIndicadorDeducao, 4> kIndicadorDeducao{{{
    {tidCompensacaoISS, "0"},
    {tidBeneficioFiscal, "1"},
    {tidDecisaoAdministrativa, "2"},
    {tidOutros, "9"},
}}};
// The last code jumps: tipOutros has ordinal 3 but gives "9", so the ordinal cannot stand in for
// this table.
constexpr TTabelaCodigos<TZOVaIndicadorProcesso, 4> kIndicadorProcesso{{{
    {tipSefin, "0"},
    {tipJusticaFederal, "1"},
    {tipJusticaEstadual, "2"},
    {tipOutros, "9"},
}}};
// Here the codes do equal the ordinals, 0 to 2, and there is no row for "others".
constexpr TTabelaCodigos<TZOVaIndicadorObrigacao, 3> kIndicadorObrigacao{{{
    {tioISSProprio, "0"},
    {tioISSSubstituto, "1"},
    {tioISSUniprofissionais, "2"},
}}};

// C500 FIN_DOCe and IND_DEST.
constexpr TTabelaCodigos<TZOVaFinalidadeEmissaoDocumentoEletronico, 4> kFinalidade{{{
    {fedcNaoDefinida, ""},
    {fedcNormal, "1"},
    {fedcSubstituicao, "2"},
    {fedcNormalComAjuste, "3"},
}}};
// No code equals its ordinal: iedaContribuinteICMS is 0 and gives "1", iedaNaoContribuinte is 2
// and gives "9". The texts must stay numeric, because they are parsed into an int.
constexpr TTabelaCodigos<TZOVaIndicadorDestinatarioAcessante, 3> kDestinatario{{{
    {iedaContribuinteICMS, "1"},
    {iedaContribuinteIsentoInscricaoCadastroICMS, "2"},
    {iedaNaoContribuinte, "9"},
}}};

// 0000 IND_PERFIL.
constexpr TTabelaCodigos<TZOVaIndPerfil, 4> kIndPerfil{{{
    {pfPerfilA, "A"},
    {pfPerfilB, "B"},
    {pfPerfilC, "C"},
    {pfNenhum, ""},
}}};

// 0200 TIPO_ITEM: "99" for others.
constexpr TTabelaCodigos<TZOVaTipoItem, 12> kTipoItem{{{
    {tiMercadoriaRevenda, "00"},
    {tiMateriaPrima, "01"},
    {tiEmbalagem, "02"},
    {tiProdutoProcesso, "03"},
    {tiProdutoAcabado, "04"},
    {tiSubproduto, "05"},
    {tiProdutoIntermediario, "06"},
    {tiMaterialConsumo, "07"},
    {tiAtivoImobilizado, "08"},
    {tiServicos, "09"},
    {tiOutrosInsumos, "10"},
    {tiOutras, "99"},
}}};

// H005 MOT_INV.
constexpr TTabelaCodigos<TZOVaMotInv, 6> kMotInv{{{
    {miFinalPeriodo, "01"},
    {miMudancaTributacao, "02"},
    {miBaixaCadastral, "03"},
    {miRegimePagamento, "04"},
    {miDeterminacaoFiscos, "05"},
    {miControleMercadoriaSujeitaST, "06"},
}}};

// 1100 TP_CHC: there is no "05" and no "15".
constexpr TTabelaCodigos<TZOVaConhecEmbarque, 22> kConhecEmbarque{{{
    {ceAWB, "01"},         {ceMAWB, "02"},       {ceHAWB, "03"},
    {ceCOMAT, "04"},       {ceRExpressas, "06"}, {ceEtiqREspressas, "07"},
    {ceHrExpressas, "08"}, {ceAV7, "09"},        {ceBL, "10"},
    {ceMBL, "11"},         {ceHBL, "12"},        {ceCTR, "13"},
    {ceDSIC, "14"},        {ceComatBL, "16"},    {ceRWB, "17"},
    {ceHRWB, "18"},        {ceTifDta, "19"},     {ceCP2, "20"},
    {ceNaoIATA, "91"},     {ceMNaoIATA, "92"},   {ceHNaoIATA, "93"},
    {ceCOutros, "99"},
}}};

} // namespace

// The text runs one ahead of the ordinal: vlVersao112 is member 12 and gives "013". A new version
// needs its member, its row and a larger N.
std::string CodVerToStr(TZOVaCodVer AValue)
{
    return codigo(kCodVer, AValue);
}
// Writes the ordinal without a table: tpEntradaAquisicao gives "0" and tpSaidaPrestacao "1".
// Reordering the enumeration would change the output, and there is no empty result.
std::string IndOperToStr(TZOVaIndOper AValue)
{
    return std::to_string(int(AValue));
}
// Keeps the leading zero that a plain number would lose: sdCancelado, ordinal 2, gives "02".
std::string CodSitToStr(TZOVaCodSit AValue)
{
    return codigo(kCodSit, AValue);
}
// gtNenhum is a listed member with an empty text, so an empty result can be a regular answer.
std::string GrupoTensaoToStr(TZOVaGrupoTensao AValue)
{
    return codigo(kGrupoTensao, AValue);
}
std::string MovimentoBensToStr(TZOVaMovimentoBens AValue)
{
    return codigo(kMovimentoBens, AValue);
}
// Codes follow the ordinal plus one up to "6", then tmrOutros, ordinal 6, gives "9".
std::string MotivoRessarcimentoToStr(TZOVaMotivoRessarcimento AValue)
{
    return codigo(kMotivoRessarcimento, AValue);
}
std::string IndicadorDeducaoToStr(TZOVaIndicadorDeducao AValue)
{
    return codigo(kIndicadorDeducao, AValue);
}
std::string IndicadorProcessoToStr(TZOVaIndicadorProcesso AValue)
{
    return codigo(kIndicadorProcesso, AValue);
}
std::string IndicadorObrigacaoToStr(TZOVaIndicadorObrigacao AValue)
{
    return codigo(kIndicadorObrigacao, AValue);
}
// Returns the ordinal as it is, so tlNenhum gives 0 and tlTrifasico 3; the enumeration order is
// the code.
int TipoLigacaoToInt(TZOVaTpLigacao AValue)
{
    return int(AValue);
}
std::string IndPerfilToStr(TZOVaIndPerfil AValue)
{
    return codigo(kIndPerfil, AValue);
}
// tiServicos gives "09" and tiOutrosInsumos "10", but tiOutras, ordinal 11, gives "99".
std::string TipoItemToStr(TZOVaTipoItem AValue)
{
    return codigo(kTipoItem, AValue);
}
// Any value outside the table is taken as the end-of-period inventory, as the layout's default reason.
std::string MotInvToStr(TZOVaMotInv AValue)
{
    // Asks the table directly, because codigo would already have turned the miss into "" and the
    // default below could not be told apart from it.
    const char *c = kMotInv.Codigo(AValue);
    return c ? c : "01";
}
// The gaps in the table shift the codes: ceRExpressas has ordinal 4 and gives "06", ceComatBL has
// 13 and gives "16".
std::string ConhecEmbarqueToStr(TZOVaConhecEmbarque AValue)
{
    return codigo(kConhecEmbarque, AValue);
}

// fedcNaoDefinida is listed with an empty text, so it returns "" and does not raise; the exception
// is for values with no row.
std::string FinalidadeEmissaoDocEletToStr(TZOVaFinalidadeEmissaoDocumentoEletronico AValue)
{
    const char *c = kFinalidade.Codigo(AValue);
    // Has to come before the return, which builds a std::string from the pointer.
    if (!c)
        throw EZOVaSPEDFiscalException("TZOVaFinalidadeEmissaoDocumentoEletronico com valor inválido.");
    return c;
}

// Finds the text first and parses it after: iedaNaoContribuinte gives "9", then 9.
int IndicadorDestinatarioAcessanteToInt(TZOVaIndicadorDestinatarioAcessante AValue)
{
    const char *c = kDestinatario.Codigo(AValue);
    if (!c)
        throw EZOVaSPEDFiscalException("TZOVaIndicadorDestinatarioAcessante com valor inválido.");
    // Each text in kDestinatario is a single digit, so the parse succeeds; a row with an empty
    // text would make std::stoi throw std::invalid_argument.
    return std::stoi(c);
}

} // namespace efd_icms
