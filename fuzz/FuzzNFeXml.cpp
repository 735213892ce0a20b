// FuzzNFeXml.cpp - the NF-e XML reader (TNFeR) and the document list (TNotasFiscais) over outside XML text.
//
// The text goes whole to the reader, and to the list, which cuts it into documents, reads each and writes it
// again. The reader and the list answer bad input with std::runtime_error (EZOVaNFeException among them) and
// with the std::invalid_argument of a number or date that does not read. What the writer produced from a read
// document must read back and give the same text again.
#include <stdexcept>
#include <string>

#include "FuzzAlvo.h"
#include "FuzzMotorNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFeR.h"

namespace
{
void LerSo(const std::string &xml)
{
    TNFe nfe;
    TNFeR leitor(nfe);
    leitor.Leitor.Arquivo = xml;
    leitor.LerXml();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string xml = Entrada(data, size);
    try
    {
        LerSo(xml);
    }
    catch (const std::runtime_error &)
    {}
    catch (const std::invalid_argument &)
    {}

    // A document that failed keeps the text it came with, so only a list read to its end is checked.
    TNotasFiscais lista(&MotorNFe());
    try
    {
        lista.LoadFromString(xml, true);
    }
    catch (const std::runtime_error &)
    {
        return 0;
    }
    catch (const std::invalid_argument &)
    {
        return 0;
    }
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        const std::string escrito = lista[i].XMLOriginal();
        if (escrito.empty())
            continue;
        TNotasFiscais outra(&MotorNFe());
        try
        {
            outra.LoadFromString(escrito, true);
        }
        catch (const std::exception &e)
        {
            Quebra("nfe_xml", std::string("o texto escrito não foi lido de novo: ") + e.what() + "\n" + escrito);
        }
        if (outra.Count() != 1 || outra[0].XMLOriginal() != escrito)
            Quebra("nfe_xml", "o texto escrito, lido e escrito de novo, mudou:\n" + escrito + "\n" +
                                  (outra.Count() ? outra[0].XMLOriginal() : std::string()));
    }
    return 0;
}
