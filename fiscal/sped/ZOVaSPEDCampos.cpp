// ZOVaSPEDCampos.cpp - presence rules and the members of a register read and set by their kind.
#include "fiscal/sped/ZOVaSPEDCampos.h"

#include <optional>

TPresencaCampo DesdeVersao(int CodVer)
{
    return [CodVer](const TContextoSPED &c) { return c.CodVer >= CodVer; };
}

TPresencaCampo AteVersao(int CodVer)
{
    return [CodVer](const TContextoSPED &c) { return c.CodVer <= CodVer; };
}

TPresencaCampo DesdeData(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_INI >= d; };
}

TPresencaCampo AntesData(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_INI < d; };
}

TPresencaCampo DesdeDataFin(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_FIN >= d; };
}

TPresencaCampo Todas(std::vector<TPresencaCampo> Regras)
{
    return [Regras = std::move(Regras)](const TContextoSPED &c) {
        for (const auto &r : Regras)
            if (!r(c))
                return false;
        return true;
    };
}

namespace
{
template <class T>
const T &membro(const char *p)
{
    return *reinterpret_cast<const T *>(p);
}

template <class T>
void grava(char *p, const TValorCampo &v)
{
    const T *x = std::get_if<T>(&v);
    *reinterpret_cast<T *>(p) = x ? *x : T();
}

template <class T>
void gravaInteiro(char *p, const TValorCampo &v)
{
    const int64_t *x = std::get_if<int64_t>(&v);
    *reinterpret_cast<T *>(p) = T(x ? *x : 0);
}
} // namespace

TValorCampo SPEDLeMembro(TLeituraCampo Leitura, const char *Membro)
{
    using enum TLeituraCampo;
    switch (Leitura)
    {
    case lcEscreve: break;
    case lcTexto: return membro<std::string>(Membro);
    case lcMoeda: return membro<Currency>(Membro);
    case lcReal: return membro<double>(Membro);
    case lcData: return membro<TDateTime>(Membro);
    case lcVariante: return membro<TVariantSPED>(Membro);
    // An integer of any width as the value it holds: an enumeration as its ordinal, a bool as 0 or 1.
    case lcInt64: return membro<int64_t>(Membro);
    case lcInt: return int64_t(membro<int32_t>(Membro));
    case lcUInt: return int64_t(membro<uint32_t>(Membro));
    case lcInt16: return int64_t(membro<int16_t>(Membro));
    case lcUInt16: return int64_t(membro<uint16_t>(Membro));
    case lcInt8: return int64_t(membro<int8_t>(Membro));
    case lcUInt8: return int64_t(membro<uint8_t>(Membro));
    case lcBool: return int64_t(membro<bool>(Membro) ? 1 : 0);
    }
    return {};
}

void SPEDGravaMembro(TLeituraCampo Leitura, char *Membro, const TValorCampo &Valor)
{
    using enum TLeituraCampo;
    switch (Leitura)
    {
    case lcEscreve: break;
    case lcTexto: grava<std::string>(Membro, Valor); break;
    case lcMoeda: grava<Currency>(Membro, Valor); break;
    case lcReal: grava<double>(Membro, Valor); break;
    case lcData: grava<TDateTime>(Membro, Valor); break;
    case lcVariante: grava<TVariantSPED>(Membro, Valor); break;
    case lcInt64: gravaInteiro<int64_t>(Membro, Valor); break;
    case lcInt: gravaInteiro<int32_t>(Membro, Valor); break;
    case lcUInt: gravaInteiro<uint32_t>(Membro, Valor); break;
    case lcInt16: gravaInteiro<int16_t>(Membro, Valor); break;
    case lcUInt16: gravaInteiro<uint16_t>(Membro, Valor); break;
    case lcInt8: gravaInteiro<int8_t>(Membro, Valor); break;
    case lcUInt8: gravaInteiro<uint8_t>(Membro, Valor); break;
    case lcBool: *reinterpret_cast<bool *>(Membro) = std::get_if<int64_t>(&Valor) && std::get<int64_t>(Valor); break;
    }
}
