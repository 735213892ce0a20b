// pmdfeProcMDFe.h - TProcMDFe: the authority's protocol of one MDF-e and the writer of the processed mdfeProc.
//
// GerarXML joins a signed MDFe text and a protMDFe element (text mode), or, with both texts empty, loads the signed
// document from PathMDFe and takes its protocol from a receipt answer (PathRetConsReciMDFe), a situation answer
// (PathRetConsSitMDFe) or its own fields (file mode). It never raises: a missing file, key or protocol is an alert,
// and a call that writes no envelope is false. A protocol that does not parse as one protMDFe is never joined.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnSignature.h"

namespace pmdfe
{

struct TNoMDFe;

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
    std::string PathMDFe;
    std::string PathRetConsReciMDFe;
    std::string PathRetConsSitMDFe;
    std::string Id; // the infProt's Id as the authority gave it; "": none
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
    TSignature signature; // the authority's signature of the protocol, when it signs it
    std::string XML_MDFe;
    std::string XML_Prot;

    // Copies every field but the writer.
    void Assign(const TProcMDFe &Source);
    bool GerarXML();
    // The protMDFe element of the fields, every text escaped (version attribute from versaoAttr, e.g. versao="3.00").
    std::string ProtocoloDosCampos(const std::string &versaoAttr) const;
    // dhRecbto as written: yyyy-mm-ddThh:nn:ss followed by its offset when one was read.
    std::string dhRecbtoTexto() const;

private:
    std::string ProtocoloDoRecibo(const std::string &resposta);
    std::string ProtocoloDaSituacao(const TNoMDFe &resposta) const;
};

} // namespace pmdfe
