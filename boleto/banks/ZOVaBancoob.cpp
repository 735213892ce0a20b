// ZOVaBancoob.cpp - Sicoob (756), "Layout CNAB 240 - Sicoob" and the Sicoob CNAB 400 collection layout.
#include "boleto/banks/ZOVaBancoob.h"

#include <cmath>

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaSegmentos240.h"

namespace
{

// ----- return occurrences --------------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {99, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {21, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoBaixaPorProtesto},
    {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoDadosAlterados},
    {28, toRetornoDebitoTarifas},
    {30, toRetornoAlteracaoDadosRejeitados},
    {40, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {43, toRetornoRecebimentoInstrucaoAlterarTipoCobranca},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {98, toRetornoProtestado},
};

// The code printed for a member: not the inverse of the table above (the manual's two lists differ).
constexpr TZOVaCodigoTipo kCodigoDoTipo[] = {
    {13, toRetornoAbatimentoCancelado},
    {12, toRetornoAbatimentoConcedido},
    {30, toRetornoAlteracaoDadosRejeitados},
    {25, toRetornoBaixaPorProtesto},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaSolicitada},
    {7, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
    {27, toRetornoDadosAlterados},
    {98, toRetornoDebitoCustasAntecipadas},
    {20, toRetornoDebitoEmConta},
    {28, toRetornoDebitoTarifas},
    {96, toRetornoDespesasProtesto},
    {97, toRetornoDespesasSustacaoProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {22, toRetornoEnderecoSacadoAlterado},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {26, toRetornoInstrucaoRejeitada},
    {6, toRetornoLiquidado},
    {15, toRetornoLiquidadoEmCartorio},
    {21, toRetornoNomeSacadoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {3, toRetornoRegistroRecusado},
    {11, toRetornoTituloEmSer},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {14, toRetornoVencimentoAlterado},
};

// Keyed by the code TipoOCorrenciaToCod prints, not by the code read from a return file. Code 20
// shows the difference: kRetorno reads it as the instruction to stop a protest, while
// kCodigoDoTipo prints it for toRetornoDebitoEmConta, whose text is the one listed here.
constexpr TZOVaCodigoTexto kTexto[] = {
    {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    {3, "03-COMANDO RECUSADO"},
    {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
    {6, "06-LIQUIDAÇÃO NORMAL"},
    {9, "09-BAIXA DE TÍTULO"},
    {10, "10-BAIXA SOLICITADA"},
    {11, "11-TÍTULOS EM SER"},
    {12, "12-ABATIMENTO CONCEDIDO"},
    {13, "13-ABATIMENTO CANCELADO"},
    {14, "14-ALTERAÇÃO DE VENCIMENTO"},
    {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {20, "20-DÉBITO EM CONTA"},
    {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
    {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {23, "23-ENCAMINHADO A PROTESTO"},
    {24, "24-SUSTAR PROTESTO"},
    {25, "25-BAIXADO E PROTESTADO"},
    {26, "26-INSTRUÇÃO REJEITADA"},
    {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {28, "28-DÉBITO DE TARIFAS/CUSTAS"},
    {30, "30-ALTERAÇÃO DADOS REJEITADA"},
    {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {96, "96-DESPESAS DE PROTESTO"},
    {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
};

// ----- remittance codes ----------------------------------------------------------------------------------------

constexpr TZOVaCodigoTipo kRemessa400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarDadosPagador},
    {31, toRemessaOutrasOcorrencias},
    {34, toRemessaBaixaporPagtoDiretoCedente},
};

// Not interchangeable with kRemessa400, since some numbers mean different things: 8 changes the
// control number there and cancels a discount here, 11 waives interest there and cancels the
// protest instruction here. Registration is in neither table; the writers use 1 when the lookup
// finds nothing.
constexpr TZOVaCodigoTipo kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// ----- reasons (CNAB 240 manual, "Motivo da Ocorrência") -------------------------------------------------------

constexpr TZOVaCodigoTexto kRejeicao[] = {
    {0, "Outros Motivos"},
    {1, "Código do Banco Inválido"},
    {8, "Nosso Número Inválido"},
    {9, "Nosso Número Duplicado"},
    {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {37, "ódigo para Protesto Inválido"},
    {63, "Entrada para Título já Cadastrado"},
    {86, "Seu Número Inválido"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - caixa "
         "postal cheia"},
    {97, "Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {109, "Não autoriza pagamento parcial"},
    {201, "Autoriza recebimento parcial"},
    {205, "Valor Mínimo/Percentual Inválido"},
};

// The numbers overlap with those of kRejeicao and kTarifas, so a reason can only be read together
// with its occurrence. Reason 8 is "Em Cartório" here, "Nosso Número Inválido" among the
// rejections and "Custas de Protesto" among the fees.
constexpr TZOVaCodigoTexto kLiquidacao[] = {
    {1, "Por Saldo"},
    {2, "Por Conta"},
    {3, "Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Por Meio Eletrônico"},
    {7, "Após Feriado Local"},
    {8, "Em Cartório"},
    {9, "Comandada Banco"},
    {10, "Comandada Cliente Arquivo"},
    {11, "Comandada Cliente On-line"},
    {12, "Decurso Prazo - Cliente"},
    {13, "Decurso Prazo - Banco"},
    {14, "Protestado"},
    {15, "Título Excluído"},
    {30, "Liquidação no Guichê de Caixa em Cheque"},
    {31, "Liquidação em banco correspondente"},
    {32, "Liquidação Terminal de Auto-Atendimento"},
    {33, "Liquidação na Internet (Home banking)"},
    {34, "Liquidado Office Banking"},
    {35, "Liquidado Correspondente em Dinheiro"},
    {36, "Liquidado Correspondente em Cheque"},
    {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
};

constexpr TZOVaCodigoTexto kTarifas[] = {
    {1, "Tarifa de Extrato de Posição"},
    {2, "Tarifa de Manutenção de Título Vencido"},
    {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"},
    {5, "Tarifa de Outras Instruções"},
    {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Pagador"},
    {8, "Custas de Protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"},
    {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"},
    {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"},
    {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"},
    {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};

// ----- species -------------------------------------------------------------------------------------------------

constexpr std::pair<const char *, const char *> kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                                                  {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};
// The same abbreviation has another code than in CNAB 400: DM is 02 here and 01 there, DS is 04
// here and 12 there. Each writer must keep to its own table.
constexpr std::pair<const char *, const char *> kEspecies240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
    {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},  {"NPR", "13"}, {"TM", "14"},
    {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},  {"ME", "21"},
    {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};

// Lets the return readers look at a line that may not exist. An empty file gives an empty header,
// which then fails the bank check with a proper message instead of an access past the end.
const std::string &Linha(const TStringList &l, size_t i)
{
    // Static because the function returns a reference that the callers keep; a local string would
    // be gone by the time they read it.
    static const std::string vazia;
    return i < l.Count() ? l[i] : vazia;
}

// Days in the protest field (2 digits); more would be cut into another term.
int64_t DiasProtesto(int dias)
{
    if (dias > 99)
        throw EZOVaBoletoException("Prazo de protesto (" + std::to_string(dias) +
                                   " dias) não cabe nos 2 dígitos do arquivo do Sicoob");
    return dias;
}

// Zero and negative instalments count as the first, so 0 comes out as 001 in the barcode (width 3)
// and as 01 in the records (width 2).
std::string Parcela(const TZOVaTitulo &t, size_t largura)
{
    return CnabZeros(std::max(t.Parcela(), 1), largura);
}

} // namespace

TZOVaBancoob::TZOVaBancoob(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 756;
    fpDigito = 0;
    fpNome = "SICOOB";
    // Seven digits without the check digit. CalcularDigitoVerificador fills the number to this
    // width, the barcode reserves 8 positions for number plus digit, and LerRetorno400 cuts the
    // number it reads back to this length. These places have to change together.
    fpTamanhoMaximoNossoNum = 7;
    fpTamanhoCarteira = 1;
    fpTamanhoConta = 12;
    fpCodigosMoraAceitos = "012";
    // GerarRegistroHeader240 writes these versions in three positions, as 081 in the file header
    // and 040 in the batch header.
    fpLayoutVersaoArquivo = 81;
    fpLayoutVersaoLote = 40;
}

void TZOVaBancoob::IniciarRemessa()
{
    // Both counters restart with each file, also after one that stopped between header and trailer.
    TZOVaBancoClass::IniciarRemessa();
    FNumeroSequencialRegistroNoLote = 0;
    fpValorTotalDocs = 0;
}

// ----- nosso número, printed fields and barcode -----------------------------------------------------------------

std::string TZOVaBancoob::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Sicoob's "cálculo do dígito do Nosso Número": agency (4), client code (10) and number (7) weighted by the
    // cycle 3, 1, 9, 7; 11 minus the remainder, 10 and 11 giving 0.
    const TZOVaCedente &c = Cedente();
    // Builds 21 digits. The zero fill is part of the calculation, because it fixes which weight
    // each digit meets: agency 1, client 19 and number 21 give 0001 0000000019 0000021.
    const std::string texto =
        CnabZeros(c.Agencia(), 4) + CnabZeros(c.CodigoCedente, 10) + CnabZeros(Trim(t.NossoNumero()), 7);
    // The loop below turns characters into values by subtracting '0', so a letter or a hyphen
    // would yield a wrong digit without any error.
    if (!StrIsNumber(texto))
        throw EZOVaBoletoException("Agência, código do cliente e Nosso Número devem ter apenas dígitos: " + texto);
    static constexpr int kPesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (size_t i = 0; i < texto.size(); ++i)
        soma += (texto[i] - '0') * kPesos[i % 4];
    // With agency 1, client 19 and number 21 the sum is 7 + 3 + 9 + 14 + 3 = 36, the remainder 3
    // and the digit 8. Remainders 0 and 1 lead to 11 and 10, which do not fit one position.
    const int dv = 11 - soma % 11;
    return std::to_string(dv >= 10 ? 0 : dv);
}

std::string TZOVaBancoob::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoob::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    const std::string &k = c.CodigoCedente;
    // Splits off the last character of the client code as its digit: 1234567 prints as 123456-7.
    // The empty case needs its own branch, because size() - 1 would wrap around and the second
    // substr would throw; only the agency and the slash are printed then.
    return c.Agencia() + "/" + (k.empty() ? std::string() : k.substr(0, k.size() - 1) + "-" + k.substr(k.size() - 1));
}

std::string TZOVaBancoob::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // An exact comparison, so "01" is refused as well. The wallet fills a single position of the
    // free field, and a longer one would shift everything after it.
    if (t.Carteira() != "1" && t.Carteira() != "3")
        throw EZOVaBoletoException("Carteira Inválida.\r\nUtilize \"1\" ou \"3\".");
    const std::string n = t.NossoNumero() + CalcularDigitoVerificador(t);
    // The pieces add up to the 25 digits of the free field: wallet 1, agency 4, modality 2, client
    // code 7, number with digit 8 and instalment 3. A change to one width has to be made up in
    // another.
    return MontarCodigoBarrasComCampoLivre(t, t.Carteira() + CnabIdentificador("Agência", OnlyNumber(c.Agencia()), 4) +
                                                  CnabIdentificador("Modalidade", Trim(c.Modalidade), 2) +
                                                  CnabIdentificador("Código do Cliente", Trim(c.CodigoCedente), 7) +
                                                  CnabIdentificador("Nosso Número", n, 8) + Parcela(t, 3));
}

// ----- code tables ----------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoob::CodOcorrenciaToTipo(int codigo) const
{
    // A code missing from the table, such as 16, is not an error: the title is still read, with
    // the generic occurrence.
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoob::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    // Reading and printing a code need not give the same number back: 21 from a file becomes
    // toRetornoRecebimentoInstrucaoProtestar, which prints as 19. A type without an entry prints
    // as 02, and TipoOcorrenciaToDescricao builds on that result.
    return CnabZeros(ZOVaProcurarCodigo(kCodigoDoTipo, t).value_or(2), 2);
}

std::string TZOVaBancoob::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const char *texto = ZOVaProcurarTexto(kTexto, StrToIntDef(TipoOCorrenciaToCod(t), 0));
    // A code without a text, such as 07, gives an empty description; constructing the string from
    // the null pointer would be undefined behaviour.
    return texto ? texto : "";
}

// The occurrence picks the table and the reason is looked up in it. Reason 3 after
// toRetornoLiquidado is a cash payment at the counter, after toRetornoDebitoTarifas it is the
// "Tarifa de Sustação".
std::string TZOVaBancoob::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    const char *texto = nullptr;
    switch (t)
    {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado: texto = ZOVaProcurarTexto(kRejeicao, motivo); break;
    case toRetornoBaixaPorProtesto:
    case toRetornoBaixaSimples:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoTransferenciaCarteira: texto = ZOVaProcurarTexto(kLiquidacao, motivo); break;
    case toRetornoDebitoTarifas: texto = ZOVaProcurarTexto(kTarifas, motivo); break;
    // Leaves before the fallback below. An occurrence without a table of reasons gets an empty
    // text, whereas an unlisted reason of a known occurrence gets the text of ZOVaOutrosMotivos.
    default: return {};
    }
    return texto ? texto : ZOVaOutrosMotivos(motivo);
}

TZOVaTipoOcorrencia TZOVaBancoob::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // Reads codes of the CNAB 400 table only. Code 1 is not listed there and reaches
    // toRemessaRegistrar through the fallback, the counterpart of the 1 that
    // GerarRegistroTransacao400 writes for a type it does not find.
    return ZOVaProcurarTipo(kRemessa400, codigo).value_or(toRemessaRegistrar);
}

// ----- CNAB 400 -------------------------------------------------------------------------------------------------

void TZOVaBancoob::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    // Positions follow from the order and widths of the calls, which must total 400. The sequence
    // number is the fixed 000001 because this is the first record; the details derive theirs from
    // the number of lines already in aRemessa, so the header has to be added before them.
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Texto("COBRANÇA")
        .Espacos(7)
        .BrancosEsq(OnlyNumber(c.Agencia()), 4)
        .Brancos(c.AgenciaDigito, 1)
        .Zeros(Trim(c.CodigoCedente), 9)
        .Espacos(6)
        .BrancosEsq(c.Nome, 30)
        .Brancos("756BANCOOBCED", 18)
        .Data(Hoje(), "ddmmyy")
        .Zeros(numeroRemessa, 7)
        .Espacos(287)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoob::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // Only the presence of a wallet is required here; the limit to 1 or 3 is applied by
    // MontarCodigoBarras.
    if (t.Carteira().empty())
        throw EZOVaBoletoException("Carteira Inválida.\r\n");
    std::string especie = Trim(t.EspecieDoc);
    bool achou = false;
    // The loop goes on after a match with especie already holding the code. That does no harm,
    // because no abbreviation in the table looks like a code: DM becomes 01, and 01 matches
    // nothing further.
    for (const auto &[sigla, codigo] : kEspecies400)
        if (especie == sigla)
            especie = codigo, achou = true;
    // A species outside the table is written as the caller typed it, untrimmed and cut or filled
    // to the two positions of the field.
    if (!achou)
        especie = t.EspecieDoc;
    std::string mensagem;
    for (const std::string &l : t.Mensagem)
        mensagem += Trim(l);
    // The lines were joined without a separator, so "A" and "B" become "AB", and what exceeds 40
    // characters is dropped. The second Trim removes a blank left at the edge of the cut.
    mensagem = Trim(CnabCopy(mensagem, 1, 40));

    TZOVaRegistroCNAB r(400);
    // Inserting or widening a field moves everything behind it, including the fields the bank
    // reads by position. Number and digit share 12 positions, so 21 with digit 8 becomes
    // 000000000218. Interest and fine carry four implied decimals: 2.5 is written as 025000, and
    // llround keeps a binary fraction just under the whole number from losing a unit.
    r.Texto("1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .BrancosEsq(OnlyNumber(c.CNPJCPF()), 14)
        .Zeros(OnlyNumber(c.Agencia()), 4)
        .Zeros(c.AgenciaDigito, 1)
        .Zeros(CnabDireita(OnlyNumber(c.Conta()), 8), 8)
        .Brancos(c.ContaDigito, 1)
        .Texto("000000")
        .Brancos(Trim(t.SeuNumero), 25)
        .Zeros(t.NossoNumero() + CalcularDigitoVerificador(t), 12)
        .Texto(Parcela(t, 2))
        .Texto("00")
        .Espacos(7)
        .Texto("000")
        .Texto("0")
        .Texto("00000")
        .Texto("0")
        .Texto("000000")
        .Espacos(4)
        .Texto(c.ResponEmissao == tbCliEmite ? "2" : "1")
        .Zeros(Trim(c.Modalidade), 2)
        .Texto(CnabZeros(ZOVaProcurarCodigo(kRemessa400, t.OcorrenciaOriginal.Tipo).value_or(1), 2))
        .Brancos(Trim(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Zeros(fpNumero, 3)
        .Zeros(OnlyNumber(c.Agencia()), 4)
        .Brancos(c.AgenciaDigito, 1)
        .Brancos(especie, 2)
        .Texto(t.Aceite == atSim ? "1" : "0")
        .Data(t.DataDocumento, "ddmmyy")
        .Zeros(Trim(t.Instrucao1), 2)
        .Zeros(Trim(t.Instrucao2), 2)
        .Zeros(int64_t(std::llround(t.ValorMoraJuros.toDouble() * 10000)), 6)
        .Zeros(int64_t(std::llround(ZOVaMultaPercentual(t) * 10000)), 6)
        .Texto(t.CarteiraEnvio == tceCedente ? "2" : "1")
        .Data(t.DataDesconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Texto("9")
        .Repete('0', 12)
        .Repete('0', 13)
        .Texto(s.Pessoa == pFisica     ? "01"
               : s.Pessoa == pJuridica ? "02"
                                       : "99")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + " " + s.Numero, 37)
        .Brancos(s.Bairro, 15)
        .Brancos(OnlyNumber(s.CEP), 8) // the eight digits: "80010-000" as stored would lose its last one
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2)
        .Brancos(mensagem, 40)
        .Zeros(DiasProtesto(t.DiasDeProtesto()), 2)
        .Espacos(1)
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    // Added only once the record is complete. A refusal while it is being built, for example a
    // protest term over 99 days, leaves aRemessa and therefore the numbering of the next title
    // untouched.
    aRemessa.Add(r.FimMaiusculas());
}

void TZOVaBancoob::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = Linha(aRetorno, 0);
    if (!h.starts_with("02RETORNO"))
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    b.DataArquivo = CnabLerData(h, 95, 6);
    b.NumeroArquivo = int(CnabLerNumero(h, 101, 7));
    // A file with no more than header and trailer has no detail to take the issuer from, so the
    // issuer check is skipped. The date and number of the file are kept, and the title list is
    // emptied so that titles of an earlier file do not pass for the result of this one.
    if (aRetorno.Count() < 3)
    {
        b.ListadeBoletos.Clear();
        return;
    }
    // The first detail speaks for the whole file: issuer document, agency, account and credit date
    // are taken from it and not compared again in the later details.
    const std::string &d = aRetorno[1];
    b.DataCreditoLanc = CnabLerData(d, 111, 6);
    const std::string cnpjcpf = CnabLerTexto(d, 4, 14);
    const std::string agencia = CnabLerTexto(d, 18, 4);
    const std::string conta = CnabLerTexto(d, 23, 8);
    // Another issuer's file is refused: its titles are not this issuer's to settle.
    ValidarDadosRetorno(agencia, conta, OnlyNumber(cnpjcpf), false);
    // Runs after ValidarDadosRetorno, so the issuer is overwritten only by a file that has passed
    // it, and only when the caller asked for the issuer to be read.
    if (b.LeCedenteRetorno)
    {
        ced.Nome = CnabLerTexto(h, 47, 30);
        ced.TipoInscricao = CnabLerNumero(d, 2, 2) == 1 ? pFisica : pJuridica;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        ced.AgenciaDigito = CnabLerTexto(d, 22, 1);
        ced.setConta(conta);
        ced.ContaDigito = CnabLerTexto(d, 31, 1);
    }

    // Emptied only after the issuer check, so a refused file leaves the previous titles in place.
    b.ListadeBoletos.Clear();
    // Skips the header and the last line, the trailer. The test is written as i + 1 < Count()
    // because Count() - 1 would wrap around on an empty list if the size is unsigned.
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (!l.starts_with('1'))
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        // The remittance writes number and digit in 12 positions from 63 on. Taking 11 leaves the
        // digit out and the last seven are the number: 000000000218 gives 00000000021 and then
        // 0000021.
        t.setNossoNumero(CnabDireita(CnabCopy(l, 63, 11), size_t(fpTamanhoMaximoNossoNum)));
        t.setCarteira(CnabCopy(l, 86, 3));
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.DataCredito = CnabLerData(l, 176, 6);
        t.ValorDespesaCobranca = CnabLerValor(l, 182, 7);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
    }
}

// ----- CNAB 240 -------------------------------------------------------------------------------------------------

std::string TZOVaBancoob::GerarRegistroHeader240(int numeroRemessa)
{
    // Segments are numbered within the batch, so the count starts again here and the first segment
    // P becomes 00001.
    FNumeroSequencialRegistroNoLote = 0;
    const TZOVaCedente &c = Cedente();
    const std::string inscricao = c.TipoInscricao == pFisica ? "1" : "2";
    // Taken once, so that the file header and the batch header cannot carry different dates when
    // midnight passes between them.
    const TDateTime agora = Hoje();
    TZOVaRegistroCNAB arq(240);
    arq.Zeros(fpNumero, 3)
        .Texto("0000")
        .Texto("0")
        .Espacos(9)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Brancos(c.Convenio, 20)
        .Texto("0")
        .Zeros(OnlyNumber(c.Agencia()), 4)
        .Texto(c.AgenciaDigito.empty() ? "0" : c.AgenciaDigito.substr(0, 1))
        .Zeros(OnlyNumber(c.Conta()), 12)
        .Texto(c.ContaDigito.empty() ? "0" : c.ContaDigito.substr(0, 1))
        .Brancos(c.DigitoVerificadorAgenciaConta, 1)
        .Brancos(c.Nome, 30)
        .Brancos("SICOOB", 30)
        .Espacos(10)
        .Texto("1")
        .Data(agora, "ddmmyyyy")
        .Data(agora, "hhnnss")
        .Zeros(numeroRemessa, 6)
        .Zeros(fpLayoutVersaoArquivo, 3)
        .Texto("00000")
        .Espacos(69);
    // The file holds a single batch: 0001 here is repeated in the segments that inicio opens, and
    // a second batch would need both places changed.
    TZOVaRegistroCNAB lote(240);
    lote.Zeros(fpNumero, 3)
        .Texto("0001")
        .Texto("1")
        .Texto("R")
        .Texto("01")
        .Espacos(2)
        .Zeros(fpLayoutVersaoLote, 3)
        .Espacos(1)
        .Texto(inscricao)
        .Zeros(OnlyNumber(c.CNPJCPF()), 15)
        .Espacos(20)
        .Texto("0")
        .Zeros(OnlyNumber(c.Agencia()), 4)
        .Zeros(c.AgenciaDigito, 1)
        .Zeros(OnlyNumber(c.Conta()), 12)
        .Zeros(c.ContaDigito, 1)
        .Espacos(1)
        .Brancos(c.Nome, 30)
        .Espacos(80)
        .Zeros(numeroRemessa, 8)
        .Data(agora, "ddmmyyyy")
        .Texto("00000000")
        .Espacos(33);
    // Both headers are returned as one string. GerarRegistroTrailler240 relies on this when it
    // takes one entry off the list count.
    return CnabJuntar(arq, lote);
}

std::string TZOVaBancoob::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // A zero number goes out without a digit, because a digit would make the field look filled.
    // With agency 1 and client 19, number 0 would get digit 3 and the field would read 0000000003.
    const std::string nossoNumero =
        CnabNumero(t.NossoNumero()) == 0 ? t.NossoNumero() : t.NossoNumero() + CalcularDigitoVerificador(t);
    std::string texto;
    for (const std::string &l : t.Mensagem)
        texto += l;
    // Line breaks are removed because records are told apart by them; one inside the message would
    // split segment S into two broken lines.
    texto = StringReplace(StringReplace(texto, "\r", ""), "\n", "");
    // Cuts the joined text into pieces of 40 for segment S: piece 0 starts at character 1, piece 2
    // at 81. Five pieces are written, so text beyond 200 characters is left out.
    const auto peca = [&](size_t i) { return CnabCopy(texto, 1 + 40 * i, 40); };
    // Segment R takes the first two message lines one by one rather than the joined text; a line
    // that does not exist becomes blanks.
    const auto linha = [&](size_t i) { return i < t.Mensagem.Count() ? CnabCopy(t.Mensagem[i], 1, 40) : ""; };
    const std::string movimento = CnabZeros(ZOVaProcurarCodigo(kRemessa240, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
    std::string emissao;
    switch (c.ResponEmissao)
    {
    case tbBancoEmite: emissao = "1"; break;
    case tbBancoReemite: emissao = "3"; break;
    case tbBancoNaoReemite: emissao = "4"; break;
    default: emissao = "2"; break; // the issuer prints (also a pre-printed form)
    }
    // The payer's kind as its document says; the title itself is left as the caller filled it.
    const TZOVaPessoa pessoa = OnlyNumber(s.CNPJCPF).size() > 11 ? pJuridica : pFisica;
    // Species missing from the table go out as 99. Unlike the CNAB 400 detail, the text is
    // compared without trimming, so "DM " also ends as 99.
    std::string especie = "99";
    for (const auto &[sigla, codigo] : kEspecies240)
        if (t.EspecieDoc == sigla)
            especie = codigo;

    std::string protesto;
    switch (t.CodigoNegativacao)
    {
    case cnNegativar: protesto = "8"; break;
    case cnProtestarCorrido:
    case cnProtestarUteis: protesto = "1"; break;
    default: protesto = t.TipoDiasProtesto() == diUteis ? "2" : "1"; break;
    }
    // The term depends on the code chosen above, so the code has to be settled first. Without a
    // positive term the code changes to 3 and the day field is zero: cnNegativar with 0 days is
    // written as 3 and 00, not as 8.
    const int dias = protesto == "8" ? t.DiasDeNegativacao() : t.DiasDeProtesto();
    if (dias <= 0)
        protesto = "3";
    // Interest: the code the amount and kind imply when the title has none; "0" without interest.
    const bool juros = t.ValorMoraJuros > 0;
    std::string codMora = t.CodigoMora().empty() ? "0" : t.CodigoMora().substr(0, 1);
    if (t.CodigoMora().empty() && juros)
        codMora = t.CodigoMoraJuros == cjTaxaMensal ? "2" : "1";
    // A zero amount wins over a code set on the title: CodigoMora 2 without interest is written as
    // 0, so that the code agrees with the empty date and amount in segment P.
    if (!juros)
        codMora = "0";

    // Writes the 17 positions the segments have in common and advances the counter as a side
    // effect. It must be called once per segment, in the order in which the segments are joined at
    // the end.
    const auto inicio = [&](TZOVaRegistroCNAB &r, const char *segmento) {
        r.Zeros(fpNumero, 3)
            .Texto("0001")
            .Texto("3")
            .Zeros(++FNumeroSequencialRegistroNoLote, 5)
            .Texto(segmento)
            .Espacos(1)
            .Texto(movimento);
    };
    // Kept so that a title that fails halfway does not leave a gap. If four segments are written
    // and the next title throws in its segment R, the counter stands at 7 and goes back to 4.
    const int64_t antes = FNumeroSequencialRegistroNoLote;
    try
    {
        TZOVaRegistroCNAB p(240);
        inicio(p, "P");
        // Number, instalment, modality and the fixed 4 follow each other as one group, with
        // modality 02 when the issuer has none. Date and amount of the discount depend on the same
        // test, so a date without an amount is not sent.
        p.Texto("0")
            .Zeros(OnlyNumber(c.Agencia()), 4)
            .Zeros(c.AgenciaDigito, 1)
            .Zeros(OnlyNumber(c.Conta()), 12)
            .Zeros(c.ContaDigito, 1)
            .Espacos(1)
            .Zeros(nossoNumero, 10)
            .Texto(Parcela(t, 2))
            .Zeros(Trim(c.Modalidade).empty() ? "02" : c.Modalidade, 2)
            .Texto("4")
            .Espacos(5)
            .Brancos(t.Carteira(), 1)
            .Texto("0")
            .Espacos(1)
            .Texto(emissao)
            .Texto(t.CarteiraEnvio == tceCedente ? "2" : "1")
            .Brancos(t.NumeroDocumento, 15)
            .Data(t.Vencimento(), "ddmmyyyy")
            .Valor(t.ValorDocumento(), 15)
            .Texto("00000")
            .Espacos(1)
            .Brancos(especie, 2)
            .Texto(t.Aceite == atSim ? "A" : "N")
            .Data(t.DataDocumento, "ddmmyyyy")
            .Texto(codMora)
            .Data(juros ? t.DataMoraJuros : TDateTime(), "ddmmyyyy")
            .Zeros(codMora == "0" ? 0 : CnabCentavos(t.ValorMoraJuros), 15)
            .Texto(TipoDescontoToString(t.TipoDesconto))
            .Data(t.ValorDesconto > 0 ? t.DataDesconto : TDateTime(), "ddmmyyyy")
            .Valor(t.ValorDesconto > 0 ? t.ValorDesconto : Currency(), 15)
            .Valor(t.ValorIOF, 15)
            .Valor(t.ValorAbatimento, 15)
            .Brancos(t.SeuNumero, 25)
            .Texto(protesto)
            .Zeros(dias > 0 ? DiasProtesto(dias) : 0, 2)
            .Texto("0")
            .Espacos(3)
            .Texto("09")
            .Zeros(OnlyNumber(c.Operacao), 10)
            .Espacos(1);

        // The guarantor is optional: without a document its kind is 0 and its document field
        // zeros. The kind comes from av.Pessoa, whereas the payer's kind is derived from the
        // length of the document.
        const TZOVaSacadoAvalista &av = s.SacadoAvalista;
        const auto tipo = [](TZOVaPessoa p) { return p == pFisica ? "1" : p == pJuridica ? "2" : "9"; };
        TZOVaRegistroCNAB q(240);
        inicio(q, "Q");
        ZOVaPagadorSegmentoQ(q, s, tipo(pessoa))
            .Texto(av.CNPJCPF.empty() ? "0" : tipo(av.Pessoa))
            .Zeros(OnlyNumber(av.CNPJCPF), 15)
            .Brancos(av.NomeAvalista, 30)
            .Espacos(10)
            .Texto("000")
            .Espacos(28);

        const bool multa = t.PercentualMulta > 0;
        TZOVaRegistroCNAB r(240);
        // Segment R is written for titles without a fine too, with zeros in the fine fields. The
        // trailer counts four records per title, so leaving a segment out would make its totals
        // wrong.
        inicio(r, "R");
        r.Texto(TipoDescontoToString(t.TipoDesconto2))
            .Data(t.ValorDesconto2 > 0 && t.DataDesconto2.value() > 0 ? t.DataDesconto2 : TDateTime(), "ddmmyyyy")
            .Valor(t.ValorDesconto2 > 0 ? t.ValorDesconto2 : Currency(), 15)
            .Texto("0")
            .Texto("00000000")
            .Repete('0', 15)
            .Texto(!multa ? "0" : (t.MultaValorFixo ? "1" : "2"))
            .Data(multa && t.DataMulta.value() > 0 ? t.DataMulta : TDateTime(), "ddmmyyyy")
            .Zeros(multa ? CnabCentesimos(t.PercentualMulta) : 0, 15)
            .Espacos(10)
            .Brancos(linha(0), 40)
            .Brancos(linha(1), 40)
            .Espacos(20)
            .Data(t.DataLimitePagto.value() > 0 ? t.DataLimitePagto : TDateTime(), "ddmmyyyy")
            .Texto("000")
            .Texto("00000")
            .Espacos(1)
            .Repete('0', 12)
            .Espacos(2)
            .Texto("0")
            .Espacos(9);

        // Carries the joined message text in five fields of 40, which with the 17 common
        // positions, the type and 22 blanks gives 240. It is written even when there is no
        // message, again because of the fixed count of four.
        TZOVaRegistroCNAB seg(240);
        inicio(seg, "S");
        seg.Texto("3");
        for (size_t i = 0; i < 5; ++i)
            seg.Brancos(peca(i), 40);
        seg.Espacos(22);
        std::string registros = CnabJuntar(p, q, r, seg);
        // Added after all four segments are built and joined. The handler below restores only the
        // segment counter, so an amount added earlier would stay in the batch total of a title
        // that was never written.
        fpValorTotalDocs += t.ValorDocumento().toDouble();
        return registros;
    }
    catch (...)
    {
        FNumeroSequencialRegistroNoLote = antes;
        throw;
    }
}

std::string TZOVaBancoob::GerarRegistroTrailler240(TStringList &aRemessa)
{
    // Counts list entries, not lines: one entry holds both headers and each title is one entry
    // with its four segments. Adding the segments to the list separately would break this.
    const int64_t titulos = int64_t(aRemessa.Count()) - 1;
    TZOVaRegistroCNAB lote(240);
    // The batch counts its own header and trailer, the file also the two file records. Three
    // titles give 4 entries, 14 records in the batch and 16 in the file. The total is a double, so
    // it is rounded to whole cents instead of being cut.
    TrailerLote240(lote, 4 * titulos + 2, titulos, int64_t(std::llround(fpValorTotalDocs * 100)));
    TZOVaRegistroCNAB arq(240);
    TrailerArquivo240(arq, 4 * titulos + 4);
    // Cleared once the total is written, so that it does not run into the next batch.
    fpValorTotalDocs = 0;
    return CnabJuntar(lote, arq);
}

void TZOVaBancoob::LerRetorno240(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    const std::string &h = Linha(aRetorno, 0);
    if (CnabCopy(h, 1, 3) != "756")
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string &lote = Linha(aRetorno, 1);
    // Set before the document is cut out below, because the kind decides between 14 and 11 digits.
    // When the issuer is not read from the file, the configured kind decides.
    if (b.LeCedenteRetorno)
        ced.TipoInscricao = CnabCopy(lote, 18, 1) == "1" ? pFisica : pJuridica;
    const std::string nome = CnabLerTexto(h, 73, 30);
    const std::string agencia = CnabLerTexto(h, 53, 5);
    const std::string conta = CnabLerTexto(h, 59, 12);
    const std::string contaDigito = CnabCopy(h, 71, 1);
    b.NumeroArquivo = int(CnabLerNumero(h, 158, 6));
    b.DataArquivo = CnabLerData(h, 144, 8);
    if (CnabLerNumero(lote, 200, 6) != 0) // a day and month of zeros: no date
        b.DataCreditoLanc = CnabLerData(lote, 200, 8);
    // The document field has 15 positions from 19 on, aligned right: a CNPJ is its last 14 and a
    // CPF its last 11, which start at 23.
    const std::string cnpjcpf = ced.TipoInscricao == pJuridica ? Trim(CnabDireita(CnabCopy(lote, 19, 15), 14))
                                                               : Trim(CnabDireita(CnabCopy(lote, 23, 11), 11));
    if (!b.LeCedenteRetorno)
    {
        if (OnlyNumber(cnpjcpf) != OnlyNumber(ced.CNPJCPF()))
            throw EZOVaBoletoException("CNPJ\\CPF do arquivo inválido");
        // Compared as numbers, so zero fill does not matter and 00123 equals 123. The account is
        // compared together with its digit, so 1234 and 5 match an account configured as 12345
        // with an empty digit. The document above is compared digit by digit as text.
        if (CnabNumero(agencia) != CnabNumero(OnlyNumber(ced.Agencia())))
            throw EZOVaBoletoException("Agencia do arquivo " + agencia + " inválida, config " +
                                       OnlyNumber(ced.Agencia()));
        if (CnabNumero(OnlyNumber(conta + contaDigito)) != CnabNumero(OnlyNumber(ced.Conta() + ced.ContaDigito)))
            throw EZOVaBoletoException("Conta do arquivo " + conta + " inválida, config " +
                                       OnlyNumber(ced.Conta() + ced.ContaDigito));
    }
    else
    {
        ced.Nome = nome;
        ced.setCNPJCPF(cnpjcpf);
        ced.setAgencia(agencia);
        ced.AgenciaDigito = "0";
        ced.setConta(conta);
        ced.ContaDigito = contaDigito;
        ced.CodigoCedente = conta + contaDigito;
    }

    // The first function fills a title from its segment T, and the readers passed after it deal
    // with the other segments. Positions in it count from 1 within the line.
    LerSegmentosTU(
        aRetorno,
        [&](TZOVaTitulo &t, const std::string &l) {
            const std::string movimento = CnabCopy(l, 16, 2);
            // Must come before the reasons at the end of this function, because their descriptions
            // are chosen by the occurrence type stored here.
            LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 16, 2)));
            // In a ten-position field as segment P writes it, from 38 to 47, these seven
            // characters are the number without its digit: 0000000218 gives 0000021.
            t.setNossoNumero(CnabCopy(l, 40, 7));
            t.setCarteira(CnabCopy(l, 58, 1));
            t.NumeroDocumento = CnabCopy(l, 59, 15);
            t.setVencimento(CnabLerDataAnoCurto(l, 74));
            t.setValorDocumento(CnabLerValor(l, 82, 15));
            t.SeuNumero = CnabLerTexto(l, 106, 25);
            const std::string pessoa = CnabCopy(l, 133, 1);
            // The document field ends at 148, filled with zeros on the left, so a CPF is read from
            // 138 and a CNPJ from 135. For another kind the document is left as it was.
            if (pessoa == "1")
            {
                t.Sacado.Pessoa = pFisica;
                t.Sacado.CNPJCPF = CnabCopy(l, 138, 11);
            }
            else if (pessoa == "2")
            {
                t.Sacado.Pessoa = pJuridica;
                t.Sacado.CNPJCPF = CnabCopy(l, 135, 14);
            }
            else
                t.Sacado.Pessoa = pOutras;
            t.Sacado.NomeSacado = CnabLerTexto(l, 149, 40);
            t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
            // For these three occurrences the first pair of the reasons also tells how the title
            // was settled or closed. It is stored here as text and still goes through the loop
            // below.
            if (movimento == "06" || movimento == "09" || movimento == "17")
                t.CodigoLiquidacao = CnabCopy(l, 214, 2);
            // Up to five reasons of two digits stand side by side from 214 to 223, and 00 marks an
            // unused place. For an occurrence 06, 0304000000 gives reasons 03 and 04, payment at
            // the counter in cash and electronic clearing.
            for (size_t m = 0; m < 5; ++m)
                if (const int motivo = int(CnabLerInt(l, 214 + 2 * m, 2)); motivo != 0)
                {
                    // Code and description are added in pairs, so the same index in both lists
                    // belongs to the same reason.
                    t.MotivoRejeicaoComando.Add(CnabZeros(motivo, 2));
                    t.DescricaoMotivoRejeicaoComando.Add(
                        CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
                }
        },
        LerSegmentoUFebraban, {.soDetalhes = false}, ZOVaLerSegmentoW(*this));
}
