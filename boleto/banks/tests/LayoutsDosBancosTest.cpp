// LayoutsDosBancosTest.cpp - Caixa, Caixa SICOB, Santander, Sicoob and Banrisul over both layouts: every
// remittance passes the independent checker, every barcode decodes back, and return files cut short give a
// message or no titles, never a crash.
#include <gtest/gtest.h>

#include "testing/CnabVerificador.h"
#include "ConferenciaBoleto.h"
#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Runs one set of checks over five issuers, with a table row per bank, so adding a bank to the
// coverage means adding a row. Emissor turns a row into a configured boleto object, and each test
// builds a new one so that no state passes from bank to bank. The first test goes outwards, from
// titles to barcodes and files. The second goes inwards, feeding broken return files to each bank
// in both layouts.
struct TBanco
{
    const char *nome;
    TZOVaTipoCobranca tipo;
    const char *agencia, *conta, *codigo, *carteira, *modalidade;
};

// Issuers as the banks' own tests set them.
constexpr TBanco kBancos[] = {
    {"Caixa", cobCaixaEconomica, "1234", "6580", "246810", "RG", ""},
    {"Caixa SICOB", cobCaixaSicob, "0456", "00789012", "87000789012", "SR", ""},
    {"Santander", cobSantander, "3333", "13000123", "5260965", "101", "101"},
    {"Sicoob", cobBancoob, "3069", "12345", "987650", "1", "01"},
    {"Banrisul", cobBanrisul, "1102", "9000150", "9000150", "1", ""},
};

// The clock is fixed at 1 March 2025 so that generated dates do not depend on the day of the run;
// the titles below fall due from 11 to 13 March.
void Emissor(DOZErUrozor &boleto, const TBanco &b)
{
    boleto.Agora = [] { return EncodeDateTime(2025, 3, 1, 9, 15, 0); };
    boleto.Banco().setTipoCobranca(b.tipo);
    TZOVaCedente &c = boleto.Cedente();
    c.Nome = "Padaria Sao Jose";
    c.TipoInscricao = pJuridica;
    c.setCNPJCPF("11.222.333/0001-81");
    c.setAgencia(b.agencia);
    c.AgenciaDigito = "1";
    c.setConta(b.conta);
    c.ContaDigito = "4";
    c.CodigoCedente = b.codigo;
    c.Modalidade = b.modalidade;
    // Agency 3333, four zeros and code 5260965, which are the Santander row's values, though every
    // issuer receives it.
    c.CodigoTransmissao = "333300005260965";
}

} // namespace

// The three titles differ on purpose: the first is plain, the second has a 2 % fine and the third
// a message, so records that depend on those fields get written too. Their numbers are 37, 74 and
// 111.
TEST(LayoutsDosBancos, EveryLayoutWritesAFileTheCheckerAccepts)
{
    for (const TBanco &b : kBancos)
    {
        SCOPED_TRACE(b.nome);
        DOZErUrozor boleto{ZOVaCriarBancoClass};
        Emissor(boleto, b);
        for (int i = 1; i <= 3; ++i)
        {
            // The temporary string lives until the end of this statement, so the pointer from
            // c_str() must not be used after the call.
            TZOVaTitulo &t = TituloDeTeste(boleto, b.carteira, std::to_string(i * 37).c_str(), "150.00",
                                           EncodeDate(2025, 3, 10 + i));
            t.PercentualMulta = i == 2 ? 2 : 0;
            if (i == 3)
                t.Mensagem.Add("Nao receber apos 30 dias");
        }
        for (const TZOVaTitulo &t : boleto.ListadeBoletos)
            EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{});
        const TEmissao e = Emitir(boleto, boleto.ListadeBoletos[0]);
        ConferirEmissao(e, nullptr, nullptr, nullptr, "nº 1");
    }
}

// Either outcome is accepted, an empty list or a refusal with a text, because banks may differ on
// the same damaged file. An exception of another type is not caught here and fails the test.
TEST(LayoutsDosBancos, ShortReturnFilesGiveAMessageOrNoTitles)
{
    for (const TBanco &b : kBancos)
        for (const TZOVaLayoutRemessa layout : {c400, c240})
        {
            SCOPED_TRACE(std::string(b.nome) + (layout == c400 ? " CNAB 400" : " CNAB 240"));
            DOZErUrozor boleto{ZOVaCriarBancoClass};
            Emissor(boleto, b);
            // Padding to three digits keeps the leading zero of a low bank number: 33 becomes 033.
            const std::string numero = CnabZeros(boleto.Banco().Numero(), 3);
            const std::string header = layout == c400 ? Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, numero}})
                                                      : Registro(240, {{1, numero + "00000"}, {143, "2"}});
            const std::string trailer =
                layout == c400 ? Registro(400, {{1, "9"}}) : Registro(240, {{1, numero + "99999"}});
            const std::string casos[] = {
                header + "\r\n",                                  // header only
                header + "\r\n" + trailer + "\r\n",               // no details
                header.substr(0, header.size() / 2) + "\r\n",     // a header cut in half
                header + "\r\n" + trailer.substr(0, 20) + "\r\n", // a trailer cut short
                "\r",                                             // CR only
            };
            for (const std::string &dados : casos)
            {
                // A title left from before makes the count below meaningful: a reader that
                // returned without emptying the list would leave 1, not 0.
                TZOVaTitulo &antigo = boleto.CriarTituloNaLista();
                antigo.NumeroDocumento = "ANTIGO";
                try
                {
                    boleto.LerRetorno(&dados);
                    EXPECT_EQ(boleto.ListadeBoletos.Count(), 0u);
                }
                catch (const EZOVaBoletoException &e)
                {
                    EXPECT_STRNE(e.what(), "");
                }
                // A refused file may leave the old title in place, so the list is emptied before
                // the next case.
                boleto.ListadeBoletos.Clear();
            }
        }
}
