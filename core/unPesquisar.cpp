// unPesquisar: generic look-up window and its presets.
#include "core/unPesquisar.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "core/unDM.h"
#include "core/uMensagem.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

QPointer<TdfmPesquisar> dfmPesquisar;
std::function<int(TdfmPesquisar *)> TdfmPesquisar::exibe = [](TdfmPesquisar *p) { return p->exec(); };

namespace
{
// The filter row: a cell matches when it begins with the typed text, ignoring case; "%" first finds it anywhere.
class TFiltroLinha : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFiltro(int coluna, const QString &texto)
    {
        if (fFiltros.size() <= coluna)
            fFiltros.resize(coluna + 1);
        fFiltros[coluna] = texto;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex &pai) const override
    {
        for (int c = 0; c < fFiltros.size(); ++c)
        {
            QString f = fFiltros[c];
            if (f.isEmpty())
                continue;
            const QVariant v = sourceModel()->index(linha, c, pai).data();
            if (v.isNull() || v.toString().isEmpty())
                return false;
            const QString t = v.toString();
            if (f.startsWith(QLatin1Char('%')))
            {
                f.remove(0, 1);
                if (!t.contains(f, Qt::CaseInsensitive))
                    return false;
            }
            else if (!t.startsWith(f, Qt::CaseInsensitive))
            {
                return false;
            }
        }
        return true;
    }

public:
    bool pintaInativos = false;

    QVariant data(const QModelIndex &i, int role) const override
    {
        if (pintaInativos && (role == Qt::BackgroundRole || role == Qt::ForegroundRole))
        {
            const auto *m = static_cast<const TDatasetModel *>(sourceModel());
            const int coluna = m->query()->fieldIndex(QStringLiteral("pro_ativo"));
            if (coluna >= 0 && !m->query()->value(mapToSource(i).row(), coluna).toBool())
                return role == Qt::BackgroundRole ? QColor(255, 102, 102) : QColor(Qt::black);
        }
        return QSortFilterProxyModel::data(i, role);
    }

private:
    QVector<QString> fFiltros;
};

// Accent- and case-insensitive "contains" of one column against the typed text.
QString casa(const QString &coluna)
{
    return QStringLiteral("to_ascii(CAST(%1 AS text), 'latin1') ILIKE to_ascii(:texto, 'latin1')").arg(coluna);
}

// The product presets: upper case, accents significant.
QString casaProduto(const QString &coluna)
{
    return QStringLiteral("UPPER(%1) LIKE UPPER(:texto)").arg(coluna);
}

TDBParams usuarioLogado()
{
    return {{QStringLiteral("usuario"), DM ? DM->getUserID() : 0}};
}

const QString contaDescricao = QStringLiteral("COALESCE(cb.con_ban_agencia, '') || ' ' || COALESCE(cb.con_ban_conta, "
                                              "'') || ' ' || COALESCE(cb.con_ban_titular, '')");

struct TLayout
{
    const char *preset;
    QVector<int> larguras; // from the first column; 0 hides it
    QVector<int> ocultas;  // zero-based
    bool larguraAutomatica;
    int moeda = -1; // zero-based column shown as currency
};

const QVector<TLayout> &layouts()
{
    static const QVector<TLayout> l = {
        {"Pesquisar_Romaneio", {150, 100, 160, 250, 80, 200}, {6, 7, 8, 9}, false},
        {"Pesquisar_Romaneio_Estorno", {150, 100, 100, 200, 120, 120}, {6, 7, 8}, false, 5},
        {"Pesquisar_Entrada", {200, 100, 100, 120, 250, 120}, {6, 7, 8, 9}, false},
        {"Pesquisar_Municipio", {100, 600, 100}, {}, false},
        {"Pesquisar_Pessoa_Animal", {10, 600}, {3, 4}, true},
        {"Pesquisar_Pessoa", {75, 290, 290, 130}, {}, false},
        {"Pesquisar_produto_movimento", {0, 55, 65, 75, 75}, {0}, true},
    };
    return l;
}
} // namespace

TdfmPesquisar::TdfmPesquisar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmPesquisar"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    dfmPesquisar = this;
    qrDados = new TDBQuery(DM ? DM->unConnAux : nullptr, this);
    modelo = new TDatasetModel(qrDados, this);
    filtro = new TFiltroLinha(this);
    filtro->setSourceModel(modelo);

    auto *layout = new QVBoxLayout(this);
    auto *aviso =
        new QLabel(QStringLiteral("Utilize % antes do filtro se precisar pesquisar em qualquer parte dos dados!"));
    QFont f = aviso->font();
    f.setBold(true);
    aviso->setFont(f);
    layout->addWidget(aviso);
    auto *linhaFiltro = new QHBoxLayout;
    linhaFiltro->setObjectName(QStringLiteral("linhaFiltro"));
    layout->addLayout(linhaFiltro);
    grid = new QTableView;
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(filtro);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTextElideMode(Qt::ElideRight);
    grid->setAlternatingRowColors(true);
    grid->setSortingEnabled(true);
    grid->installEventFilter(this);
    layout->addWidget(grid, 1);
    mmoTexto = new QPlainTextEdit;
    mmoTexto->setObjectName(QStringLiteral("mmoTexto"));
    mmoTexto->setReadOnly(true);
    mmoTexto->setMaximumHeight(60);
    mmoTexto->setStyleSheet(QStringLiteral("background-color: #ffffe1"));
    layout->addWidget(mmoTexto);
    auto *botoes = new QHBoxLayout;
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"));
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(900, 500);

    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmPesquisar::SetCodigo);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &QTableView::doubleClicked, this, &TdfmPesquisar::SetCodigo);
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex &i) { defineValor(i.column()); });
    connect(grid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int c, Qt::SortOrder) { defineValor(c); });
}

bool PesquisaEscolhe(const std::function<void(TdfmPesquisar &)> &preset, QString &codigo, QString &nome,
                     QWidget *parent)
{
    TdfmPesquisar p(parent);
    preset(p);
    if (p.result() != QDialog::Accepted)
        return false;
    codigo = p.CodigoSelecionado;
    nome = p.qrDados->fieldCount() > 1 ? p.qrDados->field(1).asString() : QString();
    return true;
}

bool PesquisaPreenche(const std::function<void(TdfmPesquisar &)> &preset, int &id, QLineEdit *edit, QWidget *parent)
{
    QString codigo, nome;
    const bool escolheu = PesquisaEscolhe(preset, codigo, nome, parent);
    id = escolheu ? codigo.toInt() : 0;
    edit->setText(escolheu ? nome : QString());
    return escolheu;
}

void TdfmPesquisar::gridDBTableView1CustomDrawCell()
{
    static_cast<TFiltroLinha *>(filtro)->pintaInativos = true;
}

void TdfmPesquisar::defineValor(int coluna)
{
    CampoValor = coluna;
    const QModelIndex atual = grid->currentIndex();
    mmoTexto->setPlainText(atual.isValid() ? filtro->index(atual.row(), CampoValor).data().toString() : QString());
}

void TdfmPesquisar::ExecutaSQL(const QString &sql, const QStringList &valores, const TDBParams &fixos)
{
    qrDados->setSQL(sql);
    qrDados->clearParams();
    QStringList nomes;
    static const QRegularExpression parametro(QStringLiteral("(?<!:):([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = parametro.globalMatch(sql); it.hasNext();)
    {
        const QString nome = it.next().captured(1);
        if (!nomes.contains(nome))
            nomes << nome;
    }
    int i = 0;
    for (const QString &nome : nomes)
    {
        const auto fixo = std::find_if(fixos.begin(), fixos.end(), [&](const TDBParam &p) { return p.name == nome; });
        if (fixo != fixos.end())
        {
            qrDados->setParam(nome, fixo->value);
            continue;
        }
        qrDados->setParam(nome, valores.isEmpty() ? QStringLiteral("%")
                                                  : QLatin1Char('%') + valores.value(i) + QLatin1Char('%'));
        ++i;
    }
    // A failure must not discard a transaction the caller holds open on the connection.
    try
    {
        std::optional<TDBSavepoint> protecao;
        if (qrDados->connection())
            protecao.emplace(*qrDados->connection());
        qrDados->open();
        if (protecao)
            protecao->release();
    }
    catch (const std::exception &e)
    {
        fPreset.clear();
        Mensagem(TextoErro(e), MsgInformation);
        setResult(0);
        return;
    }
    AjustarGrid_CXGrid();
    exibe(this);
}

void TdfmPesquisar::AjustarGrid_CXGrid()
{
    QLayout *linha = findChild<QHBoxLayout *>(QStringLiteral("linhaFiltro"));
    qDeleteAll(filtros);
    filtros.clear();
    for (int c = 0; c < modelo->columnCount(); ++c)
    {
        auto *e = new QLineEdit;
        e->setObjectName(QStringLiteral("filtro%1").arg(c));
        e->setPlaceholderText(modelo->headerData(c, Qt::Horizontal).toString());
        e->setToolTip(QStringLiteral("Clique aqui para filtrar"));
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this,
                [this, c](const QString &t) { static_cast<TFiltroLinha *>(filtro)->setFiltro(c, t); });
        linha->addWidget(e);
        filtros.append(e);
    }
    QHeaderView *h = grid->horizontalHeader();
    for (int c = 0; c < modelo->columnCount(); ++c)
        grid->setColumnHidden(c, false);
    const auto achado = std::find_if(layouts().begin(), layouts().end(),
                                     [this](const TLayout &l) { return fPreset == QLatin1String(l.preset); });
    if (achado == layouts().end())
    {
        h->setSectionResizeMode(QHeaderView::Stretch);
        return;
    }
    h->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < achado->larguras.size() && c < modelo->columnCount(); ++c)
        if (achado->larguras[c] > 0)
            grid->setColumnWidth(c, achado->larguras[c]);
    for (int c : achado->ocultas)
        grid->setColumnHidden(c, true);
    if (achado->larguraAutomatica)
        h->setSectionResizeMode(QHeaderView::Stretch);
}

void TdfmPesquisar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (CampoValor == 0)
        CampoValor = 1;
    fPreset.clear();
    if (TamanhoColuna0 > 0)
        grid->setColumnWidth(0, TamanhoColuna0);
    TamanhoColuna0 = 0;
    if (CampoValor < filtros.size())
    {
        // The value column sorted descending, except for persons, which keep the query's order.
        if (modulo_pesquisa != QLatin1String("pessoa"))
            grid->sortByColumn(CampoValor, Qt::DescendingOrder);
        else
            filtro->sort(-1);
        filtros[CampoValor]->setFocus();
    }
    if (filtro->rowCount() > 0)
        grid->setCurrentIndex(filtro->index(0, CampoValor));
    defineValor(CampoValor);
    grid->setFocus();
}

void TdfmPesquisar::SetCodigo()
{
    const QModelIndex atual = grid->currentIndex().isValid() ? grid->currentIndex() : filtro->index(0, 0);
    if (filtro->rowCount() == 0 || !atual.isValid())
        return;
    qrDados->setRecNo(filtro->mapToSource(atual).row());
    CodigoSelecionado = qrDados->fieldCount() > 0 ? qrDados->field(0).asString() : QString();
    done(QDialog::Accepted);
}

void TdfmPesquisar::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F3)
        return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        SetCodigo();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TdfmPesquisar::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress)
    {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        {
            SetCodigo();
            return true;
        }
    }
    if (o == grid && e->type() == QEvent::FocusIn)
        defineValor(CampoValor);
    return QDialog::eventFilter(o, e);
}

void TdfmPesquisar::pesquisaTexto(const QString &sql, const QString &texto, const TDBParams &fixos)
{
    ExecutaSQL(sql, texto.isEmpty() ? QStringList() : QStringList{texto}, fixos);
}

// ---- presets ---------------------------------------------------------------------------------------------------

void TdfmPesquisar::Pesquisar_Operacao_Documentos(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", ope_descricao AS \"Descrição\" FROM operacao WHERE ") +
                      casa(QStringLiteral("ope_descricao")) + QStringLiteral(" AND id IN (1, 2, 3, 4, 12)"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Operacao_Fiscal(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", ope_descricao AS \"Descrição\" FROM operacao WHERE ") +
                      casa(QStringLiteral("ope_descricao")) + QStringLiteral(" AND id_tipo_operacao IN (29, 33)"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Operacao(const QString &texto)
{
    Pesquisar_Operacao_Fiscal(texto);
}

void TdfmPesquisar::Pesquisar_Tipo_Operacao(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT id AS \"Código\", tip_ope_descricao AS \"Descrição\" FROM tipo_operacao WHERE ") +
            casa(QStringLiteral("tip_ope_descricao")),
        texto);
}

void TdfmPesquisar::Pesquisar_Conta_Banco(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT cb.id AS \"Codigo\", substr(%1, 1, 150) AS \"Descrição\", cb.id_empresa AS "
                                 "\"Codigo da Empresa\" FROM conta_banco cb WHERE ")
                          .arg(contaDescricao) +
                      casa(QStringLiteral("cb.con_ban_titular")) +
                      QStringLiteral(" AND cb.id_empresa IN (SELECT id_empresa FROM usuario_empresa WHERE id_usuario = "
                                     ":usuario)"),
                  texto, usuarioLogado());
}

void TdfmPesquisar::Pesquisar_Caixa_Conta_Banco(const QString &)
{
    ExecutaSQL(
        QStringLiteral("SELECT c.id AS \"CAIXA\", cb.id AS \"CODIGO BANCO\", 'Nº ' || c.cai_numero || ' / CONTA: ' "
                       "|| %1 AS \"DESCRIÇÃO\", c.cai_abertura_data_hora AS \"ABERTURA\" FROM caixa c "
                       "JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN empresa e ON e.id = cb.id_empresa "
                       "WHERE c.cai_fechamento_data_hora IS NULL AND e.emp_ativa AND cb.id IN "
                       "(SELECT id_conta_banco FROM usuario_conta_banco WHERE id_usuario = :usuario)")
            .arg(contaDescricao),
        {}, usuarioLogado());
}

void TdfmPesquisar::Pesquisar_Documento(bool comProdutoAgenda)
{
    QString sql = QStringLiteral(
        "SELECT d.doc_numero AS \"DOCUMENTO\", e.emp_nome AS \"Empresa\", p.pes_nome AS \"Cliente\", "
        "CAST(d.doc_emissao_data_hora AS date) AS \"Emissao\", d.id AS \"Código do Documento\" FROM documento d "
        "JOIN (SELECT DISTINCT id_documento, id_pessoa_atendimento FROM documento_atendimento) da ON da.id_documento = "
        "d.id "
        "JOIN empresa e ON e.id = d.id_empresa JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco "
        "JOIN pessoa p ON p.id = pe.id_pessoa WHERE d.id_operacao = 1 AND d.doc_conferido "
        "AND NOT COALESCE(d.doc_cancelado, false) AND EXISTS (SELECT 1 FROM documento_parcela dp WHERE dp.id_documento "
        "= d.id)");
    if (comProdutoAgenda)
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM documento_produto dp JOIN produto_dado pd ON pd.id_produto = dp.id_produto "
            "WHERE dp.id_documento = d.id AND EXISTS (SELECT 1 FROM produto_servico_agenda psa WHERE psa.id_produto = "
            "dp.id_produto) AND (SELECT count(*) FROM agenda_produto ap JOIN agenda a ON a.id = ap.id_agenda "
            "WHERE ap.id_documento = d.id AND ap.id_produto = dp.id_produto AND a.id_pessoa_propriedade IS NOT "
            "DISTINCT "
            "FROM dp.id_pessoa_propriedade AND a.age_state = 0) <> COALESCE(pd.pro_dad_numero_usos, 0))");
    ExecutaSQL(sql + QStringLiteral(" ORDER BY d.doc_emissao_data_hora, d.id"));
}

void TdfmPesquisar::Pesquisar_Cidade(const QString &texto, const QString &uf)
{
    pesquisaTexto(
        QStringLiteral("SELECT c.id AS \"Código\", c.cid_nome AS \"Nome da Cidade\", u.uf_sigla AS \"UF\" "
                       "FROM cidade c LEFT JOIN uf u ON u.id = c.id_uf WHERE ") +
            casa(QStringLiteral("c.cid_nome")) +
            QStringLiteral(" AND (:uf = '' OR u.uf_sigla = :uf OR CAST(u.id AS text) = :uf) ORDER BY c.cid_nome"),
        texto, {{QStringLiteral("uf"), uf.trimmed()}});
}

void TdfmPesquisar::Pesquisar_produto_movimento(const QString &texto)
{
    fPreset = QStringLiteral("Pesquisar_produto_movimento");
    CampoValor = 4;
    pesquisaTexto(
        QStringLiteral("SELECT id AS \"ID\", pro_codigo AS \"Código\", pro_cean AS \"Barras\", "
                       "pro_codigo_fabricante AS \"Fabricante\", pro_descricao AS \"Descrição\" FROM produto WHERE ") +
            casaProduto(QStringLiteral("pro_descricao")) + QStringLiteral(" ORDER BY pro_descricao"),
        texto);
}

void TdfmPesquisar::Pesquisar_produto(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT id AS \"ID\", pro_codigo AS \"Código\", pro_descricao AS \"Descrição\", pro_ativo "
                       "FROM produto WHERE ") +
            casaProduto(QStringLiteral("pro_descricao")) + QStringLiteral(" ORDER BY pro_descricao"),
        texto);
}

void TdfmPesquisar::Pesquisar_partida(const QString &produto)
{
    if (produto.trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Produto, não informado."), MsgInformation);
        return;
    }
    ExecutaSQL(
        QStringLiteral("SELECT id AS \"Código\", CASE WHEN COALESCE(pro_lot_partida, '') = '' THEN 'PADRÃO' ELSE "
                       "pro_lot_partida END AS \"Partida\" FROM produto_lote WHERE id_produto = :produto"),
        {}, {{QStringLiteral("produto"), produto.trimmed().toInt()}});
}

void TdfmPesquisar::Pesquisar_local_produto(const QString &)
{
    ExecutaSQL(QStringLiteral(
        "SELECT l.id AS \"Código\", l.loc_pro_nome_local AS \"Local\", e.emp_nome AS \"Empresa\" FROM local_produto l "
        "LEFT JOIN empresa e ON e.id = l.id_empresa"));
}

void TdfmPesquisar::Pesquisar_lote_produto(int produto)
{
    ExecutaSQL(
        QStringLiteral(
            "SELECT pl.id AS \"Código\", 'CFOP:' || COALESCE(CAST(pl.pro_lot_cfop AS text), '0') || ' PAR:' || "
            "COALESCE(pl.pro_lot_partida, '') || ' LOTE:' || COALESCE(pl.pro_lot_lote, '') || ' VCTO:' || "
            "COALESCE(CAST(pl.pro_lot_validade AS text), '') AS \"Lote\", "
            "COALESCE((SELECT CAST(ni.nnf AS bigint) FROM liga_documento_nfe l JOIN nfe_ide ni ON ni.id_nfe = l.id_nfe "
            "WHERE l.id_documento = pl.id_documento_entrada ORDER BY l.id LIMIT 1), 0) AS \"NF-e Entrada\" "
            "FROM produto_lote pl WHERE pl.id_produto = :produto"),
        {}, {{QStringLiteral("produto"), produto}});
}

void TdfmPesquisar::Pesquisar_Pessoa_Animal()
{
    fPreset = QStringLiteral("Pesquisar_Pessoa_Animal");
    ExecutaSQL(
        QStringLiteral("SELECT pp.id AS \"Código\", p.pes_nome AS \"Proprietário\", pp.pes_pro_nome AS \"Animal\", "
                       "(SELECT min(pe.id) FROM pessoa_endereco pe WHERE pe.id_pessoa = p.id AND pe.pes_end_ativo) AS "
                       "\"id_pessoa_endereco\", "
                       "p.id AS \"id_pessoa\" FROM pessoa p LEFT JOIN pessoa_propriedade pp ON pp.id_pessoa = p.id "
                       "ORDER BY p.pes_nome, pp.pes_pro_nome"));
}

void TdfmPesquisar::Pesquisar_Pessoa_Endereco(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral(
            "SELECT pe.id AS \"CÓDIGO ENDEREÇO\", p.pes_nome AS \"NOME PESSOA\", ti.tab_ite_nome AS \"TIPO ENDERECO\", "
            "substr(COALESCE(pe.pes_end_endereco, '') || ', Nº ' || COALESCE(pe.pes_end_numero, '') || ', ' || "
            "COALESCE(pe.pes_end_bairro, '') || ', ' || COALESCE(c.cid_nome, '') || ' - ' || COALESCE(u.uf_sigla, ''), "
            "1, 250) "
            "AS \"ENDEREÇO\" FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa = p.id AND pe.pes_end_ativo "
            "LEFT JOIN tabela_item ti ON ti.id = pe.id_ti_tipo_endereco LEFT JOIN cidade c ON c.id = pe.id_cidade "
            "LEFT JOIN uf u ON u.id = c.id_uf WHERE ") +
            casa(QStringLiteral("p.pes_nome")) + QStringLiteral(" ORDER BY p.pes_nome"),
        texto);
}

void TdfmPesquisar::Pesquisar_Contador(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", con_nome AS \"Nome do Contador\" FROM contador WHERE ") +
                      casa(QStringLiteral("con_nome")) + QStringLiteral(" ORDER BY con_nome"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Banco(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", ban_descricao AS \"Banco\" FROM banco WHERE ") +
                      casa(QStringLiteral("ban_descricao")) + QStringLiteral(" ORDER BY ban_descricao"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Servico_Agenda(int produto, bool filtraProduto)
{
    QString sql =
        QStringLiteral("SELECT s.id AS \"Código\", s.ser_age_descricao AS \"Serviço da Agenda\" FROM servico_agenda s");
    TDBParams fixos;
    if (filtraProduto)
    {
        sql +=
            QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM produto_servico_agenda psa WHERE psa.id_servico_agenda = "
                           "s.id AND psa.id_produto = :produto)");
        fixos.append({QStringLiteral("produto"), produto});
    }
    ExecutaSQL(sql + QStringLiteral(" ORDER BY s.ser_age_descricao"), {}, fixos);
}

void TdfmPesquisar::Pesquisar_Empresa()
{
    ExecutaSQL(
        QStringLiteral("SELECT e.id AS \"Código\", e.emp_nome AS \"Razão Social\", e.emp_fantasia AS \"Fantasia\", "
                       "e.emp_cnpj AS \"C.N.P.J.      \" FROM empresa e WHERE e.emp_ativa AND (EXISTS (SELECT 1 FROM "
                       "usuario WHERE id = :usuario AND usr_master) OR e.id IN (SELECT id_empresa FROM "
                       "usuario_empresa WHERE id_usuario = :usuario)) ORDER BY e.emp_nome"),
        {}, usuarioLogado());
}

// The master test reads the logged-in user as in Pesquisar_Empresa.
void TdfmPesquisar::Pesquisar_Empresa_Monitor()
{
    Pesquisar_Empresa();
}

void TdfmPesquisar::Pesquisar_Conta_Boleto()
{
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", con_ban_bol_descricao AS \"Descrição\" FROM conta_banco_boleto "
                              "ORDER BY con_ban_bol_descricao"));
}

void TdfmPesquisar::Pesquisar_Veiculo()
{
    setWindowTitle(QStringLiteral("SELECIONE O VEICULO DE TRANSPORTE"));
    ExecutaSQL(
        QStringLiteral("SELECT id AS \"Código\", vei_tra_descricao AS \"Apelido\", vei_tra_placa AS \"Placa\" FROM "
                       "veiculo_transporte ORDER BY vei_tra_descricao"));
}

void TdfmPesquisar::Pesquisar_Condutor()
{
    setWindowTitle(QStringLiteral("SELECIONE O CONDUTOR DO VEÍCULO"));
    ExecutaSQL(QStringLiteral(
        "SELECT id AS \"Código\", vei_con_nome AS \"Nome\", vei_con_cpf AS \"CPF\" FROM veiculo_condutor "
        "ORDER BY vei_con_nome"));
}

void TdfmPesquisar::Pesquisar_Estado()
{
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", uf_nome AS \"Descrição\" FROM uf ORDER BY uf_nome"));
}

void TdfmPesquisar::Pesquisar_SubGrupoNCM(int grupo)
{
    ExecutaSQL(
        QStringLiteral("SELECT id AS \"CÓDIGO\", ncm_subgrupo_descricao AS \"DESCRIÇÃO\" FROM ncm_subgrupo WHERE "
                       "id_ncm_grupo = :grupo ORDER BY ncm_subgrupo_descricao"),
        {}, {{QStringLiteral("grupo"), grupo}});
}

void TdfmPesquisar::Pesquisar_Genero(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT id AS \"Código\", gen_descricao AS \"Nome do Gênero\" FROM genero_produto WHERE ") +
            casa(QStringLiteral("gen_descricao")) + QStringLiteral(" ORDER BY gen_descricao"),
        texto);
}

void TdfmPesquisar::Pesquisar_Status(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", status_descricao AS \"Descrição\" FROM status WHERE ") +
                      casa(QStringLiteral("status_descricao")) + QStringLiteral(" ORDER BY status_descricao"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Marca(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", mar_descricao AS \"Nome da Marca\" FROM marca WHERE ") +
                      casa(QStringLiteral("mar_descricao")) + QStringLiteral(" ORDER BY mar_descricao"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Grupo_Produto(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT id AS \"Código\", gru_pro_descricao AS \"Descrição do Produto\" FROM grupo_produto "
                       "WHERE ") +
            casa(QStringLiteral("gru_pro_descricao")) + QStringLiteral(" ORDER BY trim(gru_pro_descricao)"),
        texto);
}

void TdfmPesquisar::Pesquisar_Grupo_Produto_Com_Servico()
{
    ExecutaSQL(
        QStringLiteral("SELECT g.id AS \"Código\", trim(g.gru_pro_descricao) AS \"Descrição\" FROM grupo_produto g "
                       "WHERE EXISTS (SELECT 1 FROM produto p WHERE p.id_grupo_produto = g.id AND p.pro_servico) "
                       "ORDER BY 2"));
}

void TdfmPesquisar::Pesquisar_GRUPO_NCM(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT id AS \"CÓDIGO\", ncm_grupo_descricao AS \"DESCRIÇÃO\" FROM ncm_grupo WHERE ") +
            casa(QStringLiteral("ncm_grupo_descricao")) + QStringLiteral(" ORDER BY ncm_grupo_descricao"),
        texto);
}

void TdfmPesquisar::Pesquisar_CFOP(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT cfop_codigo AS \"Código\", cfop_descricao AS \"Descrição\" FROM cfop WHERE ") +
                      casa(QStringLiteral("cfop_codigo")) + QStringLiteral(" ORDER BY cfop_codigo"),
                  texto);
}

void TdfmPesquisar::Pesquisar_CEST(const QString &texto)
{
    TamanhoColuna0 = 1000;
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", ces_cest AS \"CEST\", ces_ncm AS \"NCM\", ces_descricao AS "
                                 "\"Descrição do CEST\" FROM cest WHERE ") +
                      casa(QStringLiteral("ces_descricao")) + QStringLiteral(" ORDER BY ces_descricao"),
                  texto);
}

void TdfmPesquisar::Pesquisar_NCM(const QString &texto)
{
    TamanhoColuna0 = 1000;
    pesquisaTexto(
        QStringLiteral("SELECT substr(CAST(id AS text), 1, 8) AS \"Código\", ncm_descricao AS \"Descrição do NCM\" "
                       "FROM ncm WHERE ") +
            casa(QStringLiteral("ncm_descricao")) + QStringLiteral(" ORDER BY ncm_descricao"),
        texto);
}

void TdfmPesquisar::Pesquisar_NCM_Regra(int grupo, int subgrupo)
{
    TamanhoColuna0 = 1000;
    ExecutaSQL(
        QStringLiteral("SELECT id AS \"CÓDIGO\", ncm_descricao AS \"DESCRIÇÃO\" FROM ncm WHERE id_ncm_grupo = :grupo "
                       "AND id_ncm_subgrupo = :subgrupo ORDER BY ncm_descricao"),
        {}, {{QStringLiteral("grupo"), grupo}, {QStringLiteral("subgrupo"), subgrupo}});
}

void TdfmPesquisar::Pesquisar_Pais(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", pai_descricao AS \"Nome do País\" FROM pais WHERE ") +
                      casa(QStringLiteral("pai_descricao")) + QStringLiteral(" ORDER BY pai_descricao"),
                  texto);
}

void TdfmPesquisar::Pesquisar_TipoProduto(const QString &texto)
{
    pesquisaTexto(QStringLiteral("SELECT id AS \"Código\", tip_descricao AS \"Descrição do Tipo do Produto\" FROM "
                                 "tipo_produto WHERE ") +
                      casa(QStringLiteral("tip_descricao")) + QStringLiteral(" ORDER BY tip_descricao"),
                  texto);
}

void TdfmPesquisar::Pesquisar_Usuario()
{
    ExecutaSQL(
        QStringLiteral("SELECT id AS \"Código\", usr_login AS \"Nome do Usuário\" FROM usuario ORDER BY usr_nome"));
}

void TdfmPesquisar::Pesquisar_Pessoa_Extrato(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT p.id AS \"Código\", p.pes_nome AS \"Razão Social\", p.pes_fantasia AS \"Fantasia\", "
                       "p.pes_cnpj AS \"CNPJ\" FROM pessoa p WHERE EXISTS (SELECT 1 FROM extrato x WHERE "
                       "x.id_pessoa = p.id) AND ") +
            casa(QStringLiteral("p.pes_nome")),
        texto);
}

void TdfmPesquisar::Pesquisar_Funcionario(const QString &)
{
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Funcionário\" FROM pessoa WHERE pes_funcionario "
                              "ORDER BY pes_nome"));
}

void TdfmPesquisar::Pesquisar_Funcionario_Vendedor()
{
    ExecutaSQL(
        QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Funcionário\" FROM pessoa WHERE pes_funcionario AND "
                       "pes_vendedor ORDER BY pes_nome"));
}

void TdfmPesquisar::Pesquisar_Vendedor(const QString &texto)
{
    pesquisaTexto(
        QStringLiteral("SELECT p.id AS \"Código da Pessoa\", p.pes_nome AS \"Vendedor\" FROM pessoa p WHERE EXISTS "
                       "(SELECT 1 FROM documento_atendimento da WHERE da.id_pessoa_atendimento = p.id) AND ") +
            casa(QStringLiteral("p.pes_nome")),
        texto);
}

void TdfmPesquisar::Pesquisar_Municipio(const QString &uf)
{
    fPreset = QStringLiteral("Pesquisar_Municipio");
    ExecutaSQL(
        QStringLiteral(
            "SELECT c.id AS \"Código\", c.cid_nome AS \"Cidade\", u.uf_sigla AS \"UF\" FROM cidade c LEFT JOIN uf u "
            "ON u.id = c.id_uf WHERE (:uf = '' OR u.uf_sigla = :uf OR CAST(u.id AS text) = :uf) "
            "ORDER BY c.cid_nome"),
        {}, {{QStringLiteral("uf"), uf.trimmed()}});
}

void TdfmPesquisar::Pesquisar_Pessoa(const QString &)
{
    fPreset = QStringLiteral("Pesquisar_Pessoa");
    modulo_pesquisa = QStringLiteral("pessoa");
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Razão Social\", pes_fantasia AS \"Fantasia\", "
                              "COALESCE(NULLIF(pes_cnpj, ''), pes_cpf) AS \"CPF/CNPJ\" FROM pessoa ORDER BY pes_nome"));
}

// The installed receivables function takes a kind, a condition, a rate and two dates: the open and partly paid
// receivables are listed through it when it exists, else straight from receber.
void TdfmPesquisar::Pesquisar_Pessoa_Receber(const QString &)
{
    const bool funcao =
        DM && !DM->unConnAux->exec(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = 'fn_financeiro'")).isEmpty();
    if (funcao)
    {
        ExecutaSQL(
            QStringLiteral("SELECT emp_nome AS \"Empresa\", pes_nome AS \"Nome\", rec_numero AS \"Documento\", "
                           "rec_emissao AS \"Emissão\", rec_vencimento AS \"Vencimento\", rec_valor AS \"Valor\", "
                           "id AS \"Código\", id_empresa AS \"Código Empresa\", id_pessoa AS \"Código Pessoa\" "
                           "FROM fn_financeiro('R', '', 0.0) WHERE status IN (2, 3)"));
        return;
    }
    ExecutaSQL(
        QStringLiteral("SELECT e.emp_nome AS \"Empresa\", p.pes_nome AS \"Nome\", r.rec_numero AS \"Documento\", "
                       "r.rec_emissao AS \"Emissão\", r.rec_vencimento AS \"Vencimento\", r.rec_valor AS \"Valor\", "
                       "r.id AS \"Código\", r.id_empresa AS \"Código Empresa\", r.id_pessoa AS \"Código Pessoa\" "
                       "FROM receber r JOIN empresa e ON e.id = r.id_empresa JOIN pessoa p ON p.id = r.id_pessoa "
                       "WHERE r.rec_exclusao IS NULL AND NOT COALESCE(r.rec_inativo, false)"));
}

void TdfmPesquisar::Pesquisar_Agronomo(const QString &)
{
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", agr_nome AS \"Agrônomo\" FROM agronomo"));
}

void TdfmPesquisar::Pesquisar_Pessoa_Fornecedor(const QString &)
{
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Razão Social\", pes_fantasia AS \"Fantasia\", "
                              "pes_cnpj AS \"CNPJ\" FROM pessoa WHERE pes_fornecedor"));
}

void TdfmPesquisar::Pesquisar_Pessoa_Fornecedor_Transportadora(const QString &)
{
    ExecutaSQL(QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Razão Social\", pes_fantasia AS \"Fantasia\", "
                              "pes_cnpj AS \"CNPJ\" FROM pessoa WHERE pes_fornecedor AND pes_transportadora"));
}

// The links of services to companies live in servico_empresa, which the schema upgrader leaves to the NFS-e
// windows; without it no service is linked to any company.
void TdfmPesquisar::Pesquisar_Servicos(const QString &empresa)
{
    const bool ligacoes = DM && DM->ExisteTabelaFB(QStringLiteral("servico_empresa"));
    ExecutaSQL(
        QStringLiteral("SELECT s.id, s.ser_codigo AS \"Código\", s.ser_descricao AS \"Descrição\" FROM servicos s "
                       "WHERE ") +
            (ligacoes ? QStringLiteral("s.id IN (SELECT id_servico FROM servico_empresa WHERE id_empresa = :empresa)")
                      : QStringLiteral("CAST(:empresa AS integer) IS NULL")),
        {}, {{QStringLiteral("empresa"), empresa.trimmed().toInt()}});
}

void TdfmPesquisar::Pesquisar_Itens_Salvo_Venda()
{
    ExecutaSQL(
        QStringLiteral("SELECT id, arq_nome, arq_data_hora FROM arquivo WHERE id_tipo_arquivo = 6 AND "
                       "to_ascii(arq_nome_tela, 'latin1') = to_ascii(:tela, 'latin1') ORDER BY arq_data_hora DESC"),
        {}, {{QStringLiteral("tela"), QStringLiteral("Tela de Venda Rápida")}});
}

namespace
{
// A sale or an entry with its linked fiscal documents, one row per link.
QString romaneio(int operacao, const QString &nfe, const QString &data, const QString &pessoa)
{
    return QStringLiteral(
               "SELECT e.emp_nome AS \"Empresa\", d.doc_numero AS \"Documento\", ni.nnf AS \"%2\", "
               "d.doc_emissao_data_hora "
               "AS \"%3\", p.pes_nome || CASE WHEN COALESCE(d.doc_nome_comprador, '') <> '' THEN ' - ' || "
               "d.doc_nome_comprador ELSE '' END AS \"%4\", d.doc_total AS \"Total\", (SELECT v.pes_nome FROM "
               "documento_atendimento da JOIN pessoa v ON v.id = da.id_pessoa_atendimento WHERE da.id_documento = d.id "
               "ORDER BY da.id LIMIT 1) AS \"Vendedor\", d.id, d.id_empresa, d.id_pessoa_endereco, pe.id_pessoa "
               "FROM documento d JOIN empresa e ON e.id = d.id_empresa JOIN pessoa_endereco pe ON pe.id = "
               "d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa LEFT JOIN liga_documento_nfe l ON "
               "l.id_documento = d.id LEFT JOIN nfe_ide ni ON ni.id_nfe = l.id_nfe WHERE d.id_operacao = %1 AND NOT "
               "COALESCE(d.doc_cancelado, false) ORDER BY d.doc_emissao_data_hora DESC, d.doc_numero DESC")
        .arg(operacao)
        .arg(nfe, data, pessoa);
}
} // namespace

void TdfmPesquisar::Pesquisar_Romaneio()
{
    fPreset = QStringLiteral("Pesquisar_Romaneio");
    ExecutaSQL(
        romaneio(1, QStringLiteral("Nfe / NFce"), QStringLiteral("Data e hora venda"), QStringLiteral("Comprador")));
}

void TdfmPesquisar::Pesquisar_Entrada()
{
    fPreset = QStringLiteral("Pesquisar_Entrada");
    CampoValor = 2;
    ExecutaSQL(romaneio(5, QStringLiteral("NFe"), QStringLiteral("Data e hora entrada"), QStringLiteral("Pessoa")));
}

void TdfmPesquisar::Pesquisar_Romaneio_Storno()
{
    fPreset = QStringLiteral("Pesquisar_Romaneio_Estorno");
    ExecutaSQL(QStringLiteral(
        "SELECT \"Empresa\", \"Emissao\", \"Numero\", \"Pessoa\", \"Tipo Lancamento\", Saldo, \"id_empresa\", "
        "\"id_pessoa\", "
        "\"id_documento\" FROM (SELECT e.emp_nome AS \"Empresa\", pc.pes_cre_data AS \"Emissao\", d.doc_numero AS "
        "\"Numero\", p.pes_nome AS \"Pessoa\", 'CREDITO' AS \"Tipo Lancamento\", pc.pes_cre_valor - COALESCE((SELECT "
        "sum(x.pes_cre_valor) FROM pessoa_credito x WHERE x.id_documento_referenciado = pc.id_documento), 0) - "
        "COALESCE((SELECT sum(x.pes_cre_valor) FROM pessoa_credito x WHERE x.id_receber_aplicado = pc.id_documento), "
        "0) "
        "AS Saldo, pc.id_empresa AS \"id_empresa\", pc.id_pessoa AS \"id_pessoa\", pc.id_documento AS \"id_documento\" "
        "FROM pessoa_credito pc JOIN pessoa p ON p.id = pc.id_pessoa LEFT JOIN empresa e ON e.id = pc.id_empresa "
        "LEFT JOIN documento d ON d.id = pc.id_documento WHERE pc.pes_cre_tipo = 'C') c WHERE Saldo > 0 "
        "ORDER BY \"Emissao\""));
}
