// unImportacaoXMLSaida: the window "..:: Importação XML de Saída ::.." that imports every XML file of a folder tree
// of the company's own issued NF-e and NFC-e (the run itself is TImportacaoXml).
#pragma once

#include "issuing/uImportacaoXml.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class TdfmImportacaoXMLSaida : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmImportacaoXMLSaida(QWidget *parent = nullptr);

    QLineEdit *txtCaminho;
    QPushButton *btnCaminho;
    QRadioButton *rbEdicao, *rbAprovadas;
    QPushButton *btnImportar, *btnSair;
    QPlainTextEdit *Memo1;
    QLabel *lblPasta, *lblTotal;
    QProgressBar *pBarPasta, *pBarTotal;
    // Set by a test: the folder chosen in place of the system dialog (empty: the dialog).
    QString pastaEscolhida;

    // The remembered folder shown and the run's messages, progress and buttons wired.
    void FormCreate();
    void FormClose(QCloseEvent *e);
    void txtCaminhoButtonClick();
    void btnImportarClick();
    void btnSairClick() { close(); }
    // The window's import, for the folder walk and for tests.
    TImportacaoXml importacao;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool fImportando = false;
};

void RegistraJanelaImportacaoXMLSaida();
