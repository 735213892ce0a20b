// unDmNfeEspelho: the groups of the mirror the field rows leave to their own rules.
#include "issuing/unDmNfeEspelho.h"

#include "base/ZOVaUtil.h"
#include "fiscal/nfe/pcnConversaoNFe.h"

// Fills four mirror rows by running the shared group writer first and then setting by hand the
// columns that need another conversion. The hand assignments come last, so theirs is the value
// that stays. The functions fill the row in memory and touch no database.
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
    const QString fone = TextoQt(OnlyNumber(destinatario.EnderDest.fone));
    // Eighteen digits fit a 64-bit integer, so the cut keeps toLongLong from overflowing to 0.
    if (!fone.isEmpty())
        linha.fone = fone.left(18).toLongLong();
    linha.indiedest = QString::fromStdString(indIEDestToStr(destinatario.indIEDest)).toInt();
    if (!Trim(destinatario.IE).empty())
        linha.ie = QString::fromStdString(destinatario.IE).trimmed();
}

void GravaProdutoNfe(const TProd &produto, TNfe_det_prod &linha)
{
    GravaGrupoNfe(produto, linha);
    const QString ncm = TextoQt(produto.NCM).trimmed();
    if (!ncm.isEmpty())
        linha.ncm = ncm;
    // A text such as "0012" is stored as 12; an empty or non-numeric one leaves the column
    // untouched.
    bool ok = false;
    const int pedido = TextoQt(produto.nItemPed).trimmed().toInt(&ok);
    if (ok)
        linha.nitemped = pedido;
}

void GravaIdentificacaoNfe(const TIde &ide, TNfe_ide &linha, std::span<const TValorGrupo<TIde>> campos)
{
    GravaGrupoNfe(ide, linha, campos);
    for (std::optional<int> *c : {&linha.cuf, &linha.cnf, &linha.serie, &linha.nnf, &linha.tpnf, &linha.cmunfg})
        if (!*c)
            *c = 0;
}
