// pcnNFe.h - TNFe, the in-memory NF-e (model 55) and NFC-e (model 65), one class per group of the national layout.
//
// Plain values: groups are members owned by value, repeated groups are owned lists (TNFeColecao) whose copies are
// deep. Assign makes an independent copy; nothing here checks or raises, except an index outside a list
// (std::out_of_range, "Índice fora dos limites"). Amounts are Currency (four decimals), dates TDateTime (0 = not
// set), unit values and the sugar-cane quantities TDecimal (ten decimals, exact). A date-time read from a document
// keeps its UTC offset beside it (the ...UTC members, "-03:00"); one built in the program leaves them empty and
// the writer takes the issuer state's offset. Defaults are those a new document needs: Brazil as the parties'
// country, normal tax regime, no scale indicator, no payment indicator.
#pragma once

#include <memory>
#include <string>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnConversao.h"
#include "base/Decimal.h"
#include "fiscal/common/pcnSignature.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnConversaoNFeNT.h"
#include "fiscal/nfe/pcnProcNFe.h"

// An owned list whose copy copies every item.
template <class T>
class TNFeColecao : public TZOVaObjectList<T>
{
public:
    TNFeColecao() = default;
    TNFeColecao(const TNFeColecao &o) : TZOVaObjectList<T>() { copiar(o); }
    TNFeColecao &operator=(const TNFeColecao &o)
    {
        if (this != &o)
            copiar(o);
        return *this;
    }
    void Assign(const TNFeColecao &o) { *this = o; }

private:
    void copiar(const TNFeColecao &o)
    {
        TZOVaObjectList<T> novos;
        for (const T &item : o)
            novos.Add(std::make_unique<T>(item));
        static_cast<TZOVaObjectList<T> &>(*this) = std::move(novos);
    }
};

// Assign of a plain group: a member-wise copy.
template <class T>
struct TGrupoNFe
{
    void Assign(const T &Source) { static_cast<T &>(*this) = Source; }
};

// ----- document identity and identification ---------------------------------------------------------------------

struct TInfNFe : TGrupoNFe<TInfNFe>
{
    std::string ID;
    double Versao = 0;

    // The stored version, 2.00 when none is stored.
    double GetVersao() const { return Versao > 0 ? Versao : 2.00; }
    // The attribute text: versao="4.00".
    std::string GetVersaoStr() const;
    std::string VersaoStr() const { return GetVersaoStr(); }
    // The access key of the Id: the Id without its "NFe" prefix, upper-case letters and digits only, so the
    // letters of an alphanumeric CNPJ (NT 2025.001) stay in it.
    std::string Chave() const;
    void Assign(const TInfNFe &Source)
    {
        ID = Source.ID;
        Versao = Source.GetVersao();
    }
};

struct TinfNFeSupl : TGrupoNFe<TinfNFeSupl>
{
    std::string qrCode;
    std::string urlChave;
};

struct TRefNF : TGrupoNFe<TRefNF>
{
    int cUF = 0;
    std::string AAMM;
    std::string CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
};

struct TRefNFP : TGrupoNFe<TRefNFP>
{
    int cUF = 0;
    std::string AAMM;
    std::string CNPJCPF;
    std::string IE;
    std::string modelo;
    int serie = 0;
    int nNF = 0;
};

struct TRefECF : TGrupoNFe<TRefECF>
{
    TpcnECFModRef modelo = ECFModRefVazio;
    std::string nECF;
    std::string nCOO;
};

struct TNFrefCollectionItem : TGrupoNFe<TNFrefCollectionItem>
{
    std::string refNFe;
    std::string refNFeSig; // key of a referenced NF-e without its signature (NT 2023.004)
    std::string refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
};
using TNFrefCollection = TNFeColecao<TNFrefCollectionItem>;

struct TIde : TGrupoNFe<TIde>
{
    int cUF = 0;
    int cNF = 0;
    std::string natOp;
    TpcnIndicadorPagamento indPag = ipVista;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    TDateTime dEmi;
    std::string dEmiUTC; // UTC offset read with dhEmi; empty: the issuer state's
    TDateTime dSaiEnt;
    std::string dSaiEntUTC;
    TDateTime hSaiEnt;
    TpcnTipoNFe tpNF = tnEntrada;
    TpcnDestinoOperacao idDest = doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TpcnTipoImpressao tpImp = tiSemGeracao;
    TpcnTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    TpcnTipoAmbiente tpAmb = taProducao;
    TpcnFinalidadeNFe finNFe = fnNormal;
    TpcnConsumidorFinal indFinal = cfNao;
    TpcnPresencaComprador indPres = pcNao;
    TpcnIndIntermed indIntermed = iiNenhum;
    TpcnProcessoEmissao procEmi = peAplicativoContribuinte;
    std::string verProc;
    TDateTime dhCont;
    std::string dhContUTC;
    std::string xJust;
};

// ----- parties ---------------------------------------------------------------------------------------------------

struct TEndereco
{
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int cMun = 0;
    std::string xMun;
    std::string UF;
    int CEP = 0;
    int cPais = 1058;
    std::string xPais = "BRASIL";
    std::string fone;
};
struct TenderEmit : TEndereco, TGrupoNFe<TenderEmit>
{
    using TGrupoNFe<TenderEmit>::Assign;
};
struct TenderDest : TEndereco, TGrupoNFe<TenderDest>
{
    using TGrupoNFe<TenderDest>::Assign;
};

struct TEmit : TGrupoNFe<TEmit>
{
    std::string CNPJCPF;
    std::string xNome;
    std::string xFant;
    TenderEmit EnderEmit;
    std::string IE;
    std::string IEST;
    std::string IM;
    std::string CNAE;
    TpcnCRT CRT = crtRegimeNormal;
};

struct TAvulsa : TGrupoNFe<TAvulsa>
{
    std::string CNPJ;
    std::string xOrgao;
    std::string matr;
    std::string xAgente;
    std::string fone;
    std::string UF;
    std::string nDAR;
    TDateTime dEmi;
    Currency vDAR;
    std::string repEmi;
    TDateTime dPag;
};

struct TDest : TGrupoNFe<TDest>
{
    std::string CNPJCPF;
    std::string idEstrangeiro;
    std::string xNome;
    TenderDest EnderDest;
    TpcnindIEDest indIEDest = inContribuinte;
    std::string IE;
    std::string ISUF;
    std::string IM;
    std::string Email;
};

// Pick-up and delivery places share their members; they get no country default.
struct TLocal
{
    std::string CNPJCPF;
    std::string xNome;
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int cMun = 0;
    std::string xMun;
    std::string UF;
    int CEP = 0;
    int cPais = 0;
    std::string xPais;
    std::string fone;
    std::string Email;
    std::string IE;
};
struct TRetirada : TLocal, TGrupoNFe<TRetirada>
{
    using TGrupoNFe<TRetirada>::Assign;
};
struct TEntrega : TLocal, TGrupoNFe<TEntrega>
{
    using TGrupoNFe<TEntrega>::Assign;
};

struct TautXMLCollectionItem : TGrupoNFe<TautXMLCollectionItem>
{
    std::string CNPJCPF;
};
using TautXMLCollection = TNFeColecao<TautXMLCollectionItem>;

// ----- products --------------------------------------------------------------------------------------------------

struct TNVECollectionItem : TGrupoNFe<TNVECollectionItem>
{
    std::string NVE;
};
using TNVECollection = TNFeColecao<TNVECollectionItem>;

struct TAdiCollectionItem : TGrupoNFe<TAdiCollectionItem>
{
    int nAdicao = 0;
    int nSeqAdi = 0;
    std::string cFabricante;
    Currency vDescDI;
    std::string nDraw;
};
using TAdiCollection = TNFeColecao<TAdiCollectionItem>;

struct TDICollectionItem : TGrupoNFe<TDICollectionItem>
{
    std::string nDi;
    TDateTime dDi;
    std::string xLocDesemb;
    std::string UFDesemb;
    TDateTime dDesemb;
    TpcnTipoViaTransp tpViaTransp = tvMaritima;
    Currency vAFRMM;
    TpcnTipoIntermedio tpIntermedio = tiContaPropria;
    std::string CNPJ; // CNPJ, or the CPF (11 digits) of an acquirer that is a person
    std::string UFTerceiro;
    std::string cExportador;
    TAdiCollection adi;
};
using TDICollection = TNFeColecao<TDICollectionItem>;

struct TdetExportCollectionItem : TGrupoNFe<TdetExportCollectionItem>
{
    std::string nDraw;
    std::string nRE;
    std::string chNFe;
    Currency qExport;
};
using TdetExportCollection = TNFeColecao<TdetExportCollectionItem>;

struct TRastroCollectionItem : TGrupoNFe<TRastroCollectionItem>
{
    std::string nLote;
    Currency qLote;
    TDateTime dFab;
    TDateTime dVal;
    std::string cAgreg;
};
using TRastroCollection = TNFeColecao<TRastroCollectionItem>;

struct TveicProd : TGrupoNFe<TveicProd>
{
    TpcnTipoOperacao tpOP = toVendaConcessionaria;
    std::string chassi;
    std::string cCor;
    std::string xCor;
    std::string pot;
    std::string Cilin;
    std::string pesoL;
    std::string pesoB;
    std::string nSerie;
    std::string tpComb;
    std::string nMotor;
    std::string CMT;
    std::string dist;
    int anoMod = 0;
    int anoFab = 0;
    std::string tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    std::string VIN;
    TpcnCondicaoVeiculo condVeic = cvAcabado;
    std::string cMod;
    std::string cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;

    // The printed fuel description; an unknown code gives tpComb itself.
    std::string CombDescricao() const { return GetCombDescricao(); }
    std::string GetCombDescricao() const;
};

struct TmedCollectionItem : TGrupoNFe<TmedCollectionItem>
{
    std::string cProdANVISA;
    std::string xMotivoIsencao;
    std::string nLote;
    Currency qLote;
    TDateTime dFab;
    TDateTime dVal;
    Currency vPMC;
};
using TmedCollection = TNFeColecao<TmedCollectionItem>;

struct TarmaCollectionItem : TGrupoNFe<TarmaCollectionItem>
{
    TpcnTipoArma tpArma = taUsoPermitido;
    std::string nSerie;
    std::string nCano;
    std::string descr;
};
using TarmaCollection = TNFeColecao<TarmaCollectionItem>;

struct TCIDE : TGrupoNFe<TCIDE>
{
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
};
struct TICMSComb : TGrupoNFe<TICMSComb>
{
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
};
struct TICMSInter : TGrupoNFe<TICMSInter>
{
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
};
struct TICMSCons : TGrupoNFe<TICMSCons>
{
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    std::string UFcons;
};
struct Tencerrante : TGrupoNFe<Tencerrante>
{
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
};

// Origin of the fuel (NT 2023.001).
struct TorigCombCollectionItem : TGrupoNFe<TorigCombCollectionItem>
{
    TpcnIndImport indImport = iimNacional;
    int cUFOrig = 0;
    Currency pOrig;
};
using TorigCombCollection = TNFeColecao<TorigCombCollectionItem>;

struct TComb : TGrupoNFe<TComb>
{
    int cProdANP = 0;
    Currency pMixGN;
    std::string descANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    std::string CODIF;
    Currency qTemp;
    std::string UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    TorigCombCollection origComb;
};

// Presumed ICMS credit of the item (NT 2019.001).
struct TgCredCollectionItem : TGrupoNFe<TgCredCollectionItem>
{
    std::string cCredPresumido;
    Currency pCredPresumido;
    Currency vCredPresumido;
};
using TgCredCollection = TNFeColecao<TgCredCollectionItem>;

// Product of the tax authority's invoice form (NFF) and packaging of a farm product (NT 2024.003).
struct TinfProdNFF : TGrupoNFe<TinfProdNFF>
{
    std::string cProdFisco;
    std::string cOperNFF;
};
struct TinfProdEmb : TGrupoNFe<TinfProdEmb>
{
    std::string xEmb;
    Currency qVolEmb;
    std::string uEmb;
};

struct TProd : TGrupoNFe<TProd>
{
    std::string cProd;
    int nItem = 0;
    std::string cEAN;
    std::string cBarra;
    std::string xProd;
    std::string NCM;
    TNVECollection NVE;
    std::string EXTIPI;
    std::string CFOP;
    std::string uCom;
    Currency qCom;
    TDecimal vUnCom;
    Currency vProd;
    std::string cEANTrib;
    std::string cBarraTrib;
    std::string uTrib;
    Currency qTrib;
    TDecimal vUnTrib;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TpcnIndicadorTotal IndTot = itSomaTotalNFe;
    TDICollection DI;
    std::string xPed;
    std::string nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    std::string nRECOPI;
    std::string nFCI;
    std::string CEST;
    TpcnIndEscala indEscala = ieNenhum;
    std::string CNPJFab;
    std::string cBenef;
    TgCredCollection gCred;
    TinfProdNFF infProdNFF;
    TinfProdEmb infProdEmb;
};

// ----- item taxes ------------------------------------------------------------------------------------------------

struct TICMS : TGrupoNFe<TICMS>
{
    TpcnOrigemMercadoria orig = oeNacional;
    TpcnCSTIcms CST = cst00;
    TpcnCSOSNIcms CSOSN = csosnVazio;
    TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    std::string UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    // NT 2019.001 and NT 2023.004: relief of the substitution, deduction of the relief, benefit of the base
    // reduction and the deferred FCP.
    Currency vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST = mdiTaxi;
    TpcnIndDeduzDeson indDeduzDeson = iddNenhum;
    std::string cBenefRBC;
    Currency pFCPDif;
    Currency vFCPDif;
    Currency vFCPEfet;
    // Single-phase ICMS on fuels (NT 2023.001, groups ICMS02, ICMS15, ICMS53 and ICMS61): quantities in the
    // product's unit, ad rem rates in reais per unit (four decimals).
    Currency qBCMono;
    Currency adRemICMS;
    Currency vICMSMono;
    Currency qBCMonoReten;
    Currency adRemICMSReten;
    Currency vICMSMonoReten;
    Currency pRedAdRem;
    TpcnMotRedAdRem motRedAdRem = mraNenhum;
    Currency vICMSMonoOp;
    Currency vICMSMonoDif;
    Currency qBCMonoDif;
    Currency adRemICMSDif;
    Currency qBCMonoRet;
    Currency adRemICMSRet;
    Currency vICMSMonoRet;
};

struct TIPI : TGrupoNFe<TIPI>
{
    std::string clEnq;
    std::string CNPJProd;
    std::string cSelo;
    int64_t qSelo = 0; // up to 12 digits
    std::string cEnq;
    TpcnCstIpi CST = ipi00;
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
};

struct TII : TGrupoNFe<TII>
{
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
};

struct TPIS : TGrupoNFe<TPIS>
{
    TpcnCstPis CST = pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
};

struct TPISST : TGrupoNFe<TPISST>
{
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    TpcnIndSomaST indSomaPISST = isNenhum;
};

struct TCOFINS : TGrupoNFe<TCOFINS>
{
    TpcnCstCofins CST = cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd; // declared without an element; nothing writes or reads it
    Currency vAliqProd;
    Currency qBCProd;
};

struct TCOFINSST : TGrupoNFe<TCOFINSST>
{
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    TpcnIndSomaST indSomaCOFINSST = isNenhum;
};

struct TISSQN : TGrupoNFe<TISSQN>
{
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    std::string cListServ;
    TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TpcnindISSRet indISSRet = iirSim;
    Currency vISSRet;
    TpcnindISS indISS = iiExigivel;
    std::string cServico;
    int cMun = 0;
    int cPais = 0;
    std::string nProcesso;
    TpcnindIncentivo indIncentivo = iiSim;
};

struct TICMSUFDest : TGrupoNFe<TICMSUFDest>
{
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
};

struct TImposto : TGrupoNFe<TImposto>
{
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
};

struct TObservacao
{
    std::string xCampo;
    std::string xTexto;
};

// Observations of one item (NT 2021.004): one for the taxpayer and one for the tax authority, each written when
// its xCampo or xTexto is set.
struct TobsItem
{
    TObservacao obsCont;
    TObservacao obsFisco;
};

struct TDetCollectionItem : TGrupoNFe<TDetCollectionItem>
{
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;
    Currency vIPIDevol;
    std::string infAdProd;
    TobsItem obsItem;
};
using TDetCollection = TNFeColecao<TDetCollectionItem>;

// ----- totals ----------------------------------------------------------------------------------------------------

struct TICMSTot : TGrupoNFe<TICMSTot>
{
    Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet, vProd,
        vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib;
    // Single-phase ICMS on fuels (NT 2023.001): own, withheld and earlier withheld quantities and amounts.
    Currency qBCMono, vICMSMono, qBCMonoReten, vICMSMonoReten, qBCMonoRet, vICMSMonoRet;
};

struct TISSQNtot : TGrupoNFe<TISSQNtot>
{
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    TDateTime dCompet;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TpcnRegTribISSQN cRegTrib = RTISSMicroempresaMunicipal;
};

struct TretTrib : TGrupoNFe<TretTrib>
{
    Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

struct TTotal : TGrupoNFe<TTotal>
{
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
};

// ----- transport -------------------------------------------------------------------------------------------------

struct TTransporta : TGrupoNFe<TTransporta>
{
    std::string CNPJCPF;
    std::string xNome;
    std::string IE;
    std::string xEnder;
    std::string xMun;
    std::string UF;
};

struct TretTransp : TGrupoNFe<TretTransp>
{
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    std::string CFOP;
    int cMunFG = 0;
};

struct TVeiculo
{
    std::string placa;
    std::string UF;
    std::string RNTC;
};
struct TveicTransp : TVeiculo, TGrupoNFe<TveicTransp>
{
    using TGrupoNFe<TveicTransp>::Assign;
};
struct TreboqueCollectionItem : TVeiculo, TGrupoNFe<TreboqueCollectionItem>
{
    using TGrupoNFe<TreboqueCollectionItem>::Assign;
};
using TreboqueCollection = TNFeColecao<TreboqueCollectionItem>;

struct TLacresCollectionItem : TGrupoNFe<TLacresCollectionItem>
{
    std::string nLacre;
};
using TLacresCollection = TNFeColecao<TLacresCollectionItem>;

struct TVolCollectionItem : TGrupoNFe<TVolCollectionItem>
{
    int64_t qVol = 0; // up to 15 digits
    std::string esp;
    std::string marca;
    std::string nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;
};
using TVolCollection = TNFeColecao<TVolCollectionItem>;

struct TTransp : TGrupoNFe<TTransp>
{
    TpcnModalidadeFrete modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    std::string vagao;
    std::string balsa;
};

// ----- billing and payment ---------------------------------------------------------------------------------------

struct TFat : TGrupoNFe<TFat>
{
    std::string nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;
};

struct TDupCollectionItem : TGrupoNFe<TDupCollectionItem>
{
    std::string nDup;
    TDateTime dVenc;
    Currency vDup;
};
using TDupCollection = TNFeColecao<TDupCollectionItem>;

struct TCobr : TGrupoNFe<TCobr>
{
    TFat Fat;
    TDupCollection Dup;
};

struct TpagCollectionItem : TGrupoNFe<TpagCollectionItem>
{
    TpcnFormaPagamento tPag = fpDinheiro;
    Currency vPag;
    TtpIntegra tpIntegra = tiNaoInformado;
    std::string CNPJ;
    TpcnBandeiraCartao tBand = bcVisa;
    std::string cAut;
    TpcnIndicadorPagamento indPag = ipNenhum;
    // NT 2023.004: description of the means "99", payment date, payer's CNPJ and state, the receiving
    // establishment's CNPJ and the payment terminal.
    std::string xPag;
    TDateTime dPag;
    std::string CNPJPag;
    std::string UFPag;
    std::string CNPJReceb;
    std::string idTermPag;
};

class TpagCollection : public TNFeColecao<TpagCollectionItem>
{
public:
    Currency vTroco;
    void Assign(const TpagCollection &Source) { *this = Source; }
};

// ----- additional information and other groups -------------------------------------------------------------------

struct TobsContCollectionItem : TObservacao, TGrupoNFe<TobsContCollectionItem>
{
    using TGrupoNFe<TobsContCollectionItem>::Assign;
};
struct TobsFiscoCollectionItem : TObservacao, TGrupoNFe<TobsFiscoCollectionItem>
{
    using TGrupoNFe<TobsFiscoCollectionItem>::Assign;
};
using TobsContCollection = TNFeColecao<TobsContCollectionItem>;
using TobsFiscoCollection = TNFeColecao<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem : TGrupoNFe<TprocRefCollectionItem>
{
    std::string nProc;
    TpcnIndicadorProcesso indProc = ipSEFAZ;
    TpcnTipoAto tpAto = tpatoNenhum;
};
using TprocRefCollection = TNFeColecao<TprocRefCollectionItem>;

struct TInfAdic : TGrupoNFe<TInfAdic>
{
    std::string infAdFisco;
    std::string infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

struct TExporta : TGrupoNFe<TExporta>
{
    std::string UFembarq;
    std::string xLocEmbarq;
    std::string UFSaidaPais;
    std::string xLocExporta;
    std::string xLocDespacho;
};

struct TCompra : TGrupoNFe<TCompra>
{
    std::string xNEmp;
    std::string xPed;
    std::string xCont;
};

struct TForDiaCollectionItem : TGrupoNFe<TForDiaCollectionItem>
{
    int dia = 0;
    TDecimal qtde;
};
using TForDiaCollection = TNFeColecao<TForDiaCollectionItem>;

struct TDeducCollectionItem : TGrupoNFe<TDeducCollectionItem>
{
    std::string xDed;
    Currency vDed;
};
using TDeducCollection = TNFeColecao<TDeducCollectionItem>;

struct TCana : TGrupoNFe<TCana>
{
    std::string safra;
    std::string ref;
    TForDiaCollection fordia;
    TDecimal qTotMes;
    TDecimal qTotAnt;
    TDecimal qTotGer;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
};

// The intermediary of a sale made through a platform (NT 2020.006).
struct TinfIntermed : TGrupoNFe<TinfIntermed>
{
    std::string CNPJ;
    std::string idCadIntTran;
};

// Who asked for an invoice of the tax authority's form (NFF).
struct TinfSolicNFF : TGrupoNFe<TinfSolicNFF>
{
    std::string xSolic;
};

struct TinfRespTec : TGrupoNFe<TinfRespTec>
{
    std::string CNPJ;
    std::string xContato;
    std::string email;
    std::string fone;
    int idCSRT = 0;
    std::string hashCSRT;
};

// ----- the document ----------------------------------------------------------------------------------------------

class TNFe
{
public:
    TNFe() = default;
    TNFe(const TNFe &o) { Assign(o); }
    TNFe &operator=(const TNFe &o)
    {
        Assign(o);
        return *this;
    }
    virtual ~TNFe() = default;

    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TTransp Transp;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcNFe procNFe;
    TinfRespTec infRespTec;
    TinfSolicNFF infSolicNFF;

    void Assign(const TNFe &Source);
    // Reads an NF-e XML text into this document (the reader's exceptions reach the caller).
    void SetXMLString(const std::string &AValue);
};
