// ZOVaEFDBloco_B.cpp - block B of the EFD ICMS/IPI file (Guia Prático, registers B020 to B510).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_B.h"

namespace efd_icms
{
namespace
{

using R020 = TRegistroB020;
// The fields go out in the order listed, so moving an entry shifts the columns of the line.
// IND_OPER and IND_EMIT are written as the numbers of their enumerators, while COD_SIT is
// translated by CodSitToStr. DT_DOC is left empty when the date was not set; the amounts have no
// such wrapper.
const TLayoutRegistro<R020> kLayoutB020{"B020",
                                        {
                                            Campo("IND_OPER", &R020::fIND_OPER, fInteiro()),
                                            Campo("IND_EMIT", &R020::fIND_EMIT, fInteiro()),
                                            Campo("COD_PART", &R020::fCOD_PART, fTexto()),
                                            Campo("COD_MOD", &R020::fCOD_MOD, fTexto()),
                                            CampoCodigo<CodSitToStr>("COD_SIT", &R020::fCOD_SIT, fTexto()),
                                            Campo("SER", &R020::fSER, fTexto()),
                                            Campo("NUM_DOC", &R020::fNUM_DOC, fTexto()),
                                            Campo("CHV_NFE", &R020::fCHV_NFE, fTexto()),
                                            Campo("DT_DOC", &R020::fDT_DOC, VazioSeZero(fData())),
                                            Campo("COD_MUN_SERV", &R020::fCOD_MUN_SERV, fTexto()),
                                            Campo("VL_CONT", &R020::fVL_CONT, fNumero(2)),
                                            Campo("VL_MAT_TERC", &R020::fVL_MAT_TERC, fNumero(2)),
                                            Campo("VL_SUB", &R020::fVL_SUB, fNumero(2)),
                                            Campo("VL_ISNT_ISS", &R020::fVL_ISNT_ISS, fNumero(2)),
                                            Campo("VL_DED_BC", &R020::fVL_DED_BC, fNumero(2)),
                                            Campo("VL_BC_ISS", &R020::fVL_BC_ISS, fNumero(2)),
                                            Campo("VL_BC_ISS_RT", &R020::fVL_BC_ISS_RT, fNumero(2)),
                                            Campo("VL_ISS_RT", &R020::fVL_ISS_RT, fNumero(2)),
                                            Campo("VL_ISS", &R020::fVL_ISS, fNumero(2)),
                                            Campo("COD_INF_OBS", &R020::fCOD_INF_OBS, fTexto()),
                                        }};

// One layout serves two register types with the same fields. The members belong to the base
// TValoresAliquotaB while the layout is typed for the derived R, so CampoDe<R> is given the record
// type explicitly; Campo would take it from the member pointer.
template <class R>
TLayoutRegistro<R> layoutValoresAliquota(std::string_view codigo)
{
    using V = TValoresAliquotaB;
    return {codigo,
            {
                CampoDe<R>("VL_CONT_P", &V::fVL_CONT_P, fNumero(2)),
                CampoDe<R>("VL_BC_ISS_P", &V::fVL_BC_ISS_P, fNumero(2)),
                CampoDe<R>("ALIQ_ISS", &V::fALIQ_ISS, fNumero(2)),
                CampoDe<R>("VL_ISS_P", &V::fVL_ISS_P, fNumero(2)),
                CampoDe<R>("VL_ISNT_ISS_P", &V::fVL_ISNT_ISS_P, fNumero(2)),
                CampoDe<R>("COD_SERV", &V::fCOD_SERV, fTexto()),
            }};
}
// Same columns under two codes: B025 details a B020 document and B035 a B030 series. A change in
// the template reaches both.
const auto kLayoutB025 = layoutValoresAliquota<TRegistroB025>("B025");
const auto kLayoutB035 = layoutValoresAliquota<TRegistroB035>("B035");

using R030 = TRegistroB030;
// Here the four amounts are empty when zero, unlike those of B020. QTD_CANC is a Currency written
// with no decimals and has no such wrapper.
const TLayoutRegistro<R030> kLayoutB030{"B030",
                                        {
                                            Campo("COD_MOD", &R030::fCOD_MOD, fTexto()),
                                            Campo("SER", &R030::fSER, fTexto()),
                                            Campo("NUM_DOC_INI", &R030::fNUM_DOC_INI, fTexto()),
                                            Campo("NUM_DOC_FIN", &R030::fNUM_DOC_FIN, fTexto()),
                                            Campo("DT_DOC", &R030::fDT_DOC, VazioSeZero(fData())),
                                            Campo("QTD_CANC", &R030::fQTD_CANC, fNumero(0)),
                                            Campo("VL_CONT", &R030::fVL_CONT, VazioSeZero(fNumero(2))),
                                            Campo("VL_ISNT_ISS", &R030::fVL_ISNT_ISS, VazioSeZero(fNumero(2))),
                                            Campo("VL_BC_ISS", &R030::fVL_BC_ISS, VazioSeZero(fNumero(2))),
                                            Campo("VL_ISS", &R030::fVL_ISS, VazioSeZero(fNumero(2))),
                                            Campo("COD_INF_OBS", &R030::fCOD_INF_OBS, fTexto()),
                                        }};

using R350 = TRegistroB350;
// CTA_COSIF and COD_SERV carry a width, 8 and 4, while the COD_SERV of B025 and B420 does not.
const TLayoutRegistro<R350> kLayoutB350{"B350",
                                        {
                                            Campo("COD_CTD", &R350::fCOD_CTD, fTexto()),
                                            Campo("CTA_ISS", &R350::fCTA_ISS, fTexto()),
                                            Campo("CTA_COSIF", &R350::fCTA_COSIF, fTexto(8)),
                                            Campo("QTD_OCOR", &R350::fQTD_OCOR, fNumero(0)),
                                            Campo("COD_SERV", &R350::fCOD_SERV, fTexto(4)),
                                            Campo("VL_CONT", &R350::fVL_CONT, fNumero(2)),
                                            Campo("VL_BC_ISS", &R350::fVL_BC_ISS, fNumero(2)),
                                            Campo("ALIQ_ISS", &R350::fALIQ_ISS, fNumero(2)),
                                            Campo("VL_ISS", &R350::fVL_ISS, fNumero(2)),
                                            Campo("COD_INF_OBS", &R350::fCOD_INF_OBS, fTexto()),
                                        }};

using R420 = TRegistroB420;
const TLayoutRegistro<R420> kLayoutB420{"B420",
                                        {
                                            Campo("VL_CONT", &R420::fVL_CONT, fNumero(2)),
                                            Campo("VL_BC_ISS", &R420::fVL_BC_ISS, fNumero(2)),
                                            Campo("ALIQ_ISS", &R420::fALIQ_ISS, fNumero(2)),
                                            Campo("VL_ISNT_ISS", &R420::fVL_ISNT_ISS, fNumero(2)),
                                            Campo("VL_ISS", &R420::fVL_ISS, fNumero(2)),
                                            Campo("COD_SERV", &R420::fCOD_SERV, fTexto()),
                                        }};

using R440 = TRegistroB440;
// IND_OPER goes through IndOperToStr here, whereas B020 writes the same enumeration type as a
// number. Keep the two apart when changing the enumeration.
const TLayoutRegistro<R440> kLayoutB440{"B440",
                                        {
                                            CampoCodigo<IndOperToStr>("IND_OPER", &R440::fIND_OPER, fTexto()),
                                            Campo("COD_PART", &R440::fCOD_PART, fTexto()),
                                            Campo("VL_CONT_RT", &R440::fVL_CONT_RT, fNumero(2)),
                                            Campo("VL_BC_ISS_RT", &R440::fVL_BC_ISS_RT, fNumero(2)),
                                            Campo("VL_ISS_RT", &R440::fVL_ISS_RT, fNumero(2)),
                                        }};

using R460 = TRegistroB460;
// Three of the fields are enumerations, each with its own conversion to the code in the file. A
// new enumerator needs its code in the conversion function, not here.
const TLayoutRegistro<R460> kLayoutB460{"B460",
                                        {
                                            CampoCodigo<IndicadorDeducaoToStr>("IND_DED", &R460::fIND_DED, fTexto()),
                                            Campo("VL_DED", &R460::fVL_DED, fNumero(2)),
                                            Campo("NUM_PROC", &R460::fNUM_PROC, fTexto()),
                                            CampoCodigo<IndicadorProcessoToStr>("IND_PROC", &R460::fIND_PROC, fTexto()),
                                            Campo("PROC", &R460::fPROC, fTexto()),
                                            Campo("COD_INF_OBS", &R460::fCOD_INF_OBS, fTexto()),
                                            CampoCodigo<IndicadorObrigacaoToStr>("IND_OBR", &R460::fIND_OBR, fTexto()),
                                        }};

using R470 = TRegistroB470;
// The order differs from that of the B020 columns, for instance VL_ISS comes before VL_ISS_RT here
// and after it there, so the lists cannot be copied from one another.
const TLayoutRegistro<R470> kLayoutB470{"B470",
                                        {
                                            Campo("VL_CONT", &R470::fVL_CONT, fNumero(2)),
                                            Campo("VL_MAT_TERC", &R470::fVL_MAT_TERC, fNumero(2)),
                                            Campo("VL_MAT_PROP", &R470::fVL_MAT_PROP, fNumero(2)),
                                            Campo("VL_SUB", &R470::fVL_SUB, fNumero(2)),
                                            Campo("VL_ISNT", &R470::fVL_ISNT, fNumero(2)),
                                            Campo("VL_DED_BC", &R470::fVL_DED_BC, fNumero(2)),
                                            Campo("VL_BC_ISS", &R470::fVL_BC_ISS, fNumero(2)),
                                            Campo("VL_BC_ISS_RT", &R470::fVL_BC_ISS_RT, fNumero(2)),
                                            Campo("VL_ISS", &R470::fVL_ISS, fNumero(2)),
                                            Campo("VL_ISS_RT", &R470::fVL_ISS_RT, fNumero(2)),
                                            Campo("VL_DED", &R470::fVL_DED, fNumero(2)),
                                            Campo("VL_ISS_REC", &R470::fVL_ISS_REC, fNumero(2)),
                                            Campo("VL_ISS_ST", &R470::fVL_ISS_ST, fNumero(2)),
                                            Campo("VL_ISS_REC_UNI", &R470::fVL_ISS_REC_UNI, fNumero(2)),
                                        }};

// QTD_PROF is a count held in a Currency, hence the format with no decimals between two amounts
// with two.
const TLayoutRegistro<TRegistroB500> kLayoutB500{"B500",
                                                 {
                                                     Campo("VL_REC", &TRegistroB500::fVL_REC, fNumero(2)),
                                                     Campo("QTD_PROF", &TRegistroB500::fQTD_PROF, fNumero(0)),
                                                     Campo("VL_OR", &TRegistroB500::fVL_OR, fNumero(2)),
                                                 }};

using R510 = TRegistroB510;
const TLayoutRegistro<R510> kLayoutB510{"B510",
                                        {
                                            Campo("IND_PROF", &R510::fIND_PROF, fTexto()),
                                            Campo("IND_ESC", &R510::fIND_ESC, fTexto()),
                                            Campo("IND_SOC", &R510::fIND_SOC, fTexto()),
                                            Campo("CPF", &R510::fCPF, fTexto()),
                                            Campo("NOME", &R510::fNOME, fTexto()),
                                        }};

} // namespace

// Writes the opening line and, when the block has data, the registers under it. UF() and fIND_MOV
// must be set before the call, as they decide whether anything beyond the opening is written.
void TBloco_B::WriteRegistroB001()
{
    // Only taxpayers of the Federal District fill block B; for the others it is a block without data, and
    // its opening line says so.
    if (UF() != "DF")
        fAbertura->fIND_MOV = imSemDados;
    // The opening line goes out only while the block is still empty, so calling the method again
    // does not repeat it.
    if (LinhasEscritas() == 0)
        EscreveAbertura("B001", *fAbertura);
    // Records in the tree are not enough: with any other indicator they stay unwritten. For a
    // taxpayer outside the Federal District the assignment above leads here, so the block holds
    // just B001 and its closing line.
    if (fAbertura->fIND_MOV != imComDados)
        return;
    // The calls follow the register codes, and each one finishes its own children before the next
    // kind starts.
    WriteRegistroB020(*fAbertura);
    WriteRegistroB030(*fAbertura);
    WriteRegistroB350(*fAbertura);
    WriteRegistroB420(*fAbertura);
    WriteRegistroB440(*fAbertura);
    WriteRegistroB460(*fAbertura);
    WriteRegistroB470(*fAbertura);
    WriteRegistroB500(*fAbertura);
}

// Takes a non-const parent because the list is emptied while it is written. The callback writes
// the B025 lines of each document directly after that document, since the line itself names no
// parent and only its position ties it to one.
void TBloco_B::WriteRegistroB020(TRegistroB001 &Pai)
{
    EscreveEsvaziando(kLayoutB020, Pai.RegistroB020, [&](const TRegistroB020 &r) { WriteRegistroB025(r); });
}

// Same scheme as B020: the B035 lines follow their own B030, and the list is emptied on the way,
// which frees the memory of large files early.
void TBloco_B::WriteRegistroB030(TRegistroB001 &Pai)
{
    EscreveEsvaziando(kLayoutB030, Pai.RegistroB030, [&](const TRegistroB030 &r) { WriteRegistroB035(r); });
}

// Reached only through the callback of WriteRegistroB020, so Pai is the document whose line has
// just gone out. An empty list adds no line.
void TBloco_B::WriteRegistroB025(const TRegistroB020 &Pai)
{
    EscreveLista(kLayoutB025, Pai.RegistroB025);
}

void TBloco_B::WriteRegistroB035(const TRegistroB030 &Pai)
{
    EscreveLista(kLayoutB035, Pai.RegistroB035);
}

void TBloco_B::WriteRegistroB350(const TRegistroB001 &Pai)
{
    EscreveLista(kLayoutB350, Pai.RegistroB350);
}

void TBloco_B::WriteRegistroB420(const TRegistroB001 &Pai)
{
    EscreveLista(kLayoutB420, Pai.RegistroB420);
}

void TBloco_B::WriteRegistroB440(const TRegistroB001 &Pai)
{
    EscreveLista(kLayoutB440, Pai.RegistroB440);
}

void TBloco_B::WriteRegistroB460(const TRegistroB001 &Pai)
{
    EscreveLista(kLayoutB460, Pai.RegistroB460);
}

void TBloco_B::WriteRegistroB470(const TRegistroB001 &Pai)
{
    EscreveLista(kLayoutB470, Pai.RegistroB470);
}

// The B510 lines of a B500 are written before the next B500, for example B500, B510, B510, B500.
void TBloco_B::WriteRegistroB500(const TRegistroB001 &Pai)
{
    EscreveLista(kLayoutB500, Pai.RegistroB500, [&](const TRegistroB500 &r) { WriteRegistroB510(r); });
}

void TBloco_B::WriteRegistroB510(const TRegistroB500 &Pai)
{
    EscreveLista(kLayoutB510, Pai.RegistroB510);
}

// Call it after the last WriteRegistroB001, as it closes the block.
void TBloco_B::WriteRegistroB990()
{
    EscreveEncerramento("B990");
    // Read after the closing line has been written, so the total includes that line. With B001,
    // two B020 and two B025 written, the count is 5 before B990 and the field ends up as 6.
    fEncerramento->fQTD_LIN_B = LinhasEscritas();
}

} // namespace efd_icms
