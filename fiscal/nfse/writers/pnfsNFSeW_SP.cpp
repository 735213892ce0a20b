// pnfsNFSeW_SP.cpp - the RPS of São Paulo (and NotaBlu): one RPS element whose signature text the document list
// computes beforehand.
#include <cmath>
#include <cstdio>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/tables/pnfsConversao.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// Builds the XML of a single RPS and names its file after the RPS number. GerarXml() prepares the
// generator, copies the number into InfID.ID and runs GerarXML_SP(), which opens the RPS element
// and calls the section writers in the order their elements appear. Those writers share nothing
// but the note and the generator, so moving a call moves its elements in the output.
// ObterNomeArquivo() reads the InfID.ID that GerarXml() sets. Two provider settings,
// AliquotaEmFracao and MunicipioPrestacao, change the result.
class TNFSeW_SP : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_SP"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    // Narrows the sizes to int16_t, so a limit above 32767 would not survive the cast; the largest
    // one used here is 2000.
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor,
               const char *descricao = "")
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    void CpfCnpj(const char *grupo, const std::string &numero);
    std::string Aliquota() const;
    void GerarXML_SP();
    void GerarChaveRPS();
    void GerarIdentificacaoRPS();
    void GerarValoresServico();
    void GerarTomador();
    void GerarIntermediarioServico();
    void GerarListaServicos();
    void GerarConstrucaoCivil();
};

// A situation other than stRetencao and stNormal gives an empty text, so an unstated retention is
// not reported as "false".
std::string SimNaoRetido(TnfseSituacaoTributaria s)
{
    return s == stRetencao ? "true" : s == stNormal ? "false" : "";
}

// The rate with two to four decimals and a point, as a fraction for São Paulo and as a percentage for NotaBlu.
std::string TNFSeW_SP::Aliquota() const
{
    double a = NFSe->Servico.Valores.Aliquota;
    // A zero or negative rate leaves here as a bare "0", without the two decimals that other rates
    // keep.
    if (a <= 0)
        return "0";
    // The division comes before the rounding, so the four decimals apply to the fraction: 2.5
    // becomes 0.025, and a percentage such as 2.125 loses its last digit.
    if (EscolhasDoProvedor(Provedor).AliquotaEmFracao)
        a /= 100;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.4f", std::round(a * 10000) / 10000);
    std::string r = texto;
    // Drops trailing zeros but stops at two decimals: as a fraction, 5 gives "0.0500" and then
    // "0.05", while 2.5 gives "0.0250" and then "0.025"; as a percentage, 5 ends as "5.00".
    while (r.size() > r.find('.') + 3 && r.back() == '0')
        r.pop_back();
    return r;
}

void TNFSeW_SP::CpfCnpj(const char *grupo, const std::string &numero)
{
    const std::string d = Digitos(numero);
    // Returning before the group is opened keeps an empty CPF/CNPJ element out of the XML when the
    // number has no digits.
    if (d.empty())
        return;
    Gerador.wGrupo(grupo);
    Gerador.wCampoCNPJCPF("", "", d);
    Gerador.wGrupo(std::string("/") + grupo);
}

// Iniciar() comes first, and the ID has to be set before gtAjustarRegistros() receives it.
// SuprimirDecimais is on just while the fields are written and ends as false, whatever it was
// before the call.
bool TNFSeW_SP::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    Gerador.Opcoes.SuprimirDecimais = true;
    n.InfID.ID = n.IdentificacaoRps.Numero;
    GerarXML_SP();
    Gerador.gtAjustarRegistros(n.InfID.ID);
    Gerador.Opcoes.SuprimirDecimais = false;
    return SemAlertas();
}

void TNFSeW_SP::GerarXML_SP()
{
    const TNFSe &n = *NFSe;
    // Undoes the Prefixo4 that GerarXml() has just set, so the RPS elements are written with an
    // empty prefix.
    Gerador.Prefixo.clear();
    Gerador.wGrupo("RPS");
    // Copied as it stands: the text must already be in the note when GerarXml() is called, because
    // nothing here computes it.
    Campo(tcStr, "Assinatura", 1, 2000, 1, n.Assinatura);
    GerarChaveRPS();
    GerarIdentificacaoRPS();
    GerarValoresServico();
    GerarTomador();
    GerarIntermediarioServico();
    GerarListaServicos();
    GerarConstrucaoCivil();
    // Both conditions must hold: the provider asks for the element, and the taxation is neither
    // ttTribnoMun nor ttTribnoMunIsento.
    if (EscolhasDoProvedor(Provedor).MunicipioPrestacao && n.TipoTributacaoRPS != ttTribnoMun &&
        n.TipoTributacaoRPS != ttTribnoMunIsento)
        Campo(tcStr, "MunicipioPrestacao", 1, 7, 0, std::to_string(n.Servico.MunicipioIncidencia));
    Gerador.wGrupo("/RPS");
}

void TNFSeW_SP::GerarChaveRPS()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("ChaveRPS");
    Campo(tcStr, "InscricaoPrestador", 1, 11, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcStr, "SerieRPS", 1, 2, 1, n.IdentificacaoRps.Serie);
    Campo(tcStr, "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Gerador.wGrupo("/ChaveRPS");
}

void TNFSeW_SP::GerarIdentificacaoRPS()
{
    const TNFSe &n = *NFSe;
    // A type outside these three gives an empty text, which still goes to a field declared with
    // one occurrence. The longest codes, "RPS-M" and "RPS-C", fill the limit of 5 exactly.
    const char *tipo = n.IdentificacaoRps.Tipo == trRPS           ? "RPS"
                       : n.IdentificacaoRps.Tipo == trNFConjugada ? "RPS-M"
                       : n.IdentificacaoRps.Tipo == trCupom       ? "RPS-C"
                                                                  : "";
    Campo(tcStr, "TipoRPS", 1, 5, 1, tipo);
    Campo(tcDat, "DataEmissao", 1, 10, 1, n.DataEmissao);
    // Every status other than srCancelado is written as "N".
    Campo(tcStr, "StatusRPS", 1, 1, 1, n.Status == srCancelado ? "C" : "N");
    Campo(tcStr, "TributacaoRPS", 1, 1, 1, TTributacaoRPSToStr(n.TipoTributacaoRPS));
}

void TNFSeW_SP::GerarValoresServico()
{
    const auto &s = NFSe->Servico;
    const auto &v = s.Valores;
    Campo(tcDe2, "ValorServicos", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "ValorDeducoes", 1, 15, 1, v.ValorDeducoes);
    // From here to ValorCSLL the fields are passed with occurrence 0, unlike the two amounts
    // above, which are passed with 1.
    Campo(tcDe2, "ValorPIS", 1, 15, 0, v.ValorPis);
    Campo(tcDe2, "ValorCOFINS", 1, 15, 0, v.ValorCofins);
    Campo(tcDe2, "ValorINSS", 1, 15, 0, v.ValorInss);
    Campo(tcDe2, "ValorIR", 1, 15, 0, v.ValorIr);
    Campo(tcDe2, "ValorCSLL", 1, 15, 0, v.ValorCsll);
    // The list item goes without its punctuation, so "07.02" becomes "0702" and stays within the
    // limit of 5.
    Campo(tcStr, "CodigoServico", 1, 5, 1, Digitos(s.ItemListaServico));
    Campo(tcStr, "AliquotaServicos", 1, 6, 1, Aliquota());
    Campo(tcStr, "ISSRetido", 1, 5, 1, SimNaoRetido(v.IssRetido));
}

// A customer without a document loses just the CPFCNPJTomador group, since CpfCnpj() returns
// early; the address group is opened and closed in any case.
void TNFSeW_SP::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    CpfCnpj("CPFCNPJTomador", t.IdentificacaoTomador.CpfCnpj);
    Campo(tcStr, "InscricaoMunicipalTomador", 1, 8, 0, Digitos(t.IdentificacaoTomador.InscricaoMunicipal));
    Campo(tcStr, "InscricaoEstadualTomador", 1, 19, 0, Digitos(t.IdentificacaoTomador.InscricaoEstadual));
    Campo(tcStr, "RazaoSocialTomador", 1, 75, 0, t.RazaoSocial);
    Gerador.wGrupo("EnderecoTomador");
    Campo(tcStr, "TipoLogradouro", 0, 10, 0, t.Endereco.TipoLogradouro);
    Campo(tcStr, "Logradouro", 1, 50, 0, t.Endereco.Endereco);
    Campo(tcStr, "NumeroEndereco", 1, 9, 0, t.Endereco.Numero);
    Campo(tcStr, "ComplementoEndereco", 1, 30, 0, t.Endereco.Complemento);
    Campo(tcStr, "Bairro", 1, 50, 0, t.Endereco.Bairro);
    // Takes the municipality code, not its name.
    Campo(tcStr, "Cidade", 1, 10, 0, t.Endereco.CodigoMunicipio);
    Campo(tcStr, "UF", 1, 2, 0, t.Endereco.UF);
    Campo(tcStr, "CEP", 1, 8, 0, Digitos(t.Endereco.CEP));
    Gerador.wGrupo("/EnderecoTomador");
    Campo(tcStr, "EmailTomador", 1, 75, 0, t.Contato.Email);
}

void TNFSeW_SP::GerarIntermediarioServico()
{
    const auto &i = NFSe->IntermediarioServico;
    // The document decides for the whole section. CpfCnpj() would skip its own group anyway, but
    // this test also holds back the registration, the retention and the e-mail of an intermediary
    // without digits in its document.
    if (!Digitos(i.CpfCnpj).empty())
    {
        CpfCnpj("CPFCNPJIntermediario", i.CpfCnpj);
        Campo(tcStr, "InscricaoMunicipalIntermediario", 1, 8, 0, Digitos(i.InscricaoMunicipal));
        Campo(tcStr, "ISSRetidoIntermediario", 1, 5, 0, SimNaoRetido(i.IssRetido));
        Campo(tcStr, "EmailIntermediario", 1, 75, 0, i.EMail);
    }
}

void TNFSeW_SP::GerarListaServicos()
{
    const auto &s = NFSe->Servico;
    Campo(tcStr, "Discriminacao", 1, 2000, 1, s.Discriminacao);
    Campo(tcDe2, "ValorCargaTributaria", 1, 15, 0, s.ValorCargaTributaria);
    Campo(tcDe4, "PercentualCargaTributaria", 1, 5, 0, s.PercentualCargaTributaria);
    Campo(tcStr, "FonteCargaTributaria", 1, 10, 0, s.FonteCargaTributaria);
}

void TNFSeW_SP::GerarConstrucaoCivil()
{
    const auto &c = NFSe->ConstrucaoCivil;
    Campo(tcStr, "CodigoCEI", 1, 12, 0, c.nCei);
    Campo(tcStr, "MatriculaObra", 1, 12, 0, c.nMatri);
    Campo(tcStr, "NumeroEncapsulamento", 1, 12, 0, c.nNumeroEncapsulamento);
}

} // namespace

// The class is local to this file, so callers get it through this function and own it as a
// TNFSeWClass.
std::unique_ptr<TNFSeWClass> CriarNFSeW_SP(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_SP>(AOwner);
}
