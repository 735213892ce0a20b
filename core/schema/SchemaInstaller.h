// SchemaInstaller: the engine of the database maintenance window (unBancoDados).
//
// It compares the carried catalogue with the live database object by object and creates what is missing; there
// is no migration history, so every run compares again and one run serves an empty and an old database alike.
// Every statement goes through AtualizaSQL_BD, each in its own committed transaction; a failing statement is
// reported at once through onMessage, recorded, and the run goes on. A run ends with "Atualização Finalizada"
// only when no statement failed; otherwise it lists the failures and says that the update did not finish.
// Statements holding a password are logged with the password masked.
//
// Privileges: the suite's schemas, tables, sequences, views and functions are granted to one group role of the
// server (NOLOGIN, name a setting), never to PUBLIC, which keeps only the usage of the schemas. The group gets
// what the table texts grant "public" (every privilege unless a text lists fewer); active users' roles, admin
// (which may add members) and the monitor's role are its members and inherit its rights. Roles belong to the
// whole server, so a role statement that another installer runs at the same moment, in another database, ends as
// a duplicate: that is taken as done.
#pragma once

#include "core/data/DBConnection.h"
#include "core/schema/SchemaCatalogue.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

// The rows of a seed set: the catalogue's lines "( values );", or the values of its CSV file, one list per row in
// the file's column order: text mapped to LATIN1 (TextoLatin1), dates as yyyy-mm-dd, an empty non-text value null.
struct TSeedRows
{
    QStringList lines;
    QVector<QStringList> values;
    bool csv = false;
    int size() const { return csv ? values.size() : lines.size(); }
};

class TSchemaInstaller : public QObject
{
    Q_OBJECT
public:
    // Job codes of the window's buttons and of the closing run.
    enum TJob
    {
        jbEstrutura = 1,
        jbInsereDados = 2,
        jbRecarga = 999,
        jbFinal = 3
    };

    explicit TSchemaInstaller(TDBConnection *unConDB, const TSchemaCatalogue &catalogue = TSchemaCatalogue::builtIn(),
                              QObject *parent = nullptr);

    // Hooks of the window. onPedeNumeroBase asks for the database number (nullopt: cancelled); onMensagem shows an
    // error box; RodaPermissao registers the permission catalogue (left empty until that catalogue is linked).
    std::function<std::optional<QString>()> onPedeNumeroBase;
    std::function<void(const QString &)> onMensagem;
    std::function<void()> RodaPermissao;

    // The monitor program's login role; its settings must match the installer's.
    void setMonitorRole(const QString &name, const QString &password);
    // The suite's group role: lower-case letters, digits and "_", not beginning with "pg_".
    void setGrupoUsuarios(const QString &name) { fGrupo = name; }
    QString grupoUsuarios() const { return fGrupo; }
    // Folder of the long official lists (CSV, UTF-8) named by the seed sets.
    void setDataFolder(const QString &folder) { fDataFolder = folder; }
    // City given to company 1 after the city list is loaded (a 7-digit IBGE code).
    void setDefaultCity(int ibgeCode) { fDefaultCity = ibgeCode; }
    // First-installation mode (window Tag 10): the structure button also reloads every seed set.
    void setFirstInstallation(bool on) { fFirstInstallation = on; }
    bool firstInstallation() const { return fFirstInstallation; }

    // A button press: the job, the numbering rows, the first-installation steps and the closing run.
    void btEstruturaClick(int job);
    // One job run, as the progress dialog runs it.
    void runJob(int job);

    // Statement runner: logs, runs the text as a script in a transaction of its own. False when it failed.
    // With params the text is one statement whose values are bound (and reach the server as they are given).
    bool AtualizaSQL_BD(const QString &sql, bool TrataErro = true, const QString &logText = QString(),
                        const TDBParams &params = {});

    // Existence tests; a failing catalogue query answers false.
    bool ExisteTabelaFB(const QString &tabela);
    bool ExisteCampoFB(const QString &campo, const QString &tabela);
    bool ExisteSequecia(const QString &nome);
    bool ExisteConstraint(const QString &nome);
    bool ExisteFuncaoBD(const QString &nome);
    bool ExisteFuncaoBD2(const QString &nome, const QString &argumentos);
    bool ExisteTrigger(const QString &nome);
    bool ExisteIndex(const QString &nome);
    bool ExisteType(const QString &nome);
    bool ExistePermissao(const QString &tabela, const QString &role);
    bool ExisteComentario(const QString &linhaComentario);

    bool fExisteRegistro_DB(const QString &tabela, const QString &condicao, const QString &mensagem = QString());
    QString fRetornaValor_DB(const QString &tabela, const QString &campo, const QString &condicao,
                             const QString &mensagem = QString());

    bool TamanhoCampoFB(const QString &campo, const QString &tabela, const QString &tipo, int tamanho, int casas = 0);
    bool MudarTipoCampoFB(const QString &campo, const QString &tabela, const QString &tipo, int tamanho);

    // The steps of the structure job. PerguntaNumeroBase creates pega_bd once, with the number typed.
    void PerguntaNumeroBase();
    void AtualizaTabelas();
    void AtualizaSequencias();
    void Libera_Permissao_Schema_Public();
    void AtualizaFuncoes();
    void Valida_Tipo_Operacao_Numero();
    void DropEstruturaAntiga();
    // Drops every overload of a function of that name (fn_drop_function); with its current text, re-creates it in
    // the same statement, so that no workstation finds it missing. `nome` is one of the program's own names.
    bool ApagaFunction(const QString &nome, const QString &recriacao = QString());
    // The print templates the program carries (":/modelos") into table relatorio, whose rows the permission
    // catalogue wrote with their permissions; a template changed since its last delivery stays (one log line
    // names them). Run at the end of every job, after the catalogue.
    void EntregaModelos();

    // Creates the group role when missing, makes admin a member that may add members and fixes the name that the
    // role functions read (fn_grupo_usuarios). False, with the failure recorded, when the name cannot serve: a
    // run then changes no privilege, so no user loses access.
    bool PreparaGrupoUsuarios();
    // One transaction: PUBLIC's rights on the suite's schemas and objects taken back, the group's given where it
    // lacks them. On a database whose tables still grant PUBLIC (an older one), the same transaction makes the roles
    // of the active users of table usuario members, so nobody loses access at the upgrade.
    void Concede_Permissao_Grupo();

    // The seed loaders.
    bool RodaMemo(const TSeedSet &set);
    bool ScriptMemo(const TSeedSet &set);
    // The NCM lines whose rows exist already: each row's validity dates follow its line (description and rates
    // stay), all lines in one statement.
    void EditaNCM(const TSeedSet &set, const QStringList &cols, const QVector<QStringList> &presentes);

    // The seed set's rows: its lines, or the rows of its CSV file in the data folder (on a fault, none and *erro).
    TSeedRows seedRows(const TSeedSet &set, QString *erro = nullptr) const;

    QStringList failures() const { return fFailures; }
    QStringList log() const { return fLog; }
    void clearLog();

signals:
    void logged(const QString &line);
    void statementRun(const QString &text); // the window puts it on the clipboard
    void progress(int position, int maximum, const QString &text);

private:
    void addLog(const QString &line);
    void setProgress(int position, const QString &text = QString());
    void report(const QString &text);
    TDBResult query(const QString &sql, const TDBParams &params = {});
    bool exists(const QString &sql, const TDBParams &params);
    void criaRoleMonitor();
    void criaLoginMonitor();
    bool executaPapel(const QString &sql, const QString &logText = QString());
    QStringList comandosPermissoes(int *objetos);
    QStringList comandosMembros(const QString &papeis, const TDBParams &params, QStringList *nomes);
    void terminaJob();
    bool carregaConjunto(const TSeedSet &set, bool soFaltantes);
    bool conjuntoAdiado(const TSeedSet &set);
    bool linhasDoConjunto(const TSeedSet &set, TSeedRows &rows);
    QString clausulaListaAtualizada(const TSeedSet &set, const QStringList &cols);
    bool separaFaltantes(const TSeedSet &set, const QStringList &cols, TSeedRows &rows);
    QString clausulaConflito(const TSeedSet &set, const QStringList &cols, bool soFaltantes);
    bool gravaLinhas(const TSeedSet &set, const QStringList &cols, const TSeedRows &rows, const QString &conflict);
    QString tabelaDependenteVazia(const TSeedSet &set);
    void aposConjunto(const TSeedSet &set, int job);
    void ApagaParametro(int id, int destino);
    void ApagaCampo(const QString &tabela, const QString &campo);
    void ApagaTabela(const QString &tabela);
    void refazIndice(const QString &indice, const QString &criacao);
    // Goods entries of older databases get their supplier NF-e key before its unique index is made; entries that
    // share a key are listed as failures and the index is left out, so nothing is built half-way.
    bool preparaChaveEntradas();
    bool extensaoTrigramas();
    // The steps of DropEstruturaAntiga.
    void refazFuncoesAlteradas();
    void apagaNumeracaoAntiga();
    void apagaParametrosAntigos();
    void alargaChaveBoleto();
    void completaLinhasAntigas();
    void ajustaRegrasFiscais();
    void apagaColunasAntigas();
    void ajustaTamanhosETipos();
    void completaDatasQuitacao();
    void ajustaColunasMdfe();
    void corrigeEtiqueta();
    void igualaAoNovo();
    void cifraSenhasCertificado();
    QString textoBanco(const QString &text) const;

    TDBConnection *fCon;
    const TSchemaCatalogue &fCat;
    // The monitor's role and password come from the settings (unBancoDados) unless setMonitorRole names others.
    QString fMonitorRole;
    QString fMonitorPassword;
    QString fGrupo = QStringLiteral("kivo_usuarios");
    bool fGrupoPronto = false;
    QString fDataFolder;
    int fDefaultCity = 3550308;
    bool fFirstInstallation = false;
    int fPosition = 0;
    int fMaximum = 0;
    QStringList fLog;
    QStringList fFailures;
    QStringList fNotLoaded;
};

// The accent-free LATIN1 form of a text: characters LATIN1 cannot hold lose their marks ("SEIYŪ" -> "SEIYU").
QString TextoLatin1(const QString &text);
