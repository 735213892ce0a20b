// SpedTeste: the installed schema with company 1 as "AGRO PET LTDA", its accountant, a customer and a supplier,
// and the NF-e rows of the mirror tables a SPED month is read from, as the issuing and purchases modules leave them.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bookkeeping/uSpedComum.h"
#include "fiscal/sped/ZOVaSPEDVerificador.h"
#include "testing/TestDatabase.h"

namespace spedteste
{

// Tests fill this with designated initializers, which C++ accepts only in declaration order, so
// moving a field breaks their item lists. Fields left out keep defaults that describe one plain
// taxed sale of the fixture's product.
struct TItemTeste
{
    // Written as both unit price and line total, since the quantity is fixed at 1. It is also the
    // base of the PIS, COFINS and IPI rows, while `vbc` is the ICMS base alone.
    double vprod = 0;
    int orig = 0;
    // `cst` and `csosn` are stored independently, so a CSOSN item must set this to nullptr as well
    // as fill `csosn`; otherwise the row carries both.
    const char *cst = "00"; // nullptr: a CSOSN item
    const char *csosn = nullptr;
    const char *cfop = "5102";
    double vbc = 0, picms = 0, vicms = 0;
    // Above 0 it makes `nota` write an IPI row; at 0 the item has none, and a test that needs a
    // zero-value IPI row inserts it itself.
    double vipi = 0;
    const char *cstPis = "01";
    double ppis = 0, vpis = 0;
    const char *cstCofins = "01";
    double pcofins = 0, vcofins = 0;
    double vdesc = 0;
    // Drops only the row: `vbc` and `vicms` are still added to the note's totals, so leave them at
    // 0 for totals that match the rows.
    bool semIcms = false; // no item ICMS row
    int produto = 0;      // 0: the fixture's product; -1: none (a supplier's item as the entry keeps it)
    const char *cprod = "R15";
    const char *xprod = "RAÇÃO 15KG";
    const char *ucom = "SC";
};

// A value of `tpnf` other than 1 makes an entry, which changes the default address, the party's
// name and, with operation 5, whether a recipient row exists.
struct TNotaTeste
{
    int tpnf = 1;
    const char *mod = "55";
    int status = 1;
    int serie = 1;
    int numero = 1;
    // Stored as both the issue and the exit/entry date. The default lies in March 2024, the month
    // most runs ask for.
    QDate demi = QDate(2024, 3, 10);
    int operacao = 9;
    int endereco = 0; // 0: the customer (exits) or the supplier (entries)
    std::vector<TItemTeste> itens;
    // std::nullopt stores a NULL municipality in the party rows that are written, the issuer's as
    // well as the recipient's.
    std::optional<int> cmunDestino = 3550308;
    int tpag = 1;
};

// Splits a line of the file into its fields; [1] is the register code.
inline std::vector<std::string> Campos(const std::string &linha)
{
    // Index 0 is the empty text before the leading bar, so "|C001|0|" gives "", "C001", "0", "":
    // field n of the layout is at [n], and the size is the field count plus 2.
    std::vector<std::string> f;
    size_t de = 0;
    for (size_t p; (p = linha.find('|', de)) != std::string::npos; de = p + 1)
        f.push_back(linha.substr(de, p - de));
    // The text after the last bar is kept even when empty; a line without bars comes back as a
    // single element.
    f.push_back(linha.substr(de));
    return f;
}

// Only text ended by CR LF counts as a line. Whatever follows the last CR LF is dropped, so a file
// cut in mid-line loses that piece here.
inline std::vector<std::string> Linhas(const std::string &bytes)
{
    std::vector<std::string> l;
    size_t de = 0;
    for (size_t p; (p = bytes.find("\r\n", de)) != std::string::npos; de = p + 2)
        l.push_back(bytes.substr(de, p - de));
    return l;
}

// The lines of one register kind, split.
inline std::vector<std::vector<std::string>> Registros(const std::string &bytes, const std::string &codigo)
{
    // Searching backwards from position 0 makes `rfind` a prefix test. The closing bar is part of
    // the prefix, so asking for "C10" does not match "C100". Lines keep their file order, which
    // tests rely on when they index the result.
    std::vector<std::vector<std::string>> r;
    for (const auto &l : Linhas(bytes))
        if (l.rfind("|" + codigo + "|", 0) == 0)
            r.push_back(Campos(l));
    return r;
}

// A number field as written ("1234,56").
inline double Numero(const std::string &campo)
{
    return QString::fromStdString(campo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// A file that cannot be opened reads as empty, so a caller polling the temporary before it exists
// simply counts no registers.
inline std::string LeArquivo(const QString &nome)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// Base of the SPED tests. A test adds sales or entries with `nota` and `documentoEntrada`, runs a
// generator through `GeraMes`, and has the result checked by `Conferido`. GoogleTest builds a new
// object for each test, so the connection, folder and id counter are not shared between tests.
class TSpedTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        // The schema is rebuilt before the connection is opened and before any row is added.
        // `nota` inserts explicit ids that restart with each fixture object, so rows left by an
        // earlier test would collide with them.
        RecreateTestDatabaseWithSchema();
        conn = TestConnection();
        ASSERT_TRUE(pasta.isValid());
        sql(QStringLiteral("UPDATE empresa SET emp_nome = 'AGRO PET LTDA', emp_fantasia = 'AGRO PET', emp_cnpj = "
                           "'11222333000181', emp_ie = '110042490114', emp_crt = 3, emp_perfil = 'A', "
                           "emp_tipo_atividade = '1', emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro "
                           "= 'CENTRO', emp_cep = '01001000', emp_fone = '(11) 3333-4444', id_cidade = 3550308 WHERE "
                           "id = 1"));
        // The accountant goes in first because the company row needs the id that RETURNING hands
        // back.
        const int contador = inteiro(QStringLiteral(
            "INSERT INTO contador (con_nome, con_cpf, con_crc, con_cep, con_endereco, con_numero, con_bairro, "
            "con_email) VALUES ('JOSE CONTADOR', '111.444.777-35', '1SP123456', '01310100', 'RUA A', '1', 'CENTRO', "
            "'contador@exemplo.com.br') RETURNING id"));
        sql(QStringLiteral("UPDATE empresa SET id_contador = :c WHERE id = 1"), {{QStringLiteral("c"), contador}});
        // These two hold ids of addresses, not of persons, because `nfe` refers to the address;
        // `pessoaDoEndereco` leads back to the person.
        cliente = pessoa(QStringLiteral("MARIA SILVA"));
        fornecedor = pessoa(QStringLiteral("DISTRIBUIDORA RACAO SA"));
        unidade = inteiro(QStringLiteral("SELECT min(id) FROM unidade_medida"));
        // The code matches the default `cprod` of an item, so the product and the note's own item
        // code agree unless a test changes one of them.
        produtoPadrao = inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, "
                                               "id_unidade_medida, pro_servico) VALUES ('R15', 'RAÇÃO 15KG', "
                                               "22011000, :u, false) RETURNING id"),
                                {{QStringLiteral("u"), unidade}});
    }

    // The whole run's progress ("Status Geral") as the window gets it: the length announced, the rows advanced,
    // and whether a register was filled before the length was known.
    struct TProgressoGeral
    {
        // -1 means no length was announced, which keeps that case apart from an announced length
        // of 0.
        int maximo = -1;
        int avancado = 0;
        bool antesDoMaximo = false;
    };
    TProgressoGeral geral;
    void AcompanhaGeral(TAcompanhamentoSped &a)
    {
        // Starts the counters afresh, so a second run in the same test does not add to the first
        // one's progress.
        geral = TProgressoGeral();
        a.aoPreparaProgresso = [this](int m) { geral.maximo = m; };
        a.aoProgressoGeral = [this](int n) {
            // The flag stays set once raised: a step that arrives while `maximo` is still -1 is
            // remembered even if the length is announced later.
            geral.antesDoMaximo = geral.antesDoMaximo || geral.maximo < 0;
            geral.avancado += n;
        };
    }

    // A run of company 1 for the month, its file under the test's folder.
    template <class TGeracao, class TParametros>
    TResultadoSped GeraMes(const QString &periodo)
    {
        // The generator type must be constructible from the connection and offer `Gera(p, a)`; the
        // parameter type needs the three fields set below. The run uses the connection that
        // inserted the rows.
        TGeracao g(*conn);
        TParametros p;
        p.idEmpresa = 1;
        p.periodo = periodo;
        p.pastaPrograma = pasta.path();
        TAcompanhamentoSped a;
        AcompanhaGeral(a);
        return g.Gera(p, a);
    }
    // The run ended its whole progress where it said it would: at 100 %.
    void ProgressoGeralCompleto(int maximo)
    {
        // Call after `GeraMes`. With 2 expected, the run must announce 2 and its steps must add up
        // to 2; a run that announces nothing leaves -1 and fails here.
        EXPECT_EQ(geral.maximo, maximo);
        EXPECT_EQ(geral.avancado, geral.maximo);
        EXPECT_FALSE(geral.antesDoMaximo);
    }
    // A run that must pass: saved without errors and accepted by the structural checker; the file's bytes.
    static std::string Conferido(const TResultadoSped &r, const TLayoutGuia &layout)
    {
        // These are EXPECT checks because ASSERT returns without a value and cannot be used in a
        // function that returns a string. All the checks therefore run, and a failed run also
        // reports its structural findings. The log must have at least one entry for `last()`.
        EXPECT_TRUE(r.gerado) << r.erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.log.last(), QStringLiteral("ARQUIVO GERADO"));
        const std::string bytes = LeArquivo(r.arquivo);
        for (const auto &f : VerificaArquivoSPED(bytes, layout))
            ADD_FAILURE() << f;
        return bytes;
    }

    // March's run over 99, 100, 101 and 200 sales: while the documents are read the file (`arquivo` under the
    // test's folder, written as its temporary) holds the C100 of the hundreds already passed and no other, and the
    // file ends with every C100, the registers of `unicos` once and block C's lines counted.
    template <class TGeracao, class TParametros>
    void ConfereDescargaDoBlocoC(const QString &arquivo, const TLayoutGuia &layout,
                                 std::initializer_list<const char *> unicos)
    {
        const QString temporario = QDir(pasta.path()).filePath(arquivo + QStringLiteral(".tmp"));
        // Declared outside the loop because the sales accumulate: 99 are inserted first, then 1, 1
        // and 99 more, and each pass runs over all of them.
        int feitas = 0;
        for (const int total : {99, 100, 101, 200})
        {
            SCOPED_TRACE(total);
            for (; feitas < total; ++feitas)
            {
                TNotaTeste n;
                n.numero = 1000 + feitas;
                n.itens = {{.vprod = 10, .vbc = 10, .picms = 12, .vicms = 1.2}};
                nota(n);
            }
            // The C100 lines on disk at each document's step, before that document's own flush.
            std::vector<size_t> noArquivo;
            TAcompanhamentoSped a;
            // This replaces `GeraMes`, which leaves no way to set this callback. The label must
            // match the generator's text exactly; otherwise nothing is recorded and the size
            // assertion below fails.
            a.aoProgresso = [&](const QString &rotulo, int, int) {
                if (rotulo == QStringLiteral("Registro C100 DOCUMENTO: "))
                    noArquivo.push_back(Registros(LeArquivo(temporario), "C100").size());
            };
            TGeracao g(*conn);
            TParametros p;
            p.idEmpresa = 1;
            p.periodo = QStringLiteral("03/2024");
            p.pastaPrograma = pasta.path();
            const std::string bytes = Conferido(g.Gera(p, a), layout);
            // Must be fatal, as the loop below indexes one entry per document.
            ASSERT_EQ(noArquivo.size(), size_t(total));
            // Integer division rounds down to the hundred: documents 1 to 100 (i = 0 to 99) must
            // see 0 lines on disk, documents 101 to 200 must see 100. The 100th still sees 0
            // because its step is reported before its flush.
            for (int i = 0; i < total; ++i)
                ASSERT_EQ(noArquivo[i], size_t(i / 100 * 100)) << "document " << i + 1;
            EXPECT_EQ(Registros(bytes, "C100").size(), size_t(total));
            for (const char *u : unicos)
                EXPECT_EQ(Registros(bytes, u).size(), 1u) << u;
            size_t linhasC = 0;
            // Counts every line of the block, including its opening and the C990 line itself,
            // which is the total C990 must state.
            for (const std::string &l : Linhas(bytes))
                linhasC += l.rfind("|C", 0) == 0;
            const auto c990 = Registros(bytes, "C990");
            ASSERT_EQ(c990.size(), 1u);
            EXPECT_EQ(c990[0][2], std::to_string(linhasC));
            // Stays empty if no 9900 line names C100, so a missing counter fails the comparison
            // too.
            std::string contagem;
            for (const auto &r9900 : Registros(bytes, "9900"))
                if (r9900[2] == "C100")
                    contagem = r9900[3];
            EXPECT_EQ(contagem, std::to_string(total));
        }
    }

    TDBResult sql(const QString &texto, const TDBParams &p = {}) { return conn->exec(texto, p); }
    // No row or a NULL gives 0 instead of an error, so a query that finds nothing passes 0 on as
    // an id.
    int inteiro(const QString &texto, const TDBParams &p = {}) { return sql(texto, p).rows.value(0).value(0).toInt(); }

    // A person with one address in São Paulo; the address's id.
    int pessoa(const QString &nome)
    {
        const int p = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'J') "
                                             "RETURNING id"),
                              {{QStringLiteral("n"), nome}});
        return inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, pes_end_endereco, "
                                      "id_cidade) VALUES (:p, 2001, 'RUA DOIS', 3550308) RETURNING id"),
                       {{QStringLiteral("p"), p}});
    }
    int pessoaDoEndereco(int endereco)
    {
        return inteiro(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = :e"),
                       {{QStringLiteral("e"), endereco}});
    }

    // One NF-e with its ide, parties, items and totals (the totals are the items' sums).
    int nota(const TNotaTeste &n)
    {
        // Notes and items draw from one counter: a first note with two items takes 800001 and its
        // items 800002 and 800003. Each dependent row reuses its parent's id, which lets a test
        // that knows an item's id insert its tax row directly.
        const int id = ++proximo;
        const int end = n.endereco ? n.endereco : (n.tpnf == 1 ? cliente : fornecedor);
        // The fixed 22 digits, 3 for the series and 19 for the id give the 44 of an access key.
        // The id keeps it unique; the month and model in the prefix do not follow `demi` or `mod`.
        const QString chave = QStringLiteral("3524031122233300018155%1%2")
                                  .arg(n.serie, 3, 10, QLatin1Char('0'))
                                  .arg(id, 19, 10, QLatin1Char('0'));
        sql(QStringLiteral("INSERT INTO nfe (id, versao, id_chave, id_status, id_operacao, id_empresa, entsai, "
                           "id_pessoa_endereco) VALUES (:id, '4.00', :k, :s, :o, 1, :es, :pe)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("k"), chave},
             {QStringLiteral("s"), n.status},
             {QStringLiteral("o"), n.operacao},
             {QStringLiteral("es"), QString::fromLatin1(n.tpnf == 1 ? "S" : "E")},
             {QStringLiteral("pe"), end}});
        sql(QStringLiteral("INSERT INTO nfe_ide (id, id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, dsaient, "
                           "tpnf, cmunfg, tpamb) VALUES (:id, :id, 35, 1, 'VENDA', 0, :m, :se, :nn, :d, :d, :t, "
                           "3550308, 2)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("m"), QString::fromLatin1(n.mod)},
             {QStringLiteral("se"), n.serie},
             {QStringLiteral("nn"), n.numero},
             {QStringLiteral("d"), n.demi},
             {QStringLiteral("t"), n.tpnf}});
        const QVariant cmun = n.cmunDestino ? QVariant(*n.cmunDestino) : QVariant();
        const TDBParams parte{
            {QStringLiteral("id"), id},
            {QStringLiteral("mun"), cmun},
            {QStringLiteral("nome"), QString::fromLatin1(n.tpnf == 1 ? "MARIA SILVA" : "DISTRIBUIDORA RACAO SA")}};
        // The other party is the recipient of an exit and the issuer of a supplier's entry.
        if (n.tpnf == 1 || n.operacao != 5)
            sql(QStringLiteral("INSERT INTO nfe_dest (id, id_nfe, cnpj, xnome, xlgr, nro, xbairro, cmun, cpais) VALUES "
                               "(:id, :id, '11444777000161', :nome, 'RUA DOIS', '20', 'VILA', :mun, 1058)"),
                parte);
        sql(QStringLiteral("INSERT INTO nfe_emit (id, id_nfe, cnpj, xnome, xlgr, nro, xbairro, cmun, cpais, crt) "
                           "VALUES (:id, :id, '11444777000161', :nome, 'RUA DOIS', '20', 'VILA', :mun, 1058, 3)"),
            parte);
        double vprod = 0, vbc = 0, vicms = 0, vipi = 0, vpis = 0, vcofins = 0, vdesc = 0;
        int nitem = 0;
        for (const TItemTeste &it : n.itens)
        {
            // One id serves the item, its product and its tax rows. Item numbers follow the
            // vector's order from 1, so tests can find an item by its position.
            const int det = ++proximo;
            sql(QStringLiteral("INSERT INTO nfe_det (id, id_nfe, nitem) VALUES (:d, :n, :i)"),
                {{QStringLiteral("d"), det}, {QStringLiteral("n"), id}, {QStringLiteral("i"), ++nitem}});
            sql(QStringLiteral("INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto, cprod, cean, xprod, ncm, cfop, "
                               "ucom, qcom, vuncom, vprod, vdesc) VALUES (:d, :d, :p, :cp, '7891234567895', :xp, "
                               "'22011000', :cfop, :uc, 1, :v, :v, :de)"),
                {{QStringLiteral("d"), det},
                 {QStringLiteral("cp"), QString::fromUtf8(it.cprod)},
                 {QStringLiteral("xp"), QString::fromUtf8(it.xprod)},
                 {QStringLiteral("uc"), QString::fromUtf8(it.ucom)},
                 {QStringLiteral("p"), it.produto < 0 ? QVariant() : QVariant(it.produto ? it.produto : produtoPadrao)},
                 {QStringLiteral("cfop"), QString::fromLatin1(it.cfop)},
                 {QStringLiteral("v"), it.vprod},
                 {QStringLiteral("de"), it.vdesc}});
            if (!it.semIcms)
                sql(QStringLiteral("INSERT INTO nfe_det_prod_icms (id, id_nfe_det_prod, orig, cst, csosn, vbc, picms, "
                                   "vicms) VALUES (:d, :d, :o, :c, :cs, :b, :p, :v)"),
                    {{QStringLiteral("d"), det},
                     {QStringLiteral("o"), it.orig},
                     {QStringLiteral("c"), it.cst ? QVariant(QString::fromLatin1(it.cst)) : QVariant()},
                     {QStringLiteral("cs"), it.csosn ? QVariant(QString::fromLatin1(it.csosn)) : QVariant()},
                     {QStringLiteral("b"), it.vbc},
                     {QStringLiteral("p"), it.picms},
                     {QStringLiteral("v"), it.vicms}});
            // The rate is always stored as 5 on a base of `vprod`, so value and rate agree only
            // when the test picks them so, as with 5 on 100.
            if (it.vipi > 0)
                sql(QStringLiteral("INSERT INTO nfe_det_prod_ipi (id, id_nfe_det_prod, cst, vbc, pipi, vipi) VALUES "
                                   "(:d, :d, '50', :b, 5, :v)"),
                    {{QStringLiteral("d"), det}, {QStringLiteral("b"), it.vprod}, {QStringLiteral("v"), it.vipi}});
            // The PIS and COFINS rows exist for each item, even with zero values. Nothing is
            // calculated: the test supplies matching figures, such as 60 at 1.65 % giving 0.99 and
            // at 7.6 % giving 4.56.
            sql(QStringLiteral("INSERT INTO nfe_det_prod_pis (id, id_nfe_det_prod, cst, vbc, ppis, vpis) VALUES (:d, "
                               ":d, :c, :b, :p, :v)"),
                {{QStringLiteral("d"), det},
                 {QStringLiteral("c"), QString::fromLatin1(it.cstPis)},
                 {QStringLiteral("b"), it.vprod},
                 {QStringLiteral("p"), it.ppis},
                 {QStringLiteral("v"), it.vpis}});
            sql(QStringLiteral("INSERT INTO nfe_det_prod_cofins (id, id_nfe_det_prod, cst, vbc, pcofins, vcofins) "
                               "VALUES (:d, :d, :c, :b, :p, :v)"),
                {{QStringLiteral("d"), det},
                 {QStringLiteral("c"), QString::fromLatin1(it.cstCofins)},
                 {QStringLiteral("b"), it.vprod},
                 {QStringLiteral("p"), it.pcofins},
                 {QStringLiteral("v"), it.vcofins}});
            vprod += it.vprod;
            vbc += it.vbc;
            vicms += it.vicms;
            vipi += it.vipi;
            vpis += it.vpis;
            vcofins += it.vcofins;
            vdesc += it.vdesc;
        }
        // IPI is added to the note's value and the discount taken off: items of 100, 50 and 20
        // with 5 of IPI and no discount give 175. Rows a test inserts afterwards do not change
        // these totals.
        sql(QStringLiteral("INSERT INTO nfe_total_icmstot (id, id_nfe, vbc, vicms, vbcst, vst, vprod, vfrete, vseg, "
                           "vdesc, vipi, vpis, vcofins, voutro, vnf) VALUES (:id, :id, :bc, :ic, 0, 0, :vp, 0, 0, :de, "
                           ":ipi, :pis, :cof, 0, :nf)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("bc"), vbc},
             {QStringLiteral("ic"), vicms},
             {QStringLiteral("vp"), vprod},
             {QStringLiteral("de"), vdesc},
             {QStringLiteral("ipi"), vipi},
             {QStringLiteral("pis"), vpis},
             {QStringLiteral("cof"), vcofins},
             {QStringLiteral("nf"), vprod + vipi - vdesc}});
        sql(QStringLiteral("INSERT INTO nfe_transp (id, id_nfe, modfrete) VALUES (:id, :id, 9)"),
            {{QStringLiteral("id"), id}});
        // A single payment covers the note's whole value, by the same sum as `vnf` above.
        sql(QStringLiteral("INSERT INTO nfe_pag (id, id_nfe, tpag, vpag) VALUES (:id, :id, :t, :v)"),
            {{QStringLiteral("id"), id}, {QStringLiteral("t"), n.tpag}, {QStringLiteral("v"), vprod + vipi - vdesc}});
        return id;
    }

    // The entry document of the purchases entry that recorded NF-e `idNfe` (operation 5), with one product line.
    int documentoEntrada(int idNfe, QDate dataSped, int operacao = 5)
    {
        const int doc = inteiro(
            QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                           "doc_numero, doc_emissao_data_sped, doc_cancelado) VALUES (1, :o, :e, "
                           "1, :d, false) RETURNING id"),
            {{QStringLiteral("o"), operacao}, {QStringLiteral("e"), fornecedor}, {QStringLiteral("d"), dataSped}});
        // The lot must exist before the document's product line, which stores its id.
        const int lote = inteiro(QStringLiteral("INSERT INTO produto_lote (id_produto) VALUES (:p) RETURNING id"),
                                 {{QStringLiteral("p"), produtoPadrao}});
        sql(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                           "doc_pro_quantidade) VALUES (:d, :p, :l, 1)"),
            {{QStringLiteral("d"), doc}, {QStringLiteral("p"), produtoPadrao}, {QStringLiteral("l"), lote}});
        // This link ties the document to the note, so `nota` has to run first to supply `idNfe`.
        sql(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (:d, :n)"),
            {{QStringLiteral("d"), doc}, {QStringLiteral("n"), idNfe}});
        return doc;
    }

    // Set in `SetUp`; the query helpers dereference it without a check, so they cannot be used
    // from a constructor.
    std::unique_ptr<TDBConnection> conn;
    // QTemporaryDir deletes the folder with the fixture, so a result's file must be read within
    // the test.
    QTemporaryDir pasta;
    int cliente = 0, fornecedor = 0, unidade = 0, produtoPadrao = 0;
    int proximo = 800000;
};

} // namespace spedteste
