// ZOVaEPCBloco_0_Class.cpp - EFD-Contribuições block 0: register layouts and writer.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0_Class.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace ZOVaEPC
{
namespace
{

// A zero-filled text field: filled only when the value is there, an empty value stays an empty field.
constexpr TFormato fTextoN(int n)
{
    return VazioSeZero(fTexto(n));
}

// Gives the number without padding, for one-digit codes taken from an enumerator's value;
// DoisDigitos does the same for two-digit ones.
std::string Ordinal(unsigned v)
{
    return std::to_string(v);
}
// Accepts the country code with or without its leading zero. An empty country does not count as
// Brazil, so such a participant has its city left out.
bool Brasileiro(const TRegistro0150 &r)
{
    return r.fCOD_PAIS == "01058" || r.fCOD_PAIS == "1058";
}

// The order of the fields is the order of the line, which SPED reads by position, so a field can't
// be moved or dropped. Several codes are enumerator values written as they are, while members
// whose value is not their code are picked out by hand: indNenhum and indNatPJNenhum give an empty
// field, and indAtivoOutros gives "9".
const TLayoutRegistro<TRegistro0000> L0000{
    "0000",
    {CampoCodigo<CodVerToStr>("COD_VER", &TRegistro0000::fCOD_VER, fTextoV),
     Campo("TIPO_ESCRIT", &TRegistro0000::fTIPO_ESCRIT, fInteiro()),
     Campo(
         "IND_SIT_ESP",
         [](const TRegistro0000 &r) { return r.fIND_SIT_ESP == indNenhum ? "" : Ordinal(r.fIND_SIT_ESP); }, fTextoV),
     Campo(
         "NUM_REC_ANTERIOR",
         [](const TRegistro0000 &r) {
             // The receipt of the earlier file makes sense only for a rectifying one, so a
             // leftover number in an original file is dropped here.
             return r.fTIPO_ESCRIT == tpEscrRetificadora ? r.fNUM_REC_ANTERIOR : std::string();
         },
         fTextoV),
     Campo("DT_INI", &TRegistro0000::fDT_INI, fDataV), Campo("DT_FIN", &TRegistro0000::fDT_FIN, fDataV),
     Campo("NOME", &TRegistro0000::fNOME, fTextoV), Campo("CNPJ", &TRegistro0000::fCNPJ, fTextoV),
     Campo("UF", &TRegistro0000::fUF, fTextoV), Campo("COD_MUN", &TRegistro0000::fCOD_MUN, fInteiro(7)),
     Campo("SUFRAMA", &TRegistro0000::fSUFRAMA, fTextoN(9)),
     Campo(
         "IND_NAT_PJ",
         [](const TRegistro0000 &r) { return r.fIND_NAT_PJ == indNatPJNenhum ? "" : DoisDigitos(r.fIND_NAT_PJ); },
         fTextoV),
     Campo(
         "IND_ATIV", [](const TRegistro0000 &r) { return r.fIND_ATIV == indAtivoOutros ? "9" : Ordinal(r.fIND_ATIV); },
         fTextoV)}};

// The SCP code is filled to 14 characters when present; the description and the complement go as
// typed.
const TLayoutRegistro<TRegistro0035> L0035{"0035",
                                           {Campo("COD_SCP", &TRegistro0035::fCOD_SCP, fTextoN(14)),
                                            Campo("DESC_SCP", &TRegistro0035::fDESC_SCP, fTextoV),
                                            Campo("INF_COMP", &TRegistro0035::fINF_COMP, fTextoV)}};

// The postal code is filled to eight characters, so "1310100" goes out as "01310100", while CPF
// and CNPJ are not filled and must come complete from the caller.
const TLayoutRegistro<TRegistro0100> L0100{
    "0100",
    {Campo("NOME", &TRegistro0100::fNOME, fTextoV), Campo("CPF", &TRegistro0100::fCPF, fTextoV),
     Campo("CRC", &TRegistro0100::fCRC, fTextoV), Campo("CNPJ", &TRegistro0100::fCNPJ, fTextoV),
     Campo("CEP", &TRegistro0100::fCEP, fTextoN(8)), Campo("END", &TRegistro0100::fEND, fTextoV),
     Campo("NUM", &TRegistro0100::fNUM, fTextoV), Campo("COMPL", &TRegistro0100::fCOMPL, fTextoV),
     Campo("BAIRRO", &TRegistro0100::fBAIRRO, fTextoV), Campo("FONE", &TRegistro0100::fFONE, fTextoN(10)),
     Campo("FAX", &TRegistro0100::fFAX, fTextoN(10)), Campo("EMAIL", &TRegistro0100::fEMAIL, fTextoV),
     Campo("COD_MUN", &TRegistro0100::fCOD_MUN, fInteiro(7))}};

// 0110 as written: the codes the layout version and the regime leave in the line.
struct T0110Linha
{
    // Texts instead of enumerations, because an empty text is how WriteRegistros leaves a code out
    // of the line.
    std::string COD_INC_TRIB, IND_APRO_CRED, COD_TIPO_CONT, IND_REG_CUM;
};
// The last field depends on the layout version held in the context; from vlVersao201 on it is
// present, though its text may still be empty when the regime does not call for it.
const TLayoutRegistro<T0110Linha> L0110{
    "0110",
    {Campo("COD_INC_TRIB", &T0110Linha::COD_INC_TRIB, fTextoV),
     Campo("IND_APRO_CRED", &T0110Linha::IND_APRO_CRED, fTextoV),
     Campo("COD_TIPO_CONT", &T0110Linha::COD_TIPO_CONT, fTextoV),
     Campo("IND_REG_CUM", &T0110Linha::IND_REG_CUM, fTextoV).Se(DesdeVersao(vlVersao201))}};

// The total is a field like the others and is not calculated from the four amounts before it.
const TLayoutRegistro<TRegistro0111> L0111{
    "0111",
    {Campo("REC_BRU_NCUM_TRIB_MI", &TRegistro0111::fREC_BRU_NCUM_TRIB_MI, fValor),
     Campo("REC_BRU_NCUM_NT_MI", &TRegistro0111::fREC_BRU_NCUM_NT_MI, fValor),
     Campo("REC_BRU_NCUM_EXP", &TRegistro0111::fREC_BRU_NCUM_EXP, fValor),
     Campo("REC_BRU_CUM", &TRegistro0111::fREC_BRU_CUM, fValor),
     Campo("REC_BRU_TOTAL", &TRegistro0111::fREC_BRU_TOTAL, fValor)}};

// The month is filled to six characters, so "12014" becomes "012014".
const TLayoutRegistro<TRegistro0120> L0120{"0120",
                                           {Campo("MES_DISPENSA", &TRegistro0120::fMES_DISPENSA, fTextoN(6)),
                                            Campo("INF_COMP", &TRegistro0120::fINF_COMP, fTextoV)}};

// Here the SUFRAMA number goes as typed, unlike in 0000, where a number that is present is filled
// to nine characters.
const TLayoutRegistro<TRegistro0140> L0140{
    "0140",
    {Campo("COD_EST", &TRegistro0140::fCOD_EST, fTextoV), Campo("NOME", &TRegistro0140::fNOME, fTextoV),
     Campo("CNPJ", &TRegistro0140::fCNPJ, fTextoV), Campo("UF", &TRegistro0140::fUF, fTextoV),
     Campo("IE", &TRegistro0140::fIE, fTextoV), Campo("COD_MUN", &TRegistro0140::fCOD_MUN, fInteiro(7)),
     Campo("IM", &TRegistro0140::fIM, fTextoV), Campo("SUFRAMA", &TRegistro0140::fSUFRAMA, fTextoV)}};

const TLayoutRegistro<TRegistro0145> L0145{"0145",
                                           {Campo("COD_INC_TRIB", &TRegistro0145::fCOD_INC_TRIB, fTextoV),
                                            Campo("VL_REC_TOT", &TRegistro0145::fVL_REC_TOT, fValor),
                                            Campo("VL_REC_ATIV", &TRegistro0145::fVL_REC_ATIV, fValor),
                                            Campo("VL_REC_DEMAIS_ATIV", &TRegistro0145::fVL_REC_DEMAIS_ATIV, fValor),
                                            Campo("INFO_COMPL", &TRegistro0145::fINFO_COMPL, fTextoV)}};

// CNPJ and CPF are both in the line, and the one that does not apply stays empty.
const TLayoutRegistro<TRegistro0150> L0150{
    "0150",
    {Campo("COD_PART", &TRegistro0150::fCOD_PART, fTextoV), Campo("NOME", &TRegistro0150::fNOME, fTextoV),
     Campo("COD_PAIS", &TRegistro0150::fCOD_PAIS, fTextoV), Campo("CNPJ", &TRegistro0150::fCNPJ, fTextoV),
     Campo("CPF", &TRegistro0150::fCPF, fTextoV), Campo("IE", &TRegistro0150::fIE, fTextoV),
     // The city is written only for a participant in Brazil (country 1058 of the BACEN table).
     Campo(
         "COD_MUN", [](const TRegistro0150 &r) { return Brasileiro(r) ? std::to_string(r.fCOD_MUN) : std::string(); },
         fTextoN(7)),
     Campo("SUFRAMA", &TRegistro0150::fSUFRAMA, fTextoV), Campo("END", &TRegistro0150::fEND, fTextoV),
     Campo("NUM", &TRegistro0150::fNUM, fTextoV), Campo("COMPL", &TRegistro0150::fCOMPL, fTextoV),
     Campo("BAIRRO", &TRegistro0150::fBAIRRO, fTextoV)}};

const TLayoutRegistro<TRegistro0190> L0190{
    "0190", {Campo("UNID", &TRegistro0190::fUNID, fTextoV), Campo("DESCR", &TRegistro0190::fDESCR, fTextoV)}};

// tiOutras has code 99, far from its position in the enumeration, so it is written by hand; the
// other kinds use their value in two digits. The ICMS rate uses the format for nullable numbers,
// which leaves the field empty when no rate was given.
const TLayoutRegistro<TRegistro0200> L0200{
    "0200",
    {Campo("COD_ITEM", &TRegistro0200::fCOD_ITEM, fTextoV), Campo("DESCR_ITEM", &TRegistro0200::fDESCR_ITEM, fTextoV),
     Campo("COD_BARRA", &TRegistro0200::fCOD_BARRA, fTextoV),
     Campo("COD_ANT_ITEM", &TRegistro0200::fCOD_ANT_ITEM, fTextoV),
     Campo("UNID_INV", &TRegistro0200::fUNID_INV, fTextoV),
     Campo(
         "TIPO_ITEM",
         [](const TRegistro0200 &r) { return r.fTIPO_ITEM == tiOutras ? "99" : DoisDigitos(r.fTIPO_ITEM); }, fTextoV),
     Campo("COD_NCM", &TRegistro0200::fCOD_NCM, fTextoV), Campo("EX_IPI", &TRegistro0200::fEX_IPI, fTextoV),
     Campo("COD_GEN", &TRegistro0200::fCOD_GEN, fTextoV), Campo("COD_LST", &TRegistro0200::fCOD_LST, fTextoV),
     Campo("ALIQ_ICMS", &TRegistro0200::fALIQ_ICMS, fNumeroNulo(2))}};

// The two dates bound the time in which the former description or code was in use; a missing date
// gives an empty field.
const TLayoutRegistro<TRegistro0205> L0205{"0205",
                                           {Campo("DESCR_ANT_ITEM", &TRegistro0205::fDESCR_ANT_ITEM, fTextoV),
                                            Campo("DT_INI", &TRegistro0205::fDT_INI, fDataV),
                                            Campo("DT_FIM", &TRegistro0205::fDT_FIM, fDataV),
                                            Campo("COD_ANT_ITEM", &TRegistro0205::fCOD_ANT_ITEM, fTextoV)}};

const TLayoutRegistro<TRegistro0206> L0206{"0206", {Campo("COD_COMB", &TRegistro0206::fCOD_COMB, fTextoV)}};

// DoisDigitos serves directly as the converter, so the table code is the enumerator's value: 4 is
// written as "04".
const TLayoutRegistro<TRegistro0208> L0208{"0208",
                                           {CampoCodigo<DoisDigitos>("COD_TAB", &TRegistro0208::fCOD_TAB, fTextoV),
                                            Campo("COD_GRU", &TRegistro0208::fCOD_GRU, fTextoV),
                                            Campo("MARCA_COM", &TRegistro0208::fMARCA_COM, fTextoV)}};

const TLayoutRegistro<TRegistro0400> L0400{
    "0400",
    {Campo("COD_NAT", &TRegistro0400::fCOD_NAT, fTextoV), Campo("DESCR_NAT", &TRegistro0400::fDESCR_NAT, fTextoV)}};

const TLayoutRegistro<TRegistro0450> L0450{
    "0450", {Campo("COD_INF", &TRegistro0450::fCOD_INF, fTextoV), Campo("TXT", &TRegistro0450::fTXT, fTextoV)}};

// The account's nature and kind as written; a value outside its type gives a code the checks refuse.
std::string CodNatCC(const TRegistro0500 &r)
{
    // Enumerators count from zero and the codes from one, so value 0 gives "01" and value 3 gives
    // "04". ncgOutras is tested first because its code does not follow from that sum.
    return r.fCOD_NAT_CC == ncgOutras ? "09" : DoisDigitos(r.fCOD_NAT_CC + 1u);
}
std::string IndCta(const TRegistro0500 &r)
{
    // An empty result stands for a value that is neither kind, and the check in WriteRegistros
    // then reports it.
    return r.fIND_CTA == indCTASintetica ? "S" : r.fIND_CTA == indCTAnalitica ? "A" : "";
}

// The nature and the kind come from the same functions that WriteRegistros calls for its checks,
// so the code checked and the code written can't differ.
const TLayoutRegistro<TRegistro0500> L0500{
    "0500",
    {Campo("DT_ALT", &TRegistro0500::fDT_ALT, fDataV), Campo("COD_NAT_CC", CodNatCC, fTextoV),
     Campo("IND_CTA", IndCta, fTextoV), Campo("NIVEL", &TRegistro0500::fNIVEL, fTextoV),
     Campo("COD_CTA", &TRegistro0500::fCOD_CTA, fTextoV), Campo("NOME_CTA", &TRegistro0500::fNOME_CTA, fTextoV),
     Campo("COD_CTA_REF", &TRegistro0500::fCOD_CTA_REF, fTextoV),
     Campo("CNPJ_EST", &TRegistro0500::fCNPJ_EST, fTextoV)}};

const TLayoutRegistro<TRegistro0600> L0600{"0600",
                                           {Campo("DT_ALT", &TRegistro0600::fDT_ALT, fDataV),
                                            Campo("COD_CCUS", &TRegistro0600::fCOD_CCUS, fTextoV),
                                            Campo("CCUS", &TRegistro0600::fCCUS, fTextoV)}};

// The totals are plain amounts with two fixed decimals, whereas the "not in the base" amounts use
// the variant format, since they may be unassigned. Total and excluded amount alternate block by
// block, and the pairs must stay together.
const TLayoutRegistro<TRegistro0900> L0900{
    "0900",
    {Campo("REC_TOTAL_BLOCO_A", &TRegistro0900::fREC_TOTAL_BLOCO_A, fFixo(2)),
     Campo("REC_NRB_BLOCO_A", &TRegistro0900::fREC_NRB_BLOCO_A, fVariante(2)),
     Campo("REC_TOTAL_BLOCO_C", &TRegistro0900::fREC_TOTAL_BLOCO_C, fFixo(2)),
     Campo("REC_NRB_BLOCO_C", &TRegistro0900::fREC_NRB_BLOCO_C, fVariante(2)),
     Campo("REC_TOTAL_BLOCO_D", &TRegistro0900::fREC_TOTAL_BLOCO_D, fFixo(2)),
     Campo("REC_NRB_BLOCO_D", &TRegistro0900::fREC_NRB_BLOCO_D, fVariante(2)),
     Campo("REC_TOTAL_BLOCO_F", &TRegistro0900::fREC_TOTAL_BLOCO_F, fFixo(2)),
     Campo("REC_NRB_BLOCO_F", &TRegistro0900::fREC_NRB_BLOCO_F, fVariante(2)),
     Campo("REC_TOTAL_BLOCO_I", &TRegistro0900::fREC_TOTAL_BLOCO_I, fFixo(2)),
     Campo("REC_NRB_BLOCO_I", &TRegistro0900::fREC_NRB_BLOCO_I, fVariante(2)),
     Campo("REC_TOTAL_BLOCO_1", &TRegistro0900::fREC_TOTAL_BLOCO_1, fFixo(2)),
     Campo("REC_NRB_BLOCO_1", &TRegistro0900::fREC_NRB_BLOCO_1, fVariante(2)),
     Campo("REC_TOTAL_PERIODO", &TRegistro0900::fREC_TOTAL_PERIODO, fFixo(2)),
     Campo("REC_TOTAL_NRB_PERIODO", &TRegistro0900::fREC_TOTAL_NRB_PERIODO, fVariante(2))}};

} // namespace

// ----- TBloco_0 --------------------------------------------------------------------------------------------------

TBloco_0::TBloco_0() : TZOVaEPCBloco("0")
{
    // Header and tree must exist from the start, since the methods below dereference them without
    // testing for null.
    CriaRegistros();
}

// Starts a fresh, empty block by replacing both objects. References obtained earlier from the old
// ones, such as the record returned by Registro0145New, must not be used afterwards.
void TBloco_0::CriaRegistros()
{
    fRegistro0000 = std::make_unique<TRegistro0000>();
    fRegistro0001 = std::make_unique<TRegistro0001>();
}

// Children are always attached to the establishment added last, so the caller must add a 0140 and
// fill its children before adding the next. The two register codes and the error type are handed
// to UltimoPai for the case in which there is no parent.
TRegistro0140 &TBloco_0::Ultimo0140(std::string_view Filho) const
{
    return UltimoPai<std::runtime_error>(fRegistro0001->Registro0140, Filho, "0140");
}

// Adds nothing: it hands out the 0145 embedded in the last establishment, so a second call returns
// the same record with its contents. A 0140 must have been added before.
TRegistro0145 &TBloco_0::Registro0145New()
{
    return fRegistro0001->Registro0140.Ultimo().Registro0145;
}
// Unlike 0145, each call adds a new record to the last establishment's list, even when the
// participant is already there; LocalizaRegistro on that list is the way to avoid duplicates.
TRegistro0150 &TBloco_0::Registro0150New()
{
    return Ultimo0140("0150").Registro0150.New(Arena());
}
TRegistro0190 &TBloco_0::Registro0190New()
{
    return Ultimo0140("0190").Registro0190.New(Arena());
}
TRegistro0200 &TBloco_0::Registro0200New()
{
    return Ultimo0140("0200").Registro0200.New(Arena());
}
TRegistro0400 &TBloco_0::Registro0400New()
{
    return Ultimo0140("0400").Registro0400.New(Arena());
}
TRegistro0450 &TBloco_0::Registro0450New()
{
    return Ultimo0140("0450").Registro0450.New(Arena());
}
// Two levels down: the record goes to the last item of the last establishment, so the former
// descriptions of an item must be added before the next 0200.
TRegistro0205 &TBloco_0::Registro0205New()
{
    const auto &itens = fRegistro0001->Registro0140.Ultimo().Registro0200;
    return UltimoPai<std::runtime_error>(itens, "0205", "0200").Registro0205.New(Arena());
}
// Like 0145, this returns the record embedded in the parent, here the last item. Calling it does
// not by itself cause a line; the fuel code has to be filled.
TRegistro0206 &TBloco_0::Registro0206New()
{
    return fRegistro0001->Registro0140.Ultimo().Registro0200.Ultimo().Registro0206;
}
// The same record on each call for an item, written only once fCOD_TAB has left its default.
TRegistro0208 &TBloco_0::Registro0208New()
{
    return fRegistro0001->Registro0140.Ultimo().Registro0200.Ultimo().Registro0208;
}

// Creates the summary on the first call and returns the same one afterwards, so amounts already
// set are kept. Its mere existence makes the writer produce the 0900 line, even with zero totals.
TRegistro0900 &TBloco_0::Registro0900New()
{
    if (!fRegistro0001->Registro0900)
        fRegistro0001->Registro0900 = std::make_unique<TRegistro0900>();
    return *fRegistro0001->Registro0900;
}

// The checks come before the line, so a message about the header is raised ahead of writing it. An
// empty CNPJ passes the first one, because funChecaCNPJ accepts it.
void TBloco_0::WriteRegistro0000()
{
    const TRegistro0000 &r = *fRegistro0000;
    Check(funChecaCNPJ(r.fCNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.fCNPJ});
    Check(funChecaUF(r.fUF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.fUF});
    Check(funChecaMUN(r.fCOD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
          {std::to_string(r.fCOD_MUN)});
    EscreveRegistro(L0000, r);
}

// 0000 has to be the first line of the file, ahead of 0001, which the base method writes. The
// count keeps it from being written again when the opening is called more than once.
void TBloco_0::WriteAbertura()
{
    if (RegistroCount("0000") == 0)
        WriteRegistro0000();
    TZOVaEPCBloco::WriteAbertura();
}

// Writes the block in ascending register order, each parent followed at once by its children. The
// base calls it only when the opening register is marked as having data.
void TBloco_0::WriteRegistros()
{
    const TRegistro0001 &r = *fRegistro0001;
    // The start of the period decides, not the layout version: a period from 1 February 2014
    // leaves out the 0035 records, one from 1 March 2014 writes them.
    if (DT_INI() >= EncodeDate(2014, 3, 1))
        EscreveLista(r.Registro0035, L0035);
    for (const auto &c : r.Registro0100)
    {
        // Trimmed, so a document made of blanks counts as missing. The message appears only when
        // both are missing; the checks below then judge each number, and accept one left empty.
        Check(!(Trim(c.fCPF).empty() && Trim(c.fCNPJ).empty()), "(0-0100) CONTADOR %s: O CNPJ/CPF é obrigatório!",
              {c.fNOME});
        Check(!c.fCRC.empty(), "(0-0100) CONTADOR %s: O CRC é obrigatório!", {c.fNOME});
        Check(funChecaCPF(c.fCPF), "(0-0100) CONTADOR %s: O CPF \"%s\" digitado é inválido!", {c.fNOME, c.fCPF});
        Check(funChecaCNPJ(c.fCNPJ), "(0-0100) CONTADOR %s: O CNPJ \"%s\" digitado é inválido!", {c.fNOME, c.fCNPJ});
        Check(funChecaMUN(c.fCOD_MUN), "(0-0100) CONTADOR %s: O código do município \"%s\" digitado é inválido!",
              {c.fNOME, std::to_string(c.fCOD_MUN)});
        Check(!c.fNOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
        EscreveRegistro(L0100, c);
    }

    // 0110 is always there when block 0 has data; its codes depend on the layout and the regime.
    const TRegistro0110 &t = r.Registro0110;
    const bool cumulativo = t.fCOD_INC_TRIB == codEscrOpIncCumulativo;
    const TZOVaCodVer ver = fRegistro0000->fCOD_VER;
    // Codes start at one and the enumerators at zero, hence the sum: value 0 is written as "1",
    // value 2 as "3". The fourth code stays empty unless the regime below fills it.
    T0110Linha l{Ordinal(t.fCOD_INC_TRIB + 1u), Ordinal(t.fIND_APRO_CRED + 1u), Ordinal(t.fCOD_TIPO_CONT + 1u), ""};
    // A purely cumulative regime has no credits to apportion, so the method is blanked from
    // vlVersao101 on; earlier layouts still carry the code.
    if (ver >= vlVersao101 && cumulativo)
        l.IND_APRO_CRED.clear();
    // Filled only for a purely cumulative regime outside the financial activity. The detailed
    // accrual option is written as "9", which its position would not give; the others use value
    // plus one.
    if (cumulativo && fRegistro0000->fIND_ATIV != indAtivoFincanceira)
        l.IND_REG_CUM = t.fIND_REG_CUM == codRegimeCompetEscritDetalhada ? "9" : Ordinal(t.fIND_REG_CUM + 1u);
    EscreveRegistro(L0110, l);
    // The revenue split serves to apportion credits in proportion, so it goes only with that
    // method and only when the regime is not purely cumulative. It must come right after 0110, its
    // parent.
    if (t.fCOD_INC_TRIB != codEscrOpIncCumulativo && t.fIND_APRO_CRED == indMetodoDeRateioProporcional)
        EscreveRegistro(L0111, t.Registro0111);

    EscreveLista(r.Registro0120, L0120);
    for (const auto &e : r.Registro0140)
        WriteRegistro0140(e);
    for (const auto &c : r.Registro0500)
    {
        const std::string natureza = CodNatCC(c), indicador = IndCta(c);
        Check(!natureza.empty() && std::string_view("01,02,03,04,05,09,10,99").find(natureza) != std::string_view::npos,
              "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {natureza});
        // IndCta gives an empty text for any other value, which fails here and shows as empty
        // quotes in the message.
        Check(indicador == "S" || indicador == "A",
              "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {indicador});
        EscreveRegistro(L0500, c);
    }
    EscreveLista(r.Registro0600, L0600);
    // A null pointer means that Registro0900New was never called, and then there is no summary
    // line.
    if (r.Registro0900)
        EscreveRegistro(L0900, *r.Registro0900);
}

// Writes one establishment and everything under it before returning, so the next 0140 can't come
// between a parent and its children.
void TBloco_0::WriteRegistro0140(const TRegistro0140 &e)
{
    EscreveRegistro(L0140, e);
    // 0145 (CPRB) is there only when the establishment is under it; its count opens block P.
    if (!e.Registro0145.fCOD_INC_TRIB.empty())
        EscreveRegistro(L0145, e.Registro0145);
    for (const auto &p : e.Registro0150)
    {
        // Neither document is required here, in contrast with the accountant of 0100: a
        // participant without both produces no message, and only the name is mandatory.
        if (!p.fCNPJ.empty())
            Check(funChecaCNPJ(p.fCNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!",
                  {p.fCOD_PART, p.fNOME, p.fCNPJ});
        if (!p.fCPF.empty())
            Check(funChecaCPF(p.fCPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!",
                  {p.fCOD_PART, p.fNOME, p.fCPF});
        Check(!p.fNOME.empty(), "(0-0150) O nome do participante é obrigatório!");
        EscreveRegistro(L0150, p);
    }
    EscreveLista(e.Registro0190, L0190);
    for (const auto &i : e.Registro0200)
    {
        // The guard is needed because funChecaGENERO refuses an empty text, and the genre is
        // optional.
        if (!i.fCOD_GEN.empty())
            Check(funChecaGENERO(i.fCOD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido!", {i.fCOD_GEN});
        // The item's line goes first and its 0205, 0206 and 0208 follow before the next item,
        // because nothing in those lines repeats the item code; only their place ties them to it.
        EscreveRegistro(L0200, i);
        EscreveLista(i.Registro0205, L0205);
        // A code of blanks counts as absent, so it does not create a line.
        if (!Trim(i.Registro0206.fCOD_COMB).empty())
            EscreveRegistro(L0206, i.Registro0206);
        if (i.Registro0208.fCOD_TAB != codIndiTabNaoTem)
            EscreveRegistro(L0208, i.Registro0208);
    }
    EscreveLista(e.Registro0400, L0400);
    EscreveLista(e.Registro0450, L0450);
}

} // namespace ZOVaEPC
