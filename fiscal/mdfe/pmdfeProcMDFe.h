// pmdfeProcMDFe.h - TProcMDFe: the authority's protocol of one MDF-e and the writer of the processed mdfeProc.
//
// GerarXML joins a signed MDFe text and a protMDFe element (text mode), or builds the protMDFe from its own fields
// when no protocol text is given. It never raises; a call that writes no envelope is false.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"

namespace pmdfe
{

// The namespace every MDF-e document, envelope, request and event carries.
inline constexpr const char *NAME_SPACE_MDFE = "http://www.portalfiscal.inf.br/mdfe";

class TProcMDFe
{
public:
    TProcMDFe() = default;
    TProcMDFe(const TProcMDFe &o) { Assign(o); }
    TProcMDFe &operator=(const TProcMDFe &o)
    {
        Assign(o);
        return *this;
    }

    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    std::string chMDFe;
    TDateTime dhRecbto;
    std::string dhRecbtoUTC; // the offset the authority gave with dhRecbto ("-03:00"); empty: none
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string Versao;
    int cMsg = 0;
    std::string xMsg;
    std::string XML_MDFe;
    std::string XML_Prot;

    // Copies every field but the writer.
    void Assign(const TProcMDFe &Source);
    bool GerarXML();
    // The protMDFe element of the fields (version attribute from versaoAttr, e.g. versao="3.00").
    std::string ProtocoloDosCampos(const std::string &versaoAttr) const;
    // dhRecbto as written: yyyy-mm-ddThh:nn:ss followed by its offset when one was read.
    std::string dhRecbtoTexto() const;
};

} // namespace pmdfe
