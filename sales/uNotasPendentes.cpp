// uNotasPendentes: finding, generating and offering the fiscal documents the counter sales still wait for.
#include "sales/uNotasPendentes.h"

#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "core/uMensagem.h"
#include "products/uGravaDocumento.h"
#include "sales/uDadosVendaRapida.h"
#include "sales/uGravaVenda.h"
#include "sales/uServicosVenda.h"
#include "sales/uVenda.h"

#include <QStringList>

namespace
{
// Waiting: the mark is set, the sale stands and no fiscal document was made from it by any road.
const QString kPendente = QStringLiteral(
    "d.doc_nota_pendente IS NOT NULL AND NOT d.doc_cancelado AND NOT EXISTS (SELECT 1 FROM liga_documento_nfe l "
    "WHERE l.id_documento = d.id)");
} // namespace

QVector<TNotaPendente> NotasPendentes()
{
    const TDBResult r = DM->unConn->exec(
        QStringLiteral("SELECT d.id, d.doc_numero, d.id_empresa, d.doc_nota_pendente FROM documento d WHERE %1 ORDER "
                       "BY d.doc_emissao_data_hora, d.id")
            .arg(kPendente));
    QVector<TNotaPendente> lista;
    for (int i = 0; i < r.rows.size(); ++i)
        lista.append({r.integer(i, QStringLiteral("id")), r.integer(i, QStringLiteral("doc_numero")),
                      r.integer(i, QStringLiteral("id_empresa")), r.integer(i, QStringLiteral("doc_nota_pendente"))});
    return lista;
}

TGeracaoPendente GeraNotaPendente(int idDocumento, int &idNfe)
{
    idNfe = 0;
    TDBConnection &c = ConexaoAuxiliarLivre();
    TDBTransaction tx(c);
    // The sale's row lock keeps a second workstation waiting here until this one's document is made or given up;
    // it then finds nothing waiting.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT d.doc_nota_pendente FROM documento d WHERE d.id = :id AND %1 FOR UPDATE").arg(kPendente),
        {P("id", idDocumento)});
    if (r.isEmpty())
        return TGeracaoPendente::JaGerada;
    const int operacao = r.integer(0, QStringLiteral("doc_nota_pendente"));
    // The generation joins this transaction: the document and the cleared mark are committed together.
    if (!ServicosVenda().GerarNotaFiscal(idDocumento, operacao, true, 0, idNfe) || c.transactionFailed())
    {
        idNfe = 0;
        return TGeracaoPendente::Falhou;
    }
    NotaPendenteFeita(c, idDocumento);
    tx.commit();
    return TGeracaoPendente::Gerada;
}

QString NomeNota(int operacao)
{
    return operacao == ID_OPERACAO_NFCE_SAIDA_PADRAO ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
}

QString AvisoNotaPendente(const QString &nota, const QString &numeroVenda, const QString &motivo)
{
    QString texto = QStringLiteral("A venda nº %1 foi gravada, mas a sua %2 não foi gerada e fica pendente. Ao abrir o "
                                   "programa e na Manutenção de Documentos é oferecido gerá-la.")
                        .arg(numeroVenda, nota);
    if (!motivo.isEmpty())
        texto += QStringLiteral("\n\n") + motivo;
    return texto;
}

void OfereceNotasPendentes()
{
    QVector<TNotaPendente> pendentes;
    try
    {
        pendentes = NotasPendentes();
    }
    catch (const std::exception &e)
    {
        // A database whose structure predates the mark, or a server gone: nothing to offer now.
        qWarning("Vendas sem documento fiscal não consultadas: %s", e.what());
        return;
    }
    if (pendentes.isEmpty())
        return;
    // The question names the first few; the answer lists each one.
    constexpr int kNomeadas = 10;
    QStringList vendas;
    for (const TNotaPendente &p : pendentes.mid(0, kNomeadas))
        vendas << QStringLiteral("venda nº %1 (%2)").arg(p.numero).arg(NomeNota(p.operacao));
    if (pendentes.size() > kNomeadas)
        vendas << QStringLiteral("e mais %1").arg(pendentes.size() - kNomeadas);
    const QString pergunta =
        pendentes.size() == 1
            ? QStringLiteral("Há 1 venda aguardando o seu documento fiscal: %1.\n\nGerar agora?").arg(vendas.first())
            : QStringLiteral("Há %1 vendas aguardando o seu documento fiscal: %2.\n\nGerar agora?")
                  .arg(pendentes.size())
                  .arg(vendas.join(QStringLiteral(", ")));
    if (Mensagem(pergunta, QStringLiteral("Documentos fiscais pendentes"), MsgQuestion, lSim) != mrYes)
        return;
    QStringList resultado;
    for (const TNotaPendente &p : pendentes)
    {
        int idNfe = 0;
        QString linha;
        try
        {
            switch (GeraNotaPendente(p.idDocumento, idNfe))
            {
            case TGeracaoPendente::Gerada:
            {
                const QString situacao = ServicosVenda().SituacaoNota(idNfe);
                linha = QStringLiteral("Venda nº %1: %2").arg(p.numero).arg(situacao);
                break;
            }
            case TGeracaoPendente::JaGerada:
                linha = QStringLiteral("Venda nº %1: o documento fiscal já havia sido gerado.").arg(p.numero);
                break;
            case TGeracaoPendente::Falhou:
                linha = QStringLiteral("Venda nº %1: %2 não gerada, continua pendente.")
                            .arg(p.numero)
                            .arg(NomeNota(p.operacao));
                break;
            }
        }
        catch (const std::exception &e)
        {
            linha = QStringLiteral("Venda nº %1: %2 não gerada, continua pendente: %3")
                        .arg(p.numero)
                        .arg(NomeNota(p.operacao), TextoErro(e));
        }
        resultado << linha;
    }
    Mensagem(resultado.join(QLatin1Char('\n')), QStringLiteral("Documentos fiscais pendentes"), MsgInformation, lSim);
}
