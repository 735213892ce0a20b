// KivoBackup: the backup service srvBackup. "/install" writes and enables its systemd unit, "/uninstall" removes
// it; without a switch the program is the service itself, in the foreground, as systemd runs it.
#include "backup/unKivoBackup.h"
#include "core/uInicio.h"

#include <QCoreApplication>

#include <curl/curl.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KivoBackup"));
    PreparaPrograma();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const QString chave = QCoreApplication::arguments().value(1).toLower();
    int codigo = 0;
    {
        TsrvBackup servico;
        if (chave == QLatin1String("/install"))
            codigo = servico.Instala(QCoreApplication::applicationFilePath());
        else if (chave == QLatin1String("/uninstall"))
            codigo = servico.Desinstala();
        else
        {
            QObject::connect(&servico, &TsrvBackup::Encerrar, &app, [&](int c) {
                codigo = c;
                QCoreApplication::exit(c);
            });
            servico.InstalaSinais();
            servico.ServiceStart();
            if (servico.ServiceExecute())
                app.exec();
        }
    }
    curl_global_cleanup();
    return codigo;
}
