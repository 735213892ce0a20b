// uEstornoRomaneio: the return of sold items (operation 12) and of items bought (operation 17), apart from its
// window: the items of the source document with what is still returnable, and the return document with its
// stock entry and, for a sale, the customer's credit.
//
// Quantities are limited per source item to what earlier returns of the same document left; a partial return
// takes its share of the line's discount. Money is rounded half away from zero to 2 decimals.
#pragma once

#include "base/Currency.h"
#include "base/Decimal.h"
#include "core/catalogues/uCodigos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

class TDBQuery;
struct TDocumento; // products/uDocumento.h

struct TItemEstorno
{
    bool selecionado = false;
    int id_documento_produto = 0; // the source item
    int id_produto = 0;
    int id_lote = 0;
    int id_local = 0;
    QString codigo;
    QString produto;
    double quantidade_origem = 0;    // the source item's quantity
    double quantidade_devolvida = 0; // returned by earlier returns of the source document
    double quantidade = 0;           // to return now
    double quantidade_conversao = 1;
    double quantidade_nota = 0;
    // Unit prices keep ten decimals: a bought item's carries the supplier's, beyond Currency's four.
    TDecimal valor_unitario;
    TDecimal valor_unitario_nota;
    Currency desconto_origem; // the whole line's discount
    Currency desconto;        // the share of the quantity returned
    Currency total;

    double saldo() const { return quantidade_origem - quantidade_devolvida; }
};

struct TOrigemEstorno
{
    int id_documento = 0;
    int id_empresa = 0;
    int id_pessoa = 0;
    int id_pessoa_endereco = 0;
    int id_caixa_conferido = 0;
    int doc_numero = 0;
    QDateTime emissao;
    QString nota_fiscal; // the number of the NF-e linked to the source, empty when none
    Currency doc_total;
    QString vendedor;
};

// The title a return's refusal is shown under, empty for one without.
QString TituloRecusaEstorno(const QString &recusa);

// The fiscal operation of a return's NF-e: 10 "DEVOLUÇÃO DE VENDA - NFE" for a sale return (12), 11 "DEVOLUÇÃO DE
// COMPRA - NFE" for a return to a supplier (17).
constexpr int OperacaoNotaDevolucao(int idOperacao)
{
    return idOperacao == kOperacaoDevolucaoRomaneio ? kOperacaoDevolucaoVendaNfe : kOperacaoDevolucaoCompraNfe;
}

class TDBConnection;

class TEstornoRomaneio
{
public:
    // Operation 12 (return of a sale) or 17 (return of a goods entry).
    explicit TEstornoRomaneio(int idOperacao) : fOperacao(idOperacao) {}
    int operacao() const { return fOperacao; }

    // The source document and its items, each with the quantity still returnable loaded as the quantity.
    std::optional<TOrigemEstorno> Carrega(int idDocumento, QVector<TItemEstorno> &itens);
    // The row's discount share, total and note fields after a change of its quantity.
    void Recalcula(TItemEstorno &item) const;

    // What Carrega could not read and loaded in its place, one message per failure.
    QStringList Avisos;

    int id_pessoa_destino = 0;
    int id_pessoa_endereco_destino = 0;
    int id_atendente = 0;
    QString observacao;

    // Checks, then one transaction: the return document, attendant, payment, items with their stock movements
    // and, for a sale return, the customer's credit. The refusal message instead, with nothing written.
    // Raises EDatabaseError on failure. `idGerado` is the new document.
    std::optional<QString> Grava(const TOrigemEstorno &origem, QVector<TItemEstorno> &itens, int &idGerado);

private:
    std::optional<QString> Recusa(const TOrigemEstorno &origem, QVector<TItemEstorno> &itens, Currency &total) const;
    std::optional<QString> ConfereSaldos(TDBConnection &c, const TOrigemEstorno &origem,
                                         const QVector<TItemEstorno> &itens) const;
    int ProximoNumero(TDBConnection &c, int idEmpresa) const;
    TDocumento Documento(const TOrigemEstorno &origem, const QVector<TItemEstorno> &itens, Currency total, int numero,
                         const QDateTime &agora) const;
    void GravaCredito(TDBConnection &c, const TOrigemEstorno &origem, int idGerado, Currency total,
                      const QDateTime &agora) const;

    int fOperacao;
};

// What the return windows list besides the return itself.
namespace DadosEstorno
{
// The factor between the supplier's unit and the product's own (1 without a supplier row or factor).
double Verifica_Qtd_Conversao(int idProduto, int idPessoa);
// What the return's grid shows of a product beside its code: the manufacturer code, the product's own unit and
// the supplier's unit text ("UN" without a supplier row), which a return to a supplier shows instead.
struct TFabricanteUnidade
{
    QString codigo_fabricante;
    int id_unidade = 0;
    QString unidade_original;
};
TFabricanteUnidade FabricanteUnidade(int idProduto, int idPessoa);
// The seed unit "UN".
constexpr int kUnidadeUN = 2;
// The unit a text names: by abbreviation, else by description, else "UN".
int IdUnidade(const QString &texto);
// Every unit of measure: id and abbreviation, by abbreviation.
QVector<std::pair<int, QString>> Unidades();
// The return operations (12, 17) whose operation type is active: id and description, by id.
QVector<std::pair<int, QString>> Operacoes();
// The persons ticked both employee and salesperson: id and name, by name.
QVector<std::pair<int, QString>> Atendentes();
// The legal name of the document's company and its person's name; empty when there is no such document.
std::optional<std::pair<QString, QString>> EmpresaEPessoa(int idDocumento);
// The source document's address as the destination shows it: "ENDERECO ... NUMERO ... BAIRRO ...".
QString TextoEndereco(int idEndereco);
// The person's first active main address: its id and "address, Nº number, district, city - UF"; 0 and an empty
// text when there is none.
std::pair<int, QString> Endereco_Padrao(int idPessoa);
// The returns' balance history of a person (0: every one) in a company, closed by its "SALDO FINAL" row.
void AbreHistorico(TDBQuery &q, int idPessoa, int idEmpresa);
} // namespace DadosEstorno
