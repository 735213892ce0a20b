// unDesconto: the document discount dialog.
#include "products/unDesconto.h"

#include "core/uEditNumero.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "products/uProdutosUi.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The range takes in negative amounts so that one can be typed and reach alterado, which answers
// it with a message. The Brazilian locale makes the edit read and show 1234.5 as 1.234,50.
QDoubleSpinBox *EditValor(QWidget *pai)
{
    auto *e = new TEditNumero(pai);
    e->setDecimals(2);
    e->setRange(-999999999.99, 999999999.99);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    e->setGroupSeparatorShown(true);
    return e;
}
} // namespace

// A percentage is taken of fValorTotal and rounded to cents: 10 on a total of 250,00 gives 25,00.
// With arredondamento the result is added to the discount the document already has, so 5,00 there
// makes 30,00; without it the typed value replaces that discount. Zero is accepted.
std::optional<Currency> TCalculoDesconto::desconto(double valor, bool porcento) const
{
    if (valor < 0)
        return std::nullopt;
    Currency d = porcento ? Currency::fromDouble(fRound(valor * fValorTotal.toDouble() / 100, 2))
                          : Currency::fromDouble(fRound(valor, 2));
    if (arredondamento)
        d = (d + fDescDocto).round(2);
    return d;
}

TdfmDesconto::TdfmDesconto(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("..::| Aplicar desconto no documento |::.."));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *lay = new QVBoxLayout(this);
    chkArredondamento = new QCheckBox(QStringLiteral("Desconto de arredondamento"), this);
    lay->addWidget(chkArredondamento);
    auto *form = new QFormLayout;
    edDescontoValor = EditValor(this);
    edDescontoPorc = EditValor(this);
    form->addRow(QStringLiteral("Desconto no total em R$"), edDescontoValor);
    form->addRow(QStringLiteral("Desconto no total em %"), edDescontoPorc);
    lblValorTotal = new QLabel(this);
    lblDesconto = new QLabel(this);
    lblDesconto->setToolTip(QStringLiteral("Valor do desconto no total da venda"));
    lblValorReceber = new QLabel(this);
    lblTituloValorReceber = new QLabel(QStringLiteral("Valor à receber R$"), this);
    form->addRow(QStringLiteral("Valor total R$"), lblValorTotal);
    form->addRow(QStringLiteral("Desconto R$"), lblDesconto);
    form->addRow(lblTituloValorReceber, lblValorReceber);
    lay->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Ca&ncelar"), this);
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);

    connect(edDescontoValor, &QDoubleSpinBox::valueChanged, this, [this] { alterado(false); });
    connect(edDescontoPorc, &QDoubleSpinBox::valueChanged, this, [this] { alterado(true); });
    connect(chkArredondamento, &QCheckBox::toggled, this, [this](bool marcado) {
        // The blocker keeps setValue(0) from firing valueChanged, which would run alterado(true)
        // and overwrite fDesconto. The percent edit stays disabled while the box is ticked, so a
        // rounding discount is typed as money.
        if (marcado)
        {
            const QSignalBlocker b(edDescontoPorc);
            edDescontoPorc->setValue(0);
            mostra(fDescDocto);
            edDescontoValor->setFocus();
        }
        edDescontoPorc->setEnabled(!marcado);
    });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        // The result is read from the label and not from fDesconto, so confirming without typing
        // returns the discount that showEvent put there. The thousands dots go first because
        // fromText is given the comma as decimal mark: 1.234,56 is parsed as 1234,56.
        fDesconto = Currency::fromText(lblDesconto->text().remove(QLatin1Char('.')).toStdString(), ',');
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        fDesconto = Currency();
        reject();
    });
}

void TdfmDesconto::mostra(Currency desconto)
{
    lblDesconto->setText(TextoMoeda(desconto.round(2)));
    lblValorReceber->setText(TextoMoeda((fValorTotal - desconto).round(2)));
}

void TdfmDesconto::showEvent(QShowEvent *e)
{
    // Done on show and not in the constructor, because the caller fills fValorTotal and fDescDocto
    // after building the dialog.
    lblValorTotal->setText(TextoMoeda(fValorTotal.round(2)));
    mostra(fDescDocto);
    edDescontoValor->setFocus();
    QDialog::showEvent(e);
}

void TdfmDesconto::alterado(bool porcento)
{
    TCalculoDesconto c;
    c.fValorTotal = fValorTotal.round(2);
    c.fDescDocto = fDescDocto.round(2);
    c.arredondamento = chkArredondamento->isChecked();
    const std::optional<Currency> d =
        c.desconto(porcento ? edDescontoPorc->value() : edDescontoValor->value(), porcento);
    if (!d)
    {
        // The refused value stays in the edit, but the labels return to the document's current
        // discount, which is what a confirmation would then read.
        Mensagem(QStringLiteral("Não é possível utilizar valor negativo!"), MsgInformation);
        mostra(fDescDocto);
        return;
    }
    fDesconto = *d;
    mostra(fDesconto);
}

void TdfmDesconto::keyPressEvent(QKeyEvent *e)
{
    // Enter walks through the edits like Tab. Passed on to QDialog, it would press the default
    // button and could close the dialog in the middle of typing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
