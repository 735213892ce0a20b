// unListagemProdutosMonofasicos: single-phase products listing.
#include "products/unListagemProdutosMonofasicos.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "products/uMonofasico.h"
#include "products/unDmProduto.h"
#include "products/uProdutosUi.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TdfmListagemProdutosMonofasicos> dfmListagemProdutosMonofasicos;

QVector<TItemMonofasico> TdfmListagemProdutosMonofasicos::Detalhados(const QDate &inicio, const QDate &fim)
{
    // An item NCM that is not a number names no NCM row instead of failing the whole listing.
    const TDBResult r = ModuloProduto().auxLivre().exec(
        QStringLiteral(
            "SELECT dp.cprod, dp.xprod, dp.ncm, n.ncm_descricao, dp.cfop, COALESCE(dp.vuncom, 0) AS vuncom, "
            "COALESCE(dp.voutro, 0) AS voutro, COALESCE(dp.vfrete, 0) AS vfrete, COALESCE(ipi.vipi, 0) AS vipi, "
            "COALESCE(icms.vicmsst, 0) AS vicmsst, COALESCE(dp.vdesc, 0) AS vdesc, sum(COALESCE(dp.vprod, 0) + "
            "COALESCE(dp.voutro, 0) + COALESCE(dp.vfrete, 0) + COALESCE(ipi.vipi, 0) + COALESCE(icms.vicmsst, 0) - "
            "COALESCE(dp.vdesc, 0)) AS total FROM nfe JOIN nfe_ide ide ON "
            "ide.id_nfe = nfe.id JOIN nfe_det d ON d.id_nfe = nfe.id JOIN nfe_det_prod dp ON dp.id_nfe_det = d.id "
            "LEFT JOIN nfe_det_prod_icms icms ON icms.id_nfe_det_prod = dp.id LEFT JOIN nfe_det_prod_ipi ipi ON "
            "ipi.id_nfe_det_prod = dp.id LEFT JOIN ncm n ON n.id = CASE WHEN dp.ncm ~ '^[0-9]{1,9}$' THEN "
            "dp.ncm::integer END WHERE ide.demi >= :data_inicial AND ide.demi <= :data_final AND nfe.id_status = 1 "
            "AND nfe.id_operacao NOT IN (5, 6) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 3, 1, 5"),
        {{QStringLiteral("data_inicial"), inicio}, {QStringLiteral("data_final"), fim}});
    QVector<TItemMonofasico> itens;
    for (int linha = 0; linha < r.rows.size(); ++linha)
    {
        auto l = [&r, linha](const char *coluna) { return r.value(linha, QLatin1String(coluna)); };
        TItemMonofasico i;
        i.cprod = l("cprod").toString();
        i.xprod = l("xprod").toString();
        i.ncm = l("ncm").toString();
        i.ncmDescricao = l("ncm_descricao").toString();
        i.cfop = l("cfop").toString();
        i.vuncom = l("vuncom").toDouble();
        i.voutro = l("voutro").toDouble();
        i.vfrete = l("vfrete").toDouble();
        i.vipi = l("vipi").toDouble();
        i.vicmsst = l("vicmsst").toDouble();
        i.vdesc = l("vdesc").toDouble();
        i.total = l("total").toDouble();
        i.grupo = GrupoMonofasico(i.ncm);
        itens << i;
    }
    std::stable_sort(itens.begin(), itens.end(),
                     [](const TItemMonofasico &a, const TItemMonofasico &b) { return a.grupo > b.grupo; });
    return itens;
}

QVector<TItemMonofasico> TdfmListagemProdutosMonofasicos::Agrupados(const QVector<TItemMonofasico> &itens)
{
    QVector<TItemMonofasico> somas;
    for (const TItemMonofasico &i : itens)
    {
        auto it = std::find_if(somas.begin(), somas.end(), [&i](const TItemMonofasico &s) {
            return s.grupo == i.grupo && s.ncm == i.ncm && s.cfop == i.cfop;
        });
        if (it == somas.end())
        {
            TItemMonofasico s;
            s.grupo = i.grupo;
            s.ncm = i.ncm;
            s.cfop = i.cfop;
            somas << s;
            it = somas.end() - 1;
        }
        it->total += i.total;
    }
    return somas;
}

TdfmListagemProdutosMonofasicos::TdfmListagemProdutosMonofasicos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmListagemProdutosMonofasicos"));
    setWindowTitle(QStringLiteral("Listagem Produtos Monofásicos"));
    setAttribute(Qt::WA_DeleteOnClose);
    dfmListagemProdutosMonofasicos = this;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Negrito(QStringLiteral("Listagem Produtos Monofásicos"), this));
    auto *filtro = new QHBoxLayout;
    layout->addLayout(filtro);
    edInicio = new QDateEdit(QDate::currentDate(), this);
    edFim = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit *d : {edInicio, edFim})
        d->setCalendarPopup(true);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar (F10)"), this);
    filtro->addWidget(new QLabel(QStringLiteral("Emissão:"), this));
    filtro->addWidget(edInicio);
    filtro->addWidget(new QLabel(QStringLiteral("a"), this));
    filtro->addWidget(edFim);
    filtro->addWidget(btnBuscar);
    filtro->addStretch();
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmListagemProdutosMonofasicos::btnBuscarClick);
    auto *paginas = new QTabWidget(this);
    layout->addWidget(paginas, 1);
    grdDetalhados =
        NovaGrade(paginas, {QStringLiteral("Grupo NCM"), QStringLiteral("Código"), QStringLiteral("Produto"),
                            QStringLiteral("NCM"), QStringLiteral("Descrição NCM"), QStringLiteral("CFOP"),
                            QStringLiteral("Valor Unitário"), QStringLiteral("Valor Outro"),
                            QStringLiteral("Valor Frete"), QStringLiteral("Valor IPI"), QStringLiteral("Valor ICMS ST"),
                            QStringLiteral("Valor Desconto"), QStringLiteral("Valor Total")});
    grdAgrupados = NovaGrade(paginas, {QStringLiteral("Grupo NCM"), QStringLiteral("NCM"), QStringLiteral("CFOP"),
                                       QStringLiteral("Valor Total")});
    opcoes = new TOpcoesGrade(this, {grdDetalhados, grdAgrupados});
    const TImpressaoGradeProduto impressao{QStringLiteral("Listagem Saída de Produtos Monofásicos"),
                                           QStringLiteral("Impressão personalizada saída de produtos monofásicos"),
                                           QStringLiteral("Saida_Produtos_Monofasicos"),
                                           [] { return QStringLiteral("Documentos do tipo fiscal - Saída"); }};
    // Each page: its grid, the footer sum of "Valor Total" and the grid's export and print.
    const auto pagina = [&](QTableWidget *grade, QLabel *&total, const QString &titulo) {
        auto *w = new QWidget(paginas);
        auto *l = new QVBoxLayout(w);
        grade->setParent(w);
        l->addWidget(grade, 1);
        total = new QLabel(w);
        total->setAlignment(Qt::AlignRight);
        l->addWidget(total);
        l->addLayout(opcoes->botoes([grade] { return grade; }, impressao));
        paginas->addTab(w, titulo);
    };
    pagina(grdDetalhados, lblTotalDetalhados, QStringLiteral("Detalhados"));
    pagina(grdAgrupados, lblTotalAgrupados, QStringLiteral("Agrupados"));
    layout->addWidget(opcoes);
    mostraTotais(0);
    new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { btnBuscarClick(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
}

void TdfmListagemProdutosMonofasicos::btnBuscarClick()
{
    TAguarde aguarde(this, QStringLiteral("Aguarde... Gerando Dados..."));
    QVector<TItemMonofasico> itens;
    try
    {
        itens = Detalhados(edInicio->date(), edFim->date());
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao gerar a pesquisa dos dados ! Motivo... \r") + TextoErro(e),
                 MsgError);
        return;
    }
    const auto dinheiro = [](double v) { return TextoNumero(v, 2); };
    grdDetalhados->setRowCount(0);
    for (const TItemMonofasico &i : itens)
        AdicionaLinha(grdDetalhados, {i.grupo, i.cprod, i.xprod, i.ncm, i.ncmDescricao, i.cfop, TextoNumero(i.vuncom),
                                      dinheiro(i.voutro), dinheiro(i.vfrete), dinheiro(i.vipi), dinheiro(i.vicmsst),
                                      dinheiro(i.vdesc), dinheiro(i.total)});
    grdAgrupados->setRowCount(0);
    for (const TItemMonofasico &i : Agrupados(itens))
        AdicionaLinha(grdAgrupados, {i.grupo, i.ncm, i.cfop, dinheiro(i.total)});
    double total = 0;
    for (const TItemMonofasico &i : itens)
        total += i.total;
    mostraTotais(total);
}

void TdfmListagemProdutosMonofasicos::mostraTotais(double total)
{
    // Both pages hold the same items: one sum.
    for (QLabel *l : {lblTotalDetalhados, lblTotalAgrupados})
        l->setText(QStringLiteral("Valor Total: ") + TextoNumero(total, 2));
}
