// unCaixaFechamento: the closing summary of a cashbox (global dfmCaixaFechamento).
#pragma once

#include "finance/unDmFinanceiro.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

class TdfmCaixaFechamento : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmCaixaFechamento(QWidget *parent = nullptr);
    int idCaixa = 0;
    TResumoFechamento resumo;
    QLabel *lblDataFechamento;
    QVector<QPair<QString, QLabel *>> valores; // caption, value label
    QPushButton *btnFecharCaixa, *btnFechar;
    void carrega(int id);
    // The summary's amounts into their labels.
    void qrSomatoriaAfterScroll();
    void btnFecharCaixaClick();
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
};

extern QPointer<TdfmCaixaFechamento> dfmCaixaFechamento;
