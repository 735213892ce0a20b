// ZOVaEFDBloco_0.h - block 0 of the EFD ICMS/IPI file: the taxpayer, the period and the registers the other
// blocks refer to (participants, units, items, natures, observations, accounts).
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// Header data of the file, held once per block rather than in a list. The enum fields start at
// usable values (vlVersao100, raOriginal, pfPerfilA, atIndustrial), so a caller who forgets one
// still gets a definite choice and no sign that it was left out.
struct TRegistro0000
{
    TZOVaCodVer fCOD_VER = vlVersao100;
    TZOVaCodFin fCOD_FIN = raOriginal;
    TDateTime fDT_INI;
    TDateTime fDT_FIN;
    // Document numbers are text, not integers, so leading zeros survive: "0123" stays four
    // characters where an int would hold 123.
    std::string fNOME, fCNPJ, fCPF, fUF, fIE;
    int fCOD_MUN = 0;
    std::string fIM, fSUFRAMA;
    TZOVaIndPerfil fIND_PERFIL = pfPerfilA;
    TZOVaIndAtiv fIND_ATIV = atIndustrial;
};

struct TRegistro0002
{
    std::string fCLAS_ESTAB_IND;
};

struct TRegistro0005
{
    std::string fFANTASIA, fCEP, fENDERECO, fNUM, fCOMPL, fBAIRRO, fFONE, fFAX, fEMAIL;
};

struct TRegistro0015
{
    std::string fUF_ST, fIE_ST;
};

struct TRegistro0100
{
    std::string fNOME, fCPF, fCRC, fCNPJ, fCEP, fENDERECO, fNUM, fCOMPL, fBAIRRO, fFONE, fFAX, fEMAIL;
    int fCOD_MUN = 0;
};

// Nested in a TRegistro0150, so each change entry belongs to one participant and has no
// participant code of its own.
struct TRegistro0175
{
    TDateTime fDT_ALT;
    std::string fNR_CAMPO, fCONT_ANT;
};
using TRegistro0175List = TRegistroSPEDList<TRegistro0175>;

struct TRegistro0150
{
    std::string fCOD_PART, fNOME, fCOD_PAIS, fCNPJ, fCPF, fIE;
    int fCOD_MUN = 0;
    std::string fSUFRAMA, fENDERECO, fNUM, fCOMPL, fBAIRRO;
    TRegistro0175List Registro0175;
};

// A class rather than an alias like TRegistro0175List, because it adds a keyed lookup to the
// generic list.
class TRegistro0150List : public TRegistroSPEDList<TRegistro0150>
{
public:
    // A 14-character key is a CNPJ, an 11-character key a CPF, any other a participant code.
    bool LocalizaRegistro(const std::string &pCOD_PART) const;
};

struct TRegistro0190
{
    std::string fUNID, fDESCR;
};
class TRegistro0190List : public TRegistroSPEDList<TRegistro0190>
{
public:
    // Reports presence only and does not hand back the record. Registro0190New receives no key and
    // so cannot reject a repeated unit; a caller that wants unique units has to ask here first.
    bool LocalizaRegistro(const std::string &pUNID) const;
};

struct TRegistro0205
{
    std::string fDESCR_ANT_ITEM;
    TDateTime fDT_INI, fDT_FIN;
    std::string fCOD_ANT_ITEM;
};
struct TRegistro0206
{
    std::string fCOD_COMB;
};
// Each item owns one of these lists, so a lookup covers the fuels of that item alone, not those of
// the whole block.
class TRegistro0206List : public TRegistroSPEDList<TRegistro0206>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_COMB) const;
};
struct TRegistro0210
{
    std::string fCOD_ITEM_COMP;
    double fQTD_COMP = 0;
    double fPERDA = 0;
};
struct TRegistro0220
{
    std::string fUNID_CONV;
    // Zero means not filled in, not a neutral factor: converting 5 units with it gives 0, whereas
    // a one-to-one conversion needs 1.
    double fFAT_CONV = 0;
    std::string fCOD_BARRA; // from layout "016"
};

struct TRegistro0200
{
    std::string fCOD_ITEM, fDESCR_ITEM, fCOD_BARRA, fCOD_ANT_ITEM, fUNID_INV;
    // An item whose type is never assigned carries tiMercadoriaRevenda, which cannot be told apart
    // from a deliberate choice.
    TZOVaTipoItem fTIPO_ITEM = tiMercadoriaRevenda;
    std::string fCOD_NCM, fEX_IPI, fCOD_GEN, fCOD_LST;
    TVariantSPED fALIQ_ICMS;
    std::string fCEST;
    TRegistroSPEDList<TRegistro0205> Registro0205;
    TRegistro0206List Registro0206;
    TRegistroSPEDList<TRegistro0210> Registro0210;
    TRegistroSPEDList<TRegistro0220> Registro0220;
};
class TRegistro0200List : public TRegistroSPEDList<TRegistro0200>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_ITEM) const;
};

struct TRegistro0305
{
    std::string fCOD_CCUS, fFUNC;
    int fVIDA_UTIL = 0;
};
struct TRegistro0300
{
    std::string fCOD_IND_BEM;
    int fIDENT_MERC = 0;
    std::string fDESCR_ITEM, fCOD_PRNC, fCOD_CTA;
    double fNR_PARC = 0;
    // Held by value, not in a list: every 0300 has exactly one 0305, present even when nobody has
    // filled it.
    TRegistro0305 Registro0305;
};
class TRegistro0300List : public TRegistroSPEDList<TRegistro0300>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_IND_BEM) const;
};

struct TRegistro0400
{
    std::string fCOD_NAT, fDESCR_NAT;
};
class TRegistro0400List : public TRegistroSPEDList<TRegistro0400>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_NAT) const;
};

// 0450 and 0460: a code and its text.
struct TRegistro0450
{
    std::string fCOD_INF, fTXT;
};
struct TRegistro0460
{
    std::string fCOD_OBS, fTXT;
};
// The two lookups differ in argument count and in result: one argument yields a bool, two yield a
// position as text. With two arguments, test the result against "" and not for truth.
class TRegistro0450List : public TRegistroSPEDList<TRegistro0450>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_INF) const;
    // The 1-based position of the first item whose TXT (ABuscaTxt) or COD_INF equals the value, or "".
    std::string LocalizaRegistro(const std::string &pValor, bool ABuscaTxt) const;
};
class TRegistro0460List : public TRegistroSPEDList<TRegistro0460>
{
public:
    bool LocalizaRegistro(const std::string &pCOD_OBS) const;
    std::string LocalizaRegistro(const std::string &pValor, bool ABuscaTxt) const;
};

struct TRegistro0500
{
    TDateTime fDT_ALT;
    std::string fCOD_NAT_CC, fIND_CTA, fNIVEL, fCOD_CTA, fNOME_CTA;
};
struct TRegistro0600
{
    TDateTime fDT_ALT;
    std::string fCOD_CCUS, fCCUS;
};

// Parent of all the registers below it. 0005 and 0100 are single members, while the others are
// lists that grow by one with each New call.
struct TRegistro0001 : TOpenBlocos
{
    // Starts as "no data". The inline New accessors of TBloco_0 do not touch this flag, so adding
    // a record through them leaves it as it was.
    TRegistro0001() { fIND_MOV = imSemDados; }
    TRegistro0005 Registro0005;
    TRegistro0100 Registro0100;
    TRegistroSPEDList<TRegistro0015> Registro0015;
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0300List Registro0300;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
    TRegistro0460List Registro0460;
    TRegistroSPEDList<TRegistro0500> Registro0500;
    TRegistroSPEDList<TRegistro0600> Registro0600;
};

struct TRegistro0990
{
    int fQTD_LIN_0 = 0;
    int QTD_LIN_0() const { return fQTD_LIN_0; }
};

// Write events of block 0 (before, write, after per register kind).
struct TEventsBloco_0
{
    TWriteRegistroEvent OnBeforeWriteRegistro0000, OnWriteRegistro0000, OnAfterWriteRegistro0000;
    TWriteRegistroEvent OnBeforeWriteRegistro0200, OnWriteRegistro0200, OnAfterWriteRegistro0200;
    TWriteRegistroEvent OnBeforeWriteRegistro0206, OnWriteRegistro0206, OnAfterWriteRegistro0206;
    TWriteRegistroEvent OnBeforeWriteRegistro0500, OnWriteRegistro0500, OnAfterWriteRegistro0500;
    TWriteRegistroEvent OnBeforeWriteRegistro0600, OnWriteRegistro0600, OnAfterWriteRegistro0600;
    TWriteRegistroEvent OnBeforeWriteRegistro0990, OnWriteRegistro0990, OnAfterWriteRegistro0990;
};

// Owns the block's records and writes them. Callers fill records through the New accessors, then
// use the public Write methods; the lists all hang from the single 0001 record, so replacing that
// record drops everything stored under it.
class TBloco_0 : public TBlocoEFD
{
public:
    TBloco_0();
    ~TBloco_0() override;

    // The four record pointers are null until something is assigned to them, and the accessors
    // below dereference them unchecked, so the records must exist before any accessor is called.
    void CriaRegistros() override;
    void LiberaRegistros() override;

    TRegistro0000 &Registro0000() { return *fRegistro0000; }
    const TRegistro0000 &Registro0000() const { return *fRegistro0000; }
    TRegistro0001 &Registro0001() { return *fRegistro0001; }
    TRegistro0002 &Registro0002() { return *fRegistro0002; }
    TRegistro0990 &Registro0990() { return *fRegistro0990; }

    // Despite the name, this and the next four accessors create nothing: they return the existing
    // record with its contents. A second call still shows the fNOME set after the first, so fields
    // to be emptied must be reset by hand.
    TRegistro0000 &Registro0000New() { return *fRegistro0000; }
    TRegistro0001 &Registro0001New() { return *fRegistro0001; }
    TRegistro0002 &Registro0002New() { return *fRegistro0002; }
    TRegistro0005 &Registro0005New() { return fRegistro0001->Registro0005; }
    TRegistro0100 &Registro0100New() { return fRegistro0001->Registro0100; }
    // Appends to the list under 0001, passing the block's Arena() to New; every call adds another
    // entry.
    TRegistro0015 &Registro0015New() { return fRegistro0001->Registro0015.New(Arena()); }
    TRegistro0150 &Registro0150New() { return fRegistro0001->Registro0150.New(Arena()); }
    // A 0175 is stored inside a participant, so a 0150 has to be added before it.
    TRegistro0175 &Registro0175New();
    TRegistro0190 &Registro0190New() { return fRegistro0001->Registro0190.New(Arena()); }
    TRegistro0200 &Registro0200New() { return fRegistro0001->Registro0200.New(Arena()); }
    // This and the next three registers are stored inside an item, so a 0200 has to come first.
    TRegistro0205 &Registro0205New();
    TRegistro0206 &Registro0206New();
    TRegistro0210 &Registro0210New();
    TRegistro0220 &Registro0220New();
    TRegistro0300 &Registro0300New() { return fRegistro0001->Registro0300.New(Arena()); }
    // Returns the 0305 of the last 0300 added, so at least one 0300 must exist. After adding
    // assets A and then B, it reaches only B's; fill A's before adding B. Repeated calls return
    // the same record.
    TRegistro0305 &Registro0305New() { return fRegistro0001->Registro0300.Ultimo().Registro0305; }
    TRegistro0400 &Registro0400New() { return fRegistro0001->Registro0400.New(Arena()); }
    TRegistro0450 &Registro0450New() { return fRegistro0001->Registro0450.New(Arena()); }
    TRegistro0460 &Registro0460New() { return fRegistro0001->Registro0460.New(Arena()); }
    TRegistro0500 &Registro0500New() { return fRegistro0001->Registro0500.New(Arena()); }
    TRegistro0600 &Registro0600New() { return fRegistro0001->Registro0600.New(Arena()); }

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    // Lines of each kind written so far.
    int Registro0150Count() const { return ContaRegistro("0150"); }
    // Looked up by register code through ContaRegistro, not taken from the list size, so the
    // literal must match the code exactly.
    int Registro0190Count() const { return ContaRegistro("0190"); }
    int Registro0200Count() const { return ContaRegistro("0200"); }
    int Registro0400Count() const { return ContaRegistro("0400"); }
    int Registro0460Count() const { return ContaRegistro("0460"); }

    // Keeps the address only. The events struct must outlive its use by the block, and later
    // changes to its handlers are seen without another call.
    void SetEventos(const TEventsBloco_0 *Value) { fEventos = Value; }

    // The lines written of each register.
    int Registro0005Count() const { return ContaRegistro("0005"); }
    int Registro0015Count() const { return ContaRegistro("0015"); }
    int Registro0175Count() const { return ContaRegistro("0175"); }
    int Registro0205Count() const { return ContaRegistro("0205"); }
    int Registro0206Count() const { return ContaRegistro("0206"); }
    int Registro0210Count() const { return ContaRegistro("0210"); }
    int Registro0220Count() const { return ContaRegistro("0220"); }
    int Registro0300Count() const { return ContaRegistro("0300"); }
    int Registro0305Count() const { return ContaRegistro("0305"); }
    int Registro0450Count() const { return ContaRegistro("0450"); }
    int Registro0500Count() const { return ContaRegistro("0500"); }
    int Registro0600Count() const { return ContaRegistro("0600"); }

private:
    // Private, like the writers below: outside callers can start only 0000, 0001 and 0990
    // directly.
    void WriteRegistro0002();
    void WriteRegistro0005();
    void WriteRegistro0015();
    void WriteRegistro0100();
    void WriteRegistro0150();
    void WriteRegistro0190();
    void WriteRegistro0200();
    void WriteRegistro0300();
    void WriteRegistro0400();
    void WriteRegistro0450();
    void WriteRegistro0460();
    void WriteRegistro0500();
    void WriteRegistro0600();
    const TEventsBloco_0 &Eventos() const;

    // Sole ownership through unique_ptr also makes the block non-copyable. References returned by
    // the accessors dangle once the record they point to is replaced or released.
    std::unique_ptr<TRegistro0000> fRegistro0000;
    std::unique_ptr<TRegistro0001> fRegistro0001;
    std::unique_ptr<TRegistro0002> fRegistro0002;
    std::unique_ptr<TRegistro0990> fRegistro0990;
    // Not owned, and null until SetEventos is called.
    const TEventsBloco_0 *fEventos = nullptr;
};

} // namespace efd_icms
