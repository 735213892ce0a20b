// A column added to documento's description at run time, whose value the writer gives: the counter sale, its return
// and the goods entry write it through their owners' own routines, none of which names it. The column is added to
// this test's database by the test itself.
#include "core/catalogues/uCodigos.h"
#include "products/uDocumento.h"
#include "purchases/tests/TesteEntrada.h"
#include "sales/tests/TesteVenda.h"
#include "sales/uEstornoRomaneio.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{

// The added column's value in every row: the server's clock.
const TCampoDocumento &gravadoTeste(const void *)
{
    static const TCampoDocumento agora = TCampoDocumento::Agora();
    return agora;
}

// The test's own column, in the database and (once in the program) in documento's description, and the server's
// clock before a road.
QDateTime acrescentaColuna(TDBConnection &admin)
{
    static std::once_flag descrita;
    std::call_once(descrita, [] {
        AcrescentaColuna(TRegDocumento::Tabela(), TColunaDocumento{"doc_gravado_teste", gravadoTeste});
    });
    admin.exec(QStringLiteral("ALTER TABLE documento ADD COLUMN doc_gravado_teste timestamp(0)"));
    return admin.exec(QStringLiteral("SELECT LOCALTIMESTAMP(0)")).rows[0][0].toDateTime();
}

// The column of document `id`, null when the writer left it out; it must lie between `antes` and the clock now.
void confereColuna(TDBConnection &admin, int id, const QDateTime &antes, const char *documento)
{
    SCOPED_TRACE(documento);
    const TDBResult r = admin.exec(
        QStringLiteral("SELECT doc_gravado_teste, LOCALTIMESTAMP(0) FROM documento WHERE id = :id"), {P("id", id)});
    ASSERT_EQ(r.rows.size(), 1);
    ASSERT_FALSE(r.rows[0][0].isNull());
    const QDateTime gravado = r.rows[0][0].toDateTime();
    EXPECT_LE(antes, gravado);
    EXPECT_LE(gravado, r.rows[0][1].toDateTime());
}

} // namespace

class ColunaDocumentoVendaTest : public TTesteVenda
{};

TEST_F(ColunaDocumentoVendaTest, TheSaleAndItsReturnWriteTheAddedColumn)
{
    // The numbering of sale returns in company 1.
    sql(QStringLiteral("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
                       "tip_ope_num_serie) SELECT :t, 1, 6, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero "
                       "WHERE id_tipo_operacao = :t AND id_empresa = 1)"),
        {P("t", kTipoOperacaoDevolucaoRomaneio)});
    const QDateTime antes = acrescentaColuna(*admin);

    vendaSimples(10.00, 1, "10.00");
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    const int origem =
        inteiro(QStringLiteral("SELECT max(id) FROM documento WHERE id_operacao = :o"), {P("o", kOperacaoRomaneio)});
    confereColuna(*admin, origem, antes, "venda");

    TEstornoRomaneio e(kOperacaoDevolucaoRomaneio);
    QVector<TItemEstorno> itens;
    const std::optional<TOrigemEstorno> o = e.Carrega(origem, itens);
    ASSERT_TRUE(o.has_value());
    ASSERT_EQ(itens.size(), 1);
    itens[0].selecionado = true;
    itens[0].quantidade = 1;
    e.id_atendente = vendedor;
    int devolucao = 0;
    ASSERT_EQ(e.Grava(*o, itens, devolucao), std::nullopt);
    ASSERT_GT(devolucao, origem);
    confereColuna(*admin, devolucao, antes, "devolução");
}

class ColunaDocumentoEntradaTest : public TTesteEntrada
{};

TEST_F(ColunaDocumentoEntradaTest, TheEntryWritesTheAddedColumn)
{
    const QDateTime antes = acrescentaColuna(*admin);
    TNotaTeste n;
    n.duplicatas = {{EncodeDate(2025, 2, 9), "100"}};
    ASSERT_TRUE(entrada->CarregaXML(arquivo(GeraNotaFornecedor(n)))) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(entrada->CopiaItensXML());
    ASSERT_TRUE(entrada->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(entrada->id_documento, 0);
    confereColuna(*admin, int(entrada->id_documento), antes, "entrada");
}
