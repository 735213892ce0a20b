// ZOVaUniprimeNortePR.cpp - Uniprime Norte PR (084).
#include "boleto/banks/ZOVaUniprimeNortePR.h"

namespace
{

// Texts of its own over the shared CNAB 400 reason table.
constexpr TZOVaMotivoTexto kMotivos[] = {
    {toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no banco cedente"},
    {toRetornoRegistroConfirmado, 27, "27-Valor/taxa de juros mora inválido"},
    {toRetornoRegistroRecusado, 45, "Nome do pagador nao informado"},
};

} // namespace

TZOVaUniprimeNortePR::TZOVaUniprimeNortePR(TZOVaBanco &holder) : TZOVaUniprime(holder)
{
    // Uniprime's detail with the bank's number at 063-065, no daily discount, issue condition or IOF, fixed
    // instructions "0000", and the payer's district, city and state in fields of their own at the end.
    fLayout.Posicao63 = "084";
    fLayout.DescontoAntecipacao = false;
    fLayout.CondicaoTipo2 = false;
    fLayout.Posicoes140Zeros = false;
    fLayout.Instrucoes157 = TZOVaLayoutUniprime::InstrucoesZeradas;
    fLayout.IOF = false;
    fLayout.EnderecoComComplemento = true;
    fLayout.Final335 = TZOVaLayoutUniprime::BairroCidadeUF;
    fLayout.Motivos = kMotivos;
    fpNumero = 84;
    fpDigito = 1;
    fRetorno240Proprio = false;
}

std::string TZOVaUniprimeNortePR::CodigoEmpresaRetorno400() const
{
    return Cedente().Convenio;
}
