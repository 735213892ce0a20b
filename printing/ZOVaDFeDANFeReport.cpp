// ZOVaDFeDANFeReport.cpp - the DANFE report bases and their text rules.
#include "printing/ZOVaDFeDANFeReport.h"

#include <QString>

#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/ZOVaDFeUtil.h"
#include "reports/ReportFormat.h"

namespace
{

// The result is UTF-8, ready to join the other text. The mask goes through fromLatin1, so masks
// must stay plain ASCII, as the ones used here are.
std::string Fmt(const char *mascara, double valor)
{
    return ReportFormat::FormatFloat(QString::fromLatin1(mascara), valor).toStdString();
}

// Default mask for money and percentages: 1234.5 gives "1.234,50".
std::string Fmt(double valor)
{
    return Fmt(",0.00", valor);
}

// "<label><value>" entries separated by ";" and closed by "; " (nothing when there are none).
template <class Lista, class Texto>
std::string Entradas(const Lista &lista, Texto texto)
{
    // The separator goes before each entry except the first, so two entries become "A: 1;B: 2; ".
    // The closing "; " keeps the next rule's text apart when the results are joined, and an empty
    // list adds nothing to the joined text.
    std::string r;
    for (size_t i = 0; i < lista.Count(); ++i)
        r += (i ? ";" : "") + texto(lista.Items(i));
    return r.empty() ? r : r + "; ";
}

} // namespace

// ----- engine link and PDF folder ---------------------------------------------------------------------------------

std::string TZOVaDFeDANFeRegras::GetSeparadorPathPDF(const std::string &aFolderBase) const
{
    // With no engine or no held document there is no issuer or date to build a sub-folder from.
    // The check must come first, because the next lines read document 0 and the engine settings.
    if (!ZOVaNFe() || !NotasFiscais || NotasFiscais->Count() == 0)
        return aFolderBase;
    const TNFe &nfe = NotasFiscais->Items(0).NFe();
    TArquivosConf &arquivos = ZOVaNFe()->Configuracoes().Arquivos();
    std::string literal;
    // Only the first held document decides the folder, even when several are printed. With
    // AdicionarLiteral off the literal stays empty, and it is still passed in both places of
    // GetPath.
    if (arquivos.AdicionarLiteral)
        literal = nfe.Ide.modelo == 55 ? "NFe" : nfe.Ide.modelo == 65 ? "NFCe" : ZOVaNFe()->GetNomeModeloDFe();
    // The folder date is the document's issue date or the moment of printing, depending on
    // EmissaoPathNFe. With the second choice, reprinting on another day can lead to another
    // folder.
    const TDateTime data = ZOVaNFe()->NFeConf.EmissaoPathNFe ? nfe.Ide.dEmi : Now();
    return arquivos.GetPath(aFolderBase, literal, nfe.Emit.CNPJCPF, nfe.Emit.IE, data, literal);
}

void TZOVaDFeDANFeRegras::ImprimirDANFECancelado(TNFe *NFe)
{
    // ImprimirDANFE takes no cancelled parameter, so this member carries the state and has to be
    // set before the call. It ends false on both exits, whatever it held earlier; otherwise later
    // documents printed by the same object would still be flagged as cancelled.
    Cancelada = true;
    try
    {
        ImprimirDANFE(NFe);
    }
    catch (...)
    {
        // Cleared before rethrowing, so the caller gets the original exception with the report
        // already back to normal.
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

std::string TZOVaDFeDANFeRegras::SeparadorDetalhamentos() const
{
    return QuebraLinhaEmDetalhamentos ? "\r\n" : " - ";
}

// Every item rule starts here and must test for null before reading. The pointer refers into
// aNFE's own list, so it is valid only while that document lives and its items are unchanged.
const TDetCollectionItem *TZOVaDFeDANFeRegras::Item(const TNFe &aNFE, int inItem)
{
    if (inItem < 0 || size_t(inItem) >= aNFE.Det.Count())
        return nullptr;
    return &aNFE.Det.Items(size_t(inItem));
}

// ----- rules of every DANFE ---------------------------------------------------------------------------------------

std::string TZOVaDFeDANFeRegras::ManterCodigo(const std::string &scEAN, const std::string &scProd) const
{
    // The bar code replaces the product code only when the option is on and there is a real one.
    // "SEM GTIN" is the text the NF-e standard uses for a product without a bar code, so it counts
    // as empty.
    const std::string ean = Trim(scEAN);
    if (!ImprimeCodigoEan || ean.empty() || ean == "SEM GTIN")
        return Trim(scProd);
    return ean;
}

std::string TZOVaDFeDANFeRegras::ManterNomeImpresso(const std::string &sXNome, const std::string &sXFant) const
{
    return ImprimeNomeFantasia && !sXFant.empty() ? sXFant : sXNome;
}

// The commercial unit goes on the first line and the taxable one on the second: "CX" and "UN" give
// "CX\r\nUN". ManterQuantidades and ManterValoresUnitarios stack their values in the same order,
// so the three columns read across line by line.
std::string TZOVaDFeDANFeRegras::ManterUnidades(const std::string &sUCom, const std::string &sUTrib) const
{
    const std::string trib = Trim(sUTrib);
    return Trim(sUCom) + (trib.empty() ? "" : "\r\n" + trib);
}

// The second line appears only for a taxable quantity above zero; a zero leaves a single line.
std::string TZOVaDFeDANFeRegras::ManterQuantidades(double dQCom, double dQTrib) const
{
    return FormatarQuantidade(dQCom, true) + (dQTrib > 0 ? "\r\n" + FormatarQuantidade(dQTrib, true) : "");
}

std::string TZOVaDFeDANFeRegras::ManterValoresUnitarios(double dVCom, double dVTrib) const
{
    return FormatarValorUnitario(dVCom) + (dVTrib > 0 ? "\r\n" + FormatarValorUnitario(dVTrib) : "");
}

std::string TZOVaDFeDANFeRegras::ManterInfAdFisco(const TNFe &ANFe) const
{
    std::string r = ANFe.InfAdic.infAdFisco;
    // The separator is added only when complementary text exists and the tax text does not already
    // end in one: "A" becomes "A; ", while "A;" stays as it is.
    if (!r.empty() && !ANFe.InfAdic.infCpl.empty() && r.back() != ';')
        r += "; ";
    return r;
}

std::string TZOVaDFeDANFeRegras::TrataDocumento(const std::string &sCNPJCPF) const
{
    if (sCNPJCPF.empty())
        return "";
    // The length alone tells the two documents apart, so the number must arrive as bare digits. A
    // punctuated CPF such as "000.000.000-00" also has 14 characters and would be taken for a
    // CNPJ.
    return sCNPJCPF.size() == 14 ? " CNPJ: " + FormatarCNPJ(sCNPJCPF) : " CPF: " + FormatarCPF(sCNPJCPF);
}

std::string TZOVaDFeDANFeRegras::ManterinfAdProd(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    // Text is produced only for infDescricao, the setting that puts the additional information
    // inside the description. The other two settings give an empty result here.
    if (!det || ExibeInforAdicProduto != infDescricao)
        return "";
    const std::string r = StringReplace(Trim(det->infAdProd), ";", SeparadorDetalhamentos());
    // The leading separator detaches the text from the product name, which ManterXProd puts
    // directly in front of it. Empty information adds no separator, so the name does not gain a
    // blank line.
    return r.empty() ? r : SeparadorDetalhamentos() + r;
}

std::string TZOVaDFeDANFeRegras::ManterInfCompl(const TNFe &ANFe) const
{
    return ANFe.InfAdic.infCpl;
}

std::string TZOVaDFeDANFeRegras::ManterInfContr(const TNFe &ANFe) const
{
    if (!ImprimeInfContr)
        return "";
    return Entradas(ANFe.InfAdic.obsCont, [](const TObservacao &o) { return o.xCampo + ": " + o.xTexto; });
}

std::string TZOVaDFeDANFeRegras::ManterObsFisco(const TNFe &ANFe) const
{
    return Entradas(ANFe.InfAdic.obsFisco, [](const TObservacao &o) { return o.xCampo + ": " + o.xTexto; });
}

std::string TZOVaDFeDANFeRegras::ManterProcreferenciado(const TNFe &ANFe) const
{
    return Entradas(ANFe.InfAdic.procRef, [](const TprocRefCollectionItem &p) {
        return "PROCESSO OU ATO CONCESSÓRIO Nº: " + p.nProc + " - ORIGEM: " + indProcToDescrStr(p.indProc);
    });
}

std::string TZOVaDFeDANFeRegras::ManterVprod(double dVProd, double dvDesc) const
{
    // With a product value of 100 and a discount of 10, this gives "90,00" when
    // ImprimeTotalLiquido is on and "100,00" when it is off.
    return Fmt(ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

std::string TZOVaDFeDANFeRegras::ManterXProd(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    // ManterinfAdProd is virtual, so on an A4 report this call also brings the approximate taxes
    // and the vehicle, medicine, batch, weapon and fuel details. No separator is added here
    // because those texts begin with their own.
    return det ? det->Prod.xProd + ManterinfAdProd(aNFE, inItem) : "";
}

std::string TZOVaDFeDANFeRegras::ManterCst(TpcnCRT dCRT, TpcnCSOSNIcms dCSOSN, TpcnCSTIcms dCST) const
{
    // Issuers under Simples Nacional classify ICMS by CSOSN and the others by CST, so only one of
    // the two codes passed in is used.
    return dCRT == crtSimplesNacional ? CSOSNIcmsToStr(dCSOSN) : CSTICMSToStr(dCST);
}

std::string TZOVaDFeDANFeRegras::ManterdvTotTrib(double dvTotTrib) const
{
    // With the option off the text is "0,00", not empty.
    return Fmt(ExibeTotalTributosItem ? dvTotTrib : 0);
}

// ----- A4 DANFE ---------------------------------------------------------------------------------------------------

void TZOVaNFeDANFEClass::setTributosPercentual(TpcnPercentualTributos valor)
{
    fTributosPercentual = valor;
    if (valor != ptPersonalizado)
        fTributosPercentualPersonalizado = 0;
}

void TZOVaNFeDANFEClass::setTributosPercentualPersonalizado(double valor)
{
    // Order matters: choose ptPersonalizado through setTributosPercentual first. Setting 12.5
    // while another base is active stores 0, and changing the base later does not bring the 12.5
    // back.
    fTributosPercentualPersonalizado = fTributosPercentual == ptPersonalizado ? valor : 0;
}

std::string TZOVaNFeDANFEClass::ManterinfAdProd(const TNFe &aNFE, int inItem) const
{
    if (!Item(aNFE, inItem))
        return "";
    // The approximate taxes come first, then the item's own information, then the specific
    // details. The base version is called by its qualified name; an unqualified call would come
    // back to this override and recurse without end.
    std::string r = ManterValAprox(aNFE, inItem) + TZOVaDFeDANFeRegras::ManterinfAdProd(aNFE, inItem);
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(aNFE, inItem) + ManterMedicamentos(aNFE, inItem) + ManterRastro(aNFE, inItem) +
             ManterArma(aNFE, inItem) + ManterCombustivel(aNFE, inItem);
    return r;
}

std::string TZOVaNFeDANFEClass::ManterValAprox(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    if (!det || !ExibeTotalTributosItem || det->Imposto.vTotTrib == Currency())
        return "";
    const TProd &p = det->Prod;
    double base = p.vProd.toDouble();
    // Only ptValorNF widens the base with freight, other expenses, insurance, IPI and ICMS-ST; the
    // other settings measure against the product value alone. For tax 33, product 100 and freight
    // 10, the result reads "33,00 (30,00%)" under ptValorNF and "33,00 (33,00%)" otherwise.
    if (fTributosPercentual == ptValorNF)
        base += (p.vFrete + p.vOutro + p.vSeg + det->Imposto.IPI.vIPI + det->Imposto.ICMS.vICMSST).toDouble();
    const double trib = det->Imposto.vTotTrib.toDouble();
    std::string r = SeparadorDetalhamentos() + "Val Aprox Tributos: " + Fmt(trib);
    // A zero base would divide by zero, so the amount is then printed without a percentage.
    if (base != 0)
        r += " (" + Fmt(trib * 100 / base) + "%)";
    return r;
}

std::string TZOVaNFeDANFEClass::ManterVeiculos(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    // The chassis number is what marks an item as a vehicle; without it the whole block is left
    // out, even if other vehicle fields are filled.
    if (!det || det->Prod.veicProd.chassi.empty())
        return "";
    const TveicProd &v = det->Prod.veicProd;
    // One row per member, in the enumeration's order.
    const std::pair<const char *, std::string> linhas[] = {
        {"TIPO DA OPERAÇÃO: ", VeiculosTipoOperStr(v.tpOP)},
        {"CHASSI: ", v.chassi},
        {"CÓDIGO DA COR: ", v.cCor},
        {"NOME DA COR: ", v.xCor},
        {"POTÊNCIA DO MOTOR: ", v.pot},
        {"CILINDRADAS: ", v.Cilin},
        {"PESO LÍQUIDO: ", v.pesoL},
        {"PESO BRUTO: ", v.pesoB},
        {"NÚMERO DE SÉRIE: ", v.nSerie},
        {"COMBUSTÍVEL: ", VeiculosCombustivelStr(v.tpComb)},
        {"NÚMERO DO MOTOR: ", v.nMotor},
        {"CAP. MÁX. TRAÇÃO: ", v.CMT},
        {"DISTÂNCIA ENTRE EIXOS: ", v.dist},
        {"ANO DO MODELO: ", std::to_string(v.anoMod)},
        {"ANO DE FABRICAÇÃO: ", std::to_string(v.anoFab)},
        {"TIPO DE PINTURA: ", v.tpPint},
        {"TIPO DE VEÍCULO: ", VeiculosTipoStr(v.tpVeic)},
        {"ESPÉCIE DO VEÍCULO: ", VeiculosEspecieStr(v.espVeic)},
        {"VIN (CHASSI): ", VeiculosVinStr(v.VIN)},
        {"CONDIÇÃO DO VEÍCULO: ", VeiculosCondicaoStr(v.condVeic)},
        {"CÓDIGO MARCA MODELO: ", v.cMod},
        {"CÓDIGO COR DENATRAN: ", VeiculosCorDENATRANStr(v.cCorDENATRAN)},
        {"CAPACIDADE MÁXIMA DE LOTAÇÃO: ", std::to_string(v.lota)},
        {"RESTRIÇÃO: ", VeiculosRestricaoStr(v.tpRest)},
    };
    const std::string S = SeparadorDetalhamentos();
    std::string r = S;
    // The enumeration value is also the row index: dv_chassi is 1 and picks the second row. A new
    // TDetVeiculo member therefore needs its row at the same position, and the loop's end must
    // move if it is placed after dv_tpRest. Otherwise labels shift or the array is read out of
    // bounds.
    for (int m = dv_tpOp; m <= dv_tpRest; ++m)
        if (DetVeiculos.contains(TDetVeiculo(m)))
            r += linhas[m].first + linhas[m].second + S;
    return r;
}

std::string TZOVaNFeDANFEClass::ManterMedicamentos(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    if (!det || det->Prod.med.Count() == 0)
        return "";
    const std::string S = SeparadorDetalhamentos();
    std::string r = S;
    for (const TmedCollectionItem &m : det->Prod.med)
    {
        // From layout 4.00 on, the ANVISA code is printed regardless of DetMedicamentos, and the
        // batch fields are skipped. Batches of those documents sit in the item's rastro list,
        // which ManterRastro prints.
        if (aNFE.infNFe.GetVersao() >= 4.00)
            r += "C.P. ANVISA " + m.cProdANVISA + S;
        else
        {
            if (DetMedicamentos.contains(dm_nLote))
                r += "LOTE: " + m.nLote + S;
            if (DetMedicamentos.contains(dm_qLote))
                r += "QTD: " + Fmt(",0.000", m.qLote.toDouble()) + S;
            if (DetMedicamentos.contains(dm_dFab))
                r += "FAB: " + DateToStr(m.dFab) + S;
            if (DetMedicamentos.contains(dm_dVal))
                r += "VAL: " + DateToStr(m.dVal) + S;
        }
        // The maximum consumer price belongs to both layouts, so it stays outside the version
        // branch. A zero price is omitted.
        if (DetMedicamentos.contains(dm_vPMC) && m.vPMC > Currency())
            r += "PMC: R$" + Fmt(m.vPMC.toDouble()) + S;
    }
    return r;
}

std::string TZOVaNFeDANFEClass::ManterArma(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    if (!det || det->Prod.arma.Count() == 0)
        return "";
    const std::string S = SeparadorDetalhamentos();
    // The block opens with a separator and each line closes with one, so blocks can be joined
    // without a check between them. All weapons of the item run on in one block.
    std::string r = S;
    for (const TarmaCollectionItem &a : det->Prod.arma)
    {
        if (DetArmamentos.contains(da_tpArma))
            r += "TIPO DE ARMA: " + ArmaTipoStr(a.tpArma) + S;
        if (DetArmamentos.contains(da_nSerie))
            r += "No. SÉRIE ARMA: " + a.nSerie + S;
        if (DetArmamentos.contains(da_nCano))
            r += "No. SÉRIE CANO: " + a.nCano + S;
        if (DetArmamentos.contains(da_descr))
            r += "DESCRIÇÃO ARMA: " + a.descr + S;
    }
    return r;
}

std::string TZOVaNFeDANFEClass::ManterCombustivel(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    // A positive ANP product code marks the item as fuel. Without it nothing is printed, not even
    // the pump readings further down.
    if (!det || det->Prod.comb.cProdANP <= 0)
        return "";
    const TComb &c = det->Prod.comb;
    const std::string S = SeparadorDetalhamentos();
    std::string r = S;
    const auto com = [&](TDetCombustivel m) { return DetCombustiveis.contains(m); };
    if (com(dc_cProdANP))
        r += "CÓD. PRODUTO ANP: " + std::to_string(c.cProdANP) + S;
    if (com(dc_CODIF) && !c.CODIF.empty())
        r += "AUTORIZAÇÃO/CODIF: " + c.CODIF + S;
    if (com(dc_qTemp) && c.qTemp > Currency())
        r += "QTD. FATURADA TEMP. AMBIENTE: " + Fmt(",0.0000", c.qTemp.toDouble()) + S;
    if (com(dc_UFCons))
        r += "UF DE CONSUMO: " + c.UFcons + S;
    // The CIDE lines depend on a taxed quantity above zero. Within the group each line still
    // follows its own member of DetCombustiveis.
    if (c.CIDE.qBCProd > Currency())
    {
        if (com(dc_qBCProd))
            r += "BASE DE CÁLCULO CIDE: " + Fmt(",0.0000", c.CIDE.qBCProd.toDouble()) + S;
        if (com(dc_vAliqProd))
            r += "ALÍQUOTA CIDE: " + Fmt(",0.0000", c.CIDE.vAliqProd.toDouble()) + S;
        if (com(dc_vCIDE))
            r += "VALOR CIDE: " + Fmt(c.CIDE.vCIDE.toDouble()) + S;
    }
    const Tencerrante &e = c.encerrante;
    // The pump meter readings appear whenever a nozzle number is given and no member of
    // DetCombustiveis switches them off. The pump number is optional; tank, opening and closing
    // readings are written together.
    if (e.nBico > 0)
    {
        r += "ENCERRANTE" + S + "BICO: " + std::to_string(e.nBico) + S;
        if (e.nBomba > 0)
            r += "BOMBA: " + std::to_string(e.nBomba) + S;
        r += "TANQUE: " + std::to_string(e.nTanque) + S;
        r += "NO INÍCIO: " + Fmt(",0.000", e.vEncIni.toDouble()) + S;
        r += "NO FINAL: " + Fmt(",0.000", e.vEncFin.toDouble()) + S;
    }
    return r;
}

std::string TZOVaNFeDANFEClass::ManterRastro(const TNFe &aNFE, int inItem) const
{
    const TDetCollectionItem *det = Item(aNFE, inItem);
    // The empty set is tested here because the block starts with a separator: with no field chosen
    // it would otherwise add a blank line to the description.
    if (!det || DetRastros.empty() || det->Prod.rastro.Count() == 0)
        return "";
    const std::string S = SeparadorDetalhamentos();
    std::string r = S;
    for (const TRastroCollectionItem &t : det->Prod.rastro)
    {
        if (DetRastros.contains(dr_nLote))
            r += "LOTE: " + t.nLote + S;
        if (DetRastros.contains(dr_qLote))
            r += "QTD: " + Fmt(t.qLote.toDouble()) + S;
        if (DetRastros.contains(dr_dFab))
            r += "FAB: " + FormatDateTime("dd/mm/yyyy", t.dFab) + S;
        if (DetRastros.contains(dr_dVal))
            r += "VAL: " + FormatDateTime("dd/mm/yyyy", t.dVal) + S;
        if (DetRastros.contains(dr_cAgreg) && !t.cAgreg.empty())
            r += "C.AGREGAÇÃO: " + t.cAgreg + S;
    }
    return r;
}

double TZOVaNFeDANFEClass::ManterVDesc(double dvDesc, double dVUnCom, double dQCom) const
{
    if (!ImprimeDescPorPercentual)
        return dvDesc;
    // The discount becomes a percentage of the gross item value: 5 on 5 units at 10 gives 5 * 100
    // / 50 = 10. Requiring all three values above zero also rules out a division by zero. The
    // caller must know from ImprimeDescPorPercentual whether it received a percentage or an
    // amount.
    if (dvDesc > 0 && dVUnCom > 0 && dQCom > 0)
        return dvDesc * 100 / (dVUnCom * dQCom);
    return 0;
}

double TZOVaNFeDANFEClass::ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const
{
    // For tax 18, products 100 and invoice total 120, the result is 18 by products and 15 by
    // total. A base of zero or less gives 0, and the personalised figure ignores all three
    // arguments.
    switch (fTributosPercentual)
    {
    case ptValorProdutos: return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
    case ptValorNF: return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
    case ptPersonalizado: return fTributosPercentualPersonalizado;
    }
    return 0;
}

std::string TZOVaNFeDANFEClass::ManterDocreferenciados(const TNFe &aNFE) const
{
    if (!ExibeDadosDocReferenciados || aNFE.Ide.NFref.Count() == 0)
        return "";
    std::string r;
    // Side by side: a label already written gets only ", (value)".
    const auto junta = [&r](const std::string &rotulo, const std::string &valor) {
        if (r.empty())
            r = rotulo;
        else if (r.find(rotulo) != std::string::npos)
            r += ", ";
        else
            r += ", " + rotulo;
        r += "(" + valor + ")";
    };
    // The checks are independent, not alternatives: each reference field that is filled writes its
    // own entry. Two NF-e keys followed by a CT-e key read "NFe Ref.:(k1), (k2), CTe Ref.:(k3)".
    for (const TNFrefCollectionItem &ref : aNFE.Ide.NFref)
    {
        if (!ref.refNFe.empty())
        {
            // In the access key the document model follows the state (2 digits), year and month
            // (4) and CNPJ (14), so it starts at offset 20. A key shorter than 22 characters
            // leaves the model empty and is labelled as an NF-e.
            const std::string modelo = ref.refNFe.size() >= 22 ? ref.refNFe.substr(20, 2) : "";
            junta(modelo == "59"   ? "CFe-SAT Ref.:"
                  : modelo == "65" ? "NFCe Ref.:"
                                   : "NFe Ref.:",
                  ZOVaDFeUtil::FormatarChaveAcesso(ref.refNFe));
        }
        if (!ref.refCTe.empty())
            junta("CTe Ref.:", ZOVaDFeUtil::FormatarChaveAcesso(ref.refCTe));
        if (ref.RefECF.modelo != ECFModRefVazio)
            junta("ECF Ref.:", "modelo: " + ECFModRefToStr(ref.RefECF.modelo) + " ECF: " + ref.RefECF.nECF +
                                   " COO: " + ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.empty())
            junta("NF Ref.:",
                  "série: " + std::to_string(ref.RefNF.serie) + " número: " + std::to_string(ref.RefNF.nNF) +
                      " emit: " + FormatarCNPJ(ref.RefNF.CNPJ) + " modelo: " + std::to_string(ref.RefNF.modelo));
        if (ref.RefNFP.nNF > 0)
            junta("NFP Ref.:", "série: " + std::to_string(ref.RefNFP.serie) +
                                   " número: " + std::to_string(ref.RefNFP.nNF) + " modelo: " + ref.RefNFP.modelo +
                                   " emit: " + FormatarCNPJouCPF(ref.RefNFP.CNPJCPF) + " IE: " + ref.RefNFP.IE +
                                   " UF: " + CUFtoUF(ref.RefNFP.cUF));
    }
    // The separator closes the list only if something was written, as entries with no recognised
    // reference leave the text empty.
    return r.empty() ? r : r + SeparadorDetalhamentos();
}

std::string TZOVaNFeDANFEClass::ManterContingencia(const TNFe &aNFE) const
{
    switch (aNFE.Ide.tpEmis)
    {
    case teNormal: return "";
    case teDPEC:
    {
        // A date value of zero means no contingency start was given. A space then stands in its
        // place, and likewise for an empty reason, so the labels are still printed.
        const std::string inicio = aNFE.Ide.dhCont.value() == 0 ? " " : DateTimeToStr(aNFE.Ide.dhCont);
        const std::string motivo = aNFE.Ide.xJust.empty() ? " " : aNFE.Ide.xJust;
        return "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
               "DATA/HORA INÍCIO: " +
               inicio + ";MOTIVO CONTINGÊNCIA: " + motivo + ";";
    }
    // Every emission type other than normal and DPEC shares this general notice. The ";" marks in
    // both texts become line breaks in ManterInformacoesDadosAdicionais.
    default: return "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;";
    }
}

std::string TZOVaNFeDANFEClass::ManterProtocolo(const TNFe &aNFE) const
{
    // The protocol is written only for these two contingency types, and only once the document has
    // status 100, the tax authority's code for authorised use. In all other cases the text is
    // empty.
    if ((aNFE.Ide.tpEmis != teContingencia && aNFE.Ide.tpEmis != teFSDA) || aNFE.procNFe.cStat != 100)
        return "";
    return "PROTOCOLO DE AUTORIZAÇÃO DE USO: " + aNFE.procNFe.nProt + " " + DateTimeToStr(aNFE.procNFe.dhRecbto);
}

std::string TZOVaNFeDANFEClass::ManterSuframa(const TNFe &aNFE) const
{
    return aNFE.Dest.ISUF.empty() ? "" : "INSCRIÇÃO SUFRAMA: " + aNFE.Dest.ISUF;
}

std::string TZOVaNFeDANFEClass::ManterPagamentos(const TNFe &aNFE) const
{
    if (ExibeCampoDePagamento != eipAdicionais || aNFE.pag.Count() == 0)
        return "";
    std::string r;
    // The first payment opens the bracket and later ones follow after a comma, giving
    // "Pagamento(s): (X R$10,00, Y R$5,00)". The bracket is closed after the loop; the count check
    // above guarantees that it was opened.
    for (const TpagCollectionItem &p : aNFE.pag)
        r +=
            (r.empty() ? "Pagamento(s): (" : ", ") + FormaPagamentoToDescricao(p.tPag) + " R$" + Fmt(p.vPag.toDouble());
    return r + ")" + SeparadorDetalhamentos();
}

std::string TZOVaNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe &aNFE) const
{
    // The order of this sum is the order on the printed page. Each rule returns an empty text when
    // it does not apply, so no conditions are needed here.
    const std::string r = ManterProtocolo(aNFE) + ManterSuframa(aNFE) + ManterPagamentos(aNFE) +
                          ManterDocreferenciados(aNFE) + ManterInfAdFisco(aNFE) + ManterObsFisco(aNFE) +
                          ManterProcreferenciado(aNFE) + ManterInfContr(aNFE) + ManterInfCompl(aNFE) +
                          ManterContingencia(aNFE);
    // Done once on the joined text, so semicolons inside the document's own notes break lines just
    // like those the rules add. A rule that needs a literal ";" on paper cannot get one through
    // here.
    return StringReplace(r, ";", "\r\n");
}

bool TZOVaNFeDANFEClass::ManterColunaDesconto(double Value) const
{
    switch (ImprimeDescAcrescItem)
    {
    case idaiNunca: return false;
    // A column fed with 0 disappears under idaiComValor but stays under idaiSempre.
    case idaiComValor: return Value > 0;
    case idaiSempre: return true;
    }
    return true;
}

// ----- DANFCE -----------------------------------------------------------------------------------------------------

void TZOVaNFeDANFCEClass::setImprimeEmUmaLinha(bool valor)
{
    // The two layouts exclude each other, but both may be off. Turning one off does not turn the
    // other on. The fields are written directly, since calling the other setter is not needed to
    // clear its flag.
    fImprimeEmUmaLinha = valor;
    if (valor)
        fImprimeEmDuasLinhas = false;
}

void TZOVaNFeDANFCEClass::setImprimeEmDuasLinhas(bool valor)
{
    fImprimeEmDuasLinhas = valor;
    if (valor)
        fImprimeEmUmaLinha = false;
}

std::string TZOVaNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem &aPagto) const
{
    std::string bandeira, autorizacao;
    const bool cartao = aPagto.tPag == fpCartaoCredito || aPagto.tPag == fpCartaoDebito;
    // Brand and authorisation are gathered only for credit and debit cards, and then only if the
    // payment was integrated or has an authorisation code. Other payments leave both texts empty.
    if (cartao && (aPagto.tpIntegra == tiPagIntegrado || !aPagto.cAut.empty()))
    {
        bandeira = BandeiraCartaoToDescStr(aPagto.tBand);
        autorizacao = "- Aut: " + aPagto.cAut;
    }
    std::string r;
    if (DescricaoPagamentos.contains(icaTipo))
        r += FormaPagamentoToDescricao(aPagto.tPag) + " ";
    // The space is added even when the brand is empty, so a cash payment with the default options
    // ends in two spaces. Code that aligns or compares this text must allow for them.
    if (DescricaoPagamentos.contains(icaBandeira))
        r += bandeira + " ";
    if (DescricaoPagamentos.contains(icaAutorizacao))
        r += autorizacao;
    return r;
}
