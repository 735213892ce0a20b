// unMdfeGerencialAltera: the MDF-e editor.
#include "fiscal/documents/unMdfeGerencialAltera.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QPointer<TdfmMdfeGerencialAltera> dfmMdfeGerencialAltera;

TdfmMdfeGerencialAltera::TdfmMdfeGerencialAltera(int id_mdfe, QWidget *parent) : QWidget(parent), fId(id_mdfe)
{
    setObjectName(QStringLiteral("dfmMdfeGerencialAltera"));
    setWindowTitle(QStringLiteral("..::| Mdf-e Detalhada |::.."));
    setAttribute(Qt::WA_DeleteOnClose);
    dfmMdfeGerencialAltera = this;
    auto *raiz = new QVBoxLayout(this);
    pcPaginas = new QTabWidget(this);
    auto *mdfe = new QWidget(pcPaginas);
    auto *form = new QFormLayout(mdfe);
    lblNumero = new QLabel(mdfe);
    lblChave = new QLabel(mdfe);
    lblUfIni = new QLabel(mdfe);
    lblUfFim = new QLabel(mdfe);
    form->addRow(QStringLiteral("Número:"), lblNumero);
    form->addRow(QStringLiteral("Chave:"), lblChave);
    form->addRow(QStringLiteral("UF Inicial:"), lblUfIni);
    form->addRow(QStringLiteral("UF Final:"), lblUfFim);
    pcPaginas->addTab(mdfe, QStringLiteral("MDFe"));
    auto *percurso = new QWidget(pcPaginas);
    auto *pv = new QVBoxLayout(percurso);
    lstPercurso = new QListWidget(percurso);
    pv->addWidget(lstPercurso);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("UF no Percurso:"), percurso));
    cbUfPercurso = new QComboBox(percurso);
    const TDBResult ufs = DM->unConn->exec(QStringLiteral("SELECT uf_sigla FROM uf ORDER BY uf_sigla"));
    for (const auto &r : ufs.rows)
        cbUfPercurso->addItem(r[0].toString());
    linha->addWidget(cbUfPercurso);
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), percurso);
    btnRemover = new QPushButton(QStringLiteral("Remover"), percurso);
    linha->addWidget(btnAdicionar);
    linha->addWidget(btnRemover);
    pv->addLayout(linha);
    pcPaginas->addTab(percurso, QStringLiteral("UF Percurso"));
    raiz->addWidget(pcPaginas);
    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);
    connect(btnAdicionar, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnRemoverClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmMdfeGerencialAltera::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);

    if (const auto r = fDm.Resumo(fId))
    {
        lblNumero->setText(r->nmdf);
        lblChave->setText(r->chave);
        lblUfIni->setText(r->ufini);
        lblUfFim->setText(r->uffim);
    }
    lstPercurso->addItems(fDm.Percurso(fId));
    pcPaginas->setCurrentIndex(0);
}

void TdfmMdfeGerencialAltera::btnAdicionarClick()
{
    if (cbUfPercurso->currentIndex() < 0)
        return;
    lstPercurso->addItem(cbUfPercurso->currentText());
    fPendente = true;
}

void TdfmMdfeGerencialAltera::btnRemoverClick()
{
    if (QListWidgetItem *i = lstPercurso->currentItem())
    {
        delete i;
        fPendente = true;
    }
}

void TdfmMdfeGerencialAltera::btnSalvarClick()
{
    QStringList ufs;
    for (int i = 0; i < lstPercurso->count(); ++i)
        ufs << lstPercurso->item(i)->text();
    try
    {
        fDm.GravaPercurso(fId, ufs);
        fPendente = false;
        Mensagem(QStringLiteral("Modificações na MDFe: \r\rqrMDFE_ide_infpercurso"), MsgInformation, 2);
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
    }
}

void TdfmMdfeGerencialAltera::closeEvent(QCloseEvent *e)
{
    if (fPendente && Mensagem(QStringLiteral("Deseja fechar sem salvar alterações?"), MsgQuestion) != mrYes)
    {
        e->ignore();
        return;
    }
    e->accept();
}

void TdfmMdfeGerencialAltera::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        close();
    else if (e->key() == Qt::Key_F4)
        btnSalvarClick();
    else
        QWidget::keyPressEvent(e);
}
