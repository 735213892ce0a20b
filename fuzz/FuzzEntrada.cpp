// FuzzEntrada.cpp - the goods entry's checks of a supplier's NF-e (TDmEntrada::ConfereXml) over outside bytes, its
// database stubbed: the recipient is the user's company 1.
//
// The checks answer every fault of the text with their message and raise nothing.
#include <QByteArray>
#include <QString>

#include "FuzzAlvo.h"
#include "fiscal/nfe/pcnNFe.h"
#include "purchases/unDmEntrada.h"

namespace
{
TDmEntrada &Entrada()
{
    static TDmEntrada e;
    static const bool pronto = [] {
        e.PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
        e.EmpresaDestinataria = [](const QString &) { return 1; };
        e.Avisa = [](const QString &, const QString &, TMsg) {};
        return true;
    }();
    (void)pronto;
    return e;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TNFe nfe;
    (void)Entrada().ConfereXml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), nfe);
    return 0;
}
