// pnfsNFSeW_Equiplano.cpp - the RPS of the Equiplano layout.
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

class TNFSeW_Equiplano : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_Equiplano"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    // The item and sub-item of a service-list code; a code without them is an alert, never a stop.
    void tratarSerItem(const std::string &codigo);
    void GerarServico(const TValor &valor, double aliquota, const Currency &base, const Currency &iss,
                      const std::string &discriminacao, bool comDeducao);
    void GerarXML_Equiplano();
    void GerarIdentificacaoRPS();
    void GerarTomador();
    void GerarListaServicos();
    void GerarValoresServico();
};

void TNFSeW_Equiplano::tratarSerItem(const std::string &codigo)
{
    const std::string d = Digitos(codigo);
    std::string item, sub;
    if (d.size() >= 2)
    {
        const int n = StrToIntDef(d.substr(0, 9), 0);
        const std::string t = std::to_string(n);
        if (n <= 999 && t.size() >= 2)
        {
            item = t.substr(0, 1);
            sub = std::to_string(StrToIntDef(t.substr(1, 2), 0));
        }
        else if (t.size() >= 3)
        {
            item = std::to_string(StrToIntDef(t.substr(0, 2), 0));
            sub = std::to_string(StrToIntDef(t.substr(2, 2), 0));
        }
    }
    if (item.empty())
        Gerador.wAlerta("", "nrServicoItem", "Item da Lista de Serviços", "Conteúdo inválido [" + codigo + "]");
    Gerador.wCampo(tcStr, "", "nrServicoItem", 1, 2, 1, item);
    Gerador.wCampo(tcStr, "", "nrServicoSubItem", 1, 2, 1, sub);
}

void TNFSeW_Equiplano::GerarServico(const TValor &valor, double aliquota, const Currency &base, const Currency &iss,
                                    const std::string &discriminacao, bool comDeducao)
{
    const auto &v = NFSe->Servico.Valores;
    Gerador.wCampo(tcDe2, "", "vlServico", 1, 15, 1, valor);
    Gerador.wCampo(tcDe2, "", "vlAliquota", 1, 5, 1, aliquota);
    if (comDeducao && v.ValorDeducoes > Currency())
    {
        Gerador.wGrupo("deducao");
        Gerador.wCampo(tcDe2, "", "vlDeducao", 1, 15, 1, v.ValorDeducoes);
        Gerador.wCampo(tcStr, "", "dsJustificativaDeducao", 1, 255, 1, v.JustificativaDeducao);
        Gerador.wGrupo("/deducao");
    }
    Gerador.wCampo(tcDe2, "", "vlBaseCalculo", 1, 15, 1, base);
    Gerador.wCampo(tcDe2, "", "vlIssServico", 1, 15, 1, iss);
    Gerador.wCampo(tcStr, "", "dsDiscriminacaoServico", 1, 1024, 1, discriminacao);
}

bool TNFSeW_Equiplano::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    GerarXML_Equiplano();
    Gerador.gtAjustarRegistros(n.InfID.ID);
    return SemAlertas();
}

void TNFSeW_Equiplano::GerarXML_Equiplano()
{
    Gerador.wGrupo("rps");
    GerarIdentificacaoRPS();
    GerarTomador();
    GerarListaServicos();
    GerarValoresServico();
    Gerador.wGrupo("/rps");
}

void TNFSeW_Equiplano::GerarIdentificacaoRPS()
{
    const TNFSe &n = *NFSe;
    Gerador.wCampo(tcInt, "", "nrRps", 1, 15, 1, StrToInt64Def(Digitos(n.IdentificacaoRps.Numero).substr(0, 18), 0),
                   "Numero do RPS");
    Gerador.wCampo(tcStr, "", "nrEmissorRps", 1, 1, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    Gerador.wCampo(tcDatHor, "", "dtEmissaoRps", 19, 19, 1, n.DataEmissao, "Data de emissão");
    Gerador.wCampo(tcStr, "", "stRps", 1, 1, 1, "1");
    Gerador.wCampo(tcStr, "", "tpTributacao", 1, 1, 1, NaturezaOperacaoToStr(n.NaturezaOperacao));
    Gerador.wCampo(tcStr, "", "isIssRetido", 1, 1, 1, SituacaoTributariaToStr(n.Servico.Valores.IssRetido));
}

void TNFSeW_Equiplano::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    if (!t.IdentificacaoTomador.CpfCnpj.empty() && !t.RazaoSocial.empty())
    {
        const std::string documento = Digitos(t.IdentificacaoTomador.CpfCnpj);
        Gerador.wGrupo("tomador");
        Gerador.wGrupo("documento");
        Gerador.wCampo(tcStr, "", "nrDocumento", 1, 14, 1, documento);
        Gerador.wCampo(tcStr, "", "tpDocumento", 1, 1, 1,
                       !Trim(t.IdentificacaoTomador.DocTomadorEstrangeiro).empty() ? "3"
                       : documento.size() == 14                                    ? "2"
                                                                                   : "1");
        Gerador.wCampo(tcStr, "", "dsDocumentoEstrangeiro", 0, 20, 1, t.IdentificacaoTomador.DocTomadorEstrangeiro);
        Gerador.wGrupo("/documento");
        Gerador.wCampo(tcStr, "", "nmTomador", 1, 80, 1, t.RazaoSocial);
        Gerador.wCampo(tcStr, "", "dsEmail", 0, 80, 0, t.Contato.Email);
        Gerador.wCampo(tcStr, "", "nrInscricaoEstadual", 0, 20, 0, t.IdentificacaoTomador.InscricaoEstadual);
        Gerador.wCampo(tcStr, "", "dsEndereco", 0, 40, 1, t.Endereco.Endereco);
        Gerador.wCampo(tcStr, "", "nrEndereco", 0, 10, 1, t.Endereco.Numero);
        Gerador.wCampo(tcStr, "", "dsComplemento", 0, 60, 1, t.Endereco.Complemento);
        Gerador.wCampo(tcStr, "", "nmBairro", 0, 25, 1, t.Endereco.Bairro);
        Gerador.wCampo(tcStr, "", "nrCidadeIbge", 0, 7, 1, t.Endereco.CodigoMunicipio);
        Gerador.wCampo(tcStr, "", "nmUf", 0, 2, 1, t.Endereco.UF);
        Gerador.wCampo(tcStr, "", "nmPais", 1, 40, 1, t.Endereco.xPais);
        Gerador.wCampo(tcStr, "", "nrCep", 0, 15, 1, Digitos(t.Endereco.CEP));
        Gerador.wCampo(tcStr, "", "nrTelefone", 0, 20, 1, t.Contato.Telefone);
        Gerador.wGrupo("/tomador");
    }
}

void TNFSeW_Equiplano::GerarListaServicos()
{
    const auto &s = NFSe->Servico;
    const auto &v = s.Valores;
    Gerador.wGrupo("listaServicos");
    if (s.ItemServico.Count() <= 1)
    {
        Gerador.wGrupo("servico");
        tratarSerItem(s.ItemListaServico);
        GerarServico(v.ValorServicos, v.Aliquota, v.BaseCalculo, v.ValorIss, s.Discriminacao, true);
        Gerador.wGrupo("/servico");
    }
    else
        for (size_t i = 0; i < s.ItemServico.Count(); ++i)
        {
            const auto &item = s.ItemServico.Items(i);
            Gerador.wGrupo("servico");
            tratarSerItem(item.CodServ.empty() ? s.ItemListaServico : item.CodServ);
            // The document's deduction once, with its first service.
            GerarServico(item.ValorUnitario, item.Aliquota, item.BaseCalculo, item.ValorIss, item.Discriminacao,
                         i == 0);
            Gerador.wGrupo("/servico");
        }
    Gerador.wGrupo("/listaServicos");
}

void TNFSeW_Equiplano::GerarValoresServico()
{
    const auto &v = NFSe->Servico.Valores;
    Gerador.wCampo(tcDe2, "", "vlTotalRps", 1, 15, 1, v.ValorServicos);
    Gerador.wCampo(tcDe2, "", "vlLiquidoRps", 1, 15, 1, v.ValorLiquidoNfse);
    Gerador.wGrupo("retencoes");
    Gerador.wCampo(tcDe2, "", "vlCofins", 1, 15, 1, v.ValorCofins);
    Gerador.wCampo(tcDe2, "", "vlCsll", 1, 15, 1, v.ValorCsll);
    Gerador.wCampo(tcDe2, "", "vlInss", 1, 15, 1, v.ValorInss);
    Gerador.wCampo(tcDe2, "", "vlIrrf", 1, 15, 1, v.ValorIr);
    Gerador.wCampo(tcDe2, "", "vlPis", 1, 15, 1, v.ValorPis);
    Gerador.wCampo(tcDe2, "", "vlIss", 1, 15, 1, v.ValorIssRetido);
    // Rates of two decimals: a width of two would refuse every one of them.
    Gerador.wCampo(tcDe2, "", "vlAliquotaCofins", 1, 5, 1, v.AliquotaCofins);
    Gerador.wCampo(tcDe2, "", "vlAliquotaCsll", 1, 5, 1, v.AliquotaCsll);
    Gerador.wCampo(tcDe2, "", "vlAliquotaInss", 1, 5, 1, v.AliquotaInss);
    Gerador.wCampo(tcDe2, "", "vlAliquotaIrrf", 1, 5, 1, v.AliquotaIr);
    Gerador.wCampo(tcDe2, "", "vlAliquotaPis", 1, 5, 1, v.AliquotaPis);
    Gerador.wGrupo("/retencoes");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_Equiplano(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Equiplano>(AOwner);
}
