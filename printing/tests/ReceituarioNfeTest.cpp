// ReceituarioNfeTest.cpp - the agronomic prescriptions an authorised NF-e prints, with the ART numbers of the
// products register.
#include "printing/tests/TesteImpressaoNfe.h"
#include "products/uDadosReceituario.h"

namespace
{

// Agronomic prescriptions of an authorised NF-e: items of product `comReceita` (linked to a prescription
// template) and of `semReceita`, and the agronomist's form blocks.
class ReceituarioNfeTest : public ImpressaoNfeTest
{
protected:
    void SetUp() override
    {
        // The base must come first: it prepares the document module, the printing service and the
        // folder used below.
        ImpressaoNfeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A minimal template that prints nothing but the prescription's id, so the text of the PDF
        // tells which prescription it came from.
        guardaModelo(35, QByteArrayLiteral(R"(<report name="r"><page paper="A4"><band type="title" name="T" )"
                                           R"(height="5"><text name="N" left="0" top="0" width="80" height="5">)"
                                           R"(RECEITUARIO [pID_RECEITUARIO]</text></band></page></report>)"));
        // The user's permission for report 35 is removed before it is added, so an existing one
        // does not end up twice. Its id is looked up in relatorio, and the insert would add
        // nothing if report 35 had no row.
        admin->execScript(
            QStringLiteral("DELETE FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = (SELECT "
                           "id_permissao FROM relatorio WHERE id = 35); INSERT INTO usuario_permissao (id, "
                           "id_usuario, id_permissao, usu_per_valor) SELECT 990035, 1, id_permissao, 'IMPRIMIR' "
                           "FROM relatorio WHERE id = 35"));
        comReceita = produto(QStringLiteral("AGRO1"));
        semReceita = produto(QStringLiteral("OUTRO"));
        // Only comReceita is linked, to prescription template 501; semReceita has no link and so
        // never calls for a form. Agronomist 7 is the one the blocks made by bloco refer to.
        admin->execScript(
            QStringLiteral("INSERT INTO receita (id) VALUES (501); INSERT INTO liga_receituario_produto (id, "
                           "id_produto, id_receiturario) VALUES (1, %1, 501);"
                           "INSERT INTO agronomo (id, agr_nome) VALUES (7, 'AGRONOMO TESTE');")
                .arg(comReceita));
        impressao.DispositivoReceituario = &dispositivo;
        // The numbers come from the products register's routines, as the program wires them.
        nfe->setNumeracaoArt({TomaNumeroArt, DevolveNumeroArt});
        dispositivo.setOutputFormat(QPrinter::PdfFormat);
        // Each prescription is written under this same name, so after a run the file holds only
        // the last one. Its absence shows that nothing was printed.
        dispositivo.setOutputFileName(pasta.filePath(QStringLiteral("receituario.pdf")));
    }

    int produto(const QString &codigo)
    {
        return inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, id_unidade_medida, "
                                      "pro_servico) VALUES (:c, :c, 22011000, 1, false) RETURNING id"),
                       {{QStringLiteral("c"), codigo}});
    }
    // `atual` is the last number taken and `limite` the last one allowed: 5 of 10 gives 6 next,
    // and 10 of 10 has none left.
    void bloco(int id, int atual, int limite, bool ativo = true)
    {
        sql(QStringLiteral("INSERT INTO art (id, art_codigo, art_numero_atual, id_responsavel, art_numero_limite, "
                           "art_ativo) VALUES (:id, 'ART', :a, 7, :l, :v)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("a"), atual},
             {QStringLiteral("l"), limite},
             {QStringLiteral("v"), ativo}});
    }
    // An NF-e in `status` with one item per product given.
    int nota(int status, const QVector<int> &produtos)
    {
        // The products become items 1, 2, 3 and so on in the order given. A product may be
        // repeated, and each occurrence is an item of its own.
        const int id = documento(status);
        int n = 0;
        for (int p : produtos)
        {
            const int det = inteiro(QStringLiteral("INSERT INTO nfe_det (id, id_nfe, nitem) SELECT COALESCE(max(id), "
                                                   "0) + 1, :n, :i FROM nfe_det RETURNING id"),
                                    {{QStringLiteral("n"), id}, {QStringLiteral("i"), ++n}});
            sql(QStringLiteral("INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto) SELECT COALESCE(max(id), 0) + 1, "
                               ":d, :p FROM nfe_det_prod"),
                {{QStringLiteral("d"), det}, {QStringLiteral("p"), p}});
        }
        return id;
    }
    int receituarios(int id_nfe)
    {
        return conta(QStringLiteral("SELECT count(*) FROM receituario WHERE id_nfe = %1").arg(id_nfe));
    }

    int comReceita = 0, semReceita = 0;
    QPrinter dispositivo{QPrinter::HighResolution};
};

TEST_F(ReceituarioNfeTest, EachItemWithATemplateTakesTheNextFormNumberOnce)
{
    // Worked through: the first item takes 100 and uses up block 1. The second item has no
    // template and takes nothing. The third passes over block 2, which has numbers but is
    // inactive, and takes 6 from block 3.
    bloco(1, 99, 100); // one number left: 100
    bloco(2, 5, 10, false);
    bloco(3, 5, 10);
    const int id = nota(stnAprovada, {comReceita, semReceita, comReceita});
    nfe->Imprimir_Receituario(id);
    const TDBResult r = sql(QStringLiteral("SELECT id, id_receita, num_art, id_art FROM receituario WHERE id_nfe = :n "
                                           "ORDER BY id"),
                            {{QStringLiteral("n"), id}});
    // An ASSERT, because the checks below index both rows.
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][1].toInt(), 501);
    EXPECT_EQ(r.rows[0][2].toInt(), 100);
    EXPECT_EQ(r.rows[0][3].toInt(), 1);
    EXPECT_EQ(r.rows[1][2].toInt(), 6);
    EXPECT_EQ(r.rows[1][3].toInt(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 100);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 2")), 5);
    // The last prescription printed is the second one (the variable is a quoted text, as report parameters are).
    const std::string impresso = Texto(pasta.filePath(QStringLiteral("receituario.pdf")));
    EXPECT_NE(impresso.find("RECEITUARIO '" + r.rows[1][0].toString().toStdString() + "'"), std::string::npos)
        << impresso;

    // A second run for the same document must reuse the forms already recorded: still two rows,
    // and block 3 still at 6.
    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 3")), 6);
}

TEST_F(ReceituarioNfeTest, NothingWrittenOrPrinted)
{
    // The block has free numbers, so running out of them cannot be why nothing is written. The
    // first document is in status stnFila instead of approved; the second is approved but its
    // product has no template.
    bloco(1, 5, 10);
    const int fila = nota(stnFila, {comReceita});
    nfe->Imprimir_Receituario(fila);
    EXPECT_EQ(receituarios(fila), 0);
    const int semModelo = nota(stnAprovada, {semReceita});
    nfe->Imprimir_Receituario(semModelo);
    EXPECT_EQ(receituarios(semModelo), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 5);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
}

TEST_F(ReceituarioNfeTest, NoFormLeftEndsTheWalkWithNoTransactionLeftOpen)
{
    // Current number and limit are equal, so the only block is used up.
    bloco(1, 10, 10);
    const int id = nota(stnAprovada, {comReceita});
    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 0);
    EXPECT_TRUE(pergunta.Registro().contains(QStringLiteral("AVISO: Atenção! - Sem ART.")))
        << pergunta.Registro().join(QLatin1Char('|')).toStdString();
    // Taking a number works inside a transaction on this connection; the early end must close it,
    // or later work of the module would run inside it.
    EXPECT_FALSE(nfe->aux().inTransaction());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
}

// Without the report's template nothing can print: no ART number is taken for it, no form is recorded (the
// document stays available), and the clerk is told why.
TEST_F(ReceituarioNfeTest, MissingTemplateTakesNoNumberWritesNoRowAndSaysWhy)
{
    bloco(1, 5, 10);
    // SetUp has stored the template, so it is emptied here while the report's row stays.
    sql(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = 35"));
    const int id = nota(stnAprovada, {comReceita});
    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 0);
    // Either no number was taken or it was given back: after the failed print the block must stand
    // where it started.
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 5);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
    // The warning ends with the reason of the failure, which is not fixed here. The entries are
    // therefore joined and searched for the beginning of the text, since contains on the list
    // would demand the whole entry.
    EXPECT_TRUE(pergunta.Registro()
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("AVISO: Atenção! - Não foi possível imprimir o receituário: ")))
        << pergunta.Registro().join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace
{

TEST_F(ReceituarioNfeTest, WithoutTheArtNumberingNoNumberIsTakenAndTheUserIsTold)
{
    // Undoes the wiring made in SetUp: without the routines that take and give back a number, the
    // run has to stop with a warning even though block 1 has numbers left.
    nfe->setNumeracaoArt({});
    bloco(1, 5, 10);
    const int id = nota(stnAprovada, {comReceita});
    nfe->Imprimir_Receituario(id);
    EXPECT_EQ(receituarios(id), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT art_numero_atual FROM art WHERE id = 1")), 5);
    EXPECT_TRUE(pergunta.Registro().contains(QStringLiteral("AVISO: Atenção! - Numeração de ART não disponível!")))
        << pergunta.Registro().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("receituario.pdf"))));
}

} // namespace
