// ZOVaEFDBloco_E.cpp - block E of the EFD ICMS/IPI file (Guia Prático, registers E100 to E116).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_E.h"

namespace efd_icms
{
namespace
{

// Writes block E from a tree of records, using one constant layout table per register. The order
// of the entries in a table is the order of the fields in the line, and each entry pairs a field
// with its source, its format and sometimes a condition. WriteRegistroE001 writes the opening and
// goes down the tree; WriteRegistroE990 closes the block and must run last, because it takes the
// line count. The New methods here attach a record to the latest parent, so parents come first.
const TLayoutRegistro<TRegistroE100> kLayoutE100{"E100", {
    Campo("DT_INI", &TRegistroE100::fDT_INI, VazioSeZero(fData())),
    Campo("DT_FIN", &TRegistroE100::fDT_FIN, VazioSeZero(fData())),
}};

using R110 = TRegistroE110;
// The totals and balances are written as stored; nothing here adds them up, so whoever fills the
// record supplies consistent values.
const TLayoutRegistro<R110> kLayoutE110{"E110", {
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

const TLayoutRegistro<TRegistroE111> kLayoutE111{"E111", {
    Campo("COD_AJ_APUR", &TRegistroE111::fCOD_AJ_APUR, fTexto()),
    Campo("DESCR_COMPL_AJ", &TRegistroE111::fDESCR_COMPL_AJ, fTexto()),
    Campo("VL_AJ_APUR", &TRegistroE111::fVL_AJ_APUR, fNumero(2)),
}};

// E112 IND_PROC: 0 SEFAZ, 1 Federal, 2 State courts, 3 SECEX/RFB, 9 others.
int64_t indProcE112(TZOVaOrigemProcesso p)
{
    // Relies on the order of the enumeration: values up to opSecexRFB are written as their ordinal
    // and the rest become 9. Reordering the enumerators would change the file.
    return p <= opSecexRFB ? int64_t(p) : 9;
}

const TLayoutRegistro<TRegistroE112> kLayoutE112{"E112", {
    Campo("NUM_DA", &TRegistroE112::fNUM_DA, fTexto()),
    Campo("NUM_PROC", &TRegistroE112::fNUM_PROC, fTexto()),
    Campo("IND_PROC", [](const TRegistroE112 &r) { return indProcE112(r.fIND_PROC); }, fInteiro()),
    Campo("PROC", &TRegistroE112::fPROC, fTexto()),
    Campo("TXT_COMPL", &TRegistroE112::fTXT_COMPL, fTexto()),
}};

// Layout "003" put the key before the item; from "004" on the key is the last field, from 2017.
using R113 = TRegistroE113;
auto layout003 = [](const TContextoSPED &c) { return c.CodVer == vlVersao102; };
// Excludes layout003, so at most one of the two key fields passes. Outside that layout the start
// date decides: 31/12/2016 gives no key field, 01/01/2017 gives one.
auto depois003Desde2017 = [](const TContextoSPED &c) {
    return c.CodVer != vlVersao102 && c.DT_INI >= EncodeDate(2017, 1, 1);
};
// Both key entries read fCHV_NFE, so callers fill one member and the layout picks its position.
const TLayoutRegistro<R113> kLayoutE113{"E113", {
    Campo("COD_PART", &R113::fCOD_PART, fTexto()),
    Campo("COD_MOD", &R113::fCOD_MOD, fTexto()),
    Campo("SER", &R113::fSER, fTexto()),
    Campo("SUB", &R113::fSUB, fTexto()),
    Campo("NUM_DOC", &R113::fNUM_DOC, fTexto()),
    Campo("DT_DOC", &R113::fDT_DOC, VazioSeZero(fData())),
    Campo("CHV_NFE", &R113::fCHV_NFE, fTexto()).Se(layout003),
    Campo("COD_ITEM", &R113::fCOD_ITEM, fTexto()),
    Campo("VL_AJ_ITEM", &R113::fVL_AJ_ITEM, fNumero(2)),
    Campo("CHV_DOCe", &R113::fCHV_NFE, fTexto()).Se(depois003Desde2017),
}};

const TLayoutRegistro<TRegistroE115> kLayoutE115{"E115", {
    Campo("COD_INF_ADIC", &TRegistroE115::fCOD_INF_ADIC, fTexto()),
    Campo("VL_INF_ADIC", &TRegistroE115::fVL_INF_ADIC, fNumero(2)),
    Campo("DESCR_COMPL_AJ", &TRegistroE115::fDESCR_COMPL_AJ, fTexto()),
}};

// E116 IND_PROC: as E112, but "not informed" is an empty field.
std::string indProcE116(TZOVaOrigemProcesso p)
{
    // Returns text because an integer could not stand for an empty field; opOutros gives "9", and
    // any other value past opSecexRFB gives "".
    return p <= opSecexRFB ? std::to_string(int(p)) : p == opOutros ? "9" : "";
}

using R116 = TRegistroE116;
const TLayoutRegistro<R116> kLayoutE116{"E116", {
    Campo("COD_OR", &R116::fCOD_OR, fTexto()),
    Campo("VL_OR", &R116::fVL_OR, fNumero(2)),
    Campo("DT_VCTO", &R116::fDT_VCTO, VazioSeZero(fData())),
    Campo("COD_REC", &R116::fCOD_REC, fTexto()),
    Campo("NUM_PROC", &R116::fNUM_PROC, fTexto()),
    Campo("IND_PROC", [](const R116 &r) { return indProcE116(r.fIND_PROC); }, fTexto()),
    Campo("PROC", &R116::fPROC, fTexto()),
    Campo("TXT_COMPL", &R116::fTXT_COMPL, fTexto()),
    Campo("MES_REF", &R116::fMES_REF, fTexto()).Se(DesdeVersao(vlVersao103)),
}};

// Stands in when no handlers were set, so the closing code can read its members without testing a
// pointer each time.
const TEventsBloco_E kSemEventos{};

} // namespace

TRegistroE110 &TBloco_E::E110Pai(const char *Filho)
{
    // The search runs over the E100 list because E110 is a single member of each E100, not a list
    // of its own.
    return UltimoPai<std::runtime_error>(fAbertura->RegistroE100, Filho, "E110").RegistroE110;
}

TRegistroE112 &TBloco_E::RegistroE112New()
{
    TRegistroE110 &e110 = fAbertura->RegistroE100.Ultimo().RegistroE110;
    // The record goes under the last E111 of the last E100, so add the E112 and E113 records
    // before the next E111.
    return UltimoPai<std::runtime_error>(e110.RegistroE111, "E112", "E111").RegistroE112.New();
}

TRegistroE113 &TBloco_E::RegistroE113New()
{
    TRegistroE110 &e110 = fAbertura->RegistroE100.Ultimo().RegistroE110;
    return UltimoPai<std::runtime_error>(e110.RegistroE111, "E113", "E111").RegistroE113.New();
}

void TBloco_E::WriteRegistroE001()
{
    EscreveAbertura("E001", *fAbertura);
    // Records in the tree are left out of the file unless the movement indicator says there is
    // data; the opening call runs either way.
    if (fAbertura->fIND_MOV == imComDados)
        WriteRegistroE100();
}

void TBloco_E::WriteRegistroE100()
{
    // Writing E110 from the callback keeps each period together with its own apuration.
    EscreveLista(kLayoutE100, fAbertura->RegistroE100,
                 [&](const TRegistroE100 &e100) { WriteRegistroE110(e100.RegistroE110); });
}

void TBloco_E::WriteRegistroE110(const TRegistroE110 &E110)
{
    EscreveRegistro(kLayoutE110, E110);
    EscreveLista(kLayoutE111, E110.RegistroE111, [&](const TRegistroE111 &e111) {
        // Nested so that children follow their own parent: two E111 with one E112 each give E111,
        // E112, E111, E112.
        EscreveLista(kLayoutE112, e111.RegistroE112);
        EscreveLista(kLayoutE113, e111.RegistroE113);
    });
    EscreveLista(kLayoutE115, E110.RegistroE115);
    // Layouts "001" and "002" had no E116 layout that this writer knows; nothing is written for them.
    if (COD_VER() >= vlVersao102)
        EscreveLista(kLayoutE116, E110.RegistroE116);
}

void TBloco_E::WriteRegistroE990()
{
    const TEventsBloco_E &ev = fEventos ? *fEventos : kSemEventos;
    EscreveEncerramento("E990", ev.OnBeforeWriteRegistroE990, ev.OnWriteRegistroE990, ev.OnAfterWriteRegistroE990);
    // Read after the closing line is written so that E990 is included: 20 lines before it give 21.
    fEncerramento->fQTD_LIN_E = LinhasEscritas();
}

} // namespace efd_icms
