// unMDFeGerencial: the MDF-e console: every MDF-e listed by "Buscar", its requests queued for the monitor, its
// DAMDFE and its stored XML.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TdfmMDFeGerencial : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmMDFeGerencial(QWidget *parent = nullptr);

    QTableWidget *grdDados;
    QLineEdit *edChave;
    QPlainTextEdit *mmMotivo;
    QPushButton *btnBuscar, *btnAlterar, *btnAutorizar, *btnConsultar, *btnEncerramento, *btnImprimir, *btnVoltarEdicao,
        *btnVerificaStatus, *btnImportarXml, *btnSalvarXml, *btnFechar;

    void btnBuscarClick();
    // The editor of the focused MDF-e (permission 56); an open one is only brought forward.
    void btnAlterarClick();
    void btnAutorizarClick();
    void btnConsultarClick();
    void btnEncerramentoClick();
    void btnImprimirClick();
    void btnVoltarEdicaoClick();
    void btnVerificaStatusClick();
    void btnImportarXmlClick();
    void btnSalvarXmlClick();

    // The file dialogs; tests replace them.
    static std::function<QString(QWidget *)> escolheXmlImportar;
    static std::function<QString(QWidget *)> escolheXmlSalvar;

    // The focused row's MDF-e, 0 when none.
    int idAtual() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostraAtual();
    bool permite(int permissao);
};

extern QPointer<TdfmMDFeGerencial> dfmMDFeGerencial;

void RegistraJanelaMDFeGerencial();
