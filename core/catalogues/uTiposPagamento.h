// uTiposPagamento: the payment types as bound parameters, for SQL that compares `id_tipo_pagamento` with several of
// them (`dp.id_tipo_pagamento = :pg_carteira`). Statements that name none of them are not affected by the extra
// parameters.
#pragma once

#include "core/catalogues/uCodigos.h"
#include "core/data/DBConnection.h"

inline TDBParams ParametrosTiposPagamento()
{
    return {P("pg_dinheiro", kPagamentoDinheiro),
            P("pg_carteira", kPagamentoCarteira),
            P("pg_cartao_credito", kPagamentoCartaoCredito),
            P("pg_cartao_debito", kPagamentoCartaoDebito),
            P("pg_cheque", kPagamentoCheque),
            P("pg_renegociacao", kPagamentoRenegociacao),
            P("pg_boleto", kPagamentoBoleto),
            P("pg_haver", kPagamentoHaver)};
}

// The same, added to a statement's own parameters.
inline TDBParams ComTiposPagamento(TDBParams params)
{
    params += ParametrosTiposPagamento();
    return params;
}

// The same, given to a dataset before it opens.
template <class TConsulta>
void DefineTiposPagamento(TConsulta &q)
{
    for (const TDBParam &p : ParametrosTiposPagamento())
        q.setParam(p.name, p.value);
}
