// unUsuario: the users register; each user is a row of usuario and a database login role kept in step with it.
#pragma once

#include "admin/uDadosUsuario.h"
#include "core/uCadastro.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class TPainelPermissoes;

class TdfmUsuario : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmUsuario(QWidget *parent = nullptr);

    // One company or account mark of the user on screen.
    using TMarca = TMarcaUsuario;

    // Search filters
    QLineEdit *edCodigo, *edNome, *edLogin;
    QCheckBox *ckAtivoSim, *ckAtivoNao, *ckMasterSim, *ckMasterNao;
    // Data fields
    QLineEdit *edUsrNome, *edUsrLogin;
    QCheckBox *ckAtivo, *ckMaster;
    QComboBox *cbFuncionario;
    QLabel *lblObs;
    QPushButton *BitBtn1;
    QWidget *pnlEmpresas;
    QTableWidget *gridEmpresa, *gridContaBanco;
    QLabel *lblContas;
    TPainelPermissoes *pnlPermissoes;

    QVector<TMarca> empresas, contas;

    void BitBtn1Click();
    void gridEmpresaCellClick(int linha, int coluna);
    void gridContaBancoCellClick(int linha, int coluna);
    // Writes the marks of the user on screen that differ from the stored ones (inside the caller's transaction).
    // False, with the user told and none of them written, when the database refuses one.
    bool pGravarConfigEmpresaContaBanco();
    // Only one default company, and one default account of the company shown, after a click on row `linha`.
    void pVerificaEmpresaPadrao(int linha);
    void pVerificaContaBanco(int linha);
    // Another company row chosen: the accounts grid shows that company's accounts.
    void cdsEmpresaAfterScroll();
    void pCarregaDadosEmpresa();
    int usuarioAtual() const;
    int empresaAtual() const;
    QString loginAtual() const;
    void stDados() override;
    void btnFecharClick() override;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool gravaRegistro() override;
    bool podeExcluir() override;
    bool excluiRegistro() override;
    QWidget *focoEdicao() override;
    void enterNaGrade() override;
    bool localizavel(const QString &coluna) const override
    {
        return coluna != QLatin1String("usr_ativo") && coluna != QLatin1String("usr_master");
    }
    void registroCarregado() override;

private:
    void montaFiltros();
    void montaCampos();
    void montaEmpresasEPermissoes();
    void ligaSinais();
    bool pGravarRegistro();
    void pPreparaFiltros();
    void pMostraContas();
    void pMostraMarcas(QTableWidget *grid, const QVector<TMarca> &marcas);
    void pVerificaPadrao(QVector<TMarca> &marcas, int linha);
    bool fRoleExiste(const QString &login);
    void fChamaRole(const char *funcao, const TDBParams &params);
    bool criaRole(const QString &login);
    bool renomeiaRole(const QString &login, bool ativo, bool &mudaAcesso);
};

extern QPointer<TdfmUsuario> dfmUsuario;
