// Generation of the mirror of an NF-e or NFC-e from a sale document (rows, numbering, queue, tax groups,
// totals, payments, a refusal half-way), then its loading and signing, and its sending, events and e-mail against
// the local test authority over HTTPS.
#include "issuing/tests/TesteNfe.h"
#include "issuing/uRotinasNfe.h"
#include "issuing/uEstadoNfe.h"
#include "issuing/unDmNfeConversao.h"
#include "issuing/tests/DecimalTeste.h"
#include "issuing/tests/LinhasTrocadas.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDmRelatorios.h"
#include "fiscal/common/ZOVaIBPTax.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"
#include "fiscal/nfe/tests/ComLinha.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DFeTestSupport.h"
#include "testing/RespostaAutomatica.h"
#include "testing/ServidorSMTP.h"

#include <QCoreApplication>
#include <QDir>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <ctime>
#include <functional>

// Takes sales inserted by SQL through a fiscal-note module and checks the rows, signed XML,
// requests, prints and e-mails that result. The fixtures build on one another: this one seeds
// company, customer, products and tax rules for GerarNotaFiscal; CargaNfeTest adds certificate and
// schemas and loads the stored rows into the engine; EnvioNfeTest adds a local authority, and the
// print, event and e-mail fixtures extend it. The stages hand data on through the database, so a
// test can change a stored row between two of them. Tests that call CarregaNFE themselves first
// set the engine up with ConfiguraZovaNfe.
class GeracaoNfeTest : public TTesteNfe
{
protected:
    // Runs after the base set-up and leaves one company, one customer, one seller, three products
    // and four tax rules. The derived fixtures call it first and then change some of these rows,
    // so the order of the calls decides which values a test sees; the certificate's company, for
    // example, replaces the CNPJ stored here.
    void SetUp() override
    {
        TTesteNfe::SetUp();
        // A skip raised in the base set-up ends that function and not this one. Without the
        // return, the statements below would run on a fixture that was not prepared. The derived
        // fixtures repeat the check for the same reason.
        if (IsSkipped())
            return;
        // DmNfe is a plain pointer to the module that `nfe` owns. It has to be set again whenever
        // the unique_ptr takes another module, as the test of the published IBPT table does.
        DmNfe = nfe.get();
        parametroEmpresa(6, QStringLiteral("2"));
        parametroEmpresa(111, QStringLiteral("4.00"));
        // City 3550308 puts the company in state 35, so a customer in the same city gives an
        // operation inside the state (iddest 1). The phone is stored with punctuation and the CEP
        // with a leading zero; the issuer test expects them as 1133334444 and the number 1001000.
        // Regime 3 gives the items a CST, while regime 1 gives them a CSOSN.
        sql(QStringLiteral("UPDATE empresa SET emp_cnpj = '12345678000195', emp_ie = '111222333444', emp_crt = 3, "
                           "emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', emp_cep = "
                           "'01001000', emp_fone = '(11) 3333-4444', id_cidade = 3550308 WHERE id = 1"));
        // The three catalogue rows refer to one another by id, so the group goes in first, then
        // the subgroup, then the NCM. ON CONFLICT lets the statements pass where the catalogue
        // already has the row.
        sql(QStringLiteral(
            "INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (84, 'MAQUINAS') ON CONFLICT DO NOTHING"));
        sql(QStringLiteral("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (8471, 84, "
                           "'COMPUTADORES') ON CONFLICT DO NOTHING"));
        // A row that is already there is updated and not skipped, because its rate must be the
        // 13.45 that differs from the IBPT table's 15.50. On the 90.00 of the cash sale the table
        // gives 13.95, while 13.45 % would give about 12.11, so the result tells which source was
        // read.
        sql(QStringLiteral(
            "INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao, ncm_aliq_nac) VALUES "
            "(84713012, 84, 8471, 'NOTEBOOK', 13.45) ON CONFLICT (id) DO UPDATE SET ncm_aliq_nac = 13.45"));
        // The tax burden comes from the module's IBPT table, not from the NCM row's own rate (13.45 above); the
        // water's NCM is not in this table.
        ibpt("84713012;;0;Notebook;15.50;18.20;18.00;0.00;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT");
        // The customer is stored without a state registration. With one, the generation refuses an
        // NFC-e, so the NFC-e tests depend on pes_ie staying empty.
        cliente = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_cpf, pes_tipo_pessoa) VALUES ('MARIA "
                                         "SILVA', '52998224725', 'F') RETURNING id"));
        // The indicator 9 stored here comes back as indiedest 9 of the recipient. A sale refers to
        // this address and not to the person, so the city set here also decides the state of
        // destination and with it the tax rule that applies.
        endereco = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                          "pes_end_endereco, pes_end_numero, pes_end_bairro, pes_end_cep, id_cidade, "
                                          "pes_end_indicador_ie) VALUES (:p, 2001, 'RUA DOIS', '20', 'VILA', "
                                          "'01002000', 3550308, 9) RETURNING id"),
                           {{QStringLiteral("p"), cliente}});
        vendedor = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor) VALUES "
                                          "('JOAO VENDEDOR', 'F', true) RETURNING id"));
        // The last two products share NCM 84713012. The notebook's rule is therefore tied to its
        // product id: a rule by NCM would cover `semRegra` as well, which has to stay without a
        // rule of its own.
        agua = produto(QStringLiteral("AGUA"), 22011000);
        notebook = produto(QStringLiteral("NOTE"), 84713012);
        semRegra = produto(QStringLiteral("SEM"), 84713012);
        // CST 00 at 18 % for water and for the notebooks' position, in both operations; the third product's
        // rule is for another product, so it has only the operations' default rules. The shop's rules name the
        // customer's state (35), as the default rule of the company's own state does, so that they come first.
        const int cfop = inteiro(QStringLiteral("SELECT id FROM cfop ORDER BY id LIMIT 1"));
        // Operation 9 produces an NF-e (model 55) and operation 13 an NFC-e (model 65). The tests
        // of operations 10, 11 and 16 get nothing here and run on the rules the database already
        // holds.
        for (int operacao : {9, 13})
        {
            // The water is matched by its NCM and the notebook by its product id, so both ways of
            // finding a rule are used whenever a sale holds the two products.
            regra(operacao, QStringLiteral("id_ncm = 22011000"), cfop);
            regra(operacao, QStringLiteral("id_produto = %1").arg(notebook), cfop);
        }
    }
    // The module's IBPT table replaced by one of the published header and row `linha`.
    void ibpt(const std::string &linha)
    {
        // The fields are split by semicolons and the rate the tests expect is the fifth,
        // nacionalfederal. In the row of SetUp that is the 15.50 after "Notebook"; the 18.20 that
        // follows is the rate of imported goods and is not the one expected.
        const std::vector<std::string> tabela{"codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;"
                                              "municipal;vigenciainicio;vigenciafim;chave;versao;fonte",
                                              linha};
        // A fatal assertion returns from the function it stands in, so a table that does not open
        // ends this helper while the calling test goes on with the failure recorded.
        ASSERT_TRUE(nfe->ZOVaIBPTax1().AbrirTabela(&tabela));
    }
    // Inserts a product together with one lot and returns the product's id. The code comes back as
    // the item's cprod, and "PRODUTO " plus the code as its xprod, which is what the tests
    // compare. The product starts as goods (pro_servico false); a test that needs a service
    // changes the flag afterwards.
    int produto(const QString &codigo, int ncm)
    {
        const int p =
            inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, "
                                   "id_unidade_medida, pro_servico) VALUES (:c, :d, :n, 1, false) RETURNING id"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("d"), QStringLiteral("PRODUTO ") + codigo},
                     {QStringLiteral("n"), ncm}});
        // The lot's id is filed under the product's id, where venda() looks it up. A product
        // inserted in another way has no entry, and QMap's operator[] then yields 0 as the lot.
        lotes[p] = inteiro(QStringLiteral("INSERT INTO produto_lote (id_produto) VALUES (:p) RETURNING id"),
                           {{QStringLiteral("p"), p}});
        return p;
    }
    // Adds a tax rule in two statements: the first inserts the common values (ICMS CST 0 at 18 %,
    // PIS 1.65 %, COFINS 7.6 %, state 35, no product and no NCM), the second narrows the newest
    // row with `restricao`. The operation must already have its operacao_empresa row for company
    // 1, since INSERT ... SELECT adds nothing otherwise and max(id) would then name an earlier
    // rule.
    void regra(int operacao, const QString &restricao, int cfop)
    {
        // `restricao` is a fixed text of this test.
        sql(QStringLiteral(
                "INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_cfop, ope_reg_icms_orig, "
                "id_icms_cst, ope_reg_icms_modbc, ope_reg_icms_picms, id_pis_cst, ope_reg_pis_ppis, "
                "id_cofins_cst, ope_reg_cofins_pcofins, ope_reg_vigencia_inicial, ope_reg_vigencia_final, "
                "id_ncm, id_produto, ope_reg_informacao_complementar, id_uf) SELECT oe.id, :cfop, 0, 0, 3, 18, "
                "1, 1.65, 1, 7.6, DATE '2000-01-01', DATE '2999-12-31', NULL, NULL, 'TEXTO DA REGRA', 35 "
                "FROM "
                "operacao_empresa oe WHERE oe.id_empresa = 1 AND oe.id_operacao = :o RETURNING id"),
            {{QStringLiteral("cfop"), cfop}, {QStringLiteral("o"), operacao}});
        // The restriction becomes the SET list itself, because a bound parameter can stand for a
        // value but not for a column name. It can hold several assignments: "id_ncm = 22011000,
        // id_uf = NULL" gives a rule for the water whatever the recipient's state.
        sql(QStringLiteral("UPDATE operacao_empresa_regra SET %1 WHERE id = (SELECT max(id) FROM "
                           "operacao_empresa_regra)")
                .arg(restricao));
    }
    // One line of a sale. The discount is an amount for the whole line and not a rate: a notebook
    // at 100.00 with 10.00 off is taxed on 90.00. Prices travel as double here, so a test that
    // needs eighteen digits overwrites the stored price with a text afterwards.
    struct TItem
    {
        int produto;
        double quantidade;
        double unitario;
        double desconto = 0;
    };
    // One instalment of a sale. `tipo` is the shop's own payment type and not the tPag of the
    // note: type 2, on account, becomes 14 in an NF-e and 99 in an NFC-e, and type 7 becomes 15.
    struct TParcela
    {
        int tipo;
        double valor;
        // Serves twice: as the instalment's number and as the days from today to its due date.
        // With -1, 0 and 1 a test gets instalments due yesterday, today and tomorrow.
        int seq = 1;
    };
    // Inserts a sale for the current `endereco` with its seller, lines and instalments, and
    // returns the document's id. The instalments are not compared with the lines; tests use this
    // to build notes that are paid over, paid short or not paid at all.
    int venda(const QVector<TItem> &itens, const QVector<TParcela> &parcelas)
    {
        // The operation 1 stored here is the sale's own. The one that decides the kind of note is
        // handed to GerarNotaFiscal separately, so the same sort of document serves an NF-e, an
        // NFC-e or a return. The observation ends up in the note's additional information.
        const int doc = inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                                               "doc_numero, doc_observacao) VALUES (1, 1, :e, 1, 'ENTREGAR PELA "
                                               "MANHA') RETURNING id"),
                                {{QStringLiteral("e"), endereco}});
        sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                           "id_ti_tipo_atendimento) VALUES (:d, :v, 12001)"),
            {{QStringLiteral("d"), doc}, {QStringLiteral("v"), vendedor}});
        for (const TItem &i : itens)
            sql(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                               "doc_pro_quantidade, doc_pro_valor_unitario_bruto, doc_pro_desconto) VALUES (:d, :p, "
                               ":l, :q, :v, :x)"),
                {{QStringLiteral("d"), doc},
                 {QStringLiteral("p"), i.produto},
                 {QStringLiteral("l"), lotes[i.produto]},
                 {QStringLiteral("q"), i.quantidade},
                 {QStringLiteral("v"), i.unitario},
                 {QStringLiteral("x"), i.desconto}});
        // Due dates count from the day on the company's clock (Sao Paulo), the day its notes are issued on, whatever
        // day the server's own clock has reached.
        for (const TParcela &p : parcelas)
            sql(QStringLiteral("INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                               "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:d, 11001, :t, :v, "
                               "CAST(now() AT TIME ZONE 'America/Sao_Paulo' AS date) + CAST(:s AS integer), :s)"),
                {{QStringLiteral("d"), doc},
                 {QStringLiteral("t"), p.tipo},
                 {QStringLiteral("v"), p.valor},
                 {QStringLiteral("s"), p.seq}});
        return doc;
    }
    // Reads the counter of company 1 for a type of operation. Type 33 is the one an NFC-e moves:
    // after one generation the counter is one higher and the note's nnf equals the new value, so a
    // test reads it before and compares afterwards.
    int sequencia(int tipoOperacao)
    {
        return inteiro(QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id_empresa = 1 "
                                      "AND id_tipo_operacao = :t"),
                       {{QStringLiteral("t"), tipoOperacao}});
    }

    // Ids of the rows SetUp inserted. `endereco` is also an input: venda() reads it at each call,
    // so a test changes the customer of its next sale by assigning another address to it.
    int cliente = 0, endereco = 0, vendedor = 0, agua = 0, notebook = 0, semRegra = 0;
    // Lot id by product id, filled by produto() and read by venda() and by the tests that put
    // texts on a lot.
    QMap<int, int> lotes;
};

// The published IBPT table put in the data folder is what a new module reads; without one the built-in table
// (its header only) leaves every approximate burden at 0 and the log says so; an expired table warns and serves.
TEST_F(GeracaoNfeTest, PublishedIbptTableInTheDataFolderGivesTheFederalRate)
{
    // The header line ends with a line break because the data rows are appended straight to it.
    // Its column names are those the one-row table of ibpt() uses.
    const QString cabecalho = QStringLiteral("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;"
                                             "municipal;vigenciainicio;vigenciafim;chave;versao;fonte\n");
    // Builds the text of a table of three rows. arg() with several texts replaces each place
    // marker wherever it occurs, so the version (%1) and the expiry (%2) reach the three rows at
    // once, while %3 and %4 are the rates of water and notebook. The third row belongs to no
    // product of the sale; it brings the count to the "3 itens" of the log line.
    auto tabela = [&](const char *versao, const char *fim, const char *agua, const char *note) {
        return cabecalho +
               QStringLiteral("22011000;;0;Agua mineral;%3;12.00;18.00;0.00;01/01/2026;%2;7F8E9D;%1;IBPT\n"
                              "84713012;;0;Notebook;%4;18.20;18.00;0.00;01/01/2026;%2;7F8E9D;%1;IBPT\n"
                              "01012100;;0;Cavalos reprodutores;4.20;12.50;18.00;0.00;01/01/2026;%2;7F8E9D;%1;IBPT\n")
                   .arg(QLatin1String(versao), QLatin1String(fim), QLatin1String(agua), QLatin1String(note));
    };
    // One content of the data folder and what must come of it. In the case of several versions,
    // 26.9.A sorts after 26.10.A as text, and the RJ file sorts before the SP ones by name;
    // expecting 26.10.A therefore proves that the version's parts are compared as numbers. Its
    // rates give 7.00 x 10.00 % = 0.70 and 100.00 x 12.30 % = 12.30.
    struct Caso
    {
        const char *nome;
        QMap<QString, QString> arquivos; // data-folder files
        double agua, notebook;           // vTotTrib of each item
        const char *log;                 // the module's log line
        bool aviso;                      // an expiry warning
    };
    // 2 x 3.50 = 7.00 and 100.00, less no discount, at the rows' national federal rates.
    const Caso casos[] = {
        {"no file: the built-in table", {}, 0, 0, "Tabela IBPT vazia", false},
        {"a 3-row table",
         {{QStringLiteral("TabelaIBPTaxSP26.1.A.csv"), tabela("26.1.A", "31/12/2099", "4.20", "15.50")}},
         0.29, // 7.00 x 4.20 % = 0.294
         15.50,
         "Tabela IBPT TabelaIBPTaxSP26.1.A.csv: versão 26.1.A, vigência de 01/01/2026 a 31/12/2099, 3 itens",
         false},
        {"the newest of two versions, whatever the state",
         {{QStringLiteral("TabelaIBPTaxSP25.2.B.csv"), tabela("25.2.B", "31/12/2099", "1.00", "1.00")},
          {QStringLiteral("TabelaIBPTaxRJ26.10.A.csv"), tabela("26.10.A", "31/12/2099", "10.00", "12.30")},
          {QStringLiteral("TabelaIBPTaxSP26.9.A.csv"), tabela("26.9.A", "31/12/2099", "2.00", "2.00")}},
         0.70,
         12.30,
         "Tabela IBPT TabelaIBPTaxRJ26.10.A.csv: versão 26.10.A",
         false},
        {"an expired table warns and still serves",
         {{QStringLiteral("TabelaIBPTaxSP15.2.A.csv"), tabela("15.2.A", "31/12/2015", "4.20", "15.50")}},
         0.29,
         15.50,
         "Tabela IBPT TabelaIBPTaxSP15.2.A.csv: versão 15.2.A, vigência de 01/01/2026 a 31/12/2015",
         true},
    };
    // The tables belong in the folder "dados" under the program's folder, which is where the
    // module looks when it is created.
    QDir dados(QDir(PastaPrograma()).filePath(QStringLiteral("dados")));
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The folder is emptied before each case. A table left by the case before could otherwise
        // be the newest one and be chosen, and the first case needs the folder without a table.
        dados.removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dados.path()));
        for (auto it = c.arquivos.begin(); it != c.arquivos.end(); ++it)
        {
            QFile f(dados.filePath(it.key()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(it.value().toLatin1());
        }
        // The module as the program creates it at start-up, then its prompt.
        pergunta.Limpa();
        // The table is read while the module is created, so a new module is needed for each case.
        // make_unique builds the new one before the assignment destroys the old one; from then on
        // DmNfe would point at freed memory until the next line sets it.
        nfe = std::make_unique<TDmNfe>();
        DmNfe = nfe.get();
        // The prompt is attached after the construction, yet the line about the table has to be
        // found in `pergunta`. The registry was cleared just before, so exactly one such line may
        // be there.
        nfe->setPergunta(&pergunta);
        const QStringList linhas = pergunta.Logs().filter(QStringLiteral("Tabela IBPT"));
        ASSERT_EQ(linhas.size(), 1) << pergunta.Logs().join(u'\n').toStdString();
        EXPECT_TRUE(linhas[0].startsWith(QString::fromUtf8(c.log))) << linhas[0].toStdString();
        // Warnings go through the prompt's registry and the plain table line through its log, so
        // the two are looked up separately. The table that has not expired must leave no warning
        // at all.
        const QStringList avisos = pergunta.Registro().filter(QStringLiteral("AVISO: Tabela IBPT vencida! - "));
        EXPECT_EQ(avisos.size(), c.aviso ? 1 : 0) << pergunta.Registro().join(u'\n').toStdString();
        if (c.aviso)
        {
            EXPECT_TRUE(avisos.value(0).contains(QLatin1String("venceu em 31/12/2015")))
                << avisos.value(0).toStdString();
        }

        const int doc = venda({{agua, 2, 3.50}, {notebook, 1, 100.00}}, {{1, 107.00}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id)) << pergunta.Registro().join(u'\n').toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->nfe_det_prod_icms.size(), 2u);
        // value_or(-1) turns an absent burden into an amount no case expects, so an empty column
        // fails the comparison. For the three-row table the water gives 7.00 x 4.20 % = 0.294,
        // stored as 0.29.
        EXPECT_EQ(d->nfe_det_prod_icms[0].vtottrib.value_or(-1), TDecimal::fromDouble(c.agua));
        EXPECT_EQ(d->nfe_det_prod_icms[1].vtottrib.value_or(-1), TDecimal::fromDouble(c.notebook));
        // The total adds the items' rounded burdens: 0.29 + 15.50 = 15.79 with the three-row
        // table, and 0 when the table is empty.
        EXPECT_EQ(d->nfe_total_icmstot.at(0).vtottrib.value_or(-1), TDecimal::fromDouble(c.agua + c.notebook));
    }
}

// Follows one cash sale through the mirror tables. The water is 3 x 5.58 = 16.74 and the notebook
// 100.00 less 10.00, so the products add up to 116.74 and the note to 106.74, which the single
// cash payment covers exactly and leaves no change.
TEST_F(GeracaoNfeTest, CashSaleAsNfceIsQueuedWithItsRowsAndNumber)
{
    const int antes = sequencia(33);
    const int doc = venda({{agua, 3, 5.58}, {notebook, 1, 100.00, 10.00}}, {{1, 106.74}});
    // The id is an output of the generation. It starts at 0 and stays 0 when the generation is
    // refused, which other tests check.
    qint64 id = 0;
    // The third argument queues the note: with true it gets status 6 and an authorisation row
    // without an answer, with false it keeps status 0 and has no such row. The fourth is the
    // grouping of equal lines, 0 for none.
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(id, 0);
    EXPECT_EQ(sequencia(33), antes + 1) << "the series advanced once";
    // Outside a caller's transaction the generation has to end the one it opened. A transaction
    // left open would hide the new rows from the other connections that read them below.
    EXPECT_FALSE(dm->unConnAux->inTransaction());

    // Gathers the note's rows from the mirror tables into one structure, read through the admin
    // connection and not through the module's. What is found here has therefore been committed.
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->nfe[0].id_status, 6);
    EXPECT_EQ(d->nfe[0].versao, QStringLiteral("4.00")) << "parameter 126 absent: the NFC-e takes 4.00";
    EXPECT_EQ(d->nfe[0].entsai, QStringLiteral("S"));
    ASSERT_EQ(d->nfe_autorizacao.size(), 1u);
    // The authorisation row exists before anything is sent. Its empty answer code is what marks
    // the request as waiting.
    EXPECT_FALSE(d->nfe_autorizacao[0].nfe_aut_env_cstat.has_value());
    ASSERT_EQ(d->liga_documento_nfe.size(), 1u);
    EXPECT_EQ(d->liga_documento_nfe[0].id_documento, doc);
    const TNfe_ide &ide = d->nfe_ide.at(0);
    EXPECT_EQ(ide.mod, QStringLiteral("65"));
    EXPECT_EQ(ide.tpimp, 4);
    // The note carries the counter's new value, so the number was taken and stored by the same
    // generation.
    EXPECT_EQ(ide.nnf, antes + 1);
    EXPECT_EQ(ide.cuf, 35);
    EXPECT_EQ(ide.iddest, 1);
    EXPECT_EQ(ide.indfinal, 1);
    EXPECT_EQ(ide.tpamb, 2);
    // The expected date comes from the database server on the clock of the state. The
    // workstation's own date can differ from it around midnight or in another time zone.
    EXPECT_EQ(ide.demi, HoraDoServidorNoEstado(*admin, QStringLiteral("SP")).date());
    EXPECT_EQ(d->nfe_dest.at(0).indiedest, 9);
    EXPECT_EQ(d->nfe_emit.at(0).cnpj, QStringLiteral("12345678000195"));
    EXPECT_EQ(d->nfe_emit.at(0).crt, 3);
    ASSERT_EQ(d->nfe_det.size(), 2u);
    EXPECT_EQ(d->nfe_det[1].nitem, 2);
    ASSERT_EQ(d->nfe_det_prod.size(), 2u);
    EXPECT_EQ(d->nfe_det_prod[0].ncm, QStringLiteral("22011000"));
    EXPECT_EQ(d->nfe_det_prod[0].vprod.value(), TDecimal::fromText("16.74"));
    EXPECT_EQ(d->nfe_det_prod[1].vdesc.value(), TDecimal::fromText("10.00"));

    // Totals are the sums of the items' rounded values: ICMS 16.74 x 18 % = 3.01 and 90.00 x 18 % = 16.20.
    const TNfe_total_icmstot &t = d->nfe_total_icmstot.at(0);
    // The items are added up again from their stored amounts, and the note's totals have to equal
    // these sums. The authority compares the totals with the items in the same way, so rounding
    // the sum instead of the items could make a note differ by a cent.
    Currency vicms, vbc, vpis;
    for (const TNfe_det_prod_icms &i : d->nfe_det_prod_icms)
    {
        vicms += i.vicms.value().arredonda(4);
        vbc += i.vbc.value().arredonda(4);
    }
    for (const TNfe_det_prod_pis &p : d->nfe_det_prod_pis)
        vpis += p.vpis.value().arredonda(4);
    EXPECT_EQ(t.vicms.value(), TDecimal::fromText("19.21"));
    EXPECT_EQ(t.vicms.value(), TDecimal(vicms));
    EXPECT_EQ(t.vbc.value(), TDecimal(vbc));
    EXPECT_EQ(t.vpis.value(), TDecimal(vpis));
    EXPECT_EQ(t.vprod.value(), TDecimal::fromText("116.74"));
    EXPECT_EQ(t.vnf.value(), TDecimal::fromText("106.74"));
    // Approximate taxes at the table's national federal rate on the value less discount: 90.00 x 15.50 % = 13.95
    // for the notebook, 0 for the water, whose NCM the table lacks.
    ASSERT_EQ(d->nfe_det_prod_icms.size(), 2u);
    // An NCM the table does not know gives a stored 0 and not an empty column; value_or(-1) would
    // show the difference.
    EXPECT_EQ(d->nfe_det_prod_icms[0].vtottrib.value_or(-1), TDecimal::fromText("0"));
    EXPECT_EQ(d->nfe_det_prod_icms[1].vtottrib.value_or(-1), TDecimal::fromText("13.95"));
    EXPECT_EQ(t.vtottrib.value(), TDecimal::fromText("13.95"));
    ASSERT_EQ(d->nfe_pag.size(), 1u);
    EXPECT_EQ(d->nfe_pag[0].tpag, 1);
    EXPECT_EQ(d->nfe_pag[0].vpag.value(), TDecimal::fromText("106.74"));
    EXPECT_EQ(d->nfe_pag[0].vtroco.value(), TDecimal::fromText("0"));
    // A cash payment makes no duplicate, yet the invoice row is written and carries the note's
    // number.
    EXPECT_TRUE(d->nfe_cobr_fat_dup.empty());
    EXPECT_EQ(d->nfe_cobr_fat.at(0).nfat, QString::number(antes + 1));
    EXPECT_EQ(d->nfe_transp.at(0).modfrete, 0);
    // The rule's text once for both items, the seller (parameter 55 defaults to true) and the observation.
    EXPECT_EQ(d->nfe_infadic.at(0).infcpl,
              QStringLiteral("TEXTO DA REGRA  Vendedor : JOAO VENDEDOR  ENTREGAR PELA MANHA "));
}

// The sale keeps the note it issued: while its link refers to the note, discarding it is refused and every row
// stays.
TEST_F(GeracaoNfeTest, NoteLinkedToItsSaleCannotBeDiscarded)
{
    // The sale is generated without queueing, so the note stands at status 0.
    const int doc = venda({{agua, 1, 5.58}}, {{1, 5.58}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // Status 0 is confirmed first, so the refusal that follows cannot be put down to a note that
    // is already queued.
    ASSERT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}}), 0);
    // The discard runs on a connection of its own. In PostgreSQL an error aborts the transaction
    // it happens in, and the rows are read through `admin` right afterwards.
    const std::unique_ptr<TDBConnection> conexao = TestConnection();
    EXPECT_THROW(DescartaNfeAvulsa(*conexao, int(id)), EDatabaseError);
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->nfe_det_prod.size(), 1u);
    EXPECT_EQ(d->liga_documento_nfe.size(), 1u);
}

// The notice from parameter 160 joins the additional information when two conditions meet: an item
// of the sale has a prescription row and the parameter holds a text. Besides the case with both,
// one case lacks the text and one lacks the prescription.
TEST_F(GeracaoNfeTest, PesticideNamesWhereItsEmptyPackagingGoesBack)
{
    const QString aviso = QStringLiteral("DEVOLVER EMBALAGENS VAZIAS NA CENTRAL DE RECEBIMENTO, ROD. SP 100 KM 5, "
                                         "CAMPINAS, (19) 3333-4444");
    struct Caso
    {
        const char *nome;
        bool receituario; // the water needs an agronomic prescription
        const char *parametro;
        bool aviso;
    };
    const Caso casos[] = {
        {"prescription product with the company's place", true, "x", true},
        {"prescription product, no place set", true, "", false},
        {"no prescription product", false, "x", false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The prescription rows are removed at the start of each case, so the last case does not
        // inherit the water's row from the two before it and the fixed id 1 can be inserted again.
        sql(QStringLiteral("DELETE FROM liga_receituario_produto"));
        if (c.receituario)
        {
            sql(QStringLiteral("INSERT INTO receita (id, rec_cultura) VALUES (1, 'SOJA') ON CONFLICT DO NOTHING"));
            sql(QStringLiteral(
                    "INSERT INTO liga_receituario_produto (id, id_produto, id_receiturario) VALUES (1, :p, 1)"),
                {{QStringLiteral("p"), agua}});
        }
        // The table's `parametro` is a mark and not the value: a non-empty one stores the notice
        // in the parameter, an empty one stores an empty text.
        parametroEmpresa(160, *c.parametro ? aviso : QString());
        const int doc = venda({{agua, 1, 10}, {notebook, 1, 100}}, {{1, 110}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const QString infcpl = LeDocumentoNfe(*admin, int(id))->nfe_infadic.at(0).infcpl;
        // The notice comes after the rule's text, the seller and the observation. The comparison
        // is exact, so the blanks and the carriage return between the parts belong to what must be
        // kept.
        const QString esperado = QStringLiteral("TEXTO DA REGRA  Vendedor : JOAO VENDEDOR  ENTREGAR PELA MANHA ") +
                                 (c.aviso ? QStringLiteral(" \r  ") + aviso + QLatin1Char(' ') : QString());
        EXPECT_EQ(infcpl, esperado);
    }
}

// Inside a transaction of its caller (the sale that asks for its NFC-e) the generation leaves the commit to it:
// the caller's rollback takes the rows and the number back.
TEST_F(GeracaoNfeTest, GenerationInsideACallersTransactionLeavesTheCommitToIt)
{
    // The counter is read before the caller's transaction begins, so the last check compares it
    // with a value that was committed.
    const int antes = sequencia(33);
    const int doc = venda({{agua, 2, 5.00}}, {{1, 10.00}});
    {
        // The block is the caller: it opens the transaction on the connection the module also uses
        // and ends without a commit, so leaving the block rolls back whatever was written in
        // between.
        TDBTransaction chamador(*dm->unConnAux);
        // The number identifies the transaction. inTransaction() alone could not tell the caller's
        // transaction from a new one opened after a commit in between.
        const quint64 numero = dm->unConnAux->transactionNumber();
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        ASSERT_GT(id, 0);
        EXPECT_TRUE(dm->unConnAux->inTransaction());
        EXPECT_EQ(dm->unConnAux->transactionNumber(), numero);
        // The same count is taken on two connections. The one inside the transaction sees its own
        // uncommitted note, while the other sees none, as PostgreSQL shows uncommitted rows to the
        // transaction that wrote them and to no other.
        EXPECT_EQ(dm->unConnAux->exec(QStringLiteral("SELECT count(*) FROM nfe")).rows[0][0].toInt(), 1);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), 0) << "committed before the caller did";
    }
    EXPECT_FALSE(dm->unConnAux->inTransaction());
    // One table from each part of the generation is looked at: note, identification, items, link
    // to the sale and request. A row surviving in one of them would mean that part was committed
    // apart from the rest.
    for (const char *tabela : {"nfe", "nfe_ide", "nfe_det_prod", "liga_documento_nfe", "nfe_autorizacao"})
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    // The counter is a column of a table and not a PostgreSQL sequence, whose values a rollback
    // does not give back. That is what lets the number return.
    EXPECT_EQ(sequencia(33), antes) << "the number goes back with the caller's rollback";
}

// The first two products of the sale have rules and the third has none, so the note cannot be
// completed for a line that comes after good ones. Nothing may remain of it: no note, no item, no
// link, no number used and no open transaction.
TEST_F(GeracaoNfeTest, ThirdItemWithoutRuleLeavesNoRowAndNoNumber)
{
    // A database from before the default rules: the NFC-e operation holds only the shop's own rules.
    sql(QStringLiteral("DELETE FROM operacao_empresa_regra WHERE id_produto IS NULL AND id_ncm IS NULL AND "
                       "id_operacao_empresa = (SELECT id FROM operacao_empresa WHERE id_empresa = 1 AND id_operacao = "
                       "13)"));
    const int antes = sequencia(33);
    const int doc = venda({{agua, 1, 2}, {notebook, 1, 3}, {semRegra, 1, 4}}, {{1, 9}});
    qint64 id = 0;
    EXPECT_FALSE(nfe->GerarNotaFiscal(doc, 13, true, 0, id));
    // A refusal leaves the output id at 0, so a caller cannot take an unfinished note for a valid
    // one.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("AVISO: Atenção! - Não encontrou regra fiscal, documento fiscal não será gerado!"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_det_prod")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM liga_documento_nfe")), 0);
    EXPECT_EQ(sequencia(33), antes) << "the number goes back with the rollback";
    EXPECT_FALSE(dm->unConnAux->inTransaction());
}

// The product has neither a rule by id nor one by NCM, so the operation's default rules are what
// is left to apply. The two cases change the company's regime between generations and expect
// either the CST or the CSOSN to be filled.
TEST_F(GeracaoNfeTest, ProductWithoutRuleTakesTheDefaultRuleOfTheCompanysOwnState)
{
    // A fresh installation's NFC-e operation holds only its two default rules; the consumer lives in the
    // company's state, so the item takes CFOP 5102, origin 0, CST 90 under the normal regime or CSOSN 900 under
    // the simplified one, and PIS and COFINS CST 99.
    const struct
    {
        int crt;
        const char *cst, *csosn;
    } casos[] = {{3, "90", ""}, {1, "", "900"}};
    for (const auto &k : casos)
    {
        SCOPED_TRACE(k.crt);
        // The regime is read from the company's row at each generation, so changing the row is
        // enough for the next note.
        sql(QStringLiteral("UPDATE empresa SET emp_crt = :c WHERE id = 1"), {{QStringLiteral("c"), k.crt}});
        const int doc = venda({{semRegra, 2, 5}}, {{1, 10}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->nfe_det_prod.size(), 1u);
        EXPECT_EQ(d->nfe_det_prod[0].cfop, QStringLiteral("5102"));
        ASSERT_EQ(d->nfe_det_prod_icms.size(), 1u);
        EXPECT_EQ(d->nfe_det_prod_icms[0].orig, 0);
        // One of the two codes is expected to be empty. An expected empty text also matches a NULL
        // column, because Qt compares a null QString equal to an empty one.
        EXPECT_EQ(d->nfe_det_prod_icms[0].cst, QString::fromLatin1(k.cst));
        EXPECT_EQ(d->nfe_det_prod_icms[0].csosn, QString::fromLatin1(k.csosn));
        ASSERT_EQ(d->nfe_det_prod_pis.size(), 1u);
        EXPECT_EQ(d->nfe_det_prod_pis[0].cst, QStringLiteral("99"));
        ASSERT_EQ(d->nfe_det_prod_cofins.size(), 1u);
        EXPECT_EQ(d->nfe_det_prod_cofins[0].cst, QStringLiteral("99"));
    }
}

// Ten waters at 10.00 are sold in two instalments on account, 60.00 and 40.00. Each becomes a
// numbered duplicate and also a payment with code 14, and the invoice row carries the full 100.00.
// The note is generated without queueing, so no request row may exist.
TEST_F(GeracaoNfeTest, InstallmentsOnAccountBecomeDuplicatesAndPaymentsSumToTheNote)
{
    const int doc = venda({{agua, 10, 10}}, {{2, 60.00, 1}, {2, 40.00, 2}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->nfe[0].id_status, 0) << "not queued";
    EXPECT_TRUE(d->nfe_autorizacao.empty());
    EXPECT_EQ(d->nfe_ide[0].mod, QStringLiteral("55"));
    // indpag 1 marks the sale in instalments; the grouped note, the symbolic return and the
    // returns of goods are expected with 2.
    EXPECT_EQ(d->nfe_ide[0].indpag, 1);
    EXPECT_EQ(d->nfe_dest[0].indiedest, 9);
    EXPECT_EQ(d->nfe_dest[0].cpf, QStringLiteral("52998224725"));
    EXPECT_EQ(d->nfe_dest[0].xlgr, QStringLiteral("RUA DOIS"));
    ASSERT_EQ(d->nfe_cobr_fat_dup.size(), 2u);
    EXPECT_EQ(d->nfe_cobr_fat_dup[0].ndup, QStringLiteral("001"));
    EXPECT_EQ(d->nfe_cobr_fat_dup[1].ndup, QStringLiteral("002"));
    EXPECT_EQ(d->nfe_cobr_fat_dup[0].vdup.value(), TDecimal::fromText("60.00"));
    // The duplicate keeps the name of the shop's payment type. In layout 3.10 this description is
    // what the NFC-e's payments are later derived from.
    EXPECT_EQ(d->nfe_cobr_fat_dup[0].descricao_parcela, QStringLiteral("CARTEIRA"));
    EXPECT_EQ(d->nfe_cobr_fat[0].vorig.value(), TDecimal::fromText("100.00"));
    ASSERT_EQ(d->nfe_pag.size(), 2u);
    EXPECT_EQ(d->nfe_pag[0].tpag, 14);
    EXPECT_EQ(d->nfe_pag[1].tpag, 14);
}

// A sale without transport (modality 9) writes its transport row alone; the invoice, its duplicates, the payments
// and the additional information follow all the same.
TEST_F(GeracaoNfeTest, WithoutTransportTheNoteIsStillBilledAndInformed)
{
    const int doc = venda({{agua, 10, 10}}, {{2, 60.00, 1}, {2, 40.00, 2}});
    // The transport row with modality 9 is what sets this sale apart. A sale without such a row
    // gets modality 0, as the cash sale shows.
    admin->exec(QStringLiteral("INSERT INTO documento_transporte (id, id_documento, doc_tra_modfrete) VALUES (9001, "
                               ":d, 9)"),
                {P("d", doc)});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->nfe_transp.size(), 1u);
    EXPECT_EQ(d->nfe_transp[0].modfrete, 9);
    // Volumes and carrier have no meaning without freight, so their tables stay empty while the
    // note still has its one transport row.
    EXPECT_TRUE(d->nfe_transp_vol.empty());
    EXPECT_TRUE(d->nfe_transp_transporta.empty());
    EXPECT_EQ(d->nfe_cobr_fat.size(), 1u);
    EXPECT_EQ(d->nfe_cobr_fat_dup.size(), 2u);
    EXPECT_EQ(d->nfe_pag.size(), 2u);
    EXPECT_EQ(d->nfe_infadic.size(), 1u);
}

// The sale's instalments cover the goods, 50.00 + 50.00, but not the IPI the note adds. The
// payments are raised in the ratio 110/100 until they add up to the note's 110.00; the test fixes
// their sum and not the share of each.
TEST_F(GeracaoNfeTest, PaymentsAreRaisedToANoteThatCarriesIpi)
{
    // IPI 10 % on the water: the note is 100.00 + 10.00, the sale's payments 50.00 cash and 50.00 by card.
    sql(QStringLiteral("UPDATE operacao_empresa_regra SET id_ipi_cst = 50, ope_reg_ipi_pipi = 10"));
    // The UPDATE before this line has no condition, so whichever rule the item finds carries the
    // 10 % IPI. The card payment brings no authorisation code, hence the "0" expected for it
    // below.
    const int doc = venda({{agua, 10, 10}}, {{1, 50.00, 1}, {3, 50.00, 2}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    EXPECT_EQ(d->nfe_total_icmstot[0].vipi.value(), TDecimal::fromText("10.00"));
    EXPECT_EQ(d->nfe_total_icmstot[0].vnf.value(), TDecimal::fromText("110.00"));
    ASSERT_EQ(d->nfe_pag.size(), 2u);
    EXPECT_EQ(d->nfe_pag[0].vpag.value().arredonda(4) + d->nfe_pag[1].vpag.value().arredonda(4), Currency(110));
    EXPECT_EQ(d->nfe_pag[1].tpag, 3);
    EXPECT_EQ(d->nfe_pag[1].caut, QStringLiteral("0"));
}

// Follows one unit price from the sale's line to the mirror's item. The quantity is 1, so the
// line's total is the price itself rounded to the cent: 12345678.1234567891 gives 12345678.12,
// while the unit value keeps its ten decimals.
TEST_F(GeracaoNfeTest, UnitValueKeepsItsTenDecimals)
{
    // Eighteen digits of a unit price (numeric(18,10)) reach the item as they are; a double keeps about sixteen.
    // The line value is one unit at that price rounded to the cent.
    const int doc = venda({{agua, 1, 1}}, {{1, 12345678.12}});
    // The price is written as a quoted text. Sent through TItem's double it would already have
    // lost its last digits before reaching the column.
    sql(QStringLiteral("UPDATE documento_produto SET doc_pro_valor_unitario_bruto = '12345678.1234567891' WHERE "
                       "id_documento = :d"),
        {{QStringLiteral("d"), doc}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    ASSERT_EQ(d->nfe_det_prod.size(), 1u);
    const TNfe_det_prod &p = d->nfe_det_prod[0];
    EXPECT_EQ(p.vuncom, TNfeNumero(TDecimal::fromText("12345678.1234567891")));
    // Commercial and taxable unit values come from the same price and must agree to the last
    // decimal.
    EXPECT_EQ(p.vuntrib, p.vuncom);
    EXPECT_EQ(p.qcom, TNfeNumero(TDecimal(1)));
    EXPECT_EQ(p.vprod, TNfeNumero(TDecimal::fromText("12345678.12")));
    // The value is cast to text by the database, so the digits compared are the stored ones and no
    // number type of the client comes in between.
    EXPECT_EQ(sql(QStringLiteral("SELECT vuncom::text AS v FROM nfe_det_prod WHERE id = :id"),
                  {{QStringLiteral("id"), *p.id}})
                  .text(0, QStringLiteral("v")),
              QStringLiteral("12345678.1234567891"));
}

// The NCM 1012100 is the code 01012100 without its leading zero. The lookup in the tax table has
// to fill it up to eight digits; compared as it is stored, it would find nothing and the burden
// would be 0.
TEST_F(GeracaoNfeTest, TaxBurdenOfAnNcmWithALeadingZero)
{
    // Chapter 01 is stored as a seven-digit number; the IBPT table writes the code with its eight digits.
    sql(QStringLiteral("INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (1, 'ANIMAIS') ON CONFLICT DO NOTHING"));
    sql(QStringLiteral("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (101, 1, "
                       "'CAVALOS') ON CONFLICT DO NOTHING"));
    sql(QStringLiteral("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (1012100, 1, 101, "
                       "'CAVALOS REPRODUTORES') ON CONFLICT DO NOTHING"));
    // The new product's NCM matches neither of the shop's rules, so it gets one of its own on the
    // next line.
    const int cavalo = produto(QStringLiteral("CAVALO"), 1012100);
    regra(9, QStringLiteral("id_produto = %1").arg(cavalo),
          inteiro(QStringLiteral("SELECT id FROM cfop ORDER BY id LIMIT 1")));
    // Replaces the one-row table that SetUp opened, so the horses' code is the one code known from
    // here on.
    ibpt("01012100;;0;Cavalos reprodutores;4.20;12.50;18.00;0.00;01/07/2015;31/12/2015;0A1B2C;15.2.A;IBPT");
    const int doc = venda({{cavalo, 2, 50.00}}, {{1, 100.00}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->nfe_det_prod_icms.at(0).vtottrib.value_or(-1), TDecimal::fromText("4.20")) << "100.00 x 4.20 %";
    EXPECT_EQ(d->nfe_total_icmstot.at(0).vtottrib.value(), TDecimal::fromText("4.20"));
    EXPECT_EQ(d->nfe_det_prod.at(0).ncm, QStringLiteral("1012100")) << "the mirror keeps the number's own digits";
}

// A service line is left out and the numbering of the items goes on without it; the lot's details and the product's
// additional text make the item's text, without accents; parameter 133 puts the manufacturer's code, where the
// product has one, in place of the shop's.
TEST_F(GeracaoNfeTest, ItemsTakeTheLotTextTheManufacturersCodeAndLeaveServicesOut)
{
    // The service gets the water's NCM, for which there is a rule. It is therefore left out
    // because it is a service and not because a rule is lacking.
    const int servico = produto(QStringLiteral("SERV"), 22011000);
    sql(QStringLiteral("UPDATE produto SET pro_servico = true WHERE id = :p"), {{QStringLiteral("p"), servico}});
    sql(QStringLiteral("UPDATE produto SET pro_codigo_fabricante = 'FAB-9' WHERE id = :p"),
        {{QStringLiteral("p"), notebook}});
    // Lot, validity and manufacturer are put on the row that produto() created. They come back as
    // " Lote:L7 Validade:12/2027 Fabricante:ACME" at the start of the item's text.
    sql(QStringLiteral("UPDATE produto_lote SET pro_lot_lote = 'L7', pro_lot_validade = '12/2027', "
                       "pro_lot_fabricante = 'ACME' WHERE id = :l"),
        {{QStringLiteral("l"), lotes[agua]}});
    // The additional text has blanks at both ends and an accent. It comes out trimmed and without
    // the accent, right after the manufacturer, so "ACME" and "MANTER A SOMBRA" stand together in
    // the expected text.
    sql(QStringLiteral("INSERT INTO produto_dado (id, id_produto, pro_dad_informacao_adicional) VALUES (1, :p, "
                       "' MANTER À SOMBRA ')"),
        {{QStringLiteral("p"), agua}});
    const struct
    {
        const char *parametro;
        const char *codigoNotebook;
    } casos[] = {{"TRUE", "FAB-9"}, {"FALSE", "NOTE"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.parametro);
        parametroEmpresa(133, QLatin1String(c.parametro));
        // The service stands between the two goods. The notebook is the third line of the sale and
        // must still be item 2, which shows that items are counted as they are written and not by
        // their position in the sale.
        const int doc = venda({{agua, 1, 10}, {servico, 1, 50}, {notebook, 1, 100}}, {{1, 110}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->nfe_det.size(), 2u);
        ASSERT_EQ(d->nfe_det_prod.size(), 2u);
        EXPECT_EQ(d->nfe_det[0].nitem, 1);
        EXPECT_EQ(d->nfe_det[1].nitem, 2);
        EXPECT_EQ(d->nfe_det_prod[0].id_produto, agua);
        EXPECT_EQ(d->nfe_det_prod[1].id_produto, notebook);
        EXPECT_EQ(d->nfe_det_prod[0].cprod, QStringLiteral("AGUA")) << "no manufacturer's code: the shop's";
        // Parameter 133 matters only to a product that has a manufacturer's code: the notebook
        // changes between FAB-9 and NOTE, the water keeps the shop's code in both cases.
        EXPECT_EQ(d->nfe_det_prod[1].cprod, QString::fromLatin1(c.codigoNotebook));
        EXPECT_EQ(d->nfe_det_prod[0].xprod, QStringLiteral("PRODUTO AGUA"));
        EXPECT_EQ(d->nfe_det[0].infadprod, QStringLiteral(" Lote:L7 Validade:12/2027 Fabricante:ACMEMANTER A SOMBRA"));
        EXPECT_TRUE(d->nfe_det[1].infadprod.isEmpty()) << d->nfe_det[1].infadprod.toStdString();
        EXPECT_EQ(d->nfe_total_icmstot.at(0).vprod.value(), TDecimal::fromText("110.00")) << "10 + 100, no service";
    }
}

// Parameter 2 of the sale window groups the lines of one product at one price into one item of the summed
// quantity (the NF-e of several sales); without it each line is an item.
TEST_F(GeracaoNfeTest, GroupedLinesOfOneProductAndPriceBecomeOneItem)
{
    // The same sale is generated twice, ungrouped and grouped. Ungrouped, the waters give 2 x 3.50
    // = 7.00 and 3 x 3.50 = 10.50; grouped, they become one item of 5 x 3.50 = 17.50. The total is
    // 117.50 both times, while the payment and presence indicators change from 0 and 1 to 2 and 0.
    const struct
    {
        int agrupa;
        std::vector<double> quantidades; // of the items, in order
        std::vector<const char *> valores;
        int indpag, indpres;
    } casos[] = {{0, {2, 3, 1}, {"7.00", "10.50", "100.00"}, 0, 1}, {1, {5, 1}, {"17.50", "100.00"}, 2, 0}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.agrupa);
        const int doc = venda({{agua, 2, 3.50}, {agua, 3, 3.50}, {notebook, 1, 100}}, {{1, 117.50}});
        qint64 id = 0;
        // `agrupa` goes in as the fourth argument, where the other tests pass 0.
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, c.agrupa, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->nfe_det_prod.size(), c.quantidades.size());
        for (std::size_t i = 0; i < c.quantidades.size(); ++i)
        {
            // The items are numbered from 1 without gaps, also after lines were joined.
            EXPECT_EQ(d->nfe_det[i].nitem, int(i) + 1);
            EXPECT_EQ(d->nfe_det_prod[i].qcom, TNfeNumero(TDecimal::fromDouble(c.quantidades[i]))) << i;
            EXPECT_EQ(d->nfe_det_prod[i].vprod, TNfeNumero(TDecimal::fromText(c.valores[i]))) << i;
        }
        EXPECT_EQ(d->nfe_total_icmstot.at(0).vprod.value(), TDecimal::fromText("117.50"));
        EXPECT_EQ(d->nfe_ide.at(0).indpag, c.indpag);
        EXPECT_EQ(d->nfe_ide.at(0).indpres, c.indpres);
    }
}

// A consumer without a state registration in another state (Minas Gerais): the item carries the ICMS of the
// destination (EC 87/2015) at the difference between the state's internal rate (18 %) and the interstate rate
// from São Paulo (12 %, Resolução do Senado 22/1989), all of it to the destination since 2019, and its poverty
// fund (2 %). Its base is the item less discount plus IPI, or with parameter 132 the ICMS base.
TEST_F(GeracaoNfeTest, ConsumerInAnotherStateCarriesTheIcmsOfTheDestination)
{
    // The address moves to a city of state 31, which makes the sale one between states (iddest 2).
    // The customer still has no state registration.
    sql(QStringLiteral("UPDATE pessoa_endereco SET id_cidade = 3106200, pes_end_cep = '30110000' WHERE id = :e"),
        {{QStringLiteral("e"), endereco}});
    // The fixture's rules are recognised by their text. They name state 35, so they have to be
    // moved to 31 to go on matching the customer, and the IPI of 10 % is added on the same
    // occasion.
    sql(QStringLiteral("UPDATE operacao_empresa_regra SET id_uf = 31, id_ipi_cst = 50, ope_reg_ipi_pipi = 10 WHERE "
                       "ope_reg_informacao_complementar = 'TEXTO DA REGRA'"));
    // The internal rate and the poverty fund's rate are set here, so the expected amounts do not
    // depend on what the table of state rates holds.
    sql(QStringLiteral("UPDATE aliquotas_estaduais_difal SET aliquotas = 18, pobreza = 2 WHERE id_uf = 31"));
    // The rate that counts is 18 - 12 = 6 %. With the parameter off the base includes the IPI:
    // 110.00 x 6 % = 6.60 and 110.00 x 2 % = 2.20. With it on the base is the ICMS base: 100.00 x
    // 6 % = 6.00 and 100.00 x 2 % = 2.00.
    const struct
    {
        const char *parametro;
        const char *base, *destino, *fcp;
        const char *texto; // the end of the additional information
    } casos[] = {
        {"FALSE", "110.00", "6.60", "2.20", "VALOR ICMS DESTINO R$ :6,60 "}, // (100 + 10) x 6 %, x 2 %
        {"TRUE", "100.00", "6.00", "2.00", "VALOR ICMS DESTINO R$ :6,00 "},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.parametro);
        parametroEmpresa(132, QLatin1String(c.parametro));
        // The payment is the 100.00 of goods plus the 10.00 of IPI, so it covers the note and no
        // payment has to be raised.
        const int doc = venda({{agua, 10, 10}}, {{1, 110}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->nfe_ide.at(0).iddest, 2);
        EXPECT_EQ(d->nfe_det_prod_ipi.at(0).vipi.value(), TDecimal::fromText("10.00"));
        ASSERT_EQ(d->nfe_det_prod_icmsufdest.size(), 1u);
        const TNfe_det_prod_icmsufdest &g = d->nfe_det_prod_icmsufdest[0];
        // The group hangs on the product row by its id, the way the other tax groups do, and the
        // load finds it through that link.
        EXPECT_EQ(g.id_nfe_det_prod, d->nfe_det_prod.at(0).id);
        EXPECT_EQ(g.vBCUFDest.value(), TDecimal::fromText(c.base));
        EXPECT_EQ(g.pICMSUFDest.value(), TDecimal::fromText("18"));
        EXPECT_EQ(g.pICMSInter.value(), TDecimal::fromText("12"));
        EXPECT_EQ(g.pICMSInterPart.value(), TDecimal::fromText("100"));
        EXPECT_EQ(g.vICMSUFDest.value(), TDecimal::fromText(c.destino));
        EXPECT_EQ(g.vICMSUFRemet.value(), TDecimal::fromText("0"));
        EXPECT_EQ(g.vFCPUFDest.value(), TDecimal::fromText(c.fcp));
        EXPECT_EQ(d->nfe_total_icmstot.at(0).vICMSUFDest.value(), TDecimal::fromText(c.destino));
        EXPECT_EQ(d->nfe_total_icmstot.at(0).vFCPUFDest.value(), TDecimal::fromText(c.fcp));
        // The amount for the destination closes the additional information, written with a decimal
        // comma. The parts before it are left to other tests, hence the comparison of the ending
        // alone.
        EXPECT_TRUE(d->nfe_infadic.at(0).infcpl.endsWith(QLatin1String(c.texto)))
            << d->nfe_infadic.at(0).infcpl.toStdString();
    }
}

// Payments of a 100.00 note: none (90, "no payment"), more than the note (the excess is the change), less than
// the note (raised in proportion, the remainder on the last; a card carries its authorisation or "0"), and an
// NFC-e on account (99: an NFC-e carries no trade duplicate, the instalment still describes it).
TEST_F(GeracaoNfeTest, PaymentsOfTheNoteByKind)
{
    // What is expected of one payment row. `caut` is empty for payments without a card and "0" for
    // a card whose authorisation is unknown.
    struct Pagamento
    {
        int tpag;
        const char *vpag;
        const char *caut;
    };
    struct Caso
    {
        const char *nome;
        int operacao;
        QVector<TParcela> parcelas;
        std::vector<Pagamento> pagamentos;
        const char *troco; // of the last payment
        int duplicatas;
    };
    // The note is 100.00 each time. Cash of 120.00 is kept as paid, with 20.00 as the change.
    // Payments of 30.00 and 20.00 add up to half the note, so both are doubled to 60.00 and 40.00.
    // Without an instalment one row with code 90 and amount 0 is still written.
    const Caso casos[] = {
        {"none", 9, {}, {{90, "0", ""}}, "0", 0},
        {"cash over the note", 9, {{1, 120}}, {{1, "120.00", ""}}, "20.00", 0},
        {"short of the note", 9, {{1, 30, 1}, {3, 20, 2}}, {{1, "60.00", ""}, {3, "40.00", "0"}}, "0", 0},
        {"NFC-e on account", 13, {{2, 100}}, {{99, "100.00", ""}}, "0", 1},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int doc = venda({{agua, 10, 10}}, c.parcelas);
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, c.operacao, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        ASSERT_EQ(d->nfe_pag.size(), c.pagamentos.size());
        for (std::size_t i = 0; i < c.pagamentos.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(d->nfe_pag[i].tpag, c.pagamentos[i].tpag);
            EXPECT_EQ(d->nfe_pag[i].vpag.value(), TDecimal::fromText(c.pagamentos[i].vpag));
            EXPECT_EQ(d->nfe_pag[i].caut, QString::fromLatin1(c.pagamentos[i].caut));
        }
        // The change is stored on the last payment row, which is why the table holds a single
        // value per case.
        EXPECT_EQ(d->nfe_pag.back().vtroco.value(), TDecimal::fromText(c.troco));
        EXPECT_EQ(d->nfe_cobr_fat_dup.size(), std::size_t(c.duplicatas));
        ASSERT_EQ(d->nfe_cobr_fat.size(), 1u);
        // The invoice row carries the note's total whatever the payments were, also for the sale
        // without one.
        EXPECT_EQ(d->nfe_cobr_fat[0].vorig.value(), TDecimal::fromText("100.00"));
        EXPECT_EQ(d->nfe_cobr_fat[0].nfat, QString::number(d->nfe_ide.at(0).nnf.value()));
    }
}

// The identification and the issuer come from the company's row, its city and the operation: an issuer of eleven
// digits is a person (CPF), empty optional texts are left out, the phone and CEP keep their digits only.
TEST_F(GeracaoNfeTest, IdentificationAndIssuerFromTheCompanyAndTheOperation)
{
    // The company's one document column is filled first with fourteen digits and then with eleven.
    // The number has to land in the issuer's cnpj in the first case and in its cpf in the second,
    // with the other column left empty.
    const struct
    {
        const char *documento, *fantasia;
        const char *cnpj, *cpf;
    } casos[] = {{"12345678000195", "LOJA UM", "12345678000195", ""}, {"52998224725", "", "", "52998224725"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.documento);
        // The trade name is emptied together with the change of document, so the second case also
        // covers an optional text that is left out. The remaining columns written here are the
        // same in both cases.
        sql(QStringLiteral("UPDATE empresa SET emp_cnpj = :c, emp_fantasia = :f, emp_nome = 'EMPRESA UM LTDA', "
                           "emp_im = '998877', emp_cnae = '4711302' WHERE id = 1"),
            {{QStringLiteral("c"), QString::fromLatin1(c.documento)},
             {QStringLiteral("f"), QString::fromLatin1(c.fantasia)}});
        const int doc = venda({{agua, 1, 10}}, {{1, 10}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        const TNfe_ide &i = d->nfe_ide.at(0);
        EXPECT_EQ(i.natop, QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"));
        EXPECT_EQ(i.cuf, 35);
        EXPECT_EQ(i.cmunfg, 3550308);
        EXPECT_EQ(i.mod, QStringLiteral("55"));
        EXPECT_EQ(i.serie, 1);
        EXPECT_EQ(i.tpnf, 1);
        EXPECT_EQ(i.tpimp, 1);
        EXPECT_EQ(i.tpemis, 1);
        EXPECT_EQ(i.procemi, 0);
        EXPECT_EQ(i.finnfe, 1);
        EXPECT_EQ(i.verproc, QStringLiteral("4.00"));
        // Without an instruction to the contrary the goods leave on the day of issue, so the
        // departure date repeats the emission date.
        EXPECT_EQ(i.dsaient, i.demi);
        EXPECT_TRUE(d->nfe_ide_nfref.empty());
        const TNfe_emit &e = d->nfe_emit.at(0);
        EXPECT_EQ(e.cnpj, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(e.cpf, QString::fromLatin1(c.cpf));
        EXPECT_EQ(e.xnome, QStringLiteral("EMPRESA UM LTDA"));
        EXPECT_EQ(e.xfant, QString::fromLatin1(c.fantasia));
        EXPECT_EQ(e.xlgr, QStringLiteral("RUA UM"));
        EXPECT_EQ(e.nro, QStringLiteral("10"));
        EXPECT_EQ(e.xbairro, QStringLiteral("CENTRO"));
        EXPECT_EQ(e.cmun, 3550308);
        EXPECT_EQ(e.xmun, QStringLiteral("São Paulo"));
        EXPECT_EQ(e.uf, QStringLiteral("SP"));
        // A CEP is kept as a number, so "01001000" loses its leading zero in the mirror.
        EXPECT_EQ(e.cep, 1001000);
        EXPECT_EQ(e.cpais, 1058);
        EXPECT_EQ(e.xpais, QStringLiteral("Brasil"));
        EXPECT_EQ(e.fone, QStringLiteral("1133334444"));
        EXPECT_EQ(e.ie, QStringLiteral("111222333444"));
        EXPECT_EQ(e.im, QStringLiteral("998877"));
        EXPECT_EQ(e.cnae, QStringLiteral("4711302"));
        EXPECT_EQ(e.crt, 3);
    }
}

// The issuer, the totals and the items reach the mirror through the rows the load reads them back with: a column
// moved to another row is written from that row's element, and a row put in by the test is written (the supplier
// entry and the bulk import are shown the same in purchases).
TEST_F(GeracaoNfeTest, TheIssuerAndTotalsAreWrittenThroughTheFieldRows)
{
    sql("UPDATE empresa SET emp_fantasia = 'LOJA UM', emp_nome = 'EMPRESA UM LTDA' WHERE id = 1");
    // These objects change the field rows the generation writes through. They are named variables
    // so that the change is in force until the test ends; a temporary would be gone before
    // GerarNotaFiscal runs. The trade name goes to the column iest, the note's total to voutro and
    // the product's code to xped.
    const TFantasiaNaIest troca;
    const TTotalNoOutro total;
    const TCodigoNoPedido pedido;
    // The recipient too: a row of the test puts the district in the complement's column.
    const ComLinha<TenderDest> complemento("xCpl", {.tag = "xTesteCpl",
                                                    .ID = "E08",
                                                    .descricao = "Complemento de teste",
                                                    .coluna = "xcpl",
                                                    .tamanho = 60,
                                                    .texto = &TenderDest::xBairro});
    // One water at 10.00 makes the note's total 10, the amount looked for in voutro below.
    const int doc = venda({{agua, 1, 10}}, {{1, 10}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    const TNfe_emit &e = d->nfe_emit.at(0);
    EXPECT_EQ(e.iest, QStringLiteral("LOJA UM"));
    // The column the trade name usually fills stays empty, which shows that the value was moved by
    // its row and not written a second time. The total behaves likewise: voutro holds it and vnf
    // has no value.
    EXPECT_TRUE(e.xfant.isEmpty());
    EXPECT_EQ(e.xnome, QStringLiteral("EMPRESA UM LTDA"));
    const TNfe_total_icmstot &t = d->nfe_total_icmstot.at(0);
    EXPECT_EQ(t.voutro, TDecimal::fromText("10"));
    EXPECT_FALSE(t.vnf.has_value());
    ASSERT_EQ(d->nfe_det_prod.size(), 1u);
    // The product's own code, written by the row of the test in the order's column.
    EXPECT_EQ(d->nfe_det_prod[0].xped, QStringLiteral("AGUA"));
    ASSERT_EQ(d->nfe_dest.size(), 1u);
    EXPECT_EQ(d->nfe_dest[0].xcpl, QStringLiteral("VILA"));
    EXPECT_EQ(d->nfe_dest[0].xbairro, QStringLiteral("VILA"));
    EXPECT_EQ(d->nfe_dest[0].cpf, QStringLiteral("52998224725"));
    // The changed rows must not disturb the choice between CPF and CNPJ, which still leaves the
    // unused column NULL.
    EXPECT_TRUE(d->nfe_dest[0].cnpj.isNull());
}

// A symbolic return bills the whole note in one duplicate, numbered and due as the document's last instalment
// (or 001 due on the emission date without one), and is paid in cash.
TEST_F(GeracaoNfeTest, SymbolicReturnBillsTheNoteInOneDuplicate)
{
    // A sale and the single duplicate it must give. With instalments 001 and 002 the last one
    // lends its number and due date; without one the duplicate is 001, due on the day of issue.
    // The amount is the note's 100.00 and not the last instalment's 60.00.
    struct Caso
    {
        const char *nome;
        QVector<TParcela> parcelas;
        const char *ndup;
        int dias; // the due date, days after the day of issue
    };
    const Caso casos[] = {
        {"two instalments", {{2, 40, 1}, {2, 60, 2}}, "002", 2},
        {"none", {}, "001", 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int doc = venda({{agua, 10, 10}}, c.parcelas);
        qint64 id = 0;
        // Operation 16 is the symbolic return. Its payment is one cash row of the whole note, even
        // where the sale's instalments were on account.
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 16, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->nfe_ide.at(0).indpag, 2);
        ASSERT_EQ(d->nfe_cobr_fat.size(), 1u);
        EXPECT_EQ(d->nfe_cobr_fat[0].vorig.value(), TDecimal::fromText("100.00"));
        EXPECT_EQ(d->nfe_cobr_fat[0].vliq.value(), TDecimal::fromText("100.00"));
        ASSERT_EQ(d->nfe_cobr_fat_dup.size(), 1u);
        EXPECT_EQ(d->nfe_cobr_fat_dup[0].ndup, QString::fromLatin1(c.ndup));
        // With no instalment the one duplicate falls due on the day of issue, the state's day.
        EXPECT_EQ(d->nfe_cobr_fat_dup[0].dvenc, d->nfe_ide.at(0).demi.addDays(c.dias));
        EXPECT_EQ(d->nfe_cobr_fat_dup[0].vdup.value(), TDecimal::fromText("100.00"));
        ASSERT_EQ(d->nfe_pag.size(), 1u);
        EXPECT_EQ(d->nfe_pag[0].tpag, 1);
        EXPECT_EQ(d->nfe_pag[0].vpag.value(), TDecimal::fromText("100.00"));
    }
}

// The recipient by the kind of customer: a company with its state registration and main phone; a farm, whose
// name leads the street and whose own registration is the one used; an exempt one without registration; a
// consumer who gives a CPF at an NFC-e, without the address; and for a symbolic return the depositor, the sender
// of the entry document the items' lot came from.
TEST_F(GeracaoNfeTest, RecipientByTheKindOfCustomer)
{
    // Inserts a person with one address and returns the address's id, since that is what a sale
    // refers to. NULLIF turns an empty argument into NULL, so a document that is not given is
    // absent and not blank.
    auto pessoa = [&](const char *nome, const char *cpf, const char *cnpj, const char *ie, int indicador,
                      const char *fazenda, const char *fazendaIe) {
        const int p =
            inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_cpf, pes_cnpj, pes_ie, pes_tipo_pessoa) VALUES "
                                   "(:n, NULLIF(:c, ''), NULLIF(:j, ''), NULLIF(:i, ''), 'F') RETURNING id"),
                    {{QStringLiteral("n"), QString::fromLatin1(nome)},
                     {QStringLiteral("c"), QString::fromLatin1(cpf)},
                     {QStringLiteral("j"), QString::fromLatin1(cnpj)},
                     {QStringLiteral("i"), QString::fromLatin1(ie)}});
        return inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, pes_end_endereco, "
                                      "pes_end_numero, pes_end_bairro, pes_end_cep, id_cidade, pes_end_indicador_ie, "
                                      "pes_end_fazenda_nome, pes_end_fazenda_ie) VALUES (:p, 2001, 'RUA DOIS', '20', "
                                      "'VILA', '01002000', 3550308, :x, NULLIF(:f, ''), NULLIF(:fi, '')) RETURNING id"),
                       {{QStringLiteral("p"), p},
                        {QStringLiteral("x"), indicador},
                        {QStringLiteral("f"), QString::fromLatin1(fazenda)},
                        {QStringLiteral("fi"), QString::fromLatin1(fazendaIe)}});
    };
    // A customer and what the note must say of it. Phone and CEP use 0 for a column without a
    // value, which matches the value_or(0) of the comparison.
    struct Caso
    {
        const char *nome;
        int operacao;
        int endereco;          // of the sale's customer
        const char *comprador; // the CPF the buyer gives at the till
        const char *xnome, *cpf, *cnpj, *ie, *xlgr;
        int indiedest, indfinal;
        qint64 fone; // 0: none
        int cep;     // 0: none
    };
    const int empresa = pessoa("MERCADO DOIS LTDA", "", "11222333000181", "123456789", 1, "", "");
    // The company has two phones and the second is the main one, so the expected 1199998888 is the
    // area code joined with the digits of that number. The phone's type plays no part here; any
    // existing id of the item table fills the column.
    sql(QStringLiteral("INSERT INTO pessoa_telefone (id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, "
                       "pes_tel_telefone, pes_tel_principal) VALUES (:e, (SELECT min(id) FROM tabela_item), '11', "
                       "'3333-0000', false), (:e, (SELECT min(id) FROM tabela_item), '11', '9999-8888', true)"),
        {{QStringLiteral("e"), empresa}});
    // The farm's registration is kept on the address while the person has none, so the expected
    // 987654321 can come from the address alone. The farm's name is put before the street.
    const int fazenda = pessoa("JOAO PRODUTOR", "11144477735", "", "", 1, "FAZENDA BOA VISTA", "987654321");
    // This customer has a registration stored but is marked exempt (indicator 2). The note leaves
    // the registration out and repeats the indicator.
    const int isento = pessoa("ASSOCIACAO TRES", "", "11444777000161", "123456789", 2, "", "");
    // The depositor's entry document has its NF-e; the water's lot came with it.
    const int depositante = pessoa("JOSE DEPOSITANTE", "11144477735", "", "", 9, "", "");
    const int consumidor = endereco;
    // venda() takes its customer from `endereco`, so the member is lent to the depositor for the
    // entry document and handed back before the cases run.
    endereco = depositante;
    const int entradaDoc = venda({{agua, 10, 10}}, {{1, 100}});
    endereco = consumidor;
    qint64 entrada = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(entradaDoc, 9, false, 0, entrada))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // Links the water's lot to the entry document. This is the path of a symbolic return: item,
    // lot, entry document, sender. The link stays for the other operations too, whose notes still
    // go to the customer of the sale.
    sql(QStringLiteral("UPDATE produto_lote SET id_documento_entrada = :d WHERE id = :l"),
        {{QStringLiteral("d"), entradaDoc}, {QStringLiteral("l"), lotes[agua]}});

    // The two cases with a CPF at the till differ in its last digit. The valid one replaces the
    // registered CPF and leaves out the street and the CEP; the invalid one is ignored, so the
    // customer's own CPF and address are used.
    const Caso casos[] = {
        {"company", 9, empresa, "", "MERCADO DOIS LTDA", "", "11222333000181", "123456789", "RUA DOIS", 1, 0,
         1199998888, 1002000},
        {"farm", 9, fazenda, "", "JOAO PRODUTOR", "11144477735", "", "987654321", "FAZENDA BOA VISTA RUA DOIS", 1, 0, 0,
         1002000},
        {"exempt", 9, isento, "", "ASSOCIACAO TRES", "", "11444777000161", "", "RUA DOIS", 2, 1, 0, 1002000},
        {"CPF at the till", 13, consumidor, "11144477735", "MARIA SILVA", "11144477735", "", "", "", 9, 1, 0, 0},
        {"invalid CPF at the till", 13, consumidor, "11144477736", "MARIA SILVA", "52998224725", "", "", "RUA DOIS", 9,
         1, 0, 1002000},
        {"symbolic return", 16, consumidor, "", "JOSE DEPOSITANTE", "11144477735", "", "", "RUA DOIS", 9, 1, 0,
         1002000},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        endereco = c.endereco;
        const int doc = venda({{agua, 1, 10}}, {{1, 10}});
        sql(QStringLiteral("UPDATE documento SET doc_cpf_comprador = NULLIF(:c, '') WHERE id = :d"),
            {{QStringLiteral("c"), QString::fromLatin1(c.comprador)}, {QStringLiteral("d"), doc}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, c.operacao, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        // The note's own row names the depositor for operation 16 and the sale's customer
        // otherwise, in step with the recipient group.
        EXPECT_EQ(d->nfe.at(0).id_pessoa_endereco, c.operacao == 16 ? depositante : c.endereco);
        const TNfe_dest &t = d->nfe_dest.at(0);
        EXPECT_EQ(t.xnome, QString::fromLatin1(c.xnome));
        EXPECT_EQ(t.cpf, QString::fromLatin1(c.cpf));
        EXPECT_EQ(t.cnpj, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(t.ie, QString::fromLatin1(c.ie));
        EXPECT_EQ(t.xlgr, QString::fromLatin1(c.xlgr));
        EXPECT_EQ(t.indiedest, c.indiedest);
        EXPECT_EQ(d->nfe_ide.at(0).indfinal, c.indfinal);
        EXPECT_EQ(d->nfe_ide.at(0).iddest, 1);
        EXPECT_EQ(t.fone.value_or(0), c.fone);
        EXPECT_EQ(t.cep.value_or(0), c.cep);
        EXPECT_EQ(t.cmun, 3550308);
        EXPECT_EQ(t.uf, QStringLiteral("SP"));
    }
}

// A recipient whose city lies in the state row of abroad (54) makes the operation one with the exterior.
TEST_F(GeracaoNfeTest, RecipientAbroadMakesAnOperationWithTheExterior)
{
    // State row 54 stands for abroad. The city's code 9999999 goes to the recipient's cmun and the
    // state is written as "EX".
    sql(QStringLiteral("INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (9999904, 'EXTERIOR', "
                       "'9999999', 54)"));
    sql(QStringLiteral("UPDATE pessoa_endereco SET id_cidade = 9999904 WHERE id = :e"),
        {{QStringLiteral("e"), endereco}});
    // The shop's rule of the water for recipients of any state.
    regra(13, QStringLiteral("id_ncm = 22011000, id_uf = NULL"),
          inteiro(QStringLiteral("SELECT id FROM cfop ORDER BY id LIMIT 1")));
    const int doc = venda({{agua, 1, 10}}, {{1, 10}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    // iddest is 3 for abroad, beside the 1 inside the state and the 2 between states seen in other
    // tests. The issuer's state is not affected.
    EXPECT_EQ(d->nfe_ide.at(0).iddest, 3);
    EXPECT_EQ(d->nfe_ide.at(0).cuf, 35) << "the issuer's state";
    EXPECT_EQ(d->nfe_dest.at(0).uf, QStringLiteral("EX"));
    EXPECT_EQ(d->nfe_dest.at(0).cmun, 9999999);
}

// A sale of services only has no item for a fiscal document: the generation is refused and nothing is kept, the
// number included.
TEST_F(GeracaoNfeTest, SaleOfServicesOnlyIsRefusedAndLeavesNothing)
{
    // The product is created as goods and then marked as a service, which leaves the sale without
    // a line a fiscal note could carry.
    const int servico = produto(QStringLiteral("SERV"), 22011000);
    sql(QStringLiteral("UPDATE produto SET pro_servico = true WHERE id = :p"), {{QStringLiteral("p"), servico}});
    const int antes = sequencia(33);
    const int doc = venda({{servico, 1, 50}}, {{1, 50}});
    qint64 id = 0;
    EXPECT_FALSE(nfe->GerarNotaFiscal(doc, 13, true, 0, id));
    EXPECT_EQ(id, 0);
    // The message is an information and not the warning given for a line without a tax rule; in
    // both refusals the output id stays 0.
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("INFORMAÇÃO: Atenção! - Documento sem produtos para o documento fiscal!"))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    for (const char *tabela : {"nfe", "nfe_det", "liga_documento_nfe", "nfe_autorizacao"})
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    EXPECT_EQ(sequencia(33), antes);
    EXPECT_FALSE(dm->unConnAux->inTransaction());
}

// The first three calls are refused on their arguments alone: no operation, no document, and a
// document number that does not exist. The last part refuses on the customer, whose state
// registration rules out an NFC-e.
TEST_F(GeracaoNfeTest, RefusalsBeforeWriting)
{
    qint64 id = 0;
    // Document 1 is passed along with operation 0 and the message is about the operation, so the
    // operation is checked before the document.
    EXPECT_FALSE(nfe->GerarNotaFiscal(1, 0, true, 0, id));
    EXPECT_FALSE(nfe->GerarNotaFiscal(0, 13, true, 0, id));
    EXPECT_FALSE(nfe->GerarNotaFiscal(999999, 13, true, 0, id));
    EXPECT_EQ(pergunta.Registro(),
              QStringList({QStringLiteral("INFORMAÇÃO: Atenção! - Favor selecionar uma operação para NFe!"),
                           QStringLiteral("INFORMAÇÃO: Atenção! - Nenhum documento selecionado!"),
                           QStringLiteral("INFORMAÇÃO: Atenção! - Nenhum documento selecionado!")}));
    // A recipient with a state registration cannot take an NFC-e.
    sql(QStringLiteral("UPDATE pessoa SET pes_ie = '123456789' WHERE id = :p"), {{QStringLiteral("p"), cliente}});
    // The earlier messages are cleared so that the first entry of the registry is the one this
    // call leaves.
    pergunta.Limpa();
    const int doc = venda({{agua, 1, 2}}, {{1, 2}});
    EXPECT_FALSE(nfe->GerarNotaFiscal(doc, 13, true, 0, id));
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("INFORMAÇÃO:  - Cupom Fiscal não permitido para cliente que possua INSCRIÇÃO ESTADUAL. "
                             "Somente modelo NFe."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe")), 0);
}

// Each case breaks one field of a complete customer and expects the message of that field. The
// checks run without a note: the method takes the address and the model and answers true or false.
TEST_F(GeracaoNfeTest, RecipientChecksOfAnNfeInOrder)
{
    // One broken field, as a statement with the address's id as its single parameter. The CPF
    // belongs to the person, so that statement finds its row through the address. A blank district
    // and a CPF of three digits count as absent.
    struct Caso
    {
        const char *nome;
        const char *mudanca; // a fixed statement of this test on the customer's address or person
        const char *mensagem;
    };
    const Caso casos[] = {
        {"no district", "UPDATE pessoa_endereco SET pes_end_bairro = ' ' WHERE id = :e",
         "Obrigatório bairro no endereço do cliente!"},
        {"no CPF or CNPJ",
         "UPDATE pessoa SET pes_cpf = '123' WHERE id = (SELECT id_pessoa FROM pessoa_endereco WHERE "
         "id = :e)",
         "Obrigatório dados CNPJ/CPF cliente!"},
        {"no street", "UPDATE pessoa_endereco SET pes_end_endereco = NULL WHERE id = :e",
         "Obrigatório endereço do cliente!"},
        {"no number", "UPDATE pessoa_endereco SET pes_end_numero = '' WHERE id = :e",
         "Obrigatório numero no endereço do cliente!"},
        {"short CEP", "UPDATE pessoa_endereco SET pes_end_cep = '0100' WHERE id = :e",
         "Obrigatório CEP no endereço do cliente!"},
        {"no city", "UPDATE pessoa_endereco SET id_cidade = NULL WHERE id = :e",
         "Obrigatório cidade no endereço do cliente!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sql(QString::fromUtf8(c.mudanca), {{QStringLiteral("e"), endereco}});
        pergunta.Limpa();
        // The model decides how much is asked of the customer. With "55" the district, document,
        // street, number, CEP and city are required.
        EXPECT_FALSE(nfe->VerificaDestinatarioNFE(endereco, QStringLiteral("55")));
        EXPECT_EQ(pergunta.Registro().value(0),
                  QStringLiteral("INFORMAÇÃO: Atenção! - ") + QString::fromUtf8(c.mensagem));
        // Back to a complete address for the next case.
        sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_bairro = 'VILA', pes_end_endereco = 'RUA DOIS', "
                           "pes_end_numero = '20', pes_end_cep = '01002000', id_cidade = 3550308 WHERE id = :e"),
            {{QStringLiteral("e"), endereco}});
        sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"),
            {{QStringLiteral("p"), cliente}});
    }
    // After the last repair the address is complete again, so this call also proves that the
    // statements above restore what the cases broke.
    EXPECT_TRUE(nfe->VerificaDestinatarioNFE(endereco, QStringLiteral("55")));
    EXPECT_TRUE(nfe->VerificaDestinatarioNFE(endereco, QString())) << "without a model only name and city count";
}

// ---- loading, signing and storing ------------------------------------------------------------------------------

class CargaNfeTest : public GeracaoNfeTest
{
protected:
    // Prepares the module to sign: the certificate goes into the company's row, the libraries and
    // the schema folder into parameters. The derived fixtures for sending rely on this, as a
    // request is signed with the same certificate.
    void SetUp() override
    {
        GeracaoNfeTest::SetUp();
        if (IsSkipped())
            return;
        const kivotest::TCertificadosTeste &cert = kivotest::TCertificadosTeste::Instancia();
        // The certificate is stored in the database as the bytes of its PFX file, not as a path,
        // so the file has to be read here.
        QFile pfx(QString::fromStdString(cert.PFXModerno));
        ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
        // The test certificate's company.
        sql(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_cert_arquivo = :a, emp_cert_senha = "
                           ":s, emp_cert_vencimento = "
                           "CURRENT_DATE + 30, emp_nfce_id_seguranca = '1', emp_nfce_codigo_seguranca = "
                           "'0123456789ABCDEF0123456789ABCDEF' WHERE id = 1"),
            {{QStringLiteral("a"), pfx.readAll()}, {QStringLiteral("s"), QString::fromStdString(cert.Senha)}});
        // The four parameters choose the engine's back ends: OpenSSL for certificates,
        // cryptography and HTTPS, and libxml2 for signing and validating the XML.
        parametroEmpresa(113, QStringLiteral("libOpenSSL"));
        parametroEmpresa(114, QStringLiteral("cryOpenSSL"));
        parametroEmpresa(115, QStringLiteral("httpOpenSSL"));
        parametroEmpresa(116, QStringLiteral("xsLibXml2"));
        // Parameter 11 names the folder of the published schemas. The path is a macro joined to
        // the text when the test is compiled, so the tests do not depend on the folder they are
        // run from.
        sql(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = 11"),
            {{QStringLiteral("v"), QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4")}});
        // Has to come after parameter 11 is stored, because this call is what hands the folder to
        // the engine.
        nfe->ConfiguraPastas(nfe->ZOVaNFe1());
    }
    // The module's engine set up for document `id` and the document loaded into it, whatever its signature or the
    // schema say of it: the tests that call this look only at the load.
    ::testing::AssertionResult carregado(int id)
    {
        // The helper answers with an AssertionResult, so that ASSERT_TRUE(carregado(id)) prints
        // the module's own messages when the set-up or the load fails.
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        if (!nfe->ConfiguraZovaNfe(motor, id, -1))
            return ::testing::AssertionFailure() << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        // The answer of CarregaNFE is dropped on purpose of the helper: it is false for a document
        // the schema refuses, although that document stays loaded. The count below tells whether a
        // load took place, and a value that cannot be converted still throws out of here.
        nfe->CarregaNFE(motor, id, log, logDebug, false);
        if (motor.NotasFiscais().Count() != 1u)
            return ::testing::AssertionFailure() << "documents loaded: " << motor.NotasFiscais().Count();
        return ::testing::AssertionSuccess();
    }
    // A queued NFC-e of a cash sale of water (NCM 22011000, no produto_dado row) and a notebook with CEST 123.
    int nfce()
    {
        // The CEST is stored without its leading zeros. The signed document must write it with
        // seven digits, as 0000123.
        sql(QStringLiteral("INSERT INTO cest (id, ces_cest, ces_ncm) VALUES (123, '123', '84713012') ON CONFLICT DO "
                           "NOTHING"));
        sql(QStringLiteral("UPDATE produto SET id_cest = 123 WHERE id = :p"), {{QStringLiteral("p"), notebook}});
        const int doc = venda({{agua, 2, 3.50}, {notebook, 1, 100.00}}, {{1, 107.00}});
        qint64 id = 0;
        // ASSERT macros need a function that returns void, so this one uses EXPECT. If the
        // generation fails, the failure is recorded and the returned id is 0.
        EXPECT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        return int(id);
    }
    // Filled by the module's routines and added to at each call, so a test that compares a whole
    // log clears it first.
    QStringList log, logDebug;
};

// Covers the whole load: key, signature, schema and storage. The signed bytes are checked by two
// outside programs, and a second load must arrive at the same key.
TEST_F(CargaNfeTest, SignedDocumentIsStoredWithItsKeyAndVerifies)
{
    const int id = nfce();
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(nfe->CarregaNFE(motor, id, log, logDebug, false)) << log.join(QLatin1Char('\n')).toStdString();
    // The key column holds the text "0" until a note has a key. ChaveAnterior() reports what was
    // there before the load, so the first load gives "0" and the second the key itself.
    EXPECT_EQ(nfe->ChaveAnterior(), QStringLiteral("0"));

    const TDBResult r = sql(QStringLiteral("SELECT n.id_chave, n.id_xml, x.xml_arquivo, i.cnf FROM nfe n JOIN xml x ON "
                                           "x.id = n.id_xml JOIN nfe_ide i ON i.id_nfe = n.id WHERE n.id = :id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    const QString chave = r.rows[0][0].toString();
    EXPECT_EQ(chave.size(), 44);
    // A key begins with the state (2 digits), year and month (4) and the CNPJ (14), so the model
    // stands at position 20, counted from zero.
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("65"));
    const QByteArray xml = r.rows[0][2].toByteArray();
    const std::string &assinado = motor.NotasFiscais()[0].XMLAssinado();
    // The bytes have to be the same and not merely an equivalent XML: a change of white space or
    // encoding inside the signed element would break the signature.
    EXPECT_EQ(xml, QByteArray(assinado.data(), qsizetype(assinado.size()))) << "the xml row holds the signed bytes";
    EXPECT_TRUE(xml.contains("<NCM>22011000</NCM>"));
    EXPECT_TRUE(xml.contains("<CEST>0000123</CEST>"));
    // The water has no row of additional product data, which counts as a product without a GTIN.
    EXPECT_TRUE(xml.contains("<cEAN>SEM GTIN</cEAN>"));
    EXPECT_TRUE(xml.contains("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));

    // An independent verifier over the stored bytes, and the published schema.
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "nfe.xml", std::string(xml.constData(), std::size_t(xml.size())));
    std::string saida;
    // xmlsec1 has to be told that the attribute Id of infNFe is an identifier; without a schema it
    // could not resolve the reference of the signature. The certificate is given from outside, so
    // the verification does not rest on the one inside the document.
    EXPECT_EQ(kivotest::Executar("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe "
                                 "--pubkey-cert-pem '" +
                                     kivotest::TCertificadosTeste::Instancia().CertPEM + "' '" + (pasta / "nfe.xml") +
                                     "'",
                                 &saida),
              0)
        << saida;
    // The schema is checked once more by xmllint, from the same published folder, so the verdict
    // does not depend on the engine's own validation.
    EXPECT_EQ(kivotest::Executar("xmllint --noout --schema '" KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/nfe_v4.00.xsd' '" +
                                     (pasta / "nfe.xml") + "'",
                                 &saida),
              0)
        << saida;

    // A second load keeps the key: the stored numeric code is reused.
    const int cnf = r.rows[0][3].toInt();
    // The key contains the numeric code. Drawing a new one at the second load would change the
    // key, and the authority would see another document; the code stored in nfe_ide is therefore
    // used again.
    ASSERT_TRUE(nfe->CarregaNFE(motor, id, log, logDebug, false));
    EXPECT_EQ(nfe->ChaveAnterior(), chave);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)), chave);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT cnf FROM nfe_ide WHERE id_nfe = :id"), {{QStringLiteral("id"), id}}), cnf);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM xml")), 1) << "stored again under the same row";
}

// The product's flag of a barcode without GTIN decides both barcode tags: no extension row or the flag set gives
// "SEM GTIN"; the flag cleared or empty keeps the stored barcodes.
TEST_F(CargaNfeTest, BarcodesWithoutGtinByTheProductsFlag)
{
    // The barcode is put on the product itself, so a result of "SEM GTIN" comes from the flag and
    // not from an empty barcode.
    sql(QStringLiteral("UPDATE produto SET pro_cean = '7891000315507' WHERE id = :p"), {{QStringLiteral("p"), agua}});
    const struct
    {
        const char *nome;
        const char *flag; // nullptr: no produto_dado row; "NULL": a row without the flag
        const char *esperado;
    } casos[] = {{"no extension row", nullptr, "SEM GTIN"},
                 {"flag set", "true", "SEM GTIN"},
                 {"flag cleared", "false", "7891000315507"},
                 {"flag empty", "NULL", "7891000315507"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The earlier case's row is deleted first, which is also what makes the case without a
        // row.
        sql(QStringLiteral("DELETE FROM produto_dado WHERE id_produto = :p"), {{QStringLiteral("p"), agua}});
        // A null pointer leaves the row out, while the text "NULL" goes into the statement and
        // inserts a row whose flag is empty. The two give different results, so they must not be
        // taken for one another.
        if (c.flag)
            sql(QStringLiteral("INSERT INTO produto_dado (id_produto, pro_dad_codigo_barras_sem_gtin) VALUES (:p, %1)")
                    .arg(QLatin1String(c.flag)),
                {{QStringLiteral("p"), agua}});
        const int doc = venda({{agua, 1, 10}}, {{1, 10}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        // The document is looked at in the engine and not in the mirror, because the choice of the
        // barcode is seen at the load.
        ASSERT_TRUE(carregado(int(id)));
        const TProd &p = nfe->ZOVaNFe1().NotasFiscais()[0].NFe().Det[0].Prod;
        EXPECT_EQ(p.cEAN, c.esperado);
        EXPECT_EQ(p.cEANTrib, c.esperado);
    }
}

// An NF-e 4.00 carries as duplicates the instalments on account not yet due before its emission day: one due that
// day is kept (the layout refuses only an earlier one), one due the day before and a cash payment are not.
TEST_F(CargaNfeTest, Layout400NfeBillsTheInstalmentsOnAccountNotDueBeforeItsDay)
{
    // Four payments of 10.00 cover the 40.00: three on account, due yesterday, today and tomorrow,
    // and one in cash. The mirror keeps three duplicates and the document two.
    const int doc = venda({{agua, 4, 10}}, {{2, 10, -1}, {2, 10, 0}, {2, 10, 1}, {1, 10, 2}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, true, 0, id)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(
        std::count_if(d->nfe_cobr_fat_dup.cbegin(), d->nfe_cobr_fat_dup.cend(),
                      [](const TNfe_cobr_fat_dup &x) { return x.descricao_parcela == QLatin1String("CARTEIRA"); }),
        3)
        << "the mirror keeps every instalment on account";
    ASSERT_TRUE(carregado(int(id)));
    const TNFe &n = nfe->ZOVaNFe1().NotasFiscais()[0].NFe();
    // The limit is the note's own emission date as loaded, so the check does not depend on the day
    // of the machine that runs the test.
    const QDate emissao = DataHoraQt(n.Ide.dEmi).date();
    ASSERT_EQ(n.Cobr.Dup.Count(), 2u) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(DataHoraQt(n.Cobr.Dup[0].dVenc).date(), emissao);
    EXPECT_EQ(DataHoraQt(n.Cobr.Dup[1].dVenc).date(), emissao.addDays(1));
    EXPECT_EQ(n.Cobr.Dup[0].vDup, Currency(10));
}

// The NFC-e's issue time is the server's moment on the clock of the company's state (Sao Paulo, -03:00), whatever
// zone the workstation runs in (Tokyo here) and the server (UTC in the tests).
TEST_F(CargaNfeTest, TheIssueTimeIsOnTheClockOfTheCompanysState)
{
    // The value is kept as a QByteArray, which is null when the variable is not set at all. That
    // is how the restoring line tells an unset zone from an empty one.
    const QByteArray zona = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    // The C library keeps the zone it read last. tzset() makes it read the variable again, both
    // after the change and after the return.
    tzset();
    const int id = nfce();
    // The result is kept and asserted only after the zone is back. A fatal assertion leaves the
    // test at once and would hand Tokyo's zone to the tests that follow.
    const bool ok = carregado(id);
    zona.isNull() ? qunsetenv("TZ") : qputenv("TZ", zona);
    tzset();
    ASSERT_TRUE(ok) << log.join(QLatin1Char('\n')).toStdString();
    const QString xml = QString::fromStdString(nfe->ZOVaNFe1().NotasFiscais()[0].XMLOriginal());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<dhEmi>([^<]+)</dhEmi>")).match(xml);
    ASSERT_TRUE(m.hasMatch()) << xml.left(600).toStdString();
    const QString dhEmi = m.captured(1);
    // The offset alone would not prove the time, since a Tokyo clock reading with "-03:00" behind
    // it would pass here. The distance to the present moment, below, settles that.
    EXPECT_TRUE(dhEmi.endsWith(QStringLiteral("-03:00"))) << dhEmi.toStdString();
    const QDateTime emitida = QDateTime::fromString(dhEmi, Qt::ISODate);
    ASSERT_TRUE(emitida.isValid()) << dhEmi.toStdString();
    EXPECT_LT(std::abs(emitida.secsTo(QDateTime::currentDateTimeUtc())), 300) << dhEmi.toStdString();
}

// A return takes the NF-e quantity and unit value its lines were given (a purchase return only when its first line
// has them), references the key of the sale's NF-e, is a return (finNFe 4) without presence or payment
// (tPag 90) and enters or leaves as its operation moves.
TEST_F(CargaNfeTest, AReturnTakesItsNfeValuesAndReferencesTheSalesKey)
{
    // The sale the returns refer to. Its quantity and price, 10 at 10.00, are also what a return's
    // lines hold when no values for the NF-e are given.
    const int venda1 = venda({{agua, 10, 10}}, {{1, 100}});
    qint64 idVenda = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(venda1, 9, false, 0, idVenda))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(idVenda), -1))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // The sale has to be loaded and not just generated: the key is made by the load, and it is the
    // key that the return refers to.
    ASSERT_TRUE(nfe->CarregaNFE(motor, int(idVenda), log, logDebug, false))
        << log.join(QLatin1Char('\n')).toStdString();
    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(idVenda));
    ASSERT_EQ(chave.size(), 44);

    // With its own NF-e values a return is 4 x 9.50 = 38.00. The purchase return without them
    // falls back to the line's 10 x 10.00 = 100.00. A sale return brings the goods in (E, tpnf 0)
    // and a purchase return sends them out (S, tpnf 1).
    const struct
    {
        const char *nome;
        int operacao;
        bool valoresNfe; // the lines carry 4 at 9.50 for the NF-e
        const char *quantidade, *unitario, *total;
        const char *entsai;
        int tpnf;
        const char *natureza; // the operation's nature of a new installation
    } casos[] = {
        {"sale return", 10, true, "4", "9.5", "38.00", "E", 0,
         "DEVOLUCAO DE VENDA DE MERC ADQUIRIDA OU RECEB DE TERCEIROS"},
        {"purchase return with NF-e values", 11, true, "4", "9.5", "38.00", "S", 1,
         "DEVOLUCAO DE COMPRA PARA COMERCIALIZACAO"},
        {"purchase return without them", 11, false, "10", "10", "100.00", "S", 1,
         "DEVOLUCAO DE COMPRA PARA COMERCIALIZACAO"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A return is stored like a sale but without instalments, in keeping with the payment code
        // 90 and the absence of duplicates expected below.
        const int devolucao = venda({{agua, 10, 10}}, {});
        // This link leads from the return to the sale, and from there to the key of the sale's
        // note.
        sql(QStringLiteral("UPDATE documento SET id_documento_referenciado = :v WHERE id = :d"),
            {{QStringLiteral("v"), venda1}, {QStringLiteral("d"), devolucao}});
        if (c.valoresNfe)
            sql(QStringLiteral("UPDATE documento_produto SET doc_pro_quantidade_nfe = 4, "
                               "doc_pro_valor_unitario_bruto_nfe = 9.5 WHERE id_documento = :d"),
                {{QStringLiteral("d"), devolucao}});
        qint64 id = 0;
        ASSERT_TRUE(nfe->GerarNotaFiscal(devolucao, c.operacao, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->nfe.at(0).entsai, QString::fromLatin1(c.entsai));
        const TNfe_ide &ide = d->nfe_ide.at(0);
        EXPECT_EQ(ide.tpnf, c.tpnf);
        EXPECT_EQ(ide.finnfe, 4);
        EXPECT_EQ(ide.natop, QString::fromLatin1(c.natureza)) << "without accents";
        EXPECT_EQ(ide.indpag, 2);
        EXPECT_EQ(ide.indpres, 0);
        EXPECT_EQ(ide.indfinal, 0);
        ASSERT_EQ(d->nfe_ide_nfref.size(), 1u);
        EXPECT_EQ(d->nfe_ide_nfref[0].id_nfe_ide, ide.id);
        // The reference is a row of its own under the identification, with its kind and the key it
        // refers to.
        EXPECT_EQ(d->nfe_ide_nfref[0].tipo_ref, QStringLiteral("NFE"));
        EXPECT_EQ(d->nfe_ide_nfref[0].refnfe, chave);
        ASSERT_EQ(d->nfe_det_prod.size(), 1u);
        EXPECT_EQ(d->nfe_det_prod[0].qcom, TNfeNumero(TDecimal::fromText(c.quantidade)));
        EXPECT_EQ(d->nfe_det_prod[0].vuncom, TNfeNumero(TDecimal::fromText(c.unitario)));
        EXPECT_EQ(d->nfe_det_prod[0].vprod, TNfeNumero(TDecimal::fromText(c.total)));
        ASSERT_EQ(d->nfe_pag.size(), 1u);
        EXPECT_EQ(d->nfe_pag[0].tpag, 90);
        EXPECT_EQ(d->nfe_pag[0].vpag.value(), TDecimal::fromText("0"));
        EXPECT_EQ(d->nfe_pag[0].caut, QStringLiteral("0"));
        EXPECT_TRUE(d->nfe_cobr_fat_dup.empty());
    }
}

// In layout 3.10 the generation writes no payment rows for an NFC-e. The load derives the payments
// from the descriptions of the duplicates, which is why here the cash and card payments have
// duplicates as well.
TEST_F(CargaNfeTest, Layout310NfcePaysWhatItsDuplicatesDescribe)
{
    // Parameter 126 chooses the layout of the NFC-e. The cash sale test runs without it and gets
    // 4.00.
    parametroEmpresa(126, QStringLiteral("3.10"));
    // One payment of each kind the descriptions name, in due-date order.
    const int doc = venda({{agua, 10, 10.00}},
                          {{1, 10.00, 1}, {2, 20.00, 2}, {3, 30.00, 3}, {4, 15.00, 4}, {5, 15.00, 5}, {8, 10.00, 6}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    EXPECT_TRUE(d->nfe_pag.empty()) << "layout 3.10 has no payment rows";
    ASSERT_EQ(d->nfe_cobr_fat_dup.size(), 6u);
    EXPECT_EQ(d->nfe_cobr_fat_dup[2].descricao_parcela, QStringLiteral("CARTAO CREDITO"));

    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1));
    nfe->CarregaNFE(motor, int(id), log, logDebug, false); // the published 4.00 schemas refuse a 3.10 document
    // What is expected of one payment of the loaded document: its form as the engine's enumeration
    // and its amount.
    struct Pagamento
    {
        TpcnFormaPagamento forma;
        double valor;
    };
    // The six instalments add up to 100.00. Payment types 2 and 8 both become store credit, so the
    // list has that form twice.
    const Pagamento esperados[] = {{fpDinheiro, 10},     {fpCreditoLoja, 20}, {fpCartaoCredito, 30},
                                   {fpCartaoDebito, 15}, {fpCheque, 15},      {fpCreditoLoja, 10}};
    const TNFe &n = motor.NotasFiscais()[0].NFe();
    ASSERT_EQ(n.pag.Count(), std::size(esperados)) << log.join(QLatin1Char('\n')).toStdString();
    for (std::size_t i = 0; i < std::size(esperados); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(n.pag[i].tPag, esperados[i].forma);
        EXPECT_EQ(n.pag[i].vPag, Currency::fromDouble(esperados[i].valor));
    }
    const std::string &xml = motor.NotasFiscais()[0].XMLAssinado();
    // The two first groups are compared as they stand in the XML, which fixes the published codes
    // (01 for cash, 05 for store credit) and the order of the payments.
    EXPECT_NE(xml.find("<pag><tPag>01</tPag><vPag>10.00</vPag></pag><pag><tPag>05</tPag><vPag>20.00</vPag></pag>"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("<cobr>"), std::string::npos) << "an NFC-e carries no billing group";
}

// An NFC-e 4.00 takes each payment row's stored code through the published texts: a debit card (4) goes as "04",
// a boleto (15) as "15".
TEST_F(CargaNfeTest, Layout400NfcePaysByTheStoredCodes)
{
    // The shop's payment type 7 is stored as code 15 and type 4 as code 4. The load has to write
    // the latter with two digits, "04".
    const int doc = venda({{agua, 10, 10}}, {{4, 40, 1}, {7, 60, 2}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 13, true, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const std::optional<TDocumentoNfe> d = LeDocumentoNfe(*admin, int(id));
    ASSERT_TRUE(d.has_value());
    // The stored codes are asserted before the load, so a wrong text in the XML can be traced to
    // the load and not to the generation.
    ASSERT_EQ(d->nfe_pag.size(), 2u);
    ASSERT_EQ(d->nfe_pag[0].tpag, 4);
    ASSERT_EQ(d->nfe_pag[1].tpag, 15);
    ASSERT_TRUE(carregado(int(id)));
    const TNFe &n = nfe->ZOVaNFe1().NotasFiscais()[0].NFe();
    ASSERT_EQ(n.pag.Count(), 2u);
    EXPECT_EQ(n.pag[0].tPag, fpCartaoDebito);
    EXPECT_EQ(n.pag[1].tPag, fpBoletoBancario);
    const std::string &xml = nfe->ZOVaNFe1().NotasFiscais()[0].XMLAssinado();
    EXPECT_NE(xml.find("<tPag>04</tPag>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<tPag>15</tPag>"), std::string::npos) << xml;
}

// A document that can be built and signed but breaks the schema is kept, with its request answered
// by code 99 and the note at status 5. This differs from a value that cannot be converted, which
// throws before the signing.
TEST_F(CargaNfeTest, ValidationFailureMarksTheRequestAndKeepsTheSignedXml)
{
    const int id = nfce();
    // A state registration of letters breaks the schema (TIeDest: digits or "ISENTO").
    sql(QStringLiteral("UPDATE nfe_emit SET ie = 'ABC' WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    nfe->ConfiguraZovaNfe(motor, id, -1);
    EXPECT_FALSE(nfe->CarregaNFE(motor, id, log, logDebug, false));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}}), 5);
    const TDBResult a = sql(QStringLiteral("SELECT nfe_aut_env_cstat, nfe_aut_env_xmotivo, nfe_aut_env_dhrecbto IS NOT "
                                           "NULL FROM nfe_autorizacao WHERE id_nfe = :id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(a.rows.size(), 1);
    EXPECT_EQ(a.rows[0][0].toInt(), 99);
    EXPECT_FALSE(a.rows[0][1].toString().isEmpty());
    // The validation text can be long, so what is stored is held to 254 characters.
    EXPECT_LE(a.rows[0][1].toString().size(), 254);
    EXPECT_TRUE(a.rows[0][2].toBool());
    // The XML is stored in spite of the refusal, so the faulty document can be looked at
    // afterwards.
    EXPECT_GT(inteiro(QStringLiteral("SELECT id_xml FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}}), 0);
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("Erro Validação : ")));
}

// The schema folder as a new installation leaves parameter 11 (empty) and as the former default left it (a
// Windows folder): both mean Schemas/ beside the program, where the build puts the published package. A GTIN of
// 7 digits is then refused before sending, with the schema's own message. (An NCM of 7 digits is no such fault
// here: the mirror keeps the NCM as a number and the document writes it with its leading zero.)
TEST_F(CargaNfeTest, SchemasBesideTheProgramRefuseAGtinOfSevenDigits)
{
    // The default of parameter 11 is taken from the catalogue itself, so the first round tests
    // what a new installation would really hold.
    QString padrao;
    for (const TParametroCatalogo &p : CatalogoParametros())
        if (p.id == 11)
            padrao = p.padrao();
    const QString windows = QStringLiteral("C:\\Program Files (x86)\\Kivo Sistemas\\Schemas\\");
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/");
    ASSERT_TRUE(QFile::exists(pasta + QStringLiteral("nfe_v4.00.xsd"))) << pasta.toStdString();
    // The water's bar code as the product register keeps a GTIN: the code and the "has a GTIN" mark.
    sql(QStringLiteral("UPDATE produto SET pro_cean = '7891234' WHERE id = :p"), {{QStringLiteral("p"), agua}});
    // Without this row the product would count as one without a GTIN, and the seven digits would
    // be replaced by "SEM GTIN" before reaching the schema.
    sql(QStringLiteral("INSERT INTO produto_dado (id_produto, pro_dad_codigo_barras_sem_gtin) VALUES (:p, false)"),
        {{QStringLiteral("p"), agua}});
    for (const QString &valor : {padrao, windows})
    {
        SCOPED_TRACE(valor.toStdString());
        sql(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = 11"), {{QStringLiteral("v"), valor}});
        // Log and registry are cleared for each folder, so the messages compared at the end of the
        // round belong to it.
        log.clear();
        pergunta.Limpa();
        // A new note is needed for each folder, as the one before was left refused at status 5.
        const int id = nfce();
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        nfe->ConfiguraPastas(motor);
        // Both the empty parameter and the Windows path must end in the same folder beside the
        // program.
        EXPECT_EQ(QString::fromStdString(motor.Configuracoes().Arquivos().PathSchemas()), pasta);
        EXPECT_FALSE(QDir(QStringLiteral("C:")).exists()) << "no Windows folder made in the working folder";
        ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(nfe->CarregaNFE(motor, id, log, logDebug, false));

        // The published schema's own verdict on the stored document, by xmllint.
        const QByteArray xml = sql(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml "
                                                  "WHERE n.id = :id"),
                                   {{QStringLiteral("id"), id}})
                                   .rows.value(0)
                                   .value(0)
                                   .toByteArray();
        ASSERT_TRUE(xml.contains("<cEAN>7891234</cEAN>")) << xml.toStdString();
        kivotest::TPastaTemp temp;
        kivotest::GravarArquivo(temp / "nfe.xml", std::string(xml.constData(), std::size_t(xml.size())));
        std::string saida;
        // xmllint has to refuse the stored document too. Its output is kept, because its messages
        // are compared with the module's log.
        EXPECT_NE(kivotest::Executar("xmllint --noout --schema '" + pasta.toStdString() + "nfe_v4.00.xsd' '" +
                                         (temp / "nfe.xml") + "'",
                                     &saida),
                  0);
        // Each of xmllint's verdicts names the element; the module's log carries one of them as it stands.
        const std::string marca = "Schemas validity error : ";
        QStringList mensagens;
        // Cuts one message from each line of the output that has the marker: the text starts after
        // the marker and runs to the line's end. The search goes on one character further, so the
        // same marker is not found twice.
        for (std::size_t i = saida.find(marca); i != std::string::npos; i = saida.find(marca, i + 1))
            mensagens << QString::fromStdString(saida.substr(i + marca.size(), saida.find('\n', i) - i - marca.size()))
                             .trimmed();
        ASSERT_FALSE(mensagens.isEmpty()) << saida;
        for (const QString &m : mensagens)
            EXPECT_TRUE(m.contains(QLatin1String("cEAN"))) << m.toStdString();
        const QString texto = log.join(QLatin1Char('\n'));
        // xmllint can report the same element in several ways, for its pattern and for its type,
        // while the module is required to log one of them word for word.
        EXPECT_TRUE(std::any_of(mensagens.begin(), mensagens.end(), [&](const QString &m) {
            return texto.contains(m);
        })) << texto.toStdString();
        EXPECT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}}), 5);
        // The reason stored with the request names the element, so the user can find the fault
        // without opening the XML.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id AND "
                                         "nfe_aut_env_cstat = 99 AND nfe_aut_env_xmotivo LIKE '%cEAN%'"),
                          {{QStringLiteral("id"), id}}),
                  1);
    }
    // The Windows folder is told once in the log, not at each configuration.
    nfe->ConfiguraPastas(nfe->ZOVaNFe1());
    // The folder has been configured again just above. The note about parameter 11 must still be
    // there once.
    EXPECT_EQ(pergunta.Logs().filter(QStringLiteral("Parâmetro 11")).size(), 1)
        << pergunta.Logs().join(QLatin1Char('\n')).toStdString();
}

// The total indicator is a code the mirror keeps as its number: an empty one sums the item into the total, as
// the generation stores it, and one the layout does not have stops the load before anything is signed.
TEST_F(CargaNfeTest, TheTotalIndicatorIsLoadedFromItsStoredNumber)
{
    // A stored indicator and the value the document must have. With `levanta` the load is expected
    // to throw, and the value in `esperado` is not looked at.
    struct TCaso
    {
        const char *guardado;
        bool levanta;
        TpcnIndicadorTotal esperado;
    };
    for (const TCaso &caso :
         {TCaso{"NULL", false, itSomaTotalNFe}, TCaso{"0", false, itNaoSomaTotalNFe}, TCaso{"2", true, itSomaTotalNFe}})
    {
        SCOPED_TRACE(caso.guardado);
        const int id = nfce();
        // The product rows do not hold the note's id. They are reached through nfe_det, and the
        // update touches both items of the note.
        sql(QStringLiteral("UPDATE nfe_det_prod SET indtot = %1 WHERE id IN (SELECT p.id FROM nfe_det_prod p JOIN "
                           "nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id)")
                .arg(QLatin1String(caso.guardado)),
            {{QStringLiteral("id"), id}});
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        if (caso.levanta)
        {
            EXPECT_THROW(nfe->CarregaNFE(motor, id, log, logDebug, false), std::invalid_argument);
            // The key still being "0" shows that the load stopped before a key was stored.
            EXPECT_EQ(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)), QStringLiteral("0"));
            continue;
        }
        nfe->CarregaNFE(motor, id, log, logDebug, false);
        ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
        EXPECT_EQ(motor.NotasFiscais()[0].NFe().Det[0].Prod.IndTot, caso.esperado);
        // The published codes are 1 for an item summed into the total and 0 for one left out, so
        // the element tells the two enumerated values apart in the XML as well.
        const std::string indicador = caso.esperado == itSomaTotalNFe ? "<indTot>1</indTot>" : "<indTot>0</indTot>";
        EXPECT_NE(motor.NotasFiscais()[0].XMLOriginal().find(indicador), std::string::npos);
    }
}

// The identification's codes come from their stored numbers: an empty one takes the layout's usual value, or stops
// the load where the document cannot do without it, as does a number the layout lacks.
TEST_F(CargaNfeTest, TheIdentificationsCodesAreLoadedFromTheirStoredNumbers)
{
    // A column of the identification, the value put there and a check of the loaded result. An
    // empty function stands for a load that must throw.
    struct TCaso
    {
        const char *coluna, *guardado;
        std::function<bool(const TIde &)> confere; // null: the load stops
    };
    // An empty destination, emission form, purpose, presence or issuing process falls back to the
    // usual value. An empty print format has no such fallback and stops the load, as do the
    // numbers 5, 99 and 7 that the layout does not have.
    const TCaso casos[] = {
        {"tpnf", "0", [](const TIde &i) { return i.tpNF == tnEntrada; }},
        {"tpnf", "5", nullptr},
        {"iddest", "NULL", [](const TIde &i) { return i.idDest == doInterna; }},
        {"iddest", "2", [](const TIde &i) { return i.idDest == doInterestadual; }},
        {"tpimp", "NULL", nullptr},
        {"tpemis", "NULL", [](const TIde &i) { return i.tpEmis == teNormal; }},
        {"tpemis", "99", nullptr},
        {"finnfe", "NULL", [](const TIde &i) { return i.finNFe == fnNormal; }},
        {"finnfe", "3", [](const TIde &i) { return i.finNFe == fnAjuste; }},
        {"indfinal", "7", nullptr},
        {"indpres", "NULL", [](const TIde &i) { return i.indPres == pcPresencial; }},
        {"procemi", "NULL", [](const TIde &i) { return i.procEmi == peAplicativoContribuinte; }},
        {"procemi", "7", nullptr},
    };
    for (const TCaso &caso : casos)
    {
        SCOPED_TRACE(std::string(caso.coluna) + " = " + caso.guardado);
        const int id = nfce();
        // Column and value are both fixed texts of the table above and are placed in the statement
        // as they are, so "NULL" empties the column.
        sql(QStringLiteral("UPDATE nfe_ide SET %1 = %2 WHERE id_nfe = :id")
                .arg(QLatin1String(caso.coluna), QLatin1String(caso.guardado)),
            {{QStringLiteral("id"), id}});
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        if (!caso.confere)
        {
            EXPECT_THROW(nfe->CarregaNFE(motor, id, log, logDebug, false), std::invalid_argument);
            continue;
        }
        // The answer is not looked at: some of these codes may not suit an NFC-e's schema, and the
        // test is about the value that was loaded.
        nfe->CarregaNFE(motor, id, log, logDebug, false);
        ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
        EXPECT_TRUE(caso.confere(motor.NotasFiscais()[0].NFe().Ide));
    }
}

// An NCM of letters cannot be turned into the number the document needs, so the load throws before
// a key or a signature exists. The direct load leaves the note queued at status 6; the sending
// routine, seen further down, turns the same fault into code 99 and status 5.
TEST_F(CargaNfeTest, MalformedMirrorRaisesBeforeSigning)
{
    const int id = nfce();
    sql(QStringLiteral("UPDATE nfe_det_prod SET ncm = 'abc' WHERE id IN (SELECT p.id FROM nfe_det_prod p JOIN nfe_det "
                       "d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id)"),
        {{QStringLiteral("id"), id}});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    nfe->ConfiguraZovaNfe(motor, id, -1);
    EXPECT_THROW(nfe->CarregaNFE(motor, id, log, logDebug, false), std::invalid_argument);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}}), 6);
}

// Each ICMS amount and percentage of an item comes from its own mirror column; the FCP columns are not loaded.
TEST_F(CargaNfeTest, EveryIcmsAmountComesFromItsOwnMirrorColumn)
{
    // Pairs each mirror column with the member it has to fill. The pointer to member lets one loop
    // compare the whole group.
    const struct
    {
        const char *coluna;
        Currency TICMS::*membro;
    } casos[] = {{"predbc", &TICMS::pRedBC},
                 {"vbc", &TICMS::vBC},
                 {"picms", &TICMS::pICMS},
                 {"vicms", &TICMS::vICMS},
                 {"pmvast", &TICMS::pMVAST},
                 {"predbcst", &TICMS::pRedBCST},
                 {"vbcst", &TICMS::vBCST},
                 {"picmsst", &TICMS::pICMSST},
                 {"vicmsst", &TICMS::vICMSST},
                 {"pbcop", &TICMS::pBCOp},
                 {"vbcstret", &TICMS::vBCSTRet},
                 {"vicmsstret", &TICMS::vICMSSTRet},
                 {"pcredsn", &TICMS::pCredSN},
                 {"vcredicmssn", &TICMS::vCredICMSSN},
                 {"vbcstdest", &TICMS::vBCSTDest},
                 {"vicmsstdest", &TICMS::vICMSSTDest},
                 {"vicmsdeson", &TICMS::vICMSDeson},
                 {"vicmsop", &TICMS::vICMSOp},
                 {"pdif", &TICMS::pDif},
                 {"vicmsdif", &TICMS::vICMSDif}};
    const int id = nfce();
    QStringList atribuicoes;
    int n = 0;
    // Every column gets a number of its own, built from its position: 1.01, 2.02 and so on up to
    // 20.20. If two columns were exchanged, both comparisons would fail.
    for (const auto &c : casos)
        ++n, atribuicoes
                 << QStringLiteral("%1 = %2.%3").arg(QLatin1String(c.coluna)).arg(n).arg(n, 2, 10, QLatin1Char('0'));
    // These columns get values too, so the zeros expected at the end show that they are not loaded
    // and not merely that they were empty.
    atribuicoes << QStringLiteral("vbcfcp = 70.70, pfcp = 2.00, vfcp = 1.41, vbcfcpst = 80.80, pfcpst = 1.00, "
                                  "vfcpst = 0.81, pst = 18.00");
    sql(QStringLiteral("UPDATE nfe_det_prod_icms SET %1 WHERE id_nfe_det_prod IN (SELECT p.id FROM nfe_det_prod p "
                       "JOIN nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id)")
            .arg(atribuicoes.join(QStringLiteral(", "))),
        {{QStringLiteral("id"), id}});
    ASSERT_TRUE(carregado(id)); // only the load matters
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TICMS &ic = motor.NotasFiscais()[0].NFe().Det[0].Imposto.ICMS;
    // The counter starts again, because the second loop has to rebuild the values in the same
    // order as the first.
    n = 0;
    for (const auto &c : casos)
    {
        ++n;
        EXPECT_EQ(ic.*c.membro,
                  Currency::fromText(QStringLiteral("%1.%2").arg(n).arg(n, 2, 10, QLatin1Char('0')).toStdString()))
            << c.coluna;
    }
    for (Currency TICMS::*fcp :
         {&TICMS::vBCFCP, &TICMS::pFCP, &TICMS::vFCP, &TICMS::vBCFCPST, &TICMS::pFCPST, &TICMS::vFCPST, &TICMS::pST})
        EXPECT_EQ(ic.*fcp, Currency());
}

// The codes and texts of the ICMS group are loaded through their rows: a row of the reason of relief naming the
// column of the substitution's modality takes the number stored there, one of the substitution's state naming the
// CST's column takes its text; a row of the origin naming an empty column stops the load, unless the row lets an
// empty column leave the member.
TEST_F(CargaNfeTest, IcmsCodesAreLoadedThroughTheirRows)
{
    // The rows that say which column fills which ICMS code are exchanged for the length of the
    // test, so the loaded values can be traced to the row and not to a fixed assignment.
    const int id = nfce();
    const QString itens = QStringLiteral("id_nfe_det_prod IN (SELECT p.id FROM nfe_det_prod p JOIN nfe_det d ON d.id = "
                                         "p.id_nfe_det WHERE d.id_nfe = %1)")
                              .arg(id);
    sql(QStringLiteral("UPDATE nfe_det_prod_icms SET modbcst = 4, motdesicms = NULL WHERE ") + itens);
    // Collects the different CSTs of the note's items. A single value without a comma means both
    // items share it, which lets one text be compared with both further down.
    const QString cst =
        valor(QStringLiteral("SELECT string_agg(DISTINCT trim(cst), ',') FROM nfe_det_prod_icms WHERE ") + itens);
    ASSERT_FALSE(cst.isEmpty()) << "the sale's items are of the normal regime";
    ASSERT_FALSE(cst.contains(QLatin1Char(','))) << "both items of one CST";
    // The row is copied from the table and one field is changed, so its remaining properties stay
    // as the load knows them.
    TCodigoICMS motivo = *CodigoICMS("motDesICMS");
    motivo.coluna = "modbcst";
    const ComCodigoICMS comMotivo("motDesICMS", motivo);
    TCodigoICMS uf = *CodigoICMS("UFST");
    uf.coluna = "cst";
    // Both exchanges are in force at the same time during the loads that follow.
    const ComCodigoICMS comUF("UFST", uf);
    {
        ASSERT_TRUE(carregado(id)); // only the load matters
        const TNFe &n = nfe->ZOVaNFe1().NotasFiscais()[0].NFe();
        ASSERT_EQ(n.Det.Count(), 2u);
        for (size_t i = 0; i < n.Det.Count(); ++i)
        {
            EXPECT_EQ(n.Det[i].Imposto.ICMS.motDesICMS, mdiFrotistaLocadora) << "published code 4";
            EXPECT_EQ(n.Det[i].Imposto.ICMS.UFST, cst.toStdString());
        }
    }
    TCodigoICMS origem = *CodigoICMS("orig");
    origem.coluna = "motdesicms";
    {
        // This exchange lives in a block of its own, so it has ended before the second one for the
        // same code begins.
        const ComCodigoICMS comOrigem("orig", origem);
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1));
        EXPECT_THROW(nfe->CarregaNFE(motor, id, log, logDebug, false), std::invalid_argument);
    }
    // With this mark an empty column leaves the member at the value of a new group, which is what
    // the last line compares with. Without it the same empty column made the load throw.
    origem.colunaSeTiver = true;
    const ComCodigoICMS comOrigem("orig", origem);
    ASSERT_TRUE(carregado(id));
    EXPECT_EQ(nfe->ZOVaNFe1().NotasFiscais()[0].NFe().Det[0].Imposto.ICMS.orig, TICMS{}.orig);
}

// A row put into the totals is loaded from the mirror column it names: the test row carries the note's total
// (2 x 3.50 + 100.00) under an element of its own, in place of the approximate taxes.
TEST_F(CargaNfeTest, ARowPutIntoTheTotalsIsLoadedFromItsMirrorColumn)
{
    // The note is 2 x 3.50 + 100.00 = 107.00, the amount looked for in the test element.
    const int id = nfce();
    // The row in place of vTotTrib reads the column vnf but fills the same member. A result of
    // 107.00 there can therefore only have come through the column named by the row.
    const ComLinha<TICMSTot> linhas(
        "vTotTrib", {"vTesteTot", "W16b", "Valor de teste", &TICMSTot::vTotTrib, 1, 0, rtGrupo, "", "vnf"});
    const ComLinha<TInfAdic> adicionais("infCpl", {"xTesteCpl", "Z03", "Texto de teste", nullptr, 0, 0, rtGrupo, "",
                                                   "infcpl", tvValor, 5000, &TInfAdic::infCpl});
    ASSERT_TRUE(carregado(id)); // the schema refuses the element: only the load matters
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    EXPECT_EQ(motor.NotasFiscais()[0].NFe().Total.ICMSTot.vTotTrib, Currency::fromText("107.00"));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<vTesteTot>107.00</vTesteTot></ICMSTot>"), std::string::npos) << xml;
    const QString infcpl = valor(QStringLiteral("SELECT trim(infcpl) FROM nfe_infadic WHERE id_nfe = %1").arg(id));
    ASSERT_FALSE(infcpl.isEmpty()) << "the sale's note carries a complementary text";
    EXPECT_EQ(motor.NotasFiscais()[0].NFe().InfAdic.infCpl, infcpl.toStdString());
    EXPECT_NE(xml.find("<xTesteCpl>"), std::string::npos) << xml;
    // The usual element is gone, so the test's row took the place of the row of infCpl and was not
    // added beside it.
    EXPECT_EQ(xml.find("<infCpl>"), std::string::npos) << xml;
}

// The IPI framing is loaded through its rows: a row put in place of the seal code, naming the framing code's
// column, takes the code the generation stored for a suspended IPI (CST 54: framing 001); a blank framing code
// still becomes 999 (no framing).
TEST_F(CargaNfeTest, TheIpiFramingIsLoadedThroughItsRows)
{
    // Generates an NF-e whose IPI has the given CST. It changes the rules of every operation
    // before it does so, so each note has to be generated before the rules are changed for the
    // next.
    const auto nfeComCst = [&](const char *cst) {
        sql(QStringLiteral("UPDATE operacao_empresa_regra SET id_ipi_cst = %1, ope_reg_ipi_pipi = NULL")
                .arg(QLatin1String(cst)));
        const int doc = venda({{agua, 1, 10}}, {{1, 10.00}});
        qint64 id = 0;
        EXPECT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        return int(id);
    };
    const int suspenso = nfeComCst("54");
    const int tributado = nfeComCst("50");
    // The seal code is made to read the framing code's column. The seal takes the column as it is,
    // while the framing itself replaces a blank with 999, so the two members show the stored and
    // the completed value side by side.
    const ComLinha<TIPI> linhas("cSelo", {.tag = "cTesteSelo",
                                          .ID = "O04",
                                          .descricao = "Selo de teste",
                                          .coluna = "cenq",
                                          .tamanho = 60,
                                          .texto = &TIPI::cSelo});
    // Hides the fixture's helper of the same name. The group is returned by value, because the
    // next load replaces the documents of the engine and a reference would not outlive it.
    const auto carregado = [&](int id) {
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        nfe->CarregaNFE(motor, id, log, logDebug, false); // the schema refuses the element: only the load matters
        EXPECT_EQ(motor.NotasFiscais().Count(), 1u);
        return motor.NotasFiscais().Count() ? motor.NotasFiscais()[0].NFe().Det[0].Imposto.IPI : TIPI{};
    };
    EXPECT_EQ(valor(QStringLiteral("SELECT p.cenq FROM nfe_det_prod_ipi p JOIN nfe_det_prod dp ON dp.id = "
                                   "p.id_nfe_det_prod JOIN nfe_det d ON d.id = dp.id_nfe_det WHERE d.id_nfe = %1")
                        .arg(suspenso)),
              QStringLiteral("001"));
    const TIPI s = carregado(suspenso);
    EXPECT_EQ(s.cSelo, "001");
    EXPECT_EQ(s.cEnq, "001");
    EXPECT_EQ(s.CST, ipi54);
    // Loaded second, so the XML examined below is the one of the taxed note.
    const TIPI t = carregado(tributado);
    EXPECT_EQ(t.cSelo, "");
    EXPECT_EQ(t.cEnq, "999");
    EXPECT_EQ(t.CST, ipi50);
    const std::string &xml = nfe->ZOVaNFe1().NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<cEnq>999</cEnq><IPITrib><CST>50</CST>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("cTesteSelo>"), std::string::npos) << "an empty optional element is left out";
}

// PIS and COFINS are loaded through their rows: a row put in place of the PIS amount, naming the column of the
// base, takes what the generation stored as the base; the other rows keep theirs.
TEST_F(CargaNfeTest, PisAndCofinsAreLoadedThroughTheirRows)
{
    // Ten waters at 10.00 give PIS a base of 100.00 at 1.65 %. The base and the tax amount are far
    // apart, which makes an exchanged column visible.
    const int doc = venda({{agua, 10, 10}}, {{1, 100.00}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // Reads one column of a tax group of the note. An empty column is read as 0, so the text can
    // be turned into a Currency in either case.
    const auto coluna = [&](const char *tabela, const char *col) {
        return valor(QStringLiteral("SELECT coalesce(p.%2, 0) FROM %1 p JOIN nfe_det_prod dp ON dp.id = "
                                    "p.id_nfe_det_prod JOIN nfe_det d ON d.id = dp.id_nfe_det WHERE d.id_nfe = %3")
                         .arg(QLatin1String(tabela), QLatin1String(col))
                         .arg(id));
    };
    const QString vbc = coluna("nfe_det_prod_pis", "vbc");
    const QString ppis = coluna("nfe_det_prod_pis", "ppis");
    const QString vcofins = coluna("nfe_det_prod_cofins", "vcofins");
    // The comparison below would hold for 0 as well, so the base has to be something other than 0
    // for the test to prove anything.
    ASSERT_NE(Currency::fromText(vbc.toStdString()), Currency()) << "the sale's PIS has a base";
    const ComLinha<TPIS> linhas("vPIS", {.tag = "vTestePIS",
                                         .ID = "Q09",
                                         .descricao = "PIS de teste",
                                         .membro = &TPIS::vPIS,
                                         .ocorrencias = 1,
                                         .coluna = "vbc",
                                         .situacoes = svAliquota | svQuantidade});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, int(id), log, logDebug, false); // the schema refuses the element: only the load matters
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TImposto &im = motor.NotasFiscais()[0].NFe().Det[0].Imposto;
    EXPECT_EQ(im.PIS.vPIS, Currency::fromText(vbc.toStdString()));
    EXPECT_EQ(im.PIS.vBC, Currency::fromText(vbc.toStdString()));
    EXPECT_EQ(im.PIS.pPIS, Currency::fromText(ppis.toStdString()));
    EXPECT_EQ(im.COFINS.vCOFINS, Currency::fromText(vcofins.toStdString()));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    const size_t inicio = xml.find("<PIS>");
    ASSERT_NE(inicio, std::string::npos) << xml;
    // The group is cut out of the document before it is searched, since the note's totals have an
    // element vPIS of their own.
    const std::string grupo = xml.substr(inicio, xml.find("</PIS>", inicio) - inicio);
    EXPECT_NE(grupo.find("<vTestePIS>"), std::string::npos) << grupo;
    EXPECT_EQ(grupo.find("<vPIS>"), std::string::npos) << grupo;
}

// The amounts of the taxed IPI are loaded through their rows: a row put in place of the tax amount, naming the
// column of the base, takes the base the generation stored.
TEST_F(CargaNfeTest, TheTaxedIpiIsLoadedThroughItsRows)
{
    // At 5 % the two waters of 10.00 give a base of 20.00 and a tax of 1.00, so the base appearing
    // in vIPI cannot be taken for the tax. The update has no condition and therefore reaches
    // whichever rule applies.
    sql(QStringLiteral("UPDATE operacao_empresa_regra SET id_ipi_cst = 50, ope_reg_ipi_pipi = 5"));
    const int doc = venda({{agua, 2, 10}}, {{1, 20.00}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const QString vbc =
        valor(QStringLiteral("SELECT coalesce(p.vbc, 0) FROM nfe_det_prod_ipi p JOIN nfe_det_prod dp ON dp.id = "
                             "p.id_nfe_det_prod JOIN nfe_det d ON d.id = dp.id_nfe_det WHERE d.id_nfe = %1")
                  .arg(id));
    ASSERT_NE(Currency::fromText(vbc.toStdString()), Currency()) << "the taxed IPI has a base";
    const ComLinha<TIPI> linhas("vIPI", {.tag = "vTesteIPI",
                                         .ID = "O14",
                                         .descricao = "IPI de teste",
                                         .membro = &TIPI::vIPI,
                                         .ocorrencias = 1,
                                         .coluna = "vbc",
                                         .situacoes = svAliquota | svQuantidade});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, int(id), log, logDebug, false); // the schema refuses the element: only the load matters
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TIPI &ipi = motor.NotasFiscais()[0].NFe().Det[0].Imposto.IPI;
    EXPECT_EQ(ipi.CST, ipi50);
    EXPECT_EQ(ipi.vIPI, Currency::fromText(vbc.toStdString()));
    EXPECT_EQ(ipi.vBC, Currency::fromText(vbc.toStdString()));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    // The element has to be the last one of the taxed group, in the place of the one whose row it
    // took.
    EXPECT_NE(xml.find("<vTesteIPI>" + Currency::fromText(vbc.toStdString()).toText(2) + "</vTesteIPI></IPITrib>"),
              std::string::npos)
        << xml;
}

// The taxable quantity of a product is loaded through its row: a row put in place of it, naming the column of the
// item's total, takes the total the generation stored.
TEST_F(CargaNfeTest, TheTaxableUnitOfAProductIsLoadedThroughItsRows)
{
    // The quantity is 10 and the line's total 100, two numbers that cannot be confused when the
    // taxable quantity is read from the total's column.
    const int doc = venda({{agua, 10, 10}}, {{1, 100.00}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const QString vprod =
        valor(QStringLiteral("SELECT p.vprod FROM nfe_det_prod p JOIN nfe_det d ON d.id = p.id_nfe_det WHERE "
                             "d.id_nfe = %1")
                  .arg(id));
    const Currency total = Currency::fromText(vprod.toStdString());
    ASSERT_EQ(total, Currency(100)) << "ten waters at 10.00";
    // The kind tvQuatro has the value written with four decimals, hence 100.0000 in the XML. The
    // commercial quantity has a row of its own and keeps the 10.
    const ComLinha<TProd> linhas("qTrib", {.tag = "qTesteTrib",
                                           .ID = "I14",
                                           .descricao = "Quantidade de teste",
                                           .membro = &TProd::qTrib,
                                           .ocorrencias = 1,
                                           .coluna = "vprod",
                                           .tipo = tvQuatro,
                                           .minimo = 0});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, int(id), log, logDebug, false); // the schema refuses the element: only the load matters
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TProd &p = motor.NotasFiscais()[0].NFe().Det[0].Prod;
    EXPECT_EQ(p.qTrib, total);
    EXPECT_EQ(p.qCom, Currency(10));
    EXPECT_EQ(p.vUnTrib, TDecimal::fromText("10"));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<qTesteTrib>100.0000</qTesteTrib><vUnTrib>10.0000000000</vUnTrib>"), std::string::npos) << xml;
}

// Continues the test of the unit price from the mirror to the document: the eighteen digits have
// to survive the load and the writing of the XML. The line's total has two decimals and is held as
// a Currency, while the unit value needs the wider decimal type.
TEST_F(CargaNfeTest, AUnitValueOfEighteenDigitsIsLoadedAndWrittenWhole)
{
    const int doc = venda({{agua, 1, 1}}, {{1, 12345678.12}});
    // The price is set as a text for the same reason as in the test of the generation: a double
    // could not carry its last digits.
    sql(QStringLiteral("UPDATE documento_produto SET doc_pro_valor_unitario_bruto = '12345678.1234567891' WHERE "
                       "id_documento = :d"),
        {{QStringLiteral("d"), doc}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, int(id), log, logDebug, false);
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TProd &p = motor.NotasFiscais()[0].NFe().Det[0].Prod;
    EXPECT_EQ(p.vUnCom, TDecimal::fromText("12345678.1234567891"));
    EXPECT_EQ(p.vUnTrib, TDecimal::fromText("12345678.1234567891"));
    EXPECT_EQ(p.vProd, Currency::fromText("12345678.12"));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<vUnCom>12345678.1234567891</vUnCom>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<vProd>12345678.12</vProd>"), std::string::npos) << xml;
}

// The duplicates are loaded through their rows: rows put in place of the number and the due date take the columns
// they name, the instalment's description and the due date the generation stored.
TEST_F(CargaNfeTest, DuplicatesAreLoadedThroughTheirRows)
{
    const int doc = venda({{agua, 10, 10}}, {{2, 60.00, 1}, {2, 40.00, 2}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // This form of the helper calls the function for the rows and lets it change them in place,
    // which allows two rows to be exchanged at once. Assigning a whole new row also resets the
    // properties that are not named in it.
    const ComLinha<TDupCollectionItem> linhas([](TValorDup &v) {
        if (v.tag == "nDup")
            v = {.tag = "xTesteDup",
                 .ID = "Y08",
                 .descricao = "Parcela de teste",
                 .coluna = "descricao_parcela",
                 .tamanho = 60,
                 .texto = &TDupCollectionItem::nDup};
        else if (v.tag == "dVenc")
            v = {.tag = "dTesteVenc",
                 .ID = "Y09",
                 .descricao = "Vencimento de teste",
                 .coluna = "dvenc",
                 .data = &TDupCollectionItem::dVenc,
                 .exigidoDesde = 4.00};
    });
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, int(id), log, logDebug, false); // the schema refuses the elements: only the load matters
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TDupCollection &dups = motor.NotasFiscais()[0].NFe().Cobr.Dup;
    ASSERT_EQ(dups.Count(), 2u);
    // The first duplicate has the earlier due date, so the minimum is the date expected in the
    // first element.
    const QString venc = valor(QStringLiteral("SELECT to_char(min(d.dvenc), 'YYYY-MM-DD') FROM nfe_cobr_fat_dup d JOIN "
                                              "nfe_cobr_fat f ON f.id = d.id_nfe_cobr_fat WHERE f.id_nfe = %1")
                                   .arg(id));
    ASSERT_EQ(venc.size(), 10) << venc.toStdString();
    EXPECT_EQ(dups[0].nDup, "CARTEIRA");
    // The date arrives as year, month and day in fixed positions and is rebuilt from these parts,
    // so no date format of the environment plays a part.
    EXPECT_EQ(dups[0].dVenc, EncodeDate(venc.left(4).toInt(), venc.mid(5, 2).toInt(), venc.right(2).toInt()));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<dup><xTesteDup>CARTEIRA</xTesteDup><dTesteVenc>" + venc.toStdString() +
                       "</dTesteVenc><vDup>60.00</vDup></dup>"),
              std::string::npos)
        << xml;
}

// The issuer and its address are loaded through their rows: rows put in place of the trade name and of the
// complement, naming the company name's and the district's columns, take what the generation stored there.
TEST_F(CargaNfeTest, TheIssuerIsLoadedThroughItsRows)
{
    // The issuer's own group and its address have separate tables of rows, so one row is exchanged
    // in each. The expected texts are read from the mirror and not repeated here.
    const int id = nfce();
    const ComLinha<TEmit> emitente("xFant", {.tag = "xTesteFant",
                                             .ID = "C04",
                                             .descricao = "Fantasia de teste",
                                             .coluna = "xnome",
                                             .tamanho = 60,
                                             .texto = &TEmit::xFant});
    const ComLinha<TenderEmit> ender("xCpl", {.tag = "xTesteCpl",
                                              .ID = "C08",
                                              .descricao = "Complemento de teste",
                                              .coluna = "xbairro",
                                              .tamanho = 60,
                                              .texto = &TenderEmit::xCpl});
    ASSERT_TRUE(carregado(id)); // the schema refuses the elements: only the load matters
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TEmit &e = motor.NotasFiscais()[0].NFe().Emit;
    const QString nome = valor(QStringLiteral("SELECT trim(xnome) FROM nfe_emit WHERE id_nfe = %1").arg(id));
    const QString bairro = valor(QStringLiteral("SELECT trim(xbairro) FROM nfe_emit WHERE id_nfe = %1").arg(id));
    ASSERT_FALSE(nome.isEmpty());
    ASSERT_FALSE(bairro.isEmpty());
    EXPECT_EQ(e.xFant, nome.toStdString());
    EXPECT_EQ(e.xNome, nome.toStdString());
    EXPECT_EQ(e.EnderEmit.xCpl, bairro.toStdString());
    EXPECT_EQ(e.EnderEmit.cPais, 1058);
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    // The neighbouring elements are part of the search, which fixes the place of the exchanged
    // element as well as its content.
    EXPECT_NE(xml.find("<xTesteFant>" + nome.toStdString() + "</xTesteFant><enderEmit>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xTesteCpl>" + bairro.toStdString() + "</xTesteCpl><xBairro>"), std::string::npos) << xml;
}

// The recipient and its address are loaded through their rows: rows put in place of the SUFRAMA registration and
// of the complement, naming the name's and the district's columns, take what the generation stored there.
TEST_F(CargaNfeTest, TheRecipientIsLoadedThroughItsRows)
{
    // An NF-e is used and not the NFC-e of the other tests. The district is expected twice, once
    // through the exchanged complement and once through its own row.
    const int doc = venda({{agua, 1, 10}}, {{1, 10.00}});
    qint64 id = 0;
    ASSERT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const QString nome = valor(QStringLiteral("SELECT trim(xnome) FROM nfe_dest WHERE id_nfe = %1").arg(id));
    const QString bairro = valor(QStringLiteral("SELECT trim(xbairro) FROM nfe_dest WHERE id_nfe = %1").arg(id));
    ASSERT_FALSE(nome.isEmpty()) << "the sale's NF-e has a recipient";
    ASSERT_FALSE(bairro.isEmpty());
    const ComLinha<TDest> dest("ISUF", {.tag = "xTesteSuf",
                                        .ID = "E18",
                                        .descricao = "SUFRAMA de teste",
                                        .coluna = "xnome",
                                        .tamanho = 60,
                                        .texto = &TDest::ISUF});
    const ComLinha<TenderDest> ender("xCpl", {.tag = "xTesteCpl",
                                              .ID = "E08",
                                              .descricao = "Complemento de teste",
                                              .coluna = "xbairro",
                                              .tamanho = 60,
                                              .texto = &TenderDest::xCpl});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, int(id), -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, int(id), log, logDebug, false); // the schema refuses the elements: only the load matters
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TDest &d = motor.NotasFiscais()[0].NFe().Dest;
    EXPECT_EQ(d.ISUF, nome.toStdString());
    EXPECT_EQ(d.EnderDest.xCpl, bairro.toStdString());
    EXPECT_EQ(d.EnderDest.xBairro, bairro.toStdString());
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<xTesteSuf>" + nome.toStdString() + "</xTesteSuf>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<xTesteCpl>" + bairro.toStdString() + "</xTesteCpl><xBairro>"), std::string::npos) << xml;
}

// A payment is loaded through its rows: a row put in place of the amount, naming the amount's column, takes what
// the generation stored for each payment.
TEST_F(CargaNfeTest, APaymentIsLoadedThroughItsRows)
{
    // The amounts are added up over the payments, so the check holds for a note with one payment
    // or with several.
    const int id = nfce();
    const ComLinha<TpagCollectionItem> linhas("vPag", {.tag = "vTestePag",
                                                       .ID = "YA03",
                                                       .descricao = "Valor de teste",
                                                       .membro = &TpagCollectionItem::vPag,
                                                       .ocorrencias = 1,
                                                       .coluna = "vpag"});
    ASSERT_TRUE(carregado(id)); // the schema refuses the element: only the load matters
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TpagCollection &pag = motor.NotasFiscais()[0].NFe().pag;
    // The database formats the sum without leading blanks and with two decimals, a text that
    // Currency can read directly.
    const QString soma =
        valor(QStringLiteral("SELECT to_char(sum(vpag), 'FM999990.00') FROM nfe_pag WHERE id_nfe = %1").arg(id));
    ASSERT_FALSE(soma.isEmpty()) << "the NFC-e has payments";
    Currency total;
    for (const TpagCollectionItem &p : pag)
        total += p.vPag;
    EXPECT_EQ(total, Currency::fromText(soma.toStdString()));
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    ASSERT_GT(pag.Count(), 0u);
    EXPECT_NE(xml.find("<vTestePag>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<vPag>"), std::string::npos) << xml;
}

// An NF-e whose departure is the moment of issue: the stamp the document carries is stored with its key, and a
// load that fails stores none.
TEST_F(CargaNfeTest, DepartureStampedAtIssueIsStoredWithTheKey)
{
    // Parameter 139 makes the departure the moment of issue. The stamp is then made by the load
    // and has to be written back to the mirror.
    parametroEmpresa(139, QStringLiteral("TRUE"));
    const auto nfeDe = [&] {
        const int doc = venda({{agua, 1, 10}}, {{1, 10.00}});
        qint64 id = 0;
        EXPECT_TRUE(nfe->GerarNotaFiscal(doc, 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        // The generation fills the departure date by itself. Both columns are emptied so that
        // whatever is found there later was stored by the load.
        sql(QStringLiteral("UPDATE nfe_ide SET dsaient = NULL, hsaient = NULL WHERE id_nfe = :id"),
            {{QStringLiteral("id"), id}});
        return int(id);
    };
    // In SQL a text joined with NULL is NULL, so "-" appears when either the date or the time is
    // absent.
    const QString saida = QStringLiteral("SELECT coalesce(to_char(dsaient, 'YYYY-MM-DD') || ' ' || "
                                         "to_char(hsaient, 'HH24:MI:SS'), '-') FROM nfe_ide WHERE id_nfe = %1");

    // The failing note goes first. It receives its stamp in memory but no key, and the mirror must
    // show neither.
    const int falha = nfeDe();
    sql(QStringLiteral("UPDATE nfe_det_prod SET ncm = 'abc' WHERE id IN (SELECT p.id FROM nfe_det_prod p JOIN nfe_det "
                       "d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id)"),
        {{QStringLiteral("id"), falha}});
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    nfe->ConfiguraZovaNfe(motor, falha, -1);
    EXPECT_THROW(nfe->CarregaNFE(motor, falha, log, logDebug, false), std::invalid_argument);
    EXPECT_EQ(valor(saida.arg(falha)), QStringLiteral("-"));

    const int id = nfeDe();
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    nfe->CarregaNFE(motor, id, log, logDebug, false);
    ASSERT_EQ(motor.NotasFiscais().Count(), 1u);
    const TDateTime d = motor.NotasFiscais()[0].NFe().Ide.dSaiEnt;
    // A TDateTime of 0 means that no date was set, so a value above 1 proves there is a departure
    // to compare.
    ASSERT_GT(d.value(), 1.0) << "the document carries a departure";
    // In this date format "nn" stands for the minutes, as "mm" is taken by the month. The stored
    // text must equal the document's stamp to the second.
    EXPECT_EQ(valor(saida.arg(id)), QString::fromStdString(FormatDateTime("yyyy-mm-dd hh:nn:ss", d)));
    EXPECT_NE(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)), QStringLiteral("0"));
}

// ---- sending, to the local test authority over HTTPS ---------------------------------------------------------

using kivotest::TRespostaSefaz;
using S = kivotest::TServicoSefaz;

// Adds a local authority that answers over HTTPS and remembers its requests. envia() runs the
// module's sending routine for one note; the small readers below it fetch what the answer left in
// the mirror. At the end the requests received are checked for schema and signature, so the tests
// need not repeat that check for this authority.
class EnvioNfeTest : public CargaNfeTest
{
protected:
    void SetUp() override
    {
        CargaNfeTest::SetUp();
        if (IsSkipped())
            return;
        // Parameter 112 chooses how a batch is sent: "1" for a synchronous answer, "2" for a
        // receipt that has to be asked about later. The general row is set as well, and one test
        // changes that row to get the other way.
        parametroEmpresa(112, QStringLiteral("1"));
        sql(QStringLiteral("UPDATE parametro SET par_valor = '1', par_empresa = false WHERE id = 112"));
        // The QR code of NT 2019.001 (version 2), whose addresses the authority's table gives.
        parametroEmpresa(118, QStringLiteral("veqr200"));
        // The engine waits between its attempts through this function. An empty one lets the tests
        // with repeated questions finish at once.
        nfe->ZOVaNFe1().Aguardar = [](unsigned) {};
        // The authority is created after the base set-up, so a skipped test has none; TearDown
        // therefore checks the pointer.
        sefaz = std::make_unique<kivotest::TAutoridadeTeste>();
        aponta(*sefaz);
    }
    void TearDown() override
    {
        // Every request the authority received was valid against its schema and correctly signed.
        if (sefaz)
            for (const kivotest::TPedidoSefaz &p : sefaz->Pedidos())
            {
                SCOPED_TRACE(kivotest::NomeServicoSefaz(p.Servico));
                EXPECT_EQ(p.ErroSchema, "");
                EXPECT_EQ(p.ErroAssinatura, "");
            }
        CargaNfeTest::TearDown();
    }
    // Every service of the company's state at `autoridade`, whose CA the engine trusts.
    void aponta(const kivotest::TAutoridadeTeste &autoridade)
    {
        // Replaces the table of service addresses with the authority's own and makes the engine
        // trust its certificate. Calling it again with another authority moves the engine there,
        // which is how a service that comes back is played.
        TWebServicesConf &ws = nfe->ZOVaNFe1().Configuracoes().WebServices();
        ws.Params = autoridade.TabelaServicos("SP");
        ws.setArquivoCA(autoridade.ArquivoCA());
        nfe->ZOVaNFe1().LerParamsIni(); // the engine keeps the table it read last
    }
    int status(int id)
    {
        return inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}});
    }
    std::string chave(int id)
    {
        return valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)).toStdString();
    }
    // Returns the newest request of the note. The tests read it by position: 0 code of the batch,
    // 1 code of the document, 2 protocol, 3 digest, 4 reason of the batch, 5 receipt, 6 reason of
    // the document.
    TDBResult autorizacao(int id)
    {
        return sql(
            QStringLiteral("SELECT nfe_aut_env_cstat, nfe_aut_proc_cstat, nfe_aut_proc_nprot, nfe_aut_proc_digval, "
                           "nfe_aut_env_xmotivo, nfe_aut_env_recibo, nfe_aut_proc_xmotivo FROM nfe_autorizacao "
                           "WHERE id_nfe = :id ORDER BY id DESC LIMIT 1"),
            {{QStringLiteral("id"), id}});
    }
    // value(0) gives an empty result where there is no row, so a note without stored XML yields an
    // empty array and not an access outside the list.
    QByteArray xmlDe(int id)
    {
        return sql(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml WHERE n.id = :id"),
                   {{QStringLiteral("id"), id}})
            .rows.value(0)
            .value(0)
            .toByteArray();
    }
    // Takes the text of the first DigestValue of a document. The 13 is the length of the opening
    // tag. Without the element the result is empty, and two empty results would be equal, so a
    // comparison is worth something only where a digest is known to be there.
    static std::string digest(const std::string &xml)
    {
        const auto i = xml.find("<DigestValue>");
        const auto j = xml.find("</DigestValue>");
        return i == std::string::npos || j == std::string::npos ? std::string() : xml.substr(i + 13, j - i - 13);
    }
    int envios() const { return int(sefaz->Pedidos(S::Autorizacao).size()); }
    int eventos() const { return int(sefaz->Pedidos(S::Evento).size()); }
    std::string historico() const { return log.join(QLatin1Char('\n')).toStdString(); }
    // One pass of the queue for one note. The outcome is not returned; it has to be read from the
    // note's status, its request and the logs.
    void envia(int id) { nfe->EnviarAutorizacao(nfe->ZOVaNFe1(), id, log, logDebug); }
    // An NFC-e authorised through the module.
    int autorizada()
    {
        // Generates and sends an NFC-e and expects it to be authorised. The failure is recorded
        // without stopping, since the function returns the id.
        const int id = nfce();
        envia(id);
        EXPECT_EQ(status(id), 1) << historico();
        return id;
    }
    // The batch of `id` sent by the engine alone and authorised: the module never saw its answer.
    void autorizadaSemResposta(int id)
    {
        // Loads the note as the module does but sends it with the engine directly. The authority
        // then knows the key while the mirror still shows a queued note, the state left by an
        // answer that was never processed. The assertions can end the function early, so callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        ASSERT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1));
        ASSERT_TRUE(nfe->CarregaNFE(motor, id, log, logDebug, false));
        ASSERT_TRUE(motor.Enviar(1, false, true, false));
    }
    // The authorisation answer of `id` lost on its way back: the mirror waits in the queue again, as it did
    // before the batch went.
    void respostaPerdida(int id)
    {
        // Undoes the answer in the mirror alone. The stored key and XML stay, and the authority
        // goes on knowing the document.
        sql(QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_cstat = NULL, nfe_aut_proc_cstat = NULL, "
                           "nfe_aut_proc_nprot = NULL WHERE id_nfe = :id"),
            {{QStringLiteral("id"), id}});
        sql(QStringLiteral("UPDATE nfe SET id_status = 6 WHERE id = :id"), {{QStringLiteral("id"), id}});
    }
    std::unique_ptr<kivotest::TAutoridadeTeste> sefaz;
};

// The regular way of a note: the key is asked about, is not known, the batch is sent and its
// synchronous answer settles the note. The stored XML then has to be the processed document, with
// the protocol beside the note.
TEST_F(EnvioNfeTest, KeyUnknownThenAuthorisedGivesStatus1AndAValidProcessedXml)
{
    const int id = nfce();
    // Answers yes to whatever the module may ask on the way.
    pergunta.resposta = true;
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    ASSERT_EQ(sefaz->Pedidos(S::Consulta).size(), 1u) << "the key is asked first";
    EXPECT_EQ(envios(), 1);
    const TDBResult a = autorizacao(id);
    ASSERT_EQ(a.rows.size(), 1);
    EXPECT_EQ(a.rows[0][0].toInt(), 100) << "a synchronous answer carries the document's code";
    EXPECT_EQ(a.rows[0][1].toInt(), 100);
    const std::string protNFe = sefaz->ProtNFe(chave(id));
    ASSERT_FALSE(protNFe.empty());
    // The protocol stored in the mirror has to be the one the authority itself issued for this
    // key.
    EXPECT_NE(protNFe.find("<nProt>" + a.rows[0][2].toString().toStdString() + "</nProt>"), std::string::npos);
    const QByteArray xml = xmlDe(id);
    const std::string texto(xml.constData(), std::size_t(xml.size()));
    EXPECT_TRUE(xml.startsWith("<nfeProc") || xml.contains("<nfeProc")) << xml.left(200).toStdString();
    // The protocol's digest is the signature's: the document went out as it was signed.
    EXPECT_EQ(a.rows[0][3].toString().toStdString(), digest(texto));
    // Three digests have to agree: the one in the protocol, the one in the stored XML and the one
    // in the message received. A document signed again between storing and sending would differ in
    // one of them.
    EXPECT_EQ(digest(sefaz->Pedidos(S::Autorizacao)[0].Mensagem), digest(texto));
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "proc.xml", texto);
    std::string saida;
    // The processed document has a schema of its own, different from the one used before sending.
    EXPECT_EQ(kivotest::Executar("xmllint --noout --schema '" KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/procNFe_v4.00.xsd' '" +
                                     (pasta / "proc.xml") + "'",
                                 &saida),
              0)
        << saida;
}

// The authority authorises the note but the module cannot read the protocol. It must then store
// nothing of the answer and leave the note queued, because the next pass can learn the result from
// the key. Sending a second batch would present the same document twice.
TEST_F(EnvioNfeTest, AProtocolThatDoesNotParseLeavesTheDocumentQueuedAndTheNextPassAsksItsKey)
{
    const int id = nfce();
    pergunta.resposta = true;
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    // The batch's answer comes back with a comment that holds the protocol's end tag inside the protocol.
    int alteradas = 0;
    // The engine hands the transmission to this function, which sends through the engine's own
    // connection and alters what comes back. The message is copied first, as the argument is
    // constant and the sending works on a variable of its own.
    motor.OnTransmit = [&](const std::string &d, const std::string &url, const std::string &acao,
                           const std::string &mime, std::string &r, int &http, int &interno) {
        std::string dados = d;
        r = motor.SSL().Enviar(dados, url, acao, mime);
        http = motor.SSL().HTTPResultCode();
        interno = motor.SSL().InternalErrorCode();
        const size_t p = r.find("<protNFe");
        // The counter is tested last, so it moves only for an answer of the authorisation service
        // that has a protocol. The first such answer is altered and later ones would pass
        // unchanged.
        if (url == sefaz->URL(S::Autorizacao) && p != std::string::npos && alteradas++ == 0)
            r.insert(r.find('>', p) + 1, "<!-- </protNFe> -->");
    };
    envia(id);
    EXPECT_EQ(alteradas, 1);
    EXPECT_EQ(envios(), 1);
    EXPECT_EQ(status(id), 6) << historico();
    const TDBResult a = autorizacao(id);
    // An empty column and a 0 both mean that no code was stored, so either is accepted.
    for (const auto &linha : a.rows)
    {
        EXPECT_TRUE(linha[0].isNull() || linha[0].toInt() == 0) << "no code of the answer stored";
        EXPECT_TRUE(linha[1].isNull() || linha[1].toInt() == 0);
        EXPECT_TRUE(linha[2].isNull() || linha[2].toString().isEmpty());
    }
    EXPECT_FALSE(xmlDe(id).contains("<nfeProc")) << "no processed document stored";
    EXPECT_NE(historico().find("comentário dentro da resposta"), std::string::npos) << historico();

    // The next pass: the key's situation settles it, without a second batch.
    const size_t consultas = sefaz->Pedidos(S::Consulta).size();
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(sefaz->Pedidos(S::Consulta).size(), consultas + 1);
    EXPECT_EQ(envios(), 1);
    const QByteArray xml = xmlDe(id);
    kivotest::TPastaTemp pasta;
    kivotest::GravarArquivo(pasta / "proc.xml", std::string(xml.constData(), std::size_t(xml.size())));
    std::string saida;
    EXPECT_EQ(kivotest::Executar("xmllint --noout --schema '" KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/procNFe_v4.00.xsd' '" +
                                     (pasta / "proc.xml") + "'",
                                 &saida),
              0)
        << saida;
}

// The note was authorised without the module hearing of it. Because the key is asked about before
// a batch is sent, the pass finds the authorisation, stores its protocol and sends nothing.
TEST_F(EnvioNfeTest, KnownKeySendsNoBatch)
{
    const int id = nfce();
    ASSERT_NO_FATAL_FAILURE(autorizadaSemResposta(id));
    ASSERT_EQ(envios(), 1);
    EXPECT_EQ(status(id), 6);

    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(envios(), 1) << "the authority knew the key: no second batch";
    EXPECT_EQ(autorizacao(id).rows[0][1].toInt(), 100);
    EXPECT_TRUE(xmlDe(id).contains("<protNFe"));
}

// A batch that was taken without a receipt cannot be asked about by receipt. The request is
// recreated with code 103 and no receipt, and the question then goes to the situation of the key.
TEST_F(EnvioNfeTest, ReceivedWithoutReceiptIsSettledByTheSituationOfItsKey)
{
    const int id = nfce();
    ASSERT_NO_FATAL_FAILURE(autorizadaSemResposta(id));
    // The note is set to status 5 first, so the status 6 asserted after the call was put there by
    // CriarAutorizacaoSemRecibo.
    sql(QStringLiteral("UPDATE nfe SET id_status = 5 WHERE id = :id"), {{QStringLiteral("id"), id}});
    nfe->CriarAutorizacaoSemRecibo(nfe->ZOVaNFe1(), id);
    ASSERT_EQ(status(id), 6);
    ASSERT_EQ(autorizacao(id).rows[0][0].toInt(), 103);

    nfe->ConsultarAutorizacao(nfe->ZOVaNFe1(), id, log, logDebug);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(envios(), 1) << "settled without a second batch";
    const TDBResult a = autorizacao(id);
    EXPECT_EQ(a.rows[0][1].toInt(), 100);
    EXPECT_NE(sefaz->ProtNFe(chave(id)).find("<nProt>" + a.rows[0][2].toString().toStdString() + "</nProt>"),
              std::string::npos);
}

// A denial is a final answer: the batch is processed (104) and the document gets 302. The note
// ends at status 4 and keeps the authority's document as its XML.
TEST_F(EnvioNfeTest, DenialCodeGivesStatus4)
{
    const int id = nfce();
    sefaz->Responder(S::Autorizacao, TRespostaSefaz::Codigo(104, 302));
    envia(id);
    EXPECT_EQ(status(id), 4) << historico();
    EXPECT_EQ(autorizacao(id).rows[0][1].toInt(), 302);
    EXPECT_TRUE(xmlDe(id).contains("<cStat>302</cStat>")) << "the denial's processed XML is kept";
}

// A rejection ends at status 5, from which the same pass does not send again. The note can then be
// corrected or its number voided.
TEST_F(EnvioNfeTest, RejectionGivesStatus5AndIsNotSentAgain)
{
    const int id = nfce();
    sefaz->Responder(S::Autorizacao, TRespostaSefaz::Codigo(104, 539));
    envia(id);
    EXPECT_EQ(status(id), 5) << historico();
    const TDBResult a = autorizacao(id);
    // The engine keeps a rejected document's protocol out of it: the code and its reason are the batch's.
    EXPECT_EQ(a.rows[0][0].toInt(), 539) << historico();
    EXPECT_NE(a.rows[0][4].toString().indexOf(QStringLiteral("539")), -1) << a.rows[0][4].toString().toStdString();
    EXPECT_EQ(envios(), 1);
}

// With the asynchronous way the batch gives a receipt, and the result has to be asked for. When
// the attempts run out, the note stays queued with code 103 and its receipt, and a later question
// settles it without a second batch.
TEST_F(EnvioNfeTest, BatchInProcessingKeeps103ThenTheResultSettlesIt)
{
    sql(QStringLiteral("UPDATE parametro SET par_valor = '2' WHERE id = 112"));
    const int id = nfce();
    // More answers "in processing" than the engine's tries.
    sefaz->Processando(50);
    envia(id);
    EXPECT_EQ(status(id), 6) << historico();
    TDBResult a = autorizacao(id);
    EXPECT_EQ(a.rows[0][0].toInt(), 103);
    EXPECT_EQ(a.rows[0][5].toString().size(), 15) << "the receipt is kept";
    EXPECT_TRUE(a.rows[0][1].isNull() || a.rows[0][1].toInt() == 0);
    // More than one question shows that the engine tried again by itself before giving up.
    EXPECT_GT(sefaz->Pedidos(S::RetAutorizacao).size(), 1u);

    nfe->ConsultarAutorizacao(nfe->ZOVaNFe1(), id, log, logDebug);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(envios(), 1) << "the batch is not sent again";
    EXPECT_EQ(autorizacao(id).rows[0][1].toInt(), 100);
}

// The identification is loaded through its rows: after a refused connection put the NFC-e in contingency, a
// date-time row in place of the contingency stamp takes the stamp the sending stored, and a row in place of the
// program's version takes the nature of the operation's column.
TEST_F(EnvioNfeTest, TheIdentificationIsLoadedThroughItsRows)
{
    // Parameter 131 allows the contingency. Without it a refused connection would not be expected
    // to give the NFC-e a contingency stamp.
    parametroEmpresa(131, QStringLiteral("TRUE"));
    const int id = nfce();
    sefaz->Recusar();
    envia(id);
    ASSERT_EQ(status(id), 7) << historico();
    const QString stamp = valor(
        QStringLiteral("SELECT to_char(dhcont, 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM nfe_ide WHERE id_nfe = %1").arg(id));
    const QString natop = valor(QStringLiteral("SELECT trim(natop) FROM nfe_ide WHERE id_nfe = %1").arg(id));
    ASSERT_EQ(stamp.size(), 19) << stamp.toStdString();
    ASSERT_FALSE(natop.isEmpty());
    // The condition on `desde` picks, among the rows with the tag dhCont, one that begins at a
    // certain layout version. The stamp in the mirror has no offset, so the row's own function
    // supplies the "-03:00" expected in the XML.
    const ComLinha<TIde> linhas([](TValorIde &v) {
        if (v.tag == "dhCont" && v.desde > 0)
            v = {.tag = "dhTesteCont",
                 .ID = "B28",
                 .descricao = "Contingência de teste",
                 .ocorrencias = 1,
                 .desde = 3.00,
                 .coluna = "dhcont",
                 .dataHora = &TIde::dhCont,
                 .fuso = &TIde::dhContUTC,
                 .fusoPadrao = [](const TIde &, TDateTime) { return std::string("-03:00"); }};
        else if (v.tag == "verProc")
            v = {.tag = "xTesteProc",
                 .ID = "B27",
                 .descricao = "Versão de teste",
                 .ocorrencias = 1,
                 .coluna = "natop",
                 .tamanho = 60,
                 .texto = &TIde::verProc};
    });
    ASSERT_TRUE(carregado(id)); // the schema refuses the elements: only the load matters
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TIde &ide = motor.NotasFiscais()[0].NFe().Ide;
    const QDateTime quando = QDateTime::fromString(stamp, Qt::ISODate);
    // The engine's date is built from the parts of the stored stamp, so the comparison is exact to
    // the second.
    EXPECT_EQ(ide.dhCont, EncodeDateTime(quando.date().year(), quando.date().month(), quando.date().day(),
                                         quando.time().hour(), quando.time().minute(), quando.time().second()));
    EXPECT_EQ(ide.verProc, natop.toStdString());
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<xTesteProc>" + natop.toStdString() + "</xTesteProc><dhTesteCont>" + stamp.toStdString() +
                       "-03:00</dhTesteCont><xJust>"),
              std::string::npos)
        << xml;
}

// The batch is sent as synchronous, yet the authority answers with 103 as if it had been
// asynchronous. The module must take this for a batch in processing and not for a failure, and
// must not send it again.
TEST_F(EnvioNfeTest, SynchronousBatchTakenAsynchronouslyWaitsForItsResult)
{
    const int id = nfce();
    // The authority answers the synchronous batch with a receipt and keeps it in processing past the tries.
    sefaz->Processando(50);
    sefaz->Responder(S::Autorizacao, TRespostaSefaz::Codigo(103));
    envia(id);
    EXPECT_EQ(status(id), 6) << historico();
    EXPECT_EQ(autorizacao(id).rows[0][0].toInt(), 103);

    nfe->ConsultarAutorizacao(nfe->ZOVaNFe1(), id, log, logDebug);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(envios(), 1);
}

// A refused connection turns the NFC-e into a contingency document at once: emission form 9, a new
// key and a new signature, stored with code 999 and status 7. When the service returns, that same
// document has to be sent.
TEST_F(EnvioNfeTest, ConnectionRefusedPutsAnNfceInContingencyThenItIsAuthorised)
{
    parametroEmpresa(131, QStringLiteral("TRUE"));
    const int id = nfce();
    sefaz->Recusar();
    envia(id);
    EXPECT_EQ(status(id), 7) << historico();
    const TDBResult a = autorizacao(id);
    EXPECT_EQ(a.rows[0][0].toInt(), 999);
    EXPECT_EQ(a.rows[0][4].toString(), QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT tpemis FROM nfe_ide WHERE id_nfe = :id"), {{QStringLiteral("id"), id}}),
              9);
    // The emission form stands at position 34 of the key, after state, month, CNPJ, model, series
    // and number (2 + 4 + 14 + 2 + 3 + 9 digits). Changing the form therefore changes the key.
    EXPECT_EQ(chave(id).substr(34, 1), "9") << "the emission form in the contingency key";
    const QByteArray assinado = xmlDe(id);
    const std::string digestContingencia = digest(std::string(assinado.constData(), std::size_t(assinado.size())));
    // An empty digest would equal another empty one, so it is ruled out before the comparison
    // below.
    ASSERT_FALSE(digestContingencia.empty());

    // Service back: authorised with the contingency document as it was signed.
    kivotest::TAutoridadeTeste volta;
    aponta(volta);
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    const std::vector<kivotest::TPedidoSefaz> lote = volta.Pedidos(S::Autorizacao);
    ASSERT_EQ(lote.size(), 1u);
    EXPECT_EQ(digest(lote[0].Mensagem), digestContingencia) << "the digest the receipt printed is the one sent";
    EXPECT_NE(lote[0].Mensagem.find("<tpEmis>9</tpEmis>"), std::string::npos);
    // The check in TearDown covers the fixture's own authority, so the signatures of the requests
    // sent to this one are checked here.
    for (const kivotest::TPedidoSefaz &p : volta.Pedidos())
        EXPECT_EQ(p.ErroAssinatura, "") << kivotest::NomeServicoSefaz(p.Servico);
}

// The contingency is allowed by parameter 131 and still must not be used: the fault lies in the
// document and not in the connection. The note ends at status 5 with code 99, and the authority
// sees no request at all.
TEST_F(EnvioNfeTest, MalformedDocumentIs99WithoutContingency)
{
    parametroEmpresa(131, QStringLiteral("TRUE"));
    const int id = nfce();
    sql(QStringLiteral("UPDATE nfe_det_prod SET ncm = 'abc' WHERE id IN (SELECT p.id FROM nfe_det_prod p JOIN nfe_det "
                       "d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id)"),
        {{QStringLiteral("id"), id}});
    envia(id);
    EXPECT_EQ(status(id), 5);
    EXPECT_EQ(autorizacao(id).rows[0][0].toInt(), 99);
    EXPECT_TRUE(sefaz->Pedidos().empty()) << "nothing was sent";
    // The routine, the document's schema alerts, then the error, each on its own line.
    const auto n = std::find_if(log.cbegin(), log.cend(),
                                [](const QString &l) { return l.endsWith(QLatin1String(" EnviarAutorizacao")); });
    // The distance is checked before the next two lines are read through the iterator. A line that
    // was not found gives 0 and ends the test here.
    ASSERT_GE(std::distance(n, log.cend()), 3) << historico();
    EXPECT_TRUE(n[1].contains(QLatin1String(" Alertas pZovaNfe.NotasFiscais.Items[0] : ==> "))) << historico();
    EXPECT_TRUE(n[2].contains(QLatin1String(" E: Exception : ==> "))) << historico();
}

// The direct send of the developer page logs a document that cannot be loaded as the queue does: the routine, the
// document's schema alerts, then the error; nothing is sent and the document waits in the queue.
TEST_F(EnvioNfeTest, DirectSendOfAMalformedDocumentLogsTheRoutineItsAlertsAndTheError)
{
    const int id = nfce();
    sql(QStringLiteral("UPDATE nfe_det_prod SET ncm = 'abc' WHERE id IN (SELECT p.id FROM nfe_det_prod p JOIN nfe_det "
                       "d ON d.id = p.id_nfe_det WHERE d.id_nfe = :id)"),
        {{QStringLiteral("id"), id}});
    // The direct way differs from the queue in what it leaves behind: the log has the same three
    // lines, but the note stays at status 6 and is not marked as refused.
    nfe->EnviarAutorizacaoDireta(nfe->ZOVaNFe1(), id, log, logDebug);
    EXPECT_EQ(status(id), 6);
    // Requests of other kinds are allowed here; a batch is the one that must not be among them.
    for (const kivotest::TPedidoSefaz &p : sefaz->Pedidos())
        EXPECT_NE(p.Servico, kivotest::TServicoSefaz::Autorizacao) << "no batch went";
    const auto n = std::find_if(log.cbegin(), log.cend(),
                                [](const QString &l) { return l.endsWith(QLatin1String(" EnviarAutorizacao")); });
    ASSERT_GE(std::distance(n, log.cend()), 3) << historico();
    EXPECT_TRUE(n[1].contains(QLatin1String(" Alertas pZovaNfe.NotasFiscais.Items[0] : ==> "))) << historico();
    EXPECT_TRUE(n[2].contains(QLatin1String(" E: Exception : ==> "))) << historico();
}

// ---- prints of the sending routines -----------------------------------------------------------------------------

namespace
{

// The printing service as the module calls it: what each print was given; `falha` makes the printer refuse.
class TImpressaoRegistrada : public TImpressaoNfe
{
public:
    // A record of one print. It keeps copies of template and XML, so it can be examined after the
    // module has gone on.
    struct TImpressao
    {
        TImpressaoDocumento::TComponente componente;
        TImpressaoDocumento::TSaida saida;
        QByteArray modelo;
        QByteArray xml;
    };
    // The print is recorded before the failure is raised, so a test can see that a refused print
    // was attempted. The empty text returned means there is nothing to report.
    QString Imprime(TZOVaNFe &, const TImpressaoDocumento &p) override
    {
        impressoes.push_back({p.componente, p.saida, p.modelo, p.xml});
        if (falha)
            throw std::runtime_error("Impressora desligada");
        return {};
    }
    bool ImprimeReceituario(int, const QString &, int) override { return false; }
    // The prints on paper, leaving out the e-mail's PDF.
    std::vector<TImpressao> impressas() const
    {
        // Picks the records whose output is the printer. Others, such as the PDF for the e-mail or
        // the print of an event, remain in `impressoes`.
        std::vector<TImpressao> r;
        for (const TImpressao &i : impressoes)
            if (i.saida == TImpressaoDocumento::isImprimir)
                r.push_back(i);
        return r;
    }
    std::vector<TImpressao> impressoes;
    bool falha = false;
};

} // namespace

// Lets the sending routines print into a recorder. Each report template gets a text with its own
// number, so a test can tell from the record which template was chosen. Parameters 44 and 9 are
// the copies of the NFC-e and the NF-e, one of each unless a test says otherwise.
class ImpressaoEnvioNfeTest : public EnvioNfeTest
{
protected:
    void SetUp() override
    {
        EnvioNfeTest::SetUp();
        if (IsSkipped())
            return;
        relatorios = std::make_unique<TDmRelatorios>();
        // The report rows are created, or emptied if they exist, before the templates are
        // delivered. The permission plays no part here, so any existing one is used.
        for (int numero : {14, 18, 19})
        {
            sql(QStringLiteral("INSERT INTO relatorio (id, id_permissao) SELECT :id, min(id) FROM permissao "
                               "ON CONFLICT (id) DO UPDATE SET rel_arquivo = NULL"),
                {{QStringLiteral("id"), numero}});
            ASSERT_TRUE(relatorios->EntregaModelo(numero, "modelo " + QByteArray::number(numero)));
        }
        nfe->setImpressao(&impressao);
        parametroEmpresa(9, QStringLiteral("1"));
        parametroEmpresa(44, QStringLiteral("1"));
    }
    void TearDown() override
    {
        // The module keeps a bare pointer to `impressao`. That member is destroyed with this
        // class, before the base class's `nfe`, so the pointer is taken back here. After a skipped
        // set-up there may be no module.
        if (nfe)
            nfe->setImpressao(nullptr);
        EnvioNfeTest::TearDown();
    }
    QString impresso(int id)
    {
        // An empty column is read as an empty text, so a test can compare with "S" in either case.
        return valor(QStringLiteral("SELECT COALESCE(impresso, '') FROM nfe_ide WHERE id_nfe = %1").arg(id));
    }
    std::unique_ptr<TDmRelatorios> relatorios;
    TImpressaoRegistrada impressao;
};

// Printing follows the authorisation and depends on two things: a number of copies above zero and
// a note not printed before. After the print the note is marked with "S", and that mark is what
// prevents a second receipt.
TEST_F(ImpressaoEnvioNfeTest, AnAuthorisedNfcePrintsItsReceiptOnceByItsOwnCopies)
{
    // One combination of the two parameters. The second case gives the NF-e a copy and the NFC-e
    // none, so a print there would show that the wrong parameter was read.
    struct Caso
    {
        const char *nome;
        const char *viasNfce; // parameter 44
        const char *viasNfe;  // parameter 9, which an NFC-e does not read
        bool jaImpresso;
        int impressoes;
    };
    const Caso casos[] = {
        {"one copy", "1", "0", false, 1},
        {"no copies", "0", "1", false, 0},
        {"copies that are no number", "um", "1", false, 0},
        {"printed before", "1", "1", true, 0},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The recorder lives as long as the test, so the prints of the case before are removed.
        impressao.impressoes.clear();
        parametroEmpresa(44, QLatin1String(c.viasNfce));
        parametroEmpresa(9, QLatin1String(c.viasNfe));
        const int id = nfce();
        // The mark is set before the note is sent, which is the state of a note whose receipt has
        // already been given out.
        if (c.jaImpresso)
            sql(QStringLiteral("UPDATE nfe_ide SET impresso = 'S' WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});
        envia(id);
        ASSERT_EQ(status(id), 1) << historico();
        const std::vector<TImpressaoRegistrada::TImpressao> impressas = impressao.impressas();
        ASSERT_EQ(int(impressas.size()), c.impressoes);
        if (c.impressoes)
        {
            const TImpressaoRegistrada::TImpressao &i = impressas[0];
            EXPECT_EQ(i.componente, TImpressaoDocumento::icCupom);
            EXPECT_EQ(i.saida, TImpressaoDocumento::isImprimir);
            EXPECT_EQ(i.modelo, QByteArray("modelo 19"));
            EXPECT_TRUE(i.xml.contains("<protNFe")) << "printed from the processed XML";
            EXPECT_EQ(impresso(id), QStringLiteral("S"));
        }
        else if (!c.jaImpresso)
        {
            EXPECT_NE(impresso(id), QStringLiteral("S"));
        }
    }
}

// The note is authorised without the module seeing the answer. The pass that learns of it from the
// key has to print as the regular way does, since the customer has no receipt yet.
TEST_F(ImpressaoEnvioNfeTest, AuthorisationFoundBySituationPrintsTheReceiptToo)
{
    const int id = nfce();
    ASSERT_NO_FATAL_FAILURE(autorizadaSemResposta(id));
    envia(id);
    ASSERT_EQ(status(id), 1) << historico();
    ASSERT_EQ(impressao.impressas().size(), 1u);
    EXPECT_EQ(impressao.impressas()[0].componente, TImpressaoDocumento::icCupom);
    EXPECT_EQ(impresso(id), QStringLiteral("S"));
}

// The authorisation stands whatever the printer does. The failure goes to the log and the note is
// not marked as printed.
TEST_F(ImpressaoEnvioNfeTest, AFailedPrintLeavesTheDocumentAuthorisedAndUnprinted)
{
    impressao.falha = true;
    const int id = nfce();
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    // The recorder counts the attempt before it raises the error, so one record means that the
    // print was tried once.
    EXPECT_EQ(impressao.impressas().size(), 1u);
    EXPECT_NE(impresso(id), QStringLiteral("S"));
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("Impressora desligada"))) << historico();
}

// In contingency the customer takes the receipt before the authority has seen the note. The print
// therefore comes with the contingency document, without a protocol, and the later authorisation
// must not print again.
TEST_F(ImpressaoEnvioNfeTest, ContingencyReceiptIsPrintedOnceBeforeTheAuthorisation)
{
    parametroEmpresa(131, QStringLiteral("TRUE"));
    const int id = nfce();
    sefaz->Recusar();
    envia(id);
    ASSERT_EQ(status(id), 7) << historico();
    ASSERT_EQ(impressao.impressas().size(), 1u);
    const QByteArray xml = impressao.impressas()[0].xml;
    EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>")) << "the contingency document, with its key";
    // The key of the contingency has to be the one in the printed document. It differs from the
    // key the note had before, because it contains the emission form.
    EXPECT_TRUE(xml.contains(("Id=\"NFe" + chave(id) + "\"").c_str()));
    EXPECT_FALSE(xml.contains("<protNFe"));
    EXPECT_EQ(impresso(id), QStringLiteral("S"));

    kivotest::TAutoridadeTeste volta;
    aponta(volta);
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(impressao.impressas().size(), 1u) << "the customer has the receipt already";
}

// ---- cancellation, correction letter and voiding ------------------------------------------------------------

class EventosNfeTest : public EnvioNfeTest
{
protected:
    // The parameter has the name of the fixture's method, hence the `this->`. Without a row the
    // result is an empty list: value(n) then gives an empty value, while an index such as [0]
    // needs the row to exist.
    QVector<QVariant> linha(const QString &sql, int id)
    {
        return this->sql(sql, {{QStringLiteral("id"), id}}).rows.value(0);
    }
    // A voiding request of `id` (rejected first) for numbers `inicial` to `final` (0: its own number).
    void inutiliza(int id, int inicial = 0, int final = 0)
    {
        // Voiding is for numbers of notes that were not accepted, so the note is first set to
        // status 5. The request is then created and sent in one go; a test that needs a second
        // attempt calls EnviarInutilizacao again.
        sql(QStringLiteral("UPDATE nfe SET id_status = 5 WHERE id = :id"), {{QStringLiteral("id"), id}});
        nfe->GerarInutilizacao(id, inicial, final);
        nfe->EnviarInutilizacao(nfe->ZOVaNFe1(), id, log);
    }
    // The note's number, used to build the ranges that a voiding asks for.
    int numero(int id)
    {
        return inteiro(QStringLiteral("SELECT nnf FROM nfe_ide WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});
    }
    int codigoInutilizacao(int id)
    {
        return linha(QStringLiteral("SELECT nfe_inu_proc_cstat FROM nfe_inutilizacao WHERE id_nfe = :id"), id)[0]
            .toInt();
    }
};

// The authority has registered the cancellation but the mirror does not know it. The situation is
// asked about first and answers 101, which is stored as the result, so no second event goes out.
TEST_F(EventosNfeTest, CancellationAlreadyAtTheAuthoritySendsNoEvent)
{
    const int id = autorizada();
    nfe->GerarCancelamento(id, QStringLiteral("Venda desfeita pelo cliente"));
    nfe->EnviarCancelamento(nfe->ZOVaNFe1(), id, log, logDebug);
    ASSERT_EQ(status(id), 2) << historico();
    ASSERT_EQ(eventos(), 1);
    // The registered event's answer was lost: the request is pending again on an authorised document.
    sql(QStringLiteral("UPDATE nfe_cancelamento SET nfe_can_proc_cstat = NULL WHERE id_nfe = :id"),
        {{QStringLiteral("id"), id}});
    sql(QStringLiteral("UPDATE nfe SET id_status = 1 WHERE id = :id"), {{QStringLiteral("id"), id}});

    // Runs with the request pending and the note authorised, as the two statements before it left
    // them. The event count of 1 is from the first call.
    nfe->EnviarCancelamento(nfe->ZOVaNFe1(), id, log, logDebug);
    EXPECT_EQ(status(id), 2) << historico();
    EXPECT_EQ(eventos(), 1) << "the situation answered 101: no second event";
    EXPECT_EQ(
        linha(QStringLiteral("SELECT nfe_can_proc_cstat FROM nfe_cancelamento WHERE id_nfe = :id"), id)[0].toInt(),
        101);
}

// A batch of events can be processed (128) while the event itself is refused. The event's own code
// must decide: 135 cancels the note, 573 leaves it authorised. Both are stored as the answer, so
// the request does not stay pending.
TEST_F(EventosNfeTest, CancellationEventRegisteredOrRefused)
{
    struct Caso
    {
        const char *nome;
        int codigo; // the event's code in a processed batch (128); 0 leaves it to the authority
        int esperado;
        int status;
    };
    const Caso casos[] = {
        {"registered (128/135)", 0, 135, 2},
        {"refused inside a processed batch (128/573): stays authorised", 573, 573, 1},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const int id = autorizada();
        nfe->GerarCancelamento(id, QStringLiteral("Venda desfeita pelo cliente"));
        if (c.codigo)
            sefaz->Responder(S::Evento, TRespostaSefaz::Codigo(128, c.codigo));
        // The detail log is compared as a whole, so what the authorisation wrote into it has to go
        // first.
        logDebug.clear();
        nfe->EnviarCancelamento(nfe->ZOVaNFe1(), id, log, logDebug);
        EXPECT_EQ(status(id), c.status) << historico();
        // The detail log traces each step in order; the status line only when the document was cancelled.
        QStringList passos{QStringLiteral("ConfiguraZovaNfe"),
                           QStringLiteral("Abrindo DmNfe.qrNfe"),
                           QStringLiteral("mNfe.qrNfe aberto"),
                           QStringLiteral("qrNfe_Autorizacao qrNfe_Cancelamento aberto"),
                           QStringLiteral("pZovaNfe.NotasFiscais.LoadFromString(DmNfe.LerXML(DmNfe.qrNfe_"
                                          "Autorizacaoid_xml.Value))"),
                           QStringLiteral("DmNfe.qrNfe_Autorizacaonfe_aut_proc_chnfe.Value = ") +
                               QString::fromStdString(chave(id)),
                           QStringLiteral("pZovaNfe.WebServices.Consulta.executar"),
                           QStringLiteral("pZovaNfe.WebServices.Consulta.executado pZovaNfe.WebServices.Consulta."
                                          "cStat = 100"),
                           QStringLiteral("with pZovaNfe.EventoNFe.Evento.Add do"),
                           QStringLiteral("pZovaNfe.EnviarEvento(1);"),
                           QStringLiteral("DmNfe.qrNfe_Cancelamento.Post;"),
                           QStringLiteral("DmNfe.qrNfe_Cancelamento.Connection.Commit;")};
        // The line about the status belongs to the case that cancels. In the refused case its
        // absence from the log is part of the comparison.
        if (c.status == 2)
            passos << QStringLiteral("update nfe set id_status = 2 where id = %1").arg(id);
        EXPECT_EQ(logDebug, passos);
        const QVector<QVariant> r = linha(
            QStringLiteral("SELECT nfe_can_proc_cstat, id_xml, nfe_can_proc_nprot FROM nfe_cancelamento WHERE id_nfe = "
                           ":id"),
            id);
        EXPECT_EQ(r.value(0).toInt(), c.esperado) << "answered: not sent again";
        EXPECT_GT(r.value(1).toInt(), 0);
        // 110111 is the type of a cancellation event and 1 its sequence. The authority is asked
        // for the protocol it holds under this key, type and sequence.
        EXPECT_EQ(r.value(2).toString().toStdString(), sefaz->ProtocoloEvento(chave(id), "110111", 1));
    }
}

// A cancellation's time is the server's moment on the clock of the document's state (Sao Paulo, -03:00), with
// that state's offset, whatever zone the workstation runs in (Tokyo here).
TEST_F(EventosNfeTest, TheCancellationTimeIsOnTheClockOfTheDocumentsState)
{
    // The note is authorised in the normal zone. Only the creation and the sending of the
    // cancellation run under Tokyo's.
    const int id = autorizada();
    const QByteArray zona = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    nfe->GerarCancelamento(id, QStringLiteral("Venda desfeita pelo cliente"));
    nfe->EnviarCancelamento(nfe->ZOVaNFe1(), id, log, logDebug);
    // The zone is restored before the first fatal assertion, which would otherwise leave the test
    // with Tokyo's zone still set.
    zona.isNull() ? qunsetenv("TZ") : qputenv("TZ", zona);
    tzset();
    const QVector<QVariant> r =
        linha(QStringLiteral(
                  "SELECT x.xml_arquivo FROM nfe_cancelamento c JOIN xml x ON x.id = c.id_xml WHERE c.id_nfe = :id"),
              id);
    const QString xml = QString::fromUtf8(r.value(0).toByteArray());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("<dhEvento>([^<]+)</dhEvento>")).match(xml);
    ASSERT_TRUE(m.hasMatch()) << xml.left(600).toStdString() << historico();
    const QString dhEvento = m.captured(1);
    EXPECT_TRUE(dhEvento.endsWith(QStringLiteral("-03:00"))) << dhEvento.toStdString();
    const QDateTime quando = QDateTime::fromString(dhEvento, Qt::ISODate);
    ASSERT_TRUE(quando.isValid()) << dhEvento.toStdString();
    // A margin of five minutes allows for a slow run and is far smaller than the hours between the
    // zones.
    EXPECT_LT(std::abs(quando.secsTo(QDateTime::currentDateTimeUtc())), 300) << dhEvento.toStdString();
}

// A correction letter is an event like the cancellation, with the type 110110, but it must not
// change the note's status. The second half makes the module read the authority's list of events,
// where the letter appears, and expects no cancellation to come of it.
TEST_F(EventosNfeTest, RegisteredCorrectionLetterLeavesTheDocumentAuthorised)
{
    const int id = autorizada();
    nfe->GerarCartaCorrecao(id, QStringLiteral("Corrigir o endereço de entrega"));
    nfe->EnviarCartaCorrecao(nfe->ZOVaNFe1(), id, log);
    EXPECT_EQ(status(id), 1) << historico();
    const QVector<QVariant> r = linha(
        QStringLiteral("SELECT nfe_car_proc_cstat, nfe_car_proc_nprot FROM nfe_carta_correcao WHERE id_nfe = :id"), id);
    EXPECT_EQ(r.value(0).toInt(), 135);
    const std::string protocolo = sefaz->ProtocoloEvento(chave(id), "110110", 1);
    ASSERT_FALSE(protocolo.empty());
    EXPECT_EQ(r.value(1).toString().toStdString(), protocolo);

    // The letter is among the events of a later situation answer: it cancels nothing.
    respostaPerdida(id);
    // The answer was taken out of the mirror, so this pass asks for the key's situation and gets
    // the letter together with the authorisation.
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    EXPECT_EQ(envios(), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_cancelamento WHERE id_nfe = :id"),
                      {{QStringLiteral("id"), id}}),
              0);
}

// Each letter goes with the sequence its row holds: the second letter of a document is the authority's event 2.
TEST_F(EventosNfeTest, SecondCorrectionLetterGoesAsTheDocumentsSecondEvent)
{
    const int id = autorizada();
    nfe->GerarCartaCorrecao(id, QStringLiteral("Corrigir o endereço de entrega"));
    nfe->EnviarCartaCorrecao(nfe->ZOVaNFe1(), id, log);
    nfe->GerarCartaCorrecao(id, QStringLiteral("Corrigir o complemento do endereço"));
    nfe->EnviarCartaCorrecao(nfe->ZOVaNFe1(), id, log);
    const TDBResult r = sql(QStringLiteral("SELECT nfe_car_nseqevento, nfe_car_proc_cstat, nfe_car_proc_nprot FROM "
                                           "nfe_carta_correcao WHERE id_nfe = :id ORDER BY id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 2) << historico();
    // The letters are numbered from 1 within their note. Were both sent as number 1, the authority
    // would have no event 2 and the second protocol would be empty.
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.rows[i][0].toInt(), i + 1);
        EXPECT_EQ(r.rows[i][1].toInt(), 135) << historico();
        const std::string protocolo = sefaz->ProtocoloEvento(chave(id), "110110", i + 1);
        ASSERT_FALSE(protocolo.empty());
        EXPECT_EQ(r.rows[i][2].toString().toStdString(), protocolo);
    }
    EXPECT_EQ(status(id), 1);
}

// The note is cancelled at the authority while the mirror has it waiting and without a
// cancellation row. The pass has to recognise the event in the answer, create the row with its
// code and protocol, and not send the note again.
TEST_F(EventosNfeTest, CancellationAmongTheSituationsEventsSettlesAQueuedDocument)
{
    const int id = autorizada();
    nfe->GerarCancelamento(id, QStringLiteral("Venda desfeita pelo cliente"));
    nfe->EnviarCancelamento(nfe->ZOVaNFe1(), id, log, logDebug);
    ASSERT_EQ(status(id), 2) << historico();
    // The mirror waits in the queue as if nothing had been answered; the authority has it cancelled.
    respostaPerdida(id);
    // The row is deleted and not just emptied, so the one read at the end was made from the
    // authority's answer.
    sql(QStringLiteral("DELETE FROM nfe_cancelamento WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});

    envia(id);
    EXPECT_EQ(status(id), 2) << historico();
    EXPECT_EQ(envios(), 1) << "a cancelled document is not sent again";
    const QVector<QVariant> r = linha(
        QStringLiteral("SELECT nfe_can_proc_cstat, nfe_can_proc_xmotivo, nfe_can_proc_nprot FROM nfe_cancelamento "
                       "WHERE id_nfe = :id"),
        id);
    EXPECT_EQ(r.value(0).toInt(), 135);
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(r.value(2).toString().toStdString(), sefaz->ProtocoloEvento(chave(id), "110111", 1));
}

// Four requests with four different answers. The first three end at status 3, since the number is
// voided either way; the last one asks for the number of an authorised note and ends at status 5.
TEST_F(EventosNfeTest, VoidingAnswersFromTheAuthoritysRanges)
{
    // A number voided, the same range asked again, a range overlapping it, a range holding an authorised number.
    const int primeira = nfce();
    inutiliza(primeira);
    EXPECT_EQ(codigoInutilizacao(primeira), 102) << historico();
    EXPECT_EQ(status(primeira), 3);
    const int n = numero(primeira);

    const int mesma = nfce();
    inutiliza(mesma, n, n);
    EXPECT_EQ(codigoInutilizacao(mesma), 563);
    EXPECT_EQ(status(mesma), 3) << "the range is voided all the same";

    const int sobreposta = nfce();
    // The range runs from the first number, already voided, to this note's own, so it overlaps the
    // earlier range without being equal to it.
    inutiliza(sobreposta, n, numero(sobreposta));
    EXPECT_EQ(codigoInutilizacao(sobreposta), 256);
    EXPECT_EQ(status(sobreposta), 3);

    const int aprovada = autorizada();
    const int outra = nfce();
    // The range is the number of a note that was authorised before, which cannot be voided. The
    // refusal is stored with the note that asked.
    inutiliza(outra, numero(aprovada), numero(aprovada));
    EXPECT_EQ(codigoInutilizacao(outra), 241);
    EXPECT_EQ(status(outra), 5) << "refused: answered and not sent again";
    EXPECT_EQ(sefaz->Pedidos(S::Inutilizacao).size(), 4u);
}

// Code 108 speaks of the service and not of the number, so it must not be stored as an answer. The
// request stays empty and the note waits at status 6 until a later pass.
TEST_F(EventosNfeTest, ServiceParalysedLeavesTheVoidingPending)
{
    const int id = nfce();
    sefaz->Responder(S::Inutilizacao, TRespostaSefaz::Codigo(108));
    inutiliza(id);
    EXPECT_TRUE(
        linha(QStringLiteral("SELECT nfe_inu_proc_cstat FROM nfe_inutilizacao WHERE id_nfe = :id"), id)[0].isNull());
    EXPECT_EQ(status(id), 6);

    // The prepared answer was used up by the first request; this one is answered by the
    // authority's own judgement.
    nfe->EnviarInutilizacao(nfe->ZOVaNFe1(), id, log);
    EXPECT_EQ(codigoInutilizacao(id), 102) << "sent again at the next pass";
    EXPECT_EQ(status(id), 3);
}

// ---- e-mail of the authorised documents ------------------------------------------------------------------------

class EmailNfeTest : public EnvioNfeTest
{
protected:
    // Adds a local mail server and the parameters that point to it, and gives the fixture's
    // customer an address marked for XML. With parameter 156 on, an authorised note is mailed by
    // the sending routine itself.
    void SetUp() override
    {
        EnvioNfeTest::SetUp();
        if (IsSkipped())
            return;
        smtp = std::make_unique<kivotest::TServidorSMTP>();
        // The position in the list decides the parameter: the values go to 86, 87 and so on up to
        // 93, so an entry must not be moved or left out. The two empty texts keep their places for
        // the same reason.
        const QStringList valores = {QStringLiteral("nfe@loja.teste"),
                                     QStringLiteral("127.0.0.1"),
                                     QString(),
                                     QString(),
                                     QString::number(smtp->Porta()),
                                     QStringLiteral("False"),
                                     QStringLiteral("False"),
                                     QStringLiteral("False")};
        for (int i = 0; i < valores.size(); ++i)
            parametroEmpresa(86 + i, valores[i]);
        parametroEmpresa(156, QStringLiteral("TRUE"));
        recebeXml(endereco, QStringLiteral("maria@cliente.teste"));
    }
    // Adds an e-mail address marked to receive the XML. The department plays no part here; any
    // existing id of the item table fills the column.
    void recebeXml(int end, const QString &email)
    {
        sql(QStringLiteral("INSERT INTO pessoa_email (id_pessoa_endereco, id_ti_departamento, pes_ema_email, "
                           "pes_ema_envia_xml) VALUES (:e, (SELECT min(id) FROM tabela_item), :m, true)"),
            {{QStringLiteral("e"), end}, {QStringLiteral("m"), email}});
    }
    // Lists the attachments of the n-th message, counted from 1. A short Python script walks
    // through the parts of the stored message and joins their file names with a bar; parts without
    // a name leave an empty place. Citar() quotes the script and the path for the shell.
    std::string anexos(int n)
    {
        std::string saida;
        kivotest::Executar(
            "/usr/bin/python3 -c " +
                kivotest::Citar("import email,sys\nm=email.message_from_binary_file(open(sys.argv[1],'rb'))"
                                "\nprint('|'.join(p.get_filename() or '' for p in m.walk()))") +
                " " + kivotest::Citar(smtp->CaminhoMensagem(n)),
            &saida);
        return saida;
    }
    std::unique_ptr<kivotest::TServidorSMTP> smtp;
    TRespostaAutomatica resposta;
};

// Sends an NFC-e and expects it in the mail without a further call: the recipient in the envelope,
// the file named after the key and the note marked as mailed.
TEST_F(EmailNfeTest, AuthorisedNfceIsMailedToTheAddressesMarkedForXml)
{
    const int id = nfce();
    envia(id);
    ASSERT_EQ(status(id), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_email_enviado FROM nfe WHERE id = %1").arg(id)), QStringLiteral("true"))
        << log.join(QLatin1Char('\n')).toStdString();
    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id));
    EXPECT_NE(smtp->Envelope(1).find("maria@cliente.teste"), std::string::npos);
    EXPECT_NE(anexos(1).find((chave + QStringLiteral("-nfce.xml")).toStdString()), std::string::npos) << anexos(1);
    // The detail log names the e-mail's steps in order: addresses read, files prepared, sent.
    QStringList passos;
    // Other lines of the detail log are passed over. The steps are compared by the end of the
    // line, so whatever stands before the text does not matter.
    for (const QString &l : logDebug)
        for (const char *p : {"Query Email qrAux.Open qrAux.First", "DmNfe.PreparaEmailNfe(id_nfe, 1, True);",
                              "DmNfe.EnviaEmailNfe(1, EmailDestinatario, EmailAssunto, true);"})
            if (l.endsWith(QLatin1String(p)))
                passos << QLatin1String(p);
    EXPECT_EQ(passos, (QStringList{QStringLiteral("Query Email qrAux.Open qrAux.First"),
                                   QStringLiteral("DmNfe.PreparaEmailNfe(id_nfe, 1, True);"),
                                   QStringLiteral("DmNfe.EnviaEmailNfe(1, EmailDestinatario, EmailAssunto, true);")}))
        << logDebug.join(QLatin1Char('\n')).toStdString();
}

// The e-mail's folder goes when its work ends: once the monitor's e-mail went, nothing of this process is left in
// the temporary folder; and the folder a process that is gone left (a monitor stopped in the middle of an e-mail)
// is removed by the next e-mail, while one of a running process is kept.
TEST_F(EmailNfeTest, TheEmailFoldersGoWithTheirWork)
{
    // The folders' names contain the number of the process that made them. This is how a later
    // e-mail can tell an abandoned folder from one still in use.
    const QDir temp = QDir::temp();
    const auto deste = [&] {
        return temp.entryList({QStringLiteral("EmailKivo-%1-*").arg(QCoreApplication::applicationPid())},
                              QDir::Dirs | QDir::NoDotAndDotDot);
    };
    // A process that ended, and one that runs.
    QProcess acabou;
    acabou.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(acabou.waitForStarted());
    // The number has to be taken before the process is waited for, since QProcess gives 0 once its
    // process has ended.
    const qint64 pidAcabou = acabou.processId();
    ASSERT_TRUE(acabou.waitForFinished());
    QProcess roda;
    // A process that sleeps for half a minute is still running when the e-mail is sent, so its
    // folder has to be left alone.
    roda.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(roda.waitForStarted());
    const QString abandonada = temp.filePath(QStringLiteral("EmailKivo-%1-teste").arg(pidAcabou));
    const QString viva = temp.filePath(QStringLiteral("EmailKivo-%1-teste").arg(roda.processId()));
    // The abandoned folder gets a subfolder, so the removal has to work on a folder that is not
    // empty.
    ASSERT_TRUE(QDir().mkpath(abandonada + QStringLiteral("/anexo")));
    ASSERT_TRUE(QDir().mkpath(viva));

    const int id = nfce();
    envia(id);
    ASSERT_EQ(status(id), 1) << historico();
    EXPECT_NE(smtp->Envelope(1).find("maria@cliente.teste"), std::string::npos);
    EXPECT_TRUE(deste().isEmpty()) << deste().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(abandonada));
    EXPECT_TRUE(QFileInfo::exists(viva));
    // The module rightly leaves the second folder where it is, so the test ends the process and
    // removes the folder itself.
    roda.kill();
    roda.waitForFinished();
    QDir(viva).removeRecursively();
}

// The mailing is tied to the note's own mark and not to the way the authorisation was learned. The
// first pass finds the authorisation by the key and mails it; the second finds it again and must
// not.
TEST_F(EmailNfeTest, AuthorisationFoundBySituationIsMailedOnce)
{
    const int id = nfce();
    ASSERT_NO_FATAL_FAILURE(autorizadaSemResposta(id));
    envia(id);
    ASSERT_EQ(status(id), 1) << historico();
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_email_enviado FROM nfe WHERE id = %1").arg(id)), QStringLiteral("true"))
        << historico();
    EXPECT_NE(anexos(1).find(chave(id) + "-nfce.xml"), std::string::npos) << anexos(1);

    // Found authorised once more (an answer lost again): the customer has the files already.
    respostaPerdida(id);
    envia(id);
    EXPECT_EQ(status(id), 1) << historico();
    // The server stores each message in a file, so the absence of the second file proves that no
    // other message came.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(smtp->CaminhoMensagem(2))));
}

// The files of an e-mail must not carry over into the next one. Two notes are mailed one after the
// other, and the second message may contain neither the first customer's address nor the first
// note's key.
TEST_F(EmailNfeTest, TwoCustomersEachGetOnlyTheirOwnFile)
{
    const int primeira = nfce();
    envia(primeira);
    // The second sale goes to another customer.
    const int outro = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('JOSE', 'F') "
                                             "RETURNING id"));
    // The next sale goes to this address, because venda() reads the member at the time of the
    // call.
    endereco =
        inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, pes_end_endereco, "
                               "pes_end_numero, pes_end_bairro, pes_end_cep, id_cidade, pes_end_indicador_ie) "
                               "VALUES (:p, 2001, 'RUA TRES', '30', 'VILA', '01003000', 3550308, 9) RETURNING id"),
                {{QStringLiteral("p"), outro}});
    recebeXml(endereco, QStringLiteral("jose@cliente.teste"));
    const int segunda = nfce();
    envia(segunda);
    const std::string env2 = smtp->Envelope(2);
    EXPECT_NE(env2.find("jose@cliente.teste"), std::string::npos);
    EXPECT_EQ(env2.find("maria@cliente.teste"), std::string::npos);
    const std::string a2 = anexos(2);
    EXPECT_NE(a2.find(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(segunda)).toStdString()),
              std::string::npos);
    EXPECT_EQ(a2.find(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(primeira)).toStdString()),
              std::string::npos)
        << a2;
}

// Prepares three authorised notes for one e-mail by hand. Their XML files are packed into an
// archive, and the archive is the one attachment; the e-mail of a single note carries its XML file
// itself.
TEST_F(EmailNfeTest, BatchOfThreeAttachesOnlyTheArchive)
{
    // The automatic e-mail is switched off, so the message sent below is the first one the server
    // gets.
    parametroEmpresa(156, QStringLiteral("FALSE"));
    QVector<int> ids;
    for (int i = 0; i < 3; ++i)
    {
        ids << nfce();
        envia(ids.last());
        ASSERT_EQ(status(ids.last()), 1);
    }
    // The second argument is the note's place in the e-mail, counted from 1. The notes are
    // prepared in this order so that their files gather in the same archive.
    for (int i = 0; i < ids.size(); ++i)
        nfe->PreparaEmailNfe(ids[i], i + 1, false);
    const QString zip = QDir(nfe->PastaEmail()).filePath(QStringLiteral("xmlzip.zip"));
    std::string lista;
    kivotest::Executar("unzip -l " + kivotest::Citar(zip.toStdString()), &lista);
    int xmls = 0;
    // Counts the entries by their common ending. Their names are checked separately, so an archive
    // with the same note three times would not pass.
    for (std::size_t p = lista.find("-nfce.xml"); p != std::string::npos; p = lista.find("-nfce.xml", p + 1))
        ++xmls;
    EXPECT_EQ(xmls, 3) << lista;
    for (int id : ids)
        EXPECT_NE(lista.find(valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = %1").arg(id)).toStdString() +
                             "-nfce.xml"),
                  std::string::npos)
            << lista;
    ASSERT_TRUE(nfe->EnviaEmailNfe(3, QString(), QString(), true));
    const std::string a = anexos(1);
    EXPECT_NE(a.find("xmlzip.zip"), std::string::npos) << a;
    EXPECT_EQ(a.find("-nfce.xml"), std::string::npos) << "a batch carries only the archives: " << a;
}

// The print of a letter takes the newest one the authority accepted. Without a letter it gives a
// message and prints nothing. Event prints have an output of their own, so the test reads the full
// list of records and not the prints on paper.
TEST_F(ImpressaoEnvioNfeTest, TheCorrectionLetterPrintsTheNewestAcceptedLetterOnTheEventTemplate)
{
    sql(QStringLiteral("INSERT INTO relatorio (id, id_permissao) SELECT 16, min(id) FROM permissao ON CONFLICT (id) "
                       "DO UPDATE SET rel_arquivo = NULL"));
    ASSERT_TRUE(relatorios->EntregaModelo(16, "modelo 16"));
    const int id = autorizada();
    // The authorisation has printed its receipt, so the recorder is emptied before the letters are
    // looked at.
    impressao.impressoes.clear();
    pergunta.Limpa();
    nfe->ImprimirCCe(id);
    EXPECT_TRUE(impressao.impressoes.empty()) << "no letter yet";
    EXPECT_TRUE(pergunta.Registro().contains(
        QStringLiteral("INFORMAÇÃO: Impressão Cancelada! - Carta de correção não encontrada!")))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();

    for (const QString &texto :
         {QStringLiteral("Corrigir o endereço de entrega"), QStringLiteral("Corrigir o bairro do destinatario")})
    {
        nfe->GerarCartaCorrecao(id, texto);
        nfe->EnviarCartaCorrecao(nfe->ZOVaNFe1(), id, log);
    }
    // Both letters have to be accepted first. Otherwise the print of the second could be explained
    // by the first not being available.
    ASSERT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_carta_correcao WHERE id_nfe = :id AND "
                                     "nfe_car_proc_cstat = 135"),
                      {{QStringLiteral("id"), id}}),
              2)
        << historico();
    nfe->ImprimirCCe(id);
    ASSERT_EQ(impressao.impressoes.size(), 1u);
    const auto &carta = impressao.impressoes[0];
    EXPECT_EQ(carta.componente, TImpressaoDocumento::icA4);
    EXPECT_EQ(carta.saida, TImpressaoDocumento::isEvento);
    EXPECT_EQ(carta.modelo, QByteArray("modelo 16"));
    EXPECT_TRUE(carta.xml.contains("Corrigir o bairro do destinatario")) << carta.xml.toStdString();
    // The first letter's text contains "endereço" and the second's does not. The search stops
    // before the accented letter, so the encoding of the XML does not matter.
    EXPECT_FALSE(carta.xml.contains("endere")) << "the newest letter only";
    EXPECT_TRUE(carta.xml.contains("110110")) << "the letter's event, not the document";
}

// The files of an e-mail by the document's situation: a cancelled document sends its newest accepted correction
// letter, its authorised XML and its cancellation; a voided one its voiding. The first document of an e-mail
// names the subject and keeps its files beside the archive; the next ones only go into the archive. The
// customer's addresses marked for XML are named once.
TEST_F(EventosNfeTest, EmailFilesOfEachSituation)
{
    // The same address is stored twice and a blank one between them; the address added after the
    // loop is not marked for XML. What remains for the e-mail is one address, once.
    for (const char *email : {"maria@cliente.teste", " ", "maria@cliente.teste"})
        sql(QStringLiteral("INSERT INTO pessoa_email (id_pessoa_endereco, id_ti_departamento, pes_ema_email, "
                           "pes_ema_envia_xml) VALUES (:e, (SELECT min(id) FROM tabela_item), :m, true)"),
            {{QStringLiteral("e"), endereco}, {QStringLiteral("m"), QString::fromLatin1(email)}});
    sql(QStringLiteral("INSERT INTO pessoa_email (id_pessoa_endereco, id_ti_departamento, pes_ema_email, "
                       "pes_ema_envia_xml) VALUES (:e, (SELECT min(id) FROM tabela_item), 'outro@cliente.teste', "
                       "false)"),
        {{QStringLiteral("e"), endereco}});
    // The files are prepared below; the automatic e-mail of the authorisation (with no mail server) is not.
    parametroEmpresa(156, QStringLiteral("FALSE"));
    const int cancelada = autorizada();
    nfe->GerarCartaCorrecao(cancelada, QStringLiteral("Corrigir o endereço de entrega"));
    nfe->EnviarCartaCorrecao(nfe->ZOVaNFe1(), cancelada, log);
    nfe->GerarCancelamento(cancelada, QStringLiteral("Venda desfeita pelo cliente"));
    nfe->EnviarCancelamento(nfe->ZOVaNFe1(), cancelada, log, logDebug);
    ASSERT_EQ(status(cancelada), 2) << historico();
    // Signed, then its number voided (as after a rejection).
    const int inutilizada = nfce();
    // The note is loaded before its number is voided because the load makes the key, and the key
    // names the file of the voiding in the archive.
    ASSERT_TRUE(nfe->ConfiguraZovaNfe(nfe->ZOVaNFe1(), inutilizada, -1));
    ASSERT_TRUE(nfe->CarregaNFE(nfe->ZOVaNFe1(), inutilizada, log, logDebug, false)) << historico();
    inutiliza(inutilizada);
    ASSERT_EQ(status(inutilizada), 3) << historico();
    // Fetches the stored XML whose id the query returns, so each file is compared with the row it
    // comes from.
    auto xml = [&](const char *consulta, int id) {
        return nfe->LerXML(linha(QString::fromLatin1(consulta), id).value(0).toInt());
    };

    // The order matters: the first note names the subject and leaves its files in the folder, and
    // the second is added to the archive. Called the other way round, the voided note would take
    // the first place.
    nfe->PreparaEmailNfe(cancelada, 1, false);
    nfe->PreparaEmailNfe(inutilizada, 2, false);
    const QDir pasta(nfe->PastaEmail());
    const QString c = QString::fromStdString(chave(cancelada));
    const QString i = QString::fromStdString(chave(inutilizada));
    EXPECT_EQ(pasta.entryList(QDir::Files, QDir::Name),
              QStringList({c + QStringLiteral("-can.xml"), c + QStringLiteral("-cce.xml"),
                           c + QStringLiteral("-nfce.xml"), QStringLiteral("xmlzip.zip")}));
    // A file that cannot be opened gives an empty array, which then differs from the stored XML in
    // the comparison.
    auto arquivo = [&](const QString &nome) {
        QFile f(pasta.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(arquivo(c + QStringLiteral("-nfce.xml")), xml("SELECT id_xml FROM nfe WHERE id = :id", cancelada));
    EXPECT_EQ(arquivo(c + QStringLiteral("-cce.xml")),
              xml("SELECT id_xml FROM nfe_carta_correcao WHERE id_nfe = :id", cancelada));
    EXPECT_EQ(arquivo(c + QStringLiteral("-can.xml")),
              xml("SELECT id_xml FROM nfe_cancelamento WHERE id_nfe = :id", cancelada));
    std::string voided;
    // The content of this one entry is written to the output, so it can be compared byte for byte
    // with the stored voiding.
    kivotest::Executar("unzip -p " + kivotest::Citar(pasta.filePath(QStringLiteral("xmlzip.zip")).toStdString()) + " " +
                           kivotest::Citar((i + QStringLiteral("-inu.xml")).toStdString()),
                       &voided);
    const QByteArray inu = xml("SELECT id_xml FROM nfe_inutilizacao WHERE id_nfe = :id", inutilizada);
    ASSERT_FALSE(inu.isEmpty());
    EXPECT_EQ(QByteArray::fromStdString(voided), inu) << "in the archive only";
    std::string lista;
    // Lists the names alone, one to a line. The four files of both notes have to be there, the
    // first note's included, although these also lie beside the archive.
    kivotest::Executar("unzip -Z1 " + kivotest::Citar(pasta.filePath(QStringLiteral("xmlzip.zip")).toStdString()),
                       &lista);
    for (const QString &nome : {c + QStringLiteral("-cce.xml"), c + QStringLiteral("-nfce.xml"),
                                c + QStringLiteral("-can.xml"), i + QStringLiteral("-inu.xml")})
        EXPECT_NE(lista.find(nome.toStdString()), std::string::npos) << lista;
    EXPECT_EQ(nfe->EmailAssunto,
              QStringLiteral("EMPRESA PADRAO - CUPOM FISCAL ELETRONICO : ") + QString::number(numero(cancelada)));
    // The text gathers the numbers of the notes as they are prepared, separated by commas, while
    // the subject keeps the first number.
    EXPECT_EQ(nfe->EmailTexto,
              QString::number(numero(cancelada)) + QStringLiteral(", ") + QString::number(numero(inutilizada)));
    EXPECT_EQ(nfe->EmailDestinatario, QStringLiteral("maria@cliente.teste"));
    EXPECT_EQ(nfe->EmailEmpresa, 1);
}

// The description is loaded through its row: in production each item keeps what the generation stored (and a row
// put in its place naming another column takes that column), in homologation every item carries the authority's
// text.
TEST_F(CargaNfeTest, TheDescriptionIsLoadedThroughItsRowAndMarkedInHomologation)
{
    // Hides the fixture's helper of the same name and returns the descriptions of the loaded items
    // in their order. They are copied, as the next load replaces the engine's documents.
    const auto carregado = [&](int id) {
        TZOVaNFe &motor = nfe->ZOVaNFe1();
        EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        nfe->CarregaNFE(motor, id, log, logDebug, false); // only the load matters
        EXPECT_EQ(motor.NotasFiscais().Count(), 1u);
        std::vector<std::string> descricoes;
        if (motor.NotasFiscais().Count())
            for (size_t i = 0; i < motor.NotasFiscais()[0].NFe().Det.Count(); ++i)
                descricoes.push_back(motor.NotasFiscais()[0].NFe().Det[i].Prod.xProd);
        return descricoes;
    };
    const std::string marca = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
    const int homologacao = nfce();
    EXPECT_EQ(carregado(homologacao), (std::vector<std::string>{marca, marca}));

    // The environment is a parameter of the company, and the change applies to the note generated
    // next. The first note was made and loaded before it.
    parametroEmpresa(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, QStringLiteral("1"));
    const int producao = nfce();
    // Joins the values of one column over the note's items with a bar, ordered by item number, so
    // they can be compared with the loaded list position by position.
    const auto guardado = [&](const char *coluna) {
        return valor(QStringLiteral("SELECT string_agg(trim(p.%1), '|' ORDER BY d.nitem) FROM nfe_det_prod p JOIN "
                                    "nfe_det d ON d.id = p.id_nfe_det WHERE d.id_nfe = %2")
                         .arg(QLatin1String(coluna))
                         .arg(producao))
            .toStdString();
    };
    ASSERT_EQ(guardado("xprod"), "PRODUTO AGUA|PRODUTO NOTE") << "the products' descriptions, as registered";
    EXPECT_EQ(carregado(producao), (std::vector<std::string>{"PRODUTO AGUA", "PRODUTO NOTE"}));
    // The description is made to read the column of the unit. In production the loaded
    // descriptions must then be the units.
    const ComLinha<TProd> unidade("xProd", {.tag = "xTesteProd",
                                            .ID = "I04",
                                            .descricao = "Descrição de teste",
                                            .ocorrencias = 1,
                                            .coluna = "ucom",
                                            .tamanho = 120,
                                            .texto = &TProd::xProd,
                                            .parte = 4});
    const std::vector<std::string> unidades = Split(guardado("ucom"), '|');
    ASSERT_EQ(unidades.size(), 2u);
    // If the unit happened to equal the description, the comparison below would prove nothing.
    ASSERT_NE(unidades[0], "PRODUTO AGUA") << "a column other than the description";
    EXPECT_EQ(carregado(producao), unidades);
}

// The issuer's CNPJ and the recipient's CPF are loaded through their rows, each from the column the mirror fills
// (the company's CNPJ, the customer's CPF), and written as such.
TEST_F(CargaNfeTest, TheIssuersCnpjAndTheRecipientsCpfAreLoadedThroughTheirRows)
{
    // The issuer and the recipient each have one member for both kinds of document, CNPJCPF. The
    // element written depends on the number: fourteen digits give a CNPJ and eleven a CPF.
    const int id = nfce();
    ASSERT_TRUE(carregado(id));
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TNFe &n = motor.NotasFiscais()[0].NFe();
    EXPECT_EQ(n.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(n.Dest.CNPJCPF, "52998224725");
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<emit><CNPJ>11222333000181</CNPJ>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<dest><CPF>52998224725</CPF>"), std::string::npos) << xml;
}

// A referred model 1 invoice of the mirror is loaded through the rows of its group (its model, a text there, by
// hand) and written in its group.
TEST_F(CargaNfeTest, AReferredInvoiceIsLoadedThroughItsRows)
{
    // The reference is added to the mirror by hand, with an id one above the highest. The kind
    // "NF" decides which group the load fills from the row's columns.
    const int id = nfce();
    sql(QStringLiteral("INSERT INTO nfe_ide_nfref (id, id_nfe_ide, tipo_ref, cuf, aamm, cnpj, mod, serie, nnf) "
                       "SELECT (SELECT coalesce(max(id), 0) + 1 FROM nfe_ide_nfref), i.id, 'NF', 35, '2403', "
                       "'04252011000110', '01', 7, 4321 FROM nfe_ide i WHERE i.id_nfe = :n"),
        {{QStringLiteral("n"), id}});
    ASSERT_TRUE(carregado(id));
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TNFe &n = motor.NotasFiscais()[0].NFe();
    ASSERT_EQ(n.Ide.NFref.Count(), 1u);
    const TRefNF &r = n.Ide.NFref[0].RefNF;
    EXPECT_EQ(r.cUF, 35);
    EXPECT_EQ(r.AAMM, "2403");
    EXPECT_EQ(r.CNPJ, "04252011000110");
    // The model is the text "01" in the mirror and the number 1 in the engine, and is written with
    // two digits again.
    EXPECT_EQ(r.modelo, 1);
    EXPECT_EQ(r.serie, 7);
    EXPECT_EQ(r.nNF, 4321);
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<refNF><cUF>35</cUF><AAMM>2403</AAMM><CNPJ>04252011000110</CNPJ><mod>01</mod><serie>7</serie>"
                       "<nNF>4321</nNF></refNF>"),
              std::string::npos)
        << xml;
}

// A referred fiscal printer's receipt of the mirror is loaded through the rows of its group (its numbers stored as
// numbers, its model as a text) and written with the layout's leading zeros.
TEST_F(CargaNfeTest, AReferredReceiptIsLoadedThroughItsRows)
{
    // The kind "ECF" leads to the receipt's group. Of the row only the model and the two numbers
    // are filled, as that group uses no others.
    const int id = nfce();
    sql(QStringLiteral("INSERT INTO nfe_ide_nfref (id, id_nfe_ide, tipo_ref, mod, necf, ncoo) "
                       "SELECT (SELECT coalesce(max(id), 0) + 1 FROM nfe_ide_nfref), i.id, 'ECF', '2B', 5, 789 "
                       "FROM nfe_ide i WHERE i.id_nfe = :n"),
        {{QStringLiteral("n"), id}});
    ASSERT_TRUE(carregado(id));
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TNFe &n = motor.NotasFiscais()[0].NFe();
    ASSERT_EQ(n.Ide.NFref.Count(), 1u);
    const TRefECF &r = n.Ide.NFref[0].RefECF;
    EXPECT_EQ(r.modelo, ECFModRef2B);
    // The numbers are loaded without zeros and filled up when the document is written: 5 becomes
    // 005 and 789 becomes 000789.
    EXPECT_EQ(r.nECF, "5");
    EXPECT_EQ(r.nCOO, "789");
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<refECF><mod>2B</mod><nECF>005</nECF><nCOO>000789</nCOO></refECF>"), std::string::npos) << xml;
}

// A referred producer's invoice of the mirror is loaded through the rows of its group: its model, a text there,
// written as the layout's two digits, and a CPF kept in the CNPJ's column written as a CPF.
TEST_F(CargaNfeTest, AReferredProducersInvoiceIsLoadedThroughItsRows)
{
    // The kind "NFP" leads to the producer's group. The eleven digits stand in the column cnpj,
    // and their length makes the document write them as a CPF.
    const int id = nfce();
    sql(QStringLiteral("INSERT INTO nfe_ide_nfref (id, id_nfe_ide, tipo_ref, cuf, aamm, cnpj, ie, mod, serie, nnf) "
                       "SELECT (SELECT coalesce(max(id), 0) + 1 FROM nfe_ide_nfref), i.id, 'NFP', 31, '2401', "
                       "'52998224725', 'ISENTO', '4', 2, 77 FROM nfe_ide i WHERE i.id_nfe = :n"),
        {{QStringLiteral("n"), id}});
    ASSERT_TRUE(carregado(id));
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TNFe &n = motor.NotasFiscais()[0].NFe();
    ASSERT_EQ(n.Ide.NFref.Count(), 1u);
    const TRefNFP &r = n.Ide.NFref[0].RefNFP;
    EXPECT_EQ(r.cUF, 31);
    EXPECT_EQ(r.AAMM, "2401");
    EXPECT_EQ(r.CNPJCPF, "52998224725");
    EXPECT_EQ(r.IE, "ISENTO");
    // The model is kept as the stored "4" in the engine; the second digit is added when the XML is
    // written, as "04".
    EXPECT_EQ(r.modelo, "4");
    EXPECT_EQ(r.serie, 2);
    EXPECT_EQ(r.nNF, 77);
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<refNFP><cUF>31</cUF><AAMM>2401</AAMM><CPF>52998224725</CPF><IE>ISENTO</IE><mod>04</mod>"
                       "<serie>2</serie><nNF>77</nNF></refNFP>"),
              std::string::npos)
        << xml;
}

// The keys of referred NF-e and CT-e of the mirror are loaded through the rows of the references, each by its kind.
TEST_F(CargaNfeTest, TheKeysOfReferredDocumentsAreLoadedThroughTheirRows)
{
    // A note with two references of different kinds. The kind of each row, and not which of its
    // columns is filled, must decide what is loaded.
    const int id = nfce();
    const QString nfeChave = QStringLiteral("35240111222333000181550010000000991111111119");
    const QString cteChave = QStringLiteral("35240204252011000110570010000005551222222225");
    // Each row holds the other kind's key too: only the key of its kind is taken.
    sql(QStringLiteral("INSERT INTO nfe_ide_nfref (id, id_nfe_ide, tipo_ref, refnfe, refcte) "
                       "SELECT (SELECT coalesce(max(id), 0) + 1 FROM nfe_ide_nfref), i.id, 'NFe', :nfe, :cte "
                       "FROM nfe_ide i WHERE i.id_nfe = :n"),
        {{QStringLiteral("n"), id}, {QStringLiteral("nfe"), nfeChave}, {QStringLiteral("cte"), cteChave}});
    sql(QStringLiteral("INSERT INTO nfe_ide_nfref (id, id_nfe_ide, tipo_ref, refnfe, refcte) "
                       "SELECT (SELECT coalesce(max(id), 0) + 1 FROM nfe_ide_nfref), i.id, 'CTe', :nfe, :cte "
                       "FROM nfe_ide i WHERE i.id_nfe = :n"),
        {{QStringLiteral("n"), id}, {QStringLiteral("nfe"), nfeChave}, {QStringLiteral("cte"), cteChave}});
    ASSERT_TRUE(carregado(id));
    TZOVaNFe &motor = nfe->ZOVaNFe1();
    const TNFe &n = motor.NotasFiscais()[0].NFe();
    ASSERT_EQ(n.Ide.NFref.Count(), 2u);
    // The order of the references is the order of their ids, so the NF-e inserted first is
    // expected in first place.
    EXPECT_EQ(n.Ide.NFref[0].refNFe, nfeChave.toStdString());
    EXPECT_EQ(n.Ide.NFref[0].refCTe, "");
    EXPECT_EQ(n.Ide.NFref[1].refNFe, "");
    EXPECT_EQ(n.Ide.NFref[1].refCTe, cteChave.toStdString());
    const std::string &xml = motor.NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<NFref><refNFe>" + nfeChave.toStdString() + "</refNFe></NFref><NFref><refCTe>" +
                       cteChave.toStdString() + "</refCTe></NFref>"),
              std::string::npos)
        << xml;
}

// The transport of the mirror is loaded from its rows: the freight mode stored as its number (none: 9, without
// freight), the wagon and the barge, and the carrier with its CNPJ, or its CPF where the CNPJ is blank.
TEST_F(CargaNfeTest, TheTransportAndItsCarrierAreLoadedFromTheMirror)
{
    // A carrier's two document columns with the freight mode, and what must be loaded. The mode is
    // a QVariant, so that an empty one can be stored as NULL.
    struct Caso
    {
        const char *cnpj, *cpf, *esperado;
        QVariant modfrete;
        TpcnModalidadeFrete modalidade;
    };
    // In the first case both documents are filled and the CNPJ wins. In the second the CNPJ
    // consists of blanks, which counts as not given, and the CPF is taken; the empty freight mode
    // becomes the one without freight.
    for (const Caso &c : {Caso{"04252011000110", "52998224725", "04252011000110", 1, mfContaDestinatario},
                          Caso{"  ", "52998224725", "52998224725", QVariant(), mfSemFrete}})
    {
        SCOPED_TRACE(c.esperado);
        const int id = nfce();
        sql(QStringLiteral("UPDATE nfe_transp SET modfrete = :m, vagao = 'VAG-7', balsa = 'BALSA-8' WHERE id_nfe = :n"),
            {{QStringLiteral("n"), id}, {QStringLiteral("m"), c.modfrete}});
        // A carrier the generation may have written is removed first, so the one inserted below is
        // the one that is loaded.
        sql(QStringLiteral("DELETE FROM nfe_transp_transporta WHERE id_nfe_transp IN "
                           "(SELECT id FROM nfe_transp WHERE id_nfe = :n)"),
            {{QStringLiteral("n"), id}});
        sql(QStringLiteral("INSERT INTO nfe_transp_transporta (id, id_nfe_transp, cnpj, cpf, xnome, ie, xender, xmun, "
                           "uf) SELECT (SELECT coalesce(max(id), 0) + 1 FROM nfe_transp_transporta), t.id, :cnpj, "
                           ":cpf, 'TRANSPORTES VIA SUL', 'ISENTO', 'RUA DO PORTO, 9', 'SANTOS', 'SP' "
                           "FROM nfe_transp t WHERE t.id_nfe = :n"),
            {{QStringLiteral("n"), id},
             {QStringLiteral("cnpj"), QString::fromLatin1(c.cnpj)},
             {QStringLiteral("cpf"), QString::fromLatin1(c.cpf)}});
        ASSERT_TRUE(carregado(id));
        const TTransp &t = nfe->ZOVaNFe1().NotasFiscais()[0].NFe().Transp;
        EXPECT_EQ(t.modFrete, c.modalidade);
        EXPECT_EQ(t.vagao, "VAG-7");
        EXPECT_EQ(t.balsa, "BALSA-8");
        EXPECT_EQ(t.Transporta.CNPJCPF, c.esperado);
        EXPECT_EQ(t.Transporta.xNome, "TRANSPORTES VIA SUL");
        EXPECT_EQ(t.Transporta.IE, "ISENTO");
        EXPECT_EQ(t.Transporta.xEnder, "RUA DO PORTO, 9");
        EXPECT_EQ(t.Transporta.xMun, "SANTOS");
        EXPECT_EQ(t.Transporta.UF, "SP");
    }
}

// A row put in place of the wagon is loaded from the mirror column it names.
TEST_F(CargaNfeTest, ARowPutIntoTheTransportIsLoadedFromItsMirrorColumn)
{
    // Wagon and barge get different texts, so the wagon showing the barge's text can only come
    // from the column the exchanged row names. The barge's own row still writes its element beside
    // it.
    const int id = nfce();
    sql(QStringLiteral("UPDATE nfe_transp SET vagao = 'VAG-7', balsa = 'BALSA-8' WHERE id_nfe = :n"),
        {{QStringLiteral("n"), id}});
    const ComLinha<TTransp> vagao("vagao", {.tag = "vagaoTeste",
                                            .ID = "X25a",
                                            .descricao = "Vagão de teste",
                                            .coluna = "balsa",
                                            .tamanho = 20,
                                            .texto = &TTransp::vagao,
                                            .parte = 1});
    ASSERT_TRUE(carregado(id));
    const TNFe &n = nfe->ZOVaNFe1().NotasFiscais()[0].NFe();
    EXPECT_EQ(n.Transp.vagao, "BALSA-8");
    const std::string &xml = nfe->ZOVaNFe1().NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find("<vagaoTeste>BALSA-8</vagaoTeste><balsa>BALSA-8</balsa>"), std::string::npos) << xml;
}

// The authorised downloaders of the mirror are loaded through the rows of their group: the CNPJ where it is filled,
// the CPF otherwise, each written as its own autXML in the order stored.
TEST_F(CargaNfeTest, TheAuthorisedDownloadersAreLoadedThroughTheirRows)
{
    const int id = nfce();
    ASSERT_TRUE(carregado(id));
    // The note may already have downloaders of its own. They are counted first, and the ones added
    // below are expected behind them.
    const size_t antes = nfe->ZOVaNFe1().NotasFiscais()[0].NFe().autXML.Count();
    // A row of the table nfe_autxml, with the number and the element it has to give. The third
    // entry has a CNPJ of blanks, which must not hide the CPF.
    struct Baixador
    {
        QVariant cnpj, cpf;
        std::string esperado, elemento;
    };
    const std::vector<Baixador> baixadores = {
        {QStringLiteral("04252011000110"), QVariant(), "04252011000110",
         "<autXML><CNPJ>04252011000110</CNPJ></autXML>"},
        {QVariant(), QStringLiteral("52998224725"), "52998224725", "<autXML><CPF>52998224725</CPF></autXML>"},
        {QStringLiteral("   "), QStringLiteral("12345678909"), "12345678909",
         "<autXML><CPF>12345678909</CPF></autXML>"},
    };
    // Each row takes an id one above the highest, so the order of the ids is the order of the
    // list.
    for (const Baixador &b : baixadores)
        sql(QStringLiteral("INSERT INTO nfe_autxml (id, id_nfe, cnpj, cpf) "
                           "SELECT coalesce(max(id), 0) + 1, :n, :cnpj, :cpf FROM nfe_autxml"),
            {{QStringLiteral("n"), id}, {QStringLiteral("cnpj"), b.cnpj}, {QStringLiteral("cpf"), b.cpf}});
    ASSERT_TRUE(carregado(id));
    const TNFe &n = nfe->ZOVaNFe1().NotasFiscais()[0].NFe();
    ASSERT_EQ(n.autXML.Count(), antes + baixadores.size());
    std::string elementos;
    // The expected elements are joined as the loop goes along. Searching for the joined text
    // proves that the groups follow one another in this order with nothing in between.
    for (size_t i = 0; i < baixadores.size(); ++i)
    {
        EXPECT_EQ(n.autXML[antes + i].CNPJCPF, baixadores[i].esperado);
        elementos += baixadores[i].elemento;
    }
    const std::string &xml = nfe->ZOVaNFe1().NotasFiscais()[0].XMLOriginal();
    EXPECT_NE(xml.find(elementos), std::string::npos) << xml;
}
