// The bulk import of issued XML through its window: the walk and its counts, files skipped as already imported,
// a failing file that leaves none of its rows while the next one imports, another company's document, and a
// folder with a link loop and a pipe named like an XML file.
#include "purchases/tests/TesteEntrada.h"
#include "purchases/unImportacaoXMLSaida.h"

#include "core/uIniFile.h"
#include "core/uParametro.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

#include <future>

class ImportacaoXmlTest : public TTesteEntrada
{
public:
    void SetUp() override
    {
        TTesteEntrada::SetUp();
        if (IsSkipped())
            return;
        // Company 2 is the certificate's company: the documents it issued are the ones imported.
        sql("UPDATE empresa SET emp_cnpj = '11222333000181' WHERE id = 2");
        raiz = QString::fromStdString(nfeteste::PastaTemp()) + QStringLiteral("/saida");
        QDir(raiz).removeRecursively();
        QDir().mkpath(raiz + QStringLiteral("/sub"));
    }
    // An authorised NF-e issued by company 2, number `nNF`, to a customer, its items coded `codigo` + n.
    std::string emitida(int nNF, const std::string &codigo = "PROD-")
    {
        TNotaTeste n;
        n.producao = true;
        n.nNF = nNF;
        n.destCNPJ = "04252011000110";
        n.destCEP = 1310100; // 01310-100: a CEP that begins with 0
        n.itens.clear();
        for (int i = 1; i <= 2; ++i)
        {
            TItemNota item;
            item.cProd = codigo + std::to_string(nNF) + "-" + std::to_string(i);
            n.itens.push_back(item);
        }
        return GeraNotaFornecedor(n);
    }
    void grava(const QString &caminho, const std::string &xml)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.data(), qint64(xml.size()));
    }
    std::unique_ptr<TdfmImportacaoXMLSaida> janela()
    {
        auto j = std::make_unique<TdfmImportacaoXMLSaida>();
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->importacao.Avisa = [this](const QString &t) { mensagens << t; };
        j->pastaEscolhida = raiz;
        j->txtCaminhoButtonClick();
        return j;
    }
    QString raiz;
};

TEST_F(ImportacaoXmlTest, ThreePlusTwoFilesAreCountedAndImported)
{
    for (int i = 1; i <= 3; ++i)
        grava(raiz + QStringLiteral("/n%1.xml").arg(i), emitida(100 + i));
    for (int i = 4; i <= 5; ++i)
        grava(raiz + QStringLiteral("/sub/n%1.xml").arg(i), emitida(100 + i));
    grava(raiz + QStringLiteral("/maiusculo.XML"), emitida(200)); // not an XML file by its name
    auto j = janela();
    // The folder chosen is remembered for the next opening.
    EXPECT_EQ(TIniFile(TParametro::ArquivoIni())
                  .readString(QStringLiteral("Importação XML"), QStringLiteral("CAMINHO_IMPORTA_XML"), QString()),
              raiz);
    EXPECT_EQ(TdfmImportacaoXMLSaida().txtCaminho->text(), raiz);
    j->btnImportar->click();
    EXPECT_EQ(j->pBarTotal->maximum(), 5);
    EXPECT_EQ(j->lblTotal->text(), QStringLiteral("Processando Total: 4 de 5."));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE entsai = 'S' AND id_status = 1 AND id_operacao = 9 "
                                   "AND id_empresa = 2")),
              5);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_det_prod p JOIN produto pr ON pr.id = p.id_produto AND "
                                   "pr.pro_codigo = p.cprod")),
              10);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe WHERE id_chave IN (SELECT id_chave FROM nfe GROUP BY "
                                   "id_chave HAVING count(*) > 1)")),
              0);
    // The recipient became a person with its address, the CEP with its eight digits.
    EXPECT_EQ(valor(QStringLiteral("SELECT e.pes_end_cep FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa = p.id "
                                   "WHERE p.pes_cnpj = '04252011000110'")),
              QStringLiteral("01310100"));
    // Each stored text is the file's own.
    const TDBResult x = admin->exec(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml JOIN "
                                                   "nfe_ide i ON i.id_nfe = n.id WHERE i.nnf = 101"));
    ASSERT_EQ(x.rows.size(), 1);
    QFile f(raiz + QStringLiteral("/n1.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.rows[0][0].toByteArray(), f.readAll());
}

TEST_F(ImportacaoXmlTest, SkippedFailedAndForeignFiles)
{
    // A file named by the key of a document already imported.
    const std::string primeira = emitida(301);
    grava(raiz + QStringLiteral("/a.xml"), primeira);
    auto j = janela();
    j->btnImportar->click();
    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE entsai = 'S'"));
    ASSERT_EQ(chave.size(), 44);
    QFile::remove(raiz + QStringLiteral("/a.xml"));
    grava(raiz + QStringLiteral("/") + chave + QStringLiteral(".xml"), primeira);
    // A file the database refuses midway, and the next one.
    sql("CREATE FUNCTION falha_item() RETURNS trigger AS $$ BEGIN IF NEW.cprod LIKE 'FALHA%' THEN RAISE EXCEPTION "
        "'falha provocada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    sql("CREATE TRIGGER falha_item BEFORE INSERT ON nfe_det_prod FOR EACH ROW EXECUTE PROCEDURE falha_item()");
    grava(raiz + QStringLiteral("/sub/b.xml"), emitida(302, "FALHA-"));
    grava(raiz + QStringLiteral("/sub/c.xml"), emitida(303));
    // Another company's document: its emitter is not one of the user's companies.
    std::string outra = emitida(304);
    const std::string emitente = "<emit><CNPJ>11222333000181</CNPJ>";
    outra.replace(outra.find(emitente), emitente.size(), "<emit><CNPJ>99888777000100</CNPJ>");
    grava(raiz + QStringLiteral("/sub/d.xml"), outra);
    const int pessoas = conta(QStringLiteral("SELECT count(*) FROM pessoa"));
    mensagens.clear();
    j->Memo1->clear();
    j->btnImportar->click();
    const QString log = j->Memo1->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Arquivo já incluído posteriormente!"))) << log.toStdString();
    ASSERT_EQ(mensagens.size(), 1) << log.toStdString();
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Falha na importação do XML.")));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("falha provocada")));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM produto WHERE pro_codigo LIKE 'FALHA%'")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(i.nnf::text, ',' ORDER BY i.nnf) FROM nfe n JOIN nfe_ide i ON "
                                   "i.id_nfe = n.id")),
              QStringLiteral("301,303"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM xml")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa")), pessoas);
}

TEST_F(ImportacaoXmlTest, ALinkLoopAndAPipeDoNotHang)
{
    grava(raiz + QStringLiteral("/sub/boa.xml"), emitida(401));
    ASSERT_EQ(symlink(raiz.toLocal8Bit().constData(), (raiz + QStringLiteral("/sub/volta")).toLocal8Bit().constData()),
              0);
    ASSERT_EQ(mkfifo((raiz + QStringLiteral("/a.xml")).toLocal8Bit().constData(), 0600), 0);
    ASSERT_EQ(symlink((raiz + QStringLiteral("/sub/boa.xml")).toLocal8Bit().constData(),
                      (raiz + QStringLiteral("/ligacao.xml")).toLocal8Bit().constData()),
              0);
    EXPECT_EQ(TImportacaoXml::ContaTotal(raiz), 1);
    auto j = janela();
    j->btnImportar->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe")), 1);
    EXPECT_EQ(j->pBarTotal->maximum(), 1);
}
