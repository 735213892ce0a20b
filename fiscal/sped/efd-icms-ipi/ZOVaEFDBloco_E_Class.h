// ZOVaEFDBloco_E_Class.h - TBloco_E, the writer of block E of the EFD ICMS/IPI file; its registers are in
// ZOVaEFDBloco_E.h.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_E.h"

namespace efd_icms
{

// Builds block E as a tree below fAbertura and then writes it. The RegistroE...New methods add
// records in the order of the file, with the newest record of each level as the parent of the
// next. WriteRegistroE001 then walks the tree, and WriteRegistroE990 closes the block and must
// come last because it takes the line count.
class TBloco_E : public TBlocoEFDArvore<TRegistroE001, TRegistroE990>
{
public:
    // Gives access to the root of the tree, including fIND_MOV, which must be imComDados for
    // anything beyond the opening line to be written.
    TRegistroE001 &RegistroE001() { return *fAbertura; }
    TRegistroE990 &RegistroE990() { return *fEncerramento; }

    // Creates nothing: it returns the same root as RegistroE001(). A second call neither clears
    // the lists nor starts a new block.
    TRegistroE001 &RegistroE001New() { return *fAbertura; }
    // The top-level lists hang from the root, so no parent is looked up. The new period becomes
    // the target of the E110 to E116 calls that follow.
    TRegistroE100 &RegistroE100New() { return fAbertura->RegistroE100.New(Arena()); }
    // Returns the E110 already inside the newest E100, so an E100 must have been created. Two
    // calls for the same period give the same record, not two.
    TRegistroE110 &RegistroE110New() { return fAbertura->RegistroE100.Ultimo().RegistroE110; }
    // Needs an E100 but no earlier call to RegistroE110New, because the E110 exists as soon as its
    // period does.
    TRegistroE111 &RegistroE111New() { return E110Pai("E111").RegistroE111.New(Arena()); }
    TRegistroE112 &RegistroE112New();
    TRegistroE113 &RegistroE113New();
    TRegistroE115 &RegistroE115New() { return E110Pai("E115").RegistroE115.New(Arena()); }
    TRegistroE116 &RegistroE116New() { return E110Pai("E116").RegistroE116.New(Arena()); }

    // Starts a new state and period; from here on E210 records go to this one.
    TRegistroE200 &RegistroE200New() { return fAbertura->RegistroE200.New(Arena()); }
    TRegistroE210 &RegistroE210New();
    TRegistroE220 &RegistroE220New();
    TRegistroE230 &RegistroE230New();
    TRegistroE240 &RegistroE240New();
    TRegistroE250 &RegistroE250New();
    // Independent of the E200 list: both branches can be filled in turns, as each looks only at
    // its own newest records.
    TRegistroE300 &RegistroE300New() { return fAbertura->RegistroE300.New(Arena()); }
    TRegistroE310 &RegistroE310New();
    TRegistroE311 &RegistroE311New();
    TRegistroE312 &RegistroE312New();
    TRegistroE313 &RegistroE313New();
    TRegistroE316 &RegistroE316New();
    TRegistroE500 &RegistroE500New() { return fAbertura->RegistroE500.New(Arena()); }
    TRegistroE510 &RegistroE510New();
    TRegistroE520 &RegistroE520New();
    TRegistroE530 &RegistroE530New();
    TRegistroE531 &RegistroE531New();

    // Call once the tree is complete: it writes the opening line and all the registers in one
    // pass, so records added later are not in the output.
    void WriteRegistroE001();
    void WriteRegistroE990();
    // QTD_LIN_E of E990: the lines of the block written so far (the E990 line counts itself when written).
    int QTD_LIN_E() const { return LinhasEscritas(); }

    // Keeps only the pointer, so the events object must still exist when WriteRegistroE990 runs.
    // Passing nullptr goes back to having no handlers.
    void SetEventos(const TEventsBloco_E *Value) { fEventos = Value; }

    // The lines written of each register.
    int RegistroE100Count() const { return ContaRegistro("E100"); }
    // Counts written lines, not records in the tree. After the block is written with data it
    // equals the number of E100 lines, as each period has one E110.
    int RegistroE110Count() const { return ContaRegistro("E110"); }
    int RegistroE111Count() const { return ContaRegistro("E111"); }
    int RegistroE112Count() const { return ContaRegistro("E112"); }
    int RegistroE113Count() const { return ContaRegistro("E113"); }
    int RegistroE115Count() const { return ContaRegistro("E115"); }
    // Remains 0 for versions below vlVersao102, even when E116 records were created, because the
    // writer skips them.
    int RegistroE116Count() const { return ContaRegistro("E116"); }
    int RegistroE200Count() const { return ContaRegistro("E200"); }
    int RegistroE210Count() const { return ContaRegistro("E210"); }
    int RegistroE220Count() const { return ContaRegistro("E220"); }
    int RegistroE230Count() const { return ContaRegistro("E230"); }
    int RegistroE240Count() const { return ContaRegistro("E240"); }
    int RegistroE250Count() const { return ContaRegistro("E250"); }
    // Remains 0 below vlVersao109, together with the counts of the registers beneath it.
    int RegistroE300Count() const { return ContaRegistro("E300"); }
    int RegistroE310Count() const { return ContaRegistro("E310"); }
    int RegistroE311Count() const { return ContaRegistro("E311"); }
    int RegistroE312Count() const { return ContaRegistro("E312"); }
    int RegistroE313Count() const { return ContaRegistro("E313"); }
    int RegistroE316Count() const { return ContaRegistro("E316"); }
    int RegistroE500Count() const { return ContaRegistro("E500"); }
    int RegistroE510Count() const { return ContaRegistro("E510"); }
    int RegistroE520Count() const { return ContaRegistro("E520"); }
    int RegistroE530Count() const { return ContaRegistro("E530"); }
    int RegistroE531Count() const { return ContaRegistro("E531"); }

private:
    // Finds the parent for E111, E115 and E116. Filho does not affect which E110 is returned; it
    // only names the register being added.
    TRegistroE110 &E110Pai(const char *Filho);
    // Each writes the child list of the register it takes.
    void WriteRegistroE100(const TRegistroE001 &E001);
    // The exception among these methods: it writes the one E110 held inside the E100 and then its
    // three child lists.
    void WriteRegistroE110(const TRegistroE100 &E100);
    void WriteRegistroE111(const TRegistroE110 &E110);
    void WriteRegistroE112(const TRegistroE111 &E111);
    void WriteRegistroE113(const TRegistroE111 &E111);
    void WriteRegistroE115(const TRegistroE110 &E110);
    void WriteRegistroE116(const TRegistroE110 &E110);
    void WriteRegistroE200(const TRegistroE001 &E001);
    void WriteRegistroE210(const TRegistroE200 &E200);
    void WriteRegistroE220(const TRegistroE210 &E210);
    void WriteRegistroE230(const TRegistroE220 &E220);
    void WriteRegistroE240(const TRegistroE220 &E220);
    // Tests the version itself, like E116, whereas the limit for E300 and its children sits in
    // WriteRegistroE001.
    void WriteRegistroE250(const TRegistroE210 &E210);
    void WriteRegistroE300(const TRegistroE001 &E001);
    void WriteRegistroE310(const TRegistroE300 &E300);
    void WriteRegistroE311(const TRegistroE310 &E310);
    void WriteRegistroE312(const TRegistroE311 &E311);
    void WriteRegistroE313(const TRegistroE311 &E311);
    void WriteRegistroE316(const TRegistroE310 &E310);
    void WriteRegistroE500(const TRegistroE001 &E001);
    void WriteRegistroE510(const TRegistroE500 &E500);
    void WriteRegistroE520(const TRegistroE500 &E500);
    void WriteRegistroE530(const TRegistroE520 &E520);
    void WriteRegistroE531(const TRegistroE530 &E530);

    // Not owned, and null by default. Only WriteRegistroE990 reads it, so handlers can be set at
    // any time before that call.
    const TEventsBloco_E *fEventos = nullptr;
};

} // namespace efd_icms
