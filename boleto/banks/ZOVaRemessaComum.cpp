// ZOVaRemessaComum.cpp - small checks and cleanups several bank writers share.
#include "boleto/banks/ZOVaRemessaComum.h"

#include "boleto/ZOVaCnab.h"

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

std::string ZOVaMensagem400(const TZOVaTitulo &t, std::string_view empresa, std::string_view nossoNumero11,
                            std::string_view digito, bool zerosDesconto, size_t linhasAntes)
{
    if (t.Mensagem.Count() < 2)
        return {};
    TZOVaRegistroCNAB m(400);
    m.Texto("2");
    for (size_t n = 1; n <= 4; ++n)
        m.Brancos(n < t.Mensagem.Count() ? CnabSemControle(t.Mensagem[n]) : std::string(), 80);
    if (zerosDesconto)
        m.Repete('0', 38).Espacos(7);
    else
        m.Espacos(45);
    m.Texto(empresa).Identificador("Nosso Número", nossoNumero11, 11).Texto(digito);
    m.Zeros(int64_t(linhasAntes) + 1, 6);
    return m.FimMaiusculas();
}
