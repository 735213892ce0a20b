// uDocumento: the descriptions of the document's tables and its one writer.
#include "products/uDocumento.h"

#include "core/data/DBNovoId.h"

#include <QStringList>

#include <algorithm>

// ---- descriptions ---------------------------------------------------------------------------------------------------

#define KIVO_DOC_COLUNA(T, coluna)                                                                                     \
    {#coluna, [](const void *l) -> const TCampoDocumento & { return static_cast<const Linha *>(l)->coluna; }},
#define KIVO_DOC_FIM(T) KIVO_COLUNAS_DESCRICAO_FIM(TTabelaDocumento, nomeTabela, nomePai, ligacao, colunas)
#define KIVO_DOC_TABELA(T, tabela, pai) KIVO_COLUNAS_DESCRICAO(T, TTabelaDocumento, TColunaDocumento, tabela, pai)
#include "products/uDocumentoColunas.inc"

std::span<const TTabelaDocumento *const> TabelasDocumento()
{
#define KIVO_DOC_TABELA KIVO_COLUNAS_NA_LISTA
    static const TTabelaDocumento *const todas[] = {
#include "products/uDocumentoColunas.inc"
    };
    return todas;
}

// ---- statements -----------------------------------------------------------------------------------------------------

namespace
{

using TComando = QPair<QString, TDBParams>;

// The INSERT of one row: the columns given, each value a parameter named `prefixo` + column (one statement may
// hold several rows). A child inside a parent's statement takes its link from the parent's CTE `pai`.
QString insercao(const TTabelaDocumento &t, const void *linha, const QString &prefixo, TDBParams &p,
                 const QString &pai = QString(), const char *colunaPai = nullptr)
{
    const QLatin1String ligacao(colunaPai ? colunaPai : t.ligacao);
    bool doProduto = false;
    QString produto;
    TInsercao ins = ComponhaInsercao(
        t.colunas, 1,
        [&](const TColunaDocumento &c, std::size_t, const QString &parametro, TDBParams &valores) -> QString {
            const QLatin1String nome(c.nome);
            if (!pai.isEmpty() && nome == ligacao)
                return QString();
            const TCampoDocumento &v = c.campo(linha);
            if (nome == QLatin1String("id_produto"))
                produto = QLatin1Char(':') + parametro;
            if (!v.dado())
                return QString();
            switch (v.modo())
            {
            case TCampoDocumento::HoraServidor: return QStringLiteral("LOCALTIMESTAMP(0)");
            case TCampoDocumento::CustoMedio: doProduto = true; return QStringLiteral("COALESCE(p.pro_custo_medio, 0)");
            default: valores.append({parametro, v.valor()}); return QLatin1Char(':') + parametro;
            }
        },
        prefixo);
    p += ins.parametros;
    if (!pai.isEmpty())
    {
        ins.colunas << ligacao;
        ins.valores.front() << pai + QStringLiteral(".id");
    }
    const QString lista = ins.valores.front().join(QStringLiteral(", "));
    if (doProduto)
    {
        Q_ASSERT(!produto.isEmpty() && pai.isEmpty());
        // The line exists only while its product does: gone, nothing is written.
        return ins.cabecalho(QLatin1String(t.nome)) +
               QStringLiteral("SELECT %1 FROM produto p WHERE p.id = %2").arg(lista, produto);
    }
    if (!pai.isEmpty())
        return ins.cabecalho(QLatin1String(t.nome)) + QStringLiteral("SELECT %1 FROM %2").arg(lista, pai);
    return ins.sql(QLatin1String(t.nome));
}

TComando comandoRegistro(const TTabelaDocumento &t, const void *linha)
{
    TComando c;
    c.first = insercao(t, linha, QString(), c.second) + QStringLiteral(" RETURNING id");
    return c;
}

// The UPDATE of stored row `id` to the columns given of `linha`, which changes the row only when one of them
// differs from what is stored (none given: no statement). A line's average cost is read from the product it names;
// with the product gone the row is deleted instead, as its insertion would not have written it.
TComando alteracao(const TTabelaDocumento &t, const void *linha, const QVariant &id)
{
    const QLatin1String tabela(t.nome);
    TComando c;
    QStringList atribuicoes, colunas, valores;
    bool doProduto = false;
    for (const TColunaDocumento &coluna : t.colunas)
    {
        const QLatin1String nome(coluna.nome);
        const TCampoDocumento &v = coluna.campo(linha);
        if (!v.dado() || nome == QLatin1String("id"))
            continue;
        QString valor;
        switch (v.modo())
        {
        case TCampoDocumento::HoraServidor: valor = QStringLiteral("LOCALTIMESTAMP(0)"); break;
        case TCampoDocumento::CustoMedio:
            valor = QStringLiteral("COALESCE(p.pro_custo_medio, 0)");
            doProduto = true;
            break;
        default: valor = QLatin1Char(':') + nome; c.second.append({nome, v.valor()});
        }
        atribuicoes << nome + QStringLiteral(" = ") + valor;
        colunas << tabela + QLatin1Char('.') + nome;
        valores << valor;
    }
    if (atribuicoes.isEmpty())
        return {};
    c.second.append({QStringLiteral("id"), id});
    c.first = QStringLiteral("UPDATE %1 SET %2%3 WHERE %1.id = :id%4 AND ROW(%5) IS DISTINCT FROM ROW(%6)")
                  .arg(tabela, atribuicoes.join(QStringLiteral(", ")),
                       doProduto ? QStringLiteral(" FROM produto p") : QString(),
                       doProduto ? QStringLiteral(" AND p.id = :id_produto") : QString(),
                       colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    if (doProduto)
        c.first = QStringLiteral("WITH alterada AS (%1) DELETE FROM %2 WHERE id = :id AND NOT EXISTS (SELECT 1 FROM "
                                 "produto p WHERE p.id = :id_produto)")
                      .arg(c.first, tabela);
    return c;
}

// The id a statement returned into the row's id, when the table's default gave it.
void idLido(TCampoDocumento &id, const TDBResult &r)
{
    if (!id.dado() && !r.isEmpty())
        id = r.value(0, QStringLiteral("id"));
}

template <class T>
void ligaAoDocumento(T &linha, const QVariant &idDocumento)
{
    if (!linha.id_documento.dado())
        linha.id_documento = idDocumento;
}

// Statements sent together in one round trip, in their order; their answers go back into the rows.
class TLote
{
public:
    explicit TLote(TDBConnection &c) : fConexao(c) {}
    void soma(TComando comando, std::function<void(const TDBResult &)> lido = {})
    {
        fComandos.append(std::move(comando));
        fLidos.push_back(std::move(lido));
    }
    template <class T>
    void somaRegistro(T &linha)
    {
        soma(comandoRegistro(T::Tabela(), &linha), [&linha](const TDBResult &r) { idLido(linha.id, r); });
    }
    void envia()
    {
        if (fComandos.isEmpty())
            return;
        const QVector<TDBResult> r = fComandos.size() == 1
                                         ? QVector<TDBResult>{fConexao.exec(fComandos[0].first, fComandos[0].second)}
                                         : fConexao.execAll(fComandos);
        for (std::size_t k = 0; k < fLidos.size(); ++k)
            if (fLidos[k])
                fLidos[k](r[int(k)]);
        fComandos.clear();
        fLidos.clear();
    }
    TDBConnection &conexao() { return fConexao; }

private:
    TDBConnection &fConexao;
    QVector<TComando> fComandos;
    std::vector<std::function<void(const TDBResult &)>> fLidos;
};

// No column of `linha` takes the product's average cost: its INSERT writes the row in every case.
bool semCustoMedio(const TTabelaDocumento &t, const void *linha)
{
    return std::none_of(t.colunas.begin(), t.colunas.end(), [linha](const TColunaDocumento &c) {
        return c.campo(linha).dado() && c.campo(linha).modo() == TCampoDocumento::CustoMedio;
    });
}

// A parent with its children in one statement, the children linked to the parent's new id by the CTE. The
// sub-statements of a WITH run in no set order, so this holds at most one child of each table; more, and the
// parent is written first and its children after it, in their order, with its id.
template <class Pai>
void somaComFilhos(TLote &lote, Pai &pai, const QString &cte, const std::vector<TComando> &filhosNoCte,
                   const std::function<void(qint64)> &filhosEmOrdem)
{
    if (filhosEmOrdem && pai.id.dado() && semCustoMedio(Pai::Tabela(), &pai))
    {
        // The parent's id known and its row written whatever the product says: its children follow it in the
        // same round trip, the statements run in their order.
        lote.somaRegistro(pai);
        filhosEmOrdem(pai.id.valor().toLongLong());
        return;
    }
    if (filhosEmOrdem)
    {
        lote.envia();
        const TComando k = comandoRegistro(Pai::Tabela(), &pai);
        const TDBResult r = lote.conexao().exec(k.first, k.second);
        idLido(pai.id, r);
        if (!r.isEmpty())
            filhosEmOrdem(r.value(0, QStringLiteral("id")).toLongLong());
        return;
    }
    if (filhosNoCte.empty())
    {
        lote.somaRegistro(pai);
        return;
    }
    TComando c;
    QString sql = QStringLiteral("WITH %1 AS (").arg(cte) + insercao(Pai::Tabela(), &pai, QString(), c.second) +
                  QStringLiteral(" RETURNING id)");
    for (std::size_t k = 0; k < filhosNoCte.size(); ++k)
    {
        sql += QStringLiteral(", f%1 AS (%2)").arg(k).arg(filhosNoCte[k].first);
        c.second += filhosNoCte[k].second;
    }
    c.first = sql + QStringLiteral(" SELECT id FROM %1").arg(cte);
    lote.soma(c, [&pai](const TDBResult &r) { idLido(pai.id, r); });
}

// A child's INSERT inside its parent's CTE `cte`, its link column taken from it.
template <class T>
TComando filhoNoCte(const T &linha, int k, const QString &cte, const char *colunaPai = nullptr)
{
    TComando c;
    c.first = insercao(T::Tabela(), &linha, QStringLiteral("f%1_").arg(k), c.second, cte, colunaPai);
    return c;
}

void somaLinha(TLote &lote, TLinhaDoDocumento &l)
{
    const QString cte = QStringLiteral("dp");
    std::vector<TComando> noCte;
    std::function<void(qint64)> emOrdem;
    if (l.movimentos.size() > 1 || l.atendimentos.size() > 1)
        emOrdem = [&lote, &l](qint64 id) {
            for (TRegMovimento m : l.movimentos)
            {
                m.id_documento_produto = id;
                lote.soma(comandoRegistro(TRegMovimento::Tabela(), &m));
            }
            for (TRegAtendimento a : l.atendimentos)
            {
                a.id_documento_produto = id;
                lote.soma(comandoRegistro(TRegAtendimento::Tabela(), &a));
            }
        };
    else
    {
        for (const TRegMovimento &m : l.movimentos)
            noCte.push_back(filhoNoCte(m, int(noCte.size()), cte));
        // An attendant's document link is a value; its line's comes from the CTE.
        for (const TRegAtendimento &a : l.atendimentos)
            noCte.push_back(filhoNoCte(a, int(noCte.size()), cte, "id_documento_produto"));
    }
    somaComFilhos(lote, l.produto, cte, noCte, emOrdem);
}

void somaTransporte(TLote &lote, TTransporteDoDocumento &t)
{
    const QString cte = QStringLiteral("t");
    std::vector<TComando> noCte;
    std::function<void(qint64)> emOrdem;
    if (t.volumes.size() > 1)
        emOrdem = [&lote, &t](qint64 id) {
            for (TRegVolume v : t.volumes)
            {
                v.id_documento_transporte = id;
                lote.soma(comandoRegistro(TRegVolume::Tabela(), &v));
            }
        };
    else
        for (const TRegVolume &v : t.volumes)
            noCte.push_back(filhoNoCte(v, 0, cte));
    somaComFilhos(lote, t.transporte, cte, noCte, emOrdem);
}

} // namespace

qint64 GravaRegistro(TDBConnection &c, const TTabelaDocumento &t, const void *linha)
{
    const TComando k = comandoRegistro(t, linha);
    const TDBResult r = c.exec(k.first, k.second);
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toLongLong();
}

qint64 GravaLinhaDoDocumento(TDBConnection &c, TLinhaDoDocumento &linha)
{
    TLote lote(c);
    somaLinha(lote, linha);
    lote.envia();
    return linha.produto.id.dado() ? linha.produto.id.valor().toLongLong() : 0;
}

qint64 GravaDocumento(TDBConnection &c, TDocumento &d)
{
    if (!d.cabecalho.id.dado())
        d.cabecalho.id = NovoId(c, QStringLiteral("documento"));
    const QVariant id = d.cabecalho.id.valor();
    for (TRegAtendimento &a : d.atendimentos)
        ligaAoDocumento(a, id);
    for (TTransporteDoDocumento &t : d.transportes)
        ligaAoDocumento(t.transporte, id);
    for (TRegParcela &p : d.parcelas)
        ligaAoDocumento(p, id);
    auto ligaLinha = [&id](TLinhaDoDocumento &l) {
        ligaAoDocumento(l.produto, id);
        for (TRegAtendimento &a : l.atendimentos)
            ligaAoDocumento(a, id);
    };

    // As many statements at once as need no answer first: every link is known or comes from its statement's CTE.
    TLote lote(c);
    lote.somaRegistro(d.cabecalho);
    for (TRegAtendimento &a : d.atendimentos)
        lote.somaRegistro(a);
    for (TTransporteDoDocumento &t : d.transportes)
        somaTransporte(lote, t);
    for (TRegParcela &p : d.parcelas)
        lote.somaRegistro(p);
    for (TLinhaDoDocumento &l : d.linhas)
    {
        ligaLinha(l);
        somaLinha(lote, l);
    }
    lote.envia();
    return id.toLongLong();
}

namespace
{
// The stored rows `guardados` of one kind paired with the new ones `novos` (`linhaDe` gives a new one's row):
// the stored ones left over deleted, each pair updated where it differs, the new ones left over inserted by
// `insere`.
template <class Novo, class Linha>
void reconcilia(TLote &lote, const QVector<QVariant> &guardados, std::vector<Novo> &novos, Linha &(*linhaDe)(Novo &),
                const std::function<void(Novo &)> &insere)
{
    using T = std::remove_reference_t<Linha>;
    const QLatin1String tabela(T::Tabela().nome);
    for (qsizetype k = qsizetype(novos.size()); k < guardados.size(); ++k)
        lote.soma({QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(tabela), {P("id", guardados[k])}});
    for (std::size_t k = 0; k < novos.size(); ++k)
    {
        T &linha = linhaDe(novos[k]);
        if (qsizetype(k) >= guardados.size())
        {
            insere(novos[k]);
            continue;
        }
        linha.id = guardados[qsizetype(k)];
        const TComando alterada = alteracao(T::Tabela(), &linha, guardados[qsizetype(k)]);
        if (!alterada.first.isEmpty())
            lote.soma(alterada);
    }
}

TRegProduto &produtoDaLinha(TLinhaDoDocumento &l)
{
    return l.produto;
}

TRegParcela &aPropria(TRegParcela &p)
{
    return p;
}
} // namespace

void RegravaDocumento(TDBConnection &c, TDocumento &d)
{
    Q_ASSERT(d.cabecalho.id.dado());
    const QVariant id = d.cabecalho.id.valor();
    const QLatin1String linhas(TRegProduto::Tabela().nome), parcelas(TRegParcela::Tabela().nome);
    // The header's row first, in a statement of its own: a second workstation saving the same document waits here
    // and then reads the rows the first one left, instead of pairing its rows with ids the first one replaced.
    c.exec(QStringLiteral("SELECT 1 FROM documento WHERE id = :d FOR NO KEY UPDATE"), {P("d", id)});
    const TDBResult r = c.exec(QStringLiteral("SELECT 0 AS tipo, id FROM %1 WHERE id_documento = :d UNION ALL SELECT "
                                              "1, id FROM %2 WHERE id_documento = :d ORDER BY 1, 2")
                                   .arg(linhas, parcelas),
                               {P("d", id)});
    QVector<QVariant> linhasGuardadas, parcelasGuardadas;
    for (int k = 0; k < r.rows.size(); ++k)
        (r.value(k, QStringLiteral("tipo")).toInt() == 0 ? linhasGuardadas : parcelasGuardadas)
            << r.value(k, QStringLiteral("id"));

    TLote lote(c);
    const TComando cabecalho = alteracao(TRegDocumento::Tabela(), &d.cabecalho, id);
    if (!cabecalho.first.isEmpty())
        lote.soma(cabecalho);
    reconcilia<TLinhaDoDocumento, TRegProduto>(lote, linhasGuardadas, d.linhas, produtoDaLinha,
                                               [&lote, &id](TLinhaDoDocumento &l) {
                                                   ligaAoDocumento(l.produto, id);
                                                   somaLinha(lote, l);
                                               });
    reconcilia<TRegParcela, TRegParcela>(lote, parcelasGuardadas, d.parcelas, aPropria, [&lote, &id](TRegParcela &p) {
        ligaAoDocumento(p, id);
        lote.somaRegistro(p);
    });
    lote.envia();
}

bool MarcaDocumentoCancelado(TDBConnection &c, qint64 idDocumento, const QString &motivo, int idUsuario)
{
    return !c.exec(QStringLiteral("UPDATE documento SET doc_cancelado = true, doc_cancelado_data = CURRENT_DATE, "
                                  "doc_cancelado_motivo = :m, id_usuario_cancelado = COALESCE(:u, "
                                  "id_usuario_cancelado) WHERE id = :id AND NOT doc_cancelado RETURNING id"),
                   {P("m", motivo), P("u", idUsuario > 0 ? QVariant(idUsuario) : QVariant()), P("id", idDocumento)})
                .isEmpty();
}

bool CancelaDocumentoInteiro(TDBConnection &c, qint64 idDocumento, const QString &motivo, int idUsuario)
{
    if (!MarcaDocumentoCancelado(c, idDocumento, motivo, idUsuario))
        return false;
    EstornaEstoqueDocumento(c, idDocumento);
    return true;
}

void EstornaEstoqueDocumento(TDBConnection &c, qint64 idDocumento, bool entradasPrimeiro)
{
    for (const bool entrada : {entradasPrimeiro, !entradasPrimeiro})
        c.exec(QStringLiteral("SELECT fn_can_estoque(:d, true, true, :e)"), {P("d", idDocumento), P("e", entrada)});
}

// ---- the named changes ----------------------------------------------------------------------------------------------

void AlteraQuantidadeAtendimento(TDBConnection &c, qint64 idLinha, double quantidade)
{
    c.exec(QStringLiteral("UPDATE documento_atendimento SET doc_ate_quantidade = :q WHERE id_documento_produto = :i"),
           {P("q", quantidade), P("i", idLinha)});
}

void ExcluiAtendimentosDaLinha(TDBConnection &c, qint64 idLinha, qint64 idDocumento)
{
    c.exec(QStringLiteral("DELETE FROM documento_atendimento WHERE id_documento_produto = :i AND id_documento = :d"),
           {P("i", idLinha), P("d", idDocumento)});
}

void AlteraParcela(TDBConnection &c, const TRegParcela &p)
{
    c.exec(QStringLiteral("UPDATE documento_parcela SET id_tipo_pagamento = :tipo, doc_par_valor = :valor, "
                          "doc_par_vencimento = :venc, seq_parcela = :seq, id_cartao = COALESCE(:cartao, "
                          "id_cartao), id_cheque = COALESCE(:cheque, id_cheque) WHERE id = :id"),
           {P("tipo", p.id_tipo_pagamento.valor()), P("valor", p.doc_par_valor.valor()),
            P("venc", p.doc_par_vencimento.valor()), P("seq", p.seq_parcela.valor()), P("cartao", p.id_cartao.valor()),
            P("cheque", p.id_cheque.valor()), P("id", p.id.valor())});
}

void ExcluiParcela(TDBConnection &c, qint64 idParcela)
{
    c.exec(QStringLiteral("DELETE FROM documento_parcela WHERE id = :id"), {P("id", idParcela)});
}
