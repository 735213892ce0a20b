// ConferenciaBoleto.h - what a title gets through its component (barcode, digitable line, remittances), checked by
// the independent checker (CnabVerificador) against the title's own bank number and due date.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/CnabVerificador.h"
#include "boleto/ZOVaBancoClass.h"

// Problems of the title's barcode and line (empty when sound); the barcode goes to `codigo` when given.
inline std::vector<std::string> ConferirBoleto(const TZOVaBanco &banco, const TZOVaTitulo &t,
                                               std::string *codigo = nullptr)
{
    const std::string cb = banco.MontarCodigoBarras(t);
    const std::string linha = banco.MontarLinhaDigitavel(cb, t);
    if (codigo)
        *codigo = cb;
    std::chrono::year_month_day vencimento{};
    if (t.Vencimento().value() > 0)
    {
        int a, m, d;
        DecodeDate(t.Vencimento(), a, m, d);
        vencimento = std::chrono::year(a) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d));
    }
    std::vector<std::string> problemas = VerificarCodigoBarras(cb, linha, banco.Numero(), vencimento);
    // Read back as a bank's reader would, around the component's today: the amount always, the due date when it
    // lies in the window of that day.
    int a, m, d;
    DecodeDate(banco.DORaRuzore().Agora(), a, m, d);
    const auto hoje = std::chrono::year(a) / std::chrono::month(unsigned(m)) / std::chrono::day(unsigned(d));
    if (const auto lido = LerCodigoBarras(cb, hoje))
    {
        if (lido->centavos != CnabCentavos(t.ValorDocumento()))
            problemas.push_back("valor lido " + std::to_string(lido->centavos) + " centavos");
        const auto distancia = (std::chrono::sys_days(vencimento) - std::chrono::sys_days(hoje)).count();
        if (vencimento.ok() && distancia >= -3000 && distancia <= 5500 && lido->vencimento != vencimento)
            problemas.push_back("vencimento lido diferente do título");
    }
    return problemas;
}

// A title as the bank tests make it: wallet before number (the setters take the bank's widths), document
// "NF" + number, issued on 2025-03-01, and a natural-person payer in Curitiba.
// The payer every bank test's titles have: a complete address.
inline void SacadoDeTeste(TZOVaSacado &s)
{
    s.NomeSacado = "José da Silva";
    s.CNPJCPF = "111.444.777-35";
    s.Logradouro = "Rua das Flores";
    s.Numero = "10";
    s.Bairro = "Centro";
    s.Cidade = "Curitiba";
    s.UF = "PR";
    s.CEP = "80010-000";
}

inline TZOVaTitulo &TituloDeTeste(DOZErUrozor &boleto, const char *carteira, const char *nossoNumero, const char *valor,
                                  TDateTime vencimento = EncodeDate(2025, 3, 10))
{
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    t.setCarteira(carteira);
    t.setNossoNumero(nossoNumero);
    t.NumeroDocumento = std::string("NF") + nossoNumero;
    t.setVencimento(vencimento);
    t.DataDocumento = EncodeDate(2025, 3, 1);
    t.setValorDocumento(Currency::fromText(valor));
    SacadoDeTeste(t.Sacado);
    return t;
}

// The message of the boleto exception f raises, empty when it raises none.
inline std::string RecusaDe(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const EZOVaBoletoException &e)
    {
        return e.what();
    }
    return {};
}

// One title issued every way: the barcode and line (with the independent check) and both remittances, each
// either refused (its message) or made (the file's bytes).
struct TEmissao
{
    std::string codigo, r240, r400; // refusals, empty when made
    std::string b240, b400;         // the files made
};

inline TEmissao Emitir(DOZErUrozor &boleto, const TZOVaTitulo &t)
{
    TEmissao e;
    e.codigo = RecusaDe([&] { EXPECT_EQ(ConferirBoleto(boleto.Banco(), t), std::vector<std::string>{}); });
    const TZOVaLayoutRemessa layout = boleto.LayoutRemessa;
    boleto.LayoutRemessa = c240;
    e.r240 = RecusaDe([&] { boleto.GerarRemessaStream(1, e.b240); });
    boleto.LayoutRemessa = c400;
    e.r400 = RecusaDe([&] { boleto.GerarRemessaStream(1, e.b400); });
    boleto.LayoutRemessa = layout;
    return e;
}

// Each outcome against the refusal expected of it (nullptr: made). A refusal holds the expected text, names the
// title (`titulo`) unless the field is the file header's alone, and hands out no bytes; a file made passes the
// independent checker.
inline void ConferirEmissao(const TEmissao &e, const char *codigo, const char *r240, const char *r400,
                            const std::string &titulo, bool nomeiaTitulo = true)
{
    const std::string nada;
    const struct
    {
        const char *nome;
        const std::string &recusa, &bytes;
        const char *esperada;
    } saidas[] = {
        {"barcode", e.codigo, nada, codigo}, {"CNAB 240", e.r240, e.b240, r240}, {"CNAB 400", e.r400, e.b400, r400}};
    for (const auto &s : saidas)
    {
        SCOPED_TRACE(s.nome);
        if (!s.esperada)
        {
            EXPECT_EQ(s.recusa, "");
            if (&s.bytes != &nada)
            {
                EXPECT_EQ(VerificarRemessa(s.bytes), std::vector<std::string>{});
            }
            continue;
        }
        EXPECT_NE(s.recusa.find(s.esperada), std::string::npos) << s.recusa;
        EXPECT_EQ(s.recusa.find("no título " + titulo) != std::string::npos, nomeiaTitulo) << s.recusa;
        EXPECT_EQ(s.bytes, "");
    }
}
