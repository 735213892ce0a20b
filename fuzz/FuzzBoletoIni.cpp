// FuzzBoletoIni.cpp - the boleto INI reader (DOZErUrozor::LerArqIni) over outside text.
//
// The reader takes issuer, bank, account and titles; it raises EZOVaBoletoException for values its rules refuse.
#include <string>

#include "FuzzAlvo.h"
#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaCnab.h"
#include "boleto/banks/ZOVaBancoFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string ini = Entrada(data, size);
    if (!TextoIni(ini))
        return 0;
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 9, 0, 0); };
    try
    {
        boleto.LerArqIni(ini);
    }
    catch (const EZOVaBoletoException &)
    {}
    return 0;
}
