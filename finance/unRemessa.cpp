// unRemessa: remittance window.
#include "finance/unRemessa.h"

#include "core/uFiltroGrade.h"
#include "core/uGridUtils.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "finance/uBoletoBancario.h"
#include "finance/uFinanceiroUi.h"
#include "finance/unDmFinTitulos.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

// Lists the boletos of one company that may go into a bank remittance, keeps their marks and
// generates the files. A search loads TbRemessa and draws it with a check box per row; ticking a
// box writes the mark to the database at once. The run gathers the accounts of the ticked rows,
// asks a folder for each, generates inside one transaction, reports the files and searches again.
// Row r of the grid stands for row r of TbRemessa, and the handlers depend on that match.
QPointer<TdfmRemessa> dfmRemessa;

namespace
{
// Field of the result first, header text second. The mark has to stay the first entry, because the
// check boxes are placed in and read from column 0.
const QVector<QPair<QString, QString>> kColunas = {
    {QStringLiteral("bol_gerar_remessa"), QStringLiteral("<<  >>")},
    {QStringLiteral("bol_nosso_numero"), QStringLiteral("Boleto")},
    {QStringLiteral("rec_numero"), QStringLiteral("Número")},
    {QStringLiteral("rec_emissao"), QStringLiteral("Emissão")},
    {QStringLiteral("rec_valor"), QStringLiteral("Valor")},
    {QStringLiteral("rec_vencimento"), QStringLiteral("Vencimento")},
    {QStringLiteral("pes_nome"), QStringLiteral("Nome")},
    {QStringLiteral("tipo_movimento"), QStringLiteral("Tipo de Movimento")},
    {QStringLiteral("instrucao_movimento"), QStringLiteral("Instrução de Movimento")}};

} // namespace

TdfmRemessa::TdfmRemessa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmRemessa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("..:: Remessa - Boleto Bancário ::.."));
    dfmRemessa = this;
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    cboEmpresa = new QComboBox(this);
    btnBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BtnSeleciona = new QPushButton(QStringLiteral("Seleciona Todas"), this);
    topo->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    topo->addWidget(cboEmpresa, 1);
    topo->addWidget(btnBuscar);
    topo->addWidget(BtnSeleciona);
    raiz->addLayout(topo);
    grdRemessa = new QTableWidget(this);
    grdRemessa->setObjectName(QStringLiteral("grdRemessa"));
    grdRemessa->setAlternatingRowColors(true);
    grdRemessa->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(grdRemessa, 1);
    filtroRemessa = new TFiltroGrade(grdRemessa, raiz, false);
    auto *base = new QHBoxLayout;
    lblTotal = new QLabel(Moeda(0), this);
    btnConfirma = new QPushButton(QStringLiteral("&Gerar"), this);
    base->addWidget(new QLabel(QStringLiteral("Valor"), this));
    base->addWidget(lblTotal);
    base->addStretch();
    base->addWidget(btnConfirma);
    raiz->addLayout(base);

    // This signal is the one route to somaTotal, so the total follows the filter and not the check
    // boxes.
    connect(filtroRemessa, &TFiltroGrade::Aplicado, this, &TdfmRemessa::somaTotal);
    connect(btnBuscar, &QPushButton::clicked, this, &TdfmRemessa::btnBuscarClick);
    connect(btnConfirma, &QPushButton::clicked, this, &TdfmRemessa::btnConfirmaClick);
    connect(BtnSeleciona, &QPushButton::clicked, this, &TdfmRemessa::BtnSelecionaClick);
    // itemChanged also fires for changes made by code, which is why btnBuscarClick blocks the
    // grid's signals while filling it.
    connect(grdRemessa, &QTableWidget::itemChanged, this, &TdfmRemessa::marcaBoleto);

    try
    {
        const TDBResult empresas = EmpresasDoUsuario();
        // The id travels as item data beside the name; btnBuscarClick hands it to the query.
        for (int i = 0; i < empresas.rows.size(); ++i)
            cboEmpresa->addItem(empresas.text(i, QStringLiteral("emp_nome")), empresas.value(i, QStringLiteral("id")));
    }
    catch (const std::exception &e)
    {
        Mensagem(QString::fromUtf8(e.what()), MsgError);
    }
}

void TdfmRemessa::btnBuscarClick()
{
    // The index is -1 while the combo is empty, for instance after the constructor failed to load
    // the companies.
    if (cboEmpresa->currentIndex() < 0)
    {
        cboEmpresa->setFocus();
        Mensagem(QStringLiteral("Seleção de Empresa Obrigatória"), QStringLiteral("Informar Empresa."), MsgInformation,
                 lSim);
        return;
    }
    TAguarde aguarde(this, QStringLiteral("Aguarde... Filtrando Registros ..."));
    try
    {
        TbRemessa = TdmFinTitulos::BoletosRemessa(cboEmpresa->currentData());
    }
    catch (const std::exception &e)
    {
        // The previous rows are dropped, so a failed search shows an empty grid and not the
        // boletos of the company searched before.
        TbRemessa = TDBResult();
        Mensagem(QStringLiteral("Fallha ao filtrar registros ! Motivo... ") + QString::fromUtf8(e.what()), MsgError);
    }
    // Without the block each check box set below would reach marcaBoleto and write to the database
    // the mark just read from it.
    const QSignalBlocker bloqueio(grdRemessa);
    PreencheTabela(grdRemessa, TbRemessa, kColunas);
    for (int r = 0; r < TbRemessa.rows.size(); ++r)
    {
        // The flags leave out editing: the cell can be ticked but not typed into.
        auto *marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(TbRemessa.value(r, QStringLiteral("bol_gerar_remessa")).toBool() ? Qt::Checked
                                                                                              : Qt::Unchecked);
        grdRemessa->setItem(r, 0, marca);
    }
    filtroRemessa->Aplica();
}

void TdfmRemessa::somaTotal()
{
    // The rows the filter row leaves.
    Currency total;
    for (int r = 0; r < TbRemessa.rows.size(); ++r)
        if (filtroRemessa->Visivel(r))
            total += TbRemessa.currency(r, QStringLiteral("rec_valor"));
    lblTotal->setText(Moeda(total));
}

void TdfmRemessa::marcaBoleto(QTableWidgetItem *item)
{
    // Changes in other columns carry no mark, and a row beyond the result has no id_boleto to
    // write.
    if (item->column() != 0 || item->row() >= TbRemessa.rows.size())
        return;
    // Only the database is updated. TbRemessa keeps the mark as it was loaded, so the current
    // state has to be read from the check box, as btnConfirmaClick does.
    TdmFinTitulos::MarcaRemessa(TbRemessa.value(item->row(), QStringLiteral("id_boleto")),
                                item->checkState() == Qt::Checked);
}

void TdfmRemessa::BtnSelecionaClick()
{
    if (TbRemessa.isEmpty())
        return;
    // The marks go straight to the database, one call per boleto; the search that follows draws
    // the ticked boxes from there.
    for (int r = 0; r < TbRemessa.rows.size(); ++r)
        TdmFinTitulos::MarcaRemessa(TbRemessa.value(r, QStringLiteral("id_boleto")), true);
    btnBuscarClick();
}

// The run clears only the marks of the boletos it wrote: a boleto marked at an account that sends no
// remittance keeps its mark instead of losing it unsent.
std::function<QString(QWidget *, const QString &, const QString &)> &TdfmRemessa::EscolhePasta()
{
    // The static is returned by reference, so assigning to EscolhePasta() replaces the chooser for
    // all later calls.
    static std::function<QString(QWidget *, const QString &, const QString &)> escolhe =
        [](QWidget *pai, const QString &conta, const QString &padrao) {
            // The suggested folder is created first, so that the dialog can open in it.
            QDir().mkpath(padrao);
            return QFileDialog::getExistingDirectory(
                pai, QStringLiteral("Pasta dos arquivos de remessa da conta %1").arg(conta), padrao);
        };
    return escolhe;
}

void TdfmRemessa::btnConfirmaClick()
{
    if (TbRemessa.isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum boleto a enviar para a empresa escolhida."), MsgInformation);
        // Boletos made since the window opened are shown for the next run.
        btnBuscarClick();
        return;
    }
    // Each account of the marked boletos is asked its own folder, the one it used last offered.
    QVector<int> contas;
    // Each account is taken once, in row order: ticked boletos of accounts 5, 7 and 5 give 5 and
    // 7, thus two folder questions.
    for (int r = 0; r < TbRemessa.rows.size(); ++r)
    {
        const QTableWidgetItem *marca = grdRemessa->item(r, 0);
        const int conta = TbRemessa.value(r, QStringLiteral("id_conta_banco_boleto")).toInt();
        if (marca && marca->checkState() == Qt::Checked && !contas.contains(conta))
            contas << conta;
    }
    TParametro ini;
    std::map<int, std::string> escolhidas;
    for (const int conta : contas)
    {
        const QString chave = QStringLiteral("Pasta%1").arg(conta);
        // The entry of an earlier run is dropped first, so an account whose question is cancelled
        // stays without one.
        PastasRemessaContas().erase(conta);
        const QString ultima =
            ini.lerChave(QStringLiteral("Remessa"), chave, QString::fromStdString(PastaRemessaConta(conta)));
        const QString pasta = EscolhePasta()(this, NomePastaRemessaConta(conta), ultima);
        // Cancelling one question ends the whole run before a file is generated. Folders already
        // answered stay saved in the settings and are offered next time.
        if (pasta.isEmpty())
            return;
        ini.gravarChave(QStringLiteral("Remessa"), chave, pasta);
        escolhidas[conta] = pasta.toStdString();
    }
    // The choices are handed over only once every account has an answer, so a cancelled run passes
    // on none of them.
    for (const auto &[conta, pasta] : escolhidas)
        PastasRemessaContas()[conta] = pasta;
    {
        // The block ends the life of this notice before btnBuscarClick opens its own.
        TAguarde aguarde(this, QStringLiteral("Aguarde... Gearando Arquivo..."));
        TDBConnection &aux = *DM->unConnAux;
        try
        {
            // An exception in the generation skips the commit and goes to the failure message
            // below.
            TDBTransaction tx(aux);
            Boleto_Bancario(0, 0, true, false, true, false);
            tx.commit();
            QStringList feitos, pastas;
            // UltimasRemessas and UltimasRemessasTitulos run in parallel: index i is the same file
            // in both.
            for (size_t i = 0; i < UltimasRemessas().size(); ++i)
            {
                const QString arquivo = QString::fromStdString(UltimasRemessas()[i]);
                feitos << QStringLiteral("%1 (%2 título(s))").arg(arquivo).arg(UltimasRemessasTitulos()[i]);
                // Each folder is kept once, so several files written to the same place open it a
                // single time.
                if (const QString pasta = QFileInfo(arquivo).absolutePath(); !pastas.contains(pasta))
                    pastas << pasta;
            }
            QString texto;
            if (feitos.isEmpty())
                texto = QStringLiteral("Nenhum arquivo de remessa foi gerado: os boletos marcados já foram "
                                       "enviados em remessa de outra estação, ou nenhuma conta deles envia remessa.");
            else
            {
                // The program's folder may not be writable: the files go under the user's data folder.
                texto = QStringLiteral("Arquivo(s) de remessa gravado(s):\n") + feitos.join(QLatin1Char('\n')) +
                        QStringLiteral("\n\nCada conta grava na pasta escolhida para ela; a sugerida é "
                                       "REMESSA/<conta> na pasta de dados do usuário (%1), não a pasta do programa.")
                            .arg(QString::fromStdString(PastaRemessaPadrao()));
                if (!UltimasRemessasAvisos().empty())
                {
                    texto += QStringLiteral("\n\nO leiaute do banco não leva tudo o que os títulos pedem:");
                    for (const std::string &aviso : UltimasRemessasAvisos())
                        texto += QLatin1Char('\n') + QString::fromStdString(aviso);
                }
            }
            Mensagem(texto, MsgInformation);
            for (const QString &pasta : pastas)
                GridUtils::AbrePasta(pasta);
        }
        catch (const std::exception &e)
        {
            Mensagem(QStringLiteral("Ocorreu uma falha ao gerar o arquivo ! Motivo... ") + QString::fromUtf8(e.what()),
                     MsgError);
        }
    }
    // Runs after a success and after a failure alike, so the grid shows the marks as the database
    // now holds them.
    btnBuscarClick();
}
