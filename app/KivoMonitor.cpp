// KivoMonitor: sends the fiscal documents KivoZunt leaves queued in the database.
#include "copier/uVerificaVersao.h"
#include "core/uInicio.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "core/unSplash.h"
#include "core/uParametro.h"
#include "app/uProgramaMonitor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoMonitor"));
    PreparaProgramaComJanelas(app);
    QApplication::setApplicationDisplayName(QStringLiteral("KIVO MONITOR"));
    CarregaTraducoesQt(app);
    // The monitor serves the database KivoZunt works on: without settings of its own beside it, it reads KivoZunt's
    // (in the build tree the folder app beside this one, where the run command writes them).
    if (!QFileInfo::exists(TParametro::ArquivoIni()))
    {
        const QString kivoZunt =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../app"));
        if (QFileInfo::exists(QDir(kivoZunt).filePath(QStringLiteral("kivozunt.ini"))))
            setPastaPrograma(QDir::cleanPath(kivoZunt));
    }
    // The same start-up version check as KivoZunt, through the same copier.
    RegistraVerificaVersao();
    auto *splash = new TdfmSplash;
    dfmSplash = splash;
    splash->show();
    QCoreApplication::processEvents();
    auto *dm = new TDM(&app);
    DM = dm;
    try
    {
        dm->bootstrap(AvisoDoSplash(splash));
    }
    catch (const std::exception &e)
    {
        splash->hide();
        Mensagem(TextoErro(e), MsgError);
        return 1;
    }
    int saida = 0;
    if (splash->Continua)
    {
        TProgramaMonitor programa(&app);
        splash->hide();
        delete splash;
        dfmSplash = nullptr;
        programa.janela().show();
        saida = app.exec();
    }
    else
    {
        delete splash;
        dfmSplash = nullptr;
    }
    return saida;
}
