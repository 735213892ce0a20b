// pmdfeRetEnvMDFeTest.cpp - the authority's MDF-e answers read in any spelling their schema allows (the namespace
// by a prefix, or declared on an element around them) to the same values, and refused whole when a value in them
// cannot be read.
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "base/ZOVaUtil.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"
#include "MDFeTesteSupport.h"

using namespace pmdfe;

namespace
{
// Every answer carries this declaration once, on its root and after a single space. The tests take
// it out or swap it by this exact text, so a root that spelled it otherwise would not be changed
// by them.
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";
// The same key goes into the protocol and into the event, so the expected lists below can name it
// once for both. It must stay above kProtocolo and kRetEvento, which are built from it when the
// file's globals are initialized in order of definition.
const std::string kChave = "35260311222333000181580010000006041135724681";

using mdfeteste::Prefixado;

// The answer without its own declaration, inside an element that declares the namespace for it.
std::string DentroDeOutro(const std::string &xml)
{
    // The space before the declaration goes with it, leaving a plain root tag. The elements then
    // inherit the default namespace from mdfeResultado, so a reader has to find its answer below
    // the document's root and not only at it.
    return "<mdfeResultado " + kNs + ">" + mdfeteste::Trocar(xml, " " + kNs, "") + "</mdfeResultado>";
}

// Prints date and time without the offset: 2026-03-10T09:15:02-03:00 is expected back as
// 2026-03-10T09:15:02, the clock time as written and not moved to UTC.
std::string Data(TDateTime d)
{
    return DateTimeToISO(d);
}

// Joins the fields with bars, except that dhRecbtoUTC follows the date with none between them. The
// date gives 2026-03-10T09:16:30 and dhRecbtoUTC gives -03:00, so together they rebuild the text
// of the answer.
std::string ProtocoloTexto(const TProcMDFe &p)
{
    return p.Id + "|" + TpAmbToStr(p.tpAmb) + "|" + p.verAplic + "|" + p.chMDFe + "|" + Data(p.dhRecbto) +
           p.dhRecbtoUTC + "|" + p.nProt + "|" + p.digVal + "|" + std::to_string(p.cStat) + "|" + p.xMotivo + "|" +
           std::to_string(p.cMsg) + "|" + p.xMsg;
}

// Takes one registered event, whether it came alone or inside a situation answer, so both cases
// expect the same line. The offset of dhRegEvento is not part of it.
std::string EventoTexto(const TRetInfEvento &r)
{
    return r.Id + "|" + TpAmbToStr(r.tpAmb) + "|" + r.verAplic + "|" + std::to_string(r.cOrgao) + "|" +
           std::to_string(r.cStat) + "|" + r.xMotivo + "|" + r.chMDFe + "|" + TpEventoMDFeToStr(r.tpEvento) + "|" +
           r.xEvento + "|" + std::to_string(r.nSeqEvento) + "|" + Data(r.dhRegEvento) + "|" + r.nProt;
}

// What a reader read, field by field; an empty list when it read nothing.
using Leitura = std::function<std::vector<std::string>(const std::string &)>;

// Has no namespace of its own and takes that of the root it is placed in. infFisco stands beside
// infProt, not inside it, so cMsg 205 and its text show that the reader also looks at the sibling.
const std::string kProtocolo =
    "<protMDFe versao=\"3.00\"><infProt Id=\"MDFe941260000000003\"><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic>"
    "<chMDFe>" +
    kChave +
    "</chMDFe><dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto><nProt>941260000000003</nProt>"
    "<digVal>vKkNBmH1OI4dA7lwVuZ5aYXzq2E=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo>"
    "</infProt><infFisco><cMsg>205</cMsg><xMsg>Sem pendencias</xMsg></infFisco></protMDFe>";

// Also without a namespace. Its only versao attribute is on the root, which is what lets the tests
// add the declaration by replacing versao="3.00". tpAmb and cStat are found only inside infEvento.
const std::string kRetEvento =
    "<retEventoMDFe versao=\"3.00\"><infEvento Id=\"ID941260000000013\"><tpAmb>2</tpAmb><verAplic>SVRS7</verAplic>"
    "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado</xMotivo><chMDFe>" +
    kChave +
    "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento><nSeqEvento>1</nSeqEvento>"
    "<dhRegEvento>2026-03-12T18:40:05-03:00</dhRegEvento><nProt>941260000000013</nProt></infEvento>"
    "</retEventoMDFe>";

// One row of the table the tests walk: a text, the way to read it and what must come out. A new
// kind of answer needs only a new row to go through the tests that loop over the table.
struct Resposta
{
    // Shown by SCOPED_TRACE when a check fails, since the loops run many answers through the same
    // lines.
    const char *nome;
    // The schema both the plain and the prefixed text are validated against.
    const char *schema;
    std::string texto;
    // Creates its reader object inside the call, so nothing read from one spelling can remain and
    // pass for a value of the next.
    Leitura ler;
    // Compared whole and in order, so a missing, extra or swapped value fails. It is never empty,
    // which keeps it distinct from the empty list that stands for a refusal.
    std::vector<std::string> esperado;
    // Fragments of the text and a value in their place that cannot be read.
    std::vector<std::pair<std::string, std::string>> lixo;
};

// Builds the table anew on each call. The readers capture nothing, so a row depends on no state
// outside itself.
std::vector<Resposta> Respostas()
{
    std::vector<Resposta> r;
    // The receipt's unreadable values are a letter O in place of a zero in tMed and cStat, an
    // environment code of 3, and 30 February. tMed is legitimately 0 here, so the letter must be
    // refused and not quietly read as that same 0.
    r.push_back({"recibo do lote",
                 "retEnviMDFe_v3.00.xsd",
                 "<retEnviMDFe versao=\"3.00\" " + kNs +
                     "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP_MDFE_3</verAplic><cStat>103</cStat><xMotivo>Lote "
                     "recebido com sucesso</xMotivo><infRec><nRec>351000000123456</nRec><dhRecbto>"
                     "2026-03-10T09:15:02-03:00</dhRecbto><tMed>0</tMed></infRec></retEnviMDFe>",
                 [](const std::string &t) -> std::vector<std::string> {
                     TretEnvMDFe a;
                     a.Leitor.Arquivo = t;
                     // A refused text must give an empty list, whatever fields were filled before
                     // the reader gave up. The tests on foreign namespaces and unreadable values
                     // rely on this.
                     if (!a.LerXml())
                         return {};
                     return {a.versao,      TpAmbToStr(a.tpAmb),     std::to_string(a.cUF),
                             a.verAplic,    std::to_string(a.cStat), a.xMotivo,
                             a.infRec.nRec, Data(a.infRec.dhRecbto), std::to_string(a.infRec.tMed)};
                 },
                 {"3.00", "2", "35", "SP_MDFE_3", "103", "Lote recebido com sucesso", "351000000123456",
                  "2026-03-10T09:15:02", "0"},
                 {{"<tMed>0</tMed>", "<tMed>O</tMed>"},
                  {"<cStat>103</cStat>", "<cStat>1O3</cStat>"},
                  {"<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>"},
                  {"<dhRecbto>2026-03-10T09:15:02-03:00</dhRecbto>", "<dhRecbto>2026-02-30T09:15:02</dhRecbto>"}}});

    // Here protMDFe holds another protMDFe and procEventoMDFe another procEventoMDFe, and the
    // reader must see through the doubled level. The three cStat values differ (132 for the
    // answer, 100 for the protocol, 135 for the event), so replacing 100 spoils the protocol
    // alone.
    r.push_back({"situacao",
                 "retConsSitMDFe_v3.00.xsd",
                 "<retConsSitMDFe versao=\"3.00\" " + kNs +
                     "><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic><cStat>132</cStat><xMotivo>Encerramento de "
                     "MDF-e homologado</xMotivo><cUF>35</cUF><protMDFe versao=\"3.00\">" +
                     kProtocolo + "</protMDFe><procEventoMDFe versao=\"3.00\"><procEventoMDFe versao=\"3.00\">" +
                     kRetEvento + "</procEventoMDFe></procEventoMDFe></retConsSitMDFe>",
                 [](const std::string &t) -> std::vector<std::string> {
                     TRetConsSitMDFe s;
                     s.Leitor.Arquivo = t;
                     if (!s.LerXml())
                         return {};
                     // The root of this answer has no chMDFe, yet s.chMDFe is expected to hold the
                     // key: it has to come from the elements nested below.
                     std::vector<std::string> v = {
                         s.versao,  TpAmbToStr(s.tpAmb),   s.verAplic, std::to_string(s.cStat),
                         s.xMotivo, std::to_string(s.cUF), s.chMDFe,   ProtocoloTexto(s.protMDFe)};
                     // The protocol kept is one element that reads as the protocol again.
                     TNoMDFe prot = ArvoreNormal(s.XMLprotMDFe);
                     // The path infProt/nProt starts right at the kept element, so what is kept is
                     // a protMDFe holding infProt directly, not the doubled one. The namespace
                     // must come along although the declaration stood on an element further up.
                     v.push_back(prot.nome + "@" + prot.ns + ":" + prot.Valor("infProt/nProt"));
                     // Expected to be 1: the two nested procEventoMDFe elements are a single event
                     // and must not be counted twice.
                     v.push_back(std::to_string(s.procEventoMDFe.Count()));
                     for (size_t k = 0; k < s.procEventoMDFe.Count(); ++k)
                     {
                         // Each event is held in the same type that reads a lone event answer, so
                         // its version and its own list of results are checked too, here as
                         // 3.00:1.
                         const TRetEventoMDFe &e = s.procEventoMDFe[k].RetEventoMDFe;
                         v.push_back(e.versao + ":" + std::to_string(e.retEvento.Count()));
                         for (size_t i = 0; i < e.retEvento.Count(); ++i)
                             v.push_back(EventoTexto(e.retEvento[i]));
                     }
                     return v;
                 },
                 {"3.00", "2", "SVRS202603", "132", "Encerramento de MDF-e homologado", "35", kChave,
                  "MDFe941260000000003|2|SVRS202603|" + kChave +
                      "|2026-03-10T09:16:30-03:00|941260000000003|vKkNBmH1OI4dA7lwVuZ5aYXzq2E=|100|Autorizado o uso do "
                      "MDF-e|205|Sem pendencias",
                  "protMDFe@http://www.portalfiscal.inf.br/mdfe:941260000000003", "1", "3.00:1",
                  "ID941260000000013|2|SVRS7|35|135|Evento registrado e vinculado|" + kChave +
                      "|110112|Encerramento|1|2026-03-12T18:40:05|941260000000013"},
                 {{"<cUF>35</cUF>", "<cUF>S P</cUF>"},
                  {"<cStat>100</cStat>", "<cStat>10O</cStat>"},
                  {"<cMsg>205</cMsg>", "<cMsg>-1</cMsg>"},
                  {"<dhRecbto>2026-03-10T09:16:30-03:00</dhRecbto>", "<dhRecbto>ontem</dhRecbto>"},
                  {"<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>um</nSeqEvento>"},
                  {"<tpEvento>110112</tpEvento>", "<tpEvento>ENCERRA</tpEvento>"},
                  {"<dhRegEvento>2026-03-12T18:40:05-03:00</dhRegEvento>",
                   "<dhRegEvento>2026-03-12T25:40:05-03:00</dhRegEvento>"}}});

    // The answer's tpAmb is 1 while its protocol's is 2, so a reader that took one for the other
    // would show in the expected list. It also lets the tpAmb replacement reach the answer's own
    // field only.
    r.push_back(
        {"resultado do lote",
         "retConsReciMDFe_v3.00.xsd",
         "<retConsReciMDFe versao=\"3.00\" " + kNs +
             "><tpAmb>1</tpAmb><verAplic>SP_MDFE_3</verAplic><nRec>351000000123456</nRec><cStat>104</cStat>"
             "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>" +
             kProtocolo + "</retConsReciMDFe>",
         [](const std::string &t) -> std::vector<std::string> {
             // This reader is told its document kind when built and is filled by a free function,
             // not by a LerXml of its own. The empty list on failure means the same as in the
             // other rows.
             TRetConsReciDFe c("MDFe");
             c.Leitor.Arquivo = t;
             if (!LerRetConsReciMDFe(c))
                 return {};
             // cMsg and xMsg are not children of this root. The expected 205 and Sem pendencias
             // come from infFisco inside the protocol, and reappear in the protocol's own line
             // below.
             std::vector<std::string> v = {c.versao,
                                           TpAmbToStr(c.tpAmb),
                                           c.verAplic,
                                           c.nRec,
                                           std::to_string(c.cStat),
                                           c.xMotivo,
                                           std::to_string(c.cUF),
                                           std::to_string(c.cMsg),
                                           c.xMsg,
                                           std::to_string(c.ProtDFe.Count())};
             for (size_t k = 0; k < c.ProtDFe.Count(); ++k)
             {
                 const auto &p = c.ProtDFe[k];
                 // Written out here because this protocol is of another type than the one
                 // ProtocoloTexto takes, with fields such as chDFe and cMSg. No offset is added,
                 // so the date ends at 09:16:30.
                 v.push_back(p.Id + "|" + TpAmbToStr(p.tpAmb) + "|" + p.verAplic + "|" + p.chDFe + "|" +
                             Data(p.dhRecbto) + "|" + p.nProt + "|" + p.digVal + "|" + std::to_string(p.cStat) + "|" +
                             p.xMotivo + "|" + std::to_string(p.cMSg) + "|" + p.xMsg);
                 // Parses the kept protocol text again and looks for digVal from its root, which
                 // proves the text is complete enough to be read by itself.
                 v.push_back(ArvoreNormal(p.XMLprotDFe).Valor("infProt/digVal"));
             }
             return v;
         },
         {"3.00", "1", "SP_MDFE_3", "351000000123456", "104", "Lote processado", "35", "205", "Sem pendencias", "1",
          "MDFe941260000000003|2|SVRS202603|" + kChave +
              "|2026-03-10T09:16:30|941260000000003|vKkNBmH1OI4dA7lwVuZ5aYXzq2E=|100|Autorizado o uso do "
              "MDF-e|205|Sem pendencias",
          "vKkNBmH1OI4dA7lwVuZ5aYXzq2E="},
         {{"<cStat>104</cStat>", "<cStat>1O4</cStat>"},
          {"<cStat>100</cStat>", "<cStat>1,0</cStat>"},
          {"<tpAmb>1</tpAmb>", "<tpAmb>P</tpAmb>"},
          {"<cMsg>205</cMsg>", "<cMsg>zero</cMsg>"}}});

    // Two infMDFe elements follow each other, so this row checks repetition: each number must stay
    // with its own key, in document order.
    r.push_back({"nao encerrados",
                 "retConsMDFeNaoEnc_v3.00.xsd",
                 "<retConsMDFeNaoEnc versao=\"3.00\" " + kNs +
                     "><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic><cStat>111</cStat><xMotivo>Consulta nao "
                     "encerrados localizou MDF-e nessa situacao</xMotivo><cUF>43</cUF><infMDFe><chMDFe>"
                     "43240311222333000181580010000000011000000015</chMDFe><nProt>943240000000001</nProt></infMDFe>"
                     "<infMDFe><chMDFe>43240311222333000181580010000000021000000020</chMDFe><nProt>943240000000002"
                     "</nProt></infMDFe></retConsMDFeNaoEnc>",
                 [](const std::string &t) -> std::vector<std::string> {
                     TRetConsMDFeNaoEnc n;
                     n.Leitor.Arquivo = t;
                     if (!n.LerXml())
                         return {};
                     std::vector<std::string> v = {n.versao,  TpAmbToStr(n.tpAmb),  n.verAplic, std::to_string(n.cStat),
                                                   n.xMotivo, std::to_string(n.cUF)};
                     // No count is pushed, but a lost or repeated item would still change the
                     // length of the list and fail the comparison.
                     for (size_t k = 0; k < n.InfMDFe.Count(); ++k)
                         v.push_back(n.InfMDFe[k].chMDFe + ":" + n.InfMDFe[k].nProt);
                     return v;
                 },
                 {"3.00", "2", "SVRS202603", "111", "Consulta nao encerrados localizou MDF-e nessa situacao", "43",
                  "43240311222333000181580010000000011000000015:943240000000001",
                  "43240311222333000181580010000000021000000020:943240000000002"},
                 {{"<cStat>111</cStat>", "<cStat>11I</cStat>"}, {"<cUF>43</cUF>", "<cUF>4.3</cUF>"}}});

    // The namespace is put on the event's root here, as kRetEvento has none. The sequence number
    // 99999999999 consists of digits only but exceeds a 32-bit integer, so overflow must be
    // refused and not cut down to some other number.
    r.push_back({"evento",
                 "retEventoMDFe_v3.00.xsd",
                 mdfeteste::Trocar(kRetEvento, "versao=\"3.00\"", "versao=\"3.00\" " + kNs),
                 [](const std::string &t) -> std::vector<std::string> {
                     TRetEventoMDFe e;
                     e.Leitor.Arquivo = t;
                     if (!e.LerXml())
                         return {};
                     // tpAmb and cStat of the answer itself are expected to be 2 and 135, though
                     // the text has them only inside infEvento: the reader brings them up from the
                     // event.
                     std::vector<std::string> v = {e.versao, TpAmbToStr(e.tpAmb), std::to_string(e.cStat), e.xMotivo,
                                                   std::to_string(e.retEvento.Count())};
                     for (size_t i = 0; i < e.retEvento.Count(); ++i)
                     {
                         v.push_back(EventoTexto(e.retEvento[i]));
                         // Id is an attribute of infEvento, so finding it on the root of the kept
                         // text shows that this element is kept, not the retEventoMDFe around it.
                         v.push_back(ArvoreNormal(e.retEvento[i].XML).Atributo("Id"));
                     }
                     return v;
                 },
                 {"3.00", "2", "135", "Evento registrado e vinculado", "1",
                  "ID941260000000013|2|SVRS7|35|135|Evento registrado e vinculado|" + kChave +
                      "|110112|Encerramento|1|2026-03-12T18:40:05|941260000000013",
                  "ID941260000000013"},
                 {{"<cOrgao>35</cOrgao>", "<cOrgao>3S</cOrgao>"},
                  {"<cStat>135</cStat>", "<cStat>135a</cStat>"},
                  {"<tpAmb>2</tpAmb>", "<tpAmb>homologacao</tpAmb>"},
                  {"<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>99999999999</nSeqEvento>"}}});
    // cStat 100 with the same xMotivo occurs twice, in the answer and in its protocol. The
    // fragment to replace therefore runs on to the closing infProt tag, which only the protocol's
    // copy has. Its 1E2 would be 100 to a floating-point parser, and +35 would be 35 to a lenient
    // one; both must be refused.
    r.push_back({"envio sincrono",
                 "retMDFe_v3.00.xsd",
                 "<retMDFe versao=\"3.00\" " + kNs +
                     "><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SVRS202603</verAplic><cStat>100</cStat><xMotivo>"
                     "Autorizado o uso do MDF-e</xMotivo>" +
                     kProtocolo + "</retMDFe>",
                 [](const std::string &t) -> std::vector<std::string> {
                     TRetConsSitMDFe s;
                     // The situation reader serves this answer too once it is given the other root
                     // name, which has to be set before LerXml. Here protMDFe is not doubled, so
                     // the same class must accept both shapes.
                     s.Raiz = "retMDFe";
                     s.Leitor.Arquivo = t;
                     if (!s.LerXml())
                         return {};
                     return {s.versao,
                             TpAmbToStr(s.tpAmb),
                             s.verAplic,
                             std::to_string(s.cStat),
                             s.xMotivo,
                             std::to_string(s.cUF),
                             ProtocoloTexto(s.protMDFe),
                             ArvoreNormal(s.XMLprotMDFe).Valor("infProt/chMDFe")};
                 },
                 {"3.00", "2", "SVRS202603", "100", "Autorizado o uso do MDF-e", "35",
                  "MDFe941260000000003|2|SVRS202603|" + kChave +
                      "|2026-03-10T09:16:30-03:00|941260000000003|vKkNBmH1OI4dA7lwVuZ5aYXzq2E=|100|Autorizado o uso do "
                      "MDF-e|205|Sem pendencias",
                  kChave},
                 {{"<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>",
                   "<cStat>1E2</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt>"},
                  {"<cUF>35</cUF>", "<cUF>+35</cUF>"}}});

    // The only row with dhRetorno and xObs. The value 3s begins with a good digit, so a parser
    // that stopped at the first bad character would wrongly yield 3.
    r.push_back({"status",
                 "retConsStatServMDFe_v3.00.xsd",
                 "<retConsStatServMDFe versao=\"3.00\" " + kNs +
                     "><tpAmb>1</tpAmb><verAplic>SP_MDFE_3</verAplic><cStat>107</cStat><xMotivo>Servico em "
                     "Operacao</xMotivo><cUF>35</cUF><dhRecbto>2026-03-10T09:10:00-03:00</dhRecbto><tMed>3</tMed>"
                     "<dhRetorno>2026-03-10T11:00:00-03:00</dhRetorno><xObs>Manutencao programada</xObs>"
                     "</retConsStatServMDFe>",
                 [](const std::string &t) -> std::vector<std::string> {
                     TRetConsStatServ c("MDFe");
                     c.Leitor.Arquivo = t;
                     if (!LerRetConsStatServMDFe(c))
                         return {};
                     return {c.versao,          TpAmbToStr(c.tpAmb),
                             c.verAplic,        std::to_string(c.cStat),
                             c.xMotivo,         std::to_string(c.cUF),
                             Data(c.dhRecbto),  std::to_string(c.tMed),
                             Data(c.dhRetorno), c.xObs};
                 },
                 {"3.00", "1", "SP_MDFE_3", "107", "Servico em Operacao", "35", "2026-03-10T09:10:00", "3",
                  "2026-03-10T11:00:00", "Manutencao programada"},
                 {{"<tMed>3</tMed>", "<tMed>3s</tMed>"},
                  {"<dhRetorno>2026-03-10T11:00:00-03:00</dhRetorno>", "<dhRetorno>amanha</dhRetorno>"}}});
    return r;
}
} // namespace

// Each answer reads the same values, written here by hand, whether its elements carry the namespace by default, by
// a prefix or from an element around it; and every spelling given to it is one its schema takes.
TEST(MDFeRespostasEmTodaGrafia, MesmosValoresComOuSemPrefixo)
{
    for (const Resposta &r : Respostas())
    {
        SCOPED_TRACE(r.nome);
        const std::string prefixado = Prefixado(r.texto);
        // Without this check a Prefixado that changed nothing would let the prefixed cases pass as
        // mere repeats of the plain one. Being an ASSERT, it ends the whole test, not just this
        // row.
        ASSERT_NE(prefixado.find("<ns2:"), std::string::npos);
        // An empty string from Validar means the schema accepts the text. It is checked first so
        // that the readers are exercised on answers the authority could really send.
        EXPECT_EQ(mdfeteste::Validar(r.texto, r.schema), "");
        EXPECT_EQ(mdfeteste::Validar(prefixado, r.schema), "");
        EXPECT_EQ(r.ler(r.texto), r.esperado);
        EXPECT_EQ(r.ler(prefixado), r.esperado);
        // The expected list is the very same one, so a reader that accepts the wrapped answer but
        // loses a field fails here.
        EXPECT_EQ(r.ler(DentroDeOutro(r.texto)), r.esperado);
    }
}

// The answer's elements are the MDF-e's only in its namespace: the same names without it, or in another
// namespace, are no answer.
TEST(MDFeRespostasEmTodaGrafia, ForaDoNamespaceNaoEResposta)
{
    for (const Resposta &r : Respostas())
    {
        SCOPED_TRACE(r.nome);
        // With the declaration gone the elements belong to no namespace at all, although each name
        // and value is still in place.
        EXPECT_TRUE(r.ler(mdfeteste::Trocar(r.texto, " " + kNs, "")).empty());
        // All the elements inherit the default namespace, so this one swap moves the entire answer
        // to nfe. It catches a reader that asks for some namespace but does not compare which.
        EXPECT_TRUE(r.ler(mdfeteste::Trocar(r.texto, kNs, "xmlns=\"http://www.portalfiscal.inf.br/nfe\"")).empty());
    }
}

// One value that cannot be read (a letter in a number, a date that does not exist, a code outside its table)
// refuses the whole answer, plain or prefixed: nothing of it is taken as read.
TEST(MDFeRespostasEmTodaGrafia, ValorIlegivelRecusaAResposta)
{
    for (const Resposta &r : Respostas())
        for (const auto &l : r.lixo)
        {
            // The spoiled fragment goes into the trace because a row has several and its name
            // alone would not tell which one was accepted.
            SCOPED_TRACE(std::string(r.nome) + ": " + l.second);
            const std::string texto = mdfeteste::Trocar(r.texto, l.first, l.second);
            EXPECT_TRUE(r.ler(texto).empty());
            // The value is replaced first and the prefix added after. The fragments are written
            // with unprefixed tags and would not be found in a text whose tags already begin with
            // ns2.
            EXPECT_TRUE(r.ler(Prefixado(texto)).empty());
        }
}

// The authority registers event types of its own that the engine has no name for: such an answer is read, its type
// unmapped, and the answer's other values stand.
TEST(MDFeRespostasEmTodaGrafia, EventoDeTipoDesconhecidoELido)
{
    TRetEventoMDFe e;
    // The inner replacement gives the event its namespace, without which it would be refused for
    // that reason; the outer one changes the type.
    e.Leitor.Arquivo = mdfeteste::Trocar(mdfeteste::Trocar(kRetEvento, "versao=\"3.00\"", "versao=\"3.00\" " + kNs),
                                         "<tpEvento>110112</tpEvento>", "<tpEvento>310620</tpEvento>");
    // Both this and the count are ASSERTs because the checks after them index the first event,
    // which must exist.
    ASSERT_TRUE(e.LerXml());
    ASSERT_EQ(e.retEvento.Count(), 1u);
    // An unknown number gets this value, while a type that is no number, such as ENCERRA in the
    // table above, refuses the answer. The two cases must stay apart.
    EXPECT_EQ(e.retEvento[0].tpEvento, teNaoMapeado);
    EXPECT_EQ(e.retEvento[0].nProt, "941260000000013");
}

namespace
{
// A signed payment event as a taxpayer's file holds it, every detail group present, its values written by hand.
const std::string kEventoPagamento =
    "<eventoMDFe " + kNs +
    " versao=\"3.00\"><infEvento Id=\"ID1101163526031122233300018158001000000604113572468101\"><cOrgao>35</cOrgao>"
    "<tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chMDFe>" +
    kChave +
    "</chMDFe><dhEvento>2026-03-11T14:00:00-03:00</dhEvento><tpEvento>110116</tpEvento><nSeqEvento>1</nSeqEvento>"
    "<detEvento versaoEvento=\"3.00\"><evPagtoOperMDFe><descEvento>Pagamento Operacao MDF-e</descEvento><nProt>"
    "935260000012345</nProt><infViagens><qtdViagens>00002</qtdViagens><nroViagem>00001</nroViagem></infViagens>"
    "<infPag><xNome>Transportes Vale Azul Ltda</xNome><CNPJ>99888777000166</CNPJ><Comp><tpComp>01</tpComp><vComp>"
    "35.50</vComp></Comp><Comp><tpComp>99</tpComp><vComp>10.00</vComp><xComp>Estadia</xComp></Comp><vContrato>"
    "1250.75</vContrato><indPag>1</indPag><infPrazo><nParcela>001</nParcela><dVenc>2026-04-10</dVenc><vParcela>"
    "1250.75</vParcela></infPrazo><infBanc><codBanco>341</codBanco><codAgencia>0123</codAgencia></infBanc></infPag>"
    "</evPagtoOperMDFe></detEvento></infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference "
    "URI=\"#ID1101163526031122233300018158001000000604113572468101\"><Transforms><Transform "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
    "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>vKkNBmH1OI4dA7lwVuZ5aYXzq2E=</DigestValue>"
    "</Reference></SignedInfo><SignatureValue>c2lnbmF0dXJl</SignatureValue><KeyInfo><X509Data><X509Certificate>"
    "Y2VydGlmaWNhZG8=</X509Certificate></X509Data></KeyInfo></Signature></eventoMDFe>";

std::string Num(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// Reads a sent event with the same class that reads the authority's answer, but takes the values
// from InfEvento instead of the list retEvento. An empty list again means refusal.
std::vector<std::string> EventoLido(const std::string &t)
{
    TRetEventoMDFe r;
    r.Leitor.Arquivo = t;
    if (!r.LerXml())
        return {};
    // These references point into the local r and are used only while it lives; what leaves the
    // function is copied into strings.
    const TInfEvento &e = r.InfEvento;
    const TDetEvento &d = e.detEvento;
    // Numbers are compared after conversion, so the padded 00002 and 00001 of infViagens come out
    // as 2/1. The payment count closes this fixed part, before the lines whose number varies.
    std::vector<std::string> v = {e.Id,
                                  std::to_string(e.cOrgao),
                                  TpAmbToStr(e.tpAmb),
                                  e.CNPJCPF,
                                  e.chMDFe,
                                  Data(e.dhEvento),
                                  TpEventoMDFeToStr(e.tpEvento),
                                  std::to_string(e.nSeqEvento),
                                  e.versaoEvento,
                                  d.descEvento,
                                  d.nProt,
                                  std::to_string(d.infViagens.qtdViagens) + "/" +
                                      std::to_string(d.infViagens.nroViagem),
                                  std::to_string(d.infPag.Count())};
    for (size_t i = 0; i < d.infPag.Count(); ++i)
    {
        const auto &p = d.infPag[i];
        v.push_back(p.xNome + "|" + p.CNPJCPF + "|" + Num(p.vContrato) + "|" + TIndPagToStr(p.indPag) + "|" +
                    p.infBanc.codBanco + "|" + p.infBanc.codAgencia);
        // An absent xComp reads as empty: the first component gives 01:35.5: with nothing after
        // the last colon, the second 99:10:Estadia.
        for (size_t c = 0; c < p.Comp.Count(); ++c)
            v.push_back(TCompToStr(p.Comp[c].tpComp) + ":" + Num(p.Comp[c].vComp) + ":" + p.Comp[c].xComp);
        // The second argument, false, leaves the time out, since dVenc is a date alone. Instalment
        // 001 becomes 1, giving 1:2026-04-10:1250.75.
        for (size_t c = 0; c < p.infPrazo.Count(); ++c)
            v.push_back(std::to_string(p.infPrazo[c].nParcela) + ":" + DateTimeToISO(p.infPrazo[c].dVenc, false) + ":" +
                        Num(p.infPrazo[c].vParcela));
    }
    // Signature has an XML namespace of its own inside the event, so the reader must find it there
    // and not under the MDF-e's. The URI keeps its leading hash sign.
    v.push_back(r.signature.URI + "|" + r.signature.DigestValue + "|" + r.signature.SignatureValue + "|" +
                r.signature.X509Certificate);
    return v;
}
} // namespace

// An event document reads the same plain or prefixed, its detail and signature included; one value of its detail
// that cannot be read refuses it.
TEST(MDFeRespostasEmTodaGrafia, EventoEnviadoComOuSemPrefixo)
{
    EXPECT_EQ(mdfeteste::Validar(kEventoPagamento, "eventoMDFe_v3.00.xsd"), "");
    // The payment detail has its own schema. Cut out of the event it loses the declaration on the
    // event's root, so it is wrapped again in a tag that carries one before it is validated.
    const std::string detalhe = "<evPagtoOperMDFe " + kNs + ">" +
                                RetornarConteudoEntre(kEventoPagamento, "<evPagtoOperMDFe>", "</evPagtoOperMDFe>") +
                                "</evPagtoOperMDFe>";
    EXPECT_EQ(mdfeteste::Validar(detalhe, "evPagtoOperMDFe_v3.00.xsd"), "");
    // The Id is written out in full here, in the event and in its signature reference, with the
    // key inside it. A change to kChave has to be made in those places by hand.
    const std::vector<std::string> esperado = {
        "ID1101163526031122233300018158001000000604113572468101",
        "35",
        "2",
        "11222333000181",
        kChave,
        "2026-03-11T14:00:00",
        "110116",
        "1",
        "3.00",
        "Pagamento Operacao MDF-e",
        "935260000012345",
        "2/1",
        "1",
        "Transportes Vale Azul Ltda|99888777000166|1250.75|1|341|0123",
        "01:35.5:",
        "99:10:Estadia",
        "1:2026-04-10:1250.75",
        "#ID1101163526031122233300018158001000000604113572468101|vKkNBmH1OI4dA7lwVuZ5aYXzq2E=|c2lnbmF0dXJl|"
        "Y2VydGlmaWNhZG8="};
    const std::string prefixado = Prefixado(kEventoPagamento);
    EXPECT_EQ(mdfeteste::Validar(prefixado, "eventoMDFe_v3.00.xsd"), "");
    EXPECT_EQ(EventoLido(kEventoPagamento), esperado);
    EXPECT_EQ(EventoLido(prefixado), esperado);

    // Each pair includes the tags, since the bare text 1250.75 also occurs in vParcela. The values
    // cover a comma as decimal mark, codes outside their tables, 31 April, a word for a number and
    // a date in day-first order; component type 98 is refused, unlike an unknown numeric event
    // type.
    for (const auto &[de, para] : std::vector<std::pair<std::string, std::string>>{
             {"<vContrato>1250.75</vContrato>", "<vContrato>1.250,75</vContrato>"},
             {"<indPag>1</indPag>", "<indPag>P</indPag>"},
             {"<tpComp>99</tpComp>", "<tpComp>98</tpComp>"},
             {"<dVenc>2026-04-10</dVenc>", "<dVenc>2026-04-31</dVenc>"},
             {"<qtdViagens>00002</qtdViagens>", "<qtdViagens>dois</qtdViagens>"},
             {"<dhEvento>2026-03-11T14:00:00-03:00</dhEvento>", "<dhEvento>11/03/2026</dhEvento>"},
             {"<tpEvento>110116</tpEvento>", "<tpEvento>PAGTO</tpEvento>"}})
    {
        SCOPED_TRACE(para);
        // Starts from the intact event each time, so exactly one value is bad and a refusal can be
        // put down to it.
        const std::string texto = mdfeteste::Trocar(kEventoPagamento, de, para);
        EXPECT_TRUE(EventoLido(texto).empty());
        EXPECT_TRUE(EventoLido(Prefixado(texto)).empty());
    }
}
