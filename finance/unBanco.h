// unBanco: the bank register (global dfmBanco): number, name and the logo the boleto print uses. Banks delivered
// with the system (bd 0) are shown but neither changed nor deleted.
#pragma once

#include "finance/uCadastroBanco.h"

#include <QPointer>

class TdfmBanco : public TdfmCadastroBanco
{
    Q_OBJECT
public:
    explicit TdfmBanco(QWidget *parent = nullptr);

    QLineEdit *edNumero, *edDescricao;                // search
    QLineEdit *edBanNumero, *edBanDescricao, *edLogo; // record
    QPushButton *btnLogo;
    // "Selecione o arquivo da logo"; replaceable so that tests answer it.
    static std::function<QString(QWidget *)> escolheLogo;
    void btnLogoClick();

protected:
    QString textoBusca(TDBParams &params) override;
    void limpaFiltros() override;
    bool validaGravacao() override;
    bool podeAlterar() override;
    bool podeExcluir() override;
    QString textoSemSelecao() const override;
    QWidget *focoEdicao() override;

private:
    bool nativo() const;
};

extern QPointer<TdfmBanco> dfmBanco;
