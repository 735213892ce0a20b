// pcnRetEnvNFe.h - the batch answer, the situation query and its answer, and the voiding of a number range.
//
// Writers report through GerarXML's result and Gerador.ListaDeAlertas; readers give false when their group is
// missing or reading raises. The situation reader rebuilds its event list on every read.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "fiscal/common/pcnConsStatServ.h"
#include "fiscal/common/pcnSignature.h"
#include "fiscal/nfe/pcnEventoNFe.h"
#include "fiscal/nfe/pcnProcNFe.h"

class TInfREC
{
public:
    std::string nRec;
    TDateTime dhRecbto;
    int tMed = 0;
};

class TretEnvNFe
{
public:
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TInfREC infRec;

    bool LerXml();
};

class TConsSitNFe
{
public:
    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string chNFe;
    std::string Versao;

    bool GerarXML();
    std::string ObterNomeArquivo() const; // the key's digits + "-ped-sit.xml"
};

class TRetCancNFe
{
public:
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chNFE;
    TDateTime dhRecbto;
    std::string nProt;
};

class TRetEventoNFeCollectionItem
{
public:
    TRetEventoNFe RetEventoNFe;
};
using TRetEventoNFeCollection = TColecaoDFe<TRetEventoNFeCollectionItem>;

class TRetConsSitNFe
{
public:
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    std::string chNfe;
    TProcNFe protNFe;
    TRetCancNFe retCancNFe;
    TRetEventoNFeCollection procEventoNFe;
    std::string nRec;
    std::string XMLprotNFe;

    bool LerXml();
};

class TRetInutNFe
{
public:
    TLeitor Leitor;
    std::string versao;
    std::string Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    std::string xJust;
    int cUF = 0;
    int ano = 0;
    std::string CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    TDateTime dhRecbto;
    std::string nProt;

    bool LerXml();
};

class TinutNFe
{
public:
    TLeitor Leitor;
    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    int cUF = 0;
    int ano = 0;
    std::string CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    std::string xJust;
    std::string ID;
    std::string Versao;
    TRetInutNFe RetInutNFe;
    TSignature signature;
    std::string XML;

    bool GerarXML();
    std::string ObterNomeArquivo() const; // the identifier's digits + "-ped-inu.xml"
    bool LerXML(const std::string &CaminhoArquivo);
    // A voiding request, possibly with its answer; the result of reading the answer part.
    bool LerXMLFromString(const std::string &axml);
};
