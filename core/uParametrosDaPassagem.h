// uParametrosDaPassagem: while one lives on its thread, LeParametro reads each parameter once and answers it again
// from memory, so that a pass of the monitor works with the settings as they stood when it began.
#pragma once

#include <QHash>
#include <QPair>
#include <QString>

class TParametrosDaPassagem
{
public:
    TParametrosDaPassagem();
    ~TParametrosDaPassagem();
    TParametrosDaPassagem(const TParametrosDaPassagem &) = delete;
    TParametrosDaPassagem &operator=(const TParametrosDaPassagem &) = delete;

    // The one in force on this thread; null outside a pass.
    static TParametrosDaPassagem *Atual();
    // (parameter, company) -> the value read in this pass
    QHash<QPair<int, int>, QString> valores;

private:
    TParametrosDaPassagem *fAnterior;
};
