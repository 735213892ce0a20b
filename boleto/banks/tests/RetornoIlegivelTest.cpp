// RetornoIlegivelTest.cpp - the return readers of the banks with a layout of their own: one return file per bank,
// read as it is, then with one field garbled (a date, an amount, the occurrence code), which refuses the file
// naming its line and the field's positions instead of reading a 0 that would settle a wrong amount.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConferenciaBoleto.h"
#include "TituloTeste.h"
#include "testing/CnabVerificador.h"

namespace
{

using TCampos = std::map<size_t, std::string>;

// A field of a record: its first position and width.
struct TCampo
{
    // pos counts from 1, as the layouts do, so {82, 15} covers positions 082 to 096. The zero
    // defaults mean "no field"; such a value must not reach Garbled or Posicoes, whose unsigned
    // subtractions would wrap around.
    size_t pos = 0, len = 0;
};

// A return file to write: record width and records.
struct TArquivo
{
    size_t largura;
    std::vector<TCampos> linhas;
};

// Where the right file's garbled amount and date land; every file below writes 150.00 as the document amount,
// 142.20 as the received one, and the dates 10/03/2025 (due), 11/03/2025 (occurrence) and 12/03/2025 (credit).
enum class TValorLido
{
    Documento,
    Recebido
};
// The names must stay different from those of TValorLido, since the first test brings both enums
// into one scope with using enum and a shared name would not compile.
enum class TDataLida
{
    Ocorrencia,
    Vencimento,
    Credito
};

// One row of the table. valor and valorLido describe the same amount, once as positions in the
// record and once as the member it is read into, and data and dataLida do the same for the date.
// If a pair disagrees, the check on the right file and the check on the garbled one no longer
// speak of the same field.
struct TCasoRetorno
{
    const char *nome;
    TZOVaTipoCobranca tipo;
    TArquivo arquivo;
    TCampo valor;
    TValorLido valorLido;
    TCampo data;
    TDataLida dataLida;
    // Left null, the test builds "linha 2: " for a record of 400 and "linha 3: " for one of 240. A
    // reader that names two records at once gives its own text here, such as "(linhas 3/4): ".
    const char *linhaNomeada = nullptr; // how the refusal names the line, when not "linha N: "
};

// Ler is the one way the tests here read a file, and it can be called many times in one test
// because it prepares the bank and the list anew on each call.
class RetornoIlegivelFixture : public BancoFixture
{
protected:
    // Reads the file; the refusal's message, empty when it is read.
    std::string Ler(const TCasoRetorno &c, const std::vector<std::string> &linhas)
    {
        // One fixture object serves the whole loop over the cases, so titles left from the read
        // before would add up and the checks for exactly one title would fail.
        boleto.ListadeBoletos.Clear();
        Iniciar(c.tipo);
        boleto.LeCedenteRetorno = true;
        // The read goes in as a lambda so that RecusaDe can run it and hand back the refusal as
        // text; the tests compare that text with "" to tell that the file was accepted.
        return RecusaDe([&] { LerRetorno(linhas); });
    }
};

// The files write amounts in cents without a separator: 0000000015000 stands for 150.00 and
// 0000000014220 for 142.20. The two differ so that a reader taking the one for the other is
// caught.
Currency ValorEsperado(TValorLido v)
{
    return Currency::fromText(v == TValorLido::Documento ? "150.00" : "142.20");
}

// Must choose by the same enumerator as ValorEsperado, since the test compares the results of the
// two for one TValorLido.
Currency ValorLido(const TZOVaTitulo &t, TValorLido v)
{
    return v == TValorLido::Documento ? t.ValorDocumento() : t.ValorRecebido;
}

// Each kind of date has a day of its own in March 2025 (10, 11, 12), so a reader that takes the
// due date from the credit date's positions gives a wrong day and not a lucky match.
TDateTime DataEsperada(TDataLida d)
{
    return EncodeDate(2025, 3, d == TDataLida::Vencimento ? 10 : d == TDataLida::Ocorrencia ? 11 : 12);
}

// The counterpart of DataEsperada on the title that was read; a new enumerator needs a branch in
// both, because the last branch takes whatever the first two do not.
TDateTime DataLida(const TZOVaTitulo &t, TDataLida d)
{
    return d == TDataLida::Vencimento ? t.Vencimento() : d == TDataLida::Ocorrencia ? t.DataOcorrencia : t.DataCredito;
}

// Writes the range the way the refusals do, both ends included and three digits each: {82, 15}
// gives "082-096" and {109, 2} gives "109-110".
std::string Posicoes(TCampo c)
{
    // Holds for numbers of up to three digits, enough for records of 240 and 400 positions; a
    // fourth digit would make 3 - s.size() wrap to a huge count.
    const auto tres = [](size_t n) {
        std::string s = std::to_string(n);
        return std::string(3 - s.size(), '0') + s;
    };
    return tres(c.pos) + "-" + tres(c.pos + c.len - 1);
}

// The garbled field: a letter in place of its last digit but one, so the field is neither blank nor a number.
std::string Garbled(const std::string &linha, TCampo c)
{
    // A copy is changed, so the caller's line stays right. With pos counted from 1, the last digit
    // has index pos + len - 2 and the one before it pos + len - 3: {254, 13} hits index 264,
    // position 265, and {109, 2} turns "06" into "X6". The field must be at least two wide, or the
    // letter lands on the position before it.
    std::string l = linha;
    l[c.pos + c.len - 3] = 'X';
    return l;
}

// Fields are matched by their first position alone. To move one, the caller takes out the old
// position and adds the new one, as in {{294, "120325"}, {296, ""}}; without the second entry the
// dates at 294-299 and 296-301 would overlap.
TCampos Com(TCampos campos, const TCampos &extra)
{
    for (const auto &[p, v] : extra)
        campos[p] = v; // an empty value takes the field out
    return campos;
}

// A CNAB 400 return header of the bank `banco` (077-079) for issuer agency 0123 and the file's date at 095.
TCampos Header400(const char *banco, const TCampos &extra = {})
{
    // The date at 095 is 25/03/2025 in day, month and short year. A bank that writes it in eight
    // positions replaces the entry, as {95, "20250325"} does, and the rest of the header stays.
    return Com({{1, "02RETORNO01COBRANCA"}, {27, "0123"}, {47, "PADARIA SAO JOSE LTDA"}, {77, banco}, {95, "250325"}},
               extra);
}

// A CNAB 400 detail: occurrence 06 at 109-110, dates 111 (occurrence), 147 (due) and 296 (credit), the document
// amount at 153 and the received one at 254.
TCampos Detalhe400(const TCampos &extra = {})
{
    // The three dates and two amounts are the ones DataEsperada and ValorEsperado return, so a
    // change of a value here must be made there too. Banks that keep a value elsewhere pass its
    // position in `extra`.
    return Com({{1, "1"},
                {2, "02"},
                {4, "11222333000181"},
                {109, "06"},
                {111, "110325"},
                {147, "100325"},
                {153, "0000000015000"},
                {254, "0000000014220"},
                {296, "120325"}},
               extra);
}

TArquivo Retorno400(const TCampos &header, const TCampos &detalhe)
{
    return {400, {header, detalhe, {{1, "9"}}}};
}

// A CNAB 240 return of the bank `banco` (001-003): file header (return "2" at 143, date 144, number 158), batch
// header, segment T (occurrence 016, due date 074, amount 082), segment U (received 078, dates 138 and 146) and
// the two trailers. `t` and `cabecalho` add, replace or take out fields.
TArquivo Retorno240(const char *banco, const TCampos &t = {}, const TCampos &cabecalho = {})
{
    return {240,
            {Com({{1, banco},
                  {4, "0000"},
                  {8, "0"},
                  {18, "2"},
                  {19, "11222333000181"},
                  {73, "PADARIA SAO JOSE LTDA"},
                  {143, "2"},
                  {144, "25032025"},
                  {158, "000042"}},
                 cabecalho),
             {{1, banco}, {4, "0001"}, {8, "1"}, {18, "2"}, {19, "011222333000181"}},
             Com({{1, banco},
                  {4, "0001"},
                  {8, "3"},
                  {9, "00001"},
                  {14, "T"},
                  {16, "06"},
                  {58, "1"},
                  {74, "10032025"},
                  {82, "000000000015000"}},
                 t),
             {{1, banco},
              {4, "0001"},
              {8, "3"},
              {9, "00002"},
              {14, "U"},
              {16, "06"},
              {78, "000000000014220"},
              {138, "11032025"},
              {146, "12032025"}},
             {{1, banco}, {4, "0001"}, {8, "5"}},
             {{1, banco}, {4, "9999"}, {8, "9"}}}};
}

} // namespace

// Each case is read right first, which proves that the positions in the table are the ones the
// reader uses, and only then garbled in one field at a time. Without the first step a file refused
// for some other reason could hide a wrong row.
TEST_F(RetornoIlegivelFixture, AGarbledDateAmountOrOccurrenceRefusesTheBanksOwnReturnNamingTheLine)
{
    using enum TValorLido;
    using enum TDataLida;
    // The document amount and due date of a FEBRABAN segment T.
    constexpr TCampo kValorT{82, 15}, kVencimentoT{74, 8};
    // A row reads: name, bank, file, amount field and where it lands, date field and where it
    // lands. The first one garbles 254-266, read as ValorRecebido, and 111-116, read as
    // DataOcorrencia. Where a record carries the same credit date at 176 and at 296, the refusal
    // that names 176-181 shows which of the two the reader takes.
    const TCasoRetorno casos[] = {
        {"Itaú 400", cobItau, Retorno400(Header400("341"), Detalhe400()), {254, 13}, Recebido, {111, 6}, Ocorrencia},
        {"Itaú 400, credit date",
         cobItau,
         Retorno400(Header400("341"), Detalhe400()),
         {153, 13},
         Documento,
         {296, 6},
         Credito},
        {"Banestes 400",
         cobBanestes,
         Retorno400(Header400("021"), Detalhe400()),
         {254, 13},
         Recebido,
         {111, 6},
         Ocorrencia},
        {"Sicredi 400",
         cobSicred,
         Retorno400(Header400("748", {{95, "20250325"}}), Detalhe400()),
         {254, 13},
         Recebido,
         {111, 6},
         Ocorrencia},
        {"Sicredi 400, credit date written year first",
         cobSicred,
         Retorno400(Header400("748", {{95, "20250325"}}), Detalhe400({{329, "20250312"}})),
         {153, 13},
         Documento,
         {329, 8},
         Credito},
        {"Caixa 400",
         cobCaixaEconomica,
         Retorno400(Header400("104"), Detalhe400({{109, "21"}, {294, "120325"}, {296, ""}})),
         {254, 13},
         Recebido,
         {294, 6},
         Credito},
        {"Banco do Brasil 400",
         cobBancoDoBrasil,
         Retorno400(Header400("001", {{41, "123456"}}), Detalhe400({{107, "17"}, {176, "120325"}})),
         {254, 13},
         Recebido,
         {176, 6},
         Credito},
        {"Banco da Amazônia 400",
         cobBancoDaAmazonia,
         Retorno400(Header400("003", {{41, "123456"}}), Detalhe400({{107, "17"}})),
         {254, 13},
         Recebido,
         {111, 6},
         Ocorrencia},
        {"HSBC 400",
         cobHSBC,
         Retorno400(Header400("399"), Detalhe400({{108, "1"}, {127, "12345001237"}})),
         {254, 13},
         Recebido,
         {147, 6},
         Vencimento},
        {"Banco do Nordeste 400",
         cobBancoDoNordeste,
         Retorno400(Header400("004"), Detalhe400()),
         {254, 13},
         Recebido,
         {147, 6},
         Vencimento},
        {"Santander 400",
         cobSantander,
         Retorno400(Header400("033"), Detalhe400()),
         {254, 13},
         Recebido,
         {296, 6},
         Credito},
        {"Safra 400",
         cobBancoSafra,
         Retorno400(Header400("422"), Detalhe400()),
         {254, 13},
         Recebido,
         {111, 6},
         Ocorrencia},
        {"Safra through Bradesco 400",
         cobSafraBradesco,
         Retorno400(Header400("422"), Detalhe400()),
         {254, 13},
         Recebido,
         {296, 6},
         Credito},
        {"Bradesco for SICOOB 400",
         cobBradescoSICOOB,
         Retorno400(Header400("756"), Detalhe400()),
         {254, 13},
         Recebido,
         {296, 6},
         Credito},
        {"Pine 400",
         cobBancoPine,
         Retorno400(Header400("643"), Detalhe400()),
         {254, 13},
         Recebido,
         {111, 6},
         Ocorrencia},
        {"Daycoval 400",
         cobDaycoval,
         Retorno400(Header400("707"), Detalhe400()),
         {254, 13},
         Recebido,
         {111, 6},
         Ocorrencia},
        {"Cecred 400",
         cobBancoCECRED,
         Retorno400(Header400("085", {{32, "00012345"}, {40, "6"}, {41, "000001"}}),
                    Detalhe400({{1, "7"}, {176, "120325"}, {306, "0000000014220"}})),
         {306, 13},
         Recebido,
         {176, 6},
         Credito},
        {"Unicred ES 400",
         cobUnicredES,
         Retorno400(Header400("136"), Detalhe400({{176, "120325"}, {306, "0000000014220"}})),
         {306, 13},
         Recebido,
         {176, 6},
         Credito},
        {"Bancoob 400",
         cobBancoob,
         Retorno400(Header400("756"), Detalhe400({{176, "120325"}})),
         {254, 13},
         Recebido,
         {176, 6},
         Credito},
        {"Banrisul 400",
         cobBanrisul,
         Retorno400(Header400("041"), Detalhe400()),
         {254, 13},
         Recebido,
         {296, 6},
         Credito},
        {"BRB 400, dates of eight positions",
         cobBRB,
         Retorno400(Header400("070", {{95, "25032025"}}),
                    {{1, "1"}, {109, "06"}, {111, "11032025"}, {149, "10032025"}, {258, "0000000014220"}}),
         {258, 13},
         Recebido,
         {149, 8},
         Vencimento},
        {"Caixa SICOB 400",
         cobCaixaSicob,
         Retorno400(Header400("104"), Detalhe400({{109, "21"}, {176, "120325"}, {294, "120325"}, {296, ""}})),
         {254, 13},
         Recebido,
         {294, 6},
         Credito},
        {"Banco do Brasil 240", cobBancoDoBrasil, Retorno240("001", {}, {{33, "001234567"}}), kValorT, Documento,
         kVencimentoT, Vencimento},
        {"Banco da Amazônia 240", cobBancoDaAmazonia, Retorno240("003", {}, {{33, "001234567"}}), kValorT, Documento,
         kVencimentoT, Vencimento},
        {"Sicredi 240", cobSicred, Retorno240("748"), kValorT, Documento, kVencimentoT, Vencimento},
        {"Caixa 240, the due date read by day, month and short year", cobCaixaEconomica, Retorno240("104"), kValorT,
         Documento, kVencimentoT, Vencimento},
        {"Banese 240", cobBanese, Retorno240("047"), kValorT, Documento, kVencimentoT, Vencimento},
        {"Santander 240",
         cobSantander,
         Retorno240("033", {{70, "10032025"}, {74, ""}, {78, "000000000015000"}, {82, ""}}),
         {78, 15},
         Documento,
         {70, 8},
         Vencimento},
        {"Bancoob 240", cobBancoob, Retorno240("756"), kValorT, Documento, kVencimentoT, Vencimento},
        {"Banrisul 240, each pair of segments read apart", cobBanrisul, Retorno240("041"), kValorT, Documento,
         kVencimentoT, Vencimento, "(linhas 3/4): "},
        {"Cecred 240", cobBancoCECRED, Retorno240("085", {}, {{60, "00000012345"}}), kValorT, Documento, kVencimentoT,
         Vencimento},
        {"CrediSIS 240", cobCrediSIS, Retorno240("097"), kValorT, Documento, kVencimentoT, Vencimento},
        {"HSBC 240", cobHSBC, Retorno240("399"), kValorT, Documento, kVencimentoT, Vencimento},
        {"Safra 240", cobBancoSafra, Retorno240("422"), kValorT, Documento, kVencimentoT, Vencimento},
        {"Banco do Brasil for SICOOB 240",
         cobBancoDoBrasilSICOOB,
         Retorno240("756", {{74, ""}, {75, "10032025"}, {82, ""}, {83, "000000000015000"}}),
         {83, 15},
         Documento,
         {75, 8},
         Vencimento},
        {"Caixa SICOB 240", cobCaixaSicob, Retorno240("104"), kValorT, Documento, kVencimentoT, Vencimento},
        {"ABC Brasil 240", cobBancoABCBrasil, Retorno240("246"), kValorT, Documento, kVencimentoT, Vencimento},
        {"Uniprime 240", cobUniprime, Retorno240("099"), kValorT, Documento, kVencimentoT, Vencimento},
    };
    for (const TCasoRetorno &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const bool e400 = c.arquivo.largura == 400;
        std::vector<std::string> certo;
        for (const TCampos &campos : c.arquivo.linhas)
            certo.push_back(Registro(c.arquivo.largura, campos));
        // ASSERT leaves the whole test, not just this case, so the cases after a failure do not
        // run. It is needed because the next lines index a list that would be empty.
        ASSERT_EQ(Ler(c, certo), "") << "the right file is read";
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
        // Refers to a title in the list that the next Ler clears, so t is used up before the
        // garbled reads begin.
        const TZOVaTitulo &t = boleto.ListadeBoletos[0];
        EXPECT_EQ(ValorLido(t, c.valorLido), ValorEsperado(c.valorLido));
        EXPECT_EQ(DataLida(t, c.dataLida), DataEsperada(c.dataLida));
        // The files carry code 06, or 21 in the two cases that replace it, and the bank's own
        // table must turn either into a settlement.
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);

        // The detail of a CNAB 400 file is its line 2, the segment T of a CNAB 240 one its line 3.
        const size_t detalhe = e400 ? 2 : 3;
        const std::string linha = c.linhaNomeada ? c.linhaNomeada : "linha " + std::to_string(detalhe) + ": ";
        // The label is the word the refusal puts before "ilegível", so it depends on the kind of
        // field. The occurrence code is not part of the table because its place follows from the
        // width: 109-110 in a record of 400, 016-017 in a segment T.
        const struct
        {
            const char *oQue;
            TCampo campo;
        } garbles[] = {{"Valor", c.valor}, {"Data", c.data}, {"Número", e400 ? TCampo{109, 2} : TCampo{16, 2}}};
        for (const auto &g : garbles)
        {
            SCOPED_TRACE(g.oQue);
            // Starts again from the right file each time, so that one field is bad and the refusal
            // can only be about that one.
            std::vector<std::string> errado = certo;
            // detalhe counts lines from 1, as the messages do, and the vector from 0.
            errado[detalhe - 1] = Garbled(errado[detalhe - 1], g.campo);
            const std::string recusa = Ler(c, errado);
            // Looks for the text inside the message, as the reader may put other words around it.
            // For the first case and its amount it is "linha 2: Valor ilegível nas posições
            // 254-266".
            EXPECT_NE(recusa.find(linha + g.oQue + " ilegível nas posições " + Posicoes(g.campo)), std::string::npos)
                << recusa;
        }
    }
}

// The agreement "123456" stands at 041 of the header, and the detail is a refused entry, code 03
// at 109. The three reasons show that blanks are accepted while a letter beside a digit is not.
TEST_F(RetornoIlegivelFixture, BancoDoBrasilAgreementOfSixRefusesAReasonThatIsNotANumber)
{
    // A refused entry (code 03) carries its reason at 081-082, a number; the agreement of seven keeps its reason
    // at 087-088 as read.
    const struct
    {
        const char *nome;
        const char *motivo;
        // Doubles as the switch of the loop: a text means the read must fail with it, null means
        // it must succeed and keep the reason.
        const char *recusa; // nullptr: read
    } casos[] = {
        {"numeric reason", "08", nullptr},
        {"blank reason", "  ", nullptr},
        {"reason with a letter", "0A", "linha 2: Número ilegível nas posições 081-082"},
    };
    // Only the bank's type matters to Ler; the file and the fields stay empty because this test
    // writes its own lines and does not use Garbled.
    const TCasoRetorno banco{"Banco do Brasil 400", cobBancoDoBrasil, {}, {}, {}, {}, {}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> linhas = {Registro(400, Header400("001", {{41, "123456"}})),
                                                 Registro(400, Detalhe400({{81, c.motivo}, {107, "17"}, {109, "03"}})),
                                                 Registro(400, {{1, "9"}})};
        const std::string recusa = Ler(banco, linhas);
        if (c.recusa)
        {
            EXPECT_NE(recusa.find(c.recusa), std::string::npos) << recusa;
            continue;
        }
        ASSERT_EQ(recusa, "");
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
        // Text() ends each line with "\r\n", so the comparison also proves that there is just one
        // reason. "08" keeps its zero and a blank reason stays as two blanks.
        EXPECT_EQ(boleto.ListadeBoletos[0].MotivoRejeicaoComando.Text(), std::string(c.motivo) + "\r\n");
    }
}

// The reason comes in a record of its own after the title's segments, so the test checks both that
// it reaches the title already read and that a bad one refuses the whole file.
TEST_F(RetornoIlegivelFixture, CaixaSegmentWReasonThatIsNotANumberRefusesTheReturn)
{
    const TCasoRetorno caixa{"Caixa 240", cobCaixaEconomica, Retorno240("104"), {}, {}, {}, {}};
    for (const char *motivo : {"03", "0A"})
    {
        SCOPED_TRACE(motivo);
        // Built anew for each reason, since the segment W is inserted into it and a second one
        // must not pile up.
        std::vector<std::string> linhas;
        for (const TCampos &campos : caixa.arquivo.linhas)
            linhas.push_back(Registro(240, campos));
        // The segment W after the title's T and U, before the batch trailer.
        linhas.insert(linhas.begin() + 4,
                      Registro(240, {{1, "104"}, {4, "0001"}, {8, "3"}, {14, "W"}, {16, "06"}, {29, motivo}}));
        const std::string recusa = Ler(caixa, linhas);
        // motivo is a char pointer; turning it into a string compares the text and not the
        // addresses.
        if (std::string(motivo) == "0A")
        {
            EXPECT_NE(recusa.find("linha 5: Número ilegível nas posições 029-030"), std::string::npos) << recusa;
            continue;
        }
        ASSERT_EQ(recusa, "");
        // Still one title: the segment W adds its reason to the title of T and U and does not open
        // another.
        ASSERT_EQ(boleto.ListadeBoletos.Count(), 1u);
        EXPECT_EQ(boleto.ListadeBoletos[0].MotivoRejeicaoComando.Text(), "03\r\n");
    }
}
