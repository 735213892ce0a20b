// pnfsNFSeW_IPM.cpp - the RPS layout of IPM.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// Writes a service note as an nfse element: an optional test mark and RPS identification, then
// totals, provider, taker, items and, for notes in normal status, the payment terms. GerarXml
// copies the RPS number into the note's ID and hands over to GerarXML_IPM, which decides which
// optional blocks apply and calls one writer for each. The status of the note steers several of
// them: cancellation adds fields to the totals and removes one from the taker. All writers append
// to the same generator, so the call order is the document order.
class TNFSeW_IPM : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_IPM"; }
    // Reads the ID that GerarXml sets, so the name follows the RPS number only after that call.
    // Characters other than digits are dropped.
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    // The id comes last here, though wCampo takes it second, so that calls without one can leave
    // it out.
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor,
               const char *descricao = "", const char *id = "")
    {
        Gerador.wCampo(tipo, id, tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    void GerarXML_IPM();
    void GerarIdentificacaoHomologacao();
    void GerarIdentificacaoRPS();
    void GerarValoresServico();
    void GerarPrestador();
    void GerarTomador();
    void GerarListaServicos();
    void GerarCondicaoPagamento();
};

bool TNFSeW_IPM::GerarXml()
{
    Iniciar();
    // Must precede GerarXML_IPM, which puts this ID into the attribute of the root element.
    NFSe->InfID.ID = NFSe->IdentificacaoRps.Numero;
    GerarXML_IPM();
    return SemAlertas();
}

void TNFSeW_IPM::GerarXML_IPM()
{
    const TNFSe &n = *NFSe;
    Gerador.Opcoes.DecimalChar = ',';
    Gerador.Prefixo.clear();
    Gerador.wGrupo("nfse" + TGerador::Atributo(Identificador, n.InfID.ID));
    // The test mark is written only for an explicit snNao; other values of Producao leave it out.
    if (n.Producao == snNao)
        GerarIdentificacaoHomologacao();
    const std::string numero = Trim(n.IdentificacaoRps.Numero);
    // The rps block needs a positive whole number: "15" writes it, while "", "0" and "12A" skip
    // it. A number too long for 64 bits falls back to 0 and is skipped as well.
    if (StrIsNumber(numero) && StrToInt64Def(numero, 0) > 0)
        GerarIdentificacaoRPS();
    GerarValoresServico();
    GerarPrestador();
    GerarTomador();
    GerarListaServicos();
    // A cancelled note, or one in another status than srNormal, carries no payment terms.
    if (n.Status == srNormal)
        GerarCondicaoPagamento();
    Gerador.wGrupo("/nfse");
}

void TNFSeW_IPM::GerarIdentificacaoHomologacao()
{
    Campo(tcStr, "nfse_teste", 1, 1, 1, "1", "1");
}

void TNFSeW_IPM::GerarIdentificacaoRPS()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("rps");
    Campo(tcStr, "nro_recibo_provisorio", 1, 12, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Campo(tcStr, "serie_recibo_provisorio", 1, 2, 1, n.IdentificacaoRps.Serie, "Serie do RPS");
    // Date and time are two views of the same DataEmissaoRps. In these masks "mm" is the month and
    // "nn" the minutes, so they can't be swapped.
    Campo(tcStr, "data_emissao_recibo_provisorio", 1, 10, 1, FormatDateTime("dd/mm/yyyy", n.DataEmissaoRps),
          "Data de emissão");
    Campo(tcStr, "hora_emissao_recibo_provisorio", 1, 8, 1, FormatDateTime("hh:nn:ss", n.DataEmissaoRps),
          "Hora de emissão");
    Gerador.wGrupo("/rps");
}

void TNFSeW_IPM::GerarValoresServico()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const bool cancelado = n.Status == srCancelado;
    Gerador.wGrupo("nf");
    // A cancellation is told by "C" together with the number of the note it concerns. Other notes
    // get neither tag, and the totals follow in both cases.
    if (cancelado)
    {
        Campo(tcStr, "situacao", 1, 1, 1, "C");
        Campo(tcStr, "numero", 0, 9, 1, n.Numero);
    }
    Campo(tcDe2, "valor_total", 1, 15, 1, v.ValorServicos, "Valor do Serviço");
    // From here on the occurrence count is 0, which marks the fields as optional, unlike
    // valor_total above.
    Campo(tcDe2, "valor_desconto", 1, 15, 0, v.DescontoIncondicionado, "Valor do desconto");
    Campo(tcDe2, "valor_ir", 1, 15, 0, v.ValorIr);
    Campo(tcDe2, "valor_inss", 1, 15, 0, v.ValorInss);
    Campo(tcDe2, "valor_contribuicao_social", 1, 15, 0, v.ValorCsll);
    Campo(tcDe2, "valor_pis", 1, 15, 0, v.ValorPis, "Valor do PIS");
    Campo(tcDe2, "valor_cofins", 1, 15, 0, v.ValorCofins, "Valor do COFINS");
    Campo(tcStr, "observacao", 1, 1000, 0, n.OutrasInformacoes, "Outras Informações");
    Gerador.wGrupo("/nf");
}

void TNFSeW_IPM::GerarPrestador()
{
    const TNFSe &n = *NFSe;
    Gerador.wGrupo("prestador");
    Campo(tcStr, "cpfcnpj", 11, 14, 1, Digitos(n.Prestador.Cnpj), "CNPJ(MF)");
    Campo(tcStr, "cidade", 1, 9, 1, n.PrestadorServico.Endereco.CodigoMunicipio);
    Gerador.wGrupo("/prestador");
}

void TNFSeW_IPM::GerarTomador()
{
    const TNFSe &n = *NFSe;
    const auto &t = n.Tomador;
    const bool cancelado = n.Status == srCancelado;
    Gerador.wGrupo("tomador");
    if (!cancelado)
        Campo(tcStr, "endereco_informado", 1, 1, 0, t.Endereco.EnderecoInformado ? "S" : "N");
    const std::string estrangeiro = Trim(t.IdentificacaoTomador.DocTomadorEstrangeiro);
    const std::string documento = Digitos(t.IdentificacaoTomador.CpfCnpj);
    // The type is settled in three steps. A foreign document wins and gives "E" with the country;
    // otherwise a Tipo filled in the note is used as it is; otherwise the document length decides,
    // 14 digits for "J" and other lengths, empty included, for "F".
    if (!estrangeiro.empty())
    {
        Campo(tcStr, "identificador", 1, 20, 1, estrangeiro);
        Campo(tcStr, "tipo", 1, 1, 1, "E");
        Campo(tcStr, "estado", 1, 100, 1, "");
        Campo(tcStr, "pais", 1, 100, 1, t.Endereco.xPais);
    }
    else if (const std::string tipo = Trim(t.IdentificacaoTomador.Tipo); !tipo.empty())
        Campo(tcStr, "tipo", 1, 1, 1, tipo);
    else
        Campo(tcStr, "tipo", 1, 1, 1, documento.size() == 14 ? "J" : "F");
    // Written in all three cases, so a foreign taker gets this tag besides identificador.
    Campo(tcStr, "cpfcnpj", 1, 14, 1, documento, "CNPJ(MF)");
    Campo(tcStr, "ie", 0, 16, 1, Digitos(t.IdentificacaoTomador.InscricaoEstadual), "Inscrição Estadual");
    Campo(tcStr, "nome_razao_social", 1, 100, 1, t.RazaoSocial, "Razão Social ou Nome");
    Campo(tcStr, "sobrenome_nome_fantasia", 0, 100, 1, "");
    Campo(tcStr, "logradouro", 1, 70, 0, t.Endereco.Endereco, "Logradouro");
    Campo(tcStr, "email", 1, 100, 0, t.Contato.Email);
    Campo(tcStr, "numero_residencia", 1, 8, 0, t.Endereco.Numero, "Número");
    Campo(tcStr, "complemento", 0, 50, 0, t.Endereco.Complemento, "Complemento (Endereço)");
    Campo(tcStr, "bairro", 0, 30, 0, t.Endereco.Bairro, "Bairro");
    Campo(tcStr, "cidade", 1, 9, 0, t.Endereco.CodigoMunicipio);
    Campo(tcStr, "cep", 1, 8, 0, Digitos(t.Endereco.CEP));
    Campo(tcStr, "ddd_fone_comercial", 0, 3, 0, t.Contato.DDD, "DDD");
    Campo(tcStr, "fone_comercial", 0, 9, 0, t.Contato.Telefone);
    Gerador.wGrupo("/tomador");
}

void TNFSeW_IPM::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &s = n.Servico;
    Gerador.wGrupo("itens");
    // Each item becomes one lista group. Fields read from s, n or v are the same in every group;
    // only those read from item vary.
    for (size_t i = 0; i < s.ItemServico.Count(); ++i)
    {
        const auto &item = s.ItemServico.Items(i);
        Gerador.wGrupo("lista");
        // A tax code on the service is used as it is. Without one, the provider's municipality is
        // compared as text with the number in MunicipioIncidencia: "1234567" against 1234567 gives
        // "1", a different code gives "0".
        Campo(tcStr, "tributa_municipio_prestador", 1, 1, 1,
              !s.CodigoTributacaoMunicipio.empty() ? s.CodigoTributacaoMunicipio
              : n.PrestadorServico.Endereco.CodigoMunicipio == std::to_string(s.MunicipioIncidencia) ? "1"
                                                                                                     : "0");
        Campo(tcStr, "codigo_local_prestacao_servico", 1, 9, 1, s.CodigoMunicipio);
        Campo(tcStr, "unidade_codigo", 1, 9, 0, TUnidadeToStr(item.TipoUnidade));
        // Quantities carry three decimals and unit prices six, more than the two used for amounts.
        Campo(tcDe3, "unidade_quantidade", 1, 15, 0, item.Quantidade);
        Campo(tcDe6, "unidade_valor_unitario", 1, 30, 0, item.ValorUnitario);
        Campo(tcStr, "codigo_item_lista_servico", 1, 9, 1, Digitos(item.ItemListaServico));
        // An item without its own description repeats the text of the whole service.
        Campo(tcStr, "descritivo", 1, 1000, 1, item.Descricao.empty() ? s.Discriminacao : item.Descricao);
        // An item rate of 0 counts as not given: with 0 on the item and 2.5 on the service, 2.5 is
        // written.
        Campo(tcDe2, "aliquota_item_lista_servico", 1, 15, 1, item.Aliquota != 0 ? item.Aliquota : v.Aliquota);
        Campo(tcStr, "situacao_tributaria", 1, 4, 1, NaturezaOperacaoToStr(n.NaturezaOperacao));
        Campo(tcDe2, "valor_tributavel", 1, 15, 1, item.ValorServicos);
        Campo(tcDe2, "valor_deducao", 1, 15, 0, item.ValorDeducoes);
        // Withholding is decided for the service but valued by item. With ValorIssRetido 5 and an
        // item ISS of 3, 3 is written; with ValorIssRetido 0, the item gets 0.
        Campo(tcDe2, "valor_issrf", 1, 15, 0, v.ValorIssRetido > Currency() ? item.ValorIss : Currency(),
              "Valor do Imposto sobre Serviço");
        Gerador.wGrupo("/lista");
    }
    Gerador.wGrupo("/itens");
}

void TNFSeW_IPM::GerarCondicaoPagamento()
{
    const TNFSe &n = *NFSe;
    const auto &c = n.CondicaoPagamento;
    // Condicao is the index, so the codes are not in numeric order: the third member gives "2" and
    // the fifth "4". A member added to or moved in that enum needs the same change here.
    static constexpr const char *kTipo[] = {"1", "3", "2", "5", "4"}; // in member order: vista, apres., prazo,
                                                                      // crédito, débito
    Gerador.wGrupo("forma_pagamento");
    Campo(tcStr, "tipo_pagamento", 1, 9, 1, kTipo[c.Condicao]);
    // QtdParcela only opens the block. The number of parcela groups comes from the list itself, so
    // a count of 3 with two entries writes two.
    if (c.QtdParcela > 0)
    {
        Gerador.wGrupo("parcelas");
        for (size_t j = 0; j < c.Parcelas.Count(); ++j)
        {
            const auto &p = c.Parcelas.Items(j);
            Gerador.wGrupo("parcela");
            Campo(tcInt, "numero", 1, 3, 1, p.Parcela, "", "#55");
            Campo(tcDatVcto, "data_vencimento", 10, 10, 1, p.DataVencimento, "", "#55");
            Campo(tcDe2, "valor", 1, 18, 1, p.Valor, "", "#55");
            Gerador.wGrupo("/parcela");
        }
        Gerador.wGrupo("/parcelas");
    }
    Gerador.wGrupo("/forma_pagamento");
}

} // namespace

// The way for other units to create this writer, whose class is local to the unit; ownership
// passes to the caller.
std::unique_ptr<TNFSeWClass> CriarNFSeW_IPM(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_IPM>(AOwner);
}
