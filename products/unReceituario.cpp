// unReceituario: agronomists, ARTs and prescription templates.
#include "products/unReceituario.h"

#include "core/uFiltroGrade.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "products/uDadosReceituario.h"
#include "products/uProdutosUi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

// Provides three register windows on top of TdfmCadastro: agronomists, ARTs and prescription
// templates. Each constructor gives the base its table and sequence, builds filters, fields and
// list columns, and ends by running the search, whose text comes from textoBusca. Agronomists and
// ARTs save through the base and report the outcome with gravaEAvisa, while templates are written
// by GravaReceita and the list row is then marked as saved. The template window also keeps two
// product grids, linked and not linked, where a double click moves a product across and both are
// reloaded.
QPointer<TdfmAgronomo> dfmAgronomo;
QPointer<TdfmArt> dfmArt;
QPointer<TdfmReceituario> dfmReceituario;

namespace
{
// A save of these registers tells its outcome in the register's own words; a row left untouched is no failure.
bool gravaEAvisa(TDBQuery *q, const std::function<bool()> &grava, const QString &sucesso, const QString &falha)
{
    // Taken before grava runs, so that it describes the row as it stood when the save was asked
    // for.
    const bool alterado = q->modified();
    const bool gravado = grava();
    if (gravado)
        Mensagem(sucesso, MsgInformation);
    else if (alterado && !falha.isEmpty())
        Mensagem(falha, MsgError);
    // The result is that of grava, even when no message was shown: an untouched row that grava
    // answers with false still returns false to the caller.
    return gravado;
}
} // namespace

// ---- agronomists -----------------------------------------------------------------------------------------------

TdfmAgronomo::TdfmAgronomo(QWidget *parent)
    : TdfmCadastro({QStringLiteral("..:: | Consulta e Manutenção de Agrônomos | ::.."), QStringLiteral("Agrônomo"),
                    QStringLiteral("agronomo"), QStringLiteral("seq_agronomo_id"), QStringLiteral("ag"), 122, 120, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmAgronomo"));
    setWindowTitle(fCfg.titulo);
    // The global follows the window built last, and being a QPointer it turns null by itself when
    // that window is destroyed.
    dfmAgronomo = this;
    // The button is hidden, not destroyed, so base class code that refers to it still has a valid
    // pointer.
    btnExcluir->hide();
    edFiltroNome = filtroTexto(QStringLiteral("Nome:"), QStringLiteral("edFiltroNome"));
    // Only this field is kept in a member, because validaGravacao reads it and focoEdicao returns
    // it; the others are reached through their column.
    edNome = campo(QStringLiteral("agr_nome"), QStringLiteral("Nome:"), 150);
    campo(QStringLiteral("agr_endereco"), QStringLiteral("Endereço:"), 50);
    campo(QStringLiteral("agr_bairro"), QStringLiteral("Bairro:"), 30);
    campo(QStringLiteral("agr_cidade"), QStringLiteral("Cidade:"), 30);
    campo(QStringLiteral("agr_uf"), QStringLiteral("Estado:"), 2);
    campo(QStringLiteral("agr_cpf"), QStringLiteral("CPF:"), 18, cxTexto);
    campo(QStringLiteral("agr_crea"), QStringLiteral("CREA:"), 15);
    campo(QStringLiteral("agr_local_descarte"), QStringLiteral("Loc. Des.:"), 100);
    campoLogico(QStringLiteral("agr_ativo"), QStringLiteral("Ativo"));
    // The list has a column for agr_art, although the form above creates no field for it.
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("id"), QString(), false},
                        {QStringLiteral("agr_nome"), QStringLiteral("Nome"), QString(), false},
                        {QStringLiteral("agr_endereco"), QStringLiteral("Endereço"), QString(), false},
                        {QStringLiteral("agr_bairro"), QStringLiteral("Bairro"), QString(), false},
                        {QStringLiteral("agr_cidade"), QStringLiteral("Cidade"), QString(), false},
                        {QStringLiteral("agr_uf"), QStringLiteral("UF"), QString(), false},
                        {QStringLiteral("agr_cpf"), QStringLiteral("CPF"), QString(), false},
                        {QStringLiteral("agr_crea"), QStringLiteral("CREA"), QString(), false},
                        {QStringLiteral("agr_local_descarte"), QStringLiteral("Local Descarte"), QString(), false},
                        {QStringLiteral("agr_art"), QStringLiteral("ART"), QString(), false},
                        {QStringLiteral("agr_ativo"), QStringLiteral("Ativo"), QString(), false}});
    // Must stay last: the search calls on edFiltroNome, which has to exist by then. Run from this
    // constructor, virtual calls already reach this class's overrides, which they would not do
    // from the base constructor.
    btnBuscarClick();
}

QString TdfmAgronomo::textoBusca(TDBParams &params)
{
    return TextoBuscaAgronomos(edFiltroNome->text(), params);
}

QWidget *TdfmAgronomo::focoEdicao()
{
    return edNome;
}

void TdfmAgronomo::limpaFiltros()
{
    edFiltroNome->clear();
}

bool TdfmAgronomo::gravaRegistro()
{
    // The qualified name calls the base version directly; a plain gravaRegistro() would come back
    // to this override and recurse without end.
    return gravaEAvisa(
        qrDados, [this] { return TdfmCadastro::gravaRegistro(); }, QStringLiteral("Agrônomo salvo com sucesso."),
        QStringLiteral("Erro ao salvar agrônomo."));
}

bool TdfmAgronomo::validaGravacao()
{
    // A name made only of spaces counts as empty and is refused, with the name field passed along
    // to Recusa.
    if (edNome->text().trimmed().isEmpty())
        return Recusa(QStringLiteral("Informe o nome do agrônomo."), edNome);
    return true;
}

// ---- ARTs ------------------------------------------------------------------------------------------------------

TdfmArt::TdfmArt(QWidget *parent)
    : TdfmCadastro({QStringLiteral("..:: | Consulta e Manutenção de ARTs | ::.."), QStringLiteral("ART"),
                    QStringLiteral("art"), QStringLiteral("seq_art_id"), QStringLiteral("a"), 125, 124, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmArt"));
    setWindowTitle(fCfg.titulo);
    dfmArt = this;
    btnExcluir->hide();
    edFiltroCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edFiltroCodigo"));
    edCodigo = campo(QStringLiteral("art_codigo"), QStringLiteral("Código:"), 20);
    edAtual = campo(QStringLiteral("art_numero_atual"), QStringLiteral("Numero Atual:"), 10, cxNumero);
    edLimite = campo(QStringLiteral("art_numero_limite"), QStringLiteral("Numero Limite:"), 10, cxNumero);
    edAgronomo = campo(QStringLiteral("id_responsavel"), QStringLiteral("Agronomo:"), 10, cxTexto);
    edAgronomo->setToolTip(QStringLiteral("Clique no botão para localizar uma agronomo..."));
    // Built by hand instead of through campo, since the name is not a column of the ART: it only
    // describes the code typed in edAgronomo, hence read-only.
    edNomeAgronomo = new QLineEdit(tsDados);
    edNomeAgronomo->setReadOnly(true);
    pnlCampos->addRow(QString(), edNomeAgronomo);
    campoLogico(QStringLiteral("art_ativo"), QStringLiteral("Ativo"));
    modelo->setColumns({{QStringLiteral("art_codigo"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("art_numero_atual"), QStringLiteral("Numero Atual"), QString(), false},
                        {QStringLiteral("art_numero_limite"), QStringLiteral("Numero Limite"), QString(), false},
                        {QStringLiteral("art_ativo"), QStringLiteral("Ativo"), QString(), false}});
    // The inner function holds t by reference, so it may only be used while this call is running.
    // The chosen code and name come back through c and n.
    fPesquisaAgronomo = [this](const QString &t, QString &c, QString &n) {
        return PesquisaEscolhe([&t](TdfmPesquisar &p) { p.Pesquisar_Agronomo(t); }, c, n, this);
    };
    // The picker is handed over by address, so it has to be a member that lives as long as the
    // window; a local would be gone once the constructor returns.
    ligaPesquisa(edAgronomo, edNomeAgronomo, QStringLiteral("agronomo"), QStringLiteral("agr_nome"),
                 &fPesquisaAgronomo);
    descreveCodigo(edAgronomo, edNomeAgronomo, QStringLiteral("agronomo"), QStringLiteral("agr_nome"));
    btnBuscarClick();
}

QString TdfmArt::textoBusca(TDBParams &params)
{
    return TextoBuscaArts(edFiltroCodigo->text(), params);
}

QWidget *TdfmArt::focoEdicao()
{
    return edCodigo;
}

void TdfmArt::limpaFiltros()
{
    edFiltroCodigo->clear();
}

bool TdfmArt::validaGravacao()
{
    // Only the agronomist is checked here. A blank ART code is not refused, because gravaRegistro
    // fills it in for a new row.
    return validaCodigo(edAgronomo, edNomeAgronomo, QStringLiteral("agronomo"), QStringLiteral("agr_nome"),
                        QStringLiteral("id_responsavel"), QStringLiteral("Agronomo"), QStringLiteral("ART"));
}

bool TdfmArt::gravaRegistro()
{
    // The id is drawn here, ahead of the base save, because the default code below needs it. The
    // null test keeps an id already present in the row, so no second one is drawn for it.
    if (qrDados->state() == TDBQuery::dsInsert && qrDados->fieldByName(QStringLiteral("id")).isNull())
    {
        const int id = fGeraID(fCfg.tabela, QStringLiteral("id"), fCfg.sequencia);
        // Without a usable id the save stops before anything is set in the row, and this method
        // shows no message of its own.
        if (id <= 0)
            return false;
        qrDados->setValue(QStringLiteral("id"), id);
        // A code left blank, or typed as spaces, becomes the id: with id 57 the ART gets code
        // "57". A typed code is kept, and a blank code in an existing row is not filled in.
        if (qrDados->fieldByName(QStringLiteral("art_codigo")).asString().trimmed().isEmpty())
            qrDados->setValue(QStringLiteral("art_codigo"), QString::number(id));
    }
    return gravaEAvisa(
        qrDados, [this] { return TdfmCadastro::gravaRegistro(); }, QStringLiteral("ART Salva com sucesso."),
        QStringLiteral("Erro ao salvar ART."));
}

// ---- prescription templates ------------------------------------------------------------------------------------

TdfmReceituario::TdfmReceituario(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro e Manutenção de Receituarios"), QStringLiteral("Receita"),
                    QStringLiteral("receita"), QStringLiteral("seq_receita_id"), QStringLiteral("r"), 127, 128, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmReceituario"));
    setWindowTitle(QStringLiteral("..:: Cadastro de Receituarios ::.."));
    dfmReceituario = this;
    btnExcluir->hide();
    edFiltroCultura = filtroTexto(QStringLiteral("Cultura:"), QStringLiteral("edFiltroCultura"));
    campo(QStringLiteral("rec_formulacao"), QStringLiteral("Formulação:"), 100);
    campo(QStringLiteral("rec_concentracao"), QStringLiteral("Concentração:"), 100);
    edCultura = campo(QStringLiteral("rec_cultura"), QStringLiteral("Cultura:"), 100);
    campo(QStringLiteral("rec_diagnostico"), QStringLiteral("Diagnostico:"), 100);
    campo(QStringLiteral("rec_dosagem_aplicacao"), QStringLiteral("Dosagem:"), 100);
    campo(QStringLiteral("rec_numero"), QStringLiteral("Número de Aplicação:"), 100);
    campo(QStringLiteral("rec_modo_aplicacao"), QStringLiteral("Modo Aplicação:"), 100);
    campo(QStringLiteral("rec_intervalo_seguranca"), QStringLiteral("Intervalo Segurança:"), 20);
    campo(QStringLiteral("rec_epoca_aplicacao"), QStringLiteral("Época Aplicação:"), 150);
    campo(QStringLiteral("rec_classe_toxicologica"), QStringLiteral("Classe Toxicológica:"), 100);
    edManejo = campoMemo(QStringLiteral("rec_manejo"), QStringLiteral("Manejo"));
    // The id is not among the shown columns, yet the search must still return it, because
    // receitaAtual reads it from the current row.
    modelo->setColumns(
        {{QStringLiteral("rec_cultura"), QStringLiteral("Cultura"), QString(), false},
         {QStringLiteral("rec_formulacao"), QStringLiteral("Formulação"), QString(), false},
         {QStringLiteral("rec_concentracao"), QStringLiteral("Concentração"), QString(), false},
         {QStringLiteral("rec_diagnostico"), QStringLiteral("Diagnostico"), QString(), false},
         {QStringLiteral("rec_dosagem_aplicacao"), QStringLiteral("Dosagem"), QString(), false},
         {QStringLiteral("rec_numero"), QStringLiteral("Número Aplicação"), QString(), false},
         {QStringLiteral("rec_intervalo_seguranca"), QStringLiteral("Intervalo Segurança"), QString(), false},
         {QStringLiteral("rec_epoca_aplicacao"), QStringLiteral("Epoca Aplicação"), QString(), false},
         {QStringLiteral("rec_modo_aplicacao"), QStringLiteral("Modo Aplicacao"), QString(), false},
         {QStringLiteral("rec_classe_toxicologica"), QStringLiteral("Classe toxicológica"), QString(), false},
         {QStringLiteral("rec_manejo"), QStringLiteral("Manejo"), QString(), false}});

    auto *produtos = new QGroupBox(QStringLiteral("Produtos da Receita"), tsPesquisa);
    auto *h = new QHBoxLayout(produtos);
    // Builds one half of the panel, a bold title above a two-column grid, and adds it to the
    // horizontal layout. The order of the calls therefore decides the sides: not linked on the
    // left, linked on the right.
    const auto lado = [produtos, h](const QString &titulo) {
        auto *v = new QVBoxLayout;
        v->addWidget(Negrito(titulo, produtos));
        auto *g = NovaGrade(produtos, {QStringLiteral("Código"), QStringLiteral("Produto")});
        v->addWidget(g);
        h->addLayout(v);
        return g;
    };
    // The template list's filter row, above it.
    filtroReceitas = new TFiltroGrade(grdDados, nullptr, false);
    grdNaoVinculados = lado(QStringLiteral("Produto Não Vinculado"));
    grdVinculados = lado(QStringLiteral("Produto Vinculado"));
    // The panel goes under the list only if the page has a vertical box layout; with another kind
    // it is a child of the page but in no layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(tsPesquisa->layout()))
        v->addWidget(produtos);
    // Only the row matters, so the slot drops the column that the signal also sends.
    connect(grdNaoVinculados, &QTableWidget::cellDoubleClicked, this, [this](int l) { vinculaLinha(l); });
    connect(grdVinculados, &QTableWidget::cellDoubleClicked, this, [this](int l) { desvinculaLinha(l); });
    // Runs after the filter field and both product grids exist, so whatever the search sets off
    // finds the window complete.
    btnBuscarClick();
}

QString TdfmReceituario::textoBusca(TDBParams &params)
{
    return TextoBuscaReceitas(edFiltroCultura->text(), params);
}

// Does not go through the base save as the other two registers do: the values are written first
// and the dataset is brought into line afterwards.
bool TdfmReceituario::gravaRegistro()
{
    // The fields' texts as typed, written by the data module in a transaction of its own; the row then stands
    // saved in the list.
    QVariantMap valores;
    for (const QString &coluna : ColunasReceita())
        valores.insert(coluna, qrDados->fieldByName(coluna).value());
    try
    {
        // For a new template receitaAtual gives 0, and the id returned is the one to keep; for an
        // existing one, say 12, it passes 12. If this call raises, the lines after it are skipped
        // and the row stays unposted with what was typed.
        const int id = GravaReceita(receitaAtual(), valores);
        // The id goes in before the post, so that once the row leaves insert state receitaAtual
        // finds it and products can be linked at once.
        qrDados->setValue(QStringLiteral("id"), id);
        qrDados->post();
        qrDados->commitUpdates();
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao salvar esse registro.: ") + TextoErro(e), MsgError);
        return false;
    }
    Mensagem(QStringLiteral("Receita salva com sucesso."), MsgInformation);
    return true;
}

QWidget *TdfmReceituario::focoEdicao()
{
    return edCultura;
}

void TdfmReceituario::limpaFiltros()
{
    edFiltroCultura->clear();
}

int TdfmReceituario::receitaAtual() const
{
    // A closed query, an empty list and a row still being inserted all give 0, which the other
    // methods treat as no saved template. The insert test comes before the id is read, so a new
    // row counts as unsaved whatever its id field holds.
    if (!qrDados->active() || qrDados->isEmpty() || qrDados->state() == TDBQuery::dsInsert)
        return 0;
    return qrDados->fieldByName(QStringLiteral("id")).asInteger();
}

void TdfmReceituario::carregaProdutos()
{
    // Read once, so both grids are filled for the same template.
    const int receita = receitaAtual();
    // Fills a grid and its id list together, one id per row in the same order; the link methods
    // turn a row number into a product id through that list. The query comes before the clearing,
    // so a failed one leaves this grid and its ids as they were.
    const auto carrega = [receita](QTableWidget *g, QVector<int> &ids, bool vinculados) {
        const QVector<TProdutoReceita> produtos = ProdutosDaReceita(receita, vinculados);
        ids.clear();
        g->setRowCount(0);
        for (const TProdutoReceita &p : produtos)
        {
            ids << p.id;
            AdicionaLinha(g, {p.codigo, p.descricao});
        }
    };
    try
    {
        // The grids are loaded one after the other: if the second query fails, the first grid
        // already shows the new template's products while the second keeps its former rows.
        carrega(grdNaoVinculados, fNaoVinculados, false);
        carrega(grdVinculados, fVinculados, true);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

bool TdfmReceituario::vinculaLinha(int linha)
{
    // Covers -1 and any row past the end, so the index below is within the list.
    if (linha < 0 || linha >= fNaoVinculados.size())
        return false;
    // A product links only to a template already saved, never to the id 0 of a new one.
    if (receitaAtual() <= 0)
        return Recusa(QStringLiteral("Salve a receita antes de vincular produtos."));
    try
    {
        VinculaProdutoReceita(receitaAtual(), fNaoVinculados[linha]);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    // Both grids are read again, since the product leaves one and enters the other. Row numbers
    // taken before this point no longer identify the same products.
    carregaProdutos();
    return true;
}

bool TdfmReceituario::desvinculaLinha(int linha)
{
    // Unlike vinculaLinha, a missing template is refused here without a message, together with a
    // row out of range.
    if (linha < 0 || linha >= fVinculados.size() || receitaAtual() <= 0)
        return false;
    try
    {
        DesvinculaProdutoReceita(receitaAtual(), fVinculados[linha]);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    // Reached only when the unlinking did not raise; after an error the grids keep their rows and
    // the method returns false.
    carregaProdutos();
    return true;
}
