// ZOVaNFSeNotasFiscais.h - the document list of the NFS-e component: each RPS with its XML as written, as signed
// and as the provider returned it; writing and signing every RPS, signing and validating a batch, loading and
// saving documents, and mailing one.
#pragma once

#include <memory>
#include <ostream>
#include <string>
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
    std::string XMLOriginal; // the RPS as written, unsigned
    std::string XMLAssinado; // the RPS as signed, exactly the text that goes into the batch
    std::string Alertas;     // the writer's alerts of the last GerarXML

    // Writes the RPS anew with the provider's writer; empties XMLAssinado.
    std::string GerarXML();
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
    TNotasFiscais &FOwner;
    std::unique_ptr<TNFSe> FNFSe;
};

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
    void Clear() { FItens.clear(); }
    TZOVaNFSe &ZOVaNFSe() const { return FZOVaNFSe; }

    std::string NumeroLote;
    bool Transacao = true;
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;

    void Assinar(bool Assina);
    // The batch text as UTF-8 with its declaration; signed when asked, with the configured identifier attribute.
    std::string AssinarLote(const std::string &XMLLote, const std::string &docElemento, const std::string &infElemento,
                            bool Assina, const std::string &SignatureNode = "",
                            const std::string &SelectionNamespaces = "", const std::string &IdSignature = "");
    // Raises EZOVaNFSeException with "Falha na validação dos dados do lote: ..." when the batch breaks the schema.
    void ValidarLote(const std::string &XMLLote, const std::string &NomeArqSchema);
    // Reads an RPS or NFS-e XML into a new document; false when the reader could not read it, with the reader's
    // reason, when it gave one, in ErroLeitura.
    bool LoadFromString(const std::string &AXMLString);
    std::string ErroLeitura;
    bool LoadFromFile(const std::string &CaminhoArquivo);
    bool GravarXML(const std::string &PathNomeArquivo = "");
    void Imprimir();
    void ImprimirPDF();

private:
    TZOVaNFSe &FZOVaNFSe;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
};
