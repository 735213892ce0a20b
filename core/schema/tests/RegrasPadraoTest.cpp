// The default tax rules of the company operations: written by the database for every new company operation, and
// given once to the company operations an older database holds when the structure run brings the trigger.
#include "SchemaTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TInstalledDatabase firstInstallation()
{
    TInstalledDatabase db;
    db.conn = PreparedDatabase();
    db.installer = std::make_unique<TSchemaInstaller>(db.conn.get());
    db.installer->onPedeNumeroBase = [] { return std::optional<QString>(QStringLiteral("4")); };
    QStringList *messages = &db.messages;
    db.installer->onMensagem = [messages](const QString &m) { messages->append(m); };
    db.installer->setDataFolder(QStringLiteral(KIVO_TEST_DATA_DIR));
    db.installer->setFirstInstallation(true);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    return db;
}

// The rules of each company operation, one text per rule in a fixed order: state, CFOP, origin, CST, CSOSN,
// PIS, COFINS, the three indicators, whether any condition column is filled, and whether it applies today.
QStringList rules(TDBConnection &c, const QString &where)
{
    QStringList out;
    const TDBResult r = c.exec(
        QStringLiteral("SELECT r.id_operacao_empresa || ':' || COALESCE(r.id_uf::text, '-') || '/' || r.id_cfop || '/' "
                       "|| r.ope_reg_icms_orig || '/' || r.id_icms_cst || '/' || r.id_icms_csosn || '/' || "
                       "r.id_pis_cst || '/' || r.id_cofins_cst || '/' || r.ope_reg_indiedest || '/' || "
                       "r.ope_reg_indfinal || '/' || r.ope_reg_tipo_tributo || '/' || "
                       "(COALESCE(r.id_produto, r.id_ncm_grupo, r.id_ncm_subgrupo, r.id_ncm, r.id_cfop_origem) IS "
                       "NULL) || '/' || (r.ope_reg_vigencia_inicial <= CURRENT_DATE AND r.ope_reg_vigencia_final >= "
                       "CURRENT_DATE) FROM operacao_empresa_regra r JOIN operacao_empresa oe ON oe.id = "
                       "r.id_operacao_empresa WHERE %1 ORDER BY r.id_operacao_empresa, r.id_cfop")
            .arg(where));
    for (const auto &row : r.rows)
        out << row[0].toString();
    return out;
}

// What the two default rules of a company operation hold: the company's own state with CFOP 5102 and any state
// with 6102; origin 0, CST 90, CSOSN 900, PIS and COFINS 99; every indicator "any", no condition, valid today.
QStringList defaults(int companyOperation, const QString &ownState)
{
    return {QStringLiteral("%1:%2/5102/0/90/900/99/99/-1/-1/-1/true/true").arg(companyOperation).arg(ownState),
            QStringLiteral("%1:-/6102/0/90/900/99/99/-1/-1/-1/true/true").arg(companyOperation)};
}

QList<int> companyOperations(TDBConnection &c, int company)
{
    QList<int> out;
    for (const auto &row :
         c.exec(QStringLiteral("SELECT id FROM operacao_empresa WHERE id_empresa = %1 ORDER BY id").arg(company)).rows)
        out << row[0].toInt();
    return out;
}
} // namespace

TEST(RegrasPadrao, BothNamesAreCarried)
{
    const QStringList missing = TSchemaCatalogue::builtIn().notCarried();
    EXPECT_FALSE(missing.contains(QStringLiteral("function operacao_empresa_fn_ai")));
    EXPECT_FALSE(missing.contains(QStringLiteral("trigger operacao_empresa_tr_ai")));
}

TEST(RegrasPadrao, FirstInstallationGivesEveryCompanyOperationItsTwoRules)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    TDBConnection &c = *db.conn;
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    for (const QString &line : db.installer->log())
        EXPECT_FALSE(line.contains(QLatin1String("operacao_empresa_")) && line.contains(QStringLiteral("não incluído")))
            << line.toStdString();
    // Company 1 lies in São Paulo (3550308 of the sample cities), state 35; all 14 delivered company operations.
    const QList<int> ops = companyOperations(c, 1);
    ASSERT_EQ(ops.size(), 14);
    QStringList expected;
    for (int op : ops)
        expected << defaults(op, QStringLiteral("35"));
    EXPECT_EQ(rules(c, QStringLiteral("oe.id_empresa = 1")), expected);

    // Another structure run and a full reload of the delivered rows add none.
    db.installer->setFirstInstallation(false);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    db.installer->btEstruturaClick(TSchemaInstaller::jbRecarga);
    EXPECT_EQ(rules(c, QStringLiteral("oe.id_empresa = 1")), expected);
}

TEST(RegrasPadrao, OlderDatabaseGetsThemOnceWhenTheTriggerArrives)
{
    KIVO_REQUIRE_DATABASE();
    TInstalledDatabase db = firstInstallation();
    TDBConnection &c = *db.conn;
    // A database of a program without the trigger: its company operations hold no rule, but for one the users
    // wrote for operation 13 (the NFC-e), which stays the only rule there.
    c.execScript(
        QStringLiteral("DROP TRIGGER operacao_empresa_tr_ai ON operacao_empresa;"
                       "DELETE FROM operacao_empresa_regra WHERE NOT (id_operacao_empresa = 13 AND id_cfop = 5102);"
                       "UPDATE operacao_empresa_regra SET id_icms_csosn = 102 WHERE id_operacao_empresa = 13;"));
    db.installer->setFirstInstallation(false);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_TRUE(db.installer->failures().isEmpty()) << db.installer->failures().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        Value(c, QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'operacao_empresa_tr_ai'")).toInt(), 1);
    QStringList expected;
    for (int op : companyOperations(c, 1))
        expected << (op == 13 ? QStringList{QStringLiteral("13:35/5102/0/90/102/99/99/-1/-1/-1/true/true")}
                              : defaults(op, QStringLiteral("35")));
    EXPECT_EQ(rules(c, QStringLiteral("oe.id_empresa = 1")), expected);
    db.installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    EXPECT_EQ(rules(c, QStringLiteral("oe.id_empresa = 1")), expected);
}
