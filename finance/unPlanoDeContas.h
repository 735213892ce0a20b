// unPlanoDeContas: the chart of accounts of a company (global dfmPlanoDeContas), a tree of accounts whose codes
// follow the company's mask. The main menu opens it for master users only.
#pragma once

#include "finance/unDmFinanceiro.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TdfmPlanoDeContas : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmPlanoDeContas(QWidget *parent = nullptr);

    int id_empresa = 0;
    QComboBox *edEmpresa;
    QLineEdit *edMascara, *edContaLonga, *edContaCurta, *edGrau, *edDescricao;
    QCheckBox *chkAtivo;
    QTreeWidget *tvPlano;
    QPushButton *btnNovaSubConta, *btnNovaContaTopo, *btnSalvar, *btnAtualizar;
    TContaPlano atual; // the account in the fields; id 0 while a new one is not saved

    void escolheEmpresa(int id);
    void carrega();
    void btnNovaSubContaClick();
    void btnNovaContaTopoClick();
    void btnSalvarClick();

private:
    void mostra(const TContaPlano &c);
    QString comMascara(const QString &codigo) const;
    QString fMascara;
};

extern QPointer<TdfmPlanoDeContas> dfmPlanoDeContas;
