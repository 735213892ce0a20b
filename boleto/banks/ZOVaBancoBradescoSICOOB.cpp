// ZOVaBancoBradescoSICOOB.cpp - SICOOB through Bradesco: boleto, CNAB 400 remittance and return.
#include "boleto/banks/ZOVaBancoBradescoSICOOB.h"

#include <algorithm>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaMotivosCnab400.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// The reasons SICOOB describes, a part of the shared table; every other pair is "Outros Motivos".
struct TMotivosGrupo
{
    // A group matches only when both its type and the reason code agree, because the same number
    // means different things under different occurrences.
    TZOVaTipoOcorrencia Tipo;
    // A view over one of the constant arrays below, whose lengths differ; the arrays must live as
    // long as kGrupos, which namespace-scope constants do.
    std::span<const int> Codigos;
};
// These lists decide only which codes get a description; the wording itself comes from
// ZOVaMotivoCnab400.
constexpr int kAlteracao[] = {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85};
constexpr int kBaixadoAgencia[] = {0, 14, 15};
constexpr int kBaixadoArquivo[] = {10};
constexpr int kBaixaRejeitada[] = {4, 7, 8, 10, 15, 40, 42, 60, 77, 85};
constexpr int kComandoRecusado[] = {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30,
                                    31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86};
// Codes 3 and 4 have their own wording in kVariante, while 8 keeps the shared text.
constexpr int kTarifas[] = {3, 4, 8};
constexpr int kDesagendamento[] = {81, 82};
constexpr int kCep[] = {48};
constexpr int kConfirmado[] = {0,  17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50,
                               53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86};
constexpr int kRecusado[] = {2,  3,  4,  5,  7,  8,  9,  10, 16, 18, 20, 21, 22,
                             24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75};
// A list takes effect only through its row here. Each type has one row, so the order of the rows
// does not matter.
constexpr TMotivosGrupo kGrupos[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, kAlteracao},
    {toRetornoBaixadoInstAgencia, kBaixadoAgencia},
    {toRetornoBaixadoViaArquivo, kBaixadoArquivo},
    {toRetornoBaixaRejeitada, kBaixaRejeitada},
    {toRetornoComandoRecusado, kComandoRecusado},
    {toRetornoDebitoTarifas, kTarifas},
    {toRetornoDesagendamentoDebitoAutomatico, kDesagendamento},
    {toRetornoEntradaRejeitaCEPIrregular, kCep},
    {toRetornoRegistroConfirmado, kConfirmado},
    {toRetornoRegistroRecusado, kRecusado},
};
// Where SICOOB's text differs from the shared one.
constexpr TZOVaMotivoTexto kVariante[] = {
    {toRetornoBaixadoInstAgencia, 0, "00-Baixa Comandada"},
    {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
    {toRetornoDebitoTarifas, 4, "04-Tarifa de protesto"},
};

// Used for both payer and guarantor; a person type that is neither individual nor company gives
// "00".
std::string TipoPessoa(TZOVaPessoa p)
{
    return p == pFisica ? "01" : p == pJuridica ? "02" : "00";
}

} // namespace

// The correspondent number 756 is written into columns 77 to 79 of the remittance header, and
// LerRetorno400 demands it in the same columns of a return.
TZOVaBancoBradescoSICOOB::TZOVaBancoBradescoSICOOB(TZOVaBanco &holder) : TZOVaBancoBic(holder)
{
    fpNumeroCorrespondente = 756;
}

// Builds the number from the two-digit year of the document date, three digits of agreement and
// six of the title's number. A title dated 2024 with agreement 123 and number 456789 gives
// "24123456789". The eleven characters are relied on by the free field and by the slicing in the
// detail record.
std::string TZOVaBancoBradescoSICOOB::FormataNossoNumero(const TZOVaTitulo &t) const
{
    // The year is part of the number, so an unset date has to be refused here; it would otherwise
    // format as some year and yield a wrong number.
    if (t.DataDocumento.value() <= 0)
        throw EZOVaBoletoException("Data do documento do título não informada");
    return FormatDateTime("yy", t.DataDocumento) + CnabIdentificador("Convênio", Trim(Cedente().Convenio), 3) +
           CnabIdentificador("Nosso Número", t.NossoNumero(), 6);
}

std::string TZOVaBancoBradescoSICOOB::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The modulus object is a member reused between calculations, so it is set up again on each
    // call. The standard settings come first and the final multiplier of 7 after them, and the
    // digit is taken straight after Calcular because the helper reads the result left in the
    // object.
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(7);
    // The digit covers twelve characters, a leading "9" plus the eleven of the number; the "9" is
    // never part of the number that is printed or sent.
    fpModulo.setDocumento("9" + FormataNossoNumero(t));
    fpModulo.Calcular();
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

TZOVaTipoOcorrencia TZOVaBancoBradescoSICOOB::CodOcorrenciaToTipo(int codigo) const
{
    // Only code 29 departs from the parent's mapping.
    return codigo == 29 ? toRetornoOutrasOcorrencias : TZOVaBancoBic::CodOcorrenciaToTipo(codigo);
}

std::string TZOVaBancoBradescoSICOOB::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    const std::string cod = TZOVaBancoBic::TipoOCorrenciaToCod(t);
    // Types for which the parent answers "01" are sent as "02", as is
    // toRetornoOcorrenciasDoSacado; the rest keep the parent's code.
    return t == toRetornoOcorrenciasDoSacado || cod == "01" ? "02" : cod;
}

// Reason 10 under toRetornoBaixadoViaArquivo is in its list and gets the table's text, whereas
// reason 11 under the same type falls through to "11 - Outros Motivos".
std::string TZOVaBancoBradescoSICOOB::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    for (const TMotivosGrupo &g : kGrupos)
        if (g.Tipo == t && std::find(g.Codigos.begin(), g.Codigos.end(), motivo) != g.Codigos.end())
            return ZOVaMotivoCnab400(t, motivo, kVariante);
    return CnabZeros(std::to_string(motivo).substr(0, 2), 2) + " - Outros Motivos";
}

std::string TZOVaBancoBradescoSICOOB::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    // The free field takes the eleven-digit number without its check digit: 4 + 2 + 11 + 7 + 1
    // makes its 25 positions.
    return MontarCodigoBarrasComCampoLivre(
        t, ZOVaCampoLivreBradesco(Cedente(), CnabIdentificador("Carteira", OnlyNumber(t.Carteira()), 2),
                                  FormataNossoNumero(t)));
}

// Twelve characters, number then digit; the digit may be "P", so the result must not be treated as
// numeric.
std::string TZOVaBancoBradescoSICOOB::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return FormataNossoNumero(t) + CalcularDigitoVerificador(t);
}

void TZOVaBancoBradescoSICOOB::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    TZOVaRegistroCNAB r(400);
    // Field widths add up to 400, so changing one shifts all that follow: 11 + 15 + 13 + 7 + 30
    // puts the correspondent number at column 77.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Agência", c.Agencia() + c.AgenciaDigito, 13)
        .Identificador("Código do Cedente", c.CodigoCedente, 7)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Zeros(fpNumeroCorrespondente, 3)
        .Brancos("BANCOOB", 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(8)
        .Texto("SX")
        .Zeros(numeroRemessa, 7)
        .Espacos(277)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoBradescoSICOOB::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // Dates and the fine are checked before any line is added, so a title refused here leaves the
    // remittance as it was.
    ZOVaExigirDatasTitulo(t);
    // The detail has no fine field: a title with a fine is refused rather than sent without it.
    if (t.PercentualMulta > 0)
        ZOVaRecusarSemCampo("CNAB400 do Bradesco SICOOB", "multa");
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string instrucao = CodigoInstrucao(t);
    const std::string especie = CodigoEspecie(t, true);
    const int dias = DiasProtesto(t);
    // The four columns hold either protest code "06" with the days, such as "0605" for five days,
    // or the instructions chosen when there is no protest.
    const std::string instrucoes = dias > 0 ? "06" + CnabZeros(dias, 2) : InstrucoesSemProtesto(t, instrucao);
    const std::string nossoNumero = MontarCampoNossoNumero(t);
    const TZOVaSacadoAvalista &av = s.SacadoAvalista;

    TZOVaRegistroCNAB r(400);
    // The order of the calls is the layout. The first eleven characters of the number land in
    // columns 71 to 81 and its digit in 82; a discount date before 2000 counts as unset. The
    // sequence is the count of lines already in the list plus one.
    r.Texto("1")
        .Repete('0', 19)
        .Identificador("Agência", c.Agencia() + c.AgenciaDigito, 10)
        .Identificador("Código do Cedente", c.CodigoCedente, 7)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Repete('0', 8)
        .Texto(nossoNumero.substr(0, 11))
        .Texto(nossoNumero.substr(11, 1))
        .Valor(t.ValorDescontoAntDia, 10)
        .Texto(c.ResponEmissao != tbCliEmite ? "1" : "2")
        .Texto("N")
        .Espacos(14)
        .Texto(instrucao)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Repete('0', 8)
        .Brancos(especie, 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(instrucoes)
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto.value() >= EncodeDate(2000, 1, 1).value() ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Repete('0', 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(TipoPessoa(s.Pessoa))
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF), 40)
        .Brancos(CnabSemControle(t.Mensagem.Count() > 0 ? t.Mensagem[0] : ""), 12)
        .Brancos(OnlyNumber(s.CEP), 8) // the eight digits: "80010-000" as typed would lose its last one
        .Espacos(1)
        .Zeros(OnlyNumber(av.CNPJCPF), 14)
        .Texto(TipoPessoa(av.Pessoa))
        .Brancos(CnabSemControle(av.NomeAvalista), 43)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
    // The first message travels in the detail itself, so a second record is needed only from two
    // messages on.
    if (t.Mensagem.Count() < 2)
        return;
    TZOVaRegistroCNAB m(400);
    m.Texto("2");
    // Messages 1 to 4 fill four fields of 80 columns, blank where there is none; with three
    // messages in all, two fields are used.
    for (size_t i = 1; i <= 4; ++i)
        m.Brancos(CnabSemControle(i < t.Mensagem.Count() ? t.Mensagem[i] : ""), 80);
    // The detail is already in the list, so this count gives the next number: a detail numbered 2
    // is followed by a message record numbered 3.
    m.Espacos(45).Zeros(ValorInteiro(t.Carteira()), 3).Repete('0', 25).Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(m.FimMaiusculas());
}

// Fails for any remittance number, so a CNAB 240 file stops at its header.
std::string TZOVaBancoBradescoSICOOB::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O Bradesco SICOOB não tem layout de remessa CNAB240: use o CNAB400");
}

void TZOVaBancoBradescoSICOOB::LerRetorno240(const TStringList &aRetorno)
{
    TZOVaBancoClass::LerRetorno240(aRetorno); // no layout of its own: the FEBRABAN return
}

void TZOVaBancoBradescoSICOOB::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    if (aRetorno.Count() == 0 || CnabLerInt(aRetorno[0], 77, 3, -1) != fpNumeroCorrespondente)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string &header = aRetorno[0];
    const std::string nome = CnabLerTexto(header, 47, 30);
    const std::string agencia = CnabLerTexto(header, 101, size_t(fpTamanhoAgencia));
    const std::string digitoAgencia = CnabCopy(header, 105, 1);
    const std::string conta = CnabLerTexto(header, 106, size_t(fpTamanhoConta));
    const std::string digitoConta = CnabCopy(header, 113, 1);
    b.NumeroArquivo = int(CnabLerNumero(header, 109, 5));
    b.DataArquivo = CnabLerData(header, 95, 6);
    // The issuer's document sits in the first detail; a file without details has none to check.
    if (aRetorno.Count() >= 3)
    {
        const std::string &l1 = aRetorno[1];
        const std::string cnpjcpf = CnabLerTexto(l1, 4, 14);
        const bool cpf = CnabLerNumero(l1, 2, 2) == 1;
        // Validation runs before the assignments below, while the issuer still holds its own data;
        // afterwards the file would be compared with itself.
        ValidarDadosRetorno(agencia, conta, cnpjcpf, false);
        ced.Nome = nome;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        ced.AgenciaDigito = digitoAgencia;
        ced.setConta(conta);
        ced.ContaDigito = digitoConta;
        ced.TipoInscricao = cpf ? pFisica : pJuridica;
    }

    // Cleared only after the checks above, so a file of another bank does not wipe the titles
    // already loaded.
    b.ListadeBoletos.Clear();
    // Skips the first and last lines, header and trailer; a file with only those two yields no
    // titles.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Other record types between header and trailer are passed over without creating a title.
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        const int codOcorrencia = int(CnabLerNumero(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, codOcorrencia);
        LerMotivosRetorno400(t, l, codOcorrencia);
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.setCarteira(CnabCopy(l, 108, 1));
        // Takes only the last six digits of the eleven-digit number, leaving out year and
        // agreement, which FormataNossoNumero puts in front again: "24123456789" in columns 71 to
        // 81 gives "456789".
        t.setNossoNumero(CnabCopy(l, 76, 6));
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.DataCredito = CnabLerData(l, 296, 6);
    }
}
