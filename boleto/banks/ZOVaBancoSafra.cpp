// ZOVaBancoSafra.cpp - Banco Safra (422): boleto, CNAB 400 and CNAB 240 remittances and returns, code tables.
#include "boleto/banks/ZOVaBancoSafra.h"

#include <algorithm>
#include <cstdlib>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrence codes (109-110) and their texts, from Safra's CNAB 400 collection manual.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoParcialmente},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoEntradaBorderoManual},
    {18, toRetornoAlteracaoUsoCedente},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoTransferenciaCedente},
    {23, toRetornoEncaminhadoACartorio},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {42, toRetornoRetiradoDeCartorio},
    {43, toRetornoDespesaCartorio},
    {44, toRetornoDebitoDiretoAutorizado},
    {45, toRetornoDebitoDiretoNaoAutorizado},
    {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo},
    {52, toRetornoAlteracaoDataEmissao},
    {53, toRetornoAlteracaoEspecie},
    {54, toRetornoAlteracaoSeuNumero},
    {60, toRetornoEqualizacaoVendor},
    {77, toRetornoRecebimentoInstrucaoAlterarJuros},
};

// The keys are the same codes as in kRetorno. A description is found by turning the type into its
// code and looking that code up here, so a new occurrence needs a row in both tables.
constexpr TZOVaCodigoTexto kDescricoes[] = {
    {2, "02-ENTRADA CONFIRMADA"},
    {3, "03-ENTRADA REJEITADA"},
    {4, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, "06-LIQUIDAÇÃO NORMAL"},
    {7, "07-LIQUIDAÇÃO PARCIAL"},
    {9, "09-BAIXADO AUTOMATICAMENTE"},
    {10, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, "12-ABATIMENTO CONCEDIDO"},
    {13, "13-ABATIMENTO CANCELADO"},
    {14, "14-VENCIMENTO ALTERADO"},
    {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, "17-ENTRADA POR BORDERO MANUAL"},
    {18, "18-ALTERACAO DE USO DO CEDENTE"},
    {19, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, "43-DESPESA DE CARTÓRIO"},
    {44, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, "51-VALOR DO TÍTULO ALTERADO"},
    {52, "52-ACERTO DE DATA DE EMISSAO"},
    {53, "53-ACERTO DE COD ESPECIE DOCTO"},
    {54, "54-ALTERACAO DE SEU NUMERO"},
    {60, "60-EQUALIZACAO VENDOR"},
    {77, "77-ALT. INSTR. COBR. - JUROS"},
};

// Remittance occurrence codes (109-110), both ways; "01" registers.
constexpr TZOVaCodigoTipo kRemessa[] = {
    {1, toRemessaRegistrar},
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarExclusivoCliente},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaNaoCobrarJurosMora},
    {16, toRemessaCobrarJurosMora},
    {31, toRemessaAlterarValorTitulo},
};

// Reasons of a rejected entry (105-107) whose texts Safra's manual gives; any other code is "Outros Motivos".
constexpr TZOVaCodigoTexto kMotivos[] = {
    {1, "001-MOEDA INVÁLIDA"},
    {4, "004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS"},
    {8, "008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO"},
    {12, "012-CEP DE CIDADE INEXISTENTE"},
    {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
    {14, "014 - UF INVALIDO PARA CEP DA CIDADE"},
    {16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {17, "017 - CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE"},
    {28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {63, "063 - Carteira inválida para Cobrança Direta"},
    {65, "065 - OPERAÇÃO / Título JÁ EXISTENTE"},
    {74, "074 - TÍTULO FORA DE SEQÜÊNCIA"},
    {80, "080 - TÍTULO JÁ Baixado"},
    {85, "085 - CÓDIGO OPERAÇÃO COM PCB INVÁLIDO (OPERAÇÃO INVÁLIDA P/ CARTEIRA)"},
    {99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {115, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// Movement codes of the CNAB 240 segments (016-017); every other kind registers ("01").
constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaConcederDesconto},
    {11, toRemessaCancelarDesconto},
    {18, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaAlterarOutrosDados},
    {98, toRemessaNaoProtestar},
};

// Species of the CNAB 240 segment P (107-108) by their letters; the codes themselves are taken as they are.
constexpr TZOVaCodigoTexto kEspecies240[] = {{2, "DM"},  {4, "DS"},  {12, "NP"}, {13, "NR"},
                                             {17, "RC"}, {20, "AP"}, {97, "CH"}, {98, "ND"}};

// Accepts either the letters or the two-digit code: "DM" and "02" both give "02", while "2" is
// refused for its length. The letters are compared after trimming, the code as received. An
// unlisted species throws, unlike in the CNAB 400 detail, where it passes through.
std::string Especie240(std::string_view especie)
{
    const std::string letras = Trim(especie);
    for (const TZOVaCodigoTexto &e : kEspecies240)
        if (letras == e.Texto || (especie.size() == 2 && CnabZeros(e.Codigo, 2) == especie))
            return CnabZeros(e.Codigo, 2);
    throw EZOVaBoletoException("Espécie de documento informada incorretamente!");
}

// The collection kind of the beneficiary (segment P 061) and its place among the batch trailer's totals.
struct TCobrancaSafra
{
    TZOVaCaracTitulo Carac;
    const char *Codigo;
};
// The row order matters beyond the lookup: a row's index is also the index into
// fQuantidadeCobranca and fValorCobranca, and the batch trailer writes the totals in that order.
// The codes 1, 5, 3, 4 must therefore not be sorted.
constexpr TCobrancaSafra kCobrancas[] = {
    {tcSimples, "1"}, {tcVinculada, "5"}, {tcCaucionada, "3"}, {tcDescontada, "4"}};

// A person who is neither an individual nor a company gets "9"; the CNAB 400 payer block uses "03"
// for the same case.
const char *TipoPessoa240(TZOVaPessoa p)
{
    return p == pFisica ? "1" : p == pJuridica ? "2" : "9";
}

struct TEspecieSafra
{
    std::string_view Especie, Codigo;
};
constexpr TEspecieSafra kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

// Cuts from the left and then pads, so the result has nine positions: "123" becomes "000000123"
// and "1234567890" becomes "234567890".
std::string NossoNumero9(const TZOVaTitulo &t)
{
    return CnabZeros(CnabDireita(t.NossoNumero(), 9), 9);
}

// The agency may be held with five digits while the CNAB 400 detail and the barcode have room for
// four, so the leftmost is dropped: "00123" becomes "0123".
std::string Agencia4(const TZOVaCedente &c)
{
    return CnabZeros(CnabDireita(c.Agencia(), 4), 4);
}

} // namespace

// The match is exact, so the caller trims first. The caller also decides through the second
// argument what an unlisted species becomes; the CNAB 400 detail passes the species itself, which
// lets a value that is already a code, such as "01", go out unchanged.
std::string ZOVaEspecieSafra(std::string_view especie, std::string_view outra)
{
    for (const auto &e : kEspecies)
        if (especie == e.Especie)
            return std::string(e.Codigo);
    return std::string(outra);
}

TZOVaBancoSafra::TZOVaBancoSafra(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 422;
    fpDigito = 7;
    fpNome = "Banco Safra";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 1;
}

std::string TZOVaBancoSafra::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(t.NossoNumero());
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    // Remainders 0 and 1 need their own digits because 11 minus them gives 11 and 10, which do not
    // fit one position. From 2 up the subtraction works: remainder 2 gives "9" and remainder 10
    // gives "1".
    return resto == 0 ? "1" : resto == 1 ? "0" : std::to_string(11 - resto);
}

// Goes from type to code to text. Since TipoOCorrenciaToCod answers "02" for a type it does not
// know, such a type gets the text of code 02.
std::string TZOVaBancoSafra::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const char *texto = ZOVaProcurarTexto(kDescricoes, int(CnabNumero(TipoOCorrenciaToCod(t))));
    return texto ? texto : "";
}

// A code outside the table still gives a usable type, toRetornoOutrasOcorrencias, so an unfamiliar
// occurrence does not stop the lookup.
TZOVaTipoOcorrencia TZOVaBancoSafra::CodOcorrenciaToTipo(int codigo) const
{
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoSafra::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, t).value_or(2), 2);
}

// Reasons have a text for rejected entries alone; for other occurrences the result is empty. A
// listed code gives its own text, and an unlisted one keeps its number: 7 becomes "007 - Outros
// Motivos".
std::string TZOVaBancoSafra::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    if (t != toRetornoRegistroRecusado)
        return "";
    const char *texto = ZOVaProcurarTexto(kMotivos, motivo);
    return texto ? texto : CnabZeros(motivo, 3) + " - Outros Motivos";
}

TZOVaTipoOcorrencia TZOVaBancoSafra::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return ZOVaProcurarTipo(kRemessa, codigo).value_or(toRemessaRegistrar);
}

// A kind without a row in kRemessa is sent as "01", a registration. GerarRegistroTransacao400
// compares this result with "01" to decide whether a fine may be written.
std::string TZOVaBancoSafra::CodigoRemessa(const TZOVaTitulo &t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRemessa, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
}

std::string TZOVaBancoSafra::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    // The free field has to total 25: 1 + 4 + 1 + 8 + 1 + 9 + 1. Agency 0123 digit 4, account
    // 12345678 digit 9 and nosso número 123 give "7", "0123", "4", "12345678", "9", "000000123",
    // "2".
    const TZOVaCedente &c = Cedente();
    // The account is written as held: a free field of another width than 25 would move the nosso número.
    const std::string campoLivre = "7" + Agencia4(c) + CnabIdentificador("Dígito da Agência", c.AgenciaDigito, 1) +
                                   CnabIdentificador("Conta", c.Conta(), 8) +
                                   CnabIdentificador("Dígito da Conta", c.ContaDigito, 1) + NossoNumero9(t) + "2";
    return MontarCodigoBarrasComCampoLivre(t, campoLivre);
}

std::string TZOVaBancoSafra::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return NossoNumero9(t);
}

std::string TZOVaBancoSafra::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    // Agency and digit are printed together, as are account and digit: agency 0123 digit 4 and
    // account 12345678 digit 9 print as "01234 / 123456789".
    return Agencia4(c) + CnabZeros(c.AgenciaDigito, 1) + " / " + CnabZeros(c.Conta(), 8) + CnabZeros(c.ContaDigito, 1);
}

std::string ZOVaHeaderSafra400(const TZOVaCedente &c, TDateTime hoje, int numeroRemessa)
{
    TZOVaRegistroCNAB r(400);
    // The widths add up to 400, so a changed field must be balanced by its neighbours.
    // LerRetorno400 reads the company code (027-040), name (047-076), bank (077-079), date
    // (095-100) and file number (392-394) from these same positions.
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Código do Cedente", c.CodigoCedente, 14)
        .Espacos(6)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Texto("422")
        .Brancos("BANCO SAFRA", 15)
        .Data(hoje, "ddmmyy")
        .Espacos(291)
        .Zeros(numeroRemessa, 3)
        .Texto("000001");
    return r.FimMaiusculas();
}

// The line count passed in is what the file holds before the trailer, and the trailer numbers
// itself one higher: a header and two details make 3, so it carries 000004. The total is in cents,
// because the field has no decimal separator.
std::string ZOVaTrailerSafra400(int64_t quantidade, int64_t totalCentavos, int numeroRemessa, size_t linhas)
{
    TZOVaRegistroCNAB r(400);
    r.Texto("9")
        .Espacos(367)
        .Zeros(quantidade, 8)
        .Zeros(totalCentavos, 15)
        .Zeros(numeroRemessa, 3)
        .Zeros(int64_t(linhas) + 1, 6);
    return r.FimMaiusculas();
}

// Writes the last 182 positions of a detail (219-400), including the sequence number, so the
// caller must have filled exactly 218 before it and must add nothing after it. The line count has
// to be taken before the detail is added to the file.
void ZOVaSacadoSafra400(TZOVaRegistroCNAB &r, const TZOVaSacado &s, std::string_view cep, int numeroRemessa,
                        size_t linhas)
{
    r.Texto(s.Pessoa == pFisica     ? "01"
            : s.Pessoa == pJuridica ? "02"
                                    : "03")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(CnabSemControle(s.Bairro), 10)
        .Espacos(2)
        .Brancos(cep, 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Brancos(CnabSemControle(s.SacadoAvalista.NomeAvalista), 30)
        .Espacos(7)
        .Texto("422")
        .Zeros(numeroRemessa, 3)
        .Zeros(int64_t(linhas) + 1, 6);
}

void TZOVaBancoSafra::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    // The totals live in the object between calls, so the header must come first: it clears what
    // an earlier file left and keeps the remittance number that the details and the trailer
    // repeat.
    fQuantidade400 = 0;
    fTotal400 = 0;
    fNumeroRemessa = numeroRemessa;
    aRemessa.Add(ZOVaHeaderSafra400(Cedente(), Hoje(), numeroRemessa));
}

// The title's dates and fine are checked before the record is built, and the totals change after
// the line is added, so a title refused by these checks leaves neither a line nor an amount
// behind.
void TZOVaBancoSafra::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string ocorrencia = CodigoRemessa(t);
    // Instruction 3 is used as a number. Above zero, it fills positions 106-107 and forces the
    // second instruction to "10", replacing the title's own Instrucao2.
    const int instrucao3 = ValorInteiro(t.Instrucao3);

    const std::string especie = ZOVaEspecieSafra(Trim(t.EspecieDoc), Trim(t.EspecieDoc));

    // Looks at the first two characters, so text after the code does not matter. On an empty
    // instruction the comparison is simply false and does not throw, since position 0 is valid for
    // an empty string.
    const auto comeca16 = [](const std::string &i) { return i.compare(0, 2, "16") == 0; };
    // A fine is written when three things hold together: the title is being registered, its fine
    // is above zero, and instruction 1 or 2 begins with "16". Otherwise the fine is ignored here
    // and positions 206-218 carry the rebate.
    const bool multa =
        ocorrencia == "01" && t.PercentualMulta > 0 && (comeca16(t.Instrucao1) || comeca16(t.Instrucao2));
    // The fine's date is part of the record, so a missing one is refused here instead of being
    // sent empty.
    if (multa && t.DataMulta.value() <= 0)
        throw EZOVaBoletoException("Título " + t.NumeroDocumento + " com multa sem data da multa");

    TZOVaRegistroCNAB r(400);
    // The fixed widths up to the IOF value fill positions 001-205. The fine or rebate then takes
    // 206-218 and the payer block the rest, so inserting or widening a field here shifts
    // everything that follows.
    r.Texto("1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Texto(Agencia4(c))
        .Identificador("Dígito da Agência", c.AgenciaDigito, 1)
        .Identificador("Conta", c.Conta(), 8)
        .Identificador("Dígito da Conta", c.ContaDigito, 1)
        .Espacos(6)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(NossoNumero9(t))
        .Espacos(30)
        .Texto("0")
        .Texto("00")
        .Espacos(1)
        .Zeros(int64_t(instrucao3), 2)
        .Identificador("Carteira", t.Carteira(), 1)
        .Texto(ocorrencia)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("422")
        .Texto("00000")
        .Brancos(especie, 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Identificador("Instrução 1", Trim(t.Instrucao1), 2)
        .Texto(instrucao3 > 0 ? "10" : CnabIdentificador("Instrução 2", Trim(t.Instrucao2), 2))
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13);
    // Positions 206-218 have two uses of equal width: date (6), rate in hundredths (4) and "000"
    // for a fine, or a 13-digit rebate. A 2% fine is written as "0200". A record with a fine
    // therefore carries no rebate.
    if (multa)
        r.Data(t.DataMulta, "ddmmyy").Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 4).Texto("000");
    else
        r.Valor(t.ValorAbatimento, 13);
    // The detail is not in the list yet, so the count is the number of lines before it: with just
    // the header present it is 1 and this detail is numbered 000002.
    ZOVaSacadoSafra400(r, s, CnabSemControle(s.CEP), fNumeroRemessa, aRemessa.Count());
    aRemessa.Add(r.Fim());
    // Added up in whole cents, which avoids the rounding drift of summing decimal amounts over
    // many titles.
    fTotal400 += CnabCentavos(t.ValorDocumento());
    ++fQuantidade400;
}

void TZOVaBancoSafra::GerarRegistroTrailler400(TStringList &aRemessa)
{
    // Must be called after the last detail, because it uses the running count and total and takes
    // its own sequence number from the lines present.
    aRemessa.Add(ZOVaTrailerSafra400(fQuantidade400, fTotal400, fNumeroRemessa, aRemessa.Count()));
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoSafra::GerarRegistroHeader240(int numeroRemessa)
{
    // The segment counter and the totals per collection kind belong to one file. Without this
    // reset, a second remittance from the same object would continue the numbering and totals of
    // the first.
    fSequencia = 0;
    std::fill(std::begin(fQuantidadeCobranca), std::end(fQuantidadeCobranca), 0);
    std::fill(std::begin(fValorCobranca), std::end(fValorCobranca), 0);
    fNumeroRemessa = numeroRemessa;
    const TZOVaCedente &c = Cedente();
    const TDateTime agora = Hoje();
    const char *inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    // The beneficiary block (company code, agency, account) is the same in both headers but one position apart.
    const auto beneficiario = [&](TZOVaRegistroCNAB &r) {
        // These 70 positions start at 033 in the file header and at 034 in the batch header,
        // because the document number before them is 14 wide in one and 15 in the other.
        r.Identificador("Código do Cedente", c.CodigoCedente, 20)
            .Identificador("Agência", c.Agencia(), 5)
            .BrancosEsq(c.AgenciaDigito, 1)
            .Identificador("Conta", c.Conta(), 12)
            .BrancosEsq(c.ContaDigito, 1)
            .Espacos(1)
            .Brancos(CnabSemControle(c.Nome), 30);
    };
    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3).Texto("0000").Texto("0").Espacos(9).Texto(inscricao).ZerosDigitos(c.CNPJCPF(), 14);
    beneficiario(arq);
    arq.Brancos("BANCO SAFRA S/A", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Texto("087")
        .Texto("01600")
        .Espacos(69);
    TZOVaRegistroCNAB lote(240);
    // There is a single batch. Its number "0001" is repeated in the segments and in the batch
    // trailer, and the four places have to agree.
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Espacos(2)
        .Texto("045")
        .Espacos(1)
        .Texto(inscricao)
        .ZerosDigitos(c.CNPJCPF(), 15);
    beneficiario(lote);
    lote.Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(agora, "ddmmyyyy")
        .Data(Boleto().DataCreditoLanc, "ddmmyyyy")
        .Espacos(33);
    // One string holds two records, file header and batch header, separated by CR LF. The
    // trailer's file count allows for both.
    return arq.FimMaiusculas() + "\r\n" + lote.FimMaiusculas();
}

// The result is 80 characters whatever the title has: a missing message becomes 40 blanks, which
// keeps segment R at 240. Messages from the third on are not written.
std::string TZOVaBancoSafra::MontarInstrucoes1(const TZOVaTitulo &t) const
{
    std::string texto;
    for (size_t i = 0; i < 2; ++i)
        texto += CnabBrancos(i < t.Mensagem.Count() ? CnabSemControle(t.Mensagem[i]) : "", 40);
    return texto;
}

// Resolves and checks the values first, then writes segment P, and for a registration segments Q
// and R as well. GerarRegistroHeader240 must have run before it, since the segment numbers and
// totals continue from the state it clears.
std::string TZOVaBancoSafra::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Every refusal comes before a counter changes, so a refused title leaves the batch as it was.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    const std::string ocorrencia = CnabZeros(ZOVaProcurarCodigo(kRemessa240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    const std::string especie = Especie240(t.EspecieDoc);
    // The iterator is kept because it serves twice: its code goes into segment P and its index
    // selects the totals to increase.
    const auto cobranca = std::find_if(std::begin(kCobrancas), std::end(kCobrancas),
                                       [&](const TCobrancaSafra &k) { return k.Carac == c.CaracTitulo; });
    if (cobranca == std::end(kCobrancas))
        throw EZOVaBoletoException("Característica do título sem modalidade de cobrança no CNAB240 do Banco Safra: "
                                   "use simples, vinculada, caucionada ou descontada");
    // The null result marks a discount type the layout has no code for. It is refused just below,
    // before the pointer is used as text in segments P and R.
    const char *desconto = t.TipoDesconto == tdNaoConcederDesconto          ? "0"
                           : t.TipoDesconto == tdValorFixoAteDataInformada  ? "1"
                           : t.TipoDesconto == tdPercentualAteDataInformada ? "2"
                                                                            : nullptr;
    if (!desconto)
        throw EZOVaBoletoException("Tipo de desconto sem código no CNAB240 do Banco Safra: use valor fixo ou "
                                   "percentual até a data informada");
    // The code has one position in segment P (118); a longer one would push every later field to
    // the right.
    const std::string codigoMora = Trim(t.CodigoMora());
    if (codigoMora.size() > 1)
        throw EZOVaBoletoException("Código de mora \"" + codigoMora + "\" não cabe na posição do Banco Safra");
    const bool juros = t.ValorMoraJuros > 0;
    // Without interest the code is "3" even if the title holds another. With interest, an empty
    // code becomes "1" and any other is sent as held.
    const std::string mora = !juros ? "3" : codigoMora.empty() ? "1" : codigoMora;
    // A protest order keeps the title's own protest code when it is one of the bank's; the title is not changed.
    const bool protesto = t.DataProtesto().value() > 0 && t.DiasDeProtesto() > 0;
    const std::string &i1 = t.Instrucao1;
    const bool codigoProtesto = i1 == "0" || i1 == "1" || i1 == "2" || i1 == "3" || i1 == "9";
    // Without a protest date and a day count the code is "0". With both, the title's code is kept
    // if listed; otherwise the kind of days decides, "2" for working days and "1" for the rest. An
    // Instrucao1 of "06" with calendar days thus gives "1".
    const std::string instrucao1 = !protesto ? "0" : codigoProtesto ? i1 : t.TipoDiasProtesto() == diUteis ? "2" : "1";
    if (protesto && t.DiasDeProtesto() > 99)
        throw EZOVaBoletoException("Prazo de protesto de " + std::to_string(t.DiasDeProtesto()) +
                                   " dias não cabe nas duas posições do Banco Safra");
    // Counts whole days between due date and write-off date, with the time of day cut off and the
    // sign dropped. A write-off 30 days after the due date gives 30, written as 030; without a
    // write-off date it is 0.
    const int64_t diasBaixa =
        t.DataBaixa.value() > 0 ? std::abs(int64_t(t.DataBaixa.value()) - int64_t(t.Vencimento().value())) : 0;
    if (diasBaixa > 999)
        throw EZOVaBoletoException("Prazo de baixa de " + std::to_string(diasBaixa) +
                                   " dias não cabe nas três posições do Banco Safra");
    const bool multa = t.PercentualMulta > 0;
    if (multa && t.DataMulta.value() <= 0)
        throw EZOVaBoletoException("Título " + t.NumeroDocumento + " com multa sem data da multa");
    const bool comDesconto = t.ValorDesconto > 0;
    // Other movements, such as a write-off or a new due date, send segment P alone.
    const bool registro = ocorrencia == "01";
    const std::string instrucao2 = Trim(t.Instrucao2);

    // Writes the 17 positions common to the segments and advances the counter, so it must be
    // called once per segment and in the order they are sent. Two registered titles get P, Q, R as
    // 1, 2, 3 and then 4, 5, 6.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) {
        r.Zeros(fpNumero, 3)
            .Texto("0001")
            .Texto("3")
            .Zeros(++fSequencia, 5)
            .Texto(segmento)
            .Espacos(1)
            .Texto(ocorrencia);
    };
    TZOVaRegistroCNAB p(240);
    inicio(p, "P");
    // The nosso número starts at 038 and the wallet is at 058, the same places LerRetorno240 reads
    // them from in segment T.
    p.Identificador("Agência", c.Agencia(), 5)
        .BrancosEsq(c.AgenciaDigito, 1)
        .Identificador("Conta", c.Conta(), 12)
        .BrancosEsq(c.ContaDigito, 1)
        .Espacos(1)
        .Brancos(t.NossoNumero(), 20)
        .Identificador("Carteira", t.Carteira(), 1)
        .Texto(c.TipoCarteira == tctRegistrada ? "1" : "2")
        .Texto(c.TipoDocumento == 2 ? "2" : "1")
        .Texto(cobranca->Codigo)
        .Texto("2")
        .Brancos(t.NossoNumero(), 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Identificador("Agência", c.Agencia(), 5)
        .Espacos(1)
        .Texto(especie)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(mora)
        .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy");
    // Code "2" leaves the formatting to FormatarMoraJurosRemessa, while the others write the
    // amount as money. Both must fill the same 15 positions (127-141), or the discount fields
    // after them would move.
    if (mora == "2")
        p.Texto(FormatarMoraJurosRemessa(15, t));
    else
        p.Valor(t.ValorMoraJuros, 15);
    // The discount date depends on the amount and not on the type: a title with a discount type
    // but a zero value is sent without a date.
    p.Texto(desconto)
        .Data(comDesconto ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Brancos(instrucao1.substr(0, 1), 1)
        .Zeros(protesto ? int64_t(t.DiasDeProtesto()) : 0, 2)
        .Brancos(instrucao2.substr(0, std::min<size_t>(1, instrucao2.size())), 1)
        .Zeros(diasBaixa, 3)
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);
    // The count and amount go up for each title that reaches this point, whatever its movement,
    // and before the early return that skips Q and R.
    const size_t i = size_t(cobranca - std::begin(kCobrancas));
    ++fQuantidadeCobranca[i];
    fValorCobranca[i] += CnabCentavos(t.ValorDocumento());
    if (!registro)
        return p.Fim();

    TZOVaRegistroCNAB q(240);
    inicio(q, "Q");
    // The guarantor counts as present when it has a document number: without one its person type
    // is "0", though the name is still written if there is one.
    q.Texto(TipoPessoa240(s.Pessoa))
        .ZerosDigitos(s.CNPJCPF, 15)
        .Brancos(CnabSemControle(Trim(s.NomeSacado)), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Complemento), 40)
        .Brancos(CnabSemControle(Trim(s.Bairro)), 15)
        .ZerosDigitos(s.CEP, 8)
        .Brancos(CnabSemControle(Trim(s.Cidade)), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Texto(Trim(a.CNPJCPF).empty() ? "0" : TipoPessoa240(a.Pessoa))
        .ZerosDigitos(a.CNPJCPF, 15)
        .Brancos(CnabSemControle(a.NomeAvalista), 40)
        .Zeros(fpNumero, 3)
        .Brancos(t.NossoNumero(), 20)
        .Espacos(8);

    TZOVaRegistroCNAB r(240);
    inicio(r, "R");
    // The fine's type is "0" for none, "1" for a fixed amount and "2" for a percentage. The number
    // comes from PercentualMulta in hundredths either way, so 2.00 is written as 200 padded to 15
    // positions. With no fine, date and value stay empty.
    r.Texto("0")
        .Repete('0', 8 + 15)
        .Texto(desconto)
        .Data(comDesconto ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Texto(!multa             ? "0"
               : t.MultaValorFixo ? "1"
                                  : "2")
        .Data(multa ? t.DataMulta : TDateTime(), "ddmmyyyy")
        .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
        .Espacos(10)
        .Texto(MontarInstrucoes1(t))
        .Espacos(61);
    return CnabJuntar(p, q, r);
}

// The batch count adds the batch's header and trailer to the segments, and the file count adds the
// file's own two as well. One registered title has 3 segments, giving 5 for the batch and 7 for
// the file.
std::string TZOVaBancoSafra::GerarRegistroTrailler240(TStringList &)
{
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3).Texto("0001").Texto("5").Espacos(9).Zeros(fSequencia + 2, 6);
    // The 4 is the number of rows in kCobrancas. Each pair takes 23 positions, 92 in all, so
    // another collection kind would also mean shortening the 125 blanks that follow.
    for (size_t i = 0; i < 4; ++i)
        lote.Zeros(fQuantidadeCobranca[i], 6).Zeros(fValorCobranca[i], 17);
    lote.Espacos(125);
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, fSequencia + 4);
    return CnabJuntar(lote, arq);
}

void TZOVaBancoSafra::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    const std::string &h = LerHeaderRetorno240(aRetorno);
    const std::string nome = CnabLerTexto(h, 73, 30);
    const std::string documento = OnlyNumber(CnabCopy(h, 19, 14));
    // Yields -1 when the field cannot be read as a number, which later selects the text form of
    // the company code instead of the numeric one.
    const int64_t empresa = CnabLerInt(h, 33, 9, -1);
    // The check runs before anything is stored in the beneficiary, so a file it refuses leaves the
    // registered data untouched. Only the document number from the file is handed to it.
    ValidarDadosRetorno("", "", documento, false);
    if (b.LeCedenteRetorno)
    {
        c.TipoInscricao = CnabLerNumero(h, 18, 1) == 1 ? pFisica : pJuridica;
        c.Nome = nome;
        c.setCNPJCPF(documento);
        // The company code without its leading zeros, its last character always kept.
        c.Convenio = empresa >= 0 ? std::to_string(empresa) : Trim(CnabCopy(h, 33, 9));
        c.setAgencia(Trim(CnabCopy(h, 53, 5)));
        c.AgenciaDigito = Trim(CnabCopy(h, 58, 1));
        c.setConta(Trim(CnabCopy(h, 59, 12)));
        c.ContaDigito = Trim(CnabCopy(h, 71, 1));
    }

    // The lambda fills a title from its segment T, and segment U goes to the shared FEBRABAN
    // reader. The positions in the lambda count from 1, like the layout's.
    LerSegmentosTU(aRetorno,
                   [this](TZOVaTitulo &t, const std::string &l) {
                       LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
                       // Takes nine characters (038-046) from the field that segment P writes 20
                       // wide.
                       t.setNossoNumero(CnabCopy(l, 38, size_t(fpTamanhoMaximoNossoNum)));
                       t.setCarteira(CnabCopy(l, 58, 1));
                       t.NumeroDocumento = CnabCopy(l, 59, 15);
                       // An empty due date in the file does not overwrite the one the title
                       // already has.
                       if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
                           t.setVencimento(d);
                       t.setValorDocumento(CnabLerValor(l, 82, 15));
                       t.SeuNumero = CnabCopy(l, 106, 25);
                       t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
                       // Up to five reasons of two characters stand side by side from 214: the
                       // first at 214-215, the last at 222-223. Blank ones are skipped, so a title
                       // without reasons gets none.
                       for (size_t m = 0; m < 5; ++m)
                           if (const std::string cod = CnabCopy(l, 214 + 2 * m, 2); !Trim(cod).empty())
                               AdicionarMotivo(t, cod);
                   },
                   LerSegmentoUFebraban, {});
}

void TZOVaBancoSafra::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    // An empty file has no line to read, so -1 is passed in place of a bank number, the same value
    // as for an unreadable one.
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    // Cleared before the length test, so a file without details leaves an empty list and not the
    // titles of an earlier reading.
    b.ListadeBoletos.Clear();
    // The beneficiary's data come from the first detail: a file of header and trailer only has no titles.
    if (aRetorno.Count() < 3)
        return;
    const std::string &header = aRetorno[0];
    const std::string &primeiro = aRetorno[1];
    const std::string codigoEmpresa = Trim(CnabCopy(header, 27, 14));
    const std::string nome = CnabLerTexto(header, 47, 30);
    b.DataArquivo = CnabLerData(header, 95, 6);
    b.NumeroArquivo = int(CnabLerNumero(header, 392, 3));

    const std::string agencia = Trim(CnabCopy(primeiro, 18, 5));
    const std::string agenciaDigito = Trim(CnabCopy(primeiro, 22, 1));
    const std::string conta = Trim(CnabCopy(primeiro, 23, 8));
    const std::string contaDigito = CnabCopy(primeiro, 31, 1);
    ValidarDadosRetorno(agencia, conta, "", false);
    // When the beneficiary is not to be taken from the file, the file must belong to the
    // registered one. The registered code is zero-padded to 14 before comparing, as the remittance
    // header writes it: 12345 matches "00000000012345".
    if (!b.LeCedenteRetorno && codigoEmpresa != CnabZeros(c.CodigoCedente, 14))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido");
    c.TipoInscricao = CnabLerNumero(primeiro, 2, 2) == 1 ? pFisica : pJuridica;
    if (b.LeCedenteRetorno)
    {
        try
        {
            c.setCNPJCPF(CnabCopy(primeiro, 4, 14));
        }
        catch (const EZOVaBoletoException &)
        {
            // an invalid document in the file keeps the one the issuer has
        }
        c.CodigoCedente = codigoEmpresa;
        c.Nome = nome;
        c.setAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.setConta(conta);
        c.ContaDigito = contaDigito;
    }

    // Starts after the header and stops before the last line, the trailer. Writing the test as i +
    // 1 < Count avoids subtracting from an unsigned count.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        // Lines of another record type between header and trailer are skipped without creating a
        // title.
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        t.setNossoNumero(CnabCopy(l, 63, 9));
        t.setCarteira(CnabCopy(l, 108, 1));
        const int codigo = int(CnabLerNumero(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, codigo);
        if (codigo == 3) // only a rejected entry carries its reason (105-107)
            AdicionarMotivo(t, CnabCopy(l, 105, 3));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        // Kept as the file's two-character code and not turned back into letters. If the title is
        // sent again by CNAB 400, ZOVaEspecieSafra finds no letters to match and passes the code
        // through.
        t.EspecieDoc = CnabCopy(l, 174, 2);
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        // A day of "00" means there is no credit date, and the title's DataCredito is then left as
        // it was.
        if (CnabCopy(l, 296, 2) != "00")
            t.DataCredito = CnabLerData(l, 296, 6);
    }
}
