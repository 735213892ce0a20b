// uLigacoes: the program's units joined across folders.
#include "app/uLigacoes.h"

#include "admin/unRotinasProgramador.h"
#include "core/uInicio.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"
#include "finance/uBoletoBancario.h"
#include "manifests/uImpressaoMDFe.h"
#include "issuing/unDmNFE.h"
#include "issuing/uRotinasNfe.h"
#include "management/unNfeGerencial.h"
#include "printing/ZOVaImpressaoNfe.h"
#include "products/uDadosReceituario.h"
#include "products/unPesquisarProduto.h"
#include "products/uRotinasProduto.h"
#include "sales/uDocumentosVenda.h"
#include "sales/uNotasPendentes.h"
#include "sales/uServicosVenda.h"
#include "scheduling/uAgendaRegras.h"

#include <QCoreApplication>
#include <QTimer>

namespace
{
// The issuing module's questions and messages as windows of the program.
class TPerguntaJanela : public TPerguntaNfe
{
public:
    // The module gives the title first and the program's dialog takes the text first, so the two
    // swap places here. Only mrYes counts as a yes; whatever else the dialog returns is a no, even
    // when padraoSim made yes the default button.
    bool Pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        return ::Mensagem(texto, titulo, MsgQuestion, padraoSim ? lSim : lNao) == mrYes;
    }
    // The title is dropped, and a type other than tmErro is shown as plain information. The
    // leading :: in the call is needed because this member hides the program's free function of
    // the same name.
    void Mensagem(const QString &, const QString &texto, TTipoMensagem tipo) override
    {
        ::Mensagem(texto, tipo == tmErro ? MsgError : MsgInformation);
    }
};

// Hands the issuing module's finance requests to the program's free functions, adapting the types
// on the way: ids shrink from 64 bits to int, so they must fit one, and texts become UTF-8
// std::string.
class TFinanceiroKivo : public TFinanceiroNfe
{
public:
    void Boleto_Bancario(qint64 id_documento, qint64 id_receber, bool remessa, bool email, bool imprime,
                         bool pdfNfe) override
    {
        ::Boleto_Bancario(int(id_documento), int(id_receber), remessa, email, imprime, pdfNfe);
    }
    void Envia_Email(const QString &Email, const QString &ID_Receber, const QString &Anexo) override
    {
        ::Envia_Email(Email.toStdString(), ID_Receber.toStdString(), Anexo.toStdString());
    }
};

// One object for the whole run, built at the first call. LigaModulos gives its address to both the
// NF-e and the MDF-e module, so it has to outlive the call that hands it over.
TPerguntaJanela &Pergunta()
{
    static TPerguntaJanela p;
    return p;
}

TFinanceiroKivo &Financeiro()
{
    static TFinanceiroKivo f;
    return f;
}

// Made on first use, after the application exists (the report components need its fonts and printers), and gone
// before it ends.
TImpressaoNfeFR &Impressao()
{
    static TImpressaoNfeFR *i = nullptr;
    if (!i)
    {
        i = new TImpressaoNfeFR;
        // Connected once per object, since this branch runs only when i is null. The module lets
        // go of the pointer before the delete, so it is not left holding a destroyed object.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (DmNfe)
                DmNfe->setImpressao(nullptr);
            delete i;
            i = nullptr;
        });
    }
    return *i;
}

// While it lives, the issuing module's messages are kept in `avisos` instead of shown; its questions and log
// lines go where they went before.
class TAvisosGuardados : public TPerguntaNfe
{
public:
    // fAntes is read in the initializer list, before the body puts this object in its place. It
    // stays null when the module was on its own default object, and null is then what the
    // destructor hands back.
    TAvisosGuardados(TDmNfe &dm, QStringList &avisos)
        : fDm(dm), fAntes(&dm.Pergunta() == &dm.PerguntaPadrao() ? nullptr : &dm.Pergunta()), fAvisos(avisos)
    {
        fDm.setPergunta(this);
    }
    // Restoring in the destructor also covers a generation that leaves by an exception. Nested
    // guards must end in reverse order, which block scope gives them.
    ~TAvisosGuardados() override { fDm.setPergunta(fAntes); }
    bool Pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        // With no earlier object to ask, the question takes its own default answer and no window
        // opens.
        return fAntes ? fAntes->Pergunta(titulo, texto, padraoSim) : padraoSim;
    }
    void Mensagem(const QString &, const QString &texto, TTipoMensagem) override { fAvisos << texto; }
    // The qualified call runs the base version directly; an unqualified Log here would call this
    // override again without end.
    void Log(const QString &linha) override { fAntes ? fAntes->Log(linha) : TPerguntaNfe::Log(linha); }
    TAvisosGuardados(const TAvisosGuardados &) = delete;
    TAvisosGuardados &operator=(const TAvisosGuardados &) = delete;

private:
    TDmNfe &fDm;
    TPerguntaNfe *fAntes;
    QStringList &fAvisos;
};
} // namespace

// Stores functions in hooks that run later, so the data module and the issuing modules need not
// exist yet; that is why the lambdas test DmNfe and DmMDFE when they run. Call it once: a second
// call would chain the post-login step onto itself and queue the offer of pending sales twice.
void LigaModulos()
{
    // The step found here is copied before the hook is overwritten, and runs ahead of the new one,
    // so what was registered earlier is kept.
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        if (anterior)
            anterior();
        // Once the main window is up, the sales left waiting for their NFC-e or NF-e are offered.
        QTimer::singleShot(0, [] { OfereceNotasPendentes(); });
        // When the step runs again, a module that already exists is kept with the wiring it has.
        if (!DmNfe)
        {
            auto *m = new TDmNfe(DM);
            m->setPergunta(&Pergunta());
            m->setFinanceiro(&Financeiro());
            // This call builds the report object, which is why it sits in the post-login step and
            // not in the body of LigaModulos.
            m->setImpressao(&Impressao());
            m->setNumeracaoArt({TomaNumeroArt, DevolveNumeroArt});
        }
        if (!DmMDFE)
        {
            auto *m = new TDmMDFE(DM);
            DmMDFE = m;
            m->setPergunta(&Pergunta());
            // Takes the search preset as a pointer to member and runs it on the search window. The
            // result is 0 when nothing is chosen, and also when the code is not a number, so the
            // MDF-e module must read 0 as no choice.
            auto escolhe = [](void (TdfmPesquisar::*preset)()) {
                QString codigo, nome;
                if (!PesquisaEscolhe([preset](TdfmPesquisar &p) { (p.*preset)(); }, codigo, nome, nullptr))
                    return 0;
                return codigo.toInt();
            };
            m->EscolheVeiculo = [escolhe](const QString &) { return escolhe(&TdfmPesquisar::Pesquisar_Veiculo); };
            m->EscolheCondutor = [escolhe](const QString &) { return escolhe(&TdfmPesquisar::Pesquisar_Condutor); };
            m->Imprime = [](pmdfe::TZOVaMDFe &motor, const TImpressaoMdfe &p) { ImprimeDAMDFe(motor, p); };
        }
    };
    // "Gerar Manifesto" of the NF-e console: one MDF-e of the selected NF-e, in edition.
    TdfmNfeGerencial::gerarManifesto = [](const QVector<int> &ids) {
        // Without the MDF-e module the console gets false, the same answer as a manifest that was
        // not generated.
        if (!DmMDFE)
            return false;
        QStringList lista;
        for (int id : ids)
            lista << QString::number(id);
        return DmMDFE->GerarMdfe(lista, 18, false);
    };

    TdfmRotinasProgramador::AgrupaProdutos() = [](TDBConnection &c, const TProgressoRotina &p) {
        AgrupaProdutosEanRepetida(c, p);
    };
    TdfmRotinasProgramador::CorrigeSaidaNfe() = [](TDBConnection &c, const TProgressoRotina &p) {
        CorrigeSaidaNfeXml(c, p);
    };

    // A cancelled sale frees the schedule slots it booked, inside the cancellation's transaction.
    RegistraEtapaCancelamento(QString::fromLatin1(kEtapaCancelamentoAgenda), &LiberaHorariosDocumento);

    TServicosVenda &s = ServicosVenda();
    // The search takes the text in upper case. Of the products chosen only the first goes back to
    // the sale, with its lot and place; an empty choice gives nullopt.
    s.PesquisarProduto = [](QWidget *parent, const QString &texto) -> std::optional<TProdutoPesquisado> {
        TPesquisaProdutoVenda pesquisa;
        pesquisa.texto = texto.toUpper();
        const QVector<TProdutoEscolhido> escolhidos = PesquisarProduto(parent, pesquisa);
        if (escolhidos.isEmpty())
            return std::nullopt;
        return TProdutoPesquisado{escolhidos.first().pro_codigo, escolhidos.first().id_lote,
                                  escolhidos.first().id_local};
    };
    // With no issuing module the check answers true and so does not stop the sale, while
    // GerarNotaFiscal below answers false. The two arguments swap places on the way.
    s.VerificaDestinatarioNFE = [](const QString &modelo, int idEndereco) {
        return !DmNfe || DmNfe->VerificaDestinatarioNFE(idEndereco, modelo);
    };
    s.GerarNotaFiscal = [](int idDocumento, int operacao, bool fila, int grupo, int &idNfe) {
        if (!DmNfe)
            return false;
        // The module writes a 64-bit id and the sale expects an int, hence the local. It is copied
        // back even when the generation fails, as 0 if the module left it alone.
        qint64 id = 0;
        const bool ok = DmNfe->GerarNotaFiscal(idDocumento, operacao, fila, grupo, id);
        idNfe = int(id);
        return ok;
    };
    // The guard lives until the end of this function, so messages are collected in avisos only
    // while geracao runs. Without the module geracao runs with nothing redirected.
    s.GuardaAvisosNota = [](const std::function<void()> &geracao, QStringList &avisos) {
        if (!DmNfe)
            return geracao();
        TAvisosGuardados guardados(*DmNfe, avisos);
        geracao();
    };
    // DM is read at each call, not when the hook is set, because the connection may not exist yet
    // at that time.
    s.SituacaoNota = [](int idNfe) { return SituacaoNfe(*DM->unConn, idNfe); };
    s.Boleto_Bancario = [](int idDocumento, int idReceber, bool remessa, bool email, bool imprime, bool pdf) {
        ::Boleto_Bancario(idDocumento, idReceber, remessa, email, imprime, pdf);
    };
}
