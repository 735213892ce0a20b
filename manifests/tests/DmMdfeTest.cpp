// The MDF-e data module over the installed schema: generation from NF-e rows, loading and signing, and the
// authorisation and closing roads against the local MDF-e authority.
#include "manifests/unDmMDFE.h"

#include "manifests/uImpressaoMDFe.h"
#include "manifests/unDmMdfeGerencial.h"
#include "manifests/unMDFeGerencial.h"
#include "monitor/uEnviosMonitor.h"
#include "monitor/uFilaMonitor.h"
#include "monitor/unMonitorKivo.h"

#include "issuing/tests/TesteNfe.h"
#include "testing/TrocaGancho.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DFeTestSupport.h"
#include "testing/DoisAtores.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include "core/unDmRelatorios.h"

#include <QRegularExpression>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QPrinter>
#include <QFile>
#include <QProcess>

#include <ctime>
#include <functional>
#include <latch>
#include <memory>
#include <regex>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#undef emit
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/tests/MDFeTesteSupport.h"

using namespace pmdfe;

namespace
{
// Check digit of a 43-digit key, computed here by the published rule (weights 2..9 from the right).
int Mod11(const QString &k)
{
    // Digits are taken from the right with weights 2 to 9. For the 43 digits ChaveNFe builds for
    // number 1 the weighted sum is 303, 303 % 11 is 6 and the check digit is 5.
    int soma = 0, peso = 2;
    for (int i = k.size() - 1; i >= 0; --i)
    {
        soma += (k[i].unicode() - '0') * peso;
        // After weight 9 the cycle starts again at 2, so the ninth digit from the right weighs the
        // same as the first.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which does not fit in one digit, so both become
    // 0.
    return r < 2 ? 0 : 11 - r;
}

// Builds an NF-e key of 44 digits: 25 fixed ones, the number padded to 9, 9 more fixed ones and
// the check digit. The number is the sole part that varies, so two notes of one test need
// different numbers to have different keys. Number 1 enters as 000000001; a number of more than 9
// digits would make the key too long.
QString ChaveNFe(int nnf)
{
    const QString k = QStringLiteral("5126011122233300018155001") +
                      QStringLiteral("%1").arg(nnf, 9, 10, QLatin1Char('0')) + QStringLiteral("100000001");
    return k + QString::number(Mod11(k));
}

// Base fixture: a database with the installed schema, one issuing company and a fresh module whose
// messages and questions go to `pergunta`. The helpers write rows directly through the `admin`
// connection while the module works on its own connections, so what a test reads back through them
// is what the module has committed, not what it still holds in an open transaction.
class DmMdfeTest : public TTesteComDM
{
public:
    void SetUp() override
    {
        // This can end the set-up with the test marked as skipped. The fixtures built on this one
        // therefore look at IsSkipped() after calling it, before they touch the database or the
        // module.
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        mdfe = std::make_unique<TDmMDFE>();
        mdfe->setPergunta(&pergunta);
        // The expectations of the tests are read from this row: city 3550308 gives the manifest
        // its starting state SP and code 35, and the postcode begins with a zero on purpose,
        // because a numeric column or field drops it (1001000) and the editor has to put it back
        // (01001000).
        sql(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_ie = '110042490114', emp_nome = "
                           "'EMPRESA TESTE LTDA', emp_fantasia = 'TESTE', emp_endereco = 'RUA DAS FLORES', "
                           "emp_endereco_numero = '100', emp_bairro = 'CENTRO', emp_cep = '01001000', emp_fone = "
                           "'1133334444', id_cidade = 3550308 WHERE id = 1"));
        // Parameter 6 is the company's environment: "2" makes manifests in homologation (tpamb 2),
        // "1" in production. Tests that change it check what happens when company and manifest
        // disagree.
        parametroEmpresa(6, QStringLiteral("2"));
    }

    TDBResult sql(const QString &texto, const TDBParams &p = {}) { return admin->exec(texto, p); }
    // A query that returns no row, or a null, gives 0 here. An expected 0 therefore does not tell
    // a missing row from a stored zero; tests that need the difference look at the rows
    // themselves.
    int inteiro(const QString &texto, const TDBParams &p = {}) { return sql(texto, p).rows.value(0).value(0).toInt(); }
    // Gives company 1 its own value for a parameter. The parameter row is created if the schema
    // lacks it and marked as per company; the old company value is deleted before the insert, so a
    // test may call this again with another value and still leave a single row.
    void parametroEmpresa(int id, const QString &valor)
    {
        const TDBParams p{{QStringLiteral("id"), id}, {QStringLiteral("v"), valor}};
        sql(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_valor, par_tipo) "
                           "VALUES (:id, true, 'FISCAL', 'TESTE', :v, 'C') ON CONFLICT (id) DO UPDATE SET "
                           "par_empresa = true"),
            p);
        sql(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = :id AND id_empresa = 1"), p);
        sql(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) VALUES (:id, 1, "
                           ":v)"),
            p);
    }
    // Sets the value on the parameter itself and marks it as not per company. It is a plain
    // update: a parameter id that the installed schema does not have is left absent, without an
    // error.
    void parametroSistema(int id, const QString &valor)
    {
        sql(QStringLiteral("UPDATE parametro SET par_valor = :v, par_empresa = false WHERE id = :id"),
            {{QStringLiteral("id"), id}, {QStringLiteral("v"), valor}});
    }

    // An NF-e of company 1 in `status` to a recipient of municipality `cmun` (`xmun`, state `uf`), of total `vnf`
    // and volumes of gross weights `pesos`; returns its id.
    int nota(int nnf, int cmun, const QString &xmun, const QString &uf, double vnf, QVector<double> pesos = {},
             int status = 1)
    {
        // The recipient, the total and the transport rows all hang on the id returned here. The
        // status defaults to 1, the one a generation accepts; the refusal test passes 0 to get a
        // note that is not approved.
        const int id = inteiro(
            QStringLiteral("INSERT INTO nfe (versao, id_chave, id_status, id_operacao, id_empresa, entsai) VALUES "
                           "('4.00', :k, :s, 9, 1, 'S') RETURNING id"),
            {{QStringLiteral("k"), ChaveNFe(nnf)}, {QStringLiteral("s"), status}});
        const TDBParams p{{QStringLiteral("id"), id}};
        sql(QStringLiteral("INSERT INTO nfe_dest (id_nfe, xnome, cmun, xmun, uf) VALUES (:id, 'CLIENTE', :c, :x, :u)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("c"), cmun},
             {QStringLiteral("x"), xmun},
             {QStringLiteral("u"), uf}});
        sql(QStringLiteral("INSERT INTO nfe_total_icmstot (id_nfe, vnf) VALUES (:id, :v)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("v"), vnf}});
        // The volumes belong to the transport row, not to the note, so its id is needed first.
        // With an empty `pesos` the note has a transport row without volumes and adds nothing to
        // the gross weight of the manifest.
        const int tr = inteiro(QStringLiteral("INSERT INTO nfe_transp (id_nfe) VALUES (:id) RETURNING id"), p);
        for (double peso : pesos)
            sql(QStringLiteral("INSERT INTO nfe_transp_vol (id_nfe_transp, pesob) VALUES (:t, :p)"),
                {{QStringLiteral("t"), tr}, {QStringLiteral("p"), peso}});
        return id;
    }
    // The vehicle and the driver the look-ups choose.
    void cadastros()
    {
        // The plate is stored in lower case on purpose: the manifest must carry it as ABC1D23.
        // Each call inserts another vehicle and another driver and makes them the current ones,
        // which the refusal test uses to have one vehicle left after deleting the chosen one.
        veiculo = inteiro(QStringLiteral(
            "INSERT INTO veiculo_transporte (vei_tra_codigo, vei_tra_descricao, vei_tra_placa, vei_tra_renavan, "
            "vei_tra_tara, vei_tra_capkg, vei_tra_tprod, vei_tra_tpcar, vei_tra_uf) VALUES ('7', 'CAMINHAO', "
            "'abc1d23', '12345678901', 5000, 12000, '02', '02', 'SP') RETURNING id"));
        condutor = inteiro(QStringLiteral("INSERT INTO veiculo_condutor (vei_con_nome, vei_con_cpf) VALUES ('JOSE "
                                          "MOTORISTA', '52998224725') RETURNING id"));
        // The two hooks stand in for the look-up windows. They capture the fixture, not the id, so
        // they return whatever `veiculo` and `condutor` hold when the generation asks; a test that
        // wants a cancelled look-up replaces them with one that returns 0.
        mdfe->EscolheVeiculo = [this](const QString &) { return veiculo; };
        mdfe->EscolheCondutor = [this](const QString &) { return condutor; };
    }
    int gera(const QVector<int> &ids, bool fila = false)
    {
        QStringList l;
        for (int id : ids)
            l << QString::number(id);
        int id = 0;
        // A failure is recorded with EXPECT because a fatal assertion cannot be used in a function
        // that returns a value. The caller has to check the result: `id` starts at 0, which is why
        // tests assert that it is greater than 0 before going on.
        EXPECT_TRUE(mdfe->GerarMdfe(l, 18, fila, &id)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        return id;
    }
    int conta(const char *tabela)
    {
        // The table name is joined into the text because a bound parameter cannot name a table.
        // The callers pass literals.
        return inteiro(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    }

    // Declared before `mdfe`, which keeps a pointer to it: members are destroyed in reverse order,
    // so the module goes first and its pointer stays valid for its whole life.
    TPerguntaTeste pergunta;
    std::unique_ptr<TDmMDFE> mdfe;
    int veiculo = 0, condutor = 0;
};

// The main path of a generation with three notes. Notes 1 and 3 go to the same city, so they share
// one unloading municipality: 2 municipality rows, 3 note rows, and 2 of these under 5103403. Note
// 3 has no volumes, which shows that a note without weight still counts in number and value.
TEST_F(DmMdfeTest, TresNotasEmDoisMunicipiosDeMT)
{
    cadastros();
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 100.10, {10.5, 2.25});
    const int b = nota(2, 5108402, QStringLiteral("VARZEA GRANDE"), QStringLiteral("MT"), 50.00, {7});
    const int c = nota(3, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 25.55);
    const int id = gera({a, b, c});
    ASSERT_GT(id, 0);
    EXPECT_EQ(conta("mdfe"), 1);
    const TDBResult m = sql(QStringLiteral("SELECT id_status, id_chave, id_operacao, id_xml FROM mdfe"));
    // Status 0 is a manifest in edition, and the key stays "0" until the first load of the
    // manifest computes it. The tests of signing and importing start from this state.
    EXPECT_EQ(m.rows[0][0].toInt(), 0);
    EXPECT_EQ(m.rows[0][1].toString(), QStringLiteral("0"));
    EXPECT_EQ(m.rows[0][2].toInt(), 18);
    EXPECT_FALSE(m.rows[0][3].isNull());
    // The manifest's XML row exists before it is signed, empty and marked as a manifest's.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM xml WHERE id = %1 AND bd = 999 AND xml_arquivo IS NULL")
                          .arg(m.rows[0][3].toInt())),
              1);
    EXPECT_EQ(conta("mdfe_doc_mun"), 2);
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM mdfe_doc_mun_nfe n JOIN mdfe_doc_mun m ON m.id = "
                                     "n.id_mdfe_doc_mun WHERE m.cmundescarga = 5103403")),
              2);
    const TDBResult t = sql(QStringLiteral("SELECT qnfe, vcarga, qcarga, cuni FROM mdfe_tot"));
    EXPECT_EQ(t.rows[0][0].toInt(), 3);
    // The value adds up the three notes, 100.10 + 50.00 + 25.55 = 175.65; the weight adds the
    // volumes, 10.5 + 2.25 + 7 = 19.75, with nothing from the third note.
    EXPECT_DOUBLE_EQ(t.rows[0][1].toDouble(), 100.10 + 50.00 + 25.55);
    EXPECT_DOUBLE_EQ(t.rows[0][2].toDouble(), 10.5 + 2.25 + 7);
    EXPECT_EQ(t.rows[0][3].toString(), QStringLiteral("01"));
    const TDBResult i = sql(QStringLiteral("SELECT ufini, uffim, mod, cuf, tpamb, tpemit, modal FROM mdfe_ide"));
    // The trip starts in the state of the issuer's city and ends in that of the recipients; 35 is
    // the IBGE code of SP, and the environment 2 comes from company parameter 6.
    EXPECT_EQ(i.rows[0][0].toString(), QStringLiteral("SP"));
    EXPECT_EQ(i.rows[0][1].toString(), QStringLiteral("MT"));
    EXPECT_EQ(i.rows[0][2].toString(), QStringLiteral("58"));
    EXPECT_EQ(i.rows[0][3].toInt(), 35);
    EXPECT_EQ(i.rows[0][4].toInt(), 2);
    EXPECT_EQ(i.rows[0][5].toInt(), 2);
    EXPECT_EQ(i.rows[0][6].toInt(), 1);
    const TDBResult v = sql(QStringLiteral("SELECT v.placa, v.id_veiculo_transporte, c.xnome, c.cpf FROM "
                                           "mdfe_rodo_veictracao v JOIN mdfe_rodo_veictracao_condutor c ON "
                                           "c.id_mdfe_rodo_veictracao = v.id"));
    EXPECT_EQ(v.rows[0][0].toString(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(v.rows[0][1].toInt(), veiculo);
    EXPECT_EQ(v.rows[0][3].toString(), QStringLiteral("52998224725"));
    // The generation opened its own transaction and must have closed it. One left open would keep
    // its locks and hide the rows from other workstations.
    EXPECT_FALSE(DM->unConnAux->inTransaction());
}

// The issuer's rows come from the company's register; the number and series from the operation's numbering of the
// company, one more each time and taken only by a generation that is kept; a queued generation has its request.
TEST_F(DmMdfeTest, EmitenteDaEmpresaNumeroDaSerieDaOperacaoEPedidoDaFila)
{
    cadastros();
    // The numbering row is made by hand so that the expected numbers are known. It holds the last
    // number used: with 41 stored, the first manifest gets 42 and the row moves to 42.
    sql(QStringLiteral("DELETE FROM tipo_operacao_numero WHERE id_tipo_operacao = 41 AND id_empresa = 1"));
    sql(QStringLiteral("INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia, "
                       "tip_ope_num_serie) VALUES (900, 41, 1, 41, 3)"));
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {1});
    const int primeiro = gera({a});
    ASSERT_GT(primeiro, 0);
    const TDBResult e = sql(QStringLiteral("SELECT e.cnpj, e.ie, e.xnome, e.xfant, d.xlgr, d.nro, d.xbairro, d.cmun, "
                                           "d.xmun, d.cep, d.uf, d.fone FROM mdfe_emit e JOIN mdfe_emit_enderemit d ON "
                                           "d.id_mdfe_emit = e.id WHERE e.id_mdfe = :m"),
                            {{QStringLiteral("m"), primeiro}});
    ASSERT_EQ(e.rows.size(), 1);
    // The expected values come from the company row written in SetUp, apart from the city name,
    // which that row does not hold. The postcode appears as 1001000, without its leading zero, in
    // the stored address.
    const std::pair<const char *, const char *> emitente[] = {{"cnpj", "11222333000181"},
                                                              {"ie", "110042490114"},
                                                              {"xnome", "EMPRESA TESTE LTDA"},
                                                              {"xfant", "TESTE"},
                                                              {"xlgr", "RUA DAS FLORES"},
                                                              {"nro", "100"},
                                                              {"xbairro", "CENTRO"},
                                                              {"cmun", "3550308"},
                                                              {"xmun", "São Paulo"},
                                                              {"cep", "1001000"},
                                                              {"uf", "SP"},
                                                              {"fone", "1133334444"}};
    for (const auto &[coluna, esperado] : emitente)
        EXPECT_EQ(e.value(0, QLatin1String(coluna)).toString(), QString::fromUtf8(esperado)) << coluna;
    const auto numero = [&](int m) {
        return sql(QStringLiteral("SELECT nmdf, serie FROM mdfe_ide WHERE id_mdfe = :m"), {{QStringLiteral("m"), m}});
    };
    EXPECT_EQ(numero(primeiro).text(0, QStringLiteral("nmdf")), QStringLiteral("42"));
    EXPECT_EQ(numero(primeiro).integer(0, QStringLiteral("serie")), 3);
    EXPECT_EQ(conta("mdfe_autorizacao"), 0) << "a generation for edition has no request";

    TDBConnection &aux = *DM->unConnAux;
    {
        // The outer transaction is opened on the module's own connection, so the generation runs
        // inside it and leaves the commit to it. Rolling it back must undo the number taken along
        // with the manifest, otherwise the series would have a gap.
        TDBTransaction externa(aux);
        ASSERT_GT(gera({a}), 0);
        externa.rollback();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT tip_ope_num_sequencia FROM tipo_operacao_numero WHERE id = 900")), 42)
        << "a generation rolled back gives its number back";

    // With `fila` true the manifest is stored already in state 6, the queue, and its request row
    // is made in the same generation. It takes 43, which also confirms that the rolled-back
    // generation did not use up a number.
    const int fila = gera({a}, true);
    ASSERT_GT(fila, 0);
    EXPECT_EQ(numero(fila).text(0, QStringLiteral("nmdf")), QStringLiteral("43"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_status FROM mdfe WHERE id = %1").arg(fila)), 6);
    const TDBResult pedido =
        sql(QStringLiteral("SELECT id_mdfe, mdfe_aut_env_cstat, mdfe_aut_proc_cstat FROM mdfe_autorizacao"));
    ASSERT_EQ(pedido.rows.size(), 1);
    EXPECT_EQ(pedido.integer(0, QStringLiteral("id_mdfe")), fila);
    // Both answer codes null is what a request looks like before anything was sent: the envelope
    // code is filled by the answer to the batch, the other by the protocol.
    EXPECT_TRUE(pedido.isNull(0, QStringLiteral("mdfe_aut_env_cstat")));
    EXPECT_TRUE(pedido.isNull(0, QStringLiteral("mdfe_aut_proc_cstat")));
}

// What the editor reads of a generated MDF-e, group by group, and what a save of its additional data, road and
// issuer writes back: an empty text is stored as none, a missing one-per-MDF-e row is created; inside a caller's
// guard that rolls back, the save leaves nothing.
TEST_F(DmMdfeTest, EditorCarregaCadaGrupoEGravaAdicionaisRodoviarioEEmitente)
{
    cadastros();
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 100.10, {10.5});
    const int b = nota(2, 5108402, QStringLiteral("VARZEA GRANDE"), QStringLiteral("MT"), 50, {7});
    const int id = gera({a, b});
    ASSERT_GT(id, 0);
    const TDBParams m{{QStringLiteral("m"), id}};
    // The owner of the vehicle: no routine of the program writes it.
    sql(QStringLiteral("INSERT INTO mdfe_rodo_veictracao_prop (id, id_mdfe_rodo_veictracao, cpf, rntrc, xnome, ie, uf, "
                       "tpprop) SELECT 9001, t.id, '11144477735', '87654321', 'DONO', 'ISENTO', 'MT', 2 FROM mdfe_rodo "
                       "r JOIN mdfe_rodo_veictracao t ON t.id_mdfe_rodo = r.id WHERE r.id_mdfe = :m"),
        m);
    TDmMdfeGerencial editor;
    std::optional<TMdfeEdicao> e = editor.Carrega(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->resumo.id, id);
    EXPECT_EQ(e->resumo.ufini, QStringLiteral("SP"));
    EXPECT_EQ(e->resumo.uffim, QStringLiteral("MT"));
    EXPECT_EQ(e->resumo.tpamb, 2);
    EXPECT_EQ(e->versao, QStringLiteral("3.00"));
    EXPECT_EQ(e->cuf, 35);
    EXPECT_EQ(e->tpemit, 2);
    EXPECT_EQ(e->modal, 1);
    EXPECT_EQ(e->tptransp, 0);
    EXPECT_EQ(e->munCarrega, QStringLiteral("São Paulo"));
    // The editor returns the same issuer data as the stored rows, with one difference: the
    // postcode is back to eight digits, 01001000.
    const std::pair<QString, const char *> emitente[] = {
        {e->cnpj, "11222333000181"}, {e->ie, "110042490114"},     {e->xnome, "EMPRESA TESTE LTDA"},
        {e->xfant, "TESTE"},         {e->xlgr, "RUA DAS FLORES"}, {e->nro, "100"},
        {e->xbairro, "CENTRO"},      {e->cep, "01001000"},        {e->uf, "SP"},
        {e->fone, "1133334444"},     {e->xmun, "São Paulo"}};
    for (const auto &[lido, esperado] : emitente)
        EXPECT_EQ(lido, QString::fromUtf8(esperado));
    EXPECT_EQ(e->cmun, 3550308);
    ASSERT_EQ(e->municipios.size(), 2);
    EXPECT_EQ(e->municipios[0].cmun, 5103403);
    EXPECT_EQ(e->municipios[0].xmun, QStringLiteral("CUIABA"));
    ASSERT_EQ(e->municipios[0].nfes.size(), 1);
    EXPECT_EQ(e->municipios[0].nfes[0].idNfe, a);
    EXPECT_EQ(e->municipios[0].nfes[0].chnfe, ChaveNFe(1));
    ASSERT_EQ(e->municipios[1].nfes.size(), 1);
    EXPECT_EQ(e->municipios[1].nfes[0].idNfe, b);
    EXPECT_EQ(e->qnfe, 2);
    // The value is compared as Currency made from text, an exact decimal, so 100.10 + 50 is
    // checked to the cent without binary rounding. The weight, 10.5 + 7, is exact in a double.
    EXPECT_EQ(e->vcarga, Currency::fromText("150.10"));
    EXPECT_DOUBLE_EQ(e->qcarga, 17.5);
    EXPECT_EQ(e->cuni, QStringLiteral("01"));
    EXPECT_EQ(e->placa, QStringLiteral("ABC1D23"));
    EXPECT_EQ(e->renavam, QStringLiteral("12345678901"));
    EXPECT_EQ(e->tara, 5000);
    EXPECT_EQ(e->capkg, 12000);
    EXPECT_EQ(e->veicUf, QStringLiteral("SP"));
    EXPECT_EQ(e->propNome, QStringLiteral("DONO"));
    EXPECT_EQ(e->propCpf, QStringLiteral("11144477735"));
    EXPECT_EQ(e->propRntrc, QStringLiteral("87654321"));
    EXPECT_EQ(e->propTpprop, 2);
    ASSERT_EQ(e->condutores.size(), 1);
    EXPECT_EQ(e->condutores[0].cpf, QStringLiteral("52998224725"));
    // An id without a manifest gives no edition at all instead of an empty one, so a caller can
    // tell "not found" from "blank".
    EXPECT_EQ(editor.Carrega(id + 1000), std::nullopt);

    e->infcpl = QStringLiteral("ENTREGAR PELA MANHA");
    // Clearing the text checks the rule for empty fields: it has to reach the table as NULL, which
    // the count of rows with a null `infadfisco` confirms after the save.
    e->infadfisco.clear();
    e->rntrc = QStringLiteral("12345678");
    e->xfant = QStringLiteral("NOVA");
    // Removing the address row forces the save to create it again from the edition in memory.
    // Without this the test would show updates but not the creation of a missing row.
    sql(QStringLiteral("DELETE FROM mdfe_emit_enderemit"));
    // The names tell Grava which groups of the edition to write; here they are the additional
    // data, the road data and the issuer, the three that were changed above.
    const QSet<QString> conjuntos{QStringLiteral("qrMDFE_infadic"), QStringLiteral("qrMDFE_rodo"),
                                  QStringLiteral("qrMDFE_emit")};
    // One line of text holds what the save may change, so that before and after can be compared in
    // one step. concat_ws leaves out null values together with their separator, so the line has
    // fewer parts while a text is unset; the last part is the number of address rows. The id is
    // put in by text replacement because the query is passed without parameters.
    auto retrato = [&] {
        return valor(QStringLiteral("SELECT concat_ws('|', (SELECT infcpl FROM mdfe_infadic WHERE id_mdfe = :m), "
                                    "(SELECT rntrc FROM mdfe_rodo WHERE id_mdfe = :m), (SELECT xfant FROM mdfe_emit "
                                    "WHERE id_mdfe = :m), (SELECT COUNT(*) FROM mdfe_emit_enderemit))")
                         .replace(QLatin1String(":m"), QString::number(id)));
    };
    const QString antes = retrato();
    {
        // The editor saves through `unConn`, so the caller's guard has to be on that connection. A
        // guard on the auxiliary connection, which the generation uses, would not contain this
        // save.
        TDBTransaction externa(*DM->unConn);
        editor.Grava(*e, conjuntos);
        EXPECT_TRUE(DM->unConn->inTransaction()) << "the caller's guard keeps the commit";
        externa.rollback();
    }
    EXPECT_EQ(retrato(), antes);

    // The same edition is saved a second time, now without a guard: the save opens and commits its
    // own transaction. That the first attempt was rolled back also shows that `e` itself was not
    // used up by it.
    editor.Grava(*e, conjuntos);
    EXPECT_FALSE(DM->unConn->inTransaction());
    EXPECT_EQ(retrato(), QStringLiteral("ENTREGAR PELA MANHA|12345678|NOVA|1"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM mdfe_infadic WHERE infadfisco IS NULL")), 1);
    const std::optional<TMdfeEdicao> lido = editor.Carrega(id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->infcpl, QStringLiteral("ENTREGAR PELA MANHA"));
    EXPECT_EQ(lido->rntrc, QStringLiteral("12345678"));
    EXPECT_EQ(lido->xlgr, QStringLiteral("RUA DAS FLORES")) << "the address row made again from the edition";
    EXPECT_EQ(lido->cep, QStringLiteral("01001000"));
    EXPECT_EQ(lido->cmun, 3550308);
}

// The editor's state lists carry the IBGE code of each state, in the order of the abbreviations; a municipality
// code is looked up in the city register.
TEST_F(DmMdfeTest, EditorListaEstadosPelaSiglaComOCodigoIbgeEAchaMunicipioPeloCodigo)
{
    TDmMdfeGerencial editor;
    const QVector<TMdfeUf> ufs = editor.Estados();
    QMap<QString, int> porSigla;
    for (int i = 0; i < ufs.size(); ++i)
    {
        porSigla[ufs[i].sigla] = ufs[i].id;
        // Strictly smaller than the next one also excludes duplicates: a state listed twice would
        // fail here as well as one out of order.
        if (i > 0)
        {
            EXPECT_LT(ufs[i - 1].sigla, ufs[i].sigla) << "position " << i;
        }
    }
    const std::pair<const char *, int> ibge[] = {{"AC", 12}, {"SP", 35}, {"MS", 50}, {"MT", 51}, {"DF", 53}};
    for (const auto &[sigla, codigo] : ibge)
    {
        SCOPED_TRACE(sigla);
        ASSERT_TRUE(porSigla.contains(QLatin1String(sigla)));
        EXPECT_EQ(porSigla.value(QLatin1String(sigla)), codigo);
    }
    EXPECT_EQ(editor.NomeMunicipio(3550308), std::optional<QString>(QStringLiteral("São Paulo")));
    EXPECT_EQ(editor.NomeMunicipio(9999999), std::nullopt);
}

// What the console reads of a manifest for its commands: its state and stored XML, and its row in the list with
// the company's name.
TEST_F(DmMdfeTest, ConsoleLeEstadoXmlELinhaDoManifesto)
{
    cadastros();
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 100.10, {10.5});
    const int id = gera({a});
    ASSERT_GT(id, 0);
    TDmMdfeGerencial console;
    EXPECT_EQ(console.Status(id), 0) << "a generated manifest is in edition";
    EXPECT_EQ(console.IdXml(id), inteiro(QStringLiteral("SELECT id_xml FROM mdfe WHERE id = %1").arg(id)));
    // The answer for a missing manifest differs between the two calls: the state is -1, because 0
    // is a real state (in edition), while the XML id is 0.
    EXPECT_EQ(console.Status(id + 1000), -1);
    EXPECT_EQ(console.IdXml(id + 1000), 0);

    const TDBResult lista = console.Lista();
    ASSERT_EQ(lista.rows.size(), 1);
    EXPECT_EQ(lista.integer(0, QStringLiteral("id")), id);
    EXPECT_EQ(lista.text(0, QStringLiteral("emp_nome")),
              valor(QStringLiteral("SELECT emp_nome FROM empresa WHERE id = 1")));
}

// NF-e of two companies: the first NF-e names the issuer and the other is carried under it. That company has no
// numbering of the operation yet: its first manifest is number 1.
TEST_F(DmMdfeTest, EmitenteDaPrimeiraNotaLevaAsOutras)
{
    cadastros();
    // A branch: the company's register row under another id, name and CNPJ.
    sql(QStringLiteral("INSERT INTO empresa SELECT (jsonb_populate_record(NULL::empresa, to_jsonb(e) || "
                       "'{\"id\": 2, \"emp_nome\": \"FILIAL TESTE LTDA\", \"emp_cnpj\": \"11222333000262\"}'))"
                       ".* FROM empresa e WHERE e.id = 1 ON CONFLICT (id) DO NOTHING"));
    // Makes sure that the branch has no numbering row, whatever the installed schema brings. The
    // number 1 expected at the end depends on it.
    sql(QStringLiteral("DELETE FROM tipo_operacao_numero WHERE id_empresa = 2"));
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {1});
    const int b = nota(2, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 20, {2});
    // Only the first note moves to the branch. The order of the ids passed to `gera` then decides
    // the issuer: `a` comes first, so company 2 issues and note `b`, of company 1, travels under
    // it.
    sql(QStringLiteral("UPDATE nfe SET id_empresa = 2 WHERE id = %1").arg(a));
    const int id = gera({a, b});
    ASSERT_GT(id, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT id_empresa FROM mdfe WHERE id = %1").arg(id)), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT xnome FROM mdfe_emit WHERE id_mdfe = %1").arg(id)),
              QStringLiteral("FILIAL TESTE LTDA"));
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 2);
    EXPECT_DOUBLE_EQ(sql(QStringLiteral("SELECT vcarga FROM mdfe_tot")).rows[0][0].toDouble(), 30.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT nmdf FROM mdfe_ide WHERE id_mdfe = %1").arg(id)), QStringLiteral("1"));
}

// Every recipient in the issuer's own state: the trip ends where it starts, in one unloading municipality.
TEST_F(DmMdfeTest, DescargaNoProprioEstadoTerminaNele)
{
    cadastros();
    const int a = nota(1, 3509502, QStringLiteral("CAMPINAS"), QStringLiteral("SP"), 10, {1});
    const int b = nota(2, 3509502, QStringLiteral("CAMPINAS"), QStringLiteral("SP"), 5, {2});
    ASSERT_GT(gera({a, b}), 0);
    // The state where the trip ends is taken from the recipients also when it equals the starting
    // one; two notes to one city still make one municipality with both notes under it.
    const TDBResult i = sql(QStringLiteral("SELECT ufini, uffim FROM mdfe_ide"));
    EXPECT_EQ(i.rows[0][0].toString(), QStringLiteral("SP"));
    EXPECT_EQ(i.rows[0][1].toString(), QStringLiteral("SP"));
    EXPECT_EQ(conta("mdfe_doc_mun"), 1);
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qnfe FROM mdfe_tot")), 2);
}

// The same city code is spelled with and without an accent in the two notes. Municipalities are
// grouped by code alone: grouping by name as well would give two rows, and joining the notes by
// code to them would count each note twice, so the total of 10 + 20 = 30 guards against that.
TEST_F(DmMdfeTest, UmCodigoDeMunicipioComDoisNomesContaCadaNotaUmaVez)
{
    cadastros();
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {1});
    const int b = nota(2, 5103403, QStringLiteral("CUIABÁ"), QStringLiteral("MT"), 20, {2});
    ASSERT_GT(gera({a, b}), 0);
    EXPECT_EQ(conta("mdfe_doc_mun"), 1);
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 2);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT qnfe FROM mdfe_tot")), 2);
    EXPECT_DOUBLE_EQ(sql(QStringLiteral("SELECT vcarga FROM mdfe_tot")).rows[0][0].toDouble(), 30.0);
}

// The driver's look-up cancelled: the manifest is made with an empty driver. An NF-e whose recipient row is missing
// is carried by no unloading municipality and left out of the totals.
TEST_F(DmMdfeTest, SemCondutorEscolhidoENotaSemDestinatario)
{
    cadastros();
    // Zero from the driver's look-up is accepted, unlike zero from the vehicle's, which refuses
    // the generation (see the refusal cases).
    mdfe->EscolheCondutor = [](const QString &) { return 0; };
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {2});
    const int b = nota(2, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 20, {3});
    // Without a recipient there is no city to unload the note in. It is left out of the
    // municipalities and so also out of the count, value and weight, which are those of note `a`:
    // 1, 10 and 2.
    sql(QStringLiteral("DELETE FROM nfe_dest WHERE id_nfe = %1").arg(b));
    ASSERT_GT(gera({a, b}), 0);
    const TDBResult c = sql(QStringLiteral("SELECT coalesce(xnome, '') || '|' || coalesce(cpf, '') FROM "
                                           "mdfe_rodo_veictracao_condutor"));
    ASSERT_EQ(c.rows.size(), 1);
    // A single bar means that the row exists with both name and CPF empty; coalesce is needed
    // because joining a null in SQL would make the whole text null.
    EXPECT_EQ(c.rows[0][0].toString(), QStringLiteral("|"));
    EXPECT_EQ(conta("mdfe_doc_mun"), 1);
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 1);
    const TDBResult t = sql(QStringLiteral("SELECT qnfe, vcarga, qcarga FROM mdfe_tot"));
    EXPECT_EQ(t.rows[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(t.rows[0][1].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(t.rows[0][2].toDouble(), 2.0);
}

// Each case prepares its own rows, asks for a generation that has to be refused, and then checks
// that the last message is the expected one and that no manifest, identification or XML row and no
// open transaction remains.
TEST_F(DmMdfeTest, RecusasNaoGravamNadaNemDeixamTransacao)
{
    struct Caso
    {
        const char *nome;
        // Prepares the rows and returns the ids to pass to the generation. It receives the fixture
        // as an argument and is run inside the loop, after the tables have been emptied, not while
        // the list of cases is being built.
        std::function<QStringList(DmMdfeTest &)> prepara;
        int operacao;
        const char *mensagem;
    };
    const QVector<Caso> casos{
        {"estados diferentes",
         [](DmMdfeTest &t) {
             t.cadastros();
             return QStringList{
                 QString::number(t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10)),
                 QString::number(t.nota(2, 5208707, QStringLiteral("GOIANIA"), QStringLiteral("GO"), 10))};
         },
         18, "SEFAZ não permite descarga em estados diferentes!"},
        {"operação", [](DmMdfeTest &) { return QStringList{QStringLiteral("1")}; }, 0, "Operação inválida!"},
        {"lista vazia", [](DmMdfeTest &) { return QStringList{}; }, 18, "Nenhum documento selecionado!"},
        {"sem veículos",
         [](DmMdfeTest &t) {
             // No call to `cadastros` here: the loop has just emptied the vehicle table, and the
             // note itself is valid, so the missing vehicle is what refuses the generation.
             return QStringList{QString::number(t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 1))};
         },
         18, "É obrigatório o cadastro prévio de Veículos!"},
        {"nota não autorizada",
         [](DmMdfeTest &t) {
             t.cadastros();
             return QStringList{
                 QString::number(t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 1, {}, 0))};
         },
         18, "Status Atual da NFe inválido! Somente é permitido Nfe APROVADAS"},
        {"nenhum veículo escolhido",
         [](DmMdfeTest &t) {
             t.cadastros();
             t.mdfe->EscolheVeiculo = [](const QString &) { return 0; };
             return QStringList{QString::number(t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 1))};
         },
         18, "É obrigatório a seleção de um veículo!"},
        {"sem condutores",
         [](DmMdfeTest &t) {
             t.cadastros();
             t.sql(QStringLiteral("DELETE FROM veiculo_condutor"));
             return QStringList{QString::number(t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 1))};
         },
         18, "É obrigatório o cadastro prévio de Condutores!"},
        {"primeira nota inexistente",
         [](DmMdfeTest &t) {
             t.cadastros();
             const int n = t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 1);
             // The id that does not exist comes first, followed by a good one. The generation is
             // refused as if nothing had been selected, although the second note could be carried.
             return QStringList{QString::number(n + 1000), QString::number(n)};
         },
         18, "Nenhum documento selecionado!"},
        // Chosen in the look-up, removed from the register before it is read.
        {"veículo escolhido e excluído",
         [](DmMdfeTest &t) {
             t.cadastros();
             const int escolhido = t.veiculo;
             // The second call adds another vehicle, so one is left in the register after the
             // first is deleted. Otherwise the case would stop earlier, at the message that asks
             // for a vehicle to be registered.
             t.cadastros();
             t.sql(QStringLiteral("DELETE FROM veiculo_transporte WHERE id = %1").arg(escolhido));
             t.mdfe->EscolheVeiculo = [escolhido](const QString &) { return escolhido; };
             return QStringList{QString::number(t.nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 1))};
         },
         18, "É obrigatório a seleção de um veículo!"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so notes, vehicles and drivers are removed before each of
        // them. The message record is cleared too, so that its last entry belongs to the current
        // case.
        sql(QStringLiteral("DELETE FROM nfe"));
        sql(QStringLiteral("DELETE FROM veiculo_transporte"));
        sql(QStringLiteral("DELETE FROM veiculo_condutor"));
        pergunta.Limpa();
        // Counted before the refusal and compared after it: a generation creates the manifest's
        // XML row along with the others, and a refused one must not leave it behind.
        const int xmls = conta("xml");
        const QStringList l = c.prepara(*this);
        EXPECT_FALSE(mdfe->GerarMdfe(l, c.operacao, false));
        ASSERT_FALSE(pergunta.Registro().isEmpty());
        EXPECT_TRUE(pergunta.Registro().last().contains(QString::fromUtf8(c.mensagem)))
            << pergunta.Registro().last().toStdString();
        EXPECT_EQ(conta("mdfe"), 0);
        EXPECT_EQ(conta("mdfe_ide"), 0);
        EXPECT_EQ(conta("xml"), xmls);
        EXPECT_FALSE(DM->unConnAux->inTransaction());
    }
}

// ---- with the test certificate ------------------------------------------------------------------------------------

class DmMdfeAssinadoTest : public DmMdfeTest
{
public:
    // This runs after the base set-up because the company row and the module must exist.
    void SetUp() override
    {
        DmMdfeTest::SetUp();
        // A skip in the base set-up returns control here as if it had finished. Without this check
        // the lines below would use a module that was not created.
        if (IsSkipped())
            return;
        const kivotest::TCertificadosTeste &cert = kivotest::TCertificadosTeste::Instancia();
        // The certificate store: a folder holding the company's PFX, found by its serial number.
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("certs"))));
        // QFile::copy refuses to overwrite, so a file left in the folder has to go first.
        QFile::remove(dir.filePath(QStringLiteral("certs/a1.pfx")));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(cert.PFXModerno), dir.filePath(QStringLiteral("certs/a1.pfx"))));
        QProcess p;
        // The command prints a line such as "serial=0A1B"; the part after the equals sign is the
        // serial number that the company row needs so that the module finds the PFX in the folder.
        p.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-serial"),
                                            QStringLiteral("-in"), QString::fromStdString(cert.CertPEM)});
        ASSERT_TRUE(p.waitForFinished());
        const QString serie = QString::fromLatin1(p.readAllStandardOutput()).trimmed().section(QLatin1Char('='), 1);
        ASSERT_FALSE(serie.isEmpty());
        mdfe->PastaCertificados = dir.filePath(QStringLiteral("certs"));
        // The expiry is set relative to today, 30 days ahead, so that the set-up of the engine
        // accepts the certificate whenever the test runs.
        sql(QStringLiteral("UPDATE empresa SET emp_cert_numero_serie = :n, emp_cert_senha = :s, emp_cert_vencimento = "
                           "CURRENT_DATE + 30 WHERE id = 1"),
            {{QStringLiteral("n"), serie}, {QStringLiteral("s"), QString::fromStdString(cert.Senha)}});
        parametroEmpresa(113, QStringLiteral("libOpenSSL"));
        parametroEmpresa(114, QStringLiteral("cryOpenSSL"));
        parametroEmpresa(115, QStringLiteral("httpOpenSSL"));
        parametroEmpresa(116, QStringLiteral("xsLibXml2"));
        parametroSistema(11, QStringLiteral(KIVO_SCHEMAS_DIR "/mdfe/PL_MDFe_300b_NT012025_1.03"));
        cadastros();
        // The manifest is generated last. It has two municipalities with one note each, 100.10 +
        // 50 in value and 10.5 + 7 in weight; the figures 150.10 and 17.5 in later tests come from
        // here.
        id = gera({nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 100.10, {10.5}),
                   nota(2, 5108402, QStringLiteral("VARZEA GRANDE"), QStringLiteral("MT"), 50, {7})});
        ASSERT_GT(id, 0);
    }
    QString chave()
    {
        return sql(QStringLiteral("SELECT id_chave FROM mdfe WHERE id = %1").arg(id)).rows[0][0].toString();
    }
    int status() { return inteiro(QStringLiteral("SELECT id_status FROM mdfe WHERE id = %1").arg(id)); }
    // Returns the XML bytes linked to the manifest. While nothing has been stored the column is
    // null and the result is an empty string, so a search in it simply finds nothing.
    std::string xml()
    {
        return sql(QStringLiteral("SELECT x.xml_arquivo FROM mdfe m JOIN xml x ON x.id = m.id_xml WHERE m.id = %1")
                       .arg(id))
            .rows[0][0]
            .toByteArray()
            .toStdString();
    }
    int id = 0;
    QStringList log, debug;
};

// Follows the first load of a manifest: the key goes from "0" to 44 digits, is stored with its
// parts in the identification row, and the XML is stored signed. The set-up of the engine comes
// before the load because signing needs the certificate it selects.
TEST_F(DmMdfeAssinadoTest, PrimeiraCargaDaChaveValidaEAssinada)
{
    const QByteArray zona = qgetenv("TZ");
    qputenv("TZ", "UTC");
    tzset();
    // The deleter of this empty pointer runs when the test ends, also when a failed ASSERT returns
    // early, so the time zone does not stay UTC for the tests that follow.
    const std::shared_ptr<void> volta(nullptr, [zona](void *) {
        qputenv("TZ", zona);
        tzset();
    });
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(mdfe->ZOVaMDFe1(), id, -1))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(mdfe->CarregaMDFE(mdfe->ZOVaMDFe1(), id, log, debug, false));
    // ChaveAnterior is the key the manifest had before this load: "0" the first time, the full key
    // at the second load below.
    EXPECT_EQ(mdfe->ChaveAnterior(), QStringLiteral("0"));
    const QString k = chave();
    ASSERT_EQ(k.size(), 44) << k.toStdString();
    // The key is read by position, counted from 0: state at 0, issuer's CNPJ at 6, model 58 at 20,
    // the random code at 35 and the check digit at 43, which is worked out again here from the
    // first 43.
    EXPECT_EQ(k.right(1).toInt(), Mod11(k.left(43)));
    EXPECT_TRUE(k.startsWith(QStringLiteral("35")));
    EXPECT_EQ(k.mid(6, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(k.mid(20, 2), QStringLiteral("58"));
    const TDBResult i = sql(QStringLiteral("SELECT cmdf, cdv FROM mdfe_ide WHERE id_mdfe = %1").arg(id));
    // Compared as numbers because the code may start with zeros in the key that the stored text
    // need not have.
    EXPECT_EQ(i.rows[0][0].toString().toInt(), k.mid(35, 8).toInt());
    EXPECT_EQ(i.rows[0][1].toInt(), k.right(1).toInt());
    EXPECT_NE(i.rows[0][0].toString().toInt(), 0);
    const std::string x = xml();
    // Two separate checks of the same stored text: the first against the layout's schema, the
    // second of its signature by an outside tool. An empty result means that nothing was found
    // wrong.
    EXPECT_EQ(mdfeteste::Validar(x, "mdfe_v3.00.xsd"), "");
    EXPECT_EQ(mdfeteste::VerificarXmlsec(x), "");
    // Issued in São Paulo: the date-time carries its offset, as the company's NF-e, on a workstation in UTC too.
    EXPECT_TRUE(std::regex_search(x, std::regex("<dhEmi>[0-9-]{10}T[0-9:]{8}-03:00</dhEmi>"))) << x;
    // A second load of the unchanged MDF-e keeps its key.
    ASSERT_TRUE(mdfe->CarregaMDFE(mdfe->ZOVaMDFe1(), id, log, debug, false));
    EXPECT_EQ(mdfe->ChaveAnterior(), k);
    EXPECT_EQ(chave(), k);
}

// The set-up of the engine for an MDF-e: the company's certificate, state and the document's environment, the
// sending mode; an expired certificate or an unknown environment is told and refuses the set-up.
TEST_F(DmMdfeAssinadoTest, ConfiguracaoDoMotorPelaEmpresaEPeloManifesto)
{
    // The engine is one object that the module sets up again and again, so the steps of this test
    // build on each other: first by manifest, then by company, then the refusals, with the rows
    // put back between them.
    TZOVaMDFe &e = mdfe->ZOVaMDFe1();
    // System parameter 112 chooses the sending mode: "1" is synchronous, "2" is by batch and later
    // query. The module and the engine both have to follow it.
    parametroSistema(112, QStringLiteral("1"));
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(e, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(e.Configuracoes().WebServices().Ambiente, taHomologacao);
    EXPECT_EQ(e.Configuracoes().WebServices().UF(), "SP");
    EXPECT_EQ(e.Configuracoes().WebServices().TimeOut(), 15000);
    EXPECT_EQ(e.Configuracoes().WebServices().Tentativas(), 10);
    EXPECT_EQ(e.Configuracoes().Certificados().NumeroSerie(),
              valor(QStringLiteral("SELECT emp_cert_numero_serie FROM empresa WHERE id = 1")).toStdString());
    EXPECT_TRUE(mdfe->EnvioSincrono());
    EXPECT_TRUE(e.WebServices().Enviar.Sincrono);
    parametroSistema(112, QStringLiteral("2"));
    // By the company alone the environment is its parameter.
    parametroEmpresa(6, QStringLiteral("1"));
    // With manifest 0 and company 1 there is no document to take the environment from, so it comes
    // from company parameter 6, here "1", production. With a manifest, the manifest's own
    // environment is used.
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(e, 0, 1));
    EXPECT_EQ(e.Configuracoes().WebServices().Ambiente, taProducao);
    EXPECT_FALSE(mdfe->EnvioSincrono());
    parametroEmpresa(6, QStringLiteral("2"));

    // Written as day/month/year because that is how the message shows the expiry date; the expiry
    // case below sets the same day through the database.
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    const struct
    {
        const char *nome;
        QString sql;
        QString mensagem;
    } casos[] = {
        {"certificado_vencido",
         QStringLiteral("UPDATE empresa SET emp_cert_vencimento = CURRENT_DATE - 1 WHERE id = 1"),
         QStringLiteral("Certificado venceu em ") + ontem + QStringLiteral(" !")},
        {"ambiente_do_manifesto_desconhecido",
         QStringLiteral("UPDATE mdfe_ide SET tpamb = 3 WHERE id_mdfe = %1").arg(id),
         QStringLiteral("Parâmetro \"TIPO AMBIENTE\" inválido 3 !")},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        sql(c.sql);
        pergunta.Limpa();
        EXPECT_FALSE(mdfe->ConfiguraZovamdfe(e, id, -1));
        EXPECT_TRUE(pergunta.Registro().join(QLatin1Char('\n')).contains(c.mensagem))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        // Both rows are repaired after each case, whichever was changed. The certificate and the
        // environment are then good again, and the next case is refused for its own reason alone.
        sql(QStringLiteral("UPDATE empresa SET emp_cert_vencimento = CURRENT_DATE + 30 WHERE id = 1"));
        sql(QStringLiteral("UPDATE mdfe_ide SET tpamb = 2 WHERE id_mdfe = %1").arg(id));
    }
    EXPECT_FALSE(mdfe->ConfiguraZovamdfe(e, id + 1000, -1)) << "no such manifest";
}

// The TLS protocol is the company's parameter by its name; a name of no protocol leaves the one in force. The
// list's last entry, "LT_SSHv2", is TLS 1.3 to the facade, as for the NF-e (no web service speaks SSH).
TEST_F(DmMdfeAssinadoTest, ProtocoloDaEmpresaPeloNome)
{
    TZOVaMDFe &e = mdfe->ZOVaMDFe1();
    const struct
    {
        const char *valor;
        // The order of the cases matters, because a name that is not in the list leaves the
        // previous protocol in force: after "LT_SSLv3", both "LT_TLSv1_3" and the empty text still
        // expect LT_SSLv3. The last case shows that a valid name takes effect again.
        TSSLType esperado;
    } casos[] = {{"LT_SSHv2", LT_TLSv1_3},
                 {"LT_SSLv3", LT_SSLv3},
                 {"LT_TLSv1_3", LT_SSLv3},
                 {"", LT_SSLv3},
                 {"LT_TLSv1_2", LT_TLSv1_2}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.valor);
        parametroEmpresa(117, QString::fromLatin1(c.valor));
        EXPECT_TRUE(mdfe->ConfiguraZovamdfe(e, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(e.SSL().SSLType(), c.esperado);
    }
}

// The schema folder of the parameter gets its closing separator and is created when missing.
TEST_F(DmMdfeTest, PastaDosSchemasCriadaComSeparador)
{
    const QString pasta = dir.filePath(QStringLiteral("esquemas_mdfe"));
    // The folder must not exist yet, or the check below would not show that the module created it.
    ASSERT_FALSE(QDir(pasta).exists());
    parametroSistema(11, pasta);
    TZOVaMDFe &e = mdfe->ZOVaMDFe1();
    mdfe->ConfiguraPastas(e);
    EXPECT_EQ(e.Configuracoes().Arquivos().PathSchemas(), (pasta + QLatin1Char('/')).toStdString());
    EXPECT_TRUE(QDir(pasta).exists());
    EXPECT_FALSE(e.Configuracoes().Arquivos().Salvar);
    EXPECT_FALSE(e.Configuracoes().WebServices().Visualizar);
}

// Each write of the module called inside a caller's guard leaves the commit to it: the caller's rollback takes the
// write back whole.
TEST_F(DmMdfeAssinadoTest, GravacoesDentroDeOutraTransacaoVoltamComORollbackDoChamador)
{
    TDBConnection &aux = *DM->unConnAux;
    TDmMdfeGerencial editor;
    // Each case names the connection its write goes through, because the guard has to be opened on
    // that one: the module writes through the auxiliary connection, the editor's route through the
    // main one.
    const struct
    {
        const char *nome;
        TDBConnection *conexao;
        std::function<void()> grava;
    } casos[] = {
        {"pedido de autorizacao", &aux, [&] { mdfe->GerarAutorizacao(id, false); }},
        {"verifica status", &aux, [&] { EXPECT_TRUE(mdfe->VerificaStatus(id)); }},
        {"xml", &aux,
         [&] {
             mdfe->GravarXML(QByteArrayLiteral("<MDFe/>"),
                             inteiro(QStringLiteral("SELECT id_xml FROM mdfe WHERE id = %1").arg(id)));
         }},
        {"carga e chave", &aux,
         [&] {
             // The load needs the engine set up first. An ASSERT inside the lambda leaves the
             // lambda alone, and the checks of the guard and of the rollback after it still run.
             ASSERT_TRUE(mdfe->ConfiguraZovamdfe(mdfe->ZOVaMDFe1(), id, -1));
             ASSERT_TRUE(mdfe->CarregaMDFE(mdfe->ZOVaMDFe1(), id, log, debug, false));
         }},
        {"percurso", DM->unConn, [&] { editor.GravaPercurso(id, {QStringLiteral("MS")}); }},
    };
    // Joins what these writes can change: state, key, a hash of the XML, and the number of
    // requests and of route rows in the whole tables. A missing XML is replaced by empty text so
    // that its part of the line is present and the comparison sees it change.
    auto retrato = [&] {
        return valor(QStringLiteral("SELECT concat_ws('|', m.id_status, m.id_chave, md5(coalesce(x.xml_arquivo, "
                                    "'')), (SELECT COUNT(*) FROM mdfe_autorizacao), (SELECT COUNT(*) FROM "
                                    "mdfe_ide_infpercurso)) FROM mdfe m LEFT JOIN xml x ON x.id = m.id_xml WHERE m.id "
                                    "= %1")
                         .arg(id));
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Taken anew for each case, just before the guard is opened, so that a change left by one
        // case is not blamed on the next.
        const QString antes = retrato();
        {
            TDBTransaction externa(*c.conexao);
            c.grava();
            EXPECT_TRUE(c.conexao->inTransaction()) << "the caller's guard is still open";
            externa.rollback();
        }
        EXPECT_EQ(retrato(), antes);
    }
}

// Each group of the mirror reaches the engine's model: identification, issuer, unloading with its NF-e and transport
// unit, totals, additional data and the road modal with its owner and driver.
TEST_F(DmMdfeAssinadoTest, CargaLevaCadaGrupoDoEspelhoAoModelo)
{
    const TDBParams m{{QStringLiteral("m"), id}};
    // Rows no routine of the program writes: the vehicle's owner and a transport unit of the first NF-e.
    sql(QStringLiteral("INSERT INTO mdfe_rodo_veictracao_prop (id, id_mdfe_rodo_veictracao, cnpj, rntrc, xnome, ie, "
                       "uf, tpprop) SELECT 9001, t.id, '99888777000166', '87654321', 'DONO DO CAMINHAO', 'ISENTO', "
                       "'MT', 1 FROM mdfe_rodo r JOIN mdfe_rodo_veictracao t ON t.id_mdfe_rodo = r.id WHERE "
                       "r.id_mdfe = :m"),
        m);
    // The transport unit is attached to the note under 5103403 by going from the document group
    // through the municipality to the note. The second municipality gets none, which is checked
    // further down with a count of 0.
    sql(QStringLiteral(
            "INSERT INTO mdfe_doc_mun_nfe_tran (id, id_mdfe_doc_mun_nfe, tpunidtransp, idunidtransp, qtdrat) "
            "SELECT 9002, n.id, 1, 'ABC1D23', 1.5 FROM mdfe_doc d JOIN mdfe_doc_mun dm ON dm.id_mdfe_doc = "
            "d.id JOIN mdfe_doc_mun_nfe n ON n.id_mdfe_doc_mun = dm.id WHERE d.id_mdfe = :m AND "
            "dm.cmundescarga = 5103403"),
        m);
    sql(QStringLiteral("UPDATE mdfe_infadic SET infcpl = 'ENTREGAR PELA MANHA', infadfisco = 'RETIDO' WHERE id_mdfe "
                       "= :m"),
        m);
    sql(QStringLiteral("UPDATE mdfe_rodo SET rntrc = '12345678' WHERE id_mdfe = :m"), m);
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(mdfe->ZOVaMDFe1(), id, -1));
    ASSERT_TRUE(mdfe->CarregaMDFE(mdfe->ZOVaMDFe1(), id, log, debug, false));
    // A reference into the engine's list, not a copy: it is valid as long as the list is neither
    // cleared nor loaded again, so the checks below must come before any further load.
    const TMDFe &d = mdfe->ZOVaMDFe1().Manifestos().Items(0).MDFe();

    EXPECT_EQ(d.Ide.cUF, 35);
    EXPECT_EQ(d.Ide.modelo, "58");
    EXPECT_EQ(d.Ide.nMDF, inteiro(QStringLiteral("SELECT nmdf::integer FROM mdfe_ide WHERE id_mdfe = :m"), m));
    EXPECT_EQ(d.Ide.tpAmb, taHomologacao);
    EXPECT_EQ(d.Ide.modal, mdRodoviario);
    EXPECT_EQ(d.Ide.UFIni, "SP");
    EXPECT_EQ(d.Ide.UFFim, "MT");
    ASSERT_EQ(d.Ide.infMunCarrega.Count(), 1u);
    EXPECT_EQ(d.Ide.infMunCarrega.Items(0).cMunCarrega, 3550308);

    EXPECT_EQ(d.emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(d.emit.IE, "110042490114");
    EXPECT_EQ(d.emit.xNome, "EMPRESA TESTE LTDA");
    EXPECT_EQ(d.emit.enderEmit.xLgr, "RUA DAS FLORES");
    EXPECT_EQ(d.emit.enderEmit.nro, "100");
    EXPECT_EQ(d.emit.enderEmit.cMun, 3550308);
    // The model keeps the postcode as a number, so 01001000 becomes 1001000.
    EXPECT_EQ(d.emit.enderEmit.CEP, 1001000);
    EXPECT_EQ(d.emit.enderEmit.UF, "SP");

    ASSERT_EQ(d.infDoc.infMunDescarga.Count(), 2u);
    const auto &cuiaba = d.infDoc.infMunDescarga.Items(0);
    EXPECT_EQ(cuiaba.cMunDescarga, 5103403);
    EXPECT_EQ(cuiaba.xMunDescarga, "CUIABA");
    ASSERT_EQ(cuiaba.infNFe.Count(), 1u);
    EXPECT_EQ(cuiaba.infNFe.Items(0).chNFe, ChaveNFe(1).toStdString());
    ASSERT_EQ(cuiaba.infNFe.Items(0).infUnidTransp.Count(), 1u);
    EXPECT_EQ(cuiaba.infNFe.Items(0).infUnidTransp.Items(0).tpUnidTransp, utRodoTracao);
    EXPECT_EQ(cuiaba.infNFe.Items(0).infUnidTransp.Items(0).idUnidTransp, "ABC1D23");
    EXPECT_DOUBLE_EQ(cuiaba.infNFe.Items(0).infUnidTransp.Items(0).qtdRat, 1.5);
    EXPECT_EQ(d.infDoc.infMunDescarga.Items(1).cMunDescarga, 5108402);
    ASSERT_EQ(d.infDoc.infMunDescarga.Items(1).infNFe.Count(), 1u);
    EXPECT_EQ(d.infDoc.infMunDescarga.Items(1).infNFe.Items(0).chNFe, ChaveNFe(2).toStdString());
    EXPECT_EQ(d.infDoc.infMunDescarga.Items(1).infNFe.Items(0).infUnidTransp.Count(), 0u);

    EXPECT_EQ(d.tot.qNFe, 2);
    EXPECT_DOUBLE_EQ(d.tot.vCarga, 150.10);
    EXPECT_DOUBLE_EQ(d.tot.qCarga, 17.5);
    EXPECT_EQ(d.tot.cUnid, uKG);
    EXPECT_EQ(d.infAdic.infCpl, "ENTREGAR PELA MANHA");
    EXPECT_EQ(d.infAdic.infAdFisco, "RETIDO");

    EXPECT_EQ(d.rodo.infANTT.RNTRC, "12345678");
    EXPECT_EQ(d.rodo.CIOT, "000000000000") << "the twelve zeros the road group always carries";
    const TveicTracao &v = d.rodo.veicTracao;
    EXPECT_EQ(v.cInt, "7");
    EXPECT_EQ(v.placa, "ABC1D23");
    EXPECT_EQ(v.RENAVAM, "12345678901");
    EXPECT_EQ(v.tara, 5000);
    EXPECT_EQ(v.capKG, 12000);
    EXPECT_EQ(v.UF, "SP");
    ASSERT_EQ(v.condutor.Count(), 1u);
    EXPECT_EQ(v.condutor.Items(0).xNome, "JOSE MOTORISTA");
    EXPECT_EQ(v.condutor.Items(0).CPF, "52998224725");
    // The owner was inserted with a CNPJ and without a CPF, and the model has a single field for
    // both. The owner type 1 of the row becomes tpTACIndependente.
    EXPECT_EQ(v.prop.CNPJCPF, "99888777000166");
    EXPECT_EQ(v.prop.RNTRC, "87654321");
    EXPECT_EQ(v.prop.xNome, "DONO DO CAMINHAO");
    EXPECT_EQ(v.prop.UF, "MT");
    EXPECT_EQ(v.prop.tpProp, tpTACIndependente);
    EXPECT_NE(xml().find("<xNome>DONO DO CAMINHAO</xNome>"), std::string::npos) << "the stored XML is the signed one";
}

// ---- against the local authority ----------------------------------------------------------------------------------

class DmMdfeSefazTest : public DmMdfeAssinadoTest
{
public:
    void SetUp() override
    {
        DmMdfeAssinadoTest::SetUp();
        if (IsSkipped())
            return;
        sefazDono = std::make_unique<kivotest::TAutoridadeTeste>();
        // Company parameter 9 is the number of copies printed on authorisation. The tests of
        // sending and of the monitor's pass expect one print of 2 because of this line.
        parametroEmpresa(9, QStringLiteral("2"));
        sincrono(true);
        // The hook is called after the module has set up the engine, so what it sets is not
        // overwritten by the set-up. It points the services of SP to the local authority and gives
        // the engine its CA file; the parameters are read again for the new table to count. The
        // wait between attempts becomes nothing, to keep the tests quick.
        mdfe->AposConfigurar = [this](TZOVaMDFe &e) {
            TWebServicesConf &ws = e.Configuracoes().WebServices();
            ws.Params = sefazDono->TabelaServicos("SP");
            ws.setArquivoCA(sefazDono->ArquivoCA());
            e.LerParamsIni();
            e.Aguardar = [](unsigned) {};
        };
        // Instead of printing, the number of copies and the id of the document are recorded. An
        // empty `impressoes` thus proves that nothing was printed.
        mdfe->Imprime = [this](TZOVaMDFe &e, const TImpressaoMdfe &p) {
            impressoes << p.copias;
            ASSERT_EQ(e.Manifestos().Count(), 1u);
            impressoChave = QString::fromStdString(e.Manifestos().Items(0).MDFe().infMDFe.Id);
        };
    }
    void TearDown() override
    {
        // The authority exists unless the set-up was skipped or stopped early. Each request it
        // received is checked for schema and signature, so a test of this fixture fails on a badly
        // formed message even if it does not look at messages itself.
        if (sefazDono)
            for (const kivotest::TPedidoSefaz &p : sefaz().Pedidos())
            {
                SCOPED_TRACE(kivotest::NomeServicoSefaz(p.Servico));
                EXPECT_EQ(p.ErroSchema, "");
                EXPECT_EQ(p.ErroAssinatura, "");
            }
        DmMdfeAssinadoTest::TearDown();
    }
    void sincrono(bool s) { parametroSistema(112, s ? QStringLiteral("1") : QStringLiteral("2")); }
    // Puts the manifest in the queue: a request row and state 6. The ASSERT returns from this
    // helper and not from the test, so a test that must stop here has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void fila()
    {
        mdfe->GerarAutorizacao(id, false);
        ASSERT_EQ(status(), 6);
    }
    void envia() { mdfe->EnviarAutorizacao(mdfe->ZOVaMDFe1(), id, log, debug); }
    // Returns the newest request, since a manifest that is queued again can have several. Tests
    // read the columns by position: 0 is the code of the batch answer, 1 the code of the protocol,
    // 2 the text of the batch answer, 3 the protocol number.
    TDBResult pedido()
    {
        return sql(
            QStringLiteral("SELECT mdfe_aut_env_cstat, mdfe_aut_proc_cstat, mdfe_aut_env_xmotivo, "
                           "mdfe_aut_proc_nprot FROM mdfe_autorizacao WHERE id_mdfe = %1 ORDER BY id DESC LIMIT 1")
                .arg(id));
    }
    kivotest::TAutoridadeTeste &sefaz() { return *sefazDono; }
    std::unique_ptr<kivotest::TAutoridadeTeste> sefazDono;
    QVector<int> impressoes;
    QString impressoChave;
};

// One way a sending can go: `prepara` arranges the authority or the manifest before it is queued,
// the other fields are the state, codes and number of batches expected afterwards. `processado`
// says whether the stored XML ends up wrapped with its protocol, which goes together with one
// print.
struct TCasoEnvio
{
    const char *nome;
    std::function<void(DmMdfeSefazTest &)> prepara;
    int status;
    int procCStat; // 0: no protocol stored
    int envCStat;  // -1: not looked at
    bool processado;
    int envios; // batches that reached the authority
};

// GoogleTest finds this function by the type of its argument and uses it in messages; without it a
// failing case would be shown as raw bytes.
void PrintTo(const TCasoEnvio &c, std::ostream *os)
{
    *os << c.nome;
}

const TCasoEnvio kCasosEnvio[] = {
    {"sincrono_100", [](DmMdfeSefazTest &) {}, 1, 100, -1, true, 1},
    {"lote_103_depois_100",
     [](DmMdfeSefazTest &t) {
         // By batch, with the authority answering once that it is still processing: the module has
         // to ask again for the result and ends authorised with a single batch sent.
         t.sincrono(false);
         t.sefaz().Processando(1);
     },
     1, 100, -1, true, 1},
    {"denegado_110",
     [](DmMdfeSefazTest &t) {
         t.sefaz().Responder(kivotest::TServicoSefaz::MDFeRecepcaoSinc, kivotest::TRespostaSefaz::Codigo(0, 110));
     },
     4, 110, -1, false, 1},
    {"fora_de_prazo_150",
     [](DmMdfeSefazTest &t) {
         t.sefaz().Responder(kivotest::TServicoSefaz::MDFeRecepcaoSinc, kivotest::TRespostaSefaz::Codigo(0, 150));
     },
     1, 150, -1, true, 1},
    {"chave_desconhecida_217_vai_de_novo",
     [](DmMdfeSefazTest &t) {
         // The load gives the manifest a key before it is queued. The authority does not know that
         // key, and the answer 217 to the query must lead to a sending, not to a rejection.
         QStringList l, d;
         ASSERT_TRUE(t.mdfe->ConfiguraZovamdfe(t.mdfe->ZOVaMDFe1(), t.id, -1));
         ASSERT_TRUE(t.mdfe->CarregaMDFE(t.mdfe->ZOVaMDFe1(), t.id, l, d, false));
     },
     1, 100, -1, true, 1},
    {"conexao_perdida", [](DmMdfeSefazTest &t) { t.sefaz().Recusar(); }, 5, 0, 999, false, 0},
};

class DmMdfeEnvioTest : public DmMdfeSefazTest, public ::testing::WithParamInterface<TCasoEnvio>
{};

TEST_P(DmMdfeEnvioTest, Transicao)
{
    // The case is prepared before the queueing, because one of them loads the manifest and that
    // has to happen while it is still in edition.
    const TCasoEnvio &c = GetParam();
    c.prepara(*this);
    fila();
    envia();
    EXPECT_EQ(status(), c.status) << log.join(QLatin1Char('\n')).toStdString();
    const TDBResult p = pedido();
    // A case with code 0 expects no protocol at all, so the column has to be null, which a
    // comparison with 0 would not show.
    if (c.procCStat)
    {
        EXPECT_EQ(p.rows[0][1].toInt(), c.procCStat);
    }
    else
    {
        EXPECT_TRUE(p.rows[0][1].isNull());
    }
    if (c.envCStat >= 0)
    {
        EXPECT_EQ(p.rows[0][0].toInt(), c.envCStat);
    }
    if (c.envCStat == 999)
    {
        EXPECT_EQ(p.rows[0][2].toString(), QStringLiteral("PROBLEMAS DE CONEXAO AO SEFAZ"));
    }
    // Leaving the queue: an answer code other than 103, or a protocol.
    EXPECT_TRUE(!p.rows[0][1].isNull() || (!p.rows[0][0].isNull() && p.rows[0][0].toInt() != 103));
    const std::string x = xml();
    // The protocol wrapper must be there exactly when the case expects it: a denied or unsent
    // manifest keeps its XML without it.
    EXPECT_EQ(x.find("<mdfeProc") != std::string::npos, c.processado);
    if (c.processado)
    {
        EXPECT_EQ(mdfeteste::Validar(x, "procMDFe_v3.00.xsd"), "");
        EXPECT_EQ(chave().size(), 44);
        EXPECT_EQ(impressoes, QVector<int>{2});
        EXPECT_EQ(impressoChave, QStringLiteral("MDFe") + chave());
    }
    else
    {
        EXPECT_TRUE(impressoes.isEmpty());
    }
    // The two modes use different services, so both are added up; a sending that went through the
    // wrong one in addition would show as 2.
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcaoSinc).size() +
                  sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcao).size(),
              size_t(c.envios));
}

// The case name becomes part of the test name, where GoogleTest accepts letters, digits and
// underscores. New cases have to keep to that.
INSTANTIATE_TEST_SUITE_P(Envio, DmMdfeEnvioTest, ::testing::ValuesIn(kCasosEnvio),
                         [](const ::testing::TestParamInfo<TCasoEnvio> &i) { return std::string(i.param.nome); });

// A certificate the folder does not hold, or a company without its serial number, never reaches the authority:
// the request row and the monitor's log say what is missing and where it goes.
TEST_F(DmMdfeSefazTest, SemCertificadoAFilaDizOQueFaltaEOndeFica)
{
    const QString pasta = QDir::toNativeSeparators(mdfe->PastaCertificados);
    // Read before the cases run, because the first one sets the column to null and the second has
    // to put the number back.
    const QString serie =
        sql(QStringLiteral("SELECT emp_cert_numero_serie FROM empresa WHERE id = 1")).rows[0][0].toString();
    struct TCaso
    {
        const char *nome;
        std::function<void()> prepara;
        const char *texto;
    };
    const TCaso casos[] = {
        {"número de série vazio",
         [this] { sql(QStringLiteral("UPDATE empresa SET emp_cert_numero_serie = NULL WHERE id = 1")); },
         "Certificado não informado: \"Nº Série do Certificado\" vazio em Cadastros > Empresa. Escolha lá o PFX da "
         "empresa e copie-o para a pasta %1"},
        {"arquivo fora da pasta",
         [this, serie] {
             // With the serial number back in place and the file removed, the company is
             // configured but the folder does not hold its certificate, which has to give a
             // different message from the empty number.
             sql(QStringLiteral("UPDATE empresa SET emp_cert_numero_serie = :n WHERE id = 1"),
                 {{QStringLiteral("n"), serie}});
             QFile::remove(dir.filePath(QStringLiteral("certs/a1.pfx")));
         },
         "não lido na pasta %1: copie para ela o PFX da empresa (o escolhido em Cadastros > Empresa) e confira a senha "
         "do certificado."},
    };
    for (const TCaso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // The second case starts from state 5, left by the first: a manifest that failed to go out
        // can be queued again.
        fila();
        log.clear();
        envia();
        EXPECT_EQ(status(), 5);
        const TDBResult p = pedido();
        EXPECT_EQ(p.rows[0][0].toInt(), 999);
        const QString motivo = p.rows[0][2].toString();
        const QString esperado = QString::fromUtf8(c.texto).arg(pasta);
        EXPECT_TRUE(motivo.contains(esperado)) << motivo.toStdString();
        EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(esperado)) << log.join(QLatin1Char('\n')).toStdString();
        // The failure happens before any contact, so the request gets code 999 and state 5 from
        // the module itself and not from an answer.
        EXPECT_TRUE(sefaz().Pedidos().empty());
    }
}

TEST_F(DmMdfeSefazTest, JaAutorizadoPelaChaveNaoVaiDeNovoNemImprime)
{
    fila();
    envia();
    ASSERT_EQ(status(), 1) << log.join(QLatin1Char('\n')).toStdString()
                           << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    impressoes.clear();
    // The state is put back directly in the table, while the key and the authority's record stay.
    // This imitates a manifest that was authorised without the database knowing it.
    sql(QStringLiteral("UPDATE mdfe SET id_status = 0 WHERE id = %1").arg(id));
    fila();
    envia();
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcaoSinc).size(), 1u);
    // One query in the whole test: the first sending had no earlier key to ask about, the second
    // had one and found the manifest authorised, so no second batch went out and nothing was
    // printed again.
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeConsulta).size(), 1u);
    EXPECT_EQ(pedido().rows[0][0].toInt(), 100);
    EXPECT_TRUE(impressoes.isEmpty());
}

TEST_F(DmMdfeSefazTest, EncerramentoNoMunicipioDeDescarga)
{
    fila();
    envia();
    ASSERT_EQ(status(), 1) << log.join(QLatin1Char('\n')).toStdString()
                           << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    // Closing has two steps, as authorisation has: a request row first, then the sending. While
    // the first request has no answer, a second one adds no row and is told so.
    mdfe->GerarEncerramento(id);
    ASSERT_EQ(conta("mdfe_encerramento"), 1);
    // A second request while the first has no answer is refused.
    mdfe->GerarEncerramento(id);
    EXPECT_EQ(conta("mdfe_encerramento"), 1);
    EXPECT_TRUE(
        pergunta.Registro().last().contains(QStringLiteral("Já existe uma solicitação de encerramento em andamento!")));
    mdfe->EnviarEncerramento(mdfe->ZOVaMDFe1(), id, log);
    EXPECT_EQ(status(), 8) << log.join(QLatin1Char('\n')).toStdString();
    const auto eventos = sefaz().Pedidos(kivotest::TServicoSefaz::MDFeEvento);
    ASSERT_EQ(eventos.size(), 1u);
    const std::string &m = eventos[0].Mensagem;
    EXPECT_NE(m.find("<tpEvento>110112</tpEvento>"), std::string::npos) << m;
    // The closing names the place of unloading and not the issuer's: state 51 and city 5103403,
    // the first of the manifest's two municipalities.
    EXPECT_NE(m.find("<cUF>51</cUF>"), std::string::npos) << m;
    EXPECT_NE(m.find("<cMun>5103403</cMun>"), std::string::npos) << m;
    const TDBResult e =
        sql(QStringLiteral("SELECT mdfe_enc_proc_cstat, mdfe_enc_proc_nprot, id_xml, mdfe_enc_nseqevento "
                           "FROM mdfe_encerramento"));
    // 135 is the authority's code for an event registered and linked to the document. Along with
    // it the row gets the protocol, the link to the stored event XML and sequence number 1.
    EXPECT_EQ(e.rows[0][0].toInt(), 135);
    EXPECT_FALSE(e.rows[0][1].toString().isEmpty());
    EXPECT_FALSE(e.rows[0][2].isNull());
    EXPECT_EQ(e.rows[0][3].toInt(), 1);
    // Queried again, a closed MDF-e stays closed.
    mdfe->ConsultarAutorizacao(mdfe->ZOVaMDFe1(), id, log, debug);
    EXPECT_EQ(status(), 8);
}

// An MDF-e already closed at the authority, queued again: the key query finds the closing and it is not sent again.
TEST_F(DmMdfeSefazTest, EncerradoNaAutoridadeNaoVaiDeNovoEFicaEncerrado)
{
    fila();
    envia();
    ASSERT_EQ(status(), 1) << log.join(QLatin1Char('\n')).toStdString();
    mdfe->GerarEncerramento(id);
    mdfe->EnviarEncerramento(mdfe->ZOVaMDFe1(), id, log);
    ASSERT_EQ(status(), 8) << log.join(QLatin1Char('\n')).toStdString();
    impressoes.clear();
    // Only the local state is put back; at the authority the manifest stays closed. The query by
    // key has to find this and bring back state 8 rather than 1.
    sql(QStringLiteral("UPDATE mdfe SET id_status = 0 WHERE id = %1").arg(id));
    fila();
    envia();
    EXPECT_EQ(status(), 8) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcaoSinc).size(), 1u);
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeConsulta).size(), 1u);
    EXPECT_TRUE(impressoes.isEmpty());
}

// The same sending as above, but driven by the monitor's pass over the queue: the module is
// connected to `envios`, and the pass finds the row by itself. It also asks once for the state of
// the service, whose answer 107 reaches `onStatus`.
TEST_F(DmMdfeSefazTest, UmaPassagemDoMonitorAutorizaOManifestoNaFila)
{
    fila();
    TEnviosProgramados envios;
    QStringList linhas;
    LigaEnviosMDFe(envios, *mdfe, [&](const QString &l) { linhas << l; }, {});
    TPassagemFila passagem(envios);
    passagem.onLog = [&](const QString &l) { linhas << l; };
    TStatusSefaz situacao;
    passagem.onStatus = [&](const TStatusSefaz &st) { situacao = st; };
    TDBConnection c;
    // The pass works on a connection of its own, made from the settings of `admin`, as the monitor
    // does alongside the module's connections.
    c.assignConnectionValues(*admin);
    ASSERT_EQ(passagem.ExecutarFila(c), TPassagemFila::prExecutada);
    EXPECT_EQ(status(), 1) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(xml().find("<mdfeProc"), std::string::npos);
    EXPECT_EQ(situacao.cStat, 107);
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeStatus).size(), 1u);
    EXPECT_EQ(impressoes, QVector<int>{2});
    // The row has left the queue: the next pass sends nothing.
    ASSERT_EQ(passagem.ExecutarFila(c), TPassagemFila::prExecutada);
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcaoSinc).size(), 1u);
}

// The monitor's developer page drives the module by hand: the manifest loaded, sent, queried and closed at the
// authority, the engine's status texts on the status line and the status answer's layout version on the panel.
TEST_F(DmMdfeSefazTest, APaginaDeTestesDoMonitorCarregaEnviaConsultaEEncerra)
{
    TEnviosProgramados envios;
    QStringList estados;
    LigaEnviosMDFe(envios, *mdfe, {}, {}, [&](const QString &t) { estados << t; });
    TdfmMonitorKivo janela(envios);
    // Replaces the window that asks for the manifest's number, which would otherwise wait for an
    // operator.
    janela.pedeTexto = [this](const QString &, const QString &) { return QString::number(id); };
    // Finds the button by its caption and clears both logs before the click, so the returned text
    // belongs to this click alone. A caption that no button has is recorded as a failure; the text
    // for an unavailable module must not appear, since it would mean that the button is not
    // connected.
    const auto clica = [&](const char *legenda) {
        for (QPushButton *b : janela.botoesMDFe)
            if (b->text() == QString::fromUtf8(legenda))
            {
                janela.mmLogGeral->clear();
                janela.mmLog->clear();
                b->click();
                const QString log = janela.mmLogGeral->toPlainText();
                EXPECT_FALSE(log.contains(MDFeIndisponivel())) << legenda;
                return log;
            }
        ADD_FAILURE() << legenda;
        return QString();
    };
    janela.MostraStatus(envios.StatusServicoMDFe());
    EXPECT_EQ(janela.edtVersao->text(), QStringLiteral("3.00")) << "the MDF-e layout, not the authority's program";
    EXPECT_TRUE(estados.contains(QStringLiteral("Verificando Status do serviço"))) << estados.join('|').toStdString();

    // The order of the clicks is the life of a manifest and cannot be changed: it must be signed
    // before it is sent, and authorised before it can be queried with success and closed.
    const QString carga = clica("Carrega o XML");
    EXPECT_TRUE(carga.contains(QStringLiteral("carregado e assinado"))) << carga.toStdString();
    const QString envio = clica("Enviar MDfe");
    EXPECT_TRUE(envio.contains(QStringLiteral("Envio MDFe\n"))) << envio.toStdString();
    EXPECT_TRUE(envio.contains(QStringLiteral("\ncStat: 100\n"))) << envio.toStdString();
    EXPECT_TRUE(envio.contains(QRegularExpression(QStringLiteral("\nxMotivo: [^\n]*\nxMsg: [^\n]*\nRecibo: "))))
        << envio.toStdString();
    EXPECT_TRUE(estados.contains(QStringLiteral("Enviando dados da MDFe"))) << estados.join('|').toStdString();
    EXPECT_NE(xml().find("<mdfeProc"), std::string::npos) << "the authorised manifest is stored";

    const QString consulta = clica("Consulta MDfe");
    const QString depuracao = janela.mmLog->toPlainText();
    EXPECT_TRUE(depuracao.contains(QStringLiteral("DmMDFE.ZOVaMDFe1.WebServices.Consulta.cStat > 100")))
        << depuracao.toStdString() << consulta.toStdString();
    EXPECT_TRUE(estados.contains(QStringLiteral("Consultando MDFe")));

    const QString encerramento = clica("Encerramento");
    EXPECT_TRUE(encerramento.contains(QStringLiteral("<cStat>135</cStat>"))) << encerramento.toStdString();
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeEvento).size(), 1u);
    EXPECT_TRUE(estados.contains(QStringLiteral("Enviando Evento")));
}

TEST_F(DmMdfeSefazTest, SemOperadorAPerguntaDoAmbienteRespondeNaoEFicaNoRegistro)
{
    fila();
    // The company now issues in production; the MDF-e was made in homologation.
    parametroEmpresa(6, QStringLiteral("1"));
    // This object stands for a run without an operator: it answers a question with no and writes
    // it down. The manifest must then stay in the queue, in state 6, with nothing sent, and the
    // record must show question and answer.
    TPerguntaNfeRegistro registro;
    mdfe->setPergunta(&registro);
    envia();
    EXPECT_EQ(status(), 6);
    EXPECT_TRUE(sefaz().Pedidos().empty());
    ASSERT_EQ(registro.Registro().size(), 1);
    EXPECT_TRUE(registro.Registro()[0].startsWith(QStringLiteral("PERGUNTA: Ambiente Inválido!")));
    EXPECT_TRUE(registro.Registro()[0].contains(QStringLiteral("Deseja continuar com o ambiente de Homologação ?")));
    EXPECT_TRUE(registro.Registro()[0].endsWith(QStringLiteral("=> Não")));
}

TEST_F(DmMdfeSefazTest, AutorizadoImprimeODamdfeEmPdfComAsViasDoParametro9)
{
    TDmRelatorios relatorios;
    // The printing code takes the report module from this global pointer, which here points to a
    // local object. It is set to null again right after the sending, before the next ASSERT can
    // leave the test.
    DmRelatorios = &relatorios;
    QFile modelo(QStringLiteral(KIVO_RELATORIOS_DIR "/88.xml"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    sql(QStringLiteral("INSERT INTO relatorio (id, id_permissao) SELECT 88, min(id) FROM permissao ON CONFLICT (id) DO "
                       "UPDATE SET rel_arquivo = NULL"));
    // The report model is delivered into the row that the insert above has made sure of, with its
    // file emptied, so the model used for printing is the one read here.
    ASSERT_TRUE(relatorios.EntregaModelo(88, modelo.readAll()));
    parametroEmpresa(9, QStringLiteral("3"));
    const QString saida = dir.filePath(QStringLiteral("damdfe.pdf"));
    // A printer that writes a PDF file lets the test go through the real printing code and then
    // read the text back with an outside tool.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(saida);
    mdfe->Imprime = [&](TZOVaMDFe &m, const TImpressaoMdfe &p) {
        EXPECT_TRUE(p.semJanelas);
        ImprimeDAMDFe(m, p, &impressora);
    };
    fila();
    envia();
    DmRelatorios = nullptr;
    ASSERT_EQ(status(), 1) << log.join(QLatin1Char('\n')).toStdString();
    // The copies follow company parameter 9, changed to 3 above. The fixture's value of 2 would
    // fail here.
    EXPECT_EQ(impressora.copyCount(), 3);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {saida, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("EMPRESA TESTE LTDA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ABC-1D23 / SP"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("JOSE MOTORISTA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("150,10"))) << "100,10 + 50,00";
}

TEST_F(DmMdfeSefazTest, EventoDeCondutorRegistradoNaoEncerraOManifesto)
{
    fila();
    envia();
    ASSERT_EQ(status(), 1) << log.join(QLatin1Char('\n')).toStdString();
    // A driver added by event at the authority (answered 135).
    TZOVaMDFe &e = mdfe->ZOVaMDFe1();
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(e, id, -1));
    // The engine's list is emptied and filled from the stored XML, so the event is sent for the
    // authorised document, with its protocol, and not for whatever the list still held.
    e.Manifestos().Clear();
    e.Manifestos().LoadFromString(xml());
    e.EventoMDFe().Evento.Clear();
    pmdfe::TInfEvento &ev = e.EventoMDFe().Evento.New().InfEvento;
    ev.tpEvento = teInclusaoCondutor;
    ev.tpAmb = taHomologacao;
    ev.chMDFe = chave().toStdString();
    ev.CNPJCPF = "11222333000181";
    ev.dhEvento = Now();
    ev.nSeqEvento = 1;
    ev.detEvento.xNome = "MARIA CONDUTORA";
    ev.detEvento.CPF = "11144477735";
    ASSERT_TRUE(e.EnviarEvento(1));
    // A driver event is answered with the same code 135 as a closing. This is the point of the
    // test: the state may not be decided from that code alone.
    ASSERT_EQ(e.WebServices().EnvEvento.EventoRetorno().retEvento.Items(0).cStat, 135);
    // Queued again, the key query lists that event and the protocol 100: authorised, not closed, not sent again.
    mdfe->GerarAutorizacao(id, true);
    ASSERT_EQ(status(), 6);
    envia();
    // The state comes back as 1 because the query carries protocol 100 and its event is not a
    // closing. Had the module taken a registered event for a closing, this would be 8.
    EXPECT_EQ(status(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcaoSinc).size(), 1u);
    EXPECT_EQ(pedido().rows[0][1].toInt(), 100);
    EXPECT_EQ(e.WebServices().Consulta.procEventoMDFe.Count(), 1u) << "the query did list the event";
}

// A batch received (103) whose result query failed, then the monitor's query back by the key.
struct TCasoConsulta
{
    const char *nome;
    std::optional<kivotest::TRespostaSefaz> situacao; // the situation query's planned answer
    int status;
};

void PrintTo(const TCasoConsulta &c, std::ostream *os)
{
    *os << c.nome;
}

const TCasoConsulta kCasosConsulta[] = {
    {"autorizado_100", std::nullopt, 1},
    {"denegado_110", kivotest::TRespostaSefaz::Codigo(110), 4},
    {"outro_codigo_217", kivotest::TRespostaSefaz::Codigo(217), 5},
};

class DmMdfeConsultaTest : public DmMdfeSefazTest, public ::testing::WithParamInterface<TCasoConsulta>
{};

TEST_P(DmMdfeConsultaTest, ConsultaDeVolta)
{
    const TCasoConsulta &c = GetParam();
    sincrono(false);
    // The authority takes the batch but fails when asked for its result. The manifest therefore
    // stays in state 6 with code 103 and no protocol: sent, outcome unknown, and it must not be
    // sent a second time as if it were new.
    sefaz().Responder(kivotest::TServicoSefaz::MDFeRetRecepcao, kivotest::TRespostaSefaz::HTTP(500));
    fila();
    envia();
    ASSERT_EQ(status(), 6) << log.join(QLatin1Char('\n')).toStdString();
    const TDBResult p = pedido();
    ASSERT_EQ(p.rows[0][0].toInt(), 103);
    ASSERT_TRUE(p.rows[0][1].isNull());
    EXPECT_TRUE(impressoes.isEmpty());
    if (c.situacao)
        sefaz().Responder(kivotest::TServicoSefaz::MDFeConsulta, *c.situacao);
    mdfe->ConsultarAutorizacao(mdfe->ZOVaMDFe1(), id, log, debug);
    EXPECT_EQ(status(), c.status) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(pedido().rows[0][1].isNull()) << "answered: the row leaves the queue";
    // A print follows an authorisation that is learnt by the query too, not just one learnt while
    // sending; the denied and rejected cases print nothing.
    EXPECT_EQ(impressoes.size(), c.status == 1 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Consulta, DmMdfeConsultaTest, ::testing::ValuesIn(kCasosConsulta),
                         [](const ::testing::TestParamInfo<TCasoConsulta> &i) { return std::string(i.param.nome); });

// Asking for the status of an authorised manifest queues it again with a request that already
// carries code 103, as if its batch had been received. With that code the work left is a query and
// not a sending, and the query brings back state 1 and protocol 100.
TEST_F(DmMdfeSefazTest, VerificaStatusDeUmAutorizadoVoltaAAutorizadoPelaConsulta)
{
    fila();
    envia();
    ASSERT_EQ(status(), 1);
    ASSERT_TRUE(mdfe->VerificaStatus(id));
    EXPECT_EQ(status(), 6);
    TDBResult p = pedido();
    EXPECT_EQ(p.rows[0][0].toInt(), 103);
    EXPECT_EQ(p.rows[0][2].toString(), QStringLiteral("Consulta Status MDFe"));
    EXPECT_TRUE(p.rows[0][1].isNull());
    mdfe->ConsultarAutorizacao(mdfe->ZOVaMDFe1(), id, log, debug);
    EXPECT_EQ(status(), 1);
    EXPECT_EQ(pedido().rows[0][1].toInt(), 100);
}

TEST_F(DmMdfeAssinadoTest, PedidosDoConsole)
{
    // Back to edition only from the queue.
    EXPECT_FALSE(mdfe->VoltarParaEdicao(id));
    EXPECT_TRUE(pergunta.Registro().last().contains(
        QStringLiteral("Alteração de Status não permitida para o status atual do documento fiscal!")));
    // From the queue the return to edition is accepted; the same call was refused just before,
    // with the manifest in edition.
    mdfe->GerarAutorizacao(id, false);
    ASSERT_EQ(status(), 6);
    EXPECT_TRUE(mdfe->VoltarParaEdicao(id));
    EXPECT_EQ(status(), 0);
    // Queried again only from a rejection.
    sql(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_env_cstat = 103, mdfe_aut_proc_cstat = 217 WHERE "
                       "id_mdfe = %1")
            .arg(id));
    pergunta.Limpa();
    // The codes 103 and 217 alone are not enough: the manifest is in edition, not rejected, so the
    // request is refused and the state stays 0.
    EXPECT_FALSE(mdfe->ReconsultarAutorizacao(id));
    EXPECT_EQ(status(), 0);
    ASSERT_FALSE(pergunta.Registro().isEmpty());
    EXPECT_TRUE(pergunta.Registro().last().contains(
        QStringLiteral("Autorização não permitida para o status atual do manifesto!")))
        << pergunta.Registro().last().toStdString();
    // Queried again only after a received batch whose protocol was not found.
    const struct
    {
        int env, proc;
        bool volta;
    } casos[] = {{103, 217, true}, {103, 100, false}, {104, 217, false}};
    // Of the three pairs, 103 with 217 is accepted: the batch was received and its protocol not
    // found. The other two differ from it in one code each, so both conditions are tested
    // separately.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.env * 1000 + c.proc);
        sql(QStringLiteral("UPDATE mdfe SET id_status = 5 WHERE id = %1").arg(id));
        sql(QStringLiteral("UPDATE mdfe_autorizacao SET mdfe_aut_env_cstat = %1, mdfe_aut_proc_cstat = %2 WHERE "
                           "id_mdfe = %3")
                .arg(c.env)
                .arg(c.proc)
                .arg(id));
        EXPECT_EQ(mdfe->ReconsultarAutorizacao(id), c.volta);
        EXPECT_EQ(status(), c.volta ? 6 : 5);
        // An accepted request adds a row without a protocol code, which is what waits in the
        // queue; a refused one must leave no such row.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM mdfe_autorizacao WHERE id_mdfe = %1 AND "
                                         "mdfe_aut_proc_cstat IS NULL")
                              .arg(id)),
                  c.volta ? 1 : 0);
    }
}

TEST_F(DmMdfeAssinadoTest, ImportarXmlSoDoProprioManifestoESemDTD)
{
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(mdfe->ZOVaMDFe1(), id, -1));
    ASSERT_TRUE(mdfe->CarregaMDFE(mdfe->ZOVaMDFe1(), id, log, debug, false));
    const QString k = chave();
    const QByteArray proprio = QByteArray::fromStdString(xml());
    // Changes one digit inside the number part of the key to a different one, so the text is a
    // manifest like the stored one but with another key. The replacement reaches each place where
    // the key is written, including the id of the document.
    QString outraChave = k;
    outraChave[30] = outraChave[30] == QLatin1Char('9') ? QLatin1Char('1') : QLatin1Char('9');
    QByteArray outro = proprio;
    outro.replace(k.toLatin1(), outraChave.toLatin1());
    // The body is the manifest's own, with the right key; the document type declaration in front
    // of it is the sole difference and has to be enough for the refusal.
    const QByteArray comDTD = QByteArrayLiteral("<?xml version=\"1.0\"?><!DOCTYPE MDFe [<!ENTITY x SYSTEM "
                                                "\"http://127.0.0.1:9/x\">]>") +
                              proprio.mid(proprio.indexOf("<MDFe"));
    auto arquivo = [&](const char *nome, const QByteArray &texto) {
        const QString p = dir.filePath(QString::fromLatin1(nome));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return p;
    };
    const struct
    {
        const char *nome;
        QByteArray texto;
        bool aceito;
    } casos[] = {
        {"outra_chave.xml", outro, false},
        {"dtd.xml", comDTD, false},
        {"nao_mdfe.xml", QByteArrayLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"), false},
        {"proprio.xml", proprio, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A known text is put in before each case, so that a refused import shows that the stored
        // XML was left alone and an accepted one that it was replaced byte for byte.
        sql(QStringLiteral("UPDATE xml SET xml_arquivo = 'ANTES' WHERE id = (SELECT id_xml FROM mdfe WHERE id = %1)")
                .arg(id));
        EXPECT_EQ(mdfe->ImportarXML(id, arquivo(c.nome, c.texto)), c.aceito);
        EXPECT_EQ(xml() == c.texto.toStdString(), c.aceito);
        if (!c.aceito)
        {
            EXPECT_EQ(xml(), "ANTES");
        }
    }
    // While the MDF-e has no key, any MDF-e is taken.
    sql(QStringLiteral("UPDATE mdfe SET id_chave = '0' WHERE id = %1").arg(id));
    EXPECT_TRUE(mdfe->ImportarXML(id, arquivo("outra_chave.xml", outro)));
    EXPECT_EQ(xml(), outro.toStdString());
}

TEST_F(DmMdfeAssinadoTest, PercursoDoEditorEntraNoXmlValido)
{
    TDmMdfeGerencial editor;
    editor.GravaPercurso(id, {QStringLiteral("MS")});
    // One unknown state refuses the whole list, the good one included. The route stays as the
    // first call left it, which shows that the old rows were not deleted before the failure, or
    // came back with it.
    EXPECT_THROW(editor.GravaPercurso(id, {QStringLiteral("MS"), QStringLiteral("XX")}), EDatabaseError);
    EXPECT_EQ(editor.Percurso(id), QStringList{QStringLiteral("MS")}) << "a refused list changes nothing";
    ASSERT_TRUE(mdfe->ConfiguraZovamdfe(mdfe->ZOVaMDFe1(), id, -1));
    ASSERT_TRUE(mdfe->CarregaMDFE(mdfe->ZOVaMDFe1(), id, log, debug, false));
    const std::string x = xml();
    EXPECT_NE(x.find("<infPercurso><UFPer>MS</UFPer></infPercurso>"), std::string::npos) << x;
    EXPECT_EQ(mdfeteste::Validar(x, "mdfe_v3.00.xsd"), "");
}

// The console's XML actions on an MDF-e in edition: it is loaded, signed and keyed again, then shown.
TEST_F(DmMdfeAssinadoTest, ConsoleAbreNoVisualizadorOXmlRegenerado)
{
    dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    // The window reaches the module through this global, which has to be set before the window is
    // used and cleared at the end, since the fixture owns the object.
    DmMDFE = mdfe.get();
    QStringList abertos;
    QByteArray conteudo;
    const TTrocaGancho<std::function<void(const QString &)>> trocaAbre(TdfmMDFeGerencial::abreArquivo,
                                                                       [&](const QString &arquivo) {
                                                                           abertos << arquivo;
                                                                           QFile f(arquivo);
                                                                           if (f.open(QIODevice::ReadOnly))
                                                                               conteudo = f.readAll();
                                                                       });
    TdfmMDFeGerencial w;
    w.show();
    w.btnBuscarClick();
    ASSERT_EQ(w.idAtual(), id);
    // No key yet: the file that opens next cannot be one stored earlier, it has to be produced by
    // the click.
    ASSERT_EQ(chave(), QStringLiteral("0"));
    w.btnAbrirXmlClick();
    ASSERT_EQ(abertos.size(), 1) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(abertos[0].endsWith(QStringLiteral("/KivoAquivoXml.xml")));
    const QString k = chave();
    ASSERT_EQ(k.size(), 44);
    EXPECT_EQ(k.right(1).toInt(), Mod11(k.left(43)));
    // The bytes were read inside the hook, when the window handed over the file. They must equal
    // the stored XML, so the viewer shows what was signed and not a reformatted copy.
    EXPECT_EQ(conteudo.toStdString(), xml()) << "the file is the stored XML";
    EXPECT_TRUE(conteudo.contains(("Id=\"MDFe" + k + "\"").toLatin1()));
    EXPECT_EQ(mdfeteste::Validar(xml(), "mdfe_v3.00.xsd"), "");
    EXPECT_EQ(w.edChave->text(), k);

    // The preview prints one copy of the DAMDFE from the module's engine.
    QVector<int> copias;
    QString impresso;
    mdfe->Imprime = [&](TZOVaMDFe &m, const TImpressaoMdfe &p) {
        copias << p.copias;
        impresso = QString::fromStdString(m.Manifestos().Items(0).MDFe().infMDFe.Id);
    };
    w.btnVisualizarClick();
    // A preview asks for a single copy, whatever number is set for the print that follows an
    // authorisation.
    EXPECT_EQ(copias, QVector<int>{1});
    EXPECT_TRUE(impresso.endsWith(k)) << impresso.toStdString();
    DmMDFE = nullptr;
}

// Without a certificate the set-up fails: an MDF-e in edition is neither signed nor shown.
TEST_F(DmMdfeTest, ConsoleSemCertificadoNaoAbreNemImprime)
{
    dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    DmMDFE = mdfe.get();
    cadastros();
    const int id = gera({nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {1})});
    ASSERT_GT(id, 0);
    int abertos = 0, impressos = 0;
    const TTrocaGancho<std::function<void(const QString &)>> trocaAbre(TdfmMDFeGerencial::abreArquivo,
                                                                       [&](const QString &) { ++abertos; });
    mdfe->Imprime = [&](TZOVaMDFe &, const TImpressaoMdfe &) { ++impressos; };
    TdfmMDFeGerencial w;
    w.show();
    w.btnBuscarClick();
    {
        // Answers the message windows that the two refusals bring up, which would otherwise wait
        // for a click. It lives just for these two calls.
        TRespostaAutomatica ok;
        w.btnAbrirXmlClick();
        w.btnVisualizarClick();
    }
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(impressos, 0);
    // The key is still "0": the failed set-up stopped the load before a key was computed, and no
    // transaction was left open by the attempt.
    EXPECT_EQ(sql(QStringLiteral("SELECT id_chave FROM mdfe WHERE id = %1").arg(id)).rows[0][0].toString(),
              QStringLiteral("0"));
    EXPECT_FALSE(DM->unConnAux->inTransaction());
    DmMDFE = nullptr;
}

// A generation is stored at once, seen by every other workstation, and leaves nothing open; inside a caller's
// transaction it leaves the commit to the caller, so the caller's rollback takes it back whole.
TEST_F(DmMdfeTest, GeracaoGravaDeImediatoEDentroDeOutraTransacaoDeixaOCommitAoChamador)
{
    cadastros();
    const int a = nota(1, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {1});
    TDBConnection &aux = *DM->unConnAux;
    // The auxiliary connection may not be open yet at this point, since no generation has run. It
    // needs the settings of the main one before a transaction can start on it.
    if (!aux.connected())
    {
        aux.assignConnectionValues(*DM->unConn);
        aux.connect();
    }
    {
        TDBTransaction externa(aux);
        ASSERT_GT(gera({a}), 0);
        EXPECT_TRUE(aux.inTransaction()) << "the caller's transaction stays open";
        externa.rollback();
    }
    EXPECT_EQ(conta("mdfe"), 0) << "the caller's rollback takes the generation back";
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 0);

    ASSERT_GT(gera({a}), 0);
    EXPECT_FALSE(aux.inTransaction());
    EXPECT_EQ(conta("mdfe"), 1) << "read from another connection";
    EXPECT_EQ(conta("mdfe_doc_mun_nfe"), 1);
}

// ---- two actors: the monitor's pass on this thread, the console on a workstation of its own ----------------------

class DmMdfeConcorrenciaTest : public DmMdfeSefazTest
{
public:
    // "Voltar para Edição" of a console on a workstation of its own (its own data modules and connections),
    // released together with `passagem` on this thread; with `quando`, the console acts once it holds (polled on
    // a connection of the console's). The console's texts go to `textos`; `depois` runs on its thread right after.
    bool voltaJunto(const std::function<bool(TDBConnection &)> &quando, const std::function<void()> &passagem,
                    const std::function<void()> &depois = {})
    {
        // Both threads wait here until the other is ready, so the slow creation of the console's
        // modules is finished before the race starts.
        std::latch juntos(2);
        std::string erro;
        bool chegou = true, voltou = false, esperando = true;
        textos.clear();
        std::thread console([&] {
            // An exception that left the thread's function would end the whole program, so it is
            // caught and its text is carried to the test's thread.
            try
            {
                TDM modulo;
                modulo.bootstrap();
                TPerguntaTeste perguntaConsole;
                TDmMDFE dm;
                dm.setPergunta(&perguntaConsole);
                const std::unique_ptr<TDBConnection> espia = TestConnection(QStringLiteral("espia"));
                // Cleared before arriving at the latch. If an earlier line throws, the handler
                // counts down in the console's place and the test's thread does not wait for ever;
                // after this point it must not, because the count would then go below zero.
                esperando = false;
                juntos.arrive_and_wait();
                if (quando)
                    chegou = kivotest::Espera([&] { return quando(*espia); });
                voltou = dm.VoltarParaEdicao(id);
                if (depois)
                    depois();
                textos = perguntaConsole.Registro();
            }
            catch (const std::exception &e)
            {
                erro = e.what();
                if (esperando)
                    juntos.count_down();
            }
        });
        juntos.arrive_and_wait();
        passagem();
        // The results are written on the console's thread and read here after the join, so no lock
        // is needed for them.
        console.join();
        EXPECT_TRUE(erro.empty()) << erro;
        EXPECT_TRUE(chegou) << "the console's moment never came: " << log.join(QLatin1Char('\n')).toStdString();
        return voltou;
    }
    size_t lotes()
    {
        return sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcaoSinc).size() +
               sefaz().Pedidos(kivotest::TServicoSefaz::MDFeRecepcao).size();
    }
    std::string historico() const { return log.join(QLatin1Char('\n')).toStdString(); }
    QStringList textos;
};

// The console takes the queued manifest back and the monitor's pass, released at the same moment, marks its
// batch's departure; in every other round the console comes while the mark is being written. Whichever wins, a
// manifest the console reports back in edition was never sent, and one that was sent is refused to the console,
// which is told, and ends authorised.
TEST_F(DmMdfeConcorrenciaTest, ConsoleEMonitorSoltosJuntosNuncaFicamAmbosComOManifesto)
{
    // Slows down the write of the departure mark by 0.3 seconds, at the moment it goes from null
    // to a value. This opens a window in which the console can act while the mark is being written
    // and not yet committed.
    kivotest::Pausa(*admin, QStringLiteral("UPDATE"), QStringLiteral("mdfe_autorizacao"),
                    QStringLiteral("WHEN (NEW.mdfe_aut_env_saida IS NOT NULL AND OLD.mdfe_aut_env_saida IS NULL)"),
                    0.3);
    int voltou = 0, recusado = 0;
    for (int rodada = 0; rodada < 8; ++rodada)
    {
        SCOPED_TRACE(rodada);
        // A round that ended with the console winning leaves the manifest in edition and it is
        // used again. After an authorised round a new one is needed; its note number, 10 plus the
        // round, gives a new key.
        if (status() != 0)
        {
            id = gera({nota(10 + rodada, 5103403, QStringLiteral("CUIABA"), QStringLiteral("MT"), 10, {1})});
            ASSERT_GT(id, 0);
        }
        ASSERT_NO_FATAL_FAILURE(fila());
        const size_t antes = lotes();
        log.clear();
        // In rounds 1, 3, 5 and 7 the console waits until it sees the paused write; in the even
        // ones it acts at once and either side may win.
        const bool depoisDaMarca = rodada % 2 == 1;
        const bool r = voltaJunto(depoisDaMarca ? std::function<bool(TDBConnection &)>(kivotest::EmPausa) : nullptr,
                                  [this] { envia(); });
        ASSERT_FALSE(HasFailure());
        // Whether the batch went out is judged by what the authority received, and not by the
        // state in the database, which is the thing under test.
        const bool enviado = lotes() > antes;
        if (r)
        {
            ++voltou;
            EXPECT_FALSE(enviado) << "told back in edition, and the batch went to the authority: " << historico();
            EXPECT_EQ(status(), 0) << historico();
            EXPECT_TRUE(textos.isEmpty());
        }
        else
        {
            ++recusado;
            EXPECT_TRUE(enviado) << historico();
            EXPECT_EQ(status(), 1) << historico();
            ASSERT_EQ(textos.size(), 1);
            if (depoisDaMarca)
            {
                EXPECT_TRUE(textos[0].contains(QStringLiteral("ainda não teve resposta"))) << textos[0].toStdString();
            }
        }
    }
    EXPECT_GT(voltou, 0) << "the console never came first";
    // The four odd rounds must be refused, since the mark is already being written when the
    // console asks. The even ones may add to this number, and at least one of them has to go the
    // other way.
    EXPECT_GE(recusado, 4) << "the console came after the mark in every other round";
}

// "Verifica Status da Nota" queued the manifest for a query back; the query is at the authority when the console
// takes the manifest back, and the authority does not know it (217). The manifest stays in edition, as the
// console left it.
TEST_F(DmMdfeConcorrenciaTest, ConsultaSemRespostaDepoisDaVoltaParaEdicaoNaoRejeitaOManifesto)
{
    ASSERT_TRUE(mdfe->VerificaStatus(id));
    ASSERT_EQ(status(), 6);
    kivotest::TRespostaSefaz demorada;
    // The answer is held for one second so that the console can act while the query is still open
    // at the authority.
    demorada.atrasoMs = 1000;
    sefaz().Responder(kivotest::TServicoSefaz::MDFeConsulta, demorada);
    bool retida = false;
    const bool voltou =
        voltaJunto([this](TDBConnection &) { return sefaz().EmAtraso(kivotest::TServicoSefaz::MDFeConsulta) > 0; },
                   [this] { mdfe->ConsultarAutorizacao(mdfe->ZOVaMDFe1(), id, log, debug); },
                   [&] { retida = sefaz().EmAtraso(kivotest::TServicoSefaz::MDFeConsulta) > 0; });
    ASSERT_TRUE(retida) << "the console came after the answer";
    EXPECT_TRUE(voltou) << textos.join(QLatin1Char('|')).toStdString();
    // The late answer 217 would reject a manifest in the queue. Here it finds the state changed,
    // leaves it at 0 and writes to the log that someone else altered the manifest.
    EXPECT_EQ(status(), 0) << historico();
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("alterado por outro usuário ou pelo monitor")))
        << historico();
}

} // namespace
