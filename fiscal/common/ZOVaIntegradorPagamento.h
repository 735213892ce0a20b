// ZOVaIntegradorPagamento.h - the payment validator (VFP-e) reached through the fiscal integrator: four
// operations, their requests with writers and their answers with readers.
//
// A request's AsXMLString writes it as an integrator command of component "VFP-e"; an answer's setXML keeps the
// text and reads it. The validator whose sale total goes with a comma is named by a setting
// (`ChaveValidadorVirgula`). Readers raise nothing of their own; missing elements read as empty or 0.
#pragma once

#include <memory>
#include <string>

#include "fiscal/common/ZOVaIntegrador.h"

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
};

struct TRespostaStatusPagamento : TRespostaIntegradorBase
{
    std::string Retorno;
    void Clear() { *this = TRespostaStatusPagamento(); }
    void setXML(const std::string &xml);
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
};

struct TRetornoRespostaFiscal : TRespostaIntegradorBase
{
    std::string IdRespostaFiscal;
    void Clear() { *this = TRetornoRespostaFiscal(); }
    void setXML(const std::string &xml);
};

// The four operations through an integrator client; each assigns the request a new session number.
std::unique_ptr<TRespostaPagamento> EnviarPagamento(TZOVaIntegrador &i, TEnviarPagamento &Pagamento);
std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TZOVaIntegrador &i, TStatusPagamento &Status);
std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TZOVaIntegrador &i,
                                                                            TVerificarStatusValidador &Pedido);
std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TZOVaIntegrador &i, TRespostaFiscal &Pedido);
