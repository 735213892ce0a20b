// The real KivoMonitor as the tests start it: offscreen, with a private runtime folder, its output merged into
// one pipe, as from a terminal or a service.
#pragma once

#include <QProcess>
#include <QString>

inline void PreparaProgramaMonitor(QProcess &monitor, const QString &programa, const QString &pasta,
                                   const QString &pastaPrivada)
{
    monitor.setProgram(programa);
    monitor.setWorkingDirectory(pasta);
    auto ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pastaPrivada);
    monitor.setProcessEnvironment(ambiente);
    monitor.setProcessChannelMode(QProcess::MergedChannels);
}
