// ReportStore: where report templates come from.
//
// Templates are kept by report number in table `relatorio`, scrambled byte by byte: stored byte i is
// template byte i XOR the complement of the low 8 bits of (K >> (i mod 32)), K being the installation's
// 16-bit template key; the operation is its own inverse. In developer mode templates are read unscrambled
// from "<number>.fr3" in the reports folder. The store itself opens no database: the program gives it
// the function that reads the scrambled bytes of one row.
// Reports that read the database get their rows from data providers registered here by report number;
// a provider fills the report's data sets through bound parameters, so stored templates carry no SQL.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class TReport;

// The template key delivered with the system; the version updater scrambles with the same value.
constexpr quint16 kReportTemplateKey = 0x6B3D;

QByteArray ScrambleTemplate(const QByteArray &data, quint16 key = kReportTemplateKey);

// The reports folder of a program folder: the folder cut just before the first "executavel" (in any case)
// followed by "relatorios/"; without "executavel" the relative folder "relatorios/".
QString ReportsFolder(const QString &programFolder);

class TReportStore
{
public:
    // Scrambled template of a report; nullopt when the row is missing or its template is null.
    using TRowReader = std::function<std::optional<QByteArray>(int id)>;
    using TDataProvider = std::function<void(TReport &report, const QVariantMap &parameters)>;

    void setRowReader(TRowReader reader) { fReader = std::move(reader); }
    void setDeveloperMode(bool on) { fDeveloperMode = on; }
    bool developerMode() const { return fDeveloperMode; }
    void setProgramFolder(const QString &folder) { fProgramFolder = folder; }
    void setKey(quint16 key) { fKey = key; }
    quint16 key() const { return fKey; }

    QString reportsFolder() const { return ReportsFolder(fProgramFolder); }
    QString templateFile(int id) const;

    // The template text. Developer mode: the file, and a missing file throws EReportError. Otherwise the
    // unscrambled row; nullopt when missing, null or unreadable.
    std::optional<QByteArray> templateText(int id) const;

    void registerProvider(int id, TDataProvider provider) { fProviders.insert(id, std::move(provider)); }
    // Runs the provider of a report when it has one; false when it has none.
    bool provide(int id, TReport &report, const QVariantMap &parameters) const;

private:
    TRowReader fReader;
    bool fDeveloperMode = false;
    QString fProgramFolder;
    quint16 fKey = kReportTemplateKey;
    QHash<int, TDataProvider> fProviders;
};
