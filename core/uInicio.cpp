// uInicio: start-up of KivoZunt.
#include "core/uInicio.h"

#include "core/unConfigConexao.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unRelatorios.h"
#include "core/unLogin.h"
#include "core/unPrincipal.h"
#include "core/unSplash.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"

#include <QApplication>

int ExecutaKivoZunt(QApplication &app)
{
    TEtapasInicio &etapas = EtapasInicio();
    if (!etapas.criaPrincipal)
    {
        etapas.criaPrincipal = [] {
            if (!dfmPrincipal)
            {
                auto *principal = new TdfmPrincipal;
                principal->setAttribute(Qt::WA_DeleteOnClose);
                principal->showMaximized();
            }
        };
    }
    if (!etapas.abreManutencaoPrimeiraInstalacao)
    {
        // The maintenance window opens over the main frame with its seed buttons off.
        etapas.abreManutencaoPrimeiraInstalacao = [] {
            if (!dfmPrincipal)
                return;
            if (QWidget *w = dfmPrincipal->abreJanela(QStringLiteral("TdfmBancoDados")))
                QMetaObject::invokeMethod(w, "modoPrimeiraInstalacao");
        };
        etapas.manutencaoAberta = [] { return JanelaAberta(QStringLiteral("TdfmBancoDados")) != nullptr; };
    }
    // The data modules that live from login to shutdown: the reports one, then those that other units
    // registered before start-up.
    etapas.criaModulosPosLogin = [&app, outros = etapas.criaModulosPosLogin] {
        if (!DmRelatorios)
            DmRelatorios = new TDmRelatorios(&app);
        if (outros)
            outros();
    };
    RegistraJanela(QStringLiteral("TdfmRelatorios"), [](QWidget *parent) { return new TdfmRelatorios(parent); });
    if (!etapas.login)
    {
        etapas.login = [] {
            TdfmLogin login;
            return login.exec() == QDialog::Accepted;
        };
    }

    auto *splash = new TdfmSplash;
    dfmSplash = splash;
    splash->show();
    QCoreApplication::processEvents();

    auto *dm = new TDM(&app);
    DM = dm;
    try
    {
        dm->bootstrap(splash);
    }
    catch (const std::exception &e)
    {
        splash->hide();
        TdfmConfigConexao config(QString::fromStdString(e.what()));
        config.exec();
        delete splash;
        dfmSplash = nullptr;
        delete dm;
        return 0;
    }

    const bool primeiraInstalacao = etapas.manutencaoAberta && etapas.manutencaoAberta();
    bool entrou = false;
    if (!primeiraInstalacao && splash->Continua)
    {
        if (etapas.login)
        {
            entrou = etapas.login();
        }
        else
        {
            splash->hide();
            Mensagem(QStringLiteral("A janela de acesso ao sistema ainda não está disponível nesta versão."),
                     MsgInformation);
        }
        if (entrou)
        {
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
