// pcnConsCad.h - the registry query (ConsCad) and its answer, and the CSC administration of the NFC-e.
//
// Writers report through GerarXML's result and Gerador.ListaDeAlertas; readers give false when their group is
// missing or reading raises. The CSC is a company secret: these classes only carry it as a field value.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "fiscal/common/pcnConsStatServ.h"

class TConsCad
{
public:
    TGerador Gerador;
    std::string UF;
    std::string IE;
    std::string CNPJ;
    std::string CPF;
    std::string Versao;

    // Exactly one identification: IE, else CNPJ, else CPF.
    bool GerarXML();
};

class TInfCadCollectionItem
{
public:
    std::string IE, CNPJ, CPF, UF;
    int cSit = 0;
    int indCredNFe = 0;
    int indCredCTe = 0;
    std::string xNome, xFant, xRegApur;
    int CNAE = 0;
    TDateTime dIniAtiv, dUltSit, dBaixa;
    std::string IEUnica, IEAtual;
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
};
using TInfCadCollection = TColecaoDFe<TInfCadCollectionItem>;

class TRetConsCad
{
public:
    TLeitor Leitor;
    std::string versao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    std::string UF, IE, CNPJ, CPF;
    TDateTime dhCons;
    int cUF = 0;
    TInfCadCollection InfCad;

    void SetInfCad(const TInfCadCollection &lista) { InfCad.Assign(lista); }
    // An answer without records still gives one empty record.
    bool LerXML();
};

class TAdmCSCNFCe
{
public:
    TGerador Gerador;
    std::string Versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    TpcnIndOperacao indOP = ioConsultaCSC;
    std::string raizCNPJ;
    int idCsc = 0;
    std::string codigoCsc;

    bool GerarXML();
    std::string ObterNomeArquivo() const; // local "yyyymmddhhnnss" + "-ped-csc.xml"
};

class TRetdadosCscCollectionItem
{
public:
    int idCsc = 0;
    std::string codigoCsc;
};
using TRetdadosCscCollection = TColecaoDFe<TRetdadosCscCollectionItem>;

class TRetAdmCSCNFCe
{
public:
    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    TpcnIndOperacao indOP = ioConsultaCSC;
    int cStat = 0;
    std::string xMotivo;
    TRetdadosCscCollection dadosCsc;

    // An answer without codes still gives one empty item.
    bool LerXml();
};
