// ZOVaIntegrador.cpp - file exchange with a local fiscal integrator.
#include "fiscal/common/ZOVaIntegrador.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"

namespace fs = std::filesystem;

namespace
{
std::string comBarra(std::string p)
{
    p = Trim(p);
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

std::string minusculas(std::string s)
{
    for (auto &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool gravar(const std::string &arquivo, const std::string &texto)
{
    std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
    f << UTF8ToCP1252(texto);
    return bool(f);
}

std::optional<std::string> ler(const std::string &arquivo)
{
    std::ifstream f(arquivo, std::ios::binary);
    if (!f)
        return std::nullopt;
    std::ostringstream o;
    o << f.rdbuf();
    const std::string t = o.str();
    return IsUTF8(t) ? t : CP1252ToUTF8(t);
}

// An answer of the integrator as it is read: the normal form of its whole text; none when it is no XML.
std::optional<std::string> normal(const std::string &xml)
{
    try
    {
        return FormaNormal(xml);
    }
    catch (const EZOVaLeitorException &)
    {
        return std::nullopt;
    }
}

// The text an element holds in a normal form ("" when absent): the element's own markup as it stands when it
// holds elements, its text otherwise.
std::string conteudo(const std::string &normalizado, std::string_view tag)
{
    TLeitor l;
    l.Arquivo = normalizado;
    l.Grupo = normalizado;
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    return !t.empty() && t[0] == '<' ? t : Trim(l.rCampo(tcStr, tag).texto());
}

// The session an answer belongs to: the value inside its Identificador; "" when it has none.
std::string sessaoDa(const std::string &normalizado)
{
    TLeitor l;
    l.Arquivo = normalizado;
    l.Grupo = normalizado;
    if (l.rExtrai(1, "Identificador").empty())
        return {};
    return Trim(l.rCampo(tcEsp, "Valor").texto());
}
} // namespace

// ----- answer header and command writers ----------------------------------------------------------------------------

// The header is read from the answer's normal form; a text that is no XML has none. An identifier that is no
// whole number is refused, never read as 0.
void TIntegradorResposta::LerResposta(const std::string &xml)
{
    const std::optional<std::string> n = normal(xml);
    if (!n)
        return;
    TLeitor l;
    l.Arquivo = *n;
    l.Grupo = *n;
    if (l.rExtrai(1, "Integrador").empty())
        return;
    if (!l.rExtrai(2, "Identificador").empty())
    {
        const int64_t v = std::get<int64_t>(l.rCampo(tcInt, "valor").dado());
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw EZOVaLeitorException(l.ConteudoInvalido("valor", l.rCampo(tcEsp, "valor").texto()));
        Identificador = int(v);
    }
    if (!l.rExtrai(2, "IntegradorResposta").empty())
    {
        Codigo = Trim(l.rCampo(tcStr, "Codigo").texto());
        Valor = Trim(l.rCampo(tcStr, "Valor").texto());
    }
}

void TMetodo::GerarMetodo(const std::string &Valor, const std::string &Componente, const std::string &Metodo)
{
    fG.wGrupo("Integrador");
    fG.wGrupo("Identificador");
    fG.wCampo(tcStr, "", "Valor", 1, 99, 1, Valor, "Valor do Identificador");
    fG.wGrupo("/Identificador");
    fG.wGrupo("Componente Nome=\"" + Componente + "\"");
    fG.wGrupo("Metodo Nome=\"" + Metodo + "\"");
    if (AdicionarParametros)
        fG.wGrupo("Parametros");
}

void TMetodo::FinalizarMetodo()
{
    if (AdicionarParametros)
        fG.wGrupo("/Parametros");
    fG.wGrupo("/Metodo");
    fG.wGrupo("/Componente");
    fG.wGrupo("/Integrador");
}

void TParametroIntegrador::GerarParametro(const std::string &Nome, const TValor &Valor, bool ParseTextoXML,
                                          TpcnTipoCampo Tipo)
{
    fG.wGrupo("Parametro");
    fG.wCampo(tcStr, "", "Nome", 1, 99, 1, Nome, "Nome do Parâmetro");
    fG.wCampo(Tipo, "", "Valor", 1, 99, 1, Valor, "Valor do Parâmetro", ParseTextoXML);
    fG.wGrupo("/Parametro");
}

void TConstrutor::GerarConstructor(const std::string &Nome, const std::string &Valor)
{
    fG.wGrupo("Construtor");
    fG.wGrupo("Parametros");
    fG.wGrupo("Parametro");
    fG.wCampo(tcStr, "", "Nome", 1, 99, 1, Nome, "Nome do Construtor");
    fG.wCampo(tcStr, "", "Valor", 1, 99, 1, Valor, "Valor do Construtor");
    fG.wGrupo("/Parametro");
    fG.wGrupo("/Parametros");
    fG.wGrupo("/Construtor");
}

// ----- the file exchange --------------------------------------------------------------------------------------------

void TComandoIntegrador::setPastaInput(const std::string &p)
{
    fPastaInput = comBarra(p);
}

void TComandoIntegrador::setPastaOutput(const std::string &p)
{
    fPastaOutput = comBarra(p);
}

void TComandoIntegrador::Clear()
{
    fErroTimeout = false;
    fErro.clear();
    fResposta.clear();
    IntegradorResposta = TIntegradorResposta();
}

void TComandoIntegrador::falhar(const std::string &texto)
{
    fDono.DoLog("EComandoIntegradorException: " + texto);
    throw EComandoIntegradorException(texto);
}

void TComandoIntegrador::copiaDeSeguranca(const std::string &nome, const std::string &conteudoArquivo)
{
    if (Trim(PastaBackup).empty())
        return;
    const fs::path pasta = fs::path(PastaBackup) / FormatDateTime("yyyymmdd", fDono.Agora());
    std::error_code ec;
    fs::create_directories(pasta, ec);
    gravar((pasta / (nome + ".xml")).string(), conteudoArquivo);
}

void TComandoIntegrador::criar(const std::string &base, const std::string &comando)
{
    const std::string tmp = base + ".tmp", xml = base + ".xml";
    fDono.DoLog("Criando arquivo: " + tmp);
    gravar(tmp, comando);
    if (!fs::exists(tmp))
        falhar("Erro ao criar o arquivo: " + tmp);
    copiaDeSeguranca(fs::path(base).filename().string(), comando);
    fDono.DoLog("Renomeando arquivo: " + tmp + " para: " + xml);
    std::error_code ec;
    fs::rename(tmp, xml, ec);
    if (ec)
        falhar("Erro ao renomear o arquivo: " + tmp + " para: " + xml);
}

bool TComandoIntegrador::procurarResposta(int numeroSessao, std::string &resposta)
{
    fDono.DoLog(FormatDateTime("dd/mm/yyyy hh:nn:ss", fDono.Agora()) +
                " - AguardaArqResposta, sessao: " + std::to_string(numeroSessao));
    std::vector<fs::path> arquivos;
    std::error_code ec;
    for (fs::directory_iterator it(fPastaOutput, ec), fim; !ec && it != fim; it.increment(ec))
        if (it->path().extension() == ".xml")
            arquivos.push_back(it->path());
    fDono.Dormir(50);
    for (const auto &a : arquivos)
    {
        std::optional<std::string> texto;
        for (int tentativa = 0; tentativa < 5 && !(texto = ler(a.string())); ++tentativa)
            fDono.Dormir(500);
        if (!texto)
            continue;
        const std::optional<std::string> n = normal(*texto);
        if (!n || sessaoDa(*n) != std::to_string(numeroSessao))
            continue;
        resposta = Trim(*texto);
        fs::remove(a, ec);
        return true;
    }
    return false;
}

std::string TComandoIntegrador::EnviaComando(int numeroSessao, const std::string &Nome, const std::string &Comando,
                                             int TimeOutComando)
{
    Clear();
    const std::string base = fPastaInput + minusculas(Nome) + "-" + std::to_string(numeroSessao);
    std::string arquivo = base + ".xml";
    criar(base, Comando);

    int espera = TimeOutComando < 1 ? Timeout : TimeOutComando;
    espera = std::max(espera, 25);
    // Milliseconds on the owner's clock.
    auto ms = [&] { return fDono.Agora().value() * kMSecsPerDay; };
    const double limite = ms() + espera * 1000.0;
    double ultimaVerificacao = ms();

    std::string resposta;
    bool achou = procurarResposta(numeroSessao, resposta);
    while (!achou && ms() < limite)
    {
        fDono.Dormir(100);
        achou = procurarResposta(numeroSessao, resposta);
        if (!achou && ms() - ultimaVerificacao >= 5000)
        {
            ultimaVerificacao = ms();
            if (fs::exists(arquivo))
            {
                // The integrator has not taken it: write it again under a new name.
                fDono.DoLog("Apagando arquivo não processado: " + arquivo);
                std::error_code ec;
                fs::remove(arquivo, ec);
                const std::string novo = base + "-" + FormatDateTime("hhnnss", fDono.Agora());
                criar(novo, Comando);
                arquivo = novo + ".xml";
            }
        }
    }
    if (fs::exists(arquivo))
    {
        fDono.DoLog("Apagando arquivo: " + arquivo);
        std::error_code ec;
        fs::remove(arquivo, ec);
    }
    if (!achou)
    {
        fErroTimeout = true;
        falhar("Sem Resposta do Integrador");
    }

    copiaDeSeguranca(Nome + "-resposta-" + std::to_string(numeroSessao), resposta);
    fDono.DoLog("RespostaIntegrador: " + resposta);
    fResposta = resposta;
    IntegradorResposta.LerResposta(resposta);
    if (IntegradorResposta.Codigo == "EE")
        return resposta;
    // The answer matched its session, so it is XML.
    const std::string n = normal(resposta).value_or(std::string());
    std::string carga = conteudo(n, "retorno");
    if (carga.empty())
        carga = conteudo(n, "Resposta");
    const std::vector<TElementoNormal> erro =
        n.empty() ? std::vector<TElementoNormal>() : ElementosNormais(n, {"Erro"});
    fErro = erro.empty() ? std::string() : erro[0].Normal;
    if (carga.empty() && fErro.empty())
        return resposta;
    return carga;
}

// ----- the client ---------------------------------------------------------------------------------------------------

TZOVaIntegrador::TZOVaIntegrador() : ComandoIntegrador(*this)
{
    Dormir = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // The integrator's own folders; settings of the installation.
    ComandoIntegrador.setPastaInput("/opt/Integrador/Input/");
    ComandoIntegrador.setPastaOutput("/opt/Integrador/Output/");
}

void TZOVaIntegrador::DoLog(const std::string &texto)
{
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(texto, tratado);
    if (tratado || ArqLOG.empty())
        return;
    std::ofstream f(ArqLOG, std::ios::binary | std::ios::app);
    f << FormatDateTime("dd/mm/yy hh:nn:ss:zzz", Agora()) << " - " << texto << "\r\n";
}

void TZOVaIntegrador::falhar(const std::string &texto)
{
    DoLog("EIntegradorException: " + texto);
    throw EIntegradorException(texto);
}

void TZOVaIntegrador::Clear()
{
    fNumeroSessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

void TZOVaIntegrador::SetNomeMetodo(const std::string &nome, bool Homologacao)
{
    NomeMetodo = Homologacao ? "H" + nome : nome;
}

int TZOVaIntegrador::GerarNumeroSessao()
{
    static thread_local std::mt19937 gerador{std::random_device{}()};
    int n = std::uniform_int_distribution<int>(0, 999998)(gerador);
    if (OnGetNumeroSessao)
    {
        int outro = n;
        OnGetNumeroSessao(outro);
        if (outro > 0)
            n = outro;
    }
    return n;
}

std::string TZOVaIntegrador::Enviar(bool AdicionarNumeroSessao)
{
    Respostas.clear();
    ComandoIntegrador.Clear();
    fNumeroSessao = GerarNumeroSessao();
    if (AdicionarNumeroSessao)
        Parametros.insert(Parametros.begin(), "numeroSessao=" + std::to_string(fNumeroSessao));

    TGerador g;
    TMetodo metodo(g);
    TParametroIntegrador parametro(g);
    metodo.GerarMetodo(std::to_string(fNumeroSessao), NomeComponente, NomeMetodo);
    for (const auto &linha : Parametros)
    {
        const size_t igual = linha.find('=');
        const std::string nome = linha.substr(0, igual);
        const std::string valor = igual == std::string::npos ? std::string() : linha.substr(igual + 1);
        parametro.GerarParametro(nome, valor, valor.find("<![CDATA[") == std::string::npos);
    }
    metodo.FinalizarMetodo();

    if (NomeMetodo.empty())
        falhar("NomeMetodo não definido");
    const std::string comando = NomeMetodo + "-" + FormatDateTime("yyyymmddhhnnss", Agora());
    const std::string sessao = std::to_string(fNumeroSessao);
    DoLog("Sessão: " + sessao + ", Dados: " + g.ArquivoFormatoXML);
    std::string carga = ComandoIntegrador.EnviaComando(fNumeroSessao, comando, g.ArquivoFormatoXML, 0);
    DoLog("Sessão: " + sessao + ", Resposta: " + carga);
    UltimaResposta = ComandoIntegrador.Resposta();
    ErroResposta = ComandoIntegrador.Erro();
    if (carga.empty())
        falhar(ComandoIntegrador.Erro().empty() ? "Sem resposta do Integrador" : ComandoIntegrador.Erro());
    if (carga.rfind("\\\"", 0) == 0)
        carga.erase(0, 2);
    for (size_t ini = 0;;)
    {
        const size_t bar = carga.find('|', ini);
        Respostas.push_back(carga.substr(ini, bar == std::string::npos ? std::string::npos : bar - ini));
        if (bar == std::string::npos)
            break;
        ini = bar + 1;
    }
    return carga;
}

std::string TZOVaIntegrador::ConsultarNumeroSessaoIntegrador(int ANumeroSessao)
{
    DoLog("ConsultarNumeroSessaoIntegrador( " + std::to_string(ANumeroSessao) + " )");
    Clear();
    NomeComponente = "ConsultaNumeroSessao";
    NomeMetodo = "numeroSessao";
    Parametros.push_back("numeroSessao=" + std::to_string(ANumeroSessao));
    return Enviar(false);
}
