// ZOVaEPCBloco_9_Class.cpp - EFD-Contribuições block 9.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_9_Class.h"

namespace ZOVaEPC
{
namespace
{

// Writes the block 9 lines from records the object itself keeps. The 9900 lines must go out before
// 9990, whose count builds on the lines already written, and 9999 comes last.
const TLayoutRegistro<TRegistro9900> L9900{"9900",
                                           {Campo("REG_BLC", &TRegistro9900::fREG_BLC, fTexto()),
                                            Campo("QTD_REG_BLC", &TRegistro9900::fQTD_REG_BLC, fInteiro())}};
const TLayoutRegistro<TRegistro9990> L9990{"9990", {Campo("QTD_LIN_9", &TRegistro9990::fQTD_LIN_9, fInteiro())}};
const TLayoutRegistro<TRegistro9999> L9999{"9999", {Campo("QTD_LIN", &TRegistro9999::fQTD_LIN, fInteiro())}};

} // namespace

void TBloco_9::CriaRegistros()
{
    fRegistro9001 = {};
    fRegistro9900.Clear();
    fRegistro9990 = {};
    fRegistro9999 = {};
}

void TBloco_9::WriteRegistro9900()
{
    EscreveLista(fRegistro9900, L9900);
}

void TBloco_9::WriteRegistro9990()
{
    // 9990 counts the block's own lines: those written so far, itself and the 9999 that follows.
    fRegistro9990.fQTD_LIN_9 = LinhasEscritas() + 2;
    // With one 9001 and 30 lines of 9900 written, the count is 31 + 2 = 33.
    EscreveRegistro(L9990, fRegistro9990);
}

void TBloco_9::WriteRegistro9999()
{
    // The total is not computed here; fQTD_LIN goes out as set through Registro9999().
    EscreveRegistro(L9999, fRegistro9999);
}

} // namespace ZOVaEPC
