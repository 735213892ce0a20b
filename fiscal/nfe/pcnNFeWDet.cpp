// pcnNFeWDet.cpp - the NF-e XML writer: items (det) and their product groups.
#include "fiscal/nfe/pcnNFeW.h"

#include <initializer_list>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
// Any of the eight fuel ICMS amounts of the layouts before 2.00 above zero.
bool algumPositivoComb(const TComb &c)
{
    // A single amount is enough, and zero or negative ones do not count. GerarDetProdComb uses the
    // answer to choose between the two forms of the fuel group.
    for (Currency v : {c.ICMS.vBCICMS, c.ICMS.vICMS, c.ICMS.vBCICMSST, c.ICMS.vICMSST, c.ICMSInter.vBCICMSSTDest,
                       c.ICMSInter.vICMSSTDest, c.ICMSCons.vBCICMSSTCons, c.ICMSCons.vICMSSTCons})
        if (v > Currency(0))
            return true;
    return false;
}
} // namespace

void TNFeW::GerarDet()
{
    for (size_t i = 0; i < NFe.Det.Count(); ++i)
    {
        const TDetCollectionItem &item = NFe.Det[i];
        Gerador.gtFecharRegistros(); // everything before this item is complete
        // The number is the one held by the product, not the position in the list, so whoever
        // fills the document has to number the items.
        Gerador.wGrupo("det nItem=\"" + std::to_string(item.Prod.nItem) + "\"", "H01");
        GerarDetProd(i);
        GerarDetImposto(i);
        // The returned share is the switch for the whole devolution group: with 0 the group is
        // left out even if its other fields are filled.
        if (item.pDevol > Currency(0))
            GerarDetDevol(i);
        // The product and tax groups have moved the level to their own records; infAdProd belongs
        // to the item, so the level is set back first.
        Gerador.IDNivel = "H01";
        Gerador.wCampo(tcStr, "V01", "infAdProd", 1, 500, 0, item.infAdProd, "Informações adicionais do Produto");
        if (versao() >= 4.00)
            GerarDetObsItem(i);
        Gerador.wGrupo("/det");
    }
    alertaLimite(NFe.Det.Count(), 990, "H02", "nItem", "Numero do item");
}

void TNFeW::GerarDetProd(size_t i)
{
    TProd &p = NFe.Det[i].Prod;
    const double v = versao();
    // p refers to the document's own product and not to a copy. This step comes before the first
    // run because the rows, and the test for the LB record, read the product afterwards.
    PreencherVazios(p, v);
    // A run of the product's rows; a row may take its text from the document.
    const auto run = [&](int parte) { GerarValoresGrupo(Gerador, p, v, pctTipo(), pctMax(), 0, 0, parte, &NFe); };
    Gerador.wGrupo("prod", "I01");
    // The part numbers are only labels in the table; it is the order of the calls that gives the
    // order of the elements in prod. The groups between them, such as NVE after part 4 and gCred
    // after part 6, stand where the layout expects them, so neither a run nor a group can be moved
    // alone.
    run(3);
    run(7);
    run(4);
    GerarDetProdNVE(i);
    run(9);
    if (v >= 4.00)
    {
        run(6);
        GerarDetProdgCred(i);
    }
    run(1);
    run(8);
    run(0);
    GerarDetProdDI(i);
    GerarDetProddetExport(i);
    // The declarations and export groups leave the level at their own records. Part 2 holds fields
    // of the product again and needs I01.
    Gerador.IDNivel = "I01";
    run(2);
    if (v >= 4.00)
    {
        GerarDetProdRastro(i);
        GerarDetProdInfProd(i);
    }
    // Each special product has its own sign of presence: a chassis for a vehicle, a cProdANP above
    // 0 for a fuel, and entries in the list for medicines and weapons. The tests are independent
    // of one another.
    if (!Trim(p.veicProd.chassi).empty())
        GerarDetProdVeicProd(i);
    GerarDetProdMed(i);
    GerarDetProdArma(i);
    if (p.comb.cProdANP > 0)
        GerarDetProdComb(i);
    // The last run has a TXT record of its own, opened only when it holds something.
    const auto linhas = ValoresGrupo<TProd>();
    // The condition looks at the same table that run(5) writes from, so a row added to part 5 is
    // covered without a change here. A row counts only if it exists in this version and the
    // product fills it.
    if (std::any_of(linhas.begin(), linhas.end(),
                    [&](const TValorProd &c) { return c.parte == 5 && NaVersao(c, v) && Preenchido(c, p); }))
        Gerador.gtNivel("LB");
    run(5);
    Gerador.wGrupo("/prod");
}

void TNFeW::GerarDetProdNVE(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    for (const auto &n : p.NVE)
    {
        // Each NVE is a TXT record of its own, although it has no group in the XML.
        Gerador.gtNivel("I05a");
        Gerador.wCampo(tcStr, "I05a", "NVE", 6, 6, 0, n.NVE, "Nomenclatura de Valor Aduaneiro e Estatística");
        // The value has already been written at this point: an invalid one stays in the XML, and
        // the alert reports it.
        if (!ZOVaDFeUtil::ValidaNVE(n.NVE))
            Gerador.wAlerta("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística", "Conteúdo inválido");
    }
    // Goes back to the product's record even when the list was empty, so the rows of the next run
    // do not end up under I05a.
    Gerador.IDNivel = "I01";
    alertaLimite(p.NVE.Count(), 8, "I05a", "NVE", "Numero do item");
}

void TNFeW::GerarDetProdDI(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    const double v = versao();
    for (size_t j = 0; j < p.DI.Count(); ++j)
    {
        const TDICollectionItem &di = p.DI[j];
        grupoRepetido("DI", "I18");
        // Two kinds of row come here, the money one and the third party's document. For the
        // document the digits decide: 111.222.333-44 leaves eleven and is written as CPF under
        // IDCPF, while a CNPJ of fourteen digits goes out under the row's own tag.
        GerarValoresGrupoCom(Gerador, di, v, pctTipo(), pctMax(), 0, [&](const TValorDI &c) {
            // The minimum of 1 makes the amount mandatory for tvMaritima; for other transports it
            // is 0 and the amount is optional.
            if (TipoValor(c) == tgMoeda) // the AFRMM, required of a sea transport
                Gerador.wCampo(tcDe2, c.ID, c.tag, c.minimo, int16_t(c.tamanho), di.tpViaTransp == tvMaritima ? 1 : 0,
                               di.*c.membro, c.descricao);
            else if (const std::string n = OnlyNumber(di.*c.texto); n.size() == 11)
                Gerador.wCampo(tcStr, c.IDCPF, "CPF", 11, 11, 0, n, "CPF");
            else
                Gerador.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), 0, di.*c.texto, c.descricao);
        });
        // The additions are part of the declaration, so they are written before DI is closed.
        GerarDetProdDIadi(i, j);
        Gerador.wGrupo("/DI");
    }
    alertaLimite(p.DI.Count(), 100, "I18", "DI", "Numero do item");
}

// The additions of declaration j of item i.
void TNFeW::GerarDetProdDIadi(size_t i, size_t j)
{
    const TAdiCollection &adis = NFe.Det[i].Prod.DI[j].adi;
    for (const auto &a : adis)
    {
        grupoRepetido("adi", "I25");
        GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/adi");
    }
    // Counted per declaration and not per item: two declarations with 60 additions each raise no
    // alert.
    alertaLimite(adis.Count(), 100, "I25", "adi", "Numero do item");
}

void TNFeW::GerarDetProddetExport(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    for (const auto &e : p.detExport)
    {
        grupoRepetido("detExport", "I50");
        GerarValoresGrupo(Gerador, e, versao(), pctTipo(), pctMax());
        // One entry of the model feeds both groups: its rows of part 0 go into detExport and those
        // of part 1 into exportInd. The inner group is opened when either the register number or
        // the key is given, so a plain entry does not get an empty exportInd.
        if (!e.nRE.empty() || !e.chNFe.empty())
        {
            grupoRepetido("exportInd", "I52");
            GerarValoresGrupo(Gerador, e, versao(), pctTipo(), pctMax(), 0, 0, 1);
            Gerador.wGrupo("/exportInd");
        }
        Gerador.wGrupo("/detExport");
    }
    alertaLimite(p.detExport.Count(), 500, "I50", "detExport", "Numero do item");
}

void TNFeW::GerarDetProdRastro(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    for (const auto &r : p.rastro)
    {
        grupoRepetido("rastro", "I80");
        GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/rastro");
    }
    alertaLimite(p.rastro.Count(), 500, "I80", "rastro", "Numero do item");
}

void TNFeW::GerarDetProdVeicProd(size_t i)
{
    // Written without a test of its own; GerarDetProd calls it only when there is a chassis.
    Gerador.wGrupo("veicProd", "J01");
    GerarValoresGrupo(Gerador, NFe.Det[i].Prod.veicProd, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/veicProd");
}

void TNFeW::GerarDetProdMed(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    for (const auto &m : p.med)
    {
        grupoRepetido("med", "K01");
        GerarValoresGrupo(Gerador, m, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/med");
    }
    // The limit depends on the version. Two entries in 4.00 are both written and raise an alert,
    // while 3.10 accepts up to 500.
    alertaLimite(p.med.Count(), versao() >= 4.00 ? 1 : 500, "K01", "med", "Numero do item");
}

void TNFeW::GerarDetProdArma(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    for (const auto &a : p.arma)
    {
        grupoRepetido("arma", "L01");
        GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/arma");
    }
    alertaLimite(p.arma.Count(), 500, "L01", "arma", "Numero do item");
}

void TNFeW::GerarDetProdComb(size_t i)
{
    const TComb &c = NFe.Det[i].Prod.comb;
    const double v = versao();
    Gerador.wGrupo("comb", "L01");
    // The shares of a gas: 100 is written with two decimals (and may be left out), every other share with four.
    GerarValoresGrupoCom(Gerador, c, v, pctTipo(), pctMax(), 0, [&](const TValorComb &l) {
        // A row may carry a condition on the fuel and the version; if it fails, nothing is written
        // and no alert arises. A row without a condition goes straight on.
        if (l.quando && !l.quando(c, v))
            return;
        const Currency valor = c.*l.membro;
        // For example, 100 is written as 100.00 with a minimum of 0, and 33.3333 keeps its four
        // decimals with a minimum of 1. The comparison is exact, so 99.9999 counts as an ordinary
        // share.
        const bool cem = valor == Currency(100);
        Gerador.wCampo(cem ? tcDe2 : tcDe4, l.ID, l.tag, l.minimo, int16_t(l.tamanho), cem ? 0 : 1, valor, l.descricao);
    });
    // From 2.00 on the first branch is always taken. An older layout takes it only when all eight
    // amounts are zero or less; a single vICMS of 10 is enough to send it to the second branch
    // with its ICMS groups.
    const bool semICMS = !algumPositivoComb(c);
    if (v >= 2.00 || semICMS)
    {
        // UFcons comes from the fuel itself in this branch. In the other one it belongs to
        // ICMSCons, which makes its own check.
        GerarValoresGrupo(Gerador, c, v, pctTipo(), pctMax(), 0, 0, 1);
        // The alert has always named the State as "UFcons".
        if (!ValidarUF(c.UFcons))
            Gerador.wAlerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
        GerarDetProdCombCIDE(i);
        // The pump's nozzle number stands for the whole group: with nBico 0 the meter readings are
        // not written.
        if (c.encerrante.nBico > 0)
            GerarDetProdCombencerrante(i);
        if (v >= 4.00)
            GerarDetProdCombOrigem(i);
    }
    else
    {
        GerarDetProdCombCIDE(i);
        GerarDetProdCombICMS(i);
        GerarDetProdCombICMSInter(i);
        GerarDetProdCombICMSCons(i);
    }
    Gerador.wGrupo("/comb");
}

void TNFeW::GerarDetProdCombCIDE(size_t i)
{
    const TCIDE &c = NFe.Det[i].Prod.comb.CIDE;
    // Both branches of the fuel group call this without asking, so the test here is what keeps an
    // empty CIDE out of the XML.
    if (!AlgumPreenchido(c, versao()))
        return;
    Gerador.wGrupo("CIDE", "L105");
    GerarValoresGrupo(Gerador, c, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/CIDE");
}

void TNFeW::GerarDetProdCombencerrante(size_t i)
{
    Gerador.wGrupo("encerrante", "LA11");
    GerarValoresGrupo(Gerador, NFe.Det[i].Prod.comb.encerrante, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/encerrante");
}

void TNFeW::GerarDetProdCombICMS(size_t i)
{
    // Unlike ICMSInter and ICMSCons, this group does not test its own fields. The caller gets here
    // when any of the eight amounts is positive, so ICMSComb is written even if the only one is
    // vICMSSTCons.
    Gerador.wGrupo("ICMSComb", "L109");
    GerarValoresGrupo(Gerador, NFe.Det[i].Prod.comb.ICMS, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/ICMSComb");
}

void TNFeW::GerarDetProdCombICMSInter(size_t i)
{
    const TICMSInter &c = NFe.Det[i].Prod.comb.ICMSInter;
    // Presence is read from the group's table for the version being written, so a field that this
    // version lacks should be judged there and not here.
    if (!AlgumPreenchido(c, versao()))
        return;
    Gerador.wGrupo("ICMSInter", "L114");
    GerarValoresGrupo(Gerador, c, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/ICMSInter");
}

void TNFeW::GerarDetProdCombICMSCons(size_t i)
{
    // Leaving early also skips the state check below, so a fuel without these values gets no alert
    // about UFcons.
    const TICMSCons &c = NFe.Det[i].Prod.comb.ICMSCons;
    if (!AlgumPreenchido(c, versao()))
        return;
    Gerador.wGrupo("ICMSCons", "L117");
    GerarValoresGrupo(Gerador, c, versao(), pctTipo(), pctMax());
    // The alert has always named the State as "UFcons".
    if (!ValidarUF(c.UFcons))
        Gerador.wAlerta("L120", "UFcons", "Sigla da UF de consumo", "Conteúdo inválido");
    Gerador.wGrupo("/ICMSCons");
}

// Presumed credits of the item (NT 2019.001), at most four.
void TNFeW::GerarDetProdgCred(size_t i)
{
    const TgCredCollection &l = NFe.Det[i].Prod.gCred;
    for (const auto &g : l)
    {
        grupoRepetido("gCred", "I05g");
        GerarValoresGrupo(Gerador, g, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/gCred");
    }
    // A fifth credit is still written, and the alert reports that the limit was passed.
    alertaLimite(l.Count(), 4, "I05g", "gCred", "Numero do item");
}

// The product of the authority's invoice form and the packaging of a farm product (NT 2024.003).
void TNFeW::GerarDetProdInfProd(size_t i)
{
    const TProd &p = NFe.Det[i].Prod;
    // The two groups do not depend on each other. In each, one filled field is enough to open it,
    // and texts made only of blanks do not count.
    if (!Trim(p.infProdNFF.cProdFisco).empty() || !Trim(p.infProdNFF.cOperNFF).empty())
    {
        Gerador.wGrupo("infProdNFF", "I91");
        GerarValoresGrupo(Gerador, p.infProdNFF, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/infProdNFF");
    }
    if (!Trim(p.infProdEmb.xEmb).empty() || !p.infProdEmb.qVolEmb.isZero() || !Trim(p.infProdEmb.uEmb).empty())
    {
        Gerador.wGrupo("infProdEmb", "I94");
        GerarValoresGrupo(Gerador, p.infProdEmb, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/infProdEmb");
    }
}

// The biofuel share and the origins of a fuel (NT 2023.001).
void TNFeW::GerarDetProdCombOrigem(size_t i)
{
    const TComb &c = NFe.Det[i].Prod.comb;
    // Part 2 is separate from part 1 because CIDE and encerrante have to stand between them. The
    // share belongs to comb itself and comes before the repeated origComb groups.
    GerarValoresGrupo(Gerador, c, versao(), pctTipo(), pctMax(), 0, 0, 2);
    for (const auto &o : c.origComb)
    {
        grupoRepetido("origComb", "LA18");
        GerarValoresGrupo(Gerador, o, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/origComb");
    }
    alertaLimite(c.origComb.Count(), 30, "LA18", "origComb", "Numero do item");
}

// The item's observations (NT 2021.004): each one written when it holds a field identification or a text.
void TNFeW::GerarDetObsItem(size_t i)
{
    const TobsItem &o = NFe.Det[i].obsItem;
    // Either the identification or the text is enough, and blanks count as nothing. The same test
    // is used twice, first for the outer group and then for each observation, so obsItem is opened
    // only when at least one of them will be written inside it.
    auto preenchida = [](const TObservacao &x) { return !Trim(x.xCampo).empty() || !Trim(x.xTexto).empty(); };
    if (!preenchida(o.obsCont) && !preenchida(o.obsFisco))
        return;
    Gerador.wGrupo("obsItem", "VA01");
    if (preenchida(o.obsCont))
        gerarObservacoes("obsCont", "VA02", "VA03", "VA04", o.obsCont, true);
    if (preenchida(o.obsFisco))
        gerarObservacoes("obsFisco", "VA05", "VA06", "VA07", o.obsFisco, true);
    Gerador.wGrupo("/obsItem");
}
