// uRotinasProgramador: the data repairs, each one transaction on the connection it is given.
#include "admin/uRotinasProgramador.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uCodigos.h"
#include "core/uMensagem.h"

#include "base/ZOVaValidador.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace
{
// Repairs stored data in bulk: account entries, product codes and tax types, sequences, lots, and
// stock and fiscal movements. A routine opens a transaction, reads the rows to mend, changes them
// one by one or in a single statement, and commits at the end, so an error on the way keeps its
// changes from being committed. Verifica_Lote is the exception and runs inside its caller's
// transaction. Progress goes to the caller's callback as position and maximum while the work is
// still uncommitted. Routines that touch lots share one list of the tables carrying a lot, which
// must be kept complete.
const QString kParamProduto = QStringLiteral("p");

void avisa(const TProgressoRotina &progresso, int posicao, int maximo)
{
    // The callback is optional: calling an empty std::function would throw and end the routine.
    if (progresso)
        progresso(posicao, maximo);
}

// One row of a result, its columns read by name.
struct TLinha
{
    // Only a reference to the result: the row is good for as long as the TDBResult it came from.
    const TDBResult &r;
    int i;
    QVariant operator()(const char *coluna) const { return r.value(i, QString::fromLatin1(coluna)); }
};

// Runs `passo` for every row of `linhas` with the bar advancing per row.
template <class F>
void percorre(const TDBResult &linhas, const TProgressoRotina &progresso, F passo)
{
    // The number of rows is fixed before the first step, so steps may update the very tables the
    // list was read from. An empty list reports 0 of 0 once and calls no step.
    const int n = int(linhas.rows.size());
    avisa(progresso, 0, n);
    for (int i = 0; i < n; ++i)
    {
        // A return inside the step ends that row only; the bar still advances and the next row
        // follows.
        passo(TLinha{linhas, i});
        avisa(progresso, i + 1, n);
    }
}

// A routine that is a single statement: the bar goes from empty to full.
void umaInstrucao(TDBConnection &c, const QString &sql, const TProgressoRotina &progresso)
{
    // The bar is reported full only after the commit, so a failed statement never shows as done.
    TDBTransaction tx(c);
    avisa(progresso, 0, 1);
    c.exec(sql);
    tx.commit();
    avisa(progresso, 1, 1);
}

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. An
// empty text is refused, so it never reaches the check digit calculation.
bool soDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// `base` followed by its GTIN check digit, computed by the validator over the code with a placeholder last digit.
std::optional<QString> comDigitoGTIN(const QString &base)
{
    if (!soDigitos(base))
        return std::nullopt;
    TZOVaValidador v;
    v.setTipoDocto(docGTIN);
    v.setIgnorarChar("./-");
    // The validator wants a whole code, so a 0 stands in the last place and is then replaced by
    // the calculated digit: 123456789012 goes in as 1234567890120 and comes back as 1234567890128;
    // 1234567 goes in as 12345670 and, its digit being 0, stays so.
    v.setDocumento((base + QLatin1Char('0')).toStdString());
    v.Validar();
    // No calculated digit means the code could not be worked out; the caller then leaves the
    // product as it is.
    if (v.DigitoCalculado().empty())
        return std::nullopt;
    return base + QString::fromStdString(v.DigitoCalculado());
}

// 13 characters: the 13th is replaced by the digit; 7 characters: the digit is added as the 8th.
void corrigeDigito(TDBConnection &c, int tamanho, const TProgressoRotina &progresso)
{
    // Takes the codes of exactly `tamanho` characters, whatever the characters are; those with
    // anything but digits are dropped later by comDigitoGTIN.
    TDBTransaction tx(c);
    const TDBResult r =
        c.exec(QStringLiteral("SELECT id, pro_cean::text FROM produto WHERE length(pro_cean) = :tamanho ORDER BY id"),
               {{QStringLiteral("tamanho"), tamanho}});
    percorre(r, progresso, [&](const TLinha &l) {
        const QString cean = l("pro_cean").toString();
        // With 13 characters the old last digit is cut off before calculating, so 1234567890125
        // turns into 1234567890128. With 7 the whole text is the base.
        const std::optional<QString> novo = comDigitoGTIN(tamanho == 13 ? cean.left(12) : cean);
        // A code that already ends in the right digit is not written again.
        if (novo && *novo != cean)
            c.exec(QStringLiteral("UPDATE produto SET pro_cean = :codigo WHERE id = :produto"),
                   {{QStringLiteral("codigo"), *novo}, {QStringLiteral("produto"), l("id")}});
    });
    tx.commit();
}

// The key of a lot among the lots of its product: nulls count as 0 (CFOP) and as empty texts.
QString chaveLote(const TDBResult &r, int linha)
{
    QStringList partes{QString::number(r.integer(linha, QStringLiteral("pro_lot_cfop")))};
    for (const char *coluna :
         {"pro_lot_partida", "pro_lot_lote", "pro_lot_validade", "pro_lot_fabricante", "pro_lot_data_fabricacao"})
        partes << r.text(linha, QString::fromLatin1(coluna));
    // The separator is a control character, so that neighbouring fields can't run together: "A"
    // and "BC" must not give the same key as "AB" and "C".
    return partes.join(QChar(0x1F));
}

// The cast to text leaves PostgreSQL's column names unchanged, which is why chaveLote can read
// them by name. The names carry no table alias, so a query using this list must not join another
// table that has the same columns.
const QString kColunasLote = QStringLiteral("pro_lot_cfop, pro_lot_partida::text, pro_lot_lote::text, "
                                            "pro_lot_validade::text, pro_lot_fabricante::text, "
                                            "pro_lot_data_fabricacao::text");

// The tables whose rows carry a product and its lot.
const QStringList kTabelasComLote = {QStringLiteral("produto_movimento"), QStringLiteral("documento_produto"),
                                     QStringLiteral("produto_recontagem")};
} // namespace

namespace RotinasProgramador
{

void CorrigeExtratoPessoa(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // IS DISTINCT FROM also catches entries with no person at all, which <> would miss. UNION
    // removes the repeats of an entry applied several times for the same person. If an entry is
    // listed with persons 3 and 7, the order writes 3 first and 7 last, so 7 stays.
    const TDBResult r = c.exec(QStringLiteral(
        "SELECT r.id_pessoa, e.id FROM extrato e JOIN receber_aplicado a ON a.id_extrato = e.id JOIN receber r ON "
        "r.id = a.id_receber WHERE e.id_pessoa IS DISTINCT FROM r.id_pessoa UNION SELECT t.id_pessoa, e.id FROM "
        "extrato e JOIN pagar_aplicado a ON a.id_extrato = e.id JOIN pagar t ON t.id = a.id_pagar WHERE e.id_pessoa "
        "IS DISTINCT FROM t.id_pessoa ORDER BY 2, 1"));
    percorre(r, progresso, [&](const TLinha &l) {
        c.exec(QStringLiteral("UPDATE extrato SET id_pessoa = :pessoa WHERE id = :extrato"),
               {{QStringLiteral("pessoa"), l("id_pessoa")}, {QStringLiteral("extrato"), l("id")}});
    });
    tx.commit();
}

void ConciliaExtratos(TDBConnection &c, const TProgressoRotina &progresso)
{
    // There is no WHERE: every entry gets its issue date, and a date already in ext_conciliado is
    // replaced.
    umaInstrucao(c, QStringLiteral("UPDATE extrato SET ext_conciliado = ext_emissao"), progresso);
}

void CorrigeDigitoEAN13(TDBConnection &c, const TProgressoRotina &progresso)
{
    corrigeDigito(c, 13, progresso);
}

void CorrigeDigitoEAN8(TDBConnection &c, const TProgressoRotina &progresso)
{
    corrigeDigito(c, 7, progresso);
}

// Gives each product with an NCM type 2 when the NCM begins with one of the prefixes in
// ncm_tributo, and type 1 otherwise. Products without an NCM drop out in the inner join and keep
// their type.
void AtualizaTributoProdutos(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    QStringList prefixos;
    // Blank prefixes have to be left out: every text starts with an empty one, so a single blank
    // row would turn all products into type 2.
    const TDBResult tributos = c.exec(QStringLiteral("SELECT DISTINCT btrim(ncm_tri_ncm) AS prefixo FROM ncm_tributo "
                                                     "WHERE btrim(COALESCE(ncm_tri_ncm, '')) <> ''"));
    for (int i = 0; i < tributos.rows.size(); ++i)
        prefixos << tributos.text(i, QStringLiteral("prefixo"));
    // The NCM is kept as a number: chapters 01 to 09 lose their leading zero, which the prefixes keep.
    const TDBResult r =
        c.exec(QStringLiteral("SELECT p.id, lpad(n.id::text, 8, '0') AS ncm, p.id_tipo_tributo FROM produto "
                              "p JOIN ncm n ON n.id = p.id_ncm ORDER BY p.id"));
    percorre(r, progresso, [&](const TLinha &l) {
        const QString ncm = l("ncm").toString();
        // NCM 1012100 was padded to 01012100 and so matches the prefix 0101. One match is enough;
        // the length of the prefix doesn't matter.
        const bool substituicao =
            std::any_of(prefixos.cbegin(), prefixos.cend(), [&](const QString &p) { return ncm.startsWith(p); });
        const int tipo = substituicao ? 2 : 1;
        // Only a missing or different type is written, so a second run with the same prefixes
        // updates nothing.
        if (const QVariant atual = l("id_tipo_tributo"); atual.isNull() || atual.toInt() != tipo)
            c.exec(QStringLiteral("UPDATE produto SET id_tipo_tributo = :tipo WHERE id = :produto"),
                   {{QStringLiteral("tipo"), tipo}, {QStringLiteral("produto"), l("id")}});
    });
    tx.commit();
}

void AtualizaStatusCancelada(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // DISTINCT because a note may be linked to more than one cancelled document and would
    // otherwise be worked on again. One such document is enough to list the note.
    const TDBResult r = c.exec(
        QStringLiteral(
            "SELECT DISTINCT n.id FROM nfe n JOIN liga_documento_nfe l ON l.id_nfe = n.id JOIN documento d ON d.id = "
            "l.id_documento WHERE d.id_operacao = :entrada_nfe AND d.doc_cancelado AND n.id_status = :aprovada ORDER "
            "BY "
            "n.id"),
        {P("entrada_nfe", kOperacaoEntradaNfe), P("aprovada", stnAprovada)});
    percorre(r, progresso, [&](const TLinha &l) {
        // Only a note still authorised: the monitor or a console may have moved it since the list was read.
        c.exec(QStringLiteral("UPDATE nfe SET id_status = :cancelada WHERE id = :nfe AND id_status = :aprovada"),
               {P("nfe", l("id")), P("cancelada", stnCancelada), P("aprovada", stnAprovada)});
    });
    tx.commit();
}

// Numbers the appointments that share a start from 1 upwards: starts 08:00, 08:00 and 09:00 get 1,
// 2 and 1.
void AtualizaSequenciaAgenda(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // The comparison with the previous row works only if equal starts are neighbours. The id
    // settles the order among them, so repeated runs on the same rows give the same numbers.
    const TDBResult r = c.exec(QStringLiteral("SELECT id, age_start_age FROM agenda ORDER BY age_start_age, id"));
    QVariant anterior;
    int sequencia = 0;
    bool primeira = true;
    percorre(r, progresso, [&](const TLinha &l) {
        const QVariant inicio = l("age_start_age");
        // Has to be worked out before `anterior` takes this row's start, or every row would look
        // like a repeat of itself.
        sequencia = (primeira || inicio != anterior) ? 1 : sequencia + 1;
        primeira = false;
        anterior = inicio;
        c.exec(QStringLiteral("UPDATE agenda SET age_sequencia = :sequencia WHERE id = :id"),
               {{QStringLiteral("sequencia"), sequencia}, {QStringLiteral("id"), l("id")}});
    });
    tx.commit();
}

void NomesAnimaisMaiusculas(TDBConnection &c, const TProgressoRotina &progresso)
{
    umaInstrucao(c, QStringLiteral("UPDATE pessoa_propriedade SET pes_pro_nome = upper(pes_pro_nome)"), progresso);
}

void AtualizaSequenciaParcela(TDBConnection &c, const TProgressoRotina &progresso)
{
    // Every receivable is rewritten. Where id_documento_parcela is null or matches no instalment,
    // the sub-select finds nothing and the sequence becomes null.
    umaInstrucao(c,
                 QStringLiteral("UPDATE receber SET rec_seq_parcela = (SELECT seq_parcela FROM documento_parcela "
                                "WHERE id = receber.id_documento_parcela)"),
                 progresso);
}

// Splits a description that carries labelled codes into its parts. "RACAO X CODIGO DE BARRA: 789
// CODIGO PRODUTO: 45" leaves "RACAO X" as the description, 789 as the barcode and 45 as the
// manufacturer's code.
void CorrigeDescricaoImportada(TDBConnection &c, const TProgressoRotina &progresso)
{
    static const QString barra = QStringLiteral("CODIGO DE BARRA:"), codigo = QStringLiteral("CODIGO PRODUTO:");
    TDBTransaction tx(c);
    // Both labels must be present: the positions taken below count on indexOf finding them. strpos
    // and indexOf both tell upper from lower case, so the two searches agree.
    const TDBResult r = c.exec(QStringLiteral(
        "SELECT id, pro_descricao::text, pro_cean::text, pro_codigo_fabricante::text FROM produto WHERE "
        "strpos(pro_descricao, 'CODIGO DE BARRA:') > 0 AND strpos(pro_descricao, 'CODIGO PRODUTO:') > 0 ORDER BY id"));
    percorre(r, progresso, [&](const TLinha &l) {
        const QString texto = l("pro_descricao").toString();
        const int b = texto.indexOf(barra), p = texto.indexOf(codigo);
        const int inicioBarra = b + int(barra.size());
        const QString descricao = texto.left(b).trimmed();
        // With the code's label before the barcode's the barcode is empty.
        const QString cean = p > inicioBarra ? texto.mid(inicioBarra, p - inicioBarra).trimmed() : QString();
        const QString fabricante = texto.mid(p + int(codigo.size())).trimmed();
        const QString ceanAtual = l("pro_cean").toString().trimmed(),
                      fabricanteAtual = l("pro_codigo_fabricante").toString().trimmed();
        // A barcode already on the product is kept; only a blank or "SEM GTIN" gives way. The
        // manufacturer's code is likewise filled in only when blank, while the description is
        // always cut.
        const bool trocaCean = ceanAtual.isEmpty() || ceanAtual == QLatin1String("SEM GTIN");
        // The two flags go in as values, so one statement serves all four combinations. The CASTs
        // give the parameters a definite type inside the CASE.
        c.exec(QStringLiteral("UPDATE produto SET pro_descricao = :descricao, pro_cean = CASE WHEN :troca_cean THEN "
                              "CAST(:cean AS varchar) ELSE pro_cean END, pro_codigo_fabricante = CASE WHEN "
                              ":troca_fabricante THEN CAST(:fabricante AS varchar) ELSE pro_codigo_fabricante END "
                              "WHERE id = :produto"),
               {{QStringLiteral("descricao"), descricao},
                {QStringLiteral("troca_cean"), trocaCean},
                {QStringLiteral("cean"), cean},
                {QStringLiteral("troca_fabricante"), fabricanteAtual.isEmpty()},
                {QStringLiteral("fabricante"), fabricante},
                {QStringLiteral("produto"), l("id")}});
    });
    tx.commit();
}

// ---- lots and stock movements ----------------------------------------------------------------------------------

void Verifica_Lote(TDBConnection &c, const QString &tabela)
{
    // Opens no transaction of its own. The error is thrown on with a text for the user and must be
    // let through by the caller, so that its commit is not reached.
    try
    {
        // Points every row of the table at the lowest lot id of its product, replacing whatever
        // lot it had. A product without lots gives 0 and not null, which matters to
        // VoltaLotePadrao: it makes the column NOT NULL afterwards.
        c.exec(QStringLiteral("UPDATE %1 x SET id_produto_lote = COALESCE((SELECT min(l.id) FROM produto_lote l WHERE "
                              "l.id_produto = x.id_produto), 0)")
                   .arg(tabela));
    }
    catch (const std::exception &e)
    {
        throw std::runtime_error(
            (QStringLiteral("Ocorreu uma falha ao checar lote do produto. ") + TextoErro(e)).toStdString());
    }
}

// Throws away all lots and gives each product one fresh lot. The order is fixed: free the
// references, delete the lots, restart the ids, create the new lots, point the rows at them, and
// only then forbid nulls again.
void VoltaLotePadrao(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // With three tables this makes 6 steps: one for the clearing, one for the new lots, three for
    // the tables and the last one, reported after the commit.
    const int passos = 3 + int(kTabelasComLote.size());
    int feito = 0;
    avisa(progresso, feito, passos);
    // The schema statements belong to the same transaction and are undone with it.
    for (const QString &t : kTabelasComLote)
    {
        // The column must accept null first, or clearing it on the next line would fail. It is
        // cleared so that no row refers to a lot when the lots are deleted.
        c.exec(QStringLiteral("ALTER TABLE public.%1 ALTER COLUMN id_produto_lote DROP NOT NULL").arg(t));
        c.exec(QStringLiteral("UPDATE %1 SET id_produto_lote = NULL").arg(t));
    }
    c.exec(QStringLiteral("DELETE FROM produto_lote"));
    // The sequence can start from 1 again only because the table was emptied just before; with old
    // lots left, new ids would collide with theirs.
    c.exec(QStringLiteral("ALTER SEQUENCE seq_produto_lote_id INCREMENT 1 MINVALUE 1 MAXVALUE 9223372036854775807 "
                          "RESTART 1 CACHE 1 NO CYCLE"));
    avisa(progresso, ++feito, passos);
    // In product order, so that the lots' ids follow the products'.
    c.exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) SELECT "
                          "gera_id('seq_produto_lote_id'), p.id, true FROM (SELECT id FROM produto ORDER BY id) p"));
    avisa(progresso, ++feito, passos);
    for (const QString &t : {QStringLiteral("documento_produto"), QStringLiteral("produto_movimento"),
                             QStringLiteral("produto_recontagem")})
    {
        // Needs the new lots in place: run before the insert, it would find none and write 0
        // everywhere.
        Verifica_Lote(c, t);
        avisa(progresso, ++feito, passos);
    }
    // PostgreSQL checks the rows already there when the constraint is set, so a null left in any
    // of the tables ends the routine before the commit.
    for (const QString &t : kTabelasComLote)
        c.exec(QStringLiteral("ALTER TABLE public.%1 ALTER COLUMN id_produto_lote SET NOT NULL").arg(t));
    tx.commit();
    avisa(progresso, passos, passos);
}

// Finds movements that use a lot belonging to another product and moves them to an equal lot of
// their own product, creating that lot if needed. If product 7 uses lot 40 of product 9, then 7
// ends up with its own lot holding the same details, and lot 40 stays with 9.
void ConfereProdutoLote(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // Products of entry movements whose movement or item lot is not one of the product's lots with a CFOP.
    const TDBResult produtos = c.exec(
        QStringLiteral(
            "SELECT DISTINCT m.id_produto FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
            "m.id_documento_produto JOIN documento d ON d.id = dp.id_documento JOIN produto_lote pl ON pl.id_produto = "
            "m.id_produto AND pl.pro_lot_cfop IS NOT NULL WHERE d.id_operacao IN (:entrada_nfe, :entrada_manual) AND "
            "(m.id_produto_lote <> pl.id OR dp.id_produto_lote <> pl.id) ORDER BY 1"),
        {P("entrada_nfe", kOperacaoEntradaNfe), P("entrada_manual", kOperacaoEntradaManual)});
    percorre(produtos, progresso, [&](const TLinha &p) {
        const int produto = p("id_produto").toInt();
        // The lots of another product that the product's movements use, in the order of their first movement.
        const TDBResult errados = c.exec(
            QStringLiteral("SELECT pl.id, %1 FROM produto_lote pl JOIN (SELECT id_produto_lote, min(id) AS primeiro "
                           "FROM produto_movimento WHERE id_produto = :p GROUP BY id_produto_lote) m ON "
                           "m.id_produto_lote = pl.id WHERE pl.id_produto <> :p ORDER BY m.primeiro, pl.id")
                .arg(kColunasLote),
            {{kParamProduto, produto}});
        for (int k = 0; k < errados.rows.size(); ++k)
        {
            const int errado = errados.integer(k, QStringLiteral("id"));
            // The order matters further down, where copia[0] is the product and copia[1] the wrong
            // lot.
            const TDBParams copia{{QStringLiteral("produto"), produto}, {QStringLiteral("errado"), errado}};
            // Null and 0, or null and an empty text, count as equal, by the same rule as
            // chaveLote. A plain = would never match two nulls, and a new lot would be created
            // although an equal one exists.
            const TDBResult igual = c.exec(
                QStringLiteral(
                    "SELECT b.id FROM produto_lote b, produto_lote w WHERE w.id = :errado AND b.id_produto = :produto "
                    "AND COALESCE(b.pro_lot_cfop, 0) = COALESCE(w.pro_lot_cfop, 0) AND COALESCE(b.pro_lot_partida, "
                    "'') = COALESCE(w.pro_lot_partida, '') AND COALESCE(b.pro_lot_lote, '') = COALESCE(w.pro_lot_lote, "
                    "'') AND COALESCE(b.pro_lot_validade, '') = COALESCE(w.pro_lot_validade, '') AND "
                    "COALESCE(b.pro_lot_fabricante, '') = COALESCE(w.pro_lot_fabricante, '') AND "
                    "COALESCE(b.pro_lot_data_fabricacao, '') = COALESCE(w.pro_lot_data_fabricacao, '') ORDER BY b.id "
                    "LIMIT 1"),
                copia);
            int certo = 0;
            if (!igual.isEmpty())
            {
                // Of several equal lots the one with the lowest id is used.
                certo = igual.integer(0, QStringLiteral("id"));
            }
            else
            {
                // The copy takes over the CFOP and the five descriptive columns; the columns not
                // named get the table's defaults. Once it exists, the search above finds it if
                // another wrong lot has the same details.
                certo = NovoId(c, QStringLiteral("produto_lote"));
                c.exec(QStringLiteral("INSERT INTO produto_lote (id, id_produto, pro_lot_cfop, pro_lot_partida, "
                                      "pro_lot_lote, pro_lot_validade, pro_lot_fabricante, pro_lot_data_fabricacao) "
                                      "SELECT :novo, :produto, pro_lot_cfop, pro_lot_partida, pro_lot_lote, "
                                      "pro_lot_validade, pro_lot_fabricante, pro_lot_data_fabricacao FROM "
                                      "produto_lote WHERE id = :errado"),
                       {{QStringLiteral("novo"), certo}, copia[0], copia[1]});
            }
            // The product is part of the condition because the wrong lot still serves its real
            // owner, whose rows must stay on it.
            for (const QString &t : kTabelasComLote)
                c.exec(QStringLiteral("UPDATE %1 SET id_produto_lote = :certo WHERE id_produto = :produto AND "
                                      "id_produto_lote = :errado")
                           .arg(t),
                       {{QStringLiteral("certo"), certo}, copia[0], copia[1]});
        }
    });
    tx.commit();
}

// Merges lots of the same product whose details are all equal: the rows are moved to the lot that
// stays, and the others are deleted.
void ConfereDuplicidadeLote(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // The order by product is needed by the grouping below, which opens a new group whenever the
    // product differs from the last one. Only products with an id above 0 take part.
    const TDBResult lotes = c.exec(QStringLiteral("SELECT l.id_produto, l.id, %1 FROM produto_lote l JOIN produto p ON "
                                                  "p.id = l.id_produto WHERE p.id > 0 ORDER BY l.id_produto, l.id")
                                       .arg(kColunasLote));
    // The products with their lots in id order.
    QVector<QPair<int, QVector<QPair<int, QString>>>> porProduto;
    for (int k = 0; k < lotes.rows.size(); ++k)
    {
        const int produto = lotes.integer(k, QStringLiteral("id_produto"));
        if (porProduto.isEmpty() || porProduto.last().first != produto)
            porProduto.append(qMakePair(produto, QVector<QPair<int, QString>>()));
        porProduto.last().second.append(qMakePair(lotes.integer(k, QStringLiteral("id")), chaveLote(lotes, k)));
    }
    const int n = int(porProduto.size());
    avisa(progresso, 0, n);
    for (int i = 0; i < n; ++i)
    {
        const int produto = porProduto[i].first;
        const auto &lista = porProduto[i].second;
        // Ids deleted so far for this product. `lista` still holds them, so they have to be
        // recognised both as keepers and as duplicates.
        QSet<int> apagados;
        // The first lot is passed over as a keeper; a later one keeps the identical lots of the group, the first
        // lot among them.
        for (int k = 1; k < lista.size(); ++k)
        {
            // With equal lots 10, 11 and 12, lot 11 is the first keeper and takes over 10 and 12.
            // When the loop gets to 12 it is already deleted and is passed over, so 11 remains.
            const int mantido = lista[k].first;
            if (apagados.contains(mantido))
                continue;
            for (const auto &w : lista)
            {
                // Passes over the keeper itself, lots with other details and lots already merged.
                if (w.first == mantido || w.second != lista[k].second || apagados.contains(w.first))
                    continue;
                const TDBParams params{{QStringLiteral("produto"), produto},
                                       {QStringLiteral("mantido"), mantido},
                                       {QStringLiteral("lote"), w.first}};
                for (const QString &t : kTabelasComLote)
                {
                    // This product's rows must move first. The next statement has no product
                    // condition and picks the product's lowest lot, which may be the very lot
                    // about to be deleted.
                    c.exec(QStringLiteral("UPDATE %1 SET id_produto_lote = :mantido WHERE id_produto = :produto AND "
                                          "id_produto_lote = :lote")
                               .arg(t),
                           params);
                    // Rows of another product on the lot go to that product's first lot.
                    c.exec(QStringLiteral("UPDATE %1 x SET id_produto_lote = COALESCE((SELECT min(b.id) FROM "
                                          "produto_lote b WHERE b.id_produto = x.id_produto), 0) WHERE "
                                          "x.id_produto_lote = :lote")
                               .arg(t),
                           {params[2]});
                }
                // Only after all the tables have been moved off the lot, so that no row of theirs
                // is left pointing at it.
                c.exec(QStringLiteral("DELETE FROM produto_lote WHERE id = :lote"), {params[2]});
                apagados.insert(w.first);
            }
        }
        avisa(progresso, i + 1, n);
    }
    tx.commit();
}

void ConfereLocalPadraoEntrada(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // A company with two stock places makes the place ambiguous: the sub-select refuses, and the run with it.
    static const QString errado = QStringLiteral(
        "FROM documento_produto dp JOIN documento d ON d.id = dp.id_documento WHERE m.id_documento_produto = dp.id AND "
        "d.id_operacao IN (:entrada_nfe, :entrada_manual) AND m.id_local_produto IS DISTINCT FROM (SELECT l.id FROM "
        "local_produto l WHERE "
        "l.id_empresa = d.id_empresa)");
    // The shared condition starts with "FROM ", and mid(5) cuts off exactly those five characters,
    // so that it continues the list of tables after "produto_movimento m, ". In the UPDATE below
    // it is used whole. A change to its beginning must be matched here.
    const TDBResult documentos =
        c.exec(QStringLiteral("SELECT DISTINCT d.id FROM produto_movimento m, ") + errado.mid(5) +
                   QStringLiteral(" ORDER BY 1"),
               {P("entrada_nfe", kOperacaoEntradaNfe), P("entrada_manual", kOperacaoEntradaManual)});
    percorre(documentos, progresso, [&](const TLinha &d) {
        // The full condition is repeated and narrowed to one document: movements already at the
        // right place are not rewritten, and the bar advances per document.
        c.exec(QStringLiteral("UPDATE produto_movimento m SET id_local_produto = (SELECT l.id FROM local_produto l "
                              "WHERE l.id_empresa = d.id_empresa) ") +
                   errado + QStringLiteral(" AND d.id = :documento"),
               {P("documento", d("id")), P("entrada_nfe", kOperacaoEntradaNfe),
                P("entrada_manual", kOperacaoEntradaManual)});
    });
    tx.commit();
}

void RetiraNegativos(TDBConnection &c, const TProgressoRotina &progresso)
{
    // The right-hand sides use the values from before the update: a movement of -3 becomes a
    // cancelled 'S' of 3. No negative quantity is left, so a second run finds nothing to change.
    umaInstrucao(c,
                 QStringLiteral("UPDATE produto_movimento SET pro_mov_tipo_movimento = 'S', pro_mov_cancelado = true, "
                                "pro_mov_quantidade = -pro_mov_quantidade WHERE pro_mov_quantidade < 0"),
                 progresso);
}

// Recalculates the balance each recount started from and, where it differs from the stored one,
// corrects both the recount and the movement that makes up the difference.
void CorrigeRecontagem(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // Oldest first within a product: correcting a recount changes its movement, and that movement
    // counts in the balance of the later ones. In another order those would be worked out from
    // figures not yet corrected.
    const TDBResult recontagens =
        c.exec(QStringLiteral("SELECT id FROM produto_recontagem ORDER BY id_produto, pro_rec_data_hora, id"));
    percorre(recontagens, progresso, [&](const TLinha &r) {
        // The balance one second before the count, of physical movements at the place of the recount's own
        // movement (the recount's place when it has none); quantities as numeric, never through floating point.
        const TDBResult s = c.exec(
            QStringLiteral(
                "SELECT x.saldo::text AS saldo, x.saldo IS DISTINCT FROM r.pro_rec_quantidade_anterior AS mudou, "
                "(r.pro_rec_quantidade_recontada - x.saldo)::text AS diferenca FROM produto_recontagem r CROSS JOIN "
                "LATERAL (SELECT "
                "COALESCE(sum(CASE m.pro_mov_tipo_movimento WHEN 'E' THEN m.pro_mov_quantidade WHEN 'S' THEN "
                "-m.pro_mov_quantidade ELSE 0 END), 0)::numeric(15,4) AS saldo FROM produto_movimento m WHERE "
                "m.id_produto = r.id_produto AND m.pro_mov_movimentacao = 'E' AND m.pro_mov_data_hora <= "
                "r.pro_rec_data_hora - interval '1 second' AND m.id_local_produto = COALESCE((SELECT min(o.id_local_"
                "produto) FROM produto_movimento o WHERE o.id_produto_recontagem = r.id), r.id_local_produto)) x "
                "WHERE r.id = :id"),
            {{QStringLiteral("id"), r("id")}});
        // An unchanged balance ends only this recount's step. Its movement is then left as it is.
        if (!s.boolean(0, QStringLiteral("mudou")))
            return;
        const QString saldo = s.text(0, QStringLiteral("saldo"));
        QString diferenca = s.text(0, QStringLiteral("diferenca"));
        // The sign is read from the text and becomes the kind of movement, since the quantity is
        // stored without it. A balance of 10 with 8 counted gives -2, an 'S' of 2; a balance of 8
        // with 10 counted gives an 'E' of 2.
        const bool saida = diferenca.startsWith(QLatin1Char('-'));
        if (saida)
            diferenca.remove(0, 1);
        c.exec(QStringLiteral("UPDATE produto_recontagem SET pro_rec_quantidade_anterior = CAST(:saldo AS numeric) "
                              "WHERE id = :id"),
               {{QStringLiteral("saldo"), saldo}, {QStringLiteral("id"), r("id")}});
        // Finds the movement through id_produto_recontagem; a recount without one has only its
        // previous balance corrected.
        c.exec(QStringLiteral("UPDATE produto_movimento SET pro_mov_quantidade = CAST(:diferenca AS numeric), "
                              "pro_mov_tipo_movimento = :tipo WHERE id_produto_recontagem = :id"),
               {{QStringLiteral("diferenca"), diferenca},
                {QStringLiteral("tipo"), saida ? QStringLiteral("S") : QStringLiteral("E")},
                {QStringLiteral("id"), r("id")}});
    });
    tx.commit();
}

// Creates the missing fiscal movements for the items of outgoing notes, authorised or cancelled.
// The notes are listed first, then each one's items are checked singly, and `emProcesso` hears of
// every item before its check.
void InsereSaidaFiscal(TDBConnection &c, const TProgressoRotina &progresso,
                       const std::function<void(int, int)> &emProcesso)
{
    TDBTransaction tx(c);
    // The count and the list of notes are built on the same text, so the bar's maximum and the
    // work come from one condition. A note needs at least one authorisation with a receipt date,
    // because the new movement takes its time from there.
    static const QString semMovimento =
        QStringLiteral("FROM nfe_det_prod dp JOIN nfe_det nd ON nd.id = dp.id_nfe_det JOIN nfe n ON n.id = nd.id_nfe "
                       "JOIN operacao o ON o.id = n.id_operacao WHERE o.ope_tipo_movimento = 'S' AND "
                       "o.ope_movimentacao = 'F' AND n.id_status IN (:aprovada, :cancelada) AND EXISTS (SELECT 1 FROM "
                       "nfe_autorizacao a "
                       "WHERE a.id_nfe = n.id AND a.nfe_aut_proc_dhrecbto IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM "
                       "produto_movimento m WHERE m.id_nfe_det_prod = dp.id)");
    const TDBParams estados{P("aprovada", stnAprovada), P("cancelada", stnCancelada)};
    const int total = c.exec(QStringLiteral("SELECT count(*) AS quantos ") + semMovimento, estados)
                          .integer(0, QStringLiteral("quantos"));
    const TDBResult notas =
        c.exec(QStringLiteral("SELECT DISTINCT n.id ") + semMovimento + QStringLiteral(" ORDER BY 1"), estados);
    int feito = 0;
    avisa(progresso, 0, total);
    for (int k = 0; k < notas.rows.size(); ++k)
    {
        const QVariant nfe = notas.value(k, QStringLiteral("id"));
        // Reads all items of the note and not just those without a movement, so each one has to be
        // checked again below.
        const TDBResult itens =
            c.exec(QStringLiteral("SELECT dp.id FROM nfe_det_prod dp JOIN nfe_det nd ON nd.id = dp.id_nfe_det WHERE "
                                  "nd.id_nfe = :nfe ORDER BY dp.id"),
                   {{QStringLiteral("nfe"), nfe}});
        for (int j = 0; j < itens.rows.size(); ++j)
        {
            const QVariant item = itens.value(j, QStringLiteral("id"));
            // Called for items that turn out to have their movement as well, so it can be heard
            // more often than the bar moves.
            if (emProcesso)
                emProcesso(nfe.toInt(), item.toInt());
            const TDBParams ids{{QStringLiteral("nfe"), nfe}, {QStringLiteral("item"), item}};
            // Counts a movement only if it is fiscal, is tied to this item and hangs on a document
            // linked to the same note with the same product.
            const bool existe =
                c.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM produto_movimento m JOIN documento_produto x ON "
                                      "x.id = m.id_documento_produto JOIN liga_documento_nfe l ON l.id_documento = "
                                      "x.id_documento JOIN nfe_det_prod dp ON dp.id = m.id_nfe_det_prod WHERE "
                                      "m.pro_mov_movimentacao = 'F' AND m.id_nfe_det_prod = :item AND l.id_nfe = :nfe "
                                      "AND x.id_produto = dp.id_produto) AS existe"),
                       ids)
                    .boolean(0, QStringLiteral("existe"));
            if (existe)
                continue;
            // The id is taken only once the item is known to need a movement. The quantity is
            // rounded to three places, so 1.2345 is stored as 1.235. A cancelled note without a
            // cancellation receipt falls back on the time of its authorisation.
            const int id = NovoId(c, QStringLiteral("produto_movimento"));
            // An authorised NF-e moves at its authorisation, a cancelled one back at its cancellation; an entry
            // NF-e the other way round.
            c.exec(QStringLiteral(
                       "INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                       "id_documento_produto, id_nfe_det_prod, pro_mov_tipo_movimento, pro_mov_quantidade, "
                       "pro_mov_data_hora, pro_mov_movimentacao, pro_mov_cancelado) SELECT :id, dp.id_produto, (SELECT "
                       "min(b.id) FROM produto_lote b WHERE b.id_produto = dp.id_produto), (SELECT min(l.id) FROM "
                       "local_produto l WHERE l.id_empresa = n.id_empresa), (SELECT min(x.id) FROM documento_produto x "
                       "JOIN liga_documento_nfe g ON g.id_documento = x.id_documento WHERE g.id_nfe = n.id AND "
                       "x.id_produto = dp.id_produto), dp.id, CASE WHEN (n.id_status = :aprovada) = (i.tpnf::text <> "
                       "'0') THEN "
                       "'S' ELSE 'E' END, round(dp.qcom, 3), CASE WHEN n.id_status = :aprovada THEN a.quando ELSE "
                       "COALESCE((SELECT max(k.nfe_can_proc_dhrecbto) FROM nfe_cancelamento k WHERE k.id_nfe = n.id), "
                       "a.quando) END, 'F', n.id_status <> :aprovada FROM nfe_det_prod dp JOIN nfe n ON n.id = :nfe "
                       "JOIN nfe_ide "
                       "i ON i.id_nfe = n.id CROSS JOIN LATERAL (SELECT max(z.nfe_aut_proc_dhrecbto) AS quando FROM "
                       "nfe_autorizacao z WHERE z.id_nfe = n.id) a WHERE dp.id = :item"),
                   {P("id", id), ids[0], ids[1], P("aprovada", stnAprovada)});
            // The check per item is stricter than the condition behind `total`, so more items may
            // be inserted than were counted. qMin keeps the position from passing the maximum.
            avisa(progresso, qMin(++feito, total), total);
        }
    }
    tx.commit();
}

// Ties fiscal entry movements that have no note item to the item they came from, matching by note,
// product and quantity.
void LigaEntradasNfe(TDBConnection &c, const TProgressoRotina &progresso)
{
    TDBTransaction tx(c);
    // Cancelled movements are left out, and so are those already tied, which a further run
    // therefore doesn't touch.
    const TDBResult movimentos = c.exec(
        QStringLiteral(
            "SELECT m.id FROM produto_movimento m JOIN documento_produto dp ON dp.id = m.id_documento_produto JOIN "
            "documento d ON d.id = dp.id_documento WHERE m.pro_mov_movimentacao = 'F' AND NOT m.pro_mov_cancelado AND "
            "d.id_operacao = :entrada_nfe AND m.id_nfe_det_prod IS NULL ORDER BY m.id"),
        {P("entrada_nfe", kOperacaoEntradaNfe)});
    percorre(movimentos, progresso, [&](const TLinha &m) {
        // The document's quantity may match either the item's qtrib or its qcom, and must equal
        // the movement's own. NOT EXISTS passes over an item already tied to a movement of that
        // quantity. Since each tie is written before the next search, two equal movements facing
        // equal items 31 and 32 get one each, the lowest id first.
        const TDBResult item = c.exec(
            QStringLiteral("SELECT ndp.id FROM produto_movimento m JOIN documento_produto dp ON dp.id = "
                           "m.id_documento_produto JOIN liga_documento_nfe l ON l.id_documento = dp.id_documento JOIN "
                           "nfe_det nd ON nd.id_nfe = l.id_nfe JOIN nfe_det_prod ndp ON ndp.id_nfe_det = nd.id WHERE "
                           "m.id = :id AND ndp.id_produto = m.id_produto AND (ndp.qtrib = dp.doc_pro_quantidade OR "
                           "ndp.qcom = dp.doc_pro_quantidade) AND dp.doc_pro_quantidade = m.pro_mov_quantidade AND NOT "
                           "EXISTS (SELECT 1 FROM produto_movimento x WHERE x.id_nfe_det_prod = ndp.id AND "
                           "x.pro_mov_quantidade = m.pro_mov_quantidade) ORDER BY ndp.id LIMIT 1"),
            {{QStringLiteral("id"), m("id")}});
        // Without a matching item the movement stays untied and the run goes on with the next.
        if (!item.isEmpty())
            c.exec(QStringLiteral("UPDATE produto_movimento SET id_nfe_det_prod = :item WHERE id = :id"),
                   {{QStringLiteral("item"), item.value(0, QStringLiteral("id"))}, {QStringLiteral("id"), m("id")}});
    });
    tx.commit();
}

} // namespace RotinasProgramador
