// pnfsNFSeW_Elotech.cpp - the Elotech layout: a synchronous batch of one RPS, close to ABRASF 2, with the
// requester's identification and its own item list.
#include "base/DateTime.h"
#include "fiscal/nfse/tables/pnfsConversao.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

class TNFSeW_Elotech : public TNFSeWClass
{
public:
    explicit TNFSeW_Elotech(TNFSeW *AOwner) : TNFSeWClass(AOwner) {}
    std::string NomeClasse() const override { return "TNFSeW_Elotech"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

    const std::string &Situacao() const { return FSituacao; }
    const std::string &TipoRecolhimento() const { return FTipoRecolhimento; }
    bool Homologacao = false;

private:
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor,
               const char *descricao = "")
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    void GerarCpfCnpjElotech(const std::string &numero);
    void GerarXML_Elotech();
    void GerarIdentificacaoRequerente();
    void GerarLoteRps();
    void GerarListaRps();
    void GerarDeclaracaoPrestacaoServico();
    void GerarInfDeclaracaoPrestacaoServico();
    void GerarRps();
    void GerarIdentificacaoRPS();
    void GerarServico();
    void GerarValores();
    void GerarListaItensServico();
    void GerarDadosPrestador();
    void GerarIdentificacaoPrestador();
    void GerarDadosPrestadorEndereco();
    void GerarDadosPrestadorContato();
    void GerarTomador();
    void GerarIdentificacaoTomador();
    void GerarEnderecoTomador();
    void GerarContatoTomador();

    std::string FSituacao;
    std::string FTipoRecolhimento;
};

void TNFSeW_Elotech::GerarCpfCnpjElotech(const std::string &numero)
{
    const std::string d = Digitos(numero);
    Gerador.wGrupo("CpfCnpj");
    if (d.size() > 11)
        Gerador.wCampo(tcStr, "#34", "Cnpj", 14, 14, 1, d, "CNPJ(MF)");
    else
        Gerador.wCampo(tcStr, "#34", "Cpf", 11, 11, 1, d, "CPF");
    Gerador.wGrupo("/CpfCnpj");
}

bool TNFSeW_Elotech::GerarXml()
{
    Iniciar();
    NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
    GerarXML_Elotech();
    return SemAlertas();
}

void TNFSeW_Elotech::GerarXML_Elotech()
{
    Gerador.Opcoes.DecimalChar = '.';
    Gerador.Prefixo.clear();
    Gerador.wGrupo("EnviarLoteRpsSincronoEnvio");
    GerarIdentificacaoRequerente();
    GerarLoteRps();
    Gerador.wGrupo("/EnviarLoteRpsSincronoEnvio");
}

void TNFSeW_Elotech::GerarIdentificacaoRequerente()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("IdentificacaoRequerente");
    GerarCpfCnpjElotech(n.Prestador.Cnpj);
    Campo(tcStr, "InscricaoMunicipal", 0, 20, 0, n.Prestador.InscricaoMunicipal);
    // The provider takes the issuer's password inside the document itself.
    Campo(tcStr, "Senha", 6, 30, 1, n.Prestador.Senha);
    Campo(tcStr, "Homologa", 1, 1, 1, n.Producao == snNao ? "1" : "0");
    Gerador.wGrupo("/IdentificacaoRequerente");
}

void TNFSeW_Elotech::GerarLoteRps()
{
    Gerador.wGrupo("LoteRps");
    Campo(tcStr, "NumeroLote", 1, 15, 1, NFSe->IdentificacaoRps.Numero);
    Campo(tcStr, "QuantidadeRps", 1, 4, 1, "1");
    GerarListaRps();
    Gerador.wGrupo("/LoteRps");
}

void TNFSeW_Elotech::GerarListaRps()
{
    Gerador.wGrupo("ListaRps");
    GerarDeclaracaoPrestacaoServico();
    Gerador.wGrupo("/ListaRps");
}

void TNFSeW_Elotech::GerarDeclaracaoPrestacaoServico()
{
    Gerador.wGrupo("DeclaracaoPrestacaoServico");
    GerarInfDeclaracaoPrestacaoServico();
    Gerador.wGrupo("/DeclaracaoPrestacaoServico");
}

void TNFSeW_Elotech::GerarInfDeclaracaoPrestacaoServico()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("InfDeclaracaoPrestacaoServico");
    GerarRps();
    Campo(tcStr, "Competencia", 10, 10, 1, FormatDateTime("yyyy-mm-dd", n.DataEmissaoRps), "Data de emissão");
    GerarServico();
    GerarDadosPrestador();
    GerarTomador();
    Campo(tcStr, "RegimeEspecialTributacao", 1, 1, 0, RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao));
    Campo(tcStr, "IncentivoFiscal", 1, 1, 1, "2");
    Gerador.wGrupo("/InfDeclaracaoPrestacaoServico");
}

void TNFSeW_Elotech::GerarRps()
{
    Gerador.wGrupo("Rps");
    GerarIdentificacaoRPS();
    Campo(tcStr, "Status", 1, 1, 1, "1");
    Campo(tcStr, "DataEmissao", 1, 10, 1, FormatDateTime("yyyy-mm-dd", NFSe->DataEmissaoRps), "Data de emissão");
    Gerador.wGrupo("/Rps");
}

void TNFSeW_Elotech::GerarIdentificacaoRPS()
{
    const auto &rps = NFSe->IdentificacaoRps;
    Gerador.wGrupo("IdentificacaoRps");
    Campo(tcStr, "Numero", 1, 15, 1, rps.Numero);
    Campo(tcStr, "Serie", 1, 5, 1, rps.Serie);
    Campo(tcStr, "Tipo", 1, 1, 1, "1");
    Gerador.wGrupo("/IdentificacaoRps");
}

void TNFSeW_Elotech::GerarServico()
{
    const auto &s = NFSe->Servico;
    Gerador.wGrupo("Servico");
    GerarValores();
    Campo(tcStr, "IssRetido", 1, 1, 1, s.Valores.ValorIssRetido > Currency{} ? "1" : "2");
    Campo(tcStr, "Discriminacao", 1, 2000, 0, s.Discriminacao);
    Campo(tcStr, "CodigoMunicipio", 0, 7, 0, s.CodigoMunicipio);
    Campo(tcStr, "ExigibilidadeISS", 1, 1, 1, "1");
    Campo(tcStr, "MunicipioIncidencia", 0, 7, 0, std::to_string(s.MunicipioIncidencia));
    GerarListaItensServico();
    Gerador.wGrupo("/Servico");
}

void TNFSeW_Elotech::GerarValores()
{
    const auto &v = NFSe->Servico.Valores;
    Gerador.wGrupo("Valores");
    Campo(tcDe2, "ValorServicos", 1, 17, 1, v.ValorServicos);
    Campo(tcDe2, "Aliquota", 0, 6, 0, v.Aliquota);
    Campo(tcDe2, "DescontoIncondicionado", 0, 17, 0, v.DescontoIncondicionado);
    Gerador.wGrupo("/Valores");
}

void TNFSeW_Elotech::GerarListaItensServico()
{
    const auto &s = NFSe->Servico;
    Gerador.wGrupo("ListaItensServico");
    for (size_t i = 0; i < s.ItemServico.Count(); ++i)
    {
        const auto &item = s.ItemServico.Items(i);
        Gerador.wGrupo("ItemServico");
        Campo(tcStr, "ItemListaServico", 1, 6, 1, item.ItemListaServico);
        Campo(tcStr, "CodigoCnae", 1, 7, 0, s.CodigoCnae);
        Campo(tcStr, "Descricao", 1, 20, 0, item.Descricao);
        Campo(tcStr, "Tributavel", 1, 1, 0, SimNaoToStr(item.Tributavel));
        Campo(tcDe2, "Quantidade", 0, 17, 0, item.Quantidade);
        Campo(tcDe2, "ValorUnitario", 0, 17, 0, item.ValorUnitario);
        Campo(tcDe2, "ValorDesconto", 0, 17, 1, item.DescontoCondicionado);
        Campo(tcDe2, "ValorLiquido", 0, 17, 1, item.ValorTotal);
        Gerador.wGrupo("/ItemServico");
    }
    Gerador.wGrupo("/ListaItensServico");
}

void TNFSeW_Elotech::GerarDadosPrestador()
{
    const auto &p = NFSe->Prestador;
    Gerador.wGrupo("DadosPrestador");
    GerarIdentificacaoPrestador();
    Campo(tcStr, "RazaoSocial", 1, 150, 1, p.RazaoSocial);
    Campo(tcStr, "NomeFantasia", 1, 60, 0, p.Fantasia);
    GerarDadosPrestadorEndereco();
    GerarDadosPrestadorContato();
    Gerador.wGrupo("/DadosPrestador");
}

void TNFSeW_Elotech::GerarIdentificacaoPrestador()
{
    const auto &p = NFSe->Prestador;
    Gerador.wGrupo("IdentificacaoPrestador");
    GerarCpfCnpjElotech(p.Cnpj);
    Campo(tcStr, "InscricaoMunicipal", 0, 20, 0, p.InscricaoMunicipal);
    Gerador.wGrupo("/IdentificacaoPrestador");
}

void TNFSeW_Elotech::GerarDadosPrestadorEndereco()
{
    const auto &e = NFSe->Prestador.Endereco;
    Gerador.wGrupo("Endereco");
    Campo(tcStr, "Endereco", 1, 125, 0, e.Endereco);
    Campo(tcStr, "Numero", 1, 10, 0, e.Numero);
    Campo(tcStr, "Complemento", 1, 60, 0, e.Complemento);
    Campo(tcStr, "Bairro", 1, 60, 0, e.Bairro);
    Campo(tcStr, "CodigoMunicipio", 0, 7, 0, e.CodigoMunicipio);
    Campo(tcStr, "CidadeNome", 1, 125, 0, e.xMunicipio);
    Campo(tcStr, "Uf", 1, 2, 0, e.UF);
    Campo(tcStr, "CodigoPais", 1, 4, 0, std::to_string(e.CodigoPais));
    Campo(tcStr, "Cep", 0, 8, 0, Digitos(e.CEP));
    Gerador.wGrupo("/Endereco");
}

void TNFSeW_Elotech::GerarDadosPrestadorContato()
{
    const auto &p = NFSe->Prestador;
    Gerador.wGrupo("Contato");
    Campo(tcStr, "Telefone", 1, 20, 0, Digitos(p.Telefone));
    Campo(tcStr, "Email", 1, 80, 0, p.Email);
    Gerador.wGrupo("/Contato");
}

void TNFSeW_Elotech::GerarTomador()
{
    Gerador.wGrupo("Tomador");
    GerarIdentificacaoTomador();
    Campo(tcStr, "RazaoSocial", 1, 150, 0, NFSe->Tomador.RazaoSocial);
    GerarEnderecoTomador();
    GerarContatoTomador();
    Gerador.wGrupo("/Tomador");
}

void TNFSeW_Elotech::GerarIdentificacaoTomador()
{
    Gerador.wGrupo("IdentificacaoTomador");
    GerarCpfCnpjElotech(NFSe->Tomador.IdentificacaoTomador.CpfCnpj);
    Gerador.wGrupo("/IdentificacaoTomador");
}

void TNFSeW_Elotech::GerarEnderecoTomador()
{
    const auto &e = NFSe->Tomador.Endereco;
    Gerador.wGrupo("Endereco");
    Campo(tcStr, "Endereco", 1, 125, 0, e.Endereco);
    Campo(tcStr, "Numero", 1, 10, 0, e.Numero);
    Campo(tcStr, "Bairro", 1, 60, 0, e.Bairro);
    Campo(tcStr, "CodigoMunicipio", 0, 7, 0, e.CodigoMunicipio);
    Campo(tcStr, "CidadeNome", 1, 125, 0, e.xMunicipio);
    Campo(tcStr, "Uf", 1, 2, 0, e.UF);
    Campo(tcStr, "Cep", 0, 8, 0, Digitos(e.CEP));
    Gerador.wGrupo("/Endereco");
}

void TNFSeW_Elotech::GerarContatoTomador()
{
    Gerador.wGrupo("Contato");
    Campo(tcStr, "Telefone", 1, 20, 0, NFSe->Tomador.Contato.Telefone);
    Gerador.wGrupo("/Contato");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_Elotech(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Elotech>(AOwner);
}
