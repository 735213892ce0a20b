// pmdfeEventoMDFe.h - MDF-e events: the event model (cancellation, closing, driver inclusion, DF-e inclusion,
// payment), the eventoMDFe writer, the reader of an event document and of the authority's answer, and the
// processed event procEventoMDFe.
//
// The writer never refuses: broken values become alerts of Gerador and the result is false. The reader never
// raises: a failure is false with what was read kept. ObterNomeArquivo raises EventoException for a type
// without a file name.
#pragma once

#include <stdexcept>
#include <string>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnSignature.h"
#include "fiscal/mdfe/pmdfeMDFe.h"

namespace pmdfe
{

class EventoException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TInfDocCollectionItem
{
    int cMunDescarga = 0;
    std::string xMunDescarga, chNFe;
};
struct TInfViagens
{
    int qtdViagens = 0, nroViagem = 0;
};

struct TDetEvento
{
    std::string descEvento, nProt;
    TDateTime dtEnc;
    int cUF = 0, cMun = 0;
    std::string xJust, xNome, CPF;
    int cMunCarrega = 0;
    std::string xMunCarrega;
    TZOVaObjectList<TInfDocCollectionItem> infDoc;
    TInfViagens infViagens;
    TinfPagCollection infPag;
};

class TInfEvento
{
public:
    std::string Id;
    int cOrgao = 0; // 0: the state of the key's first two digits
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string CNPJCPF, chMDFe;
    TDateTime dhEvento;
    TpcnTpEvento tpEvento = teCancelamento;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    int cOrgaoEfetivo() const;
    std::string DescEvento() const;
    std::string TipoEvento() const;
    static std::string DescricaoTipoEvento(TpcnTpEvento t);
};

struct TRetInfEvento
{
    std::string Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo, chMDFe;
    TpcnTpEvento tpEvento = teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest, emailDest;
    TDateTime dhRegEvento;
    std::string nProt, XML, NomeArquivo;
};

struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};

class TRetEventoMDFe
{
public:
    TLeitor Leitor;
    int idLote = 0;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo;
    TInfEvento InfEvento;
    TSignature signature;
    TZOVaObjectList<TRetInfEvento> retEvento;
    std::string XML;

    bool LerXml();
};

class TEventoMDFe
{
public:
    TGerador Gerador;
    int idLote = 0;
    TZOVaObjectList<TInfEventoCollectionItem> Evento;
    std::string Versao = "3.00";

    bool GerarXML();
    bool LerXML(const std::string &CaminhoArquivo);
    bool LerXMLFromString(const std::string &AXML);
    // Empties the list and fills it from an INI form (text or file name).
    bool LerFromIni(const std::string &AIniString);
    std::string ObterNomeArquivo(TpcnTpEvento tpEvento) const;
};

// The processed event: the signed eventoMDFe (its infEvento and signature) and the authority's infEvento, under
// procEventoMDFe; no declaration, no whitespace. "" when either part is missing.
std::string MontarProcEventoMDFe(const std::string &eventoAssinado, const std::string &infEventoRetorno,
                                 const std::string &versao);

} // namespace pmdfe
