// ZOVaEFDBloco_1.cpp - block 1 of the EFD ICMS/IPI file (Guia Prático, registers 1010 to 1255, 1400, 1600 to 1800).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_1.h"

namespace efd_icms
{
namespace
{

// 1010 grew with the layouts: nine answers until "012", the three GIAF answers from "013", the restitution
// answer from "014".
using R1010 = TRegistro1010;
const TLayoutRegistro<R1010> kLayout1010{"1010", {
    Campo("IND_EXP", &R1010::fIND_EXP, fTexto()),
    Campo("IND_CCRF", &R1010::fIND_CCRF, fTexto()),
    Campo("IND_COMB", &R1010::fIND_COMB, fTexto()),
    Campo("IND_USINA", &R1010::fIND_USINA, fTexto()),
    Campo("IND_VA", &R1010::fIND_VA, fTexto()),
    Campo("IND_EE", &R1010::fIND_EE, fTexto()),
    Campo("IND_CART", &R1010::fIND_CART, fTexto()),
    Campo("IND_FORM", &R1010::fIND_FORM, fTexto()),
    Campo("IND_AER", &R1010::fIND_AER, fTexto()),
    Campo("IND_GIAF1", &R1010::fIND_GIAF1, fTexto()).Se(DesdeVersao(vlVersao112)),
    Campo("IND_GIAF3", &R1010::fIND_GIAF3, fTexto()).Se(DesdeVersao(vlVersao112)),
    Campo("IND_GIAF4", &R1010::fIND_GIAF4, fTexto()).Se(DesdeVersao(vlVersao112)),
    Campo("IND_REST_RESSARC_COMPL_ICMS", &R1010::fIND_REST_RESSARC_COMPL_ICMS, fTexto()).Se(DesdeVersao(vlVersao113)),
}};

using R1100 = TRegistro1100;
// IND_DOC and NAT_EXP hand the enumerator itself to fInteiro, so the numbers in the file depend on
// the values of the enumerators. TP_CHC is different: a lambda turns it into text with
// ConhecEmbarqueToStr before fTexto sees it. The four dates become empty fields when they are
// zero, as a record may have no bill of lading or registration date.
const TLayoutRegistro<R1100> kLayout1100{"1100", {
    Campo("IND_DOC", &R1100::fIND_DOC, fInteiro()),
    Campo("NRO_DE", &R1100::fNRO_DE, fTexto()),
    Campo("DT_DE", &R1100::fDT_DE, VazioSeZero(fData())),
    Campo("NAT_EXP", &R1100::fNAT_EXP, fInteiro()),
    Campo("NRO_RE", &R1100::fNRO_RE, fTexto()),
    Campo("DT_RE", &R1100::fDT_RE, VazioSeZero(fData())),
    Campo("CHC_EMB", &R1100::fCHC_EMB, fTexto()),
    Campo("DT_CHC", &R1100::fDT_CHC, VazioSeZero(fData())),
    Campo("DT_AVB", &R1100::fDT_AVB, VazioSeZero(fData())),
    Campo("TP_CHC", [](const R1100 &r) { return ConhecEmbarqueToStr(r.fTP_CHC); }, fTexto()),
    Campo("PAIS", &R1100::fPAIS, fTexto()),
}};

using R1105 = TRegistro1105;
const TLayoutRegistro<R1105> kLayout1105{"1105", {
    Campo("COD_MOD", &R1105::fCOD_MOD, fTexto()),
    Campo("SERIE", &R1105::fSERIE, fTexto()),
    Campo("NUM_DOC", &R1105::fNUM_DOC, fTexto()),
    Campo("CHV_NFE", &R1105::fCHV_NFE, fTexto()),
    Campo("DT_DOC", &R1105::fDT_DOC, VazioSeZero(fData())),
    Campo("COD_ITEM", &R1105::fCOD_ITEM, fTexto()),
}};

using R1110 = TRegistro1110;
// QTD is a double written through fFixo(3), unlike the money amounts of the block, which are
// Currency written through fNumero(2).
const TLayoutRegistro<R1110> kLayout1110{"1110", {
    Campo("COD_PART", &R1110::fCOD_PART, fTexto()),
    Campo("COD_MOD", &R1110::fCOD_MOD, fTexto()),
    Campo("SER", &R1110::fSER, fTexto()),
    Campo("NUM_DOC", &R1110::fNUM_DOC, fTexto()),
    Campo("DT_DOC", &R1110::fDT_DOC, VazioSeZero(fData())),
    Campo("CHV_NFE", &R1110::fCHV_NFE, fTexto()),
    Campo("NR_MEMO", &R1110::fNR_MEMO, fTexto()),
    Campo("QTD", &R1110::fQTD, fFixo(3)),
    Campo("UNID", &R1110::fUNID, fTexto()),
}};

using R1200 = TRegistro1200;
const TLayoutRegistro<R1200> kLayout1200{"1200", {
    Campo("COD_AJ_APUR", &R1200::fCOD_AJ_APUR, fTexto()),
    Campo("SLD_CRED", &R1200::fSLD_CRED, fNumero(2)),
    Campo("CRED_APR", &R1200::fCRED_APR, fNumero(2)),
    Campo("CRED_RECEB", &R1200::fCRED_RECEB, fNumero(2)),
    Campo("CRED_UTIL", &R1200::fCRED_UTIL, fNumero(2)),
    Campo("SLD_CRED_FIM", &R1200::fSLD_CRED_FIM, fNumero(2)),
}};

using R1210 = TRegistro1210;
const TLayoutRegistro<R1210> kLayout1210{"1210", {
    Campo("TIPO_UTIL", &R1210::fTIPO_UTIL, fTexto()),
    Campo("NR_DOC", &R1210::fNR_DOC, fTexto()),
    Campo("VL_CRED_UTIL", &R1210::fVL_CRED_UTIL, fNumero(2)),
    Campo("CHV_DOCe", &R1210::fCHV_DOCe, fTexto()),
}};

using R1250 = TRegistro1250;
const TLayoutRegistro<R1250> kLayout1250{"1250", {
    Campo("VL_CREDITO_ICMS_OP", &R1250::fVL_CREDITO_ICMS_OP, fNumero(2)),
    Campo("VL_ICMS_ST_REST", &R1250::fVL_ICMS_ST_REST, fNumero(2)),
    Campo("VL_FCP_ST_REST", &R1250::fVL_FCP_ST_REST, fNumero(2)),
    Campo("VL_ICMS_ST_COMPL", &R1250::fVL_ICMS_ST_COMPL, fNumero(2)),
    Campo("VL_FCP_ST_COMPL", &R1250::fVL_FCP_ST_COMPL, fNumero(2)),
}};

using R1255 = TRegistro1255;
// After the reason code come the same five amounts as in 1250, in the same order. A change to one
// of the two layouts usually has to be repeated in the other.
const TLayoutRegistro<R1255> kLayout1255{"1255", {
    Campo("COD_MOT_REST_COMPL", &R1255::fCOD_MOT_REST_COMPL, fTexto()),
    Campo("VL_CREDITO_ICMS_OP_MOT", &R1255::fVL_CREDITO_ICMS_OP_MOT, fNumero(2)),
    Campo("VL_ICMS_ST_REST_MOT", &R1255::fVL_ICMS_ST_REST_MOT, fNumero(2)),
    Campo("VL_FCP_ST_REST_MOT", &R1255::fVL_FCP_ST_REST_MOT, fNumero(2)),
    Campo("VL_ICMS_ST_COMPL_MOT", &R1255::fVL_ICMS_ST_COMPL_MOT, fNumero(2)),
    Campo("VL_FCP_ST_COMPL_MOT", &R1255::fVL_FCP_ST_COMPL_MOT, fNumero(2)),
}};

const TLayoutRegistro<TRegistro1600> kLayout1600{"1600", {
    Campo("COD_PART", &TRegistro1600::fCOD_PART, fTexto()),
    Campo("TOT_CREDITO", &TRegistro1600::fTOT_CREDITO, fNumero(2)),
    Campo("TOT_DEBITO", &TRegistro1600::fTOT_DEBITO, fNumero(2)),
}};

const TLayoutRegistro<TRegistro1400> kLayout1400{"1400", {
    Campo("COD_ITEM", &TRegistro1400::fCOD_ITEM, fTexto()),
    Campo("MUN", &TRegistro1400::fMUN, fTexto()),
    Campo("VALOR", &TRegistro1400::fVALOR, fNumero(2)),
}};

using R1700 = TRegistro1700;
// The text fields carry sizes here, from 2 for COD_MOD to 60 for NUM_AUT. ChecaNumeracao tests
// what a number consists of and says nothing about its length, so keeping to 12 or 60 characters
// is up to whoever fills the record.
const TLayoutRegistro<R1700> kLayout1700{"1700", {
    Campo("COD_DISP", &R1700::fCOD_DISP, fInteiro(2)),
    Campo("COD_MOD", &R1700::fCOD_MOD, fTexto(2)),
    Campo("SER", &R1700::fSER, fTexto(4)),
    Campo("SUB", &R1700::fSUB, fTexto(3)),
    Campo("NUM_DOC_INI", &R1700::fNUM_DOC_INI, fTexto(12)),
    Campo("NUM_DOC_FIN", &R1700::fNUM_DOC_FIN, fTexto(12)),
    Campo("NUM_AUT", &R1700::fNUM_AUT, fTexto(60)),
}};

const TLayoutRegistro<TRegistro1710> kLayout1710{"1710", {
    Campo("NUM_DOC_INI", &TRegistro1710::fNUM_DOC_INI, fTexto(12)),
    Campo("NUM_DOC_FIN", &TRegistro1710::fNUM_DOC_FIN, fTexto(12)),
}};

// 1800 is the only register of the block whose zero amounts are empty fields.
using R1800 = TRegistro1800;
const TLayoutRegistro<R1800> kLayout1800{"1800", {
    Campo("VL_CARGA", &R1800::fVL_CARGA, VazioSeZero(fNumero(2))),
    Campo("VL_PASS", &R1800::fVL_PASS, VazioSeZero(fNumero(2))),
    Campo("VL_FAT", &R1800::fVL_FAT, VazioSeZero(fNumero(2))),
    Campo("IND_RAT", &R1800::fIND_RAT, VazioSeZero(fNumero(2, {}, 6))),
    Campo("VL_ICMS_ANT", &R1800::fVL_ICMS_ANT, VazioSeZero(fNumero(2))),
    Campo("VL_BC_ICMS", &R1800::fVL_BC_ICMS, VazioSeZero(fNumero(2))),
    Campo("VL_ICMS_APUR", &R1800::fVL_ICMS_APUR, VazioSeZero(fNumero(2))),
    Campo("VL_BC_ICMS_APUR", &R1800::fVL_BC_ICMS_APUR, VazioSeZero(fNumero(2))),
    Campo("VL_DIF", &R1800::fVL_DIF, VazioSeZero(fNumero(2))),
}};

} // namespace

// The new range goes under the 1700 that UltimoPai picks from the list, so that 1700 must be
// created first. The two register codes and the exception type are passed along for the case in
// which there is no parent.
TRegistro1710 &TBloco_1::Registro1710New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1700, "1710", "1700").Registro1710.New();
}

void TBloco_1::ChecaNumeracao(const std::string &Valor, const std::string &Mensagem)
{
    // The test runs on the trimmed text but the message receives the value as it was given: "
    // 000123 " is tested as "000123" and would be quoted with its blanks. The record itself is not
    // changed, so trimming here does not trim the field that is written.
    Check(StrIsNumber(Trim(Valor)), Mensagem, {Valor});
}

TRegistro1105 &TBloco_1::Registro1105New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1100, "1105", "1100").Registro1105.New();
}

// Two levels are resolved: the last 1100 first, then a 1105 from its list. Both must exist, and a
// 1110 added after a new 1100 can no longer reach the 1105 records of the previous one.
TRegistro1110 &TBloco_1::Registro1110New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1100.Ultimo().Registro1105, "1110", "1105")
        .Registro1110.New();
}

TRegistro1210 &TBloco_1::Registro1210New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1200, "1210", "1200").Registro1210.New();
}

TRegistro1255 &TBloco_1::Registro1255New()
{
    return UltimoPai<std::runtime_error>(fAbertura->Registro1250, "1255", "1250").Registro1255.New();
}

// Writes the opening register and, when the block has data, the records collected through the New
// methods, in ascending register order. Parents are walked in the order in which they were added.
void TBloco_1::WriteRegistro1001()
{
    EscreveAbertura("1001", *fAbertura);
    // Without this indicator the block consists of its opening and closing registers, whatever the
    // lists hold. A fresh TRegistro1001 starts as imSemDados, so filling the lists is not enough
    // by itself to get them written.
    if (fAbertura->fIND_MOV != imComDados)
        return;
    EscreveLista(kLayout1010, fAbertura->Registro1010);
    // The callback receives one 1100 and writes what hangs from it, which keeps the documents of
    // one export together with it. Two separate passes over 1100 and 1105 would lose that link,
    // since a 1105 line carries no reference to its parent.
    EscreveLista(kLayout1100, fAbertura->Registro1100, [&](const TRegistro1100 &r) {
        EscreveLista(kLayout1105, r.Registro1105,
                     [&](const TRegistro1105 &n) { EscreveLista(kLayout1110, n.Registro1110); });
    });
    EscreveLista(kLayout1200, fAbertura->Registro1200,
                 [&](const TRegistro1200 &r) { EscreveLista(kLayout1210, r.Registro1210); });
    EscreveLista(kLayout1250, fAbertura->Registro1250,
                 [&](const TRegistro1250 &r) { EscreveLista(kLayout1255, r.Registro1255); });
    EscreveLista(kLayout1400, fAbertura->Registro1400);
    EscreveLista(kLayout1600, fAbertura->Registro1600);
    // 1700 is looped by hand instead of through EscreveLista because its numbers are checked
    // before the line is written.
    for (const auto &r : fAbertura->Registro1700)
    {
        ChecaNumeracao(r.fNUM_DOC_INI, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial");
        ChecaNumeracao(r.fNUM_DOC_FIN, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final");
        ChecaNumeracao(r.fNUM_AUT, "(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização");
        EscreveRegistro(kLayout1700, r);
        for (const auto &c : r.Registro1710)
        {
            // These checks run when the parent 1700 line has already been written, so a bad number
            // in a cancelled range is found after its parent has gone out.
            ChecaNumeracao(c.fNUM_DOC_INI,
                           "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial");
            ChecaNumeracao(c.fNUM_DOC_FIN,
                           "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final");
            EscreveRegistro(kLayout1710, c);
        }
    }
    EscreveLista(kLayout1800, fAbertura->Registro1800);
}

void TBloco_1::WriteRegistro1990()
{
    EscreveEncerramento("1990");
    // The count is read after the closing register has been handled; taking it earlier could miss
    // a line. Until this runs, QTD_LIN_1() returns the initial 0.
    fEncerramento->fQTD_LIN_1 = LinhasEscritas();
}

} // namespace efd_icms
