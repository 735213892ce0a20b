// ZOVaNFSeDANFSeComponente.h - the NFS-e component as the DANFSe's source: its documents, settings and file names,
// and the component's print calls going through the printer.
#pragma once

#include "fiscal/nfse/component/ZOVaNFSe.h"
#include "printing/nfse/ZOVaNFSeDANFSeClass.h"

// Links a component and a printer for as long as it lives; neither is owned.
// A component freed first leaves the link inert and the printer without a source.
class TLigacaoDANFSe : public TNFSeDocumentosDANFSe, private TAvisoRemocaoNFSe
{
public:
    TLigacaoDANFSe(TZOVaNFSe &Componente, TZOVaNFSeDANFSeClass &DANFSe);
    ~TLigacaoDANFSe() override;
    TLigacaoDANFSe(const TLigacaoDANFSe &) = delete;
    TLigacaoDANFSe &operator=(const TLigacaoDANFSe &) = delete;

    size_t Count() const override { return fVivo ? size_t(fComponente.NotasFiscais().Count()) : 0; }
    const TNFSe &Item(size_t i) const override { return fComponente.NotasFiscais().Items(int(i)).NFSe(); }
    const TConfiguracoesNFSe &Configuracoes() const override { return fComponente.Configuracoes(); }
    std::string GetNumID(const TNFSe &NFSe) const override { return fComponente.GetNumID(&NFSe); }
    void DANFSeLigado(TZOVaNFSeDANFSeClass *DANFSe) override;
    TZOVaNFSe *Componente() const { return fVivo ? &fComponente : nullptr; }

private:
    void ComponenteRemovido() override;
    bool fVivo = true;
    TZOVaNFSe &fComponente;
    TZOVaNFSeDANFSeClass &fDANFSe;
};
