// pcnProcNFe.h - TProcNFe: the authorisation protocol of one NF-e and the writer of the processed nfeProc.
//
// GerarXML never raises: a missing file or value becomes an alert of Gerador and the result is false. A call
// that writes no nfeProc never reports success (the output would be empty).
#pragma once

#include <optional>
#include <string>

#include "base/DateTime.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"

// The namespace every NFe and nfeProc element carries (national NF-e layout schemas).
inline constexpr const char *NAME_SPACE_NFE = "http://www.portalfiscal.inf.br/nfe";

class TProcNFe
{
public:
    TProcNFe() = default;
    // Copies every field but the writer.
    TProcNFe(const TProcNFe &o) { Assign(o); }
    TProcNFe &operator=(const TProcNFe &o)
    {
        Assign(o);
        return *this;
    }
    virtual ~TProcNFe() = default;

    TGerador Gerador;
    std::string PathNFe;
    std::string PathRetConsReciNFe;
    std::string PathRetConsSitNFe;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    std::string chNFe;
    TDateTime dhRecbto;
    std::string dhRecbtoUTC; // the offset read with dhRecbto; empty: the issuer state's
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string Versao;
    int cMsg = 0;
    std::string xMsg;
    std::string XML_NFe;
    std::string XML_prot;

    void Assign(const TProcNFe &Source);
    bool GerarXML();

private:
    std::string protocoloDosCampos() const;
    std::string protocoloDaSituacao(const std::string &resposta) const;
    std::optional<std::string> lerNormal(const std::string &caminho, const char *id, const char *tag);
};
