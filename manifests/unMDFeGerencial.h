// unMDFeGerencial: the MDF-e console: every MDF-e listed by "Buscar", its requests queued for the monitor, its
// DAMDFE and its stored XML.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TFiltroGrade;
namespace pmdfe
{
class TZOVaMDFe;
}

class TdfmMDFeGerencial : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmMDFeGerencial(QWidget *parent = nullptr);

    QTableWidget *grdDados;
    QLineEdit *edChave;
    QPlainTextEdit *mmMotivo;
    QPushButton *btnBuscar, *btnAlterar, *btnAutorizar, *btnConsultar, *btnEncerramento, *btnImprimir, *btnVoltarEdicao,
        *btnVerificaStatus, *btnImportarXml, *btnSalvarXml, *btnVisualizar, *btnAbrirXml, *btnSelecionarTodos,
        *btnLimpar, *btnCancelamento, *btnPreparaEmail, *btnFechar;
    // The grid's navigator: export, layout save and reset, print.
    QPushButton *btnExportar, *btnSalvarLayout, *btnLayoutPadrao, *btnImprimirGrade;
    QMenu *pmMDFe;
    TFiltroGrade *fFiltro;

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
    // "Visualização de Nfe": the DAMDFE preview; an MDF-e still editable is loaded (signed, keyed) again first.
    void btnVisualizarClick();
    // "Abrir XML no Browser": the stored XML, regenerated first for an editable MDF-e, opened with the desktop's
    // viewer.
    void btnAbrirXmlClick();
    void btnSelecionarTodosClick();
    void btnLimparClick();
    void btnExportarClick();
    void btnSalvarLayoutClick();
    void btnLayoutPadraoClick();
    void btnImprimirGradeClick();

    // The file dialogs; tests replace them.
    static std::function<QString(QWidget *)> escolheXmlImportar;
    static std::function<QString(QWidget *)> escolheXmlSalvar;
    // Opens a file with the program the desktop associates with it; tests replace it.
    static std::function<void(const QString &arquivo)> abreArquivo;

    // The focused row's MDF-e, 0 when none.
    int idAtual() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaBotoes(class QVBoxLayout *raiz);
    void montaGrade(class QVBoxLayout *raiz);
    void montaNavegador(class QVBoxLayout *raiz);
    void montaMenu();
    void montaRodape(class QVBoxLayout *raiz);
    void mostraAtual();
    // Reads the list again, on the row that was focused or on the first.
    void buscar(bool primeiraLinha);
    bool permite(int permissao);
    // The focused MDF-e for an action: 0 when there is none (told when `avisa`) or the permission (when not 0) is
    // refused.
    int documento(int permissao, bool avisa);
    // Sets the engine up for the MDF-e and, for one in edition or rejected, loads it again (new signed XML and key).
    // False (told) when that load could not be done.
    bool preparaXml(pmdfe::TZOVaMDFe &motor, int id);
};

extern QPointer<TdfmMDFeGerencial> dfmMDFeGerencial;

void RegistraJanelaMDFeGerencial();
