// unClassificacaoProduto: brands, units of measure and product groups.
#include "products/unClassificacaoProduto.h"

#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

// Runs three registers from one description each: the base turns a list of fields into editors,
// search filters and grid columns, and later uses the same list to build the search and check a
// save. A delete is checked against the description's list of referencing tables. The lists of
// editors and filters are matched to the fields by position, so their order must stay in step. The
// group register replaces the search with its own filter row. The pointers here give access to the
// open windows and become null when a window is destroyed.
QPointer<TdfmMarca> dfmMarca;
QPointer<TdfmUnidadeMedida> dfmUnidadeMedida;
QPointer<TdfmGrupoProduto> dfmGrupoProduto;

namespace
{
// A check that could not be read is told and taken as not found, as the register always did: the foreign keys
// still refuse what the check would have.
bool verifica(const std::function<bool()> &consulta)
{
    try
    {
        return consulta();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
        return false;
    }
}
} // namespace

TdfmClassificacaoProduto::TdfmClassificacaoProduto(const TDescricao &d, QWidget *parent)
    : TdfmCadastro(d.cfg, parent), fDescricao(d)
{
    // The code filter must come first: textoBusca reads filtros[0] as the code and the field
    // filters from 1 on.
    filtros << filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigoBusca"), true);
    auto *codigo = campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto);
    // The id is shown but cannot be typed.
    codigo->setEnabled(false);
    QVector<TGridColumn> colunas{{QStringLiteral("id"), QStringLiteral("Código"), QString(), false}};
    for (const TCampo &c : d.campos)
    {
        const QString coluna = QLatin1String(c.coluna), rotulo = QString::fromUtf8(c.rotulo);
        if (c.filtro)
            filtros << filtroTexto(rotulo, QStringLiteral("edBusca_") + coluna);
        // One editor is added per field, filter or not, so editores[i] belongs to campos[i];
        // validaGravacao relies on this to focus the refused field.
        editores << campo(coluna, rotulo, c.largura);
        // The form caption loses its colon to serve as grid heading: "Sigla:" becomes "Sigla".
        colunas.append({coluna, QString(rotulo).remove(QLatin1Char(':')), QString(), false});
    }
    modelo->setColumns(colunas);
    stDados();
}

QString TdfmClassificacaoProduto::textoBusca(TDBParams &params)
{
    // An empty code leaves this unset, meaning no code was given. Text that is not a number
    // converts to 0 and still counts as given.
    std::optional<int> codigo;
    if (const QString c = filtros[0]->text().trimmed(); !c.isEmpty())
        codigo = c.toInt();
    QVector<QPair<QString, QString>> textos;
    // The index moves on just for filter fields, repeating the constructor's order. For units,
    // uni_descricao reads filtros[1] and uni_sigla filtros[2].
    int i = 1;
    for (const TCampo &c : fDescricao.campos)
        if (c.filtro)
            textos.append({QLatin1String(c.coluna), filtros[i++]->text()});
    return TextoBuscaClassificacao(fDescricao.tabela, codigo, textos, params);
}

QWidget *TdfmClassificacaoProduto::focoEdicao()
{
    // value(0) yields null for a description without fields, where an index would go out of
    // bounds.
    return editores.value(0);
}

void TdfmClassificacaoProduto::limpaFiltros()
{
    for (QLineEdit *e : filtros)
        e->clear();
    filtros[0]->setFocus();
}

bool TdfmClassificacaoProduto::validaGravacao()
{
    // Outside an edition there is nothing to check, so the answer is yes.
    if (!emEdicao())
        return true;
    // Required fields are all tested before the first duplicate query, so an incomplete record is
    // refused without asking the database. The first failure ends the check.
    for (int i = 0; i < fDescricao.campos.size(); ++i)
    {
        const TCampo &c = fDescricao.campos[i];
        // A null message marks the field as optional. Text made of spaces counts as empty.
        if (c.obrigatorio && qrDados->fieldByName(QLatin1String(c.coluna)).asString().trimmed().isEmpty())
        {
            Mensagem(QString::fromUtf8(c.obrigatorio), MsgInformation);
            editores[i]->setFocus();
            return false;
        }
    }
    // A new record has no stored row to leave out of the duplicate test, so it passes nullopt; an
    // edited one passes its id, as its own text is no duplicate.
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    for (int i = 0; i < fDescricao.campos.size(); ++i)
    {
        const TCampo &c = fDescricao.campos[i];
        if (!c.duplicado)
            continue;
        const QString coluna = QLatin1String(c.coluna);
        // The test runs on the text as it will be stored.
        const QString digitado = qrDados->fieldByName(coluna).asString();
        // Units return false from tiraAcentos, so "DÚZIA" is tested with its accent; outer spaces
        // are dropped in either case.
        const QString texto = (tiraAcentos() ? fRemoveAcento(digitado) : digitado).trimmed();
        if (verifica([&] {
                return TextoDuplicado(fDescricao.tabela, coluna, texto, novo ? std::nullopt : std::optional(id));
            }))
        {
            Mensagem(QString::fromUtf8(c.duplicado), MsgInformation);
            editores[i]->setFocus();
            return false;
        }
    }
    return true;
}

bool TdfmClassificacaoProduto::podeExcluir()
{
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    for (const TReferencia &r : fDescricao.referencias)
    {
        // A table with no reference, or one whose check failed, passes on to the next; the first
        // table that does refer to the record ends the loop with its message.
        if (!verifica(
                [&] { return Referenciado(fDescricao.tabela, QLatin1String(r.tabela), QLatin1String(r.coluna), id); }))
            continue;
        // A null title selects the message form without one: brands use that form, units give a
        // title.
        if (r.titulo)
            Mensagem(QString::fromUtf8(r.mensagem), QString::fromUtf8(r.titulo), MsgInformation, lSim);
        else
            Mensagem(QString::fromUtf8(r.mensagem), MsgInformation);
        return false;
    }
    return true;
}

TdfmMarca::TdfmMarca(QWidget *parent)
    : TdfmClassificacaoProduto(
          {
              TTabelaClassificacao::Marca,
              {QStringLiteral("..::| Cadastro e Manutenção de Marcas |:.."), QStringLiteral("Marca"),
               QStringLiteral("marca"), QStringLiteral("seq_marca_id"), QStringLiteral("ma"),
               PERM_CADASTROS_MARCA_INCLUIR, PERM_CADASTROS_MARCA_ALTERAR, PERM_CADASTROS_MARCA_EXCLUIR},
              {{"mar_descricao", "Descrição:", 100, true,
                "A Descrição da Marca é um campo obrigatório! Favor informar a descrição da Marca!",
                "Já existe uma Marca cadastrada com esta Descrição!"}},
              {{"produto", "id_marca", "Existem produtos utilizando esta marca.", nullptr}},
          },
          parent)
{
    setObjectName(QStringLiteral("dfmMarca"));
    dfmMarca = this;
    tituloDados(QStringLiteral("| Dados da Marca |"));
}

// Both text fields of a unit are search filters, required and unique. A delete is checked against
// produto first, then produto_dado.
TdfmUnidadeMedida::TdfmUnidadeMedida(QWidget *parent)
    : TdfmClassificacaoProduto(
          {
              TTabelaClassificacao::UnidadeMedida,
              {QStringLiteral("..::| Cadastro e Manutenção de Unidade de Medida |:.."),
               QStringLiteral("Unidade de Medida"), QStringLiteral("unidade_medida"),
               QStringLiteral("seq_unidade_medida_id"), QStringLiteral("um"), PERM_CADASTROS_UNIDADE_MEDIDA_INCLUIR,
               PERM_CADASTROS_UNIDADE_MEDIDA_ALTERAR, PERM_CADASTROS_UNIDADE_MEDIDA_EXCLUIR},
              {{"uni_descricao", "Descrição:", 100, true,
                "A Descrição da Unidade de Medida é um campo obrigatório! Favor informar a descrição da Unidade e "
                "Medida!",
                "Já existe uma Unidade de Medida cadastrada com esta Descrição!"},
               {"uni_sigla", "Sigla:", 6, true,
                "A Sigla da Unidade de Medida é um campo obrigatório! Favor informar a sigla da Unidade e Medida!",
                "Já existe uma Unidade de Medida cadastrada com esta Sigla!"}},
              {{"produto", "id_unidade_medida",
                "Não é possível excluir esta Unidade de Medida, existe uma ou mais referência desta Unidade de Medida "
                "na "
                "tabela \"Produto\"!",
                "Atenção!!! Unidade de Medida com referência em outras tabelas."},
               {"produto_dado", "id_unidade_medida_conversao",
                "Não é possível excluir esta Unidade de Medida, existe uma ou mais referência desta Unidade de Medida "
                "na "
                "tabela \"Produto Dado\"!",
                "Atenção!!! Unidade de Medida com referência em outras tabelas."}},
          },
          parent)
{
    setObjectName(QStringLiteral("dfmUnidadeMedida"));
    dfmUnidadeMedida = this;
    tituloDados(QStringLiteral("| Dados da Unidade de Medida |"));
}

// Groups have no required field and no filter field, and just the description is tested for
// duplicates. Their reference list is empty, so podeExcluir returns true without a query.
TdfmGrupoProduto::TdfmGrupoProduto(QWidget *parent)
    : TdfmClassificacaoProduto(
          {
              TTabelaClassificacao::GrupoProduto,
              {QStringLiteral("..: Cadastro e Manutenção de Grupo de Produtos :.."), QStringLiteral("Grupo de Produto"),
               QStringLiteral("grupo_produto"), QStringLiteral("seq_grupo_produto_id"), QStringLiteral("gp"),
               PERM_PRODUTOS_GRUPO_PRODUTO_INCLUIR, PERM_PRODUTOS_GRUPO_PRODUTO_ALTERAR,
               PERM_PRODUTOS_GRUPO_PRODUTO_REMOVER},
              {{"gru_pro_descricao", "Descrição:", 100, false, nullptr,
                "Já existe um Grupo de Produto cadastrado com esta Descrição!"},
               {"gru_pro_detalhe", "Detalhe:", 500, false, nullptr, nullptr}},
              {},
          },
          parent)
{
    setObjectName(QStringLiteral("dfmGrupoProduto"));
    dfmGrupoProduto = this;
    // This logical field stands outside campos, so validaGravacao does not look at it.
    campoLogico(QStringLiteral("gru_pro_agrupa_detalhe_nfe"), QStringLiteral("Detalha NFE?"));
    pcCadastro->setTabText(0, QStringLiteral("Lista de Grupos"));
    pcCadastro->setTabText(1, QStringLiteral("Dados"));
    // Every group is listed: the search panel gives way to the grid's filter row.
    for (int i = 0; i < pnlFiltros->count(); ++i)
        if (QWidget *w = pnlFiltros->itemAt(i)->widget())
            w->hide();
    btnBuscar->hide();
    btnLimpar->hide();
    auto *linha = new QHBoxLayout;
    const auto celula = [&](const QString &nome) {
        auto *e = new QLineEdit(tsPesquisa);
        e->setObjectName(nome);
        linha->addWidget(e);
        // The list is searched again at each change, and the focus is then put back in the cell so
        // typing can go on.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            btnBuscarClick();
            e->setFocus();
        });
        return e;
    };
    edFiltroDescricao = celula(QStringLiteral("edFiltroDescricao"));
    edFiltroDetalhe = celula(QStringLiteral("edFiltroDetalhe"));
    edFiltroAgrupa = celula(QStringLiteral("edFiltroAgrupa"));
    // Adds the row below the existing ones; the span of -1 stretches it to the last column.
    pnlFiltros->addLayout(linha, pnlFiltros->rowCount(), 0, 1, -1);
    // Replaces the columns the base constructor set. agrupa_nfe is no table column: it exists
    // because this class's textoBusca selects it.
    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("gru_pro_descricao"), QStringLiteral("Descrição do Grupo"), QString(), false},
                        {QStringLiteral("gru_pro_detalhe"), QStringLiteral("Detalhe do Grupo"), QString(), false},
                        {QStringLiteral("agrupa_nfe"), QStringLiteral("Agrupa NFE ?"), QString(), false}});
    // The id stays in the model and is merely hidden from view.
    grdDados->setColumnHidden(0, true);
}

QString TdfmGrupoProduto::textoBusca(TDBParams &params)
{
    // The condition 0 = 0 is a neutral start, so each filled cell can append its own AND.
    QString sql = QStringLiteral("SELECT gp.*, CASE WHEN gp.gru_pro_agrupa_detalhe_nfe THEN 'SIM' ELSE 'NÃO' END AS "
                                 "agrupa_nfe FROM grupo_produto gp WHERE 0 = 0");
    // The third cell repeats the CASE expression because SQL does not let WHERE use the alias
    // agrupa_nfe. Typing "S" there keeps the groups shown as SIM.
    const std::pair<QLineEdit *, const char *> celulas[] = {
        {edFiltroDescricao, "gp.gru_pro_descricao"},
        {edFiltroDetalhe, "gp.gru_pro_detalhe"},
        {edFiltroAgrupa, "CASE WHEN gp.gru_pro_agrupa_detalhe_nfe THEN 'SIM' ELSE 'NÃO' END"}};
    int n = 0;
    for (const auto &[e, coluna] : celulas)
    {
        if (e->text().isEmpty())
            continue;
        // Numbers go to filled cells alone: with the first and third filled, the parameters are f0
        // and f1. The name in the text and the one appended to params must agree.
        const QString p = QStringLiteral("f%1").arg(n++);
        // Both sides pass through to_ascii to be compared in the same form, and ILIKE ignores
        // case: "be" becomes "be%" and finds "BEBIDAS".
        sql += QStringLiteral(" AND to_ascii(%1, 'latin1') ILIKE to_ascii(:%2, 'latin1')")
                   .arg(QString::fromUtf8(coluna), p);
        params.append({p, e->text() + QLatin1Char('%')});
    }
    return sql;
}

void TdfmMarca::stDados()
{
    TdfmClassificacaoProduto::stDados();
    // Must follow the base call, so that it has the last word on the button.
    btnExcluir->setEnabled(true);
}

QString TdfmMarca::perguntaLocalizar(const QString &rotulo) const
{
    return QStringLiteral("Entre com o ") + rotulo + QStringLiteral(" da Marca: ");
}

bool TdfmGrupoProduto::gravaRegistro()
{
    // The success message waits for the base to report the record as stored; a refusal returns
    // without it.
    if (!TdfmClassificacaoProduto::gravaRegistro())
        return false;
    Mensagem(QStringLiteral("Grupo Cadastrado com Sucesso!"), MsgInformation);
    return true;
}
