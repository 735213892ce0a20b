// FuzzMDFeIni.cpp - the MDF-e INI form reader (LerMDFeIni) over outside text, every group of its rows.
//
// The reader raises EZOVaMDFeException for a text that is no INI text and EZOVaLeitorException for a code its table
// does not know or a number that is none; a date that does not exist raises std::invalid_argument. The INI text
// written from a read document (when it has a valid access key) must read back and give the same text again.
#include <stdexcept>
#include <string>

#include "FuzzAlvo.h"
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeIni.h"

using namespace pmdfe;

namespace
{
TConfiguracoesMDFe &Configuracoes()
{
    static TZOVaMDFe motor;
    return motor.Configuracoes();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string ini = Entrada(data, size);
    if (!TextoIni(ini))
        return 0;
    TMDFe m;
    try
    {
        LerMDFeIni(m, ini, Configuracoes());
    }
    catch (const std::runtime_error &)
    {
        return 0;
    }
    catch (const std::invalid_argument &)
    {
        return 0;
    }
    std::string escrito;
    try
    {
        escrito = GerarMDFeIni(m);
    }
    catch (const EZOVaMDFeException &)
    {
        return 0; // no valid access key: the writer refuses, as it documents
    }
    TMDFe outro;
    try
    {
        LerMDFeIni(outro, escrito, Configuracoes());
    }
    catch (const std::exception &e)
    {
        Quebra("mdfe_ini", std::string("o texto escrito não foi lido de novo: ") + e.what() + "\n" + escrito);
    }
    const std::string deNovo = GerarMDFeIni(outro);
    if (deNovo != escrito)
        Quebra("mdfe_ini", "o texto escrito, lido e escrito de novo, mudou:\n" + escrito + "\n" + deNovo);
    return 0;
}
