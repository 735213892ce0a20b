// The report browser of a new installation: the structure run of the maintenance routine delivers a template for
// every report the browser lists (and for the prescription form), and each listing opens from the browser through
// the report service, printed here to a PDF whose text shows the fixture's rows.
#include "app/uProgramaKivoZunt.h"
#include "core/catalogues/uPermissao.h"
#include "core/schema/SchemaInstaller.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "reports/ReportOutput.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{
// Where a printout goes: the folder of KIVO_TELAS when it names one, to be looked at, else the test's own.
QString ArquivoPdf(const QTemporaryDir &pasta, const QString &nome)
{
    // An unset variable and an empty one both give an empty string here, so either falls back to
    // the temporary folder, whose files go away with the QTemporaryDir.
    const QString telas = qEnvironmentVariable("KIVO_TELAS");
    return (telas.isEmpty() ? pasta.path() : telas) + QLatin1Char('/') + nome + QStringLiteral(".pdf");
}

// Passing "-" as the output file makes pdftotext write to its standard output, and -layout keeps
// the cells of a printed row side by side. simplified() then turns each run of blanks and line
// breaks into one space, so an expected text such as "RUA DAS FLORES, 12, CENTRO" can be compared
// without regard to column widths. A program that does not finish within 20 seconds records a
// failure, and the text read so far is still returned.
QString TextoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
} // namespace

// Both tests run estrutura() before movimento(), then register the program's steps and create the
// report service. The viewer hook, the report service and the start-up steps are global, so
// TearDown puts them back for the next test.
class RelatoriosEntreguesTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        // The viewer hook is kept because the listing test replaces it with a lambda that holds
        // references to its own local variables.
        mostra = TdfmRelatorios::MostraRelatorio();
    }
    void TearDown() override
    {
        // By now the locals the test's lambda refers to are gone, so the hook must not stay in
        // place.
        TdfmRelatorios::MostraRelatorio() = mostra;
        // The test creates the service with new and this is where it is freed, ahead of the base
        // class's own clean-up. Deleting a null pointer does nothing, which covers a test that
        // stopped before creating it.
        delete DmRelatorios.data();
        EtapasInicio() = TEtapasInicio();
        TTesteComDM::TearDown();
    }
    // The maintenance window's structure button on this database; its log.
    QStringList estrutura()
    {
        TSchemaInstaller instalador(dm->unConn);
        // A message from the installer counts as a failure of the test, so the structure run has
        // to finish without one.
        instalador.onMensagem = [](const QString &m) { ADD_FAILURE() << m.toStdString(); };
        instalador.RodaPermissao = [] { RodaPermissao(); };
        instalador.btEstruturaClick(TSchemaInstaller::jbEstrutura);
        // Failures are reported with EXPECT, so the log is still returned and the caller can go on
        // to its own checks.
        EXPECT_TRUE(instalador.failures().isEmpty()) << instalador.failures().join(u'\n').toStdString();
        return instalador.log();
    }
    // A small business: two customers (one under external collection, with a farm), a product with a batch in
    // stock on a price list, a sale, a goods entry, open and settled titles, a cashbox with its statement and a
    // prescription of an NF-e.
    void movimento()
    {
        // Parents are inserted before the rows that refer to them, with fixed ids the tests can
        // name. The expected figures follow from these rows: 15 in and 3 out leave 12 in stock,
        // worth 120,00 at the cost of 10; the open receivables are 76 + 33 = 109,00; the cashbox
        // goes from 100 through a credit of 48,50 and a debit of 80 to 68,50. P-7002 is settled by
        // statement row 9512, which leaves P-7001 as the open payable.
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome, pes_cpf, pes_cobranca_externa) VALUES (9001, 'ANA CLIENTE', "
            "'52998224725', true), (9002, 'BRUNO BALCAO', NULL, false), (9003, 'FORNECEDOR XIS', NULL, false);"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
            "pes_end_bairro, id_cidade, pes_end_fazenda_nome, pes_end_ativo) VALUES (9011, 9001, 2001, 'RUA DAS "
            "FLORES', '12', 'CENTRO', 3550308, 'FAZENDA BOA VISTA', true), (9012, 9002, 2001, 'RUA B', '1', 'VILA', "
            "3550308, NULL, true), (9013, 9003, 2001, 'AV C', '3', 'DISTRITO', 3550308, NULL, true);"
            "INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone) "
            "VALUES (9021, 9011, 9003, '11', '98888-7777');"
            "INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, pro_servico, pro_custo_medio) "
            "VALUES (9101, '901', 'RACAO PREMIUM', 2, false, 10);"
            "INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (9111, 1, 'LOJA');"
            "INSERT INTO produto_lote (id, id_produto, pro_lot_lote, pro_lot_validade, pro_lot_ativo) VALUES (9121, "
            "9101, 'L-77', '31/12/2027', true);"
            "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
            "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, pro_mov_movimentacao) VALUES (9131, "
            "9101, 9121, 9111, 'E', 15, '2026-03-01', 'E'), (9132, 9101, 9121, 9111, 'S', 3, '2026-03-02', 'E');"
            "INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal, lis_ativo) VALUES (9141, 1, 'VAREJO', "
            "true, true);"
            "INSERT INTO lista_produto (id, id_lista, id_produto, lis_pro_preco) VALUES (9151, 9141, 9101, 25.5);"
            "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero, "
            "doc_emissao_data_hora, doc_subtotal, doc_desconto, doc_total) VALUES (9201, 1, 1, 9011, 501, "
            "'2026-03-02 10:00', 80, 4, 76), (9202, 1, 6, 9013, 7001, '2026-03-01 09:00', 150, 0, 150);"
            "INSERT INTO documento_produto (id, id_documento, id_produto, id_produto_lote, doc_pro_quantidade, "
            "doc_pro_valor_total) VALUES (9211, 9201, 9101, 9121, 3, 76);"
            "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_numero, rec_emissao, rec_valor, "
            "rec_vencimento) VALUES (9301, 1, 9001, 101, 'R-501', '2026-03-02', 76, '2026-04-02'), (9302, 1, 9002, "
            "101, "
            "'R-502', '2026-03-02', 33, '2026-04-05');"
            "INSERT INTO conta_banco (id, id_empresa, con_ban_conta, con_ban_agencia) VALUES (9401, 1, '4455-6', "
            "'0001');"
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
            "cai_saldo_inicial) VALUES (9501, 1, 9401, 17, '2026-03-02 08:00', 100);"
            "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa, id_pessoa, ext_tipo_movimento, "
            "ext_emissao, ext_valor) VALUES (9511, 9401, 1, 9501, 9001, 'C', '2026-03-02', 48.5), (9512, 9401, 1, "
            "9501, 9003, 'D', '2026-03-02', 80);"
            "INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, pag_numero, pag_emissao, pag_valor, "
            "pag_vencimento) VALUES (9601, 1, 9003, 101, 'P-7001', '2026-03-01', 150, '2026-04-10'), (9602, 1, 9003, "
            "101, 'P-7002', '2026-03-01', 80, '2026-03-02');"
            "INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato, pag_apl_valor_capital_pago, "
            "pag_apl_data_quitacao) VALUES (9611, 9602, 101, 9512, 80, '2026-03-02');"
            "INSERT INTO agronomo (id, agr_nome, agr_crea) VALUES (9701, 'DRA. PAULA AGRONOMA', 'CREA-SP 12345');"
            "INSERT INTO art (id, art_codigo, art_numero_atual, id_responsavel, art_numero_limite, art_ativo) VALUES "
            "(9711, 'ART-2026-01', 1, 9701, 100, true);"
            "INSERT INTO receita (id, rec_cultura, rec_diagnostico, rec_dosagem_aplicacao) VALUES (9721, 'SOJA', "
            "'FERRUGEM ASIATICA', '0,5 L/ha');"
            "INSERT INTO liga_receituario_produto (id, id_produto, id_receiturario) VALUES (9731, 9101, 9721);"
            "INSERT INTO nfe (id, versao, id_chave, id_empresa, entsai, id_pessoa_endereco) VALUES (9741, '4.00', "
            "'NFe35260311222333000181550010000005011000005010', 1, 'S', 9011);"
            "INSERT INTO receituario (id, id_receita, id_nfe, num_art, id_art) VALUES (9751, 9721, 9741, 1, "
            "9711);"));
    }
    std::function<void(TReport &)> mostra;
};

TEST_F(RelatoriosEntreguesTest, TheStructureRunDeliversEveryListedTemplateAndEachListingOpens)
{
    const QStringList log = estrutura();
    const TDBResult listados = admin->exec(QStringLiteral(
        "SELECT r.id, r.rel_arquivo IS NOT NULL AS entregue FROM relatorio r WHERE r.rel_visivel_tela_relatorio "
        "ORDER BY r.id"));
    int catalogados = 0;
    // Each catalogue entry with a report number and the visible mark adds 1, the others 0. The
    // total must equal the number of rows the browser's filter finds in the database, so an extra
    // row fails just as a lacking one does.
    for (const TPermissaoCatalogo &p : CatalogoPermissoes())
        catalogados += p.relatorio > 0 && p.visivel;
    ASSERT_EQ(listados.rows.size(), catalogados);
    for (int i = 0; i < listados.rows.size(); ++i)
        EXPECT_TRUE(listados.rows[i][1].toBool()) << "relatório " << listados.rows[i][0].toInt();
    // These two are checked by id, whether or not the browser lists them; 35 is the prescription
    // form the other test prints.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM relatorio WHERE id IN (35, 77) AND rel_arquivo IS NOT "
                                   "NULL")),
              2);
    const QRegularExpression entregues(QStringLiteral("^Modelos de impressão entregues: (\\d+)$"));
    // Only the first matching log line counts. If none matches, the value stays -1 and the
    // comparison below fails, with the log as its message.
    int primeiraEntrega = -1;
    for (const QString &l : log)
    {
        const auto m = entregues.match(l);
        if (m.hasMatch() && primeiraEntrega < 0)
            primeiraEntrega = m.captured(1).toInt();
    }
    // At least, not exactly: the run may also deliver templates the browser does not list.
    EXPECT_GE(primeiraEntrega, catalogados) << log.join(u'\n').toStdString();

    // The session of a user: the report service and the modules that register their listings.
    movimento();
    RegistraKivoZunt();
    // The service has to exist before the post-login step runs, because the modules created there
    // register their listings with it.
    DmRelatorios = new TDmRelatorios;
    EtapasInicio().criaModulosPosLogin();
    QTemporaryDir pasta;
    QString impresso;
    // Takes the place of the viewer: the prepared report goes to a PDF and its text into
    // `impresso`, which the loops read as soon as AbreRelatorio returns.
    TdfmRelatorios::MostraRelatorio() = [&](TReport &r) {
        const QString arquivo = ArquivoPdf(pasta, QStringLiteral("relatorio_") + r.reportTemplate().name);
        ExportPdf(r.prepared(), arquivo, {});
        impresso = TextoDoPdf(arquivo);
    };
    // What each listing must show of the fixture, and what its filter leaves out.
    struct
    {
        int id;
        // Each text is looked for separately, so their order in the list does not matter.
        QStringList mostra;
        // Empty means there is nothing to check. Report 73, for example, must show ANA CLIENTE,
        // whose pes_cobranca_externa is true, and leave out BRUNO BALCAO, whose value is false.
        QString omite;
    } casos[] = {
        {17,
         {"Relatório de Cadastro de Pessoas", "ANA CLIENTE", "BRUNO BALCAO", "RUA DAS FLORES, 12, CENTRO",
          "11 98888-7777"},
         {}},
        {73, {"Cobrança Externa", "ANA CLIENTE", "52998224725"}, "BRUNO BALCAO"},
        {70, {"Fazendas", "ANA CLIENTE", "FAZENDA BOA VISTA"}, "BRUNO BALCAO"},
        {85, {"por Cidade", "Cidade: São Paulo/SP", "BRUNO BALCAO"}, {}},
        {32, {"Lista de Preços Simples", "Lista: VAREJO", "RACAO PREMIUM", "25,50"}, {}},
        {77, {"Inventário", "RACAO PREMIUM", "12", "10,00", "120,00", "Total do inventário: 120,00"}, {}},
        {53, {"Lista para Recontagem", "RACAO PREMIUM", "12", "Contado"}, {}},
        {87, {"Recontagem com Lotes", "L-77", "31/12/2027", "12"}, {}},
        {89, {"Lotes por Vencimento", "31/12/2027", "L-77", "RACAO PREMIUM"}, {}},
        {20, {"Relatório de Entradas", "ENTRADA DE MERCADORIA", "FORNECEDOR XIS", "7001", "150,00"}, "501"},
        {23, {"Contas a Receber", "ANA CLIENTE", "R-501", "02/04/2026", "BRUNO BALCAO", "Total geral: 109,00"}, {}},
        {64, {"Contas a Receber", "ANA CLIENTE", "76,00", "Total em aberto: 109,00"}, {}},
        {74, {"Cobrança Externa", "ANA CLIENTE", "76,00"}, "BRUNO BALCAO"},
        {30, {"Demonstrativo de Contas a Receber", "02/04/2026", "05/04/2026", "109,00"}, {}},
        {31, {"Demonstrativo de Contas a Pagar", "10/04/2026", "150,00"}, "02/03/2026"},
        {24, {"Contas a Pagar", "FORNECEDOR XIS", "P-7001", "150,00"}, "P-7002"},
        {81, {"Agrupadas por Dia", "Vencimento: 10/04/2026", "P-7001"}, "P-7002"},
        {26, {"Contas Pagas", "P-7002", "02/03/2026", "80,00"}, "P-7001"},
        {21, {"Extrato Financeiro", "Conta 4455-6", "ANA CLIENTE", "48,50", "80,00"}, {}},
        {75, {"Totalizador de Caixas", "17", "100,00", "48,50", "80,00", "68,50"}, {}},
        {36, {"Vendas por Período", "501", "ANA CLIENTE", "4,00", "76,00"}, "7001"},
        {54, {"Vendas de Produtos por Cliente", "Cliente: ANA CLIENTE", "RACAO PREMIUM", "3", "76,00"}, {}},
        {62, {"Totais de Vendas por Dia", "02/03/2026", "76,00"}, "150,00"},
    };
    // Ids checked against exact texts, so that the second loop opens only the remaining listings.
    QSet<int> vistos;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.id);
        vistos << c.id;
        // Without this, a listing that printed nothing could pass on the text of the one before.
        impresso.clear();
        TRespostaAutomatica resposta;
        auto *janela = new TdfmRelatorios;
        janela->AbreRelatorio(c.id);
        delete janela;
        // Any dialog text collected while the listing opened is a failure here, since the fixture
        // has rows for each of these cases.
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(u'|').toStdString();
        for (const QString &t : c.mostra)
            EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << " em: " << impresso.toStdString();
        if (!c.omite.isEmpty())
        {
            EXPECT_FALSE(impresso.contains(c.omite)) << c.omite.toStdString() << " em: " << impresso.toStdString();
        }
    }
    // The listed reports that read the values of their own window (a person, a period) open from the browser too:
    // printed with no values, or saying that nothing matched; never an error.
    for (int i = 0; i < listados.rows.size(); ++i)
    {
        const int id = listados.rows[i][0].toInt();
        if (vistos.contains(id))
            continue;
        SCOPED_TRACE(id);
        impresso.clear();
        TRespostaAutomatica resposta;
        auto *janela = new TdfmRelatorios;
        janela->AbreRelatorio(id);
        delete janela;
        // No dialog means the report went to the viewer hook, so some text must have been printed.
        if (resposta.textos.isEmpty())
        {
            EXPECT_FALSE(impresso.isEmpty());
            continue;
        }
        // ASSERT rather than EXPECT, because the next check reads the first element.
        ASSERT_EQ(resposta.textos.size(), 1);
        EXPECT_TRUE(resposta.textos[0].endsWith(QStringLiteral("Não há dados para mostrar neste relatório.")))
            << resposta.textos[0].toStdString();
    }
}

// The prescription form of an NF-e, through the report service with the variable its callers set.
TEST_F(RelatoriosEntreguesTest, ThePrescriptionFormPrintsItsTemplateAgronomistAndCustomer)
{
    estrutura();
    movimento();
    RegistraKivoZunt();
    DmRelatorios = new TDmRelatorios;
    EtapasInicio().criaModulosPosLogin();
    TReport &report = DmRelatorios->frxReport1();
    ASSERT_TRUE(DmRelatorios->PrepararRelatorio(35, report)) << DmRelatorios->MotivoUltimaFalha().toStdString();
    // The value carries its own single quotes, so the report receives '9751' with them, the id of
    // the receituario row from movimento().
    const QVariantMap v{{QStringLiteral("pID_RECEITUARIO"), QStringLiteral("'9751'")}};
    // The variable has to be supplied before prepare(), which builds the pages that are exported
    // below.
    ASSERT_TRUE(DmRelatorios->store().provide(35, report, v));
    report.prepare();
    QTemporaryDir pasta;
    const QString arquivo = ArquivoPdf(pasta, QStringLiteral("relatorio_35"));
    ExportPdf(report.prepared(), arquivo, {});
    const QString texto = TextoDoPdf(arquivo);
    // The texts come from rows linked to prescription 9751: receita 9721 gives the crop, diagnosis
    // and dosage, art 9711 leads to agronomist 9701, and nfe 9741 leads through address 9011 to
    // the customer and city. fromUtf8 is needed for the accented literals.
    for (const char *t : {"Receituário Agronômico", "DRA. PAULA AGRONOMA", "CREA-SP 12345", "ART-2026-01", "SOJA",
                          "FERRUGEM ASIATICA", "0,5 L/ha", "RACAO PREMIUM", "ANA CLIENTE", "São Paulo/SP"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << " em: " << texto.toStdString();
}
