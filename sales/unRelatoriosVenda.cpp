// unRelatoriosVenda: sale document reports and the prints after a save.
#include "sales/unRelatoriosVenda.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/catalogues/uCodigos.h"
#include "core/data/DBQuery.h"
#include "core/uInicio.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "sales/uVenda.h"
#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"
#include "reports/ReportStore.h"
#include "sales/unRelatoriosComissao.h"

#include <QDir>
#include <QFile>

namespace
{
// Amounts in the regional format, as every printed amount.
QString Regional(const QString &coluna, int decimais = 2)
{
    // The '0' is repeated once per decimal: 3 gives "000", so the picture ends in "990.000" and a
    // quantity of 2.5 prints as "2,500".
    const QString casas = QString(decimais, QLatin1Char('0'));
    // to_char writes 1234.5 as "1,234.50" and translate then swaps the two separators in one pass,
    // giving "1.234,50". The result is text, so a layout can't add it up, and `coluna` is pasted
    // in as SQL, so it has to be an expression written in the code.
    return QStringLiteral("translate(to_char(%1, 'FM999,999,999,990.%2'), ',.', '.,')").arg(coluna, casas);
}

// A variable by name in any case, without the quotes a template variable may carry.
QString Variavel(const QVariantMap &p, const char *nome)
{
    // QMap looks keys up by exact case, hence the walk over all of them. If two keys differ only
    // in case, the first in key order wins.
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return it.value().toString().remove(QLatin1Char('\'')).trimmed();
    return QString();
}

// The quoted value "'57'" gives 57; a missing or non-numeric variable gives 0, and the queries
// then look for document 0.
int Documento(const QVariantMap &p)
{
    return Variavel(p, "pID_DOCUMENTO").toInt();
}
} // namespace

// Only the SQL is set here, once per query; documento and duplicata later fill in the parameters
// and open them for each report.
TRelatoriosVenda::TRelatoriosVenda(QObject *parent) : QObject(parent)
{
    qrDocumento = new TDBQuery(DM->unConn, this);
    // Operations 1 and 2 carry fixed titles and the others take their description from the table.
    // The seller is the attendant with the lowest id. Company, address and person are inner joins,
    // so a document lacking one of them returns no header row at all.
    qrDocumento->setSQL(
        QStringLiteral(
            "SELECT d.id, d.doc_numero, CASE d.id_operacao WHEN 1 THEN 'ROMANEIO' WHEN 2 THEN 'ORÇAMENTO' ELSE "
            "(SELECT o.ope_descricao FROM operacao o WHERE o.id = d.id_operacao) END AS titulo, COALESCE((SELECT "
            "r.doc_numero::text FROM documento r WHERE r.id = d.id_documento_referenciado), '') AS referenciado, "
            "COALESCE(d.doc_observacao, '') AS observacao, "
            "to_char(d.doc_emissao_data_hora, 'DD/MM/YYYY HH24:MI') AS emissao, e.emp_nome, p.id AS id_pessoa, "
            "p.pes_nome || CASE WHEN COALESCE(d.doc_nome_comprador, '') <> '' THEN ' - ' || d.doc_nome_comprador "
            "ELSE '' END AS cliente, COALESCE(p.pes_cpf, p.pes_cnpj, d.doc_cpf_comprador, '') AS documento_cliente, "
            "COALESCE((SELECT v.pes_nome FROM documento_atendimento a JOIN pessoa v ON v.id = a.id_pessoa_atendimento "
            "WHERE a.id_documento = d.id ORDER BY a.id LIMIT 1), '') AS vendedor, %1 AS subtotal, %2 AS desconto, %3 "
            "AS total FROM documento d JOIN empresa e ON e.id = d.id_empresa JOIN pessoa_endereco pe ON pe.id = "
            "d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa WHERE d.id = :id")
            .arg(Regional(QStringLiteral("d.doc_subtotal")), Regional(QStringLiteral("d.doc_desconto")),
                 Regional(QStringLiteral("d.doc_total"))));
    qrItens = new TDBQuery(DM->unConn, this);
    // The unit is a left join, so a product without one still prints. Lines sharing the same
    // doc_pro_order fall back to their id, which keeps the printed order stable.
    qrItens->setSQL(QStringLiteral("SELECT pr.pro_codigo, pr.pro_descricao, u.uni_sigla, %1 AS quantidade, %2 AS "
                                   "unitario, %3 AS desconto, %4 AS total, %5 AS lista FROM documento_produto dp JOIN "
                                   "produto pr ON pr.id = dp.id_produto LEFT JOIN unidade_medida u ON u.id = "
                                   "pr.id_unidade_medida WHERE dp.id_documento = :id ORDER BY dp.doc_pro_order, dp.id")
                        .arg(Regional(QStringLiteral("dp.doc_pro_quantidade"), 3),
                             Regional(QStringLiteral("dp.doc_pro_valor_unitario_bruto")),
                             Regional(QStringLiteral("dp.doc_pro_desconto")),
                             Regional(QStringLiteral("dp.doc_pro_valor_total")),
                             Regional(QStringLiteral("COALESCE(dp.doc_pro_valor_unitario_lista, 0)"))));
    qrParcelas = new TDBQuery(DM->unConn, this);
    qrParcelas->setSQL(QStringLiteral("SELECT dp.seq_parcela, tp.tip_pag_descricao, to_char(dp.doc_par_vencimento, "
                                      "'DD/MM/YYYY') AS vencimento, %1 AS valor FROM documento_parcela dp JOIN "
                                      "tipo_pagamento tp ON tp.id = dp.id_tipo_pagamento WHERE dp.id_documento = :id "
                                      "ORDER BY dp.seq_parcela, dp.id")
                           .arg(Regional(QStringLiteral("dp.doc_par_valor"))));
    // A trade bill stands for a sale on credit: the installments left to be paid later (on account, boleto).
    qrDuplicatas = new TDBQuery(DM->unConn, this);
    // The cross join with generate_series multiplies each installment by its copies: three
    // installments with `vias` true give six rows, and the order by number, id and copy keeps both
    // copies of a bill together. `valor` is formatted text for printing, while `valor_numero` is
    // the same amount as a number for calculations. A document with no installment of the two
    // payment types gives no rows.
    qrDuplicatas->setSQL(
        QStringLiteral(
            "SELECT d.doc_numero, d.doc_numero || '/' || dp.seq_parcela AS numero, v.via, "
            "to_char(d.doc_emissao_data_hora, 'DD/MM/YYYY') AS emissao, to_char(dp.doc_par_vencimento, 'DD/MM/YYYY') "
            "AS vencimento, %1 AS valor, dp.doc_par_valor::float8 AS valor_numero, e.emp_nome, COALESCE(e.emp_cnpj, "
            "'') AS emp_cnpj, COALESCE(e.emp_ie, '') AS emp_ie, concat_ws(', ', e.emp_endereco, e.emp_endereco_numero, "
            "e.emp_bairro) AS emp_endereco, concat_ws(' - ', ce.cid_nome, ue.uf_sigla) AS emp_cidade, p.pes_nome, "
            "COALESCE(p.pes_cnpj, p.pes_cpf, '') AS sacado_documento, concat_ws(', ', pe.pes_end_endereco, "
            "pe.pes_end_numero, pe.pes_end_bairro) AS sacado_endereco, concat_ws(' - ', cp.cid_nome, up.uf_sigla) AS "
            "sacado_cidade, COALESCE(pe.pes_end_cep, '') AS sacado_cep FROM documento d JOIN empresa e ON e.id = "
            "d.id_empresa LEFT JOIN cidade ce ON ce.id = e.id_cidade LEFT JOIN uf ue ON ue.id = ce.id_uf JOIN "
            "pessoa_endereco pe ON pe.id = d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa LEFT JOIN cidade "
            "cp ON cp.id = pe.id_cidade LEFT JOIN uf up ON up.id = cp.id_uf JOIN documento_parcela dp ON "
            "dp.id_documento = d.id AND dp.id_tipo_pagamento IN (:pg_carteira, :pg_boleto) CROSS JOIN "
            "generate_series(1, CASE WHEN :vias "
            "THEN 2 ELSE 1 END) AS v(via) WHERE d.id = :id ORDER BY dp.seq_parcela, dp.id, v.via")
            .arg(Regional(QStringLiteral("dp.doc_par_valor"))));
}

// The data sets read from the queries, which are children of this object and are destroyed only
// after this body ends, so the data sets go first. Those never used are still null, and deleting
// null does nothing.
TRelatoriosVenda::~TRelatoriosVenda()
{
    for (TQueryReportDataSet *d : {dsDocumento, dsItens, dsParcelas, dsDuplicatas})
        delete d;
}

// The callbacks keep `this`, so the object must live as long as the store may call them;
// RegistraModuloVendas makes it a child of DmRelatorios for that.
void TRelatoriosVenda::registra(TReportStore &store)
{
    // These five layouts differ only in their template: all receive the same Documento, Itens and
    // Parcelas data sets.
    for (int id : {13, 41, 43, 71, 99})
        store.registerProvider(id, [this](TReport &r, const QVariantMap &p) { documento(r, p); });
    store.registerProvider(50, [this](TReport &r, const QVariantMap &p) { duplicata(r, p); });
    registraListagens(store);
}

// The sales listings of the report browser: the sales not cancelled, by the sale's own operation.
void TRelatoriosVenda::registraListagens(TReportStore &store)
{
    const TDBParams venda{{QStringLiteral("venda"), ID_OPERACAO_ROMANEIO}};
    // Shared tail of the three listings. The left joins keep sales with no registered customer,
    // whose name then comes from the buyer typed on the document.
    const QString vendas = QStringLiteral(
        "FROM documento d LEFT JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = "
        "e.id_pessoa WHERE d.id_operacao = :venda AND NOT d.doc_cancelado");
    const QString ds = QStringLiteral("Vendas");
    RegistraListagem(store, this, 36, ds,
                     QStringLiteral("SELECT d.doc_emissao_data_hora AS doc_emissao, d.doc_numero, COALESCE(p.pes_nome, "
                                    "d.doc_nome_comprador, '') AS pes_nome, COALESCE(d.doc_desconto, 0) AS "
                                    "doc_desconto, COALESCE(d.doc_total, 0) AS doc_total ") +
                         vendas + QStringLiteral(" ORDER BY d.doc_emissao_data_hora, d.doc_numero, d.id"),
                     venda);
    // The product joins are slipped in right after the main table by replacing the start of the
    // shared text; the copy is needed because replace changes the string in place. Rows are
    // grouped by the printed name and by product id, so two products with equal descriptions stay
    // apart.
    RegistraListagem(store, this, 54, ds,
                     QStringLiteral("SELECT COALESCE(p.pes_nome, d.doc_nome_comprador, '') AS pes_nome, pr.pro_codigo, "
                                    "pr.pro_descricao, sum(dp.doc_pro_quantidade) AS quantidade, "
                                    "sum(dp.doc_pro_valor_total) AS total ") +
                         QString(vendas).replace(QStringLiteral("FROM documento d"),
                                                 QStringLiteral("FROM documento d JOIN documento_produto dp ON "
                                                                "dp.id_documento = d.id JOIN produto pr ON pr.id = "
                                                                "dp.id_produto")) +
                         QStringLiteral(" GROUP BY 1, pr.id, pr.pro_codigo, pr.pro_descricao ORDER BY 1, "
                                        "pr.pro_descricao, pr.id"),
                     venda);
    // The cast drops the time, so sales at 09:00 and 17:00 fall in one row. A day without sales
    // has no row.
    RegistraListagem(store, this, 62, ds,
                     QStringLiteral("SELECT CAST(d.doc_emissao_data_hora AS date) AS dia, count(*) AS vendas, "
                                    "sum(COALESCE(d.doc_desconto, 0)) AS desconto, sum(COALESCE(d.doc_total, 0)) AS "
                                    "total ") +
                         vendas + QStringLiteral(" GROUP BY 1 ORDER BY 1"),
                     venda);
}

// The document is read from `id_documento`, not from the `pID_DOCUMENTO` that
// PreparaRelatorioVenda adds, so whoever asks for report 50 has to pass it.
void TRelatoriosVenda::duplicata(TReport &report, const QVariantMap &parametros)
{
    qrDuplicatas->close();
    qrDuplicatas->setParam(QStringLiteral("id"), Variavel(parametros, "id_documento").toInt());
    qrDuplicatas->setParam(QStringLiteral("pg_carteira"), kPagamentoCarteira);
    qrDuplicatas->setParam(QStringLiteral("pg_boleto"), kPagamentoBoleto);
    // A boolean true and the text "True" both become "TRUE" here and ask for two copies; anything
    // else, "1" or a missing variable included, gives one.
    qrDuplicatas->setParam(QStringLiteral("vias"),
                           Variavel(parametros, "duas_vias").toUpper() == QLatin1String("TRUE"));
    qrDuplicatas->open();
    // Created on first use and kept, since it wraps the same query every time. Reopening that
    // query changes the rows seen by any earlier report still reading from it.
    if (!dsDuplicatas)
        dsDuplicatas = new TQueryReportDataSet(QStringLiteral("Duplicatas"), qrDuplicatas);
    report.addDataSet(dsDuplicatas);
    report.registerFunction(QStringLiteral("extenso"),
                            [](const QVariantList &a) -> QVariant { return extenso(a.value(0).toDouble()); });
}

void TRelatoriosVenda::documento(TReport &report, const QVariantMap &parametros)
{
    const int id = Documento(parametros);
    // Each tuple holds the address of the data set member, not its value, so the one created in
    // the loop is stored in the object and reused by the next report.
    for (auto [q, ds, nome] : {std::tuple{qrDocumento, &dsDocumento, "Documento"},
                               std::tuple{qrItens, &dsItens, "Itens"}, std::tuple{qrParcelas, &dsParcelas, "Parcelas"}})
    {
        q->close();
        q->setParam(QStringLiteral("id"), id);
        q->open();
        if (!*ds)
            *ds = new TQueryReportDataSet(QString::fromLatin1(nome), q);
        report.addDataSet(*ds);
    }
}

QMap<int, QByteArray> ModelosVenda()
{
    // The ":/" prefix is a Qt resource path, not a folder on disk.
    return TDmRelatorios::ModelosDaPasta(QStringLiteral(":/modelos/vendas"));
}

void RegistraModuloVendas()
{
    // The current step is copied before being replaced and is called first by the new one, so
    // modules registered earlier still run. Calling it through EtapasInicio() inside the lambda
    // would make it call itself.
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        if (anterior)
            anterior();
        // Guards against registering twice when the step runs again. QPointer turns null once the
        // provider is destroyed along with DmRelatorios, so a later run with a new DmRelatorios
        // registers everything afresh.
        static QPointer<TRelatoriosVenda> provedor;
        if (provedor || !DmRelatorios)
            return;
        provedor = new TRelatoriosVenda(DmRelatorios);
        provedor->registra(DmRelatorios->store());
        (new TRelatoriosComissao(provedor))->registra(DmRelatorios->store());
        DmRelatorios->EntregaModelos(ModelosVenda());
    };
}

// ---- prints after a save -------------------------------------------------------------------------------------

TImpressaoVenda &ImpressaoVenda()
{
    // Built on the first call and returned by reference, so a hook replaced by a caller stays
    // replaced for every later print.
    static TImpressaoVenda s = [] {
        TImpressaoVenda i;
        i.pergunta = [](const QString &texto, const QString &titulo) {
            return Mensagem(texto, titulo, MsgQuestion, lSim);
        };
        // With `direto` the prepared pages go straight to printing; otherwise the report is handed
        // to the viewer function that MostraRelatorio returns.
        i.mostra = [](TReport &report, bool direto) {
            if (direto)
                PrintPrepared(report.prepared(), QString(), 1, QStringLiteral("Documento"));
            else
                TdfmRelatorios::MostraRelatorio()(report);
        };
        i.matricial = [](int idDocumento) {
            if (DmRelatorios)
                DmRelatorios->ImpressaoPedido(idDocumento);
        };
        return i;
    }();
    return s;
}

// Returns false, with nothing shown, when the reports module is absent or the report can't be
// prepared. On true the pages are ready in `report`, and showing them is left to the caller.
bool PreparaRelatorioVenda(int id, int idDocumento, const QVariantMap &variaveis, TReport &report)
{
    if (!DmRelatorios || !DmRelatorios->PrepararRelatorio(id, report))
        return false;
    QVariantMap v = variaveis;
    // Replaces any value the caller gave under this exact name. The quotes make it a text literal
    // for the template; Variavel strips them again, so "'57'" still reads as 57.
    v.insert(QStringLiteral("pID_DOCUMENTO"), QStringLiteral("'%1'").arg(idDocumento));
    for (auto it = v.begin(); it != v.end(); ++it)
        report.setVariable(it.key(), it.value());
    // The provider must attach its data sets before prepare, which builds the pages from them. It
    // gets the same variables as the template.
    DmRelatorios->store().provide(id, report, v);
    report.prepare();
    return true;
}

// Two independent prints: the `ficha` of the last document, previewed without asking, then the
// first document in the way its company's parameter sets. A failure in the first doesn't stop the
// second.
void ImprimeVenda(int idPrimeiro, int idEmpresa, int idUltimo, bool ficha)
{
    TImpressaoVenda &s = ImpressaoVenda();
    if (ficha && idUltimo > 0)
    {
        TReport report;
        if (PreparaRelatorioVenda(99, idUltimo, {}, report))
            s.mostra(report, false);
    }
    if (idPrimeiro <= 0)
        return;
    // Trimmed and lowered so that "Impressão Visual " still matches the comparisons below.
    const QString tipo =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_IMPRESSAO_PADRAO_EMP, idEmpresa).trimmed().toLower();
    if (tipo == QStringLiteral("impressão matricial"))
    {
        // Asks again after each print, so every further Yes makes another copy and any other
        // answer ends the loop.
        while (s.pergunta(QStringLiteral("Confirma Impressão Matricial?"),
                          QStringLiteral("Impressão Matricial de Documento!")) == mrYes)
            s.matricial(idPrimeiro);
        return;
    }
    // The type is tested first, so the question appears only for visual printing; an empty or
    // unknown type leaves without asking or printing.
    if (tipo != QStringLiteral("impressão visual") ||
        s.pergunta(QStringLiteral("Confirma Impressão Visual?"), QStringLiteral("Impressão Visual de Documento!")) !=
            mrYes)
        return;
    ImprimeLayoutVisual(idPrimeiro, idEmpresa);
}

// True means the report was handed to the `mostra` hook, not that it reached paper. An unknown
// layout name or a report that can't be prepared gives false.
bool ImprimeLayoutVisual(int idDocumento, int idEmpresa)
{
    const QString layout =
        ParametroTexto(PAR_VENDAS_VENDA_RAPIDA_TIPO_IMPRESSAO_VISUAL_EMP, idEmpresa).trimmed().toUpper();
    TImpressaoVenda &s = ImpressaoVenda();
    TReport report;
    if (layout == QLatin1String("A4 L1"))
    {
        if (!PreparaRelatorioVenda(13, idDocumento, {{QStringLiteral("mostraValores"), true}}, report))
            return false;
        s.mostra(report, false);
    }
    else if (layout == QLatin1String("A4 L2"))
    {
        if (!PreparaRelatorioVenda(71, idDocumento,
                                   {{QStringLiteral("pMOSTRAVALORES"), true}, {QStringLiteral("pTIPOCODIGO"), 0}},
                                   report))
            return false;
        s.mostra(report, false);
    }
    else if (layout == QLatin1String("TICKET L1"))
    {
        if (!PreparaRelatorioVenda(41, idDocumento, {}, report))
            return false;
        // The ticket is the one layout that can skip the preview. This parameter is read with 0
        // rather than `idEmpresa`, unlike the layout name above.
        s.mostra(report, ParametroBool(PAR_VENDAS_VENDA_RAPIDA_IMPRIME_DIRETO, 0));
    }
    else
        return false;
    return true;
}
