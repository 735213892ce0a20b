// KivoAtualizador: the version updater. It brings the update store of the business database up to date with the
// maker's update database; a start that cannot reach the business database or create the store says why and
// exits non-zero.
#include "core/uInicio.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "updater/unAtualizador.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoAtualizador"));
    PreparaProgramaComJanelas(app);
    TDBConnection unConnAux(QStringLiteral("unConnAux")), bdDesenv(QStringLiteral("bdDesenv")),
        unConnWeb(QStringLiteral("unConnWeb"));
    const TConfigAtualizador config = TConfigAtualizador::Le();
    try
    {
        TParametro par;
        for (TDBConnection *c : {&unConnAux, &bdDesenv})
        {
            c->setServer(par.CON_HOSTNAME());
            c->setDatabase(par.CON_BANCO());
            c->setUsername(par.CON_USUARIO());
            c->setPassword(par.CON_SENHA());
            c->setPort(par.CON_PORTA());
            c->connect();
        }
        TAtualizadorStore::CriaStore(unConnAux);
    }
    catch (const std::exception &e)
    {
        const QString texto = QStringLiteral("Não foi possível iniciar o atualizador: ") + TextoErro(e);
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
        Mensagem(texto, MsgError);
        return 1;
    }
    unConnWeb.setServer(config.web.host);
    unConnWeb.setPort(config.web.porta);
    unConnWeb.setDatabase(config.web.banco);
    unConnWeb.setUsername(config.web.usuario);
    unConnWeb.setPassword(config.web.senha);
    TdfmAtualizador janela(unConnAux, bdDesenv, unConnWeb, config);
    janela.show();
    return app.exec();
}
