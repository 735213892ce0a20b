// ZOVaEFDBloco_9.cpp - block 9 of the EFD ICMS/IPI file.
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_9.h"

namespace efd_icms
{
namespace
{

// Defines the field layouts of block 9, creates and releases its four records, and writes one
// register kind per method. The caller fills the records and then writes 9001, 9900, 9990 and 9999
// in that order, because the 9990 total is worked out from the lines written so far.
const TLayoutRegistro<TRegistro9900> kLayout9900{"9900",
                                                 {
                                                     Campo("REG_BLC", &TRegistro9900::fREG_BLC, fTexto()),
                                                     Campo("QTD_REG_BLC", &TRegistro9900::fQTD_REG_BLC, fInteiro()),
                                                 }};
const TLayoutRegistro<TRegistro9990> kLayout9990{"9990",
                                                 {
                                                     Campo("QTD_LIN_9", &TRegistro9990::fQTD_LIN_9, fInteiro()),
                                                 }};
const TLayoutRegistro<TRegistro9999> kLayout9999{"9999",
                                                 {
                                                     Campo("QTD_LIN", &TRegistro9999::fQTD_LIN, fInteiro()),
                                                 }};

} // namespace

void TBloco_9::CriaRegistros()
{
    fRegistro9001 = std::make_unique<TRegistro9001>();
    fRegistro9900 = std::make_unique<TRegistroSPEDList<TRegistro9900>>();
    fRegistro9990 = std::make_unique<TRegistro9990>();
    fRegistro9999 = std::make_unique<TRegistro9999>();
}

// After this the accessors would dereference null pointers until CriaRegistros() runs again.
void TBloco_9::LiberaRegistros()
{
    fRegistro9001.reset();
    fRegistro9900.reset();
    fRegistro9990.reset();
    fRegistro9999.reset();
}

void TBloco_9::WriteRegistro9001()
{
    EscreveAbertura("9001", *fRegistro9001);
}

void TBloco_9::WriteRegistro9900()
{
    EscreveLista(kLayout9900, *fRegistro9900);
}

// With one 9001 line and five 9900 lines written, LinhasEscritas() is 6 and the field becomes 8.
void TBloco_9::WriteRegistro9990()
{
    // Counts itself and the 9999 line still to come.
    fRegistro9990->fQTD_LIN_9 = LinhasEscritas() + 2;
    EscreveRegistro(kLayout9990, *fRegistro9990);
}

// Writes fQTD_LIN as it stands; the file total must be set beforehand.
void TBloco_9::WriteRegistro9999()
{
    EscreveRegistro(kLayout9999, *fRegistro9999);
}

} // namespace efd_icms
