// unBanco: bank register.
#include "finance/unBanco.h"

#include "finance/uDadosBanco.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/uRotinas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// Runs the bank register on top of TdfmCadastroBanco, which gets the table, key and alias from the
// constructor. The constructor adds the search fields, the record fields and the list columns; the
// overrides supply the search text, check a record before it is saved and refuse to touch native
// banks. The logo goes its own way: btnLogoClick reads the chosen file and writes its bytes
// straight into the record. The checks and the logo all work on the current row of qrDados.
QPointer<TdfmBanco> dfmBanco;

// A cancelled dialog gives an empty string, which btnLogoClick takes as no choice; a replacement
// has to keep to that.
std::function<QString(QWidget *)> TdfmBanco::escolheLogo = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Selecione o arquivo da logo"),
                                        QCoreApplication::applicationDirPath(), QStringLiteral("Arquivos bmp (*.bmp)"));
};

TdfmBanco::TdfmBanco(QWidget *parent)
    : TdfmCadastroBanco({QStringLiteral("Cadastro e Manutenção de Bancos"), QStringLiteral("Banco"),
                         QStringLiteral("banco"), QStringLiteral("seq_banco_id"), QStringLiteral("b"), 0, 0, 0},
                        parent)
{
    setObjectName(QStringLiteral("dfmBanco"));
    setWindowTitle(QStringLiteral("..::| Cadastro e Manutenção de Bancos |:.."));
    dfmBanco = this;
    edNumero = filtroTexto(QStringLiteral("Número:"), QStringLiteral("edNumero"), true);
    edDescricao = filtroTexto(QStringLiteral("Descrição do Banco:"), QStringLiteral("edDescricao"));

    // Read-only and filled by btnLogoClick alone: it shows the path of the file just picked, while
    // the record stores the file's content.
    edLogo = new QLineEdit(tsDados);
    edLogo->setReadOnly(true);
    btnLogo = new QPushButton(QStringLiteral("..."), tsDados);
    auto *logo = new QHBoxLayout;
    logo->addWidget(edLogo, 1);
    logo->addWidget(btnLogo);
    pnlCampos->addRow(QStringLiteral("Arquivo Logo:"), logo);
    edBanNumero = campo(QStringLiteral("ban_codigo"), QStringLiteral("Número:"), 3, cxTexto);
    // Zero to three digits are accepted, so 001 can be typed but 1234 or 12A cannot. An empty
    // number passes here and is refused by validaGravacao.
    edBanNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edBanNumero));
    edBanDescricao = campo(QStringLiteral("ban_descricao"), QStringLiteral("Descrição do Banco:"), 100);
    connect(edBanDescricao, &QLineEdit::returnPressed, btnSalvar, [this] { btnSalvar->setFocus(); });
    connect(btnLogo, &QPushButton::clicked, this, &TdfmBanco::btnLogoClick);

    modelo->setColumns({{QStringLiteral("ban_codigo"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("ban_descricao"), QStringLiteral("Descrição do Banco"), QString(), false}});
    stDados();
}

bool TdfmBanco::nativo() const
{
    // A null bd converts to 0 with toInt, so without the null test a bank that has no bd would
    // count as native. A closed or empty query gives false.
    return qrDados->active() && !qrDados->isEmpty() && !qrDados->value(QStringLiteral("bd")).isNull() &&
           qrDados->value(QStringLiteral("bd")).toInt() == 0;
}

QString TdfmBanco::textoBusca(TDBParams &params)
{
    // "Número:" is the bank's number, the column the list shows as "Código".
    return DadosBanco::TextoBuscaBancos({edNumero->text(), edDescricao->text()}, params);
}

void TdfmBanco::limpaFiltros()
{
    edNumero->clear();
    edDescricao->clear();
    edNumero->setFocus();
}

bool TdfmBanco::validaGravacao()
{
    if (!emEdicao())
        return true;
    // Trimmed copies, so a number or description made of spaces counts as empty.
    const QString numero = qrDados->value(QStringLiteral("ban_codigo")).toString().trimmed();
    const QString descricao = qrDados->value(QStringLiteral("ban_descricao")).toString().trimmed();
    if (numero.isEmpty())
    {
        Mensagem(QStringLiteral("É obrigatório informar o número do Banco!"), MsgInformation);
        edBanNumero->setFocus();
        return false;
    }
    if (descricao.isEmpty())
    {
        Mensagem(QStringLiteral("É obrigatório informar a descrição do Banco!"), MsgInformation);
        edBanDescricao->setFocus();
        return false;
    }
    if (qrDados->rowState() != TDBQuery::rsInserted)
        return true; // a changed bank is not tested for duplicates
    // The tests run in this order and stop at the first hit: a new bank whose number and
    // description both exist gets the message about the number, with the focus on that field.
    const struct
    {
        TUnicoBanco coluna;
        QString valor;
        const char *mensagem;
        QLineEdit *editor;
    } testes[] = {
        {TUnicoBanco::Numero, numero, "Já existe um Banco cadastrado com esse código!", edBanNumero},
        {TUnicoBanco::Descricao, descricao, "Já existe um Banco cadastrado com essa Descrição!", edBanDescricao}};
    for (const auto &t : testes)
    {
        if (DadosBanco::BancoRepetido(*DM->unConn, t.coluna, t.valor))
        {
            Mensagem(QString::fromUtf8(t.mensagem), MsgInformation);
            t.editor->setFocus();
            return false;
        }
    }
    return true;
}

bool TdfmBanco::podeAlterar()
{
    if (!nativo())
        return true;
    Mensagem(QStringLiteral("Este Registro não pode ser alterado por ser nativo do sistema!"), MsgInformation);
    return false;
}

bool TdfmBanco::podeExcluir()
{
    if (!nativo())
        return true;
    Mensagem(QStringLiteral("Este Registro não pode ser excluído por ser nativo do sistema!"), MsgInformation);
    return false;
}

QString TdfmBanco::textoSemSelecao() const
{
    return QStringLiteral("Selecione o Banco que deverá ser excluído!");
}

QWidget *TdfmBanco::focoEdicao()
{
    return edBanNumero;
}

void TdfmBanco::btnLogoClick()
{
    // The logo is part of the current record, so the button does nothing while that record is not
    // being edited.
    if (!emEdicao())
        return;
    const QString arquivo = escolheLogo(this);
    QFile f(arquivo);
    // The empty name is tested first, so a cancelled dialog never gets as far as open. A file that
    // cannot be opened leaves the record and edLogo as they were.
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    qrDados->setValue(QStringLiteral("ban_logo"), f.readAll());
    edLogo->setText(arquivo);
}
