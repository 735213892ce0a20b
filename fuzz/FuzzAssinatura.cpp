// FuzzAssinatura.cpp - the XML signature check (TDFeSSL::VerificarAssinatura, libxml2 and OpenSSL) over outside
// XML text.
//
// A document received from a supplier or an authority is checked before it is trusted: the text is parsed, the
// element the reference names is canonicalised and digested, and the certificate carried in the signature is
// read to check the signature value. A bad document gives false with the reason in MsgErro; the facade raises
// EZOVaDFeException for what its back-ends refuse.
#include <string>

#include "FuzzAlvo.h"
#include "fiscal/common/ZOVaDFeSSL.h"

namespace
{
TDFeSSL &SSL()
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string xml = Entrada(data, size);
    for (const char *inf : {"infNFe", ""})
    {
        std::string msg;
        try
        {
            (void)SSL().VerificarAssinatura(xml, msg, inf);
        }
        catch (const EZOVaDFeException &)
        {}
    }
    return 0;
}
