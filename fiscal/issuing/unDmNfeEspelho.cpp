// unDmNfeEspelho: the groups of the mirror the field rows leave to their own rules.
#include "fiscal/issuing/unDmNfeEspelho.h"

#include "fiscal/nfe/pcnConversaoNFe.h"

void GravaEmitenteNfe(const TEmit &emitente, TNfe_emit &linha)
{
    GravaGrupoNfe(emitente, linha);
    GravaGrupoNfe(emitente.EnderEmit, linha);
    linha.crt = QString::fromStdString(CRTToStr(emitente.CRT)).toInt();
}
