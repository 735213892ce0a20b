// pnfsNFSeW_WebFisco.cpp - the RPS layout of WebFisco.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeWPlano.h"

namespace
{

// Writes one RPS as a flat EnvNfe element with a fixed set of children, where slots without data
// are still written as empty texts or zeros. GerarXml() sets the generator options and then hands
// over to GerarNotas(), which emits the fields strictly in layout order. Texto() and Valor() write
// single fields, and the local serie() writes numbered runs. The environment chooses between test
// and real credentials, and the Simples Nacional option chooses the test set and two later fields.
class TNFSeW_WebFisco : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_WebFisco"; }
    bool GerarXml() override;

private:
    // Attribute text added to the elements; Texto() leaves it out when comTipo is false, as for
    // "loc" and "ret".
    static constexpr const char *Tipo = "xsi:type=\"xsd:string\"";
    void Texto(const char *tag, int max, const std::string &valor, bool comTipo = true)
    {
        Gerador.wCampo(tcStr, "", tag, 1, int16_t(max), 1, valor, {}, true, comTipo ? Tipo : "");
    }
    void Valor(const char *tag, int max, const TValor &valor)
    {
        Gerador.wCampo(tcDe2, "", tag, 1, int16_t(max), 1, valor, {}, true, Tipo);
    }
    void GerarNotas();
};

bool TNFSeW_WebFisco::GerarXml()
{
    Iniciar();
    Gerador.Prefixo = Prefixo4;
    // Has to be set before GerarNotas(), which writes many empty fields.
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    GerarNotas();
    return SemAlertas();
}

void TNFSeW_WebFisco::GerarNotas()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &t = n.Tomador;
    const bool simples = n.OptanteSimplesNacional == snSim;
    Gerador.wGrupo("EnvNfe");
    // Credentials go as text: a password with leading zeros or letters must reach the provider as typed.
    const TWebFiscoCredenciais &teste = simples ? WebFiscoTesteSimples : WebFiscoTesteOutros;
    const bool homologacao = Ambiente == taHomologacao;
    // A user number of zero or less becomes an empty text instead of "0".
    const std::string usuario = n.Prestador.Usuario > 0 ? std::to_string(n.Prestador.Usuario) : std::string();
    // The four access fields switch together on the environment, so test values are not mixed with
    // the issuer's own.
    Texto("usuario", 6, homologacao ? teste.Usuario : usuario);
    Texto("pass", 6, homologacao ? teste.Senha : n.Prestador.Senha);
    Texto("prf", 18, homologacao ? teste.CnpjPrefeitura : n.Prestador.CNPJ_Prefeitura);
    Texto("usr", 18, homologacao ? teste.CnpjEmissor : n.Prestador.Cnpj);
    Texto("ctr", 8, n.IdentificacaoRps.Numero);
    Texto("cnpj", 18, t.IdentificacaoTomador.CpfCnpj);
    Texto("cnpjn", 60, t.RazaoSocial);
    Texto("ie", 20, t.IdentificacaoTomador.InscricaoEstadual);
    Texto("im", 15, t.IdentificacaoTomador.InscricaoMunicipal);
    Texto("lgr", 60, t.Endereco.Endereco);
    Texto("num", 6, t.Endereco.Numero);
    Texto("cpl", 20, t.Endereco.Complemento);
    Texto("bai", 40, t.Endereco.Bairro);
    Texto("cid", 40, t.Endereco.xMunicipio);
    Texto("est", 2, t.Endereco.UF);
    Texto("cep", 8, t.Endereco.CEP);
    Texto("fon", 12, t.Contato.Telefone);
    Texto("mail", 50, t.Contato.Email);
    Gerador.wCampo(tcDatVcto, "", "dat", 1, 10, 1, n.DataEmissao, {}, true, Tipo);
    // Writes f1n, f1d, f1v and so on up to f6v: 18 elements, with the three of one number side by
    // side. The c_str() of each temporary stays valid until its call returns.
    for (int i = 1; i <= 6; ++i)
    {
        const std::string f = "f" + std::to_string(i);
        Texto((f + "n").c_str(), 15, "");
        Texto((f + "d").c_str(), 10, "");
        Valor((f + "v").c_str(), 12, 0.0);
    }
    // A numbered run of slots: the first one (when "de" is 1) carries the value, the rest are empty or zero.
    auto serie = [&](const char *nome, int de, int ate, int max, TpcnTipoCampo tipo, const TValor &primeiro) {
        for (int i = de; i <= ate; ++i)
        {
            // The filler follows the field type: an empty text for tcStr, zero for the numeric
            // types.
            const TValor vazio = tipo == tcStr ? TValor(std::string()) : TValor(0.0);
            // The test is on the slot number, not on the start of the run: a run from 4 to 8 never
            // uses "primeiro", whatever is passed.
            Gerador.wCampo(tipo, "", nome + std::to_string(i), 1, int16_t(max), 1, i == 1 ? primeiro : vazio, {}, true,
                           Tipo);
        }
    };
    serie("item", 1, 3, 5, tcStr, n.Servico.ItemListaServico);
    serie("aliq", 1, 3, 5, tcDe2, v.Aliquota);
    // The first item's value and text; an RPS without items writes them empty and says so.
    const bool temItem = n.Servico.ItemServico.Count() > 0;
    // The alert does not stop the writing. Later uses of Items(0) sit behind temItem, so an empty
    // list is not indexed.
    if (!temItem)
        Gerador.wAlerta("", "val1", "Servico.ItemServico", "Nenhum item de serviço informado");
    serie("val", 1, 3, 12, tcDe2, temItem ? TValor(n.Servico.ItemServico.Items(0).ValorUnitario) : TValor(0.0));
    // "0000" means that the provider's municipality and the one of incidence are equal; otherwise
    // the service's code is written. The comparison is between texts, so a code stored with
    // leading zeros would not match the number's text.
    Texto("loc", 4,
          n.PrestadorServico.Endereco.CodigoMunicipio != std::to_string(n.Servico.MunicipioIncidencia)
              ? n.Servico.CodigoMunicipio
              : "0000",
          false);
    // Any situation other than stRetencao is written as "NAO".
    Texto("ret", 3, v.IssRetido == stRetencao ? "SIM" : "NAO", false);
    Texto("txt", 720, temItem ? n.Servico.ItemServico.Items(0).Descricao : std::string());
    Valor("val", 12, v.ValorServicos);
    Valor("valtrib", 12, v.ValorServicos);
    Valor("iss", 12, v.ValorIss);
    Valor("issret", 12, v.ValorIssRetido);
    Valor("desci", 12, v.DescontoIncondicionado);
    Valor("desco", 12, v.DescontoCondicionado);
    for (const char *b : {"binss", "birrf", "bcsll", "bpis", "bcofins"})
        Valor(b, 12, 0.0);
    for (const char *a : {"ainss", "airrf", "acsll", "apis", "acofins"})
        Valor(a, 6, 0.0);
    Valor("inss", 12, v.ValorInss);
    Valor("irrf", 12, 0.0);
    Valor("csll", 12, 0.0);
    Valor("pis", 12, v.ValorPis);
    Valor("cofins", 12, v.ValorCofins);
    // Slots 4 to 8 continue the runs started above; they stand apart because the totals come
    // between them in the layout. All of them are fillers.
    serie("item", 4, 8, 5, tcStr, "");
    serie("aliq", 4, 8, 5, tcDe2, 0.0);
    serie("val", 4, 8, 12, tcDe2, 0.0);
    // These runs go from 1 to 8 in one piece: slot 1 repeats the service code, the rate and the
    // total service amount, and slots 2 to 8 are fillers.
    serie("iteser", 1, 8, 5, tcStr, n.Servico.ItemListaServico);
    serie("alqser", 1, 8, 5, tcDe2, v.Aliquota);
    serie("valser", 1, 8, 12, tcDe2, v.ValorServicos);
    Texto("paisest", 60, "");
    Valor("sssrecbr", 12, simples ? TValor(n.Prestador.ValorReceitaBruta) : TValor(0.0));
    Texto("ssanexo", 15, "");
    // Outside Simples Nacional the date is a single space, not an empty text.
    Texto("ssdtini", 10, simples ? FormatDateTime("dd/mm/yyyy", n.Prestador.DataInicioAtividade) : " ");
    Texto("percded", 6, "");
    // The number is the outer loop, giving itemsac1, itemsaq1, itemsav1, itemsac2 and so on;
    // swapping the loops would change the element order.
    for (int i = 1; i <= 5; ++i)
        for (const char *c : {"itemsac", "itemsaq", "itemsav"})
            Texto((c + std::to_string(i)).c_str(), 60, "");
    Gerador.wGrupo("/EnvNfe");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_WebFisco(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_WebFisco>(AOwner);
}
