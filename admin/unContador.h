// unContador: the accountant register, the reference register window of the program.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

class TdfmContador : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmContador(QWidget *parent = nullptr);

    // Search filters
    QLineEdit *edCodigo, *edNome, *edCRC, *edCPF, *edCNPJ, *edValor;
    QComboBox *cbCampo;
    // Data fields
    QLineEdit *edContNome, *edContCPF, *edContCRC, *edContCNPJ, *edContEmail, *edContCidade, *edContPais;
    QLineEdit *edDescCidade, *edDescPais;

    // The city and country look-ups (the look-up window); replaceable in tests.
    std::function<bool(const QString &texto, QString &codigo, QString &nome)> pesquisaCidade;
    std::function<bool(const QString &texto, QString &codigo, QString &nome)> pesquisaPais;

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
    void showEvent(QShowEvent *e) override;

private:
    void carregaCampos();
    bool validaCodigo(QLineEdit *codigo, QLineEdit *descricao, const QString &tabela, const QString &coluna,
                      const QString &nomeCampo, const QString &titulo);
    void validaDocumento(QLineEdit *editor, const QString &coluna, bool (*valido)(const QString &), const QString &msg);
    QString fFiltroCampos(TDBParams &params);
};

extern QPointer<TdfmContador> dfmContador;
