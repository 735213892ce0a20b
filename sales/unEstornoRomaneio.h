// unEstornoRomaneio: the return window of sold or bought items; its rules live in uEstornoRomaneio. The return
// history with its credit balance is unPesquisaEstornoRomaneio.
#pragma once

#include "core/data/DBQuery.h"
#include "sales/uEstornoRomaneio.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTabWidget;
class QTableWidget;
class TFiltroGrade;
class TdfmPesquisar;

class TdfmEstornoRomaneio : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmEstornoRomaneio(QWidget *parent = nullptr);

    QComboBox *cbOperacao, *cbAtendente;
    QPushButton *btnBuscar, *btnConfirma, *btnFechar;
    QLineEdit *edEmpresa, *edPessoa, *edDocumento, *edDocumentoFiscal, *edEmissao, *edVendedor, *edValor;
    // " | Dados do Destino | ": preset from the source document, changeable through their look-ups.
    QLineEdit *edPessoaDestino, *edEnderecoDestino;
    QPushButton *btnPessoaDestino, *btnEnderecoDestino;
    int id_pessoa_destino = 0;
    int id_endereco_destino = 0;
    QTableWidget *grdItens;
    TFiltroGrade *filtroItens; // the grid's filter row
    QCheckBox *ckMarcaTodos;
    QCheckBox *chkNFe; // "NF-e": the return's NF-e after the commit, left in edition
    QLabel *lblSelecionados, *lblTotal;
    QLabel *lblSomaItens; // the grid's footer
    QPlainTextEdit *mmObservacao;

    // Loads a source document chosen elsewhere (the look-up hands its id to this).
    void CarregaOrigem(int idDocumento);
    void btnBuscarClick();
    void BtnConfirmaClick();
    void Limpar();
    // The unit a supplier's unit text names ("UN" when none does, and after a failure, which is shown).
    int Verifica_Unidade(const QString &texto);
    void edPessoaDestinoButtonClick();
    void edEnderecoDestinoButtonClick();

private:
    // The confirmation's checks on what the window shows, in their order; false after showing the first refusal.
    bool verificaCampos();
    // A refusal with its title; `texto`, when given, is what the box shows in its place.
    void mostraRecusa(const QString &recusa, const QString &texto = QString());
    void carregaListas();
    void mostraOrigem(int idDocumento);
    void mostraItens();
    // The rows again after an edit of the grid.
    void recalculaLinhas();
    void leGrade();
    void mostraUnidade(int linha, int idUnidade);
    // The rows as the grid holds them, then the counters.
    void Edicao_Grid_Estorno();
    void AtualizarSoma();
    int operacao() const;

    TOrigemEstorno fOrigem;
    QVector<TItemEstorno> fItens;
    // Per item row, shown and editable but written nowhere: the manufacturer code and the unit.
    QVector<DadosEstorno::TFabricanteUnidade> fFabricanteUnidade;
    QVector<std::pair<int, QString>> fUnidades; // every unit: id and abbreviation
};

// A read-only field filled by its look-up button, on one form row.
void CampoComBotao(const QString &rotulo, QFormLayout *f, QWidget *pai, QLineEdit *&e, QPushButton *&b);
// The return document's print (report 43) in preview.
void MostraDocumentoDevolucao(int idDocumento);

// Both the return window and the return history.
void RegistraJanelasEstornoRomaneio();
