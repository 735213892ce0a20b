// unRetorno: return window and settlement from returns.
#include "finance/unRetorno.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "finance/uBoletoBancario.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "ledger/uRotinasBoleto.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists bank return records in a grid and settles the matched receivables one at a time into a
// chosen cashbox. The chosen file gives a folder, LerRetornos turns that folder into TbArquivo,
// and mostraLinha draws row r of the grid from element r, so grid rows and vector share one index.
// The current row drives the rest: mostraParcela shows its receivable, btnBaixarClick settles it,
// and BtnParcelaClick ties it to a receivable picked by hand. A file must be chosen before a
// search, and the search fills the cashbox list that settling needs. Limpar takes the window back
// to the state with no file.
QPointer<TdfmRetorno> dfmRetorno;

namespace
{
const QString kNenhumArquivo = QStringLiteral("NENHUM ARQUIVO ARMAZENADO");

QString Data(TDateTime d)
{
    return QString::fromStdString(DateToStr(d));
}

// The title's columns in grid order: caption and text; a money column gives its amount too, which the footer sums.
struct TColunaRetorno
{
    const char *titulo;
    QString (*texto)(const TRetornoLido &) = nullptr;
    Currency TRetornoLido::*valor = nullptr;

    // Tests valor first, so texto may stay null in a money column; a column with both pointers
    // null would call a null function pointer.
    QString textoDe(const TRetornoLido &r) const { return valor ? Moeda(r.*valor) : texto(r); }
};
// The position here is the grid column for both the header and the cells, so entries can be moved
// or added without touching other code. The first column shows X once idReceber is above zero,
// which is also the condition for mostraParcela to query anything.
const TColunaRetorno kColunas[] = {
    {"< >", [](const TRetornoLido &r) { return r.idReceber > 0 ? QStringLiteral("X") : QString(); }},
    {" Documento", [](const TRetornoLido &r) { return QString::fromStdString(r.numeroDocumento); }},
    {"Vencimento", [](const TRetornoLido &r) { return Data(r.vencimento); }},
    {"Valor", nullptr, &TRetornoLido::valorDocumento},
    {"Nosso Numero", [](const TRetornoLido &r) { return QString::fromStdString(r.nossoNumero); }},
    {"Despesa", nullptr, &TRetornoLido::valorDespesaCobranca},
    {"Juros", nullptr, &TRetornoLido::valorMoraJuros},
    {"Recebido", nullptr, &TRetornoLido::valorRecebido},
    {"Data Ocorrência", [](const TRetornoLido &r) { return Data(r.dataOcorrencia); }},
    {"Data Crédito", [](const TRetornoLido &r) { return Data(r.dataCredito); }},
    {"IOF", nullptr, &TRetornoLido::valorIOF},
    {"Abatimento", nullptr, &TRetornoLido::valorAbatimento},
    {"Desconto", nullptr, &TRetornoLido::valorDesconto},
    {"Outros Créditos", nullptr, &TRetornoLido::valorOutrosCreditos},
    {"Outras Despesas", nullptr, &TRetornoLido::valorOutrasDespesas},
    {"Ocorrência", [](const TRetornoLido &r) { return QString::fromStdString(r.liquidacaoDescricao); }},
    {"Motivo", [](const TRetornoLido &r) { return QString::fromStdString(r.ocorrencia); }},
    {"Descriminação", [](const TRetornoLido &r) { return QString::fromStdString(r.motivos); }},
};

// Shared failure path of the handlers: the connection routine runs before the message, so it has
// already finished while the message waits for the user. The lead text must end in a space, since
// the exception text is appended directly.
void Falha(const QString &lead, const std::exception &e)
{
    Reabre_Conexao_Auxliar();
    Mensagem(lead + QString::fromUtf8(e.what()), MsgError);
}
} // namespace

TdfmRetorno::TdfmRetorno(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmRetorno"));
    // Closing the window deletes it, and the QPointer dfmRetorno then turns null by itself, so
    // other code can test it to know whether the window exists.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Leitura de Arquivo Retorno Bancário"));
    dfmRetorno = this;
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    cboDiretorio = new QLineEdit(this);
    cboDiretorio->setReadOnly(true);
    btnDiretorio = new QPushButton(QStringLiteral("..."), this);
    btnBuscar = new QPushButton(QStringLiteral("&Abrir"), this);
    cmbContaBancaria = new QComboBox(this);
    g->addWidget(new QLabel(QStringLiteral("Seleção de diretório:"), this), 0, 0);
    g->addWidget(cboDiretorio, 0, 1);
    g->addWidget(btnDiretorio, 0, 2);
    g->addWidget(btnBuscar, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Caixa:"), this), 1, 0);
    g->addWidget(cmbContaBancaria, 1, 1, 1, 3);
    lblSemCaixa = new QLabel(this);
    lblSemCaixa->setObjectName(QStringLiteral("lblSemCaixa"));
    lblSemCaixa->setWordWrap(true);
    lblSemCaixa->setStyleSheet(QStringLiteral("color: red"));
    lblSemCaixa->hide();
    g->addWidget(lblSemCaixa, 2, 1, 1, 3);
    g->setColumnStretch(1, 1);
    raiz->addLayout(g);

    Grid_Arquivo = new QTableWidget(this);
    Grid_Arquivo->setObjectName(QStringLiteral("Grid_Arquivo"));
    Grid_Arquivo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Arquivo->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Arquivo->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_Arquivo->setColumnCount(int(std::size(kColunas)));
    QStringList titulos;
    for (const TColunaRetorno &c : kColunas)
        titulos << QString::fromUtf8(c.titulo);
    Grid_Arquivo->setHorizontalHeaderLabels(titulos);
    raiz->addWidget(Grid_Arquivo, 3);
    // The callback uses lblRodape, which gets its value only when this call returns; the first sum
    // is therefore made by the separate call that follows.
    lblRodape = FiltroERodape(Grid_Arquivo, raiz, QStringLiteral("lblRodape"), filtroArquivo, [this] { somaRodape(); });
    somaRodape();
    Grid_Parcela = new QTableWidget(this);
    Grid_Parcela->setObjectName(QStringLiteral("Grid_Parcela"));
    raiz->addWidget(Grid_Parcela, 1);

    auto *barra = new QHBoxLayout;
    btnBaixar = new QPushButton(QStringLiteral("&Baixar"), this);
    BtnParcela = new QPushButton(QStringLiteral("&Localizar Parcela"), this);
    btnMoveArquivos = new QPushButton(QStringLiteral("&Mover Arquivos"), this);
    barra->addWidget(btnBaixar);
    barra->addWidget(BtnParcela);
    barra->addStretch();
    barra->addWidget(btnMoveArquivos);
    raiz->addLayout(barra);

    // The two pickers are held as callable members, so the click handlers depend only on their
    // results. This one returns the full path of one existing file, or an empty string when the
    // dialog is cancelled.
    escolheArquivo = [](QWidget *pai) {
        QFileDialog dlg(pai, QStringLiteral("Selecione o diretório de retorno"), PastaPrograma(),
                        QStringLiteral("Arquivos Retorno (*.ret *.crt);;Todos os Arquivos (*.*)"));
        dlg.setDefaultSuffix(QStringLiteral("ret"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                 : QString();
    };
    // Returns true and fills both ids only when the search was accepted with a row; otherwise the
    // caller's variables keep their values. The fields are read by their column captions, so those
    // must match the search's query.
    escolheParcela = [this](int &idReceber, int &idEmpresa) {
        TdfmPesquisar p(this);
        p.Pesquisar_Pessoa_Receber(QString());
        if (p.result() != QDialog::Accepted || p.qrDados->isEmpty())
            return false;
        idReceber = p.qrDados->fieldByName(QStringLiteral("Código")).asInteger();
        idEmpresa = p.qrDados->fieldByName(QStringLiteral("Código Empresa")).asInteger();
        return true;
    };

    connect(btnDiretorio, &QPushButton::clicked, this, &TdfmRetorno::btnDiretorioClick);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmRetorno::btnBuscarClick);
    connect(btnBaixar, &QPushButton::clicked, this, &TdfmRetorno::btnBaixarClick);
    connect(BtnParcela, &QPushButton::clicked, this, &TdfmRetorno::BtnParcelaClick);
    connect(btnMoveArquivos, &QPushButton::clicked, this, &TdfmRetorno::btnMoveArquivosClick);
    // Moving to another row refreshes the lower grid through this signal. Code that blocks the
    // grid's signals, or changes a row without moving, has to call mostraParcela itself.
    connect(Grid_Arquivo, &QTableWidget::currentCellChanged, this, [this] { mostraParcela(); });
    // A failure here is reported and not passed on, so the constructor still completes and the
    // window can open.
    try
    {
        Limpar();
    }
    catch (const std::exception &e)
    {
        Falha(QStringLiteral("Ocorreu uma falha ao abrir o formulário... Motivo "), e);
    }
}

TdfmRetorno::~TdfmRetorno() = default;

// The vector is emptied before the footer is recomputed, so the sums run over zero rows. With the
// grid's signals blocked, the row change does not reach mostraParcela, hence the lower grid is
// emptied here directly. Clearing arquivoRetorno makes a later search ask for a file and a later
// move do nothing.
void TdfmRetorno::Limpar()
{
    const QSignalBlocker bloqueio(Grid_Arquivo);
    TbArquivo.clear();
    Grid_Arquivo->setRowCount(0);
    somaRodape();
    Grid_Parcela->clear();
    Grid_Parcela->setRowCount(0);
    arquivoRetorno.clear();
    cboDiretorio->setText(kNenhumArquivo);
    cboDiretorio->setStyleSheet(QStringLiteral("color: red"));
}

// Clears before asking, so cancelling the dialog leaves an empty window and not the previous list.
// On success the full path is kept in arquivoRetorno, the field shows only the folder, and the
// search starts at once.
void TdfmRetorno::btnDiretorioClick()
{
    try
    {
        Limpar();
    }
    catch (const std::exception &e)
    {
        Falha(QStringLiteral("Ocorreu uma falha ao limpar o formulário... Motivo "), e);
        return;
    }
    try
    {
        const QString arquivo = escolheArquivo(this);
        if (arquivo.isEmpty())
        {
            Mensagem(QStringLiteral("Caminho Não Localizado !!!  Localização Arquivo Retorno do Banco"),
                     MsgInformation);
            return;
        }
        arquivoRetorno = arquivo;
        cboDiretorio->setText(QFileInfo(arquivo).absolutePath());
        cboDiretorio->setStyleSheet(QString());
    }
    catch (const std::exception &e)
    {
        Falha(QStringLiteral("Ocorreu uma falha ao carregar o arquivo ao formulário... Motivo "), e);
        return;
    }
    btnBuscarClick();
}

void TdfmRetorno::btnBuscarClick()
{
    if (arquivoRetorno.isEmpty())
    {
        Mensagem(QStringLiteral("Arquivo de retorno não encontrado !!!  Localização Arquivo Retorno do Banco"),
                 MsgInformation);
        return;
    }
    TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
    // The first call yields the chooser and the second runs it. A result of zero or less ends the
    // search before anything is cleared, so a list already on screen stays.
    const int contaBoleto = EscolheContaBoleto()();
    if (contaBoleto <= 0)
        return;
    // Lasts to the end of the method, so filling the rows and selecting the first one do not
    // trigger mostraParcela for each change; the explicit call near the end does it once.
    const QSignalBlocker bloqueio(Grid_Arquivo);
    try
    {
        TbArquivo.clear();
        Grid_Arquivo->setRowCount(0);
        // The cashboxes depend on the bank account behind the chosen boleto configuration, so that
        // account is looked up first.
        carregaCaixas(TdmFinTitulos::ContaDoBoleto(*DM->unConnAux, contaBoleto));
        // Receives the folder of the chosen file, not the file itself; btnMoveArquivosClick works
        // on the same folder.
        TbArquivo = LerRetornos(contaBoleto, QFileInfo(arquivoRetorno).absolutePath().toStdString());
        Grid_Arquivo->setRowCount(int(TbArquivo.size()));
        for (int r = 0; r < int(TbArquivo.size()); ++r)
            mostraLinha(r);
        Grid_Arquivo->resizeColumnsToContents();
        // Applied after the rows are drawn, because the filter has to work on the new cell texts.
        filtroArquivo->Aplica();
    }
    catch (const std::exception &e)
    {
        Grid_Parcela->setRowCount(0);
        Falha(QStringLiteral("Ocorreu uma falha ao abrir o arquivo... Motivo "), e);
        return;
    }
    if (!TbArquivo.empty())
        Grid_Arquivo->setCurrentCell(0, 0);
    // Also needed when no record was read: the current row is then -1 and the call just empties
    // the lower grid.
    mostraParcela();
    Grid_Arquivo->setFocus();
}

void TdfmRetorno::somaRodape()
{
    QVector<TSomaRodape> somas;
    for (const TColunaRetorno &c : kColunas)
        if (c.valor)
            somas.append({QString::fromUtf8(c.titulo), [this, &c](int r) { return TbArquivo[size_t(r)].*c.valor; }});
    lblRodape->setText(TextoRodape(filtroArquivo, int(TbArquivo.size()), somas));
}

// Replaces all cells of one row from its record; setItem deletes the previous items. The row must
// already exist in the grid, and BtnParcelaClick reuses this to redraw a single row.
void TdfmRetorno::mostraLinha(int linha)
{
    for (int c = 0; c < int(std::size(kColunas)); ++c)
    {
        auto *item = new QTableWidgetItem(kColunas[c].textoDe(TbArquivo[size_t(linha)]));
        if (kColunas[c].valor)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid_Arquivo->setItem(linha, c, item);
    }
}

// The open cashboxes of the account that the logged-in user may use. The money comes in on the boleto's own
// account, so a cashbox of another account is never offered: without one, the window says how to get it.
void TdfmRetorno::carregaCaixas(int idContaBanco)
{
    cmbContaBancaria->clear();
    const TDBResult caixas = TdmFinTitulos::CaixasDoRetorno(*DM->unConnAux, idContaBanco);
    // The id travels as item data and is what btnBaixarClick passes on. Qt selects the first item
    // added to an empty combo box, so a list with cashboxes starts with one chosen.
    for (int i = 0; i < caixas.rows.size(); ++i)
        cmbContaBancaria->addItem(caixas.text(i, QStringLiteral("descricao")), caixas.value(i, QStringLiteral("id")));
    lblSemCaixa->setText(
        caixas.rows.isEmpty()
            ? QStringLiteral("Nenhum caixa aberto da conta %1 para este usuário. Para baixar os títulos: marque a "
                             "conta do usuário em Cadastros > Usuários, abra um caixa dessa conta em Financeiro > "
                             "Caixa (\"Abrir Caixa\") e abra o retorno novamente.")
                  .arg(TdmFinTitulos::DescricaoConta(*DM->unConnAux, idContaBanco))
            : QString());
    lblSemCaixa->setVisible(caixas.rows.isEmpty());
}

// Empties the lower grid before any test, so a row without a receivable never shows the details of
// the previous one.
void TdfmRetorno::mostraParcela()
{
    const int linha = Grid_Arquivo->currentRow();
    Grid_Parcela->clear();
    Grid_Parcela->setRowCount(0);
    if (linha < 0 || linha >= int(TbArquivo.size()) || TbArquivo[size_t(linha)].idReceber <= 0)
        return;
    const TDBResult parcela = TdmFinTitulos::ParcelaDoRetorno(*DM->unConnAux, TbArquivo[size_t(linha)].idReceber);
    PreencheTabela(Grid_Parcela, parcela,
                   {{QStringLiteral("id"), QStringLiteral("ID")},
                    {QStringLiteral("rec_numero"), QStringLiteral("Documento")},
                    {QStringLiteral("pes_nome"), QStringLiteral("Pessoa")},
                    {QStringLiteral("rec_emissao"), QStringLiteral("Emissão")},
                    {QStringLiteral("rec_vencimento"), QStringLiteral("Vencimento")},
                    {QStringLiteral("rec_valor"), QStringLiteral("Valor")},
                    {QStringLiteral("status"), QStringLiteral("Status")}});
}

void TdfmRetorno::btnBaixarClick()
{
    const int linha = Grid_Arquivo->currentRow();
    if (TbArquivo.empty() || linha < 0)
        return;
    if (cmbContaBancaria->currentIndex() < 0)
    {
        cmbContaBancaria->setFocus();
        // With no cashbox at all, the explanation already held by lblSemCaixa is repeated here;
        // otherwise the plain required-field text is used.
        Mensagem(cmbContaBancaria->count() == 0 && !lblSemCaixa->text().isEmpty()
                     ? lblSemCaixa->text()
                     : QStringLiteral("Preenchimento de Campo Obrigatório"),
                 QStringLiteral("Informar o Caixa de destino."), MsgInformation, lSim);
        return;
    }
    // Steps on from the row that was current at the click. With 3 records, row 1 goes to row 2,
    // while row 2 fails 3 < 3 and only the focus returns to the grid.
    const auto proxima = [this, linha] {
        if (linha + 1 < int(TbArquivo.size()))
            Grid_Arquivo->setCurrentCell(linha + 1, 0);
        Grid_Arquivo->setFocus();
    };
    std::string recusa;
    try
    {
        // Declared inside the try block so the wait object is destroyed before any of the messages
        // below, on failure too.
        TAguarde aguarde(this, QStringLiteral("Aguarde... Realizando baixa..."));
        recusa = BaixarRetorno(TbArquivo[size_t(linha)], cmbContaBancaria->currentData().toInt());
    }
    catch (const std::exception &e)
    {
        Falha(QStringLiteral("Ocorreu uma falha ao realizar a baixa da parcela... Motivo "), e);
        return;
    }
    // An empty answer means settled; any other text is the refusal. Two refusals are recognised by
    // exact wording, so those literals must stay equal to what BaixarRetorno returns. An already
    // settled title moves on to the next row, while a zero amount or another refusal stays on the
    // row.
    if (recusa.empty())
    {
        // Called even though moving on refreshes the grid again: on the last row there is no move,
        // and this call alone shows the new status.
        mostraParcela();
        proxima();
    }
    else if (recusa == "Valor Recebido Zerado")
        Mensagem(QString::fromStdString(recusa), QStringLiteral("Verifique a informação na Coluna Motivo."),
                 MsgInformation, lSim);
    else if (recusa == "Parcela já baixada.")
    {
        Mensagem(QString::fromStdString(recusa), QStringLiteral("Processamento de Arquivo de Retorno"), MsgInformation,
                 lSim);
        proxima();
    }
    else
        Mensagem(QString::fromStdString(recusa), MsgInformation);
}

// A cancelled look-up leaves the row as it was: clearing only the mark would leave the receivable settleable
// while the grid shows it unmatched.
void TdfmRetorno::BtnParcelaClick()
{
    const int linha = Grid_Arquivo->currentRow();
    if (linha < 0 || linha >= int(TbArquivo.size()))
        return;
    try
    {
        int idReceber = 0, idEmpresa = 0;
        {
            TAguarde aguarde(this, QStringLiteral("Aguarde... Prepando Formulário..."));
            if (!escolheParcela(idReceber, idEmpresa) || idReceber <= 0)
                return;
        }
        TbArquivo[size_t(linha)].idReceber = idReceber;
        TbArquivo[size_t(linha)].idEmpresa = idEmpresa;
        mostraLinha(linha);
        mostraParcela();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao carregar a pesquisa de parcela ao formulário, Motivo... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

void TdfmRetorno::btnMoveArquivosClick()
{
    if (Mensagem(QStringLiteral("Deseja mover os arquivos"), QStringLiteral("Mover"), MsgQuestion, lSim) != mrYes)
        return;
    if (arquivoRetorno.isEmpty())
        return;
    // Taken before Limpar, which empties arquivoRetorno; afterwards the folder could no longer be
    // derived.
    const QString pasta = QFileInfo(arquivoRetorno).absolutePath();
    try
    {
        Limpar();
        TAguarde aguarde(this, QStringLiteral("Aguarde... Movendo Arquivos..."));
        MoverRetornos(pasta.toStdString());
    }
    catch (const std::exception &e)
    {
        Falha(QStringLiteral("Ocorreu uma falha ao mover os arquivos, Motivo... "), e);
    }
}
