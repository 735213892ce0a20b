// uItensSalvos: saved item lists of the counter sale.
#include "sales/uItensSalvos.h"

#include "core/unDM.h"
#include "core/uRotinas.h"
#include "sales/uGravaVenda.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

// Turns the item list of a counter sale into JSON bytes and back, and keeps those bytes as one row
// of the file table. Saving goes from SalvaItensVenda through ItensParaBytes to GravaArquivoBanco
// inside one transaction; loading goes from CarregaItensVenda through ItensDeBytes. Both
// directions share the same key names, so a key renamed on one side only would read back as zero
// or empty. Money and unit prices travel as decimal text, while quantities and percentages stay
// JSON numbers.
QString TelaVendaRapida()
{
    return QStringLiteral("Tela de Venda Rápida");
}

namespace
{
// The overload is picked by argument type: a Currency is written, a QJsonValue is read. Text keeps
// the four decimals exact, where a JSON number would pass through a double.
QJsonValue Dinheiro(Currency c)
{
    return QString::fromStdString(c.toText(4));
}

// Lists saved before unit prices and costs were written as text hold them as JSON numbers.
Currency Dinheiro(const QJsonValue &v)
{
    if (v.isDouble())
        return Currency::fromDouble(v.toDouble());
    // A missing key or a value that isn't a string falls back to "0".
    return Currency::fromText(v.toString(QStringLiteral("0")).toStdString());
}
// A unit price as its exact text, the zeros after the fourth decimal left out ("0.1235", "1.23456").
QJsonValue Unitario(const TDecimal &d)
{
    QString t = QString::fromStdString(d.toText());
    // The difference counts the point itself, so 5 means the point plus four decimals. "0.123500"
    // is cut twice and stops at "0.1235"; "1.23456" ends in no zero and stays whole.
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 5)
        t.chop(1);
    return t;
}

// A unit price of a list saved as a JSON number (before prices were written as text) or as its exact text.
TDecimal Unitario(const QJsonValue &v)
{
    if (v.isDouble())
        return TDecimal::fromDouble(v.toDouble());
    return TDecimal::fromText(v.toString(QStringLiteral("0")).toStdString());
}
} // namespace

QByteArray ItensParaBytes(const QVector<TItemVenda> &itens)
{
    QJsonArray linhas;
    for (const TItemVenda &i : itens)
    {
        QJsonObject o;
        o[QStringLiteral("id_produto")] = i.id_produto;
        o[QStringLiteral("pro_codigo")] = i.pro_codigo;
        o[QStringLiteral("pro_descricao")] = i.pro_descricao;
        o[QStringLiteral("uni_sigla")] = i.uni_sigla;
        o[QStringLiteral("id_lote")] = i.id_lote;
        o[QStringLiteral("id_local")] = i.id_local;
        o[QStringLiteral("local_produto")] = i.local_produto;
        o[QStringLiteral("id_empresa")] = i.id_empresa;
        o[QStringLiteral("custo_produto")] = Dinheiro(i.custo_produto);
        o[QStringLiteral("quantidade")] = i.quantidade;
        o[QStringLiteral("valor_unitario")] = Unitario(i.valor_unitario);
        o[QStringLiteral("desconto")] = Dinheiro(i.desconto);
        o[QStringLiteral("desconto_porc")] = i.desconto_porc;
        o[QStringLiteral("valor_total")] = Dinheiro(i.valor_total);
        o[QStringLiteral("id_lista")] = i.id_lista;
        o[QStringLiteral("ordem")] = i.ordem;
        o[QStringLiteral("id_pessoa_propriedade")] = i.id_pessoa_propriedade;
        o[QStringLiteral("periocidade")] = i.periocidade;
        o[QStringLiteral("exigemarcacao")] = i.exigemarcacao;
        o[QStringLiteral("valor_original_lista")] = Dinheiro(i.valor_original_lista);
        linhas.append(o);
    }
    // The array sits under a root key because ItensDeBytes recognises a saved list by that key.
    QJsonObject raiz;
    raiz[QStringLiteral("itens_venda")] = linhas;
    return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
}

// Raises on bytes that aren't valid JSON, empty input included, or that have no itens_venda array;
// an empty array gives an empty list.
QVector<TItemVenda> ItensDeBytes(const QByteArray &bytes)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.object().value(QStringLiteral("itens_venda")).isArray())
        throw std::runtime_error("O arquivo não contém uma lista de itens da venda.");
    QVector<TItemVenda> itens;
    for (const QJsonValue &v : doc.object().value(QStringLiteral("itens_venda")).toArray())
    {
        // Lookups are tolerant: an absent key gives 0, false or empty text, overwriting whatever
        // default TItemVenda sets.
        const QJsonObject o = v.toObject();
        TItemVenda i;
        i.id_produto = o.value(QStringLiteral("id_produto")).toInt();
        i.pro_codigo = o.value(QStringLiteral("pro_codigo")).toString();
        i.pro_descricao = o.value(QStringLiteral("pro_descricao")).toString();
        i.uni_sigla = o.value(QStringLiteral("uni_sigla")).toString();
        i.id_lote = o.value(QStringLiteral("id_lote")).toInt();
        i.id_local = o.value(QStringLiteral("id_local")).toInt();
        i.local_produto = o.value(QStringLiteral("local_produto")).toString();
        i.id_empresa = o.value(QStringLiteral("id_empresa")).toInt();
        i.custo_produto = Dinheiro(o.value(QStringLiteral("custo_produto")));
        i.quantidade = o.value(QStringLiteral("quantidade")).toDouble();
        i.valor_unitario = Unitario(o.value(QStringLiteral("valor_unitario")));
        i.desconto = Dinheiro(o.value(QStringLiteral("desconto")));
        i.desconto_porc = o.value(QStringLiteral("desconto_porc")).toDouble();
        i.valor_total = Dinheiro(o.value(QStringLiteral("valor_total")));
        i.id_lista = o.value(QStringLiteral("id_lista")).toInt();
        i.ordem = o.value(QStringLiteral("ordem")).toInt();
        i.id_pessoa_propriedade = o.value(QStringLiteral("id_pessoa_propriedade")).toInt();
        i.periocidade = o.value(QStringLiteral("periocidade")).toInt();
        i.exigemarcacao = o.value(QStringLiteral("exigemarcacao")).toBool();
        i.valor_original_lista = Dinheiro(o.value(QStringLiteral("valor_original_lista")));
        itens << i;
    }
    return itens;
}

// Returns the id of the new row, which CarregaItensVenda takes to read the list back.
int SalvaItensVenda(const QVector<TItemVenda> &itens, const QString &vendedor)
{
    TDBConnection *c = &ConexaoAuxiliarLivre();
    TDBTransaction t(*c);
    const int id = fGeraID(QStringLiteral("arquivo"), QStringLiteral("id"), QStringLiteral("seq_arquivo_id"));
    // Raises before anything is written to the row and before the commit.
    if (id <= 0)
        throw std::runtime_error("Não foi possível obter o código do arquivo.");
    const QString data = SERVIDOR_DATA().toString(QStringLiteral("dd/MM/yyyy"));
    TArquivoBanco a;
    a.idTipo = TIPO_ARQUIVO_ITENS_VENDA;
    a.conteudo = ItensParaBytes(itens);
    // Without a positive user id the column gets null instead of 0.
    a.idUsuario = DM->getUserID() > 0 ? QVariant(DM->getUserID()) : QVariant();
    // The cut comes after joining, so a long seller name loses the date first: " - " and the date
    // take 13 characters, leaving 187 for the name.
    a.nome = (vendedor + QStringLiteral(" - ") + data).left(200);
    a.nomeTela = TelaVendaRapida();
    a.componente = vendedor.left(50);
    a.soData = true;
    GravaArquivoBanco(*c, a, id);
    t.commit();
    return id;
}

// An id with no stored content gives an empty list, the same result as a list saved without items.
// The row is looked up by id alone, so content of another kind is refused only by the check in
// ItensDeBytes, which raises.
QVector<TItemVenda> CarregaItensVenda(int idArquivo)
{
    const std::optional<QByteArray> bytes =
        RetornaStream(QStringLiteral("arquivo"), QStringLiteral("arq_arquivo"), QStringLiteral("id = :id"),
                      {{QStringLiteral("id"), idArquivo}});
    if (!bytes)
        return {};
    return ItensDeBytes(*bytes);
}
