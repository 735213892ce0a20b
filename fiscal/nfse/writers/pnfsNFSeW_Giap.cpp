// pnfsNFSeW_Giap.cpp - the RPS layout of Giap.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeWPlano.h"

namespace
{

// Writes one service note as a notaFiscal element with three blocks in a fixed order: provider
// data, taker data and service amounts, the last holding a single nested item. GerarXml is the
// entry point: it prepares the generator through Iniciar, opens the root, lets GerarXML_Giap run
// the block writers and returns whether the run ended without alerts. The writers share no values
// except the note behind NFSe and the generator, which receives text in call order, so moving a
// call moves its tags.
class TNFSeW_Giap : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_Giap"; }
    bool GerarXml() override;

private:
    void GerarXML_Giap();
    void GerarPrestador();
    void GerarTomador();
    void GerarServicoValores();
    void GerarListaServicos();
};

bool TNFSeW_Giap::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    Atributo.clear();
    Gerador.wGrupo("notaFiscal");
    // The ID joins the digits of the number to the series as it stands: number "12" and series "A"
    // give "12A". It is stored in the note itself, so the record the writer was given changes.
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    GerarXML_Giap();
    Gerador.wGrupo("/notaFiscal");
    return SemAlertas();
}

void TNFSeW_Giap::GerarXML_Giap()
{
    GerarPrestador();
    GerarTomador();
    GerarServicoValores();
}

void TNFSeW_Giap::GerarPrestador()
{
    const TNFSe &n = *NFSe;
    const auto &p = n.PrestadorServico.Endereco;
    Gerador.wGrupo("dadosPrestador");
    Campo(tcDatVcto, "dataEmissao", 1, 21, 1, n.DataEmissaoRps);
    Campo(tcStr, "im", 1, 11, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcStr, "numeroRps", 1, 11, 1, n.IdentificacaoRps.Numero);
    // Trim serves the test alone: a value of blanks counts as absent and leaves the tag out, while
    // a filled one is written untrimmed.
    if (!Trim(n.Numero).empty())
        Campo(tcStr, "numeroNota", 1, 11, 1, n.Numero);
    if (!Trim(n.CodigoVerificacao).empty())
        Campo(tcStr, "codigoVerificacao", 1, 11, 1, n.CodigoVerificacao);
    if (!Trim(n.Link).empty())
        Campo(tcStr, "link", 1, 11, 1, n.Link);
    Gerador.wGrupo("/dadosPrestador");
    Gerador.wGrupo("dadosServico");
    Campo(tcStr, "bairro", 1, 25, 1, p.Bairro);
    Campo(tcStr, "cep", 1, 9, 1, Digitos(p.CEP));
    Campo(tcStr, "cidade", 1, 30, 1, p.xMunicipio);
    Campo(tcStr, "complemento", 1, 30, 1, p.Complemento);
    Campo(tcStr, "logradouro", 1, 50, 1, p.Endereco);
    Campo(tcStr, "numero", 1, 10, 1, p.Numero);
    Campo(tcStr, "pais", 1, 9, 1, p.xPais);
    Campo(tcStr, "uf", 1, 2, 1, p.UF);
    Gerador.wGrupo("/dadosServico");
}

void TNFSeW_Giap::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    const std::string documento = Digitos(t.IdentificacaoTomador.CpfCnpj);
    Gerador.wGrupo("dadosTomador");
    Campo(tcStr, "bairro", 1, 50, 1, t.Endereco.Bairro);
    Campo(tcStr, "cep", 1, 9, 1, Digitos(t.Endereco.CEP));
    // Code "9999999" takes the city name typed in the note; other codes are looked up. An empty or
    // non-numeric code is looked up as 0.
    Campo(tcStr, "cidade", 1, 50, 1,
          t.Endereco.CodigoMunicipio != "9999999" ? CodCidadeToCidade(StrToIntDef(t.Endereco.CodigoMunicipio, 0))
                                                  : t.Endereco.xMunicipio);
    Campo(tcStr, "complemento", 1, 60, 1, t.Endereco.Complemento);
    Campo(tcStr, "documento", 1, 14, 1, documento);
    Campo(tcStr, "email", 1, 60, 1, t.Contato.Email);
    Campo(tcStr, "ie", 1, 14, 1, Digitos(t.IdentificacaoTomador.InscricaoEstadual));
    Campo(tcStr, "logradouro", 1, 50, 1, t.Endereco.Endereco);
    Campo(tcStr, "nomeTomador", 1, 120, 1, t.RazaoSocial);
    Campo(tcStr, "numero", 1, 50, 1, t.Endereco.Numero);
    Campo(tcStr, "pais", 1, 50, 1, t.Endereco.xPais);
    // Eleven digits give "F"; other lengths, an empty document included, give "J".
    Campo(tcStr, "tipoDoc", 1, 120, 1, documento.size() == 11 ? "F" : "J");
    Campo(tcStr, "uf", 1, 50, 1, t.Endereco.UF);
    Gerador.wGrupo("/dadosTomador");
}

void TNFSeW_Giap::GerarServicoValores()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    // The layout's width of two would refuse every amount, "0.00" itself.
    Gerador.wGrupo("detalheServico");
    Campo(tcDe2, "cofins", 1, 15, 1, v.ValorCofins);
    Campo(tcDe2, "csll", 1, 15, 1, v.ValorCsll);
    Campo(tcDe2, "deducaoMaterial", 1, 15, 1, v.ValorDeducoes);
    Campo(tcDe2, "descontoIncondicional", 1, 15, 1, v.DescontoIncondicionado);
    Campo(tcDe2, "inss", 1, 15, 1, v.ValorInss);
    Campo(tcDe2, "ir", 1, 15, 1, v.ValorIr);
    Campo(tcDe2, "issRetido", 1, 15, 1, v.ValorIssRetido);
    // The item sits between issRetido and obs, which keeps the block's tags in alphabetical order.
    GerarListaServicos();
    Campo(tcStr, "obs", 1, 4000, 1, n.OutrasInformacoes);
    Campo(tcDe2, "pisPasep", 1, 15, 1, v.ValorPis);
    Gerador.wGrupo("/detalheServico");
}

// Builds one item from the service's own fields and totals; the note's item list is not read.
void TNFSeW_Giap::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    Gerador.wGrupo("item");
    Campo(tcDe2, "aliquota", 1, 15, 1, v.Aliquota);
    Campo(tcStr, "cnae", 1, 8, 1, Digitos(n.Servico.CodigoCnae));
    Campo(tcStr, "codigo", 1, 4, 1, Digitos(n.Servico.ItemListaServico));
    Campo(tcStr, "descricao", 1, 4000, 1, ComQuebras(n.Servico.Discriminacao));
    Campo(tcDe2, "valor", 1, 15, 1, v.ValorServicos);
    Gerador.wGrupo("/item");
}

} // namespace

// The class is in an unnamed namespace, so other units obtain it here, as an object they own.
std::unique_ptr<TNFSeWClass> CriarNFSeW_Giap(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Giap>(AOwner);
}
