// RetornoIlegivelTest.cpp - the return readers of the banks with a layout of their own: one return file per bank,
// read as it is, then with one field garbled (a date, an amount, the occurrence code), which refuses the file
// naming its line and the field's positions instead of reading a 0 that would settle a wrong amount.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

using TCampos = std::map<size_t, std::string>;

// A field of the detail line: its first position and width.
struct TCampo
{
    size_t pos = 0, len = 0;
};

// The property the reader fills from the garbled amount and date fields, to see them read when they are right.
enum class TValorLido
{
    Documento,
    Recebido
};
enum class TDataLida
{
    Ocorrencia,
    Vencimento,
    Credito
};

struct TCasoRetorno
{
    const char *nome;
    TZOVaTipoCobranca tipo;
    size_t largura;              // 240 or 400
    std::vector<TCampos> linhas; // the file, one record per item
    size_t detalhe;              // 1-based line that holds the three fields
    TCampo valor, data, ocorrencia;
    TValorLido valorLido;
    const char *valorEsperado; // what the right file reads from `valor`
    TDataLida dataLida;
    TDateTime dataEsperada;
    TZOVaTipoOcorrencia tipoEsperado; // what the right file reads from `ocorrencia`
    std::function<void(TZOVaCedente &)> cedente = {};
};

class RetornoIlegivelFixture : public BancoFixture
{
protected:
    std::vector<std::string> Arquivo(const TCasoRetorno &c)
    {
        std::vector<std::string> linhas;
        for (const TCampos &campos : c.linhas)
            linhas.push_back(Registro(c.largura, campos));
        return linhas;
    }
    // Reads the file; the refusal's message, empty when it is read.
    std::string Ler(const TCasoRetorno &c, const std::vector<std::string> &linhas)
    {
        boleto.ListadeBoletos.Clear();
        Iniciar(c.tipo);
        boleto.LeCedenteRetorno = true;
        if (c.cedente)
            c.cedente(boleto.Cedente());
        return RecusaDe([&] { LerRetorno(linhas); });
    }
};

// The first title of the file with the kind `c` names.
Currency ValorLido(const TZOVaTitulo &t, TValorLido v)
{
    return v == TValorLido::Documento ? t.ValorDocumento() : t.ValorRecebido;
}

TDateTime DataLida(const TZOVaTitulo &t, TDataLida d)
{
    switch (d)
    {
    case TDataLida::Ocorrencia: return t.DataOcorrencia;
    case TDataLida::Vencimento: return t.Vencimento();
    case TDataLida::Credito: break;
    }
    return t.DataCredito;
}

std::string Posicoes(TCampo c)
{
    const auto tres = [](size_t n) {
        std::string s = std::to_string(n);
        return std::string(3 - s.size(), '0') + s;
    };
    return tres(c.pos) + "-" + tres(c.pos + c.len - 1);
}

// The garbled field: a letter in place of its last digit but one, so the field is neither blank nor a number.
std::string Garbled(const std::string &linha, TCampo c)
{
    std::string l = linha;
    l[c.pos + c.len - 3] = 'X';
    return l;
}

const TCampos kTrailer400 = {{1, "9"}};

// A CNAB 400 return header of the bank `banco` (077-079) for issuer agency 0123, date 095-100 and file number.
TCampos Header400(const char *banco, TCampos extra = {})
{
    TCampos h = {{1, "02RETORNO01COBRANCA"}, {27, "0123"}, {47, "PADARIA SAO JOSE LTDA"}, {77, banco}, {95, "250325"}};
    for (auto &[p, v] : extra)
        h[p] = v;
    return h;
}

// A CNAB 400 detail: occurrence 06 at 109-110, dates 111 (occurrence), 147 (due), amount 153 and received 254.
TCampos Detalhe400(TCampos extra = {})
{
    TCampos d = {{1, "1"},        {2, "02"},       {4, "11222333000181"},  {109, "06"},
                 {111, "110325"}, {147, "100325"}, {153, "0000000015000"}, {254, "0000000014220"},
                 {296, "120325"}};
    for (auto &[p, v] : extra)
        d[p] = v;
    return d;
}

} // namespace

TEST_F(RetornoIlegivelFixture, AGarbledDateAmountOrOccurrenceRefusesTheBanksOwnReturnNamingTheLine)
{
    const TDateTime ocorrencia = EncodeDate(2025, 3, 11), vencimento = EncodeDate(2025, 3, 10),
                    credito = EncodeDate(2025, 3, 12);
    const TCasoRetorno casos[] = {
        {"Itaú 400",
         cobItau,
         400,
         {Header400("341"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"Itaú 400, credit date",
         cobItau,
         400,
         {Header400("341"), Detalhe400(), kTrailer400},
         2,
         {153, 13},
         {296, 6},
         {109, 2},
         TValorLido::Documento,
         "150.00",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Banestes 400",
         cobBanestes,
         400,
         {Header400("021"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"Sicredi 400",
         cobSicred,
         400,
         {Header400("748", {{95, "20250325"}}), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"Sicredi 400, credit date",
         cobSicred,
         400,
         {Header400("748", {{95, "20250325"}}), Detalhe400({{329, "20250312"}}), kTrailer400},
         2,
         {153, 13},
         {329, 8},
         {109, 2},
         TValorLido::Documento,
         "150.00",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Caixa 400",
         cobCaixaEconomica,
         400,
         {Header400("104"), Detalhe400({{109, "21"}, {294, "120325"}, {296, ""}}), kTrailer400},
         2,
         {254, 13},
         {294, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Banco do Brasil 400",
         cobBancoDoBrasil,
         400,
         {Header400("001", {{41, "123456"}}), Detalhe400({{107, "17"}, {176, "120325"}}), kTrailer400},
         2,
         {254, 13},
         {176, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Banco da Amazônia 400",
         cobBancoDaAmazonia,
         400,
         {Header400("003", {{41, "123456"}}), Detalhe400({{107, "17"}}), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"HSBC 400",
         cobHSBC,
         400,
         {Header400("399"), Detalhe400({{108, "1"}, {127, "12345001237"}}), kTrailer400},
         2,
         {254, 13},
         {147, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Vencimento,
         vencimento,
         toRetornoLiquidado},
        {"Banco do Nordeste 400",
         cobBancoDoNordeste,
         400,
         {Header400("004"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {147, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Vencimento,
         vencimento,
         toRetornoLiquidado},
        {"Santander 400",
         cobSantander,
         400,
         {Header400("033"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {296, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Safra 400",
         cobBancoSafra,
         400,
         {Header400("422"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"Safra through Bradesco 400",
         cobSafraBradesco,
         400,
         {Header400("422"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {296, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Bradesco for SICOOB 400",
         cobBradescoSICOOB,
         400,
         {Header400("756"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {296, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Pine 400",
         cobBancoPine,
         400,
         {Header400("643"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"Daycoval 400",
         cobDaycoval,
         400,
         {Header400("707"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {111, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Ocorrencia,
         ocorrencia,
         toRetornoLiquidado},
        {"Cecred 400",
         cobBancoCECRED,
         400,
         {Header400("085", {{32, "00012345"}, {40, "6"}, {41, "000001"}}),
          Detalhe400({{1, "7"}, {176, "120325"}, {306, "0000000014220"}}), kTrailer400},
         2,
         {306, 13},
         {176, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Unicred ES 400",
         cobUnicredES,
         400,
         {Header400("136"), Detalhe400({{176, "120325"}, {306, "0000000014220"}}), kTrailer400},
         2,
         {306, 13},
         {176, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Bancoob 400",
         cobBancoob,
         400,
         {Header400("756"), Detalhe400({{176, "120325"}}), kTrailer400},
         2,
         {254, 13},
         {176, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"Banrisul 400",
         cobBanrisul,
         400,
         {Header400("041"), Detalhe400(), kTrailer400},
         2,
         {254, 13},
         {296, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
        {"BRB 400",
         cobBRB,
         400,
         {Header400("070", {{95, "25032025"}}),
          TCampos{{1, "1"}, {109, "06"}, {111, "11032025"}, {149, "10032025"}, {258, "0000000014220"}}, kTrailer400},
         2,
         {258, 13},
         {149, 8},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Vencimento,
         vencimento,
         toRetornoLiquidado},
        {"Caixa SICOB 400",
         cobCaixaSicob,
         400,
         {Header400("104"), Detalhe400({{109, "21"}, {176, "120325"}, {294, "120325"}, {296, ""}}), kTrailer400},
         2,
         {254, 13},
         {294, 6},
         {109, 2},
         TValorLido::Recebido,
         "142.20",
         TDataLida::Credito,
         credito,
         toRetornoLiquidado},
    };
    for (const TCasoRetorno &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> certo = Arquivo(c);
        ASSERT_EQ(Ler(c, certo), "") << "the right file is read";
        ASSERT_GE(boleto.ListadeBoletos.Count(), 1u);
        const TZOVaTitulo &t = boleto.ListadeBoletos[0];
        EXPECT_EQ(ValorLido(t, c.valorLido), Currency::fromText(c.valorEsperado));
        EXPECT_EQ(DataLida(t, c.dataLida), c.dataEsperada);
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, c.tipoEsperado);

        const std::string linha = "linha " + std::to_string(c.detalhe) + ": ";
        const struct
        {
            const char *oQue;
            TCampo campo;
        } garbles[] = {{"Valor", c.valor}, {"Data", c.data}, {"Número", c.ocorrencia}};
        for (const auto &g : garbles)
        {
            SCOPED_TRACE(g.oQue);
            std::vector<std::string> errado = certo;
            errado[c.detalhe - 1] = Garbled(errado[c.detalhe - 1], g.campo);
            const std::string recusa = Ler(c, errado);
            EXPECT_NE(recusa.find(linha + g.oQue + " ilegível nas posições " + Posicoes(g.campo)), std::string::npos)
                << recusa;
        }
    }
}
