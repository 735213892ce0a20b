// pnfsNFSeW_Lencois.cpp - the RPS layout of Lencois.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeWPlano.h"

namespace
{

// Writes an RPS as a Nota element. GerarXml sets up the namespace and the root, GerarXML_Lencois
// fills it with the header, the taker and the amounts in a fixed order, and all fields go through
// the Campo inherited from the base.
class TNFSeW_Lencois : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_Lencois"; }
    bool GerarXml() override;

private:
    void GerarXML_Lencois();
    void GerarTomador();
    void GerarServicoValores();
};

bool TNFSeW_Lencois::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    DefTipos = ServicoEnviar;
    // Puts exactly one slash between URL and type: none is added when URL already ends in one or
    // when there is no type to append.
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    // Turns the tag prefix into the name it is declared under: "ns4:" gives xmlns:ns4, and an
    // empty prefix gives the default xmlns.
    const std::string nome = StringReplace(Trim(Prefixo4), ":", "");
    Atributo = TGerador::Atributo(nome.empty() ? std::string("xmlns") : "xmlns:" + nome, URL + DefTipos);
    Gerador.wGrupo("Nota" + Atributo);
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    GerarXML_Lencois();
    Gerador.wGrupo("/Nota");
    return SemAlertas();
}

void TNFSeW_Lencois::GerarXML_Lencois()
{
    const TNFSe &n = *NFSe;
    Campo(tcStr, "Versao", 1, 30, 1, "1.1");
    Campo(tcStr, "InscricaoMunicipal", 1, 5, 1, n.Prestador.InscricaoMunicipal);
    Gerador.wGrupo("PASNF");
    // At most nine digits are kept, so the number fits an int: "12345678901" is read as 123456789.
    // A text without digits gives 0.
    Campo(tcInt, "Numero", 1, 5, 1, StrToIntDef(Digitos(n.Numero).substr(0, 9), 0));
    Campo(tcDat, "Data", 10, 10, 1, n.DataEmissao);
    Gerador.wGrupo("/PASNF");
    GerarTomador();
    if (!n.Servico.CodigoMunicipio.empty())
        Campo(tcInt, "CidadeExecucao", 1, 7, 1, StrToIntDef(Digitos(n.Servico.CodigoMunicipio).substr(0, 9), 0));
    Campo(tcStr, "Descricao", 1, 1000, 1, n.Servico.Descricao);
    GerarServicoValores();
}

// With document, name, street, telephone and e-mail all empty, a single empty Tomador tag is
// written instead of the group; one of them filled is enough for the full group.
void TNFSeW_Lencois::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())
        Campo(tcStr, "Tomador", 0, 1, 1, "");
    else
    {
        Gerador.wGrupo("Tomador");
        // UF "EX" marks a taker abroad, who gets no CPF_CNPJ tag.
        if (t.Endereco.UF != "EX")
            Campo(tcStr, "CPF_CNPJ", 11, 14, 1, Digitos(t.IdentificacaoTomador.CpfCnpj));
        Campo(tcStr, "Nome", 1, 50, 0, t.RazaoSocial);
        Gerador.wGrupo("Endereco");
        Campo(tcStr, "Logradouro", 1, 95, 1, t.Endereco.Endereco);
        Campo(tcStr, "Numero", 1, 15, 1, t.Endereco.Numero);
        Campo(tcStr, "Complemento", 1, 20, 1, t.Endereco.Complemento);
        Campo(tcStr, "Bairro", 1, 75, 1, t.Endereco.Bairro);
        Campo(tcStr, "Municipio", 7, 7, 1, Digitos(t.Endereco.CodigoMunicipio));
        Gerador.wGrupo("/Endereco");
        Campo(tcStr, "Email", 1, 50, 0, t.Contato.Email);
        // A private person or a company, by the taker's own number.
        Campo(tcStr, "Particular", 1, 1, 1, Digitos(t.IdentificacaoTomador.CpfCnpj).size() > 11 ? "0" : "1");
        Gerador.wGrupo("/Tomador");
    }
}

void TNFSeW_Lencois::GerarServicoValores()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    Campo(tcDe2, "ValorTotal", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "ValorDeducao", 1, 15, 1, v.ValorDeducoes);
    Campo(tcDe6, "Aliquota", 1, 7, 1, v.Aliquota);
    // ValorPIS and ValorCOFINS are for issuers expressly outside Simples Nacional. The same two
    // amounts are written again below as RetencaoPIS and RetencaoCOFINS, whatever the option.
    if (n.OptanteSimplesNacional == snNao)
    {
        Campo(tcDe2, "ValorPIS", 1, 15, 1, v.ValorPis);
        Campo(tcDe2, "ValorCOFINS", 1, 15, 1, v.ValorCofins);
    }
    Campo(tcDe2, "RetencaoIRRF", 1, 15, 1, v.ValorIr);
    Campo(tcDe2, "RetencaoINSS", 1, 15, 1, v.ValorInss);
    Campo(tcDe2, "RetencaoPIS", 1, 15, 1, v.ValorPis);
    Campo(tcDe2, "RetencaoCOFINS", 1, 15, 1, v.ValorCofins);
    Campo(tcDe2, "RetencaoCSLL", 1, 15, 1, v.ValorCsll);
    Campo(tcInt, "EnviarEmail", 1, 1, 1, 1);
    Campo(tcInt, "TributacaoISS", 1, 2, 1, 0);
    // Needs a city of incidence, and repeats the rate inside the group. Obrigacao is 1 when the
    // taker is responsible for the withholding and 0 otherwise.
    if (n.Servico.MunicipioIncidencia > 0)
    {
        Gerador.wGrupo("RecolhimentoFora");
        Campo(tcDe6, "Aliquota", 1, 8, 1, v.Aliquota);
        Campo(tcInt, "Obrigacao", 1, 1, 1, n.Servico.ResponsavelRetencao == ptTomador ? 1 : 0);
        Gerador.wGrupo("/RecolhimentoFora");
    }
}

} // namespace

// Hands the caller a writer it owns, typed as the base class because the class itself is local to
// this source file.
std::unique_ptr<TNFSeWClass> CriarNFSeW_Lencois(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Lencois>(AOwner);
}
