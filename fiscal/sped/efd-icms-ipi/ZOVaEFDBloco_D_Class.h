// ZOVaEFDBloco_D_Class.h - TBloco_D, the writer of block D of the EFD ICMS/IPI file; its registers are in
// ZOVaEFDBloco_D.h.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_D.h"

namespace efd_icms
{

// Builds block D in memory as a tree hanging from the opening record D001, and declares the
// writers that turn that tree into lines. The New methods defined inline append to the latest
// parent already in the tree, so callers add a parent, then its children, and only then the next
// parent. The private writers take the parent record by const reference and so follow the same
// nesting. The count methods ask by register code for lines written, so they depend on the writing
// having run, not on the records added.
class TBloco_D : public TBlocoEFDArvore<TRegistroD001, TRegistroD990>
{
public:
    TRegistroD001 &RegistroD001() { return *fAbertura; }
    TRegistroD990 &RegistroD990() { return *fEncerramento; }
    // Appends nothing: it hands back the same opening record as RegistroD001(), so a second call
    // neither clears the tree nor starts a new one.
    TRegistroD001 &RegistroD001New() { return *fAbertura; }
    // Once this returns, the new D100 is the one that later child calls attach to; an earlier D100
    // can no longer receive children through these methods.
    TRegistroD100 &RegistroD100New() { return fAbertura->RegistroD100.New(Arena()); }
    TRegistroD101 &RegistroD101New() { return fAbertura->RegistroD100.Ultimo().RegistroD101.New(Arena()); }
    TRegistroD110 &RegistroD110New();
    TRegistroD120 &RegistroD120New()
    {
        // Two steps down: the last D100, then the last D110 inside it. With D100 A holding a D110
        // and D100 B holding two, the new D120 goes under the second D110 of B.
        return fAbertura->RegistroD100.Ultimo().RegistroD110.Ultimo().RegistroD120.New(Arena());
    }
    TRegistroD130 &RegistroD130New() { return UltimoD100().RegistroD130.New(Arena()); }
    TRegistroD140 &RegistroD140New() { return UltimoD100().RegistroD140.New(Arena()); }
    TRegistroD150 &RegistroD150New() { return UltimoD100().RegistroD150.New(Arena()); }
    TRegistroD160 &RegistroD160New() { return UltimoD100().RegistroD160.New(Arena()); }
    // Attaches to the last D160 of the last D100, so the D161 and D162 records of one D160 must be
    // added before the next D160 is created.
    TRegistroD161 &RegistroD161New() { return UltimoD100().RegistroD160.Ultimo().RegistroD161.New(Arena()); }
    TRegistroD162 &RegistroD162New() { return UltimoD100().RegistroD160.Ultimo().RegistroD162.New(Arena()); }
    TRegistroD170 &RegistroD170New() { return UltimoD100().RegistroD170.New(Arena()); }
    TRegistroD180 &RegistroD180New() { return UltimoD100().RegistroD180.New(Arena()); }
    TRegistroD190 &RegistroD190New() { return fAbertura->RegistroD100.Ultimo().RegistroD190.New(Arena()); }
    TRegistroD195 &RegistroD195New() { return fAbertura->RegistroD100.Ultimo().RegistroD195.New(Arena()); }
    TRegistroD197 &RegistroD197New()
    {
        // D197 belongs to a D195, not directly to the D100. After two D195 records in the same
        // D100, the new D197 falls under the second.
        return fAbertura->RegistroD100.Ultimo().RegistroD195.Ultimo().RegistroD197.New(Arena());
    }

    // Starts a separate branch of D001. The last D100 stays as it was, so adding a D300 does not
    // change where D100 children go.
    TRegistroD300 &RegistroD300New() { return fAbertura->RegistroD300.New(Arena()); }
    TRegistroD301 &RegistroD301New() { return fAbertura->RegistroD300.Ultimo().RegistroD301.New(Arena()); }
    TRegistroD310 &RegistroD310New() { return fAbertura->RegistroD300.Ultimo().RegistroD310.New(Arena()); }
    TRegistroD350 &RegistroD350New() { return fAbertura->RegistroD350.New(Arena()); }
    TRegistroD355 &RegistroD355New() { return fAbertura->RegistroD350.Ultimo().RegistroD355.New(Arena()); }
    // D360, D365 and D390 are siblings under the same D355, so their calls can be mixed in any
    // order once that D355 exists.
    TRegistroD360 &RegistroD360New() { return UltimoD355().RegistroD360.New(Arena()); }
    TRegistroD365 &RegistroD365New() { return UltimoD355().RegistroD365.New(Arena()); }
    // The deepest chain in the block: D350, D355, D365, D370. Each of the first three must have
    // been added, in that order, before this call.
    TRegistroD370 &RegistroD370New() { return UltimoD355().RegistroD365.Ultimo().RegistroD370.New(Arena()); }
    TRegistroD390 &RegistroD390New() { return UltimoD355().RegistroD390.New(Arena()); }
    TRegistroD400 &RegistroD400New() { return fAbertura->RegistroD400.New(Arena()); }
    TRegistroD410 &RegistroD410New() { return fAbertura->RegistroD400.Ultimo().RegistroD410.New(Arena()); }
    TRegistroD411 &RegistroD411New()
    {
        return fAbertura->RegistroD400.Ultimo().RegistroD410.Ultimo().RegistroD411.New(Arena());
    }
    // Hangs from the D400 and not from the D410, so it may come before or after the D410 and D411
    // calls of the same D400.
    TRegistroD420 &RegistroD420New() { return fAbertura->RegistroD400.Ultimo().RegistroD420.New(Arena()); }
    TRegistroD500 &RegistroD500New() { return fAbertura->RegistroD500.New(Arena()); }
    TRegistroD510 &RegistroD510New() { return fAbertura->RegistroD500.Ultimo().RegistroD510.New(Arena()); }
    TRegistroD530 &RegistroD530New() { return fAbertura->RegistroD500.Ultimo().RegistroD530.New(Arena()); }
    TRegistroD590 &RegistroD590New() { return fAbertura->RegistroD500.Ultimo().RegistroD590.New(Arena()); }
    TRegistroD600 &RegistroD600New() { return fAbertura->RegistroD600.New(Arena()); }
    TRegistroD610 &RegistroD610New() { return fAbertura->RegistroD600.Ultimo().RegistroD610.New(Arena()); }
    TRegistroD690 &RegistroD690New() { return fAbertura->RegistroD600.Ultimo().RegistroD690.New(Arena()); }
    TRegistroD695 &RegistroD695New() { return fAbertura->RegistroD695.New(Arena()); }
    TRegistroD696 &RegistroD696New() { return fAbertura->RegistroD695.Ultimo().RegistroD696.New(Arena()); }
    TRegistroD697 &RegistroD697New()
    {
        // The same pattern as D411: the last D695, then its last D696, receives the record.
        return fAbertura->RegistroD695.Ultimo().RegistroD696.Ultimo().RegistroD697.New(Arena());
    }

    void WriteRegistroD001();
    void WriteRegistroD990();
    // QTD_LIN_D of D990: the lines of the block written so far (the D990 line counts itself when written).
    int QTD_LIN_D() const { return LinhasEscritas(); }

    // Keeps only the pointer. The class neither copies nor deletes the object, so the caller must
    // keep it alive for as long as the block may use it.
    void SetEventos(const TEventsBloco_D *Value) { fEventos = Value; }

    // The lines written of each register.
    int RegistroD100Count() const { return ContaRegistro("D100"); }
    // The code passed as text is the lookup key, so it has to match the register code used when
    // the lines are written.
    int RegistroD101Count() const { return ContaRegistro("D101"); }
    int RegistroD110Count() const { return ContaRegistro("D110"); }
    int RegistroD120Count() const { return ContaRegistro("D120"); }
    int RegistroD130Count() const { return ContaRegistro("D130"); }
    int RegistroD140Count() const { return ContaRegistro("D140"); }
    int RegistroD150Count() const { return ContaRegistro("D150"); }
    int RegistroD160Count() const { return ContaRegistro("D160"); }
    int RegistroD161Count() const { return ContaRegistro("D161"); }
    int RegistroD162Count() const { return ContaRegistro("D162"); }
    int RegistroD170Count() const { return ContaRegistro("D170"); }
    int RegistroD180Count() const { return ContaRegistro("D180"); }
    int RegistroD190Count() const { return ContaRegistro("D190"); }
    int RegistroD195Count() const { return ContaRegistro("D195"); }
    int RegistroD197Count() const { return ContaRegistro("D197"); }
    int RegistroD300Count() const { return ContaRegistro("D300"); }
    int RegistroD301Count() const { return ContaRegistro("D301"); }
    int RegistroD310Count() const { return ContaRegistro("D310"); }
    int RegistroD350Count() const { return ContaRegistro("D350"); }
    int RegistroD355Count() const { return ContaRegistro("D355"); }
    int RegistroD360Count() const { return ContaRegistro("D360"); }
    int RegistroD365Count() const { return ContaRegistro("D365"); }
    int RegistroD370Count() const { return ContaRegistro("D370"); }
    int RegistroD390Count() const { return ContaRegistro("D390"); }
    int RegistroD400Count() const { return ContaRegistro("D400"); }
    int RegistroD410Count() const { return ContaRegistro("D410"); }
    int RegistroD411Count() const { return ContaRegistro("D411"); }
    int RegistroD420Count() const { return ContaRegistro("D420"); }
    int RegistroD500Count() const { return ContaRegistro("D500"); }
    int RegistroD510Count() const { return ContaRegistro("D510"); }
    int RegistroD530Count() const { return ContaRegistro("D530"); }
    int RegistroD590Count() const { return ContaRegistro("D590"); }
    int RegistroD600Count() const { return ContaRegistro("D600"); }
    int RegistroD610Count() const { return ContaRegistro("D610"); }
    int RegistroD690Count() const { return ContaRegistro("D690"); }
    int RegistroD695Count() const { return ContaRegistro("D695"); }
    int RegistroD696Count() const { return ContaRegistro("D696"); }
    int RegistroD697Count() const { return ContaRegistro("D697"); }

private:
    // The const covers the block itself, not the tree reached through fAbertura, which is why the
    // New methods can append through the reference returned here.
    TRegistroD100 &UltimoD100() const { return fAbertura->RegistroD100.Ultimo(); }
    // Looks only inside the last D350. Right after a new D350 is added, the D355 records of the
    // previous one are out of reach, so a D355 must be added before any D360, D365, D370 or D390.
    TRegistroD355 &UltimoD355() const { return fAbertura->RegistroD350.Ultimo().RegistroD355.Ultimo(); }
    // Each writes the child list of the register it takes.
    void WriteRegistroD100(const TRegistroD001 &Pai);
    void WriteRegistroD110(const TRegistroD100 &Pai);
    void WriteRegistroD510(const TRegistroD500 &Pai);
    // Writers that take TRegistroD001 handle the top-level lists of the block; the others are
    // given the record whose children they write.
    void WriteRegistroD600(const TRegistroD001 &Pai);
    void WriteRegistroD610(const TRegistroD600 &Pai);
    void WriteRegistroD690(const TRegistroD600 &Pai);
    void WriteRegistroD101(const TRegistroD100 &Pai);
    void WriteRegistroD120(const TRegistroD110 &Pai);
    void WriteRegistroD130(const TRegistroD100 &Pai);
    void WriteRegistroD140(const TRegistroD100 &Pai);
    void WriteRegistroD150(const TRegistroD100 &Pai);
    void WriteRegistroD160(const TRegistroD100 &Pai);
    // Takes the D160 itself rather than the D100, so the lines stay next to the D160 they belong
    // to.
    void WriteRegistroD161(const TRegistroD160 &Pai);
    void WriteRegistroD162(const TRegistroD160 &Pai);
    void WriteRegistroD170(const TRegistroD100 &Pai);
    void WriteRegistroD180(const TRegistroD100 &Pai);
    void WriteRegistroD190(const TRegistroD100 &Pai);
    void WriteRegistroD195(const TRegistroD100 &Pai);
    void WriteRegistroD197(const TRegistroD195 &Pai);
    void WriteRegistroD300(const TRegistroD001 &Pai);
    void WriteRegistroD301(const TRegistroD300 &Pai);
    void WriteRegistroD310(const TRegistroD300 &Pai);
    void WriteRegistroD350(const TRegistroD001 &Pai);
    void WriteRegistroD355(const TRegistroD350 &Pai);
    void WriteRegistroD360(const TRegistroD355 &Pai);
    void WriteRegistroD365(const TRegistroD355 &Pai);
    void WriteRegistroD370(const TRegistroD365 &Pai);
    void WriteRegistroD390(const TRegistroD355 &Pai);
    void WriteRegistroD400(const TRegistroD001 &Pai);
    void WriteRegistroD410(const TRegistroD400 &Pai);
    void WriteRegistroD411(const TRegistroD410 &Pai);
    void WriteRegistroD420(const TRegistroD400 &Pai);
    void WriteRegistroD500(const TRegistroD001 &Pai);
    void WriteRegistroD530(const TRegistroD500 &Pai);
    void WriteRegistroD590(const TRegistroD500 &Pai);
    void WriteRegistroD695(const TRegistroD001 &Pai);
    void WriteRegistroD696(const TRegistroD695 &Pai);
    void WriteRegistroD697(const TRegistroD696 &Pai);

    // Null until SetEventos is called, so code that reads it has to allow for a block without
    // handlers.
    const TEventsBloco_D *fEventos = nullptr;
};

} // namespace efd_icms
