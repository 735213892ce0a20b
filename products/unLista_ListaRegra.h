// unLista_ListaRegra: for which customers, regions, segments and sellers a price list applies: four lists with a
// mark per entry, saved as the list's lista_regra rows, one per marked entry.
#pragma once

#include "core/data/DBConnection.h"
#include "products/uDadosListaPreco.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

class TdfmLista_ListaRegra : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmLista_ListaRegra(QWidget *parent = nullptr);

    // The rule column of a kind.
    static QString Coluna(TTipoRegra t);
    // The entries of the list's rules of a kind, whoever wrote them.
    static QSet<int> Regras(int idLista, TTipoRegra t);
    // Writes the marks in one transaction of the main connection: a marked entry without a rule row of the list
    // gets one, of company `idEmpresa`; an unmarked entry loses every rule row of the list that names it, whoever
    // wrote it. Raises on a failure, and then no rule has changed.
    static void GravaRegras(int idLista, int idEmpresa, const TMarcasRegra &m);

    // Loads a list: its header, the four entry lists and the marks of its rules.
    void Carrega(int idLista);
    TMarcasRegra marcas() const;
    void marca(TTipoRegra t, int id, bool marcada);
    // False when not confirmed or failed.
    bool btnSalvarClick();

    int idLista = 0;
    QLabel *lblEmpresa, *lblLista, *lblTipo, *lblInicio, *lblFim;
    QTabWidget *pcPaginas;
    QLineEdit *edBusca[4];
    QCheckBox *chkTodos[4];
    QLabel *lblContador[4];
    QTableWidget *grdEntradas[4];
    QPushButton *btnSalvar, *btnFechar;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void montaCabecalho(QVBoxLayout *layout);
    void montaPagina(TTipoRegra t);
    void ligaPagina(TTipoRegra t);
    void conta(TTipoRegra t);
    void pinta(TTipoRegra t, int linha);
    bool fCarregando = false;
};

extern QPointer<TdfmLista_ListaRegra> dfmLista_ListaRegra;
