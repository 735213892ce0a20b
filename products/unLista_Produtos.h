// unLista_Produtos: which products a price list holds: candidates from the company's principal list, added with
// zero prices or the principal list's, and the list's rows removed one by one or all together.
#pragma once

#include "core/data/DBConnection.h"
#include "products/unLista_Precos.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TdfmLista_Produtos : public QDialog
{
    Q_OBJECT
public:
    TdfmLista_Produtos(int idLista, int idEmpresa, bool principal, const QString &nomeLista, QWidget *parent = nullptr);

    static QVector<TCandidatoLista> Candidatos(int idLista, int idEmpresa, const TFiltroLista &f);
    // Adds the candidates to the list, each row written at once; those the list already holds are skipped and
    // returned.
    static QSet<int> Adiciona(int idLista, const QVector<TCandidatoLista> &candidatos, bool copiaPrecos);

    bool Pesquisar();
    void Adicionar();
    bool DeletarSelecionado();
    bool DeletarTodos();
    void carregaLinhas();

    int idLista = 0, idEmpresa = 0;
    QVector<TCandidatoLista> candidatos;
    TDBResult linhas;
    QLineEdit *edCodigo, *edDescricao, *edBuscaLinhas;
    QComboBox *cbStatus, *cbMarca, *cbGrupo;
    QCheckBox *chkMarcarTodos, *chkCopiarPrecos;
    QTableWidget *grdCandidatos, *grdLinhas;
    QLabel *lblTitulo, *lblTotalCandidatos, *lblTotalLinhas;
    QProgressBar *pbProgresso;
    QPushButton *btnPesquisar, *btnLimpar, *btnAdicionar, *btnDeletarSelecionado, *btnDeletarTodos, *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *montaCandidatos(QHBoxLayout *layout);
    void montaLinhas(QHBoxLayout *layout, const QString &nomeLista);
    void carregaOpcoes();
    void ligaSinais();
    void mostraCandidatos();
};
