// pmdfeMDFeR.h - TMDFeR, the reader of an MDF-e XML text, on the tree of its normal form by the MDF-e's namespace
// and local names (a bare MDFe, an mdfeProc, layouts 1.00 and 3.00, the
// revisions "a" and "b") into a freshly created TMDFe.
//
// It copies what it finds; absent values keep the model's defaults. LerXml raises EZOVaLeitorException, before
// reading anything, for a text that is not well-formed XML (a document cut short) or lacks a group its layout
// requires (a processed one its protocol); then "Não encontrei o atributo: Id" / "... versao" when the infMDFe
// attributes are missing, and the conversion error of a malformed date, everything read before staying.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeMDFe.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

class TMDFeR
{
public:
    explicit TMDFeR(TMDFe &AOwner) : MDFe(AOwner) {}

    TLeitor Leitor;
    TMDFe &MDFe;

    bool LerXml();

private:
    // The document's tree (its normal form) and, in it, infMDFe.
    TNoMDFe fArvore;
    const TNoMDFe *fInf = nullptr;
    // Each element's path in the document (from infMDFe's parent down), naming it in a refusal.
    std::unordered_map<const TNoMDFe *, std::string> fCaminhos;
    const std::string &Caminho(const TNoMDFe &no) const;
    // The text of a child of the MDF-e's namespace, its whole number, decimal and date (as TValoresMDFe).
    std::string str(const TNoMDFe &no, std::string_view tag) const;
    // The rows of a group (of one run of them, parte >= 0) from its element.
    template <class G>
    void LerCampos(const TNoMDFe &no, G &v, int parte = -1);
    void LerProp(const TNoMDFe &pai, Tprop &p);
    void LerUnidTransp(const TNoMDFe &pai, TinfUnidTranspCTeCollection &l);
    void LerPeri(const TNoMDFe &pai, TPeriCTeCollection &l);
    void LerValePed(const TNoMDFe &pai, TvalePed &v);
    void LerLacres(const TNoMDFe &pai, const char *grupo, TlacresCollection &l);
    void ConferirCompleto();
    void ConferirNadaPerdido();
    // One group of the document each, in the layout's order.
    void LerAtributos();
    void LerIde();
    void LerEmit();
    void LerRodo();
    void LerInfANTT(const TNoMDFe &no, TinfANTT &a);
    void LerInfPag(const TNoMDFe &pai, TinfPagCollection &lista);
    template <class V>
    void LerVeiculo(const TNoMDFe &no, V &v);
    void LerVeicTracao(const TNoMDFe &no, TveicTracao &v);
    void LerVeicReboque(const TNoMDFe &no, TveicReboqueCollectionItem &v);
    void LerAereo();
    void LerAquav();
    void LerFerrov();
    void LerInfDoc();
    void LerSeg();
    void LerProdPred();
    void LerTot();
    void LerFinais();
    void LerAssinatura();
    void LerProtocolo();
};

} // namespace pmdfe
