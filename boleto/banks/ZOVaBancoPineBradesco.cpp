// ZOVaBancoPineBradesco.cpp - Banco Pine through Bradesco (237, correspondent 643).
#include "boleto/banks/ZOVaBancoPineBradesco.h"

#include "boleto/banks/ZOVaBancoBradesco.h"

TZOVaBancoPineBradesco::TZOVaBancoPineBradesco(TZOVaBanco &holder) : TZOVaBancoPine(holder)
{
    fpNumero = 237;
    fpNome = "Bradesco";
    fpTamanhoMaximoNossoNum = 11;
    fpTamanhoCarteira = 2;
    fpNumeroCorrespondente = 643;
    fCorrespondente = true;
}

// The digit covers the wallet followed by the nosso número, so a change of either changes it. The
// defaults are restored first and the final multiplier set to 7 after them, because fpModulo is a
// shared member that may hold another calculation's settings.
std::string TZOVaBancoPineBradesco::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorFinal(7);
    fpModulo.setDocumento(t.Carteira() + t.NossoNumero());
    fpModulo.Calcular();
    return ZOVaDigitoNossoNumeroBradesco(fpModulo);
}

std::string TZOVaBancoPineBradesco::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return MontarCodigoBarrasComCampoLivre(
        t, ZOVaCampoLivreBradesco(Cedente(), CnabIdentificador("Carteira", t.Carteira(), 2), t.NossoNumero()));
}

std::string TZOVaBancoPineBradesco::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.Carteira() + "/" + t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoPineBradesco::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// Both branches return 27 characters, the width of positions 063-089: 11 zeros, 13 for Bradesco's
// number and 3 blanks. When the client issues the boleto, 11 digits and the check digit make 12,
// so one more zero goes in front.
std::string TZOVaBancoPineBradesco::CalcularNossoNumero(const TZOVaTitulo &t) const
{
    // Pine's own number is left in zeros; Bradesco's with its digit fills the next thirteen positions.
    const std::string nn = Cedente().ResponEmissao == tbCliEmite
                               ? CnabIdentificador("Nosso Número", t.NossoNumero(), 11) + CalcularDigitoVerificador(t)
                               : std::string();
    return std::string(11, '0') + CnabZeros(nn, 13) + "   ";
}

// It tests the same issuer setting as CalcularNossoNumero, so code "4" goes with a filled number
// and "7" with a zeroed one.
std::string TZOVaBancoPineBradesco::CalcularCarteira(const TZOVaTitulo &) const
{
    return Cedente().ResponEmissao == tbCliEmite ? "4" : "7";
}

void TZOVaBancoPineBradesco::LerNossoNumero(const std::string &linha, TZOVaTitulo &t) const
{
    TZOVaBancoPine::LerNossoNumero(linha, t);
    // With a maximum length of 11 this reads positions 095-105.
    t.NossoNumeroCorrespondente = CnabCopy(linha, 95, size_t(fpTamanhoMaximoNossoNum));
}
