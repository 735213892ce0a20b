// unProdutoLocais: the stock place chooser shown before the transformation and production windows; after OK the
// caller reads the chosen place, its company and the company's name.
#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class QTimer;

class TdfmProdutoLocais : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmProdutoLocais(QWidget *parent = nullptr);

    int localID_LOCAL = 0;
    int localID_EMPRESA = 0;
    QString localNOME_EMPRESA;

    QTableWidget *grid;
    QPushButton *btnSelecionar, *btnFechar;
    QTimer *Timer1; // selects a single place by itself, half a second after the window shows

    void btnSelecionarClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct TLocal
    {
        int id = 0, empresa = 0;
        QString nome;
    };
    QVector<TLocal> fLocais;
};

// Shows the chooser; true with the choice filled on OK.
bool EscolheLocalProduto(QWidget *parent, int &idLocal, int &idEmpresa, QString &nome);
