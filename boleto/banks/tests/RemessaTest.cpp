// RemessaTest.cpp - the remittance and return driver: checks, file names, layout detection, standard texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testing/CnabVerificador.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace fs = std::filesystem;

namespace
{

// Gives each test an empty folder for remittances and a fixed clock. The issuer and the title are
// left to Preencher, because some tests need an empty list or another bank.
class RemessaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process number and test name keep tests that run at the same time out of each other's
        // folder, which matters since file names depend on what is already there.
        dir = fs::temp_directory_path() / ("kivo_boleto_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // 25 March 2025 gives the 2503 in names such as cb250301.rem.
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 30, 0); };
        boleto.DirArqRemessa = dir.string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Enough data for a Bradesco remittance with one title; call it before changing single issuer
    // fields, as it sets them again.
    void Preencher()
    {
        boleto.Banco().setTipoCobranca(cobBradesco);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Loja Teste";
        c.setConta("6580");
        c.ContaDigito = "1";
        c.setAgencia("2949");
        c.AgenciaDigito = "1";
        c.CodigoCedente = "12345";
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setCarteira("9");
        t.setNossoNumero("1");
        t.setVencimento(EncodeDate(2025, 4, 10));
        t.setValorDocumento(Currency(100));
    }
    // The temporary stream is closed at the end of the statement, so the file is on disk when the
    // next line runs. Only its name matters to the tests.
    void Tocar(const std::string &nome) { std::ofstream(dir / nome) << "x"; }

    fs::path dir;
    DOZErUrozor boleto{ZOVaCriarBancoClass};
};

// Returns the text of the exception that f throws, or an empty string if it throws none, so
// comparing with an expected message also fails when no error came. An exception not derived from
// std::exception passes through.
std::string Mensagem(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const std::exception &e)
    {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(RemessaFixture, EmptyListFailsBeforeTheFolderIsCreated)
{
    // A folder that does not exist yet: the list must be checked first, or a refused remittance
    // would leave an empty folder behind.
    boleto.DirArqRemessa = (dir / "novo").string();
    EXPECT_EQ(Mensagem([&] { boleto.GerarRemessa(1); }), "Lista de Boletos está vazia");
    EXPECT_FALSE(fs::exists(dir / "novo"));
}

TEST_F(RemessaFixture, MandatoryIssuerData)
{
    Preencher();
    TZOVaCedente &c = boleto.Cedente();
    // The fields are cleared in the reverse of the order in which they are checked and are not
    // filled again. Each new message therefore shows that its field is looked at before the ones
    // cleared earlier: name, then account digit, then agency digit.
    c.AgenciaDigito.clear();
    EXPECT_EQ(Mensagem([&] { boleto.ChecarDadosObrigatorios(); }), "Dígito da agência não informado");
    c.ContaDigito.clear();
    EXPECT_EQ(Mensagem([&] { boleto.ChecarDadosObrigatorios(); }), "Dígito da conta não informado");
    c.Nome.clear();
    EXPECT_EQ(Mensagem([&] { boleto.ChecarDadosObrigatorios(); }), "Nome do cedente não informado");
}

TEST_F(RemessaFixture, DefaultFileNameTakesTheNextSequenceAndStopsAfter99)
{
    Tocar("cb250301.rem");
    Tocar("cb250302.rem");
    // Only a name is calculated, no file is created; that is why the loop below starts at 3 and
    // has to create 03 itself.
    EXPECT_EQ(fs::path(boleto.Banco().CalcularNomeArquivoRemessa()).filename(), "cb250303.rem");
    for (int i = 3; i <= 99; ++i)
        Tocar("cb2503" + CnabZeros(i, 2) + ".rem");
    // The 100th of the day is refused, and the user told what he can do.
    EXPECT_EQ(Mensagem([&] { boleto.Banco().CalcularNomeArquivoRemessa(); }),
              "Não há nome livre para o arquivo de remessa de hoje em " + boleto.DirArqRemessa +
                  " (as sequências 01 a 99 já existem). Escolha outra pasta para a remessa desta conta ou gere a "
                  "remessa amanhã.");
    // A name given by the user skips the search, so it works even with all 99 sequences taken.
    boleto.NomeArqRemessa = "explicito.rem";
    EXPECT_EQ(fs::path(boleto.Banco().CalcularNomeArquivoRemessa()).filename(), "explicito.rem");
}

TEST_F(RemessaFixture, RemittanceNeverReplacesAFile)
{
    Preencher();
    // This writes a file, so the next call finds 01 taken and moves on to 02.
    const std::string p1 = boleto.GerarRemessa(1);
    const std::string p2 = boleto.GerarRemessa(2);
    EXPECT_EQ(fs::path(p1).filename(), "cb250301.rem");
    EXPECT_EQ(fs::path(p2).filename(), "cb250302.rem");
    // Names a file that exists. With an explicit name there is no moving on to the next sequence:
    // the remittance must fail.
    boleto.NomeArqRemessa = "cb250301.rem";
    const auto antes = fs::file_size(p1);
    EXPECT_THROW(boleto.GerarRemessa(3), EZOVaBoletoException);
    // The refusal must come before the file is opened for writing, which would already have
    // emptied it.
    EXPECT_EQ(fs::file_size(p1), antes);
}

TEST_F(RemessaFixture, ReturnLayoutIsTakenFromTheFirstLine)
{
    struct Caso
    {
        const char *nome;
        std::string primeira;
        // Only the end of the message is compared.
        const char *fim;
    } casos[] = {
        // A line short of 240 is a CNAB 240 record that lost trailing blanks; this one is no return header.
        {"239 characters", std::string(239, '0'), "Não é um arquivo de Retorno de cobrança com layout CNAB240"},
        {"401 characters", std::string(401, '0'), "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"},
        {"remittance 400", "02REMESSA" + std::string(391, ' '),
         "Não é um arquivo de Retorno de cobrança com layout CNAB400"},
        {"remittance 240", std::string(142, '0') + "1" + std::string(97, ' '),
         "Não é um arquivo de Retorno de cobrança com layout CNAB240"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The line is doubled so that the data is more than a lone header.
        const std::string dados = c.primeira + "\r\n" + c.primeira + "\r\n";
        // The last case has 142 zeros and then 1 in column 143, which marks a remittance; the CNAB
        // 240 return used further down has 2 there. In the 400 layout the word REMESSA in the
        // first columns tells the same.
        const std::string msg = Mensagem([&] { boleto.LerRetorno(&dados); });
        EXPECT_TRUE(msg.ends_with(c.fim)) << msg;
    }
    EXPECT_TRUE(Mensagem([&] {
                    const std::string vazio;
                    boleto.LerRetorno(&vazio);
                }).find("está vazio.") != std::string::npos);
}

TEST_F(RemessaFixture, ReturnOfAnotherBankIsRefusedUnlessTheFileDecides)
{
    boleto.Banco().setTipoCobranca(cobBancoDoBrasil);
    // 19 characters and 57 blanks put the bank number 237 in columns 77 to 79, and 321 more blanks
    // complete the 400.
    const std::string header = "02RETORNO01COBRANCA" + std::string(57, ' ') + "237" + std::string(321, ' ');
    const std::string trailer = "9" + std::string(399, ' ');
    const std::string dados = header + "\r\n" + trailer + "\r\n";
    EXPECT_EQ(Mensagem([&] { boleto.LerRetorno(&dados); }), "Arquivo de retorno de banco diferente do Cedente");
    // Lets the file decide about the issuer: the same data that was refused is now read, and the
    // issuer's bank changes from Banco do Brasil to Bradesco.
    boleto.LeCedenteRetorno = true;
    boleto.LerRetorno(&dados);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobBradesco);
}

TEST_F(RemessaFixture, HeaderOnlyOrCutReturnsAreRefused)
{
    boleto.Banco().setTipoCobranca(cobBradesco);
    const std::string header = "02RETORNO01COBRANCA" + std::string(57, ' ') + "237" + std::string(321, ' ');
    const std::string so = header + "\r\n";
    // A header with nothing after it is a transfer that broke off, not a return without movements.
    EXPECT_NE(Mensagem([&] { boleto.LerRetorno(&so); }).find("incompleto"), std::string::npos);
    // A short line is padded (its trailing blanks were stripped); one running past 400 with data is refused.
    const std::string cortado = header + "\r\n1" + std::string(399, '0') + "1\r\n9" + std::string(399, ' ') + "\r\n";
    // The second line is 1, then 399 zeros, then another 1: 401 columns, the last of them not
    // blank.
    EXPECT_NE(Mensagem([&] { boleto.LerRetorno(&cortado); }).find("linha 2 com 401"), std::string::npos);
    // Every line here has its full 400 columns; only the closing record that starts with 9 is
    // missing.
    const std::string semTrailer = header + "\r\n1" + std::string(399, '0') + "\r\n";
    EXPECT_NE(Mensagem([&] { boleto.LerRetorno(&semTrailer); }).find("incompleto"), std::string::npos);
}

TEST(GetTipoCobranca, BankNumbersToMembers)
{
    // Number 643 serves two members, and the wallet decides: "9" selects the Bradesco one, while
    // an empty or non-numeric wallet falls back to cobBancoPine and raises no error.
    EXPECT_EQ(DOZErUrozor::GetTipoCobranca(643, "9"), cobBancoPineBradesco);
    EXPECT_EQ(DOZErUrozor::GetTipoCobranca(643, ""), cobBancoPine);
    EXPECT_EQ(DOZErUrozor::GetTipoCobranca(643, "A"), cobBancoPine);
    // Without a wallet, 422 gives the Bradesco variant.
    EXPECT_EQ(DOZErUrozor::GetTipoCobranca(422), cobSafraBradesco);
    EXPECT_EQ(DOZErUrozor::GetTipoCobranca(353), cobSantander);
    EXPECT_EQ(Mensagem([] { DOZErUrozor::GetTipoCobranca(999); }),
              "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 999");
}

TEST_F(RemessaFixture, StandardInstructionTexts)
{
    struct Caso
    {
        const char *nome;
        // Changes a fresh title with an amount of 100 that is due on 10 April 2025.
        std::function<void(TZOVaTitulo &)> prepara;
        const char *linha;
    } casos[] = {
        {"percent fine", [](TZOVaTitulo &t) { t.PercentualMulta = 2; }, "Multa de R$ 2,00 após o vencimento."},
        {"1.1 percent in whole cents", [](TZOVaTitulo &t) { t.PercentualMulta = 1.1; },
         "Multa de R$ 1,10 após o vencimento."},
        {"2.3 percent", [](TZOVaTitulo &t) { t.PercentualMulta = 2.3; }, "Multa de R$ 2,30 após o vencimento."},
        {"fixed fine",
         [](TZOVaTitulo &t) {
             // With MultaValorFixo set, this 5 is an amount in reais although the field is named
             // for a percentage.
             t.PercentualMulta = 5;
             t.MultaValorFixo = true;
         },
         "Multa de R$ 5,00 após o vencimento."},
        {"protest calendar days", [](TZOVaTitulo &t) { t.setDataProtesto(IncDay(t.Vencimento(), 3)); },
         "Protestar em 3 dias corridos após o vencimento"},
        {"protest working days on the due date",
         [](TZOVaTitulo &t) {
             t.setTipoDiasProtesto(diUteis);
             // Protest on the due date itself, in working days, is worded as the first working day
             // after it.
             t.setDataProtesto(t.Vencimento());
         },
         "Protestar no 1º dia útil após o vencimento"},
        {"monthly interest",
         [](TZOVaTitulo &t) {
             // Written with a decimal comma and no padding: 2,5 and not 2,50, unlike the amounts
             // of money.
             t.ValorMoraJuros = Currency::fromText("2.5");
             t.CodigoMoraJuros = cjTaxaMensal;
         },
         "Cobrar juros de 2,5% ao mês de atraso"},
        {"discount with date",
         [](TZOVaTitulo &t) {
             // Checks the dot between thousands: 1234 becomes 1.234,00.
             t.ValorDesconto = Currency(1234);
             t.DataDesconto = EncodeDate(2025, 4, 1);
         },
         "Conceder desconto de R$ 1.234,00 para pagamento até 01/04/2025"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        t.setVencimento(EncodeDate(2025, 4, 10)); // a Thursday
        // On 100 reais a percentage equals its amount: 1.1 percent is R$ 1,10, which must not lose
        // a cent to binary rounding.
        t.setValorDocumento(Currency(100));
        c.prepara(t);
        TStringList l;
        boleto.AdicionarMensagensPadroes(t, l);
        // Exactly one line: what the case did not set must not add a text of its own.
        ASSERT_EQ(l.Count(), 1u);
        EXPECT_EQ(l[0], c.linha);
    }
}

TEST_F(RemessaFixture, GenericCnab240HeaderTakesTheAccountPairDigit)
{
    Preencher();
    // The account digit may have two characters; the second, X, is the check digit of agency and
    // account together.
    boleto.Cedente().ContaDigito = "5X";
    const std::string h = boleto.Banco().BancoClass().GerarRegistroHeader240(3);
    // Building the header also stores the digit in the issuer, so this has to be read after the
    // call above.
    EXPECT_EQ(boleto.Cedente().DigitoVerificadorAgenciaConta, "X");
    // substr counts from 0 and the layout from 1, so this is column 72, and the file number below
    // fills columns 158 to 163.
    EXPECT_EQ(h.substr(71, 1), "X");
    EXPECT_EQ(h.substr(157, 6), "000003");
    // The first line end at index 240 means that the first record has exactly 240 characters.
    EXPECT_EQ(h.find("\r\n"), 240u);
}

TEST_F(RemessaFixture, IssuerCheckOfReturnFiles)
{
    Preencher();
    boleto.Cedente().setConta("45678");
    const TZOVaBancoClass &b = boleto.Banco().BancoClass();
    // The file pads the account to seven digits; zeros on the left do not count as a difference.
    EXPECT_TRUE(b.ValidarDadosRetorno("2949", "0045678", "", false));
    EXPECT_THROW(b.ValidarDadosRetorno("2949", "0045679", "", false), EZOVaBoletoException);
    // The dash and the zero on the left must not matter either: 0567-8 matches 05678.
    boleto.Cedente().setAgencia("0567-8");
    EXPECT_TRUE(b.ValidarDadosRetorno("05678", "0045678", "", false));
    EXPECT_EQ(Mensagem([&] { b.ValidarDadosRetorno("", "", "99999999000191", false); }),
              "CNPJ\\CPF: 99999999000191 do arquivo não corresponde aos dados do Cedente!");
    // With this flag the issuer comes from the file, so values that match nothing are accepted.
    boleto.LeCedenteRetorno = true;
    EXPECT_TRUE(b.ValidarDadosRetorno("1", "2", "3", false));
}

TEST_F(RemessaFixture, GenericCnab400ReturnReasons)
{
    Preencher(); // Bradesco reads through the generic reader
    // Builds a detail record by overwriting columns of a blank line; indexes are one less than the
    // layout's columns. Each text must be as long as the count beside it, so motivos needs ten
    // characters, or the line would no longer have 400.
    const auto linha = [](const char *ocorrencia, const std::string &resto295, const char *motivos) {
        std::string l(400, ' ');
        l.replace(0, 1, "1");
        l.replace(20, 17, "00090294900065801");
        l.replace(70, 11, "00000000001");
        l.replace(108, 2, ocorrencia);
        l.replace(294, resto295.size(), resto295);
        l.replace(318, 10, motivos);
        l.replace(394, 6, "000002");
        return l;
    };
    std::string header(400, ' ');
    header.replace(0, 9, "02RETORNO");
    header.replace(26, 20, CnabZeros("12345", 20));
    header.replace(76, 3, "237");
    const std::string dados = header + "\r\n" + linha("19", "A", "          ") + "\r\n" +
                              linha("19", "B", "          ") + "\r\n" + linha("03", " ", "          ") + "\r\n" +
                              linha("02", " ", "          ") + "\r\n" + std::string("9") + std::string(399, ' ') +
                              "\r\n";
    boleto.LerRetorno(&dados);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 4u);
    // For occurrence 19 the answer is in column 295 and not in the reason columns: A is described
    // as accepted, while B keeps its code and is described as D - Desprezado.
    EXPECT_EQ(boleto.ListadeBoletos[0].DescricaoMotivoRejeicaoComando[0], "A - Aceito");
    EXPECT_EQ(boleto.ListadeBoletos[1].MotivoRejeicaoComando[0], "B");
    EXPECT_EQ(boleto.ListadeBoletos[1].DescricaoMotivoRejeicaoComando[0], "D - Desprezado");
    // Blank reasons mean different things by occurrence: a refusal, 03, has "Sem Motivo", and a
    // confirmed entry, 02, is given the code 00.
    EXPECT_EQ(boleto.ListadeBoletos[2].DescricaoMotivoRejeicaoComando[0], "Sem Motivo");
    EXPECT_EQ(boleto.ListadeBoletos[3].MotivoRejeicaoComando[0], "00");
    EXPECT_EQ(boleto.ListadeBoletos[3].DescricaoMotivoRejeicaoComando[0], "00-Ocorrencia aceita");
}

TEST(EnviarEmail, RecipientsAreSplitAsTyped)
{
    struct Caso
    {
        const char *para;
        std::vector<std::string> itens;
    } casos[] = {
        {"a@x.com,b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com; b@y.com,c@z.com", {"a@x.com", "b@y.com,c@z.com"}},
        {"\"Loja \"\"A\"\"\" <a@x.com>;b@y.com;", {"Loja \"A\" <a@x.com>", "b@y.com", ""}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.para);
        EXPECT_EQ(DOZErUrozor::DividirDestinatarios(c.para), c.itens);
    }
}

namespace
{

// What a return gave each title, to compare two readings of the same file.
std::string Resumo(const DOZErUrozor &b)
{
    std::string r;
    for (const TZOVaTitulo &t : b.ListadeBoletos)
    {
        // Takes the fields that come from different columns of the records, so a line shifted or
        // cut in reading changes the text.
        r += t.SeuNumero + "|" + t.NossoNumero() + "|" + std::to_string(int(t.OcorrenciaOriginal.Tipo)) + "|" +
             t.ValorRecebido.toText(2) + "|" + std::to_string(t.Vencimento().value());
        // Code and description are read by the same index, so a reading must fill both lists to
        // the same length.
        for (size_t i = 0; i < t.MotivoRejeicaoComando.Count(); ++i)
            r += "|" + t.MotivoRejeicaoComando[i] + "=" + t.DescricaoMotivoRejeicaoComando[i];
        r += "\n";
    }
    return r;
}

// Puts fim after every line, the last one included, and then depois once, for what may follow the
// trailer.
std::string Juntar(const std::vector<std::string> &linhas, const std::string &fim, const std::string &depois)
{
    std::string r;
    for (const std::string &l : linhas)
        r += l + fim;
    return r + depois;
}

} // namespace

TEST_F(RemessaFixture, ReturnLinesAreReadAsTheyArrive)
{
    Preencher();
    // A Bradesco return of each layout; the records of both end in blanks, as banks and transfers leave them.
    const std::vector<std::string> r400 = {
        Registro(400, {{1, "02RETORNO01COBRANCA"}, {27, CnabZeros("12345", 20)}, {77, "237BRADESCO"}}),
        Registro(400, {{1, "1"},
                       {21, "00090294900065801"},
                       {38, "SN1"},
                       {71, "00000000001"},
                       {109, "06"},
                       {147, "100425"},
                       {254, CnabZeros("10000", 13)},
                       {319, "00"}}),
        Registro(400,
                 {{1, "1"}, {21, "00090294900065801"}, {38, "SN2"}, {71, "00000000002"}, {109, "03"}, {319, "P104"}}),
        Registro(400, {{1, "9"}})};
    // In this layout a title may take two records: the T record identifies it and the U record
    // adds the amount received. The second title has only a T record, so four details still give
    // two titles.
    const std::vector<std::string> r240 = {
        Registro(240, {{1, "23700000"}, {143, "2"}, {144, "15042025"}}),
        Registro(240, {{1, "2370001300001T 06"}, {39, "09"}, {46, "00000000001"}, {58, "1"}, {106, "SN1"}}),
        Registro(240, {{1, "2370001300002U 06"}, {78, CnabZeros("10000", 15)}}),
        Registro(240,
                 {{1, "2370001300003T 03"}, {39, "09"}, {46, "00000000002"}, {58, "1"}, {106, "SN2"}, {214, "P104"}}),
        Registro(240, {{1, "23799999"}})};
    const auto tirarBrancos = [](std::vector<std::string> l) {
        for (std::string &x : l)
            x.erase(x.find_last_not_of(' ') + 1);
        return l;
    };
    const auto umBrancoAMais = [](std::vector<std::string> l) {
        for (std::string &x : l)
            x += ' ';
        return l;
    };
    for (const auto *linhas : {&r400, &r240})
    {
        const size_t largura = linhas->front().size();
        SCOPED_TRACE(largura);
        const std::string original = Juntar(*linhas, "\r\n", "");
        // The reading with CR LF and full-width lines is the reference for all the cases below.
        // Preencher had left one title in the list, and the count of two shows that the reading
        // replaces it.
        boleto.LerRetorno(&original);
        const std::string esperado = Resumo(boleto);
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
        // The reason columns hold P104, which is two codes of two characters, P1 and 04.
        EXPECT_EQ(boleto.ListadeBoletos[1].MotivoRejeicaoComando[0], "P1");
        struct Caso
        {
            const char *nome;
            std::string dados;
        } casos[] = {
            {"LF", Juntar(*linhas, "\n", "")},
            {"CR", Juntar(*linhas, "\r", "")},
            {"CR before CR LF", Juntar(*linhas, "\r\r\n", "")},
            {"no line end after the trailer", Juntar(*linhas, "\r\n", "").substr(0, original.size() - 2)},
            {"trailing blanks stripped", Juntar(tirarBrancos(*linhas), "\r\n", "")},
            {"trailing blanks stripped, LF", Juntar(tirarBrancos(*linhas), "\n", "")},
            {"one blank more", Juntar(umBrancoAMais(*linhas), "\r\n", "")},
            {"DOS end-of-file mark", Juntar(*linhas, "\r\n", "\x1A")},
            {"blank lines after the trailer", Juntar(*linhas, "\r\n", "\r\n  \r\n")},
        };
        for (const Caso &c : casos)
        {
            SCOPED_TRACE(c.nome);
            // Emptied first, so titles of the reading before cannot pass for the result of this
            // one.
            boleto.ListadeBoletos.Clear();
            ASSERT_NO_THROW(boleto.LerRetorno(&c.dados));
            EXPECT_EQ(Resumo(boleto), esperado);
        }
        // Data beyond the layout's width (241 or 401 columns) is no line end to tolerate.
        std::vector<std::string> largo = *linhas;
        // A letter where the case above had one blank more: extra blanks are dropped, but data
        // there means that the columns cannot be trusted, and the message must name the line and
        // both widths.
        largo[1] += "X";
        const std::string dados = Juntar(largo, "\r\n", "");
        EXPECT_NE(Mensagem([&] { boleto.LerRetorno(&dados); })
                      .find("tem a linha 2 com " + std::to_string(largura + 1) + " posições; esperado " +
                            std::to_string(largura) + "."),
                  std::string::npos);
    }
}
