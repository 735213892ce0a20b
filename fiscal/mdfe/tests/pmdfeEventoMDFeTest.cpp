// pmdfeEventoMDFeTest.cpp - the five MDF-e events signed and validated by the published event schemas, the
// closing Id, the query requests and the processed event.
#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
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
    // The 43 digits are state 35, year and month 2603, the CNPJ, model 58, series 001, number
    // 000000604, emission type 1 and code 13572468; the check digit makes 44.
    const std::string k = "3526031122233300018158001000000604113572468";
    return k + std::to_string(mdfeteste::DigitoMod11(k));
}

// Sets what every event needs, then the detail group that belongs to the type. A type without a
// case keeps only the common fields and nProt.
void Preencher(TInfEvento &e, TpcnTpEvento tipo)
{
    e.tpAmb = taHomologacao;
    e.CNPJCPF = "11222333000181";
    e.chMDFe = Chave();
    e.dhEvento = EncodeDateTime(2026, 3, 11, 14, 0, 0, 0);
    e.tpEvento = tipo;
    e.nSeqEvento = 1;
    TDetEvento &d = e.detEvento;
    // Set for every type, although the driver's inclusion does not write it; the read-back in the
    // first test relies on that difference.
    d.nProt = "935260000012345";
    switch (tipo)
    {
    case teCancelamento: d.xJust = "Carga nao embarcada por avaria"; break;
    case teEncerramento:
        d.dtEnc = EncodeDate(2026, 3, 11);
        // The municipality code begins with its state's code, so cUF and cMun have to change
        // together: 41 and 4106902.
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
        // The reference matters: New() adds the item to the list, and the lines below must fill
        // that item and not a copy of it.
        auto &i = d.infDoc.New();
        i.cMunDescarga = 4106902;
        i.xMunDescarga = "CURITIBA";
        const std::string k = "3519010557044000010655001000000123100000123";
        i.chNFe = k + std::to_string(mdfeteste::DigitoMod11(k));
        break;
    }
    case tePagamentoOperacao:
    {
        // Plain numbers here; the writer pads them, so 1 goes out as 00001, which
        // HoraDoEventoEViagens checks.
        d.infViagens.qtdViagens = 1;
        d.infViagens.nroViagem = 1;
        auto &p = d.infPag.New();
        p.xNome = "CONTRATADO LTDA";
        p.CNPJCPF = "05570440000106";
        auto &c = p.Comp.New();
        c.tpComp = tcOutros;
        c.vComp = 1500;
        c.xComp = "FRETE";
        // The one component, the contract and the one instalment below all hold 1500, so the
        // totals agree. A change to one amount should be carried to the others.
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

// Each type goes the whole way: filled, written, signed, validated as an event and again as a
// detail, then read back. The signed text feeds all the later checks, so a failure in writing
// shows in several of them.
TEST(EventoMDFe, CadaEventoAssinadoValidaComSeuDetalhe)
{
    TZOVaMDFe motor;
    mdfeteste::Configurar(motor);
    const struct
    {
        TpcnTpEvento tipo;
        // Element and schema names are kept apart because one does not follow from the other:
        // evIncDFeMDFe is described by evInclusaoDFeMDFe_v3.00.xsd.
        const char *detalhe, *schema, *codigo;
    } casos[] = {{teCancelamento, "evCancMDFe", "evCancMDFe_v3.00.xsd", "110111"},
                 {teEncerramento, "evEncMDFe", "evEncMDFe_v3.00.xsd", "110112"},
                 {teInclusaoCondutor, "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd", "110114"},
                 {teInclusaoDFe, "evIncDFeMDFe", "evInclusaoDFeMDFe_v3.00.xsd", "110115"},
                 {tePagamentoOperacao, "evPagtoOperMDFe", "evPagtoOperMDFe_v3.00.xsd", "110116"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.detalhe);
        // A new object for each type, so that Evento[0] is this type's event and the alerts are
        // its own.
        TEventoMDFe ev;
        Preencher(ev.Evento.New().InfEvento, c.tipo);
        EXPECT_TRUE(ev.GerarXML()) << ev.Gerador.ListaDeAlertas.Text();
        const TInfEvento &e = ev.Evento[0].InfEvento;
        // Preencher leaves the Id alone, so this is the one made while writing: "ID", the
        // six-digit type, the 44-digit key and the sequence in two digits. A cancellation gives
        // ID110111, the key, then 01.
        EXPECT_EQ(e.Id, std::string("ID") + c.codigo + Chave() + "01");
        const std::string assinado = motor.SSL().Assinar(ev.Gerador.ArquivoFormatoXML, "eventoMDFe", "infEvento");
        // Validar returns the validation errors as text, so an empty string means the document was
        // accepted.
        EXPECT_EQ(mdfeteste::Validar(assinado, "eventoMDFe_v3.00.xsd"), "");
        // The detail takes its namespace from eventoMDFe. Cut out alone it would have none and its
        // schema would not know it, so the start tag is rebuilt with the xmlns. The search needs a
        // start tag without attributes.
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
        // ASSERT and not EXPECT, because Evento[0] below needs an item. A failure here leaves the
        // whole test, so the types after this one are not tried.
        ASSERT_TRUE(lido.LerXMLFromString(assinado));
        const TInfEvento &l = lido.Evento[0].InfEvento;
        EXPECT_EQ(l.Id, e.Id);
        EXPECT_EQ(l.tpEvento, c.tipo);
        // The driver's inclusion carries no protocol number, so the value Preencher set does not
        // come back for it; the other four return it unchanged.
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
    // One digit short of 44. The same object has just generated a valid query, so this also shows
    // that the earlier success is not kept.
    sit.chMDFe = Chave().substr(0, 43);
    EXPECT_FALSE(sit.GerarXML());

    TConsMDFeNaoEnc ne;
    ne.tpAmb = taHomologacao;
    // Given with its punctuation; the expected text below holds the 14 digits alone.
    ne.CNPJCPF = "11.222.333/0001-81";
    EXPECT_TRUE(ne.GerarXML()) << ne.Gerador.ListaDeAlertas.Text();
    EXPECT_EQ(ne.Gerador.ArquivoFormatoXML,
              "<consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
              "<xServ>CONSULTAR NÃO ENCERRADOS</xServ><CNPJ>11222333000181</CNPJ></consMDFeNaoEnc>");
    EXPECT_EQ(mdfeteste::Validar(ne.Gerador.ArquivoFormatoXML, "consMDFeNaoEnc_v3.00.xsd"), "");
}

// Builds the stored form of a closing, the signed event together with the authority's answer, and
// checks that reading it keeps the two apart.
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
    // The answer is passed as its infEvento alone, with no retEventoMDFe around it; the result
    // must still be a complete document for the schema.
    const std::string proc = MontarProcEventoMDFe(assinado, resposta, "3.00");
    EXPECT_EQ(mdfeteste::Validar(proc, "procEventoMDFe_v3.00.xsd"), "");

    TRetEventoMDFe r;
    r.Leitor.Arquivo = proc;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.retEvento.Count(), 1u);
    EXPECT_EQ(r.retEvento[0].cStat, 135);
    // Two protocol numbers are in the text: 935260000012345, the manifest's, inside the event, and
    // 935260000012399, the event's own registration. The item must hold the second.
    EXPECT_EQ(r.retEvento[0].nProt, "935260000012399");
    // The municipality stands only in the event, never in the answer, so this value proves that
    // the event half was read too.
    EXPECT_EQ(r.InfEvento.detEvento.cMun, 4106902);
}

namespace
{
// A key of the test company with another series, its check digit computed here.
std::string ChaveDaSerie(const std::string &serie)
{
    // The old check digit is dropped first, since it covers the series. The series fills positions
    // 22 to 24, counted from zero, so it must be three characters or the key changes length.
    std::string k = Chave().substr(0, 43);
    k.replace(22, 3, serie);
    return k + std::to_string(mdfeteste::DigitoMod11(k));
}

// Returns the text whatever GerarXML answers, so that a test can look at an event written with
// alerts.
std::string Gerado(TEventoMDFe &ev)
{
    ev.GerarXML();
    return ev.Gerador.ArquivoFormatoXML;
}
} // namespace

// The event's Id, its author element and its alerts, from the key, the sequence and the author's number.
TEST(EventoMDFe, IdEAutorDoEvento)
{
    struct Caso
    {
        const char *nome;
        // Strings and not pointers, because the keys are built by functions that return
        // temporaries.
        std::string chave, autor;
        int seq;
        const char *elemento; // the author's element written, "" for none
        const char *sufixo;
        const char *alerta = ""; // the number check's alert, "" for none
    };
    // The author's element depends on the key's series as well as on the number. The same 14
    // digits, 000 and a CPF, lose the zeros and go out as CPF under series 920, but stay a CNPJ
    // under 001 and raise HP10. Twelve digits fit neither element, so none is written.
    const Caso casos[] = {
        {"sequence 1", Chave(), "11222333000181", 1, "<CNPJ>11222333000181</CNPJ>", "01"},
        {"sequence 10", Chave(), "11222333000181", 10, "<CNPJ>11222333000181</CNPJ>", "10"},
        {"person's series", ChaveDaSerie("920"), "00011144477735", 1, "<CPF>11144477735</CPF>", "01"},
        {"company's series", ChaveDaSerie("001"), "00011144477735", 1, "<CNPJ>00011144477735</CNPJ>", "01", "HP10"},
        {"neither length", Chave(), "112223330001", 1, "", "01"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TEventoMDFe ev;
        ev.Versao = "3.00";
        TInfEvento &e = ev.Evento.New().InfEvento;
        Preencher(e, teEncerramento);
        // These three must come after Preencher, which would overwrite them with its own key,
        // author and sequence.
        e.chMDFe = c.chave;
        e.CNPJCPF = c.autor;
        e.nSeqEvento = c.seq;
        const std::string xml = Gerado(ev);
        EXPECT_EQ(e.Id, "ID110112" + c.chave + c.sufixo);
        // 2 for "ID", 6 for the type, 44 for the key and 2 for the sequence.
        EXPECT_EQ(e.Id.size(), 54u);
        EXPECT_NE(xml.find("Id=\"" + e.Id + "\""), std::string::npos);
        if (*c.elemento)
            EXPECT_NE(xml.find(c.elemento), std::string::npos) << xml;
        else
        {
            EXPECT_EQ(xml.find("<CNPJ>"), std::string::npos) << xml;
            EXPECT_EQ(xml.find("<CPF>"), std::string::npos) << xml;
        }
        const std::string alertas = ev.Gerador.ListaDeAlertas.Text();
        // Both codes are looked for in every case: the expected one must be there and the other
        // must not. With an empty alerta neither may appear.
        for (const std::string a : {"HP10", "HP11"})
            EXPECT_EQ(alertas.find(a) != std::string::npos, a == c.alerta) << alertas;
    }
    // A sequence that leaves the Id short is an alert.
    TEventoMDFe curto;
    Preencher(curto.Evento.New().InfEvento, teEncerramento);
    // The key is cut to 40 digits, which leaves the Id four short of its 54 characters.
    curto.Evento.Items(0).InfEvento.chMDFe = Chave().substr(0, 40);
    EXPECT_FALSE(curto.GerarXML());
    EXPECT_NE(curto.Gerador.ListaDeAlertas.Text().find("ID de Evento inválido"), std::string::npos);
}

// The event time carries its zone only in the later layout; the trips of a payment are five digits.
TEST(EventoMDFe, HoraDoEventoEViagens)
{
    for (const char *versao : {"1.00", "3.00"})
    {
        SCOPED_TRACE(versao);
        TEventoMDFe ev;
        ev.Versao = versao;
        Preencher(ev.Evento.New().InfEvento, tePagamentoOperacao);
        const std::string xml = Gerado(ev);
        const std::string dh = RetornarConteudoEntre(xml, "<dhEvento>", "</dhEvento>");
        EXPECT_EQ(dh.substr(0, 19), "2026-03-11T14:00:00");
        // 19 characters are the date and time alone; the zone, such as -03:00, adds six and makes
        // 25.
        EXPECT_EQ(dh.size(), std::string(versao) == "3.00" ? 25u : 19u) << dh;
        EXPECT_NE(xml.find("<qtdViagens>00001</qtdViagens><nroViagem>00001</nroViagem>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<detEvento versaoEvento=\"" + std::string(versao) + "\">"), std::string::npos);
    }
}

// An answer that holds no event still gives one item; an event and its answer in one text fill both.
TEST(EventoMDFe, RespostaSemEventoDaUmItemVazio)
{
    TRetEventoMDFe r;
    r.Leitor.Arquivo = "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><cStat>999</cStat>"
                       "</retEventoMDFe>";
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, "3.00");
    ASSERT_EQ(r.retEvento.Count(), 1u);
    // The 999 stands directly under retEventoMDFe and not in an infEvento, so it does not reach
    // the item, which keeps its zero.
    EXPECT_EQ(r.retEvento[0].cStat, 0);
    EXPECT_TRUE(r.retEvento[0].XML.empty());

    TRetEventoMDFe nada;
    nada.Leitor.Arquivo = "<outro versao=\"3.00\"><cStat>100</cStat></outro>";
    EXPECT_FALSE(nada.LerXml());

    // A stored event that is refused leaves nothing in the list.
    TEventoMDFe lote;
    // Another root element, a text cut short and a DOCTYPE. Each must give false rather than an
    // exception, and the one lote is used for all three, so anything left by one refusal would
    // show in the next.
    for (const std::string &recusado :
         {nada.Leitor.Arquivo, std::string("<eventoMDFe><infEvento>"), std::string("<!DOCTYPE e><eventoMDFe/>")})
    {
        EXPECT_FALSE(lote.LerXMLFromString(recusado)) << recusado;
        EXPECT_EQ(lote.Evento.Count(), 0u) << recusado;
    }
}

// The event types' short descriptions and the report's titles.
TEST(EventoMDFe, DescricoesDosTiposDeEvento)
{
    struct Caso
    {
        TpcnTpEvento tipo;
        const char *descricao, *titulo;
    };
    // The short descriptions are unaccented, while some titles carry accents. The last row is a
    // type with no description: empty in one form, "Não Definido" in the other.
    const Caso casos[] = {
        {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {teCancelamento, "Cancelamento", "CANCELAMENTO DO MDF-e"},
        {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
        {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
        {teEncerramento, "Encerramento", "ENCERRAMENTO"},
        {teEPECNFe, "EPEC", "EPEC"},
        {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
        {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
        {teMDFeCancelado2, "MDF-e Cancelado", "MDF-e Cancelado"},
        {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
         "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
        {teInclusaoDFe, "Inclusao DF-e", "INCLUSAO DF-e"},
        {tePagamentoOperacao, "Pagamento Operacao MDF-e", "Pagamento Operacao MDF-e"},
        {tePedProrrog1, "", "Não Definido"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.descricao);
        TInfEvento e;
        e.tpEvento = c.tipo;
        EXPECT_EQ(e.DescEvento(), c.descricao);
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(c.tipo), c.titulo);
    }
}

// The saved event's name follows the type asked, not the event's own.
TEST(EventoMDFe, NomeDoArquivoDoEvento)
{
    // The name needs only the key of the event in the list; GerarXML is not called before it.
    TEventoMDFe ev;
    Preencher(ev.Evento.New().InfEvento, teEncerramento);
    EXPECT_EQ(ev.ObterNomeArquivo(teCancelamento), Chave() + "-can-eve.xml");
    EXPECT_EQ(ev.ObterNomeArquivo(teEncerramento), Chave() + "-ped-eve.xml");
    // Both inclusions, of a document and of a driver, share one suffix.
    EXPECT_EQ(ev.ObterNomeArquivo(teInclusaoDFe), Chave() + "-inc-eve.xml");
    EXPECT_EQ(ev.ObterNomeArquivo(teInclusaoCondutor), Chave() + "-inc-eve.xml");
    try
    {
        ev.ObterNomeArquivo(tePagamentoOperacao);
        // Reached only when no exception came. One of another type is not caught below and fails
        // the test by itself.
        ADD_FAILURE() << "named";
    }
    catch (const EventoException &e)
    {
        EXPECT_EQ(std::string(e.what()), "Obter nome do arquivo de Evento não Implementado!");
    }
}
