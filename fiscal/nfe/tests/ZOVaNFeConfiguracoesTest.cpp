// ZOVaNFeConfiguracoesTest.cpp - the NF-e settings: setters, copies, the settings file and the folder rules.
#include "fiscal/nfe/ZOVaNFeConfiguracoes.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "testing/Arquivos.h"

namespace fs = std::filesystem;

// Checks default settings, the setters that normalise their input, and Assign. The objects x and
// copia are built fresh so that nothing set earlier on c can leak into their results.
TEST(ConfiguracoesNFe, SettersAndCopies)
{
    TConfiguracoesNFe c;
    EXPECT_EQ(c.SessaoIni, "NFe");
    EXPECT_EQ(c.WebServices().ResourceName(), "ZOVaNFeServicos");
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
    // Changing the model also moves the numeric code, from 55 to 65. Callers read that code and
    // never set it themselves here.
    c.Geral().setModeloDF(moNFCe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);

    // Each row gives the identifier held before, the value set and the value expected. "12" is
    // padded to six digits. An empty value over "000012" gives six zeros, but over nothing it
    // stays empty. Text without digits also ends as zeros.
    struct Caso
    {
        const char *antes, *novo, *depois;
    } casos[] = {{"", "12", "000012"}, {"000012", "", "000000"}, {"", "", ""}, {"", "abc", "000000"}};
    for (const auto &k : casos)
    {
        SCOPED_TRACE(std::string(k.antes) + " <- " + k.novo);
        TConfiguracoesNFe x;
        // An empty first column skips this call, so the row starts from an untouched object and
        // not from one that was set to an empty text.
        if (*k.antes)
            x.Geral().setIdCSC(k.antes);
        x.Geral().setIdCSC(k.novo);
        EXPECT_EQ(x.Geral().IdCSC(), k.depois);
    }
    c.Geral().setCSC("  0123456789ABCDEF ");
    EXPECT_EQ(c.Geral().CSC(), "0123456789ABCDEF");

    TConfiguracoesNFe copia;
    // Set after copia is built, so its value can reach copia only through Assign.
    c.Arquivos().PathEvento = "/tmp/eventos";
    copia.Assign(c);
    EXPECT_EQ(copia.Geral().ModeloDF(), moNFCe);
    EXPECT_EQ(copia.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(copia.Geral().CSC(), "0123456789ABCDEF");
    EXPECT_EQ(copia.Arquivos().PathEvento, "/tmp/eventos");
}

TEST(ConfiguracoesNFe, SettingsFileNeverHoldsTheCodeInClear)
{
    TConfiguracoesNFe c;
    // The key has to be in place before GravarIni. The reading object below gets the same key
    // before LerIni, and only then is the code expected back.
    c.ChaveCryptINI = "chave-da-instalacao";
    c.Geral().setModeloDF(moNFCe);
    c.Geral().setIdCSC("7");
    c.Geral().setCSC("SEGREDO123456789");
    c.Geral().VersaoQRCode = veqr100;
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().PathInu = "/srv/inu";
    TMemIniFile ini;
    c.GravarIni(ini);
    // The whole file is joined into one text, so the search covers section names, keys and values
    // alike, not just the key where the code is expected.
    std::string texto;
    for (const auto &l : ini.GetStrings())
        texto += l + "\n";
    EXPECT_EQ(texto.find("SEGREDO123456789"), std::string::npos) << texto;
    // The file holds the model as "1", not as the code 65, and the identifier in its padded form.
    EXPECT_EQ(ini.ReadString("NFe", "ModeloDF", ""), "1");
    EXPECT_EQ(ini.ReadString("NFe", "IdCSC", ""), "000007");

    // A fresh object, so the values checked below can come only from the file.
    TConfiguracoesNFe lida;
    lida.ChaveCryptINI = "chave-da-instalacao";
    lida.LerIni(ini);
    EXPECT_EQ(lida.Geral().CSC(), "SEGREDO123456789");
    EXPECT_EQ(lida.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(lida.Geral().VersaoQRCode, veqr100);
    EXPECT_TRUE(lida.Arquivos().SalvarEvento);
    EXPECT_EQ(lida.Arquivos().PathInu, "/srv/inu");
}

TEST(ConfiguracoesNFe, Folders)
{
    kivotest::TPastaTemp pasta;
    const TDateTime dia = EncodeDate(2026, 12, 27);
    {
        TConfiguracoesNFe c;
        c.Arquivos().PathNFe = pasta / "docs";
        c.Arquivos().AdicionarLiteral = true;
        EXPECT_EQ(fs::path(c.Arquivos().GetPathNFe(dia, "", "", 65)).filename(), "NFCe");
        // Model 57 has no folder name of its own here, so the base folder comes back unchanged
        // even though AdicionarLiteral is on.
        EXPECT_EQ(fs::path(c.Arquivos().GetPathNFe(dia, "", "", 57)), fs::path(pasta / "docs")); // no literal
        EXPECT_EQ(fs::path(c.Arquivos().GetPathNFe(dia, "", "", 0)).filename(), "NFe");          // no engine: NF-e
    }
    {
        TConfiguracoesNFe c;
        c.Arquivos().PathEvento = pasta / "ev";
        c.Arquivos().AdicionarLiteral = true;
        // Asking for the path also creates it: nothing else in this block makes the folder that
        // is_directory finds.
        const std::string d = c.Arquivos().GetPathEvento(teCancelamento);
        EXPECT_EQ(fs::path(d), fs::path(pasta / "ev") / "Evento" / "Cancelamento");
        EXPECT_TRUE(fs::is_directory(d));
    }
    {
        TConfiguracoesNFe c;
        c.Arquivos().PathNFe = pasta / "dias";
        c.Arquivos().setSepararPorDia(true);
        // Order matters: the days are switched on first, and switching the months off must clear
        // them. If the day setting survived, the path would end in a date folder.
        c.Arquivos().setSepararPorMes(false); // and with it the days: no date folder
        EXPECT_EQ(fs::path(c.Arquivos().GetPathNFe(dia, "", "", 55)), fs::path(pasta / "dias"));
    }
    {
        TConfiguracoesNFe c;
        c.Arquivos().PathNFe = pasta / "cnpj";
        c.Arquivos().SepararPorCNPJ = true;
        // Punctuation is dropped and letters become capitals, but they are kept:
        // "12.abc.345/01DE-35" gives the 14 characters 12ABC34501DE35.
        EXPECT_EQ(fs::path(c.Arquivos().GetPathNFe(dia, "12.abc.345/01DE-35", "", 55)).filename(), "12ABC34501DE35");
        // These two differ only in letters. Reduced to digits, both would be 123450135 and two
        // companies would share one folder.
        EXPECT_NE(c.Arquivos().GetPathNFe(dia, "12ABC34501DE35", "", 55),
                  c.Arquivos().GetPathNFe(dia, "12XYZ34501DE35", "", 55));
    }
}
