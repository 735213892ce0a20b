// ZOVaBancoSafraBradesco.cpp - Banco Safra through Bradesco: nosso número and Bradesco's barcode.
#include "boleto/banks/ZOVaBancoSafraBradesco.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaBancoSafra.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrence codes (109-110) of Safra's file and their texts.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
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
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEncaminhadoACartorio},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {42, toRetornoRetiradoDeCartorio},
    {43, toRetornoDespesasProtesto},
};

// The codes here are the same ones as in kRetorno, because TipoOcorrenciaToDescricao first turns
// the type into a code and then looks the text up by it. A return occurrence added to one table
// needs its row in the other.
constexpr TZOVaCodigoTexto kDescricoes[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidacao Normal"},
    {7, "07-Liquidacao Parcial"},
    {9, "09-Baixado Automaticamente"},
    {10, "10-Baixado Conforme Instrucoes"},
    {11, "11-Titulos em Ser (Para Arquivo Mensal)"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Liquidacao em Cartorio"},
    {16, "16-Baixado por Entrega Franco de Pagamento"},
    {19, "19-Confirmacao de Instrucao de Protesto"},
    {20, "20-Confirmacao de Instrucao de Sustacao de Protesto"},
    {23, "23-Titulo Enviado a Cartorio"},
    {40, "40-Baixa de Titulo Protestado"},
    {41, "41-Liquidacao de Titulo Baixado"},
    {42, "42-Titulo Retirado do Cartorio"},
    {43, "43-Despesa de Cartorio"},
};

// Remittance occurrence codes (109-110); 16 and 31 are written but read back as a registration.
constexpr TZOVaCodigoTipo kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaDispensarJuros},
    {16, toRemessaCobrarJurosMora},
    {31, toRemessaAlterarValorTitulo},
};

// Reasons of Safra's file whose texts its manual gives; any other code is "Outros Motivos".
constexpr TZOVaCodigoTexto kMotivos[] = {
    {1, "001-Moeda Invalida"},
    {4, "004-Tipo de IOF Invalido Para Cobranca de Seguros"},
    {13, "013-CEP Fora de Faixa da Cidade"},
    {14, "014-UF Invalida Para CEP da Cidade"},
    {16, "016-CEP Nao Consta na Tabela Safra"},
    {17, "017-CEP Nao Consta na Tabela Banco Correspondente"},
    {28, "028-Nosso Numero Nao Numerico ou Zerado"},
    {29, "029-Nosso Numero Com Digito de Controle Errado"},
    {57, "057-Cliente Bloqueado (Quando Operacao de Desconto e Cliente Sem Numero de Bordero Disponivel)"},
    {85, "085-Codigo Operacao Com PCB Invalido (Operacao Invalida Para Carteira)"},
    {99, "099-Inclusao de Terceira Moeda Invalida"},
    {115, "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
};

} // namespace

// Two bank numbers live side by side: 237 identifies the bank the titles are charged through, and
// 422 is the correspondent that owns the file layout.
TZOVaBancoSafraBradesco::TZOVaBancoSafraBradesco(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 237;
    fpDigito = 2;
    fpNome = "Banco Safra";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 7;
    fpTamanhoCarteira = 2;
    // LerRetorno400 compares this with positions 77-79 of the return header, so changing it
    // changes which files are accepted.
    fpNumeroCorrespondente = 422;
}

// Two-digit year that goes in front of the nosso número: a document dated 5 March 2024 gives "24".
// Without a document date it falls back to today, so the result then depends on the day of the
// call. The check digit, the barcode and the printed nosso número all take the year from here and
// so agree with each other.
std::string TZOVaBancoSafraBradesco::Ano(const TZOVaTitulo &t) const
{
    return FormatDateTime("yy", t.DataDocumento.value() > 0 ? t.DataDocumento : Hoje());
}

std::string TZOVaBancoSafraBradesco::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // The calculator is a member reused from call to call, so it is set up again here before
    // Calcular, and the digit is taken from it right after. The multiplier limit of 7 is this
    // bank's own setting on top of the standard calculation.
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(7);
    // The digit covers carteira, year and nosso número, with widths 2, 2 and 9. The year is part
    // of the sum, so the same number issued in another year can have another digit.
    fpModulo.setDocumento(CnabIdentificador("Carteira", t.Carteira(), 2) + Ano(t) +
                          CnabIdentificador("Nosso Número", t.NossoNumero(), 9));
    fpModulo.Calcular();
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

std::string TZOVaBancoSafraBradesco::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    // Goes from type to code to text. A type without a code becomes "02" on the way and so gets
    // the text of code 2; the empty string would appear just for a code present in kRetorno but
    // absent from kDescricoes.
    const char *texto = ZOVaProcurarTexto(kDescricoes, int(CnabNumero(TipoOCorrenciaToCod(t))));
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoSafraBradesco::CodOcorrenciaToTipo(int codigo) const
{
    // The mapping does not round-trip for unknown codes: 99, for example, becomes
    // toRetornoOutrasOcorrencias, which has no row in kRetorno, and TipoOCorrenciaToCod turns that
    // into "02".
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoSafraBradesco::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, t).value_or(2), 2);
}

// The occurrence is ignored, since one list of reasons serves every occurrence. Reason 13 gives
// its text from kMotivos, while 5, which is not listed, gives "005 - Outros Motivos".
std::string TZOVaBancoSafraBradesco::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia, int motivo) const
{
    const char *texto = ZOVaProcurarTexto(kMotivos, motivo);
    return texto ? texto : CnabZeros(motivo, 3) + " - Outros Motivos";
}

TZOVaTipoOcorrencia TZOVaBancoSafraBradesco::CodOcorrenciaToTipoRemessa(int codigo) const
{
    // This test has to come before the lookup: kRemessa holds 16 and 31 for writing, and the
    // lookup would otherwise return their own types.
    if (codigo == 16 || codigo == 31)
        return toRemessaRegistrar;
    // Code 1 has no row in the table and lands on the fallback, which mirrors
    // GerarRegistroTransacao400 writing "01" for a type it does not find.
    return ZOVaProcurarTipo(kRemessa, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaBancoSafraBradesco::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    // Bradesco's free field receives an eleven-position nosso número, made here of the two-digit
    // year and the nine positions of Safra's number. The order must match the one used for the
    // check digit.
    return MontarCodigoBarrasComCampoLivre(
        t, ZOVaCampoLivreBradesco(Cedente(), CnabIdentificador("Carteira", t.Carteira(), 2),
                                  Ano(t) + CnabIdentificador("Nosso Número", t.NossoNumero(), 9)));
}

std::string TZOVaBancoSafraBradesco::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    // With carteira "9", a 2024 document and number "000000123", the result is "9/24 000000123-"
    // followed by the check digit. Carteira and number appear as the title holds them.
    return t.Carteira() + "/" + Ano(t) + " " + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoSafraBradesco::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Must run before the details and the trailer of a remittance: it clears the count and the total
// they build up, and keeps the remittance number that both write later.
void TZOVaBancoSafraBradesco::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    fQuantidade400 = 0;
    fTotal400 = 0;
    fNumeroRemessa = numeroRemessa;
    aRemessa.Add(ZOVaHeaderSafra400(Cedente(), Hoje(), numeroRemessa));
}

void TZOVaBancoSafraBradesco::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    // Every refusal below happens before the line is added and the totals change, so a title that
    // throws leaves no trace in the remittance or its trailer.
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    // Position 108 is written as "1" for simple and "2" for linked collection, so any other kind
    // would go out as linked if it got past this test.
    if (t.CaracTitulo != tcSimples && t.CaracTitulo != tcVinculada)
        throw EZOVaBoletoException("Título " + t.NumeroDocumento +
                                   ": o Banco Safra através do Bradesco só registra cobrança simples ou vinculada");
    // Positions 216-218 are the tail of the fine field: an abatement has no room of its own in this detail.
    if (t.ValorAbatimento > 0)
        throw EZOVaBoletoException("Título " + t.NumeroDocumento +
                                   ": o Banco Safra através do Bradesco não recebe abatimento nesta remessa");
    // Days to protest, for positions 106-107. They stay at zero unless the second instruction is
    // "10" and the protest date falls after the due date: due on 10 March with protest on 15 March
    // gives 5, written "05". More than 99 days would not fit the two positions.
    int dias = 0;
    if (t.Instrucao2 == "10" && t.DataProtesto().value() > 0 && t.DataProtesto() > t.Vencimento())
    {
        dias = DaysBetween(t.Vencimento(), t.DataProtesto());
        if (dias > 99)
            throw EZOVaBoletoException("Protesto em " + std::to_string(dias) +
                                       " dias não cabe nas duas posições da remessa");
    }
    const std::string especie = ZOVaEspecieSafra(UpperCase(t.EspecieDoc), t.EspecieDoc);
    const std::string pessoa = s.Pessoa == pFisica ? "01" : s.Pessoa == pJuridica ? "02" : "03"; // also at 219
    // Agency and its digit together fill five positions, 143-147. "1234" with digit "5" gives
    // "12345"; without a digit it is filled on the right and gives "12340", and a longer value is
    // cut to its first five digits.
    const std::string agencia = OnlyNumber(c.Agencia() + c.AgenciaDigito);
    const auto dataOuZeros = [](TDateTime d) { return d.value() > 0 ? d : TDateTime(); };

    // The fields are laid down one after another up to position 218, so changing one width shifts
    // everything behind it. The nosso número falls at 63-71, the collection kind at 108 and the
    // occurrence at 109-110, the same places LerRetorno400 reads them from.
    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(pessoa)
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Identificador("Código do Cedente", c.CodigoCedente, 14)
        .Espacos(31)
        .Identificador("Nosso Número", t.NossoNumero(), 9)
        .Espacos(30)
        .Texto("000 ")
        .Zeros(int64_t(dias), 2)
        .Texto(t.CaracTitulo == tcSimples ? "1" : "2")
        .Zeros(ZOVaProcurarCodigo(kRemessa, t.OcorrenciaOriginal.Tipo).value_or(1), 2)
        .Brancos(CnabSemControle(t.SeuNumero), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("237")
        .Texto(agencia.size() > 5 ? agencia.substr(0, 5) : agencia + std::string(5 - agencia.size(), '0'))
        .Brancos(especie, 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Identificador("Instrução 1", Trim(t.Instrucao1), 2)
        .Identificador("Instrução 2", Trim(t.Instrucao2), 2)
        .Valor(t.ValorMoraJuros, 13)
        .Data(dataOuZeros(t.DataDesconto), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Zeros(int64_t(0), 13)
        .Data(dataOuZeros(t.DataMulta), "ddmmyy")
        .Zeros(CnabCentesimos(ZOVaMultaPercentual(t)), 4)
        .Texto("000");
    // The CEP is filled with zeros on the right to eight digits: "01310-100" gives "01310100",
    // "01310" gives "01310000" and an empty one eight zeros. The line count is taken before this
    // record is added, as the sequence is worked out from the lines already there.
    ZOVaSacadoSafra400(r, s, (OnlyNumber(s.CEP) + "00000000").substr(0, 8), fNumeroRemessa, aRemessa.Count());
    aRemessa.Add(r.FimMaiusculas());
    // Summed in whole cents, so 10.50 adds 1050 and the trailer total gathers no rounding error
    // from fractions.
    fTotal400 += CnabCentavos(t.ValorDocumento());
    ++fQuantidade400;
}

// Call it once the last detail is in: it writes the count and total as they stand and does not
// clear them, which is left to the next header.
void TZOVaBancoSafraBradesco::GerarRegistroTrailler400(TStringList &aRemessa)
{
    aRemessa.Add(ZOVaTrailerSafra400(fQuantidade400, fTotal400, fNumeroRemessa, aRemessa.Count()));
}

std::string TZOVaBancoSafraBradesco::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("O Banco Safra através do Bradesco não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoSafraBradesco::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    // Ends in the header's exception, so both CNAB 240 steps refuse with one message; the title's
    // index is just an argument that the header ignores.
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoSafraBradesco::LerRetorno240(const TStringList &aRetorno)
{
    TZOVaBancoClass::LerRetorno240(aRetorno); // no layout of its own: the FEBRABAN return
}

void TZOVaBancoSafraBradesco::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    // The files are Safra's: the header names 422, not Bradesco's 237.
    const int banco = aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1;
    // An empty file gives -1 and is refused here too. The title list is cleared after this test,
    // so a file from another bank leaves the current titles in place.
    if (banco != fpNumeroCorrespondente)
        throw EZOVaBoletoException(b.NomeArqRetorno + " não é um arquivo de retorno do " + Nome());
    b.ListadeBoletos.Clear();
    if (aRetorno.Count() < 3) // header and trailer: no titles, and no payer line to read the document from
        return;
    const std::string &header = aRetorno[0];
    const std::string &primeiro = aRetorno[1];
    // Agency, account and digit are slices of this same 14-position code. In "12340001234509" the
    // agency is "1234", the account "0012345" and the digit "9"; positions 31 and 39 are skipped.
    const std::string codigoEmpresa = Trim(CnabCopy(header, 27, 14));
    const std::string agencia = Trim(CnabCopy(header, 27, 4));
    const std::string conta = Trim(CnabCopy(header, 32, 7));
    const std::string contaDigito = Trim(CnabCopy(header, 40, 1));
    b.NumeroArquivo = int(CnabLerNumero(header, 392, 3));
    b.DataArquivo = CnabLerData(header, 95, 6);
    // The document field spans 4-17. For an individual, type 1, the eleven digits of the CPF sit
    // at its right end, from position 7; otherwise all 14 positions are taken.
    const bool fisica = CnabLerNumero(primeiro, 2, 2) == 1;
    const std::string documento = fisica ? CnabCopy(primeiro, 7, 11) : CnabCopy(primeiro, 4, 14);
    ValidarDadosRetorno(agencia, conta, "", false);
    // The configured code is zero-filled to 14 positions to compare with the file's. When the
    // holder's data is to be read from the file, the test is skipped, as that code is about to be
    // replaced.
    if (!b.LeCedenteRetorno && codigoEmpresa != CnabZeros(c.CodigoCedente, 14))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido.");
    c.TipoInscricao = fisica ? pFisica : pJuridica;
    if (b.LeCedenteRetorno)
    {
        c.setCNPJCPF(documento);
        c.CodigoCedente = codigoEmpresa;
        c.Nome = CnabLerTexto(header, 47, 30);
        c.setAgencia(agencia);
        c.setConta(conta);
        c.ContaDigito = contaDigito;
    }

    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        // The title is created in the list and filled through the reference, so nothing needs to
        // be added at the end of the loop.
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        t.setNossoNumero(CnabCopy(l, 63, 9));
        t.setCarteira(CnabCopy(l, 108, 1));
        LerOcorrencia(t.OcorrenciaOriginal, int(CnabLerNumero(l, 109, 2)));
        // Zero at 105-107 means no reason, and the title then gets none.
        if (CnabLerInt(l, 105, 3) > 0) // a reason under any occurrence
            AdicionarMotivo(t, CnabCopy(l, 105, 3));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        t.DataCredito = CnabLerData(l, 296, 6);
    }
}
