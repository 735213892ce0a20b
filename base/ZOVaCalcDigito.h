// ZOVaCalcDigito.h - weighted-sum check digits (modulo 11, modulo 10) of document numbers and bank codes.
//
// Offers:
//   TZOVaCalcDigFormula   frModulo11, frModulo10PIS, frModulo10
//   TZOVaCalcDigito       settings (multipliers, formula, document), Calcular, results (DigitoFinal,
//                         SomaDigitos, ModuloFinal), CalculoPadrao
//   Modulo11              one modulo-11 calculation returned as text
//
// Weights start at the rightmost digit and cycle between MultiplicadorInicial and MultiplicadorFinal (upwards
// when the end is above the start, downwards otherwise). A character that is not a digit weighs as 0. Nothing
// raises. Used by the document validators and by the boleto layouts, which set their own weights.
#pragma once

#include <string>
#include <string_view>
#include <utility>

enum class TZOVaCalcDigFormula
{
    frModulo11,
    frModulo10PIS,
    frModulo10
};
using enum TZOVaCalcDigFormula;

class TZOVaCalcDigito
{
public:
    TZOVaCalcDigito() = default;

    int MultiplicadorInicial() const { return fMultiplicadorInicial; }
    void setMultiplicadorInicial(int v) { fMultiplicadorInicial = v; }
    int MultiplicadorFinal() const { return fMultiplicadorFinal; }
    void setMultiplicadorFinal(int v) { fMultiplicadorFinal = v; }
    // Weight of the rightmost digit instead of the start when start <= current <= end (so never for a
    // descending cycle).
    int MultiplicadorAtual() const { return fMultiplicadorAtual; }
    void setMultiplicadorAtual(int v) { fMultiplicadorAtual = v; }
    TZOVaCalcDigFormula FormulaDigito() const { return fFormulaDigito; }
    void setFormulaDigito(TZOVaCalcDigFormula v) { fFormulaDigito = v; }
    const std::string &Documento() const { return fDocumento; }
    // A document built for the call (the boleto layouts build one per title) is taken over, not copied.
    void setDocumento(std::string_view v) { fDocumento.assign(v); }
    void setDocumento(const char *v) { fDocumento.assign(v); }
    void setDocumento(std::string &&v) { fDocumento = std::move(v); }

    int DigitoFinal() const { return fDigitoFinal; }
    int SomaDigitos() const { return fSomaDigitos; }
    int ModuloFinal() const { return fModuloFinal; }

    // Start 2, end 9, current 0, modulo 11; the document is kept.
    void CalculoPadrao();
    void Calcular();

private:
    int fMultiplicadorInicial = 2;
    int fMultiplicadorFinal = 9;
    int fMultiplicadorAtual = 0;
    TZOVaCalcDigFormula fFormulaDigito = frModulo11;
    std::string fDocumento;
    int fDigitoFinal = 0;
    int fSomaDigitos = 0;
    int fModuloFinal = 0;
};

// Modulo-11 digit of documento with weights inicial..final, as text ("0".."9").
std::string Modulo11(std::string_view documento, int inicial = 2, int final = 9);
