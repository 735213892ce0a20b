// uProgramaKivoZunt: KivoZunt's registrations.
#include "app/uProgramaKivoZunt.h"

#include "admin/uAdministracao.h"
#include "app/uLigacoes.h"
#include "copier/uVerificaVersao.h"
#include "core/catalogues/uPermissao.h"
#include "core/schema/unBancoDados.h"
#include "core/unExportaBalanca.h"
#include "dashboard/unGerencial.h"
#include "finance/uFinanceiroUi.h"
#include "manifests/unVeiculo.h"
#include "finance/unRelatoriosFinanceiro.h"
#include "services/uJanelasNfse.h"
#include "bookkeeping/unSpedJanelas.h"
#include "management/uGerenciaNfe.h"
#include "people/unDmPessoaCompleto.h"
#include "people/unPessoaCompleto.h"
#include "products/uProdutosJanelas.h"
#include "purchases/unEntrada.h"
#include "sales/unDocumentosVenda.h"
#include "sales/unVendaRapida.h"
#include "scheduling/uAgendaPacotesJanelas.h"
#include "scheduling/uJanelasAgenda.h"

// Registers the windows, modules and start-up steps of KivoZunt's folders, then joins them through
// LigaModulos and gives the maintenance window its permission routine. It takes no input and
// reports no result; the registrations leave their effect in state that the start-up reads later,
// so this has to run before it.
void RegistraKivoZunt()
{
    RegistraJanelasAdministracao();
    RegistraJanelasMdfe();
    RegistraExportaBalanca();
    RegistraGerencial();
    RegistraManutencaoBancoDados();
    RegistraModuloPessoas();
    RegistraJanelasPessoas();
    RegistraJanelasProdutos();
    RegistraJanelasVendas();
    RegistraJanelasDocumentosVenda();
    RegistraVerificaVersao();
    RegistraModuloFinanceiro();
    RegistraJanelasFinanceiro();
    RegistraJanelasGerenciaNfe();
    RegistraJanelasEntrada();
    RegistraJanelasNfse();
    RegistraJanelasAgendaPacotes();
    RegistraJanelasSped();
    RegistraJanelasAgenda();
    // LigaModulos wraps the post-login step it finds at this moment. A registration placed after
    // it that replaced that step would drop the creation of the issuing modules.
    LigaModulos();
    // The accessor returns a reference to a stored function, so this line only keeps the lambda;
    // the catalogue itself runs when the maintenance window calls it.
    TdfmBancoDados::RodaPermissaoCatalogo() = [] { RodaPermissao(); };
}
