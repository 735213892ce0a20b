// ZOVaNFeMotor.h - what the document list needs of the NF-e engine and of the DANFE component.
//
// TZOVaNFeMotor is the NF-e engine as the document list sees it: the DFe base (configuration, SSL facade,
// saving, mail) plus the NF-e general and file settings and the NFC-e address look-ups. The engine itself derives
// from it and overrides the look-ups; the defaults here answer from the settings alone.
// TZOVaDFeDANFeReport is the DANFE component; a component that lacks one of the print operations raises
// EZOVaNFeException with the operation's name, " não implementado em: " and its class name. A report and its engine
// point at each other: the engine's SetDANFE and the report's setZOVaNFe set both links, and whichever of the two
// goes first takes the other's link with it, so neither is left pointing at a freed object.
#pragma once

#include <string>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "fiscal/common/ZOVaDFe.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "fiscal/nfe/pcnConversaoNFe.h"

class TNFe;
class TZOVaNFeMotor;

class EZOVaNFeException : public EZOVaDFeException
{
public:
    using EZOVaDFeException::EZOVaDFeException;
};

class TZOVaDFeDANFeReport
{
public:
    TZOVaDFeDANFeReport() = default;
    TZOVaDFeDANFeReport(const TZOVaDFeDANFeReport &) = delete;
    TZOVaDFeDANFeReport &operator=(const TZOVaDFeDANFeReport &) = delete;
    virtual ~TZOVaDFeDANFeReport();
    TpcnTipoImpressao TipoDANFE = tiRetrato;
    std::string ArquivoPDF;

    // With no document, one report with every document of the engine's list.
    virtual void ImprimirDANFE(TNFe * = nullptr) { naoImplementado("ImprimirDANFE"); }
    virtual void ImprimirDANFECancelado(TNFe * = nullptr) { naoImplementado("ImprimirDANFECancelado"); }
    virtual void ImprimirDANFEResumido(TNFe * = nullptr) { naoImplementado("ImprimirDANFEResumido"); }
    virtual void ImprimirDANFEPDF(TNFe * = nullptr) { naoImplementado("ImprimirDANFEPDF"); }
    virtual void ImprimirDANFEResumidoPDF(TNFe * = nullptr) { naoImplementado("ImprimirDANFEResumidoPDF"); }
    // The engine's event batch and its number-range voiding; the engine passes no document.
    virtual void ImprimirEVENTO(TNFe * = nullptr) { naoImplementado("ImprimirEVENTO"); }
    virtual void ImprimirEVENTOPDF(TNFe * = nullptr) { naoImplementado("ImprimirEVENTOPDF"); }
    virtual void ImprimirINUTILIZACAO(TNFe * = nullptr) { naoImplementado("ImprimirINUTILIZACAO"); }
    virtual void ImprimirINUTILIZACAOPDF(TNFe * = nullptr) { naoImplementado("ImprimirINUTILIZACAOPDF"); }
    virtual std::string NomeClasse() const { return "TZOVaDFeDANFeReport"; }

    virtual void SetTipoDANFE(TpcnTipoImpressao valor) { TipoDANFE = valor; }

    // The engine this report prints for; setting one makes the report that engine's DANFE, null unlinks. Any
    // other engine is refused (EZOVaNFeException) and the previous link stays.
    TZOVaNFeMotor *ZOVaNFe() const { return fZOVaNFe; }
    void setZOVaNFe(TZOVaDFe *motor);

protected:
    void naoImplementado(const std::string &operacao) const
    {
        throw EZOVaNFeException(operacao + " não implementado em: " + NomeClasse());
    }

private:
    friend class TZOVaNFeMotor;
    TZOVaNFeMotor *fZOVaNFe = nullptr;
};

// The NF-e settings the list reads (general and file groups of the NF-e engine).
struct TConfNFe
{
    TpcnModeloDF ModeloDF = moNFe;
    TpcnVersaoDF VersaoDF = ve400;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    bool EmissaoPathNFe = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    std::string PathArquivoMunicipios;
    std::string PathNFe;
};

class TZOVaNFeMotor : public TZOVaDFe
{
public:
    TConfNFe NFeConf;
    ~TZOVaNFeMotor() override;

    // The attached report (not owned); null when none.
    TZOVaDFeDANFeReport *DANFE() const { return fDANFE; }
    // Attaches the report (null detaches): the old report no longer points here, the new one does, and a report
    // attached to another engine leaves it.
    void SetDANFE(TZOVaDFeDANFeReport *Value);

    std::string GetNomeModeloDFe() override { return ModeloDFToPrefixo(NFeConf.ModeloDF); }
    std::string GetNameSpaceURI() override { return "http://www.portalfiscal.inf.br/nfe"; }

    static bool CstatConfirmada(int cStat);
    static bool CstatProcessado(int cStat) { return CstatConfirmada(cStat); }
    static bool CstatCancelada(int cStat);
    // The authorisation services apply from 3.10 (an NFC-e of 3.10 everywhere but AM, state 13).
    virtual bool EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) const;
    // The XSD that validates the operation's request at that version, looked up in the schema folder.
    virtual std::string GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);
    // The NFC-e QR code text and consultation address; the engine builds them from its services table.
    virtual std::string GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const std::string &AChaveNFe,
                                     const std::string &Destinatario, TDateTime DataHoraEmissao, Currency ValorTotalNF,
                                     Currency ValorTotalICMS, const std::string &DigestValue, double Versao);
    virtual std::string GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao);
    // The folder for NF-e files: "NFe" for model 55, "NFCe" for 65, by the file settings' folder rule.
    virtual std::string GetPathNFe(TDateTime Data, const std::string &CNPJ, const std::string &IE, int Modelo);

private:
    friend class TZOVaDFeDANFeReport;
    TZOVaDFeDANFeReport *fDANFE = nullptr;
};
