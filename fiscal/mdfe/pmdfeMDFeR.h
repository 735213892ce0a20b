// pmdfeMDFeR.h - TMDFeR, the reader of an MDF-e XML text (a bare MDFe, an mdfeProc, layouts 1.00 and 3.00, the
// revisions "a" and "b") into a freshly created TMDFe.
//
// It copies what it finds; absent values keep the model's defaults. LerXml raises EZOVaLeitorException, before
// reading anything, for a text that is not well-formed XML (a document cut short) or lacks a group its layout
// requires (a processed one its protocol); then "Não encontrei o atributo: Id" / "... versao" when the infMDFe
// attributes are missing, and the conversion error of a malformed date, everything read before staying.
#pragma once

#include <string>
#include <string_view>

#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeMDFe.h"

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
    std::string str(std::string_view tag);
    int inteiro(std::string_view tag);
    double decimal(std::string_view tag);
    TDateTime data(TpcnTipoCampo tipo, std::string_view tag);
    void LerProp(int nivel, Tprop &p);
    void LerUnidTransp(int nivel, TinfUnidTranspCTeCollection &l);
    void LerPeri(int nivel, TPeriCTeCollection &l);
    void LerValePed(int nivel, TvalePed &v);
    void LerLacres(int nivel, const char *grupo, TlacresCollection &l);
    // The rows of a group (of one run of them, parte >= 0) from the current group.
    template <class G>
    void LerCampos(G &v, int parte = -1);
    void ConferirCompleto();
    void ConferirNadaPerdido();
    // One group of the document each, in the layout's order.
    void LerAtributos();
    void LerIde();
    void LerEmit();
    void LerRodo();
    void LerInfANTT(TinfANTT &a);
    void LerInfPag(TinfPagCollection &lista);
    template <class V>
    void LerVeiculo(V &v);
    void LerVeicTracao(TveicTracao &v);
    void LerVeicReboque(TveicReboqueCollectionItem &v);
    void LerAereo();
    void LerAquav();
    void LerFerrov();
    void LerInfDoc();
    void LerSeg();
    void LerProdPred();
    void LerTot();
    void LerFinais();
    void LerValoresAssinatura(TSignature &s);
    void LerAssinatura();
    void LerProtocolo();
};

} // namespace pmdfe
