// unRecontagemRapida: the stock-taking walk: every active product and batch with its balance at one place at a
// chosen moment; a count typed that differs from the balance is recorded as a recount, and the list moves on.
#pragma once

#include "core/data/DBConnection.h"
#include "products/unDmProduto.h"

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;
class QVBoxLayout;

class TdfmRecontagemRapida : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmRecontagemRapida(QWidget *parent = nullptr);

    // Active products with a produto_dado row, one row per batch; the balance is the batch's physical entries
    // minus exits at the place up to `quando`, 0 when the place is not of the company.
    static QVector<TLinhaRecontagem> Lista(int idEmpresa, int idLocal, const QDateTime &quando, bool porLocalizacao);

    void defineEmpresa(int id, const QString &nome);
    void defineLocal(int id, const QString &nome);
    // False after a refused check or a failure.
    bool Listar();
    // Enter in the product field: locates the first row whose code (or manufacturer code) equals the text.
    bool Localiza();
    // Enter in the quantity: records the count of the current row when it differs, saves edited texts, moves on.
    bool Grava();
    // The zero button: a count of 0 for the current row and every one after it.
    void ZeraRestante();

    int idEmpresa = 0, idLocal = 0;
    QLineEdit *edEmpresa, *edLocal, *edProduto, *edQuantidade, *edDescricao, *edLocalizacao, *edFabricante;
    QPushButton *btnEmpresa, *btnLocal, *btnZerar, *btnFechar;
    QComboBox *cbCampoBusca, *cbOrdenacao;
    QCheckBox *chkDataHoraAtual, *chkEditaDescricao, *chkEditaLocalizacao, *chkEditaFabricante;
    QDateEdit *edData;
    QTimeEdit *edHora;
    QTableWidget *grdLista;
    QVector<TLinhaRecontagem> linhas;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void montaFiltros(QVBoxLayout *layout);
    void montaDataHora(QVBoxLayout *layout);
    void montaEdicao(QVBoxLayout *layout);
    void campoEditavel(QGridLayout *edicao, int coluna, const QString &rotulo, QLineEdit *campo, QCheckBox *chk);
    void montaLista(QVBoxLayout *layout);
    void ligaSinais();
    // The recount of a row when the count differs from its balance, at the date and time shown.
    std::optional<TRecontagem> contagem(const TLinhaRecontagem &l, double contada);
    bool registra(TLinhaRecontagem &l, double contada);
    void vaiPara(int linha);
    void mostraLinhas();
    void dataHoraDoServidor();
    QString codigoDaLinha(const TLinhaRecontagem &l) const;
    bool fAtualizandoHora = false;
};
