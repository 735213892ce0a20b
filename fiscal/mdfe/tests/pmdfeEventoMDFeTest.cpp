// pmdfeEventoMDFeTest.cpp - the five MDF-e events signed and validated by the published event schemas, the
// closing Id, the query requests and the processed event.
#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/pmdfeConsSitMDFe.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "MDFeTesteSupport.h"

using namespace pmdfe;

namespace
{
// A key of the test company's manifest 604, its check digit computed here.
std::string Chave()
{
    const std::string k = "3526031122233300018158001000000604113572468";
    return k + std::to_string(mdfeteste::DigitoMod11(k));
}

void Preencher(TInfEvento &e, TpcnTpEvento tipo)
{
    e.tpAmb = taHomologacao;
    e.CNPJCPF = "11222333000181";
    e.chMDFe = Chave();
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.tpEvento = tipo;
    e.nSeqEvento = 1;
    TDetEvento &d = e.detEvento;
    d.nProt = "935260000012345";
    switch (tipo)
    {
    case teCancelamento: d.xJust = "Carga nao embarcada por avaria"; break;
    case teEncerramento:
        d.dtEnc = EncodeDate(2026, 3, 11);
        d.cUF = 41;
        d.cMun = 4106902;
        break;
    case teInclusaoCondutor:
        d.xNome = "MARIA SOUZA";
        d.CPF = "11144477735";
        break;
    case teInclusaoDFe:
    {
        d.cMunCarrega = 3550308;
        d.xMunCarrega = "SAO PAULO";
        auto &i = d.infDoc.New();
        i.cMunDescarga = 4106902;
        i.xMunDescarga = "CURITIBA";
        const std::string k = "3519010557044000010655001000000123100000123";
        i.chNFe = k + std::to_string(mdfeteste::DigitoMod11(k));
        break;
    }
    case tePagamentoOperacao:
    {
        d.infViagens.qtdViagens = 1;
        d.infViagens.nroViagem = 1;
        auto &p = d.infPag.New();
        p.xNome = "CONTRATADO LTDA";
        p.CNPJCPF = "05570440000106";
        auto &c = p.Comp.New();
        c.tpComp = tcOutros;
        c.vComp = 1500;
        c.xComp = "FRETE";
        p.vContrato = 1500;
        p.indPag = TIndPag::ipPrazo;
        auto &pz = p.infPrazo.New();
        pz.nParcela = 1;
        pz.dVenc = EncodeDate(2026, 4, 10);
        pz.vParcela = 1500;
        p.infBanc.codBanco = "001";
        p.infBanc.codAgencia = "1234";
        break;
    }
    default: break;
    }
}
} // namespace

TEST(EventoMDFe, CadaEventoAssinadoValidaComSeuDetalhe)
{
    TZOVaMDFe motor;
    mdfeteste::Configurar(motor);
    const struct
    {
        TpcnTpEvento tipo;
        const char *detalhe, *schema, *codigo;
    } casos[] = {{teCancelamento, "evCancMDFe", "evCancMDFe_v3.00.xsd", "110111"},
                 {teEncerramento, "evEncMDFe", "evEncMDFe_v3.00.xsd", "110112"},
                 {teInclusaoCondutor, "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd", "110114"},
                 {teInclusaoDFe, "evIncDFeMDFe", "evInclusaoDFeMDFe_v3.00.xsd", "110115"},
                 {tePagamentoOperacao, "evPagtoOperMDFe", "evPagtoOperMDFe_v3.00.xsd", "110116"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.detalhe);
        TEventoMDFe ev;
        Preencher(ev.Evento.New().InfEvento, c.tipo);
        EXPECT_TRUE(ev.GerarXML()) << ev.Gerador.ListaDeAlertas.Text();
        const TInfEvento &e = ev.Evento[0].InfEvento;
        EXPECT_EQ(e.Id, std::string("ID") + c.codigo + Chave() + "01");
        const std::string assinado = motor.SSL().Assinar(ev.Gerador.ArquivoFormatoXML, "eventoMDFe", "infEvento");
        EXPECT_EQ(mdfeteste::Validar(assinado, "eventoMDFe_v3.00.xsd"), "");
        const std::string detalhe =
            std::string("<") + c.detalhe + " xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
            RetornarConteudoEntre(assinado, std::string("<") + c.detalhe + ">", std::string("</") + c.detalhe + ">") +
            "</" + c.detalhe + ">";
        EXPECT_EQ(mdfeteste::Validar(detalhe, c.schema), "");
        // The engine names the same detail schema for the text.
        EXPECT_NE(motor.GerarNomeArqSchemaEvento(TZOVaMDFe::IdentificaSchema(assinado), 3.0).find(c.schema),
                  std::string::npos);

        // Read back.
        TEventoMDFe lido;
        ASSERT_TRUE(lido.LerXMLFromString(assinado));
        const TInfEvento &l = lido.Evento[0].InfEvento;
        EXPECT_EQ(l.Id, e.Id);
        EXPECT_EQ(l.tpEvento, c.tipo);
        EXPECT_EQ(l.detEvento.nProt, c.tipo == teInclusaoCondutor ? "" : "935260000012345");
        EXPECT_FALSE(lido.Evento[0].signature.DigestValue.empty());
    }
}

TEST(EventoMDFe, ConsultasValidam)
{
    TConsSitMDFe sit;
    sit.tpAmb = taHomologacao;
    sit.chMDFe = Chave();
    EXPECT_TRUE(sit.GerarXML()) << sit.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(mdfeteste::Validar(sit.Gerador.ArquivoFormatoXML, "consSitMDFe_v3.00.xsd"), "");
    sit.chMDFe = Chave().substr(0, 43);
    EXPECT_FALSE(sit.GerarXML());

    TConsMDFeNaoEnc ne;
    ne.tpAmb = taHomologacao;
    ne.CNPJCPF = "11.222.333/0001-81";
    EXPECT_TRUE(ne.GerarXML()) << ne.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(ne.Gerador.ArquivoFormatoXML,
              "<consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
              "<xServ>CONSULTAR NÃO ENCERRADOS</xServ><CNPJ>11222333000181</CNPJ></consMDFeNaoEnc>");
    EXPECT_EQ(mdfeteste::Validar(ne.Gerador.ArquivoFormatoXML, "consMDFeNaoEnc_v3.00.xsd"), "");
}

TEST(EventoMDFe, EventoProcessadoValida)
{
    TZOVaMDFe motor;
    mdfeteste::Configurar(motor);
    TEventoMDFe ev;
    Preencher(ev.Evento.New().InfEvento, teEncerramento);
    ev.GerarXML();
    const std::string assinado = motor.SSL().Assinar(ev.Gerador.ArquivoFormatoXML, "eventoMDFe", "infEvento");
    // The authority's answer to it, as the published answer layout has it.
    const std::string resposta = "<infEvento Id=\"ID935260000012399\"><tpAmb>2</tpAmb><verAplic>SVRS2026</verAplic>"
                                 "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a "
                                 "MDF-e</xMotivo><chMDFe>" +
                                 Chave() +
                                 "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento>"
                                 "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-11T14:00:05-03:00</dhRegEvento>"
                                 "<nProt>935260000012399</nProt></infEvento>";
    const std::string proc = MontarProcEventoMDFe(assinado, resposta, "3.00");
    EXPECT_EQ(mdfeteste::Validar(proc, "procEventoMDFe_v3.00.xsd"), "");

    TRetEventoMDFe r;
    r.Leitor.Arquivo = proc;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.retEvento.Count(), 1u);
    EXPECT_EQ(r.retEvento[0].cStat, 135);
    EXPECT_EQ(r.retEvento[0].nProt, "935260000012399");
    EXPECT_EQ(r.InfEvento.detEvento.cMun, 4106902);
}
