// ZOVaNFSeDANFSeClass.cpp - the DANFSe printer base.
#include "printing/nfse/ZOVaNFSeDANFSeClass.h"

#include "base/ZOVaUtil.h"
#include "printing/nfse/ZOVaNFSeDANFSeComponente.h"

std::string TListaNFSeDANFSe::GetNumID(const TNFSe &NFSe) const
{
    // A note still without its own number takes the RPS number: RPS 12 of series A gives "12A" in
    // the short form.
    const std::string numero = NFSe.Numero.empty() ? NFSe.IdentificacaoRps.Numero : NFSe.Numero;
    if (!fConfiguracoes.Arquivos().NomeLongoNFSe)
        return numero + NFSe.IdentificacaoRps.Serie;
    const std::string cnpj = NFSe.PrestadorServico.IdentificacaoPrestador.Cnpj.empty()
                                 ? NFSe.Prestador.Cnpj
                                 : NFSe.PrestadorServico.IdentificacaoPrestador.Cnpj;
    // The long form leaves out the series, and a number that does not convert to an integer enters
    // the name as 0.
    return GerarNomeNFSe(fConfiguracoes.WebServices().UFCodigo(), NFSe.DataEmissao.fValue, OnlyNumber(cnpj),
                         StrToInt64Def(numero, 0), 56);
}

TZOVaNFSeDANFSeClass::~TZOVaNFSeDANFSeClass()
{
    // Unlinks through the setter, so the source and the component drop their pointers to this
    // printer before its members go.
    setZOVaNFSe(nullptr);
}

TNFSeDocumentosDANFSe::~TNFSeDocumentosDANFSe()
{
    // The printer may already read another source, and then its link must stay untouched.
    if (fDANFSe && fDANFSe->ZOVaNFSe() == this)
        fDANFSe->ZOVaNFSeRemovido();
}

void TZOVaNFSeDANFSeClass::setZOVaNFSe(TZOVaDFe *componente)
{
    // A null component also casts to null, so the check below refuses only a non-null engine of
    // another type, before any link changes.
    auto *nfse = dynamic_cast<TZOVaNFSe *>(componente);
    if (componente && !nfse)
        throw EZOVaNFSeDANFSe("ZOVaDANFSe.NFSe deve ser do tipo TZOVaNFSe");
    if (nfse)
        nfse->SetDANFSE(this);
    else
        setZOVaNFSe(nullptr);
}

void TZOVaNFSeDANFSeClass::setZOVaNFSe(TNFSeDocumentosDANFSe *valor)
{
    if (valor == fZOVaNFSe)
        return;
    // Cleared before the calls below, so a ComponenteDesligado that comes back from the component
    // finds no match and returns.
    TZOVaNFSe *componente = std::exchange(fComponente, nullptr);
    // Held in a local until the method ends, because LigarFonte still calls the old source.
    const std::unique_ptr<TNFSeDocumentosDANFSe> fonte = std::move(fFonteDoComponente);
    LigarFonte(valor);
    if (componente && componente->DANFSE() == this)
        componente->SetDANFSE(nullptr);
}

void TZOVaNFSeDANFSeClass::ComponenteLigado(TZOVaNFSe &Componente)
{
    if (&Componente == fComponente)
        return;
    TZOVaNFSe *antigo = std::exchange(fComponente, &Componente);
    // The previous adapter must outlive LigarFonte, which tells it that its printer is gone.
    const std::unique_ptr<TNFSeDocumentosDANFSe> fonte =
        std::exchange(fFonteDoComponente, std::make_unique<TFonteDoComponente>(Componente));
    LigarFonte(fFonteDoComponente.get());
    // The component served before keeps no printer that has left it.
    if (antigo && antigo->DANFSE() == this)
        antigo->SetDANFSE(nullptr);
}

void TZOVaNFSeDANFSeClass::ComponenteDesligado(TZOVaNFSe &Componente)
{
    if (&Componente != fComponente)
        return;
    fComponente = nullptr;
    const std::unique_ptr<TNFSeDocumentosDANFSe> fonte = std::move(fFonteDoComponente);
    // The adapter dies on return, so the printer must not go on reading it.
    if (fZOVaNFSe == fonte.get())
        LigarFonte(nullptr);
}

std::string TZOVaNFSeDANFSeClass::ImprimirPeloComponente(const TNFSe *NFSe, bool PDF)
{
    if (fComponente)
        Provedor = fComponente->Configuracoes().Geral().Provedor();
    if (!PDF)
    {
        ImprimirDANFSe(NFSe);
        return {};
    }
    ImprimirDANFSePDF(NFSe);
    return ArquivoPDF;
}

void TZOVaNFSeDANFSeClass::LigarFonte(TNFSeDocumentosDANFSe *valor)
{
    if (valor == fZOVaNFSe)
        return;
    TNFSeDocumentosDANFSe *antigo = fZOVaNFSe;
    // Set before any notification: a source that answers by linking the same value again stops at
    // the comparison above.
    fZOVaNFSe = valor;
    if (antigo && antigo->fDANFSe == this)
    {
        antigo->fDANFSe = nullptr;
        antigo->DANFSeLigado(nullptr);
    }
    if (!valor)
        return;
    // The earlier printer just forgets the source; going through its setter would notify the
    // source of a null printer in the middle of this link.
    if (TZOVaNFSeDANFSeClass *anterior = valor->fDANFSe; anterior && anterior != this)
        anterior->ZOVaNFSeRemovido();
    valor->fDANFSe = this;
    valor->DANFSeLigado(this);
}

void TZOVaNFSeDANFSeClass::VisualizarDANFSe(const TNFSe *)
{
    // Printing exists only in descendants; the base raises the method's name.
    throw EZOVaNFSeDANFSe("VisualizarDANFSe");
}

void TZOVaNFSeDANFSeClass::ImprimirDANFSe(const TNFSe *)
{
    throw EZOVaNFSeDANFSe("ImprimirDANFSe");
}

void TZOVaNFSeDANFSeClass::ImprimirDANFSePDF(const TNFSe *)
{
    throw EZOVaNFSeDANFSe("ImprimirDANFSePDF");
}

std::string TZOVaNFSeDANFSeClass::GetSeparadorPathPDF(const std::string &aFolderBase) const
{
    if (!fZOVaNFSe || fZOVaNFSe->Count() == 0)
        return aFolderBase;
    TArquivosConfNFSe &arquivos = fZOVaNFSe->Configuracoes().Arquivos();
    const TNFSe &primeira = fZOVaNFSe->Item(0);
    const TIdentificacaoPrestador &id = primeira.PrestadorServico.IdentificacaoPrestador;
    // The first document decides the folder for the whole batch; without EmissaoPathNFSe the date
    // is that of printing.
    const TDateTime data = arquivos.EmissaoPathNFSe ? primeira.DataEmissao : Now();
    return arquivos.GetPath(aFolderBase, arquivos.AdicionarLiteral ? fZOVaNFSe->NomeModeloDFe() : std::string(),
                            OnlyNumber(id.Cnpj), OnlyNumber(id.InscricaoEstadual), data);
}
