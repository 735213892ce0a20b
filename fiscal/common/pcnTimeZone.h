// pcnTimeZone.h - the UTC offset of fiscal date-times: system offset, Brazilian state table with daylight saving,
// or a typed text, kept in one process-wide setting.
//
// Offers: TTimeZoneModoDeteccao, TTimeZoneConf (ModoDeteccao, TimeZoneStr, Assign), TimeZoneConf(), GetUTC,
// GetUTCSistema, IsHorarioDeVerao, GetInicioDoHorarioDeVerao, GetFimDoHorarioDeVerao, GetPrimeiroDomingoDoMes,
// GetTerceiroDomingoDoMes, GetDataDoCarnaval, GetDataDaPascoa.
//
// Only the TimeZoneStr setter raises (EZOVaTimeZoneException with the rule that failed; the value is kept).
// The process-wide object guards its fields with a lock, so reading and assigning from several threads is safe;
// keeping one engine's setting for the whole of a document is still the caller's affair.
#pragma once

#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/DateTime.h"

enum TTimeZoneModoDeteccao : int
{
    tzSistema,
    tzPCN,
    tzManual
};

class EZOVaTimeZoneException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TTimeZoneConf
{
public:
    TTimeZoneConf() = default;
    TTimeZoneConf(const TTimeZoneConf &o);
    TTimeZoneConf &operator=(const TTimeZoneConf &o);
    virtual ~TTimeZoneConf() = default;

    TTimeZoneModoDeteccao ModoDeteccao() const;
    void setModoDeteccao(TTimeZoneModoDeteccao v);
    std::string TimeZoneStr() const;
    void setTimeZoneStr(std::string_view v);
    // Copies both fields as they are, without the setters' checks.
    virtual void Assign(const TTimeZoneConf &Source);

private:
    mutable std::mutex fLock;
    TTimeZoneModoDeteccao fModoDeteccao = tzSistema;
    std::string fTimeZoneStr;
};

// The process-wide setting, created on first use.
TTimeZoneConf &TimeZoneConf();

std::string GetUTC(std::string_view UF, TDateTime DataHora);
// The offset of the state (its abbreviation) at that moment by the table, whatever the detection mode.
std::string GetUTCUF(std::string_view UF, TDateTime DataHora);
std::string GetUTCSistema();
bool IsHorarioDeVerao(std::string_view UF, TDateTime DataHora);
TDateTime GetInicioDoHorarioDeVerao(int ano);
TDateTime GetFimDoHorarioDeVerao(int ano);
TDateTime GetPrimeiroDomingoDoMes(int ano, int mes);
TDateTime GetTerceiroDomingoDoMes(int ano, int mes);
TDateTime GetDataDoCarnaval(int ano);
TDateTime GetDataDaPascoa(int ano);
