// unPessoaCompletoProp: animal classification registers.
#include "people/unPessoaCompletoProp.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

// Keeps the three levels of the animals' classification with one register class, driven by a
// TNivel and by the table and column names the data module gives for that level. The base register
// runs the search and the editing and calls back the overrides here for the search text, the
// checks and the loaded row. registroCarregado() remembers the level above as stored, and
// validaGravacao() compares against it on saving. The three descendants only describe their level
// and publish themselves in these pointers, which become null when the window is destroyed.
QPointer<TdfmPessoaCompleto_GrupoProp> dfmPessoaCompleto_GrupoProp;
QPointer<TdfmPessoaCompleto_SubGrupoProp> dfmPessoaCompleto_SubGrupoProp;
QPointer<TdfmPessoaCompleto_Prop> dfmPessoaCompleto_Prop;

// The base is built before fNivel and fColunas exist, so its arguments are taken from the
// parameter nivel. fColunas is a reference: the entry returned by ColunasPropriedade() must
// outlive the window.
TdfmClassificacaoProp::TdfmClassificacaoProp(const TNivel &nivel, QWidget *parent)
    : TdfmCadastro({nivel.titulo, nivel.titulo, TdmPessoaCompleto::ColunasPropriedade(nivel.nivel).tabela,
                    TdmPessoaCompleto::ColunasPropriedade(nivel.nivel).sequencia,
                    TdmPessoaCompleto::ColunasPropriedade(nivel.nivel).alias, 0, 0, 0},
                   parent),
      fNivel(nivel), fColunas(TdmPessoaCompleto::ColunasPropriedade(nivel.nivel))
{
    edPesquisa = filtroTexto(QStringLiteral("Descrição:"), QStringLiteral("edPesquisa"));
    campo(QStringLiteral("id"), QStringLiteral("Cód.:"), 10, cxTexto)->setEnabled(false);
    // The grid's columns are gathered here and set once at the end: code, description and active
    // flag for the groups, with the name of the level above before the flag for the other two.
    QVector<TGridColumn> colunas{{QStringLiteral("id"), QStringLiteral("Cód."), QString(), false},
                                 {fColunas.colunaDescricao, QStringLiteral("Descrição"), QString(), false}};
    // The groups have no column for a level above, so edPai, edNomePai and cbPai stay null there.
    // Every other method has to test for that before using them.
    if (!fColunas.colunaPai.isEmpty())
    {
        edPai = campo(fColunas.colunaPai, nivel.rotuloPai + QLatin1Char(':'), 10, cxTexto);
        edNomePai = new QLineEdit(tsDados);
        edNomePai->setReadOnly(true);
        pnlCampos->addRow(QString(), edNomePai);
        descreveCodigo(edPai, edNomePai, fColunas.tabelaPai, fColunas.nomePai);
        colunas.append({QStringLiteral("nome_pai"), nivel.rotuloPai, QString(), false});
        cbPai = new QComboBox(tsDados);
        cbPai->setObjectName(QStringLiteral("cbPai"));
        auto *lista = new QTableView(cbPai);
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->verticalHeader()->hide();
        lista->horizontalHeader()->setStretchLastSection(true);
        // The model is as wide as the list of titles: two columns for the subgroups, three for the
        // kinds.
        cbPai->setModel(new QStandardItemModel(0, int(nivel.colunasPai.size()), cbPai));
        cbPai->setView(lista);
        // The closed box shows the name in column 1; the code in column 0 goes to edPai.
        cbPai->setModelColumn(1);
        pnlCampos->addRow(QString(), cbPai);
        // activated comes only from a choice by the user. The resets to -1 in carregaPais()
        // therefore neither touch the code in edPai nor ask for the item of a row that does not
        // exist.
        connect(cbPai, &QComboBox::activated, this, [this](int linha) {
            const auto *m = static_cast<QStandardItemModel *>(cbPai->model());
            edPai->setText(m->item(linha, 0)->text());
        });
        carregaPais();
    }
    edDescricao = campo(fColunas.colunaDescricao, QStringLiteral("Descrição:"), 100);
    fAtivo = campoLogico(fColunas.colunaAtivo, QStringLiteral("Ativo"));
    colunas.append({fColunas.colunaAtivo, QStringLiteral("Ativo"), QString(), false});
    modelo->setColumns(colunas);
    if (nivel.pesquisaContinua)
    {
        // Each change of the text runs the search, including the clear() in limpaFiltros() when
        // the box was not empty.
        connect(edPesquisa, &QLineEdit::textChanged, this, &TdfmClassificacaoProp::btnBuscarClick);
        ordenaPor(0); // by code, as the kinds were registered
    }
    stDados();
}

QString TdfmClassificacaoProp::textoBusca(TDBParams &params)
{
    return TdmPessoaCompleto::TextoBuscaPropriedade(fNivel.nivel, edPesquisa->text(), fNivel.pesquisaContinua, params);
}

void TdfmClassificacaoProp::limpaFiltros()
{
    edPesquisa->clear();
    edPesquisa->setFocus();
}

// The order matters: the typed code is checked first, then that the field has a value, and only
// then is that value read as a number to ask whether the row is active.
bool TdfmClassificacaoProp::validaGravacao()
{
    if (edPai && !validaCodigo(edPai, edNomePai, fColunas.tabelaPai, fColunas.nomePai, fColunas.colunaPai,
                               fNivel.rotuloPai, fNivel.mensagemPai))
        return false;
    if (edPai && qrDados->fieldByName(fColunas.colunaPai).isNull())
        return recusaPai();
    // A row keeps the level above it was stored with; a new choice must be an active one.
    if (edPai && qrDados->fieldByName(fColunas.colunaPai).value() != fPaiCarregado &&
        !dmPessoaCompleto->PropriedadePaiAtiva(fNivel.nivel, qrDados->fieldByName(fColunas.colunaPai).asInteger()))
        return recusaPai();
    if (qrDados->fieldByName(fColunas.colunaDescricao).asString().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Descrição é obrigatório"), MsgInformation);
        edDescricao->setFocus();
        return false;
    }
    return true;
}

// Returns false in every case, so that validaGravacao() can return it directly. It uses edPai and
// cbPai unchecked and is meant for the levels that have them.
bool TdfmClassificacaoProp::recusaPai()
{
    Mensagem(fNivel.mensagemPai, MsgInformation);
    edPai->setFocus();
    cbPai->showPopup();
    return false;
}

void TdfmClassificacaoProp::carregaPais()
{
    if (!cbPai)
        return;
    auto *m = static_cast<QStandardItemModel *>(cbPai->model());
    // Only the rows go; clear() would also drop the columns set up by the constructor.
    m->removeRows(0, m->rowCount());
    m->setHorizontalHeaderLabels(fNivel.colunasPai);
    try
    {
        // Each list must begin with the code, followed by the name, because the pick handler reads
        // column 0 and the closed box shows column 1.
        for (const QStringList &l : dmPessoaCompleto->PropriedadesPaiAtivas(fNivel.nivel))
        {
            QList<QStandardItem *> itens;
            for (const QString &t : l)
                itens << new QStandardItem(t);
            m->appendRow(itens);
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // A combo box selects the first row added to an empty model by itself; without this it would
    // seem that a row had been picked.
    cbPai->setCurrentIndex(-1);
}

void TdfmClassificacaoProp::showEvent(QShowEvent *e)
{
    // Another window may have added or closed a row of the level above.
    carregaPais();
    TdfmCadastro::showEvent(e);
}

void TdfmClassificacaoProp::registroCarregado()
{
    // False for a new row and for an empty or closed query, where there is no stored level above
    // to keep.
    const bool guardado = qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert;
    fPaiCarregado = edPai && guardado ? qrDados->fieldByName(fColunas.colunaPai).value() : QVariant();
    // A new row starts active, as the column's default would make it.
    if (qrDados->state() == TDBQuery::dsInsert && qrDados->fieldByName(fColunas.colunaAtivo).isNull())
    {
        qrDados->fieldByName(fColunas.colunaAtivo).setValue(true);
        fAtivo->setChecked(true);
    }
}

QString TdfmClassificacaoProp::perguntaExcluir() const
{
    return QStringLiteral("Excluir ?");
}

// The first field to fill in: the code of the level above, or the description for the groups.
QWidget *TdfmClassificacaoProp::focoEdicao()
{
    return edPai ? edPai : edDescricao;
}

// The empty texts are never shown, because everything that uses them depends on a column for the
// level above.
TdfmPessoaCompleto_GrupoProp::TdfmPessoaCompleto_GrupoProp(QWidget *parent)
    : TdfmClassificacaoProp({TNivelPropriedade::Grupo, QStringLiteral("Grupo de propriedades"), {}, {}, {}}, parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_GrupoProp"));
    dfmPessoaCompleto_GrupoProp = this;
}

TdfmPessoaCompleto_SubGrupoProp::TdfmPessoaCompleto_SubGrupoProp(QWidget *parent)
    : TdfmClassificacaoProp({TNivelPropriedade::SubGrupo,
                             QStringLiteral("Sub-grupo de Propriedades"),
                             QStringLiteral("Grupo"),
                             QStringLiteral("Grupo é obrigatório"),
                             {QStringLiteral("Código"), QStringLiteral("Grupo da Propriedade")}},
                            parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_SubGrupoProp"));
    dfmPessoaCompleto_SubGrupoProp = this;
}

// The last argument turns on the search while typing and the order by code. The third title lets
// the pick list show the group beside each subgroup.
TdfmPessoaCompleto_Prop::TdfmPessoaCompleto_Prop(QWidget *parent)
    : TdfmClassificacaoProp({TNivelPropriedade::Propriedade,
                             QStringLiteral("Propriedades"),
                             QStringLiteral("Sub-grupo"),
                             QStringLiteral("Sub-grupo é obrigatório"),
                             {QStringLiteral("Código"), QStringLiteral("Subgrupo da Propriedade"),
                              QStringLiteral("Grupo da Propriedade")},
                             true},
                            parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_Prop"));
    dfmPessoaCompleto_Prop = this;
}
