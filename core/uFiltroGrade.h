// uFiltroGrade: the filter row and the find panel of a result grid, as the clerk uses them in the listing windows.
//
// Above the grid: "Localizar:" (the find panel: a row stays when any visible column holds the text) and one filter
// cell per text column, kept under its column's title (a row stays when each filled cell's text is in its column).
// Texts are compared without case or accents. Rows are only hidden, never removed, so the grid's own routines still
// see every row; `Visivel` says which rows the clerk sees. The filter is applied again whenever the grid's rows or
// texts change.
#pragma once

#include <QObject>
#include <QVector>

class QBoxLayout;
class QLineEdit;
class QTableView;
class QWidget;

class TFiltroGrade : public QObject
{
    Q_OBJECT
public:
    // Builds the find panel and the filter row and puts them above `grade` in `caixa`, the layout that holds it
    // (by default its parent widget's layout).
    explicit TFiltroGrade(QTableView *grade, QBoxLayout *caixa = nullptr);

    void Aplica();
    bool Visivel(int linha) const;

    QLineEdit *edLocalizar = nullptr;
    QVector<QLineEdit *> filtros; // one per column; empty for a column of check boxes

signals:
    // The rows shown changed (what a footer of sums of the shown rows listens to).
    void aplicado();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void reconstroi();
    void posiciona();

    QTableView *fGrade;
    QWidget *fLinha = nullptr;
    bool fAplicando = false;
};
