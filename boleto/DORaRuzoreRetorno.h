// DORaRuzoreRetorno.h - the reply records of the banks' registration services: one TRetEnvio per answer, kept in
// the boleto component's ListaRetornoWeb in the order of the titles sent, and written out by GravarIniRetornoWeb.
#pragma once

#include <string>
#include <vector>

#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaBoletoTipos.h"

struct THeader
{
    std::string Versao, Autenticacao, Usuario_Servico, Usuario;
    TOperacao Operacao = tpInclui;
    int Indice = 0;
    std::string Sistema_Origem;
    int Agencia = 0;
    std::string Id_Origem;
    TDateTime Data_Hora;
    std::string Id_Processo, CNPJCPF_Beneficiario;
};

struct TControleNegocial
{
    std::string OriRetorno, CodRetorno, NSU, Retorno;
};

struct TComprovante
{
    TDateTime Data;
    std::string Hora;
};

struct TIDBoleto
{
    std::string CodBarras, LinhaDig, NossoNum, URL;
};

struct TSacadoRet
{
    TZOVaPessoa Pessoa = pFisica;
    std::string NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone;
};

struct TSacadoAvalistaRet
{
    TZOVaPessoa Pessoa = pFisica;
    std::string NomeAvalista, CNPJCPF;
};

// A title as the bank returns it from a consultation. PercentualMulta holds a rate or an amount (MultaValorFixo)
// as the reply's decimal text gave it, so it is a Currency rather than a floating point.
struct TTituloRet
{
    std::string CodBarras, LinhaDig, URL;
    std::string Instrucao1, Instrucao2, Instrucao3;
    int Parcela = 0;
    Currency PercentualMulta;
    bool MultaValorFixo = false;
    std::string SeuNumero;
    TZOVaTipoDiasIntrucao TipoDiasProtesto = diCorridos;
    TDateTime Vencimento, DataDocumento;
    std::string NumeroDocumento, EspecieDoc;
    TZOVaAceiteTitulo Aceite = atSim;
    TDateTime DataProcessamento;
    std::string NossoNumero, UsoBanco, Carteira, EspecieMod;
    Currency ValorDocumento;
    std::vector<std::string> Mensagem, Informativo, Instrucoes;
    TSacadoRet Sacado;
    TSacadoAvalistaRet SacadoAvalista;
    TDateTime DataCredito, DataAbatimento, DataDesconto, DataDesconto2, DataMoraJuros, DataMulta, DataProtesto;
    int DiasDeProtesto = 0;
    TDateTime DataBaixa, DataLimitePagto;
    Currency ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorDesconto2, ValorMoraJuros, ValorIOF,
        ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido;
    std::string CodigoMora;
    TZOVaCarteiraEnvio CarteiraEnvio = tceCedente;
    TZOVaCodigoNegativacao CodigoNegativacao = cnNenhum;
    TZOVaCodigoDesconto CodigoDesconto = cdSemDesconto;
    TZOVaCodigoJuros CodigoMoraJuros = cjValorDia;
    TZOVaCodigoMulta CodigoMulta = cmValorFixo;
    Currency ValorPago;
    TZOVaCaracTitulo CaracTitulo = tcSimples;
    TTipo_Pagamento TipoPagamento = tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0, QtdeParcelas = 0;
    Currency ValorMinPagamento, ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
};

struct TDadosRet
{
    TControleNegocial ControleNegocial;
    TComprovante Comprovante;
    std::string Excecao;
    TIDBoleto IDBoleto;
    TTituloRet TituloRet;
};

struct TRetEnvio
{
    THeader Header;
    std::string CodRetorno, OriRetorno, MsgRetorno;
    TDadosRet DadosRet;
    // This title's own outcome.
    std::string NumeroDocumento; // of the title sent
    int HTTPStatus = 0;
    bool Sucesso = false;
    std::string Erro; // why it failed, empty on success
};

using TListaRetEnvio = TZOVaObjectList<TRetEnvio>;
