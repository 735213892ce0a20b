// ZOVaRemessaComum.cpp - small checks and cleanups several bank writers share.
#include "boleto/banks/ZOVaRemessaComum.h"

std::string CnabSemControle(std::string_view texto)
{
    std::string r(texto);
    for (char &c : r)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return r;
}

void ZOVaExigirDatasTitulo(const TZOVaTitulo &t)
{
    if (t.Vencimento().value() <= 0)
        throw EZOVaBoletoException("Data de vencimento do título não informada");
    if (t.DataDocumento.value() <= 0)
        throw EZOVaBoletoException("Data do documento do título não informada");
}

TDateTime ZOVaDataDesconto400(const TZOVaTitulo &t)
{
    static const TDateTime k2000 = EncodeDate(2000, 1, 1);
    return t.DataDesconto.value() >= k2000.value() ? t.DataDesconto : TDateTime();
}
