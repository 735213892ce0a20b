// ZOVaNFSeDANFSeClass.h - TZOVaNFSeDANFSeClass, the base of every DANFSe printer, and what it prints from.
//
// A DANFSe prints the documents of an NFS-e component or of a list the caller holds, read through
// TNFSeDocumentosDANFSe (its documents, its settings and the identifier of a document). Linking is both ways:
// the printer is the component's TDANFSeNFSe, and either the printer's setter or the component's SetDANFSE makes
// the whole link; a source learns its printer through DANFSeLigado.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "fiscal/nfse/model/ZOVaNFSeConfiguracoes.h"
#include "fiscal/nfse/model/pnfsNFSe.h"
#include "printing/ZOVaDFeReport.h"

class TZOVaNFSeDANFSeClass;

class EZOVaNFSeDANFSe : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum TTipoDANFSE
{
    tpPadrao,
    tpIssDSF,
    tpFiorilli
};

// The side of the NFS-e component a DANFSe reads.
class TNFSeDocumentosDANFSe
{
public:
    TNFSeDocumentosDANFSe() = default;
    // A source going away leaves its printer without a source, never pointing at it.
    virtual ~TNFSeDocumentosDANFSe();
    TNFSeDocumentosDANFSe(const TNFSeDocumentosDANFSe &) = delete;
    TNFSeDocumentosDANFSe &operator=(const TNFSeDocumentosDANFSe &) = delete;
    virtual size_t Count() const = 0;
    virtual const TNFSe &Item(size_t i) const = 0;
    virtual const TConfiguracoesNFSe &Configuracoes() const = 0;
    // The identifier the files of a document are named after.
    virtual std::string GetNumID(const TNFSe &NFSe) const = 0;
    // The literal of the PDF sub-folder when the settings add one.
    virtual std::string NomeModeloDFe() const { return "NFSe"; }
    // The printer now linked (nullptr: none); the component keeps it as its DANFSE.
    virtual void DANFSeLigado(TZOVaNFSeDANFSeClass *) {}
    TZOVaNFSeDANFSeClass *DANFSe() const { return fDANFSe; }

private:
    friend class TZOVaNFSeDANFSeClass;
    TZOVaNFSeDANFSeClass *fDANFSe = nullptr;
};

// Documents and settings the caller holds (not owned), with the component's identifier rule: the NFS-e number
// (or the RPS number when there is none) followed by the RPS series, or the long name with NomeLongoNFSe.
class TListaNFSeDANFSe : public TNFSeDocumentosDANFSe
{
public:
    explicit TListaNFSeDANFSe(const TConfiguracoesNFSe &Configuracoes) : fConfiguracoes(Configuracoes) {}

    std::vector<const TNFSe *> Notas;

    size_t Count() const override { return Notas.size(); }
    const TNFSe &Item(size_t i) const override { return *Notas.at(i); }
    const TConfiguracoesNFSe &Configuracoes() const override { return fConfiguracoes; }
    std::string GetNumID(const TNFSe &NFSe) const override;

private:
    const TConfiguracoesNFSe &fConfiguracoes;
};

class TZOVaNFSeDANFSeClass : public TZOVaDFeReport, public TDANFSeNFSe
{
public:
    TZOVaNFSeDANFSeClass() = default;
    ~TZOVaNFSeDANFSeClass() override;
    TZOVaNFSeDANFSeClass(const TZOVaNFSeDANFSeClass &) = delete;
    TZOVaNFSeDANFSeClass &operator=(const TZOVaNFSeDANFSeClass &) = delete;

    // What the printer reads: the linked component's documents, or the list it was given.
    TNFSeDocumentosDANFSe *ZOVaNFSe() const { return fZOVaNFSe; }
    // The component served, when the source is one.
    TZOVaNFSe *Componente() const { return fComponente; }
    // Links both ways: the old source is told it has no printer, the new one that it has this one, and the
    // new source's earlier printer is left without a source (one printer serves a source at a time).
    void setZOVaNFSe(TNFSeDocumentosDANFSe *valor);
    // The NFS-e component itself, through its own SetDANFSE; any other fiscal engine is refused and the link
    // there was stays.
    void setZOVaNFSe(TZOVaDFe *componente);
    void setZOVaNFSe(std::nullptr_t) { setZOVaNFSe(static_cast<TNFSeDocumentosDANFSe *>(nullptr)); }
    // The source is going away: forget it without calling it.
    void ZOVaNFSeRemovido() { fZOVaNFSe = nullptr; }

    void ComponenteLigado(TZOVaNFSe &Componente) final;
    void ComponenteDesligado(TZOVaNFSe &Componente) final;
    // As the component's provider prints it.
    std::string ImprimirPeloComponente(const TNFSe *NFSe, bool PDF) final;

    std::string PrestLogo;
    std::string Prefeitura;
    std::string RazaoSocial;
    std::string UF;
    std::string Endereco;
    std::string Complemento;
    std::string Fone;
    std::string Municipio;
    std::string OutrasInformacaoesImp;
    std::string InscMunicipal;
    std::string EMail_Prestador;
    std::string T_InscEstadual;
    std::string T_InscMunicipal;
    std::string T_Fone;
    std::string T_Endereco;
    std::string T_Complemento;
    std::string T_Email;
    std::string Atividade;
    bool Cancelada = false;
    bool ImprimeCanhoto = false;
    TTipoDANFSE TipoDANFSE = tpPadrao;
    TnfseProvedor Provedor = proNenhum;
    int TamanhoFonte = 6;
    bool FormatarNumeroDocumentoNFSe = true;

    // With no document, every document of the source.
    virtual void VisualizarDANFSe(const TNFSe *NFSe = nullptr);
    virtual void ImprimirDANFSe(const TNFSe *NFSe = nullptr);
    virtual void ImprimirDANFSePDF(const TNFSe *NFSe = nullptr);

    // The source's folder rule (literal, issuer CNPJ and state registration, issue date of the first document)
    // over the given folder; the folder itself without a source or documents.
    std::string GetSeparadorPathPDF(const std::string &aFolderBase) const override;

    // Full path of the last PDF written.
    std::string ArquivoPDF;

private:
    // The source steps of a link, with no component involved.
    void LigarFonte(TNFSeDocumentosDANFSe *valor);

    TNFSeDocumentosDANFSe *fZOVaNFSe = nullptr;
    TZOVaNFSe *fComponente = nullptr;
    // The component's documents as a source, while it is linked.
    std::unique_ptr<TNFSeDocumentosDANFSe> fFonteDoComponente;
};
