// BRBTest.cpp - BRB (070): ASBACE key, barcode and line, CNAB 400 remittance and return.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoBRB.h"
#include "testing/CnabVerificador.h"

namespace
{

// Puts the shared bank fixture on BRB with one fixed issuer and follows the 25-digit ASBACE key
// into the places that use it: the printed nosso número, the barcode, the digitable line and the
// CNAB 400 detail. Return tests go the other way, building records by position and checking the
// titles read from them. The modality is part of the key, so changing it changes check digits too.
class BRBFixture : public BancoFixture
{
protected:
    // The key takes the agency 208 and the account with its digit, 5173046, from here. The agency
    // digit 0 appears in none of the expected strings as a digit of its own.
    void SetUp() override
    {
        Iniciar(cobBRB);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("208");
        c.setConta("517304");
        c.AgenciaDigito = "0";
        c.ContaDigito = "6";
        c.Modalidade = "1";
    }
    TZOVaBancoBRB &BRB() { return dynamic_cast<TZOVaBancoBRB &>(boleto.Banco().BancoClass()); }
};

// The key reads 000, agency, account with digit, modality, six digits of nosso número, bank 070
// and two check digits: 000 208 5173046 1 035791 070 45. For nosso número 1 the first digit comes
// out as 4, which leaves the second a remainder of 1; the 4 is raised to 5 and the second digit
// becomes 8, hence 58.
TEST_F(BRBFixture, AsbaceKeyAndPrintedNossoNumero)
{
    // BRB "Chave ASBACE": a second-digit remainder of 1 raises the first digit (9 wraps to 0).
    struct
    {
        const char *nome, *nn, *chave;
    } casos[] = {
        {"plain", "35791", "0002085173046103579107045"},
        {"first digit raised", "1", "0002085173046100000107058"},
        {"first digit wraps", "170", "0002085173046100017007006"},
        {"leading zeros", "000170", "0002085173046100017007006"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaTitulo &t = Titulo(c.nn, EncodeDate(2025, 3, 10), "150.00");
        EXPECT_EQ(BRB().MontarChaveASBACE(t), c.chave);
        // The printed nosso número is the key's tail from the modality on, 25 - 13 = 12 digits, so
        // both must come from the same calculation.
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), std::string(c.chave).substr(13));
    }
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(boleto.ListadeBoletos[0]), "000-208.517.304-6");
}

TEST_F(BRBFixture, BarcodeAndDigitableLine)
{
    TZOVaTitulo &t = Titulo("35791", EncodeDate(2025, 3, 10), "150.00");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    // Bank 070, currency 9, check digit 6, due factor 1016, ten digits of amount, then the key.
    // The factor restarted at 1000 on 22 February 2025, and 10 March is 16 days later.
    EXPECT_EQ(cb, "07096101600000150000002085173046103579107045");
    // The key is split 5 + 10 + 10 over the first three groups, which end in their own digits 2, 4
    // and 7. The barcode's check digit 6 moves to the fourth group.
    EXPECT_EQ(boleto.Banco().MontarLinhaDigitavel(cb, t), "07090.00202 85173.046104 35791.070457 6 10160000015000");
}

TEST_F(BRBFixture, MissingModalityIsRefused)
{
    TZOVaTitulo &t = Titulo("35791", EncodeDate(2025, 3, 10), "150.00");
    // Blanks count as not informed, so the modality has to be trimmed before it is tested.
    boleto.Cedente().Modalidade = "  ";
    EXPECT_THROW(
        {
            try
            {
                BRB().MontarChaveASBACE(t);
            }
            catch (const EZOVaBoletoException &e)
            {
                EXPECT_STREQ(e.what(), "Campo Modalidade não informado, impossivel continuar.");
                // EXPECT_THROW checks only the type, so the text is compared here. Without the
                // rethrow the outer check would see no exception and fail.
                throw;
            }
        },
        EZOVaBoletoException);
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
}

TEST_F(BRBFixture, Cnab400RemittanceRecords)
{
    TZOVaTitulo &a = Titulo("35791", EncodeDate(2025, 4, 10), "150.00");
    a.ValorMoraJuros = Currency::fromText("0.50");
    a.PercentualMulta = 2;
    // The record has two instruction slots, filled in the order interest, fine, payment limit,
    // protest. Whatever finds both taken is left out without an error.
    a.DataLimitePagto = EncodeDate(2025, 4, 10); // no slot left: both taken by interest and fine
    a.EspecieDoc = "dm";
    TZOVaTitulo &b = Titulo("170", EncodeDate(2025, 4, 15), "200.00");
    b.DataLimitePagto = EncodeDate(2025, 4, 15);
    b.setDataProtesto(EncodeDate(2025, 4, 20));
    b.EspecieDoc = "NP";
    b.Sacado.NomeSacado = "Maria\r\nSouza"; // a line break may not split the record
    TZOVaTitulo &c = Titulo("1", EncodeDate(2025, 4, 20), "0.01");
    c.PercentualMulta = 1.5;
    c.setDataProtesto(EncodeDate(2025, 4, 25));
    c.ValorDesconto = Currency::fromText("1.00");
    c.DataDesconto = EncodeDate(2025, 4, 18);
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    // A header, three titles and a trailer. The title order above fixes the indexes: a is l[1], b
    // is l[2] and c is l[3].
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[0], "DCB001075208517304620250325103015000004"); // the bank's header: 39 positions
    EXPECT_EQ(l[1].substr(0, 12), "012085173046");
    EXPECT_EQ(l[1].substr(12, 14), "11144477735   ");
    EXPECT_EQ(l[1].substr(26, 35), CnabParaAnsi(CnabBrancos("JOSÉ DA SILVA", 35)));
    EXPECT_EQ(l[1].substr(61, 35), CnabBrancos("RUA DAS FLORES, 10", 35));
    EXPECT_EQ(l[1].substr(113, 8), "80010000");
    EXPECT_EQ(l[1].substr(135, 1), "1");
    EXPECT_EQ(l[1].substr(136, 8), "20032025");
    EXPECT_EQ(l[1].substr(144, 2), "21");
    EXPECT_EQ(l[1].substr(148, 9), "020700050");
    EXPECT_EQ(l[1].substr(187, 8), "10042025");
    EXPECT_EQ(l[1].substr(195, 14), "00000000015000");
    EXPECT_EQ(l[1].substr(209, 12), "103579107045");
    // The same twelve digits as the printed nosso número.
    EXPECT_EQ(l[1].substr(221, 16), "5000000000000050");
    // Code 50 and fourteen digits in cents: 0.50 is written as 50.
    EXPECT_EQ(l[1].substr(251, 10), "0000000000");
    EXPECT_EQ(l[1].substr(275, 13), "0101030100200"); // interest, fine; the limit finds no slot
    // The instructions chosen while writing are stored back in the title, so generating a
    // remittance changes it.
    EXPECT_EQ(a.Instrucao1, "01");
    EXPECT_EQ(a.Instrucao2, "03");
    EXPECT_EQ(l[2].size(), 400u);
    // CR and LF become one blank each, so the name keeps its length and the record stays at 400
    // positions.
    EXPECT_EQ(l[2].substr(26, 35), CnabBrancos("MARIA  SOUZA", 35));
    EXPECT_EQ(l[2].substr(144, 2), "22");
    // Each slot is a two-digit instruction and two digits of argument: 13 with 00, since the limit
    // is the due date itself, then 09 with 05, from 15 to 20 April.
    EXPECT_EQ(l[2].substr(275, 8), "13000905"); // limit on the due date, then protest 5 days after
    // Code 53 and the discount date; a title without a discount has zeros here.
    EXPECT_EQ(l[3].substr(251, 10), "5318042025");
    // Without interest the first slot is free, so protest takes it although the fine is written
    // second. The rate ends the field with two decimals: 1.5 becomes 00150.
    EXPECT_EQ(l[3].substr(275, 13), "0905030100150"); // protest in the free first slot, fine 1,5 %
    EXPECT_EQ(l[4].substr(394, 6), "000005");
}

TEST_F(BRBFixture, DetailNossoNumeroOnlyForModalitiesOneAndTwo)
{
    struct
    {
        // The modality enters the check digits: the same title ends in 06 for modality 1 and 86
        // for 2. Modality 3 sends zeros in the nosso número field but still writes its own number
        // at offset 135.
        const char *modalidade, *campo;
    } casos[] = {{"1", "100017007006"}, {"2", "200017007086"}, {"3", "000000000000"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.modalidade);
        // Without this the titles of earlier rounds would stay in the list and the file would have
        // more than three records.
        boleto.ListadeBoletos.Clear();
        boleto.Cedente().Modalidade = c.modalidade;
        Titulo("170", EncodeDate(2025, 4, 15), "200.00");
        const auto l = LinhasCnab(Remessa());
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[1].substr(209, 12), c.campo);
        EXPECT_EQ(l[1].substr(135, 1), c.modalidade);
    }
}

TEST_F(BRBFixture, TitleWithoutDatesIsRefused)
{
    TZOVaTitulo &t = Titulo("35791", EncodeDate(2025, 4, 10), "150.00");
    t.DataDocumento = TDateTime();
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    // The document date is put back so that the second refusal can come only from the empty due
    // date.
    t.DataDocumento = EncodeDate(2025, 3, 20);
    t.setVencimento(TDateTime());
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
}

TEST_F(BRBFixture, DayCountsPastTwoPositionsAreRefused)
{
    // 99 days fits the two positions; 120 would be written "12", another day.
    struct
    {
        const char *nome;
        // The sign picks the date to set: positive days go to the protest, negative ones to the
        // payment limit, counted from the due date.
        int dias;
        bool aceita;
    } casos[] = {{"protest in 99 days", 99, true},
                 {"protest in 120 days", 120, false},
                 {"payment limit 120 days on", -120, false}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &t = Titulo("35791", EncodeDate(2025, 4, 10), "150.00");
        if (c.dias > 0)
            t.setDataProtesto(IncDay(t.Vencimento(), c.dias));
        else
            t.DataLimitePagto = IncDay(t.Vencimento(), -c.dias);
        const std::string recusa = RecusaDe([&] { Remessa(); });
        if (c.aceita)
        {
            EXPECT_EQ(recusa, "");
            // An accepted file has no message to search, so the check below is for refusals only.
            continue;
        }
        EXPECT_NE(recusa.find("120 dias não cabe nas duas posições do BRB"), std::string::npos) << recusa;
    }
}

TEST_F(BRBFixture, Cnab240IsRefused)
{
    Titulo("35791", EncodeDate(2025, 4, 10), "150.00");
    boleto.LayoutRemessa = c240;
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    // The list is empty, so the refusal comes from the layout itself and not from a bad line.
    EXPECT_THROW(BRB().LerRetorno240(TStringList()), EZOVaBoletoException);
}

// Minimal return header: the bank number at 77 and the file date at 95 with a four-digit year,
// which the tests expect in DataArquivo.
std::string Header()
{
    return Registro(400, {{1, "02RETORNO"}, {77, "070"}, {95, "11042025"}});
}

TEST_F(BRBFixture, Cnab400ReturnReadsThePositionTable)
{
    // Amounts are thirteen digits in cents and differ from one another, so a reader that takes a
    // neighbouring position fails on a definite field.
    const std::string detalhe = Registro(400, {{1, "1"},
                                               {71, "000000035791"},
                                               {93, "SN35791      "},
                                               {109, "06"},
                                               {111, "10042025"},
                                               {129, "NF35791"},
                                               {149, "10042025"},
                                               {157, "0000000015000"},
                                               {180, "0000000000250"},
                                               {206, "0000000000050"},
                                               {219, "0000000000010"},
                                               {232, "0000000000100"},
                                               {245, "0000000000200"},
                                               {258, "0000000014700"},
                                               {284, "0000000000030"},
                                               {300, "11042025"}});
    const std::string outro = Registro(400, {{1, "1"}, {71, "000000000170"}, {109, "09"}, {149, "00000000"}});
    // The type 5 record between the details must be skipped; only the two type 1 records become
    // titles.
    LerRetorno({Header(), detalhe, Registro(400, {{1, "5"}}), outro, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "000000035791");
    // The filler blanks are kept in SeuNumero, so a caller comparing it has to allow for them.
    EXPECT_EQ(a.SeuNumero, "SN35791      ");
    EXPECT_EQ(Trim(a.NumeroDocumento), "NF35791");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::fromText("2.50"));
    EXPECT_EQ(a.ValorMoraJuros, Currency::fromText("0.50"));
    EXPECT_EQ(a.ValorIOF, Currency::fromText("0.10"));
    EXPECT_EQ(a.ValorAbatimento, Currency::fromText("1.00"));
    EXPECT_EQ(a.ValorDesconto, Currency::fromText("2.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("147.00"));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::fromText("0.30"));
    EXPECT_EQ(a.DataBaixa, EncodeDate(2025, 4, 11));
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // Zeros in the due date and blanks in the credit date both read as an empty date, not as an
    // error.
    EXPECT_EQ(b.Vencimento(), TDateTime());
    EXPECT_EQ(b.DataBaixa, TDateTime());
}

TEST_F(BRBFixture, ReturnOccurrenceCodes)
{
    struct
    {
        int codigo;
        TZOVaTipoOcorrencia tipo;
    } casos[] = {
        {0, toRetornoBaixadoPorDevolucao}, {2, toRetornoRegistroConfirmado}, {5, toRetornoLiquidadoSemRegistro},
        {6, toRetornoLiquidado},           {9, toRetornoLiquidado},          {3, toRetornoOutrasOcorrencias}};
    for (const auto &c : casos)
        EXPECT_EQ(boleto.Banco().BancoClass().CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
}

TEST_F(BRBFixture, HeaderAndTrailerOnlyGiveNoTitles)
{
    // This title is there to be removed: reading a return empties the list first, even when the
    // file brings no details.
    Titulo("35791", EncodeDate(2025, 4, 10), "150.00");
    LerRetorno({Header(), Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
}

} // namespace
