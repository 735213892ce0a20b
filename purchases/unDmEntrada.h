// unDmEntrada: the routines of the goods entry apart from its window: the supplier XML load with its checks,
// the items, totals and instalments, the field checks, the save in one transaction on the goods-entry connection
// with the supplier NF-e's mirror rows, the search and the cancellation of saved entries.
//
// A supplier's file is outside input: it is read once (regular file, size limit), its signature, schema,
// protocol, key and recipient are checked before anything is proposed, and the text checked is the text stored.
// Routines under the save throw; only the save rolls back and tells the user. No transaction is left open on the
// goods-entry connection between actions.
//
// What the windows call, by window:
//   unEntrada            Limpa, CarregaXML, CopiaItensXML, RecusaNotaLancada, Soma, AplicarDesconto,
//                        SomaParcelas,
//                        PreparaFechamento, FornecedorPorCodigo, FornecedorPorCnpj, ChavesEmpresa, Finaliza,
//                        Pesquisa, ListaCancelamento, Cancela, AbreEntrada, ReprocessaSped, ReprocessaCFOPOriginal
//   unEntradaItem        Verifica_Item, Adiciona_Item, ProdutoPorCodigo
//   unEntradaVinculo     AlteraConversao, AlteraQuantidadeProduto, AlteraUnitario, MarcaConsumo, CalculaVenda
//   unEntradaBusca       VinculaProduto, BuscaProdutos, LotesDoProduto, BuscaColunas
//   unEntradaFechamento  IncluiParcelas, RetiraParcela, LancaDebitoCredito, CaixasAbertos, Transportadora
//   unEntradaDocumento   NfeDaEntrada, ItensEtiqueta
#pragma once

#include "core/catalogues/uCodigos.h"
#include "core/data/DBConnection.h"
#ifndef Q_MOC_RUN
#include "base/Decimal.h" // moc does not parse <concepts>
#endif
#include "core/uMensagem.h"
#include "fiscal/common/pcnLeitor.h"
#include "products/uDocumento.h"
#include "products/uEfeitosEntrada.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

class TNFe;
struct TDocumentoNfe;
struct TDetCollectionItem;

// One item of the loaded supplier NF-e as it is linked and corrected on the XML panel.
struct TItemXml
{
    int ORDEM = 0;
    QString CODIGO_FABRICANTE, CEAN, PRODUTO, UNIDADE, CST, CFOP;
    double QUANTIDADE = 0;
    TDecimal VALOR_UNITARIO; // the supplier's vUnCom, less the unit share of the exempted ICMS
    Currency DESCONTO, VPROD;
    double VREDBCICMS = 0, ALIQUOTAICMS = 0, VREDBCICMSST = 0, ALIQUOTAICMSST = 0, ALIQUOTAIPI = 0;
    Currency BCICMS, VICMS, BCICMS_SUBSTITUICA, VLICMS_SUBSTITUICAO, BCIPI, VIPI, VSEGURO, VFRETE, VOUTRO;
    bool CADASTROAUTO = false;
    int ID_PRODUTO = 0;
    QString CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, NCM_PRODUTO;
    int ID_UNIDADE = 0;
    QString DESCRICAO_UNIDADE;
    int ID_NCM = 0;
    QString ID_CFOP, CFOP_AUX, ID_CST, CST_PRODUTO;
    double QUANTIDADE_CONVERTIDA = 1, QUANTIDADE_PRODUTO = 0;
    TDecimal UNITARIO_PRODUTO; // the own unit's cost: the item's value over the own quantity
    Currency TOTAL_UNITARIO;
    bool LOTE = false, REGRA = false, CONSUMO = false, TOTALIZA = true;
    QString PARTIDA, VALIDADE, DATA_FABRICACAO, FABRICANTE;
    double IMPOSTO_IPI = 0, IMPOSTO_ICMS = 0, IMPOSTO_ICMS_ST = 0, IMPOSTO_FRETE = 0, IMPOSTO_DESPESA = 0;
    double IMPOSTO_IMCS_SAIDA = 0, IMPOSTO_SIMPLES = 0, IMPOSTO_PIS = 0, IMPOSTO_COFINS = 0;
    double MARGEM_LUCRO = 0;
    Currency VENDA_VISTA, VENDA_PRAZO;
    int ID_GRUPO = 0, ID_MARCA = 0;
};

struct TParcelaEntrada
{
    int ORDEM = 0;
    int ID_PAGAMENTO = 2;
    QString TIPO_PAGAMENTO = QStringLiteral("CARTEIRA");
    QString CONTA_DESTINO;
    QDate VENCIMENTO;
    Currency VALOR;
    int ID_BANCO = 0;
};

// The supplier taken from the XML; INSERE_EDITA "I" inserts the person, anything else updates `idPessoa`.
struct TFornecedorEntrada
{
    QString RAZAO, FANTASIA, CNPJ, CPF, INSCRICAO, TIPO, ENDERECO, NUMERO, BAIRRO, CEP, FONE, INSERE_EDITA;
    int ID_CIDADE = 0;
    int idPessoa = 0;
};

// The window's header fields the checks and the save read.
struct TCabecalhoEntrada
{
    int idEmpresa = 0;
    int idOperacao = kOperacaoEntradaNfe;
    int idFornecedor = 0; // "Código" of a supplier chosen by hand; 0 when none
    int idComprador = 0;
    int idCaixa = 0; // the cashbox period that confers the document
    QString chave;
    QString versao; // the layout of the supplier's XML ("4.00"); empty for a note typed by hand
    QDate emissao, lancamento;
    int numeroNfe = 0, serie = 0, modelo = 55;
    int tipoNota = 0; // 0 "Fiscal Eletrônica", 1 "Nota Fiscal", 2 "Fiscal Avulsa", 3 "Fiscal Produtor", -1 none
    int numeroEntrada = 1;
    QString observacao;
    bool atualizaCusto = true, atualizaVenda = false, naoValidarParcelas = false;
    // The freight bill outside the NF-e ("Co&nhecimento de transporte").
    Currency freteValor;
    int idTransportadora = 0; // person id
    QDate freteEmissao, freteVencimento;
    QString freteChave, freteCfop, freteCst;
};

// A supplier found by the look-ups of the items panel.
struct TFornecedorBusca
{
    int id = 0;
    QString nome, fantasia, cnpj;
};

// An open cashbox of the user in a company, as the closing panel lists it.
struct TCaixaEntrada
{
    int id = 0;    // the caixa row
    int conta = 0; // its conta_banco
    QString rotulo;
};

// What a reset of the window gives back to the user: his first company, the open cashbox of his default account
// in it and his person as the buyer; 0 where he has none.
struct TPadraoUsuario
{
    int idEmpresa = 0, idCaixa = 0, idComprador = 0;
};

// The window's switches that follow the company's parameters.
struct TChavesEmpresa
{
    bool descontoArredondamento = false; // 149: the rounding-discount button
    bool controleLote = false;           // 4: "Controle por lote"
    bool regraFiscal = false;            // 33: "Utiliza regra entrada"
    bool mudaVenda = false;              // 27: the sale-price columns and "Atualiza Valor Venda"
    bool loteVisivel = false;            // 32: the batch strip of the XML panel
};

struct TTotaisEntrada
{
    Currency produtos, bcIcms, icms, bcIcmsSt, icmsSt, ipi, frete, seguro, outro, desconto, total;
};

// Filters of the document search; `ordem` is one of the grid's column names.
struct TFiltroEntrada
{
    int idFornecedor = 0;
    QDate inicio, fim;
    int numero = 0, notaFiscal = 0, idEmpresa = 0, idComprador = 0;
    QString ordem; // a result column, ascending; none: the latest first
};

class TDmEntrada
{
public:
    // `conexao`: the goods-entry connection (DM->unConnEntrada when null), connected on first use.
    explicit TDmEntrada(TDBConnection *conexao = nullptr);
    ~TDmEntrada();
    TDmEntrada(const TDmEntrada &) = delete;
    TDmEntrada &operator=(const TDmEntrada &) = delete;

    // Shows a message (text, title, kind); the default is Mensagem.
    std::function<void(const QString &texto, const QString &titulo, TMsg tipo)> Avisa;
    // The user's company whose CNPJ is the note's recipient's digits: its id, 0 when none. The default asks the
    // database.
    std::function<int(const QString &cnpj)> EmpresaDestinataria;

    // The folder of the NF-e schemas (ends with a separator); empty: the issuing module's.
    QString PastaSchemas;
    // The readers' own limit: a longer file is refused before it is read.
    static constexpr qint64 kTamanhoMaximoXml = qint64(::kTamanhoMaximoXml);

    // ---- state of the entry ----
    TCabecalhoEntrada cab;
    QVector<TItemXml> TbItens_XML;
    QVector<TItemEntrada> TbItens;
    QVector<TParcelaEntrada> TbParcela;
    std::optional<TFornecedorEntrada> TbFornecedor;
    TTotaisEntrada totais;
    QString Local_XML;
    QByteArray XmlLido; // the supplier file's text exactly as read at the load
    qint64 id_documento = 0, id_pessoa = 0, id_pessoa_endereco = 0, numero_documento = 0;

    void Limpa();

    // ---- supplier XML load ----
    // The checks, then the proposal: true when the items were proposed. Each refusal is shown.
    bool CarregaXML(const QString &caminho);
    // The supplier of the note as TbFornecedor's one row; `tipo` "I" for a new person ("E" or "U" for a registered
    // one by person or company number), which the finalisation inserts or updates.
    void Insere_Fornecedor(const QString &razao, const QString &fantasia, const QString &cnpj, const QString &cpf,
                           const QString &inscricao, const QString &fone, const QString &endereco,
                           const QString &numero, const QString &bairro, const QString &cep, const QString &cidade,
                           const QString &tipo);
    // The checks of a supplier text alone: an empty optional when it may be trusted, else the message.
    std::optional<QString> ConfereXml(const QByteArray &texto, TNFe &nfe);
    // "&Avançar" of the XML panel: the checked XML items into TbItens.
    bool CopiaItensXML();
    bool Valida_Produto_XML();
    // Where Valida_Produto_XML stopped: the item and its missing value; `linha` -1 when every item is complete.
    enum class TCampoXml
    {
        Nenhum,
        Unidade,
        Ncm,
        Cst,
        Cfop,
        Quantidade,
        Unitario
    };
    struct TLacuna
    {
        int linha = -1;
        TCampoXml campo = TCampoXml::Nenhum;
    } LacunaXml;
    // "&Avançar" of the items panel: the same required data of each TbItens row (unit, NCM, CST, CFOP, quantity,
    // unit value); where it stopped in LacunaItens.
    bool Valida_Produto();
    TLacuna LacunaItens;
    // The linking step: XML item `indice` to own product `idProduto` with `fator` own units per supplier unit
    // (0 or less counts as 1); false, with a message, when the product does not exist or is inactive.
    bool VinculaProduto(int indice, int idProduto, double fator);
    // The linking step's edits of XML item `indice`. The item's value stays: a new factor (own units per supplier
    // unit) or own quantity recomputes the other, the own unit cost and the total; 0 or less is refused with a
    // message naming the item. A new own unit cost recomputes the total.
    bool AlteraConversao(int indice, double fator);
    bool AlteraQuantidadeProduto(int indice, double quantidade);
    void AlteraUnitario(int indice, const TDecimal &unitario);
    // Marks (or unmarks) item `indice`, or every item with -1, as use and consumption: CFOP 1556 from a supplier
    // in the company's state, 2556 from another; unmarking restores the entry CFOP proposed at the load.
    void MarcaConsumo(int indice, bool consumo);
    // With parameter 53: the term price of item `indice` from its unit cost, cost percentages and margin, and the
    // cash price from it less parameter 75 (when above 1). Without it the typed prices stay.
    void CalculaVenda(int indice);
    bool Checa_Duplicidade_NFe();
    // After a load: refuses a note already entered (says so and clears what the load proposed) before the user
    // types anything more for it. True when refused; the save checks again in its own transaction.
    bool RecusaNotaLancada();
    static int CFOP_ORIGINAL_NFE(TDBConnection &c, const QString &cfop);
    // The code of a new product after `contador` (the last code given in this entry, 0 at its start), by products'
    // rule (EfeitosEntrada::ProximoCodigoDisponivel).
    qint64 ProximoCodigoDisponivel(qint64 contador);

    // ---- manual items ----
    // The checks of one typed item: false, with a message naming it, on a missing product or unit, a quantity
    // at or below zero, a negative value or a discount above the item's value.
    bool Verifica_Item(const TItemEntrada &item);
    // Checks, then adds the item and recomputes the totals. A row taken back for correction keeps its ORDEM and
    // its place; a new one (ORDEM 0) comes after the greatest.
    bool Adiciona_Item(TItemEntrada item);
    // The product whose code is exactly `codigo` (the code only, not the barcode): id, code, barcode,
    // manufacturer code, description, unit, brand and NCM; empty when there is none.
    std::optional<TItemEntrada> ProdutoPorCodigo(const QString &codigo);

    // ---- totals and instalments ----
    TTotaisEntrada Soma();
    void Limpa_Total() { totais = {}; }
    // `n` instalments of `total`, due every 30 days from `base`; the first takes the rounding difference.
    static QVector<TParcelaEntrada> GeraParcelas(Currency total, int n, const QDate &base);
    // The total discount `valor` over every row: one percentage of the goods' value on each row's gross, each share
    // rounded to two decimals, replacing the row's discount;
    // the cents the rounding leaves are then taken one per row from the last row towards the first. False, with
    // nothing changed, when the note has no value to spread over.
    bool AplicarDesconto(Currency valor);
    // The rows' discounts less `valor`: above 0 too much was spread, below 0 too little.
    Currency ValidaTotalDesconto(Currency valor) const;
    // The average cost of `saldo` units at `custoAtual` plus `quantidade` at `custoEntrada`.
    // Rounded once, half away from zero, to the four decimals of pro_custo_medio.
    static Currency CustoMedio(double saldo, Currency custoAtual, double quantidade, const TDecimal &custoEntrada);
    // A debit (negative) or credit on instalment `ordem`; false (with a message) when it would leave it at or
    // below zero.
    bool AjustaParcela(int ordem, Currency valor);
    // "Total parcelas": the rounded sum of the instalments above zero.
    Currency SomaParcelas() const;
    // With `confere`, false (with the difference shown) when the instalments do not add up to the entry total.
    bool Soma_Parcela(bool confere);
    // The add button: with `quantidade` at most 1 one instalment of `valor` due on `vencimento` joins the others;
    // above 1 the entry total is split into that many (GeraParcelas from `vencimento`, or the server's date when
    // it is not valid) and replaces them. Payment type "CARTEIRA", cashbox `caixa`. False with a message when a
    // field is missing; a value at or below zero does nothing.
    bool IncluiParcelas(int quantidade, const QDate &vencimento, Currency valor, const TCaixaEntrada &caixa);
    void RetiraParcela(int indice);
    // "Lançamento Débito/Crédito nas Parcelas": `valor` spread over every instalment, added for a credit and taken
    // for a debit (`estorna` takes an adjustment back); the first instalment takes the rounding difference.
    bool LancaDebitoCredito(Currency valor, bool credito, bool estorna = false);
    // Entering the closing panel: the next entry number of the company (shown, taken only by the save) and, for
    // an entry total of zero, one "CARTEIRA" instalment of 0.
    qint64 PreparaFechamento(const TCaixaEntrada &caixa);
    // The user's open cashboxes of company `idEmpresa`, his default account's first.
    QVector<TCaixaEntrada> CaixasAbertos(int idEmpresa);
    // The user's defaults the reset applies; throws when they cannot be read.
    TPadraoUsuario PadraoDoUsuario();

    // ---- product search ----
    // The active products of the main price list of company `idEmpresa` whose column `coluna` (one of
    // BuscaColunas; another one counts as the description) starts with `texto` upper-cased, or holds it anywhere
    // when it starts with "*"; every product for an empty text. Ordered by that column.
    TDBResult BuscaProdutos(int idEmpresa, const QString &coluna, const QString &texto);
    // The active batches of product `idProduto` with their stock place, company and balance.
    TDBResult LotesDoProduto(int idProduto);
    // The searchable columns of BuscaProdutos and their captions.
    static const QVector<std::pair<QString, QString>> &BuscaColunas();

    // ---- supplier ----
    // The supplier of code `id` or CNPJ `cnpj` (digits only), among the persons marked as suppliers; empty, with
    // the message, when there is none or the person is not a supplier.
    std::optional<TFornecedorBusca> FornecedorPorCodigo(int id);
    std::optional<TFornecedorBusca> FornecedorPorCnpj(const QString &cnpj);
    // The carrier of the freight bill: its name, and the CFOP and CST its city gives ("1353" inside Mato Grosso,
    // "2353" outside, CST "090"); empty when it is no carrier.
    struct TTransportadora
    {
        QString nome, cfop, cst;
    };
    std::optional<TTransportadora> Transportadora(int idPessoa);
    // Parameters 149, 4, 33, 27 and 32 of company `idEmpresa`.
    static TChavesEmpresa ChavesEmpresa(int idEmpresa);

    // ---- finalisation ----
    bool Verifica_Campos();
    // Checks, then everything in one transaction; true when committed. Failures are shown once.
    bool Finaliza();

    // Any active batch of product `idProduto`, the first one made; 0 when it has none.
    int Verifica_Lote(int idProduto);

    // ---- search and cancellation ----
    TDBResult Pesquisa(const TFiltroEntrada &f);
    // The result's columns, in the grid's order: the only names the search may be ordered by.
    static const QStringList &ColunasPesquisa();
    // The entries of number `numero` of the user's companies (the cancellation list).
    TDBResult ListaCancelamento(int numero);
    bool Cancela(qint64 idDocumento, const QString &motivo);
    // The NF-e mirror linked to entry `idDocumento`; 0 when none.
    int NfeDaEntrada(qint64 idDocumento);
    // The items of an entry for labels: code, barcode, description, product id, cash and term price of price
    // list 1, quantity; by product id, products outside list 1 left out.
    TDBResult ItensEtiqueta(qint64 idDocumento);
    // "S&elecionar": the saved entry back into the tables, its items from its NF-e mirror.
    bool AbreEntrada(qint64 idDocumento);
    // The NF-e mirror of a saved entry written again from the entry, in one transaction; the item rows keep their
    // ids, the fiscal movements are linked again.
    bool ReprocessaSped(qint64 idDocumento);
    // The supplier's CFOP of each item, read again from the stored XML, into the mirror of each entry of the list
    // (the search result from the selected row on); one transaction for the run.
    bool ReprocessaCFOPOriginal(const QVector<qint64> &documentos);

private:
    TDBConnection &conn();
    bool verificaCampos();
    bool verificaFornecedor();
    bool verificaItens();
    bool verificaParcelas();
    bool verificaNota();
    bool verificaResponsaveis();
    bool verificaSomaParcelas();
    bool verificaFrete();
    bool abreEntrada(qint64 idDocumento);
    qint64 abreCabecalho(qint64 idDocumento);
    void abreItens(qint64 idNfe);
    void abreParcelas(qint64 idDocumento);
    void avisa(const QString &texto, const QString &titulo = QString(), TMsg tipo = MsgInformation);
    bool recusa(const QString &texto, const QString &titulo);
    std::optional<TFornecedorBusca> fornecedor(const QString &condicao, const QVariant &valor);
    void duplicidadeNaTransacao();
    bool empresaDoUsuario(int idEmpresa);

    struct TPropostaItens;
    void propoeItens(TNFe &nfe, int ufFornecedor);
    TItemXml propoeItem(const TDetCollectionItem &det, TPropostaItens &ctx);
    bool VerificaItem(TItemXml &x, const QString &fornecedor);
    void precosItemXml(TItemXml &x, const TDetCollectionItem &det, bool vinculado, TPropostaItens &ctx);
    void regraItemXml(TItemXml &x, const TPropostaItens &ctx);
    struct TFigurasLista;
    TFigurasLista figurasDaLista(int idProduto, double margemPadrao,
                                 const std::function<Currency(double)> &prazoSemLista);
    static void aplicaFiguras(TItemXml &x, const TFigurasLista &f);
    static void recalculaConversao(TItemXml &x);
    void propoeParcelas(TNFe &nfe);
    QString caminhoSchemas();

    void gravaFornecedor();
    void gravaDocumento();
    // The register's data of an item's product, its unit and NCM found or made here.
    TProdutoDeEntrada cadastroDoItem(const TItemEntrada &item);
    bool ValidaRegra(const TItemEntrada &item, int idOperacaoEmpresa, int uf);
    void gravaRegra(TItemEntrada &item);
    void frete(TDocumento &d);
    int Verifica_Unidade(const QString &sigla);
    int Verifica_ncm(const QString &ncm);
    int registraNcm(const QString &ncm);
    void insereNfe(int id_nfe);
    void Insere_NFe(int id_nfe);
    int cabecalhoNfe(TDocumentoNfe &doc, int id_nfe);
    void partesNfe(TDocumentoNfe &doc, int idNfe);
    void itemNfe(TDocumentoNfe &doc, const TItemEntrada &i, int idNfe);
    void totaisNfe(TDocumentoNfe &doc, int idNfe);
    void ligaMovimentosFiscais();

    TDBConnection *fConexao;
    int fUfFornecedor = 0;
    bool fReprocessando = false;
    // Read once a save, the same for every item: the operation's movement kind, the company's default stock place
    // and each origin CFOP's code as the mirror writes it.
    QString fMovimentacao;
    int fLocal = 0;
    QHash<QString, int> fCfopOriginal;
    // Ids taken for all the items at once: the lines' and the mirror's item rows'.
    QVector<int> fIdsDet, fIdsProd, fIdsIcms, fIdsIpi;
};

// The access key of a NF-e Id ("NFe" + 44 digits): its digits.
QString ChaveDoId(const QString &id);

// What the goods-entry window's lists offer, read on the main connection: id and text of each row.
namespace DadosEntrada
{
// The user's companies, by id.
QVector<std::pair<int, QString>> EmpresasDoUsuario(int idUsuario);
// The incoming operations 5 and 6 whose operation type is active, by id.
QVector<std::pair<int, QString>> Operacoes();
// The persons ticked both employee and salesperson, by name.
QVector<std::pair<int, QString>> Compradores();
// The person of the user; 0 when he has none.
int PessoaDoUsuario(int idUsuario);
// The incoming CFOPs, by code.
QVector<std::pair<int, QString>> CfopsDeEntrada();
// The ICMS situations an item may carry: "0" and each CST code, then "0" and each CSOSN code.
QStringList SituacoesIcms();
// Product groups and brands (the row 0 of each left out), by description.
QVector<std::pair<int, QString>> Grupos();
QVector<std::pair<int, QString>> Marcas();
} // namespace DadosEntrada
