// ZOVaRemessaComum.cpp - small checks and cleanups several bank writers share.
#include "boleto/banks/ZOVaRemessaComum.h"

#include <algorithm>

#include "boleto/ZOVaCnab.h"

// Each byte is replaced one for one, so the length stays. The unsigned cast keeps bytes from 0x80
// up, as in UTF-8 accents, from reading as negative and being blanked.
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

void ZOVaRecusarSemCampo(std::string_view leiaute, std::string_view pedido)
{
    throw EZOVaBoletoException("O " + std::string(leiaute) + " não leva " + std::string(pedido) +
                               ": registre o título sem ele ou combine a cobrança com o banco");
}

TDateTime ZOVaDataDesconto400(const TZOVaTitulo &t)
{
    // The limit is inclusive: 01/01/2000 itself is kept, 31/12/1999 gives an empty date.
    static const TDateTime k2000 = EncodeDate(2000, 1, 1);
    return t.DataDesconto.value() >= k2000.value() ? t.DataDesconto : TDateTime();
}

std::string ZOVaMensagem400(const TZOVaTitulo &t, std::string_view empresa, std::string_view nossoNumero11,
                            std::string_view digito, bool zerosDesconto, size_t linhasAntes)
{
    if (t.Mensagem.Count() < 2)
        return {};
    TZOVaRegistroCNAB m(400);
    m.Texto("2");
    // Four slots are written whatever the count: with three lines, n = 3 and 4 give 80 blanks
    // each, so the fields after them stay in place.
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

void ZOVaRegistrosNFe400(const TZOVaTitulo &t, TStringList &aRemessa, bool slotZeros)
{
    // Every reference of a group of three is written (2-241); none is dropped from the record.
    const size_t n = t.ListaDadosNFe.Count();
    // Four references make two records: the second starts at index 3 and has two missing slots.
    for (size_t inicio = 0; inicio < n; inicio += 3)
    {
        TZOVaRegistroCNAB r(400);
        r.Texto("4");
        for (size_t i = inicio; i < inicio + 3; ++i)
        {
            if (i >= n)
            {
                // 15 + 65 fills the same 80 positions as a written slot (15 + 13 + 8 + 44).
                if (slotZeros)
                    r.Espacos(15).Repete('0', 65);
                continue;
            }
            const TZOVaDadosNFe &nfe = t.ListaDadosNFe[i];
            r.Brancos(CnabSemControle(nfe.NumNFe), 15)
                .Valor(nfe.ValorNFe, 13)
                .Data(nfe.EmissaoNFe, "ddmmyyyy")
                .Identificador("Chave da NF-e", OnlyNumber(nfe.ChaveNFe), 44);
        }
        // Three slots end at 241, so 153 blanks reach 394. Count is read before Add, which gives
        // this record the next number.
        r.Espacos(394 - r.Posicao()).Zeros(int64_t(aRemessa.Count()) + 1, 6);
        aRemessa.Add(r.Fim());
    }
}
