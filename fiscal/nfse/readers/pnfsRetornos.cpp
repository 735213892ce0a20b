// pnfsRetornos.cpp - readers of the batch receipt, the batch situation and the NFS-e lists (ABRASF family).
#include "fiscal/nfse/readers/pnfsRetornos.h"

#include <charconv>
#include <cctype>
#include <optional>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

namespace
{
// A field's text with its references decoded once ("&amp;" last: "&amp;lt;" is the text "&lt;"); CDATA is text.
std::string Campo(TLeitor &l, std::string_view tag)
{
    std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.rfind("<![CDATA[", 0) == 0 && t.size() >= 12 && t.ends_with("]]>"))
        return t.substr(9, t.size() - 12);
    for (auto [de, para] :
         {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}})
        t = StringReplace(t, de, para);
    return t;
}

// A date or a date-time, by the length of the text; an unreadable one raises (the reader stops there).
TDateTime DataOuDataHora(TLeitor &l, std::string_view tag)
{
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.empty())
        return TDateTime();
    const TValor v = l.rCampo(t.size() < 11 ? tcDat : tcDatHor, tag);
    if (const auto *d = std::get_if<TDateTime>(&v.dado()))
        return *d;
    return TDateTime();
}

// A moment written "yyyymmddhhnnss", as Elotech confirms a cancellation; an XML date and time is read as well.
// Anything else is no moment.
TDateTime DataHoraCompacta(TLeitor &l, std::string_view tag)
{
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.find('-') != std::string::npos)
        return DataOuDataHora(l, tag);
    if (t.size() != 14 || !StrIsNumber(t))
        return TDateTime();
    const auto d = TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)));
    const auto h = TryEncodeTime(std::stoi(t.substr(8, 2)), std::stoi(t.substr(10, 2)), std::stoi(t.substr(12, 2)));
    return d && h ? TDateTime{d->fValue + h->fValue} : TDateTime();
}

// The n-th (from 1) element named tag in text, whole; empty when there is none.
std::string Elemento(const std::string &texto, const std::string &tag, size_t n = 1)
{
    size_t p = 0;
    for (size_t i = 1;; ++i)
    {
        size_t a = texto.find("<" + tag + ">", p);
        const size_t b = texto.find("<" + tag + " ", p);
        if (a == std::string::npos || (b != std::string::npos && b < a))
            a = b;
        if (a == std::string::npos)
            return {};
        const size_t f = texto.find("</" + tag + ">", a);
        if (f == std::string::npos)
            return {};
        if (i == n)
            return texto.substr(a, f + tag.size() + 3 - a);
        p = f + tag.size() + 3;
    }
}

std::vector<std::string> Elementos(const std::string &texto, const std::string &tag)
{
    std::vector<std::string> r;
    for (size_t n = 1;; ++n)
    {
        std::string e = Elemento(texto, tag, n);
        if (e.empty())
            return r;
        r.push_back(std::move(e));
    }
}

// One ABRASF MensagemRetorno, the current group of l.
TMsgRetorno MensagemRetorno(TLeitor &l)
{
    TMsgRetorno r;
    r.IdentificacaoRps.Numero = Campo(l, "Numero");
    r.IdentificacaoRps.Serie = Campo(l, "Serie");
    bool ok = false;
    r.IdentificacaoRps.Tipo = StrToTipoRPS(ok, Campo(l, "Tipo"));
    r.Codigo = Campo(l, "Codigo");
    r.Mensagem = Campo(l, "Mensagem");
    r.Correcao = Campo(l, "Correcao");
    return r;
}

// The ABRASF messages of a text: MensagemRetorno in the first list of messages (in every list, when asked), or in
// the whole text. With rpsNaChave the RPS a message names is also its key's number.
void LerMensagensAbrasf(const std::string &texto, std::vector<TMsgRetorno> &lista, bool rpsNaChave = false,
                        bool todasAsListas = false, bool erroComoMarca = false)
{
    std::vector<std::string> escopos = Elementos(texto, "ListaMensagemRetorno");
    if (escopos.empty())
        escopos = Elementos(texto, "ListaMensagemRetornoLote");
    if (!todasAsListas && !escopos.empty())
        escopos.resize(1);
    if (escopos.empty())
        escopos.push_back(texto);
    TLeitor l;
    for (const std::string &escopo : escopos)
        for (const std::string &m : Elementos(escopo, "MensagemRetorno"))
        {
            l.Grupo = m;
            TMsgRetorno r = MensagemRetorno(l);
            if (rpsNaChave)
                if (const std::string rps = Elemento(m, "IdentificacaoRps"); !rps.empty())
                {
                    l.Grupo = rps;
                    r.ChaveNFeRPS.Numero = Campo(l, "Numero");
                }
            lista.push_back(std::move(r));
        }
    const std::string escopo = escopos.front();
    for (const std::string &m : Elementos(escopo, "ErroWebServiceResposta"))
    {
        l.Grupo = m;
        lista.push_back(TMsgRetorno{Campo(l, "CodigoErro"), Campo(l, "MensagemErro"), {}, {}, {}});
    }
    for (const std::string &m : Elementos(escopo, "Erro"))
    {
        l.Grupo = m;
        TMsgRetorno r{Campo(l, "ErroID"), Campo(l, "ErroMensagem"), Campo(l, "ErroSolucao"), {}, {}};
        // Where Erro is the answer's flag ("true", "false"), it is no message of its own.
        if (!erroComoMarca || !r.Codigo.empty() || !r.Mensagem.empty() || !r.Correcao.empty())
            lista.push_back(std::move(r));
    }
}

// SOAP faults, for every provider.
template <class M>
void LerFalhas(const std::string &texto, std::vector<M> &lista)
{
    TLeitor l;
    for (const std::string &f : Elementos(texto, "Fault"))
    {
        l.Grupo = f;
        TMsgRetorno r;
        r.Codigo = Campo(l, "faultcode");
        if (r.Codigo.empty())
            r.Codigo = Campo(l, "Code");
        r.Mensagem = Campo(l, "faultstring");
        if (r.Mensagem.empty())
            r.Mensagem = Campo(l, "Reason");
        r.Correcao = Campo(l, "Detail");
        lista.push_back(std::move(r));
    }
}
// Infisc's code of a motive: the digits up to its first blank, for an "Error" only.
std::string CodigoInfisc(const std::string &mot)
{
    std::string codigo;
    if (mot.find("Error") != std::string::npos && mot.find(' ') != std::string::npos)
        for (char ch : mot.substr(0, mot.find(' ') + 1))
            if (std::isdigit(static_cast<unsigned char>(ch)))
                codigo += ch;
    return codigo;
}

// IPM: the codes of a "mensagem" that is not the success one ("00001"), each a message; true when there were.
bool MensagensIPM(const std::string &retorno, std::vector<TMsgRetorno> &lista)
{
    const std::string m = Elemento(retorno, "mensagem");
    TLeitor l;
    l.Grupo = m;
    if (m.empty() || Campo(l, "codigo").substr(0, 5) == "00001")
        return false;
    for (const std::string &c : Elementos(m, "codigo"))
    {
        l.Grupo = c;
        const std::string t = Campo(l, "codigo");
        lista.push_back(TMsgRetorno{t.substr(0, 5), t, {}, {}, {}});
    }
    return true;
}

// IPM's date of the NFS-e (dd/mm/yyyy); an unreadable one counts as none.
TDateTime DataIPM(TLeitor &l)
{
    try
    {
        const TValor d = l.rCampo(tcDatVcto, "data_nfse");
        if (const auto *data = std::get_if<TDateTime>(&d.dado()))
            return *data;
    }
    catch (const std::exception &)
    {}
    return TDateTime();
}

// IPM without its "retorno": a refused login, or whatever the service said.
void FalhaIPM(const std::string &texto, std::vector<TMsgRetorno> &lista)
{
    lista.push_back(texto.find("Nao foi encontrado na tb.dcarq.unico a cidade(codmun) do Usuario:") != std::string::npos
                        ? TMsgRetorno{"00002", "Usuário e/ou senha informados são inválidos", {}, {}, {}}
                        : TMsgRetorno{{}, texto, {}, {}, {}});
}
} // namespace

namespace
{
// The text without its XML declarations: an answer may hold several elements side by side, each declared.
std::string SemDeclaracoes(std::string t)
{
    for (size_t d = t.find("<?xml"); d != std::string::npos; d = t.find("<?xml"))
    {
        const size_t f = t.find("?>", d);
        t.erase(d, f == std::string::npos ? std::string::npos : f + 2 - d);
    }
    return t;
}

// An answer without any markup is a message in plain text (a refused login): there is nothing to misread in it.
bool TextoSemXml(const std::string &t)
{
    return t.find('<') == std::string::npos;
}

// The answer in its normal form, as a signature over it sees it; an answer of several elements side by side is
// those elements one after another. The providers that wrap their answer's XML in CDATA have each whole section
// that holds XML read as its elements, on the tree: no text of the answer is cut at the markers.
// What is no XML is refused (EZOVaLeitorException), never read as it came.
std::string CanonicoDoRetorno(const std::string &xml, TnfseProvedor Provedor)
{
    if (TextoSemXml(xml))
        return Trim(xml);
    try
    {
        return ElementosLadoALado(xml, Provedor == proNFSeBrasil || Provedor == proSigCorp || Provedor == proMegaSoft);
    }
    catch (const EZOVaLeitorException &e)
    {
        throw EZOVaLeitorException(std::string("A resposta do provedor não é um XML válido: ") + e.what());
    }
}

// Whether the answer is whole XML: one document, or elements side by side.
bool RespostaInteira(const std::string &xml)
{
    if (TextoSemXml(xml))
        return true;
    try
    {
        ElementosLadoALado(xml);
        return true;
    }
    catch (const EZOVaLeitorException &)
    {
        return false;
    }
}

// The answer's text without the prefixes and declarations the readers do not search for.
std::string SemPrefixos(const std::string &xml, TnfseProvedor Provedor)
{
    return RetirarNameSpacesRetorno(RetirarXmlLang(RetirarPrefixos(xml, Provedor)));
}
} // namespace

std::string LimparRetorno(const std::string &xml, TnfseProvedor Provedor)
{
    return SemPrefixos(CanonicoDoRetorno(xml, Provedor), Provedor);
}

namespace
{
// The answer as the provider's row reads it (its namespaces only taken out, or cleaned whole), made the reader's
// text and group.
std::string PrepararLeitor(TLeitor &Leitor, TnfseProvedor Provedor)
{
    Leitor.Arquivo = Leitura(Provedor).SemNameSpaces
                         ? RetirarNameSpacesRetorno(CanonicoDoRetorno(Leitor.Arquivo, Provedor))
                         : LimparRetorno(Leitor.Arquivo, Provedor);
    Leitor.Grupo = Leitor.Arquivo;
    return Leitor.Arquivo;
}

// The answer in the form its readers read, or none when it is no whole XML answer: the reason goes to the
// messages and the reader answers false, as for any answer it cannot read.
std::optional<std::string> LeitorPreparado(TLeitor &Leitor, TnfseProvedor Provedor, std::vector<TMsgRetorno> &Msgs)
{
    try
    {
        return PrepararLeitor(Leitor, Provedor);
    }
    catch (const EZOVaLeitorException &e)
    {
        Msgs.push_back(TMsgRetorno{{}, e.what(), {}, {}, {}});
        return std::nullopt;
    }
}
} // namespace

namespace
{
// The SP keys of a group: ChaveNFe and ChaveRPS, read on its tree.
TChaveNFeRPS ChaveSP(const std::string &grupo);

// A count as the provider wrote it; what is not a number that fits reads as 0 and the reading goes on.
int InteiroOuZero(const std::string &t)
{
    int n = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), n);
    return erro == std::errc() && fim == t.data() + t.size() ? n : 0;
}

// SP's batch information; the count's element is named as each answer names it.
void LerInformacoesLote(const std::string &grupo, const char *quantidade, TInformacoesLote &i)
{
    TLeitor l;
    l.Grupo = grupo;
    i.NumeroLote = Campo(l, "NumeroLote");
    i.InscricaoPrestador = Campo(l, "InscricaoPrestador");
    i.CPFCNPJRemetente = Campo(l, "CNPJ");
    if (i.CPFCNPJRemetente.empty())
        i.CPFCNPJRemetente = Campo(l, "CPF");
    i.DataEnvioLote = DataOuDataHora(l, "DataEnvioLote");
    i.QtdNotasProcessadas = InteiroOuZero(Campo(l, quantidade));
    i.TempoProcessamento = InteiroOuZero(Campo(l, "TempoProcessamento"));
    if (const std::string v = Campo(l, "ValorTotalServicos"); !v.empty())
        i.ValorTotalServico = Currency::fromText(v);
}

bool LerEnvLoteSP(const std::string &texto, TInfRec &r)
{
    const std::string resposta = Elemento(texto, "RetornoEnvioLoteRPS");
    if (resposta.empty())
        return false;
    TLeitor l;
    const std::string cab = Elemento(resposta, "Cabecalho");
    l.Grupo = cab;
    r.Sucesso = Campo(l, "Sucesso");
    if (l.Grupo = Elemento(cab, "InformacoesLote"); !l.Grupo.empty())
    {
        r.Protocolo = Campo(l, "NumeroLote");
        if (r.Protocolo == "0")
            r.Protocolo.clear();
        r.NumeroLote = Campo(l, "NumeroLote");
        r.DataRecebimento = DataOuDataHora(l, "DataEnvioLote");
        LerInformacoesLote(l.Grupo, "QtdNotasProcessadas", r.InformacoesLote);
    }
    // The keys of the answer itself; those inside an alert or an error only name what the message is about.
    std::string corpo = resposta;
    for (const char *tipo : {"Alerta", "Erro"})
        for (const std::string &m : Elementos(resposta, tipo))
        {
            l.Grupo = m;
            TMsgRetorno msg{Campo(l, "Codigo"), Campo(l, "Descricao"), {}, {}, ChaveSP(m)};
            r.MsgRetorno.push_back(std::move(msg));
            corpo = StringReplace(corpo, m, "");
        }
    for (const std::string &k : Elementos(corpo, "ChaveNFeRPS"))
        r.ListaChaveNFeRPS.push_back(ChaveSP(k));
    return true;
}
// The header of the DSF-style receipts: the batch number is the protocol, and only an exact "true" gives them.
void CabecalhoDSF(const std::string &resposta, TInfRec &r)
{
    TLeitor l;
    l.Grupo = Elemento(resposta, "Cabecalho");
    r.Sucesso = Campo(l, "Sucesso");
    if (r.Sucesso == "true")
    {
        r.NumeroLote = r.Protocolo = Campo(l, "NumeroLote");
        r.DataRecebimento = DataOuDataHora(l, "DataEnvioLote");
    }
}

// Each item of the first list of that name in the text, as a message of its code and text; an item without its
// own text is its text.
void MensagensDaLista(const std::string &texto, const char *lista, const char *item, const char *codigo,
                      const char *mensagem, const char *correcao, bool textoDoItem, std::vector<TMsgRetorno> &r)
{
    TLeitor l;
    for (const std::string &m : Elementos(Elemento(texto, lista), item))
    {
        l.Grupo = m;
        std::string t = Campo(l, mensagem);
        if (t.empty() && textoDoItem)
            t = Campo(l, item);
        r.push_back(TMsgRetorno{Campo(l, codigo), t, correcao ? Campo(l, correcao) : std::string(), {}, {}});
    }
}

// CTA: the DSF header, the keys of the RPS taken, alerts and errors.
bool LerEnvLoteCTA(const std::string &texto, TInfRec &r)
{
    const std::string limpo = RetirarPrefixos(texto, proCTA);
    std::string resposta = Elemento(limpo, "RetornoEnvioLoteRPS");
    if (resposta.empty())
        resposta = Elemento(limpo, "ReqEnvioLoteRPS");
    if (resposta.empty())
        return false;
    CabecalhoDSF(resposta, r);
    TLeitor l;
    for (const std::string &k : Elementos(resposta, "ChaveNFSeRPS"))
    {
        l.Grupo = k;
        TChaveNFeRPS c;
        c.Numero = Campo(l, "NumeroNFe");
        c.CodigoVerificacao = Campo(l, "CodigoVerificacao");
        c.NumeroRPS = Campo(l, "NumeroRPS");
        r.ListaChaveNFeRPS.push_back(c);
    }
    MensagensDaLista(limpo, "Alertas", "Alerta", "Codigo", "Descricao", nullptr, false, r.MsgRetorno);
    MensagensDaLista(limpo, "Erros", "Erro", "Codigo", "Descricao", nullptr, true, r.MsgRetorno);
    return true;
}

// The batch, protocol and moment of a receipt, each from the element its family names.
void LerRecibo(const std::string &texto, TInfRec &r, const char *lote, const char *protocolo, const char *momento)
{
    TLeitor l;
    l.Grupo = texto;
    r.NumeroLote = Campo(l, lote);
    r.Protocolo = Campo(l, protocolo);
    r.DataRecebimento = DataOuDataHora(l, momento);
}

// A receipt with nothing of its own in it (a fault alone, another document) was not read.
bool ReciboLido(const TInfRec &r)
{
    return !r.NumeroLote.empty() || !r.Protocolo.empty() || r.DataRecebimento.fValue != 0 || !r.MsgRetorno.empty();
}

// Equiplano: its own element names; errors, then alerts.
bool LerEnvLoteEquiplano(const std::string &texto, TInfRec &r)
{
    LerRecibo(texto, r, "nrLote", "nrProtocolo", "dtRecebimento");
    if (const std::string m = Elemento(texto, "mensagemRetorno"); !m.empty())
    {
        MensagensDaLista(m, "listaErros", "erro", "cdMensagem", "dsMensagem", "dsCorrecao", false, r.MsgRetorno);
        MensagensDaLista(m, "listaAlertas", "alerta", "cdMensagem", "dsMensagem", "dsCorrecao", false, r.MsgRetorno);
    }
    return ReciboLido(r);
}

// Friburgo: a receipt that names an error gives no protocol.
bool LerEnvLoteFriburgo(const std::string &texto, TInfRec &r)
{
    LerRecibo(texto, r, "NumeroLote", "Protocolo", "DataRecebimento");
    TLeitor l;
    for (const std::string &m : Elementos(texto, "Erro"))
    {
        l.Grupo = m;
        r.MsgRetorno.push_back(
            TMsgRetorno{Campo(l, "ErroID"), Campo(l, "ErroMensagem"), Campo(l, "ErroSolucao"), {}, {}});
    }
    if (!r.MsgRetorno.empty())
        r.Protocolo.clear();
    return ReciboLido(r);
}

// NFSe Brasil: its sentence for "no protocol" is none; errors and confirmations are its messages.
bool LerEnvLoteNFSeBrasil(const std::string &texto, TInfRec &r)
{
    const std::string resposta = Elemento(texto, "RespostaLoteRps");
    if (resposta.empty())
        return false;
    TLeitor l;
    l.Grupo = resposta;
    r.Sucesso = Campo(l, "Sucesso");
    if (!r.Sucesso.empty())
        r.NumeroLote = Campo(l, "NumeroLote");
    r.Protocolo = Campo(l, "Protocolo");
    std::string semProtocolo = r.Protocolo;
    for (char &c : semProtocolo)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (semProtocolo == "nao foi gerado numero de protocolo para essa transacao.")
        r.Protocolo.clear();
    for (const auto &[lista, item] : {std::pair{"erros", "erro"}, {"confirmacoes", "confirmacao"}})
        for (const std::string &m : Elementos(Elemento(texto, lista), item))
        {
            l.Grupo = m;
            r.MsgRetorno.push_back(TMsgRetorno{{}, Campo(l, item) + "\r", {}, {}, {}});
        }
    return true;
}

// AssessorPublico: a positive number in Mensagem is the protocol; an ERRO is a refusal.
bool LerEnvLoteAssessorPublico(const std::string &texto, TInfRec &r)
{
    TLeitor l;
    l.Grupo = texto;
    if (const std::string erro = Campo(l, "ERRO"); !erro.empty())
    {
        r.MsgRetorno.push_back(TMsgRetorno{{}, erro, {}, {}, {}});
        return false;
    }
    const std::string t = Campo(l, "Mensagem");
    if (StrIsNumber(t) && StrToInt64Def(t, 0) > 0)
    {
        r.Protocolo = t;
        r.Sucesso = "Sim";
        r.DataRecebimento = Now();
    }
    return !Elemento(texto, "Mensagem").empty();
}

// The SMARAPD receipt: a protocol only when its Erro says "false"; any other answer is the provider's message.
// Governa: each RetornoLoteRps with its occurrences and, for each RPS it took ("V"), the NFS-e number.
bool LerEnvLoteGoverna(const std::string &texto, TInfRec &r)
{
    TLeitor l;
    for (const std::string &lote : Elementos(texto, "RetornoLoteRps"))
    {
        for (const std::string &o : Elementos(lote, "DesOco"))
        {
            l.Grupo = o;
            const std::string t = Campo(l, "DesOco");
            if (t.find("OK!") == std::string::npos && t.find("importado com sucesso") == std::string::npos)
                r.MsgRetorno.push_back(TMsgRetorno{{}, t, {}, {}, {}});
        }
        for (const std::string &i : Elementos(lote, "InfRetRps"))
        {
            l.Grupo = i;
            if (Campo(l, "FlgRet") != "V")
                continue;
            r.DataRecebimento = Now();
            r.Protocolo = "0";
            r.Sucesso = "V";
            TChaveNFeRPS k;
            k.Numero = Campo(l, "NumNot");
            k.CodigoVerificacao = Campo(l, "CodVer");
            k.NumeroRPS = Campo(l, "NumRPS");
            r.ListaChaveNFeRPS.push_back(k);
        }
    }
    return true;
}

bool LerEnvLoteSMARAPD(const std::string &texto, TInfRec &r)
{
    TLeitor l;
    const std::string recibo = Elemento(texto, "recibo");
    l.Grupo = recibo;
    if (!recibo.empty() && Trim(Campo(l, "Erro")) == "false")
    {
        r.Protocolo = Campo(l, "codrecibo");
        const std::string d = Campo(l, "datahora");
        if (!d.empty())
        {
            const TValor v = l.rCampo(tcDatVcto, "datahora");
            if (const auto *data = std::get_if<TDateTime>(&v.dado()))
                r.DataRecebimento = *data;
        }
        return true;
    }
    r.MsgRetorno.push_back(TMsgRetorno{{}, texto, {}, {}, {}});
    return !recibo.empty();
}
} // namespace

namespace
{
bool LerEnvLoteGiap(const std::string &texto, TInfRec &r);
}

bool TretEnvLote::LerXml()
{
    // A receipt cut short says nothing for sure: what it holds is not read as a whole receipt.
    if (!RespostaInteira(Leitor.Arquivo))
    {
        InfRec.MsgRetorno.push_back(TMsgRetorno{
            {}, "A resposta do provedor está incompleta ou não é um XML válido: o recibo não foi lido.", {}, {}, {}});
        return false;
    }
    const std::string texto = LimparRetorno(Leitor.Arquivo, Provedor);
    const bool ok = (this->*Leitor_(Leitura(Provedor)))(texto);
    // SOAP faults come after the family's own messages, for every family.
    LerFalhas(texto, InfRec.MsgRetorno);
    return ok;
}

TretEnvLote::TLeitura TretEnvLote::Leitor_(const TEscolhasLeitura &Escolhas)
{
    switch (Escolhas.Retorno)
    {
    case TLeitorRetorno::IPM: return &TretEnvLote::LerXML_proIPM;
    case TLeitorRetorno::Infisc: return &TretEnvLote::LerXml_proInfisc;
    case TLeitorRetorno::ISSDSF:
        return Escolhas.TextoDoEnvio ? &TretEnvLote::LerXml_proISSDSF : &TretEnvLote::LerXML_proSiat;
    case TLeitorRetorno::EL: return &TretEnvLote::LerXml_proEL;
    case TLeitorRetorno::CONAM: return &TretEnvLote::LerXml_proCONAM;
    case TLeitorRetorno::Giap: return &TretEnvLote::LerXML_proGiap;
    case TLeitorRetorno::Governa: return &TretEnvLote::LerXml_proGoverna;
    case TLeitorRetorno::SMARAPD: return &TretEnvLote::LerXML_proSmarapd;
    case TLeitorRetorno::SP: return &TretEnvLote::LerXml_proSP;
    case TLeitorRetorno::CTA: return &TretEnvLote::LerXml_proCTA;
    case TLeitorRetorno::Equiplano: return &TretEnvLote::LerXml_proEquiplano;
    case TLeitorRetorno::Friburgo: return &TretEnvLote::LerXML_proFriburgo;
    case TLeitorRetorno::NFSeBrasil: return &TretEnvLote::LerXml_proNFSeBrasil;
    case TLeitorRetorno::AssessorPublico: return &TretEnvLote::LerXML_proAssessorPublica;
    default: return &TretEnvLote::LerXml_ABRASF;
    }
}

bool TretEnvLote::LerXML_proIPM(const std::string &texto)
{
    bool ok = true;
    try
    {
        const std::string r = Elemento(texto, "retorno");
        if (r.empty())
            FalhaIPM(texto, InfRec.MsgRetorno);
        if (r.empty() || Elemento(r, "mensagem").empty() || MensagensIPM(r, InfRec.MsgRetorno))
            return false;
        Leitor.Grupo = r;
        InfRec.NumeroLote = Campo(Leitor, "numero_nfse");
        InfRec.Protocolo = Campo(Leitor, "cod_verificador_autenticidade");
        TChaveNFeRPS k;
        k.Numero = InfRec.NumeroLote;
        k.CodigoVerificacao = InfRec.Protocolo;
        k.SerieRPS = Campo(Leitor, "serie_nfse");
        k.NumeroRPS = k.Numero;
        k.Link = Campo(Leitor, "link_nfse");
        InfRec.ListaChaveNFeRPS.push_back(k);
        InfRec.DataRecebimento = DataIPM(Leitor);
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    return ok;
}

bool TretEnvLote::LerXml_proInfisc(const std::string &texto)
{
    bool ok = true;
    try
    {
        if (const std::string r = Elemento(texto, "confirmaLote"); !r.empty())
        {
            Leitor.Grupo = r;
            InfRec.Sucesso = Campo(Leitor, "sit");
            if (InfRec.Sucesso == "100")
            {
                InfRec.NumeroLote = InfRec.Protocolo = Campo(Leitor, "cLote");
                InfRec.DataRecebimento = DataOuDataHora(Leitor, "dhRecbto");
            }
            else if (InfRec.Sucesso == "200")
            {
                const std::string mot = Campo(Leitor, "mot");
                InfRec.MsgRetorno.push_back(
                    TMsgRetorno{CodigoInfisc(mot),
                                mot + " CNPJ " + Campo(Leitor, "CNPJ") + " DATA " + Campo(Leitor, "dhRecbto"),
                                {},
                                {},
                                {}});
            }
        }
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    return ok;
}

bool TretEnvLote::LerXml_proISSDSF(const std::string &texto)
{
    return LerDSF(texto, true);
}

// The ISSDSF receipt; Siat's text of a send without a receipt is no message of its own.
bool TretEnvLote::LerXML_proSiat(const std::string &texto)
{
    return LerDSF(texto, false);
}

bool TretEnvLote::LerDSF(const std::string &texto, bool TextoDoEnvio)
{
    bool ok = true;
    try
    {
        if (const std::string r = Elemento(texto, "RetornoEnvioLoteRPS"); !r.empty())
        {
            CabecalhoDSF(r, InfRec);
            for (const auto &[grupo, item] : {std::pair{"Alertas", "Alerta"}, {"Erros", "Erro"}})
                MensagensDaLista(texto, grupo, item, "Codigo", "Descricao", nullptr, false, InfRec.MsgRetorno);
        }
        else if (const std::string e = Elemento(Elemento(texto, "enviarResponse"), "enviarReturn"); !e.empty())
            InfRec.MsgRetorno.push_back(TMsgRetorno{{}, TextoDoEnvio ? e : std::string(), {}, {}, {}});
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    return ok;
}

bool TretEnvLote::LerXml_proEL(const std::string &texto)
{
    bool ok = true;
    try
    {
        Leitor.Grupo = texto;
        InfRec.NumeroLote = Campo(Leitor, "numeroLote");
        InfRec.Protocolo = Campo(Leitor, "numeroProtocolo");
        InfRec.DataRecebimento = DataOuDataHora(Leitor, "dataRecebimento");
        TretAbrirSessao mensagens;
        mensagens.Provedor = proEL;
        mensagens.Leitor.Arquivo = texto;
        mensagens.LerXML_proEL();
        for (const auto &m : mensagens.InfAbrirSessao.MsgRetorno)
            InfRec.MsgRetorno.push_back(m);
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    return ok;
}

bool TretEnvLote::LerXml_proCONAM(const std::string &texto)
{
    bool ok = true;
    try
    {
        const std::string r = Elemento(texto, "Sdt_processarpsout");
        Leitor.Grupo = r;
        InfRec.Sucesso = Campo(Leitor, "Id");
        // Only the provider's acceptance gives a protocol; any other text, "sucesso" in it or not, does not.
        if (InfRec.Sucesso == "Arquivo Aceito")
            InfRec.NumeroLote = InfRec.Protocolo = Campo(Leitor, "Protocolo");
        for (const std::string &m : Elementos(Elemento(r, "Messages"), "Message"))
        {
            Leitor.Grupo = m;
            InfRec.MsgRetorno.push_back(TMsgRetorno{Campo(Leitor, "Id"), Campo(Leitor, "Description"), {}, {}, {}});
        }
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    return ok;
}

bool TretEnvLote::LerFamilia(bool (*Familia)(const std::string &, TInfRec &), const std::string &texto)
{
    try
    {
        return Familia(texto, InfRec);
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TretEnvLote::LerXML_proGiap(const std::string &texto)
{
    return LerFamilia(LerEnvLoteGiap, texto);
}

bool TretEnvLote::LerXml_proGoverna(const std::string &texto)
{
    return LerFamilia(LerEnvLoteGoverna, texto);
}

bool TretEnvLote::LerXML_proSmarapd(const std::string &texto)
{
    return LerFamilia(LerEnvLoteSMARAPD, texto);
}

bool TretEnvLote::LerXml_proSP(const std::string &texto)
{
    return LerFamilia(LerEnvLoteSP, texto);
}

bool TretEnvLote::LerXml_proCTA(const std::string &texto)
{
    return LerFamilia(LerEnvLoteCTA, texto);
}

bool TretEnvLote::LerXml_proEquiplano(const std::string &texto)
{
    return LerFamilia(LerEnvLoteEquiplano, texto);
}

bool TretEnvLote::LerXML_proFriburgo(const std::string &texto)
{
    return LerFamilia(LerEnvLoteFriburgo, texto);
}

bool TretEnvLote::LerXml_proNFSeBrasil(const std::string &texto)
{
    return LerFamilia(LerEnvLoteNFSeBrasil, texto);
}

bool TretEnvLote::LerXML_proAssessorPublica(const std::string &texto)
{
    return LerFamilia(LerEnvLoteAssessorPublico, texto);
}

bool TretEnvLote::LerXml_ABRASF(const std::string &texto)
{
    bool ok = true;
    try
    {
        Leitor.Grupo = texto;
        InfRec.NumeroLote = Campo(Leitor, "NumeroLote");
        InfRec.Protocolo = Campo(Leitor, "Protocolo");
        InfRec.DataRecebimento = DataOuDataHora(Leitor, "DataRecebimento");
        LerMensagensAbrasf(texto, InfRec.MsgRetorno);
        // An answer with nothing of a receipt in it (a fault alone, another document) was not read.
        if (InfRec.NumeroLote.empty() && InfRec.Protocolo.empty() && InfRec.DataRecebimento.fValue == 0 &&
            InfRec.MsgRetorno.empty())
            ok = false;
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    return ok;
}

bool TretSitLote::LerFamilia(const std::string &texto)
{
    const TLeitorRetorno leitor = Leitura(Provedor).Retorno;
    if (leitor == TLeitorRetorno::CONAM)
    {
        std::string r = Elemento(texto, "Sdt_consultaprotocoloout");
        if (r.empty())
            r = Elemento(texto, "Sdt_consultanotasprotocoloout");
        if (r.empty())
            return true;
        Leitor.Grupo = r;
        InfSit.Situacao = Campo(Leitor, "PrtXSts");
        InfSit.Sucesso = Campo(Leitor, "Id");
        if (InfSit.Sucesso == "Arquivo Aceito")
            InfSit.NumeroLote = Campo(Leitor, "Protocolo");
        if (InfSit.Situacao != "5")
            for (const std::string &m : Elementos(Elemento(r, "Messages"), "Message"))
            {
                Leitor.Grupo = m;
                InfSit.MsgRetorno.push_back(TMsgRetorno{Campo(Leitor, "Id"), Campo(Leitor, "Description"), {}, {}, {}});
            }
        return true;
    }
    if (leitor == TLeitorRetorno::EL)
    {
        Leitor.Grupo = texto;
        InfSit.NumeroLote = Campo(Leitor, "numeroLote");
        InfSit.Situacao = Campo(Leitor, "situacaoLoteRps");
        TretAbrirSessao mensagens;
        mensagens.Provedor = proEL;
        mensagens.Leitor.Arquivo = texto;
        mensagens.LerXML_proEL();
        for (const auto &m : mensagens.InfAbrirSessao.MsgRetorno)
            InfSit.MsgRetorno.push_back(m);
        return true;
    }
    if (leitor == TLeitorRetorno::Infisc)
    {
        Leitor.Grupo = texto;
        InfSit.NumeroLote = Campo(Leitor, "cLote");
        const std::string sitLote = Campo(Leitor, "sit");
        InfSit.Situacao = sitLote == "217" ? "1" : sitLote;
        const std::string motivos = Elemento(texto, "motivos");
        if (InfSit.Situacao == "100")
        {
            InfSit.Situacao = "4";
            // The reply has one list of motives; each note lists it under its own access key.
            for (const std::string &nota : Elementos(texto, "NFSe"))
            {
                Leitor.Grupo = nota;
                const std::string chave = Campo(Leitor, "chvAcessoNFSe");
                const std::string sit = Campo(Leitor, "sit");
                if (!sit.empty())
                    InfSit.Situacao = sit == "100" ? "4" : sit == "217" ? "2" : sit;
                for (const std::string &m : Elementos(motivos, "mot"))
                {
                    Leitor.Grupo = m;
                    const std::string t = Campo(Leitor, "mot");
                    InfSit.MsgRetorno.emplace_back(TMsgRetorno{CodigoInfisc(t), t, {}, {}, {}}, chave, sitLote);
                }
            }
        }
        if (InfSit.Situacao == "200")
            InfSit.Situacao = "3";
        if (sitLote != "100")
        {
            Leitor.Grupo = texto;
            if (const std::string t = Campo(Leitor, "mot"); !t.empty())
                InfSit.MsgRetorno.emplace_back(TMsgRetorno{CodigoInfisc(t), t, {}, {}, {}}, std::string(), sitLote);
        }
        return true;
    }
    // SP: the header's success; a batch not yet taken ("false", in any case) keeps the query asking.
    const std::string r = Elemento(texto, "RetornoInformacoesLote");
    if (r.empty())
        return false;
    if (const std::string c = Elemento(r, "Cabecalho"); !c.empty())
    {
        Leitor.Grupo = c;
        InfSit.Sucesso = Campo(Leitor, "Sucesso");
        std::string sucesso = InfSit.Sucesso;
        for (char &ch : sucesso)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        InfSit.Situacao = sucesso == "false" ? "2" : "4";
    }
    for (const char *nome : {"Alerta", "Erro"})
        for (const std::string &m : Elementos(r, nome))
        {
            Leitor.Grupo = m;
            InfSit.MsgRetorno.push_back(
                TMsgRetorno{Campo(Leitor, "Codigo"), Campo(Leitor, "Descricao"), {}, {}, ChaveSP(m)});
        }
    return true;
}

bool TretSitLote::LerXml()
{
    std::string texto;
    try
    {
        texto = LimparRetorno(Leitor.Arquivo, Provedor);
    }
    catch (const EZOVaLeitorException &e)
    {
        InfSit.MsgRetorno.push_back(TMsgRetorno{{}, e.what(), {}, {}, {}});
        return false;
    }
    // These families answer no situation query.
    const TLeitorRetorno leitor = Leitura(Provedor).Retorno;
    if (Em(leitor, {TLeitorRetorno::ISSDSF, TLeitorRetorno::AssessorPublico, TLeitorRetorno::NFSeBrasil}))
        return false;
    if (Em(leitor, {TLeitorRetorno::CONAM, TLeitorRetorno::EL, TLeitorRetorno::Infisc, TLeitorRetorno::SP}))
    {
        bool ok = false;
        try
        {
            ok = LerFamilia(texto);
        }
        catch (const std::exception &)
        {
            ok = false;
        }
        const size_t antes = InfSit.MsgRetorno.size();
        LerFalhas(texto, InfSit.MsgRetorno);
        if (InfSit.MsgRetorno.size() > antes)
            InfSit.Situacao = "Erro";
        return ok;
    }
    try
    {
        std::string resposta;
        for (const char *nome : {"ConsultarSituacaoLoteRpsResposta", "Consultarsituacaoloterpsresposta",
                                 "ConsultarLoteRpsResposta", "ConsultarSituacaoLoteRpsResult"})
            if (resposta = Elemento(texto, nome); !resposta.empty())
                break;
        if (!resposta.empty())
        {
            Leitor.Grupo = resposta;
            InfSit.NumeroLote = Campo(Leitor, "NumeroLote");
            InfSit.Situacao = Campo(Leitor, "Situacao");
            const std::string lista = Elemento(resposta, "ListaMensagemRetorno");
            for (const std::string &m : Elementos(lista, "MensagemRetorno"))
            {
                Leitor.Grupo = m;
                TMsgRetorno r = MensagemRetorno(Leitor);
                // The last message with a code decides: E92 (batch still waiting) keeps the query asking.
                if (!r.Codigo.empty())
                    InfSit.Situacao = r.Codigo == "E92" ? "2" : "Erro";
                InfSit.MsgRetorno.push_back(std::move(r));
            }
        }
        const size_t antes = InfSit.MsgRetorno.size();
        LerFalhas(texto, InfSit.MsgRetorno);
        if (InfSit.MsgRetorno.size() > antes)
            InfSit.Situacao = "Erro";
        // Without its answer element nothing of it was read (a fault alone is not the answer).
        if (resposta.empty())
            return false;
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

namespace
{
// The text of t after the first mark found from position de on, up to the next tag; empty when there is none.
std::string TextoApos(const std::string &t, size_t de, std::string_view marca)
{
    const size_t a = de == std::string::npos ? de : t.find(marca, de);
    if (a == std::string::npos)
        return {};
    const size_t inicio = a + marca.size();
    const size_t fim = t.find('<', inicio);
    return fim == std::string::npos ? std::string() : Trim(t.substr(inicio, fim - inicio));
}

// The fields of a list's invoice that its layout reader left empty, as the provider writes them in the element.
void LerNotaPrevia(TNotaDaListaPrevia forma, const std::string &comp, TNFSe &n)
{
    TLeitor l;
    l.Grupo = comp;
    const auto faltando = [](std::string &campo, const std::string &valor) {
        if (campo.empty())
            campo = valor;
    };
    std::string &tomador = n.Tomador.IdentificacaoTomador.CpfCnpj;
    switch (forma)
    {
    case TNotaDaListaPrevia::Nenhuma: return;
    case TNotaDaListaPrevia::ISSJoinville:
        faltando(n.CodigoVerificacao, Campo(l, "codigo_verificacao"));
        faltando(n.Numero, Campo(l, "numero"));
        if (n.DataEmissao.fValue == 0)
            n.DataEmissao = DataOuDataHora(l, "data_emissao");
        faltando(tomador, OnlyNumber(Campo(l, "documento")));
        if (const std::string c = Campo(l, "cancelada"); !c.empty())
            n.Cancelada = c != "0" ? snSim : snNao;
        return;
    case TNotaDaListaPrevia::Salvador:
    {
        faltando(n.Numero, Campo(l, "Numero"));
        faltando(n.CodigoVerificacao, Campo(l, "CodigoVerificacao"));
        if (n.DataEmissao.fValue == 0)
            n.DataEmissao = DataOuDataHora(l, "DataEmissao");
        // The taker's CNPJ from the taker's own group: the first one of the invoice is the provider's.
        std::string t = Elemento(comp, "TomadorServico");
        if (t.empty())
            t = Elemento(comp, "Tomador");
        l.Grupo = t;
        if (!t.empty())
            faltando(tomador, Campo(l, "Cnpj"));
        return;
    }
    case TNotaDaListaPrevia::ISSNET:
    {
        faltando(n.Prestador.Cnpj, Campo(l, "CNPJ"));
        if (n.DataEmissao.fValue == 0)
            n.DataEmissao = DataOuDataHora(l, "DataEmissao");
        faltando(tomador, TextoApos(Elemento(comp, "Tomador"), 0, "<CNPJ>"));
        faltando(n.Numero, TextoApos(comp, comp.find("</Tomador>"), "<Numero>"));
        faltando(n.CodigoVerificacao, TextoApos(comp, comp.find("CodigoAutenticidade"), ">"));
        return;
    }
    }
}

// The note's XML as the provider's list holds it.
std::string XmlDaNota(TXmlDaNota forma, const std::string &comp)
{
    if (forma == TXmlDaNota::Inteira)
        return comp;
    if (forma == TXmlDaNota::ConteudoDoXml)
    {
        const std::string x = Elemento(comp, "xml");
        if (x.empty())
            return comp;
        const size_t inicio = x.find('>') + 1;
        return x.substr(inicio, x.size() - 6 - inicio);
    }
    const size_t inicio = comp.find('>') + 1;
    const size_t fim = comp.rfind("</");
    return comp.substr(inicio, fim - inicio);
}

// The invoices of an answer, found in its parsed tree: the answer's wrapper, the level its list stands at, and the
// k-th invoice element of each round. An element at a level is looked for inside the group of the level above it
// (the group itself included), as the field reader does on the same text.
struct TListaDaResposta
{
    bool ComMoldura = false;
    std::string Moldura;                    // the wrapper, whole
    std::vector<std::string> Notas;         // each invoice element, whole, serialised from the tree
    std::vector<std::string> NomesDasNotas; // the names the invoices were found under
    std::string SemNotas;                   // the answer without its invoices, for its own messages
    bool CancelamentoHoje = false;          // a cancellation query dates the reply today
    std::string DataDaNFe;                  // or the date of its NFe
    std::string Recusa;
};

const char *Nome(xmlNodePtr n)
{
    return reinterpret_cast<const char *>(n->name);
}

// The first element of that name in document order, the group itself included.
xmlNodePtr Primeiro(xmlNodePtr grupo, std::string_view nome)
{
    if (!grupo || grupo->type != XML_ELEMENT_NODE)
        return nullptr;
    if (nome == Nome(grupo))
        return grupo;
    for (xmlNodePtr c = grupo->children; c; c = c->next)
        if (xmlNodePtr e = Primeiro(c, nome))
            return e;
    return nullptr;
}

// Every element of that name in document order, the group itself included; one inside another of the same name is
// part of it.
void Todos(xmlNodePtr grupo, std::string_view nome, std::vector<xmlNodePtr> &achados)
{
    if (!grupo || grupo->type != XML_ELEMENT_NODE)
        return;
    if (nome == Nome(grupo))
    {
        achados.push_back(grupo);
        return;
    }
    for (xmlNodePtr c = grupo->children; c; c = c->next)
        Todos(c, nome, achados);
}

std::string Escrito(xmlDocPtr doc, xmlNodePtr n)
{
    xmlBufferPtr b = xmlBufferCreate();
    xmlNodeDump(b, doc, n, 0, 0);
    std::string r(reinterpret_cast<const char *>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return r;
}

bool ComentarioOuCData(xmlNodePtr n)
{
    for (; n; n = n->next)
        if (n->type == XML_COMMENT_NODE || n->type == XML_CDATA_SECTION_NODE || ComentarioOuCData(n->children))
            return true;
    return false;
}

struct TArvore
{
    xmlDocPtr doc = nullptr;
    std::string Recusa;
    explicit TArvore(const std::string &texto)
    {
        // The answer may be several elements side by side: one root holds them.
        const std::string corpo = "<r>" + SemDeclaracoes(texto) + "</r>";
        doc = xmlReadMemory(corpo.data(), static_cast<int>(corpo.size()), "resposta.xml", "UTF-8",
                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        if (!doc)
            Recusa = "A resposta do provedor não é um XML válido: a NFS-e não foi lida nem gravada.";
        // A document type would bring entities: none is read.
        else if (doc->intSubset || doc->extSubset)
            Recusa = "A resposta do provedor declara um tipo de documento: a NFS-e não foi lida nem gravada.";
    }
    ~TArvore()
    {
        if (doc)
            xmlFreeDoc(doc);
    }
    TArvore(const TArvore &) = delete;
    TArvore &operator=(const TArvore &) = delete;
    xmlNodePtr Raiz() const { return Recusa.empty() ? xmlDocGetRootElement(doc) : nullptr; }
};

// The reply's own elements and values, read on its tree by local name and namespace: the provider's elements are
// those of no namespace or of one of its own, never the signature's or the SOAP envelope's; a SOAP fault is read in
// the envelope's vocabulary (its fields unqualified or in the envelope's namespace).
enum class TVocabulario
{
    Provedor,
    Soap
};

bool DoVocabulario(xmlNodePtr e, TVocabulario v)
{
    const std::string_view ns = e->ns && e->ns->href ? reinterpret_cast<const char *>(e->ns->href) : "";
    const bool soap =
        ns == "http://schemas.xmlsoap.org/soap/envelope/" || ns == "http://www.w3.org/2003/05/soap-envelope";
    if (ns.empty())
        return true;
    return v == TVocabulario::Soap ? soap : !soap && ns != "http://www.w3.org/2000/09/xmldsig#";
}

bool MesmoNome(xmlNodePtr e, std::string_view nome, bool semCaixa)
{
    return semCaixa ? SameText(Nome(e), nome) : nome == Nome(e);
}

// The first element of that name in document order, the group itself included.
xmlNodePtr NoDe(xmlNodePtr grupo, std::string_view nome, TVocabulario v = TVocabulario::Provedor, bool semCaixa = false)
{
    if (!grupo || grupo->type != XML_ELEMENT_NODE)
        return nullptr;
    if (MesmoNome(grupo, nome, semCaixa) && DoVocabulario(grupo, v))
        return grupo;
    for (xmlNodePtr c = grupo->children; c; c = c->next)
        if (xmlNodePtr e = NoDe(c, nome, v, semCaixa))
            return e;
    return nullptr;
}

// Every outermost element of that name in document order, the group itself included.
std::vector<xmlNodePtr> NosDe(xmlNodePtr grupo, std::string_view nome, TVocabulario v = TVocabulario::Provedor)
{
    std::vector<xmlNodePtr> r;
    const auto juntar = [&](const auto &eu, xmlNodePtr g) -> void {
        if (!g || g->type != XML_ELEMENT_NODE)
            return;
        if (nome == Nome(g) && DoVocabulario(g, v))
        {
            r.push_back(g);
            return;
        }
        for (xmlNodePtr c = g->children; c; c = c->next)
            eu(eu, c);
    };
    juntar(juntar, grupo);
    return r;
}

// The text an element holds, trimmed; an element holding elements where a value is read is refused.
std::string TextoDoNo(xmlNodePtr e)
{
    for (xmlNodePtr c = e->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            throw EZOVaLeitorException(std::string("A resposta do provedor traz elementos no valor de ") + Nome(e) +
                                       ": a resposta não foi lida.");
    xmlChar *t = xmlNodeGetContent(e);
    std::string r = t ? reinterpret_cast<const char *>(t) : "";
    xmlFree(t);
    return Trim(r);
}

// A field of a group as the field reader finds it: the first element of the name (letter case ignored) in it;
// empty when there is none.
std::string ValorDe(xmlNodePtr grupo, std::string_view nome, TVocabulario v = TVocabulario::Provedor)
{
    xmlNodePtr e = NoDe(grupo, nome, v, true);
    return e ? TextoDoNo(e) : std::string();
}

// A date or a date-time field of a group; empty is none, a text that is no date is refused with the field's name.
TDateTime DataDe(xmlNodePtr grupo, std::string_view nome)
{
    const std::string t = ValorDe(grupo, nome);
    if (t.empty())
        return TDateTime();
    TDateTime d;
    if (t.find_first_of("<&") == std::string::npos)
        try
        {
            TLeitor l;
            l.Grupo = "<v>" + t + "</v>";
            d = DataOuDataHora(l, "v");
        }
        catch (const std::exception &)
        {}
    if (d.fValue == 0)
        throw EZOVaLeitorException("A data " + std::string(nome) + " da resposta do provedor não é uma data: \"" + t +
                                   "\".");
    return d;
}

// The reply's tree, for the steps that read it after its invoices; what does not parse is refused.
struct TArvoreLida : TArvore
{
    using TArvore::TArvore;
    xmlNodePtr RaizLida() const
    {
        if (!Recusa.empty())
            throw EZOVaLeitorException(Recusa);
        return Raiz();
    }
};

// The first of the names found at level 1 (anywhere in the answer's elements).
xmlNodePtr NoNivel1(xmlNodePtr raiz, std::string_view nome)
{
    for (xmlNodePtr c = raiz->children; c; c = c->next)
        if (xmlNodePtr e = Primeiro(c, nome))
            return e;
    return nullptr;
}

xmlNodePtr MolduraDaResposta(xmlNodePtr raiz, TnfseProvedor p)
{
    static constexpr std::string_view molduras[] = {"GerarNfseResposta",
                                                    "GerarNfseResponse",
                                                    "GerarNotaFiscalResult",
                                                    "RecepcionarLoteRpsResult",
                                                    "EnviarLoteRpsSincronoResposta",
                                                    "ConsultarLoteRpsResposta",
                                                    "ConsultarLoteRpsResult",
                                                    "ConsultarNfseRpsResposta",
                                                    "ConsultarNfseRpsRespostaV110",
                                                    "ConsultarNfsePorRpsResult",
                                                    "ConsultarNfseResposta",
                                                    "ConsultarNfseResponse",
                                                    "ConsultarNfseFaixaResposta",
                                                    "ConsultarNfseServicoPrestadoResponse",
                                                    "resPedidoLoteNFSe",
                                                    "CancelarNfseResult",
                                                    "RetornoConsultaRPS",
                                                    "listaNfse",
                                                    "ListaNfse",
                                                    "nfse",
                                                    "NFSE",
                                                    "RetornoConsultaLote",
                                                    "RetornoConsultaNFSeRPS",
                                                    "RetornoEnvioRPS",
                                                    "SubstituirNfseResposta",
                                                    "consultarNotaReturn",
                                                    "ConsultaNFeRecebidasResponse",
                                                    "ConsultaNFeEmitidasResponse",
                                                    "Sdt_consultanotasprotocoloout",
                                                    "WS_ConsultaNfsePorRps.ExecuteResponse",
                                                    "RecepcionarConsultaNotaCanceladaResult",
                                                    "RespostaLoteRps",
                                                    "RespostaConsultaNFSE",
                                                    "RetornoConsulta",
                                                    "RetornoConsultaNotas",
                                                    "NotasConsultadas",
                                                    "notasFiscais",
                                                    "nfeRpsNotaFiscal",
                                                    "nfdok",
                                                    "retorno"};
    for (std::string_view m : molduras)
        if (xmlNodePtr e = NoNivel1(raiz, m))
            return e;
    const std::pair<std::string_view, TnfseProvedor> proprias[] = {
        {"CompNfse", proDataSmart}, {"lote", proISSJoinville}, {"NFS-e", proInfisc}};
    for (const auto &m : proprias)
        if (p == m.second)
            if (xmlNodePtr e = NoNivel1(raiz, m.first))
                return e;
    return NoNivel1(raiz, "NotaFiscalRelatorioDTO");
}

// The names of an invoice element, in the order they are tried, for the provider.
std::vector<std::string_view> NomesDaNota(TnfseProvedor p)
{
    std::vector<std::string_view> nomes = {"tcCompNfse", "CompNfse",  "ComplNfse",      "RetornoConsultaRPS",
                                           "NFe",        "Reg20Item", "NfseSubstituida"};
    const auto por = [&](std::initializer_list<TnfseProvedor> ps, std::initializer_list<std::string_view> ns) {
        if (std::find(ps.begin(), ps.end(), p) != ps.end())
            nomes.insert(nomes.end(), ns);
    };
    por({proActcon, proAgili, proAgiliv2, proDataSmart}, {"Nfse"});
    por({proEquiplano, proIPM}, {"nfse"});
    por({proNFSeBrasil, proISSJoinville}, {"nota"});
    por({proISSJoinville}, {"nota_recebida"});
    por({proIssDSF, proSiat}, {"ConsultaNFSe", "NotasConsultadas"});
    // Each NFS-e of an Infisc batch is an invoice of its own: read as one, the batch would keep only its first.
    por({proInfisc, proInfiscv11}, {"NFS-e", "resPedidoLoteNFSe"});
    por({proGoverna}, {"InfRetConsultaNotCan"});
    por({proIssDSF, proCTA}, {"Nota"});
    por({proEL}, {"notasFiscais", "nfeRpsNotaFiscal"});
    por({proSMARAPD}, {"nfdok"});
    por({proISSNET}, {"NotaFiscalRelatorioDTO"});
    por({proAssessorPublico}, {"NOTA"});
    return nomes;
}

TListaDaResposta ListaDaResposta(const std::string &texto, TnfseProvedor p)
{
    TListaDaResposta r;
    r.SemNotas = texto;
    TArvore arvore(texto);
    r.Recusa = arvore.Recusa;
    xmlNodePtr raiz = arvore.Raiz();
    if (!raiz)
        return r;
    xmlNodePtr moldura = MolduraDaResposta(raiz, p);
    if (!moldura)
        return r;
    r.ComMoldura = true;
    r.Moldura = Escrito(arvore.doc, moldura);
    // The level of the invoices, and the group they are looked for in.
    int nivel = 2;
    xmlNodePtr grupo = moldura;
    for (std::string_view lista : {"ListaNfse", "notas", "RetSubstituicao"})
        if (xmlNodePtr e = Primeiro(moldura, lista))
        {
            nivel = 3;
            grupo = e;
            break;
        }
    if (xmlNodePtr e = Primeiro(moldura, "RetornoConsultaCancelamento"))
    {
        nivel = 3;
        grupo = e;
        r.CancelamentoHoje = true;
    }
    if (xmlNodePtr e = Primeiro(moldura, "NFe"))
    {
        nivel = 2;
        grupo = moldura;
        TLeitor l;
        l.Grupo = Escrito(arvore.doc, e);
        r.DataDaNFe = Campo(l, "DataEmissaoNFe");
    }
    if (p == proDataSmart && NoNivel1(raiz, "NFSe"))
        nivel = 1;
    if (xmlNodePtr e = NoNivel1(raiz, "NFE");
        e && Escrito(arvore.doc, e).find("NotaFiscalRelatorioDTO") != std::string::npos)
        nivel = 1;
    if (nivel == 1)
        grupo = raiz;
    // The k-th invoice is the k-th element of the first name that has k of them.
    const std::vector<std::string_view> nomes = NomesDaNota(p);
    std::vector<std::vector<xmlNodePtr>> porNome(nomes.size());
    for (size_t i = 0; i < nomes.size(); ++i)
        // A wrapper that is itself an invoice would hide the invoices beside it: those of its name are counted in
        // the whole answer.
        if (grupo == raiz || (grupo == moldura && nomes[i] == Nome(moldura)))
            for (xmlNodePtr c = raiz->children; c; c = c->next)
                Todos(c, nomes[i], porNome[i]);
        else
            Todos(grupo, nomes[i], porNome[i]);
    std::vector<xmlNodePtr> notas;
    for (size_t k = 1;; ++k)
    {
        size_t i = 0;
        while (i < nomes.size() && porNome[i].size() < k)
            ++i;
        if (i == nomes.size())
            break;
        notas.push_back(porNome[i][k - 1]);
        if (std::find(r.NomesDasNotas.begin(), r.NomesDasNotas.end(), nomes[i]) == r.NomesDasNotas.end())
            r.NomesDasNotas.emplace_back(nomes[i]);
    }
    for (xmlNodePtr n : notas)
        r.Notas.push_back(Escrito(arvore.doc, n));
    if (notas.empty())
        return r;
    // The answer's own messages are read without its invoices; an invoice inside another goes with it.
    std::vector<xmlNodePtr> fora;
    for (xmlNodePtr n : notas)
    {
        bool dentro = false;
        for (xmlNodePtr a = n->parent; a && !dentro; a = a->parent)
            dentro = std::find(notas.begin(), notas.end(), a) != notas.end();
        if (!dentro)
            fora.push_back(n);
    }
    for (xmlNodePtr n : fora)
    {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
    }
    r.SemNotas.clear();
    for (xmlNodePtr c = raiz->children; c; c = c->next)
        r.SemNotas += Escrito(arvore.doc, c);
    return r;
}

// An invoice holding a comment or CDATA as the provider sent it is refused, though its normal form has none.
std::string RecusaDasNotas(const std::string &texto, const std::vector<std::string> &nomes)
{
    if (nomes.empty())
        return {};
    TArvore arvore(texto);
    xmlNodePtr raiz = arvore.Raiz();
    if (!raiz)
        return arvore.Recusa;
    for (const std::string &nome : nomes)
    {
        std::vector<xmlNodePtr> achados;
        for (xmlNodePtr c = raiz->children; c; c = c->next)
            Todos(c, nome, achados);
        for (xmlNodePtr n : achados)
            if (ComentarioOuCData(n->children))
                return "A resposta do provedor traz comentário ou CDATA dentro da NFS-e: a NFS-e não foi lida nem "
                       "gravada.";
    }
    return {};
}

// The SP keys of a group: ChaveNFe and ChaveRPS.
TChaveNFeRPS ChaveSPDe(xmlNodePtr grupo)
{
    TChaveNFeRPS k;
    if (xmlNodePtr nfe = NoDe(grupo, "ChaveNFe"))
    {
        k.InscricaoPrestador = ValorDe(nfe, "InscricaoPrestador");
        k.Numero = ValorDe(nfe, "NumeroNFe");
        if (k.Numero.empty())
            k.Numero = ValorDe(nfe, "Numero");
        k.CodigoVerificacao = ValorDe(nfe, "CodigoVerificacao");
    }
    if (xmlNodePtr rps = NoDe(grupo, "ChaveRPS"))
    {
        k.InscricaoPrestador = ValorDe(rps, "InscricaoPrestador");
        k.SerieRPS = ValorDe(rps, "SerieRPS");
        k.NumeroRPS = ValorDe(rps, "NumeroRPS");
    }
    return k;
}

TChaveNFeRPS ChaveSP(const std::string &grupo)
{
    const TArvoreLida arvore(grupo);
    return ChaveSPDe(arvore.RaizLida());
}

// The ABRASF messages of a reply: MensagemRetorno in the first list of messages (in every list, when asked), or in
// the whole reply. With rpsNaChave the RPS a message names is also its key's number.
void MensagensAbrasfDe(xmlNodePtr raiz, std::vector<TMsgRetorno> &lista, bool rpsNaChave, bool todasAsListas,
                       bool erroComoMarca)
{
    std::vector<xmlNodePtr> escopos = NosDe(raiz, "ListaMensagemRetorno");
    if (escopos.empty())
        escopos = NosDe(raiz, "ListaMensagemRetornoLote");
    if (!todasAsListas && !escopos.empty())
        escopos.resize(1);
    if (escopos.empty())
        escopos.push_back(raiz);
    for (xmlNodePtr escopo : escopos)
        for (xmlNodePtr m : NosDe(escopo, "MensagemRetorno"))
        {
            TMsgRetorno r;
            r.IdentificacaoRps.Numero = ValorDe(m, "Numero");
            r.IdentificacaoRps.Serie = ValorDe(m, "Serie");
            bool tipo = false;
            r.IdentificacaoRps.Tipo = StrToTipoRPS(tipo, ValorDe(m, "Tipo"));
            r.Codigo = ValorDe(m, "Codigo");
            r.Mensagem = ValorDe(m, "Mensagem");
            r.Correcao = ValorDe(m, "Correcao");
            if (xmlNodePtr rps = NoDe(m, "IdentificacaoRps"); rpsNaChave && rps)
                r.ChaveNFeRPS.Numero = ValorDe(rps, "Numero");
            lista.push_back(std::move(r));
        }
    for (xmlNodePtr m : NosDe(escopos.front(), "ErroWebServiceResposta"))
        lista.push_back(TMsgRetorno{ValorDe(m, "CodigoErro"), ValorDe(m, "MensagemErro"), {}, {}, {}});
    for (xmlNodePtr m : NosDe(escopos.front(), "Erro"))
    {
        TMsgRetorno r{ValorDe(m, "ErroID"), ValorDe(m, "ErroMensagem"), ValorDe(m, "ErroSolucao"), {}, {}};
        // Where Erro is the answer's flag ("true", "false"), it is no message of its own.
        if (!erroComoMarca || !r.Codigo.empty() || !r.Mensagem.empty() || !r.Correcao.empty())
            lista.push_back(std::move(r));
    }
}

// Each item of a list as a message of its code and text; an item without its own text element is its text, when
// it holds text only.
void MensagensDaListaDe(xmlNodePtr lista, const char *item, const char *codigo, const char *mensagem,
                        const char *correcao, bool textoDoItem, std::vector<TMsgRetorno> &r)
{
    for (xmlNodePtr m : NosDe(lista, item))
    {
        std::string t = ValorDe(m, mensagem);
        bool soTexto = true;
        for (xmlNodePtr c = m->children; c && soTexto; c = c->next)
            soTexto = c->type != XML_ELEMENT_NODE;
        if (t.empty() && textoDoItem && soTexto)
            t = TextoDoNo(m);
        r.push_back(TMsgRetorno{ValorDe(m, codigo), t, correcao ? ValorDe(m, correcao) : std::string(), {}, {}});
    }
}

// The other message rows of a list reply: the batch and typed messages of the ABRASF list, Equiplano's errors
// before its alerts, and the alerts and errors of the families that name them so.
void OutrasMensagensDaListaDe(xmlNodePtr raiz, std::vector<TMsgRetorno> &lista)
{
    xmlNodePtr conteiner = nullptr;
    for (const char *c : {"ListaMensagemRetorno", "Listamensagemretorno", "ListaMensagemRetornoLote"})
        if ((conteiner = NoDe(raiz, c)))
            break;
    for (const char *item : {"MensagemRetornoLote", "tcMensagemRetorno"})
        MensagensDaListaDe(conteiner, item, "Codigo", "Mensagem", "Correcao", false, lista);
    if (xmlNodePtr m = NoDe(raiz, "mensagemRetorno"))
    {
        MensagensDaListaDe(NoDe(m, "listaErros"), "erro", "cdMensagem", "dsMensagem", "dsCorrecao", false, lista);
        MensagensDaListaDe(NoDe(m, "listaAlertas"), "alerta", "cdMensagem", "dsMensagem", "dsCorrecao", false, lista);
    }
    MensagensDaListaDe(NoDe(raiz, "Alertas"), "Alerta", "Codigo", "Descricao", nullptr, false, lista);
    MensagensDaListaDe(NoDe(raiz, "Erros"), "Erro", "Codigo", "Descricao", "AvisoTecnico", true, lista);
}

// SOAP faults, read in the envelope's vocabulary: 1.1's faultcode and faultstring, 1.2's Code and Reason.
void FalhasDe(const std::string &texto, std::vector<TMsgRetorno> &lista)
{
    const TArvore arvore(texto);
    for (xmlNodePtr f : NosDe(arvore.Raiz(), "Fault", TVocabulario::Soap))
        try
        {
            TMsgRetorno r;
            r.Codigo = ValorDe(f, "faultcode", TVocabulario::Soap);
            if (xmlNodePtr c = NoDe(f, "Code", TVocabulario::Soap); r.Codigo.empty() && c)
                r.Codigo = ValorDe(c, "Value", TVocabulario::Soap);
            r.Mensagem = ValorDe(f, "faultstring", TVocabulario::Soap);
            if (xmlNodePtr m = NoDe(f, "Reason", TVocabulario::Soap); r.Mensagem.empty() && m)
                r.Mensagem = ValorDe(m, "Text", TVocabulario::Soap);
            // The detail is what the service wrote in it, whatever its markup.
            if (xmlNodePtr d = NoDe(f, "Detail", TVocabulario::Soap, true))
            {
                xmlChar *t = xmlNodeGetContent(d);
                r.Correcao = Trim(t ? reinterpret_cast<const char *>(t) : "");
                xmlFree(t);
            }
            lista.push_back(std::move(r));
        }
        catch (const EZOVaLeitorException &e)
        {
            lista.push_back(TMsgRetorno{{}, e.what(), {}, {}, {}});
        }
}

// IPM's date of the NFS-e (dd/mm/yyyy) and its time (hh:nn:ss); either written but unreadable is refused.
TDateTime DataIPMDe(xmlNodePtr retorno)
{
    const std::string data = ValorDe(retorno, "data_nfse"), hora = ValorDe(retorno, "hora_nfse");
    const auto numero = [](const std::string &t, size_t de, size_t n) {
        int v = -1;
        if (t.size() >= de + n && std::from_chars(t.data() + de, t.data() + de + n, v).ptr != t.data() + de + n)
            v = -1;
        return v;
    };
    TDateTime r;
    if (!data.empty())
    {
        const auto d = data.size() == 10 && data[2] == '/' && data[5] == '/'
                           ? TryEncodeDate(numero(data, 6, 4), numero(data, 3, 2), numero(data, 0, 2))
                           : std::nullopt;
        if (!d)
            throw EZOVaLeitorException("A data data_nfse da resposta do provedor não é uma data: \"" + data + "\".");
        r = *d;
    }
    if (!hora.empty())
    {
        const auto h = hora.size() == 8 && hora[2] == ':' && hora[5] == ':'
                           ? TryEncodeTime(numero(hora, 0, 2), numero(hora, 3, 2), numero(hora, 6, 2))
                           : std::nullopt;
        if (!h)
            throw EZOVaLeitorException("A hora hora_nfse da resposta do provedor não é uma hora: \"" + hora + "\".");
        if (r.fValue != 0)
            r.fValue += h->fValue;
    }
    return r;
}

// IPM answers a query with the NFS-e itself in "retorno", and its RPS beside it; a reply without it is a refused
// login or whatever the service said.
void LerRetornoIPM(TRetornoNFSe &ret, xmlNodePtr toda, const std::string &texto)
{
    std::vector<TMsgRetorno> &msgs = ret.ListaNFSe.MsgRetorno;
    xmlNodePtr r = NoDe(toda, "retorno");
    if (!r)
    {
        if (msgs.empty())
            FalhaIPM(texto, msgs);
        return;
    }
    if (xmlNodePtr m = NoDe(r, "mensagem"); m && ValorDe(m, "codigo").substr(0, 5) != "00001")
        for (xmlNodePtr c : NosDe(m, "codigo"))
        {
            const std::string t = TextoDoNo(c);
            msgs.push_back(TMsgRetorno{t.substr(0, 5), t, {}, {}, {}});
        }
    if (!msgs.empty())
        return;
    TListaNFSe &lista = ret.ListaNFSe;
    if (lista.CompNFSe.empty())
        lista.CompNFSe.emplace_back();
    TNFSe &n = *lista.CompNFSe[0].NFSe;
    n.Numero = n.InfID.ID = lista.ChaveNFeRPS.Numero = ValorDe(r, "numero_nfse");
    n.CodigoVerificacao = n.Protocolo = lista.ChaveNFeRPS.CodigoVerificacao =
        ValorDe(r, "cod_verificador_autenticidade");
    n.Link = ValorDe(r, "link_nfse");
    n.Situacao = ValorDe(r, "situacao_codigo_nfse");
    n.XML = texto;
    n.DataEmissao = DataIPMDe(r);
    n.dhRecebimento = n.DataEmissao;
    n.Competencia = n.DataEmissao.fValue == 0 ? std::string() : FormatDateTime("dd/mm/yyyy", n.DataEmissao);
    const std::string situacao = ValorDe(r, "situacao_descricao_nfse");
    if (situacao == "Emitida" || situacao == "Cancelada")
    {
        n.Cancelada = situacao == "Cancelada" ? snSim : snNao;
        n.Status = situacao == "Cancelada" ? srCancelado : srNormal;
    }
    if (xmlNodePtr rps = NoDe(r, "rps"))
    {
        n.IdentificacaoRps.Numero = lista.ChaveNFeRPS.NumeroRPS = ValorDe(rps, "nro_recibo_provisorio");
        n.IdentificacaoRps.Serie = lista.ChaveNFeRPS.SerieRPS = ValorDe(rps, "serie_recibo_provisorio");
    }
}

// The provider's own element of a list answer, read after its invoices; the result as it stands after it.
bool LerRetornoDaLista(TRetornoNFSe &ret, xmlNodePtr g, bool ok)
{
    TListaNFSe &lista = ret.ListaNFSe;
    const auto nova = [&lista]() -> TNFSe & {
        lista.CompNFSe.emplace_back();
        return *lista.CompNFSe.back().NFSe;
    };
    switch (Leitura(ret.Provedor).RetornoDaLista)
    {
    case TRetornoDaLista::Nenhum: return ok;
    case TRetornoDaLista::Tecnos:
    {
        std::string lote = ValorDe(g, "NumeroLote");
        if (lote.empty())
            lote = "0";
        TDateTime data = DataDe(g, "DataRecebimento");
        if (data.fValue == 0)
            data = DataDe(g, "DataEnvioLote");
        // The batch's data go to the invoice the answer gave; an answer without one makes no empty document.
        if (!lista.CompNFSe.empty())
        {
            TNFSe &n = *lista.CompNFSe.front().NFSe;
            n.NumeroLote = lote;
            n.dhRecebimento = data;
            n.Protocolo = ret.Protocolo;
        }
        return ok && lote != "0" && ret.Protocolo != "0";
    }
    case TRetornoDaLista::iiBrasil:
    {
        xmlNodePtr i = NoDe(g, "InformacoesNfse");
        if (!i)
            return ok;
        TNFSe &n = nova();
        n.IdentificacaoRps.Numero = ValorDe(i, "NumeroRps");
        n.IdentificacaoRps.Serie = ValorDe(i, "SerieRps");
        n.Prestador.Cnpj = ValorDe(i, "Cnpj");
        n.Numero = ValorDe(i, "NumeroNfse");
        n.SeriePrestacao = ValorDe(i, "SerieNfse");
        n.CodigoVerificacao = ValorDe(i, "CodigoVerificacao");
        n.Link = ValorDe(i, "LinkNfse");
        return ok;
    }
    case TRetornoDaLista::EgoverneISS:
    {
        xmlNodePtr e = NoDe(g, "EmitirResponse");
        if (!e)
            return ok;
        if (ValorDe(e, "Erro") != "false")
        {
            lista.MsgRetorno.push_back(TMsgRetorno{"Erro", ValorDe(e, "MensagemErro"), {}, {}, {}});
            return ok;
        }
        TNFSe &n = nova();
        n.Autenticador = ValorDe(e, "Autenticador");
        n.Link = ValorDe(e, "Link");
        n.Numero = ValorDe(e, "Numero");
        return ok;
    }
    case TRetornoDaLista::WebFisco:
        // Each item says "OK" or what went wrong.
        for (xmlNodePtr item : NosDe(g, "item"))
        {
            const std::string t = ValorDe(item, "okk");
            lista.MsgRetorno.push_back(TMsgRetorno{t == "OK" ? "A0000" : "Erro", t, {}, {}, {}});
        }
        return ok;
    }
    return ok;
}
} // namespace

bool TRetornoNFSe::LerXml()
{
    if (!RespostaInteira(Leitor.Arquivo))
    {
        ListaNFSe.MsgRetorno.push_back(TMsgRetorno{
            {}, "A resposta do provedor não é um XML válido: a NFS-e não foi lida nem gravada.", {}, {}, {}});
        return false;
    }
    const std::string texto = LimparRetorno(Leitor.Arquivo, Provedor);
    const TEscolhasLeitura &leitura = Leitura(Provedor);
    const TLeitorRetorno familia = leitura.Retorno;
    bool ok = true;
    try
    {
        TListaDaResposta notas = ListaDaResposta(texto, Provedor);
        // The wrapper's batch, date, protocol and situation; an answer without a wrapper has none of them.
        std::string lote;
        if (notas.ComMoldura)
        {
            const TArvoreLida arvoreMoldura(notas.Moldura);
            xmlNodePtr moldura = arvoreMoldura.RaizLida();
            lote = ValorDe(moldura, "NumeroLote");
            if (lote.empty())
                lote = "0";
            // The provider's sentence for "no protocol" is none, whatever its letter case.
            Protocolo = ValorDe(moldura, "Protocolo");
            if (!leitura.SemProtocolo.empty() && SameText(Protocolo, leitura.SemProtocolo))
                Protocolo.clear();
            if (Protocolo.empty())
                Protocolo = "0";
            Situacao = ValorDe(moldura, "Situacao");
            if (Situacao.empty())
                Situacao = "4";
        }
        if (notas.Recusa.empty())
            notas.Recusa = RecusaDasNotas(SemPrefixos(Leitor.Arquivo, Provedor), notas.NomesDasNotas);
        if (notas.Recusa.empty() && !ArquivoComCData.empty() && ArquivoComCData != Leitor.Arquivo)
            notas.Recusa = RecusaDasNotas(SemPrefixos(ArquivoComCData, Provedor), notas.NomesDasNotas);
        if (!notas.Recusa.empty())
        {
            ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, notas.Recusa, {}, {}, {}});
            return false;
        }
        const std::string &semNotas = notas.SemNotas;
        for (size_t k = 0; k < notas.Notas.size(); ++k)
        {
            const std::string &comp = notas.Notas[k];
            TCompNFSe item;
            TNFSeR leitor(*item.NFSe);
            leitor.Provedor = Provedor;
            leitor.TabServicosExt = TabServicosExt;
            leitor.PathIniCidades = PathIniCidades;
            leitor.Leitor.Arquivo = comp;
            const bool lida = leitor.LerXml();
            if (!lida)
                ok = false;
            if (!lida && leitor.ValorIlegivel)
            {
                // A note with a value that is no number is read only in part: the list leaves it out, so that it
                // confirms no document, and says which.
                const TNFSe &n = *item.NFSe;
                const std::string qual = !n.Numero.empty() ? "A NFS-e " + n.Numero
                                         : !Trim(n.IdentificacaoRps.Numero).empty()
                                             ? "A NFS-e do RPS " + n.IdentificacaoRps.Numero
                                             : "A " + std::to_string(k + 1) + "ª NFS-e da lista";
                ListaNFSe.MsgRetorno.push_back(
                    TMsgRetorno{{}, qual + " não foi lida nem confirmada: " + leitor.Erro, {}, {}, {}});
                continue;
            }
            if (!leitor.Erro.empty())
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, leitor.Erro, {}, {}, {}});
            if (familia == TLeitorRetorno::Infisc)
            {
                // Infisc's key fields, where its layout reader leaves them empty.
                TNFSe &n = *item.NFSe;
                TLeitor l;
                l.Grupo = comp;
                if (n.Numero.empty())
                    n.Numero = Campo(l, "nNFS-e");
                if (n.CodigoVerificacao.empty())
                    n.CodigoVerificacao = Campo(l, "cNFS-e");
                if (n.DataEmissao.fValue == 0)
                    n.DataEmissao = DataOuDataHora(l, "dEmi");
                if (const std::string c = Campo(l, "cancelada"); !c.empty())
                    n.Cancelada = c != "N" ? snSim : snNao;
            }
            LerNotaPrevia(leitura.NotaDaListaPrevia, comp, *item.NFSe);
            // The invoice itself: the provider's result template puts its outer element around it again.
            item.NFSe->XML = XmlDaNota(leitura.XmlDaNota, comp);
            if (Em(familia, {TLeitorRetorno::SMARAPD, TLeitorRetorno::EL, TLeitorRetorno::Governa}))
                item.NFSe->XML = comp;
            if (item.NFSe->Protocolo.empty() && Protocolo != "0")
                item.NFSe->Protocolo = Protocolo;
            if (!lote.empty() && lote != "0")
                item.NFSe->NumeroLote = lote;
            // CTA numbers the batch in each invoice.
            if (familia == TLeitorRetorno::CTA)
            {
                const TArvoreLida nota(comp);
                if (const std::string lote = ValorDe(nota.RaizLida(), "NumeroLote"); !lote.empty())
                    item.NFSe->NumeroLote = lote;
            }
            ListaNFSe.CompNFSe.push_back(std::move(item));
        }
        // The steps after the invoices read the reply's tree: the reply without its invoices for its own
        // messages and elements, the whole reply for the keys some families give beside them.
        const TArvoreLida arvoreSemNotas(semNotas), arvoreToda(texto);
        xmlNodePtr fora = arvoreSemNotas.RaizLida(), toda = arvoreToda.RaizLida();
        xmlNodePtr retornoSP = nullptr;
        if (Em(familia, {TLeitorRetorno::ISSDSF, TLeitorRetorno::SP, TLeitorRetorno::CTA}))
            for (const char *nome : {"RetornoConsulta", "RetornoConsultaLote", "RetornoEnvioRPS", "EnvioRPSResult"})
                if ((retornoSP = NoDe(fora, nome)))
                    break;
        if (!retornoSP)
        {
            // An Erro of an Erros group is read by its own row: the ErroID reading leaves it out.
            const bool erros = NoDe(fora, "Erros") != nullptr;
            MensagensAbrasfDe(fora, ListaNFSe.MsgRetorno, leitura.RpsNaChaveDaMensagem,
                              leitura.TodasAsListasDeMensagens,
                              erros || leitura.RetornoDaLista == TRetornoDaLista::EgoverneISS);
            OutrasMensagensDaListaDe(fora, ListaNFSe.MsgRetorno);
        }
        else
        {
            // The family's own header: its success flag, the keys of the RPS it took, then its alerts and errors,
            // each with the keys it names.
            xmlNodePtr cab = NoDe(retornoSP, "Cabecalho");
            ListaNFSe.Sucesso = ValorDe(cab ? cab : retornoSP, "Sucesso");
            for (xmlNodePtr k : NosDe(retornoSP, "ChaveNFeRPS"))
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, {}, {}, {}, ChaveSPDe(k)});
            for (const char *nome : {"Alerta", "Erro"})
                for (xmlNodePtr m : NosDe(retornoSP, nome))
                    ListaNFSe.MsgRetorno.push_back(
                        TMsgRetorno{ValorDe(m, "Codigo"), ValorDe(m, "Descricao"), {}, {}, ChaveSPDe(m)});
        }
        // CTA's batch answer: its keys and its success flag.
        if (xmlNodePtr g = NoDe(toda, "RetornoConsultaLote"); familia == TLeitorRetorno::CTA && g)
        {
            Protocolo = ValorDe(g, "NumeroLote");
            TChaveNFeRPS &k = ListaNFSe.ChaveNFeRPS;
            k.Numero = ValorDe(g, "NumeroNFe");
            k.NumeroRPS = ValorDe(g, "NumeroRPS");
            k.InscricaoPrestador = ValorDe(g, "InscricaoPrestador");
            k.CodigoVerificacao = ValorDe(g, "CodigoVerificacao");
            k.SerieRPS = ValorDe(g, "SerieRPS");
            ok = ListaNFSe.Sucesso == "true";
        }
        // NFSe Brasil's errors are texts.
        if (familia == TLeitorRetorno::NFSeBrasil)
            for (xmlNodePtr e : NosDe(NoDe(fora, "erros"), "erro"))
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, TextoDoNo(e), {}, {}, {}});
        // CONAM and EL give their reasons in their own elements: without them a refusal would tell nothing.
        if (familia == TLeitorRetorno::CONAM)
            for (xmlNodePtr m : NosDe(NoDe(fora, "Messages"), "Message"))
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{ValorDe(m, "Id"), ValorDe(m, "Description"), {}, {}, {}});
        if (familia == TLeitorRetorno::EL)
            for (xmlNodePtr m : NosDe(fora, "mensagens"))
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, TextoDoNo(m), {}, {}, {}});
        if (familia == TLeitorRetorno::IPM)
            LerRetornoIPM(*this, toda, texto);
        if (xmlNodePtr g = NoDe(toda, "consultaResposta"); familia == TLeitorRetorno::Giap && g)
        {
            if (ValorDe(g, "notaExiste") != "Sim")
            {
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{"0", "Nota Não Existe", {}, {}, {}});
                ok = false;
            }
            else
            {
                ListaNFSe.ChaveNFeRPS.CodigoVerificacao = ValorDe(g, "codigoVerificacao");
                ListaNFSe.ChaveNFeRPS.Numero = ValorDe(g, "numeroNota");
                ListaNFSe.ChaveNFeRPS.Link.clear();
                ListaNFSe.Sucesso = "True";
            }
        }
        if (familia == TLeitorRetorno::Governa)
        {
            // Occurrences that tell of success are no message.
            bool recusa = false;
            for (xmlNodePtr o : NosDe(toda, "DesOco"))
            {
                const std::string t = TextoDoNo(o);
                if (t.find("OK!") == std::string::npos && t.find("RPS já Importado") == std::string::npos &&
                    t.find("Sucesso") == std::string::npos)
                {
                    ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, t, {}, {}, {}});
                    recusa = true;
                }
            }
            for (xmlNodePtr c : NosDe(toda, "InfRetConsultaNotCan"))
            {
                ListaNFSe.MsgRetorno.push_back(TMsgRetorno{
                    {}, ValorDe(c, "SitCan") != "N" ? "Nota cancelada!" : "Nota não cancelada!", {}, {}, {}});
                if (const std::string d = ValorDe(c, "DatCan"); !d.empty())
                    ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, "Data de Cancelamento: " + d, {}, {}, {}});
                ListaNFSe.Sucesso = "true";
            }
            // Governa's answer is taken on the day it came: an RPS already imported is no failure. An occurrence
            // that tells of one is, and dates nothing.
            if (!recusa)
            {
                ok = true;
                ListaNFSe.CompNFSe.emplace_back();
                ListaNFSe.CompNFSe.back().NFSe->dhRecebimento = Today();
            }
        }
        // The batch's own data are the wrapper's: without one there is nothing to date.
        if (leitura.RetornoDaLista != TRetornoDaLista::Tecnos)
            ok = LerRetornoDaLista(*this, fora, ok);
        else if (notas.ComMoldura)
        {
            const TArvoreLida moldura(notas.Moldura);
            ok = LerRetornoDaLista(*this, moldura.RaizLida(), ok);
        }
        // An answer with no invoice, situation, flag or message of its own was not read.
        if (ListaNFSe.CompNFSe.empty() && ListaNFSe.MsgRetorno.empty() && Situacao.empty() && ListaNFSe.Sucesso.empty())
            ok = false;
    }
    catch (const EZOVaLeitorException &e)
    {
        // A value that cannot be read is no value: the reply is refused with the reason.
        ListaNFSe.MsgRetorno.push_back(TMsgRetorno{{}, e.what(), {}, {}, {}});
        ok = false;
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    FalhasDe(texto, ListaNFSe.MsgRetorno);
    return ok;
}

// ---------------------------------------------------------------------------------------------------------------
// Sessions

bool TretAbrirSessao::LerXml()
{
    if (!LeitorPreparado(Leitor, Provedor, InfAbrirSessao.MsgRetorno))
        return false;
    return Leitura(Provedor).Retorno == TLeitorRetorno::EL ? LerXML_proEL() : false;
}

bool TretAbrirSessao::LerXML_proEL()
{
    try
    {
        const std::string texto = Leitor.Arquivo;
        Leitor.Grupo = texto;
        InfAbrirSessao.HashIdent = Campo(Leitor, "return");
        for (const std::string &m : Elementos(texto, "mensagens"))
        {
            Leitor.Grupo = m;
            const std::string t = Campo(Leitor, "mensagens");
            // "CCCC - text": the code in the first four characters, the text from the eighth on.
            const std::string mensagem = t.size() > 7 ? Trim(t.substr(7)) : std::string();
            if (mensagem.empty())
                break;
            InfAbrirSessao.MsgRetorno.push_back(TMsgRetorno{t.substr(0, 4), mensagem, {}, {}, {}});
        }
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Cancellation

namespace
{
bool Contem(const std::string &t, const std::string &s)
{
    return t.find(s) != std::string::npos;
}

std::string Minusculas(std::string t)
{
    for (char &c : t)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The first of the named elements the text holds.
std::string Primeiro(const std::string &texto, std::initializer_list<const char *> nomes)
{
    for (const char *n : nomes)
        if (std::string e = Elemento(texto, n); !e.empty())
            return e;
    return {};
}

// The value of attribute A on element E ("<E ... A=\"v\""), or empty.
std::string Atributo(const std::string &texto, const std::string &E, const std::string &A)
{
    for (const std::string &abre : {"<" + E + " ", "<" + E + ">"})
    {
        const size_t a = texto.find(abre);
        if (a == std::string::npos)
            continue;
        const size_t f = texto.find('>', a);
        const std::string tag = texto.substr(a, f == std::string::npos ? std::string::npos : f - a);
        const size_t p = tag.find(" " + A + "=\"");
        if (p == std::string::npos)
            return {};
        const size_t i = p + A.size() + 3;
        const size_t j = tag.find('"', i);
        return j == std::string::npos ? std::string() : tag.substr(i, j - i);
    }
    return {};
}

// Giap's <messages code="..." message="text:correction"/>, one message each.
void MensagensGiap(const std::string &nota, std::vector<TMsgRetorno> &lista)
{
    for (size_t p = nota.find("<messages"); p != std::string::npos; p = nota.find("<messages", p + 1))
    {
        const std::string tag = nota.substr(p, nota.find('>', p) - p + 1);
        const std::string m = Atributo(tag, "messages", "message");
        const size_t dp = m.rfind(':');
        lista.push_back(TMsgRetorno{Atributo(tag, "messages", "code"),
                                    dp == std::string::npos ? std::string() : m.substr(0, dp),
                                    dp == std::string::npos ? m : m.substr(dp + 1),
                                    {},
                                    {}});
    }
}

// Giap answers each invoice of the batch: issued (200) with its number and key, or refused with its messages.
bool LerEnvLoteGiap(const std::string &texto, TInfRec &r)
{
    const std::string resposta = Elemento(texto, "nfeResposta");
    bool ok = false;
    TLeitor l;
    for (const std::string &nota : Elementos(resposta, "notaFiscal"))
    {
        l.Grupo = nota;
        ok = Campo(l, "statusEmissao") == "200";
        r.Sucesso = ok ? "True" : "False";
        if (!ok)
        {
            MensagensGiap(nota, r.MsgRetorno);
            continue;
        }
        r.DataRecebimento = Now();
        r.Protocolo = "200";
        TChaveNFeRPS k;
        k.CodigoVerificacao = Campo(l, "codigoVerificacao");
        k.Numero = Campo(l, "numeroNota");
        k.NumeroRPS = Campo(l, "numeroRps");
        k.Link = Campo(l, "link");
        r.ListaChaveNFeRPS.push_back(k);
    }
    return ok;
}
} // namespace

bool TretCancNFSe::LerXml()
{
    const std::optional<std::string> preparado = LeitorPreparado(Leitor, Provedor, InfCanc.MsgRetorno);
    if (!preparado)
        return false;
    const std::string &texto = *preparado;
    switch (Leitura(Provedor).Retorno)
    {
    case TLeitorRetorno::ISSDSF: return Provedor == proSiat ? LerXml_proSiat(texto) : LerXml_proISSDSF(texto);
    case TLeitorRetorno::CTA: return LerXml_proISSDSF(texto);
    case TLeitorRetorno::Equiplano: return LerXML_proEquiplano(texto);
    case TLeitorRetorno::EL: return LerXml_proEL(texto);
    case TLeitorRetorno::EgoverneISS: return LerXML_proEGoverneISS(texto);
    case TLeitorRetorno::Infisc: return LerXml_proInfisc(texto);
    case TLeitorRetorno::NFSeBrasil: return LerXml_proNFSeBrasil(texto);
    case TLeitorRetorno::Giap: return LerXml_proGIAP(texto);
    case TLeitorRetorno::CONAM: return LerXml_proCONAM(texto);
    case TLeitorRetorno::Governa: return LerXml_proGoverna(texto);
    case TLeitorRetorno::SP: return LerXml_proSP(texto);
    case TLeitorRetorno::SMARAPD: return LerXml_proSMARAPD(texto);
    case TLeitorRetorno::AssessorPublico: return LerXml_proAssessorPublico(texto);
    case TLeitorRetorno::IPM: return LerXml_proIPM(texto);
    default: return LerXml_ABRASF(texto);
    }
}

// Siat answers as ISSDSF does.
bool TretCancNFSe::LerXml_proSiat(const std::string &texto)
{
    return LerXml_proISSDSF(texto);
}

// Its answer is not read: nothing of it is taken, so no success is claimed either.
bool TretCancNFSe::LerXml_proNFSeBrasil(const std::string &)
{
    return true;
}

// The SMARAPD reading.
bool TretCancNFSe::LerXml_proAssessorPublico(const std::string &texto)
{
    return LerXml_proSMARAPD(texto);
}

bool TretCancNFSe::LerXml_ABRASF(const std::string &texto)
{
    TInfCanc &c = InfCanc;
    const TEscolhasLeitura &leitura = Leitura(Provedor);
    bool ok = true;
    try
    {
        if (leitura.Cancelamento == TRetornoCancelamento::ISSNET)
        {
            ok = !Elemento(texto, "CancelarNfseResposta").empty();
            const std::string conf = Elemento(Elemento(texto, "CancelarNfseResposta"), "Confirmacao");
            Leitor.Grupo = Elemento(conf, "IdentificacaoNfse");
            c.Pedido.IdentificacaoNfse.Numero = Campo(Leitor, "Numero");
            c.Pedido.IdentificacaoNfse.Cnpj = Campo(Leitor, "CpfCnpj");
            c.Pedido.IdentificacaoNfse.InscricaoMunicipal = Campo(Leitor, "InscricaoMunicipal");
            Leitor.Grupo = Elemento(conf, "InfConfirmacaoCancelamento");
            c.Sucesso = Campo(Leitor, "Sucesso");
            c.DataHora = DataOuDataHora(Leitor, "DataHora");
            LerMensagensAbrasf(Elemento(texto, "CancelarNfseResposta"), c.MsgRetorno);
        }
        else if (Em(leitura.Cancelamento, {TRetornoCancelamento::Elotech, TRetornoCancelamento::DSFSJC}))
        {
            // The confirmation carries the note cancelled and the moment; only a moment read is a cancellation.
            const std::string r = Elemento(texto, "CancelarNfseResposta");
            ok = !r.empty();
            const bool elotech = leitura.Cancelamento == TRetornoCancelamento::Elotech;
            const std::string conf =
                Elemento(Elemento(Elemento(r, elotech ? "tcRetCancelamento" : "RetCancelamento"), "NfseCancelamento"),
                         elotech ? "ConfirmacaoCancelamento" : "Confirmacao");
            Leitor.Grupo = Elemento(Elemento(Elemento(conf, "Pedido"), "InfPedidoCancelamento"), "IdentificacaoNfse");
            c.Pedido.IdentificacaoNfse.Numero = Campo(Leitor, "Numero");
            c.Pedido.IdentificacaoNfse.Cnpj = Campo(Leitor, "Cnpj");
            c.Pedido.IdentificacaoNfse.InscricaoMunicipal = Campo(Leitor, "InscricaoMunicipal");
            c.Pedido.IdentificacaoNfse.CodigoMunicipio = Campo(Leitor, "CodigoMunicipio");
            Leitor.Grupo = conf;
            c.DataHora =
                elotech ? DataHoraCompacta(Leitor, "DataHora") : DataOuDataHora(Leitor, "DataHoraCancelamento");
            if (c.DataHora.fValue > 0)
                c.Sucesso = "S";
            LerMensagensAbrasf(r, c.MsgRetorno);
        }
        else if (leitura.Cancelamento == TRetornoCancelamento::GINFES)
        {
            const std::string r = Elemento(texto, "CancelarNfseResposta");
            ok = !r.empty();
            Leitor.Grupo = r;
            if (Minusculas(Campo(Leitor, "Sucesso")) == "true")
            {
                c.DataHora = DataOuDataHora(Leitor, "DataHora");
                c.Sucesso = Campo(Leitor, "Sucesso");
                c.MsgCanc = Campo(Leitor, "Mensagem");
            }
            Leitor.Grupo = Elemento(r, "MensagemRetorno");
            if (!Leitor.Grupo.empty() && !Contem(Minusculas(Campo(Leitor, "Mensagem")), "cancelada com sucesso"))
                c.MsgRetorno.push_back(
                    TMsgRetorno{Campo(Leitor, "Codigo"), Campo(Leitor, "Mensagem"), Campo(Leitor, "Correcao"), {}, {}});
        }
        else
        {
            const std::string r = Primeiro(
                texto, {"CancelarNfseResposta", "Cancelarnfseresposta", "CancelarNfseReposta", "CancelarNfseResult"});
            ok = !r.empty(); // without its answer element nothing of it was read
            if (!r.empty())
            {
                Leitor.Grupo = r;
                c.DataHora = DataOuDataHora(Leitor, "DataHora");
                if (c.DataHora.fValue == 0 && leitura.CancelamentoMesPrimeiro)
                {
                    // SigCorp writes the moment month first.
                    const std::string t = Campo(Leitor, "DataHoraCancelamento");
                    if (!t.empty() && t != "0")
                        c.DataHora = pnfsLeitura::DataMesPrimeiro(t).value_or(TDateTime());
                }
                else if (c.DataHora.fValue == 0)
                    c.DataHora = DataOuDataHora(Leitor, "DataHoraCancelamento");
                c.Confirmacao = Atributo(r, "Confirmacao", "Id");
                c.Sucesso = Campo(Leitor, "Sucesso");
                if (leitura.ProtocoloCancelamento)
                    c.Protocolo = Campo(Leitor, "ProtocoloRequerimentoCancelamento");
                c.Pedido.InfID.ID = Atributo(r, "InfPedidoCancelamento", "Id");
                if (c.Pedido.InfID.ID.empty())
                    c.Pedido.InfID.ID = Atributo(r, "InfPedidoCancelamento", "id");
                c.Pedido.CodigoCancelamento = Campo(Leitor, "CodigoCancelamento");
                if (leitura.SucessoPeloCodigo)
                    c.Sucesso = c.Pedido.CodigoCancelamento;
                Leitor.Grupo = Elemento(r, "IdentificacaoNfse");
                c.Pedido.IdentificacaoNfse.Numero = Campo(Leitor, "Numero");
                c.Pedido.IdentificacaoNfse.Cnpj = Campo(Leitor, "Cnpj");
                c.Pedido.IdentificacaoNfse.InscricaoMunicipal = Campo(Leitor, "InscricaoMunicipal");
                c.Pedido.IdentificacaoNfse.CodigoMunicipio = Campo(Leitor, "CodigoMunicipio");
                LerMensagensAbrasf(r, c.MsgRetorno);
            }
        }
    }
    catch (const std::exception &)
    {
        ok = false;
    }
    LerFalhas(texto, c.MsgRetorno);
    return ok;
}

bool TretCancNFSe::LerXml_proISSDSF(const std::string &texto)
{
    const std::string r = Elemento(texto, "RetornoCancelamentoNFSe");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    try
    {
        Leitor.Grupo = Elemento(r, "Cabecalho");
        InfCanc.Sucesso = Campo(Leitor, "Sucesso");
        if (InfCanc.Sucesso == "S" || InfCanc.Sucesso == "true")
            InfCanc.DataHora = TDateTime{static_cast<double>(static_cast<long long>(Now().fValue))};
        for (const std::string &n : Elementos(Elemento(r, "NotasCanceladas"), "Nota"))
        {
            Leitor.Grupo = n;
            InfCanc.NotasCanceladas.push_back(TNotaCancelada{Campo(Leitor, "NumeroNota"),
                                                             Campo(Leitor, "CodigoVerificacao"),
                                                             Campo(Leitor, "InscricaoMunicipalPrestador")});
        }
        for (const char *grupo : {"Alertas", "Erros"})
            for (const std::string &m :
                 Elementos(Elemento(r, grupo), grupo == std::string("Alertas") ? "Alerta" : "Erro"))
            {
                Leitor.Grupo = m;
                InfCanc.MsgRetorno.push_back(
                    TMsgRetorno{Campo(Leitor, "Codigo"), Campo(Leitor, "Descricao"), {}, {}, {}});
            }
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

bool TretCancNFSe::LerXML_proEquiplano(const std::string &texto)
{
    try
    {
        Leitor.Grupo = texto;
        InfCanc.Sucesso = Campo(Leitor, "sucesso");
        InfCanc.DataHora = DataOuDataHora(Leitor, "dtCancelamento");
        const std::string m = Elemento(texto, "mensagemRetorno");
        for (const auto &[lista, item] : {std::pair{"listaErros", "erro"}, {"listaAlertas", "alerta"}})
            for (const std::string &e : Elementos(Elemento(m, lista), item))
            {
                Leitor.Grupo = e;
                InfCanc.MsgRetorno.push_back(TMsgRetorno{
                    Campo(Leitor, "cdMensagem"), Campo(Leitor, "dsMensagem"), Campo(Leitor, "dsCorrecao"), {}, {}});
            }
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

bool TretCancNFSe::LerXml_proInfisc(const std::string &texto)
{
    const std::string r = Elemento(texto, "resCancelaNFSe");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    try
    {
        Leitor.Grupo = r;
        InfCanc.Sucesso = Campo(Leitor, "sit");
        if (InfCanc.Sucesso == "100")
        {
            InfCanc.Pedido.IdentificacaoNfse.Cnpj = Campo(Leitor, "CNPJ");
            InfCanc.Pedido.IdentificacaoNfse.Numero = Campo(Leitor, "chvAcessoNFS-e");
            InfCanc.DataHora = DataOuDataHora(Leitor, "dhRecbto");
            InfCanc.Protocolo = Campo(Leitor, "nProt");
        }
        else if (InfCanc.Sucesso == "200")
        {
            InfCanc.Protocolo = Campo(Leitor, "nProt");
            const std::string mot = Campo(Leitor, "mot");
            std::string codigo;
            if (Contem(mot, "Error"))
                for (char ch : mot.substr(0, mot.find(' ')))
                    if (std::isdigit(static_cast<unsigned char>(ch)))
                        codigo += ch;
            InfCanc.MsgRetorno.push_back(TMsgRetorno{
                codigo, mot + " CNPJ " + Campo(Leitor, "CNPJ") + " DATA " + Campo(Leitor, "dhRecbto"), {}, {}, {}});
        }
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

bool TretCancNFSe::LerXml_proEL(const std::string &texto)
{
    Leitor.Grupo = texto;
    InfCanc.Sucesso = Campo(Leitor, "situacao");
    if (InfCanc.Sucesso == "C")
        InfCanc.DataHora = Now();
    for (const std::string &m : Elementos(texto, "mensagens"))
    {
        Leitor.Grupo = m;
        InfCanc.MsgRetorno.push_back(TMsgRetorno{{}, Campo(Leitor, "mensagens"), {}, {}, {}});
    }
    return true;
}

bool TretCancNFSe::LerXml_proSMARAPD(const std::string &texto)
{
    // These answers are a sentence: only one that says the note was cancelled "com sucesso", with no error and no
    // negation in it, is a cancellation ("Cancelamento sem sucesso", "não foi cancelada com sucesso" are not).
    const std::string m = Minusculas(texto);
    bool negado = false;
    for (const char *n : {"erro", "fault", "não", "nao", "sem sucesso", "insucesso", "inexistente"})
        negado = negado || Contem(m, n);
    if (Contem(m, "com sucesso") && !negado)
    {
        InfCanc.Sucesso = "S";
        InfCanc.MsgCanc = texto;
    }
    else
        InfCanc.DataHora = TDateTime();
    InfCanc.MsgRetorno.push_back(TMsgRetorno{{}, texto, {}, {}, {}});
    return true;
}

bool TretCancNFSe::LerXml_proSP(const std::string &texto)
{
    const std::string r = Elemento(texto, "RetornoCancelamentoNFe");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    try
    {
        const std::string cab = Elemento(r, "Cabecalho");
        Leitor.Grupo = cab;
        InfCanc.Sucesso = Campo(Leitor, "Sucesso");
        // Compared in any case: "True" and "TRUE" are the same answer.
        if (Minusculas(InfCanc.Sucesso) == "true")
            InfCanc.DataHora = Now();
        if (const std::string lote = Elemento(cab, "InformacoesLote"); !lote.empty())
            LerInformacoesLote(lote, "QtdeNotasProcessadas", InfCanc.InformacoesLote);
        for (const char *tipo : {"Alerta", "Erro"})
            for (const std::string &m : Elementos(r, tipo))
            {
                Leitor.Grupo = m;
                TMsgRetorno msg{Campo(Leitor, "Codigo"), Campo(Leitor, "Descricao"), {}, {}, ChaveSP(m)};
                InfCanc.MsgRetorno.push_back(std::move(msg));
            }
    }
    catch (const std::exception &)
    {
        return false;
    }
    return true;
}

bool TretCancNFSe::LerXml_proCONAM(const std::string &texto)
{
    const std::string r = Elemento(texto, "Sdt_retornocancelanfe");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    Leitor.Grupo = r;
    InfCanc.Sucesso = Campo(Leitor, "Retorno");
    // "false" is a refused cancellation: only "true" gives it a moment.
    if (Minusculas(InfCanc.Sucesso) == "true")
        InfCanc.DataHora = Now();
    for (const std::string &m : Elementos(Elemento(r, "Messages"), "Message"))
    {
        Leitor.Grupo = m;
        InfCanc.MsgRetorno.push_back(TMsgRetorno{Campo(Leitor, "Id"), Campo(Leitor, "Description"), {}, {}, {}});
    }
    return true;
}

bool TretCancNFSe::LerXML_proEGoverneISS(const std::string &texto)
{
    const std::string r = Elemento(texto, "CancelarResponse");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    Leitor.Grupo = r;
    if (Campo(Leitor, "Erro") != "false")
        InfCanc.MsgRetorno.push_back(TMsgRetorno{"Erro", Campo(Leitor, "MensagemErro"), {}, {}, {}});
    else
        InfCanc.Sucesso = "true";
    return true;
}

bool TretCancNFSe::LerXml_proGoverna(const std::string &texto)
{
    const std::string r = Elemento(texto, "RetornoLoteCancelamento");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    for (const std::string &inf : Elementos(r, "InfRetNotCan"))
    {
        Leitor.Grupo = inf;
        InfCanc.Sucesso = Campo(Leitor, "FlgRet");
        if (InfCanc.Sucesso == "V")
            InfCanc.DataHora = Now();
        for (const std::string &d : Elementos(inf, "DesOco"))
        {
            Leitor.Grupo = d;
            const std::string t = Campo(Leitor, "DesOco");
            if (Contem(t, "ja cancelada"))
                InfCanc.DataHora = Now();
            if (Contem(t, "ja cancelada") || (!Contem(t, "OK!") && !Contem(t, "cancelada")))
                InfCanc.MsgRetorno.push_back(TMsgRetorno{{}, t, {}, {}, {}});
        }
    }
    return true;
}

bool TretCancNFSe::LerXml_proIPM(const std::string &texto)
{
    const std::string r = Elemento(texto, "retorno");
    const std::string m = Elemento(r, "mensagem");
    if (r.empty() || m.empty())
        return false;
    Leitor.Grupo = m;
    const std::string t = Campo(Leitor, "codigo");
    const size_t h = t.find('-');
    const std::string codigo = Trim(t.substr(0, h));
    const std::string texto2 = h == std::string::npos ? std::string() : Trim(t.substr(h + 1));
    int n = 0;
    try
    {
        n = std::stoi(codigo);
    }
    catch (const std::exception &)
    {
        n = 0;
    }
    if (n == 1 && codigo.find_first_not_of("0123456789") == std::string::npos)
    {
        InfCanc.Sucesso = "True";
        InfCanc.DataHora = Now();
        InfCanc.MsgCanc = texto2;
    }
    else
    {
        InfCanc.Sucesso = "False";
        InfCanc.MsgRetorno.push_back(TMsgRetorno{codigo, texto2, {}, {}, {}});
    }
    return true;
}

bool TretCancNFSe::LerXml_proGIAP(const std::string &texto)
{
    const std::string r = Elemento(texto, "nfeResposta");
    if (r.empty())
        return false; // not this answer: nothing of it was read
    for (const std::string &nota : Elementos(r, "notaFiscal"))
    {
        Leitor.Grupo = nota;
        const std::string status = Campo(Leitor, "statusEmissao");
        const std::string mensagens = Atributo(nota, "messages", "message");
        if (status == "200")
        {
            InfCanc.DataHora = Now();
            InfCanc.Protocolo = status;
            InfCanc.Sucesso = "True";
            InfCanc.MsgCanc = mensagens.empty() ? "Nota Fiscal Cancelada com Sucesso!" : mensagens;
            InfCanc.NotasCanceladas.push_back(TNotaCancelada{Campo(Leitor, "numeroNota"), {}, {}});
            continue;
        }
        MensagensGiap(nota, InfCanc.MsgRetorno);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Substitution

bool TretSubsNFSe::LerXml()
{
    const std::optional<std::string> preparado = LeitorPreparado(Leitor, Provedor, MsgRetorno);
    if (!preparado)
        return false;
    const std::string &texto = *preparado;
    switch (Leitura(Provedor).Retorno)
    {
    case TLeitorRetorno::ISSDSF: return Leitura(Provedor).TextoDoEnvio ? LerXml_proISSDSF() : LerXml_proSiat();
    case TLeitorRetorno::Equiplano: return LerXML_proEquiplano();
    case TLeitorRetorno::EL: return LerXML_proEL();
    case TLeitorRetorno::Infisc: return LerXML_proInfisc();
    case TLeitorRetorno::NFSeBrasil: return LerXml_proNFSeBrasil();
    default: return LerXml_ABRASF(texto);
    }
}

// These families' substitution answers are not read: nothing is taken from them.
bool TretSubsNFSe::LerXml_proISSDSF()
{
    return false;
}

bool TretSubsNFSe::LerXML_proEquiplano()
{
    return false;
}

bool TretSubsNFSe::LerXML_proInfisc()
{
    return false;
}

bool TretSubsNFSe::LerXML_proEL()
{
    return false;
}

bool TretSubsNFSe::LerXml_proNFSeBrasil()
{
    return false;
}

bool TretSubsNFSe::LerXml_proSiat()
{
    return false;
}

bool TretSubsNFSe::LerXml_ABRASF(const std::string &texto)
{
    try
    {
        const std::string r = Elemento(texto, "SubstituirNfseResposta");
        if (!r.empty())
        {
            // The replacing note as the provider numbered it.
            const std::string inf = Elemento(Elemento(Elemento(r, "RetSubstituicao"), "NfseSubstituidora"), "InfNfse");
            if (!inf.empty())
            {
                TLeitor l;
                l.Grupo = inf;
                TNotaCancelada n;
                n.NumeroNota = Campo(l, "Numero");
                n.CodigoVerficacao = Campo(l, "CodigoVerificacao");
                n.InscricaoMunicipalPrestador = Campo(l, "InscricaoMunicipal");
                NotaSubstituidora.push_back(std::move(n));
            }
            // Each message once, in the answer's order.
            TLeitor l;
            for (const std::string &m : Elementos(Elemento(r, "ListaMensagemRetorno"), "MensagemRetorno"))
            {
                l.Grupo = m;
                MsgRetorno.push_back(
                    TMsgRetorno{Campo(l, "Codigo"), Campo(l, "Mensagem"), Campo(l, "Correcao"), {}, {}});
            }
        }
        const size_t antes = MsgRetorno.size();
        TLeitor l;
        for (const std::string &f : Elementos(texto, "Fault"))
        {
            l.Grupo = f;
            MsgRetorno.push_back(TMsgRetorno{Campo(l, "faultcode"), Campo(l, "faultstring"), {}, {}, {}});
        }
        return !r.empty() || MsgRetorno.size() > antes;
    }
    catch (const std::exception &)
    {
        return false;
    }
}
