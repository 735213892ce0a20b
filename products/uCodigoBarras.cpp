// uCodigoBarras: random in-store barcodes.
#include "products/uCodigoBarras.h"

#include "base/ZOVaValidador.h"

// Draws digits after a leading 2, adds the check digit and repeats until emUso returns false,
// which it must do at some point.
QString CodigoBarrasAleatorio(int digitos, const std::function<bool(const QString &)> &emUso, QRandomGenerator &gerador)
{
    Q_ASSERT(digitos == 7 || digitos == 11 || digitos == 12 || digitos == 13);
    for (;;)
    {
        std::string codigo = "2";
        while (int(codigo.size()) < digitos)
            codigo += char('0' + gerador.bounded(10));
        TZOVaValidador v;
        v.setTipoDocto(docGTIN);
        // The "0" only fills the check digit's place: 7 digits go in as 8.
        v.setDocumento(codigo + "0");
        v.Validar();
        const QString completo = QString::fromStdString(codigo + v.DigitoCalculado());
        if (!emUso(completo))
            return completo;
    }
}
