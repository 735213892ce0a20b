// ZOVaNFSeNotasFiscais.h - the document list of the NFS-e component: each RPS with its XML as written, as signed
// and as the provider returned it; writing and signing every RPS, signing and validating a batch, loading and
// saving documents, and mailing one.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/nfse/model/pnfsNFSe.h"

class TZOVaNFSe;
class TNotasFiscais;

class NotaFiscal
{
public:
    explicit NotaFiscal(TNotasFiscais &AOwner);
    NotaFiscal(const NotaFiscal &) = delete;
    NotaFiscal &operator=(const NotaFiscal &) = delete;

    TNFSe &NFSe() { return *FNFSe; }
    const TNFSe &NFSe() const { return *FNFSe; }
    bool Confirmada = false;
    std::string NomeArq;
    std::string NomeArqRps; // where signing saved the RPS
    std::string XMLNFSe;
    // The RPS as written, unsigned. Set to a text that holds a signature, it is the signed one too
    // (XMLAssinado); set to any other, XMLAssinado is emptied.
    const std::string &XMLOriginal() const { return FXMLOriginal; }
    void SetXMLOriginal(const std::string &v);
    // The document's text is XMLOriginal; setting it reads the text as the document (LerXML).
    const std::string &XML() const { return FXMLOriginal; }
    bool SetXML(const std::string &v) { return LerXML(v); }
    // Every document of the list counts as processed and carries no message of its own.
    bool Processada() const { return true; }
    std::string Msg() const { return {}; }
    std::string XMLAssinado; // the RPS as signed, exactly the text that goes into the batch
    std::string Alertas;     // the writer's alerts of the last GerarXML
    std::string ErroLeitura; // why the reader refused the last LerXML, naming the field; empty when it read
    std::string ErroRegrasdeNegocios;

    // Writes the RPS anew with the provider's writer; empties XMLAssinado.
    std::string GerarXML();
    // Reads one RPS or NFS-e into the document with the configured provider, version and environment; the text
    // becomes XMLOriginal. False, with the reason in ErroLeitura, when the reader refused it.
    bool LerXML(const std::string &AXML);
    // The signed text with the signature's empty algorithm elements self-closing, where the provider file asks.
    std::string CorrigirAssinatura(const std::string &AXMLAssinado) const;
    // "<NumID>-rps.xml"; raises "ID Inválido. Impossível Salvar XML" when the document has no identifier.
    std::string CalcularNomeArquivo();
    // The RPS folder of the issuer, dated by the RPS's issue when the configuration says so, else today.
    std::string CalcularPathArquivo();
    std::string CalcularNomeArquivoCompleto(const std::string &NomeArquivo = "", const std::string &PathArquivo = "");
    bool VerificarAssinatura() const { return true; }
    bool ValidarRegrasdeNegocios()
    {
        ErroRegrasdeNegocios.clear();
        return true;
    }
    // Writes (and signs when asked) the RPS; XMLAssinado is the text that goes into the batch either way. With
    // Arquivos.Salvar on (and not only processed notes) the RPS is saved, to NomeArqRps when set.
    void Assinar(bool Assina);
    // The SP and NotaBlu additional signature of the RPS into NFSe().Assinatura: the text of
    // TextoAssinaturaAdicional, its SHA-1 signed with the certificate, in Base64.
    void AssinaturaAdicional();
    // The RPS as written to the named file, or to the document's default file in the RPS folder. Each document
    // gets its own file: a name given for a list of several gets the document's number in front.
    bool GravarXML(const std::string &NomeArquivo = "", const std::string &PathArquivo = "");
    void Imprimir();
    void ImprimirPDF();
    // The RPS as a file would hold it (secrets masked), into the stream.
    bool GravarStream(std::ostream &AStream);
    // The RPS as "<NumID>-nfse.xml" through the component's mailer, with the DANFSe's PDF when asked; the PDF
    // file is removed afterwards, also when the mail fails, unless ManterPDFSalvo.
    void EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                     const std::vector<std::string> *sMensagem = nullptr, bool EnviaPDF = true,
                     const std::vector<std::string> *sCC = nullptr, const std::vector<std::string> *Anexos = nullptr,
                     const std::vector<std::string> *sReplyTo = nullptr, bool ManterPDFSalvo = true);

private:
    std::string FXMLOriginal;
    TNotasFiscais &FOwner;
    std::unique_ptr<TNFSe> FNFSe;
};

// The element that takes an RPS's signature and the element signed, for the provider, the field prefix and the
// configured XML version.
std::pair<std::string, std::string> ElementosAssinaturaRps(TnfseProvedor p, const std::string &p4,
                                                           const std::string &versaoXML);

// The text with the content of every password element (Senha, pass, FraseSecreta, chavePrivada) in asterisks of
// the same length: what saved and mailed copies of an RPS hold.
std::string MascararSenhasRps(const std::string &XML);

// The text the SP and NotaBlu RPS signature signs: fixed-width fields of the RPS, 86 characters (102 with an
// intermediary).
std::string TextoAssinaturaAdicional(const TNFSe &N);
// The text the SP and NotaBlu cancellation signature signs: the municipal registration in 8 and the NFS-e number
// in 12 digits.
std::string TextoAssinaturaCancelamento(const std::string &IM, const std::string &NumeroNFSe);

class TNotasFiscais
{
public:
    explicit TNotasFiscais(TZOVaNFSe &AOwner) : FZOVaNFSe(AOwner) {}
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    int Count() const { return static_cast<int>(FItens.size()); }
    NotaFiscal &Items(int i) { return *FItens.at(static_cast<size_t>(i)); }
    NotaFiscal &operator[](int i) { return Items(i); }
    NotaFiscal &Add();
    NotaFiscal &Insert(int Index);
    void Delete(int Index);
    void Clear() { FItens.clear(); }
    TZOVaNFSe &ZOVaNFSe() const { return FZOVaNFSe; }

    std::string NumeroLote;
    bool Transacao = true;
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;
    std::string XMLLoteOriginal;
    std::string XMLLoteAssinado;

    // Writes every RPS anew, in order.
    void GerarNFSe();
    void Assinar(bool Assina);
    // The batch text as UTF-8 with its declaration (XMLLoteOriginal); signed when asked, with the configured
    // identifier attribute and the first document's signature correction (XMLLoteAssinado).
    std::string AssinarLote(const std::string &XMLLote, const std::string &docElemento, const std::string &infElemento,
                            bool Assina, const std::string &SignatureNode = "",
                            const std::string &SelectionNamespaces = "", const std::string &IdSignature = "");
    // Any XML text as AssinarLote treats a batch, leaving the batch's texts alone; an empty text stays empty.
    std::string AssinarXML(const std::string &AXML, const std::string &docElemento, const std::string &infElemento,
                           bool Assina, const std::string &SignatureNode = "",
                           const std::string &SelectionNamespaces = "", const std::string &IdSignature = "");
    bool VerificarAssinatura(std::string &) const { return true; }
    // Every document's business rules; the reasons of those that break them, one per line.
    bool ValidarRegrasdeNegocios(std::string &Erros);
    // Raises EZOVaNFSeException with "Falha na validação dos dados do lote: ..." when the batch breaks the schema.
    void ValidarLote(const std::string &XMLLote, const std::string &NomeArqSchema);
    // Reads every NFS-e, or else every RPS, of the text into a new document each (an RPS written anew in the
    // configured layout when AGerarNFSe). False when the text held no document, or when the reader refused one:
    // that one is not added and ErroLeitura says why.
    bool LoadFromString(const std::string &AXMLString, bool AGerarNFSe = false);
    std::string ErroLeitura;
    // As LoadFromString; the documents read remember the file (NomeArqRps for an "-rps.xml", NomeArq otherwise).
    bool LoadFromFile(const std::string &CaminhoArquivo, bool AGerarNFSe = false);
    bool LoadFromStream(std::istream &AStream, bool AGerarNFSe = false);
    bool GravarXML(const std::string &PathNomeArquivo = "");
    void Imprimir();
    void ImprimirPDF();
    // Refuses to print when the component has no DANFSe printer.
    void VerificarDANFSE() const;

private:
    TZOVaNFSe &FZOVaNFSe;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
};
