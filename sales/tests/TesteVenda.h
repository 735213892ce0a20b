// Fixture of the counter-sale tests: the installed schema, the master user logged in with companies 1 and 2,
// an open cashbox of his default account of company 1, a customer, a seller, and products with a lot, a price
// in list 1 and stock in their company's place.
#pragma once

#include "sales/uGravaVenda.h"
#include "sales/uServicosVenda.h"
#include "testing/DMTeste.h"

class TTesteVenda : public TTesteComDM
{
public:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        RestauraServicosVenda();
        sql("UPDATE usuario SET usr_login = current_user WHERE id = 1");
        sql("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt) VALUES (2, 'LOJA DOIS LTDA', 'LOJA DOIS', 1)");
        sql("UPDATE empresa SET emp_fantasia = 'LOJA UM' WHERE id = 1");
        sql("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (2, 2, 'DEPOSITO')");
        sql("INSERT INTO usuario_empresa (id_usuario, id_empresa, usu_emp_padrao) VALUES (1, 2, false)");
        sql("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
            "tip_ope_num_serie) SELECT t.id, 2, 0, 1 FROM tipo_operacao t WHERE NOT EXISTS (SELECT 1 FROM "
            "tipo_operacao_numero n WHERE n.id_tipo_operacao = t.id AND n.id_empresa = 2)");
        sql("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
            "tip_ope_num_serie) SELECT 35, 1, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero n WHERE "
            "n.id_tipo_operacao = 35 AND n.id_empresa = 1)");
        // The next sale of company 1 is number 15.
        sql("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 14 WHERE id_tipo_operacao = 1 AND id_empresa = 1");
        caixa = inteiro("INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
                        "cai_saldo_inicial) VALUES (1, 1, 1, now(), 0) RETURNING id");
        cliente =
            inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('CLIENTE DA LOJA', 'F') RETURNING id");
        enderecoCliente = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                                 "pes_end_ativo) VALUES (%1, 2001, true) RETURNING id")
                                      .arg(cliente));
        vendedor = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                           "('VENDEDOR', 'F', true, true) RETURNING id");
    }
    void TearDown() override
    {
        RestauraServicosVenda();
        TTesteComDM::TearDown();
    }

    void sql(const QString &s, const TDBParams &p = {}) { admin->exec(s, p); }
    void sql(const char *s) { admin->exec(QString::fromUtf8(s)); }
    int inteiro(const QString &s, const TDBParams &p = {}) { return admin->exec(s, p).rows[0][0].toInt(); }
    int inteiro(const char *s) { return inteiro(QString::fromUtf8(s)); }
    int conta(const char *s) { return inteiro(s); }

    // A parameter's value for a company (0: the global value); both stores are set, so either kind reads it.
    void parametro(int id, int empresa, const QString &valor)
    {
        sql(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = :i"), {P("v", valor), P("i", id)});
        sql(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = :i AND id_empresa = :e"),
            {P("i", id), P("e", qMax(empresa, 1))});
        sql(QStringLiteral(
                "INSERT INTO empresa_parametro (id_empresa, id_parametro, emp_par_valor) VALUES (:e, :i, :v)"),
            {P("e", qMax(empresa, 1)), P("i", id), P("v", valor)});
    }

    struct TProdutoTeste
    {
        int id = 0, lote = 0, local = 0, empresa = 0;
        QString codigo;
    };
    // A product with its first lot, a price of `preco` in list 1 and `estoque` units in its company's place.
    TProdutoTeste produto(const QString &codigo, int empresa, double preco, double estoque)
    {
        TProdutoTeste p;
        p.codigo = codigo;
        p.empresa = empresa;
        p.local = empresa; // place 1 belongs to company 1, place 2 to company 2
        p.id = inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida, "
                                      "pro_custo_medio) VALUES (:c, :d, 2, 1.5) RETURNING id"),
                       {P("c", codigo), P("d", QStringLiteral("PRODUTO ") + codigo)});
        // The product's insert trigger gives it its first lot and a zero price row in every main list.
        p.lote = inteiro(QStringLiteral("SELECT min(id) FROM produto_lote WHERE id_produto = :p"), {P("p", p.id)});
        sql(QStringLiteral("UPDATE lista_produto SET lis_pro_preco = :v, lis_pro_preco_prazo = :v WHERE id_lista = 1 "
                           "AND id_produto = :p"),
            {P("p", p.id), P("v", preco)});
        if (estoque > 0)
            sql(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                               "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) VALUES (:p, :l, "
                               ":lo, 'E', :q, 'E')"),
                {P("p", p.id), P("l", p.lote), P("lo", p.local), P("q", estoque)});
        return p;
    }

    // The product's own "Permite Venda sem Estoque ?" ticked or not.
    void vendeSemEstoque(const TProdutoTeste &p, bool permite = true)
    {
        sql(QStringLiteral("INSERT INTO produto_dado (id_produto, pro_dad_venda_sem_estoque) VALUES (:p, :m)"),
            {P("p", p.id), P("m", permite)});
    }

    // A further active lot `numero` of a product with `estoque` units in place 1.
    int outroLote(const TProdutoTeste &p, const QString &numero, double estoque)
    {
        const int lote = inteiro(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_lote, "
                                                "pro_lot_ativo) VALUES (gera_id('seq_produto_lote_id'), :p, :n, "
                                                "true) RETURNING id"),
                                 {P("p", p.id), P("n", numero)});
        sql(QStringLiteral("INSERT INTO produto_movimento (id_produto, id_produto_lote, id_local_produto, "
                           "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) VALUES (:p, :l, 1, "
                           "'E', :q, 'E')"),
            {P("p", p.id), P("l", lote), P("q", estoque)});
        return lote;
    }

    TItemVenda item(const TProdutoTeste &p, double quantidade, double unitario)
    {
        TItemVenda i;
        i.id_produto = p.id;
        i.pro_codigo = p.codigo;
        i.pro_descricao = QStringLiteral("PRODUTO ") + p.codigo;
        i.id_lote = p.lote;
        i.id_local = p.local;
        i.id_empresa = p.empresa;
        i.quantidade = quantidade;
        i.valor_unitario = Currency::fromDouble(unitario);
        i.valor_total = ValorLinha(quantidade, i.valor_unitario);
        i.id_lista = 1;
        i.ordem = int(venda.itens.size()) + 1;
        return i;
    }
    TParcelaVenda pagamento(int empresa, int tipo, const char *valor)
    {
        TParcelaVenda p;
        p.id_empresa = empresa;
        p.parcela = int(venda.parcelas.size()) + 1;
        p.id_tipo_pagamento = tipo;
        p.Vencimento = QDate::currentDate().addDays(tipo == 2 ? 30 : 0);
        p.Valor = Currency::fromText(valor);
        return p;
    }
    void clienteDaVenda()
    {
        cab.codigoCliente = QString::number(cliente);
        cab.idEndereco = enderecoCliente;
        cab.idVendedor = vendedor;
    }
    // The customer and seller of the sale, one item of a new product P-A at `preco` and one payment.
    void vendaSimples(double preco, int tipoPagamento, const char *pago)
    {
        const TProdutoTeste a = produto(QStringLiteral("P-A"), 1, preco, 10);
        clienteDaVenda();
        venda.itens = {item(a, 1, preco)};
        venda.parcelas = {pagamento(1, tipoPagamento, pago)};
    }
    // Checks and, when they pass, the save; the refusal when there was one.
    std::optional<TRecusaVenda> grava(TGravaVenda &g)
    {
        venda.TotalizaVenda();
        if (auto r = g.Verifica())
            return r;
        g.Grava();
        return std::nullopt;
    }
    int linhasDaVenda()
    {
        return conta("SELECT (SELECT count(*) FROM documento) + (SELECT count(*) FROM documento_produto) + "
                     "(SELECT count(*) FROM documento_parcela) + (SELECT count(*) FROM recibo) + (SELECT count(*) "
                     "FROM receber) + (SELECT count(*) FROM documento_transporte) + (SELECT count(*) FROM "
                     "produto_movimento WHERE pro_mov_tipo_movimento = 'S')");
    }

    TVenda venda;
    TCabecalhoVenda cab;
    int caixa = 0, cliente = 0, enderecoCliente = 0, vendedor = 0;
};
