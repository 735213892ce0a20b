// uParametro: the workstation settings of kivozunt.ini beside the program (TParametro), the password scrambler
// and the installation settings that hold the built-in secrets.
//
// Every property opens the file, reads or writes one key and lets it go: nothing is cached, so a value written
// by another program is seen at the next read.
#pragma once

#include "core/uIniFile.h"

#include <memory>

// Password scrambler: seven rounds of XOR with the characters of the key; its own inverse.
QString EnDeCrypt(const QString &text);
// The key of the scrambler; the same in every program that reads the file.
QString ChaveCriptografia();

// On-disk form of a scrambled password: printable ASCII stays, anything else (control characters, line
// breaks, blanks, high characters) and '%' become "%XXXX" with the character's 16-bit code, so every byte the
// scrambler yields survives the file. A value written without escapes reads as it is.
QString EscapeIniValue(const QString &raw);
QString UnescapeIniValue(const QString &stored);

// Folder of the running program; kivozunt.ini lives there. Tests may point it elsewhere.
QString PastaPrograma();
void setPastaPrograma(const QString &folder);
// The data folder: the official lists the structure run loads and the published files the programs read (the
// IBPT table); key PastaDados of [BancoDados], by default the folder "dados" beside the program.
QString PastaDadosReferencia();

class TParametro
{
public:
    TParametro();

    static QString ArquivoIni(); // full path of kivozunt.ini
    std::unique_ptr<TIniFile> getArquivoIni() const;

    QString CON_BANCO() const;
    void setCON_BANCO(const QString &v);
    QString CON_HOSTNAME() const;
    void setCON_HOSTNAME(const QString &v);
    QString CON_USUARIO() const;
    void setCON_USUARIO(const QString &v);
    QString CON_SENHA() const { return getCON_Senha(); }
    void setCON_SENHA(const QString &v) { setCON_Senha(v); }
    QString getCON_Senha() const;        // unscrambled with EnDeCrypt
    void setCON_Senha(const QString &v); // stored scrambled with EnDeCrypt
    int CON_PORTA() const;               // 5432 when absent or not a number
    void setCON_PORTA(int v);
    bool CON_KIVO() const;                // support mode
    bool CON_KIVODESENVOLVIMENTO() const; // developer mode

    QString IMAGEM_DESKTOP() const;
    QString IMAGEM_DESKTOP_POSICAO() const;
    QString EQUI_IMPRESSORA_CODEBAR() const;
    QString EQUI_BALANCARETAGUARDA() const;
    QString EQUI_BALANCA_CHECKOUT() const;
    QString EQUI_BALANCA_CHECKOUT_PORTA() const;
    QString EQUI_PASTAEXPORTACAOBALANCA() const;
    QString EQUI_PASTAPROGRAMABALANCA() const;
    QString CNF_IMPRESSORA() const;
    bool CNF_SELECIONAR_IMPRESSORA() const;

    int iCodigoEmpresa = 1;
    void setEmpresa(int iCodigo) { iCodigoEmpresa = iCodigo; }

    // Keys that windows read and write directly ("Impressoras", "Importação XML").
    QString lerChave(const QString &secao, const QString &chave, const QString &padrao = QString()) const;
    void gravarChave(const QString &secao, const QString &chave, const QString &valor);

private:
    QString read(const char *section, const char *key, const QString &def) const;
    void write(const char *section, const char *key, const QString &value);
};

// Installation settings: the built-in secrets and names are settings of section "Instalacao" of the same file,
// with the system's values as defaults. None of them is ever logged or shown.
namespace Instalacao
{
QString SenhaPadraoAdministrador(); // administrator password of a new installation: its own, else the connection's
QString SenhaPadraoUsuario();       // password of a new user
QString ValorModoSuporte();         // value of key KIVO that turns support mode on
QString NomeProduto();              // the product's display name
QString EmailSuporte();             // the default support mailbox (parameters 86 and 88)
QString HostEmailSuporte();         // its SMTP host (parameter 87)
QString SenhaPadraoEmail();         // its password (parameter 89)
} // namespace Instalacao
