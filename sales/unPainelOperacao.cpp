// unPainelOperacao: the fiscal operation panel.
#include "sales/unPainelOperacao.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uConstantes.h"

#include "core/uRotinas.h"
#include "core/unPesquisar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// With `escolhe` false, btnOperacao stays null, so code that uses it has to test it first. The
// panel ends construction hidden and is brought up by abre().
TPainelOperacao::TPainelOperacao(QWidget *parent, bool escolhe) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    auto *po = new QHBoxLayout(this);
    po->addWidget(new QLabel(QStringLiteral("Operação:"), this));
    edOperacao = new QLineEdit(this);
    // Read-only, so that the shown description changes together with id_operacao, through
    // define().
    edOperacao->setReadOnly(true);
    po->addWidget(edOperacao, 1);
    if (escolhe)
    {
        btnOperacao = new QPushButton(QStringLiteral("..."), this);
        po->addWidget(btnOperacao);
        // The look-up fills `codigo` before the conditional reads it. Cancelling passes 0, which
        // clears the operation chosen earlier instead of keeping it, and a code that is not a
        // number also becomes 0.
        connect(btnOperacao, &QPushButton::clicked, this, [this] {
            QString codigo, nome;
            define(PesquisaEscolhe([](TdfmPesquisar &p) { p.Pesquisar_Operacao(QString()); }, codigo, nome, this)
                       ? codigo.toInt()
                       : 0);
        });
    }
    ckFila = new QCheckBox(QStringLiteral("Enviar nota fiscal para fila de emissão do monitor (robo)?"), this);
    ckFila->setChecked(true);
    po->addWidget(ckFila);
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar (F5)"), this);
    btnCancelar = new QPushButton(QStringLiteral("C&ancelar (F7)"), this);
    po->addWidget(btnConfirmar);
    po->addWidget(btnCancelar);
    hide();
}

// Sets the id and its description together. Only an id above 0 is looked up in the database; 0 or
// a negative id shows an empty text.
void TPainelOperacao::define(int idOperacao)
{
    id_operacao = idOperacao;
    edOperacao->setText(idOperacao > 0 ? fRetornaValor(QStringLiteral("operacao"), QStringLiteral("ope_descricao"),
                                                       QStringLiteral("id = %1").arg(idOperacao))
                                       : QString());
}

void TPainelOperacao::abre(int idEmpresa)
{
    // A company without a value for this parameter opens the panel with no operation chosen.
    define(ParametroInt(PAR_VENDAS_GERENCIAL_OPERACAO_FISCAL_PADRAO_EMP, idEmpresa).value_or(0));
    // The panel is reused between openings, so an unchecked box from the previous use is put back
    // here.
    ckFila->setChecked(true);
    show();
    raise();
}
