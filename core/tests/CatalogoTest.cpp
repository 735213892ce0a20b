// Permission and parameter catalogues: counts, versions, one transaction, and stored values left alone.
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uPermissao.h"
#include "core/catalogues/uConstantes.h"
#include "testing/RespostaAutomatica.h"
#include "testing/DMTeste.h"
#include "core/unDM.h"
#include "core/uParametro.h"
#include "testing/TestDatabase.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Registers the permission and parameter catalogues against a nearly empty database and reads the
// result back with plain SQL. Each database test starts from the tables that SetUp creates, with
// all stored versions at 0, so its first RodaPermissao or RodaParametros has everything to write.
// Tests that need a second registration change the stored version or add a company, and then check
// which values were rewritten and which survived. `admin` prepares and alters rows, while conta
// and valor read a number or a text for the comparison. The last test needs no database and
// compares the catalogue rows with their constants in memory.
class CatalogoTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdVazio, false);
        // The zeros in `versao` make the first registration of a test run in full. The two
        // companies are the factor in the later counts: every company parameter gets one row for
        // each of them. `empresa_parametro` has a serial key and no unique constraint on parameter
        // and company, so the database would accept a second set of the same rows and only the
        // counts in the tests would show it.
        admin->execScript(QStringLiteral(
            "CREATE TABLE versao (id integer PRIMARY KEY, ver_tabela integer NOT NULL, ver_permissao integer NOT NULL, "
            "ver_parametro integer NOT NULL, ver_funcao integer NOT NULL, ver_trigger integer NOT NULL, "
            "ver_type integer NOT NULL, bd integer);"
            "INSERT INTO versao VALUES (1, 0, 0, 0, 0, 0, 0, 0);"
            "CREATE TABLE permissao (id integer PRIMARY KEY, per_grupo varchar(40) NOT NULL, per_subgrupo varchar(40), "
            "per_nome varchar(100) NOT NULL, per_descricao varchar(200), per_tipo varchar(1) NOT NULL, "
            "per_lista varchar(500), per_geral boolean NOT NULL DEFAULT TRUE, bd integer);"
            "CREATE TABLE relatorio (id integer PRIMARY KEY, id_permissao integer NOT NULL, rel_arquivo bytea, "
            "rel_visivel_tela_relatorio boolean, bd integer);"
            "CREATE TABLE parametro (id integer PRIMARY KEY, par_empresa boolean NOT NULL DEFAULT false, "
            "par_grupo varchar(40) NOT NULL, par_subgrupo varchar(40), par_nome varchar(60) NOT NULL, "
            "par_valor varchar(255) NOT NULL, par_tipo varchar(1) NOT NULL, par_suporte boolean NOT NULL DEFAULT "
            "false, "
            "par_descricao varchar(200), par_lista varchar(500), bd integer);"
            "CREATE TABLE empresa (id integer PRIMARY KEY, emp_nome varchar(60));"
            "INSERT INTO empresa VALUES (1, 'Matriz'), (2, 'Filial');"
            "CREATE TABLE empresa_parametro (id serial PRIMARY KEY, id_parametro integer NOT NULL, "
            "id_empresa integer NOT NULL, emp_par_valor varchar(255), emp_par_arquivo bytea, bd integer);"));
        dm = std::make_unique<TDM>();
        dm->bootstrap();
    }
};

// The figures depend on each other, so a new permission changes several at once. The highest
// number is 262 and 19 numbers are left free, which gives 262 - 19 = 243 rows, and these split
// into 78 of type 'L' and 165 of type 'B'.
TEST_F(CatalogoTest, PermissionsHoldTheCataloguesCountsAndVersion)
{
    RodaPermissao();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao")), 243);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao WHERE per_tipo = 'L'")), 78);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao WHERE per_tipo = 'B' AND per_lista = ''")), 165);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao WHERE NOT per_geral")), 35);
    EXPECT_EQ(conta(QStringLiteral("SELECT min(id) FROM permissao")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT max(id) FROM permissao")), 262);
    // These are the gaps in the numbering. A permission registered under one of them fails here
    // even if the total were kept by dropping another row.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao WHERE id IN (44, 47, 61, 62, 71, 86, 130, 139, 151, "
                                   "152, 159, 196, 197, 198, 199, 230, 246, 259, 261)")),
              0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM relatorio")), 77);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM relatorio WHERE rel_visivel_tela_relatorio")), 27);
    // All 'L' permissions share one list of choices. This count of 1 is what allows the next check
    // to read the list from an arbitrary row with LIMIT 1.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(DISTINCT per_lista) FROM permissao WHERE per_tipo = 'L'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT per_lista FROM permissao WHERE per_tipo = 'L' LIMIT 1")),
              QStringLiteral("NÃO PERMITIDO|VISUALIZAR(Apenas)|IMPRIMIR"));
    // Compared with the constant, so raising the catalogue's version needs no change here, unlike
    // the parameter version further down, which is written as a number.
    EXPECT_EQ(conta(QStringLiteral("SELECT ver_permissao FROM versao")), VersaoPermissao);
    EXPECT_EQ(valor(QStringLiteral("SELECT per_subgrupo || '/' || per_nome FROM permissao WHERE id = %1")
                        .arg(PERM_CADASTROS_CONTADOR_INCLUIR)),
              QStringLiteral("CONTADOR/INCLUIR"));
    // The table orders' right as the main menu names it.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT per_grupo || '/' || per_subgrupo || '/' || per_nome FROM permissao WHERE id = "
                             "%1")
                  .arg(PERM_COMANDA_COMANDA_ABRIR)),
        QStringLiteral("COMANDA/COMANDA/Abrir"));
}

// The descriptions that the windows guarded by a permission give it.
TEST_F(CatalogoTest, PermissionsCarryTheDescriptionsOfTheirWindows)
{
    RodaPermissao();
    const struct
    {
        int id;
        const char *descricao;
    } casos[] = {
        {PERM_PRODUTOS_ESTOQUE_ABRIR, "Movimentação de estoque por produto"},
        {PERM_PRODUTOS_LISTA_DE_PRECO_ABRIR, "Abrir cadastro de lista de preços"},
        {PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR, "Alterar preços de produto"},
        {PERM_PRODUTOS_LISTA_DE_PRECO_INCLUIR, "Incluir cadastro de preços"},
        {PERM_PRODUTOS_LISTA_DE_PRECO_EXCLUIR, "Excluir cadastro de lista de preços"},
        {PERM_PRODUTOS_VISUALIZA_ESTOQUE_ABRIR, "Visualização de estoque"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(valor(QStringLiteral("SELECT per_descricao FROM permissao WHERE id = %1").arg(c.id)),
                  QString::fromUtf8(c.descricao));
    }
}

// Goes through both sides of the version check. With the stored version equal to VersaoPermissao
// the registration leaves even an edited name alone; with a different one it writes the
// catalogue's rows again, yet keeps what is not the catalogue's: rows under foreign numbers and
// the report files.
TEST_F(CatalogoTest, CurrentVersionWritesNothingAndOtherVersionsRewrite)
{
    RodaPermissao();
    admin->exec(QStringLiteral("UPDATE permissao SET per_nome = 'editado à mão' WHERE id = 24"));
    // 44 is one of the free numbers of the catalogue, so no registration has a row to put over
    // this one. It shows that a rewrite does not clear the table first.
    admin->exec(
        QStringLiteral("INSERT INTO permissao VALUES (44, 'X', 'Y', 'fora do catálogo', '', 'B', '', true, 0)"));
    // A report layout stored by the installation. The rewrite below has to keep this column
    // although it registers the permission with the same catalogue again.
    admin->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = 'modelo' WHERE id = 17"));
    RodaPermissao();
    EXPECT_EQ(valor(QStringLiteral("SELECT per_nome FROM permissao WHERE id = 24")), QStringLiteral("editado à mão"));

    // Any number other than VersaoPermissao would do. It stands for an installation registered
    // with another catalogue, and without it the next call would return with nothing written.
    admin->exec(QStringLiteral("UPDATE versao SET ver_permissao = 150"));
    RodaPermissao();
    EXPECT_EQ(conta(QStringLiteral("SELECT ver_permissao FROM versao")), VersaoPermissao);
    EXPECT_EQ(valor(QStringLiteral("SELECT per_nome FROM permissao WHERE id = 24")), QStringLiteral("INCLUIR"));
    EXPECT_EQ(valor(QStringLiteral("SELECT per_nome FROM permissao WHERE id = 44")),
              QStringLiteral("fora do catálogo"));
    EXPECT_EQ(valor(QStringLiteral("SELECT rel_arquivo FROM relatorio WHERE id = 17")), QStringLiteral("modelo"));
}

TEST_F(CatalogoTest, InterruptedRegistrationLeavesTheVersionForTheNextStart)
{
    // A row that the catalogue cannot write stops the registration: nothing of it stays, not even the version.
    admin->exec(QStringLiteral("ALTER TABLE relatorio ADD CONSTRAINT sem_99 CHECK (id <> 99)"));
    EXPECT_THROW(RodaPermissao(), EDatabaseError);
    EXPECT_EQ(conta(QStringLiteral("SELECT ver_permissao FROM versao")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao")), 0);
    admin->exec(QStringLiteral("ALTER TABLE relatorio DROP CONSTRAINT sem_99"));
    // The same call succeeds once the obstacle is gone, because the version is still 0 and the
    // registration starts over from an empty table.
    RodaPermissao();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM permissao")), 243);
}

// The console's and the cashbox's permissions are described as the users read them in the permission windows; an
// installation registered with the older texts gets these on its next start.
TEST_F(CatalogoTest, ConsoleAndCashboxPermissionsCarryTheirDescriptions)
{
    RodaPermissao();
    // Puts two older texts back and sets an older version, as in an installation registered
    // earlier. The version has to change too, since with the current one the second RodaPermissao
    // would leave both texts in place.
    admin->exec(QStringLiteral("UPDATE permissao SET per_descricao = 'AUTORIZAR' WHERE id = 56"));
    admin->exec(QStringLiteral("UPDATE permissao SET per_descricao = 'Abrir Vendas' WHERE id = 39"));
    admin->exec(QStringLiteral("UPDATE versao SET ver_permissao = 146"));
    RodaPermissao();
    const struct
    {
        int id;
        const char *descricao;
    } casos[] = {{PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_ABRIR, "Abrir tela de manutenção de NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_NOVO, "Inserir uma nova NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_IMPRIMIR, "Imprimir NFE"},
                 {55, "Alterar uma NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_AUTORIZAR, "Autoriza o envio NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_EMAIL, "Envia e-mail com XML da NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_CORRECAO, "Emissão de carta de correção para NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_CANCELAMENTO, "Cancelamento de NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_INUTILIZACAO, "Inutilização de NFE"},
                 {PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_VOLTAR_PARA_EDICAO, "Altera status NFe para edição"},
                 {106, "Relatório para Fechamento de Caixa"},
                 {39, "Abrir tela de vendas"},
                 {PERM_VENDAS_DOCUMENTOS_IMPRESSAO, "Imprimir documento"}};
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT per_descricao FROM permissao WHERE id = %1").arg(c.id)),
                  QString::fromUtf8(c.descricao))
            << c.id;
}

TEST_F(CatalogoTest, ChartOfAccountsParametersCarryTheirDescriptions)
{
    RodaParametros();
    EXPECT_EQ(valor(QStringLiteral("SELECT par_descricao FROM parametro WHERE id = 24")),
              QStringLiteral("Mascara do Plano de Contas"));
    EXPECT_EQ(valor(QStringLiteral("SELECT par_descricao FROM parametro WHERE id = 25")),
              QStringLiteral("Grau máximo do Plano de Contas"));
}

TEST_F(CatalogoTest, ParametersHoldTheCatalogueAndKeepStoredValues)
{
    RodaParametros();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM parametro")), 148);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM parametro WHERE par_empresa")), 77);
    // One row for each company and company parameter: 2 companies times 77 parameters gives 154.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa_parametro")), 2 * 77);
    // Written as a number, so a new version of the parameter catalogue has to be entered here as
    // well.
    EXPECT_EQ(conta(QStringLiteral("SELECT ver_parametro FROM versao")), 218);
    // The default of this parameter is a single blank. It must arrive untrimmed, as an empty text
    // would be a different value.
    EXPECT_EQ(valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = 50")), QStringLiteral(" "));
    // The expected text is read from parameter 31 instead of being written out, so the test ties
    // the company's starting value to that row, whatever its default is.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id_parametro = %1 AND id_empresa = 2")
                  .arg(PAR_VENDAS_VENDA_RAPIDA_VALIDACAO_DE_CHEQUE_EMP)),
        valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = 31")));
    EXPECT_EQ(valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id_parametro = 89 LIMIT 1")),
              Instalacao::SenhaPadraoEmail());

    // Taken before the repeated call. If the registration inserted its company rows again, the
    // count would go from 154 to 308, as no constraint of the table prevents it.
    const int linhas = conta(QStringLiteral("SELECT count(*) FROM empresa_parametro"));
    RodaParametros(); // current: nothing written
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa_parametro")), linhas);

    // A company without rows forces a registration; values users changed survive it.
    admin->exec(QStringLiteral("UPDATE parametro SET par_valor = 'meu valor', par_nome = 'renomeado' WHERE id = 2"));
    admin->exec(QStringLiteral(
        "UPDATE empresa_parametro SET emp_par_valor = 'True' WHERE id_parametro = 56 AND id_empresa = 1"));
    // The stored version is already current, so this company is the only reason for the next call
    // to write. It receives its own 77 rows, while the rows of companies 1 and 2 stay as they are.
    admin->exec(QStringLiteral("INSERT INTO empresa VALUES (3, 'Nova')"));
    RodaParametros();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa_parametro WHERE id_empresa = 3")), 77);
    EXPECT_EQ(valor(QStringLiteral("SELECT par_valor || '/' || par_nome FROM parametro WHERE id = 2")),
              QStringLiteral("meu valor/renomeado"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT emp_par_valor FROM empresa_parametro WHERE id_parametro = 56 AND id_empresa = 1")),
        QStringLiteral("True"));
}

// A fresh installation's folder settings name folders of this workstation: the backup copies under the data
// folder, the NFS-e schemas where the installation puts them beside the program.
TEST_F(CatalogoTest, FolderSettingsDefaultToFoldersOfThisWorkstation)
{
    QTemporaryDir programa;
    ASSERT_TRUE(programa.isValid());
    // The program folder is a setting shared by the whole process, and the defaults are worked out
    // from it while RodaParametros runs. It is therefore changed just for that call and put back
    // before the checks, so that later tests find the folder they expect.
    const QString anterior = PastaPrograma();
    setPastaPrograma(programa.path());
    RodaParametros();
    setPastaPrograma(anterior);
    // Built from the temporary folder itself, because the shared setting has been restored by now.
    // With the folder /tmp/x the first copy is expected in /tmp/x/dados/backup/copia1/, and the
    // closing slash is part of the stored value.
    const QString dados = programa.path() + QStringLiteral("/dados/");
    const struct
    {
        int parametro;
        QString pasta;
    } casos[] = {
        {PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_1, dados + QStringLiteral("backup/copia1/")},
        {PAR_CONFIGURACOES_BACKUP_ARMAZENAMENTO_LOCAL_DE_ARQUIVO_2, dados + QStringLiteral("backup/copia2/")},
        {PAR_FISCAL_NFSE_PASTA_SHEMAS, programa.path() + QStringLiteral("/Schemas/nfse/ABRASF/")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(valor(QStringLiteral("SELECT par_valor FROM parametro WHERE id = %1").arg(c.parametro)), c.pasta)
            << c.parametro;
}

TEST_F(CatalogoTest, ObsoleteTicketSwitchIsFoldedIntoTheLayout)
{
    // Recreates a row of an older installation. The registration has to remove parameter 63 and
    // carry its 'true' over to parameter 129, where both companies then hold 'Ticket L1', hence
    // the 2 at the end.
    admin->exec(QStringLiteral("INSERT INTO parametro (id, par_grupo, par_nome, par_valor, par_tipo) "
                               "VALUES (63, 'X', 'TICKET', 'true', 'B')"));
    RodaParametros();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM parametro WHERE id = 63")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM empresa_parametro WHERE id_parametro = 129 AND "
                                   "emp_par_valor = 'Ticket L1'")),
              2);
}

// A set keeps a repeated number once, so it comes out smaller than its list as soon as two rows
// share an id: 243 rows with one repetition give 242 numbers.
TEST(Catalogo, ConstantsAndRowsAgree)
{
    QSet<int> numeros;
    for (const TPermissaoCatalogo &p : CatalogoPermissoes())
        numeros.insert(p.id);
    EXPECT_EQ(numeros.size(), CatalogoPermissoes().size()) << "a permission number appears twice";
    QSet<int> parametros;
    for (const TParametroCatalogo &p : CatalogoParametros())
        parametros.insert(p.id);
    EXPECT_EQ(parametros.size(), CatalogoParametros().size()) << "a parameter number appears twice";
    EXPECT_TRUE(numeros.contains(PERM_CADASTROS_CONTADOR_INCLUIR));
    // Pins the number itself. Stored rows are found by it, so renumbering the constant would make
    // it point to another parameter in existing databases.
    EXPECT_EQ(PAR_VENDAS_CONFERENCIA_GERAR_NFENFCE_DO_DOCUMENTO, 123);
}
