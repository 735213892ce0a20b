// unProdutoExportaMovimento: product merge.
#include "products/unProdutoExportaMovimento.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/unDmProduto.h"
#include "products/uProdutosUi.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Moves a product's rows to another product and shows the progress in a log and a bar. The source
// arrives through AbreForm and the target through PesquisaDestino. Each id is kept in the tool tip
// of its code field, and the export reads it from there. Prepara_Progresso counts the source's
// rows per table and sizes the bar, so it has to run before Exporta. Exporta hands both ids to the
// data module, which calls back per table and per statement. Failures are caught in the window's
// own methods and shown as messages.
QPointer<TdfmProdutoExportaMovimento> dfmProdutoExportaMovimento;

TdfmProdutoExportaMovimento::TdfmProdutoExportaMovimento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmProdutoExportaMovimento"));
    setWindowTitle(QStringLiteral("Produto - Exportar Movimento"));
    // The global is a QPointer, so it turns null by itself when the window is destroyed.
    dfmProdutoExportaMovimento = this;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("EXPORTAR MOVIMENTO E EXCLUSÃO DO PRODUTO ORIGEM"), this));
    layout->addWidget(new QLabel(
        QStringLiteral("Entrada, Saída, Recontagem, Custo, Lista, Lote, Transformação, Estoque Físico."), this));

    // The field parameters are references to pointers, so the lambda stores the new widgets
    // straight into the members. A null `botao` builds the group without a search button, as for
    // the source, which is not picked here.
    auto grupo = [this, layout](const QString &t, QLineEdit *&codigo, QLineEdit *&nome, QPushButton **botao) {
        auto *g = new QGroupBox(t, this);
        auto *h = new QHBoxLayout(g);
        codigo = new QLineEdit(g);
        codigo->setReadOnly(true);
        codigo->setMaximumWidth(140);
        nome = new QLineEdit(g);
        nome->setReadOnly(true);
        h->addWidget(new QLabel(QStringLiteral("Código:"), g));
        h->addWidget(codigo);
        if (botao)
        {
            *botao = new QPushButton(QStringLiteral("..."), g);
            h->addWidget(*botao);
        }
        h->addWidget(new QLabel(QStringLiteral("Produto:"), g));
        h->addWidget(nome, 1);
        layout->addWidget(g);
    };
    grupo(QStringLiteral(" .:: Produto Origem ::. "), edOrig_CodProduto, edOri_NomeProd, nullptr);
    grupo(QStringLiteral(" .:: Produto Destino ::. "), edDest_idProduto, edDest_Produto, &btnPesquisaDestino);

    auto *andamento = new QGroupBox(QStringLiteral(" .:: Andamento do Processo ::. "), this);
    auto *v = new QVBoxLayout(andamento);
    mmLog = new QPlainTextEdit(andamento);
    mmLog->setReadOnly(true);
    v->addWidget(mmLog);
    lblProgresso = new QLabel(QStringLiteral("Progresso..."), andamento);
    pbProgresso = new QProgressBar(andamento);
    v->addWidget(lblProgresso);
    v->addWidget(pbProgresso);
    layout->addWidget(andamento, 1);
    auto *botoes = new QHBoxLayout;
    btExecutarExportacao = new QPushButton(QStringLiteral("&Executar Exportação"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(btExecutarExportacao);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(720, 520);

    connect(btExecutarExportacao, &QPushButton::clicked, this, &TdfmProdutoExportaMovimento::btExecutarExportacaoClick);
    connect(btnPesquisaDestino, &QPushButton::clicked, this, &TdfmProdutoExportaMovimento::PesquisaDestino);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &TdfmProdutoExportaMovimento::PesquisaDestino);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Limpa dereferences the fields, the log and the bar, so it can run only after all of them are
    // created.
    Limpa();
}

TdfmProdutoExportaMovimento::~TdfmProdutoExportaMovimento() = default;

void TdfmProdutoExportaMovimento::log(const QString &linha)
{
    mmLog->appendPlainText(linha);
}

void TdfmProdutoExportaMovimento::AbreForm(int id, const QString &codigo, const QString &descricao)
{
    // Clearing comes first because it also empties the source fields. It drops an earlier target
    // too, so the target has to be chosen anew for each source.
    Limpa();
    edOrig_CodProduto->setToolTip(QString::number(id));
    edOrig_CodProduto->setText(codigo);
    edOri_NomeProd->setText(descricao);
}

void TdfmProdutoExportaMovimento::Limpa()
{
    try
    {
        for (QLineEdit *e : {edOrig_CodProduto, edOri_NomeProd, edDest_idProduto, edDest_Produto})
        {
            e->clear();
            // clear() empties only the text. An id left in the tool tip would still be read by
            // Exporta.
            e->setToolTip(QString());
        }
        mmLog->clear();
        pbProgresso->setRange(0, 0);
        pbProgresso->setValue(0);
        pbProgresso->setMaximum(0);
        pbProgresso->setMinimum(0);
        contador = 0;
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao limpar o formulário! Motivo .... ") + TextoErro(e), MsgError);
    }
}

// Sums the rows that refer to the source over the product tables and makes the total the bar's
// maximum. With tables of 3, 0 and 7 rows `contador` goes 3, 3, 10 and the bar runs from 0 to 10.
void TdfmProdutoExportaMovimento::Prepara_Progresso()
{
    try
    {
        lblProgresso->setText(QStringLiteral("Progresso..."));
        // With minimum and maximum both 0 Qt draws a busy indicator, which fits while the total is
        // unknown.
        pbProgresso->setRange(0, 0);
        contador = 0;
        const int origem = edOrig_CodProduto->toolTip().toInt();
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        for (const auto &t : ModuloProduto().TabelasProduto())
        {
            log(QStringLiteral("Abrindo tabela ") + t.tabela + QStringLiteral("."));
            const int n = ModuloProduto().ContaLinhas(t, origem);
            contador += n;
            log(QStringLiteral("Contando registros da tabela ") + t.tabela + QStringLiteral("."));
            log(QStringLiteral("Resgistros contados = ") + br.toString(n));
        }
        // A source without rows leaves the maximum at 0; Exporta tests for that before it divides.
        pbProgresso->setRange(0, contador);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao preparar a contagem dos registros para o formulário! Motivo "
                                ".... ") +
                     TextoErro(e),
                 MsgError);
    }
}

// Takes both ids from the tool tips and does not check them; btExecutarExportacaoClick does so for
// the button. An empty tool tip would be read as id 0. Failures are logged and shown here, and the
// caller gets only false.
bool TdfmProdutoExportaMovimento::Exporta(bool confirmacao)
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Executando Exportação"));
    btExecutarExportacao->setEnabled(false);
    const int origem = edOrig_CodProduto->toolTip().toInt(), destino = edDest_idProduto->toolTip().toInt();
    int feito = 0;
    try
    {
        // A table's statements run after its step is heard: its closing line waits for the next table, or the end.
        QString aberta;
        const auto conclui = [&] {
            if (!aberta.isEmpty())
                log(QStringLiteral("Tabela ") + aberta + QStringLiteral(" processo concluído."));
            aberta.clear();
        };
        // The first callback announces a table and its row count, the second receives the text of
        // a statement for the log. Both run inside this call, so capturing local variables by
        // reference is valid.
        ModuloProduto().ExportaMovimento(
            origem, destino,
            [&](const TdmProduto::TTabelaProduto &t, int n) {
                conclui();
                log(QStringLiteral("Executando procedimento na tabela ") + t.tabela + QStringLiteral("."));
                feito += n;
                // The rows were counted earlier, so the running sum can pass the maximum.
                // QProgressBar ignores a value outside its range, and the cap keeps the bar moving
                // to its end.
                pbProgresso->setValue(qMin(feito, pbProgresso->maximum()));
                // A table without rows leaves the label as it was, and a maximum of 0 would divide
                // by zero. With a maximum of 40, tables of 10 and 5 rows show 25% and then 38%,
                // rounded from 37.5.
                if (n > 0 && pbProgresso->maximum() > 0)
                    lblProgresso->setText(QStringLiteral("Status Geral: ") +
                                          QStringLiteral("Progresso...(%1% terminado)")
                                              .arg(qRound(100.0 * feito / pbProgresso->maximum())));
                aberta = t.tabela;
                // The export holds the GUI thread, so pending events are handled here to repaint
                // the log and the bar. Clicks are delivered as well, which is why the execute
                // button is disabled before the work begins.
                QApplication::processEvents();
            },
            [&](const QString &sql) { log(sql); });
        // Closes the last table, which has no successor to do it. An exception skips this line, so
        // a table that failed is not logged as concluded.
        conclui();
    }
    catch (const TdmProduto::EExclusaoOrigem &e)
    {
        // This handler stands before the general one so that a failure to delete the source gets
        // its own message.
        log(QStringLiteral("Nenhum registro foi exportado."));
        Mensagem(QStringLiteral("Erro ao excluir o produto origem. Motivo .... ") + TextoErro(e), MsgError);
        return false;
    }
    catch (const std::exception &e)
    {
        log(QStringLiteral("Nenhum registro foi exportado."));
        Mensagem(QStringLiteral("Ocorreu uma falha ao realizar o procedimento! Motivo .... ") + TextoErro(e), MsgError);
        return false;
    }
    // Reached only when the data module returned without an exception. The lines about the
    // deletion report work already done in that call; nothing is deleted here.
    log(QStringLiteral("Todas informações foram exportadas com sucesso."));
    log(QString());
    log(QStringLiteral("Excluindo produto origem..."));
    log(QStringLiteral("Produto origem excluído."));
    log(QStringLiteral("Processo concluído com sucesso!"));
    // A fixed range of 0 to 100 shows a full bar even when no rows were counted.
    pbProgresso->setRange(0, 100);
    pbProgresso->setValue(100);
    lblProgresso->setText(QStringLiteral("Finalizado"));
    if (confirmacao)
        Mensagem(QStringLiteral("Exportação realizada com sucesso!"), MsgInformation);
    return true;
}

void TdfmProdutoExportaMovimento::btExecutarExportacaoClick()
{
    try
    {
        // Id, code and name must all be present, as a code without its id in the tool tip could
        // not be exported.
        if (edOrig_CodProduto->toolTip().isEmpty() || edOrig_CodProduto->text().isEmpty() ||
            edOri_NomeProd->text().isEmpty())
        {
            Mensagem(QStringLiteral("Produto Origem não encontrado !"), MsgError);
            return;
        }
        if (edDest_idProduto->toolTip().isEmpty() || edDest_idProduto->text().isEmpty() ||
            edDest_Produto->text().isEmpty())
        {
            Mensagem(QStringLiteral("Produto Destino não encontrado !"), MsgError);
            return;
        }
        log(QStringLiteral("Limpando log de progresso."));
        log(QStringLiteral("Preparando tabelas para o procedimento."));
        // Counting comes before the question, so the user sees the rows per table in the log
        // before deciding. Exporta runs only on a yes.
        Prepara_Progresso();
        log(QStringLiteral("Tabelas preparadas."));
        if (Mensagem(QStringLiteral("ATENÇÃO !!!  Não haverá alternativa de volta dos registros preparados. Deseja "
                                    "realmente continuar com o precedimento ?"),
                     QStringLiteral("Exportar"), MsgQuestion, lSim) == mrYes)
            Exporta(true);
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao realizar o procedimento! Motivo .... ") + TextoErro(e), MsgError);
    }
}

// Reads the chosen row while the picker still exists, since its dataset belongs to that local
// object. The button and F3 both lead here.
void TdfmProdutoExportaMovimento::PesquisaDestino()
{
    try
    {
        TdfmPesquisar p(this);
        p.Pesquisar_produto(QString());
        if (p.result() == QDialog::Accepted && p.qrDados->active() && !p.qrDados->isEmpty())
        {
            edDest_idProduto->setToolTip(p.qrDados->fieldByName(QStringLiteral("ID")).asString());
            edDest_idProduto->setText(p.qrDados->fieldByName(QStringLiteral("Código")).asString());
            edDest_Produto->setText(p.qrDados->fieldByName(QStringLiteral("Descrição")).asString());
        }
        else
        {
            // Leaving the picker without a row also drops the earlier target, with its id, so a
            // following export is refused until a new one is chosen.
            edDest_idProduto->clear();
            edDest_idProduto->setToolTip(QString());
            edDest_Produto->clear();
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao pesquisar o produto de destino! Motivo .... ") + TextoErro(e),
                 MsgError);
    }
}
