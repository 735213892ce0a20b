// TituloTest.cpp - setters of titles and issuer, protest day rules, and the bank holder over an injected factory.
#include <gtest/gtest.h>

#include "boleto/ZOVaBancoClass.h"

namespace
{

// Checks how titles, issuer and bank holder accept, convert or refuse values, and what is left
// after a refusal. The first tests use the engine's base bank class; the holder tests then inject
// factories and watch which bank class results. The last group issues barcodes through a test bank
// that can damage its own output, so the holder's checks are seen to stop it. Titles are made
// through a `DOZErUrozor`, whose current bank sets the limits they are held to.
class BoletoFixture : public ::testing::Test
{
protected:
    DOZErUrozor boleto;
    TZOVaTitulo &Titulo() { return boleto.CriarTituloNaLista(); }
};

} // namespace

TEST_F(BoletoFixture, NossoNumeroIsPaddedToTheBankMaximum)
{
    TZOVaTitulo &t = Titulo(); // base class: maximum 10
    // Punctuation is dropped before padding: `45.678-9` leaves the six digits 456789, and four
    // zeros fill it to ten.
    t.setNossoNumero("45.678-9");
    EXPECT_EQ(t.NossoNumero(), "0000456789");
    // A plain try block is used because the message is compared too, which `EXPECT_THROW` alone
    // would not allow.
    try
    {
        t.setNossoNumero("12345678901");
        FAIL() << "eleven digits accepted";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Tamanho Máximo do Nosso Número é: 10");
    }
    // The refused value must not replace the accepted one.
    EXPECT_EQ(t.NossoNumero(), "0000456789");
}

TEST_F(BoletoFixture, CodigoMoraMustBeAcceptedByTheBank)
{
    TZOVaTitulo &t = Titulo();
    EXPECT_THROW(t.setCodigoMora("3"), EZOVaBoletoException);
    t.setCodigoMora("12");
    EXPECT_EQ(t.CodigoMora(), "12");
    EXPECT_NO_THROW(t.setCodigoMora("12"));
    EXPECT_THROW(t.setCodigoGeracao("A"), EZOVaBoletoException);
    // No code was accepted before this, so "2" is the title's starting value, which the refused
    // "A" leaves alone.
    EXPECT_EQ(t.CodigoGeracao(), "2");
}

TEST_F(BoletoFixture, ValorDocumentoRoundsByNbr5891)
{
    TZOVaTitulo &t = Titulo();
    // An exact half goes to the even cent: 10.005 falls to 10.00 and 10.015 rises to 10.02.
    // 10.0051 is past the half, so it rises to 10.01 although the cent below is even.
    struct Caso
    {
        const char *entrada, *esperado;
    } casos[] = {{"10.005", "10.00"}, {"10.015", "10.02"}, {"10.0051", "10.01"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.entrada);
        t.setValorDocumento(Currency::fromText(c.entrada));
        EXPECT_EQ(t.ValorDocumento(), Currency::fromText(c.esperado));
    }
}

TEST_F(BoletoFixture, ProtestDateAndDaysStayInStep)
{
    TZOVaTitulo &t = Titulo();
    t.setVencimento(EncodeDate(2020, 1, 10)); // a Friday
    t.setTipoDiasProtesto(diUteis);
    // Three working days after Friday the 10th skip the weekend: 13, 14 and 15 January.
    t.setDiasDeProtesto(3);
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2020, 1, 15));
    // Changing the kind keeps the 3 days and moves the date: 10 + 3 calendar days is the 13th.
    t.setTipoDiasProtesto(diCorridos);
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2020, 1, 13));

    TZOVaTitulo &u = Titulo();
    u.setVencimento(EncodeDate(2020, 1, 10));
    u.setTipoDiasProtesto(diUteis);
    // In working days a Saturday is moved to Monday the 20th. The count then follows from the
    // date: 13 to 17 is five days, and the 20th makes six.
    u.setDataProtesto(EncodeDate(2020, 1, 18)); // Saturday
    EXPECT_EQ(u.DataProtesto(), EncodeDate(2020, 1, 20));
    EXPECT_EQ(u.DiasDeProtesto(), 6);
    // A new due date recounts the days up to the same protest date: 14 to 17 and the 20th are
    // five.
    u.setVencimento(EncodeDate(2020, 1, 13));
    EXPECT_EQ(u.DiasDeProtesto(), 5);
}

TEST_F(BoletoFixture, CnpjCpfIsValidatedByTheIssuerKind)
{
    TZOVaCedente &c = boleto.Cedente();
    // The kind is set before the number, since the setter validates against the kind in force at
    // that moment.
    c.TipoInscricao = pJuridica;
    c.setCNPJCPF("11222333000181");
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    EXPECT_THROW(c.setCNPJCPF("11222333000182"), std::exception);
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    c.TipoInscricao = pFisica;
    c.setCNPJCPF("111.444.777-35");
    EXPECT_EQ(c.CNPJCPF(), "111.444.777-35");
    // 14 digits for a person: the last 11 are the CPF, here invalid.
    EXPECT_THROW(c.setCNPJCPF("11222333000181"), std::exception);
    // Empty text is accepted without validation and clears the number.
    c.setCNPJCPF("");
    EXPECT_EQ(c.CNPJCPF(), "");
}

namespace
{

// A bank that exists only in these tests: the number tells which member it was made for.
class BancoDeTeste : public TZOVaBancoClass
{
public:
    BancoDeTeste(TZOVaBanco &h, int numero) : TZOVaBancoClass(h)
    {
        fpNumero = numero;
        fpNome = "Teste " + std::to_string(numero);
    }
};

} // namespace

TEST(BancoHolder, EngineFactoryGivesTheBaseClassForEveryMember)
{
    DOZErUrozor boleto;
    for (int i = 0; i < kZOVaTipoCobrancaCount; ++i)
    {
        SCOPED_TRACE(i);
        boleto.Banco().setTipoCobranca(TZOVaTipoCobranca(i));
        // The holder remembers the chosen member even though the class behind it is the base one,
        // with number 0.
        EXPECT_EQ(boleto.Banco().TipoCobranca(), TZOVaTipoCobranca(i));
        EXPECT_EQ(boleto.Banco().Numero(), 0);
        EXPECT_EQ(boleto.Banco().Nome(), "Não definido");
    }
}

TEST(BancoHolder, CreatesBankClassesThroughTheInjectedFactory)
{
    // Declared before `boleto` because the factory captures both variables by reference and must
    // not outlive them.
    std::vector<TZOVaTipoCobranca> pedidos;
    TZOVaBanco *holderVisto = nullptr;
    // The return type is spelled out because the two returns, `nullptr` and a derived pointer,
    // would not deduce to one type.
    DOZErUrozor boleto([&](TZOVaTipoCobranca tipo, TZOVaBanco &holder) -> std::unique_ptr<TZOVaBancoClass> {
        pedidos.push_back(tipo);
        holderVisto = &holder;
        if (tipo == cobItau)
            return nullptr; // a member this factory does not know
        return std::make_unique<BancoDeTeste>(holder, 100 + int(tipo));
    });
    EXPECT_TRUE(pedidos.empty()); // the holder starts with the base class, unasked

    boleto.Banco().setTipoCobranca(cobBradesco);
    EXPECT_EQ(holderVisto, &boleto.Banco());
    EXPECT_EQ(boleto.Banco().Numero(), 100 + int(cobBradesco));
    EXPECT_NE(dynamic_cast<BancoDeTeste *>(&boleto.Banco().BancoClass()), nullptr);

    // A null answer from the factory falls back to the base class, while the chosen member is
    // kept.
    boleto.Banco().setTipoCobranca(cobItau);
    EXPECT_EQ(boleto.Banco().Numero(), 0);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobItau);

    // cobNenhum is the base class without asking.
    boleto.Banco().setTipoCobranca(cobNenhum);
    // Two requests in order: the last switch, to `cobNenhum`, added none.
    EXPECT_EQ(pedidos, (std::vector<TZOVaTipoCobranca>{cobBradesco, cobItau}));
    EXPECT_EQ(boleto.Banco().Nome(), "Não definido");
}

TEST(BancoHolder, ReplacingTheFactoryRecreatesTheCurrentBank)
{
    DOZErUrozor boleto;
    boleto.Banco().setTipoCobranca(cobSantander);
    // A value set on the current bank, so that its loss shows the bank was built anew.
    boleto.Banco().setLayoutVersaoArquivo(99);
    // Kept for its address only; it is not dereferenced after the factory is replaced.
    const TZOVaBancoClass *antes = &boleto.Banco().BancoClass();
    boleto.Banco().setFabricaBanco(
        [](TZOVaTipoCobranca tipo, TZOVaBanco &h) { return std::make_unique<BancoDeTeste>(h, int(tipo)); });
    EXPECT_NE(&boleto.Banco().BancoClass(), antes);
    EXPECT_EQ(boleto.Banco().Numero(), int(cobSantander));
    EXPECT_EQ(boleto.Banco().LayoutVersaoArquivo(), 0);
    // An empty factory is the engine's own again.
    boleto.Banco().setFabricaBanco({});
    EXPECT_EQ(boleto.Banco().Numero(), 0);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), cobSantander);
}

namespace
{

// A bank of the FEBRABAN layout with a free field of agency (4), nosso número (10) and account (7); `Estragar`
// spoils the assembled barcode as a faulty bank class would.
class BancoFebraban : public TZOVaBancoClass
{
public:
    explicit BancoFebraban(TZOVaBanco &h) : TZOVaBancoClass(h)
    {
        fpNumero = 999;
        fpNome = "Banco Teste";
        fpTamanhoConta = 7;
    }
    std::string DefineCampoLivreCodigoBarras(const TZOVaTitulo &t) const override
    {
        const TZOVaCedente &c = Cedente();
        // The free field has 25 positions: 4 + 10 + 7 and four fixed zeros. Agency 2949, number
        // 0000000123 and account 6580 give 2949 0000000123 0006580 0000.
        return CnabZeros(c.Agencia(), 4) + t.NossoNumero() + CnabZeros(c.Conta(), 7) + "0000";
    }
    std::string MontarCodigoBarras(const TZOVaTitulo &t) const override
    {
        // The base class assembles a complete barcode first, so the damage comes after its check
        // digit was computed and is left for the holder to find.
        std::string cb = TZOVaBancoClass::MontarCodigoBarras(t);
        // Calling an empty `std::function` would throw, so an unset `Estragar` leaves the barcode
        // as assembled.
        if (Estragar)
            Estragar(cb);
        return cb;
    }
    std::function<void(std::string &)> Estragar;
};

class EmissaoFixture : public ::testing::Test
{
protected:
    EmissaoFixture()
    {
        // The member initializer of `boleto` has already installed the factory, so this choice
        // creates a `BancoFebraban`. `cobNenhum` would not ask the factory.
        boleto.Banco().setTipoCobranca(cobBradesco);
        boleto.Cedente().setAgencia("2949");
        boleto.Cedente().setConta("6580");
    }
    TZOVaTitulo &Titulo()
    {
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        // The count is taken after the title is added, so the first title of an empty list is D1.
        t.NumeroDocumento = "D" + std::to_string(boleto.ListadeBoletos.Count());
        t.setNossoNumero("123");
        t.setVencimento(EncodeDate(2025, 6, 30));
        t.setValorDocumento(Currency::fromText("10.50"));
        return t;
    }
    // Throws `std::bad_cast` while the base class is in place. Fetch it again after each change of
    // bank, which may replace the object.
    BancoFebraban &Banco() { return dynamic_cast<BancoFebraban &>(boleto.Banco().BancoClass()); }
    // Returns the exception's text, or "" when nothing was thrown, so an unexpected success shows
    // up as a mismatch with the expected message.
    static std::string Falha(const std::function<void()> &f)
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

    DOZErUrozor boleto{[](TZOVaTipoCobranca, TZOVaBanco &h) { return std::make_unique<BancoFebraban>(h); }};
};

} // namespace

TEST_F(EmissaoFixture, RefusedNossoNumeroStaysRefusedUntilOneIsAccepted)
{
    TZOVaTitulo &t = Titulo();
    EXPECT_THROW(t.setNossoNumero("12345678901"), EZOVaBoletoException); // base maximum 10
    EXPECT_EQ(t.NossoNumero(), "0000000123");                            // the previous value stays
    EXPECT_EQ(t.RecusaNossoNumero(), "Tamanho Máximo do Nosso Número é: 10");
    const std::string esperado = "Nosso Número recusado (Tamanho Máximo do Nosso Número é: 10) no título nº 1 "
                                 "(Documento D1, Nosso Número 0000000123)";
    EXPECT_EQ(Falha([&] { boleto.Banco().MontarCodigoBarras(t); }), esperado);
    // Forty-four zeros are no valid barcode either; getting the refusal's message shows that the
    // refused number is reported ahead of the barcode's own faults.
    EXPECT_EQ(Falha([&] { boleto.Banco().MontarLinhaDigitavel(std::string(44, '0'), t); }), esperado);
    t.setNossoNumero("124");
    EXPECT_EQ(t.RecusaNossoNumero(), "");
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).size(), 44u);
}

TEST_F(EmissaoFixture, TitleThatCannotBeIssuedGetsNoBarcode)
{
    // Each case starts from a title that can be issued and breaks one thing. The amount case uses
    // 100,000,000.00, which is 10,000,000,000 cents: eleven digits where the barcode has ten.
    struct Caso
    {
        const char *nome;
        std::function<void(DOZErUrozor &, TZOVaTitulo &)> prepara;
        const char *mensagem;
    } casos[] = {
        {"agency longer than the bank's width", [](DOZErUrozor &b, TZOVaTitulo &) { b.Cedente().setAgencia("12345"); },
         "Agência \"12345\" tem mais que os 4 dígitos do Banco Teste"},
        {"account longer than the bank's width",
         [](DOZErUrozor &b, TZOVaTitulo &) { b.Cedente().setConta("12345678"); },
         "Conta \"12345678\" tem mais que os 7 dígitos do Banco Teste"},
        {"account with its digit typed in", [](DOZErUrozor &b, TZOVaTitulo &) { b.Cedente().setConta("6580-7"); },
         "Conta \"6580-7\" deve ter apenas dígitos"},
        {"no nosso número", [](DOZErUrozor &b, TZOVaTitulo &) { b.ListadeBoletos.Clear(); },
         "Nosso Número não informado"},
        {"amount beyond ten digits of cents",
         [](DOZErUrozor &, TZOVaTitulo &t) { t.setValorDocumento(Currency(int64_t(100000000))); },
         "Valor do documento 100.000.000,00 fora dos dez dígitos do código de barras"},
        {"no bank", [](DOZErUrozor &b, TZOVaTitulo &) { b.Banco().setTipoCobranca(cobNenhum); },
         "Banco não definido: escolha o TipoCobranca antes do código de barras"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The cases share one `boleto`, so bank, agency and account are restored on every pass.
        // Clearing the list makes the new title number 1 with document D1, as the messages expect.
        boleto.ListadeBoletos.Clear();
        boleto.Banco().setTipoCobranca(cobBradesco);
        boleto.Cedente().setAgencia("2949");
        boleto.Cedente().setConta("6580");
        TZOVaTitulo *t = &Titulo();
        c.prepara(boleto, *t);
        // The case without a nosso número empties the list, which leaves `t` pointing at a removed
        // title. A new one is made without the number, and its document is set by hand to match
        // the message.
        if (boleto.ListadeBoletos.Count() == 0)
        {
            t = &boleto.CriarTituloNaLista();
            t->NumeroDocumento = "D1";
        }
        const std::string codigo = Falha([&] { boleto.Banco().MontarCodigoBarras(*t); });
        // Only the beginning is compared, because what follows the document differs between the
        // cases.
        EXPECT_TRUE(codigo.starts_with(std::string(c.mensagem) + " no título nº 1 (Documento D1")) << codigo;
        const std::string linha = Falha([&] { boleto.Banco().MontarLinhaDigitavel(std::string(44, '0'), *t); });
        EXPECT_TRUE(linha.starts_with(c.mensagem)) << linha;
    }
}

TEST_F(EmissaoFixture, BarcodeLeavesOnlyWhenItPassesTheFebrabanCheck)
{
    // Recomputes the FEBRABAN digit, so that the spoilt field is the only fault.
    const auto redigitar = [](std::string &cb) {
        // Weights run 2 to 9 from the right and start over, skipping position 4, where the digit
        // itself stands. The text must hold 44 digits.
        int soma = 0, peso = 2;
        for (size_t i = 44; i-- > 0;)
            if (i != 4)
            {
                soma += (cb[i] - '0') * peso;
                peso = peso == 9 ? 2 : peso + 1;
            }
        // The remainder is 0 to 10, so `dv` is 1 to 11, and 10 and 11 become 1. A sum of 24 leaves
        // 2 and gives 9; a sum of 22 leaves 0, gives 11 and so 1.
        const int dv = 11 - soma % 11;
        cb[4] = char('0' + (dv == 0 || dv >= 10 ? 1 : dv));
    };
    struct Caso
    {
        const char *nome;
        std::function<void(std::string &)> estragar;
        // True where the altered field counts towards the check digit; otherwise the wrong digit
        // could be reported in place of the field. It stays false for the short and lettered
        // codes, which are not 44 digits, and where the digit itself is the fault.
        bool redigitar;
        const char *falha; // nullptr: the barcode is sound
    } casos[] = {
        {"sound", [](std::string &) {}, false, nullptr},
        {"one digit short", [](std::string &cb) { cb.pop_back(); }, false, "não tem 44 dígitos"},
        {"a letter in the free field", [](std::string &cb) { cb[30] = 'A'; }, false, "não tem 44 dígitos"},
        {"another bank", [](std::string &cb) { cb[2] = '8'; }, true, "não começa pelo número do banco"},
        {"currency other than real", [](std::string &cb) { cb[3] = '0'; }, true, "moeda diferente de 9"},
        {"check digit of another code", [](std::string &cb) { cb[4] = cb[4] == '9' ? '2' : char(cb[4] + 1); }, false,
         "dígito verificador geral errado"},
        {"factor of another date", [](std::string &cb) { cb.replace(5, 4, "1234"); }, true,
         "fator de vencimento diferente do vencimento do título"},
        {"amount of another title", [](std::string &cb) { cb.replace(9, 10, "0000000001"); }, true,
         "valor diferente do valor do documento"},
    };
    TZOVaTitulo &t = Titulo();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Replaced on every pass, so each case damages a freshly assembled barcode of the same
        // title.
        Banco().Estragar = [&](std::string &cb) {
            c.estragar(cb);
            if (c.redigitar)
                redigitar(cb);
        };
        if (!c.falha)
        {
            std::string cb;
            ASSERT_NO_THROW(cb = boleto.Banco().MontarCodigoBarras(t));
            // The 47 digits of the line plus its dots and spaces make 54 characters.
            EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(cb, t).size(), 54u);
            // A barcode handed in for the line is checked the same way.
            cb[3] = '0';
            EXPECT_THROW(boleto.Banco().MontarLinhaDigitavel(cb, t), EZOVaCodigoBarrasInvalido);
            continue;
        }
        try
        {
            boleto.Banco().MontarCodigoBarras(t);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "barcode handed out";
        }
        catch (const EZOVaCodigoBarrasInvalido &e)
        {
            const std::string m = e.what();
            // The reason is looked for with its parentheses, so it must be the whole reason given
            // and not part of a longer one.
            EXPECT_NE(m.find(std::string("(") + c.falha + ")"), std::string::npos) << m;
            EXPECT_NE(m.find("no título nº 1 (Documento D1"), std::string::npos) << m;
        }
    }
}
