// The EFD ICMS/IPI run of a month read from the NF-e mirror tables: the period checks, the file's place and name,
// the empty month, block C's documents and analytic totals, the ICMS assessment of block E, and a run with errors.
// Every file is checked by the structural checker written from the Guia Prático.
#include "bookkeeping/tests/SpedTeste.h"

#include "bookkeeping/uGeracaoSpedFiscal.h"
#include "fiscal/sped/ZOVaSPEDVerificador.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"

#include <QFileInfo>

#include <map>

using namespace spedteste;

namespace
{

class SpedFiscalTest : public TSpedTeste
{
protected:
    TResultadoSped gera(const QString &periodo) { return GeraMes<TGeracaoSpedFiscal, TParametrosSpedFiscal>(periodo); }
    std::string geraConferido(const QString &periodo)
    {
        return Conferido(gera(periodo), efd_icms::LayoutGuiaEFDICMSIPI());
    }
    // March: a sale with 12 of ICMS and a purchase with 60 of credit, so the month carries 48 over.
    TNotaTeste vendaECompraDeMarco()
    {
        TNotaTeste venda;
        venda.itens = {{.vprod = 100, .vbc = 100, .picms = 12, .vicms = 12}};
        nota(venda);
        TNotaTeste compra;
        compra.tpnf = 0;
        compra.operacao = 5;
        compra.numero = 77;
        compra.itens = {{.vprod = 500, .cfop = "1102", .vbc = 500, .picms = 12, .vicms = 60}};
        documentoEntrada(nota(compra), QDate(2024, 3, 5));
        return compra;
    }
};

TEST_F(SpedFiscalTest, PeriodOutsideTheFileRangeIsRefused)
{
    struct Caso
    {
        const char *periodo;
        bool aceito;
    };
    const Caso casos[] = {{"13/2024", false}, {"05/2009", false}, {"00/2024", false}, {"  /    ", false},
                          {"0a/2024", false}, {"05/2010", true},  {"12/2024", true}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.periodo);
        const TResultadoSped r = gera(QString::fromLatin1(c.periodo));
        if (c.aceito)
        {
            EXPECT_TRUE(r.recusa.isEmpty());
            EXPECT_TRUE(r.gerado);
        }
        else
        {
            EXPECT_EQ(r.recusa, QStringLiteral("Período incorreto"));
            EXPECT_EQ(r.tituloRecusa, QStringLiteral("Informar Período."));
            EXPECT_FALSE(r.gerado);
        }
    }
    TGeracaoSpedFiscal g(*conn);
    TParametrosSpedFiscal semEmpresa;
    semEmpresa.periodo = QStringLiteral("03/2024");
    semEmpresa.pastaPrograma = pasta.path();
    EXPECT_EQ(g.Gera(semEmpresa).recusa, QStringLiteral("Seleção de Empresa Obrigatória"));
}

// Only the blanks of the company's name become "_" in the file's name.
TEST_F(SpedFiscalTest, FileNameReplacesOnlyTheCompanysBlanks)
{
    sql(QStringLiteral("UPDATE empresa SET emp_nome = 'AGRO-PET  & CIA. LTDA' WHERE id = 1"));
    const TResultadoSped r = gera(QStringLiteral("03/2024"));
    ASSERT_TRUE(r.gerado);
    EXPECT_EQ(QFileInfo(r.arquivo).fileName(), QStringLiteral("SPED_FISCAL_AGRO-PET__&_CIA._LTDA_032024.txt"));
    EXPECT_TRUE(QFileInfo::exists(r.arquivo));
}

// A month without documents: the file's place and name, and a complete file.
TEST_F(SpedFiscalTest, EmptyMonthWritesACompleteFile)
{
    const TResultadoSped r = gera(QStringLiteral("03/2024"));
    ASSERT_TRUE(r.gerado);
    EXPECT_EQ(r.arquivo,
              QDir(pasta.path()).filePath(QStringLiteral("SPED_FISCAL/SPED_FISCAL_AGRO_PET_LTDA_032024.txt")));
    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto l = Linhas(bytes);
    ASSERT_FALSE(l.empty());
    const auto r0 = Campos(l[0]);
    EXPECT_EQ(r0[1], "0000");
    EXPECT_EQ(r0[2], "018"); // layout of 2024 (Guia Prático, table 3.1.1)
    EXPECT_EQ(r0[4], "01032024");
    EXPECT_EQ(r0[5], "31032024");
    EXPECT_EQ(r0[6], "AGRO PET LTDA");
    EXPECT_EQ(r0[7], "11222333000181");
    EXPECT_EQ(Registros(bytes, "0100").size(), 1u);
    EXPECT_EQ(Registros(bytes, "C100").size(), 0u);
    // The whole run is the company and its accountant.
    ProgressoGeralCompleto(2);

    const auto e116 = Registros(bytes, "E116");
    ASSERT_EQ(e116.size(), 1u);
    EXPECT_EQ(e116[0][2], "000");
    EXPECT_EQ(Numero(e116[0][3]), 0.0);
    EXPECT_EQ(e116[0][4], "15032024");
    EXPECT_EQ(e116[0][5], "1112");
    EXPECT_EQ(e116[0][10], "032024");

    const auto r1010 = Registros(bytes, "1010");
    ASSERT_EQ(r1010.size(), 1u);
    ASSERT_GE(r1010[0].size(), 14u);
    for (size_t i = 2; i + 1 < r1010[0].size(); ++i)
        EXPECT_EQ(r1010[0][i], "N") << "campo " << i;
}

// A month of exits and entries: CST with origin, the base reduction only for CST 20, one C100 for an entry linked to
// two entry documents, and the entries' ICMS as the credits of E110.
TEST_F(SpedFiscalTest, MonthOfDocumentsAssessesDebitsAndCredits)
{
    TNotaTeste venda;
    venda.numero = 101;
    venda.itens = {
        {.vprod = 100, .orig = 0, .cst = "00", .vbc = 100, .picms = 18, .vicms = 18},
        {.vprod = 50, .orig = 1, .cst = "00", .vbc = 50, .picms = 18, .vicms = 9},
        {.vprod = 200, .orig = 0, .cst = "00", .vbc = 200, .picms = 18, .vicms = 36, .vipi = 10},
        {.vprod = 1000, .orig = 0, .cst = "20", .vbc = 600, .picms = 12, .vicms = 72},
    };
    nota(venda);
    TNotaTeste cancelada;
    cancelada.numero = 102;
    cancelada.status = 2;
    cancelada.itens = {{.vprod = 80, .vbc = 80, .picms = 18, .vicms = 14.4}};
    nota(cancelada);
    TNotaTeste compra;
    compra.tpnf = 0;
    compra.operacao = 5;
    compra.numero = 5501;
    compra.demi = QDate(2024, 2, 28);
    compra.itens = {{.vprod = 250, .cfop = "1102", .vbc = 250, .picms = 12, .vicms = 30, .ppis = 1.65, .vpis = 4.13}};
    const int idCompra = nota(compra);
    documentoEntrada(idCompra, QDate(2024, 3, 2));
    documentoEntrada(idCompra, QDate(2024, 3, 3));

    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto c100 = Registros(bytes, "C100");
    ASSERT_EQ(c100.size(), 3u);
    EXPECT_EQ(std::count_if(c100.begin(), c100.end(), [](const auto &f) { return f[8] == "5501"; }), 1);
    // The cancelled exit keeps its key and no values.
    const auto canc = std::find_if(c100.begin(), c100.end(), [](const auto &f) { return f[8] == "102"; });
    ASSERT_NE(canc, c100.end());
    EXPECT_EQ((*canc)[6], "02");
    EXPECT_EQ((*canc)[9].size(), 44u);
    EXPECT_EQ((*canc)[12], "");

    struct Grupo
    {
        const char *cst, *cfop;
        double opr, bc, icms, red, ipi;
    };
    const Grupo esperados[] = {
        {"000", "5102", 100 + 200 + 10, 300, 54, 0, 10},
        {"100", "5102", 50, 50, 9, 0, 0},
        {"020", "5102", 1000, 600, 72, 400, 0},
        {"000", "1102", 250, 250, 30, 0, 0},
    };
    const auto c190 = Registros(bytes, "C190");
    ASSERT_EQ(c190.size(), std::size(esperados));
    for (const auto &g : esperados)
    {
        SCOPED_TRACE(std::string(g.cst) + " " + g.cfop);
        const auto it =
            std::find_if(c190.begin(), c190.end(), [&](const auto &f) { return f[2] == g.cst && f[3] == g.cfop; });
        ASSERT_NE(it, c190.end());
        EXPECT_DOUBLE_EQ(Numero((*it)[5]), g.opr);
        EXPECT_DOUBLE_EQ(Numero((*it)[6]), g.bc);
        EXPECT_DOUBLE_EQ(Numero((*it)[7]), g.icms);
        EXPECT_DOUBLE_EQ(Numero((*it)[10]), g.red);
        EXPECT_DOUBLE_EQ(Numero((*it)[11]), g.ipi);
    }

    // The entry's item: CST with origin, and no per-unit PIS rate without a quantity base.
    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), 1u);
    EXPECT_EQ(c170[0][10], "000");
    EXPECT_DOUBLE_EQ(Numero(c170[0][27]), 1.65);
    EXPECT_DOUBLE_EQ(Numero(c170[0][29]), 0.0);

    // Debits 18 + 9 + 36 + 72 of the exits, credits 30 of the entry.
    const auto e110 = Registros(bytes, "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][2]), 135);
    EXPECT_DOUBLE_EQ(Numero(e110[0][6]), 30);
    EXPECT_DOUBLE_EQ(Numero(e110[0][11]), 105);
    EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 105);
    EXPECT_DOUBLE_EQ(Numero(e110[0][14]), 0);
    const auto e116 = Registros(bytes, "E116");
    ASSERT_EQ(e116.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e116[0][3]), 105);

    // The participants of the C100 are in 0150, the entry's item in 0200.
    const auto r0150 = Registros(bytes, "0150");
    EXPECT_EQ(r0150.size(), 2u);
    EXPECT_EQ(Registros(bytes, "0200").size(), 1u);
}

// Simples Nacional: the entries' credits stay 0, and more credits than debits are carried over.
TEST_F(SpedFiscalTest, CreditBalanceIsCarriedOverAndSimplesKeepsNoCredit)
{
    vendaECompraDeMarco();

    auto e110 = Registros(geraConferido(QStringLiteral("03/2024")), "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][6]), 60);
    EXPECT_DOUBLE_EQ(Numero(e110[0][11]), 0);
    EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 0);
    EXPECT_DOUBLE_EQ(Numero(e110[0][14]), 48);

    sql(QStringLiteral("UPDATE empresa SET emp_crt = 1 WHERE id = 1"));
    e110 = Registros(geraConferido(QStringLiteral("03/2024")), "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][2]), 12);
    EXPECT_DOUBLE_EQ(Numero(e110[0][6]), 0);
    EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 12);
}

// Two consecutive months: April starts from the credit March carried over, and the tax due falls by it; March
// generated again later is read from its last file.
TEST_F(SpedFiscalTest, NextMonthStartsFromTheCreditThePreviousMonthCarried)
{
    const TNotaTeste compra = vendaECompraDeMarco();
    TNotaTeste abril;
    abril.numero = 2;
    abril.demi = QDate(2024, 4, 8);
    abril.itens = {{.vprod = 500, .vbc = 500, .picms = 12, .vicms = 60}};
    nota(abril);

    // April before March was generated: nothing to carry, the whole debit is due.
    auto e110 = Registros(geraConferido(QStringLiteral("04/2024")), "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][2]), 60);
    EXPECT_DOUBLE_EQ(Numero(e110[0][10]), 0);
    EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 60);

    ASSERT_DOUBLE_EQ(Numero(Registros(geraConferido(QStringLiteral("03/2024")), "E110")[0][14]), 48);
    const std::string bytes = geraConferido(QStringLiteral("04/2024"));
    e110 = Registros(bytes, "E110");
    ASSERT_EQ(e110.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(e110[0][2]), 60);  // VL_TOT_DEBITOS
    EXPECT_DOUBLE_EQ(Numero(e110[0][6]), 0);   // VL_TOT_CREDITOS
    EXPECT_DOUBLE_EQ(Numero(e110[0][10]), 48); // VL_SLD_CREDOR_ANT
    EXPECT_DOUBLE_EQ(Numero(e110[0][11]), 12); // VL_SLD_APURADO
    EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 12); // VL_ICMS_RECOLHER
    EXPECT_DOUBLE_EQ(Numero(e110[0][14]), 0);  // VL_SLD_CREDOR_TRANSPORTAR
    EXPECT_DOUBLE_EQ(Numero(Registros(bytes, "E116")[0][3]), 12);

    // March generated again with one more purchase: April reads the newest March file.
    TNotaTeste outra = compra;
    outra.numero = 78;
    outra.itens = {{.vprod = 200, .cfop = "1102", .vbc = 200, .picms = 20, .vicms = 40}};
    documentoEntrada(nota(outra), QDate(2024, 3, 6));
    ASSERT_DOUBLE_EQ(Numero(Registros(geraConferido(QStringLiteral("03/2024")), "E110")[0][14]), 88);
    e110 = Registros(geraConferido(QStringLiteral("04/2024")), "E110");
    EXPECT_DOUBLE_EQ(Numero(e110[0][10]), 88);
    EXPECT_DOUBLE_EQ(Numero(e110[0][13]), 0);
    EXPECT_DOUBLE_EQ(Numero(e110[0][14]), 28);
}

// A participant without a municipal code: the error is listed, the others go on, the file is saved and the run
// says it has errors. A second run writes its own file, not the rest of the first.
TEST_F(SpedFiscalTest, RunWithAnErrorSavesTheFileAndSaysSo)
{
    TNotaTeste semMunicipio;
    semMunicipio.cmunDestino = std::nullopt;
    semMunicipio.itens = {{.vprod = 10, .vbc = 10, .picms = 18, .vicms = 1.8}};
    nota(semMunicipio);
    const TResultadoSped r = gera(QStringLiteral("03/2024"));
    ASSERT_TRUE(r.gerado);
    ASSERT_EQ(r.erros.size(), 1);
    EXPECT_TRUE(r.erros[0].contains(QStringLiteral("município")));
    EXPECT_EQ(r.log.last(), QStringLiteral("ARQUIVO GERADO COM ERROS"));
    const std::string primeiro = LeArquivo(r.arquivo);
    EXPECT_EQ(Registros(primeiro, "C100").size(), 1u);

    sql(QStringLiteral("UPDATE nfe_dest SET cmun = 3550308"));
    const std::string segundo = geraConferido(QStringLiteral("03/2024"));
    EXPECT_EQ(Registros(segundo, "0000").size(), 1u);
    EXPECT_EQ(Registros(segundo, "C100").size(), 1u);
    EXPECT_EQ(Registros(segundo, "0150").size(), 1u);
}

} // namespace

namespace
{

// An NFC-e paid by card: no participant in its C100, and the card sales of the month in 1010 and 1600.
// An exit's state decides its C100: a cancelled or denied one keeps its key and nothing else (the writer's checks
// refuse a denied one without it), a voided number not even its key; series 890 is the special regime even when
// cancelled, and then carries its values and totals.
TEST_F(SpedFiscalTest, ExitStateDecidesWhatItsC100Carries)
{
    struct Caso
    {
        int status, serie;
        const char *codSit;
        bool chave, valores;
    };
    const Caso casos[] = {
        {1, 1, "00", true, true},  {2, 1, "02", true, false},  {3, 1, "05", false, false},
        {4, 1, "04", true, false}, {2, 890, "08", true, true},
    };
    int numero = 500;
    for (const Caso &c : casos)
    {
        TNotaTeste n;
        n.status = c.status;
        n.serie = c.serie;
        n.numero = ++numero;
        n.itens = {{.vprod = 100, .vbc = 100, .picms = 12, .vicms = 12}};
        nota(n);
    }
    const TResultadoSped r = gera(QStringLiteral("03/2024"));
    ASSERT_TRUE(r.gerado);
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('\n')).toStdString();
    const std::string bytes = LeArquivo(r.arquivo);
    // |C100|IND_OPER|IND_EMIT|COD_PART|COD_MOD|COD_SIT|SER|NUM_DOC|CHV_NFE|DT_DOC|DT_E_S|VL_DOC|...
    std::map<std::string, std::vector<std::string>> porNumero;
    for (const auto &f : Registros(bytes, "C100"))
        porNumero[f[8]] = f;
    ASSERT_EQ(porNumero.size(), std::size(casos));
    numero = 500;
    for (const Caso &c : casos)
    {
        const std::string num = std::to_string(++numero);
        SCOPED_TRACE(num);
        ASSERT_TRUE(porNumero.count(num));
        const auto &f = porNumero[num];
        EXPECT_EQ(f[6], c.codSit);
        EXPECT_EQ(f[9].size(), c.chave ? 44u : 0u) << f[9];
        EXPECT_EQ(f[12].empty(), !c.valores) << f[12];
        if (c.valores)
        {
            EXPECT_DOUBLE_EQ(Numero(f[12]), 100);
        }
    }
    // Totals only for the two that carry values.
    EXPECT_EQ(Registros(bytes, "C190").size(), 2u);
}

TEST_F(SpedFiscalTest, CardPaidConsumerSaleHasNoParticipantAndFillsTheCardRegisters)
{
    const int operadora = inteiro(QStringLiteral("INSERT INTO operadora (ope_descricao, id_pessoa) VALUES ('CARTOES "
                                                 "SA', :p) RETURNING id_pessoa"),
                                  {{QStringLiteral("p"), pessoaDoEndereco(fornecedor)}});
    TNotaTeste nfce;
    nfce.mod = "65";
    nfce.numero = 300;
    nfce.tpag = 3;
    // Its PIS and COFINS are in the totals; the consumer receipt's C100 leaves them out.
    nfce.itens = {{.vprod = 70,
                   .vbc = 70,
                   .picms = 18,
                   .vicms = 12.6,
                   .ppis = 1.65,
                   .vpis = 1.16,
                   .pcofins = 7.6,
                   .vcofins = 5.32}};
    nota(nfce);
    TNotaTeste debito = nfce;
    debito.numero = 301;
    debito.tpag = 4;
    debito.itens = {{.vprod = 30, .vbc = 30, .picms = 18, .vicms = 5.4}};
    nota(debito);

    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto c100 = Registros(bytes, "C100");
    ASSERT_EQ(c100.size(), 2u);
    for (const auto &f : c100)
    {
        EXPECT_EQ(f[4], "");
        EXPECT_EQ(f[5], "65");
        EXPECT_DOUBLE_EQ(Numero(f[25]), 0); // VL_IPI
        EXPECT_DOUBLE_EQ(Numero(f[26]), 0); // VL_PIS
        EXPECT_DOUBLE_EQ(Numero(f[27]), 0); // VL_COFINS
    }
    // VL_ICMS: the receipt's own ICMS stays.
    EXPECT_DOUBLE_EQ(Numero((c100[0][8] == "300" ? c100[0] : c100[1])[22]), 12.6);
    const auto r1010 = Registros(bytes, "1010");
    ASSERT_EQ(r1010.size(), 1u);
    EXPECT_EQ(r1010[0][8], "S");
    const auto r1600 = Registros(bytes, "1600");
    ASSERT_EQ(r1600.size(), 1u);
    EXPECT_EQ(r1600[0][2], std::to_string(operadora));
    EXPECT_DOUBLE_EQ(Numero(r1600[0][3]), 70);
    EXPECT_DOUBLE_EQ(Numero(r1600[0][4]), 30);
    // The operator is a participant of the file.
    const auto r0150 = Registros(bytes, "0150");
    EXPECT_TRUE(
        std::any_of(r0150.begin(), r0150.end(), [&](const auto &f) { return f[2] == std::to_string(operadora); }));
    // Company, accountant, the operator, two documents and the two card groups of the 1600.
    ProgressoGeralCompleto(7);
}

} // namespace

namespace
{

// The inventory of the year before: the physical stock of the company's first stock place at 31 December, its
// products in 0200, and no cancelled or fiscal movement counted.
TEST_F(SpedFiscalTest, InventoryCountsThePhysicalStockAtTheYearsEnd)
{
    // A live-animal item: NCM 0106.19.00, whose number has lost its leading zero.
    if (inteiro(QStringLiteral("SELECT count(*) FROM ncm WHERE id = 1061900")) == 0)
        sql(QStringLiteral("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) SELECT 1061900, "
                           "g.id_ncm_grupo, g.id, 'Outros animais vivos' FROM ncm_subgrupo g ORDER BY g.id LIMIT 1"));
    sql(QStringLiteral("UPDATE produto SET pro_custo_final = 12.5, pro_ativo = true, id_ncm = 1061900 WHERE id = :p"),
        {{QStringLiteral("p"), produtoPadrao}});
    int local = inteiro(QStringLiteral("SELECT coalesce(min(id), 0) FROM local_produto WHERE id_empresa = 1"));
    if (local == 0)
        local = inteiro(QStringLiteral("INSERT INTO local_produto (id_empresa, loc_pro_nome_local) VALUES (1, "
                                       "'LOJA') RETURNING id"));
    const int lote = inteiro(QStringLiteral("INSERT INTO produto_lote (id_produto) VALUES (:p) RETURNING id"),
                             {{QStringLiteral("p"), produtoPadrao}});
    struct Mov
    {
        const char *tipo, *movimentacao, *data;
        double qtd;
        bool cancelado;
    };
    const Mov movs[] = {
        {"E", "E", "2023-03-01 10:00:00", 10, false}, {"S", "E", "2023-12-31 18:00:00", 3, false},
        {"S", "E", "2023-07-01 10:00:00", 4, true},   {"E", "F", "2023-05-01 10:00:00", 50, false},
        {"S", "E", "2024-01-02 10:00:00", 5, false},
    };
    for (const auto &m : movs)
        sql(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                           "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, pro_mov_movimentacao, "
                           "pro_mov_cancelado) VALUES ((SELECT coalesce(max(id), 0) + 1 FROM produto_movimento), :p, "
                           ":l, :lo, :t, :q, :d, :m, :c)"),
            {{QStringLiteral("p"), produtoPadrao},
             {QStringLiteral("l"), lote},
             {QStringLiteral("lo"), local},
             {QStringLiteral("t"), QString::fromLatin1(m.tipo)},
             {QStringLiteral("q"), m.qtd},
             {QStringLiteral("d"),
              QDateTime::fromString(QString::fromLatin1(m.data), QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("m"), QString::fromLatin1(m.movimentacao)},
             {QStringLiteral("c"), m.cancelado}});

    TGeracaoSpedFiscal g(*conn);
    TParametrosSpedFiscal p;
    p.idEmpresa = 1;
    p.periodo = QStringLiteral("02/2024");
    p.pastaPrograma = pasta.path();
    p.inventario = true;
    p.anoInventario = QStringLiteral("2023");
    p.tipoInventario = 0;
    // The inventory's units and products are counted under their own labels, after the entries' ones.
    QStringList rotulos;
    TAcompanhamentoSped a;
    a.aoProgresso = [&](const QString &rotulo, int, int) {
        if (rotulos.isEmpty() || rotulos.last() != rotulo)
            rotulos << rotulo;
    };
    AcompanhaGeral(a);
    const TResultadoSped r = g.Gera(p, a);
    ASSERT_TRUE(r.gerado);
    // Company, accountant, the inventory's unit, and its one item twice (0200 and H010).
    ProgressoGeralCompleto(5);
    for (const char *rotulo : {"Registro 190 UNIDADE IVENTARIO: ", "Registro 200 PRODUTO IVENTARIO: "})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(rotulo))) << rotulo << " in " << rotulos.join('|').toStdString();
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('\n')).toStdString();
    const std::string bytes = LeArquivo(r.arquivo);
    for (const auto &f : VerificaArquivoSPED(bytes, efd_icms::LayoutGuiaEFDICMSIPI()))
        ADD_FAILURE() << f;
    const auto h005 = Registros(bytes, "H005");
    ASSERT_EQ(h005.size(), 1u);
    EXPECT_EQ(h005[0][2], "31122023");
    EXPECT_DOUBLE_EQ(Numero(h005[0][3]), 7 * 12.5);
    const auto h010 = Registros(bytes, "H010");
    ASSERT_EQ(h010.size(), 1u);
    EXPECT_EQ(h010[0][2], "R15");
    EXPECT_DOUBLE_EQ(Numero(h010[0][4]), 7);
    const auto r0200 = Registros(bytes, "0200");
    ASSERT_EQ(r0200.size(), 1u);
    EXPECT_EQ(r0200[0][2], "R15");
    // |0200|COD_ITEM|DESCR_ITEM|COD_BARRA|COD_ANT_ITEM|UNID_INV|TIPO_ITEM|COD_NCM|EX_IPI|COD_GEN|
    ASSERT_GE(r0200[0].size(), 11u);
    EXPECT_EQ(r0200[0][8], "01061900");
    EXPECT_EQ(r0200[0][10], "01");

    // The second kind counts the fiscal movements alone: the 50 that came in.
    p.tipoInventario = 1;
    const TResultadoSped fiscal = g.Gera(p);
    ASSERT_TRUE(fiscal.gerado);
    const std::string bf = LeArquivo(fiscal.arquivo);
    const auto h010f = Registros(bf, "H010");
    ASSERT_EQ(h010f.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(h010f[0][4]), 50);
    const auto h005f = Registros(bf, "H005");
    ASSERT_EQ(h005f.size(), 1u);
    EXPECT_DOUBLE_EQ(Numero(h005f[0][3]), 50 * 12.5);

    p.anoInventario = QStringLiteral("    ");
    EXPECT_EQ(g.Gera(p).recusa, QStringLiteral("Ano do Inventário Inválido"));
}

} // namespace

namespace
{

// A supplier's items carry no product of the shop: each is the product of the entry document's line of the same
// rank, so each C170 has its own line's unit and block 0 lists both products' units.
TEST_F(SpedFiscalTest, EntryItemsTakeTheirOwnDocumentLine)
{
    const int caixa = inteiro(QStringLiteral("SELECT max(id) FROM unidade_medida"));
    ASSERT_NE(caixa, unidade);
    const int outro =
        inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, id_unidade_medida, "
                               "pro_servico) VALUES ('C12', 'COLEIRA', 22011000, :u, false) RETURNING id"),
                {{QStringLiteral("u"), caixa}});
    TNotaTeste compra;
    compra.tpnf = 0;
    compra.operacao = 5;
    compra.numero = 900;
    compra.itens = {{.vprod = 100, .cfop = "1102", .vbc = 100, .picms = 12, .vicms = 12, .produto = -1},
                    {.vprod = 40, .cfop = "1102", .vbc = 40, .picms = 12, .vicms = 4.8, .produto = -1}};
    const int id = nota(compra);
    const int doc = documentoEntrada(id, QDate(2024, 3, 8));
    const int lote = inteiro(QStringLiteral("INSERT INTO produto_lote (id_produto) VALUES (:p) RETURNING id"),
                             {{QStringLiteral("p"), outro}});
    sql(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, doc_pro_quantidade) "
                       "VALUES (:d, :p, :l, 1)"),
        {{QStringLiteral("d"), doc}, {QStringLiteral("p"), outro}, {QStringLiteral("l"), lote}});

    const std::string bytes = geraConferido(QStringLiteral("03/2024"));
    const auto c170 = Registros(bytes, "C170");
    ASSERT_EQ(c170.size(), 2u);
    EXPECT_EQ(c170[0][6], std::to_string(unidade));
    EXPECT_EQ(c170[1][6], std::to_string(caixa));
    const auto r0190 = Registros(bytes, "0190");
    ASSERT_EQ(r0190.size(), 2u);
}

// Block C goes to the file after every 100th document, and a flush right before the block closes is sound.
TEST_F(SpedFiscalTest, BlockCGoesToTheFileEveryHundredDocuments)
{
    ConfereDescargaDoBlocoC<TGeracaoSpedFiscal, TParametrosSpedFiscal>(
        QStringLiteral("SPED_FISCAL/SPED_FISCAL_AGRO_PET_LTDA_032024.txt"), efd_icms::LayoutGuiaEFDICMSIPI(), {"C001"});
}

} // namespace
