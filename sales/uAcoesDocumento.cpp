// uAcoesDocumento: print permission, fiscal document, boletos and trade bill of a saved sale document.
#include "sales/uAcoesDocumento.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "ledger/uRotinasBoleto.h"
#include "core/unDM.h"
#include "reports/ReportEngine.h"
#include "sales/uServicosVenda.h"
#include "sales/unRelatoriosVenda.h"

namespace
{
// Supplies the value for the `:d` placeholder, so each statement that takes its parameters from
// here must call the document id `:d` and can have no other placeholder.
TDBParams Documento(int idDocumento)
{
    return {{QStringLiteral("d"), idDocumento}};
}
} // namespace

// Each linked note becomes its number and the first letter of its status. Number 120 with a status
// starting with "A" gives "120(A)". The LEFT JOINs and COALESCE keep a link whose number or status
// is still missing, which then shows as "()" instead of vanishing from the list.
QString NotasDoDocumento(int idDocumento)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT string_agg(COALESCE(i.nnf::text, '') || '(' || left(COALESCE(s.status_descricao, ''), 1) "
            "|| ')', ',' ORDER BY l.id) AS notas FROM liga_documento_nfe l JOIN nfe n ON n.id = l.id_nfe LEFT JOIN "
            "nfe_ide i ON i.id_nfe = n.id LEFT JOIN status s ON s.id = n.id_status WHERE l.id_documento = "
            ":d"),
        Documento(idDocumento));
    // An aggregate without GROUP BY returns one row even when there are no links. Its value is
    // then null and becomes the empty text that EmiteNotaFiscal tests for.
    return r.rows.isEmpty() ? QString() : r.value(0, QStringLiteral("notas")).toString();
}

bool VerificaPermissaoImpressao(int idDocumento)
{
    // An invalid id and a document that is not found both refuse silently; the message further
    // down is shown only when the permission itself is lacking.
    if (idDocumento <= 0)
        return false;
    const TDBResult r = DM->unConnAux->exec(
        QStringLiteral("SELECT CAST(doc_emissao_data_hora AS date) AS emissao FROM documento WHERE id = :d"),
        Documento(idDocumento));
    if (r.rows.isEmpty())
        return false;
    // The cast to date drops the time, so only the calendar day counts: a document issued at 23:50
    // needs the retroactive permission ten minutes later, once the server's date has changed.
    const QDate emissao = r.value(0, QStringLiteral("emissao")).toDate();
    const QDate hoje = SERVIDOR_DATA();
    if (emissao > hoje)
        return true;
    if (PermissaoConcedida(
            emissao == hoje ? PERM_VENDAS_DOCUMENTOS_IMPRESSAO : PERM_VENDAS_DOCUMENTOS_IMPRESSAO_RETROATIVO, 0, false))
        return true;
    Mensagem(QStringLiteral("Você não possui permissão para imprimir o Documento"), MsgInformation);
    return false;
}

bool DocumentoConferido(int idDocumento)
{
    const TDBResult r = DM->unConnAux->exec(
        QStringLiteral("SELECT COALESCE(doc_conferido, false) AS conferido FROM documento WHERE id = :d"),
        Documento(idDocumento));
    // A document that does not exist reads as not conferred, the same as one whose flag is null.
    return !r.rows.isEmpty() && r.value(0, QStringLiteral("conferido")).toBool();
}

bool OperacaoGeraNotaFiscal(int idOperacao)
{
    return idOperacao == kOperacaoRomaneio || idOperacao == kOperacaoDevolucaoRomaneio ||
           idOperacao == kOperacaoDevolucaoEntrada;
}

// The inner join drops items without a lot, and DISTINCT merges items from the same entry. Lots
// from entries 12, 9 and 12 give 9, 12.
QVector<int> EntradasDosLotes(int idDocumento)
{
    QVector<int> entradas;
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT DISTINCT l.id_documento_entrada FROM documento_produto "
                                                        "dp JOIN produto_lote l ON l.id = dp.id_produto_lote WHERE "
                                                        "dp.id_documento = :d AND l.id_documento_entrada IS NOT NULL "
                                                        "ORDER BY 1"),
                                         Documento(idDocumento));
    for (int i = 0; i < r.rows.size(); ++i)
        entradas.push_back(r.value(i, QStringLiteral("id_documento_entrada")).toInt());
    return entradas;
}

// The checks run from the company parameter to the recipient and then to the user's confirmation,
// and each one can stop the issue before GerarNotaFiscal is called.
bool EmiteNotaFiscal(const TEmissaoFiscal &e)
{
    const QString modelo = ModeloFiscal_Operacao(e.operacao);
    // The model must match its own parameter for this company. An operation whose model is neither
    // "55" nor "65" is refused whatever the parameters say.
    const bool permitido =
        (modelo == QLatin1String("55") && ParametroBool(PAR_FISCAL_NFE_EMITE_NFE_EMP, e.idEmpresa)) ||
        (modelo == QLatin1String("65") && ParametroBool(PAR_FISCAL_NFCE_EMITE_NFCE_EMP, e.idEmpresa));
    if (!permitido)
    {
        Mensagem(QStringLiteral("Não é permitido a emissão deste tipo de documento para essa empresa."),
                 MsgInformation);
        return false;
    }
    TServicosVenda &s = ServicosVenda();
    // The recipient check is a hook that may be unset; in that case this step is skipped.
    if (s.VerificaDestinatarioNFE && !s.VerificaDestinatarioNFE(modelo, e.idEndereco))
        return false;
    const QString notas = NotasDoDocumento(e.idDocumento);
    // The question appears only when notes already exist, and any answer other than yes ends the
    // issue.
    if (!notas.isEmpty() &&
        Mensagem(QStringLiteral("Este ") + e.rotulo + QStringLiteral(" ja possue os seguintes documentos fiscais: ") +
                     QStringLiteral("\n\r") + notas + QStringLiteral("\n\r") + QStringLiteral("Deseja continuar?"),
                 MsgQuestion) != mrYes)
        return false;
    const QVector<int> entradas = EntradasDosLotes(e.idDocumento);
    int idNfe = 0;
    // A symbolic return gives back what each entry document brought in: one fiscal document per entry, issued
    // by hand after checking, never queued.
    if (e.operacao == kOperacaoRetornoSimbolicoNfe)
    {
        // Here the fourth argument carries the entry document's id, while the ordinary call below
        // passes 0 or 1 in the same place. Entries 9 and 12 make two calls here, but a single call
        // with 1 below.
        for (int entrada : entradas)
            s.GerarNotaFiscal(e.idDocumento, e.operacao, false, entrada, idNfe);
        return true;
    }
    const int grupo = entradas.isEmpty() ? 0 : 1;
    return s.GerarNotaFiscal(e.idDocumento, e.operacao, e.fila, grupo, idNfe);
}

void BoletosDoDocumento(int idDocumento, QWidget *janela)
{
    // Declared outside the try, so it lives until the function returns, including while the error
    // message is shown.
    TAguarde espera(janela, QStringLiteral("Aguarde... Gerando Boleto Bancário..."));
    try
    {
        // A document without receivables has nothing to collect and no reason to be told so.
        const TDBResult r = DM->unConnAux->exec(
            QStringLiteral("SELECT EXISTS (SELECT 1 FROM documento_parcela p JOIN receber r ON "
                           "r.id_documento_parcela = p.id WHERE p.id_documento = :d) AS tem_receber"),
            Documento(idDocumento));
        // SELECT EXISTS returns exactly one row, so the value can be read without testing for an
        // empty result.
        if (r.value(0, QStringLiteral("tem_receber")).toBool())
            GerarBoletosReceber(idDocumento, 0, [idDocumento] {
                // The id is captured by value, so the callback does not depend on this function's
                // variables.
                ServicosVenda().Boleto_Bancario(idDocumento, 0, false, false, true, false);
            });
    }
    catch (const std::exception &ex)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao gerar o lançamento do boleto bancário ! Motivo ...") +
                     QString::fromUtf8(ex.what()),
                 MsgError);
    }
}

void ImprimeDuplicata(int idDocumento)
{
    TReport report;
    // Both values go to the report as text, the flag as the words TRUE or FALSE.
    const QVariantMap v{
        {QStringLiteral("id_documento"), QString::number(idDocumento)},
        {QStringLiteral("duas_vias"), ParametroBool(PAR_FINANCEIRO_CONTAS_RECEBER_IMPRIMIR_DUPLICATA_EM_DUAS_VIAS, 0)
                                          ? QStringLiteral("TRUE")
                                          : QStringLiteral("FALSE")}};
    // The preview opens only if the preparation succeeds in filling `report`.
    if (PreparaRelatorioVenda(50, idDocumento, v, report))
        ImpressaoVenda().mostra(report, false);
}
