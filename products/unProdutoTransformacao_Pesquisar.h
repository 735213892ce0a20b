// unProdutoTransformacao_Pesquisar: the lists of stock documents with their reversal. One base lists the documents
// of one operation type of a company with two grids of their movements; the transformation and production lists
// state only what differs (type, captions, the message for a document already reversed).
#pragma once

#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;

class TdfmListaDocumentoEstoque : public QDialog
{
    Q_OBJECT
public:
    struct TConfiguracao
    {
        int tipoOperacao;
        const char *caption, *titulo;
        const char *primeiraGrade, *primeiroTipo; // the first grid and the movements it shows
        const char *segundaGrade, *segundoTipo;
    };
    TdfmListaDocumentoEstoque(const TConfiguracao &c, int idEmpresa, QWidget *parent);

    int localID_EMPRESA = 0;
    QTableWidget *grdDocumentos, *grdPrimeira, *grdSegunda;
    QPushButton *btnEstornar, *btnFechar;

    void Lista();
    void MostraMovimentos();
    // Asks for the reason and confirms; `motivo` replaces the input box when given (tests, repairs).
    void btnEstornarClick();
    std::function<bool(QString &motivo)> PedeMotivo;
    int documentoAtual() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    TConfiguracao fConf;
    QVector<int> fDocumentos;
};

class TdfmProdutoTransformacao_Pesquisar : public TdfmListaDocumentoEstoque
{
    Q_OBJECT
public:
    explicit TdfmProdutoTransformacao_Pesquisar(int idEmpresa, QWidget *parent = nullptr);
};

class TdfmProdutoControleProducao_Listar : public TdfmListaDocumentoEstoque
{
    Q_OBJECT
public:
    explicit TdfmProdutoControleProducao_Listar(int idEmpresa, QWidget *parent = nullptr);
};
