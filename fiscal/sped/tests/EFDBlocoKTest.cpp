// EFDBlocoKTest.cpp - block K of the EFD ICMS/IPI file: creation under missing parents, the rules that stop the
// writing with their texts, and the counts of the block.
#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

using namespace efd_icms;

namespace
{

// The period tested is 1 to 31 January 2019. dezembro and fevereiro are the days directly before
// and after it, so a rule broken with them is broken by a single day and the inclusive limits are
// tested too.
const TDateTime kIni = EncodeDate(2019, 1, 1);
const TDateTime kFim = EncodeDate(2019, 1, 31);
const TDateTime dezembro = EncodeDate(2018, 12, 31);
const TDateTime fevereiro = EncodeDate(2019, 2, 1);

// A block K of January 2019 with data and one K100 over the whole month.
struct TBlocoKJaneiro
{
    // b0 is declared before k because k is given its address: members are destroyed in reverse
    // order, so block 0 outlives the block that points to it. The block reads the layout through
    // that pointer when it writes, which is why a test may still change fCOD_VER after
    // construction.
    TBloco_0 b0;
    TBloco_K k;
    TBlocoKJaneiro()
    {
        b0.Registro0000New().fCOD_VER = vlVersao112;
        k.SetBloco_0(&b0);
        k.SetDelimitador("|");
        // The K100 dates are compared with this period of the block, and the dates of the child
        // registers with those of their K100.
        k.SetDT_INI(kIni);
        k.SetDT_FIN(kFim);
        // With imSemDados here, the writing would give only the opening and closing lines and no
        // rule would be reached.
        k.RegistroK001New().fIND_MOV = imComDados;
    }
    // Adds a K100 that covers the whole file period and returns it for changes. Children created
    // afterwards hang under the last K100, so this call has to come before any of them.
    TRegistroK100 &k100()
    {
        auto &r = k.RegistroK100New();
        r.fDT_INI = kIni;
        r.fDT_FIN = kFim;
        return r;
    }
    // Reduces the written lines to their register codes. A line starts with the delimiter, so the
    // four characters from position 1 are the code: "|K100|..." gives "K100". An empty line would
    // make substr raise std::out_of_range.
    std::vector<std::string> codigos() const
    {
        std::vector<std::string> c;
        for (const auto &l : k.Conteudo())
            c.push_back(l.substr(1, 4));
        return c;
    }
};

// A child created without its parent raises the general exception with the layout's text; a grandchild with no K100
// at all reaches through the unchecked K100 and raises the list's index error. Nothing is created then.
TEST(EFDBlocoKTest, ChildWithoutParentRaises)
{
    struct Caso
    {
        // nome is the register being created. An empty prepara means that the block has no K100 at
        // all.
        const char *nome;
        std::function<void(TBloco_K &)> prepara;
        std::function<void(TBloco_K &)> cria;
        const char *mensagem; // nullptr: the list's index error
    };
    // The empty std::function is tested with "if (c.prepara)" before use, since calling it would
    // raise std::bad_function_call.
    const auto semK100 = std::function<void(TBloco_K &)>();
    const auto umK100 = [](TBloco_K &k) { k.RegistroK100New(); };
    // An earlier K100 holds every child kind: the parent looked for is that of the last K100.
    const auto ultimoSemFilhos = [](TBloco_K &k) {
        // This K100 gets one of each kind that can be a parent. If the look-up searched any K100
        // but the last, the grandchild would find its parent here and the case would end in
        // "nothing raised".
        k.RegistroK100New();
        k.RegistroK210New();
        k.RegistroK230New();
        k.RegistroK250New();
        k.RegistroK260New();
        k.RegistroK270New();
        k.RegistroK290New();
        k.RegistroK300New();
        k.RegistroK100New();
    };
    // Builds the expected text from child and parent. For K215 and K210 it is "O registro K215
    // deve ser filho do registro K210, e não existe nenhum K210 pai!".
    const auto filho = [](const char *f, const char *p) {
        return std::string("O registro ") + f + " deve ser filho do registro " + p + ", e não existe nenhum " + p +
               " pai!";
    };
    struct Tipo
    {
        const char *codigo;
        std::function<void(TBloco_K &)> cria;
        const char *pai;
    };
    // pai is the direct parent. K100 marks a child; another parent marks a grandchild, which gets
    // three cases instead of one. The 10 children and 9 grandchildren make 10 + 27 = 37 cases. A
    // new register of the block needs only a line here.
    const Tipo tipos[] = {
        {"K200", [](TBloco_K &k) { k.RegistroK200New(); }, "K100"},
        {"K210", [](TBloco_K &k) { k.RegistroK210New(); }, "K100"},
        {"K215", [](TBloco_K &k) { k.RegistroK215New(); }, "K210"},
        {"K220", [](TBloco_K &k) { k.RegistroK220New(); }, "K100"},
        {"K230", [](TBloco_K &k) { k.RegistroK230New(); }, "K100"},
        {"K235", [](TBloco_K &k) { k.RegistroK235New(); }, "K230"},
        {"K250", [](TBloco_K &k) { k.RegistroK250New(); }, "K100"},
        {"K255", [](TBloco_K &k) { k.RegistroK255New(); }, "K250"},
        {"K260", [](TBloco_K &k) { k.RegistroK260New(); }, "K100"},
        {"K265", [](TBloco_K &k) { k.RegistroK265New(); }, "K260"},
        {"K270", [](TBloco_K &k) { k.RegistroK270New(); }, "K100"},
        {"K275", [](TBloco_K &k) { k.RegistroK275New(); }, "K270"},
        {"K280", [](TBloco_K &k) { k.RegistroK280New(); }, "K100"},
        {"K290", [](TBloco_K &k) { k.RegistroK290New(); }, "K100"},
        {"K291", [](TBloco_K &k) { k.RegistroK291New(); }, "K290"},
        {"K292", [](TBloco_K &k) { k.RegistroK292New(); }, "K290"},
        {"K300", [](TBloco_K &k) { k.RegistroK300New(); }, "K100"},
        {"K301", [](TBloco_K &k) { k.RegistroK301New(); }, "K300"},
        {"K302", [](TBloco_K &k) { k.RegistroK302New(); }, "K300"},
    };
    std::vector<Caso> casos;
    std::vector<std::string> textos;
    // The cases keep c_str() pointers into these strings. Without the reservation a push_back
    // could reallocate the vector and leave the pointers of earlier cases dangling.
    textos.reserve(std::size(tipos));
    for (const auto &t : tipos)
    {
        // Compared as std::string because pai is a char pointer, and != between pointers would
        // compare addresses.
        const bool neto = std::string(t.pai) != "K100";
        textos.push_back(filho(t.codigo, t.pai));
        if (neto)
        {
            // The three situations of a grandchild: no K100 gives the index error, a K100 without
            // the parent gives the text, and a last K100 without the parent gives the same text
            // even though an earlier one has it.
            casos.push_back({t.codigo, semK100, t.cria, nullptr});
            casos.push_back({t.codigo, umK100, t.cria, textos.back().c_str()});
            casos.push_back({t.codigo, ultimoSemFilhos, t.cria, textos.back().c_str()});
        }
        else
            casos.push_back({t.codigo, semK100, t.cria, textos.back().c_str()});
    }
    for (const auto &c : casos)
    {
        // Both preparations with a K100 carry the same label, so a failure reading "K215 under a
        // K100" may come from either of them.
        SCOPED_TRACE(std::string(c.nome) + (c.prepara ? " under a K100" : " alone"));
        TBloco_K k;
        if (c.prepara)
            c.prepara(k);
        if (!c.mensagem)
        {
            // The type is all that is checked here, because the text of an index error belongs to
            // the list and not to the layout. The case ends with it, as there is no K100 to look
            // into.
            EXPECT_THROW(c.cria(k), std::out_of_range);
            continue;
        }
        // Handlers are tried in order, so the SPED exception stands before std::runtime_error,
        // which would also take any type derived from it. std::out_of_range is a std::logic_error
        // and needs a handler of its own.
        try
        {
            c.cria(k);
            // ADD_FAILURE records the failure and goes on, so the counts below are still checked.
            ADD_FAILURE() << "nothing raised";
        }
        catch (const EZOVaSPEDException &e)
        {
            ADD_FAILURE() << "the SPED exception instead: " << e.what();
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        catch (const std::out_of_range &e)
        {
            ADD_FAILURE() << "index error instead: " << e.what();
        }
        // A child created alone leaves no K100 behind, and Items(Count() - 1) would have no valid
        // index.
        const auto &lista = k.RegistroK001().RegistroK100;
        if (lista.Count() == 0)
            continue;
        // The failed call must not have left a register under the last K100. A look-up that
        // created the absent parent by itself, say a K210 for a K215, would show here as a sum
        // above zero.
        const auto &ultimo = lista.Items(lista.Count() - 1);
        EXPECT_EQ(ultimo.RegistroK200.Count() + ultimo.RegistroK210.Count() + ultimo.RegistroK230.Count() +
                      ultimo.RegistroK290.Count() + ultimo.RegistroK300.Count(),
                  0u);
    }
}

// Each rule, broken alone in a block that is otherwise sound, stops the writing with its own text; K210 raises the
// SPED exception, the others the general one. The sound block writes every register.
TEST(EFDBlocoKTest, BrokenRulesStopTheWritingWithTheirTexts)
{
    // The 5th is inside the period but not at its start. That leaves 4 January as a date which is
    // within the K100 and still earlier than the start of production, so the K235 case breaks one
    // rule only.
    const TDateTime dia5 = EncodeDate(2019, 1, 5);
    // Every kind once, each rule kept.
    const auto preenche = [&](TBlocoKJaneiro &b) {
        // The order of creation matters: the K100 first, then each parent right before its own
        // children, because a new register goes under the last parent created.
        b.k100();
        auto &k200 = b.k.RegistroK200New();
        // The stock date has to equal the DT_FIN of the K100, and this stock indicator makes the
        // participant code obligatory, hence "F1" below.
        k200.fDT_EST = kFim;
        k200.fIND_EST = estPropInformanteTerceiros;
        k200.fCOD_PART = "F1";
        auto &k210 = b.k.RegistroK210New();
        // Start, end and order code of K210 demand one another, so all three are filled. The cases
        // further on clear or move them one at a time.
        k210.fDT_INI_OS = dia5;
        k210.fDT_FIN_OS = kFim;
        k210.fCOD_DOC_OS = "OS1";
        b.k.RegistroK215New();
        b.k.RegistroK220New().fDT_MOV = dia5;
        auto &k230 = b.k.RegistroK230New();
        k230.fDT_INI_OP = dia5;
        k230.fCOD_DOC_OP = "OP1";
        b.k.RegistroK235New().fDT_SAIDA = dia5;
        b.k.RegistroK250New().fDT_PROD = dia5;
        // The last day of the period is still accepted here; the case with 1 February is the first
        // one refused.
        b.k.RegistroK260New().fDT_SAIDA = kFim;
        b.k.RegistroK270New();
        // A corrected stock must be earlier than DT_INI, and 31 December is the latest day that
        // satisfies this. The case with 1 January shows that equality is refused.
        b.k.RegistroK280New().fDT_EST = dezembro;
        auto &k290 = b.k.RegistroK290New();
        k290.fDT_INI_OP = dia5;
        k290.fCOD_DOC_OP = "OP2";
        // The quantities of K291, K292, K301 and K302 must be greater than zero, so a default of
        // zero would stop the writing.
        b.k.RegistroK291New().fQTD = 1;
        b.k.RegistroK292New().fQTD = 1;
        b.k.RegistroK300New().fDT_PROD = dia5;
        b.k.RegistroK301New().fQTD = 1;
        b.k.RegistroK302New().fQTD = 1;
    };
    {
        TBlocoKJaneiro b;
        preenche(b);
        b.k.WriteRegistroK001();
        b.k.WriteRegistroK990();
        // The expected order is that of the written lines, each child directly after its parent:
        // K215 follows K210, and K291 and K292 follow K290.
        EXPECT_EQ(b.codigos(), (std::vector<std::string>{"K001", "K100", "K200", "K210", "K215", "K220", "K230", "K235",
                                                         "K250", "K260", "K270", "K280", "K290", "K291", "K292", "K300",
                                                         "K301", "K302", "K990"}));
        // The 19 lines are the 19 codes above, with the opening K001 and the closing K990 itself
        // included.
        EXPECT_EQ(b.k.RegistroK990().QTD_LIN_K(), 19);
    }

    struct Caso
    {
        const char *nome;
        // Receives the first K100 of a filled block and changes it there, so the rest of the block
        // stays sound.
        std::function<void(TRegistroK100 &)> falha;
        const char *mensagem;
        // True demands the SPED exception and false the general one. The default spares the other
        // rows the value; only the K210 rows set it.
        bool sped = false;
    };
    // The first rule met decides the text. Moving the K100 end to 1 February also makes the K200
    // of 31 January differ from DT_FIN, but the K100 is checked before its children. A K210 start
    // on 2 February is also later than its own end, and the expected text is that of the period
    // check.
    const Caso casos[] = {
        {"K100 start before the file", [](TRegistroK100 &r) { r.fDT_INI = dezembro; },
         "A data inicial está fora do periodo do EFD!"},
        {"K100 end after the file", [](TRegistroK100 &r) { r.fDT_FIN = EncodeDate(2019, 2, 1); },
         "A data final está fora do periodo do EFD!"},
        {"K200 a day before the end",
         [](TRegistroK100 &r) { r.RegistroK200.Items(0).fDT_EST = EncodeDate(2019, 1, 30); },
         "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100"},
        {"K200 third party without participant", [](TRegistroK100 &r) { r.RegistroK200.Items(0).fCOD_PART = "  "; },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST"},
        {"K210 order without start", [](TRegistroK100 &r) { r.RegistroK210.Items(0).fDT_INI_OS = TDateTime(); },
         "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS", true},
        {"K210 start without order", [](TRegistroK100 &r) { r.RegistroK210.Items(0).fCOD_DOC_OS = ""; },
         "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.", true},
        {"K210 start after the period",
         [](TRegistroK100 &r) { r.RegistroK210.Items(0).fDT_INI_OS = EncodeDate(2019, 2, 2); },
         "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.", true},
        {"K210 order without end", [](TRegistroK100 &r) { r.RegistroK210.Items(0).fDT_FIN_OS = TDateTime(); },
         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100", true},
        {"K210 start after end without order",
         [&](TRegistroK100 &r) {
             // Both dates stay inside January, so the period checks are met and only the
             // comparison of start and end, 31 against 5 January, can stop the writing.
             auto &k210 = r.RegistroK210.Items(0);
             k210.fDT_INI_OS = kFim;
             k210.fDT_FIN_OS = dia5;
         },
         "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS", true},
        {"K220 outside the period", [](TRegistroK100 &r) { r.RegistroK220.Items(0).fDT_MOV = dezembro; },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100"},
        {"K230 order without start", [](TRegistroK100 &r) { r.RegistroK230.Items(0).fDT_INI_OP = TDateTime(); },
         "O campo DT_INI_OS será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP"},
        {"K230 start without order", [](TRegistroK100 &r) { r.RegistroK230.Items(0).fCOD_DOC_OP = ""; },
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OS ou DT_FIN_OS"},
        {"K235 before the production",
         [](TRegistroK100 &r) { r.RegistroK230.Items(0).RegistroK235.Items(0).fDT_SAIDA = EncodeDate(2019, 1, 4); },
         "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do Registro K230"},
        {"K250 outside the period", [](TRegistroK100 &r) { r.RegistroK250.Items(0).fDT_PROD = dezembro; },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100"},
        {"K260 after the period", [](TRegistroK100 &r) { r.RegistroK260.Items(0).fDT_SAIDA = fevereiro; },
         "A data de saída deve ser menor ou igual a DT_FIN do Registro K100"},
        {"K280 on the first day", [](TRegistroK100 &r) { r.RegistroK280.Items(0).fDT_EST = kIni; },
         "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do Registro "
         "K100"},
        {"K290 order without start", [](TRegistroK100 &r) { r.RegistroK290.Items(0).fDT_INI_OP = TDateTime(); },
         "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP"},
        {"K290 start without order", [](TRegistroK100 &r) { r.RegistroK290.Items(0).fCOD_DOC_OP = ""; },
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP"},
        {"K291 zero", [](TRegistroK100 &r) { r.RegistroK290.Items(0).RegistroK291.Items(0).fQTD = 0; },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291"},
        {"K292 negative", [](TRegistroK100 &r) { r.RegistroK290.Items(0).RegistroK292.Items(0).fQTD = -1; },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K292"},
        {"K300 outside the period", [](TRegistroK100 &r) { r.RegistroK300.Items(0).fDT_PROD = fevereiro; },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100"},
        {"K301 zero", [](TRegistroK100 &r) { r.RegistroK300.Items(0).RegistroK301.Items(0).fQTD = 0; },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K301"},
        {"K302 negative", [](TRegistroK100 &r) { r.RegistroK300.Items(0).RegistroK302.Items(0).fQTD = -0.5; },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K302"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // A new block for each case, because a stopped writing leaves lines and counts behind.
        TBlocoKJaneiro b;
        preenche(b);
        c.falha(b.k.RegistroK001().RegistroK100.Items(0));
        try
        {
            b.k.WriteRegistroK001();
            ADD_FAILURE() << "nothing raised";
        }
        catch (const EZOVaSPEDFiscalException &e)
        {
            // The type of the exception is part of the contract: the flag of the case must agree
            // with the handler that was entered, and the text is compared in both.
            EXPECT_TRUE(c.sped) << "the SPED exception: " << e.what();
            EXPECT_STREQ(e.what(), c.mensagem);
        }
        catch (const std::runtime_error &e)
        {
            EXPECT_FALSE(c.sped) << "the general exception: " << e.what();
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
}

// A block left without data is its opening and closing lines, whatever K100 registers were created; corrections of
// K270 leave a zero empty and keep the sign, with three decimals before layout "013" and six from it.
TEST(EFDBlocoKTest, WithoutDataAndCorrections)
{
    {
        TBlocoKJaneiro b;
        // Changes the K001 created by the constructor instead of creating another.
        b.k.RegistroK001().fIND_MOV = imSemDados;
        b.k100();
        b.k.RegistroK200New().fDT_EST = kIni; // a broken rule that is never read
        b.k.WriteRegistroK001();
        b.k.WriteRegistroK990();
        // The indicator 1 stands for no data, and the closing register counts 2 lines, the opening
        // and itself.
        EXPECT_EQ(b.k.Conteudo(), (std::vector<std::string>{"|K001|1|", "|K990|2|"}));
        // The count is of registers written, not created, so the K100 above does not enter it.
        EXPECT_EQ(b.k.RegistroK100Count(), 0);
    }
    // std::pair deduces const char * from the literals, which gives both pairs one type although
    // the texts differ in length. The braced list needs that to be iterated.
    for (const auto &[versao, negativo] : {std::pair{vlVersao111, "-2,000"}, std::pair{vlVersao112, "-2,000000"}})
    {
        SCOPED_TRACE(CodVerToStr(versao));
        TBlocoKJaneiro b;
        // Replaces the layout set by the constructor; the block takes it from block 0 at the time
        // of writing.
        b.b0.Registro0000().fCOD_VER = versao;
        b.k100();
        auto &k270 = b.k.RegistroK270New();
        k270.fCOD_ITEM = "A";
        k270.fQTD_COR_NEG = -2;
        k270.fORIGEM = "1";
        b.k.WriteRegistroK001();
        const auto l = b.k.Conteudo();
        // ASSERT stops the test before l[2] is read from a shorter list. The three lines are K001,
        // K100 and K270; the closing register is not written here.
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[2], std::string("|K270||||A||") + negativo + "|1|");
    }
}

// The writing stops at the faulty register: the lines before it stay in the buffer and its kind's count does not
// grow for the list being written.
TEST(EFDBlocoKTest, LinesBeforeTheFaultStayAndItsCountDoesNotGrow)
{
    TBlocoKJaneiro b;
    b.k100();
    // The K290 is created before the K200, yet the K200 is expected first in the output: the order
    // comes from the layout and not from the creation.
    auto &k290 = b.k.RegistroK290New();
    k290.fDT_INI_OP = EncodeDate(2019, 1, 5);
    k290.fCOD_DOC_OP = "OP";
    b.k.RegistroK291New().fQTD = 2;
    // The first K291 has a valid quantity and is written; this one, with zero, stops the writing
    // after it.
    b.k.RegistroK291New().fQTD = 0;
    auto &k200 = b.k.RegistroK200New();
    k200.fDT_EST = kFim;
    EXPECT_THROW(b.k.WriteRegistroK001(), std::runtime_error);
    EXPECT_EQ(b.codigos(), (std::vector<std::string>{"K001", "K100", "K200", "K290", "K291"}));
    EXPECT_EQ(b.k.RegistroK200Count(), 1);
    // Two K291 were created and one line was written, which is what the count shows.
    EXPECT_EQ(b.k.RegistroK291Count(), 1);

    // A new file with the same block counts only its own registers.
    b.k.LimpaRegistros();
    EXPECT_EQ(b.k.RegistroK200Count(), 0);
    EXPECT_EQ(b.k.RegistroK291Count(), 0);
    EXPECT_EQ(b.k.RegistroK990().QTD_LIN_K(), 0);
    // The cleaning takes the registers and counts away, so the opening has to be created again.
    // Period, delimiter and block 0 are not set a second time.
    b.k.RegistroK001New().fIND_MOV = imComDados;
    b.k100();
    // Two K200 with equal contents are both written and counted; the block does not look for
    // repeated registers.
    b.k.RegistroK200New().fDT_EST = kFim;
    b.k.RegistroK200New().fDT_EST = kFim;
    b.k.WriteRegistroK001();
    b.k.WriteRegistroK990();
    EXPECT_EQ(b.k.RegistroK200Count(), 2);
    EXPECT_EQ(b.k.RegistroK100Count(), 1);
    // The five lines are K001, K100, two K200 and K990.
    EXPECT_EQ(b.k.RegistroK990().QTD_LIN_K(), 5);
}

} // namespace
