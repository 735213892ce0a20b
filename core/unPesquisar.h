// unPesquisar: the generic modal look-up window. A preset takes the query of one kind of row from uConsultasPesquisa
// and runs it through ExecutaSQL, which fills the grid and shows the dialog; on OK the caller reads the chosen row from
// qrDados by the query's column names (fieldByName) or its first column, the code, from CodigoSelecionado.
#pragma once

#include "core/data/DBConnection.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class TDBQuery;
class TDatasetModel;
struct TConsultaPesquisa;

class TdfmPesquisar : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmPesquisar(QWidget *parent = nullptr);

    int CampoValor = 0;     // zero-based value column; 0 is taken as 1 when shown
    int TamanhoColuna0 = 0; // width of the first column when above 0
    QString modulo_pesquisa;
    QString CodigoSelecionado;

    TDBQuery *qrDados;
    TDatasetModel *modelo;
    QSortFilterProxyModel *filtro;
    QTableView *grid;
    QVector<QLineEdit *> filtros; // the filter row, one cell per column
    QPlainTextEdit *mmoTexto;
    QLabel *lblSemRegistros; // over the grid while it shows no row
    QPushButton *btnSelecionar, *btnFechar;

    // Runs the query (every parameter not in `fixos` is "%" without values, "%" + value i + "%" with them),
    // builds the columns and shows the dialog modally. A failure is shown and the dialog is not.
    void ExecutaSQL(const QString &sql, const QStringList &valores = {}, const TDBParams &fixos = {});
    void SetCodigo();
    // Binds the painter of the product presets: rows whose pro_ativo is not true show on red (255, 102, 102).
    void gridDBTableView1CustomDrawCell();
    // Shows the dialog; replaceable so that tests answer it without a user.
    static std::function<int(TdfmPesquisar *)> exibe;

    void Pesquisar_Operacao_Documentos(const QString &texto);
    void Pesquisar_Operacao_Fiscal(const QString &texto);
    void Pesquisar_Operacao(const QString &texto);
    void Pesquisar_Tipo_Operacao(const QString &texto);
    void Pesquisar_Conta_Banco(const QString &texto);
    void Pesquisar_Caixa_Conta_Banco(const QString &texto);
    void Pesquisar_Documento(bool comProdutoAgenda);
    void Pesquisar_Cidade(const QString &texto, const QString &uf);
    void Pesquisar_produto_movimento(const QString &texto);
    void Pesquisar_produto(const QString &texto);
    void Pesquisar_partida(const QString &produto);
    void Pesquisar_local_produto(const QString &texto);
    void Pesquisar_lote_produto(int produto);
    void Pesquisar_Pessoa_Animal();
    void Pesquisar_Pessoa_Endereco(const QString &texto);
    void Pesquisar_Contador(const QString &texto);
    void Pesquisar_Banco(const QString &texto);
    void Pesquisar_Servico_Agenda(int produto, bool filtraProduto);
    void Pesquisar_Empresa();
    void Pesquisar_Empresa_Monitor();
    void Pesquisar_Conta_Boleto();
    void Pesquisar_Veiculo();
    void Pesquisar_Condutor();
    void Pesquisar_Estado();
    void Pesquisar_SubGrupoNCM(int grupo);
    void Pesquisar_Genero(const QString &texto);
    void Pesquisar_Status(const QString &texto);
    void Pesquisar_Marca(const QString &texto);
    void Pesquisar_Grupo_Produto(const QString &texto);
    void Pesquisar_Grupo_Produto_Com_Servico();
    void Pesquisar_GRUPO_NCM(const QString &texto);
    void Pesquisar_CFOP(const QString &texto);
    void Pesquisar_CEST(const QString &texto);
    void Pesquisar_NCM(const QString &texto);
    void Pesquisar_NCM_Regra(int grupo, int subgrupo);
    void Pesquisar_Pais(const QString &texto);
    void Pesquisar_TipoProduto(const QString &texto);
    void Pesquisar_Usuario();
    void Pesquisar_Pessoa_Extrato(const QString &texto);
    void Pesquisar_Funcionario(const QString &texto);
    void Pesquisar_Funcionario_Vendedor();
    void Pesquisar_Vendedor(const QString &texto);
    void Pesquisar_Municipio(const QString &uf);
    void Pesquisar_Pessoa(const QString &texto);
    void Pesquisar_Pessoa_Receber(const QString &texto);
    void Pesquisar_Agronomo(const QString &texto);
    void Pesquisar_Pessoa_Fornecedor(const QString &texto);
    void Pesquisar_Pessoa_Fornecedor_Transportadora(const QString &texto);
    void Pesquisar_Servicos(const QString &empresa);
    void Pesquisar_Itens_Salvo_Venda();
    void Pesquisar_Romaneio();
    void Pesquisar_Entrada();
    void Pesquisar_Romaneio_Storno();

    // Each show: the value column's sort and focus, the first row current.
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void AjustarGrid_CXGrid();
    // Runs a query of uConsultasPesquisa with the typed text, if any.
    void executa(const TConsultaPesquisa &consulta, const QString &texto = QString());
    void defineValor(int coluna);
    QString fPreset; // the running preset, for its column layout
};

extern QPointer<TdfmPesquisar> dfmPesquisar;

// Runs one preset in a window of its own; on a choice, the chosen row's first two columns.
bool PesquisaEscolhe(const std::function<void(TdfmPesquisar &)> &preset, QString &codigo, QString &nome,
                     QWidget *parent = nullptr);

// The same into a filter's id and edit: the chosen code and name, or 0 and an empty edit when the look-up is
// cancelled. True on a choice.
bool PesquisaPreenche(const std::function<void(TdfmPesquisar &)> &preset, int &id, QLineEdit *edit,
                      QWidget *parent = nullptr);
