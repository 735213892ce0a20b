// Two workstations on one conferred sale at once, each with its own data module and connections, released
// together: the undo of its conference against the settlement of its on-account instalment, and against its
// cancellation. The second starts while the first is held inside its write (a pause there); whichever comes
// first, one is done and the other is told why not.
#include "finance/unDmFinTitulos.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uDocumentosVenda.h"
#include "testing/DoisAtores.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <optional>
#include <string>
#include <thread>

using kivotest::Estacao;

class ConferenciaConcorrenteTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (IsSkipped())
            return;
        // The cancellation's permission of company 1.
        sql("INSERT INTO usuario_permissao (id_usuario, id_permissao, id_empresa, usu_per_valor) VALUES (1, 99, 1, "
            "'TRUE')");
    }
    // A conferred sale of 50.00, cash 30.00 and on account 20.00, of a product of its own.
    int vendaConferida(const QString &codigo)
    {
        venda = TVenda();
        const TProdutoTeste p = produto(codigo, 1, 10.00, 10);
        clienteDaVenda();
        venda.itens = {item(p, 5, 10.00)};
        venda.parcelas = {pagamento(1, 1, "30.00"), pagamento(1, 2, "20.00")};
        TGravaVenda g(venda, cab);
        EXPECT_FALSE(grava(g).has_value());
        return inteiro("SELECT max(id) FROM documento");
    }
    // `primeiro` and `segundo` at two workstations released together, the second starting while the first is held
    // in its `evento` ("UPDATE", "INSERT") of `tabela`'s rows that match `quando`.
    void aoMesmoTempo(const char *evento, const char *tabela, const char *quando, const std::function<void()> &primeiro,
                      const std::function<void()> &segundo)
    {
        kivotest::Pausa(*admin, QLatin1String(evento), QLatin1String(tabela), QLatin1String(quando), 0.4);
        auto vigia = TestConnection(QStringLiteral("vigia"));
        std::latch juntos(2);
        std::string erros[2];
        bool viuPausa = true;
        std::thread a = Estacao(juntos, erros[0], primeiro);
        std::thread b = Estacao(juntos, erros[1], [&] {
            viuPausa = WaitForPause(*vigia);
            segundo();
        });
        a.join();
        b.join();
        DropPause(*admin, QLatin1String(tabela));
        EXPECT_EQ(erros[0] + erros[1], std::string());
        EXPECT_TRUE(viuPausa) << "the first workstation never reached its write";
    }
    // The cash the cashbox holds, in and out.
    QString saldoDoCaixa()
    {
        return valor(QStringLiteral("SELECT COALESCE(sum(CASE WHEN ext_tipo_movimento = 'C' THEN ext_valor ELSE "
                                    "-ext_valor END), 0)::text FROM extrato WHERE id_caixa = %1")
                         .arg(caixa));
    }
};

// A clerk settles the sale's on-account instalment at the settlement window while another undoes the sale's
// conference. Settled first, the undo waits for the settlement on the title's lock and refuses; undone first, the
// settlement finds the title cancelled. The cash taken is never reversed behind the clerk's back.
TEST_F(ConferenciaConcorrenteTest, TheSettlementOfAnOnAccountInstalmentAndTheUndoOfItsConferenceNeverBothSucceed)
{
    const struct
    {
        const char *nome;
        bool quitacaoPrimeiro;
        const char *evento, *tabela, *pausa; // the first one's write that holds it
    } rodadas[] = {
        {"the settlement comes first", true, "INSERT", "receber_aplicado", ""},
        {"the undo comes first", false, "UPDATE", "receber", "WHEN (NEW.rec_exclusao IS NOT NULL)"},
    };
    int n = 0;
    for (const auto &rodada : rodadas)
    {
        SCOPED_TRACE(rodada.nome);
        const int doc = vendaConferida(QStringLiteral("P-%1").arg(++n));
        const TDBResult r =
            admin->exec(QStringLiteral("SELECT r.id, r.rec_numero FROM receber r JOIN documento_parcela "
                                       "p ON p.id = r.id_documento_parcela WHERE p.id_documento = :d "
                                       "AND r.id_tipo_pagamento = 2"),
                        {P("d", doc)});
        ASSERT_EQ(r.rows.size(), 1);
        const int titulo = r.rows[0][0].toInt();
        const QString antes = saldoDoCaixa();
        TRecusaFinanceiro quitado;
        std::optional<QString> desfeito;
        const std::function<void()> quita = [&] {
            TQuitacao q;
            q.titulos = {{titulo, cliente, 20, 0, 20}};
            TPagamentoQuitacao dinheiro;
            dinheiro.valor = 20;
            dinheiro.data = QDate::currentDate();
            dinheiro.idCaixa = caixa;
            q.pagamentos = {dinheiro};
            quitado = TdmFinTitulos().SalvaQuitacao(q);
        };
        const std::function<void()> desfaz = [&] { desfeito = TCancelamentoConferencia(doc).Desfaz(caixa); };
        if (rodada.quitacaoPrimeiro)
            aoMesmoTempo(rodada.evento, rodada.tabela, rodada.pausa, quita, desfaz);
        else
            aoMesmoTempo(rodada.evento, rodada.tabela, rodada.pausa, desfaz, quita);
        const int quitacoes = inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :t AND "
                                                     "rec_apl_data_exclusao IS NULL"),
                                      {P("t", titulo)});
        const int conferida =
            inteiro(QStringLiteral("SELECT count(*) FROM documento WHERE id = :d AND doc_conferido"), {P("d", doc)});
        if (rodada.quitacaoPrimeiro)
        {
            EXPECT_FALSE(quitado.recusado()) << quitado.mensagem.toStdString();
            EXPECT_EQ(desfeito, QStringLiteral("Este documento foi lançado como carteira e baixado pela tela de "
                                               "quitação. O cancelamento de conferência não é permitida nestes "
                                               "casos."));
            EXPECT_EQ(quitacoes, 1) << "the settlement stands";
            EXPECT_EQ(conferida, 1);
            EXPECT_EQ(saldoDoCaixa().toDouble(), antes.toDouble() + 20) << "the cash the clerk took";
        }
        else
        {
            EXPECT_EQ(desfeito, std::nullopt);
            EXPECT_EQ(quitado.mensagem, QStringLiteral("O título %1 foi quitado ou alterado por outro usuário. "
                                                       "Pesquise os títulos novamente.")
                                            .arg(r.rows[0][1].toString()));
            EXPECT_EQ(quitacoes, 0);
            EXPECT_EQ(conferida, 0);
            EXPECT_EQ(saldoDoCaixa().toDouble(), antes.toDouble() - 30) << "the sale's cash went back";
        }
    }
}

// Both clerks checked the sale; one undoes its conference while the other confirms its cancellation. Undone
// first, the cancellation reads under the sale's lock that it is no longer conferred and is refused with the
// window's own rule; cancelled first, the undo finds its receivables gone. The sale is left in one state.
TEST_F(ConferenciaConcorrenteTest, TheCancellationOfASaleWhoseConferenceIsUndoneMeanwhileIsRefused)
{
    const struct
    {
        const char *nome;
        bool desfazPrimeiro;
        const char *pausa; // the first one's write of the sale that holds it
        bool cancelada, conferida;
    } rodadas[] = {
        {"the undo comes first", true, "WHEN (NOT NEW.doc_conferido)", false, false},
        {"the cancellation comes first", false, "WHEN (NEW.doc_cancelado)", true, true},
    };
    int n = 0;
    for (const auto &rodada : rodadas)
    {
        SCOPED_TRACE(rodada.nome);
        const int doc = vendaConferida(QStringLiteral("C-%1").arg(++n));
        TCancelaDocumento cancela(doc);
        ASSERT_EQ(cancela.Verifica(caixa), std::nullopt) << "checked before the justification is typed";
        std::optional<QString> desfeito;
        QString recusaCancelamento;
        const std::function<void()> cancelaAgora = [&] {
            try
            {
                TCancelaDocumento(doc).Cancela(QStringLiteral("CLIENTE DESISTIU"), caixa);
            }
            catch (const EDatabaseError &e)
            {
                recusaCancelamento = QString::fromUtf8(e.what());
            }
        };
        const std::function<void()> desfaz = [&] { desfeito = TCancelamentoConferencia(doc).Desfaz(caixa); };
        if (rodada.desfazPrimeiro)
            aoMesmoTempo("UPDATE", "documento", rodada.pausa, desfaz, cancelaAgora);
        else
            aoMesmoTempo("UPDATE", "documento", rodada.pausa, cancelaAgora, desfaz);
        if (rodada.desfazPrimeiro)
        {
            EXPECT_EQ(desfeito, std::nullopt);
            EXPECT_EQ(recusaCancelamento, QStringLiteral("Documento não foi conferido, cancelamento não autorizado. "));
        }
        else
        {
            EXPECT_EQ(recusaCancelamento, QString());
            EXPECT_EQ(desfeito, QStringLiteral("Conferência já cancelado, selecione um novo documento"));
        }
        EXPECT_EQ(
            valor(QStringLiteral("SELECT doc_cancelado::text || '|' || doc_conferido::text FROM documento WHERE "
                                 "id = %1")
                      .arg(doc)),
            QStringLiteral("%1|%2").arg(rodada.cancelada ? "true" : "false", rodada.conferida ? "true" : "false"));
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber r JOIN documento_parcela p ON p.id = "
                                         "r.id_documento_parcela WHERE p.id_documento = :d AND r.rec_exclusao IS NULL"),
                          {P("d", doc)}),
                  0)
            << "its receivables are gone once";
    }
    EXPECT_EQ(saldoDoCaixa(), QStringLiteral("0.00")) << "each sale's cash went back once";
}
