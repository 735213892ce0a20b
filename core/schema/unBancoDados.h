// unBancoDados: the database maintenance window, which installs and upgrades the schema.
//
// While it is open the main connection of the data module is closed and the window's own connection unConDB works
// with the installation's database account of the settings file, not with the logged-in user.
#pragma once

#include "core/data/DBConnection.h"
#include "core/schema/SchemaInstaller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QTabWidget;

class TdfmBancoDados : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmBancoDados(QWidget *parent = nullptr);
    ~TdfmBancoDados() override;

    // Tag 10: first-installation mode (the structure button also reloads every seed set).
    int Tag() const { return fTag; }
    void setTag(int tag);

    TDBConnection *unConDB() const { return fConDB.get(); }
    TSchemaInstaller *instalador() const { return fInstalador.get(); }

    QPushButton *btEstrutura;
    QPushButton *btInsereDadosLinha;
    QPushButton *btInsereDadosScript;
    QPlainTextEdit *mmRetorno;
    QLabel *lblOrientacao; // first installation: what to press, then what comes next

    // The permission catalogue's registration, run at the end of every job (wired by the program).
    static std::function<void()> &RodaPermissaoCatalogo();
    // Opens the window in first-installation mode, as a window of its own centred over `parent` (the main frame);
    // the start-up's seam calls it.
    static void AbrePrimeiraInstalacao(QWidget *parent);
    // What ends the program after a first installation that created the structure (the login needs a new start);
    // tests replace it.
    static std::function<void()> &EncerraPrimeiraInstalacao();

public slots:
    void btEstruturaClick();

    // Room for the statements of the log; the main frame bounds it to its area.
    QSize sizeHint() const override { return QSize(960, 560); }
    // Closing in first-installation mode ends the start-up behind it.
    void FormClose(QCloseEvent *event);
    void FormDestroy();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void configuraConexao();
    void executa(int job);
    void concluiPrimeiraInstalacao();

    int fTag = 0;
    std::unique_ptr<TDBConnection> fConDB;
    std::unique_ptr<TSchemaInstaller> fInstalador;
    QTabWidget *fPaginas = nullptr;
};

extern QPointer<TdfmBancoDados> dfmBancoDados;

// Hands the start-up its way into first-installation mode (TEtapasInicio of the main data module).
void RegistraManutencaoBancoDados();

// Installer settings of the settings file: the monitor role and the suite's group role (the folder of the
// official lists is PastaDadosReferencia, core/uParametro.h).
QString MonitorUsuario();
QString MonitorSenha();
QString GrupoUsuarios();
