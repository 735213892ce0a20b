// KivoZunt: the main program.
#include "core/uInicio.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KivoZunt"));
    return ExecutaKivoZunt(app);
}
