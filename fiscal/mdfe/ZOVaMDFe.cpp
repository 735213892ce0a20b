// ZOVaMDFe.cpp - the MDF-e engine.
#include "fiscal/mdfe/ZOVaMDFe.h"

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/mdfe/ZOVaMDFeDAMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/ZOVaMDFeWebServices.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeServicosTexto.h"

namespace pmdfe
{

namespace
{
// Only the initialisation matters: the service text is registered while the program's static
// objects are built, and the comma operator then yields true for the constant.
[[maybe_unused]] const bool kServicosRegistrados =
    (RegistrarServicosInternos("ZOVaMDFeServicos", ZOVaMDFeServicosTexto), true);

// Two decimals are always written, as the schema file names built here carry them: 3 gives "3.00".
std::string Versao2(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}
} // namespace

TZOVaMDFe::TZOVaMDFe()
{
    // The settings are made first, then the manifests and the event; the web services come last
    // because they are given references to both.
    RecriarConfiguracoes();
    Aguardar = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    FManifestos = std::make_unique<TManifestos>(this);
    FEventoMDFe = std::make_unique<TEventoMDFe>();
    FWebServices = std::make_unique<TWebServices>(this, *FManifestos, *FEventoMDFe);
}

TZOVaMDFe::~TZOVaMDFe()
{
    // The print component is detached in the destructor's body, while the members of this object
    // still exist.
    SetDAMDFE(nullptr);
}

void TZOVaMDFe::SetStatus(TStatusZOVaMDFe s)
{
    // Setting the status it already has raises no event.
    if (s == FStatus)
        return;
    // The new status is stored before the call, so a handler that reads it sees the new value.
    FStatus = s;
    if (OnStatusChange)
        OnStatusChange();
}

std::string TZOVaMDFe::GetNameSpaceURI()
{
    return NAME_SPACE_MDFE;
}

std::string TZOVaMDFe::NomeServicoToNomeSchema(const std::string &NomeServico)
{
    bool ok = false;
    const TLayOutMDFe l = ServicoToLayOut(ok, NomeServico);
    // An unknown service gives an empty name, which GerarNomeArqSchema takes as having no schema
    // file.
    return ok ? SchemaMDFeToStr(LayOutToSchema(l)) : std::string();
}

namespace
{
// The tree of the text's normal form; none when the text is no XML document.
std::optional<TNoMDFe> Arvore(const std::string &AXML)
{
    try
    {
        return ArvoreNormal(AXML);
    }
    catch (const EZOVaLeitorException &)
    {
        return std::nullopt;
    }
}
} // namespace

TSchemaMDFe TZOVaMDFe::IdentificaSchema(const std::string &AXML)
{
    // By the MDF-e namespace and local names: a prefix on the document or its event changes nothing.
    const std::optional<TNoMDFe> arvore = Arvore(AXML);
    const TNoMDFe *evento = arvore ? arvore->EsteOuAbaixo("infEvento") : nullptr;
    // A text that cannot be parsed, one without an event, and one that holds the manifest itself
    // beside an event are all taken for a manifest.
    if (!evento || arvore->EsteOuAbaixo("infMDFe"))
        return schMDFe;
    const TNoMDFe *tipo = evento->Elemento("tpEvento");
    bool ok = false;
    // Only the event's own type decides. A missing tpEvento is converted as empty text, and a type
    // with no case of its own takes the default schema.
    switch (StrToTpEventoMDFe(ok, tipo ? tipo->texto : std::string()))
    {
    case teCancelamento: return schevCancMDFe;
    case teEncerramento: return schevEncMDFe;
    case teInclusaoDFe: return schevInclusaoDFeMDFe;
    case tePagamentoOperacao: return schevPagtoOperMDFe;
    default: return schevIncCondutorMDFe;
    }
}

TSchemaMDFe TZOVaMDFe::IdentificaSchemaModal(const std::string &AXML)
{
    const std::optional<TNoMDFe> arvore = Arvore(AXML);
    const TNoMDFe *modal = arvore ? arvore->EsteOuAbaixo("infModal") : nullptr;
    if (!modal)
        return schErro;
    // The element found directly in infModal names the schema: a rodo element gives
    // schmdfeModalRodoviario. No known element gives schErro, as does a text without infModal.
    static constexpr std::pair<const char *, TSchemaMDFe> kModais[] = {{"rodo", schmdfeModalRodoviario},
                                                                       {"aereo", schmdfeModalAereo},
                                                                       {"aquav", schmdfeModalAquaviario},
                                                                       {"ferrov", schmdfeModalFerroviario}};
    for (const auto &m : kModais)
        if (modal->Elemento(m.first))
            return m.second;
    return schErro;
}

std::string TZOVaMDFe::pastaSchemas() const
{
    std::string p = Configuracoes().Arquivos().PathSchemas();
    // The callers append a file name directly, so the separator is added when it lacks one:
    // "schemas" becomes "schemas/". An empty path stays empty and does not turn into the root
    // folder.
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

std::string TZOVaMDFe::GerarNomeArqSchema(TLayOutMDFe ALayOut, double VersaoServico)
{
    const std::string schema = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
    if (schema.empty())
        return {};
    double v = VersaoServico;
    return AchaArquivoSchema(schema, v);
}

std::string TZOVaMDFe::GerarNomeArqSchemaModal(const std::string &AXML, double VersaoServico)
{
    // Version 0 stands for no version, and no file name is built from it.
    if (VersaoServico == 0)
        return {};
    return pastaSchemas() + SchemaMDFeToStr(IdentificaSchemaModal(AXML)) + "_v" + Versao2(VersaoServico) + ".xsd";
}

std::string TZOVaMDFe::GerarNomeArqSchemaEvento(TSchemaMDFe ASchemaEventoMDFe, double VersaoServico)
{
    if (VersaoServico == 0)
        return {};
    // For version 3 the name ends in "_v3.00.xsd", after the folder and the name of the event's
    // schema.
    return pastaSchemas() + SchemaMDFeToStr(ASchemaEventoMDFe) + "_v" + Versao2(VersaoServico) + ".xsd";
}

void TZOVaMDFe::LerServicoDeParams(TLayOutMDFe LayOutServico, double &Versao, std::string &URL)
{
    // The configured version goes into the base class's search as its starting value, and the
    // address starts empty so that none from an earlier call is left in the caller's variable.
    Versao = VersaoMDFeToDbl(Configuracoes().Geral().VersaoDF());
    URL.clear();
    const auto &ws = Configuracoes().WebServices();
    TZOVaDFe::LerServicoDeParams(GetNomeModeloDFe(), ws.UF(), ws.Ambiente, LayOutToServico(LayOutServico), Versao, URL);
}

std::string TZOVaMDFe::LerVersaoDeParams(TLayOutMDFe LayOutServico)
{
    // The search uses the configured state and environment, and the configured version is handed
    // over with them.
    const auto &ws = Configuracoes().WebServices();
    return Versao2(TZOVaDFe::LerVersaoDeParams(GetNomeModeloDFe(), ws.UF(), ws.Ambiente, LayOutToServico(LayOutServico),
                                               VersaoMDFeToDbl(Configuracoes().Geral().VersaoDF())));
}

std::string TZOVaMDFe::GetURLConsulta(int CUF, TpcnTipoAmbiente TipoAmbiente, double)
{
    return LerURLDeParams(GetNomeModeloDFe(), CodigoParaUF(CUF), TipoAmbiente, "URL-ConsultaMDFe", 0);
}

std::string TZOVaMDFe::GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, TpcnTipoEmissao TipoEmissao,
                                    const std::string &AChaveMDFe, double)
{
    std::string url = LerURLDeParams(GetNomeModeloDFe(), CodigoParaUF(CUF), TipoAmbiente, "URL-QRCode", 0);
    // The question mark is added only when the configured address has none, so the query is opened
    // once.
    if (url.find('?') == std::string::npos)
        url += "?";
    // The key keeps the letters of an alphanumeric CNPJ.
    const std::string semPrefixo = AChaveMDFe.rfind("MDFe", 0) == 0 ? AChaveMDFe.substr(4) : AChaveMDFe;
    // The prefix is cut off before this step because OnlyAlphaNum keeps letters: "MDFe35..." would
    // otherwise carry its first four characters into the key.
    const std::string chave = UpperCase(OnlyAlphaNum(semPrefixo));
    std::string r = url + "chMDFe=" + chave + "&tpAmb=" + TpAmbToStr(TipoAmbiente);
    if (TipoEmissao == teContingencia)
    {
        // Only a contingency address is signed. The certificate must be loaded before CalcHash
        // signs the key with it, and the signature is made over the same cleaned key that stands
        // in the address.
        SSL().CarregarCertificadoSeNecessario();
        r += "&sign=" + SSL().CalcHash(chave, dgstSHA1, outBase64, true);
    }
    return r;
}

void TZOVaMDFe::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                            const std::vector<std::string> *sMensagem, const std::vector<std::string> *sCC,
                            const std::vector<std::string> *Anexos, std::istream *StreamMDFe,
                            const std::string &NomeArq, const std::vector<std::string> *sReplyTo)
{
    SetStatus(stMDFeEmail);
    try
    {
        TZOVaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamMDFe, NomeArq, sReplyTo);
    }
    catch (...)
    {
        // The idle status is restored on failure too, before the error goes on to the caller;
        // otherwise the component would keep showing an e-mail in progress.
        SetStatus(stMDFeIdle);
        throw;
    }
    SetStatus(stMDFeIdle);
}

void TZOVaMDFe::VerificarLoteEnvio()
{
    // Exactly one manifest passes; none and two or more are reported with different messages.
    const size_t n = FManifestos->Count();
    if (n == 0)
        GerarException("ERRO: Nenhum MDF-e adicionado ao Lote");
    else if (n > 1)
        GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                       std::to_string(n));
}

bool TZOVaMDFe::Enviar(const std::string &ALote, bool Imprimir, bool ASincrono)
{
    // The earlier answers are cleared before any check, so a send stopped by the lot, the
    // signature or the validation leaves no old result to be read as its own.
    FWebServices->Enviar.Clear();
    FWebServices->Retorno.Clear();
    const size_t n = FManifestos->Count();
    VerificarLoteEnvio();
    // A handled message may hide the log line; it never lets an empty or oversized lot go on.
    if (n != 1)
        return false;
    // Signing comes before validation because the MDF-e schema expects the signature within the
    // document.
    FManifestos->Assinar();
    FManifestos->Validar();
    const bool r = FWebServices->Envia(ALote, ASincrono);
    // Without a DAMDFE component nothing is printed.
    if (Imprimir && FDAMDFE)
        for (size_t i = 0; i < FManifestos->Count(); ++i)
            if ((*FManifestos)[i].Confirmado())
                (*FManifestos)[i].Imprimir();
    return r;
}

bool TZOVaMDFe::EnviarEvento(int idLote)
{
    const size_t n = FEventoMDFe->Evento.Count();
    if (n == 0)
        GerarException("ERRO: Nenhum Evento adicionado ao Lote");
    else if (n > 1)
        GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: " +
                       std::to_string(n));
    // GerarException may return when its message is handled, so the count is tested again before
    // Evento[0] is read.
    if (n != 1)
        return false;
    TMDFeEnvEvento &s = FWebServices->EnvEvento;
    s.idLote = idLote;
    TInfEvento &e = FEventoMDFe->Evento[0].InfEvento;
    // A sequence of 0 counts as not given and becomes 1; any other number is kept.
    if (e.nSeqEvento == 0)
        e.nSeqEvento = 1;
    // The environment comes from the settings and replaces whatever the event held.
    e.tpAmb = Configuracoes().WebServices().Ambiente;
    // With manifests loaded, the event's blank fields are completed from the one it refers to.
    // With none loaded, the event goes with the fields the caller gave it.
    if (FManifestos->Count() > 0)
    {
        const std::string chave = UpperCase(OnlyAlphaNum(e.chMDFe));
        Manifesto *m = nullptr;
        // Without a key in the event the first manifest is taken; with one, the first whose number
        // equals it. The loop ends as soon as m is set.
        for (size_t i = 0; i < FManifestos->Count() && !m; ++i)
            if (chave.empty() || (*FManifestos)[i].NumID() == chave)
                m = &(*FManifestos)[i];
        if (!m)
        {
            GerarException("Não existe MDFe com a chave [" + chave + "] carregado");
            return false;
        }
        // Only blank fields are filled, so an issuer, key or protocol given by the caller
        // prevails.
        if (Trim(e.CNPJCPF).empty())
            e.CNPJCPF = m->MDFe().emit.CNPJCPF;
        if (chave.empty())
            e.chMDFe = m->NumID();
        if (e.tpEvento == teCancelamento && Trim(e.detEvento.nProt).empty())
            e.detEvento.nProt = m->MDFe().procMDFe.nProt;
        // A manifest loaded without its protocol: the authority's situation gives it.
        if (e.tpEvento == teCancelamento && Trim(e.detEvento.nProt).empty())
        {
            TMDFeConsulta &c = FWebServices->Consulta;
            // The key was completed above if it was blank, so the query always has the chosen
            // manifest's key or the caller's own.
            c.SetMDFeChave(e.chMDFe);
            if (!c.Executar())
            {
                GerarException(c.Msg);
                return false;
            }
            e.detEvento.nProt = c.Protocolo;
        }
    }
    const bool ok = s.Executar();
    if (!ok)
        GerarException(s.Msg);
    return ok;
}

bool TZOVaMDFe::ConsultarMDFeNaoEnc(const std::string &ACNPJCPF)
{
    return FWebServices->ConsultaMDFeNaoEnc(ACNPJCPF);
}

bool TZOVaMDFe::Consultar(const std::string &AChave, bool AExtrairEventos)
{
    if (FManifestos->Count() == 0 && AChave.empty())
    {
        GerarException("ERRO: Nenhum MDF-e ou Chave Informada!");
        return false;
    }
    TMDFeConsulta &c = FWebServices->Consulta;
    c.ExtrairEventos = AExtrairEventos;
    // A key given by the caller takes precedence: the loaded manifests are dropped and only that
    // key is queried.
    if (!AChave.empty())
    {
        FManifestos->Clear();
        c.SetMDFeChave(AChave);
        return c.Executar();
    }
    bool ok = true;
    for (size_t i = 0; i < FManifestos->Count(); ++i)
    {
        c.SetMDFeChave((*FManifestos)[i].NumID());
        // Executar stands on the left of the operator so that it runs for every manifest; with ok
        // first, one failure would skip the queries after it.
        ok = c.Executar() && ok;
    }
    return ok;
}

bool TZOVaMDFe::Cancelamento(const std::string &AJustificativa, int ALote)
{
    if (FManifestos->Count() == 0)
    {
        GerarException("ERRO: Nenhum MDF-e Informado!");
        return false;
    }
    // Each manifest is queried and cancelled in turn. When the second of three fails, the first
    // stays cancelled and the third is not tried.
    for (size_t i = 0; i < FManifestos->Count(); ++i)
    {
        Manifesto &m = (*FManifestos)[i];
        TMDFeConsulta &c = FWebServices->Consulta;
        c.SetMDFeChave(m.NumID());
        if (!c.Executar())
            throw EZOVaMDFeException(c.Msg);
        // EnviarEvento accepts a single event, so the one of the previous manifest has to go
        // before the new one is added.
        FEventoMDFe->Evento.Clear();
        TInfEvento &e = FEventoMDFe->Evento.New().InfEvento;
        e.CNPJCPF = m.MDFe().emit.CNPJCPF;
        // The first two digits of the key are the issuer's state code: a key starting with 35
        // gives 35.
        e.cOrgao = StrToIntDef(c.MDFeChave().substr(0, 2), 0);
        e.dhEvento = Agora();
        e.tpEvento = teCancelamento;
        e.chMDFe = c.MDFeChave();
        // The protocol comes from the query just made, not from the loaded manifest, which may
        // lack it.
        e.detEvento.nProt = c.Protocolo;
        e.detEvento.xJust = AJustificativa;
        // A failed send raises with its own cause (the authority's reason when it answered).
        if (!EnviarEvento(ALote))
            return false;
    }
    return true;
}

bool TZOVaMDFe::Distribuicao(const std::string &ACNPJCPF, const std::string &AultNSU, const std::string &ANSU,
                             const std::string &AchMDFe)
{
    TMDFeDistribuicaoDFe &d = FWebServices->DistribuicaoDFe;
    // All four fields are set on each call, so an empty argument also clears the value of an
    // earlier query.
    d.CNPJCPF = ACNPJCPF;
    d.ultNSU = AultNSU;
    d.NSU = ANSU;
    d.chMDFe = AchMDFe;
    const bool ok = d.Executar();
    if (!ok)
        GerarException(d.Msg);
    return ok;
}

bool TZOVaMDFe::DistribuicaoDFePorChaveMDFe(const std::string &, const std::string &)
{
    GerarException("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
    return false;
}

bool TZOVaMDFe::GravarStream(std::ostream &AStream)
{
    // The text declares UTF-8: it goes as it is, so that its accents stay what they say.
    if (FEventoMDFe->Gerador.ArquivoFormatoXML.empty())
        FEventoMDFe->GerarXML();
    // Text already generated is written as it stands; the event's XML is generated only when there
    // is none.
    AStream << FEventoMDFe->Gerador.ArquivoFormatoXML;
    return true;
}

void TZOVaMDFe::EnviarEmailEvento(const std::string &sPara, const std::string &sAssunto,
                                  const std::vector<std::string> *sMensagem, const std::vector<std::string> *sCC,
                                  const std::vector<std::string> *Anexos, const std::vector<std::string> *sReplyTo)
{
    // This throws directly because Evento[0] is read further down and must exist.
    if (FEventoMDFe->Evento.Count() == 0)
        throw EZOVaMDFeException("Nenhum Evento adicionado ao Lote");
    // The list is copied so that the PDF is added without changing the caller's attachments.
    std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>();
    std::stringstream xml;
    GravarStream(xml);
    // The event is printed before ArquivoPDF is read, so that the path attached is that of this
    // event's PDF.
    ImprimirEventoPDF();
    anexos.push_back(DAMDFEAssociado().ArquivoPDF);
    const std::string &id = FEventoMDFe->Evento[0].InfEvento.Id;
    // The file is named after the event's Id without its "ID" prefix: "ID110111..." gives
    // "110111...-procEventoMDFe.xml".
    const std::string nome = UpperCase(OnlyAlphaNum(id.rfind("ID", 0) == 0 ? id.substr(2) : id));
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml, nome + "-procEventoMDFe.xml", sReplyTo);
}

} // namespace pmdfe
