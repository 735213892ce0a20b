// ZOVaExtenso.h - TZOVaExtenso, a money amount in Portuguese words (cheques, receipts, promissory notes).
//
// Offers: the currency and cent words, Valor (assigning it computes Texto), ValorToTexto, ZeroAEsquerda and the
// formats extPadrao ("Doze Reais e Cinquenta Centavos") and extDolar ("Reais Doze com 50/100").
// Amounts above 999 999 999 999.99 raise EZOVaExtensoException("Valor acima do permitido") and keep the previous
// words. The amount is rounded to cents half to even; a negative amount is written by its magnitude.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

enum TZOVaExtensoFormato
{
    extPadrao,
    extDolar
};

class EZOVaExtensoException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TZOVaExtenso
{
public:
    std::string StrMoeda = "Real";
    std::string StrMoedas = "Reais";
    std::string StrCentavo = "Centavo";
    std::string StrCentavos = "Centavos";

    double Valor() const { return fValor; }
    void setValor(double AValor);
    const std::string &Texto() const { return fTexto; }
    bool ZeroAEsquerda() const { return fZeroAEsquerda; }
    void setZeroAEsquerda(bool v);
    TZOVaExtensoFormato Formato() const { return fFormato; }
    void setFormato(TZOVaExtensoFormato v);

    std::string ValorToTexto(double AValor, TZOVaExtensoFormato AFormato = extPadrao);

private:
    double fValor = 0;
    // The amount the current words were computed for; empty until the first computation, so that 0 on a new
    // component still gives "Zero Reais".
    std::optional<double> fValorDoTexto;
    std::string fTexto;
    bool fZeroAEsquerda = true;
    TZOVaExtensoFormato fFormato = extPadrao;
};
