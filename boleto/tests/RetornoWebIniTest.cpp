// RetornoWebIniTest.cpp - the INI text of the registration replies: numbered sections per reply, the others
// holding the last reply that wrote them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaBoletoWS.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"

namespace fs = std::filesystem;

namespace
{

// Saves lists of registration replies as INI files in a temporary folder and reads them back to
// see which sections and values arrive. The fixture's `boleto` collects the replies; `Gravado`
// writes them and hands back a parsed copy, so a test must fill in its replies before calling it.
// One test uses two replies with overlapping fields, the other an empty list.
class RetornoWebIniFixture : public ::testing::Test
{
protected:
    void TearDown() override { fs::remove_all(raiz); }

    // An empty name selects `Retorno_Registro.ini`. If it is absent, the check is recorded and an
    // empty INI returned, so the later reads fail by key instead of dereferencing an empty
    // optional.
    TMemIniFile Gravado()
    {
        boleto.GravarIniRetornoWeb(pasta.string(), "");
        const auto texto = LoadFileToString((pasta / "Retorno_Registro.ini").string());
        EXPECT_TRUE(texto) << "no Retorno_Registro.ini in " << pasta;
        TStringList linhas;
        linhas.setText(texto.value_or(""));
        TMemIniFile ini;
        ini.SetStrings(linhas.items());
        return ini;
    }

    // Process id and test name keep parallel runs apart. `raiz` must stay declared before `pasta`,
    // whose initializer reads it.
    fs::path raiz = fs::temp_directory_path() / ("kivo_retorno_web_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path pasta = raiz / "novo" / "nivel";
    DOZErUrozor boleto;
};

} // namespace

TEST_F(RetornoWebIniFixture, EachReplyHasItsSectionAndTheOthersHoldTheLastWriter)
{
    TRetEnvio &primeiro = boleto.CriarRetornoWebNaLista();
    // The returned reference is the list's own element, so the assignments below reach what is
    // saved.
    ASSERT_EQ(&boleto.ListaRetornoWeb()[0], &primeiro);
    primeiro.CodRetorno = "0";
    primeiro.MsgRetorno = "OPERACAO EFETUADA";
    primeiro.OriRetorno = "SIGCB";
    primeiro.Header.Agencia = 1234;
    primeiro.Header.Operacao = tpConsulta;
    primeiro.DadosRet.IDBoleto.NossoNum = "14000000000000041";
    primeiro.DadosRet.TituloRet.NumeroDocumento = "D1";
    primeiro.DadosRet.TituloRet.ValorDocumento = Currency::fromText("150.5");

    TRetEnvio &segundo = boleto.CriarRetornoWebNaLista();
    segundo.CodRetorno = "1";
    segundo.MsgRetorno = "NOSSO NUMERO JA CADASTRADO";
    segundo.OriRetorno = "SIGCB2";
    segundo.Header.Agencia = 5678;
    segundo.Header.Operacao = tpInclui;
    segundo.DadosRet.IDBoleto.NossoNum = "14000000000000042";
    // No document number in the title reply: the consultation stays the first one's.

    const TMemIniFile ini = Gravado(); // the missing folders are made
    const struct
    {
        const char *secao, *chave, *valor;
    } casos[] = {
        {"REGISTRO1", "Cod_Retorno", "0"},
        {"REGISTRO1", "Msg_Retorno", "OPERACAO EFETUADA"},
        {"REGISTRO1", "Ori_Retorno", "SIGCB"},
        {"REGISTRO2", "Cod_Retorno", "1"},
        {"REGISTRO2", "Msg_Retorno", "NOSSO NUMERO JA CADASTRADO"},
        {"REGISTRO2", "Ori_Retorno", "SIGCB2"},
        {"HEADER", "Agencia", "5678"},
        {"HEADER", "Operacao", "INCLUI_BOLETO"},
        {"ID_BOLETO", "Nosso_Numero", "14000000000000042"},
        {"CONSULTA_BOLETO", "Numero_Documento", "D1"},
    };
    // The default `<ausente>` tells a missing key from one saved with an empty value.
    for (const auto &c : casos)
        EXPECT_EQ(ini.ReadString(c.secao, c.chave, "<ausente>"), c.valor) << c.secao << "/" << c.chave;
    EXPECT_FALSE(ini.SectionExists("REGISTRO3"));
}

TEST_F(RetornoWebIniFixture, AnEmptyListGivesAFileWithoutSections)
{
    boleto.GravarIniRetornoWeb(pasta.string(), "vazio.ini");
    const auto texto = LoadFileToString((pasta / "vazio.ini").string());
    ASSERT_TRUE(texto);
    // Without a `[` there can be no section header, whatever else the file holds.
    EXPECT_EQ(texto->find('['), std::string::npos) << *texto;
}
