// pmdfeEventoMDFe.cpp - MDF-e events.
#include "fiscal/mdfe/pmdfeEventoMDFe.h"

#include <fstream>
#include <sstream>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"
#include "fiscal/mdfe/pmdfeLeitura.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"
#include "fiscal/mdfe/pmdfeRetEnvMDFe.h"

namespace pmdfe
{

namespace
{
// The detail group of each event type: its element, its description's identifier and size, its rows.
struct TDetalheMDFe
{
    // The key GerarDetalhe searches by; a type without a row in kDetalhes gets no detail group.
    TpcnTpEvento tipo;
    const char *grupo;
    const char *idDescricao;
    // Equals the length of the text DescEvento gives for the type: "Cancelamento" has 12
    // characters, "Inclusao Condutor" 17, "Pagamento Operacao MDF-e" 24. A longer text in
    // kDescricoes needs a larger number here.
    int16_t maximoDescricao;
    // Selects the rows GerarCamposMDFe writes, and in GerarDetalhe also the wrapper group and the
    // lists that go with them.
    TEventoDetalheMDFe parte;
};
constexpr TDetalheMDFe kDetalhes[] = {
    {teCancelamento, "evCancMDFe", "EP02", 12, edmCancelamento},
    {teEncerramento, "evEncMDFe", "EP02", 12, edmEncerramento},
    {teInclusaoCondutor, "evIncCondutorMDFe", "EP02", 17, edmInclusaoCondutor},
    {teInclusaoDFe, "evIncDFeMDFe", "HP02", 13, edmInclusaoDFe},
    {tePagamentoOperacao, "evPagtoOperMDFe", "HP02", 24, edmPagamento},
};

// The rows of an event group (no element of theirs has a time zone).
template <class G>
void GerarCamposEvento(TGerador &g, const G &v, int parte = -1)
{
    // The 3.0 is fixed, so TEventoMDFe::Versao has no effect on these rows. The default parte of
    // -1 serves the groups that are not split by event type, such as infDoc and infViagens.
    GerarCamposMDFe(g, v, 3.0, parte, false, [](TDateTime) { return std::string(); });
}

// Writes one infPag for each entry, by hand because it holds a choice of identifier and nested
// lists. The order of the calls is the order of the elements in the XML.
void GerarInfPagEvento(TGerador &g, const TinfPagCollection &lista)
{
    for (size_t i = 0; i < lista.Count(); ++i)
    {
        const auto &p = lista[i];
        g.wGrupo("infPag");
        g.wCampo(tcStr, "#", "xNome", 2, 60, 0, p.xNome, "Razão Social ou Nome");
        // The foreign identifier wins: when both are filled, CNPJCPF is not written.
        if (!p.idEstrangeiro.empty())
            g.wCampo(tcStr, "#", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro");
        else
            g.wCampoCNPJCPF("#", "#", p.CNPJCPF);
        for (size_t c = 0; c < p.Comp.Count(); ++c)
        {
            g.wGrupo("Comp");
            g.wCampo(tcStr, "#", "tpComp", 2, 2, 1, TCompToStr(p.Comp[c].tpComp));
            g.wCampo(tcDe2, "#", "vComp", 1, 15, 1, p.Comp[c].vComp);
            g.wCampo(tcStr, "#", "xComp", 2, 60, 0, p.Comp[c].xComp);
            g.wGrupo("/Comp");
        }
        g.wCampo(tcDe2, "#", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato");
        g.wCampo(tcStr, "#", "indPag", 1, 1, 1, TIndPagToStr(p.indPag));
        // Instalments are written only for ipPrazo; entries left in the list of an ipVista payment
        // stay out of the XML. LerDetalhe applies the same condition when reading.
        if (p.indPag == TIndPag::ipPrazo)
            for (size_t c = 0; c < p.infPrazo.Count(); ++c)
            {
                g.wGrupo("infPrazo");
                g.wCampo(tcInt, "#", "nParcela", 3, 3, 0, p.infPrazo[c].nParcela);
                g.wCampo(tcDat, "#", "dVenc", 10, 10, 0, p.infPrazo[c].dVenc);
                g.wCampo(tcDe2, "#", "vParcela", 1, 15, 1, p.infPrazo[c].vParcela);
                g.wGrupo("/infPrazo");
            }
        GerarInfBanc(g, p.infBanc);
        g.wGrupo("/infPag");
    }
}

// The detail group of the event's type: its description, its rows and the lists it has.
void GerarDetalhe(TGerador &g, const TInfEvento &e)
{
    const TDetalheMDFe *det = nullptr;
    for (const TDetalheMDFe &k : kDetalhes)
        if (k.tipo == e.tpEvento)
            det = &k;
    // No row for the type means an empty detEvento; the caller still writes the surrounding tags.
    if (!det)
        return;
    const TDetEvento &d = e.detEvento;
    g.wGrupo(det->grupo);
    g.wCampo(tcStr, det->idDescricao, "descEvento", 5, det->maximoDescricao, 1, e.DescEvento());
    // The driver's rows need their own condutor group, opened after descEvento, which stays
    // outside it.
    if (det->parte == edmInclusaoCondutor)
        g.wGrupo("condutor");
    GerarCamposEvento(g, d, det->parte);
    if (det->parte == edmInclusaoCondutor)
        g.wGrupo("/condutor");
    if (det->parte == edmInclusaoDFe)
        for (size_t i = 0; i < d.infDoc.Count(); ++i)
        {
            g.wGrupo("infDoc");
            GerarCamposEvento(g, d.infDoc[i]);
            g.wGrupo("/infDoc");
        }
    if (det->parte == edmPagamento)
    {
        // infViagens is a single group and comes before the infPag list.
        g.wGrupo("infViagens");
        GerarCamposEvento(g, d.infViagens);
        g.wGrupo("/infViagens");
        GerarInfPagEvento(g, d.infPag);
    }
    g.wGrupo(std::string("/") + det->grupo);
}

// The n-th (from 1) element <nome ...>...</nome> of a text, tags included; "" when absent.
std::string Enesimo(const std::string &xml, const std::string &nome, int n)
{
    // p is where the next search starts, just past the closing tag of the element before. In
    // "<a>1</a><a>2</a>" the first element ends at 8, so for n = 2 the search goes on from 8 and
    // returns "<a>2</a>". An element that contains another of the same name would end at the inner
    // closing tag.
    size_t p = 0;
    for (int i = 1;; ++i)
    {
        size_t a = xml.find("<" + nome + ">", p);
        const size_t b = xml.find("<" + nome + " ", p);
        // npos is the largest size_t, so the minimum picks whichever form was found, with or
        // without attributes. Looking for ">" or a space after the name keeps longer names with
        // the same beginning from matching.
        a = std::min(a, b);
        if (a == std::string::npos)
            return {};
        const std::string fim = "</" + nome + ">";
        const size_t f = xml.find(fim, a);
        if (f == std::string::npos)
            return {};
        if (i == n)
            return xml.substr(a, f + fim.size() - a);
        p = f + fim.size();
    }
}
} // namespace

int TInfEvento::cOrgaoEfetivo() const
{
    // An explicit cOrgao wins; otherwise the state comes from the first two characters of the key,
    // so a key starting with 35 gives 35.
    if (cOrgao != 0)
        return cOrgao;
    const std::string uf = chMDFe.substr(0, std::min<size_t>(2, chMDFe.size()));
    // An empty or non-numeric prefix gives 0; std::stoi would throw on it.
    return StrIsNumber(uf) && !uf.empty() ? std::stoi(uf) : 0;
}

std::string TInfEvento::TipoEvento() const
{
    // Empty for a type the MDF-e does not have, which makes the Id built in GerarXML too short and
    // raises its alert.
    return TpEventoMDFeToStr(tpEvento);
}

namespace
{
// The short description and the report's title of each event type; an empty title is the description itself.
struct TDescricaoEvento
{
    TpcnTpEvento tipo;
    const char *descricao, *titulo;
};
// Also covers events of other documents, as TpcnTpEvento is shared with them. descricao goes into
// the XML through DescEvento, titulo serves DescricaoTipoEvento. Some texts occur twice ("EPEC",
// "MDF-e Cancelado"), so a type cannot be found from its text.
constexpr TDescricaoEvento kDescricoes[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DO MDF-e"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teEPECNFe, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroCTe, "CT-e Autorizado para NF-e", ""},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", ""},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", ""},
    {teCTeCancelado, "CT-e Cancelado", ""},
    {teMDFeCancelado, "MDF-e Cancelado", ""},
    {teMDFeCancelado2, "MDF-e Cancelado", ""},
    {teVistoriaSuframa, "Vistoria SUFRAMA", ""},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", ""},
    {teCTeAutorizado, "CT-e Autorizado", ""},
    {teMDFeAutorizado, "MDF-e Autorizado", ""},
    {teMDFeAutorizado2, "MDF-e Autorizado", ""},
    {teInclusaoDFe, "Inclusao DF-e", "INCLUSAO DF-e"},
    {tePagamentoOperacao, "Pagamento Operacao MDF-e", ""},
};

// The pointer refers to the constant table, so it stays valid and must not be freed; it is null
// for a type without a row.
const TDescricaoEvento *DescricaoDe(TpcnTpEvento t)
{
    for (const TDescricaoEvento &d : kDescricoes)
        if (d.tipo == t)
            return &d;
    return nullptr;
}
} // namespace

std::string TInfEvento::DescEvento() const
{
    const TDescricaoEvento *d = DescricaoDe(tpEvento);
    return d ? d->descricao : std::string();
}

std::string TInfEvento::DescricaoTipoEvento(TpcnTpEvento t)
{
    const TDescricaoEvento *d = DescricaoDe(t);
    if (!d)
        return "Não Definido";
    // Tests the first character of the title: teMDFeAutorizado has an empty one and gives "MDF-e
    // Autorizado".
    return *d->titulo ? d->titulo : d->descricao;
}

// Writes only the first event of the list, which must have been added before the call. The event's
// Id is replaced by one built from its data, and false means that alerts were raised, not that no
// XML was made.
bool TEventoMDFe::GerarXML()
{
    TGerador &g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.Clear();
    g.TagNivel.clear();
    TInfEventoCollectionItem &item = Evento.Items(0);
    TInfEvento &e = item.InfEvento;
    // The cleaned key is used for the Id, the series and the chMDFe element, so they agree;
    // e.chMDFe itself stays as given.
    const std::string chave = UpperCase(OnlyAlphaNum(e.chMDFe));

    g.wGrupo(std::string("eventoMDFe xmlns=\"") + NAME_SPACE_MDFE + "\" versao=\"" + Versao + "\"");
    // 2 letters, 6 digits of the type, 44 of the key and 2 of the sequence make 54 characters;
    // sequence 1 is written as "01".
    e.Id = "ID" + e.TipoEvento() + chave + IntToStrZero(e.nSeqEvento, 2);
    g.wGrupo("infEvento Id=\"" + e.Id + "\"");
    // An unmapped type leaves 2 + 0 + 44 + 2 = 48 characters, and a short key is caught in the
    // same way.
    if (e.Id.size() < 54)
        g.wAlerta("EP04", "ID", "", "ID de Evento inválido");
    g.wCampo(tcInt, "EP05", "cOrgao", 1, 2, 1, e.cOrgaoEfetivo());
    g.wCampo(tcStr, "EP06", "tpAmb", 1, 1, 1, TpAmbToStr(e.tpAmb), "Identificação do Ambiente");
    std::string autor = UpperCase(OnlyAlphaNum(e.CNPJCPF));
    // The series is the 23rd to 25th character of the key. The length is tested first because
    // substr throws when it starts past the end, and a series that is not numeric counts as 0,
    // outside the range below.
    const int serie = chave.size() == 44 && StrIsNumber(chave.substr(22, 3)) ? std::stoi(chave.substr(22, 3)) : 0;
    // For series 910 to 969 a 14-character author loses its first three characters; the 11 left
    // take the CPF branch below. This has to happen before the length decides between the two
    // elements.
    if (autor.size() == 14 && serie >= 910 && serie <= 969)
        autor = autor.substr(3);
    if (autor.size() == 11)
    {
        g.wCampo(tcStr, "EP07", "CPF", 11, 11, 1, autor, "CPF");
        if (!pcn::ValidarCPF(autor))
            g.wAlerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    else if (autor.size() == 14)
    {
        g.wCampo(tcStr, "EP07", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
        if (!pcn::ValidarCNPJ(autor))
            g.wAlerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    }
    g.wCampo(tcStr, "EP08", "chMDFe", 44, 44, 1, chave, "Chave do DFe");
    if (!ValidarChave(chave))
        g.wAlerta("EP08", "chMDFe", "", "Chave de MDFe inválida");
    std::string dh = FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", e.dhEvento);
    // Only layout 3.00 carries the offset, taken for the state of the issuing body at the event's
    // own date. The 19 characters of date and time plus an offset such as -03:00 give the 25 that
    // the field allows.
    if (Versao == "3.00")
        dh += GetUTC(CodigoParaUF(e.cOrgaoEfetivo()), e.dhEvento);
    g.wCampo(tcStr, "EP09", "dhEvento", 1, 25, 1, dh);
    // A type without a code is written as 0 instead of failing the conversion.
    g.wCampo(tcInt, "EP10", "tpEvento", 6, 6, 1, StrToIntDef(e.TipoEvento(), 0));
    g.wCampo(tcInt, "EP11", "nSeqEvento", 1, 2, 1, e.nSeqEvento);

    g.wGrupo("detEvento versaoEvento=\"" + Versao + "\"");
    GerarDetalhe(g, e);
    g.wGrupo("/detEvento");
    g.wGrupo("/infEvento");
    // An empty URI means the event has no signature yet and is written without one. A signature
    // that was loaded or set is written after infEvento, inside eventoMDFe.
    if (!item.signature.URI.empty())
    {
        // The signature has a generator of its own, so the indentation option must be copied
        // before its text is appended.
        item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        item.signature.GerarXML();
        g.ArquivoFormatoXML += item.signature.Gerador.ArquivoFormatoXML;
    }
    g.wGrupo("/eventoMDFe");
    return g.ListaDeAlertas.Count() == 0;
}

namespace
{
// An event type read: a code of six digits the engine does not map (the authority registers events of its own, a
// passage) is an unmapped event, anything else that is no code refuses the document.
TpcnTpEvento TipoDeEvento(const std::string &tipo, const std::string &caminho)
{
    bool ok = true;
    const TpcnTpEvento t = StrToTpEventoMDFe(ok, tipo);
    // An absent type is not an error here; it returns what the conversion gives for an empty text.
    if (ok || tipo.empty())
        return t;
    // "110112" is mapped, another code of six digits passes as teNaoMapeado, and "11011" raises.
    // TRetEventoMDFe::LerXml turns the exception into false.
    if (tipo.size() != 6 || !StrIsNumber(tipo))
        throw EZOVaLeitorException("Conteúdo inválido em " + caminho + "/tpEvento: \"" + tipo + "\"");
    return teNaoMapeado;
}

// The details of the event read from the detail group inside detEvento (evEncMDFe, evPagtoOperMDFe, ...).
void LerDetalhe(const TNoMDFe &detEvento, TDetEvento &d)
{
    if (detEvento.filhos.empty())
        return;
    // The first child is taken as the detail group whatever its name is; it is not compared with
    // tpEvento.
    const TNoMDFe &g = detEvento.filhos.front();
    const std::string caminho = "detEvento/" + g.nome;
    const TValoresMDFe v(g, caminho);
    bool ok = false;
    d.descEvento = v.Texto("descEvento");
    mdfeleitura::LerCamposArvore(g, caminho, d);
    if (const TNoMDFe *viagens = g.Elemento("infViagens"))
        mdfeleitura::LerCamposArvore(*viagens, caminho + "/infViagens", d.infViagens);
    for (const TNoMDFe *doc : g.Elementos("infDoc"))
        mdfeleitura::LerCamposArvore(*doc, caminho + "/infDoc", d.infDoc.New());
    for (const TNoMDFe *pag : g.Elementos("infPag"))
    {
        const std::string cp = caminho + "/infPag";
        const TValoresMDFe pv(*pag, cp);
        auto &p = d.infPag.New();
        p.xNome = pv.Texto("xNome");
        p.idEstrangeiro = pv.Texto("idEstrangeiro");
        // CNPJ is preferred and CPF is the fallback; the field takes either, as the writer tells
        // them apart later.
        p.CNPJCPF = pv.Texto("CNPJ").empty() ? pv.Texto("CPF") : pv.Texto("CNPJ");
        const std::string contrato = pv.Texto("vContrato");
        // The form is checked before the conversion so that a malformed amount refuses the whole
        // document. An absent amount is let through.
        if (!contrato.empty() && !mdfeleitura::FormaDeNumero(contrato, true))
            throw EZOVaLeitorException("Conteúdo inválido em " + cp + "/vContrato: \"" + contrato + "\"");
        p.vContrato = ZOVaDFeUtil::LerDecimal(contrato);
        const std::string indPag = pv.Texto("indPag");
        // ok is reused by the conversions below, so each result must be tested before the next
        // conversion overwrites it.
        p.indPag = StrToTIndPag(ok, indPag);
        if (!ok && !indPag.empty())
            throw EZOVaLeitorException("Conteúdo inválido em " + cp + "/indPag: \"" + indPag + "\"");
        for (const TNoMDFe *comp : pag->Elementos("Comp"))
        {
            const TValoresMDFe cv(*comp, cp + "/Comp");
            auto &c = p.Comp.New();
            const std::string tp = cv.Texto("tpComp");
            c.tpComp = StrToTComp(ok, tp);
            const std::string valor = cv.Texto("vComp");
            // ok still belongs to tpComp here, since reading vComp does not touch it. Absent
            // values pass, malformed ones raise.
            if ((!ok && !tp.empty()) || (!valor.empty() && !mdfeleitura::FormaDeNumero(valor, true)))
                throw EZOVaLeitorException("Conteúdo inválido em " + cp + "/Comp: \"" + tp + "\" \"" + valor + "\"");
            c.vComp = ZOVaDFeUtil::LerDecimal(valor);
            c.xComp = cv.Texto("xComp");
        }
        // An absent indPag converts to ipVista, the first member, so infPrazo groups are then not
        // read.
        if (p.indPag == TIndPag::ipPrazo)
            for (const TNoMDFe *prazo : pag->Elementos("infPrazo"))
            {
                const TValoresMDFe zv(*prazo, cp + "/infPrazo");
                auto &pz = p.infPrazo.New();
                pz.nParcela = zv.Inteiro("nParcela");
                pz.dVenc = zv.DataHora("dVenc");
                const std::string valor = zv.Texto("vParcela");
                if (!valor.empty() && !mdfeleitura::FormaDeNumero(valor, true))
                    throw EZOVaLeitorException("Conteúdo inválido em " + cp + "/infPrazo/vParcela: \"" + valor + "\"");
                pz.vParcela = ZOVaDFeUtil::LerDecimal(valor);
            }
        if (const TNoMDFe *banco = pag->Elemento("infBanc"))
        {
            const TValoresMDFe bv(*banco, cp + "/infBanc");
            p.infBanc.CNPJIPEF = bv.Texto("CNPJIPEF");
            p.infBanc.PIX = bv.Texto("PIX");
            p.infBanc.codBanco = bv.Texto("codBanco");
            p.infBanc.codAgencia = bv.Texto("codAgencia");
        }
    }
}

// The event sent, with its signature, read in the tree of the normal form; false without one.
bool LerEventoEnviado(TRetEventoMDFe &r, const TNoMDFe &arvore)
{
    const TNoMDFe *evento = arvore.EsteOuAbaixo("eventoMDFe");
    if (!evento)
        return false;
    if (const TNoMDFe *inf = evento->Elemento("infEvento"))
    {
        const std::string caminho = "eventoMDFe/infEvento";
        const TValoresMDFe v(*inf, caminho);
        TInfEvento &e = r.InfEvento;
        e.Id = Trim(inf->Atributo("Id"));
        e.cOrgao = v.Inteiro("cOrgao");
        e.tpAmb = v.Ambiente();
        e.CNPJCPF = v.Texto("CNPJ").empty() ? v.Texto("CPF") : v.Texto("CNPJ");
        e.chMDFe = v.Texto("chMDFe");
        e.dhEvento = v.DataHora("dhEvento");
        e.tpEvento = TipoDeEvento(v.Texto("tpEvento"), caminho);
        e.nSeqEvento = v.Inteiro("nSeqEvento");
        if (const TNoMDFe *det = inf->Elemento("detEvento"))
        {
            e.versaoEvento = Trim(det->Atributo("versaoEvento"));
            LerDetalhe(*det, e.detEvento);
        }
    }
    // The signature is optional: an unsigned event is still read and r.signature keeps its
    // defaults.
    if (const TNoMDFe *sig = DaAssinatura(evento, "Signature"))
        LerAssinatura(*sig, r.signature);
    return true;
}

// The authority's answers, one per infEvento, read in the tree of the normal form; false without an answer group.
bool LerRetornos(TRetEventoMDFe &ev, const TNoMDFe &arvore)
{
    // The batch answer is looked for first, and the single answer only when there is none;
    // ret->nome then gives the right path in the error texts.
    const TNoMDFe *ret = arvore.EsteOuAbaixo("retEnvEvento");
    if (!ret)
        ret = arvore.EsteOuAbaixo("retEventoMDFe");
    if (!ret)
        return false;
    ev.versao = Trim(ret->Atributo("versao"));
    // The search starts at the answer group, so the infEvento of the event sent, which a processed
    // event also holds, is not taken for an answer.
    const std::vector<const TNoMDFe *> infs = ret->Abaixo("infEvento");
    for (const TNoMDFe *inf : infs)
    {
        const TValoresMDFe v(*inf, ret->nome + "/infEvento");
        TRetInfEvento &r = ev.retEvento.New();
        r.XML = inf->xml;
        r.Id = Trim(inf->Atributo("Id"));
        r.tpAmb = v.Ambiente();
        r.verAplic = v.Texto("verAplic");
        r.cOrgao = v.Inteiro("cOrgao");
        r.cStat = v.Inteiro("cStat");
        r.xMotivo = v.Texto("xMotivo");
        r.chMDFe = v.Texto("chMDFe");
        const std::string tipo = v.Texto("tpEvento");
        r.tpEvento = tipo.empty() ? teNaoMapeado : TipoDeEvento(tipo, ret->nome + "/infEvento");
        r.xEvento = v.Texto("xEvento");
        r.nSeqEvento = v.Inteiro("nSeqEvento");
        r.dhRegEvento = v.DataHora("dhRegEvento");
        r.nProt = v.Texto("nProt");
        // Copied on every pass, so with several answers the environment, status and reason of the
        // last one remain at the top level.
        ev.tpAmb = r.tpAmb;
        ev.cStat = r.cStat;
        ev.xMotivo = r.xMotivo;
    }
    // An answer group without infEvento still gets one blank entry, so retEvento[0] exists
    // whenever this returns true.
    if (infs.empty())
        ev.retEvento.New();
    return true;
}
} // namespace

bool TRetEventoMDFe::LerXml()
{
    // Whatever the readers raise becomes false. Fields read before the failure stay filled, so a
    // caller must not use the object after false.
    try
    {
        if (!LerRespostaRelida(Leitor))
            return false;
        const TNoMDFe arvore = ArvoreNormal(Leitor.Arquivo, {"infEvento"});
        // Both readers run before their results are combined. Put directly into the || below, the
        // answer would be skipped whenever an event was found, and a processed event holds both.
        const bool evento = LerEventoEnviado(*this, arvore);
        const bool retorno = LerRetornos(*this, arvore);
        return evento || retorno;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TEventoMDFe::LerXML(const std::string &CaminhoArquivo)
{
    // Binary mode keeps the bytes as they are in the file. A file that does not open is not
    // reported separately; its text is simply empty.
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return LerXMLFromString(ss.str());
}

bool TEventoMDFe::LerXMLFromString(const std::string &AXML)
{
    // Reading goes into a temporary object, so a failure halfway never shows in Evento. Each
    // successful call adds one event at the end of the list, while GerarXML and ObterNomeArquivo
    // work on the first.
    TRetEventoMDFe r;
    r.Leitor.Arquivo = AXML;
    // A refused event leaves nothing in the list.
    if (!r.LerXml())
        return false;
    TInfEventoCollectionItem &item = Evento.New();
    TInfEvento &e = item.InfEvento;
    const TInfEvento &o = r.InfEvento;
    e.Id = o.Id;
    // Stores the resolved body, so an event that came without cOrgao gets the state code of its
    // key.
    e.cOrgao = o.cOrgaoEfetivo();
    e.tpAmb = o.tpAmb;
    e.CNPJCPF = o.CNPJCPF;
    e.chMDFe = o.chMDFe;
    e.dhEvento = o.dhEvento;
    e.tpEvento = o.tpEvento;
    e.nSeqEvento = o.nSeqEvento;
    e.versaoEvento = o.versaoEvento;
    // The details are copied field by field and the lists entry by entry; a field added to
    // TDetEvento is lost on loading until it gets a line here.
    TDetEvento &d = e.detEvento;
    const TDetEvento &od = o.detEvento;
    d.descEvento = od.descEvento;
    d.nProt = od.nProt;
    d.dtEnc = od.dtEnc;
    d.cUF = od.cUF;
    d.cMun = od.cMun;
    d.xJust = od.xJust;
    d.xNome = od.xNome;
    d.CPF = od.CPF;
    d.cMunCarrega = od.cMunCarrega;
    d.xMunCarrega = od.xMunCarrega;
    d.infViagens = od.infViagens;
    for (size_t i = 0; i < od.infDoc.Count(); ++i)
        d.infDoc.New() = od.infDoc[i];
    for (size_t i = 0; i < od.infPag.Count(); ++i)
    {
        const auto &op = od.infPag[i];
        auto &p = d.infPag.New();
        p.xNome = op.xNome;
        p.CNPJCPF = op.CNPJCPF;
        p.idEstrangeiro = op.idEstrangeiro;
        p.vContrato = op.vContrato;
        p.indPag = op.indPag;
        p.infBanc = op.infBanc;
        for (size_t c = 0; c < op.Comp.Count(); ++c)
            p.Comp.New() = op.Comp[c];
        if (op.indPag == TIndPag::ipPrazo)
            for (size_t c = 0; c < op.infPrazo.Count(); ++c)
                p.infPrazo.New() = op.infPrazo[c];
    }
    item.signature.Assign(r.signature);
    // Only the first answer is kept with the event. An event not yet answered leaves RetInfEvento
    // as New made it.
    if (r.retEvento.Count() > 0)
        item.RetInfEvento = r.retEvento[0];
    return true;
}

std::string TEventoMDFe::ObterNomeArquivo(TpcnTpEvento tpEvento) const
{
    // The key is used as stored, without the cleaning GerarXML does. The suffix depends on the
    // argument, not on the event's own type, and both inclusions share one, so their files for the
    // same key have the same name.
    const std::string chave = Evento.Items(0).InfEvento.chMDFe;
    switch (tpEvento)
    {
    case teCancelamento: return chave + "-can-eve.xml";
    case teEncerramento: return chave + "-ped-eve.xml";
    case teInclusaoCondutor:
    case teInclusaoDFe: return chave + "-inc-eve.xml";
    // Types outside the four above raise, so a caller handling other events must be ready for the
    // exception.
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
    }
}

// Joins the signed event and the authority's answer by cutting text, not by parsing and writing
// again, because the signature covers the exact content of infEvento. infEventoRetorno must be the
// whole infEvento element of the answer, tags included, as it is inserted unchanged.
std::string MontarProcEventoMDFe(const std::string &eventoAssinado, const std::string &infEventoRetorno,
                                 const std::string &versao)
{
    const std::string inf = Enesimo(eventoAssinado, "infEvento", 1);
    const std::string signedInfo = Enesimo(eventoAssinado, "SignedInfo", 1);
    const std::string valor = Enesimo(eventoAssinado, "SignatureValue", 1);
    const std::string keyInfo = Enesimo(eventoAssinado, "KeyInfo", 1);
    // A missing part, such as the KeyInfo of an unsigned event, gives "" and never a partial
    // document, so callers have to test for empty.
    if (inf.empty() || signedInfo.empty() || valor.empty() || keyInfo.empty() || infEventoRetorno.empty())
        return {};
    // The MDF-e namespace is declared once on the outer element and inherited by the groups
    // inside; Signature needs its own declaration. The same versao goes to all three elements that
    // carry it.
    return std::string("<procEventoMDFe versao=\"") + versao + "\" xmlns=\"" + NAME_SPACE_MDFE +
           "\"><eventoMDFe versao=\"" + versao + "\">" + inf +
           "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + signedInfo + valor + keyInfo +
           "</Signature></eventoMDFe><retEventoMDFe versao=\"" + versao + "\">" + infEventoRetorno +
           "</retEventoMDFe></procEventoMDFe>";
}

} // namespace pmdfe
