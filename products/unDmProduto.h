// unDmProduto: the data module of the product register (global dmProduto): the save with its checks and tax
// classification, the code proposal, the delete, the merge of two products and the recording of a recount.
//
// A write of more than one row runs in one TDBTransaction: it commits whole or leaves nothing. A refused check is
// not an exception: the operation returns what to show and the field to focus, and writes nothing. Messages and
// questions go through `Avisa` and `Pergunta`, which a test replaces. Prices are rounded to two decimals half away
// from zero (fRound); quantities keep four.
#pragma once

#include "core/data/DBConnection.h"
#include "core/uMensagem.h"

// moc cannot read the standard concepts header that the money type needs; it only has to see the name.
#ifndef Q_MOC_RUN
#include "base/Currency.h"
#else
class Currency;
#endif

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <functional>
#include <optional>

class TDBConnection;
struct TDBParam;
struct TDBResult;

// What a check refused: the message, the title of the two-text message form (empty for the plain form), the
// column whose field takes the focus, and whether the window clears that field or opens its look-up.
struct TRecusaProduto
{
    QString mensagem;
    QString titulo;
    QString campo;
    bool limpaCampo = false;
    bool abrePesquisa = false;
    bool recusado() const { return !mensagem.isEmpty(); }
};

// One product as the register edits it. The look-up fields keep the text typed (a check tells a text that is not
// a number from a code that does not exist); the extension rows are column → value maps of their tables.
struct TProduto
{
    int id = 0; // 0: a new product
    QString codigo, descricao, cean, codigoFabricante, compatibilidade;
    QString genero, tipoProduto, marca, ncm; // typed codes
    int idUnidade = 0, idTipoTributo = 0, idGrupo = 0, idCest = 0, exTipi = 0;
    QString grupoDescricao;
    bool servico = false, ativo = true;
    bool dependente = false; // a product sold only with the schedule service it depends on
    Currency custoMedio, custoFinal;
    Currency custoFornecedor; // the last supplier cost, read only

    int idDado = 0, idCusto = 0, idNutricao = 0;
    QVariantMap dado;     // produto_dado columns
    QVariantMap custo;    // produto_custo columns
    QVariantMap nutricao; // produto_nutricao columns (empty: no row written)
    // Batches and supplier links as edited: each a column → value map of its table, "id" 0 or absent for a new
    // row (which gets its id in the map).
    QVector<QVariantMap> lotes, fornecedores;

    // Price-list row of list 1, written into every principal list.
    Currency preco, precoPrazo, precoMinimo;
    double margem = 0; // percent
    bool reajusteAutomatico = false;
    Currency precoAoEditar; // the cash price when the edition began (0 for a new product)
};

// One recount of a product at a place and batch: the balance before and the quantity counted.
struct TRecontagem
{
    int idProduto = 0, idLocal = 0, idLote = 0;
    double anterior = 0, contada = 0;
    QString movimentacao = QStringLiteral("E");
    std::optional<QDateTime> dataHora; // empty: the server's current time
};

// One row of the quick recount: a product and one of its batches, with that batch's own balance at the place.
struct TLinhaRecontagem
{
    int idProduto = 0, idLote = 0, idProdutoDado = 0;
    QString codigo, fabricante, descricao, localizacao, lote;
    double saldo = 0;
};

// A stock place of one of the user's companies, as the place chooser lists it.
struct TLocalProduto
{
    int id = 0, idEmpresa = 0;
    QString local, empresa, fantasia;
};

// A product that a supplier's NF-e item brings (the goods entry, the import of issued notes): what the item gives.
// Texts as the item has them; 0 for a code the item lacks.
struct TProdutoDeEntrada
{
    int id = 0;     // filled when registered
    QString codigo; // empty: the product's id
    QString descricao, cean, codigoFabricante;
    int ncm = 0, exTipi = 0, idUnidade = 0, idGrupo = 0, idMarca = 0;
    int genero = 0;                // the NCM's chapter; a genre not registered gives 0
    std::optional<Currency> custo; // the average and final cost; none leaves both empty
};

// The cost percentages and costs a goods entry gives a product (`produto_custo`, `produto`).
struct TCustoDeEntrada
{
    double ipi = 0, icms = 0, icmsSt = 0, frete = 0, despesa = 0, saida = 0, simples = 0, pis = 0, cofins = 0;
    std::optional<Currency> freteRateado; // the freight bill's share, in place of `frete`
    Currency medio, final;
};

// The sale prices a goods entry gives: each one absent leaves the list's as it is.
struct TPrecoDeEntrada
{
    std::optional<Currency> vista, prazo, margem, minimo;
};

// The search fields, trimmed; ids 0 when no brand or group was chosen through its look-up.
struct TFiltroProduto
{
    QString codigo, descricao, ncm, cean, fabricante, marca, grupo;
    bool produto = false, servico = false, ativo = false, inativo = false;
    int idMarca = 0, idGrupo = 0;
    // "Campo:": a commented column of the product tables (its table, name and the first seven characters of its
    // type, as the catalogue gives them) and the value typed for it.
    QString campoTabela, campoColuna, campoTipo, campoValor;
};

// The search of the statement; ids 0 when not chosen.
struct TFiltroMovimentoEstoque
{
    int idProduto = 0, idPessoa = 0, idEmpresa = 0;
    int idLote = 0; // 0: every lot
    QDate emissao;
    QString movimentacao = QStringLiteral("E"); // "E" physical, "F" fiscal
};

// A GTIN-8, 12, 13 or 14 with its check digit.
bool CodigoBarrasValido(const QString &codigo);
// A batch expiry: empty, or a real date typed dd/mm/yyyy (31/02/2025 is none).
bool ValidadeLoteValida(const QString &validade);

// A row of a pick list: the id and what the list shows.
struct TItemLista
{
    int id = 0;
    QString descricao;
};

class TdmProduto : public QObject
{
    Q_OBJECT
public:
    explicit TdmProduto(QObject *parent = nullptr);
    ~TdmProduto() override;

    // Shows a message; the default is Mensagem (the two-text form when a title is given).
    std::function<void(const QString &texto, const QString &titulo, TMsg tipo)> Avisa;
    // Asks a question; true on Yes. The default is Mensagem with the question kind.
    std::function<bool(const QString &texto)> Pergunta;

    // ---- search ----
    // The search: products with their produto_dado row and a price in list 1; every typed value a parameter.
    // Descriptions that begin with the typed text come first, then by description.
    static QString TextoBusca(const TFiltroProduto &f, QVector<TDBParam> &params);
    TDBResult BuscaProdutos(const TFiltroProduto &f);
    // The search's row of one product, whatever the filters.
    TDBResult LinhaDaBusca(int idProduto);
    // A commented column of the product tables, offered to the free-field search.
    struct TCampoLivre
    {
        QString comentario, tabela, coluna, tipo;
    };
    QVector<TCampoLivre> CamposLivres();
    // The product's physical stock in all places, and each active company's (emp_fantasia, estoque).
    double EstoqueFisico(int idProduto);
    TDBResult EstoquePorEmpresa(int idProduto);
    // The first id of `tabela` whose `coluna` begins (upper-cased) with `prefixo` as plain text; 0 for none or a
    // blank prefix.
    int IdPorPrefixo(const QString &tabela, const QString &coluna, const QString &prefixo);
    // `expressao` of the row `id` of `tabela`, both the register's constants; empty for no row.
    QString DescricaoDoCodigo(const QString &tabela, const QString &expressao, qlonglong id);

    // ---- read ----
    // A product as the register edits it, from its own row, its produto_dado row, its list-1 price, its cost
    // percentages and the last supplier cost (nullopt when it has no produto_dado or list-1 row); the register's
    // tabs read their extension columns apart.
    std::optional<TProduto> CarregaProduto(int id);
    // Copies a product (not its prices, costs, batches or links) in a transaction of the auxiliary connection:
    // the description with " DUPLICADO", the next free code from 1, no barcode. The new id, 0 when the source
    // was not found; raises on a failed write, with nothing kept.
    int DuplicaProduto(int idOrigem);

    // ---- save ----
    // The fifteen checks in their order; the first refused one is returned. Fills what a check completes (the
    // only product group, unit 15 of a service).
    TRecusaProduto VerificaProduto(TProduto &p);
    // Checks, then product, extension rows, principal-list prices and CEST in one transaction on the main
    // connection; with parameter 152 "TRUE" the tax type is classified afterwards. A new product gets its id (and
    // its code when none was typed). On a failed write nothing is kept and `p` is as it was.
    TRecusaProduto GravaProduto(TProduto &p);
    // Tax type 2 when an ncm_tributo prefix matches the product's eight-digit NCM text, else 1; on the main
    // connection, as the save, committed (inside a caller's transaction, under a savepoint of its own). Reports
    // its own failure and returns false.
    bool Atualiza_Tributo(int idProduto);

    // ---- the supplier's NF-e items ----
    // These write on the caller's connection inside its transaction, which commits or loses them with the rest.
    // A new product from an item: the register's rules of that road (a description, a unit, a code no other
    // product has, a barcode of more than eight characters that is a GTIN), then the product, without accents in
    // upper case, with its produto_dado row; the creation trigger gives its batch, recounts and list rows.
    // Refused with nothing written; `p.id` gets the new id.
    static TRecusaProduto IncluiProdutoDeEntrada(TDBConnection &c, TProdutoDeEntrada &p);
    // True when the product has its extension row (produto_dado).
    static bool Verifica_Produto_Dado(TDBConnection &c, int idProduto);
    // The produto_dado row of a product that has none.
    static void GaranteDadoProduto(TDBConnection &c, int idProduto);
    // A stored product takes the item's description, manufacturer code, unit and, when given, NCM (with its
    // chapter's genre when registered).
    static void Atualiza_Produto_Banco(TDBConnection &c, int idProduto, const TProdutoDeEntrada &p);
    // The product's group and brand, each only when above 0.
    static void Atualiza_Grupo_Marca(TDBConnection &c, int idGrupo, int idMarca, int idProduto);
    // An eight-digit NCM with its chapter's genre (when registered) and the CEST of the longest prefix.
    static void AtualizaNcmProduto(TDBConnection &c, int idProduto, const QString &ncm);
    // Tax type substitution when a registered ncm_tributo prefix begins `ncm`, else taxed.
    static void AtualizaTributoPorNcm(TDBConnection &c, int idProduto, const QString &ncm);
    // The cost percentages (the row made when missing) and the average and final costs.
    static void GravaCustoDeEntrada(TDBConnection &c, int idProduto, const TCustoDeEntrada &custo);
    // The prices of the product in the company's first list, or in every list of the product for `idEmpresa` 0.
    static void AtualizaPrecosDeEntrada(TDBConnection &c, int idProduto, int idEmpresa, const TPrecoDeEntrada &p);
    // A batch the entry opens starts at zero at the place, for each kind of movement, a little before the
    // entry's movements.
    static void RecontagemInicialLote(TDBConnection &c, int idProduto, int idLocal, int idLote,
                                      const QStringList &movimentacoes);

    // ---- code proposal ----
    // Parameter 58 "TRUE": the lowest free code from `inicio` (fn_proximo_codigo_produto); otherwise the greatest
    // all-digit code plus one. 0 after a reported failure.
    qlonglong ProximoCodigoDisponivel(int inicio);

    // ---- delete ----
    // Permission 13, the three refusals (recount, sale, NF-e), the question, then delete_cascade in a transaction
    // of its own on the auxiliary connection. True when the product is gone.
    bool ExcluiProduto(int idProduto, QWidget *janela = nullptr);

    // ---- merge ----
    // The source could not be deleted once its rows were moved (the moves are undone with it).
    class EExclusaoOrigem : public EDatabaseError
    {
    public:
        using EDatabaseError::EDatabaseError;
    };
    struct TTabelaProduto
    {
        QString tabela, coluna; // a table and its column that refer to produto
    };
    // Every (table, column) that refers to produto by a foreign key, by table and column.
    QVector<TTabelaProduto> TabelasProduto();
    // Rows of `t` that name `idProduto`.
    int ContaLinhas(const TTabelaProduto &t, int idProduto);
    // Moves every row that refers to the source onto the target, on the column its foreign key names, then deletes
    // the source with delete_cascade, all in one transaction of the auxiliary connection: the target keeps its
    // own one-to-one rows (produto_dado, produto_custo, produto_nutricao) and prices; a link the target already
    // has (produto_servico_agenda) stays once. `passo` hears each table with its count, `comando` each statement
    // that moves rows, with its values written in. Raises on any failure (EExclusaoOrigem when it is the
    // deletion's), and then nothing has changed.
    void ExportaMovimento(int idOrigem, int idDestino,
                          const std::function<void(const TTabelaProduto &, int)> &passo = {},
                          const std::function<void(const QString &)> &comando = {});
    // The same three on a connection given; the merge joins the transaction open there (the data repairs merge
    // many pairs as one unit) or runs in one of its own.
    static QVector<TTabelaProduto> TabelasProduto(TDBConnection &c);
    static int ContaLinhas(TDBConnection &c, const TTabelaProduto &t, int idProduto);
    static void ExportaMovimento(TDBConnection &c, int idOrigem, int idDestino,
                                 const std::function<void(const TTabelaProduto &, int)> &passo = {},
                                 const std::function<void(const QString &)> &comando = {});

    // ---- pick lists of the register ----
    // The units of measure by description.
    static QVector<TItemLista> UnidadesMedida(TDBConnection &c);
    // Whether a brand (grupo: a product group) is described by the text, accents and case aside.
    static bool DescricaoCadastrada(TDBConnection &c, bool grupo, const QString &texto);
    // The tax types by id.
    static QVector<TItemLista> TiposTributo(TDBConnection &c);

    // ---- recount ----
    // The recount row and its difference movement (an entry for a count at or above the balance, an exit below
    // it) in one transaction of the auxiliary connection. `somenteDiferente` (the quick recount) records nothing
    // for a count equal to the balance. True when recorded; raises on a failure, with nothing written.
    bool GravaRecontagem(const TRecontagem &r, bool somenteDiferente = false);
    // Active products with a produto_dado row, one row per batch; the balance is the batch's physical entries
    // minus exits at the place up to `quando`, 0 when the place is not of the company. By location first when
    // `porLocalizacao`, then by description and batch.
    QVector<TLinhaRecontagem> ListaRecontagem(int idEmpresa, int idLocal, const QDateTime &quando, bool porLocalizacao);
    // One row of the quick recount: the count when given, and the product's description, manufacturer code and
    // location where they differ from the row's, in one transaction of the auxiliary connection (joining a
    // caller's). The row takes the new texts once committed; raises on a failure, with nothing written.
    void GravaLinhaRecontagem(TLinhaRecontagem &l, const std::optional<TRecontagem> &contagem, const QString &descricao,
                              const QString &fabricante, const QString &localizacao);
    // The recounts of a product at a place and batch of one kind of movement, oldest first, with the place's name.
    TDBResult Recontagens(int idProduto, int idLocal, int idLote, const QString &movimentacao);
    // The product's batch when it has exactly one, else 0; the stock place when there is only one.
    int LoteUnico(int idProduto);
    std::optional<TItemLista> LocalUnico();
    // The entries ("E") or the exits ("S") of the stock statement, and the statement itself, on the auxiliary
    // connection.
    TDBResult MovimentosEstoque(const TFiltroMovimentoEstoque &f, const QString &tipo);
    TDBResult ExtratoEstoque(const TFiltroMovimentoEstoque &f);
    // The stock documents of a kind of operation (transformation, production) of the company, the newest first:
    // id, doc_numero, ope_descricao, pes_nome, emissao (the date) and doc_cancelado.
    TDBResult DocumentosEstoque(int idEmpresa, int tipoOperacao);
    // A document's movements of one kind ("E" or "S") in the order written, in the columns of its grids:
    // pro_codigo, pro_descricao, tipo ("Entrada" or "Saida"), pro_mov_quantidade and pro_mov_data_hora.
    TDBResult MovimentosDocumento(int idDocumento, const QString &tipo);
    // ---- register tabs ----
    // The active companies as "name - trade name", by id.
    QVector<TItemLista> EmpresasAtivas();
    // The grids of the tabs, in their column order: the product's batches at each place of the company with the
    // batch's balance there; its supplier links; the products of a compatibility group with their stock.
    TDBResult LotesPorLocal(int idProduto, int idEmpresa);
    TDBResult FornecedoresProduto(int idProduto);
    TDBResult ProdutosCompativeis(const QString &compatibilidade);
    // The first row of an extension table of the product (produto_dado, produto_nutricao), every column.
    TDBResult LinhaExtensao(const QString &tabela, int idProduto);
    // The product's schedule service links (id, ser_age_descricao) by description, and its rows in the active
    // lists (id, emp_fantasia, lis_nome_lista, pro_descricao, preco, minimo, prazo) by company and order.
    TDBResult ServicosDoProduto(int idProduto);
    TDBResult ListasDoProduto(int idProduto);
    // A schedule service linked to the product, and a link removed, each at once in a transaction of its own.
    void LigaServico(int idProduto, int idServico);
    void DesligaServico(int idLigacao);
    // The three prices of one lista_produto row, rounded to two decimals, at once.
    void GravaPrecoListaProduto(int idListaProduto, Currency vista, Currency minimo, Currency prazo);
    // The company's name, empty for none.
    QString NomeEmpresa(int idEmpresa);
    // The employees (pes_funcionario) by name, the person's id with the name.
    QVector<TItemLista> Funcionarios();
    // The stock places of the companies the user may work in, by id.
    QVector<TLocalProduto> LocaisDoUsuario(int idUsuario);
    // The plain physical balance of a product at a place and batch.
    double SaldoLote(int idProduto, int idLocal, int idLote);

    // The auxiliary connection, connected with the main one's values and auto-commit off. An operation there takes
    // its own guard, which joins a transaction of the caller's when one is open.
    TDBConnection &aux() const;
    TDBConnection &auxLivre() const;

private:
    TDBConnection &conn() const;
    void gravaLinhas(TProduto &p, bool novo);
    void gravaExtensao(const QString &tabela, const QString &sequencia, int &id, int idProduto,
                       const QVariantMap &colunas);
};

extern QPointer<TdmProduto> dmProduto;
// The product data module, created under the main data module on first use.
TdmProduto &ModuloProduto();

// The product's NCM as its eight-digit text ("01012100" for 1012100); empty without an NCM.
QString TextoNCM(qlonglong ncm);
