// Scale item file: the line layout, the files written and the products left out.
#include "core/unExportaBalanca.h"

#include "core/uLancador.h"
#include "core/unDM.h"
#include "testing/DMTeste.h"
#include "testing/Ouro.h"
#include "testing/RespostaAutomatica.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// A file that can't be opened gives a marker text, not empty bytes, so that a comparison can tell
// a missing file from an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}
} // namespace

TEST(LinhaItensMgv, CamposDeSeisDigitosEDescricaoEmDuasPartes)
{
    // Sixty characters in three blocks, each with its own kind of character, so a field starting
    // one place off would show. The first 25 and the next 25 fill the two description fields, and
    // the ten digits fall outside both.
    const QString d60 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY") + QStringLiteral("abcdefghijklmnopqrstuvwxy") +
                        QStringLiteral("0123456789");
    struct Caso
    {
        const char *nome;
        TItemBalanca item;
        const char *codigo; // positions 4 to 9
        const char *preco;  // positions 10 to 15
    } casos[] = {
        {"codigo 123 a 12,50",
         {QStringLiteral("123"), Currency::fromText("12.50"), QStringLiteral("X")},
         "000123",
         "001250"},
        {"preco zero", {QStringLiteral("5"), Currency(), QStringLiteral("X")}, "000005", "000000"},
        {"brancos no codigo",
         {QStringLiteral(" 1 2 "), Currency::fromText("0.99"), QStringLiteral("X")},
         "000102",
         "000099"},
        {"seis digitos cabem",
         {QStringLiteral("999999"), Currency::fromText("9999.99"), QStringLiteral("X")},
         "999999",
         "999999"},
        // Four decimals go to the cent half away from zero: 1.0050 is 101 cents, though its double lies below.
        {"meio centavo sobe",
         {QStringLiteral("7"), Currency::fromText("1.0050"), QStringLiteral("X")},
         "000007",
         "000101"},
        {"abaixo do meio centavo",
         {QStringLiteral("7"), Currency::fromText("2.0049"), QStringLiteral("X")},
         "000007",
         "000200"},
        {"arredonda para caber",
         {QStringLiteral("7"), Currency::fromText("9999.9949"), QStringLiteral("X")},
         "000007",
         "999999"},
        {"negativo que arredonda a zero",
         {QStringLiteral("7"), Currency::fromText("-0.0049"), QStringLiteral("X")},
         "000007",
         "000000"},
        {"descricao de 60", {QStringLiteral("1"), Currency(1), d60}, "000001", "000100"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const auto l = LinhaItensMgv(c.item);
        // Stops the test before the optional is read, since reading an empty one is undefined.
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->size(), 243);
        EXPECT_EQ(l->left(3), QStringLiteral("010"));
        // Short codes are filled with zeros on the left. For " 1 2 " the outer blanks go and the
        // inner one becomes a zero, giving 000102.
        EXPECT_EQ(l->mid(3, 6), QLatin1String(c.codigo));
        // The price is a count of cents without a decimal mark: 12.50 gives 001250, and 9999.9949
        // is 999,999.49 cents, which rounds down to 999999 and still fits.
        EXPECT_EQ(l->mid(9, 6), QLatin1String(c.preco));
        // Past the end of a short description mid() returns an empty text, so for "X" the second
        // field is expected as 25 blanks.
        EXPECT_EQ(l->mid(18, 25), c.item.descricao.mid(0, 25).leftJustified(25));
        EXPECT_EQ(l->mid(43, 25), c.item.descricao.mid(25, 25).leftJustified(25));
        EXPECT_EQ(l->mid(85, 1), QStringLiteral("1"));
        // The blanks run up to position 229 counting from zero, and the 14 zeros checked next
        // complete the 243 characters.
        EXPECT_EQ(l->mid(159, 70), QString(70, QLatin1Char(' ')));
        EXPECT_EQ(l->right(14), QStringLiteral("00000000000000"));
    }
}

// A value that does not fit yields no line at all. Cutting it to six digits would send the scale
// another product's code or a wrong price.
TEST(LinhaItensMgv, CodigoOuPrecoQueNaoCabeFicaDeFora)
{
    EXPECT_FALSE(LinhaItensMgv({QStringLiteral("1234567"), Currency(1), QStringLiteral("X")}).has_value());
    // 10,000.00 is 1,000,000 cents, one digit more than the field holds.
    EXPECT_FALSE(LinhaItensMgv({QStringLiteral("1"), Currency(10000), QStringLiteral("X")}).has_value());
    EXPECT_FALSE(LinhaItensMgv({QStringLiteral("1"), Currency(-1), QStringLiteral("X")}).has_value());
    // 9,999.995 rounds to 1,000,000 cents: seven digits.
    EXPECT_FALSE(LinhaItensMgv({QStringLiteral("1"), Currency::fromText("9999.995"), QStringLiteral("X")}).has_value());
    // The sign is judged after rounding: -0.005 goes away from zero to -1 cent and is refused,
    // while the -0.0049 of the earlier test becomes 0 and is accepted.
    EXPECT_FALSE(LinhaItensMgv({QStringLiteral("1"), Currency::fromText("-0.005"), QStringLiteral("X")}).has_value());
}

class ExportaBalancaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        ASSERT_TRUE(trabalho.isValid());
        // Neither `programa` nor `BALANCA` is created here, so a test that finds a file in this
        // folder also shows that the export made the path.
        balanca = QDir(trabalho.path()).filePath(QStringLiteral("programa/BALANCA"));
    }
    void produto(int id, const QString &codigo, int tipo, const QString &descricao, const QString &preco)
    {
        admin->exec(QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, id_unidade_medida, "
                                   "id_tipo_produto) VALUES (%1, '%2', '%3', (SELECT min(id) FROM unidade_medida), "
                                   "%4)")
                        .arg(id)
                        .arg(codigo, descricao)
                        .arg(tipo));
        // The product's trigger gives it a row in every price list; the term price goes into list 1's.
        admin->exec(QStringLiteral("UPDATE lista_produto SET lis_pro_preco_prazo = %2 WHERE id_lista = 1 AND "
                                   "id_produto = %1")
                        .arg(id)
                        .arg(preco));
        // An UPDATE that matches no row is no error in SQL, so the count confirms that the trigger
        // made the row and the price had somewhere to go.
        ASSERT_EQ(
            conta(QStringLiteral("SELECT count(*) FROM lista_produto WHERE id_lista = 1 AND id_produto = %1").arg(id)),
            1);
    }
    QTemporaryDir trabalho;
    QString balanca;
};

// Type 11 products are candidates for the scale. A price of zero still goes out, a seven-digit
// code is left out and named, and a product of type 1 is skipped without being reported.
TEST_F(ExportaBalancaTest, ArquivoIgualAoOuroEProdutoSemLugarNomeado)
{
    produto(900001, QStringLiteral("123"), 11, QStringLiteral("PRESUNTO COZIDO"), QStringLiteral("12.50"));
    produto(900002, QStringLiteral("1234567"), 11, QStringLiteral("MORTADELA"), QStringLiteral("3"));
    // The description has exactly 60 characters: the first 25 end at the blank after FATIADO and
    // the next 25 run from PEÇA to CASCA. The Ç also puts a character outside ASCII through the
    // file's encoding.
    produto(900003, QStringLiteral("77"), 11,
            QStringLiteral("QUEIJO MUSSARELA FATIADO PEÇA INTEIRA KG COM CASCA GROSSA ES"), QStringLiteral("0"));
    produto(900004, QStringLiteral("55"), 1, QStringLiteral("NAO VAI A BALANCA"), QStringLiteral("1"));

    const TExportacaoBalanca r = ExportaBalanca(dm->unConnAux, trabalho.path(), balanca);

    EXPECT_EQ(r.exportados, 2);
    EXPECT_EQ(r.deixadosDeFora, QStringList{QStringLiteral("1234567 - MORTADELA")});
    const QByteArray arquivo = le(QDir(trabalho.path()).filePath(QStringLiteral("Itensmgv.txt")));
    EXPECT_TRUE(kivotest::IgualAoOuro("balanca/Itensmgv.txt", arquivo.toStdString()));
    // The scale's folder must receive the same bytes as the working folder.
    EXPECT_EQ(le(QDir(balanca).filePath(QStringLiteral("Itensmgv.txt"))), arquivo);
}

// The term price is read with its four decimals: 1.0050 goes to the scale as 101 cents.
TEST_F(ExportaBalancaTest, PrecoDeQuatroDecimaisArredondaAoCentavo)
{
    produto(900005, QStringLiteral("8"), 11, QStringLiteral("LINGUICA"), QStringLiteral("1.0050"));
    produto(900006, QStringLiteral("9"), 11, QStringLiteral("SALAME"), QStringLiteral("1234.5649"));
    const TExportacaoBalanca r = ExportaBalanca(dm->unConnAux, trabalho.path(), balanca);
    ASSERT_EQ(r.exportados, 2);
    // Lines end in CR LF, so each piece keeps a trailing CR; the columns compared below lie well
    // before it.
    const QList<QByteArray> linhas = le(QDir(trabalho.path()).filePath(QStringLiteral("Itensmgv.txt"))).split('\n');
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(3, 12), "000008000101");
    // Twelve characters from position 3 cover code and price together. 1234.5649 is 123,456.49
    // cents, so the price becomes 123456.
    EXPECT_EQ(linhas[1].mid(3, 12), "000009123456");
}

TEST_F(ExportaBalancaTest, SemProdutoDePesoArquivoVazioENadaNaPastaDaBalanca)
{
    produto(900004, QStringLiteral("55"), 1, QStringLiteral("NAO VAI A BALANCA"), QStringLiteral("1"));
    // Leftovers of an earlier load are put in place so the test can see that an export without
    // products empties the file and does not leave old items in it.
    QFile antigo(QDir(trabalho.path()).filePath(QStringLiteral("Itensmgv.txt")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("linha de uma carga anterior\r\n");
    antigo.close();

    const TExportacaoBalanca r = ExportaBalanca(dm->unConnAux, trabalho.path(), balanca);

    EXPECT_EQ(r.exportados, 0);
    // Empty bytes mean the file is still there with nothing in it; had it been deleted, le() would
    // have returned its marker.
    EXPECT_EQ(le(antigo.fileName()), QByteArray());
    EXPECT_FALSE(QFile::exists(QDir(balanca).filePath(QStringLiteral("Itensmgv.txt"))));
}

TEST_F(ExportaBalancaTest, MenuPerguntaExportaEAbreAPastaDaBalanca)
{
    produto(900001, QStringLiteral("123"), 11, QStringLiteral("PRESUNTO COZIDO"), QStringLiteral("12.50"));
    const QString anterior = QDir::currentPath();
    // ExecutaExportaBalanca receives no folder and writes Itensmgv.txt in the current directory,
    // so that directory is moved into the temporary one and set back at the end.
    ASSERT_TRUE(QDir::setCurrent(trabalho.path()));
    QStringList chamadas;
    const TLancador original = Lancador();
    // The replacement records the program and its arguments joined by "|" and reports success, so
    // no file manager starts. It refers to the local `chamadas`, hence the original is restored
    // before the test ends.
    Lancador() = [&](const QString &programa, const QStringList &args) {
        chamadas << programa + QLatin1Char('|') + args.join(QLatin1Char('|'));
        return true;
    };
    {
        // The inner block ends this automatic answer before the next one, with the opposite reply,
        // is created.
        TRespostaAutomatica nao(mrNo);
        ExecutaExportaBalanca(nullptr);
        EXPECT_EQ(nao.textos, QStringList{QStringLiteral("Deseja exportar produtos para a balança?")});
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("Itensmgv.txt")));
    {
        TRespostaAutomatica sim(mrYes);
        ExecutaExportaBalanca(nullptr);
        // The question is the one text shown: a successful export adds no message of its own. If
        // there are more, they are printed with the failure.
        EXPECT_EQ(sim.textos.size(), 1) << sim.textos.join(QLatin1Char('\n')).toStdString();
    }
    QDir::setCurrent(anterior);
    Lancador() = original;
    // The folder opened is the one under the program's own directory, not under the current
    // directory.
    const QString pasta = QDir(PastaPrograma()).absoluteFilePath(QStringLiteral("BALANCA"));
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("xdg-open|") + pasta});
    // One line of 243 characters plus CR LF makes 245, so exactly one product was written.
    EXPECT_EQ(le(QDir(pasta).filePath(QStringLiteral("Itensmgv.txt"))).size(), 245);
    EXPECT_EQ(le(QDir(trabalho.path()).filePath(QStringLiteral("Itensmgv.txt"))).size(), 245);
}
