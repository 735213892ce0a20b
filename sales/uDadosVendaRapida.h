// uDadosVendaRapida: what the counter-sale window reads from the database: the entries of its lists, the customer
// with his credit and open receivables, the product of the entry line with its price lists, and the weights of the
// items. Every read runs on the main connection with bound values; none writes.
#pragma once

#include <QString>
#include <QVector>

// After the Qt headers: moc cannot read <concepts> before them.
#include "base/Currency.h"

#include <optional>

// One entry of a list of the window: the row's id and the text shown.
struct TOpcaoVenda
{
    int id = 0;
    QString nome;
    bool operator==(const TOpcaoVenda &o) const { return id == o.id && nome == o.nome; }
};

// A stock place of one of the user's active companies, shown as "<trade name>(<place>)".
struct TLocalEmpresaVenda
{
    int idLocal = 0;
    QString nome;
    int idEmpresa = 0;
};

// The product found by the entry line: one row of the product look-up.
struct TProdutoEncontrado
{
    int id = 0;
    QString codigo, descricao, unidade, local;
    Currency custoMedio;
    int idLista = 0, idLote = 0, idLocal = 0, idEmpresa = 0;
    Currency preco, precoPrazo, precoMinimo;
    double estoque = 0;
    bool ativo = true, exigeMarcacao = false;
    // May be sold without stock: a service, or a product whose own "Permite Venda sem Estoque ?" is ticked.
    bool vendeSemEstoque = false;
    int periocidade = 0;
    int produtosLotes = 1; // distinct product/lot pairs the code found
};

// How the entry line's code is matched: the product's code only (a scale label's code), or also its EAN, or also
// the manufacturer's code.
enum class TModoBuscaProduto
{
    Codigo = 0,
    CodigoOuEan = 1,
    QualquerCodigo = 2,
};

struct TBuscaProdutoVenda
{
    QString codigo;
    TModoBuscaProduto modo = TModoBuscaProduto::QualquerCodigo;
    int idUsuario = 0;
    int idLote = 0, idLocal = 0; // 0: any
    int idLocalEscolhido = 0;    // the company-selection entry's place (its stock); 0: none chosen
};

struct TListaPrecoVenda
{
    int id = 0;
    QString nome;
    Currency vista, prazo;
};

struct TClienteVenda
{
    int idPessoa = 0;
    QString nome;
    QString documento; // the CNPJ, or for a natural person ("F") the CPF, as stored
    // The state of the address when it is the main one (type 2001), else 0; the NFC-e needs the company's state.
    int ufEnderecoPrincipal = 0;
};

struct TAtrasoCliente
{
    Currency vencido, aVencer;
};

struct TPesoProdutoVenda
{
    double porCaixa = 0, bruto = 0, liquido = 0;
};

namespace DadosVendaRapida
{
QVector<TLocalEmpresaVenda> LocaisDoUsuario(int idUsuario);
// Persons ticked both salesperson and employee, by name.
QVector<TOpcaoVenda> Vendedores();
// The outgoing operations offered by the window (sale and romaneio).
QVector<TOpcaoVenda> Operacoes();
QVector<TOpcaoVenda> Transportadoras();
QVector<TOpcaoVenda> Animais(int idPessoa);
// The payment types of screen "VENDA SIMPLES".
QVector<TOpcaoVenda> TiposPagamento();

// The person of an active address who is not blocked.
std::optional<TClienteVenda> Cliente(int idEndereco);
// The state of the city of company `idEmpresa`, 0 when it has none.
int UfEmpresa(int idEmpresa);
// The seller linked to the customer: the first link whose holder is the person; 0 when there is none.
int VendedorDoCliente(int idPessoa);
// Credits minus debits not cancelled.
Currency Haver(int idPessoa);
// The unpaid rest of the live receivables, overdue from their due date on.
TAtrasoCliente Atraso(int idPessoa);
// The first address of the person of that exact name, else of that exact trade name; 0 when none.
int EnderecoPorNome(const QString &nome);
int EnderecoPorCnpj(const QString &cnpj);
int PessoaDoEndereco(int idEndereco);
QString NomePessoa(int idPessoa);
int PessoaDoUsuario(int idUsuario);
bool UsuarioMaster(int idUsuario);

// The product of the entry line in the user's companies: the default company first, then the lowest place and lot.
std::optional<TProdutoEncontrado> Produto(const TBuscaProdutoVenda &busca);
QString DescricaoProduto(int idProduto);
// The code of the first product whose description is `descricao`, case aside; empty when none.
QString CodigoPelaDescricao(const QString &descricao);
// The lists that apply to this customer, seller and company, in their order.
QVector<TListaPrecoVenda> ListasDoProduto(int idEmpresa, int idPessoa, int idProduto, int idVendedor);
// The cash and term prices of a product in a list.
std::optional<std::pair<Currency, Currency>> PrecosNaLista(int idLista, int idProduto);
std::optional<TPesoProdutoVenda> Peso(int idProduto);

// Company names: legal and trade.
std::optional<std::pair<QString, QString>> NomesEmpresa(int idEmpresa);
QString NumeroDocumento(int idDocumento);
} // namespace DadosVendaRapida
