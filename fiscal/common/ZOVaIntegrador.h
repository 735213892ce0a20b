// ZOVaIntegrador.h - the client of a local fiscal integrator that exchanges files: a command is written into the
// integrator's input folder and the answer with the same session number is awaited in its output folder.
//
// Offers: TZOVaIntegrador (Clear, SetNomeMetodo, GerarNumeroSessao, Enviar, ConsultarNumeroSessaoIntegrador and
// the payment validator's four operations),
// TComandoIntegrador (EnviaComando), TIntegradorResposta (LerResposta) and the command writers TMetodo,
// TParametroIntegrador and TConstrutor. The clock and the waits are injectable, so tests run without sleeping.
// Raises EComandoIntegradorException for file and time-out failures, EIntegradorException for the client's own.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/common/pcnGerador.h"

class EIntegradorException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EComandoIntegradorException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TIntegradorResposta
{
public:
    int Identificador = 0;
    std::string Codigo;
    std::string Valor;
    void LerResposta(const std::string &xml);
};

// The integrator command writers, over one shared TGerador.
class TMetodo
{
public:
    explicit TMetodo(TGerador &g) : fG(g) {}
    bool AdicionarParametros = true;
    void GerarMetodo(const std::string &Valor, const std::string &Componente, const std::string &Metodo);
    void FinalizarMetodo();

private:
    TGerador &fG;
};

class TParametroIntegrador
{
public:
    explicit TParametroIntegrador(TGerador &g) : fG(g) {}
    void GerarParametro(const std::string &Nome, const TValor &Valor, bool ParseTextoXML = true,
                        TpcnTipoCampo Tipo = tcStr);

private:
    TGerador &fG;
};

class TConstrutor
{
public:
    explicit TConstrutor(TGerador &g) : fG(g) {}
    void GerarConstructor(const std::string &Nome, const std::string &Valor);

private:
    TGerador &fG;
};

class TZOVaIntegrador;
struct TEnviarPagamento;
struct TStatusPagamento;
struct TVerificarStatusValidador;
struct TRespostaFiscal;
struct TRespostaPagamento;
struct TRespostaStatusPagamento;
struct TRespostaVerificarStatusValidador;
struct TRetornoRespostaFiscal;

class TComandoIntegrador
{
public:
    explicit TComandoIntegrador(TZOVaIntegrador &dono) : fDono(dono) {}

    const std::string &PastaInput() const { return fPastaInput; }
    void setPastaInput(const std::string &p);
    const std::string &PastaOutput() const { return fPastaOutput; }
    void setPastaOutput(const std::string &p);
    std::string PastaBackup;
    int Timeout = 30;
    bool ErroTimeout() const { return fErroTimeout; }
    const std::string &Erro() const { return fErro; }
    const std::string &Resposta() const { return fResposta; }
    TIntegradorResposta IntegradorResposta;

    void Clear();
    // Writes one command file and returns the payload of the answer of that session.
    std::string EnviaComando(int numeroSessao, const std::string &Nome, const std::string &Comando,
                             int TimeOutComando = 0);

private:
    void falhar(const std::string &texto);
    void criar(const std::string &arquivo, const std::string &comando);
    bool procurarResposta(int numeroSessao, std::string &resposta);
    void copiaDeSeguranca(const std::string &nome, const std::string &conteudo);

    TZOVaIntegrador &fDono;
    std::string fPastaInput, fPastaOutput;
    bool fErroTimeout = false;
    std::string fErro, fResposta;
};

class TZOVaIntegrador
{
public:
    TZOVaIntegrador();
    virtual ~TZOVaIntegrador() = default;

    std::string ArqLOG;
    std::function<void(const std::string &linha, bool &tratado)> OnGravarLog;
    std::function<void(int &numeroSessao)> OnGetNumeroSessao;
    // The clock and the wait of the exchange; tests replace them.
    std::function<TDateTime()> Agora = [] { return Now(); };
    std::function<void(int ms)> Dormir;

    std::string PastaInput() const { return ComandoIntegrador.PastaInput(); }
    void setPastaInput(const std::string &p) { ComandoIntegrador.setPastaInput(p); }
    std::string PastaOutput() const { return ComandoIntegrador.PastaOutput(); }
    void setPastaOutput(const std::string &p) { ComandoIntegrador.setPastaOutput(p); }
    std::string PastaBackup() const { return ComandoIntegrador.PastaBackup; }
    void setPastaBackup(const std::string &p) { ComandoIntegrador.PastaBackup = p; }
    int Timeout() const { return ComandoIntegrador.Timeout; }
    void setTimeout(int s) { ComandoIntegrador.Timeout = s; }
    bool ErroTimeout() const { return ComandoIntegrador.ErroTimeout(); }

    TComandoIntegrador ComandoIntegrador;
    std::vector<std::string> Respostas;  // the last answer split at every "|"
    std::vector<std::string> Parametros; // "name=value" lines, in order
    std::string ErroResposta;
    std::string NomeComponente;
    std::string NomeMetodo;
    int NumeroSessao() const { return fNumeroSessao; }
    std::string UltimaResposta;

    virtual void Clear();
    void SetNomeMetodo(const std::string &nome, bool Homologacao);
    int GerarNumeroSessao();
    // Sends the command of the current method and parameters; the answer's payload.
    virtual std::string Enviar(bool AdicionarNumeroSessao);
    std::string ConsultarNumeroSessaoIntegrador(int ANumeroSessao);
    // The payment validator's operations (ZOVaIntegradorPagamento.h): each request gets a new session number.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento &Pagamento);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento &StatusPagamento);
    std::unique_ptr<TRespostaVerificarStatusValidador>
    VerificarStatusValidador(TVerificarStatusValidador &AVerificarStatusValidador);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal &ARespostaFiscal);
    // One log line: to OnGravarLog, then (unless handled) to ArqLOG.
    void DoLog(const std::string &texto);

private:
    void falhar(const std::string &texto);
    int fNumeroSessao = 0;
};
