// uRotinas: the shared free routines that nearly every window calls: record operations and ids, single-value
// look-ups, parameters and permissions, transactions and numbering, and the text, number and date utilities.
//
// Conditions passed to the look-up routines are SQL text built by the program from column names and its own
// values; a value the user typed enters only as a bound parameter passed in `Parametros`.
#pragma once

#include "core/data/DBConnection.h"
#include "core/uMensagem.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class TDBQuery;
class QWidget;

// ---- record operations and ids ---------------------------------------------------------------------------------

bool Inserir(TDBQuery *qry);
bool Alterar(TDBQuery *qry);
// Posts and applies the row (a new row's key from `nome_sequencia` when empty), commits with `commit`; a refusal is
// told (the field named) and leaves the row in edition with what was typed.
bool Gravar(const QString &tabela, const QString &nome_sequencia, const QString &chave, TDBQuery *query,
            bool commit = false);
bool Excluir(TDBQuery *qry, bool msg, const QString &chave, const QString &tabela);
// The next id from gera_id; raises with the server's text on failure (an id of 0 is never handed out).
int Sequencia(const QString &sNomeSequencia);
int fGeraID(const QString &sTabela, const QString &sCampo, const QString &sNomeSequencia);
bool fExisteRegistro(const QString &tabela, const QString &Condicao, const QString &strTexto = QString(),
                     const TDBParams &Parametros = {});
QString fRetornaValor(const QString &tabela, const QString &Campo, const QString &Condicao,
                      const QString &strTexto = QString(), TDBConnection *Conexao = nullptr,
                      const TDBParams &Parametros = {});
int fRetornaQtd(const QString &tabela, const QString &Campo, const QString &Condicao,
                const QString &strTexto = QString(), TDBConnection *Conexao = nullptr,
                const TDBParams &Parametros = {});
QString fAdicionaFiltro(const QString &strSQL, const QString &strFiltro, const QString &strOperador);
void pRemoveAcentos(TDBQuery *qry);
std::optional<QByteArray> RetornaStream(const QString &tabela, const QString &Campo, const QString &Condicao,
                                        const TDBParams &Parametros = {});

// What IsValidate knows of a field: the data-aware control's field properties.
struct TCampoValidacao
{
    QString campo;
    QString rotulo; // display label
    bool obrigatorio = false;
    bool numerico = false;     // floating-point field
    bool maiorQueZero = false; // Tag 1
    QWidget *controle = nullptr;
};
bool IsValidate(TDBQuery *src, const QVector<TCampoValidacao> &campos);

// ---- parameters, permissions, transactions and numbering ------------------------------------------------------

QString LeParametro(int parametro, int idempresa);
QString Permissao(int vpermissao, int idEmpresa = 0, bool bMostraMsg = true, const QString &sTexto = QString());
// The same rules for another user (the supervisor typed in an authorisation).
QString PermissaoUsuario(int idUsuario, int vpermissao, int idEmpresa = 0, bool bMostraMsg = true,
                         const QString &sTexto = QString());
void RegPermissao(int id, const QString &per_grupo, const QString &per_subgrupo, const QString &per_nome,
                  const QString &per_descricao, const QString &per_tipo, const QString &per_lista, bool per_geral,
                  TDBConnection *Conexao = nullptr);
void RegRelatorio(int id_relatorio, int id_permissao, bool Visivel, TDBConnection *Conexao = nullptr);
// A delivered template (scrambled) and its signature in report row `id`, on `c` inside the caller's transaction; the
// row is no longer the shop's own. False when there is no such row.
bool GravaModeloRelatorio(TDBConnection &c, int id, const QByteArray &embaralhado, const QByteArray &assinatura);

// A row of table arquivo: a file kept in the database (a grid layout, a bank file sent, saved sale items).
struct TArquivoBanco
{
    int idTipo = 0;
    QByteArray conteudo;
    QVariant idUsuario;  // null: no user
    QString nome;        // arq_nome
    QString nomeTela;    // arq_nome_tela; empty stores null
    QString componente;  // arq_nome_componente; empty stores null
    bool soData = false; // arq_data_hora is the server's day, not its moment
};
// Inserts the row on `c` inside the caller's transaction and returns its id: `id`, or a new one when 0.
int GravaArquivoBanco(TDBConnection &c, const TArquivoBanco &a, int id = 0);
// Row `id` takes `a` in place, inserted when it is missing.
void SubstituiArquivoBanco(TDBConnection &c, int id, const TArquivoBanco &a);
void AlimentaPermissao();
// The value a new usuario_permissao row starts with, as an SQL expression over `u` (usuario) and `p` (permissao):
// a master user's row grants (a yes/no permission "True", a list its last, widest option), any other user's is
// null. The permissions window then shows the first user, admin, holding every permission.
QString SqlValorInicialPermissao();
// Runs `sql` on `Conexao` (the auxiliary connection when none is given) as a script, or as one statement with
// its values bound when `Parametros` are given, in a transaction of its own that it commits; inside a transaction
// the caller holds on `Conexao` it uses a savepoint and leaves the commit to the caller. A failure undoes the
// script: with `TrataErro` the result is false, without it the failure reaches the caller.
bool AtualizaSQL(const QString &sql, bool TrataErro = false, TDBConnection *Conexao = nullptr,
                 const TDBParams &Parametros = {});
// Sets a user's password in his login role and the md5 of it in his `usuario` row, both or neither, on the main
// connection (in a savepoint of a transaction the caller holds there). False, with nothing changed, when no row
// has that login; a refusal of the server (not a master user, an administration account) raises EDatabaseError.
bool GravaSenhaUsuario(const QString &login, const QString &senha);
// Re-opens the auxiliary connection with the main connection's database and user; one holding a transaction (a
// guard's) is left as it is.
void Reabre_Conexao_Auxliar();
// Re-opens `Conexao` with the main connection's database and user, auto-commit off, and starts a transaction on it.
// One holding a transaction (a guard's) is left as it is: the transaction it needs is open.
void Start_Transacao(TDBConnection *Conexao);
// Re-opens the auxiliary connection with the main connection's server, database and user, so that a script or a
// registration runs on its own; inside a transaction of the caller it is left as it is and the work joins it.
void RenovaConexaoAuxiliar();
// The number is read (and, with `Grava`, stored) on `Conexao` or the main connection: inside the transaction open
// there it keeps the numbering row locked and commits or rolls the number back with the caller's work; outside one
// it is stored at once.
int Proximo_Numero(int id_operacao, int empresa, int &Serie, QString &Modelo, bool Grava,
                   TDBConnection *Conexao = nullptr);
QString ModeloFiscal_Operacao(int id_operacao);
QDate SERVIDOR_DATA();
QTime SERVIDOR_HORA();
QDateTime SERVIDOR_DATA_HORA();
bool Empresa_padrao(QString &xrazao);
int Endereco_principal(int pessoa);
int Fid_operacao_empresa(int empresa, int id_operacao);
int Fid_local_padrao_empresa(int empresa);
double Valor_Produto_Lista(int empresa, int pessoa, int id_produto, int id_vendedor, double qtd_lista_produto);

// ---- text, number, date and validation utilities --------------------------------------------------------------

// Rounds half away from zero after passing the scaled value through its 15-digit text, so 2.675 gives 2.68.
double fRound(double Value, int Decimals);
double fStrToFloat(const QString &Texto);
QString fFloatToDB(const QString &texto);
QString TrocaVirgula(const QString &texto);
// Money on one line in the Brazilian form, dot thousands and comma decimals, `casas` decimals (0..4) rounded
// half away from zero: 1.234,50. Every amount the windows, lists and prints show goes through it.
QString TextoValor(Currency valor, int casas = 2);
double StrIsFloat(const QString &s, int DefaultValue);
bool IsNumeric(const QString &numero);
bool IsDataValida(const QString &data);
bool IsHoraValida(const QString &hora);
QString fFormataData(const QString &sValor);
QString fFormataHora(const QString &sValor);
QDateTime ProximoDiaUtil(const QDateTime &dData);
QString fRemoveAcento(const QString &sTexto);
QString fRemoveChar(const QString &Texto);
QString Capitalize(const QString &s);
QString AliD(const QString &s, int n);
QString zeros(const QString &Int, int tam);
QString extenso(double valor);
bool fValidarCPF(const QString &s);
bool fValidarCNPJ(const QString &s);
inline QString IIFString(bool expressao, const QString &TValor, const QString &FValor)
{
    return expressao ? TValor : FValor;
}
inline double IIFDouble(bool expressao, double TValor, double FValor)
{
    return expressao ? TValor : FValor;
}
inline int IIFInteger(bool expressao, int TValor, int FValor)
{
    return expressao ? TValor : FValor;
}
QString VarToStr(const QVariant &Value);
bool StrInVarArray(const QString &Str, const QVariant &lista);
int RetNumOcorStr(const QString &Subr, const QString &Str);
QString GetBuildInfo(const QString &prog = QString(), bool SomenteFinal = false);
// The version a program file carries, as the build writes it into every program (what GetBuildInfo of that
// program returns); empty when the bytes hold none. Read by the updater from the file it uploads.
QString VersaoGravadaNoPrograma(const QByteArray &programa);
QString PegaDiretorioTemporario();
QString GetTemporaryDir();
void Delay(QWidget *obj, int dwMilliseconds);
bool InputComHora(QString &Hora);
void Limpa_Formulario(QWidget *Form, const QString &Objeto);
// 0-based index of the grid column bound to `coluna` (any case); 0 when none.
int GetGridIndex(const class TDatasetModel *grid, const QString &coluna);

// pg_dump's --extension arguments for each extension installed into schema public, which a dump of that schema
// alone leaves out (its restore then stops at the first object using one). pg_dump refuses an --extension matching
// nothing, so only those the database has are named; a failure to read them raises.
QStringList ArgumentosExtensoesPgDump(TDBConnection &c);
