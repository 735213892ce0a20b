// unPesquisaEstornoRomaneio: the history of a person's customer credit movements with a closing balance per
// person, computed by the database function fn_saldo_estorno_romaneio, and the second copy of a listed document.
#pragma once

#include "core/data/DBQuery.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCloseEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class TFiltroGrade;
class TdfmPesquisar;

class TdfmPesquisaEstornoRomaneio : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmPesquisaEstornoRomaneio(QWidget *parent = nullptr);

    QLineEdit *edPessoa, *edEmpresa;
    QPushButton *btnBuscar, *btnBoleto, *btnFechar, *btnPessoa, *btnEmpresa;
    // The window's one tab, "Histórico".
    QTabWidget *pcHistorico;
    QTableView *grdHistorico;
    TFiltroGrade *filtroHistorico;
    TDBQuery *qrHistorico;
    int id_pessoa = 0;
    int id_empresa = 0;

    void btnBuscarClick();
    void btnBoletoClick();
    // The filters' look-ups: on OK the id and name, on cancel an empty filter.
    void edPessoaButtonClick();
    void edEmpresaButtonClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void escolhe(const std::function<void(TdfmPesquisar &)> &preset, int &id, QLineEdit *e);
    void LimpaFiltros();
};

// The open window; empty again once it is gone.
extern QPointer<TdfmPesquisaEstornoRomaneio> dfmPesquisaEstornoRomaneio;
