// uParametro: settings file properties and the password scrambler.
#include "core/uParametro.h"

#include <QCoreApplication>
#include <QDir>

namespace
{
// Finds kivozunt.ini, reads and writes its keys, and turns the connection password to and from its
// stored form. The file's path starts from PastaPrograma(), which looks at this override first, so
// a change here moves the file for the next read. The TParametro properties go through read and
// write, or through getArquivoIni for numbers and booleans, while lerInstalacao serves the
// Instalacao settings and the scrambler key. A password is scrambled and then escaped on the way
// in, and the two steps are undone in reverse on the way out.
QString gPastaPrograma;

const char *const secaoConexao = "Connection";
const char *const secaoInstalacao = "Instalacao";
// Stands for an absent device model or port; the folder and printer keys default to an empty
// string instead, so callers have two different markers to test for.
const QString nenhum = QStringLiteral("(NENHUM)");

// Key names pass through Latin-1 here, so they must stay plain ASCII, unlike those given to
// TParametro::read.
QString lerInstalacao(const char *key, const QString &def)
{
    return TIniFile(TParametro::ArquivoIni()).readString(QLatin1String(secaoInstalacao), QLatin1String(key), def);
}
} // namespace

QString ChaveCriptografia()
{
    // The scrambler key is shared with every reader of the file; an installation may set its own.
    return lerInstalacao("ChaveSenha", QStringLiteral("Kv0#zUn"));
}

QString EnDeCrypt(const QString &text)
{
    QString current = text;
    // Each pass XORs the whole text with one key character, so the length never changes. A pass
    // with 'k' (0x6B) turns 'a' (0x61) into 0x0A, a line feed, which is why the result needs
    // EscapeIniValue before it is stored.
    for (const QChar k : ChaveCriptografia())
    {
        QString next = current;
        for (QChar &c : next)
            c = QChar(char16_t(c.unicode() ^ k.unicode()));
        current = next;
    }
    return current;
}

QString EscapeIniValue(const QString &raw)
{
    QString out;
    for (const QChar c : raw)
    {
        const ushort u = c.unicode();
        // '%' is escaped because it opens an escape: a raw "%0041" is stored as "%00250041" and
        // comes back whole, where unescaped it would be read as 'A'.
        if (u > 0x20 && u < 0x7F && u != '%')
            out += c;
        else
            out += QLatin1Char('%') + QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString UnescapeIniValue(const QString &stored)
{
    QString out;
    for (int i = 0; i < stored.size(); ++i)
    {
        // Four characters must follow the '%': "%0041" has size 5 and passes at i = 0, while
        // "%004" is kept as it stands.
        if (stored[i] == QLatin1Char('%') && i + 4 < stored.size())
        {
            bool ok = false;
            const ushort u = stored.mid(i + 1, 4).toUShort(&ok, 16);
            if (ok)
            {
                out += QChar(char16_t(u));
                // Lands on the last digit; the loop's ++i then moves past the escape.
                i += 4;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

QString PastaPrograma()
{
    if (!gPastaPrograma.isEmpty())
        return gPastaPrograma;
    // applicationDirPath() needs a live application object; before one exists the working
    // directory stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setPastaPrograma(const QString &folder)
{
    // An empty folder drops the override and brings back the usual search.
    gPastaPrograma = folder;
}

QString PastaDadosReferencia()
{
    TParametro p;
    return p.getArquivoIni()->readString(QStringLiteral("BancoDados"), QStringLiteral("PastaDados"),
                                         QDir(PastaPrograma()).filePath(QStringLiteral("dados")));
}

// ---------------------------------------------------------------------------------------------------------------

TParametro::TParametro() = default;

QString TParametro::ArquivoIni()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("kivozunt.ini"));
}

std::unique_ptr<TIniFile> TParametro::getArquivoIni() const
{
    // The caller owns a fresh TIniFile each time; in the one-line reads and writes here it is
    // destroyed at the end of the statement.
    return std::make_unique<TIniFile>(ArquivoIni());
}

QString TParametro::read(const char *section, const char *key, const QString &def) const
{
    // UTF-8 matters for names such as "Imagem Desktop Posição": taken as Latin-1, each accented
    // letter would become two other characters and the key would not match.
    return getArquivoIni()->readString(QString::fromUtf8(section), QString::fromUtf8(key), def);
}

void TParametro::write(const char *section, const char *key, const QString &value)
{
    getArquivoIni()->writeString(QString::fromUtf8(section), QString::fromUtf8(key), value);
}

QString TParametro::CON_BANCO() const
{
    return read(secaoConexao, "DataBaseName", QString());
}
void TParametro::setCON_BANCO(const QString &v)
{
    write(secaoConexao, "DataBaseName", v);
}
QString TParametro::CON_HOSTNAME() const
{
    return read(secaoConexao, "HostName", QString());
}
void TParametro::setCON_HOSTNAME(const QString &v)
{
    write(secaoConexao, "HostName", v);
}
QString TParametro::CON_USUARIO() const
{
    return read(secaoConexao, "User Name", QString());
}
void TParametro::setCON_USUARIO(const QString &v)
{
    write(secaoConexao, "User Name", v);
}

QString TParametro::getCON_Senha() const
{
    // EnDeCrypt must see the unescaped text, or it would scramble the '%' and the digits
    // themselves. The key has to be the one in force when the password was stored.
    return EnDeCrypt(UnescapeIniValue(read(secaoConexao, "Password", QString())));
}

void TParametro::setCON_Senha(const QString &v)
{
    write(secaoConexao, "Password", EscapeIniValue(EnDeCrypt(v)));
}

int TParametro::CON_PORTA() const
{
    return getArquivoIni()->readInteger(QLatin1String(secaoConexao), QStringLiteral("Porta"), 5432);
}

void TParametro::setCON_PORTA(int v)
{
    getArquivoIni()->writeInteger(QLatin1String(secaoConexao), QStringLiteral("Porta"), v);
}

bool TParametro::CON_KIVO() const
{
    const QString v = read(secaoConexao, "KIVO", QString()).toUpper();
    // Without the isEmpty test, an absent KIVO would match an installation whose ValorModoSuporte
    // is empty.
    return !v.isEmpty() && v == Instalacao::ValorModoSuporte().toUpper();
}

bool TParametro::CON_KIVODESENVOLVIMENTO() const
{
    // Case does not count, but the word does: "true" turns it on, "1" does not.
    return read(secaoConexao, "KIVODESENVOLVIMENTO", QString()).toUpper() == QLatin1String("TRUE");
}

QString TParametro::IMAGEM_DESKTOP() const
{
    return read("Imagens", "Imagem Desktop", QString());
}
QString TParametro::IMAGEM_DESKTOP_POSICAO() const
{
    return read("Imagens", "Imagem Desktop Posição", QString());
}
QString TParametro::EQUI_IMPRESSORA_CODEBAR() const
{
    return read("Equipamentos", "Modelo Impressora CodeBar", nenhum);
}
QString TParametro::EQUI_BALANCARETAGUARDA() const
{
    return read("Equipamentos", "Modelo Balanca Retaguarda", nenhum);
}
QString TParametro::EQUI_BALANCA_CHECKOUT() const
{
    return read("Equipamentos", "Modelo Balanca Check-Out", nenhum);
}
QString TParametro::EQUI_BALANCA_CHECKOUT_PORTA() const
{
    return read("Equipamentos", "Porta Balanca Check-Out", nenhum);
}
QString TParametro::EQUI_PASTAEXPORTACAOBALANCA() const
{
    return read("Equipamentos", "Pasta Exportacao Balanca", QString());
}
QString TParametro::EQUI_PASTAPROGRAMABALANCA() const
{
    return read("Equipamentos", "Pasta Programa Balanca", QString());
}
QString TParametro::CNF_IMPRESSORA() const
{
    return read("CNF", "impressora", QString());
}

bool TParametro::CNF_SELECIONAR_IMPRESSORA() const
{
    return getArquivoIni()->readBool(QStringLiteral("CNF"), QStringLiteral("selecionar_impressora"), false);
}

QString TParametro::lerChave(const QString &secao, const QString &chave, const QString &padrao) const
{
    return getArquivoIni()->readString(secao, chave, padrao);
}

void TParametro::gravarChave(const QString &secao, const QString &chave, const QString &valor)
{
    getArquivoIni()->writeString(secao, chave, valor);
}

// ---------------------------------------------------------------------------------------------------------------

QString Instalacao::SenhaPadraoAdministrador()
{
    // No password is the same for every installation: without one of its own the administrator's is the one of
    // the server's role admin that the settings hold (the local set-up script makes it at random).
    const QString propria = lerInstalacao("SenhaPadraoAdministrador", QString());
    // An empty value counts as none. The fallback comes already unscrambled, through getCON_Senha.
    return !propria.isEmpty() ? propria : TParametro().CON_SENHA();
}
QString Instalacao::SenhaPadraoUsuario()
{
    return lerInstalacao("SenhaPadraoUsuario", QStringLiteral("6620"));
}
QString Instalacao::ValorModoSuporte()
{
    return lerInstalacao("ValorModoSuporte", QStringLiteral("XOWB"));
}
QString Instalacao::NomeProduto()
{
    return lerInstalacao("NomeProduto", QStringLiteral("KIVO - Zunt"));
}
QString Instalacao::EmailSuporte()
{
    return lerInstalacao("EmailSuporte", QString());
}
QString Instalacao::HostEmailSuporte()
{
    return lerInstalacao("HostEmailSuporte", QString());
}
QString Instalacao::SenhaPadraoEmail()
{
    return lerInstalacao("SenhaPadraoEmail", QStringLiteral("vortbidquenzalfyx"));
}
