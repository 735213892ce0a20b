// uSpedComum: what the two monthly SPED runs share: the period typed as "MM/YYYY", the output file's folder and
// name, the run's log and error list, and the reading of the mirror tables' values.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QPair>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <string>

#include "base/Currency.h"
#include "base/DateTime.h"
#include "core/data/DBConnection.h"

// The month of a run: its first and last day and the digits "MMYYYY" of the file name.
struct TPeriodoSped
{
    QDate inicio;
    QDate fim;
    QString digitos;
};

// The period of the text "MM/YYYY"; empty for a blank text, a month outside 1..12, a year before 2010 or any
// character that is not a digit (the window then says "Período incorreto").
std::optional<TPeriodoSped> PeriodoSped(const QString &texto);

// "<prefixo><company name, blanks as '_'>_<MMYYYY>.txt"
QString NomeArquivoSped(const QString &prefixo, const QString &empresa, const TPeriodoSped &periodo);

// What a run tells while it works and what it leaves: the log ("Informações Geradas"), the error list ("Lista de
// Erros") and the progress of the register being filled and of the whole run ("Status Geral": its length is
// known once the month's sources are read, then every row filled advances it).
struct TAcompanhamentoSped
{
    std::function<void(const QString &)> aoLog;
    std::function<void(const QString &)> aoErro;
    std::function<void(const QString &rotulo, int posicao, int maximo)> aoProgresso;
    std::function<void(int maximo)> aoPreparaProgresso;
    std::function<void(int n)> aoProgressoGeral;
};

struct TResultadoSped
{
    // A refused input ("Seleção de Empresa Obrigatória", "Período incorreto"): nothing was generated.
    QString recusa;
    QString tituloRecusa;
    QString arquivo; // full name of the file written
    QStringList log;
    QStringList erros;
    QStringList avisos; // what the user must know of a file written without errors (an accountant not registered)
    bool gerado = false;
    bool comErros() const { return !erros.isEmpty(); }
};

inline constexpr const char *kArquivoGerado = "ARQUIVO GERADO";
// The notice of a company without an accountant: its 0100 is written empty.
inline constexpr const char *kSemContador = "Contador não cadastrado para a empresa: o registro 0100 do arquivo ficou "
                                            "vazio. Cadastre o contador da empresa e gere o arquivo de novo.";
inline constexpr const char *kArquivoGeradoComErros = "ARQUIVO GERADO COM ERROS";

class TDBConnection;
struct TDBResult;

// What every run shares: log, errors, progress, and a block that fails alone (inside a savepoint of the
// run's transaction, its error listed, the next block read as if nothing happened).
struct TExecucaoSped
{
    TExecucaoSped(TDBConnection &conn, TResultadoSped &res, const TAcompanhamentoSped &ac) : c(conn), r(res), a(ac) {}
    TDBConnection &c;
    TResultadoSped &r;
    const TAcompanhamentoSped &a;

    void Log(const QString &t);
    void Erro(const QString &t);
    // One row of the register `rotulo` filled: it advances the whole run by `avanco` too.
    void Progresso(const QString &rotulo, int pos, int max, int avanco = 1);
    // The whole run's length, in rows.
    void Prepara_Progresso(int maximo);
    void Progresso(int n);
    void Bloco(const std::function<void()> &f);
    // The last line of a saved file's log.
    void Conclui();
};

// A participant of register 0150, as both files write it.
struct TParticipanteSped
{
    std::string codigo, nome, cnpj, cpf, pais, ie, endereco, numero, complemento, bairro;
    int municipio = 0;
};
// The participants of `pes` (columns id, nome, cnpj, cpf, ie, cpais, cmun, xlgr, nro, xcpl, xbairro) in its order,
// each once and never the consumer (id 1); one without a municipality code is listed as an error and left out.
QVector<TParticipanteSped> ParticipantesSped(TExecucaoSped &x, const TDBResult &pes);

// The month's documents once selected, kept for the run in the temporary table sped_doc: every later query starts
// from this clause and reads them as "doc".
inline constexpr const char *kDocumentosLidosSped = "WITH doc AS (SELECT * FROM sped_doc) ";
// Keeps the month's documents of `documentos` (a WITH clause that ends naming "doc") in sped_doc for the run's
// transaction, indexed and analysed: the later queries join it many times.
void GuardaDocumentosSped(TDBConnection &conn, const QString &documentos, const TDBParams &params);
// The number of the month's documents (for the progress of block C).
int TotalDocumentosSped(TDBConnection &conn, const TDBParams &params);

// The writer's settings both files share: "|" between fields, trimmed texts, two decimals; and its own checks
// reaching the run's error list.
template <class TEscritor>
void ConfiguraEscritorSped(TEscritor &sped, TResultadoSped &r, const TAcompanhamentoSped &acompanha)
{
    sped.SetDelimitador("|");
    sped.SetTrimString(true);
    sped.SetCurMascara("#0.00");
    sped.SetOnError([&r, &acompanha](const std::string &m) {
        const QString t = QString::fromStdString(m);
        r.erros << t;
        if (acompanha.aoErro)
            acompanha.aoErro(t);
    });
}

// Settles the run's transaction for reading a whole month at once: no JIT compilation (its set-up costs more than
// these plain joins gain from it) and memory enough to sort and group the month's items without spilling to disk.
void PreparaTransacaoSped(TDBConnection &conn);

// The companies of a user (id, name), by name, as the windows offer them; and the e-mail of a company's accountant.
QVector<QPair<int, QString>> EmpresasDoUsuarioSped(TDBConnection &conn, int idUsuario);
// The company the user's first link names (the one the windows start on); 0 when the user has none.
int EmpresaPadraoSped(TDBConnection &conn, int idUsuario);
QString EmailContadorSped(TDBConnection &conn, int idEmpresa);

// Values of the mirror tables as the writers take them; a null is 0 or empty.
Currency MoedaSped(const QVariant &v);
double NumeroSped(const QVariant &v);
std::string TextoSped(const QVariant &v);
// Accents replaced (the "plain" form of the layouts).
std::string PlanoSped(const QVariant &v);
// Only the digits 0 to 9.
std::string DigitosSped(const QVariant &v);
TDateTime DataSped(const QVariant &v);
TDateTime DataSped(const QDate &d);
