// ZOVaDFe.cpp
//   The DFe base component: services-table and schema look-ups, saving of documents, mail and the error path.
#include "fiscal/common/ZOVaDFe.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/ZOVaMail.h"

namespace fs = std::filesystem;

// Resolves web-service addresses and schema files by version, writes documents to disk, sends mail
// and funnels failures through one error path. Settings live in FConfiguracoes and are pushed into
// FSSL by CopiarConfiguracoesParaSSL. Service look-ups read the table cached in FParamsIni, follow
// redirects between its sections, and then let the schema folder adjust the version. Gravar and
// EnviarEmail report through GerarException, which throws unless the log handler marks the error
// as handled.
TZOVaDFe::TZOVaDFe() : FSSL(std::make_unique<TDFeSSL>())
{
    // Inside a constructor this runs the class's own CreateConfiguracoes, even if a derived class
    // overrides it. RecriarConfiguracoes repeats both steps once the object is complete.
    FConfiguracoes = CreateConfiguracoes();
    CopiarConfiguracoesParaSSL();
}

TZOVaDFe::~TZOVaDFe() = default;

std::unique_ptr<TConfiguracoes> TZOVaDFe::CreateConfiguracoes()
{
    return std::make_unique<TConfiguracoes>(this);
}

void TZOVaDFe::RecriarConfiguracoes()
{
    FConfiguracoes = CreateConfiguracoes();
    CopiarConfiguracoesParaSSL();
}

// Pushes the present settings into FSSL one by one. A setting changed afterwards reaches FSSL
// through this method only when it is called again.
void TZOVaDFe::CopiarConfiguracoesParaSSL()
{
    const TCertificadosConf &cert = FConfiguracoes->Certificados();
    FSSL->setURLPFX(cert.URLPFX());
    FSSL->setArquivoPFX(cert.ArquivoPFX());
    FSSL->setDadosPFX(cert.DadosPFX());
    FSSL->setNameSpaceURI(GetNameSpaceURI());
    FSSL->setNumeroSerie(cert.NumeroSerie());
    FSSL->setSenha(cert.GetSenha());
    FSSL->setPastaCertificados(cert.PastaCertificados());
    const TWebServicesConf &ws = FConfiguracoes->WebServices();
    FSSL->setProxyHost(ws.ProxyHost());
    FSSL->setProxyPass(ws.ProxyPass());
    FSSL->setProxyPort(ws.ProxyPort());
    FSSL->setProxyUser(ws.ProxyUser());
    FSSL->setTimeOut(ws.TimeOut());
    FSSL->setTimeOutPorThread(ws.TimeOutPorThread());
    FSSL->setArquivoCA(ws.ArquivoCA());
    const TGeralConf &g = FConfiguracoes->Geral();
    FSSL->setSSLCryptLib(g.SSLCryptLib());
    FSSL->setSSLHttpLib(g.SSLHttpLib());
    FSSL->setSSLXmlSignLib(g.SSLXmlSignLib());
    // Makes the next LerParamsIni(true) refill FParamsIni from the settings.
    FParamsIniCarregado = false;
}

// ============================================================================================
// Services table
// ============================================================================================

void TZOVaDFe::LerParamsIni(bool ApenasSeNaoLido)
{
    if (ApenasSeNaoLido && FParamsIniCarregado)
        return;
    TWebServicesConf &ws = FConfiguracoes->WebServices();
    // Lines already in Params are used as they stand; LerParams runs only when there are none.
    if (ws.Params.empty())
        ws.LerParams();
    FParamsIni.SetStrings(ws.Params);
    FParamsIniCarregado = true;
}

// Gives the two-decimal form used in table keys and schema names: 4 becomes "4.00" and 3.1 becomes
// "3.10". Zero or less means no version and gives an empty text.
std::string TZOVaDFe::VersaoSchemaDoubleToString(double AVersao)
{
    if (AVersao <= 0)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", AVersao);
    return buf;
}

double TZOVaDFe::VersaoSchemaStringToDouble(const std::string &AVersaoStr)
{
    return ZOVaDFeUtil::LerDecimal(AVersaoStr);
}

// Versao is both input and output: it enters as the highest version accepted and leaves as the one
// found, or 0 when the unversioned key was used. If the section does not exist, URL is empty and
// Versao keeps its value.
void TZOVaDFe::LerServicoChaveDeParams(const std::string &NomeSessao, const std::string &NomeServico, double &Versao,
                                       std::string &URL)
{
    URL.clear();
    LerParamsIni(true);
    if (!FParamsIni.SectionExists(NomeSessao))
        return;
    const std::string prefixo = UpperCase(NomeServico + "_");
    double v = Versao;
    std::string chave = NomeServico + "_" + VersaoSchemaDoubleToString(v);
    std::string valor = v > 0 ? FParamsIni.ReadString(NomeSessao, chave, "") : "";
    // Without a value under the exact key, the highest version not above the request wins. Asking
    // for 4.00 where the keys end in _2.00, _3.10 and _5.00 selects 3.10.
    if (valor.empty())
    {
        v = 0;
        for (const auto &k : FParamsIni.ReadSection(NomeSessao))
        {
            if (UpperCase(k.substr(0, prefixo.size())) != prefixo)
                continue;
            double vk = VersaoSchemaStringToDouble(k.substr(prefixo.size()));
            if (vk > v && vk <= Versao)
            {
                v = vk;
                chave = k;
            }
        }
    }
    Versao = v;
    // When v is 0 no versioned key fitted, so the plain service name is read as the key.
    URL = FParamsIni.ReadString(NomeSessao, v == 0 ? NomeServico : chave, "");
}

void TZOVaDFe::LerDeParams(const std::string &NomeSessao, const std::string &NomeServico, double &Versao,
                           std::string &Servico)
{
    LerServicoChaveDeParams(NomeSessao, NomeServico, Versao, Servico);
}

void TZOVaDFe::LerServicoDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                                  const std::string &NomeServico, double &Versao, std::string &URL,
                                  std::string &Servico, std::string &SoapAction)
{
    if (ModeloDFe.empty())
        throw EZOVaDFeException("ModeloDFe não pode ser vazio");
    if (UF.empty())
        throw EZOVaDFeException("UF não pode ser vazia");
    LerParamsIni(true);
    // For example "NFe", "SP" and taHomologacao give "NFe_SP_H"; any other environment value gives
    // the suffix "P".
    std::string sessao = ModeloDFe + "_" + UF + "_" + (TipoAmbiente == taHomologacao ? "H" : "P");
    const std::string recurso = FConfiguracoes->WebServices().ResourceName();
    double v = Versao;
    auto procurar = [&] {
        // Each section is searched from the version requested, because a failed look-up in the
        // previous section may have lowered v to 0.
        v = Versao;
        LerServicoChaveDeParams(sessao, NomeServico, v, URL);
        // WSDL and SoapAction name further sections where the same service is looked up. They work
        // on copies, so the versions found there do not alter the one found for the URL.
        double vw = v, vs = v;
        LerDeParams(FParamsIni.ReadString(sessao, "WSDL", ""), NomeServico, vw, Servico);
        LerDeParams(FParamsIni.ReadString(sessao, "SoapAction", ""), NomeServico, vs, SoapAction);
    };
    procurar();
    // Visited sections compared by whole name: one name inside another is no loop.
    std::vector<std::string> visitadas;
    // Follows "Usar" from section to section until one yields a URL. Each round either records a
    // new section or throws, so the loop ends: if A points to B and B back to A, the third round
    // raises the circular error.
    while (URL.empty())
    {
        for (const auto &s : visitadas)
            if (SameText(s, sessao))
                throw EZOVaDFeException("Redirecionamento circular detectado: Sessão \"" + sessao + "\" no arquivo \"" +
                                        recurso + "\"");
        visitadas.push_back(sessao);
        if (!FParamsIni.SectionExists(sessao))
            throw EZOVaDFeException("Sessão \"" + sessao + "\", não encontrada no arquivo \"" + recurso + "\"");
        const std::string usar = FParamsIni.ReadString(sessao, "Usar", "");
        if (usar.empty())
            throw EZOVaDFeException("URL para o serviço \"" + NomeServico + "\" não encontrada na sessão \"" + sessao +
                                    "\" no arquivo \"" + recurso + "\"");
        // The value is taken as a complete section name; no state or environment suffix is added.
        sessao = usar;
        procurar();
    }
    // The schema search starts from the requested version, not from the table's. A version found
    // there replaces the table's: with 4.00 requested, 3.10 in the table and a 4.00 schema on
    // disk, Versao leaves as 4.00. AchaArquivoSchema throws when the folder holds no schema, so
    // this look-up can fail even after the URL was found.
    const std::string schema = NomeServicoToNomeSchema(NomeServico);
    if (!schema.empty())
    {
        double w = Versao;
        AchaArquivoSchema(schema, w);
        if (w > 0)
            v = w;
    }
    // If neither the table nor the schemas gave a version, the caller's value is kept.
    if (v > 0)
        Versao = v;
}

void TZOVaDFe::LerServicoDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                                  const std::string &NomeServico, double &Versao, std::string &URL)
{
    std::string servico, acao;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, acao);
}

// VersaoBase is a by-value copy that the look-up overwrites with the version it settles on. The
// same exceptions as in LerServicoDeParams can come out of here.
double TZOVaDFe::LerVersaoDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                                   const std::string &NomeServico, double VersaoBase)
{
    std::string url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
    return VersaoBase;
}

std::string TZOVaDFe::LerURLDeParams(const std::string &ModeloDFe, const std::string &UF, TpcnTipoAmbiente TipoAmbiente,
                                     const std::string &NomeServico, double VersaoBase)
{
    std::string url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
    return url;
}

// ============================================================================================
// Schema files
// ============================================================================================

std::string TZOVaDFe::ExtrairVersaoNomeArquivoSchema(const std::string &NomeArquivo)
{
    // Returns what stands between the first separator and ".xsd", or everything after the
    // separator if that extension is missing. A name without the separator gives an empty text.
    size_t p = NomeArquivo.find(FSeparadorVersaoSchema);
    if (p == std::string::npos)
        return {};
    p += FSeparadorVersaoSchema.size();
    size_t f = LowerCase(NomeArquivo).find(".xsd", p);
    return NomeArquivo.substr(p, f == std::string::npos ? std::string::npos : f - p);
}

// Names compare without regard to case (the engines name "Nfe" what the published package calls "nfe"),
// and the file found is given with its name as it stands on disk.
std::string TZOVaDFe::AchaArquivoSchema(const std::string &NomeSchema, double &Versao)
{
    if (NomeSchema.empty())
        return {};
    const std::string pasta = FConfiguracoes->Arquivos().PathSchemas();
    // The file list is cached for one folder and dropped when the configured folder changes.
    // Schemas added to the same folder after a successful listing are not noticed.
    if (pasta != FPathDosSchemas)
    {
        FListaDeSchemas.clear();
        FPathDosSchemas = pasta;
    }
    if (FListaDeSchemas.empty())
    {
        // With the error code, a folder that cannot be opened yields an empty listing instead of a
        // filesystem exception, and so ends in the message below.
        std::error_code ec;
        for (const auto &e : fs::directory_iterator(pasta, ec))
            if (e.is_regular_file() && EndsText(".xsd", e.path().filename().string()))
                FListaDeSchemas.push_back(e.path().filename().string());
        if (FListaDeSchemas.empty())
            throw EZOVaDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + pasta);
        // Directory order is unspecified; sorting makes the choice repeatable when names differ
        // only in case.
        std::sort(FListaDeSchemas.begin(), FListaDeSchemas.end());
    }
    // Version 0 asks for the file without a version in its name.
    const std::string procurado =
        Versao != 0 ? NomeSchema + FSeparadorVersaoSchema + VersaoSchemaDoubleToString(Versao) + ".xsd"
                    : NomeSchema + ".xsd";
    std::string achado;
    for (const auto &n : FListaDeSchemas)
        if (SameText(n, procurado))
            achado = n;
    // Falls back to the highest schema version not above the request: with 3.10 and 5.00 on disk,
    // asking for 4.00 gives the 3.10 file and sets Versao to 3.10. If nothing fits, Versao becomes
    // 0 and the result is empty. An exact match skips this block and leaves Versao as it was.
    if (achado.empty())
    {
        double melhor = 0;
        if (Versao > 0)
        {
            const std::string prefixo = NomeSchema + FSeparadorVersaoSchema;
            for (const auto &n : FListaDeSchemas)
            {
                if (!StartsText(prefixo, n))
                    continue;
                double vn = VersaoSchemaStringToDouble(ExtrairVersaoNomeArquivoSchema(n));
                if (vn > melhor && vn <= Versao)
                {
                    melhor = vn;
                    achado = n;
                }
            }
        }
        Versao = melhor;
    }
    if (achado.empty())
        return {};
    return (pasta.empty() || pasta.back() == '/' ? pasta : pasta + "/") + achado;
}

// ============================================================================================
// Saving, mail, log and errors
// ============================================================================================

bool TZOVaDFe::Gravar(const std::string &NomeArquivo, const std::string &ConteudoXML, const std::string &aPath,
                      bool ConteudoEhUTF8)
{
    // Everything runs inside the try, so path, conversion and disk errors all leave through
    // GerarException with the same heading.
    try
    {
        fs::path p(NomeArquivo);
        if (p.filename().empty())
            throw EZOVaDFeException("Nome de arquivo não informado");
        // The folder inside NomeArquivo wins, then aPath, then the configured PathSalvar.
        std::string pasta = p.parent_path().string();
        if (pasta.empty())
            pasta = aPath;
        if (pasta.empty())
            pasta = FConfiguracoes->Arquivos().PathSalvar();
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        std::string conteudo = StringReplace(ConteudoXML, "<-><->", "");
        // Content that already declares UTF-8 is written without conversion. Otherwise it is
        // converted from CP1252 only if the caller did not vouch for UTF-8 and the bytes are not
        // valid UTF-8, which avoids encoding accents twice.
        if (!DFeSSLUtil::DeclaraUTF8(conteudo))
        {
            if (!ConteudoEhUTF8 && !IsUTF8(conteudo))
                conteudo = CP1252ToUTF8(conteudo);
            conteudo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + conteudo;
        }
        if (!pasta.empty())
            fs::create_directories(pasta);
        const std::string destino = pasta + p.filename().string();
        // Written beside and renamed over, so a failed write never leaves a truncated document.
        const std::string temporario = destino + ".tmp";
        {
            // The inner block closes the stream before the rename, since Windows may refuse to
            // rename an open file.
            std::ofstream f(temporario, std::ios::binary | std::ios::trunc);
            f.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
            // A failed open or write leaves the stream in error, so this one test after the flush
            // covers those steps too.
            if (!f.flush())
                throw EZOVaDFeException("Não foi possível gravar o arquivo: " + destino);
        }
        fs::rename(temporario, destino);
        return true;
    }
    catch (const std::exception &e)
    {
        // Normally throws; false is returned only when the log handler marked the error as
        // handled.
        GerarException("Erro ao salvar.", &e);
        return false;
    }
}

void TZOVaDFe::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                           const std::vector<std::string> *sMensagem, const std::vector<std::string> *sCC,
                           const std::vector<std::string> *Anexos, std::istream *StreamNFe, const std::string &NomeArq,
                           const std::vector<std::string> *sReplyTo)
{
    if (!FMAIL)
        GerarException("Componente ZOVaMail não associado");
    // GerarException returns when the handler treats the error, so the null pointer must be tested
    // again before use.
    if (!FMAIL)
        return;
    FMAIL->Clear();
    FMAIL->AddAddress(sPara);
    FMAIL->Subject = sAssunto;
    if (sMensagem)
    {
        FMAIL->Body = *sMensagem;
        FMAIL->AltBody.clear();
        // Builds the plain-text alternative by dropping what lies between '<' and '>': "<b>Oi</b>
        // 5 > 3" becomes "Oi 5 > 3", as a '>' outside a tag is kept. The state restarts on every
        // line, so an unclosed '<' drops only the rest of its own line.
        for (const auto &linha : *sMensagem)
        {
            std::string semTags;
            bool dentro = false;
            for (char c : linha)
            {
                if (c == '<')
                    dentro = true;
                else if (c == '>' && dentro)
                    dentro = false;
                else if (!dentro)
                    semTags += c;
            }
            FMAIL->AltBody.push_back(semTags);
        }
    }
    FMAIL->ClearAttachments();
    if (StreamNFe)
        FMAIL->AddAttachment(*StreamNFe, NomeArq, adAttachment);
    if (Anexos)
        for (const auto &a : *Anexos)
            FMAIL->AddAttachment(a, "", adAttachment);
    if (sCC)
        for (const auto &c : *sCC)
            FMAIL->AddCC(c);
    if (sReplyTo)
        for (const auto &r : *sReplyTo)
            FMAIL->AddReplyTo(r);
    FMAIL->Send();
}

void TZOVaDFe::FazerLog(const std::string &Msg, bool &Tratado)
{
    // Reset first, so with an empty message or no handler the caller sees the error as untreated.
    Tratado = false;
    if (!Msg.empty() && OnGerarLog)
        OnGerarLog(Msg, Tratado);
}

// Joins the message with the cause's text, logs it and throws, unless OnGerarLog sets Tratado.
// Callers must therefore be ready for it to return.
void TZOVaDFe::GerarException(const std::string &Msg, const std::exception *E)
{
    std::string texto = Msg;
    if (E)
        texto += "\r\n" + std::string(E->what());
    bool tratado = false;
    FazerLog("ERRO: " + texto, tratado);
    if (tratado)
        return;
    // An answer that did not parse stays that kind of failure for the caller: the request is unanswered.
    if (dynamic_cast<const EZOVaDFeRespostaInvalida *>(E))
        throw EZOVaDFeRespostaInvalida(texto);
    throw EZOVaDFeException(texto);
}
