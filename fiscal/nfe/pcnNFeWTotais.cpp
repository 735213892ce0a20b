// pcnNFeWTotais.cpp - the NF-e XML writer: totals, transport, billing, payment and the closing groups.
#include "fiscal/nfe/pcnNFeW.h"

#include <algorithm>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
constexpr const char *kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";
bool positivo(Currency v)
{
    return v > Currency(0);
}
bool vazio(std::string_view s)
{
    return Trim(s).empty();
}
} // namespace

// ===== totals =====================================================================================================

void TNFeW::GerarTotal()
{
    Gerador.wGrupo("total", "W01");
    GerarTotalICMSTotal();
    GerarTotalISSQNtot();
    GerarTotalretTrib();
    Gerador.wGrupo("/total");
}

void TNFeW::GerarTotalICMSTotal()
{
    const TICMSTot &t = NFe.Total.ICMSTot;
    const double v = versao();
    Gerador.wGrupo("ICMSTot", "W02");
    GerarValoresGrupo(Gerador, t, v, pctTipo(), pctMax());
    Gerador.wGrupo("/ICMSTot");
}

void TNFeW::GerarTotalISSQNtot()
{
    const TISSQNtot &t = NFe.Total.ISSQNtot;
    if (!(positivo(t.vServ) || positivo(t.vBC) || positivo(t.vISS) || positivo(t.vPIS) || positivo(t.vCOFINS)))
        return;
    Gerador.wGrupo("ISSQNtot", "W17");
    GerarValoresGrupo(Gerador, t, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/ISSQNtot");
}

void TNFeW::GerarTotalretTrib()
{
    const TretTrib &r = NFe.Total.retTrib;
    const auto valores = ValoresGrupo<TretTrib>();
    if (std::none_of(valores.begin(), valores.end(), [&](const TValorRetTrib &c) { return Preenchido(c, r); }))
        return;
    Gerador.wGrupo("retTrib", "W23");
    GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/retTrib");
}

// ===== transport ==================================================================================================

void TNFeW::GerarTransp()
{
    const TTransp &t = NFe.Transp;
    Gerador.wGrupo("transp", "X01");
    GerarValoresGrupo(Gerador, t, versao(), pctTipo(), pctMax());
    GerarTranspTransporta();
    GerarTranspRetTransp();
    GerarTranspVeicTransp();
    GerarTranspReboque();
    // Each later part is one element with a TXT record of its own (the wagon, the barge), without a group in the
    // XML: its record opens when it holds something.
    for (const TValorTransp &c : ValoresGrupo<TTransp>())
    {
        if (c.parte == 0 || !NaVersao(c, versao()))
            continue;
        if (Preenchido(c, t))
            Gerador.gtNivel(c.ID);
        GerarValoresGrupo(Gerador, t, versao(), pctTipo(), pctMax(), 0, 0, c.parte);
    }
    GerarTranspVol();
    Gerador.wGrupo("/transp");
}

void TNFeW::GerarTranspTransporta()
{
    const TTransporta &t = NFe.Transp.Transporta;
    const auto valores = ValoresGrupo<TTransporta>();
    if (std::none_of(valores.begin(), valores.end(), [&](const TValorTransporta &c) { return Preenchido(c, t); }))
        return;
    Gerador.wGrupo("transporta", "X03");
    GerarValoresGrupo(Gerador, t, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/transporta");
}

void TNFeW::GerarTranspRetTransp()
{
    const TretTransp &r = NFe.Transp.retTransp;
    if (!(positivo(r.vServ) || positivo(r.vBCRet) || positivo(r.pICMSRet) || positivo(r.vICMSRet) || !vazio(r.CFOP) ||
          r.cMunFG > 0))
        return;
    Gerador.wGrupo("retTransp", "X11");
    GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
    if (!ValidarMunicipio(r.cMunFG))
        Gerador.wAlerta("X17", "cMunFG", "Código do Município FG", "Conteúdo inválido");
    Gerador.wGrupo("/retTransp");
}

void TNFeW::GerarTranspVeicTransp()
{
    const TveicTransp &v = NFe.Transp.veicTransp;
    const auto valores = ValoresGrupo<TveicTransp>();
    if (std::none_of(valores.begin(), valores.end(), [&](const TValorVeicTransp &c) { return Preenchido(c, v); }))
        return;
    Gerador.wGrupo("veicTransp", "X18");
    GerarValoresGrupo(Gerador, v, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/veicTransp");
}

void TNFeW::GerarTranspReboque()
{
    const auto &r = NFe.Transp.Reboque;
    if (r.Count() > 5)
        Gerador.wAlerta("X22", "reboque", "Reboque", std::string(kMaximo) + "5");
    for (const auto &item : r)
    {
        Gerador.gtFecharRegistros("X22");
        Gerador.wGrupo("reboque", "X22");
        GerarValoresGrupo(Gerador, item, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/reboque");
    }
}

void TNFeW::GerarTranspVol()
{
    const auto &vols = NFe.Transp.Vol;
    for (size_t i = 0; i < vols.Count(); ++i)
    {
        const TVolCollectionItem &v = vols[i];
        grupoRepetido("vol", "X26");
        GerarValoresGrupo(Gerador, v, versao(), pctTipo(), pctMax());
        GerarTranspVolLacres(i);
        Gerador.wGrupo("/vol");
    }
}

void TNFeW::GerarTranspVolLacres(size_t i)
{
    for (const auto &l : NFe.Transp.Vol[i].Lacres)
    {
        grupoRepetido("lacres", "X33");
        GerarValoresGrupo(Gerador, l, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/lacres");
    }
}

// ===== billing and payment ========================================================================================

void TNFeW::GerarCobr()
{
    const TFat &f = NFe.Cobr.Fat;
    if (vazio(f.nFat) && !positivo(f.vOrig) && !positivo(f.vDesc) && !positivo(f.vLiq) && NFe.Cobr.Dup.Count() == 0)
        return;
    Gerador.wGrupo("cobr", "Y01");
    GerarCobrFat();
    GerarCobrDup();
    Gerador.wGrupo("/cobr");
}

void TNFeW::GerarCobrFat()
{
    const TFat &f = NFe.Cobr.Fat;
    const auto valores = ValoresGrupo<TFat>();
    if (std::none_of(valores.begin(), valores.end(), [&](const TValorFat &c) { return Preenchido(c, f); }))
        return;
    const int16_t occ = Opcoes.CamposFatObrigatorios && versao() >= 4.00 ? 1 : 0;
    Gerador.wGrupo("fat", "Y02");
    // An empty invoice number is left out even when the settings make it mandatory: the layout gives nFat a
    // minimum length of 1, so an empty element would make the whole document invalid.
    if (occ == 1 && vazio(f.nFat))
        Gerador.wAlerta("Y03", "nFat", "Número da fatura", "Nenhum valor informado");
    GerarValoresGrupo(Gerador, f, versao(), pctTipo(), pctMax(), occ);
    Gerador.wGrupo("/fat");
}

void TNFeW::GerarCobrDup()
{
    const auto &dups = NFe.Cobr.Dup;
    for (const auto &d : dups)
    {
        grupoRepetido("dup", "Y07");
        GerarValoresGrupo(Gerador, d, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/dup");
    }
    alertaLimite(dups.Count(), 120, "Y07", "dup", "Numero do item");
}

void TNFeW::Gerarpag()
{
    const bool v400 = versao() >= 4.00;
    if (v400)
        Gerador.wGrupo("pag", "YA01");
    for (const auto &p : NFe.pag)
    {
        if (v400)
            grupoRepetido("detPag", "YA01a");
        else
            Gerador.wGrupo("pag", "YA01");
        GerarValoresGrupoCom(Gerador, p, versao(), pctTipo(), pctMax(), 0, [&](const TValorPag &c) {
            if (!CartaoPag(p))
                return;
            if (c.tag == "card")
                grupoRepetido("card", "YA04");
            else
                Gerador.wGrupo("/card");
        });
        Gerador.wGrupo(v400 ? "/detPag" : "/pag");
    }
    if (v400)
    {
        if (positivo(NFe.pag.vTroco))
            Gerador.gtNivel("YA09");
        Gerador.wCampo(tcDe2, "YA09", "vTroco", 1, 15, 0, NFe.pag.vTroco, "Valor do Pagamento");
        Gerador.wGrupo("/pag");
    }
    if (NFe.pag.Count() > 100)
        Gerador.wAlerta("YA01", "pag", "", std::string(kMaximo) + "100");
}

// ===== additional information and other groups ====================================================================

void TNFeW::GerarInfAdic()
{
    const TInfAdic &a = NFe.InfAdic;
    const auto valores = ValoresGrupo<TInfAdic>();
    if (std::none_of(valores.begin(), valores.end(), [&](const TValorInfAdic &c) { return Preenchido(c, a); }) &&
        a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
        return;
    Gerador.wGrupo("infAdic", "Z01");
    GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
    GerarInfAdicObsCont();
    GerarInfAdicObsFisco();
    GerarInfAdicProcRef();
    Gerador.wGrupo("/infAdic");
}

void TNFeW::gerarObservacoes(const std::string &grupo, const char *IDGrupo, const char *IDCampo, const char *IDTexto,
                             const TObservacao &obs, bool aparar)
{
    const std::string xCampo = aparar ? Trim(obs.xCampo) : obs.xCampo;
    const std::string aparado = Trim(obs.xCampo);
    if (CountChars(aparado) > 20)
        Gerador.wAlerta(IDCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    if (aparado.empty())
        Gerador.wAlerta(IDCampo, "xCampo", "Identificação do Campo", "Nenhum valor informado");
    grupoRepetido(grupo + " xCampo=\"" + FiltrarTextoXML(false, xCampo, false, false) + "\"", IDGrupo);
    Gerador.wCampo(tcStr, IDTexto, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do Campo");
    Gerador.wGrupo("/" + grupo);
}

void TNFeW::GerarInfAdicObsCont()
{
    const auto &l = NFe.InfAdic.obsCont;
    if (l.Count() > 10)
        Gerador.wAlerta("Z04", "obsCont", "Observações de interesse do contribuite", std::string(kMaximo) + "10");
    for (const auto &o : l)
        gerarObservacoes("obsCont", "Z04", "Z05", "Z06", o, false);
}

void TNFeW::GerarInfAdicObsFisco()
{
    const auto &l = NFe.InfAdic.obsFisco;
    if (l.Count() > 10)
        Gerador.wAlerta("Z07", "obsFisco", "Observações de interesse do fisco", std::string(kMaximo) + "10");
    for (const auto &o : l)
        gerarObservacoes("obsFisco", "Z07", "Z08", "Z09", o, true);
}

void TNFeW::GerarInfAdicProcRef()
{
    for (const auto &p : NFe.InfAdic.procRef)
    {
        grupoRepetido("procRef", "Z10");
        GerarValoresGrupo(Gerador, p, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/procRef");
    }
}

void TNFeW::GerarExporta()
{
    const TExporta &e = NFe.exporta;
    // Written when the layout's required places hold something.
    const auto linhas = ValoresGrupo<TExporta>();
    if (std::none_of(linhas.begin(), linhas.end(), [&](const TValorExporta &c) {
            return NaVersao(c, versao()) && c.ocorrencias > 0 && !vazio(e.*c.texto);
        }))
        return;
    Gerador.wGrupo("exporta", "ZA01");
    GerarValoresGrupo(Gerador, e, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/exporta");
}

void TNFeW::GerarCompra()
{
    const TCompra &c = NFe.compra;
    const auto linhas = ValoresGrupo<TCompra>();
    if (std::none_of(linhas.begin(), linhas.end(), [&](const TValorCompra &v) { return !vazio(c.*v.texto); }))
        return;
    Gerador.wGrupo("compra", "ZB01");
    GerarValoresGrupo(Gerador, c, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/compra");
}

void TNFeW::GerarCana()
{
    const TCana &c = NFe.cana;
    if (vazio(c.safra) && vazio(c.ref) && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return;
    Gerador.wGrupo("cana", "ZC01");
    // The daily supplies and the deductions stand between the group's own elements.
    GerarValoresGrupoCom(Gerador, c, versao(), pctTipo(), pctMax(), 0, [&](const TValorCana &v) {
        if (v.tag == "forDia")
            GerarforDia();
        else
            GerarDeduc();
        Gerador.IDNivel = "ZC01";
    });
    Gerador.wGrupo("/cana");
}

void TNFeW::GerarforDia()
{
    const auto &l = NFe.cana.fordia;
    if (l.Count() > 31)
        Gerador.wAlerta("ZC04", "forDia", "Grupo de Fornecimento diário de cana", std::string(kMaximo) + "31");
    for (const auto &f : l)
    {
        grupoRepetido("forDia dia=\"" + std::to_string(f.dia) + "\"", "ZC04");
        Gerador.wCampo(tcDe10, "ZC06", "qtde", 11, 21, 1, f.qtde, "Quantidade");
        Gerador.wGrupo("/forDia");
    }
}

void TNFeW::GerarDeduc()
{
    const auto &l = NFe.cana.deduc;
    if (l.Count() > 10)
        Gerador.wAlerta("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", std::string(kMaximo) + "10");
    for (const auto &d : l)
    {
        grupoRepetido("deduc", "ZC10");
        GerarValoresGrupo(Gerador, d, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/deduc");
    }
}

void TNFeW::GerarinfRespTec()
{
    const TinfRespTec &r = NFe.infRespTec;
    if (r.CNPJ.empty())
        return;
    Gerador.wGrupo("infRespTec", "#081");
    Gerador.wCampoCNPJ("#082", OnlyNumber(Trim(r.CNPJ)), 1058, true);
    Gerador.wCampo(tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome do Contato");
    Gerador.wCampo(tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de Email");
    Gerador.wCampo(tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // The writer's own code makes the hash; without one, a hash read with the document is kept: the key it was
    // computed over is still the document's (a new key has dropped it, GerarXml).
    const bool proprio = IdCSRT != 0 && !CSRT.empty();
    if (proprio || (r.idCSRT != 0 && !r.hashCSRT.empty()))
    {
        Gerador.wCampo(tcInt, "#086", "idCSRT", 2, 2, 1, proprio ? IdCSRT : r.idCSRT,
                       "Identificador CSRT - Código de Segurança do Responsável Técnico");
        Gerador.wCampo(tcStr, "#087", "hashCSRT", 28, 28, 1,
                       proprio ? ZOVaDFeUtil::CalcularHashCSRT(CSRT, ChaveNFe) : r.hashCSRT,
                       "Hash do CSRT - Código de Segurança do Responsável Técnico");
    }
    Gerador.wGrupo("/infRespTec");
}

void TNFeW::GerarinfIntermed()
{
    const TinfIntermed &i = NFe.infIntermed;
    if (vazio(i.CNPJ) && vazio(i.idCadIntTran))
        return;
    Gerador.wGrupo("infIntermed", "YB01");
    GerarValoresGrupo(Gerador, i, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/infIntermed");
}

void TNFeW::GerarinfSolicNFF()
{
    if (vazio(NFe.infSolicNFF.xSolic))
        return;
    Gerador.wGrupo("infSolicNFF", "ZG01");
    Gerador.wCampo(tcStr, "ZG02", "xSolic", 2, 5000, 1, NFe.infSolicNFF.xSolic,
                   "Solicitação do pedido de emissão da NFF");
    Gerador.wGrupo("/infSolicNFF");
}
