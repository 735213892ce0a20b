// unPessoaCompletoPesProp: animal editor.
#include "people/unPessoaCompletoPesProp.h"

#include "people/uPessoasUi.h"
#include "people/unDmPessoaCompleto.h"

#include "core/uMensagem.h"
#include "core/unDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TdfmPessoaCompleto_PesProp::TdfmPessoaCompleto_PesProp(const TAnimal &a, QWidget *parent) : QDialog(parent), animal(a)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto_PesProp"));
    setWindowTitle(QStringLiteral("Pessoas propriedades"));
    auto *form = new QFormLayout(this);
    cbPropriedade = new QComboBox(this);
    CarregaCombo(cbPropriedade, TdmPessoaCompleto::PropriedadesAtivas());
    cbPropriedade->setCurrentIndex(cbPropriedade->findData(animal.idPropriedade));
    form->addRow(QStringLiteral("Propriedade"), cbPropriedade);
    auto edit = [this, form](const QString &rotulo, const QString &texto) {
        return EditMaiusculas(form, this, rotulo, texto);
    };
    edNome = edit(QStringLiteral("Nome"), animal.nome);
    // A new animal is dated the day it is entered, at this workstation.
    edData = new QDateEdit(animal.data.isValid() ? animal.data : QDate::currentDate(), this);
    edData->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data"), edData);
    edNascimento = new QDateEdit(animal.nascimento.isValid() ? animal.nascimento : QDate::currentDate(), this);
    edNascimento->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data Nascimento"), edNascimento);
    edPorte = edit(QStringLiteral("Porte"), animal.porte);
    edCor = edit(QStringLiteral("Cor predominante"), animal.cor);
    edObservacao = edit(QStringLiteral("Observação"), animal.observacao);
    cbAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
    cbAtivo->setChecked(animal.ativo);
    form->addRow(cbAtivo);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar (F4)"), this);
    btnFechar = new QPushButton(QStringLiteral("&Fechar (ESC)"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    form->addRow(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, &TdfmPessoaCompleto_PesProp::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TdfmPessoaCompleto_PesProp::btnSalvarClick()
{
    if (cbPropriedade->currentIndex() < 0)
    {
        // The kind is a required column of the animal.
        Mensagem(QStringLiteral("Propriedade é obrigatório!"), MsgError);
        cbPropriedade->setFocus();
        return;
    }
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
