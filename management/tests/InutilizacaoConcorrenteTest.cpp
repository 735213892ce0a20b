// The voiding of a number range and a note numbered by another workstation at once: whichever takes the series
// first, the other sees it, so a number is never both a note's and voided.
#include "management/tests/TesteEditorNfe.h"

#include "management/uNfeAvulsa.h"
#include "testing/TestDatabase.h"

#include <latch>
#include <mutex>
#include <thread>

class InutilizacaoConcorrenteTest : public TTesteEditorNfe
{
protected:
    void SetUp() override
    {
        TTesteEditorNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
    }
    // The next NF-e number of the series, not drawn.
    static int proximo()
    {
        int serie = 0;
        QString modelo;
        return Proximo_Numero(9, 1, serie, modelo, false);
    }
    // Each identification row written by `evento` with its number holds its statement a while.
    void pausa(const QString &evento)
    {
        DropPause(*admin, QStringLiteral("nfe_ide"));
        AddPause(*admin, QStringLiteral("AFTER %1 ON nfe_ide FOR EACH ROW WHEN (NEW.nnf > 0)").arg(evento));
    }
};

// Two rounds: the voiding comes while the note's number is being stamped (it must wait for the series and then
// find the note), and the note comes while the voiding is writing its placeholder (it must wait and be numbered
// past the range). Released together through a latch; the one that comes second starts once the first is inside
// its pause.
TEST_F(InutilizacaoConcorrenteTest, AVoidingAndANoteNumberedAtOnceNeverShareANumber)
{
    struct TRodada
    {
        const char *nome;
        bool notaPrimeiro;
    };
    for (const TRodada rodada :
         {TRodada{"the note holds the series first", true}, TRodada{"the voiding holds the series first", false}})
    {
        SCOPED_TRACE(rodada.nome);
        const int inicial = proximo();
        ASSERT_GT(inicial, 0);
        const int final = inicial + 2;
        const int venda = vendaDe({{agua, 1, 100.00}});
        // The note's number is stamped by an update of its identification row; the placeholder is inserted
        // with its number.
        pausa(rodada.notaPrimeiro ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"));

        std::latch juntos(2);
        std::mutex trava;
        int placeholder = -1;
        bool viuPausa = true;
        std::string erro;
        // The voiding workstation: its own data module and connections, the routine its window calls.
        std::thread inutilizacao([&] {
            try
            {
                auto modulo = std::make_unique<TDM>();
                {
                    std::lock_guard<std::mutex> l(trava);
                    modulo->bootstrap();
                }
                modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
                TNfeAvulsa a;
                a.idEmpresa = 1;
                a.idOperacao = 9;
                a.modelo = QStringLiteral("55");
                a.serie = 1;
                a.nnf = inicial;
                juntos.arrive_and_wait();
                if (rodada.notaPrimeiro)
                    viuPausa = WaitForPause(*modulo->unConn);
                placeholder = GravaFaixaInutilizada(*modulo->unConn, a, final);
            }
            catch (const std::exception &e)
            {
                erro = e.what();
            }
        });
        juntos.arrive_and_wait();
        if (!rodada.notaPrimeiro)
            viuPausa = WaitForPause(*admin);
        qint64 nota = 0;
        const bool gerada = nfe->GerarNotaFiscal(venda, 9, false, 0, nota);
        inutilizacao.join();
        DropPause(*admin, QStringLiteral("nfe_ide"));
        ASSERT_TRUE(erro.empty()) << erro;
        ASSERT_TRUE(viuPausa) << "the first actor never reached its pause";
        ASSERT_TRUE(gerada) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        const int numero = inteiro(QStringLiteral("SELECT nnf FROM nfe_ide WHERE id_nfe = :n"), {P("n", nota)});
        if (rodada.notaPrimeiro)
        {
            EXPECT_EQ(numero, inicial);
            EXPECT_EQ(placeholder, 0) << "the voiding found the note once the series was free";
        }
        else
        {
            EXPECT_GT(placeholder, 0);
            EXPECT_EQ(numero, final + 1) << "the note is numbered past the voided range";
        }
        EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM nfe_ide i JOIN nfe n ON n.id = i.id_nfe WHERE "
                                         "n.id_empresa = 1 AND i.mod = '55' AND i.serie = 1 AND i.nnf BETWEEN :i "
                                         "AND :f"),
                          {P("i", inicial), P("f", final)}),
                  1)
            << "one document holds the range's numbers: the note or the placeholder";
    }
}
