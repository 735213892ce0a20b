// pnfsRetornos.h - the readers of the providers' answers: the batch receipt (TretEnvLote), the batch situation
// (TretSitLote) and the NFS-e lists that queries and generations return (TRetornoNFSe).
//
// The caller puts the extracted answer into Leitor.Arquivo and the provider into Provedor, then calls LerXml once.
// A reader never raises for a malformed answer: it keeps what it read and returns false. The ABRASF family reads
// every provider whose answer follows the national model; SOAP faults are read for every provider.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/common/pcnLeitor.h"
#include "fiscal/nfse/model/pnfsNFSe.h"

struct TMsgRetorno
{
    std::string Codigo;
    std::string Mensagem;
    std::string Correcao;
    TMsgRetornoIdentificacaoRps IdentificacaoRps;
    TChaveNFeRPS ChaveNFeRPS;
};

struct TInfRec
{
    std::string NumeroLote;
    TDateTime DataRecebimento;
    std::string Protocolo;
    std::string Sucesso;
    std::vector<TMsgRetorno> MsgRetorno;
    TInformacoesLote InformacoesLote; // SP and NotaBlu only
    std::vector<TChaveNFeRPS> ListaChaveNFeRPS;
};

class TretEnvLote
{
public:
    TLeitor Leitor;
    TInfRec InfRec;
    TnfseProvedor Provedor = proNenhum;
    bool LerXml();

private:
    // One reader per provider family, chosen by LerXml, which reads the SOAP faults after it.
    using TLeitura = bool (TretEnvLote::*)(const std::string &);
    static TLeitura Leitor_(const TEscolhasLeitura &Escolhas);
    bool LerXml_ABRASF(const std::string &texto);
    bool LerXML_proAssessorPublica(const std::string &texto);
    bool LerXml_proISSDSF(const std::string &texto);
    bool LerXml_proCTA(const std::string &texto);
    bool LerXml_proEquiplano(const std::string &texto);
    bool LerXML_proFriburgo(const std::string &texto);
    bool LerXml_proInfisc(const std::string &texto);
    bool LerXml_proEL(const std::string &texto);
    bool LerXml_proNFSeBrasil(const std::string &texto);
    bool LerXml_proGoverna(const std::string &texto);
    bool LerXml_proCONAM(const std::string &texto);
    bool LerXml_proSP(const std::string &texto);
    bool LerXML_proSmarapd(const std::string &texto);
    bool LerXML_proIPM(const std::string &texto);
    bool LerXML_proGiap(const std::string &texto);
    bool LerXML_proSiat(const std::string &texto);
    bool LerDSF(const std::string &texto, bool TextoDoEnvio);
    bool LerFamilia(bool (*Familia)(const std::string &, TInfRec &), const std::string &texto);
};

// A message of the batch-status answer; Infisc's also name the note's access key and the batch's situation.
struct TMsgRetornoSit : TMsgRetorno
{
    TMsgRetornoSit() = default;
    TMsgRetornoSit(TMsgRetorno m, std::string chvAcesso = {}, std::string situacao = {})
        : TMsgRetorno(std::move(m)), chvAcessoNFSe(std::move(chvAcesso)), sit(std::move(situacao))
    {}
    std::string chvAcessoNFSe;
    std::string sit;
};

struct TInfSit
{
    std::string NumeroLote;
    std::string Situacao;
    std::string Sucesso;
    std::vector<TMsgRetornoSit> MsgRetorno;
};

class TretSitLote
{
public:
    TLeitor Leitor;
    TInfSit InfSit;
    TnfseProvedor Provedor = proNenhum;
    bool LerXml();

private:
    bool LerFamilia(const std::string &texto);
};

// A list that owns its items, in reading order: New appends an empty item and gives it to be filled; Add is the
// same; Items gives the item at an index, which must exist.
template <class T>
class TColecaoRetorno : public std::vector<T>
{
public:
    T &New()
    {
        this->emplace_back();
        return this->back();
    }
    T &Add() { return New(); }
    T &Items(size_t i) { return this->at(i); }
    const T &Items(size_t i) const { return this->at(i); }
};

struct TCompNFSe
{
    std::unique_ptr<TNFSe> NFSe = std::make_unique<TNFSe>();
    // Kept beside the invoice for the answers that carry them; the list reader fills only NFSe.
    TConfirmacaoCancelamento NFSeCancelamento;
    TSubstituicaoNfse NFSeSubstituicao;
};

using TLerListaNFSeCollectionItem = TCompNFSe;
using TLerListaNFSeCollection = TColecaoRetorno<TLerListaNFSeCollectionItem>;
using TMsgRetornoNFSeCollectionItem = TMsgRetorno;
using TMsgRetornoNFSeCollection = TColecaoRetorno<TMsgRetornoNFSeCollectionItem>;

struct TListaNFSe
{
    TLerListaNFSeCollection CompNFSe;
    TMsgRetornoNFSeCollection MsgRetorno;
    std::string Sucesso;
    TChaveNFeRPS ChaveNFeRPS; // a key some families return outside any invoice
};

class TRetornoNFSe
{
public:
    TLeitor Leitor;
    // The answer as it came, before the CDATA of the SOAP body became text; when given, an invoice that holds a
    // comment or CDATA in it is refused as in Leitor.Arquivo.
    std::string ArquivoComCData;
    TnfseProvedor Provedor = proNenhum;
    bool TabServicosExt = false;
    std::string PathIniCidades;
    TListaNFSe ListaNFSe;
    std::string Situacao;  // of the batch, when the answer is a batch query's
    std::string Protocolo; // of the answer; "0" when it carries none
    bool LerXml();
};

using TMsgRetornoAbreSessaoCollectionItem = TMsgRetorno;
using TMsgRetornoAbreSessaoCollection = TColecaoRetorno<TMsgRetornoAbreSessaoCollectionItem>;

// The open-session answer: the session hash and the provider's messages (EL only).
struct TInfAbrirSessao
{
    std::string HashIdent;
    TMsgRetornoAbreSessaoCollection MsgRetorno;
};

class TretAbrirSessao
{
public:
    TLeitor Leitor;
    TInfAbrirSessao InfAbrirSessao;
    TnfseProvedor Provedor = proNenhum;
    bool LerXml();
    bool LerXML_proEL();
};

struct TNotaCancelada
{
    std::string NumeroNota;
    std::string CodigoVerficacao;
    std::string InscricaoMunicipalPrestador;
};

using TMsgRetornoCancCollectionItem = TMsgRetorno;
using TMsgRetornoCancCollection = TColecaoRetorno<TMsgRetornoCancCollectionItem>;
using TNotasCanceladasCollectionItem = TNotaCancelada;
using TNotasCanceladasCollection = TColecaoRetorno<TNotasCanceladasCollectionItem>;

struct TInfCanc
{
    TPedidoCancelamento Pedido;
    TDateTime DataHora;
    std::string Confirmacao;
    std::string Sucesso;
    std::string Protocolo;
    std::string MsgCanc;
    TMsgRetornoCancCollection MsgRetorno;
    TNotasCanceladasCollection NotasCanceladas;
    TInformacoesLote InformacoesLote;
};

// The cancellation answer, read by the provider's family. A provider's success signal is read only where the
// answer gives it: a date, a success flag of the provider's own, never a word found anywhere in an error.
class TretCancNFSe
{
public:
    TLeitor Leitor;
    TInfCanc InfCanc;
    TnfseProvedor Provedor = proNenhum;
    bool LerXml();

private:
    bool LerXml_ABRASF(const std::string &texto);
    bool LerXml_proISSDSF(const std::string &texto);
    bool LerXML_proEquiplano(const std::string &texto);
    bool LerXml_proInfisc(const std::string &texto);
    bool LerXml_proEL(const std::string &texto);
    bool LerXml_proSMARAPD(const std::string &texto);
    bool LerXml_proAssessorPublico(const std::string &texto);
    bool LerXml_proNFSeBrasil(const std::string &texto);
    bool LerXml_proSiat(const std::string &texto);
    bool LerXml_proSP(const std::string &texto);
    bool LerXml_proCONAM(const std::string &texto);
    bool LerXML_proEGoverneISS(const std::string &texto);
    bool LerXml_proGoverna(const std::string &texto);
    bool LerXml_proIPM(const std::string &texto);
    bool LerXml_proGIAP(const std::string &texto);
};

// The substitution answer: the provider's messages and SOAP faults, and the notes that replace the cancelled one.
// The families whose substitution answer has no reading of its own (ISSDSF, Siat, Equiplano, EL, Infisc, NFSe Brasil)
// read nothing and return false.
class TretSubsNFSe
{
public:
    TLeitor Leitor;
    std::vector<TMsgRetorno> MsgRetorno;
    std::vector<TNotaCancelada> NotaSubstituidora;
    TnfseProvedor Provedor = proNenhum;
    bool LerXml();

private:
    bool LerXml_ABRASF(const std::string &texto);
    bool LerXml_proISSDSF();
    bool LerXML_proEquiplano();
    bool LerXML_proInfisc();
    bool LerXML_proEL();
    bool LerXml_proNFSeBrasil();
    bool LerXml_proSiat();
};

// The answer text cleaned as the readers read it: namespace prefixes, xml:lang and the answers' fixed namespaces
// removed.
std::string LimparRetorno(const std::string &xml, TnfseProvedor Provedor);
