// The text of a prepared report as pdftotext reads it from the report's PDF, blanks collapsed.
#pragma once

#include "reports/ReportEngine.h"
#include "reports/ReportOutput.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QString TextoDoPdf(const TReport &report)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    ExportPdf(report.prepared(), arquivo, {});
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}
