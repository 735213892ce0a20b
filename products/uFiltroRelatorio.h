// uFiltroRelatorio: the filter list of the stock report windows: rows of (TIPO, VALOR, ID) filled from look-up
// fields by "Adiciona" / "no Filtro", read back as the ids of each type.
#pragma once

#include "core/data/DBConnection.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TdfmPesquisar;

class TFiltroRelatorio : public QWidget
{
    Q_OBJECT
public:
    struct TLinha
    {
        QString tipo, valor;
        int id = 0;
    };
    explicit TFiltroRelatorio(QWidget *pai);

    // A look-up field of type `tipo` ("EMPRESA", "PRODUTO", ...): the caption, the read-only field and its button;
    // a choice keeps its id beside the text, a cancel clears both.
    QLineEdit *campo(const QString &tipo, const QString &rotulo, const QString &colunaNome,
                     const std::function<void(TdfmPesquisar &)> &preset);
    // A field shown but closed to the user, its look-up button too.
    void desabilita(QLineEdit *editor);
    // Appends a row for every field with text, in the order the fields were made, and clears them (the window's
    // btnAdicionaClick, on "Adiciona / no Filtro").
    void Adiciona();
    void adiciona(const QString &tipo, const QString &valor, int id);
    void removeAtual();
    void limpa();
    QVector<TLinha> linhas() const { return fLinhas; }
    bool tem(const QString &tipo) const;
    // The look-up field of a type; null when the window has none.
    QLineEdit *editor(const QString &tipo) const;
    // The ids of a type, in the list's order; empty when there is none.
    QVector<int> ids(const QString &tipo) const;

    QTableWidget *grdFiltro;
    QPushButton *btnAdiciona;

private:
    void mostra();
    struct TCampo
    {
        QString tipo;
        QLineEdit *editor;
        int id = 0;
        QPushButton *botao = nullptr;
    };
    QVector<TCampo> fCampos;
    QVector<TLinha> fLinhas;
    class QGridLayout *fGrade;
};
