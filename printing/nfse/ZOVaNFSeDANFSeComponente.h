// ZOVaNFSeDANFSeComponente.h - the NFS-e component as the DANFSe's source: its documents, settings and file names,
// and the component's print calls going through the printer.
#pragma once

#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "printing/nfse/ZOVaNFSeDANFSeClass.h"

// Links a component and a printer for as long as it lives; neither is owned.
class TLigacaoDANFSe : public TNFSeDocumentosDANFSe
{
public:
    TLigacaoDANFSe(TZOVaNFSe &Componente, TZOVaNFSeDANFSeClass &DANFSe);
    ~TLigacaoDANFSe() override;
    TLigacaoDANFSe(const TLigacaoDANFSe &) = delete;
    TLigacaoDANFSe &operator=(const TLigacaoDANFSe &) = delete;

    size_t Count() const override { return size_t(fComponente.NotasFiscais().Count()); }
    const TNFSe &Item(size_t i) const override { return fComponente.NotasFiscais().Items(int(i)).NFSe(); }
    const TConfiguracoesNFSe &Configuracoes() const override { return fComponente.Configuracoes(); }
    std::string GetNumID(const TNFSe &NFSe) const override { return fComponente.GetNumID(&NFSe); }
    void DANFSeLigado(TZOVaNFSeDANFSeClass *DANFSe) override;

private:
    TZOVaNFSe &fComponente;
    TZOVaNFSeDANFSeClass &fDANFSe;
};
