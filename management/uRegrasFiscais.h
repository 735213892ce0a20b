// uRegrasFiscais: what the tax-rule register reads apart from its window: the company operation a rule belongs
// to, the company's tax regime, the code lists, the rules of a company for the copy, and the rule that holds the
// same key as another.
//
// A rule's key: its company operation, product, origin CFOP, NCM group, subgroup and NCM and state (0 or empty
// means any), its two indicators and tax type, its CST or CSOSN and its validity.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

class TDBConnection;
class TDBQuery;
struct TDBParam;

// The company operation of the company and fiscal operation (the oldest when there are several); 0 when none.
int OperacaoEmpresa(TDBConnection &c, int idEmpresa, int idOperacao);
// Whether the company is under the normal regime (CRT 3): its rules give a CST, the others a CSOSN.
bool RegimeNormal(TDBConnection &c, int idEmpresa);

// The description of a condition's row of that id, empty when there is none.
enum class TCondicaoRegra
{
    Empresa,
    Operacao,
    GrupoNcm,
    SubgrupoNcm,
    Ncm,
    Uf
};
QString DescricaoCondicao(TDBConnection &c, TCondicaoRegra condicao, int id);
// A product or CFOP found by its code.
struct TCodigoRegra
{
    int id = 0;
    QString descricao;
};
std::optional<TCodigoRegra> ProdutoPeloCodigo(TDBConnection &c, const QString &codigo);
std::optional<TCodigoRegra> CfopPeloCodigo(TDBConnection &c, const QString &codigo);
// The code of product `id`, empty when there is none.
QString CodigoDoProduto(TDBConnection &c, int id);

// The code list of a tax situation table: each row's id with its code and description joined by " - " (at most
// 190 characters), by id.
enum class TListaCodigos
{
    CstIcms,
    CsosnIcms,
    CstIpi,
    CstPis,
    CstCofins
};
QVector<std::pair<int, QString>> ListaCodigos(TDBConnection &c, TListaCodigos lista);

// The columns a copy carries from one rule to another: every column of the table but its id and its company
// operation, in the table's order.
QStringList ColunasCopiadas(TDBConnection &c);
// Opens `q` on the rules of the company with their operation's description (ope_descricao), by operation, origin
// CFOP and NCM.
void AbreRegrasDaEmpresa(TDBQuery &q, int idEmpresa);

// The register's search as chosen: the ids of the conditions looked up (0 for none), the validity bounds (no date
// for none), the recipient indicator and tax type picked (empty for none), and the user, who sees only the rules
// of his own companies, master or not.
struct TFiltroRegras
{
    int produto = 0, ncm = 0, cfopOrigem = 0, uf = 0, empresa = 0, operacao = 0;
    QDate vigenciaInicial, vigenciaFinal;
    std::optional<int> contribuinte, tipoTributo;
    int usuario = 0;
};
// The rules with every name the list shows (codes and descriptions of company, operation, product, NCM levels,
// state, CFOPs and tax situations, the indicators and tax type as text), without ORDER BY; every value bound.
QString TextoBuscaRegras(const TFiltroRegras &f, QVector<TDBParam> &params);

// A column of the rule a key is read from.
using TValorRegra = std::function<QVariant(const QString &coluna)>;
// Another rule of the company operation with the key of `valor`: an indicator or tax type of -1 (or empty) in
// `valor` matches any; the CST when `regimeNormal`, else the CSOSN. 0 when there is none.
int RegraDeMesmaChave(TDBConnection &c, int operacaoEmpresa, bool regimeNormal, const TValorRegra &valor);
// The rule of the destination company operation a copy of `valor` writes over: the same condition and, among
// several, the one with the same indicators, tax type and validity, else the oldest. 0 when there is none.
int DestinoDaCopia(TDBConnection &c, int operacaoEmpresa, const TValorRegra &valor);
