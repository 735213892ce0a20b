// unNumeroNota: a company's numbering series (global dfmNumeroNota): the last number used and the series of each
// operation type, corrected by hand. A type the company has no series row for gets one when it is saved.
#pragma once

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

class TdfmNumeroNota : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmNumeroNota(QWidget *parent = nullptr);

    int iCodigoEmpresa = 0; // the chosen company, 0 = none
    TDBQuery *qrNumero;
    TDatasetModel *modelo;
    QTableView *grdNumero;
    QLineEdit *edEmpresa;
    QPushButton *btnEmpresa;
    QGroupBox *gbDados;
    QLineEdit *edOperacao, *edSequencia, *edSerie;
    QPushButton *btnBuscar, *btnLimpar, *btnAlterar, *btnSalvar, *btnFechar;
    QPushButton *btnPrimeiro, *btnAnterior, *btnProximo, *btnUltimo;

    // The company look-up (the look-up window); replaceable in tests. True on a choice.
    std::function<bool(QString &codigo, QString &nome)> pesquisaEmpresa;

    void btnEmpresaClick();
    void edEmpresaExit();
    void btnBuscarClick();
    void btnLimparClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnFecharClick();
    void navega(QPushButton *botao);
    void ordenaPor(int coluna);
    void controles();
    bool emEdicao() const { return fEditando; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void montaBusca(QVBoxLayout *layout);
    void montaGrade(QVBoxLayout *layout);
    void montaDados(QVBoxLayout *layout);
    void montaBotoes(QVBoxLayout *layout);
    void ligaSinais();
    void empresaPadrao();
    void mostraLinha();
    void cancelaEdicao();
    bool grava();
    int ultimoEmitido() const;
    bool fEditando = false;
    QString fOrdem = QStringLiteral("tip_ope_descricao");
    bool fAscendente = true;
};

extern QPointer<TdfmNumeroNota> dfmNumeroNota;
