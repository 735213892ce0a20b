// ZOVaMDFe.h - TZOVaMDFe, the MDF-e engine: its settings, activity status, answer-code classes, schema names and
// identification, services-table look-ups, the QR code and consultation address, and the manifest list.
//
// Errors of use go through the base's GerarException ("ERRO: " + text to OnGerarLog, then EZOVaDFeException
// unless handled); misuse and missing links raise EZOVaMDFeException.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "fiscal/common/ZOVaDFe.h"
#include "fiscal/common/ZOVaDFeException.h"
#include "fiscal/mdfe/ZOVaMDFeConfiguracoes.h"
#include "fiscal/mdfe/ZOVaMDFeDAMDFe.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"

namespace pmdfe
{

class EZOVaMDFeException : public EZOVaDFeException
{
public:
    using EZOVaDFeException::EZOVaDFeException;
};

class TManifestos;
class TWebServices;
class TEventoMDFe;

class TZOVaMDFe : public TZOVaDFe
{
public:
    TZOVaMDFe();
    ~TZOVaMDFe() override;

    TConfiguracoesMDFe &Configuracoes() const { return static_cast<TConfiguracoesMDFe &>(TZOVaDFe::Configuracoes()); }
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override
    {
        return std::make_unique<TConfiguracoesMDFe>(this);
    }

    TManifestos &Manifestos() const { return *FManifestos; }
    TWebServices &WebServices() const { return *FWebServices; }
    TEventoMDFe &EventoMDFe() const { return *FEventoMDFe; }
    // The waits of the result polling; tests replace them.
    std::function<void(unsigned ms)> Aguardar;
    // The clock of the engine's own stamps (event dates); tests replace it.
    std::function<TDateTime()> Agora = [] { return Now(); };

    TStatusZOVaMDFe Status() const { return FStatus; }
    void SetStatus(TStatusZOVaMDFe s);

    std::string GetNomeModeloDFe() override { return "MDFe"; }
    std::string GetNameSpaceURI() override;
    std::string NomeServicoToNomeSchema(const std::string &NomeServico) override;

    static bool cStatConfirmado(int AValue) { return AValue == 100 || AValue == 150; }
    static bool cStatProcessado(int AValue)
    {
        return AValue == 100 || AValue == 110 || AValue == 150 || AValue == 301 || AValue == 302;
    }
    static bool cStatCancelado(int AValue) { return AValue == 101 || AValue == 151 || AValue == 155; }

    static TSchemaMDFe IdentificaSchema(const std::string &AXML);
    static TSchemaMDFe IdentificaSchemaModal(const std::string &AXML);
    static TSchemaMDFe IdentificaSchemaEvento(const std::string &) { return schErro; }
    std::string GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico);
    std::string GerarNomeArqSchemaModal(const std::string &AXML, double VersaoServico);
    std::string GerarNomeArqSchemaEvento(TSchemaMDFe ASchemaEventoMDFe, double VersaoServico);

    using TZOVaDFe::LerServicoDeParams;
    using TZOVaDFe::LerVersaoDeParams;
    void LerServicoDeParams(TLayOutMDFe LayOutServico, double &Versao, std::string &URL);
    std::string LerVersaoDeParams(TLayOutMDFe LayOutServico);
    std::string GetURLConsulta(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao = 0);
    std::string GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, TpcnTipoEmissao TipoEmissao,
                             const std::string &AChaveMDFe, double Versao = 0);
    static std::string GerarChaveContingencia(const class TMDFe &) { return {}; }

    // The base's mail, with the status stMDFeEmail while it runs (stMDFeIdle afterwards, also on an error).
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                     const std::vector<std::string> *sMensagem = nullptr, const std::vector<std::string> *sCC = nullptr,
                     const std::vector<std::string> *Anexos = nullptr, std::istream *StreamMDFe = nullptr,
                     const std::string &NomeArq = "", const std::vector<std::string> *sReplyTo = nullptr) override;

    // The event batch's XML (generated first when there is none), as it stands in UTF-8.
    bool GravarStream(std::ostream &AStream);
    // Mails the event batch as <Id>-procEventoMDFe.xml with the DAMDFE's event PDF ("Componente DAMDFE não
    // associado." without one, and nothing sent).
    void EnviarEmailEvento(const std::string &sPara, const std::string &sAssunto,
                           const std::vector<std::string> *sMensagem = nullptr,
                           const std::vector<std::string> *sCC = nullptr,
                           const std::vector<std::string> *Anexos = nullptr,
                           const std::vector<std::string> *sReplyTo = nullptr);

    // The checks of a send that come before anything is signed: one manifest, no more.
    void VerificarLoteEnvio();
    // Checks the lot, signs and validates the manifest and sends it (synchronous or by batch and polling).
    bool Enviar(const std::string &ALote, bool Imprimir = false, bool ASincrono = false);
    bool Enviar(int ALote, bool Imprimir = false, bool ASincrono = false)
    {
        return Enviar(std::to_string(ALote), Imprimir, ASincrono);
    }
    // Sends the one event of EventoMDFe, completing it from the loaded manifests.
    bool EnviarEvento(int idLote);
    // The situation of one key (the list is emptied first) or of every manifest of the list; the query's own
    // result is returned.
    bool Consultar(const std::string &AChave = "", bool AExtrairEventos = false);
    // The manifests of a CNPJ/CPF not yet closed (the service set's ConsultaMDFeNaoEnc).
    bool ConsultarMDFeNaoEnc(const std::string &ACNPJCPF);
    // The distribution of the documents after the last NSU; a false answer raises its message. The authoriser's
    // layout has no query by NSU or by key: those raise.
    bool Distribuicao(const std::string &ACNPJCPF, const std::string &AultNSU, const std::string &ANSU,
                      const std::string &AchMDFe);
    bool DistribuicaoDFePorUltNSU(const std::string &ACNPJCPF, const std::string &AultNSU)
    {
        return Distribuicao(ACNPJCPF, AultNSU, "", "");
    }
    bool DistribuicaoDFePorNSU(const std::string &ACNPJCPF, const std::string &ANSU)
    {
        return Distribuicao(ACNPJCPF, "", ANSU, "");
    }
    bool DistribuicaoDFePorChaveMDFe(const std::string &ACNPJCPF, const std::string &AchMDFe);
    // Cancels every manifest of the list by event; a failed send keeps its cause's message.
    bool Cancelamento(const std::string &AJustificativa, int ALote = 0);

    // The linked DAMDFE report (not owned); null when none. See TZOVaDFeDAMDFeReport for the two links.
    TZOVaDFeDAMDFeReport *DAMDFE() const { return FDAMDFE; }
    void SetDAMDFE(TZOVaDFeDAMDFeReport *Value);
    // The linked report; without one EZOVaMDFeException "Componente DAMDFE não associado.".
    TZOVaDFeDAMDFeReport &DAMDFEAssociado() const;
    // The event batch through the report; without one "Componente DAMDFE não associado.".
    void ImprimirEvento();
    void ImprimirEventoPDF();

private:
    friend class TZOVaDFeDAMDFeReport;
    TZOVaDFeDAMDFeReport *FDAMDFE = nullptr;
    std::string pastaSchemas() const;
    TStatusZOVaMDFe FStatus = stMDFeIdle;
    std::unique_ptr<TManifestos> FManifestos;
    std::unique_ptr<TEventoMDFe> FEventoMDFe;
    std::unique_ptr<TWebServices> FWebServices;
};

} // namespace pmdfe
