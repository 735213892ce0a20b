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
    void GerarRps();
    void GerarServico();
    void GerarDadosPrestador();
    void GerarTomador();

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
    TNFSe &n = *NFSe;
    n.InfID.ID = n.IdentificacaoRps.Numero;
    Gerador.Opcoes.DecimalChar = '.';
    Gerador.Prefixo.clear();
    Gerador.wGrupo("EnviarLoteRpsSincronoEnvio");

    Gerador.wGrupo("IdentificacaoRequerente");
    GerarCpfCnpjElotech(n.Prestador.Cnpj);
    Campo(tcStr, "InscricaoMunicipal", 0, 20, 0, n.Prestador.InscricaoMunicipal);
    // The provider takes the issuer's password inside the document itself.
    Campo(tcStr, "Senha", 6, 30, 1, n.Prestador.Senha);
    Campo(tcStr, "Homologa", 1, 1, 1, n.Producao == snNao ? "1" : "0");
    Gerador.wGrupo("/IdentificacaoRequerente");

    Gerador.wGrupo("LoteRps");
    Campo(tcStr, "NumeroLote", 1, 15, 1, n.IdentificacaoRps.Numero);
    Campo(tcStr, "QuantidadeRps", 1, 4, 1, "1");
    Gerador.wGrupo("ListaRps");
    Gerador.wGrupo("DeclaracaoPrestacaoServico");
    Gerador.wGrupo("InfDeclaracaoPrestacaoServico");
    GerarRps();
    Campo(tcStr, "Competencia", 10, 10, 1, FormatDateTime("yyyy-mm-dd", n.DataEmissaoRps), "Data de emissão");
    GerarServico();
    GerarDadosPrestador();
    GerarTomador();
    Campo(tcStr, "RegimeEspecialTributacao", 1, 1, 0, RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao));
    Campo(tcStr, "IncentivoFiscal", 1, 1, 1, "2");
    Gerador.wGrupo("/InfDeclaracaoPrestacaoServico");
    Gerador.wGrupo("/DeclaracaoPrestacaoServico");
    Gerador.wGrupo("/ListaRps");
    Gerador.wGrupo("/LoteRps");

    Gerador.wGrupo("/EnviarLoteRpsSincronoEnvio");
    return SemAlertas();
}

void TNFSeW_Elotech::GerarRps()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("Rps");
    Gerador.wGrupo("IdentificacaoRps");
    Campo(tcStr, "Numero", 1, 15, 1, n.IdentificacaoRps.Numero);
    Campo(tcStr, "Serie", 1, 5, 1, n.IdentificacaoRps.Serie);
    Campo(tcStr, "Tipo", 1, 1, 1, "1");
    Gerador.wGrupo("/IdentificacaoRps");
    Campo(tcStr, "Status", 1, 1, 1, "1");
    Campo(tcStr, "DataEmissao", 1, 10, 1, FormatDateTime("yyyy-mm-dd", n.DataEmissaoRps), "Data de emissão");
    Gerador.wGrupo("/Rps");
}

void TNFSeW_Elotech::GerarServico()
{
    const TNFSe &n = *NFSe;
    const auto &s = n.Servico;
    const auto &v = s.Valores;
    Gerador.wGrupo("Servico");
    Gerador.wGrupo("Valores");
    Campo(tcDe2, "ValorServicos", 1, 17, 1, v.ValorServicos);
    Campo(tcDe2, "Aliquota", 0, 6, 0, v.Aliquota);
    Campo(tcDe2, "DescontoIncondicionado", 0, 17, 0, v.DescontoIncondicionado);
    Gerador.wGrupo("/Valores");
    Campo(tcStr, "IssRetido", 1, 1, 1, v.ValorIssRetido > Currency{} ? "1" : "2");
    Campo(tcStr, "Discriminacao", 1, 2000, 0, s.Discriminacao);
    Campo(tcStr, "CodigoMunicipio", 0, 7, 0, s.CodigoMunicipio);
    Campo(tcStr, "ExigibilidadeISS", 1, 1, 1, "1");
    Campo(tcStr, "MunicipioIncidencia", 0, 7, 0, std::to_string(s.MunicipioIncidencia));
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
    Gerador.wGrupo("/Servico");
}

void TNFSeW_Elotech::GerarDadosPrestador()
{
    const auto &p = NFSe->Prestador;
    Gerador.wGrupo("DadosPrestador");
    Gerador.wGrupo("IdentificacaoPrestador");
    GerarCpfCnpjElotech(p.Cnpj);
    Campo(tcStr, "InscricaoMunicipal", 0, 20, 0, p.InscricaoMunicipal);
    Gerador.wGrupo("/IdentificacaoPrestador");
    Campo(tcStr, "RazaoSocial", 1, 150, 1, p.RazaoSocial);
    Campo(tcStr, "NomeFantasia", 1, 60, 0, p.Fantasia);
    Gerador.wGrupo("Endereco");
    Campo(tcStr, "Endereco", 1, 125, 0, p.Endereco.Endereco);
    Campo(tcStr, "Numero", 1, 10, 0, p.Endereco.Numero);
    Campo(tcStr, "Complemento", 1, 60, 0, p.Endereco.Complemento);
    Campo(tcStr, "Bairro", 1, 60, 0, p.Endereco.Bairro);
    Campo(tcStr, "CodigoMunicipio", 0, 7, 0, p.Endereco.CodigoMunicipio);
    Campo(tcStr, "CidadeNome", 1, 125, 0, p.Endereco.xMunicipio);
    Campo(tcStr, "Uf", 1, 2, 0, p.Endereco.UF);
    Campo(tcStr, "CodigoPais", 1, 4, 0, std::to_string(p.Endereco.CodigoPais));
    Campo(tcStr, "Cep", 0, 8, 0, Digitos(p.Endereco.CEP));
    Gerador.wGrupo("/Endereco");
    Gerador.wGrupo("Contato");
    Campo(tcStr, "Telefone", 1, 20, 0, Digitos(p.Telefone));
    Campo(tcStr, "Email", 1, 80, 0, p.Email);
    Gerador.wGrupo("/Contato");
    Gerador.wGrupo("/DadosPrestador");
}

void TNFSeW_Elotech::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    Gerador.wGrupo("Tomador");
    Gerador.wGrupo("IdentificacaoTomador");
    GerarCpfCnpjElotech(t.IdentificacaoTomador.CpfCnpj);
    Gerador.wGrupo("/IdentificacaoTomador");
    Campo(tcStr, "RazaoSocial", 1, 150, 0, t.RazaoSocial);
    Gerador.wGrupo("Endereco");
    Campo(tcStr, "Endereco", 1, 125, 0, t.Endereco.Endereco);
    Campo(tcStr, "Numero", 1, 10, 0, t.Endereco.Numero);
    Campo(tcStr, "Bairro", 1, 60, 0, t.Endereco.Bairro);
    Campo(tcStr, "CodigoMunicipio", 0, 7, 0, t.Endereco.CodigoMunicipio);
    Campo(tcStr, "CidadeNome", 1, 125, 0, t.Endereco.xMunicipio);
    Campo(tcStr, "Uf", 1, 2, 0, t.Endereco.UF);
    Campo(tcStr, "Cep", 0, 8, 0, Digitos(t.Endereco.CEP));
    Gerador.wGrupo("/Endereco");
    Gerador.wGrupo("Contato");
    Campo(tcStr, "Telefone", 1, 20, 0, t.Contato.Telefone);
    Gerador.wGrupo("/Contato");
    Gerador.wGrupo("/Tomador");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_Elotech(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Elotech>(AOwner);
}
