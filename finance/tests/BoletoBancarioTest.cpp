// Boleto_Bancario on the installed schema: a Bradesco sale of three instalments numbered from the account's
// counter, digitable lines checked by their own modulo 10 and 11 digits, the printed barcode decoded back, a
// reprint that keeps the numbers, and a bank outside the table refused without touching the caller's work; the
// remittance and return windows offscreen over the same fixtures.
#define ZX_USE_UTF8 1
#include "boleto/ZOVaBoleto.h"
#include "boleto/print/ZOVaBoletoFCFR.h"
#include "core/uGridUtils.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "ledger/uRotinasBoleto.h"
#include "core/unDmRelatorios.h"
#include "finance/tests/TesteFinanceiro.h"
#include "finance/uBoletoBancario.h"
#include "finance/uBoletoMovimento.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unRelatoriosFinanceiro.h"
#include "core/unEmail.h"
#include "finance/unFinReceber.h"
#include "finance/unRemessa.h"
#include "finance/unCaixa.h"
#include "core/uFiltroGrade.h"
#include "finance/unRetorno.h"
#include "reports/ReportOutput.h"
#include "boleto/ZOVaCnab.h"
#include "testing/Arquivos.h"
#include "testing/CnabVerificador.h"
#include "testing/LeituraItf.h"
#include "testing/RespostaAutomatica.h"
#include "testing/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <thread>

namespace
{
// FEBRABAN modulo 10 of a field of the digitable line: weights 2, 1 from the right, digits of products summed.
int Modulo10(const std::string &s)
{
    // The weight starts at 2 on the rightmost digit and 3 - peso flips it between 2 and 1. A
    // product of two digits counts as the sum of its digits, so 7 * 2 = 14 adds 5.
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it, peso = 3 - peso)
    {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten. For 237 the sum is 5
    // + 3 + 4 = 12, which gives the digit 8.
    return (10 - soma % 10) % 10;
}

// FEBRABAN modulo 11 of the barcode without its check digit: weights 2..9 from the right; 0, 10 and 11 give 1.
int Modulo11(const std::string &s)
{
    int soma = 0, peso = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it, peso = peso == 9 ? 2 : peso + 1)
        soma += (*it - '0') * peso;
    // The remainder is 0 to 10, so d lies between 1 and 11, and the two-digit results become 1.
    // For 237 the sum is 7 * 2 + 3 * 3 + 2 * 4 = 31, the remainder 9 and the digit 2.
    const int d = 11 - soma % 11;
    return d == 0 || d == 10 || d == 11 ? 1 : d;
}

// The 44-digit barcode that a 47-digit line stands for.
std::string Barras(const std::string &l)
{
    // The pieces are 4 + 1 + 14 + 5 + 10 + 10 = 44 digits. Left out are the check digits of the
    // three fields, at indexes 9, 20 and 31, which exist only in the typed line. The line must
    // have its 47 digits: with fewer than 32, substr throws std::out_of_range.
    return l.substr(0, 4) + l.substr(32, 1) + l.substr(33, 14) + l.substr(4, 5) + l.substr(10, 10) + l.substr(21, 10);
}

} // namespace

// Base of the boleto, remittance and return tests. It builds one sale of three instalments on a
// Bradesco account whose counter stands at 100, with one boleto for each instalment that has
// neither a number nor a digitable line yet, so that the first call of Boleto_Bancario has to
// number them.
class BoletoBancarioTest : public TTesteFinanceiro
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        // The boleto PDFs go to a folder per user under the temporary folder: each test has a temporary folder of
        // its own, so tests running side by side never write the same file.
        tmpAnterior = qgetenv("TMPDIR");
        pastaTemp = std::make_unique<kivotest::TPastaTemp>();
        qputenv("TMPDIR", QByteArray::fromStdString(pastaTemp->Caminho()));
        preparaFinanceiro();
        RenovaConexaoAuxiliar();
        // Remittance files go to the test's folder, as the remittance window sets the folder the user chose.
        PastaRemessa() = QDir(dir.path()).filePath(QStringLiteral("REMESSA")).toStdString();
        relatorios = std::make_unique<TDmRelatorios>();
        QFile modelo(QStringLiteral(KIVO_FINANCE_REPORTS "/28.fr3"));
        ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
        // Row 28 is seeded without a template: the delivered one goes in as the program puts it there.
        admin->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = 28"));
        ASSERT_TRUE(relatorios->EntregaModelo(28, modelo.readAll()));
        banco = inteiro(QStringLiteral("INSERT INTO banco (ban_codigo, ban_descricao) VALUES ('237', 'BRADESCO') "
                                       "RETURNING id"));
        // The account comes from the base fixture; linking it to bank 237 is what lets the bank's
        // code choose the boleto class in the tests that set no kind of their own.
        admin->exec(QStringLiteral("UPDATE conta_banco SET id_banco = :b WHERE id = :c"),
                    {P("b", banco), P("c", conta)});
        // The counter holds the last number given, so starting at 100 makes the first boleto 101.
        // The interest of 3, the fine of 2 and the 3 days to protest come back in later checks,
        // and the layout 'Padrao' is the one printed from row 28.
        contaBoleto = inteiro(QStringLiteral("INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, "
                                             "con_ban_bol_cedente, con_ban_bol_agencia, con_ban_bol_agencia_digito, "
                                             "con_ban_bol_conta, con_ban_bol_conta_digito, con_ban_bol_carteira, "
                                             "con_ban_bol_local_pagamento, con_ban_bol_juros, con_ban_bol_multa, "
                                             "con_ban_bol_dias_protesto, con_ban_bol_numero_boleto, "
                                             "con_ban_bol_layout_impressao) VALUES (:c, 'BRADESCO', '6580', '2949', "
                                             "'1', '6580', '7', '09', 'PAGÁVEL EM QUALQUER BANCO', 3, 2, 3, 100, "
                                             "'Padrao') RETURNING id"),
                              {P("c", conta)});
        doc = documento(1, 4512, false, 0);
        // The instalments are worth 100, 200 and 300 and fall due 30 days apart: 5 February, 7
        // March and 6 April 2026. Different values let a test tell from the digitable line which
        // instalment it is looking at.
        for (int i = 1; i <= 3; ++i)
        {
            const int par = parcela(doc, i, 7, 100.0 * i);
            const int r = inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                                 "id_tipo_pagamento, id_documento_parcela, id_pessoa_endereco, "
                                                 "rec_numero, rec_emissao, rec_valor, rec_vencimento, rec_seq_parcela) "
                                                 "VALUES (1, :p, 101, 7, :dp, :e, :n, '2026-01-05', :v, "
                                                 "CAST('2026-02-05' AS date) + 30 * (:s - 1), :s) RETURNING id"),
                                  {P("p", cliente), P("dp", par), P("e", enderecoCliente),
                                   P("n", QStringLiteral("4512/%1").arg(i)), P("v", 100.0 * i), P("s", i)});
            const int b = inteiro(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto, id_receber, bol_carteira, "
                                                 "bol_agencia, bol_agencia_digito, bol_conta, bol_conta_digito, "
                                                 "bol_cedente, bol_local_pagamento, bol_juros, bol_multa, "
                                                 "bol_numero_boleto) VALUES (:cb, :r, '09', '2949', '1', '6580', '7', "
                                                 "'6580', 'PAGÁVEL EM QUALQUER BANCO', 3, 2, :n) RETURNING id"),
                                  {P("cb", contaBoleto), P("r", r), P("n", QStringLiteral("4512/%1").arg(i))});
            // The link is kept on both sides. The boleto needs the receivable's id and the
            // receivable the boleto's, so the second half can be written only after both rows
            // exist.
            admin->exec(QStringLiteral("UPDATE receber SET id_boleto = :b WHERE id = :r"), {P("b", b), P("r", r)});
        }
    }
    // Returns one "number|digitable line" text for each boleto, in the order of their ids, which
    // is also the order of the instalments. Joining with NULL gives NULL in SQL, so a boleto that
    // lacks either part yields no such pair; callers number the boletos first.
    QStringList numeros()
    {
        QStringList l;
        for (const auto &r : admin
                                 ->exec(QStringLiteral("SELECT bol_nosso_numero || '|' || bol_linha_digitavel FROM "
                                                       "boleto ORDER BY id"))
                                 .rows)
            l << r[0].toString();
        return l;
    }
    // Reads the account's counter, which is the last number given and not the next one: 100 after
    // SetUp, 103 once the three instalments are numbered.
    int contador()
    {
        return inteiro(QStringLiteral("SELECT con_ban_bol_numero_boleto FROM conta_banco_boleto WHERE id = :c"),
                       {P("c", contaBoleto)});
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp stopped early. The folder is created after the
        // old TMPDIR was saved, so its presence tells that there is a value to put back.
        if (pastaTemp)
        {
            // A null value means that TMPDIR was not set at all; it is removed again, since
            // putting it back as an empty text would leave the process with a variable it did not
            // have.
            if (tmpAnterior.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmpAnterior);
        }
        TTesteFinanceiro::TearDown();
    }
    // Held by pointer so that the tests with several threads can destroy it before they start
    // them.
    std::unique_ptr<TDmRelatorios> relatorios;
    std::unique_ptr<kivotest::TPastaTemp> pastaTemp;
    QByteArray tmpAnterior;
    // Row ids filled by SetUp; they stay 0 when it ends before the inserts.
    int banco = 0, contaBoleto = 0, doc = 0;
};

// Follows one sale from numbering to reprint. The numbers and lines read after the first call are
// kept in primeira and compared whole after the second, so a reprint that changed any digit would
// show.
TEST_F(BoletoBancarioTest, ThreeInstalmentsAreNumberedPrintedAndKeptOnReprint)
{
    // This is the city that the last two checks expect to find in the payer's data as Sao Paulo,
    // SP.
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET id_cidade = 3550308 WHERE id = :e"),
                {P("e", enderecoCliente)});
    // A document id with no receivable covers the whole sale, hence three numbers from one call.
    // The last argument is true in the tests that look at the prepared pages or the PDF
    // afterwards.
    Boleto_Bancario(doc, 0, false, false, false, true);
    EXPECT_EQ(contador(), 103);
    const QStringList primeira = numeros();
    ASSERT_EQ(primeira.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const QStringList partes = primeira[i].split(QLatin1Char('|'));
        // Bradesco prints wallet/number-digit: 09/00000000101-P and so on.
        EXPECT_EQ(partes[0].mid(3, 11), QStringLiteral("%1").arg(101 + i, 11, 10, QLatin1Char('0')));
        const std::string linha = partes.value(1).toStdString();
        ASSERT_EQ(linha.size(), 47u);
        EXPECT_EQ(linha.substr(0, 3), "237");
        // Each of the first three fields is followed by its own check digit: nine digits and index
        // 9, ten digits and index 20, ten digits and index 31.
        EXPECT_EQ(Modulo10(linha.substr(0, 9)), linha[9] - '0');
        EXPECT_EQ(Modulo10(linha.substr(10, 10)), linha[20] - '0');
        EXPECT_EQ(Modulo10(linha.substr(21, 10)), linha[31] - '0');
        const std::string barras = Barras(linha);
        // Index 4 of the barcode is the general check digit, so it is cut out before the modulo 11
        // runs over the other 43 digits.
        EXPECT_EQ(Modulo11(barras.substr(0, 4) + barras.substr(5)), barras[4] - '0');
        // The last ten digits are the value in cents with leading zeros: the first instalment of
        // 100.00 gives 0000010000 and the third 0000030000.
        EXPECT_EQ(linha.substr(37), QStringLiteral("%1").arg(10000 * (i + 1), 10, 10, QLatin1Char('0')).toStdString());
    }
    // The PDF is looked up by the number of the third title in the list, index 2, although it is
    // one batch of three boletos.
    const std::string pdf = PastaTemporariaBoleto() + "EmailKivo/BOLETO_" +
                            BoletoBancarioComponente().ListadeBoletos[2].NossoNumero() + ".pdf";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf))) << pdf;
    // The mask keeps just the read bits of the group and of others, and the expected empty value
    // means that neither is set on the folder.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(PastaTemporariaBoleto())) &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    // The barcode drawn on the page reads back as the line's 44 digits.
    const TPreparedReport &p = BoletoBancarioImpressora().PreparedReport();
    ASSERT_GE(p.pages.size(), 1);
    const QImage pagina = RenderPageImage(p.pages[0], 300);
    // Cuts the strip of the page that holds the bars, as a reader needs no more. It starts 81 mm
    // down and is 16 mm high; at 300 dots per inch that is int(956.7) = 956 pixels down and
    // int(188.98) = 188 pixels high.
    const QImage faixa = pagina.copy(0, int((10 + 71) / 25.4 * 300), pagina.width(), int(16 / 25.4 * 300));
    EXPECT_EQ(LerItf(faixa), Barras(primeira[0].split(QLatin1Char('|')).value(1).toStdString()));
    EXPECT_TRUE(p.pages.size() >= 1);

    // A reprint cuts the numbers back from the stored text: the counter stays and the rows are the same.
    Boleto_Bancario(doc, 0, false, false, false, true);
    EXPECT_EQ(contador(), 103);
    EXPECT_EQ(numeros(), primeira);
    const TZOVaTitulo &t = BoletoBancarioComponente().ListadeBoletos[0];
    EXPECT_EQ(t.Parcela(), 1);
    EXPECT_EQ(t.TotalParcelas(), 3);
    // The account asks for 3 days and the weekend does not count: Friday 6, Monday 9 and Tuesday
    // 10 February.
    EXPECT_EQ(t.DataProtesto(), EncodeDate(2026, 2, 10)) << "3 working days after Thursday 5 February";
    // The payer's city and state come from the receivable's address, the city without accents.
    EXPECT_EQ(t.Sacado.Cidade, "Sao Paulo");
    EXPECT_EQ(t.Sacado.UF, "SP");
}

// Every print layout of the account register prints from its own delivered template, with the barcode where the
// bank's reader finds it.
TEST_F(BoletoBancarioTest, EachPrintLayoutPrintsFromItsDeliveredTemplate)
{
    // Each case pairs the layout name stored in the account with the id of the report row that
    // holds its template. The text is one the page must show, and the two distances tell where to
    // cut the page for the barcode reader.
    const struct
    {
        const char *layout;
        int modelo;
        const char *texto;                 // a caption of the layout's own
        double barrasEsquerda, barrasTopo; // mm from the band's corner
    } casos[] = {
        {"Carne", 65, "RECIBO DO PAGADOR", 48, 72},      {"Fatura", 66, "FATURA", 0, 114},
        {"ReciboTopo", 67, "RECIBO DO PAGADOR", 0, 106}, {"PadraoEntrega2", 68, "COMPROVANTE DE ENTREGA", 0, 72},
        {"FaturaDetal", 69, "Discriminação", 0, 144},
    };
    const QMap<int, QByteArray> modelos = ModelosFinanceiro();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.layout);
        admin->exec(QStringLiteral("UPDATE relatorio SET rel_arquivo = NULL WHERE id = :r"), {P("r", c.modelo)});
        // The template must be in its row before the call below, which prints from it. The row is
        // emptied just above, so the delivery is tried on an empty row in each case.
        ASSERT_TRUE(relatorios->EntregaModelo(c.modelo, modelos.value(c.modelo)));
        admin->exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_layout_impressao = :l WHERE id = :c"),
                    {P("l", QString::fromLatin1(c.layout)), P("c", contaBoleto)});
        // The same sale is printed by each case. The first one numbers the boletos and the later
        // ones are reprints that keep those numbers, so numeros() fits the page of any layout.
        Boleto_Bancario(doc, 0, false, false, false, true);
        const TPreparedReport &p = BoletoBancarioImpressora().PreparedReport();
        ASSERT_GE(p.pages.size(), 1);
        const QString texto = p.pageText(0).join(QLatin1Char(' '));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto))) << texto.toStdString();
        const QString linha = numeros()[0].section(QLatin1Char('|'), 1);
        // Just the first five digits are looked for, because the printed form of the line puts a
        // point after them and the stored one has no punctuation.
        EXPECT_TRUE(texto.contains(linha.left(5))) << "the digitable line is printed";
        const QImage pagina = RenderPageImage(p.pages[0], 300);
        const auto px = [](double mm) { return int(mm / 25.4 * 300); };
        // The cut starts 1 mm above the bars and is 110 mm wide and 16 mm high. For Carne the left
        // edge is 10 + 48 = 58 mm, 685 pixels, and the top 10 + 72 - 1 = 81 mm, 956 pixels.
        const QImage faixa = pagina.copy(px(10 + c.barrasEsquerda), px(10 + c.barrasTopo - 1), px(110), px(16));
        EXPECT_EQ(LerItf(faixa), Barras(linha.toStdString()));
    }
}

// A number is taken as used when another boleto holds it, even if the counter says that it is
// still free. The test makes the two disagree and expects the run to step over the taken number.
TEST_F(BoletoBancarioTest, NumberHeldByAnotherBoletoMovesTheCounterUp)
{
    // Number 101 as the bank prints it, then handed to another boleto while the counter goes back behind it.
    const int r = inteiro(QStringLiteral("SELECT min(id) FROM receber"));
    // A first run gives 101 to the title, which is the way to get the number in its printed form,
    // with wallet and check digit, without working that digit out here.
    Boleto_Bancario(0, r, false, false, false, false);
    const QString impresso101 = numeros()[0].section(QLatin1Char('|'), 0, 0);
    // A boleto with a stored number would be reprinted with it, so both texts are cleared and the
    // next run has to number the title again.
    admin->exec(QStringLiteral("UPDATE boleto SET bol_nosso_numero = NULL, bol_linha_digitavel = NULL"));
    admin->exec(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto, bol_nosso_numero) VALUES (:c, :n)"),
                {P("c", contaBoleto), P("n", impresso101)});
    admin->exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_numero_boleto = 100"));

    // The counter is at 100, so 101 is the first candidate. The boleto inserted above holds it, so
    // the title gets 102 and the counter ends there too.
    Boleto_Bancario(0, r, false, false, false, false);
    EXPECT_EQ(contador(), 102);
    EXPECT_TRUE(numeros()[0].startsWith(QStringLiteral("09/00000000102-"))) << numeros()[0].toStdString();
}

// Bank code 422 leads to no boleto class by itself. The call must then fail with a message that
// tells the user what to fill in, leave the caller's open transaction usable, and work once the
// account names its kind.
TEST_F(BoletoBancarioTest, BankOutsideTheTableNeedsTheAccountsKindAndKeepsTheCallersWork)
{
    admin->exec(QStringLiteral("UPDATE banco SET ban_codigo = '422' WHERE id = :b"), {P("b", banco)});
    TDBConnection &aux = *DM->unConnAux;
    // The caller's own transaction, with a row in it that is not committed yet. It stands for the
    // work a window may have under way when it asks for a boleto.
    TDBTransaction tx(aux);
    aux.exec(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES ('TRABALHO ABERTO', 'F')"));
    try
    {
        Boleto_Bancario(doc, 0, false, false, false, false);
        FAIL() << "no bank class";
    }
    catch (const EBoletoBancario &e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Banco 422 sem classe de cobrança: informe o tipo de cobrança na conta do boleto.");
    }
    // Read on the same connection, inside the same transaction. A rollback would have lost the
    // row, and a failed statement would have left PostgreSQL refusing this query, so a count of 1
    // excludes both.
    EXPECT_EQ(
        aux.exec(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_nome = 'TRABALHO ABERTO'")).rows[0][0].toInt(),
        1);

    // With the account's kind the bank class is that one.
    tx.rollback();
    // The bank's code is still 422; the account's kind alone supplies the class this time.
    admin->exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_tipo_cobranca = 'cobBradesco'"));
    Boleto_Bancario(doc, 0, false, false, false, false);
    EXPECT_EQ(BoletoBancarioComponente().Banco().TipoCobranca(), cobBradesco);
    // Three numbers after 100, so the refused call above used none.
    EXPECT_EQ(contador(), 103);
}

TEST_F(BoletoBancarioTest, AccountsKindChoosesTheClassOverTheBanksCode)
{
    // Bank 237, and the shop agreed Unicred SC's layout through Bradesco: the setting decides, not the code.
    admin->exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_tipo_cobranca = 'cobUnicredSC'"));
    Boleto_Bancario(doc, 0, false, false, false, false);
    const DOZErUrozor &b = BoletoBancarioComponente();
    EXPECT_EQ(b.Banco().TipoCobranca(), cobUnicredSC);
    // The account's fine is "Multa %:": 2 % of the title, never R$ 2,00.
    ASSERT_GT(b.ListadeBoletos.Count(), 0u);
    for (size_t i = 0; i < b.ListadeBoletos.Count(); ++i)
    {
        // The 2 stored with each boleto is a rate: it means 2.00 on the title of 100.00 and 6.00
        // on the one of 300.00.
        EXPECT_EQ(b.ListadeBoletos[i].PercentualMulta, 2.0);
        EXPECT_FALSE(b.ListadeBoletos[i].MultaValorFixo);
    }
}

// Adds what a remittance file needs to the sale of the base: data of the issuing company and the
// payer, and a second account with a single title of 75.00. After SetUp four boletos are marked to
// be sent, three on the first account and one on the second.
class RemessaBoletoTest : public BoletoBancarioTest
{
protected:
    void SetUp() override
    {
        BoletoBancarioTest::SetUp();
        // A failure or skip in the base's SetUp returns from that method alone. Without this check
        // the statements below would run against a fixture that was never built, with ids still 0.
        if (HasFatalFailure() || IsSkipped())
            return;
        admin->exec(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_endereco = 'RUA DA LOJA', "
                                   "emp_bairro = 'CENTRO', emp_cep = '01001000', id_cidade = (SELECT min(id) FROM "
                                   "cidade) WHERE id = 1"));
        admin->exec(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", cliente)});
        admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA DO CLIENTE', pes_end_numero = "
                                   "'10', pes_end_bairro = 'BAIRRO', pes_end_cep = '01002000', id_cidade = (SELECT "
                                   "min(id) FROM cidade) WHERE id = :e"),
                    {P("e", enderecoCliente)});
        // A second boleto account of its own bank account, with one receivable.
        const int conta2 = novaConta(1, QStringLiteral("9090"), false);
        admin->exec(QStringLiteral("UPDATE conta_banco SET id_banco = :b WHERE id = :c"),
                    {P("b", banco), P("c", conta2)});
        // This counter starts at 500, far from the other account's 100, so its first number is 501
        // and no number can be mistaken for one of the first account.
        contaBoleto2 = inteiro(QStringLiteral("INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, "
                                              "con_ban_bol_cedente, con_ban_bol_agencia, con_ban_bol_conta, "
                                              "con_ban_bol_conta_digito, con_ban_bol_carteira, "
                                              "con_ban_bol_local_pagamento, con_ban_bol_numero_boleto) VALUES (:c, "
                                              "'BRADESCO 2', '9090', '1234', '9090', '3', '09', 'QUALQUER BANCO', 500) "
                                              "RETURNING id"),
                               {P("c", conta2)});
        // This receivable names no instalment of a document, so a call for the sale does not reach
        // it; a test that needs its boleto numbered asks for it by its own id.
        const int r =
            inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                   "id_tipo_pagamento, id_pessoa_endereco, rec_numero, rec_emissao, rec_valor, "
                                   "rec_vencimento, rec_seq_parcela) VALUES (1, :p, 101, 7, :e, '77/1', "
                                   "'2026-01-05', 75, '2026-03-05', 1) RETURNING id"),
                    {P("p", cliente), P("e", enderecoCliente)});
        const int b = inteiro(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto, id_receber, bol_carteira, "
                                             "bol_agencia, bol_agencia_digito, bol_conta, bol_conta_digito, "
                                             "bol_cedente, bol_local_pagamento, bol_numero_boleto) VALUES (:cb, :r, "
                                             "'09', '1234', '0', '9090', '3', '9090', 'QUALQUER BANCO', '77/1') "
                                             "RETURNING id"),
                              {P("cb", contaBoleto2), P("r", r)});
        admin->exec(QStringLiteral("UPDATE receber SET id_boleto = :b WHERE id = :r"), {P("b", b), P("r", r)});
        // There is no WHERE here or in the next statement, so both accounts and the four boletos
        // take part. A test that wants an account left out inserts it afterwards with its own
        // flag.
        admin->exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_gera_remessa = true"));
        admin->exec(QStringLiteral("UPDATE boleto SET bol_layout = 'c400', bol_gerar_remessa = true"));
    }
    // Returns the file's bytes as lower-case hexadecimal text, the same form PostgreSQL's encode
    // gives, so that a stored copy can be compared as a string. A file that cannot be opened gives
    // an empty text.
    QString arquivoDe(const std::string &caminho)
    {
        QFile f(QString::fromStdString(caminho));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
    }
    int contaBoleto2 = 0;
};

// The run groups the marked boletos by account and writes one file for each. The test checks the
// files on disk, their stored copies, each account's counter and the marks left in the database.
TEST_F(RemessaBoletoTest, OneFilePerAccountEachWithItsIssuerAndCounter)
{
    // A marked boleto of an account that takes no part stays marked and unsent.
    const int fora = inteiro(QStringLiteral("INSERT INTO conta_banco_boleto (id_conta_banco, con_ban_bol_descricao, "
                                            "con_ban_bol_cedente, con_ban_bol_agencia, con_ban_bol_conta, "
                                            "con_ban_bol_carteira, con_ban_bol_local_pagamento, "
                                            "con_ban_bol_gera_remessa) VALUES (:c, 'FORA', '1', '1', '1', '09', 'X', "
                                            "false) RETURNING id"),
                             {P("c", conta)});
    admin->exec(QStringLiteral("INSERT INTO boleto (id_conta_banco_boleto, bol_gerar_remessa) VALUES (:c, true)"),
                {P("c", fora)});

    // With neither a sale nor a receivable the call works on the boletos marked to be sent.
    // UltimasRemessas then gives the paths of the files of this run.
    Boleto_Bancario(0, 0, true, false, true, false);
    const std::vector<std::string> arquivos = UltimasRemessas();
    ASSERT_EQ(arquivos.size(), 2u);
    // Each account writes into a folder of its own, where its first file of the day is number 01.
    const QString ddmm = QDate::currentDate().toString(QStringLiteral("ddMM"));
    // Both files bear the same name, such as cb100301.rem on 10 March, so it is the folder that
    // keeps one from overwriting the other.
    for (const std::string &a : arquivos)
        EXPECT_EQ(QFileInfo(QString::fromStdString(a)).fileName(),
                  QStringLiteral("cb") + ddmm + QStringLiteral("01.rem"));
    EXPECT_NE(QFileInfo(QString::fromStdString(arquivos[0])).absolutePath(),
              QFileInfo(QString::fromStdString(arquivos[1])).absolutePath());
    std::vector<std::vector<std::string>> linhas;
    for (const std::string &a : arquivos)
    {
        SCOPED_TRACE(a);
        QFile f(QString::fromStdString(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const std::string bytes = f.readAll().toStdString();
        // The checker returns the list of what it finds wrong, so an empty list means that the
        // file passed.
        EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
        linhas.push_back(LinhasCnab(bytes));
        // The stored copy is the file itself.
        EXPECT_EQ(texto(QStringLiteral("SELECT encode(arq_arquivo, 'hex') FROM arquivo WHERE id_tipo_arquivo = 14 AND "
                                       "arq_nome = :n"),
                        {P("n", QString::fromStdString(a))}),
                  arquivoDe(a));
    }
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].size(), 5u) << "header, three titles, trailer";
    EXPECT_EQ(linhas[1].size(), 3u) << "header, one title, trailer";
    EXPECT_NE(linhas[0][0], linhas[1][0]) << "each file has its own issuer";
    // Each account's counter moved once; the marks cleared are those of the boletos written.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(con_ban_bol_numero_remessa::text, ',' ORDER BY id) FROM "
                                   "conta_banco_boleto WHERE id IN (:a, :b)"),
                    {P("a", contaBoleto), P("b", contaBoleto2)}),
              QStringLiteral("1,1"));
    // Five boletos were marked and four were written. The mark that remains belongs to the account
    // 'FORA', which sends no remittance.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto WHERE bol_gerar_remessa")), 1);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto WHERE bol_numero_remessa IS NOT NULL AND "
                                     "id_arquivo_remessa IS NOT NULL")),
              4);
}

// Two workstations generate the remittance at once, each with its own data module and connections, released
// together; the second starts while the first is storing its first file (a pause on the stored file keeps it
// there). The boletos the first run holds are left to it: the second writes no file and has nothing to send,
// and no boleto goes out in two files.
TEST_F(RemessaBoletoTest, TwoWorkstationsGeneratingAtOnceNeverSendABoletoTwice)
{
    relatorios.reset(); // the bank logos stay out of the threads
    AddPause(*admin, QStringLiteral("AFTER INSERT ON arquivo FOR EACH ROW WHEN (NEW.id_tipo_arquivo = 14)"));
    // A connection apart from the two stations', used to see from outside that the first of them
    // has stopped in the pause.
    auto vigia = TestConnection(QStringLiteral("vigia"));
    // Guards bootstrap, which the two threads must not run at the same time; the rest of their
    // work is left free to overlap.
    std::mutex trava;
    // Holds each station until both have connected and logged in, so that the time this takes
    // cannot put one run wholly before the other.
    std::latch juntas(2);
    struct TEstacao
    {
        // The -1 stands for a station that never reached its end. It must differ from 0, which is
        // the right result for the second station.
        int arquivos = -1, titulos = 0;
        std::string erro;
    } estacoes[2];
    // Written by the second station alone and read after both threads are joined, so it needs no
    // lock.
    bool viuPausa = true;
    std::vector<std::thread> threads;
    for (int k = 0; k < 2; ++k)
        threads.emplace_back([&, k] {
            TEstacao &e = estacoes[k];
            try
            {
                auto modulo = std::make_unique<TDM>();
                {
                    std::lock_guard<std::mutex> l(trava);
                    modulo->bootstrap();
                }
                modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
                RenovaConexaoAuxiliar();
                juntas.arrive_and_wait();
                // The second station goes on once the first is seen in the pause, that is, with
                // its file inserted and its transaction still open. This makes the overlap
                // certain, where two free threads might just miss each other.
                if (k == 1)
                    viuPausa = WaitForPause(*vigia);
                // As the remittance window runs it.
                TDBTransaction tx(*DM->unConnAux);
                Boleto_Bancario(0, 0, true, false, true, false);
                tx.commit();
                // Read after the commit and in the station's own thread, so the counts tell of
                // files that are really stored.
                e.arquivos = int(UltimasRemessas().size());
                for (const int n : UltimasRemessasTitulos())
                    e.titulos += n;
            }
            catch (const std::exception &x)
            {
                // An exception leaving a thread's function would end the whole process, so its
                // text is kept and compared by the main thread.
                e.erro = x.what();
            }
        });
    for (std::thread &t : threads)
        t.join();
    ASSERT_TRUE(viuPausa) << "the first run never stored its file";
    EXPECT_EQ(estacoes[0].erro, std::string());
    EXPECT_EQ(estacoes[1].erro, std::string()) << "the second run is told there is nothing left, not failed";
    EXPECT_EQ(estacoes[0].arquivos, 2);
    EXPECT_EQ(estacoes[0].titulos, 4);
    EXPECT_EQ(estacoes[1].arquivos, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE id_tipo_arquivo = 14")), 2)
        << "one stored file per account";
    // One number checks two counts: 2 distinct files * 10 + 4 boletos = 24. A boleto left out or a
    // third file would change it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(DISTINCT id_arquivo_remessa) * 10 + count(*) FROM boleto WHERE "
                                     "NOT bol_gerar_remessa AND id_arquivo_remessa IS NOT NULL")),
              24)
        << "the four boletos named on the two files";
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(con_ban_bol_numero_remessa::text, ',' ORDER BY id) FROM "
                                   "conta_banco_boleto WHERE id IN (:a, :b)"),
                    {P("a", contaBoleto), P("b", contaBoleto2)}),
              QStringLiteral("1,1"))
        << "each account's counter moved once";
}

// A boleto is marked sent only while it still waits. Between two workstations the run's locks already keep it
// from a second file; within one run a boleto named by two receivables comes twice, and its second write finds it
// sent: the run stops before the bank gets it twice, and nothing of it is stored.
TEST_F(RemessaBoletoTest, ABoletoNoLongerWaitingWhenItIsMarkedSentStopsTheRun)
{
    // The new receivable copies id_boleto from '77/1', so two receivables now point to one boleto
    // and the run's query meets it twice.
    admin->exec(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, id_tipo_pagamento, "
                               "id_pessoa_endereco, id_boleto, rec_numero, rec_emissao, rec_valor, rec_vencimento, "
                               "rec_seq_parcela) SELECT 1, id_pessoa, 101, 7, id_pessoa_endereco, id_boleto, '78/1', "
                               "rec_emissao, rec_valor, rec_vencimento, 2 FROM receber WHERE rec_numero = '77/1'"));
    TDBTransaction tx(*DM->unConnAux);
    try
    {
        Boleto_Bancario(0, 0, true, false, true, false);
        ADD_FAILURE() << "a boleto went out twice";
    }
    catch (const EBoletoBancario &e)
    {
        EXPECT_EQ(std::string(e.what()), "Um boleto desta remessa foi enviado por outra estação enquanto ela era "
                                         "gerada; gere a remessa novamente.");
    }
    // The caller commits after the refusal, as if all had gone well, and the counts below must
    // still be 0. What the run wrote before it stopped may not reach the database this way.
    tx.commit();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE id_tipo_arquivo = 14")), 0);
    // Counts the boletos that lost their mark or got a file name. It covers the first account as
    // well, whose titles have nothing wrong but belong to the same run.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto WHERE NOT bol_gerar_remessa OR bol_numero_remessa "
                                     "IS NOT NULL")),
              0);
}

// A boleto can go to the bank twice for different reasons: first to be registered, later to be
// written off. The test checks that the second trip is recorded apart from the first and that a
// third does not happen.
TEST_F(RemessaBoletoTest, SentBoletoWrittenOffGoesOutOnceMore)
{
    Boleto_Bancario(0, 0, true, false, true, false);
    ASSERT_EQ(UltimasRemessas().size(), 2u);
    const int b = inteiro(QStringLiteral("SELECT min(id) FROM boleto"));
    // Turns the sent boleto into a write-off that waits for the next run. The lowest id belongs to
    // the first account, so just that account has something to send.
    admin->exec(QStringLiteral("UPDATE boleto SET bol_tipo_movimento = 5, bol_instrucao_de_movimento = 23, "
                               "bol_alterado = true, bol_gerar_remessa = true WHERE id = :b"),
                {P("b", b)});
    Boleto_Bancario(0, 0, true, false, true, false);
    ASSERT_EQ(UltimasRemessas().size(), 1u);
    QFile f(QString::fromStdString(UltimasRemessas()[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string bytes = f.readAll().toStdString();
    EXPECT_EQ(VerificarRemessa(bytes), std::vector<std::string>{});
    // Header, the one written-off title and trailer; the other boletos of the account were sent
    // before and do not come again.
    EXPECT_EQ(LinhasCnab(bytes).size(), 3u);
    // The file of the write-off has its own column, so the first file stays recorded in
    // id_arquivo_remessa and the two ids differ. The name in bol_numero_remessa is replaced by
    // that of the latest file.
    EXPECT_EQ(texto(QStringLiteral("SELECT (id_arquivo_remessa_baixa IS NOT NULL AND id_arquivo_remessa <> "
                                   "id_arquivo_remessa_baixa) || '|' || bol_numero_remessa FROM boleto WHERE id = :b"),
                    {P("b", b)}),
              QStringLiteral("true|") + QFileInfo(f).fileName());

    // The mark alone is not enough after the write-off has gone: the run finds nothing to send and
    // its list of files is empty.
    admin->exec(QStringLiteral("UPDATE boleto SET bol_gerar_remessa = true WHERE id = :b"), {P("b", b)});
    Boleto_Bancario(0, 0, true, false, true, false);
    EXPECT_TRUE(UltimasRemessas().empty());
}

// A title cancelled after its boleto was marked (the undo of a sale's conference cancels its receivables by the
// database's routine) is not registered at the bank; a sent boleto's write-off still goes out once its title is
// cancelled.
TEST_F(RemessaBoletoTest, ACancelledTitlesBoletoIsNotRegisteredButItsWriteOffGoesOut)
{
    const int cancelado = inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = '77/1'"));
    // The title '77/1' is the second account's only one, so cancelling it leaves that account with
    // nothing to send, and one file is expected below where the other tests get two.
    admin->exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(:r, NULL, false)"), {P("r", cancelado)});
    Boleto_Bancario(0, 0, true, false, true, false);
    ASSERT_EQ(UltimasRemessas().size(), 1u) << "only the account of the titles in force";
    QFile f(QString::fromStdString(UltimasRemessas()[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(LinhasCnab(f.readAll().toStdString()).size(), 5u) << "header, the three titles in force, trailer";
    // The boleto row still exists after the cancelling, and its empty file name is the proof that
    // it never went out. COALESCE makes that visible as a text.
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(bol_numero_remessa, 'nunca enviado') FROM boleto WHERE id_receber "
                                   "= :r"),
                    {P("r", cancelado)}),
              QStringLiteral("nunca enviado"));

    // A sent boleto whose title is cancelled afterwards: its write-off is what the bank must get.
    const int enviado = inteiro(QStringLiteral("SELECT min(id) FROM boleto WHERE bol_numero_remessa IS NOT NULL"));
    // The routine wants the receivable, so the query takes it from the boleto that was sent and
    // cancels the title behind it.
    admin->exec(QStringLiteral("SELECT fn_can_financeiro_conferencia(id_receber::integer, NULL, false) FROM boleto "
                               "WHERE id = :b"),
                {P("b", enviado)});
    admin->exec(QStringLiteral("UPDATE boleto SET bol_tipo_movimento = 5, bol_instrucao_de_movimento = 23, "
                               "bol_alterado = true, bol_gerar_remessa = true WHERE id = :b"),
                {P("b", enviado)});
    Boleto_Bancario(0, 0, true, false, true, false);
    ASSERT_EQ(UltimasRemessas().size(), 1u);
    // The file that carried the write-off is recorded on the boleto, which a run that skipped
    // cancelled titles altogether would not have done.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto WHERE id = :b AND id_arquivo_remessa_baixa IS NOT "
                                     "NULL"),
                      {P("b", enviado)}),
              1);
}

// Builds return files as the bank would send them and leaves the reading and settling to the
// tests. Cabecalho and Detalhe give single records without a line end, and escreve puts the joined
// text in the folder pasta.
class RetornoBoletoTest : public RemessaBoletoTest
{
protected:
    // A Bradesco CNAB 400 return detail (Bradesco "Cobrança – Layout de Arquivo Retorno CNAB 400", record type 1).
    static std::string Detalhe(const std::string &nn, const char *ocorrencia, const char *pago, const char *mora,
                               const char *taxa, int seq)
    {
        // Each pair is a position counted from 1 and the text placed there. Amounts arrive in
        // cents and are filled with zeros on the left: "10150" becomes 0000000010150, which is
        // 101.50. Dates are day, month and year of two digits, so 110326 is 11 March 2026. The
        // document text at 117 is the same in each detail, so the bank's number at 71 is what
        // tells the titles apart.
        return Registro(400, {{1, "1"},
                              {2, "02"},
                              {4, "11222333000181"},
                              {21, "0009029490006580"},
                              {37, "7"},
                              {71, CnabZeros(nn, 11)},
                              {108, "9"},
                              {109, ocorrencia},
                              {111, "100326"},
                              {117, "4512/1"},
                              {147, "050226"},
                              {153, CnabZeros("10000", 13)},
                              {166, "237"},
                              {169, "1234"},
                              {176, CnabZeros(taxa, 13)},
                              {254, CnabZeros(pago, 13)},
                              {267, CnabZeros(mora, 13)},
                              {296, "110326"},
                              {395, CnabZeros(std::to_string(seq), 6)}});
    }
    // Its header (record type 0) for the issuer 6580 of the fixture's first account.
    static std::string Cabecalho()
    {
        return Registro(400, {{1, "02RETORNO01COBRANCA"},
                              {27, CnabZeros("6580", 20)},
                              {77, "237BRADESCO"},
                              {95, "110326"},
                              {109, "00001"},
                              {395, "000001"}});
    }
    // The folder must exist already, as QFile creates the file but not its folder. The file is
    // opened without the text flag, so the bytes reach the disk as given, and it is closed at the
    // end of this method, before a test reads it.
    void escreve(const QString &nome, const std::string &bytes)
    {
        QFile f(pasta + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    QString pasta;
};

// One return settled at two workstations at once: the second waits for the first and finds the title settled;
// the bank's payment enters the cashbox once.
TEST_F(RetornoBoletoTest, OneReturnSettledAtTwoWorkstationsAtOnceSettlesTheTitleOnce)
{
    // Numbers the sale first: the return names its title by the number 101, which has to be stored
    // on a boleto to be found.
    Boleto_Bancario(doc, 0, false, false, false, false);
    const int cx = caixa(conta);
    pasta = dir.path() + QStringLiteral("/retorno");
    QDir().mkpath(pasta);
    // The records are numbered through the file at position 395: header 1, the detail 2, trailer
    // 3. The detail pays exactly the 100.00 of the title, with neither interest nor fee.
    escreve(QStringLiteral("CB110301.ret"), Cabecalho() + "\r\n" + Detalhe("101", "06", "10000", "0", "0", 2) + "\r\n" +
                                                Registro(400, {{1, "9"}, {395, "000003"}}) + "\r\n");
    const std::vector<TRetornoLido> lidos = LerRetornos(contaBoleto, pasta.toStdString());
    ASSERT_EQ(lidos.size(), 1u);
    // If the title had not been matched, both stations would be refused for that reason and the
    // race would not be tried at all.
    ASSERT_GT(lidos[0].idReceber, 0);

    relatorios.reset(); // the bank logos stay out of the threads
    // The first settlement stops right after it inserts its row, with the transaction open, which
    // is the moment at which the second one must not get through.
    AddPause(*admin, QStringLiteral("AFTER INSERT ON receber_aplicado FOR EACH ROW"));
    auto vigia = TestConnection(QStringLiteral("vigia"));
    std::latch juntas(2);
    std::string respostas[2], erros[2];
    bool viuPausa = true;
    std::thread primeira = Estacao(juntas, erros[0], [&] { respostas[0] = BaixarRetorno(lidos[0], cx); });
    std::thread segunda = Estacao(juntas, erros[1], [&] {
        // The second station starts its settlement only after the first is seen in the pause, and
        // so has to wait for it.
        viuPausa = WaitForPause(*vigia);
        respostas[1] = BaixarRetorno(lidos[0], cx);
    });
    primeira.join();
    segunda.join();
    DropPause(*admin, QStringLiteral("receber_aplicado"));
    // Any exception of either thread is shown first, as the answers below mean nothing if one of
    // them broke off.
    ASSERT_EQ(erros[0] + erros[1], std::string());
    ASSERT_TRUE(viuPausa) << "the first settlement never reached its write";
    // BaixarRetorno answers with an empty text when it settled the title and with the reason when
    // it refused. A refusal is a normal answer and not an exception.
    EXPECT_EQ(respostas[0], std::string());
    EXPECT_EQ(respostas[1], "Parcela já baixada.");
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :r"),
                      {P("r", lidos[0].idReceber)}),
              1);
    // The payment and the cash entry are separate rows, so each is counted: a second credit would
    // show here even with a single payment recorded.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :cx AND ext_tipo_movimento = 'C'"),
                      {P("cx", cx)}),
              1);
}

// A return settled into a cashbox another clerk is closing: it waits for the closing and is refused; the title
// stays open for a cashbox that is.
TEST_F(RetornoBoletoTest, AReturnSettledIntoACashboxClosedMeanwhileIsRefused)
{
    Boleto_Bancario(doc, 0, false, false, false, false);
    const int cx = caixa(conta);
    pasta = dir.path() + QStringLiteral("/retorno");
    QDir().mkpath(pasta);
    escreve(QStringLiteral("CB110302.ret"), Cabecalho() + "\r\n" + Detalhe("101", "06", "10000", "0", "0", 2) + "\r\n" +
                                                Registro(400, {{1, "9"}, {395, "000003"}}) + "\r\n");
    const std::vector<TRetornoLido> lidos = LerRetornos(contaBoleto, pasta.toStdString());
    ASSERT_EQ(lidos.size(), 1u);
    ASSERT_GT(lidos[0].idReceber, 0);
    relatorios.reset(); // the bank logos stay out of the threads
    // The helper runs the settlement while the cashbox is being closed, and the second part of its
    // result is the settlement's answer. It expects a TRecusaFinanceiro, so the text of
    // BaixarRetorno is wrapped in one.
    const auto respostas =
        duranteFechamento(cx, [&] { return TRecusaFinanceiro{QString::fromStdString(BaixarRetorno(lidos[0], cx))}; });
    EXPECT_EQ(respostas.second.mensagem, QStringLiteral("Este caixa já está fechado."));
    // No payment and, below, no cash entry: the refusal leaves neither half of the settlement
    // behind, so the title can be settled later into an open cashbox.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado WHERE id_receber = :r"),
                      {P("r", lidos[0].idReceber)}),
              0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM extrato WHERE id_caixa = :c"), {P("c", cx)}), 0);
}

// Reads one file with a paid title, a title that was just registered and a number of another
// account, then tries to settle each. The paid one must yield two movements, the customer's
// payment and the bank's fee.
TEST_F(RetornoBoletoTest, LiquidationSettlesOnlyTheAccountsTitleAndChargesTheFee)
{
    Boleto_Bancario(doc, 0, false, false, false, false);
    const int rec2 = inteiro(QStringLiteral("SELECT r.id FROM receber r JOIN boleto b ON b.id = r.id_boleto WHERE "
                                            "b.id_conta_banco_boleto = :c"),
                             {P("c", contaBoleto2)});
    // Numbers the second account's title by its own id. It gets 501, so the third detail of the
    // file names a boleto that exists, and only its account keeps it from being matched.
    Boleto_Bancario(0, rec2, false, false, false, false);
    // Switches the fee on for the account and names the bank as its person; the fee of 2.50 from
    // the file is checked further down as a payable that was paid.
    admin->exec(QStringLiteral("UPDATE conta_banco SET con_ban_existe_taxa_boleto = true, id_pessoa = :p WHERE id = "
                               ":c"),
                {P("p", pessoa(QStringLiteral("BANCO BRADESCO"))), P("c", conta)});
    const int cx = caixa(conta);
    pasta = dir.path() + QStringLiteral("/retorno");
    QDir().mkpath(pasta);
    const std::string header = Cabecalho();
    // 101 is liquidated (100.00 + 1.50 of interest, fee 2.50), 102 only registered, and 501 is the other
    // account's number.
    escreve(QStringLiteral("CB110301.ret"), header + "\r\n" + Detalhe("101", "06", "10150", "150", "250", 2) + "\r\n" +
                                                Detalhe("102", "02", "0", "0", "0", 3) + "\r\n" +
                                                Detalhe("501", "06", "7500", "0", "0", 4) + "\r\n" +
                                                Registro(400, {{1, "9"}, {395, "000005"}}) + "\r\n");
    // This file is no return and the next has another extension and no records. Neither may add a
    // title or stop the reading, so three titles are expected below.
    escreve(QStringLiteral("outro.ret"), "NAO E RETORNO\r\n");
    escreve(QStringLiteral("sicredi.crt"), "X\r\n");

    const std::vector<TRetornoLido> lidos = LerRetornos(contaBoleto, pasta.toStdString());
    ASSERT_EQ(lidos.size(), 3u);
    const int rec1 = inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = '4512/1'"));
    EXPECT_EQ(lidos[0].idReceber, rec1);
    EXPECT_TRUE(lidos[0].liquidacao());
    EXPECT_GT(lidos[1].idReceber, 0);
    EXPECT_EQ(lidos[2].idReceber, 0) << "the other account's boleto";

    // The settlement keeps the file's credit date.
    admin->exec(QStringLiteral("UPDATE parametro SET par_valor = 'True' WHERE id = 108"));
    // The three refusals have different causes: a registered title has no amount paid, a title of
    // another account was not matched, and a title already settled may not be settled again.
    EXPECT_EQ(BaixarRetorno(lidos[1], cx), "Valor Recebido Zerado");
    EXPECT_EQ(BaixarRetorno(lidos[2], cx), "Parcela não encontrada.");
    EXPECT_EQ(BaixarRetorno(lidos[0], cx), "");
    EXPECT_EQ(BaixarRetorno(lidos[0], cx), "Parcela já baixada.");

    // The cash entry is one credit of 100.00 + 1.50 = 101.50, while the payment keeps capital and
    // interest apart. Its date, 11 March 2026, is the one at position 296 of the detail.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT a.rec_apl_valor_capital_pago || '|' || a.rec_apl_valor_juros_pago || '|' || "
                             "e.ext_tipo_movimento || e.ext_valor || '|' || e.ext_emissao FROM receber_aplicado a "
                             "JOIN extrato e ON e.id = a.id_extrato WHERE a.id_receber = :r"),
              {P("r", rec1)}),
        QStringLiteral("100.00|1.50|C101.50|2026-03-11"));
    const QString nosso = QString::fromStdString(lidos[0].nossoNumero);
    // The fee is found by its remark, which ends with the boleto's number. It is a debit of 2.50
    // in the same cashbox that took the payment, and not a deduction from the 101.50.
    EXPECT_EQ(texto(QStringLiteral("SELECT g.pag_valor || '|' || a.pag_apl_valor_capital_pago || '|' || "
                                   "e.ext_tipo_movimento || e.ext_valor || '|' || (e.id_caixa = :cx) FROM pagar g JOIN "
                                   "pagar_aplicado a ON a.id_pagar = g.id JOIN extrato e ON e.id = a.id_extrato WHERE "
                                   "g.pag_observacao = 'TAXA DE BOLETO ' || :n"),
                    {P("cx", cx), P("n", nosso)}),
              QStringLiteral("2.50|2.50|D2.50|true"));

    // The files go to a folder beside the one they were read from. That one must end up empty, so
    // the file that was no return leaves it too.
    MoverRetornos(pasta.toStdString());
    const QDir arquivo(QDir(dir.path()).filePath(QStringLiteral("REPOSITO RETORNO")));
    EXPECT_TRUE(arquivo.exists(QStringLiteral("CB110301.ret")));
    EXPECT_TRUE(arquivo.exists(QStringLiteral("sicredi.crt")));
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

// The window listed the boletos, and another workstation's run sent them before "&Gerar": the clerk is told no
// file was made and why, and nothing is sent twice.
TEST_F(RemessaBoletoTest, WindowWhoseBoletosAnotherRunSentMeanwhileSaysNothingWasLeft)
{
    // The function is shared by the whole process. It is replaced so that no file manager opens
    // during the test, and the old one is put back at the end for the tests that follow.
    const auto abrePasta = GridUtils::AbrePasta;
    GridUtils::AbrePasta = [](const QString &) {};
    const auto escolhePasta = TdfmRemessa::EscolhePasta();
    // Answers in place of the folder dialog: each account gets a folder with its own name inside
    // the test's directory.
    TdfmRemessa::EscolhePasta() = [&](QWidget *, const QString &conta, const QString &) {
        return QDir(dir.path()).filePath(conta);
    };
    TdfmRemessa w;
    w.cboEmpresa->setCurrentIndex(w.cboEmpresa->findData(1));
    w.btnBuscarClick();
    // The window must have boletos on its list before the other run sends them, otherwise the
    // message checked below would be the one for an empty list.
    ASSERT_GT(w.grdRemessa->rowCount(), 0);
    Boleto_Bancario(0, 0, true, false, true, false);
    ASSERT_EQ(UltimasRemessas().size(), 2u);
    {
        // Collects the texts of the messages shown while it lives, so the block limits it to this
        // one click.
        TRespostaAutomatica resposta;
        w.btnConfirmaClick();
        EXPECT_EQ(resposta.textos,
                  QStringList{QStringLiteral("Nenhum arquivo de remessa foi gerado: os boletos marcados "
                                             "já foram enviados em remessa de outra estação, ou "
                                             "nenhuma conta deles envia remessa.")});
    }
    // Still the two files of the other run: the click in the window added none.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE id_tipo_arquivo = 14")), 2);
    TdfmRemessa::EscolhePasta() = escolhePasta;
    GridUtils::AbrePasta = abrePasta;
}

// A Daycoval account's layout carries neither interest nor fine: its boleto goes without them, and the window's
// message names that title; the Bradesco account's titles, which carry both, are not named.
TEST_F(RemessaBoletoTest, WindowNamesTheTitlesSentWithoutWhatTheLayoutDoesNotCarry)
{
    const auto abrePasta = GridUtils::AbrePasta;
    GridUtils::AbrePasta = [](const QString &) {};
    const auto escolhePasta = TdfmRemessa::EscolhePasta();
    TdfmRemessa::EscolhePasta() = [&](QWidget *, const QString &conta, const QString &) {
        return QDir(dir.path()).filePath(conta);
    };
    const int daycoval = inteiro(
        QStringLiteral("INSERT INTO banco (ban_codigo, ban_descricao) VALUES ('707', 'DAYCOVAL') RETURNING id"));
    // Changes the bank of the second account only. The first stays with Bradesco, so one run
    // writes a file of each layout.
    admin->exec(QStringLiteral("UPDATE conta_banco SET id_banco = :b WHERE id = (SELECT id_conta_banco FROM "
                               "conta_banco_boleto WHERE id = :cb)"),
                {P("b", daycoval), P("cb", contaBoleto2)});
    admin->exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_tipo_cobranca = 'cobDaycoval', "
                               "con_ban_bol_agencia = '3456', con_ban_bol_conta = '1234567', con_ban_bol_carteira = "
                               "'112' WHERE id = :cb"),
                {P("cb", contaBoleto2)});
    // The second account's boleto was inserted without interest and fine. All four get them here,
    // as a title with nothing to leave out would give no reason for the notice.
    admin->exec(QStringLiteral("UPDATE boleto SET bol_juros = 3, bol_multa = 2"));
    // A boleto keeps its own copy of wallet, agency and account, which is brought in line with the
    // account changed above.
    admin->exec(QStringLiteral("UPDATE boleto SET bol_carteira = '112', bol_agencia = '3456', bol_conta = '1234567' "
                               "WHERE id_conta_banco_boleto = :cb"),
                {P("cb", contaBoleto2)});
    TdfmRemessa w;
    w.cboEmpresa->setCurrentIndex(w.cboEmpresa->findData(1));
    w.btnBuscarClick();
    {
        TRespostaAutomatica resposta;
        w.btnConfirmaClick();
        ASSERT_EQ(UltimasRemessas().size(), 2u) << resposta.textos.join(QLatin1Char('|')).toStdString();
        // The notice about the missing charges comes in the same message as the result and not in
        // a second one.
        ASSERT_EQ(resposta.textos.size(), 1);
        const QString texto = resposta.textos[0];
        // The phrase appears once for four titles sent, so the three Bradesco titles are not
        // named; the next check ties it to document 77/1.
        EXPECT_EQ(texto.count(QStringLiteral("enviado sem juros de mora e multa")), 1) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Documento 77/1"))) << texto.toStdString();
    }
    TdfmRemessa::EscolhePasta() = escolhePasta;
    GridUtils::AbrePasta = abrePasta;
}

// Walks through the remittance window as a user would: a company with nothing to send, a company
// not searched yet, filter and marks, the files made and what is left on the list afterwards.
TEST_F(RemessaBoletoTest, WindowListsTheCompanysBoletosKeepsMarksAndGenerates)
{
    QStringList pastas;
    const auto abrePasta = GridUtils::AbrePasta;
    GridUtils::AbrePasta = [&pastas](const QString &p) { pastas << p; };
    // The name sorts before that of the company with the boletos, so the window opens on a company
    // that has none.
    const int filial = inteiro(QStringLiteral("INSERT INTO empresa (emp_nome, emp_crt) VALUES ('AAA FILIAL', 1) "
                                              "RETURNING id"));
    // User 1 must have access to both companies to see them in the list; NOT EXISTS keeps an
    // access that is already there from being inserted twice.
    admin->exec(QStringLiteral("INSERT INTO usuario_empresa (id_usuario, id_empresa) SELECT 1, e FROM unnest(ARRAY[1, "
                               ":f]) e WHERE NOT EXISTS (SELECT 1 FROM usuario_empresa WHERE id_usuario = 1 AND "
                               "id_empresa = e)"),
                {P("f", filial)});
    // A settled title's boleto is not offered.
    const int pago = inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = '4512/3'"));
    // A payment of the full 300 settles the third instalment. What remains to be offered is 100 +
    // 200 + 75 = 375, in three rows.
    inteiro(QStringLiteral("INSERT INTO receber_aplicado (id_receber, id_regra_contabil, id_extrato, "
                           "rec_apl_valor_capital_pago) VALUES (:t, 101, :e, 300) RETURNING id"),
            {P("t", pago), P("e", extrato(caixa(conta), 'C', 300, QStringLiteral("2026-01-02")))});

    // Each account is asked its own folder, offered under the user's data folder, never the program's; a folder of
    // the test's is chosen for each.
    QStringList oferecidas, contasPerguntadas;
    const auto escolhePasta = TdfmRemessa::EscolhePasta();
    const std::string pastaRaiz = PastaRemessa();
    PastaRemessa() = PastaRemessaPadrao(); // as the program starts
    const auto escolhida = [&](const QString &conta) {
        return QDir(dir.path()).filePath(QStringLiteral("ESCOLHIDA ") + conta);
    };
    // Notes which account was asked about and which folder was offered, then answers with a folder
    // of the test. The two lists are compared after the files are made.
    TdfmRemessa::EscolhePasta() = [&](QWidget *, const QString &conta, const QString &padrao) {
        contasPerguntadas << conta;
        oferecidas << padrao;
        return escolhida(conta);
    };
    TdfmRemessa w;
    ASSERT_EQ(w.cboEmpresa->count(), 2);
    EXPECT_EQ(w.cboEmpresa->currentData().toInt(), filial) << "the first company by name";
    // An empty list writes nothing, though another company's boletos are marked, and says so.
    {
        TRespostaAutomatica resposta;
        w.btnConfirmaClick();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Nenhum boleto a enviar para a empresa escolhida.")});
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE id_tipo_arquivo = 14")), 0);
    EXPECT_TRUE(pastas.isEmpty());
    // With nothing to write the user is not even asked for a folder.
    EXPECT_TRUE(oferecidas.isEmpty());

    w.cboEmpresa->setCurrentIndex(w.cboEmpresa->findData(1));
    // Not searched yet: "&Gerar" writes nothing and reads the company's list.
    ASSERT_EQ(w.grdRemessa->rowCount(), 0);
    {
        TRespostaAutomatica resposta;
        w.btnConfirmaClick();
        EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Nenhum boleto a enviar para a empresa escolhida.")});
    }
    // The click itself filled the list: a user who had not seen the boletos yet gets to see them
    // before they can be sent.
    EXPECT_EQ(w.grdRemessa->rowCount(), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM arquivo WHERE id_tipo_arquivo = 14")), 0);
    w.btnBuscarClick();
    ASSERT_EQ(w.grdRemessa->rowCount(), 3);
    EXPECT_EQ(w.grdRemessa->horizontalHeaderItem(0)->text(), QStringLiteral("<<  >>"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("375,00"));
    // The filter row under "Número" leaves the first title alone, and the total is its value only.
    {
        // The number is taken from the first row and not written here, so this block does not
        // depend on the order in which the window lists the titles.
        const QString numero = w.TbRemessa.text(0, QStringLiteral("rec_numero"));
        w.filtroRemessa->filtros[2]->setText(numero);
        Currency esperado;
        // The expected total is added up from the rows that contain the typed text, the same rule
        // the filter row is expected to follow, and each row's visibility is checked along the
        // way.
        for (int r = 0; r < w.TbRemessa.rows.size(); ++r)
        {
            const bool igual = w.TbRemessa.text(r, QStringLiteral("rec_numero")).contains(numero);
            EXPECT_EQ(w.filtroRemessa->Visivel(r), igual) << r;
            if (igual)
                esperado += w.TbRemessa.currency(r, QStringLiteral("rec_valor"));
        }
        // The filter must have hidden at least one row; otherwise the total below would prove
        // nothing.
        EXPECT_LT(esperado, Currency(375));
        EXPECT_EQ(w.lblTotal->text(), Moeda(esperado));
        w.filtroRemessa->filtros[2]->clear();
        EXPECT_EQ(w.lblTotal->text(), QStringLiteral("375,00"));
    }
    // A mark cleared in the grid is committed at once.
    const int tirado = w.TbRemessa.value(0, QStringLiteral("id_boleto")).toInt();
    w.grdRemessa->item(0, 0)->setCheckState(Qt::Unchecked);
    // The mark is read over another connection, which sees the change only if the window has
    // committed it.
    EXPECT_FALSE(admin->exec(QStringLiteral("SELECT bol_gerar_remessa FROM boleto WHERE id = :b"), {P("b", tirado)})
                     .rows[0][0]
                     .toBool());

    {
        TRespostaAutomatica resposta;
        w.btnConfirmaClick();
        // Two files are still expected with one mark gone, since both accounts keep a marked
        // title.
        ASSERT_EQ(UltimasRemessas().size(), 2u);
        ASSERT_EQ(resposta.textos.size(), 1);
        // Each file by its name, with the number of boletos the database records as sent in it.
        for (const std::string &arquivo : UltimasRemessas())
        {
            const QString caminho = QString::fromStdString(arquivo);
            // The stored name is the full path, so it finds the file's row, and the boletos
            // pointing to it are counted in the database rather than taken from the window.
            const int titulos = inteiro(QStringLiteral("SELECT count(*) FROM boleto b JOIN arquivo a ON a.id = "
                                                       "b.id_arquivo_remessa WHERE a.arq_nome = :n"),
                                        {P("n", caminho)});
            EXPECT_GT(titulos, 0);
            EXPECT_TRUE(resposta.textos[0].contains(caminho + QStringLiteral(" (%1 título(s))").arg(titulos)))
                << resposta.textos[0].toStdString();
        }
        // And where the files go when no other folder is chosen: the user's data folder, not the program's.
        EXPECT_TRUE(resposta.textos[0].contains(QString::fromStdString(PastaRemessaPadrao())))
            << resposta.textos[0].toStdString();
    }
    // The two accounts by bank, agency, account and wallet: Bradesco 237, the fixture's 2949/6580 and 1234/9090.
    contasPerguntadas.sort();
    const QStringList contas{QStringLiteral("237-1234-9090-09"), QStringLiteral("237-2949-6580-09")};
    EXPECT_EQ(contasPerguntadas, contas);
    ASSERT_EQ(oferecidas.size(), 2);
    for (const QString &oferecida : oferecidas)
    {
        // The folder offered must not lie in the test's directory, which shows that it was built
        // from the default and not from a folder chosen earlier.
        EXPECT_FALSE(oferecida.startsWith(QDir(dir.path()).absolutePath())) << oferecida.toStdString();
        EXPECT_TRUE(oferecida.endsWith(QStringLiteral("/kivo/REMESSA/") + contas[0]) ||
                    oferecida.endsWith(QStringLiteral("/kivo/REMESSA/") + contas[1]))
            << oferecida.toStdString();
    }
    // Each file in its own account's folder, each folder opened once.
    QStringList pastasDosArquivos;
    for (const std::string &arquivo : UltimasRemessas())
        pastasDosArquivos << QFileInfo(QString::fromStdString(arquivo)).absolutePath();
    pastasDosArquivos.sort();
    EXPECT_EQ(pastasDosArquivos, (QStringList{escolhida(contas[0]), escolhida(contas[1])}));
    pastas.sort();
    // The list of opened folders equals the list of the files' folders, with one file in each, so
    // none was opened twice.
    EXPECT_EQ(pastas, pastasDosArquivos);
    // Only the unmarked boleto is left to send, and it stays unmarked.
    ASSERT_EQ(w.grdRemessa->rowCount(), 1);
    EXPECT_EQ(w.TbRemessa.value(0, QStringLiteral("id_boleto")).toInt(), tirado);
    EXPECT_EQ(w.grdRemessa->item(0, 0)->checkState(), Qt::Unchecked);

    // "Seleciona Todas" marks what is listed and lists again.
    w.BtnSelecionaClick();
    // The box is checked after the list was read again, so it shows the mark as stored.
    EXPECT_EQ(w.grdRemessa->item(0, 0)->checkState(), Qt::Checked);
    // These replacements refer to local variables of the test and must not outlive it. The folders
    // are reset as well, because later tests in the same process share them.
    GridUtils::AbrePasta = abrePasta;
    TdfmRemessa::EscolhePasta() = escolhePasta;
    PastaRemessa() = pastaRaiz;
    PastasRemessaContas().clear();
}

// Takes the return window through a whole session: choosing the file, totals, settling, refusals,
// matching by hand and filing the returns away. Row 0 is the paid title and row 1 the one that was
// just registered.
TEST_F(RetornoBoletoTest, WindowReadsSettlesAndRefusesLikeTheBank)
{
    Boleto_Bancario(doc, 0, false, false, false, false);
    const int cx = caixa(conta);
    pasta = dir.path() + QStringLiteral("/retorno");
    QDir().mkpath(pasta);
    escreve(QStringLiteral("CB110301.ret"), Cabecalho() + "\r\n" + Detalhe("101", "06", "10150", "150", "0", 2) +
                                                "\r\n" + Detalhe("102", "02", "0", "0", "0", 3) + "\r\n" +
                                                Registro(400, {{1, "9"}, {395, "000004"}}) + "\r\n");
    const auto escolheConta = EscolheContaBoleto();
    // Answers the question for the boleto account without a dialog; the old function is put back
    // at the end.
    EscolheContaBoleto() = [this] { return contaBoleto; };

    TdfmRetorno w;
    EXPECT_EQ(w.cboDiretorio->text(), QStringLiteral("NENHUM ARQUIVO ARMAZENADO"));
    {
        TRespostaAutomatica ok;
        // An empty path is what a cancelled file dialog gives. The window then says that no file
        // was found.
        w.escolheArquivo = [](QWidget *) { return QString(); };
        w.btnDiretorioClick();
        EXPECT_EQ(ok.textos,
                  QStringList{QStringLiteral("Caminho Não Localizado !!!  Localização Arquivo Retorno do Banco")});
    }
    w.escolheArquivo = [this](QWidget *) { return pasta + QStringLiteral("/CB110301.ret"); };
    w.btnDiretorioClick();
    // The user picks a file but the window keeps its folder, and the two rows below come from what
    // it read there.
    EXPECT_EQ(w.cboDiretorio->text(), pasta);
    ASSERT_EQ(w.Grid_Arquivo->rowCount(), 2);
    // The footer sums the money columns of the rows the filter row leaves: two titles of 100,00, one paid 101,50
    // with 1,50 of interest.
    const auto soma = [&](const QString &coluna) { return SomaRodape(w.lblRodape, coluna); };
    // Each of the two details carries a nominal value of 10000 cents, so the column adds up to
    // 200,00, though only one title was paid.
    EXPECT_EQ(soma(QStringLiteral("Valor")), QStringLiteral("200,00"));
    EXPECT_EQ(soma(QStringLiteral("Recebido")), QStringLiteral("101,50"));
    EXPECT_EQ(soma(QStringLiteral("Juros")), QStringLiteral("1,50"));
    ASSERT_EQ(w.Grid_Arquivo->horizontalHeaderItem(7)->text(), QStringLiteral("Recebido"));
    // The typed text is a part of 101,50, which leaves row 0 visible. The registered title has
    // nothing received and is hidden, so the footer falls to 100,00.
    w.filtroArquivo->filtros[7]->setText(QStringLiteral("101,5"));
    EXPECT_FALSE(w.filtroArquivo->Visivel(1));
    Fotografa(&w, QStringLiteral("letra14-retorno"));
    EXPECT_EQ(soma(QStringLiteral("Valor")), QStringLiteral("100,00"));
    w.filtroArquivo->filtros[7]->clear();
    EXPECT_EQ(soma(QStringLiteral("Valor")), QStringLiteral("200,00"));
    ASSERT_EQ(w.cmbContaBancaria->currentData().toInt(), cx);
    ASSERT_EQ(w.Grid_Arquivo->currentRow(), 0);
    // The lower grid follows the selected title and shows its receivable, still open.
    ASSERT_EQ(w.Grid_Parcela->rowCount(), 1);
    EXPECT_EQ(w.Grid_Parcela->item(0, 6)->text(), QStringLiteral("ABERTA"));

    const int rec1 = inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = '4512/1'"));
    // With the setting that keeps the file's dates off, the settlement is dated today.
    admin->exec(QStringLiteral("UPDATE parametro SET par_valor = 'False' WHERE id = 108"));
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        // A settlement that succeeds shows no message, so silence is the expected answer here.
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
    }
    // Although the file says 11 March 2026, both the payment and the cash entry take the
    // database's current date; the amount still comes from the file.
    EXPECT_EQ(
        texto(QStringLiteral(
                  "SELECT (CAST(a.rec_apl_data_quitacao AS date) = current_date AND e.ext_emissao = current_date) "
                  "|| '|' || e.ext_valor FROM receber_aplicado a JOIN extrato e ON e.id = "
                  "a.id_extrato WHERE a.id_receber = :r"),
              {P("r", rec1)}),
        QStringLiteral("true|101.50"));
    // The window moves on to the following row by itself, so the next click tries the registered
    // title and is refused for its zero amount.
    EXPECT_EQ(w.Grid_Arquivo->currentRow(), 1) << "the next title";
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Valor Recebido Zerado")});
        EXPECT_EQ(ok.titulos, QStringList{QStringLiteral("Verifique a informação na Coluna Motivo.")});
    }
    // Going back to the first title shows its receivable as settled, and a second attempt is
    // refused by the same rule as outside the window.
    w.Grid_Arquivo->setCurrentCell(0, 0);
    EXPECT_EQ(w.Grid_Parcela->item(0, 6)->text(), QStringLiteral("BAIXADA"));
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Parcela já baixada.")});
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado")), 1);

    // A title matched by hand takes the chosen receivable; a cancelled look-up leaves the row as it was.
    const int rec3 = inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = '4512/3'"));
    w.Grid_Arquivo->setCurrentCell(1, 0);
    const int antes = w.TbArquivo[1].idReceber;
    // Returning false stands for a cancelled search; the row must keep the receivable it had.
    w.escolheParcela = [](int &, int &) { return false; };
    w.BtnParcelaClick();
    EXPECT_EQ(w.TbArquivo[1].idReceber, antes);
    // The replacement hands back the chosen ids through its reference parameters and returns true.
    // The receivable of the third instalment is one the file does not name, so the change is easy
    // to see.
    w.escolheParcela = [rec3](int &r, int &e) {
        r = rec3;
        e = 1;
        return true;
    };
    w.BtnParcelaClick();
    EXPECT_EQ(w.TbArquivo[1].idReceber, rec3);
    EXPECT_EQ(w.Grid_Parcela->item(0, 0)->text(), QString::number(rec3));

    // Without a cashbox nothing is settled.
    w.cmbContaBancaria->clear();
    {
        // Row 1 still has a zero amount, yet the answer is about the required field, so the
        // cashbox is checked before the amount.
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Preenchimento de Campo Obrigatório")});
    }

    {
        // This question needs a yes, which the object gives in place of the user; with any other
        // answer the files would not be expected to move.
        TRespostaAutomatica sim(mrYes);
        w.btnMoveArquivosClick();
        EXPECT_EQ(sim.textos, QStringList{QStringLiteral("Deseja mover os arquivos")});
    }
    EXPECT_TRUE(
        QDir(QDir(dir.path()).filePath(QStringLiteral("REPOSITO RETORNO"))).exists(QStringLiteral("CB110301.ret")));
    // The titles on screen came from files that are no longer in the folder, so the list is
    // emptied with them.
    EXPECT_EQ(w.Grid_Arquivo->rowCount(), 0);
    EscolheContaBoleto() = escolheConta;
}

// A paid boleto with no cashbox of its account open: the window says where one is opened, and once it is opened in
// the cashbox window the same return lists it and settles the title into it.
TEST_F(RetornoBoletoTest, WithoutACashboxOfTheAccountTheWindowTellsHowToOpenOneThenSettlesIntoIt)
{
    Boleto_Bancario(doc, 0, false, false, false, false);
    // A cashbox opened in the cashbox window, as the user does.
    const auto abreCaixa = [](int contaBanco) {
        // The opening goes through the window, with its own choice of user and account. A failed
        // ASSERT inside leaves this lambda alone, which is why the callers look at HasFatalFailure
        // after each call.
        TdfmCaixa c;
        c.show();
        c.btnAbrirCaixaClick();
        c.cmbUsuario->setCurrentIndex(c.cmbUsuario->findData(1));
        ASSERT_GE(c.cmbConta->findData(contaBanco), 0);
        c.cmbConta->setCurrentIndex(c.cmbConta->findData(contaBanco));
        TRespostaAutomatica ok;
        c.btnAbrirClick();
        ASSERT_EQ(ok.textos, QStringList{QStringLiteral("Caixa aberto com sucesso.")});
    };
    // The standard cash account's cashbox is open, but the money comes in on the boleto's account.
    abreCaixa(1);
    ASSERT_FALSE(HasFatalFailure());
    pasta = dir.path() + QStringLiteral("/retorno");
    QDir().mkpath(pasta);
    escreve(QStringLiteral("CB110301.ret"), Cabecalho() + "\r\n" + Detalhe("101", "06", "10150", "150", "0", 2) +
                                                "\r\n" + Registro(400, {{1, "9"}, {395, "000003"}}) + "\r\n");
    const auto escolheConta = EscolheContaBoleto();
    EscolheContaBoleto() = [this] { return contaBoleto; };
    TdfmRetorno w;
    w.escolheArquivo = [this](QWidget *) { return pasta + QStringLiteral("/CB110301.ret"); };
    w.btnDiretorioClick();
    ASSERT_EQ(w.Grid_Arquivo->rowCount(), 1);
    // One cashbox is open, but on another account, so the list offers none for this return.
    EXPECT_EQ(w.cmbContaBancaria->count(), 0);
    // Builds the account's description from the same columns that the notice must show, so the
    // text does not depend on the fixture's values.
    const QString descricao = texto(QStringLiteral("SELECT con_ban_agencia || ' - ' || con_ban_conta || ' - ' || "
                                                   "con_ban_titular FROM conta_banco WHERE id = :c"),
                                    {P("c", conta)});
    // The window is never shown, so isVisible would be false for any label. isVisibleTo tells
    // whether the label would be seen once its window is.
    ASSERT_TRUE(w.lblSemCaixa->isVisibleTo(&w));
    EXPECT_TRUE(w.lblSemCaixa->text().contains(QStringLiteral("conta ") + descricao))
        << w.lblSemCaixa->text().toStdString();
    EXPECT_TRUE(w.lblSemCaixa->text().contains(QStringLiteral("Financeiro > Caixa")));
    EXPECT_TRUE(w.lblSemCaixa->text().contains(QStringLiteral("Cadastros > Usuários")));
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        // The click repeats the notice word for word, which explains more than the plain message
        // about a required field.
        EXPECT_EQ(ok.textos, QStringList{w.lblSemCaixa->text()});
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado")), 0);

    // The road the notice names: the cashbox window opens one on the boleto's account.
    abreCaixa(conta);
    ASSERT_FALSE(HasFatalFailure());
    // An open cashbox is one with no closing time.
    const int cx = inteiro(QStringLiteral("SELECT id FROM caixa WHERE id_conta_banco = :c AND "
                                          "cai_fechamento_data_hora IS NULL"),
                           {P("c", conta)});
    // Searching again reads the open cashboxes anew, so the window does not have to be closed and
    // the file does not have to be chosen a second time.
    w.btnBuscarClick();
    ASSERT_EQ(w.cmbContaBancaria->count(), 1);
    EXPECT_EQ(w.cmbContaBancaria->currentData().toInt(), cx);
    EXPECT_FALSE(w.lblSemCaixa->isVisibleTo(&w));
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
    }
    const int rec1 = inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = '4512/1'"));
    // The credit of 101.50 is in the cashbox opened on the boleto's account and not in the one
    // that was open from the start.
    EXPECT_EQ(texto(QStringLiteral("SELECT e.id_caixa || '|' || e.ext_valor FROM receber_aplicado a JOIN extrato e ON "
                                   "e.id = a.id_extrato WHERE a.id_receber = :r"),
                    {P("r", rec1)}),
              QStringLiteral("%1|101.50").arg(cx));
    ASSERT_EQ(w.Grid_Parcela->rowCount(), 1);
    EXPECT_EQ(w.Grid_Parcela->item(0, 6)->text(), QStringLiteral("BAIXADA"));
    EscolheContaBoleto() = escolheConta;
}

// Bills two customers in one batch, of whom just one has the data a boleto needs. The other is
// reported but must not stop the batch or use up a number.
TEST_F(BoletoBancarioTest, MonthlyBatchNumbersTheBoletoOfEachCustomerWithCompletePayerData)
{
    const int cidade = inteiro(QStringLiteral("SELECT min(id) FROM cidade"));
    const int completo = pessoa(QStringLiteral("MENSALISTA"));
    admin->exec(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", completo)});
    const int e = endereco(completo, 2001);
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA A', pes_end_numero = '10', "
                               "pes_end_bairro = 'CENTRO', pes_end_cep = '01001000', id_cidade = :c WHERE id = :e"),
                {P("c", cidade), P("e", e)});
    // This customer gets neither a CPF nor the address fields filled in above for the first one.
    const int incompleto = pessoa(QStringLiteral("SEM ENDERECO"));
    const int ei = endereco(incompleto, 2001);
    const auto escolheConta = EscolheContaBoleto();
    EscolheContaBoleto() = [this] { return contaBoleto; };
    TRespostaAutomatica ok;
    // Each entry gives the customer, the address, the day of the month and the value: day 10 of
    // 05/2026 makes the boleto due on 10 May 2026.
    const TRecusaFinanceiro r = GeraBoletosMensais(
        1, QStringLiteral("05/2026"), {{completo, e, 10, Currency::fromText("99.90")}, {incompleto, ei, 12, 50}}, true);
    EscolheContaBoleto() = escolheConta;
    // The call as a whole is not refused; the problem of one customer is told by a message and the
    // batch goes on.
    EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
    EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Cpf destinatário do documento incorreto !")})
        << "the incomplete payer is told and gets no boleto";
    const TDBResult b = admin->exec(QStringLiteral("SELECT r.id_pessoa, b.bol_vencimento, b.bol_nosso_numero, "
                                                   "length(b.bol_linha_digitavel) FROM receber r JOIN boleto b ON "
                                                   "b.id = r.id_boleto WHERE r.rec_numero = '05/2026'"));
    ASSERT_EQ(b.rows.size(), 1);
    EXPECT_EQ(b.rows[0][0].toInt(), completo);
    EXPECT_EQ(b.rows[0][1].toDate(), QDate(2026, 5, 10));
    // Bradesco check digit, modulo 11 with weights 2 to 7 over wallet and number: 69 mod 11 = 3, 11 - 3 = 8.
    EXPECT_EQ(b.rows[0][2].toString(), QStringLiteral("09/00000000101-8"));
    EXPECT_EQ(b.rows[0][3].toInt(), 47);
    // One number after 100, so the incomplete customer took none.
    EXPECT_EQ(contador(), 101);
    // Both customers have their receivable. It is the boleto that is withheld, so the amount owed
    // is not lost with it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber WHERE rec_numero = '05/2026'")), 2);
}

// Compares two buttons of the receivables window: the e-mail one works on the selected title
// alone, the second copy on the whole sale the title belongs to. The account's counter shows how
// far each of them reached.
TEST_F(RemessaBoletoTest, ReceivablesListEmailsTheTitlesBoletoAndPrintsTheWholeSaleAgain)
{
    const auto titulo = [&](const char *numero) {
        return inteiro(QStringLiteral("SELECT id FROM receber WHERE rec_numero = :n"),
                       {P("n", QString::fromLatin1(numero))});
    };
    const int primeira = titulo("4512/1"), segunda = titulo("4512/2");
    // A receivable with no boleto linked to it, to see the e-mail button refuse.
    const int semBoleto = inteiro(QStringLiteral("INSERT INTO receber (id_empresa, id_pessoa, id_regra_contabil, "
                                                 "id_tipo_pagamento, id_pessoa_endereco, rec_numero, rec_emissao, "
                                                 "rec_valor, rec_vencimento) VALUES (1, :p, 101, 2, :e, '88/1', "
                                                 "current_date, 10, current_date + 5) RETURNING id"),
                                  {P("p", cliente), P("e", enderecoCliente)});
    // Legal and trade name are made different so that the checks below can tell which of them goes
    // where.
    admin->exec(QStringLiteral("UPDATE empresa SET emp_nome = 'BOLETOS RAZAO LTDA', emp_fantasia = 'BOLETOS "
                               "FANTASIA' WHERE id = (SELECT id_empresa FROM receber WHERE id = :r)"),
                {P("r", primeira)});
    TdfmFinReceber w;
    w.btnBuscarClick();

    EscolheTitulo(w, semBoleto);
    {
        TRespostaAutomatica ok;
        w.btnEmailClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Atenção. Boleto Bancário inexistente.")});
    }

    // By e-mail: only this title's boleto is numbered, kept, and attached to the e-mail window.
    EscolheTitulo(w, primeira);
    w.btnEmailClick();
    // One step from 100, although the sale has three instalments: the other two are still without
    // a number.
    EXPECT_EQ(contador(), 101);
    TdfmEmail *email = nullptr;
    // The button leaves the e-mail window open and returns no handle to it, so it is searched
    // among the top-level widgets. The id_receber property ties it to this title, which keeps
    // another e-mail window from being taken for it.
    for (QWidget *j : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TdfmEmail *>(j); e && e->property("id_receber").toInt() == primeira)
            email = e;
    ASSERT_NE(email, nullptr);
    ASSERT_EQ(email->lbAnexo->count(), 1);
    EXPECT_TRUE(QFile::exists(email->lbAnexo->item(0)->text())) << email->lbAnexo->item(0)->text().toStdString();
    // In the name of the title's company, with the boleto's own subject and body.
    EXPECT_EQ(email->edtAssunto->text(), QStringLiteral("Boleto bancário referente a empresa BOLETOS FANTASIA"));
    EXPECT_EQ(email->empresaTag(), 1);
    EXPECT_EQ(email->edEmpresa->text(), QStringLiteral("BOLETOS RAZAO LTDA"));
    EXPECT_TRUE(email->edtCopiaOculta->text().isEmpty());
    const QString aviso = QStringLiteral(" ********** FAVOR NÃO RESPONDER ESSE EMAIL ********** ");
    EXPECT_EQ(email->mmTexto->toPlainText(), aviso + QStringLiteral("\n\nSegue anexo o Boleto bancário. \n\n") + aviso);
    email->close();

    // A second copy of a sale's title prints every boleto of the sale, numbered and committed.
    EscolheTitulo(w, segunda);
    // The preview is modal and would hold the click below until somebody closed it, so the object
    // that rejects it has to exist before the click.
    TRespostaModal<TReportPreview> previa([](TReportPreview *p) { p->reject(); });
    w.btnSegundaViaClick();
    EXPECT_EQ(previa.vistas, 1);
    EXPECT_EQ(BoletoBancarioComponente().ListadeBoletos.Count(), 3);
    // The first instalment keeps the 101 it got for the e-mail and the other two take 102 and 103;
    // numbering it again would have moved the counter to 104.
    EXPECT_EQ(contador(), 103);
    // Counted over the test's own connection, which sees the numbers only because the window
    // committed them, although the preview was rejected.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM boleto b JOIN receber r ON r.id = b.id_receber WHERE "
                                     "r.rec_numero LIKE '4512/%' AND b.bol_nosso_numero IS NOT NULL")),
              3);
}
