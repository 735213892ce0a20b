// unControleProdutoComissao: production commission listing.
#include "products/unControleProdutoComissao.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unPesquisar.h"
#include "products/uProdutosUi.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists the production commission of one employee between two dates and prints the resulting grid.
// The look-up stores the employee's address id, which the search uses as its key, while the
// person's code and name are there for display. A search checks the employee and the dates, loads
// the rows, then rebuilds the grid and sums the totals from the same rows. Printing works on the
// grid as it stands, so a search comes first.
TdfmControleProdutoComissao::TdfmControleProdutoComissao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmControleProdutoComissao"));
    setWindowTitle(QStringLiteral("Lista de Comissão"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("COMISSÃO    DE    P R O D U Ç Õ E S"), this));
    auto *filtros = new QHBoxLayout;
    edFuncionario = new QLineEdit(this);
    edFuncionario->setReadOnly(true);
    edFuncionario->setMaximumWidth(90);
    edNome = new QLineEdit(this);
    edNome->setReadOnly(true);
    btnFuncionario = new QPushButton(QStringLiteral("..."), this);
    // One reading of the clock serves both fields, so they open on the same day even around
    // midnight.
    const QDate hoje = QDate::currentDate();
    edInicio = new QDateEdit(hoje, this);
    edFim = new QDateEdit(hoje, this);
    for (QDateEdit *d : {edInicio, edFim})
        d->setCalendarPopup(true);
    btnPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    filtros->addWidget(new QLabel(QStringLiteral("Funcionário"), this));
    filtros->addWidget(edFuncionario);
    filtros->addWidget(btnFuncionario);
    filtros->addWidget(edNome, 1);
    filtros->addWidget(new QLabel(QStringLiteral("De"), this));
    filtros->addWidget(edInicio);
    filtros->addWidget(new QLabel(QStringLiteral("Até"), this));
    filtros->addWidget(edFim);
    filtros->addWidget(btnPesquisar);
    layout->addLayout(filtros);
    grid = NovaGrade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                            QStringLiteral("Unitário"), QStringLiteral("Total")});
    grid->setColumnWidth(1, 320);
    layout->addWidget(grid, 1);
    lblTotais = new QLabel(this);
    layout->addWidget(lblTotais);
    auto *botoes = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(860, 520);
    connect(btnFuncionario, &QPushButton::clicked, this, &TdfmControleProdutoComissao::btnFuncionarioClick);
    // The click ignores the returned bool; it serves callers that run the search from code.
    connect(btnPesquisar, &QPushButton::clicked, this, &TdfmControleProdutoComissao::btnPesquisarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TdfmControleProdutoComissao::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    EnterComoTabNoDialogo(this);
}

void TdfmControleProdutoComissao::defineFuncionario(int idPessoa, const QString &nome)
{
    // An id of 0 or less clears the employee: the address becomes 0, which btnPesquisarClick
    // refuses, and both fields are emptied.
    idEndereco = idPessoa > 0 ? EnderecoFuncionario(idPessoa, false) : 0;
    edFuncionario->setText(idPessoa > 0 ? QString::number(idPessoa) : QString());
    edNome->setText(idPessoa > 0 ? nome : QString());
}

void TdfmControleProdutoComissao::btnFuncionarioClick()
{
    QString codigo, nome;
    // Leaving the look-up without a choice clears the employee chosen earlier instead of keeping
    // it.
    if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Funcionario(QString()); }, codigo, nome, this))
        defineFuncionario(codigo.toInt(), nome);
    else
        defineFuncionario(0, QString());
}

bool TdfmControleProdutoComissao::btnPesquisarClick()
{
    // The address is tested, not just the name, because the query runs on it: an employee whose
    // address came back as 0 is refused too.
    if (idEndereco == 0 || edNome->text().isEmpty())
        return Recusa(QStringLiteral("Selecione o funcionário."), btnFuncionario);
    if (!edInicio->date().isValid())
        return Recusa(QStringLiteral("Informe a data inicial."), edInicio);
    if (!edFim->date().isValid())
        return Recusa(QStringLiteral("Informe a data final."), edFim);
    // Equal dates pass and give a period of one day. Both dates are known to be valid here, which
    // the comparison needs.
    if (edFim->date() < edInicio->date())
        return Recusa(QStringLiteral("Data inicial deve ser menor que a data final."), edInicio);
    // Created after the checks, so a refusal returns before it exists; it lives until the method
    // returns, on success or failure.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gerando Dados..."));
    try
    {
        // linhas is assigned when the query succeeds. After a failure the previous rows, grid and
        // totals all remain and still agree with each other.
        linhas = ComissaoProducao(idEndereco, edInicio->date(), edFim->date());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao realizar o procedimento! Motivo .... ") + TextoErro(e), MsgError);
        return false;
    }
    // The loop below adds rows, so those of the last search must go first.
    grid->setRowCount(0);
    double quantidade = 0;
    Currency total;
    for (const TComissaoProducao &l : linhas)
    {
        AdicionaLinha(grid, {l.codigo, l.descricao, TextoNumero(l.quantidade), TextoMoeda(l.unitario, 2),
                             TextoMoeda(l.total, 2)});
        // The sums use the row values rather than the formatted text, and the total adds l.total
        // as delivered instead of multiplying quantity by unit price.
        quantidade += l.quantidade;
        total += l.total;
    }
    lblTotais->setText(
        QStringLiteral("Quantidade: %1    Total: %2").arg(TextoNumero(quantidade), TextoMoeda(total, 2)));
    // An empty period is no failure: the grid is left without rows, the quantity is 0 and the
    // answer is still true.
    return true;
}

void TdfmControleProdutoComissao::btnImprimirClick()
{
    // Without the report module the key does nothing and shows no message.
    if (!DmRelatorios)
        return;
    // The subtitle joins the employee's name and the period from the fields. In the date format MM
    // is the month; lower-case mm would mean minutes in Qt.
    DmRelatorios->Prepara_Impressao_CXGrid(
        QStringLiteral("COMISSÃO    DE    P R O D U Ç Õ E S"), QStringLiteral("Impressão de comissão por Funcionário"),
        QStringLiteral("comissao_producao"),
        QStringLiteral("Funcionário: ") + edNome->text() + QStringLiteral(" Período: ") +
            edInicio->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") +
            edFim->date().toString(QStringLiteral("dd/MM/yyyy")),
        nullptr, grid, this, false, QString(), false, true);
}
