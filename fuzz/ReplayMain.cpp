// ReplayMain.cpp - runs a fuzz target over saved inputs where libFuzzer is not available (g++ builds).
//
// Each argument is a file or a folder; a folder's regular files are run in name order, its subfolders too. The
// target is called exactly as libFuzzer calls it, once per file. A fault aborts the process (under the
// sanitizers, or through the target's own checks); a run that finds no input at all fails, so a missing corpus
// cannot pass for a clean one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace
{
void juntar(const std::filesystem::path &p, std::vector<std::filesystem::path> &arquivos)
{
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec))
    {
        std::vector<std::filesystem::path> dentro;
        for (const auto &e : std::filesystem::directory_iterator(p, ec))
            dentro.push_back(e.path());
        std::sort(dentro.begin(), dentro.end());
        for (const auto &d : dentro)
            juntar(d, arquivos);
    }
    else if (std::filesystem::is_regular_file(p, ec))
        arquivos.push_back(p);
}
} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> arquivos;
    for (int i = 1; i < argc; ++i)
    {
        const size_t antes = arquivos.size();
        juntar(argv[i], arquivos);
        if (arquivos.size() == antes)
        {
            std::fprintf(stderr, "%s: nenhuma entrada em %s\n", argv[0], argv[i]);
            return 1;
        }
    }
    if (arquivos.empty())
    {
        std::fprintf(stderr, "uso: %s <arquivo ou pasta>...\n", argv[0]);
        return 1;
    }
    for (const auto &a : arquivos)
    {
        std::ifstream f(a, std::ios::binary);
        if (!f)
        {
            std::fprintf(stderr, "%s: não foi possível ler %s\n", argv[0], a.c_str());
            return 1;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "Executando: %s (%zu bytes)\n", a.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "%zu entradas executadas\n", arquivos.size());
    return 0;
}
