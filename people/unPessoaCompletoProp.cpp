// unPessoaCompletoProp: animal classification registers.
#include "people/unPessoaCompletoProp.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

QPointer<TdfmPessoaCompleto_GrupoProp> dfmPessoaCompleto_GrupoProp;
QPointer<TdfmPessoaCompleto_SubGrupoProp> dfmPessoaCompleto_SubGrupoProp;
QPointer<TdfmPessoaCompleto_Prop> dfmPessoaCompleto_Prop;

TdfmClassificacaoProp::TdfmClassificacaoProp(const TNivel &nivel, QWidget *parent)
    : TdfmCadastro({nivel.titulo, nivel.titulo, nivel.tabela, nivel.sequencia, nivel.alias, 0, 0, 0}, parent),
      fNivel(nivel)
{
    edPesquisa = filtroTexto(QStringLiteral("Descrição:"), QStringLiteral("edPesquisa"));
    campo(QStringLiteral("id"), QStringLiteral("Cód.:"), 10, cxTexto)->setEnabled(false);
    QVector<TGridColumn> colunas{{QStringLiteral("id"), QStringLiteral("Cód."), QString(), false},
                                 {nivel.colunaDescricao, QStringLiteral("Descrição"), QString(), false}};
    if (!nivel.colunaPai.isEmpty())
    {
        edPai = campo(nivel.colunaPai, nivel.rotuloPai + QLatin1Char(':'), 10, cxTexto);
        edNomePai = new QLineEdit(tsDados);
        edNomePai->setReadOnly(true);
        pnlCampos->addRow(QString(), edNomePai);
        descreveCodigo(edPai, edNomePai, nivel.tabelaPai, nivel.nomePai);
        colunas.append({QStringLiteral("nome_pai"), nivel.rotuloPai, QString(), false});
    }
    edDescricao = campo(nivel.colunaDescricao, QStringLiteral("Descrição:"), 100);
    fAtivo = campoLogico(nivel.colunaAtivo, QStringLiteral("Ativo"));
    colunas.append({nivel.colunaAtivo, QStringLiteral("Ativo"), QString(), false});
    modelo->setColumns(colunas);
    if (nivel.pesquisaContinua)
    {
        connect(edPesquisa, &QLineEdit::textChanged, this, &TdfmClassificacaoProp::btnBuscarClick);
        ordenaPor(0); // by code, as the kinds were registered
    }
    stDados();
}

QString TdfmClassificacaoProp::textoBusca(TDBParams &params)
{
    const QString a = fNivel.alias;
    QString sql = fNivel.colunaPai.isEmpty()
                      ? QStringLiteral("SELECT %1.* FROM %2 %1 WHERE 0 = 0").arg(a, fNivel.tabela)
                      : QStringLiteral("SELECT %1.*, x.%2 AS nome_pai FROM %3 %1 JOIN %4 x ON x.id = %1.%5 WHERE 0 = 0")
                            .arg(a, fNivel.nomePai, fNivel.tabela, fNivel.tabelaPai, fNivel.colunaPai);
    if (fNivel.pesquisaContinua || !edPesquisa->text().trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND %1.%2 ILIKE :texto").arg(a, fNivel.colunaDescricao);
        params.append({QStringLiteral("texto"), QLatin1Char('%') + edPesquisa->text().trimmed() + QLatin1Char('%')});
    }
    return sql;
}

void TdfmClassificacaoProp::limpaFiltros()
{
    edPesquisa->clear();
    edPesquisa->setFocus();
}

bool TdfmClassificacaoProp::validaGravacao()
{
    if (edPai && !validaCodigo(edPai, edNomePai, fNivel.tabelaPai, fNivel.nomePai, fNivel.colunaPai, fNivel.rotuloPai,
                               fNivel.mensagemPai))
        return false;
    if (edPai && qrDados->fieldByName(fNivel.colunaPai).isNull())
    {
        Mensagem(fNivel.mensagemPai, MsgInformation);
        edPai->setFocus();
        return false;
    }
    // A row keeps the level above it was stored with; a new choice must be an active one.
    if (edPai && qrDados->fieldByName(fNivel.colunaPai).value() != fPaiCarregado &&
        DM->unConn
            ->exec(QStringLiteral("SELECT 1 FROM %1 WHERE id = :id AND %2").arg(fNivel.tabelaPai, fNivel.ativoPai),
                   {{QStringLiteral("id"), qrDados->fieldByName(fNivel.colunaPai).value()}})
            .isEmpty())
    {
        Mensagem(fNivel.mensagemPai, MsgInformation);
        edPai->setFocus();
        return false;
    }
    if (qrDados->fieldByName(fNivel.colunaDescricao).asString().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Descrição é obrigatório"), MsgInformation);
        edDescricao->setFocus();
        return false;
    }
    return true;
}

void TdfmClassificacaoProp::registroCarregado()
{
    const bool guardado = qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert;
    fPaiCarregado = edPai && guardado ? qrDados->fieldByName(fNivel.colunaPai).value() : QVariant();
    // A new row starts active, as the column's default would make it.
    if (qrDados->state() == TDBQuery::dsInsert && qrDados->fieldByName(fNivel.colunaAtivo).isNull())
    {
        qrDados->fieldByName(fNivel.colunaAtivo).setValue(true);
        fAtivo->setChecked(true);
    }
}

QWidget *TdfmClassificacaoProp::focoEdicao()
{
    return edPai ? edPai : edDescricao;
}

TdfmPessoaCompleto_GrupoProp::TdfmPessoaCompleto_GrupoProp(QWidget *parent)
    : TdfmClassificacaoProp({QStringLiteral("Grupo de propriedades"), QStringLiteral("propriedade_grupo"),
                             QStringLiteral("seq_propriedade_grupo_id"), QStringLiteral("g"),
                             QStringLiteral("prop_gru_descricao"), QStringLiteral("prop_gru_ativo"), QString(),
                             QString(), QString(), QString(), QString(), QString()},
                            parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_GrupoProp"));
    dfmPessoaCompleto_GrupoProp = this;
}

TdfmPessoaCompleto_SubGrupoProp::TdfmPessoaCompleto_SubGrupoProp(QWidget *parent)
    : TdfmClassificacaoProp({QStringLiteral("Sub-grupo de Propriedades"), QStringLiteral("propriedade_subgrupo"),
                             QStringLiteral("seq_propriedade_subgrupo_id"), QStringLiteral("s"),
                             QStringLiteral("prop_sub_descricao"), QStringLiteral("pes_pro_ativo"),
                             QStringLiteral("id_propriedade_grupo"), QStringLiteral("propriedade_grupo"),
                             QStringLiteral("prop_gru_descricao"), QStringLiteral("Grupo"),
                             QStringLiteral("Grupo é obrigatório"), QStringLiteral("prop_gru_ativo")},
                            parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_SubGrupoProp"));
    dfmPessoaCompleto_SubGrupoProp = this;
}

TdfmPessoaCompleto_Prop::TdfmPessoaCompleto_Prop(QWidget *parent)
    : TdfmClassificacaoProp({QStringLiteral("Propriedades"), QStringLiteral("propriedade"),
                             QStringLiteral("seq_propriedade_id"), QStringLiteral("k"),
                             QStringLiteral("prop_descricao"), QStringLiteral("pes_pro_ativo"),
                             QStringLiteral("id_propriedade_subgrupo"), QStringLiteral("propriedade_subgrupo"),
                             QStringLiteral("prop_sub_descricao"), QStringLiteral("Sub-grupo"),
                             QStringLiteral("Sub-grupo é obrigatório"), QStringLiteral("pes_pro_ativo"), true},
                            parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_Prop"));
    dfmPessoaCompleto_Prop = this;
}
