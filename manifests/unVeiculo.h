// unVeiculo and unMotorista: the registers of the road vehicles and drivers an MDF-e names.
#pragma once

#include "core/uCadastro.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

class TdfmVeiculo : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmVeiculo(QWidget *parent = nullptr);

    QLineEdit *edCodigo, *edDescricao; // search
    QLineEdit *edVeiCodigo, *edVeiDescricao, *edVeiPlaca, *edVeiRenavan, *edVeiCapKg, *edVeiTara, *edVeiUF;
    QComboBox *cbVeiTipo, *cbVeiModelo, *cbVeiProprietario;

    // Enter in any field or filter box moves on.
    void edVeiCodigoKeyPress(QLineEdit *editor);

protected:
    void enterNoEditor(QLineEdit *editor) override { edVeiCodigoKeyPress(editor); }
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    void registroCarregado() override;
};

class TdfmMotorista : public TdfmCadastro
{
    Q_OBJECT
public:
    explicit TdfmMotorista(QWidget *parent = nullptr);

    QLineEdit *edCpf, *edMotorista; // search
    QLineEdit *edMotNome, *edMotCpf;

    // Enter in the name, the CPF or a filter box moves on.
    void edMotoristaKeyPress(QLineEdit *editor);

protected:
    void enterNoEditor(QLineEdit *editor) override { edMotoristaKeyPress(editor); }
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeExcluir() override;
    QWidget *focoEdicao() override;
    QString perguntaLocalizar(const QString &rotulo) const override;
};

extern QPointer<TdfmVeiculo> dfmVeiculo;
extern QPointer<TdfmMotorista> dfmMotorista;

// The two registers and the MDF-e console in the window catalogue ("Veículos (MDFe)", "Motorista (MDFe)",
// "Manutenção Manisfesto").
void RegistraJanelasMdfe();
