// uDadosDocumento: a document's attendant.
#include "products/uDadosDocumento.h"

// Builds the row in memory only; id_documento keeps its initial value unless idDocumento is
// positive.
TRegAtendimento RegistroAtendente(qint64 idDocumento, const QVariant &idPessoa)
{
    TRegAtendimento r;
    if (idDocumento > 0)
        r.id_documento = idDocumento;
    r.id_pessoa_atendimento = idPessoa;
    r.id_ti_tipo_atendimento = kTipoAtendimentoVendedor;
    return r;
}
