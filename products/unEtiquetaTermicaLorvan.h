// unEtiquetaTermicaLorvan: the older label window of one store: raw EPL2 price labels written straight to the
// printer's path two or three across ("Zebra"), or PPLA price labels two across ("Argox"); its list kept between
// sessions in a file of the current folder.
#pragma once

#include "products/uJanelaEtiquetas.h"

#include <QPointer>

#include <memory>

class QButtonGroup;
class TZOVaETQ;

class TdfmEtiquetaTermicaLorvan : public TJanelaEtiquetas
{
    Q_OBJECT
public:
    explicit TdfmEtiquetaTermicaLorvan(QWidget *parent = nullptr);
    ~TdfmEtiquetaTermicaLorvan() override;

    // "Zebra": a file a row of `Colunas` labels on the printer's path.
    void ImprimeZebra();
    // "Argox": PPLA price labels two across through the window's own component.
    void ImprimeArgox();
    int colunas() const;

    QButtonGroup *rgColunas;
    QPushButton *btnZebra, *btnArgox;
    // The window's own label component: PPLA with a feed of 126, on the printer field's port.
    std::unique_ptr<TZOVaETQ> etqArgox;

protected:
    bool verificaBarras() const override { return false; }
    bool pesquisaCanceladaLimpaTudo() const override { return false; }
    bool recusaAleatorioComBarras() const override { return false; }
    void descricoes(const QString &descricao, QString &texto1, QString &texto2) const override;
    bool verificaAdiciona() override;
};

extern QPointer<TdfmEtiquetaTermicaLorvan> dfmEtiquetaTermicaLorvan;
