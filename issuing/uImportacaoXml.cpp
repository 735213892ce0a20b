// uImportacaoXml: the bulk import of issued XML (see the header).
#include "issuing/uImportacaoXml.h"
#include "core/data/DBNovoId.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/pcnConversao.h"
#include "issuing/unDmNfeConversao.h"
#include "issuing/unDmNfeEspelho.h"
#include "issuing/unDmNfeTabelas.h"
#include "core/data/DBConnection.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/pcnNFeICMS.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace
{
// The text is taken as UTF-8, which is what fromStdString expects, so accented names reach the
// mirror as they stood in the document.
QString t(const std::string &s)
{
    return QString::fromStdString(s);
}
// Carries a monetary or percentage value over through the implicit conversion to TDecimal, so the
// row fields are filled without passing through a floating-point variable here.
TDecimal d(const Currency &c)
{
    return c;
}
// Turns an enumerated value into the numeric code of its column by way of its text converter. A
// text such as "01" becomes 1, losing its leading zero, and an empty or non-numeric text becomes
// 0, since toInt gives 0 when it fails. Columns that must keep the leading zero take the
// converter's text through t instead.
template <class E>
int codigo(std::string (*conv)(E), E v)
{
    return QString::fromStdString(conv(v)).toInt();
}
// A column of the ICMS mirror row named by the group's rows; one the table lacks is a slip in the rows.
const TColunaNfe &ColunaDoIcms(std::string_view nome)
{
    // The column must exist and be numeric, because the caller writes an amount into it as text.
    // The exception leaves grava before the commit and is reported by InsereXml as a failed
    // import, so a wrong row cannot quietly drop an amount.
    const TColunaNfe *col = ColunaNfe(TNfe_det_prod_icms::Tabela(), nome);
    if (!col || col->tipo != TTipoColunaNfe::Numero)
        throw std::logic_error("Coluna " + std::string(nome) + " fora da tabela nfe_det_prod_icms");
    return *col;
}
// Keeps the day and drops the time of day; the columns filled through it hold dates.
QDate data(TDateTime v)
{
    return DataHoraQt(v).date();
}

// Decides by the last three characters of the name. Counting and importing share this test, so the
// progress total and the files visited follow the same rule.
bool ehXml(const std::filesystem::path &p)
{
    const std::string nome = p.filename().string();
    // The length is tested first because size() is unsigned: for a two-character name, size() - 3
    // would wrap to a huge position and compare would throw.
    return nome.size() >= 3 && nome.compare(nome.size() - 3, 3, "xml") == 0;
}

// Like the other helpers here, it adds a row to the document in memory with an id already drawn.
// Nothing is inserted at this point; GravaDocumentoNfe writes the collected rows at the end. The
// caller has checked that the item has a vehicle.
void gravaVeiculo(TDBConnection &c, TDocumentoNfe &doc, const TveicProd &v, int idProd)
{
    TNfe_det_prod_veicprod &r = doc.nfe_det_prod_veicprod.emplace_back();
    r.id = NovoIdNfe<TNfe_det_prod_veicprod>(c);
    r.id_nfe_det_prod = idProd;
    r.tpop = codigo(tpOPToStr, v.tpOP);
    r.chassi = t(v.chassi);
    r.ccor = t(v.cCor);
    r.xcor = t(v.xCor);
    r.pot = t(v.pot);
    r.cilin = t(v.Cilin);
    r.pesol = t(v.pesoL);
    r.pesob = t(v.pesoB);
    r.nserie = t(v.nSerie);
    r.tpcomb = t(v.tpComb);
    r.nmotor = t(v.nMotor);
    r.cmt = t(v.CMT);
    r.dist = t(v.dist);
    r.anomod = QString::number(v.anoMod);
    r.anofab = QString::number(v.anoFab);
    r.tppint = t(v.tpPint);
    r.tpveic = v.tpVeic;
    r.espveic = v.espVeic;
    r.vin = t(v.VIN);
    r.condveic = codigo(condVeicToStr, v.condVeic);
    // The column is an integer, so the code is cut to nine characters: 999999999 still fits an
    // int, while a ten-digit number may not, and toInt would then give 0. An empty code leaves the
    // column unset instead of storing 0.
    if (!fRemoveChar(TextoQt(v.cMod)).isEmpty())
        r.cmod = fRemoveChar(TextoQt(v.cMod)).left(9).toInt();
    if (!fRemoveChar(TextoQt(v.cCorDENATRAN)).isEmpty())
        r.ccordenatran = fRemoveChar(TextoQt(v.cCorDENATRAN)).left(9).toInt();
    r.lota = v.lota;
    r.tprest = v.tpRest;
}

// The special groups of one item (import declarations with their additions, vehicle, medicines, arms, fuel),
// each row under the item's nfe_det_prod row `idProd`.
void gravaDI(TDBConnection &c, TDocumentoNfe &doc, const TProd &p, int idProd)
{
    // A declaration's id is drawn before its additions are visited, since they refer to it. An
    // item without declarations adds no rows.
    for (const auto &di : p.DI)
    {
        TNfe_det_prod_di &r = doc.nfe_det_prod_di.emplace_back();
        r.id = NovoIdNfe<TNfe_det_prod_di>(c);
        r.id_nfe_det_prod = idProd;
        r.ndi = t(di.nDi);
        r.ddi = data(di.dDi);
        r.xlocdesemb = t(di.xLocDesemb);
        r.ufdesemb = t(di.UFDesemb);
        r.ddesemb = data(di.dDesemb);
        r.cexportador = t(di.cExportador);
        r.tpviatransp = codigo(TipoViaTranspToStr, di.tpViaTransp);
        r.vafrmm = d(di.vAFRMM);
        r.tpintermedio = codigo(TipoIntermedioToStr, di.tpIntermedio);
        r.CNPJ = fRemoveChar(TextoQt(di.CNPJ));
        r.ufterceiro = t(di.UFTerceiro);
        for (const auto &ad : di.adi)
        {
            // The additions go to a list of their own, so the reference r to the declaration row
            // stays valid while this inner loop appends.
            TNfe_det_prod_di_adi &a = doc.nfe_det_prod_di_adi.emplace_back();
            a.id = NovoIdNfe<TNfe_det_prod_di_adi>(c);
            a.id_nfe_det_prod_di = r.id;
            a.nadicao = ad.nAdicao;
            a.nsecadicc = ad.nSeqAdi;
            a.cfabricante = t(ad.cFabricante);
            a.vdescdi = d(ad.vDescDI);
        }
    }
}

void gravaMedicamentos(TDBConnection &c, TDocumentoNfe &doc, const TProd &p, int idProd)
{
    // One row per medicine entry of the item; an empty list leaves the document unchanged.
    for (const auto &m : p.med)
    {
        TNfe_det_prod_med &r = doc.nfe_det_prod_med.emplace_back();
        r.id = NovoIdNfe<TNfe_det_prod_med>(c);
        r.id_nfe_det_prod = idProd;
        r.cprodanvisa = t(m.cProdANVISA);
        r.nlote = t(m.nLote);
        r.qlote = d(m.qLote);
        r.dfab = data(m.dFab);
        r.dval = data(m.dVal);
        r.vpmc = d(m.vPMC);
    }
}

void gravaArmas(TDBConnection &c, TDocumentoNfe &doc, const TProd &p, int idProd)
{
    // One row per weapon, all under the same product row, so an item with three serial numbers
    // yields three rows with the same id_nfe_det_prod.
    for (const auto &a : p.arma)
    {
        TNfe_det_prod_arma &r = doc.nfe_det_prod_arma.emplace_back();
        r.id = NovoIdNfe<TNfe_det_prod_arma>(c);
        r.id_nfe_det_prod = idProd;
        r.tparma = codigo(tpArmaToStr, a.tpArma);
        r.nserie = t(a.nSerie);
        r.ncano = t(a.nCano);
        r.descr = t(a.descr);
    }
}

void gravaCombustivel(TDBConnection &c, TDocumentoNfe &doc, const TProd &p, int idProd)
{
    const TComb &cb = p.comb;
    if (!cb.CODIF.empty())
    {
        TNfe_det_prod_comb &r = doc.nfe_det_prod_comb.emplace_back();
        r.id = NovoIdNfe<TNfe_det_prod_comb>(c);
        r.id_nfe_det_prod = idProd;
        r.cprodanp = cb.cProdANP;
        r.pmixgn = d(cb.pMixGN);
        r.codif = t(cb.CODIF);
        r.qtemp = d(cb.qTemp);
        r.ufcons = t(cb.UFcons);
        // The CIDE row accompanies each fuel row, even with zero amounts, and hangs from the fuel
        // row's id, not from the item's. The fuel id must therefore be drawn first.
        TNfe_det_prod_comb_cide &ci = doc.nfe_det_prod_comb_cide.emplace_back();
        ci.id = NovoIdNfe<TNfe_det_prod_comb_cide>(c);
        ci.id_nfe_det_prod_comb = r.id;
        ci.qbcprod = d(cb.CIDE.qBCProd);
        ci.valiqprod = d(cb.CIDE.vAliqProd);
        ci.vcide = d(cb.CIDE.vCIDE);
    }
}

// The transport groups under the nfe_transp row `idTransp`: carrier, retention and vehicle always (empty when
// absent), one row per trailer and per volume with its seals.
void gravaTransportador(TDBConnection &c, TDocumentoNfe &doc, const TTransp &tp, int idTransp)
{
    // The identifier goes to the CNPJ column when fRemoveChar leaves 14 characters and to the CPF
    // column otherwise. An 11-digit CPF and an empty identifier therefore both land in cpf, and
    // cnpj stays unset.
    TNfe_transp_transporta &ta = doc.nfe_transp_transporta.emplace_back();
    ta.id = NovoIdNfe<TNfe_transp_transporta>(c);
    ta.id_nfe_transp = idTransp;
    (fRemoveChar(TextoQt(tp.Transporta.CNPJCPF)).size() == 14 ? ta.cnpj : ta.cpf) =
        fRemoveChar(TextoQt(tp.Transporta.CNPJCPF));
    ta.xnome = t(tp.Transporta.xNome);
    ta.ie = t(tp.Transporta.IE);
    ta.xender = t(tp.Transporta.xEnder);
    ta.xmun = t(tp.Transporta.xMun);
    ta.uf = t(tp.Transporta.UF);
}

void gravaRetencaoTransporte(TDBConnection &c, TDocumentoNfe &doc, const TTransp &tp, int idTransp)
{
    // Added once per document whatever the amounts; without a retention the row simply carries the
    // zeros and empty texts of the group.
    TNfe_transp_rettransp &rt = doc.nfe_transp_rettransp.emplace_back();
    rt.id = NovoIdNfe<TNfe_transp_rettransp>(c);
    rt.id_nfe_transp = idTransp;
    rt.vserv = d(tp.retTransp.vServ);
    rt.vbcret = d(tp.retTransp.vBCRet);
    rt.picmsret = d(tp.retTransp.pICMSRet);
    rt.vicmsret = d(tp.retTransp.vICMSRet);
    rt.cfop = t(tp.retTransp.CFOP);
    rt.cmunfg = tp.retTransp.cMunFG;
}

// Shared by the towing vehicle and the trailers, whose rows have the same columns but live in
// different tables. The list passed in chooses the table: its value_type selects both the row and
// the id drawn for it.
template <class Linhas>
void gravaVeiculoTransporte(TDBConnection &c, Linhas &linhas, const TVeiculo &v, int idTransp)
{
    auto &r = linhas.emplace_back();
    r.id = NovoIdNfe<typename Linhas::value_type>(c);
    r.id_nfe_transp = idTransp;
    r.placa = t(v.placa);
    r.uf = t(v.UF);
    r.rntc = t(v.RNTC);
}

void gravaVolumes(TDBConnection &c, TDocumentoNfe &doc, const TTransp &tp, int idTransp)
{
    // Each volume takes its id before its seals are added, because the seals refer to the volume
    // and not to the transport row.
    for (const auto &vo : tp.Vol)
    {
        TNfe_transp_vol &r = doc.nfe_transp_vol.emplace_back();
        r.id = NovoIdNfe<TNfe_transp_vol>(c);
        r.id_nfe_transp = idTransp;
        // Fills the volume's own fields from the group's column table; the two ids set above and
        // the seals below are handled by hand.
        GravaGrupoNfe(vo, r);
        for (const auto &la : vo.Lacres)
        {
            TNfe_transp_vol_lacres &l = doc.nfe_transp_vol_lacres.emplace_back();
            l.id = NovoIdNfe<TNfe_transp_vol_lacres>(c);
            l.id_nfe_transp_vol = r.id;
            l.nlacre = t(la.nLacre);
        }
    }
}
// ---- the rows of one document in the NF-e mirror, group by group, in the order their ids are taken ----

void gravaAutorizados(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    // One row per party authorised to fetch the XML. The identifier goes to cnpj at 14 characters
    // and to cpf otherwise, as for the carrier.
    for (const auto &a : nfe.autXML)
    {
        TNfe_autxml &r = doc.nfe_autxml.emplace_back();
        r.id = NovoIdNfe<TNfe_autxml>(c);
        r.id_nfe = idNfe;
        (fRemoveChar(TextoQt(a.CNPJCPF)).size() == 14 ? r.cnpj : r.cpf) = fRemoveChar(TextoQt(a.CNPJCPF));
    }
}

// Returns the id of the nfe_ide row because the referenced documents hang from it and not from the
// nfe row; pInsereNfeIDE keeps it until pNotasReferenciadas needs it.
int gravaIdentificacao(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    const TIde &ide = nfe.Ide;
    TNfe_ide &i = doc.nfe_ide.emplace_back();
    i.id = NovoIdNfe<TNfe_ide>(c);
    i.id_nfe = idNfe;
    GravaIdentificacaoNfe(ide, i);
    // What the load reads by hand.
    i.indpag = 1;
    // The model is a number in the document and a text in the mirror, so 55 is stored as "55".
    i.mod = QString::number(ide.modelo);
    // Issue and exit are reduced to their dates here, after GravaIdentificacaoNfe has run, so
    // these values are the ones that stay.
    i.demi = data(ide.dEmi);
    i.dsaient = data(ide.dSaiEnt);
    return *i.id;
}

// The referenced documents under the nfe_ide row `idIde`, one row each, of the first kind the reference fills; the
// load reads each kind back by its mark.
void gravaReferenciadas(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idIde)
{
    for (const auto &ref : nfe.Ide.NFref)
    {
        TNfe_ide_nfref &r = doc.nfe_ide_nfref.emplace_back();
        r.id = NovoIdNfe<TNfe_ide_nfref>(c);
        r.id_nfe_ide = idIde;
        // The kinds are told apart by their identifying field, tested in a fixed order: NF-e key,
        // CT-e key, issuer's CNPJ, producer's CNPJ or CPF, then the ECF number. A reference
        // filling two of them is stored as the earlier one.
        if (!ref.refNFe.empty())
        {
            r.tipo_ref = QStringLiteral("NFE");
            r.refnfe = t(ref.refNFe);
        }
        else if (!ref.refCTe.empty())
        {
            r.tipo_ref = QStringLiteral("CTE");
            r.refcte = t(ref.refCTe);
        }
        else if (!ref.RefNF.CNPJ.empty())
        {
            r.tipo_ref = QStringLiteral("NF");
            GravaGrupoNfe(ref.RefNF, r);
            r.mod = QString::number(ref.RefNF.modelo); // the mirror keeps the model as a text
        }
        else if (!ref.RefNFP.CNPJCPF.empty())
        {
            r.tipo_ref = QStringLiteral("NFP");
            // GravaGrupoNfe writes into the shared nfe_ide_nfref row the columns belonging to this
            // kind; columns of the other kinds stay unset.
            GravaGrupoNfe(ref.RefNFP, r);
        }
        else if (!ref.RefECF.nECF.empty())
        {
            r.tipo_ref = QStringLiteral("ECF");
            GravaGrupoNfe(ref.RefECF, r);
            r.mod = TextoQt(ECFModRefToStr(ref.RefECF.modelo));
        }
        else
            r.tipo_ref = QString::fromLatin1("", 0); // a reference of no known kind: the row, with no kind
    }
}

void gravaEmitente(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    // The issuer is copied as the document states it, independently of the company row found for
    // the same CNPJ, which the nfe row points at.
    TNfe_emit &e = doc.nfe_emit.emplace_back();
    e.id = NovoIdNfe<TNfe_emit>(c);
    e.id_nfe = idNfe;
    GravaEmitenteNfe(nfe.Emit, e);
}

// The stamp group is written also when the document has none (empty texts, zero value).
void gravaAvulsa(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    const TAvulsa &av = nfe.Avulsa;
    TNfe_avulsa &r = doc.nfe_avulsa.emplace_back();
    r.id = NovoIdNfe<TNfe_avulsa>(c);
    r.id_nfe = idNfe;
    r.cnpj = t(av.CNPJ);
    r.xorgao = t(av.xOrgao);
    r.matr = t(av.matr);
    r.xagente = t(av.xAgente);
    r.fone = t(av.fone);
    r.uf = t(av.UF);
    r.ndar = t(av.nDAR);
    r.demi = data(av.dEmi);
    r.vdar = d(av.vDAR);
    r.repemi = t(av.repEmi);
    r.dpag = data(av.dPag);
}

// A pick-up or delivery place, only when it names a CNPJ or CPF.
template <class Linhas>
void gravaLocal(TDBConnection &c, Linhas &linhas, const TLocal &l, int idNfe)
{
    // Leaves before the row is appended and its id drawn, so a missing place costs neither.
    // pRetirada and pEntrega both rely on this and call without checking.
    if (fRemoveChar(TextoQt(l.CNPJCPF)).isEmpty())
        return;
    auto &r = linhas.emplace_back();
    r.id = NovoIdNfe<typename Linhas::value_type>(c);
    r.id_nfe = idNfe;
    (fRemoveChar(TextoQt(l.CNPJCPF)).size() == 14 ? r.cnpj : r.cpf) = fRemoveChar(TextoQt(l.CNPJCPF));
    r.xlgr = t(l.xLgr);
    r.nro = t(l.nro);
    r.xcpl = t(l.xCpl);
    r.xbairro = t(l.xBairro);
    r.cmun = l.cMun;
    r.xmun = t(l.xMun);
    r.uf = t(l.UF);
}

// Always one row: an NFC-e without recipient keeps the defaults of an absent group.
void gravaDestinatario(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    const TDest &de = nfe.Dest;
    TNfe_dest &r = doc.nfe_dest.emplace_back();
    r.id = NovoIdNfe<TNfe_dest>(c);
    r.id_nfe = idNfe;
    GravaDestinatarioNfe(de, r);
    // Kept by the mirror, though the load does not read it back.
    r.idestrangeiro = t(de.idEstrangeiro);
}

// One item with its product (linked to the register by its code) and its taxes.
// The taxes of one item, each group under its nfe_det_prod row `idProd`.
void gravaImpostosItem(TDBConnection &c, TDocumentoNfe &doc, const TDetCollectionItem &det, int idProd)
{
    // ICMS is filled by hand because its codes depend on which amounts exist; the other groups
    // follow with less special treatment. Rows are only collected here, and idProd must already be
    // the id of the item's product row.
    const TICMS &ic = det.Imposto.ICMS;
    TNfe_det_prod_icms &icms = doc.nfe_det_prod_icms.emplace_back();
    icms.id = NovoIdNfe<TNfe_det_prod_icms>(c);
    icms.id_nfe_det_prod = idProd;
    icms.orig = codigo(OrigToStr, ic.orig);
    // An item carries either a CSOSN or a CST, so just one of the two columns is filled and the
    // other stays unset. Both are kept as text, which preserves leading zeros such as those of
    // "00".
    if (ic.CSOSN != csosnVazio)
        icms.csosn = t(CSOSNIcmsToStr(ic.CSOSN));
    else
        icms.cst = t(CSTICMSToStr(ic.CST));
    // The determination and relief codes only where the document has the amounts they qualify: the model gives
    // them a default code even when the group has no base.
    const Currency zero;
    // An item with vBC of 100.00 gets its modbc; one with base, reduction and rate all zero keeps
    // the column unset, so the default code is not mistaken for a choice made by the issuer.
    if (ic.pRedBC > zero || ic.vBC > zero || ic.pICMS > zero)
        icms.modbc = codigo(modBCToStr, ic.modBC);
    // The same rule for tax substitution, with five amounts to look at: one above zero is enough
    // to keep the code.
    if (ic.pMVAST > zero || ic.pRedBCST > zero || ic.vBCST > zero || ic.pICMSST > zero || ic.vICMSST > zero)
        icms.modbcst = codigo(modBCSTToStr, ic.modBCST);
    // The relief reason has meaning only beside a relieved amount, so it depends on vICMSDeson
    // alone.
    if (ic.vICMSDeson > zero)
        icms.motdesicms = codigo(motDesICMSToStr, ic.motDesICMS);
    // The amounts and percentages through the group's rows, each into the mirror column the load reads it from.
    for (const TValorICMS &v : ValoresICMS())
        if (!v.coluna.empty())
            ColunaDoIcms(v.coluna).grava(&icms, QString::fromStdString(TDecimal(ic.*v.membro).toText()));
    icms.ufst = t(ic.UFST);
    icms.vtottrib = d(det.Imposto.vTotTrib);
    // Each of the other tax groups gets its row also when the item has none (zero amounts, empty texts, the
    // default codes), its values through the group's rows.
    const TImposto &im = det.Imposto;
    // Adds a row to whichever list it is given, with its id and its link to the item. The decay
    // strips the reference from the type of r so that NovoIdNfe gets the plain row type. The
    // declared reference return matters: returning a copy would send the values assigned by the
    // callers to a temporary.
    const auto linha = [&](auto &linhas) -> auto &
    {
        auto &r = linhas.emplace_back();
        r.id = NovoIdNfe<std::decay_t<decltype(r)>>(c);
        r.id_nfe_det_prod = idProd;
        return r;
    };
    TNfe_det_prod_ipi &ipi = linha(doc.nfe_det_prod_ipi);
    GravaGrupoNfe(im.IPI, ipi);
    // The situation code is stored as the converter's text, not through codigo, so "01" does not
    // shrink to 1. The same holds for PIS and COFINS below.
    ipi.cst = t(CSTIPIToStr(im.IPI.CST));
    TNfe_det_prod_ii &ii = linha(doc.nfe_det_prod_ii);
    ii.vbc = d(im.II.vBc);
    ii.vdespadu = d(im.II.vDespAdu);
    ii.vii = d(im.II.vII);
    ii.viof = d(im.II.vIOF);
    TNfe_det_prod_pis &pis = linha(doc.nfe_det_prod_pis);
    GravaGrupoNfe(im.PIS, pis);
    pis.cst = t(CSTPISToStr(im.PIS.CST));
    // The substitution groups take all their values from the group's column table; unlike PIS
    // itself, no situation code is added by hand.
    GravaGrupoNfe(im.PISST, linha(doc.nfe_det_prod_pisst));
    TNfe_det_prod_cofins &cof = linha(doc.nfe_det_prod_cofins);
    GravaGrupoNfe(im.COFINS, cof);
    cof.cst = t(CSTCOFINSToStr(im.COFINS.CST));
    GravaGrupoNfe(im.COFINSST, linha(doc.nfe_det_prod_cofinsst));
    const TISSQN &is = det.Imposto.ISSQN;
    // The service tax row is filled field by field, and it too is added to items without services.
    TNfe_det_prod_issqn &iss = doc.nfe_det_prod_issqn.emplace_back();
    iss.id = NovoIdNfe<TNfe_det_prod_issqn>(c);
    iss.id_nfe_det_prod = idProd;
    iss.vbc = d(is.vBC);
    iss.valiq = d(is.vAliq);
    iss.vissqn = d(is.vISSQN);
    iss.cmunfg = is.cMunFG;
    // "01.07" of the service list is kept as its digits, 107.
    if (!fRemoveChar(TextoQt(is.cListServ)).isEmpty())
        iss.clistserv = fRemoveChar(TextoQt(is.cListServ)).left(9).toInt();
    iss.csittrib = t(ISSQNcSitTribToStr(is.cSitTrib));
}

// Builds the item row, its product row and its taxes, and returns the product row's id. The later
// steps need that id to attach declarations, vehicle, medicines, arms and fuel, which are
// collected after the totals and transport.
int gravaItem(TDBConnection &c, TDocumentoNfe &doc, const TDetCollectionItem &det, int idNfe)
{
    const TProd &p = det.Prod;
    TNfe_det &dt = doc.nfe_det.emplace_back();
    dt.id = NovoIdNfe<TNfe_det>(c);
    dt.id_nfe = idNfe;
    dt.nitem = p.nItem;
    dt.infadprod = t(det.infAdProd);
    TNfe_det_prod &pr = doc.nfe_det_prod.emplace_back();
    pr.id = NovoIdNfe<TNfe_det_prod>(c);
    pr.id_nfe_det = dt.id;
    // Looks the product up by the exact code in the document. When several products share a code,
    // the lowest id wins, so repeated imports choose the same one. Cadastros.produtos has already
    // run on this connection, so what it registered can be found here.
    const TDBResult produto = c.exec(QStringLiteral("SELECT id FROM produto WHERE pro_codigo = :c ORDER BY id LIMIT 1"),
                                     {P("c", t(p.cProd))});
    // Without a match the link stays unset and the item is still stored with the data of the
    // document.
    if (!produto.isEmpty())
        pr.id_produto = produto.integer(0, QStringLiteral("id"));
    GravaProdutoNfe(p, pr);
    gravaImpostosItem(c, doc, det, *pr.id);
    return *pr.id;
}

// Adds three rows under the nfe row, for the ICMS totals, the service totals and the retentions,
// whether or not the document fills those groups.
void gravaTotais(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    const TICMSTot &tt = nfe.Total.ICMSTot;
    TNfe_total_icmstot &tot = doc.nfe_total_icmstot.emplace_back();
    tot.id = NovoIdNfe<TNfe_total_icmstot>(c);
    tot.id_nfe = idNfe;
    GravaGrupoNfe(tt, tot);
    // An unset competence date is recognised by its year: TDateTime counts days from the end of
    // 1899, so an empty value falls before 1901 and leaves dcompet unset. A date of 15 March 2024
    // is stored as "20240315".
    const TISSQNtot &ist = nfe.Total.ISSQNtot;
    TNfe_total_issqntot &itot = doc.nfe_total_issqntot.emplace_back();
    itot.id = NovoIdNfe<TNfe_total_issqntot>(c);
    itot.id_nfe = idNfe;
    itot.vserv = d(ist.vServ);
    itot.vbc = d(ist.vBC);
    itot.viss = d(ist.vISS);
    itot.vpis = d(ist.vPIS);
    itot.vcofins = d(ist.vCOFINS);
    // The competence date as its eight digits, yyyyMMdd; none when the group is absent.
    if (data(ist.dCompet).isValid() && data(ist.dCompet).year() > 1900)
        itot.dcompet = data(ist.dCompet).toString(QStringLiteral("yyyyMMdd"));
    itot.vdeducao = d(ist.vDeducao);
    itot.voutro = d(ist.vOutro);
    itot.vdescincond = d(ist.vDescIncond);
    itot.vdesccond = d(ist.vDescCond);
    itot.vissret = d(ist.vISSRet);
    itot.cregtrib = codigo(RegTribISSQNToStr, ist.cRegTrib);
    const TretTrib &rt = nfe.Total.retTrib;
    TNfe_total_rettrib &ret = doc.nfe_total_rettrib.emplace_back();
    ret.id = NovoIdNfe<TNfe_total_rettrib>(c);
    ret.id_nfe = idNfe;
    ret.vretpis = d(rt.vRetPIS);
    ret.vretcofins = d(rt.vRetCOFINS);
    ret.vretcsll = d(rt.vRetCSLL);
    ret.vbcirrf = d(rt.vBCIRRF);
    ret.virrf = d(rt.vIRRF);
    ret.vbcretprev = d(rt.vBCRetPrev);
    ret.vretprev = d(rt.vRetPrev);
}

// The invoice row is written also when the document has no billing (no number, zero amounts); one row per
// duplicate under it.
int gravaFatura(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    // The id is returned because the duplicates point at this row, which is why it exists even for
    // a document without billing.
    TNfe_cobr_fat &fat = doc.nfe_cobr_fat.emplace_back();
    fat.id = NovoIdNfe<TNfe_cobr_fat>(c);
    fat.id_nfe = idNfe;
    GravaGrupoNfe(nfe.Cobr.Fat, fat);
    return *fat.id;
}

void gravaDuplicatas(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idFatura)
{
    // A document without instalments adds nothing here, and its invoice row stays alone.
    for (const auto &du : nfe.Cobr.Dup)
    {
        TNfe_cobr_fat_dup &r = doc.nfe_cobr_fat_dup.emplace_back();
        r.id = NovoIdNfe<TNfe_cobr_fat_dup>(c);
        r.id_nfe_cobr_fat = idFatura;
        GravaGrupoNfe(du, r);
    }
}

// Adds one row for the free texts, then the issuer's notes, the tax office's notes and the
// referenced processes under it. It is the last group collected before the document is written.
int gravaInformacoesAdicionais(TDBConnection &c, TDocumentoNfe &doc, const TNFe &nfe, int idNfe)
{
    TNfe_infadic &ia = doc.nfe_infadic.emplace_back();
    ia.id = NovoIdNfe<TNfe_infadic>(c);
    ia.id_nfe = idNfe;
    ia.infcpl = t(nfe.InfAdic.infCpl);
    ia.infadfisco = t(nfe.InfAdic.infAdFisco);
    // Serves both lists of notes, whose entries have the same two texts; the target list decides
    // the table. It captures ia by reference, which stays valid because the lambda appends to
    // other lists.
    const auto observacoes = [&](const auto &lista, auto &linhas) {
        for (const auto &o : lista)
        {
            auto &r = linhas.emplace_back();
            r.id = NovoIdNfe<std::decay_t<decltype(r)>>(c);
            r.id_nfe_infadic = ia.id;
            r.xcampo = t(o.xCampo);
            r.xtexto = t(o.xTexto);
        }
    };
    observacoes(nfe.InfAdic.obsCont, doc.nfe_infadic_obscont);
    observacoes(nfe.InfAdic.obsFisco, doc.nfe_infadic_obsfisco);
    for (const auto &pr : nfe.InfAdic.procRef)
    {
        TNfe_infadic_procref &r = doc.nfe_infadic_procref.emplace_back();
        r.id = NovoIdNfe<TNfe_infadic_procref>(c);
        r.id_nfe_infadic = ia.id;
        r.nproc = t(pr.nProc);
        r.indproc = codigo(indProcToStr, pr.indProc);
    }
    return *ia.id;
}

} // namespace

// A null connection is accepted: conn() then falls back to the auxiliary connection of DM.
TImportacaoXml::TImportacaoXml(TDBConnection *conexao) : fConexao(conexao) {}

// The single way the class reaches the database. Since each step asks for it again, opening
// happens on first use and later calls return the same connection.
TDBConnection &TImportacaoXml::conn()
{
    TDBConnection &c = fConexao ? *fConexao : *DM->unConnAux;
    if (!c.connected())
    {
        // A closed connection takes its settings from the main one before connecting, so both
        // point at the same database while keeping separate transactions.
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    // Set on each call, also for a connection handed in by the caller. With automatic commit on,
    // the rows of a file would become permanent one by one and a failure halfway would leave part
    // of a document.
    c.setAutoCommit(false);
    return c;
}

// The listener is optional, so the steps may log without checking whether someone is attached.
void TImportacaoXml::log(const QString &texto)
{
    if (Log)
        Log(texto);
}

// Returns the paths of the XML files of a folder, and with recursivo those of its subfolders too.
// A missing folder, or a path that is not a folder, gives an empty list and no exception.
QStringList TImportacaoXml::ArquivosDaPasta(const QString &pasta, bool recursivo)
{
    namespace fs = std::filesystem;
    QStringList r;
    std::error_code erro;
    // A link is neither walked into nor opened, so a loop of links ends and nothing outside the tree is read.
    const fs::file_status raiz = fs::symlink_status(pasta.toStdString(), erro);
    if (erro || !fs::is_directory(raiz))
        return r;
    // A default-constructed iterator marks the end. Opening and advancing with an error code make
    // an unreadable folder end the loop, where the plain increment would throw.
    for (fs::directory_iterator it(pasta.toStdString(), erro), fim; !erro && it != fim; it.increment(erro))
    {
        const fs::file_status s = it->symlink_status(erro);
        // Stops listing this folder but keeps what was already found.
        if (erro)
            break;
        if (fs::is_directory(s))
        {
            if (recursivo)
                r << ArquivosDaPasta(QString::fromStdString(it->path().string()), true);
        }
        else if (fs::is_regular_file(s) && ehXml(it->path()))
            r << QString::fromStdString(it->path().string());
    }
    return r;
}

// Counts the whole tree, which matches procurar: it also descends into each subfolder. The result
// is the overall maximum for the progress display.
int TImportacaoXml::ContaTotal(const QString &pasta)
{
    return int(ArquivosDaPasta(pasta, true).size());
}

// Counts just the folder itself, for the second, per-folder progress maximum.
int TImportacaoXml::ContaArquivos(const QString &diretorio)
{
    return int(ArquivosDaPasta(diretorio, false).size());
}

// Runs the whole import and returns how many documents were stored, not how many files were seen.
// With ten files of which three were ignored and one failed, the result is 6.
int TImportacaoXml::Importa(const QString &pasta)
{
    // Counted before the first file is read, so the total is known from the first progress report;
    // files added later are not part of it.
    iCount = ContaTotal(pasta);
    fPosicao = 0;
    fImportados = 0;
    if (!pasta.isEmpty())
        procurar(pasta);
    return fImportados;
}

// Walks one folder and calls itself for subfolders. fPosicao and fImportados run across the whole
// tree, while naPasta starts again at zero in each folder.
void TImportacaoXml::procurar(const QString &pasta)
{
    namespace fs = std::filesystem;
    const int naPastaMaximo = ContaArquivos(pasta);
    int naPasta = 0;
    std::error_code erro;
    if (!fs::is_directory(fs::symlink_status(pasta.toStdString(), erro)))
        return;
    // The entries are gathered before any is imported. Importing takes time and lets events run,
    // so the folder may change meanwhile; a finished list is not disturbed by that.
    std::vector<fs::path> entradas;
    for (fs::directory_iterator it(pasta.toStdString(), erro), fim; !erro && it != fim; it.increment(erro))
        entradas.push_back(it->path());
    for (const fs::path &p : entradas)
    {
        // The kind is read again when the entry's turn comes, since it may have been removed or
        // replaced after the listing. An error skips this entry and the walk goes on.
        const fs::file_status s = fs::symlink_status(p, erro);
        if (erro)
            continue;
        if (fs::is_directory(s))
            procurar(QString::fromStdString(p.string()));
        else if (fs::is_regular_file(s) && ehXml(p))
        {
            // Reported before the counters advance, so the positions are those of files already
            // finished: with three files the listener sees 0, 1 and 2 out of 3.
            if (Progresso)
                Progresso(naPasta, naPastaMaximo, fPosicao, iCount);
            // Lets the window repaint during a long import. Other pending events run here too, so
            // handlers may be entered between two files.
            QCoreApplication::processEvents();
            ++naPasta;
            ++fPosicao;
            // Ignored and failed files advance the position but not this counter, and neither ends
            // the walk.
            if (InsereXml(QString::fromStdString(p.string())) == Importado)
                ++fImportados;
        }
    }
}

bool TImportacaoXml::Checa_Duplicidade_NFe(const QString &chave)
{
    // The key is reduced in the same way as when pInsereCabecalhoNota stores id_chave, so both
    // sides of the comparison have the same form.
    const QString digitosChave = fRemoveChar(chave);
    try
    {
        return !conn()
                    .exec(QStringLiteral("SELECT 1 FROM nfe WHERE id_chave = :c LIMIT 1"), {P("c", digitosChave)})
                    .isEmpty();
    }
    catch (const std::exception &e)
    {
        if (Avisa)
            Avisa(QStringLiteral("Ocorreu uma falha ao checar lançamento da nfe chave ") + chave +
                  QString::fromUtf8(e.what()));
        return false;
    }
}

// Gives 0 when the size cannot be read. InsereXml skips files of at most one byte, so an
// unreadable file is dropped by the same test as an empty one.
std::uintmax_t TImportacaoXml::TamanhoArquivo(const QString &arquivo)
{
    std::error_code erro;
    const std::uintmax_t n = std::filesystem::file_size(arquivo.toStdString(), erro);
    return erro ? 0 : n;
}

// Imports one file through a series of checks, the cheap ones first: kind, size and name before
// the content is parsed. A refused file returns Ignorado; an exception while loading or storing is
// turned into Falhou, so procurar can continue with the next file.
TImportacaoXml::TResultado TImportacaoXml::InsereXml(const QString &caminho)
{
    namespace fs = std::filesystem;
    std::error_code erro;
    const fs::file_status s = fs::symlink_status(caminho.toStdString(), erro);
    // A pipe named a.xml would block the read: only a regular file is opened, never beyond the limit.
    if (erro || !fs::is_regular_file(s))
        return Ignorado;
    const std::uintmax_t tamanho = TamanhoArquivo(caminho);
    if (tamanho <= 1 || tamanho > std::uintmax_t(kTamanhoMaximo))
        return Ignorado;
    log(QStringLiteral("Selecionando arquivo: ") + caminho);
    const QString nome = QString::fromStdString(fs::path(caminho.toStdString()).filename().string());
    // Files are often named after their 44-digit access key. When the first 44 characters are
    // digits, a document already stored is recognised without opening the file. This is a shortcut
    // only: the key inside the document is checked again below.
    const QString prefixo = nome.left(44);
    // left(44) returns a shorter text for a short name, so the length is tested before the digits.
    bool numero = prefixo.size() == 44;
    for (QChar c : prefixo)
        numero = numero && c.isDigit();
    if (numero && Checa_Duplicidade_NFe(prefixo))
    {
        log(QStringLiteral("Arquivo já incluído posteriormente!"));
        return Ignorado;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return Ignorado;
    // Reads at most one byte past the limit. The file may have grown since its size was taken; a
    // result longer than the limit shows that, and memory use stays bounded.
    const QByteArray texto = f.read(kTamanhoMaximo + 1);
    if (texto.size() > kTamanhoMaximo)
        return Ignorado;
    QCoreApplication::processEvents();
    try
    {
        // The engine owns the parsed document, and nfe below is a reference into it, so motor has
        // to outlive the call to grava.
        TZOVaNFe motor;
        motor.NotasFiscais().Clear();
        if (!motor.NotasFiscais().LoadFromString(std::string(texto.constData(), std::size_t(texto.size()))) ||
            motor.NotasFiscais().Count() == 0)
            return Ignorado;
        // Only the first document is taken, even if the text held several.
        TNFe &nfe = motor.NotasFiscais().Items(0).NFe();
        const QString chave = fRemoveChar(TextoQt(nfe.infNFe.ID));
        // Models 55 and 65 are the two that pInsereCabecalhoNota knows how to assign an operation
        // to.
        if (nfe.Ide.modelo != 55 && nfe.Ide.modelo != 65)
            return Ignorado;
        // Without status 100 a document is accepted only when forma is ColocarEmEdicao; it then
        // gets status 0 in the nfe row instead of 1.
        if (nfe.procNFe.cStat != 100 && forma != ColocarEmEdicao)
            return Ignorado;
        // A protocol taken from another document does not authorise this one.
        if (!nfe.procNFe.chNFe.empty() && fRemoveChar(TextoQt(nfe.procNFe.chNFe)) != chave)
        {
            log(QStringLiteral("Protocolo de outra chave, arquivo ignorado: ") + caminho);
            return Ignorado;
        }
        // The decisive duplicate check, made with the key of the document itself, because the file
        // may have been renamed. A key that does not come to 44 characters is refused before the
        // database is asked.
        if (chave.size() != 44 || Checa_Duplicidade_NFe(chave))
            return Ignorado;
        // The environment is read from the protocol, not from the identification group.
        if (nfe.procNFe.tpAmb != taProducao)
            return Ignorado;
        // Only a document the user's companies issued (a fresh installation's company may become its issuer's).
        const TDBResult empresa = conn().exec(
            QStringLiteral("SELECT e.id FROM empresa e JOIN usuario_empresa u ON u.id_empresa = e.id AND u.id_usuario "
                           "= :u WHERE e.id > 0 AND regexp_replace(coalesce(e.emp_cnpj, ''), '[^0-9]', '', 'g') = :c "
                           "ORDER BY e.id LIMIT 1"),
            {P("u", DM->getUserID()), P("c", fRemoveChar(TextoQt(nfe.Emit.CNPJCPF)))});
        TDBConnection &c = conn();
        // Opened before the company callback, so a company registered for this document is
        // committed together with its rows.
        TDBTransaction tx(c);
        // 0 stands for "no company found"; the query asks for ids above 0, so a real row cannot be
        // confused with it.
        int idEmpresa = empresa.isEmpty() ? 0 : empresa.integer(0, QStringLiteral("id"));
        // Asked only when the user has no company with the issuer's CNPJ. The callback is
        // optional, and it may also answer 0, which leads to the refusal below.
        if (idEmpresa == 0 && Cadastros.empresa)
            idEmpresa = Cadastros.empresa(c, nfe, [this](const QString &t) { log(t); });
        if (idEmpresa == 0)
        {
            log(QStringLiteral("Emitente %1 não é uma empresa do usuário, arquivo ignorado.")
                    .arg(fRemoveChar(TextoQt(nfe.Emit.CNPJCPF))));
            return Ignorado;
        }
        grava(nfe, texto, idEmpresa);
        // Reached only when grava returned normally; an exception in any of its steps skips the
        // commit.
        tx.commit();
        log(QStringLiteral("XML IMPORTADO COM SUCESSO, PRÓXIMO:"));
        return Importado;
    }
    catch (const std::exception &e)
    {
        // A database error carries its own message as a QString; for other exceptions the text of
        // what() is read as UTF-8.
        const QString motivo = dynamic_cast<const EDatabaseError *>(&e)
                                   ? static_cast<const EDatabaseError &>(e).message()
                                   : QString::fromUtf8(e.what());
        log(QStringLiteral("Falha na importação do XML. ") + motivo);
        if (Avisa)
            Avisa(QStringLiteral("Falha na importação do XML.\n\r") + motivo);
        return Falhou;
    }
}

// One file's rows, step by step, each step calling the next; the last one writes every collected row.
void TImportacaoXml::grava(TNFe &nfe, const QByteArray &texto, int idEmpresa)
{
    TDBConnection &c = conn();
    // Checked before anything is written. Unlike the company callback, these three are required,
    // since the steps call them without testing.
    if (!Cadastros.destinatario || !Cadastros.produtos || !Cadastros.transportadora)
        throw std::logic_error("Importação XML sem os cadastros de pessoas e produtos ligados");
    TDocumentoNfe doc;
    // The steps take no arguments and find their input through these three pointers. They refer to
    // data that lives only during this call, so no step may run outside it.
    fNFe = &nfe;
    fDoc = &doc;
    fTexto = &texto;
    // Entries must line up with the items of this document, so those of the previous file have to
    // go before pProdutos appends.
    fProdutosDosItens.clear();
    iCodigoEmpresa = idEmpresa;
    // The ids left by the previous file are cleared, so a step cannot attach a row to another
    // document.
    iCodigoPessoa = iCodigoPessoaEndereco = ixml = iCodigoNFE = iCodigoNFE_IDE = 0;
    iCodigoTransportadora = iCodigoFatura = iCodigoInformacaoAdicional = 0;
    const auto registra = [this](const QString &t) { log(t); };
    // Gives the id of the recipient's address. Zero or less means there is none, as for a consumer
    // note without a recipient, and the nfe row then has no address link.
    iCodigoPessoaEndereco = Cadastros.destinatario(c, nfe, idEmpresa, registra);
    if (iCodigoPessoaEndereco > 0)
    {
        const TDBResult r = c.exec(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = :e"),
                                   {P("e", iCodigoPessoaEndereco)});
        iCodigoPessoa = r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id_pessoa"));
    }
    // Must come before pXML, which starts the chain of steps: gravaItem links items to products by
    // looking them up.
    Cadastros.produtos(c, nfe, registra);
    // Returns only after the last step has written the document, because each step calls the next
    // before returning. That is why the pointers can be cleared right after it.
    pXML();
    fNFe = nullptr;
    fDoc = nullptr;
    fTexto = nullptr;
}

// The XML row is inserted at once, unlike the others, so it already exists when the nfe row
// pointing at it is written. It shares the transaction, so it is not kept if a later step throws.
void TImportacaoXml::pXML()
{
    TXml x;
    x.id = NovoIdNfe<TXml>(conn());
    x.xml_arquivo = *fTexto; // the file's own text, as read
    InsereLinhaNfe(conn(), x);
    ixml = *x.id;
    pInsereCabecalhoNota();
}

void TImportacaoXml::pInsereCabecalhoNota()
{
    const TNFe &nfe = *fNFe;
    // Drawn first and kept, since most of the following steps attach their rows to this id.
    iCodigoNFE = NovoIdNfe<TNfe>(conn());
    TNfe &n = fDoc->nfe.emplace_back();
    n.id = iCodigoNFE;
    n.id_xml = ixml;
    // Operation 9 for model 55 and 13 for model 65; other models were refused by InsereXml.
    n.id_operacao = nfe.Ide.modelo == 55 ? 9 : 13;
    // Takes what stands between the first pair of quotation marks. From a text like versao="4.00"
    // the split gives versao= as part 0 and 4.00 as part 1, and at most four characters are kept.
    n.versao = QString::fromStdString(nfe.infNFe.GetVersaoStr()).section(QLatin1Char('"'), 1, 1).left(4);
    n.id_chave = fRemoveChar(TextoQt(nfe.infNFe.ID));
    // The value 0 arises only in the ColocarEmEdicao mode, because InsereXml refuses other
    // documents without status 100.
    n.id_status = nfe.procNFe.cStat == 100 ? 1 : 0;
    n.id_empresa = iCodigoEmpresa;
    if (iCodigoPessoaEndereco > 0)
        n.id_pessoa_endereco = iCodigoPessoaEndereco;
    n.entsai = QStringLiteral("S");
    log(QStringLiteral("Inserindo nota fiscal ID: %1").arg(iCodigoNFE));
    pInsereXML();
}

void TImportacaoXml::pInsereXML()
{
    // A document without authorised parties adds no rows, and the chain continues in either case.
    gravaAutorizados(conn(), *fDoc, *fNFe, iCodigoNFE);
    pInsereNfeIDE();
}

void TImportacaoXml::pInsereNfeIDE()
{
    // The id is kept for pNotasReferenciadas, which runs several steps later.
    iCodigoNFE_IDE = gravaIdentificacao(conn(), *fDoc, *fNFe, iCodigoNFE);
    pInsereEmitente();
}

void TImportacaoXml::pInsereEmitente()
{
    gravaEmitente(conn(), *fDoc, *fNFe, iCodigoNFE);
    pInsereAvulsa();
}

void TImportacaoXml::pInsereAvulsa()
{
    gravaAvulsa(conn(), *fDoc, *fNFe, iCodigoNFE);
    pDestinatario();
}

void TImportacaoXml::pDestinatario()
{
    gravaDestinatario(conn(), *fDoc, *fNFe, iCodigoNFE);
    pRetirada();
}

void TImportacaoXml::pRetirada()
{
    // Pick-up and delivery share one helper; the list passed in is what separates the two tables.
    gravaLocal(conn(), fDoc->nfe_retirada, fNFe->Retirada, iCodigoNFE);
    pEntrega();
}

void TImportacaoXml::pEntrega()
{
    gravaLocal(conn(), fDoc->nfe_entrega, fNFe->Entrega, iCodigoNFE);
    pNotasReferenciadas();
}

void TImportacaoXml::pNotasReferenciadas()
{
    gravaReferenciadas(conn(), *fDoc, *fNFe, iCodigoNFE_IDE);
    pProdutos();
}

// An item without a product code has no rows (0 in place of its nfe_det_prod row).
void TImportacaoXml::pProdutos()
{
    // One entry is added per item, including those without a code, so that index k here and in Det
    // mean the same item. With three items of which the second has no code, the list is id, 0, id.
    // Skipping the entry would attach the third item's special groups to the wrong product.
    for (const auto &det : fNFe->Det)
        fProdutosDosItens.push_back(det.Prod.cProd.empty() ? 0 : gravaItem(conn(), *fDoc, det, iCodigoNFE));
    pTotais();
}

void TImportacaoXml::pTotais()
{
    gravaTotais(conn(), *fDoc, *fNFe, iCodigoNFE);
    pFatura();
}

void TImportacaoXml::pFatura()
{
    // Kept for pDuplicata, the next step, as parent of the instalments.
    iCodigoFatura = gravaFatura(conn(), *fDoc, *fNFe, iCodigoNFE);
    pDuplicata();
}

void TImportacaoXml::pDuplicata()
{
    gravaDuplicatas(conn(), *fDoc, *fNFe, iCodigoFatura);
    pTransporte();
}

void TImportacaoXml::pTransporte()
{
    const TTransp &tp = fNFe->Transp;
    TNfe_transp &tr = fDoc->nfe_transp.emplace_back();
    tr.id = NovoIdNfe<TNfe_transp>(conn());
    tr.id_nfe = iCodigoNFE;
    tr.modfrete = codigo(modFreteToStr, tp.modFrete);
    tr.vagao = t(tp.vagao);
    tr.balsa = t(tp.balsa);
    // Despite the name, this holds the id of the nfe_transp row; the carrier, retention, trailer,
    // vehicle and volume rows take it as their parent.
    iCodigoTransportadora = *tr.id;
    // Lets the callback register the carrier. Its result is not used here: the rows below are
    // filled from the document.
    Cadastros.transportadora(conn(), *fNFe, [this](const QString &texto) { log(texto); });
    pTransporta();
}

void TImportacaoXml::pTransporta()
{
    gravaTransportador(conn(), *fDoc, fNFe->Transp, iCodigoTransportadora);
    pTransporteRETTRANSP();
}

void TImportacaoXml::pTransporteRETTRANSP()
{
    gravaRetencaoTransporte(conn(), *fDoc, fNFe->Transp, iCodigoTransportadora);
    pTransporteREBOQUE();
}

void TImportacaoXml::pTransporteREBOQUE()
{
    // One row per trailer, none when the list is empty, in contrast to the towing vehicle, whose
    // single row is written regardless.
    for (const auto &rb : fNFe->Transp.Reboque)
        gravaVeiculoTransporte(conn(), fDoc->nfe_transp_reboque, rb, iCodigoTransportadora);
    pTransporteVEICTRANSP();
}

void TImportacaoXml::pTransporteVEICTRANSP()
{
    gravaVeiculoTransporte(conn(), fDoc->nfe_transp_veictransp, fNFe->Transp.veicTransp, iCodigoTransportadora);
    pTransporteVOL();
}

void TImportacaoXml::pTransporteVOL()
{
    gravaVolumes(conn(), *fDoc, fNFe->Transp, iCodigoTransportadora);
    pProdutoDI();
}

// The special groups walk the items again, each under the item's own nfe_det_prod row.
void TImportacaoXml::pProdutoDI()
{
    // Entries of 0 are items without rows, which have no parent to offer and are skipped; the four
    // loops that follow apply the same test.
    for (size_t k = 0; k < fProdutosDosItens.size(); ++k)
        if (fProdutosDosItens[k] > 0)
            gravaDI(conn(), *fDoc, fNFe->Det[k].Prod, fProdutosDosItens[k]);
    pProdutosVEICPROD();
}

void TImportacaoXml::pProdutosVEICPROD()
{
    // The chassis number tells whether the item is a vehicle: the group is a plain member of the
    // product, so it exists, empty, on other items too.
    for (size_t k = 0; k < fProdutosDosItens.size(); ++k)
        if (fProdutosDosItens[k] > 0 && !fNFe->Det[k].Prod.veicProd.chassi.empty())
            gravaVeiculo(conn(), *fDoc, fNFe->Det[k].Prod.veicProd, fProdutosDosItens[k]);
    pProdutosMED();
}

void TImportacaoXml::pProdutosMED()
{
    for (size_t k = 0; k < fProdutosDosItens.size(); ++k)
        if (fProdutosDosItens[k] > 0)
            gravaMedicamentos(conn(), *fDoc, fNFe->Det[k].Prod, fProdutosDosItens[k]);
    pProdutosARMA();
}

void TImportacaoXml::pProdutosARMA()
{
    for (size_t k = 0; k < fProdutosDosItens.size(); ++k)
        if (fProdutosDosItens[k] > 0)
            gravaArmas(conn(), *fDoc, fNFe->Det[k].Prod, fProdutosDosItens[k]);
    pProdutosCOMB();
}

void TImportacaoXml::pProdutosCOMB()
{
    // The last walk over the items; gravaCombustivel decides from the item's own data whether
    // there is fuel to store.
    for (size_t k = 0; k < fProdutosDosItens.size(); ++k)
        if (fProdutosDosItens[k] > 0)
            gravaCombustivel(conn(), *fDoc, fNFe->Det[k].Prod, fProdutosDosItens[k]);
    pInformacoesAdicionais();
}

// The last step: every collected row of the file is written.
void TImportacaoXml::pInformacoesAdicionais()
{
    iCodigoInformacaoAdicional = gravaInformacoesAdicionais(conn(), *fDoc, *fNFe, iCodigoNFE);
    // Up to here the document's rows existed only in memory, though their ids were already drawn
    // and linked. An exception in an earlier step therefore leaves no mirror rows behind. Once
    // this returns, the chain unwinds to grava and InsereXml commits.
    GravaDocumentoNfe(conn(), *fDoc);
}
