// pnfsNFSeW_Governa.cpp - the small RPS layouts of Governa (abbreviated flat fields) and EGoverneISS.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// The competence as a date ("dd/mm/yyyy", "yyyy-mm-dd" or "mm/yyyy"), or the issue date.
TDateTime DataDaCompetencia(const TNFSe &n)
{
    const std::string t = Trim(n.Competencia);
    auto num = [&t](size_t pos, size_t k) {
        const std::string p = t.size() >= pos + k ? t.substr(pos, k) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    std::optional<TDateTime> d;
    if (t.size() >= 10 && t[2] == '/' && t[5] == '/')
        d = TryEncodeDate(num(6, 4), num(3, 2), num(0, 2));
    else if (t.size() >= 10 && t[4] == '-' && t[7] == '-')
        d = TryEncodeDate(num(0, 4), num(5, 2), num(8, 2));
    else if (t.size() == 7 && t[2] == '/')
        d = TryEncodeDate(num(3, 4), num(0, 2), 1);
    return d ? *d : n.DataEmissao;
}

class TNFSeW_Governa : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_Governa"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor,
               const char *descricao = "")
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    void GerarXML_Governa();
    void GerarTomador();
    void GerarValoresServico();
    void GerarListaServicos();
};

bool TNFSeW_Governa::GerarXml()
{
    Iniciar();
    const TNFSe &n = *NFSe;
    Gerador.Opcoes.DecimalChar = ',';
    const bool bh = n.PrestadorServico.Endereco.CodigoMunicipio == "3104007";
    Gerador.Prefixo = Prefixo4;
    Gerador.wGrupo("LoteRps");
    Campo(tcStr, "CodCadBic", 1, 15, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcStr, "VrsArq", 1, 1, 1, bh ? "4" : "1");
    Campo(tcStr, "ChvAcs", 30, 30, 1, n.Prestador.ChaveAcesso);
    GerarXML_Governa();
    Gerador.wGrupo("/LoteRps");
    Gerador.gtAjustarRegistros(n.InfID.ID);
    return SemAlertas();
}

void TNFSeW_Governa::GerarXML_Governa()
{
    const TNFSe &n = *NFSe;
    const bool bh = n.PrestadorServico.Endereco.CodigoMunicipio == "3104007";
    Gerador.wGrupo("Rps");
    Gerador.wGrupo("InfRps");
    Gerador.Prefixo = Prefixo3;
    Campo(tcStr, "NumRps", 1, 10, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Campo(tcStr, "CodVer", 1, 10, 1, n.CodigoVerificacao);
    Campo(tcStr, "VrsImp", 1, 1, 1, bh ? "5" : "3");
    GerarTomador();
    GerarValoresServico();
    Gerador.Prefixo = Prefixo4;
    GerarListaServicos();
    Gerador.wGrupo("/InfRps");
    Gerador.wGrupo("/Rps");
}

void TNFSeW_Governa::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    Campo(tcStr, "NumDocTmd", 11, 14, 1, t.IdentificacaoTomador.CpfCnpj);
    Campo(tcStr, "InsEstTmd", 1, 20, 1, t.IdentificacaoTomador.InscricaoEstadual);
    Campo(tcStr, "TlfTmd", 1, 11, 1, t.Contato.Telefone);
    Campo(tcStr, "InsMunTmd", 1, 20, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    Campo(tcStr, "NomTmd", 5, 100, 1, t.RazaoSocial);
    Campo(tcStr, "DesEndTmd", 5, 100, 1, t.Endereco.Endereco);
    Campo(tcStr, "NomBaiTmd", 1, 60, 1, t.Endereco.Bairro);
    Campo(tcStr, "NomCidTmd", 1, 60, 1, t.Endereco.xMunicipio);
    Campo(tcStr, "CodEstTmd", 2, 2, 1, t.Endereco.UF);
    Campo(tcStr, "CEPTmd", 8, 8, 1, t.Endereco.CEP);
    Campo(tcStr, "EmlTmd", 1, 50, 1, "");
}

void TNFSeW_Governa::GerarValoresServico()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &t = n.Tomador;
    const std::string reg = TRegRecToStr(n.RegRec);
    Campo(tcStr, "CodAti", 4, 10, 1, n.Servico.CodigoTributacaoMunicipio);
    Campo(tcDe2, "PerAlq", 1, 15, 1, v.Aliquota);
    const TDateTime competencia = DataDaCompetencia(n);
    if (!reg.empty())
    {
        Campo(tcStr, "RegRec", 1, 1, 2, reg);
        Campo(tcStr, "FrmRec", 1, 1, 1, TFrmRecToStr(n.FrmRec));
        Campo(tcStr, "AnoCpt", 1, 1, 1, FormatDateTime("yyyy", competencia));
        Campo(tcStr, "MesCpt", 1, 1, 1, FormatDateTime("mm", competencia));
    }
    else
    {
        Campo(tcStr, "FrmTrb", 1, 2, 1, "11");
        Campo(tcStr, "TipRec", 1, 1, 1, n.TipoRecolhimento);
    }
    Campo(tcStr, "DatEmsRps", 8, 8, 1, FormatDateTime("yyyymmdd", n.DataEmissao));
    Campo(tcStr, "DatEmsNFSe", 8, 8, 1, "");
    Campo(tcDe2, "VlrDed", 1, 16, 1, v.ValorDeducoes);
    Campo(tcDe2, "VlrDsc", 1, 1, 1, v.DescontoCondicionado);
    Campo(tcDe2, "VlrPIS", 1, 16, 1, v.ValorPis);
    Campo(tcDe2, "VlrINSS", 1, 16, 1, v.ValorInss);
    Campo(tcDe2, "VlrCofins", 1, 16, 1, v.ValorCofins);
    Campo(tcDe2, "VlrIR", 1, 16, 1, v.ValorIr);
    Campo(tcDe2, "VlrCSLL", 1, 16, 1, v.ValorCsll);
    Campo(tcDe2, "VlrOtrRtn", 1, 16, 1, v.valorOutrasRetencoes);
    Campo(tcStr, "DesOtrRtn", 1, 16, 1, v.DescricaoOutrasRetencoes);
    if (!reg.empty())
    {
        Campo(tcStr, "EstServ", 1, 1, 2, n.Servico.UFPrestacao.empty() ? t.Endereco.UF : n.Servico.UFPrestacao);
        Campo(tcStr, "MunSvc", 1, 1, 2,
              n.Servico.CodigoMunicipio.empty() ? t.Endereco.CodigoMunicipio : n.Servico.CodigoMunicipio);
        Campo(tcDe2, "VlrRep", 1, 16, 1, v.ValorRepasse);
    }
    Campo(tcStr, "Obs", 1, 16, 1, n.OutrasInformacoes);
}

void TNFSeW_Governa::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("ItensRps");
    for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
    {
        const auto &item = n.Servico.ItemServico.Items(i);
        Gerador.wGrupo("ItemRps");
        Gerador.Prefixo = Prefixo3;
        Campo(tcInt, "SeqItem", 1, 2, 1, int(i + 1));
        Campo(tcDe2, "QdeSvc", 1, 9, 1, item.Quantidade);
        Campo(tcDe2, "VlrUnt", 1, 16, 1, item.ValorUnitario);
        Campo(tcStr, "DesSvc", 0, 100, 1, item.Descricao);
        Gerador.Prefixo = Prefixo4;
        Gerador.wGrupo("/ItemRps");
    }
    Gerador.wGrupo("/ItensRps");
}

class TNFSeW_EGoverneISS : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_EGoverneISS"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor)
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor);
    }
    void GerarXML_EGoverneISS();
    void GerarPrestador();
    void GerarTomador();
    void GerarValoresServico();
};

bool TNFSeW_EGoverneISS::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    GerarXML_EGoverneISS();
    Gerador.gtAjustarRegistros(n.InfID.ID);
    return SemAlertas();
}

void TNFSeW_EGoverneISS::GerarXML_EGoverneISS()
{
    const TNFSe &n = *NFSe;
    const auto &t = n.Tomador;
    Gerador.Prefixo = "rgm:";
    Gerador.wGrupo("NotaFiscal");
    Gerador.Prefixo = "rgm1:";
    Campo(tcDe4, "Aliquota", 1, 15, 1, n.Servico.Valores.Aliquota);
    Campo(tcStr, "Atividade", 1, 9, 1, n.Servico.CodigoTributacaoMunicipio);
    GerarPrestador();
    Campo(tcStr, "Homologacao", 4, 5, 1, n.Producao == snNao ? "true" : "false");
    Campo(tcStr, "InformacoesAdicionais", 0, 2300, 0, n.OutrasInformacoes);
    Campo(tcStr, "NotificarTomadorPorEmail", 4, 5, 1, t.Contato.Email.empty() ? "false" : "true");
    Campo(tcStr, "SubstituicaoTributaria", 5, 5, 1, "false");
    GerarTomador();
    // Brazil is not abroad, however the country is spelt.
    const std::string pais = Trim(t.Endereco.xPais);
    Campo(tcStr, "TomadorEstrangeiro", 4, 5, 1, !pais.empty() && UpperCase(pais) != "BRASIL" ? "true" : "false");
    GerarValoresServico();
    Gerador.Prefixo = "rgm:";
    Gerador.wGrupo("/NotaFiscal");
}

void TNFSeW_EGoverneISS::GerarPrestador()
{
    const auto &p = NFSe->PrestadorServico.Endereco;
    Campo(tcStr, "CEPPrestacaoServico", 1, 36, 1, p.CEP);
    Campo(tcStr, "ChaveAutenticacao", 1, 36, 1, NFSe->Prestador.ChaveAcesso);
    Campo(tcStr, "CidadePrestacaoServico", 1, 36, 1, p.xMunicipio);
    Campo(tcStr, "EnderecoPrestacaoServico", 1, 36, 1, p.Endereco);
    Campo(tcStr, "EstadoPrestacaoServico", 1, 36, 1, p.UF);
}

void TNFSeW_EGoverneISS::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    if (!t.IdentificacaoTomador.CpfCnpj.empty())
    {
        // CPF or CNPJ by the count of digits, whatever the mask.
        const std::string documento = Digitos(t.IdentificacaoTomador.CpfCnpj);
        const bool cnpj = documento.size() > 11;
        const std::string fone = Digitos(t.Contato.Telefone);
        const bool comDDD = fone.size() == 10 || fone.size() == 11;
        Gerador.wGrupo("Tomador");
        Gerador.Prefixo = "rgm2:";
        Campo(tcStr, "CNPJ", 1, 14, 1, cnpj ? documento : "");
        Campo(tcStr, "CPF", 1, 14, 1, cnpj ? "" : documento);
        Campo(tcStr, "DDD", 0, 3, 1, comDDD ? fone.substr(0, 2) : "");
        Campo(tcStr, "Email", 1, 120, 1, t.Contato.Email);
        Gerador.wGrupo("Endereco");
        Campo(tcStr, "Bairro", 1, 50, 1, t.Endereco.Bairro);
        Campo(tcStr, "CEP", 1, 8, 1, Digitos(t.Endereco.CEP));
        Campo(tcStr, "Cidade", 1, 50, 1, t.Endereco.xMunicipio);
        Campo(tcStr, "Complemento", 1, 30, 0, t.Endereco.Complemento);
        Campo(tcStr, "Estado", 1, 8, 1, t.Endereco.UF);
        Campo(tcStr, "Logradouro", 1, 50, 1, t.Endereco.Endereco);
        Campo(tcStr, "Numero", 1, 9, 1, t.Endereco.Numero);
        Campo(tcStr, "Pais", 1, 8, 1, t.Endereco.xPais);
        Campo(tcStr, "TipoLogradouro", 0, 10, 1, t.Endereco.TipoLogradouro);
        Gerador.wGrupo("/Endereco");
        Campo(tcStr, "InscricaoMunicipal", 1, 11, 0, t.IdentificacaoTomador.InscricaoMunicipal);
        Campo(tcStr, "Nome", 1, 120, 1, t.RazaoSocial);
        Campo(tcStr, "Telefone", 0, 9, 1, comDDD ? fone.substr(2) : fone);
        Gerador.Prefixo = "rgm1:";
        Gerador.wGrupo("/Tomador");
    }
}

void TNFSeW_EGoverneISS::GerarValoresServico()
{
    const auto &v = NFSe->Servico.Valores;
    Campo(tcDe2, "Valor", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "ValorCSLL", 1, 15, 0, v.ValorCsll);
    Campo(tcDe2, "ValorCOFINS", 1, 15, 0, v.ValorCofins);
    Campo(tcDe2, "ValorDeducao", 1, 15, 1, v.ValorDeducoes);
    Campo(tcDe2, "ValorINSS", 1, 15, 0, v.ValorInss);
    Campo(tcDe2, "ValorIR", 1, 15, 0, v.ValorIr);
    Campo(tcDe2, "ValorOutrosImpostos", 1, 15, 0, v.OutrasRetencoes);
    Campo(tcDe2, "ValorPisPasep", 1, 15, 0, v.ValorPis);
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_Governa(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Governa>(AOwner);
}

std::unique_ptr<TNFSeWClass> CriarNFSeW_EGoverneISS(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_EGoverneISS>(AOwner);
}
