// ZOVaNFSeConfiguracoes.h - the settings of the NFS-e engine: the common configuration with the NFS-e general and
// file groups, the municipality and its provider, and what the city file ("Cidades.ini") and the provider's file
// ("<provider>.ini") say of the provider's protocol.
//
// Setting CodigoMunicipio to a code other than 0 reads both files at once (SetConfigMunicipio); a failure raises
// std::runtime_error with the Portuguese message and leaves every setting as it was before the read. The files
// are INI texts: a byte-order mark decides UTF-8 or UTF-16, otherwise well-formed UTF-8 or Windows-1252; names compare
// without regard to case and the first of repeated sections or keys is the one read; Booleans are integers ("True"
// reads as the default); numbered "TextoN" keys join into one template up to the first missing, empty or "FIM" key.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

struct TConfigGeral
{
    std::string VersaoSoap;
    std::string Prefixo2;
    std::string Prefixo3;
    std::string Prefixo4;
    std::string Identificador;
    std::string QuebradeLinha;
    std::string RetornoNFSe;
    std::string ProLinkNFSe;
    std::string HomLinkNFSe;
    std::string DadosSenha;
    bool UseCertificateHTTP = false;
};

struct TConfigNameSpace
{
    std::string Producao;
    std::string Homologacao;
};

struct TConfigAssinar
{
    bool RPS = false, Lote = false, URI = false, ConsSit = false, ConsLote = false, ConsNFSeRps = false,
         ConsNFSe = false, Cancelar = false, RpsGerar = false, LoteGerar = false, Substituir = false,
         AbrirSessao = false, FecharSessao = false;
};

struct TConfigXML
{
    std::string Layout;
    std::string VersaoDados;
    std::string VersaoXML;
    std::string NameSpace;
    bool CabecalhoStr = false;
    bool DadosStr = false;
    std::string VersaoAtrib;
};

struct TConfigSchemas
{
    bool Validar = false;
    std::string DefTipos, Cabecalho, ServicoTeste, ServicoEnviar, ServicoConSit, ServicoConLot, ServicoConRps,
        ServicoConSeqRps, ServicoConNfse, ServicoCancelar, ServicoGerar, ServicoEnviarSincrono, ServicoSubstituir,
        ServicoAbrirSessao, ServicoFecharSessao;
};

struct TConfigSoapAction
{
    std::string Teste, Recepcionar, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono, Substituir,
        AbrirSessao, FecharSessao;
};

struct TConfigURL
{
    std::string HomRecepcaoLoteRPS, HomConsultaLoteRPS, HomConsultaNFSeRPS, HomConsultaSitLoteRPS, HomConsultaSeqRPS,
        HomConsultaNFSe, HomCancelaNFSe, HomGerarNFSe, HomRecepcaoSincrono, HomSubstituiNFSe, HomAbrirSessao,
        HomFecharSessao;
    std::string ProRecepcaoLoteRPS, ProConsultaLoteRPS, ProConsultaSeqRPS, ProConsultaNFSeRPS, ProConsultaSitLoteRPS,
        ProConsultaNFSe, ProCancelaNFSe, ProGerarNFSe, ProRecepcaoSincrono, ProSubstituiNFSe, ProAbrirSessao,
        ProFecharSessao;
};

// One operation's message: the envelope template and the names of its elements.
struct TParamEnvelope
{
    std::string Envelope;
    bool IncluiEncodingCab = false;
    bool IncluiEncodingDados = false;
    bool CabecalhoStr = false;
    bool DadosStr = false;
    std::string TagGrupo;
    std::string TagElemento;
    std::string DocElemento;
    std::string InfElemento;
    // The namespace attributes the provider declares on this request in place of the message's own ("" for those).
    std::string NameSpace;
};

struct TConfigEnvelope
{
    std::string CabecalhoMsg;
    TParamEnvelope Recepcionar, Teste, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono,
        Substituir, AbrirSessao, FecharSessao;
};

struct TConfigGrupoMsgRet
{
    std::string GrupoMsg, Recepcionar, ConsSit, ConsLote, ConsNFSeRps, ConsNFSe, Cancelar, Gerar, RecSincrono,
        Substituir, AbrirSessao, FecharSessao;
};

struct TConfigRemover
{
    bool QuebradeLinhaRetorno = false;
    bool EComercial = false;
    bool Tabulacao = false;
    bool TagQuebradeLinhaUnica = false;
    bool TagTransform = false;
};

struct TDadosSenhaParamsCollectionItem
{
    std::string Param;
    std::string Conteudo;
};

struct TDadosEmitente
{
    std::string NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
        CodigoMunicipio, Telefone, Email;
    void Assign(const TDadosEmitente &Source) { *this = Source; }
};

struct TEmitenteConfNFSe
{
    std::string CNPJ, InscMun, RazSocial, WebUser, WebSenha, WebFraseSecr, WebChaveAcesso;
    TZOVaObjectList<TDadosSenhaParamsCollectionItem> DadosSenhaParams;
    TDadosEmitente DadosEmitente;
    // The seven texts and the emitter data; the credential parameters are not copied.
    void Assign(const TEmitenteConfNFSe &Source);
};

// What the city and provider files put into the settings, kept together so a failed read changes none of it.
struct TConfigMunicipio
{
    TnfseProvedor Provedor = proNenhum;
    std::string xProvedor, xMunicipio, xUF, xNomeURL_H, xNomeURL_P, xLinkURL_H, xLinkURL_P, Banco_P, Banco_H;
    TConfigGeral ConfigGeral;
    TConfigRemover ConfigRemover;
    TConfigNameSpace ConfigNameSpace;
    TConfigAssinar ConfigAssinar;
    TConfigXML ConfigXML;
    TConfigSchemas ConfigSchemas;
    TConfigSoapAction ConfigSoapAction;
    TConfigURL ConfigURL;
    TConfigEnvelope ConfigEnvelope;
    TConfigGrupoMsgRet ConfigGrupoMsgRet;
};

class TGeralConfNFSe : public TGeralConf
{
public:
    explicit TGeralConfNFSe(TConfiguracoes *AOwner) : TGeralConf(AOwner) {}
    void Assign(const TGeralConf &De) override;

    int CodigoMunicipio() const { return FCodigoMunicipio; }
    // A code other than 0 reads the city and provider files at once; their failure reaches the caller.
    void setCodigoMunicipio(int v);
    void SetConfigMunicipio();

    TnfseProvedor Provedor() const { return F.Provedor; }
    const std::string &xProvedor() const { return F.xProvedor; }
    const std::string &xMunicipio() const { return F.xMunicipio; }
    const std::string &xUF() const { return F.xUF; }
    const std::string &xNomeURL_H() const { return F.xNomeURL_H; }
    const std::string &xNomeURL_P() const { return F.xNomeURL_P; }
    const std::string &xLinkURL_H() const { return F.xLinkURL_H; }
    const std::string &xLinkURL_P() const { return F.xLinkURL_P; }
    const std::string &Banco_P() const { return F.Banco_P; }
    const std::string &Banco_H() const { return F.Banco_H; }
    const TConfigGeral &ConfigGeral() const { return F.ConfigGeral; }
    const TConfigRemover &ConfigRemover() const { return F.ConfigRemover; }
    const TConfigNameSpace &ConfigNameSpace() const { return F.ConfigNameSpace; }
    const TConfigAssinar &ConfigAssinar() const { return F.ConfigAssinar; }
    const TConfigXML &ConfigXML() const { return F.ConfigXML; }
    const TConfigSchemas &ConfigSchemas() const { return F.ConfigSchemas; }
    const TConfigSoapAction &ConfigSoapAction() const { return F.ConfigSoapAction; }
    const TConfigURL &ConfigURL() const { return F.ConfigURL; }
    const TConfigEnvelope &ConfigEnvelope() const { return F.ConfigEnvelope; }
    const TConfigGrupoMsgRet &ConfigGrupoMsgRet() const { return F.ConfigGrupoMsgRet; }

    std::string SenhaWeb;
    std::string UserWeb;
    std::string CNPJPrefeitura;
    bool ConsultaLoteAposEnvio = false;
    // After an accepted cancellation the note is asked again (by its RPS, or by its number where the provider's row
    // says so), so it carries the provider's cancelled state; off, the cancellation's answer is the whole answer.
    bool ConsultaAposCancelamento = true;
    std::string PathIniCidades;  // empty: the program's folder, stored here after the first read
    std::string PathIniProvedor; // empty: the program's folder
    TEmitenteConfNFSe Emitente;

private:
    int FCodigoMunicipio = 0;
    TConfigMunicipio F;
};

class TArquivosConfNFSe : public TArquivosConf
{
public:
    explicit TArquivosConfNFSe(TConfiguracoes *AOwner) : TArquivosConf(AOwner) {}
    void Assign(const TArquivosConf &De) override;

    bool EmissaoPathNFSe = false;
    bool SalvarApenasNFSeProcessadas = false;
    std::string PathGer;
    std::string PathRPS;
    std::string PathNFSe;
    std::string PathCan;
    bool NomeLongoNFSe = false;
    bool TabServicosExt = false;

    std::string GetPathGer(TDateTime Data = TDateTime(), const std::string &CNPJ = "", const std::string &IE = "");
    std::string GetPathRPS(TDateTime Data = TDateTime(), const std::string &CNPJ = "", const std::string &IE = "");
    std::string GetPathNFSe(TDateTime Data = TDateTime(), const std::string &CNPJ = "", const std::string &IE = "");
    std::string GetPathCan(TDateTime Data = TDateTime(), const std::string &CNPJ = "", const std::string &IE = "");

private:
    std::string pastaOuGer(const std::string &Pasta, const std::string &Literal, TDateTime Data,
                           const std::string &CNPJ, const std::string &IE);
};

class TConfiguracoesNFSe : public TConfiguracoes
{
public:
    explicit TConfiguracoesNFSe(TZOVaDFe *AOwner = nullptr);
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfNFSe>(this); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override { return std::make_unique<TArquivosConfNFSe>(this); }
    // Geral, WebServices, Certificados and Arquivos; RespTec stays.
    void Assign(const TConfiguracoes &De) override;

    TGeralConfNFSe &Geral() const { return static_cast<TGeralConfNFSe &>(TConfiguracoes::Geral()); }
    TArquivosConfNFSe &Arquivos() const { return static_cast<TArquivosConfNFSe &>(TConfiguracoes::Arquivos()); }
};

// The provider of an IBGE city code in the city file of the folder ("ISSFortaleza" gets no alias here).
// Raises std::runtime_error "Arquivo de Parâmetro não encontrado: <path>" without the file.
TnfseProvedor ProvedorDoMunicipio(const std::string &PastaCidades, const std::string &CodCidade);

// The built-in services table of the NFS-e engine (addresses come from the provider files, not from it).
extern const char *const ZOVaNFSeServicosTexto;
