// ZOVaEFDBloco_0.cpp - block 0 of the EFD ICMS/IPI file (Guia Prático, block 0 field tables).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_0.h"

#include "fiscal/sped/ZOVaTXTUtils.h"

namespace efd_icms
{

// ----- shared by every block of the file ------------------------------------------------------------------------

TContextoSPED TBlocoEFD::Contexto() const
{
    // The presence rules of the layouts, such as DesdeData on CEST and DesdeVersao on COD_BARRA,
    // are judged against this context. The dates come from the block itself. Without a linked
    // block 0 the version stays 0 and the state stays empty.
    TContextoSPED c{0, DT_INI(), DT_FIN(), {}};
    if (fBloco_0)
    {
        c.CodVer = int(fBloco_0->Registro0000().fCOD_VER);
        c.UF = fBloco_0->Registro0000().fUF;
    }
    return c;
}

TZOVaCodVer TBlocoEFD::COD_VER() const
{
    // A block that is not linked to block 0 falls back to vlVersao100, so callers need no null
    // test.
    return fBloco_0 ? fBloco_0->Registro0000().fCOD_VER : vlVersao100;
}

std::string_view TBlocoEFD::UF() const
{
    // The view points into the string of register 0000 and owns nothing. It must not be kept past
    // a change of fUF or a release of block 0's registers.
    return fBloco_0 ? std::string_view(fBloco_0->Registro0000().fUF) : std::string_view();
}

void TBlocoEFD::EscreveAbertura(const std::string &Codigo, const TOpenBlocos &Registro)
{
    // The indicator goes out as the number of its enumerator, so the numeric values of that
    // enumeration are part of the file format.
    EscreveLinhaAbertura(Codigo, int64_t(Registro.fIND_MOV));
}

void TBlocoEFD::EscreveEncerramento(const std::string &Codigo, const TWriteRegistroEvent &OnBefore,
                                    const TWriteRegistroEvent &OnWrite, const TWriteRegistroEvent &OnAfter)
{
    // The before handler runs ahead of the count, so any line it adds to the block is included in
    // the total. OnWrite sees the finished line before it joins the block, and the after handler
    // runs once the line is in.
    EscreveEvento(OnBefore);
    std::string linha = LinhaEncerramento(Codigo);
    if (OnWrite)
        OnWrite(linha);
    AdicionaLinha(linha);
    EscreveEvento(OnAfter);
}

// ----- layouts --------------------------------------------------------------------------------------------------

namespace
{

using R0000 = TRegistro0000;
// The order of the entries is the order of the fields on the line, here and in the layouts below,
// so an entry inserted in the middle shifts every field behind it. VazioSeZero leaves a date that
// was not set blank instead of printing day zero.
const TLayoutRegistro<R0000> kLayout0000{"0000",
                                         {
                                             CampoCodigo<CodVerToStr>("COD_VER", &R0000::fCOD_VER, fTexto()),
                                             Campo("COD_FIN", &R0000::fCOD_FIN, fInteiro(1)),
                                             Campo("DT_INI", &R0000::fDT_INI, VazioSeZero(fData())),
                                             Campo("DT_FIN", &R0000::fDT_FIN, VazioSeZero(fData())),
                                             Campo("NOME", &R0000::fNOME, fTexto()),
                                             Campo("CNPJ", &R0000::fCNPJ, fTexto()),
                                             Campo("CPF", &R0000::fCPF, fTexto()),
                                             Campo("UF", &R0000::fUF, fTexto()),
                                             Campo("IE", &R0000::fIE, fTexto()),
                                             Campo("COD_MUN", &R0000::fCOD_MUN, fInteiro(7)),
                                             Campo("IM", &R0000::fIM, fTexto()),
                                             Campo("SUFRAMA", &R0000::fSUFRAMA, fTexto()),
                                             CampoCodigo<IndPerfilToStr>("IND_PERFIL", &R0000::fIND_PERFIL, fTexto()),
                                             Campo("IND_ATIV", &R0000::fIND_ATIV, fInteiro(1)),
                                         }};

// The line is not part of every file: WriteRegistro0002 decides by period and activity whether it
// appears.
const TLayoutRegistro<TRegistro0002> kLayout0002{"0002",
                                                 {
                                                     Campo("CLAS_ESTAB_IND", &TRegistro0002::fCLAS_ESTAB_IND, fTexto()),
                                                 }};

using R0005 = TRegistro0005;
// The register has no state and no municipality of its own, which is why its writer takes the
// state from register 0000 to check the CEP.
const TLayoutRegistro<R0005> kLayout0005{"0005",
                                         {
                                             Campo("FANTASIA", &R0005::fFANTASIA, fTexto()),
                                             Campo("CEP", &R0005::fCEP, fTexto(8)),
                                             Campo("END", &R0005::fENDERECO, fTexto()),
                                             Campo("NUM", &R0005::fNUM, fTexto()),
                                             Campo("COMPL", &R0005::fCOMPL, fTexto()),
                                             Campo("BAIRRO", &R0005::fBAIRRO, fTexto()),
                                             Campo("FONE", &R0005::fFONE, fTexto()),
                                             Campo("FAX", &R0005::fFAX, fTexto()),
                                             Campo("EMAIL", &R0005::fEMAIL, fTexto()),
                                         }};

// Each line pairs a state with the registration held there, and the two are checked together in
// WriteRegistro0015.
const TLayoutRegistro<TRegistro0015> kLayout0015{"0015",
                                                 {
                                                     Campo("UF_ST", &TRegistro0015::fUF_ST, fTexto()),
                                                     Campo("IE_ST", &TRegistro0015::fIE_ST, fTexto()),
                                                 }};

using R0100 = TRegistro0100;
// Here the CPF comes before the CNPJ, with the CRC between them, while registers 0000 and 0150 put
// the CNPJ first. COD_MUN closes the line instead of standing beside the address.
const TLayoutRegistro<R0100> kLayout0100{"0100",
                                         {
                                             Campo("NOME", &R0100::fNOME, fTexto()),
                                             Campo("CPF", &R0100::fCPF, fTexto()),
                                             Campo("CRC", &R0100::fCRC, fTexto()),
                                             Campo("CNPJ", &R0100::fCNPJ, fTexto()),
                                             Campo("CEP", &R0100::fCEP, fTexto(8)),
                                             Campo("END", &R0100::fENDERECO, fTexto()),
                                             Campo("NUM", &R0100::fNUM, fTexto()),
                                             Campo("COMPL", &R0100::fCOMPL, fTexto()),
                                             Campo("BAIRRO", &R0100::fBAIRRO, fTexto()),
                                             Campo("FONE", &R0100::fFONE, fTexto()),
                                             Campo("FAX", &R0100::fFAX, fTexto()),
                                             Campo("EMAIL", &R0100::fEMAIL, fTexto()),
                                             Campo("COD_MUN", &R0100::fCOD_MUN, fInteiro(7)),
                                         }};

// Brazil's country code counts as domestic with or without its leading zero. Any other value is
// foreign, and that includes an empty code, so a domestic participant needs fCOD_PAIS filled.
bool participanteEstrangeiro(const TRegistro0150 &r)
{
    return r.fCOD_PAIS != "01058" && r.fCOD_PAIS != "1058";
}

using R0150 = TRegistro0150;
// COD_MUN is computed by a function instead of read from a member, because its value depends on
// the country as well as on the municipality.
const TLayoutRegistro<R0150> kLayout0150{"0150",
                                         {
                                             Campo("COD_PART", &R0150::fCOD_PART, fTexto()),
                                             Campo("NOME", &R0150::fNOME, fTexto()),
                                             Campo("COD_PAIS", &R0150::fCOD_PAIS, fTexto()),
                                             Campo("CNPJ", &R0150::fCNPJ, fTexto()),
                                             Campo("CPF", &R0150::fCPF, fTexto()),
                                             Campo("IE", &R0150::fIE, fTexto()),
                                             Campo(
                                                 "COD_MUN",
                                                 [](const R0150 &r) {
                                                     // A foreign participant gets 9999999 whatever
                                                     // fCOD_MUN holds. A domestic one gets its code
                                                     // filled with zeros to seven digits: 3550308 stays
                                                     // as it is, 12345 becomes 0012345 and an unset 0
                                                     // becomes 0000000.
                                                     return participanteEstrangeiro(r)
                                                                ? std::string("9999999")
                                                                : PadLeft(std::to_string(r.fCOD_MUN), 7, '0');
                                                 },
                                                 fTexto()),
                                             Campo("SUFRAMA", &R0150::fSUFRAMA, fTexto()),
                                             Campo("END", &R0150::fENDERECO, fTexto()),
                                             Campo("NUM", &R0150::fNUM, fTexto()),
                                             Campo("COMPL", &R0150::fCOMPL, fTexto()),
                                             Campo("BAIRRO", &R0150::fBAIRRO, fTexto()),
                                         }};

// A line describes one change to the participant written just above it. Its date is held against
// the period of the file in WriteRegistro0150.
const TLayoutRegistro<TRegistro0175> kLayout0175{"0175",
                                                 {
                                                     Campo("DT_ALT", &TRegistro0175::fDT_ALT, VazioSeZero(fData())),
                                                     Campo("NR_CAMPO", &TRegistro0175::fNR_CAMPO, fTexto(2)),
                                                     Campo("CONT_ANT", &TRegistro0175::fCONT_ANT, fTexto()),
                                                 }};

const TLayoutRegistro<TRegistro0190> kLayout0190{"0190",
                                                 {
                                                     Campo("UNID", &TRegistro0190::fUNID, fTexto()),
                                                     Campo("DESCR", &TRegistro0190::fDESCR, fTexto()),
                                                 }};

using R0200 = TRegistro0200;
// CEST exists only for periods from January 2017, so the line has twelve fields after the register
// code from then on and eleven before. It stands last, and leaving it out moves no other field.
const TLayoutRegistro<R0200> kLayout0200{"0200",
                                         {
                                             Campo("COD_ITEM", &R0200::fCOD_ITEM, fTexto()),
                                             Campo("DESCR_ITEM", &R0200::fDESCR_ITEM, fTexto()),
                                             Campo("COD_BARRA", &R0200::fCOD_BARRA, fTexto()),
                                             Campo("COD_ANT_ITEM", &R0200::fCOD_ANT_ITEM, fTexto()),
                                             Campo("UNID_INV", &R0200::fUNID_INV, fTexto()),
                                             CampoCodigo<TipoItemToStr>("TIPO_ITEM", &R0200::fTIPO_ITEM, fTexto()),
                                             Campo("COD_NCM", &R0200::fCOD_NCM, fTexto()),
                                             Campo("EX_IPI", &R0200::fEX_IPI, fTexto()),
                                             Campo("COD_GEN", &R0200::fCOD_GEN, fTexto()),
                                             Campo("COD_LST", &R0200::fCOD_LST, fTexto()),
                                             Campo("ALIQ_ICMS", &R0200::fALIQ_ICMS, fNumeroNulo(2)),
                                             Campo("CEST", &R0200::fCEST, fTexto()).Se(DesdeData(2017, 1, 1)),
                                         }};

// The label DT_FIM is fed by the member fDT_FIN; the labels follow the layout's names and need not
// match the members.
const TLayoutRegistro<TRegistro0205> kLayout0205{"0205",
                                                 {
                                                     Campo("DESCR_ANT_ITEM", &TRegistro0205::fDESCR_ANT_ITEM, fTexto()),
                                                     Campo("DT_INI", &TRegistro0205::fDT_INI, VazioSeZero(fData())),
                                                     Campo("DT_FIM", &TRegistro0205::fDT_FIN, VazioSeZero(fData())),
                                                     Campo("COD_ANT_ITEM", &TRegistro0205::fCOD_ANT_ITEM, fTexto()),
                                                 }};

const TLayoutRegistro<TRegistro0206> kLayout0206{"0206",
                                                 {
                                                     Campo("COD_COMB", &TRegistro0206::fCOD_COMB, fTexto()),
                                                 }};

// WriteRegistro0200 leaves these lines out for periods before January 2015, even when the item
// holds some.
const TLayoutRegistro<TRegistro0210> kLayout0210{"0210",
                                                 {
                                                     Campo("COD_ITEM_COMP", &TRegistro0210::fCOD_ITEM_COMP, fTexto()),
                                                     Campo("QTD_COMP", &TRegistro0210::fQTD_COMP, fFixo(6)),
                                                     Campo("PERDA", &TRegistro0210::fPERDA, fFixo(4)),
                                                 }};

// The bar code of the unit came with layout "016" (2022).
const TLayoutRegistro<TRegistro0220> kLayout0220{
    "0220",
    {
        Campo("UNID_CONV", &TRegistro0220::fUNID_CONV, fTexto()),
        Campo("FAT_CONV", &TRegistro0220::fFAT_CONV, fFixo(6)),
        Campo("COD_BARRA", &TRegistro0220::fCOD_BARRA, fTexto()).Se(DesdeVersao(vlVersao115)),
    }};

using R0300 = TRegistro0300;
// The asset's 0305 is not a field here: it is a single child register that WriteRegistro0300
// writes directly below this line.
const TLayoutRegistro<R0300> kLayout0300{"0300",
                                         {
                                             Campo("COD_IND_BEM", &R0300::fCOD_IND_BEM, fTexto()),
                                             Campo("IDENT_MERC", &R0300::fIDENT_MERC, fInteiro(1)),
                                             Campo("DESCR_ITEM", &R0300::fDESCR_ITEM, fTexto()),
                                             Campo("COD_PRNC", &R0300::fCOD_PRNC, fTexto()),
                                             Campo("COD_CTA", &R0300::fCOD_CTA, fTexto()),
                                             Campo("NR_PARC", &R0300::fNR_PARC, fFixo(0)),
                                         }};

// fVIDA_UTIL is converted to double in a function so that it can go through the fixed number
// format, with no decimals.
const TLayoutRegistro<TRegistro0305> kLayout0305{
    "0305",
    {
        Campo("COD_CCUS", &TRegistro0305::fCOD_CCUS, fTexto()),
        Campo("FUNC", &TRegistro0305::fFUNC, fTexto()),
        Campo(
            "VIDA_UTIL", [](const TRegistro0305 &r) { return double(r.fVIDA_UTIL); }, fFixo(0)),
    }};

const TLayoutRegistro<TRegistro0400> kLayout0400{"0400",
                                                 {
                                                     Campo("COD_NAT", &TRegistro0400::fCOD_NAT, fTexto()),
                                                     Campo("DESCR_NAT", &TRegistro0400::fDESCR_NAT, fTexto()),
                                                 }};

// Registers 0450 and 0460 share this shape of a code and its text, and their lists can be searched
// by either one.
const TLayoutRegistro<TRegistro0450> kLayout0450{"0450",
                                                 {
                                                     Campo("COD_INF", &TRegistro0450::fCOD_INF, fTexto()),
                                                     Campo("TXT", &TRegistro0450::fTXT, fTexto()),
                                                 }};

const TLayoutRegistro<TRegistro0460> kLayout0460{"0460",
                                                 {
                                                     Campo("COD_OBS", &TRegistro0460::fCOD_OBS, fTexto()),
                                                     Campo("TXT", &TRegistro0460::fTXT, fTexto()),
                                                 }};

using R0500 = TRegistro0500;
// COD_NAT_CC and IND_CTA accept few values; they are checked in WriteRegistro0500, not by the
// layout.
const TLayoutRegistro<R0500> kLayout0500{"0500",
                                         {
                                             Campo("DT_ALT", &R0500::fDT_ALT, VazioSeZero(fData())),
                                             Campo("COD_NAT_CC", &R0500::fCOD_NAT_CC, fTexto(2)),
                                             Campo("IND_CTA", &R0500::fIND_CTA, fTexto(1)),
                                             Campo("NIVEL", &R0500::fNIVEL, fTexto()),
                                             Campo("COD_CTA", &R0500::fCOD_CTA, fTexto()),
                                             Campo("NOME_CTA", &R0500::fNOME_CTA, fTexto()),
                                         }};

const TLayoutRegistro<TRegistro0600> kLayout0600{"0600",
                                                 {
                                                     Campo("DT_ALT", &TRegistro0600::fDT_ALT, VazioSeZero(fData())),
                                                     Campo("COD_CCUS", &TRegistro0600::fCOD_CCUS, fTexto()),
                                                     Campo("CCUS", &TRegistro0600::fCCUS, fTexto()),
                                                 }};

// Stands in for a missing set of handlers in Eventos(). It is constant and lives as long as the
// program, so a reference to it stays valid.
const TEventsBloco_0 kSemEventos{};

// Walks the list from the start and stops at the first match; an empty list gives false. The cost
// grows with the list, which matters to a caller that searches before each insertion.
template <class L, class F>
bool localiza(const L &Lista, F Igual)
{
    for (const auto &r : Lista)
        if (Igual(r))
            return true;
    return false;
}

// Gives the position of the first match as text, counted from 1, or an empty string when nothing
// matches. A match on the first item gives "1" and one on the third gives "3", so a caller must
// subtract 1 before using it as an index.
template <class L, class F>
std::string posicao(const L &Lista, F Igual)
{
    for (size_t i = 0; i < Lista.Count(); ++i)
        if (Igual(Lista.Items(i)))
            return std::to_string(i + 1);
    return {};
}

} // namespace

// ----- searches -------------------------------------------------------------------------------------------------

bool TRegistro0150List::LocalizaRegistro(const std::string &pCOD_PART) const
{
    // The length of the key alone chooses the field: 14 characters are compared with the CNPJ, 11
    // with the CPF and any other length with the participant code. Only that one field is
    // compared, and exactly, so a document number must be given in the same form as it was stored.
    // "12345678901" is looked up as a CPF, "C001" as a code.
    size_t n = CountChars(pCOD_PART);
    return localiza(*this, [&](const TRegistro0150 &r) {
        return n == 14 ? r.fCNPJ == pCOD_PART : n == 11 ? r.fCPF == pCOD_PART : r.fCOD_PART == pCOD_PART;
    });
}
bool TRegistro0190List::LocalizaRegistro(const std::string &p) const
{
    // The comparison is exact, so "KG" and "kg" are two different units.
    return localiza(*this, [&](const TRegistro0190 &r) { return r.fUNID == p; });
}
bool TRegistro0206List::LocalizaRegistro(const std::string &p) const
{
    // This list belongs to one item of register 0200, so the search covers the codes of that item
    // and not those of the whole block.
    return localiza(*this, [&](const TRegistro0206 &r) { return r.fCOD_COMB == p; });
}
bool TRegistro0200List::LocalizaRegistro(const std::string &p) const
{
    // Looks at the item code only; bar codes and former codes are not searched.
    return localiza(*this, [&](const TRegistro0200 &r) { return r.fCOD_ITEM == p; });
}
bool TRegistro0300List::LocalizaRegistro(const std::string &p) const
{
    return localiza(*this, [&](const TRegistro0300 &r) { return r.fCOD_IND_BEM == p; });
}
bool TRegistro0400List::LocalizaRegistro(const std::string &p) const
{
    return localiza(*this, [&](const TRegistro0400 &r) { return r.fCOD_NAT == p; });
}
bool TRegistro0450List::LocalizaRegistro(const std::string &p) const
{
    return localiza(*this, [&](const TRegistro0450 &r) { return r.fCOD_INF == p; });
}
std::string TRegistro0450List::LocalizaRegistro(const std::string &p, bool ABuscaTxt) const
{
    // ABuscaTxt chooses between searching the text and searching the code. Finding the position by
    // text lets a caller reuse an entry with the same wording instead of adding a second one.
    return posicao(*this, [&](const TRegistro0450 &r) { return (ABuscaTxt ? r.fTXT : r.fCOD_INF) == p; });
}
bool TRegistro0460List::LocalizaRegistro(const std::string &p) const
{
    return localiza(*this, [&](const TRegistro0460 &r) { return r.fCOD_OBS == p; });
}
std::string TRegistro0460List::LocalizaRegistro(const std::string &p, bool ABuscaTxt) const
{
    // Works as the same search in the 0450 list, with fCOD_OBS as the code.
    return posicao(*this, [&](const TRegistro0460 &r) { return (ABuscaTxt ? r.fTXT : r.fCOD_OBS) == p; });
}

// ----- TBloco_0 -------------------------------------------------------------------------------------------------

TBloco_0::TBloco_0()
{
    // Block 0 is its own block 0, so the inherited Contexto(), COD_VER() and UF() also work for
    // its registers. The registers must exist before any of those is called, and they are made in
    // the next step.
    SetBloco_0(this);
    CriaRegistros();
}

TBloco_0::~TBloco_0()
{
    // A virtual call in a destructor runs this class's own version, so a class derived from this
    // one has to free its own registers itself.
    LiberaRegistros();
}

void TBloco_0::CriaRegistros()
{
    // Calling this again replaces the whole tree: the old registers are destroyed, and references
    // taken to them earlier no longer hold.
    fRegistro0000 = std::make_unique<TRegistro0000>();
    fRegistro0001 = std::make_unique<TRegistro0001>();
    fRegistro0002 = std::make_unique<TRegistro0002>();
    fRegistro0990 = std::make_unique<TRegistro0990>();
}

void TBloco_0::LiberaRegistros()
{
    // The pointers are null from here on. CriaRegistros has to run before the next write, because
    // the WriteRegistro methods use them without a test.
    fRegistro0000.reset();
    fRegistro0001.reset();
    fRegistro0002.reset();
    fRegistro0990.reset();
}

const TEventsBloco_0 &TBloco_0::Eventos() const
{
    // Callers always get a usable set, so they can name a handler without first asking whether any
    // were attached.
    return fEventos ? *fEventos : kSemEventos;
}

TRegistro0175 &TBloco_0::Registro0175New()
{
    // The new 0175 goes under the 0150 added last, so the order of the calls decides the parent.
    // With no 0150 in the list there is nothing to hang it on, and EZOVaSPEDFiscalException is the
    // error type for that case.
    return UltimoPai<EZOVaSPEDFiscalException>(fRegistro0001->Registro0150, "0175", "0150").Registro0175.New(Arena());
}

TRegistro0205 &TBloco_0::Registro0205New()
{
    // The parent is again the last one added: after items A and B, a new 0205 belongs to B, and
    // nothing can be added to A this way any more.
    return UltimoPai<EZOVaSPEDFiscalException>(fRegistro0001->Registro0200, "0205", "0200").Registro0205.New(Arena());
}

TRegistro0206 &TBloco_0::Registro0206New()
{
    return UltimoPai<EZOVaSPEDFiscalException>(fRegistro0001->Registro0200, "0206", "0200").Registro0206.New(Arena());
}

TRegistro0210 &TBloco_0::Registro0210New()
{
    // The period is not looked at here, so a 0210 is accepted at any date; whether it reaches the
    // file is settled in WriteRegistro0200.
    return UltimoPai<EZOVaSPEDFiscalException>(fRegistro0001->Registro0200, "0210", "0200").Registro0210.New(Arena());
}

TRegistro0220 &TBloco_0::Registro0220New()
{
    return UltimoPai<EZOVaSPEDFiscalException>(fRegistro0001->Registro0200, "0220", "0200").Registro0220.New(Arena());
}

void TBloco_0::WriteRegistro0000()
{
    const TRegistro0000 &r = *fRegistro0000;
    Check(funChecaCNPJ(r.fCNPJ), "(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!", {r.fCNPJ});
    Check(funChecaCPF(r.fCPF), "(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!", {r.fCPF});
    Check(funChecaUF(r.fUF), "(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!", {r.fUF});
    // The state goes along with the registration number because each state has its own format and
    // check digits. A wrong fUF can therefore make a correct number fail.
    Check(funChecaIE(r.fIE, r.fUF), "(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!", {r.fIE});
    Check(funChecaMUN(r.fCOD_MUN), "(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!",
          {std::to_string(r.fCOD_MUN)});
    const TEventsBloco_0 &ev = Eventos();
    // The three handlers surround a single line here, while in the list registers the before and
    // after handlers run once for the whole list.
    EscreveEvento(ev.OnBeforeWriteRegistro0000);
    EscreveRegistro(kLayout0000, r, ev.OnWriteRegistro0000);
    EscreveEvento(ev.OnAfterWriteRegistro0000);
}

void TBloco_0::WriteRegistro0001()
{
    EscreveAbertura("0001", *fRegistro0001);
    // Stands ahead of the test on the indicator, so a block 0 marked as having no data can still
    // carry its 0002.
    WriteRegistro0002();
    if (fRegistro0001->fIND_MOV != imComDados)
        return;
    // The calls follow the ascending register numbers that the layout asks for, so a new register
    // has to be added at its place in the sequence.
    WriteRegistro0005();
    WriteRegistro0015();
    WriteRegistro0100();
    WriteRegistro0150();
    WriteRegistro0190();
    WriteRegistro0200();
    WriteRegistro0300();
    WriteRegistro0400();
    WriteRegistro0450();
    WriteRegistro0460();
    WriteRegistro0500();
    WriteRegistro0600();
}

void TBloco_0::WriteRegistro0002()
{
    // Both conditions must hold: the period starts in January 2020 or later and the taxpayer is
    // industrial. A file starting on 01/12/2019 gets no 0002 whatever the activity.
    if (DT_INI() < EncodeDate(2020, 1, 1) || fRegistro0000->fIND_ATIV != atIndustrial)
        return;
    Check(!fRegistro0002->fCLAS_ESTAB_IND.empty(),
          "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a classificação do "
          "estabelecimento conforme tabela 4.5.5!");
    EscreveRegistro(kLayout0002, *fRegistro0002);
}

void TBloco_0::WriteRegistro0005()
{
    // This is a single register and not a list, so one line goes out whenever block 0 has data,
    // even if nobody filled it.
    const TRegistro0005 &r = fRegistro0001->Registro0005;
    const std::string &uf = fRegistro0000->fUF;
    Check(funChecaCEP(r.fCEP, uf),
          "(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade de federação "
          "\"%s\"!",
          {r.fFANTASIA, r.fCEP, uf});
    EscreveRegistro(kLayout0005, r);
}

void TBloco_0::WriteRegistro0015()
{
    for (const auto &r : fRegistro0001->Registro0015)
    {
        Check(funChecaUF(r.fUF_ST), "(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!", {r.fUF_ST});
        // The registration is checked against the state on the same line, not against the
        // taxpayer's own state in register 0000.
        Check(funChecaIE(r.fIE_ST, r.fUF_ST),
              "(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!", {r.fIE_ST});
        EscreveRegistro(kLayout0015, r);
    }
}

void TBloco_0::WriteRegistro0100()
{
    // Like 0005 this is one register and not a list, so the line is written once and an unfilled
    // accountant shows up through the check on the name.
    const TRegistro0100 &r = fRegistro0001->Registro0100;
    Check(funChecaCPF(r.fCPF), "(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!", {r.fNOME, r.fCPF});
    Check(funChecaCNPJ(r.fCNPJ), "(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!", {r.fNOME, r.fCNPJ});
    Check(funChecaMUN(r.fCOD_MUN), "(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!",
          {r.fNOME, std::to_string(r.fCOD_MUN)});
    Check(!r.fNOME.empty(), "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!");
    EscreveRegistro(kLayout0100, r);
}

void TBloco_0::WriteRegistro0150()
{
    for (const auto &r : fRegistro0001->Registro0150)
    {
        // A participant normally has only one of the two documents, so an empty one is not
        // checked. The messages further down join both strings, which shows whichever was filled.
        if (!r.fCNPJ.empty())
            Check(funChecaCNPJ(r.fCNPJ), "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!",
                  {r.fCOD_PART, r.fNOME, r.fCNPJ});
        if (!r.fCPF.empty())
            Check(funChecaCPF(r.fCPF), "(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!",
                  {r.fCOD_PART, r.fNOME, r.fCPF});
        Check(!r.fNOME.empty(), "(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!", {r.fCNPJ + r.fCPF});
        Check(!r.fENDERECO.empty(), "(0-150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!",
              {r.fCOD_PART, r.fNOME, r.fCNPJ + r.fCPF});
        EscreveRegistro(kLayout0150, r);
        // The file ties a child to its parent by position alone, so the changes of a participant
        // must follow its own line before the next 0150 begins.
        for (const auto &a : r.Registro0175)
        {
            // Both ends of the period count as inside: in a file for 01/03 to 31/03, changes dated
            // 01/03 and 31/03 pass and one dated 01/04 does not.
            Check(a.fDT_ALT >= DT_INI() && a.fDT_ALT <= DT_FIN(),
                  "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no "
                  "intervalo de: %s a %s!",
                  {DateToStr(DT_INI()), DateToStr(DT_FIN())});
            EscreveRegistro(kLayout0175, a);
        }
    }
}

void TBloco_0::WriteRegistro0190()
{
    EscreveLista(kLayout0190, fRegistro0001->Registro0190);
}

void TBloco_0::WriteRegistro0200()
{
    const TEventsBloco_0 &ev = Eventos();
    // The period is the same for every item, so the test is made once outside the loop.
    const bool comp0210 = DT_INI() >= EncodeDate(2015, 1, 1);
    // Fires once before the first item, and its counterpart once after the last, even when there
    // are no items.
    EscreveEvento(ev.OnBeforeWriteRegistro0200);
    // The loop variable is not const because the genre code is rewritten in the register itself.
    for (auto &r : fRegistro0001->Registro0200)
    {
        if (!r.fCOD_GEN.empty())
        {
            // "5" becomes "05" before it is checked and printed, and the register keeps the new
            // value after the write. An empty code is left out of this step, so it stays blank on
            // the line and is not turned into zeros.
            r.fCOD_GEN = funStrZero(r.fCOD_GEN, 2);
            Check(funChecaGENERO(r.fCOD_GEN), "(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s",
                  {r.fCOD_GEN, r.fCOD_BARRA, r.fDESCR_ITEM});
        }
        EscreveRegistro(kLayout0200, r, ev.OnWriteRegistro0200);
        // The children follow their item in ascending register number, and all of them must be out
        // before the next 0200 line starts.
        EscreveLista(kLayout0205, r.Registro0205);
        // Unlike the handlers of 0200, these run once for each item, also for an item that has no
        // 0206.
        EscreveEvento(ev.OnBeforeWriteRegistro0206);
        EscreveLista(kLayout0206, r.Registro0206, ev.OnWriteRegistro0206);
        EscreveEvento(ev.OnAfterWriteRegistro0206);
        if (comp0210)
            EscreveLista(kLayout0210, r.Registro0210);
        EscreveLista(kLayout0220, r.Registro0220);
    }
    EscreveEvento(ev.OnAfterWriteRegistro0200);
}

void TBloco_0::WriteRegistro0300()
{
    // Registers 0300 and 0305 are written for periods starting on 01/07/2010 or later; a start on
    // 01/06/2010 leaves both out, whatever the list holds.
    if (DT_INI() < EncodeDate(2010, 7, 1))
        return;
    for (const auto &r : fRegistro0001->Registro0300)
    {
        EscreveRegistro(kLayout0300, r);
        // The child is always present as an object, so its content tells whether it was filled.
        // Cost centre and function are both needed; a useful life alone gives no 0305 line.
        if (!r.Registro0305.fCOD_CCUS.empty() && !r.Registro0305.fFUNC.empty())
            EscreveRegistro(kLayout0305, r.Registro0305);
    }
}

void TBloco_0::WriteRegistro0400()
{
    EscreveLista(kLayout0400, fRegistro0001->Registro0400);
}

void TBloco_0::WriteRegistro0450()
{
    EscreveLista(kLayout0450, fRegistro0001->Registro0450);
}

void TBloco_0::WriteRegistro0460()
{
    EscreveLista(kLayout0460, fRegistro0001->Registro0460);
}

void TBloco_0::WriteRegistro0500()
{
    // The return comes before the handlers, so for periods starting before July 2010 neither the
    // before nor the after handler is called.
    if (DT_INI() < EncodeDate(2010, 7, 1))
        return;
    const TEventsBloco_0 &ev = Eventos();
    EscreveEvento(ev.OnBeforeWriteRegistro0500);
    for (const auto &r : fRegistro0001->Registro0500)
    {
        // The layout's nature table 4.5.1 as the writer has always searched it.
        Check(!r.fCOD_NAT_CC.empty() && std::string("01,02,03,04,05,09,10,99").find(r.fCOD_NAT_CC) != std::string::npos,
              "(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!", {r.fCOD_NAT_CC});
        // Only the capital letters pass: S for a summary account and A for an analytic one. A
        // lower-case "s" is reported like any other value.
        Check(r.fIND_CTA == "S" || r.fIND_CTA == "A",
              "(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!", {r.fIND_CTA});
        EscreveRegistro(kLayout0500, r, ev.OnWriteRegistro0500);
    }
    EscreveEvento(ev.OnAfterWriteRegistro0500);
}

void TBloco_0::WriteRegistro0600()
{
    const TEventsBloco_0 &ev = Eventos();
    // The before and after handlers run even when there are no cost centres, so a handler must not
    // take its call as a sign that lines exist.
    EscreveEvento(ev.OnBeforeWriteRegistro0600);
    EscreveLista(kLayout0600, fRegistro0001->Registro0600, ev.OnWriteRegistro0600);
    EscreveEvento(ev.OnAfterWriteRegistro0600);
}

void TBloco_0::WriteRegistro0990()
{
    const TEventsBloco_0 &ev = Eventos();
    // The handlers go in the order before, write, after, and all three have the same type, so
    // swapping two of them would compile without a warning.
    EscreveEncerramento("0990", ev.OnBeforeWriteRegistro0990, ev.OnWriteRegistro0990, ev.OnAfterWriteRegistro0990);
    // Stored after the closing line is in, so it counts that line too. The number printed in the
    // 0990 comes from LinhaEncerramento and not from this field, so setting the field beforehand
    // does not change the file.
    fRegistro0990->fQTD_LIN_0 = LinhasEscritas();
}

} // namespace efd_icms
