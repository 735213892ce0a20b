// SafraBradescoTest.cpp - Banco Safra through Bradesco: nosso número of the document year, Bradesco's barcode,
// and the CNAB files it does not write yet refused with a message.
#include <gtest/gtest.h>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

class SafraBradescoFixture : public BancoFixture
{
protected:
    void SetUp() override
    {
        Iniciar(cobSafraBradesco);
        TZOVaCedente &c = boleto.Cedente();
        c.setAgencia("1234");
        c.AgenciaDigito = "5";
        c.setConta("0012345");
        c.ContaDigito = "6";
    }
};

TEST_F(SafraBradescoFixture, AReprintKeepsItsNumberAndBarcode)
{
    TZOVaTitulo &t = Titulo("457", EncodeDate(2025, 3, 10), "150.00", "09");
    t.DataDocumento = EncodeDate(2024, 12, 20);
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/24 000000457-3");
    std::string cb;
    EXPECT_EQ(ConferirBoleto(boleto.Banco(), t, &cb), std::vector<std::string>{});
    EXPECT_EQ(cb, "23791101600000150001234092400000045700123450");
    // Printed again a year later: the document's year, not the clock's.
    boleto.Agora = [] { return EncodeDateTime(2026, 1, 5, 9, 0, 0); };
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), "09/24 000000457-3");
    EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t), cb);
    // Without a document date the current year stands in.
    t.DataDocumento = TDateTime();
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t).substr(0, 6), "09/26 ");
    EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), "1234-5/0012345-6");
}

TEST_F(SafraBradescoFixture, FilesAreRefusedWithAMessage)
{
    Titulo("457", EncodeDate(2025, 3, 10), "150.00", "09");
    for (const TZOVaLayoutRemessa layout : {c400, c240})
    {
        boleto.LayoutRemessa = layout;
        EXPECT_THROW(Remessa(), EZOVaBoletoException) << int(layout);
    }
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno400(TStringList()), EZOVaBoletoException);
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno240(TStringList()), EZOVaBoletoException);
}

} // namespace
