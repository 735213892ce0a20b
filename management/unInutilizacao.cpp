// unInutilizacao: the number-range voiding window.
#include "management/unInutilizacao.h"
#include "core/catalogues/uParametros.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBConnection.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "issuing/unDmNFE.h"
#include "management/uConsoleNfe.h"
#include "management/uNfeAvulsa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Turns a typed first and last number, a model and a company into one voiding request, held by a
// single placeholder document. The save handler checks the numbers, then the company, the
// permission, the numbers already in use and the user's answer, and writes only after these. What
// follows the write hangs on idNfe: if no request came out of it, the placeholder is discarded at
// the end of the handler. The global pointer names the open window, so that the console can bring
// it forward instead of making a second one.
QPointer<TdfmInutilizacao> dfmInutilizacao;

namespace
{
// Every placeholder of a range is numbered in series 1, for either model.
constexpr int kSerie = 1;
} // namespace

TdfmInutilizacao::TdfmInutilizacao(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmInutilizacao"));
    setWindowTitle(QStringLiteral("..:: | Inutilização de Numeros Notas Fiscais | ::.."));
    // Closing destroys the object, so a plain pointer to the window is not to be kept past
    // close(); the QPointer goes null with it.
    setAttribute(Qt::WA_DeleteOnClose);
    dfmInutilizacao = this;
    auto *v = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Manutenção de Inutilização de Notas Fiscais"), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    titulo->setFont(ft);
    v->addWidget(titulo);
    auto *f = new QFormLayout;
    auto *faixa = new QHBoxLayout;
    edNumero = new QLineEdit(this);
    edNumeroFinal = new QLineEdit(this);
    faixa->addWidget(edNumero);
    faixa->addWidget(new QLabel(QStringLiteral("á"), this));
    faixa->addWidget(edNumeroFinal);
    f->addRow(QStringLiteral("Numero:"), faixa);
    cmbModelo = new QComboBox(this);
    cmbModelo->addItems(
        {QStringLiteral("55 - Nota Fiscal Eletrônica"), QStringLiteral("65 - Cupom Fiscal Eletrônico")});
    cmbModelo->setCurrentIndex(0);
    f->addRow(QStringLiteral("Operação:"), cmbModelo);
    v->addLayout(f);
    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    v->addLayout(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmInutilizacao::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TdfmInutilizacao::btnFecharClick);
}

void TdfmInutilizacao::keyPressEvent(QKeyEvent *e)
{
    // Both keys go through click(), so they run the same slots as the mouse and do nothing while
    // the button is disabled.
    if (e->key() == Qt::Key_F4)
        btnSalvar->click();
    else if (e->key() == Qt::Key_Escape)
        btnFechar->click();
    else
        QWidget::keyPressEvent(e);
}

void TdfmInutilizacao::btnSalvarClick()
{
    // toInt clears the flag for empty text, for letters and for a value beyond the int range, so
    // these cases share one refusal.
    bool ok1 = false, ok2 = false;
    const int inicial = edNumero->text().trimmed().toInt(&ok1);
    const int final = edNumeroFinal->text().trimmed().toInt(&ok2);
    // Only the first number is compared with 1. A last number below it falls to the next test: 0
    // to 5 stops here, 5 to 0 stops there.
    if (!ok1 || !ok2 || inicial < 1)
    {
        Mensagem(QStringLiteral("Informe números inteiros positivos para a faixa de inutilização."), MsgInformation);
        return;
    }
    if (final < inicial)
    {
        Mensagem(QStringLiteral("O número final (%1) é menor que o inicial (%2): informe a faixa do menor para o "
                                "maior número.")
                     .arg(final)
                     .arg(inicial),
                 MsgInformation);
        edNumeroFinal->setFocus();
        return;
    }
    // The model goes by position: index 1 is the 65 entry added second in the constructor.
    // Reordering those entries would void numbers of the other model.
    const bool nfce = cmbModelo->currentIndex() == 1;
    const QString modelo = nfce ? QStringLiteral("65") : QStringLiteral("55");
    int empresa = 0;
    QString codigo, nome;
    // A cancelled search leaves empresa at 0 and a code that is not a number converts to 0, so the
    // test below covers both.
    if (PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); }, codigo, nome, this))
        empresa = codigo.toInt();
    if (empresa < 1)
    {
        Mensagem(QStringLiteral("Empresa não selecionada."), MsgInformation);
        return;
    }
    if (!PermissaoConcedida(PERM_DOCUMENTOS_FISCAIS_NFE_GERENCIAL_INUTILIZACAO))
        return;
    // One request voids the whole range at the authority, so the range gets one placeholder document (numbered
    // with its first number) carrying one request: one per number would send the same range once per number.
    int idNfe = 0;
    try
    {
        // A number a document already holds, or an earlier voiding covers, is not a gap: voiding it would
        // contradict that document at the authority. Asked before the question, and decided again under the
        // series' lock when the range is written.
        const auto emUso = [] {
            Mensagem(QStringLiteral("Esta numeração já esta sendo utilizada, não é possível fazer inutilização "
                                    "nesta opção"),
                     MsgInformation);
        };
        if (FaixaEmUso(*DM->unConn, empresa, modelo, kSerie, inicial, final) > 0)
        {
            emUso();
            return;
        }
        // The wording serves two sentences: 10 to 12 gives "os números 10 a 12" in the question
        // and, behind the "d" of the final notice, "dos números 10 a 12".
        const QString faixa = inicial == final ? QStringLiteral("o número %1").arg(inicial)
                                               : QStringLiteral("os números %1 a %2").arg(inicial).arg(final);
        if (Mensagem(QStringLiteral("Inutilizar %1 do modelo %2, série %3?").arg(faixa, modelo).arg(kSerie),
                     QStringLiteral("Inutilização"), MsgQuestion, lNao) != mrYes)
            return;
        TNfeAvulsa a;
        a.idEmpresa = empresa;
        a.idPessoaEndereco = 1;
        a.idOperacao = nfce ? 13 : 9;
        a.modelo = modelo;
        a.serie = kSerie;
        a.nnf = inicial;
        a.tpamb = ParametroInt(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, empresa).value_or(0);
        // The id lives outside the try, so the cleanup below still knows the placeholder when a
        // later call throws. A 0 means that nothing was written and the numbers are taken.
        idNfe = GravaFaixaInutilizada(*DM->unConn, a, final);
        if (idNfe == 0)
        {
            emUso();
            return;
        }
        const int status = StatusNfe(*DM->unConn, idNfe);
        if (status != stnEdicao && status != stnRejeitada)
            Mensagem(QStringLiteral("Inutilização não permitida para o status atual do documento fiscal!"),
                     QStringLiteral("Inutilização não permitida!"), MsgInformation, lSim);
        else
            DmNfe->GerarInutilizacao(idNfe, inicial, final);
        // Success is judged by the stored request, since the status test above may have skipped
        // the call that makes it. This return is what keeps the placeholder.
        if (TemPedidoInutilizacao(*DM->unConn, idNfe))
        {
            AvisoGravado(QStringLiteral("Inutilização d%1 na fila para envio.").arg(faixa));
            return;
        }
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
    // A placeholder without its request would stay in edition as a document of that number.
    if (idNfe > 0)
    {
        try
        {
            DescartaNfeAvulsa(*DM->unConn, idNfe);
        }
        catch (const std::exception &e)
        {
            Mensagem(TextoErro(e), MsgError);
        }
    }
}

void TdfmInutilizacao::btnFecharClick()
{
    close();
}

void TdfmInutilizacao::closeEvent(QCloseEvent *e)
{
    // The base class may leave the event ignored; the global is let go only for a close that
    // really happens.
    QWidget::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

void TdfmInutilizacao::FormClose()
{
    // Another instance may have taken the global over since, and its pointer must survive this
    // one's closing.
    if (dfmInutilizacao == this)
        dfmInutilizacao = nullptr;
}
