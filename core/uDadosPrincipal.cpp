// uDadosPrincipal: the main window's questions to the database.
#include "core/uDadosPrincipal.h"

#include "core/data/DBConnection.h"

namespace DadosPrincipal
{
// Answers the main window's small questions with one-off statements on the connection it is given,
// keeping no state of its own.
bool TemVideo(TDBConnection &c, const QString &tela)
{
    // to_regclass gives NULL for a missing table, and && then leaves the second query unsent.
    return !c.exec(QStringLiteral("SELECT to_regclass('atualizador.arquivo_video') AS tabela"))
                .isNull(0, QStringLiteral("tabela")) &&
           !c.exec(QStringLiteral("SELECT 1 FROM atualizador.arquivo_video WHERE upper(arq_video_teladfm) "
                                  "= upper(:tela) LIMIT 1"),
                   {{QStringLiteral("tela"), tela}})
                .isEmpty();
}

bool EsquemaInstalado(TDBConnection &c)
{
    // pg_tables lists every schema, so the search path does not matter here.
    return !c.exec(QStringLiteral("SELECT 1 FROM pg_tables WHERE tablename = 'parametro'")).isEmpty();
}

QString VersaoServidor(TDBConnection &c)
{
    return c.exec(QStringLiteral("SELECT version() AS versao")).text(0, QStringLiteral("versao"));
}

void UsaLatin1(TDBConnection &c)
{
    // Holds for this connection's session, so a new connection needs it again.
    c.exec(QStringLiteral("SET CLIENT_ENCODING TO 'LATIN1'"));
}
} // namespace DadosPrincipal
