// ZOVaEFDBloco_K.h - block K of the EFD ICMS/IPI file: production and stock control.
//
// The rules of the Guia Prático for this block stop the generation: a failed rule raises with its text.
#pragma once

#include <string>

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBlocoBase.h"

namespace efd_icms
{

// Holds block K as a tree of plain records and declares the class that fills and writes it.
// TRegistroK001 is the root, a TRegistroK100 under it carries one list per child kind, and some
// children carry lists of their own, such as K290 with K291 and K292. Calling code builds from the
// top down: a New method returns a reference to a record, which is then filled in field by field.
// The private writers take a parent by const reference and work from the list inside it, while the
// Count methods look lines up by register code.
struct TRegistroK200
{
    TDateTime fDT_EST;
    std::string fCOD_ITEM;
    double fQTD = 0;
    // The default is the member with ordinal 0, so a record whose indicator is left alone states
    // the informant's own stock in its own hands, and fCOD_PART starts empty to match. For the two
    // members that involve a third party, fill fCOD_PART as well.
    TZOVaIndEstoque fIND_EST = estPropInformantePoder;
    std::string fCOD_PART;
};
// Carries no key back to its K210: its place in that record's RegistroK215 list is the link
// between them.
struct TRegistroK215
{
    std::string fCOD_ITEM_DES;
    double fQTD_DES = 0;
};
struct TRegistroK210
{
    TDateTime fDT_INI_OS, fDT_FIN_OS;
    std::string fCOD_DOC_OS, fCOD_ITEM_ORI;
    double fQTD_ORI = 0;
    TRegistroSPEDList<TRegistroK215> RegistroK215;
};
// fQTD goes with fCOD_ITEM_ORI and fQTD_DEST with fCOD_ITEM_DEST. Neither is derived from the
// other here, so both need setting; one left out stays at 0.
struct TRegistroK220
{
    TDateTime fDT_MOV;
    std::string fCOD_ITEM_ORI, fCOD_ITEM_DEST;
    double fQTD = 0, fQTD_DEST = 0;
};
// K235 and K255: an input consumed.
struct TInsumoK
{
    TDateTime fDT_SAIDA;
    std::string fCOD_ITEM;
    double fQTD = 0;
    std::string fCOD_INS_SUBST;
};
// Adds no member to TInsumoK, but being a type apart from TRegistroK255 makes the two list types
// differ as well, so a K255 record is rejected by the compiler where a K235 is expected.
struct TRegistroK235 : TInsumoK
{};
struct TRegistroK230
{
    TDateTime fDT_INI_OP, fDT_FIN_OP;
    std::string fCOD_DOC_OP, fCOD_ITEM;
    double fQTD_ENC = 0;
    TRegistroSPEDList<TRegistroK235> RegistroK235;
};
// Shares its fields with K235 through TInsumoK, so a field added to that base appears in both
// registers and concerns both writers.
struct TRegistroK255 : TInsumoK
{};
struct TRegistroK250
{
    TDateTime fDT_PROD;
    std::string fCOD_ITEM;
    double fQTD = 0;
    TRegistroSPEDList<TRegistroK255> RegistroK255;
};
struct TRegistroK265
{
    std::string fCOD_ITEM;
    double fQTD_CONS = 0, fQTD_RET = 0;
};
struct TRegistroK260
{
    std::string fCOD_OP_OS, fCOD_ITEM;
    TDateTime fDT_SAIDA;
    double fQTD_SAIDA = 0;
    // Exit and return are separate date and quantity pairs: fDT_SAIDA with fQTD_SAIDA, this date
    // with fQTD_RET. An item sent out and not yet back keeps fQTD_RET at 0.
    TDateTime fDT_RET;
    double fQTD_RET = 0;
    TRegistroSPEDList<TRegistroK265> RegistroK265;
};
struct TRegistroK275
{
    std::string fCOD_ITEM;
    // Upward and downward corrections have a field each and nothing here nets them, so a
    // correction of 5 fills one and leaves the other at 0.
    double fQTD_COR_POS = 0, fQTD_COR_NEG = 0;
    std::string fCOD_INS_SUBST;
};
struct TRegistroK270
{
    TDateTime fDT_INI_AP, fDT_FIN_AP;
    std::string fCOD_OP_OS, fCOD_ITEM;
    double fQTD_COR_POS = 0, fQTD_COR_NEG = 0;
    // Kept as free text, unlike fIND_EST, so no enumeration limits what can be stored here.
    std::string fORIGEM;
    TRegistroSPEDList<TRegistroK275> RegistroK275;
};
struct TRegistroK280
{
    TDateTime fDT_EST;
    std::string fCOD_ITEM;
    double fQTD_COR_POS = 0, fQTD_COR_NEG = 0;
    TZOVaIndEstoque fIND_EST = estPropInformantePoder;
    std::string fCOD_PART;
};
// K291, K292, K301, K302: an item and its quantity.
struct TItemQuantidadeK
{
    std::string fCOD_ITEM;
    double fQTD = 0;
};
struct TRegistroK291 : TItemQuantidadeK
{};
struct TRegistroK292 : TItemQuantidadeK
{};
struct TRegistroK301 : TItemQuantidadeK
{};
struct TRegistroK302 : TItemQuantidadeK
{};
struct TRegistroK290
{
    TDateTime fDT_INI_OP, fDT_FIN_OP;
    std::string fCOD_DOC_OP;
    // K291 and K292 are siblings, not nested: an order may have several of each, and no field ties
    // a given K292 to a given K291.
    TRegistroSPEDList<TRegistroK291> RegistroK291;
    TRegistroSPEDList<TRegistroK292> RegistroK292;
};
// Has the two-list shape of K290, but is identified by a single production date and has no order
// code.
struct TRegistroK300
{
    TDateTime fDT_PROD;
    TRegistroSPEDList<TRegistroK301> RegistroK301;
    TRegistroSPEDList<TRegistroK302> RegistroK302;
};
struct TRegistroK100
{
    // The end date is declared before the start date. Assign the two by name: positional braces
    // would take the first value as fDT_FIN.
    TDateTime fDT_FIN, fDT_INI;
    TRegistroSPEDList<TRegistroK200> RegistroK200;
    TRegistroSPEDList<TRegistroK210> RegistroK210;
    TRegistroSPEDList<TRegistroK220> RegistroK220;
    TRegistroSPEDList<TRegistroK230> RegistroK230;
    TRegistroSPEDList<TRegistroK250> RegistroK250;
    TRegistroSPEDList<TRegistroK260> RegistroK260;
    TRegistroSPEDList<TRegistroK270> RegistroK270;
    TRegistroSPEDList<TRegistroK280> RegistroK280;
    TRegistroSPEDList<TRegistroK290> RegistroK290;
    TRegistroSPEDList<TRegistroK300> RegistroK300;
};
struct TRegistroK001 : TOpenBlocos
{
    // TOpenBlocos starts at imComDados; this constructor body runs after that and turns it round,
    // so a block K nobody fills declares itself without data.
    TRegistroK001() { fIND_MOV = imSemDados; }
    TRegistroSPEDList<TRegistroK100> RegistroK100;
};
struct TRegistroK990
{
    int fQTD_LIN_K = 0;
    int QTD_LIN_K() const { return fQTD_LIN_K; }
};

// The list class of each register kind.
using TRegistroK100List = TRegistroSPEDList<TRegistroK100>;
using TRegistroK200List = TRegistroSPEDList<TRegistroK200>;
using TRegistroK210List = TRegistroSPEDList<TRegistroK210>;
using TRegistroK215List = TRegistroSPEDList<TRegistroK215>;
using TRegistroK220List = TRegistroSPEDList<TRegistroK220>;
using TRegistroK230List = TRegistroSPEDList<TRegistroK230>;
using TRegistroK235List = TRegistroSPEDList<TRegistroK235>;
using TRegistroK250List = TRegistroSPEDList<TRegistroK250>;
using TRegistroK255List = TRegistroSPEDList<TRegistroK255>;
using TRegistroK260List = TRegistroSPEDList<TRegistroK260>;
using TRegistroK265List = TRegistroSPEDList<TRegistroK265>;
using TRegistroK270List = TRegistroSPEDList<TRegistroK270>;
using TRegistroK275List = TRegistroSPEDList<TRegistroK275>;
using TRegistroK280List = TRegistroSPEDList<TRegistroK280>;
using TRegistroK290List = TRegistroSPEDList<TRegistroK290>;
using TRegistroK291List = TRegistroSPEDList<TRegistroK291>;
using TRegistroK292List = TRegistroSPEDList<TRegistroK292>;
using TRegistroK300List = TRegistroSPEDList<TRegistroK300>;
using TRegistroK301List = TRegistroSPEDList<TRegistroK301>;
using TRegistroK302List = TRegistroSPEDList<TRegistroK302>;

// The two template arguments are the opening and closing registers, reached through fAbertura and
// fEncerramento. Both pointers are dereferenced without a test, so they must point to live records
// before any accessor is called.
class TBloco_K : public TBlocoEFDArvore<TRegistroK001, TRegistroK990>
{
public:
    TRegistroK001 &RegistroK001() { return *fAbertura; }
    TRegistroK990 &RegistroK990() { return *fEncerramento; }
    // Creates nothing despite its name: it returns the same record as RegistroK001(), so a second
    // call keeps whatever was filled in before.
    TRegistroK001 &RegistroK001New() { return *fAbertura; }
    // Hangs the period straight on the opening register, with no parent lookup. This line leaves
    // fIND_MOV alone.
    TRegistroK100 &RegistroK100New() { return fAbertura->RegistroK100.New(Arena()); }
    // The parent period comes from K100Pai, and the text passed to it names the child being added.
    // The text and the list are independent, so change both when copying this line for a new
    // register.
    TRegistroK200 &RegistroK200New() { return K100Pai("K200").RegistroK200.New(Arena()); }
    TRegistroK210 &RegistroK210New() { return K100Pai("K210").RegistroK210.New(Arena()); }
    // Takes no argument, so the caller does not choose the K210 that receives the record; the same
    // form is used for the other third-level registers.
    TRegistroK215 &RegistroK215New();
    TRegistroK220 &RegistroK220New() { return K100Pai("K220").RegistroK220.New(Arena()); }
    TRegistroK230 &RegistroK230New() { return K100Pai("K230").RegistroK230.New(Arena()); }
    TRegistroK235 &RegistroK235New();
    TRegistroK250 &RegistroK250New() { return K100Pai("K250").RegistroK250.New(Arena()); }
    TRegistroK255 &RegistroK255New();
    TRegistroK260 &RegistroK260New() { return K100Pai("K260").RegistroK260.New(Arena()); }
    TRegistroK265 &RegistroK265New();
    TRegistroK270 &RegistroK270New() { return K100Pai("K270").RegistroK270.New(Arena()); }
    TRegistroK275 &RegistroK275New();
    TRegistroK280 &RegistroK280New() { return K100Pai("K280").RegistroK280.New(Arena()); }
    TRegistroK290 &RegistroK290New() { return K100Pai("K290").RegistroK290.New(Arena()); }
    TRegistroK291 &RegistroK291New();
    TRegistroK292 &RegistroK292New();
    TRegistroK300 &RegistroK300New() { return K100Pai("K300").RegistroK300.New(Arena()); }
    TRegistroK301 &RegistroK301New();
    TRegistroK302 &RegistroK302New();

    void WriteRegistroK001();
    void WriteRegistroK990();

    // The lines written of each register.
    int RegistroK100Count() const { return ContaRegistro("K100"); }
    // Looks up by code text and does not read the lists, so the literal has to match the register
    // name exactly.
    int RegistroK200Count() const { return ContaRegistro("K200"); }
    int RegistroK210Count() const { return ContaRegistro("K210"); }
    int RegistroK215Count() const { return ContaRegistro("K215"); }
    int RegistroK220Count() const { return ContaRegistro("K220"); }
    int RegistroK230Count() const { return ContaRegistro("K230"); }
    int RegistroK235Count() const { return ContaRegistro("K235"); }
    int RegistroK250Count() const { return ContaRegistro("K250"); }
    int RegistroK255Count() const { return ContaRegistro("K255"); }
    int RegistroK260Count() const { return ContaRegistro("K260"); }
    int RegistroK265Count() const { return ContaRegistro("K265"); }
    int RegistroK270Count() const { return ContaRegistro("K270"); }
    int RegistroK275Count() const { return ContaRegistro("K275"); }
    int RegistroK280Count() const { return ContaRegistro("K280"); }
    int RegistroK290Count() const { return ContaRegistro("K290"); }
    int RegistroK291Count() const { return ContaRegistro("K291"); }
    int RegistroK292Count() const { return ContaRegistro("K292"); }
    int RegistroK300Count() const { return ContaRegistro("K300"); }
    int RegistroK301Count() const { return ContaRegistro("K301"); }
    int RegistroK302Count() const { return ContaRegistro("K302"); }

private:
    // Returns a reference, so callers chain straight into the child list and have no null result
    // to test.
    TRegistroK100 &K100Pai(const char *Filho);
    // Each writes the child list of the register it takes.
    void WriteRegistroK100(const TRegistroK001 &K001);
    void WriteRegistroK200(const TRegistroK100 &K100);
    void WriteRegistroK210(const TRegistroK100 &K100);
    // Takes the K210 and not the K100, since the K215 list lives inside that one record; it
    // therefore has to run once per K210.
    void WriteRegistroK215(const TRegistroK210 &K210);
    void WriteRegistroK220(const TRegistroK100 &K100);
    void WriteRegistroK230(const TRegistroK100 &K100);
    void WriteRegistroK235(const TRegistroK230 &K230);
    void WriteRegistroK250(const TRegistroK100 &K100);
    void WriteRegistroK255(const TRegistroK250 &K250);
    void WriteRegistroK260(const TRegistroK100 &K100);
    void WriteRegistroK265(const TRegistroK260 &K260);
    void WriteRegistroK270(const TRegistroK100 &K100);
    void WriteRegistroK275(const TRegistroK270 &K270);
    void WriteRegistroK280(const TRegistroK100 &K100);
    void WriteRegistroK290(const TRegistroK100 &K100);
    void WriteRegistroK291(const TRegistroK290 &K290);
    void WriteRegistroK292(const TRegistroK290 &K290);
    void WriteRegistroK300(const TRegistroK100 &K100);
    // K301 and K302 both start from the same K300, so neither writer depends on the other's list.
    void WriteRegistroK301(const TRegistroK300 &K300);
    void WriteRegistroK302(const TRegistroK300 &K300);
};

} // namespace efd_icms
