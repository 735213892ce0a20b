// pmdfeMDFe.cpp - the MDF-e model's one derived text.
#include "fiscal/mdfe/pmdfeMDFe.h"

#include <cstdio>

namespace pmdfe
{

std::string TinfMDFe::GetVersaoStr() const
{
    if (versao <= 0)
        return "versao=\"1.00\"";
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", versao);
    return std::string("versao=\"") + b + "\"";
}

} // namespace pmdfe
