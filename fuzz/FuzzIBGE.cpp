// FuzzIBGE.cpp - the IBGE localities answers (TZOVaIBGE: states, municipalities, statistics, the cache text).
//
// The first byte picks the request and whether the answer declares UTF-8; the rest holds the answers, served in
// order, separated by a line "--" (the last one is served again to any further request). The service's answers
// are JSON, maybe compressed; a bad answer raises EZOVaIBGEException and a damaged cache line is skipped.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzAlvo.h"
#include "fiscal/common/ZOVaIBGE.h"

namespace
{
class TIBGEGravado : public TZOVaIBGE
{
public:
    std::vector<std::string> Respostas;
    bool UTF8 = true;

    void HTTPMethod(const std::string &, const std::string &AURL) override
    {
        fURL = AURL;
        HTTPSend.ResultCode = 200;
        HTTPSend.ResponseHeaders.Clear();
        HTTPSend.ResponseHeaders.Add(UTF8 ? "Content-Type: application/json;charset=UTF-8"
                                          : "Content-Type: application/json");
        HTTPSend.ResponseBody = Respostas.empty() ? std::string() : Respostas[std::min(fProxima, Respostas.size() - 1)];
        ++fProxima;
    }

private:
    size_t fProxima = 0;
};

std::vector<std::string> Partes(const std::string &s)
{
    static const std::string kSeparador = "\n--\n";
    std::vector<std::string> partes;
    size_t ini = 0;
    for (size_t p = s.find(kSeparador); p != std::string::npos; p = s.find(kSeparador, ini))
    {
        partes.push_back(s.substr(ini, p - ini));
        ini = p + kSeparador.size();
    }
    partes.push_back(s.substr(ini));
    return partes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t seletor = data[0];
    TIBGEGravado ibge;
    ibge.CacheArquivo.clear();
    ibge.UTF8 = (seletor & 0x80) == 0;
    ibge.setIgnorarCaixaEAcentos((seletor & 0x40) != 0);
    ibge.Respostas = Partes(Entrada(data + 1, size - 1));
    try
    {
        switch (seletor % 6)
        {
        case 0: ibge.ObterUFs(); break;
        case 1: ibge.BuscarPorNome("São Paulo"); break;
        case 2: ibge.BuscarPorCodigo(3550308); break;
        case 3: ibge.ObterEstatisticasUF(); break;
        case 4: ibge.ObterEstatisticasCidadesUF(35); break;
        default:
        {
            // The first part is the cache text; the service answers with the rest.
            const std::string cache = ibge.Respostas.front();
            ibge.Respostas.erase(ibge.Respostas.begin());
            ibge.OnLerCache = [&cache](TStringList &linhas, bool &tratado) {
                linhas.setText(cache);
                tratado = true;
            };
            ibge.BuscarPorNome("Porto", "", false);
            ibge.BuscarPorUF("sp");
            break;
        }
        }
    }
    catch (const EZOVaIBGEException &)
    {}
    return 0;
}
