// uConsoleNfe: the console's search and its direct state changes.
#include "management/uConsoleNfe.h"
#include "core/catalogues/uCodigos.h"

#include "core/data/DBConnection.h"
#include "core/data/DBQuery.h"
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfeTabelas.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

namespace
{
// The documents of the filter, as a materialised set the list and the items both start from: the tables of the
// request and item rows are then read only for the chosen documents.
QString Selecao(const TFiltroNfe &f, TDBParams &p)
{
    // Conditions and values grow side by side: an unset field adds neither, so the text names no
    // parameter that p lacks. All conditions are joined with AND at the end.
    QStringList w;
    // Both ends are included, so two equal dates select that single day.
    w << QStringLiteral("i.demi BETWEEN :inicial AND :final");
    p << P("inicial", f.inicial) << P("final", f.final);
    if (f.idEmpresa > 0)
    {
        w << QStringLiteral("n.id_empresa = :empresa");
        p << P("empresa", f.idEmpresa);
    }
    // Malformed text gives nullopt here and, like a blank field, adds no condition.
    // VerificaFiltroNfe therefore has to be asked before the query is opened, or "12,a" would list
    // the whole period.
    if (const auto numeros = NumerosNfe(f.numeros); numeros && !numeros->isEmpty())
    {
        QStringList t;
        for (int n : *numeros)
            t << QString::number(n);
        // The numbers travel as one text value that the server splits: "12, 15" is bound as
        // "12,15" and becomes the array {12,15}. The statement text stays the same however many
        // numbers are given.
        w << QStringLiteral("i.nnf = ANY (string_to_array(:numeros, ',')::integer[])");
        p << P("numeros", t.join(QLatin1Char(',')));
    }
    if (!f.chave.trimmed().isEmpty())
    {
        // The comparison is for equality after trimming, so part of a key finds nothing.
        w << QStringLiteral("n.id_chave = :chave");
        p << P("chave", f.chave.trimmed());
    }
    if (f.idOperacao > 0)
    {
        w << QStringLiteral("n.id_operacao = :operacao");
        p << P("operacao", f.idOperacao);
    }
    if (f.spedInicial)
    {
        // The date belongs to the linked document, which is reached by a LEFT JOIN. A note without
        // one has NULL here, and either SPED limit leaves it out.
        w << QStringLiteral("doc.doc_emissao_data_sped >= :sped_inicial");
        p << P("sped_inicial", *f.spedInicial);
    }
    if (f.spedFinal)
    {
        w << QStringLiteral("doc.doc_emissao_data_sped <= :sped_final");
        p << P("sped_final", *f.spedFinal);
    }
    if (!f.status.isEmpty())
    {
        QStringList t;
        for (int s : f.status)
            t << QString::number(s);
        // Passed as one text value and split by the server, like the note numbers. An empty
        // selection skips the condition altogether, because an empty array would match no state.
        w << QStringLiteral("n.id_status = ANY (string_to_array(:status, ',')::integer[])");
        p << P("status", t.join(QLatin1Char(',')));
    }
    // COALESCE keeps the notes that have no linked document: false AND NULL is false, and NOT
    // turns it into true. Without it the whole condition would be NULL and those notes would
    // vanish from the list.
    w << QStringLiteral("o.id_tipo_operacao IN (:tipo_nfe, :tipo_nfce)")
      << QStringLiteral("NOT (COALESCE(doc.doc_cancelado, false) AND doc.id_operacao = :entrada_nfe)");
    p << P("tipo_nfe", kTipoOperacaoNfe) << P("tipo_nfce", kTipoOperacaoNfce) << P("entrada_nfe", kOperacaoEntradaNfe);
    // EXISTS only asks whether there is a letter, so a note with three letters is still selected
    // once; a join would repeat it.
    if (f.cartaCorrecao)
        w << QStringLiteral("EXISTS (SELECT 1 FROM nfe_carta_correcao cc WHERE cc.id_nfe = n.id)");
    if (f.saida)
        w << QStringLiteral("i.tpnf = 1");
    // The text ends after the closing parenthesis of sel, with the WITH still open: whatever is
    // appended must either continue it with a comma or start the main SELECT. The lateral min()
    // always returns one row, NULL when the note has no link, so a note linked to several
    // documents is not repeated and takes the lowest document id.
    return QStringLiteral("WITH sel AS MATERIALIZED (SELECT n.id, ld.id_documento FROM nfe n "
                          "JOIN nfe_ide i ON i.id_nfe = n.id JOIN operacao o ON o.id = n.id_operacao "
                          // Each chosen document's link alone: grouping every link first reads them all.
                          "LEFT JOIN LATERAL (SELECT min(l.id_documento) AS id_documento FROM liga_documento_nfe l "
                          "WHERE l.id_nfe = n.id) ld ON true "
                          "LEFT JOIN documento doc ON doc.id = ld.id_documento WHERE ") +
           w.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
}

// The chosen documents' band of ids: the rows of their requests, totals, items and sellers were written with them,
// so the period's lie between the band's ends and are read by one range of each table's index, joined by hash,
// instead of an index probe per document.
QString Faixa()
{
    // Has to follow Selecao, since it continues that WITH and reads sel. Chosen notes 100, 250 and
    // 400 give the band 100 to 400, which also covers notes the filter did not choose, so a query
    // that reads by the band must still join or test against sel. With nothing chosen the ends are
    // NULL, and BETWEEN then matches no row.
    return QStringLiteral(", faixa AS MATERIALIZED (SELECT min(id) AS de, max(id) AS ate, min(id_documento) AS doc_de, "
                          "max(id_documento) AS doc_ate FROM sel) ");
}
} // namespace

// Keeps two empty answers apart: an empty vector means that no number was asked for, nullopt that
// the text cannot be used. Callers have to test the optional before looking at the vector.
std::optional<QVector<int>> NumerosNfe(const QString &texto)
{
    QVector<int> numeros;
    if (texto.trimmed().isEmpty())
        return numeros;
    // split() keeps empty pieces, so "12,,15" and a trailing comma as in "12," both produce a
    // blank piece, and the test below refuses the whole text.
    for (const QString &parte : texto.split(QLatin1Char(',')))
    {
        // Blanks around a piece are accepted, so "12, 15" gives 12 and 15. toInt() clears ok for
        // "12a" and also for a number too large for an int, such as 3000000000.
        const QString t = parte.trimmed();
        bool ok = false;
        const int n = t.toInt(&ok);
        // Digits only: a sign or a blank piece is a typing slip, not a number of a document.
        if (!ok || t.isEmpty() || !t.front().isDigit())
            return std::nullopt;
        numeros << n;
    }
    return numeros;
}

std::optional<QString> VerificaFiltroNfe(const TFiltroNfe &f)
{
    // Only the optional is tested: a blank field gives an empty vector, which counts as present
    // and passes.
    if (!NumerosNfe(f.numeros))
        return QStringLiteral("Número inválido: informe um número de nota ou vários separados por vírgula "
                              "(ex.: 12, 15).");
    return std::nullopt;
}

namespace
{
// Common opening of the list and the items. The builder `sql` fills p while it writes the text, so
// the statement is set first and its values are bound afterwards. Closing at the start lets the
// same query object be opened again with another filter.
void Abre(TDBQuery &q, const TFiltroNfe &f, QString (*sql)(const TFiltroNfe &, TDBParams &))
{
    TDBParams p;
    q.close();
    q.setSQL(sql(f, p));
    for (const TDBParam &x : p)
        q.setParam(x.name, x.value);
    q.open();
}
} // namespace

// Reads notes, identifications, totals, requests and sellers by band, then cuts them down to the
// chosen notes by joining sel. DISTINCT ON keeps the first row of its ORDER BY: the highest id for
// requests and letters, the lowest for sellers. Those sets and the prescription ones thus hold one
// row per key, and joining them does not multiply a note. They are LEFT JOINs, so a note without a
// request, seller or letter is still listed with those columns empty.
QString SqlListaNfe(const TFiltroNfe &f, TDBParams &p)
{
    // Added here and not in Selecao because only the list's prescription column names it; the
    // items' statement has no such parameter.
    p << P("operacao_nfe", kOperacaoNfe);
    // The receituario column takes the first CASE branch that fits, so their order matters. An
    // operation other than kOperacaoNfe is NÃO DISPONÍVEL even if a prescription exists; next, a
    // note with a prescription is IMPRESSO, although its products would also make it DISPONÍVEL;
    // DISPONÍVEL is left for a note with a linked product and no prescription yet. The closing
    // n.id in the ORDER BY settles ties, so equal rows keep a fixed order between openings.
    return Selecao(f, p) + Faixa() +
           QStringLiteral(
               ", n AS MATERIALIZED (SELECT n.* FROM nfe n WHERE n.id BETWEEN (SELECT de FROM faixa) AND (SELECT ate "
               "FROM faixa)), "
               "i AS MATERIALIZED (SELECT i.id_nfe, i.nnf, i.demi, i.natop FROM nfe_ide i WHERE i.id_nfe BETWEEN "
               "(SELECT de FROM faixa) AND (SELECT ate FROM faixa)), "
               "t AS MATERIALIZED (SELECT t.id_nfe, t.vnf FROM nfe_total_icmstot t WHERE t.id_nfe BETWEEN (SELECT de "
               "FROM faixa) AND (SELECT ate FROM faixa)), "
               // Each document's newest authorisation request, and its sale's first seller.
               "a AS MATERIALIZED (SELECT DISTINCT ON (id_nfe) * FROM nfe_autorizacao WHERE id_nfe BETWEEN (SELECT de "
               "FROM faixa) AND (SELECT ate FROM faixa) ORDER BY id_nfe, id DESC), "
               "va AS MATERIALIZED (SELECT DISTINCT ON (id_documento) id_documento, id_pessoa_atendimento FROM "
               "documento_atendimento WHERE id_documento BETWEEN (SELECT doc_de FROM faixa) AND (SELECT doc_ate FROM "
               "faixa) ORDER BY id_documento, id) "
               "SELECT n.id, pe.id_pessoa, n.id_operacao, pv.pes_nome AS vendedor, i.nnf, o.ope_descricao, "
               "n.id_empresa, e.emp_nome, e.emp_fantasia, p.pes_nome, n.id_pessoa_endereco, s.status_descricao, "
               "i.demi, t.vnf, i.natop, COALESCE(n.id_xml, 0) AS id_xml, n.id_chave, "
               "CASE WHEN cc.id_nfe IS NULL THEN 'NÃO' ELSE 'SIM' END AS ecartacorrecao, cc.nfe_car_xcorrecao, "
               "CASE WHEN n.id_operacao <> :operacao_nfe THEN 'NÃO DISPONÍVEL' WHEN ri.id_nfe IS NOT NULL THEN "
               "'IMPRESSO' "
               "WHEN rd.id_nfe IS NOT NULL THEN 'DISPONÍVEL' ELSE 'NÃO DISPONÍVEL' END AS receituario, "
               "a.nfe_aut_env_cstat, a.nfe_aut_env_xmotivo, a.nfe_aut_env_dhrecbto, a.nfe_aut_proc_cstat, "
               "a.nfe_aut_proc_xmotivo, a.nfe_aut_proc_dhrecbto "
               "FROM sel JOIN n ON n.id = sel.id JOIN i ON i.id_nfe = n.id "
               "LEFT JOIN empresa e ON e.id = n.id_empresa LEFT JOIN operacao o ON o.id = n.id_operacao "
               "LEFT JOIN status s ON s.id = n.id_status "
               "LEFT JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
               "LEFT JOIN t ON t.id_nfe = n.id "
               "LEFT JOIN va ON va.id_documento = sel.id_documento LEFT JOIN pessoa pv ON pv.id = "
               "va.id_pessoa_atendimento "
               "LEFT JOIN a ON a.id_nfe = n.id "
               "LEFT JOIN (SELECT DISTINCT ON (id_nfe) id_nfe, nfe_car_xcorrecao FROM nfe_carta_correcao WHERE id_nfe "
               "IN (SELECT id FROM sel) ORDER BY id_nfe, id DESC) cc ON cc.id_nfe = n.id "
               "LEFT JOIN (SELECT DISTINCT id_nfe FROM receituario WHERE id_nfe IN (SELECT id FROM sel)) ri ON "
               "ri.id_nfe = n.id "
               "LEFT JOIN (SELECT DISTINCT d.id_nfe FROM nfe_det d JOIN nfe_det_prod dp ON dp.id_nfe_det = d.id "
               "JOIN liga_receituario_produto l ON l.id_produto = dp.id_produto WHERE d.id_nfe IN (SELECT id FROM "
               "sel)) "
               "rd ON rd.id_nfe = n.id "
               "ORDER BY o.ope_descricao, e.emp_nome, i.nnf, n.id");
}

void AbreListaNfe(TDBQuery &q, const TFiltroNfe &f)
{
    Abre(q, f, SqlListaNfe);
}

// Goes down level by level: the notes' band selects the items, the items' ids give fd, which
// selects the product rows, and their ids give fp, which selects ICMS, PIS and COFINS. Notes 100
// to 110 might lead to items 5000 to 5040 and from there to products 7000 to 7040. Rows of other
// notes inside a band are carried along until the last WHERE drops them by sel. An item without a
// product row is not returned, while missing tax rows leave blanks. The cst column shows the CST
// or, when that is NULL, the CSOSN.
QString SqlItensNfe(const TFiltroNfe &f, TDBParams &p)
{
    // Each level read by the band of ids of the one above it.
    return Selecao(f, p) + Faixa() +
           QStringLiteral(
               ", d AS MATERIALIZED (SELECT d.id, d.id_nfe, d.nitem FROM nfe_det d WHERE d.id_nfe BETWEEN (SELECT de "
               "FROM faixa) AND (SELECT ate FROM faixa)), "
               "fd AS MATERIALIZED (SELECT min(id) AS de, max(id) AS ate FROM d), "
               "dp AS MATERIALIZED (SELECT dp.id, dp.id_nfe_det, dp.id_produto, dp.cprod, dp.ncm, dp.extipi, dp.cfop, "
               "dp.ucom, dp.utrib, dp.cean, dp.ceantrib, dp.vuncom, dp.vuntrib, dp.vprod, dp.qcom, dp.qtrib, dp.cest "
               "FROM nfe_det_prod dp WHERE dp.id_nfe_det BETWEEN (SELECT de FROM fd) AND (SELECT ate FROM fd)), "
               "fp AS MATERIALIZED (SELECT min(id) AS de, max(id) AS ate FROM dp), "
               "ic AS MATERIALIZED (SELECT id_nfe_det_prod, cst, csosn, vicms FROM nfe_det_prod_icms WHERE "
               "id_nfe_det_prod BETWEEN (SELECT de FROM fp) AND (SELECT ate FROM fp)), "
               "pis AS MATERIALIZED (SELECT id_nfe_det_prod, cst FROM nfe_det_prod_pis WHERE id_nfe_det_prod BETWEEN "
               "(SELECT de FROM fp) AND (SELECT ate FROM fp)), "
               "cof AS MATERIALIZED (SELECT id_nfe_det_prod, cst FROM nfe_det_prod_cofins WHERE id_nfe_det_prod "
               "BETWEEN (SELECT de FROM fp) AND (SELECT ate FROM fp)) "
               "SELECT dp.id, d.id_nfe, d.nitem, dp.id_produto, dp.cprod, pr.pro_descricao, dp.ncm, "
               "dp.extipi, dp.cfop, dp.ucom, dp.utrib, dp.cean, dp.ceantrib, dp.vuncom, dp.vuntrib, dp.vprod, "
               "dp.qcom, dp.qtrib, cof.cst AS cofins, pis.cst AS pis, COALESCE(ic.cst, ic.csosn) AS cst, "
               "ic.vicms, dp.cest "
               "FROM d JOIN dp ON dp.id_nfe_det = d.id "
               "LEFT JOIN produto pr ON pr.id = dp.id_produto "
               "LEFT JOIN ic ON ic.id_nfe_det_prod = dp.id "
               "LEFT JOIN pis ON pis.id_nfe_det_prod = dp.id "
               "LEFT JOIN cof ON cof.id_nfe_det_prod = dp.id "
               "WHERE d.id_nfe IN (SELECT id FROM sel) ORDER BY d.id_nfe, d.nitem, dp.id");
}

void AbreItensNfe(TDBQuery &q, const TFiltroNfe &f)
{
    // The documents are selected afresh from `f`, not taken from an open list, so pass the filter
    // the list was opened with if the two have to match.
    Abre(q, f, SqlItensNfe);
}

QStringList DescricoesStatus(TDBConnection &c)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT status_descricao FROM status ORDER BY status_descricao"));
    QStringList l;
    for (int i = 0; i < r.rows.size(); ++i)
        l << r.value(i, QStringLiteral("status_descricao")).toString();
    return l;
}

std::optional<int> IdStatusPorDescricao(TDBConnection &c, const QString &descricao)
{
    // The match is exact, including case and accents, so `descricao` should be a text as
    // DescricoesStatus returns it.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id FROM status WHERE status_descricao = :d"), {P("d", descricao)});
    if (r.isEmpty())
        return std::nullopt;
    return r.integer(0, QStringLiteral("id"));
}

QStringList EmailsDestinatario(TDBConnection &c, int idPessoaEndereco)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT pes_ema_email, pes_ema_responsavel FROM pessoa_email WHERE "
                                              "id_pessoa_endereco = :id ORDER BY id"),
                               {P("id", idPessoaEndereco)});
    QStringList l;
    // These are display texts: a caller that needs the address alone has to cut the entry at " (".
    // An e-mail registered without a contact still ends in an empty pair of parentheses, which
    // keeps the shape the same for each entry.
    for (int i = 0; i < r.rows.size(); ++i)
        l << r.value(i, QStringLiteral("pes_ema_email")).toString() + QStringLiteral(" (") +
                 r.value(i, QStringLiteral("pes_ema_responsavel")).toString() + QStringLiteral(")");
    return l;
}

// ---- document state ------------------------------------------------------------------------------------------

int StatusNfe(TDBConnection &c, int idNfe)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {P("id", idNfe)});
    // The missing row is tested first so that an unknown document gets -1 and cannot be mistaken
    // for one whose state is 0.
    return r.isEmpty() ? -1 : r.integer(0, QStringLiteral("id_status"));
}

QString ModeloNfe(TDBConnection &c, int idNfe)
{
    // Unlike StatusNfe there is no test for a missing row: the empty answer comes from reading the
    // text of an empty result.
    return c.exec(QStringLiteral("SELECT mod FROM nfe_ide WHERE id_nfe = :id"), {P("id", idNfe)})
        .text(0, QStringLiteral("mod"));
}

std::optional<TEnvioNfe> UltimoEnvioNfe(TDBConnection &c, int idNfe)
{
    // The inner query picks the request with the highest id for this note. It is joined with LEFT
    // JOIN, so a note that was never sent still returns its row; the plain JOIN to nfe_ide is what
    // makes a note without identification return none.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT n.id_empresa, n.id_status, i.mod, a.nfe_aut_env_cstat, a.nfe_aut_env_xmotivo FROM nfe "
                       "n JOIN nfe_ide i ON i.id_nfe = n.id LEFT JOIN (SELECT * FROM nfe_autorizacao WHERE id_nfe = "
                       ":id ORDER BY id DESC LIMIT 1) a ON a.id_nfe = n.id WHERE n.id = :id"),
        {P("id", idNfe)});
    if (r.isEmpty())
        return std::nullopt;
    TEnvioNfe e;
    e.empresa = r.integer(0, QStringLiteral("id_empresa"));
    e.status = r.integer(0, QStringLiteral("id_status"));
    e.modelo = r.text(0, QStringLiteral("mod"));
    // Without a request both columns below are NULL, so a caller sees 0 and an empty text, not a
    // nullopt.
    e.cstat = r.integer(0, QStringLiteral("nfe_aut_env_cstat"));
    e.xmotivo = r.text(0, QStringLiteral("nfe_aut_env_xmotivo"));
    return e;
}

// ---- stored XML and prescriptions ----------------------------------------------------------------------------

int IdXmlNfe(TDBConnection &c, int idNfe, bool bloqueia)
{
    // FOR UPDATE lasts as long as the transaction around it. A caller that passes `bloqueia` needs
    // one already open, otherwise the lock ends with this statement and another import could
    // replace the XML between the read and the write.
    const QString sql = QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM nfe WHERE id = :id");
    return c.exec(bloqueia ? sql + QStringLiteral(" FOR UPDATE") : sql, {P("id", idNfe)})
        .integer(0, QStringLiteral("id_xml"));
}

std::optional<TXmlNfe> XmlNfe(TDBConnection &c, int idNfe)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT n.id_chave, x.xml_arquivo FROM nfe n JOIN xml x ON x.id = "
                                              "n.id_xml WHERE n.id = :id"),
                               {P("id", idNfe)});
    // Two cases end here: the JOIN finds no row when the note is missing or points to no XML, and
    // the null test catches an xml row whose content was never filled in.
    if (r.isEmpty() || r.isNull(0, QStringLiteral("xml_arquivo")))
        return std::nullopt;
    return TXmlNfe{r.text(0, QStringLiteral("id_chave")), r.value(0, QStringLiteral("xml_arquivo")).toByteArray()};
}

QVector<int> ReceituariosNfe(TDBConnection &c, int idNfe)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id FROM receituario WHERE id_nfe = :id ORDER BY id"), {P("id", idNfe)});
    QVector<int> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l << r.integer(i, QStringLiteral("id"));
    return l;
}

// Parses the whole file only to check it and hands back the bytes it read. `erro` is written on
// refusal alone; on success it keeps whatever the caller had in it.
std::optional<QByteArray> LeXmlImportado(const QString &arquivo, QString &erro)
{
    QFile f(arquivo);
    // Opened without the Text flag, so line ends are not translated and the bytes stay as they are
    // on disk.
    if (!f.open(QIODevice::ReadOnly))
    {
        erro = QStringLiteral("Não foi possível abrir o arquivo: ") + f.errorString();
        return std::nullopt;
    }
    const QByteArray xml = f.readAll();
    QXmlStreamReader r(xml);
    bool temElemento = false;
    // The document has to be read to its end, because a missing closing tag shows up only there. A
    // parse error also makes atEnd() true, so broken input ends the loop too.
    while (!r.atEnd())
    {
        r.readNext();
        // Tested at each token, so the refusal comes as soon as the declaration is met and before
        // the elements after it are read.
        if (r.tokenType() == QXmlStreamReader::DTD)
        {
            // An NF-e never carries one; a declaration could only bring entities from outside the file.
            erro = QStringLiteral("O arquivo XML contém uma declaração de tipo de documento (DTD), que não é aceita.");
            return std::nullopt;
        }
        if (r.tokenType() == QXmlStreamReader::StartElement)
            temElemento = true;
    }
    // The loop ends in the same way for a complete document and for an error, and hasError() tells
    // them apart. The parser's own reason goes into the message when there is one; "sem conteúdo"
    // covers a reading that ended without error and without an element.
    if (r.hasError() || !temElemento)
    {
        erro = QStringLiteral("O arquivo não é um XML válido: ") +
               (r.hasError() ? r.errorString() : QStringLiteral("sem conteúdo"));
        return std::nullopt;
    }
    // The original bytes are returned, not a text rebuilt from the tokens, so encoding, spacing
    // and attribute order remain those of the file.
    return xml;
}
