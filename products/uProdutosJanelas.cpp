// uProdutosJanelas: window registration of the products folder.
#include "products/uProdutosJanelas.h"

#include "core/uJanelas.h"
#include "core/uInicio.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "products/unDmProduto.h"
#include "products/unEstoqueMovimento.h"
#include "products/unEtiquetaTermica.h"
#include "products/unEtiquetaTermicaLorvan.h"
#include "products/unLista.h"
#include "products/unClassificacaoProduto.h"
#include "products/unListagemNfe_Nfce.h"
#include "products/unListagemProdutosMonofasicos.h"
#include "products/unProduto.h"
#include "products/unProdutoRecontagem.h"
#include "products/unReceituario.h"
#include "products/unRecontagemRapida.h"
#include "products/unRelatoriosEstoque.h"
#include "products/unRelatoriosProduto.h"
#include "products/unProdutoControleProducao.h"
#include "products/unProdutoExportaMovimento.h"
#include "products/unProdutoLocais.h"
#include "products/unProdutoTransformacao.h"

#include <QLabel>

// Fills two program-wide registries for the product windows: the step that runs after login, and
// the list of window factories keyed by class name. The new post-login step keeps the one already
// set and calls it first, then builds the report provider when DmRelatorios exists and none is
// alive. A factory takes the parent widget and returns a new window. Two of them ask for a stock
// place first and return null when the choice is refused, so their callers have to accept a null
// window.
void RegistraJanelasProdutos()
{
    // The step already set is copied before the slot is overwritten, and the new lambda carries
    // that copy. Without it the steps registered earlier would be lost.
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        // The earlier step runs before DmRelatorios is tested, so a DmRelatorios created there is
        // already seen below.
        if (anterior)
            anterior();
        // The static pointer outlives a single run of the step, so a second run finds the provider
        // and stops. QPointer turns null by itself when the object is destroyed, and the next run
        // then builds a new provider.
        static QPointer<TRelatoriosProduto> provedor;
        if (provedor || !DmRelatorios)
            return;
        provedor = new TRelatoriosProduto(*DmRelatorios, DmRelatorios);
        provedor->registra(DmRelatorios->store());
        EntregaModelosProduto(*DmRelatorios);
    };
    // The written return type makes the lambdas return the base pointer. Where a factory returns
    // either nullptr or a window, as two below do, the compiler could not deduce one common type
    // without it.
    RegistraJanela(QStringLiteral("TdfmProduto"), [](QWidget *parent) -> QWidget * { return new TdfmProduto(parent); });
    // The assignment both stores the window in dfmMovimentoEstoque and yields the value returned,
    // so that variable refers to the movement window built last.
    RegistraJanela(QStringLiteral("TdfmMovimentoEstoque"),
                   [](QWidget *parent) -> QWidget * { return dfmMovimentoEstoque = new TdfmMovimentoEstoque(parent); });
    RegistraJanela(QStringLiteral("TdfmProdutoRecontagem"),
                   [](QWidget *parent) -> QWidget * { return new TdfmProdutoRecontagem(parent); });
    RegistraJanela(QStringLiteral("TdfmRecontagemRapida"),
                   [](QWidget *parent) -> QWidget * { return new TdfmRecontagemRapida(parent); });
    RegistraJanela(QStringLiteral("TdfmLista"), [](QWidget *parent) -> QWidget * { return new TdfmLista(parent); });
    RegistraJanela(QStringLiteral("TdfmAgronomo"),
                   [](QWidget *parent) -> QWidget * { return new TdfmAgronomo(parent); });
    RegistraJanela(QStringLiteral("TdfmArt"), [](QWidget *parent) -> QWidget * { return new TdfmArt(parent); });
    RegistraJanela(QStringLiteral("TdfmReceituario"),
                   [](QWidget *parent) -> QWidget * { return new TdfmReceituario(parent); });
    RegistraJanela(QStringLiteral("TdfmVisualizacaoEstoque"),
                   [](QWidget *parent) -> QWidget * { return new TdfmVisualizacaoEstoque(parent); });
    RegistraJanela(QStringLiteral("TdfmSugestaoCompras"),
                   [](QWidget *parent) -> QWidget * { return new TdfmSugestaoCompras(parent); });
    RegistraJanela(QStringLiteral("TdfmAcompanhamentoProdutos"),
                   [](QWidget *parent) -> QWidget * { return new TdfmAcompanhamentoProdutos(parent); });
    RegistraJanela(QStringLiteral("TdfmListagemNfe_Nfce"),
                   [](QWidget *parent) -> QWidget * { return new TdfmListagemNfe_Nfce(parent); });
    RegistraJanela(QStringLiteral("TdfmProdutoTransformacao"), [](QWidget *parent) -> QWidget * {
        int local = 0, empresa = 0;
        QString nome;
        // The place has to be chosen before the window exists, because its constructor takes the
        // place and company ids. The chooser fills the three variables by reference.
        if (!EscolheLocalProduto(parent, local, empresa, nome))
            return nullptr;
        auto *w = new TdfmProdutoTransformacao(local, empresa, parent);
        w->lblLocalDescricao->setText(nome);
        return w;
    });
    RegistraJanela(QStringLiteral("TdfmProdutoControleProducao"), [](QWidget *parent) -> QWidget * {
        int local = 0, empresa = 0;
        QString nome;
        if (!EscolheLocalProduto(parent, local, empresa, nome))
            return nullptr;
        auto *w = new TdfmProdutoControleProducao(local, empresa, parent);
        // Here the company number goes in front of the place name: company 2 and place "Central"
        // give "2 - Central". The transformation window shows the name alone.
        w->lblLocalDescricao->setText(QString::number(empresa) + QStringLiteral(" - ") + nome);
        return w;
    });
    RegistraJanela(QStringLiteral("TdfmMarca"), [](QWidget *parent) -> QWidget * { return new TdfmMarca(parent); });
    RegistraJanela(QStringLiteral("TdfmUnidadeMedida"),
                   [](QWidget *parent) -> QWidget * { return new TdfmUnidadeMedida(parent); });
    RegistraJanela(QStringLiteral("TdfmGrupoProduto"),
                   [](QWidget *parent) -> QWidget * { return new TdfmGrupoProduto(parent); });
    RegistraJanela(QStringLiteral("TdfmListagemProdutosMonofasicos"),
                   [](QWidget *parent) -> QWidget * { return new TdfmListagemProdutosMonofasicos(parent); });
    RegistraJanela(QStringLiteral("TdfmEtiquetaTermica"),
                   [](QWidget *parent) -> QWidget * { return new TdfmEtiquetaTermica(parent); });
    RegistraJanela(QStringLiteral("TdfmEtiquetaTermicaLorvan"),
                   [](QWidget *parent) -> QWidget * { return new TdfmEtiquetaTermicaLorvan(parent); });
    RegistraJanela(QStringLiteral("TdfmProdutoExportaMovimento"),
                   [](QWidget *parent) -> QWidget * { return new TdfmProdutoExportaMovimento(parent); });
}
