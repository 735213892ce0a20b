// ZOVaNFeNotasFiscais.cpp - the NF-e document list: generation, signing, validation, loading and saving.
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/common/ZOVaXmlTexto.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/pcnNFeTXTR.h"

namespace
{
constexpr const char *kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool declaraUTF8(const std::string &xml)
{
    const std::string inicio = LowerCase(xml.substr(0, 50));
    const size_t e = inicio.find("encoding");
    return e != std::string::npos && inicio.find("utf-8", e) != std::string::npos;
}

// Whether a document's own text can be the item's text unchanged: UTF-8 opening with its root or a UTF-8 declaration
// (the item prefixes a declaration to any other).
bool guardavel(const std::string &xml)
{
    return !xml.empty() && xml.front() == '<' && IsUTF8(xml) && xml.find('\0') == std::string::npos &&
           (xml.rfind("<?", 0) != 0 || declaraUTF8(xml));
}
} // namespace

// ===== NotaFiscal =================================================================================================

NotaFiscal::NotaFiscal(TNotasFiscais &Collection2)
    : FLista(Collection2), FNFe(std::make_unique<TNFe>()), FNFeW(std::make_unique<TNFeW>(*FNFe)),
      FNFeR(std::make_unique<TNFeR>(*FNFe))
{
    TZOVaNFeMotor &m = motor();
    TNFe &n = *FNFe;
    n.Ide.modelo = StrToIntDef(ModeloDFToStr(m.NFeConf.ModeloDF), 55);
    n.infNFe.Versao = VersaoDFToDbl(m.NFeConf.VersaoDF);
    n.Ide.tpNF = tnSaida;
    n.Ide.indPag = ipVista;
    n.Ide.verProc = "ZOVaNFe";
    n.Ide.tpAmb = m.Configuracoes().WebServices().Ambiente;
    n.Ide.tpEmis = m.Configuracoes().Geral().FormaEmissao;
    if (m.DANFE())
        n.Ide.tpImp = m.DANFE()->TipoDANFE;
    n.Emit.EnderEmit.xPais = "BRASIL";
    n.Emit.EnderEmit.cPais = 1058;
    n.Emit.EnderEmit.nro = "SEM NUMERO";
    n.Dest.EnderDest.xPais = "BRASIL";
    n.Dest.EnderDest.cPais = 1058;
}

TZOVaNFeMotor &NotaFiscal::motor() const
{
    return FLista.ZOVaNFe();
}

std::string NotaFiscal::NumID() const
{
    return FNFe->infNFe.Chave();
}

std::string NotaFiscal::EmUTF8(const std::string &xml)
{
    if (declaraUTF8(xml))
        return xml;
    return kDeclaracaoUTF8 + (IsUTF8(xml) ? xml : CP1252ToUTF8(xml));
}

void NotaFiscal::SetXMLOriginal(const std::string &AValue)
{
    FXMLOriginal = EmUTF8(AValue);
    FXMLAssinado = ZOVaDFeUtil::XmlEstaAssinado(FXMLOriginal) ? FXMLOriginal : std::string();
}

const std::string &NotaFiscal::XMLAssinado()
{
    if (FXMLAssinado.empty())
        Assinar();
    return FXMLAssinado;
}

std::string NotaFiscal::GerarXML()
{
    return gerar(false);
}

std::string NotaFiscal::GerarTXT()
{
    gerar(true);
    return FNFeW->Gerador.ArquivoFormatoTXT;
}

bool NotaFiscal::GravarTXT(const std::string &NomeArquivo, const std::string &PathArquivo)
{
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    const std::string txt = GerarTXT();
    // The engine's saving writes XML and puts a declaration in front: a TXT is written as it is.
    const std::filesystem::path destino = std::filesystem::path(NomeArq).replace_extension(".txt");
    std::error_code erro;
    if (destino.has_parent_path())
        std::filesystem::create_directories(destino.parent_path(), erro);
    if (!WriteStringToFile(destino.string(), txt))
    {
        motor().GerarException("Erro ao salvar.", nullptr);
        return false;
    }
    return true;
}

// One generation; the TXT form keeps the time-zone and technical-manager settings the writer last received.
std::string NotaFiscal::gerar(bool txt)
{
    TZOVaNFeMotor &m = motor();
    const std::string idAnterior = FNFe->infNFe.ID;
    TConfiguracoes &c = m.Configuracoes();
    TGerador &g = FNFeW->Gerador;
    g.Opcoes.FormatoAlerta = c.Geral().FormatoAlerta();
    g.Opcoes.RetirarAcentos = c.Geral().RetirarAcentos;
    g.Opcoes.RetirarEspacos = c.Geral().RetirarEspacos;
    // A text to be signed is never indented: the stored text must be the one whose C14N the digest covers.
    g.Opcoes.IdentarXML = c.Geral().IdentarXML && !fAssinando;
    FNFeW->Opcoes.CamposFatObrigatorios = m.NFeConf.CamposFatObrigatorios;
    FNFeW->Opcoes.ForcarGerarTagRejeicao938 = m.NFeConf.ForcarGerarTagRejeicao938;
    FNFeW->Opcoes.NormatizarMunicipios = m.NFeConf.NormatizarMunicipios;
    FNFeW->Opcoes.PathArquivoMunicipios = m.NFeConf.PathArquivoMunicipios;
    FNFeW->Opcoes.GerarTXTSimultaneamente = txt;
    if (!txt)
    {
        FNFeW->IdCSRT = c.RespTec().IdCSRT;
        FNFeW->CSRT = c.RespTec().CSRT;
        TimeZoneConf().Assign(c.WebServices().TimeZoneConf);
    }

    FNFeW->GerarXml();
    // A regeneration that carries the signature already held keeps the text that was signed: only that text is
    // sure to match its digest (an indented or re-filtered copy would not).
    const std::string assinadoAntes = FXMLAssinado;
    SetXMLOriginal(g.ArquivoFormatoXML);
    const std::string &sv = FNFe->signature.SignatureValue;
    if (!assinadoAntes.empty() && !FXMLAssinado.empty() && !sv.empty() &&
        Trim(LerTagXML(assinadoAntes, "SignatureValue")) == sv)
        FXMLAssinado = assinadoAntes;
    if (!NomeArq.empty() && FNFe->infNFe.ID != idAnterior)
        NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
    FAlertas = g.ListaDeAlertas.Text();
    return FXMLOriginal;
}

void NotaFiscal::Assinar()
{
    TZOVaNFeMotor &m = motor();
    TDFeSSL &ssl = m.SSL();
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(FNFe->Emit.CNPJCPF);
    fAssinando = true;
    std::string gerado;
    try
    {
        gerado = GerarXML();
    }
    catch (...)
    {
        fAssinando = false;
        throw;
    }
    fAssinando = false;
    const std::string xml = EmUTF8(gerado);
    const std::string assinado = ssl.Assinar(xml, "NFe", "infNFe");
    FXMLAssinado = assinado;
    FXMLOriginal = assinado;

    TSignature &s = FNFe->signature;
    s.URI = RetornarConteudoEntre(assinado, "Reference URI=\"", "\"");
    s.DigestValue = Trim(LerTagXML(assinado, "DigestValue"));
    s.SignatureValue = Trim(LerTagXML(assinado, "SignatureValue"));
    s.X509Certificate = Trim(LerTagXML(assinado, "X509Certificate"));

    if (FNFe->Ide.modelo == 65)
    {
        const TNFe &n = *FNFe;
        const std::string dest = Trim(n.Dest.idEstrangeiro.empty() ? n.Dest.CNPJCPF : n.Dest.idEstrangeiro);
        const double versao = n.infNFe.GetVersao();
        FNFe->infNFeSupl.qrCode = m.GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, NumID(), dest, n.Ide.dEmi, n.Total.ICMSTot.vNF,
                                                 n.Total.ICMSTot.vICMS, s.DigestValue, versao);
        if (versao >= 4.00)
            FNFe->infNFeSupl.urlChave = m.GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, versao);
        inserirSuplemento();
    }

    if (m.Configuracoes().Arquivos().Salvar && !m.NFeConf.SalvarApenasNFeProcessadas)
    {
        const std::string destino = NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq;
        m.Gravar(destino, FXMLAssinado);
    }
}

// The supplement goes into the signed text between </infNFe> and <Signature>; the signed part is untouched.
void NotaFiscal::inserirSuplemento()
{
    std::string texto = FXMLAssinado;
    const size_t a = texto.find("<infNFeSupl>");
    if (a != std::string::npos)
    {
        const size_t b = texto.find("</infNFeSupl>", a);
        if (b != std::string::npos)
            texto.erase(a, b + 13 - a);
    }
    const size_t fim = texto.find("</infNFe>");
    if (fim == std::string::npos)
        return;
    texto.insert(fim + 9, FNFeW->GerarInfNFeSupl());
    FXMLAssinado = texto;
    FXMLOriginal = texto;
}

namespace
{
// The default namespace in force at `posicao` of the text: the xmlns of the nearest enclosing element that declares
// one (the nfeProc envelope declares it and the NFe inside may inherit it). Comments, processing instructions and
// CDATA sections are stepped over.
std::string namespacePadraoEm(const std::string &xml, size_t posicao)
{
    std::vector<std::string> pilha;
    size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos && i < posicao)
    {
        auto pular = [&](std::string_view abre, std::string_view fecha) {
            if (xml.compare(i, abre.size(), abre) != 0)
                return false;
            const size_t f = xml.find(fecha, i + abre.size());
            i = f == std::string::npos ? xml.size() : f + fecha.size();
            return true;
        };
        if (pular("<!--", "-->") || pular("<![CDATA[", "]]>") || pular("<?", "?>") || pular("<!", ">"))
            continue;
        const size_t fim = xml.find('>', i);
        if (fim == std::string::npos)
            break;
        const std::string_view tag(xml.data() + i, fim + 1 - i);
        i = fim + 1;
        if (tag.size() > 1 && tag[1] == '/')
        {
            if (!pilha.empty())
                pilha.pop_back();
            continue;
        }
        std::string ns = pilha.empty() ? std::string() : pilha.back();
        for (std::string_view aspas : {"xmlns=\"", "xmlns='"})
            if (const size_t a = tag.find(aspas); a != std::string_view::npos)
            {
                const size_t b = tag.find(aspas.back(), a + aspas.size());
                if (b != std::string_view::npos)
                    ns = std::string(tag.substr(a + aspas.size(), b - a - aspas.size()));
            }
        if (tag[tag.size() - 2] != '/')
            pilha.push_back(ns);
    }
    return pilha.empty() ? std::string() : pilha.back();
}
} // namespace

namespace
{
// Whether the text holds an NFe start tag with a prefix ("<nfe:NFe>").
bool ComPrefixo(const std::string &xml)
{
    for (size_t p = xml.find(":NFe"); p != std::string::npos; p = xml.find(":NFe", p + 4))
    {
        const char depois = p + 4 < xml.size() ? xml[p + 4] : '\0';
        size_t a = p;
        while (a > 0 && ParteDeNomeXml(static_cast<unsigned char>(xml[a - 1])))
            --a;
        if (a > 0 && a < p && xml[a - 1] == '<' && (depois == '>' || std::isspace(static_cast<unsigned char>(depois))))
            return true;
    }
    return false;
}
} // namespace

// The NFe element of a text (a bare document, an nfeProc, an answer). Its bytes are taken unchanged, so that its
// signature still verifies; an NFe that inherits the NF-e namespace from its envelope gets that declaration
// written on its own start tag, as the canonical form of its infNFe sees it in place (inclusive C14N, W3C
// Canonical XML 1.0, section 2.4: the apex element carries the namespaces in scope).
std::string NotaFiscal::ExtrairNFe(const std::string &xml)
{
    std::string declaracao;
    const size_t a = xml.find("<?");
    if (a != std::string::npos)
    {
        const size_t b = xml.find("?>", a);
        if (b != std::string::npos)
            declaracao = xml.substr(a, b + 2 - a);
    }
    // The start tag "<NFe" followed by ">", a blank or "/"; the name is compared without letter case, as before.
    const std::string minusc = LowerCase(xml);
    size_t i = 0;
    while ((i = minusc.find("<nfe", i)) != std::string::npos)
    {
        const char c = i + 4 < xml.size() ? xml[i + 4] : '\0';
        if (c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
            break;
        i += 4;
    }
    if (i == std::string::npos)
        return {};
    const size_t fimTag = xml.find('>', i);
    if (fimTag == std::string::npos)
        return {};
    const size_t f = minusc.find("</nfe>", fimTag);
    std::string nfe = xml.substr(i, f == std::string::npos ? std::string::npos : f + 6 - i);
    if (f == std::string::npos)
        nfe += "</NFe>";
    const std::string_view abertura(xml.data() + i, fimTag - i);
    if (abertura.find("xmlns=") == std::string_view::npos)
    {
        const std::string ns = namespacePadraoEm(xml, i);
        if (!ns.empty())
            nfe.insert(4, " xmlns=\"" + ns + "\"");
    }
    return declaracao + nfe;
}

void NotaFiscal::Validar()
{
    TZOVaNFeMotor &m = motor();
    const std::string xml = FXMLAssinado.empty() ? FXMLOriginal : FXMLAssinado;
    bool ok = false;
    const TpcnVersaoDF versao = DblToVersaoDF(ok, FNFe->infNFe.GetVersao());
    const TpcnModeloDF modelo = StrToModeloDF(ok, std::to_string(FNFe->Ide.modelo));
    const TLayOut layout = m.EhAutorizacao(versao, modelo, FNFe->Ide.cUF) ? LayNfeAutorizacao : LayNfeRecepcao;
    const std::string schema = m.GerarNomeArqSchema(layout, FNFe->infNFe.GetVersao());
    const std::string nfe = ExtrairNFe(xml);
    std::string erro;
    const bool valido = nfe.empty() ? (erro = "NFe não encontrada no XML", false) : m.SSL().Validar(nfe, schema, erro);
    if (valido)
        return;
    FErroValidacao = "Falha na validação dos dados da nota: " + std::to_string(FNFe->Ide.nNF) + "\r\n" + FAlertas;
    FErroValidacaoCompleto = FErroValidacao + "\r\n" + erro;
    throw EZOVaNFeException(m.Configuracoes().Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

bool NotaFiscal::VerificarAssinatura()
{
    // An NFe written with a prefix is verified in its whole document: the signature check finds its elements by
    // local name and the reference by its identifier, and canonicalises the note in place.
    const std::string &texto = FXMLAssinado.empty() ? FXMLOriginal : FXMLAssinado;
    std::string xml = ExtrairNFe(texto);
    if (xml.empty() && ComPrefixo(texto))
        xml = texto;
    std::string erro;
    const bool ok = xml.empty() ? (erro = "NFe não encontrada no XML", false)
                                : motor().SSL().VerificarAssinatura(xml, erro, "infNFe");
    if (!ok)
        FErroValidacao = "Falha na validação da assinatura da nota: " + std::to_string(FNFe->Ide.nNF) + "\r\n" + erro;
    return ok;
}

bool NotaFiscal::ValidarConcatChave()
{
    const TNFe &n = *FNFe;
    const std::string chave = "NFe" + NumID();
    auto parte = [&](size_t de, size_t ate) { return chave.size() >= ate ? chave.substr(de - 1, ate - de + 1) : ""; };
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(n.Ide.dEmi, ano, mes, dia);
    return parte(4, 5) == IntToStrZero(n.Ide.cUF, 2) && parte(6, 7) == IntToStrZero(ano % 100, 2) &&
           parte(8, 9) == IntToStrZero(mes, 2) && parte(10, 23) == PadLeft(OnlyNumber(n.Emit.CNPJCPF), 14, '0') &&
           parte(24, 25) == IntToStrZero(n.Ide.modelo, 2) && parte(26, 28) == IntToStrZero(n.Ide.serie, 3) &&
           parte(29, 37) == IntToStrZero(n.Ide.nNF, 9) && parte(38, 38) == TpEmisToStr(n.Ide.tpEmis) &&
           parte(39, 46) == IntToStrZero(n.Ide.cNF, 8);
}

bool NotaFiscal::LerXML(const std::string &AXML)
{
    SetXMLOriginal(AXML);
    // The reader searches plain tag names of the normal form, the NF-e's elements written without a prefix whatever
    // prefix they came with: the default namespace declaration is taken out of its working copy.
    std::string copia = FormaNormalSemPrefixo(FXMLOriginal, NAME_SPACE_NFE);
    copia = StringReplace(copia, std::string(" xmlns=\"") + NAME_SPACE_NFE + "\"", "");
    FNFeR->Leitor.Arquivo = copia;
    FNFeR->LerXml();
    return true;
}

std::string NotaFiscal::CalcularNomeArquivo() const
{
    const std::string id = NumID();
    if (id.empty())
        throw EZOVaNFeException("ID Inválido. Impossível Salvar XML");
    return id + "-nfe.xml";
}

std::string NotaFiscal::CalcularPathArquivo()
{
    const TNFe &n = *FNFe;
    const TDateTime data = motor().NFeConf.EmissaoPathNFe ? n.Ide.dEmi : Now();
    std::string pasta = motor().GetPathNFe(data, n.Emit.CNPJCPF, n.Emit.IE, n.Ide.modelo);
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    return pasta;
}

std::string NotaFiscal::CalcularNomeArquivoCompleto(std::string NomeArquivo, std::string PathArquivo)
{
    return ZOVaDFeUtil::NomeArquivoCompleto(
        std::move(NomeArquivo), std::move(PathArquivo), [this] { return CalcularNomeArquivo(); },
        [this] { return CalcularPathArquivo(); });
}

bool NotaFiscal::GravarXML(const std::string &NomeArquivo, const std::string &PathArquivo)
{
    if (FXMLOriginal.empty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return motor().Gravar(NomeArq, FXMLOriginal);
}

bool NotaFiscal::GravarStream(std::ostream &AStream)
{
    if (FXMLOriginal.empty())
        GerarXML();
    AStream << FXMLOriginal;
    return true;
}

void NotaFiscal::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                             const std::vector<std::string> &sMensagem, bool EnviaPDF,
                             const std::vector<std::string> *sCC, const std::vector<std::string> *Anexos,
                             const std::vector<std::string> *sReplyTo)
{
    TZOVaNFeMotor &m = motor();
    if (!m.MAIL())
        throw EZOVaNFeException("Componente ZOVaMail não associado");
    std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>();
    std::stringstream xml;
    GravarStream(xml);
    if (EnviaPDF && m.DANFE())
    {
        m.DANFE()->ImprimirDANFEPDF(FNFe.get());
        anexos.push_back(m.DANFE()->ArquivoPDF);
    }
    m.EnviarEmail(sPara, sAssunto, &sMensagem, sCC, &anexos, &xml, NumID() + "-nfe.xml", sReplyTo);
}

void NotaFiscal::Imprimir()
{
    if (!motor().DANFE())
        throw EZOVaNFeException("Componente DA" + ModeloDFToPrefixo(motor().NFeConf.ModeloDF) + " não associado.");
    motor().DANFE()->ImprimirDANFE(FNFe.get());
}

void NotaFiscal::ImprimirPDF()
{
    if (!motor().DANFE())
        throw EZOVaNFeException("Componente DA" + ModeloDFToPrefixo(motor().NFeConf.ModeloDF) + " não associado.");
    motor().DANFE()->ImprimirDANFEPDF(FNFe.get());
}

// ===== TNotasFiscais ==============================================================================================

TNotasFiscais::TNotasFiscais(TZOVaDFe *AOwner) : FZOVaNFe(dynamic_cast<TZOVaNFeMotor *>(AOwner))
{
    if (!FZOVaNFe)
        throw EZOVaNFeException("AOwner deve ser do tipo TZOVaNFe");
}

NotaFiscal &TNotasFiscais::Add()
{
    return FItens.Add(std::make_unique<NotaFiscal>(*this));
}

NotaFiscal &TNotasFiscais::Insert(size_t Index)
{
    return FItens.Insert(Index, std::make_unique<NotaFiscal>(*this));
}

void TNotasFiscais::GerarNFe()
{
    for (auto &n : FItens)
        n.GerarXML();
}

void TNotasFiscais::Assinar()
{
    for (auto &n : FItens)
        n.Assinar();
}

void TNotasFiscais::Validar()
{
    for (auto &n : FItens)
        n.Validar();
}

bool TNotasFiscais::VerificarAssinatura(std::string &Erros)
{
    Erros.clear();
    if (Count() == 0)
    {
        Erros = "Nenhuma " + ModeloDFToPrefixo(FZOVaNFe->NFeConf.ModeloDF) + " carregada";
        return false;
    }
    bool ok = true;
    for (auto &n : FItens)
        if (!n.VerificarAssinatura())
        {
            ok = false;
            Erros += n.ErroValidacao() + "\r\n";
        }
    return ok;
}

TZOVaDFeDANFeReport &TNotasFiscais::danfe() const
{
    if (!FZOVaNFe->DANFE())
        throw EZOVaNFeException("Componente DANFE não associado.");
    return *FZOVaNFe->DANFE();
}

void TNotasFiscais::Imprimir()
{
    danfe().ImprimirDANFE();
}
void TNotasFiscais::ImprimirCancelado()
{
    danfe().ImprimirDANFECancelado();
}
void TNotasFiscais::ImprimirResumido()
{
    danfe().ImprimirDANFEResumido();
}
void TNotasFiscais::ImprimirPDF()
{
    danfe().ImprimirDANFEPDF();
}
void TNotasFiscais::ImprimirResumidoPDF()
{
    danfe().ImprimirDANFEResumidoPDF();
}

bool TNotasFiscais::LoadFromString(const std::string &AXMLString, bool AGerarNFe)
{
    // The documents are taken from the parsed tree, each in its normal form: a processed one whole with its
    // protocol, a plain NFe (also each of a batch) by itself. Nothing of the text is read before it parses whole.
    // The list's size limit (the goods entry's) is the list reader's.
    if (Trim(AXMLString).empty())
        return Count() > 0;
    for (const TElementoNormal &e : ElementosNormais(AXMLString, {"nfeProc", "procNFe", "NFe"}))
    {
        NotaFiscal &n = Add();
        // A document of its own is kept as it came (as signed) when it is UTF-8 text the item can hold; each is
        // read in its normal form.
        n.LerXML(guardavel(e.Recebido) ? e.Recebido : e.Normal);
        if (AGerarNFe)
            n.GerarXML();
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromStream(std::istream &AStream, bool AGerarNFe)
{
    AStream.seekg(0);
    std::stringstream s;
    s << AStream.rdbuf();
    return LoadFromString(s.str(), AGerarNFe);
}

bool TNotasFiscais::LoadFromFile(const std::string &CaminhoArquivo, bool AGerarNFe)
{
    const size_t antes = Count();
    const bool ok = LoadFromString(LoadFileToString(CaminhoArquivo).value_or(""), AGerarNFe);
    if (ok)
        for (size_t i = antes; i < Count(); ++i)
            Items(i).NomeArq = CaminhoArquivo;
    return ok;
}

bool TNotasFiscais::GravarTXT(const std::string &APathNomeArquivo)
{
    std::vector<std::string> textos;
    for (auto &n : FItens)
        textos.push_back(n.GerarTXT());
    if (textos.empty())
        return false;
    std::string conteudo = "NOTA FISCAL|" + std::to_string(textos.size()) + "\r\n";
    for (const auto &t : textos)
        if (!t.empty())
            conteudo += t + "\r\n";
    std::string caminho = APathNomeArquivo;
    if (caminho.empty())
    {
        caminho = FZOVaNFe->Configuracoes().Arquivos().PathSalvar();
        if (!caminho.empty() && caminho.back() != '/')
            caminho += '/';
        caminho += "NFe.TXT";
    }
    return WriteStringToFile(caminho, conteudo);
}

bool TNotasFiscais::GravarXML(const std::string &APathNomeArquivo)
{
    const std::filesystem::path p(APathNomeArquivo);
    const std::string nome = APathNomeArquivo.empty() ? "" : p.filename().string();
    const std::string pasta = APathNomeArquivo.empty() ? "" : p.parent_path().string();
    for (auto &n : FItens)
        if (!n.GravarXML(nome, pasta))
            return false;
    return true;
}

// ----- INI exchange form -----------------------------------------------------------------------------------------

namespace
{
TConfIniNFe confIni(TZOVaNFeMotor &m)
{
    TConfIniNFe c;
    c.VersaoDF = m.NFeConf.VersaoDF;
    c.ModeloDF = m.NFeConf.ModeloDF;
    c.FormaEmissao = m.Configuracoes().Geral().FormaEmissao;
    c.Ambiente = m.Configuracoes().WebServices().Ambiente;
    return c;
}
} // namespace

bool NotaFiscal::LerArqIni(const std::string &AIniString)
{
    FAlertasIni.clear();
    ::LerArqIni(*FNFe, AIniString, confIni(motor()), FAlertasIni);
    // A value the form cannot carry is refused with every such value named: no document is built from the defaults
    // put in their place.
    if (!FAlertasIni.empty())
    {
        std::string msg = "INI com valores que não podem ser lidos:";
        for (const std::string &a : FAlertasIni)
            msg += "\r\n" + a;
        throw EZOVaNFeException(msg);
    }
    GerarXML();
    return true;
}

std::string NotaFiscal::GerarNFeIni()
{
    return ::GerarNFeIni(*FNFe, confIni(motor()));
}

bool TNotasFiscais::LoadFromIni(const std::string &AIniString)
{
    Add().LerArqIni(AIniString);
    return Count() > 0;
}

bool TNotasFiscais::LoadFromTXT(const std::string &ATXTString)
{
    TNFeTXTR leitor;
    auto adicionar = [&](size_t quantas) {
        for (size_t i = 0; i < quantas; ++i)
        {
            NotaFiscal &n = Add();
            n.NFe() = leitor.NFes[i];
            n.GerarXML();
        }
    };
    try
    {
        leitor.LerTXT(ATXTString);
    }
    catch (const ENFeTXTException &)
    {
        adicionar(leitor.Completas);
        throw;
    }
    adicionar(leitor.NFes.Count());
    return leitor.NFes.Count() > 0;
}

std::string TNotasFiscais::GerarIni() const
{
    return Count() == 0 ? std::string() : Items(0).GerarNFeIni();
}
