// ZOVaBancoABCBrasil.cpp - Banco ABC Brasil (246), CNAB 400 remittance and CNAB 240 remittance and return.
#include "boleto/banks/ZOVaBancoABCBrasil.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAgenciaOperacao.h"
#include "boleto/banks/ZOVaBancoBrasil.h"
#include "boleto/banks/ZOVaRemessaComum.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// Return occurrences (CNAB 400 109-110, segment T 016-017): a few codes by layout, the others common.
constexpr TZOVaCodigoTipo kRetorno240[] = {
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {35, toRetornoTituloDDAReconhecidoPagador},
    {36, toRetornoTituloDDANaoReconhecidoPagador},
    {37, toRetornoTituloDDARecusadoCIP},
};

// Codes 17, 24, 25 and 26 also stand in the 240 table with another member, so they cannot move to
// the common table: 25 is a write-off by protest there and the receipt of a protest instruction
// here. The three DDA members sit at 51 to 53 here and at 35 to 37 there.
constexpr TZOVaCodigoTipo kRetorno400[] = {
    {17, toRetornoLiquidadoEmCartorio},           {24, toRetornoCustasCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar}, {26, toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, toRetornoTituloDDAReconhecidoPagador},   {52, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP},
};

// Searched only after the layout's own table, so a code added here has no effect for a layout that
// already lists it. A code in neither table, such as 18, becomes toRetornoOutrasOcorrencias in
// CodOcorrenciaToTipo.
constexpr TZOVaCodigoTipo kRetornoComum[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {94, toRemessaAlterarVencSustarProtesto},
    {96, toRemessaAlterarSeuNumero},
    {98, toRetornoConfirmacaoAlteracaoJurosMora},
};

// Member to code: the codes that have a text; the others have none.
constexpr TZOVaCodigoTipo kCodigo240[] = {
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {24, toRetornoRetiradoDeCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
};

// Under this layout the members for protest and protest cancellation give 25 and 26, while the 240
// table gives 19 and 20 for the same members. That is why those two have no row in the common
// table.
constexpr TZOVaCodigoTipo kCodigo400[] = {
    {24, toRetornoCustasCartorio},
    {17, toRetornoLiquidadoEmCartorio},
    {25, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoRecebimentoInstrucaoSustarProtesto},
};

// Shorter than kRetornoComum on purpose of the look-up: the members read from 10, 15, 16 and 21
// have no row, so they give an empty code and, through it, an empty description.
constexpr TZOVaCodigoTipo kCodigoComum[] = {
    {1, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {23, toRetornoEntradaEmCartorio},
    {27, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados},
    {94, toRemessaAlterarVencSustarProtesto},
    {96, toRemessaAlterarSeuNumero},
    {98, toRetornoConfirmacaoAlteracaoJurosMora},
};

// Code to member, for reading. It is kept apart from kCodigo because the two directions do not
// mirror each other: several codes can be read that are not given back.
constexpr TZOVaTabelasOcorrencia kRetorno{kRetorno240, kRetorno400, kRetornoComum};
// Member to code. Both sets hold spans over the arrays above, not copies, so the arrays must keep
// static lifetime.
constexpr TZOVaTabelasOcorrencia kCodigo{kCodigo240, kCodigo400, kCodigoComum};

// Keyed by code alone and shared by both layouts. Each code that kCodigo can give has a row here;
// a code added there needs one too, or its description comes out empty. The text already carries
// its two-digit code, so callers add no prefix.
constexpr TZOVaCodigoTexto kTexto[] = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Títulos em Carteira (Em Ser)"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Dados Rejeitada"},
    {94, "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {96, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
    {98, "98-Confirma Recebimento de Instrução de Alteração de Mora"},
};

// Rejections of entries, instructions and changes (occurrences 02, 03, 26 and 30): the rows of the bank's
// manual that differ from FEBRABAN's wording, and its own letter codes.
struct TMotivoTexto2
{
    // The code is text, not a number, because letter codes such as "AA" share the table with
    // numbered ones, and because the leading zero counts in the comparison.
    const char *codigo, *texto;
};
// Searched before the shared FEBRABAN list, so a row here replaces the wording that list has for
// the same number. A numbered reason without a row falls through to that list.
constexpr TMotivoTexto2 kRejeicoes[] = {
    {"01", "BANCO INVÁLIDO"},
    {"03", "CÓDIGO DO SEGMENTO INVÁLIDO"},
    {"04", "CÓDIGO DO MOVIMENTO NAO PERMITIDO PARA CARTEIRA"},
    {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"09", "NOSSO NÚMERO DUPLICADO"},
    {"16", "DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
    {"19", "TÍTULO A CARGO DE BANCOS E VENCTO < XX DIAS"},
    {"41", "PEDIDO DE CANCEL/SUSTAÇÃO  P/ TÍTULO SEM INSTRUÇÃO"},
    {"45", "NOME DO SACADO NÃO INFORMADO"},
    {"60", "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {"63", "ENTRADA PARA TÍTULO JÁ CADASTRADO"},
    {"87", "EXCEDE PRAZO MÁXIMO ENTRE EMISSÃO E VENCTO"},
    {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"AZ", "SEU NÚMERO DUPLICADO"},
    {"CW", "TÍTULO JÁ TRANSFERIDO"},
    {"DA", "ANÁLISE GERENCIAL - TD COM LIMITE CANCELADO"},
    {"DP", "DATA DEREFERÊNCIA MENOR QUE DATA DE EMISSÃO DO TÍTULO"},
    {"EB", "HSBC NÃO ACEITA ENDEREÇO SACADO COM MAIS DE 38 CARACTERES"},
    {"G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"HD", "TÍTULO COM ACEITE"},
};

// Reasons of occurrence 28. A code without a row, such as "14" or "15", gives an empty text.
constexpr TMotivoTexto2 kTarifas[] = {
    {"01", "Tarifa de Extrato de Posição"},
    {"02", "Tarifa de Manutenção de Título Vencido"},
    {"03", "Tarifa de Sustação"},
    {"04", "Tarifa de Protesto"},
    {"05", "Tarifa de Outras Instruções"},
    {"06", "Tarifa de Outras Ocorrências"},
    {"07", "Tarifa de Envio de Duplicata ao Sacado"},
    {"08", "Custas de Protesto"},
    {"09", "Custas de Sustação de Protesto"},
    {"10", "Custas de Cartório Distribuidor"},
    {"11", "Custas de Edital"},
    {"12", "Tarifa Sobre Devolução de Título Vencido"},
    {"13", "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"16", "Tarifa Sobre Informações Via Fax"},
    {"17", "Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {"20", "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
    {"96", "Tarifa Sobre Instruções – Mês anterior"},
    {"97", "Tarifa Sobre Baixas – Mês anterior"},
    {"98", "Tarifa Sobre Entradas – Mês anterior"},
    {"99", "Tarifa Sobre Instruções de Protesto/Sustação – Mês anterior"},
};

// Reasons of occurrences 06, 09 and 17. The same code means something else in the other tables:
// "03" is "No Próprio Banco" here, a cancellation fee in kTarifas and an invalid segment in
// kRejeicoes. The occurrence must therefore pick the table before the reason is looked up.
constexpr TMotivoTexto2 kLiquidacoes[] = {
    {"01", "Por Saldo"},
    {"02", "Por Conta"},
    {"03", "No Próprio Banco"},
    {"04", "Compensação Eletrônica"},
    {"05", "Compensação Convencional"},
    {"06", "Por Meio Eletrônico"},
    {"07", "Após Feriado Local"},
    {"08", "Em Cartório"},
    {"09", "Comandada Banco"},
    {"10", "Comandada Cliente Arquivo"},
    {"11", "Comandada Cliente On-line"},
    {"12", "Decurso Prazo - Cliente"},
    {"13", "Decurso Prazo - Banco"},
    {"14", "Protestado"},
    {"15", "Título Excluído"},
};

// Linear search by exact match, with no trimming, padding or change of case: "1" does not find
// "01" and "aa" does not find "AA". Callers have to pass the two characters as the bank writes
// them.
const char *Procurar(std::span<const TMotivoTexto2> tabela, std::string_view codigo)
{
    for (const TMotivoTexto2 &l : tabela)
        if (codigo == l.codigo)
            return l.texto;
    // Null rather than an empty text lets the rejection branch tell "not listed" apart and go on
    // to the FEBRABAN wording.
    return nullptr;
}

// Turns the null of a failed search into an empty text, because building a std::string from a null
// pointer is undefined behaviour.
const char *TextoOuVazio(const char *texto)
{
    return texto ? texto : "";
}

// CNAB 400 instructions (109-110).
constexpr TZOVaCodigoTipo kInstrucao400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtesto},
    {8, toRemessaAlterarNumeroControle},
    {7, toRemessaAlterarControleParticipante},
    {98, toRemessaNaoProtestar},
};

// CNAB 240 movement codes (segments P, Q and R 016-017).
constexpr TZOVaCodigoTipo kMovimento240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoBaixarTitulo},
    {11, toRemessaSustarProtestoManterCarteira},
    {30, toRemessaRecusaAlegacaoSacado},
};

// Document kinds by abbreviation. One that is not listed is not an error: the detail then writes
// the title's own EspecieDoc in the two-position field.
constexpr std::pair<std::string_view, const char *> kEspecies400[] = {
    {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "06"}, {"LC", "07"},
};

// A date of the layout: zeros before 2000 (no date included).
TDateTime Desde2000(TDateTime d)
{
    // An unset date also falls below the limit and comes back as the empty TDateTime, so callers
    // need no test of their own.
    return d >= EncodeDate(2000, 1, 1) ? d : TDateTime();
}

// An instruction code as the detail writes it: trimmed, left-aligned, filled with "0" on the right.
std::string Instrucao(std::string_view v)
{
    // Blank input ends as "00" and "06" stays "06", but "6" becomes "60", since the filling goes
    // on the right. One-digit instructions have to arrive with their leading zero.
    std::string s = Trim(v);
    // This test must stay ahead of the return: 2 - s.size() is unsigned and would wrap to a huge
    // length for a longer text.
    if (s.size() > 2)
        throw EZOVaBoletoException("Instrução com mais de duas posições: " + s);
    return s + std::string(2 - s.size(), '0');
}

} // namespace

// Sets the bank's fixed sizes. The length of 10 for the nosso número is also how many characters
// LerRetorno240 reads from segment T, and it matches the 10 digits the barcode field and segment P
// demand, so these have to change together.
TZOVaBancoABCBrasil::TZOVaBancoABCBrasil(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 246;
    fpDigito = 2;
    fpNome = "ABC Brasil";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 3;
}

// Clears what both layouts accumulate: the CNAB 400 value total and the four CNAB 240 wallet sums.
// Each header method clears its own part again, so a file started from its header begins at zero
// as well.
void TZOVaBancoABCBrasil::IniciarRemessa()
{
    TZOVaBancoClass::IniciarRemessa();
    vTotalTitulos = 0;
    fSimples = fVinculada = fCaucionada = fDescontada = {};
}

std::string TZOVaBancoABCBrasil::GetLocalPagamento() const
{
    return "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso";
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoABCBrasil::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 10, weights 2 and 1 from the right, over agency, modality and nosso número.
    fpModulo.CalculoPadrao();
    // fpModulo is a shared calculator that keeps its settings between calls. The whole
    // configuration is therefore set on each call, after CalculoPadrao, and the digit is read
    // right after Calcular.
    fpModulo.setMultiplicadorInicial(1);
    fpModulo.setMultiplicadorFinal(2);
    // The starting weight is 2, so the rightmost digit of the nosso número is doubled, the next
    // one counts once, and so on to the left.
    fpModulo.setMultiplicadorAtual(2);
    fpModulo.setFormulaDigito(frModulo10);
    // The credit operation is in the barcode field but not in this sum, so changing the operation
    // leaves the check digit as it is. Changing the agency or the modality alters it.
    fpModulo.setDocumento(Cedente().Agencia() + Cedente().Modalidade + t.NossoNumero());
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

// Printed form: modality 110, nosso número 0000000123 and a check digit of 4 give
// "110/0000000123-4". The digit is computed again on each call, not stored in the title.
std::string TZOVaBancoABCBrasil::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return Cedente().Modalidade + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoABCBrasil::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// The agency is reduced to its digits first because the free field accepts nothing else. The
// modality, operation and nosso número go in as they are, so a separator in one of them raises an
// exception instead of producing a barcode.
std::string TZOVaBancoABCBrasil::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    return MontarCodigoBarrasComCampoLivre(t, ZOVaCampoLivreAgenciaOperacao(OnlyNumber(c.Agencia()), c.Modalidade,
                                                                            c.Operacao, t.NossoNumero(),
                                                                            CalcularDigitoVerificador(t)));
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoABCBrasil::CodOcorrenciaToTipo(int codigo) const
{
    if (codigo == 95 || codigo == 97 || codigo == 99)
        return toRetornoOutrasOcorrencias;
    // The configured layout decides what a code means: 24 is a withdrawal from the notary under
    // c240 and notary costs otherwise. LayoutRemessa must be set before codes are translated.
    return ZOVaProcurarTipo(kRetorno, Boleto().LayoutRemessa == c240, codigo).value_or(toRetornoOutrasOcorrencias);
}

// Gives two digits, or an empty text for a member without a code; the description methods rely on
// that empty text. Reading and writing back need not return the same code: under c240 both 22 and
// 24 read as toRetornoRetiradoDeCartorio, which gives back "24".
std::string TZOVaBancoABCBrasil::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    const auto codigo = ZOVaProcurarCodigo(kCodigo, Boleto().LayoutRemessa == c240, t);
    return codigo ? CnabZeros(*codigo, 2) : std::string();
}

// Goes through the bank code, from member to two digits to number to text, so a member without a
// code has no description either.
std::string TZOVaBancoABCBrasil::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const std::string codigo = TipoOCorrenciaToCod(t);
    const char *texto = codigo.empty() ? nullptr : ZOVaProcurarTexto(kTexto, int(CnabNumero(codigo)));
    return texto ? texto : "";
}

// The choice is made on the bank code of the member, not on the member itself. A member without a
// code gives an empty text here, matches no branch and ends in the generic wording of the last
// line.
std::string TZOVaBancoABCBrasil::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, std::string_view motivo) const
{
    const std::string codigo = TipoOCorrenciaToCod(t);
    if (codigo == "02" || codigo == "03" || codigo == "26" || codigo == "30")
    {
        if (const char *texto = Procurar(kRejeicoes, motivo))
            return texto;
        // The numbered reasons in FEBRABAN's wording, upper-cased as the bank writes its own.
        // The numbered reasons run from 01 to 87, without 77.
        const int numero = motivo.size() == 2 && StrIsNumber(motivo) ? int(CnabNumero(motivo)) : 0;
        // A letter code, or a reason that is not exactly two characters long, left numero at 0 and
        // skips this. The substr below drops the first three characters of the shared text, so
        // each text in that list must have at least three: substr throws past the end.
        if (numero >= 1 && numero <= 87 && numero != 77)
            if (const char *f =
                    TZOVaBancoBrasil::TextoMotivo(TZOVaBancoBrasil::TListaMotivos::EntradaRejeitada240, numero))
                return UpperCase(Trim(std::string_view(f).substr(3)));
        // An unknown rejection reason gives an empty text, unlike the generic wording used for the
        // occurrences without a reason table.
        return "";
    }
    if (codigo == "28")
        return std::string(TextoOuVazio(Procurar(kTarifas, motivo)));
    if (codigo == "06" || codigo == "09" || codigo == "17")
        return std::string(TextoOuVazio(Procurar(kLiquidacoes, motivo)));
    // The reason is repeated as received, neither padded nor cut: "7" gives "7 - Outros Motivos".
    return std::string(motivo) + " - Outros Motivos";
}

// Pads to two digits so that 4 finds the row "04". Letter codes have no number and can be looked
// up only through the text overload.
std::string TZOVaBancoABCBrasil::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    return CodMotivoRejeicaoToDescricao(t, CnabZeros(int64_t(motivo), 2));
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

void TZOVaBancoABCBrasil::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    vTotalTitulos = 0;
    // The widths below add up to 400: 11 + 15 + 20 + 30 + 3 + 15 + 6 + 16 + 275 + 3 + 6. Widening
    // one field means narrowing another, or all later positions shift. The fixed sequence 000001
    // assumes the header is the first line of the list.
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Código de transmissão", Trim(Cedente().CodigoTransmissao), 20)
        .Brancos(CnabSemControle(Cedente().Nome), 30)
        .Texto("033")
        .Brancos("SANTANDER", 15)
        .Data(Hoje(), "ddmmyy")
        .Repete('0', 16)
        .Espacos(275)
        .Texto("000")
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

// Adds one detail record and then one record for each message line. The method's own checks all
// come before the first Add, so a title they refuse leaves neither a line in the list nor a value
// in the total.
void TZOVaBancoABCBrasil::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // A wallet that is not a number counts as 0 instead of raising.
    int64_t carteira = StrIsNumber(Trim(t.Carteira())) ? CnabNumero(t.Carteira()) : 0;
    // The three-digit wallets 101, 102 and 201 become the one-digit codes 5, 4 and 6; other
    // numbers pass unchanged.
    carteira = carteira == 101 ? 5 : carteira == 201 ? 6 : carteira == 102 ? 4 : carteira;
    // The record has one position for the wallet, so 104, which has no conversion, raises here,
    // while 9 is accepted.
    if (carteira > 9)
        throw EZOVaBoletoException("Carteira " + t.Carteira() + " sem código de uma posição no layout do banco");
    // Only wallet 5 names the collecting agency, as four digits plus its check digit; the others
    // carry five zeros.
    const std::string agenciaCobradora =
        carteira == 5 ? CnabIdentificador("Agência", OnlyNumber(c.Agencia() + c.AgenciaDigito), 5) : "00000";
    // Starts from the title's own text so that an abbreviation outside kEspecies400 is kept; "DM"
    // is replaced by "01".
    std::string especie = t.EspecieDoc;
    for (const auto &[sigla, codigo] : kEspecies400)
        if (Trim(t.EspecieDoc) == sigla)
            especie = codigo;
    // The protest instruction goes in the first free instruction field; the title's own fields stay as they are.
    std::string instrucao1 = Trim(t.Instrucao1), instrucao2 = Trim(t.Instrucao2);
    // Stays "00" when there is no protest date or when it is not later than the due date; in that
    // case no protest instruction is added either.
    std::string diasProtesto = "00";
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        // The field has two positions: 5 days are written "05", and 100 days raise an exception
        // instead of losing a digit.
        diasProtesto =
            CnabIdentificador("Dias de protesto", std::to_string(DaysBetween(t.Vencimento(), t.DataProtesto())), 2);
        // Nothing is added when either field already asks for protest, which avoids sending "06"
        // twice. An empty first field with "02" in the second gives "06" and "02"; "02" with an
        // empty second gives "02" and "06".
        if (instrucao1 != "06" && instrucao2 != "06")
            (instrucao1.empty() ? instrucao1 : instrucao2) = "06";
    }
    const std::string conta = Trim(c.Conta());
    // The next use of the account takes its last character, and size() - 1 would wrap around on an
    // empty text.
    if (conta.empty())
        throw EZOVaBoletoException("Conta do cedente não informada");
    if (Trim(s.UF).size() > 2)
        throw EZOVaBoletoException("UF do sacado com mais de duas posições: " + s.UF);
    // Last character of the account followed by its check digit: account 1234567 with digit 8
    // gives "78". The detail and its message records carry the same pair.
    const std::string contaFinal = conta.substr(conta.size() - 1) + CnabBrancos(c.ContaDigito, 1);
    const std::string transmissao = Trim(c.CodigoTransmissao);
    // Guards the two places below that fill the code with zeros on the right: 20 minus a larger
    // size would wrap, as both are unsigned.
    if (transmissao.size() > 20)
        throw EZOVaBoletoException("Código de transmissão com mais de 20 posições");

    // The widths add up to 400, which puts the instruction at 109-110, the account ending at
    // 384-385 and the protest days at 392-393. An occurrence type outside kInstrucao400 is sent as
    // 01. Only the last 7 digits of the nosso número are written, but its check digit is still
    // computed over the full number.
    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .ZerosDigitos(c.CNPJCPF(), 14)
        .Texto(transmissao + std::string(20 - transmissao.size(), '0'))
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Identificador("Nosso Número", CnabDireita(t.NossoNumero(), 7), 7)
        .Texto(CalcularDigitoVerificador(t))
        .Data(Desde2000(t.DataAbatimento), "ddmmyy")
        .Espacos(1)
        .Texto(t.PercentualMulta > 0 ? "4" : "0")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 4)
        .Texto("00")
        .Repete('0', 13)
        .Espacos(4)
        .Data(Desde2000(t.DataMoraJuros), "ddmmyy")
        .Zeros(carteira, 1)
        .Zeros(int64_t(ZOVaProcurarCodigo(kInstrucao400, t.OcorrenciaOriginal.Tipo).value_or(1)), 2)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("033")
        .Texto(agenciaCobradora)
        .Brancos(CnabSemControle(especie), 2)
        .Texto("N")
        .Data(t.DataDocumento, "ddmmyy")
        .Texto(Instrucao(instrucao1))
        .Texto(Instrucao(instrucao2))
        .Valor(t.ValorMoraJuros, 13)
        .Data(Desde2000(t.DataDesconto), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(CnabSemControle(s.Bairro), 12)
        .BrancosDigitos(s.CEP, 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(Trim(s.UF), 2)
        .Brancos(c.TipoInscricao == pJuridica ? std::string() : CnabSemControle(s.Avalista()), 30)
        .Texto(" I")
        .Texto(contaFinal)
        .Espacos(6)
        .Texto(diasProtesto)
        .Espacos(1)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The detail has to be in the list before the messages are built, because they take their
    // sequence number from the list's size. After a one-line header, the first title is 000002 and
    // its first message 000003.
    aRemessa.Add(r.FimMaiusculas());
    // One message record for every message line.
    for (size_t i = 0; i < t.Mensagem.Count(); ++i)
    {
        // Also 400 positions wide, with the transmission code at 18-37 and the account ending at
        // 384-385, the same places as in the detail.
        TZOVaRegistroCNAB m(400);
        m.Texto("2")
            .Espacos(16)
            .Texto(transmissao + std::string(20 - transmissao.size(), '0'))
            .Espacos(10)
            .Texto("01")
            .Brancos(CnabSemControle(t.Mensagem[i]), 50)
            .Espacos(283)
            .Texto("I")
            .Texto(contaFinal)
            .Espacos(9)
            .Zeros(int64_t(aRemessa.Count()) + 1, 6);
        aRemessa.Add(m.FimMaiusculas());
    }
    // Added once for each title, outside the message loop. The sum is kept as an integer, so no
    // rounding error builds up before the trailer writes it.
    vTotalTitulos += CnabCentavos(t.ValorDocumento());
}

void TZOVaBancoABCBrasil::GerarRegistroTrailler400(TStringList &aRemessa)
{
    // Both counts include the trailer itself: a header, one title and one message make three
    // lines, so the trailer writes 000004 in each field.
    TZOVaRegistroCNAB r(400);
    r.Texto("9")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6)
        .Zeros(vTotalTitulos, 13)
        .Repete('0', 374)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // The record holds only digits, so it needs no upper-casing, unlike the other CNAB 400
    // records.
    aRemessa.Add(r.Fim());
}

void TZOVaBancoABCBrasil::LerRetorno400(const TStringList &)
{
    throw EZOVaBoletoException("O Banco ABC Brasil não envia retorno CNAB400: use o retorno CNAB240");
}

// ----- CNAB 240 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoABCBrasil::GerarRegistroHeader240(int numeroRemessa)
{
    // GerarRegistroTransacao240 adds to these sums and the trailer writes them, so they must be
    // zero before the first title.
    fSimples = fVinculada = fCaucionada = fDescontada = {};
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pJuridica ? "2" : "1";
    std::string nome = TiraAcentos(CnabBrancos(CnabSemControle(c.Nome), 30));
    CnabMaiusculas(nome);
    // Laid out in the same positions LerRetorno240 reads back: registration type at 18, document
    // at 19, agreement at 33, name at 73, date at 144 and file number at 158.
    TZOVaRegistroCNAB arq(240);
    arq.Texto("24600000")
        .Espacos(9)
        .Texto(inscricao)
        .ZerosDigitos(c.CNPJCPF(), 14)
        .Brancos(c.Convenio, 20)
        .Brancos(c.Convenio, 20)
        .Brancos(nome, 30)
        .Brancos("BANCO ABC BRASIL", 30)
        .Espacos(10)
        .Texto("1")
        .Data(Hoje(), "ddmmyyyy")
        .Texto(FormatDateTime("hhnnss", Hoje()))
        .Zeros(numeroRemessa, 6)
        .Texto("04000000")
        .Espacos(20)
        .Repete('0', 20)
        .Espacos(14)
        .Texto("000")
        .Espacos(12);
    // The batch header repeats the company's data, but with the document in 15 positions instead
    // of the 14 of the file header.
    TZOVaRegistroCNAB lote(240);
    lote.Texto("24600011R01  030 ")
        .Texto(inscricao)
        .ZerosDigitos(c.CNPJCPF(), 15)
        .Brancos(c.Convenio, 20)
        .Brancos(c.Convenio, 20)
        .Brancos(nome, 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(Hoje(), "ddmmyyyy")
        .Texto("00000000")
        .Espacos(33);
    // File header and batch header leave as one joined text, making a single entry in the list.
    // The record counts in the trailer depend on that.
    return CnabJuntar(arq, lote);
}

// Builds segments P, Q and R for one title and returns them joined. Unlike the CNAB 400 method it
// does not touch the list; besides its result, it changes the sums of the title's wallet.
std::string TZOVaBancoABCBrasil::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const TZOVaSacadoAvalista &a = s.SacadoAvalista;
    // A movement type outside kMovimento240 goes out as 01. The three segments carry the same
    // code.
    const std::string mov = CnabZeros(ZOVaProcurarCodigo(kMovimento240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    const std::string digito = CalcularDigitoVerificador(t);
    const char *carteira;
    TCarteira240 *conta;
    // Picks the wallet digit and the matching sum together, so the code in segment P and the
    // trailer totals cannot disagree. The default must raise: both pointers are unset until a case
    // assigns them.
    switch (t.CaracTitulo)
    {
    case tcSimples: carteira = "1", conta = &fSimples; break;
    case tcVinculada: carteira = "5", conta = &fVinculada; break;
    case tcCaucionada: carteira = "3", conta = &fCaucionada; break;
    case tcDescontada: carteira = "4", conta = &fDescontada; break;
    default: throw EZOVaBoletoException("Característica do título sem carteira no layout CNAB240 do banco");
    }
    // Protest and write-off codes from the title's instructions, checked before anything is counted.
    std::string protesto = Trim(t.Instrucao1), baixa = Trim(t.Instrucao2);
    std::string diasProtesto = "00";
    if (t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        // With a protest date after the due date, a blank instruction means code 1, and only 0, 1,
        // 2, 3 or 9 is accepted otherwise. Without such a date, the code becomes 3 with 00 days,
        // whatever Instrucao1 holds.
        if (protesto.empty())
            protesto = "1";
        else if (protesto.size() != 1 || std::string_view("01239").find(protesto[0]) == std::string_view::npos)
            throw EZOVaBoletoException("Código de protesto informado incorretamente!");
        diasProtesto =
            CnabIdentificador("Dias de protesto", std::to_string(DaysBetween(t.Vencimento(), t.DataProtesto())), 2);
    }
    else
        protesto = "3";
    // A blank instruction means code 2; otherwise only 1, 2 or 3 is accepted.
    if (baixa.empty())
        baixa = "2";
    else if (baixa.size() != 1 || std::string_view("123").find(baixa[0]) == std::string_view::npos)
        throw EZOVaBoletoException("Código de Baixa/Devolução informado incorretamente!");
    const std::string diasBaixa =
        t.DataBaixa.value() > 0
            ? CnabIdentificador("Dias de baixa", std::to_string(DaysBetween(t.DataBaixa, t.Vencimento())), 3)
            : "000";
    // The trailer writes this count and total for each wallet, so a title must pass through here
    // only once per file.
    ++conta->Quantidade;
    conta->Total += CnabCentavos(t.ValorDocumento());
    const bool juros = t.ValorMoraJuros > 0;
    const TDateTime dataJuros = juros ? t.DataMoraJuros : TDateTime();
    // A discount needs both a value and a date; without either, segment P gets code 0 and an empty
    // date.
    const bool desconto = t.ValorDesconto > 0 && t.DataDesconto.value() > 0;
    // Each title takes three sequence numbers: index 1 starts from 3 and its segments get 4, 5 and
    // 6.
    int seq = 3 * IndiceTitulo(t);
    // Writes the first 17 positions common to the three segments. It captures seq by reference and
    // raises it on each call, so the segments must be started in the order P, Q, R.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) -> TZOVaRegistroCNAB & {
        return r.Texto("24600013").Zeros(int64_t(++seq), 5).Texto(segmento).Espacos(1).Texto(mov);
    };
    const auto tipo = [](TZOVaPessoa p) { return p == pFisica ? "1" : p == pJuridica ? "2" : "9"; };
    // Filled to 10 digits once, since segment P writes it twice: in its own field and, with the
    // check digit, in the 25-position field.
    const std::string nn = CnabIdentificador("Nosso Número", t.NossoNumero(), 10);

    // Puts the nosso número at 47-56, its check digit at 57 and the wallet at 58. The return
    // reader takes the number and the wallet from those same positions of segment T.
    TZOVaRegistroCNAB p(240);
    inicio(p, "P")
        .Brancos(c.Convenio, 20)
        .Texto("500000110")
        .Texto(nn)
        .Texto(digito)
        .Texto(carteira)
        .Texto("122")
        .Texto(c.IdentDistribuicao == TZOVaIdentDistribuicao::tbBancoDistribui ? "1" : "2")
        .Brancos(CnabSemControle(t.SeuNumero), 15)
        .Data(t.Vencimento(), "ddmmyyyy")
        .Valor(t.ValorDocumento(), 15)
        .Texto("00000"
               "0"
               "02")
        .Texto(t.Aceite == atSim ? "S" : "N")
        .Data(t.DataDocumento, "ddmmyyyy")
        .Texto(juros ? "1" : "3")
        .Data(dataJuros, "ddmmyyyy")
        .Valor(t.ValorMoraJuros, 15)
        .Texto(desconto ? "1" : "0")
        .Data(desconto ? t.DataDesconto : TDateTime(), "ddmmyyyy")
        .Valor(t.ValorDesconto, 15)
        .Valor(t.ValorIOF, 15)
        .Valor(t.ValorAbatimento, 15)
        .Brancos(nn + digito, 25)
        .Texto(protesto)
        .Texto(diasProtesto)
        .Texto(baixa)
        .Texto(diasBaixa)
        .Texto("09")
        .Repete('0', 10)
        .Espacos(1);

    const std::string cep = OnlyNumber(s.CEP);
    // The guarantor's type is "0" when there is no document; otherwise it follows the same 1, 2 or
    // 9 rule as the payer's.
    TZOVaRegistroCNAB q(240);
    inicio(q, "Q")
        .Texto(tipo(s.Pessoa))
        .ZerosDigitos(s.CNPJCPF, 15)
        .Brancos(CnabSemControle(Trim(s.NomeSacado)), 40)
        .Brancos(CnabSemControle(Trim(Trim(s.Logradouro) + " " + Trim(s.Numero) + Trim(s.Complemento))), 40)
        .Brancos(CnabSemControle(Trim(s.Bairro)), 15)
        .Identificador("CEP", cep, 8)
        .Brancos(CnabSemControle(Trim(s.Cidade)), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Texto(Trim(a.CNPJCPF).empty() ? "0" : tipo(a.Pessoa))
        .ZerosDigitos(a.CNPJCPF, 15)
        .Brancos(CnabSemControle(a.NomeAvalista), 40)
        .Texto("000")
        .Espacos(28);

    // Gives an empty text past the last message, so a title with none or one still fills both
    // fields with blanks. Segment R carries only the first two lines.
    const auto linha = [&t](size_t i) { return i < t.Mensagem.Count() ? CnabSemControle(t.Mensagem[i]) : ""; };
    // Code 2 and a percentage are written only when there is a fine. The percentage is multiplied
    // by 100 before the conversion, which the CNAB 400 detail does not do, so the two expressions
    // are not interchangeable.
    TZOVaRegistroCNAB r(240);
    inicio(r, "R")
        .Texto("000000000")
        .Repete('0', 15)
        .Texto("000000000")
        .Repete('0', 15)
        .Texto(t.PercentualMulta > 0 ? "2" : "1")
        .Data(dataJuros, "ddmmyyyy")
        .Zeros(t.PercentualMulta > 0 ? CnabCentesimos(ZOVaMultaPercentual(t) * 100) : 0, 15)
        .Espacos(10)
        .Brancos(linha(0), 40)
        .Brancos(linha(1), 40)
        .Espacos(61);
    return CnabJuntar(p, q, r);
}

std::string TZOVaBancoABCBrasil::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // Counts list entries, not lines: one for the joined headers and one for each title with its
    // three segments.
    const int64_t c = int64_t(aRemessa.Count());
    TZOVaRegistroCNAB lote(240);
    // With two titles, c is 3 and the batch has 3 * 3 - 1 = 8 records: its header, six segments
    // and this trailer.
    lote.Texto("24600015").Espacos(9).Zeros(3 * c - 1, 6);
    // The order is fixed by the layout, each wallet taking 6 + 17 positions. A wallet without
    // titles still writes its zeros, or the following ones would shift.
    for (const TCarteira240 *w : {&fSimples, &fVinculada, &fCaucionada, &fDescontada})
        lote.Zeros(w->Quantidade, 6).Zeros(w->Total, 17);
    lote.Espacos(125);
    TZOVaRegistroCNAB arq(240);
    // The whole file adds the file header and this trailer to the batch: for two titles, 3 * 3 + 1
    // = 10 records.
    TrailerArquivo240(arq, 3 * c + 1);
    return CnabJuntar(lote, arq);
}

void TZOVaBancoABCBrasil::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    if (aRetorno.Count() == 0 || CnabCopy(aRetorno[0], 1, 3) != "246")
        throw EZOVaBoletoException(b.NomeArqRetorno + " não é um arquivo de retorno do banco\r\nBanco ABC Brasil");
    const std::string &h = aRetorno[0];
    const std::string documento = CnabDireita(OnlyNumber(CnabCopy(h, 19, 14)), 14);
    // Unless the beneficiary is to be taken from the file, its document must match the configured
    // one. The test comes before the assignments below, so a refused file leaves the beneficiary's
    // data as it was.
    if (!b.LeCedenteRetorno && documento != OnlyNumber(ced.CNPJCPF()))
        throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
    ced.Nome = CnabCopy(h, 73, 30);
    ced.CodigoCedente = CnabCopy(h, 33, 20);
    ced.TipoInscricao = CnabLerNumero(h, 18, 1) == 1 ? pFisica : pJuridica;
    // Only in this mode is the document itself replaced; the name, code and registration type
    // above are taken from the file in both.
    if (b.LeCedenteRetorno)
        ced.setCNPJCPF(documento);
    b.DataArquivo = CnabLerData(h, 144, 8);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));

    // The occurrence of a segment T (016-017) and its reasons (214-223), "00" and blanks passed over.
    const auto DoVerOcorrencia = [this](TZOVaTitulo &t, const std::string &l) {
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
        // Five reasons of two characters, starting at 214, 216, 218, 220 and 222. They are kept as
        // text, so letter codes survive for the rejection table.
        for (size_t m = 0; m < 5; ++m)
            if (const std::string motivo = CnabCopy(l, 214 + 2 * m, 2); !Trim(motivo).empty() && Trim(motivo) != "00")
                AdicionarMotivo(t, motivo);
    };
    // Walks the return lines and hands segment T to the first function and segment U to the
    // second. T identifies the title and its occurrence; U supplies the amounts paid.
    ZOVaLerSegmentosTU(
        b, aRetorno, true,
        [this, &DoVerOcorrencia](TZOVaTitulo &t, const std::string &l) {
            DoVerOcorrencia(t, l);
            // Reads ten characters, leaving out the check digit that follows them.
            t.setNossoNumero(CnabCopy(l, 47, size_t(fpTamanhoMaximoNossoNum)));
            t.setCarteira(CnabCopy(l, 58, 1));
            t.SeuNumero = CnabCopy(l, 59, 15);
            t.NumeroDocumento = t.SeuNumero;
            t.setVencimento(CnabLerData(l, 74, 8));
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            t.Sacado.Pessoa = CnabCopy(l, 133, 1) == "1" ? pFisica : pJuridica;
            t.Sacado.CNPJCPF = CnabLerTexto(l, 134, 15);
            t.Sacado.NomeSacado = CnabLerTexto(l, 149, 40);
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
        },
        [](TZOVaTitulo &t, const std::string &l) {
            // Has to run before the two assignments below, so that the paid amount from 78-92 is
            // the one that stays in both ValorPago and ValorRecebido.
            LerValoresSegmentoU(t, l);
            t.ValorPago = CnabLerValor(l, 78, 15);
            t.ValorRecebido = t.ValorPago;
        });
}
