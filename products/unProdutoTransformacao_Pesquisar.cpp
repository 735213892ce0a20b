// unProdutoTransformacao_Pesquisar: stock document lists and reversal.
#include "products/unProdutoTransformacao_Pesquisar.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uProdutoEstoque.h"
#include "products/uProdutosUi.h"
#include "products/unDmProduto.h"

#include <QBrush>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Lists the stock documents of one operation type for a company, shows the movements of the
// selected one in two grids and reverses it on request. The two constants supply the texts and
// movement types, and each derived dialog only passes its own to the shared base. Lista fills the
// document grid and fDocumentos in the same order, so a row number is the key to a document id.
// Selecting a row leads to MostraMovimentos, and a successful reversal runs Lista again.
const TdfmListaDocumentoEstoque::TConfiguracao TRANSFORMACAO{
    TIPO_OPERACAO_TRANSFORMACAO,
    "Transformação - Pesquisar",
    "L I S T A    DE    P R O D U T O S    T R A N S F O R M A D O S",
    "P R O D U T O S    T R A N S F O R M A D O",
    "S",
    "T R A N S F O R M A D O    E M",
    "E"};
// Production shows the "E" movements in the first grid and "S" in the second, the reverse of the
// transformation list; each letter must stay next to the title of its grid.
const TdfmListaDocumentoEstoque::TConfiguracao PRODUCAO{TIPO_OPERACAO_PRODUCAO,
                                                        "Lista de produções",
                                                        " L I S T A    DE    P R O D U Ç Õ E S",
                                                        "P R O D U T O S   A C A B A D O S",
                                                        "E",
                                                        "M A T É R I A S    P R I M A S ",
                                                        "S"};

} // namespace

TdfmListaDocumentoEstoque::TdfmListaDocumentoEstoque(const TConfiguracao &c, int idEmpresa, QWidget *parent)
    : QDialog(parent), localID_EMPRESA(idEmpresa), fConf(c)
{
    // The texts carry accents and are decoded as UTF-8; the movement types are plain ASCII
    // letters, so fromLatin1 is enough for them in MostraMovimentos.
    setWindowTitle(QString::fromUtf8(c.caption));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QString::fromUtf8(c.titulo), this));
    grdDocumentos = NovaGrade(this, {QStringLiteral("Documento"), QStringLiteral("Operação"), QStringLiteral("Usuário"),
                                     QStringLiteral("Emissão"), QStringLiteral("Situação")});
    layout->addWidget(grdDocumentos, 2);
    const QStringList colunas{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                              QStringLiteral("Quantidade"), QStringLiteral("Data/Hora")};
    layout->addWidget(Negrito(QString::fromUtf8(c.primeiraGrade), this));
    grdPrimeira = NovaGrade(this, colunas);
    layout->addWidget(grdPrimeira, 1);
    layout->addWidget(Negrito(QString::fromUtf8(c.segundaGrade), this));
    grdSegunda = NovaGrade(this, colunas);
    layout->addWidget(grdSegunda, 1);
    for (QTableWidget *g : {grdDocumentos, grdPrimeira, grdSegunda})
        g->setColumnWidth(1, 300);
    auto *botoes = new QHBoxLayout;
    btnEstornar = new QPushButton(QStringLiteral("&Estornar"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(btnEstornar);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(900, 640);
    PedeMotivo = [this](QString &motivo) {
        bool ok = false;
        motivo = QInputDialog::getText(this, QStringLiteral("Estorno"), QStringLiteral("Motivo do estorno"),
                                       QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    // This also fires when only the column changes, so moving sideways in a row loads the same
    // movements again. It is connected before the first Lista, which relies on it for later
    // selections.
    connect(grdDocumentos, &QTableWidget::currentCellChanged, this, [this] { MostraMovimentos(); });
    connect(btnEstornar, &QPushButton::clicked, this, &TdfmListaDocumentoEstoque::btnEstornarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    Lista();
}

void TdfmListaDocumentoEstoque::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    EnterComoTabNoDialogo(this);
}

int TdfmListaDocumentoEstoque::documentoAtual() const
{
    const int linha = grdDocumentos->currentRow();
    // currentRow is -1 when nothing is selected; that and an index beyond the list both give 0,
    // which callers take as no document.
    return linha >= 0 && linha < fDocumentos.size() ? fDocumentos[linha] : 0;
}

void TdfmListaDocumentoEstoque::Lista()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde...carregando"));
    try
    {
        // The query runs before anything is cleared, so if it raises, the previous list and its
        // ids stay on screen.
        const TDBResult r = ModuloProduto().DocumentosEstoque(localID_EMPRESA, fConf.tipoOperacao);
        fDocumentos.clear();
        // Emptying the grid can change the current cell. With signals blocked, MostraMovimentos
        // does not run while rows and fDocumentos are out of step.
        grdDocumentos->blockSignals(true);
        grdDocumentos->setRowCount(0);
        for (int i = 0; i < r.rows.size(); ++i)
        {
            fDocumentos << r.integer(i, QStringLiteral("id"));
            const bool cancelado = r.boolean(i, QStringLiteral("doc_cancelado"));
            AdicionaLinha(grdDocumentos,
                          {r.text(i, QStringLiteral("doc_numero")), r.text(i, QStringLiteral("ope_descricao")),
                           r.text(i, QStringLiteral("pes_nome")),
                           r.date(i, QStringLiteral("emissao")).toString(QStringLiteral("dd/MM/yyyy")),
                           cancelado ? QStringLiteral("Cancelado") : QStringLiteral("Processado")});
            grdDocumentos->item(grdDocumentos->rowCount() - 1, 4)
                ->setForeground(QBrush(cancelado ? Qt::red : Qt::darkGreen));
        }
        grdDocumentos->blockSignals(false);
        if (!fDocumentos.isEmpty())
            grdDocumentos->setCurrentCell(0, 0);
        // Selecting row 0 already triggers a load through the signal; this call covers the empty
        // list, where no cell is selected and the movement grids must be filled for document 0.
        MostraMovimentos();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmListaDocumentoEstoque::MostraMovimentos()
{
    const int doc = documentoAtual();
    auto preenche = [doc](QTableWidget *g, const char *tipo) {
        PreencheGrade(g, ModuloProduto().MovimentosDocumento(doc, QString::fromLatin1(tipo)));
    };
    try
    {
        preenche(grdPrimeira, fConf.primeiroTipo);
        preenche(grdSegunda, fConf.segundoTipo);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

void TdfmListaDocumentoEstoque::btnEstornarClick()
{
    const int doc = documentoAtual();
    if (doc == 0)
        return;
    try
    {
        // A document already reversed is refused before any question.
        const QString antes = EstornaDocumentoEstoque(doc, fConf.tipoOperacao, QString(), DM->getUserID());
        // The first call goes out with an empty reason, so this text means that only the reason is
        // lacking. Any other answer is shown and ends the reversal. The comparison is literal: the
        // wording must match the routine's exactly.
        if (antes != QStringLiteral("Motivo é obrigatório"))
        {
            Mensagem(antes, MsgInformation);
            return;
        }
        QString motivo;
        // Cancelling the box and typing only spaces end the same way, with nothing reversed.
        if (!PedeMotivo(motivo) || motivo.trimmed().isEmpty())
        {
            Mensagem(QStringLiteral("Motivo é obrigatório"), MsgInformation);
            return;
        }
        if (Mensagem(QStringLiteral("Estornar esse documento ?"), MsgQuestion) != mrYes)
            return;
        const QString r = EstornaDocumentoEstoque(doc, fConf.tipoOperacao, motivo, DM->getUserID());
        // An empty answer means success; any text is the reason for refusal.
        if (!r.isEmpty())
        {
            Mensagem(r, MsgInformation);
            return;
        }
        Mensagem(QStringLiteral("Estornado com sucesso."), MsgInformation);
        // Reloading updates the status column, and the selection goes back to the first row.
        Lista();
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
}

TdfmProdutoTransformacao_Pesquisar::TdfmProdutoTransformacao_Pesquisar(int idEmpresa, QWidget *parent)
    : TdfmListaDocumentoEstoque(TRANSFORMACAO, idEmpresa, parent)
{
    // The base constructor has already built the window and loaded the list by the time the name
    // is set.
    setObjectName(QStringLiteral("dfmProdutoTransformacao_Pesquisar"));
}

TdfmProdutoControleProducao_Listar::TdfmProdutoControleProducao_Listar(int idEmpresa, QWidget *parent)
    : TdfmListaDocumentoEstoque(PRODUCAO, idEmpresa, parent)
{
    setObjectName(QStringLiteral("dfmProdutoControleProducao_Listar"));
}
