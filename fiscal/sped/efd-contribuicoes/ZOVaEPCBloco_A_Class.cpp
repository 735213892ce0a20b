// ZOVaEPCBloco_A_Class.cpp - EFD-Contribuições block A.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_A_Class.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

// Checks and writes the establishments of block A, then their service documents with the details
// of each. WriteRegistros supplies two functions to EscreveEstabelecimentos, one for the A010 line
// and one for the documents below it, and the second leads to WriteRegistroA100. Cancelled
// documents are stripped just before their A100 line, so the layouts need no special case for them
// and simply format what is left. The layouts depend on the difference between an empty and a zero
// amount.
const TLayoutRegistro<TRegistroA010> LA010{"A010", {Campo("CNPJ", &TRegistroA010::fCNPJ, VazioSeZero(fTexto(14)))}};

const TLayoutRegistro<TRegistroA100> LA100{"A100",
                                           {Campo("IND_OPER", &TRegistroA100::fIND_OPER, fInteiro()),
                                            Campo("IND_EMIT", &TRegistroA100::fIND_EMIT, fInteiro()),
                                            Campo("COD_PART", &TRegistroA100::fCOD_PART, fTextoV),
                                            CampoCodigo<CodSitToStr>("COD_SIT", &TRegistroA100::fCOD_SIT, fTextoV),
                                            Campo("SER", &TRegistroA100::fSER, fTextoV),
                                            Campo("SUB", &TRegistroA100::fSUB, fTextoV),
                                            Campo("NUM_DOC", &TRegistroA100::fNUM_DOC, fTextoV),
                                            Campo("CHV_NFSE", &TRegistroA100::fCHV_NFSE, fTextoV),
                                            Campo("DT_DOC", &TRegistroA100::fDT_DOC, fDataV),
                                            Campo("DT_EXE_SERV", &TRegistroA100::fDT_EXE_SERV, fDataV),
                                            Campo("VL_DOC", &TRegistroA100::fVL_DOC, fValorNulo),
                                            Campo(
                                                "IND_PGTO",
                                                [](const TRegistroA100 &r) {
                                                    // The codes 0, 1 and 9 are mapped by hand and do not
                                                    // rely on the enum's numbering. Any other value,
                                                    // tpNenhum included, gives an empty field.
                                                    return r.fIND_PGTO == tpVista          ? "0"
                                                           : r.fIND_PGTO == tpPrazo        ? "1"
                                                           : r.fIND_PGTO == tpSemPagamento ? "9"
                                                                                           : "";
                                                },
                                                fTextoV),
                                            Campo("VL_DESC", &TRegistroA100::fVL_DESC, fValorNulo),
                                            Campo("VL_BC_PIS", &TRegistroA100::fVL_BC_PIS, fValorNulo),
                                            Campo("VL_PIS", &TRegistroA100::fVL_PIS, fValorNulo),
                                            Campo("VL_BC_COFINS", &TRegistroA100::fVL_BC_COFINS, fValorNulo),
                                            Campo("VL_COFINS", &TRegistroA100::fVL_COFINS, fValorNulo),
                                            Campo("VL_PIS_RET", &TRegistroA100::fVL_PIS_RET, fValorNulo),
                                            Campo("VL_COFINS_RET", &TRegistroA100::fVL_COFINS_RET, fValorNulo),
                                            Campo("VL_ISS", &TRegistroA100::fVL_ISS, fValorNulo)}};

const TLayoutRegistro<TRegistroA110> LA110{
    "A110",
    {Campo("COD_INF", &TRegistroA110::fCOD_INF, fTextoV), Campo("TXT_COMPL", &TRegistroA110::fTXT_COMPL, fTextoV)}};

const auto LA111 = LayoutProcesso("A111");

const TLayoutRegistro<TRegistroA120> LA120{"A120",
                                           {Campo("VL_TOT_SERV", &TRegistroA120::fVL_TOT_SERV, fValorNulo),
                                            Campo("VL_BC_PIS", &TRegistroA120::fVL_BC_PIS, fValorNulo),
                                            Campo("VL_PIS_IMP", &TRegistroA120::fVL_PIS_IMP, fValorNulo),
                                            Campo("DT_PAG_PIS", &TRegistroA120::fDT_PAG_PIS, fDataV),
                                            Campo("VL_BC_COFINS", &TRegistroA120::fVL_BC_COFINS, fValorNulo),
                                            Campo("VL_COFINS_IMP", &TRegistroA120::fVL_COFINS_IMP, fValorNulo),
                                            Campo("DT_PAG_COFINS", &TRegistroA120::fDT_PAG_COFINS, fDataV),
                                            Campo("LOC_EXE_SERV", &TRegistroA120::fLOC_EXE_SERV, fInteiro())}};

// The rates use fNumeroNulo(4) and the amounts fValorNulo; both take TVariantSPED fields, which
// may hold no value.
const TLayoutRegistro<TRegistroA170> LA170{
    "A170",
    {Campo("NUM_ITEM", &TRegistroA170::fNUM_ITEM, fInteiro()), Campo("COD_ITEM", &TRegistroA170::fCOD_ITEM, fTextoV),
     Campo("DESCR_COMPL", &TRegistroA170::fDESCR_COMPL, fTextoV),
     Campo("VL_ITEM", &TRegistroA170::fVL_ITEM, fValorNulo), Campo("VL_DESC", &TRegistroA170::fVL_DESC, fValorNulo),
     CampoCodigo<CodigoNatBcCred>("NAT_BC_CRED", &TRegistroA170::fNAT_BC_CRED, fTextoV),
     Campo(
         "IND_ORIG_CRED",
         [](const TRegistroA170 &r) {
             // opcVazio must be caught first, or its enum number would be printed as if it were a
             // real origin. Other values print their number, so the order of the enumerators is
             // part of the file format.
             return r.fIND_ORIG_CRED == opcVazio ? std::string() : std::to_string(unsigned(r.fIND_ORIG_CRED));
         },
         fTextoV),
     CampoCodigo<CstPisToStr>("CST_PIS", &TRegistroA170::fCST_PIS, fTextoV),
     Campo("VL_BC_PIS", &TRegistroA170::fVL_BC_PIS, fValorNulo),
     Campo("ALIQ_PIS", &TRegistroA170::fALIQ_PIS, fNumeroNulo(4)), Campo("VL_PIS", &TRegistroA170::fVL_PIS, fValorNulo),
     CampoCodigo<CstCofinsToStr>("CST_COFINS", &TRegistroA170::fCST_COFINS, fTextoV),
     Campo("VL_BC_COFINS", &TRegistroA170::fVL_BC_COFINS, fValorNulo),
     Campo("ALIQ_COFINS", &TRegistroA170::fALIQ_COFINS, fNumeroNulo(4)),
     Campo("VL_COFINS", &TRegistroA170::fVL_COFINS, fValorNulo), Campo("COD_CTA", &TRegistroA170::fCOD_CTA, fTextoV),
     Campo("COD_CCUS", &TRegistroA170::fCOD_CCUS, fTextoV)}};

} // namespace

void TBloco_A::WriteRegistros()
{
    // The A010 function takes a const establishment, the document function a modifiable one,
    // because writing the documents changes them.
    EscreveEstabelecimentos(
        fRegistroA001->RegistroA010, "A010",
        [this](const TRegistroA010 &e) {
            // Checked before the line is written, so that the message comes ahead of the A010 it
            // concerns. The CNPJ in the braces fills the %s.
            Check(funChecaCNPJ(e.fCNPJ), "(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!", {e.fCNPJ});
            EscreveRegistro(LA010, e);
        },
        [this](TRegistroA010 &e) { WriteRegistroA100(e); });
}

// Writes every document of one establishment, each with its details right behind it. The parameter
// is not const because the documents are edited and their list is run through Esvazia, so a caller
// should not count on finding them unchanged afterwards.
void TBloco_A::WriteRegistroA100(TRegistroA010 &e)
{
    // Has to be a named variable: it lives until the method returns and so spans all the
    // documents, where an unnamed temporary would be destroyed at the end of this statement.
    TContextoFixo fixo(*this);
    e.RegistroA100.Esvazia([this](TRegistroA100 &d) {
        // A cancelled service document keeps only its identification, as a cancelled C100 does.
        if (d.fCOD_SIT == sdfCancelado)
        {
            // What survives is the operation and issuer indicators, the participant, the status,
            // the series, subseries and number. A cancelled document 123 worth 500.00 goes out
            // with its number and status, but with no key, date, payment type or amount.
            d.fCHV_NFSE.clear();
            d.fDT_DOC = d.fDT_EXE_SERV = TDateTime();
            // Needed because the default tpVista would still print "0"; tpNenhum matches none of
            // the codes in the A100 layout.
            d.fIND_PGTO = tpNenhum;
            // Lists all nine amounts of TRegistroA100; an amount added to the struct must be added
            // here too, or cancelled documents would keep it. Assigning std::monostate empties the
            // field, whereas 0 would still be a value.
            for (TVariantSPED *v : {&d.fVL_DOC, &d.fVL_DESC, &d.fVL_BC_PIS, &d.fVL_PIS, &d.fVL_BC_COFINS, &d.fVL_COFINS,
                                    &d.fVL_PIS_RET, &d.fVL_COFINS_RET, &d.fVL_ISS})
                *v = std::monostate();
        }
        EscreveRegistro(LA100, d);
        // The details follow in ascending register order, each list complete before the next: two
        // A110 and two A170 come out as A110, A110, A170, A170.
        EscreveLista(d.RegistroA110, LA110);
        EscreveLista(d.RegistroA111, LA111);
        EscreveLista(d.RegistroA120, LA120);
        EscreveLista(d.RegistroA170, LA170);
    });
}

} // namespace ZOVaEPC
