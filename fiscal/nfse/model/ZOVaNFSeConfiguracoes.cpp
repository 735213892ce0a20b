// ZOVaNFSeConfiguracoes.cpp - the NFS-e engine's settings and the reading of the city and provider files.
#include "fiscal/nfse/model/ZOVaNFSeConfiguracoes.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/ZOVaUtil.h"

#include <iconv.h>

namespace fs = std::filesystem;

const char *const ZOVaNFSeServicosTexto = R"(;;;;;;;;;;;;;; ENDERECOS DA NFSe ;;;;;;;;;;;;;;;;
[NFSe_AC_P]
Usar=NFSe_SVAN_P
[NFSe_AC_H]
Usar=NFSe_SVAN_H
[NFSe_AL_P]
Usar=NFSe_SVAN_P
[NFSe_AL_H]
Usar=NFSe_SVAN_H
[NFSe_AP_P]
Usar=NFSe_SVAN_P
[NFSe_AP_H]
Usar=NFSe_SVAN_H
[NFSe_AM_P]
Usar=NFSe_SVAN_P
[NFSe_AM_H]
Usar=NFSe_SVAN_H
[NFSe_BA_P]
Usar=NFSe_SVAN_P
[NFSe_BA_H]
Usar=NFSe_SVAN_H
[NFSe_CE_P]
Usar=NFSe_SVAN_P
[NFSe_CE_H]
Usar=NFSe_SVAN_H
[NFSe_DF_P]
Usar=NFSe_SVAN_P
[NFSe_DF_H]
Usar=NFSe_SVAN_H
[NFSe_ES_P]
Usar=NFSe_SVAN_P
[NFSe_ES_H]
Usar=NFSe_SVAN_H
[NFSe_GO_P]
Usar=NFSe_SVAN_P
[NFSe_GO_H]
Usar=NFSe_SVAN_H
[NFSe_MA_P]
Usar=NFSe_SVAN_P
[NFSe_MA_H]
Usar=NFSe_SVAN_H
[NFSe_MT_P]
Usar=NFSe_SVAN_P
[NFSe_MT_H]
Usar=NFSe_SVAN_H
[NFSe_MS_P]
Usar=NFSe_SVAN_P
[NFSe_MS_H]
Usar=NFSe_SVAN_H
[NFSe_MG_P]
Usar=NFSe_SVAN_P
[NFSe_MG_H]
Usar=NFSe_SVAN_H
[NFSe_PA_P]
Usar=NFSe_SVAN_P
[NFSe_PA_H]
Usar=NFSe_SVAN_H
[NFSe_PB_P]
Usar=NFSe_SVAN_P
[NFSe_PB_H]
Usar=NFSe_SVAN_H
[NFSe_PR_P]
Usar=NFSe_SVAN_P
[NFSe_PR_H]
Usar=NFSe_SVAN_H
[NFSe_PE_P]
Usar=NFSe_SVAN_P
[NFSe_PE_H]
Usar=NFSe_SVAN_H
[NFSe_PI_P]
Usar=NFSe_SVAN_P
[NFSe_PI_H]
Usar=NFSe_SVAN_H
[NFSe_RJ_P]
Usar=NFSe_SVAN_P
[NFSe_RJ_H]
Usar=NFSe_SVAN_H
[NFSe_RN_P]
Usar=NFSe_SVAN_P
[NFSe_RN_H]
Usar=NFSe_SVAN_H
[NFSe_RS_P]
Usar=NFSe_SVAN_P
[NFSe_RS_H]
Usar=NFSe_SVAN_H
[NFSe_RO_P]
Usar=NFSe_SVAN_P
[NFSe_RO_H]
Usar=NFSe_SVAN_H
[NFSe_RR_P]
Usar=NFSe_SVAN_P
[NFSe_RR_H]
Usar=NFSe_SVAN_H
[NFSe_SC_P]
Usar=NFSe_SVAN_P
[NFSe_SC_H]
Usar=NFSe_SVAN_H
[NFSe_SP_P]
Usar=NFSe_SVAN_P
[NFSe_SP_H]
Usar=NFSe_SVAN_H
[NFSe_SE_P]
Usar=NFSe_SVAN_P
[NFSe_SE_H]
Usar=NFSe_SVAN_H
[NFSe_TO_P]
Usar=NFSe_SVAN_P
[NFSe_TO_H]
Usar=NFSe_SVAN_H
[NFSe_SVAN_P]
NFSeRecepcao_1.00=
NFSeConsSit_1.00=
NFSeConsLote_1.00=
NFSeConsNFSeRps_1.00=
NFSeConsNFSe_1.00=
NFSeCancNFSe_1.00=
NFSeGerar_1.00=
NFSeRecSinc_1.00=
NFSeSubNFSe_1.00=
[NFSe_SVAN_H]
NFSeRecepcao_1.00=
NFSeConsSit_1.00=
NFSeConsLote_1.00=
NFSeConsNFSeRps_1.00=
NFSeConsNFSe_1.00=
NFSeCancNFSe_1.00=
NFSeGerar_1.00=
NFSeRecSinc_1.00=
NFSeSubNFSe_1.00=
)";

namespace
{

const bool kServicosRegistrados = (RegistrarServicosInternos("ZOVaNFSeServicos", ZOVaNFSeServicosTexto), true);

// UTF-16 (either order) to UTF-8 by iconv; a lone surrogate becomes U+FFFD and an odd last byte is dropped.
std::string Utf16ParaUtf8(std::string_view bytes, bool bigEndian)
{
    const iconv_t cd = iconv_open("UTF-8", bigEndian ? "UTF-16BE" : "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("Conversão de UTF-16 indisponível");
    std::string r;
    char *in = const_cast<char *>(bytes.data());
    size_t resta = bytes.size() & ~size_t(1);
    char buffer[4096];
    while (resta > 0)
    {
        char *out = buffer;
        size_t livre = sizeof buffer;
        const size_t n = iconv(cd, &in, &resta, &out, &livre);
        r.append(buffer, size_t(out - buffer));
        if (n != size_t(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: a surrogate without its pair, here or at the end
        r += "\xEF\xBF\xBD";
        in += 2;
        resta -= 2;
    }
    iconv_close(cd);
    return r;
}

// An installation's settings file as the engine reads it: decoded by its byte-order mark; without one, text that
// is well-formed UTF-8 stays and any other is Windows-1252. Lines split on CR, LF or CR LF.
class TArquivoIni
{
public:
    explicit TArquivoIni(const std::string &caminho)
    {
        std::ifstream f(caminho, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        std::string bytes = ss.str();
        std::string texto;
        if (bytes.starts_with("\xEF\xBB\xBF"))
        {
            // A mark in front of Windows-1252 bytes (an editor's doing) does not make them UTF-8.
            texto = bytes.substr(3);
            if (!IsUTF8(texto))
                texto = CP1252ToUTF8(texto);
        }
        else if (bytes.starts_with("\xFF\xFE"))
            texto = Utf16ParaUtf8(std::string_view(bytes).substr(2), false);
        else if (bytes.starts_with("\xFE\xFF"))
            texto = Utf16ParaUtf8(std::string_view(bytes).substr(2), true);
        else
            texto = IsUTF8(bytes) ? bytes : CP1252ToUTF8(bytes); // well-formed UTF-8 stays, as the readers do

        std::vector<std::string> linhas;
        std::string linha;
        for (size_t i = 0; i < texto.size(); ++i)
        {
            const char c = texto[i];
            if (c == '\r' || c == '\n')
            {
                linhas.push_back(std::move(linha));
                linha.clear();
                if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                    ++i;
            }
            else
                linha += c;
        }
        linhas.push_back(std::move(linha));
        RecusarControles(caminho, linhas);
        fIni.SetStrings(linhas);
    }

    std::string Texto(const std::string &secao, const std::string &chave, const std::string &padrao = "") const
    {
        return fIni.ReadString(secao, chave, padrao);
    }

    bool Presente(const std::string &secao, const std::string &chave) const { return fIni.ValueExists(secao, chave); }

    // Integers decide, decimal or hexadecimal ("0x1F", "$1F"); anything else is the default.
    bool Logico(const std::string &secao, const std::string &chave, bool padrao) const
    {
        const std::string v = fIni.ReadString(secao, chave, "");
        if (v.empty())
            return padrao;
        std::string_view s = v;
        bool negativo = false;
        if (s.front() == '-' || s.front() == '+')
        {
            negativo = s.front() == '-';
            s.remove_prefix(1);
        }
        int base = 10;
        if (s.starts_with("0x") || s.starts_with("0X"))
        {
            base = 16;
            s.remove_prefix(2);
        }
        else if (s.starts_with("$"))
        {
            base = 16;
            s.remove_prefix(1);
        }
        if (s.empty())
            return padrao;
        bool zero = true;
        for (char c : s)
        {
            const bool digito =
                (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
            if (!digito)
                return padrao;
            zero = zero && c == '0';
        }
        (void)negativo;
        return !zero;
    }

    // Texto1, Texto2 ... joined up to the first missing, empty or "FIM" key.
    std::string Modelo(const std::string &secao) const
    {
        std::string r;
        for (int i = 1;; ++i)
        {
            const std::string chave = "Texto" + std::to_string(i);
            if (!fIni.ValueExists(secao, chave))
                break;
            const std::string v = fIni.ReadString(secao, chave, "");
            if (v.empty() || v == "FIM")
                break;
            r += v;
        }
        return r;
    }

private:
    // A control character would travel into a SOAP action, an address or a namespace: the file is refused whole,
    // before any setting is taken from it.
    static void RecusarControles(const std::string &caminho, const std::vector<std::string> &linhas)
    {
        std::string secao;
        for (const std::string &l : linhas)
        {
            const std::string t = Trim(l);
            if (t.starts_with("[") && t.find(']') != std::string::npos)
            {
                secao = t.substr(1, t.find(']') - 1);
                continue;
            }
            const auto controle = std::find_if(l.begin(), l.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return (u < 0x20 && c != '\t') || u == 0x7F;
            });
            if (controle == l.end())
                continue;
            const size_t igual = l.find('=');
            const std::string chave = Trim(l.substr(0, igual == std::string::npos ? l.size() : igual));
            throw std::runtime_error("Arquivo " + caminho + ": caractere de controle (código " +
                                     std::to_string(static_cast<unsigned char>(*controle)) + ") na chave " + chave +
                                     " da seção [" + secao + "]");
        }
    }

    TMemIniFile fIni;
};

// The file of that name in the folder, its letters' case aside; the exact path when none matches.
std::string AcharArquivo(const std::string &pasta, const std::string &nome)
{
    const std::string exato = pasta + nome;
    std::error_code ec;
    if (fs::exists(exato, ec))
        return exato;
    for (const auto &e : fs::directory_iterator(pasta.empty() ? "." : pasta, ec))
        if (e.is_regular_file(ec) && SameText(e.path().filename().string(), nome))
            return e.path().string();
    return exato;
}

[[noreturn]] void SemArquivo(const std::string &caminho, const std::string &complemento = "")
{
    throw std::runtime_error("Arquivo de Parâmetro não encontrado: " + caminho + complemento);
}

void LerEnvelope(const TArquivoIni &ini, const std::string &secao, TParamEnvelope &p, const TConfigXML &xml,
                 const char *tagGrupo, const char *tagElemento, const char *docElemento, const char *infElemento)
{
    p.Envelope = ini.Modelo(secao);
    p.IncluiEncodingCab = ini.Logico(secao, "IncluiEncodingCab", false);
    p.IncluiEncodingDados = ini.Logico(secao, "IncluiEncodingDados", false);
    p.CabecalhoStr = ini.Logico(secao, "CabecalhoStr", xml.CabecalhoStr);
    p.DadosStr = ini.Logico(secao, "DadosStr", xml.DadosStr);
    p.TagGrupo = ini.Texto(secao, "TagGrupo", tagGrupo);
    p.TagElemento = ini.Texto(secao, "TagElemento", tagElemento);
    p.DocElemento = ini.Texto(secao, "DocElemento", docElemento);
    p.InfElemento = ini.Texto(secao, "InfElemento", infElemento);
    p.NameSpace = Trim(ini.Texto(secao, "NameSpace"));
}

void LerProvedor(const TArquivoIni &ini, int codigo, TConfigMunicipio &c)
{
    const std::string cod = std::to_string(codigo);
    auto &g = c.ConfigGeral;
    g.VersaoSoap = ini.Texto("Geral", "VersaoSoap");
    g.Prefixo2 = ini.Texto("Geral", "Prefixo2");
    g.Prefixo3 = ini.Texto("Geral", "Prefixo3");
    g.Prefixo4 = ini.Texto("Geral", "Prefixo4");
    g.Identificador = ini.Texto("Geral", "Identificador");
    g.QuebradeLinha = ini.Texto("Geral", "QuebradeLinha");
    if (g.QuebradeLinha == "ENTER")
        g.QuebradeLinha = "\r\n";
    g.UseCertificateHTTP = ini.Logico("Geral", "UseCertificado", false);

    auto &r = c.ConfigRemover;
    r.QuebradeLinhaRetorno = ini.Logico("Remover", "QuebradeLinhaRetorno", false);
    r.EComercial = ini.Logico("Remover", "EComercial", false);
    r.Tabulacao = ini.Logico("Remover", "Tabulacao", false);
    r.TagQuebradeLinhaUnica = ini.Logico("Remover", "TagQuebradeLinhaUnica", false);
    r.TagTransform = ini.Logico("Remover", "TagTransfom", false);

    c.ConfigNameSpace.Producao = StringReplace(ini.Texto("NameSpace", "Producao"), "%NomeURL_P%", c.xNomeURL_P);
    c.ConfigNameSpace.Homologacao = StringReplace(ini.Texto("NameSpace", "Homologacao"), "%NomeURL_H%", c.xNomeURL_H);

    auto &a = c.ConfigAssinar;
    a.RPS = ini.Logico("Assinar", "RPS", false);
    a.Lote = ini.Logico("Assinar", "Lote", false);
    a.URI = ini.Logico("Assinar", "URI", false);
    a.ConsSit = ini.Logico("Assinar", "ConsSit", false);
    a.ConsLote = ini.Logico("Assinar", "ConsLote", false);
    a.ConsNFSeRps = ini.Logico("Assinar", "ConsNFSeRps", false);
    a.ConsNFSe = ini.Logico("Assinar", "ConsNFSe", false);
    a.Cancelar = ini.Logico("Assinar", "Cancelar", false);
    a.RpsGerar = ini.Logico("Assinar", "RpsGerar", false);
    a.LoteGerar = ini.Logico("Assinar", "LoteGerar", false);
    a.Substituir = ini.Logico("Assinar", "Substituir", false);
    a.AbrirSessao = ini.Logico("Assinar", "AbrirSessao", false);
    a.FecharSessao = ini.Logico("Assinar", "FecharSessao", false);

    auto &x = c.ConfigXML;
    x.Layout = ini.Texto("XML", "Layout", "ABRASF");
    if (x.VersaoDados.empty())
        x.VersaoDados = ini.Texto("XML", "VersaoDados");
    if (x.VersaoAtrib.empty())
        x.VersaoAtrib = ini.Texto("XML", "VersaoAtrib");
    x.VersaoXML = ini.Texto("XML", "VersaoXML");
    x.NameSpace = StringReplace(StringReplace(ini.Texto("XML", "NameSpace"), "%NomeURL_P%", c.xNomeURL_P),
                                "%NomeURL_H%", c.xNomeURL_H);
    x.CabecalhoStr = ini.Logico("XML", "Cabecalho", false);
    x.DadosStr = ini.Logico("XML", "Dados", false);
    if (x.Layout == "ABRASF")
        x.Layout = x.VersaoXML == "1.00" ? "ABRASFv1" : "ABRASFv2";

    auto &s = c.ConfigSchemas;
    s.Validar = ini.Logico("Schemas", "Validar", true);
    s.DefTipos = ini.Texto("Schemas", "DefTipos");
    s.Cabecalho = ini.Texto("Schemas", "Cabecalho");
    s.ServicoTeste = ini.Texto("Schemas", "ServicoTeste");
    s.ServicoEnviar = ini.Texto("Schemas", "ServicoEnviar");
    s.ServicoConSit = ini.Texto("Schemas", "ServicoConSit");
    s.ServicoConLot = ini.Texto("Schemas", "ServicoConLot");
    s.ServicoConRps = ini.Texto("Schemas", "ServicoConRps");
    s.ServicoConNfse = ini.Texto("Schemas", "ServicoConNfse");
    s.ServicoCancelar = ini.Texto("Schemas", "ServicoCancelar");
    s.ServicoGerar = ini.Texto("Schemas", "ServicoGerar");
    s.ServicoEnviarSincrono = ini.Texto("Schemas", "ServicoEnviarSincrono");
    s.ServicoSubstituir = ini.Texto("Schemas", "ServicoSubstituir");
    s.ServicoAbrirSessao = ini.Texto("Schemas", "ServicoAbrirSessao");
    s.ServicoFecharSessao = ini.Texto("Schemas", "ServicoFecharSessao");

    // A city may have actions of its own: "Recepcionar_<code>" selects them.
    auto &sa = c.ConfigSoapAction;
    const bool formaCidade = !ini.Texto("SoapAction", "Recepcionar_" + cod).empty();
    const std::string suf = formaCidade ? "_" + cod : "";
    if (!formaCidade)
        sa.Teste = ini.Texto("SoapAction", "Teste", "*");
    sa.Recepcionar = ini.Texto("SoapAction", "Recepcionar" + suf, "*");
    sa.ConsSit = ini.Texto("SoapAction", "ConsSit" + suf, "*");
    sa.ConsLote = ini.Texto("SoapAction", "ConsLote" + suf, "*");
    sa.ConsNFSeRps = ini.Texto("SoapAction", "ConsNFSeRps" + suf, "*");
    sa.ConsNFSe = ini.Texto("SoapAction", "ConsNFSe" + suf, "*");
    sa.Cancelar = ini.Texto("SoapAction", "Cancelar" + suf, "*");
    sa.Gerar = ini.Texto("SoapAction", "Gerar" + suf, "*");
    sa.RecSincrono = ini.Texto("SoapAction", "RecSincrono" + suf, "*");
    sa.Substituir = ini.Texto("SoapAction", "Substituir" + suf, "*");
    sa.AbrirSessao = ini.Texto("SoapAction", "AbrirSessao" + suf, "*");
    sa.FecharSessao = ini.Texto("SoapAction", "FecharSessao" + suf, "*");

    // Every address defaults to the send-batch one, read first.
    auto lerUrls = [&](const std::string &secao, const std::string &marca, const std::string &nomeUrl,
                       std::array<std::string *, 11> campos) {
        const bool cidade = !ini.Texto(secao, "RecepcaoLoteRPS_" + cod).empty();
        const std::string sufixo = cidade ? "_" + cod : "";
        static const char *const kChaves[] = {"RecepcaoLoteRPS", "ConsultaSitLoteRPS", "ConsultaLoteRPS",
                                              "ConsultaNFSeRPS", "ConsultaNFSe",       "CancelaNFSe",
                                              "GerarNFSe",       "RecepcaoSincrono",   "SubstituiNFSe",
                                              "AbrirSessao",     "FecharSessao"};
        const std::string envio = StringReplace(ini.Texto(secao, kChaves[0] + sufixo), marca, nomeUrl);
        *campos[0] = envio;
        for (size_t i = 1; i < campos.size(); ++i)
            *campos[i] = StringReplace(ini.Texto(secao, kChaves[i] + sufixo, envio), marca, nomeUrl);
    };
    auto &u = c.ConfigURL;
    lerUrls("URL_H", "%NomeURL_H%", c.xNomeURL_H,
            {&u.HomRecepcaoLoteRPS, &u.HomConsultaSitLoteRPS, &u.HomConsultaLoteRPS, &u.HomConsultaNFSeRPS,
             &u.HomConsultaNFSe, &u.HomCancelaNFSe, &u.HomGerarNFSe, &u.HomRecepcaoSincrono, &u.HomSubstituiNFSe,
             &u.HomAbrirSessao, &u.HomFecharSessao});
    lerUrls("URL_P", "%NomeURL_P%", c.xNomeURL_P,
            {&u.ProRecepcaoLoteRPS, &u.ProConsultaSitLoteRPS, &u.ProConsultaLoteRPS, &u.ProConsultaNFSeRPS,
             &u.ProConsultaNFSe, &u.ProCancelaNFSe, &u.ProGerarNFSe, &u.ProRecepcaoSincrono, &u.ProSubstituiNFSe,
             &u.ProAbrirSessao, &u.ProFecharSessao});

    auto &e = c.ConfigEnvelope;
    e.CabecalhoMsg = ini.Modelo("CabecalhoMsg");
    LerEnvelope(ini, "Recepcionar", e.Recepcionar, x, "EnviarLoteRpsEnvio", "LoteRps", "", "");
    if (EscolhasDoProvedor(c.Provedor).Servicos.EnvelopeDeTeste)
        LerEnvelope(ini, "Teste", e.Teste, x, "EnviarLoteRpsEnvio", "LoteRps", "", "");
    LerEnvelope(ini, "ConsSit", e.ConsSit, x, "ConsultarSituacaoLoteRpsEnvio", "", "ConsultarSituacaoLoteRpsEnvio", "");
    LerEnvelope(ini, "ConsLote", e.ConsLote, x, "ConsultarLoteRpsEnvio", "", "", "");
    LerEnvelope(ini, "ConsNFSeRps", e.ConsNFSeRps, x, "ConsultarNfseRpsEnvio", "", "", "");
    LerEnvelope(ini, "ConsNFSe", e.ConsNFSe, x, "ConsultarNfseEnvio", "", "", "");
    LerEnvelope(ini, "Cancelar", e.Cancelar, x, "CancelarNfseEnvio", "", "Pedido", "");
    LerEnvelope(ini, "Gerar", e.Gerar, x, "GerarNfseEnvio", "Rps", "", "");
    LerEnvelope(ini, "RecSincrono", e.RecSincrono, x, "EnviarLoteRpsSincronoEnvio", "LoteRps", "", "");
    LerEnvelope(ini, "Substituir", e.Substituir, x, "SubstituirNfseEnvio", "", "Pedido", "InfPedidoCancelamento");
    LerEnvelope(ini, "AbrirSessao", e.AbrirSessao, x, "", "", "", "");
    LerEnvelope(ini, "FecharSessao", e.FecharSessao, x, "", "", "", "");

    g.RetornoNFSe = ini.Modelo("RetornoNFSe");
    g.ProLinkNFSe = ini.Texto("LinkNFSe", "Producao");
    if (g.ProLinkNFSe == "*******")
        g.ProLinkNFSe = ini.Texto("LinkNFSe", "Producao_" + cod);
    g.ProLinkNFSe = StringReplace(g.ProLinkNFSe, "%NomeURL_P%", c.xNomeURL_P);
    g.HomLinkNFSe = ini.Texto("LinkNFSe", "Homologacao");
    if (g.HomLinkNFSe == "*******")
        g.HomLinkNFSe = ini.Texto("LinkNFSe", "Homologacao_" + cod);
    g.HomLinkNFSe = StringReplace(g.HomLinkNFSe, "%NomeURL_H%", c.xNomeURL_H);
    g.DadosSenha = ini.Modelo("DadosSenha");

    auto &m = c.ConfigGrupoMsgRet;
    m.GrupoMsg = ini.Texto("GrupoMsgRet", "GrupoMsg");
    m.Recepcionar = ini.Texto("GrupoMsgRet", "Recepcionar");
    m.ConsSit = ini.Texto("GrupoMsgRet", "ConsSit");
    m.ConsLote = ini.Texto("GrupoMsgRet", "ConsLote");
    m.ConsNFSeRps = ini.Texto("GrupoMsgRet", "ConsNFSeRPS");
    m.ConsNFSe = ini.Texto("GrupoMsgRet", "ConsNFSe");
    m.Cancelar = ini.Texto("GrupoMsgRet", "Cancelar");
    m.Gerar = ini.Texto("GrupoMsgRet", "Gerar");
    m.RecSincrono = ini.Texto("GrupoMsgRet", "RecSincrono");
    m.Substituir = ini.Texto("GrupoMsgRet", "Substituir");
    m.AbrirSessao = ini.Texto("GrupoMsgRet", "AbrirSessao");
    m.FecharSessao = ini.Texto("GrupoMsgRet", "FecharSessao");
}

} // namespace

// ----- emitter ------------------------------------------------------------------------------------------------------

void TEmitenteConfNFSe::Assign(const TEmitenteConfNFSe &Source)
{
    CNPJ = Source.CNPJ;
    InscMun = Source.InscMun;
    RazSocial = Source.RazSocial;
    WebUser = Source.WebUser;
    WebSenha = Source.WebSenha;
    WebFraseSecr = Source.WebFraseSecr;
    WebChaveAcesso = Source.WebChaveAcesso;
    DadosEmitente.Assign(Source.DadosEmitente);
}

// ----- general ------------------------------------------------------------------------------------------------------

void TGeralConfNFSe::Assign(const TGeralConf &De)
{
    TGeralConf::Assign(De);
    if (const auto *n = dynamic_cast<const TGeralConfNFSe *>(&De))
    {
        F.Provedor = n->F.Provedor;
        Emitente.Assign(n->Emitente);
    }
}

void TGeralConfNFSe::setCodigoMunicipio(int v)
{
    FCodigoMunicipio = v;
    if (v != 0)
        SetConfigMunicipio();
}

void TGeralConfNFSe::SetConfigMunicipio()
{
    const std::string cod = std::to_string(FCodigoMunicipio);
    const std::string pastaCidades =
        PathIniCidades.empty() ? TConfiguracoes::PastaPrograma() : PathWithSlash(Trim(PathIniCidades));
    const std::string arqCidades = pastaCidades + "Cidades.ini";
    if (!fs::exists(arqCidades))
        SemArquivo(arqCidades);

    // Everything is read into a copy, which replaces the settings only when both files were read.
    TConfigMunicipio c = F;
    {
        const TArquivoIni cidades(arqCidades);
        c.xProvedor = cidades.Texto(cod, "Provedor");
        bool ok = false;
        c.Provedor = c.xProvedor == "ISSFortaleza" ? proGINFES : StrToProvedor(ok, c.xProvedor);
        c.xMunicipio = cidades.Texto(cod, "Nome");
        c.xUF = cidades.Texto(cod, "UF");
        c.xNomeURL_H = cidades.Texto(cod, "NomeURL_H");
        c.xNomeURL_P = cidades.Texto(cod, "NomeURL_P");
        c.xLinkURL_H = cidades.Texto(cod, "LinkURL_H");
        c.xLinkURL_P = cidades.Texto(cod, "LinkURL_P");
        c.Banco_P = cidades.Texto(cod, "Banco_P");
        c.Banco_H = cidades.Texto(cod, "Banco_H", "BANCO_DEMONSTRACAO");
        c.ConfigXML.VersaoDados = cidades.Texto(cod, "VersaoDados");
        c.ConfigXML.VersaoAtrib = cidades.Texto(cod, "VersaoAtrib");
    }
    if (c.Provedor == proNenhum)
        throw std::runtime_error("Código do Municipio [" + cod + "] não Encontrado.");

    const std::string pastaProvedor =
        PathIniProvedor.empty() ? TConfiguracoes::PastaPrograma() : PathWithSlash(Trim(PathIniProvedor));
    const std::string arqProvedor = AcharArquivo(pastaProvedor, c.xProvedor + ".ini");
    if (!fs::exists(arqProvedor))
        SemArquivo(arqProvedor, "\nO arquivo de configuração do provedor " + c.xProvedor +
                                    " é fornecido pela instalação e não foi instalado nesta pasta.");
    LerProvedor(TArquivoIni(arqProvedor), FCodigoMunicipio, c);

    F = std::move(c);
    if (PathIniCidades.empty())
        PathIniCidades = pastaCidades;
}

TnfseProvedor ProvedorDoMunicipio(const std::string &PastaCidades, const std::string &CodCidade)
{
    const std::string arq = PathWithSlash(PastaCidades) + "Cidades.ini";
    if (!fs::exists(arq))
        SemArquivo(arq);
    bool ok = false;
    return StrToProvedor(ok, TArquivoIni(arq).Texto(CodCidade, "Provedor"));
}

// ----- files --------------------------------------------------------------------------------------------------------

void TArquivosConfNFSe::Assign(const TArquivosConf &De)
{
    TArquivosConf::Assign(De);
    if (const auto *n = dynamic_cast<const TArquivosConfNFSe *>(&De))
    {
        EmissaoPathNFSe = n->EmissaoPathNFSe;
        SalvarApenasNFSeProcessadas = n->SalvarApenasNFSeProcessadas;
        PathGer = n->PathGer;
        PathRPS = n->PathRPS;
        PathNFSe = n->PathNFSe;
        PathCan = n->PathCan;
        NomeLongoNFSe = n->NomeLongoNFSe;
        TabServicosExt = n->TabServicosExt;
    }
}

std::string TArquivosConfNFSe::GetPathGer(TDateTime Data, const std::string &CNPJ, const std::string &IE)
{
    return GetPath(PathGer, "NFSe", CNPJ, IE, Data);
}

std::string TArquivosConfNFSe::pastaOuGer(const std::string &Pasta, const std::string &Literal, TDateTime Data,
                                          const std::string &CNPJ, const std::string &IE)
{
    if (!Pasta.empty())
        return GetPath(Pasta, Literal, CNPJ, IE, Data);
    const std::string pasta = PathWithSlash(GetPathGer(Data, CNPJ, IE)) + Literal;
    std::error_code ec;
    fs::create_directories(pasta, ec);
    return pasta;
}

std::string TArquivosConfNFSe::GetPathRPS(TDateTime Data, const std::string &CNPJ, const std::string &IE)
{
    return pastaOuGer(PathRPS, "Recibos", Data, CNPJ, IE);
}

std::string TArquivosConfNFSe::GetPathNFSe(TDateTime Data, const std::string &CNPJ, const std::string &IE)
{
    return pastaOuGer(PathNFSe, "Notas", Data, CNPJ, IE);
}

std::string TArquivosConfNFSe::GetPathCan(TDateTime Data, const std::string &CNPJ, const std::string &IE)
{
    return pastaOuGer(PathCan, "Can", Data, CNPJ, IE);
}

// ----- the configuration --------------------------------------------------------------------------------------------

TConfiguracoesNFSe::TConfiguracoesNFSe(TZOVaDFe *AOwner) : TConfiguracoes(AOwner)
{
    (void)kServicosRegistrados;
    CriarGrupos();
    SessaoIni = "NFSe";
    WebServices().setResourceName("ZOVaNFSeServicos");
}

void TConfiguracoesNFSe::Assign(const TConfiguracoes &De)
{
    Geral().Assign(De.Geral());
    WebServices().Assign(De.WebServices());
    Certificados().Assign(De.Certificados());
    Arquivos().Assign(De.Arquivos());
}
