// PassagensMonitor: KivoMonitor's queue passes without the window, for the tests that kill a monitor at any
// point of its work.
//
//   monitor_passagens <program folder> <services table> <CA file>
//
// The settings file of the program folder names the database; the monitor takes its own account, the engine
// reaches the services of the table (one line each) trusting the CA. Passes follow one another until one reads an
// empty queue (exit 0); a failed connection or queue query exits 1. Every log line goes to stdout.
#include "core/uParametro.h"
#include "core/unDM.h"
#include "issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "monitor/uEnviosNFe.h"
#include "monitor/unMonitorKivo.h"

#include <QApplication>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <exception>

namespace
{
void escreve(const QString &linha)
{
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
    {
        escreve(QStringLiteral("uso: monitor_passagens <pasta do programa> <tabela de serviços> <arquivo da CA>"));
        return 2;
    }
    setPastaPrograma(QString::fromLocal8Bit(argv[1]));
    QFile tabela(QString::fromLocal8Bit(argv[2]));
    if (!tabela.open(QIODevice::ReadOnly))
        return 2;
    try
    {
        TDM dm;
        DM = &dm;
        dm.bootstrap();
        if (!ConectaComoMonitor(*DM->unConn, *DM->unConnAux))
        {
            escreve(QStringLiteral("sem conexão como monitor"));
            return 1;
        }
        TDmNfe nfe;
        DmNfe = &nfe;
        TPerguntaNfeRegistro pergunta(escreve);
        nfe.setPergunta(&pergunta);
        TEnviosProgramados envios;
        LigaEnviosNFe(envios, nfe, escreve, {}, {});
        TZOVaNFe &motor = nfe.ZOVaNFe1();
        motor.Configuracoes().WebServices().Params.clear();
        for (const QByteArray &l : tabela.readAll().split('\n'))
            if (!l.isEmpty())
                motor.Configuracoes().WebServices().Params.push_back(l.toStdString());
        motor.Configuracoes().WebServices().setArquivoCA(argv[3]);
        motor.Aguardar = [](unsigned) {};

        TPassagemFila passagem(envios);
        passagem.onLog = escreve;
        bool vazia = false;
        passagem.onFila = [&](const QVector<TTarefaFila> &fila) { vazia = fila.isEmpty(); };
        while (true)
        {
            // A monitor killed a moment ago may still hold the queue until its server process notices.
            if (passagem.ExecutarFila(*DM->unConn) == TPassagemFila::prOutroMonitor)
                QThread::msleep(20);
            else if (vazia)
                return 0;
            else
                // A document whose batch the authority still processes is only asked after: a breath between
                // passes, as the window's countdown gives, keeps those questions few.
                QThread::msleep(100);
        }
    }
    catch (const std::exception &e)
    {
        escreve(LinhaDeExcecao(QString::fromUtf8(e.what())));
        return 1;
    }
}
