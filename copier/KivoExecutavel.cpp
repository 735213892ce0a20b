// KivoExecutavel: the update copier. One argument: the full path of the new executable, whose detached
// signature lies beside it as <path>.sig.
#include "core/uInicio.h"
#include "copier/unExecutavel.h"

#include <QApplication>

#include <csignal>

int main(int argc, char **argv)
{
    // Started by a program that ends at once: a write to the output it left behind must not end the copy.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoExecutavel"));
    PreparaProgramaComJanelas(app);
    const QStringList args = QApplication::arguments();
    TdfmExecutavel janela(args.value(1), LeConfigCopiador(), QApplication::applicationDirPath());
    int codigo = 0;
    QObject::connect(&janela, &TdfmExecutavel::Terminou, &app, [&](int c) {
        codigo = c;
        QApplication::exit(c);
    });
    janela.show();
    app.exec();
    return codigo;
}
