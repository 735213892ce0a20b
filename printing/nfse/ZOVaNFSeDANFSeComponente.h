// ZOVaNFSeDANFSeComponente.h - the NFS-e component as the DANFSe's source: its documents, settings and file names.
#pragma once

#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "printing/nfse/ZOVaNFSeDANFSeClass.h"

// Held by the printer while the component is linked; the component is not owned.
class TFonteDoComponente : public TNFSeDocumentosDANFSe
{
public:
    explicit TFonteDoComponente(TZOVaNFSe &Componente) : fComponente(Componente) {}

    size_t Count() const override { return size_t(fComponente.NotasFiscais().Count()); }
    const TNFSe &Item(size_t i) const override { return fComponente.NotasFiscais().Items(int(i)).NFSe(); }
    const TConfiguracoesNFSe &Configuracoes() const override { return fComponente.Configuracoes(); }
    std::string GetNumID(const TNFSe &NFSe) const override { return fComponente.GetNumID(&NFSe); }
    std::string NomeModeloDFe() const override { return fComponente.GetNomeModeloDFe(); }

private:
    TZOVaNFSe &fComponente;
};
