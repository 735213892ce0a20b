// unDmNfeEspelho: the groups of the mirror the field rows leave to their own rules.
#include "fiscal/issuing/unDmNfeEspelho.h"

#include "fiscal/nfe/pcnConversaoNFe.h"

// The address columns lie in the same row, so the group and its address are copied one after the
// other into linha.
void GravaEmitenteNfe(const TEmit &emitente, TNfe_emit &linha)
{
    GravaGrupoNfe(emitente, linha);
    GravaGrupoNfe(emitente.EnderEmit, linha);
    linha.crt = QString::fromStdString(CRTToStr(emitente.CRT)).toInt();
}

void GravaDestinatarioNfe(const TDest &destinatario, TNfe_dest &linha)
{
    GravaGrupoNfe(destinatario, linha);
    GravaGrupoNfe(destinatario.EnderDest, linha);
    QString fone;
    // Only digits are kept, so "(11) 3333-4444" gives 1133334444.
    for (char c : destinatario.EnderDest.fone)
        if (c >= '0' && c <= '9')
            fone += QLatin1Char(c);
    // Eighteen digits always fit a 64-bit integer; without any digit the column is not set here.
    if (!fone.isEmpty())
        linha.fone = fone.left(18).toLongLong();
    linha.indiedest = QString::fromStdString(indIEDestToStr(destinatario.indIEDest)).toInt();
    if (!Trim(destinatario.IE).empty())
        linha.ie = QString::fromStdString(destinatario.IE).trimmed();
}
