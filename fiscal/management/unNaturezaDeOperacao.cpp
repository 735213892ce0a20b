// unNaturezaDeOperacao: operation natures register.
#include "fiscal/management/unNaturezaDeOperacao.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "fiscal/management/uCadastrosFiscais.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// Points to the window constructed last and turns null by itself when that window is destroyed.
QPointer<TdfmNaturezaDeOperacao> dfmNaturezaDeOperacao;

bool RegistroNativo(TDBQuery *q)
{
    // The null test has to come before toInt: a null bd also converts to 0 and the row would pass
    // for a native one. A closed or empty query has no native row.
    return q->active() && !q->isEmpty() && !q->value(QStringLiteral("bd")).isNull() &&
           q->value(QStringLiteral("bd")).toInt() == 0;
}

TdfmNaturezaDeOperacao::TdfmNaturezaDeOperacao(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Gestão de Natureza de Operação"), QStringLiteral("Natureza de Operação"),
                    QStringLiteral("natureza_operacao"), QStringLiteral("seq_natureza_operacao_id"),
                    QStringLiteral("n"), 0, 0, 0},
                   parent)
{
    setObjectName(QStringLiteral("dfmNaturezaDeOperacao"));
    setWindowTitle(QStringLiteral("..: Natureza de Operação :.."));
    dfmNaturezaDeOperacao = this;
    btnExcluir->setText(QStringLiteral("&Remover (F8)"));
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edDescricao = filtroTexto(QStringLiteral("Descrição:"), QStringLiteral("edDescricao"));
    // The code is shown but never typed: gravaRegistro takes it from the sequence for a new row.
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    edNatDescricao = campo(QStringLiteral("nat_ope_descricao"), QStringLiteral("Descrição:"), 60, cxTexto);
    edNatDescricao->setMaxLength(60);
    modelo->setColumns(
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("nat_ope_descricao"), QStringLiteral("Descrição da Natureza de Operação"), QString(), false}});
    stDados();
}

QString TdfmNaturezaDeOperacao::textoBusca(TDBParams &params)
{
    // The condition 0 = 0 lets each filter add its own AND whichever of them is filled in. The bd
    // column is not shown in the list, but RegistroNativo reads it from the row.
    QString sql = QStringLiteral("SELECT n.id, n.nat_ope_descricao, n.bd FROM natureza_operacao n WHERE 0 = 0");
    if (!edCodigo->text().trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND n.id = :codigo");
        // Text that is no integer converts to 0, so the search then looks for id 0 instead of
        // ignoring the filter.
        params.append({QStringLiteral("codigo"), edCodigo->text().trimmed().toInt()});
    }
    if (!edDescricao->text().trimmed().isEmpty())
    {
        // Both sides lose their accents and ILIKE ignores case, so "devolucao" finds "Devolução de
        // compra"; the percent signs let the text stand anywhere in the description.
        sql += QStringLiteral(" AND to_ascii(n.nat_ope_descricao, 'latin1') ILIKE to_ascii(:descricao, 'latin1')");
        params.append(
            {QStringLiteral("descricao"), QLatin1Char('%') + edDescricao->text().trimmed() + QLatin1Char('%')});
    }
    return sql;
}

void TdfmNaturezaDeOperacao::limpaFiltros()
{
    edCodigo->clear();
    edDescricao->clear();
    edCodigo->setFocus();
}

bool TdfmNaturezaDeOperacao::validaGravacao()
{
    // Outside edition there is nothing typed to check.
    if (!emEdicao())
        return true;
    // A description of spaces alone counts as empty, because gravaRegistro trims it before
    // writing.
    if (qrDados->value(QStringLiteral("nat_ope_descricao")).toString().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Não é permitido gravar uma natureza de operação com a descrição vazia!"),
                 MsgInformation);
        edNatDescricao->setFocus();
        return false;
    }
    return true;
}

bool TdfmNaturezaDeOperacao::podeAlterar()
{
    if (!RegistroNativo(qrDados))
        return true;
    Mensagem(QStringLiteral("Não é permitido alterar esse registro por ser nativo do sistema!"), MsgInformation);
    return false;
}

bool TdfmNaturezaDeOperacao::podeExcluir()
{
    if (!RegistroNativo(qrDados))
        return true;
    Mensagem(QStringLiteral("Não é permitido remover este registro!"), MsgInformation);
    return false;
}

// The row is written by its own statement; the list row is posted only after the commit, so a failure leaves it
// in edition with what was typed.
bool TdfmNaturezaDeOperacao::gravaRegistro()
{
    if (!emEdicao())
        return false;
    // The state is read before post, while it still tells an insertion from an edition.
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    int id = qrDados->value(QStringLiteral("id")).toInt();
    if (novo)
    {
        id = fGeraID(fCfg.tabela, QStringLiteral("id"), fCfg.sequencia);
        // An id of 0 means none was obtained; the save stops before any statement runs and the row
        // stays in edition.
        if (id == 0)
            return false;
    }
    const QString descricao = qrDados->value(QStringLiteral("nat_ope_descricao")).toString().trimmed();
    const bool gravou = GravaNaTransacao([&](TDBConnection &c) {
        // Both statements name the same two parameters, so one list serves the insert and the
        // update.
        c.exec(novo ? QStringLiteral("INSERT INTO natureza_operacao (id, nat_ope_descricao) VALUES (:id, :d)")
                    : QStringLiteral("UPDATE natureza_operacao SET nat_ope_descricao = :d WHERE id = :id"),
               {{QStringLiteral("id"), id}, {QStringLiteral("d"), descricao}});
    });
    // GravaNaTransacao has already shown the error, so no second message is given here.
    if (!gravou)
        return false;
    // The list row receives its id only now: a new row whose insert failed keeps no number that
    // was never stored.
    qrDados->setValue(QStringLiteral("id"), id);
    qrDados->post();
    qrDados->commitUpdates();
    return true;
}

bool TdfmNaturezaDeOperacao::excluiRegistro()
{
    // The id is copied out of the row before the transaction, so the statement does not depend on
    // the list's position.
    const int id = qrDados->value(QStringLiteral("id")).toInt();
    return GravaNaTransacao([id](TDBConnection &c) {
        c.exec(QStringLiteral("DELETE FROM natureza_operacao WHERE id = :id"), {{QStringLiteral("id"), id}});
    });
}

QWidget *TdfmNaturezaDeOperacao::focoEdicao()
{
    return edNatDescricao;
}
