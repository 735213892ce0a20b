// unUsuarioPermissao: permission editors of the users register.
#include "admin/unUsuarioPermissao.h"

#include "admin/uDadosPermissoes.h"
#include "admin/unUsuario.h"
#include "core/uEditNumero.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "core/uRotinas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// protegida() and the copy of permissions both use this one constant, so the row the logged-in
// user cannot edit and the row the copy withholds from him stay the same permission.
constexpr int permissaoIncluirUsuario = PERM_CADASTROS_USUARIO_INCLUIR; // also the right to edit permissions
constexpr int permissaoCopiar = PERM_CADASTROS_USUARIO_COPIAR_PERMISSAO;
// Name of the dynamic property that ties an editor to its row. criaEditor writes the row's
// idPerUsr under it; editor() and onChangePermissao read it back. The key is stored, not a
// position, because positions in cdsPermissao shift when a user's rows are reloaded.
const char *propriedadeId = "id_per_usr";

} // namespace

// Builds the widgets first and connects the signals last, so filling them here triggers no
// filtering. The register is kept as a plain pointer and asked for the current user, company and
// edit state at each action, so it has to be alive whenever the panel is used.
TPainelPermissoes::TPainelPermissoes(TdfmUsuario *usuarios, QWidget *parent) : QWidget(parent), fUsuarios(usuarios)
{
    setObjectName(QStringLiteral("pnlPermissoes"));
    auto *layout = new QHBoxLayout(this);
    auto *listas = new QVBoxLayout;
    lstGrupo = new QListWidget;
    lstGrupo->setObjectName(QStringLiteral("lstGrupo"));
    lstSubgrupo = new QListWidget;
    lstSubgrupo->setObjectName(QStringLiteral("lstSubgrupo"));
    listas->addWidget(new QLabel(QStringLiteral("Grupo")));
    listas->addWidget(lstGrupo);
    listas->addWidget(new QLabel(QStringLiteral("Subgrupo")));
    listas->addWidget(lstSubgrupo);
    layout->addLayout(listas);
    auto *direita = new QVBoxLayout;
    // The editors scroll inside a panel of fixed height: a group with many permissions must not push the grids
    // of the register around.
    auto *editores = new QWidget;
    auto *listaEditores = new QVBoxLayout(editores);
    listaEditores->setContentsMargins(0, 0, 0, 0);
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("sbPermissoes"));
    rolagem->setWidgetResizable(true);
    rolagem->setWidget(editores);
    direita->addWidget(rolagem, 1);
    setFixedHeight(320);
    pnlGeral = new QWidget;
    pnlGeral->setObjectName(QStringLiteral("pnlGeral"));
    // Passing the widget installs the layout on it. pMostraPermissoes fetches it back through
    // layout() with a static_cast, so it has to stay a QVBoxLayout; the same holds for the layout
    // of pnlEmpresa.
    new QVBoxLayout(pnlGeral);
    listaEditores->addWidget(pnlGeral);
    pnlEmpresa = new QWidget;
    pnlEmpresa->setObjectName(QStringLiteral("pnlEmpresa"));
    auto *empresa = new QVBoxLayout(pnlEmpresa);
    cbEmpresa = new QComboBox;
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(new QLabel(QStringLiteral("Empresa:")));
    linhaEmpresa->addWidget(cbEmpresa, 1);
    // The company combo is the first entry of this layout, and linha() inserts every editor line
    // at position 0, so the lines stand above the combo. limpa() leaves the combo and its label
    // alone because they lack the line mark.
    empresa->addLayout(linhaEmpresa);
    listaEditores->addWidget(pnlEmpresa);
    listaEditores->addStretch();
    auto *botoes = new QHBoxLayout;
    btnCopiaPermissoes = new QPushButton(QStringLiteral("Copiar Permissões"));
    btnCopiaPermissoes->setObjectName(QStringLiteral("btnCopiaPermissoes"));
    btnCopiaPermissoes->setToolTip(QStringLiteral("Copia permissão de outros usuários para o usuário de destino"));
    btnGravaPermissoes = new QPushButton(QStringLiteral("Gravar Permissões"));
    btnGravaPermissoes->setObjectName(QStringLiteral("btnGravaPermissoes"));
    botoes->addStretch();
    botoes->addWidget(btnCopiaPermissoes);
    botoes->addWidget(btnGravaPermissoes);
    direita->addLayout(botoes);
    layout->addLayout(direita, 1);

    // A dialog not accepted gives 0, and so does a selected code that is not a number; the copy
    // reads 0 as "nothing chosen" and stops without a message.
    pesquisaUsuario = [this]() {
        TdfmPesquisar p(this);
        p.Pesquisar_Usuario();
        return p.result() == QDialog::Accepted ? p.CodigoSelecionado.toInt() : 0;
    };

    connect(lstGrupo, &QListWidget::currentTextChanged, this, [this](const QString &grupo) {
        // With the subgroup list's signals blocked, clearing, filling and selecting cause no
        // filtering of their own. Without this the editors would be rebuilt on half-filled lists;
        // now pFiltraPermissoes runs once, at the end.
        const QSignalBlocker bloqueio(lstSubgrupo);
        lstSubgrupo->clear();
        if (DM && !grupo.isEmpty())
        {
            lstSubgrupo->addItems(DadosPermissoes::Subgrupos(*DM->unConn, grupo));
        }
        lstSubgrupo->setCurrentRow(0);
        pFiltraPermissoes();
    });
    connect(lstSubgrupo, &QListWidget::currentRowChanged, this, [this] { pFiltraPermissoes(); });
    connect(cbEmpresa, &QComboBox::currentIndexChanged, this,
            [this](int) { pPermissoesEmpresa(cbEmpresa->currentData().toInt()); });
    connect(btnGravaPermissoes, &QPushButton::clicked, this, &TPainelPermissoes::btnGravaPermissoesClick);
    connect(btnCopiaPermissoes, &QPushButton::clicked, this, &TPainelPermissoes::btnCopiaPermissoesClick);
    pCarregaDadosPermissoes();
}

// Appends without looking for rows already there, so the caller has to remove the user's old rows
// first. A duplicate would be edited in one copy only, since onChangePermissao stops at the first
// row with the id.
void TPainelPermissoes::carrega(int usuario)
{
    if (!DM)
        return;
    cdsPermissao.append(DadosPermissoes::Permissoes(*DM->unConn, usuario));
}

// Empties the whole table, other users' rows and unsaved values included. fFiltradas holds
// positions in that table, so pFiltraPermissoes has to run before anything is displayed from it
// again.
void TPainelPermissoes::pCarregaDadosPermissoes()
{
    cdsPermissao.clear();
    carrega(0);
}

// Replaces one user's rows by those in the database and leaves other users' rows in place. Values
// changed but not saved for that user are lost. The positions move, which is why the filter is
// rebuilt straight after.
void TPainelPermissoes::pCarregaPermissoesUsuario(int usuario)
{
    cdsPermissao.erase(std::remove_if(cdsPermissao.begin(), cdsPermissao.end(),
                                      [usuario](const TLinha &l) { return l.idUsuario == usuario; }),
                       cdsPermissao.end());
    carrega(usuario);
    pFiltraPermissoes();
}

void TPainelPermissoes::pPreparaFiltros()
{
    const int usuario = fUsuarios->usuarioAtual();
    {
        // The first item added to an empty combo becomes current and would fire
        // currentIndexChanged, building company editors from the previous user's filter.
        const QSignalBlocker bloqueio(cbEmpresa);
        cbEmpresa->clear();
        if (DM && usuario != 0)
        {
            for (const auto &[id, nome] : DadosPermissoes::EmpresasDoUsuario(*DM->unConn, usuario))
                cbEmpresa->addItem(nome, id);
        }
    }
    // The text has to be read before clear() destroys the items. It is used to find the same group
    // in the new list; when that group is gone, row 0 is chosen instead.
    const QString grupo = lstGrupo->currentItem() ? lstGrupo->currentItem()->text() : QString();
    const QSignalBlocker bloqueio(lstGrupo);
    lstGrupo->clear();
    if (DM)
    {
        lstGrupo->addItems(DadosPermissoes::Grupos(*DM->unConn));
    }
    const auto achados = lstGrupo->findItems(grupo, Qt::MatchExactly);
    lstGrupo->setCurrentRow(achados.isEmpty() ? 0 : lstGrupo->row(achados.first()));
    emit lstGrupo->currentTextChanged(lstGrupo->currentItem() ? lstGrupo->currentItem()->text() : QString());
}

// Collects the positions of the rows that match the user, group and subgroup, then redraws. With
// no user on screen (0) nothing matches, even if rows were loaded under 0. A list without a
// current item is compared as an empty text.
void TPainelPermissoes::pFiltraPermissoes()
{
    fFiltradas.clear();
    const int usuario = fUsuarios->usuarioAtual();
    const QString grupo = lstGrupo->currentItem() ? lstGrupo->currentItem()->text() : QString();
    const QString subgrupo = lstSubgrupo->currentItem() ? lstSubgrupo->currentItem()->text() : QString();
    for (int i = 0; i < cdsPermissao.size(); ++i)
    {
        const TLinha &l = cdsPermissao[i];
        if (usuario != 0 && l.idUsuario == usuario && l.grupo == grupo && l.subgrupo == subgrupo)
            fFiltradas.append(i);
    }
    pMostraPermissoes();
}

void TPainelPermissoes::limpa(QWidget *area)
{
    // findChildren returns a snapshot, so deleting inside the loop is fine. The delete is
    // immediate because editor() searches the children by row id: an old editor still waiting for
    // deletion could be found in place of its successor.
    for (QWidget *w : area->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->property("linhaPermissao").toBool())
            delete w;
}

// A user never grants himself the right to edit permissions.
bool TPainelPermissoes::protegida(const TLinha &l) const
{
    // The user compared is the one logged in, not the one on screen: the same permission of
    // another user stays editable. Other permissions of the logged-in user are not held back here.
    return l.idPermissao == permissaoIncluirUsuario && l.idUsuario == DM->getUserID();
}

// Picks the editor by the row's type letter, with a plain text field for any letter not listed.
// Each branch sets the stored value before connecting the signal, so showing a row does not mark
// it as modified.
QWidget *TPainelPermissoes::criaEditor(const TLinha &l)
{
    QWidget *e = nullptr;
    const QString tipo = l.tipo.toUpper();
    if (tipo == QLatin1String("B"))
    {
        auto *c = new QCheckBox;
        c->setChecked(PermissaoConcedidaDoTexto(l.valor));
        connect(c, &QCheckBox::clicked, this,
                [this, c](bool v) { onChangePermissao(c, v ? QStringLiteral("True") : QStringLiteral("False")); });
        e = c;
    }
    else if (tipo == QLatin1String("L"))
    {
        auto *c = new QComboBox;
        c->addItems(l.lista.split(QLatin1Char('|')));
        // A stored value missing from the list gives index -1 and an empty combo; the row keeps
        // its old value until the user picks an entry, as activated fires on a user's choice only.
        c->setCurrentIndex(c->findText(l.valor));
        connect(c, &QComboBox::activated, this, [this, c](int) { onChangePermissao(c, c->currentText()); });
        e = c;
    }
    else if (tipo == QLatin1String("D"))
    {
        auto *d = new QDateEdit;
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setSpecialValueText(QStringLiteral(" "));
        // The minimum date stands for "no date": at that value the special text, one blank, is
        // shown. An unreadable stored value falls back to it, and choosing it stores that blank,
        // because the change handler saves the text shown.
        d->setMinimumDate(QDate(1899, 12, 30));
        const QDate v = QDate::fromString(l.valor, QStringLiteral("dd/MM/yyyy"));
        d->setDate(v.isValid() ? v : d->minimumDate());
        connect(d, &QDateEdit::dateChanged, this, [this, d] { onChangePermissao(d, d->text()); });
        e = d;
    }
    else if (tipo == QLatin1String("I") || tipo == QLatin1String("N"))
    {
        auto *n = new TEditNumero;
        n->setGroupSeparatorShown(false); // the value is stored as the text shown
        n->setDecimals(tipo == QLatin1String("I") ? 0 : 2);
        n->setRange(-1e12, 1e12);
        n->setValue(fStrToFloat(l.valor));
        connect(n, &QDoubleSpinBox::valueChanged, this, [this, n] { onChangePermissao(n, n->text()); });
        e = n;
    }
    else
    {
        auto *t = new QLineEdit(l.valor.trimmed());
        connect(t, &QLineEdit::textChanged, this, [this, t](const QString &v) { onChangePermissao(t, v); });
        e = t;
    }
    e->setProperty(propriedadeId, l.idPerUsr);
    e->setObjectName(QStringLiteral("perm_%1").arg(l.idPermissao));
    e->setFixedWidth(180);
    return e;
}

// Builds one line, a label of fixed width and the editor, and puts it in `area`. General
// permissions carry the description as a tooltip of the label; company ones show it beside the
// editor.
QWidget *TPainelPermissoes::linha(QVBoxLayout *area, const TLinha &l, bool comDica, bool comDescricao)
{
    auto *linha = new QWidget;
    linha->setProperty("linhaPermissao", true);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(l.nome + QLatin1Char(':'));
    rotulo->setFixedWidth(180);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (comDica)
        rotulo->setToolTip(l.descricao);
    // Measures the name wrapped at the label's 180 pixels to fix the line's height. A name 16
    // pixels high gets the standard 32; one of 48 pixels gets 58.
    const int altura =
        QFontMetrics(rotulo->font()).boundingRect(QRect(0, 0, 180, 1000), Qt::TextWordWrap, rotulo->text()).height();
    linha->setFixedHeight(altura > 30 ? altura + 10 : 32);
    h->addWidget(rotulo);
    auto *interno = new QWidget;
    // Outside edit mode the container is disabled, and with it whatever it holds. The protected
    // row disables its own editor as well, so it stays closed when the container is enabled.
    interno->setEnabled(fUsuarios->emEdicao());
    auto *hi = new QHBoxLayout(interno);
    hi->setContentsMargins(0, 0, 0, 0);
    QWidget *editor = criaEditor(l);
    if (protegida(l))
        editor->setEnabled(false);
    hi->addWidget(editor);
    if (comDescricao)
    {
        auto *descricao = new QLabel(l.descricao);
        descricao->setStyleSheet(QStringLiteral("color: navy"));
        descricao->setToolTip(l.descricao);
        hi->addWidget(descricao, 1);
    }
    else
    {
        hi->addStretch();
        if (l.tipo.toUpper() == QLatin1String("L") && l.idRelatorio != 0)
        {
            auto *relatorio = new QLabel(QStringLiteral("\u2399"));
            relatorio->setFixedSize(26, 26);
            relatorio->setToolTip(l.descricao);
            hi->addWidget(relatorio);
        }
    }
    h->addWidget(interno, 1);
    // The newest line goes on top of the area.
    area->insertWidget(0, linha);
    return linha;
}

// General rows (company 0) are drawn at once; company rows are merely noticed here and drawn by
// pPermissoesEmpresa. Because each line goes in at the top, rows A, B, C of the filter appear as
// C, B, A.
void TPainelPermissoes::pMostraPermissoes()
{
    limpa(pnlGeral);
    limpa(pnlEmpresa);
    pnlEmpresa->hide();
    pnlGeral->show();
    bool algumaGeral = false, algumaEmpresa = false;
    auto *geral = static_cast<QVBoxLayout *>(pnlGeral->layout());
    for (int i : fFiltradas)
    {
        if (cdsPermissao[i].idEmpresa == 0)
        {
            linha(geral, cdsPermissao[i], true, false);
            algumaGeral = true;
        }
        else
        {
            algumaEmpresa = true;
        }
    }
    if (!algumaGeral)
        pnlGeral->hide();
    if (algumaEmpresa)
    {
        // The company selected in the register's grid is preferred; if the combo does not offer
        // it, the combo's present choice stays. The signals are blocked because the editors are
        // drawn by the direct call below, and would otherwise be drawn twice.
        const int empresa = fUsuarios->empresaAtual();
        const int indice = cbEmpresa->findData(empresa);
        const QSignalBlocker bloqueio(cbEmpresa);
        if (indice >= 0)
            cbEmpresa->setCurrentIndex(indice);
        pPermissoesEmpresa(cbEmpresa->currentData().toInt());
    }
}

// Reached from the combo and from pMostraPermissoes. Company 0, which is also what an empty combo
// yields, draws nothing: it marks general rows, and those already stand in pnlGeral.
void TPainelPermissoes::pPermissoesEmpresa(int empresa)
{
    limpa(pnlEmpresa);
    pnlEmpresa->show();
    auto *area = static_cast<QVBoxLayout *>(pnlEmpresa->layout());
    for (int i : fFiltradas)
        if (cdsPermissao[i].idEmpresa == empresa && empresa != 0)
            linha(area, cdsPermissao[i], false, true);
}

QWidget *TPainelPermissoes::editor(int idPerUsr) const
{
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property(propriedadeId).isValid() && w->property(propriedadeId).toInt() == idPerUsr)
            return w;
    return nullptr;
}

// Changes the row in memory and flags it; the database is written by btnGravaPermissoesClick. The
// row is searched by key among all loaded users, and a protected one is left unchanged even if its
// editor sends a signal.
void TPainelPermissoes::onChangePermissao(QWidget *editor, const QString &valor)
{
    const int id = editor->property(propriedadeId).toInt();
    for (TLinha &l : cdsPermissao)
    {
        if (l.idPerUsr != id)
            continue;
        if (protegida(l))
            return;
        l.valor = valor;
        l.modificado = true;
        return;
    }
}

// Saves the flagged rows of the user on screen together with his company and account marks, as one
// unit. Outside edit mode or without a user it does nothing.
void TPainelPermissoes::btnGravaPermissoesClick()
{
    const int usuario = fUsuarios->usuarioAtual();
    if (usuario == 0 || !fUsuarios->emEdicao())
        return;
    TDBConnection *con = DM->unConn;
    int gravadas = 0;
    try
    {
        TAguarde aguarde(fUsuarios, QStringLiteral("Aguarde... Gravando as alterações!"));
        TDBTransaction transacao(*con, TDBTransaction::Savepoint);
        for (TLinha &l : cdsPermissao)
        {
            // The table may still hold edited rows of users shown earlier; those are passed over
            // and keep their flags.
            if (l.idUsuario != usuario || !l.modificado || protegida(l))
                continue;
            ++gravadas;
            DadosPermissoes::GravaValor(*con, l.idPerUsr, l.valor);
        }
        // A refused mark is told by its own message; the permissions written with it are undone and said so.
        if (!fUsuarios->pGravarConfigEmpresaContaBanco())
            throw std::runtime_error("marcas recusadas");
        transacao.commit();
        // The flags are cleared after the commit. When a write fails they stay set, so pressing
        // the button again sends the same rows.
        for (TLinha &l : cdsPermissao)
            if (l.idUsuario == usuario)
                l.modificado = false;
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Falha ao gravar as alterações das permissões!"), QStringLiteral("Atenção!!!"),
                 MsgError, lSim);
        return;
    }
    AvisoGravado(QStringLiteral("Permissões do usuário %1 gravadas: %2 %3.")
                     .arg(usuario)
                     .arg(gravadas)
                     .arg(gravadas == 1 ? QStringLiteral("alteração") : QStringLiteral("alterações")));
}

void TPainelPermissoes::btnCopiaPermissoesClick()
{
    const int destino = fUsuarios->usuarioAtual();
    if (destino == 0 || !fUsuarios->emEdicao())
    {
        Mensagem(QStringLiteral("Selecione o registro de Destino!"), MsgInformation);
        return;
    }
    // The grid's row number is used as index into `empresas`, so the two must keep the same order.
    // The range check covers a grid without a current row (-1).
    const int linhaEmpresa = fUsuarios->gridEmpresa->currentRow();
    if (linhaEmpresa < 0 || linhaEmpresa >= fUsuarios->empresas.size() || !fUsuarios->empresas[linhaEmpresa].marcado)
    {
        Mensagem(QStringLiteral("Selecione uma empresa para esta Operação!"), QStringLiteral("Selecione uma empresa!"),
                 MsgInformation, lSim);
        return;
    }
    if (!PermissaoConcedida(permissaoCopiar, 0, true))
        return;
    const int origem = pesquisaUsuario();
    if (origem == 0)
        return;
    if (origem == destino)
    {
        Mensagem(QStringLiteral("Usuário inválido para esta Operação!"), QStringLiteral("Selecione outro usuário!"),
                 MsgInformation, lSim);
        return;
    }
    TDBConnection *con = DM->unConn;
    try
    {
        TAguarde aguarde(fUsuarios, QStringLiteral("Aguarde... Copiando as Permissões!"));
        // Permission 7 never reaches the logged-in user this way.
        DadosPermissoes::CopiaPermissoes(*con, origem, destino, fUsuarios->empresas[linhaEmpresa].id,
                                         destino == DM->getUserID() ? permissaoIncluirUsuario : 0);
        // Reading back inside the try means a failed reload is also told as a failed copy. The
        // reload replaces the target user's rows, so his unsaved edits give way to the copied
        // values.
        pCarregaPermissoesUsuario(destino);
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Ocorreu uma falha ao copiar as Permissões do usuário selecionado!"),
                 QStringLiteral("Operação falhou!"), MsgError, lSim);
        return;
    }
    Mensagem(QStringLiteral("Permissões copiadas com sucesso!"), QStringLiteral("Pronto!"), MsgInformation, lSim);
}
