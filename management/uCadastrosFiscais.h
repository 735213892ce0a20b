// uCadastrosFiscais: registration of the numbering series, operation natures and fiscal operations windows, and
// what the two registers share.
#pragma once

#include "core/uCadastro.h"
#include "management/uOperacoesFiscais.h"

#include <functional>

class TDBConnection;

void RegistraJanelasCadastrosFiscais();

// Runs the statements in one transaction of the main connection and commits it; a failure rolls it back and shows
// "Houve uma inconsistência durante o processo. Mensagem: " with the error's text. True when committed.
bool GravaNaTransacao(const std::function<void(TDBConnection &)> &passos);

// A row delivered with the system: its bd is 0.
bool RegistroNativo(TDBQuery *q);

// A register of one description column: searched by code and description, a row without a description refused
// with the register's message, delivered rows shown but neither changed nor removed. The rows are written by the
// register's own statements (gravaRegistro, excluiRegistro).
class TdfmCadastroFiscal : public TdfmCadastro
{
    Q_OBJECT
public:
    struct TDescricao
    {
        QString titulo, entidade;
        TCadastroFiscal cadastro; // its table and columns
        QString rotuloDescricao;  // "Descrição:"
        QString mensagemVazia;    // a save without a description
    };
    TdfmCadastroFiscal(const TDescricao &d, QWidget *parent);

    // The buttons of browse mode (true: new, change and remove; close) or of edit mode (save; cancel).
    virtual void controles(bool navegacao);
    void stDados() override;

    QLineEdit *edCodigo, *edDescricao; // search
    QLineEdit *edDescricaoRegistro;    // record

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    // A row is removed without a question: the restricting keys refuse what is still in use.
    QString perguntaExcluir() const override { return QString(); }
    QWidget *focoEdicao() override;
    // After a committed write: the list row takes the written id and leaves edition.
    void confirmaGravacao(int id);

private:
    TDescricao fDescricao;
    const TTabelaCadastroFiscal &fTabela;
};
