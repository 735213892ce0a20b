// ZOVaEPCBloco_D.h - EFD-Contribuições block D: transport and communication services per establishment.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// Process references of block D (D111, D209, D309, D359, D509, D609).
using TRegistroD111 = TRegistroProcesso;
using TRegistroD111List = TRegistroList<TRegistroD111>;
using TRegistroD209 = TRegistroD111;
using TRegistroD209List = TRegistroList<TRegistroD209>;
using TRegistroD309 = TRegistroD111;
using TRegistroD309List = TRegistroList<TRegistroD309>;
using TRegistroD359 = TRegistroD111;
using TRegistroD359List = TRegistroList<TRegistroD359>;
using TRegistroD509 = TRegistroD111;
using TRegistroD509List = TRegistroList<TRegistroD509>;
using TRegistroD609 = TRegistroD111;
using TRegistroD609List = TRegistroList<TRegistroD609>;

// PIS credit detail of a D100. LayoutCredito names fIND_NAT_FRT, fVL_ITEM, fNAT_BC_CRED and
// fCOD_CTA directly, so these must match the members of D105; the CST, base, rate and tax members
// are passed as pointers and may differ in name.
struct TRegistroD101
{
    TZOVaNaturezaFrtContratado fIND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency fVL_ITEM;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroD101List = TRegistroList<TRegistroD101>;
// COFINS counterpart of D101. Nothing links the two: the caller adds one of each and repeats the
// value, credit nature and account in both.
struct TRegistroD105
{
    TZOVaNaturezaFrtContratado fIND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency fVL_ITEM;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroD105List = TRegistroList<TRegistroD105>;

// One transport document, with its details in three lists that are written right after it in the
// order declared here.
struct TRegistroD100
{
    // Text here, while D500 uses an enum for the same column, so the caller supplies the final
    // code and it has no default.
    std::string fIND_OPER;
    TZOVaIndEmit fIND_EMIT = iedfProprio;
    std::string fCOD_PART, fCOD_MOD;
    // Also governs the money columns: when it is cancelled, denied or voided, zero amounts leave
    // their columns empty.
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER, fSUB, fNUM_DOC, fCHV_CTE;
    TDateTime fDT_DOC, fDT_A_P;
    std::string fTP_CT_e, fCHV_CTE_REF;
    Currency fVL_DOC, fVL_DESC;
    // Holds the meaning of the freight, not the code. The layout picks one of two code tables by
    // date, so the caller sets the same enumerator for periods before and after July 2012.
    TZOVaIndFrt fIND_FRT = tfPorContaEmitente;
    Currency fVL_SERV, fVL_BC_ICMS, fVL_ICMS, fVL_NT;
    std::string fCOD_INF, fCOD_CTA;
    TRegistroD101List RegistroD101;
    TRegistroD105List RegistroD105;
    // The type is an alias shared by all process references, so the compiler accepts a D209 record
    // here; the list it sits in decides the register code it is written with.
    TRegistroD111List RegistroD111;
};
using TRegistroD100List = TRegistroList<TRegistroD100>;

// PIS detail of a D200. D205 must keep fVL_ITEM and fCOD_CTA under the same names, since
// LayoutD201 serves both.
struct TRegistroD201
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_ITEM, fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroD201List = TRegistroList<TRegistroD201>;
struct TRegistroD205
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_ITEM, fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroD205List = TRegistroList<TRegistroD205>;

// Summary of a range of documents. A situation outside regular, complementary or special is
// written as an empty code, though the record still goes out.
struct TRegistroD200
{
    std::string fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER, fSUB;
    int fNUM_DOC_INI = 0, fNUM_DOC_FIN = 0, fCFOP = 0;
    TDateTime fDT_REF;
    Currency fVL_DOC, fVL_DESC;
    TRegistroD201List RegistroD201;
    TRegistroD205List RegistroD205;
    TRegistroD209List RegistroD209;
};
using TRegistroD200List = TRegistroList<TRegistroD200>;

// Holds both taxes itself, so each CST or rate combination needs its own D300; the only children
// are process references.
struct TRegistroD300
{
    std::string fCOD_MOD, fSER;
    // An fSUB of 0 means no subseries and is written as an empty column.
    int fSUB = 0, fNUM_DOC_INI = 0, fNUM_DOC_FIN = 0, fCFOP = 0;
    TDateTime fDT_REF;
    Currency fVL_DOC, fVL_DESC;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
    TRegistroD309List RegistroD309;
};
using TRegistroD300List = TRegistroList<TRegistroD300>;

// Daily summary of one fiscal printer, with both taxes in the same record.
struct TRegistroD350
{
    std::string fCOD_MOD, fECF_MOD, fECF_FAB;
    TDateTime fDT_DOC;
    int fCRO = 0, fCRZ = 0, fNUM_COO_FIN = 0;
    Currency fGT_FIN, fVL_BRT;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    // Null means not informed and gives an empty column, while an assigned 0 is a value. Fill the
    // base and rate, or the quantity and its rate, and leave the other pair null.
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fQUANT_BC_PIS, fALIQ_PIS_QUANT, fVL_PIS;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fQUANT_BC_COFINS, fALIQ_COFINS_QUANT, fVL_COFINS;
    std::string fCOD_CTA;
    TRegistroD359List RegistroD359;
};
using TRegistroD350List = TRegistroList<TRegistroD350>;

// Has no fIND_NAT_FRT, and LayoutCredito relies on that at compile time to skip the freight code.
// Its other shared member names must match those of D101, D105 and D505.
struct TRegistroD501
{
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    Currency fVL_ITEM;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroD501List = TRegistroList<TRegistroD501>;
struct TRegistroD505
{
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    Currency fVL_ITEM;
    TZOVaNatBcCred fNAT_BC_CRED = bccVazio;
    Currency fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroD505List = TRegistroList<TRegistroD505>;

// One communication document. The tax totals here are set by the caller; nothing in this block
// adds them up from D501 and D505.
struct TRegistroD500
{
    TZOVaIndOper fIND_OPER = itoContratado;
    TZOVaIndEmit fIND_EMIT = iedfProprio;
    std::string fCOD_PART, fCOD_MOD;
    TZOVaCodSit fCOD_SIT = sdfRegular;
    std::string fSER;
    // Numbers here, whereas D100 keeps subseries and document number as text, so leading zeros or
    // letters cannot be stored.
    int fSUB = 0, fNUM_DOC = 0;
    TDateTime fDT_DOC, fDT_A_P;
    Currency fVL_DOC, fVL_DESC, fVL_SERV, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS;
    std::string fCOD_INF;
    Currency fVL_PIS, fVL_COFINS;
    TRegistroD501List RegistroD501;
    TRegistroD505List RegistroD505;
    TRegistroD509List RegistroD509;
};
using TRegistroD500List = TRegistroList<TRegistroD500>;

// PIS detail of a D600, per item class. Its amounts are variants, so an unset one is written
// empty; LayoutD601 needs the non-tax names to stay equal to those of D605.
struct TRegistroD601
{
    int fCOD_CLASS = 0;
    TVariantSPED fVL_ITEM, fVL_DESC;
    TZOVaCstPis fCST_PIS = stpisValorAliquotaNormal;
    TVariantSPED fVL_BC_PIS, fALIQ_PIS, fVL_PIS;
    std::string fCOD_CTA;
};
using TRegistroD601List = TRegistroList<TRegistroD601>;
struct TRegistroD605
{
    int fCOD_CLASS = 0;
    TVariantSPED fVL_ITEM, fVL_DESC;
    TZOVaCstCofins fCST_COFINS = stcofinsValorAliquotaNormal;
    TVariantSPED fVL_BC_COFINS, fALIQ_COFINS, fVL_COFINS;
    std::string fCOD_CTA;
};
using TRegistroD605List = TRegistroList<TRegistroD605>;

// Consolidates many documents of a period, hence a start and an end date and a consumer quantity
// in place of a document number.
struct TRegistroD600
{
    std::string fCOD_MOD;
    int fCOD_MUN = 0;
    std::string fSER;
    int fSUB = 0;
    TZOVaIndRec fIND_REC = irPropServPrestados;
    int fQTD_CONS = 0;
    TDateTime fDT_DOC_INI, fDT_DOC_FIN;
    Currency fVL_DOC, fVL_DESC, fVL_SERV, fVL_SERV_NT, fVL_TERC, fVL_DA, fVL_BC_ICMS, fVL_ICMS, fVL_PIS, fVL_COFINS;
    TRegistroD601List RegistroD601;
    TRegistroD605List RegistroD605;
    TRegistroD609List RegistroD609;
};
using TRegistroD600List = TRegistroList<TRegistroD600>;

// One establishment and the root of its documents. The CNPJ must pass the check in WriteRegistros
// even when every list is empty.
struct TRegistroD010
{
    std::string fCNPJ;
    TRegistroD100List RegistroD100;
    TRegistroD200List RegistroD200;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
};
using TRegistroD010List = TRegistroList<TRegistroD010>;

// Derives from TOpenBlocos so that Abertura can hand it to the base class as the opening register,
// and adds the establishments below it.
struct TRegistroD001 : TOpenBlocos
{
    TRegistroD010List RegistroD010;
};

// Built on request by RegistroD990() from the current line count and not stored, so a copy taken
// earlier does not follow later writes.
struct TRegistroD990
{
    int fQTD_LIN_D = 0;
};

class TBloco_D : public TZOVaEPCBloco
{
public:
    // The tree is created here because the base constructor cannot reach this class's override:
    // virtual calls made there stop at the base. From then on fRegistroD001 is non-null for the
    // accessors.
    TBloco_D() : TZOVaEPCBloco("D") { CriaRegistros(); }

    TOpenBlocos &Abertura() override { return *fRegistroD001; }
    TRegistroD001 &RegistroD001() const { return *fRegistroD001; }

    // Creates nothing, despite the name: the block has a single D001, made by CriaRegistros, and
    // repeated calls return that same record.
    TRegistroD001 &RegistroD001New() { return *fRegistroD001; }
    TRegistroD010 &RegistroD010New() { return fRegistroD001->RegistroD010.New(Arena()); }
    // There is no parent argument: a new record goes under the last one added at the level above.
    // Calls must follow the file order, so D010, D100, D101, then another D100, D101 puts each
    // D101 under its own D100. A detail cannot be added to an earlier document this way once a
    // newer one exists.
    TRegistroD100 &RegistroD100New() { return Ultimo().RegistroD100.New(Arena()); }
    TRegistroD101 &RegistroD101New() { return Ultimo().RegistroD100.Ultimo().RegistroD101.New(Arena()); }
    TRegistroD105 &RegistroD105New() { return Ultimo().RegistroD100.Ultimo().RegistroD105.New(Arena()); }
    TRegistroD111 &RegistroD111New() { return Ultimo().RegistroD100.Ultimo().RegistroD111.New(Arena()); }
    TRegistroD200 &RegistroD200New() { return Ultimo().RegistroD200.New(Arena()); }
    TRegistroD201 &RegistroD201New() { return Ultimo().RegistroD200.Ultimo().RegistroD201.New(Arena()); }
    TRegistroD205 &RegistroD205New() { return Ultimo().RegistroD200.Ultimo().RegistroD205.New(Arena()); }
    TRegistroD209 &RegistroD209New() { return Ultimo().RegistroD200.Ultimo().RegistroD209.New(Arena()); }
    TRegistroD300 &RegistroD300New() { return Ultimo().RegistroD300.New(Arena()); }
    TRegistroD309 &RegistroD309New() { return Ultimo().RegistroD300.Ultimo().RegistroD309.New(Arena()); }
    TRegistroD350 &RegistroD350New() { return Ultimo().RegistroD350.New(Arena()); }
    TRegistroD359 &RegistroD359New() { return Ultimo().RegistroD350.Ultimo().RegistroD359.New(Arena()); }
    TRegistroD500 &RegistroD500New() { return Ultimo().RegistroD500.New(Arena()); }
    TRegistroD501 &RegistroD501New() { return Ultimo().RegistroD500.Ultimo().RegistroD501.New(Arena()); }
    TRegistroD505 &RegistroD505New() { return Ultimo().RegistroD500.Ultimo().RegistroD505.New(Arena()); }
    TRegistroD509 &RegistroD509New() { return Ultimo().RegistroD500.Ultimo().RegistroD509.New(Arena()); }
    TRegistroD600 &RegistroD600New() { return Ultimo().RegistroD600.New(Arena()); }
    TRegistroD601 &RegistroD601New() { return Ultimo().RegistroD600.Ultimo().RegistroD601.New(Arena()); }
    TRegistroD605 &RegistroD605New() { return Ultimo().RegistroD600.Ultimo().RegistroD605.New(Arena()); }
    TRegistroD609 &RegistroD609New() { return Ultimo().RegistroD600.Ultimo().RegistroD609.New(Arena()); }

    void WriteRegistroD001() { WriteAbertura(); }
    void WriteRegistroD990() { WriteEncerramento(); }
    // QTD_LIN_D of D990: the lines of the block written so far.
    int QTD_LIN_D() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroD990 RegistroD990() const { return {QTD_LIN()}; }

    // Counts are looked up in the base by register code, not taken from the lists above, so they
    // do not simply mirror what the New methods have added.
    int RegistroD010Count() const { return RegistroCount("D010"); }
    int RegistroD100Count() const { return RegistroCount("D100"); }
    int RegistroD101Count() const { return RegistroCount("D101"); }
    int RegistroD105Count() const { return RegistroCount("D105"); }
    int RegistroD111Count() const { return RegistroCount("D111"); }
    int RegistroD200Count() const { return RegistroCount("D200"); }
    int RegistroD201Count() const { return RegistroCount("D201"); }
    int RegistroD205Count() const { return RegistroCount("D205"); }
    int RegistroD209Count() const { return RegistroCount("D209"); }
    int RegistroD300Count() const { return RegistroCount("D300"); }
    int RegistroD309Count() const { return RegistroCount("D309"); }
    int RegistroD350Count() const { return RegistroCount("D350"); }
    int RegistroD359Count() const { return RegistroCount("D359"); }
    int RegistroD500Count() const { return RegistroCount("D500"); }
    int RegistroD501Count() const { return RegistroCount("D501"); }
    int RegistroD505Count() const { return RegistroCount("D505"); }
    int RegistroD509Count() const { return RegistroCount("D509"); }
    int RegistroD600Count() const { return RegistroCount("D600"); }
    int RegistroD601Count() const { return RegistroCount("D601"); }
    int RegistroD605Count() const { return RegistroCount("D605"); }
    int RegistroD609Count() const { return RegistroCount("D609"); }

protected:
    void WriteRegistros() override;

private:
    // Replaces the whole tree, and the unique_ptr destroys the former D001. A reference kept from
    // RegistroD001() dangles after that and has to be fetched again.
    void CriaRegistros() override { fRegistroD001 = std::make_unique<TRegistroD001>(); }
    // The current establishment, under which the New methods file their documents, so
    // RegistroD010New must have been called first. It is const yet returns a modifiable record,
    // because the constness stops at the pointer.
    TRegistroD010 &Ultimo() const { return fRegistroD001->RegistroD010.Ultimo(); }
    void ChecaModelo(const std::string &COD_MOD, std::string_view Permitidos, std::string_view Reg);

    std::unique_ptr<TRegistroD001> fRegistroD001;
};

} // namespace ZOVaEPC
