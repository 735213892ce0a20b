// unEtiquetaTermica: the label printing window: a list of product labels printed on an EPL2 thermal printer, on
// a PPLA one (price labels or the nutrition label) or on laser label sheets through their report.
#pragma once

#include "products/uDadosEtiquetas.h"
#include "products/uJanelaEtiquetas.h"

#include <QPointer>

#include <functional>

class TZOVaETQ;

// The label component the window drives, kept here with the issuing module's settings (PPLA, a feed of 126,
// inactive) until that module holds it. The window sets its port before every print.
TZOVaETQ &ZOVaETQ1();

class TdfmEtiquetaTermica : public TJanelaEtiquetas
{
    Q_OBJECT
public:
    explicit TdfmEtiquetaTermica(QWidget *parent = nullptr);
    ~TdfmEtiquetaTermica() override;

    // The two-line "Impressora" / "Zebra / Bematech / Elgin" button.
    void ImprimeEpl2();
    // "Impressora Argox".
    void ImprimeArgox();
    // "Impressora Laser".
    void ImprimeLaser();
    // The model chosen: its id, description and columns (0 and empty when none).
    int idModelo() const;
    QString modelo() const;
    int colunasModelo() const;
    void selecionaModelo(int id);

    // The laser sheets' first position; false when cancelled. Tests answer it.
    static std::function<bool(QWidget *, QString &)> &PerguntaPosicao();

    QComboBox *cbModelo;
    QWidget *pnlExtras;
    QLineEdit *edFabricacao, *edValidade, *edTemperatura, *edCodigoFabricante, *edMarca;
    QPushButton *btnArgox, *btnZebra, *btnLaser;

public:
    // The models and the default printer's model, at each show the program makes.
    void FormShow();

protected:
    void showEvent(QShowEvent *e) override;
    void descricoes(const QString &descricao, QString &texto1, QString &texto2) const override;
    // The sheet of three columns is filled by quantity whatever the barcode.
    bool focaQuantidadeSemBarras() const override { return modelo() == QLatin1String("3 Colunas : 25,40mm X 66,70mm"); }
    void completaLinha(TEtiquetaLista &e) override;

private:
    void carregaModelos();
    bool verificaModelo();
    TOpcoesEpl2 opcoes() const;
    QVector<TModeloEtiqueta> fModelos;
};

extern QPointer<TdfmEtiquetaTermica> dfmEtiquetaTermica;
