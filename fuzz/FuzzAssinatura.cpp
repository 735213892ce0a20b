// FuzzAssinatura.cpp - the XML signature check (TDFeSSL::VerificarAssinatura, libxml2 and OpenSSL) over outside
// XML text.
//
// A document received from a supplier or an authority is checked before it is trusted: the text is parsed, the
// element the reference names is canonicalised and digested, and the certificate carried in the signature is
// read to check the signature value. A bad document gives false with the reason in MsgErro; the facade raises
// EZOVaDFeException for what its back-ends refuse.
#include <string>

#include <openssl/crypto.h>

#include "FuzzAlvo.h"
#include "fiscal/common/ZOVaDFeSSL.h"

namespace
{
TDFeSSL &Assinador()
{
    static TDFeSSL ssl;
    static const bool pronto = [] {
        ssl.setSSLCryptLib(cryOpenSSL);
        ssl.setSSLXmlSignLib(xsLibXml2);
        return true;
    }();
    (void)pronto;
    return ssl;
}
} // namespace

// OpenSSL's clean-up at exit (3.0) leaves the legacy provider's allocations unreachable, which the leak check then
// reports; without that clean-up what OpenSSL holds stays reachable and the check sees only what a reader lost.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string xml = Entrada(data, size);
    for (const char *inf : {"infNFe", ""})
    {
        std::string msg;
        try
        {
            (void)Assinador().VerificarAssinatura(xml, msg, inf);
        }
        catch (const EZOVaDFeException &)
        {}
    }
    return 0;
}
