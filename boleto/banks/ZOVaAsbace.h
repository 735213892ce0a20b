// ZOVaAsbace.h - the two check digits of an ASBACE key (the key layout shared by the state banks of the
// ASBACE association: Banestes, Banrisul, BRB, Banese).
//
// First digit: modulo 10 with the weights 2, 1, 2, 1 ... from the rightmost digit, a product above 9 counting as
// the product minus 9; the digit is 10 minus the sum modulo 10, 0 when the sum is a multiple of 10. Second digit:
// modulo 11 over the key followed by the first digit, weights 2 to 7 from the right; remainder 0 gives 0, a
// remainder above 1 gives 11 minus it, and remainder 1 raises the first digit by one (9 becomes 0) and the second
// digit is computed again. Raises EZOVaBoletoException when the key is empty or holds anything but digits.
#pragma once

#include <string>
#include <string_view>

// The two digits, the (possibly raised) first one followed by the second, for a key of any length (23 digits in
// the barcode free field, 8 for a printed nosso número).
std::string CalcularDigitosAsbace(std::string_view chave);

// The first digit alone (modulo 10 of the key).
int CalcularDigito1(std::string_view chave);
// The second digit of the key followed by `primeiro`, which it raises while the remainder is 1.
int CalcularDigito2(std::string_view chave, int &primeiro);
