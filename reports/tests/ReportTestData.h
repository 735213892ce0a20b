// Test templates of the report engine, read from the tests' data folder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

inline QByteArray TestTemplate(const char *name)
{
    return ReadFile(QStringLiteral(KIVO_TEST_DATA_DIR "/") + QLatin1String(name));
}
