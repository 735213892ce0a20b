// ZOVaMDFeConfiguracoes.h - the settings of the MDF-e engine: the common configuration with the MDF-e general
// group (layout version) and file group (folders, saving rules), section "MDFe" and the services table
// "ZOVaMDFeServicos". The MDF-e schemas have a folder of their own: Schemas/MDFe beside the program by default.
#pragma once

#include <string>

#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"

namespace pmdfe
{

class TGeralConfMDFe : public TGeralConf
{
public:
    explicit TGeralConfMDFe(TConfiguracoes *AOwner) : TGeralConf(AOwner) {}
    void Assign(const TGeralConf &DeGeralConfMDFe) override;
    void GravarIni(TMemIniFile &AIni) const override;
    void LerIni(const TMemIniFile &AIni) override;

    TVersaoMDFe VersaoDF() const { return FVersaoDF; }
    void SetVersaoDF(TVersaoMDFe v) { FVersaoDF = v; }

private:
    TVersaoMDFe FVersaoDF = ve300;
};

class TArquivosConfMDFe : public TArquivosConf
{
public:
    explicit TArquivosConfMDFe(TConfiguracoes *AOwner) : TArquivosConf(AOwner) {}
    void Assign(const TArquivosConf &DeArquivosConfMDFe) override;
    void GravarIni(TMemIniFile &AIni) const override;
    void LerIni(const TMemIniFile &AIni) override;

    bool EmissaoPathMDFe = false;
    bool SalvarApenasMDFeProcessados = false;
    bool NormatizarMunicipios = false;
    std::string PathMDFe;
    std::string PathEvento;
    std::string PathArquivoMunicipios;

    // Folders, created when missing.
    std::string GetPathMDFe(TDateTime Data = TDateTime(), const std::string &CNPJ = "", const std::string &IE = "");
    std::string GetPathEvento(TpcnTpEvento tipoEvento, const std::string &CNPJ = "", const std::string &IE = "",
                              TDateTime Data = TDateTime());
};

class TConfiguracoesMDFe : public TConfiguracoes
{
public:
    explicit TConfiguracoesMDFe(TZOVaDFe *AOwner = nullptr);
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfMDFe>(this); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override { return std::make_unique<TArquivosConfMDFe>(this); }

    TGeralConfMDFe &Geral() const { return static_cast<TGeralConfMDFe &>(TConfiguracoes::Geral()); }
    TArquivosConfMDFe &Arquivos() const { return static_cast<TArquivosConfMDFe &>(TConfiguracoes::Arquivos()); }
    // Geral and Arquivos by their MDF-e copies, then WebServices, Certificados and RespTec.
    void Assign(const TConfiguracoes &DeConfiguracoesMDFe) override { TConfiguracoes::Assign(DeConfiguracoesMDFe); }
};

} // namespace pmdfe
