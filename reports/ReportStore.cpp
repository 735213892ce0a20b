// ReportStore: scrambling, developer-mode files and data providers.
#include "reports/ReportStore.h"

#include "reports/ReportError.h"

#include <QFile>

// Applying the same function twice with one key gives back the input, so it both scrambles and
// unscrambles. The length is kept, and empty data stays empty.
QByteArray ScrambleTemplate(const QByteArray &data, quint16 key)
{
    QByteArray out(data);
    for (qsizetype i = 0; i < out.size(); ++i)
    {
        // The key is widened to int before the shift, so shifts up to 31 are defined; from i % 32
        // = 16 on, the shifted key is 0 and the mask is 0xFF. With key 1, byte 0 gets mask 0xFE
        // and byte 1 gets 0xFF.
        const quint8 mask = quint8(~quint8((key >> (i % 32)) & 0xFF));
        out[i] = char(quint8(out.at(i)) ^ mask);
    }
    return out;
}

QString ReportsFolder(const QString &programFolder)
{
    // Both separators: settings written on a Windows workstation carry backslashes.
    QString folder = programFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "C:\Sis\Executavel\bin" becomes "C:/Sis/Executavel/bin", the cut falls at 7, and the result
    // is "C:/Sis/relatorios/".
    const int cut = folder.indexOf(QLatin1String("executavel"), 0, Qt::CaseInsensitive);
    if (cut < 0)
        return QStringLiteral("relatorios/");
    return folder.left(cut) + QStringLiteral("relatorios/");
}

QString TReportStore::templateFile(int id) const
{
    return reportsFolder() + QString::number(id) + QStringLiteral(".fr3");
}

std::optional<QByteArray> TReportStore::templateText(int id) const
{
    if (fDeveloperMode)
    {
        // This branch lies outside the try below, so its error reaches the caller.
        QFile f(templateFile(id));
        if (!f.open(QIODevice::ReadOnly))
            throw EReportError(QStringLiteral("Arquivo de relatório não encontrado: %1").arg(f.fileName()));
        return f.readAll();
    }
    if (!fReader)
        return std::nullopt;
    try
    {
        const std::optional<QByteArray> stored = fReader(id);
        if (!stored)
            return std::nullopt;
        return ScrambleTemplate(*stored, fKey);
    }
    catch (const std::exception &)
    {
        // A failed read is reported as a missing template; callers decide whether to tell the user.
        return std::nullopt;
    }
}

bool TReportStore::provide(int id, TReport &report, const QVariantMap &parameters) const
{
    // Without a provider the report is left untouched; what a provider throws goes on to the
    // caller.
    const auto it = fProviders.constFind(id);
    if (it == fProviders.constEnd())
        return false;
    (*it)(report, parameters);
    return true;
}
