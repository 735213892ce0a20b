// unExecutavel: the update copier's window TdfmExecutavel. Every tick of Timer1 is one attempt to put the new
// executable in place; the first that succeeds starts it by its absolute path, and ten failures give up with a
// warning. A signature that does not verify ends the copier at once with a message, nothing copied, and the
// installed program started again.
#pragma once

#include "copier/uCopiaVerificada.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

// The animated picture: an arc that turns, drawn by the window itself (200 x 200).
class TAnimacaoCopia : public QWidget
{
    Q_OBJECT
public:
    explicit TAnimacaoCopia(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {200, 200}; }
    bool animando() const { return fTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QTimer fTimer;
    int fAngulo = 0;
};

class TdfmExecutavel : public QWidget
{
    Q_OBJECT
public:
    // Exit codes of the program.
    enum : int
    {
        saiCopiou = 0,
        saiAssinaturaInvalida = 2,
        saiDesistiu = 3,
        saiFalhaAoIniciar = 4
    };

    TdfmExecutavel(const QString &origem, const TConfigCopiador &config, const QString &pastaPropria,
                   QWidget *parent = nullptr);

    QTimer *Timer1 = nullptr;
    QPlainTextEdit *Memo = nullptr;
    TAnimacaoCopia *Animacao = nullptr;

    int tentativas() const { return Timer1->property("Tag").toInt(); }

signals:
    // The program's end, with its exit code.
    void Terminou(int codigo);

private slots:
    void Timer1Timer();

private:
    void FormCreate();
    void termina(int codigo);
    void recusa(const QString &destino, const QString &motivo);

    QString fOrigem;
    QString fPastaPropria;
    TConfigCopiador fConfig;
};
