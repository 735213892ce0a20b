// unNaturezaDeOperacao: operation natures register.
#include "management/unNaturezaDeOperacao.h"

#include "management/uOperacoesFiscais.h"

#include "core/uRotinas.h"

#include <QLineEdit>

// Fits the shared fiscal register window to a table of a code and a description. The constructor
// hands the base class its texts, table and columns, and the two overrides supply the write and
// the removal, both run inside GravaNaTransacao.
QPointer<TdfmNaturezaDeOperacao> dfmNaturezaDeOperacao;

TdfmNaturezaDeOperacao::TdfmNaturezaDeOperacao(QWidget *parent)
    : TdfmCadastroFiscal({QStringLiteral("Gestão de Natureza de Operação"), QStringLiteral("Natureza de Operação"),
                          TCadastroFiscal::NaturezaOperacao, QStringLiteral("Descrição:"),
                          QStringLiteral("Não é permitido gravar uma natureza de operação com a descrição vazia!")},
                         parent)
{
    setObjectName(QStringLiteral("dfmNaturezaDeOperacao"));
    setWindowTitle(QStringLiteral("..: Natureza de Operação :.."));
    dfmNaturezaDeOperacao = this;
    // An alias of the base class's description field, not a second widget.
    edNatDescricao = edDescricaoRegistro;
    modelo->setColumns(
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("nat_ope_descricao"), QStringLiteral("Descrição da Natureza de Operação"), QString(), false}});
    stDados();
}

// The row is written by its own statement; the list row is posted only after the commit, so a failure leaves it
// in edition with what was typed.
bool TdfmNaturezaDeOperacao::gravaRegistro()
{
    if (!emEdicao())
        return false;
    // Read before anything is written: an inserted row has no code yet and takes one from the
    // sequence, an edited one keeps its own.
    const bool novo = qrDados->state() == TDBQuery::dsInsert;
    int id = qrDados->value(QStringLiteral("id")).toInt();
    if (novo)
    {
        id = fGeraID(fCfg.tabela, QStringLiteral("id"), fCfg.sequencia);
        // No code was obtained, so nothing is written and the row stays in edition.
        if (id == 0)
            return false;
    }
    const QString descricao = qrDados->value(QStringLiteral("nat_ope_descricao")).toString().trimmed();
    if (!GravaNaTransacao([&](TDBConnection &c) { GravaNaturezaOperacao(c, id, novo, descricao); }))
        return false;
    confirmaGravacao(id);
    return true;
}

bool TdfmNaturezaDeOperacao::excluiRegistro()
{
    const int id = qrDados->value(QStringLiteral("id")).toInt();
    // The id is captured by value, so the statement does not depend on the list's current row.
    return GravaNaTransacao([id](TDBConnection &c) { ExcluiNaturezaOperacao(c, id); });
}
