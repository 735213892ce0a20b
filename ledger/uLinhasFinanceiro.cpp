// uLinhasFinanceiro: the statements of extrato and receber, from one column list each.
#include "ledger/uLinhasFinanceiro.h"

#include <QStringList>

#include <span>

namespace
{

// One column: its row's member and, for a member left null, what the server puts in its place.
template <class L>
struct TColunaLinha
{
    const char *nome;
    QVariant L::*membro;
    const char *naFalta = nullptr;
};

const TColunaLinha<TLinhaExtrato> kColunasExtrato[] = {
    {"id", &TLinhaExtrato::id, "gera_id('seq_extrato_id')"},
    {"id_conta_banco", &TLinhaExtrato::idContaBanco, "(SELECT id_conta_banco FROM caixa WHERE id = :id_caixa)"},
    {"id_tipo_pagamento", &TLinhaExtrato::idTipoPagamento},
    {"id_caixa", &TLinhaExtrato::idCaixa},
    {"id_extrato_exclusao", &TLinhaExtrato::idExtratoExclusao},
    {"id_extrato_anterior", &TLinhaExtrato::idExtratoAnterior},
    {"id_recibo", &TLinhaExtrato::idRecibo},
    {"id_pessoa", &TLinhaExtrato::idPessoa},
    {"id_cheque", &TLinhaExtrato::idCheque},
    {"id_cartao", &TLinhaExtrato::idCartao},
    {"ext_tipo_movimento", &TLinhaExtrato::tipoMovimento},
    {"ext_emissao", &TLinhaExtrato::emissao, "current_date"},
    {"ext_valor", &TLinhaExtrato::valor},
    {"ext_conciliado", &TLinhaExtrato::conciliado},
};

const TColunaLinha<TLinhaReceber> kColunasReceber[] = {
    {"id", &TLinhaReceber::id, "gera_id('seq_receber_id')"},
    {"id_empresa", &TLinhaReceber::idEmpresa},
    {"id_pessoa", &TLinhaReceber::idPessoa},
    {"id_regra_contabil", &TLinhaReceber::idRegraContabil},
    {"id_tipo_pagamento", &TLinhaReceber::idTipoPagamento},
    {"id_pessoa_endereco", &TLinhaReceber::idPessoaEndereco},
    {"rec_numero", &TLinhaReceber::numero},
    {"rec_emissao", &TLinhaReceber::emissao, "current_date"},
    {"rec_valor", &TLinhaReceber::valor},
    {"rec_vencimento", &TLinhaReceber::vencimento},
    {"rec_observacao", &TLinhaReceber::observacao},
    {"rec_seq_parcela", &TLinhaReceber::seqParcela},
    {"rec_inativo", &TLinhaReceber::inativo, "false"},
};

// "(a, b) VALUES (:a, COALESCE(:b, default))" of a column list, and the row's values under the columns' names.
template <class L>
QString colunasEValores(std::span<const TColunaLinha<L>> colunas)
{
    QStringList nomes, valores;
    for (const TColunaLinha<L> &c : colunas)
    {
        const QString nome = QLatin1String(c.nome);
        nomes << nome;
        valores << (c.naFalta ? QStringLiteral("COALESCE(:%1, %2)").arg(nome, QLatin1String(c.naFalta))
                              : QLatin1Char(':') + nome);
    }
    return QStringLiteral("(%1) VALUES (%2)").arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

template <class L>
TDBParams valoresDaLinha(std::span<const TColunaLinha<L>> colunas, const L &linha)
{
    TDBParams p;
    for (const TColunaLinha<L> &c : colunas)
        p.append({QLatin1String(c.nome), linha.*c.membro});
    return p;
}

template <class L, std::size_t N>
int insereLinha(TDBConnection &c, const char *tabela, const TColunaLinha<L> (&colunas)[N], const L &linha)
{
    const std::span<const TColunaLinha<L>> lista(colunas);
    return c
        .exec(QStringLiteral("INSERT INTO %1 %2 RETURNING id").arg(QLatin1String(tabela), colunasEValores(lista)),
              valoresDaLinha(lista, linha))
        .integer(0, QStringLiteral("id"));
}

} // namespace

int InsereExtrato(TDBConnection &c, const TLinhaExtrato &l)
{
    return insereLinha(c, "extrato", kColunasExtrato, l);
}

const char *const MSG_CAIXA_FECHADO_LANCAMENTO = "Este caixa já está fechado.";

bool CaixaFechado(TDBConnection &c, const QVariant &idCaixa)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT cai_fechamento_data_hora IS NOT NULL AS fechado FROM caixa WHERE "
                                              "id = :c FOR SHARE"),
                               {P("c", idCaixa)});
    return r.isEmpty() || r.boolean(0, QStringLiteral("fechado"));
}

int InsereReceber(TDBConnection &c, const TLinhaReceber &l)
{
    return insereLinha(c, "receber", kColunasReceber, l);
}

void EncadeiaExtrato(TDBConnection &c, int de, int para)
{
    c.exec(QStringLiteral("UPDATE extrato SET id_extrato_seguinte = :s WHERE id = :i"), {P("s", para), P("i", de)});
}

void ConciliaExtrato(TDBConnection &c, int idExtrato, const QVariant &data)
{
    c.exec(QStringLiteral("UPDATE extrato SET ext_conciliado = :d WHERE id = :id"), {P("d", data), P("id", idExtrato)});
}

void PessoaDoTituloNoExtrato(TDBConnection &c, int idExtrato, const QString &tabelaTitulo, int idTitulo)
{
    const QString tabela = tabelaTitulo == QLatin1String("pagar") ? QStringLiteral("pagar") : QStringLiteral("receber");
    c.exec(QStringLiteral("UPDATE extrato SET id_pessoa = (SELECT id_pessoa FROM %1 WHERE id = :t) WHERE id = :x")
               .arg(tabela),
           {P("t", idTitulo), P("x", idExtrato)});
}

void BoletoDoReceber(TDBConnection &c, int idReceber, const QVariant &idBoleto)
{
    c.exec(QStringLiteral("UPDATE receber SET id_boleto = :b WHERE id = :r"), {P("b", idBoleto), P("r", idReceber)});
}

void VencimentoEBoletoDoReceber(TDBConnection &c, int idReceber, const QVariant &vencimento, const QVariant &idBoleto)
{
    c.exec(QStringLiteral("UPDATE receber SET rec_vencimento = :v, id_boleto = :b WHERE id = :r"),
           {P("v", vencimento), P("b", idBoleto), P("r", idReceber)});
}

void EnderecoDoReceber(TDBConnection &c, int idReceber, const QVariant &idPessoaEndereco)
{
    c.exec(QStringLiteral("UPDATE receber SET id_pessoa_endereco = :e WHERE id = :t"),
           {P("e", idPessoaEndereco), P("t", idReceber)});
}
