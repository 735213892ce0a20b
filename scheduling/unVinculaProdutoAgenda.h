// unVinculaProdutoAgenda: the package booking window: the package items of one sale document become dated bookings
// and reservations of one of the customer's animals, written and committed by "Finalizar".
#pragma once

#include "scheduling/uVinculoPacote.h"

#include <QDialog>

#include <memory>

class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTimeEdit;

class TdfmVinculaProdutoAgenda : public QDialog
{
    Q_OBJECT
public:
    // The document's customer (person and address) and the document; the opener fills `vinculo->itens` next.
    TdfmVinculaProdutoAgenda(int pessoaCliente, int enderecoCliente, int documentoVenda, QWidget *parent = nullptr);
    ~TdfmVinculaProdutoAgenda() override;

    // The inputs the opener gave: the customer's person and address, the sale document.
    int PessoaCliente() const { return vinculo->pessoaCliente(); }
    int EnderecoCliente() const { return vinculo->enderecoCliente(); }
    int DocumentoVenda() const { return vinculo->documentoVenda(); }

    // Shows the lists again from the state.
    void mostraItens();
    // "Próximo" of "Principal" and of "Escolha do Dia".
    void BitBtn4Click();
    void BitBtn1Click();
    void btnRealizarVinculoClick();
    void btnFinalizarVinculosClick();
    void btnDesfazerVinculoClick();
    void btnDesfazerReservaClick();
    void navegadorMudou(const QDate &d);
    // The ticked slot of the day grid becomes the template.
    void escolheSlotDoDia(int linha);
    // The ticked slot of the adjustment grid fills the current suggestion of the active sub-page.
    void escolheSlotAjuste(int linha);

    std::unique_ptr<TVinculoPacote> vinculo;

    QTabWidget *pgPaginas, *pgSugestoes;
    QWidget *tsPrincipal, *tsEscolhaDia, *tsAjuste, *tsVinculados, *tsReservasVinculadas;
    QTableWidget *grdItens, *grdAnimais, *grdDia, *grdMarcacoes, *grdReservas, *grdHorarios, *grdVinculados,
        *grdReservasVinculadas;
    QCheckBox *chkMarcacaoAutomatica, *chkSelecionarVinculados, *chkSelecionarReservas;
    QCheckBox *chkDias[6];
    QCalendarWidget *dtNavegador;
    QDateEdit *dtPrimeiroDia;
    QTimeEdit *dtHoraPreferencial;
    QLineEdit *edSequencia, *edCodigoAgenda;
    QLabel *lblCabecalhoDia, *lblCabecalhoAjuste;
    QPushButton *btnProximoPrincipal, *btnFechar, *btnAtualizar, *btnVoltarDia, *btnProximoDia, *btnRealizarVinculo,
        *btnVoltarAjuste, *btnFinalizar, *btnCancelar, *btnDesfazerVinculo, *btnDesfazerReserva;
    // Per sub-page (0 bookings, 1 reservations): "-Semana", "-Dia", "+Dia", "+Semana", in a hidden panel.
    QWidget *pnlDeslocamento[2];
    QPushButton *btnDesloca[2][4];
    void deslocaSugestao(bool reserva, int dias);

private:
    // The in-memory marks of the window's links on the adjustment grid's and the day grid's slots.
    void AtualizaHorariosAgendaComBaseNaReserva();
    void AtualizaHorariosAgendaCompletaComBaseNaReserva();
    void montaPaginaPrincipal();
    void montaPaginaDia();
    void montaPaginaAjuste();
    void montaPaginaVinculados();
    void montaPaginaReservasVinculadas();
    void ligaBotoes();
    void ligaGrades();
    // A tick or a corrected period or use count of the items grid.
    void itemAlterado(QTableWidgetItem *i);
    void mostraModelo();
    void mostraDia(const QDate &d);
    void mostraSugestoes(bool recarregaAjuste = true);
    void mostraAjuste();
    void mostraVinculos();
    void mostraPagina(QWidget *pagina);
    QVector<TSugestao> &sugestoesAtivas();
    void preencheHorarios(QTableWidget *g, const QVector<TLinhaHorario> &linhas);

    QVector<TLinhaHorario> fDia, fAjuste;
    bool fCarregando = false;
};
