// pnfsNFSeW_SMARAPD.cpp - the RPS layout of SMARAPD (flat lower-case fields).
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// Writes an RPS as an nfd element inside tbnfd. GerarXml sets up the generator and the outer
// group, and GerarXML_SMARAPD calls the section methods, whose order is the order of the output.
// Most data lies flat in nfd; just invoices and services have groups of their own. The sections
// share no state beyond the note and the generator, so none relies on results of another.
class TNFSeW_SMARAPD : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_SMARAPD"; }
    // Letters of the series drop out of the name: RPS 12 of series A1 has the id 12A1 and the file
    // 121.xml. The id is set by GerarXml.
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor)
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor);
    }
    void GerarXML_SMARAPD();
    void GerarIdentificacaoRPS();
    void GerarTomador();
    void GerarCondicaoPagamento();
    void GerarListaServicos();
    void GerarTransportadora();
    void GerarServicoValores();
    void GerarConstrucaoCivil();
};

bool TNFSeW_SMARAPD::GerarXml()
{
    // Each run starts from no alert: the last RPS's must not fail this one.
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    // Amounts are written with a decimal comma, as in "0,00", so this has to be set before the
    // first amount field.
    Gerador.Opcoes.DecimalChar = ',';
    Atributo.clear();
    Gerador.wGrupo("tbnfd");
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    // GerarXML_SMARAPD clears the prefix for its own tags. Restoring it afterwards makes the
    // closing tbnfd tag match the opening one, which was written with the prefix.
    const std::string prefixo = Gerador.Prefixo;
    GerarXML_SMARAPD();
    Gerador.Prefixo = prefixo;
    Gerador.wGrupo("/tbnfd");
    return SemAlertas();
}

// Runs without a prefix and leaves it cleared; the caller puts it back. The RPS's own number and
// date come at the end, after all the sections.
void TNFSeW_SMARAPD::GerarXML_SMARAPD()
{
    const TNFSe &n = *NFSe;
    Gerador.Prefixo.clear();
    Gerador.wGrupo("nfd");
    GerarIdentificacaoRPS();
    GerarTomador();
    GerarCondicaoPagamento();
    GerarListaServicos();
    GerarTransportadora();
    GerarServicoValores();
    GerarConstrucaoCivil();
    Campo(tcStr, "tributadonomunicipio", 1, 5, 1, "true");
    Campo(tcStr, "numerort", 1, 12, 1, n.IdentificacaoRps.Numero);
    Campo(tcStr, "codigoseriert", 1, 2, 1, "17");
    Campo(tcDatVcto, "dataemissaort", 1, 21, 1, n.DataEmissaoRps);
    // The one field of this method that may be missing: with no Competencia the tag is left out.
    if (!n.Competencia.empty())
        Campo(tcStr, "fatorgerador", 1, 21, 1, n.Competencia);
    Gerador.wGrupo("/nfd");
}

void TNFSeW_SMARAPD::GerarIdentificacaoRPS()
{
    const TNFSe &n = *NFSe;
    Campo(tcStr, "numeronfd", 1, 12, 1, "0");
    Campo(tcStr, "codseriedocumento", 1, 12, 1, n.IdentificacaoRps.Serie);
    Campo(tcStr, "codnaturezaoperacao", 1, 12, 1, NaturezaOperacaoToStr(n.NaturezaOperacao));
    Campo(tcStr, "codigocidade", 1, 12, 1, "3");
    Campo(tcStr, "inscricaomunicipalemissor", 1, 11, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcDatVcto, "dataemissao", 1, 21, 1, n.DataEmissao);
}

// The city code 9999999 marks a taker abroad: the type of person becomes O and the city name is
// taken from the address. Otherwise 11 digits give F and any other document, an empty one too,
// gives J. The note holds one name for the taker, so it fills both name fields.
void TNFSeW_SMARAPD::GerarTomador()
{
    const TNFSe &n = *NFSe;
    const auto &t = n.Tomador;
    const bool estrangeiro = t.Endereco.CodigoMunicipio == "9999999";
    const std::string documento = Digitos(t.IdentificacaoTomador.CpfCnpj);
    Campo(tcStr, "razaotomador", 1, 120, 1, t.RazaoSocial);
    Campo(tcStr, "tppessoa", 1, 120, 1, estrangeiro ? "O" : documento.size() == 11 ? "F" : "J");
    Campo(tcStr, "nomefantasiatomador", 1, 120, 1, t.RazaoSocial);
    Campo(tcStr, "enderecotomador", 1, 50, 1, t.Endereco.Endereco);
    Campo(tcStr, "numeroendereco", 1, 50, 1, t.Endereco.Numero);
    // A blank or non-numeric code is looked up as 3202405, and so is a number that StrToIntDef
    // can't convert, so the city lookup receives a number in each case.
    const std::string codigo = Trim(t.Endereco.CodigoMunicipio);
    Campo(tcStr, "cidadetomador", 1, 50, 1,
          estrangeiro ? t.Endereco.xMunicipio
                      : CodCidadeToCidade(StrIsNumber(codigo) ? StrToIntDef(codigo, 3202405) : 3202405));
    Campo(tcStr, "estadotomador", 1, 50, 1, t.Endereco.UF);
    Campo(tcStr, "paistomador", 1, 50, 1, t.Endereco.xPais);
    Campo(tcStr, "fonetomador", 1, 60, 1, t.Contato.Telefone);
    Campo(tcStr, "faxtomador", 1, 60, 1, "");
    Campo(tcStr, "ceptomador", 1, 8, 1, Digitos(t.Endereco.CEP));
    Campo(tcStr, "bairrotomador", 1, 50, 1, t.Endereco.Bairro);
    Campo(tcStr, "emailtomador", 1, 60, 1, t.Contato.Email);
    Campo(tcStr, "cpfcnpjtomador", 1, 14, 1, documento);
    Campo(tcStr, "inscricaoestadualtomador", 1, 14, 1, Digitos(t.IdentificacaoTomador.InscricaoEstadual));
    Campo(tcStr, "inscricaomunicipaltomador", 1, 14, 1, Digitos(t.IdentificacaoTomador.InscricaoMunicipal));
    Campo(tcStr, "observacao", 1, 500, 1, n.OutrasInformacoes);
}

// The outer group is written even without instalments, and is then empty.
void TNFSeW_SMARAPD::GerarCondicaoPagamento()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("tbfatura");
    for (size_t j = 0; j < n.CondicaoPagamento.Parcelas.Count(); ++j)
    {
        const auto &p = n.CondicaoPagamento.Parcelas.Items(j);
        Gerador.wGrupo("fatura");
        Campo(tcStr, "numfatura", 1, 12, 1, std::to_string(p.Parcela));
        Campo(tcDatVcto, "vencimentofatura", 1, 12, 1, p.DataVencimento);
        Campo(tcDe2, "valorfatura", 1, 12, 1, p.Valor);
        Gerador.wGrupo("/fatura");
    }
    Gerador.wGrupo("/tbfatura");
}

void TNFSeW_SMARAPD::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    Gerador.wGrupo("tbservico");
    for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
    {
        const auto &item = n.Servico.ItemServico.Items(i);
        Gerador.wGrupo("servico");
        Campo(tcDe2, "quantidade", 1, 15, 1, item.Quantidade);
        Campo(tcStr, "descricao", 1, 255, 1, item.Descricao);
        Campo(tcStr, "codatividade", 1, 20, 1, item.CodLCServ);
        Campo(tcDe2, "valorunitario", 1, 15, 1, item.ValorUnitario);
        Campo(tcDe2, "aliquota", 1, 15, 1, item.Aliquota);
        // Withholding is a setting of the whole note, so each service repeats the same value. The
        // capital letter differs from the "true" of tributadonomunicipio; keep the two spellings
        // apart.
        Campo(tcStr, "impostoretido", 1, 5, 1, v.IssRetido == stRetencao ? "True" : "False");
        Gerador.wGrupo("/servico");
    }
    Gerador.wGrupo("/tbservico");
}

// Called for each RPS without testing for a carrier, so without one its tags still go out, with
// empty values. Freight type, quantity, kind and weights are fixed and don't come from the note.
void TNFSeW_SMARAPD::GerarTransportadora()
{
    const TNFSe &n = *NFSe;
    const auto &tr = n.Transportadora;
    Campo(tcStr, "razaotransportadora", 1, 255, 1, tr.xNomeTrans);
    Campo(tcStr, "cpfcnpjtransportadora", 1, 20, 1, Digitos(tr.xCpfCnpjTrans));
    Campo(tcStr, "enderecotransportadora", 1, 255, 1, tr.xEndTrans);
    Campo(tcStr, "tipofrete", 1, 255, 1, "2");
    Campo(tcStr, "quantidade", 1, 255, 1, "");
    Campo(tcStr, "especie", 1, 255, 1, "");
    Campo(tcStr, "pesoliquido", 1, 255, 1, "0");
    Campo(tcStr, "pesobruto", 1, 255, 1, "0");
}

// The five taxes come from the note's Valores, not from a sum over the services, and are written
// at zero too.
void TNFSeW_SMARAPD::GerarServicoValores()
{
    const auto &v = NFSe->Servico.Valores;
    // Widths wide enough for the amounts they carry: a width of two would refuse "0,00" itself.
    Campo(tcDe2, "pis", 1, 15, 1, v.ValorPis);
    Campo(tcDe2, "cofins", 1, 15, 1, v.ValorCofins);
    Campo(tcDe2, "csll", 1, 15, 1, v.ValorCsll);
    Campo(tcDe2, "irrf", 1, 15, 1, v.ValorIr);
    Campo(tcDe2, "inss", 1, 15, 1, v.ValorInss);
}

// Both tags are written for each RPS, with or without a deduction. Reason and amount come from
// Valores, not from the note's works data.
void TNFSeW_SMARAPD::GerarConstrucaoCivil()
{
    const auto &v = NFSe->Servico.Valores;
    // The construction deduction, once.
    Campo(tcStr, "descdeducoesconstrucao", 1, 500, 1, v.JustificativaDeducao);
    Campo(tcDe2, "totaldeducoesconstrucao", 1, 15, 1, v.ValorDeducoes);
}

} // namespace

// Returns a new writer owned by the caller; AOwner goes on to the base constructor.
std::unique_ptr<TNFSeWClass> CriarNFSeW_SMARAPD(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_SMARAPD>(AOwner);
}
