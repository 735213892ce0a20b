// unEtiquetaTermica: label printing window.
#include "products/unEtiquetaTermica.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "devices/ZOVaETQ.h"
#include "products/uDadosEtiquetas.h"
#include "products/uProdutosUi.h"
#include "products/unRelatoriosProduto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

// Prints product labels from a list kept by the base window, in one of three ways: EPL2 commands,
// an Argox printer or a laser sheet report. The models are loaded into fModelos and the combo box
// in the same order, and the chosen row decides the column count, the nutrition label and the
// sheet report. Showing the window reloads the models and applies the configured defaults. The two
// label printer paths share the single ZOVaETQ1() object and the options from opcoes(), while the
// laser path fills the shared report dataset and displays the finished report.
QPointer<TdfmEtiquetaTermica> dfmEtiquetaTermica;

namespace
{
// The model whose labels are the PPLA nutrition label, one across.
const QString kModeloNutricao = QStringLiteral("1 Coluna  : 11cm X 7,5cm");

// The laser sheet report of a model; 0 for a model that is not a sheet.
int relatorioDaFolha(const QString &modelo)
{
    // The match is on the full model text, case and spaces included, so renaming a model in the
    // database alone cuts it off from its sheet.
    for (int id : {51, 52, 76, 78, 90, 95})
        if (const auto f = FolhaEtiqueta(id); f && f->modelo == modelo)
            return id;
    return 0;
}
} // namespace

TZOVaETQ &ZOVaETQ1()
{
    static TZOVaETQ etq;
    // The initialiser of this static runs once, on the first call, and that is what limits the
    // setup to one time. Callers share the object, so a setting changed by one of them is still
    // there for the next.
    static const bool configurado = [] {
        etq.setModelo(etqPpla);
        etq.setAvanco(126);
        return true;
    }();
    Q_UNUSED(configurado);
    return etq;
}

std::function<bool(QWidget *, QString &)> &TdfmEtiquetaTermica::PerguntaPosicao()
{
    // Returned by reference so that the question can be replaced by another function, for instance
    // one that answers without a dialog. False means cancelled, and the text is then not to be
    // used.
    static std::function<bool(QWidget *, QString &)> pergunta = [](QWidget *pai, QString &posicao) {
        bool ok = false;
        posicao = QInputDialog::getText(pai, QStringLiteral("Posição da Etiqueta"),
                                        QStringLiteral("Digite a posição da primeira etiqueta :"), QLineEdit::Normal,
                                        QStringLiteral("1"), &ok);
        return ok;
    };
    return pergunta;
}

TdfmEtiquetaTermica::TdfmEtiquetaTermica(QWidget *parent) : TJanelaEtiquetas(parent, QStringLiteral("Quantidade"))
{
    setObjectName(QStringLiteral("dfmEtiquetaTermica"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
    dfmEtiquetaTermica = this;

    auto *modelo = new QHBoxLayout;
    modelo->addWidget(new QLabel(QStringLiteral("Modelo Etiqueta"), this));
    cbModelo = new QComboBox(this);
    modelo->addWidget(cbModelo, 1);
    colunaExtra->addLayout(modelo);

    pnlExtras = new QWidget(this);
    auto *ge = new QGridLayout(pnlExtras);
    ge->setContentsMargins(0, 0, 0, 0);
    // `coluna` is where the label goes and the field takes the next one, so callers advance by
    // two: a label in column 2 has its field in column 3.
    const auto extra = [this, ge](int linha, int coluna, const char *rotulo) {
        auto *e = new QLineEdit(pnlExtras);
        ge->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlExtras), linha, coluna);
        ge->addWidget(e, linha, coluna + 1);
        return e;
    };
    edFabricacao = extra(0, 0, "Data de Fabricação");
    edValidade = extra(0, 2, "Data de Validade");
    edTemperatura = extra(0, 4, "Temperatura");
    edCodigoFabricante = extra(1, 0, "Código de Fabricante");
    edMarca = extra(1, 2, "Marca");
    pnlExtras->setVisible(false);
    colunaExtra->addWidget(pnlExtras);
    // The base window is handed these two fields, so they must exist by now, even though their
    // panel starts hidden.
    defineCamposFabricante(edCodigoFabricante, edMarca);

    btnArgox = new QPushButton(QStringLiteral("Impressora Argox"), this);
    btnZebra = new QPushButton(QStringLiteral("Impressora\nZebra / Bematech / Elgin"), this);
    btnLaser = new QPushButton(QStringLiteral("Impressora Laser"), this);
    for (QPushButton *b : {btnArgox, btnZebra, btnLaser})
    {
        b->setMinimumHeight(44);
        botoesImpressao->addWidget(b);
    }
    resize(1100, 640);

    carregaModelos();
    selecionaModelo(1);
    const QString tamanho = ParametroTexto(PAR_ESTOQUE_ETIQUETAS_TIPO_DE_CODIGO_DE_BARRAS_PADRAO, 0).trimmed();
    // Only 8, 12 and 14 are taken from the parameter; an empty or different value, such as "128",
    // falls back to 13.
    cbTamanhoBarras->setCurrentText(tamanho == QLatin1String("8") || tamanho == QLatin1String("12") ||
                                            tamanho == QLatin1String("14")
                                        ? tamanho
                                        : QStringLiteral("13"));

    connect(edTemperatura, &QLineEdit::textChanged, this, [this] { Previa(); });
    connect(btnZebra, &QPushButton::clicked, this, &TdfmEtiquetaTermica::ImprimeEpl2);
    connect(btnArgox, &QPushButton::clicked, this, &TdfmEtiquetaTermica::ImprimeArgox);
    connect(btnLaser, &QPushButton::clicked, this, &TdfmEtiquetaTermica::ImprimeLaser);
}

TdfmEtiquetaTermica::~TdfmEtiquetaTermica() = default;

void TdfmEtiquetaTermica::carregaModelos()
{
    // Row i of the combo box must be entry i of fModelos, because modelo() and colunasModelo() use
    // the row as an index. Both are emptied before the query, so if it throws they are still in
    // step.
    fModelos.clear();
    cbModelo->clear();
    fModelos = ModelosEtiquetaAtivos();
    for (const TModeloEtiqueta &m : fModelos)
        cbModelo->addItem(m.descricao, m.id);
}

void TdfmEtiquetaTermica::selecionaModelo(int id)
{
    // An id that isn't in the list gives row -1, which leaves nothing selected. idModelo() then
    // returns 0 and verificaModelo() refuses to print.
    cbModelo->setCurrentIndex(cbModelo->findData(id));
}

int TdfmEtiquetaTermica::idModelo() const
{
    return cbModelo->currentIndex() >= 0 ? cbModelo->currentData().toInt() : 0;
}

QString TdfmEtiquetaTermica::modelo() const
{
    return cbModelo->currentIndex() >= 0 ? fModelos[cbModelo->currentIndex()].descricao : QString();
}

int TdfmEtiquetaTermica::colunasModelo() const
{
    return cbModelo->currentIndex() >= 0 ? fModelos[cbModelo->currentIndex()].colunas : 0;
}

void TdfmEtiquetaTermica::showEvent(QShowEvent *e)
{
    TJanelaEtiquetas::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps the user's chosen model, which FormShow() would reset.
    if (!e->spontaneous())
        FormShow();
}

void TdfmEtiquetaTermica::FormShow()
{
    carregaModelos();
    const QString padrao = ParametroTexto(PAR_ESTOQUE_ETIQUETAS_IMPRESSORA_ETIQUETA_PADRAO, 0).trimmed();
    // The parameter needs to hold only the start of a description, in any case, and the first
    // match in list order wins: "1 coluna" can select "1 Coluna  : 11cm X 7,5cm". Without a match
    // model 1 is chosen.
    int escolhido = 1;
    if (!padrao.isEmpty())
        for (const TModeloEtiqueta &m : fModelos)
            if (m.descricao.startsWith(padrao, Qt::CaseInsensitive))
            {
                escolhido = m.id;
                break;
            }
    selecionaModelo(escolhido);
    // The raw text is read first to tell "not set" from "no". An empty parameter leaves the panel
    // as it is; only a filled one shows or hides it.
    const QString extras = ParametroTexto(PAR_ESTOQUE_ETIQUETAS_USA_DATA_FABRICACAO_VENCIMENTO_E_PESO, 0);
    if (!extras.trimmed().isEmpty())
        pnlExtras->setVisible(
            ParametroBoolDoTexto(PAR_ESTOQUE_ETIQUETAS_USA_DATA_FABRICACAO_VENCIMENTO_E_PESO, extras));
    edCodigo->setFocus();
}

void TdfmEtiquetaTermica::descricoes(const QString &descricao, QString &texto1, QString &texto2) const
{
    if (!ParametroBool(PAR_ESTOQUE_ETIQUETAS_USA_CODIGO_DO_PRODUTO_NO_FINAL_DA_DESCRICAO, 0))
    {
        // The first line takes characters 1 to 59 and the second up to 60 more, so anything after
        // the 119th is dropped.
        texto1 = descricao.left(59);
        texto2 = descricao.mid(59, 60);
        return;
    }
    // Short lines that end in the product's code: the second line gives up room for "-" and the code.
    const QString codigo = edCodigo->text().trimmed();
    // With the code "12345" the second line keeps 19 - 5 = 14 characters of the description and
    // becomes at most 20 long with "-12345". The qMax matters for codes over 19 characters, since
    // left() with a negative length would return the whole text.
    texto1 = descricao.left(19);
    texto2 = descricao.mid(19, 19).left(qMax(0, 19 - int(codigo.size()))) + QLatin1Char('-') + codigo;
}

void TdfmEtiquetaTermica::completaLinha(TEtiquetaLista &e)
{
    // isHidden() tells whether the panel itself was switched off, whereas isVisible() would also
    // be false while the window isn't on screen.
    if (!pnlExtras->isHidden())
    {
        e.linha.slot.fabricacao = edFabricacao->text();
        e.linha.slot.validade = edValidade->text();
        e.linha.slot.temperatura = edTemperatura->text();
    }
    // Cleared even when the panel is hidden, so that one product's dates and temperature don't
    // carry over to the next. Clearing a filled temperature also refreshes the preview through its
    // textChanged signal.
    for (QLineEdit *c : {edFabricacao, edValidade, edTemperatura})
        c->clear();
}

bool TdfmEtiquetaTermica::verificaModelo()
{
    if (idModelo() <= 0)
        return Recusa(QStringLiteral("Modelo de etique não informado."), cbModelo);
    if (colunasModelo() < 1)
        return Recusa(QStringLiteral("Modelo de etiqueta não informado."), cbModelo);
    return true;
}

TOpcoesEpl2 TdfmEtiquetaTermica::opcoes() const
{
    // The temperature isn't set here; ImprimeEpl2() adds it from its parameter.
    TOpcoesEpl2 o;
    o.porta = edImpressora->text();
    o.imprimeCodigo = rbCodigo->isChecked();
    o.empresa = edEmpresa->text();
    o.loja = nomeFantasia();
    return o;
}

void TdfmEtiquetaTermica::ImprimeEpl2()
{
    if (!verificaModelo())
        return;
    TOpcoesEpl2 o = opcoes();
    QString temperatura = ParametroTexto(PAR_ESTOQUE_ETIQUETAS_TEMPERATURA_AO_IMPRIMIR_ETIQUETA, 0).trimmed();
    if (temperatura.isEmpty())
        temperatura = QStringLiteral("15");
    bool ok = false;
    // A parameter that isn't a whole number stops the job with a message before anything is sent
    // to the printer.
    o.temperatura = temperatura.toInt(&ok);
    if (!ok)
    {
        Mensagem(QStringLiteral("'%1' não é um valor inteiro válido para a temperatura da etiqueta.").arg(temperatura),
                 MsgError);
        return;
    }
    // The accents are removed from a local copy, so the labels on screen keep theirs.
    QVector<TEtiquetaLinha> lista = Lista();
    for (TEtiquetaLinha &l : lista)
        for (QString *t : {&l.slot.d1, &l.slot.d2, &l.slot.fab, &l.slot.loc})
            *t = fRemoveAcento(*t);
    try
    {
        avisaImpressao(ImprimeEtiquetasEpl2(ZOVaETQ1(), o, modelo(), colunasModelo(), lista));
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
}

void TdfmEtiquetaTermica::ImprimeArgox()
{
    const TOpcoesEpl2 o = opcoes();
    try
    {
        // The nutrition layout needs both the exact model text and one column. Any other choice,
        // including no model at all, takes the ordinary Argox path.
        const int enviadas = modelo() == kModeloNutricao && colunasModelo() == 1
                                 ? ImprimeEtiquetasNutricao(ZOVaETQ1(), o, Lista(), NutricaoProduto)
                                 : ImprimeEtiquetasArgox(ZOVaETQ1(), o, Lista());
        avisaImpressao(enviadas);
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
}

void TdfmEtiquetaTermica::ImprimeLaser()
{
    const int relatorio = relatorioDaFolha(modelo());
    if (relatorio == 0 || !DmRelatorios)
        return;
    QString texto;
    if (!PerguntaPosicao()(this, texto))
        return;
    bool ok = false;
    // Position 4 adds three blank records below. Position 1, zero or a negative number adds none,
    // while an empty answer fails the conversion and is reported.
    const int posicao = texto.trimmed().toInt(&ok);
    if (!ok)
    {
        Mensagem(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto), MsgError);
        return;
    }
    try
    {
        TReportMemDataSet &t = DmRelatorios->ClientDataSet1();
        // The dataset belongs to the shared report module, so records left by an earlier print
        // have to go first.
        t.clear();
        const auto campo = [](int n) { return QStringLiteral("ClientDataSet1Field%1").arg(n); };
        // Blank positions first, so that the labels start where the sheet still has them.
        for (int i = 1; i < posicao; ++i)
        {
            t.append();
            for (int n = 1; n <= 11; ++n)
                t.setValue(campo(n), QString());
        }
        const QString fantasia = nomeFantasia();
        for (const TEtiquetaLista &e : etiquetas)
        {
            const TEtiquetaSlot &s = e.linha.slot;
            // The order here is the report's field numbering: the first value goes to
            // ClientDataSet1Field1 and the eleventh to Field11. Moving an entry would print it in
            // another place on the label, and the blank records above use the same eleven fields.
            const QStringList valores{s.d1,
                                      s.d2,
                                      s.bar,
                                      s.pre,
                                      TextoNumero(e.linha.quantidade, 2),
                                      s.cod,
                                      e.linha.idProduto > 0 ? QString::number(e.linha.idProduto) : QString(),
                                      edEmpresa->text().left(25).trimmed(),
                                      s.fab,
                                      e.marca,
                                      fantasia};
            // A fraction of a label is one more label.
            for (int q = int(std::ceil(e.linha.quantidade)); q > 0; --q)
            {
                // A quantity of 2.5 is rounded up to three identical records, each still carrying
                // 2.5 in field 5; a quantity of zero adds none.
                t.append();
                for (int n = 0; n < valores.size(); ++n)
                    t.setValue(campo(n + 1), valores[n]);
            }
        }
        TReport &report = DmRelatorios->frxReport1();
        // The layout is loaded first, then the data is provided, and only then is the report
        // prepared and shown, since preparing it builds the pages from both.
        if (!DmRelatorios->PrepararRelatorio(relatorio, report))
        {
            Mensagem(DmRelatorios->MotivoUltimaFalha(), MsgError);
            return;
        }
        DmRelatorios->store().provide(relatorio, report, {});
        report.prepare();
        TdfmRelatorios::MostraRelatorio()(report);
    }
    catch (const std::exception &e)
    {
        mostraFalha(e);
    }
}
