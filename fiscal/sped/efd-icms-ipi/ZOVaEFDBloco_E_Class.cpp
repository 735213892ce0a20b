// ZOVaEFDBloco_E_Class.cpp - block E of the EFD ICMS/IPI file (Guia Prático, registers E100 to E531).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_E_Class.h"

namespace efd_icms
{
namespace
{

using Pres = TPresencaCampo;

// ----- shapes shared by several registers -------------------------------------------------------------------

template <class R>
TLayoutRegistro<R> layoutAjusteApuracao(std::string_view codigo)
{
    // The members belong to the base struct while the layout is for the derived register, so
    // CampoDe is told R explicitly. R must derive from TAjusteApuracaoE. The list order is the
    // column order: code, description, value.
    return {codigo,
            {
                CampoDe<R>("COD_AJ_APUR", &TAjusteApuracaoE::fCOD_AJ_APUR, fTexto()),
                CampoDe<R>("DESCR_COMPL_AJ", &TAjusteApuracaoE::fDESCR_COMPL_AJ, fTexto()),
                CampoDe<R>("VL_AJ_APUR", &TAjusteApuracaoE::fVL_AJ_APUR, fNumero(2)),
            }};
}

// IND_PROC of E112, E230, E312: 0 SEFAZ, 1 Federal, 2 State courts, 3 SECEX/RFB, 9 others.
template <class R>
TLayoutRegistro<R> layoutProcesso(std::string_view codigo)
{
    // IND_PROC needs a function because the codes have a gap: values up to opSecexRFB go out as
    // their own number, and everything above it becomes 9. So opSecexRFB gives 3 and opOutros
    // gives 9.
    return {
        codigo,
        {
            CampoDe<R>("NUM_DA", &TProcessoE::fNUM_DA, fTexto()),
            CampoDe<R>("NUM_PROC", &TProcessoE::fNUM_PROC, fTexto()),
            Campo(
                "IND_PROC", [](const R &r) { return r.fIND_PROC <= opSecexRFB ? int64_t(r.fIND_PROC) : int64_t(9); },
                fInteiro()),
            CampoDe<R>("PROC", &TProcessoE::fPROC, fTexto()),
            CampoDe<R>("TXT_COMPL", &TProcessoE::fTXT_COMPL, fTexto()),
        }};
}

// E113, E240, E531: the key is the last field; E113 under layout "003" had it before the item; E313 puts
// it before the date. Presence rules give each register its own order from one description.
template <class R>
TLayoutRegistro<R> layoutDocumentoAjuste(std::string_view codigo, Pres chaveAntesData, Pres chaveAntesItem,
                                         Pres chaveNoFim)
{
    using D = TDocumentoAjusteE;
    // At most one of the three rules should hold for a given file, since two would write the key
    // twice. With none holding the line has eight fields after REG, and with one it has nine. For
    // E313 the order is NUM_DOC, key, DT_DOC, COD_ITEM, VL_AJ_ITEM; for E531 the same key comes
    // after VL_AJ_ITEM.
    return {codigo,
            {
                CampoDe<R>("COD_PART", &D::fCOD_PART, fTexto()),
                CampoDe<R>("COD_MOD", &D::fCOD_MOD, fTexto()),
                CampoDe<R>("SER", &D::fSER, fTexto()),
                CampoDe<R>("SUB", &D::fSUB, fTexto()),
                CampoDe<R>("NUM_DOC", &D::fNUM_DOC, fTexto()),
                CampoDe<R>("CHV_DOCe", &D::fCHV_NFE, fTexto()).Se(chaveAntesData),
                CampoDe<R>("DT_DOC", &D::fDT_DOC, VazioSeZero(fData())),
                CampoDe<R>("CHV_NFE", &D::fCHV_NFE, fTexto()).Se(chaveAntesItem),
                CampoDe<R>("COD_ITEM", &D::fCOD_ITEM, fTexto()),
                CampoDe<R>("VL_AJ_ITEM", &D::fVL_AJ_ITEM, fNumero(2)),
                CampoDe<R>("CHV_DOCe", &D::fCHV_NFE, fTexto()).Se(chaveNoFim),
            }};
}

// E116, E250, E316: "not informed" is an empty IND_PROC; MES_REF from layout "004" (always for E316).
template <class R>
TLayoutRegistro<R> layoutObrigacao(std::string_view codigo, Pres comMesRef)
{
    using O = TObrigacaoE;
    // IND_PROC is a text field here, unlike in layoutProcesso, because an integer getter would
    // have no way to say "empty". Without MES_REF the line has eight fields after REG, with it
    // nine.
    return {codigo,
            {
                CampoDe<R>("COD_OR", &O::fCOD_OR, fTexto()),
                CampoDe<R>("VL_OR", &O::fVL_OR, fNumero(2)),
                CampoDe<R>("DT_VCTO", &O::fDT_VCTO, VazioSeZero(fData())),
                CampoDe<R>("COD_REC", &O::fCOD_REC, fTexto()),
                CampoDe<R>("NUM_PROC", &O::fNUM_PROC, fTexto()),
                Campo(
                    "IND_PROC",
                    [](const R &r) {
                        // Three outcomes: up to opSecexRFB the number as text, for opOutros "9",
                        // and for the rest, which includes the default opNenhum, an empty string.
                        // The test for opOutros has to be explicit, or "others" would also come
                        // out empty.
                        return r.fIND_PROC <= opSecexRFB ? std::to_string(int(r.fIND_PROC))
                               : r.fIND_PROC == opOutros ? std::string("9")
                                                         : std::string();
                    },
                    fTexto()),
                CampoDe<R>("PROC", &O::fPROC, fTexto()),
                CampoDe<R>("TXT_COMPL", &O::fTXT_COMPL, fTexto()),
                CampoDe<R>("MES_REF", &O::fMES_REF, fTexto()).Se(comMesRef),
            }};
}

// These two rules must stay above the layout constants that take them: objects at namespace scope
// in one source file are initialised in the order of their definitions, and a layout built earlier
// would copy a rule not yet constructed.
const Pres nunca = [](const TContextoSPED &) { return false; };
// Used where the key or the month of reference has a fixed place in the register under every
// layout version.
const Pres sempre = [](const TContextoSPED &) { return true; };

// ----- own operations ---------------------------------------------------------------------------------------

const TLayoutRegistro<TRegistroE100> kLayoutE100{"E100",
                                                 {
                                                     Campo("DT_INI", &TRegistroE100::fDT_INI, VazioSeZero(fData())),
                                                     Campo("DT_FIN", &TRegistroE100::fDT_FIN, VazioSeZero(fData())),
                                                 }};

using R110 = TRegistroE110;
// The order of this list is what a reader of the file sees, because columns are known by position.
// The order of the members in TRegistroE110 has no effect, so a new column must be inserted here
// at its exact place.
const TLayoutRegistro<R110> kLayoutE110{
    "E110",
    {
        Campo("VL_TOT_DEBITOS", &R110::fVL_TOT_DEBITOS, fNumero(2)),
        Campo("VL_AJ_DEBITOS", &R110::fVL_AJ_DEBITOS, fNumero(2)),
        Campo("VL_TOT_AJ_DEBITOS", &R110::fVL_TOT_AJ_DEBITOS, fNumero(2)),
        Campo("VL_ESTORNOS_CRED", &R110::fVL_ESTORNOS_CRED, fNumero(2)),
        Campo("VL_TOT_CREDITOS", &R110::fVL_TOT_CREDITOS, fNumero(2)),
        Campo("VL_AJ_CREDITOS", &R110::fVL_AJ_CREDITOS, fNumero(2)),
        Campo("VL_TOT_AJ_CREDITOS", &R110::fVL_TOT_AJ_CREDITOS, fNumero(2)),
        Campo("VL_ESTORNOS_DEB", &R110::fVL_ESTORNOS_DEB, fNumero(2)),
        Campo("VL_SLD_CREDOR_ANT", &R110::fVL_SLD_CREDOR_ANT, fNumero(2)),
        Campo("VL_SLD_APURADO", &R110::fVL_SLD_APURADO, fNumero(2)),
        Campo("VL_TOT_DED", &R110::fVL_TOT_DED, fNumero(2)),
        Campo("VL_ICMS_RECOLHER", &R110::fVL_ICMS_RECOLHER, fNumero(2)),
        Campo("VL_SLD_CREDOR_TRANSPORTAR", &R110::fVL_SLD_CREDOR_TRANSPORTAR, fNumero(2)),
        Campo("DEB_ESP", &R110::fDEB_ESP, fNumero(2)),
    }};

// The tag given here is the text of the register in the file, and it is also the string the
// matching count method of TBloco_E asks for, so the two must stay the same.
const auto kLayoutE111 = layoutAjusteApuracao<TRegistroE111>("E111");
const auto kLayoutE112 = layoutProcesso<TRegistroE112>("E112");
// Layout "003" put the key before the item; later layouts put it last, from 2017.
const auto kLayoutE113 = layoutDocumentoAjuste<TRegistroE113>(
    "E113", nunca, [](const TContextoSPED &c) { return c.CodVer == vlVersao102; },
    [](const TContextoSPED &c) { return c.CodVer != vlVersao102 && c.DT_INI >= EncodeDate(2017, 1, 1); });

// Cannot use layoutAjusteApuracao although the fields look alike: here the value comes before the
// description, and in E111 after it.
const TLayoutRegistro<TRegistroE115> kLayoutE115{"E115",
                                                 {
                                                     Campo("COD_INF_ADIC", &TRegistroE115::fCOD_INF_ADIC, fTexto()),
                                                     Campo("VL_INF_ADIC", &TRegistroE115::fVL_INF_ADIC, fNumero(2)),
                                                     Campo("DESCR_COMPL_AJ", &TRegistroE115::fDESCR_COMPL_AJ, fTexto()),
                                                 }};

// MES_REF starts one version later than the register itself, which WriteRegistroE116 lets through
// from vlVersao102. A file of vlVersao102 therefore has E116 lines of eight fields after REG, and
// one of vlVersao103 has nine.
const auto kLayoutE116 = layoutObrigacao<TRegistroE116>("E116", DesdeVersao(vlVersao103));

// ----- tax substitution -------------------------------------------------------------------------------------

template <class R>
TLayoutRegistro<R> layoutUFPeriodo(std::string_view codigo)
{
    // Takes the members from R itself, so it compiles for a struct with fUF, fDT_INI and fDT_FIN
    // of the right types and needs no base. The dates are those of the record, not those of the
    // file's context.
    return {codigo,
            {
                Campo("UF", &R::fUF, fTexto()),
                Campo("DT_INI", &R::fDT_INI, VazioSeZero(fData())),
                Campo("DT_FIN", &R::fDT_FIN, VazioSeZero(fData())),
            }};
}
const auto kLayoutE200 = layoutUFPeriodo<TRegistroE200>("E200");

using R210 = TRegistroE210;
// Only the first column is a code; the thirteen after it are amounts with two decimals. As in
// E110, no balance is checked or computed on the way out.
const TLayoutRegistro<R210> kLayoutE210{
    "E210",
    {
        Campo("IND_MOV_ST", &R210::fIND_MOV_ST, fInteiro()),
        Campo("VL_SLD_CRED_ANT_ST", &R210::fVL_SLD_CRED_ANT_ST, fNumero(2)),
        Campo("VL_DEVOL_ST", &R210::fVL_DEVOL_ST, fNumero(2)),
        Campo("VL_RESSARC_ST", &R210::fVL_RESSARC_ST, fNumero(2)),
        Campo("VL_OUT_CRED_ST", &R210::fVL_OUT_CRED_ST, fNumero(2)),
        Campo("VL_AJ_CREDITOS_ST", &R210::fVL_AJ_CREDITOS_ST, fNumero(2)),
        Campo("VL_RETENCAO_ST", &R210::fVL_RETENCAO_ST, fNumero(2)),
        Campo("VL_OUT_DEB_ST", &R210::fVL_OUT_DEB_ST, fNumero(2)),
        Campo("VL_AJ_DEBITOS_ST", &R210::fVL_AJ_DEBITOS_ST, fNumero(2)),
        Campo("VL_SLD_DEV_ANT_ST", &R210::fVL_SLD_DEV_ANT_ST, fNumero(2)),
        Campo("VL_DEDUCOES_ST", &R210::fVL_DEDUCOES_ST, fNumero(2)),
        Campo("VL_ICMS_RECOL_ST", &R210::fVL_ICMS_RECOL_ST, fNumero(2)),
        Campo("VL_SLD_CRED_ST_TRANSPORTAR", &R210::fVL_SLD_CRED_ST_TRANSPORTAR, fNumero(2)),
        Campo("DEB_ESP_ST", &R210::fDEB_ESP_ST, fNumero(2)),
    }};

const auto kLayoutE220 = layoutAjusteApuracao<TRegistroE220>("E220");
// Shares its codes for IND_PROC with E112 and E312 through the template, so a change to that
// mapping reaches all three.
const auto kLayoutE230 = layoutProcesso<TRegistroE230>("E230");
// The key of E240 came with layout "014" (2020); layout "013" has eight fields after REG.
const auto kLayoutE240 = layoutDocumentoAjuste<TRegistroE240>("E240", nunca, nunca, DesdeVersao(vlVersao113));
// The same version rule as E116: the register starts at vlVersao102 and its MES_REF at
// vlVersao103.
const auto kLayoutE250 = layoutObrigacao<TRegistroE250>("E250", DesdeVersao(vlVersao103));

// ----- DIFAL and poverty fund -------------------------------------------------------------------------------

const auto kLayoutE300 = layoutUFPeriodo<TRegistroE300>("E300");

// The 2016 layout of E310 had one DIFAL/FCP balance; from 2017 each has its own.
using R310 = TRegistroE310;
// Looks at the end date of the file's context, not at the dates of the E300 record above the line.
// A file ending on 31/12/2016 uses the old columns, and one ending on 31/01/2017 the new ones. All
// E310 lines of a file thus have the same shape.
const Pres ate2016 = [](const TContextoSPED &c) { return c.DT_FIN <= EncodeDate(2016, 12, 31); };
// Must remain the exact opposite of ate2016. VL_TOT_DEB_FCP and VL_TOT_CRED_FCP are listed once
// under each rule, so an overlap would write them twice and a gap would drop them.
const Pres desde2017 = [](const TContextoSPED &c) { return c.DT_FIN > EncodeDate(2016, 12, 31); };
// One list describes both layouts: nine fields have no rule, four belong to the period up to 2016
// and twelve to the later one. A line thus has 13 fields after REG for a file ending in 2016, and
// 21 for one ending in 2017. The two FCP totals appear twice because their place changes, not
// because they have two values.
const TLayoutRegistro<R310> kLayoutE310{
    "E310",
    {
        Campo("IND_MOV_DIFAL", &R310::fIND_MOV_DIFAL, fInteiro()),
        Campo("VL_SLD_CRED_ANT_DIF", &R310::fVL_SLD_CRED_ANT_DIF, fNumero(2)),
        Campo("VL_TOT_DEBITOS_DIFAL", &R310::fVL_TOT_DEBITOS_DIFAL, fNumero(2)),
        Campo("VL_OUT_DEB_DIFAL", &R310::fVL_OUT_DEB_DIFAL, fNumero(2)),
        Campo("VL_TOT_DEB_FCP", &R310::fVL_TOT_DEB_FCP, fNumero(2)).Se(ate2016),
        Campo("VL_TOT_CREDITOS_DIFAL", &R310::fVL_TOT_CREDITOS_DIFAL, fNumero(2)),
        Campo("VL_TOT_CRED_FCP", &R310::fVL_TOT_CRED_FCP, fNumero(2)).Se(ate2016),
        Campo("VL_OUT_CRED_DIFAL", &R310::fVL_OUT_CRED_DIFAL, fNumero(2)),
        Campo("VL_SLD_DEV_ANT_DIFAL", &R310::fVL_SLD_DEV_ANT_DIFAL, fNumero(2)),
        Campo("VL_DEDUCOES_DIFAL", &R310::fVL_DEDUCOES_DIFAL, fNumero(2)),
        Campo("VL_RECOL", &R310::fVL_RECOL, fNumero(2)).Se(ate2016),
        Campo("VL_SLD_CRED_TRANSPORTAR", &R310::fVL_SLD_CRED_TRANSPORTAR, fNumero(2)).Se(ate2016),
        Campo("DEB_ESP_DIFAL", &R310::fDEB_ESP_DIFAL, fNumero(2)),
        Campo("VL_RECOL_DIFAL", &R310::fVL_RECOL_DIFAL, fNumero(2)).Se(desde2017),
        Campo("VL_SLD_CRED_TRANSPORTAR_DIFAL", &R310::fVL_SLD_CRED_TRANSPORTAR_DIFAL, fNumero(2)).Se(desde2017),
        Campo("VL_SLD_CRED_ANT_FCP", &R310::fVL_SLD_CRED_ANT_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_TOT_DEB_FCP", &R310::fVL_TOT_DEB_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_OUT_DEB_FCP", &R310::fVL_OUT_DEB_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_TOT_CRED_FCP", &R310::fVL_TOT_CRED_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_OUT_CRED_FCP", &R310::fVL_OUT_CRED_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_SLD_DEV_ANT_FCP", &R310::fVL_SLD_DEV_ANT_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_DEDUCOES_FCP", &R310::fVL_DEDUCOES_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_RECOL_FCP", &R310::fVL_RECOL_FCP, fNumero(2)).Se(desde2017),
        Campo("VL_SLD_CRED_TRANSPORTAR_FCP", &R310::fVL_SLD_CRED_TRANSPORTAR_FCP, fNumero(2)).Se(desde2017),
        Campo("DEB_ESP_FCP", &R310::fDEB_ESP_FCP, fNumero(2)).Se(desde2017),
    }};

const auto kLayoutE311 = layoutAjusteApuracao<TRegistroE311>("E311");
const auto kLayoutE312 = layoutProcesso<TRegistroE312>("E312");
// The only register of this shape with the key before the date. The rule is fixed, so its place
// does not depend on version or period.
const auto kLayoutE313 = layoutDocumentoAjuste<TRegistroE313>("E313", sempre, nunca, nunca);
// MES_REF needs no version test here, since E316 is reached only through E300, which is written
// from vlVersao109 on.
const auto kLayoutE316 = layoutObrigacao<TRegistroE316>("E316", sempre);

// ----- IPI --------------------------------------------------------------------------------------------------

const TLayoutRegistro<TRegistroE500> kLayoutE500{"E500",
                                                 {
                                                     Campo("IND_APUR", &TRegistroE500::fIND_APUR, fInteiro()),
                                                     Campo("DT_INI", &TRegistroE500::fDT_INI, VazioSeZero(fData())),
                                                     Campo("DT_FIN", &TRegistroE500::fDT_FIN, VazioSeZero(fData())),
                                                 }};

using R510 = TRegistroE510;
// CFOP is the one text column of the block given a size, 4; the others use fTexto without an
// argument.
const TLayoutRegistro<R510> kLayoutE510{"E510",
                                        {
                                            Campo("CFOP", &R510::fCFOP, fTexto(4)),
                                            Campo("CST_IPI", &R510::fCST_IPI, fTexto()),
                                            Campo("VL_CONT_IPI", &R510::fVL_CONT_IPI, fNumero(2)),
                                            Campo("VL_BC_IPI", &R510::fVL_BC_IPI, fNumero(2)),
                                            Campo("VL_IPI", &R510::fVL_IPI, fNumero(2)),
                                        }};

using R520 = TRegistroE520;
// Seven amounts in the order of the file; like the ICMS assessments, they are copied from the
// record and not reconciled with the E510 or E530 lines.
const TLayoutRegistro<R520> kLayoutE520{"E520",
                                        {
                                            Campo("VL_SD_ANT_IPI", &R520::fVL_SD_ANT_IPI, fNumero(2)),
                                            Campo("VL_DEB_IPI", &R520::fVL_DEB_IPI, fNumero(2)),
                                            Campo("VL_CRED_IPI", &R520::fVL_CRED_IPI, fNumero(2)),
                                            Campo("VL_OD_IPI", &R520::fVL_OD_IPI, fNumero(2)),
                                            Campo("VL_OC_IPI", &R520::fVL_OC_IPI, fNumero(2)),
                                            Campo("VL_SC_IPI", &R520::fVL_SC_IPI, fNumero(2)),
                                            Campo("VL_SD_IPI", &R520::fVL_SD_IPI, fNumero(2)),
                                        }};

using R530 = TRegistroE530;
// IND_DOC needs a function for the same reason as IND_PROC: "others" is written as 9 and not as
// the position of odOutros in its enum. The other values go out as their own number, so their
// order in the enum matters.
const TLayoutRegistro<R530> kLayoutE530{
    "E530",
    {
        Campo("IND_AJ", &R530::fIND_AJ, fInteiro()),
        Campo("VL_AJ", &R530::fVL_AJ, fNumero(2)),
        Campo("COD_AJ", &R530::fCOD_AJ, fTexto()),
        Campo(
            "IND_DOC", [](const R530 &r) { return r.fIND_DOC == odOutros ? int64_t(9) : int64_t(r.fIND_DOC); },
            fInteiro()),
        Campo("NUM_DOC", &R530::fNUM_DOC, fTexto()),
        Campo("DESCR_AJ", &R530::fDESCR_AJ, fTexto()),
    }};

// The key is always present as the last field, so the line has nine fields after REG under every
// version.
const auto kLayoutE531 = layoutDocumentoAjuste<TRegistroE531>("E531", nunca, nunca, sempre);

// Stands in when no events were set, so that WriteRegistroE990 can read the three handlers without
// testing a pointer for each. It lives as long as the program, which keeps a reference to it
// valid.
const TEventsBloco_E kSemEventos{};

template <class L>
auto &paiE(const L &Lista, const char *Filho, const char *Pai)
{
    // The parent of a new child is the last item of the list one level up. std::runtime_error is
    // the error type handed to UltimoPai, and the two tags name the child and the parent
    // concerned. The list comes in as const, yet the item returned can be changed: the callers add
    // children to it.
    return UltimoPai<std::runtime_error>(Lista, Filho, Pai);
}

} // namespace

// ----- creation -------------------------------------------------------------------------------------------------

TRegistroE110 &TBloco_E::E110Pai(const char *Filho)
{
    // E110 has no list of its own, so the lookup runs on the E100 list and then steps into the
    // member. The parent is still named "E110", the register a caller thinks of as the direct
    // parent.
    return paiE(fAbertura->RegistroE100, Filho, "E110").RegistroE110;
}

TRegistroE112 &TBloco_E::RegistroE112New()
{
    // Goes down by the newest item at each level: last E100, its E110, last E111. Creation
    // therefore follows the order of the file: E100, E111, then the E112 lines of that E111,
    // before the next E111 is started.
    return paiE(fAbertura->RegistroE100.Ultimo().RegistroE110.RegistroE111, "E112", "E111").RegistroE112.New(Arena());
}

TRegistroE113 &TBloco_E::RegistroE113New()
{
    // Same parent as an E112, but a separate list. E112 and E113 may be created in turns under one
    // E111 without changing the order in the file.
    return paiE(fAbertura->RegistroE100.Ultimo().RegistroE110.RegistroE111, "E113", "E111").RegistroE113.New(Arena());
}

TRegistroE210 &TBloco_E::RegistroE210New()
{
    // With E200 created for SP and then for RJ, a new E210 goes to RJ. There is no way back to SP
    // through these methods, so each state must be completed before the next begins.
    return paiE(fAbertura->RegistroE200, "E210", "E200").RegistroE210.New(Arena());
}
TRegistroE220 &TBloco_E::RegistroE220New()
{
    // Searches only the E210 list of the newest E200. After a new E200 an E210 has to be created
    // first; the E210 of the previous state is not considered.
    return paiE(fAbertura->RegistroE200.Ultimo().RegistroE210, "E220", "E210").RegistroE220.New(Arena());
}
TRegistroE230 &TBloco_E::RegistroE230New()
{
    // Taken by reference on purpose: a plain auto would copy the E210, and the new child would end
    // up in the copy. An E200 with an E210 must exist by now, since this line takes the last of
    // each.
    auto &e210 = fAbertura->RegistroE200.Ultimo().RegistroE210.Ultimo();
    return paiE(e210.RegistroE220, "E230", "E220").RegistroE230.New(Arena());
}
TRegistroE240 &TBloco_E::RegistroE240New()
{
    // The same path as for E230, ending in the other child list of the newest E220.
    auto &e210 = fAbertura->RegistroE200.Ultimo().RegistroE210.Ultimo();
    return paiE(e210.RegistroE220, "E240", "E220").RegistroE240.New(Arena());
}
TRegistroE250 &TBloco_E::RegistroE250New()
{
    // A child of E210 and not of E220, so it may be created before, between or after the
    // adjustments; it is written after them.
    return paiE(fAbertura->RegistroE200.Ultimo().RegistroE210, "E250", "E210").RegistroE250.New(Arena());
}
TRegistroE310 &TBloco_E::RegistroE310New()
{
    // Starts the DIFAL branch, built like the substitution branch: E300, E310, E311, E312 or E313
    // correspond to E200, E210, E220, E230 or E240.
    return paiE(fAbertura->RegistroE300, "E310", "E300").RegistroE310.New(Arena());
}
TRegistroE311 &TBloco_E::RegistroE311New()
{
    // Belongs to the last E310 of the last E300, so the adjustments of one state are entered
    // before the next E300.
    return paiE(fAbertura->RegistroE300.Ultimo().RegistroE310, "E311", "E310").RegistroE311.New(Arena());
}
TRegistroE312 &TBloco_E::RegistroE312New()
{
    // Again a reference, so that the child is stored in the tree. Needs an E300 with an E310
    // created earlier.
    auto &e310 = fAbertura->RegistroE300.Ultimo().RegistroE310.Ultimo();
    return paiE(e310.RegistroE311, "E312", "E311").RegistroE312.New(Arena());
}
TRegistroE313 &TBloco_E::RegistroE313New()
{
    // Needs the same earlier calls as E312: E300, E310, E311.
    auto &e310 = fAbertura->RegistroE300.Ultimo().RegistroE310.Ultimo();
    return paiE(e310.RegistroE311, "E313", "E311").RegistroE313.New(Arena());
}
TRegistroE316 &TBloco_E::RegistroE316New()
{
    // Hangs from E310 beside the adjustments, as E250 does from E210.
    return paiE(fAbertura->RegistroE300.Ultimo().RegistroE310, "E316", "E310").RegistroE316.New(Arena());
}
TRegistroE510 &TBloco_E::RegistroE510New()
{
    // Needs only an E500. E510 and E520 share this parent and can be created in either order.
    return paiE(fAbertura->RegistroE500, "E510", "E500").RegistroE510.New(Arena());
}
TRegistroE520 &TBloco_E::RegistroE520New()
{
    // Becomes the parent of the E530 records created from now on, so an earlier E520 gets no more
    // of them.
    return paiE(fAbertura->RegistroE500, "E520", "E500").RegistroE520.New(Arena());
}
TRegistroE530 &TBloco_E::RegistroE530New()
{
    // Looks at the newest E500 only: a new IPI period needs its own E520 before adjustments can be
    // added.
    return paiE(fAbertura->RegistroE500.Ultimo().RegistroE520, "E530", "E520").RegistroE530.New(Arena());
}
TRegistroE531 &TBloco_E::RegistroE531New()
{
    // The deepest path of the IPI branch: last E500, last E520, last E530. A document created
    // after a second E530 belongs to that second one.
    auto &e520 = fAbertura->RegistroE500.Ultimo().RegistroE520.Ultimo();
    return paiE(e520.RegistroE530, "E531", "E530").RegistroE531.New(Arena());
}

// ----- writing --------------------------------------------------------------------------------------------------

void TBloco_E::WriteRegistroE001()
{
    // The opening line comes before the test, so a block without data still has its E001.
    EscreveAbertura("E001", *fAbertura);
    // Returns early for every value other than imComDados, even if the lists hold records: the
    // flag decides, not the content of the tree.
    if (fAbertura->fIND_MOV != imComDados)
        return;
    // The calls stand in the order of the register numbers in the file; the order in which the
    // caller filled the four lists does not matter.
    WriteRegistroE100(*fAbertura);
    WriteRegistroE200(*fAbertura);
    // Below vlVersao109 the whole E300 branch is left out without an error. Records created there
    // remain in the tree but yield no lines, so their counts stay at zero.
    if (COD_VER() >= vlVersao109)
        WriteRegistroE300(*fAbertura);
    WriteRegistroE500(*fAbertura);
}

void TBloco_E::WriteRegistroE100(const TRegistroE001 &E001)
{
    // The function passed in writes what hangs from one E100, which keeps each assessment next to
    // the period it belongs to instead of after all the periods.
    EscreveLista(kLayoutE100, E001.RegistroE100, [&](const TRegistroE100 &e100) { WriteRegistroE110(e100); });
}

void TBloco_E::WriteRegistroE110(const TRegistroE100 &E100)
{
    const TRegistroE110 &e110 = E100.RegistroE110;
    // A single record, so there is no list that could be empty: each E100 is followed by an E110
    // line, possibly with untouched values.
    EscreveRegistro(kLayoutE110, e110);
    // E111 with its own children, then E115, then E116: the order is fixed here, not by the
    // caller.
    WriteRegistroE111(e110);
    WriteRegistroE115(e110);
    WriteRegistroE116(e110);
}

void TBloco_E::WriteRegistroE111(const TRegistroE110 &E110)
{
    // Both child lists are written inside the function, so the E112 and E113 lines of the first
    // E111 come before the second E111. Moving these calls outside would detach the children from
    // their parent, as the lines carry no link to it.
    EscreveLista(kLayoutE111, E110.RegistroE111, [&](const TRegistroE111 &e111) {
        WriteRegistroE112(e111);
        WriteRegistroE113(e111);
    });
}

void TBloco_E::WriteRegistroE112(const TRegistroE111 &E111)
{
    // A leaf of the tree, so no function for children is passed.
    EscreveLista(kLayoutE112, E111.RegistroE112);
}

void TBloco_E::WriteRegistroE113(const TRegistroE111 &E111)
{
    // The place of the key is settled by the rules in kLayoutE113 from version and start date;
    // nothing has to be chosen here.
    EscreveLista(kLayoutE113, E111.RegistroE113);
}

void TBloco_E::WriteRegistroE115(const TRegistroE110 &E110)
{
    EscreveLista(kLayoutE115, E110.RegistroE115);
}

void TBloco_E::WriteRegistroE116(const TRegistroE110 &E110)
{
    // Layouts "001" and "002" had no E116 layout that this writer knows; nothing is written for them.
    if (COD_VER() >= vlVersao102)
        EscreveLista(kLayoutE116, E110.RegistroE116);
}

void TBloco_E::WriteRegistroE200(const TRegistroE001 &E001)
{
    EscreveLista(kLayoutE200, E001.RegistroE200, [&](const TRegistroE200 &e200) { WriteRegistroE210(e200); });
}

void TBloco_E::WriteRegistroE210(const TRegistroE200 &E200)
{
    // The adjustments with all their descendants come first, then the obligations of the same
    // E210.
    EscreveLista(kLayoutE210, E200.RegistroE210, [&](const TRegistroE210 &e210) {
        WriteRegistroE220(e210);
        WriteRegistroE250(e210);
    });
}

void TBloco_E::WriteRegistroE220(const TRegistroE210 &E210)
{
    // Follows the pattern of E111: process lines before document lines, both directly under their
    // E220.
    EscreveLista(kLayoutE220, E210.RegistroE220, [&](const TRegistroE220 &e220) {
        WriteRegistroE230(e220);
        WriteRegistroE240(e220);
    });
}

void TBloco_E::WriteRegistroE230(const TRegistroE220 &E220)
{
    EscreveLista(kLayoutE230, E220.RegistroE230);
}

void TBloco_E::WriteRegistroE240(const TRegistroE220 &E220)
{
    // Records are written under every version; only the key column depends on it. Contrast E250,
    // where the version decides about the whole line.
    EscreveLista(kLayoutE240, E220.RegistroE240);
}

void TBloco_E::WriteRegistroE250(const TRegistroE210 &E210)
{
    // The same limit as for E116, since both registers share one layout template; the two tests
    // should change together.
    if (COD_VER() >= vlVersao102)
        EscreveLista(kLayoutE250, E210.RegistroE250);
}

void TBloco_E::WriteRegistroE300(const TRegistroE001 &E001)
{
    // Has no version test of its own: the only caller, WriteRegistroE001, has already made it.
    EscreveLista(kLayoutE300, E001.RegistroE300, [&](const TRegistroE300 &e300) { WriteRegistroE310(e300); });
}

void TBloco_E::WriteRegistroE310(const TRegistroE300 &E300)
{
    // The shape of each line depends on the file's end date through the rules in kLayoutE310,
    // while the children keep the same order in both periods.
    EscreveLista(kLayoutE310, E300.RegistroE310, [&](const TRegistroE310 &e310) {
        WriteRegistroE311(e310);
        WriteRegistroE316(e310);
    });
}

void TBloco_E::WriteRegistroE311(const TRegistroE310 &E310)
{
    // The process and document lines of an adjustment follow it before the next E311 is written.
    EscreveLista(kLayoutE311, E310.RegistroE311, [&](const TRegistroE311 &e311) {
        WriteRegistroE312(e311);
        WriteRegistroE313(e311);
    });
}

void TBloco_E::WriteRegistroE312(const TRegistroE311 &E311)
{
    EscreveLista(kLayoutE312, E311.RegistroE312);
}

void TBloco_E::WriteRegistroE313(const TRegistroE311 &E311)
{
    EscreveLista(kLayoutE313, E311.RegistroE313);
}

void TBloco_E::WriteRegistroE316(const TRegistroE310 &E310)
{
    EscreveLista(kLayoutE316, E310.RegistroE316);
}

void TBloco_E::WriteRegistroE500(const TRegistroE001 &E001)
{
    // E500 has two child lists: all the E510 lines of the period come first, then each E520 with
    // its subtree.
    EscreveLista(kLayoutE500, E001.RegistroE500, [&](const TRegistroE500 &e500) {
        WriteRegistroE510(e500);
        WriteRegistroE520(e500);
    });
}

void TBloco_E::WriteRegistroE510(const TRegistroE500 &E500)
{
    EscreveLista(kLayoutE510, E500.RegistroE510);
}

void TBloco_E::WriteRegistroE520(const TRegistroE500 &E500)
{
    // The adjustments are nested under their E520, so a period with several E520 records keeps
    // each group apart.
    EscreveLista(kLayoutE520, E500.RegistroE520, [&](const TRegistroE520 &e520) { WriteRegistroE530(e520); });
}

void TBloco_E::WriteRegistroE530(const TRegistroE520 &E520)
{
    // Last level with children: the documents of one E530 precede the next E530.
    EscreveLista(kLayoutE530, E520.RegistroE530, [&](const TRegistroE530 &e530) { WriteRegistroE531(e530); });
}

void TBloco_E::WriteRegistroE531(const TRegistroE530 &E530)
{
    EscreveLista(kLayoutE531, E530.RegistroE531);
}

void TBloco_E::WriteRegistroE990()
{
    // Both sides are const objects of the same type, so the reference binds directly to one of
    // them and no handler is copied.
    const TEventsBloco_E &ev = fEventos ? *fEventos : kSemEventos;
    EscreveEncerramento("E990", ev.OnBeforeWriteRegistroE990, ev.OnWriteRegistroE990, ev.OnAfterWriteRegistroE990);
    // Must come after the closing line has been written, so that the count includes it. A block
    // without data has two lines, E001 and E990, and gives 2 here.
    fEncerramento->fQTD_LIN_E = LinhasEscritas();
}

} // namespace efd_icms
