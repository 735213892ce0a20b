// uEnviosMonitor: the sending routines KivoMonitor drives, over the NF-e and MDF-e data modules. A program built
// without the MDF-e data module logs an MDF-e row as not available and leaves it queued.
#pragma once

#include "monitor/uFilaMonitor.h"

#include <functional>
#include <string>

// A data module's engine log lines to `log` and the text `texto` gives of its status to `status`, as the window
// shows them, through the module's handlers of its engine's events.
template <class Modulo, class Motor>
void LigaEventosMotor(Modulo &dm, Motor &motor, std::function<void(const QString &)> log,
                      std::function<void(const QString &)> status, QString (*texto)(int))
{
    dm.LogMotor = [log](const std::string &linha) {
        if (log)
            log(QString::fromStdString(linha));
    };
    dm.StatusMotor = [&motor, status, texto] {
        if (status)
            status(texto(motor.Status()));
    };
}

// The notice of an MDF-e operation while the program has no MDF-e data module.
QString MDFeIndisponivel();

// The routines the monitor has: each is set by the data module that owns it; one that is not set raises, so its
// row stays queued and the pass logs why.
class TEnviosProgramados : public TEnviosMonitor
{
public:
    std::function<TStatusSefaz(const TTarefaFila &)> statusServico;
    std::function<void(int)> enviarAutorizacao, consultarAutorizacao, enviarCancelamento, enviarCartaCorrecao,
        enviarInutilizacao;
    // Set by the MDF-e data module's wiring, which comes after this folder.
    std::function<TStatusSefaz()> statusServicoMDFe;
    std::function<void(int)> enviarAutorizacaoMDFe, consultarAutorizacaoMDFe, enviarEncerramentoMDFe;

    TStatusSefaz StatusServico(const TTarefaFila &linha) override;
    TStatusSefaz StatusServicoMDFe() override;
    void EnviarAutorizacao(int id) override;
    void ConsultarAutorizacao(int id) override;
    void EnviarCancelamento(int id) override;
    void EnviarCartaCorrecao(int id) override;
    void EnviarInutilizacao(int id) override;
    void EnviarAutorizacaoMDFe(int id) override;
    void ConsultarAutorizacaoMDFe(int id) override;
    void EnviarEncerramento(int id) override;
};
