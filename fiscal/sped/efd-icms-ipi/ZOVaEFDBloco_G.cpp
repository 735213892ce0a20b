// ZOVaEFDBloco_G.cpp - block G of the EFD ICMS/IPI file (Guia Prático, registers G110 to G140).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_G.h"

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_0.h"

namespace efd_icms
{
namespace
{

// Layout "003" carried the CIAP mode and the final balance in G110 and the appropriated share in G125;
// from "004" that share moved to G126. Layout "014" added the collection document and the item details.
const TPresencaCampo so003 = [](const TContextoSPED &c) { return c.CodVer == vlVersao102; };
// Unlike so003, which holds for one version, this condition stays true for layout "014" and for
// each version after it. A field tied to so003 disappears again from "004" on, while a field tied
// to desde014 is kept once it has appeared.
const TPresencaCampo desde014 = DesdeVersao(vlVersao113);

using R110 = TRegistroG110;
// The two dates come from the writing context and not from the record, so a G110 line takes the
// period of the file and TRegistroG110 has no date members to fill. The order of the entries is
// the order of the fields in the line, and so003 decides two of them: layout "003" gets eleven
// fields, with MODO_CIAP and SALDO_FN_ICMS, and later layouts get nine.
const TLayoutRegistro<R110> kLayoutG110{
    "G110",
    {
        Campo(
            "DT_INI", [](const R110 &, const TContextoSPED &c) { return c.DT_INI; }, VazioSeZero(fData())),
        Campo(
            "DT_FIN", [](const R110 &, const TContextoSPED &c) { return c.DT_FIN; }, VazioSeZero(fData())),
        Campo("MODO_CIAP", &R110::fMODO_CIAP, fTexto()).Se(so003),
        Campo("SALDO_IN_ICMS", &R110::fSALDO_IN_ICMS, fNumero(2)),
        Campo("SALDO_FN_ICMS", &R110::fSALDO_FN_ICMS, fNumero(2)).Se(so003),
        Campo("SOM_PARC", &R110::fSOM_PARC, fNumero(2)),
        Campo("VL_TRIB_EXP", &R110::fVL_TRIB_EXP, fNumero(2)),
        Campo("VL_TOTAL", &R110::fVL_TOTAL, fNumero(2)),
        Campo("IND_PER_SAI", &R110::fIND_PER_SAI, fFixo(8)),
        Campo("ICMS_APROP", &R110::fICMS_APROP, fNumero(2)),
        Campo("SOM_ICMS_OC", &R110::fSOM_ICMS_OC, fNumero(2)),
    }};

using R125 = TRegistroG125;
// TIPO_MOV passes through MovimentoBensToStr, so the code in the file is independent of the
// numeric order of the enum. VL_PARC_APROP closes the line in layout "003", which then has ten
// fields; from "004" on the line ends at VL_PARC_PASS.
const TLayoutRegistro<R125> kLayoutG125{"G125",
                                        {
                                            Campo("COD_IND_BEM", &R125::fCOD_IND_BEM, fTexto()),
                                            Campo("DT_MOV", &R125::fDT_MOV, VazioSeZero(fData())),
                                            CampoCodigo<MovimentoBensToStr>("TIPO_MOV", &R125::fTIPO_MOV, fTexto()),
                                            Campo("VL_IMOB_ICMS_OP", &R125::fVL_IMOB_ICMS_OP, fNumero(2)),
                                            Campo("VL_IMOB_ICMS_ST", &R125::fVL_IMOB_ICMS_ST, fNumero(2)),
                                            Campo("VL_IMOB_ICMS_FRT", &R125::fVL_IMOB_ICMS_FRT, fNumero(2)),
                                            Campo("VL_IMOB_ICMS_DIF", &R125::fVL_IMOB_ICMS_DIF, fNumero(2)),
                                            Campo("NUM_PARC", &R125::fNUM_PARC, fInteiro(3)),
                                            Campo("VL_PARC_PASS", &R125::fVL_PARC_PASS, fNumero(2)),
                                            Campo("VL_PARC_APROP", &R125::fVL_PARC_APROP, fNumero(2)).Se(so003),
                                        }};

using R126 = TRegistroG126;
// No field here depends on the version, because the register is kept or dropped as a whole by
// comG126 in WriteRegistroG001. It writes its own pair of dates from the record, unlike G110.
const TLayoutRegistro<R126> kLayoutG126{"G126",
                                        {
                                            Campo("DT_INI", &R126::fDT_INI, VazioSeZero(fData())),
                                            Campo("DT_FIN", &R126::fDT_FIN, VazioSeZero(fData())),
                                            Campo("NUM_PARC", &R126::fNUM_PARC, fInteiro(3)),
                                            Campo("VL_PARC_PASS", &R126::fVL_PARC_PASS, fNumero(2)),
                                            Campo("VL_TRIB_OC", &R126::fVL_TRIB_OC, fNumero(2)),
                                            Campo("VL_TOTAL", &R126::fVL_TOTAL, fNumero(2)),
                                            Campo("IND_PER_SAI", &R126::fIND_PER_SAI, fFixo(8)),
                                            Campo("VL_PARC_APROP", &R126::fVL_PARC_APROP, fNumero(2)),
                                        }};

using R130 = TRegistroG130;
// IND_EMIT goes out as an integer, so the numeric values of TZOVaIndEmit are part of the file
// format. A line has seven fields before layout "014" and eight from then on.
const TLayoutRegistro<R130> kLayoutG130{"G130",
                                        {
                                            Campo("IND_EMIT", &R130::fIND_EMIT, fInteiro()),
                                            Campo("COD_PART", &R130::fCOD_PART, fTexto()),
                                            Campo("COD_MOD", &R130::fCOD_MOD, fTexto()),
                                            Campo("SERIE", &R130::fSERIE, fTexto()),
                                            Campo("NUM_DOC", &R130::fNUM_DOC, fTexto()),
                                            Campo("CHV_NFE_CTE", &R130::fCHV_NFE_CTE, fTexto()),
                                            Campo("DT_DOC", &R130::fDT_DOC, VazioSeZero(fData())),
                                            Campo("NUM_DA", &R130::fNUM_DA, fTexto()).Se(desde014),
                                        }};

using R140 = TRegistroG140;
// Before layout "014" a G140 line holds just NUM_ITEM and COD_ITEM; the quantity, the unit and the
// four applied amounts are then left out, even when the record has them filled.
const TLayoutRegistro<R140> kLayoutG140{
    "G140",
    {
        Campo("NUM_ITEM", &R140::fNUM_ITEM, fTexto(3)),
        Campo("COD_ITEM", &R140::fCOD_ITEM, fTexto()),
        Campo("QTDE", &R140::fQTDE, fNumero(5)).Se(desde014),
        Campo("UNID", &R140::fUNID, fTexto()).Se(desde014),
        Campo("VL_ICMS_OP_APLICADO", &R140::fVL_ICMS_OP_APLICADO, fNumero(2)).Se(desde014),
        Campo("VL_ICMS_ST_APLICADO", &R140::fVL_ICMS_ST_APLICADO, fNumero(2)).Se(desde014),
        Campo("VL_ICMS_FRT_APLICADO", &R140::fVL_ICMS_FRT_APLICADO, fNumero(2)).Se(desde014),
        Campo("VL_ICMS_DIF_APLICADO", &R140::fVL_ICMS_DIF_APLICADO, fNumero(2)).Se(desde014),
    }};

} // namespace

// Attaches to the last G110 created, so the calls must follow the tree: RegistroG110New first,
// then its G125. After a second RegistroG110New, new G125 records go to the second one and the
// first can no longer be extended by this method. The returned reference is there for the caller
// to fill.
TRegistroG125 &TBloco_G::RegistroG125New()
{
    return UltimoPai<std::runtime_error>(fAbertura->RegistroG110, "G125", "G110").RegistroG125.New(Arena());
}

// The parent is the last G125 of the last G110. A G110 just created has no G125 yet, so
// RegistroG125New must run again before G126 records can be added under it.
TRegistroG126 &TBloco_G::RegistroG126New()
{
    return UltimoPai<std::runtime_error>(fAbertura->RegistroG110.Ultimo().RegistroG125, "G126", "G125")
        .RegistroG126.New(Arena());
}

// Shares its parent with RegistroG126New, so G126 and G130 records of one asset may be created in
// any mix; WriteRegistroG001 sorts them out by walking one list after the other.
TRegistroG130 &TBloco_G::RegistroG130New()
{
    return UltimoPai<std::runtime_error>(fAbertura->RegistroG110.Ultimo().RegistroG125, "G130", "G125")
        .RegistroG130.New(Arena());
}

TRegistroG140 &TBloco_G::RegistroG140New()
{
    // Walks down to the last G125 first, because the G130 that receives the item must be the last
    // one of that G125.
    auto &g125 = fAbertura->RegistroG110.Ultimo().RegistroG125.Ultimo();
    return UltimoPai<std::runtime_error>(g125.RegistroG130, "G140", "G130").RegistroG140.New(Arena());
}

void TBloco_G::WriteRegistroG001()
{
    // G001 is written before the test below, so the opening line appears even for a block with no
    // data.
    EscreveAbertura("G001", *fAbertura);
    // Layouts "001" and "002" had no CIAP registers: nothing under G001 is written for them.
    if (fAbertura->fIND_MOV != imComDados || COD_VER() < vlVersao102)
        return;
    // G126 starts with layout "004"; under "003" the records may exist in the tree but are not
    // written, and the share goes out in VL_PARC_APROP of G125.
    const bool comG126 = COD_VER() >= vlVersao103;
    EscreveLista(kLayoutG110, fAbertura->RegistroG110, [&](const TRegistroG110 &g110) {
        EscreveLista(kLayoutG125, g110.RegistroG125, [&](const TRegistroG125 &g125) {
            // The children of a G125 are written in register order: its whole G126 list, then each
            // G130 followed by its own G140 items.
            if (comG126)
                EscreveLista(kLayoutG126, g125.RegistroG126);
            EscreveLista(kLayoutG130, g125.RegistroG130, [&](const TRegistroG130 &g130) {
                for (const auto &g140 : g130.RegistroG140)
                {
                    // The item must already be among the 0200 records of block 0 when block G is
                    // written. The left operand also makes the check fail, without touching the
                    // pointer, when no block 0 is linked.
                    Check(Bloco_0() && Bloco_0()->Registro0001().Registro0200.LocalizaRegistro(g140.fCOD_ITEM),
                          "(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!", {g140.fCOD_ITEM});
                    EscreveRegistro(kLayoutG140, g140);
                }
            });
        });
    });
}

void TBloco_G::WriteRegistroG990()
{
    // The closing line comes before the count is read, so whatever EscreveEncerramento adds to the
    // counter is included in fQTD_LIN_G.
    EscreveEncerramento("G990");
    fEncerramento->fQTD_LIN_G = LinhasEscritas();
}

} // namespace efd_icms
