// ZOVaNFSeWebServices.cpp - the NFS-e web-service base, the operations and the service set.
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/pcnLeitor.h"

namespace
{
const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char *const kCRLF = "\r\n";
// The national namespaces of the 1.00 and the 2.0x layouts.
constexpr const char *kNameSpaceAbrasf1 = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
constexpr const char *kNameSpaceAbrasf2 = "http://www.abrasf.org.br/nfse.xsd";

// The prefix without its colons.
std::string SemDoisPontos(const std::string &p)
{
    return StringReplace(p, ":", "");
}

// One namespace declaration: xmlns:prefix="value", or xmlns="value" without prefix.
std::string Declaracao(const std::string &prefixo, const std::string &valor)
{
    const std::string nome = SemDoisPontos(prefixo);
    return TGerador::Atributo(nome.empty() ? std::string("xmlns") : "xmlns:" + nome, valor).substr(1);
}

// The text between the first A and the first B after it; empty when either is missing.
std::string Entre(const std::string &t, const std::string &a, const std::string &b)
{
    const size_t i = t.find(a);
    if (i == std::string::npos)
        return {};
    const size_t j = t.find(b, i + a.size());
    if (j == std::string::npos)
        return {};
    return t.substr(i + a.size(), j - i - a.size());
}

// Whether the text declares a default namespace other than the empty one.
bool DeclaraNameSpacePadrao(const std::string &t)
{
    for (size_t p = t.find(" xmlns=\""); p != std::string::npos; p = t.find(" xmlns=\"", p + 1))
        if (p + 8 < t.size() && t[p + 8] != '"')
            return true;
    return false;
}

std::string RemoverDeclaracoes(std::string t)
{
    return StringReplace(t, kDeclaracao, "");
}

int64_t Numero64(const std::string &t)
{
    const std::string s = Trim(t);
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit((unsigned char)c); }))
        return 0;
    try
    {
        return std::stoll(s);
    }
    catch (const std::exception &)
    {
        return 0;
    }
}

std::string Linha(const std::string &rotulo, const std::string &valor)
{
    return rotulo + valor + kCRLF;
}

// The Id of the cancellation request, which its signature references, in the form of the provider's row.
std::string IdDoCancelamento(TnfseProvedor p, const std::string &cnpj, const std::string &im, const std::string &n)
{
    switch (EscolhasDoProvedor(p).Moldura.IdCancelamento)
    {
    case TIdCancelamento::Nenhum: return {};
    case TIdCancelamento::CancelamentoNF: return "Cancelamento_NF" + n;
    case TIdCancelamento::CANC: return "CANC" + n;
    case TIdCancelamento::CancelamentoCnpj: return "Cancelamento_" + cnpj;
    case TIdCancelamento::Numero: return n;
    case TIdCancelamento::Sdt: return "Sdt_cancelanfe";
    case TIdCancelamento::ABase:
    {
        std::string d = OnlyNumber(n);
        d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
        return "2" + cnpj + std::string(d.size() < 16 ? 16 - d.size() : 0, '0') + d;
    }
    case TIdCancelamento::Padrao: break;
    }
    return "pedidoCancelamento_" + cnpj + im + n;
}

// The Id of the cancellation request inside a substitution: its own form, narrower than the cancellation's.
std::string IdDaSubstituicao(TnfseProvedor p, const std::string &cnpj, const std::string &im, const std::string &n)
{
    switch (EscolhasDoProvedor(p).Moldura.IdPedidoSubstituicao)
    {
    case TIdPedidoSubstituicao::Nenhum: return {};
    case TIdPedidoSubstituicao::CANC: return "CANC" + n;
    case TIdPedidoSubstituicao::Cancelamento: return "Cancelamento_" + cnpj;
    case TIdPedidoSubstituicao::Numero: return n;
    case TIdPedidoSubstituicao::Comum: break;
    }
    return "pedidoCancelamento_" + cnpj + im + n;
}

// Where the name of the text's first element ends (its attributes start there); npos when it has none.
size_t FimDoNomeDoPrimeiroElemento(const std::string &t)
{
    size_t a = t.find('<');
    while (a != std::string::npos && a + 1 < t.size() && (t[a + 1] == '?' || t[a + 1] == '!'))
        a = t.find('<', a + 1);
    return a == std::string::npos ? a : t.find_first_of(" \t\r\n/>", a + 1);
}

} // namespace

std::string EscaparXML(const std::string &Texto)
{
    return TGerador::Escapar(Texto);
}

std::string ElementoInteiro(const std::string &t, const std::string &nome)
{
    std::string tl = t, nl = nome;
    for (std::string *x : {&tl, &nl})
        for (char &c : *x)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto nomeEm = [&](size_t i) {
        if (tl.compare(i, nl.size(), nl) != 0)
            return false;
        const size_t f = i + nl.size();
        return f < tl.size() && std::string_view(" \t\r\n/>").find(tl[f]) != std::string_view::npos;
    };
    for (size_t a = tl.find('<'); a != std::string::npos; a = tl.find('<', a + 1))
    {
        size_t n = a + 1;
        if (n >= tl.size() || tl[n] == '/' || tl[n] == '?' || tl[n] == '!')
            continue;
        if (!nomeEm(n))
        {
            // The name under a namespace prefix of the text's own.
            const size_t dp = tl.find_first_of(": \t\r\n/>", n);
            if (dp == std::string::npos || tl[dp] != ':' || !nomeEm(dp + 1))
                continue;
            n = dp + 1;
        }
        const std::string fecho = "</" + tl.substr(a + 1, n - a - 1) + nl + ">";
        const size_t f = tl.find(fecho, n);
        return f == std::string::npos ? std::string() : t.substr(a, f + fecho.size() - a);
    }
    return {};
}

std::string NomeSeguro(const std::string &Texto)
{
    std::string r;
    for (char c : Texto)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
            r += c;
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// TNFSeWebService

TNFSeWebService::TNFSeWebService(TZOVaNFSe *AOwner, TNotasFiscais *ANotasFiscais)
    : TDFeWebService(AOwner), FPZOVaNFSe(AOwner), FPConfiguracoesNFSe(&AOwner->Configuracoes()),
      FNotasFiscais(ANotasFiscais)
{}

// One row per service: its state while it runs, its operation, its saved files, its name, and its envelope
// section and SOAP action in the provider file.
const TNFSeWebService::TLinhaServico TNFSeWebService::kServicos[] = {
    {stNFSeRecepcao, LayNfseRecepcaoLote, "env-lot", "rec", "EnviarLoteRPS", &TConfigEnvelope::Recepcionar,
     &TConfigSoapAction::Recepcionar},
    {stNFSeRecepcao, LayNfseRecepcaoLoteSincrono, "env-lotS", "recS", "NFSeEnviarSincrono",
     &TConfigEnvelope::RecSincrono, &TConfigSoapAction::RecSincrono},
    {stNFSeRecepcao, LayNfseRecepcaoLote, "env-lot", "rec", "TesteEnvioLoteRPS", &TConfigEnvelope::Teste,
     &TConfigSoapAction::Teste},
    {stNFSeRecepcao, LayNfseRecepcaoLote, "lot-rps", "", "EnviarLoteRPS", &TConfigEnvelope::Recepcionar,
     &TConfigSoapAction::Recepcionar},
    {stNFSeConsultaSituacao, LayNfseConsultaSitLoteRps, "con-sit", "sit", "NFSeConsSitLoteRPS",
     &TConfigEnvelope::ConsSit, &TConfigSoapAction::ConsSit},
    {stNFSeConsulta, LayNfseConsultaLote, "con-lot", "lista-nfse", "NFSeConsLote", &TConfigEnvelope::ConsLote,
     &TConfigSoapAction::ConsLote},
    {stNFSeConsulta, LayNfseConsultaNfseRps, "con-nfse-rps", "comp-nfse", "NFSeConsNfseRPS",
     &TConfigEnvelope::ConsNFSeRps, &TConfigSoapAction::ConsNFSeRps},
    {stNFSeConsulta, LayNfseConsultaNfse, "con-nfse", "lista-nfse", "NFSeConsNfse", &TConfigEnvelope::ConsNFSe,
     &TConfigSoapAction::ConsNFSe},
    {stNFSeRecepcao, LayNfseGerar, "ger-nfse", "lista-nfse", "NFSeGerarNFSe", &TConfigEnvelope::Gerar,
     &TConfigSoapAction::Gerar},
    {stNFSeCancelamento, LayNfseCancelaNfse, "ped-can", "can", "NFSeCancNfse", &TConfigEnvelope::Cancelar,
     &TConfigSoapAction::Cancelar},
    {stNFSeSubstituicao, LayNfseSubstituiNfse, "ped-sub", "sub", "NFSeSubNfse", &TConfigEnvelope::Substituir,
     &TConfigSoapAction::Substituir},
    {stNFSeAbrirSessao, LayNfseAbrirSessao, "abr-ses", "sesA", "NFSeAbrirSessao", &TConfigEnvelope::AbrirSessao,
     &TConfigSoapAction::AbrirSessao},
    {stNFSeFecharSessao, LayNfseFecharSessao, "fec-ses", "sesF", "NFSeFecharSessao", &TConfigEnvelope::FecharSessao,
     &TConfigSoapAction::FecharSessao},
    // The caller's own message: address, action and name are the caller's, nothing is saved.
    {stNFSeEnvioWebService, LayNfseRecepcaoLote, "", "", "", &TConfigEnvelope::Recepcionar, nullptr},
};

const TNFSeWebService::TLinhaServico &TNFSeWebService::LinhaDoServico(TServicoNFSe s)
{
    return kServicos[static_cast<int>(s)];
}

const TParamEnvelope &TNFSeWebService::Secao() const
{
    return FPConfiguracoesNFSe->Geral().ConfigEnvelope().*(LinhaServico().Secao);
}

void TNFSeWebService::Clear()
{
    TDFeWebService::Clear();
    aMsg.clear();
    const TLinhaServico &l = LinhaServico();
    Status = l.Status;
    Layout = l.Layout;
    ArqEnv = l.ArqEnv;
    ArqResp = l.ArqResp;
    RetornoNFSe.reset();
}

bool TNFSeWebService::Oferecido(TLayOutNFSe Operacao) const
{
    std::string endereco;
    double versao = 0;
    FPZOVaNFSe->LerServicoDeParams(Operacao, versao, endereco);
    return !endereco.empty() && !Secao().Envelope.empty();
}

void TNFSeWebService::InicializarServico()
{
    Provedor = FPConfiguracoesNFSe->Geral().Provedor();
    Clear();
    // A provider file that gives no address for the service: refused, telling so, rather than sent anywhere.
    std::string endereco;
    double versao = 0;
    FPZOVaNFSe->LerServicoDeParams(Layout, versao, endereco);
    if (endereco.empty())
        return GerarException("O arquivo do provedor " + FPConfiguracoesNFSe->Geral().xProvedor() +
                              " não informa o endereço do serviço [" + LayOutNFSeToDescricao(Layout) +
                              "]: nada foi enviado.");
    // An operation the provider file leaves without envelope is not offered: said so before address or action.
    if (Secao().Envelope.empty())
        return Recusar();
    TDFeWebService::InicializarServico();
    const std::string &soap = FPConfiguracoesNFSe->Geral().ConfigGeral().VersaoSoap;
    MimeType = soap == "1.2" ? "application/soap+xml" : (soap.empty() ? "application/xml" : "text/xml");
    FPZOVaNFSe->SSL().setUseCertificateHTTP(FPConfiguracoesNFSe->Geral().ConfigGeral().UseCertificateHTTP);
    FPZOVaNFSe->SetStatus(Status);
}

void TNFSeWebService::DefinirURL()
{
    Layout = LinhaServico().Layout;
    VersaoServico.clear();
    URL.clear();
    double versao = 0;
    FPZOVaNFSe->LerServicoDeParams(Layout, versao, URL);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", versao);
    VersaoServico = texto;
}

void TNFSeWebService::DefinirServicoEAction()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    if (const TLinhaServico &l = LinhaServico(); l.Acao)
    {
        Servico = l.Servico;
        SoapAction = Acao(g.ConfigSoapAction().*(l.Acao));
    }
    const bool hom = FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao;
    SoapAction = StringReplace(SoapAction, "%NomeURL_HP%", hom ? g.xNomeURL_H() : g.xNomeURL_P());
    SoapAction = AmbienteDoProvedor(Provedor, hom, g.CodigoMunicipio(), SoapAction, false);
    SoapAction = HostDaAcao(SoapAction, hom);
}

std::string TNFSeWebService::HostDaAcao(std::string acao, bool homologacao) const
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    if (Escolhas().Reescrita == TReescritaMensagem::Tinus)
    {
        const std::string &ns = g.ConfigXML().NameSpace;
        if (homologacao)
            return ComHostDeHomologacao(acao, ns);
        // This city's service answers to the default namespace SOAP toolkits write.
        const std::string host = HostDoEndereco(ns);
        if (g.CodigoMunicipio() == 2407104 && !host.empty())
            return StringReplace(acao, host, "tempuri.org");
        return acao;
    }
    if (Escolhas().AcaoHttpEmHomologacao && homologacao)
    {
        // The production host is reached over HTTPS, the homologation one over plain HTTP (the addresses were read
        // with the city's names in place).
        const auto &u = g.ConfigURL();
        const std::string producao = HostDoEndereco(u.ProRecepcaoLoteRPS);
        const std::string teste = HostDoEndereco(u.HomRecepcaoLoteRPS);
        if (!producao.empty() && !teste.empty())
            return StringReplace(acao, "https://" + producao, "http://" + teste);
    }
    return acao;
}

std::string TNFSeWebService::AmbienteDoProvedor(TnfseProvedor p, bool homologacao, int cidade, std::string texto,
                                                bool namespaceDaMensagem)
{
    const TAmbienteDoEndereco ambiente = EscolhasDoProvedor(p).Servicos.Ambiente;
    if (ambiente == TAmbienteDoEndereco::Nenhum)
        return texto;
    if (ambiente == TAmbienteDoEndereco::NfseServ)
        texto = StringReplace(texto, "%Ambiente%", homologacao ? "homologacao" : "nfseserv");
    else if (!namespaceDaMensagem)
        texto =
            StringReplace(texto, "%Ambiente%", homologacao ? "homologacao" : (cidade == 3167202 ? "nfse" : "nfseserv"));
    // The message's namespace names the production path: in homologation, the homologation one.
    if (namespaceDaMensagem && homologacao)
        texto = cidade == 3167202 ? StringReplace(texto, "//nfse", "//homologacao")
                                  : StringReplace(texto, "/nfseserv/", "/homologacao/");
    return texto;
}

std::string TNFSeWebService::NameSpaceDadosDoProvedor(TnfseProvedor p, const std::string &Prefixo3,
                                                      const std::string &NameSpace, const std::string &Xsd)
{
    constexpr const char *kDSig = "http://www.w3.org/2000/09/xmldsig#";
    constexpr const char *kXsi = "http://www.w3.org/2001/XMLSchema-instance";
    constexpr const char *kXsd = "http://www.w3.org/2001/XMLSchema";
    constexpr const char *kEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
    // The local server the DSF schemas name for their types, batches and schema files.
    constexpr const char *kLocalTipos = "http://localhost:8080/WsNFe2/tp";
    constexpr const char *kLocalLote = "http://localhost:8080/WsNFe2/lote";
    constexpr const char *kLocalXsd = "http://localhost:8080/WsNFe2/xsd/";
    constexpr const char *kSchemaRpsNFSeBrasil = "http://www.nfsebrasil.net.br/nfse/rps/xsd/rps.xsd";
    switch (EscolhasDoProvedor(p).Servicos.NameSpacesDados)
    {
    case TNameSpacesDados::Mensagem: return Declaracao(Prefixo3, NameSpace);
    case TNameSpacesDados::MensagemETiposLocais:
        return Declaracao(Prefixo3, NameSpace) + " " + Declaracao("tipos", kLocalTipos) + " " +
               Declaracao("xsi", kXsi) + " xsi:schemaLocation=\"" + kLocalLote + " " + kLocalXsd + Xsd + "\"";
    case TNameSpacesDados::SchemaDoRps:
        return " " + Declaracao("xs", kSchemaRpsNFSeBrasil) + " " + Declaracao("xsi", kXsi);
    case TNameSpacesDados::MensagemECodificacao:
        return Declaracao(Prefixo3, NameSpace) + " " + Declaracao("enc", kEncoding);
    case TNameSpacesDados::DSigEAbrasf1: return Declaracao("ns2", kDSig) + " " + Declaracao("ns3", kNameSpaceAbrasf1);
    case TNameSpacesDados::SchemaLocationEDSig:
        return "xsi:schemaLocation=\"" + std::string(kNameSpaceAbrasf2) + " nfse-v2.xsd\" " + Declaracao("xsi", kXsi) +
               " " + Declaracao(Prefixo3, NameSpace) + " " + Declaracao("ds", kDSig);
    case TNameSpacesDados::MensagemXsdEXsi:
        return Declaracao(Prefixo3, NameSpace) + " " + Declaracao("xsd", kXsd) + " " + Declaracao("xsi", kXsi);
    case TNameSpacesDados::Comum: break;
    }
    return {};
}

std::string TNFSeWebService::DadosDoProvedor(TnfseProvedor p, std::string dados)
{
    // Pronimv2's service refuses the ABRASF namespace declared again as the default one.
    if (!EscolhasDoProvedor(p).Servicos.SemNameSpacePadrao)
        return dados;
    const char *ns = ProvedorToVersaoNFSe(p) == ve100 ? kNameSpaceAbrasf1 : kNameSpaceAbrasf2;
    return StringReplace(dados, " xmlns=\"" + std::string(ns) + "\"", "");
}

std::string TNFSeWebService::EnvelopeDoProvedor(TnfseProvedor p, bool homologacao, std::string envelope)
{
    // ISSDSF's homologation takes the batch as a test send.
    if (EscolhasDoProvedor(p).Servicos.EnvioDeTesteEmHomologacao && homologacao)
        envelope = StringReplace(envelope, "dsf:enviar", "dsf:testeEnviar");
    return envelope;
}

std::string TNFSeWebService::MensagemDoProvedor(std::string dados, const std::string &elemento, bool envio) const
{
    switch (Escolhas().Reescrita)
    {
    case TReescritaMensagem::Nenhuma: return dados;
    case TReescritaMensagem::DSFSJC:
        return StringReplace(dados, "http://www.abrasf.org.br/nfse.xsd", "http:/www.abrasf.org.br/nfse.xsd");
    case TReescritaMensagem::Tinus:
    {
        dados = StringReplace(dados, elemento, "Arg");
        // One city takes the batch without the provider's namespace.
        if (envio && FPConfiguracoesNFSe->Geral().CodigoMunicipio() == 2407104)
            return StringReplace(dados, " xmlns=\"" + NameSpace + "\"", "");
        if (FPConfiguracoesNFSe->WebServices().Ambiente != taHomologacao)
            return dados;
        // Homologation is the provider's host (its namespace's) with "www2" for its first label "www".
        return ComHostDeHomologacao(dados, NameSpace);
    }
    }
    return dados;
}

void TNFSeWebService::RenomearParaOProvedor(const std::string &elemento, bool envio)
{
    DadosMsg = MensagemDoProvedor(DadosMsg, elemento, envio);
    TagGrupo = MensagemDoProvedor(TagGrupo, elemento, envio);
}

void TNFSeWebService::ValidarDadosMsg(const std::string &Schema) const
{
    if (FPConfiguracoesNFSe->Geral().ConfigSchemas().Validar)
        FNotasFiscais->ValidarLote(DadosMsg, FPConfiguracoesNFSe->Arquivos().PathSchemas() + "/" + Schema);
}

std::string TNFSeWebService::ElementoIntegridade(const std::string &texto)
{
    Integridade = FPZOVaNFSe->GerarIntegridade(texto);
    TGerador w;
    w.wCampo(tcStr, "", "Integridade", 1, 2000, 1, Integridade);
    return w.ArquivoFormatoXML;
}

void TNFSeWebService::FinalizarServico()
{
    FPZOVaNFSe->SetStatus(stNFSeIdle);
}

std::string TNFSeWebService::GerarVersaoDadosSoap()
{
    return "<versaoDados>" + VersaoServico + "</versaoDados>";
}

void TNFSeWebService::PrepararSecao(const TParamEnvelope &Secao, const std::string &Schema)
{
    FCabecalhoStr = Secao.CabecalhoStr;
    FDadosStr = Secao.DadosStr;
    TagGrupo = Secao.TagGrupo;
    TagElemento = Secao.TagElemento;
    DocElemento = Secao.DocElemento;
    InfElemento = Secao.InfElemento;
    NameSpaceDaSecao = Secao.NameSpace;
    xsdServico = Schema;
    InicializarDadosMsg(Secao.IncluiEncodingCab);
    if (!TagGrupo.empty())
        TagGrupo = Prefixo3 + TagGrupo;
    DadosEnvelope = Secao.Envelope;
}

void TNFSeWebService::InicializarDadosMsg(bool IncluiEncodingCab)
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    const bool hom = FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao;
    vNotas.clear();
    URI.clear();
    URISig.clear();
    URIRef.clear();
    FPConfiguracoesNFSe->WebServices().QuebradeLinha = g.ConfigGeral().QuebradeLinha;
    NameSpace = g.ConfigXML().NameSpace;
    if (Escolhas().Ambiente == TAmbienteDoEndereco::NfseServ)
        NameSpace = StringReplace(NameSpace, "%Ambiente%", hom ? "homologacao" : "nfseserv");
    if (NameSpace.find("%NomeURL_HP%") != std::string::npos)
        NameSpace =
            AmbienteDoProvedor(Provedor, hom, g.CodigoMunicipio(),
                               StringReplace(NameSpace, "%NomeURL_HP%", hom ? g.xNomeURL_H() : g.xNomeURL_P()), true);
    VersaoXML = g.ConfigXML().VersaoXML;
    bool ok = false;
    VersaoNFSe = StrToVersaoNFSe(ok, VersaoXML);
    DefTipos = g.ConfigSchemas().DefTipos;
    Cabecalho = g.ConfigSchemas().Cabecalho;
    Prefixo2 = g.ConfigGeral().Prefixo2;
    Prefixo3 = g.ConfigGeral().Prefixo3;
    Prefixo4 = g.ConfigGeral().Prefixo4;
    CabMsg = g.ConfigEnvelope().CabecalhoMsg;
    if (IncluiEncodingCab)
        CabMsg = kDeclaracao + CabMsg;
    Separador = !NameSpace.empty() && NameSpace.back() == '/' ? "" : "/";
    NameSpaceCab =
        Cabecalho.empty() ? std::string(">") : " " + Declaracao(Prefixo2, NameSpace + Separador + Cabecalho) + ">";
    FPZOVaNFSe->SSL().setNameSpaceURI(NameSpace);
    NameSpaceDad.clear();
    const std::string proprio =
        xsdServico.empty() ? std::string() : NameSpaceDadosDoProvedor(Provedor, Prefixo3, NameSpace, xsdServico);
    if (!proprio.empty())
        NameSpaceDad = proprio;
    else if (!xsdServico.empty())
    {
        if (Separador == "/")
            NameSpaceDad = Declaracao(Prefixo3, NameSpace);
        else
        {
            NameSpaceDad = Declaracao(Prefixo3, NameSpace + xsdServico);
            FPZOVaNFSe->SSL().setNameSpaceURI(NameSpace + xsdServico);
        }
        // This city's signatures carry no namespace URI.
        if (g.CodigoMunicipio() == 1302603)
            FPZOVaNFSe->SSL().setNameSpaceURI("");
    }
    // A second declaration of the same prefix would make the message malformed: the type schema joins only
    // under a prefix of its own.
    if (!DefTipos.empty() && SemDoisPontos(Prefixo4) != SemDoisPontos(Prefixo3))
        NameSpaceDad += " " + Declaracao(Prefixo4, NameSpace + Separador + DefTipos);
    if (!NameSpaceDad.empty())
        NameSpaceDad = " " + NameSpaceDad;
    DadosSenha = GerarDadosSenha(g.ConfigGeral().DadosSenha);
}

std::string TNFSeWebService::Senha() const
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    const std::string s = Trim(g.Emitente.WebSenha);
    return s.empty() ? Trim(g.SenhaWeb) : s;
}

std::string TNFSeWebService::GerarDadosSenha(const std::string &AModelo)
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    std::string usuario = Trim(g.Emitente.WebUser);
    if (usuario.empty())
        usuario = Trim(g.UserWeb);
    const std::string senha = Senha();
    const TEscolhasServicos &row = EscolhasDoProvedor(Provedor).Servicos;
    const bool exigeUsuario = row.ExigeUsuarioESenha;
    if (usuario.empty() && exigeUsuario)
        GerarException("O provedor " + g.xProvedor() +
                       " necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada.");
    // Values go into XML: escaped, the ampersand first.
    std::string r = StringReplace(AModelo, "%Usuario%", EscaparXML(usuario));
    if (senha.empty() && exigeUsuario && !row.SenhaOpcional)
        GerarException("O provedor " + g.xProvedor() +
                       " necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha seja informada.");
    std::string senhaMsg = EscaparXML(senha);
    if (row.SenhaEmHash)
        senhaMsg = FPZOVaNFSe->SSL().CalcHash(senha, dgstSHA1, outBase64);
    r = StringReplace(r, "%Senha%", senhaMsg);
    const bool hom = FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao;
    r = StringReplace(r, "%Municipio%",
                      row.MunicipioDoBanco ? (hom ? g.Banco_H() : g.Banco_P()) : std::to_string(g.CodigoMunicipio()));
    r = StringReplace(r, "%WebChaveAcesso%", EscaparXML(g.Emitente.WebChaveAcesso));
    for (size_t i = 0; i < g.Emitente.DadosSenhaParams.Count(); ++i)
        r = StringReplace(r, "%" + g.Emitente.DadosSenhaParams[i].Param + "%",
                          EscaparXML(g.Emitente.DadosSenhaParams[i].Conteudo));
    return r;
}

void TNFSeWebService::InicializarGerarDadosMsg(TNFSeG &G)
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    const auto erro = [&](const std::string &p) {
        GerarException("O provedor " + g.xProvedor() + " necessita que a propriedade: Configuracoes.Geral.Emitente." +
                       p + " seja informada.");
    };
    const TEscolhasServicos &row = EscolhasDoProvedor(Provedor).Servicos;
    G.Provedor = Provedor;
    G.VersaoNFSe = VersaoNFSe;
    G.Prefixo3 = row.GruposSemPrefixo ? std::string() : Prefixo3;
    G.Prefixo4 = Prefixo4;
    G.NameSpaceDad = NameSpaceDad;
    G.VersaoXML = VersaoXML;
    G.CodMunicipio = g.CodigoMunicipio();
    G.Identificador = g.ConfigGeral().Identificador;
    G.VersaoDados = g.ConfigXML().VersaoDados;
    G.IdCanc = URI;
    G.SetCNPJPrefeitura(g.CNPJPrefeitura);
    G.SetCNPJ(g.Emitente.CNPJ);
    if (G.CNPJ().empty())
        GerarException("O CNPJ não informado em: Configuracoes.Geral.Emitente.CNPJ");
    G.IM = g.Emitente.InscMun;
    if (G.IM.empty() && !row.DispensaIM)
        GerarException("A I.M. não informada em: Configuracoes.Geral.Emitente.InscMun");
    G.RazaoSocial = g.Emitente.RazSocial;
    if (G.RazaoSocial.empty())
        GerarException("A Razão Social não informada em: Configuracoes.Geral.Emitente.RazSocial");
    G.UserWeb = Trim(g.Emitente.WebUser);
    if (G.UserWeb.empty())
        G.UserWeb = Trim(g.UserWeb);
    if (G.UserWeb.empty() && row.ExigeUserWeb)
        erro("WebUser");
    G.SenhaWeb = Senha();
    if (G.SenhaWeb.empty() && row.ExigeSenhaWeb)
        erro("WebSenha");
    G.FraseSecreta = Trim(g.Emitente.WebFraseSecr);
    if (G.FraseSecreta.empty() && row.ExigeFraseSecreta)
        erro("WebFraseSecr");
    G.ChaveAcessoPrefeitura = g.Emitente.WebChaveAcesso;
    if (G.ChaveAcessoPrefeitura.empty() && row.ExigeChaveAcesso)
        erro("WebChaveAcesso");
    AjustarOpcoes(G.Gerador.Opcoes);
}

void TNFSeWebService::IncluirEncodingDados(bool IncluiEncodingDados)
{
    DadosMsg = RemoverDeclaracoes(DadosMsg);
    if (IncluiEncodingDados)
        DadosMsg = kDeclaracao + DadosMsg;
}

void TNFSeWebService::DefinirTagsGrupo()
{
    // The national rule; the providers that differ come with their own families.
    const TEscolhasMoldura &mo = EscolhasDoProvedor(Provedor).Moldura;
    const bool cancelamento = Layout == LayNfseCancelaNfse;
    NameSpaceCan.clear();
    std::string prefixo;
    // A provider whose operation's element declares namespaces of its own (its schema's location, its types)
    // names them in its file's section of the operation.
    const std::string declaracoes = NameSpaceDaSecao.empty() ? NameSpaceDad : " " + NameSpaceDaSecao;
    if (cancelamento)
    {
        NameSpaceCan = declaracoes;
        prefixo = std::string(mo.PrefixoGrupoCancelamento);
    }
    const TEscolhasServicos &row = EscolhasDoProvedor(Provedor).Servicos;
    const bool consulta = TemOperacao(
        Operacoes({LayNfseConsultaLote, LayNfseConsultaNfseRps, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse}),
        Layout);
    TagI = "<" + prefixo + TagGrupo + declaracoes + (consulta && mo.ConsultasComId ? " Id=\"consultar\"" : "") + ">";
    // Where the body inside carries the namespace, or declares none, the operation's element goes without it.
    const bool cidadeSemNameSpace =
        mo.CidadeGrupoSemNameSpace != 0 &&
        FPConfiguracoesNFSe->Geral().CodigoMunicipio() == mo.CidadeGrupoSemNameSpace &&
        TemOperacao(Operacoes({LayNfseRecepcaoLote, LayNfseConsultaLote, LayNfseConsultaNfseRps,
                               LayNfseConsultaSitLoteRps, LayNfseConsultaNfse, LayNfseCancelaNfse}),
                    Layout);
    if (TemOperacao(row.GrupoSemNameSpace, Layout) || (cancelamento && mo.CancelamentoSemNameSpace) ||
        cidadeSemNameSpace)
        TagI = "<" + prefixo + TagGrupo + ">";
    TagF = "</" + prefixo + TagGrupo + ">";
    // The substitution's group holds SubstituicaoNfse: the closing closes both.
    if (Layout == LayNfseSubstituiNfse)
    {
        TagI += "<" + Prefixo3 + "SubstituicaoNfse>";
        TagF = "</" + Prefixo3 + "SubstituicaoNfse>" + TagF;
    }
    // The bodies that are the whole message, or carry their own outer element, take no group; a group put around
    // the request after it is signed is not part of the text signed.
    if (Layout == LayNfseAbrirSessao || Layout == LayNfseFecharSessao || TagGrupo.empty() ||
        TemOperacao(row.SemGrupo, Layout) || (cancelamento && mo.GrupoDepoisDaAssinatura))
        TagI = TagF = "";
    if (((cancelamento && mo.UnidadeGestoraNoCancelamento) ||
         (Layout == LayNfseConsultaLote && mo.UnidadeGestoraNaConsultaLote)) &&
        !TagI.empty())
        TagI += "<UnidadeGestora>" + OnlyNumber(FPConfiguracoesNFSe->Geral().CNPJPrefeitura) + "</UnidadeGestora>";
    const std::string_view externo =
        cancelamento ? mo.ExternoCancelamento : (Layout == LayNfseConsultaNfseRps ? mo.ExternoConsultaRps : "");
    if (!externo.empty())
    {
        TagI = "<" + std::string(externo) + ">" + TagI;
        TagF += "</" + std::string(externo) + ">";
    }
}

// The element of a 2.0x RPS that holds its declaration: its tc group where the writer wraps it in one.
std::string TNFSeWebService::ElementoDaDeclaracao() const
{
    return EscolhasDoProvedor(Provedor).RpsV2.GruposTc ? "tcDeclaracaoPrestacaoServico"
                                                       : "InfDeclaracaoPrestacaoServico";
}

void TNFSeWebService::IncluirRPSAssinado(const std::string &AXML)
{
    const std::string &p = Prefixo4;
    const bool v2 = VersaoNFSe == ve200;
    const std::string inf = v2 ? ElementoDaDeclaracao() : "InfRps";
    switch (EscolhasDoProvedor(Provedor).Assinatura.InclusaoRpsAssinado)
    {
    case TInclusaoRpsAssinado::IdDoNumero:
        // The declaration is named by the RPS number, in front of the attributes it was written with; one written
        // with an Id of its own keeps it (a second Id would make the batch unreadable).
        if (!v2 || Entre(AXML, "<" + p + inf, ">").find(" Id=") != std::string::npos)
            break;
        vNotas += "<" + p + "Rps><" + p + inf + " Id=\"" + Entre(AXML, "<Numero>", "</Numero>") + "\"" +
                  Entre(AXML, "<" + p + inf, "</Signature>") + "</Signature></" + p + "Rps>";
        return;
    case TInclusaoRpsAssinado::RpsDoLayout:
        if (!v2)
            break;
        vNotas += "<" + p + "Rps" + Entre(AXML, "<" + p + "Rps", "</Signature>") + "</Signature></" + p + "Rps>";
        return;
    case TInclusaoRpsAssinado::NotaFiscal:
        if (v2)
            break;
        vNotas += "<rgm:NotaFiscal" + Entre(AXML, "<rgm:NotaFiscal", "</Signature>") + "</Signature></rgm:NotaFiscal>";
        return;
    case TInclusaoRpsAssinado::Mensagem:
        if (v2)
            break;
        // One RPS per message: the signed RPS is the message.
        vNotas = AXML;
        return;
    case TInclusaoRpsAssinado::ABRASF: break;
    }
    vNotas += "<" + p + "Rps><" + p + inf + Entre(AXML, "<" + p + inf, "</Signature>") + "</Signature></" + p + "Rps>";
}

void TNFSeWebService::IncluirRPSNaoAssinado(const std::string &AXML)
{
    const std::string &p = Prefixo4;
    switch (EscolhasDoProvedor(Provedor).Servicos.InclusaoRps)
    {
    case TInclusaoRps::ComoEscrito: vNotas += AXML; return;
    case TInclusaoRps::SemDeclaracao: vNotas += RemoverDeclaracoes(AXML); return;
    case TInclusaoRps::SoRpsDoLote:
        // Its writer wraps each RPS in a LoteRps of its own: only the Rps goes into the batch.
        vNotas += "<" + p + "Rps>" + Entre(AXML, "<" + p + "Rps>", "</" + p + "Rps>") + "</" + p + "Rps>";
        return;
    case TInclusaoRps::NFSe: vNotas += "<NFS-e" + Entre(AXML, "<NFS-e", "</NFS-e>") + "</NFS-e>"; return;
    case TInclusaoRps::RpsDoLayout:
        // The RPS element as the layout writes it, without its declaration.
        vNotas += "<" + p + "Rps" + Entre(AXML, "<" + p + "Rps", "</" + p + "Rps>") + "</" + p + "Rps>";
        return;
    case TInclusaoRps::Mensagem:
        // One RPS per message: the RPS is the message.
        vNotas = AXML;
        return;
    case TInclusaoRps::RPSSemNameSpace:
        // The RPS with an empty default namespace, its own attributes and content as written.
        vNotas += "<RPS xmlns=\"\"" + Entre(AXML, "<RPS", "</RPS>") + "</RPS>";
        return;
    case TInclusaoRps::NotaFiscal:
        vNotas += "<rgm:NotaFiscal>" + Entre(AXML, "<rgm:NotaFiscal>", "</rgm:NotaFiscal>") + "</rgm:NotaFiscal>";
        return;
    case TInclusaoRps::DeclaracaoDoRps:
        // The declaration's attributes and content under the batch's own element name.
        vNotas += "<" + p + "DeclaracaoPrestacaoServico" +
                  Entre(AXML, "<" + p + "InfDeclaracaoPrestacaoServico", "</" + p + "InfDeclaracaoPrestacaoServico>") +
                  "</" + p + "DeclaracaoPrestacaoServico>";
        return;
    case TInclusaoRps::Credenciais:
        // An RPS written with its credentials in front of its Rps keeps them there. The RPS our writer makes has
        // none (the request puts them once in front of the batch): cut at a start it lacks, it would lose its
        // declaration, so it goes in as the national RPS does.
        if (AXML.find("<" + p + "credenciais>") == std::string::npos)
            break;
        vNotas += "<" + p + "credenciais>" +
                  Entre(AXML, "<" + p + "credenciais>", "</" + p + "InfDeclaracaoPrestacaoServico>") + "</" + p +
                  "InfDeclaracaoPrestacaoServico></" + p + "Rps>";
        return;
    case TInclusaoRps::RpsRefeito:
    {
        // Whatever the version its file names: its RPS is the 1.00 one, InfRps inside Rps. A declaration inside the
        // batch would make it no XML.
        std::string rps = RemoverDeclaracoes(AXML);
        for (const char *marca : {"</Rps>", "<Rps>", "<InfRps>"})
            rps = StringReplace(rps, marca, "");
        vNotas += "<Rps>" + rps + "</Rps>";
        return;
    }
    case TInclusaoRps::ABRASF: break;
    }
    if (VersaoNFSe == ve200)
    {
        const std::string inf = ElementoDaDeclaracao();
        vNotas += "<" + p + "Rps><" + p + inf + Entre(AXML, "<" + p + inf, "</" + p + inf + ">") + "</" + p + inf +
                  "></" + p + "Rps>";
    }
    else
        vNotas += "<" + p + "Rps><" + p + "InfRps" + Entre(AXML, "<" + p + "InfRps", "</Rps>") + "</" + p + "Rps>";
}

// Inclusive canonicalisation takes in every namespace declared around the element signed: an RPS signed alone
// does not verify inside a batch that declares more. Each is signed again inside the batch as sent, holding it
// alone (the other RPS are no part of its canonical form nor of its signature's).
void TNFSeWebService::AssinarRpsNoLote(const std::vector<std::string> &Notas)
{
    std::string todas;
    for (const std::string &n : Notas)
        todas += n;
    const size_t inicio = todas.empty() ? std::string::npos : DadosMsg.find(todas);
    if (inicio == std::string::npos)
        return;
    const auto &g = FPConfiguracoesNFSe->Geral();
    const auto [doc, inf] = ElementosAssinaturaRps(Provedor, Prefixo4, VersaoXML);
    const std::string antes = DadosMsg.substr(0, inicio), depois = DadosMsg.substr(inicio + todas.size());
    std::string assinadas;
    for (const std::string &nota : Notas)
    {
        const std::string lote = FPZOVaNFSe->SSL().Assinar(antes + nota + depois, doc, inf, "", "", "",
                                                           g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "");
        // The RPS as the signer wrote it: the first element of its name (the batch's own come before as others).
        size_t a = lote.find("<" + doc);
        while (a != std::string::npos && lote.find_first_of(" />", a + doc.size() + 1) != a + doc.size() + 1)
            a = lote.find("<" + doc, a + 1);
        const size_t b = a == std::string::npos ? a : lote.find("</" + doc + ">", a);
        if (b == std::string::npos)
            return GerarException("Falha ao Assinar - RPS no lote: " + doc + " não encontrado");
        assinadas += FNotasFiscais->Items(0).CorrigirAssinatura(lote.substr(a, b + doc.size() + 3 - a));
    }
    DadosMsg = antes + assinadas + depois;
}

// Publica signs the issuer's group alone and takes what the query carries after it (the protocol, the range)
// after the signature; an unsigned request keeps them where they are.
void TNFSeWebService::GruposAposAssinatura()
{
    const std::string prestador = "</" + Prefixo3 + "Prestador>";
    const size_t fimPrestador = DadosMsg.find(prestador);
    const size_t assinatura = DadosMsg.find("<Signature");
    const size_t fimAssinatura = DadosMsg.find("</Signature>");
    if (!Escolhas().ProtocoloAposAssinatura || fimPrestador == std::string::npos ||
        fimAssinatura == std::string::npos || assinatura == std::string::npos || fimPrestador > assinatura)
        return;
    const size_t inicio = fimPrestador + prestador.size();
    const size_t fim = fimAssinatura + std::string("</Signature>").size();
    DadosMsg = DadosMsg.substr(0, inicio) + DadosMsg.substr(assinatura, fim - assinatura) +
               DadosMsg.substr(inicio, assinatura - inicio) + DadosMsg.substr(fim);
}

void TNFSeWebService::DefinirSignatureNode(const std::string &AGrupo)
{
    std::string E = RetirarPrefixos("<" + AGrupo, Provedor);
    if (!E.empty() && E[0] == '<')
        E.erase(0, 1);
    xSignatureNode.clear();
    xDSIGNSLote.clear();
    xIdSignature.clear();
    const auto &g = FPConfiguracoesNFSe->Geral();
    const std::string &Id = g.ConfigGeral().Identificador;
    const auto entre = [&](std::initializer_list<TLayOutNFSe> l) {
        return std::find(l.begin(), l.end(), Layout) != l.end();
    };
    if (entre({LayNfseConsultaLote, LayNfseConsultaNfseRps, LayNfseConsultaSitLoteRps, LayNfseConsultaNfse}))
    {
        xIdSignature = " " + Id + "=\"consultar";
        return;
    }
    if (!entre({LayNfseRecepcaoLote, LayNfseGerar, LayNfseRecepcaoLoteSincrono}))
        return;
    if (!g.ConfigAssinar().RPS && !g.ConfigAssinar().RpsGerar)
        return;
    const TNoAssinatura no = EscolhasDoProvedor(Provedor).Assinatura.NoAssinatura;
    if (!URI.empty())
    {
        if (no == TNoAssinatura::SemReferencia)
            return;
        xSignatureNode = ".//ds:Signature[@" + Id + "=\"AssLote_" + URI + "\"]";
        xIdSignature = " " + Id + "=\"AssLote_" + URI;
        return;
    }
    const std::string P = Prefixo3.empty() ? "ds1:" : Prefixo3;
    const std::string Q = Prefixo3.empty() ? std::string(" xmlns=\"") : " xmlns:" + SemDoisPontos(Prefixo3) + "=\"";
    const bool qualquer = no == TNoAssinatura::AssinaturaSoDs;
    xSignatureNode = qualquer ? std::string(".//ds:Signature") : ".//" + P + E + "/ds:Signature";
    if (no == TNoAssinatura::NameSpaceLocal)
        xDSIGNSLote = "xmlns:" + SemDoisPontos(P) + "=\"" + Trim(NameSpace) + "\"";
    else
    {
        // The group's namespace, from its opening quote to its closing one; where any signature will do, the group
        // is found by its name alone.
        const size_t a = DadosMsg.find(qualquer ? E : E + Q);
        if (a != std::string::npos)
        {
            const size_t inicio = a + E.size() + Q.size() - 1;
            const size_t b = DadosMsg.find("\">", inicio + 1);
            if (b != std::string::npos)
                xDSIGNSLote = "xmlns:" + SemDoisPontos(P) + "=" + DadosMsg.substr(inicio, b - inicio + 1);
        }
    }
    if (no == TNoAssinatura::PrefixoDs)
        xDSIGNSLote = "xmlns:ds=";
}

std::string TNFSeWebService::RemoverCaracteresRetorno(const std::string &Texto)
{
    const auto &r = FPConfiguracoesNFSe->Geral().ConfigRemover();
    std::string t = Texto;
    if (r.Tabulacao)
        t = StringReplace(t, "\t", "");
    if (r.QuebradeLinhaRetorno)
    {
        t = StringReplace(t, "\n", "");
        t = StringReplace(t, "\r", "");
        t = StringReplace(t, "&#xD;", "");
        t = StringReplace(t, "&#xd;", "");
    }
    if (r.TagQuebradeLinhaUnica)
    {
        t = StringReplace(t, "<br&amp;>", "");
        t = StringReplace(t, "lt;brgt;", "");
        t = StringReplace(t, "</>", "");
    }
    if (r.EComercial)
        t = StringReplace(t, "&amp;", "");
    return t;
}

std::string TNFSeWebService::ExtrairRetorno(const std::string &GrupoMsg, const std::string &Grupo)
{
    // The whole answer is brought to its normal form before anything is looked for in it, and the inner answer is
    // taken from its tree: a DOCTYPE, an unescaped '&' or what is no XML is an error answer, never read as it came.
    // An answer without any markup is the provider's message in plain text.
    // The provider file's cleaning (blanks beside the tags, line breaks, "&amp;") is of the texts of the tree, the
    // outer answer's and then the inner one's, never of the markup; a carriage return the parser reads as the line
    // break it is.
    const std::string recebido = Trim(RetornoWS);
    const bool xml = recebido.find('<') != std::string::npos;
    const auto limpar = [this](const std::string &texto) {
        std::string t = RemoverCaracteresRetorno(texto);
        // In the tree an "&amp;" of the answer is the character itself.
        if (FPConfiguracoesNFSe->Geral().ConfigRemover().EComercial)
            t = StringReplace(t, "&", "");
        const auto beirada = [](char c) { return c == ' ' || c == '\r'; };
        size_t a = 0, b = t.size();
        while (a < b && beirada(t[a]))
            ++a;
        while (b > a && beirada(t[b - 1]))
            --b;
        return t.substr(a, b - a);
    };
    std::string R;
    try
    {
        const std::string t = xml ? TextosTrocados(recebido, limpar) : RemoverCaracteresRetorno(recebido);
        RetornoWS = t;
        if (xml)
        {
            const std::vector<std::string> nomes =
                !GrupoMsg.empty()
                    ? std::vector<std::string>{GrupoMsg}
                    : std::vector<std::string>{"return",    "ns:return", "outputXML",    "RetornoXML",   "s:Body",
                                               "soap:Body", "env:Body",  "soapenv:Body", "SOAP-ENV:Body"};
            R = Trim(ConteudoNormal(t, nomes).value_or(""));
            if (R.find('<') != std::string::npos)
                R = TextosTrocados(R, limpar);
        }
        if (R.empty())
            R = t;
        RetWSComCData = R;
        if (!Grupo.empty() && R.find('<') != std::string::npos)
            if (const std::optional<std::string> g = ConteudoNormal("<r>" + R + "</r>", {Grupo}); g && !g->empty())
                return "<" + Grupo + ">" + *g + "</" + Grupo + ">";
    }
    catch (const EZOVaLeitorException &e)
    {
        throw EZOVaNFSeException(std::string("A resposta do webservice não pôde ser lida: ") + e.what());
    }
    return R;
}

std::string TNFSeWebService::GerarRetornoNFSe(const std::string &ANota)
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    return StringReplace(StringReplace(g.ConfigGeral().RetornoNFSe, "%NomeURL_P%", g.xNomeURL_P()), "%DadosNFSe%",
                         ANota);
}

bool TNFSeWebService::ExtrairNotasRetorno()
{
    auto &g = FPConfiguracoesNFSe->Geral();
    auto &arq = FPConfiguracoesNFSe->Arquivos();
    RetornoNFSe = std::make_unique<TRetornoNFSe>();
    RetornoNFSe->Leitor.Arquivo = RetWS;
    RetornoNFSe->ArquivoComCData = RetWSComCData;
    RetornoNFSe->Provedor = Provedor;
    RetornoNFSe->TabServicosExt = arq.TabServicosExt;
    RetornoNFSe->PathIniCidades = g.PathIniCidades;
    RetornoNFSe->LerXml();
    auto &itens = RetornoNFSe->ListaNFSe.CompNFSe;
    const TEscolhasLeitura &leitura = Leitura(Provedor);
    std::string sucesso = RetornoNFSe->ListaNFSe.Sucesso;
    for (char &ch : sucesso)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A reply these families mark as failed confirms no document, whatever it lists.
    if (EscolhasDoProvedor(Provedor).Servicos.SucessoConfirma && !sucesso.empty() && sucesso != "true")
        itens.clear();
    // These layouts answer for one document: the first, or the one of the RPS the answer names.
    if ((LayoutXML() == loEGoverneISS || LayoutXML() == loIPM) && !itens.empty() && FNotasFiscais->Count() > 0)
    {
        const TNFSe &n = *itens[0].NFSe;
        int doc = 0;
        for (int i = 0; i < FNotasFiscais->Count() && !Trim(n.IdentificacaoRps.Numero).empty(); ++i)
            if (Numero64(FNotasFiscais->Items(i).NFSe().IdentificacaoRps.Numero) == Numero64(n.IdentificacaoRps.Numero))
            {
                doc = i;
                break;
            }
        TNFSe &x = FNotasFiscais->Items(doc).NFSe();
        FNotasFiscais->Items(doc).Confirmada = !n.Numero.empty();
        x.Autenticador = n.Autenticador;
        x.Link = n.Link;
        x.Numero = n.Numero;
        if (LayoutXML() == loIPM)
        {
            x.dhRecebimento = n.dhRecebimento;
            x.CodigoVerificacao = n.CodigoVerificacao;
            x.Protocolo = n.Protocolo;
            x.Competencia = n.Competencia;
            x.Cancelada = n.Cancelada;
            x.Status = n.Status;
            if (!Trim(XML_NFSe).empty())
                itens[0].NFSe->XML = XML_NFSe;
            x.XML = itens[0].NFSe->XML;
        }
    }
    const bool geracao = Layout == LayNfseGerar || Layout == LayNfseRecepcaoLoteSincrono;
    const bool homologacao = FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao;
    for (auto &item : itens)
    {
        if (LayoutXML() == loEGoverneISS || LayoutXML() == loIPM)
            break;
        const TNFSe &n = *item.NFSe;
        // An entry that names no RPS, note or key only dates the answer: it is no document.
        if (Trim(n.IdentificacaoRps.Numero).empty() && n.Numero.empty() && n.ChaveNFSe.empty() && n.XML.empty())
            continue;
        NotaFiscal *d = nullptr;
        // The document of the same RPS number, series and type (or identifier), never by position; the families
        // whose replies carry no series go by the number alone.
        const bool soNumero =
            EscolhasDoProvedor(Provedor).Servicos.RetornoPeloNumero || n.IdentificacaoRps.Serie.empty();
        for (int i = 0; i < FNotasFiscais->Count() && !d; ++i)
        {
            TNFSe &a = FNotasFiscais->Items(i).NFSe();
            if (leitura.RpsDeHomologacaoUnica && homologacao)
            {
                a.IdentificacaoRps.Numero = "14";
                a.IdentificacaoRps.Serie = "UNICA";
            }
            if (Numero64(a.IdentificacaoRps.Numero) == Numero64(n.IdentificacaoRps.Numero) &&
                (soNumero || (a.IdentificacaoRps.Serie == n.IdentificacaoRps.Serie &&
                              (a.IdentificacaoRps.Tipo == n.IdentificacaoRps.Tipo || a.InfID.ID == n.InfID.ID))))
                d = &FNotasFiscais->Items(i);
        }
        // An invoice that names no RPS goes to the document that already holds its number or key.
        for (int i = 0; i < FNotasFiscais->Count() && !d && Trim(n.IdentificacaoRps.Numero).empty(); ++i)
        {
            const TNFSe &a = FNotasFiscais->Items(i).NFSe();
            if ((!n.Numero.empty() && a.Numero == n.Numero) || (!n.ChaveNFSe.empty() && a.ChaveNFSe == n.ChaveNFSe))
                d = &FNotasFiscais->Items(i);
        }
        if (!d)
            d = &FNotasFiscais->Add();
        TNFSe &x = d->NFSe();
        d->Confirmada = true;
        x.XML = n.XML;
        x.InfID.ID = n.InfID.ID;
        // The generation's receipt is the note's: its protocol, batch and time of receipt, where the answer gives
        // them (what it leaves out does not wipe the document's own).
        if (geracao && !(leitura.RetornoDaLista == TRetornoDaLista::Tecnos && n.NumeroLote == "0"))
        {
            if (!n.Protocolo.empty())
                Protocolo = x.Protocolo = n.Protocolo;
            if (!n.NumeroLote.empty() && n.NumeroLote != "0" && LayoutXML() != loSMARAPD)
                x.NumeroLote = n.NumeroLote;
            if (n.dhRecebimento.fValue != 0)
                x.dhRecebimento = n.dhRecebimento;
        }
        if (Layout == LayNfseConsultaLote || Layout == LayNfseGerar ||
            (Layout == LayNfseConsultaNfseRps && leitura.SituacaoNaConsultaPorRps))
        {
            x.Situacao = n.Situacao;
            LoteNaoProc = n.Situacao == "2";
        }
        if (leitura.ChaveDaNota)
            x.ChaveNFSe = n.ChaveNFSe;
        CopiarNotaRetornada(n, x);
        const std::string W = GerarRetornoNFSe(n.XML);
        const TDateTime data = arq.EmissaoPathNFSe ? n.DataEmissao : Now();
        const std::string cnpj = NomeSeguro(n.PrestadorServico.IdentificacaoPrestador.Cnpj);
        // Numbers and series come from the provider: the name keeps only what a file name may safely hold.
        const std::string nome =
            (arq.NomeLongoNFSe ? GerarNomeNFSe(FPConfiguracoesNFSe->WebServices().UFCodigo(), n.DataEmissao.fValue,
                                               OnlyNumber(cnpj), Numero64(n.Numero), 56)
                               : NomeSeguro(n.Numero) + NomeSeguro(n.IdentificacaoRps.Serie)) +
            "-nfse.xml";
        std::string pasta =
            arq.GetPathNFSe(data, cnpj, OnlyNumber(n.PrestadorServico.IdentificacaoPrestador.InscricaoEstadual));
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        d->NomeArq = pasta + nome;
        d->XMLNFSe = W;
        if (arq.Salvar)
            FPZOVaNFSe->Gravar(nome, W, pasta, true);
    }
    DataRecebimento = TDateTime();
    if (!itens.empty())
    {
        DataRecebimento = itens[0].NFSe->dhRecebimento;
        if (DataRecebimento.fValue == 0)
            DataRecebimento = itens[0].NFSe->DataEmissao;
        // Tecnos writes "no date" as the first day of year 1.
        if (leitura.RetornoDaLista == TRetornoDaLista::Tecnos &&
            FormatDateTime("dd/mm/yyyy", DataRecebimento) == "01/01/0001")
            DataRecebimento = TDateTime();
        if (leitura.ProtocoloDasNotas == TProtocoloDasNotas::DaPrimeiraNota ||
            (leitura.ProtocoloDasNotas == TProtocoloDasNotas::DaPrimeiraNotaSeVazio && Protocolo.empty()))
            Protocolo = itens[0].NFSe->Protocolo;
    }
    Msg.clear();
    aMsg.clear();
    const std::string C = LayOutNFSeToDescricao(Layout);
    const auto &mensagens = RetornoNFSe->ListaNFSe.MsgRetorno;
    const bool egoverne = LayoutXML() == loEGoverneISS;
    if (mensagens.empty())
    {
        aMsg = Linha("Método........ : ", C);
        if (!itens.empty() && egoverne)
            aMsg += Linha("Autenticador.. : ", itens[0].NFSe->Autenticador) +
                    Linha("Link.......... : ", itens[0].NFSe->Link) + Linha("Numero........ : ", itens[0].NFSe->Numero);
        else
        {
            if (!itens.empty())
                aMsg += Linha("Situação...... : ", itens[0].NFSe->Situacao);
            aMsg += Linha("Recebimento... : ", DataRecebimento.fValue == 0 ? "" : DateTimeToStr(DataRecebimento)) +
                    Linha("Protocolo..... : ", Protocolo);
        }
        aMsg += Linha("Provedor...... : ", g.xProvedor());
    }
    else
    {
        // SP's answer names the note it made in its messages' keys.
        if (leitura.Retorno == TLeitorRetorno::SP && FNotasFiscais->Count() > 0)
            for (const TMsgRetorno &m : mensagens)
            {
                // An error names no note: it confirms nothing.
                if (m.ChaveNFeRPS.Numero.empty())
                    continue;
                TNFSe &x = FNotasFiscais->Items(0).NFSe();
                x.Numero = m.ChaveNFeRPS.Numero;
                x.CodigoVerificacao = m.ChaveNFeRPS.CodigoVerificacao;
                x.SeriePrestacao = m.ChaveNFeRPS.SerieRPS;
                x.NumeroLote = m.ChaveNFeRPS.NumeroRPS;
                FNotasFiscais->Items(0).Confirmada = true;
                Protocolo = m.ChaveNFeRPS.CodigoVerificacao;
            }
        AcrescentarMensagens(mensagens);
    }
    // The last message that is no notice tells whether the provider already had the batch (203).
    bool ja203 = false;
    for (const TMsgRetorno &m : mensagens)
        if (m.Codigo != "L000" && m.Codigo != "A0000")
            ja203 = m.Codigo == "203";
    // Giap is asked by the first document's verification code and answers with that invoice's number.
    if (LayoutXML() == loGiap && RetornoNFSe->ListaNFSe.Sucesso == "True" && FNotasFiscais->Count() > 0)
    {
        TNFSe &x = FNotasFiscais->Items(0).NFSe();
        x.Numero = RetornoNFSe->ListaNFSe.ChaveNFeRPS.Numero;
        x.CodigoVerificacao = RetornoNFSe->ListaNFSe.ChaveNFeRPS.CodigoVerificacao;
        FNotasFiscais->Items(0).Confirmada = true;
        return true;
    }
    // Governa answers the query of a cancelled note with its state alone: that is the answer, not a failure.
    if (LayoutXML() == loGoverna && RetornoNFSe->ListaNFSe.Sucesso == "true")
    {
        Msg.clear();
        return true;
    }
    if (leitura.Retorno == TLeitorRetorno::ISSDSF)
        return ja203 || DataRecebimento.fValue != 0;
    if (egoverne || leitura.RetornoDaLista == TRetornoDaLista::iiBrasil)
        return mensagens.empty();
    if (leitura.Retorno == TLeitorRetorno::SP || LayoutXML() == loGiap)
        return sucesso == "true";
    return DataRecebimento.fValue != 0;
}

// The returned note's data that its document takes, as the provider registered them.
void TNFSeWebService::CopiarNotaRetornada(const TNFSe &n, TNFSe &x)
{
    const auto endereco = [](const TEndereco &de, TEndereco &para) {
        para.Endereco = de.Endereco;
        para.Numero = de.Numero;
        para.Complemento = de.Complemento;
        para.Bairro = de.Bairro;
        para.CodigoMunicipio = de.CodigoMunicipio;
        para.UF = de.UF;
        para.CEP = de.CEP;
        para.xMunicipio = de.xMunicipio;
    };
    const auto contato = [](const TContato &de, TContato &para) {
        para.Telefone = de.Telefone;
        para.Email = de.Email;
    };
    x.Link = n.Link;
    x.CodigoVerificacao = n.CodigoVerificacao;
    x.Numero = n.Numero;
    x.Competencia = n.Competencia;
    x.NfseSubstituida = n.NfseSubstituida;
    x.OutrasInformacoes = n.OutrasInformacoes;
    x.DataEmissao = n.DataEmissao;
    x.ValoresNfse = n.ValoresNfse;
    auto &p = x.PrestadorServico;
    p.RazaoSocial = n.PrestadorServico.RazaoSocial;
    p.NomeFantasia = n.PrestadorServico.NomeFantasia;
    p.IdentificacaoPrestador.Cnpj = n.PrestadorServico.IdentificacaoPrestador.Cnpj;
    p.IdentificacaoPrestador.InscricaoMunicipal = n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal;
    endereco(n.PrestadorServico.Endereco, p.Endereco);
    contato(n.PrestadorServico.Contato, p.Contato);
    x.IdentificacaoRps = n.IdentificacaoRps;
    auto &t = x.Tomador;
    t.IdentificacaoTomador.CpfCnpj = n.Tomador.IdentificacaoTomador.CpfCnpj;
    t.IdentificacaoTomador.InscricaoMunicipal = n.Tomador.IdentificacaoTomador.InscricaoMunicipal;
    t.RazaoSocial = n.Tomador.RazaoSocial;
    endereco(n.Tomador.Endereco, t.Endereco);
    contato(n.Tomador.Contato, t.Contato);
    auto &s = x.Servico;
    s.ItemListaServico = n.Servico.ItemListaServico;
    s.xItemListaServico = n.Servico.xItemListaServico;
    s.CodigoCnae = n.Servico.CodigoCnae;
    s.CodigoTributacaoMunicipio = n.Servico.CodigoTributacaoMunicipio;
    s.Discriminacao = n.Servico.Discriminacao;
    s.CodigoMunicipio = n.Servico.CodigoMunicipio;
    s.ExigibilidadeISS = n.Servico.ExigibilidadeISS;
    auto &v = s.Valores;
    const auto &w = n.Servico.Valores;
    v.ValorServicos = w.ValorServicos;
    v.ValorDeducoes = w.ValorDeducoes;
    v.ValorPis = w.ValorPis;
    v.ValorCofins = w.ValorCofins;
    v.ValorInss = w.ValorInss;
    v.ValorIr = w.ValorIr;
    v.ValorCsll = w.ValorCsll;
    v.IssRetido = w.IssRetido;
    v.ValorIss = w.ValorIss;
    v.OutrasRetencoes = w.OutrasRetencoes;
    v.BaseCalculo = w.BaseCalculo;
    v.Aliquota = w.Aliquota;
    v.ValorLiquidoNfse = w.ValorLiquidoNfse;
    v.ValorIssRetido = w.ValorIssRetido;
    v.DescontoCondicionado = w.DescontoCondicionado;
    v.DescontoIncondicionado = w.DescontoIncondicionado;
    x.NfseCancelamento.DataHora = n.NfseCancelamento.DataHora;
    x.NfseCancelamento.Pedido.CodigoCancelamento = n.NfseCancelamento.Pedido.CodigoCancelamento;
    x.Cancelada = n.Cancelada;
    x.Status = n.Status;
    x.NfseSubstituidora = n.NfseSubstituidora;
}

void TNFSeWebService::AcrescentarMensagens(const std::vector<TMsgRetorno> &Lista, bool PularSucessos)
{
    const std::string C = LayOutNFSeToDescricao(Layout);
    const std::string &prov = FPConfiguracoesNFSe->Geral().xProvedor();
    for (const auto &m : Lista)
    {
        if (PularSucessos && (m.Codigo == "L000" || m.Codigo == "A0000"))
            continue;
        Msg += m.Mensagem + kCRLF + m.Correcao + kCRLF;
        aMsg += Linha("Método..... : ", C) + Linha("Código Erro : ", m.Codigo) + Linha("Mensagem... : ", m.Mensagem) +
                Linha("Correção... : ", m.Correcao) + Linha("Provedor... : ", prov);
    }
}

// The refusal names the operation as the services always named it, which is not its caption in the logs
// ("Enviar Sincrono", "Gerar NFSe", "Consultar NFSe").
static std::string TituloDaRecusa(TLayOutNFSe Layout)
{
    switch (Layout)
    {
    case LayNfseConsultaNfseRps: return "Consultar NFSe por RPS";
    case LayNfseConsultaNfse: return "Consultar NFSe";
    case LayNfseCancelaNfse: return "Cancelar NFSe";
    case LayNfseGerar: return "Gerar NFSe";
    case LayNfseRecepcaoLoteSincrono: return "Enviar Sincrono";
    case LayNfseSubstituiNfse: return "Substituir NFSe";
    default: return LayOutNFSeToDescricao(Layout);
    }
}

void TNFSeWebService::Recusar()
{
    GerarException("A funcionalidade [" + TituloDaRecusa(Layout) +
                   "] não foi disponibilizada pelo provedor: " + FPConfiguracoesNFSe->Geral().xProvedor());
}

void TNFSeWebService::DefinirEnvelopeSoap()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    if (LayoutXML() == loIPM)
    {
        // A form of three parts instead of SOAP: login, senha and the message as the file f1.
        static std::mt19937 aleatorio{std::random_device{}()};
        char hexa[16];
        std::snprintf(hexa, sizeof hexa, "%08X",
                      static_cast<unsigned>(std::uniform_int_distribution<int>(0, 2147483646)(aleatorio)));
        const std::string B = std::string(hexa) + "_Synapse_boundary";
        std::string usuario = Trim(g.Emitente.WebUser);
        if (usuario.empty())
            usuario = Trim(g.UserWeb);
        const std::string senha = Senha();
        if (usuario.empty())
            return GerarException("O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser "
                                  "seja informada.");
        if (senha.empty())
            return GerarException("O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebSenha "
                                  "seja informada.");
        // A line break inside a field would end the part: the form carries the field's first line only.
        const auto linha = [](const std::string &t) { return t.substr(0, t.find_first_of("\r\n")); };
        const std::string disp = "Content-Disposition: form-data; name=";
        EnvelopeSoap = "--" + B + kCRLF + disp + "\"login\"" + kCRLF + kCRLF + linha(usuario) + kCRLF + "--" + B +
                       kCRLF + disp + "\"senha\"" + kCRLF + kCRLF + linha(senha) + kCRLF + "--" + B + kCRLF + disp +
                       "\"f1\"; filename=\"" + NomeSeguro(GerarPrefixoArquivo()) + "-" + ArqEnv + ".xml\"" + kCRLF +
                       "Content-Type: text/xml" + kCRLF + kCRLF + DadosMsg + kCRLF + "--" + B + "--" + kCRLF;
        MimeType = "multipart/form-data; boundary=\"" + B + "\"";
        return;
    }
    const bool hom = FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao;
    const std::string NS = hom ? g.ConfigNameSpace().Homologacao : g.ConfigNameSpace().Producao;
    // Text embedded as a string of the envelope: the ampersand first, then the brackets.
    const auto comoTexto = [](const std::string &t) {
        return StringReplace(StringReplace(StringReplace(t, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
    };
    std::string H = Escolhas().SenhaNoCabecalho ? StringReplace(CabMsg, "%SenhaMsg%", DadosSenha) : CabMsg;
    H = FCabecalhoStr ? comoTexto(H) : H;
    H = StringReplace(H, "%NameSpace%", NS);
    H = StringReplace(H, "%NameSpaceXML%", NameSpace);
    H = StringReplace(H, "%VersaoAtrib%", g.ConfigXML().VersaoAtrib);
    H = StringReplace(H, "%VersaoDados%", g.ConfigXML().VersaoDados);
    // A cancellation the provider takes as text is escaped once: the brackets of a text already escaped are gone.
    const bool comoTextoD = FDadosStr || (Escolhas().CancelamentoComoTexto && Layout == LayNfseCancelaNfse);
    const std::string D = DadosDoProvedor(Provedor, comoTextoD ? comoTexto(DadosMsg) : DadosMsg);
    std::string e = DadosEnvelope;
    e = StringReplace(e, "%SenhaMsg%", DadosSenha);
    e = StringReplace(e, "%NameSpace%", NS);
    e = StringReplace(e, "%CabMsg%", H);
    e = StringReplace(e, "%DadosMsg%", D);
    e = StringReplace(e, "%inscricaoMunicipal%", EscaparXML(g.Emitente.InscMun));
    EnvelopeSoap = EnvelopeDoProvedor(Provedor, hom, e);
}

std::string TNFSeWebService::Mascarar(const std::string &Texto) const
{
    std::string r = Texto;
    // The password (and its SMARAPD hash), the session hash and the access key, each where it stands.
    const std::string senha = Senha();
    const std::string hash = EscolhasDoProvedor(Provedor).Servicos.SenhaEmHash && !senha.empty()
                                 ? FPZOVaNFSe->SSL().CalcHash(senha, dgstSHA1, outBase64)
                                 : "";
    for (const std::string &s :
         {senha, hash, Trim(HashIdent), Trim(FPConfiguracoesNFSe->Geral().Emitente.WebChaveAcesso)})
    {
        if (s.empty())
            continue;
        for (const std::string &forma : {EscaparXML(EscaparXML(s)), EscaparXML(s), s})
            r = StringReplace(r, forma, std::string(forma.size(), '*'));
    }
    return r;
}

void TNFSeWebService::SalvarEnvio()
{
    if (ArqEnv.empty())
        return;
    const std::string prefixo = NomeSeguro(GerarPrefixoArquivo());
    if (FPConfiguracoes->Geral().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqEnv + ".xml", Mascarar(DadosMsg), "", true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqEnv + "-soap.xml", Mascarar(EnvelopeSoap), "", true);
}

void TNFSeWebService::SalvarResposta()
{
    if (ArqResp.empty())
        return;
    const std::string prefixo = NomeSeguro(GerarPrefixoArquivo());
    if (FPConfiguracoes->Geral().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqResp + ".xml", Mascarar(RetWS), "", true);
    if (FPConfiguracoes->WebServices().Salvar)
        FPZOVaDFe->Gravar(prefixo + "-" + ArqResp + "-soap.xml", Mascarar(RetornoWS), "", true);
}

// ---------------------------------------------------------------------------------------------------------------
// Send a batch

void TNFSeEnviarLoteRPS::Clear()
{
    TNFSeWebService::Clear();
    Protocolo.clear();
}

void TNFSeEnviarLoteRPS::DefinirDadosMsg()
{
    const int n = FNotasFiscais->Count();
    if (n <= 0)
        return GerarException("ERRO: Nenhum RPS adicionado ao Lote");
    if (n > qMaxRps)
        return GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(qMaxRps) +
                              " RPS) excedido. Quantidade atual: " + std::to_string(n));
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(Secao(), SchemaServico());
    if (!TagElemento.empty() && !Escolhas().ElementoSemPrefixo)
        TagElemento = Prefixo3 + TagElemento;
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    std::vector<std::string> notas;
    for (int i = 0; i < n; ++i)
    {
        NotaFiscal &nf = FNotasFiscais->Items(i);
        const size_t antes = vNotas.size();
        if (g.ConfigAssinar().RPS)
            IncluirRPSAssinado(nf.XMLAssinado);
        else
            IncluirRPSNaoAssinado(nf.XMLOriginal());
        notas.push_back(vNotas.size() >= antes ? vNotas.substr(antes) : std::string());
    }
    DefinirTagsGrupo();
    const TNFSe &primeira = FNotasFiscais->Items(0).NFSe();
    G.DataInicial = G.DataFinal = primeira.DataEmissao;
    for (int i = 0; i < n; ++i)
    {
        const TNFSe &x = FNotasFiscais->Items(i).NFSe();
        if (x.DataEmissao.fValue < G.DataInicial.fValue)
            G.DataInicial = x.DataEmissao;
        if (x.DataEmissao.fValue > G.DataFinal.fValue)
            G.DataFinal = x.DataEmissao;
        const auto &v = x.Servico.Valores;
        G.ValorTotalServicos = G.ValorTotalServicos + v.ValorServicos;
        G.ValorTotalDeducoes = G.ValorTotalDeducoes + v.ValorDeducoes;
        G.ValorIss = G.ValorIss + v.ValorIss;
        G.ValorIssRetido = G.ValorIssRetido + v.ValorIssRetido;
        G.ValorTotalTributos =
            G.ValorTotalTributos + v.ValorIr + v.ValorCofins + v.ValorPis + v.ValorInss + v.ValorCsll;
        for (const Currency &a : {v.AliquotaPis, v.AliquotaCofins, v.AliquotaCsll, v.AliquotaInss, v.AliquotaIr})
            if (!(a == Currency()))
                ++G.QtdTributos;
    }
    G.AliquotaSN = primeira.Servico.Valores.AliquotaSN;
    if (Provedor == proCONAM)
    {
        G.AliquotaIss = Currency::fromDouble(primeira.Servico.Valores.Aliquota);
        G.TipoTributacao = "4";
    }
    G.ValorNota = G.ValorTotalServicos;
    G.ExigibilidadeISS = primeira.Servico.ExigibilidadeISS;
    G.DataOptanteSimples = primeira.DataOptanteSimplesNacional;
    InicializarGerarDadosMsg(G);
    G.NumeroLote = NumeroLote;
    G.QtdeNotas = n;
    G.Notas = vNotas;
    G.Transacao = FNotasFiscais->Transacao;
    G.NumeroRps = primeira.IdentificacaoRps.Numero;
    G.SerieRps = primeira.IdentificacaoRps.Serie;
    G.OptanteSimples = primeira.OptanteSimplesNacional;
    // The city's key of the issuer as the RPS carries it; the configured one when the RPS has none.
    if (!Escolhas().ChaveDaConfiguracao && !Trim(primeira.Prestador.ChaveAcesso).empty())
        G.ChaveAcessoPrefeitura = primeira.Prestador.ChaveAcesso;
    if (Escolhas().AbreSessao && HashIdent.empty())
        return GerarException("ERRO: Sessão com o provedor não aberta: o lote não é enviado sem ela");
    std::string corpo = Corpo(G);
    if (LayoutXML() == loEL && !corpo.empty())
    {
        // The batch travels as text inside arquivo, beside the issuer and the session: escaped once, "&" first.
        corpo = EscaparXML(RemoverDeclaracoes(corpo));
        corpo = "<identificacaoPrestador>" + EscaparXML(G.CNPJ()) + "</identificacaoPrestador><hashIdentificador>" +
                EscaparXML(HashIdent) + "</hashIdentificador><arquivo>" + corpo + "</arquivo>";
    }
    const bool passos = PassosDoProvedor();
    const TEscolhasMoldura &mo = EscolhasDoProvedor(Provedor).Moldura;
    DadosMsg = corpo.empty() ? std::string() : TagI + corpo + (passos && mo.SenhaNoLote ? DadosSenha : "") + TagF;
    IDLote = G.IdLote;
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    if (passos && Escolhas().EnvioLimitado && n < 4)
        for (std::string *t : {&DadosEnvelope, &SoapAction})
            *t = StringReplace(*t, "recepcionarLoteRps", "recepcionarLoteRpsLimitado");
    const auto validar = [&] { ValidarDadosMsg(g.ConfigSchemas().ServicoEnviar); };
    // A provider that renames the national message has it validated as national, then renamed and signed.
    const bool renomeia = passos && Escolhas().Reescrita != TReescritaMensagem::Nenhuma;
    if (renomeia)
    {
        validar();
        RenomearParaOProvedor("EnviarLoteRpsEnvio", true);
    }
    // An RPS written without namespace declares it empty; where the batch around it declares no default namespace
    // the declaration says nothing and goes (before signing, so the signature holds on what is sent). Under a
    // default namespace it keeps the RPS out of it, and stays.
    if (passos && !mo.MantemNameSpaceVazio && !DeclaraNameSpacePadrao(DadosMsg))
        DadosMsg = StringReplace(DadosMsg, "xmlns=\"\"", "");
    if (g.ConfigAssinar().RPS && EscolhasDoProvedor(Provedor).Assinatura.RpsAssinadoNoLote)
        AssinarRpsNoLote(notas);
    DefinirSignatureNode(TagGrupo);
    if (Layout == LayNfseRecepcaoLoteSincrono && Escolhas().SincronoComoLote)
    {
        DadosMsg = StringReplace(DadosMsg, "EnviarLoteRpsSincronoEnvio", "EnviarLoteRpsEnvio");
        TagGrupo = "EnviarLoteRpsEnvio";
    }
    // The signed text is the text sent: nothing rewrites it after signing and validation.
    DadosMsg = FNotasFiscais->AssinarLote(DadosMsg, TagGrupo, TagElemento, g.ConfigAssinar().Lote, xSignatureNode,
                                          xDSIGNSLote, xIdSignature);
    if (!renomeia)
        validar();
    IncluirEncodingDados(Secao().IncluiEncodingDados);
    if (DadosMsg.size() > 512000)
        GerarException("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " +
                       std::to_string(DadosMsg.size() / 1024) + " Kbytes");
}

bool TNFSeEnviarLoteRPS::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().Recepcionar);
    RetEnvLote = std::make_unique<TretEnvLote>();
    RetEnvLote->Leitor.Arquivo = RetWS;
    RetEnvLote->Provedor = Provedor;
    RetEnvLote->LerXml();
    const TInfRec &r = RetEnvLote->InfRec;
    DataRecebimento = r.DataRecebimento;
    Protocolo = r.Protocolo;
    if (!r.NumeroLote.empty())
        NumeroLote = r.NumeroLote;
    Msg.clear();
    aMsg.clear();
    const bool sp = LayoutXML() == loSP;
    std::string sucesso = r.Sucesso;
    for (char &ch : sucesso)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A key goes to the RPS of its own number and series, never by position; an answer that failed confirms none.
    // Governa's keys carry the RPS number alone.
    const bool governa = LayoutXML() == loGoverna && !Protocolo.empty();
    if ((sp && sucesso == "true") || governa)
        for (const TChaveNFeRPS &k : r.ListaChaveNFeRPS)
            for (int i = 0; i < FNotasFiscais->Count(); ++i)
            {
                NotaFiscal &nf = FNotasFiscais->Items(i);
                TNFSe &x = nf.NFSe();
                if (Numero64(x.IdentificacaoRps.Numero) != Numero64(k.NumeroRPS) ||
                    (!governa && x.IdentificacaoRps.Serie != k.SerieRPS))
                    continue;
                x.Numero = k.Numero;
                if (governa)
                    break;
                x.CodigoVerificacao = k.CodigoVerificacao;
                x.NumeroLote = r.NumeroLote;
                break;
            }
    // IPM carries one RPS per message: its key is that RPS's.
    if (LayoutXML() == loIPM && !Protocolo.empty() && !r.ListaChaveNFeRPS.empty() && FNotasFiscais->Count() == 1)
    {
        TNFSe &x = FNotasFiscais->Items(0).NFSe();
        x.Numero = r.ListaChaveNFeRPS[0].Numero;
        x.CodigoVerificacao = r.ListaChaveNFeRPS[0].CodigoVerificacao;
        x.Link = r.ListaChaveNFeRPS[0].Link;
    }
    // Giap answers per invoice with its RPS number: the NFS-e data go into that RPS, whose file is written anew.
    if (LayoutXML() == loGiap)
        for (const TChaveNFeRPS &k : r.ListaChaveNFeRPS)
            for (int i = 0; i < FNotasFiscais->Count(); ++i)
            {
                NotaFiscal &nf = FNotasFiscais->Items(i);
                TNFSe &x = nf.NFSe();
                if (Numero64(x.IdentificacaoRps.Numero) != Numero64(k.NumeroRPS))
                    continue;
                x.Numero = k.Numero;
                x.CodigoVerificacao = k.CodigoVerificacao;
                x.Link = k.Link;
                nf.GerarXML();
                nf.GravarXML();
                break;
            }
    if (!Protocolo.empty() && (!sp || sucesso == "true"))
    {
        for (int i = 0; i < FNotasFiscais->Count(); ++i)
        {
            TNFSe &x = FNotasFiscais->Items(i).NFSe();
            x.Protocolo = Protocolo;
            x.dhRecebimento = DataRecebimento;
        }
        aMsg = Linha("Método........ : ", LayOutNFSeToDescricao(Layout)) + Linha("Numero do Lote : ", r.NumeroLote) +
               Linha("Recebimento... : ", DataRecebimento.fValue == 0 ? "" : DateTimeToStr(DataRecebimento)) +
               Linha("Protocolo..... : ", Protocolo) + Linha("Provedor...... : ", g.xProvedor());
    }
    AcrescentarMensagens(r.MsgRetorno);
    // DBSeller's receipt names its refusals as messages beside a protocol.
    if (PassosDoProvedor() && Escolhas().MensagemRecusaEnvio &&
        std::any_of(r.MsgRetorno.begin(), r.MsgRetorno.end(),
                    [](const TMsgRetorno &m) { return m.Codigo != "L000" && m.Codigo != "A0000"; }))
        return false;
    if (sp)
        return sucesso == "true";
    if (LayoutXML() == loGiap)
        return !r.ListaChaveNFeRPS.empty();
    return !Protocolo.empty();
}

// ---------------------------------------------------------------------------------------------------------------
// Synchronous send

void TNFSeEnviarSincrono::Clear()
{
    TNFSeEnviarLoteRPS::Clear();
    NotaRetornada = false;
}

bool TNFSeEnviarSincrono::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().RecSincrono);
    if (RetWS.find("CompNfse") != std::string::npos)
    {
        NotaRetornada = true;
        return ExtrairNotasRetorno();
    }
    // Without invoices the answer is a receipt, read as the batch send reads it.
    const std::string retorno = RetWS;
    const bool r = TNFSeEnviarLoteRPS::TratarResposta();
    RetWS = retorno;
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Batch generation

void TNFSeGerarLoteRPS::DefinirDadosMsg()
{
    TNFSeEnviarLoteRPS::DefinirDadosMsg();
    if (Sincrono)
        DadosMsg = StringReplace(DadosMsg, "EnviarLoteRpsEnvio", "EnviarLoteRpsSincronoEnvio");
}

bool TNFSeGerarLoteRPS::TratarResposta()
{
    Msg.clear();
    aMsg.clear();
    std::string pasta = FPConfiguracoes->Arquivos().PathSalvar();
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    if (FNotasFiscais->Count() > 0)
        FNotasFiscais->Items(0).NomeArq = pasta + NomeSeguro(NumeroLote) + "-lot-rps.xml";
    return true;
}

bool TNFSeGerarLoteRPS::Executar()
{
    struct Finalizar
    {
        TNFSeGerarLoteRPS *s;
        ~Finalizar() { s->FinalizarServico(); }
    } finalizar{this};
    InicializarServico();
    DefinirDadosMsg();
    DefinirEnvelopeSoap();
    SalvarEnvio();
    return TratarResposta();
}

// ---------------------------------------------------------------------------------------------------------------
// Batch situation

void TNFSeConsultarSituacaoLoteRPS::Clear()
{
    TNFSeWebService::Clear();
    Situacao.clear();
}

void TNFSeConsultarSituacaoLoteRPS::DefinirDadosMsg()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().ConsSit, g.ConfigSchemas().ServicoConSit);
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    InicializarGerarDadosMsg(G);
    G.Protocolo = Protocolo;
    G.NumeroLote = NumeroLote;
    const std::string corpo = G.Gera_DadosMsgConsSitLote();
    DadosMsg = corpo.empty() ? std::string() : TagI + corpo + TagF;
    IDLote = G.IdLote;
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    RenomearParaOProvedor("ConsultarSituacaoLoteRpsEnvio");
    DefinirSignatureNode(TagGrupo);
    if (g.ConfigAssinar().ConsSit)
        AssinarXML(DadosMsg, TagGrupo, InfElemento, "Falha ao Assinar - Consultar Situação do Lote: ");
    GruposAposAssinatura();
    IncluirEncodingDados(g.ConfigEnvelope().ConsSit.IncluiEncodingDados);
}

bool TNFSeConsultarSituacaoLoteRPS::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    Msg.clear();
    aMsg.clear();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().ConsSit);
    RetSitLote = std::make_unique<TretSitLote>();
    RetSitLote->Leitor.Arquivo = RetWS;
    RetSitLote->Provedor = Provedor;
    RetSitLote->LerXml();
    Situacao = RetSitLote->InfSit.Situacao;
    return Situacao == ((LayoutXML() == loEquiplano || LayoutXML() == loEL) ? "1" : "2");
}

bool TNFSeConsultarSituacaoLoteRPS::Executar()
{
    auto &ws = FPConfiguracoesNFSe->WebServices();
    FPZOVaNFSe->SetStatus(stNFSeConsultaSituacao);
    struct Ocioso
    {
        TZOVaNFSe *c;
        ~Ocioso() { c->SetStatus(stNFSeIdle); }
    } ocioso{FPZOVaNFSe};
    RetSitLote.reset(); // a reply of an earlier call is never reported
    if (ws.AguardarConsultaRet > 0)
        FPZOVaNFSe->Aguardar(ws.AguardarConsultaRet);
    const unsigned pausa = ws.IntervaloTentativas() > 1000 ? ws.IntervaloTentativas() : 1000;
    int repeticoes = 0;
    while (TNFSeWebService::Executar() && repeticoes < ws.Tentativas())
    {
        ++repeticoes;
        FPZOVaNFSe->Aguardar(pausa);
    }
    return TratarSituacaoLote();
}

bool TNFSeConsultarSituacaoLoteRPS::TratarSituacaoLote()
{
    Msg.clear();
    aMsg.clear();
    if (!RetSitLote)
    {
        Msg = "Sem resposta da consulta da situação do lote.\r\n";
        return false;
    }
    const TInfSit &s = RetSitLote->InfSit;
    if (s.MsgRetorno.empty())
    {
        for (int i = 0; i < FNotasFiscais->Count(); ++i)
            FNotasFiscais->Items(i).NFSe().Situacao = Situacao;
        std::string texto;
        if (LayoutXML() == loEquiplano || LayoutXML() == loEL)
        {
            // Their own codes, by the first character: EL's 3 and 4 are the other way round.
            const bool el = LayoutXML() == loEL;
            switch (Situacao.empty() ? '\0' : Situacao[0])
            {
            case '1': texto = "Aguardando processamento"; break;
            case '2': texto = "Não Processado, lote com erro"; break;
            case '3': texto = el ? "Lote Processado com avisos" : "Lote Processado com sucesso"; break;
            case '4': texto = el ? "Lote Processado com sucesso" : "Lote Processado com avisos"; break;
            default: break;
            }
        }
        else
        {
            bool ok = false;
            switch (StrToSituacaoLoteRPS(ok, Situacao))
            {
            case slrNaoProcessado: texto = "Lote não Processado."; break;
            case slrProcessadoErro: texto = "Lote Processado com Erro."; break;
            case slrProcessadoSucesso: texto = "Lote Processado com Sucesso."; break;
            default: texto = "Lote não Recebido."; break;
            }
            if (!ok)
                texto = "Lote não Recebido.";
        }
        aMsg = Linha("Método........ : ", LayOutNFSeToDescricao(Layout)) + Linha("Numero do Lote : ", s.NumeroLote) +
               Linha("Situação...... : ", Situacao + "-" + texto);
    }
    else
        AcrescentarMensagens(std::vector<TMsgRetorno>(s.MsgRetorno.begin(), s.MsgRetorno.end()), false);
    return Msg.empty();
}

// ---------------------------------------------------------------------------------------------------------------
// Batch query

void TNFSeConsultarLoteRPS::Clear()
{
    TNFSeWebService::Clear();
    LoteNaoProc = false;
}

void TNFSeConsultarLoteRPS::DefinirDadosMsg()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().ConsLote, g.ConfigSchemas().ServicoConLot);
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    InicializarGerarDadosMsg(G);
    G.Protocolo = Protocolo;
    G.NumeroLote = NumeroLote;
    const std::string corpo = G.Gera_DadosMsgConsLote();
    DadosMsg = corpo.empty() ? std::string() : TagI + corpo + TagF;
    if (Escolhas().ConsultasPeloNumero)
        DadosMsg = EscaparXML(Protocolo);
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    RenomearParaOProvedor("ConsultarLoteRpsEnvio");
    DefinirSignatureNode(TagGrupo);
    if (g.ConfigAssinar().ConsLote)
        AssinarXML(DadosMsg, TagGrupo, InfElemento, "Falha ao Assinar - Consultar Lote de RPS: ");
    GruposAposAssinatura();
    IncluirEncodingDados(g.ConfigEnvelope().ConsLote.IncluiEncodingDados);
}

bool TNFSeConsultarLoteRPS::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().ConsLote);
    const bool r = ExtrairNotasRetorno();
    // A batch the provider has not processed yet comes back with its situation and no invoice.
    if (RetornoNFSe->ListaNFSe.CompNFSe.empty() && RetornoNFSe->Situacao == "2")
        LoteNaoProc = true;
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Query by RPS

void TNFSeConsultarNFSeRPS::DefinirDadosMsg()
{
    // These providers ask by the documents themselves; Giap by the first one's verification code.
    if (FNotasFiscais->Count() <= 0 && Escolhas().ConsultaRpsPelasNotas)
        return GerarException("ERRO: Nenhum RPS carregado ao componente");
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().ConsNFSeRps, g.ConfigSchemas().ServicoConRps);
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    if (DSF() && FNotasFiscais->Count() > 0)
        vNotas = NotasDSF();
    InicializarGerarDadosMsg(G);
    G.NumeroRps = NumeroRps;
    G.SerieRps = Serie;
    G.TipoRps = Tipo;
    G.NumeroLote = NumeroLote;
    if (DSF())
    {
        G.Transacao = FNotasFiscais->Transacao;
        G.Notas = vNotas;
    }
    if ((LayoutXML() == loGoverna || LayoutXML() == loGiap))
    {
        const TNFSe &primeira = FNotasFiscais->Items(0).NFSe();
        if (LayoutXML() == loGoverna && !Trim(primeira.Prestador.ChaveAcesso).empty())
            G.ChaveAcessoPrefeitura = primeira.Prestador.ChaveAcesso;
        G.CodVerificacaoRPS = primeira.CodigoVerificacao;
    }
    std::string corpo = G.Gera_DadosMsgConsNFSeRPS();
    if (Escolhas().Integridade && !corpo.empty())
        corpo += ElementoIntegridade(corpo);
    DadosMsg = corpo.empty() ? std::string() : TagI + corpo + TagF;
    if (Escolhas().ConsultasPeloNumero)
        DadosMsg = EscaparXML(NumeroRps);
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    RenomearParaOProvedor("ConsultarNfseRpsEnvio");
    DefinirSignatureNode(TagGrupo);
    if (g.ConfigAssinar().ConsNFSeRps)
        AssinarXML(DadosMsg, TagGrupo, InfElemento, "Falha ao Assinar - Consultar NFSe por RPS: ");
    IncluirEncodingDados(g.ConfigEnvelope().ConsNFSeRps.IncluiEncodingDados);
}

std::string TNFSeConsultarNFSeRPS::NotasDSF() const
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    TGerador w;
    // By the NFS-e numbers once the first document has one, else by the RPS numbers.
    const bool porNota = !FNotasFiscais->Items(0).NFSe().Numero.empty();
    w.wGrupo(porNota ? "NotaConsulta" : "RPSConsulta");
    for (int i = 0; i < FNotasFiscais->Count(); ++i)
    {
        const TNFSe &n = FNotasFiscais->Items(i).NFSe();
        if (porNota && !n.Numero.empty())
        {
            w.wGrupo("Nota Id=\"nota:" + EscaparXML(n.Numero) + "\"");
            w.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, g.Emitente.InscMun);
            w.wCampo(tcStr, "", "NumeroNota", 1, 12, 1, OnlyNumber(n.Numero));
            w.wCampo(tcStr, "", "CodigoVerificacao", 1, 255, 1, n.CodigoVerificacao);
            w.wGrupo("/Nota");
        }
        else if (!porNota && !n.IdentificacaoRps.Numero.empty())
        {
            // An RPS without series went as series "99" in its batch, and the query names it so: the schemas
            // take a series from 1 to 99, never an empty one.
            const std::string serie = n.SeriePrestacao.empty() ? "99" : n.SeriePrestacao;
            w.wGrupo("RPS Id=\"rps:" + EscaparXML(n.IdentificacaoRps.Numero) + "\"");
            w.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, n.Prestador.InscricaoMunicipal);
            w.wCampo(tcStr, "", "NumeroRPS", 1, 12, 1, OnlyNumber(n.IdentificacaoRps.Numero));
            w.wCampo(tcStr, "", "SeriePrestacao", 1, 2, 1, serie);
            w.wGrupo("/RPS");
        }
    }
    w.wGrupo(porNota ? "/NotaConsulta" : "/RPSConsulta");
    return w.ArquivoFormatoXML;
}

bool TNFSeConsultarNFSeRPS::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().ConsNFSeRps);
    return ExtrairNotasRetorno();
}

// ---------------------------------------------------------------------------------------------------------------
// NFS-e query

void TNFSeConsultarNFSe::DefinirDadosMsg()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().ConsNFSe, g.ConfigSchemas().ServicoConNfse);
    if (Escolhas().ConsultaPorPeriodo && DataInicial.fValue > 0 && DataFinal.fValue > 0)
        TagGrupo = "PedidoConsultaNFePeriodo";
    // Governa's query element takes the prefix of its groups.
    if (LayoutXML() == loGoverna && !TagGrupo.empty())
        TagGrupo = Prefixo4 + TagGrupo.substr(Prefixo3.size());
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    InicializarGerarDadosMsg(G);
    G.DataInicial = DataInicial;
    G.DataFinal = DataFinal;
    G.NumeroNFSe = NumeroNFSe;
    G.Pagina = Pagina;
    G.SetCNPJTomador(CNPJTomador);
    G.IMTomador = IMTomador;
    G.NomeInter = NomeInter;
    G.SetCNPJInter(CNPJInter);
    G.IMInter = IMInter;
    G.SerieNFSe = Serie;
    const std::string corpo = G.Gera_DadosMsgConsNFSe();
    DadosMsg = corpo.empty() ? std::string() : TagI + corpo + TagF;
    if (Escolhas().ConsultasPeloNumero)
        DadosMsg = EscaparXML(NumeroNFSe);
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    RenomearParaOProvedor("ConsultarNfseEnvio");
    DefinirSignatureNode(TagGrupo);
    if (g.ConfigAssinar().ConsNFSe)
        AssinarXML(DadosMsg, TagGrupo, InfElemento, "Falha ao Assinar - Consultar NFSe: ");
    GruposAposAssinatura();
    IncluirEncodingDados(g.ConfigEnvelope().ConsNFSe.IncluiEncodingDados);
}

bool TNFSeConsultarNFSe::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().ConsNFSe);
    return ExtrairNotasRetorno();
}

// ---------------------------------------------------------------------------------------------------------------
// Generation

void TNFSeGerarNFSe::Clear()
{
    TNFSeWebService::Clear();
    Protocolo.clear();
    Situacao.clear();
}

std::string TNFSeGerarNFSe::OperacaoDeGeracao(const std::string &texto) const
{
    return Escolhas().GeracaoDeHomologacao && FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao
               ? StringReplace(texto, "GerarNfse", "GerarNfseHomologacao")
               : texto;
}

void TNFSeGerarNFSe::DefinirDadosMsg()
{
    const int n = FNotasFiscais->Count();
    if (n <= 0)
        return GerarException("ERRO: Nenhum RPS adicionado ao componente");
    // The same count as the component's: the provider's generation request takes that many RPS.
    const int maximo = EscolhasDoProvedor(Provedor).MaximoRpsGerar;
    if (n > maximo)
        return GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(maximo) +
                              " RPS) excedido. Quantidade atual: " + std::to_string(n));
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().Gerar, g.ConfigSchemas().ServicoGerar);
    DadosEnvelope = OperacaoDeGeracao(DadosEnvelope);
    const TEscolhasAssinatura &assinatura = EscolhasDoProvedor(Provedor).Assinatura;
    if (!TagElemento.empty() && !assinatura.ElementoGeracaoSemPrefixo)
        TagElemento = Prefixo3 + TagElemento;
    for (int i = 0; i < FNotasFiscais->Count(); ++i)
    {
        NotaFiscal &nf = FNotasFiscais->Items(i);
        // The component signs the RPS of a generation only when RpsGerar asks it: an RPS it did not sign goes in
        // unsigned, whatever RPS says of the batch.
        if (g.ConfigAssinar().RpsGerar)
            IncluirRPSAssinado(nf.XMLAssinado);
        else
            IncluirRPSNaoAssinado(nf.XMLOriginal());
    }
    if (Escolhas().Integridade)
        vNotas += ElementoIntegridade(vNotas);
    DefinirTagsGrupo();
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    InicializarGerarDadosMsg(G);
    G.NumeroRps = NumeroRps;
    G.NumeroLote = NumeroLote;
    G.QtdeNotas = FNotasFiscais->Count();
    G.Notas = vNotas;
    const std::string corpo = G.Gera_DadosMsgGerarNFSe();
    DadosMsg = corpo.empty() ? std::string() : TagI + corpo + TagF;
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    DefinirSignatureNode(TagGrupo);
    const auto validar = [&] { ValidarDadosMsg(g.ConfigSchemas().ServicoGerar); };
    // A provider whose namespace replaces the national one has the request validated in the national form and
    // signed as it travels; the others lose only declarations that say nothing, after validation.
    const bool namespaceProprio = Escolhas().ReescritaGeracao == TReescritaGeracao::Recife;
    if (namespaceProprio)
    {
        validar();
        DadosMsg = GeracaoDoProvedor(DadosMsg);
    }
    // A provider that takes the request's signature inside its Rps has it put there.
    const std::string elemento = assinatura.GeracaoAssinadaNoRps ? Prefixo3 + "Rps" : TagGrupo;
    DadosMsg = FNotasFiscais->AssinarLote(DadosMsg, elemento, TagElemento, g.ConfigAssinar().LoteGerar, xSignatureNode,
                                          xDSIGNSLote, xIdSignature);
    if (!namespaceProprio)
    {
        validar();
        DadosMsg = GeracaoDoProvedor(DadosMsg);
    }
    IncluirEncodingDados(g.ConfigEnvelope().Gerar.IncluiEncodingDados);
}

std::string TNFSeGerarNFSe::GeracaoDoProvedor(std::string dados)
{
    switch (Escolhas().ReescritaGeracao)
    {
    case TReescritaGeracao::Recife:
    {
        // The city's own schema on the city's NFS-e host; its RPS keeps the national namespace.
        const std::string host = HostDoEndereco(FPConfiguracoesNFSe->Geral().xNomeURL_P());
        if (host.empty())
            GerarException("O arquivo de cidades não informa o endereço do provedor Recife: a NFS-e não é gerada");
        dados = StringReplace(dados, kNameSpaceAbrasf1, "http://" + host + "/WSNacional/XSD/1/nfse_recife_v01.xsd");
        return StringReplace(dados, "<InfRps", "<InfRps" + NameSpaceDad + " ");
    }
    case TReescritaGeracao::SemNameSpaceVazio: return StringReplace(dados, "EnvioRps xmlns=\"\"", "EnvioRps");
    case TReescritaGeracao::RpsSemNameSpace:
        return StringReplace(dados, "Rps xmlns=\"" + std::string(kNameSpaceAbrasf2) + "\"", "Rps");
    case TReescritaGeracao::Nenhuma: break;
    }
    return dados;
}

bool TNFSeGerarNFSe::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().Gerar);
    return ExtrairNotasRetorno();
}

// ---------------------------------------------------------------------------------------------------------------
// Cancellation

void TNFSeCancelarNFSe::Clear()
{
    TNFSeWebService::Clear();
    DataHora = TDateTime();
}

// One Nota per document: its number (digits), verification code and the reason.
std::string TNFSeWebService::NotasCanceladasDSF(const std::string &Motivo) const
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    TGerador w;
    for (int i = 0; i < FNotasFiscais->Count(); ++i)
    {
        const TNFSe &n = FNotasFiscais->Items(i).NFSe();
        w.wGrupo("Nota Id=\"nota:" + EscaparXML(n.Numero) + "\"");
        w.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, g.Emitente.InscMun);
        w.wCampo(tcStr, "#1", "NumeroNota", 1, 12, 1, OnlyNumber(n.Numero));
        w.wCampo(tcStr, "", "CodigoVerificacao", 1, 255, 1, n.CodigoVerificacao);
        w.wCampo(tcStr, "", "MotivoCancelamento", 1, 80, 1, Motivo);
        w.wGrupo("/Nota");
    }
    return w.ArquivoFormatoXML;
}

void TNFSeCancelarNFSe::DefinirDadosMsg()
{
    if (FNotasFiscais->Count() <= 0)
        return GerarException("ERRO: Nenhuma NFS-e carregada ao componente");
    const auto &g = FPConfiguracoesNFSe->Geral();
    const TEscolhasMoldura &mo = EscolhasDoProvedor(Provedor).Moldura;
    const bool hom = FPConfiguracoesNFSe->WebServices().Ambiente == taHomologacao;
    PrepararSecao(g.ConfigEnvelope().Cancelar, g.ConfigSchemas().ServicoCancelar);
    if (mo.GrupoCancelamentoSemPrefixo)
        TagGrupo = g.ConfigEnvelope().Cancelar.TagGrupo;
    if (!DocElemento.empty() && !mo.DocCancelamentoSemPrefixo)
        DocElemento = Prefixo3 + DocElemento;
    const TNFSe &primeira = FNotasFiscais->Items(0).NFSe();
    if (NumeroNFSe.empty())
        NumeroNFSe = primeira.Numero;
    URI = IdDoCancelamento(Provedor, g.Emitente.CNPJ, g.Emitente.InscMun, NumeroNFSe);
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    if (DSF())
        vNotas = NotasCanceladasDSF(MotivoCancelamento);
    if (LayoutXML() == loInfisc)
    {
        // One key and the reason code per document.
        TGerador w;
        for (int i = 0; i < FNotasFiscais->Count(); ++i)
        {
            w.wCampo(tcStr, "", "chvAcessoNFS-e", 1, 39, 1, FNotasFiscais->Items(i).NFSe().ChaveNFSe);
            w.wCampo(tcStr, "", "motivo", 1, 39, 1, CodigoCancelamento);
        }
        vNotas = w.ArquivoFormatoXML;
    }
    if (LayoutXML() == loGoverna)
    {
        TGerador w;
        for (int i = 0; i < FNotasFiscais->Count(); ++i)
        {
            const TNFSe &n = FNotasFiscais->Items(i).NFSe();
            w.Prefixo = Prefixo4;
            w.wGrupo("NotCan");
            w.wGrupo("InfNotCan");
            w.Prefixo = Prefixo3;
            w.wCampo(tcStr, "", "NumNot", 1, 10, 1, OnlyNumber(n.Numero));
            w.wCampo(tcStr, "", "CodVer", 1, 255, 1, n.CodigoVerificacao);
            w.wCampo(tcStr, "", "DesMotCan", 1, 80, 1, MotivoCancelamento);
            w.Prefixo = Prefixo4;
            w.wGrupo("/InfNotCan");
            w.wGrupo("/NotCan");
        }
        vNotas = w.ArquivoFormatoXML;
    }
    InicializarGerarDadosMsg(G);
    switch (mo.MunicipioCancelamento)
    {
    case TMunicipioCancelamento::Homologacao999:
        if (hom)
            G.CodMunicipio = 999;
        break;
    case TMunicipioCancelamento::DoPrestador:
    {
        const std::string cidade = Trim(primeira.PrestadorServico.Endereco.CodigoMunicipio);
        G.CodMunicipio = cidade.size() == 7 && OnlyNumber(cidade) == cidade ? std::stoi(cidade) : 0;
        break;
    }
    case TMunicipioCancelamento::DaIncidencia: G.CodMunicipio = primeira.Servico.MunicipioIncidencia; break;
    case TMunicipioCancelamento::Configurado: break;
    }
    G.Notas = vNotas;
    if (LayoutXML() == loSP)
        G.AssinaturaCan =
            FPZOVaNFSe->SSL().CalcHash(TextoAssinaturaCancelamento(G.IM, NumeroNFSe), dgstSHA1, outBase64, true);
    G.CodigoCanc = CodigoCancelamento;
    if (mo.CancelamentoComVerificacao)
        G.CodVerificacaoRPS = primeira.CodigoVerificacao;
    G.NumeroNFSe = NumeroNFSe;
    G.MotivoCanc = MotivoCancelamento;
    G.SerieNFSe = primeira.SeriePrestacao;
    G.NumeroRps = primeira.IdentificacaoRps.Numero;
    G.SerieRps = primeira.IdentificacaoRps.Serie;
    G.ValorNota = primeira.ValoresNfse.ValorLiquidoNfse;
    G.Transacao = mo.TransacaoDaHomologacao ? primeira.Producao == snNao : FNotasFiscais->Transacao;
    G.NumeroLote = FNotasFiscais->NumeroLote.empty() ? NumeroLote : FNotasFiscais->NumeroLote;
    if (!Escolhas().ChaveDaConfiguracao && !Trim(primeira.Prestador.ChaveAcesso).empty())
        G.ChaveAcessoPrefeitura = primeira.Prestador.ChaveAcesso;
    const std::string corpo = G.Gera_DadosMsgCancelarNFSe();
    // Where the group goes around the request only after signing, the namespaces it declares ride on the request's
    // own start tag while it is signed: the text signed reads the same once they move to the group. A request
    // without an Id is signed whole, so it is signed as it is sent.
    const bool depois = mo.NameSpaceNoPedido || mo.GrupoDepoisDaAssinatura;
    const bool grupoProprio = mo.GrupoDepoisDaAssinatura && !TagGrupo.empty();
    const std::string abre = grupoProprio ? "<" + TagGrupo + NameSpaceCan + ">" : TagI;
    const std::string fecha = grupoProprio ? "</" + TagGrupo + ">" : TagF;
    size_t emprestado = std::string::npos;
    if (depois && !URI.empty() && !NameSpaceCan.empty())
        emprestado = FimDoNomeDoPrimeiroElemento(corpo);
    if (corpo.empty())
        DadosMsg.clear();
    else if (emprestado != std::string::npos)
        DadosMsg = std::string(corpo).insert(emprestado, NameSpaceCan);
    else if (mo.CredenciaisNoCancelamento)
        DadosMsg = TagI + G.GrupoCredenciais() + corpo + TagF;
    else
        DadosMsg = abre + corpo + fecha;
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    // The provider reads the ABRASF namespace with one slash: rewritten before signing, so that the text signed is
    // the text sent.
    if (mo.NameSpaceBarraUnica)
        DadosMsg = StringReplace(DadosMsg, "http://www.abrasf.org.br/", "http:/www.abrasf.org.br/");
    DadosMsg = FNotasFiscais->AssinarLote(DadosMsg, DocElemento, InfElemento, g.ConfigAssinar().Cancelar);
    if (emprestado != std::string::npos)
    {
        DadosMsg = RemoverDeclaracoes(DadosMsg);
        const size_t i = DadosMsg.find(NameSpaceCan);
        if (i != std::string::npos)
            DadosMsg.erase(i, NameSpaceCan.size());
        DadosMsg = abre + DadosMsg + fecha;
    }
    IncluirEncodingDados(g.ConfigEnvelope().Cancelar.IncluiEncodingDados);
    if (!mo.ElementoCancelamento.empty())
        DadosMsg = StringReplace(DadosMsg, "CancelarNfseEnvio", std::string(mo.ElementoCancelamento));
}

// The answer is also kept beside the NFS-e, under the note's number.
void TNFSeCancelarNFSe::SalvarResposta()
{
    TNFSeWebService::SalvarResposta();
    auto &arq = FPConfiguracoesNFSe->Arquivos();
    if (!arq.Salvar || ArqResp.empty())
        return;
    std::string pasta = arq.GetPathNFSe();
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    FPZOVaNFSe->Gravar(NomeSeguro(NumeroNFSe) + "-" + ArqResp + ".xml", RetWS, pasta, true);
}

bool TNFSeCancelarNFSe::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().Cancelar);
    return LerRetornoCancelamento(RetWS);
}

bool TNFSeCancelarNFSe::LerRetornoCancelamento(const std::string &Resposta)
{
    Provedor = FPConfiguracoesNFSe->Geral().Provedor();
    Layout = LayNfseCancelaNfse;
    RetCancNFSe = std::make_unique<TretCancNFSe>();
    RetCancNFSe->Leitor.Arquivo = Resposta;
    RetCancNFSe->Provedor = Provedor;
    RetCancNFSe->LerXml();
    const TInfCanc &c = RetCancNFSe->InfCanc;
    DataHora = c.DataHora;
    Msg.clear();
    aMsg.clear();
    if (c.MsgRetorno.empty())
    {
        aMsg = Linha("Método........ : ", LayOutNFSeToDescricao(Layout)) + Linha("Numero da NFSe : ", NumeroNFSe) +
               Linha("Data Hora..... : ", DataHora.fValue == 0 ? "" : DateTimeToStr(DataHora));
        if (LayoutXML() == loGiap)
            Msg = c.MsgCanc;
    }
    else
        AcrescentarMensagens(c.MsgRetorno);
    std::string sucesso = c.Sucesso;
    for (char &ch : sucesso)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return DataHora.fValue > 0 || c.Sucesso == "S" || sucesso == "TRUE";
}

// ---------------------------------------------------------------------------------------------------------------
// Substitution

void TNFSeSubstituirNFSe::DefinirDadosMsg()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    const std::string &id = g.ConfigGeral().Identificador;
    const std::string idPedido = IdDaSubstituicao(Provedor, g.Emitente.CNPJ, g.Emitente.InscMun, NumeroNFSe);
    // Two elements of one document never share an Id (neither could be signed): the note alone only while the
    // request inside is named otherwise.
    const std::string idSubstituicao =
        Escolhas().IdSubstituicaoSemPrefixo && NumeroNFSe != idPedido ? NumeroNFSe : "sub" + NumeroNFSe;
    const std::string atributo = id.empty() ? std::string() : TGerador::Atributo(id, idSubstituicao);
    PrepararSecao(g.ConfigEnvelope().Substituir, g.ConfigSchemas().ServicoSubstituir);
    URI = idPedido;
    if (EscolhasDoProvedor(Provedor).Moldura.SubstituicaoReferenciaXhtml)
        URIRef = "http://www.w3.org/TR/2000/REC-xhtml1-20000126/";
    if (!DocElemento.empty())
        DocElemento = Prefixo3 + DocElemento;
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    for (int i = 0; i < FNotasFiscais->Count(); ++i)
    {
        NotaFiscal &nf = FNotasFiscais->Items(i);
        if (g.ConfigAssinar().RPS)
            IncluirRPSAssinado(nf.XMLAssinado);
        else
            IncluirRPSNaoAssinado(nf.XMLOriginal());
    }
    DefinirTagsGrupo();
    // ISSDSF and Siat name the notes replaced, not the replacing RPS.
    if (DSF())
        vNotas = NotasCanceladasDSF(MotivoCancelamento);
    InicializarGerarDadosMsg(G);
    G.NumeroNFSe = NumeroNFSe;
    G.CodigoCanc = CodigoCancelamento;
    // The request inside names the note by its verification code as well, as the cancellation does.
    if (EscolhasDoProvedor(Provedor).Moldura.CancelamentoComVerificacao && FNotasFiscais->Count() > 0)
        G.CodVerificacaoRPS = FNotasFiscais->Items(0).NFSe().CodigoVerificacao;
    G.MotivoCanc = MotivoCancelamento;
    G.NumeroRps = NumeroRps;
    G.QtdeNotas = FNotasFiscais->Count();
    G.Notas = vNotas;
    G.NumeroLote = FNotasFiscais->NumeroLote;
    G.Transacao = FNotasFiscais->Transacao;
    const std::string corpo = G.Gera_DadosMsgSubstituirNFSe();
    const std::string msg = corpo.empty() || !Escolhas().SubstituicaoNoGrupo ? corpo : TagI + corpo + TagF;
    if (msg.empty() || DadosEnvelope.empty())
        return Recusar();
    // The message closes what it opens, whatever closing the provider's group tags hold.
    const std::string grupo = TagGrupo.empty() ? Prefixo3 + "SubstituirNfseEnvio" : TagGrupo;
    DadosMsg = "<" + grupo + NameSpaceDad + "><" + Prefixo3 + "SubstituicaoNfse" + atributo + ">" +
               ElementoInteiro(msg, Prefixo3 + "Pedido") + vNotas + "</" + Prefixo3 + "SubstituicaoNfse></" + grupo +
               ">";
    // Signed where it travels: a Pedido signed on its own digests otherwise once it takes the request's namespace.
    const std::string falha = "Falha ao Assinar - Substituir NFS-e: ";
    const bool inteira = EscolhasDoProvedor(Provedor).Moldura.SubstituicaoAssinadaInteira;
    if (g.ConfigAssinar().Substituir && !inteira)
        AssinarXML(DadosMsg, DocElemento, InfElemento, falha);
    else if (g.ConfigAssinar().Substituir)
    {
        // The request's signature names the request by its Id, so that the signature of the whole, made after
        // it, leaves it as it was signed.
        try
        {
            DadosMsg = FNotasFiscais->AssinarXML(DadosMsg, DocElemento, InfElemento, true);
        }
        catch (const std::exception &e)
        {
            GerarException(falha + "\r\n" + e.what());
        }
        AssinarXML(DadosMsg, grupo, Prefixo3 + "SubstituicaoNfse", falha);
    }
    ValidarDadosMsg(g.ConfigSchemas().ServicoSubstituir);
    IncluirEncodingDados(g.ConfigEnvelope().Substituir.IncluiEncodingDados);
}

bool TNFSeSubstituirNFSe::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    Msg.clear();
    aMsg.clear();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().Substituir);
    NFSeRetorno = std::make_unique<TretSubsNFSe>();
    NFSeRetorno->Leitor.Arquivo = RetWS;
    NFSeRetorno->Provedor = Provedor;
    NFSeRetorno->LerXml();
    return ExtrairNotasRetorno();
}

// ---------------------------------------------------------------------------------------------------------------
// Sessions

void TNFSeAbrirSessao::Clear()
{
    TNFSeWebService::Clear();
    HashIdent.clear();
}

void TNFSeAbrirSessao::DefinirDadosMsg()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().AbrirSessao, g.ConfigSchemas().ServicoAbrirSessao);
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    InicializarGerarDadosMsg(G);
    DadosMsg = TagI + G.Gera_DadosMsgAbrirSessao() + TagF;
    IDLote = G.IdLote;
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    if (g.ConfigAssinar().AbrirSessao)
        AssinarXML(DadosMsg, TagGrupo, "", "Falha ao Assinar - Abrir Sessão: ");
    IncluirEncodingDados(g.ConfigEnvelope().AbrirSessao.IncluiEncodingDados);
}

bool TNFSeAbrirSessao::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().AbrirSessao);
    RetAbrirSessao = std::make_unique<TretAbrirSessao>();
    struct Liberar
    {
        std::unique_ptr<TretAbrirSessao> &r;
        ~Liberar() { r.reset(); }
    } liberar{RetAbrirSessao};
    RetAbrirSessao->Leitor.Arquivo = RetWS;
    RetAbrirSessao->Provedor = Provedor;
    RetAbrirSessao->LerXml();
    HashIdent = RetAbrirSessao->InfAbrirSessao.HashIdent;
    Msg.clear();
    aMsg.clear();
    AcrescentarMensagens(RetAbrirSessao->InfAbrirSessao.MsgRetorno);
    return Msg.empty();
}

void TNFSeFecharSessao::Clear()
{
    const std::string hash = HashIdent; // set by the caller, kept across runs
    TNFSeWebService::Clear();
    HashIdent = hash;
}

void TNFSeFecharSessao::DefinirDadosMsg()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    PrepararSecao(g.ConfigEnvelope().FecharSessao, g.ConfigSchemas().ServicoFecharSessao);
    TGeradorDaMensagem gerador(*this);
    TNFSeG &G = gerador.G;
    DefinirTagsGrupo();
    InicializarGerarDadosMsg(G);
    G.HashIdent = HashIdent;
    DadosMsg = TagI + G.Gera_DadosMsgFecharSessao() + TagF;
    IDLote = G.IdLote;
    if (DadosMsg.empty() || DadosEnvelope.empty())
        return Recusar();
    if (g.ConfigAssinar().FecharSessao)
        AssinarXML(DadosMsg, TagGrupo, "", "Falha ao Assinar - Fechar Sessão: ");
    IncluirEncodingDados(g.ConfigEnvelope().FecharSessao.IncluiEncodingDados);
}

bool TNFSeFecharSessao::TratarResposta()
{
    const auto &g = FPConfiguracoesNFSe->Geral();
    RetWS = ExtrairRetorno(g.ConfigGrupoMsgRet().GrupoMsg, g.ConfigGrupoMsgRet().FecharSessao);
    Msg.clear();
    aMsg.clear();
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Generic send

void TNFSeEnvioWebService::Clear()
{
    TNFSeWebService::Clear();
    FVersaoDados.clear();
}

void TNFSeEnvioWebService::InicializarServico()
{
    // No provider operation behind it: address and action are the caller's.
    Provedor = FPConfiguracoesNFSe->Geral().Provedor();
    TDFeWebService::InicializarServico();
    const std::string &soap = FPConfiguracoesNFSe->Geral().ConfigGeral().VersaoSoap;
    MimeType = soap == "1.2" ? "application/soap+xml" : (soap.empty() ? "application/xml" : "text/xml");
    FPZOVaNFSe->SSL().setUseCertificateHTTP(FPConfiguracoesNFSe->Geral().ConfigGeral().UseCertificateHTTP);
    FPZOVaNFSe->SetStatus(Status);
}

void TNFSeEnvioWebService::DefinirURL()
{
    URL = URLEnvio;
}

void TNFSeEnvioWebService::DefinirServicoEAction()
{
    SoapAction = SoapActionEnvio;
    Servico = SoapActionEnvio;
    TNFSeWebService::DefinirServicoEAction();
}

void TNFSeEnvioWebService::DefinirDadosMsg()
{
    const auto &x = FPConfiguracoesNFSe->Geral().ConfigXML();
    FCabecalhoStr = x.CabecalhoStr;
    FDadosStr = x.DadosStr;
    FVersaoDados = Entre(XMLEnvio, "versao=\"", "\"");
    DadosMsg = XMLEnvio;
}

void TNFSeEnvioWebService::DefinirEnvelopeSoap()
{
    // The caller's message is the whole request: no provider envelope wraps it.
    EnvelopeSoap = DadosMsg;
}

bool TNFSeEnvioWebService::TratarResposta()
{
    try
    {
        RetWS = ConteudoNormal(RetornoWS, {"soap:Body"}).value_or("");
    }
    catch (const EZOVaLeitorException &e)
    {
        throw EZOVaNFSeException(std::string("A resposta do webservice não pôde ser lida: ") + e.what());
    }
    return true;
}

std::string TNFSeEnvioWebService::GerarMsgErro(const std::exception &)
{
    return "WebService: " + Servico + kCRLF + "- Inativo ou Inoperante tente novamente.";
}

// ---------------------------------------------------------------------------------------------------------------
// TWebServices

TWebServices::TWebServices(TZOVaNFSe *AOwner)
    : GerarLoteRPS(AOwner, &AOwner->NotasFiscais()), EnviarLoteRPS(AOwner, &AOwner->NotasFiscais()),
      TesteEnvioLoteRPS(AOwner, &AOwner->NotasFiscais()), EnviarSincrono(AOwner, &AOwner->NotasFiscais()),
      GerarNFSe(AOwner, &AOwner->NotasFiscais()), ConsSitLoteRPS(AOwner, &AOwner->NotasFiscais()),
      ConsLote(AOwner, &AOwner->NotasFiscais()), ConsNFSeRps(AOwner, &AOwner->NotasFiscais()),
      ConsNFSe(AOwner, &AOwner->NotasFiscais()), CancNFSe(AOwner, &AOwner->NotasFiscais()),
      SubNFSe(AOwner, &AOwner->NotasFiscais()), AbrirSessao(AOwner, &AOwner->NotasFiscais()),
      FecharSessao(AOwner, &AOwner->NotasFiscais()), EnvioWebService(AOwner), FZOVaNFSe(AOwner)
{}

// A provider without the situation query goes straight to the batch: a sent batch is no failure for want of it.
bool TWebServices::OfereceSituacao(TnfseProvedor p) const
{
    return EscolhasDoProvedor(p).Consultas.SituacaoLote && ConsSitLoteRPS.Oferecido(LayNfseConsultaSitLoteRps);
}

bool TWebServices::OfereceLote() const
{
    return ConsLote.Oferecido(LayNfseConsultaLote);
}

bool TWebServices::Rodar(TNFSeWebService &S)
{
    const bool r = S.Executar();
    if (!r)
        Falhar(S);
    return r;
}

void TWebServices::Falhar(TNFSeWebService &S)
{
    // A failed answer without any message of the provider still fails aloud.
    FZOVaNFSe->GerarException(
        S.Msg.empty() ? "O provedor não retornou o resultado de [" + LayOutNFSeToDescricao(S.Layout) + "]" : S.Msg);
}

void TWebServices::Aguardar(unsigned ms)
{
    if (ms > 0)
        FZOVaNFSe->Aguardar(ms);
}

bool TWebServices::GeraLote(const std::string &ALote, int AqMaxRps, bool ASincrono)
{
    GerarLoteRPS.NumeroLote = ALote;
    GerarLoteRPS.qMaxRps = AqMaxRps;
    GerarLoteRPS.Sincrono = ASincrono;
    return Rodar(GerarLoteRPS);
}

bool TWebServices::TestaEnvio(const std::string &ALote)
{
    TesteEnvioLoteRPS.NumeroLote = ALote;
    TesteEnvioLoteRPS.qMaxRps = 50;
    bool R = Rodar(TesteEnvioLoteRPS);
    ConsSitLoteRPS.Protocolo = ConsLote.Protocolo = TesteEnvioLoteRPS.Protocolo;
    ConsSitLoteRPS.NumeroLote = ConsLote.NumeroLote = TesteEnvioLoteRPS.NumeroLote;
    auto &g = FZOVaNFSe->Configuracoes().Geral();
    if (!R || !g.ConsultaLoteAposEnvio)
        return R;
    const TEscolhasServicos &row = EscolhasDoProvedor(g.Provedor()).Servicos;
    if (ProvedorToVersaoNFSe(g.Provedor()) == ve100 && !row.TesteSemConsultaSituacao && OfereceSituacao(g.Provedor()))
        Rodar(ConsSitLoteRPS);
    if (!OfereceLote() || row.TesteSemConsultaLote)
        return true;
    return Rodar(ConsLote);
}

bool TWebServices::Gera(int ARps, int ALote)
{
    GerarNFSe.NumeroRps = std::to_string(ARps);
    GerarNFSe.NumeroLote = std::to_string(ALote);
    return Rodar(GerarNFSe);
}

bool TWebServices::EnviaSincrono(const std::string &ALote)
{
    EnviarSincrono.NumeroLote = ALote;
    bool R = Rodar(EnviarSincrono);
    if (EnviarSincrono.NotaRetornada)
        return R;
    ConsSitLoteRPS.Protocolo = ConsLote.Protocolo = EnviarSincrono.Protocolo;
    // The follow-up queries get the send's batch number as well: some providers key them by it.
    ConsSitLoteRPS.NumeroLote = ConsLote.NumeroLote = EnviarSincrono.NumeroLote;
    auto &g = FZOVaNFSe->Configuracoes().Geral();
    if (!R || !g.ConsultaLoteAposEnvio)
        return R;
    const TnfseProvedor p = g.Provedor();
    const TVersaoNFSe V = ProvedorToVersaoNFSe(p);
    if (V == ve100 && OfereceSituacao(p))
        Rodar(ConsSitLoteRPS);
    const TEscolhasServicos &row = EscolhasDoProvedor(p).Servicos;
    if (!OfereceLote() || row.SincronoSemConsultaLote ||
        (row.SincronoSemConsultaLoteEmHomologacao &&
         FZOVaNFSe->Configuracoes().WebServices().Ambiente == taHomologacao))
        return true;
    auto &ws = FZOVaNFSe->Configuracoes().WebServices();
    Aguardar(ws.AguardarConsultaRet);
    R = ConsLote.Executar();
    if (V == ve200 || row.ConsultaLoteRepetida)
    {
        const unsigned pausa = ws.IntervaloTentativas() > 1000 ? ws.IntervaloTentativas() : 1000;
        for (int n = 0; ConsLote.LoteNaoProc && n < ws.Tentativas(); ++n)
        {
            Aguardar(pausa);
            R = ConsLote.Executar();
        }
        FZOVaNFSe->SetStatus(stNFSeIdle);
    }
    if (!R)
        Falhar(ConsLote);
    return R;
}

bool TWebServices::Envia(const std::string &ALote)
{
    auto &cfg = FZOVaNFSe->Configuracoes();
    const bool sessao = EscolhasDoProvedor(cfg.Geral().Provedor()).Servicos.AbreSessao;
    if (sessao)
    {
        // No session, no batch: the send waits for the hash it must carry.
        AbrirSessao.NumeroLote = ALote;
        const bool aberta = AbrirSessao.Executar();
        EnviarLoteRPS.HashIdent = AbrirSessao.HashIdent;
        if (!aberta)
        {
            Falhar(AbrirSessao);
            return false;
        }
    }
    EnviarLoteRPS.NumeroLote = ALote;
    // A provider whose message carries one RPS takes no more.
    EnviarLoteRPS.qMaxRps = EscolhasDoProvedor(cfg.Geral().Provedor()).Servicos.UmRpsPorLote ? 1 : 50;
    const auto fechar = [&] {
        FecharSessao.NumeroLote = ALote;
        FecharSessao.HashIdent = EnviarLoteRPS.HashIdent;
        return FecharSessao.Executar();
    };
    bool R = false;
    try
    {
        R = EnviarLoteRPS.Executar();
    }
    catch (...)
    {
        // An opened session is closed also when the batch never left; the batch's failure is the one told.
        if (sessao)
            try
            {
                fechar();
            }
            catch (...)
            {}
        throw;
    }
    if (sessao)
    {
        bool fechada = false;
        try
        {
            fechada = fechar();
        }
        catch (...)
        {
            if (R)
                throw;
        }
        if (R && !fechada)
            Falhar(FecharSessao);
    }
    if (!R)
        Falhar(EnviarLoteRPS);
    ConsSitLoteRPS.Protocolo = ConsLote.Protocolo = EnviarLoteRPS.Protocolo;
    ConsSitLoteRPS.NumeroLote = ConsLote.NumeroLote = EnviarLoteRPS.NumeroLote;
    if (!R || !cfg.Geral().ConsultaLoteAposEnvio)
        return R;
    const TnfseProvedor p = cfg.Geral().Provedor();
    const TVersaoNFSe V = ProvedorToVersaoNFSe(p);
    const TEscolhasServicos &row = EscolhasDoProvedor(p).Servicos;
    if (V == ve100 && !row.EnvioSemConsultaSituacao && OfereceSituacao(p))
        Rodar(ConsSitLoteRPS);
    if (!OfereceLote() || row.EnvioSemConsultaLote)
        return true;
    auto &ws = cfg.WebServices();
    Aguardar(ws.AguardarConsultaRet);
    R = ConsLote.Executar();
    if (V == ve200)
    {
        const unsigned pausa = ws.IntervaloTentativas() > 1000 ? ws.IntervaloTentativas() : 1000;
        for (int n = 0; ConsLote.LoteNaoProc && n < ws.Tentativas(); ++n)
        {
            Aguardar(pausa);
            R = ConsLote.Executar();
        }
        FZOVaNFSe->SetStatus(stNFSeIdle);
    }
    if (!R)
        Falhar(ConsLote);
    return R;
}

bool TWebServices::ConsultaSituacao(const std::string &AProtocolo, const std::string &ANumLote)
{
    ConsSitLoteRPS.Protocolo = AProtocolo;
    ConsSitLoteRPS.NumeroLote = ANumLote;
    return Rodar(ConsSitLoteRPS);
}

bool TWebServices::ConsultaLoteRps(const std::string &ANumLote, const std::string &AProtocolo)
{
    ConsLote.NumeroLote = ANumLote;
    ConsLote.Protocolo = AProtocolo;
    return Rodar(ConsLote);
}

bool TWebServices::ConsultaNFSeporRps(const std::string &ANumero, const std::string &ASerie, const std::string &ATipo,
                                      const std::string &ANumLote)
{
    ConsNFSeRps.NumeroRps = ANumero;
    ConsNFSeRps.Serie = ASerie;
    ConsNFSeRps.Tipo = ATipo;
    ConsNFSeRps.NumeroLote = ANumLote;
    return Rodar(ConsNFSeRps);
}

bool TWebServices::ConsultaNFSe(TDateTime ADataInicial, TDateTime ADataFinal, const std::string &NumeroNFSe,
                                int APagina, const std::string &ACNPJTomador, const std::string &AIMTomador,
                                const std::string &ANomeInter, const std::string &ACNPJInter,
                                const std::string &AIMInter, const std::string &ASerie)
{
    ConsNFSe.DataInicial = ADataInicial;
    ConsNFSe.DataFinal = ADataFinal;
    ConsNFSe.NumeroNFSe = NumeroNFSe;
    ConsNFSe.Pagina = APagina;
    ConsNFSe.CNPJTomador = ACNPJTomador;
    ConsNFSe.IMTomador = AIMTomador;
    ConsNFSe.NomeInter = ANomeInter;
    ConsNFSe.CNPJInter = ACNPJInter;
    ConsNFSe.IMInter = AIMInter;
    ConsNFSe.Serie = ASerie;
    return Rodar(ConsNFSe);
}

bool TWebServices::CancelaNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                               const std::string &AMotivoCancelamento, const std::string &ANumLote)
{
    CancNFSe.CodigoCancelamento = ACodigoCancelamento;
    CancNFSe.NumeroNFSe = ANumeroNFSe;
    CancNFSe.MotivoCancelamento = AMotivoCancelamento;
    CancNFSe.NumeroLote = ANumLote;
    return ConsultaAposCancelamento(Rodar(CancNFSe));
}

bool TWebServices::ConsultaAposCancelamento(bool R)
{
    // A refused cancellation is told as refused: no query may turn it into a success.
    if (!R || !FZOVaNFSe->Configuracoes().Geral().ConsultaAposCancelamento || FZOVaNFSe->NotasFiscais().Count() == 0)
        return R;
    const TnfseProvedor p = FZOVaNFSe->Configuracoes().Geral().Provedor();
    const TEscolhasProvedor &e = EscolhasDoProvedor(p);
    const TNFSe &nota = FZOVaNFSe->NotasFiscais()[0].NFSe();
    TNFSeWebService *consulta = nullptr;
    TLayOutNFSe operacao = LayNfseConsultaNfseRps;
    switch (e.AposCancelamento)
    {
    case TAposCancelamento::Nenhuma: return R;
    case TAposCancelamento::ConsultaNFSe:
        ConsNFSe.NumeroNFSe = nota.Numero;
        ConsNFSe.Pagina = 1;
        consulta = &ConsNFSe;
        operacao = LayNfseConsultaNfse;
        break;
    case TAposCancelamento::ConsultaRps:
        ConsNFSeRps.NumeroRps = nota.IdentificacaoRps.Numero;
        ConsNFSeRps.Serie = nota.IdentificacaoRps.Serie;
        ConsNFSeRps.Tipo = TipoRPSToStr(nota.IdentificacaoRps.Tipo);
        consulta = &ConsNFSeRps;
        break;
    }
    // A provider without the query keeps the cancellation's answer: the note was cancelled all the same.
    const bool semCorpo = e.AposCancelamento == TAposCancelamento::ConsultaRps && !e.Consultas.PorRps;
    if (!consulta->Oferecido(operacao) || semCorpo)
        return R;
    Aguardar(FZOVaNFSe->Configuracoes().WebServices().AguardarConsultaRet);
    return Rodar(*consulta);
}

bool TWebServices::SubstituiNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                                 const std::string &AMotivoCancelamento)
{
    SubNFSe.NumeroNFSe = ANumeroNFSe;
    SubNFSe.CodigoCancelamento = ACodigoCancelamento;
    if (FZOVaNFSe->NotasFiscais().Count() <= 0)
    {
        FZOVaNFSe->GerarException("ERRO: Nenhum RPS adicionado ao Lote");
        return false;
    }
    SubNFSe.NumeroRps = FZOVaNFSe->NotasFiscais()[0].NFSe().IdentificacaoRps.Numero;
    SubNFSe.MotivoCancelamento = AMotivoCancelamento;
    return Rodar(SubNFSe);
}

std::string TWebServices::EnviaWebService(const std::string &AXML, const std::string &AURL,
                                          const std::string &ASoapAction)
{
    EnvioWebService.XMLEnvio = AXML;
    EnvioWebService.URLEnvio = AURL;
    EnvioWebService.SoapActionEnvio = ASoapAction;
    if (!Rodar(EnvioWebService))
        return {};
    return EnvioWebService.RetWS;
}
