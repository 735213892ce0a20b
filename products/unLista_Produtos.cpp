// unLista_Produtos: list products window.
#include "products/unLista_Produtos.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "products/uProdutosUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Moves products between a candidate search on the left and the rows of one price list on the
// right. Pesquisar fills candidatos, the check boxes set each candidate's marcado, and Adicionar
// sends the marked ones to the list. Both delete methods work on linhas, which carregaLinhas reads
// again after each change to the list. Grid row numbers serve as indexes into candidatos and
// linhas, so each grid must be refilled whenever its data changes.
const QVector<TColunaGrade> &colunasLinhas()
{
    static const QVector<TColunaGrade> c{{"produto", "Produto"},
                                         {"lis_pro_preco", "Preço R$", 2},
                                         {"lis_pro_preco_minimo", "Prç Min R$", 2},
                                         {"lis_pro_preco_prazo", "Prç Prazo R$", 2}};
    return c;
}
} // namespace

QVector<TCandidatoLista> TdfmLista_Produtos::Candidatos(int idLista, int idEmpresa, const TFiltroLista &f)
{
    return CandidatosLista(idLista, idEmpresa, f);
}

// The callback lets AdicionaNaLista have pending window events handled while it works. The set
// returned holds the ids of products that were in the list already.
QSet<int> TdfmLista_Produtos::Adiciona(int lista, const QVector<TCandidatoLista> &candidatos, bool copiaPrecos)
{
    return AdicionaNaLista(lista, candidatos, copiaPrecos, [] { QApplication::processEvents(); });
}

// The widgets must exist before the options are loaded, the panels are switched and the signals
// connected. The list's rows are loaded at the end, while candidates wait for the first search.
TdfmLista_Produtos::TdfmLista_Produtos(int lista, int empresa, bool principal, const QString &nomeLista,
                                       QWidget *parent)
    : QDialog(parent), idLista(lista), idEmpresa(empresa)
{
    setObjectName(QStringLiteral("dfmLista_Produtos"));
    setWindowTitle(QStringLiteral("Lista de produtos"));
    auto *layout = new QHBoxLayout(this);
    QWidget *esquerda = montaCandidatos(layout);

    btnAdicionar = new QPushButton(QStringLiteral(">>"), this);
    btnAdicionar->setToolTip(QStringLiteral("Adicionar os produtos marcados"));
    layout->addWidget(btnAdicionar);

    montaLinhas(layout, nomeLista);
    carregaOpcoes();
    // A principal list is only viewed here.
    for (QWidget *w : std::initializer_list<QWidget *>{esquerda, btnAdicionar, btnDeletarSelecionado, btnDeletarTodos})
        w->setEnabled(!principal);

    ligaSinais();
    EnterComoTabNoDialogo(this);
    carregaLinhas();
}

QWidget *TdfmLista_Produtos::montaCandidatos(QHBoxLayout *layout)
{
    auto *esquerda = new QWidget(this);
    auto *ve = new QVBoxLayout(esquerda);
    auto *busca = new QGridLayout;
    edCodigo = new QLineEdit(esquerda);
    edDescricao = new QLineEdit(esquerda);
    cbStatus = new QComboBox(esquerda);
    cbStatus->addItems({QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")});
    cbMarca = new QComboBox(esquerda);
    cbGrupo = new QComboBox(esquerda);
    // Numbers the layout rows; it advances after the field is placed, so a label and its field
    // share a row, from 0 for "Código" to 4 for "Grupo".
    int linha = 0;
    for (auto [rotulo, w] : {std::pair<const char *, QWidget *>{"Código", edCodigo},
                             {"Descrição", edDescricao},
                             {"Status", cbStatus},
                             {"Marca", cbMarca},
                             {"Grupo", cbGrupo}})
    {
        busca->addWidget(new QLabel(QString::fromUtf8(rotulo), esquerda), linha, 0);
        busca->addWidget(w, linha++, 1);
    }
    ve->addLayout(busca);
    auto *botoes = new QHBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar [F3]"), esquerda);
    btnLimpar = new QPushButton(QStringLiteral("Limpar [F12]"), esquerda);
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar Todos"), esquerda);
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnLimpar);
    botoes->addStretch();
    botoes->addWidget(chkMarcarTodos);
    ve->addLayout(botoes);
    // Four columns, with the check mark in column 0. mostraCandidatos and the itemChanged handler
    // depend on that position and on the count.
    grdCandidatos = NovaGrade(
        esquerda, {QStringLiteral("[]"), QStringLiteral("Produto"), QStringLiteral("Grupo"), QStringLiteral("Marca")});
    grdCandidatos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ve->addWidget(grdCandidatos, 1);
    chkCopiarPrecos = new QCheckBox(QStringLiteral("Copiar preços da lista padrão"), esquerda);
    lblTotalCandidatos = new QLabel(QStringLiteral("Total Registro: 0"), esquerda);
    ve->addWidget(chkCopiarPrecos);
    ve->addWidget(lblTotalCandidatos);
    pbProgresso = new QProgressBar(esquerda);
    ve->addWidget(pbProgresso);
    layout->addWidget(esquerda, 1);
    return esquerda;
}

void TdfmLista_Produtos::montaLinhas(QHBoxLayout *layout, const QString &nomeLista)
{
    auto *direita = new QWidget(this);
    auto *vd = new QVBoxLayout(direita);
    lblTitulo = Negrito(QStringLiteral("PRODUTOS ADICIONADOS À  [ ") + nomeLista + QStringLiteral(" ]"), direita);
    edBuscaLinhas = new QLineEdit(direita);
    grdLinhas = NovaGrade(direita, colunasLinhas());
    grdLinhas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    vd->addWidget(lblTitulo);
    vd->addWidget(edBuscaLinhas);
    vd->addWidget(grdLinhas, 1);
    auto *apaga = new QHBoxLayout;
    btnDeletarSelecionado = new QPushButton(QStringLiteral("Deletar Selecionado"), direita);
    btnDeletarTodos = new QPushButton(QStringLiteral("Deletar Todos"), direita);
    lblTotalLinhas = new QLabel(QStringLiteral("Tot Produtos: 0"), direita);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), direita);
    apaga->addWidget(btnDeletarSelecionado);
    apaga->addWidget(btnDeletarTodos);
    apaga->addWidget(lblTotalLinhas);
    apaga->addStretch();
    apaga->addWidget(btnFechar);
    vd->addLayout(apaga);
    layout->addWidget(direita, 1);
    resize(1200, 640);
}

void TdfmLista_Produtos::carregaOpcoes()
{
    try
    {
        // Both option lists are read before the loop starts, so a failure in either leaves both
        // combos empty. Pesquisar then reads 0 for their ids, as it does for the blank entry.
        for (auto [cb, opcoes] : {std::pair{cbMarca, MarcasProduto()}, {cbGrupo, GruposProduto()}})
        {
            cb->addItem(QString(), 0);
            for (const TItemLista &o : opcoes)
                cb->addItem(o.descricao, o.id);
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmLista_Produtos::ligaSinais()
{
    connect(btnPesquisar, &QPushButton::clicked, this, &TdfmLista_Produtos::Pesquisar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        edCodigo->clear();
        edDescricao->clear();
        cbStatus->setCurrentIndex(0);
        cbMarca->setCurrentIndex(0);
        cbGrupo->setCurrentIndex(0);
    });
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmLista_Produtos::Adicionar);
    connect(btnDeletarSelecionado, &QPushButton::clicked, this, &TdfmLista_Produtos::DeletarSelecionado);
    connect(btnDeletarTodos, &QPushButton::clicked, this, &TdfmLista_Produtos::DeletarTodos);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the mark on every candidate and redraws the grid once, instead of ticking the boxes one
    // by one through itemChanged.
    connect(chkMarcarTodos, &QCheckBox::toggled, this, [this](bool on) {
        for (TCandidatoLista &k : candidatos)
            k.marcado = on;
        mostraCandidatos();
    });
    // Runs when the user ticks a box and copies the state into candidatos, which is what Adicionar
    // reads. Changes in other columns are ignored.
    connect(grdCandidatos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i->column() == 0 && i->row() < candidatos.size())
        {
            candidatos[i->row()].marcado = i->checkState() == Qt::Checked;
            const QBrush fundo = candidatos[i->row()].marcado ? QBrush(QColor(202, 223, 247)) : QBrush();
            // Setting a background raises itemChanged again, so without the blocker colouring
            // column 0 would call this handler from within itself.
            const QSignalBlocker b(grdCandidatos);
            for (int c = 0; c < grdCandidatos->columnCount(); ++c)
                grdCandidatos->item(i->row(), c)->setBackground(fundo);
        }
    });
    // Jumps to the first row whose pro_descricao begins with the typed text, ignoring case. An
    // empty text matches the first row, and when nothing matches the current row stays.
    connect(edBuscaLinhas, &QLineEdit::textChanged, this, [this](const QString &texto) {
        for (int l = 0; l < linhas.rows.size(); ++l)
            if (linhas.value(l, QStringLiteral("pro_descricao"))
                    .toString()
                    .startsWith(texto.trimmed(), Qt::CaseInsensitive))
            {
                grdLinhas->setCurrentCell(l, 0);
                return;
            }
    });
}

// linhas is assigned only when the read succeeds; after a failure the grid and the total are drawn
// from the rows held before.
void TdfmLista_Produtos::carregaLinhas()
{
    try
    {
        linhas = LinhasDaLista(idLista);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    PreencheGrade(grdLinhas, linhas, colunasLinhas());
    lblTotalLinhas->setText(QStringLiteral("Tot Produtos: %1").arg(linhas.rows.size()));
}

// Rebuilds the candidate grid from candidatos. Each of the four cells gets an item even when its
// text is empty, because the itemChanged handler colours the whole row without testing for null.
void TdfmLista_Produtos::mostraCandidatos()
{
    // Filling the cells would otherwise raise itemChanged while the rest of the row has no items
    // yet.
    const QSignalBlocker b(grdCandidatos);
    // Going through 0 removes the old items before the new rows are made.
    grdCandidatos->setRowCount(0);
    grdCandidatos->setRowCount(candidatos.size());
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    // With 3 candidates the bar runs from 1 to 3 and ends full.
    pbProgresso->setRange(0, qMax(1, int(candidatos.size())));
    for (int l = 0; l < candidatos.size(); ++l)
    {
        const TCandidatoLista &k = candidatos[l];
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(k.marcado ? Qt::Checked : Qt::Unchecked);
        grdCandidatos->setItem(l, 0, marca);
        grdCandidatos->setItem(l, 1, new QTableWidgetItem(k.produto));
        grdCandidatos->setItem(l, 2, new QTableWidgetItem(k.grupo));
        grdCandidatos->setItem(l, 3, new QTableWidgetItem(k.marca));
        const QBrush fundo = k.marcado ? QBrush(QColor(202, 223, 247)) : QBrush();
        for (int c = 0; c < 4; ++c)
            grdCandidatos->item(l, c)->setBackground(fundo);
        pbProgresso->setValue(l + 1);
    }
    lblTotalCandidatos->setText(QStringLiteral("Total Registro: %1").arg(candidatos.size()));
}

// Replaces the candidates with those found by the filter, and their marks with them. On a failure
// the former candidates and check boxes stay, and the result is false.
bool TdfmLista_Produtos::Pesquisar()
{
    TFiltroLista f;
    f.codigo = edCodigo->text();
    f.descricao = edDescricao->text();
    f.status = cbStatus->currentIndex();
    f.idMarca = cbMarca->currentData().toInt();
    f.idGrupo = cbGrupo->currentData().toInt();
    try
    {
        candidatos = Candidatos(idLista, idEmpresa, f);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
    {
        const QSignalBlocker b1(chkMarcarTodos), b2(chkCopiarPrecos);
        chkMarcarTodos->setChecked(false);
        chkCopiarPrecos->setChecked(false);
    }
    mostraCandidatos();
    return true;
}

// Splits the candidates by mark, adds the marked ones, reloads the list and shows what is left.
// With 10 candidates, 4 marked and 1 of those already in the list, 6 + 1 = 7 remain.
void TdfmLista_Produtos::Adicionar()
{
    if (candidatos.isEmpty())
        return;
    QVector<TCandidatoLista> marcados, restantes;
    for (const TCandidatoLista &k : candidatos)
        (k.marcado ? marcados : restantes) << k;
    QSet<int> presentes;
    {
        // The inner block limits the wait notice to the adding itself; it is gone before the list
        // is read again.
        TAguarde aguarde(this, QStringLiteral("Aguarde...adicionando produtos"));
        try
        {
            presentes = Adiciona(idLista, marcados, chkCopiarPrecos->isChecked());
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgError);
        }
    }
    carregaLinhas();
    // A candidate the list held already (added meanwhile by someone else) stays among the candidates.
    for (const TCandidatoLista &k : marcados)
        if (presentes.contains(k.idProduto))
            restantes << k;
    // Candidates put back come after the unmarked ones and keep their mark, since they are copies
    // of the marked entries.
    candidatos = restantes;
    {
        const QSignalBlocker b1(chkMarcarTodos), b2(chkCopiarPrecos);
        chkMarcarTodos->setChecked(false);
        chkCopiarPrecos->setChecked(false);
    }
    mostraCandidatos();
    if (!presentes.isEmpty())
        Mensagem(QString::number(presentes.size()) +
                     QStringLiteral(" produtos já foram adicionados, não é possivel adicionar novamente."),
                 MsgInformation);
}

// Deletes the current row of the list after a confirmation. False covers no valid row, a refusal
// and a failed deletion.
bool TdfmLista_Produtos::DeletarSelecionado()
{
    const int l = grdLinhas->currentRow();
    if (l < 0 || l >= linhas.rows.size())
        return false;
    if (Mensagem(QStringLiteral("Confirma Exclusão do Item Selecionado ?"), MsgQuestion) != mrYes)
        return false;
    try
    {
        // The key comes from the "id" column of the same row in linhas, so the grid has to be in
        // step with linhas for the right row to go.
        ExcluiLinhaLista(linhas.integer(l, QStringLiteral("id")));
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    carregaLinhas();
    return true;
}

// An empty list returns false before the question is asked.
bool TdfmLista_Produtos::DeletarTodos()
{
    if (linhas.isEmpty() || Mensagem(QStringLiteral("Confirma Exclusão de Todos os Itens ?"), MsgQuestion) != mrYes)
        return false;
    bool ok = true;
    {
        TAguarde aguarde(this, QStringLiteral("Aguarde...deletando registros"));
        try
        {
            EsvaziaLista(idLista);
        }
        catch (const std::exception &e)
        {
            // The list stays as it was; the user is told why (a wholesale row still names one of its rows).
            ok = false;
            Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e),
                     MsgError);
        }
    }
    // Reloaded after success and failure alike, so the grid shows what the list really holds
    // before the result is returned.
    carregaLinhas();
    return ok;
}

// F12 goes through the button, so it does nothing while the panel is disabled for a principal
// list. Keys not handled here go on to QDialog.
void TdfmLista_Produtos::keyPressEvent(QKeyEvent *e)
{
    switch (e->key())
    {
    case Qt::Key_F3: Pesquisar(); return;
    case Qt::Key_F12: btnLimpar->click(); return;
    default: QDialog::keyPressEvent(e);
    }
}
