// A first installation from the delivered data folder, as a new user starts: every seed set loads from the
// official lists, a second run adds nothing, and a company in one of the delivered cities saves.
#include "admin/unEmpresa.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uPermissao.h"
#include "core/schema/SchemaInstaller.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/uRotinas.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{
class DeliveredData : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdVazio);
        installer = std::make_unique<TSchemaInstaller>(dm->unConn);
        installer->onPedeNumeroBase = [] { return std::optional<QString>(QStringLiteral("3")); };
        installer->onMensagem = [this](const QString &m) { mensagens << m; };
        installer->RodaPermissao = [] { RodaPermissao(); };
        installer->setDataFolder(QStringLiteral(KIVO_DELIVERED_DATA_DIR));
        installer->setFirstInstallation(true);
        installer->btEstruturaClick(TSchemaInstaller::jbEstrutura);
    }

    QStringList counts()
    {
        QStringList out;
        for (const TSeedSet &s : TSchemaCatalogue::builtIn().seedSets())
            out << s.table + QLatin1Char('=') + valor(QStringLiteral("SELECT count(*) FROM ") + s.table);
        return out;
    }

    void expectCleanRun()
    {
        EXPECT_TRUE(installer->failures().isEmpty()) << installer->failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
        for (const QString &line : installer->log())
            EXPECT_FALSE(line.contains(QStringLiteral("não encontrado")) ||
                         line.startsWith(QStringLiteral("Não carregado")))
                << line.toStdString();
        EXPECT_TRUE(installer->log().contains(QStringLiteral("Atualização Finalizada")));
    }

    // What the main window does at its creation.
    void CriacaoDaJanelaPrincipal()
    {
        if (valor(QStringLiteral("SELECT count(*) FROM versao WHERE id = 1")) == QLatin1String("0"))
            AtualizaSQL(QStringLiteral("insert into versao (id, ver_tabela, ver_permissao, ver_parametro, "
                                       "ver_funcao, ver_trigger, ver_type) values (1,0,0,0,0,0,0)"));
        RodaParametros();
        AlimentaPermissao();
    }

    std::unique_ptr<TSchemaInstaller> installer;
    QStringList mensagens;
};
} // namespace

TEST_F(DeliveredData, FirstInstallationLoadsEveryOfficialList)
{
    expectCleanRun();
    // Counts of the official files of late 2024 (official/lists): 231 countries, 5,570 municipalities and the one
    // installed since, 619 CFOP (288 entries, 331 exits), 193 LC 116 items, 10,453 active NCM codes ("00000000"
    // included) and 893 NBS codes, 983 CEST with 1,184 NCM prefixes and 11 without one; the prefixes are 799
    // distinct once the leading zero the list drops in six of them ("403" for 0403) is back.
    const struct
    {
        const char *sql;
        const char *expected;
    } cases[] = {
        {"SELECT count(*) >= 230 FROM pais", "true"},
        {"SELECT pai_descricao || ' ' || pai_codigo_ibge FROM pais WHERE id = 30", "BRASIL 1058"},
        {"SELECT count(*) FROM pais WHERE pai_codigo_ibge !~ '^[0-9]{4}$' OR pai_descricao <> upper(pai_descricao)",
         "0"},
        {"SELECT count(*) FROM uf", "28"},
        {"SELECT count(*) FROM cidade", "5571"},
        {"SELECT id_uf || ' ' || cid_nome FROM cidade WHERE id = 5101837", "51 Boa Esperança do Norte"},
        {"SELECT id_uf || ' ' || cid_nome FROM cidade WHERE id = 5300108", "53 Brasília"},
        {"SELECT count(*) FROM cidade WHERE id_uf <> id / 100000 OR cid_codigo_ibge <> id::text", "0"},
        {"SELECT count(*) FROM cfop", "619"},
        {"SELECT count(*) FROM cfop WHERE cfop_operacao = 'E'", "288"},
        {"SELECT count(*) FROM cfop WHERE cfop_operacao = 'S'", "331"},
        {"SELECT cfop_operacao FROM cfop WHERE id = 5102", "S"},
        {"SELECT count(*) FROM cfop WHERE cfop_codigo <> id::text", "0"},
        // The 193 subitems of the first wording, with the seven that LC 157/2016 added (1.09, 6.06, 11.05, 14.14,
        // 16.02, 17.25, 25.05).
        {"SELECT count(*) FROM servicos", "200"},
        {"SELECT ser_descricao FROM servicos WHERE id = 606", "Aplicação de tatuagens, piercings e congêneres."},
        {"SELECT ser_descricao FROM servicos WHERE id = 1602", "Outros serviços de transporte de natureza municipal."},
        {"SELECT ser_codigo FROM servicos WHERE id = 101", "01.01"},
        {"SELECT ser_codigo FROM servicos WHERE id = 4001", "40.01"},
        // The typographic apostrophe of the official text, as LATIN1 holds it.
        {"SELECT count(*) > 0 FROM cest WHERE ces_descricao LIKE 'Caixa d''água%'", "true"},
        {"SELECT count(*) FROM ncm WHERE ncm_tabela IS NULL", "10453"},
        {"SELECT count(*) FROM ncm WHERE ncm_tabela = 1", "893"},
        {"SELECT ncm_descricao FROM ncm WHERE id = 0", "Sem NCM"},
        // The NCM chapters but the two the Harmonized System reserves; the NBS chapters have three digits.
        {"SELECT string_agg(g::text, ',') FROM generate_series(1, 99) g WHERE g NOT IN (SELECT id FROM ncm_grupo)",
         "77,98"},
        {"SELECT count(*) FROM cest", "1195"},
        {"SELECT count(*) FROM cest WHERE ces_ncm = ''", "11"},
        {"SELECT count(DISTINCT ces_cest) FROM cest", "983"},
        {"SELECT count(*) FROM ncm_tributo WHERE id_tipo_tributo = 2", "799"},
        {"SELECT count(*) FROM ncm_tributo WHERE ncm_tri_ncm !~ '^[0-9]{4,8}$'", "0"},
        {"SELECT count(*) FROM genero_produto", "100"},
        {"SELECT gen_descricao FROM genero_produto WHERE id = 0", "Serviço"},
        {"SELECT count(*) FROM plano_conta", "21"},
        {"SELECT id_cidade FROM empresa WHERE id = 1", "3550308"},
    };
    for (const auto &k : cases)
    {
        SCOPED_TRACE(k.sql);
        EXPECT_EQ(valor(QString::fromUtf8(k.sql)), QString::fromUtf8(k.expected));
    }

    const QStringList first = counts();
    for (const int job : {int(TSchemaInstaller::jbRecarga), int(TSchemaInstaller::jbInsereDados)})
    {
        SCOPED_TRACE(job);
        installer->setFirstInstallation(false);
        installer->btEstruturaClick(job);
        expectCleanRun();
        EXPECT_EQ(counts(), first);
    }
}

// The first user of a fresh installation, admin, holds every permission through his own values, as the users'
// window shows them: every yes/no one ticked, every list one at "IMPRIMIR", for the installation's company too.
TEST_F(DeliveredData, TheFirstUserHoldsEveryPermission)
{
    expectCleanRun();
    CriacaoDaJanelaPrincipal();
    const QString permissoes = valor(QStringLiteral("SELECT count(*) FROM permissao"));
    ASSERT_GT(permissoes.toInt(), 100);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(DISTINCT id_permissao) FROM usuario_permissao WHERE id_usuario = 1")),
              permissoes);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM permissao WHERE NOT per_geral AND id NOT IN (SELECT "
                                   "id_permissao FROM usuario_permissao WHERE id_usuario = 1 AND id_empresa = 1)")),
              QStringLiteral("0"));
    // Each kind once: no other value grants and no other kind exists.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(DISTINCT p.per_tipo || '=' || coalesce(up.usu_per_valor, "
                                   "'<null>'), ' ') FROM usuario_permissao up JOIN permissao p ON p.id = "
                                   "up.id_permissao WHERE up.id_usuario = 1")),
              QStringLiteral("B=True L=IMPRIMIR"));
}

TEST_F(DeliveredData, CompanyInADeliveredCitySaves)
{
    expectCleanRun();
    CriacaoDaJanelaPrincipal();
    dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    TdfmEmpresa w;
    w.show();
    w.btnNovoClick();
    ASSERT_TRUE(w.emEdicao());
    w.edEmpNome->setText(QStringLiteral("MERCADO CURITIBA"));
    w.edEmpCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    w.edEmpCidade->setText(QStringLiteral("4106902"));
    TRespostaAutomatica resposta;
    w.btnSalvarClick();
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT c.cid_nome FROM empresa e JOIN cidade c ON c.id = e.id_cidade WHERE "
                                   "e.emp_nome = 'MERCADO CURITIBA'")),
              QStringLiteral("Curitiba"));
}
