// uJanelaEtiquetas: what the two label windows share: the printer and company fields, the product chosen by
// code or search, the preview with its barcode, the store's own random barcodes, the label list and its grid.
// Each window adds its print buttons and states where it differs.
#pragma once

#include "products/uEtiquetaEpl2.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;
class TZOVaBarCode;

// One row of the label list: the slots the printers read, and the brand the laser sheets print.
struct TEtiquetaLista
{
    TEtiquetaLinha linha;
    QString marca;
};

class TJanelaEtiquetas : public QWidget
{
    Q_OBJECT
public:
    // The stored barcode lives in the barcode field's hint, the product id in the code field's tag, as the
    // purchases entry fills them before it presses "Adiciona".
    void PreencheProduto(int idProduto, const QString &codigo, const QString &barras, const QString &descricao,
                         double preco, double quantidade);
    // Leaving the code field: the product of that code, when there is one.
    void CodigoSaida();
    // The description's search button: the product search over the typed description.
    void PesquisaProduto();
    // The preview lines and the barcode control; false when the control refused the barcode.
    bool Previa();
    // "Salvar Código de Barras no produto".
    void SalvaBarras();
    // "Gerar Código Barras Aleatório".
    void GeraBarrasAleatorio();
    // Pop-up items of the grid: a fresh code of `digitos` (12 or 7) and its check digit for the current row.
    void Mudar_Tipo_EAN(int digitos);
    // "Adiciona"; false when refused.
    bool Adiciona();
    // "Limpa Campos".
    void LimpaCampos();
    // "Limpar Etiquetas".
    void LimparEtiquetas();
    // The list in the printers' form: slots with the texts the list holds.
    QVector<TEtiquetaLinha> Lista() const;

    QLineEdit *edImpressora, *edEmpresa, *edCodigo, *edDescricao, *edBarras, *edPreco, *edQuantidade;
    QPushButton *btnImpressora, *btnEmpresa, *btnPesquisar, *btnSalvarBarras, *btnAleatorio, *btnAdiciona,
        *btnLimpaCampos, *btnLimparEtiquetas;
    QCheckBox *chkEmpresaDescricao;
    QRadioButton *rbPreco, *rbCodigo;
    QComboBox *cbTamanhoBarras, *cbTipoPreco;
    QLabel *lblLinha1, *lblLinha2, *lblBarras, *lblPreco;
    TZOVaBarCode *barPrevia;
    QTableWidget *grdEtiquetas;
    QVector<TEtiquetaLista> etiquetas;
    int idEmpresa = 0;

protected:
    // `quantidade`: the caption of the grid's quantity column.
    TJanelaEtiquetas(QWidget *parent, const QString &quantidade);
    // The layouts a window fills with its own controls: the column beside the product fields and the buttons row.
    QVBoxLayout *colunaExtra;
    QHBoxLayout *botoesImpressao;
    QGridLayout *camposProduto;

    // Where the windows differ.
    // Whether "Adiciona" refuses a code of more than 12 digits that is not a valid EAN-13.
    virtual bool verificaBarras() const { return true; }
    virtual bool pesquisaCanceladaLimpaTudo() const { return true; }
    virtual bool recusaAleatorioComBarras() const { return true; }
    // Whether leaving the code field focuses the quantity even for a product without a barcode.
    virtual bool focaQuantidadeSemBarras() const { return false; }
    // TEXTO1 and TEXTO2 of a label from the description (without "Empresa na Descrição").
    virtual void descricoes(const QString &descricao, QString &texto1, QString &texto2) const = 0;
    // A check before the row is stored; false stops "Adiciona".
    virtual bool verificaAdiciona() { return true; }
    // What a window adds to the row it stores (extra fields).
    virtual void completaLinha(TEtiquetaLista &) {}

    // A failure of a print: the lead-in and the text.
    static void mostraFalha(const std::exception &e);
    // "Impressão Enviada com sucesso!" when labels went out; otherwise that there were none.
    static void avisaImpressao(int enviadas);
    // The store's trade name (company 1), which heads the PPLA price labels and the laser sheets.
    static QString nomeFantasia();
    void mostraLista();
    int idProduto = 0;     // the code field's tag
    QString barrasGravado; // the barcode field's hint: the product's stored barcode

private:
    void montaTopo(QVBoxLayout *layout);
    QVBoxLayout *montaCamposProduto();
    QWidget *montaPrevia();
    void montaLista(QVBoxLayout *layout, const QString &quantidade);
    void ligaSinais();
    void carregaProduto(int id, bool comFabricante);
    void defineEmpresa(int id, const QString &nome);
    QLineEdit *edFabricante = nullptr, *edMarca = nullptr;

protected:
    // The manufacturer's code and brand fields of the window that has them.
    void defineCamposFabricante(QLineEdit *fabricante, QLineEdit *marca)
    {
        edFabricante = fabricante;
        edMarca = marca;
    }
};
