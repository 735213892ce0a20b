// uJanelasFinanceiro: the finance windows under the classes the main menu names.
#include "finance/uFinanceiroUi.h"

#include "core/uJanelas.h"
#include "finance/unBanco.h"
#include "finance/unCaixa.h"
#include "finance/unCaixaDetalhamento.h"
#include "finance/unCaixaFechamento.h"
#include "finance/unTotalizadorCaixas.h"
#include "finance/unContaBanco.h"
#include "finance/unChequeConsulta.h"
#include "finance/unDemonstrativoDiario.h"
#include "finance/unExtrato.h"
#include "finance/unFinContasRecebias.h"
#include "finance/unFinPagar.h"
#include "finance/unFinQuitacao.h"
#include "finance/unFinReceber.h"
#include "finance/unJurosFuturos.h"
#include "finance/unPesquisaRenegociacao.h"
#include "finance/unPlanoDeContas.h"
#include "finance/unReceberAgrupado.h"
#include "finance/unRemessa.h"
#include "finance/unRenegociacao.h"
#include "finance/unRetorno.h"
#include "finance/unSangria.h"
#include "finance/unTransferenciaBancaria.h"
#include "finance/unAlteracaoDeBoleto.h"
#include "finance/unFinPagarAltera.h"
#include "finance/unFinReceberAltera.h"
#include "finance/unGeraBoletos.h"

// Fills the window registry with pairs of a class name and a factory, so that AbreJanelaFinanceiro
// and MostraNovaJanela can open a finance window from its name alone, without the caller including
// its header. No window is built here: each lambda runs its constructor when the registry calls it
// with a parent. The function therefore has to run before a finance window is asked for by name.
// The cheque query at the end takes no parent and passes a further argument, unlike the entries
// before it.
void RegistraJanelasFinanceiro()
{
    // The class name stands here twice, as the text key and as the type built. The compiler checks
    // only the type, so a mistyped key still builds and the window is just not found under the
    // expected name. Change both together when a class is renamed.
    RegistraJanela(QStringLiteral("TdfmBanco"), [](QWidget *parent) { return new TdfmBanco(parent); });
    RegistraJanela(QStringLiteral("TdfmContaBanco"), [](QWidget *parent) { return new TdfmContaBanco(parent); });
    RegistraJanela(QStringLiteral("TdfmCaixa"), [](QWidget *parent) { return new TdfmCaixa(parent); });
    // The lambda captures nothing and does a plain new, so each call gives a separate window.
    // Given a parent, the window belongs to it under Qt's ownership rules and is deleted with it.
    RegistraJanela(QStringLiteral("TdfmDetalhamentoCaixa"),
                   [](QWidget *parent) { return new TdfmDetalhamentoCaixa(parent); });
    RegistraJanela(QStringLiteral("TdfmCaixaFechamento"),
                   [](QWidget *parent) { return new TdfmCaixaFechamento(parent); });
    RegistraJanela(QStringLiteral("TdfmTotalizadorCaixas"),
                   [](QWidget *parent) { return new TdfmTotalizadorCaixas(parent); });
    RegistraJanela(QStringLiteral("TdfmPlanoDeContas"), [](QWidget *parent) { return new TdfmPlanoDeContas(parent); });
    RegistraJanela(QStringLiteral("TdfmSangria"), [](QWidget *parent) { return new TdfmSangria(parent); });
    RegistraJanela(QStringLiteral("TdfmExtrato"), [](QWidget *parent) { return new TdfmExtrato(parent); });
    RegistraJanela(QStringLiteral("TdfmTransferenciaBancaria"),
                   [](QWidget *parent) { return new TdfmTransferenciaBancaria(parent); });
    RegistraJanela(QStringLiteral("TdfmDemonstrativoFinanceiro"),
                   [](QWidget *parent) { return new TdfmDemonstrativoFinanceiro(parent); });
    RegistraJanela(QStringLiteral("TdfmFinQuitacao"), [](QWidget *parent) { return new TdfmFinQuitacao(parent); });
    RegistraJanela(QStringLiteral("TdfmJurosFuturos"), [](QWidget *parent) { return new TdfmJurosFuturos(parent); });
    RegistraJanela(QStringLiteral("TdfmFinPagar"), [](QWidget *parent) { return new TdfmFinPagar(parent); });
    RegistraJanela(QStringLiteral("TdfmFinReceber"), [](QWidget *parent) { return new TdfmFinReceber(parent); });
    RegistraJanela(QStringLiteral("TdfmRemessa"), [](QWidget *parent) { return new TdfmRemessa(parent); });
    RegistraJanela(QStringLiteral("TdfmRetorno"), [](QWidget *parent) { return new TdfmRetorno(parent); });
    // A factory receives a parent and nothing else, so a window that works on one record cannot
    // get its id here. Whoever opens it has to hand that over after construction.
    RegistraJanela(QStringLiteral("TdfmFinReceberAltera"),
                   [](QWidget *parent) { return new TdfmFinReceberAltera(parent); });
    RegistraJanela(QStringLiteral("TdfmFinPagarAltera"),
                   [](QWidget *parent) { return new TdfmFinPagarAltera(parent); });
    RegistraJanela(QStringLiteral("TdfmAlteracaoDeBoleto"),
                   [](QWidget *parent) { return new TdfmAlteracaoDeBoleto(parent); });
    RegistraJanela(QStringLiteral("TdfmGeraBoletos"), [](QWidget *parent) { return new TdfmGeraBoletos(parent); });
    RegistraJanela(QStringLiteral("TdfmRenegociacao"), [](QWidget *parent) { return new TdfmRenegociacao(parent); });
    RegistraJanela(QStringLiteral("TdfmPesquisaRenegociacao"),
                   [](QWidget *parent) { return new TdfmPesquisaRenegociacao(parent); });
    RegistraJanela(QStringLiteral("TdfmReceberAgrupado"),
                   [](QWidget *parent) { return new TdfmReceberAgrupado(parent); });
    // Entries up to this one pass the parent on and leave the last argument of RegistraJanela at
    // its default. A new window that lives inside the main frame follows this form.
    RegistraJanela(QStringLiteral("TdfmFinContasRecebidas"),
                   [](QWidget *parent) { return new TdfmFinContasRecebidas(parent); });
    // The cheque query is a window of its own, not a child of the main frame.
    RegistraJanela(
        QStringLiteral("TdfmChequeConsulta"), [](QWidget *) { return new TdfmChequeConsulta(nullptr); }, false);
}
