// uRotinasNfe: exit dates of NF-e from their stored XML.
#include "issuing/uRotinasNfe.h"

#include "base/DateTime.h"
#include "issuing/unDmNFE.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/pcnNFe.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

// Repairs stored exit dates from the XML texts and answers two small questions about a document
// for the rest of the program. The repair reads every document with a stored XML first, then
// corrects row by row inside one transaction, reporting progress as it goes. The other two
// routines only read: one builds a sentence from status, number and model, the other turns the
// server's UTC moment into a state's clock time. They share nothing but the connection the caller
// passes.
void CorrigeSaidaNfeXml(TDBConnection &c, const std::function<void(int, int)> &progresso)
{
    TDBTransaction tx(c);
    const TDBResult r = c.exec(QStringLiteral("SELECT n.id, x.xml_arquivo, i.dsaient FROM nfe n JOIN nfe_ide i ON "
                                              "i.id_nfe = n.id JOIN xml x ON x.id = n.id_xml ORDER BY n.id"));
    const int total = int(r.rows.size());
    if (progresso)
        progresso(0, total);
    for (int k = 0; k < total; ++k)
    {
        // A new document for each row, so no field read from one XML can carry over to the next.
        TNFe nfe;
        nfe.SetXMLString(r.value(k, QStringLiteral("xml_arquivo")).toByteArray().toStdString());
        const TDateTime saida = nfe.Ide.dSaiEnt;
        if (!saida.isNull())
        {
            int ano, mes, dia, hora, minuto, segundo, ms;
            DecodeDateTime(saida, ano, mes, dia, hora, minuto, segundo, ms);
            const QDate data(ano, mes, dia);
            // Only the dates are compared. A row without a stored exit date differs from any valid
            // one, so it is filled in too.
            if (r.value(k, QStringLiteral("dsaient")).toDate() != data)
                c.exec(QStringLiteral("UPDATE nfe_ide SET dsaient = :data, hsaient = :hora WHERE id_nfe = :nfe"),
                       {{QStringLiteral("data"), data},
                        {QStringLiteral("hora"), QTime(hora, minuto, segundo)},
                        {QStringLiteral("nfe"), r.value(k, QStringLiteral("id"))}});
        }
        if (progresso)
            progresso(k + 1, total);
    }
    tx.commit();
}

QString SituacaoNfe(TDBConnection &c, qint64 id_nfe)
{
    // The LEFT JOIN keeps a document that has no nfe_ide row yet. It then reads as NF-e, since
    // only model 65 selects NFC-e.
    const TDBResult r = c.exec(QStringLiteral("SELECT n.id_status, i.nnf, i.mod FROM nfe n LEFT JOIN nfe_ide i ON "
                                              "i.id_nfe = n.id WHERE n.id = :id"),
                               {{QStringLiteral("id"), id_nfe}});
    if (r.isEmpty())
        return QString();
    const QString modelo =
        r.text(0, QStringLiteral("mod")) == QLatin1String("65") ? QStringLiteral("NFC-e") : QStringLiteral("NF-e");
    QString estado;
    switch (r.integer(0, QStringLiteral("id_status")))
    {
    case stnFila: estado = QStringLiteral("na fila para envio"); break;
    case stnAprovada: estado = QStringLiteral("autorizada"); break;
    case stnContingencia: estado = QStringLiteral("em contingência"); break;
    // Every other status ends here, so a rejected document also reads as "gerada".
    default: estado = QStringLiteral("gerada"); break;
    }
    return QStringLiteral("%1 nº %2 %3").arg(modelo, r.text(0, QStringLiteral("nnf")), estado);
}

QDateTime HoraDoServidorNoEstado(TDBConnection &c, const QString &uf)
{
    const TDBResult r =
        c.exec(QStringLiteral("SELECT to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS') AS utc"));
    QDateTime utc = QDateTime::fromString(r.text(0, QStringLiteral("utc")), Qt::ISODate);
    // The text carries no zone, so it was parsed as local time. This keeps the same digits and
    // declares them UTC; a conversion here would shift the moment.
    utc.setTimeZone(QTimeZone::utc());
    const QDate d = utc.date();
    const QTime t = utc.time();
    const std::string fuso = GetUTCUF(uf.trimmed().toUpper().toStdString(),
                                      EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()));
    // "-03:00": sign, hours, minutes.
    const int sinal = fuso.front() == '-' ? -1 : 1;
    // For "-03:00" this gives -1 * (3 * 3600 + 0 * 60) = -10800 seconds, so 18:00 UTC becomes
    // 15:00 in the state.
    const int segundos = sinal * (std::stoi(fuso.substr(1, 2)) * 3600 + std::stoi(fuso.substr(4, 2)) * 60);
    const QDateTime noEstado = utc.toOffsetFromUtc(segundos);
    // The offset is dropped on purpose of the return type: the caller gets the state's clock
    // digits as a plain local value, not a moment to convert again.
    return QDateTime(noEstado.date(), noEstado.time());
}
