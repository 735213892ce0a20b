// uCodigos: the codes of the catalogues the schema seeds (the states of the fiscal documents, the operations and
// their types, the payment types, the states of a title), named as their rows are, so that SQL binds them by name
// (`WHERE id_status = :fila`, `P("fila", stnFila)`) and a code is written in one place only.
#pragma once

// The `status` rows the NF-e and NFC-e mirror (`nfe.id_status`) stores.
enum TStatusNfe
{
    stnEdicao = 0,
    stnAprovada = 1,
    stnCancelada = 2,
    stnInutilizada = 3,
    stnDenegada = 4,
    stnRejeitada = 5,
    stnFila = 6,
    stnContingencia = 7,
    stnEncerrada = 8
};

// The same `status` rows as the MDF-e (`mdfe.id_status`) uses them.
enum TStatusMdfe
{
    stmEdicao = 0,
    stmAutorizado = 1,
    stmDenegado = 4,
    stmRejeitado = 5,
    stmFila = 6,
    stmEncerrado = 8
};

// `operacao` rows (`documento.id_operacao`, `nfe.id_operacao`).
inline constexpr int kOperacaoRomaneio = 1;             // "ROMANEIO": the sale
inline constexpr int kOperacaoEntradaNfe = 5;           // "ENTRADA DE MERCADORIA POR NFE": physical and fiscal stock
inline constexpr int kOperacaoEntradaManual = 6;        // "ENTRADA DE MERCADORIA": physical stock only
inline constexpr int kOperacaoNfe = 9;                  // "NOTA FISCAL ELETRONICA"
inline constexpr int kOperacaoDevolucaoVendaNfe = 10;   // "DEVOLUÇÃO DE VENDA - NFE"
inline constexpr int kOperacaoDevolucaoCompraNfe = 11;  // "DEVOLUÇÃO DE COMPRA - NFE"
inline constexpr int kOperacaoDevolucaoRomaneio = 12;   // "DEVOLUÇÃO ROMANEIO": the return of a sale
inline constexpr int kOperacaoNfce = 13;                // "CUPOM FISCAL ELETRONICO"
inline constexpr int kOperacaoRetornoSimbolicoNfe = 16; // "RETORNO SIMBÓLICO - NFE"
inline constexpr int kOperacaoDevolucaoEntrada = 17;    // "DEVOLUÇÃO DE ENTRADA"
inline constexpr int kOperacaoComanda = 19;             // "COMANDA"

// `tipo_operacao` rows (`operacao.id_tipo_operacao`, the numbering series of `tipo_operacao_numero`).
inline constexpr int kTipoOperacaoOrcamento = 2; // "ORÇAMENTO": it and the types below it (the sale) may be cloned
inline constexpr int kTipoOperacaoNfe = 29;
inline constexpr int kTipoOperacaoNfce = 33;
inline constexpr int kTipoOperacaoNumeroEntrada = 34; // "ENTRADA DE MERCADORIA": the numbering series of entries
inline constexpr int kTipoOperacaoRecibo = 35;
inline constexpr int kTipoOperacaoRenegociacao = 36;
inline constexpr int kTipoOperacaoComanda = 42;
inline constexpr int kTipoOperacaoDevolucaoRomaneio = 39; // "DEVOLUÇÃO DE ROMANEIO": the numbering of sale returns
inline constexpr int kTipoOperacaoDevolucaoCompra = 40;   // "DEVOLUÇÃO DE COMPRA": the numbering of entry returns

// `ti` rows of a document's children: the kind of an instalment (`documento_parcela.id_ti_tipo_parcela`) and of
// an attendant (`documento_atendimento.id_ti_tipo_atendimento`).
inline constexpr int kTipoParcelaDocumento = 11001; // the document's own instalment
inline constexpr int kTipoParcelaFrete = 11002;     // the freight bill of an entry
inline constexpr int kTipoAtendimentoVendedor = 12001;

// `tipo_pagamento` rows (`id_tipo_pagamento` of instalments, titles and statement entries).
inline constexpr int kPagamentoDinheiro = 1;      // "DINHEIRO"
inline constexpr int kPagamentoCarteira = 2;      // "CARTEIRA": on account
inline constexpr int kPagamentoCartaoCredito = 3; // "CARTÃO CRÉDITO"
inline constexpr int kPagamentoCartaoDebito = 4;  // "CARTÃO DÉBITO"
inline constexpr int kPagamentoCheque = 5;        // "CHEQUE"
inline constexpr int kPagamentoRenegociacao = 6;  // "RENEGOCIAÇÃO"
inline constexpr int kPagamentoBoleto = 7;        // "BOLETO"
inline constexpr int kPagamentoHaver = 8;         // "HAVER": the customer's credit
// The types a sale's instalment is given at the counter and in the conference: cash, on account, cards and
// cheque; boleto, renegotiation and credit come by other roads.
constexpr bool PagamentoDeBalcao(int tipo)
{
    return tipo == kPagamentoDinheiro || tipo == kPagamentoCarteira || tipo == kPagamentoCartaoCredito ||
           tipo == kPagamentoCartaoDebito || tipo == kPagamentoCheque;
}

// The state of a title as fn_financeiro gives it (its `status` column).
inline constexpr int kTituloQuitado = 1;
inline constexpr int kTituloParcial = 2;
inline constexpr int kTituloAberto = 3;

// The states of a schedule slot (`agenda.age_state`).
namespace EstadoAgenda
{
constexpr int Aberto = 0;     // free, or booked and the animal not yet received (a null state reads as this)
constexpr int EmExecucao = 1; // animal received
constexpr int Executado = 2;  // services finished, ready to be collected
constexpr int Reservado = 3;  // held for an animal
constexpr int Entregue = 4;   // check-out done
constexpr int Cancelado = 9;  // released with a reason
} // namespace EstadoAgenda
