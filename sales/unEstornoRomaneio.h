// unEstornoRomaneio: the return window of sold or bought items and the return history with its credit balance.
// The rules live in uEstornoRomaneio and in the database function fn_saldo_estorno_romaneio.
#pragma once

#include "core/data/DBQuery.h"
#include "sales/uEstornoRomaneio.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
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

class TdfmPesquisaEstornoRomaneio : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmPesquisaEstornoRomaneio(QWidget *parent = nullptr);

    QLineEdit *edPessoa, *edEmpresa;
    QPushButton *btnBuscar, *btnBoleto, *btnFechar, *btnPessoa, *btnEmpresa;
    // The window's one tab, "Histórico".
    QTabWidget *pcHistorico;
    QTableView *grdHistorico;
    TFiltroGrade *filtroHistorico;
    TDBQuery *qrHistorico;
    int id_pessoa = 0;
    int id_empresa = 0;

    void btnBuscarClick();
    void btnBoletoClick();
    // The filters' look-ups: on OK the id and name, on cancel an empty filter.
    void edPessoaButtonClick();
    void edEmpresaButtonClick();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void escolhe(const std::function<void(TdfmPesquisar &)> &preset, int &id, QLineEdit *e);
};

void RegistraJanelasEstornoRomaneio();
