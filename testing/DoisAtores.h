// DoisAtores: pieces of the tests where two workstations act on one document at once: a wait for the other
// actor's moment, and a pause that holds one actor inside its statement while the other comes.
#pragma once

#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "core/uRotinas.h"
#include "testing/TestDatabase.h"

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kivotest
{
// Polls `f` every 2 ms until it holds; false after 20 s.
inline bool Espera(const std::function<bool()> &f)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000)
    {
        if (f())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Every `evento` ("UPDATE", "INSERT OR UPDATE" ...) of `tabela` whose rows match `condicao` (a trigger's WHEN
// clause, or empty) holds its rows `segundos` before its statement ends. Once per database.
inline void Pausa(TDBConnection &c, const QString &evento, const QString &tabela, const QString &condicao,
                  double segundos)
{
    AddPause(c, QStringLiteral("AFTER %1 ON %2 FOR EACH ROW %3").arg(evento, tabela, condicao), segundos);
}

// Whether a connection of this database other than `c` is inside such a pause.
inline bool EmPausa(TDBConnection &c)
{
    return InPause(c);
}

// The calling thread's workstation: a data module and connections of its own, the master user logged in.
inline std::unique_ptr<TDM> NovaEstacao()
{
    auto modulo = std::make_unique<TDM>();
    {
        static std::mutex trava;
        std::lock_guard<std::mutex> l(trava);
        modulo->bootstrap();
    }
    modulo->ConfiguraUser(1, QStringLiteral("Administrador"));
    RenovaConexaoAuxiliar();
    return modulo;
}

// `passo` on a workstation of its own (a thread with its NovaEstacao), released together with the others through
// `juntos`; what it raised goes to `erro`, empty when nothing.
inline std::thread Estacao(std::latch &juntos, std::string &erro, std::function<void()> passo)
{
    return std::thread([&juntos, &erro, passo = std::move(passo)] {
        try
        {
            const auto modulo = NovaEstacao();
            juntos.arrive_and_wait();
            passo();
        }
        catch (const std::exception &x)
        {
            erro = x.what();
        }
    });
}
} // namespace kivotest
