// uIniFile: case-insensitive profile file.
#include "core/uIniFile.h"

#include <QFile>
#include <QSaveFile>

namespace
{
// The name is the trimmed text between the opening bracket and the first closing one, and whatever
// follows is ignored: "[ Rede ] x" gives "Rede". `name` is written only when the line is a header,
// so a caller's variable keeps the last section seen.
bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int end = t.indexOf(QLatin1Char(']'));
    if (end < 0)
        return false;
    if (name)
        *name = t.mid(1, end - 1).trimmed();
    return true;
}

// The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c". Blank lines, lines
// starting with ';' and lines without '=' return false and leave both outputs untouched. A value
// that is one lone quote stays, since a pair needs two characters.
bool keyOf(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    // The profile functions drop one pair of enclosing quotes.
    if (value->size() >= 2 && ((value->startsWith(QLatin1Char('"')) && value->endsWith(QLatin1Char('"'))) ||
                               (value->startsWith(QLatin1Char('\'')) && value->endsWith(QLatin1Char('\'')))))
        *value = value->mid(1, value->size() - 2);
    return true;
}
} // namespace

QStringList TIniFile::readLines() const
{
    QFile f(fFileName);
    // Any failure to open gives an empty list, so readers fall back to their defaults.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to the character of the same number, so lines that are not edited go
    // back through writeLines with the same bytes.
    const QString text = QString::fromLatin1(f.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        QString &l = lines[i];
        // Splitting at '\n' and dropping one '\r' accepts both CRLF and plain LF files.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // A NUL byte would hide the section or key it stands in: the file is refused, never read around it.
        if (l.contains(QChar(0)))
            throw std::runtime_error(QStringLiteral("O arquivo de configuração %1 tem um caractere nulo na linha %2.")
                                         .arg(fFileName)
                                         .arg(i + 1)
                                         .toStdString());
    }
    // A final line break yields one empty element: "a=1\r\n" splits into "a=1" and "". Without
    // this step every rewrite would add a blank line at the end.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TIniFile::writeLines(const QStringList &lines)
{
    // QSaveFile writes to a temporary file that replaces the real one at commit, so a failed write
    // leaves the old settings in place.
    QSaveFile f(fFileName);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2")
                                     .arg(fFileName, f.errorString())
                                     .toStdString());
    QByteArray out;
    for (const QString &l : lines)
        out += l.toLatin1() + "\r\n";
    f.write(out);
    // QSaveFile remembers a failed write and then refuses the commit, so this one check covers
    // both steps.
    if (!f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2")
                                     .arg(fFileName, f.errorString())
                                     .toStdString());
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    QString current;
    bool inSection = false;
    for (const QString &line : readLines())
    {
        if (isSectionLine(line, &current))
        {
            // A section that appears twice is searched in both places, and the first matching key
            // in file order wins.
            inSection = current.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        // A key with nothing after '=' returns an empty text here, not `def`.
        if (inSection && keyOf(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v;
    }
    return def;
}

int TIniFile::readInteger(const QString &section, const QString &key, int def) const
{
    QString v = readString(section, key, QString()).trimmed();
    bool ok = false;
    int n;
    // Hexadecimal is accepted in two spellings: "0x1F" and "$1F" both give 31. Text that is not a
    // number, or does not fit an int, leaves `ok` false and yields `def`.
    if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || v.startsWith(QLatin1Char('$')))
        n = v.mid(v.startsWith(QLatin1Char('$')) ? 1 : 2).toInt(&ok, 16);
    else
        n = v.toInt(&ok);
    return ok ? n : def;
}

bool TIniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // A word such as "true" is no integer, so it yields `def`.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines();
    QString current;
    int sectionAt = -1;
    // The last non-blank line of the section, header included. In "[A]", "x=1", "", "[B]" it ends
    // at 1, so a new key goes in at 2, ahead of the blank separator.
    int lastInSection = -1;
    for (int i = 0; i < lines.size(); ++i)
    {
        if (isSectionLine(lines[i], &current))
        {
            // The next header closes the section, so a key of the same name further down is not
            // touched.
            if (sectionAt >= 0)
                break;
            if (current.compare(section, Qt::CaseInsensitive) == 0)
            {
                sectionAt = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        QString k, v;
        if (keyOf(lines[i], &k, &v))
        {
            if (k.compare(key, Qt::CaseInsensitive) == 0)
            {
                // The key keeps the spelling it has in the file, not the caller's; spaces around
                // '=' and old quotes are dropped.
                lines[i] = k + QLatin1Char('=') + value;
                writeLines(lines);
                return;
            }
        }
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionAt < 0)
    {
        // A new section is set apart by a blank line, except in an empty file or after an existing
        // blank one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + value;
    }
    else
    {
        lines.insert(lastInSection + 1, key + QLatin1Char('=') + value);
    }
    writeLines(lines);
}

void TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::sectionExists(const QString &section) const
{
    QString current;
    for (const QString &line : readLines())
        if (isSectionLine(line, &current) && current.compare(section, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TIniFile::valueExists(const QString &section, const QString &key) const
{
    // The control character serves as a default that a settings text is not expected to hold, so a
    // key present with an empty value still counts as existing.
    const QString marker = QStringLiteral("\x01");
    return readString(section, key, marker) != marker;
}
