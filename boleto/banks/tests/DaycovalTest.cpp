// DaycovalTest.cpp - Banco Daycoval (707): nosso-número digit, agency-operation barcode, CNAB 400 remittance with
// NF-e reference records, CNAB 400 return and code tables.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

class DaycovalFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobDaycoval);
        boleto.Cedente().setAgencia("3456");
        boleto.Cedente().AgenciaDigito = "0";
        boleto.Cedente().setConta("1234567");
        boleto.Cedente().ContaDigito = "8";
        boleto.Cedente().Operacao = "7654321";
        boleto.Cedente().CodigoCedente = "000123456789";
    }
};

TEST_F(DaycovalFixture, NossoNumeroDigitAndBarcode)
{
    // Modulo 10 over wallet and nosso número; wallets outside the bank's list put the agency in front.
    struct
    {
        const char *nome, *carteira, *digito, *campo;
    } casos[] = {
        {"wallet without agency", "112", "4", "112/0000024680-4"},
        {"wallet with agency", "109", "3", "109/0000024680-3"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TZOVaTitulo &t = Titulo("24680", EncodeDate(2025, 3, 10), "150.00", c.carteira);
        EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), c.digito);
        EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), c.campo);
        std::string cb;
        EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
        EXPECT_EQ(cb.substr(19), std::string("3456") + c.carteira + "7654321" + "0000024680" + c.digito);
    }
    boleto.Cedente().Operacao = "87654321"; // eight digits would push the nosso número out of the field
    EXPECT_NE(RecusaDe([&] { boleto.Banco().MontarCodigoBarras(boleto.ListadeBoletos[0]); }).find("Operação"),
              std::string::npos);
}

TEST_F(DaycovalFixture, Cnab400RemittanceWithNFeReferences)
{
    TZOVaTitulo &a = Titulo("24680", EncodeDate(2025, 4, 10), "150.00", "112");
    a.EspecieDoc = "dm";
    a.Sacado.CEP = "80.010-000";
    for (int i = 1; i <= 4; ++i)
    {
        TZOVaDadosNFe &n = a.ListaDadosNFe.New();
        n.NumNFe = std::to_string(1000 + i);
        n.ValorNFe = Currency::fromText("37.50");
        n.EmissaoNFe = EncodeDate(2025, 3, 20);
        n.ChaveNFe = std::string(43, '4') + std::to_string(i);
    }
    TZOVaTitulo &b = Titulo("13579", EncodeDate(2025, 4, 15), "20.00", "112");
    b.Sacado.CEP = "8001";
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 6u); // header, detail, two NF-e records, detail, trailer
    EXPECT_EQ(l[0].substr(76, 18), "707BANCO DAYCOVAL ");
    EXPECT_EQ(l[1].substr(62, 21), "00024680"
                                   "00000"
                                   "00024680");
    EXPECT_EQ(l[1].substr(147, 2), "01");
    EXPECT_EQ(l[1].substr(326, 8), "80010000");
    EXPECT_EQ(l[2].substr(0, 1), "4");
    EXPECT_EQ(l[2].substr(1, 36), CnabBrancos("1001", 15) + "0000000003750" + "20032025");
    EXPECT_EQ(l[2].substr(161, 80),
              CnabBrancos("1003", 15) + "0000000003750" + "20032025" + std::string(43, '4') + "3");
    EXPECT_EQ(l[2].substr(394, 6), "000003");
    EXPECT_EQ(l[3].substr(1, 15), CnabBrancos("1004", 15));
    EXPECT_EQ(l[3].substr(81, 313), std::string(313, ' '));
    EXPECT_EQ(l[4].substr(326, 8), "80010000"); // four digits and four zeros
    EXPECT_EQ(l[5].substr(394, 6), "000006");
}

TEST_F(DaycovalFixture, NumberPastTheFieldAndCnab240AreRefused)
{
    struct
    {
        const char *nome, *nn;
        TZOVaLayoutRemessa layout;
        const char *texto;
    } casos[] = {
        {"nosso número beyond eight digits", "123456789", c400, "Nosso Número"},
        {"CNAB 240", "24680", c240, "CNAB240"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        boleto.ListadeBoletos.Clear();
        boleto.LayoutRemessa = c.layout;
        Titulo(c.nn, EncodeDate(2025, 4, 10), "100.00", "112");
        const std::string recusa = RecusaDe([&] { Remessa(); });
        EXPECT_NE(recusa.find(c.texto), std::string::npos) << recusa;
    }
}

TEST_F(DaycovalFixture, WhatTheLayoutCannotCarryGoesWithoutItAndIsNoticed)
{
    // The detail has no field for interest, fine, IOF, abatement or protest: the title is sent without them and
    // the remittance's notices name, per title, what did not go.
    TZOVaTitulo &a = Titulo("24680", EncodeDate(2025, 4, 10), "100.00", "112");
    a.ValorMoraJuros = Currency::fromText("0.10");
    a.PercentualMulta = 2;
    a.ValorIOF = Currency::fromText("1.00");
    Titulo("13579", EncodeDate(2025, 4, 10), "100.00", "112");
    TZOVaTitulo &c = Titulo("11223", EncodeDate(2025, 4, 10), "100.00", "112");
    c.ValorAbatimento = Currency::fromText("5.00");
    c.setDataProtesto(IncDay(c.Vencimento(), 5));
    boleto.AvisosRemessa.Add("of an earlier remittance");
    const std::string bytes = Remessa();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    const auto l = LinhasCnab(bytes);
    ASSERT_EQ(l.size(), 5u);
    for (size_t i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].substr(156, 4), "0000");
        EXPECT_EQ(l[i].substr(160, 13), std::string(13, '0'));
        EXPECT_EQ(l[i].substr(192, 26), std::string(26, '0'));
    }
    ASSERT_EQ(boleto.AvisosRemessa.Count(), 2u) << boleto.AvisosRemessa.Text();
    EXPECT_EQ(boleto.AvisosRemessa[0].rfind("Título nº 1", 0), 0u) << boleto.AvisosRemessa[0];
    EXPECT_NE(boleto.AvisosRemessa[0].find("sem juros de mora, multa e IOF"), std::string::npos)
        << boleto.AvisosRemessa[0];
    EXPECT_EQ(boleto.AvisosRemessa[1].rfind("Título nº 3", 0), 0u) << boleto.AvisosRemessa[1];
    EXPECT_NE(boleto.AvisosRemessa[1].find("sem abatimento e protesto"), std::string::npos) << boleto.AvisosRemessa[1];
    // A remittance whose titles ask for none of them has no notice.
    boleto.ListadeBoletos.Clear();
    Titulo("13579", EncodeDate(2025, 4, 10), "100.00", "112");
    Remessa();
    EXPECT_EQ(boleto.AvisosRemessa.Count(), 0u) << boleto.AvisosRemessa.Text();
}

std::string Header(const char *codigo)
{
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {27, codigo},
                          {47, "PADARIA SAO JOSE"},
                          {77, "707"},
                          {95, "110425"},
                          {109, "00042"},
                          {395, "000001"}});
}

std::string Detalhe(const char *nn, const char *ocorrencia, const char *motivo)
{
    return Registro(400, {{1, "1"},
                          {2, "02"},
                          {4, "11222333000181"},
                          {38, std::string("SN") + nn},
                          {95, nn},
                          {108, "2"},
                          {109, ocorrencia},
                          {111, "100425"},
                          {117, "NF1"},
                          {147, "100425"},
                          {153, "0000000015000"},
                          {254, "0000000014800"},
                          {378, motivo}});
}

TEST_F(DaycovalFixture, Cnab400Return)
{
    const std::string trailer = Registro(400, {{1, "9"}});
    LerRetorno({Header("123456789   "), Detalhe("0000024680", "06", "  "), Detalhe("0000013579", "03", "A1"), trailer});
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 4, 11));
    ASSERT_EQ(boleto.ListadeBoletos.Count(), 2u);
    const TZOVaTitulo &a = boleto.ListadeBoletos[0];
    EXPECT_EQ(a.NossoNumero(), "0000024680");
    EXPECT_EQ(a.Carteira(), "002");
    EXPECT_EQ(a.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.ValorDocumento(), Currency::fromText("150.00"));
    EXPECT_EQ(a.ValorRecebido, Currency::fromText("148.00"));
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0u); // blank reason: none added
    const TZOVaTitulo &b = boleto.ListadeBoletos[1];
    EXPECT_EQ(b.MotivoRejeicaoComando.Text(), "A1\r\n");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando.Count(), 1u);
    EXPECT_EQ(RecusaDe([&] {
                  LerRetorno({Header("999999999999"), Detalhe("0000024680", "06", ""), trailer});
              }),
              "Código da Empresa do arquivo inválido.");
}

TEST_F(DaycovalFixture, CodeTables)
{
    TZOVaBanco &b = boleto.Banco();
    struct
    {
        int codigo;
        TZOVaTipoOcorrencia tipo;
        const char *descricao;
    } casos[] = {
        {22, toRetornoAlteracaoSeuNumero, "05 Campo Livre Alterado"}, // shares its occurrence with 05
        {97, toRetornoDebitoTarifas, "28 Débito de tarifas/custas – Correspondentes"},
        {43, toRetornoProtestado, "43 Baixado por ter sido protestado"},
        {77, toRetornoOutrasOcorrencias, "02 Entrada Confirmada"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(b.CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(b.TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(47), toRemessaCedenteSolicitaDispensaJuros);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

} // namespace
