// ZOVaEPCBloco_F_Class.h - TBloco_F, the writer of EFD-Contribuições block F; its registers are in ZOVaEPCBloco_F.h.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_F.h"

namespace ZOVaEPC
{

// Callers fill the tree through the New methods, from parent to child, and then have the block
// written. Writing reads the tree and leaves it in place, while the Count methods speak of lines
// written and not of records held.
class TBloco_F : public TZOVaEPCBloco
{
public:
    // The call sits in this body because a virtual call made from the base constructor would not
    // reach the override of this class. After it fRegistroF001 is never null, which the accessors
    // below rely on.
    TBloco_F() : TZOVaEPCBloco("F") { CriaRegistros(); }

    // Gives the base class the opening register under its general type; it is the same object that
    // RegistroF001() returns.
    TOpenBlocos &Abertura() override { return *fRegistroF001; }
    TRegistroF001 &RegistroF001() const { return *fRegistroF001; }

    // Creates nothing, in spite of the name: the F001 is made with the block, and repeated calls
    // return the same one with its contents.
    TRegistroF001 &RegistroF001New() { return *fRegistroF001; }
    // Opens a new establishment, and every later New call fills this one until the next is opened.
    // So finish one establishment before starting another.
    TRegistroF010 &RegistroF010New() { return fRegistroF001->RegistroF010.New(Arena()); }
    TRegistroF100 &RegistroF100New() { return Ultimo().RegistroF100.New(Arena()); }
    // Goes two levels down, to the last F100 of the last F010, so both must have been created
    // first. The other process references work the same way: call them right after their parent,
    // before a further sibling is added.
    TRegistroF111 &RegistroF111New() { return Ultimo().RegistroF100.Ultimo().RegistroF111.New(Arena()); }
    TRegistroF120 &RegistroF120New() { return Ultimo().RegistroF120.New(Arena()); }
    TRegistroF129 &RegistroF129New() { return Ultimo().RegistroF120.Ultimo().RegistroF129.New(Arena()); }
    TRegistroF130 &RegistroF130New() { return Ultimo().RegistroF130.New(Arena()); }
    TRegistroF139 &RegistroF139New() { return Ultimo().RegistroF130.Ultimo().RegistroF139.New(Arena()); }
    TRegistroF150 &RegistroF150New() { return Ultimo().RegistroF150.New(Arena()); }
    TRegistroF200 &RegistroF200New() { return Ultimo().RegistroF200.New(Arena()); }
    // Returns the F205 already inside the last F200 instead of adding one. A second call for the
    // same sale gives the same record, and new values overwrite the old.
    TRegistroF205 &RegistroF205New() { return Ultimo().RegistroF200.Ultimo().RegistroF205; }
    TRegistroF210 &RegistroF210New() { return Ultimo().RegistroF200.Ultimo().RegistroF210.New(Arena()); }
    TRegistroF211 &RegistroF211New() { return Ultimo().RegistroF200.Ultimo().RegistroF211.New(Arena()); }
    TRegistroF500 &RegistroF500New() { return Ultimo().RegistroF500.New(Arena()); }
    TRegistroF509 &RegistroF509New() { return Ultimo().RegistroF500.Ultimo().RegistroF509.New(Arena()); }
    TRegistroF510 &RegistroF510New() { return Ultimo().RegistroF510.New(Arena()); }
    TRegistroF519 &RegistroF519New() { return Ultimo().RegistroF510.Ultimo().RegistroF519.New(Arena()); }
    TRegistroF525 &RegistroF525New() { return Ultimo().RegistroF525.New(Arena()); }
    TRegistroF550 &RegistroF550New() { return Ultimo().RegistroF550.New(Arena()); }
    TRegistroF559 &RegistroF559New() { return Ultimo().RegistroF550.Ultimo().RegistroF559.New(Arena()); }
    TRegistroF560 &RegistroF560New() { return Ultimo().RegistroF560.New(Arena()); }
    TRegistroF569 &RegistroF569New() { return Ultimo().RegistroF560.Ultimo().RegistroF569.New(Arena()); }
    TRegistroF600 &RegistroF600New() { return Ultimo().RegistroF600.New(Arena()); }
    TRegistroF700 &RegistroF700New() { return Ultimo().RegistroF700.New(Arena()); }
    TRegistroF800 &RegistroF800New() { return Ultimo().RegistroF800.New(Arena()); }

    void WriteRegistroF001() { WriteAbertura(); }
    void WriteRegistroF990() { WriteEncerramento(); }
    // QTD_LIN_F of F990: the lines of the block written so far.
    int QTD_LIN_F() const { return QTD_LIN(); }
    // The closing register as it stands: its count is the lines of the block written so far.
    TRegistroF990 RegistroF990() const { return {QTD_LIN()}; }

    // The lines written of each register.
    int RegistroF010Count() const { return RegistroCount("F010"); }
    int RegistroF100Count() const { return RegistroCount("F100"); }
    int RegistroF111Count() const { return RegistroCount("F111"); }
    int RegistroF120Count() const { return RegistroCount("F120"); }
    int RegistroF129Count() const { return RegistroCount("F129"); }
    int RegistroF130Count() const { return RegistroCount("F130"); }
    int RegistroF139Count() const { return RegistroCount("F139"); }
    int RegistroF150Count() const { return RegistroCount("F150"); }
    int RegistroF200Count() const { return RegistroCount("F200"); }
    int RegistroF205Count() const { return RegistroCount("F205"); }
    int RegistroF210Count() const { return RegistroCount("F210"); }
    int RegistroF211Count() const { return RegistroCount("F211"); }
    int RegistroF500Count() const { return RegistroCount("F500"); }
    // WriteRegistros has no call that writes F509, so this does not tell how many are held; that
    // number is in the message of ReportaProcessos. The same goes for F519 and F569.
    int RegistroF509Count() const { return RegistroCount("F509"); }
    int RegistroF510Count() const { return RegistroCount("F510"); }
    int RegistroF519Count() const { return RegistroCount("F519"); }
    int RegistroF525Count() const { return RegistroCount("F525"); }
    int RegistroF550Count() const { return RegistroCount("F550"); }
    int RegistroF559Count() const { return RegistroCount("F559"); }
    int RegistroF560Count() const { return RegistroCount("F560"); }
    int RegistroF569Count() const { return RegistroCount("F569"); }
    int RegistroF600Count() const { return RegistroCount("F600"); }
    int RegistroF700Count() const { return RegistroCount("F700"); }
    int RegistroF800Count() const { return RegistroCount("F800"); }

protected:
    // Covers the registers between opening and closing only; F001 and F990 have their own calls
    // above.
    void WriteRegistros() override;

private:
    // Replaces the whole tree with an empty one. References to the former F001 are invalid after
    // this call, so fetch them again.
    void CriaRegistros() override { fRegistroF001 = std::make_unique<TRegistroF001>(); }
    // The establishment being filled, and the base of nearly all New methods. It needs at least
    // one F010. Although const, it hands out a modifiable record, because constness of the pointer
    // does not extend to the tree it owns.
    TRegistroF010 &Ultimo() const { return fRegistroF001->RegistroF010.Ultimo(); }
    // Process references this writer holds but does not produce: reported, never dropped in silence.
    template <class L>
    void ReportaProcessos(const L &Lista, std::string_view Reg);

    // Sole owner of the F001 root; the methods above hand out plain references into its tree,
    // which must not outlive it.
    std::unique_ptr<TRegistroF001> fRegistroF001;
};

} // namespace ZOVaEPC
