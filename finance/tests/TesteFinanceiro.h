// Fixture of the finance tests: the installed schema, the master user logged in, one account of company 1 that
// is his only default, a customer with an address, and helpers that write the rows the cases start from.
#pragma once

#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "core/uRotinas.h"
#include "core/data/DBQuery.h"
#include "finance/uFinTitulosLista.h"
#include "finance/unDmFinanceiro.h"
#include "testing/DMTeste.h"
#include "testing/DoisAtores.h"
#include "testing/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The window shown offscreen at 1366x768 and saved as a PNG named `nome` under the folder of window pictures.
inline void Fotografa(QWidget *w, const QString &nome)
{
    // save does not create folders, so the path is made first; mkpath also succeeds when it
    // already exists.
    QDir().mkpath(QStringLiteral("/tmp/shots-fin30d"));
    w->resize(1366, 768);
    w->show();
    // Handles the events queued by show, so that layout is settled before the window is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QStringLiteral("/tmp/shots-fin30d/%1.png").arg(nome)));
}

// The sum a grid's footer line shows for the column `coluna` ("Valor: 1.234,50    Juros: 0,00"), empty when absent.
inline QString SomaRodape(const QLabel *rodape, const QString &coluna)
{
    // Parts are separated by four spaces. Asking for "Juros" in "Valor: 1.234,50    Juros: 0,00"
    // skips five letters plus ": " and returns "0,00". Including ": " in the prefix keeps "Valor"
    // from matching a longer heading such as "Valor Pago".
    for (const QString &parte : rodape->text().split(QStringLiteral("    ")))
        if (parte.startsWith(coluna + QStringLiteral(": ")))
            return parte.mid(coluna.size() + 2);
    return QString();
}

using kivotest::Estacao;

// Makes the listed title `id` current in a receivables or payables list.
inline void EscolheTitulo(TdfmFinTitulosLista &w, int id)
{
    // The row found in the query is used as the row of the grid's model, so both must be in the
    // same order. If an id is listed twice, the last one stays current.
    for (int r = 0; r < w.qrFinanceiro->recordCount(); ++r)
        if (w.qrFinanceiro->value(r, w.qrFinanceiro->fieldIndex(QStringLiteral("id"))).toInt() == id)
            w.grdFinanceiro->setCurrentIndex(w.grdFinanceiro->model()->index(r, 0));
    // A fatal failure leaves this helper only; the calling test carries on unless it checks for
    // it.
    ASSERT_EQ(w.tituloAtual(), id);
}

// While alive, prepared reports go to `mostra` instead of the preview window.
class TRelatoriosMostrados
{
public:
    // The initializer saves the current handler before the body replaces it. The handler is shared
    // static state, so the change reaches code that never sees this object.
    explicit TRelatoriosMostrados(std::function<void(TReport &)> mostra) : fAnterior(TdfmRelatorios::MostraRelatorio())
    {
        TdfmRelatorios::MostraRelatorio() = std::move(mostra);
    }
    // Nested instances must end in reverse order of creation, otherwise an outdated handler is put
    // back.
    ~TRelatoriosMostrados() { TdfmRelatorios::MostraRelatorio() = fAnterior; }

private:
    std::function<void(TReport &)> fAnterior;
};

// Test rows go straight to the tables through the inherited admin connection, while the behaviour
// under test runs through the finance data module. Helpers that insert return the new id, so calls
// can be chained: account, cashbox, document, installment. The last two helpers replay a race
// between two workstations by holding the first one's write.
class TTesteFinanceiro : public TTesteComDM
{
protected:
    // Call from SetUp after KIVO_REQUIRE_DATABASE().
    void preparaFinanceiro()
    {
        // The schema has to be in place before anything below can insert, and the user is
        // configured before the finance module is built.
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        financeiro = std::make_unique<TdmFinanceiro>();
        // Clears the default flag for every user's accounts, so the row inserted below is the one
        // default left.
        admin->exec(QStringLiteral("UPDATE usuario_conta_banco SET usu_con_ban_padrao = false"));
        conta = novaConta(1, QStringLiteral("1234"), false);
        admin->exec(QStringLiteral("INSERT INTO usuario_conta_banco (id_usuario, id_conta_banco, usu_con_ban_padrao) "
                                   "VALUES (1, :c, true)"),
                    {P("c", conta)});
        cliente = pessoa(QStringLiteral("CLIENTE DA LOJA"));
        enderecoCliente = endereco(cliente, 2001);
    }

    // Reads the first column of the first row, so the statement must return a row; inserts
    // therefore end in RETURNING id. A NULL comes back as 0.
    int inteiro(const QString &sql, const TDBParams &p = {}) { return admin->exec(sql, p).rows[0][0].toInt(); }
    QString texto(const QString &sql, const TDBParams &p = {}) { return admin->exec(sql, p).rows[0][0].toString(); }

    int novaConta(int empresa, const QString &numero, bool continuo)
    {
        return inteiro(QStringLiteral("INSERT INTO conta_banco (id_empresa, con_ban_conta, con_ban_agencia, "
                                      "con_ban_titular, con_ban_caixa_continuo) VALUES (:e, :n, '0001', 'LOJA', :c) "
                                      "RETURNING id"),
                       {P("e", empresa), P("n", numero), P("c", continuo)});
    }
    int pessoa(const QString &nome)
    {
        return inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'F') RETURNING id"),
                       {P("n", nome)});
    }
    int endereco(int pes, int tipo)
    {
        return inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco) VALUES (:p, :t) "
                                      "RETURNING id"),
                       {P("p", pes), P("t", tipo)});
    }
    // A cashbox written directly (the opening rules are the data module's, tested apart).
    int caixa(int contaBanco, int idFixo = 0, const QString &abertura = QStringLiteral("2026-01-01"))
    {
        // An idFixo of 0 becomes NULL, leaving the id to the database, and RETURNING reports the
        // one stored. The number is the row count plus one, so with three cashboxes present the
        // next is number 4. The owner is user 1 and the opening balance 0.
        return inteiro(QStringLiteral("INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, "
                                      "cai_abertura_data_hora, cai_saldo_inicial) VALUES (NULLIF(:i, 0), 1, :c, "
                                      "(SELECT count(*) + 1 FROM caixa), :a, 0) RETURNING id"),
                       {P("i", idFixo), P("c", contaBanco), P("a", abertura)});
    }
    void fecha(int idCaixa)
    {
        // Sets the closing columns directly with a final balance of 0, bypassing FechaCaixa and
        // whatever it checks or writes.
        admin->exec(QStringLiteral("UPDATE caixa SET cai_fechamento_data_hora = now(), cai_saldo_final = 0 WHERE id = "
                                   ":c"),
                    {P("c", idCaixa)});
    }
    int documento(int operacao, int numero, bool conferido, int caixaConferido, int enderecoDoc = 0)
    {
        // A caixaConferido of 0 is stored as NULL, meaning no cashbox, and an enderecoDoc of 0
        // falls back to the fixture customer's address. The company is always 1.
        return inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
                                      "doc_conferido, id_caixa_conferido) VALUES (1, :o, :e, :n, :f, NULLIF(:c, 0)) "
                                      "RETURNING id"),
                       {P("o", operacao), P("e", enderecoDoc ? enderecoDoc : enderecoCliente), P("n", numero),
                        P("f", conferido), P("c", caixaConferido)});
    }
    int parcela(int doc, int seq, int tipoPagamento, double valor, int tipoParcela = 11001, int cheque = 0)
    {
        // Sequence and payment type are neighbouring ints and easy to swap: parcela(doc, 2, 3, 30)
        // is installment 2, payment type 3, value 30. The due date is 30 days after the current
        // date, so it is never overdue when written. A cheque of 0 becomes NULL.
        return inteiro(
            QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, "
                           "id_tipo_pagamento, doc_par_valor, doc_par_vencimento, seq_parcela, id_cheque) "
                           "VALUES (:d, :tp, :p, :v, current_date + 30, :s, NULLIF(:ch, 0)) RETURNING id"),
            {P("d", doc), P("tp", tipoParcela), P("p", tipoPagamento), P("v", valor), P("s", seq), P("ch", cheque)});
    }
    int extrato(int cx, char tipo, double valor, const QString &emissao, int pagamento = 1, int estorna = 0)
    {
        // The account is looked up from the cashbox, so the two columns cannot disagree. An
        // estorna other than 0 is stored as the statement row this one refers to; 0 becomes NULL.
        return inteiro(QStringLiteral("INSERT INTO extrato (id_conta_banco, id_caixa, id_tipo_pagamento, "
                                      "ext_tipo_movimento, ext_emissao, ext_valor, id_extrato_exclusao) VALUES "
                                      "((SELECT id_conta_banco FROM caixa WHERE id = :cx), :cx, :p, :t, :e, :v, "
                                      "NULLIF(:x, 0)) RETURNING id"),
                       {P("cx", cx), P("p", pagamento), P("t", QString(QLatin1Char(tipo))), P("e", emissao),
                        P("v", valor), P("x", estorna)});
    }
    // The statement row of the settlement of a sale's installment.
    int extratoDaParcela(int idParcela)
    {
        // Needs an existing receivable for the installment, since the first row is read
        // unconditionally; a receivable without a statement row gives 0.
        return inteiro(QStringLiteral("SELECT id_extrato_origem FROM receber WHERE id_documento_parcela = :p"),
                       {P("p", idParcela)});
    }

    // Puts `modelo` into report `id`'s row as the program delivers it and grants the report to the user.
    bool instalaModelo(TDmRelatorios &relatorios, int id, const QByteArray &modelo)
    {
        // Empties the stored template first, so that the delivery below starts from a report
        // without one.
        admin->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = :r"), {P("r", id)});
        // Removing an earlier grant lets the helper run again for the same report without
        // colliding with the row inserted next.
        admin->exec(QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = (SELECT "
                                   "id_permissao FROM relatorio WHERE id = :r)"),
                    {P("r", id)});
        // The id is derived from the report, for example 990029 for report 29, so grants for
        // different reports do not clash.
        admin->exec(QStringLiteral("INSERT INTO usuario_permissao (id, id_usuario, id_permissao, usu_per_valor) SELECT "
                                   "990000 + :r, 1, id_permissao, 'IMPRIMIR' FROM relatorio WHERE id = :r"),
                    {P("r", id)});
        return relatorios.EntregaModelo(id, modelo);
    }

    // Null until preparaFinanceiro runs, as the ids below are 0 until then.
    std::unique_ptr<TdmFinanceiro> financeiro;
    int conta = 0;
    int cliente = 0;
    int enderecoCliente = 0;
    // `passo` at a second workstation while the first closes cashbox `cx` and is held in its write; the closing's
    // answer and the step's.
    std::pair<TRecusaFinanceiro, TRecusaFinanceiro> duranteFechamento(int cx,
                                                                      const std::function<TRecusaFinanceiro()> &passo)
    {
        // The pause must exist before either thread starts, or the closing could finish without
        // being held.
        AddPause(*admin, QStringLiteral("AFTER UPDATE ON caixa FOR EACH ROW"));
        std::latch juntos(2);
        std::pair<TRecusaFinanceiro, TRecusaFinanceiro> respostas;
        std::string erros[2];
        // Starts true so that an error thrown before the wait is reported through erros alone, not
        // also as a missed pause.
        bool viuPausa = true;
        auto vigia = TestConnection(QStringLiteral("vigia"));
        // Builds its own data module on this thread instead of sharing the fixture's with the
        // other workstation.
        std::thread a = Estacao(juntos, erros[0], [&] { respostas.first = TdmFinanceiro().FechaCaixa(cx, false); });
        std::thread b = Estacao(juntos, erros[1], [&] {
            // The step starts once the wait returns, which places it inside the closing's write.
            // It runs even if no pause was seen; the expectation below then fails.
            viuPausa = WaitForPause(*vigia);
            respostas.second = passo();
        });
        // Each thread writes only its own half of respostas and its own erros entry, so no lock is
        // needed, but nothing may be read before both joins.
        a.join();
        b.join();
        // Removed after both threads end, so later updates of caixa in the same test are not held.
        DropPause(*admin, QStringLiteral("caixa"));
        EXPECT_EQ(erros[0] + erros[1], std::string());
        EXPECT_TRUE(viuPausa) << "the closing never reached its write";
        // The closing itself has to succeed; the step's answer is left for the caller to judge.
        EXPECT_FALSE(respostas.first.recusado()) << respostas.first.mensagem.toStdString();
        return respostas;
    }
    // `primeiro` and `segundo` at two workstations released together, the second starting while the first is held
    // in its insert into `tabela`; their answers.
    std::pair<TRecusaFinanceiro, TRecusaFinanceiro> aoMesmoTempo(const char *tabela,
                                                                 const std::function<TRecusaFinanceiro()> &primeiro,
                                                                 const std::function<TRecusaFinanceiro()> &segundo)
    {
        // The table must be one that primeiro inserts into, otherwise nothing is held and viuPausa
        // reports it.
        AddPause(*admin, QStringLiteral("AFTER INSERT ON %1 FOR EACH ROW").arg(QLatin1String(tabela)));
        std::latch juntos(2);
        std::pair<TRecusaFinanceiro, TRecusaFinanceiro> respostas;
        std::string erros[2];
        bool viuPausa = true;
        auto vigia = TestConnection(QStringLiteral("vigia"));
        std::thread a = Estacao(juntos, erros[0], [&] { respostas.first = primeiro(); });
        std::thread b = Estacao(juntos, erros[1], [&] {
            viuPausa = WaitForPause(*vigia);
            respostas.second = segundo();
        });
        a.join();
        b.join();
        DropPause(*admin, QLatin1String(tabela));
        EXPECT_EQ(erros[0] + erros[1], std::string());
        EXPECT_TRUE(viuPausa) << "the first workstation never reached its write";
        // Neither answer is checked here, because which of the two should be refused depends on
        // the case.
        return respostas;
    }
};
