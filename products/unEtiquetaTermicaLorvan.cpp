// unEtiquetaTermicaLorvan: raw EPL2 label window.
#include "products/unEtiquetaTermicaLorvan.h"

#include "core/uMensagem.h"
#include "devices/ZOVaETQ.h"
#include "products/uEtiquetaLorvan.h"
#include "products/uListaEtiquetas.h"
#include "products/uProdutosUi.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Collects product labels in a list and prints them either as raw EPL2 written to the path in the
// printer field or through the window's own PPLA component. The list is filled from a file by the
// constructor and written back by the destructor, so it carries over to the next window. Both
// print methods take it from Lista() and hand their result to avisaImpressao, and an exception
// from either ends in mostraFalha.
QPointer<TdfmEtiquetaTermicaLorvan> dfmEtiquetaTermicaLorvan;

TdfmEtiquetaTermicaLorvan::TdfmEtiquetaTermicaLorvan(QWidget *parent)
    : TJanelaEtiquetas(parent, QStringLiteral("Quantidade Etiquetas")), etqArgox(std::make_unique<TZOVaETQ>())
{
    setObjectName(QStringLiteral("dfmEtiquetaTermicaLorvan"));
    setWindowTitle(QStringLiteral("Etiqueta Térmica"));
    dfmEtiquetaTermicaLorvan = this;
    etqArgox->setModelo(etqPpla);
    etqArgox->setAvanco(126);

    // Products come through the search only.
    edCodigo->setReadOnly(true);
    chkEmpresaDescricao->setVisible(false);
    rbPreco->setChecked(true);
    auto *grupo = new QGroupBox(QStringLiteral("Colunas"), this);
    auto *lg = new QHBoxLayout(grupo);
    rgColunas = new QButtonGroup(this);
    // The button ids are the column counts themselves, so colunas() can return checkedId() as it
    // is. The 1 is shown but disabled and 2 starts checked, which leaves the user 2 or 3.
    for (int c = 1; c <= 3; ++c)
    {
        auto *rb = new QRadioButton(QString::number(c), grupo);
        rb->setEnabled(c != 1);
        rb->setChecked(c == 2);
        rgColunas->addButton(rb, c);
        lg->addWidget(rb);
    }
    colunaExtra->addWidget(grupo);
    btnZebra = new QPushButton(QStringLiteral("Zebra"), this);
    btnArgox = new QPushButton(QStringLiteral("Argox"), this);
    for (QPushButton *b : {btnZebra, btnArgox})
    {
        b->setMinimumHeight(44);
        botoesImpressao->addWidget(b);
    }
    resize(1100, 600);
    // The header's pop-up menu holds one item, which does nothing.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(new QAction(
        QStringLiteral("Atualizar todos os produtos que possuem codigos de barras com apenas 12 digitos"), this));

    try
    {
        for (const TEtiquetaLinha &l : LeListaEtiquetas(QString::fromLatin1(kArquivoListaEtiquetas)))
            etiquetas.append(TEtiquetaLista{l, QString()});
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
    mostraLista();

    connect(btnZebra, &QPushButton::clicked, this, &TdfmEtiquetaTermicaLorvan::ImprimeZebra);
    connect(btnArgox, &QPushButton::clicked, this, &TdfmEtiquetaTermicaLorvan::ImprimeArgox);
}

TdfmEtiquetaTermicaLorvan::~TdfmEtiquetaTermicaLorvan()
{
    // The list outlives the window.
    try
    {
        // Lista() still works here because the base window is destroyed after this body. The catch
        // below is needed, since an exception leaving a destructor ends the program.
        GravaListaEtiquetas(QString::fromLatin1(kArquivoListaEtiquetas), Lista());
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
}

int TdfmEtiquetaTermicaLorvan::colunas() const
{
    return rgColunas->checkedId();
}

// Cuts the description into two lines of 19 characters: one of 45 gives characters 1 to 19, then
// 20 to 38, and the last 7 are dropped. With 19 or fewer the second line is empty.
void TdfmEtiquetaTermicaLorvan::descricoes(const QString &descricao, QString &texto1, QString &texto2) const
{
    texto1 = descricao.left(19);
    texto2 = descricao.mid(19, 19);
}

bool TdfmEtiquetaTermicaLorvan::verificaAdiciona()
{
    // The list keys its rows on the code as a number.
    bool ok = false;
    // An empty code, one with letters or one above 2147483647 leaves `ok` false.
    edCodigo->text().trimmed().toInt(&ok);
    if (!ok)
        return Recusa(QStringLiteral("'%1' não é um código de produto válido.").arg(edCodigo->text().trimmed()),
                      btnPesquisar);
    return true;
}

void TdfmEtiquetaTermicaLorvan::ImprimeZebra()
{
    try
    {
        avisaImpressao(
            EscreveEtiquetasLorvan(GravaNoCaminho(edImpressora->text()), colunas(), rbCodigo->isChecked(), Lista()));
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
}

void TdfmEtiquetaTermicaLorvan::ImprimeArgox()
{
    // The column choice and rbCodigo play no part here; only the port and the store name are set,
    // and the other options keep their defaults.
    TOpcoesEpl2 o;
    o.porta = edImpressora->text();
    o.loja = nomeFantasia();
    try
    {
        avisaImpressao(ImprimeEtiquetasArgox(*etqArgox, o, Lista()));
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
}
