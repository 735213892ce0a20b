// Tests of the time-zone setting and the Brazilian daylight-saving seasons.
#include "fiscal/common/pcnTimeZone.h"

#include <gtest/gtest.h>

namespace
{
// Puts the process-wide setting in a mode for one test and restores the system mode afterwards.
class ModoTabela
{
public:
    explicit ModoTabela(TTimeZoneModoDeteccao m) { TimeZoneConf().setModoDeteccao(m); }
    // Being a destructor, this runs even when an assertion leaves the test early, so the table
    // mode can't leak into the next test.
    ~ModoTabela() { TimeZoneConf().setModoDeteccao(tzSistema); }
};
} // namespace

TEST(pcnTimeZone, SaoPauloSeasons)
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and the cases would run in system mode.
    ModoTabela modo(tzPCN);
    struct Case
    {
        const char *name;
        TDateTime quando;
        const char *utc;
    };
    // Both ends of a season are inclusive at midnight. On 18/02/2018 the instant 00:00 still gives
    // -02:00 and 10:00 already gives -03:00, while 04/11/2018 at 00:00 is the first instant of the
    // next season.
    const Case cases[] = {
        {"summer 2018", EncodeDateTime(2018, 1, 10, 12, 0, 0), "-02:00"},
        {"last day at midnight", EncodeDateTime(2018, 2, 18, 0, 0, 0), "-02:00"},
        {"last day at ten", EncodeDateTime(2018, 2, 18, 10, 0, 0), "-03:00"},
        {"first day 2018", EncodeDateTime(2018, 11, 4, 0, 0, 0), "-02:00"},
        {"day before 2018", EncodeDateTime(2018, 11, 3, 12, 0, 0), "-03:00"},
        {"no season from 2019", EncodeDateTime(2019, 12, 10, 12, 0, 0), "-03:00"},
        {"first day 2017", EncodeDateTime(2017, 10, 15, 0, 0, 0), "-02:00"},
        {"winter", EncodeDateTime(2017, 7, 1, 12, 0, 0), "-03:00"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetUTC("SP", c.quando), c.utc);
    }
}

TEST(pcnTimeZone, StatesInTableMode)
{
    ModoTabela modo(tzPCN);
    TDateTime verao = EncodeDateTime(2018, 1, 10, 12, 0, 0);
    TDateTime inverno = EncodeDateTime(2018, 7, 10, 12, 0, 0);
    struct Case
    {
        const char *uf;
        const char *noVerao;
        const char *noInverno;
    };
    // MT moves with the season and AM, AC and BA don't. "90", "91" and the empty text give the
    // same offsets as a state in the São Paulo zone. The match is case-sensitive: "sp" misses the
    // table and stays at -03:00 in summer, as "EX" and "P" do.
    const Case cases[] = {
        {"AM", "-04:00", "-04:00"}, {"MT", "-03:00", "-04:00"}, {"AC", "-05:00", "-05:00"}, {"BA", "-03:00", "-03:00"},
        {"RS", "-02:00", "-03:00"}, {"EX", "-03:00", "-03:00"}, {"sp", "-03:00", "-03:00"}, {"90", "-02:00", "-03:00"},
        {"91", "-02:00", "-03:00"}, {"", "-02:00", "-03:00"},   {"P", "-03:00", "-03:00"},
    };
    for (const auto &c : cases)
    {
        SCOPED_TRACE(c.uf);
        EXPECT_EQ(GetUTC(c.uf, verao), c.noVerao);
        EXPECT_EQ(GetUTC(c.uf, inverno), c.noInverno);
    }
}

TEST(pcnTimeZone, SeasonEndsAndEaster)
{
    // Carnival Sunday on the third Sunday of February moves the end a week (2012, 2015).
    EXPECT_EQ(DateToStr(GetFimDoHorarioDeVerao(2012)), "26/02/2012");
    // Carnival Tuesday was 17/02/2015, so its Sunday, 15/02, was the third of the month and the
    // end passes to 22/02.
    EXPECT_EQ(DateToStr(GetFimDoHorarioDeVerao(2015)), "22/02/2015");
    EXPECT_EQ(DateToStr(GetFimDoHorarioDeVerao(2019)), "17/02/2019");
    EXPECT_TRUE(GetFimDoHorarioDeVerao(2020).isNull());
    // The season that ended in 2019 had begun in 2018, so 2019 has an end but no start.
    EXPECT_TRUE(GetInicioDoHorarioDeVerao(2019).isNull());
    EXPECT_EQ(DateToStr(GetInicioDoHorarioDeVerao(2008)), "19/10/2008");
    // Easter Sundays of the Gregorian calendar.
    EXPECT_EQ(DateToStr(GetDataDaPascoa(2019)), "21/04/2019");
    EXPECT_EQ(DateToStr(GetDataDaPascoa(2024)), "31/03/2024");
    EXPECT_EQ(DateToStr(GetDataDaPascoa(2026)), "05/04/2026");
    // Carnival is the Tuesday 47 days before Easter: 05/04/2026 less 47 days is 17/02/2026.
    EXPECT_EQ(DateToStr(GetDataDoCarnaval(2026)), "17/02/2026");
    EXPECT_EQ(DateToStr(GetPrimeiroDomingoDoMes(2026, 12)), "06/12/2026");
    EXPECT_EQ(DateToStr(GetTerceiroDomingoDoMes(2026, 12)), "20/12/2026");
}

TEST(pcnTimeZone, ManualText)
{
    TTimeZoneConf c;
    c.setTimeZoneStr("-03:00");
    EXPECT_EQ(c.TimeZoneStr(), ""); // not in manual mode
    c.setModoDeteccao(tzManual);
    // Entering manual mode starts from the system's offset, whatever text was given before the
    // switch.
    EXPECT_EQ(c.TimeZoneStr(), GetUTCSistema());
    c.setTimeZoneStr("-03:00");
    EXPECT_EQ(c.TimeZoneStr(), "-03:00");
    // +14 and -11 are the outermost hours accepted; the cases below step one past each.
    c.setTimeZoneStr("+14:00");
    c.setTimeZoneStr("-11:00");
    EXPECT_EQ(c.TimeZoneStr(), "-11:00");
    struct Case
    {
        const char *texto;
        const char *msg;
    };
    // Each text breaks one rule and keeps its length at 6 unless length is the rule tested, so the
    // message shows which check refused it. Letters in the hour get the hour message.
    const Case cases[] = {
        {"-12:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
        {"-03000", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"003:00", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"-ab:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
    };
    for (const auto &cs : cases)
    {
        SCOPED_TRACE(cs.texto);
        try
        {
            c.setTimeZoneStr(cs.texto);
            ADD_FAILURE() << "accepted";
        }
        catch (const EZOVaTimeZoneException &e)
        {
            EXPECT_STREQ(e.what(), cs.msg);
        }
        // A refused text leaves the last accepted one in force.
        EXPECT_EQ(c.TimeZoneStr(), "-11:00");
    }
    // Blank text is no error: it goes back to the system's offset.
    c.setTimeZoneStr("  ");
    EXPECT_EQ(c.TimeZoneStr(), GetUTCSistema());
    c.setModoDeteccao(tzSistema);
    EXPECT_EQ(c.TimeZoneStr(), "");

    TTimeZoneConf origem;
    origem.setModoDeteccao(tzManual);
    origem.setTimeZoneStr("-03:00");
    TimeZoneConf().Assign(origem);
    // The manual offset wins over the state: the table would give AM -04:00.
    EXPECT_EQ(GetUTC("AM", EncodeDate(2026, 1, 1)), "-03:00");
    // No ModoTabela guard is used here, so the shared setting must be put back by hand.
    TimeZoneConf().setModoDeteccao(tzSistema);
    EXPECT_EQ(GetUTC("AM", EncodeDate(2026, 1, 1)), GetUTCSistema());
}
