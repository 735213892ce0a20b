// unRotinasProgramador: the data-repair window and its frame.
#include "admin/unRotinasProgramador.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

// Offers two pages of buttons, each running one database repair, after a question where one is
// defined, with a progress bar and a closing message. defineRotinas describes the repairs as data,
// montaBotoes turns each entry into a button, and a click passes through clica to Executa, which
// runs the entry's function on the auxiliary connection. The function reports back through
// progresso, which also handles pending window messages, so fExecutando bars a second run and the
// closing of the window until the current one ends. Two of the repairs are reached through hooks
// that the program fills from outside.
QPointer<TdfmRotinasProgramador> dfmRotinasProgramador;

namespace
{
const QString kProcedimentoOk = QStringLiteral("Procedimento concluído com sucesso.");
const QString kProcedimentoRealizado = QStringLiteral("Procedimento realizado com sucesso.");
const QString kLancamentoOk = QStringLiteral("Lançamento realizado com sucesso.");
// The failure texts end in a separator because Executa appends the error text straight after them.
const QString kFalhaLancamento = QStringLiteral("Falhar ao realizar lançamento..: ");
const QString kFalhaProcedimento = QStringLiteral("Falhar ao realizar o Procedimento...: ");
const QString kFalhaSolicitado = QStringLiteral("Falhar ao realizar o procedimento solicitado..: ");
const QString kFalhaProc = QStringLiteral("Falha ao realizar o Procedimento...: ");
const QString kDicaBarras = QStringLiteral("Arruma digito verificador do código de barras do cadastro de produto");

// Wraps a plain function in the callable type the table stores. Only the function pointer is
// captured, so the wrapper depends on no object's lifetime.
TExecutaRotina semContexto(void (*f)(TDBConnection &, const TProgressoRotina &))
{
    return [f](TDBConnection &c, const TProgressoRotina &p) { f(c, p); };
}

// A routine wired by the program, or the plain statement that it is not in this version.
TExecutaRotina ligada(TExecutaRotina &(*gancho)())
{
    return [gancho](TDBConnection &c, const TProgressoRotina &p) {
        // The hook is read at the click, not when the table is built, so it may be filled after
        // the window exists. While it is empty, the exception reaches Executa, which shows its
        // text after the entry's failure message.
        if (!gancho())
            throw std::runtime_error("Rotina não disponível nesta versão do sistema.");
        gancho()(c, p);
    };
}
} // namespace

// Holder of the routine behind Button5, empty until the program assigns one through the returned
// reference.
TExecutaRotina &TdfmRotinasProgramador::AgrupaProdutos()
{
    static TExecutaRotina f;
    return f;
}

// The same kind of holder for Button4. Being static, one assignment serves every window opened
// afterwards.
TExecutaRotina &TdfmRotinasProgramador::CorrigeSaidaNfe()
{
    static TExecutaRotina f;
    return f;
}

TdfmRotinasProgramador::TdfmRotinasProgramador(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmRotinasProgramador"));
    dfmRotinasProgramador = this;
    setWindowTitle(
        QStringLiteral("..:: | Rotinas Internas para correção. ***uso exclusivo da KIVO SISTEMAS*** | ::.."));
    // The table must be filled before montaBotoes walks it, and montaProgresso comes last so that
    // the bar sits below the pages.
    defineRotinas();
    auto *layout = new QVBoxLayout(this);
    montaBotoes(layout);
    montaProgresso(layout);
}

// Each repair: its button, caption, hint, page, question, messages and routine.
void TdfmRotinasProgramador::defineRotinas()
{
    using namespace RotinasProgramador;
    // The entries are positional, so their order must follow the fields of TRotinaProgramador. The
    // page indexes two-element arrays in montaBotoes and must be 0 or 1. The button name must be
    // unique, since clica runs the first entry that matches and botao searches by it. With an
    // empty question the run starts at the click, and with an empty failure text the message is
    // the error text alone.
    fRotinas = {
        {QStringLiteral("btnExtratoPessoa"), QStringLiteral("Extrato Nome Pessoa"),
         QStringLiteral("Corrige os nomes das pessoas nos extratos lançados até o momento da execução."), 0,
         QStringLiteral("Deseja realmente modificar as pessoas do extrato?"), false, kLancamentoOk, kFalhaLancamento,
         true, semContexto(CorrigeExtratoPessoa)},
        {QStringLiteral("btnExtratoConcilia"), QStringLiteral("Alterar Conciliação de Extratos"),
         QStringLiteral("Corrige lançamentos nos extratos, deixando todos os extratos com data conciliamento igual a "
                        "data de emissão."),
         0, QStringLiteral("Deseja realmente mudar as datas de conciliação?"), false, kLancamentoOk, kFalhaLancamento,
         true, semContexto(ConciliaExtratos)},
        {QStringLiteral("btnLote"), QStringLiteral("Voltar lote padrão produtos"),
         QStringLiteral("Volta para lote padrão de todos os produtos"), 0,
         QStringLiteral("Deseja realmente voltar o lote padrão de todos os produtos"), true, kProcedimentoRealizado,
         kFalhaSolicitado, true, semContexto(VoltaLotePadrao)},
        {QStringLiteral("Button1"),
         QStringLiteral("Preenche id_nfe_det_prod da produto_movimento das Entradas Fiscais"), QString(), 0,
         QStringLiteral("Deseja realmente preencher o campo id_nfe_det_prod da tabela movimento produto somente das "
                        "entradas fiscais "),
         true, kProcedimentoOk, QString(), false, semContexto(LigaEntradasNfe)},
        {QStringLiteral("btnArrumaBarrasEAN8"), QStringLiteral("Digito Verificador Código Barras EAN8"), kDicaBarras, 0,
         QStringLiteral("Deseja continuar com o ajuste nos códigos de barras."), false, kLancamentoOk, kFalhaLancamento,
         true, semContexto(CorrigeDigitoEAN8)},
        {QStringLiteral("btnArrumaBarrasEAN13"), QStringLiteral("Digito Verificador Código Barras EAN13"), kDicaBarras,
         0, QStringLiteral("Deseja continuar com o ajuste nos códigos de barras?"), false, kLancamentoOk,
         kFalhaLancamento, true, semContexto(CorrigeDigitoEAN13)},
        {QStringLiteral("btnInsereSaidaFiscal"), QStringLiteral("Insere movimentação fiscal de saida"), QString(), 0,
         QStringLiteral("Deseja realmente inserir movimentação fiscal de saida de todos os produtos"), true,
         kProcedimentoRealizado, kFalhaSolicitado, false,
         [this](TDBConnection &c, const TProgressoRotina &p) {
             // The inner callback keeps the last pair of ids the routine reported, so that Executa
             // can show them after a failure. They go to members because this lambda lives on in
             // the table and runs long after defineRotinas has returned.
             InsereSaidaFiscal(c, p, [this](int nfe, int item) {
                 fNfe = nfe;
                 fItem = item;
             });
         }},
        {QStringLiteral("btnRetiraNegativo"), QStringLiteral("Retira valores negativos do produto_movimento"),
         QString(), 0, QStringLiteral("Deseja realmente retirar valores negativos da tabela movimento produto "), true,
         kProcedimentoOk, kFalhaLancamento, false, semContexto(RetiraNegativos)},
        {QStringLiteral("btnStatusCancelada"),
         QStringLiteral("Atualiza status CANCELADA na tabela nfe referente a cancelamento de entrada"), QString(), 0,
         QStringLiteral("Deseja realmente atualizar status para CANCELADO referente aos documentos cancelados "), true,
         kProcedimentoOk, kFalhaLancamento, false, semContexto(AtualizaStatusCancelada)},
        {QStringLiteral("BtnAjustaLocalPadrao"), QStringLiteral("Confere Local Padrão Entrada"), QString(), 0,
         QStringLiteral("Deseja realmente conferir local padrão das entradas na tabela movimento produto "), true,
         kProcedimentoOk, kFalhaLancamento, false, semContexto(ConfereLocalPadraoEntrada)},
        {QStringLiteral("BtnLote2"), QStringLiteral("Confere id_produto no lote"),
         QStringLiteral("Confere id_produto no lote"), 0,
         QStringLiteral("Deseja realmente conferir id_produto no lote "), true, kProcedimentoRealizado,
         kFalhaSolicitado, true, semContexto(ConfereProdutoLote)},
        {QStringLiteral("BtnLote3"), QStringLiteral("Confere duplicidade no lote"),
         QStringLiteral("Confere duplicidade no lote"), 0,
         QStringLiteral("Deseja realmente conferir duplicidade no lote "), true, kProcedimentoRealizado,
         kFalhaSolicitado, true, semContexto(ConfereDuplicidadeLote)},
        {QStringLiteral("btnAtualizaSequenciaAgenda"), QStringLiteral("Atualiza Sequencia Agenda"),
         QStringLiteral("Atualiza a sequencia do horário na agenda"), 0,
         QStringLiteral("Deseja realmente Alterar sequência dos Horários da Agenda?"), false, kLancamentoOk,
         kFalhaLancamento, true, semContexto(AtualizaSequenciaAgenda)},
        {QStringLiteral("Button2"), QStringLiteral("coloca campo pes_pro_nome maiusculas"), QString(), 0, QString(),
         false, QStringLiteral("feito"), QString(), false, semContexto(NomesAnimaisMaiusculas)},
        {QStringLiteral("Button3"), QStringLiteral("Atualiza campo Sequencia parcela no receber"), QString(), 0,
         QStringLiteral("Deseja atualizar o campo da sequência das parcelas no Contas a Receber"), true,
         kProcedimentoOk, kFalhaProcedimento, false, semContexto(AtualizaSequenciaParcela)},
        {QStringLiteral("btnTributoProduto"), QStringLiteral("Atualiza Tipo do Tributo nos Produtos"), QString(), 0,
         QStringLiteral("Deseja atualizar o Tipo de Tributo nos Produtos ?"), true, kProcedimentoOk, kFalhaProc, false,
         semContexto(AtualizaTributoProdutos)},
        {QStringLiteral("Button4"),
         QStringLiteral("Corrige Data Hora Saida NFE emitida. Pega do XML armazenado na autorização"), QString(), 0,
         QString(), false, QStringLiteral("Corrigido"), QString(), false, ligada(&CorrigeSaidaNfe)},
        {QStringLiteral("btnCorrigeLancamentoRecontagem"), QStringLiteral("Corrige lançamento recontagem"), QString(),
         1, QStringLiteral("Deseja Ajustar Recontagem nos Produtos ?"), true, kProcedimentoOk, kFalhaProc, false,
         semContexto(CorrigeRecontagem)},
        // Grouped by barcode, as the caption says, and after a question: the run deletes products.
        {QStringLiteral("Button5"), QStringLiteral("Agrupa Produtos com Ean Repetida, mantendo o item mais Recente"),
         QString(), 1,
         QStringLiteral("Deseja realmente agrupar os produtos com código de barras repetido, mantendo o mais recente?"),
         true, QStringLiteral("Correção efetuada"), kFalhaProc, false, ligada(&AgrupaProdutos)},
        {QStringLiteral("Button6"), QStringLiteral("Corrige descrição dos produtos importados das NFes (Lorvan)"),
         QString(), 1,
         QStringLiteral("Deseja corrigir os Produtos novos que possuem \"CODIGO DE BARRA\" e \"CODIGO PRODUTO\" na "
                        "descrição?"),
         true, kProcedimentoOk, kFalhaProc, false, semContexto(CorrigeDescricaoImportada)},
    };
}

// One button per repair, two a row, on the page the repair names.
void TdfmRotinasProgramador::montaBotoes(QVBoxLayout *layout)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QGridLayout *grades[2];
    for (int i = 0; i < 2; ++i)
    {
        auto *pagina = new QWidget(PageControl1);
        pagina->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        grades[i] = new QGridLayout(pagina);
        PageControl1->addTab(pagina, pagina->objectName());
    }
    // Each page has its own counter, so the repairs of page 1 start at the top of their grid
    // although they come after those of page 0 in the table.
    int posicao[2] = {0, 0};
    for (const TRotinaProgramador &r : fRotinas)
    {
        auto *b = new QPushButton(r.titulo, PageControl1->widget(r.pagina));
        b->setObjectName(r.botao);
        b->setToolTip(r.dica);
        // n is the number of buttons already on the page: the fifth button has n = 4 and goes to
        // row 2, column 0, the sixth has n = 5 and goes to row 2, column 1.
        const int n = posicao[r.pagina]++;
        grades[r.pagina]->addWidget(b, n / 2, n % 2);
        // The lambda takes a copy of the name rather than a reference to the entry, so a click
        // does not depend on where the table's elements lie in memory.
        connect(b, &QPushButton::clicked, this, [this, nome = r.botao] { clica(nome); });
    }
    layout->addWidget(PageControl1);
}

// A name without an entry does nothing. Executa receives a reference into fRotinas, so the table
// must not be changed while a repair runs.
void TdfmRotinasProgramador::clica(const QString &botao)
{
    for (const TRotinaProgramador &r : fRotinas)
        if (r.botao == botao)
        {
            Executa(r);
            return;
        }
}

void TdfmRotinasProgramador::montaProgresso(QVBoxLayout *layout)
{
    pnlProgress = new QWidget(this);
    pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    auto *lp = new QVBoxLayout(pnlProgress);
    pProcessos = new QProgressBar(pnlProgress);
    pProcessos->setObjectName(QStringLiteral("pProcessos"));
    lp->addWidget(pProcessos);
    // Stays hidden except during a run; Executa shows it and hides it again on success and on
    // failure.
    pnlProgress->hide();
    layout->addWidget(pnlProgress);
}

TdfmRotinasProgramador::~TdfmRotinasProgramador() = default;

QPushButton *TdfmRotinasProgramador::botao(const QString &nome) const
{
    // Searches all descendants by object name, which montaBotoes sets from the table, and returns
    // null when there is no such button.
    return findChild<QPushButton *>(nome);
}

void TdfmRotinasProgramador::closeEvent(QCloseEvent *e)
{
    FormClose(e);
}

// The base class is named explicitly because calling the window's own closeEvent would lead
// straight back here.
void TdfmRotinasProgramador::FormClose(QCloseEvent *e)
{
    // The run walks rows between window messages: the window stays until it ends.
    if (fExecutando)
        e->ignore();
    else
        QWidget::closeEvent(e);
}

void TdfmRotinasProgramador::progresso(int posicao, int maximo)
{
    // A maximum of 0 or less gives the range 0 to 0, which Qt draws as a busy bar without a
    // percentage. The position is held within the range: progresso(12, 10) shows 10 and
    // progresso(-1, 10) shows 0.
    pProcessos->setRange(0, qMax(maximo, 0));
    pProcessos->setValue(qBound(0, posicao, qMax(maximo, 0)));
    // The routine occupies the window's thread, so without this call the bar would not repaint. It
    // also delivers clicks and close requests in the middle of a run, which is why the buttons are
    // disabled and fExecutando is tested in Executa and FormClose.
    QApplication::processEvents();
}

// Gives the auxiliary connection, opened when needed with the values of the main one and left open
// for the next run. Executa calls it inside its try block, so an exception raised while connecting
// is reported like a failed repair.
TDBConnection &ConexaoRotinas()
{
    TDBConnection &a = *DM->unConnAux;
    if (!a.connected())
    {
        a.assignConnectionValues(*DM->unConn);
        a.connect();
    }
    // Set on every call, even when the connection was already open, so that the mode does not
    // depend on what used it before.
    a.setAutoCommit(false);
    return a;
}

// Returns true only when the routine ended without an exception. A run already in progress, a
// question not answered with yes and a failure all return false, but only the failure shows an
// error.
bool TdfmRotinasProgramador::Executa(const TRotinaProgramador &r)
{
    if (fExecutando)
        return false;
    // This comes before any state is changed, so leaving here needs nothing restored.
    if (!r.pergunta.isEmpty() && Mensagem(r.pergunta, QStringLiteral("Atenção!"), MsgQuestion, lNao) != mrYes)
        return false;
    fExecutando = true;
    // Cleared so that a failure before the first reported item does not show ids left over from an
    // earlier run.
    fNfe = fItem = 0;
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(false);
    bool ok = false;
    QString erro;
    {
        // The optional ties the wait notice to this block: it is created only for entries that ask
        // for it, and it is gone before the closing messages appear.
        std::optional<TAguarde> aguarde;
        if (r.aguarde)
            aguarde.emplace(this, QStringLiteral("Aguarde... Realizando Procedimentos..."));
        // The bar shows as busy until the routine reports a position for the first time.
        pProcessos->setRange(0, 0);
        pProcessos->setValue(0);
        pnlProgress->show();
        // Stays null if ConexaoRotinas throws, which the handler checks before it disconnects.
        TDBConnection *c = nullptr;
        try
        {
            c = &ConexaoRotinas();
            r.executa(*c, [this](int posicao, int maximo) { progresso(posicao, maximo); });
            ok = true;
        }
        catch (const std::exception &e)
        {
            // The text is copied because the exception ends with this handler, while the message
            // waits until the panel is hidden and the buttons work again. Where the entry asks for
            // it the connection is closed too, and ConexaoRotinas opens it again for the next run.
            erro = TextoErro(e);
            if (c && r.fechaConexao)
                c->disconnect();
        }
        pProcessos->setRange(0, 100);
        pProcessos->setValue(0);
        pnlProgress->hide();
    }
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(true);
    // From here the window may be closed again, even while a closing message is still showing.
    fExecutando = false;
    if (ok)
    {
        Mensagem(r.sucesso, MsgInformation);
        return true;
    }
    Mensagem(r.falha + erro, MsgError);
    // A value above 0 means the routine had reported an item before it failed; the second message
    // then gives the ids where it stopped reporting.
    if (r.botao == QLatin1String("btnInsereSaidaFiscal") && fNfe > 0)
        Mensagem(QStringLiteral("Id Tabela NFe %1 *** Id Tabela Nfe_Det_Prod %2").arg(fNfe).arg(fItem), MsgError);
    return false;
}

void RegistraRotinasProgramador()
{
    RegistraJanela(QStringLiteral("TdfmRotinasProgramador"), [](QWidget *parent) -> QWidget * {
        // Tested each time a window is requested, not at registration, so a later change of
        // SuporteKivo takes effect. The caller gets null instead of a window when it is off.
        if (!SuporteKivo)
            return nullptr;
        return new TdfmRotinasProgramador(parent);
    });
}
