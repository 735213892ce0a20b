// Label component and its languages: golden command streams, label states, limits and safe texts.
#include <gtest/gtest.h>

#include <sstream>

#include "BitmapTeste.h"
#include "DeviceTestUtil.h"
#include "devices/ZOVaETQ.h"
#include "devices/ZOVaETQEpl2.h"
#include "testing/Ouro.h"

namespace
{
// A label component whose device is the callback transport, so that every stream is captured.
struct TEtiqueta
{
    // The hook captures this, so the object has to stay at the address where it was built for as
    // long as etq can send.
    TEtiqueta()
    {
        etq.setPorta("DLL");
        etq.Device().setHookEnviaString([this](const std::string &s) { enviados.push_back(s); });
    }
    std::vector<std::string> enviados; // before etq: what its destructor sends still lands here
    TZOVaETQ etq;
};

// Runs the operation and hands back the text of its exception. When nothing is thrown the fixed
// text comes back instead, so a missing error shows up as an ordinary mismatch in EXPECT_EQ. Only
// exceptions derived from std::exception are turned into text; others reach the test framework.
std::string Mensagem(const std::function<void()> &AOperacao)
{
    try
    {
        AOperacao();
    }
    catch (const std::exception &e)
    {
        return e.what();
    }
    return "(nenhum erro)";
}
}

TEST(TZOVaETQ, GoldenPPLALabel)
{
    TEtiqueta t;
    t.etq.setModelo(etqPpla);
    EXPECT_EQ(t.etq.Unidade(), etqDecimoDeMilimetros); // the previous unit is kept
    t.etq.ImprimirTexto(orNormal, "2", 0, 0, 265, 20, "ABC");
    // The data has twelve digits, one fewer than a full EAN-13, so the check digit is not part of
    // the input.
    t.etq.ImprimirBarras(orNormal, barEAN13, 3, 1, 100, 50, "789100001234", 150, becSIM);
    t.etq.ImprimirImagem(1, 300, 10, "logo");
    t.etq.Imprimir(2, 0);
    ASSERT_EQ(t.enviados.size(), 1u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiqueta_ppla.prn", t.enviados.at(0)));
    // The elements were kept as commands until Imprimir sent them as a single stream. Printing
    // then empties the list, so the next label starts from nothing.
    EXPECT_EQ(t.etq.ListaCmd().Count(), 0);
}

TEST(TZOVaETQ, GoldenZPLLabel)
{
    TEtiqueta t;
    t.etq.setModelo(etqZPLII);
    t.etq.ImprimirTexto(orNormal, "A", 20, 20, 50, 100, "ABC");
    t.etq.ImprimirBarras(orNormal, barEAN13, 2, 2, 100, 100, "789100001234", 100, becSIM);
    t.etq.ImprimirBarras(orNormal, barCODE39, 2, 1, 250, 100, "AB-12", 100, becNAO);
    t.etq.ImprimirImagem(1, 300, 100, "LOGO");
    t.etq.Imprimir(3, 0);
    ASSERT_EQ(t.enviados.size(), 1u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiqueta_zpl.prn", t.enviados.at(0)));
}

TEST(TZOVaETQ, GoldenEPL2Label)
{
    TEtiqueta t;
    t.etq.setModelo(etqEpl2);
    t.etq.setBackFeed(bfOn);
    t.etq.setVelocidade(1);
    t.etq.setTemperatura(15);
    t.etq.ImprimirBarras(orNormal, "E80", 2, 2, 1, 55, "12345670", 80, becSIM);
    // Positions are given vertical first, then horizontal: 1, 315 is row 1, column 315. The font
    // is an integer here, while other tests pass it as text, so both overloads are exercised.
    t.etq.ImprimirTexto(orNormal, 2, 1, 1, 1, 315, "CAFE 500G");
    t.etq.ImprimirTexto(orNormal, 2, 1, 1, 28, 315, "10");
    t.etq.ImprimirTexto(orNormal, 4, 1, 1, 65, 360, "R$ 1,99", 0, true);
    t.etq.ImprimirImagem(1, 10, 10, "logo");
    t.etq.Imprimir(2, 0);
    ASSERT_EQ(t.enviados.size(), 1u);
    EXPECT_TRUE(kivotest::IgualAoOuro("etiqueta_epl2.prn", t.enviados.at(0)));
}

TEST(TZOVaETQ, FeedSpeedAndCopyLimits)
{
    struct Caso
    {
        const char *nome;
        TZOVaETQModelo modelo;
        std::function<void(TZOVaETQ &)> operacao;
        const char *mensagem;
    };
    // Each row sits just outside one limit, for example 780 where 779 is the last value allowed.
    // Messages are compared whole, including the space that ends the PPLA and ZPL speed texts and
    // is absent from the EPL2 one.
    const Caso casos[] = {
        {"PPLA feed above 779", etqPpla, [](TZOVaETQ &e) { e.Imprimir(1, 780); },
         "Avanço de Etiquetas deve ser de 0 a 779"},
        {"PPLA speed 5", etqPpla,
         [](TZOVaETQ &e) {
             // The setter accepts the value and Imprimir refuses it. If the setter threw, Imprimir
             // would not run and the line added beforehand would still be in the list when it is
             // counted.
             e.setVelocidade(5);
             e.Imprimir();
         },
         "Velocidade deve ser de 1 a 4 "},
        {"PPLA temperature 21", etqPpla,
         [](TZOVaETQ &e) {
             e.setTemperatura(21);
             e.Imprimir();
         },
         "Temperatura deve ser de 0 a 20"},
        {"PPLA copies", etqPpla, [](TZOVaETQ &e) { e.Imprimir(10000); }, "NumCopias deve ser de 1 a 9999"},
        {"ZPL speed 13", etqZPLII,
         [](TZOVaETQ &e) {
             e.setVelocidade(13);
             e.Imprimir();
         },
         "Velocidade deve ser de 2 a 12 "},
        {"ZPL copies", etqZPLII, [](TZOVaETQ &e) { e.Imprimir(1000); }, "NumCopias deve ser de 1 a 999"},
        {"EPL2 speed 7", etqEpl2,
         [](TZOVaETQ &e) {
             e.setVelocidade(7);
             e.Imprimir();
         },
         "Velocidade deve ser de 0 a 6"},
        {"EPL2 temperature 16", etqEpl2,
         [](TZOVaETQ &e) {
             e.setTemperatura(16);
             e.Imprimir();
         },
         "Temperatura deve ser de 0 a 15"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEtiqueta t;
        t.etq.setModelo(c.modelo);
        // Gives the list something to lose. On an empty label the count of 0 checked below would
        // hold even if a failed print cleared nothing.
        t.etq.ImprimirLinha(10, 10, 100, 2);
        EXPECT_EQ(Mensagem([&] { c.operacao(t.etq); }), c.mensagem);
        // The limits are checked before the device is used, so a refused label sends no partial
        // stream.
        EXPECT_TRUE(t.enviados.empty());
        EXPECT_EQ(t.etq.ListaCmd().Count(), 0); // a failed print still clears the label
        EXPECT_FALSE(t.etq.EtqInicializada());
    }
}

TEST(TZOVaETQ, PPLAFeedAndSettingsInTheStream)
{
    TEtiqueta t;
    t.etq.setModelo(etqPpla);
    t.etq.setAvanco(50); // never reaches PPLA: the feed handed on is at least 220
    t.etq.setTemperatura(0);
    t.etq.Imprimir(1, 126);
    // The feed is written as 220 plus the value passed: 126 gives f346, and the highest accepted
    // feed, 779, would give 999, still three digits. The literal is split after \x02 because 'f',
    // '3', '4' and '6' are hexadecimal digits and would otherwise be read as part of the escape.
    EXPECT_EQ(t.enviados.at(0), "\x02L\r\x02m\r\x02Q\rD11\rQ0001\rE\r\x02"
                                "f346\r\x02Q\r");
}

TEST(TZOVaETQ, TwoLabelsInOneStream)
{
    TEtiqueta t;
    t.etq.setModelo(etqEpl2);
    // With memory clearing off, the stream holds only the start sequence, the line and the finish
    // of each label, which keeps the expected text exact.
    t.etq.setLimparMemoria(false);
    t.etq.setUnidade(etqDots);
    t.etq.IniciarEtiqueta();
    t.etq.ImprimirLinha(0, 0, 10, 2);
    // Closes the first label with its own copy count (P2) but sends nothing, so a second label can
    // be started behind it in the same list.
    t.etq.FinalizarEtiqueta(2, 0);
    t.etq.IniciarEtiqueta();
    t.etq.ImprimirLinha(0, 0, 20, 2);
    // The second label is still open, so Imprimir finishes it with P1 and then sends both labels
    // as one string. Units are dots, so 10, 20 and 2 appear unconverted.
    t.etq.Imprimir(1, 0);
    EXPECT_EQ(t.enviados.at(0), "R0,0\nD10\nZB\nLO0,0,10,2\nP2\nR0,0\nD10\nZB\nLO0,0,20,2\nP1\n");
}

TEST(TZOVaETQ, FinishedLabelTakesLargerCopiesAndFeed)
{
    TEtiqueta t;
    t.etq.setModelo(etqPpla);
    t.etq.setLimparMemoria(false);
    t.etq.FinalizarEtiqueta(2, 30);
    // The label was already finished with 2 copies and feed 30. Each value is raised on its own to
    // the larger one: 5 copies win over 2, while feed 30 wins over 0 and is written as 30 + 220 =
    // f250.
    t.etq.Imprimir(5, 0);
    EXPECT_NE(t.enviados.at(0).find("Q0005\rE\r\x02"
                                    "f250\r"),
              std::string::npos);
    t.etq.FinalizarEtiqueta(2, 30);
    // The opposite case: asking for 1 copy does not lower the 2 already set, so Q0002 stays. This
    // is the second stream sent, hence at(1).
    t.etq.Imprimir(1, 0);
    EXPECT_NE(t.enviados.at(1).find("Q0002\rE\r\x02"
                                    "f250\r"),
              std::string::npos);
}

TEST(TZOVaETQ, BaseLanguageSendsEmptyAndRefusesElements)
{
    TEtiqueta t;
    // No model is chosen, so the base language is in use. It has no commands to write, yet the
    // device is still called once, with an empty string.
    t.etq.Imprimir();
    ASSERT_EQ(t.enviados.size(), 1u);
    EXPECT_EQ(t.enviados[0], "");
    EXPECT_EQ(Mensagem([&] { t.etq.ImprimirTexto(orNormal, "1", 1, 1, 0, 0, "x"); }),
              "Metodo: ComandoImprimirTexto não implementada em: Não Definida");
    // The refusal happens before anything is stored, so the failed element leaves no entry behind.
    EXPECT_EQ(t.etq.ListaCmd().Count(), 0);
}

TEST(TZOVaETQ, UnitsConvertWithHalfEvenRounding)
{
    TEtiqueta t;
    t.etq.setModelo(etqZPLII);
    // ConverterUnidade takes the target unit first; the value is read in the unit currently set,
    // which is tenths of a millimetre until setUnidade is called. The first case is 280 / 10 /
    // 25.4 * 203 = 223.8, rounded to 224.
    TZOVaETQClass *l = t.etq.ETQ();
    EXPECT_EQ(l->ConverterUnidade(etqDots, 280), 224);           // 28 mm at 203 dpi
    EXPECT_EQ(l->ConverterUnidade(etqDecimoDeMilimetros, 7), 7); // same unit: unchanged
    EXPECT_EQ(l->ConverterUnidade(etqMilimetros, 25), 2);        // 2.5 mm: halfway goes to the even neighbour
    // 3.5 goes up to 4 while 2.5 above went down to 2. Together the two rule out both plain
    // half-up and plain half-down rounding.
    EXPECT_EQ(l->ConverterUnidade(etqMilimetros, 35), 4);
    l->setUnidade(etqDots);
    // 20 dots at 203 dpi are 20 * 25.4 / 203, slightly more than 2.5, so this is no tie and goes
    // up. Cutting the intermediate value to 2.5 would give 2.
    EXPECT_EQ(l->ConverterUnidade(etqMilimetros, 20), 3); // 2.5025 mm
    l->setUnidade(etqMilimetros);
    l->setDPI(dpi300);
    EXPECT_EQ(l->ConverterUnidade(etqDots, 10), 118); // 118.11
    l->setUnidade(etqPolegadas);
    l->setDPI(dpi203);
    EXPECT_EQ(l->ConverterUnidade(etqMilimetros, 1), 25); // 25.4
}

TEST(TZOVaETQ, ElementRulesOfTheLanguages)
{
    struct Caso
    {
        const char *nome;
        TZOVaETQModelo modelo;
        std::function<void(TZOVaETQ &)> operacao;
        const char *comando; // the command added, or the error message
    };
    // PPLA writes multipliers above 9 as letters, the number plus 55 as a character: 24 is 'O' and
    // 10 is 'A', hence "11OA". Font number 12 becomes 'C' in the same way and is refused. ZPL
    // sizes are converted from tenths of a millimetre to dots: a box of 100 by 50 becomes 80 by
    // 40. In ZPL texts the characters that could start a command become hexadecimal: '^' is \5E,
    // '~' is \7E and '\' is \5C.
    const Caso casos[] = {
        {"PPLA multiplier 24 is O", etqPpla, [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "1", 24, 10, 0, 0, "x"); },
         "11OA"
         "000"
         "0000"
         "0000"
         "x"},
        {"PPLA multiplier 25", etqPpla, [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "1", 25, 1, 0, 0, "x"); },
         "Informe um valor entre 0 e 24"},
        {"PPLA text of 256", etqPpla,
         [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "1", 0, 0, 0, 0, std::string(256, 'a')); },
         "Tamanho máximo para o texto 255 caracteres"},
        {"PPLA font 12 passes C", etqPpla, [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, 12, 0, 0, 0, 0, "x"); },
         "Fonte deve ser de 0 a 9"},
        {"PPLA unsupported barcode", etqPpla,
         [](TZOVaETQ &e) { e.ImprimirBarras(orNormal, barCODE11, 2, 1, 0, 0, "123", 10); },
         "Código barCODE11não suportado por: PPLA"},
        {"PPLA QR code", etqPpla, [](TZOVaETQ &e) { e.ImprimirQRCode(10, 20, "http://x", 3, 1, 2); },
         "1W1D"
         "33"
         "000"
         "0010"
         "0020"
         "2,MA,http://x"},
        {"PPLA box", etqPpla, [](TZOVaETQ &e) { e.ImprimirCaixa(10, 20, 300, 100, 2, 3); },
         "1X11000"
         "0010"
         "0020"
         "B"
         "300"
         "100"
         "003"
         "002"},
        {"ZPL caret escaped", etqZPLII, [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "0", 30, 30, 0, 0, "A^B~C\\D"); },
         "^FO0,0^A0N,30,30^FH\\^FDA\\5EB\\7EC\\5CD^FS"},
        {"ZPL accent as hexadecimal", etqZPLII,
         [](TZOVaETQ &e) {
             // Has to come before the text, because the characters are converted when the element
             // is added and not when the label is printed. In code page 1252 'ã' is the byte E3,
             // written as \E3.
             e.setPaginaDeCodigo(pce1252);
             e.ImprimirTexto(orNormal, "0", 30, 30, 0, 0, "Pão");
         },
         "^FO0,0^A0N,30,30^FH\\^FDP\\E3o^FS"},
        {"ZPL box ends twice", etqZPLII, [](TZOVaETQ &e) { e.ImprimirCaixa(0, 0, 100, 50, 2, 3); },
         "^FO0,0^GB80,40,2,B,0^FS^FS"},
        {"ZPL QR code", etqZPLII, [](TZOVaETQ &e) { e.ImprimirQRCode(0, 0, "abc", 4, 3, 2); },
         "^FO0,0^BQN,2,4,^FDHA,abc^FS"},
        {"ZPL image with extension", etqZPLII, [](TZOVaETQ &e) { e.ImprimirImagem(1, 0, 0, "C:\\logos\\logo.pcx"); },
         "^FO0,0^XGE:LOGOPCX.PCX,1,1^FS"},
        {"EPL2 quotes and backslash", etqEpl2,
         [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "2", 1, 1, 0, 0, "a\\b \"c\""); },
         "A0,0,0,2,1,1,N,\"a\\\\b \\\"c\\\"\""},
        {"EPL2 pre-quoted text unchanged", etqEpl2,
         [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "0", 1, 1, 0, 0, "\"pronto\""); }, "A0,0,0,3,1,1,N,\"pronto\""},
        {"EPL2 text that only starts with a quote escaped", etqEpl2,
         [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "0", 1, 1, 0, 0, "\"24\" MONITOR"); },
         "A0,0,0,3,1,1,N,\"\\\"24\\\" MONITOR\""},
        {"EPL2 quoted text ending in an escaped quote escaped", etqEpl2,
         [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "0", 1, 1, 0, 0, "\"a\\\""); },
         "A0,0,0,3,1,1,N,\"\\\"a\\\\\\\"\""},
        {"EPL2 font 6", etqEpl2, [](TZOVaETQ &e) { e.ImprimirTexto(orNormal, "6", 1, 1, 0, 0, "x"); },
         "Fonte deve ser de \"0\" a \"5\""},
        {"EPL2 narrow bar of EAN-8", etqEpl2,
         [](TZOVaETQ &e) { e.ImprimirBarras(orNormal, "E80", 2, 1, 0, 0, "1", 10); },
         "Barra Fina para o Cod.Barras E80 deve ser de 2 a 4"},
        {"EPL2 narrow bar of 2G", etqEpl2, [](TZOVaETQ &e) { e.ImprimirBarras(orNormal, "2G", 4, 2, 0, 0, "1", 10); },
         "Barra Fina para o Cod.Barras 2G deve ser de 3 a 4"},
        {"ZPL barcode type cannot carry a command", etqZPLII,
         [](TZOVaETQ &e) { e.ImprimirBarras(orNormal, "C^XZ", 2, 2, 0, 0, "1", 10); },
         "Tipo Cod.Barras deve estar \"0\" a \"9\" ou \"A\" a \"Z\""},
        {"ZPL two-character type written whole", etqZPLII,
         [](TZOVaETQ &e) { e.ImprimirBarras(orNormal, "CN", 2, 2, 0, 0, "1", 10); }, "^FO0,0^BCNN,8,N,N^FD1^FS"},
        {"EPL2 box", etqEpl2,
         [](TZOVaETQ &e) {
             // Dots keep the numbers unconverted. The EPL2 box is written by its corners,
             // horizontal first: it starts at 20,10 and ends at 20 + 100 = 120 and 10 + 50 = 60.
             // One thickness is written, here 3.
             e.setUnidade(etqDots);
             e.ImprimirCaixa(10, 20, 100, 50, 2, 3);
         },
         "X20,10,3,120,60"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEtiqueta t;
        t.etq.setModelo(c.modelo);
        const std::string erro = Mensagem([&] { c.operacao(t.etq); });
        // A row passes by its command when exactly one was added, otherwise by its message. An
        // element accepted by mistake therefore fails too, since its command is compared with the
        // expected error text.
        if (t.etq.ListaCmd().Count() == 1)
            EXPECT_EQ(t.etq.ListaCmd()[0], c.comando);
        else
            EXPECT_EQ(erro, c.comando);
    }
}

TEST(TZOVaETQ, BarWidthsGivenAsTextReadAsNumbersOrLetters)
{
    // Digits are the number (0 when too large); any other text is its first letter upper-cased minus 55.
    struct Caso
    {
        const char *larga, *fina;
        int comoNumeroLarga, comoNumeroFina;
    };
    // Worked values: 'B' is 66 - 55 = 11, 'a' is first raised to 'A' and gives 65 - 55 = 10, and
    // "Cx" uses only 'C', 67 - 55 = 12. The eleven nines do not fit a 32-bit int, so they count as
    // 0.
    const Caso casos[] = {
        {"3", "1", 3, 1}, {"B", "a", 11, 10}, {"", "", 10, 10}, {"99999999999", "2", 0, 2}, {"Cx", "1", 12, 1}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.larga) + "/" + c.fina);
        // Builds a fresh label for each call, so the list holds at most the one barcode under
        // test. An error is returned with a prefix, which keeps it from being equal to a command.
        auto comando = [](const std::function<void(TZOVaETQ &)> &f) {
            TEtiqueta t;
            t.etq.setModelo(etqPpla);
            const std::string erro = Mensagem([&] { f(t.etq); });
            return t.etq.ListaCmd().Count() == 1 ? t.etq.ListaCmd()[0] : "erro: " + erro;
        };
        const std::string porTexto =
            comando([&](TZOVaETQ &e) { e.ImprimirBarras(orNormal, "F", c.larga, c.fina, 10, 20, "123", 50); });
        // Same call with integer widths, which selects the numeric overload. Comparing the two
        // results checks the text conversion without fixing the barcode command itself.
        const std::string porNumero = comando([&](TZOVaETQ &e) {
            e.ImprimirBarras(orNormal, "F", c.comoNumeroLarga, c.comoNumeroFina, 10, 20, "123", 50);
        });
        EXPECT_EQ(porTexto, porNumero);
    }
}

TEST(TZOVaETQ, PPLAReverseModeCarriesOver)
{
    TEtiqueta t;
    t.etq.setModelo(etqPpla);
    t.etq.ImprimirTexto(orNormal, "1", 0, 0, 0, 0, "a", 0, true);
    t.etq.ImprimirTexto(orNormal, "1", 0, 0, 0, 0, "b", 0, true);
    t.etq.ImprimirTexto(orNormal, "1", 0, 0, 0, 0, "c", 0, false);
    // Reverse mode is a printer state, so A5 is written only when it changes. The switch shares
    // the entry of its text, which keeps one list entry per element.
    EXPECT_EQ(t.etq.ListaCmd()[0], "A5\r\n"
                                   "1100"
                                   "000"
                                   "0000"
                                   "0000"
                                   "a");
    // Already in reverse mode, so no switch is repeated.
    EXPECT_EQ(t.etq.ListaCmd()[1], "1100"
                                   "000"
                                   "0000"
                                   "0000"
                                   "b");
    // The first normal text has to write A1, or it would still print in reverse.
    EXPECT_EQ(t.etq.ListaCmd()[2], "A1\r\n"
                                   "1100"
                                   "000"
                                   "0000"
                                   "0000"
                                   "c");
}

// A raw graphic is exactly its width times its rows of bytes: a shorter one would take the next command as image
// data, a longer one would leave image bytes to be read as commands.
TEST(TZOVaETQ, EPL2RawGraphicCarriesExactlyItsBytes)
{
    TZOVaETQ etq;
    etq.setModelo(etqEpl2);
    etq.setUnidade(etqDots);
    // The cast is valid only because setModelo(etqEpl2) came first; under another model the object
    // would not be of this type.
    auto &epl2 = *static_cast<TZOVaETQEpl2 *>(etq.ETQ());
    // The length is given because the second byte is zero: built from the literal alone, the
    // string would end after \xFF. The line breaks and the quote check that image bytes pass
    // through without escaping.
    const std::string dados("\xFF\x00\r\n\"P", 6);
    // Width 2 times 3 rows is 6 bytes, exactly the size of dados. Vertical 3 and horizontal 60 are
    // written horizontal first.
    EXPECT_EQ(epl2.ComandoImprimirGraficoBruto(3, 60, 2, 3, dados), "GW60,3,2,3," + dados);
    // Sizes 5, 8 and 0 against the 6 required.
    for (const std::string &errado : {dados.substr(0, 5), dados + "P1", std::string()})
        EXPECT_THROW(epl2.ComandoImprimirGraficoBruto(3, 60, 2, 3, errado), EZOVaETQ) << errado.size();
    // Here 0 times 3 does match the empty data, so the size rule alone would let it pass; a width
    // of zero has to be refused for itself.
    EXPECT_THROW(epl2.ComandoImprimirGraficoBruto(3, 60, 0, 3, ""), EZOVaETQ);
}

TEST(TZOVaETQ, TextsCannotStartCommandsOfTheirOwn)
{
    struct Caso
    {
        const char *nome;
        TZOVaETQModelo modelo;
        size_t linhas; // lines of the stream for the label below
    };
    // start sequence + text + barcode + finish + memory clearing, each on its own line
    const Caso casos[] = {{"PPLA", etqPpla, 11}, {"ZPL II", etqZPLII, 9}, {"EPL2", etqEpl2, 8}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEtiqueta t;
        t.etq.setModelo(c.modelo);
        // The text carries both kinds of line break and an STX byte (\x02), each followed by
        // characters that could be read as a command if the break got through.
        t.etq.ImprimirTexto(orNormal, "1", 1, 1, 0, 0,
                            "Produto\r\nP999\n\x02"
                            "Q");
        t.etq.ImprimirBarras(orNormal, barCODE128, 2, 2, 0, 0, "123\nP999", 10);
        t.etq.Imprimir();
        const std::string &s = t.enviados.at(0);
        // PPLA ends its commands with '\r', ZPL and EPL2 with '\n', so the count has to look for
        // the one in use.
        const char quebra = c.modelo == etqPpla ? '\r' : '\n';
        // A break let through from the texts in that character would raise the count above the
        // expected one; the two searches below catch P999 at the start of a line after either
        // character.
        EXPECT_EQ(static_cast<size_t>(std::count(s.begin(), s.end(), quebra)), c.linhas) << s;
        EXPECT_EQ(s.find("\nP999"), std::string::npos);
        EXPECT_EQ(s.find("\rP999"), std::string::npos);
    }
}

TEST(TZOVaETQ, AccentsFoldWithoutCodePage)
{
    TEtiqueta t;
    t.etq.setModelo(etqEpl2);
    t.etq.ImprimirTexto(orNormal, "2", 1, 1, 0, 0, "Açúcar MÉDIO ½ Ñ");
    // Accented letters lose their accent, while '½' has no plain letter and becomes a space. With
    // the spaces around it, that makes three before the N.
    EXPECT_EQ(t.etq.ListaCmd()[0], "A0,0,0,2,1,1,N,\"Acucar MEDIO   N\"");
    // Affects the elements added from here on; the first entry was already converted when it was
    // stored.
    t.etq.setPaginaDeCodigo(pce850);
    t.etq.ImprimirTexto(orNormal, "2", 1, 1, 0, 0, "ção");
    EXPECT_EQ(t.etq.ListaCmd()[1], "A0,0,0,2,1,1,N,\"\x87\xC6o\""); // IBM850: ç 0x87, ã 0xC6
}

TEST(TZOVaETQ, ImageUploads)
{
    const std::string bmp = BitmapMono(16, {{0xF0, 0x0F}, {0xAA, 0x55}});
    {
        TEtiqueta t;
        t.etq.setModelo(etqPpla);
        std::stringstream s(bmp);
        t.etq.CarregarImagem(s, "logo", true, ".bmp");
        // The second row given to BitmapMono (AA 55) is sent first, and the bits are unchanged.
        // The image name is put in upper case.
        EXPECT_EQ(t.enviados.at(0), "\x02IAFLOGO\r8002AA55\r8002F00F\rFFFF\r");
    }
    {
        TEtiqueta t;
        t.etq.setModelo(etqZPLII);
        std::stringstream s(bmp);
        t.etq.CarregarImagem(s, "logo", true, "BMP");
        // ZPL keeps the rows in the order given but inverts each bit: F0 0F becomes 0FF0 and AA 55
        // becomes 55AA. The 4 is the total of bytes and the 2 the bytes per row. The extension
        // works with or without its dot and in either case.
        EXPECT_EQ(t.enviados.at(0), "^IDE:LOGO.GRF^FS~DGE:LOGO.GRF,4,2,0FF055AA");
    }
    {
        TEtiqueta t;
        t.etq.setModelo(etqZPLII);
        const std::string pcx = PCXCabecalho(1, 1);
        std::stringstream s(pcx);
        t.etq.CarregarImagem(s, "logo", false, ".pcx");
        // A PCX goes out as it is, after the deletion of the old image of that name; 131 is the
        // number of bytes that follow.
        EXPECT_EQ(t.enviados.at(0), "^IDE:LOGO.PCX^FS~DYE:LOGO.PCX,B,X,131,0," + pcx);
        t.etq.ImprimirImagem(1, 0, 0, "LOGO");
        EXPECT_EQ(t.etq.ListaCmd()[0], "^FO0,0^XGE:LOGO.PCX,1,1^FS");
    }
    {
        TEtiqueta t;
        t.etq.setModelo(etqEpl2);
        const std::string pcx = PCXCabecalho(1, 1);
        std::stringstream s(pcx);
        t.etq.CarregarImagem(s, "logo", false, "PCX");
        EXPECT_EQ(t.enviados.at(0), "GK\"LOGO\"\nGK\"LOGO\"\nGM\"LOGO\"131\n" + pcx);
        // The same label now gets a bitmap. EPL2 takes only PCX here, so it refuses the file by
        // its message.
        std::stringstream b(bmp);
        EXPECT_EQ(Mensagem([&] { t.etq.CarregarImagem(b, "logo", false, "BMP"); }), "Imagem não é PCX Monocromática");
    }
    TEtiqueta t;
    EXPECT_EQ(Mensagem([&] { t.etq.CarregarImagem("/nao/existe.bmp", "x"); }),
              "Arquivo /nao/existe.bmp não encontrado");
}

TEST(TZOVaETQ, ModelCannotChangeWhileActive)
{
    TEtiqueta t;
    // Activation locks the model; Desativar has to be called before another can be chosen, and the
    // change then succeeds.
    t.etq.Ativar();
    EXPECT_EQ(Mensagem([&] { t.etq.setModelo(etqPpla); }), "Não é possível mudar o Modelo com ZOVaETQ Ativo");
    t.etq.Desativar();
    t.etq.setModelo(etqPpla);
    EXPECT_EQ(t.etq.ModeloStr(), "PPLA");
}

TEST(TZOVaETQ, LogGoesToTheEventOrTheFile)
{
    TPastaTemp pasta;
    // The label logs its deactivation from its destructor: the event's vector must outlive it.
    std::vector<std::string> linhas;
    TEtiqueta t;
    t.etq.setArqLOG(pasta / "etq.log");
    t.etq.setOnGravarLog([&](const std::string &l, bool &tratado) {
        linhas.push_back(l);
        // True means the event has dealt with the line, which keeps it out of the file. The dot in
        // the prefix matters: without it "- ImprimirTexto:" would match as well.
        tratado = l.starts_with("- Imprimir.");
    });
    t.etq.setModelo(etqEpl2);
    t.etq.ImprimirTexto(orNormal, 2, 1, 1, 10, 20, "x");
    t.etq.Imprimir();
    const std::string arquivo = LerArquivo(pasta / "etq.log");
    EXPECT_NE(arquivo.find("- ImprimirTexto:  Orientacao:orNormal, Fonte:2, MultiplicadorH:1, MultiplicadorV:1, "
                           "Vertical:10, Horizontal:20, Texto:x, SubFonte:0, ImprimirReverso:False"),
              std::string::npos);
    EXPECT_EQ(arquivo.find("- Imprimir. Copias"), std::string::npos); // handled by the event
    // Ativar is not called in this test, so the line shows that the component activates itself on
    // the way to printing.
    EXPECT_NE(arquivo.find("ATIVAR - "), std::string::npos);
    EXPECT_NE(arquivo.find("[LF]"), std::string::npos); // the stream is logged translated
}

TEST(TZOVaETQ, LeftMarginMovesEveryElement)
{
    TEtiqueta t;
    t.etq.setModelo(etqEpl2);
    t.etq.setUnidade(etqDots);
    t.etq.setMargemEsquerda(15);
    t.etq.ImprimirLinha(5, 10, 100, 2);
    // The margin is added to the horizontal position only: 10 + 15 = 25, with vertical 5
    // unchanged.
    EXPECT_EQ(t.etq.ListaCmd()[0], "LO25,5,100,2");
}

// Every element operation logs its name and each value after its label, the horizontal position as given (before
// the left margin), enumerations by name, Booleans as True/False, and the QR code's values as adjusted.
TEST(TZOVaETQ, ElementOperationsLogTheirValuesAsGiven)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TZOVaETQ &)> operacao;
        const char *linha;
        TZOVaETQModelo modelo = etqEpl2;
    };
    // Values are logged after conversion: font 11 as 'B' and width "B" as 11. The QR code's module
    // width 0 is raised to 1, and its type is held between 1 and 2, so 0 becomes 1 and 7 becomes
    // 2.
    const Caso casos[] = {
        {"text with a font number",
         [](TZOVaETQ &e) { e.ImprimirTexto(or90, 11, 2, 3, 40, 50, "Caf\xC3\xA9", 1, true); },
         "- ImprimirTexto:  Orientacao:or90, Fonte:B, MultiplicadorH:2, MultiplicadorV:3, Vertical:40, "
         "Horizontal:50, Texto:Caf\xC3\xA9, SubFonte:1, ImprimirReverso:True",
         etqZPLII},
        {"barcode with widths as text",
         [](TZOVaETQ &e) { e.ImprimirBarras(or180, "1", "B", "2", 10, 20, "789", 80, becSIM); },
         "- ImprimirBarras:  Orientacao:or180, TipoBarras:1, LarguraBarraLarga:11, LarguraBarraFina:2, Vertical:10, "
         "Horizontal:20, Texto:789, AlturaCodBarras:80, ExibeCodigo:becSIM"},
        {"QR code adjusted", [](TZOVaETQ &e) { e.ImprimirQRCode(5, 6, "abc", 0, 2, 0); },
         "- ImprimirQRCode:  Vertical:5, Horizontal:6, Texto:abc, LarguraModulo:1, ErrorLevel:2, Tipo:1"},
        {"QR code of a type above 1", [](TZOVaETQ &e) { e.ImprimirQRCode(5, 6, "abc", 3, 0, 7); },
         "- ImprimirQRCode:  Vertical:5, Horizontal:6, Texto:abc, LarguraModulo:3, ErrorLevel:0, Tipo:2"},
        {"line", [](TZOVaETQ &e) { e.ImprimirLinha(1, 2, 3, 4); },
         "- ImprimirLinha:  Vertical:1, Horizontal:2, Largura:3, Altura:4"},
        {"box", [](TZOVaETQ &e) { e.ImprimirCaixa(1, 2, 30, 40, 5, 6); },
         "- ImprimirCaixa:  Vertical:1, Horizontal:2, Largura:30, Altura:40, EspessuraVertical:5, "
         "EspessuraHorizontal:6"},
        {"stored image", [](TZOVaETQ &e) { e.ImprimirImagem(2, 7, 8, "LOGO"); },
         "- ImprimirImagem:  MultiplicadorImagem:2, Vertical:7, Horizontal:8, NomeImagem:LOGO"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEtiqueta t;
        t.etq.setModelo(c.modelo);
        // A margin other than zero makes the difference visible: the box must log Horizontal:2,
        // not 17.
        t.etq.setMargemEsquerda(15);
        std::vector<std::string> linhas;
        // Installed after the model and the margin are set, so that only the operation's own line
        // is counted.
        t.etq.setOnGravarLog([&linhas](const std::string &l, bool &tratado) {
            linhas.push_back(l);
            tratado = true;
        });
        c.operacao(t.etq);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0], c.linha);
        EXPECT_EQ(t.etq.ListaCmd().Count(), 1);
        // linhas is declared after t and so is destroyed before it. The label still logs from its
        // destructor, and with the event in place that would write to a dead vector.
        t.etq.setOnGravarLog(nullptr);
    }
}
