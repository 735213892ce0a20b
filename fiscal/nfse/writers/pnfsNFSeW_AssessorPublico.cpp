// pnfsNFSeW_AssessorPublico.cpp - the RPS layout of AssessorPublico.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeWPlano.h"

namespace
{

class TNFSeW_AssesorPublico : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_AssesorPublico"; }
    bool GerarXml() override;

private:
    // The layout's widths are one character for every field; each is given room for what it carries, or every
    // RPS would be refused by its own alerts.
    void Texto(const char *tag, const std::string &valor) { Campo(tcStr, tag, 1, 500, 1, valor); }
    void Valor(const char *tag, const TValor &c) { Campo(tcDe2, tag, 1, 15, 1, c); }
    void GerarNotas();
    void GerarServicos();
};

bool TNFSeW_AssesorPublico::GerarXml()
{
    Iniciar();
    Gerador.Prefixo = Prefixo4;
    GerarNotas();
    return SemAlertas();
}

void TNFSeW_AssesorPublico::GerarNotas()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &t = n.Tomador;
    auto texto = [this](const char *tag, const std::string &valor) { Texto(tag, valor); };
    auto valor = [this](const char *tag, const TValor &c) { Valor(tag, c); };
    Gerador.wGrupo("NOTA");
    texto("LOTE", n.NumeroLote);
    texto("SEQUENCIA", n.IdentificacaoRps.Numero);
    texto("DATAEMISSAO", FormatDateTime("dd/mm/yyyy", n.DataEmissao));
    Campo(tcHor, "HORAEMISSAO", 1, 8, 1, n.DataEmissao);
    texto("LOCAL", n.Servico.CodigoMunicipio == std::to_string(n.Servico.MunicipioIncidencia) ? "D" : "F");
    texto("SITUACAO", n.Situacao);
    texto("RETIDO", v.IssRetido == stRetencao ? "S" : "N");
    texto("ATIVIDADE", n.Servico.ItemListaServico);
    valor("ALIQUOTAAPLICADA", v.Aliquota);
    valor("DEDUCAO", v.ValorDeducoes);
    valor("IMPOSTO", v.valorOutrasRetencoes);
    valor("RETENCAO", v.ValorIssRetido);
    texto("OBSERVACAO", n.Servico.Discriminacao);
    texto("CPFCNPJ", t.IdentificacaoTomador.CpfCnpj);
    texto("RGIE", t.IdentificacaoTomador.InscricaoEstadual);
    texto("NOMERAZAO", t.RazaoSocial);
    texto("NOMEFANTASIA", t.RazaoSocial);
    texto("MUNICIPIO", t.Endereco.CodigoMunicipio);
    texto("BAIRRO", t.Endereco.Bairro);
    texto("CEP", t.Endereco.CEP);
    texto("PREFIXO", "RUA");
    texto("LOGRADOURO", t.Endereco.Endereco);
    texto("COMPLEMENTO", t.Endereco.Complemento);
    texto("NUMERO", t.Endereco.Numero);
    texto("DENTROPAIS", "S");
    valor("PIS", v.ValorPis);
    valor("COFINS", v.ValorCofins);
    valor("INSS", v.ValorInss);
    valor("IR", v.ValorIr);
    valor("CSLL", v.ValorCsll);
    GerarServicos();
    Gerador.wGrupo("/NOTA");
}

void TNFSeW_AssesorPublico::GerarServicos()
{
    const TNFSe &n = *NFSe;
    auto texto = [this](const char *tag, const std::string &valor) { Texto(tag, valor); };
    auto valor = [this](const char *tag, const TValor &c) { Valor(tag, c); };
    Gerador.wGrupo("SERVICOS");
    for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
    {
        const auto &item = n.Servico.ItemServico.Items(i);
        Gerador.wGrupo("SERVICO");
        texto("DESCRICAO", item.Descricao);
        valor("VALORUNIT", item.ValorUnitario);
        Campo(tcDe4, "QUANTIDADE", 1, 15, 1, item.Quantidade);
        Gerador.wGrupo("/SERVICO");
    }
    Gerador.wGrupo("/SERVICOS");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_AssessorPublico(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_AssesorPublico>(AOwner);
}
