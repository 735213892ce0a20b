// unNfeGerencialAlteraGravar: the editor's transport, billing, payment and reference groups, and its save.
#include "management/unNfeGerencialAltera.h"
#include "core/data/DBNovoId.h"

#include "core/data/DBConfirmacao.h"
#include "core/data/DatasetModel.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "issuing/unDmNFE.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Installs the layout on w itself, so w must not have a layout yet. The growth policy is set by
// hand because its default comes from the platform style, and on some styles the fields would stay
// at their size hint.
QFormLayout *Formulario(QWidget *w)
{
    auto *f = new QFormLayout(w);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return f;
}

// The statements of the three reference tabs.
const char *const kSqlReferencias[] = {
    "SELECT ref.* FROM nfe_ide_nfref ref WHERE ref.id_nfe_ide = :id AND ref.tipo_ref IN ('NFE','CTE','NF')",
    "SELECT ref.* FROM nfe_ide_nfref ref WHERE ref.id_nfe_ide = :id AND ref.tipo_ref = 'NFP'",
    "SELECT ref.* FROM nfe_ide_nfref ref WHERE ref.id_nfe_ide = :id AND ref.tipo_ref = 'ECF'"};

// ---- the save's groups, in the order of writing ----------------------------------------------------------------

// What an inserted row of a group receives besides its id: the link to its parent.
enum TPaiGrupo
{
    gpNenhum, // nothing (the row is made with its ids elsewhere)
    gpNfe,    // id_nfe = the document
    gpItem,   // id_nfe_det_prod = the current item
    gpTransp, // id_nfe_transp = the transport row
    gpVolume, // id_nfe_transp_vol = the current volume
};
// A test made besides the query's state: a group whose box is unticked is passed over in the save
// even when its row holds edits.
enum TCondicaoGrupo
{
    // No box is consulted; the state of the query alone decides.
    cgSempre,
    cgRetirada, // only while the pickup box is ticked
    cgEntrega,  // only while the delivery box is ticked
};
// One step of the save, kept as plain data so that the order of writing is read from a table and
// not from a run of calls. gravaGrupos interprets the fields.
struct TGrupoGravacao
{
    // A pointer to member, since the table is constant and exists before any data module does;
    // gravaGrupos resolves it against the live module with `d.*grupo.consulta`.
    TDBQuery *TdmNfeGerencial::*consulta;
    bool insere; // written in insert state too (every row but the header)
    // Read just for an inserted row whose group has geraId set. With geraId false the value has no
    // effect, which is why those entries carry gpNenhum.
    TPaiGrupo pai;
    bool geraId; // an inserted row takes an id from its table's sequence
    TCondicaoGrupo condicao;
    // Goes into the summary shown after the save, through GravaQuery. It is UTF-8 text and ends in
    // its own semicolon.
    const char *nome;
};
using D = TdmNfeGerencial;
// The position in the array is the order of writing. Entry 0, the header, is skipped by
// gravaGrupos because Gravar writes it first. qrImpostoICMS and qrPIS stand here more than once: a
// later entry writes only if the query is in edit or insert state again when the loop reaches it.
constexpr TGrupoGravacao kGrupos[] = {
    {&D::qrNfe, false, gpNenhum, false, cgSempre, "Nota Fiscal;"},
    {&D::qrNFEIDE, true, gpNfe, true, cgSempre, "Identificação;"},
    {&D::qrNfe_pag, true, gpNfe, true, cgSempre, "Forma Pagamento;"},
    {&D::qrEmitente, true, gpNfe, true, cgSempre, "Emitente;"},
    {&D::qrDestinatario, true, gpNfe, true, cgSempre, "Destinatário;"},
    {&D::qrRetirada, true, gpNfe, true, cgRetirada, "Emitente Retirada;"},
    {&D::qrEntrega, true, gpNfe, true, cgEntrega, "Destinatário Entrega;"},
    {&D::qrNfeDet, true, gpNenhum, false, cgSempre, "Informação Adicional Produtos;"},
    {&D::qrIPIDevolvido, true, gpNenhum, false, cgSempre, "IPI Devolvido Produtos;"},
    {&D::qrDadosProduto, true, gpNenhum, false, cgSempre, "Dados Produtos;"},
    {&D::qrICMS, true, gpItem, true, cgSempre, "ICMS Produtos;"},
    {&D::qrImpostoICMS, true, gpNfe, true, cgSempre, "Imposto ICMS Produtos;"},
    {&D::qrNfe_nfe_det_prod_icmsufdest, true, gpItem, true, cgSempre, "ICMS em operações Interestaduais;"},
    {&D::qrIPI, true, gpItem, true, cgSempre, "IPI Produtos;"},
    {&D::qrPIS, true, gpItem, true, cgSempre, "PIS Produtos;"},
    {&D::qrPISST, true, gpItem, true, cgSempre, "PIS ST Produtos;"},
    {&D::qrCOFINS, true, gpItem, true, cgSempre, "COFINS Produtos;"},
    {&D::qrCOFINSST, true, gpItem, true, cgSempre, "COFINS ST Produtos;"},
    {&D::qrImpostoICMS, true, gpNfe, true, cgSempre, "Imposto de Produtos ICMS;"},
    {&D::qrRetencaoImposto, true, gpNfe, true, cgSempre, "Retenção de Impostos;"},
    {&D::qrNfe_transp_vol_lacres, true, gpVolume, true, cgSempre, "Informações Lacres;"},
    {&D::qrNfe_transp_veictransp, true, gpTransp, true, cgSempre, "Informações Veículo;"},
    {&D::qrNfe_transp_vol, true, gpTransp, true, cgSempre, "Informações Volume;"},
    {&D::qrNfe_Transporta, true, gpTransp, true, cgSempre, "Informações Transportadora;"},
    {&D::qrNfe_transp, true, gpNfe, true, cgSempre, "Informações Transporte;"},
    {&D::qrCobranca, true, gpNenhum, false, cgSempre, "Cobrança;"},
    {&D::qrCobrancaDuplicata, true, gpNenhum, false, cgSempre, "Cobrança Duplicata;"},
    {&D::qrImpostoICMS, true, gpNenhum, false, cgSempre, "Totais da NFe;"},
    {&D::qrPIS, true, gpItem, true, cgSempre, "Nota Fiscal PIS Produtos;"},
    {&D::qrInformacaoAdicional, true, gpNfe, true, cgSempre, "Informações Adicionais;"},
};
// Stops the build when an entry is added or dropped, so the table cannot change length unnoticed.
// Change the number together with the table.
static_assert(std::size(kGrupos) == 30);

// gravaIpiDevolvido both writes this label and searches for it to take out the line of an earlier
// save. If the wording changes, lines already stored under the old wording are no longer found and
// will stay beside the new one.
const QString kLinhaIpiDevolvido = QStringLiteral("Valor Total do IPI Devolvido: ");
} // namespace

// ---- shared steps ----------------------------------------------------------------------------------------------

// The defaults of a billing or payment row: a new row takes them all (its id from the table's sequence); the
// confirmation of an edited row fills only what is empty, and never the field `soNovo`.
void TdfmNfeGerencialAltera::preencheLinha(TDBQuery *q, const QString &tabela,
                                           std::span<const std::pair<const char *, QVariant>> valores, bool vazios,
                                           const char *soNovo)
{
    // The fields are set in the order of the caller's list. The entry for "id" is a placeholder:
    // its value is ignored and a number from the sequence takes its place.
    for (const auto &[campo, valor] : valores)
    {
        const QString c = QString::fromLatin1(campo);
        // With vazios true a filled field is left alone, so what the user typed survives a
        // confirmation. The soNovo field is skipped even when it is null: a payment whose
        // tpintegra was cleared keeps it empty, while a cleared vpag is filled again.
        if (vazios && (!q->value(c).isNull() || (soNovo && c == QLatin1String(soNovo))))
            continue;
        // The id is drawn here, after the test above, so confirming a row that already has one
        // uses up no number of the sequence.
        q->setValue(c, c == QLatin1String("id") ? QVariant(NovoId(*fDm->conexao(), tabela)) : valor);
    }
}

// Sends one query's pending change to the database inside the editor's open transaction.
// commitUpdates closes the query's own list of updates; the transaction itself is committed in
// Gravar, so until then recomecaTransacao can still undo the change.
void TdfmNfeGerencialAltera::aplica(TDBQuery *q)
{
    // The test lets the same steps serve a deletion, where no edited row is left to post.
    if (q->modified())
        q->post();
    q->applyUpdates();
    q->commitUpdates();
    // Marks that the transaction holds work not yet committed. It is set last, so a statement that
    // throws does not raise it; Gravar clears it after the commit and recomecaTransacao when the
    // work is undone.
    fAplicado = true;
}

// Deletes the current row and sends the deletion at once, without waiting for the save. It still
// belongs to the open transaction, so a save that fails brings the row back.
void TdfmNfeGerencialAltera::excluiLinha(TDBQuery *q)
{
    // The Excluir buttons stay usable with a closed query or an empty list; in both cases the
    // click does nothing.
    if (!q->active() || q->isEmpty())
        return;
    q->deleteRecord();
    aplica(q);
}

// Stores the current row of a child list under the current row of its parent. The parent must have
// its id by now, since that id is copied as the link; for children of the transport row the caller
// runs garanteTransporte first.
void TdfmNfeGerencialAltera::confirmaFilho(TDBQuery *q, const QString &tabela, const QString &campoPai, TDBQuery *pai)
{
    if (!q->modified())
        return;
    // A row keeps its id once it has one; only a new row takes one.
    if (q->value(QStringLiteral("id")).isNull())
        q->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), tabela));
    // The link is set on an edited row too, so a row ends up under whichever parent row is current
    // at the moment of confirming.
    q->setValue(campoPai, pai->value(QStringLiteral("id")));
    aplica(q);
}

// ---- transport -------------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::garanteTransporte()
{
    // The transport row that the carrier, vehicle and volumes hang on is stored first.
    TDBQuery *t = fDm->qrNfe_transp;
    // Leaves a closed query alone, and also a row that already has its id, so repeated calls
    // create one transport row and no more. What goes on is an empty query, or a row begun on the
    // screen that has no id yet.
    if (!t->active() || (!t->isEmpty() && !t->value(QStringLiteral("id")).isNull()))
        return;
    editaOuInsere(t);
    t->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), QStringLiteral("nfe_transp")));
    t->setValue(QStringLiteral("id_nfe"), fIdNfe);
    // Applied at once, not left for the save's own transport entry: the id must be in the table
    // before a carrier, vehicle or volume refers to it.
    aplica(t);
}

// Builds the four transport tabs inside the given page. The tabs only bind their fields to
// queries; rows are written by the buttons of the child lists or by the save.
void TdfmNfeGerencialAltera::criaTransporte(QWidget *pagina)
{
    auto *v = new QVBoxLayout(pagina);
    auto *abas = new QTabWidget;
    abas->setObjectName(QStringLiteral("pcTransporte"));
    v->addWidget(abas);
    abas->addTab(criaTransportador(), QStringLiteral("Transportador"));
    abas->addTab(criaRetencaoTransporte(), QStringLiteral("Retenção de ICMS"));
    abas->addTab(criaVeiculo(), QStringLiteral("Veículo/Reboque/Balsa/Vagão"));
    abas->addTab(criaVolumes(), QStringLiteral("Volumes"));
}

// The freight mode belongs to the transport row, while the fields below it belong to the carrier's
// row, so this one tab edits two queries that the save writes as separate groups.
QWidget *TdfmNfeGerencialAltera::criaTransportador()
{
    TdmNfeGerencial &d = *fDm;
    auto *transportador = new QWidget;
    QFormLayout *f = Formulario(transportador);
    lista(f, QStringLiteral("Modalidade do Frete"), d.qrNfe_transp, QStringLiteral("modfrete"),
          QStringLiteral("cmbModFrete"), kOpcoesModFrete);
    const std::pair<const char *, const char *> campos[] = {{"Razão /Nome", "xnome"},
                                                            {"Inscrição Estadual", "ie"},
                                                            {"Logradouro", "xender"},
                                                            {"CNPJ", "cnpj"},
                                                            {"CPF", "cpf"}};
    // The object name is built from the field name, for example edTransp_xnome, so renaming a
    // field in the list renames its widget as well. Labels go through fromUtf8 because of their
    // accents; field names are plain ASCII.
    for (const auto &c : campos)
        texto(f, QString::fromUtf8(c.first), d.qrNfe_Transporta, QString::fromLatin1(c.second),
              QStringLiteral("edTransp_") + QString::fromLatin1(c.second));
    // The state list must exist before the city field, which receives it as its last argument.
    QComboBox *uf =
        listaConsulta(f, QStringLiteral("UF:"), d.qrNfe_Transporta, QStringLiteral("uf"), QStringLiteral("cmbTranspUF"),
                      d.qrEstado, QStringLiteral("uf_sigla"), QStringLiteral("uf_sigla"));
    cidade(f, QStringLiteral("Município:"), d.qrNfe_Transporta, QString(), QStringLiteral("xmun"),
           QStringLiteral("edTranspMunicipio"), uf);

    return transportador;
}

// Binds the tab of withheld transport ICMS to qrNfe_transp_rettransp, with the numeric fields in a
// table and the CFOP as text.
QWidget *TdfmNfeGerencialAltera::criaRetencaoTransporte()
{
    TdmNfeGerencial &d = *fDm;
    auto *retencao = new QWidget;
    QFormLayout *fr = Formulario(retencao);
    const std::pair<const char *, const char *> numeros[] = {{"Base de Cálculo", "vbcret"},
                                                             {"Valor do Serviço", "vserv"},
                                                             {"Alíquota", "picmsret"},
                                                             {"ICMS Retido", "vicmsret"}};
    // As on the carrier tab, the field name completes the object name: vbcret becomes
    // edRetTransp_vbcret.
    for (const auto &c : numeros)
        numero(fr, QString::fromUtf8(c.first), d.qrNfe_transp_rettransp, QString::fromLatin1(c.second),
               QStringLiteral("edRetTransp_") + QString::fromLatin1(c.second));
    texto(fr, QStringLiteral("CFOP"), d.qrNfe_transp_rettransp, QStringLiteral("cfop"),
          QStringLiteral("edRetTransp_cfop"));
    numero(fr, QStringLiteral("Municipio"), d.qrNfe_transp_rettransp, QStringLiteral("cmunfg"),
           QStringLiteral("edRetTransp_cmunfg"), 0);

    return retencao;
}

// Vehicle, trailers, raft and wagon.
QWidget *TdfmNfeGerencialAltera::criaVeiculo()
{
    TdmNfeGerencial &d = *fDm;
    auto *veiculo = new QWidget;
    auto *vv = new QVBoxLayout(veiculo);
    auto *radios = new QHBoxLayout;
    vv->addLayout(radios);
    for (const char *r : {"Identificação Veículo/Reboque", "Identificação da Balsa", "Identificação do Vagão"})
    {
        auto *rb = new QRadioButton(QString::fromUtf8(r));
        // These buttons are made directly here and not by a field helper, so they are entered in
        // fTravaveis by hand, as are the key edit and the radio buttons of the reference tab.
        fTravaveis << rb;
        radios->addWidget(rb);
    }
    auto *gv = new QGroupBox(QStringLiteral("Veículo"));
    vv->addWidget(gv);
    QFormLayout *fv = Formulario(gv);
    const std::pair<const char *, const char *> placa[] = {{"Placa:", "placa"}, {"RNTC:", "rntc"}, {"UF:", "uf"}};
    // The vehicle is a single row edited in place, with no grid or buttons of its own: it reaches
    // the database with the save, which links it to the transport row.
    for (const auto &c : placa)
        texto(fv, QString::fromUtf8(c.first), d.qrNfe_transp_veictransp, QString::fromLatin1(c.second),
              QStringLiteral("edVeic_") + QString::fromLatin1(c.second));

    // Trailers are a list under the transport row. Passing qrNfe_transp as the parent is what
    // makes the confirm button create that row first when it is missing.
    grupoFilhos(vv, QStringLiteral("Reboque"), d.qrNfe_transp_reboque, QStringLiteral("nfe_transp_reboque"),
                QStringLiteral("id_nfe_transp"), d.qrNfe_transp,
                {{QStringLiteral("placa"), QStringLiteral("Placa"), QString(), false},
                 {QStringLiteral("uf"), QStringLiteral("UF"), QString(), false},
                 {QStringLiteral("rntc"), QStringLiteral("RNTC"), QString(), false}},
                {{QStringLiteral("Placa:"), QStringLiteral("placa")},
                 {QStringLiteral("UF:"), QStringLiteral("uf")},
                 {QStringLiteral("RNTC:"), QStringLiteral("rntc")}},
                QStringLiteral("Reboque"));
    // The layout is made on a fresh widget and parentWidget gives that widget back, so no variable
    // is needed for it. The next line hands it to the box layout, and with that to the page, which
    // then owns it.
    QFormLayout *fb = Formulario(new QWidget);
    vv->addWidget(fb->parentWidget());
    // Raft and wagon are columns of the transport row itself, not child rows, so they are saved
    // with the transport group.
    texto(fb, QStringLiteral("Identificação da Balsa"), d.qrNfe_transp, QStringLiteral("balsa"),
          QStringLiteral("edBalsa"));
    texto(fb, QStringLiteral("Identificação do Vagão"), d.qrNfe_transp, QStringLiteral("vagao"),
          QStringLiteral("edVagao"));

    return veiculo;
}

// Two lists, one hanging on the other: volumes belong to the transport row, seals to the volume
// that is current in the upper list.
QWidget *TdfmNfeGerencialAltera::criaVolumes()
{
    TdmNfeGerencial &d = *fDm;
    auto *volumes = new QWidget;
    auto *vv = new QVBoxLayout(volumes);
    grupoFilhos(vv, QStringLiteral("Volumes"), d.qrNfe_transp_vol, QStringLiteral("nfe_transp_vol"),
                QStringLiteral("id_nfe_transp"), d.qrNfe_transp,
                {{QStringLiteral("qvol"), QStringLiteral("Volume"), QString(), false},
                 {QStringLiteral("esp"), QStringLiteral("Especie"), QString(), false},
                 {QStringLiteral("marca"), QStringLiteral("Marca"), QString(), false},
                 {QStringLiteral("nvol"), QStringLiteral("Numeração"), QString(), false},
                 {QStringLiteral("pesol"), QStringLiteral("Peso Líquido"), QStringLiteral(",0.000"), false},
                 {QStringLiteral("pesob"), QStringLiteral("Peso Bruto"), QStringLiteral(",0.000"), false}},
                {{QStringLiteral("Quantidade"), QStringLiteral("qvol")},
                 {QStringLiteral("Espécie"), QStringLiteral("esp")},
                 {QStringLiteral("Marca"), QStringLiteral("marca")},
                 {QStringLiteral("Numeração"), QStringLiteral("nvol")},
                 {QStringLiteral("Peso Liq. (Kg)"), QStringLiteral("pesol")},
                 {QStringLiteral("Peso Bruto (Kg)"), QStringLiteral("pesob")}},
                QStringLiteral("Volume"));
    // The parent here is the volume query, so confirming a seal does not go through
    // garanteTransporte. The seal takes the id of the current volume, which that volume gets when
    // it is confirmed; confirm the volume first.
    grupoFilhos(vv, QStringLiteral("Lacres"), d.qrNfe_transp_vol_lacres, QStringLiteral("nfe_transp_vol_lacres"),
                QStringLiteral("id_nfe_transp_vol"), d.qrNfe_transp_vol,
                {{QStringLiteral("nlacre"), QStringLiteral("Lacre"), QString(), false}},
                {{QStringLiteral("Nº Lacres"), QStringLiteral("nlacre")}}, QStringLiteral("Lacre"));
    return volumes;
}

// A list of child rows with its edits and its add, delete and confirm buttons.
void TdfmNfeGerencialAltera::grupoFilhos(QVBoxLayout *vv, const QString &titulo, TDBQuery *q, const QString &tabela,
                                         const QString &campoPai, TDBQuery *pai, const QVector<TGridColumn> &colunas,
                                         const QVector<std::pair<QString, QString>> &edits, const QString &prefixo)
{
    auto *gb = new QGroupBox(titulo);
    vv->addWidget(gb);
    auto *h = new QHBoxLayout(gb);
    // The stretch factors 2 and 1 give the grid two thirds of the width and the edits one third.
    h->addWidget(gradeDaConsulta(q, colunas, QStringLiteral("grd") + prefixo), 2);
    auto *lado = new QWidget;
    h->addWidget(lado, 1);
    QFormLayout *fl = Formulario(lado);
    // Object names join the prefix and the field, for example edVolume_qvol and edLacre_nlacre.
    // The prefix must therefore differ between groups that share a field name.
    for (const auto &e : edits)
        texto(fl, e.first, q, e.second, QStringLiteral("ed") + prefixo + QLatin1Char('_') + e.second);
    auto *botoes = new QHBoxLayout;
    fl->addRow(botoes);
    // Appending just opens a new row in the query; no id is drawn and nothing is sent until the
    // confirm button or the save.
    connect(botao(botoes, QStringLiteral("Adicionar"), QStringLiteral("btn") + prefixo + QStringLiteral("Adicionar")),
            &QPushButton::clicked, this, [q] {
                if (q->active())
                    q->append();
            });
    connect(botao(botoes, QStringLiteral("Excluir"), QStringLiteral("btn") + prefixo + QStringLiteral("Excluir")),
            &QPushButton::clicked, this, [this, q] { passo([this, q] { excluiLinha(q); }); });
    // The table and link names are captured by copy because they arrive as references: the click
    // comes long after this function has returned. The queries are captured as pointers and must
    // outlive the buttons.
    connect(botao(botoes, QStringLiteral("Confirmar"), QStringLiteral("btn") + prefixo + QStringLiteral("Confirmar")),
            &QPushButton::clicked, this, [this, q, tabela, campoPai, pai] {
                passo([this, q, tabela, campoPai, pai] {
                    // Runs before confirmaFilho, which reads the parent's id. The test on modified
                    // keeps a click without any edit from creating an empty transport row.
                    if (pai == fDm->qrNfe_transp && q->modified())
                        garanteTransporte();
                    confirmaFilho(q, tabela, campoPai, pai);
                });
            });
}

// ---- billing and payments --------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::criaCobranca(QWidget *pagina)
{
    TdmNfeGerencial &d = *fDm;
    auto *v = new QVBoxLayout(pagina);
    // Builds one box of this page and returns its form together with the still unattached button
    // row. The caller adds its fields first and the button row last, which puts the buttons below
    // the fields; without that addRow the row of buttons would have no owner and no place on the
    // page.
    auto grupo = [this, v](const QString &titulo, TDBQuery *q, const QVector<TGridColumn> &colunas,
                           const QString &prefixo, void (TdfmNfeGerencialAltera::*acao)(int)) {
        auto *gb = new QGroupBox(titulo);
        v->addWidget(gb);
        auto *h = new QHBoxLayout(gb);
        // The invoice passes no columns and gets no grid, since faturaBotao allows it a single
        // row.
        if (!colunas.isEmpty())
            h->addWidget(gradeDaConsulta(q, colunas, QStringLiteral("grd") + prefixo), 2);
        auto *lado = new QWidget;
        h->addWidget(lado, 1);
        QFormLayout *f = Formulario(lado);
        auto *botoes = new QHBoxLayout;
        const char *nomes[] = {"Inserir", "Excluir", "Confirmar", "Editar"};
        // The index of the name is the action code given to the handler: 0 inserts, 1 deletes, 2
        // confirms, 3 edits. The order of the names must stay that of the switch cases in the
        // three handlers. The names also complete the object names, as in btnFaturaInserir.
        for (int i = 0; i < 4; ++i)
            connect(botao(botoes, QString::fromLatin1(nomes[i]),
                          QStringLiteral("btn") + prefixo + QString::fromLatin1(nomes[i])),
                    &QPushButton::clicked, this, [this, acao, i] { passo([this, acao, i] { (this->*acao)(i); }); });
        // The three queries of this page are entered here; each has an Editar button of its own
        // that calls edit().
        fSemAutoEdicao.insert(q);
        return std::make_pair(f, botoes);
    };
    auto [ff, bf] = grupo(QStringLiteral("Fatura"), d.qrCobranca, {}, QStringLiteral("Fatura"),
                          &TdfmNfeGerencialAltera::faturaBotao);
    texto(ff, QStringLiteral("Número:"), d.qrCobranca, QStringLiteral("nfat"), QStringLiteral("edFat_nfat"));
    numero(ff, QStringLiteral("Valor Original:"), d.qrCobranca, QStringLiteral("vorig"), QStringLiteral("edFat_vorig"));
    numero(ff, QStringLiteral("Valor do Desconto:"), d.qrCobranca, QStringLiteral("vdesc"),
           QStringLiteral("edFat_vdesc"));
    numero(ff, QStringLiteral("Valor Líquido:"), d.qrCobranca, QStringLiteral("vliq"), QStringLiteral("edFat_vliq"));
    // Added after the fields so the buttons stand at the foot of the form; the other two groups do
    // the same.
    ff->addRow(bf);

    auto [fd, bd] =
        grupo(QStringLiteral("Duplicatas"), d.qrCobrancaDuplicata,
              {{QStringLiteral("ndup"), QStringLiteral("Numero Duplicata"), QString(), false},
               {QStringLiteral("dvenc"), QStringLiteral("Data Vencimento"), QStringLiteral("dd/MM/yyyy"), false},
               {QStringLiteral("vdup"), QStringLiteral("Valor Duplicata"), QStringLiteral(",0.00"), false}},
              QStringLiteral("Duplicata"), &TdfmNfeGerencialAltera::duplicataBotao);
    texto(fd, QStringLiteral("Número:"), d.qrCobrancaDuplicata, QStringLiteral("ndup"), QStringLiteral("edDup_ndup"));
    dataHora(fd, QStringLiteral("Data Vencimento:"), d.qrCobrancaDuplicata, QStringLiteral("dvenc"),
             QStringLiteral("edDup_dvenc"), tlData);
    numero(fd, QStringLiteral("Valor:"), d.qrCobrancaDuplicata, QStringLiteral("vdup"), QStringLiteral("edDup_vdup"));
    fd->addRow(bd);

    auto [fp, bp] = grupo(QStringLiteral("Pagamento"), d.qrNfe_pag,
                          {{QStringLiteral("tpag"), QStringLiteral("Forma Pagamento"), QString(), false},
                           {QStringLiteral("vpag"), QStringLiteral("Valor"), QStringLiteral(",0.00"), false},
                           {QStringLiteral("tpintegra"), QStringLiteral("Integração"), QString(), false},
                           {QStringLiteral("tband"), QStringLiteral("Cartão"), QString(), false},
                           {QStringLiteral("caut"), QStringLiteral("Autorização"), QString(), false},
                           {QStringLiteral("vtroco"), QStringLiteral("Troco"), QStringLiteral(",0.00"), false}},
                          QStringLiteral("Pagamento"), &TdfmNfeGerencialAltera::pagamentoBotao);
    lista(fp, QStringLiteral("Forma:"), d.qrNfe_pag, QStringLiteral("tpag"), QStringLiteral("cmbTPag"), kOpcoesTPag);
    numero(fp, QStringLiteral("Valor:"), d.qrNfe_pag, QStringLiteral("vpag"), QStringLiteral("edPag_vpag"));
    lista(fp, QStringLiteral("Integração:"), d.qrNfe_pag, QStringLiteral("tpintegra"), QStringLiteral("cmbTpIntegra"),
          kOpcoesTpIntegra);
    lista(fp, QStringLiteral("Cartão:"), d.qrNfe_pag, QStringLiteral("tband"), QStringLiteral("cmbTBand"),
          kOpcoesTBand);
    texto(fp, QStringLiteral("Cód. Aut:"), d.qrNfe_pag, QStringLiteral("caut"), QStringLiteral("edPag_caut"));
    numero(fp, QStringLiteral("Troco:"), d.qrNfe_pag, QStringLiteral("vtroco"), QStringLiteral("edPag_vtroco"));
    fp->addRow(bp);
}

// Acts on the note's one invoice row by action code. Insert and confirm share the same list of
// defaults and differ in whether filled fields are overwritten.
void TdfmNfeGerencialAltera::faturaBotao(int acao)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = d.qrCobranca;
    TDBQuery *tot = d.qrImpostoICMS;
    // The defaults of a new invoice: the note's number and total and the discount total; net = original - discount.
    auto preenche = [this, q, &d, tot](bool vazios) {
        // The totals are read at the click, not when the page is built, so a change made to the
        // note in between is taken in. With vnf 1000.00 and vdesc 50.00 the row gets vorig
        // 1000.00, vdesc 50.00 and vliq 950.00.
        const Currency vorig = moeda(tot, QStringLiteral("vnf"));
        const Currency vdesc = moeda(tot, QStringLiteral("vdesc"));
        const std::pair<const char *, QVariant> valores[] = {
            {"id", QVariant()},
            {"id_nfe", fIdNfe},
            {"nfat", d.qrNFEIDE->value(QStringLiteral("nnf")).toString()},
            {"vorig", DBValue(vorig)},
            {"vdesc", DBValue(vdesc)},
            {"vliq", DBValue((vorig - vdesc).round(2))}};
        preencheLinha(q, QStringLiteral("nfe_cobr_fat"), valores, vazios);
    };
    switch (acao)
    {
    case 0:
        // A note has at most one invoice row: inserting while one exists does nothing.
        if (!q->isEmpty())
            return;
        q->append();
        preenche(false);
        break;
    // The deletion is sent at once, inside the open transaction.
    case 1: excluiLinha(q); break;
    case 2:
        if (!q->modified())
            return;
        // Fills the gaps the user left and keeps what was typed. An empty vliq is worked out from
        // the note's totals, not from the vorig and vdesc typed in this row.
        preenche(true);
        aplica(q);
        break;
    // Code 3, the Editar button. With no invoice there is no row to open, and the click is
    // ignored.
    default:
        if (!q->isEmpty())
            q->edit();
    }
}

// Acts on the installments of the invoice. Unlike the invoice there can be several, so inserting
// does not ask whether the list is empty.
void TdfmNfeGerencialAltera::duplicataBotao(int acao)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = d.qrCobrancaDuplicata;
    auto preenche = [this, q, &d](bool vazios) {
        // No total yet leaves the value empty.
        const QVariant total = d.qrImpostoICMS->value(QStringLiteral("vnf")).isNull()
                                   ? QVariant()
                                   : DBValue(moeda(d.qrImpostoICMS, QStringLiteral("vnf")));
        // The defaults suit a single installment: it is numbered as the note, falls due on the
        // issue date and carries the note's whole total. With several installments the user has to
        // change number, date and value, as no remainder is worked out.
        const std::pair<const char *, QVariant> valores[] = {
            {"id", QVariant()},
            {"id_nfe_cobr_fat", d.qrCobranca->value(QStringLiteral("id"))},
            {"ndup", d.qrNFEIDE->value(QStringLiteral("nnf")).toString()},
            {"dvenc", d.qrNFEIDE->value(QStringLiteral("demi"))},
            {"vdup", total}};
        preencheLinha(q, QStringLiteral("nfe_cobr_fat_dup"), valores, vazios);
    };
    switch (acao)
    {
    case 0:
        // Appending needs an open query; with a closed one the click is ignored.
        if (!q->active())
            return;
        q->append();
        preenche(false);
        break;
    case 1: excluiLinha(q); break;
    case 2:
        if (!q->modified())
            return;
        // The link to the invoice is among these defaults, so a row added before the invoice had
        // its id picks it up here, while a link already present stays as it is.
        preenche(true);
        // Set outside the defaults, so each confirmation writes it, over whatever an edited row
        // held in that field.
        q->setValue(QStringLiteral("descricao_parcela"), QStringLiteral("CARTEIRA"));
        aplica(q);
        break;
    default:
        if (!q->isEmpty())
            q->edit();
    }
}

// Acts on the payments of the note; several rows are possible. The pattern is that of the other
// two handlers, with one field kept out of the confirmation's defaults.
void TdfmNfeGerencialAltera::pagamentoBotao(int acao)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *q = d.qrNfe_pag;
    auto preenche = [this, q, &d](bool vazios) {
        // The value offered is the note's whole total, also for a second payment, so splitting a
        // total means typing the amounts. The card field tband is not in the list and stays empty
        // until chosen.
        const std::pair<const char *, QVariant> valores[] = {
            {"id", QVariant()},
            {"id_nfe", fIdNfe},
            {"tpag", 1},
            {"vpag", DBValue(moeda(d.qrImpostoICMS, QStringLiteral("vnf")))},
            {"tpintegra", 2},
            {"caut", QStringLiteral("0")},
            {"vtroco", DBValue(Currency())}};
        // Integration is a default of a new row alone.
        preencheLinha(q, QStringLiteral("nfe_pag"), valores, vazios, "tpintegra");
    };
    switch (acao)
    {
    case 0:
        q->append();
        preenche(false);
        break;
    case 1: excluiLinha(q); break;
    case 2:
        if (!q->modified())
            return;
        // Refills cleared fields: a payment confirmed with an empty vtroco gets zero, and one with
        // an empty vpag gets the note's total.
        preenche(true);
        aplica(q);
        break;
    default:
        if (!q->isEmpty())
            q->edit();
    }
}

namespace
{
// The columns of each kind of referenced document's list.
QVector<TGridColumn> colunasReferencia(int tipo)
{
    // One entry per reference tab, in the same order as kSqlReferencias: 0 for notes and keys, 1
    // for producer notes, 2 for coupons. The two arrays must be changed together.
    const QVector<TGridColumn> colunas[] = {
        {{QStringLiteral("tipo_ref"), QStringLiteral("NFe"), QString(), false},
         {QStringLiteral("refnfe"), QStringLiteral("Ref. NFe"), QString(), false},
         {QStringLiteral("refcte"), QStringLiteral("Ref. CTe"), QString(), false},
         {QStringLiteral("cuf"), QStringLiteral("Cód. UF"), QString(), false},
         {QStringLiteral("aamm"), QStringLiteral("AA/MM"), QString(), false},
         {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), QString(), false},
         {QStringLiteral("cpf"), QStringLiteral("CPF"), QString(), false},
         {QStringLiteral("ie"), QStringLiteral("Insc. Est."), QString(), false},
         {QStringLiteral("mod"), QStringLiteral("Mod."), QString(), false},
         {QStringLiteral("serie"), QStringLiteral("Série"), QString(), false},
         {QStringLiteral("necf"), QStringLiteral("Nr. ECF"), QString(), false}},
        {{QStringLiteral("id"), QStringLiteral("Cód."), QString(), false},
         {QStringLiteral("serie"), QStringLiteral("Série"), QString(), false},
         {QStringLiteral("nnf"), QStringLiteral("Número"), QString(), false},
         {QStringLiteral("aamm"), QStringLiteral("AA/MM"), QString(), false},
         {QStringLiteral("mod"), QStringLiteral("Modelo"), QString(), false},
         {QStringLiteral("tipo_ref"), QStringLiteral("Tipo Doc."), QString(), false},
         {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), QString(), false},
         {QStringLiteral("cuf"), QStringLiteral("UF"), QString(), false},
         {QStringLiteral("ie"), QStringLiteral("Insc. Est."), QString(), false}},
        {{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
         {QStringLiteral("necf"), QStringLiteral("Número ECF"), QString(), false},
         {QStringLiteral("ncoo"), QStringLiteral("Número COO"), QString(), false},
         {QStringLiteral("mod"), QStringLiteral("Modelo"), QString(), false}}};
    // The index is used as it comes, so tipo must be 0, 1 or 2.
    return colunas[tipo];
}
} // namespace

// ---- referenced documents --------------------------------------------------------------------------------------

QWidget *TdfmNfeGerencialAltera::criaReferencias(int tipo)
{
    auto *pagina = new QWidget;
    auto *h = new QHBoxLayout(pagina);
    // Each tab has its own grid and fields, yet the three work on the one query
    // qrNotasReferenciadas; mostraReferencia decides whose rows it holds.
    h->addWidget(gradeReferencias(tipo), 2);
    auto *lado = new QWidget;
    h->addWidget(lado, 1);
    QFormLayout *f = Formulario(lado);
    if (tipo == 0)
        camposReferenciaNfe(f);
    else if (tipo == 1)
        camposReferenciaProdutor(f);
    else
        camposReferenciaEcf(f);
    // Comes after the fields so that the buttons end up below them.
    botoesReferencia(f, tipo);
    return pagina;
}

// The three grids differ in their columns and not in their data: whatever statement
// mostraReferencia opened last is what they show.
QTableView *TdfmNfeGerencialAltera::gradeReferencias(int tipo)
{
    return gradeDaConsulta(fDm->qrNotasReferenciadas, colunasReferencia(tipo),
                           QStringLiteral("grdReferencias%1").arg(tipo));
}

// Builds a read-only grid that follows a query in both directions: the query's events reload the
// grid, and selecting a line moves the query to that record. The edits beside the grid then work
// on that record.
QTableView *TdfmNfeGerencialAltera::gradeDaConsulta(TDBQuery *q, const QVector<TGridColumn> &colunas,
                                                    const QString &nome)
{
    auto *grade = new QTableView;
    grade->setObjectName(nome);
    // The model belongs to the window, not to the grid, because a view does not take ownership of
    // the model it is given.
    auto *modelo = new TDatasetModel(q, this);
    modelo->setColumns(colunas);
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Values are changed in the edits beside the grid, where the rules of the fields apply, and
    // not in the cells.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // These four events change which rows exist or what they hold, so the model is rebuilt after
    // each of them.
    for (auto sinal : {&TDBQuery::afterOpen, &TDBQuery::afterClose, &TDBQuery::afterPost, &TDBQuery::afterDelete})
        connect(q, sinal, modelo, &TDatasetModel::reset);
    // Must follow setModel: a view gets a new selection model with its model, and a connection
    // made earlier would be to the old one.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [q](const QModelIndex &i) {
        // The index is invalid when the selection is lost, for example on a reset of the model.
        // The second test avoids a needless move when the query already stands on that record;
        // line and record number count alike here.
        if (i.isValid() && i.row() != q->recNo())
            q->setRecNo(i.row());
    });
    return grade;
}

// An NF-e or CT-e by its key, or a paper invoice by its model, series, number, state, month and CNPJ.
void TdfmNfeGerencialAltera::camposReferenciaNfe(QFormLayout *f)
{
    TDBQuery *q = fDm->qrNotasReferenciadas;
    auto *radios = new QHBoxLayout;
    rbNotaFiscal = new QRadioButton(QStringLiteral("Nota Fiscal"));
    rbCTe = new QRadioButton(QStringLiteral("CT-e"));
    rbNFe = new QRadioButton(QStringLiteral("NF-e"));
    for (QRadioButton *rb : {rbNotaFiscal, rbCTe, rbNFe})
    {
        // The name comes from the caption without hyphens and spaces: "CT-e" gives rbCTe, "Nota
        // Fiscal" gives rbNotaFiscal. Changing a caption changes the object name.
        rb->setObjectName(QStringLiteral("rb") + rb->text().remove(QLatin1Char('-')).remove(QLatin1Char(' ')));
        radios->addWidget(rb);
        fTravaveis << rb;
        // A change of choice fires toggled twice, once for the button released and once for the
        // button pressed; the first is ignored so the work is done once, for the new choice.
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool marcado) {
            if (!marcado)
                return;
            // A paper invoice is described by its fields, an electronic document by its key, so
            // the choice enables one side and disables the other. A document that may not be
            // edited keeps both sides disabled.
            const bool papel = rb == rbNotaFiscal;
            // edRefChave is created further down, so no button may be checked before that: this
            // handler would run with the edit not yet made.
            edRefChave->setEnabled(!papel && fEditavel);
            for (QWidget *w : fRefPapel)
                w->setEnabled(papel && fEditavel);
            // One edit serves two columns, and this field name says which one it currently reads
            // and writes.
            fRefCampoChave = rb == rbCTe ? QStringLiteral("refcte") : QStringLiteral("refnfe");
            TDBQuery *r = fDm->qrNotasReferenciadas;
            // setText does not fire textEdited, so loading the stored key here does not mark the
            // row as changed.
            edRefChave->setText(r->active() && !r->isEmpty() ? r->value(fRefCampoChave).toString() : QString());
        });
    }
    f->addRow(radios);
    auto *gbChave = new QGroupBox(QStringLiteral("NF-e / CT-e"));
    QFormLayout *fc = Formulario(gbChave);
    edRefChave = new QLineEdit;
    edRefChave->setObjectName(QStringLiteral("edRefChave"));
    // The access key of an NF-e or CT-e has 44 digits.
    edRefChave->setMaxLength(44);
    fTravaveis << edRefChave;
    fc->addRow(QStringLiteral("Chave de Acesso:"), edRefChave);
    // Follows the user's typing alone. The field is looked up at each change, because the radio
    // buttons may have switched it, and an emptied edit is stored as null and not as an empty
    // string.
    connect(edRefChave, &QLineEdit::textEdited, this, [this](const QString &t) {
        poe(fDm->qrNotasReferenciadas, fRefCampoChave, t.isEmpty() ? QVariant() : QVariant(t));
    });
    f->addRow(gbChave);
    auto *gbNota = new QGroupBox(QStringLiteral("Nota Fiscal"));
    QFormLayout *fn = Formulario(gbNota);
    // The edits returned by the helpers are collected in fRefPapel, the list the radio buttons
    // enable or disable as one. A field added to the paper invoice must join it too.
    fRefPapel << lista(fn, QStringLiteral("Modelo:"), q, QStringLiteral("mod"), QStringLiteral("cmbRefMod0"),
                       kOpcoesModRefNF);
    fRefPapel << numero(fn, QStringLiteral("Série:"), q, QStringLiteral("serie"), QStringLiteral("edRef0_serie"), 0);
    fRefPapel << numero(fn, QStringLiteral("Número:"), q, QStringLiteral("nnf"), QStringLiteral("edRef0_nnf"), 0);
    fRefPapel << numero(fn, QStringLiteral("UF:"), q, QStringLiteral("cuf"), QStringLiteral("edRef0_cuf"), 0);
    fRefPapel << texto(fn, QStringLiteral("Emissão (mm/aa):"), q, QStringLiteral("aamm"),
                       QStringLiteral("edRef0_aamm"));
    fRefPapel << texto(fn, QStringLiteral("CNPJ:"), q, QStringLiteral("cnpj"), QStringLiteral("edRef0_cnpj"));
    f->addRow(gbNota);
}

// A rural producer's invoice.
void TdfmNfeGerencialAltera::camposReferenciaProdutor(QFormLayout *f)
{
    // These fields write to the same query as those of the first tab. The number in the object
    // names, as in edRef0_serie and edRef1_serie, tells the tabs apart.
    TDBQuery *q = fDm->qrNotasReferenciadas;
    numero(f, QStringLiteral("UF:"), q, QStringLiteral("cuf"), QStringLiteral("edRef1_cuf"), 0);
    QLineEdit *ie = texto(f, QStringLiteral("Inscrição Estadual do Emitente:"), q, QStringLiteral("ie"),
                          QStringLiteral("edRef1_ie"));
    auto *isento = new QCheckBox(QStringLiteral("Isento"));
    isento->setObjectName(QStringLiteral("chkRefIsento"));
    fTravaveis << isento;
    f->addRow(isento);
    connect(isento, &QCheckBox::toggled, ie, [ie](bool marcado) { ie->setEnabled(marcado); });
    numero(f, QStringLiteral("Série:"), q, QStringLiteral("serie"), QStringLiteral("edRef1_serie"), 0);
    numero(f, QStringLiteral("Número:"), q, QStringLiteral("nnf"), QStringLiteral("edRef1_nnf"), 0);
    texto(f, QStringLiteral("Mês/Ano de Emissão (mm/aa):"), q, QStringLiteral("aamm"), QStringLiteral("edRef1_aamm"));
    // The model field mod appears on the three tabs with a different list of options on each.
    lista(f, QStringLiteral("Modelo:"), q, QStringLiteral("mod"), QStringLiteral("cmbRefMod1"), kOpcoesModRefNFP);
    texto(f, QStringLiteral("CNPJ:"), q, QStringLiteral("cnpj"), QStringLiteral("edRef1_cnpj"));
}

// A fiscal coupon of an ECF.
void TdfmNfeGerencialAltera::camposReferenciaEcf(QFormLayout *f)
{
    // Here too the query is the shared one; necf and ncoo identify the coupon.
    TDBQuery *q = fDm->qrNotasReferenciadas;
    numero(f, QStringLiteral("Número ECF:"), q, QStringLiteral("necf"), QStringLiteral("edRef2_necf"), 0);
    numero(f, QStringLiteral("Número COO:"), q, QStringLiteral("ncoo"), QStringLiteral("edRef2_ncoo"), 0);
    lista(f, QStringLiteral("Modelo:"), q, QStringLiteral("mod"), QStringLiteral("cmbRefMod2"), kOpcoesModRefECF);
}

// Adds the four buttons of a reference tab. Hints and names are matched by position with the
// action codes of referenciaBotao: 0 adds, 1 deletes, 2 saves, 3 edits.
void TdfmNfeGerencialAltera::botoesReferencia(QFormLayout *f, int tipo)
{
    const QString s = QString::number(tipo);
    auto *botoes = new QHBoxLayout;
    // Hints per tab: the notes and keys, the producer notes, the coupons (which have none).
    const char *const dicas[3][4] = {
        {"Adiciona nota referenciada", "Exclui registro de nota referenciada", "", "Edita nota referenciada"},
        {"Inserir nota referênciada", "Excluir nota referênciada", "", ""},
        {"", "", "", ""}};
    const char *const acoes[] = {"Adicionar", "Excluir", "Salvar", "Editar"};
    // The tab number is captured along with the action, so the handler can tell whether the shared
    // query holds this tab's rows. It is part of the object name too, as in btnRef0Adicionar.
    for (int i = 0; i < 4; ++i)
        connect(botao(botoes, QString::fromLatin1(acoes[i]),
                      QStringLiteral("btnRef") + s + QString::fromLatin1(acoes[i]), QString::fromUtf8(dicas[tipo][i])),
                &QPushButton::clicked, this, [this, tipo, i] { passo([this, tipo, i] { referenciaBotao(tipo, i); }); });
    f->addRow(botoes);
}

// Points the shared query at the rows of one tab. The query is closed before its statement is
// replaced, and its open and close events refresh the grids. tipo must be 0, 1 or 2.
void TdfmNfeGerencialAltera::mostraReferencia(int tipo)
{
    TDBQuery *q = fDm->qrNotasReferenciadas;
    q->close();
    q->setSQL(QString::fromLatin1(kSqlReferencias[tipo]));
    q->open();
    // Noted after the open, so if that throws, the number does not claim rows that were not
    // loaded.
    fTipoReferencia = tipo;
}

void TdfmNfeGerencialAltera::tipoReferencia(const QString &tipoRef)
{
    // The radio buttons exist once the first tab has been built; before that there is nothing to
    // set.
    if (!rbNFe)
        return;
    // Checking a button runs its toggled handler, which sets the key's column and the enabled
    // fields. A kind not listed here leaves the choice as it was.
    if (tipoRef == QLatin1String("CTE"))
        rbCTe->setChecked(true);
    else if (tipoRef == QLatin1String("NF"))
        rbNotaFiscal->setChecked(true);
    else if (tipoRef == QLatin1String("NFE"))
        rbNFe->setChecked(true);
    // Needed although the toggled handler loads the key too: when the new row is of the same kind
    // as the last, the button is already checked, no signal fires, and the edit would go on
    // showing the previous row's key.
    TDBQuery *r = fDm->qrNotasReferenciadas;
    edRefChave->setText(r->value(fRefCampoChave).toString());
}

void TdfmNfeGerencialAltera::referenciaBotao(int tipo, int acao)
{
    TDBQuery *q = fDm->qrNotasReferenciadas;
    // The query may still hold another tab's rows. They are replaced before the action, otherwise
    // a deletion or an edit would hit a row this tab does not show.
    if (fTipoReferencia != tipo)
        mostraReferencia(tipo);
    switch (acao)
    {
    case 0:
        q->append();
        // A new row of the first tab starts as an NF-e, so what is typed in the key edit goes to
        // refnfe until another kind is chosen.
        if (tipo == 0)
            rbNFe->setChecked(true);
        break;
    case 1: excluiLinha(q); break;
    case 2:
    {
        if (!q->modified())
            return;
        if (q->value(QStringLiteral("id")).isNull())
            q->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), QStringLiteral("nfe_ide_nfref")));
        // References hang on the identification row, not on the note itself; this is the id the
        // three statements filter by.
        q->setValue(QStringLiteral("id_nfe_ide"), fDm->qrNFEIDE->value(QStringLiteral("id")));
        // The tab settles the kind, and on the first tab the radio buttons refine it. Tab 1 gives
        // NFP and tab 2 gives ECF; tab 0 gives NF or CTE when that button is checked, and NFE
        // otherwise.
        QString tipoRef = tipo == 1 ? QStringLiteral("NFP") : tipo == 2 ? QStringLiteral("ECF") : QStringLiteral("NFE");
        if (tipo == 0 && rbNotaFiscal->isChecked())
            tipoRef = QStringLiteral("NF");
        else if (tipo == 0 && rbCTe->isChecked())
            tipoRef = QStringLiteral("CTE");
        // The three statements select by this value, so it decides on which tab the row appears
        // when it is read again.
        q->setValue(QStringLiteral("tipo_ref"), tipoRef);
        aplica(q);
        break;
    }
    default:
        // A row with changes in progress is already being edited and is left as it is.
        if (!q->isEmpty() && !q->modified())
            q->edit();
    }
}

// ---- save ------------------------------------------------------------------------------------------------------

void TdfmNfeGerencialAltera::GravaQuery(TDBQuery *q, const QString &nome)
{
    // Posts without asking, unlike aplica, so callers must hand over a query that is in edit or
    // insert state. A failure leaves as an exception and ends the save in the button's handler.
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    // Read back as stored, on the same row.
    q->refresh();
    // The group names pile up one per line; Gravar shows the result once the commit has gone
    // through.
    fResumo += nome + QLatin1Char('\r');
}

// Every group after the header in its order: the rows edited, and the new rows of the groups that take them
// with their ids and their parent's.
void TdfmNfeGerencialAltera::gravaGrupos(qint64 id)
{
    TdmNfeGerencial &d = *fDm;
    // Starts at 1 because the header has been written by Gravar.
    for (std::size_t g = 1; g < std::size(kGrupos); ++g)
    {
        const TGrupoGravacao &grupo = kGrupos[g];
        TDBQuery *q = d.*grupo.consulta;
        // Passes over closed queries and rows merely being viewed, so a save touches just the
        // groups the user changed. For a new row the group must also allow insertion.
        if (!q->active() || !(q->state() == TDBQuery::dsEdit || (grupo.insere && q->state() == TDBQuery::dsInsert)))
            continue;
        // An unticked pickup or delivery box keeps its address out of the save, even if its fields
        // were filled.
        if ((grupo.condicao == cgRetirada && !chkRetirada->isChecked()) ||
            (grupo.condicao == cgEntrega && !chkEntrega->isChecked()))
            continue;
        // Groups with geraId false bring their ids and links with them, and an edited row keeps
        // those it has.
        if (q->state() == TDBQuery::dsInsert && grupo.geraId)
        {
            // An id given earlier is kept; otherwise one is drawn for the table the query updates.
            if (q->value(QStringLiteral("id")).isNull())
                q->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), q->updatingTable()));
            switch (grupo.pai)
            {
            case gpNfe: q->setValue(QStringLiteral("id_nfe"), id); break;
            // The item is the one current in qrDados at this moment.
            case gpItem: q->setValue(QStringLiteral("id_nfe_det_prod"), d.qrDados->value(QStringLiteral("id"))); break;
            case gpTransp:
                // Vehicle, volume and carrier come before the transport row in kGrupos, so that
                // row is stored here first; without it there would be no id to link to.
                garanteTransporte();
                q->setValue(QStringLiteral("id_nfe_transp"), d.qrNfe_transp->value(QStringLiteral("id")));
                break;
            case gpVolume:
                // Takes the id of the volume on which the volume list currently stands.
                q->setValue(QStringLiteral("id_nfe_transp_vol"), d.qrNfe_transp_vol->value(QStringLiteral("id")));
                break;
            case gpNenhum: break;
            }
        }
        GravaQuery(q, QString::fromUtf8(grupo.nome));
    }
}

// The returned IPI stands once in the complementary information, with the value of this save.
void TdfmNfeGerencialAltera::gravaIpiDevolvido(qint64 id)
{
    TdmNfeGerencial &d = *fDm;
    TDBQuery *tot = d.qrImpostoICMS;
    // Read after the groups have been written, so it is the amount of this save.
    const Currency devolvido = moeda(tot, QStringLiteral("vipidevol"));
    if (devolvido > Currency())
    {
        TDBQuery *inf = d.qrInformacaoAdicional;
        // The window may not have opened this query, yet the text has to be read before the line
        // can be replaced.
        if (!inf->active())
            inf->open();
        // A note without complementary information gets its row here, with id and link set by hand
        // because gravaGrupos has already run.
        if (inf->isEmpty())
        {
            inf->append();
            inf->setValue(QStringLiteral("id"), NovoId(*fDm->conexao(), QStringLiteral("nfe_infadic")));
            inf->setValue(QStringLiteral("id_nfe"), id);
        }
        else if (!inf->modified())
        {
            inf->edit();
        }
        // Matches the label with whatever amount follows, up to the end of the line, and the
        // carriage return before it if there is one. The amount is left open because the earlier
        // save may have written a different one. Static, so the expression is built once.
        static const QRegularExpression anterior(
            QStringLiteral("\r?") + QRegularExpression::escape(kLinhaIpiDevolvido) + QStringLiteral("[^\r\n]*"));
        QString infcpl = inf->value(QStringLiteral("infcpl")).toString();
        // Removing before appending keeps the line from piling up: "Obs.", a carriage return and
        // the label with 10,00 shrink back to "Obs.", and the new line is then added. Other text
        // in the field stays as typed.
        infcpl.remove(anterior);
        infcpl += QLatin1Char('\r') + kLinhaIpiDevolvido + QString::fromStdString(devolvido.toText(2, ',', '.'));
        inf->setValue(QStringLiteral("infcpl"), infcpl);
        // The group may already have been written by gravaGrupos in this same save; this second
        // write stores the added line and puts its own entry in the summary.
        GravaQuery(inf, QStringLiteral("Informações Adicionais - Destacando Campo IPI Devolvido;"));
    }
}

// Writes the whole note in one transaction. It returns true after the commit and false when the
// note may no longer be edited, having told the user in both cases. Errors leave as exceptions,
// and the callers then undo the work.
bool TdfmNfeGerencialAltera::Gravar()
{
    TdmNfeGerencial &d = *fDm;
    fResumo = QStringLiteral("Modificações na NFe: \r\r");
    const qint64 id = fIdNfe;

    // The state read when the window opened may be old: the console may have queued the document and the monitor
    // sent it since. Read again under the row's lock, held until the commit below, and written only while it is
    // still the editor's; otherwise this window's work since its last save is undone.
    const std::optional<int> agora = TravaNfe(*fConexao, int(id));
    // An empty result counts as a refusal, just like a status that no longer allows editing.
    if (!agora || !StatusEditavelNfe(*agora))
    {
        // Undone before the message appears, so the lock on the row is not held while the user
        // reads it.
        recomecaTransacao();
        Mensagem(QStringLiteral("A nota foi alterada por outro usuário ou enviada; reabra-a."), MsgInformation);
        return false;
    }

    // 1: the header, read back under its parameter.
    if (d.qrNfe->state() == TDBQuery::dsEdit)
    {
        d.qrNfe->post();
        d.qrNfe->applyUpdates();
        d.qrNfe->commitUpdates();
        // The refresh runs the header's statement again, so its parameter must hold this note's id
        // first.
        d.qrNfe->setParam(QStringLiteral("id"), id);
        d.qrNfe->refresh();
        fResumo += QStringLiteral("Nota Fiscal;\r");
    }
    // 2: the identification carries the version that wrote it; the recipient the code of the country shown.
    if (d.qrNFEIDE->modified())
        d.qrNFEIDE->setValue(QStringLiteral("verproc"), d.qrNfe->value(QStringLiteral("versao")));
    // The code is set before gravaGrupos writes the recipient. A recipient left unchanged is not
    // touched, so viewing a note does not alter its country.
    if (d.qrDestinatario->modified() && d.qrPais->active())
    {
        // The position in the list is used as the record number in qrPais, so the list must keep
        // the query's order. With nothing chosen the index is -1 and cpais stays as it is.
        const int i = cmbPaisDest->currentIndex();
        if (i >= 0 && i < d.qrPais->recordCount())
            d.qrDestinatario->setValue(QStringLiteral("cpais"),
                                       d.qrPais->value(i, d.qrPais->fieldIndex(QStringLiteral("pai_codigo_ibge"))));
    }
    // 3, 4: every other group, then the returned IPI.
    gravaGrupos(id);
    // Comes after the groups, so text typed in the complementary information has been stored and
    // read back before the line is added to it.
    gravaIpiDevolvido(id);
    // 5, 6: the totals, then the one commit of the editor's work.
    Soma_Totais();
    // An edit writes no new row to look for: a commit whose answer is lost is settled by its transaction.
    if (fTransacao)
        CommitConfirmado(*fTransacao, *fConexao);
    // Cleared after the commit: if that throws, the flag still tells of uncommitted work.
    fAplicado = false;
    // The window stays usable after a save, and the confirm and delete buttons need an open
    // transaction to write in. It must follow the commit, since replacing the old transaction ends
    // it.
    fTransacao.emplace(*fConexao);
    // 7, 8.
    if (d.qrDestinatario->active())
        mostraTipoDocumento(!d.qrDestinatario->value(QStringLiteral("cnpj")).toString().isEmpty());
    Mensagem(fResumo, MsgInformation, 2);
    return true;
}

// Saves and leaves the window open. The result of Gravar is not needed, as it has already told the
// user about a refusal.
void TdfmNfeGerencialAltera::btnSalvarClick()
{
    try
    {
        Gravar();
    }
    catch (const std::exception &e)
    {
        // A save is whole or nothing: what this window wrote since its last save goes back with it.
        recomecaTransacao();
        // Shown after the undo, so by the time the user reads that the changes were undone, this
        // is already the case.
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e) +
                     QStringLiteral("\nAs alterações não salvas foram desfeitas."),
                 MsgError);
    }
}

// Saves and closes, but closes only after a commit. On a refusal or an error the window stays open
// with the data as stored, so the user sees what was not saved.
void TdfmNfeGerencialAltera::btnSalvarFecharClick()
{
    try
    {
        if (!Gravar())
            return;
    }
    catch (const std::exception &e)
    {
        recomecaTransacao();
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e) +
                     QStringLiteral("\nAs alterações não salvas foram desfeitas."),
                 MsgError);
        return;
    }
    // Reached only when Gravar returned true.
    FechaJanela(this);
}

// Throws away the work since the last save and shows the stored data again. Gravar calls it on a
// refusal and both save buttons on an error.
void TdfmNfeGerencialAltera::recomecaTransacao()
{
    // Ends the old transaction first; destroyed without a commit, it takes with it what the
    // confirm and delete buttons had already sent.
    fTransacao.reset();
    fAplicado = false;
    // The rollback reaches the database but not the edits still held in the queries, which would
    // otherwise be sent by the next save. Closed queries hold none and are skipped.
    for (TDBQuery *q : fDm->consultas())
        if (q->active())
            q->cancelUpdates();
    // The new transaction starts before the queries are opened again, so the reading and the later
    // edits take place inside it.
    fTransacao.emplace(*fConexao);
    abreTudo();
}
