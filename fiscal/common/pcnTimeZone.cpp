// pcnTimeZone.cpp - UTC offsets of the Brazilian states and their daylight-saving seasons (decrees of 2008-2019).
#include "fiscal/common/pcnTimeZone.h"

#include <cstdio>
#include <ctime>

#include "base/ZOVaUtil.h"

namespace
{
constexpr std::string_view kUTC4 = ".AM.RR.RO.MT.MS.";
constexpr std::string_view kUTC3 = ".AP.PA.MA.PI.TO.GO.CE.RN.PB.PE.AL.SE.BA.MG.ES.RJ.SP.PR.SC.RS.DF.";
constexpr std::string_view kUTC5 = ".AC.";
constexpr std::string_view kComVerao = ".MT.MS.GO.MG.ES.RJ.SP.PR.SC.RS.DF.";

bool noGrupo(std::string_view grupo, std::string_view uf)
{
    return !uf.empty() && grupo.find("." + std::string(uf) + ".") != std::string_view::npos;
}
} // namespace

// ----- TTimeZoneConf -------------------------------------------------------------------------------------------

TTimeZoneConf::TTimeZoneConf(const TTimeZoneConf &o)
{
    Assign(o);
}

TTimeZoneConf &TTimeZoneConf::operator=(const TTimeZoneConf &o)
{
    if (this != &o)
        Assign(o);
    return *this;
}

TTimeZoneModoDeteccao TTimeZoneConf::ModoDeteccao() const
{
    std::lock_guard g(fLock);
    return fModoDeteccao;
}

std::string TTimeZoneConf::TimeZoneStr() const
{
    std::lock_guard g(fLock);
    return fTimeZoneStr;
}

void TTimeZoneConf::setModoDeteccao(TTimeZoneModoDeteccao v)
{
    std::lock_guard g(fLock);
    if (v == fModoDeteccao)
        return;
    fModoDeteccao = v;
    if (v != tzManual)
        fTimeZoneStr.clear();
    else if (fTimeZoneStr.empty())
        fTimeZoneStr = GetUTCSistema();
}

void TTimeZoneConf::setTimeZoneStr(std::string_view v)
{
    std::lock_guard g(fLock);
    if (v == fTimeZoneStr)
        return;
    if (fModoDeteccao != tzManual)
    {
        fTimeZoneStr.clear();
        return;
    }
    if (Trim(v).empty())
    {
        fTimeZoneStr = GetUTCSistema();
        return;
    }
    if (v.size() != 6)
        throw EZOVaTimeZoneException("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    if (v[0] != '+' && v[0] != '-')
        throw EZOVaTimeZoneException("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    if (v[3] != ':')
        throw EZOVaTimeZoneException("Quarto caractere deve ser \":\". Ex: -03:00");
    int hora = StrIsNumber(v.substr(1, 2)) ? StrToIntDef(v.substr(1, 2), -99) : -99;
    if (hora != -99 && v[0] == '-')
        hora = -hora;
    if (hora < -11 || hora > 14)
        throw EZOVaTimeZoneException("Hora deve estar entre -11 a +14. Ex: -03:00");
    int minuto = StrIsNumber(v.substr(4, 2)) ? StrToIntDef(v.substr(4, 2), -99) : -99;
    if (minuto < 0 || minuto > 59)
        throw EZOVaTimeZoneException("Minuto deve estar entre 0 a 59. Ex: -03:00");
    fTimeZoneStr = std::string(v);
}

void TTimeZoneConf::Assign(const TTimeZoneConf &Source)
{
    if (&Source == this)
        return;
    TTimeZoneModoDeteccao modo;
    std::string str;
    {
        std::lock_guard g(Source.fLock);
        modo = Source.fModoDeteccao;
        str = Source.fTimeZoneStr;
    }
    std::lock_guard g(fLock);
    fModoDeteccao = modo;
    fTimeZoneStr = str;
}

TTimeZoneConf &TimeZoneConf()
{
    static TTimeZoneConf conf;
    return conf;
}

// ----- offsets -------------------------------------------------------------------------------------------------

std::string GetUTCSistema()
{
    time_t t = time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    long off = tm.tm_gmtoff / 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%c%02ld:%02ld", off >= 0 ? '+' : '-', std::labs(off) / 60, std::labs(off) % 60);
    return buf;
}

std::string GetUTC(std::string_view UF, TDateTime DataHora)
{
    const TTimeZoneConf &conf = TimeZoneConf();
    switch (conf.ModoDeteccao())
    {
    case tzSistema: return GetUTCSistema();
    case tzManual: return conf.TimeZoneStr();
    case tzPCN: break;
    }
    return GetUTCUF(UF, DataHora);
}

std::string GetUTCUF(std::string_view UF, TDateTime DataHora)
{
    std::string uf(UF);
    if (uf == "90" || uf == "91" || uf.empty())
        uf = "DF";
    const bool verao = IsHorarioDeVerao(uf, DataHora);
    if (noGrupo(kUTC4, uf))
        return verao ? "-03:00" : "-04:00";
    if (noGrupo(kUTC3, uf))
        return verao ? "-02:00" : "-03:00";
    if (noGrupo(kUTC5, uf))
        return "-05:00";
    return "-03:00";
}

bool IsHorarioDeVerao(std::string_view UF, TDateTime DataHora)
{
    int ano, mes, dia;
    DecodeDate(DataHora, ano, mes, dia);
    int anoInicio = mes < 10 ? ano - 1 : ano;
    int anoFim = mes < 10 ? ano : ano + 1;
    TDateTime inicio = GetInicioDoHorarioDeVerao(anoInicio);
    TDateTime fim = GetFimDoHorarioDeVerao(anoFim);
    // The state is looked up as a whole abbreviation: a fragment such as "P" must not match "SP".
    if (!noGrupo(kComVerao, UF) || fim.isNull())
        return false;
    return (inicio.isNull() || DataHora >= inicio) && DataHora <= fim;
}

TDateTime GetInicioDoHorarioDeVerao(int ano)
{
    if (ano < 2018)
        return GetTerceiroDomingoDoMes(ano, 10);
    if (ano == 2018)
        return GetPrimeiroDomingoDoMes(ano, 11);
    return TDateTime();
}

TDateTime GetFimDoHorarioDeVerao(int ano)
{
    if (ano >= 2020)
        return TDateTime();
    TDateTime terceiro = GetTerceiroDomingoDoMes(ano, 2);
    TDateTime domingoDeCarnaval = IncDay(GetDataDoCarnaval(ano), -2);
    return domingoDeCarnaval == terceiro ? IncDay(terceiro, 7) : terceiro;
}

TDateTime GetPrimeiroDomingoDoMes(int ano, int mes)
{
    for (int d = 1; d <= 7; ++d)
        if (DayOfWeek(EncodeDate(ano, mes, d)) == 1)
            return EncodeDate(ano, mes, d);
    return TDateTime(); // unreachable: seven days hold a Sunday
}

TDateTime GetTerceiroDomingoDoMes(int ano, int mes)
{
    return IncDay(GetPrimeiroDomingoDoMes(ano, mes), 14);
}

TDateTime GetDataDoCarnaval(int ano)
{
    return IncDay(GetDataDaPascoa(ano), -47);
}

TDateTime GetDataDaPascoa(int ano)
{
    // Gauss's rule for the Gregorian calendar with the constants of 1900-2099 (M = 24, N = 5).
    int a = ano % 19, b = ano % 4, c = ano % 7;
    int d = (19 * a + 24) % 30;
    int e = (2 * b + 4 * c + 6 * d + 5) % 7;
    return d + e > 9 ? EncodeDate(ano, 4, d + e - 9) : EncodeDate(ano, 3, d + e + 22);
}
