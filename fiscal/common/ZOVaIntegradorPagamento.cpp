// ZOVaIntegradorPagamento.cpp - payment validator requests and answers.
#include "fiscal/common/ZOVaIntegradorPagamento.h"

#include <cstdio>
#include <limits>
#include <sstream>
#include <variant>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnLeitor.h"

std::string &ChaveValidadorVirgula()
{
    static std::string chave = "a6b5c4d3-e2f1-4a0b-9c8d-7e6f5a4b3c2d";
    return chave;
}

namespace
{
const char *const kComponente = "VFP-e";

// The command frame: method without its own parameter group, the constructor with the access key, then the
// parameters the writer opens itself.
template <class F>
void Comando(TGerador &g, int identificador, const std::string &metodo, const std::string &chave, F parametros)
{
    TMetodo m(g);
    m.AdicionarParametros = false;
    m.GerarMetodo(std::to_string(identificador), kComponente, metodo);
    TConstrutor(g).GerarConstructor("chaveAcessoValidador", chave);
    g.wGrupo("Parametros");
    TParametroIntegrador p(g);
    parametros(p);
    g.wGrupo("/Parametros");
    m.FinalizarMetodo();
}

// A request's text: its writer without indentation, in the ANSI code page.
template <class W, class P>
std::string ComoXML(const P &pedido)
{
    W w(pedido);
    w.Opcoes().IdentarXML = false;
    w.GerarXml();
    return UTF8ToCP1252(w.Gerador.ArquivoFormatoXML);
}

// The shortest decimal form of the value, "," as separator.
std::string ComVirgula(double v)
{
    std::ostringstream o;
    o.precision(15);
    o << v;
    return StringReplace(o.str(), ".", ",");
}

// Reads the normal form of the whole text, the elements by their names anywhere in it (case ignored).
struct TLeitura
{
    TLeitor &l;
    explicit TLeitura(TLeitor &leitor) : l(leitor)
    {
        l.Arquivo = FormaNormal(IsUTF8(l.Arquivo) ? l.Arquivo : CP1252ToUTF8(l.Arquivo));
        l.Grupo = l.Arquivo;
    }
    std::string texto(std::string_view tag) { return Trim(l.rCampo(tcStr, tag).texto()); }
    // Absent or empty is 0; a text that is no whole number is refused with the element's path.
    int inteiro(std::string_view tag)
    {
        const TValor v = l.rCampo(tcInt, tag);
        const int64_t n = std::get<int64_t>(v.dado());
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw EZOVaLeitorException(l.ConteudoInvalido(tag, texto(tag)));
        return int(n);
    }
    double decimal(std::string_view tag)
    {
        const TValor v = l.rCampo(tcDe2, tag);
        const double *d = std::get_if<double>(&v.dado());
        return d ? *d : 0.0;
    }
};

// The two answers that take a text with neither "retorno" nor "Integrador" whole: also a text that is no XML.
// Otherwise the normal form is left in the reader, its payload to be read.
bool TextoInteiro(TLeitor &l, std::string &destino)
{
    std::string normal;
    try
    {
        normal = FormaNormal(IsUTF8(l.Arquivo) ? l.Arquivo : CP1252ToUTF8(l.Arquivo));
    }
    catch (const EZOVaLeitorException &)
    {
        destino = l.Arquivo;
        return true;
    }
    const std::string u = UpperCase(normal);
    if (u.find("RETORNO") == std::string::npos && u.find("INTEGRADOR") == std::string::npos)
    {
        destino = l.Arquivo;
        return true;
    }
    return false;
}

template <class R, class P>
std::unique_ptr<R> Operacao(TZOVaIntegrador &i, P &pedido, const std::string &nome)
{
    auto resposta = std::make_unique<R>();
    pedido.Identificador = i.GerarNumeroSessao();
    const std::string xml = pedido.AsXMLString();
    i.DoLog(nome + "( " + xml + " )");
    i.ComandoIntegrador.EnviaComando(pedido.Identificador, nome, xml, 0);
    resposta->setXML(UTF8ToCP1252(i.ComandoIntegrador.Resposta()));
    return resposta;
}

template <class R, class A>
void Ler(A &alvo, const std::string &xml)
{
    R r(alvo);
    r.Leitor.Arquivo = xml;
    r.LerXml();
}
} // namespace

// ----- requests -----------------------------------------------------------------------------------------------------

void TEnviarPagamento::Clear()
{
    Identificador = 0;
    ChaveAcessoValidador.clear();
    ChaveRequisicao.clear();
    Estabelecimento.clear();
    SerialPOS.clear();
    CNPJ.clear();
    IcmsBase = 0;
    ValorTotalVenda = 0;
}

void GerarComandoValidador(TGerador &g, const TEnviarPagamento &p)
{
    Comando(g, p.Identificador, "EnviarPagamento", p.ChaveAcessoValidador, [&](TParametroIntegrador &w) {
        w.GerarParametro("ChaveRequisicao", p.ChaveRequisicao);
        w.GerarParametro("Estabelecimento", p.Estabelecimento);
        w.GerarParametro("SerialPos", p.SerialPOS);
        w.GerarParametro("Cnpj", p.CNPJ);
        w.GerarParametro("IcmsBase", p.IcmsBase, true, tcDe2);
        if (p.ChaveAcessoValidador == ChaveValidadorVirgula())
            w.GerarParametro("ValorTotalVenda", ComVirgula(p.ValorTotalVenda));
        else
            w.GerarParametro("ValorTotalVenda", p.ValorTotalVenda, true, tcDe2);
        w.GerarParametro("HabilitarMultiplosPagamentos", p.HabilitarMultiplosPagamentos ? "true" : "false");
        w.GerarParametro("HabilitarControleAntiFraude", p.HabilitarControleAntiFraude ? "true" : "false");
        w.GerarParametro("CodigoMoeda", p.CodigoMoeda);
        w.GerarParametro("EmitirCupomNFCE", p.EmitirCupomNFCE ? "true" : "false");
        w.GerarParametro("OrigemPagamento", p.OrigemPagamento);
    });
}

std::string TEnviarPagamento::AsXMLString() const
{
    return ComoXML<TEnviarPagamentoW>(*this);
}

void TEnviarPagamento::setAsXMLString(const std::string &xml)
{
    Ler<TEnviarPagamentoR>(*this, xml);
}

// The identifier is read as text and converted: one that is no whole number raises.
void LerRespostaValidador(TLeitor &l, TEnviarPagamento &p)
{
    p.Clear();
    TLeitura r(l);
    const std::string identificador = r.texto("identificador");
    size_t lidos = 0;
    try
    {
        p.Identificador = std::stoi(identificador, &lidos);
    }
    catch (const std::exception &)
    {
        lidos = 0;
    }
    if (lidos == 0 || lidos != identificador.size())
        throw EZOVaLeitorException(l.ConteudoInvalido("identificador", identificador));
    p.ChaveAcessoValidador = r.texto("chaveAcessoValidador");
    p.ChaveRequisicao = r.texto("chaveRequisicao");
    p.Estabelecimento = r.texto("Estabelecimento");
    p.CNPJ = r.texto("CNPJ");
    p.SerialPOS = r.texto("SerialPOS");
    p.IcmsBase = r.decimal("IcmsBase");
    p.ValorTotalVenda = r.decimal("ValorTotalVenda");
}

void GerarComandoValidador(TGerador &g, const TStatusPagamento &p)
{
    Comando(g, p.Identificador, "EnviarStatusPagamento", p.ChaveAcessoValidador, [&](TParametroIntegrador &w) {
        w.GerarParametro("CodigoAutorizacao", p.CodigoAutorizacao);
        w.GerarParametro("Bin", p.Bin);
        w.GerarParametro("DonoCartao", p.DonoCartao);
        w.GerarParametro("DataExpiracao", p.DataExpiracao);
        w.GerarParametro("InstituicaoFinanceira", p.InstituicaoFinanceira);
        w.GerarParametro("Parcelas", p.Parcelas, true, tcInt);
        w.GerarParametro("CodigoPagamento", p.CodigoPagamento);
        w.GerarParametro("ValorPagamento", p.ValorPagamento, true, tcDe2);
        w.GerarParametro("idFila", p.IDFila, true, tcInt);
        w.GerarParametro("Tipo", p.Tipo);
        w.GerarParametro("UltimosQuatroDigitos", p.UltimosQuatroDigitos, true, tcInt);
    });
}

std::string TStatusPagamento::AsXMLString() const
{
    return ComoXML<TStatusPagamentoW>(*this);
}

void GerarComandoValidador(TGerador &g, const TVerificarStatusValidador &p)
{
    Comando(g, p.Identificador, "VerificarStatusValidador", p.ChaveAcessoValidador, [&](TParametroIntegrador &w) {
        w.GerarParametro("idFila", p.IDFila, true, tcInt);
        w.GerarParametro("cnpj", p.CNPJ);
    });
}

std::string TVerificarStatusValidador::AsXMLString() const
{
    return ComoXML<TVerificarStatusValidadorW>(*this);
}

void GerarComandoValidador(TGerador &g, const TRespostaFiscal &p)
{
    Comando(g, p.Identificador, "RespostaFiscal", p.ChaveAcessoValidador, [&](TParametroIntegrador &w) {
        w.GerarParametro("idFila", p.IDFila, true, tcInt);
        w.GerarParametro("ChaveAcesso", p.ChaveAcesso);
        w.GerarParametro("Nsu", p.Nsu);
        w.GerarParametro("NumerodeAprovacao", p.NumerodeAprovacao);
        w.GerarParametro("Bandeira", p.Bandeira);
        w.GerarParametro("Adquirente", p.Adquirente);
        w.GerarParametro("CNPJ", p.CNPJ);
        w.GerarParametro("ImpressaoFiscal", p.ImpressaoFiscal);
        w.GerarParametro("NumeroDocumento", p.NumeroDocumento);
    });
}

std::string TRespostaFiscal::AsXMLString() const
{
    return ComoXML<TRespostaFiscalW>(*this);
}

// ----- answers ------------------------------------------------------------------------------------------------------

void LerRespostaValidador(TLeitor &l, TRespostaPagamento &a)
{
    a.Clear();
    TLeitura r(l);
    a.IDPagamento = r.inteiro("IDPagamento");
    a.Mensagem = r.texto("Mensagem");
    a.StatusPagamento = r.texto("StatusPagamento");
    a.Retorno = r.texto("retorno");
    a.IntegradorResposta.LerResposta(l.Arquivo);
}

void TRespostaPagamento::setXML(const std::string &xml)
{
    Ler<TRespostaPagamentoR>(*this, xml);
    XML = xml;
}

void LerRespostaValidador(TLeitor &l, TRespostaStatusPagamento &a)
{
    a.Clear();
    if (TextoInteiro(l, a.Retorno))
        return;
    TLeitura r(l);
    a.Retorno = r.texto("retorno");
    a.IntegradorResposta.LerResposta(l.Arquivo);
}

void TRespostaStatusPagamento::setXML(const std::string &xml)
{
    Ler<TRespostaStatusPagamentoR>(*this, xml);
    XML = xml;
}

void LerRespostaValidador(TLeitor &l, TRespostaVerificarStatusValidador &a)
{
    a.Clear();
    TLeitura r(l);
    a.CodigoAutorizacao = r.texto("CodigoAutorizacao");
    a.Bin = r.texto("Bin");
    a.DonoCartao = r.texto("DonoCartao");
    a.DataExpiracao = r.texto("DataExpiracao");
    a.InstituicaoFinanceira = r.texto("InstituicaoFinanceira");
    a.Parcelas = r.inteiro("Parcelas");
    a.UltimosQuatroDigitos = r.inteiro("UltimosQuatroDigitos");
    a.CodigoPagamento = r.texto("CodigoPagamento");
    a.ValorPagamento = r.decimal("ValorPagamento");
    a.IDFila = r.inteiro("idFila");
    a.Tipo = r.texto("Tipo");
    a.Retorno = r.texto("retorno");
    a.IntegradorResposta.LerResposta(l.Arquivo);
}

void TRespostaVerificarStatusValidador::setXML(const std::string &xml)
{
    Ler<TRespostaVerificarStatusValidadorR>(*this, xml);
    XML = xml;
}

void LerRespostaValidador(TLeitor &l, TRetornoRespostaFiscal &a)
{
    a.Clear();
    if (TextoInteiro(l, a.IdRespostaFiscal))
        return;
    TLeitura r(l);
    a.IdRespostaFiscal = r.texto("retorno");
    a.IntegradorResposta.LerResposta(l.Arquivo);
}

void TRetornoRespostaFiscal::setXML(const std::string &xml)
{
    Ler<TRetornoRespostaFiscalR>(*this, xml);
    XML = xml;
}

// ----- operations ---------------------------------------------------------------------------------------------------

std::unique_ptr<TRespostaPagamento> EnviarPagamento(TZOVaIntegrador &i, TEnviarPagamento &Pagamento)
{
    return Operacao<TRespostaPagamento>(i, Pagamento, "EnviarPagamento");
}

std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TZOVaIntegrador &i, TStatusPagamento &StatusPagamento)
{
    return Operacao<TRespostaStatusPagamento>(i, StatusPagamento, "EnviarStatusPagamento");
}

std::unique_ptr<TRespostaVerificarStatusValidador>
VerificarStatusValidador(TZOVaIntegrador &i, TVerificarStatusValidador &AVerificarStatusValidador)
{
    return Operacao<TRespostaVerificarStatusValidador>(i, AVerificarStatusValidador, "VerificarStatusValidador");
}

std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TZOVaIntegrador &i, TRespostaFiscal &ARespostaFiscal)
{
    return Operacao<TRetornoRespostaFiscal>(i, ARespostaFiscal, "RespostaFiscal");
}

std::unique_ptr<TRespostaPagamento> TZOVaIntegrador::EnviarPagamento(TEnviarPagamento &Pagamento)
{
    return ::EnviarPagamento(*this, Pagamento);
}

std::unique_ptr<TRespostaStatusPagamento> TZOVaIntegrador::EnviarStatusPagamento(TStatusPagamento &StatusPagamento)
{
    return ::EnviarStatusPagamento(*this, StatusPagamento);
}

std::unique_ptr<TRespostaVerificarStatusValidador>
TZOVaIntegrador::VerificarStatusValidador(TVerificarStatusValidador &AVerificarStatusValidador)
{
    return ::VerificarStatusValidador(*this, AVerificarStatusValidador);
}

std::unique_ptr<TRetornoRespostaFiscal> TZOVaIntegrador::RespostaFiscal(TRespostaFiscal &ARespostaFiscal)
{
    return ::RespostaFiscal(*this, ARespostaFiscal);
}
