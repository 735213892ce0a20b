// unDmNfePergunta: the questions and messages of the NF-e issuing data module, asked through an interface so
// that no routine of the module opens a window: KivoZunt answers with a window, the monitor and the tests with
// TPerguntaNfeRegistro, which takes each question's default and logs every text. Log lines that are no message
// go to the standard error output unless the prompt keeps a log of its own.
#pragma once

#include <QDebug>
#include <QString>
#include <QStringList>

#include <functional>

class TPerguntaNfe
{
public:
    enum TTipoMensagem
    {
        tmInformacao,
        tmAviso,
        tmErro
    };
    virtual ~TPerguntaNfe() = default;
    // A yes/no question; `padraoSim` is the default button. True for "yes".
    virtual bool Pergunta(const QString &titulo, const QString &texto, bool padraoSim) = 0;
    virtual void Mensagem(const QString &titulo, const QString &texto, TTipoMensagem tipo) = 0;
    // A line for the log only, never a window: what the module did in place of a setting it could not follow.
    virtual void Log(const QString &linha) { qInfo("%s", qUtf8Printable(linha)); }
};

// Answers every question with its default and keeps one line per question or message; `saida`, when set,
// receives each line as well (the monitor's general log).
class TPerguntaNfeRegistro : public TPerguntaNfe
{
public:
    explicit TPerguntaNfeRegistro(std::function<void(const QString &)> saida = {}) : fSaida(std::move(saida)) {}

    bool Pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        registra(QStringLiteral("PERGUNTA: %1 - %2 => %3")
                     .arg(titulo, texto, padraoSim ? QStringLiteral("Sim") : QStringLiteral("Não")));
        return padraoSim;
    }
    void Mensagem(const QString &titulo, const QString &texto, TTipoMensagem tipo) override
    {
        static const char *const prefixos[] = {"INFORMAÇÃO", "AVISO", "ERRO"};
        registra(QStringLiteral("%1: %2 - %3").arg(QString::fromUtf8(prefixos[tipo]), titulo, texto));
    }
    // Log lines are kept apart from the questions and messages.
    void Log(const QString &linha) override
    {
        fLogs << linha;
        if (fSaida)
            fSaida(linha);
    }
    const QStringList &Registro() const { return fRegistro; }
    const QStringList &Logs() const { return fLogs; }
    void Limpa()
    {
        fRegistro.clear();
        fLogs.clear();
    }

private:
    void registra(const QString &linha)
    {
        fRegistro << linha;
        if (fSaida)
            fSaida(linha);
    }
    std::function<void(const QString &)> fSaida;
    QStringList fRegistro, fLogs;
};
