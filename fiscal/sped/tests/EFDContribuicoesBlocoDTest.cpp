// EFD-Contribuições block D: transport and communication services.
#include "EFDContribuicoesFixture.h"

using namespace ZOVaEPC;

namespace EFDContribuicoesTeste
{
namespace
{

// Holds the two shortcuts the tests below share. Each test sets the period, opens an
// establishment, fills registers through the New calls and then reads back the lines Grava
// returns.
class EFDContribuicoesBlocoD : public EFDContribuicoesFixture
{
protected:
    TBloco_D &D() { return Sped.Bloco_D(); }
    // A New call adds to the parent made last, so this must run before the document registers:
    // D010 is the establishment they are listed under.
    void Estabelecimento()
    {
        D().RegistroD001New().fIND_MOV = imComDados;
        D().RegistroD010New().fCNPJ = "11222333000181";
    }
};

TEST_F(EFDContribuicoesBlocoD, TransportModelIsCheckedAsTheLayoutLists)
{
    // "8" is accepted without a leading zero, while an empty model is refused just like an
    // unlisted one.
    struct Caso
    {
        const char *Modelo;
        bool Aceito;
    } casos[] = {{"57", true}, {"8", true}, {"", false}, {"99", false}};
    Periodo(2019, 6);
    Estabelecimento();
    for (const Caso &c : casos)
        D().RegistroD100New().fCOD_MOD = c.Modelo;
    auto linhas = Grava();
    // A refused model is reported, yet its line is still written: four cases, four D100.
    EXPECT_EQ(ComCodigo(linhas, "D100").size(), std::size(casos));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Modelo);
        // The message has to appear exactly for the refused models. The empty one is quoted as
        // \"\" in the text.
        EXPECT_EQ(Reportado("(D-100) O Modelo do Documento \"" + std::string(c.Modelo) + "\" é inválido!"), !c.Aceito);
    }
}

TEST_F(EFDContribuicoesBlocoD, FreightCodeChangedInJuly2012AndCancelledAmountsAreEmpty)
{
    // The same freight value is written as "0" in June 2012 and as "2" from July.
    struct Caso
    {
        int Mes;
        const char *Frete;
    } casos[] = {{6, "0"}, {7, "2"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.Mes);
        // The layout stays the same in both months, so only the date can change the freight code.
        Periodo(2012, c.Mes, vlVersao200);
        Estabelecimento();
        TRegistroD100 &t = D().RegistroD100New();
        t.fCOD_MOD = "57";
        t.fIND_FRT = tfPorContaTerceiros;
        // Neither document is given an amount. The normal one writes 0,00 and the cancelled one
        // leaves the fields empty.
        TRegistroD100 &x = D().RegistroD100New();
        x.fCOD_MOD = "57";
        x.fCOD_SIT = sdfCancelado;
        auto d100 = ComCodigo(Grava(), "D100");
        // Stops the test here if a line is missing, before d100[0] and d100[1] are read.
        ASSERT_EQ(d100.size(), 2u);
        // Campos puts the register code at index 0, so index 16 is the 17th field of the line.
        EXPECT_EQ(Campos(d100[0]).at(16), c.Frete);
        EXPECT_EQ(Campos(d100[0]).at(14), "0,00");
        EXPECT_EQ(Campos(d100[1]).at(14), "");
        EXPECT_EQ(Campos(d100[1]).at(17), "");
    }
}

TEST_F(EFDContribuicoesBlocoD, OtherRegistersOfTheBlock)
{
    Periodo(2019, 6);
    Estabelecimento();
    D().RegistroD200New().fCOD_SIT = sdfCancelado;
    TRegistroD300 &b = D().RegistroD300New();
    b.fCOD_MOD = "13";
    b.fSUB = 3;
    TRegistroD500 &n = D().RegistroD500New();
    n.fCOD_MOD = "22";
    n.fCOD_SIT = sdfEspecial;
    TRegistroD600 &c = D().RegistroD600New();
    c.fCOD_MOD = "21";
    // Padded to ten digits in the file: 42 becomes 0000000042. The subseries of D300 above stays a
    // plain "3".
    c.fQTD_CONS = 42;
    TRegistroD601 &i = D().RegistroD601New();
    // Written with four digits: 101 becomes 0101.
    i.fCOD_CLASS = 101;
    i.fVL_ITEM = Currency(50);                              // VL_PIS left null: an empty field
    // The refused call must also leave the tree usable, since the same tree is written next.
    EXPECT_THROW(D().RegistroD101New(), std::out_of_range); // D101 hangs under a D100, and there is none
    auto linhas = Grava();
    // The cancelled situation leaves this field empty in D200, whereas D500 does write its code,
    // "08".
    EXPECT_EQ(Campos(ComCodigo(linhas, "D200").at(0)).at(2), "");
    EXPECT_EQ(Campos(ComCodigo(linhas, "D300").at(0)).at(3), "3");
    EXPECT_EQ(Campos(ComCodigo(linhas, "D500").at(0)).at(5), "08");
    EXPECT_EQ(Campos(ComCodigo(linhas, "D600").at(0)).at(6), "0000000042");
    EXPECT_EQ(ComCodigo(linhas, "D601"), std::vector<std::string>{"|D601|0101|50,00||01|||||"});
    const auto erros = Falhas();
    EXPECT_TRUE(erros.empty()) << erros.front();
}

TEST_F(EFDContribuicoesBlocoD, EachRegisterCountsTheLinesItWrote)
{
    Periodo(2019, 6);
    // Started by hand because WriteBloco_D is called directly below, so that the counters can be
    // read before Grava.
    Sped.IniciaGeracao();
    Estabelecimento();
    // Two transport documents, the second with a process reference; one of each other kind.
    for (int i = 0; i < 2; ++i)
        D().RegistroD100New().fCOD_MOD = "57";
    // D101, D105 and D111 hang under the second D100, the last one made.
    D().RegistroD101New();
    D().RegistroD105New();
    D().RegistroD111New();
    D().RegistroD200New().fCOD_MOD = "07";
    D().RegistroD201New();
    D().RegistroD205New();
    D().RegistroD209New();
    D().RegistroD300New().fCOD_MOD = "13";
    D().RegistroD309New();
    D().RegistroD350New().fCOD_MOD = "2E";
    D().RegistroD359New();
    D().RegistroD500New().fCOD_MOD = "22";
    D().RegistroD501New();
    D().RegistroD505New();
    D().RegistroD509New();
    D().RegistroD600New().fCOD_MOD = "21";
    D().RegistroD601New();
    D().RegistroD605New();
    D().RegistroD609New();
    Sped.WriteBloco_D();
    const std::pair<const char *, int (TBloco_D::*)() const> contadores[] = {
        {"D010", &TBloco_D::RegistroD010Count}, {"D100", &TBloco_D::RegistroD100Count},
        {"D101", &TBloco_D::RegistroD101Count}, {"D105", &TBloco_D::RegistroD105Count},
        {"D111", &TBloco_D::RegistroD111Count}, {"D200", &TBloco_D::RegistroD200Count},
        {"D201", &TBloco_D::RegistroD201Count}, {"D205", &TBloco_D::RegistroD205Count},
        {"D209", &TBloco_D::RegistroD209Count}, {"D300", &TBloco_D::RegistroD300Count},
        {"D309", &TBloco_D::RegistroD309Count}, {"D350", &TBloco_D::RegistroD350Count},
        {"D359", &TBloco_D::RegistroD359Count}, {"D500", &TBloco_D::RegistroD500Count},
        {"D501", &TBloco_D::RegistroD501Count}, {"D505", &TBloco_D::RegistroD505Count},
        {"D509", &TBloco_D::RegistroD509Count}, {"D600", &TBloco_D::RegistroD600Count},
        {"D601", &TBloco_D::RegistroD601Count}, {"D605", &TBloco_D::RegistroD605Count},
        {"D609", &TBloco_D::RegistroD609Count},
    };
    // Read before Grava, because the counters restart with the next file.
    for (const auto &[registro, contador] : contadores)
    {
        SCOPED_TRACE(registro);
        // The string_view makes this a comparison of text; two const char pointers would be
        // compared by address.
        const int esperado = std::string_view(registro) == "D100" ? 2 : 1;
        EXPECT_EQ((D().*contador)(), esperado);
    }
    // The file holds the lines counted, once.
    const auto linhas = Grava();
    // If Grava wrote the block again, D100 would show four lines and the others two.
    for (const auto &[registro, contador] : contadores)
        EXPECT_EQ(int(ComCodigo(linhas, registro).size()), std::string_view(registro) == "D100" ? 2 : 1) << registro;
}

} // namespace
} // namespace EFDContribuicoesTeste
