// pnfsNFSeW_Governa.cpp - the small RPS layout of Governa (abbreviated flat fields).
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// The competence as a date ("dd/mm/yyyy", "yyyy-mm-dd" or "mm/yyyy"), or the issue date.
TDateTime DataDaCompetencia(const TNFSe &n)
{
    const std::string t = Trim(n.Competencia);
    // Reads k characters at pos as a number. Text that is too short or not numeric gives -1, which
    // is no valid year, month or day, so a malformed part spoils the date instead of passing as
    // zero.
    auto num = [&t](size_t pos, size_t k) {
        const std::string p = t.size() >= pos + k ? t.substr(pos, k) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    std::optional<TDateTime> d;
    // The length test comes first so that the indexed characters exist. "15/03/2024" is read as
    // year 2024, month 3, day 15, and whatever follows the tenth character, such as a time, is
    // ignored. The seven-character form has no day, so "03/2024" becomes 1 March 2024.
    if (t.size() >= 10 && t[2] == '/' && t[5] == '/')
        d = TryEncodeDate(num(6, 4), num(3, 2), num(0, 2));
    else if (t.size() >= 10 && t[4] == '-' && t[7] == '-')
        d = TryEncodeDate(num(0, 4), num(5, 2), num(8, 2));
    else if (t.size() == 7 && t[2] == '/')
        d = TryEncodeDate(num(3, 4), num(0, 2), 1);
    // An unknown shape and an impossible date both leave d empty and end in the issue date.
    return d ? *d : n.DataEmissao;
}

// GerarXml writes the LoteRps header, and GerarXML_Governa the single Rps inside it: taker and
// amounts as flat fields, then the item list. The helpers rely on the generator's current Prefixo,
// which the code switches to Prefixo3 for fields and back to Prefixo4 for groups.
class TNFSeW_Governa : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_Governa"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    // Fills in the empty id that wCampo expects and narrows the limits to 16 bits, so widths must
    // stay within that range.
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
    // Set before the first amount is written, so that 12.5 comes out as "12,50".
    Gerador.Opcoes.DecimalChar = ',';
    // This municipality code selects VrsArq "4" instead of "1", and in GerarXML_Governa VrsImp "5"
    // instead of "3". The test is made in both methods, so a change to one needs the same change
    // in the other.
    const bool bh = n.PrestadorServico.Endereco.CodigoMunicipio == "3104007";
    Gerador.Prefixo = Prefixo4;
    Gerador.wGrupo("LoteRps");
    Campo(tcStr, "CodCadBic", 1, 15, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcStr, "VrsArq", 1, 1, 1, bh ? "4" : "1");
    // Minimum and maximum are equal: the key must have exactly 30 characters.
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
    // GerarListaServicos and the closing tags below expect Prefixo4, so it is restored before they
    // run.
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
    // Whether RegRec has a text form decides the layout in two places: the collection fields just
    // below and the place-of-service fields near the end.
    const std::string reg = TRegRecToStr(n.RegRec);
    Campo(tcStr, "CodAti", 4, 10, 1, n.Servico.CodigoTributacaoMunicipio);
    Campo(tcDe2, "PerAlq", 1, 15, 1, v.Aliquota);
    // Used only when reg is filled. Competencia "03/2024" gives AnoCpt "2024" and MesCpt "03".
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
    // 5 March 2024 is written as "20240305", which fills the fixed width of eight.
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
    // State and municipality each fall back on their own to the taker's address, so one may come
    // from the service and the other from the taker.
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
    // With no items the loop is skipped and ItensRps is still written, with nothing inside.
    for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
    {
        const auto &item = n.Servico.ItemServico.Items(i);
        Gerador.wGrupo("ItemRps");
        Gerador.Prefixo = Prefixo3;
        // The index starts at 0 and the written sequence at 1.
        Campo(tcInt, "SeqItem", 1, 2, 1, int(i + 1));
        Campo(tcDe2, "QdeSvc", 1, 9, 1, item.Quantidade);
        Campo(tcDe2, "VlrUnt", 1, 16, 1, item.ValorUnitario);
        Campo(tcStr, "DesSvc", 0, 100, 1, item.Descricao);
        // Restored inside the loop, so that both this closing tag and the next ItemRps opening use
        // the group prefix.
        Gerador.Prefixo = Prefixo4;
        Gerador.wGrupo("/ItemRps");
    }
    Gerador.wGrupo("/ItensRps");
}

} // namespace

// Gives other units access to the class hidden in the unnamed namespace; the caller owns the
// object.
std::unique_ptr<TNFSeWClass> CriarNFSeW_Governa(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Governa>(AOwner);
}
