// uGravaVenda: the save of a counter sale and what follows its commit, apart from the window.
//
// Verifica runs the checks in their fixed order and returns the first refusal (message, title, where the focus
// goes); it writes nothing. Grava then writes the whole sale on the auxiliary connection in one transaction: one
// document per company with its seller, transport, items, stock movements and payments, one receipt for the save
// and the use of customer credit; the finance triggers derive receivables and settlements in the same
// transaction. The gapless numbers (documents, receipt) are taken last, in one short step before the commit, so
// that their series rows stay locked only for the end of the transaction; the rows written before get their
// numbers in that step. Any failure rolls back every company's rows and their numbers and leaves as the
// exception; a deadlock or serialisation failure is first retried once, whole. AposGravar issues boletos, fiscal
// documents and prints per company.
#pragma once

#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "products/uDocumento.h"
#include "sales/uVenda.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>
#include <vector>

// The window's state that the save reads besides the in-memory tables.
struct TCabecalhoVenda
{
    QString codigoCliente; // text of the customer code: the person id
    int idEndereco = 0;    // the customer's address; 0: no customer
    QString documentoCliente;
    int idOperacao = ID_OPERACAO_ROMANEIO; // 0: none chosen
    int idVendedor = 0;                    // 0: none chosen
    QString comprador;
    QString infAdicionais;
    int idTransportadora = 0; // person id
    QString placa;
    int modFrete = 9;
    int volQuantidade = 0;
    QString volEspecie, volMarca, volNumeracao;
    double pesoBruto = 0, pesoLiquido = 0;
    bool nfe = false, nfce = false, boleto = false, ficha = false;
    int idEmpresaSelecionada = 0; // company of the company-selection entry; 0 when none
    bool edicaoOrcamento = false;
    int idOrcamento = 0; // the quote edited
};

// Where the window puts the focus after a refusal.
enum class TFocoVenda
{
    Nenhum,
    Produto,
    Cliente,
    Operacao,
    Vendedor,
    EmpresaPagamento,
    Comprador,
    Parcelas,
    Fechamento,
};

struct TRecusaVenda
{
    QString mensagem; // empty: stop without a message
    QString titulo;
    TFocoVenda foco = TFocoVenda::Nenhum;
    bool longa = false;    // shown in the long-text window
    bool semItens = false; // the no-items question: the window asks whether to leave
};

class TGravaVenda
{
public:
    TGravaVenda(TVenda &venda, TCabecalhoVenda &cabecalho);

    // Window fields the save reads and writes.
    bool bSemEstoque = true;
    bool bObrigatorioSelecaoEmpresa = false;
    Currency HaverDisponivel;
    Currency HaverSolicitado;
    Currency TotalCarteira;
    int iDocumentoBoleto = 0;

    // Questions the save asks (change without cash); default: Mensagem.
    std::function<int(const QString &texto, const QString &titulo, TMsg tipo, TLogico padrao)> pergunta;
    // The lot and place chooser for a product with several lots; false when nothing was chosen.
    std::function<bool(const TItemVenda &item, int &idLote, int &idLocal)> escolheLote;

    // Steps 2 to 26: the first refusal, or nothing when the sale may be written.
    std::optional<TRecusaVenda> Verifica();
    // Writes the sale (the checks must have passed); raises on any failure after rolling everything back.
    void Grava();
    // Boletos, fiscal documents and the withdrawal ticket for each company's document. False when a fiscal
    // document was asked for a company without a document (the window then keeps the sale on screen).
    bool AposGravar();
    // Left by AposGravar: the state of each fiscal document made ("NFC-e nº 3 na fila para envio") and, for each
    // company document whose fiscal document was not made, what the clerk is told (the sale waits for it).
    QStringList situacaoNotas;
    QStringList notasPendentes;

    int empresaUsuario() const { return fEmpresaUsuario; }
    int empresaVenda() const;
    int caixa() const { return fCaixa; }

private:
    void carregaParametros();
    QString parametro(int id, int empresa);
    bool ligado(int id, int empresa); // the yes/no rules over the loaded text
    bool consumidor() const;
    int codigoCliente() const;
    std::optional<TRecusaVenda> verificaListas();
    std::optional<TRecusaVenda> completaLotes();
    std::optional<TRecusaVenda> verificaPagamentos();
    std::optional<TRecusaVenda> verificaEstoque();
    std::optional<TRecusaVenda> verificaLimite();
    std::optional<TRecusaVenda> verificaFiscal();
    std::optional<TRecusaVenda> verificaCaixa();
    std::optional<TRecusaVenda> verificaHaver();
    QString descricaoPagamento(int idTipo);
    void preparaGravacao();
    void gravaTransacao();
    int gravaDocumento(const TEmpresaVenda &empresa, int &recibo, bool &reciboTentado);
    // The company's lines and instalments as the document's rows, linked by the writer; the payments' cards and
    // cheques are written on the way.
    std::vector<TLinhaDoDocumento> linhas(int idEmpresa, bool movimenta) const;
    std::vector<TRegParcela> parcelas(int idEmpresa, int recibo);
    int reciboSemNumero();
    int operacaoNota() const; // the fiscal operation ticked, 0 for none
    bool notaNaTransacao() const;
    void geraNotasNaTransacao();
    void geraNota(int idDocumento);
    void travaEstoque();
    static const QString kSemControleEstoque; // SQL: the item `pr` may go below stock
    void numera();

    // A numbering series row (tipo_operacao_numero); id 0: the company has none.
    struct TSerie
    {
        int id = 0;
        int serie = 0;
    };
    // A row written before the numbering step that takes its number there.
    struct TNumeroPendente
    {
        int idSerie = 0;
        bool recibo = false; // a receipt; else a document
        int id = 0;
    };

    TVenda &fVenda;
    TCabecalhoVenda &fCab;
    int fEmpresaUsuario = 0;
    int fCaixa = 0;
    bool fMovimentaEstoque = false;
    bool fConferido = true;
    QHash<int, QString> fTiposPagamento;
    QHash<QPair<int, int>, QString> fParametros; // (parameter, company) -> value
    // Read before the transaction: per company its document's series and additional information.
    QHash<int, TSerie> fSerieDocumento;
    QHash<int, QString> fObservacao;
    TSerie fSerieRecibo;
    QString fCpf;
    int fEnderecoTransportadora = 0;
    QVector<TNumeroPendente> fPendentes;
    // Per company document, the NFC-e made in the save's transaction (0: refused, the sale waits for it, with
    // what the fiscal unit said).
    QHash<int, int> fNotas;
    QHash<int, QString> fMotivos;
};

// The stock balance of a product in one lot and place over physical movements; 0 when it has none.
double SaldoEstoqueLote(int idProduto, int idLocal, int idLote);
// The auxiliary connection, connected; a write takes its own guard there (or joins the caller's transaction).
TDBConnection &ConexaoAuxiliarLivre();
