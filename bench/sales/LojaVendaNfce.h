// LojaVendaNfce: the shop of the counter-sale benchmarks that issue NFC-e: its fiscal data, thirty products with
// stock, an open cashbox, a seller and five customers; and each workstation's issuing module, reached by the sale
// through the counter's services as the program's wiring does.
#pragma once

#include "bench/LojaNfceBench.h"
#include "bench/sales/VendaBench.h"
#include "issuing/unDmNFE.h"
#include "issuing/uRotinasNfe.h"
#include "sales/uServicosVenda.h"

#include <cstdio>
#include <memory>

namespace vendabench
{
inline void PreencheLojaNfce(TDBConnection &c, TLoja &loja)
{
    // The shop issues NFC-e: its company's fiscal data, the sale's NFC-e rule, thirty products with their NCM,
    // lot, price and stock; then an open cashbox, a seller and five customers with CPF and address.
    c.execScript(
        LojaNfceSql() +
        QStringLiteral(
            "ALTER TABLE produto DISABLE TRIGGER USER;"
            "INSERT INTO produto (id, pro_codigo, pro_descricao, id_ncm, id_unidade_medida, pro_custo_medio, "
            "pro_servico) "
            "SELECT 100000 + g, g::text, 'PRODUTO ' || g, 22011000, 1, 1.5, false FROM generate_series(1, 30) g;"
            "ALTER TABLE produto ENABLE TRIGGER USER;"
            "INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) SELECT 100000 + g, 100000 + g, true "
            "FROM generate_series(1, 30) g;"
            "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo) SELECT "
            "100000 + g, 1, 100000 + g, 10, 10 FROM generate_series(1, 30) g;"
            "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, pro_mov_tipo_movimento, "
            "pro_mov_quantidade, pro_mov_movimentacao) SELECT 100000 + g, 100000 + g, 100000 + g, 1, 'E', 1000000, 'E' "
            "FROM generate_series(1, 30) g;"
            "SELECT setval(c.oid, 300000) FROM pg_class c WHERE c.relkind = 'S' AND c.relname IN "
            "('seq_produto_id', 'seq_produto_lote_id', 'seq_lista_produto_id', 'seq_produto_movimento_id');"
            "UPDATE usuario SET usr_login = current_user WHERE id = 1;"
            "INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, cai_saldo_inicial) "
            "VALUES (1, 1, 1, now(), 0);"
            "ANALYZE;") +
        PisoSeriesSql());
    loja.vendedor = c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, "
                                          "pes_funcionario) VALUES ('VENDEDOR', 'F', true, true) RETURNING id"))
                        .rows[0][0]
                        .toInt();
    int k = 0;
    for (const char *cpf : {"52998224725", "11144477735", "12345678909", "39053344705", "98765432100"})
    {
        const int p = c.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_cpf) VALUES (:n, 'F', "
                                            ":cpf) RETURNING id"),
                             {{QStringLiteral("n"), QStringLiteral("CLIENTE %1").arg(++k)},
                              {QStringLiteral("cpf"), QString::fromLatin1(cpf)}})
                          .rows[0][0]
                          .toInt();
        loja.clientes.emplace_back(
            p,
            c.exec(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, pes_end_endereco, "
                                  "pes_end_numero, pes_end_bairro, pes_end_cep, id_cidade, pes_end_indicador_ie) "
                                  "VALUES (:p, 2001, 'RUA DOIS', '20', 'VILA', '01002000', 3550308, 9) RETURNING id"),
                   {{QStringLiteral("p"), p}})
                .rows[0][0]
                .toInt());
    }
    loja.caixa = c.exec(QStringLiteral("SELECT max(id) FROM caixa")).rows[0][0].toInt();
}

// Each workstation's issuing module, as its session creates it; the sale's generation reaches it through the
// counter's services, as the program's wiring does.
inline thread_local std::unique_ptr<TDmNfe> tNfe;
inline thread_local std::unique_ptr<TPerguntaNfeRegistro> tPergunta;

inline void AbreNfe()
{
    tPergunta = std::make_unique<TPerguntaNfeRegistro>();
    tNfe = std::make_unique<TDmNfe>();
    tNfe->setPergunta(tPergunta.get());
}

inline void FechaNfe()
{
    tNfe.reset();
    tPergunta.reset();
}

inline void LigaServicos()
{
    TServicosVenda &s = ServicosVenda();
    s.VerificaDestinatarioNFE = [](const QString &modelo, int idEndereco) {
        return tNfe->VerificaDestinatarioNFE(idEndereco, modelo);
    };
    s.GerarNotaFiscal = [](int idDocumento, int operacao, bool fila, int grupo, int &idNfe) {
        qint64 id = 0;
        const bool ok = tNfe->GerarNotaFiscal(idDocumento, operacao, fila, grupo, id);
        idNfe = int(id);
        if (!ok)
            std::fprintf(stderr, "%s\n", tPergunta->Registro().join(QLatin1Char('\n')).toUtf8().constData());
        return ok;
    };
    // What the module would show during the sale's transaction is kept for the notice after the commit.
    s.GuardaAvisosNota = [](const std::function<void()> &geracao, QStringList &avisos) {
        TPerguntaNfeRegistro guardadas;
        tNfe->setPergunta(&guardadas);
        geracao();
        tNfe->setPergunta(tPergunta.get());
        avisos = guardadas.Registro();
    };
    s.SituacaoNota = [](int idNfe) { return SituacaoNfe(*DM->unConn, idNfe); };
}
} // namespace vendabench
