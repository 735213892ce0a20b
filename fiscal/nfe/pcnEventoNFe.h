// pcnEventoNFe.h - NF-e events: the event model, the batch request envEvento (TEventoNFe) and the reader of an
// answer or of a processed event (TRetEventoNFe).
//
// An event's identifier is "ID" + the type's code + the key's digits + the sequence as two digits. Date-times carry
// the offset of the state of cOrgao (of cOrgaoAutor for dhEmi). The batch writer reports through its result and
// the alert list; ObterNomeArquivo and LerFromIni raise; TRetEventoNFe.LerXml gives false when reading raises.
#pragma once

#include <stdexcept>
#include <string>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "fiscal/common/pcnConsStatServ.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnSignature.h"

class EventoException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The condition of use of a correction letter (e110110_v1.00.xsd), written when none is given.
extern const char *const kCondicaoUsoCCe;

// The code, written description and printed title of an event type.
std::string DescricaoEvento(TpcnTpEvento t);

class TDestinatario
{
public:
    std::string UF;
    std::string CNPJCPF;
    std::string idEstrangeiro;
    std::string IE;
};

class TitemPedidoCollectionItem
{
public:
    int numItem = 0;
    Currency qtdeItem;
};
using TitemPedidoCollection = TColecaoDFe<TitemPedidoCollectionItem>;

class TDetEvento
{
public:
    std::string versao;
    std::string descEvento;
    std::string xCorrecao;
    std::string nProt;
    std::string xJust;
    int cOrgaoAutor = 0;
    TpcnTipoAutor tpAutor = taEmpresaEmitente;
    std::string verAplic;
    std::string chNFeRef;
    TDateTime dhEmi;
    TpcnTipoNFe tpNF = tnSaida;
    std::string IE;
    TDestinatario dest;
    Currency vNF, vICMS, vST;
    TitemPedidoCollection itemPedido;
    std::string idPedidoCancelado;

    const std::string &xCondUso() const { return fxCondUso; }
    // An empty text stores the fixed condition of use.
    void setxCondUso(const std::string &v) { fxCondUso = v.empty() ? kCondicaoUsoCCe : v; }
    void setItemPedido(const TitemPedidoCollection &lista) { itemPedido.Assign(lista); }

private:
    std::string fxCondUso;
};

class TInfEvento
{
public:
    std::string id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string CNPJ;
    std::string chNFe;
    TDateTime dhEvento;
    TpcnTpEvento tpEvento = teNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    // 0 reads as the state code the key starts with (0 when those are not digits).
    int cOrgao() const;
    void setcOrgao(int v) { fcOrgao = v; }
    std::string DescEvento() const;
    std::string TipoEvento() const; // the type's code, "" when it has none
    static std::string DescricaoTipoEvento(TpcnTpEvento t);

private:
    int fcOrgao = 0;
};

class TRetchNFePendCollectionItem
{
public:
    std::string ChavePend;
};
using TRetchNFePendCollection = TColecaoDFe<TRetchNFePendCollectionItem>;

class TRetInfEvento
{
public:
    std::string Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    std::string chNFe;
    TpcnTpEvento tpEvento = teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest;
    std::string emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento;
    std::string nProt;
    TRetchNFePendCollection chNFePend;
    std::string XML;
    std::string NomeArquivo;
};

class TInfEventoCollectionItem
{
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
    std::string XML;
};
using TInfEventoCollection = TColecaoDFe<TInfEventoCollectionItem>;

class TRetInfEventoCollectionItem
{
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TColecaoDFe<TRetInfEventoCollectionItem>;

class TRetEventoNFe
{
public:
    int idLote = 0;
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEventoCollection retEvento;
    std::string XML;

    bool LerXml();
};

class TEventoNFe
{
public:
    TGerador Gerador;
    int idLote = 0;
    TInfEventoCollection Evento;
    std::string Versao;

    void setEvento(const TInfEventoCollection &lista) { Evento.Assign(lista); }
    bool GerarXML();
    std::string ObterNomeArquivo(TpcnTpEvento tpEvento) const;
    bool LerXML(const std::string &CaminhoArquivo);
    // Appends the event a signed or processed event text holds; the reader's result.
    bool LerXMLFromString(const std::string &axml);
    // The events of an INI text or file in place of the list's.
    bool LerFromIni(const std::string &AIniString, bool CCe);
};
