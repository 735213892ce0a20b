// TituloTeste.h - a boleto component on a fixed clock and titles with a complete payer, for the bank tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/banks/ZOVaBancoFactory.h"
#include "ConferenciaBoleto.h"

class BancoFixture : public ::testing::Test
{
protected:
    // The issuer every bank test starts from; each test sets its bank's own numbers.
    void Iniciar(TZOVaTipoCobranca banco)
    {
        boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 30, 15); };
        boleto.Banco().setTipoCobranca(banco);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Padaria São José Ltda";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
    }
    TZOVaTitulo &Titulo(const char *nn, TDateTime vencimento, const char *valor, const char *carteira = nullptr)
    {
        TZOVaTitulo &t = boleto.CriarTituloNaLista();
        if (carteira)
            t.setCarteira(carteira);
        t.setNossoNumero(nn);
        EXPECT_EQ(t.RecusaNossoNumero(), "");
        t.NumeroDocumento = std::string("NF") + nn;
        t.SeuNumero = std::string("SN") + nn;
        t.setVencimento(vencimento);
        t.DataDocumento = EncodeDate(2025, 3, 20);
        t.setValorDocumento(Currency::fromText(valor));
        SacadoDeTeste(t.Sacado);
        return t;
    }
    std::string Remessa(int numero = 1)
    {
        std::string bytes;
        boleto.GerarRemessaStream(numero, bytes);
        return bytes;
    }
    // Reads the records joined by CR LF as a return file.
    void LerRetorno(const std::vector<std::string> &registros)
    {
        std::string bytes;
        for (const std::string &r : registros)
            bytes += r + "\r\n";
        boleto.LerRetorno(&bytes);
    }

    DOZErUrozor boleto{ZOVaCriarBancoClass};
};
