// uProdutoEstoque: internal stock documents, costs, production lists and recipes.
#include "products/uProdutoEstoque.h"
#include "products/uDocumento.h"
#include "products/uDecimalExato.h"
#include "core/data/DBNovoId.h"

#include "base/Decimal.h"
#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace
{
// Address type that EnderecoFuncionario filters by when its caller asks for the principal address
// only.
constexpr int TI_ENDERECO_PRINCIPAL = 2001;

// Main connection of the data module, which has to exist before a function here runs. Q_ASSERT
// checks that only in builds with assertions on; elsewhere a null `DM` is dereferenced.
TDBConnection &conn()
{
    Q_ASSERT(DM && DM->unConn);
    return *DM->unConn;
}

// One row per product at the place: its first batch, its price in a list of the company when it has one.
const char *const SQL_PRODUTO_LOCAL =
    "SELECT p.id, p.pro_codigo, p.pro_descricao, p.id_unidade_medida, u.uni_sigla, b.id AS lote, l.id AS local, "
    "COALESCE((SELECT lp.lis_pro_preco FROM lista_produto lp JOIN lista li ON li.id = lp.id_lista WHERE "
    "lp.id_produto = p.id AND li.id_empresa = l.id_empresa ORDER BY li.lis_principal DESC, li.id LIMIT 1), 0) AS "
    "preco, COALESCE(p.pro_custo_final, 0) AS custo_final, COALESCE(p.pro_custo_medio, 0) AS custo_medio, "
    "fn_produto_estoque_fisico(p.id) AS estoque "
    "FROM produto p JOIN unidade_medida u ON u.id = p.id_unidade_medida "
    "JOIN local_produto l ON l.id = :local "
    "JOIN LATERAL (SELECT x.id FROM produto_lote x WHERE x.id_produto = p.id ORDER BY x.id LIMIT 1) b ON true "
    "WHERE %1 AND (:composto = false OR EXISTS (SELECT 1 FROM produto_composto c WHERE c.id_produto = p.id)) "
    "ORDER BY p.id LIMIT 1";

// Runs SQL_PRODUTO_LOCAL with `condicao` put in place of %1. The condition becomes part of the SQL
// text, so it must be fixed text, with its values bound through `params`; `params` must also carry
// `local` and `composto`, which the query names itself. The inner joins drop a product without a
// unit or batch, and an unknown place gives no row at all. When several products match, the lowest
// id wins. The price comes from the principal list of the place's company first, then from its
// lowest list id, and is 0 without one.
std::optional<TProdutoLocal> produtoLocal(const QString &condicao, TDBParams params)
{
    const TDBResult r = conn().exec(QString::fromLatin1(SQL_PRODUTO_LOCAL).arg(condicao), params);
    if (r.isEmpty())
        return std::nullopt;
    auto l = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    TProdutoLocal p;
    p.id = l("id").toInt();
    p.codigo = l("pro_codigo").toString();
    p.descricao = l("pro_descricao").toString();
    p.idUnidade = l("id_unidade_medida").toInt();
    p.unidade = l("uni_sigla").toString();
    p.idLote = l("lote").toInt();
    p.idLocal = l("local").toInt();
    p.preco = r.currency(0, QStringLiteral("preco"));
    p.custoFinal = r.currency(0, QStringLiteral("custo_final"));
    p.custoMedio = r.currency(0, QStringLiteral("custo_medio"));
    p.estoque = l("estoque").toDouble();
    return p;
}

// Operation that documents of a type are written under: the lowest id of that type, or 0 when
// there is none. GravaDocumentoEstoque turns that 0 into an empty operation column.
int operacaoDoTipo(int tipo)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT id FROM operacao WHERE id_tipo_operacao = :tipo ORDER BY id "
                                                   "LIMIT 1"),
                                    {{QStringLiteral("tipo"), tipo}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
}

} // namespace

std::optional<TProdutoLocal> LocalizaProdutoLocal(const QString &codigo, int idLocal, int idEmpresa, bool ouCean,
                                                  bool somenteComposto)
{
    Q_UNUSED(idEmpresa);
    // A blank code is refused before the query, since it could otherwise match a product stored
    // with an empty code or barcode.
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    // The trimmed code is bound once and used for both columns. If it is the code of one product
    // and the barcode of another, the lower product id is returned, whichever column matched.
    return produtoLocal(ouCean ? QStringLiteral("(p.pro_codigo = :codigo OR p.pro_cean = :codigo)")
                               : QStringLiteral("p.pro_codigo = :codigo"),
                        {{QStringLiteral("codigo"), codigo.trimmed()},
                         {QStringLiteral("local"), idLocal},
                         {QStringLiteral("composto"), somenteComposto}});
}

std::optional<TProdutoLocal> LocalizaProdutoLocalPorId(int idProduto, int idLocal, int idEmpresa)
{
    Q_UNUSED(idEmpresa);
    // `composto` is false because the search by id also serves recipe components, which need no
    // recipe of their own.
    return produtoLocal(
        QStringLiteral("p.id = :id"),
        {{QStringLiteral("id"), idProduto}, {QStringLiteral("local"), idLocal}, {QStringLiteral("composto"), false}});
}

int EmpresaDoLocal(int idLocal)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT id_empresa FROM local_produto WHERE id = :id"),
                                    {{QStringLiteral("id"), idLocal}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id_empresa")).toInt();
}

int EnderecoFuncionario(int idPessoa, bool somentePrincipal)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :p AND (:todos OR "
                                                   "id_ti_tipo_endereco = :tipo) ORDER BY id LIMIT 1"),
                                    {{QStringLiteral("p"), idPessoa},
                                     {QStringLiteral("todos"), !somentePrincipal},
                                     {QStringLiteral("tipo"), TI_ENDERECO_PRINCIPAL}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
}

// ---- documents -----------------------------------------------------------------------------------------------------

int GravaDocumentoEstoque(const TDocumentoEstoque &d, int *numero)
{
    // The place is checked before an id or number is taken, so an unknown place uses up no number
    // of the series.
    const int empresa = EmpresaDoLocal(d.idLocal);
    if (empresa == 0)
        throw std::runtime_error("Local do produto não encontrado.");
    const int operacao = operacaoDoTipo(d.tipoOperacao);
    // The id is obtained before the transaction opens. It is put in the header here and is also
    // the return value.
    const int idDocumento = NovoId(conn(), QStringLiteral("documento"));
    int serie = 0;
    QString modelo;
    // The number is taken and committed at once: it stays used even when the document fails.
    const int n = Proximo_Numero(operacao, empresa, serie, modelo, true);
    // Handed out before the writes start, so the caller knows the number taken even when a later
    // step throws.
    if (numero)
        *numero = n;

    TDBConnection &c = conn();
    TDBTransaction tx(c);
    TDocumento doc;
    TRegDocumento &cab = doc.cabecalho;
    cab.id = idDocumento;
    cab.id_empresa = empresa;
    // An id of 0 means "none" here; an empty QVariant goes to the column instead of a 0 that would
    // point to no row.
    cab.id_operacao = operacao > 0 ? QVariant(operacao) : QVariant();
    cab.id_pessoa_endereco = d.idPessoaEndereco > 0 ? QVariant(d.idPessoaEndereco) : QVariant();
    cab.doc_numero = n;
    cab.doc_serie = 0;
    cab.doc_cancelado = false;
    cab.doc_conferido = true;
    // The header totals of these internal documents stay 0; the values are kept on the lines only.
    cab.doc_subtotal = cab.doc_desconto = cab.doc_total = 0;
    for (const TLinhaDocumentoEstoque &l : d.linhas)
    {
        // Each input line yields one product line and exactly one movement. Both take the same
        // product, batch and rounded quantity, so the document and the stock agree: 1.23456 is
        // written as 1.2346 in both.
        TLinhaDoDocumento &linha = doc.linhas.emplace_back();
        TRegProduto &r = linha.produto;
        r.id_produto = l.idProduto;
        r.id_produto_lote = l.idLote;
        r.doc_pro_quantidade = fRound(l.quantidade, 4);
        r.doc_pro_custo_unitario = l.custoUnitario;
        r.doc_pro_valor_total = l.valorTotal;
        r.doc_pro_valor_unitario_bruto = l.valorUnitarioBruto;
        r.doc_pro_desconto = l.desconto;
        TRegMovimento &m = linha.movimentos.emplace_back();
        m.id_produto = l.idProduto;
        m.id_produto_lote = l.idLote;
        m.id_local_produto = l.idLocal;
        // The direction of the movement, "S" or "E", comes from the input line; the quantity is
        // passed as given and gets no sign from it. ComissaoProducao later picks the finished
        // products by this column.
        m.pro_mov_tipo_movimento = l.tipo;
        m.pro_mov_quantidade = fRound(l.quantidade, 4);
        m.pro_mov_movimentacao = QStringLiteral("E");
    }
    GravaDocumento(c, doc);
    // Only a transformation that asks for it sets this. The update comes before the commit, so new
    // costs are never committed without the document that explains them.
    if (d.atualizaCusto)
        c.exec(QStringLiteral("UPDATE produto SET pro_custo_final = :final, pro_custo_medio = :medio WHERE id = :id"),
               {P("final", d.atualizaCusto->custoFinal),
                P("medio", d.atualizaCusto->custoMedio),
                {QStringLiteral("id"), d.atualizaCusto->idProduto}});
    tx.commit();
    return idDocumento;
}

QString EstornaDocumentoEstoque(int idDocumento, int tipoOperacao, const QString &motivo, int idUsuario,
                                TDBConnection *conexao)
{
    // With `conexao` the lock, the check and the writes all go through the caller's connection;
    // mixing in the main one would leave the update waiting on the row locked here.
    TDBConnection &c = conexao ? *conexao : conn();
    TDBTransaction tx(c);
    // The row stays locked until the commit: a second workstation reversing the same document waits here and then
    // finds it cancelled, instead of adding the reversal movements again.
    const TDBResult doc = c.exec(QStringLiteral("SELECT d.doc_cancelado FROM documento d JOIN operacao o ON o.id = "
                                                "d.id_operacao WHERE d.id = :id AND o.id_tipo_operacao = :tipo "
                                                "FOR UPDATE OF d"),
                                 {{QStringLiteral("id"), idDocumento}, {QStringLiteral("tipo"), tipoOperacao}});
    // The query also filters by operation type, so an existing document of another type counts as
    // not found and cannot be reversed from the wrong window.
    if (doc.isEmpty())
        throw std::runtime_error("Documento não encontrado.");
    // Tested before the reason, so a document already reversed gives this message even when the
    // reason is blank. Both refusals return before anything is written or committed.
    if (doc.value(0, QStringLiteral("doc_cancelado")).toBool())
        return tipoOperacao == TIPO_OPERACAO_TRANSFORMACAO ? QStringLiteral("Transformação já cancelado.")
                                                           : QStringLiteral("Documento já cancelado.");
    if (motivo.trimmed().isEmpty())
        return QStringLiteral("Motivo é obrigatório");
    // The document is marked and its movements are reversed before the single commit, so neither
    // change is committed without the other.
    MarcaDocumentoCancelado(c, idDocumento, motivo, idUsuario);
    // The first grid's movements first: the sources of a transformation, the finished products of a production.
    EstornaEstoqueDocumento(c, idDocumento, tipoOperacao != TIPO_OPERACAO_TRANSFORMACAO);
    tx.commit();
    return {};
}

// ---- cost ----------------------------------------------------------------------------------------------------------

namespace
{
using DecimalExato::divideArredondando;
using DecimalExato::i128;

// A quantity as its column keeps it: in ten-thousandths.
i128 dezMilesimos(double quantidade)
{
    return Currency::fromDouble(quantidade).raw();
}

Currency deDezMilesimos(i128 v)
{
    // The range is tested while the value still has 128 bits; the cast to 64 bits would otherwise
    // silently turn a huge cost into an unrelated number.
    if (v > INT64_MAX || v < INT64_MIN)
        throw std::overflow_error("Custo fora da faixa");
    return Currency::fromRaw(int64_t(v));
}

// Greatest common divisor by Euclid's method, on absolute values so that the sign stays with the
// fraction. With 12 and 18 the pair goes (12, 18), (18, 12), (12, 6), (6, 0) and gives 6. Two
// zeros give 0, which the caller must not divide by.
i128 mdc(i128 a, i128 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    // std::exchange returns the old b for a and stores the remainder in b; a % b is computed
    // before either changes.
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

// The average's sum of quotients as an exact fraction of ten-thousandths while 128 bits hold it; past that each
// quotient is carried to 10^-16 of a ten-thousandth, far below the rounding at the fourth decimal.
class TSomaQuocientes
{
public:
    static constexpr i128 kFino = i128(10000000000000000LL); // 10^16

    // Adds n/d to the sum; d must not be 0, which Calcula_Custo ensures before each call. The sum
    // is kept twice, as the exact fraction fNum/fDen and as the scaled integer fFino.
    void soma(i128 n, i128 d)
    {
        // Updated on every call, even while the fraction is still exact, because the fraction can
        // give up at any later source and this sum must then already hold all the earlier ones.
        // Whole part and remainder are scaled apart: n is a product of two 64-bit values and
        // multiplying it by 10^16 directly could leave 128 bits.
        fFino += n / d * kFino + divideArredondando(n % d * kFino, d);
        if (!fExata)
            return;
        i128 a = 0, b = 0, c = 0;
        // Cross-multiplication: fNum/fDen + n/d = (fNum × d + n × fDen) / (fDen × d). The results
        // go to locals, so an overflow leaves the members unchanged, and fExata then switches the
        // object to fFino for good.
        if (__builtin_mul_overflow(fNum, d, &a) || __builtin_mul_overflow(n, fDen, &b) ||
            __builtin_add_overflow(a, b, &a) || __builtin_mul_overflow(fDen, d, &c))
        {
            fExata = false;
            return;
        }
        // Reducing after every addition keeps both terms small, so more sources fit before the
        // fraction overflows. The lower bound of 1 prevents a division by zero.
        const i128 g = std::max<i128>(mdc(a, c), 1);
        fNum = a / g;
        fDen = c / g;
    }
    bool positiva() const { return fExata ? fNum > 0 : fFino > 0; }
    // The sum divided by `divisor` (ten-thousandths), rounded once to ten-thousandths.
    Currency divididaPor(i128 divisor) const
    {
        i128 n = 0, d = 0;
        // The scaling itself can overflow although the fraction is exact; the result then comes
        // from fFino. Either way there is one final rounding to ten-thousandths. `divisor` must be
        // above 0.
        if (fExata && !__builtin_mul_overflow(fNum, i128(Currency::kScale), &n) &&
            !__builtin_mul_overflow(fDen, divisor, &d))
            return deDezMilesimos(divideArredondando(n, d));
        return deDezMilesimos(divideArredondando(fFino * Currency::kScale, divisor * kFino));
    }

private:
    i128 fNum = 0, fDen = 1; // ten-thousandths
    i128 fFino = 0;          // 10^-20
    bool fExata = true;
};
} // namespace

TCustoTransformacao Calcula_Custo(const QVector<TOrigemTransformacao> &origens, double Q)
{
    TCustoTransformacao r;
    const i128 q = dezMilesimos(Q);
    // Tested after rounding to four decimals: a Q of 0.00004 becomes 0 and returns zero costs
    // instead of dividing by 0.
    if (q <= 0)
        return r;
    i128 consumido = 0; // 10^-8: cost x quantity, exact
    TSomaQuocientes M;
    for (const TOrigemTransformacao &o : origens)
    {
        // All three are integers in ten-thousandths. Widened to 128 bits, c × b cannot overflow,
        // so only the running sum needs the check.
        const i128 c = o.custo.raw(), s = dezMilesimos(o.estoque), b = dezMilesimos(o.quantidade);
        if (__builtin_add_overflow(consumido, c * b, &consumido))
            throw std::overflow_error("Custo fora da faixa");
        // A unit of cost weighs kScale, hence c × (s + kScale) for c × s + c. Cost 2, stock 10 and
        // quantity 5 add (20 + 2) / 15 = 1.4667; with Q = 4 the average becomes 0.3667. With stock
        // 0 the same source adds 2 / 5 = 0.4. A source that meets neither condition adds nothing
        // to the average but still counts in `consumido`.
        if (s > 0 && s + b != 0)
            M.soma(c * (s + Currency::kScale), s + b);
        else if (s <= 0 && c > 0 && b > 0)
            M.soma(c * Currency::kScale, b);
    }
    // Ten-thousandths of (Σ c × q) / Q: one division, rounded half away from zero.
    if (consumido > 0)
        r.Custo_Final = deDezMilesimos(divideArredondando(consumido, q));
    if (M.positiva())
        r.Custo_Medio = M.divididaPor(q);
    return r;
}

Currency ValorLinhaEstoque(double quantidade, Currency unitario)
{
    // Multiplied as decimals because a binary product can fall just beside a half and round the
    // wrong way: 1.5 × 2.3333 = 3.49995 must give 3.5000.
    return TDecimal::fromDouble(quantidade).vezes(TDecimal(unitario), 4);
}

// ---- production lists ----------------------------------------------------------------------------------------------

void TListaProducao::defineAcabado(const TProdutoLocal &acabado, double produzido, Currency valorUnitario)
{
    // Sets the quantity and does not add to it; AdicionaReceita passes the new total for that
    // reason. A product already listed keeps its position and the product data read when it was
    // first added.
    for (TItemProducao &a : fAcabados)
        if (a.produto.id == acabado.id)
        {
            a.quantidade = produzido;
            a.valorUnitario = valorUnitario;
            return;
        }
    fAcabados.append({acabado, produzido, valorUnitario, 0});
}

void TListaProducao::defineParte(const TProdutoLocal &materia, int idPai, double quantidade)
{
    // A share is identified by raw material and finished product together. Matching the raw
    // material alone would overwrite the share of another finished product that uses it.
    for (TItemProducao &m : fPartes)
        if (m.produto.id == materia.id && m.idPai == idPai)
        {
            m.quantidade = quantidade;
            return;
        }
    fPartes.append({materia, quantidade, Currency(), idPai});
}

void TListaProducao::AdicionaSimples(const TProdutoLocal &acabado, double produzido, Currency valorUnitario,
                                     const TProdutoLocal &materia, double porUnidade)
{
    // Consumption is what is made times the need per unit: 10 made at 0.5 each consume 5. Calling
    // again with another raw material adds its share and leaves those already listed.
    defineParte(materia, acabado.id, produzido * porUnidade);
    defineAcabado(acabado, produzido, valorUnitario);
}

void TListaProducao::AdicionaReceita(const TProdutoLocal &acabado, double produzido, Currency valorUnitario,
                                     const QVector<TLinhaReceita> &receita)
{
    // Must be read before defineAcabado overwrites the listed quantity. With 4 listed and 6 more
    // made, the total is 10, and a recipe line of 0.25 replaces its share of 1 by 2.5. The unit
    // value passed last then applies to all 10.
    const double total = produzido + Produzido(acabado.id);
    for (const TLinhaReceita &l : receita)
        defineParte(l.componente, acabado.id, total * l.quantidade);
    defineAcabado(acabado, total, valorUnitario);
}

void TListaProducao::RemoveAcabado(int idProduto)
{
    // Both lists change together; a share left behind would still be consumed by the document
    // although its finished product is gone.
    fAcabados.removeIf([&](const TItemProducao &a) { return a.produto.id == idProduto; });
    fPartes.removeIf([&](const TItemProducao &m) { return m.idPai == idProduto; });
}

void TListaProducao::RemoveMateria(int idProduto)
{
    // The finished products stay listed, with their quantities, even when this was their only raw
    // material.
    fPartes.removeIf([&](const TItemProducao &m) { return m.produto.id == idProduto; });
}

void TListaProducao::Limpa()
{
    fAcabados.clear();
    fPartes.clear();
}

double TListaProducao::Produzido(int idProduto) const
{
    for (const TItemProducao &a : fAcabados)
        if (a.produto.id == idProduto)
            return a.quantidade;
    return 0;
}

QVector<TItemProducao> TListaProducao::materias() const
{
    QVector<TItemProducao> r;
    // Works on copies, so the separate shares remain for RemoveAcabado. Shares of 2 and 3 of the
    // same product, batch and place give one row of 5. That row keeps the idPai of its first
    // share, which says nothing about the others.
    for (const TItemProducao &m : fPartes)
    {
        auto it = std::find_if(r.begin(), r.end(), [&](const TItemProducao &x) {
            return x.produto.id == m.produto.id && x.produto.idLote == m.produto.idLote &&
                   x.produto.idLocal == m.produto.idLocal;
        });
        if (it == r.end())
            r.append(m);
        else
            it->quantidade += m.quantidade;
    }
    return r;
}

TDocumentoEstoque TListaProducao::Documento(int idLocal, int idPessoaEndereco) const
{
    TDocumentoEstoque d;
    d.tipoOperacao = TIPO_OPERACAO_PRODUCAO;
    d.idLocal = idLocal;
    d.idPessoaEndereco = idPessoaEndereco;
    // Raw materials go first as "S" lines, valued at their list price, with a zero gross unit
    // value and discount. `atualizaCusto` stays empty, so saving a production changes no product
    // cost.
    for (const TItemProducao &m : materias())
        d.linhas.append({m.produto.id, m.produto.idLote, m.produto.idLocal, QStringLiteral("S"), m.quantidade,
                         m.produto.custoMedio, ValorLinhaEstoque(m.quantidade, m.produto.preco), Currency(),
                         Currency()});
    // Finished products are valued at the unit value entered in the list. It is also written as
    // the gross unit value, which ComissaoProducao reads back to compute the commission; the
    // discount is left unwritten.
    for (const TItemProducao &a : fAcabados)
        d.linhas.append({a.produto.id, a.produto.idLote, a.produto.idLocal, QStringLiteral("E"), a.quantidade,
                         a.produto.custoMedio, ValorLinhaEstoque(a.quantidade, a.valorUnitario), a.valorUnitario,
                         std::nullopt});
    return d;
}

QVector<TListaProducao::TLinhaReceita> LeReceita(int idProduto, int idLocal, int idEmpresa)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT id_produto_composicao, pro_com_quantidade FROM "
                                                   "produto_composto WHERE id_produto = :id ORDER BY id"),
                                    {{QStringLiteral("id"), idProduto}});
    QVector<TListaProducao::TLinhaReceita> linhas;
    // One product search per recipe row. Rows whose component is not found are skipped without
    // notice, so the result can be shorter than the stored recipe; LeComposicao keeps them.
    for (int i = 0; i < r.rows.size(); ++i)
        if (auto c =
                LocalizaProdutoLocalPorId(r.integer(i, QStringLiteral("id_produto_composicao")), idLocal, idEmpresa))
            linhas.append({*c, r.value(i, QStringLiteral("pro_com_quantidade")).toDouble()});
    return linhas;
}

// ---- recipes -------------------------------------------------------------------------------------------------------

int ProdutosComCodigo(const QString &codigo)
{
    // An exact match on the code as given, not trimmed here as LocalizaProdutoLocal does. count(*)
    // returns a row even for no match, so row 0 can be read without a test.
    return conn()
        .exec(QStringLiteral("SELECT count(*) AS quantos FROM produto WHERE pro_codigo = :c"), {P("c", codigo)})
        .integer(0, QStringLiteral("quantos"));
}

bool TemComposicao(int idProduto)
{
    return !conn()
                .exec(QStringLiteral("SELECT 1 FROM produto_composto WHERE id_produto = :id LIMIT 1"),
                      {{QStringLiteral("id"), idProduto}})
                .isEmpty();
}

QVector<TCodigoProduto> ProdutosComposicao()
{
    // produto_composto has a row per component; DISTINCT brings a product with several components
    // down to one entry.
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT DISTINCT p.pro_codigo, p.id, p.pro_descricao FROM produto_composto c JOIN "
                                   "produto p ON p.id = c.id_produto ORDER BY p.pro_descricao"));
    QVector<TCodigoProduto> produtos;
    for (int i = 0; i < r.rows.size(); ++i)
        produtos.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("pro_codigo")),
                         r.text(i, QStringLiteral("pro_descricao"))});
    return produtos;
}

std::optional<TCodigoProduto> CodigoProduto(int idProduto)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT pro_codigo, pro_descricao FROM produto WHERE id = :id"),
                                    {P("id", idProduto)});
    if (r.isEmpty())
        return std::nullopt;
    return TCodigoProduto{idProduto, r.text(0, QStringLiteral("pro_codigo")),
                          r.text(0, QStringLiteral("pro_descricao"))};
}

QVector<TLinhaComposicao> LeComposicao(int idProduto)
{
    const TDBResult c = conn().exec(QStringLiteral("SELECT id_produto_composicao, pro_com_quantidade FROM "
                                                   "produto_composto WHERE id_produto = :id ORDER BY id"),
                                    {P("id", idProduto)});
    QVector<TLinhaComposicao> linhas;
    for (int i = 0; i < c.rows.size(); ++i)
    {
        TLinhaComposicao l;
        // The id is set first so that it survives when CodigoProduto finds nothing; the line is
        // then kept with empty code and description.
        l.componente.id = c.integer(i, QStringLiteral("id_produto_composicao"));
        if (const std::optional<TCodigoProduto> p = CodigoProduto(l.componente.id))
            l.componente = *p;
        l.quantidade = c.value(i, QStringLiteral("pro_com_quantidade")).toDouble();
        linhas.append(l);
    }
    return linhas;
}

void GravaComposicao(int idProduto, const QVector<TComponente> &linhas)
{
    // An empty list leaves the stored recipe as it is; removing a recipe takes ExcluiComposicao.
    if (linhas.isEmpty())
        return;
    TDBConnection &c = conn();
    TDBTransaction tx(c);
    // The old rows go first and the new ones follow before the same commit, so a failed insert
    // does not cost the product its stored recipe.
    c.exec(QStringLiteral("DELETE FROM produto_composto WHERE id_produto = :id"), {{QStringLiteral("id"), idProduto}});
    for (const TComponente &l : linhas)
        c.exec(QStringLiteral("INSERT INTO produto_composto (id_produto, id_produto_composicao, pro_com_quantidade) "
                              "VALUES (:id, :componente, :qtd)"),
               {{QStringLiteral("id"), idProduto},
                {QStringLiteral("componente"), l.idComponente},
                {QStringLiteral("qtd"), fRound(l.quantidade, 4)}});
    tx.commit();
}

void ExcluiComposicao(int idProduto)
{
    TDBConnection &c = conn();
    TDBTransaction tx(c);
    c.exec(QStringLiteral("DELETE FROM produto_composto WHERE id_produto = :id"), {{QStringLiteral("id"), idProduto}});
    tx.commit();
}

// ---- commission ----------------------------------------------------------------------------------------------------

QVector<TComissaoProducao> ComissaoProducao(int idPessoaEndereco, const QDate &inicio, const QDate &fim)
{
    // Only "E" movements count, which leaves out the raw materials of the same documents. The
    // emission time is cut to its date, so both end days are included in full. Unit values are
    // grouped by their two-decimal form, but the total is summed from the full values and rounded
    // once: 100 units at 1.234 show a unit value of 1.23 and a total of 123.40, so the total must
    // not be recomputed from the shown columns.
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT p.pro_codigo, p.pro_descricao, sum(m.pro_mov_quantidade) AS quantidade, "
                       "dp.doc_pro_valor_unitario_bruto::numeric(15,2) AS unitario, "
                       "sum(m.pro_mov_quantidade * dp.doc_pro_valor_unitario_bruto)::numeric(15,2) AS total "
                       "FROM documento d JOIN operacao o ON o.id = d.id_operacao AND o.id_tipo_operacao = :tipo "
                       "JOIN documento_produto dp ON dp.id_documento = d.id JOIN produto p ON p.id = dp.id_produto "
                       "JOIN produto_movimento m ON m.id_documento_produto = dp.id AND m.pro_mov_tipo_movimento = 'E' "
                       "AND NOT m.pro_mov_cancelado WHERE NOT d.doc_cancelado AND d.id_pessoa_endereco = :endereco "
                       "AND d.doc_emissao_data_hora::date BETWEEN :inicio AND :fim "
                       "GROUP BY p.pro_codigo, p.pro_descricao, dp.doc_pro_valor_unitario_bruto::numeric(15,2) "
                       "ORDER BY p.pro_descricao"),
        {{QStringLiteral("tipo"), TIPO_OPERACAO_PRODUCAO},
         {QStringLiteral("endereco"), idPessoaEndereco},
         {QStringLiteral("inicio"), inicio},
         {QStringLiteral("fim"), fim}});
    QVector<TComissaoProducao> linhas;
    for (int i = 0; i < r.rows.size(); ++i)
        linhas.append({r.text(i, QStringLiteral("pro_codigo")), r.text(i, QStringLiteral("pro_descricao")),
                       r.value(i, QStringLiteral("quantidade")).toDouble(), r.currency(i, QStringLiteral("unitario")),
                       r.currency(i, QStringLiteral("total"))});
    return linhas;
}
