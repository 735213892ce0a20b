// ZOVaDFe.h
//   TZOVaDFe, the base component of every fiscal-document engine: it owns the configuration and the SSL facade,
//   looks endpoints up in the services table and schema files in the schema folder, saves documents, mails them
//   and reports log lines and errors through one event.
//
// The services table is an INI text: sections "<model>_<UF>_<P|H>" with keys "<service>_<#.##>" (or the bare
// service name) giving addresses, "Usar" naming a section to fall back on, and "WSDL"/"SoapAction" naming sections
// that give the namespace and the SOAP action the same way.
// Errors: EZOVaDFeException. GerarException logs "ERRO: " + text first and raises only when the log handler does
// not mark it handled.
// Derived engines override the virtual operations and, when they have a configuration class of their own, call
// RecriarConfiguracoes() at the end of their constructor (a base constructor cannot reach the derived factory).
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/ZOVaIntegrador.h"
#include "fiscal/common/pcnConversao.h"

class TZOVaMail;

using TZOVaDFeOnTransmit = std::function<void(const std::string &Dados, const std::string &URL,
                                              const std::string &SoapAction, const std::string &MimeType,
                                              std::string &Resposta, int &HTTPResultCode, int &InternalErrorCode)>;
using TZOVaDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const std::string &URL, const std::string &DadosEnviados,
                       const std::string &SoapAction, bool &Retentar, bool &Tratado)>;
using TZOVaGravarLog = std::function<void(const std::string &ALogLine, bool &Tratado)>;

class TZOVaDFe
{
public:
    TZOVaDFe();
    virtual ~TZOVaDFe();
    TZOVaDFe(const TZOVaDFe &) = delete;
    TZOVaDFe &operator=(const TZOVaDFe &) = delete;

    TConfiguracoes &Configuracoes() const { return *FConfiguracoes; }
    TDFeSSL &SSL() const { return *FSSL; }
    TZOVaMail *MAIL() const { return FMAIL; }
    void setMAIL(TZOVaMail *m) { FMAIL = m; }
    TZOVaIntegrador *Integrador() const { return FIntegrador; }
    void setIntegrador(TZOVaIntegrador *i) { FIntegrador = i; }

    TZOVaDFeOnTransmit OnTransmit;
    TZOVaDFeOnTransmitError OnTransmitError;
    std::function<void()> OnStatusChange;
    TZOVaGravarLog OnGerarLog;
    const TDFeSSLAntesDeAssinar &OnAntesDeAssinar() const { return FSSL->AntesDeAssinar; }
    void setOnAntesDeAssinar(TDFeSSLAntesDeAssinar f) { FSSL->AntesDeAssinar = std::move(f); }

    // ---- virtual operations
    virtual std::unique_ptr<TConfiguracoes> CreateConfiguracoes();
    virtual void LerParamsIni(bool ApenasSeNaoLido = false);
    virtual std::string NomeServicoToNomeSchema(const std::string &) { return {}; }
    virtual std::string ExtrairVersaoNomeArquivoSchema(const std::string &NomeArquivo);
    virtual std::string VersaoSchemaDoubleToString(double AVersao);
    virtual double VersaoSchemaStringToDouble(const std::string &AVersaoStr);
    virtual std::string AchaArquivoSchema(const std::string &NomeSchema, double &Versao);
    virtual std::string GetNomeModeloDFe() { return {}; }
    virtual std::string GetNameSpaceURI() { return {}; }
    virtual void EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                             const std::vector<std::string> *sMensagem = nullptr,
                             const std::vector<std::string> *sCC = nullptr,
                             const std::vector<std::string> *Anexos = nullptr, std::istream *StreamNFe = nullptr,
                             const std::string &NomeArq = "", const std::vector<std::string> *sReplyTo = nullptr);
    virtual double LerVersaoDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                                     const std::string &NomeServico, double VersaoBase);
    virtual std::string LerURLDeParams(const std::string &ModeloDFe, const std::string &UF,
                                       TpcnTipoAmbiente TipoAmbiente, const std::string &NomeServico,
                                       double VersaoBase);

    // ---- operations
    bool Gravar(const std::string &NomeArquivo, const std::string &ConteudoXML, const std::string &aPath = "",
                bool ConteudoEhUTF8 = true);
    void LerServicoDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                            const std::string &NomeServico, double &Versao, std::string &URL, std::string &Servico,
                            std::string &SoapAction);
    void LerServicoDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                            const std::string &NomeServico, double &Versao, std::string &URL);
    void LerServicoChaveDeParams(const std::string &NomeSessao, const std::string &NomeServico, double &Versao,
                                 std::string &URL);
    void LerDeParams(const std::string &NomeSessao, const std::string &NomeServico, double &Versao,
                     std::string &Servico);
    void FazerLog(const std::string &Msg, bool &Tratado);
    void GerarException(const std::string &Msg, const std::exception *E = nullptr);

protected:
    void RecriarConfiguracoes();

private:
    void CopiarConfiguracoesParaSSL();

    std::unique_ptr<TDFeSSL> FSSL;
    std::unique_ptr<TConfiguracoes> FConfiguracoes;
    TZOVaMail *FMAIL = nullptr;
    TZOVaIntegrador *FIntegrador = nullptr;
    std::vector<std::string> FListaDeSchemas;
    std::string FPathDosSchemas;
    TMemIniFile FParamsIni;
    bool FParamsIniCarregado = false;
    std::string FSeparadorVersaoSchema = "_v";
};
