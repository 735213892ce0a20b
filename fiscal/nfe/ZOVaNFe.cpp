// ZOVaNFe.cpp - the NF-e engine: settings, schema names, services table, QR code and contingency data.
#include "fiscal/nfe/ZOVaNFe.h"

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/ZOVaNFeWebServices.h"
#include "fiscal/nfe/ZOVaNFeWebServicesDistribuicao.h"
#include "fiscal/nfe/ZOVaNFeWebServicesEventos.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/ZOVaNFeServicosTexto.h"

namespace
{
// The comma expression calls the registration for its side effect and yields true, so the table is
// registered while this unit's globals are initialised. Nothing reads the flag, hence
// maybe_unused.
[[maybe_unused]] const bool kServicosRegistrados =
    (RegistrarServicosInternos("ZOVaNFeServicos", ZOVaNFeServicosTexto), true);

// Two digits per byte, high half first: the text "2K" gives "324B", or "324b" with minusculas set.
std::string Hex(std::string_view bytes, bool minusculas)
{
    static constexpr char kMai[] = "0123456789ABCDEF", kMin[] = "0123456789abcdef";
    const char *d = minusculas ? kMin : kMai;
    std::string r;
    r.reserve(bytes.size() * 2);
    // The bytes are read as unsigned char because a plain char may be negative above 0x7F, and the
    // shifted value would then index before the digit table.
    for (unsigned char c : bytes)
    {
        r += d[c >> 4];
        r += d[c & 15];
    }
    return r;
}

// The digest is returned as 40 upper-case hex digits. n receives the digest's real length, since
// the buffer is sized for the largest one the library knows.
std::string Sha1Hex(const std::string &texto)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(texto.data(), texto.size(), md, &n, EVP_sha1(), nullptr);
    return Hex(std::string_view(reinterpret_cast<const char *>(md), n), false);
}

// Cents of an amount of four decimals, half a cent to the even cent.
int64_t Centavos(Currency v)
{
    // raw counts ten-thousandths, so q is whole cents and r the rest. 1.2350 has q 123 and r 50,
    // and the odd q goes up to 124; 1.2250 has q 122, which is even and stays. Division truncates
    // toward zero, so r takes the amount's sign and negative amounts need the mirrored test:
    // -1.2350 gives -124.
    const int64_t raw = v.raw(), q = raw / 100, r = raw % 100;
    if (r > 50 || (r == 50 && (q % 2 != 0)))
        return q + 1;
    if (r < -50 || (r == -50 && (q % 2 != 0)))
        return q - 1;
    return q;
}

std::string DuasCasas(Currency v)
{
    // The sign is printed apart from the digits because whole units alone would lose it: -0.05 is
    // -5 cents, whose whole part is 0, and comes out as "-0.05". Printing integers also keeps the
    // decimal point independent of the locale.
    const int64_t c = Centavos(v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", c < 0 ? "-" : "", (long long)(std::llabs(c) / 100),
                  (long long)(std::llabs(c) % 100));
    return buf;
}
} // namespace

TZOVaNFe::TZOVaNFe()
{
    RecriarConfiguracoes();
    Aguardar = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    FNotasFiscais = std::make_unique<TNotasFiscais>(this);
    FCartaCorrecao = std::make_unique<TCartaCorrecao>();
    FEventoNFe = std::make_unique<TEventoNFe>();
    FInutNFe = std::make_unique<TinutNFe>();
    // Made last, because it is built from the document list and the event batch, which must
    // already exist.
    FWebServices = std::make_unique<TWebServices>(this, *FNotasFiscais, *FEventoNFe);
}

TCartaCorrecao::TCartaCorrecao() : fCCe(std::make_unique<TEventoNFe>()), CCe(*fCCe) {}
// Defaulted here rather than in the header, where TEventoNFe is only forward-declared: unique_ptr
// needs the complete type to delete it.
TCartaCorrecao::~TCartaCorrecao() = default;

bool TZOVaNFe::Consultar(const std::string &AChave, bool AExtrairEventos)
{
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() == 0 && AChave.empty())
        GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
    TNFeConsulta &c = WebServices().Consulta;
    if (!AChave.empty())
    {
        // A given key takes precedence over the list: the loaded documents are dropped and only
        // that key is queried.
        notas.Clear();
        c.setNFeChave(AChave);
        c.ExtrairEventos = AExtrairEventos;
        c.Executar();
        return true;
    }
    for (size_t i = 0; i < notas.Count(); ++i)
    {
        c.setNFeChave(notas[i].NumID());
        c.ExtrairEventos = AExtrairEventos;
        c.Executar();
    }
    return true;
}

// Works in two passes: each event is completed in place, then the whole batch is sent once. The
// values filled in stay in EventoNFe afterwards. Failures raise, so a caller that gets a result
// back gets true.
bool TZOVaNFe::EnviarEvento(int idLote)
{
    TEventoNFe &lote = EventoNFe();
    if (lote.Evento.Count() == 0)
        GerarException("ERRO: Nenhum Evento adicionado ao Lote");
    if (lote.Evento.Count() > 20)
        GerarException("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: " +
                       std::to_string(lote.Evento.Count()));
    WebServices().EnvEvento.idLote = idLote;
    TNotasFiscais &notas = NotasFiscais();
    for (size_t i = 0; i < lote.Evento.Count(); ++i)
    {
        TInfEvento &e = lote.Evento[i].InfEvento;
        // Zero counts as "not set" and becomes the first sequence number; a number given by the
        // caller is kept.
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        // The environment comes from the settings, whatever the event held before.
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no document loaded there is nothing to complete from, so the event goes out with
        // the caller's own key, taxpayer number and protocol.
        if (notas.Count() == 0)
            continue;
        const std::string chave = OnlyNumber(e.chNFe);
        NotaFiscal *nota = nullptr;
        // An event without a key is tied to the first document, whatever its place in the batch.
        // One with a key must match a loaded document, compared by digits only, or the call raises
        // before anything is sent.
        if (chave.empty())
            nota = &notas[0];
        else
            for (size_t k = 0; k < notas.Count() && !nota; ++k)
                if (notas[k].NumID() == chave)
                    nota = &notas[k];
        if (!nota)
            GerarException("Não existe NFe com a chave [" + chave + "] carregada");
        if (Trim(e.CNPJ).empty())
            e.CNPJ = nota->NFe().Emit.CNPJCPF;
        // Must come before the protocol step below, which may query the authority by this key.
        if (chave.empty())
            e.chNFe = nota->NumID();
        // A cancellation needs the authorisation protocol. The caller's value wins, then the one
        // stored with the loaded document, and only when both are blank is the authority queried.
        if (e.tpEvento == teCancelamento && Trim(e.detEvento.nProt).empty())
        {
            e.detEvento.nProt = nota->NFe().procNFe.nProt;
            if (Trim(e.detEvento.nProt).empty())
            {
                TNFeConsulta &c = WebServices().Consulta;
                c.setNFeChave(e.chNFe);
                if (!c.Executar())
                    GerarException(c.Msg);
                e.detEvento.nProt = c.Protocolo;
            }
        }
    }
    const bool r = WebServices().EnvEvento.Executar();
    if (!r)
        GerarException(WebServices().EnvEvento.Msg);
    return r;
}

// Each document goes through its own query, one-event batch and send. An error on the third
// document therefore raises with the first two already processed, and the documents after it are
// not attempted.
bool TZOVaNFe::Cancelamento(const std::string &AJustificativa, int ALote)
{
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() == 0)
        GerarException("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!");
    for (size_t i = 0; i < notas.Count(); ++i)
    {
        TNFeConsulta &c = WebServices().Consulta;
        c.setNFeChave(notas[i].NumID());
        if (!c.Executar())
            GerarException(c.Msg);
        // The shared batch is emptied for each document, so events the caller had put in EventoNFe
        // are lost and each send carries a single event.
        EventoNFe().Evento.Clear();
        TInfEvento &e = EventoNFe().Evento.New().InfEvento;
        e.CNPJ = notas[i].NFe().Emit.CNPJCPF;
        // The first two digits of the access key are the state code: a key starting "3524" gives
        // 35. Text that is not a number gives 0.
        e.setcOrgao(StrToIntDef(c.NFeChave().substr(0, 2), 0));
        e.dhEvento = Agora();
        e.tpEvento = teCancelamento;
        e.chNFe = c.NFeChave();
        e.detEvento.nProt = c.Protocolo;
        e.detEvento.xJust = AJustificativa;
        try
        {
            // The result needs no test, since EnviarEvento raises on failure. It also sets the
            // environment and the sequence number, which are not filled in here.
            EnviarEvento(ALote);
        }
        catch (const std::exception &)
        {
            // The reason given for the event itself is preferred; the batch's reason serves when
            // the answer holds no event.
            const auto &ret = WebServices().EnvEvento.EventoRetorno();
            GerarException(ret.retEvento.Count() ? ret.retEvento[0].RetInfEvento.xMotivo : ret.xMotivo);
        }
    }
    return true;
}

// EnviarEvento sends only the shared EventoNFe batch, so the letters are copied into it, replacing
// its contents, while CartaCorrecao keeps its own. With no letter to copy, EnviarEvento raises on
// the empty batch.
bool TZOVaNFe::EnviarCartaCorrecao(int idLote)
{
    EventoNFe().Evento.Clear();
    TEventoNFe &cce = CartaCorrecao().CCe;
    for (size_t i = 0; i < cce.Evento.Count(); ++i)
    {
        const TInfEvento &o = cce.Evento[i].InfEvento;
        // Copied field by field: a field that letters come to need must be added here or it will
        // not be sent. The type is forced to teCCe whatever the source says, and tpAmb is set
        // again from the settings by EnviarEvento.
        TInfEvento &e = EventoNFe().Evento.New().InfEvento;
        e.id = o.id;
        e.setcOrgao(o.cOrgao());
        e.tpAmb = o.tpAmb;
        e.CNPJ = o.CNPJ;
        e.chNFe = o.chNFe;
        e.dhEvento = o.dhEvento;
        e.tpEvento = teCCe;
        e.nSeqEvento = o.nSeqEvento;
        e.versaoEvento = o.versaoEvento;
        e.detEvento.versao = o.detEvento.versao;
        e.detEvento.descEvento = o.detEvento.descEvento;
        e.detEvento.setxCondUso(o.detEvento.xCondUso());
        e.detEvento.xCorrecao = o.detEvento.xCorrecao;
    }
    return EnviarEvento(idLote);
}

bool TZOVaNFe::DistribuicaoDFe(int AcUFAutor, const std::string &ACNPJCPF, const std::string &AultNSU,
                               const std::string &ANSU, const std::string &AchNFe)
{
    TDistribuicaoDFe &d = WebServices().DistribuicaoDFe;
    d.cUFAutor = AcUFAutor;
    d.CNPJCPF = ACNPJCPF;
    // The three selectors are assigned on each call, blanks included, because the service object
    // is reused and a value from an earlier query would otherwise linger.
    d.ultNSU = AultNSU;
    d.NSU = ANSU;
    d.chNFe = AchNFe;
    const bool r = d.Executar();
    if (!r)
        GerarException(d.Msg);
    return r;
}

bool TZOVaNFe::AdministrarCSC(const std::string &ARaizCNPJ, TpcnIndOperacao AIndOP, int AIdCSC,
                              const std::string &ACodigoCSC)
{
    TAdministrarCSCNFCe &a = WebServices().AdministrarCSCNFCe;
    a.RaizCNPJ = ARaizCNPJ;
    a.indOP = AIndOP;
    a.idCsc = AIdCSC;
    a.codigoCsc = ACodigoCSC;
    const bool r = a.Executar();
    if (!r)
        GerarException(a.Msg);
    return r;
}

bool TZOVaNFe::Inutilizar(const std::string &ACNPJ, const std::string &AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal)
{
    // The document model is taken from the settings, not from the caller, so it must be set to the
    // model whose numbers are being voided.
    WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie, ANumInicial,
                            ANumFinal);
    return true;
}

TZOVaNFe::~TZOVaNFe()
{
    // The owned objects go in the order they were made; the services keep no use of the lists while freed.
    FNotasFiscais.reset();
    FCartaCorrecao.reset();
    FEventoNFe.reset();
    FInutNFe.reset();
    FWebServices.reset();
}

// ----- printing and mail of events -------------------------------------------------------------------------

TZOVaDFeDANFeReport &TZOVaNFe::danfe()
{
    // Tested at each use, as the report is attached from outside and may be absent when the engine
    // is created.
    if (!DANFE())
        GerarException("Componente DANFE não associado.");
    return *DANFE();
}

void TZOVaNFe::ImprimirEvento()
{
    danfe().ImprimirEVENTO(nullptr);
}

void TZOVaNFe::ImprimirEventoPDF()
{
    danfe().ImprimirEVENTOPDF(nullptr);
}

void TZOVaNFe::ImprimirInutilizacao()
{
    danfe().ImprimirINUTILIZACAO(nullptr);
}

void TZOVaNFe::ImprimirInutilizacaoPDF()
{
    danfe().ImprimirINUTILIZACAOPDF(nullptr);
}

void TZOVaNFe::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                           const std::vector<std::string> *sMensagem, const std::vector<std::string> *sCC,
                           const std::vector<std::string> *Anexos, std::istream *StreamNFe, const std::string &NomeArq,
                           const std::vector<std::string> *sReplyTo)
{
    SetStatus(stNFeEmail);
    // A destructor does the reset so that it runs on return and on an exception alike. It sets
    // stIdle, not the status that was in force before the call.
    struct Ocioso
    {
        TZOVaNFe *n;
        ~Ocioso() { n->SetStatus(stIdle); }
    } ocioso{this};
    // The qualified name selects the base's version; unqualified, this override would call itself.
    TZOVaNFeMotor::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo);
}

void TZOVaNFe::EnviarEmailEvento(const std::string &sPara, const std::string &sAssunto,
                                 const std::vector<std::string> *sMensagem, const std::vector<std::string> *sCC,
                                 const std::vector<std::string> *Anexos, const std::vector<std::string> *sReplyTo)
{
    // A copy, so the caller's attachment list does not gain the PDF.
    std::vector<std::string> anexos;
    if (Anexos)
        anexos = *Anexos;
    std::stringstream xml;
    GravarStream(xml);
    // Must run before ArquivoPDF is read, as it produces the file. It also raises when no report
    // is attached, so the next line can dereference DANFE().
    ImprimirEventoPDF();
    anexos.push_back(DANFE()->ArquivoPDF);
    // With an empty batch the identifier is blank and the attachment is named just
    // "-procEventoNFe.xml".
    const std::string id = EventoNFe().Evento.Count() ? EventoNFe().Evento[0].InfEvento.id : std::string();
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml, OnlyNumber(id) + "-procEventoNFe.xml", sReplyTo);
}

bool TZOVaNFe::GravarStream(std::stringstream &AStream)
{
    if (EventoNFe().Gerador.ArquivoFormatoXML.empty())
        EventoNFe().GerarXML();
    AStream.str(EventoNFe().Gerador.ArquivoFormatoXML);
    // The flags are cleared before the seek because a stream left in a failed state by an earlier
    // read would not move back to the start.
    AStream.clear();
    AStream.seekg(0);
    return true;
}

TNotasFiscais &TZOVaNFe::NotasFiscais()
{
    // Settings are copied on each access, not when they change. A reference kept across a settings
    // change sees the new values only after the next call here.
    SincronizarNFeConf();
    return *FNotasFiscais;
}

void TZOVaNFe::SincronizarNFeConf()
{
    const TGeralConfNFe &g = Configuracoes().Geral();
    const TArquivosConfNFe &a = Configuracoes().Arquivos();
    // The copy runs one way, so a value written directly to one of these NFeConf fields is
    // overwritten at the next NotasFiscais call.
    NFeConf.ModeloDF = g.ModeloDF();
    NFeConf.VersaoDF = g.VersaoDF();
    NFeConf.CamposFatObrigatorios = g.CamposFatObrigatorios;
    NFeConf.ForcarGerarTagRejeicao938 = g.ForcarGerarTagRejeicao938;
    NFeConf.EmissaoPathNFe = a.EmissaoPathNFe;
    NFeConf.SalvarApenasNFeProcessadas = a.SalvarApenasNFeProcessadas;
    NFeConf.NormatizarMunicipios = a.NormatizarMunicipios;
    NFeConf.PathArquivoMunicipios = a.PathArquivoMunicipios;
    NFeConf.PathNFe = a.PathNFe;
}

bool TZOVaNFe::Enviar(const std::string &ALote, bool Imprimir, bool Sincrono, bool Zipado)
{
    // The previous send's answers are dropped first, so even a call that stops at the checks below
    // leaves no old result to be taken for its own.
    WebServices().Enviar.Clear();
    WebServices().Retorno.Clear();
    TNotasFiscais &notas = NotasFiscais();
    if (notas.Count() == 0)
        GerarException("ERRO: Nenhuma NF-e adicionada ao Lote");
    if (notas.Count() > 50)
        GerarException("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: " +
                       std::to_string(notas.Count()));
    // Signing comes before validation because the signature is part of the document that is
    // validated, and both finish before anything is sent.
    notas.Assinar();
    notas.Validar();
    const bool r = WebServices().Envia(ALote, Sincrono, Zipado);
    // Printing looks at each document's own confirmation, not at the batch result, so accepted
    // documents print even beside refused ones. Without an attached report the request is silently
    // ignored.
    if (Imprimir && DANFE())
        for (size_t i = 0; i < notas.Count(); ++i)
            if (notas[i].Confirmada())
                notas[i].Imprimir();
    return r;
}

void TZOVaNFe::SetStatus(TStatusZOVaNFe s)
{
    // Setting the same status again does not notify. The new value is stored before the callback,
    // so a handler that reads Status() sees it.
    if (s == FStatus)
        return;
    FStatus = s;
    if (OnStatusChange)
        OnStatusChange();
}

std::string TZOVaNFe::GetNomeModeloDFe()
{
    return Configuracoes().Geral().ModeloDF() == moNFCe ? "NFCe" : "NFe";
}

std::string TZOVaNFe::NomeServicoToNomeSchema(const std::string &NomeServico)
{
    // Tries the layouts in enumeration order and takes the first whose service name matches.
    // LayNFCeEPEC is the upper bound, so a layout declared after it would not be found. No match
    // gives an empty name, which GerarNomeArqSchema turns into an empty path.
    for (int i = 0; i <= int(LayNFCeEPEC); ++i)
    {
        const TLayOut l = TLayOut(i);
        if (LayOutToServico(l) == NomeServico)
        {
            const std::string s = SchemaNFeToStr(LayOutToSchema(l));
            // Drops the enumeration prefix: "schNfe" becomes "Nfe".
            return s.rfind("sch", 0) == 0 ? s.substr(3) : s;
        }
    }
    return {};
}

std::string TZOVaNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico)
{
    const std::string nome = NomeServicoToNomeSchema(LayOutToServico(ALayOut));
    if (nome.empty())
        return {};
    double v = VersaoServico;
    return AchaArquivoSchema(nome, v);
}

std::string TZOVaNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico)
{
    // Version zero means there is no version to name a file by, and the caller gets an empty path.
    if (VersaoServico == 0)
        return {};
    char versao[16];
    // File names carry two decimals, so version 1 ends in "_v1.00.xsd".
    std::snprintf(versao, sizeof versao, "%.2f", VersaoServico);
    std::string nome = SchemaEventoToStr(ASchemaEventoNFe);
    // The EPEC schema differs by document model, so "NFe" or "NFCe" is added to its name.
    if (ASchemaEventoNFe == schEnvEPEC)
        nome += GetNomeModeloDFe();
    return (std::filesystem::path(Configuracoes().Arquivos().PathSchemas()) / (nome + "_v" + versao + ".xsd")).string();
}

TSchemaNFe TZOVaNFe::IdentificaSchema(const std::string &AXML)
{
    // The kind is found by plain text search, without parsing, and the first tag found decides, so
    // the order of these tests matters. The closing bracket is left out to let attributes follow
    // the tag name. Text with none of the tags counts as an NF-e.
    if (AXML.find("<infNFe") != std::string::npos)
        return schNfe;
    if (AXML.find("<infCanc") != std::string::npos)
        return schcancNFe;
    if (AXML.find("<infInut") != std::string::npos)
        return schInutNFe;
    if (AXML.find("<infEvento") == std::string::npos)
        return schNfe;
    const size_t a = AXML.find("<tpEvento>");
    const size_t b = AXML.find("</tpEvento>");
    // 10 is the length of the opening tag. A missing or misplaced tag gives an empty type, which
    // falls through to the correction letter like any other unlisted type.
    const std::string tipo =
        a != std::string::npos && b != std::string::npos && b > a ? Trim(AXML.substr(a + 10, b - a - 10)) : "";
    if (tipo == "110111")
        return schEnvEventoCancNFe;
    if (tipo == "210200" || tipo == "210210" || tipo == "210220" || tipo == "210240")
        return schEnvConfRecebto;
    if (tipo == "110140")
        return schEnvEPEC;
    return schEnvCCe;
}

void TZOVaNFe::LerServicoDeParams(TLayOut LayOutServico, double &Versao, std::string &URL, std::string &Servico,
                                  std::string &SoapAction)
{
    const TGeralConfNFe &g = Configuracoes().Geral();
    // Under either SVC form the contingency authoriser's name replaces the state, so the look-up
    // returns its addresses instead of the state's own.
    const std::string uf = g.FormaEmissao == teSVCAN   ? "SVC-AN"
                           : g.FormaEmissao == teSVCRS ? "SVC-RS"
                                                       : Configuracoes().WebServices().UF();
    // Versao is output as well as input: the caller's value is ignored and the search starts from
    // the configured layout version.
    Versao = VersaoDFToDbl(g.VersaoDF());
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    TZOVaDFe::LerServicoDeParams(GetNomeModeloDFe(), uf, Configuracoes().WebServices().Ambiente,
                                 LayOutToServico(LayOutServico), Versao, URL, Servico, SoapAction);
}

std::string TZOVaNFe::LerVersaoDeParams(TLayOut LayOutServico)
{
    const double v = TZOVaDFe::LerVersaoDeParams(GetNomeModeloDFe(), Configuracoes().WebServices().UF(),
                                                 Configuracoes().WebServices().Ambiente, LayOutToServico(LayOutServico),
                                                 VersaoDFToDbl(Configuracoes().Geral().VersaoDF()));
    char buf[16];
    // Always two decimals, so 4 is returned as "4.00".
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// ----- NFC-e QR code and consultation ---------------------------------------------------------------------------

TpcnVersaoQrCode TZOVaNFe::AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML)
{
    // Relies on TpcnVersaoDF being declared in version order. Layouts up to ve310 always get
    // veqr000; later ones never do, so an unset veqr000 rises to veqr100 while any higher choice
    // is kept.
    if (AVersaoXML <= ve310)
        return veqr000;
    return AVersaoQRCode == veqr000 ? veqr100 : AVersaoQRCode;
}

std::string TZOVaNFe::urlNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao, const std::string &chave)
{
    bool ok = false;
    const TpcnVersaoDF layout = DblToVersaoDF(ok, Versao);
    // A layout number that is not recognised is treated as ve400. GetURLQRCode repeats this
    // choice, and the two must agree or the address and the text would follow different QR
    // versions.
    const TpcnVersaoQrCode qr = AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, ok ? layout : ve400);
    return LerURLDeParams("NFCe", CodigoParaUF(CUF), TipoAmbiente, chave, VersaoQrCodeToDbl(qr));
}

std::string TZOVaNFe::GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao)
{
    return urlNFCe(CUF, TipoAmbiente, Versao, "URL-ConsultaNFCe");
}

std::string TZOVaNFe::GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const std::string &AChaveNFe,
                                   const std::string &Destinatario, TDateTime DataHoraEmissao, Currency ValorTotalNF,
                                   Currency ValorTotalICMS, const std::string &DigestValue, double Versao)
{
    const std::string csc = Configuracoes().Geral().CSC();
    if (csc.empty())
        throw EZOVaNFeException("Informe o CSC (Código de Segurança do Contribuinte) da NFC-e nas configurações "
                                "para gerar o QR Code.");
    bool ok = false;
    const TpcnVersaoDF layout = DblToVersaoDF(ok, Versao);
    // Truncated to a whole number: versions 0 and 1 share the named-parameter form below, and 2
    // upward use the form separated by bars.
    const int v =
        int(VersaoQrCodeToDbl(AjustarVersaoQRCode(Configuracoes().Geral().VersaoQRCode, ok ? layout : ve400)));
    const std::string base = urlNFCe(CUF, TipoAmbiente, Versao, "URL-QRCode");

    const std::string chave = OnlyNumber(AChaveNFe);
    const std::string dest = Trim(Destinatario);
    // These state codes take lower-case hex for the date and digest. The case matters because that
    // text is hashed; the final hash is upper case for all states.
    const bool minusculas = CUF == 35 || CUF == 41 || CUF == 50;
    const std::string dataHex =
        Hex(DateTimeTodh(DataHoraEmissao) + GetUTC(CodigoParaUF(CUF), DataHoraEmissao), minusculas);
    const std::string digestHex = Hex(DigestValue, minusculas);
    const std::string idCSC = Configuracoes().Geral().IdCSC();
    const int idNumero = StrIsNumber(idCSC) && !idCSC.empty() ? std::stoi(idCSC) : 0;
    // The older form pads the identifier to six digits, the newer one drops leading zeros:
    // "000001" stays so in the first and becomes "1" in the second. Text that is not a number
    // counts as 0.
    const std::string idToken = v < 2 ? IntToStrZero(idNumero, 6) : std::to_string(idNumero);
    const std::string amb = TipoAmbiente == taProducao ? "1" : "2";
    const std::string vNF = DuasCasas(ValorTotalNF), vICMS = DuasCasas(ValorTotalICMS);

    std::string p;
    if (v < 2)
    {
        p = "chNFe=" + chave + "&nVersao=100&tpAmb=" + amb + (dest.empty() ? "" : "&cDest=" + dest) +
            "&dhEmi=" + dataHex + "&vNF=" + vNF + "&vICMS=" + vICMS + "&digVal=" + digestHex + "&cIdToken=";
    }
    else
    {
        p = chave + "|2|" + amb + "|";
        // Index 34 is the key's 35th digit, the emission type; the length test keeps a short key
        // from being read past its end.
        if (chave.size() >= 35 && chave[34] == '9') // emitted offline: day, total and digest go along
        {
            int a, m, d;
            DecodeDate(DataHoraEmissao, a, m, d);
            p += IntToStrZero(d, 2) + "|" + vNF + "|" + digestHex + "|";
        }
    }
    // The hash covers exactly the parameters and identifier that appear in the address, with the
    // CSC appended. Any change to p after this point would make it no longer match.
    const std::string hash = Sha1Hex(p + idToken + csc);
    if (v < 2)
        return base + (base.find('?') != std::string::npos ? "&" : "?") + p + idToken + "&cHashQRCode=" + hash;
    // The table's address may already end in "?p=", so it is added only when absent. An online
    // document gives key, version, environment, identifier and hash, separated by bars.
    return base + (base.find("?p=") != std::string::npos ? "" : "?p=") + p + idToken + "|" + hash;
}

// ----- form-security contingency data ---------------------------------------------------------------------------

std::string TZOVaNFe::GerarChaveContingencia(const TNFe &FNFe)
{
    // Builds 35 digits and a check digit: state 2, emission form 1, taxpayer 14, total 14, two
    // flags and day 2. A recipient abroad has neither a state code nor a taxpayer number here, so
    // 99 and zeros stand in.
    const bool exterior = FNFe.Dest.EnderDest.UF == "EX";
    std::string uf;
    if (exterior)
        uf = "99";
    else
    {
        // An outgoing document uses the recipient's municipality, any other the issuer's. The
        // first two of its seven digits are the state: 3550308 gives "35".
        const int cMun = FNFe.Ide.tpNF == tnSaida ? FNFe.Dest.EnderDest.cMun : FNFe.Emit.EnderEmit.cMun;
        uf = IntToStrZero(cMun, 7).substr(0, 2);
    }
    std::string forma = "0";
    switch (FNFe.Ide.tpEmis)
    {
    case teContingencia:
    case teFSDA:
    case teSVCAN:
    case teSVCRS: forma = TpEmisToStr(FNFe.Ide.tpEmis); break;
    default: break;
    }
    std::string doc = exterior ? std::string(14, '0') : Trim(FNFe.Dest.CNPJCPF);
    // Padded on the left to keep the field's width: an 11-digit CPF gains three zeros.
    doc = doc.size() > 14 ? doc.substr(0, 14) : PadLeft(doc, 14, '0');
    const auto &tot = FNFe.Total.ICMSTot;
    int a, m, d;
    DecodeDate(FNFe.Ide.dEmi, a, m, d);
    // The total goes in as cents, so 1234.56 becomes "00000000123456". Each flag is 1 when the tax
    // amount is non-zero and 2 when it is zero.
    std::string corpo = uf + forma + doc + IntToStrZero(Centavos(tot.vNF), 14) + (tot.vICMS.raw() != 0 ? "1" : "2") +
                        (tot.vST.raw() != 0 ? "1" : "2") + IntToStrZero(d, 2);
    static constexpr std::string_view kPesos = "43298765432987654329876543298765432";
    const std::string digitos = OnlyNumber(corpo);
    int dv = 0;
    if (digitos.size() >= 35)
    {
        int soma = 0;
        for (size_t i = 0; i < 35; ++i)
            soma += (digitos[i] - '0') * (kPesos[i] - '0');
        // Modulo 11 over weights that run 2 to 9 from the right and repeat. A sum of 105 leaves 6
        // and gives 5; remainders 0 and 1 would give 11 and 10, which do not fit one digit, so
        // they become 0.
        const int r = soma % 11;
        dv = r < 2 ? 0 : 11 - r;
    }
    return corpo + std::to_string(dv);
}
