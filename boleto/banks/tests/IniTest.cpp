// IniTest.cpp - the boleto INI exchange: titles, banks, lists and the return file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// The numbering skips Titulo3 on purpose, so Titulo4 must stay unread. The NFe sections carry no
// title number and are attached to every title read. Titulo2 has a due date that is no date, to
// reach the fallback.
const char *kIni = R"([Cedente]
TipoPessoa=1
Nome=Loja Modelo
CNPJCPF=11222333000181
CONVENIO=1234
[Banco]
IndiceZOVa=5
CNAB=0
[Conta]
Conta=6580
DigitoConta=7
Agencia=2949
DigitoAgencia=1
[Titulo1]
NumeroDocumento=A1
Carteira=9
NossoNumero=12
ValorDocumento=150,25
Vencimento=10/04/2025
Mensagem=Linha um|Linha dois
Sacado.CEP=80010-000
[Titulo2]
NumeroDocumento=A2
Vencimento=não é data
[Titulo4]
NumeroDocumento=A4
[NFe1]
ChaveNFe=41250311222333000181550010000000011000000010
ValorNFe=10,50
[NFe2]
ChaveNFe=41250311222333000181550010000000021000000020
)";

} // namespace

TEST(BoletoIni, ReadsIssuerBankAccountAndTitles)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    // The clock is fixed because an unreadable due date takes its value from it; with the real
    // time the last check could not name an exact moment.
    b.Agora = [] { return EncodeDateTime(2025, 3, 25, 9, 0, 0); };
    ASSERT_TRUE(b.LerArqIni(kIni));
    EXPECT_EQ(b.Banco().TipoCobranca(), cobBradesco);
    EXPECT_EQ(b.LayoutRemessa, c240);
    EXPECT_EQ(b.Cedente().CNPJCPF(), "11.222.333/0001-81");
    // The account is filled with zeros to seven digits, as the number 12 is to eleven and wallet 9
    // to two.
    EXPECT_EQ(b.Cedente().Conta(), "0006580");
    ASSERT_EQ(b.ListadeBoletos.Count(), 2u); // the gap at Titulo3 ends the list
    const TZOVaTitulo &t = b.ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), "00000000012");
    EXPECT_EQ(t.Carteira(), "09");
    EXPECT_EQ(t.ValorDocumento(), Currency::fromText("150.25"));
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    ASSERT_EQ(t.Mensagem.Count(), 2u);
    // The bar in Mensagem separates lines, so one INI value gives two entries.
    EXPECT_EQ(t.Mensagem[1], "Linha dois");
    EXPECT_EQ(t.Sacado.CEP, "80010000");
    EXPECT_EQ(t.ListaDadosNFe.Count(), 2u);
    EXPECT_EQ(b.ListadeBoletos[1].ListaDadosNFe.Count(), 2u);
    EXPECT_EQ(t.ListaDadosNFe[0].ValorNFe, Currency::fromText("10.50"));
    // An unreadable due date is the current moment.
    EXPECT_EQ(b.ListadeBoletos[1].Vencimento(), EncodeDateTime(2025, 3, 25, 9, 0, 0));
}

// The steps share one object and their order matters. A title is refused while no bank is set;
// once the 422 section has been read, the last step loads a title without a [Banco] section and
// uses the bank kept from before.
TEST(BoletoIni, SourceAndBankErrors)
{
    DOZErUrozor b{ZOVaCriarBancoClass};
    EXPECT_THROW(b.LerArqIni("<xml>nada</xml>"), EZOVaBoletoException);
    try
    {
        b.LerArqIni("/nao/existe.ini");
        FAIL();
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Arquivo: /nao/existe.ini não encontrado.");
    }
    try
    {
        b.LerArqIni("[Titulo]\nNumeroDocumento=1\n");
        FAIL();
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Banco não definido ou não implementado no DORaRuzore!");
    }
    b.LerArqIni("[Banco]\nNumero=422\n");
    EXPECT_EQ(b.Banco().TipoCobranca(), cobSafraBradesco);
    // The C++ literal puts the four characters \x41 in the INI text, and the reader turns them
    // into the letter A.
    b.LerArqIni("[Titulo]\nNumeroDocumento=X\\x41\n");
    ASSERT_EQ(b.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(b.ListadeBoletos[0].NumeroDocumento, "XA");
}

// A value or a line the form cannot read is refused with its key or line, never a title of 0.00.
TEST(BoletoIni, UnreadableValuesAreRefused)
{
    const std::pair<std::string, std::string> casos[] = {
        {"ValorDocumento=1.000,00", "Seção [Titulo], chave \"ValorDocumento\": número decimal inválido \"1.000,00\"."},
        {"ValorDocumento=1E3", "Seção [Titulo], chave \"ValorDocumento\": número decimal inválido \"1E3\"."},
        {"Carteira=9\nAceite=1O", "Seção [Titulo], chave \"Aceite\": número inteiro inválido \"1O\"."},
        {std::string("\0ValorDocumento=150,25", 22), "INI inválido: caractere nulo na linha 4."},
    };
    for (const auto &[linha, mensagem] : casos)
    {
        SCOPED_TRACE(mensagem);
        DOZErUrozor b{ZOVaCriarBancoClass};
        b.LerArqIni("[Banco]\nNumero=422\n");
        b.ListadeBoletos.Clear();
        try
        {
            // A valid NumeroDocumento follows the faulty line, so a reader that merely skipped the
            // fault would leave a title in the list and fail the count below.
            b.LerArqIni("[Banco]\nNumero=422\n[Titulo]\n" + linha + "\nNumeroDocumento=A1\n");
            ADD_FAILURE() << "lido";
        }
        catch (const EZOVaBoletoException &e)
        {
            EXPECT_EQ(e.what(), mensagem);
        }
        EXPECT_EQ(b.ListadeBoletos.Count(), 0u);
    }
    DOZErUrozor b{ZOVaCriarBancoClass};
    // A point is accepted as the decimal separator when it is the only one; 1.000,00 above is
    // refused because it has both.
    ASSERT_TRUE(b.LerArqIni("[Banco]\nNumero=422\n[Titulo]\nNumeroDocumento=A1\nValorDocumento=1000.5\n"));
    ASSERT_EQ(b.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(b.ListadeBoletos[0].ValorDocumento(), Currency::fromText("1000.5"));
}

TEST(BoletoIni, WritesTheReturnData)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const auto dir = std::filesystem::temp_directory_path() / ("kivo_boleto_ini_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    DOZErUrozor b{ZOVaCriarBancoClass};
    b.Banco().setTipoCobranca(cobBradesco);
    TZOVaTitulo &t = b.CriarTituloNaLista();
    t.OcorrenciaOriginal.Tipo = toRetornoLiquidado;
    t.ValorRecebido = Currency::fromText("99.9");
    // Three reasons are added so that the numbering shows: the keys count from 1, and the third
    // entry, index 2, is written as MotivoRejeicao3.
    for (const char *m : {"a", "b", "c"})
    {
        t.MotivoRejeicaoComando.Add("00");
        t.DescricaoMotivoRejeicaoComando.Add(m);
    }
    b.GravarArqIni(dir.string(), "");
    DOZErUrozor c{ZOVaCriarBancoClass};
    const auto texto = LoadFileToString((dir / "Retorno.ini").string());
    ASSERT_TRUE(texto);
    EXPECT_NE(texto->find("CodTipoOcorrencia=toRetornoLiquidado"), std::string::npos);
    // Amounts are written with a decimal comma and two places, so 99.9 becomes 99,90.
    EXPECT_NE(texto->find("ValorRecebido=99,90"), std::string::npos);
    EXPECT_NE(texto->find("MotivoRejeicao3=c"), std::string::npos);
    EXPECT_NE(texto->find("\r\n"), std::string::npos);
    std::filesystem::remove_all(dir);
}
