// ZOVaDFeDANFeReport.h - the DANFE report bases and their text rules (the Manter... operations).
//
// TZOVaDFeDANFeRegras fills the NF-e engine's DANFE seam (TZOVaDFeDANFeReport, whose print entry points it
// leaves to the components) with the document report base, the engine link, the per-document PDF sub-folder
// and the rules that turn parts of a TNFe into printable text. TZOVaNFeDANFEClass adds the A4 settings and
// rules, TZOVaNFeDANFCEClass the receipt settings and the payment description.
//
// Money and quantities of TNFe are fixed point with four decimals; "formatted" below means the mask ",0.00"
// with decimal comma and thousands point unless another mask is named. An item index outside the document's
// items gives an empty text in every item rule. Nothing here raises except the engine link (EZOVaNFeException).
#pragma once

#include <set>
#include <string>

#include "fiscal/nfe/ZOVaNFeMotor.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFe.h"
#include "printing/ZOVaDFeReport.h"

enum TpcnTributos : int
{
    trbNenhum,
    trbNormal,
    trbSeparadamente
};
enum TinfAdcProd : int
{
    infNenhum,
    infDescricao,
    infSeparadamente
};
enum TDescricaoPagamento : int
{
    icaTipo,
    icaBandeira,
    icaAutorizacao
};
using TDescricaoPagamentos = std::set<TDescricaoPagamento>;

enum TDetVeiculo : int
{
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum TDetMedicamento : int
{
    dm_nLote,
    dm_qLote,
    dm_dFab,
    dm_dVal,
    dm_vPMC
};
enum TDetArmamento : int
{
    da_tpArma,
    da_nSerie,
    da_nCano,
    da_descr
};
enum TDetCombustivel : int
{
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE
};
enum TDetRastro : int
{
    dr_nLote,
    dr_qLote,
    dr_dFab,
    dr_dVal,
    dr_cAgreg
};

class TZOVaDFeDANFeRegras : public TZOVaDFeReport, public TZOVaDFeDANFeReport
{
public:
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = true;
    TpcnTributos ImprimeTributos = trbNormal;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;

    // "141240000012345 - 02/05/2024 10:11:12", or the number alone.
    std::string Protocolo;
    bool Cancelada = false;
    Currency vTribFed, vTribEst, vTribMun;
    std::string FonteTributos;
    std::string ChaveTributos;

    // The documents the engine holds; printing with no document given prints them all.
    TNotasFiscais *NotasFiscais = nullptr;
    std::string NomeClasse() const override { return "TZOVaDFeDANFeRegras"; }
    // ImprimirDANFE with Cancelada on, cleared afterwards also when printing fails.
    void ImprimirDANFECancelado(TNFe *NFe = nullptr) override;

    // The engine's file folder for the first held document (literal by model), or the folder unchanged.
    std::string GetSeparadorPathPDF(const std::string &aFolderBase) const override;
    // A carriage return and line feed, or " - ".
    std::string SeparadorDetalhamentos() const;

    std::string ManterCodigo(const std::string &scEAN, const std::string &scProd) const;
    std::string ManterNomeImpresso(const std::string &sXNome, const std::string &sXFant) const;
    std::string ManterUnidades(const std::string &sUCom, const std::string &sUTrib) const;
    std::string ManterQuantidades(double dQCom, double dQTrib) const;
    std::string ManterValoresUnitarios(double dVCom, double dVTrib) const;
    std::string ManterInfAdFisco(const TNFe &ANFe) const;
    std::string TrataDocumento(const std::string &sCNPJCPF) const;
    virtual std::string ManterinfAdProd(const TNFe &aNFE, int inItem) const;
    std::string ManterInfCompl(const TNFe &ANFe) const;
    std::string ManterInfContr(const TNFe &ANFe) const;
    std::string ManterObsFisco(const TNFe &ANFe) const;
    std::string ManterProcreferenciado(const TNFe &ANFe) const;
    std::string ManterVprod(double dVProd, double dvDesc) const;
    std::string ManterXProd(const TNFe &aNFE, int inItem) const;
    std::string ManterCst(TpcnCRT dCRT, TpcnCSOSNIcms dCSOSN, TpcnCSTIcms dCST) const;
    std::string ManterdvTotTrib(double dvTotTrib) const;

protected:
    // The item at inItem, or null outside the list.
    static const TDetCollectionItem *Item(const TNFe &aNFE, int inItem);
};

class TZOVaNFeDANFEClass : public TZOVaDFeDANFeRegras
{
public:
    TImprimirUnidQtdeValor ImprimeValor = iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    bool ExibeResumoCanhoto = true;
    std::string TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    std::set<TDetVeiculo> DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
    std::set<TDetMedicamento> DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
    std::set<TDetArmamento> DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
    std::set<TDetCombustivel> DetCombustiveis{dc_cProdANP, dc_CODIF,   dc_qTemp,     dc_UFCons,
                                              dc_CIDE,     dc_qBCProd, dc_vAliqProd, dc_vCIDE};
    std::set<TDetRastro> DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg};
    bool ExpandirDadosAdicionaisAuto = false;
    TpcnInformacoesDePagamento ExibeCampoDePagamento = eipNunca;
    using TZOVaDFeReport::FormularioContinuo;

    TpcnPercentualTributos TributosPercentual() const { return fTributosPercentual; }
    // Any base but ptPersonalizado clears the personalised percentage.
    void setTributosPercentual(TpcnPercentualTributos valor);
    double TributosPercentualPersonalizado() const { return fTributosPercentualPersonalizado; }
    // Kept only while the base is ptPersonalizado, 0 otherwise.
    void setTributosPercentualPersonalizado(double valor);

    std::string NomeClasse() const override { return "TZOVaNFeDANFEClass"; }

    std::string ManterinfAdProd(const TNFe &aNFE, int inItem) const override;
    std::string ManterValAprox(const TNFe &aNFE, int inItem) const;
    std::string ManterVeiculos(const TNFe &aNFE, int inItem) const;
    std::string ManterMedicamentos(const TNFe &aNFE, int inItem) const;
    std::string ManterArma(const TNFe &aNFE, int inItem) const;
    std::string ManterCombustivel(const TNFe &aNFE, int inItem) const;
    std::string ManterRastro(const TNFe &aNFE, int inItem) const;
    double ManterVDesc(double dvDesc, double dVUnCom, double dQCom) const;
    double ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const;
    std::string ManterDocreferenciados(const TNFe &aNFE) const;
    std::string ManterContingencia(const TNFe &aNFE) const;
    std::string ManterProtocolo(const TNFe &aNFE) const;
    std::string ManterSuframa(const TNFe &aNFE) const;
    std::string ManterPagamentos(const TNFe &aNFE) const;
    std::string ManterInformacoesDadosAdicionais(const TNFe &aNFE) const;
    bool ManterColunaDesconto(double Value) const;

private:
    TpcnPercentualTributos fTributosPercentual = ptValorProdutos;
    double fTributosPercentualPersonalizado = 0;
};

class TZOVaNFeDANFCEClass : public TZOVaDFeDANFeRegras
{
public:
    int LarguraBobina = 302;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    TDescricaoPagamentos DescricaoPagamentos{icaTipo, icaBandeira};
    using TZOVaDFeReport::FormularioContinuo;
    Currency vTroco; // printed when the document itself carries no change
    bool ViaConsumidor = false;

    bool ImprimeEmUmaLinha() const { return fImprimeEmUmaLinha; }
    void setImprimeEmUmaLinha(bool valor); // true turns ImprimeEmDuasLinhas off
    bool ImprimeEmDuasLinhas() const { return fImprimeEmDuasLinhas; }
    void setImprimeEmDuasLinhas(bool valor); // true turns ImprimeEmUmaLinha off

    std::string NomeClasse() const override { return "TZOVaNFeDANFCEClass"; }
    virtual std::string ManterDescricaoPagamentos(const TpagCollectionItem &aPagto) const;

private:
    bool fImprimeEmUmaLinha = false;
    bool fImprimeEmDuasLinhas = false;
};
