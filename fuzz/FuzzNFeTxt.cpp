// FuzzNFeTxt.cpp - the NF-e TXT reader through the document list (TNotasFiscais::LoadFromTXT) over outside text.
//
// The list reads the text and writes every document again; a bad line is answered with ENFeTXTException. The TXT
// form written from a read document must read back and give the same text again.
#include <string>

#include "FuzzAlvo.h"
#include "FuzzMotorNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFeTXTR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TNotasFiscais lista(&MotorNFe());
    try
    {
        lista.LoadFromTXT(Entrada(data, size));
    }
    catch (const ENFeTXTException &)
    {}
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        const std::string escrito = lista[i].GerarTXT();
        TNotasFiscais outra(&MotorNFe());
        try
        {
            outra.LoadFromTXT(escrito);
        }
        catch (const std::exception &e)
        {
            Quebra("nfe_txt", std::string("o texto escrito não foi lido de novo: ") + e.what() + "\n" + escrito);
        }
        if (outra.Count() != 1 || outra[0].GerarTXT() != escrito)
            Quebra("nfe_txt", "o texto escrito, lido e escrito de novo, mudou:\n" + escrito + "\n" +
                                  (outra.Count() ? outra[0].GerarTXT() : std::string()));
    }
    return 0;
}
