// uEnviosMonitor: the monitor's sending routines.
#include "monitor/uEnviosMonitor.h"

#include <stdexcept>

namespace
{
QString textoIndisponivel(const char *o)
{
    return QStringLiteral("O envio de %1 ainda não está disponível nesta versão do sistema.").arg(QString::fromUtf8(o));
}

// The text leaves as UTF-8, the encoding the queue pass assumes when it turns what() back into a
// QString, so the accents of the notice survive the trip to the log.
[[noreturn]] void indisponivel(const char *o)
{
    throw std::runtime_error(textoIndisponivel(o).toStdString());
}

// Tests the routine before calling it, because an empty std::function would raise
// std::bad_function_call, whose text names no document kind. The exception leaves through the
// caller, and `id` reaches no routine.
void chama(const std::function<void(int)> &f, int id, const char *o)
{
    if (!f)
        indisponivel(o);
    f(id);
}
} // namespace

QString MDFeIndisponivel()
{
    return textoIndisponivel("MDF-e");
}

TStatusSefaz TEnviosProgramados::StatusServico(const TTarefaFila &linha)
{
    if (!statusServico)
        return {}; // not configured: the panel stays as it was and contingency waits
    return statusServico(linha);
}

// Unlike the sending routines, a missing status routine does not raise: the default answer has
// `configurado` false, so the pass calls no onStatus and counts the service as not answering.
TStatusSefaz TEnviosProgramados::StatusServicoMDFe()
{
    return statusServicoMDFe ? statusServicoMDFe() : TStatusSefaz{};
}

void TEnviosProgramados::EnviarAutorizacao(int id)
{
    chama(enviarAutorizacao, id, "NF-e/NFC-e");
}

void TEnviosProgramados::ConsultarAutorizacao(int id)
{
    chama(consultarAutorizacao, id, "NF-e/NFC-e");
}

void TEnviosProgramados::EnviarCancelamento(int id)
{
    chama(enviarCancelamento, id, "cancelamentos");
}

void TEnviosProgramados::EnviarCartaCorrecao(int id)
{
    chama(enviarCartaCorrecao, id, "cartas de correção");
}

void TEnviosProgramados::EnviarInutilizacao(int id)
{
    chama(enviarInutilizacao, id, "inutilizações");
}

void TEnviosProgramados::EnviarAutorizacaoMDFe(int id)
{
    chama(enviarAutorizacaoMDFe, id, "MDF-e");
}

void TEnviosProgramados::ConsultarAutorizacaoMDFe(int id)
{
    chama(consultarAutorizacaoMDFe, id, "MDF-e");
}

void TEnviosProgramados::EnviarEncerramento(int id)
{
    chama(enviarEncerramentoMDFe, id, "MDF-e");
}
