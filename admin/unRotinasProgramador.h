// unRotinasProgramador: the window of the support staff's data repairs (global dfmRotinasProgramador), one button
// per routine of uRotinasProgramador, offered only in support mode.
//
// Every routine runs in the same frame: its question (default Não), the wait panel where it has one, the
// auxiliary connection free of any open work, the progress bar, one transaction, then its success message or its
// lead-in with the failure's text and nothing of the run left. No second routine starts while one runs.
#pragma once

#include "admin/uRotinasProgramador.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

struct TRotinaProgramador
{
    QString botao, titulo, dica;
    int pagina = 0;
    QString pergunta; // empty: the routine runs at once
    bool aguarde = false;
    QString sucesso, falha;
    bool fechaConexao = false; // the auxiliary connection is closed after a failure
    TExecutaRotina executa;
};

class TdfmRotinasProgramador : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmRotinasProgramador(QWidget *parent = nullptr);
    ~TdfmRotinasProgramador() override;

    // The routines that need units this folder may not link (the product merge, the NF-e reader); the program
    // wires them. An empty one says plainly that it is not available.
    static TExecutaRotina &AgrupaProdutos();
    static TExecutaRotina &CorrigeSaidaNfe();

    QTabWidget *PageControl1;
    QWidget *pnlProgress;
    QProgressBar *pProcessos;

    QPushButton *botao(const QString &nome) const;
    const QVector<TRotinaProgramador> &rotinas() const { return fRotinas; }
    // The frame; true when the routine ran to its end.
    bool Executa(const TRotinaProgramador &r);
    bool emExecucao() const { return fExecutando; }

    // The buttons' handlers: each runs its routine in the frame.
    void btnExtratoPessoaClick() { clica(QStringLiteral("btnExtratoPessoa")); }
    void btnExtratoConciliaClick() { clica(QStringLiteral("btnExtratoConcilia")); }
    void btnLoteClick() { clica(QStringLiteral("btnLote")); }
    void Button1Click() { clica(QStringLiteral("Button1")); }
    void btnArrumaBarrasEAN8Click() { clica(QStringLiteral("btnArrumaBarrasEAN8")); }
    void btnArrumaBarrasEAN13Click() { clica(QStringLiteral("btnArrumaBarrasEAN13")); }
    void btnInsereSaidaFiscalClick() { clica(QStringLiteral("btnInsereSaidaFiscal")); }
    void btnRetiraNegativoClick() { clica(QStringLiteral("btnRetiraNegativo")); }
    void btnStatusCanceladaClick() { clica(QStringLiteral("btnStatusCancelada")); }
    void BtnAjustaLocalPadraoClick() { clica(QStringLiteral("BtnAjustaLocalPadrao")); }
    void BtnLote2Click() { clica(QStringLiteral("BtnLote2")); }
    void BtnLote3Click() { clica(QStringLiteral("BtnLote3")); }
    void btnAtualizaSequenciaAgendaClick() { clica(QStringLiteral("btnAtualizaSequenciaAgenda")); }
    void Button2Click() { clica(QStringLiteral("Button2")); }
    void Button3Click() { clica(QStringLiteral("Button3")); }
    void btnTributoProdutoClick() { clica(QStringLiteral("btnTributoProduto")); }
    void Button4Click() { clica(QStringLiteral("Button4")); }
    void btnCorrigeLancamentoRecontagemClick() { clica(QStringLiteral("btnCorrigeLancamentoRecontagem")); }
    void Button5Click() { clica(QStringLiteral("Button5")); }
    void Button6Click() { clica(QStringLiteral("Button6")); }

public:
    // A run in progress keeps the window open.
    void FormClose(QCloseEvent *e);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void defineRotinas();
    void montaBotoes(QVBoxLayout *layout);
    void montaProgresso(QVBoxLayout *layout);
    void progresso(int posicao, int maximo);
    void clica(const QString &botao);

    QVector<TRotinaProgramador> fRotinas;
    bool fExecutando = false;
    int fNfe = 0, fItem = 0;
};

// The auxiliary connection of the data module, connected with the main one's values and free of open work: what
// another window left open there is committed first, so that a routine's transaction begins with it.
TDBConnection &ConexaoRotinas();

// The window opens in support mode only; elsewhere the factory refuses and nothing is created.
void RegistraRotinasProgramador();

extern QPointer<TdfmRotinasProgramador> dfmRotinasProgramador;
