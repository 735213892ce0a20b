// unDmNfeImpressao: the DANFE and correction-letter prints of TDmNfe, from the stored XML and the templates of
// table relatorio, through the printing service the program sets.
#include "issuing/unDmNFE.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"
#include "core/data/DBConnection.h"

#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "fiscal/nfe/ZOVaNFe.h"

#include <stdexcept>

namespace
{

// Templates in table relatorio.
constexpr int kRelatorioDanfe = 14;
// These numbers are keys into table relatorio and must match its rows; Modelo raises when one is
// missing.
constexpr int kRelatorioEvento = 16;
constexpr int kRelatorioNfceA4 = 18;
constexpr int kRelatorioNfceCupom = 19;

// Parameters of the document's company.
constexpr int kParLogo = PAR_CONFIGURACOES_RELATORIOS_LOGO_EMP;
// The two printer settings are kept apart by document model; the agronomic forms use the NF-e
// printer as well.
constexpr int kParImpressoraNfe = PAR_FISCAL_NFE_NOME_IMPRESSORA_AUTORIZADAS_EMP;
constexpr int kParImpressoraNfce = PAR_FISCAL_NFCE_NOME_IMPRESSORA_AUTORIZADAS_EMP;
constexpr int kParLayoutNfce = PAR_FISCAL_NFCE_LAYOUT_FORMATO_IMPRESSAO_EMP;
// From here to kParExpandeLogo the settings are read only by ImprimirDanfeFastA4, which puts them
// into the print's formato.
constexpr int kParMascaraQuantidade = PAR_FISCAL_NFE_DANFE_MASCARA_QUANTIDADE_COMERCIAL_EMP;
constexpr int kParMascaraValor = PAR_FISCAL_NFE_DANFE_MASCARA_UNIDADE_COMERCIAL_EMP;
constexpr int kParCasasQuantidade = PAR_FISCAL_NFE_DANFE_CASAS_DECIMAIS_CAMPO_QUANTIDADE_EMP;
constexpr int kParCasasValor = PAR_FISCAL_NFE_DANFE_CASAS_DECIMAIS_CAMPO_VALOR_UNITARIO_EMP;
constexpr int kParExpandeLogo = PAR_FISCAL_NFE_DANFE_EXPANDE_LOGO_MARCA_EMP;

constexpr TImpressaoDocumento::TMargens kMargensA4{8.0, 8.0, 6.0, 5.1};
// Each receipt margin is a tenth of the A4 margin in the same position.
constexpr TImpressaoDocumento::TMargens kMargensCupom{0.8, 0.8, 0.6, 0.51};

// A report module that is not there, a template not found and an empty template all end in the
// same exception, so no caller goes on to print without a layout.
QByteArray Modelo(int numero)
{
    std::optional<QByteArray> modelo = DmRelatorios ? DmRelatorios->RetornarRelatorio(numero) : std::nullopt;
    if (!modelo || modelo->isEmpty())
        throw std::runtime_error("Modelo de impressão " + std::to_string(numero) + " não cadastrado!");
    return *modelo;
}

// The template of model 55 or 65 on the A4 component; empty for another model, which the component refuses.
QByteArray ModeloA4(const QString &mod, bool nfceEmCupom)
{
    if (mod == QLatin1String("55"))
        return Modelo(kRelatorioDanfe);
    // The flag matters only for model 65. The PDF path passes false, so a saved NFC-e uses the A4
    // template whatever the company's layout setting says.
    if (mod == QLatin1String("65"))
        return Modelo(nfceEmCupom ? kRelatorioNfceCupom : kRelatorioNfceA4);
    return {};
}

// A whole number of decimal places, the parameter's default when the text is none.
int Casas(int parametro, int empresa)
{
    // The fallback of two places agrees with the two decimals of the mask that Mascara falls back
    // to.
    return ParametroInt(parametro, empresa).value_or(2);
}

QString Mascara(int parametro, int empresa)
{
    // Trimmed first, so a setting of blanks counts as not set.
    const QString m = ParametroTexto(parametro, empresa).trimmed();
    return m.isEmpty() ? QStringLiteral("#,###,##0.00") : m;
}

// Called after imprime has returned, so an exception from the template or the print leaves the
// mark as it was. Repeating it for a reprint changes nothing.
void MarcaImpresso(int id_nfe)
{
    AtualizaSQL(QStringLiteral("UPDATE nfe_ide SET impresso = 'S' WHERE id_nfe = :id"), false, nullptr,
                {{QStringLiteral("id"), id_nfe}});
}

} // namespace

// What one print request needs from the database, read once by documentoImpresso and not changed
// afterwards. The company is kept because printers, masks and layout are looked up by it later.
struct TDmNfe::TDocumentoImpresso
{
    QByteArray xml;
    int empresa = 0;
    bool cancelada = false;
    QString mod;
    QByteArray logo;

    // A print of this document's (or its letter's) XML with what every print sets.
    TImpressaoDocumento pedido(TImpressaoDocumento::TSaida saida, const QByteArray &xmlImpresso,
                               const QByteArray &modelo) const
    {
        // The XML is a parameter and not the member because a correction letter prints its own XML
        // with the logo and cancelled state of its NF-e. Printer, margins, folder and component
        // keep their defaults until the caller sets them.
        TImpressaoDocumento p;
        p.saida = saida;
        p.xml = xmlImpresso;
        p.modelo = modelo;
        p.logo = logo;
        p.cancelada = cancelada;
        return p;
    }
};

QString TDmNfe::SistemaImpressao()
{
    return QStringLiteral("Kivo - Sistema de Gestão");
}

// The document's stored XML and what every print reads of it; nullopt, with the warning told, when there is
// no printing service or no stored XML.
std::optional<TDmNfe::TDocumentoImpresso> TDmNfe::documentoImpresso(int id_nfe)
{
    // Every path to imprime comes through here first, and imprime uses fImpressao without testing
    // it. A new print method must make this call, or test the service itself.
    if (!fImpressao)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Impressão do DANFE não disponível!"),
                            TPerguntaNfe::tmAviso);
        return std::nullopt;
    }
    // The LEFT JOIN keeps a document that has no nfe_ide row; its model then comes out empty and
    // matches neither 55 nor 65. COALESCE turns a missing XML id into 0, the value tested below.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT COALESCE(n.id_xml, 0) AS id_xml, n.id_empresa, n.id_status, i.mod FROM nfe n "
                       "LEFT JOIN nfe_ide i ON i.id_nfe = n.id WHERE n.id = :id"),
        {{QStringLiteral("id"), id_nfe}});
    // An unknown id is an error of the caller and raises, while a document without XML is an
    // ordinary case that the user is told about.
    if (r.isEmpty())
        throw std::invalid_argument("Documento fiscal não encontrado: " + std::to_string(id_nfe));
    const auto v = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    if (v("id_xml").toInt() == 0)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Não encontrou arquivo xml!"),
                            TPerguntaNfe::tmAviso);
        return std::nullopt;
    }
    TDocumentoImpresso d;
    d.xml = LerXML(v("id_xml").toInt());
    d.empresa = v("id_empresa").toInt();
    d.cancelada = v("id_status").toInt() == stnCancelada;
    d.mod = v("mod").toString().trimmed();
    // The logo comes as bytes from the company's own parameter row, queried directly and not
    // through the Parametro functions that read the other settings.
    d.logo = DM->unConn
                 ->exec(QStringLiteral("SELECT emp_par_arquivo FROM empresa_parametro WHERE id_empresa = :e AND "
                                       "id_parametro = :p"),
                        {{QStringLiteral("e"), d.empresa}, {QStringLiteral("p"), kParLogo}})
                 .value(0, QStringLiteral("emp_par_arquivo"))
                 .toByteArray();
    return d;
}

// The stored XML of the document's accepted correction letter of highest sequence.
std::optional<QByteArray> TDmNfe::cartaAceita(int id_nfe)
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM nfe_carta_correcao WHERE id_nfe = :id AND "
                       "nfe_car_proc_cstat = 135 ORDER BY nfe_car_nseqevento DESC LIMIT 1"),
        {{QStringLiteral("id"), id_nfe}});
    const int idXml = r.integer(0, QStringLiteral("id_xml"));
    // Only the accepted letter of highest sequence is considered: if it has no stored XML the
    // result is nullopt, even when an earlier accepted letter has one.
    if (idXml == 0)
        return std::nullopt;
    return LerXML(idXml);
}

// The single way to the printing service for NF-e and letter prints. The PDF methods pass the
// returned text on to their caller; the printing ones do not use it. Needs fImpressao set, which
// documentoImpresso has checked.
QString TDmNfe::imprime(const TImpressaoDocumento &pedido)
{
    return fImpressao->Imprime(ZOVaNFe1(), pedido);
}

// Gathers the document, chooses the template by model and company layout, sets format and printer,
// prints, and then marks the document as printed. When documentoImpresso gives nothing, the user
// has already been told and nothing is marked.
void TDmNfe::ImprimirDanfeFastA4(int id_nfe, int)
{
    const std::optional<TDocumentoImpresso> d = documentoImpresso(id_nfe);
    if (!d)
        return;
    const bool nfe = d->mod == QLatin1String("55");
    const bool nfce = d->mod == QLatin1String("65");
    // ModeloA4 raises for a missing template before anything is sent. For model 65 the layout text
    // must be exactly "Ticket" to select the receipt template.
    TImpressaoDocumento p =
        d->pedido(TImpressaoDocumento::isImprimir, d->xml,
                  ModeloA4(d->mod, ParametroTexto(kParLayoutNfce, d->empresa) == QLatin1String("Ticket")));
    p.formato = TImpressaoDocumento::TFormato{SistemaImpressao(),
                                              Casas(kParCasasQuantidade, d->empresa),
                                              Mascara(kParMascaraQuantidade, d->empresa),
                                              Casas(kParCasasValor, d->empresa),
                                              Mascara(kParMascaraValor, d->empresa),
                                              ParametroBool(kParExpandeLogo, d->empresa)};
    p.exibeFatura = p.setup = p.preview = true;
    // Models 55 and 65 each have their own printer setting; for another model the printer keeps
    // its default.
    if (nfe || nfce)
        p.impressora = ParametroTexto(nfe ? kParImpressoraNfe : kParImpressoraNfce, d->empresa);
    p.margens = nfe ? kMargensA4 : kMargensCupom;
    imprime(p);
    MarcaImpresso(id_nfe);
}

// Unlike the A4 print, this one does not look at the document's model: template, printer and
// margins are those of the NFC-e receipt, and no formato is set.
void TDmNfe::ImprimirDanfeFastCupom(int id_nfe, int)
{
    const std::optional<TDocumentoImpresso> d = documentoImpresso(id_nfe);
    if (!d)
        return;
    TImpressaoDocumento p = d->pedido(TImpressaoDocumento::isImprimir, d->xml, Modelo(kRelatorioNfceCupom));
    // The only print here that names its component; the others keep the default one.
    p.componente = TImpressaoDocumento::icCupom;
    p.setup = p.preview = true;
    p.impressora = ParametroTexto(kParImpressoraNfce, d->empresa);
    p.margens = kMargensCupom;
    imprime(p);
    MarcaImpresso(id_nfe);
}

// Saving is not printing: no printer or preview is set and the document is not marked as printed.
// An empty result can mean that documentoImpresso stopped with its warning.
QString TDmNfe::SalvarNfeFastPdf(int id_nfe, const QString &pasta)
{
    const std::optional<TDocumentoImpresso> d = documentoImpresso(id_nfe);
    if (!d)
        return {};
    TImpressaoDocumento p = d->pedido(TImpressaoDocumento::isPdf, d->xml, ModeloA4(d->mod, false));
    p.pasta = pasta;
    return imprime(p);
}

// The NF-e is read first for its logo and cancelled state, so it needs a stored XML of its own
// even though only the letter's XML is printed. A letter print does not mark the NF-e as printed.
void TDmNfe::ImprimirCCe(int id_nfe)
{
    const std::optional<TDocumentoImpresso> d = documentoImpresso(id_nfe);
    if (!d)
        return;
    const std::optional<QByteArray> carta = cartaAceita(id_nfe);
    if (!carta)
    {
        Pergunta().Mensagem(QStringLiteral("Impressão Cancelada!"), QStringLiteral("Carta de correção não encontrada!"),
                            TPerguntaNfe::tmInformacao);
        return;
    }
    imprime(d->pedido(TImpressaoDocumento::isEvento, *carta, Modelo(kRelatorioEvento)));
}

QString TDmNfe::SalvarCCeFastPdf(int id_nfe, const QString &pasta)
{
    const std::optional<TDocumentoImpresso> d = documentoImpresso(id_nfe);
    if (!d)
        return {};
    // Without an accepted letter there is nothing to convert: the caller gets the error, no message of its own.
    const std::optional<QByteArray> carta = cartaAceita(id_nfe);
    // The check must stay ahead of the next statement, which dereferences carta.
    if (!carta)
        throw std::runtime_error("Carta de correção não encontrada!");
    TImpressaoDocumento p = d->pedido(TImpressaoDocumento::isEventoPdf, *carta, Modelo(kRelatorioEvento));
    p.pasta = pasta;
    return imprime(p);
}

// Prints one agronomic form for each item whose product has a recipe. Each form takes an ART
// number and a receituario row, committed before its print. All the checks that could stop the
// whole run come before the loop, so no number is taken when one of them fails.
void TDmNfe::Imprimir_Receituario(int id_nfe)
{
    TDBConnection &c = *DM->unConn;
    // The EXISTS column is what limits the run to once per NF-e: a single receituario row of the
    // document is enough to make the next call return without a message.
    const TDBResult r = c.exec(QStringLiteral("SELECT n.id_status, n.id_empresa, EXISTS (SELECT 1 FROM receituario r "
                                              "WHERE r.id_nfe = n.id) AS impresso FROM nfe n WHERE n.id = :id"),
                               {{QStringLiteral("id"), id_nfe}});
    if (r.isEmpty())
        throw std::invalid_argument("Documento fiscal não encontrado: " + std::to_string(id_nfe));
    if (r.integer(0, QStringLiteral("id_status")) != stnAprovada || r.boolean(0, QStringLiteral("impresso")))
        return; // printed once per NF-e
    // An ART number is the agronomist's, registered with the council: none is taken for a form that cannot print.
    if (!fImpressao)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Impressão do DANFE não disponível!"),
                            TPerguntaNfe::tmAviso);
        return;
    }
    // Both functions are required up front, because a print that fails after the number was taken
    // needs devolve to give it back.
    if (!fNumeracaoArt.toma || !fNumeracaoArt.devolve)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Numeração de ART não disponível!"),
                            TPerguntaNfe::tmAviso);
        return;
    }
    // An empty text means the service can print the form; otherwise it is the reason shown to the
    // user.
    if (const QString motivo = fImpressao->MotivoSemReceituario(); !motivo.isEmpty())
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"),
                            QStringLiteral("Não foi possível imprimir o receituário: ") + motivo,
                            TPerguntaNfe::tmAviso);
        return;
    }
    const QString impressora = ParametroTexto(kParImpressoraNfe, r.integer(0, QStringLiteral("id_empresa")));
    // Lookups go through c, while the number, the new row and their commits go through a. Keep
    // toma, the insert and devolve on a, since t and volta cover only that connection.
    TDBConnection &a = aux();
    // Numbers are handed out in item order, with the row id settling equal item numbers. A product
    // that appears on two items gets two forms.
    const TDBResult itens = c.exec(QStringLiteral("SELECT p.id_produto FROM nfe_det d JOIN nfe_det_prod p ON "
                                                  "p.id_nfe_det = d.id WHERE d.id_nfe = :nfe ORDER BY d.nitem, d.id"),
                                   {{QStringLiteral("nfe"), id_nfe}});
    for (int i = 0; i < itens.rows.size(); ++i)
    {
        // With several recipes linked to the product, the link with the lowest id wins. An item
        // without a recipe is skipped before any number is taken.
        const TDBResult receita = c.exec(
            QStringLiteral("SELECT r.id FROM liga_receituario_produto l JOIN receita r ON r.id = l.id_receiturario "
                           "WHERE l.id_produto = :produto ORDER BY l.id LIMIT 1"),
            {{QStringLiteral("produto"), itens.value(i, QStringLiteral("id_produto"))}});
        if (receita.isEmpty())
            continue;
        // One transaction per item, so a failure at a later item does not undo the numbers of
        // forms already printed.
        TDBTransaction t(a);
        // The block's row stays locked until the number taken is committed.
        const std::optional<std::pair<int, int>> form = fNumeracaoArt.toma(a);
        if (!form)
        {
            Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Sem ART."), TPerguntaNfe::tmAviso);
            return; // the guard ends the empty transaction
        }
        // The first value is the block's id (id_art) and the second the number within it
        // (num_art). Both are int, so a swap in the insert or in devolve would compile without a
        // warning.
        const int art = form->first;
        const int numero = form->second;
        // Taken on the same connection and inside the same transaction as the insert that uses it.
        const int id = NovoId(a, QStringLiteral("receituario"));
        a.exec(
            QStringLiteral("INSERT INTO receituario (id, id_receita, id_nfe, num_art, id_art) VALUES (:id, :receita, "
                           ":nfe, :numero, :art)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("receita"), receita.value(0, QStringLiteral("id"))},
             {QStringLiteral("nfe"), id_nfe},
             {QStringLiteral("numero"), numero},
             {QStringLiteral("art"), art}});
        t.commit();
        if (fImpressao->ImprimeReceituario(id, impressora, 1))
            continue;
        // The report reads the committed row, so the number went out before the print: a print that failed gives
        // it back, unless another form has taken a later number of the block meanwhile.
        TDBTransaction volta(a);
        // Deleting the row and returning the number share one transaction, so a number cannot be
        // given back while its row still stands. If toma gave block 3 and number 120, devolve
        // receives 3 and 120.
        a.exec(QStringLiteral("DELETE FROM receituario WHERE id = :id"), {{QStringLiteral("id"), id}});
        fNumeracaoArt.devolve(a, art, numero);
        volta.commit();
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Não foi possível imprimir o receituário."),
                            TPerguntaNfe::tmAviso);
        // The first failed print ends the run; the rows and numbers of earlier items stay
        // committed.
        return;
    }
}

// Prints existing receituario rows again: it takes no ART number, writes nothing and does not look
// at the NF-e's status. It shows no message; the returned text is the reason for a failure, and an
// empty text means every form was printed.
QString TDmNfe::Reimprimir_Receituario(int id_nfe, const QVector<int> &receituarios)
{
    if (!fImpressao)
        return QStringLiteral("a impressão não está disponível.");
    if (const QString motivo = fImpressao->MotivoSemReceituario(); !motivo.isEmpty())
        return motivo;
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT id_empresa FROM nfe WHERE id = :id"), {{QStringLiteral("id"), id_nfe}});
    // An NF-e that is not found does not stop the reprint; the printer is then looked up for
    // company 0.
    const QString impressora =
        ParametroTexto(kParImpressoraNfe, r.isEmpty() ? 0 : r.integer(0, QStringLiteral("id_empresa")));
    // Stops at the first form that fails, when those before it in the list have already been
    // printed. An empty list prints nothing and counts as success.
    for (const int id : receituarios)
        if (!fImpressao->ImprimeReceituario(id, impressora, 2))
            return QStringLiteral("o relatório do receituário agronômico não tem modelo.");
    return {};
}
