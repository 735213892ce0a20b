// unLancamentoAvulsoHorario: books one free slot by hand for a package item of a sale document, or reserves open
// slots for a customer's animal.
#pragma once

#include "scheduling/uVinculoPacote.h"

#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TdfmLancamentoAvulsoHorario : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmLancamentoAvulsoHorario(QWidget *parent = nullptr);

    void abreLista(const QDate &dia);
    void btnReservarClick();
    void btnVincularClick();
    // The chosen document: its customer, package products and the customer's animals.
    void escolheDocumento(int idDocumento);
    // The chosen person and address of the reserve panel.
    void escolhePessoa(qint64 idPessoa, int idEndereco, const QString &nome);
    void btnConfirmarDocumentoClick();
    void btnConfirmarPessoaClick();
    void fechaPainelDocumento();
    void fechaPainelPessoa();

    QCalendarWidget *dtNavegador;
    QTableWidget *grdHorarios;
    QPushButton *btnReservar, *btnVincular, *btnRegistroPosterior, *btnFechar;
    QGroupBox *pnlDocumento, *pnlPessoa;
    QLineEdit *edDocumento, *edPessoa;
    QLabel *lblPessoaDocumento;
    QComboBox *cbProduto, *cbAnimalDocumento, *cbAnimalPessoa;
    QPushButton *btnPesquisaDocumento, *btnConfirmarDocumento, *btnFecharDocumento;
    QPushButton *btnPesquisaPessoa, *btnConfirmarPessoa, *btnFecharPessoa;

private:
    QGroupBox *montaPainelDocumento();
    QGroupBox *montaPainelPessoa();
    QTableWidget *montaGrade();
    void ligaSinais();
    QVector<int> marcados() const;
    // The ticked slots as the listing showed them.
    QVector<THorarioAgenda> vistos() const;
    bool umMarcado();

    QVector<TLinhaHorario> fLinhas;
    QDate fDia;
    int fDocumento = 0;
    int fEndereco = 0;
};

extern QPointer<TdfmLancamentoAvulsoHorario> dfmLancamentoAvulsoHorario;
