// pcnEventoNFe.cpp - NF-e events: model, batch request and answer reader.
#include "fiscal/nfe/pcnEventoNFe.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <variant>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/ZOVaNFeIni.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnProcNFe.h"

using namespace pcnMensagem;

// Used by GerarXML as xCondUso when a correction letter carries no text of its own. It goes into
// the XML literally, so a change of wording here changes each such event.
const char *const kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

namespace
{
// One row per event type, holding two texts that must not be mixed: desc becomes the content of
// descEvento in the XML, titulo is meant for people and may carry accents.
struct TDescricao
{
    TpcnTpEvento tipo;
    const char *desc;   // descEvento as written
    const char *titulo; // the printed title
};

// Changing a desc changes the XML that GerarXML produces. It writes descEvento with bounds of 4 to
// 60 characters, and "EPEC" sits exactly at the lower one.
constexpr TDescricao kDescricoes[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teCancSubst, "Cancelamento por substituicao", "Cancelamento por substituicao"},
    {teEPECNFe, "EPEC", "EPEC"},
    {tePedProrrog1, "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
    {tePedProrrog2, "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teRegistroCTe, "CT-e Autorizado para NF-e", "CT-e Autorizado para NF-e"},
    {teVistoriaSuframa, "Vistoria SUFRAMA", "Vistoria SUFRAMA"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
     "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    // Members of the other document kinds.
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado",
     "Registro de Passagem para NF-e Cancelado"},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", "Registro de Passagem para NF-e RFID"},
    {teCTeCancelado, "CT-e Cancelado", "CT-e Cancelado"},
    {teMDFeCancelado, "MDF-e Cancelado", "MDF-e Cancelado"},
    {teMDFeCancelado2, "MDF-e Cancelado", "MDF-e Cancelado"},
    {teEventoFiscoPP1, "Evento Fisco", "Evento Fisco"},
    {teEventoFiscoPP2, "Evento Fisco", "Evento Fisco"},
    {teEventoFiscoCPP1, "Evento Fisco", "Evento Fisco"},
    {teEventoFiscoCPP2, "Evento Fisco", "Evento Fisco"},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teCTeAutorizado, "CT-e Autorizado", "CT-e Autorizado"},
    {teMDFeAutorizado, "MDF-e Autorizado", "MDF-e Autorizado"},
    {teMDFeAutorizado2, "MDF-e Autorizado", "MDF-e Autorizado"},
};

const TDescricao *descricao(TpcnTpEvento t)
{
    // The first row with the type wins, and the order of the rows has no other effect. Callers
    // must handle nullptr, which stands for a type without a row.
    for (const auto &d : kDescricoes)
        if (d.tipo == t)
            return &d;
    return nullptr;
}

// These four events are declared by the recipient of the goods, not by the issuer. GerarXML relies
// on this when it decides whether the author may be taken as the CPF held in the access key.
bool manifestacao(TpcnTpEvento t)
{
    return t == teManifDestConfirmacao || t == teManifDestCiencia || t == teManifDestDesconhecimento ||
           t == teManifDestOperNaoRealizada;
}

// Digits and the letters of an alphanumeric CNPJ, upper case.
std::string documento(std::string_view s)
{
    // Punctuation and blanks are dropped, so "12.345.678/0001-95" becomes "12345678000195". Length
    // tests on the result therefore tell a CNPJ (14) from a CPF (11), however it was typed.
    std::string r;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            r += char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// The date itself is passed to GetUTC along with the state, so the offset appended is the one for
// that moment and not for the current time.
std::string comFuso(TDateTime dh, int cUF)
{
    return DateTimeTodh(dh) + GetUTC(CodigoParaUF(cUF), dh);
}

// An absent amount is 0; one that cannot be read is refused, naming where it stood.
Currency valorLido(const std::string &texto, const std::string &onde)
{
    // The comma is turned into a point before parsing, so "1500,25" and "1500.25" give the same
    // amount. An empty or blank text returns before the parser sees it, which keeps "absent" apart
    // from "unreadable".
    const std::string t = Trim(texto);
    if (t.empty())
        return Currency();
    const auto v = Currency::tryFromText(StringReplace(t, ",", "."));
    if (!v)
        throw EventoException("Valor inválido em " + onde + ": \"" + t + "\"");
    return *v;
}

// The element is fetched as text and not as a number, so that valorLido can refuse an unreadable
// content and quote it in the message.
Currency moeda(TLeitor &l, std::string_view tag)
{
    return valorLido(l.rCampo(tcEsp, tag).texto(), std::string(tag));
}

// StrToTpEventoNFe returns the first member of its table for an unknown code. Replacing that by
// teNaoMapeado keeps an event of an unknown type from passing for a known one; it is read, not
// refused.
TpcnTpEvento tipoNFe(const std::string &codigo)
{
    bool ok = false;
    const TpcnTpEvento t = StrToTpEventoNFe(ok, Trim(codigo));
    return ok ? t : teNaoMapeado;
}

// An absent code takes the default; a code the model has no member for is refused, never read as another one.
template <class E>
E codigo(E (*conv)(bool &, std::string_view), const char *campo, const std::string &texto, E padrao)
{
    // Absent and unknown are kept apart here: a blank text gives padrao, an unknown one throws. In
    // LerFromIni the exception reaches the caller, while TRetEventoNFe::LerXml turns it into a
    // false result.
    if (Trim(texto).empty())
        return padrao;
    bool ok = false;
    const E e = conv(ok, Trim(texto));
    if (!ok)
        throw EventoException(std::string("Código inválido em ") + campo + ": \"" + texto + "\"");
    return e;
}

// nivel is the depth at which Signature is looked for, under the group the reader extracted one
// level above. Without a signature s keeps its values, and an empty URI later tells GerarXML to
// write none.
void lerAssinatura(TLeitor &l, int nivel, TSignature &s)
{
    if (l.rExtrai(nivel, "Signature").empty())
        return;
    s.URI = l.rAtributo("URI", "Reference").texto();
    s.DigestValue = Texto(l, "DigestValue");
    s.SignatureValue = Texto(l, "SignatureValue");
    s.X509Certificate = Texto(l, "X509Certificate");
}
} // namespace

std::string DescricaoEvento(TpcnTpEvento t)
{
    // A type without a row gives "", whereas DescricaoTipoEvento answers the same case with a text
    // fit for printing.
    const TDescricao *d = descricao(t);
    return d ? d->desc : "";
}

// ----- the event --------------------------------------------------------------------------------------------------

int TInfEvento::cOrgao() const
{
    // An explicitly set agency wins; 0 means "not set" and lets the access key decide. Callers
    // that need the effective code must come through here and not read the field.
    if (fcOrgao != 0)
        return fcOrgao;
    // The first two digits of an access key are the code of the issuer's state: a key starting
    // with "35" gives 35. The key is used as stored, so one that starts with letters or is shorter
    // than two characters gives 0. The digit tests also keep std::stoi from throwing.
    const std::string uf = chNFe.substr(0, 2);
    return uf.size() == 2 && std::isdigit((unsigned char)uf[0]) && std::isdigit((unsigned char)uf[1]) ? std::stoi(uf)
                                                                                                      : 0;
}

std::string TInfEvento::DescEvento() const
{
    return DescricaoEvento(tpEvento);
}

std::string TInfEvento::TipoEvento() const
{
    // teNaoMapeado only marks a code that was not recognised, so it is given as empty text and not
    // handed to the converter.
    return tpEvento == teNaoMapeado ? std::string() : TpEventoToStr(tpEvento);
}

std::string TInfEvento::DescricaoTipoEvento(TpcnTpEvento t)
{
    const TDescricao *d = descricao(t);
    return d ? d->titulo : "Não Definido";
}

// ----- the batch --------------------------------------------------------------------------------------------------

bool TEventoNFe::GerarXML()
{
    // The generator is a member and keeps its text and alerts between calls. Both are emptied
    // first, otherwise a second call would append to the first document and count its old alerts.
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.Clear();
    // The namespace is declared on envEvento and again on each evento, so that an evento taken out
    // of the batch as a fragment still carries it.
    const std::string ns = std::string("xmlns=\"") + NAME_SPACE_NFE + "\"";
    g.wGrupo("envEvento " + ns + " versao=\"" + Versao + "\"");
    g.wCampo(tcInt, "HP03", "idLote", 1, 15, 1, idLote, "Numero do Lote");
    for (size_t i = 0; i < Evento.Count(); ++i)
    {
        auto &item = Evento[i];
        TInfEvento &ev = item.InfEvento;
        const std::string chave = documento(ev.chNFe);
        // The id is rebuilt from the type, the key and the sequence and stored back in the model,
        // so an id set by the caller is overwritten. The parts are 2 for "ID", 6 for the type, 44
        // for the key and 2 for the sequence: 54 characters, the minimum tested below. Sequence 1
        // is written as "01".
        ev.id = "ID" + TpEventoToStr(ev.tpEvento) + chave + IntToStrZero(ev.nSeqEvento, 2);

        g.wGrupo("evento " + ns + " versao=\"" + Versao + "\"");
        g.wGrupo("infEvento Id=\"" + ev.id + "\"");
        if (ev.id.size() < 54)
            g.wAlerta("HP07", "ID", "", "ID de Evento inválido");
        g.wCampo(tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao());
        g.wCampo(tcStr, "HP09", "tpAmb", 1, 1, 1, TpAmbToStr(ev.tpAmb), "Identificação do Ambiente");

        // Without an author of its own the event is signed for by the issuer, whose CNPJ stands at
        // positions 6 to 19 of the key, counted from 0. The std::min matters for a short key:
        // substr throws when its start lies beyond the end.
        std::string autor = documento(ev.CNPJ);
        if (autor.empty())
            autor = chave.substr(std::min<size_t>(6, chave.size()), 14);
        // Positions 22 to 24 of the key hold the series. A key too short to contain them counts as
        // series 0, which lies outside the range tested next.
        const int serie = chave.size() >= 25 ? StrToIntDef(chave.substr(22, 3), 0) : 0;
        // In series 910 to 969 an 11-digit CPF fills the 14-digit field with three zeros in front:
        // "00011122233344" becomes "11122233344". The step has to come before the length tests
        // below, which choose between the CNPJ and CPF elements. Recipient events are left out,
        // because their author has nothing to do with the issuer in the key.
        if (autor.size() == 14 && serie >= 910 && serie <= 969 && !manifestacao(ev.tpEvento))
            autor = autor.substr(3, 11); // the issuer's CPF in the key's CNPJ field
        if (autor.size() == 14)
        {
            g.wCampo(tcStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
            if (!pcn::ValidarCNPJ(autor))
                g.wAlerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
        }
        else if (autor.size() == 11)
        {
            g.wCampo(tcStr, "HP11", "CPF", 11, 11, 1, autor, "CPF");
            if (!pcn::ValidarCPF(autor))
                g.wAlerta("HP11", "CPF", "CPF", "Conteúdo inválido");
        }
        g.wCampo(tcStr, "HP12", "chNFe", 44, 44, 1, chave, "Chave do DFe");
        // The alert does not stop the generation. The document is completed anyway, and only the
        // result of the method shows that something was noted.
        if (!ValidarChave(chave))
            g.wAlerta("HP12", "chNFe", "Chave do DFe", "Chave de NFe inválida");
        g.wCampo(tcStr, "HP13", "dhEvento", 1, 50, 1, comFuso(ev.dhEvento, ev.cOrgao()));
        // The offset follows the effective agency, including one derived from the key when none
        // was set.
        g.wCampo(tcInt, "HP14", "tpEvento", 6, 6, 1, StrToIntDef(TpEventoToStr(ev.tpEvento), 0));
        g.wCampo(tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
        g.wCampo(tcStr, "HP16", "verEvento", 1, 4, 1, Versao);

        TDetEvento &d = ev.detEvento;
        g.wGrupo("detEvento versao=\"" + Versao + "\"");
        g.wCampo(tcStr, "HP19", "descEvento", 4, 60, 1, ev.DescEvento());
        // Each case writes only the fields its event type has, in the order the layout demands,
        // since the schemas define sequences. A type without a case gets a detEvento holding just
        // descEvento.
        switch (ev.tpEvento)
        {
        case teCCe:
            g.wCampo(tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
            g.wCampo(tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso().empty() ? kCondicaoUsoCCe : d.xCondUso());
            break;
        case teCancelamento:
            g.wCampo(tcStr, "HP20", "nProt", 15, 15, 1, d.nProt);
            g.wCampo(tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
            break;
        case teManifDestOperNaoRealizada: g.wCampo(tcStr, "HP21", "xJust", 15, 255, 1, d.xJust); break;
        case teEPECNFe:
        {
            g.wCampo(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
            g.wCampo(tcStr, "P21", "tpAutor", 1, 1, 1, TipoAutorToStr(d.tpAutor));
            g.wCampo(tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
            g.wCampo(tcStr, "P23", "dhEmi", 1, 50, 1, comFuso(d.dhEmi, d.cOrgaoAutor));
            g.wCampo(tcStr, "P24", "tpNF", 1, 1, 1, tpNFToStr(d.tpNF));
            g.wCampo(tcStr, "P25", "IE", 2, 14, 1, d.IE);
            // Writes exactly one kind of identification. A foreign id, or the state "EX", takes
            // precedence, and then a CNPJCPF that is also filled in is ignored. Both model
            // branches below share this block.
            auto identificacao = [&] {
                if (!d.dest.idEstrangeiro.empty() || d.dest.UF == "EX")
                {
                    g.wCampo(tcStr, "P30", "idEstrangeiro", 5, 20, 1, d.dest.idEstrangeiro);
                    return;
                }
                const std::string doc = documento(d.dest.CNPJCPF);
                if (doc.size() == 14)
                {
                    g.wCampo(tcStr, "P28", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)");
                    if (!pcn::ValidarCNPJ(doc))
                        g.wAlerta("P28", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
                }
                else if (doc.size() == 11)
                {
                    g.wCampo(tcStr, "P29", "CPF", 11, 11, 1, doc);
                    if (!pcn::ValidarCPF(doc))
                        g.wAlerta("P29", "CPF", "", "Conteúdo inválido");
                }
            };
            // comST is false for the layout without the substitution total, where vST is left out
            // altogether and not written as zero.
            auto valores = [&](bool comST) {
                g.wCampo(tcDe2, "P32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e");
                g.wCampo(tcDe2, "P33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
                if (comST)
                    g.wCampo(tcDe2, "P34", "vST", 1, 15, 1, d.vST, "Valor TOTAL Icms substituição Tributária");
            };
            // Positions 20 and 21 of the key are the document model. For 55 the recipient is
            // mandatory and the totals are written inside dest, with vST. Otherwise dest is
            // optional and the totals follow it as siblings, so moving the valores call changes
            // the structure of the XML.
            if (chave.size() >= 22 && chave.substr(20, 2) == "55")
            {
                g.wGrupo("dest");
                g.wCampo(tcStr, "P27", "UF", 2, 2, 1, d.dest.UF);
                identificacao();
                if (!d.dest.IE.empty())
                    g.wCampo(tcStr, "P31", "IE", 2, 14, 1, d.dest.IE);
                valores(true);
                g.wGrupo("/dest");
            }
            else
            {
                // The group is opened only when there is both a state and an identification to put
                // in it, so an unidentified consumer leaves no partly filled dest behind.
                if (!d.dest.UF.empty() && (!d.dest.CNPJCPF.empty() || !d.dest.idEstrangeiro.empty()))
                {
                    g.wGrupo("dest");
                    g.wCampo(tcStr, "P27", "UF", 2, 2, 1, d.dest.UF);
                    identificacao();
                    g.wGrupo("/dest");
                }
                valores(false);
            }
            break;
        }
        case tePedProrrog1:
        case tePedProrrog2:
            g.wCampo(tcStr, "P19", "nProt", 15, 15, 1, d.nProt);
            for (size_t k = 0; k < d.itemPedido.Count(); ++k)
            {
                g.wGrupo("itemPedido numItem=\"" + std::to_string(d.itemPedido[k].numItem) + "\"");
                g.wCampo(tcDe2, "P22", "qtdeItem", 1, 15, 1, d.itemPedido[k].qtdeItem, "***");
                g.wGrupo("/itemPedido");
            }
            break;
        case teCanPedProrrog1:
        case teCanPedProrrog2:
            // The 54 characters required here are those of an event id as built above: the request
            // being cancelled is named by its whole id, with the "ID" prefix.
            g.wCampo(tcStr, "P19", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
            g.wCampo(tcStr, "P20", "nProt", 15, 15, 1, d.nProt);
            break;
        case teCancSubst:
            g.wCampo(tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
            // The author type is the literal 1 for this event; d.tpAutor has no influence on it.
            g.wCampo(tcInt, "HP21", "tpAutor", 1, 1, 1, 1);
            g.wCampo(tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic);
            g.wCampo(tcStr, "HP23", "nProt", 15, 15, 1, d.nProt);
            g.wCampo(tcStr, "HP30", "xJust", 15, 255, 1, d.xJust);
            g.wCampo(tcStr, "HP31", "chNFeRef", 44, 44, 1, documento(d.chNFeRef), "Chave do DFe");
            if (!ValidarChave(d.chNFeRef))
                g.wAlerta("HP31", "chNFeRef", "Chave do DFe", "Chave de NFe Refenciada inválida");
            break;
        default: break;
        }
        g.wGrupo("/detEvento");
        g.wGrupo("/infEvento");
        // A new event has no URI and goes out unsigned. One that was read with its signature gets
        // it back as a sibling of infEvento, inside evento.
        if (!item.signature.URI.empty())
        {
            // The signature has a generator of its own, so the indentation option must be copied
            // before GerarXML runs; its finished text is then inserted unchanged.
            item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
            item.signature.GerarXML();
            g.wTexto(item.signature.Gerador.ArquivoFormatoXML);
        }
        g.wGrupo("/evento");
    }
    g.wGrupo("/envEvento");
    // The result is false as soon as one alert was noted, but the complete text is in
    // Gerador.ArquivoFormatoXML either way.
    return g.ListaDeAlertas.Count() == 0;
}

// Correction, cancellation and recipient events are named after the batch number; EPEC and the
// extension events after the access key of the first event in the list. With idLote 7, teCCe gives
// "7-cce.xml". The type comes from the argument, not from the events held.
std::string TEventoNFe::ObterNomeArquivo(TpcnTpEvento tpEvento) const
{
    const std::string chave = Evento.Count() ? documento(Evento[0].InfEvento.chNFe) : std::string();
    switch (tpEvento)
    {
    case teCCe: return std::to_string(idLote) + "-cce.xml";
    case teCancelamento:
    case teCancSubst: return std::to_string(idLote) + "-can-eve.xml";
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: return std::to_string(idLote) + "-man-des.xml";
    case teEPECNFe: return chave + "-ped-epec.xml";
    case tePedProrrog1:
    case tePedProrrog2: return chave + "-ped-prorr.xml";
    case teCanPedProrrog1:
    case teCanPedProrrog2: return chave + "-can-prorr.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
    }
}

bool TEventoNFe::LerXML(const std::string &CaminhoArquivo)
{
    // Binary mode hands the bytes over without line end translation, so the text reaches the
    // parser and the XML field as stored. A file that cannot be opened throws, whereas content
    // that cannot be read returns false.
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f)
        throw EventoException("Arquivo: " + CaminhoArquivo + " não encontrado.");
    std::ostringstream o;
    o << f.rdbuf();
    return LerXMLFromString(o.str());
}

bool TEventoNFe::LerXMLFromString(const std::string &axml)
{
    // Parsing is left to the answer reader, working on a local object. The list is touched only
    // after it succeeds, and the new event is appended, so several files can be read one after
    // another into the same batch.
    TRetEventoNFe r;
    r.Leitor.Arquivo = axml;
    // A refused event leaves nothing in the list.
    if (!r.LerXml())
        return false;
    auto &item = Evento.New();
    // The text is kept as received and not as l.Leitor holds it, because LerXml replaces its own
    // copy by the normal form.
    item.XML = axml;
    TInfEvento &e = item.InfEvento;
    const TInfEvento &l = r.InfEvento;
    e.id = l.id;
    // The getter returns the effective agency, so one derived from the key becomes an explicit
    // value in the new event.
    e.setcOrgao(l.cOrgao());
    e.tpAmb = l.tpAmb;
    e.CNPJ = l.CNPJ;
    e.chNFe = l.chNFe;
    e.dhEvento = l.dhEvento;
    e.tpEvento = l.tpEvento;
    e.nSeqEvento = l.nSeqEvento;
    e.versaoEvento = l.versaoEvento;
    TDetEvento &d = e.detEvento;
    const TDetEvento &ld = l.detEvento;
    d.descEvento = ld.descEvento;
    d.xCorrecao = ld.xCorrecao;
    d.setxCondUso(ld.xCondUso());
    d.nProt = ld.nProt;
    d.xJust = ld.xJust;
    d.chNFeRef = ld.chNFeRef;
    d.cOrgaoAutor = ld.cOrgaoAutor;
    d.tpAutor = ld.tpAutor;
    d.verAplic = ld.verAplic;
    d.dhEmi = ld.dhEmi;
    d.tpNF = ld.tpNF;
    d.IE = ld.IE;
    d.dest = ld.dest;
    d.vNF = ld.vNF;
    d.vICMS = ld.vICMS;
    d.vST = ld.vST;
    item.signature.Assign(r.signature);
    // The text read holds a single event, so the first answer is taken as belonging to it. A bare
    // event without an answer leaves RetInfEvento at its initial values.
    if (r.retEvento.Count() > 0)
    {
        const TRetInfEvento &a = r.retEvento[0].RetInfEvento;
        TRetInfEvento &b = item.RetInfEvento;
        b.Id = a.Id;
        b.tpAmb = a.tpAmb;
        b.verAplic = a.verAplic;
        b.cOrgao = a.cOrgao;
        b.cStat = a.cStat;
        b.xMotivo = a.xMotivo;
        b.chNFe = a.chNFe;
        b.tpEvento = a.tpEvento;
        b.xEvento = a.xEvento;
        b.nSeqEvento = a.nSeqEvento;
        b.cOrgaoAutor = a.cOrgaoAutor;
        b.CNPJDest = a.CNPJDest;
        b.emailDest = a.emailDest;
        b.dhRegEvento = a.dhRegEvento;
        b.nProt = a.nProt;
        b.XML = a.XML;
    }
    return true;
}

bool TEventoNFe::LerFromIni(const std::string &AIniString, bool CCe)
{
    TZOVaIniFile ini;
    ini.SetText(CarregarTextoIni(AIniString));
    // Unlike the XML readers, which append, this reading replaces the whole list.
    Evento.Clear();
    auto ler = [&](const std::string &s, const char *k, const std::string &padrao) {
        return ini.ReadString(s, k, padrao);
    };
    // An absent or empty key takes its default; a value that cannot be read stops the reading.
    auto invalido = [](const std::string &s, const char *k, const std::string &t) {
        return EventoException("Valor inválido em [" + s + "] " + k + ": \"" + t + "\"");
    };
    // from_chars must consume the whole text: "12" is accepted, while "12a", "+12" and a number
    // too large for int are refused with the section and key named.
    auto inteiro = [&](const std::string &s, const char *k, int padrao) {
        const std::string t = Trim(ler(s, k, ""));
        if (t.empty())
            return padrao;
        int v = 0;
        const auto lido = std::from_chars(t.data(), t.data() + t.size(), v);
        if (lido.ec != std::errc() || lido.ptr != t.data() + t.size())
            throw invalido(s, k, t);
        return v;
    };
    auto valor = [&](const std::string &s, const char *k) { return valorLido(ler(s, k, ""), "[" + s + "] " + k); };
    auto dataHora = [&](const std::string &s, const char *k) {
        // Dashes become slashes before the conversion, so "2024-01-31" and "2024/01/31" are
        // treated alike. An empty key gives a default TDateTime instead of an error.
        const std::string t = StringReplace(Trim(ler(s, k, "")), "-", "/");
        return t.empty() ? TDateTime() : StrToDateTime(t);
    };
    idLote = inteiro("CCE", "idLote", 0);
    // The value from CCE serves as the default for EVENTO, so EVENTO wins when both are present.
    // With 5 in CCE and 7 in EVENTO the batch is 7; without the second it stays 5.
    idLote = inteiro("EVENTO", "idLote", idLote);
    for (int i = 1; i <= 999; ++i)
    {
        const std::string s = "EVENTO" + IntToStrZero(i, 3);
        // Sections run from EVENTO001 upwards, and the first one without a key ends the reading.
        // They must be numbered without gaps: if EVENTO002 is missing, EVENTO003 is not looked at.
        const std::string chave = Trim(ler(s, "chNFe", "FIM"));
        if (chave.empty() || chave == "FIM")
            break;
        TInfEvento &e = Evento.New().InfEvento;
        e.chNFe = chave;
        e.setcOrgao(inteiro(s, "cOrgao", 0));
        e.CNPJ = ler(s, "CNPJ", "");
        e.dhEvento = dataHora(s, "dhEvento");
        // With CCe set every section is a correction letter and its tpEvento key is not even read.
        e.tpEvento = CCe ? teCCe : tipoNFe(ler(s, "tpEvento", ""));
        e.nSeqEvento = inteiro(s, "nSeqEvento", 1);
        e.versaoEvento = ler(s, "versaoEvento", "1.00");
        TDetEvento &d = e.detEvento;
        if (e.tpEvento == teEPECNFe)
        {
            d.cOrgaoAutor = inteiro(s, "cOrgaoAutor", 0);
            d.tpAutor = codigo(StrToTipoAutor, "tpAutor", ler(s, "tpAutor", "1"), taEmpresaEmitente);
            d.verAplic = ler(s, "verAplic", "1.0");
            d.dhEmi = dataHora(s, "dhEmi");
            d.tpNF = codigo(StrToTpNF, "tpNF", ler(s, "tpNF", "1"), tnSaida);
            d.IE = ler(s, "IE", "");
            // The recipient comes from the one DEST section, which has no number, so all EPEC
            // events of the same text receive the same recipient.
            d.dest.UF = ler("DEST", "DestUF", "");
            d.dest.CNPJCPF = ler("DEST", "DestCNPJCPF", "");
            d.dest.IE = ler("DEST", "DestIE", "");
            d.vNF = valor(s, "vNF");
            d.vICMS = valor(s, "vICMS");
            d.vST = valor(s, "vST");
        }
        else
        {
            d.xCorrecao = ler(s, "xCorrecao", "");
            d.setxCondUso(ler(s, "xCondUso", ""));
            d.nProt = ler(s, "nProt", "");
            d.xJust = ler(s, "xJust", "");
            d.cOrgaoAutor = inteiro(s, "cOrgaoAutor", 0);
            d.verAplic = ler(s, "verAplic", "1.0");
            d.chNFeRef = ler(s, "chNFeRef", "");
        }
    }
    return true;
}

// ----- the answer -------------------------------------------------------------------------------------------------

bool TRetEventoNFe::LerXml()
{
    bool resultado = false;
    try
    {
        TLeitor &l = Leitor;
        // A stored event is outside XML as an answer is: only its normal form is read.
        l.Arquivo = FormaNormal(l.Arquivo);
        // The search starts from the whole document. From here on each successful rExtrai moves
        // the reader to the group found, and the field reads that follow apply to that group.
        l.Grupo = l.Arquivo;
        if (!l.rExtrai(1, "evento").empty())
        {
            if (!l.rExtrai(2, "infEvento").empty())
            {
                TInfEvento &e = InfEvento;
                e.id = l.rAtributo("Id").texto();
                e.setcOrgao(Inteiro(l, "cOrgao"));
                e.tpAmb = Ambiente(l);
                e.CNPJ = l.rCampoCNPJCPF();
                e.chNFe = Texto(l, "chNFe");
                e.dhEvento = DataHora(l, "dhEvento");
                // An unknown type does not make the reading fail; the event is kept as
                // teNaoMapeado, and its remaining fields are still filled.
                e.tpEvento = tipoNFe(Texto(l, "tpEvento"));
                e.nSeqEvento = Inteiro(l, "nSeqEvento");
                const TValor v = l.rCampo(tcDe2, "verEvento");
                // The value may hold something other than a double; get_if then gives nullptr and
                // the version is taken as 0 instead of throwing.
                const double *ver = std::get_if<double>(&v.dado());
                std::ostringstream numero; // "1.00" is kept as the number it stands for, "1"
                numero << (ver ? *ver : 0.0);
                e.versaoEvento = numero.str();
                if (!l.rExtrai(3, "detEvento").empty())
                {
                    TDetEvento &d = e.detEvento;
                    d.versao = l.rAtributo("versao").texto();
                    d.descEvento = Texto(l, "descEvento");
                    d.xCorrecao = Texto(l, "xCorrecao");
                    d.setxCondUso(Texto(l, "xCondUso"));
                    d.nProt = Texto(l, "nProt");
                    d.xJust = Texto(l, "xJust");
                    d.chNFeRef = Texto(l, "chNFeRef");
                    d.cOrgaoAutor = Inteiro(l, "cOrgaoAutor");
                    d.tpAutor = codigo(StrToTipoAutor, "tpAutor", Texto(l, "tpAutor"), taEmpresaEmitente);
                    d.verAplic = Texto(l, "verAplic");
                    d.dhEmi = DataHora(l, "dhEmi");
                    d.tpNF = codigo(StrToTpNF, "tpNF", Texto(l, "tpNF"), tnSaida);
                    // The issuer's IE has to be read before dest is extracted. Afterwards the same
                    // tag name is looked up inside dest and yields the recipient's.
                    d.IE = Texto(l, "IE");
                    if (!l.rExtrai(4, "dest").empty())
                    {
                        d.dest.UF = Texto(l, "UF");
                        d.dest.CNPJCPF = l.rCampoCNPJCPF();
                        d.dest.idEstrangeiro = Texto(l, "idEstrangeiro");
                        d.dest.IE = Texto(l, "IE");
                        d.vNF = moeda(l, "vNF");
                        d.vICMS = moeda(l, "vICMS");
                        d.vST = moeda(l, "vST");
                    }
                }
            }
            // The signature is a sibling of infEvento, hence level 2 again, directly under evento.
            lerAssinatura(l, 2, signature);
            resultado = true;
        }

        // Two shapes of answer are accepted: the reply to a batch, or the single retEvento stored
        // beside its event. The second is tried only when the first is absent. With neither, the
        // result tells whether an event was found, so a bare event is valid and an unrelated XML
        // is not.
        if (l.rExtrai(1, "retEnvEvento").empty() && l.rExtrai(1, "retEvento").empty())
            return resultado;
        versao = l.rAtributo("versao").texto();
        idLote = Inteiro(l, "idLote");
        tpAmb = Ambiente(l);
        verAplic = Texto(l, "verAplic");
        cOrgao = Inteiro(l, "cOrgao");
        cStat = Inteiro(l, "cStat");
        xMotivo = Texto(l, "xMotivo");
        // The last argument is the 1-based occurrence, so the loop takes each infEvento of the
        // answer and ends at the first number not found. The batch fields above must be read
        // before it, because their names, such as cStat and xMotivo, recur inside each infEvento.
        for (int i = 1; !l.rExtrai(2, "infEvento", "", i).empty(); ++i)
        {
            TRetInfEvento &r = retEvento.New().RetInfEvento;
            r.XML = l.Grupo;
            r.Id = l.rAtributo("Id").texto();
            r.tpAmb = Ambiente(l);
            r.verAplic = Texto(l, "verAplic");
            r.cOrgao = Inteiro(l, "cOrgao");
            r.cStat = Inteiro(l, "cStat");
            r.xMotivo = Texto(l, "xMotivo");
            r.chNFe = Texto(l, "chNFe");
            r.tpEvento = tipoNFe(Texto(l, "tpEvento"));
            r.xEvento = Texto(l, "xEvento");
            r.nSeqEvento = Inteiro(l, "nSeqEvento");
            r.CNPJDest = Texto(l, "CNPJDest");
            // The recipient may be a person: CNPJDest then holds the CPF, and its length tells the
            // two apart.
            if (r.CNPJDest.empty())
                r.CNPJDest = Texto(l, "CPFDest");
            r.emailDest = Texto(l, "emailDest");
            r.cOrgaoAutor = Inteiro(l, "cOrgaoAutor");
            r.dhRegEvento = DataHora(l, "dhRegEvento");
            r.nProt = Texto(l, "nProt");
            // The tag can occur several times, so the group's text is scanned directly. 11 is the
            // length of "<chNFePend>", which puts ini on the first character of the key; an
            // unclosed tag ends the scan.
            const std::string grupo = l.Grupo;
            for (size_t p = grupo.find("<chNFePend>"); p != std::string::npos; p = grupo.find("<chNFePend>", p + 1))
            {
                const size_t ini = p + 11, fim = grupo.find("</chNFePend>", ini);
                if (fim == std::string::npos)
                    break;
                r.chNFePend.New().ChavePend = Trim(grupo.substr(ini, fim - ini));
            }
        }
        return true;
    }
    catch (const std::exception &)
    {
        // Refused amounts and codes arrive here as exceptions and become false. Fields filled
        // before the failure stay as they are, so the object must not be used after a false
        // result.
        return false;
    }
}
