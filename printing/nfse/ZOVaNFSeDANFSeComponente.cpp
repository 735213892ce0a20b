// ZOVaNFSeDANFSeComponente.cpp - the component and its DANFSe, linked both ways.
#include "printing/nfse/ZOVaNFSeDANFSeComponente.h"

TLigacaoDANFSe::TLigacaoDANFSe(TZOVaNFSe &Componente, TZOVaNFSeDANFSeClass &DANFSe)
    : fComponente(Componente), fDANFSe(DANFSe)
{
    fDANFSe.setZOVaNFSe(this);
    // One document, or with none every document of the list.
    fComponente.ImprimirPelaDANFSe = [](TZOVaNFSeDANFSeClass &d, const NotaFiscal *nota, bool pdf) {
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
    fComponente.ImprimirPelaDANFSe = nullptr;
    if (fDANFSe.ZOVaNFSe() == this)
        fDANFSe.setZOVaNFSe(nullptr);
    fComponente.SetDANFSE(nullptr);
}
