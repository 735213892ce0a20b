// PineTest.cpp - Banco Pine and Pine through Bradesco: check digits, barcodes, the CNAB 400 remittance with its
// message, guarantor and NF-e records, the return, and CNAB 240 refused with a message.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "DigitosTeste.h"
#include "TituloTeste.h"
#include "boleto/banks/ZOVaBancoPine.h"
#include "testing/CnabVerificador.h"

namespace
{

// Pine's digit: modulo 10 over agency 0123, wallet 001 and the ten-digit nosso número.
std::string DigitoPine(const std::string &nn)
{
    return Modulo10("0123" + std::string("001") + nn);
}

// Through Bradesco: wallet 09 and the eleven-digit number, weights 2 to 7, remainder 1 gives "P".
std::string DigitoPineBradesco(const std::string &nn)
{
    return OnzeMenos(SomaPesos("09" + nn, 2, 7) % 11, "0", "P");
}

class PineFixture : public BancoFixture
{
protected:
    void Preparar(TZOVaTipoCobranca tipo)
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(tipo);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("0123");
        c.AgenciaDigito = "4";
        c.setConta("012345");
        c.ContaDigito = "6";
        c.CodigoCedente = "PINE123";
        c.Operacao = "7654321";
        c.ResponEmissao = tbCliEmite;
    }
    void SetUp() override { Preparar(cobBancoPine); }
};

TEST_F(PineFixture, CheckDigitsAndBarcodes)
{
    // Modulo 10 over agency, wallet and nosso número: 0123 001 0000000457.
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "1");
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "0000000457-" + DigitoPine("0000000457"));
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "0123/PINE123");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    EXPECT_EQ(cb.substr(19), "0123"
                             "001"
                             "7654321"
                             "0000000457" +
                                 DigitoPine("0000000457"));
    EXPECT_EQ(boleto.Banco().LocalPagamento(),
              "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL");

    // Through Bradesco: wallet 09 with 1, 2, 7 and 5 (sums 65, 67, 77, 73).
    Preparar(cobBancoPineBradesco);
    const struct
    {
        const char *nn;
        int soma; // chosen for the remainders 10, 1, 0 and 7
    } casos[] = {{"1", 65}, {"2", 67}, {"7", 77}, {"5", 73}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nn);
        ASSERT_EQ(SomaPesos("090000000000" + std::string(c.nn), 2, 7), c.soma);
        const std::string digito = DigitoPineBradesco("0000000000" + std::string(c.nn));
        boleto.ListadeBoletos.Clear();
        TZOVaTitulo &b = Titulo(c.nn, EncodeDate(2025, 3, 10), "150.00", "09");
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(b), "09/0000000000" + std::string(c.nn) + "-" + digito);
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), b, &cb), std::vector<std::string>{});
        EXPECT_EQ(cb.substr(19), "0123"
                                 "09"
                                 "0000000000" +
                                     std::string(c.nn) +
                                     "0012345"
                                     "0");
    }
    EXPECT_EQ(boleto.Banco().LocalPagamento(), "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso");
}

TEST_F(PineFixture, Cnab400RecordsOfATitle)
{
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "1");
    t.PercentualMulta = 2;
    t.MultaValorFixo = false; // a rate
    t.DataMulta = EncodeDate(2025, 3, 11);
    t.setDataProtesto(EncodeDate(2025, 3, 15));
    t.EspecieDoc = "DM";
    t.Mensagem.Add("Primeira");
    t.Mensagem.Add("Segunda");
    t.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
    t.Sacado.SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    t.Sacado.SacadoAvalista.Pessoa = pJuridica;
    for (int i = 1; i <= 4; ++i)
    {
        TZOVaDadosNFe &n = t.ListaDadosNFe.New();
        n.NumNFe = std::to_string(i);
        n.ValorNFe = Currency::fromText("10.00");
        n.EmissaoNFe = EncodeDate(2025, 3, 1);
        n.ChaveNFe = std::string(43, '1') + std::to_string(i);
    }
    TZOVaTitulo &u = Titulo("458", EncodeDate(2025, 3, 12), "50.50", "1");
    u.Instrucao2 = "94"; // the one message line goes to the detail
    u.Mensagem.Add("Na linha do detalhe");
    u.PercentualMulta = 2.5;
    u.MultaValorFixo = true; // an amount
    u.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo;

    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 8u); // header; detail, messages, guarantor, two NF-e; detail; trailer
    EXPECT_EQ(l[0].substr(0, 46), "01REMESSA01COBRANCA       PINE123" + std::string(13, ' '));
    EXPECT_EQ(l[0].substr(76, 24), "643BANCO PINE     250325");
    const std::string &d = l[1];
    EXPECT_EQ(d.substr(0, 37), "10211222333000181PINE123" + std::string(13, ' '));
    EXPECT_EQ(d.substr(62, 27), "0000000457" + DigitoPine("0000000457") + std::string(16, ' '));
    EXPECT_EQ(d.substr(89, 21), "2"
                                "0000000020000"
                                "01"
                                "  "
                                "D"
                                "01");
    EXPECT_EQ(d.substr(110, 10), CnabBrancos("SN457", 10));
    EXPECT_EQ(d.substr(139, 11), "64300000"
                                 "01"
                                 "N");
    EXPECT_EQ(d.substr(351, 49), CnabBrancos("AVALISTA LTDA", 40) + "05"
                                                                    "0"
                                                                    "000002");
    EXPECT_EQ(l[2].substr(0, 80), "20" + CnabBrancos("PRIMEIRA", 69) + "SEGUNDA  ");
    EXPECT_EQ(l[3].substr(0, 1), "5");
    EXPECT_EQ(l[3].substr(121, 16), "02"
                                    "11222333000181");
    EXPECT_EQ(l[5].substr(0, 81), "4" + CnabBrancos("4", 15) +
                                      "0000000001000"
                                      "01032025" +
                                      std::string(43, '1') + "4");
    EXPECT_EQ(l[5].substr(81, 160), std::string(15, ' ') + std::string(65, '0') + std::string(15, ' ') +
                                        std::string(65, '0')); // two empty slots
    const std::string &e = l[6];
    EXPECT_EQ(e.substr(89, 16), "1"
                                "0000000000250"
                                "00");
    EXPECT_EQ(e.substr(108, 2), "47");
    EXPECT_EQ(e.substr(351, 40), CnabBrancos("NA LINHA DO DETALHE", 40));
    EXPECT_EQ(e.substr(394, 6), "000007");

    // Through Bradesco: its nosso número in the second part of 063-089, wallet code 4, 237 at 140-142 and no
    // guarantor record.
    Preparar(cobBancoPineBradesco);
    TZOVaTitulo &b = Titulo("2", EncodeDate(2025, 3, 10), "150.00", "09");
    b.Sacado.SacadoAvalista.NomeAvalista = "Avalista Ltda";
    const auto lb = LinhasCnab(Remessa());
    ASSERT_EQ(lb.size(), 3u);
    EXPECT_EQ(lb[0].substr(76, 18), "643BANCO PINE     ");
    EXPECT_EQ(lb[1].substr(62, 27), std::string(12, '0') + "00000000002" + DigitoPineBradesco("00000000002") + "   ");
    EXPECT_EQ(lb[1].substr(107, 1), "4");
    EXPECT_EQ(lb[1].substr(139, 3), "237");
    boleto.Cedente().ResponEmissao = tbBancoEmite;
    const auto lz = LinhasCnab(Remessa());
    EXPECT_EQ(lz[1].substr(62, 27), std::string(24, '0') + "   ");
    EXPECT_EQ(lz[1].substr(107, 1), "7");
}

TEST_F(PineFixture, RefusalsOfTheRemittance)
{
    const struct
    {
        const char *nome;
        void (*mudar)(TZOVaTitulo &);
    } casos[] = {
        {"species of three characters", [](TZOVaTitulo &t) { t.EspecieDoc = "DMI"; }},
        {"protest in 120 days", [](TZOVaTitulo &t) { t.setDataProtesto(IncDay(t.Vencimento(), 120)); }},
        {"no due date", [](TZOVaTitulo &t) { t.setVencimento(TDateTime()); }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        c.mudar(Titulo("457", EncodeDate(2025, 3, 10), "150.00", "1"));
        EXPECT_THROW(Remessa(), EZOVaBoletoException);
    }
    boleto.ListadeBoletos.Clear();
    Titulo("457", EncodeDate(2025, 3, 10), "150.00", "1");
    boleto.LayoutRemessa = c240;
    EXPECT_THROW(Remessa(), EZOVaBoletoException);
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno240(TStringList()), EZOVaBoletoException);
}

std::string Header(const char *banco = "643")
{
    return Registro(
        400,
        {{1, "02RETORNO01COBRANCA"}, {27, "PINE123"}, {47, "PADARIA"}, {77, banco}, {95, "110425"}, {109, "00042"}});
}

TEST_F(PineFixture, Cnab400Return)
{
    const std::string recusado = Registro(400, {{1, "102"},
                                                {4, "11222333000181"},
                                                {38, "NF457"},
                                                {63, "0000000457"},
                                                {83, "001"},
                                                {108, "1"},
                                                {109, "16"},
                                                {111, "100425"},
                                                {117, "SN457"},
                                                {147, "100325"},
                                                {153, "0000000015000"},
                                                {174, "02"},
                                                {378, "04AB000000"}});
    const std::string pago = Registro(400, {{1, "1"},
                                            {63, "0000000458"},
                                            {109, "06"},
                                            {254, "0000000014700"},
                                            {267, "0000000000300"},
                                            {378, "01020304"},
                                            {386, "110425"}});
    LerRetorno({Header(), recusado, pago, Registro(400, {{1, "9"}})});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "0000000457");
    EXPECT_EQ(a.Carteira(), "001");
    EXPECT_EQ(a.EspecieDoc, "NP");
    EXPECT_EQ(a.CaracTitulo, tcSimples);
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoInstrucaoRejeitada);
    ASSERT_EQ(a.MotivoRejeicaoComando.Count(), 1u); // "AB" and the zeros are passed over
    EXPECT_EQ(a.DescricaoMotivoRejeicaoComando[0], "04-Data de vencimento não numérica ou inválida");
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.MotivoRejeicaoComando.Count(), 0u); // no reasons under a liquidation
    EXPECT_EQ(b.ValorRecebido, Currency::fromText("150.00"));
    EXPECT_EQ(b.DataCredito, EncodeDate(2025, 4, 11));
    EXPECT_EQ(b.CaracTitulo, tcDireta);

    boleto.Cedente().CodigoCedente = "OUTRO";
    try
    {
        LerRetorno({Header(), recusado, Registro(400, {{1, "9"}})});
        ADD_FAILURE() << "no exception";
    }
    catch (const EZOVaBoletoException &e)
    {
        EXPECT_STREQ(e.what(), "Código da Empresa do arquivo inválido PINE123 c:OUTRO");
    }

    // Through Bradesco: the files are Pine's; Bradesco's nosso número at 95-105 too.
    Preparar(cobBancoPineBradesco);
    LerRetorno({Header(),
                Registro(400, {{1, "102"},
                               {4, "11222333000181"},
                               {63, "0000000002"},
                               {95, "0000000000"
                                    "2"},
                               {109, "02"}}),
                Registro(400, {{1, "9"}})});
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
    EXPECT_EQ(boleto.ListadeBoletos[0].NossoNumero(), "00000000002");
    EXPECT_EQ(boleto.ListadeBoletos[0].NossoNumeroCorrespondente, "00000000002");
    EXPECT_THROW(LerRetorno({Header("237"), Registro(400, {{1, "1"}}), Registro(400, {{1, "9"}})}),
                 EZOVaBoletoException);
}

TEST_F(PineFixture, CodeTables)
{
    TZOVaBancoClass &k = boleto.Banco().BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(1), toRetornoRegistroConfirmado);
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoRegistroConfirmado), "02");
    EXPECT_EQ(k.CodOcorrenciaToTipo(77), toTipoOcorrenciaNenhum);
    EXPECT_EQ(k.TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "");
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoTarifaInstrucao), "Tarifa Sobre Instruções – Mês anterior");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 5),
              "05-Data de Vencimento inválida ou fora do prazo mínimo s");
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 5), "05 - Outros Motivos");
    EXPECT_EQ(TZOVaBancoPine::EspecieDocToCod(" CD "), "31");
    EXPECT_EQ(TZOVaBancoPine::EspecieDocToCod("dm"), "dm");
    EXPECT_EQ(TZOVaBancoPine::CodToEspecie(99), "OU");
    EXPECT_EQ(TZOVaBancoPine::CodToEspecie(7), "OU");
}

} // namespace
