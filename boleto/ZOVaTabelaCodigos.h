// ZOVaTabelaCodigos.h - bank code tables as constexpr rows and their look-ups.
//
// A bank class states its occurrence, remittance and reason codes as arrays of these rows (one row per code,
// as the bank's manual lists them) and answers its code-table operations with the look-ups below. A code missing
// from a table is never an error: the look-ups return nothing and the bank applies its fixed default.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "boleto/ZOVaBoletoTipos.h"
#include "boleto/ZOVaCnab.h"

struct TZOVaCodigoTipo // a bank code and the engine's member
{
    int Codigo;
    TZOVaTipoOcorrencia Tipo;
};

struct TZOVaCodigoTexto // a bank code and its text
{
    int Codigo;
    const char *Texto;
};

struct TZOVaMotivoTexto // reason texts keyed by occurrence member and reason code
{
    TZOVaTipoOcorrencia Tipo;
    int Codigo;
    const char *Texto;
};

inline std::optional<TZOVaTipoOcorrencia> ZOVaProcurarTipo(std::span<const TZOVaCodigoTipo> tabela, int codigo)
{
    for (const TZOVaCodigoTipo &l : tabela)
        if (l.Codigo == codigo)
            return l.Tipo;
    return std::nullopt;
}

// The first row of the member (tables read backwards).
inline std::optional<int> ZOVaProcurarCodigo(std::span<const TZOVaCodigoTipo> tabela, TZOVaTipoOcorrencia tipo)
{
    for (const TZOVaCodigoTipo &l : tabela)
        if (l.Tipo == tipo)
            return l.Codigo;
    return std::nullopt;
}

inline const char *ZOVaProcurarTexto(std::span<const TZOVaCodigoTexto> tabela, int codigo)
{
    for (const TZOVaCodigoTexto &l : tabela)
        if (l.Codigo == codigo)
            return l.Texto;
    return nullptr;
}

inline const char *ZOVaProcurarMotivo(std::span<const TZOVaMotivoTexto> tabela, TZOVaTipoOcorrencia tipo, int codigo)
{
    for (const TZOVaMotivoTexto &l : tabela)
        if (l.Tipo == tipo && l.Codigo == codigo)
            return l.Texto;
    return nullptr;
}

inline bool ZOVaTemMotivos(std::span<const TZOVaMotivoTexto> tabela, TZOVaTipoOcorrencia tipo)
{
    for (const TZOVaMotivoTexto &l : tabela)
        if (l.Tipo == tipo)
            return true;
    return false;
}

// Many banks keep one table per layout plus one shared by both: the layout's table is searched first.
struct TZOVaTabelasOcorrencia
{
    std::span<const TZOVaCodigoTipo> c240, c400, comum;
};

inline std::optional<TZOVaTipoOcorrencia> ZOVaProcurarTipo(const TZOVaTabelasOcorrencia &t, bool e240, int codigo)
{
    if (auto r = ZOVaProcurarTipo(e240 ? t.c240 : t.c400, codigo))
        return r;
    return ZOVaProcurarTipo(t.comum, codigo);
}

inline std::optional<int> ZOVaProcurarCodigo(const TZOVaTabelasOcorrencia &t, bool e240, TZOVaTipoOcorrencia tipo)
{
    if (auto r = ZOVaProcurarCodigo(e240 ? t.c240 : t.c400, tipo))
        return r;
    return ZOVaProcurarCodigo(t.comum, tipo);
}

// The default text of a reason no table lists: the code in two digits (a longer code keeps its first two).
inline std::string ZOVaOutrosMotivos(int codigo)
{
    return CnabZeros(std::to_string(codigo < 0 ? -codigo : codigo), 2).substr(0, 2) + " - Outros Motivos";
}
