// pcnDistDFeInt.h - the national distribution of fiscal documents (distDFeInt and its answer), shared by the NF-e
// and MDF-e engines.
//
// The request's wrapping group, namespace, key query names and the cUFAutor flag are construction parameters; the
// answer reader takes the document kind ("NFe", "MDFe") and derives every kind-dependent name from it. An NSU goes
// as its value in fifteen digits (up to fifteen digits are carried, not only those a 32-bit integer holds).
// LerXml gives false only when retDistDFeInt is missing; corrupt Base64, a failed or oversized decompression, an
// unknown schema name or an unreadable value raise std::runtime_error with the message, after the items read.
#pragma once

#include <cstdint>
#include <string>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "fiscal/common/pcnConsStatServ.h"

class TDistDFeInt
{
public:
    TDistDFeInt(std::string versao, std::string nameSpace, std::string grupoEnvelope, std::string tagConsChave,
                std::string tagChave, bool gerarcUFAutor);

    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    int cUFAutor = 0;
    std::string CNPJCPF;
    std::string ultNSU;
    std::string NSU;
    std::string Chave;

    bool GerarXML();
    std::string ObterNomeArquivo() const; // local "yyyymmddhhnnss" + "-con-dist-dfe.xml"

private:
    std::string fVersao, fNameSpace, fGrupoEnvelope, fTagConsChave, fTagChave;
    bool fGerarcUFAutor;
};

class TresDFe
{
public:
    std::string chDFe;
    std::string CNPJCPF;
    std::string xNome;
    std::string IE;
    TDateTime dhEmi;
    TpcnTipoNFe tpNF = tnEntrada;
    Currency vNF;
    std::string digVal;
    TDateTime dhRecbto;
    std::string nProt;
    TSituacaoDFe cSitDFe = snAutorizado;
};

class TresEvento
{
public:
    int cOrgao = 0;
    std::string CNPJCPF;
    std::string chDFe;
    TDateTime dhEvento;
    TpcnTpEvento tpEvento = teNaoMapeado;
    int8_t nSeqEvento = 0;
    std::string xEvento;
    TDateTime dhRecbto;
    std::string nProt;
};

class TDetEventoCTe
{
public:
    std::string chCTe;
    TpcteModal modal = mdRodoviario;
    TDateTime dhEmi;
    std::string nProt;
    TDateTime dhRecbto;
};

class TDetEventoEmit
{
public:
    std::string CNPJ;
    std::string IE;
    std::string xNome;
};

class TitensAverbadosCollectionItem
{
public:
    TDateTime dhEmbarque;
    TDateTime dhAverbacao;
    std::string nDue;
    int nItem = 0;
    int nItemDue = 0;
    int qItem = 0;
    int motAlteracao = 0;
};
using TitensAverbadosCollection = TColecaoDFe<TitensAverbadosCollectionItem>;

class TprocEvento_DetEvento
{
public:
    std::string versao;
    std::string descEvento;
    std::string nProt;
    std::string xJust;
    std::string xCorrecao;
    int tpAutor = 0;
    std::string verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit emit;
    TitensAverbadosCollection itensAverbados;

    void setItensAverbados(const TitensAverbadosCollection &lista) { itensAverbados.Assign(lista); }
};

class TprocEvento_RetInfEvento
{
public:
    std::string Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    std::string chDFe;
    TpcnTpEvento tpEvento = teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest;
    std::string emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento;
    std::string nProt;
};

class TprocEvento
{
public:
    std::string Id;
    int cOrgao = 0;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string CNPJ;
    std::string chDFe;
    TDateTime dhEvento;
    TpcnTpEvento tpEvento = teNaoMapeado;
    int nSeqEvento = 0;
    std::string verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

class TdocZipCollectionItem
{
public:
    std::string NSU;
    TSchemaDFe schema = schresNFe;
    std::string InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    std::string XML;
    std::string NomeArq;
};
using TdocZipCollection = TColecaoDFe<TdocZipCollectionItem>;

class TRetDistDFeInt
{
public:
    explicit TRetDistDFeInt(std::string tipoDFe) : fTipoDFe(std::move(tipoDFe)) {}

    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    TDateTime dhResp;
    std::string ultNSU;
    std::string maxNSU;
    TdocZipCollection docZip;
    std::string XML;

    void setDocZip(const TdocZipCollection &lista) { docZip.Assign(lista); }
    bool LerXml();
    bool LerXMLFromFile(const std::string &CaminhoArquivo);

private:
    void lerDocumento(TdocZipCollectionItem &item, const std::string &xml);
    std::string fTipoDFe;
};

// The gzip (or zlib) stream inflated; raises std::runtime_error when it is corrupt or would pass `limite` bytes.
std::string DescompactarGZip(std::string_view dados, size_t limite = 64u << 20);
// gzip (RFC 1952) at the default level with no file name, modification time 0 and operating system 255, so that
// the same text always gives the same bytes.
std::string CompactarGZip(std::string_view dados);
