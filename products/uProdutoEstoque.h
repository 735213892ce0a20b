// uProdutoEstoque: the internal stock documents of transformation (operation type 37) and production (type 38),
// their reversal, the transformed product's cost, the production lists with recipes, the recipes themselves and
// the production commission.
//
// A document is one `documento` of the stock place's company with one `documento_produto` line and one physical
// `produto_movimento` per product ("S" consumed, "E" made). Its number is taken from the company's series of the
// operation type first and stays used whatever follows; the document, lines, movements and cost update are then
// one transaction of the main connection. A reversal marks the document cancelled on the server's date and adds
// the opposite movement of each movement; nothing is deleted. Failures raise EDatabaseError (or
// std::runtime_error with the text to show); a refusal by a rule returns its message.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "base/Currency.h"

#include <optional>

class TDBConnection;

constexpr int TIPO_OPERACAO_TRANSFORMACAO = 37;
constexpr int TIPO_OPERACAO_PRODUCAO = 38;

// A product as the stock windows find it at their place: its first batch and price row there.
struct TProdutoLocal
{
    int id = 0;
    QString codigo, descricao, unidade;
    int idUnidade = 0, idLote = 0, idLocal = 0;
    Currency preco, custoFinal, custoMedio;
    double estoque = 0;
};

// The product whose code (or barcode, with `ouCean`) is `codigo`, with a unit and a batch, at `idLocal`; the price
// row of a list of `idEmpresa` when it has one. `somenteComposto`: only products with a recipe.
std::optional<TProdutoLocal> LocalizaProdutoLocal(const QString &codigo, int idLocal, int idEmpresa, bool ouCean = true,
                                                  bool somenteComposto = false);
std::optional<TProdutoLocal> LocalizaProdutoLocalPorId(int idProduto, int idLocal, int idEmpresa);
// The company that owns a stock place (0 when none does).
int EmpresaDoLocal(int idLocal);

struct TLinhaDocumentoEstoque
{
    int idProduto = 0, idLote = 0, idLocal = 0;
    QString tipo; // "E" made, "S" consumed
    double quantidade = 0;
    Currency custoUnitario, valorTotal;
    std::optional<Currency> valorUnitarioBruto; // empty: not written
    std::optional<Currency> desconto;           // empty: not written
};

// A line's value: quantity x unit value, rounded half away from zero to the four decimals of its column.
Currency ValorLinhaEstoque(double quantidade, Currency unitario);

struct TDocumentoEstoque
{
    int tipoOperacao = TIPO_OPERACAO_TRANSFORMACAO;
    int idLocal = 0;          // its company owns the document and numbers it
    int idPessoaEndereco = 0; // the employee's address
    QVector<TLinhaDocumentoEstoque> linhas;
    // A transformation that updates the target's costs.
    struct TCusto
    {
        int idProduto = 0;
        Currency custoFinal, custoMedio;
    };
    std::optional<TCusto> atualizaCusto;
};

// Writes the document; returns its id. `numero` receives the number taken.
int GravaDocumentoEstoque(const TDocumentoEstoque &d, int *numero = nullptr);

// The reversal of a document of `tipoOperacao`: empty when done, otherwise the message ("Transformação já
// cancelado." / "Documento já cancelado." for one already reversed, "Motivo é obrigatório" for a blank reason).
// The check and the writes run in one transaction on the document's locked row (on `conexao`, the main
// connection when null).
QString EstornaDocumentoEstoque(int idDocumento, int tipoOperacao, const QString &motivo, int idUsuario,
                                TDBConnection *conexao = nullptr);

// The first address of an employee; with `somentePrincipal` only one of type 2001. 0 when none.
int EnderecoFuncionario(int idPessoa, bool somentePrincipal);

// ---- transformation cost -----------------------------------------------------------------------------------------

struct TOrigemTransformacao
{
    Currency custo;        // c: cost per unit
    double estoque = 0;    // s: stock when added
    double quantidade = 0; // q: quantity consumed
};
struct TCustoTransformacao
{
    Currency Custo_Final; // cost consumed per unit made
    Currency Custo_Medio;
};
// Custo_Final = Σ c × q / Q; Custo_Medio = M / Q with M the sum, per source, of (c × s + c) / (s + q) when s > 0,
// or c / q when s ≤ 0 and c, q > 0. Both 0 when Q ≤ 0. Quantities count to their columns' four decimals; each
// result is exact until it is rounded once, half away from zero, to the four decimals of pro_custo_final and
// pro_custo_medio. Raises std::overflow_error for a cost beyond Currency's range.
TCustoTransformacao Calcula_Custo(const QVector<TOrigemTransformacao> &origens, double Q);

// ---- production lists ----------------------------------------------------------------------------------------------

struct TItemProducao
{
    TProdutoLocal produto;
    double quantidade = 0;  // finished: quantity produced; raw material: quantity consumed
    Currency valorUnitario; // finished products only
    int idPai = 0;          // raw materials: the finished product whose share this is
};

// The finished products and, per finished product, its raw materials. A raw material shared by two finished
// products keeps one share each: it consumes their sum, and removing one finished product removes its share only.
class TListaProducao
{
public:
    // Simple mode: `produzido` of the finished product, `porUnidade` of the raw material per unit made.
    void AdicionaSimples(const TProdutoLocal &acabado, double produzido, Currency valorUnitario,
                         const TProdutoLocal &materia, double porUnidade);
    struct TLinhaReceita
    {
        TProdutoLocal componente;
        double quantidade = 0; // per unit made
    };
    // Recipe mode: `produzido` more of the finished product; every recipe line consumes the new total × its
    // quantity.
    void AdicionaReceita(const TProdutoLocal &acabado, double produzido, Currency valorUnitario,
                         const QVector<TLinhaReceita> &receita);
    void RemoveAcabado(int idProduto);
    void RemoveMateria(int idProduto); // every share of that raw material
    void Limpa();

    const QVector<TItemProducao> &acabados() const { return fAcabados; }
    // One row per raw material (product, batch and place), the shares summed, in the order first added.
    QVector<TItemProducao> materias() const;
    // The quantity of one finished product already listed (0 when not listed).
    double Produzido(int idProduto) const;

    // The production document of these lists at `idLocal` for the employee's address.
    TDocumentoEstoque Documento(int idLocal, int idPessoaEndereco) const;

private:
    void defineAcabado(const TProdutoLocal &acabado, double produzido, Currency valorUnitario);
    void defineParte(const TProdutoLocal &materia, int idPai, double quantidade);
    QVector<TItemProducao> fAcabados;
    QVector<TItemProducao> fPartes;
};

// The recipe of a product, each component as found at `idLocal` (its batch there); components without a batch or
// unit are left out.
QVector<TListaProducao::TLinhaReceita> LeReceita(int idProduto, int idLocal, int idEmpresa);

// ---- recipes -------------------------------------------------------------------------------------------------------

struct TComponente
{
    int idComponente = 0;
    double quantidade = 0;
};
bool TemComposicao(int idProduto);
// How many products have exactly this code (several: the windows let the user pick one).
int ProdutosComCodigo(const QString &codigo);
// A product's code and description ("" for none).
struct TCodigoProduto
{
    int id = 0;
    QString codigo, descricao;
};
// The products that have a recipe, by description.
QVector<TCodigoProduto> ProdutosComposicao();
std::optional<TCodigoProduto> CodigoProduto(int idProduto);
// The recipe of a product as stored: each component with its code and description, and its quantity.
struct TLinhaComposicao
{
    TCodigoProduto componente;
    double quantidade = 0;
};
QVector<TLinhaComposicao> LeComposicao(int idProduto);
// Replaces the recipe of `idProduto` by `linhas` in one transaction of the main connection (nothing when empty).
void GravaComposicao(int idProduto, const QVector<TComponente> &linhas);
void ExcluiComposicao(int idProduto);

// ---- commission ----------------------------------------------------------------------------------------------------

struct TComissaoProducao
{
    QString codigo, descricao;
    double quantidade = 0;
    Currency unitario, total; // to the cent
};
// Finished products of the production documents of the employee's address from `inicio` to `fim` (not reversed),
// one row per product and unit value, by description.
QVector<TComissaoProducao> ComissaoProducao(int idPessoaEndereco, const QDate &inicio, const QDate &fim);
