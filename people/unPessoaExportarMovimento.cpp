// unPessoaExportarMovimento: person and address merge.
#include "people/unPessoaExportarMovimento.h"

#include "core/uMensagem.h"
#include "core/unDM.h"
#include "people/unDmPessoaCompleto.h"
#include "people/unPessoa.h"
#include "people/unPessoaCompleto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

// Moves the records of one person to another, or of one address to another of the same person, and
// then offers to delete the origin. AbreForm() sets the origin and must run first; the destination
// comes from the typed code or from the address lists, depending on the radio buttons.
// btExecutarExportacaoClick() checks the pair, asks, runs the data module's merge, asks again
// about the deletion, refreshes the open persons' list and closes. Closing also destroys the
// window, which sets this pointer to null.
QPointer<TdfmPessoaExportarMovimento> dfmPessoaExportarMovimento;

TdfmPessoaExportarMovimento::TdfmPessoaExportarMovimento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dfmPessoaExportarMovimento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pessoa - Exportar Movimento"));
    dfmPessoaExportarMovimento = this;
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("EXPORTAR MOVIMENTO"), this);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 4);
    titulo->setFont(ft);
    layout->addWidget(titulo);
    layout->addWidget(new QLabel(QStringLiteral("Documentos, Contas a Pagar, Contas a Receber, Extrato."), this));
    rbPessoa = new QRadioButton(QStringLiteral("PESSOA"), this);
    rbEndereco = new QRadioButton(QStringLiteral("ENDEREÇO"), this);
    rbPessoa->setChecked(true);
    auto *modos = new QHBoxLayout;
    modos->addWidget(rbPessoa);
    modos->addWidget(rbEndereco);
    modos->addStretch();
    layout->addLayout(modos);
    const auto leitura = [this](QFormLayout *form, const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        form->addRow(rotulo, e);
        return e;
    };
    grpOrigem = new QGroupBox(QStringLiteral(" .:: PESSOA ORIGEM ::."), this);
    auto *origem = new QFormLayout(grpOrigem);
    edOrigem = leitura(origem, QString());
    edOrigemCPF = leitura(origem, QStringLiteral("CPF:"));
    edOrigemCNPJ = leitura(origem, QStringLiteral("CNPJ:"));
    edOrigemTipo = leitura(origem, QStringLiteral("Tipo:"));
    edOrigemEndereco = leitura(origem, QStringLiteral("Endereço:"));
    cbEnderecoOrigem = new QComboBox(this);
    cbEnderecoDestino = new QComboBox(this);
    lblEnderecoOrigem = new QLabel(QStringLiteral("ENDEREÇO ORIGEM:"), this);
    lblEnderecoDestino = new QLabel(QStringLiteral("ENDEREÇO DESTINO:"), this);
    origem->addRow(lblEnderecoOrigem, cbEnderecoOrigem);
    origem->addRow(lblEnderecoDestino, cbEnderecoDestino);
    layout->addWidget(grpOrigem);
    grpDestino = new QGroupBox(QStringLiteral(" .:: PESSOA DESTINO ::."), this);
    auto *destino = new QFormLayout(grpDestino);
    edDestinoId = new QLineEdit(this);
    edDestinoId->setObjectName(QStringLiteral("edDestinoId"));
    destino->addRow(QStringLiteral("Código:"), edDestinoId);
    edDestino = leitura(destino, QString());
    edDestinoCPF = leitura(destino, QStringLiteral("CPF:"));
    edDestinoCNPJ = leitura(destino, QStringLiteral("CNPJ:"));
    edDestinoTipo = leitura(destino, QStringLiteral("Tipo:"));
    edDestinoEndereco = leitura(destino, QStringLiteral("Endereço:"));
    layout->addWidget(grpDestino);
    // One connection is enough: the two radio buttons exclude each other, so this one toggles on a
    // change in either direction.
    connect(rbEndereco, &QRadioButton::toggled, this, &TdfmPessoaExportarMovimento::mostraModo);
    // Checking rbPessoa above toggled nothing on rbEndereco, so the first layout is set by hand.
    // It needs both groups and the address lists to exist already.
    mostraModo();
    auto *botoes = new QHBoxLayout;
    btExecutarExportacao = new QPushButton(QStringLiteral("&Executar Exportação"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(btExecutarExportacao);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    connect(edDestinoId, &QLineEdit::textChanged, this, &TdfmPessoaExportarMovimento::edDestinoIdChange);
    connect(btExecutarExportacao, &QPushButton::clicked, this, &TdfmPessoaExportarMovimento::btExecutarExportacaoClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

TdfmPessoaExportarMovimento::~TdfmPessoaExportarMovimento() = default;

// By address, both ends belong to the origin person: the two lists appear in the first group and
// the destination person's group is hidden.
void TdfmPessoaExportarMovimento::mostraModo()
{
    const bool endereco = rbEndereco->isChecked();
    grpOrigem->setTitle(endereco ? QStringLiteral(" .:: ENDEREÇO ::.") : QStringLiteral(" .:: PESSOA ORIGEM ::."));
    grpDestino->setVisible(!endereco);
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblEnderecoOrigem, lblEnderecoDestino, cbEnderecoOrigem, cbEnderecoDestino})
        w->setVisible(endereco);
    adjustSize();
}

void TdfmPessoaExportarMovimento::AbreForm(int pes_id, const QString &pes_nome)
{
    // Set before carregaEnderecos(), which reads the person from this member.
    gOrigPES_ID = pes_id;
    edOrigem->setText(QStringLiteral("%1 - %2").arg(pes_id).arg(pes_nome));
    if (const auto d = dmPessoaCompleto->ResumoPessoa(pes_id))
    {
        edOrigemCPF->setText(d->cpf);
        edOrigemCNPJ->setText(d->cnpj);
        edOrigemTipo->setText(d->tipo);
        edOrigemEndereco->setText(d->endereco);
    }
    carregaEnderecos();
    show();
    edDestinoId->setFocus();
}

// Both lists get the same addresses and start on the first one, so origin and destination are
// equal until the user picks another. A person whose only address is 12 gives 12 and 12, which the
// execute button refuses.
void TdfmPessoaExportarMovimento::carregaEnderecos()
{
    cbEnderecoOrigem->clear();
    cbEnderecoDestino->clear();
    for (const TItemPessoa &e : dmPessoaCompleto->EnderecosDaPessoa(gOrigPES_ID))
    {
        cbEnderecoOrigem->addItem(e.descricao, e.id);
        cbEnderecoDestino->addItem(e.descricao, e.id);
    }
}

// Runs at every change of the text: typing 152 looks up 1, 15 and 152 in turn.
void TdfmPessoaExportarMovimento::edDestinoIdChange()
{
    bool ok = false;
    const int id = edDestinoId->text().trimmed().toInt(&ok);
    // Text that is not a number is looked up as -1, so an empty box goes the same way as an
    // unknown code.
    const auto d = dmPessoaCompleto->ResumoPessoa(ok ? id : -1);
    // Zero stands for no destination. It replaces the person found before, so a code left half
    // typed cannot run the merge with the earlier one.
    gDestPES_ID = d ? d->id : 0;
    gDestPES_IDENDERECO = d ? d->idEndereco : 0;
    edDestino->setText(d ? d->nome : QString());
    edDestinoCPF->setText(d ? d->cpf : QString());
    edDestinoCNPJ->setText(d ? d->cnpj : QString());
    edDestinoTipo->setText(d ? d->tipo : QString());
    edDestinoEndereco->setText(d ? d->endereco : QString());
}

void TdfmPessoaExportarMovimento::btExecutarExportacaoClick()
{
    const bool endereco = rbEndereco->isChecked();
    // These two hold person codes or address codes according to the mode; everything below must
    // choose the data module's call by the same flag.
    int origem = gOrigPES_ID, destino = gDestPES_ID;
    if (endereco)
    {
        // An empty list has no current data, which reads as 0 and is refused further down.
        origem = gOrigPES_IDENDERECO = cbEnderecoOrigem->currentData().toInt();
        destino = gDestPES_IDENDERECO = cbEnderecoDestino->currentData().toInt();
    }
    else if (origem >= 1 && destino >= 1 && destino != origem)
    {
        if (edOrigemCPF->text().trimmed() != edDestinoCPF->text().trimmed())
            Mensagem(QStringLiteral("Atenção! O CPF da 'PESSOA ORIGEM' é diferente da 'PESSOA DESTINO' Clique em OK "
                                    "para continuar."),
                     MsgInformation);
        if (edOrigemCNPJ->text().trimmed() != edDestinoCNPJ->text().trimmed())
            Mensagem(QStringLiteral("Atenção! O CNPJ da 'PESSOA ORIGEM' é diferente da 'PESSOA DESTINO' Clique em OK "
                                    "para continuar."),
                     MsgInformation);
    }
    // The refusals of the data module come before the question, as the required fields do.
    const auto executa = [&] {
        return endereco ? dmPessoaCompleto->ExportaMovimentoEndereco(origem, destino)
                        : dmPessoaCompleto->ExportaMovimento(origem, destino);
    };
    // This call happens before any question, so the condition may only let through pairs the data
    // module refuses without moving anything: a missing end, or the same code at both ends.
    if (origem < 1 || destino < 1 || origem == destino)
    {
        Mensagem(executa().mensagem, MsgInformation);
        return;
    }
    if (Mensagem(QStringLiteral("Executar Exportação"), QStringLiteral("Exportar"), MsgQuestion, lSim) != mrYes)
    {
        // Any answer other than yes gives up the whole operation and closes the window, while a
        // refused pair above leaves it open for correction.
        close();
        return;
    }
    try
    {
        // The wait notice lives only inside this block, so it is gone before the message of
        // success or of failure is shown.
        TAguarde aguarde(this, QStringLiteral("Aguarde...exportando movimentação"));
        executa();
    }
    catch (const EDatabaseError &e)
    {
        // A failed merge must return here: going on would offer to delete an origin whose records
        // were not moved. The window stays open with the same choices.
        Mensagem(e.message(), MsgInformation);
        return;
    }
    Mensagem(QStringLiteral("Movimento exportado com sucesso."), MsgInformation);
    const QString pergunta =
        endereco ? QStringLiteral("Excluir endereço origem ?") : QStringLiteral("Excluir pessoa origem ?");
    // The merge is finished by now. Declining the deletion, or a failure in it, leaves the origin
    // in place and does not undo what was moved.
    if (Mensagem(pergunta, MsgQuestion) == mrYes)
    {
        try
        {
            const TRecusa r =
                endereco ? dmPessoaCompleto->ExcluiEndereco(origem) : dmPessoaCompleto->ExcluiPessoaOrigem(origem);
            // An empty message means that the deletion was not refused.
            if (!r.mensagem.isEmpty())
                Mensagem(r.mensagem, MsgInformation);
        }
        catch (const EDatabaseError &e)
        {
            Mensagem(e.message(), MsgInformation);
        }
    }
    // Done whether or not the origin was deleted, and before close(), as the window is destroyed
    // after that.
    AtualizaListaPessoas();
    close();
}

void TdfmPessoaExportarMovimento::AtualizaListaPessoas()
{
    // The register the merge was opened from shows the persons as they are now: the older one first, as its
    // own menu opens this window too.
    TDBQuery *lista = nullptr;
    // The pointers are null once their windows are destroyed, and a window that has not searched
    // yet has no active list to read again. With both lists active, only the first is refreshed.
    if (dfmPessoa && dfmPessoa->qrDados->active())
        lista = dfmPessoa->qrDados;
    else if (dfmPessoaCompleto && dfmPessoaCompleto->qrDados->active())
        lista = dfmPessoaCompleto->qrDados;
    if (!lista)
        return;
    try
    {
        lista->refresh();
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgInformation);
    }
}
