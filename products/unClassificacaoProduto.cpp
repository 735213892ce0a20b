// unClassificacaoProduto: brands, units of measure and product groups.
#include "products/unClassificacaoProduto.h"

#include "core/catalogues/uConstantes.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

#include <QLineEdit>

QPointer<TdfmMarca> dfmMarca;
QPointer<TdfmUnidadeMedida> dfmUnidadeMedida;
QPointer<TdfmGrupoProduto> dfmGrupoProduto;

TdfmClassificacaoProduto::TdfmClassificacaoProduto(const TDescricao &d, QWidget *parent)
    : TdfmCadastro(d.cfg, parent), fDescricao(d)
{
    filtros << filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigoBusca"), true);
    auto *codigo = campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto);
    codigo->setEnabled(false);
    QVector<TGridColumn> colunas{{QStringLiteral("id"), QStringLiteral("Código"), QString(), false}};
    for (const TCampo &c : d.campos)
    {
        const QString coluna = QLatin1String(c.coluna), rotulo = QString::fromUtf8(c.rotulo);
        if (c.filtro)
            filtros << filtroTexto(rotulo, QStringLiteral("edBusca_") + coluna);
        editores << campo(coluna, rotulo, c.largura);
        colunas.append({coluna, QString(rotulo).remove(QLatin1Char(':')), QString(), false});
    }
    modelo->setColumns(colunas);
    stDados();
}

QString TdfmClassificacaoProduto::textoBusca(TDBParams &params)
{
    QString sql = QStringLiteral("SELECT %1.* FROM %2 %1 WHERE 0 = 0").arg(fCfg.alias, fCfg.tabela);
    if (const QString codigo = filtros[0]->text().trimmed(); !codigo.isEmpty())
    {
        sql += QStringLiteral(" AND %1.id = :codigo").arg(fCfg.alias);
        params.append({QStringLiteral("codigo"), codigo.toInt()});
    }
    int i = 1;
    for (const TCampo &c : fDescricao.campos)
    {
        if (!c.filtro)
            continue;
        const QString texto = filtros[i++]->text().trimmed();
        if (texto.isEmpty())
            continue;
        const QString coluna = QLatin1String(c.coluna);
        sql += QStringLiteral(" AND to_ascii(%1.%2, 'latin1') ILIKE to_ascii(:%2, 'latin1')").arg(fCfg.alias, coluna);
        params.append({coluna, QLatin1Char('%') + texto + QLatin1Char('%')});
    }
    return sql; // ordered by the register's sort column, the first text column at first
}

QWidget *TdfmClassificacaoProduto::focoEdicao()
{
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
    if (!emEdicao())
        return true;
    for (int i = 0; i < fDescricao.campos.size(); ++i)
    {
        const TCampo &c = fDescricao.campos[i];
        if (c.obrigatorio && qrDados->fieldByName(QLatin1String(c.coluna)).asString().trimmed().isEmpty())
        {
            Mensagem(QString::fromUtf8(c.obrigatorio), MsgInformation);
            editores[i]->setFocus();
            return false;
        }
    }
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    const int id = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    for (int i = 0; i < fDescricao.campos.size(); ++i)
    {
        const TCampo &c = fDescricao.campos[i];
        if (!c.duplicado)
            continue;
        const QString coluna = QLatin1String(c.coluna);
        // The save strips the accents, so the test runs on the text as it will be stored.
        const QString texto = fRemoveAcento(qrDados->fieldByName(coluna).asString()).trimmed();
        bool duplicado = false;
        if (novo)
            duplicado = fExisteRegistro(fCfg.tabela, coluna + QStringLiteral(" = :texto"), QString(),
                                        {{QStringLiteral("texto"), texto}});
        else if (texto != fRetornaValor(fCfg.tabela, coluna, QStringLiteral("id = %1").arg(id), QString(), DM->unConn))
            duplicado = fExisteRegistro(fCfg.tabela, coluna + QStringLiteral(" = :texto AND id <> :id"), QString(),
                                        {{QStringLiteral("texto"), texto}, {QStringLiteral("id"), id}});
        if (duplicado)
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
        if (!fExisteRegistro(QLatin1String(r.tabela), QLatin1String(r.coluna) + QStringLiteral(" = :id"), QString(),
                             {{QStringLiteral("id"), id}}))
            continue;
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
}

TdfmUnidadeMedida::TdfmUnidadeMedida(QWidget *parent)
    : TdfmClassificacaoProduto(
          {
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
}

TdfmGrupoProduto::TdfmGrupoProduto(QWidget *parent)
    : TdfmClassificacaoProduto(
          {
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
    campoLogico(QStringLiteral("gru_pro_agrupa_detalhe_nfe"), QStringLiteral("Detalha NFE?"));
}

bool TdfmGrupoProduto::gravaRegistro()
{
    if (!TdfmClassificacaoProduto::gravaRegistro())
        return false;
    Mensagem(QStringLiteral("Grupo Cadastrado com Sucesso!"), MsgInformation);
    return true;
}
