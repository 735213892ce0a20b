// unProdutoLocais: stock place chooser.
#include "products/unProdutoLocais.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"
#include "products/unDmProduto.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

// Lets the user pick one of the stock places open to the logged-in user and hands back its id,
// company and name. The constructor loads the places into the grid and, in the same order, into
// `fLocais`, so a grid row number is also an index into that list. The button, a double click and
// the timer all end in btnSelecionarClick, which copies the choice and accepts the dialog.
// EscolheLocalProduto wraps this for callers.
TdfmProdutoLocais::TdfmProdutoLocais(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmProdutoLocais"));
    setWindowTitle(QStringLiteral("Locais de produos"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecione um local"), this));
    grid = NovaGrade(
        this, {QStringLiteral("Id"), QStringLiteral("Local"), QStringLiteral("Razão"), QStringLiteral("Empresa")});
    layout->addWidget(grid, 1);
    auto *botoes = new QHBoxLayout;
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnSelecionar->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(620, 360);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    // Acts only when there is exactly one place; with none or several the dialog waits for the
    // user.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (fLocais.size() == 1)
        {
            grid->selectRow(0);
            btnSelecionarClick();
        }
    });
    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmProdutoLocais::btnSelecionarClick);
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TdfmProdutoLocais::btnSelecionarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    try
    {
        for (const TLocalProduto &l : ModuloProduto().LocaisDoUsuario(DM->getUserID()))
        {
            // The name handed back joins company and place, as in "Company - Place".
            fLocais.append({l.id, l.idEmpresa, l.empresa + QStringLiteral(" - ") + l.local});
            AdicionaLinha(grid, {QString::number(l.id), l.local, l.empresa, l.fantasia});
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmProdutoLocais::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Started here and not in the constructor, so the delay counts from the moment the window
    // shows.
    Timer1->start();
}

void TdfmProdutoLocais::btnSelecionarClick()
{
    const int linha = grid->currentRow();
    // Without a selected row the dialog stays open and nothing is copied.
    if (linha < 0 || linha >= fLocais.size())
        return;
    localID_LOCAL = fLocais[linha].id;
    localID_EMPRESA = fLocais[linha].empresa;
    localNOME_EMPRESA = fLocais[linha].nome;
    accept();
}

// Blocks until the dialog closes. On cancel the three output arguments keep the values they had.
bool EscolheLocalProduto(QWidget *parent, int &idLocal, int &idEmpresa, QString &nome)
{
    TdfmProdutoLocais escolha(parent);
    if (escolha.exec() != QDialog::Accepted)
        return false;
    idLocal = escolha.localID_LOCAL;
    idEmpresa = escolha.localID_EMPRESA;
    nome = escolha.localNOME_EMPRESA;
    return true;
}
