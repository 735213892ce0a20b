// TDmNfe: the environment check, the four request rows with their status moves and refusals, and the tax-rule
// choice, the stored XML to and from files, on the installed schema.
#include "issuing/tests/TesteNfe.h"

#include <QFile>
#include <QTemporaryDir>

// Runs the fiscal-document operations of `nfe` against a real database and reads the tables back
// with SQL, so what is checked is what was stored. Each request test creates a document in a given
// status and environment, calls one operation, then looks at the request row, the document's
// status and the dialog text recorded by `pergunta`. The tax-rule tests build on the same fixture:
// they insert rules for operation 9 and compare the id the choice returns. The last test moves
// stored XML to files and back. Base set-up has to run first, since it may skip the test and the
// helpers need its connection.
class DmNfeTest : public TTesteNfe
{
protected:
    void SetUp() override
    {
        TTesteNfe::SetUp();
        // A skip raised in the base SetUp only leaves that function, so control still arrives
        // here; without the guard the parameter would be written although the test is skipped.
        // With the value at 2, a document of environment 2 agrees with the company and one of
        // environment 1 brings up the question.
        if (!IsSkipped())
            parametroEmpresa(6, QStringLiteral("2"));
    }
    // Queries the row on every call, so a move made by the operation under test is seen as stored,
    // not as some object remembers it.
    int status(int id)
    {
        return inteiro(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id}});
    }
    // The table name is spliced into the text because SQL cannot bind an identifier; the id stays
    // a bound parameter. It works for any table with an id_nfe column.
    int linhas(const char *tabela, int id)
    {
        return inteiro(QStringLiteral("SELECT count(*) FROM %1 WHERE id_nfe = :id").arg(QLatin1String(tabela)),
                       {{QStringLiteral("id"), id}});
    }
};

TEST_F(DmNfeTest, EnvironmentDifferentFromTheCompanyAsksWithNoAsDefault)
{
    // Status 0 with environment 1, against the company's 2. No answer has been set yet, so the
    // question gets the recorder's default, which is no.
    const int id = documento(0, 1);
    EXPECT_FALSE(nfe->VerificaAmbiente(id));
    ASSERT_EQ(pergunta.perguntas, 1);
    EXPECT_EQ(pergunta.Registro().last(),
              QStringLiteral("PERGUNTA: Ambiente Inválido! - Tipo do Ambiente do Documento está diferente da "
                             "configuração da empresa!\n\rDeseja continuar com o ambiente de Produção ? => Não"));
    // Only the answer changes: the same document is asked about again and now passes, which brings
    // the counter to 2. The matching document that follows must leave it there.
    pergunta.resposta = true;
    EXPECT_TRUE(nfe->VerificaAmbiente(id));
    const int igual = documento(0, 2);
    EXPECT_TRUE(nfe->VerificaAmbiente(igual));
    EXPECT_EQ(pergunta.perguntas, 2) << "no question when the environments agree";
}

TEST_F(DmNfeTest, AuthorisationQueuesDocumentsInEditionOrRejected)
{
    // One starting point for an authorisation: the stored status, the flag handed to the call, and
    // whether a request is expected.
    struct Caso
    {
        const char *nome;
        int status;
        bool fila;
        bool aceita;
    };
    // Status 1 appears twice with only the flag different: without it the request is refused, with
    // it the document goes to the queue, so the flag is what lifts the refusal.
    const Caso casos[] = {
        {"in edition", 0, false, true},
        {"rejected", 5, false, true},
        {"authorised: refused", 1, false, false},
        {"in the queue: refused", 6, false, false},
        {"authorised, from the generation (queue flag)", 1, true, true},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Empties the log so that the first entry read below belongs to this case and not to an
        // earlier one.
        pergunta.Limpa();
        const int id = documento(c.status);
        nfe->GerarAutorizacao(id, c.fila);
        // A request row and the move to status 6 go together: accepted gives one row and 6,
        // refused gives no row and the old status.
        EXPECT_EQ(linhas("nfe_autorizacao", id), c.aceita ? 1 : 0);
        EXPECT_EQ(status(id), c.aceita ? 6 : c.status);
        if (!c.aceita)
        {
            // value(0) yields an empty string when nothing was logged, so a missing message fails
            // the comparison instead of reading outside the list.
            EXPECT_EQ(pergunta.Registro().value(0),
                      QStringLiteral("INFORMAÇÃO: Autorização não permitida! - Autorização não permitida para o "
                                     "status atual do documento fiscal!"));
        }
        // Checked after refusals as well as successes: every path has to end its transaction, or
        // the next case would run inside one left open on the shared connection.
        EXPECT_FALSE(dm->unConnAux->inTransaction());
    }
}

TEST_F(DmNfeTest, ReceivedWithoutReceiptQueuesA103FromEditionOrRejectedOnly)
{
    struct Caso
    {
        const char *nome;
        int status;
        bool aceita;
    };
    // Unlike the plain authorisation there is no queue flag here, so status 1 has no way in.
    const Caso casos[] = {
        {"in edition", 0, true},
        {"rejected", 5, true},
        {"authorised: refused", 1, false},
        {"in the queue: refused", 6, false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        pergunta.Limpa();
        const int id = documento(c.status);
        nfe->CriarAutorizacaoSemRecibo(nfe->ZOVaNFe1(), id);
        EXPECT_EQ(status(id), c.aceita ? 6 : c.status);
        // COALESCE turns a null receipt into empty text, so the check on the fourth column accepts
        // either form of "no receipt".
        const TDBResult r =
            sql(QStringLiteral("SELECT nfe_aut_env_cstat, nfe_aut_env_xmotivo, nfe_aut_proc_cstat, "
                               "COALESCE(nfe_aut_env_recibo, '') FROM nfe_autorizacao WHERE id_nfe = :id"),
                {{QStringLiteral("id"), id}});
        // ASSERT rather than EXPECT, because the lines below index the first row and must not run
        // when it is absent.
        ASSERT_EQ(r.rows.size(), c.aceita ? 1 : 0);
        if (c.aceita)
        {
            EXPECT_EQ(r.rows[0][0].toInt(), 103);
            EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("Lote Recebido com sucesso"));
            EXPECT_TRUE(r.rows[0][2].isNull()) << "the monitor's result query picks it up";
            EXPECT_EQ(r.rows[0][3].toString(), QString());
        }
        else
        {
            EXPECT_EQ(pergunta.Registro().value(0),
                      QStringLiteral("INFORMAÇÃO: Autorização não permitida! - Autorização não permitida para o "
                                     "status atual do documento fiscal!"));
        }
    }
    // The environment question answered no queues nothing.
    const int producao = documento(0, 1);
    // Status 0 would be accepted, as the first case shows, so only the differing environment can
    // keep the request out.
    nfe->CriarAutorizacaoSemRecibo(nfe->ZOVaNFe1(), producao);
    EXPECT_EQ(linhas("nfe_autorizacao", producao), 0);
    EXPECT_EQ(status(producao), 0);
}

TEST_F(DmNfeTest, AuthorisationAnsweredNoToTheEnvironmentWritesNothing)
{
    // Edition status with the other environment: the status allows the request, and the unanswered
    // question is what stops it.
    const int id = documento(0, 1);
    nfe->GerarAutorizacao(id, false);
    EXPECT_EQ(linhas("nfe_autorizacao", id), 0);
    EXPECT_EQ(status(id), 0);
}

TEST_F(DmNfeTest, CancellationRewritesItsOneRowWithTheProtocol)
{
    // Authorised, in the matching environment, number 7; the final true gives the document the
    // protocol and key that the request row must copy.
    const int id = documento(1, 2, 7, true);
    nfe->GerarCancelamento(id, QStringLiteral("Venda desfeita pelo cliente"));
    // Plays the part of an answer to the first request. With a code in the column the row is no
    // longer pending, so the null found later proves that the second call cleared it.
    sql(QStringLiteral("UPDATE nfe_cancelamento SET nfe_can_proc_cstat = 573 WHERE id_nfe = :id"),
        {{QStringLiteral("id"), id}});
    nfe->GerarCancelamento(id, QStringLiteral("Erro de digitação no pedido"));
    // The event time varies from run to run, so the query only asks whether it was filled.
    const TDBResult r = sql(QStringLiteral("SELECT nfe_can_tpamb, nfe_can_nprot, nfe_can_chnfe, nfe_can_xjust, "
                                           "nfe_can_proc_cstat, nfe_can_dhevento IS NOT NULL FROM nfe_cancelamento "
                                           "WHERE id_nfe = :id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 2);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("135260000000001"));
    // The key carries the document's own data in fixed positions: state 35, year and month 2601,
    // the CNPJ, model 55, series 001, then number 000000007.
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("35260112345678000195550010000000071000000070"));
    EXPECT_EQ(r.rows[0][3].toString(), QStringLiteral("Erro de digitação no pedido"));
    EXPECT_TRUE(r.rows[0][4].isNull()) << "pending again";
    EXPECT_TRUE(r.rows[0][5].toBool());
    // Asking for a cancellation does not cancel: the document stays at 1 while the request is
    // pending.
    EXPECT_EQ(status(id), 1) << "the status waits for the answer";
}

TEST_F(DmNfeTest, CancellationAndLetterRefusals)
{
    struct Caso
    {
        const char *nome;
        int status;
        const char *texto;
        const char *mensagem;
    };
    // The two status cases use a text long enough to pass, so only the status can refuse them. The
    // third is authorised and fails on length alone: "Venda desfeita" has 14 characters, one under
    // the minimum.
    const Caso casos[] = {
        {"cancellation of a document in edition", 0, "Venda desfeita pelo cliente",
         "INFORMAÇÃO: Cancelamento não permitido! - Cancelamento permitido apenas para notas autorizadas!"},
        {"cancellation of a queued document", 6, "Venda desfeita pelo cliente",
         "INFORMAÇÃO: Cancelamento não permitido! - Cancelamento permitido apenas para notas autorizadas!"},
        {"cancellation with 14 characters", 1, "Venda desfeita",
         "INFORMAÇÃO: Cancelamento não permitido! - O texto deve ter no mínimo 15 caracteres!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        pergunta.Limpa();
        const int id = documento(c.status, 2, 7, true);
        nfe->GerarCancelamento(id, QString::fromUtf8(c.texto));
        // A refusal must leave no row behind, not merely show its message.
        EXPECT_EQ(linhas("nfe_cancelamento", id), 0);
        EXPECT_EQ(pergunta.Registro().value(0), QString::fromUtf8(c.mensagem));
    }
    pergunta.Limpa();
    const int emEdicao = documento(0, 2, 7, true);
    nfe->GerarCartaCorrecao(emEdicao, QStringLiteral("Corrigir o endereço de entrega"));
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("INFORMAÇÃO: Carta de Correção não permitida! - Carta de Correção não permitido para "
                             "o status atual do documento fiscal!"));
    const int curta = documento(1, 2, 7, true);
    // The text is 16 characters with its blanks and 12 without them. Counting before trimming
    // would let it through a minimum of 15.
    nfe->GerarCartaCorrecao(curta, QStringLiteral("  Corrigir cep  "));
    EXPECT_EQ(linhas("nfe_carta_correcao", curta), 0) << "blanks do not count";
}

TEST_F(DmNfeTest, CorrectionLettersAreNumberedInSequence)
{
    const int id = documento(1, 2, 7, true);
    nfe->GerarCartaCorrecao(id, QStringLiteral("Corrigir o endereço de entrega"));
    // Gives the first letter an answer before the second is requested, to show that the next
    // number counts letters already made and not only the pending or accepted ones.
    sql(QStringLiteral("UPDATE nfe_carta_correcao SET nfe_car_proc_cstat = 573"));
    nfe->GerarCartaCorrecao(id, QStringLiteral("Corrigir o volume transportado"));
    // Ordering by id returns the letters in the order they were created, which the row indexes
    // below depend on.
    const TDBResult r = sql(QStringLiteral("SELECT nfe_car_nseqevento, nfe_car_xcorrecao, nfe_car_chnfe, "
                                           "nfe_car_proc_cstat FROM nfe_carta_correcao WHERE id_nfe = :id ORDER BY id"),
                            {{QStringLiteral("id"), id}});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[1][0].toInt(), 2) << "whatever the first one's answer";
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("Corrigir o volume transportado"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("35260112345678000195550010000000071000000070"));
    // The new letter starts without an answer of its own; the first one's code is not carried
    // over.
    EXPECT_TRUE(r.rows[1][3].isNull());
    EXPECT_EQ(status(id), 1);
}

TEST_F(DmNfeTest, VoidingTakesTheDocumentsNumberOrTheRangeAndQueues)
{
    const int proprio = documento(0, 2, 42);
    // A range of 0 to 0 means the document's own number, so 42 must come out as both the first and
    // the last.
    nfe->GerarInutilizacao(proprio, 0, 0);
    const int faixa = documento(5, 2, 43);
    // An explicit range replaces the document's number: 10 to 15 is stored and 43 is not used. A
    // rejected document may be voided too.
    nfe->GerarInutilizacao(faixa, 10, 15);
    EXPECT_EQ(status(faixa), 6);
    // The authority refused that range: the document is back at 5 and a new range rewrites the request.
    sql(QStringLiteral("UPDATE nfe_inutilizacao SET nfe_inu_proc_cstat = 241 WHERE id_nfe = :id"),
        {{QStringLiteral("id"), faixa}});
    // Puts the status back by hand, since no answer is processed in this test; the call that
    // follows needs a status from which voiding is permitted.
    sql(QStringLiteral("UPDATE nfe SET id_status = 5 WHERE id = :id"), {{QStringLiteral("id"), faixa}});
    nfe->GerarInutilizacao(faixa, 10, 16);
    const TDBResult r = sql(QStringLiteral("SELECT id_nfe, nfe_inu_nnfini, nfe_inu_nnffin, nfe_inu_ano, nfe_inu_cnpj, "
                                           "nfe_inu_mod, nfe_inu_serie, nfe_inu_xjust, nfe_inu_tpamb FROM "
                                           "nfe_inutilizacao ORDER BY id"));
    // Two documents and three calls give two rows: the repeated request reuses its document's row,
    // and its end moves from 15 to 16.
    ASSERT_EQ(r.rows.size(), 2) << "a second request rewrites the row";
    EXPECT_EQ(r.rows[0][1].toInt(), 42);
    EXPECT_EQ(r.rows[0][2].toInt(), 42);
    EXPECT_EQ(r.rows[1][1].toInt(), 10);
    EXPECT_EQ(r.rows[1][2].toInt(), 16);
    // Both rows must be pending, so the rewrite has to clear the refusal code along with changing
    // the range.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao WHERE nfe_inu_proc_cstat IS NULL")), 2);
    // The year, CNPJ, model, series and justification were not arguments of the call; the
    // operation fills them in itself. The year is kept with four digits.
    EXPECT_EQ(r.rows[0][3].toInt(), 2026);
    EXPECT_EQ(r.rows[0][4].toString(), QStringLiteral("12345678000195"));
    EXPECT_EQ(r.rows[0][5].toInt(), 55);
    EXPECT_EQ(r.rows[0][6].toInt(), 1);
    EXPECT_EQ(r.rows[0][7].toString(), QStringLiteral("NUMERACAO INUTILIZADA DEVIDO A PROBLEMAS TECNICOS"));
    EXPECT_EQ(status(proprio), 6);
    EXPECT_EQ(status(faixa), 6);

    pergunta.Limpa();
    const int aprovada = documento(1);
    nfe->GerarInutilizacao(aprovada, 0, 0);
    EXPECT_EQ(linhas("nfe_inutilizacao", aprovada), 0);
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("INFORMAÇÃO: Inutilização não permitida! - Inutilização não permitida para o status "
                             "atual do documento fiscal!"));
}

TEST_F(DmNfeTest, EnvironmentAnsweredNoLeavesEveryRequestTableUnchanged)
{
    // Status, key and text lengths would all be accepted, so the unanswered environment question
    // is the only obstacle to the three requests.
    const int id = documento(1, 1, 7, true);
    nfe->GerarCancelamento(id, QStringLiteral("Venda desfeita pelo cliente"));
    nfe->GerarCartaCorrecao(id, QStringLiteral("Corrigir o endereço de entrega"));
    const int edicao = documento(0, 1);
    nfe->GerarInutilizacao(edicao, 0, 0);
    // One question per operation: an earlier no is not remembered for the next request, even on
    // the same document.
    EXPECT_EQ(pergunta.perguntas, 3);
    // Adds up whole tables without filtering by document, so a row written under any id would
    // show. A sum of 0 means that all three are empty.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT (SELECT count(*) FROM nfe_cancelamento) + (SELECT count(*) FROM "
                                     "nfe_carta_correcao) + (SELECT count(*) FROM nfe_inutilizacao)")),
              0);
    EXPECT_EQ(status(edicao), 0);
}

// ---- tax rules ----------------------------------------------------------------------------------------------------

class RegraOperacaoTest : public DmNfeTest
{
protected:
    // Prepares what the rules refer to. The base goes first, and the skip has to be tested again
    // because returning from the base does not end this function.
    void SetUp() override
    {
        DmNfeTest::SetUp();
        if (IsSkipped())
            return;
        // Rules by chapter and position point to these rows. The installed data may already hold
        // them, in which case the insert does nothing.
        sql(QStringLiteral(
            "INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (84, 'REATORES') ON CONFLICT DO NOTHING"));
        sql(QStringLiteral("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (8471, 84, "
                           "'MAQUINAS') ON CONFLICT DO NOTHING"));
        // Any existing CFOP will do; the lowest id serves both as the CFOP a rule yields and, in
        // some cases, as the origin it demands.
        cfop = inteiro(QStringLiteral("SELECT min(id) FROM cfop"));
        // The cases state every rule they choose among: the operation's default rules out of the way.
        sql(QStringLiteral("DELETE FROM operacao_empresa_regra WHERE id_operacao_empresa = 9"));
    }
    // The values of one rule. Left untouched they name no criterion, so `regra({})` applies to any
    // item: 0 is stored as null in the reference columns, and -1 stands for "any" in the flags. A
    // test sets just the field it is about.
    struct TRegra
    {
        int uf = 0, produto = 0, ncmGrupo = 0, ncmSubgrupo = 0;
        int indfinal = -1;
        QVariant tipo = -1; // null: a rule without a tax type
        int cfopOrigem = 0;
        int indiedest = -1;
        // Null CST with CSOSN 102 makes a rule for the simplified regime, which company 1 has by
        // default.
        QVariant cst = QVariant();
        QVariant csosn = 102;
        // Wide enough to hold today's date, so validity plays no part unless a test narrows it.
        QString inicio = QStringLiteral("2000-01-01");
        QVariant fim = QStringLiteral("2999-12-31");
    };
    // Inserts the rule under operation 9 and returns its new id, which tests compare with the id
    // chosen.
    int regra(const TRegra &r)
    {
        // Used only on the reference columns, where 0 means "not named". CST is bound as it is,
        // because 0 is a real id there and must not become null.
        auto zeroNulo = [](int v) { return v ? QVariant(v) : QVariant(); };
        return inteiro(
            QStringLiteral("INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_uf, id_produto, id_ncm_grupo, "
                           "id_ncm_subgrupo, ope_reg_indfinal, ope_reg_tipo_tributo, id_icms_cst, id_icms_csosn, "
                           "id_cfop, ope_reg_icms_orig, ope_reg_vigencia_inicial, ope_reg_vigencia_final, "
                           "id_cfop_origem, ope_reg_indiedest) VALUES (9, :uf, :produto, :grupo, :subgrupo, "
                           ":indfinal, :tipo, :cst, :csosn, :cfop, 0, CAST(:inicio AS date), CAST(:fim AS date), "
                           ":origem, :indiedest) RETURNING id"),
            {{QStringLiteral("uf"), zeroNulo(r.uf)},
             {QStringLiteral("produto"), zeroNulo(r.produto)},
             {QStringLiteral("grupo"), zeroNulo(r.ncmGrupo)},
             {QStringLiteral("subgrupo"), zeroNulo(r.ncmSubgrupo)},
             {QStringLiteral("indfinal"), r.indfinal},
             {QStringLiteral("tipo"), r.tipo},
             {QStringLiteral("cst"), r.cst},
             {QStringLiteral("csosn"), r.csosn},
             {QStringLiteral("cfop"), cfop},
             {QStringLiteral("inicio"), r.inicio},
             {QStringLiteral("fim"), r.fim},
             {QStringLiteral("origem"), zeroNulo(r.cfopOrigem)},
             {QStringLiteral("indiedest"), r.indiedest}});
    }
    // Asks for the rule of an item sold to a final consumer with indicator 9 and no origin CFOP
    // (the 0 after the NCM). The result is the rule's id, or 0 when none applies.
    int escolhe(int ncm = 84713012, int uf = 35, int tipo = -1)
    {
        return nfe->RegraOperacao(9, 0, ncm, 0, uf, 1, 9, tipo);
    }
    int cfop = 0;
};

TEST_F(RegraOperacaoTest, MostSpecificRuleWinsCriterionByCriterion)
{
    EXPECT_EQ(escolhe(), 0) << "no rule";
    // Rules accumulate through this test: each step adds one that should beat all those before it,
    // while the earlier ones remain as candidates.
    const int qualquer = regra({});
    EXPECT_EQ(escolhe(), qualquer);
    TRegra capitulo;
    capitulo.ncmGrupo = 84;
    const int doCapitulo = regra(capitulo);
    EXPECT_EQ(escolhe(), doCapitulo) << "NCM 84713012 is of chapter 84";
    TRegra posicao;
    posicao.ncmSubgrupo = 8471;
    const int daPosicao = regra(posicao);
    EXPECT_EQ(escolhe(), daPosicao) << "the position 8471 before the chapter";
    // The number is NCM 01012100 without its leading zero. Dividing gives position 101 and chapter
    // 1, whereas taking the first two digits of the text would wrongly give chapter 10.
    EXPECT_EQ(escolhe(1012100), qualquer) << "chapter 1, position 101: neither applies";
    TRegra final;
    final.indfinal = 1;
    const int doConsumidor = regra(final);
    EXPECT_EQ(escolhe(), doConsumidor) << "the final-consumer flag before the NCM";
    TRegra estado;
    estado.uf = 35;
    const int doEstado = regra(estado);
    EXPECT_EQ(escolhe(), doEstado) << "the recipient's state first";
    // For state 41 the rule of state 35 drops out altogether, and the choice falls back to the
    // next best, the final-consumer rule.
    EXPECT_EQ(escolhe(84713012, 41), doConsumidor) << "a rule of another state never applies";
}

TEST_F(RegraOperacaoTest, ValidityAndRegime)
{
    // The later start is registered first, so picking the 2005 rule cannot be explained by the
    // latest insertion winning; the dates decide.
    TRegra tarde;
    tarde.inicio = QStringLiteral("2010-01-01");
    regra(tarde);
    TRegra cedo;
    cedo.inicio = QStringLiteral("2005-01-01");
    const int maisCedo = regra(cedo);
    EXPECT_EQ(escolhe(), maisCedo) << "the earlier start wins";

    // Clears the table so that the next group of rules is judged without the previous ones.
    sql(QStringLiteral("DELETE FROM operacao_empresa_regra"));
    TRegra hoje;
    hoje.fim = QDate::currentDate().toString(Qt::ISODate);
    const int terminaHoje = regra(hoje);
    TRegra ontem;
    // Same start as the rule ending today but an earlier end, which wins ties. If expired rules
    // were not filtered out first, this one would be chosen.
    ontem.fim = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    regra(ontem);
    TRegra semFim;
    semFim.fim = QVariant();
    regra(semFim);
    EXPECT_EQ(escolhe(), terminaHoje) << "ending today applies; ended yesterday or without an end never";

    sql(QStringLiteral("DELETE FROM operacao_empresa_regra"));
    TRegra soCst;
    // The id 0 is a value, not an absence: a check for "non-zero" would take this rule for one
    // without a CST.
    soCst.cst = 0;
    soCst.csosn = QVariant();
    const int normal = regra(soCst);
    EXPECT_EQ(escolhe(), 0) << "company 1 is of the simplified regime: a CST-only rule never applies";
    // The rule stays the same and only the company's regime changes, so the two results show that
    // the regime picks which code a rule must have.
    sql(QStringLiteral("UPDATE empresa SET emp_crt = 3 WHERE id = 1"));
    EXPECT_EQ(escolhe(), normal) << "CST 00 has id 0 and counts for the normal regime";

    sql(QStringLiteral("DELETE FROM operacao_empresa_regra"));
    TRegra tipo;
    tipo.tipo = 2;
    // The company is still in the normal regime from the step above, so without a CST this rule
    // would be rejected for that reason and not for its type.
    tipo.cst = 0;
    regra(tipo);
    // The match works one way: a rule of type 2 does not serve an item of -1, though a rule of -1
    // does serve an item of type 2, as the next test relies on.
    EXPECT_EQ(escolhe(84713012, 35, -1), 0) << "an item of tax type -1 matches only rules of -1";
    EXPECT_NE(escolhe(84713012, 35, 2), 0);
}

// Of two rules that both apply, the one naming the earlier criterion wins, whichever was registered first; equal
// starts go to the earlier end. The item: NCM 84713012, origin CFOP, state 35, final consumer, indicator 9, type 2.
TEST_F(RegraOperacaoTest, EachCriterionBeatsTheOnesAfterIt)
{
    // Each rule names a single criterion and the item satisfies every one of them, so both rules
    // of a pair apply and only precedence separates them.
    TRegra estado, origem, tipo, consumidor, indicador, posicao, fimCedo;
    estado.uf = 35;
    origem.cfopOrigem = cfop;
    tipo.tipo = 2;
    consumidor.indfinal = 1;
    indicador.indiedest = 9;
    posicao.ncmSubgrupo = 8471;
    fimCedo.fim = QStringLiteral("2990-01-01");
    // The pairs form a chain: the loser of one is the winner of the next, from the state down to
    // the NCM position, so neighbouring pairs are enough to fix the whole order. The last pair
    // names no criterion and differs only in its end date.
    const struct
    {
        const char *nome;
        TRegra vence, perde;
    } casos[] = {
        {"the state before the origin CFOP", estado, origem},
        {"the origin CFOP before the tax type", origem, tipo},
        {"the tax type before the final-consumer flag", tipo, consumidor},
        {"the final-consumer flag before the registration indicator", consumidor, indicador},
        {"the registration indicator before the NCM position", indicador, posicao},
        {"equal starts: the earlier end", fimCedo, TRegra{}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Each pair is inserted in both orders, so a choice made by id or by physical row order
        // would fail one of the two rounds.
        for (const bool vencedoraPrimeiro : {false, true})
        {
            sql(QStringLiteral("DELETE FROM operacao_empresa_regra"));
            const int primeira = regra(vencedoraPrimeiro ? c.vence : c.perde);
            const int segunda = regra(vencedoraPrimeiro ? c.perde : c.vence);
            // On the false round the loser is inserted first and the winner's id is in `segunda`;
            // on the true round it is in `primeira`.
            EXPECT_EQ(nfe->RegraOperacao(9, 0, 84713012, cfop, 35, 1, 9, 2), vencedoraPrimeiro ? primeira : segunda);
        }
    }

    sql(QStringLiteral("DELETE FROM operacao_empresa_regra"));
    TRegra semTipo;
    // A null type is not a wildcard, unlike a null state or product: the rule matches neither an
    // item of type 2 nor one of -1.
    semTipo.tipo = QVariant();
    regra(semTipo);
    EXPECT_EQ(nfe->RegraOperacao(9, 0, 84713012, cfop, 35, 1, 9, 2), 0) << "a rule without a tax type";
    EXPECT_EQ(nfe->RegraOperacao(9, 0, 84713012, cfop, 35, 1, 9, -1), 0) << "a rule without a tax type";
}

// A stored XML goes to a file byte for byte and a file's bytes replace a stored row; only an error answers false,
// and a file is never captured into a row that does not exist.
TEST_F(DmNfeTest, StoredXmlToAFileAndAFileIntoTheStoredRow)
{
    // The folder and its files are removed when this object is destroyed, so it has to outlive
    // every path built from it.
    const QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Windows-1252 bytes, as the rows hold them.
    const QByteArray guardado("<?xml version=\"1.0\"?><NFe><xNome>A\xC7\xDA"
                              "CAR</xNome></NFe>");
    // Passing 0 as the id creates a new row and returns its id, which the later calls use.
    const int id = nfe->GravarXML(guardado, 0);
    ASSERT_GT(id, 0);

    const QString arquivo = pasta.filePath(QStringLiteral("nota.xml"));
    EXPECT_TRUE(nfe->SalvaXML(id, arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented bytes C7 and DA are not valid UTF-8 in this text, so a conversion anywhere on
    // the way would change them and fail the comparison.
    EXPECT_EQ(f.readAll(), guardado);
    f.close();

    const QString semLinha = pasta.filePath(QStringLiteral("nenhum.xml"));
    EXPECT_FALSE(nfe->SalvaXML(999999, semLinha)) << "no row: nothing saved is no success";
    // The row must be looked up before the target is opened; opening for writing first would leave
    // an empty file behind.
    EXPECT_FALSE(QFile::exists(semLinha));
    // An empty text is still stored and gets an id, so this failure differs from the missing row:
    // the row exists but has nothing to save.
    const int vazio = nfe->GravarXML(QByteArray(), 0);
    ASSERT_GT(vazio, 0);
    EXPECT_FALSE(nfe->SalvaXML(vazio, semLinha)) << "a row without text saves nothing either";
    EXPECT_FALSE(QFile::exists(semLinha));
    // The row is good and the folder is missing; opening a file does not create its directories,
    // and that failure has to reach the caller as false.
    EXPECT_FALSE(nfe->SalvaXML(id, pasta.filePath(QStringLiteral("nao/existe/nota.xml"))));

    const QByteArray novo("<?xml version=\"1.0\"?><NFe><xNome>OUTRO</xNome></NFe>");
    const QString origem = pasta.filePath(QStringLiteral("novo.xml"));
    QFile o(origem);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(novo);
    // Closing flushes the buffered bytes; without it the capture could read a short or empty file.
    o.close();
    EXPECT_TRUE(nfe->CapturarXML(id, origem));
    EXPECT_EQ(nfe->LerXML(id), novo);
    EXPECT_FALSE(nfe->CapturarXML(id, pasta.filePath(QStringLiteral("falta.xml"))));
    EXPECT_EQ(nfe->LerXML(id), novo) << "a missing file leaves the row";
    const int antes = inteiro(QStringLiteral("SELECT count(*) FROM xml"));
    // The source file exists and was captured before, so the missing row is the only cause of
    // refusal. The count taken first shows that no row was inserted in its place.
    EXPECT_FALSE(nfe->CapturarXML(999999, origem));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM xml")), antes) << "no row is made for a missing id";
}
