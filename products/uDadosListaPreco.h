// uDadosListaPreco: what the price list windows read and write, on the main connection with bound values: the rows
// of a list with their prices, the candidates of the company's principal list, the rows added or removed, and the
// brand and group options of the search.
#pragma once

#include "base/Currency.h"
#include "core/data/DBConnection.h"
#include "products/unDmProduto.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

// The search fields of the list windows; 0 ids when no brand or group is chosen. `status`: 0 all, 1 active,
// 2 inactive.
struct TFiltroLista
{
    QString codigo, descricao;
    int status = 0, idMarca = 0, idGrupo = 0;
};

// The conditions of the filled search fields over produto p, appended to `p`'s parameters.
QString CondicaoFiltroLista(const TFiltroLista &f, TDBParams &p);

// One row of the list as the window edits it.
struct TPrecoLista
{
    int id = 0, idProduto = 0;
    QString codigo, descricao, grupo, marca;
    Currency preco, minimo, prazo;
    double margem = 0; // percent
    Currency custoFinal, custoMedio;
    bool alterado = false;
};

// A product of the company's principal list that the list does not hold, with its principal-list prices.
struct TCandidatoLista
{
    int idProduto = 0;
    QString produto, grupo, marca;
    Currency preco, minimo, prazo;
    bool marcado = false;
};

// The rows of the list matching the search, the descriptions that begin with the text first.
QVector<TPrecoLista> ConsultaPrecosLista(int idLista, const TFiltroLista &f);
// Writes the changed rows' three prices in one transaction of the main connection; raises on a failure, and
// then nothing is written.
void GravaPrecosLista(const QVector<TPrecoLista> &linhas);
// The products of the company's principal list that the list does not hold, the descriptions that begin with the
// text first.
QVector<TCandidatoLista> CandidatosLista(int idLista, int idEmpresa, const TFiltroLista &f);
// Adds the candidates to the list, each row written at once; those the list already holds are skipped and
// returned. `passo` runs after each row (the window keeps painting).
QSet<int> AdicionaNaLista(int idLista, const QVector<TCandidatoLista> &candidatos, bool copiaPrecos,
                          const std::function<void()> &passo = {});
// The list's rows: id, id_produto, pro_descricao, produto ("code - description") and the three prices.
TDBResult LinhasDaLista(int idLista);
void ExcluiLinhaLista(int idLinha);
// Removes every row of the list in one transaction; raises, with nothing removed, when a row is still referred to.
void EsvaziaLista(int idLista);
// The options of the search: brands and product groups by description.
QVector<TItemLista> MarcasProduto();
QVector<TItemLista> GruposProduto();

// The four kinds of rule, in the order they are saved.
enum TTipoRegra
{
    trCliente,
    trRegiao,
    trSegmento,
    trVendedor
};

// Per kind, every entry shown and the marked ones.
struct TMarcasRegra
{
    QVector<int> entradas[4];
    QSet<int> marcadas[4];
};

// The rule column of a kind.
QString ColunaRegra(TTipoRegra t);
// The entries of the list's rules of a kind, whoever wrote them.
QSet<int> RegrasLista(int idLista, TTipoRegra t);
// Writes the marks in one transaction of the main connection: a marked entry without a rule row of the list gets
// one, of company `idEmpresa`; an unmarked entry loses every rule row of the list that names it, whoever wrote it.
// Raises on a failure, and then no rule has changed.
void GravaRegrasLista(int idLista, int idEmpresa, const TMarcasRegra &m);
// The entries a rule of the kind may name: id first, then the columns the window lists.
TDBResult EntradasRegra(TTipoRegra t);
// The active list's header: empresa ("id - name"), lis_nome_lista, tipo, inicio and fim as dd/mm/yyyy.
TDBResult CabecalhoLista(int idLista);

// ---- the list register ----
// The search of the register: every list with its company ("id - name") and the principal mark.
QString TextoBuscaListas();
// The list's name; empty for no list.
std::optional<QString> NomeLista(int idLista);
// A company as the register's drop-down lists it.
struct TEmpresaLista
{
    int id = 0;
    QString nome, fantasia, cnpj;
};
// The companies by name, the register's company options.
QVector<TEmpresaLista> EmpresasPorNome();
// The company's greatest list order plus one; 1 for a company without lists.
int ProximaOrdemLista(int idEmpresa);
// Saves a list row (`gravaLinha`, false when it refused) and, when its order changed from `ordemAntiga` to
// `ordemNova`, gives the old order to the company's other list that held the new one, all in one transaction of the
// main connection (joining a caller's). False when the row refused; raises on a failure, with nothing kept.
bool GravaListaTrocandoOrdem(const std::function<bool()> &gravaLinha, int idLista, int idEmpresa, int ordemAntiga,
                             int ordemNova);
