// FuzzNFeIni.cpp - the NF-e INI reader through the document list (TNotasFiscais::LoadFromIni) over outside text.
//
// The reader reports values it cannot use in its alerts and goes on; it raises EZOVaNFeException only for a text
// that is no INI text. The INI text written from a read document (when it
// has a valid access key) must read back and give the same text again.
#include <string>

#include "FuzzAlvo.h"
#include "FuzzMotorNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string ini = Entrada(data, size);
    if (!TextoIni(ini))
        return 0;
    TNotasFiscais lista(&MotorNFe());
    try
    {
        lista.LoadFromIni(ini);
    }
    catch (const EZOVaNFeException &)
    {
        return 0;
    }
    std::string escrito;
    try
    {
        escrito = lista.GerarIni();
    }
    catch (const EZOVaNFeException &)
    {
        return 0; // no valid access key: the writer refuses, as it documents
    }
    TNotasFiscais outra(&MotorNFe());
    try
    {
        outra.LoadFromIni(escrito);
    }
    catch (const std::exception &e)
    {
        Quebra("nfe_ini", std::string("o texto escrito não foi lido de novo: ") + e.what() + "\n" + escrito);
    }
    std::string deNovo;
    try
    {
        deNovo = outra.GerarIni();
    }
    catch (const EZOVaNFeException &e)
    {
        Quebra("nfe_ini",
               std::string("o texto escrito, lido de novo, não pôde ser escrito: ") + e.what() + "\n" + escrito);
    }
    if (deNovo != escrito)
        Quebra("nfe_ini", "o texto escrito, lido e escrito de novo, mudou:\n" + escrito + "\n" + deNovo);
    return 0;
}
