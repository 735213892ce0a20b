// ZOVaEFDBloco_D.cpp - the register tree of block D of the EFD ICMS/IPI file: the CFOP of a D190 as the file takes it.
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_D.h"

namespace efd_icms
{

void TRegistroD190::setCFOP(const std::string &Value)
{
    std::string v;
    for (char c : Value)
        if (std::string_view(" (),-./").find(c) == std::string_view::npos)
            v += c;
    fCFOP = v;
}

} // namespace efd_icms
