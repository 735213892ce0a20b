// pnfsNFSeW_EGoverneISS.cpp - the small RPS layout of EGoverneISS.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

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

std::unique_ptr<TNFSeWClass> CriarNFSeW_EGoverneISS(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_EGoverneISS>(AOwner);
}
