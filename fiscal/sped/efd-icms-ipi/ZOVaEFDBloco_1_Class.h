// ZOVaEFDBloco_1_Class.h - TBloco_1, the writer of block 1 of the EFD ICMS/IPI file; its registers are in
// ZOVaEFDBloco_1.h.
#pragma once

#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_1.h"

namespace efd_icms
{

// Builds and writes block 1 as a tree of records hanging from one opening record, fAbertura.
// Callers create records with the methods ending in New, fill the reference they get back, then
// have the tree written through WriteRegistro1001 and closed with WriteRegistro1990. The private
// writers mirror the nesting: each takes the parent whose children it writes. A nested record
// therefore needs its parent to be created first. The count methods report lines already written,
// so they say nothing about records still waiting in the tree.
class TBloco_1 : public TBlocoEFDArvore<TRegistro1001, TRegistro1990>
{
public:
    // fAbertura and fEncerramento come from the base template, typed by its two arguments. Both
    // accessors dereference them without a check.
    TRegistro1001 &Registro1001() { return *fAbertura; }
    TRegistro1990 &Registro1990() { return *fEncerramento; }
    // Creates nothing despite its name: it returns the same opening record as Registro1001(),
    // because the block has just one.
    TRegistro1001 &Registro1001New() { return *fAbertura; }
    // The inline New methods in this list belong to registers directly under 1001, so they only
    // append to a list of fAbertura and need no parent lookup.
    TRegistro1010 &Registro1010New() { return fAbertura->Registro1010.New(Arena()); }
    TRegistro1100 &Registro1100New() { return fAbertura->Registro1100.New(Arena()); }
    // Nested registers are only declared here, since their parent has to be found first: 1105
    // belongs to an 1100, and 1110 to an 1105.
    TRegistro1105 &Registro1105New();
    TRegistro1110 &Registro1110New();
    TRegistro1200 &Registro1200New() { return fAbertura->Registro1200.New(Arena()); }
    TRegistro1210 &Registro1210New();
    TRegistro1250 &Registro1250New() { return fAbertura->Registro1250.New(Arena()); }
    TRegistro1255 &Registro1255New();
    TRegistro1300 &Registro1300New() { return fAbertura->Registro1300.New(Arena()); }
    TRegistro1310 &Registro1310New();
    // Third level below the opening: a 1320 belongs to a 1310, which belongs to a 1300, so the
    // three must be created in that order.
    TRegistro1320 &Registro1320New();
    TRegistro1350 &Registro1350New() { return fAbertura->Registro1350.New(Arena()); }
    TRegistro1360 &Registro1360New();
    TRegistro1370 &Registro1370New();
    TRegistro1390 &Registro1390New() { return fAbertura->Registro1390.New(Arena()); }
    TRegistro1391 &Registro1391New();
    TRegistro1400 &Registro1400New() { return fAbertura->Registro1400.New(Arena()); }
    TRegistro1500 &Registro1500New() { return fAbertura->Registro1500.New(Arena()); }
    TRegistro1510 &Registro1510New();
    TRegistro1600 &Registro1600New() { return fAbertura->Registro1600.New(Arena()); }
    TRegistro1700 &Registro1700New() { return fAbertura->Registro1700.New(Arena()); }
    TRegistro1710 &Registro1710New();
    TRegistro1800 &Registro1800New() { return fAbertura->Registro1800.New(Arena()); }
    TRegistro1900 &Registro1900New() { return fAbertura->Registro1900.New(Arena()); }
    TRegistro1910 &Registro1910New();
    // 1920 to 1926 reach their parents without checking them: a missing one gives the list's index error.
    TRegistro1920 &Registro1920New();
    // 1921, 1925 and 1926 are siblings under a 1920, while 1922 and 1923 sit one level deeper,
    // under a 1921.
    TRegistro1921 &Registro1921New();
    TRegistro1922 &Registro1922New();
    TRegistro1923 &Registro1923New();
    TRegistro1925 &Registro1925New();
    TRegistro1926 &Registro1926New();
    TRegistro1960 &Registro1960New() { return fAbertura->Registro1960.New(Arena()); }
    TRegistro1970 &Registro1970New() { return fAbertura->Registro1970.New(Arena()); }
    TRegistro1975 &Registro1975New();
    TRegistro1980 &Registro1980New() { return fAbertura->Registro1980.New(Arena()); }

    // Entry point for the register lines; the writers for the individual registers are private, so
    // a caller cannot write a child without its parent.
    void WriteRegistro1001();
    // Comes last, because its line count has to cover the lines written before it.
    void WriteRegistro1990();
    // QTD_LIN_1 of 1990: the lines of the block written so far (the 1990 line counts itself when written).
    int QTD_LIN_1() const { return LinhasEscritas(); }

    // Lines written per register kind.
    int Registro1010Count() const { return ContaRegistro("1010"); }
    // The argument must be the register code exactly as the layout spells it, since lines are
    // counted under that text. A new register needs its own method with its own code here.
    int Registro1100Count() const { return ContaRegistro("1100"); }
    int Registro1105Count() const { return ContaRegistro("1105"); }
    int Registro1110Count() const { return ContaRegistro("1110"); }
    int Registro1200Count() const { return ContaRegistro("1200"); }
    int Registro1210Count() const { return ContaRegistro("1210"); }
    int Registro1250Count() const { return ContaRegistro("1250"); }
    int Registro1255Count() const { return ContaRegistro("1255"); }
    int Registro1300Count() const { return ContaRegistro("1300"); }
    int Registro1310Count() const { return ContaRegistro("1310"); }
    int Registro1320Count() const { return ContaRegistro("1320"); }
    int Registro1350Count() const { return ContaRegistro("1350"); }
    int Registro1360Count() const { return ContaRegistro("1360"); }
    int Registro1370Count() const { return ContaRegistro("1370"); }
    int Registro1390Count() const { return ContaRegistro("1390"); }
    int Registro1391Count() const { return ContaRegistro("1391"); }
    int Registro1400Count() const { return ContaRegistro("1400"); }
    int Registro1500Count() const { return ContaRegistro("1500"); }
    int Registro1510Count() const { return ContaRegistro("1510"); }
    int Registro1600Count() const { return ContaRegistro("1600"); }
    int Registro1700Count() const { return ContaRegistro("1700"); }
    int Registro1710Count() const { return ContaRegistro("1710"); }
    int Registro1800Count() const { return ContaRegistro("1800"); }
    int Registro1900Count() const { return ContaRegistro("1900"); }
    int Registro1910Count() const { return ContaRegistro("1910"); }
    int Registro1920Count() const { return ContaRegistro("1920"); }
    int Registro1921Count() const { return ContaRegistro("1921"); }
    int Registro1922Count() const { return ContaRegistro("1922"); }
    int Registro1923Count() const { return ContaRegistro("1923"); }
    int Registro1925Count() const { return ContaRegistro("1925"); }
    int Registro1926Count() const { return ContaRegistro("1926"); }
    int Registro1960Count() const { return ContaRegistro("1960"); }
    int Registro1970Count() const { return ContaRegistro("1970"); }
    int Registro1975Count() const { return ContaRegistro("1975"); }
    int Registro1980Count() const { return ContaRegistro("1980"); }

private:
    // 1700 and 1710: form numbers must be digits only.
    void ChecaNumeracao(const std::string &Valor, const std::string &Mensagem);
    // Parent lookups matching the two shared parents in the chain: 1921, 1925 and 1926 need a
    // 1920, and 1922 and 1923 need a 1921.
    TRegistro1920 &Ultimo1920();
    TRegistro1921 &Ultimo1921();
    // Each writes the child list of the register it takes.
    void WriteRegistro1010(const TRegistro1001 &Pai);
    void WriteRegistro1100(const TRegistro1001 &Pai);
    void WriteRegistro1105(const TRegistro1100 &Pai);
    void WriteRegistro1110(const TRegistro1105 &Pai);
    void WriteRegistro1200(const TRegistro1001 &Pai);
    void WriteRegistro1210(const TRegistro1200 &Pai);
    void WriteRegistro1250(const TRegistro1001 &Pai);
    void WriteRegistro1255(const TRegistro1250 &Pai);
    void WriteRegistro1300(const TRegistro1001 &Pai);
    void WriteRegistro1310(const TRegistro1300 &Pai);
    void WriteRegistro1320(const TRegistro1310 &Pai);
    void WriteRegistro1350(const TRegistro1001 &Pai);
    // 1360 and 1370 both take a 1350: they are siblings, not a chain like 1300, 1310 and 1320.
    void WriteRegistro1360(const TRegistro1350 &Pai);
    void WriteRegistro1370(const TRegistro1350 &Pai);
    void WriteRegistro1390(const TRegistro1001 &Pai);
    void WriteRegistro1391(const TRegistro1390 &Pai);
    void WriteRegistro1400(const TRegistro1001 &Pai);
    void WriteRegistro1500(const TRegistro1001 &Pai);
    void WriteRegistro1510(const TRegistro1500 &Pai);
    void WriteRegistro1600(const TRegistro1001 &Pai);
    void WriteRegistro1700(const TRegistro1001 &Pai);
    void WriteRegistro1710(const TRegistro1700 &Pai);
    void WriteRegistro1800(const TRegistro1001 &Pai);
    void WriteRegistro1900(const TRegistro1001 &Pai);
    void WriteRegistro1910(const TRegistro1900 &Pai);
    // Start of the deepest branch: 1900, 1910, 1920, 1921, then 1922 or 1923.
    void WriteRegistro1920(const TRegistro1910 &Pai);
    void WriteRegistro1921(const TRegistro1920 &Pai);
    void WriteRegistro1922(const TRegistro1921 &Pai);
    void WriteRegistro1923(const TRegistro1921 &Pai);
    void WriteRegistro1925(const TRegistro1920 &Pai);
    void WriteRegistro1926(const TRegistro1920 &Pai);
    void WriteRegistro1960(const TRegistro1001 &Pai);
    void WriteRegistro1970(const TRegistro1001 &Pai);
    void WriteRegistro1975(const TRegistro1970 &Pai);
    void WriteRegistro1980(const TRegistro1001 &Pai);
};

} // namespace efd_icms
