// ZOVaNFe.h - TZOVaNFe, the NF-e and NFC-e engine: its settings, status, answer-code classes, schema names,
// services-table look-ups, the NFC-e QR code and consultation address, and the form-security contingency data.
//
// The QR code needs the NFC-e security code (CSC): without one it raises, since a code the authority cannot check
// makes a QR text no consumer can verify. The CSC is hash input only; it never appears in any text returned.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal/nfe/ZOVaNFeConfiguracoes.h"
#include "fiscal/nfe/ZOVaNFeMotor.h"

class TNFe;
class TNotasFiscais;
class TWebServices;
class TEventoNFe;
class TinutNFe;

// The correction letter the engine sends: one event batch of its own.
class TCartaCorrecao
{
    std::unique_ptr<TEventoNFe> fCCe; // before the reference that binds to it

public:
    TCartaCorrecao();
    ~TCartaCorrecao();
    TEventoNFe &CCe;
};

class TZOVaNFe : public TZOVaNFeMotor
{
public:
    TZOVaNFe();
    ~TZOVaNFe() override;

    // The document list, with the settings it reads brought up to date.
    TNotasFiscais &NotasFiscais();
    // The model, layout and file settings the document list reads, copied from Configuracoes.
    void SincronizarNFeConf();
    TWebServices &WebServices() const { return *FWebServices; }
    // The waits of the result query and the clock; tests replace them.
    std::function<void(unsigned ms)> Aguardar;
    std::function<TDateTime()> Agora = [] { return Now(); };
    // The host name by which the shared SVRS authoriser's endpoints are recognised.
    std::string HostSVRS = "svrs.rs.gov.br";

    TEventoNFe &EventoNFe() const { return *FEventoNFe; }
    TinutNFe &InutNFe() const { return *FInutNFe; }
    TCartaCorrecao &CartaCorrecao() const { return *FCartaCorrecao; }

    // The situation of one key, or of every document of the list; always true, answers in WebServices.Consulta.
    bool Consultar(const std::string &AChave = "", bool AExtrairEventos = false);
    // Sends the event batch (at most 20), completing each event from the loaded documents.
    bool EnviarEvento(int idLote);
    // Cancels every document of the list by event; the authority's reason replaces a failed send's error.
    bool Cancelamento(const std::string &AJustificativa, int ALote = 0);
    bool EnviarCartaCorrecao(int idLote);
    bool Inutilizar(const std::string &ACNPJ, const std::string &AJustificativa, int AAno, int ASerie, int ANumInicial,
                    int ANumFinal);

    // The distribution of the documents naming a taxpayer, by last NSU, one NSU or one key.
    bool DistribuicaoDFe(int AcUFAutor, const std::string &ACNPJCPF, const std::string &AultNSU,
                         const std::string &ANSU, const std::string &AchNFe = "");
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const std::string &ACNPJCPF, const std::string &AultNSU)
    {
        return DistribuicaoDFe(AcUFAutor, ACNPJCPF, AultNSU, "", "");
    }
    bool DistribuicaoDFePorNSU(int AcUFAutor, const std::string &ACNPJCPF, const std::string &ANSU)
    {
        return DistribuicaoDFe(AcUFAutor, ACNPJCPF, "", ANSU, "");
    }
    bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const std::string &ACNPJCPF, const std::string &AchNFe)
    {
        return DistribuicaoDFe(AcUFAutor, ACNPJCPF, "", "", AchNFe);
    }
    // The NFC-e security codes: query, new code or revocation.
    bool AdministrarCSC(const std::string &ARaizCNPJ, TpcnIndOperacao AIndOP, int AIdCSC,
                        const std::string &ACodigoCSC);

    // Signs, validates and sends every document as one batch (at most 50).
    bool Enviar(const std::string &ALote, bool Imprimir = false, bool Sincrono = false, bool Zipado = false);
    bool Enviar(int ALote, bool Imprimir = false, bool Sincrono = false, bool Zipado = false)
    {
        return Enviar(std::to_string(ALote), Imprimir, Sincrono, Zipado);
    }

    // The attached report's event and voiding prints; without a report they raise "Componente DANFE não associado.".
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();

    // The base's mail, with the status stNFeEmail while it runs (stIdle afterwards, also on an error).
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                     const std::vector<std::string> *sMensagem = nullptr, const std::vector<std::string> *sCC = nullptr,
                     const std::vector<std::string> *Anexos = nullptr, std::istream *StreamNFe = nullptr,
                     const std::string &NomeArq = "", const std::vector<std::string> *sReplyTo = nullptr) override;
    // Mails the event batch's XML (named by the first event's identifier digits + "-procEventoNFe.xml") with
    // its PDF from the attached report, beside the caller's attachments.
    void EnviarEmailEvento(const std::string &sPara, const std::string &sAssunto,
                           const std::vector<std::string> *sMensagem = nullptr,
                           const std::vector<std::string> *sCC = nullptr,
                           const std::vector<std::string> *Anexos = nullptr,
                           const std::vector<std::string> *sReplyTo = nullptr);
    // The event batch's XML (generated first when there is none) as the stream's whole content.
    bool GravarStream(std::stringstream &AStream);

    TConfiguracoesNFe &Configuracoes() const
    {
        return static_cast<TConfiguracoesNFe &>(TZOVaNFeMotor::Configuracoes());
    }
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override { return std::make_unique<TConfiguracoesNFe>(this); }

    TStatusZOVaNFe Status() const { return FStatus; }
    void SetStatus(TStatusZOVaNFe s);

    std::string GetNomeModeloDFe() override;
    std::string NomeServicoToNomeSchema(const std::string &NomeServico) override;
    std::string GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) override;
    std::string GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
    static TSchemaNFe IdentificaSchema(const std::string &AXML);

    // The services-table entry of a layout for the configured state (or SVC in those forms), version, model and
    // environment; the look-up may lower Versao to the entry it found.
    void LerServicoDeParams(TLayOut LayOutServico, double &Versao, std::string &URL, std::string &Servico,
                            std::string &SoapAction);
    std::string LerVersaoDeParams(TLayOut LayOutServico);
    // The base's look-ups by model, state and service name stay callable beside these.
    using TZOVaDFe::LerServicoDeParams;
    using TZOVaDFe::LerVersaoDeParams;

    static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML);
    std::string GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const std::string &AChaveNFe,
                             const std::string &Destinatario, TDateTime DataHoraEmissao, Currency ValorTotalNF,
                             Currency ValorTotalICMS, const std::string &DigestValue, double Versao) override;
    std::string GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao) override;
    static std::string GerarChaveContingencia(const TNFe &FNFe);

private:
    std::string urlNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao, const std::string &chave);
    TZOVaDFeDANFeReport &danfe();
    TStatusZOVaNFe FStatus = stIdle;
    std::unique_ptr<TNotasFiscais> FNotasFiscais;
    std::unique_ptr<TCartaCorrecao> FCartaCorrecao;
    std::unique_ptr<TEventoNFe> FEventoNFe;
    std::unique_ptr<TinutNFe> FInutNFe;
    std::unique_ptr<TWebServices> FWebServices;
};

// The built-in services table "ZOVaNFeServicos" is registered with the common layer when this unit is linked.
