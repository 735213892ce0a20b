// ZOVaMDFeManifestos.cpp - the MDF-e document list.
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/mdfe/ZOVaMDFeDAMDFe.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

namespace
{
const char *const kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const char *const kCRLF = "\r\n";
} // namespace

// ----- one manifest ---------------------------------------------------------------------------------------------

Manifesto::Manifesto(TManifestos &ALista)
    : FLista(ALista), FMDFe(std::make_unique<TMDFe>()), FMDFeW(std::make_unique<TMDFeW>(*FMDFe)),
      FMDFeR(std::make_unique<TMDFeR>(*FMDFe))
{
    // The writer and the reader are built over the one model, so what LerXML reads is what
    // GerarXML writes. The defaults below are taken from the configuration once, at creation; a
    // later configuration change does not reach them.
    const TConfiguracoesMDFe &c = motor().Configuracoes();
    FMDFe->Ide.modelo = "58";
    FMDFe->infMDFe.versao = VersaoMDFeToDbl(c.Geral().VersaoDF());
    FMDFe->Ide.verProc = "ZOVaMDFe";
    FMDFe->Ide.tpAmb = c.WebServices().Ambiente;
    FMDFe->Ide.tpEmis = c.Geral().FormaEmissao;
}

TZOVaMDFe &Manifesto::motor() const
{
    return FLista.ZOVaMDFe();
}

// Text that already declares UTF-8 passes unchanged. Other text gets the declaration in front, and
// is converted from CP1252 only when its bytes are not valid UTF-8: a lone E7 ("ç" in CP1252)
// becomes C3 A7, while an existing C3 A7 is kept, not encoded twice.
std::string Manifesto::EmUTF8(const std::string &xml)
{
    if (DFeSSLUtil::DeclaraUTF8(xml))
        return xml;
    return kDeclaracaoUTF8 + (IsUTF8(xml) ? xml : CP1252ToUTF8(xml));
}

namespace
{
// The document (MDFe) holds its own signature, in the tree of the text's normal form: a prefix on either, or the
// protocol's signature, changes nothing.
bool DocumentoAssinado(const std::string &xml)
{
    try
    {
        const TNoMDFe arvore = ArvoreNormal(xml);
        return DaAssinatura(arvore.EsteOuAbaixo("MDFe"), "Signature") != nullptr;
    }
    catch (const EZOVaLeitorException &)
    {
        // Text that does not parse counts as unsigned, so SetXMLOriginal leaves the signed text
        // empty instead of raising.
        return false;
    }
}
// The modal's own element in its normal form, declaring the namespace in scope: what its schema validates, a
// prefix on the document included; empty when the text has none.
std::string ModalNormal(const std::string &xml, const std::string &nomeModal)
{
    // No modal was recognised in the text. The empty result goes on to the schema validation in
    // Validar, which is where it is judged.
    if (nomeModal.empty())
        return {};
    try
    {
        const TNoMDFe arvore = ArvoreNormal(xml, {nomeModal});
        const TNoMDFe *infModal = arvore.EsteOuAbaixo("infModal");
        const TNoMDFe *modal = infModal ? infModal->Elemento(nomeModal) : nullptr;
        return modal ? modal->xml : std::string();
    }
    catch (const EZOVaLeitorException &)
    {
        return {};
    }
}
} // namespace

// Sets both texts together: the signed text is the same string when the document carries its own
// signature, and is emptied otherwise, so a signature from an earlier text never outlives a new
// one.
void Manifesto::SetXMLOriginal(const std::string &AValue)
{
    FXMLOriginal = EmUTF8(AValue);
    FXMLAssinado = DocumentoAssinado(FXMLOriginal) ? FXMLOriginal : std::string();
}

// Signs on first use. Assinar generates the XML again from the model, so an unsigned text that was
// loaded is replaced here by the generated one, and errors of the generation or the signing
// surface from this call.
const std::string &Manifesto::XMLAssinado()
{
    if (FXMLAssinado.empty())
        Assinar();
    return FXMLAssinado;
}

std::string Manifesto::NumID() const
{
    const std::string &id = FMDFe->infMDFe.Id;
    // rfind with position 0 is a prefix test: "MDFe35..." loses its first four characters, an Id
    // without the prefix is used whole. Letters are kept, in upper case. An empty Id gives an
    // empty result, which CalcularNomeArquivo refuses.
    return Trim(UpperCase(OnlyAlphaNum(id.rfind("MDFe", 0) == 0 ? id.substr(4) : id)));
}

std::string Manifesto::GerarXML()
{
    TZOVaMDFe &m = motor();
    const TConfiguracoesMDFe &c = m.Configuracoes();
    // Kept because GerarXml may change the Id in the model; the comparison further down needs the
    // value from before.
    const std::string idAntes = FMDFe->infMDFe.Id;
    // The options are copied on each call, so a configuration changed after the manifest was
    // created still takes effect in the next XML.
    TGeradorOpcoes &o = FMDFeW->Gerador.Opcoes;
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    FMDFeW->Opcoes.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    FMDFeW->Opcoes.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    FMDFeW->IdCSRT = c.RespTec().IdCSRT;
    FMDFeW->CSRT = c.RespTec().CSRT;
    ::TimeZoneConf().Assign(c.WebServices().TimeZoneConf);
    FMDFeW->GerarXml();
    // Stored through SetXMLOriginal so that the signed text is judged anew: when the generated
    // text has no signature, the earlier signed copy is dropped.
    SetXMLOriginal(FMDFeW->Gerador.ArquivoFormatoXML);
    // The file name is built from the access key. When the key changed, "/docs/<old key>-mdfe.xml"
    // becomes "/docs/<new key>-mdfe.xml": the folder is kept and the empty name asks for the
    // calculated one. A manifest that has no file name yet stays without one.
    if (!NomeArq.empty() && idAntes != FMDFe->infMDFe.Id)
        NomeArq = CalcularNomeArquivoCompleto("", std::filesystem::path(NomeArq).parent_path().string());
    // Alerts belong to the last generation only. Validar puts them into its error messages, one
    // per line.
    FAlertas.clear();
    for (size_t i = 0; i < FMDFeW->Gerador.ListaDeAlertas.Count(); ++i)
        FAlertas += FMDFeW->Gerador.ListaDeAlertas[i] + kCRLF;
    return FXMLOriginal;
}

// The order matters: generate, sign, copy the signature into the model, calculate the QR code,
// insert the supplement, and only then save. The saved text therefore holds both signature and
// supplement.
void Manifesto::Assinar()
{
    TZOVaMDFe &m = motor();
    TDFeSSL &ssl = m.SSL();
    // With an AntesDeAssinar handler set, the certificate is not compared with the issuer's CNPJ
    // here.
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(FMDFe->emit.CNPJCPF);
    const std::string xml = EmUTF8(GerarXML());
    const std::string assinado = ssl.Assinar(xml, "MDFe", "infMDFe");
    FXMLAssinado = assinado;
    FXMLOriginal = assinado;

    TSignature &s = FMDFe->signature;
    // Read back from the signed text so that the model carries the same signature as the XML.
    s.URI = RetornarConteudoEntre(assinado, "Reference URI=\"", "\"");
    s.DigestValue = Trim(LerTagXML(assinado, "DigestValue"));
    s.SignatureValue = Trim(LerTagXML(assinado, "SignatureValue"));
    s.X509Certificate = Trim(LerTagXML(assinado, "X509Certificate"));

    const TIde &i = FMDFe->Ide;
    // Must precede inserirSuplemento, which writes the supplement from the model. It can follow
    // the signing because the signature covers infMDFe and the supplement stands outside it.
    FMDFe->infMDFeSupl.qrCodMDFe = m.GetURLQRCode(i.cUF, i.tpAmb, i.tpEmis, FMDFe->infMDFe.Id, FMDFe->infMDFe.versao);
    inserirSuplemento();

    const TConfiguracoesMDFe &c = m.Configuracoes();
    if (c.Arquivos().Salvar && !c.Arquivos().SalvarApenasMDFeProcessados)
        m.Gravar(NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq, FXMLAssinado);
}

// The supplement goes into the signed text between </infMDFe> and <Signature>; the signed part is untouched.
void Manifesto::inserirSuplemento()
{
    // Works on a copy: if </infMDFe> is missing, the method returns with both stored texts as they
    // were.
    std::string texto = FXMLAssinado;
    const size_t a = texto.find("<infMDFeSupl>");
    if (a != std::string::npos)
    {
        // A supplement already present is removed first, so the text never ends up with two. The
        // 14 is the length of "</infMDFeSupl>".
        const size_t b = texto.find("</infMDFeSupl>", a);
        if (b != std::string::npos)
            texto.erase(a, b + 14 - a);
    }
    const size_t fim = texto.find("</infMDFe>");
    if (fim == std::string::npos)
        return;
    // The 10 is the length of "</infMDFe>", which puts the supplement right after the closing tag.
    // Both texts are then updated so that they stay equal.
    texto.insert(fim + 10, FMDFeW->TextoInfMDFeSupl());
    FXMLAssinado = texto;
    FXMLOriginal = texto;
}

// Gives the bare MDFe, without the wrapper and protocol of a processed document, behind the XML
// declaration if there was one. An empty result means that no MDFe was found; Validar and
// VerificarAssinatura both test for it.
std::string Manifesto::ExtrairMDFe(const std::string &xml)
{
    std::string declaracao;
    const size_t a = xml.find("<?");
    if (a != std::string::npos)
    {
        const size_t b = xml.find("?>", a);
        if (b != std::string::npos)
            declaracao = xml.substr(a, b + 2 - a);
    }
    const std::string documento = ElementoMDFe(xml);
    return documento.empty() ? documento : declaracao + documento;
}

std::string Manifesto::ElementoMDFe(const std::string &xml)
{
    // The usual spelling is cut out verbatim, which leaves the signed characters untouched. A
    // missing start carries npos on to the end position, so a single test covers both tags; the 7
    // is the length of "</MDFe>".
    const size_t i = xml.find("<MDFe xmlns");
    const size_t f = i == std::string::npos ? i : xml.find("</MDFe>", i);
    if (f != std::string::npos)
        return xml.substr(i, f + 7 - i);
    // The normal form of a processed document declares the namespace once, on its top element: the MDFe is taken
    // from the tree with the namespace in scope declared on it.
    try
    {
        const std::vector<TElementoNormal> e = ElementosNormais(xml, {"MDFe"});
        return e.empty() ? std::string() : e.front().Normal;
    }
    catch (const EZOVaLeitorException &)
    {
        return {};
    }
}

// Checks the modal element against its own schema first, then the whole document. The first
// failure raises, so the second check runs only when the modal passed.
void Manifesto::Validar()
{
    TZOVaMDFe &m = motor();
    // The signed text is preferred when there is one. Nothing is signed here: an unsigned document
    // is validated as it stands.
    const std::string xml = FXMLAssinado.empty() ? FXMLOriginal : FXMLAssinado;
    const double versao = FMDFe->infMDFe.versao;
    const bool exibir = m.Configuracoes().Geral().ExibirErroSchema;
    // Never returns normally. Both messages are stored before the raise, so the full one can still
    // be read when ExibirErroSchema limits the exception to the short one.
    auto falhar = [&](const std::string &inicio, const std::string &erro) {
        FErroValidacao = inicio + std::to_string(FMDFe->Ide.nMDF) + kCRLF + FAlertas;
        FErroValidacaoCompleto = FErroValidacao + kCRLF + erro;
        throw EZOVaMDFeException(exibir ? FErroValidacaoCompleto : FErroValidacao);
    };

    const TSchemaMDFe sModal = TZOVaMDFe::IdentificaSchemaModal(xml);
    const std::string nomeModal = sModal == schmdfeModalRodoviario    ? "rodo"
                                  : sModal == schmdfeModalAereo       ? "aereo"
                                  : sModal == schmdfeModalAquaviario  ? "aquav"
                                  : sModal == schmdfeModalFerroviario ? "ferrov"
                                                                      : "";
    const std::string modal = ModalNormal(xml, nomeModal);
    std::string erro;
    if (!m.SSL().Validar(modal, m.GerarNomeArqSchemaModal(xml, versao), erro))
        falhar("Falha na validação do Modal do Manifesto: ", erro);
    erro.clear();
    const std::string doc = ExtrairMDFe(xml);
    if (doc.empty() || !m.SSL().Validar(doc, m.GerarNomeArqSchema(LayMDFeRecepcao, versao), erro))
        falhar("Falha na validação dos dados do Manifesto: ", doc.empty() ? "MDFe não encontrado no XML" : erro);
}

// Reads FXMLAssinado directly and not through XMLAssinado(), which would sign an unsigned document
// instead of reporting it. A failure returns false with its reason in FErroValidacao and does not
// raise by itself.
bool Manifesto::VerificarAssinatura()
{
    std::string erro;
    const std::string xml = ExtrairMDFe(FXMLAssinado);
    bool ok = false;
    if (FXMLAssinado.empty())
        erro = "Documento não assinado";
    else if (xml.empty())
        erro = "MDFe não encontrado no XML";
    else
        ok = motor().SSL().VerificarAssinatura(xml, erro, "infMDFe");
    if (!ok)
        FErroValidacao =
            "Falha na validação da assinatura do Manifesto: " + std::to_string(FMDFe->Ide.nMDF) + kCRLF + erro;
    return ok;
}

// Compares the key inside the Id with the fields it is made of. Positions count from 1 and include
// the "MDFe" prefix, so the state code is at 5-6 and the numeric code at 40-47. The last digit, at
// 48, is not compared.
bool Manifesto::ValidarConcatChave() const
{
    const TMDFe &d = *FMDFe;
    const std::string &id = d.infMDFe.Id;
    // A position beyond the end yields an empty string, which equals none of the padded values, so
    // a short or empty Id fails the comparison instead of making substr raise.
    auto parte = [&](size_t de, size_t n) { return id.size() >= de - 1 + n ? id.substr(de - 1, n) : std::string(); };
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(d.Ide.dhEmi, ano, mes, dia);
    // For an emission in March 2024 with state 35, positions 5-10 must read "352403". An 11-digit
    // CPF is padded to 14 with three zeros in front, and series 1 must read "001".
    return parte(5, 2) == IntToStrZero(d.Ide.cUF, 2) && parte(7, 2) == IntToStrZero(ano % 100, 2) &&
           parte(9, 2) == IntToStrZero(mes, 2) &&
           parte(11, 14) == PadLeft(UpperCase(OnlyAlphaNum(d.emit.CNPJCPF)), 14, '0') && parte(25, 2) == d.Ide.modelo &&
           parte(27, 3) == IntToStrZero(d.Ide.serie, 3) && parte(30, 9) == IntToStrZero(d.Ide.nMDF, 9) &&
           parte(39, 1) == TpEmisToStr(d.Ide.tpEmis) && parte(40, 8) == IntToStrZero(d.Ide.cMDF, 8);
}

// Checks each rule even after one has failed, so the caller gets all rejections at once, one per
// line. The stored message is emptied when no rule fails.
bool Manifesto::ValidarRegrasdeNegocios()
{
    const TMDFe &d = *FMDFe;
    const TConfiguracoesMDFe &c = motor().Configuracoes();
    std::string erros;
    auto regra = [&](bool falha, const char *msg) {
        if (falha)
            erros += std::string(msg) + kCRLF;
    };
    regra(!ValidarCodigoDFe(d.Ide.cMDF, d.Ide.nMDF), "897-Rejeição: Código numérico em formato inválido ");
    regra(c.WebServices().Ambiente != d.Ide.tpAmb,
          "252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service");
    // The first two digits of the municipality code are the state's: 3550308 gives "35", which
    // must match the configured state.
    regra(std::to_string(d.emit.enderEmit.cMun).substr(0, 2) != std::to_string(c.WebServices().UFCodigo()),
          "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    regra(d.emit.enderEmit.UF != c.WebServices().UF(),
          "247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service");
    regra(!ValidarConcatChave(),
          "227-Rejeição: Chave de Acesso do Campo Id difere da concatenação dos campos correspondentes");
    // Offset 6 skips "MDFe" and the state code, leaving the two-digit year. Two digits compare
    // correctly as text ("11" < "12"), and the length test comes first so that substr is never
    // asked for a missing part.
    regra(d.infMDFe.Id.size() < 8 || d.infMDFe.Id.substr(6, 2) < "12",
          "666-Rejeição: Ano da chave de acesso é inferior a 2012");
    // An owner counts as another party only when it is filled in and differs from the issuer. With
    // layout 3.00, own cargo and road transport, a filled tpTransp is therefore refused both for
    // an empty owner and for the issuer's own number.
    const std::string prop = Trim(d.rodo.veicTracao.prop.CNPJCPF);
    regra(c.Geral().VersaoDF() == ve300 && d.Ide.tpTransp != ttNenhum && d.Ide.tpEmit == teTranspCargaPropria &&
              d.Ide.modal == moRodoviario && (prop.empty() || prop == d.emit.CNPJCPF),
          "458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido");
    FErroRegrasdeNegocios =
        erros.empty() ? std::string()
                      : "Erro(s) nas Regras de negócios do Manifesto: " + std::to_string(d.Ide.nMDF) + kCRLF + erros;
    return erros.empty();
}

// The text is stored as received, after EmUTF8, while the reader gets its normal form. Saving or
// verifying later works on the stored text, not on the normalised one.
bool Manifesto::LerXML(const std::string &AXML)
{
    SetXMLOriginal(AXML);
    FMDFeR->Leitor.Arquivo = FormaNormal(FXMLOriginal);
    return FMDFeR->LerXml();
}

std::string Manifesto::CalcularNomeArquivo() const
{
    const std::string id = NumID();
    if (id.empty())
        throw EZOVaMDFeException("ID Inválido. Impossível Salvar XML");
    return id + "-mdfe.xml";
}

std::string Manifesto::CalcularPathArquivo()
{
    TArquivosConfMDFe &a = motor().Configuracoes().Arquivos();
    // The folder is chosen by emission date or by the current time, as configured, so with the
    // latter the same manifest can get another folder on another day.
    const TDateTime data = a.EmissaoPathMDFe ? FMDFe->Ide.dhEmi : motor().Agora();
    std::string p = a.GetPathMDFe(data, FMDFe->emit.CNPJCPF, FMDFe->emit.IE);
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

std::string Manifesto::CalcularNomeArquivoCompleto(std::string NomeArquivo, std::string PathArquivo)
{
    // Name and folder are passed as functions, so CalcularNomeArquivo, which raises without a key,
    // runs only if the helper asks for it.
    return ZOVaDFeUtil::NomeArquivoCompleto(
        std::move(NomeArquivo), std::move(PathArquivo), [this] { return CalcularNomeArquivo(); },
        [this] { return CalcularPathArquivo(); });
}

// Generates only when there is no text yet. Changes made to the model after that are not in the
// file unless GerarXML or Assinar runs again. The name used is remembered in NomeArq and serves
// the next save made by Assinar.
bool Manifesto::GravarXML(const std::string &NomeArquivo, const std::string &PathArquivo)
{
    if (FXMLOriginal.empty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return motor().Gravar(NomeArq, FXMLOriginal);
}

bool Manifesto::GravarStream(std::ostream &AStream)
{
    if (FXMLOriginal.empty())
        GerarXML();
    AStream << FXMLOriginal;
    return true;
}

void Manifesto::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                            const std::vector<std::string> *sMensagem, bool EnviaPDF,
                            const std::vector<std::string> *sCC, const std::vector<std::string> *Anexos,
                            const std::vector<std::string> *sReplyTo)
{
    TZOVaMDFe &m = motor();
    if (!m.MAIL())
        throw EZOVaMDFeException("Componente ZOVaMail não associado");
    // A copy, so adding the PDF does not alter the caller's list. The XML is not in this list: it
    // travels as a stream, under a name made from the key.
    std::vector<std::string> anexos = Anexos ? *Anexos : std::vector<std::string>();
    std::stringstream xml;
    GravarStream(xml);
    // A PDF asked for and not made is refused rather than left out of the mail.
    if (EnviaPDF)
    {
        TZOVaDFeDAMDFeReport &r = m.DAMDFEAssociado();
        r.ImprimirDAMDFePDF(&MDFe());
        anexos.push_back(r.ArquivoPDF);
    }
    m.EnviarEmail(sPara, sAssunto, sMensagem, sCC, &anexos, &xml, NumID() + "-mdfe.xml", sReplyTo);
}

// ----- the list -------------------------------------------------------------------------------------------------

TManifestos::TManifestos(TZOVaDFe *AOwner) : FZOVaMDFe(dynamic_cast<TZOVaMDFe *>(AOwner))
{
    // The cast gives null for any other owner, and for a null one; refusing it here lets the
    // manifests use the component without testing it.
    if (!FZOVaMDFe)
        throw EZOVaMDFeException("AOwner deve ser do tipo TZOVaMDFe");
}

Manifesto &TManifestos::Add()
{
    return FItens.Add(std::make_unique<Manifesto>(*this));
}
Manifesto &TManifestos::Insert(size_t Index)
{
    return FItens.Insert(Index, std::make_unique<Manifesto>(*this));
}

void TManifestos::GerarMDFe()
{
    for (size_t i = 0; i < Count(); ++i)
        Items(i).GerarXML();
}

void TManifestos::Assinar()
{
    for (size_t i = 0; i < Count(); ++i)
        Items(i).Assinar();
}

// Validar raises, so the first invalid manifest ends the loop and the later ones stay unchecked.
// VerificarAssinatura and ValidarRegrasdeNegocios instead go through the whole list and gather the
// messages.
void TManifestos::Validar()
{
    for (size_t i = 0; i < Count(); ++i)
        Items(i).Validar();
}

bool TManifestos::VerificarAssinatura(std::string &Erros)
{
    Erros.clear();
    // An empty list counts as a failure here, whereas ValidarRegrasdeNegocios returns true for
    // one.
    if (Count() == 0)
    {
        Erros = "Nenhum MDFe carregado";
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < Count(); ++i)
        if (!Items(i).VerificarAssinatura())
        {
            ok = false;
            Erros += Items(i).ErroValidacao() + kCRLF;
        }
    return ok;
}

bool TManifestos::ValidarRegrasdeNegocios(std::string &Erros)
{
    Erros.clear();
    bool ok = true;
    for (size_t i = 0; i < Count(); ++i)
        if (!Items(i).ValidarRegrasdeNegocios())
        {
            ok = false;
            Erros += Items(i).ErroRegrasdeNegocios() + kCRLF;
        }
    return ok;
}

bool TManifestos::LoadFromString(const std::string &AXMLString, bool AGerarMDFe)
{
    // The documents are taken from the parsed tree, each in its normal form: a processed one whole with its
    // protocol, a plain MDFe by itself. Nothing of the text is read before it parses whole.
    if (Trim(AXMLString).empty())
        return Count() > 0;
    std::vector<TElementoNormal> documentos;
    try
    {
        documentos = ElementosNormais(AXMLString, {"mdfeProc", "procMDFe", "MDFe"});
    }
    catch (const EZOVaLeitorException &e)
    {
        const std::string motivo = e.what();
        // The parser's own prefix is cut off so that the new message does not carry two
        // introductions.
        const std::string prefixo = "XML inválido: ";
        throw EZOVaLeitorException("XML do MDF-e incompleto ou mal formado: " +
                                   (motivo.rfind(prefixo, 0) == 0 ? motivo.substr(prefixo.size()) : motivo));
    }
    for (const TElementoNormal &documento : documentos)
    {
        // Added before reading because the manifest owns the reader and the model it fills. If a
        // later document fails, those read before it stay in the list.
        Manifesto &n = Add();
        try
        {
            n.LerXML(documento.Normal);
        }
        catch (...)
        {
            // A document that could not be read leaves no half-read manifest behind.
            FItens.Delete(Count() - 1);
            throw;
        }
        // Outside the try: when the generation raises, the manifest stays in the list, since it
        // was read completely.
        if (AGerarMDFe)
            n.GerarXML();
    }
    // Counts the whole list, so true can also mean that only manifests from earlier loads are
    // present.
    return Count() > 0;
}

bool TManifestos::LoadFromFile(const std::string &CaminhoArquivo, bool AGerarMDFe)
{
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f)
        throw EZOVaMDFeException("Arquivo não encontrado: " + CaminhoArquivo);
    std::stringstream ss;
    ss << f.rdbuf();
    // Marks where the new manifests begin; earlier ones keep their file names. The name is
    // assigned after loading, so a key changed by AGerarMDFe does not rename the file here.
    const size_t antes = Count();
    const bool ok = LoadFromString(ss.str(), AGerarMDFe);
    if (ok)
        for (size_t i = antes; i < Count(); ++i)
            Items(i).NomeArq = CaminhoArquivo;
    return ok;
}

bool TManifestos::LoadFromStream(std::istream &AStream, bool AGerarMDFe)
{
    // The state is cleared first because seekg does nothing on a stream in a failed state. Reading
    // then starts at the beginning, wherever the caller had left the position.
    AStream.clear();
    AStream.seekg(0);
    std::stringstream ss;
    ss << AStream.rdbuf();
    return LoadFromString(ss.str(), AGerarMDFe);
}

bool TManifestos::GravarXML(const std::string &PathNomeArquivo)
{
    // The path is split at its last separator: "/out/" gives the folder "/out" and an empty name,
    // leaving the name to be calculated from each key, while "/out" gives the file name "out". The
    // loop below stops at the first save that fails.
    const std::filesystem::path p(PathNomeArquivo);
    const std::string nome = p.filename().string();
    const std::string pasta = p.parent_path().string();
    bool ok = true;
    for (size_t i = 0; i < Count() && ok; ++i)
        ok = Items(i).GravarXML(nome, pasta);
    return ok;
}

} // namespace pmdfe
