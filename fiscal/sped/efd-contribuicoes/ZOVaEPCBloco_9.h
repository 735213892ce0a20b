// ZOVaEPCBloco_9.h - EFD-Contribuições block 9: 9001, one 9900 per register kind of the file, 9990, 9999.
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistro9900
{
    std::string fREG_BLC;
    int fQTD_REG_BLC = 0;
};

class TRegistro9900List : public TRegistroList<TRegistro9900>
{};

struct TRegistro9001 : TOpenBlocos
{};

struct TRegistro9990
{
    int fQTD_LIN_9 = 0;
};

struct TRegistro9999
{
    int fQTD_LIN = 0;
};

} // namespace ZOVaEPC
