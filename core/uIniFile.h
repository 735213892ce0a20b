// uIniFile: the Windows profile-file format of kivozunt.ini, read and written by our own code.
//
// Sections and keys match without regard to case; values are trimmed as the profile functions do; the file is
// read on every call and written through at once, so a value written by one program is seen by the next read
// of any other. Bytes are Windows-1252/Latin-1 text, the workstation's ANSI code page. A missing file reads as
// empty and is created by the first write.
#pragma once

#include <QString>
#include <QStringList>

class TIniFile
{
public:
    explicit TIniFile(const QString &fileName) : fFileName(fileName) {}

    QString fileName() const { return fFileName; }

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const; // non-numeric -> def
    bool readBool(const QString &section, const QString &key, bool def) const;  // any non-zero integer -> true
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // "1" / "0"

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

private:
    QStringList readLines() const;
    void writeLines(const QStringList &lines);

    QString fFileName;
};
