// ZOVaIntegradorPagamento.cpp - payment validator requests and answers.
#include "fiscal/common/ZOVaIntegradorPagamento.h"

#include <cstdio>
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
std::string Comando(int identificador, const std::string &metodo, const std::string &chave, F parametros)
{
    TGerador g;
    g.Opcoes.IdentarXML = false;
    TMetodo m(g);
    m.AdicionarParametros = false;
    m.GerarMetodo(std::to_string(identificador), kComponente, metodo);
    TConstrutor(g).GerarConstructor("chaveAcessoValidador", chave);
    g.wGrupo("Parametros");
    TParametroIntegrador p(g);
    parametros(p);
    g.wGrupo("/Parametros");
    m.FinalizarMetodo();
    return UTF8ToCP1252(g.ArquivoFormatoXML);
}

// The shortest decimal form of the value, "," as separator.
std::string ComVirgula(double v)
{
    std::ostringstream o;
    o.precision(15);
    o << v;
    return StringReplace(o.str(), ".", ",");
}

struct TLeitura
{
    TLeitor l;
    explicit TLeitura(const std::string &xml)
    {
        l.Arquivo = IsUTF8(xml) ? xml : CP1252ToUTF8(xml);
        l.Grupo = l.Arquivo;
    }
    std::string texto(std::string_view tag) { return l.rCampo(tcStr, tag).texto(); }
    int inteiro(std::string_view tag) { return StrToIntDef(Trim(l.rCampo(tcEsp, tag).texto()), 0); }
    double decimal(std::string_view tag)
    {
        const TValor v = l.rCampo(tcDe2, tag);
        const double *d = std::get_if<double>(&v.dado());
        return d ? *d : 0.0;
    }
};

bool SemRetornoNemIntegrador(const std::string &xml)
{
    const std::string u = UpperCase(xml);
    return u.find("RETORNO") == std::string::npos && u.find("INTEGRADOR") == std::string::npos;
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

std::string TEnviarPagamento::AsXMLString() const
{
    return Comando(Identificador, "EnviarPagamento", ChaveAcessoValidador, [&](TParametroIntegrador &p) {
        p.GerarParametro("ChaveRequisicao", ChaveRequisicao);
        p.GerarParametro("Estabelecimento", Estabelecimento);
        p.GerarParametro("SerialPos", SerialPOS);
        p.GerarParametro("Cnpj", CNPJ);
        p.GerarParametro("IcmsBase", IcmsBase, true, tcDe2);
        if (ChaveAcessoValidador == ChaveValidadorVirgula())
            p.GerarParametro("ValorTotalVenda", ComVirgula(ValorTotalVenda));
        else
            p.GerarParametro("ValorTotalVenda", ValorTotalVenda, true, tcDe2);
        p.GerarParametro("HabilitarMultiplosPagamentos", HabilitarMultiplosPagamentos ? "true" : "false");
        p.GerarParametro("HabilitarControleAntiFraude", HabilitarControleAntiFraude ? "true" : "false");
        p.GerarParametro("CodigoMoeda", CodigoMoeda);
        p.GerarParametro("EmitirCupomNFCE", EmitirCupomNFCE ? "true" : "false");
        p.GerarParametro("OrigemPagamento", OrigemPagamento);
    });
}

void TEnviarPagamento::setAsXMLString(const std::string &xml)
{
    Clear();
    TLeitura r(xml);
    Identificador = std::stoi(Trim(r.texto("identificador")));
    ChaveAcessoValidador = r.texto("chaveAcessoValidador");
    ChaveRequisicao = r.texto("chaveRequisicao");
    Estabelecimento = r.texto("Estabelecimento");
    CNPJ = r.texto("CNPJ");
    SerialPOS = r.texto("SerialPOS");
    IcmsBase = r.decimal("IcmsBase");
    ValorTotalVenda = r.decimal("ValorTotalVenda");
}

std::string TStatusPagamento::AsXMLString() const
{
    return Comando(Identificador, "EnviarStatusPagamento", ChaveAcessoValidador, [&](TParametroIntegrador &p) {
        p.GerarParametro("CodigoAutorizacao", CodigoAutorizacao);
        p.GerarParametro("Bin", Bin);
        p.GerarParametro("DonoCartao", DonoCartao);
        p.GerarParametro("DataExpiracao", DataExpiracao);
        p.GerarParametro("InstituicaoFinanceira", InstituicaoFinanceira);
        p.GerarParametro("Parcelas", Parcelas, true, tcInt);
        p.GerarParametro("CodigoPagamento", CodigoPagamento);
        p.GerarParametro("ValorPagamento", ValorPagamento, true, tcDe2);
        p.GerarParametro("idFila", IDFila, true, tcInt);
        p.GerarParametro("Tipo", Tipo);
        p.GerarParametro("UltimosQuatroDigitos", UltimosQuatroDigitos, true, tcInt);
    });
}

std::string TVerificarStatusValidador::AsXMLString() const
{
    return Comando(Identificador, "VerificarStatusValidador", ChaveAcessoValidador, [&](TParametroIntegrador &p) {
        p.GerarParametro("idFila", IDFila, true, tcInt);
        p.GerarParametro("cnpj", CNPJ);
    });
}

std::string TRespostaFiscal::AsXMLString() const
{
    return Comando(Identificador, "RespostaFiscal", ChaveAcessoValidador, [&](TParametroIntegrador &p) {
        p.GerarParametro("idFila", IDFila, true, tcInt);
        p.GerarParametro("ChaveAcesso", ChaveAcesso);
        p.GerarParametro("Nsu", Nsu);
        p.GerarParametro("NumerodeAprovacao", NumerodeAprovacao);
        p.GerarParametro("Bandeira", Bandeira);
        p.GerarParametro("Adquirente", Adquirente);
        p.GerarParametro("CNPJ", CNPJ);
        p.GerarParametro("ImpressaoFiscal", ImpressaoFiscal);
        p.GerarParametro("NumeroDocumento", NumeroDocumento);
    });
}

// ----- answers ------------------------------------------------------------------------------------------------------

void TRespostaPagamento::setXML(const std::string &xml)
{
    Clear();
    XML = xml;
    TLeitura r(xml);
    IDPagamento = r.inteiro("IDPagamento");
    Mensagem = r.texto("Mensagem");
    StatusPagamento = r.texto("StatusPagamento");
    Retorno = r.texto("retorno");
    IntegradorResposta.LerResposta(r.l.Arquivo);
}

void TRespostaStatusPagamento::setXML(const std::string &xml)
{
    Clear();
    XML = xml;
    if (SemRetornoNemIntegrador(xml))
    {
        Retorno = xml;
        return;
    }
    TLeitura r(xml);
    Retorno = r.texto("retorno");
    IntegradorResposta.LerResposta(r.l.Arquivo);
}

void TRespostaVerificarStatusValidador::setXML(const std::string &xml)
{
    Clear();
    XML = xml;
    TLeitura r(xml);
    CodigoAutorizacao = r.texto("CodigoAutorizacao");
    Bin = r.texto("Bin");
    DonoCartao = r.texto("DonoCartao");
    DataExpiracao = r.texto("DataExpiracao");
    InstituicaoFinanceira = r.texto("InstituicaoFinanceira");
    Parcelas = r.inteiro("Parcelas");
    UltimosQuatroDigitos = r.inteiro("UltimosQuatroDigitos");
    CodigoPagamento = r.texto("CodigoPagamento");
    ValorPagamento = r.decimal("ValorPagamento");
    IDFila = r.inteiro("idFila");
    Tipo = r.texto("Tipo");
    Retorno = r.texto("retorno");
    IntegradorResposta.LerResposta(r.l.Arquivo);
}

void TRetornoRespostaFiscal::setXML(const std::string &xml)
{
    Clear();
    XML = xml;
    if (SemRetornoNemIntegrador(xml))
    {
        IdRespostaFiscal = xml;
        return;
    }
    TLeitura r(xml);
    IdRespostaFiscal = r.texto("retorno");
    IntegradorResposta.LerResposta(r.l.Arquivo);
}

// ----- operations ---------------------------------------------------------------------------------------------------

std::unique_ptr<TRespostaPagamento> EnviarPagamento(TZOVaIntegrador &i, TEnviarPagamento &Pagamento)
{
    return Operacao<TRespostaPagamento>(i, Pagamento, "EnviarPagamento");
}

std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TZOVaIntegrador &i, TStatusPagamento &Status)
{
    return Operacao<TRespostaStatusPagamento>(i, Status, "EnviarStatusPagamento");
}

std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TZOVaIntegrador &i,
                                                                            TVerificarStatusValidador &Pedido)
{
    return Operacao<TRespostaVerificarStatusValidador>(i, Pedido, "VerificarStatusValidador");
}

std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TZOVaIntegrador &i, TRespostaFiscal &Pedido)
{
    return Operacao<TRetornoRespostaFiscal>(i, Pedido, "RespostaFiscal");
}
