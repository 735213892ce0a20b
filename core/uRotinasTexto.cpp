// uRotinas: text, number, date and document-number utilities.
#include "core/uRotinas.h"

#include "base/ZOVaUtil.h"

#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QThread>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

#ifndef KIVO_VERSAO
// Used when the build does not define the version. A defined value needs one to four numeric parts
// separated by dots, or VersaoGravadaNoPrograma will not recognise it.
#define KIVO_VERSAO "1.0.0.0"
#endif

namespace
{
// The version as it lies in the program file, between a prefix and a ';', so that the updater reads it from the
// bytes it uploads instead of being told.
constexpr char kPrefixoVersao[] = "KIVO_VERSAO_PROGRAMA=";
// The attribute makes the compiler emit the constant even if it finds no use for it. The closing
// ';' marks where the version ends, for both GetBuildInfo and the search in the file.
[[gnu::used]] const char kMarcaVersao[] = "KIVO_VERSAO_PROGRAMA=" KIVO_VERSAO ";";
} // namespace

// Rounds halves away from zero: 2.675 with 2 decimals is scaled to 267.5, becomes 268 and returns
// 2.68; -2.675 returns -2.68.
double fRound(double Value, int Decimals)
{
    const double p = std::pow(10.0, Decimals);
    // The product's text, read back, drops its representation error (2.675 x 100 is 267.5, not 267.4999...).
    const double escalado = QString::number(Value * p, 'g', 15).toDouble();
    // trunc cuts toward zero, so the fraction keeps the value's sign; that is why the two halves
    // are tested separately.
    double inteiro = std::trunc(escalado);
    const double fracao = escalado - inteiro;
    if (fracao >= 0.5)
        inteiro += 1;
    else if (fracao <= -0.5)
        inteiro -= 1;
    return inteiro / p;
}

// Reads a number typed in the configured format. With a decimal comma, "1.234,56" loses the dot
// and becomes 1234.56. Empty or unreadable text gives 0, the same as a typed zero.
double fStrToFloat(const QString &Texto)
{
    QString t = Texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (FormatSettings().decimalSeparator == QLatin1Char(','))
    {
        // The thousands dots must go before the comma becomes a dot; in the other order the
        // decimal point would be removed with them.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    else
    {
        t.remove(QLatin1Char(','));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// Swaps commas for dots and nothing more; thousands separators are not removed, so the text should
// come without them.
QString fFloatToDB(const QString &texto)
{
    QString t = texto;
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString TextoValor(Currency valor, int casas)
{
    return QString::fromStdString(valor.toText(casas, ',', '.'));
}

QString TrocaVirgula(const QString &texto)
{
    return fFloatToDB(texto);
}

// Accepts either comma or dot as the decimal mark, whatever the settings say. Thousands separators
// are not expected: "1.234,56" turns into "1.234.56", which is not a number, and gives
// DefaultValue.
double StrIsFloat(const QString &s, int DefaultValue)
{
    QString t = s.trimmed();
    if (t.isEmpty())
        return DefaultValue;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : DefaultValue;
}

// Checks characters only: digits, commas and dots pass, while a sign or a space fails. The number
// and position of the separators are not examined, so a true result does not promise that a
// conversion works.
bool IsNumeric(const QString &numero)
{
    if (numero.isEmpty())
        return false;
    for (const QChar c : numero)
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return true;
}

bool IsDataValida(const QString &data)
{
    return QDate::fromString(data.trimmed(), FormatSettings().shortDateFormat).isValid();
}

bool IsHoraValida(const QString &hora)
{
    const QString t = hora.trimmed();
    return QTime::fromString(t, QStringLiteral("HH:mm:ss")).isValid() ||
           QTime::fromString(t, QStringLiteral("HH:mm")).isValid();
}

// Builds a date from the digits typed, with or without separators: "010224" gives 01/02/2024 and
// "01022024" the same. Two-digit years are taken as 20xx. Other lengths and impossible dates show
// a message and return empty.
QString fFormataData(const QString &sValor)
{
    QString resultado;
    if (!sValor.trimmed().isEmpty())
    {
        const QString d = fRemoveChar(sValor);
        if (d.size() == 6)
            resultado = d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QStringLiteral("/20") + d.mid(4, 2);
        else if (d.size() == 8)
            resultado = d.mid(0, 2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4, 4);
    }
    // The rebuilt text is day/month/year, and the check reads it with the configured short date
    // format, so that format has to have the same layout.
    if (resultado.isEmpty() || !IsDataValida(resultado))
    {
        Mensagem(QStringLiteral("Verifique o valor digitado. Data não Válida!"), MsgInformation);
        return QString();
    }
    return resultado;
}

// Like fFormataData, for times: "0830" gives 08:30:00 and "083015" gives 08:30:15. Another number
// of digits, or an hour such as 25, shows a message and returns empty.
QString fFormataHora(const QString &sValor)
{
    QString resultado;
    if (!sValor.trimmed().isEmpty())
    {
        const QString d = fRemoveChar(sValor);
        if (d.size() == 4)
            resultado = d.mid(0, 2) + QLatin1Char(':') + d.mid(2, 2) + QStringLiteral(":00");
        else if (d.size() == 6)
            resultado = d.mid(0, 2) + QLatin1Char(':') + d.mid(2, 2) + QLatin1Char(':') + d.mid(4, 2);
    }
    if (resultado.isEmpty() || !IsHoraValida(resultado))
    {
        Mensagem(QStringLiteral("Verifique o valor digitado. Hora não Válida!"), MsgInformation);
        return QString();
    }
    return resultado;
}

// Moves a Saturday or Sunday to the following Monday and keeps the time of day. Holidays are not
// considered.
QDateTime ProximoDiaUtil(const QDateTime &dData)
{
    switch (dData.date().dayOfWeek())
    {
    case Qt::Saturday: return dData.addDays(2);
    case Qt::Sunday: return dData.addDays(1);
    default: return dData;
    }
}

QString fRemoveAcento(const QString &sTexto)
{
    // The two strings are read in parallel: the letter at one position in the first is replaced by
    // the one at the same position in the second. An addition has to be made to both at the same
    // place.
    static const QString de = QStringLiteral("àâêôûãõáéíóúçüäïëöñÀÂÊÔÛÃÕÁÉÍÓÚÇÄËÏÖÜÑ");
    static const QString para = QStringLiteral("aaeouaoaeioucuaieonAAEOUAOAEIOUCAEIOUN");
    QString out = sTexto;
    for (QChar &c : out)
    {
        const int i = de.indexOf(c);
        if (i >= 0)
            c = para[i];
    }
    return out;
}

// The program side's one digits-only: the ASCII digits of a text, in order, as the engines' OnlyNumber gives them.
QString fRemoveChar(const QString &Texto)
{
    return QString::fromLatin1(OnlyNumber(Texto.toStdString()));
}

// Capitalises each word except connecting words: "casa da maria" becomes "Casa da Maria". The
// first word is capitalised even if it is a connecting word.
QString Capitalize(const QString &s)
{
    static const QString particulas =
        QStringLiteral("de da das do dos a as o os na nas no nos e em para todo todos toda todas");
    QString r = s.toLower();
    if (r.isEmpty())
        return r;
    r[0] = r[0].toUpper();
    for (int i = 1; i < r.size(); ++i)
    {
        if (r[i - 1] != QLatin1Char(' '))
            continue;
        const int fim = r.indexOf(QLatin1Char(' '), i);
        // The last word has no space after it; it is left empty here, which makes the test below
        // capitalise it.
        const QString palavra = fim < 0 ? QString() : r.mid(i, fim - i);
        if (palavra.isEmpty() || !particulas.contains(palavra))
            r[i] = r[i].toUpper();
    }
    // Restores the Roman numerals that the lower-casing undid. III comes before II because " Ii"
    // also matches the start of " Iii" and would leave " IIi". The first occurrence of each is
    // replaced.
    const int iii = r.indexOf(QLatin1String(" Iii"));
    if (iii >= 0)
        r.replace(iii, 4, QStringLiteral(" III"));
    const int ii = r.indexOf(QLatin1String(" Ii"));
    if (ii >= 0)
        r.replace(ii, 3, QStringLiteral(" II"));
    return r;
}

// Returns exactly n characters: shorter text is padded with spaces on the left, longer text keeps
// its first n.
QString AliD(const QString &s, int n)
{
    if (s.size() >= n)
        return s.left(n);
    return QString(n - s.size(), QLatin1Char(' ')) + s;
}

// Pads with zeros on the left: "12" with 5 gives "00012". Longer text is cut to its first
// characters, so "12345" with 3 gives "123". Blanks inside the text turn into zeros as well.
QString zeros(const QString &Int, int tam)
{
    QString r = AliD(Int, tam);
    for (QChar &c : r)
        if (QString(c).trimmed().isEmpty())
            c = QLatin1Char('0');
    return r;
}

namespace
{
// Writes a group of three digits in words; "115" gives "Cento e Quinze" and "000" gives empty
// text, which extenso uses to skip the group. The text must have three digits, because they index
// the tables directly.
QString trio(const QString &t)
{
    static const char *const unidades[] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
    static const char *const dez[] = {"",       "Onze",      "Doze",      "Treze",   "Quatorze",
                                      "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
    static const char *const dezenas[] = {"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                                          "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
    static const char *const centenas[] = {"",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
                                           "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};
    const int h = t[0].digitValue(), d = t[1].digitValue(), n = t[2].digitValue();
    QString tens, units;
    // 11 to 19 are single words, taken by the last digit alone; 10 follows the normal path through
    // the tens table.
    if (d == 1 && n != 0)
    {
        units = QString::fromLatin1(dez[n]);
    }
    else
    {
        tens = QString::fromLatin1(dezenas[d]);
        units = QString::fromLatin1(unidades[n]);
    }
    QString hundreds;
    // Exactly 100 has its own word; 101 to 199 use "Cento".
    if (h == 1 && tens.isEmpty() && units.isEmpty())
        hundreds = QStringLiteral("cem");
    else
        hundreds = QString::fromLatin1(centenas[h]);
    QString r = hundreds;
    if (!hundreds.isEmpty() && (!tens.isEmpty() || !units.isEmpty()))
        r += QStringLiteral(" e ");
    r += tens;
    if (!tens.isEmpty() && !units.isEmpty())
        r += QStringLiteral(" e ");
    r += units;
    return r;
}
} // namespace

// Writes an amount in reais in words. 1234.56 gives "Um Mil Duzentos e Trinta e Quatro Reais, e
// Cinquenta e Seis Centavos." Zero returns empty text without a message; a value out of range
// returns it after one.
QString extenso(double valor)
{
    if (valor > 999999.99 || valor < 0)
    {
        Mensagem(QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero e "
                                "menor que 999.999,99. Se não for corrigido o número não será escrito por extenso."),
                 MsgInformation);
        return QString();
    }
    if (valor == 0)
        return QString();
    // Padding to nine characters fixes the positions: 1234.56 becomes "001234.56", with thousands
    // at 0, units at 3, the point at 6 and cents at 7. The cents get a leading zero so that trio
    // can read them as a group of three.
    const QString texto = QString::number(fRound(valor, 2), 'f', 2).rightJustified(9, QLatin1Char('0'));
    const QString t = texto.mid(0, 3), u = texto.mid(3, 3), c = QStringLiteral("0") + texto.mid(7, 2);
    const QString T = trio(t), U = trio(u), C = trio(c);
    QString r = T;
    // With no units the currency name has to come here, as in "Um Mil Reais", because the later
    // step that adds it is skipped for "000".
    if (!T.isEmpty())
        r += u != QLatin1String("000") ? QStringLiteral(" Mil ") : QStringLiteral(" Mil Reais");
    if (!T.isEmpty() && !U.isEmpty() &&
        (C.isEmpty() || (u.startsWith(QLatin1String("00")) && u[2] != QLatin1Char('0'))))
        r += QStringLiteral(" e ");
    r += U;
    if (u != QLatin1String("000"))
        r += (T.isEmpty() && u == QLatin1String("001")) ? QStringLiteral(" Real") : QStringLiteral(" Reais");
    if (!C.isEmpty())
    {
        if (!T.isEmpty() || !U.isEmpty())
            r += QStringLiteral(", e ") + C;
        else
            r = C;
        // The singular is chosen from the digits, not the words: only "001" is one centavo.
        r += c == QLatin1String("001") ? QStringLiteral(" Centavo.") : QStringLiteral(" Centavos.");
    }
    else
    {
        r += QLatin1Char('.');
    }
    return r;
}

namespace
{
int digito(const QString &s, int posicao) // 1-based; a character that is not a digit counts as 0
{
    const QChar c = posicao - 1 < s.size() ? s[posicao - 1] : QChar();
    return c.isDigit() ? c.digitValue() : 0;
}

// The alphanumeric CNPJ values an upper-case letter by its ASCII code minus 48, as digits are valued (Receita
// Federal, "CNPJ Alfanumérico", technical note of 2024); any other character counts as 0.
int valorCNPJ(const QString &s, int posicao)
{
    const QChar c = posicao - 1 < s.size() ? s[posicao - 1] : QChar();
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? c.unicode() - 48 : digito(s, posicao);
}

// Check digit from a weighted sum: remainders 0 and 1 give 0, the others 11 minus the remainder. A
// sum of 14 leaves 3 and gives 8.
int modulo11(int soma)
{
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}
} // namespace

// Recomputes both check digits and compares them with the last two characters. The input is
// expected without punctuation, since the length must be 11.
bool fValidarCPF(const QString &s)
{
    if (s.trimmed().size() != 11 || s.size() < 11)
        return false;
    int soma = 0;
    // Weights run from 10 down to 2. For 123456789 the sum is 210, which leaves 1, so the first
    // digit is 0.
    for (int i = 1; i <= 9; ++i)
        soma += digito(s, i) * (11 - i);
    const int d1 = modulo11(soma);
    soma = 0;
    // Weights now run from 11 down to 3, and the first check digit enters with weight 2. For the
    // same digits the sum is 255, which leaves 2, so the second digit is 9.
    for (int i = 1; i <= 9; ++i)
        soma += digito(s, i) * (12 - i);
    soma += 2 * d1;
    const int d2 = modulo11(soma);
    return s[9].isDigit() && s[10].isDigit() && s[9].digitValue() == d1 && s[10].digitValue() == d2;
}

// Takes the 14 characters without punctuation, surrounding spaces apart. The first twelve may hold
// upper-case letters, but the two check positions must be digits.
bool fValidarCNPJ(const QString &s)
{
    const QString t = s.trimmed();
    if (t.size() != 14)
        return false;
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += valorCNPJ(t, i + 1) * pesos1[i];
    const int d1 = modulo11(soma);
    soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += valorCNPJ(t, i + 1) * pesos2[i];
    // The thirteenth weight belongs to the first check digit; the computed one is used, so a wrong
    // typed digit is caught by the comparison below.
    soma += d1 * pesos2[12];
    const int d2 = modulo11(soma);
    return t[12].isDigit() && t[13].isDigit() && t[12].digitValue() == d1 && t[13].digitValue() == d2;
}

// Text form of a value by its type. Numbers with decimals use up to 15 significant digits and the
// configured separator, dates get a midnight time, and null or an unlisted type gives empty text.
QString VarToStr(const QVariant &Value)
{
    if (!Value.isValid() || Value.isNull())
        return QString();
    switch (Value.metaType().id())
    {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(Value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
    {
        QString s = QString::number(Value.toDouble(), 'g', 15);
        return s.replace(QLatin1Char('.'), FormatSettings().decimalSeparator);
    }
    case QMetaType::QDate: return Value.toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00");
    case QMetaType::QDateTime: return Value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool: return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString: return Value.toString();
    default: return QString();
    }
}

// Exact, case-sensitive comparison. A list is searched item by item, a single string is treated as
// a list of one, and another type gives false.
bool StrInVarArray(const QString &Str, const QVariant &lista)
{
    if (lista.metaType().id() == QMetaType::QVariantList || lista.metaType().id() == QMetaType::QStringList)
    {
        for (const QVariant &v : lista.toList())
            if (v.toString() == Str)
                return true;
        return false;
    }
    if (lista.metaType().id() == QMetaType::QString)
        return lista.toString() == Str;
    return false;
}

// Overlapping occurrences count, because the search resumes one character after the last match:
// "aa" occurs 3 times in "aaaa".
int RetNumOcorStr(const QString &Subr, const QString &Str)
{
    if (Subr.isEmpty())
        return 0;
    int n = 0;
    for (int i = Str.indexOf(Subr); i >= 0; i = Str.indexOf(Subr, i + 1))
        ++n;
    return n;
}

QString GetBuildInfo(const QString &prog, bool SomenteFinal)
{
    // Our executables carry their version as a build constant; another program's version is not known here.
    if (!prog.isEmpty() && prog != QCoreApplication::applicationFilePath())
        return QString();
    const QString versao = QString::fromLatin1(kMarcaVersao + sizeof kPrefixoVersao - 1,
                                               qsizetype(sizeof kMarcaVersao - sizeof kPrefixoVersao - 1));
    return SomenteFinal ? versao.section(QLatin1Char('.'), 3, 3) : versao;
}

// Searches a program's bytes for the marker and returns the first well-formed version after it, or
// empty text if there is none.
QString VersaoGravadaNoPrograma(const QByteArray &programa)
{
    // The prefix also lies in the file as this routine's own constant, followed by no version: skipped.
    static const QRegularExpression versao(QStringLiteral("^[0-9]+(\\.[0-9]+){0,3}$"));
    const QByteArray prefixo(kPrefixoVersao);
    for (qsizetype i = programa.indexOf(prefixo); i >= 0; i = programa.indexOf(prefixo, i + 1))
    {
        const qsizetype inicio = i + prefixo.size();
        const qsizetype fim = programa.indexOf(';', inicio);
        // The limit rejects a ';' that merely happens to lie further on in the file and has
        // nothing to do with the prefix.
        if (fim < 0 || fim - inicio > 40)
            continue;
        const QString texto = QString::fromLatin1(programa.mid(inicio, fim - inicio));
        if (versao.match(texto).hasMatch())
            return texto;
    }
    return QString();
}

QString PegaDiretorioTemporario()
{
    return QDir::tempPath() + QLatin1Char('/');
}

QString GetTemporaryDir()
{
    return PegaDiretorioTemporario();
}

// Waits while keeping the interface alive. Event handlers run during the wait, so the caller's
// state can change meanwhile and obj has to outlive it. The loop body runs once even for zero
// milliseconds.
void Delay(QWidget *obj, int dwMilliseconds)
{
    if (obj)
        obj->setEnabled(false);
    QElapsedTimer t;
    t.start();
    do
    {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    } while (t.elapsed() < dwMilliseconds);
    // The widget ends enabled, whatever its state was before the call.
    if (obj)
        obj->setEnabled(true);
}

// Asks for a time in a modal dialog that starts from Hora, or from the current time if Hora cannot
// be read. Hora changes only on Ok; on cancel it stays as it was and the result is false. The
// widgets belong to the dialog and go with it.
bool InputComHora(QString &Hora)
{
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(QStringLiteral("Hora"));
    d.setFixedSize(200, 150);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(new QLabel(QStringLiteral("Entre com a hora:"), &d));
    auto *picker = new QTimeEdit(&d);
    picker->setObjectName(QStringLiteral("edtHora"));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // A time typed without seconds is a valid time too (IsHoraValida).
    QTime atual = QTime::fromString(Hora.trimmed(), QStringLiteral("HH:mm:ss"));
    if (!atual.isValid())
        atual = QTime::fromString(Hora.trimmed(), QStringLiteral("HH:mm"));
    picker->setTime(atual.isValid() ? atual : QTime::currentTime());
    layout->addWidget(picker);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(botoes);
    if (d.exec() != QDialog::Accepted)
        return false;
    Hora = picker->time().toString(QStringLiteral("HH:mm:ss"));
    return true;
}

// Clears the widgets of one kind inside the form, including nested ones, along with their tooltip
// and Tag property. Objeto is a class name that selects the Qt type; an unlisted name does
// nothing.
void Limpa_Formulario(QWidget *Form, const QString &Objeto)
{
    if (!Form)
        return;
    auto limpa = [](QWidget *w) {
        w->setToolTip(QString());
        w->setProperty("Tag", 0);
    };
    if (Objeto == QLatin1String("TEdit") || Objeto == QLatin1String("TJvComboEdit") ||
        Objeto == QLatin1String("TJvDateEdit"))
    {
        for (QLineEdit *e : Form->findChildren<QLineEdit *>())
        {
            e->clear();
            limpa(e);
        }
    }
    else if (Objeto == QLatin1String("TJvCalcEdit") || Objeto == QLatin1String("TJvSpinEdit"))
    {
        // Spin boxes of other kinds, such as date and time editors, are also found here: they keep
        // their value and lose just the tooltip and Tag.
        for (QAbstractSpinBox *e : Form->findChildren<QAbstractSpinBox *>())
        {
            if (auto *s = qobject_cast<QSpinBox *>(e))
                s->setValue(0);
            else if (auto *ds = qobject_cast<QDoubleSpinBox *>(e))
                ds->setValue(0);
            limpa(e);
        }
    }
    else if (Objeto == QLatin1String("TComboBox") || Objeto == QLatin1String("TJvDBLookupCombo"))
    {
        for (QComboBox *c : Form->findChildren<QComboBox *>())
        {
            // TComboBox loses its items too; for TJvDBLookupCombo the items stay and the selection
            // alone is removed.
            if (Objeto == QLatin1String("TComboBox"))
                c->clear();
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            limpa(c);
        }
    }
    else if (Objeto == QLatin1String("TMemo"))
    {
        for (QPlainTextEdit *m : Form->findChildren<QPlainTextEdit *>())
        {
            m->clear();
            limpa(m);
        }
    }
}

// Finds a column by field name, ignoring case. A missing grid or unknown column also gives 0, the
// index of the first column, so the result does not tell whether the name was found.
int GetGridIndex(const TDatasetModel *grid, const QString &coluna)
{
    if (!grid)
        return 0;
    const auto &colunas = grid->columns();
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].field.compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}
