// ZOVaNFSeNotasFiscais.cpp - the NFS-e document list.
#include "fiscal/nfse/component/ZOVaNFSeNotasFiscais.h"

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <utility>
#include <sstream>

namespace
{
const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The text as UTF-8 with the declaration in front, unless it declares UTF-8 within its first 50 characters.
std::string EmUTF8(const std::string &xml)
{
    // Converted first, declared second: text without a UTF-8 declaration gets one only once its
    // bytes really are UTF-8.
    std::string r = IsUTF8(xml) ? xml : CP1252ToUTF8(xml);
    return DFeSSLUtil::DeclaraUTF8(r) ? r : kDeclaracao + r;
}

// Folder and name of a full path, as the common save takes them.
std::pair<std::string, std::string> PastaENome(const std::string &caminho)
{
    // "a/b.xml" gives "a" and "b.xml"; a bare "b.xml" gives an empty folder. Only the forward
    // slash separates.
    const size_t barra = caminho.find_last_of('/');
    if (barra == std::string::npos)
        return {std::string(), caminho};
    return {caminho.substr(0, barra), caminho.substr(barra + 1)};
}
} // namespace

// The element that takes the RPS's signature and the one signed, as the provider's row names them; by default
// the layout's "Rps" and, for the 1.10 and 2.00 layouts only, the declaration of the service.
std::pair<std::string, std::string> ElementosAssinaturaRps(TnfseProvedor p, const std::string &p4,
                                                           const std::string &versaoXML)
{
    const TEscolhasProvedor &e = EscolhasDoProvedor(p);
    // The version must match as text. With prefix "ns:" and "1.00" the signed element is
    // "ns:InfRps"; with "2.00" it is the declaration under the same prefix.
    const std::string porVersao =
        p4 + (versaoXML == "1.10" || versaoXML == "2.00" ? "InfDeclaracaoPrestacaoServico" : "InfRps");
    // A name from the provider's row is used as it stands, without the prefix, whereas the default
    // gets it. For the signed element below, the row itself says whether the prefix is added.
    const std::string doc = e.RpsAssinadoEm.empty() ? p4 + "Rps" : std::string(e.RpsAssinadoEm);
    const std::string inf =
        e.RpsAssinado.empty() ? porVersao : (e.RpsAssinadoComPrefixo ? p4 : "") + std::string(e.RpsAssinado);
    return {doc, inf};
}

namespace
{
// Left-padded with zeros to the width; a longer text keeps its first characters.
std::string Zeros(const std::string &t, size_t largura)
{
    return t.size() >= largura ? t.substr(0, largura) : std::string(largura - t.size(), '0') + t;
}

std::string Digitos(const std::string &t)
{
    std::string r;
    for (char c : t)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

std::string Valor15(const Currency &v)
{
    // The amount in cents, without a separator, in fifteen places: 1234.50 becomes
    // "000000000123450".
    return Zeros(Digitos(v.round(2).toText(2)), 15);
}

std::string IndicadorRetencao(TnfseSituacaoTributaria s)
{
    // Any other situation gives an empty text, so it adds no character at all.
    return s == stRetencao ? "S" : s == stNormal ? "N" : "";
}
} // namespace

std::string TextoAssinaturaAdicional(const TNFSe &N)
{
    // Cut to five characters and then filled with spaces on the right, not with zeros on the left
    // like the numbers: "A" becomes "A" and four spaces.
    std::string serie = N.IdentificacaoRps.Serie.substr(0, 5);
    serie.resize(5, ' ');
    // The fields follow one another without separators, so order and widths carry the meaning and
    // a change to either changes what is signed. Registration takes 8 places, series 5, RPS number
    // 12, date 8, each amount 15 and the service item 5: "1.05" is written "00105".
    std::string t = Zeros(Trim(N.Prestador.InscricaoMunicipal), 8) + serie +
                    Zeros(Trim(N.IdentificacaoRps.Numero), 12) + FormatDateTime("yyyymmdd", N.DataEmissao) +
                    TTributacaoRPSToStr(N.TipoTributacaoRPS) + (N.Status == srCancelado ? "C" : "N") +
                    IndicadorRetencao(N.Servico.Valores.IssRetido) + Valor15(N.Servico.Valores.ValorServicos) +
                    Valor15(N.Servico.Valores.ValorDeducoes) + Zeros(Digitos(N.Servico.ItemListaServico), 5);
    const std::string tomador = Digitos(N.Tomador.IdentificacaoTomador.CpfCnpj);
    // The digit in front tells the kind of document by its length: 1 for 11 digits, 2 for 14 and 3
    // for anything else. A customer without a document becomes "3" followed by fourteen zeros, so
    // this block is always there.
    t += (tomador.size() == 11 ? "1" : tomador.size() == 14 ? "2" : "3") + Zeros(tomador, 14);
    const std::string inter = Digitos(N.IntermediarioServico.CpfCnpj);
    // Unlike the customer, the intermediary is left out altogether unless its document has 11 or
    // 14 digits.
    if (inter.size() == 11 || inter.size() == 14)
        t += (inter.size() == 11 ? "1" : "2") + Zeros(inter, 14) + IndicadorRetencao(N.IntermediarioServico.IssRetido);
    return t;
}

std::string TextoAssinaturaCancelamento(const std::string &IM, const std::string &NumeroNFSe)
{
    // Twenty characters: registration "12345" and note "678" give "00012345000000000678".
    return Zeros(Trim(IM), 8) + Zeros(Trim(NumeroNFSe), 12);
}

void NotaFiscal::AssinaturaAdicional()
{
    // The result is stored in the model, not in the XML. It has to be there before GerarXML runs,
    // or the written document will not carry it.
    FNFSe->Assinatura =
        FOwner.ZOVaNFSe().SSL().CalcHash(UTF8ToCP1252(TextoAssinaturaAdicional(*FNFSe)), dgstSHA1, outBase64, true);
}

NotaFiscal::NotaFiscal(TNotasFiscais &AOwner) : FOwner(AOwner), FNFSe(std::make_unique<TNFSe>()) {}

// Writes the XML from the model with the settings as they are now. Nothing is cached between
// calls, so a changed setting takes effect at the next one. Any earlier signature is dropped,
// since it belonged to the old text.
std::string NotaFiscal::GerarXML()
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    const auto &g = c.Configuracoes().Geral();
    TNFSeW w(*FNFSe);
    // The layout is set before the writer is fetched, because all the options below are put on the
    // writer that NFSeWClass() hands out.
    w.SetLayOutXML(ProvedorToLayoutXML(g.Provedor()));
    TNFSeWClass &e = w.NFSeWClass();
    e.Provedor = g.Provedor();
    e.Prefixo3 = g.ConfigGeral().Prefixo3;
    e.Prefixo4 = g.ConfigGeral().Prefixo4;
    e.Identificador = g.ConfigGeral().Identificador;
    // The namespace the batch will carry, so that the RPS's signature holds in it.
    e.URL = NameSpaceDoRps(g.Provedor(), c.Configuracoes().WebServices().Ambiente == taHomologacao, g.CodigoMunicipio(),
                           g.ConfigXML().NameSpace);
    bool ok = false;
    e.VersaoNFSe = StrToVersaoNFSe(ok, g.ConfigXML().VersaoXML);
    e.DefTipos = g.ConfigSchemas().DefTipos;
    e.ServicoEnviar = g.ConfigSchemas().ServicoEnviar;
    e.VersaoDados = g.ConfigXML().VersaoDados;
    // A provider file that names no line-break mark gets ";".
    e.QuebradeLinha = g.ConfigGeral().QuebradeLinha.empty() ? ";" : g.ConfigGeral().QuebradeLinha;
    e.Ambiente = c.Configuracoes().WebServices().Ambiente;
    e.Gerador.Opcoes.FormatoAlerta = g.FormatoAlerta();
    e.Gerador.Opcoes.RetirarAcentos = g.RetirarAcentos;
    e.Gerador.Opcoes.RetirarEspacos = g.RetirarEspacos;
    e.Gerador.Opcoes.IdentarXML = g.IdentarXML;
    w.GerarXml();
    SetXMLOriginal(e.Gerador.ArquivoFormatoXML);
    // Must follow SetXMLOriginal, which fills XMLAssinado when it meets a signature element in the
    // text. Freshly written XML counts as unsigned in any case.
    XMLAssinado.clear();
    Alertas = e.Gerador.ListaDeAlertas.Text();
    return FXMLOriginal;
}

void NotaFiscal::SetXMLOriginal(const std::string &v)
{
    // Matches a start tag with or without prefix, such as "<Signature>" or "<ds:Signature ". The
    // character required after the name keeps "<SignatureValue>" from matching. The expression is
    // static because building it is costly and every note passes here.
    static const std::regex assinatura("<([A-Za-z_][\\w.-]*:)?Signature[\\s>/]");
    FXMLOriginal = v;
    if (std::regex_search(v, assinatura))
        XMLAssinado = v;
    else
        XMLAssinado.clear();
}

void NotaFiscal::Assinar(bool Assina)
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    const auto &g = c.Configuracoes().Geral();
    // In production the issuer of the document must be the holder of the certificate, whatever its kind, unless a
    // before-signing step of the program's own does the signing.
    if (Assina && c.Configuracoes().WebServices().Ambiente == taProducao && !c.SSL().AntesDeAssinar)
        c.SSL().ValidarCNPJCertificado(FNFSe->Prestador.Cnpj);
    // The XML is always rebuilt, so the signature covers the model as it is now and not an older
    // or loaded text. The certificate was checked before this step, so a mismatch is found before
    // the stored XML is replaced.
    GerarXML();
    // Assigned directly and not through SetXMLOriginal. Both branches below then start from the
    // same UTF-8 text.
    FXMLOriginal = EmUTF8(FXMLOriginal);
    if (Assina)
    {
        const auto [doc, inf] = ElementosAssinaturaRps(g.Provedor(), g.ConfigGeral().Prefixo4, g.ConfigXML().VersaoXML);
        XMLAssinado = c.SSL().Assinar(FXMLOriginal, doc, inf, "", "", "",
                                      g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "");
    }
    else
        XMLAssinado = FXMLOriginal;
    // Also applied to unsigned text, where it finds nothing to change unless signature elements
    // are present.
    XMLAssinado = CorrigirAssinatura(XMLAssinado);
    auto &a = c.Configuracoes().Arquivos();
    // Saving only processed notes means that the RPS, which has not been answered yet, gets no
    // file here.
    if (!a.Salvar || a.SalvarApenasNFSeProcessadas)
        return;
    // A name once given is kept, so signing again overwrites the same file instead of leaving a
    // second one.
    if (NomeArqRps.empty())
        NomeArqRps = CalcularNomeArquivoCompleto();
    const auto [pasta, nome] = PastaENome(NomeArqRps);
    // Only the copy on disk is masked; XMLAssinado keeps the real values.
    c.Gravar(nome, MascararSenhasRps(XMLAssinado), pasta, true);
}

// Rewrites empty signature elements from the pair form to the short form: "<Transform
// Algorithm=\"...\"></Transform>" becomes "<Transform Algorithm=\"...\"/>". Canonical XML writes
// both forms alike, so the signature value still holds afterwards.
std::string NotaFiscal::CorrigirAssinatura(const std::string &AXMLAssinado) const
{
    if (!FOwner.ZOVaNFSe().Configuracoes().Geral().ConfigRemover().TagTransform)
        return AXMLAssinado;
    // The search is for exact text, so each element is listed with its algorithm, and Transform
    // appears twice because it occurs with two. An element with another algorithm or other spacing
    // is left as it is.
    static const std::pair<const char *, const char *> kElementos[] = {
        {"CanonicalizationMethod", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {"SignatureMethod", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
        {"Transform", "http://www.w3.org/2000/09/xmldsig#enveloped-signature"},
        {"Transform", "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {"DigestMethod", "http://www.w3.org/2000/09/xmldsig#sha1"},
    };
    std::string r = AXMLAssinado;
    for (const auto &[nome, algoritmo] : kElementos)
    {
        const std::string inicio = std::string("<") + nome + " Algorithm=\"" + algoritmo + "\"";
        const std::string vazio = inicio + "></" + nome + ">";
        // Goes on right after the replacement, whose length is that of inicio plus the two
        // characters "/>".
        for (size_t p = r.find(vazio); p != std::string::npos; p = r.find(vazio, p + inicio.size() + 2))
            r.replace(p, vazio.size(), inicio + "/>");
    }
    return r;
}

bool NotaFiscal::LerXML(const std::string &AXML)
{
    const auto &cfg = FOwner.ZOVaNFSe().Configuracoes();
    TNFSeR leitor(*FNFSe);
    leitor.Provedor = leitor.ProvedorConf = cfg.Geral().Provedor();
    leitor.PathIniCidades = cfg.Geral().PathIniCidades;
    leitor.TabServicosExt = cfg.Arquivos().TabServicosExt;
    leitor.VersaoXML = cfg.Geral().ConfigXML().VersaoXML;
    // A note loaded in homologation prints as one: the environment, not the file, says which it is.
    leitor.Producao = cfg.WebServices().Ambiente == taProducao ? snSim : snNao;
    leitor.Leitor.Arquivo = AXML;
    const bool ok = leitor.LerXml();
    // Error and text are taken over even when the read failed, so the caller can still see both.
    // LoadFromString copies the error before it drops the note.
    ErroLeitura = leitor.Erro;
    SetXMLOriginal(AXML);
    return ok;
}

std::string NotaFiscal::CalcularNomeArquivo()
{
    // Empty only when the note has neither a number nor a series in the short form; a file called
    // just "-rps.xml" would be shared by all such notes.
    const std::string id = FOwner.ZOVaNFSe().GetNumID(FNFSe.get());
    if (id.empty())
        throw EZOVaNFSeException("ID Inválido. Impossível Salvar XML");
    return id + "-rps.xml";
}

std::string NotaFiscal::CalcularPathArquivo()
{
    auto &a = FOwner.ZOVaNFSe().Configuracoes().Arquivos();
    // Filed under the RPS's issue date or under today, depending on the setting. With today's
    // date, the same note saved on another day can land in another folder.
    const TDateTime data = a.EmissaoPathNFSe ? FNFSe->DataEmissaoRps : Now();
    return PathWithSlash(a.GetPathRPS(data, FNFSe->Prestador.Cnpj, FNFSe->Prestador.InscricaoEstadual));
}

std::string NotaFiscal::CalcularNomeArquivoCompleto(const std::string &NomeArquivo, const std::string &PathArquivo)
{
    const std::string nome = NomeArquivo.empty() ? CalcularNomeArquivo() : NomeArquivo;
    // Folder and name are simply joined afterwards, so a folder given by the caller needs its
    // closing slash added here.
    const std::string pasta = PathArquivo.empty() ? CalcularPathArquivo() : PathWithSlash(PathArquivo);
    return pasta + nome;
}

bool NotaFiscal::GravarXML(const std::string &NomeArquivo, const std::string &PathArquivo)
{
    // Generates only when there is no text yet. After a change to the model GerarXML has to be
    // called first, or the earlier text is what gets saved.
    if (FXMLOriginal.empty())
        GerarXML();
    // The name is replaced on every call, and a later Assinar then writes to this same file.
    NomeArqRps = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    const auto [pasta, nome] = PastaENome(NomeArqRps);
    return FOwner.ZOVaNFSe().Gravar(nome, MascararSenhasRps(XMLAssinado.empty() ? FXMLOriginal : XMLAssinado), pasta,
                                    true);
}

bool NotaFiscal::GravarStream(std::ostream &AStream)
{
    if (FXMLOriginal.empty())
        GerarXML();
    // Writes the original text, where GravarXML prefers the signed one. For a note that was loaded
    // already signed the two are the same.
    AStream << MascararSenhasRps(FXMLOriginal);
    return true;
}

void NotaFiscal::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                             const std::vector<std::string> *sMensagem, bool EnviaPDF,
                             const std::vector<std::string> *sCC, const std::vector<std::string> *Anexos,
                             const std::vector<std::string> *sReplyTo, bool ManterPDFSalvo)
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    // Checked first, so that without a mail component no XML is written and no PDF is left on
    // disk.
    if (!c.MAIL())
        throw EZOVaNFSeException("Componente ZOVaMail não associado");
    // A copy, because the PDF is added to it and the caller's list must not change.
    std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>();
    std::stringstream xml;
    GravarStream(xml);
    std::string pdf;
    // A PDF asked for and not made is refused rather than left out of the mail.
    if (EnviaPDF)
    {
        FOwner.VerificarDANFSE();
        pdf = c.DANFSE()->ImprimirPeloComponente(&NFSe(), true);
        if (!pdf.empty())
            anexos.push_back(pdf);
    }
    // Deletes the PDF when the function is left, also when sending throws. It refers to the path
    // variable, so that variable must be declared before it. An empty path, meaning that no PDF
    // was made, deletes nothing.
    struct Apagar
    {
        const std::string &arquivo;
        bool manter;
        ~Apagar()
        {
            if (!manter && !arquivo.empty())
                std::remove(arquivo.c_str());
        }
    } apagar{pdf, ManterPDFSalvo};
    c.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml, c.GetNumID(FNFSe.get()) + "-nfse.xml", sReplyTo);
}

// Replaces the content of four elements by asterisks of the same length and returns a copy:
// "<Senha>abc</Senha>" becomes "<Senha>***</Senha>". The names are compared with their exact case.
std::string MascararSenhasRps(const std::string &XML)
{
    std::string r = XML;
    for (const char *nome : {"Senha", "pass", "FraseSecreta", "chavePrivada"})
    {
        const std::string n = nome;
        // The search starts again from the beginning for each name, and p then only moves forward,
        // so the loop ends.
        size_t p = 0;
        while ((p = r.find(n, p)) != std::string::npos)
        {
            // The element's own start tag: "<Senha" or "<prefix:Senha", then ">" or attributes.
            const bool inicio = p > 0 && (r[p - 1] == '<' || (r[p - 1] == ':' && r.rfind('<', p) != std::string::npos &&
                                                              r.find_first_of(" >/", r.rfind('<', p)) > p));
            // What follows the name must be '>' or a space, so an element whose name merely begins
            // with "Senha" is passed over. End tags are passed over as well, including those with
            // a prefix.
            const size_t depois = p + n.size();
            if (!inicio || depois >= r.size() || (r[depois] != '>' && r[depois] != ' ') ||
                r[r.rfind('<', p) + 1] == '/')
            {
                p = depois;
                continue;
            }
            // A start tag closed by "/>" has no content to mask.
            const size_t gt = r.find('>', depois);
            if (gt == std::string::npos || r[gt - 1] == '/')
            {
                p = depois;
                continue;
            }
            const size_t fim = r.find('<', gt + 1);
            if (fim == std::string::npos)
                break;
            // One asterisk for each byte keeps the length, so the positions found before stay
            // valid.
            for (size_t i = gt + 1; i < fim; ++i)
                r[i] = '*';
            p = fim;
        }
    }
    return r;
}

void NotaFiscal::Imprimir()
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    FOwner.VerificarDANFSE();
    // The printer is reached directly and gets just this note. VerificarDANFSE must come first,
    // because DANFSE() may be null.
    c.DANFSE()->ImprimirPeloComponente(&NFSe(), false);
}

void NotaFiscal::ImprimirPDF()
{
    TZOVaNFSe &c = FOwner.ZOVaNFSe();
    FOwner.VerificarDANFSE();
    c.DANFSE()->ImprimirPeloComponente(&NFSe(), true);
}

NotaFiscal &TNotasFiscais::Add()
{
    // The notes are held by pointer, so the returned reference stays valid while the list grows;
    // it ends when the note is removed.
    FItens.push_back(std::make_unique<NotaFiscal>(*this));
    return *FItens.back();
}

NotaFiscal &TNotasFiscais::Insert(int Index)
{
    // An index equal to the count is allowed and appends, whereas Delete refuses it: with three
    // notes, 0 to 3 can be inserted at and 0 to 2 deleted.
    if (Index < 0 || Index > Count())
        throw EZOVaNFSeException("Posição inválida na lista de notas: " + std::to_string(Index));
    return **FItens.insert(FItens.begin() + Index, std::make_unique<NotaFiscal>(*this));
}

void TNotasFiscais::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw EZOVaNFSeException("Posição inválida na lista de notas: " + std::to_string(Index));
    FItens.erase(FItens.begin() + Index);
}

void TNotasFiscais::GerarNFSe()
{
    for (auto &n : FItens)
        n->GerarXML();
}

bool TNotasFiscais::ValidarRegrasdeNegocios(std::string &Erros)
{
    Erros.clear();
    bool ok = true;
    // Goes through all the notes instead of stopping at the first bad one, so Erros holds one
    // entry for each note that fails.
    for (auto &n : FItens)
        if (!n->ValidarRegrasdeNegocios())
        {
            Erros += n->ErroRegrasdeNegocios + "\r\n";
            ok = false;
        }
    return ok;
}

void TNotasFiscais::Assinar(bool Assina)
{
    const TnfseProvedor p = FZOVaNFSe.Configuracoes().Geral().Provedor();
    for (auto &n : FItens)
    {
        // São Paulo's layout (its city and NotaBlu) signs a text of the RPS besides the XML.
        if (ProvedorToLayoutXML(p) == loSP)
            n->AssinaturaAdicional();
        // Comes after the extra signature because it rebuilds the XML from the model, and that is
        // where AssinaturaAdicional has just put its result.
        n->Assinar(Assina);
    }
}

std::string TNotasFiscais::AssinarLote(const std::string &XMLLote, const std::string &docElemento,
                                       const std::string &infElemento, bool Assina, const std::string &SignatureNode,
                                       const std::string &SelectionNamespaces, const std::string &IdSignature)
{
    // The converted text is kept even when no signature is wanted, and in that case it is also
    // what the caller gets back.
    XMLLoteOriginal = EmUTF8(XMLLote);
    if (!Assina)
        return XMLLoteOriginal;
    XMLLoteAssinado =
        AssinarXML(XMLLoteOriginal, docElemento, infElemento, true, SignatureNode, SelectionNamespaces, IdSignature);
    return XMLLoteAssinado;
}

std::string TNotasFiscais::AssinarXML(const std::string &AXML, const std::string &docElemento,
                                      const std::string &infElemento, bool Assina, const std::string &SignatureNode,
                                      const std::string &SelectionNamespaces, const std::string &IdSignature)
{
    if (AXML.empty())
        return {};
    const std::string xml = EmUTF8(AXML);
    if (!Assina)
        return xml;
    const auto &g = FZOVaNFSe.Configuracoes().Geral();
    const std::string assinado =
        FZOVaNFSe.SSL().Assinar(xml, docElemento, infElemento, SignatureNode, SelectionNamespaces, IdSignature,
                                g.ConfigAssinar().URI ? g.ConfigGeral().Identificador : "");
    // CorrigirAssinatura belongs to the note but uses only the component's settings, so any note
    // will do and the first one is borrowed. With an empty list the signed text is returned
    // unchanged.
    return FItens.empty() ? assinado : FItens.front()->CorrigirAssinatura(assinado);
}

// Returns quietly when the batch is valid and throws when it is not. Both messages are stored
// before the throw, so a caller that catches it can still read the long one when the short one was
// raised.
void TNotasFiscais::ValidarLote(const std::string &XMLLote, const std::string &NomeArqSchema)
{
    std::string erro;
    if (FZOVaNFSe.SSL().Validar(XMLLote, NomeArqSchema, erro))
    {
        ErroValidacao.clear();
        ErroValidacaoCompleto.clear();
        return;
    }
    std::string alertas;
    // The alerts come from each note's last GerarXML, which often describes the problem in terms
    // of the field.
    for (auto &n : FItens)
        alertas += n->Alertas;
    const std::string cabecalho = "Falha na validação dos dados do lote: " + NumeroLote + "\r\n";
    ErroValidacaoCompleto = cabecalho + alertas + "\r\n" + erro;
    // A value the writers let through (one shorter than the schema's minimum, say) leaves no alert: the
    // validator's own words are then what says why, or the short message would say nothing.
    ErroValidacao = cabecalho + (alertas.empty() ? erro : alertas);
    throw EZOVaNFSeException(FZOVaNFSe.Configuracoes().Geral().ExibirErroSchema ? ErroValidacaoCompleto
                                                                                : ErroValidacao);
}

namespace
{
// Where the text's next document ends (the end of its end tag) and where it starts (its own start tag, so that a
// wrapper around a list is left out); npos when no end tag is found.
struct Corte
{
    // The initial values mean "nothing found"; callers test fim alone.
    size_t inicio = 0, fim = std::string::npos;
};

// The start of the last start tag of the element before the position; 0 when there is none.
size_t InicioDoElemento(const std::string &t, const std::string &nome, size_t antes, bool primeiro)
{
    const std::string abre = "<" + nome;
    size_t achado = std::string::npos;
    for (size_t p = t.find(abre); p != std::string::npos && p < antes; p = t.find(abre, p + 1))
    {
        const char c = p + abre.size() < t.size() ? t[p + abre.size()] : '\0';
        // The character after the name must end it, otherwise a search for "<Nfse" would stop at
        // "<NfseCancelamento". At the end of the text the '\0' fails this test too.
        if (c != '>' && c != ' ' && c != '/' && c != '\t' && c != '\r' && c != '\n')
            continue;
        achado = p;
        // The first match is the outermost element, which nested RPS need; the last match is the
        // one nearest to the end tag.
        if (primeiro)
            break;
    }
    // With no start tag the cut begins at 0, so whatever precedes the end tag is handed to the
    // reader.
    return achado == std::string::npos ? 0 : achado;
}

Corte CorteNFSe(const std::string &t)
{
    // The order decides, not the position in the text: "CompNfse" is tried before "Nfse", so a
    // complete group is cut out whole and not just the note inside it.
    static const char *const kFins[] = {"CompNfse",     "ComplNfse", "NFS-e", "Nfse", "nfse",
                                        "Nota",         "NFe",       "tbnfd", "nfs",  "nfeRpsNotaFiscal",
                                        "notasFiscais", "notaFiscal"};
    for (const char *nome : kFins)
    {
        const std::string fim = std::string("</") + nome + ">";
        const size_t p = t.find(fim);
        // In "<A><Nfse>1</Nfse></A>" the end tag is at 10 and the start tag at 3, which gives the
        // cut 3 to 17 and leaves "<A>" out.
        if (p != std::string::npos)
            return {InicioDoElemento(t, nome, p, false), p + fim.size()};
    }
    return {};
}

Corte CorteRps(const std::string &t, bool aninhado, bool governa)
{
    if (aninhado)
    {
        // The RPS of these layouts holds an RPS: its end is the second end tag.
        const size_t p = t.find("</Rps>");
        // "<Rps><Rps>1</Rps></Rps>" has end tags at 11 and 17. The second one counts, and the cut
        // runs from 0 to 23. With a single end tag there is no document.
        const size_t q = p == std::string::npos ? p : t.find("</Rps>", p + 1);
        if (q == std::string::npos)
            return {};
        return {InicioDoElemento(t, "Rps", q, true), q + 6};
    }
    // XML names are case-sensitive, so the three spellings are tried one after the other.
    for (const char *nome : {"Rps", "RPS", "rps"})
    {
        const std::string fim = std::string("</") + nome + ">";
        const size_t p = t.find(fim);
        if (p != std::string::npos)
            return {InicioDoElemento(t, nome, p, false), p + fim.size()};
    }
    // Only when no RPS end tag exists is the whole batch element taken as one document.
    if (governa)
    {
        const size_t p = t.find("</LoteRps>");
        if (p != std::string::npos)
            return {InicioDoElemento(t, "LoteRps", p, false), p + 10};
    }
    return {};
}
} // namespace

// Cuts the text into documents and reads each into a note added to those already in the list. The
// text is searched either for NFS-e or for RPS, not for both, because an issued note may itself
// contain the RPS it came from.
bool TNotasFiscais::LoadFromString(const std::string &AXMLString, bool AGerarNFSe)
{
    ErroLeitura.clear();
    const auto &cfg = FZOVaNFSe.Configuracoes();
    const TnfseProvedor provedor = cfg.Geral().Provedor();
    const TEscolhasListaDocumentos &lista = EscolhasDoProvedor(provedor).ListaDocumentos;
    // Web-service answers often carry the inner document as escaped text; "&lt;Nfse&gt;" has to
    // become "<Nfse>" before an end tag can be found.
    std::string resto = StringReplace(StringReplace(AXMLString, "&lt;", "<"), "&gt;", ">");
    // The cuts look for names without a prefix, so prefixes are removed unless the provider's row
    // keeps them.
    if (!lista.MantemPrefixos)
        resto = RetirarPrefixos(resto, provedor);
    bool lidos = false;
    bool recusado = false;
    // One document read into a new item; one the reader refuses is not kept, and the list says why.
    const auto ler = [&](const std::string &doc, bool gerar) {
        NotaFiscal &n = Add();
        if (!n.LerXML(doc))
        {
            // Only the first reason is kept; later refusals do not overwrite it.
            if (ErroLeitura.empty())
                ErroLeitura = n.ErroLeitura;
            // The refused note is the last one, because it was added just above. Notes read before
            // it stay in the list.
            FItens.pop_back();
            recusado = true;
            return;
        }
        if (gerar)
            n.GerarXML();
        lidos = true;
    };
    const auto proximo = [&](const Corte &c) {
        std::string doc = resto.substr(c.inicio, c.fim - c.inicio);
        // Everything up to the end of the cut is dropped, including any wrapper text in front. The
        // remainder gets shorter each time, and this is what ends the loops.
        resto = Trim(resto.substr(c.fim));
        return doc;
    };
    if (CorteNFSe(resto).fim != std::string::npos)
    {
        for (Corte c = CorteNFSe(resto); c.fim != std::string::npos; c = CorteNFSe(resto))
        {
            std::string doc = proximo(c);
            // These providers answer each note's cancellation right after the note.
            for (const char *fim : {"</NfseCancelamento>", "</CancelamentoNfse>"})
            {
                const size_t p = lista.CancelamentoAposNota ? resto.find(fim) : std::string::npos;
                if (p == std::string::npos)
                    continue;
                const size_t f = p + std::string(fim).size();
                // The cancellation is appended to its note's text, so that one read sees both, and
                // is taken off the remainder so that it is not met again.
                doc += resto.substr(0, f);
                resto = Trim(resto.substr(f));
                break;
            }
            // An issued note keeps the text it came with; AGerarNFSe has an effect on RPS only.
            ler(doc, false);
        }
    }
    else
    {
        // Nested RPS are expected for XML version "2.00" exactly, or where the provider's row says
        // so.
        const bool aninhado = cfg.Geral().ConfigXML().VersaoXML == "2.00" || lista.RpsAninhado;
        for (Corte c = CorteRps(resto, aninhado, lista.LoteRps); c.fim != std::string::npos;
             c = CorteRps(resto, aninhado, lista.LoteRps))
            ler(proximo(c), AGerarNFSe);
    }
    // True needs at least one document read and none refused. With two good notes and one bad the
    // result is false, yet the two remain. Text without any document also gives false, with
    // ErroLeitura empty.
    return lidos && !recusado;
}

bool TNotasFiscais::LoadFromFile(const std::string &CaminhoArquivo, bool AGerarNFSe)
{
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f)
    {
        ErroLeitura = "Não foi possível abrir o arquivo " + CaminhoArquivo;
        return false;
    }
    // Remembered so that only the notes added by this file get its path; those already in the list
    // keep theirs.
    const int antes = Count();
    const bool ok = LoadFromStream(f, AGerarNFSe);
    // The same ending that CalcularNomeArquivo writes decides which of the two path fields is
    // filled.
    const bool rps = CaminhoArquivo.find("-rps.xml") != std::string::npos;
    for (int i = antes; i < Count(); ++i)
        (rps ? Items(i).NomeArqRps : Items(i).NomeArq) = CaminhoArquivo;
    return ok;
}

bool TNotasFiscais::LoadFromStream(std::istream &AStream, bool AGerarNFSe)
{
    // A stream that was read to its end has its flags set, and seekg would then fail, so they are
    // cleared first. Reading starts at the beginning wherever the stream stood.
    AStream.clear();
    AStream.seekg(0);
    std::ostringstream ss;
    ss << AStream.rdbuf();
    // Text that is not UTF-8 is taken as Windows-1252, as the system's own files were written.
    const std::string t = ss.str();
    return LoadFromString(IsUTF8(t) ? t : CP1252ToUTF8(t), AGerarNFSe);
}

bool TNotasFiscais::GravarXML(const std::string &PathNomeArquivo)
{
    bool ok = true;
    for (size_t i = 0; i < FItens.size(); ++i)
    {
        NotaFiscal &n = *FItens[i];
        if (PathNomeArquivo.empty())
        {
            // The save stands before "&& ok", so it runs for every note even after one has failed.
            ok = n.GravarXML() && ok;
            continue;
        }
        // One file per document: with several, the given name gets the document's identifier in front.
        const size_t barra = PathNomeArquivo.find_last_of('/');
        const std::string pasta = barra == std::string::npos ? "" : PathNomeArquivo.substr(0, barra);
        // For two notes identified as 7 and 8, "out/a.xml" becomes "out/7-a.xml" and
        // "out/8-a.xml"; a single note is saved as "out/a.xml".
        std::string nome = barra == std::string::npos ? PathNomeArquivo : PathNomeArquivo.substr(barra + 1);
        if (FItens.size() > 1)
            nome = FZOVaNFSe.GetNumID(&n.NFSe()) + "-" + nome;
        // A name given without a folder passes an empty one on, and the note then uses its
        // configured folder.
        ok = n.GravarXML(nome, pasta) && ok;
    }
    return ok;
}

void TNotasFiscais::VerificarDANFSE() const
{
    if (!FZOVaNFSe.DANFSE())
        throw EZOVaNFSeException("Componente DANFSE não associado.");
}

void TNotasFiscais::Imprimir()
{
    VerificarDANFSE();
    // The null note asks the printer for the whole list in one go.
    FZOVaNFSe.DANFSE()->ImprimirPeloComponente(nullptr, false);
}

void TNotasFiscais::ImprimirPDF()
{
    VerificarDANFSE();
    FZOVaNFSe.DANFSE()->ImprimirPeloComponente(nullptr, true);
}
