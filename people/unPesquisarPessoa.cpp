// unPesquisarPessoa: person search and quick customer insert dialogs.
#include "people/unPesquisarPessoa.h"

#include "people/uPessoasUi.h"

#include "core/data/DatasetModel.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "people/unDmPessoaCompleto.h"

#include <QComboBox>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QColor>
#include <QPalette>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Grid columns with the search key each title sets; the code column searches by the person's id.
struct TColunaPesquisa
{
    const char *campo, *titulo, *chave;
};
constexpr TColunaPesquisa colunasPesquisa[] = {
    {"codigo", "Código", "pes_codigo"},
    {"pes_nome", "Nome", "pes_nome"},
    {"pes_fantasia", "Fantasia", "pes_fantasia"},
    {"pes_cpf", "C.P.F.", "pes_cpf"},
    {"pes_cnpj", "C.N.P.J.", "pes_cnpj"},
    {"pes_ie", "IE", "pes_ie"},
    {"pes_end_endereco", "Endereço", "pes_end_endereco"},
    {"telefone", "Telefones", "telefone"},
};
// The results: the column of the search key in light yellow with black text.
class TModeloPesquisa : public TDatasetModel
{
public:
    TModeloPesquisa(TDBQuery *q, const QString &chave, QObject *dono) : TDatasetModel(q, dono), fChave(chave) {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index.isValid() &&
            index.column() < int(std::size(colunasPesquisa)) &&
            fChave == QLatin1String(colunasPesquisa[index.column()].campo))
            return role == Qt::BackgroundRole ? QColor(255, 229, 127) : QColor(Qt::black);
        return TDatasetModel::data(index, role);
    }

private:
    const QString &fChave;
};
} // namespace

TdfmPesquisarPessoa::TdfmPesquisarPessoa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfmPesquisarPessoa"));
    setWindowTitle(QStringLiteral("..:| Pesquisar Pessoas |::.."));
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pesquisar: [F3]"), this));
    edPesquisar = new QLineEdit(this);
    edPesquisar->setObjectName(QStringLiteral("edPesquisar"));
    linha->addWidget(edPesquisar);
    lblPesquisando = new QLabel(QStringLiteral("PESQUISANDO"), this);
    lblPesquisando->hide();
    linha->addWidget(lblPesquisando);
    layout->addLayout(linha);

    montaGrade(layout);
    montaDetalhe(layout);
    montaBotoes(layout);
    ligaSinais();
    escolheChave(1);
    pesquisa(); // an empty text lists nobody
}

// The results grid over the search statement, its columns from the table above.
void TdfmPesquisarPessoa::montaGrade(QVBoxLayout *layout)
{
    qrPesquisa = new TDBQuery(DM->unConn, this);
    qrPesquisa->setSQL(TdmPessoaCompleto::SqlPesquisaPessoa());
    modelo = new TModeloPesquisa(qrPesquisa, fChave, this);
    QVector<TGridColumn> colunas;
    for (const auto &c : colunasPesquisa)
        colunas.append({QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), QString(), false});
    modelo->setColumns(colunas);
    grdPesquisa = new QTableView(this);
    grdPesquisa->setModel(modelo);
    grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected cell: navy with white text.
    QPalette cores = grdPesquisa->palette();
    for (const auto grupo : {QPalette::Active, QPalette::Inactive})
    {
        cores.setColor(grupo, QPalette::Highlight, QColor(0, 0, 128));
        cores.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    grdPesquisa->setPalette(cores);
    grdPesquisa->installEventFilter(this);
    layout->addWidget(grdPesquisa);
}

// The current row's address, read only, in two columns.
void TdfmPesquisarPessoa::montaDetalhe(QVBoxLayout *layout)
{
    auto *detalhe = new QFormLayout;
    auto *detalhe2 = new QFormLayout;
    const auto rotulo = [this](QFormLayout *f, const QString &texto) {
        auto *l = new QLabel(this);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        f->addRow(texto, l);
        return l;
    };
    lblLogradouro = rotulo(detalhe, QStringLiteral("Logradouro:"));
    lblNumero = rotulo(detalhe, QStringLiteral("Nº:"));
    lblBairro = rotulo(detalhe, QStringLiteral("Bairro:"));
    lblReferencia = rotulo(detalhe, QStringLiteral("Referência:"));
    lblCEP = rotulo(detalhe, QStringLiteral("CEP:"));
    lblCidade = rotulo(detalhe, QStringLiteral("Cidade:"));
    lblUF = rotulo(detalhe2, QStringLiteral("UF:"));
    lblTelefone = rotulo(detalhe2, QStringLiteral("Telefone:"));
    lblCelular = rotulo(detalhe2, QStringLiteral("Celular:"));
    lblFazenda = rotulo(detalhe2, QStringLiteral("Fazenda:"));
    lblFazendaIE = rotulo(detalhe2, QStringLiteral("Faz IE:"));
    auto *detalhes = new QHBoxLayout;
    detalhes->addLayout(detalhe, 1);
    detalhes->addLayout(detalhe2, 1);
    layout->addLayout(detalhes);
    // The notice takes the whole width under the address, where its lines have room to wrap.
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblAviso->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    layout->addWidget(lblAviso);
}

void TdfmPesquisarPessoa::montaBotoes(QVBoxLayout *layout)
{
    lblRegistro = new QLabel(QStringLiteral("Registro 0 de 0"), this);
    layout->addWidget(lblRegistro);
    auto *botoes = new QHBoxLayout;
    btnSelecionar = new QPushButton(QStringLiteral("&Selecionar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
}

void TdfmPesquisarPessoa::ligaSinais()
{
    tmPesquisa.setSingleShot(true);
    tmPesquisa.setInterval(1000);
    connect(&tmPesquisa, &QTimer::timeout, this, &TdfmPesquisarPessoa::pesquisa);
    connect(edPesquisar, &QLineEdit::textChanged, this, [this] { tmPesquisa.start(); });
    connect(grdPesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this, &TdfmPesquisarPessoa::escolheChave);
    connect(grdPesquisa, &QTableView::doubleClicked, this, &TdfmPesquisarPessoa::seleciona);
    connect(btnSelecionar, &QPushButton::clicked, this, &TdfmPesquisarPessoa::seleciona);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(qrPesquisa, &TDBQuery::afterScroll, this, &TdfmPesquisarPessoa::linhaAtual);
    connect(grdPesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        if (i.isValid() && qrPesquisa->active() && i.row() != qrPesquisa->recNo())
            qrPesquisa->setRecNo(i.row());
    });
}

TdfmPesquisarPessoa::~TdfmPesquisarPessoa()
{
    qrPesquisa->close();
}

void TdfmPesquisarPessoa::escolheChave(int coluna)
{
    if (coluna >= 0 && coluna < int(std::size(colunasPesquisa)))
        fChave = QString::fromLatin1(colunasPesquisa[coluna].chave);
    if (modelo && modelo->rowCount() > 0 && modelo->columnCount() > 0)
        emit modelo->dataChanged(modelo->index(0, 0), modelo->index(modelo->rowCount() - 1, modelo->columnCount() - 1));
}

void TdfmPesquisarPessoa::pesquisa()
{
    tmPesquisa.stop();
    lblPesquisando->show();
    QApplication::processEvents();
    qrPesquisa->close();
    qrPesquisa->setParam(QStringLiteral("chave"), fChave);
    qrPesquisa->setParam(QStringLiteral("texto"), edPesquisar->text().trimmed());
    try
    {
        qrPesquisa->open();
    }
    catch (const EDatabaseError &e)
    {
        lblPesquisando->hide();
        Mensagem(e.message(), MsgError);
        return;
    }
    lblPesquisando->hide();
    linhaAtual();
    avisaSemEndereco();
}

// The search lists addresses: a person without an active one is never a row. Say so when that is why the text
// found nobody.
void TdfmPesquisarPessoa::avisaSemEndereco()
{
    const QString texto = edPesquisar->text().trimmed();
    if (texto.isEmpty() || !qrPesquisa->active() || !qrPesquisa->isEmpty())
        return;
    try
    {
        const TDBResult r = DM->unConn->exec(
            QStringLiteral("SELECT p.id, p.pes_nome FROM pessoa p WHERE p.pes_bloqueado IS NOT TRUE AND NOT EXISTS "
                           "(SELECT 1 FROM pessoa_endereco e WHERE e.id_pessoa = p.id AND e.pes_end_ativo) AND "
                           "(to_ascii(p.pes_nome, 'latin1') ILIKE '%' || to_ascii(CAST(:t AS text), 'latin1') || '%' "
                           "OR CAST(p.id AS text) = :t) ORDER BY p.pes_nome, p.id LIMIT 3"),
            {{QStringLiteral("t"), texto}});
        if (r.isEmpty())
            return;
        QStringList nomes;
        for (int i = 0; i < r.rows.size(); ++i)
            nomes << QStringLiteral("%1 (%2)").arg(r.text(i, QStringLiteral("pes_nome")),
                                                   r.text(i, QStringLiteral("id")));
        lblAviso->setText(QStringLiteral("Sem endereço cadastrado: ") + nomes.join(QStringLiteral(", ")) +
                          QStringLiteral(". Só aparece aqui a pessoa com endereço ativo: cadastre o endereço no "
                                         "cadastro de pessoas."));
    }
    catch (const EDatabaseError &)
    {
        // Only a hint: the search itself went well.
    }
}

void TdfmPesquisarPessoa::linhaAtual()
{
    lblAviso->clear();
    const bool linha = qrPesquisa->active() && !qrPesquisa->isEmpty();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lblRegistro->setText(QStringLiteral("Registro %1 de %2")
                             .arg(br.toString(linha ? qrPesquisa->recNo() + 1 : 0),
                                  br.toString(qrPesquisa->active() ? qrPesquisa->recordCount() : 0)));
    auto v = [this, linha](const char *c) {
        return linha ? qrPesquisa->value(QString::fromLatin1(c)).toString() : QString();
    };
    const QPair<QLabel *, const char *> campos[] = {{lblLogradouro, "pes_end_endereco"},
                                                    {lblNumero, "pes_end_numero"},
                                                    {lblBairro, "pes_end_bairro"},
                                                    {lblReferencia, "pes_end_complemento"},
                                                    {lblCEP, "pes_end_cep"},
                                                    {lblCidade, "cid_nome"},
                                                    {lblUF, "uf_sigla"},
                                                    {lblTelefone, "fone_residencial"},
                                                    {lblFazenda, "pes_end_fazenda_nome"},
                                                    {lblFazendaIE, "pes_end_fazenda_ie"}};
    for (const auto &[rotulo, coluna] : campos)
        rotulo->setText(v(coluna));
    QStringList celulares;
    for (const char *c : {"fone_celular01", "fone_celular02", "fone_celular03"})
        if (!v(c).isEmpty())
            celulares << v(c);
    lblCelular->setText(celulares.join(QLatin1Char('/')));
}

void TdfmPesquisarPessoa::seleciona()
{
    if (!qrPesquisa->active() || qrPesquisa->isEmpty())
        return;
    CodigoPessoa = qrPesquisa->value(QStringLiteral("pes_codigo")).toLongLong();
    CodigoEndereco = qrPesquisa->value(QStringLiteral("id_pessoa_endereco")).toInt();
    pes_nome = qrPesquisa->value(QStringLiteral("pes_nome")).toString();
    accept();
}

void TdfmPesquisarPessoa::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F3)
    {
        edPesquisar->setFocus();
        return;
    }
    if (edPesquisar->hasFocus() && qrPesquisa->active() && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up))
    {
        e->key() == Qt::Key_Down ? qrPesquisa->next() : qrPesquisa->prior();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    {
        if (edPesquisar->hasFocus())
            focusNextChild();
        else
            seleciona();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TdfmPesquisarPessoa::eventFilter(QObject *o, QEvent *e)
{
    // Any key typed on the grid selects its current row; Esc still closes.
    if (o == grdPesquisa && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() != Qt::Key_Escape)
    {
        seleciona();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
