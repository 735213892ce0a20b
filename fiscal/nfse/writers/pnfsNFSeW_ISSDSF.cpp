// pnfsNFSeW_ISSDSF.cpp - the RPS of the ISSDSF layout and of its Siat twin, with the RPS hash both carry.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// "#0.00" of an amount, digits only: 100 is "10000".
std::string DigitosDoValor(const Currency &c)
{
    // Dropping the decimal point leaves the amount in cents: 12.5 becomes "12.50" and then "1250".
    return OnlyNumber(c.toText(2, '.'));
}

// Forces a text to an exact width in bytes. Longer text keeps its first characters, so "123456" at
// width 3 is "123". Shorter text is filled on the left when esquerda is true, "7" becoming "007"
// with zeros, and on the right otherwise.
std::string Ajustar(const std::string &s, size_t largura, char preencher, bool esquerda)
{
    if (s.size() >= largura)
        return s.substr(0, largura);
    return esquerda ? std::string(largura - s.size(), preencher) + s : s + std::string(largura - s.size(), preencher);
}

// One class serves both layouts, told apart by FSiat. GerarXml sets the ID and GerarXML_ISSDSF
// writes the RPS element, beginning with a hash over data that the later blocks repeat as tags.
// That is why the values shared by hash and tags, above all Situacao, must be fixed before the
// first field is written.
class TNFSeW_ISSDSF : public TNFSeWClass
{
public:
    TNFSeW_ISSDSF(TNFSeW *AOwner, bool siat) : TNFSeWClass(AOwner), FSiat(siat) {}
    std::string NomeClasse() const override { return FSiat ? "TNFSeW_Siat" : "TNFSeW_ISSDSF"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

    // "C" for a cancelled note and "N" for others. GerarXML_ISSDSF sets it; TextoAssinatura and
    // the SituacaoRPS tag read it, so a call to TextoAssinatura before that would miss one
    // character.
    std::string Situacao;
    // Set in GerarValoresServico just before it is written; empty until then. The hash doesn't use
    // it but derives its own letter from IssRetido.
    std::string TipoRecolhimento;
    // The text the RPS hash digests.
    std::string TextoAssinatura() const;

private:
    // The SIAFI code of an IBGE code text; an empty or unreadable one is an alert, never a stop.
    std::string Siafi(const std::string &codigo, const char *tag);
    void GerarXML_ISSDSF();
    // Siat writes the ISSDSF form with its three differences.
    void GerarXML_Siat() { GerarXML_ISSDSF(); }
    void GerarPrestador();
    void GerarIdentificacaoRPS();
    void GerarRPSSubstituido();
    void GerarTomador();
    void GerarValoresServico();
    void GerarIntermediarioServico();
    void GerarTelefones();
    void GerarListaServicos();

    // Fixed at construction. When true, DocTomadorEstrangeiro is always written, CodigoServico
    // never is, and unit prices have four decimals instead of two; the reported class name changes
    // too.
    bool FSiat;
};

// Joins the fields without separators, so position alone tells them apart. The widths are 11, 5,
// 12, 8, 2, 1, 1, 15, 15, 10 and 14, or 94 characters. A change to an order, width or fill
// character changes the hash of every RPS.
std::string TNFSeW_ISSDSF::TextoAssinatura() const
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    // Normal gives "N" and withheld "S", while the TipoRecolhimento tag says "A" and "R" for the
    // same two states. Another state adds no character, and the text is then one shorter.
    const std::string retido = v.IssRetido == stNormal ? "N" : v.IssRetido == stRetencao ? "S" : "";
    // Numbers are filled with zeros on the left, texts with blanks on the right: registration
    // "12345" becomes "00000012345" and RPS number "7" becomes "000000000007". The first amount is
    // net of deductions: services of 100 with deductions of 20 give 80.00, written as
    // "000000000008000".
    return Ajustar(Trim(n.Prestador.InscricaoMunicipal), 11, '0', true) +
           Ajustar(n.IdentificacaoRps.Serie, 5, ' ', false) + Ajustar(Trim(n.IdentificacaoRps.Numero), 12, '0', true) +
           FormatDateTime("yyyymmdd", n.DataEmissaoRps) +
           Ajustar(TributacaoToStr(n.Servico.Tributacao) + " ", 2, ' ', false) + Situacao + retido +
           Ajustar(DigitosDoValor(v.ValorServicos - v.ValorDeducoes), 15, '0', true) +
           Ajustar(DigitosDoValor(v.ValorDeducoes), 15, '0', true) +
           Ajustar(Digitos(n.Servico.CodigoCnae), 10, '0', true) +
           Ajustar(Digitos(n.Tomador.IdentificacaoTomador.CpfCnpj), 14, '0', true);
}

std::string TNFSeW_ISSDSF::Siafi(const std::string &codigo, const char *tag)
{
    const std::string t = Trim(codigo);
    // The alert is filed under the tag that asked for the code, which tells the taker's city from
    // the place of service. The caller then writes the empty result and the rest of the RPS still
    // follows.
    if (t.empty() || !StrIsNumber(t))
    {
        Gerador.wAlerta("", tag, "Código do Município", "Conteúdo inválido [" + codigo + "]");
        return {};
    }
    return CodCidadeToCodSiafi(StrToIntDef(t, 0));
}

bool TNFSeW_ISSDSF::GerarXml()
{
    Iniciar();
    // Comes first because the RPS attribute, the adjustment below and the file name all read this
    // ID.
    NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
    if (FSiat)
        GerarXML_Siat();
    else
        GerarXML_ISSDSF();
    Gerador.gtAjustarRegistros(NFSe->InfID.ID);
    return SemAlertas();
}

void TNFSeW_ISSDSF::GerarXML_ISSDSF()
{
    TNFSe &n = *NFSe;
    Gerador.Prefixo.clear();
    // The prefix "rps:" exists only in the attribute. For number "15" the attribute is "rps:15",
    // while InfID.ID stays "15" and the file is "15.xml".
    Gerador.wGrupo("RPS" + TGerador::Atributo(Identificador, "rps:" + n.InfID.ID));
    // Must stand before the hash, whose text includes this letter.
    Situacao = n.Status == srCancelado ? "C" : "N";

    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    // The text is converted to CP1252 before hashing, so an accented letter counts as one byte
    // instead of the two it has in UTF-8; hashing the unconverted text would give another result.
    // SHA-1 in hexadecimal is 40 characters, written in lower case.
    const std::string hash = ssl.CalcHash(UTF8ToCP1252(TextoAssinatura()), dgstSHA1, outHexa);
    Gerador.wCampo(tcStr, "", "Assinatura", 1, 2000, 1, LowerCase(hash));
    GerarPrestador();
    GerarIdentificacaoRPS();
    GerarTomador();
    GerarValoresServico();
    GerarTelefones();
    // A cancelled note must give its reason, with at least one character and one occurrence. For
    // other notes both limits drop to 0 and the field becomes optional.
    Gerador.wCampo(tcStr, "", "MotCancelamento", int16_t(n.Status == srCancelado ? 1 : 0), 80,
                   int16_t(n.Status == srCancelado ? 1 : 0), n.MotivoCancelamento);
    GerarIntermediarioServico();
    GerarListaServicos();
    Gerador.wGrupo("/RPS");
}

void TNFSeW_ISSDSF::GerarPrestador()
{
    const TNFSe &n = *NFSe;
    Gerador.wCampo(tcStr, "", "InscricaoMunicipalPrestador", 1, 11, 1, n.Prestador.InscricaoMunicipal);
    Gerador.wCampo(tcStr, "", "RazaoSocialPrestador", 1, 120, 1, n.PrestadorServico.RazaoSocial);
}

void TNFSeW_ISSDSF::GerarIdentificacaoRPS()
{
    const TNFSe &n = *NFSe;
    Gerador.wCampo(tcStr, "", "TipoRPS", 1, 20, 1, "RPS");
    Gerador.wCampo(tcStr, "", "SerieRPS", 1, 2, 1, n.IdentificacaoRps.Serie.empty() ? "NF" : n.IdentificacaoRps.Serie);
    Gerador.wCampo(tcStr, "", "NumeroRPS", 1, 12, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Gerador.wCampo(tcDatHor, "", "DataEmissaoRPS", 1, 21, 1, n.DataEmissaoRps);
    Gerador.wCampo(tcStr, "", "SituacaoRPS", 1, 1, 1, Situacao);
    // Called here so that the data of the replaced RPS falls between SituacaoRPS and
    // SeriePrestacao.
    GerarRPSSubstituido();
    // An empty series becomes 99, "3" stays 3, and a text that is not a number, such as "A",
    // becomes 0.
    const std::string serie = n.SeriePrestacao.empty() ? "99" : n.SeriePrestacao;
    Gerador.wCampo(tcInt, "", "SeriePrestacao", 1, 2, 1, StrIsNumber(serie) ? StrToIntDef(serie, 0) : 0);
}

void TNFSeW_ISSDSF::GerarRPSSubstituido()
{
    const TNFSe &n = *NFSe;
    // Without a replaced number none of the three tags is written. A missing series defaults to
    // "NF", as it does for SerieRPS.
    if (!n.RpsSubstituido.Numero.empty())
    {
        Gerador.wCampo(tcStr, "", "SerieRPSSubstituido", 0, 2, 1,
                       n.RpsSubstituido.Serie.empty() ? "NF" : n.RpsSubstituido.Serie);
        Gerador.wCampo(tcStr, "", "NumeroNFSeSubstituida", 0, 12, 1, n.RpsSubstituido.Numero);
        Gerador.wCampo(tcStr, "", "NumeroRPSSubstituido", 0, 12, 1, n.RpsSubstituido.Numero);
    }
}

void TNFSeW_ISSDSF::GerarTomador()
{
    const TNFSe &n = *NFSe;
    const auto &t = n.Tomador;
    Gerador.wCampo(tcStr, "", "InscricaoMunicipalTomador", 1, 11, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    Gerador.wCampo(tcStr, "", "CPFCNPJTomador", 1, 14, 1, Digitos(t.IdentificacaoTomador.CpfCnpj));
    Gerador.wCampo(tcStr, "", "RazaoSocialTomador", 1, 120, 1, t.RazaoSocial);
    // Siat always gets this tag; in the other layout the provider's settings decide.
    if (FSiat || EscolhasDoProvedor(Provedor).DocTomadorEstrangeiro)
        Gerador.wCampo(tcStr, "", "DocTomadorEstrangeiro", 0, 20, 1, t.IdentificacaoTomador.DocTomadorEstrangeiro);
    Gerador.wCampo(tcStr, "", "TipoLogradouroTomador", 0, 10, 1, t.Endereco.TipoLogradouro);
    Gerador.wCampo(tcStr, "", "LogradouroTomador", 1, 50, 1, t.Endereco.Endereco);
    Gerador.wCampo(tcStr, "", "NumeroEnderecoTomador", 1, 9, 1, t.Endereco.Numero);
    Gerador.wCampo(tcStr, "", "ComplementoEnderecoTomador", 1, 30, 0, t.Endereco.Complemento);
    Gerador.wCampo(tcStr, "", "TipoBairroTomador", 0, 10, 1, t.Endereco.TipoBairro);
    Gerador.wCampo(tcStr, "", "BairroTomador", 1, 50, 1, t.Endereco.Bairro);
    // The note holds an IBGE code and this layout wants the SIAFI one. A blank or non-numeric code
    // leaves an alert under this tag.
    Gerador.wCampo(tcStr, "", "CidadeTomador", 1, 10, 1, Siafi(t.Endereco.CodigoMunicipio, "CidadeTomador"));
    // A city name typed in the note wins; the lookup by code serves only when it is blank.
    Gerador.wCampo(tcStr, "", "CidadeTomadorDescricao", 1, 50, 1,
                   Trim(t.Endereco.xMunicipio).empty() ? CodCidadeToCidade(StrToIntDef(t.Endereco.CodigoMunicipio, 0))
                                                       : t.Endereco.xMunicipio);
    Gerador.wCampo(tcStr, "", "CEPTomador", 1, 8, 1, Digitos(t.Endereco.CEP));
    Gerador.wCampo(tcStr, "", "EmailTomador", 1, 60, 1, t.Contato.Email);
}

void TNFSeW_ISSDSF::GerarValoresServico()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &s = n.Servico;
    Gerador.wCampo(tcStr, "", "CodigoAtividade", 1, 9, 1, s.CodigoCnae);
    // The item code is written as an integer without its point, "14.01" becoming 1401. A code
    // without digits gives 0.
    if (!FSiat && EscolhasDoProvedor(Provedor).CodigoServico)
        Gerador.wCampo(tcInt, "", "CodigoServico", 4, 5, 1, StrToIntDef(Digitos(s.ItemListaServico), 0));
    Gerador.wCampo(tcDe4, "", "AliquotaAtividade", 1, 11, 1, v.Aliquota);
    // Normal gives "A", withheld "R", and another state leaves the tag's value empty.
    TipoRecolhimento = v.IssRetido == stNormal ? "A" : v.IssRetido == stRetencao ? "R" : "";
    Gerador.wCampo(tcStr, "", "TipoRecolhimento", 1, 1, 1, TipoRecolhimento);
    Gerador.wCampo(tcStr, "", "MunicipioPrestacao", 1, 10, 1, Siafi(s.CodigoMunicipio, "MunicipioPrestacao"));
    // Unlike the taker's city, this name is always looked up from the code; a code that can't be
    // read is looked up as 0.
    Gerador.wCampo(tcStr, "", "MunicipioPrestacaoDescricao", 1, 30, 1,
                   CodCidadeToCidade(StrToIntDef(s.CodigoMunicipio, 0)));
    Gerador.wCampo(tcStr, "", "Operacao", 1, 1, 1, OperacaoToStr(s.Operacao));
    Gerador.wCampo(tcStr, "", "Tributacao", 1, 1, 1, TributacaoToStr(s.Tributacao));
    Gerador.wCampo(tcDe2, "", "ValorPIS", 1, 15, 1, v.ValorPis);
    Gerador.wCampo(tcDe2, "", "ValorCOFINS", 1, 15, 1, v.ValorCofins);
    Gerador.wCampo(tcDe2, "", "ValorINSS", 1, 15, 1, v.ValorInss);
    Gerador.wCampo(tcDe2, "", "ValorIR", 1, 15, 1, v.ValorIr);
    Gerador.wCampo(tcDe2, "", "ValorCSLL", 1, 15, 1, v.ValorCsll);
    Gerador.wCampo(tcDe4, "", "AliquotaPIS", 1, 6, 1, v.AliquotaPis);
    Gerador.wCampo(tcDe4, "", "AliquotaCOFINS", 1, 6, 1, v.AliquotaCofins);
    Gerador.wCampo(tcDe4, "", "AliquotaINSS", 1, 6, 1, v.AliquotaInss);
    Gerador.wCampo(tcDe4, "", "AliquotaIR", 1, 6, 1, v.AliquotaIr);
    Gerador.wCampo(tcDe4, "", "AliquotaCSLL", 1, 6, 1, v.AliquotaCsll);
    Gerador.wCampo(tcStr, "", "DescricaoRPS", 1, 1500, 1, n.OutrasInformacoes);
}

void TNFSeW_ISSDSF::GerarIntermediarioServico()
{
    Gerador.wCampo(tcStr, "", "CPFCNPJIntermediario", 0, 14, 0, Digitos(NFSe->IntermediarioServico.CpfCnpj));
}

void TNFSeW_ISSDSF::GerarTelefones()
{
    // Ten or eleven digits: the area code is the first two, the number the rest.
    auto partes = [](const std::string &telefone) {
        const std::string d = OnlyNumber(telefone);
        // "(11) 3333-4444" is reduced to "1133334444" and split into "11" and "33334444".
        if (d.size() == 10 || d.size() == 11)
            return std::pair{d.substr(0, 2), d.substr(2)};
        // With other lengths the area code can't be told, so it stays empty and at most the last
        // eight digits are kept: thirteen digits lose their first five, and a number of eight or
        // fewer is kept whole.
        return std::pair{std::string(), d.size() > 8 ? d.substr(d.size() - 8) : d};
    };
    const auto [dddP, foneP] = partes(NFSe->PrestadorServico.Contato.Telefone);
    const auto [dddT, foneT] = partes(NFSe->Tomador.Contato.Telefone);
    Gerador.wCampo(tcStr, "", "DDDPrestador", 0, 3, 1, dddP);
    Gerador.wCampo(tcStr, "", "TelefonePrestador", 0, 9, 1, foneP);
    Gerador.wCampo(tcStr, "", "DDDTomador", 0, 3, 1, dddT);
    Gerador.wCampo(tcStr, "", "TelefoneTomador", 0, 9, 1, foneT);
}

void TNFSeW_ISSDSF::GerarListaServicos()
{
    const auto &s = NFSe->Servico;
    // Deductions and items are tested separately, and an empty list leaves out its group
    // altogether instead of writing an empty one.
    if (s.Deducao.Count() > 0)
    {
        Gerador.wGrupo("Deducoes");
        for (size_t i = 0; i < s.Deducao.Count(); ++i)
        {
            const auto &d = s.Deducao.Items(i);
            Gerador.wGrupo("Deducao");
            // The enum values are turned into fixed words; a value outside the two known ones
            // gives an empty text.
            Gerador.wCampo(tcStr, "", "DeducaoPor", 1, 20, 1,
                           d.DeducaoPor == dpPercentual ? "Percentual"
                           : d.DeducaoPor == dpValor    ? "Valor"
                                                        : "");
            Gerador.wCampo(tcStr, "", "TipoDeducao", 0, 255, 1,
                           d.TipoDeducao == tdMateriais       ? "Despesas com Materiais"
                           : d.TipoDeducao == tdSubEmpreitada ? "Despesas com Subempreitada"
                           : d.TipoDeducao == tdValor         ? "Deducao de Valor"
                                                              : "");
            Gerador.wCampo(tcStr, "", "CPFCNPJReferencia", 0, 14, 1, Digitos(d.CpfCnpjReferencia));
            Gerador.wCampo(tcStr, "", "NumeroNFReferencia", 0, 10, 1, d.NumeroNFReferencia);
            Gerador.wCampo(tcDe2, "", "ValorTotalReferencia", 0, 18, 1, d.ValorTotalReferencia);
            Gerador.wCampo(tcDe2, "", "PercentualDeduzir", 0, 18, 1, d.PercentualDeduzir);
            Gerador.wCampo(tcDe2, "", "ValorDeduzir", 0, 8, 1, d.ValorDeduzir);
            Gerador.wGrupo("/Deducao");
        }
        Gerador.wGrupo("/Deducoes");
    }
    if (s.ItemServico.Count() > 0)
    {
        Gerador.wGrupo("Itens");
        for (size_t i = 0; i < s.ItemServico.Count(); ++i)
        {
            const auto &item = s.ItemServico.Items(i);
            Gerador.wGrupo("Item");
            Gerador.wCampo(tcStr, "", "DiscriminacaoServico", 1, 80, 1, item.Descricao);
            Gerador.wCampo(tcDe4, "", "Quantidade", 1, 15, 1, item.Quantidade);
            // The one item field that differs between the layouts: a price of 1.2345 keeps its
            // four decimals in Siat and is written with two in ISSDSF.
            Gerador.wCampo(FSiat ? tcDe4 : tcDe2, "", "ValorUnitario", 1, 20, 1, item.ValorUnitario);
            Gerador.wCampo(tcDe2, "", "ValorTotal", 1, 18, 1, item.ValorTotal);
            // Only an explicit snSim gives "S"; other values are written as "N".
            Gerador.wCampo(tcStr, "", "Tributavel", 1, 1, 0, item.Tributavel == snSim ? "S" : "N");
            Gerador.wGrupo("/Item");
        }
        Gerador.wGrupo("/Itens");
    }
}

} // namespace

// The caller picks the layout here, and it can't change during the life of the object, which the
// caller owns.
std::unique_ptr<TNFSeWClass> CriarNFSeW_ISSDSF(TNFSeW *AOwner, bool siat)
{
    return std::make_unique<TNFSeW_ISSDSF>(AOwner, siat);
}
