// ZOVaOcorrenciasCnab400.h - the occurrence and instruction codes of the CNAB 400 files in the Bradesco style that
// HSBC and Banco do Nordeste answer alike: return occurrences (109-110) with their texts, remittance instructions.
#pragma once

#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaTabelaCodigos.h"

// Return occurrences both ways: a code read as the first row that has it, a member written as the first row that
// has it (code 16 reads as a liquidation and is written for a title paid by cheque; 33 and 99 are read only, their
// members being written as 22 and 03).
inline constexpr TZOVaCodigoTipo kZOVaOcorrenciasCnab400[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoLiquidado},
    {16, toRetornoTituloPagoEmCheque},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoRecebimentoInstrucaoAlterarDados},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular},
    {27, toRetornoBaixaRejeitada},
    {28, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoOutrosDadosRejeitada},
    {32, toRetornoComandoRecusado},
    {33, toRetornoRecebimentoInstrucaoAlterarDados},
    {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoDesagendamentoDebitoAutomatico},
    {99, toRetornoRegistroRecusado},
};

inline constexpr TZOVaCodigoTexto kZOVaDescricoesOcorrenciaCnab400[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação normal"},
    {9, "09-Baixado Automaticamente via Arquivo"},
    {10, "10-Baixado conforme instruções da Agência"},
    {11, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Vencimento Alterado"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Titulo Pago em Cheque - Vinculado"},
    {17, "17-Liquidação após baixa ou Título não registrado"},
    {18, "18-Acerto de Depositária"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, "21-Acerto do Controle do Participante"},
    {22, "22-Titulo com Pagamento Cancelado"},
    {23, "23-Entrada do Título em Cartório"},
    {24, "24-Entrada rejeitada por CEP Irregular"},
    {27, "27-Baixa Rejeitada"},
    {28, "28-Débito de tarifas/custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Outros Dados Rejeitados"},
    {31, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
    {32, "32-Instrução Rejeitada"},
    {34, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, "35-Desagendamento do débito automático"},
    {38, "38-Liquidação de título não registrado - em dinheiro"},
};

// Remittance instructions (109-110) both ways; any other member or code registers ("01").
inline constexpr TZOVaCodigoTipo kZOVaInstrucoesCnab400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

// The occurrence of a return code by a bank's own rows first, then the shared ones.
inline TZOVaTipoOcorrencia ZOVaOcorrenciaCnab400(std::span<const TZOVaCodigoTipo> proprias, int codigo)
{
    if (auto t = ZOVaProcurarTipo(proprias, codigo))
        return *t;
    return ZOVaProcurarTipo(kZOVaOcorrenciasCnab400, codigo).value_or(toRetornoOutrasOcorrencias);
}

// The code written for a member by a bank's own rows first, then the shared ones; "02" for any other member.
inline std::string ZOVaCodigoOcorrenciaCnab400(std::span<const TZOVaCodigoTipo> proprias, TZOVaTipoOcorrencia t)
{
    if (auto c = ZOVaProcurarCodigo(proprias, t))
        return CnabZeros(*c, 2);
    return CnabZeros(ZOVaProcurarCodigo(kZOVaOcorrenciasCnab400, t).value_or(2), 2);
}

// The text of the code a member is written as (an empty text for a code without one).
inline std::string ZOVaDescricaoOcorrenciaCnab400(std::string_view codigo)
{
    const char *texto = ZOVaProcurarTexto(kZOVaDescricoesOcorrenciaCnab400, int(CnabNumero(codigo)));
    return texto ? texto : "";
}

// The instruction code of a title's remittance occurrence (109-110), "01" for a registration.
inline std::string ZOVaInstrucaoCnab400(const TZOVaTitulo &t)
{
    return CnabZeros(ZOVaProcurarCodigo(kZOVaInstrucoesCnab400, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
}

// The species code of the detail (148-149) by a bank's table, a species it does not list as typed; one that does
// not fit the two positions raises EZOVaBoletoException naming the bank (`banco`).
inline std::string ZOVaEspecieCnab400(std::span<const TZOVaCodigoTexto> especies, std::string_view especieDoc,
                                      std::string_view banco)
{
    const std::string especie = Trim(especieDoc);
    for (const TZOVaCodigoTexto &e : especies)
        if (especie == e.Texto)
            return CnabZeros(e.Codigo, 2);
    if (especie.size() > 2)
        throw EZOVaBoletoException("Espécie de documento \"" + especie + "\" sem código no " + std::string(banco));
    return especie;
}
