// unSpedJanelas: the two monthly SPED windows, "..:: Sped Fiscal ::.." (TdfmSpedFiscal) and "..:: Sped Pis Cofins
// ::.." (TdfmSpedPisCofins). They only collect the company and the month, show the run's log, errors and progress,
// and offer the file: the runs themselves are TGeracaoSpedFiscal and TGeracaoSpedPisCofins.
//
// A run with errors still saves its file, but the window says "ARQUIVO GERADO COM ERROS" and offers no e-mail to
// the accountant. The window refuses to close while a run is going.
#pragma once

#include <QWidget>

#include <functional>

#include "bookkeeping/uSpedComum.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class TdfmSpedBase : public QWidget
{
    Q_OBJECT
public:
    QComboBox *cboEmpresa;
    QLineEdit *edtPeriodo;
    QCheckBox *Check;
    QPushButton *btnConfirma;
    QPlainTextEdit *mmLog;
    QPlainTextEdit *mmErro;
    QProgressBar *Progress_1;
    QLabel *Label4;
    QProgressBar *Progress_2;
    QLabel *Label5;
    // Where the file went and what the accountant must know of it (an empty 0100).
    QLabel *lblResultado;

    // The shell's "open" of the output folder (replaced by tests).
    std::function<void(const QString &)> abrePasta;
    // The e-mail to the accountant (replaced by tests): file, folder, company id and name.
    std::function<void(const QString &arquivo, const QString &pasta, int idEmpresa, const QString &empresa)> enviaEmail;

    void btnConfirmaClick();
    // A line of the run's log.
    void msg(const QString &texto);
    // The whole run ("Status Geral") advanced by n rows.
    void Progresso(int n);
    const TResultadoSped &UltimoResultado() const { return fResultado; }

protected:
    TdfmSpedBase(const QString &titulo, const QString &nomeObjeto, QWidget *parent);
    virtual TResultadoSped Executa(const TAcompanhamentoSped &a) = 0;
    // The EFD-Contribuições window opens the folder after the e-mail too.
    virtual bool AbrePastaComEmail() const = 0;
    virtual void FocaRecusa(const TResultadoSped &r);
    int Empresa() const;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

    QVBoxLayout *fOpcoes;

private:
    void montaTopo(class QVBoxLayout *raiz);
    void montaRegistros(class QVBoxLayout *raiz);
    void montaProgresso(class QVBoxLayout *raiz);
    void Envia_Email(const QString &arquivo, const QString &pasta, int idEmpresa, const QString &empresa);
    // The log replaced by the file written, when it exists, then the run's counts.
    void LoadToMemo();
    bool fRodando = false;
    TResultadoSped fResultado;
};

class TdfmSpedFiscal : public TdfmSpedBase
{
    Q_OBJECT
public:
    explicit TdfmSpedFiscal(QWidget *parent = nullptr);
    QCheckBox *chkInventario;
    QLabel *lblAno;
    QLineEdit *edtInventario;
    QLabel *lblTipo;
    QComboBox *cmbTipo;

    // The writer's checks and the run's errors, listed under "Lista de Erros".
    void ZOVaSPEDFiscal1Error(const QString &MsnError);

protected:
    TResultadoSped Executa(const TAcompanhamentoSped &a) override;
    bool AbrePastaComEmail() const override { return false; }
    void FocaRecusa(const TResultadoSped &r) override;
};

class TdfmSpedPisCofins : public TdfmSpedBase
{
    Q_OBJECT
public:
    explicit TdfmSpedPisCofins(QWidget *parent = nullptr);

protected:
    TResultadoSped Executa(const TAcompanhamentoSped &a) override;
    bool AbrePastaComEmail() const override { return true; }
};

void RegistraJanelasSped();
