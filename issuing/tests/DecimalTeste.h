// Mirror numbers in the tests' messages as their digits.
#pragma once

#include "base/Decimal.h"

#include <ostream>

inline void PrintTo(const TDecimal &d, std::ostream *os)
{
    *os << d.toText();
}
