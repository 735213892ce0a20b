// unListagemNfe_Nfce: fiscal movement listing.
#include "products/unListagemNfe_Nfce.h"

#include "core/uMensagem.h"
#include "products/uProdutosUi.h"
#include "products/uDadosRelatoriosEstoque.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Shows the fiscal movement of a date range in one grid that can be searched, exported and
// printed. The column list defined here drives both the building of the grid and its filling, so
// titles and data share one order. A search, started by the button or F10, passes the two dates to
// MovimentoFiscal and hands the result to PreencheGrade. The constructor creates every widget the
// handlers use, and no search runs until the user asks for one.
const QVector<TColunaGrade> &colunas()
{
    // Built on the first call and shared by reference afterwards. Each entry pairs a field name of
    // the result with its title, so a field renamed in the query must be renamed here too. Moving
    // an entry moves the column and its data together, because no other place in this unit relies
    // on a column number.
    static const QVector<TColunaGrade> c{{"entrada_saida", "Entrada/Saída"},
                                         {"numero", "Número da Nota Fiscal"},
                                         {"serie", "Série"},
                                         {"chave", "Chave de Acesso"},
                                         {"natureza", "Natureza da Operação"},
                                         {"razao_emitente", "Razão Social | Emitente"},
                                         {"cnpj_emitente", "CNPJ | Emitente"},
                                         {"ie_emitente", "IE | Emitente"},
                                         {"razao_destinatario", "Razão Social | Destinatário"},
                                         {"cnpj_destinatario", "CNPJ | Destinatário"},
                                         {"endereco_destinatario", " Endereço | Destinatário"},
                                         {"cidade_destinatario", " Cidade | Destinatário"},
                                         {"estado_destinatario", " Estado | Destinatário"},
                                         {"cep_destinatario", "CEP | Destinatário"},
                                         {"fone_destinatario", " Fone/Fax | Destinatário"},
                                         {"data_emissao", "Data de Emissão"},
                                         {"data_entrada_saida", "Data de Entrada/Saída"},
                                         {"codigo_produto", "Código do produto"},
                                         {"descricao_produto", "Descrição do produto"},
                                         {"ncm", "NCM/SH"},
                                         {"cfop", "CFOP"},
                                         {"unidade", "Unidade"},
                                         {"quantidade", "Quantidade", 4},
                                         {"valor_unitario", "Valor unitário", 4},
                                         {"valor_total", "Valor total", 2},
                                         {"dados_adicionais", "Dados adicionais"}};
    return c;
}
} // namespace

// Builds the window from top to bottom: title, filter row, grid, then the grid's options and its
// export buttons. Widgets get this window as parent, so Qt destroys them with it.
TdfmListagemNfe_Nfce::TdfmListagemNfe_Nfce(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmListagemNfe_Nfce"));
    setWindowTitle(QStringLiteral("Listagem Nfe/NFce"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("Movimento Fiscal"), this));
    auto *topo = new QHBoxLayout;
    // Both dates start at today, so a search run without touching them covers the current day
    // only.
    edInicial = new QDateEdit(QDate::currentDate(), this);
    edFinal = new QDateEdit(QDate::currentDate(), this);
    topo->addWidget(new QLabel(QStringLiteral("Emissão:"), this));
    for (QDateEdit *e : {edInicial, edFinal})
    {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        topo->addWidget(e);
    }
    // Two choices the listing offers but does not apply: every field and both directions are always listed.
    cbCampos = new QComboBox(this);
    cbCampos->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cbEntradaSaida = new QComboBox(this);
    cbEntradaSaida->addItems({QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")});
    topo->addWidget(new QLabel(QStringLiteral("Opções de Campos Pré-Definidos"), this));
    topo->addWidget(cbCampos);
    topo->addWidget(new QLabel(QStringLiteral("Entrada e/ou Saida :"), this));
    topo->addWidget(cbEntradaSaida);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    topo->addWidget(btnBuscar);
    topo->addStretch();
    topo->addWidget(btnFechar);
    layout->addLayout(topo);
    // The grid takes its headers from the same list that btnBuscarClick passes to PreencheGrade;
    // two different lists would put values under the wrong titles.
    grdMovimento = NovaGrade(this, colunas());
    layout->addWidget(grdMovimento, 1);
    // Must come after the grid exists, since it receives the grid's pointer, and before the botoes
    // call below, which goes through this object.
    opcoes = new TOpcoesGrade(this, {grdMovimento});
    layout->addWidget(opcoes);
    layout->addLayout(
        opcoes->botoes([this] { return grdMovimento; },
                       {QStringLiteral("Planilha Ministério da Agricultura - Movimento Fiscal"),
                        QStringLiteral("Impressão personalizada movimento fiscal"), QStringLiteral("Movimento_fiscal"),
                        [] { return QStringLiteral("Documentos do tipo fiscal"); }}));
    resize(1200, 640);
    // The click signal ignores the returned bool; the result serves direct callers.
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmListagemNfe_Nfce::btnBuscarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

// Reads the dates at the moment of the search and refills the grid. Failures are reported here in
// a message and turned into false, so an error derived from std::exception does not reach the
// caller.
bool TdfmListagemNfe_Nfce::btnBuscarClick()
{
    // A local object, so it lasts until the method returns by either path, which includes the time
    // the error message is open.
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gerando Dados..."));
    try
    {
        // The query is evaluated before PreencheGrade starts. If it throws, the grid has not been
        // touched and still shows the rows of the previous search.
        PreencheGrade(grdMovimento, MovimentoFiscal(edInicial->date(), edFinal->date()), colunas());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao gerar a pesquisa dos dados ! Motivo... \r") + TextoErro(e),
                 MsgError);
        return false;
    }
    return true;
}

// The base class handles the event first, then the cursor goes to the start date, so the period
// can be typed at once.
void TdfmListagemNfe_Nfce::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    edInicial->setFocus();
}

// Receives the keys that the focused child did not consume. Escape closes and F10 searches like
// the button; other keys go on to the base class, without which they would be swallowed here.
void TdfmListagemNfe_Nfce::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else if (e->key() == Qt::Key_F10)
        btnBuscarClick();
    else
        QWidget::keyPressEvent(e);
}
