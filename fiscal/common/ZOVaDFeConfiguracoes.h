// ZOVaDFeConfiguracoes.h
//   The settings of one fiscal engine in five groups (Geral, WebServices, Certificados, Arquivos, RespTec), the
//   services-table source and the folder rules of saved files; plus the small in-memory INI document they use.
//
// Settings that the SSL facade also holds are forwarded to the engine's facade by their setters. Secrets: the
// certificate password is held scrambled and unscrambled on each read; in an INI, secrets are written only
// encrypted with ChaveCryptINI (AES-256-GCM under a key derived from it, then Base64): without a key the
// certificate, proxy and CSRT passwords are not written at all.
// Raises EZOVaDFeException for a missing parameter file and for choices the facade refuses.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnTimeZone.h"

class TZOVaDFe;

// In-memory INI document: sections and keys compared without regard to case, kept in order of first writing.
class TMemIniFile
{
public:
    // Raises EZOVaDFeException naming the line for a line that holds a NUL byte: no value is read around it.
    void SetStrings(const std::vector<std::string> &linhas);
    std::vector<std::string> GetStrings() const; // an empty line after each section
    bool SectionExists(const std::string &secao) const;
    std::vector<std::string> ReadSection(const std::string &secao) const; // the key names
    bool ValueExists(const std::string &secao, const std::string &chave) const;
    std::string ReadString(const std::string &secao, const std::string &chave, const std::string &padrao) const;
    int ReadInteger(const std::string &secao, const std::string &chave, int padrao) const;
    bool ReadBool(const std::string &secao, const std::string &chave, bool padrao) const;
    void WriteString(const std::string &secao, const std::string &chave, const std::string &valor);
    void WriteInteger(const std::string &secao, const std::string &chave, int valor);
    void WriteBool(const std::string &secao, const std::string &chave, bool valor);
    void Clear() { fSecoes.clear(); }

private:
    struct Secao
    {
        std::string nome;
        std::vector<std::pair<std::string, std::string>> valores;
    };
    const Secao *Achar(const std::string &secao) const;
    Secao &Obter(const std::string &secao);
    std::vector<Secao> fSecoes;
};

// Built-in services tables, by resource name; each engine registers its own compiled-in text.
void RegistrarServicosInternos(const std::string &nomeRecurso, const std::string &texto);

enum TTagOrdenacaoPath
{
    opNenhum,
    opCNPJ,
    opModelo,
    opData,
    opLiteral,
    opIE
};

class TOrdenacaoPathItem
{
public:
    TTagOrdenacaoPath Item = opNenhum;
    std::string GetDisplayName() const;
};

class TOrdenacaoPath
{
public:
    TOrdenacaoPathItem *Add();
    size_t Count() const { return fItems.size(); }
    TOrdenacaoPathItem *Items(size_t i) const { return fItems.at(i).get(); }
    void Clear() { fItems.clear(); }

private:
    std::vector<std::unique_ptr<TOrdenacaoPathItem>> fItems;
};

struct TDownloadConf
{
    std::string PathDownload;
    bool SepararPorNome = false;
};

class TConfiguracoes;

class TGeralConf
{
public:
    explicit TGeralConf(TConfiguracoes *AOwner) : fConfiguracoes(AOwner) {}
    virtual ~TGeralConf() = default;
    std::string_view Name() const { return "GeralConf"; } // the group's name in its configuration
    virtual void Assign(const TGeralConf &De);
    virtual void GravarIni(TMemIniFile &AIni) const;
    virtual void LerIni(const TMemIniFile &AIni);

    TSSLLib SSLLib() const { return FSSLLib; }
    void setSSLLib(TSSLLib v);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void setSSLCryptLib(TSSLCryptLib v);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void setSSLHttpLib(TSSLHttpLib v);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void setSSLXmlSignLib(TSSLXmlSignLib v);
    TpcnTipoEmissao FormaEmissao = teNormal;
    // The emission form's code (its text conversion read as a number): 1 to 9.
    int GetFormaEmissaoCodigo() const;
    int FormaEmissaoCodigo() const { return GetFormaEmissaoCodigo(); }
    bool Salvar = true;
    bool ExibirErroSchema = true;
    std::string FormatoAlerta() const;
    void setFormatoAlerta(const std::string &v) { FFormatoAlerta = v; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

private:
    void RecalcularSSLLib();
    TConfiguracoes *fConfiguracoes;
    TSSLLib FSSLLib = libNone;
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    std::string FFormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    bool FRecalcular = true;
};

class TWebServicesConf
{
public:
    explicit TWebServicesConf(TConfiguracoes *AOwner) : fConfiguracoes(AOwner) {}
    virtual ~TWebServicesConf() = default;
    std::string_view Name() const { return "WebServicesConf"; } // the group's name in its configuration
    virtual std::string LerParamsIniServicos();
    virtual std::string LerParamsInterno();
    virtual void Assign(const TWebServicesConf &De);
    virtual void GravarIni(TMemIniFile &AIni) const;
    virtual void LerIni(const TMemIniFile &AIni);
    virtual void LerParams();

    bool Visualizar = false;
    const std::string &UF() const { return FUF; }
    void setUF(const std::string &v);
    int UFCodigo() const { return FUFCodigo; }
    TpcnTipoAmbiente Ambiente = taHomologacao;
    // The environment's code (its text conversion read as a number): 1 production, 2 homologation.
    int GetAmbienteCodigo() const;
    int AmbienteCodigo() const { return GetAmbienteCodigo(); }
    const std::string &ProxyHost() const { return FProxyHost; }
    void setProxyHost(const std::string &v);
    const std::string &ProxyPort() const { return FProxyPort; }
    void setProxyPort(const std::string &v);
    const std::string &ProxyUser() const { return FProxyUser; }
    void setProxyUser(const std::string &v);
    const std::string &ProxyPass() const { return FProxyPass; }
    void setProxyPass(const std::string &v);
    unsigned AguardarConsultaRet = 0;
    int Tentativas() const { return FTentativas; }
    void setTentativas(int v) { FTentativas = v <= 0 ? 5 : v; }
    unsigned IntervaloTentativas() const { return FIntervaloTentativas; }
    void setIntervaloTentativas(unsigned v) { FIntervaloTentativas = v <= 1000 ? 1000 : v; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    std::vector<std::string> Params;
    int TimeOut() const { return FTimeOut; }
    void setTimeOut(int v);
    bool TimeOutPorThread() const { return FTimeOutPorThread; }
    void setTimeOutPorThread(bool v);
    std::string QuebradeLinha = "|";
    TTimeZoneConf TimeZoneConf;
    TSSLType SSLType() const { return FSSLType; }
    void setSSLType(TSSLType v);
    // PEM bundle the HTTPS transport verifies the authorities' servers against (some present ICP-Brasil
    // chains that the system's bundle lacks); empty: the system's bundle. Forwarded to the facade.
    const std::string &ArquivoCA() const { return FArquivoCA; }
    void setArquivoCA(const std::string &v);
    const std::string &ResourceName() const { return FResourceName; }
    void setResourceName(const std::string &v) { FResourceName = v; }

private:
    TDFeSSL *Facade() const;
    TConfiguracoes *fConfiguracoes;
    std::string FUF = "SP";
    int FUFCodigo = 35;
    std::string FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    int FTentativas = 5;
    unsigned FIntervaloTentativas = 1000;
    int FTimeOut = 5000;
    bool FTimeOutPorThread = false;
    TSSLType FSSLType = LT_all;
    std::string FResourceName = "ZOVaServicos";
    std::string FArquivoCA;
};

class TCertificadosConf
{
public:
    explicit TCertificadosConf(TConfiguracoes *AOwner) : fConfiguracoes(AOwner) {}
    virtual ~TCertificadosConf() = default;
    std::string_view Name() const { return "CertificadosConf"; } // the group's name in its configuration
    virtual void Assign(const TCertificadosConf &De);
    virtual void GravarIni(TMemIniFile &AIni) const;
    virtual void LerIni(const TMemIniFile &AIni);

    const std::string &URLPFX() const { return FURLPFX; }
    void setURLPFX(const std::string &v);
    const std::string &ArquivoPFX() const { return FArquivoPFX; }
    void setArquivoPFX(const std::string &v);
    const std::string &DadosPFX() const { return FDadosPFX; }
    void setDadosPFX(const std::string &v);
    const std::string &NumeroSerie() const { return FNumeroSerie; }
    void setNumeroSerie(const std::string &v);
    std::string GetSenha() const;
    void setSenha(const std::string &v);
    bool VerificarValidade = true;
    // Folder of PFX files searched by NumeroSerie (the platform's certificate store here). Forwarded.
    const std::string &PastaCertificados() const { return FPastaCertificados; }
    void setPastaCertificados(const std::string &v);

private:
    TDFeSSL *Facade() const;
    TConfiguracoes *fConfiguracoes;
    std::string FPastaCertificados;
    std::string FURLPFX, FArquivoPFX, FDadosPFX, FNumeroSerie;
    std::string FSenha, FChaveSenha; // scrambled password and the key made at its last change
};

class TArquivosConf
{
public:
    explicit TArquivosConf(TConfiguracoes *AOwner) : fConfiguracoes(AOwner) {}
    virtual ~TArquivosConf() = default;
    std::string_view Name() const { return "ArquivosConf"; } // the group's name in its configuration
    virtual void Assign(const TArquivosConf &De);
    virtual void GravarIni(TMemIniFile &AIni) const;
    virtual void LerIni(const TMemIniFile &AIni);
    virtual std::string GetPath(const std::string &APath, const std::string &ALiteral, const std::string &CNPJ = "",
                                const std::string &IE = "", TDateTime Data = TDateTime(),
                                const std::string &ModeloDescr = "");
    std::string GetPathDownload(const std::string &xNome = "", const std::string &CNPJ = "", const std::string &IE = "",
                                TDateTime Data = TDateTime());
    std::string GetPathDownloadEvento(TpcnTpEvento tipoEvento, const std::string &xNome = "",
                                      const std::string &CNPJ = "", const std::string &IE = "",
                                      TDateTime Data = TDateTime());

    // The folders and the services file, their defaults fixed on the first read under an engine.
    std::string GetPathSalvar() const;
    std::string GetPathSchemas() const;
    std::string GetIniServicos() const;
    std::string PathSalvar() const { return GetPathSalvar(); }
    void setPathSalvar(const std::string &v) { FPathSalvar = v; }
    std::string PathSchemas() const { return GetPathSchemas(); }
    void setPathSchemas(const std::string &v) { FPathSchemas = v; }
    std::string IniServicos() const { return GetIniServicos(); }
    void setIniServicos(const std::string &v) { FIniServicos = v; }
    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    TOrdenacaoPath OrdenacaoPath;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return FSepararPorMes; }
    void setSepararPorMes(bool v);
    bool SepararPorDia() const { return FSepararPorDia; }
    void setSepararPorDia(bool v);
    TDownloadConf DownloadDFe;

private:
    TConfiguracoes *fConfiguracoes;
    mutable std::string FPathSalvar, FPathSchemas, FIniServicos;
    bool FSepararPorMes = false, FSepararPorDia = false;
};

class TRespTecConf
{
public:
    explicit TRespTecConf(TConfiguracoes *AOwner) : fConfiguracoes(AOwner) {}
    virtual ~TRespTecConf() = default;
    std::string_view Name() const { return "RespTecConf"; } // the group's name in its configuration
    virtual void Assign(const TRespTecConf &De);
    virtual void GravarIni(TMemIniFile &AIni) const;
    virtual void LerIni(const TMemIniFile &AIni);
    int IdCSRT = 0;
    std::string CSRT;

private:
    TConfiguracoes *fConfiguracoes;
};

class TConfiguracoes
{
public:
    // The owner is the engine whose facade the forwarded settings reach; none for a detached configuration.
    explicit TConfiguracoes(TZOVaDFe *AOwner = nullptr);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes &) = delete;
    TConfiguracoes &operator=(const TConfiguracoes &) = delete;

    // Builds the groups through the virtual factories; engines call it from their own constructor.
    void CriarGrupos();
    virtual std::unique_ptr<TGeralConf> CreateGeralConf() { return std::make_unique<TGeralConf>(this); }
    virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf()
    {
        return std::make_unique<TWebServicesConf>(this);
    }
    virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf()
    {
        return std::make_unique<TCertificadosConf>(this);
    }
    virtual std::unique_ptr<TArquivosConf> CreateArquivosConf() { return std::make_unique<TArquivosConf>(this); }
    virtual std::unique_ptr<TRespTecConf> CreateRespTecConf() { return std::make_unique<TRespTecConf>(this); }
    virtual void Assign(const TConfiguracoes &DeConfiguracoes);
    virtual void GravarIni(TMemIniFile &AIni) const;
    virtual void LerIni(const TMemIniFile &AIni);
    void LerParams(const std::string &NomeArqParams);

    TGeralConf &Geral() const { return *FGeral; }
    TWebServicesConf &WebServices() const { return *FWebServices; }
    TCertificadosConf &Certificados() const { return *FCertificados; }
    TArquivosConf &Arquivos() const { return *FArquivos; }
    TRespTecConf &RespTec() const { return *FRespTec; }
    std::string SessaoIni;
    std::string ChaveCryptINI;

    TZOVaDFe *Owner() const { return fOwner; }
    TDFeSSL *Facade() const;
    static std::string PastaPrograma(); // the folder of the running program, with a trailing "/"

    // Secrets in an INI: AES-256-GCM under a key derived from ChaveCryptINI, Base64; empty without a key.
    std::string CifrarINI(const std::string &valor) const;
    std::string DecifrarINI(const std::string &valor) const;

private:
    TZOVaDFe *fOwner;
    std::unique_ptr<TGeralConf> FGeral;
    std::unique_ptr<TWebServicesConf> FWebServices;
    std::unique_ptr<TCertificadosConf> FCertificados;
    std::unique_ptr<TArquivosConf> FArquivos;
    std::unique_ptr<TRespTecConf> FRespTec;
};
