// ZOVaIntegradorPagamento.h - the payment validator (VFP-e) reached through the fiscal integrator: four
// operations, their requests with writers and their answers with readers.
//
// A request's AsXMLString writes it (its writer, T...W) as an integrator command of component "VFP-e"; an answer's
// setXML keeps the text and reads it (its reader, T...R) in the answer's normal form. The validator whose sale
// total goes with a comma is named by a setting (`ChaveValidadorVirgula`). Missing elements read as empty or 0; a
// number that is none raises EZOVaLeitorException, and so does an answer that is no XML, except for the two
// answers that take such a text whole (status of a payment, fiscal answer).
#pragma once

#include <memory>
#include <string>

#include "fiscal/common/ZOVaIntegrador.h"
#include "fiscal/common/pcnLeitor.h"

// The access key of the validator that takes the sale total as "10,5"; a setting of the installation.
std::string &ChaveValidadorVirgula();

struct TEnviarPagamento
{
    int Identificador = 0;
    std::string ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
    double IcmsBase = 0, ValorTotalVenda = 0;
    bool HabilitarMultiplosPagamentos = false, HabilitarControleAntiFraude = false;
    std::string CodigoMoeda;
    bool EmitirCupomNFCE = false;
    std::string OrigemPagamento;

    void Clear();
    std::string AsXMLString() const;
    void setAsXMLString(const std::string &xml); // reads a request back
};

struct TStatusPagamento
{
    int Identificador = 0;
    std::string ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0;
    std::string CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    std::string Tipo;
    int UltimosQuatroDigitos = 0;

    void Clear() { *this = TStatusPagamento(); }
    std::string AsXMLString() const;
};

struct TVerificarStatusValidador
{
    int Identificador = 0;
    std::string ChaveAcessoValidador;
    int IDFila = 0;
    std::string CNPJ;

    void Clear() { *this = TVerificarStatusValidador(); }
    std::string AsXMLString() const;
};

struct TRespostaFiscal
{
    int Identificador = 0;
    std::string ChaveAcessoValidador;
    int IDFila = 0;
    std::string ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;

    void Clear() { *this = TRespostaFiscal(); }
    std::string AsXMLString() const;
};

// The answers: setXML keeps the text and reads it.
struct TRespostaIntegradorBase
{
    TIntegradorResposta IntegradorResposta;
    std::string XML;
};

struct TRespostaPagamento : TRespostaIntegradorBase
{
    int IDPagamento = 0;
    std::string Mensagem, StatusPagamento, Retorno;
    void Clear() { *this = TRespostaPagamento(); }
    void setXML(const std::string &xml);
    void setAsXMLString(const std::string &xml) { setXML(xml); }
};

struct TRespostaStatusPagamento : TRespostaIntegradorBase
{
    std::string Retorno;
    void Clear() { *this = TRespostaStatusPagamento(); }
    void setXML(const std::string &xml);
    void setAsXMLString(const std::string &xml) { setXML(xml); }
};

struct TRespostaVerificarStatusValidador : TRespostaIntegradorBase
{
    std::string CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0, UltimosQuatroDigitos = 0;
    std::string CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    std::string Tipo, Retorno;
    void Clear() { *this = TRespostaVerificarStatusValidador(); }
    void setXML(const std::string &xml);
    void setAsXMLString(const std::string &xml) { setXML(xml); }
};

struct TRetornoRespostaFiscal : TRespostaIntegradorBase
{
    std::string IdRespostaFiscal;
    void Clear() { *this = TRetornoRespostaFiscal(); }
    void setXML(const std::string &xml);
    void setAsXMLString(const std::string &xml) { setXML(xml); }
};

// The four operations through an integrator client; each assigns the request a new session number.
std::unique_ptr<TRespostaPagamento> EnviarPagamento(TZOVaIntegrador &i, TEnviarPagamento &Pagamento);
std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TZOVaIntegrador &i, TStatusPagamento &StatusPagamento);
std::unique_ptr<TRespostaVerificarStatusValidador>
VerificarStatusValidador(TZOVaIntegrador &i, TVerificarStatusValidador &AVerificarStatusValidador);
std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TZOVaIntegrador &i, TRespostaFiscal &ARespostaFiscal);

// The command of each request written into a writer, and each answer read from a reader holding its text.
void GerarComandoValidador(TGerador &g, const TEnviarPagamento &p);
void GerarComandoValidador(TGerador &g, const TStatusPagamento &p);
void GerarComandoValidador(TGerador &g, const TVerificarStatusValidador &p);
void GerarComandoValidador(TGerador &g, const TRespostaFiscal &p);
void LerRespostaValidador(TLeitor &l, TRespostaPagamento &r);
void LerRespostaValidador(TLeitor &l, TRespostaStatusPagamento &r);
void LerRespostaValidador(TLeitor &l, TRespostaVerificarStatusValidador &r);
void LerRespostaValidador(TLeitor &l, TRetornoRespostaFiscal &r);
void LerRespostaValidador(TLeitor &l, TEnviarPagamento &p);

// The writers: each over its request, with a fresh XML writer of default options; GerarXml is true when the
// writer recorded no alert.
template <class P>
class TPedidoValidadorW
{
public:
    explicit TPedidoValidadorW(const P &pedido) : fPedido(pedido) {}
    TGerador Gerador;
    TGeradorOpcoes &Opcoes() { return Gerador.Opcoes; }
    bool GerarXml()
    {
        GerarComandoValidador(Gerador, fPedido);
        return Gerador.ListaDeAlertas.Count() == 0;
    }

protected:
    const P &fPedido;
};

class TEnviarPagamentoW : public TPedidoValidadorW<TEnviarPagamento>
{
public:
    using TPedidoValidadorW::TPedidoValidadorW;
};
class TStatusPagamentoW : public TPedidoValidadorW<TStatusPagamento>
{
public:
    using TPedidoValidadorW::TPedidoValidadorW;
};
class TVerificarStatusValidadorW : public TPedidoValidadorW<TVerificarStatusValidador>
{
public:
    using TPedidoValidadorW::TPedidoValidadorW;
};
class TRespostaFiscalW : public TPedidoValidadorW<TRespostaFiscal>
{
public:
    using TPedidoValidadorW::TPedidoValidadorW;
};

// The readers: each over its answer (or, for a payment read back, its request); Leitor.Arquivo holds the text.
template <class A>
class TRespostaValidadorR
{
public:
    explicit TRespostaValidadorR(A &alvo) : fAlvo(alvo) {}
    TLeitor Leitor;
    bool LerXml()
    {
        LerRespostaValidador(Leitor, fAlvo);
        return true;
    }

protected:
    A &fAlvo;
};

class TRespostaPagamentoR : public TRespostaValidadorR<TRespostaPagamento>
{
public:
    using TRespostaValidadorR::TRespostaValidadorR;
};
class TRespostaStatusPagamentoR : public TRespostaValidadorR<TRespostaStatusPagamento>
{
public:
    using TRespostaValidadorR::TRespostaValidadorR;
};
class TRespostaVerificarStatusValidadorR : public TRespostaValidadorR<TRespostaVerificarStatusValidador>
{
public:
    using TRespostaValidadorR::TRespostaValidadorR;
};
class TRetornoRespostaFiscalR : public TRespostaValidadorR<TRetornoRespostaFiscal>
{
public:
    using TRespostaValidadorR::TRespostaValidadorR;
};
class TEnviarPagamentoR : public TRespostaValidadorR<TEnviarPagamento>
{
public:
    using TRespostaValidadorR::TRespostaValidadorR;
};
