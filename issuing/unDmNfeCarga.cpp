// unDmNfeCarga: an NF-e rebuilt in the engine's model from its mirror, signed, its key written back, its
// signed XML stored and validated; GravarXML, the one writer of table xml.
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfeEspelho.h"
#include "core/catalogues/uCodigos.h"
#include "issuing/uRotinasNfe.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/data/DBConnection.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"

#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{

std::string s(const QString &t)
{
    return t.trimmed().toStdString();
}
// The model keeps money in Currency's four decimals: a wider mirror value rounds half away from zero.
Currency m(const TNfeNumero &v)
{
    return v ? v->arredonda(Currency::kDecimals) : Currency();
}
// A numeric column read through its description: the exact text of the value, null for SQL NULL.
TDecimal numero(const QVariant &v)
{
    return v.isNull() ? TDecimal() : TDecimal::fromText(v.toString().toStdString());
}
TDateTime data(const QDate &d)
{
    return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : TDateTime();
}
TDateTime dataHora(const QDateTime &dt)
{
    if (!dt.isValid())
        return TDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}
TDateTime hora(const QTime &t)
{
    return t.isValid() ? EncodeTime(t.hour(), t.minute(), t.second()) : TDateTime();
}
// An enumeration from its stored number through the published code text; a code the layout does not have
// raises, as a malformed mirror must not become another document.
template <class E>
E codigo(E (*conv)(bool &, std::string_view), const std::optional<int> &v, const char *campo, int digitos = 1)
{
    bool ok = false;
    const std::string t = v ? QStringLiteral("%1").arg(*v, digitos, 10, QLatin1Char('0')).toStdString() : std::string();
    const E e = conv(ok, t);
    if (!ok)
        throw std::invalid_argument(std::string("Código inválido em ") + campo + ": " + t);
    return e;
}
// A stored number written with `digitos` digits and leading zeros; a text that is not a number raises.
std::string comZeros(const QString &v, int digitos, const char *campo)
{
    bool ok = false;
    const qlonglong n = v.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        throw std::invalid_argument(std::string(campo) + " inválido: " + s(v));
    return QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')).toStdString();
}
template <class E>
E codigoTexto(E (*conv)(bool &, std::string_view), const QString &v, const char *campo)
{
    bool ok = false;
    const E e = conv(ok, s(v));
    if (!ok)
        throw std::invalid_argument(std::string("Código inválido em ") + campo + ": " + s(v));
    return e;
}
// Layout 3.10 payment forms of an NFC-e by the words of its duplicate's description (the payment type's name
// without accents), tried in this order; none of them, or no description, is cash. A customer credit ("HAVER")
// is store credit, as it is in the 4.00 payment rows.
struct TFormaPorDescricao
{
    const char *palavras;
    TpcnFormaPagamento forma;
};
constexpr TFormaPorDescricao kFormasPorDescricao[] = {
    {"DINHEIRO", fpDinheiro},            // 01
    {"CARTEIRA", fpCreditoLoja},         // 05
    {"CARTAO CREDITO", fpCartaoCredito}, // 03
    {"CARTAO DEBITO", fpCartaoDebito},   // 04
    {"CHEQUE", fpCheque},                // 02
    {"HAVER", fpCreditoLoja},            // 05
};

TpcnFormaPagamento FormaPorDescricao(const QString &descricao)
{
    for (const TFormaPorDescricao &f : kFormasPorDescricao)
        if (descricao.contains(QLatin1String(f.palavras), Qt::CaseInsensitive))
            return f.forma;
    return fpDinheiro;
}

// A column of the mirror table named by a row (a CPF's beside its CNPJ's, an ICMS amount's), of the kind the row
// reads; one the table lacks is a slip in the rows and stops every load.
const TColunaNfe *colunaDe(const TTabelaNfe &tabela, std::string_view nome, TTipoColunaNfe tipo)
{
    const TColunaNfe *col = ColunaNfe(tabela, nome);
    if (!col || col->tipo != tipo)
        throw std::logic_error("Coluna " + std::string(nome) + " de outro tipo ou fora da tabela " + tabela.nome);
    return col;
}

// The codes and texts of the ICMS group from the item's mirror row, through the group's rows: each names its
// column and kind. A code the layout does not have raises, as a malformed mirror must not become another document;
// so does an empty column, unless the row lets it leave the member.
void codigosICMS(const TNfe_det_prod_icms &linha, TICMS &ic)
{
    for (const TCodigoICMS &k : CodigosICMS())
    {
        if (k.tipoColuna == ccNenhuma)
            continue;
        const bool inteiro = k.tipoColuna == ccInteiro;
        const QVariant v =
            colunaDe(TNfe_det_prod_icms::Tabela(), k.coluna, inteiro ? TTipoColunaNfe::Inteiro : TTipoColunaNfe::Texto)
                ->le(&linha);
        if (k.membroTexto)
        {
            ic.*k.membroTexto = s(v.toString());
            continue;
        }
        const std::string t = !inteiro ? s(v.toString()) : v.isNull() ? std::string() : std::to_string(v.toLongLong());
        if (t.empty() && k.colunaSeTiver)
            continue;
        if (!k.ler(ic, t, false))
            throw std::invalid_argument("Código inválido em " + std::string(k.tag) + ": " + t);
    }
}

// The elements of a group from its mirror row, through the group's rows: each row names its column. A column the
// mirror table lacks, or one of another kind than the row's, is a slip in the rows and stops every load.
template <class Linha, class G>
void valores(const Linha &linha, G &grupo, std::span<const TValorGrupo<G>> campos)
{
    const TTabelaNfe &tabela = Linha::Tabela();
    for (const TValorGrupo<G> &c : campos)
    {
        if (c.coluna.empty())
            continue;
        const TTipoValorGrupo tipo = TipoValor(c);
        if (tipo == tgNenhum)
            continue;
        const TColunaNfe *col = &ColunaDoValor(tabela, c);
        const QVariant v = col->le(&linha);
        const char *padrao = c.padraoCarga ? c.padraoCarga : c.padraoINI;
        switch (tipo)
        {
        case tgTexto:
            // A number kept as a text takes the stored number (none: zero).
            if (col->tipo == TTipoColunaNfe::Inteiro)
            {
                grupo.*c.texto = std::to_string(v.isNull() ? 0 : v.toLongLong());
                break;
            }
            grupo.*c.texto = s(v.toString());
            if ((grupo.*c.texto).empty() && !c.colunaCPF.empty())
                grupo.*c.texto = s(colunaDe(tabela, c.colunaCPF, TTipoColunaNfe::Texto)->le(&linha).toString());
            break;
        case tgInteiro:
            // An empty column takes the row's default (the country of an address is Brazil).
            PorInteiro(c, grupo, !v.isNull() ? v.toLongLong() : padrao ? std::atoll(padrao) : 0);
            break;
        case tgCodigo:
            if (col->tipo == TTipoColunaNfe::Inteiro)
            {
                // A code stored as its number (an empty one takes the row's default); one the layout does not
                // have raises, as a malformed mirror must not become another document.
                const std::string t = !v.isNull() ? std::to_string(v.toLongLong()) : padrao ? padrao : "";
                if (!c.codigo.ler(grupo, t, false))
                    throw std::invalid_argument("Código inválido em " + std::string(c.tag) + ": " + t);
            }
            else // the code the generation stored; one no table knows leaves the member, as the XML reader does
                c.codigo.ler(grupo, s(v.toString()), false);
            break;
        case tgData: grupo.*c.data = data(v.toDate()); break;
        case tgDataHora: grupo.*c.dataHora = dataHora(v.toDateTime()); break;
        case tgDecimal: grupo.*c.decimal = numero(v); break;
        case tgNenhum: break;
        case tgMoeda: grupo.*c.membro = numero(v).arredonda(Currency::kDecimals); break;
        }
    }
}

template <class T, class F>
const T *linhaDe(const std::vector<T> &linhas, F pertence)
{
    for (const T &l : linhas)
        if (pertence(l))
            return &l;
    return nullptr;
}

// What the load takes from outside the mirror.
struct TOpcoesCarga
{
    bool layout4;
    bool nfce;
    bool saidaAgora; // an NF-e whose departure is the moment of issue (parameter 139)
    QDateTime agora;
    std::function<bool(int produto)> semGtin;
};

// What the load takes from outside the mirror, for the document of `empresa`: fiscal dates and times come from the
// database server, on the clock of the company's state; a product without a data row counts as having no GTIN.
TOpcoesCarga OpcoesCarga(TDmNfe &dm, bool layout4, bool nfce, int empresa)
{
    const QString uf = dm.aux()
                           .exec(QStringLiteral("SELECT u.uf_sigla FROM empresa e LEFT JOIN cidade c ON c.id = "
                                                "e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf WHERE e.id = :e"),
                                 {{QStringLiteral("e"), empresa}})
                           .text(0, QStringLiteral("uf_sigla"));
    return {layout4, nfce, !nfce && ParametroBool(PAR_FISCAL_NFE_DATA_E_HORA_DE_SAIDA_AUTOMATICA_EMP, empresa),
            HoraDoServidorNoEstado(dm.aux(), uf), [&dm](int produto) {
                const TDBResult gtin =
                    dm.aux().exec(QStringLiteral("SELECT pro_dad_codigo_barras_sem_gtin FROM produto_dado WHERE "
                                                 "id_produto = :p ORDER BY id LIMIT 1"),
                                  {{QStringLiteral("p"), produto}});
                return gtin.isEmpty() || gtin.boolean(0, QStringLiteral("pro_dad_codigo_barras_sem_gtin"));
            }};
}

// The key and numeric code the generation fixed, with the departure stamped at the load as the document carries it.
void GravaChaveCarregada(TDBConnection &c, int idnfe, int idIde, const QString &chave, int cNF, const TOpcoesCarga &o)
{
    TDBTransaction tx(c);
    c.exec(QStringLiteral("UPDATE nfe SET id_chave = :k WHERE id = :id"),
           {{QStringLiteral("k"), chave}, {QStringLiteral("id"), idnfe}});
    c.exec(QStringLiteral("UPDATE nfe_ide SET cnf = :c WHERE id = :id"),
           {{QStringLiteral("c"), cNF}, {QStringLiteral("id"), idIde}});
    if (o.saidaAgora)
        c.exec(QStringLiteral("UPDATE nfe_ide SET dsaient = :d, hsaient = :h WHERE id = :id"),
               {{QStringLiteral("d"), o.agora.date()},
                {QStringLiteral("h"), QTime(o.agora.time().hour(), o.agora.time().minute(), o.agora.time().second())},
                {QStringLiteral("id"), idIde}});
    tx.commit();
}

// Identification, with the documents it refers to.
void CargaIde(TNFe &n, const TDocumentoNfe &d, const TOpcoesCarga &o)
{
    const TNfe_ide &ide = d.nfe_ide.front();
    const bool layout4 = o.layout4;
    const bool nfce = o.nfce;
    TIde &i = n.Ide;
    valores(ide, i, ValoresGrupo<TIde>());
    if (!layout4)
        i.indPag = codigo(StrToIndpag, ide.indpag, "indPag");
    i.modelo = ide.mod.trimmed().toInt();
    const QDateTime &agora = o.agora;
    if (nfce)
    {
        i.dEmi = dataHora(QDateTime(ide.demi, agora.time()));
        i.dSaiEnt = data(ide.demi);
        i.hSaiEnt = hora(agora.time());
    }
    else
    {
        i.dEmi = data(ide.demi);
        if (o.saidaAgora)
        {
            i.dSaiEnt = dataHora(agora);
            i.hSaiEnt = hora(agora.time());
        }
        else
        {
            i.dSaiEnt = dataHora(QDateTime(ide.dsaient, ide.hsaient.isValid() ? ide.hsaient : QTime(0, 0)));
            i.hSaiEnt = hora(ide.hsaient);
        }
    }
    for (const TNfe_ide_nfref &r : d.nfe_ide_nfref)
    {
        TNFrefCollectionItem &ref = i.NFref.Add(std::make_unique<TNFrefCollectionItem>());
        const QString tipo = r.tipo_ref.trimmed().toUpper();
        if (tipo == QLatin1String("NFE"))
            valores(r, ref, std::span<const TValorNFref>(LinhasDoTexto(&TNFrefCollectionItem::refNFe)));
        else if (tipo == QLatin1String("CTE"))
            valores(r, ref, std::span<const TValorNFref>(LinhasDoTexto(&TNFrefCollectionItem::refCTe)));
        else if (tipo == QLatin1String("NF"))
        {
            valores(r, ref.RefNF, ValoresGrupo<TRefNF>());
            // The mirror keeps the model as a text.
            ref.RefNF.modelo = r.mod.trimmed().toInt();
        }
        else if (tipo == QLatin1String("NFP"))
            valores(r, ref.RefNFP, ValoresGrupo<TRefNFP>());
        else if (tipo == QLatin1String("ECF"))
        {
            valores(r, ref.RefECF, ValoresGrupo<TRefECF>());
            // The mirror's model is a text column shared with the invoices: a code the layout lacks raises.
            ref.RefECF.modelo = codigoTexto(StrToECFModRef, r.mod, "refECF/mod");
        }
    }
}

// Issuer, recipient and those authorised to fetch the XML.
void CargaPartes(TNFe &n, const TDocumentoNfe &d)
{
    TIde &i = n.Ide;
    if (!d.nfe_emit.empty())
    {
        const TNfe_emit &e = d.nfe_emit.front();
        valores(e, n.Emit, ValoresGrupo<TEmit>());
        valores(e, n.Emit.EnderEmit, ValoresGrupo<TenderEmit>());
        n.Emit.CRT = codigo(StrToCRT, e.crt, "CRT");
    }
    if (!d.nfe_dest.empty())
    {
        const TNfe_dest &t = d.nfe_dest.front();
        valores(t, n.Dest, ValoresGrupo<TDest>());
        valores(t, n.Dest.EnderDest, ValoresGrupo<TenderDest>());
        // The mirror keeps the recipient's phone as a number.
        n.Dest.EnderDest.fone = t.fone ? std::to_string(*t.fone) : std::string();
        n.Dest.indIEDest = codigo(StrToindIEDest, t.indiedest.value_or(9), "indIEDest");
        if (n.Dest.indIEDest != inNaoContribuinte)
            n.Dest.IE = s(t.ie);
        if (i.finNFe != fnDevolucao && i.idDest == doExterior)
        {
            n.Dest.idEstrangeiro = n.Dest.CNPJCPF;
            n.exporta.UFSaidaPais = n.Emit.EnderEmit.UF;
            n.exporta.xLocExporta = n.exporta.xLocDespacho = n.Emit.EnderEmit.xMun;
        }
        if (n.Dest.indIEDest != inContribuinte)
            i.indFinal = cfConsumidorFinal;
    }
    for (const TNfe_autxml &a : d.nfe_autxml)
        valores(a, n.autXML.Add(std::make_unique<TautXMLCollectionItem>()), ValoresGrupo<TautXMLCollectionItem>());
}

// The items with their taxes, in item order.
void CargaItens(TNFe &n, const TDocumentoNfe &d, const TOpcoesCarga &o)
{
    const TNfe_ide &ide = d.nfe_ide.front();
    const bool layout4 = o.layout4;
    const bool nfce = o.nfce;
    const TIde &i = n.Ide;
    const bool homologacao = i.tpAmb == taHomologacao;
    const bool comCest = homologacao || ide.demi >= QDate(2016, 10, 1);
    std::vector<const TNfe_det *> itens;
    for (const TNfe_det &det : d.nfe_det)
        itens.push_back(&det);
    std::sort(itens.begin(), itens.end(), [](auto *a, auto *b) { return a->nitem < b->nitem; });
    for (const TNfe_det *det : itens)
    {
        const TNfe_det_prod *p =
            linhaDe(d.nfe_det_prod, [&](const TNfe_det_prod &x) { return x.id_nfe_det == det->id; });
        if (!p)
            continue;
        TDetCollectionItem &item = n.Det.Add(std::make_unique<TDetCollectionItem>());
        TProd &pr = item.Prod;
        pr.nItem = det->nitem.value_or(0);
        pr.NCM = comZeros(p->ncm, 8, "NCM");
        valores(*p, pr, ValoresGrupo<TProd>());
        // In homologation every item carries the authority's text in place of its description.
        if (homologacao)
            pr.xProd = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
        // A product marked without GTIN has none, whatever its stored barcodes.
        if (o.semGtin(p->id_produto.value_or(0)))
            pr.cEAN = pr.cEANTrib = "SEM GTIN";
        // A stored CEST counts from October 2016 (or in homologation), as its number filled with zeros.
        pr.CEST = comCest && !pr.CEST.empty() ? comZeros(p->cest, 7, "CEST") : std::string();
        pr.nItemPed = p->nitemped ? std::to_string(*p->nitemped) : std::string();
        if (layout4 && !nfce)
            pr.indEscala = ieRelevante;
        item.infAdProd = s(det->infadprod);
        item.pDevol = m(det->pDevol);
        item.vIPIDevol = m(det->vIPIDevol);

        TImposto &im = item.Imposto;
        auto doProduto = [&](const auto &linhas) {
            return linhaDe(linhas, [&](const auto &x) { return x.id_nfe_det_prod == p->id; });
        };
        if (const TNfe_det_prod_icms *c = doProduto(d.nfe_det_prod_icms))
        {
            im.vTotTrib = m(c->vtottrib);
            TICMS &ic = im.ICMS;
            codigosICMS(*c, ic);
            // The amounts and percentages through the group's rows: each names its mirror column (the FCP ones
            // none: the mirror's FCP columns are not loaded).
            for (const TValorICMS &v : ValoresICMS())
                if (!v.coluna.empty())
                    ic.*v.membro =
                        numero(colunaDe(TNfe_det_prod_icms::Tabela(), v.coluna, TTipoColunaNfe::Numero)->le(c))
                            .arredonda(Currency::kDecimals);
        }
        if (const TNfe_det_prod_ipi *x = doProduto(d.nfe_det_prod_ipi))
        {
            valores(*x, im.IPI, ValoresGrupo<TIPI>());
            if (Trim(im.IPI.cEnq).empty())
                im.IPI.cEnq = "999";
            im.IPI.CST = codigoTexto(StrToCSTIPI, x->cst, "IPI/CST");
        }
        if (const TNfe_det_prod_pis *x = doProduto(d.nfe_det_prod_pis))
        {
            im.PIS.CST = codigoTexto(StrToCSTPIS, x->cst, "PIS/CST");
            valores(*x, im.PIS, ValoresGrupo<TPIS>());
        }
        if (const TNfe_det_prod_pisst *x = doProduto(d.nfe_det_prod_pisst))
            valores(*x, im.PISST, ValoresGrupo<TPISST>());
        if (const TNfe_det_prod_cofins *x = doProduto(d.nfe_det_prod_cofins))
        {
            im.COFINS.CST = codigoTexto(StrToCSTCOFINS, x->cst, "COFINS/CST");
            valores(*x, im.COFINS, ValoresGrupo<TCOFINS>());
        }
        if (const TNfe_det_prod_cofinsst *x = doProduto(d.nfe_det_prod_cofinsst))
            valores(*x, im.COFINSST, ValoresGrupo<TCOFINSST>());
        // The destination-state group as the generation computed it: only interstate sales to
        // non-contributors carry one.
        if (const TNfe_det_prod_icmsufdest *x = doProduto(d.nfe_det_prod_icmsufdest);
            x && i.idDest == doInterestadual && n.Dest.indIEDest == inNaoContribuinte)
        {
            valores(*x, im.ICMSUFDest, ValoresGrupo<TICMSUFDest>());
        }
    }
}

void CargaTransporte(TNFe &n, const TDocumentoNfe &d)
{
    if (!d.nfe_transp.empty())
    {
        const TNfe_transp &t = d.nfe_transp.front();
        valores(t, n.Transp, ValoresGrupo<TTransp>());
        if (const TNfe_transp_transporta *x =
                linhaDe(d.nfe_transp_transporta, [&](const auto &y) { return y.id_nfe_transp == t.id; }))
            valores(*x, n.Transp.Transporta, ValoresGrupo<TTransporta>());
        for (const TNfe_transp_vol &v : d.nfe_transp_vol)
        {
            if (v.id_nfe_transp != t.id)
                continue;
            TVolCollectionItem &vol = n.Transp.Vol.Add(std::make_unique<TVolCollectionItem>());
            valores(v, vol, ValoresGrupo<TVolCollectionItem>());
            for (const TNfe_transp_vol_lacres &l : d.nfe_transp_vol_lacres)
                if (l.id_nfe_transp_vol == v.id)
                    valores(l, vol.Lacres.Add(std::make_unique<TLacresCollectionItem>()),
                            ValoresGrupo<TLacresCollectionItem>());
        }
    }
}

// Invoice, duplicates and payments, as the layout and the model keep them.
void CargaCobranca(TNFe &n, const TDocumentoNfe &d, const TOpcoesCarga &o)
{
    const TNfe_ide &ide = d.nfe_ide.front();
    const bool layout4 = o.layout4;
    const bool nfce = o.nfce;
    auto fatura = [&](const TNfe_cobr_fat &f) { valores(f, n.Cobr.Fat, ValoresGrupo<TFat>()); };
    auto duplicata = [&](const TNfe_cobr_fat_dup &dp) {
        valores(dp, n.Cobr.Dup.Add(std::make_unique<TDupCollectionItem>()), ValoresGrupo<TDupCollectionItem>());
    };
    if (layout4)
    {
        for (const TNfe_pag &p : d.nfe_pag)
        {
            TpagCollectionItem &pg = n.pag.Add(std::make_unique<TpagCollectionItem>());
            const int tpag = p.tpag.value_or(1);
            pg.tPag = codigo(StrToFormaPagamento, tpag, "tPag", 2);
            valores(p, pg, ValoresGrupo<TpagCollectionItem>());
            pg.tpIntegra = tiPagNaoIntegrado;
            n.pag.vTroco += m(p.vtroco);
        }
        if (!nfce && !d.nfe_cobr_fat.empty())
        {
            const TNfe_cobr_fat &f = d.nfe_cobr_fat.front();
            fatura(f);
            // A duplicate due on the emission day is kept: the layout refuses only one due before it.
            for (const TNfe_cobr_fat_dup &dp : d.nfe_cobr_fat_dup)
                if (dp.id_nfe_cobr_fat == f.id && dp.descricao_parcela.trimmed() == QLatin1String("CARTEIRA") &&
                    dp.dvenc >= ide.demi)
                    duplicata(dp);
        }
    }
    else if (nfce)
    {
        // The mirror of a 3.10 NFC-e keeps its payments as duplicates, which the document itself does not carry.
        for (const TNfe_cobr_fat_dup &dp : d.nfe_cobr_fat_dup)
        {
            TpagCollectionItem &pg = n.pag.Add(std::make_unique<TpagCollectionItem>());
            pg.tPag = FormaPorDescricao(dp.descricao_parcela);
            pg.vPag = m(dp.vdup);
        }
    }
    else
    {
        for (const TNfe_cobr_fat &f : d.nfe_cobr_fat)
        {
            if (ide.indpag == 2)
                fatura(f);
            else
                for (const TNfe_cobr_fat_dup &dp : d.nfe_cobr_fat_dup)
                    if (dp.id_nfe_cobr_fat == f.id)
                        duplicata(dp);
        }
    }
}

// The engine's document from the mirror of one nfe, read and not written: what the load decides to store (the
// departure stamped now) is stored by the caller with the key.
void MontaNFe(TNFe &n, const TDocumentoNfe &d, const TOpcoesCarga &o)
{
    const TNfe &cab = d.nfe.front();
    n.infNFe.ID = s(cab.id_chave) == "0" ? std::string() : "NFe" + s(cab.id_chave);
    n.infNFe.Versao = o.layout4 ? 4.00 : 3.10;
    CargaIde(n, d, o);
    CargaPartes(n, d);
    CargaItens(n, d, o);
    if (!d.nfe_total_icmstot.empty())
    {
        const TNfe_total_icmstot &t = d.nfe_total_icmstot.front();
        valores(t, n.Total.ICMSTot, ValoresICMSTot());
    }
    CargaTransporte(n, d);
    CargaCobranca(n, d, o);
    if (!d.nfe_infadic.empty())
        valores(d.nfe_infadic.front(), n.InfAdic, ValoresGrupo<TInfAdic>());
}

} // namespace

int TDmNfe::GravarXML(const QByteArray &pXml, int pId_xml, TDBConnection *conexao)
{
    TDBConnection &c = conexao ? *conexao : *DM->unConn;
    TXml x;
    x.xml_arquivo = pXml;
    TDBTransaction tx(c);
    if (pId_xml != 0)
    {
        x.id = pId_xml;
        AtualizaLinhaNfe(c, x);
    }
    else
        InsereLinhaNfe(c, x);
    tx.commit();
    return *x.id;
}

QByteArray TDmNfe::LerXML(int id_xml)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT xml_arquivo FROM xml WHERE id = :id"),
                                         {{QStringLiteral("id"), id_xml}});
    return r.isEmpty() ? QByteArray() : r.value(0, QStringLiteral("xml_arquivo")).toByteArray();
}

bool TDmNfe::MarcaFalhaAutorizacao(int idnfe, const QString &texto, QStringList &Log, int de, int ou)
{
    TDBConnection &c = aux();
    TDBTransaction tx(c);
    // The state first, held to what the caller read: a console that took the document back meanwhile keeps it
    // as it set it, with its requests.
    if (!MudaStatusNfe(c, idnfe, de, ou, stnRejeitada))
    {
        Log << MensagemStatusAtualNfe(c, idnfe) + QStringLiteral(" A falha não foi gravada.");
        return false;
    }
    c.exec(
        QStringLiteral("UPDATE nfe_autorizacao SET nfe_aut_env_cstat = 99, nfe_aut_env_dhrecbto = LOCALTIMESTAMP(0), "
                       "nfe_aut_env_xmotivo = :m WHERE id_nfe = :id"),
        {{QStringLiteral("m"), texto.left(254)}, {QStringLiteral("id"), idnfe}});
    tx.commit();
    return true;
}

bool TDmNfe::CarregaNFE(TZOVaNFe &engine, int idnfe, QStringList &Log, QStringList &LogDebug, bool geraLog, bool daFila)
{
    auto registra = [](QStringList &l, const QString &t) {
        l << QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + t;
    };
    const std::optional<TDocumentoNfe> lido = LeDocumentoNfe(aux(), idnfe);
    if (!lido || lido->nfe_ide.empty())
        throw std::invalid_argument("Documento fiscal não encontrado: " + std::to_string(idnfe));
    const TDocumentoNfe &d = *lido;
    const TNfe &cab = d.nfe.front();
    const TNfe_ide &ide = d.nfe_ide.front();
    const int empresa = cab.id_empresa.value_or(0);
    // A failure is marked only over the state read here: the document may change hands while it is built.
    const int estadoLido = cab.id_status.value_or(stnEdicao);
    // The pass's queue was read before: a document the console took back since then is the console's, and a
    // failure of it is no failure of the queue.
    if (daFila && estadoLido != stnFila && estadoLido != stnContingencia)
    {
        registra(Log, MensagemStatusAtualNfe(aux(), idnfe) + QStringLiteral(" Nada foi enviado."));
        return false;
    }
    const bool nfce = ide.mod.trimmed() == QLatin1String("65");
    const QString layout =
        ParametroTexto(nfce ? PAR_FISCAL_NFCE_VERSAO_NFCE_EMP : PAR_FISCAL_NFE_VERSAO_NFE_EMP, empresa).trimmed();
    const bool layout4 = layout != QLatin1String("3.10");
    fChaveAnterior = cab.id_chave;
    if (geraLog)
        registra(LogDebug, QStringLiteral("CarregaNFE ") + QString::number(idnfe));

    TNotasFiscais &lista = engine.NotasFiscais();
    engine.Configuracoes().Geral().setModeloDF(nfce ? moNFCe : moNFe);
    lista.Clear();
    NotaFiscal &nota = lista.Add();
    TNFe &n = nota.NFe();

    const TOpcoesCarga o = OpcoesCarga(*this, layout4, nfce, empresa);
    MontaNFe(n, d, o);

    // ---- sign, generate, store, validate ----
    auto falha = [&](const QString &rotulo, const QString &motivo, const QString &texto) {
        registra(Log, rotulo + texto);
        MarcaFalhaAutorizacao(idnfe, motivo, Log, estadoLido, estadoLido);
        registra(Log, QStringLiteral("Salvando ErroNfe.xml"));
        try
        {
            lista.GravarXML("ErroNfe.xml");
        }
        catch (const std::exception &e)
        {
            registra(Log, QStringLiteral("ErroNfe.xml: ") + QString::fromStdString(e.what()));
        }
        return false;
    };
    registra(LogDebug, QStringLiteral("Assinando"));
    try
    {
        lista.Assinar();
    }
    catch (const std::exception &e)
    {
        const QString t = QString::fromStdString(e.what());
        return falha(QStringLiteral("Erro Assinatura : "), QStringLiteral("Erro Assinatura - ") + t, t);
    }
    registra(LogDebug, QStringLiteral("GerarNFe"));
    try
    {
        lista.GerarNFe();
    }
    catch (const std::exception &e)
    {
        const QString t = QString::fromStdString(e.what());
        return falha(QStringLiteral("Erro GerarNfe : "), t, t);
    }
    const QString chave = QString::fromStdString(n.infNFe.Chave());
    GravaChaveCarregada(aux(), idnfe, ide.id.value_or(0), chave, n.Ide.cNF, o);
    registra(LogDebug, QStringLiteral("GravarXML"));
    const std::string &assinado = nota.XMLAssinado();
    const int idXml = GravarXML(QByteArray(assinado.data(), qsizetype(assinado.size())), cab.id_xml.value_or(0));
    DM->unConn->exec(QStringLiteral("UPDATE nfe SET id_xml = :x WHERE id = :id"),
                     {{QStringLiteral("x"), idXml}, {QStringLiteral("id"), idnfe}});
    registra(LogDebug, QStringLiteral("Validando XML"));
    try
    {
        lista.Validar();
    }
    catch (const std::exception &e)
    {
        const QString completo = QString::fromStdString(nota.ErroValidacaoCompleto());
        return falha(QStringLiteral("Erro Validação : "),
                     completo.isEmpty() ? QString::fromStdString(e.what()) : completo,
                     QString::fromStdString(e.what()));
    }
    return true;
}
