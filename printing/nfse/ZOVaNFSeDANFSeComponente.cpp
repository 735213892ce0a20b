// ZOVaNFSeDANFSeComponente.cpp - the component and its DANFSe, linked both ways.
#include "printing/nfse/ZOVaNFSeDANFSeComponente.h"

TLigacaoDANFSe::TLigacaoDANFSe(TZOVaNFSe &Componente, TZOVaNFSeDANFSeClass &DANFSe)
    : fComponente(Componente), fDANFSe(DANFSe)
{
    // A link the component had before is over: it lets go of its printer and no longer touches the component.
    if (TAvisoRemocaoNFSe *anterior = fComponente.AvisoRemocao(); anterior && anterior != this)
        anterior->ComponenteRemovido();
    // The component's earlier printer drops this component: one printer serves it at a time.
    if (TZOVaNFSeDANFSeClass *antigo = fComponente.DANFSE(); antigo && antigo != &fDANFSe)
        if (const auto *l = dynamic_cast<const TLigacaoDANFSe *>(antigo->ZOVaNFSe());
            l && &l->fComponente == &fComponente)
            antigo->setZOVaNFSe(nullptr);
    fDANFSe.setZOVaNFSe(this);
    fComponente.SetAvisoRemocao(this);
    // One document, or with none every document of the list, printed as the component's provider prints it.
    fComponente.ImprimirPelaDANFSe = [&c = fComponente](TZOVaNFSeDANFSeClass &d, const NotaFiscal *nota, bool pdf) {
        d.Provedor = c.Configuracoes().Geral().Provedor();
        const TNFSe *documento = nota ? &nota->NFSe() : nullptr;
        if (!pdf)
        {
            d.ImprimirDANFSe(documento);
            return std::string();
        }
        d.ImprimirDANFSePDF(documento);
        return d.ArquivoPDF;
    };
}

TLigacaoDANFSe::~TLigacaoDANFSe()
{
    // Only the live link is cut: a link the component or the printer has left touches neither.
    const bool viva = fDANFSe.ZOVaNFSe() == this;
    if (viva)
        fDANFSe.ZOVaNFSeRemovido();
    if (!fVivo)
        return;
    if (fComponente.AvisoRemocao() == this)
        fComponente.SetAvisoRemocao(nullptr);
    if (viva && fComponente.DANFSE() == &fDANFSe)
    {
        fComponente.ImprimirPelaDANFSe = nullptr;
        fComponente.SetDANFSE(nullptr);
    }
}

void TLigacaoDANFSe::ComponenteRemovido()
{
    fVivo = false;
    if (fDANFSe.ZOVaNFSe() == this)
        fDANFSe.ZOVaNFSeRemovido();
}

void TLigacaoDANFSe::DANFSeLigado(TZOVaNFSeDANFSeClass *DANFSe)
{
    if (!fVivo)
        return;
    // The printer left for another source: this component loses it only while it is still its printer.
    if (DANFSe || fComponente.DANFSE() == &fDANFSe)
        fComponente.SetDANFSE(DANFSe);
}
