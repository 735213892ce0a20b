// unUsuarioPermissao: the permission panel of the users register: one editor per permission of the chosen group
// and subgroup, general ones above and per-company ones below, the store of changed values and the copy of
// another user's permissions.
#pragma once

#include "admin/uDadosPermissoes.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class TdfmUsuario;

class TPainelPermissoes : public QWidget
{
    Q_OBJECT
public:
    TPainelPermissoes(TdfmUsuario *usuarios, QWidget *parent = nullptr);

    // The in-memory permission table.
    using TLinha = TPermissaoUsuario;
    QVector<TLinha> cdsPermissao;

    QListWidget *lstGrupo, *lstSubgrupo;
    QComboBox *cbEmpresa;
    QWidget *pnlGeral, *pnlEmpresa;
    QPushButton *btnGravaPermissoes, *btnCopiaPermissoes;

    void pCarregaDadosPermissoes();
    void pCarregaPermissoesUsuario(int usuario);
    void pPreparaFiltros();
    void pFiltraPermissoes();
    void pMostraPermissoes();
    void pPermissoesEmpresa(int empresa);
    void onChangePermissao(QWidget *editor, const QString &valor);
    void btnGravaPermissoesClick();
    void btnCopiaPermissoesClick();
    // The editor of a permission row on screen, or null.
    QWidget *editor(int idPerUsr) const;

    // The user look-up of the copy; returns the chosen user's id, 0 when cancelled. Replaceable in tests.
    std::function<int()> pesquisaUsuario;

private:
    void carrega(int usuario);
    QWidget *linha(QVBoxLayout *area, const TLinha &l, bool comDica, bool comDescricao);
    QWidget *criaEditor(const TLinha &l);
    bool protegida(const TLinha &l) const;
    void limpa(QWidget *area);

    TdfmUsuario *fUsuarios;
    QVector<int> fFiltradas; // indices in cdsPermissao of the user, group and subgroup on screen
};
