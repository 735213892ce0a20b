// unRegrasFiscais: the tax-rule register (global dfmRegrasFiscais) and the copy of rules into another company.
//
// A rule belongs to one company operation (operacao_empresa) and gives an NF-e item its output CFOP, origin, CST or
// CSOSN and rates under a condition. A default rule names no product, NCM data or origin CFOP and has both
// indicators -1; it is never deleted. Rules delivered with the system (bd 0) are shown but neither changed nor
// deleted.
#pragma once

#include "core/uCadastro.h"
#include "management/uHabilitaIcms.h"

#include <QPointer>

class QDateEdit;
class QLabel;
class QTabWidget;

class TdfmRegrasFiscais : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmRegrasFiscais(QWidget *parent = nullptr);

    // A look-up field: the id or code, its button and the description beside it.
    struct TCampoPesquisa
    {
        QLineEdit *codigo = nullptr;
        QPushButton *botao = nullptr;
        QLineEdit *descricao = nullptr;
    };

    // Search fields: the look-ups fill the name boxes and the chosen ids.
    QLineEdit *edBuscaEmpresa, *edBuscaProduto, *edBuscaCfopOrigem, *edBuscaUF, *edBuscaNCM, *edBuscaOperacao;
    QPushButton *btnBuscaEmpresa, *btnBuscaProduto, *btnBuscaCfopOrigem, *btnBuscaUF, *btnBuscaNCM, *btnBuscaOperacao;
    QDateEdit *edBuscaVigInicial, *edBuscaVigFinal;
    QComboBox *cbBuscaContribuinte, *cbBuscaTipoTributo;
    int iProduto = 0, iNCM = 0, iCFOPOrigem = 0, iUF = 0, EmpresaBUSCA = 0, OperacaoBUSCA = 0;

    // "Busca Regra" and "Copiar Regra"
    QTabWidget *pcPesquisa;
    QWidget *tsBusca, *tsCopia;

    // Editor: condition panels
    QWidget *pnlCondicoes;
    TCampoPesquisa edEmpresa, edOperacao, edGrupoNCM, edSubGrupoNCM, edNCM, edProduto, edUF, edCfopOrigem, edCfop;
    QComboBox *cbContribuinte, *cbConsumidorFinal, *cbTipoTributo;
    QDateEdit *edVigInicial, *edVigFinal;
    QLabel *lblRegraPadrao; // "Regra padrão!"
    int EmpresaADD = 0, OperacaoADD = 0, ProdutoADD = 0, NcmGRUPOADD = 0, NcmSUBGRUPOADD = 0, NcmADD = 0, UFADD = 0,
        CfopADD = 0, CfopOrigemADD = 0;

    // Editor: outputs
    QTabWidget *pcSaidas;
    QComboBox *cbOrigem, *cbCST, *cbCSOSN, *cbModBC, *cbModBCST;
    QLabel *lblCST, *lblCSOSN;
    QLineEdit *edPICMS, *edMotDesICMS, *edPRedBC, *edUFST, *edPMVAST, *edPBCOp, *edPRedBCST, *edPCredSN, *edPICMSST,
        *edPDif, *edPICMSSTRet;
    QComboBox *cbPIS, *cbCOFINS, *cbIPI;
    QLineEdit *edPPIS, *edPPISST, *edPCOFINS, *edPCOFINSST, *edPIPI;
    QLineEdit *edAliqComplementar;
    class QPlainTextEdit *mmInformacaoComplementar;

    // The ICMS output field of each bit of the enabling table.
    QWidget *campoIcms(HabilitaIcms::TCampoIcms campo) const;

    // "Copiar Regra"
    QTableView *grdCopiaOrigem, *grdCopiaDestino;
    TDatasetModel *mdCopiaOrigem, *mdCopiaDestino;
    TDBQuery *qrRegraDuplica;
    // The rule list: the register's own query under its name here.
    TDBQuery *qrRegras = nullptr;
    QLineEdit *edNovaEmpresa;
    QPushButton *btnNovaEmpresa, *btnCopiaRegras;
    int EmpresaNOVA = 0;

    void btnNovaEmpresaClick();
    void btnCopiaRegrasClick();
    void AbreRegraDuplica();

    // The look-up windows; replaceable in tests (true on a choice, with its code and name).
    TPesquisa pesquisaEmpresa, pesquisaOperacao, pesquisaProduto, pesquisaCFOP, pesquisaUF, pesquisaNCM,
        pesquisaGrupoNCM, pesquisaSubGrupoNCM, pesquisaNCMRegra;

    // The current rule is a default rule.
    bool RegraPadrao() const;
    bool ValidaCampos();
    bool ValidaRegra();

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    bool gravaRegistro() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
    void stDados() override;
    QString ordemInicial() const override;
    QString textoAguardeBusca() const override;
    bool localizavel(const QString &coluna) const override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool nativo() const;
    bool regimeCST() const;
    void mostraCstOuCsosn();
    void habilitaCamposIcms();
    void travaPaineis(bool travar);
    void carregaListas();
    void editoresParaRegra();
    // The percentage boxes with their columns.
    QVector<std::pair<QLineEdit *, const char *>> taxas() const;
    void saiDoCampo(TCampoPesquisa &c);
    void limpaCondicao(TCampoPesquisa &c);
    int operacaoEmpresa(int empresa, int operacao) const;
    TCampoPesquisa campoPesquisa(QWidget *pai, const QString &nome, bool digitavel);
    void ligaBusca(QLineEdit *edit, QPushButton *botao, int *id, TPesquisa *pesquisa);
    // Construction, part by part.
    void montaPesquisas();
    void montaFiltros();
    void montaCopia();
    void montaCondicoes(QWidget *editor, class QVBoxLayout *ev);
    QWidget *montaIcms();
    QWidget *montaPisCofinsIpi();
    QWidget *montaInformacao();
    void ligaCondicao(TCampoPesquisa &c, TPesquisa *p, std::function<bool()> antes = {});
    void ligaEditores();
    void montaColunas();

    bool fEmEdicaoAntes = false;
    bool fPaineisTravados = true;
};

extern QPointer<TdfmRegrasFiscais> dfmRegrasFiscais;

void RegistraJanelaRegrasFiscais();
