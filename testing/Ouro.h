// Ouro.h - text and golden-file comparison that names the line and column of the first difference.
//
// A golden file is the reference copy of what a writer must produce (a remittance, a SPED file, a label command
// stream), kept under the test folder's data/. A missing golden file is a failure, never a pass: the output is
// written beside the build (<name with / as _>.atual in the working folder) so that it can be inspected and,
// once checked by hand, copied in as the new reference.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kivotest
{
// "" when both texts are the same bytes. Otherwise where they first differ, as "linha L, coluna C" (from 1,
// columns counted in bytes, lines ended by LF), followed by that line of each text, with the bytes that do not
// print (CR, LF, tab, other controls) shown escaped and a mark under the first different byte. A text that ends
// first shows "(fim do texto)".
std::string PrimeiraDiferenca(std::string_view esperado, std::string_view obtido);

// Success when obtido is esperado; otherwise the failure carries PrimeiraDiferenca.
::testing::AssertionResult MesmoTexto(std::string_view esperado, std::string_view obtido);

// Success when obtido is the content of the golden file pasta/nome. A missing file, or one that differs, fails and
// leaves obtido in the working folder (the message names both); a stale copy from an earlier failure is removed
// on success.
::testing::AssertionResult IgualAoOuroEm(const std::filesystem::path &pasta, const std::string &nome,
                                         std::string_view obtido);

#ifdef KIVO_TEST_DATA_DIR
// The golden file nome under this test program's data folder ("bradesco/remessa400.rem").
inline ::testing::AssertionResult IgualAoOuro(const std::string &nome, std::string_view obtido)
{
    return IgualAoOuroEm(KIVO_TEST_DATA_DIR, nome, obtido);
}
#endif
} // namespace kivotest
