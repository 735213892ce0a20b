// pmdfeMDFe.h - TMDFe, the in-memory model of one MDF-e (model 58), layouts 1.00 and 3.00.
//
// Every XML group is an object, every repeating group an owning list (TZOVaObjectList: New/Add append, Items
// raises out of range); leaves are named after their tags. Dates are TDateTime, 0 meaning "not given". The model
// validates nothing; the writer reports every broken rule as an alert.
//
// A number the layout lets out is "not given" at 0, unless its flag <tag>Informado says the element stood in the
// document read: a zero written by the issuer is written back, not lost.
#pragma once

#include <string>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnSignature.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"

namespace pmdfe
{

// Holds one MDF-e as a tree of plain values with TMDFe at the root. Groups are nested by value or
// in lists, so a group is declared after the groups it contains. LerCamposArvore fills a group
// from its row table: it stores each text, number, date or code through a pointer to member and
// sets a row's Informado flag from whether the element had text. A member's name and type are
// therefore tied to its row. The payment items are shared with the event model, whose detEvento
// carries the same list.
struct TinfMDFe
{
    std::string Id;
    // GetVersaoStr turns 3 into 3.00 and 1 into 1.00. An unset 0 also comes out as 1.00, so the
    // output text alone cannot tell an unset version from layout 1.00.
    double versao = 0;
    // The attribute text versao="#0.00" (versao="1.00" when versao is 0 or less).
    std::string VersaoStr() const { return GetVersaoStr(); }
    // Returns the whole attribute, name and quotes included, ready to stand in an opening tag; a
    // caller that needs the bare number reads versao instead.
    std::string GetVersaoStr() const;
};

struct TinfMunCarregaCollectionItem
{
    // An IBGE municipality code has seven digits and begins with a state code of 11 or more, so an
    // int loses no leading zero.
    int cMunCarrega = 0;
    std::string xMunCarrega;
};
struct TinfPercursoCollectionItem
{
    std::string UFPer;
};
using TinfMunCarregaCollection = TZOVaObjectList<TinfMunCarregaCollectionItem>;
using TinfPercursoCollection = TZOVaObjectList<TinfPercursoCollectionItem>;

struct TIde
{
    int cUF = 0;
    TpcnTipoAmbiente tpAmb = taProducao;
    TTpEmitenteMDFe tpEmit = teTransportadora;
    // Unlike tpEmit, this code has a value for "none", so the default claims no kind of carrier.
    TTransportadorMDFe tpTransp = ttNenhum;
    std::string modelo;
    int serie = 0;
    int nMDF = 0;
    // The access key takes this code as eight digits, but an int drops leading zeros: 00001234 is
    // held as 1234 and must be padded again when the key is built.
    int cMDF = 0;
    // 0 is also a valid check digit, so the value alone does not show whether the digit was ever
    // calculated.
    int cDV = 0;
    TModalMDFe modal = moRodoviario;
    TDateTime dhEmi;
    TpcnTipoEmissao tpEmis = teNormal;
    TpcnProcessoEmissao procEmi = peAplicativoContribuinte;
    std::string verProc;
    std::string UFIni;
    std::string UFFim;
    TinfMunCarregaCollection infMunCarrega;
    // One item per state crossed between UFIni and UFFim. The item has no sequence number, so the
    // list order is the only record of the route.
    TinfPercursoCollection infPercurso;
    TDateTime dhIniViagem;
    TIndicador indCanalVerde = tiNao;
    TIndicador indCarregaPosterior = tiNao;
};

struct TenderEmit
{
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    // A postal code such as 01310100 is held as 1310100; its text form needs padding back to eight
    // digits.
    int CEP = 0;
    bool CEPInformado = false;
    std::string UF, fone, email;
};
struct Temit
{
    // One field serves two elements: a tcmCNPJCPF row takes CNPJ and falls back to CPF when that
    // is empty. It stays text because FormaAceita lets capital letters through, while punctuation
    // or lower case is refused.
    std::string CNPJCPF, IE, xNome, xFant;
    TenderEmit enderEmit;
};

// The same seal item serves lacRodo, lacUnidTransp, lacUnidCarga and the document's own lacres, so
// a change here reaches all four.
struct TlacresCollectionItem
{
    std::string nLacre;
};
using TlacresCollection = TZOVaObjectList<TlacresCollectionItem>;

struct TinfCIOTCollectionItem
{
    std::string CIOT, CNPJCPF;
};
struct TinfContrato
{
    std::string NroContrato; // "": no contract group
    double vContratoGlobal = 0;
};
struct TinfContratanteCollectionItem
{
    std::string xNome, CNPJCPF, idEstrangeiro;
    TinfContrato infContrato;
};
struct TdispCollectionItem
{
    std::string CNPJForn, CNPJPg, nCompra;
    double vValePed = 0;
    std::string tpValePed; // the voucher's device code as the layout spells it ("01" tag, "04" plate); "": none
};
struct TvalePed
{
    TZOVaObjectList<TdispCollectionItem> disp;
    std::string categCombVeic; // the vehicle's axle category code ("02" to "14"); "": none
};
struct TCompCollectionItem
{
    TComp tpComp = tcValePedagio;
    double vComp = 0;
    std::string xComp;
};
struct TInfPrazoCollectionItem
{
    int nParcela = 0;
    TDateTime dVenc;
    double vParcela = 0;
};
// The struct does not enforce the choice: filling PIX leaves codBanco, codAgencia and CNPJIPEF as
// they were, so code that switches the way of payment must clear the old one.
struct TinfBanc
{
    // One of three ways: bank and agency, the payment institution's CNPJ, or a PIX key.
    std::string codBanco, codAgencia, CNPJIPEF, PIX;
};
// Also the item of TDetEvento::infPag, so a change made for the road group affects the payment
// event too.
struct TinfPagCollectionItem
{
    std::string xNome, CNPJCPF, idEstrangeiro;
    TZOVaObjectList<TCompCollectionItem> Comp;
    double vContrato = 0;
    std::string indAltoDesemp; // "1": a high-performance transport operation; "": none
    TIndPag indPag = TIndPag::ipVista;
    double vAdiant = 0; // the advance paid (0: none)
    // An element holding 0.00 gives vAdiant 0 with this flag true, an absent one gives 0 with
    // false. Assigning vAdiant in code does not touch the flag.
    bool vAdiantInformado = false;
    std::string indAntecipaAdiant; // "1": the advance may be anticipated; "": none
    TZOVaObjectList<TInfPrazoCollectionItem> infPrazo;
    std::string tpAntecip; // how the instalments may be anticipated ("0" to "2"); "": none
    TinfBanc infBanc;
};
using TinfCIOTCollection = TZOVaObjectList<TinfCIOTCollectionItem>;
using TinfContratanteCollection = TZOVaObjectList<TinfContratanteCollectionItem>;
using TdispCollection = TZOVaObjectList<TdispCollectionItem>;
using TCompCollection = TZOVaObjectList<TCompCollectionItem>;
using TInfPrazoCollection = TZOVaObjectList<TInfPrazoCollectionItem>;
using TinfPagCollection = TZOVaObjectList<TinfPagCollectionItem>;

struct TinfANTT
{
    // Separate from Trodo::RNTRC, which belongs to layout 1.00; filling one does not fill the
    // other. The same holds for the two valePed groups.
    std::string RNTRC;
    TinfCIOTCollection infCIOT;
    TinfContratanteCollection infContratante;
    TvalePed valePed;
    TinfPagCollection infPag;
};

struct Tprop
{
    std::string CNPJCPF, RNTRC, xNome, IE, UF;
    TpcteProp tpProp = tpTACAgregado;
};
struct TcondutorCollectionItem
{
    std::string xNome, CPF;
};
using TcondutorCollection = TZOVaObjectList<TcondutorCollectionItem>;

struct TveicTracao
{
    std::string cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    bool capKGInformado = false, capM3Informado = false;
    Tprop prop;
    TcondutorCollection condutor;
    TpcteTipoRodado tpRod = trNaoAplicavel;
    TpcteTipoCarroceria tpCar = tcNaoAplicavel;
    std::string UF;
};
// Close to TveicTracao but without drivers, tpRod or a flag for capKG, so a capKG of 0 here does
// not show whether the element stood in the document.
struct TveicReboqueCollectionItem
{
    std::string cInt, placa, RENAVAM;
    int tara = 0, capKG = 0, capM3 = 0;
    bool capM3Informado = false;
    Tprop prop;
    TpcteTipoCarroceria tpCar = tcNaoAplicavel;
    std::string UF;
};
using TveicReboqueCollection = TZOVaObjectList<TveicReboqueCollectionItem>;

struct Trodo
{
    std::string RNTRC; // layout 1.00
    std::string CIOT;  // layout 1.00
    TinfANTT infANTT;
    TveicTracao veicTracao;
    TveicReboqueCollection veicReboque;
    TvalePed valePed; // layout 1.00
    std::string codAgPorto;
    TlacresCollection lacRodo;
};

// Aircraft marks are letters as well as digits ("PR", "ABC").
struct Taereo
{
    std::string nac, matr, nVoo, cAerEmb, cAerDes;
    TDateTime dVoo;
};

struct TinfTermCarregCollectionItem
{
    std::string cTermCarreg, xTermCarreg;
};
struct TinfTermDescarregCollectionItem
{
    std::string cTermDescarreg, xTermDescarreg;
};
struct TinfEmbCombCollectionItem
{
    std::string cEmbComb, xBalsa;
};
struct TinfUnidCargaVaziaCollectionItem
{
    std::string idUnidCargaVazia;
    TpcnUnidCarga tpUnidCargaVazia = ucContainer;
};
struct TinfUnidTranspVaziaCollectionItem
{
    std::string idUnidTranspVazia;
    TpcnUnidTransp tpUnidTranspVazia = utRodoTracao;
};
using TinfTermCarregCollection = TZOVaObjectList<TinfTermCarregCollectionItem>;
using TinfTermDescarregCollection = TZOVaObjectList<TinfTermDescarregCollectionItem>;
using TinfEmbCombCollection = TZOVaObjectList<TinfEmbCombCollectionItem>;
using TinfUnidCargaVaziaCollection = TZOVaObjectList<TinfUnidCargaVaziaCollectionItem>;
using TinfUnidTranspVaziaCollection = TZOVaObjectList<TinfUnidTranspVaziaCollectionItem>;
struct Taquav
{
    std::string CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar, nViagem, cPrtEmb, cPrtDest, prtTrans;
    TTipoNavegacao tpNav = tnInterior;
    TinfTermCarregCollection infTermCarreg;
    TinfTermDescarregCollection infTermDescarreg;
    TinfEmbCombCollection infEmbComb;
    TinfUnidCargaVaziaCollection infUnidCargaVazia;
    TinfUnidTranspVaziaCollection infUnidTranspVazia;
    std::string MMSI; // the ship's maritime mobile service identity (nine digits); "": none
};

struct TvagCollectionItem
{
    double pesoBC = 0, pesoR = 0;
    std::string tpVag, serie;
    // nSeq is a stored value; adding, removing or moving items in the list does not renumber it.
    int nVag = 0, nSeq = 0;
    double TU = 0;
};
using TvagCollection = TZOVaObjectList<TvagCollectionItem>;
struct Tferrov
{
    std::string xPref;
    TDateTime dhTrem;
    std::string xOri, xDest;
    // Stored apart from the list, so adding to vag does not change it.
    int qVag = 0;
    TvagCollection vag;
};

struct TinfUnidCargaCollectionItem
{
    TpcnUnidCarga tpUnidCarga = ucContainer;
    std::string idUnidCarga;
    TlacresCollection lacUnidCarga;
    double qtdRat = 0;
    bool qtdRatInformado = false;
};
using TinfUnidCargaCollection = TZOVaObjectList<TinfUnidCargaCollectionItem>;
// Units nest two levels deep: a transport unit holds its own seals and its cargo units, and each
// cargo unit holds seals again. Every kind of document under a municipality uses this same list
// type.
struct TinfUnidTranspCollectionItem
{
    TpcnUnidTransp tpUnidTransp = utRodoTracao;
    std::string idUnidTransp;
    TlacresCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    double qtdRat = 0;
    bool qtdRatInformado = false;
};
using TinfUnidTranspCTeCollection = TZOVaObjectList<TinfUnidTranspCollectionItem>;
struct TPeriCollectionItem
{
    std::string nONU, xNomeAE, xClaRisco, grEmb, qTotProd, qVolTipo;
};
using TPeriCTeCollection = TZOVaObjectList<TPeriCollectionItem>;
struct TinfEntregaParcial
{
    double qtdTotal = 0, qtdParcial = 0;
    // This one flag stands for both quantities; qtdParcial has none of its own.
    bool qtdTotalInformado = false; // the group stood in the document read
};

struct TinfCTeCollectionItem
{
    // An access key has 44 digits, more than any built-in integer type can hold, so it stays text.
    std::string chCTe, SegCodBarra, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
    TinfEntregaParcial infEntregaParcial;
};
struct TinfCTCollectionItem
{
    std::string nCT;
    int serie = 0, subser = 0;
    TDateTime dEmi;
    double vCarga = 0;
    TinfUnidTranspCTeCollection infUnidTransp;
};
struct TinfNFeCollectionItem
{
    std::string chNFe, SegCodBarra, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
struct TinfNFCollectionItem
{
    std::string CNPJ, UF;
    int nNF = 0, serie = 0;
    TDateTime dEmi;
    double vNF = 0;
    int PIN = 0;
    TinfUnidTranspCTeCollection infUnidTransp;
};
struct TinfMDFeTranspCollectionItem
{
    std::string chMDFe, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
using TinfCTeCollection = TZOVaObjectList<TinfCTeCollectionItem>;
using TinfCTCollection = TZOVaObjectList<TinfCTCollectionItem>;
using TinfNFeCollection = TZOVaObjectList<TinfNFeCollectionItem>;
using TinfNFCollection = TZOVaObjectList<TinfNFCollectionItem>;
using TinfMDFeTranspCollection = TZOVaObjectList<TinfMDFeTranspCollectionItem>;
struct TinfMunDescargaCollectionItem
{
    int cMunDescarga = 0;
    std::string xMunDescarga;
    TinfCTeCollection infCTe;
    TinfCTCollection infCT;
    TinfNFeCollection infNFe;
    TinfNFCollection infNF;
    TinfMDFeTranspCollection infMDFeTransp;
};
using TinfMunDescargaCollection = TZOVaObjectList<TinfMunDescargaCollectionItem>;
struct TinfDoc
{
    TinfMunDescargaCollection infMunDescarga;
};

struct TAverCollectionItem
{
    std::string nAver;
};
using TAverCollection = TZOVaObjectList<TAverCollectionItem>;
struct TSegCollectionItem
{
    TRspSegMDFe respSeg = rsEmitente;
    std::string CNPJCPF, xSeg, CNPJ, nApol;
    TAverCollection aver;
};
using TSegCollection = TZOVaObjectList<TSegCollectionItem>;

struct Ttot
{
    // The model does not count these from infDoc. With two municipalities holding 3 and 4 infCTe
    // items, qCTe stays at 0 until someone sets it to 7.
    int qCTe = 0, qCT = 0, qNFe = 0, qNF = 0, qMDFe = 0;
    bool qCTeInformado = false, qCTInformado = false, qNFeInformado = false, qNFInformado = false,
         qMDFeInformado = false;
    double vCarga = 0;
    TUnidMed cUnid = uM3;
    double qCarga = 0;
};

struct TautXMLCollectionItem
{
    std::string CNPJCPF;
};
using TautXMLCollection = TZOVaObjectList<TautXMLCollectionItem>;

struct TinfAdic
{
    std::string infAdFisco, infCpl;
};
struct TinfRespTec
{
    std::string CNPJ, xContato, email, fone;
    int idCSRT = 0;
    // The hash is calculated over the CSRT and the access key together, so a changed key needs a
    // new hash.
    std::string hashCSRT;
};
// The taxpayer's request for a fiscal note (NFF); "": none.
struct TinfSolicNFF
{
    std::string xSolic;
};
struct TinfMDFeSupl
{
    std::string qrCodMDFe;
};
struct TinfLocal
{
    int CEP = 0;
    bool CEPInformado = false;
    double latitude = 0, longitude = 0;
};
struct TprodPred
{
    TCarga tpCarga = tcGranelSolido;
    std::string xProd, cEAN, NCM;
    TinfLocal infLocalCarrega, infLocalDescarrega;
};

class TMDFe
{
public:
    TMDFe() = default;
    // Deleting the copy also leaves the class without a move, so a TMDFe is passed by reference or
    // pointer and cannot be an element of a vector that grows.
    TMDFe(const TMDFe &) = delete;
    TMDFe &operator=(const TMDFe &) = delete;

    TinfMDFe infMDFe;
    TIde Ide;
    Temit emit;
    // The four transport groups exist side by side, and changing Ide.modal neither selects nor
    // clears one; data left in another group stays there.
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    TSegCollection seg;
    Ttot tot;
    TlacresCollection lacres;
    TautXMLCollection autXML;
    TinfAdic infAdic;
    TinfRespTec infRespTec;
    TinfSolicNFF infSolicNFF;
    // In the layout this group stands beside infMDFe, outside the signed element, so the signature
    // does not cover its text.
    TinfMDFeSupl infMDFeSupl;
    TprodPred prodPred;
    TProcMDFe procMDFe;
    TSignature signature;
};

} // namespace pmdfe
