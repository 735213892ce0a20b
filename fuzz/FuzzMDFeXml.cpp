// FuzzMDFeXml.cpp - the MDF-e XML reader (TMDFeR) over outside XML text, every group of its rows.
//
// The reader refuses what is cut short, what the model does not hold and a value outside its field's form with
// EZOVaLeitorException, and a date or time that does not exist with std::invalid_argument. A document it read is
// written again by the writer: what was written must read back and be written as the same text.
#include <stdexcept>
#include <string>

#include "FuzzAlvo.h"
#include "fiscal/mdfe/pmdfeMDFeR.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"

using namespace pmdfe;

namespace
{
// The text the writer makes of the document read from xml; empty when the reader refused it.
std::string LidoEEscrito(const std::string &xml, bool refeito)
{
    TMDFe m;
    TMDFeR r(m);
    r.Leitor.Arquivo = xml;
    try
    {
        r.LerXml();
    }
    catch (const std::exception &e)
    {
        if (refeito)
            Quebra("mdfe_xml", std::string("o texto escrito não foi lido de novo: ") + e.what() + "\n" + xml);
        return {};
    }
    TMDFeW w(m);
    w.VersaoDF = m.infMDFe.versao >= 3 ? ve300 : ve100;
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string escrito = LidoEEscrito(Entrada(data, size), false);
    if (escrito.empty())
        return 0;
    const std::string deNovo = LidoEEscrito(escrito, true);
    if (deNovo != escrito)
        Quebra("mdfe_xml", "o texto escrito, lido e escrito de novo, mudou:\n" + escrito + "\n" + deNovo);
    return 0;
}
