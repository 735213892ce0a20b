// unRelatoriosProduto: product report providers and delivered templates.
#include "products/unRelatoriosProduto.h"

#include "core/data/DBQuery.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "products/uDadosListaPreco.h"
#include "products/uDadosRelatoriosEstoque.h"
#include "products/unLista_Precos.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"
#include "reports/ReportStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cmath>

namespace
{
// A variable's value without the quotes the windows put around text values.
QString texto(const QVariantMap &p, const QString &nome)
{
    // QVariantMap looks keys up case-sensitively, while the names asked for here mix styles such
    // as pID_PRODUTO and pid_lista, so the map is scanned with a case-insensitive compare. If two
    // keys differ only in case, the first in key order wins.
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
        {
            QString v = it.value().toString().trimmed();
            // Only a surrounding pair of quotes is removed, and the doubled quotes inside it
            // become single ones: 'Caixa d''água' gives Caixa d'água. The length test keeps a text
            // that is one lone quote from counting as both its opening and its closing quote.
            if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
                v = v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            return v;
        }
    // A missing variable gives a null string, which inteiro() turns into 0 and dia() into an
    // invalid date.
    return QString();
}
// The quotes are already gone when the text is converted, so 57 and '57' both give 57. Text that
// is no whole number gives 0, the same as a missing variable.
int inteiro(const QVariantMap &p, const QString &nome)
{
    return texto(p, nome).toInt();
}
// A date variable; a missing or unreadable one is no date.
QDate dia(const QVariantMap &p, const QString &nome)
{
    return QDate::fromString(texto(p, nome), QStringLiteral("dd/MM/yyyy"));
}

// Sheet sizes in mm: ISO 216 A4 and ANSI Letter (8.5 x 11 in).
constexpr double kA4[] = {210, 297}, kCarta[] = {215.9, 279.4};

// The label models printed on sheets and their reports, as the label window chooses them. The 12,70 x 44,45 and
// 25,40 x 66,70 labels come on Letter sheets (20 x 4 and 10 x 3 labels), the others on A4.
constexpr struct
{
    int relatorio;
    const char *modelo;
    // Points to a {width, height} pair in mm, kA4 or kCarta; FolhaEtiqueta reads element 0 as the
    // width and element 1 as the height.
    const double *folha;
} kFolhas[] = {
    {51, "4 Colunas : 12,70mm x 44,45mm", kCarta},
    {52, "5 Colunas : 38,10mm x 21,20mm", kA4},
    {76, "6 Colunas : 17mm X 31mm", kA4},
    {78, "3 Colunas : 25,40mm X 66,70mm T1", kCarta},
    {90, "3 Colunas : 25,40mm X 66,70mm T2", kCarta},
    {95, "3 Colunas : 31,0mm x 63,5mm", kA4},
};

// The scratch table's fields as the label window fills them (field number, name of the label's slot).
constexpr struct
{
    // Completes the scratch table's field name: 3 stands for ClientDataSet1Field3. Numbers not
    // listed here are not copied to the report.
    int campo;
    // The stem of the report's field names: etiquetas() adds the column number, as in TEXTO1_2,
    // and ModeloFolhaEtiqueta writes the same names into the template. Renaming a slot means
    // changing both this table and the template code.
    const char *nome;
} kCamposEtiqueta[] = {
    {1, "TEXTO1"},  {2, "TEXTO2"},     {3, "BARRAS"}, {4, "PRECO"},     {6, "CODIGO"},
    {8, "EMPRESA"}, {9, "FABRICANTE"}, {10, "MARCA"}, {11, "FANTASIA"},
};

// The top and bottom margin of a sheet.
constexpr double kMargem = 5;

// Replaces the rows of a dataset. Values pair with field names by position, so each row must
// follow the order of `campos`; a row that is too short leaves null values in its last fields.
void publicaLinhas(TReportMemDataSet &ds, const QVector<QVector<QVariant>> &linhas, const QStringList &campos)
{
    ds.clear();
    for (const auto &l : linhas)
    {
        ds.append();
        for (int i = 0; i < campos.size(); ++i)
            ds.setValue(campos[i], l.value(i));
    }
}
} // namespace

// Finds the report in kFolhas and takes the columns and label size from its model text, so that
// text is data as well as a caption. The sheet size comes from the table, since the text doesn't
// hold it.
std::optional<TFolhaEtiqueta> FolhaEtiqueta(int relatorio)
{
    // Takes a decimal comma, either case of x and optional spaces around the numbers. The pattern
    // has no end anchor, so endings such as T1 and T2 are accepted. Being static, it is compiled
    // once.
    static const QRegularExpression medidas(
        QStringLiteral(R"(^\s*(\d+)\s+Colunas?\s*:\s*([\d,]+)\s*mm\s*[xX]\s*([\d,]+)\s*mm)"));
    for (const auto &f : kFolhas)
        if (f.relatorio == relatorio)
        {
            TFolhaEtiqueta folha;
            folha.relatorio = relatorio;
            folha.modelo = QString::fromUtf8(f.modelo);
            const QRegularExpressionMatch m = medidas.match(folha.modelo);
            // Each model text in kFolhas has to match. With no match the column count would be 0,
            // and etiquetas() takes a remainder by that count. Q_ASSERT checks this only in builds
            // with assertions on, so a new model needs a run of such a build.
            Q_ASSERT(m.hasMatch());
            const double a = m.captured(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            const double b = m.captured(3).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
            folha.colunas = m.captured(1).toInt();
            // The order of the two measures varies between models: "38,10mm x 21,20mm" puts the
            // longer side first, "17mm X 31mm" the shorter. Taking the larger as the width gives
            // 38.1 x 21.2 and 31 x 17.
            folha.largura = std::max(a, b);
            folha.altura = std::min(a, b);
            folha.larguraFolha = f.folha[0];
            folha.alturaFolha = f.folha[1];
            return folha;
        }
    // The callers in this unit dereference the result without a test because they pass numbers
    // taken from kFolhas itself; a caller with any other number must test it.
    return std::nullopt;
}

// Builds the template as XML from the sheet's measures alone. The side margins are what the labels
// leave free: 5 columns of 38.1 mm take 190.5 of 210 mm, which leaves 9.75 mm on each side. The
// cells name the fields that etiquetas() creates, so both must use the same column count.
QByteArray ModeloFolhaEtiqueta(const TFolhaEtiqueta &folha)
{
    // The columns are centred across the sheet; a band is one row of labels, so a page holds as many rows as
    // its height allows.
    const double margemLateral = (folha.larguraFolha - folha.colunas * folha.largura) / 2;
    // The height of one text line in mm, a quarter of the label but at most 4: a 12.7 mm label
    // gets 3.175, a 21.2 mm label gets 4.
    const double linha = std::min(4.0, folha.altura / 4);
    // The font size follows the line height and is rounded down so the text stays within it: 3.175
    // gives 6 and 4 gives 8.
    const double fonte = std::floor(linha * 2.2);
    // Lower labels have too little room between the text lines for bars: at 12.7 mm the bar code
    // would be under 2 mm high. The 21.2, 25.4 and 31 mm labels get one, the 12.7 and 17 mm labels
    // do not.
    const bool comBarras = folha.altura >= 20;
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    // QString::number ignores the user's locale, so the template's measures have a dot as decimal
    // sign on every machine.
    const auto num = [](double v) { return QString::number(v, 'f', 2); };
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("name"), QString::number(folha.relatorio));
    xml.writeAttribute(QStringLiteral("title"), QStringLiteral("Etiquetas ") + folha.modelo);
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("paper"), QStringLiteral("custom"));
    xml.writeAttribute(QStringLiteral("width"), num(folha.larguraFolha));
    xml.writeAttribute(QStringLiteral("height"), num(folha.alturaFolha));
    xml.writeAttribute(QStringLiteral("marginLeft"), num(margemLateral));
    xml.writeAttribute(QStringLiteral("marginRight"), num(margemLateral));
    xml.writeAttribute(QStringLiteral("marginTop"), num(kMargem));
    xml.writeAttribute(QStringLiteral("marginBottom"), num(kMargem));
    xml.writeStartElement(QStringLiteral("band"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("masterData"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Linha"));
    xml.writeAttribute(QStringLiteral("height"), num(folha.altura));
    // Must equal the name the constructor gives dsEtiquetas, and the prefix of the field
    // expressions below.
    xml.writeAttribute(QStringLiteral("dataset"), QStringLiteral("Etiquetas"));
    // Writes one text cell, one line high. Within this function the name hides the file's texto()
    // helper, which reads report variables.
    const auto texto = [&](const QString &nome, double x, double y, double w, const QString &valor, bool negrito,
                           const QString &alinhamento) {
        xml.writeStartElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("name"), nome);
        xml.writeAttribute(QStringLiteral("left"), num(x));
        xml.writeAttribute(QStringLiteral("top"), num(y));
        xml.writeAttribute(QStringLiteral("width"), num(w));
        xml.writeAttribute(QStringLiteral("height"), num(linha));
        xml.writeAttribute(QStringLiteral("fontSize"), num(fonte));
        if (negrito)
            xml.writeAttribute(QStringLiteral("bold"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("halign"), alinhamento);
        xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("0"));
        // writeCharacters escapes the XML special characters, so an expression can be passed as it
        // is.
        xml.writeCharacters(valor);
        xml.writeEndElement();
    };
    for (int c = 1; c <= folha.colunas; ++c)
    {
        // Leaves 1 mm free at each side of a label. In the second column of 44.45 mm labels x is
        // 45.45 and the width 42.45.
        const double x = (c - 1) * folha.largura + 1, w = folha.largura - 2;
        const QString k = QString::number(c);
        // Gives the field expression of this column: TEXTO1 in column 2 becomes
        // [Etiquetas.TEXTO1_2].
        const auto campo = [&](const char *nome) {
            return QStringLiteral("[Etiquetas.%1_%2]").arg(QLatin1String(nome), k);
        };
        texto(QStringLiteral("Texto1_") + k, x, 0.5, w, campo("TEXTO1"), true, QStringLiteral("left"));
        texto(QStringLiteral("Texto2_") + k, x, 0.5 + linha, w, campo("TEXTO2"), false, QStringLiteral("left"));
        // The top of the last text line, which ends 0.5 mm above the label's lower edge: 21.2 - 4
        // - 0.5 = 16.7.
        const double base = folha.altura - linha - 0.5;
        if (comBarras)
        {
            xml.writeStartElement(QStringLiteral("barcode"));
            xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Barras_") + k);
            xml.writeAttribute(QStringLiteral("left"), num(x));
            xml.writeAttribute(QStringLiteral("top"), num(0.5 + 2 * linha));
            xml.writeAttribute(QStringLiteral("width"), num(w * 0.8));
            // The bars fill what is left between the second and the last text line, less 0.5 mm
            // above the last one. On a 21.2 mm label they start at 8.5 and are 16.7 - 8 - 1 = 7.7
            // mm high, ending at 16.2.
            xml.writeAttribute(QStringLiteral("height"), num(base - 2 * linha - 1));
            xml.writeAttribute(QStringLiteral("type"), QStringLiteral("code128"));
            xml.writeAttribute(QStringLiteral("value"), campo("BARRAS"));
            xml.writeAttribute(QStringLiteral("showText"), QStringLiteral("0"));
            xml.writeEndElement();
        }
        texto(QStringLiteral("Codigo_") + k, x, base, w / 2, campo("CODIGO"), false, QStringLiteral("left"));
        // Shares the last line with the code, half the width each. The test for an empty price
        // keeps positions without a label from printing a lone currency sign. Both %1 marks take
        // the same column number.
        texto(QStringLiteral("Preco_") + k, x + w / 2, base, w / 2,
              QStringLiteral("[IIF(Etiquetas.PRECO_%1 = '', '', 'R$ ' + Etiquetas.PRECO_%1)]").arg(k), true,
              QStringLiteral("right"));
    }
    // Closes the band, the page and the report, in that order.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    return out;
}

TRelatoriosProduto::TRelatoriosProduto(TDmRelatorios &servico, QObject *parent) : QObject(parent), fServico(servico)
{
    // The SQL is set once here; saidas() only changes the parameters and reopens. The queries are
    // children of this object, while the datasets over them are members, so on destruction the
    // datasets go before the queries they read.
    qrDocumentos = new TDBQuery(DM->unConn, this);
    qrDocumentos->setSQL(SqlSaidasFisicas());
    qrNotas = new TDBQuery(DM->unConn, this);
    qrNotas->setSQL(SqlSaidasFiscais());
    dsDocumentos = std::make_unique<TQueryReportDataSet>(QStringLiteral("Documentos"), qrDocumentos);
    dsNotas = std::make_unique<TQueryReportDataSet>(QStringLiteral("Notas"), qrNotas);
    dsFiltro = std::make_unique<TReportMemDataSet>(QStringLiteral("Filtro"));
    // The dates are text fields too, because saidas() stores them already formatted.
    for (const char *c : {"produto", "inicio", "fim"})
        dsFiltro->addField(QLatin1String(c), TReportFieldType::ftString, 120);
    dsLista = std::make_unique<TReportMemDataSet>(QStringLiteral("Lista"));
    dsLista->addField(QStringLiteral("lis_nome_lista"), TReportFieldType::ftString, 120);
    dsPrecos = std::make_unique<TReportMemDataSet>(QStringLiteral("Precos"));
    for (const char *c : {"pro_codigo", "pro_descricao", "gru_pro_descricao", "mar_descricao"})
        dsPrecos->addField(QLatin1String(c), TReportFieldType::ftString, 200);
    for (const char *c : {"preco", "minimo", "prazo"})
        dsPrecos->addField(QLatin1String(c), TReportFieldType::ftFloat);
    // No fields yet: they depend on the number of columns of the sheet, so etiquetas() creates
    // them on each run.
    dsEtiquetas = std::make_unique<TReportMemDataSet>(QStringLiteral("Etiquetas"));
}

// Defined here because the header only forward-declares the dataset classes, and unique_ptr needs
// the complete types to delete them.
TRelatoriosProduto::~TRelatoriosProduto() = default;

// The providers capture `this` and fill datasets this object owns, so it has to outlive the
// store's use of them. Reports with the same dataset share one instance, and a new run replaces
// the previous run's rows.
void TRelatoriosProduto::registra(TReportStore &store)
{
    store.registerProvider(57, [this](TReport &r, const QVariantMap &p) { saidas(r, p, false); });
    store.registerProvider(58, [this](TReport &r, const QVariantMap &p) { saidas(r, p, true); });
    store.registerProvider(92, [this](TReport &r, const QVariantMap &p) { precos(r, p); });
    for (const auto &f : kFolhas)
    {
        const TFolhaEtiqueta folha = *FolhaEtiqueta(f.relatorio);
        // The sheet is captured by copy because the local variable ends with each turn of the
        // loop. The report variables are ignored: the labels come from the service's scratch
        // table.
        store.registerProvider(f.relatorio, [this, folha](TReport &r, const QVariantMap &) { etiquetas(r, folha); });
    }
    registraListagens(store);
}

// The stock listings of the report browser and the prescription form. A balance counts the physical movements,
// entries as plus and everything else as minus, as the stock functions do.
void TRelatoriosProduto::registraListagens(TReportStore &store)
{
    // Both parameters hold the same letter but are compared with different columns: :entrada with
    // the movement's type, which decides the sign, and :fisico with the column that selects which
    // movements count.
    const TDBParams movimento{{QStringLiteral("entrada"), QStringLiteral("E")},
                              {QStringLiteral("fisico"), QStringLiteral("E")}};
    // A product with no average cost is listed with cost and total 0. IS NOT TRUE also keeps
    // products whose service flag is null. The id ends the ordering so that equal descriptions
    // keep a fixed order.
    const QString produtos = QStringLiteral(
        "SELECT p.id, p.pro_codigo, p.pro_descricao, u.uni_sigla, fn_produto_estoque_fisico(p.id) AS estoque, "
        "COALESCE(p.pro_custo_medio, 0) AS custo, round(fn_produto_estoque_fisico(p.id) * COALESCE(p.pro_custo_medio, "
        "0), 2) AS total FROM produto p LEFT JOIN unidade_medida u ON u.id = p.id_unidade_medida WHERE p.pro_ativo AND "
        "p.pro_servico IS NOT TRUE ORDER BY p.pro_descricao, p.id");
    // Reports 77 and 53 run the same SQL under different dataset names, so a change to it reaches
    // both.
    RegistraListagem(store, this, 77, QStringLiteral("Inventario"), produtos);
    RegistraListagem(store, this, 53, QStringLiteral("Recontagem"), produtos);
    // %1 takes an extra condition and %2 the order. The lateral sum has no GROUP BY, so it yields
    // one row even for a batch without movements, which is listed with balance 0. Entries of 10
    // and exits of 3 give 7. A batch whose active flag is null still counts as active.
    const QString lotes = QStringLiteral(
        "SELECT p.pro_codigo, p.pro_descricao, l.pro_lot_lote, l.pro_lot_validade, s.estoque FROM produto_lote l JOIN "
        "produto p ON p.id = l.id_produto CROSS JOIN LATERAL (SELECT COALESCE(sum(CASE WHEN m.pro_mov_tipo_movimento "
        "= :entrada THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END), 0) AS estoque FROM produto_movimento m "
        "WHERE m.id_produto_lote = l.id AND m.pro_mov_movimentacao = :fisico) s WHERE l.pro_lot_ativo IS NOT FALSE AND "
        "p.pro_ativo %1 ORDER BY %2");
    // The expiry is stored as text, so sorting it directly would order by day first. Only text
    // shaped dd/mm/yyyy goes to to_date; anything else, such as a month and year alone, becomes
    // null and sorts last through the NULLS LAST of the callers.
    const QString validade =
        QStringLiteral("CASE WHEN l.pro_lot_validade ~ '^[0-9]{2}/[0-9]{2}/[0-9]{4}$' THEN to_date(l.pro_lot_validade, "
                       "'DD/MM/YYYY') END");
    // Only batches with some expiry text, the earliest date first.
    RegistraListagem(store, this, 89, QStringLiteral("Lotes"),
                     lotes.arg(QStringLiteral("AND NULLIF(trim(l.pro_lot_validade), '') IS NOT NULL"),
                               validade + QStringLiteral(" NULLS LAST, p.pro_descricao, l.id")),
                     movimento);
    // The batches of all active products, with or without an expiry, grouped by product for
    // counting; p.id keeps products of the same description apart.
    RegistraListagem(store, this, 87, QStringLiteral("Recontagem"),
                     lotes.arg(QString(), QStringLiteral("p.pro_descricao, p.id, ") + validade +
                                              QStringLiteral(" NULLS LAST, l.id")),
                     movimento);
    // False sorts before true, so IS NOT TRUE puts the main list first. l.id in the order keeps
    // the rows of two lists with the same name from mixing.
    RegistraListagem(
        store, this, 32, QStringLiteral("Precos"),
        QStringLiteral("SELECT l.lis_nome_lista, p.pro_codigo, p.pro_descricao, u.uni_sigla, lp.lis_pro_preco AS preco "
                       "FROM lista l JOIN lista_produto lp ON lp.id_lista = l.id JOIN produto p ON p.id = "
                       "lp.id_produto LEFT JOIN unidade_medida u ON u.id = p.id_unidade_medida WHERE l.lis_ativo IS "
                       "NOT FALSE AND p.pro_ativo ORDER BY l.lis_principal IS NOT TRUE, l.lis_nome_lista, l.id, "
                       "p.pro_descricao, p.id"));
    // The prescription of pID_RECEITUARIO: its template, the ART and its agronomist, the NF-e's customer.
    RegistraListagem(
        store, this, 35, QStringLiteral("Receituario"),
        QStringLiteral(
            "SELECT rt.id, rt.num_art, a.art_codigo, ag.agr_nome, ag.agr_crea, ag.agr_cpf, ag.agr_local_descarte, "
            "r.rec_cultura, r.rec_diagnostico, r.rec_formulacao, r.rec_concentracao, r.rec_grupo_quimico, "
            "r.rec_classe_toxicologica, r.rec_dosagem_aplicacao, r.rec_numero, r.rec_litros_volume, "
            "r.rec_modo_aplicacao, r.rec_epoca_aplicacao, r.rec_intervalo_seguranca, r.rec_manejo, "
            "r.rec_recomendacao, (SELECT string_agg(p.pro_descricao, ', ' ORDER BY p.pro_descricao) FROM "
            "liga_receituario_produto lr JOIN produto p ON p.id = lr.id_produto WHERE lr.id_receiturario = r.id) AS "
            "produtos, n.id_chave AS chave, pe.pes_nome AS cliente, concat_ws(', ', NULLIF(e.pes_end_endereco, ''), "
            "NULLIF(e.pes_end_numero, ''), NULLIF(e.pes_end_bairro, '')) AS endereco, CASE WHEN c.id IS NULL THEN '' "
            "ELSE c.cid_nome || '/' || u.uf_sigla END AS cidade FROM receituario rt JOIN receita r ON r.id = "
            "rt.id_receita LEFT JOIN art a ON a.id = rt.id_art LEFT JOIN agronomo ag ON ag.id = a.id_responsavel "
            "LEFT JOIN nfe n ON n.id = rt.id_nfe LEFT JOIN pessoa_endereco e ON e.id = n.id_pessoa_endereco LEFT JOIN "
            "pessoa pe ON pe.id = e.id_pessoa LEFT JOIN cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = "
            "c.id_uf WHERE rt.id = CAST(:pID_RECEITUARIO AS integer)"));
}

void TRelatoriosProduto::saidas(TReport &report, const QVariantMap &parametros, bool comDocumentos)
{
    const QDate inicio = dia(parametros, QStringLiteral("pDT_INICIAL"));
    const QDate fim = dia(parametros, QStringLiteral("pDT_FINAL"));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // An invalid date formats as empty text, so a period without limits prints blank.
    publicaLinhas(*dsFiltro,
                  {{texto(parametros, QStringLiteral("pPRODUTO")), inicio.toString(formato), fim.toString(formato)}},
                  {QStringLiteral("produto"), QStringLiteral("inicio"), QStringLiteral("fim")});
    report.addDataSet(dsFiltro.get());
    // Runs one exits query again with this report's values. Both statements take the same four
    // parameter names, so a parameter added to one has to be handled here for both.
    const auto abre = [&](TDBQuery *q, const TQueryReportDataSet *ds) {
        q->close();
        q->setParam(QStringLiteral("pro"), inteiro(parametros, QStringLiteral("pID_PRODUTO")));
        q->setParam(QStringLiteral("lote"), inteiro(parametros, QStringLiteral("pID_PARTIDA")));
        // A missing date goes to the query as null rather than as an invalid date.
        q->setParam(QStringLiteral("ini"), inicio.isValid() ? QVariant(inicio) : QVariant());
        q->setParam(QStringLiteral("fim"), fim.isValid() ? QVariant(fim) : QVariant());
        q->open();
        report.addDataSet(ds);
    };
    // Report 57 leaves the document query unopened and adds no "Documentos", so only the template
    // of 58 can use that dataset.
    abre(qrNotas, dsNotas.get());
    if (comDocumentos)
        abre(qrDocumentos, dsDocumentos.get());
}

void TRelatoriosProduto::precos(TReport &report, const QVariantMap &parametros)
{
    // The window's search values, the same conditions its grid was filled with.
    const int idLista = inteiro(parametros, QStringLiteral("pid_lista"));
    TFiltroLista f;
    f.codigo = texto(parametros, QStringLiteral("pcodigo"));
    f.descricao = texto(parametros, QStringLiteral("pdescricao"));
    f.status = inteiro(parametros, QStringLiteral("pstatus"));
    f.idMarca = inteiro(parametros, QStringLiteral("pid_marca"));
    f.idGrupo = inteiro(parametros, QStringLiteral("pid_grupo"));
    QVector<QVector<QVariant>> nome;
    // An unknown list gives "Lista" no row at all, not a row with an empty name.
    if (const std::optional<QString> n = NomeLista(idLista))
        nome.append({*n});
    publicaLinhas(*dsLista, nome, {QStringLiteral("lis_nome_lista")});
    QVector<QVector<QVariant>> linhas;
    // The search runs again when the report is made, so the prices are those stored at that
    // moment. The values must stay in the order of the field names passed to publicaLinhas below;
    // the prices become doubles to suit the ftFloat fields.
    for (const TPrecoLista &l : TdfmLista_Precos::Consulta(idLista, f))
        linhas.append(
            {l.codigo, l.descricao, l.grupo, l.marca, l.preco.toDouble(), l.minimo.toDouble(), l.prazo.toDouble()});
    publicaLinhas(*dsPrecos, linhas,
                  {QStringLiteral("pro_codigo"), QStringLiteral("pro_descricao"), QStringLiteral("gru_pro_descricao"),
                   QStringLiteral("mar_descricao"), QStringLiteral("preco"), QStringLiteral("minimo"),
                   QStringLiteral("prazo")});
    report.addDataSet(dsLista.get());
    report.addDataSet(dsPrecos.get());
}

// Turns the scratch table's one row per label into one row per line of the sheet. With 6 labels on
// 4 columns the main loop makes two rows, and the last loop blanks cells 3 and 4 of the second.
// When the last row is full, or there are no labels, that loop starts past the last column and
// writes nothing.
void TRelatoriosProduto::etiquetas(TReport &report, const TFolhaEtiqueta &folha)
{
    // Blank rows the window put before the labels keep the first positions of the sheet empty.
    const TReportMemDataSet &origem = fServico.ClientDataSet1();
    dsEtiquetas->clear();
    // The fields are rebuilt because the previous run may have used another sheet: 4 columns need
    // 36 fields, 3 columns 27.
    dsEtiquetas->clearFields();
    for (int c = 1; c <= folha.colunas; ++c)
        for (const auto &campo : kCamposEtiqueta)
            dsEtiquetas->addField(QStringLiteral("%1_%2").arg(QLatin1String(campo.nome)).arg(c),
                                  TReportFieldType::ftString, 2000);
    for (int r = 0; r < origem.rowCount(); ++r)
    {
        // Label r, counted from 0, goes to this column: on 4 columns, r = 5 gives 2. A row is
        // opened only at column 1, and the other labels are written into the row still current, so
        // the labels must be taken in order.
        const int coluna = r % folha.colunas + 1;
        if (coluna == 1)
            dsEtiquetas->append();
        for (const auto &campo : kCamposEtiqueta)
        {
            const int i = origem.fieldIndex(QStringLiteral("ClientDataSet1Field%1").arg(campo.campo));
            dsEtiquetas->setValue(QStringLiteral("%1_%2").arg(QLatin1String(campo.nome)).arg(coluna),
                                  origem.value(r, i).toString().trimmed());
        }
    }
    // The cells after the last label of the last row are empty texts rather than nulls.
    for (int c = origem.rowCount() % folha.colunas ? origem.rowCount() % folha.colunas + 1 : folha.colunas + 1;
         c <= folha.colunas; ++c)
        for (const auto &campo : kCamposEtiqueta)
            dsEtiquetas->setValue(QStringLiteral("%1_%2").arg(QLatin1String(campo.nome)).arg(c), QString());
    report.addDataSet(dsEtiquetas.get());
}

QMap<int, QByteArray> ModelosProduto()
{
    // The folder's templates go in first; insert() replaces an existing key, so for a sheet label
    // number the generated template wins over a file of the same number.
    QMap<int, QByteArray> modelos = TDmRelatorios::ModelosDaPasta(QStringLiteral(":/modelos/produtos"));
    for (const auto &f : kFolhas)
        modelos.insert(f.relatorio, ModeloFolhaEtiqueta(*FolhaEtiqueta(f.relatorio)));
    return modelos;
}

void EntregaModelosProduto(TDmRelatorios &relatorios)
{
    relatorios.EntregaModelos(ModelosProduto());
}
