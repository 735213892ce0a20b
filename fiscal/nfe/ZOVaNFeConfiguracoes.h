// ZOVaNFeConfiguracoes.h - the settings of the NF-e engine: the common configuration with the NF-e general and
// file groups in place of the generic ones, section "NFe" and the services table "ZOVaNFeServicos".
//
// The NFC-e security code (CSC) is a company secret: it is stored trimmed, written to settings files only under the
// common layer's INI protection, and never logged.
#pragma once

#include <string>

#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/nfe/pcnConversaoNFe.h"

class TGeralConfNFe : public TGeralConf
{
public:
    explicit TGeralConfNFe(TConfiguracoes *AOwner) : TGeralConf(AOwner), fDono(AOwner) {}
    void Assign(const TGeralConf &DeGeralConfNFe) override;
    void GravarIni(TMemIniFile &AIni) const override;
    void LerIni(const TMemIniFile &AIni) override;

    TpcnModeloDF ModeloDF() const { return FModeloDF; }
    void setModeloDF(TpcnModeloDF v);
    int ModeloDFCodigo() const { return FModeloDFCodigo; }
    TpcnVersaoDF VersaoDF() const { return FVersaoDF; }
    void setVersaoDF(TpcnVersaoDF v) { FVersaoDF = v; }
    bool AtualizarXMLCancelado = false;
    const std::string &IdCSC() const { return FIdCSC; }
    void setIdCSC(const std::string &v); // always six digits
    const std::string &CSC() const { return FCSC; }
    void setCSC(const std::string &v); // stored trimmed
    TpcnVersaoQrCode VersaoQRCode = veqr200;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;

private:
    TConfiguracoes *fDono;
    TpcnModeloDF FModeloDF = moNFe;
    int FModeloDFCodigo = 55;
    TpcnVersaoDF FVersaoDF = ve400;
    std::string FIdCSC, FCSC;
};

class TArquivosConfNFe : public TArquivosConf
{
public:
    TArquivosConfNFe(TConfiguracoes *AOwner) : TArquivosConf(AOwner), fDono(AOwner) {}
    void Assign(const TArquivosConf &DeArquivosConfNFe) override;
    void GravarIni(TMemIniFile &AIni) const override;
    void LerIni(const TMemIniFile &AIni) override;

    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    std::string PathNFe;
    std::string PathInu;
    std::string PathEvento;
    std::string PathArquivoMunicipios;

    // Folders, created when missing. Modelo 0: the engine's model; 55 "NFe", 65 "NFCe", others no literal.
    std::string GetPathNFe(TDateTime Data = TDateTime(), const std::string &CNPJ = "", const std::string &IE = "",
                           int Modelo = 0);
    std::string GetPathEvento(TpcnTpEvento tipoEvento, const std::string &CNPJ = "", const std::string &IE = "",
                              TDateTime Data = TDateTime());
    std::string GetPathInu(const std::string &CNPJ = "", const std::string &IE = "");

private:
    std::string modeloDoMotor() const;
    TConfiguracoes *fDono;
};

class TConfiguracoesNFe : public TConfiguracoes
{
public:
    explicit TConfiguracoesNFe(TZOVaDFe *AOwner = nullptr);
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfNFe>(this); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override { return std::make_unique<TArquivosConfNFe>(this); }

    TGeralConfNFe &Geral() const { return static_cast<TGeralConfNFe &>(TConfiguracoes::Geral()); }
    TArquivosConfNFe &Arquivos() const { return static_cast<TArquivosConfNFe &>(TConfiguracoes::Arquivos()); }

    // General, web services, certificates, files and technical responsible, in this order, each by its own copy.
    using TConfiguracoes::Assign;
    void Assign(const TConfiguracoesNFe &DeConfiguracoesNFe) { TConfiguracoes::Assign(DeConfiguracoesNFe); }
};
