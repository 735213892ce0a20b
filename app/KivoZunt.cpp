// KivoZunt: the main program.
#include "app/uProgramaKivoZunt.h"
#include "core/uInicio.h"
#include "core/uParametro.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace
{
// Set-up of the local database: writes the connection keys (password read from standard input, stored
// scrambled) exactly as the connection settings window does.
int gravaConexaoLocal(int argc, char **argv)
{
    if (argc != 6)
    {
        std::fputs("uso: KivoZunt --gravar-conexao-local HOST PORTA BANCO USUARIO < senha\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    const QString senha = in.readLine();
    TParametro par;
    par.setCON_HOSTNAME(QString::fromLocal8Bit(argv[2]));
    par.setCON_PORTA(QString::fromLocal8Bit(argv[3]).toInt());
    par.setCON_BANCO(QString::fromLocal8Bit(argv[4]));
    par.setCON_USUARIO(QString::fromLocal8Bit(argv[5]));
    par.setCON_SENHA(senha);
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--gravar-conexao-local") == 0)
        return gravaConexaoLocal(argc, argv);
    TAplicacaoKivo app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoZunt"));
    PreparaProgramaComJanelas(app);
    RegistraKivoZunt();
    return ExecutaKivoZunt(app);
}
