// ZOVaDFeConfiguracoes.cpp
//   Engine configuration groups, the services-table source, folder rules and INI persistence.
#include "fiscal/common/ZOVaDFeConfiguracoes.h"

#include <filesystem>
#include <mutex>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFe.h"
#include "fiscal/common/pcnAuxiliar.h"

namespace fs = std::filesystem;

namespace
{
// Stores a changed value and hands it to the facade's setter of the same name.
template <class T, class Setter>
void Repassar(T &campo, const T &v, TDFeSSL *ssl, Setter setter)
{
    // An equal value stops here, so setting the same value again does not reach the facade's
    // setter. Without a facade the value is just stored.
    if (v == campo)
        return;
    campo = v;
    if (ssl)
        (ssl->*setter)(v);
}
} // namespace

// ============================================================================================
// TMemIniFile
// ============================================================================================

const TMemIniFile::Secao *TMemIniFile::Achar(const std::string &secao) const
{
    // A linear search comparing names with SameText; file order is kept because GetStrings writes
    // the sections back in it.
    for (const auto &s : fSecoes)
        if (SameText(s.nome, secao))
            return &s;
    return nullptr;
}

TMemIniFile::Secao &TMemIniFile::Obter(const std::string &secao)
{
    // The cast is sound because this method is itself non-const. A section that does not exist yet
    // is added at the end.
    if (const Secao *s = Achar(secao))
        return const_cast<Secao &>(*s);
    fSecoes.push_back({secao, {}});
    return fSecoes.back();
}

void TMemIniFile::SetStrings(const std::vector<std::string> &linhas)
{
    // All lines are checked before the table is cleared, so a throw leaves the earlier content as
    // it was. The message counts lines from 1.
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].find('\0') != std::string::npos)
            throw EZOVaDFeException("INI inválido: caractere nulo na linha " + std::to_string(i + 1) + ".");
    fSecoes.clear();
    Secao *atual = nullptr;
    for (const auto &bruta : linhas)
    {
        const std::string linha = Trim(bruta);
        if (linha.empty() || linha[0] == ';')
            continue;
        if (linha.front() == '[' && linha.back() == ']')
        {
            // A header that appears twice leads back to the section already there, so the keys
            // under both are merged. The pointer is taken afresh at each header and not kept
            // across an insertion.
            atual = &Obter(Trim(linha.substr(1, linha.size() - 2)));
            continue;
        }
        // Keys above the first section header belong nowhere and are dropped.
        if (!atual)
            continue;
        // Split at the first '=' only: "a = b=c" gives key "a" and value "b=c". A line without '='
        // becomes a key with an empty value.
        size_t eq = linha.find('=');
        std::string chave = Trim(eq == std::string::npos ? linha : linha.substr(0, eq));
        std::string valor = eq == std::string::npos ? "" : Trim(linha.substr(eq + 1));
        // The first of repeated keys wins, as a look-up by name finds it.
        bool existe = false;
        for (const auto &kv : atual->valores)
            existe = existe || SameText(kv.first, chave);
        if (!existe)
            atual->valores.emplace_back(chave, valor);
    }
}

std::vector<std::string> TMemIniFile::GetStrings() const
{
    // Rebuilt from the parsed sections, so comments, original spacing and repeated keys do not
    // come back. Each section is followed by an empty line.
    std::vector<std::string> r;
    for (const auto &s : fSecoes)
    {
        r.push_back("[" + s.nome + "]");
        for (const auto &kv : s.valores)
            r.push_back(kv.first + "=" + kv.second);
        r.emplace_back();
    }
    return r;
}

bool TMemIniFile::SectionExists(const std::string &secao) const
{
    return Achar(secao) != nullptr;
}

std::vector<std::string> TMemIniFile::ReadSection(const std::string &secao) const
{
    std::vector<std::string> r;
    if (const Secao *s = Achar(secao))
        for (const auto &kv : s->valores)
            r.push_back(kv.first);
    return r;
}

bool TMemIniFile::ValueExists(const std::string &secao, const std::string &chave) const
{
    // Tells a key with an empty value from a missing one, which ReadString with an empty default
    // cannot do.
    if (const Secao *s = Achar(secao))
        for (const auto &kv : s->valores)
            if (SameText(kv.first, chave))
                return true;
    return false;
}

std::string TMemIniFile::ReadString(const std::string &secao, const std::string &chave, const std::string &padrao) const
{
    // The default stands in for a missing section or key only; a key that is present with an empty
    // value returns the empty string.
    if (const Secao *s = Achar(secao))
        for (const auto &kv : s->valores)
            if (SameText(kv.first, chave))
                return kv.second;
    return padrao;
}

int TMemIniFile::ReadInteger(const std::string &secao, const std::string &chave, int padrao) const
{
    // A missing key reads as empty text, so it and anything else StrToIntDef cannot convert end in
    // padrao.
    return StrToIntDef(ReadString(secao, chave, ""), padrao);
}

bool TMemIniFile::ReadBool(const std::string &secao, const std::string &chave, bool padrao) const
{
    // Booleans are kept as numbers, as WriteBool stores them: 0 is false, any other number is
    // true.
    return ReadInteger(secao, chave, padrao ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const std::string &secao, const std::string &chave, const std::string &valor)
{
    // Replaces the value in place, which keeps the key's position; a new key goes to the end of
    // its section, and a missing section is created.
    Secao &s = Obter(secao);
    for (auto &kv : s.valores)
        if (SameText(kv.first, chave))
        {
            kv.second = valor;
            return;
        }
    s.valores.emplace_back(chave, valor);
}

void TMemIniFile::WriteInteger(const std::string &secao, const std::string &chave, int valor)
{
    WriteString(secao, chave, std::to_string(valor));
}

void TMemIniFile::WriteBool(const std::string &secao, const std::string &chave, bool valor)
{
    WriteString(secao, chave, valor ? "1" : "0");
}

// ============================================================================================
// Built-in services tables
// ============================================================================================

namespace
{
// Guards the map below. Both functions that touch the map take this lock first.
std::mutex gServicosTrava;
// A function-local static is built at its first use, so a registration made by another source
// file's static initialiser finds the map ready.
std::map<std::string, std::string> &ServicosInternos()
{
    static std::map<std::string, std::string> m;
    return m;
}
} // namespace

void RegistrarServicosInternos(const std::string &nomeRecurso, const std::string &texto)
{
    // The name is stored in upper case and LerParamsInterno looks it up the same way. Registering
    // a name again replaces its text.
    std::lock_guard<std::mutex> t(gServicosTrava);
    ServicosInternos()[UpperCase(nomeRecurso)] = texto;
}

// ============================================================================================
// TGeralConf
// ============================================================================================

namespace
{
// One named bundle of libraries and its three parts. setSSLLib reads a row from the name to the
// parts, RecalcularSSLLib from the parts to the name.
struct LinhaSSLLib
{
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};
// The three parts differ from row to row, so a combination matches at most one name. libCustom has
// no row: it is what a combination found nowhere here is called.
constexpr LinhaSSLLib kSSLLib[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
};
} // namespace

void TGeralConf::setSSLLib(TSSLLib v)
{
    // Holds off RecalcularSSLLib while the three setters run, as a half-changed trio would be
    // classified for nothing.
    FRecalcular = false;
    try
    {
        // libCustom matches no row, so choosing it leaves the three parts as they are and changes
        // only the name.
        for (const auto &l : kSSLLib)
            if (l.lib == v)
            {
                setSSLCryptLib(l.cry);
                setSSLHttpLib(l.http);
                setSSLXmlSignLib(l.xs);
            }
    }
    catch (...)
    {
        // The flag must come back on even after a failure, or the single setters would stop
        // updating the name. FSSLLib keeps its old value here, though parts set before the failure
        // stay changed.
        FRecalcular = true;
        throw;
    }
    FRecalcular = true;
    FSSLLib = v;
}

void TGeralConf::RecalcularSSLLib()
{
    if (!FRecalcular)
        return;
    // Starts from libCustom and lets a matching row overwrite it. cryOpenSSL, httpOpenSSL and
    // xsLibXml2 give libOpenSSL; change the HTTP part to httpIndy and the name becomes libCustom.
    FSSLLib = libCustom;
    for (const auto &l : kSSLLib)
        if (l.cry == FSSLCryptLib && l.http == FSSLHttpLib && l.xs == FSSLXmlSignLib)
            FSSLLib = l.lib;
}

void TGeralConf::setSSLCryptLib(TSSLCryptLib v)
{
    // The facade goes first: if its setter throws, the stored value and the name still describe
    // the previous choice. The two setters below keep the same order.
    if (TDFeSSL *ssl = fConfiguracoes->Facade())
        ssl->setSSLCryptLib(v);
    FSSLCryptLib = v;
    RecalcularSSLLib();
}

void TGeralConf::setSSLHttpLib(TSSLHttpLib v)
{
    if (TDFeSSL *ssl = fConfiguracoes->Facade())
        ssl->setSSLHttpLib(v);
    FSSLHttpLib = v;
    RecalcularSSLLib();
}

void TGeralConf::setSSLXmlSignLib(TSSLXmlSignLib v)
{
    if (TDFeSSL *ssl = fConfiguracoes->Facade())
        ssl->setSSLXmlSignLib(v);
    FSSLXmlSignLib = v;
    RecalcularSSLLib();
}

int TGeralConf::GetFormaEmissaoCodigo() const
{
    // Converts the enumeration to the number of its text code, or 0 if that text is not a number.
    return StrToIntDef(TpEmisToStr(FormaEmissao), 0);
}

std::string TGeralConf::FormatoAlerta() const
{
    // The stored format counts only if it holds at least one known mark. "Erro: %MSG%" is used as
    // it stands; an empty text or plain "Erro" gives the default, since neither could show
    // anything about the alert.
    for (const char *marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (FFormatoAlerta.find(marca) != std::string::npos)
            return FFormatoAlerta;
    return "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
}

void TGeralConf::Assign(const TGeralConf &De)
{
    // The bundle name alone is not enough for libCustom, which sets no parts, so the three parts
    // follow one by one and the name is worked out again from them.
    setSSLLib(De.SSLLib());
    setSSLCryptLib(De.SSLCryptLib());
    setSSLHttpLib(De.SSLHttpLib());
    setSSLXmlSignLib(De.SSLXmlSignLib());
    FormaEmissao = De.FormaEmissao;
    Salvar = De.Salvar;
    ExibirErroSchema = De.ExibirErroSchema;
    // Read through the method, so a source without a usable format hands over the default text.
    FFormatoAlerta = De.FormatoAlerta();
    RetirarAcentos = De.RetirarAcentos;
    RetirarEspacos = De.RetirarEspacos;
    ValidarDigest = De.ValidarDigest;
}

void TGeralConf::GravarIni(TMemIniFile &AIni) const
{
    // The library parts go in the common "DFe" section and the bundle name is not written, as it
    // follows from them. Enumerations are stored by number, so the order of their members is part
    // of the file format.
    AIni.WriteInteger("DFe", "SSLCryptLib", FSSLCryptLib);
    AIni.WriteInteger("DFe", "SSLHttpLib", FSSLHttpLib);
    AIni.WriteInteger("DFe", "SSLXmlSignLib", FSSLXmlSignLib);
    const std::string &s = fConfiguracoes->SessaoIni;
    // A configuration without a section of its own writes only the common entries; the other
    // groups apply the same test.
    if (s.empty())
        return;
    AIni.WriteInteger(s, "FormaEmissao", FormaEmissao);
    AIni.WriteBool(s, "SalvarGer", Salvar);
    AIni.WriteBool(s, "ExibirErroSchema", ExibirErroSchema);
    AIni.WriteString(s, "FormatoAlerta", FormatoAlerta());
    AIni.WriteBool(s, "RetirarAcentos", RetirarAcentos);
    AIni.WriteBool(s, "RetirarEspacos", RetirarEspacos);
    AIni.WriteBool(s, "IdentarXML", IdentarXML);
    AIni.WriteBool(s, "ValidarDigest", ValidarDigest);
}

void TGeralConf::LerIni(const TMemIniFile &AIni)
{
    // Each current value is its own default, so keys missing from the file change nothing. The
    // libraries go through the setters, which tell the facade and work out the bundle name again.
    setSSLCryptLib(static_cast<TSSLCryptLib>(AIni.ReadInteger("DFe", "SSLCryptLib", FSSLCryptLib)));
    setSSLHttpLib(static_cast<TSSLHttpLib>(AIni.ReadInteger("DFe", "SSLHttpLib", FSSLHttpLib)));
    setSSLXmlSignLib(static_cast<TSSLXmlSignLib>(AIni.ReadInteger("DFe", "SSLXmlSignLib", FSSLXmlSignLib)));
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    FormaEmissao = static_cast<TpcnTipoEmissao>(AIni.ReadInteger(s, "FormaEmissao", FormaEmissao));
    Salvar = AIni.ReadBool(s, "SalvarGer", Salvar);
    ExibirErroSchema = AIni.ReadBool(s, "ExibirErroSchema", ExibirErroSchema);
    // An empty entry is stored as empty and then read as the default format by FormatoAlerta.
    FFormatoAlerta = AIni.ReadString(s, "FormatoAlerta", FormatoAlerta());
    RetirarAcentos = AIni.ReadBool(s, "RetirarAcentos", RetirarAcentos);
    RetirarEspacos = AIni.ReadBool(s, "RetirarEspacos", RetirarEspacos);
    IdentarXML = AIni.ReadBool(s, "IdentarXML", IdentarXML);
    ValidarDigest = AIni.ReadBool(s, "ValidarDigest", ValidarDigest);
}

// ============================================================================================
// TWebServicesConf
// ============================================================================================

TDFeSSL *TWebServicesConf::Facade() const
{
    return fConfiguracoes->Facade();
}

int TWebServicesConf::GetAmbienteCodigo() const
{
    // The number of the environment's text code, or 0 when it does not convert.
    return StrToIntDef(TpAmbToStr(Ambiente), 0);
}

void TWebServicesConf::setUF(const std::string &v)
{
    // Only the 27 states: "EX" has no authority of its own.
    int codigo = v == "EX" ? 0 : UFparaCodigo(v);
    // An unknown state is ignored without an error, and the previous abbreviation and code both
    // stay, so the two never disagree.
    if (codigo == 0)
        return;
    FUF = v;
    FUFCodigo = codigo;
}

void TWebServicesConf::setProxyHost(const std::string &v)
{
    // The setters from here to setSSLType work alike: an unchanged value ends in Repassar, a
    // changed one is stored and passed on to the facade, if there is one.
    Repassar(FProxyHost, v, Facade(), &TDFeSSL::setProxyHost);
}
void TWebServicesConf::setProxyPort(const std::string &v)
{
    Repassar(FProxyPort, v, Facade(), &TDFeSSL::setProxyPort);
}
void TWebServicesConf::setProxyUser(const std::string &v)
{
    Repassar(FProxyUser, v, Facade(), &TDFeSSL::setProxyUser);
}
void TWebServicesConf::setProxyPass(const std::string &v)
{
    Repassar(FProxyPass, v, Facade(), &TDFeSSL::setProxyPass);
}
void TWebServicesConf::setTimeOut(int v)
{
    Repassar(FTimeOut, v, Facade(), &TDFeSSL::setTimeOut);
}
void TWebServicesConf::setTimeOutPorThread(bool v)
{
    Repassar(FTimeOutPorThread, v, Facade(), &TDFeSSL::setTimeOutPorThread);
}
void TWebServicesConf::setArquivoCA(const std::string &v)
{
    Repassar(FArquivoCA, v, Facade(), &TDFeSSL::setArquivoCA);
}
void TWebServicesConf::setSSLType(TSSLType v)
{
    Repassar(FSSLType, v, Facade(), &TDFeSSL::setSSLType);
}

std::string TWebServicesConf::LerParamsIniServicos()
{
    // A file that cannot be read gives empty text, which LerParams takes as the sign to use the
    // built-in table.
    return LoadFileToString(fConfiguracoes->Arquivos().IniServicos()).value_or("");
}

std::string TWebServicesConf::LerParamsInterno()
{
    std::lock_guard<std::mutex> t(gServicosTrava);
    auto it = ServicosInternos().find(UpperCase(FResourceName));
    // The table must have been registered under FResourceName beforehand with
    // RegistrarServicosInternos; letter case does not matter.
    if (it == ServicosInternos().end())
        throw EZOVaDFeException("Recurso não encontrado: " + FResourceName);
    // The returned copy is made while the lock is still held, so a registration in another thread
    // cannot change the text halfway.
    return it->second;
}

void TWebServicesConf::LerParams()
{
    const std::string arq = fConfiguracoes->Arquivos().IniServicos();
    std::string texto;
    // A services file on disk takes precedence over the built-in table. The test for a regular
    // file keeps a folder of that name from being opened.
    if (!arq.empty() && fs::is_regular_file(arq))
        texto = LerParamsIniServicos();
    if (texto.empty())
        texto = LerParamsInterno();
    // Cleared only once there is a text, so an exception from LerParamsInterno leaves the earlier
    // lines in place.
    Params.clear();
    for (auto &linha : Split(texto, '\n'))
    {
        // Removes the carriage return left by CRLF line ends, as the split is made at the line
        // feed.
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        Params.push_back(linha);
    }
}

void TWebServicesConf::Assign(const TWebServicesConf &De)
{
    FResourceName = De.FResourceName;
    Visualizar = De.Visualizar;
    // Values with a counterpart in the facade go through their setters so that this object's own
    // facade hears of the change; the rest are plain copies.
    setUF(De.UF());
    Ambiente = De.Ambiente;
    setProxyHost(De.ProxyHost());
    setProxyPass(De.ProxyPass());
    setProxyPort(De.ProxyPort());
    setProxyUser(De.ProxyUser());
    AguardarConsultaRet = De.AguardarConsultaRet;
    setTentativas(De.Tentativas());
    setIntervaloTentativas(De.IntervaloTentativas());
    AjustaAguardaConsultaRet = De.AjustaAguardaConsultaRet;
    Salvar = De.Salvar;
    QuebradeLinha = De.QuebradeLinha;
    setSSLType(De.SSLType());
    setTimeOut(De.TimeOut());
    setTimeOutPorThread(De.TimeOutPorThread());
    setArquivoCA(De.ArquivoCA());
    // Copies the services table already loaded, so the target needs no reading of its own to have
    // the same addresses.
    Params = De.Params;
    TimeZoneConf.Assign(De.TimeZoneConf);
}

void TWebServicesConf::GravarIni(TMemIniFile &AIni) const
{
    AIni.WriteString("DFe", "UF", FUF);
    AIni.WriteInteger("DFe", "TimeZone.Modo", TimeZoneConf.ModoDeteccao());
    AIni.WriteString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr());
    AIni.WriteString("Proxy", "Servidor", FProxyHost);
    AIni.WriteString("Proxy", "Porta", FProxyPort);
    AIni.WriteString("Proxy", "Usuario", FProxyUser);
    // CifrarINI gives empty text when no key is set, so the entry is then written without a value.
    AIni.WriteString("Proxy", "Senha", fConfiguracoes->CifrarINI(FProxyPass));
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    AIni.WriteInteger(s, "Ambiente", Ambiente);
    AIni.WriteBool(s, "SalvarWS", Salvar);
    AIni.WriteInteger(s, "Timeout", FTimeOut);
    AIni.WriteBool(s, "TimeoutPorThread", FTimeOutPorThread);
    AIni.WriteBool(s, "Visualizar", Visualizar);
    AIni.WriteBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    AIni.WriteInteger(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet));
    AIni.WriteInteger(s, "IntervaloTentativas", static_cast<int>(FIntervaloTentativas));
    AIni.WriteInteger(s, "Tentativas", FTentativas);
    AIni.WriteInteger(s, "SSLType", FSSLType);
    AIni.WriteString(s, "QuebradeLinha", QuebradeLinha);
    AIni.WriteString(s, "ArquivoCA", FArquivoCA);
}

void TWebServicesConf::LerIni(const TMemIniFile &AIni)
{
    // Goes through setUF, so an unknown state in the file leaves the current one in place.
    setUF(AIni.ReadString("DFe", "UF", FUF));
    TimeZoneConf.setModoDeteccao(
        static_cast<TTimeZoneModoDeteccao>(AIni.ReadInteger("DFe", "TimeZone.Modo", TimeZoneConf.ModoDeteccao())));
    TimeZoneConf.setTimeZoneStr(AIni.ReadString("DFe", "TimeZone.Str", TimeZoneConf.TimeZoneStr()));
    setProxyHost(AIni.ReadString("Proxy", "Servidor", FProxyHost));
    setProxyPort(AIni.ReadString("Proxy", "Porta", FProxyPort));
    setProxyUser(AIni.ReadString("Proxy", "Usuario", FProxyUser));
    // Asks for the key itself rather than for a value: a missing entry keeps the current password,
    // while one that is present but empty clears it.
    if (AIni.ValueExists("Proxy", "Senha"))
        setProxyPass(fConfiguracoes->DecifrarINI(AIni.ReadString("Proxy", "Senha", "")));
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    Ambiente = static_cast<TpcnTipoAmbiente>(AIni.ReadInteger(s, "Ambiente", Ambiente));
    Salvar = AIni.ReadBool(s, "SalvarWS", Salvar);
    // The setter passes the value on to the facade, which a plain assignment to the field would
    // not do.
    setTimeOut(AIni.ReadInteger(s, "Timeout", FTimeOut));
    setTimeOutPorThread(AIni.ReadBool(s, "TimeoutPorThread", FTimeOutPorThread));
    Visualizar = AIni.ReadBool(s, "Visualizar", Visualizar);
    AjustaAguardaConsultaRet = AIni.ReadBool(s, "AjustaAguardaConsultaRet", AjustaAguardaConsultaRet);
    AguardarConsultaRet =
        static_cast<unsigned>(AIni.ReadInteger(s, "AguardarConsultaRet", static_cast<int>(AguardarConsultaRet)));
    setIntervaloTentativas(
        static_cast<unsigned>(AIni.ReadInteger(s, "IntervaloTentativas", static_cast<int>(FIntervaloTentativas))));
    setTentativas(AIni.ReadInteger(s, "Tentativas", FTentativas));
    setSSLType(static_cast<TSSLType>(AIni.ReadInteger(s, "SSLType", FSSLType)));
    QuebradeLinha = AIni.ReadString(s, "QuebradeLinha", QuebradeLinha);
    setArquivoCA(AIni.ReadString(s, "ArquivoCA", FArquivoCA));
}

// ============================================================================================
// TCertificadosConf
// ============================================================================================

TDFeSSL *TCertificadosConf::Facade() const
{
    return fConfiguracoes->Facade();
}

void TCertificadosConf::setURLPFX(const std::string &v)
{
    // The certificate setters use Repassar too, so choosing the same source again does not disturb
    // what the facade holds.
    Repassar(FURLPFX, v, Facade(), &TDFeSSL::setURLPFX);
}
void TCertificadosConf::setArquivoPFX(const std::string &v)
{
    Repassar(FArquivoPFX, v, Facade(), &TDFeSSL::setArquivoPFX);
}
void TCertificadosConf::setDadosPFX(const std::string &v)
{
    Repassar(FDadosPFX, v, Facade(), &TDFeSSL::setDadosPFX);
}

void TCertificadosConf::setPastaCertificados(const std::string &v)
{
    Repassar(FPastaCertificados, v, Facade(), &TDFeSSL::setPastaCertificados);
}

void TCertificadosConf::setNumeroSerie(const std::string &v)
{
    // Spares the normalising when the text is identical. Repassar then compares the normalised
    // form, so the same number written another way does not count as a change either.
    if (v == FNumeroSerie)
        return;
    Repassar(FNumeroSerie, DFeSSLUtil::NormalizarNumeroSerie(v), Facade(), &TDFeSSL::setNumeroSerie);
}

namespace
{
// The key repeats when it is shorter than the text, and an empty key returns the text unchanged.
// Applying it twice with one key gives the text back: 0x41 with 0x0F is 0x4E, and 0x4E with 0x0F
// is 0x41 again.
std::string Xor(const std::string &s, const std::string &k)
{
    std::string r = s;
    for (size_t i = 0; i < r.size() && !k.empty(); ++i)
        r[i] = static_cast<char>(r[i] ^ k[i % k.size()]);
    return r;
}
} // namespace

std::string TCertificadosConf::GetSenha() const
{
    // FSenha holds the masked form and only makes sense together with the FChaveSenha it was
    // masked with; setSenha replaces both.
    return Xor(FSenha, FChaveSenha);
}

void TCertificadosConf::setSenha(const std::string &v)
{
    // Compares in plain form, as two masked forms of one password differ with their keys.
    if (v == GetSenha())
        return;
    // A new 32-byte mask for each new password. The buffer needs its size before RAND_bytes writes
    // into it.
    FChaveSenha.assign(32, '\0');
    RAND_bytes(reinterpret_cast<unsigned char *>(FChaveSenha.data()), 32);
    FSenha = Xor(v, FChaveSenha);
    // The facade receives the plain password; the mask is a matter of this class alone.
    if (TDFeSSL *ssl = Facade())
        ssl->setSenha(v);
}

void TCertificadosConf::Assign(const TCertificadosConf &De)
{
    // Everything goes through the setters, so the target's facade learns of each value that
    // differs. The password is read in plain form and masked again with the target's own new key.
    setPastaCertificados(De.PastaCertificados());
    setDadosPFX(De.DadosPFX());
    setSenha(De.GetSenha());
    setNumeroSerie(De.NumeroSerie());
    setArquivoPFX(De.ArquivoPFX());
    setURLPFX(De.URLPFX());
}

void TCertificadosConf::GravarIni(TMemIniFile &AIni) const
{
    AIni.WriteString("DFe", "URLPFX", FURLPFX);
    AIni.WriteString("DFe", "ArquivoPFX", FArquivoPFX);
    // Without a key the PFX goes in Base64 only: its own password protects it; the password is never written.
    AIni.WriteString("DFe", "DadosPFX",
                     fConfiguracoes->ChaveCryptINI.empty() ? EncodeBase64(FDadosPFX)
                                                           : fConfiguracoes->CifrarINI(FDadosPFX));
    // Empty when no key is set; LerIni skips an empty entry, so loading such a file keeps the
    // password already in memory.
    AIni.WriteString("DFe", "Senha", fConfiguracoes->CifrarINI(GetSenha()));
    AIni.WriteString("DFe", "NumeroSerie", FNumeroSerie);
    AIni.WriteString("DFe", "PastaCertificados", FPastaCertificados);
    AIni.WriteBool("DFe", "VerificarValidade", VerificarValidade);
}

void TCertificadosConf::LerIni(const TMemIniFile &AIni)
{
    setURLPFX(AIni.ReadString("DFe", "URLPFX", FURLPFX));
    setArquivoPFX(AIni.ReadString("DFe", "ArquivoPFX", FArquivoPFX));
    // Read with an empty default rather than the current value, because the file holds an encoded
    // form and the field does not.
    const std::string dados = AIni.ReadString("DFe", "DadosPFX", "");
    // Must mirror the choice made in GravarIni: data saved with a key needs that key set in
    // ChaveCryptINI before loading, and data saved without one is read as Base64 alone.
    if (!dados.empty())
        setDadosPFX(fConfiguracoes->ChaveCryptINI.empty() ? DecodeBase64(dados).value_or("")
                                                          : fConfiguracoes->DecifrarINI(dados));
    const std::string senha = AIni.ReadString("DFe", "Senha", "");
    if (!senha.empty())
        setSenha(fConfiguracoes->DecifrarINI(senha));
    setNumeroSerie(AIni.ReadString("DFe", "NumeroSerie", FNumeroSerie));
    setPastaCertificados(AIni.ReadString("DFe", "PastaCertificados", FPastaCertificados));
    VerificarValidade = AIni.ReadBool("DFe", "VerificarValidade", VerificarValidade);
}

// ============================================================================================
// TArquivosConf
// ============================================================================================

std::string TArquivosConf::GetPathSalvar() const
{
    // The default is worked out at the first read and kept in the field. Without an owning engine
    // an unset folder stays empty. With the program in /opt/app the result is "/opt/app/Docs/".
    if (FPathSalvar.empty() && fConfiguracoes->Owner())
        FPathSalvar = TConfiguracoes::PastaPrograma() + "Docs";
    // Trims and adds the slash on each read, so a value assigned straight to the field by LerIni
    // or Assign is put right here.
    if (!FPathSalvar.empty())
        FPathSalvar = PathWithSlash(Trim(FPathSalvar));
    return FPathSalvar;
}

std::string TArquivosConf::GetPathSchemas() const
{
    // Follows the same rule as GetPathSalvar, with "Schemas" beside the program as the default.
    if (FPathSchemas.empty() && fConfiguracoes->Owner())
        FPathSchemas = TConfiguracoes::PastaPrograma() + "Schemas";
    if (!FPathSchemas.empty())
        FPathSchemas = PathWithSlash(Trim(FPathSchemas));
    return FPathSchemas;
}

std::string TArquivosConf::GetIniServicos() const
{
    // The default is the resource name with ".ini" beside the program. It is kept after the first
    // read, so the resource name has to be set before that.
    if (FIniServicos.empty() && fConfiguracoes->Owner())
        FIniServicos = TConfiguracoes::PastaPrograma() + fConfiguracoes->WebServices().ResourceName() + ".ini";
    return FIniServicos;
}

void TArquivosConf::setSepararPorMes(bool v)
{
    FSepararPorMes = v;
    // A day folder exists only inside a month folder, so turning months off turns days off as
    // well.
    if (!v)
        FSepararPorDia = false;
}

void TArquivosConf::setSepararPorDia(bool v)
{
    FSepararPorDia = v;
    // The other half of the same rule: asking for days turns months on.
    if (v)
        FSepararPorMes = true;
}

// Builds the folder for a document by appending one level for each entry of OrdenacaoPath, creates
// it and returns it. With company, month and literal on, no year level, APath "/d/" and literal
// "Down", a document of March 2024 goes to "/d/<CNPJ>/202403/Down".
std::string TArquivosConf::GetPath(const std::string &APath, const std::string &ALiteral, const std::string &CNPJ,
                                   const std::string &IE, TDateTime Data, const std::string &ModeloDescr)
{
    std::string dir = APath.empty() ? PathSalvar() : APath;
    // An order set by the caller is respected; only an empty list is filled from the flags. The
    // list then stays filled, so later calls reuse this order.
    if (OrdenacaoPath.Count() == 0)
    {
        if (SepararPorCNPJ)
            OrdenacaoPath.Add()->Item = opCNPJ;
        if (SepararPorIE)
            OrdenacaoPath.Add()->Item = opIE;
        if (SepararPorModelo)
            OrdenacaoPath.Add()->Item = opModelo;
        // Year, month and day share a single entry, as they form one run of levels handled
        // together below.
        if (SepararPorAno || FSepararPorMes || FSepararPorDia)
            OrdenacaoPath.Add()->Item = opData;
        if (AdicionarLiteral)
            OrdenacaoPath.Add()->Item = opLiteral;
    }
    TZOVaDFe *engine = fConfiguracoes->Owner();
    // Puts the slash before the part, so after an appended part the path has none at its end.
    auto anexar = [&dir](const std::string &parte) { dir = PathWithSlash(dir) + parte; };
    for (size_t i = 0; i < OrdenacaoPath.Count(); ++i)
    {
        switch (OrdenacaoPath.Items(i)->Item)
        {
        case opCNPJ:
        {
            // The letters of an alphanumeric CNPJ stay: two companies never share a folder.
            std::string d = UpperCase(OnlyAlphaNum(CNPJ));
            // Without a number from the caller, the one in the engine's certificate is used; if
            // that is empty too, the level is left out.
            if (d.empty() && engine)
                d = UpperCase(OnlyAlphaNum(engine->SSL().CertCNPJ()));
            if (!d.empty())
                anexar(d);
            break;
        }
        // The engine's model name stands in for an empty description; without an engine the
        // description is used as given.
        case opModelo: anexar(!ModeloDescr.empty() || !engine ? ModeloDescr : engine->GetNomeModeloDFe()); break;
        case opData:
        {
            // A null date means now, so a document without a date is filed under the current one.
            const TDateTime d = Data.isNull() ? Now() : Data;
            if (SepararPorAno)
                anexar(FormatDateTime("yyyy", d));
            if (FSepararPorMes)
            {
                // The month carries the year when there is no year level: March 2024 is "2024/03"
                // with SepararPorAno and "202403" without, so the same month of two years is kept
                // apart either way.
                anexar(FormatDateTime(SepararPorAno ? "mm" : "yyyymm", d));
                if (FSepararPorDia)
                    anexar(FormatDateTime("dd", d));
            }
            break;
        }
        case opLiteral:
            // Keeps the literal from being doubled when the base folder already ends in it: "Down"
            // is not added to "/d/Down" or "/d/Down/".
            if (!ALiteral.empty() && !EndsText(ALiteral, dir) && !EndsText(ALiteral + "/", dir))
                anexar(ALiteral);
            break;
        case opIE:
            // Digits only. A text such as "ISENTO" has none, so it makes no level.
            if (!OnlyNumber(IE).empty())
                anexar(OnlyNumber(IE));
            break;
        case opNenhum: break;
        }
    }
    // Creates all missing levels and accepts those already there. This overload throws
    // std::filesystem::filesystem_error when a folder cannot be created.
    fs::create_directories(dir);
    return dir;
}

namespace
{
std::string InicioDownload(TDownloadConf &d, const std::string &salvar, const std::string &xNome)
{
    // The save folder becomes the download folder on first use and is stored in the configuration,
    // so a later change of the save folder does not move it.
    if (d.PathDownload.empty())
        d.PathDownload = salvar;
    std::string inicio = d.PathDownload;
    // The name loses everything but letters and digits, so a slash or a space in it cannot make
    // further levels.
    if (d.SepararPorNome && !xNome.empty())
        inicio = PathWithSlash(inicio) + OnlyAlphaNum(xNome);
    return inicio;
}
} // namespace

std::string TArquivosConf::GetPathDownload(const std::string &xNome, const std::string &CNPJ, const std::string &IE,
                                           TDateTime Data)
{
    // The model is passed empty, so where a model level is in use its name comes from the engine.
    return GetPath(InicioDownload(DownloadDFe, PathSalvar(), xNome), "Down", CNPJ, IE, Data, "");
}

std::string TArquivosConf::GetPathDownloadEvento(TpcnTpEvento tipoEvento, const std::string &xNome,
                                                 const std::string &CNPJ, const std::string &IE, TDateTime Data)
{
    std::string dir = GetPath(InicioDownload(DownloadDFe, PathSalvar(), xNome), "Evento", CNPJ, IE, Data, "");
    // The event description goes one level below "Evento", hence only when literals are in use.
    if (AdicionarLiteral)
    {
        dir = PathWithSlash(dir) + TpEventoToDescStr(tipoEvento);
        // GetPath has created the folders down to its own result only, so the added level needs a
        // call of its own.
        fs::create_directories(dir);
    }
    return dir;
}

void TArquivosConf::Assign(const TArquivosConf &De)
{
    // Read through the source's accessors and stored directly, as the facade has no part in these
    // folders.
    FPathSalvar = De.PathSalvar();
    FPathSchemas = De.PathSchemas();
    FIniServicos = De.IniServicos();
    Salvar = De.Salvar;
    AdicionarLiteral = De.AdicionarLiteral;
    SepararPorCNPJ = De.SepararPorCNPJ;
    SepararPorIE = De.SepararPorIE;
    SepararPorModelo = De.SepararPorModelo;
    setSepararPorMes(De.SepararPorMes());
    setSepararPorDia(De.SepararPorDia());
    DownloadDFe = De.DownloadDFe;
    // Emptied first so that the source's order replaces the target's instead of following it. New
    // entries are created because the list owns its items.
    OrdenacaoPath.Clear();
    for (size_t i = 0; i < De.OrdenacaoPath.Count(); ++i)
        OrdenacaoPath.Add()->Item = De.OrdenacaoPath.Items(i)->Item;
}

void TArquivosConf::GravarIni(TMemIniFile &AIni) const
{
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    // Written through the accessors rather than from the raw fields, unlike the flags below.
    AIni.WriteString(s, "PathSalvar", PathSalvar());
    AIni.WriteString(s, "PathSchemas", PathSchemas());
    AIni.WriteString(s, "IniServicos", IniServicos());
    AIni.WriteBool(s, "SalvarArq", Salvar);
    AIni.WriteBool(s, "AdicionarLiteral", AdicionarLiteral);
    AIni.WriteBool(s, "SepararPorCNPJ", SepararPorCNPJ);
    AIni.WriteBool(s, "SepararPorIE", SepararPorIE);
    AIni.WriteBool(s, "SepararPorModelo", SepararPorModelo);
    AIni.WriteBool(s, "SepararPorAno", SepararPorAno);
    AIni.WriteBool(s, "SepararPorMes", FSepararPorMes);
    AIni.WriteBool(s, "SepararPorDia", FSepararPorDia);
    AIni.WriteString(s, "Download.PathDownload", DownloadDFe.PathDownload);
    AIni.WriteBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const TMemIniFile &AIni)
{
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    // Stored as read; trimming and the final slash are left to the getters.
    FPathSalvar = AIni.ReadString(s, "PathSalvar", FPathSalvar);
    FPathSchemas = AIni.ReadString(s, "PathSchemas", FPathSchemas);
    FIniServicos = AIni.ReadString(s, "IniServicos", FIniServicos);
    Salvar = AIni.ReadBool(s, "SalvarArq", Salvar);
    AdicionarLiteral = AIni.ReadBool(s, "AdicionarLiteral", AdicionarLiteral);
    SepararPorCNPJ = AIni.ReadBool(s, "SepararPorCNPJ", SepararPorCNPJ);
    SepararPorIE = AIni.ReadBool(s, "SepararPorIE", SepararPorIE);
    SepararPorModelo = AIni.ReadBool(s, "SepararPorModelo", SepararPorModelo);
    SepararPorAno = AIni.ReadBool(s, "SepararPorAno", SepararPorAno);
    // The order of these two decides a contradictory file. With months 0 and days 1, the first
    // call clears both and the second turns both on; the other way round, both would end up off.
    setSepararPorMes(AIni.ReadBool(s, "SepararPorMes", FSepararPorMes));
    setSepararPorDia(AIni.ReadBool(s, "SepararPorDia", FSepararPorDia));
    DownloadDFe.PathDownload = AIni.ReadString(s, "Download.PathDownload", DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome = AIni.ReadBool(s, "Download.SepararPorNome", DownloadDFe.SepararPorNome);
}

std::string TOrdenacaoPathItem::GetDisplayName() const
{
    static const char *const nomes[] = {"(nenhum)", "CNPJ", "Modelo", "Data", "Literal", ""};
    // The enumeration value is the index, so the names must stay in the order of its members and a
    // new member needs a name here.
    return nomes[Item];
}

TOrdenacaoPathItem *TOrdenacaoPath::Add()
{
    // Each item has its own allocation, so a pointer returned earlier stays valid when the list
    // grows. The list keeps ownership.
    fItems.push_back(std::make_unique<TOrdenacaoPathItem>());
    return fItems.back().get();
}

// ============================================================================================
// TRespTecConf
// ============================================================================================

void TRespTecConf::Assign(const TRespTecConf &De)
{
    IdCSRT = De.IdCSRT;
    CSRT = De.CSRT;
}

void TRespTecConf::GravarIni(TMemIniFile &AIni) const
{
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    AIni.WriteInteger(s, "IdCSRT", IdCSRT);
    // Stored encrypted, or empty when no key is set; IdCSRT is written in plain form.
    AIni.WriteString(s, "CSRT", fConfiguracoes->CifrarINI(CSRT));
}

void TRespTecConf::LerIni(const TMemIniFile &AIni)
{
    const std::string &s = fConfiguracoes->SessaoIni;
    if (s.empty())
        return;
    IdCSRT = AIni.ReadInteger(s, "IdCSRT", IdCSRT);
    const std::string v = AIni.ReadString(s, "CSRT", "");
    // An empty or missing entry keeps the current value, so loading a file saved without a key
    // does not erase it.
    if (!v.empty())
        CSRT = fConfiguracoes->DecifrarINI(v);
}

// ============================================================================================
// TConfiguracoes
// ============================================================================================

TConfiguracoes::TConfiguracoes(TZOVaDFe *AOwner) : fOwner(AOwner)
{
    // Runs during construction, when a virtual call cannot reach an override in a derived class;
    // the groups made here come from this class's own factories.
    CriarGrupos();
}

TConfiguracoes::~TConfiguracoes() = default;

void TConfiguracoes::CriarGrupos()
{
    // Replaces all five groups, so references to earlier ones are no longer valid after this call.
    FGeral = CreateGeralConf();
    FWebServices = CreateWebServicesConf();
    FCertificados = CreateCertificadosConf();
    FArquivos = CreateArquivosConf();
    FRespTec = CreateRespTecConf();
}

TDFeSSL *TConfiguracoes::Facade() const
{
    // Null for a configuration without an engine. The groups test for that and then just store
    // their values, which allows a free-standing configuration to be filled and copied with
    // Assign.
    return fOwner ? &fOwner->SSL() : nullptr;
}

std::string TConfiguracoes::PastaPrograma()
{
    std::error_code ec;
    // Linux gives the running program's own path through this link, so the result does not depend
    // on the current folder. If it cannot be read, the current folder is used. /opt/app/server
    // gives "/opt/app/".
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : exe.parent_path().string() + "/";
}

void TConfiguracoes::Assign(const TConfiguracoes &De)
{
    // Copies group by group into the existing objects, so references to this configuration's
    // groups stay valid.
    FGeral->Assign(*De.FGeral);
    FWebServices->Assign(*De.FWebServices);
    FCertificados->Assign(*De.FCertificados);
    FArquivos->Assign(*De.FArquivos);
    FRespTec->Assign(*De.FRespTec);
}

void TConfiguracoes::GravarIni(TMemIniFile &AIni) const
{
    FGeral->GravarIni(AIni);
    FWebServices->GravarIni(AIni);
    FCertificados->GravarIni(AIni);
    FArquivos->GravarIni(AIni);
    FRespTec->GravarIni(AIni);
}

void TConfiguracoes::LerIni(const TMemIniFile &AIni)
{
    // SessaoIni and ChaveCryptINI must be set before this call: the groups use the first to find
    // their section and the second to decrypt their secrets.
    FGeral->LerIni(AIni);
    FWebServices->LerIni(AIni);
    FCertificados->LerIni(AIni);
    FArquivos->LerIni(AIni);
    FRespTec->LerIni(AIni);
}

void TConfiguracoes::LerParams(const std::string &NomeArqParams)
{
    auto texto = LoadFileToString(NomeArqParams);
    // Thrown before the current table is cleared, so a wrong file name does not lose it. Unlike
    // the services group's own LerParams, this one does not fall back on the built-in table.
    if (!texto)
        throw EZOVaDFeException("Arquivo de Parâmetro não encontrado: " + NomeArqParams);
    FWebServices->Params.clear();
    for (auto &linha : Split(*texto, '\n'))
    {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        FWebServices->Params.push_back(linha);
    }
}

namespace
{
std::string ChaveAES(const std::string &chave)
{
    unsigned char md[32];
    unsigned int n = 0;
    // SHA-256 turns a key text of any length into the 32 bytes AES-256 needs.
    EVP_Digest(chave.data(), chave.size(), md, &n, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char *>(md), 32);
}
} // namespace

std::string TConfiguracoes::CifrarINI(const std::string &valor) const
{
    // Returning empty text rather than the plain value keeps a secret out of the file when there
    // is no key. Trim serves this test only: the key is hashed with its spaces, so they matter
    // when decrypting.
    if (Trim(ChaveCryptINI).empty() || valor.empty())
        return {};
    const std::string chave = ChaveAES(ChaveCryptINI);
    unsigned char iv[12];
    // A new nonce for each call, as GCM must not use one twice with the same key. The same value
    // therefore gives a different text each time it is saved.
    RAND_bytes(iv, sizeof iv);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // GCM adds no padding, so the cipher text is exactly as long as the value.
    std::string saida(valor.size(), '\0');
    int n = 0, fim = 0;
    unsigned char tag[16];
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char *>(chave.data()),
                       iv);
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()), &n,
                      reinterpret_cast<const unsigned char *>(valor.data()), static_cast<int>(valor.size()));
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()) + n, &fim);
    // The tag exists only after the final step, so this call cannot move up.
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
    // Layout: 12 bytes of nonce, the cipher text, 16 bytes of tag. A 5-byte value makes 33 bytes,
    // or 44 characters of Base64. DecifrarINI relies on these offsets.
    return EncodeBase64(std::string(reinterpret_cast<char *>(iv), sizeof iv) + saida +
                        std::string(reinterpret_cast<char *>(tag), sizeof tag));
}

std::string TConfiguracoes::DecifrarINI(const std::string &valor) const
{
    const std::string dados = DecodeBase64(valor).value_or("");
    // 28 is nonce plus tag, the least a valid text can hold. The test also keeps the subtractions
    // below from wrapping round.
    if (Trim(ChaveCryptINI).empty() || dados.size() < 28)
        return {};
    const std::string chave = ChaveAES(ChaveCryptINI);
    const auto *iv = reinterpret_cast<const unsigned char *>(dados.data());
    // For 33 bytes the cipher text is the 5 bytes from offset 12, and the tag is the 16 from
    // offset 17.
    const std::string cifra = dados.substr(12, dados.size() - 28);
    std::string tag = dados.substr(dados.size() - 16);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string saida(cifra.size(), '\0');
    int n = 0, fim = 0;
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char *>(chave.data()),
                       iv);
    EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()), &n,
                      reinterpret_cast<const unsigned char *>(cifra.data()), static_cast<int>(cifra.size()));
    // Has to come before the final step, which compares this tag with the one computed. Until then
    // the bytes in saida are unverified and must not be used.
    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, 16, tag.data());
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(saida.data()) + n, &fim) <= 0)
        return {}; // wrong key or altered text: nothing rather than garbage
    return saida;
}
