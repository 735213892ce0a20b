// unPessoaCompletoPesProp: animal editor.
#include "people/unPessoaCompletoPesProp.h"

#include "people/uPessoasUi.h"
#include "people/unDmPessoaCompleto.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <exception>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// Edits one animal in a modal dialog that works on its own copy. The constructor builds the
// editors and mostra() fills them from the copy; btnSalvarClick() checks them, copies them back
// and accepts, and the caller then reads the result from the member animal. Nothing here writes
// the animal to the database: true means only that the copy was confirmed.
TdfmPessoaCompleto_PesProp::TdfmPessoaCompleto_PesProp(const TAnimal &a, QWidget *parent) : QDialog(parent), animal(a)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_PesProp"));
    setWindowTitle(QStringLiteral("Pessoas propriedades"));
    auto *form = new QFormLayout(this);
    cbPropriedade = new QComboBox(this);
    CarregaCombo(cbPropriedade, TdmPessoaCompleto::PropriedadesAtivas());
    form->addRow(QStringLiteral("Propriedade"), cbPropriedade);
    auto edit = [this, form](const QString &rotulo, const QString &texto) {
        return EditMaiusculas(form, this, rotulo, texto);
    };
    edNome = edit(QStringLiteral("Nome"), QString());
    edData = new QDateEdit(this);
    edData->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data"), edData);
    edNascimento = new QDateEdit(this);
    edNascimento->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data Nascimento"), edNascimento);
    edPorte = edit(QStringLiteral("Porte"), QString());
    edCor = edit(QStringLiteral("Cor predominante"), QString());
    edObservacao = edit(QStringLiteral("Observação"), QString());
    cbAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    form->addRow(cbAtivo);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    form->addRow(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmPessoaCompleto_PesProp::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    mostra();
}

void TdfmPessoaCompleto_PesProp::mostra()
{
    // findData() gives -1 for a kind that is not in the list, such as one no longer active. The
    // box then stays blank and btnSalvarClick() demands a new choice.
    cbPropriedade->setCurrentIndex(cbPropriedade->findData(animal.idPropriedade));
    edNome->setText(animal.nome);
    // A new animal is dated the day it is entered, at this workstation.
    edData->setDate(animal.data.isValid() ? animal.data : QDate::currentDate());
    // setDate() ignores an invalid date, which would leave the previous one on screen, so a valid
    // date is given in its place.
    edNascimento->setDate(animal.nascimento.isValid() ? animal.nascimento : QDate::currentDate());
    edPorte->setText(animal.porte);
    edCor->setText(animal.cor);
    edObservacao->setText(animal.observacao);
    cbAtivo->setChecked(animal.ativo);
}

// An exception that leaves exec() is shown and counts as not confirmed, so the callers deal with
// true or false only.
bool TdfmPessoaCompleto_PesProp::abre()
{
    try
    {
        return exec() == QDialog::Accepted;
    }
    catch (const std::exception &e)
    {
        Mensagem(QString::fromUtf8(e.what()), MsgError);
        return false;
    }
}

bool TdfmPessoaCompleto_PesProp::AbreForm_Novo()
{
    animal = TAnimal{};
    animal.data = QDate::currentDate();
    // The constructor already showed the animal it was given; the editors must be filled again
    // from the blank one.
    mostra();
    return abre();
}

bool TdfmPessoaCompleto_PesProp::AbreForm_Editar()
{
    // The editors still hold what the constructor showed, so an animal assigned to the member
    // after that would not appear in them.
    return abre();
}

void TdfmPessoaCompleto_PesProp::btnSalvarClick()
{
    // Both checks read the editors before anything is assigned, so a refusal leaves the animal as
    // it was and the dialog open.
    if (cbPropriedade->currentIndex() < 0)
    {
        // The kind is a required column of the animal.
        Mensagem(QStringLiteral("Propriedade é obrigatório!"), MsgError);
        cbPropriedade->setFocus();
        cbPropriedade->showPopup();
        return;
    }
    // The trim serves the test only: a name of blanks is refused, but an accepted one is stored
    // with the spaces typed.
    if (edNome->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Nome é obrigatório!"), MsgError);
        edNome->setFocus();
        return;
    }
    animal.idPropriedade = cbPropriedade->currentData().toInt();
    animal.nome = edNome->text();
    animal.data = edData->date();
    animal.nascimento = edNascimento->date();
    animal.porte = edPorte->text();
    animal.cor = edCor->text();
    animal.observacao = edObservacao->text();
    animal.ativo = cbAtivo->isChecked();
    accept();
}
