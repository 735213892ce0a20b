// ImpressoraBaseTest.cpp - the printer base without a report engine: the links watched on both sides and the
// logo loading rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "boleto/ZOVaBoleto.h"
#include "fiscal/common/ZOVaMail.h"

namespace fs = std::filesystem;

namespace
{

// A folder that lives as long as one test. Its name comes from the running test, so it has to be
// created inside a test body, where current_test_info() is not null.
class PastaTemporaria
{
public:
    PastaTemporaria()
        : fPasta(fs::temp_directory_path() /
                 ("kivo-impressora-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // The same seed and test name give the same path again. Files left by an interrupted run
        // would otherwise break checks that count on a missing file.
        fs::remove_all(fPasta);
        fs::create_directories(fPasta);
    }
    ~PastaTemporaria() { fs::remove_all(fPasta); }
    // Writes the file and returns its full path. A failed write is reported but does not stop the
    // test.
    std::string Arquivo(const std::string &nome, const std::string &conteudo) const
    {
        const std::string p = (fPasta / nome).string();
        EXPECT_TRUE(WriteStringToFile(p, conteudo));
        return p;
    }
    // Only builds the path and creates nothing, so it can also name a file that must be missing.
    std::string Caminho(const std::string &nome) const { return (fPasta / nome).string(); }
    std::string Pasta() const { return fPasta.string(); }

private:
    fs::path fPasta;
};

} // namespace

// Covers both orders of destruction, with the link set once from each side. Whichever object dies
// first has to clear the pointer in the other, which would otherwise point at freed memory.
TEST(ImpressoraBase, EitherSideGoingAwayClearsTheOthersLink)
{
    {
        DOZErUrozor boleto;
        // Held by a unique_ptr so that the printer can be destroyed while the boleto component is
        // still in use.
        auto fc = std::make_unique<DOZErUrozorFCClass>();
        fc->SedOZErUrozor(&boleto);
        ASSERT_EQ(boleto.DORaRuzoreFC(), fc.get());
        fc.reset();
        EXPECT_EQ(boleto.DORaRuzoreFC(), nullptr);
        EXPECT_THROW(boleto.Imprimir(), EZOVaBoletoException); // no printer left to reach
    }
    // Declared outside the inner block so that this time the printer outlives the component.
    DOZErUrozorFCClass fc;
    {
        DOZErUrozor boleto;
        boleto.setDORaRuzoreFC(&fc);
        ASSERT_EQ(fc.DORaRuzore(), &boleto);
    }
    EXPECT_EQ(fc.DORaRuzore(), nullptr);
    try
    {
        fc.Imprimir();
        ADD_FAILURE() << "printing without a boleto component went on";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Componente não está associado a DORaRuzore");
    }
}

// Notification is called by hand, with components that were never linked. Removing any component
// of the watched class clears the link, even when it is not the linked one; an insertion changes
// nothing.
TEST(ImpressoraBase, LinksAreWatchedByClassAndOnlyRemovalClearsThem)
{
    DOZErUrozor boleto, outro;
    DOZErUrozorFCClass fc, outraFc;
    TZOVaMail mail, outroMail;
    boleto.setDORaRuzoreFC(&fc);
    boleto.MAIL = &mail;

    boleto.Notification(&outraFc, opInsert);
    boleto.Notification(&outroMail, opInsert);
    EXPECT_EQ(boleto.DORaRuzoreFC(), &fc);
    EXPECT_EQ(boleto.MAIL, &mail);

    // Another mail component going away clears the mail link only.
    boleto.Notification(&outroMail, opRemove);
    EXPECT_EQ(boleto.MAIL, nullptr);
    EXPECT_EQ(boleto.DORaRuzoreFC(), &fc);

    boleto.Notification(&outraFc, opRemove);
    EXPECT_EQ(boleto.DORaRuzoreFC(), nullptr);
    EXPECT_EQ(fc.DORaRuzore(), nullptr); // both sides

    // Linked again, now from the printer's side, to check the same rules in the other direction.
    fc.setDORaRuzore(&boleto);
    fc.Notification(&outro, opInsert);
    EXPECT_EQ(fc.DORaRuzore(), &boleto);
    fc.Notification(&outro, opRemove);
    EXPECT_EQ(fc.DORaRuzore(), nullptr);
    EXPECT_EQ(boleto.DORaRuzoreFC(), nullptr);
}

// With no file named, or a name that leads to no file, the picture must keep its earlier content:
// it is neither emptied nor is an error thrown.
TEST(ImpressoraBase, IssuerLogoIsLoadedOnlyFromAFileThatExists)
{
    PastaTemporaria pasta;
    DOZErUrozor boleto;
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    std::string figura = "anterior";

    t.CarregaLogoEmp(figura); // no file named
    EXPECT_EQ(figura, "anterior");
    t.ArquivoLogoEmp = pasta.Caminho("falta.bmp");
    t.CarregaLogoEmp(figura);
    EXPECT_EQ(figura, "anterior");

    // The length is given because the text contains a zero byte. Without it the string would end
    // after "BM", and the test would not show that the file is read as binary.
    t.ArquivoLogoEmp = pasta.Arquivo("empresa.bmp", std::string("BM\0\x01logo", 8));
    t.CarregaLogoEmp(figura);
    EXPECT_EQ(figura, std::string("BM\0\x01logo", 8));
}

TEST(ImpressoraBase, BankLogoComesFromTheEventOrTheCurrentBanksFile)
{
    PastaTemporaria pasta;
    DOZErUrozor boleto;
    DOZErUrozorFCClass fc;
    fc.setDORaRuzore(&boleto);
    // The separators at the end are dropped, so that joining the folder and the file name gives a
    // single one.
    fc.SetDirLogo(pasta.Pasta() + "//");
    EXPECT_EQ(fc.GetDirLogo(), pasta.Pasta());

    std::string figura = "anterior";
    fc.CarregaLogo(figura, 237);
    EXPECT_EQ(figura, "anterior") << "no logo file: the picture stays";

    // The bank without a number (0) is the current one; the number asked for does not choose the file.
    pasta.Arquivo("000.bmp", "logo do banco atual");
    pasta.Arquivo("237.bmp", "logo de outro banco");
    EXPECT_EQ(fc.GetArquivoLogo(), pasta.Caminho("000.bmp"));
    fc.CarregaLogo(figura, 237);
    EXPECT_EQ(figura, "logo do banco atual");

    // Starts at a value that is no bank number, so that the final check proves the event was
    // called and received 237.
    int pedido = -1;
    // The file 000.bmp still exists at this point, so the result shows that the event takes
    // precedence over it.
    fc.OnObterLogo = [&pedido](std::string &PictureLogo, int NumeroBanco) {
        pedido = NumeroBanco;
        PictureLogo = "do evento";
    };
    fc.CarregaLogo(figura, 237);
    EXPECT_EQ(figura, "do evento");
    EXPECT_EQ(pedido, 237);
}

TEST(ImpressoraBase, CarneParcelsAreCheckedOnlyWhenACarnePrinterIsLinked)
{
    DOZErUrozor boleto;
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setTotalParcelas(3);
    t.setParcela(5); // no printer
    EXPECT_EQ(t.Parcela(), 5);

    DOZErUrozorFCClass fc;
    fc.setDORaRuzore(&boleto);
    t.setParcela(6); // a printer of another layout
    EXPECT_EQ(t.Parcela(), 6);

    // The check belongs to the setters, so changing the layout does not judge the parcel 6 of 3
    // already stored. The call below brings it into range first.
    fc.LayOut = lCarne;
    t.setParcela(2);
    // Returns the message of the refusal, or an empty text when the value was accepted.
    const auto recusa = [](const std::function<void()> &f) -> std::string {
        try
        {
            f();
        }
        catch (const EZOVaBoletoException &e)
        {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(recusa([&] { t.setParcela(4); }),
              "Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    // A refused value leaves the earlier one in place.
    EXPECT_EQ(t.Parcela(), 2);
    EXPECT_EQ(recusa([&] { t.setParcela(3); }), ""); // the last parcel
    // The rule also holds from the other side: with the current parcel at 3, the total cannot drop
    // to 2.
    EXPECT_EQ(recusa([&] { t.setTotalParcelas(2); }),
              "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    EXPECT_EQ(t.TotalParcelas(), 3);
}
