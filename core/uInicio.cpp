// uInicio: start-up of KivoZunt.
#include "core/uInicio.h"

#include "core/unConfigConexao.h"
#include "core/unDM.h"
#include "core/unLogin.h"
#include "core/unSplash.h"
#include "core/uMensagem.h"

#include <QApplication>

int ExecutaKivoZunt(QApplication &app)
{
    auto *splash = new TdfmSplash;
    dfmSplash = splash;
    splash->show();
    QCoreApplication::processEvents();

    auto *dm = new TDM(&app);
    DM = dm;
    try {
        dm->bootstrap(splash);
    } catch (const std::exception &e) {
        splash->hide();
        TdfmConfigConexao config(QString::fromStdString(e.what()));
        config.exec();
        delete splash;
        dfmSplash = nullptr;
        delete dm;
        return 0;
    }

    TEtapasInicio &etapas = EtapasInicio();
    if (!etapas.login) {
        etapas.login = [] {
            TdfmLogin login;
            return login.exec() == QDialog::Accepted;
        };
    }
    const bool primeiraInstalacao = etapas.manutencaoAberta && etapas.manutencaoAberta();
    bool entrou = false;
    if (!primeiraInstalacao && splash->Continua) {
        if (etapas.login) {
            entrou = etapas.login();
        } else {
            splash->hide();
            Mensagem(QStringLiteral("A janela de acesso ao sistema ainda não está disponível nesta versão."),
                     MsgInformation);
        }
        if (entrou) {
            if (etapas.criaPrincipal)
                etapas.criaPrincipal();
            if (etapas.criaModulosPosLogin)
                etapas.criaModulosPosLogin();
        }
    }
    splash->hide();
    delete splash;
    dfmSplash = nullptr;

    int codigo = 0;
    if (primeiraInstalacao || entrou)
        codigo = app.exec();
    delete dm;
    return codigo;
}
