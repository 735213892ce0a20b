// ZOVaBancoBanese.cpp - Banese (047), "Cobrança Banese" CNAB 400 layout and the ASBACE key.
#include "boleto/banks/ZOVaBancoBanese.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAsbace.h"

namespace
{

// Liquidation channels of segment T 214-215.
constexpr TZOVaCodigoTexto kCanais[] = {
    {2, "Casa Lotérica"},
    {3, "Agências CAIXA"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Internet Banking"},
    {7, "Correspondente Bancário"},
    {8, "Em Cartório"},
};

// Banese words the registration reason 63 otherwise than Banestes; every other reason is the shared ASBACE list.
constexpr const char *kEntradaJaCadastrada = "ENTRADA TITULO JA CADASTRADO";

} // namespace

TZOVaBancoBanese::TZOVaBancoBanese(TZOVaBanco &holder) : TZOVaBancoBanestes(holder)
{
    fpNumero = 47;
    fpDigito = 7;
    fpNome = "Banese";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 2;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 2;
}

std::string TZOVaBancoBanese::CodigoLiquidacao_Descricao(int codigo)
{
    const char *texto = ZOVaProcurarTexto(kCanais, codigo);
    return texto ? texto : "";
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoBanese::NossoNumero8(const TZOVaTitulo &t) const
{
    return CnabIdentificador("Nosso Número", Trim(t.NossoNumero()), 8);
}

std::string TZOVaBancoBanese::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 11, weights 2 to 9, over the agency in three digits and the nosso número in eight.
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(CnabZeros(Trim(Cedente().Agencia()), 3).substr(0, 3) + NossoNumero8(t));
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    return std::to_string(resto < 2 ? 0 : 11 - resto);
}

std::string TZOVaBancoBanese::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return NossoNumero8(t) + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoBanese::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return c.Agencia() + "/" + CnabZeros(int64_t(ValorInteiro(c.Conta())), 8) + c.ContaDigito;
}

std::string TZOVaBancoBanese::CalcularCampoASBACE(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    const std::string conta = CnabIdentificador("Conta", Trim(c.Conta()), 8) + Trim(c.ContaDigito);
    const std::string base = Trim(c.Agencia()) + conta + MontarCampoNossoNumero(t) + CnabZeros(fpNumero, 3);
    if (base.size() != 23)
        throw EZOVaBoletoException("Chave ASBACE \"" + base +
                                   "\" do Banese deve ter 23 dígitos: agência de 2, conta de 8 e seu dígito");
    return base + CalcularDigitosAsbace(base);
}

// ----- code tables ---------------------------------------------------------------------------------------------

std::string TZOVaBancoBanese::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    if (motivo == 63 && (t == toRetornoRegistroRecusado || t == toRetornoEntradaRejeitadaCarne))
        return kEntradaJaCadastrada;
    return TZOVaBancoBanestes::CodMotivoRejeicaoToDescricao(t, motivo);
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoBanese::BlocoConta() const
{
    return CnabIdentificador("Conta", OnlyNumber(CnabCopy(Trim(Cedente().Conta()), 1, 11)), 11);
}

std::string TZOVaBancoBanese::CampoNossoNumeroRemessa(const TZOVaTitulo &t) const
{
    // The eight digits and their check digit from 63, so the return's 63-70 gives the nosso número back.
    return MontarCampoNossoNumero(t) + "0";
}

const char *TZOVaBancoBanese::IndicadorJuros(const TZOVaTitulo &t) const
{
    return t.ValorMoraJuros > 0 ? "0" : "9";
}

void TZOVaBancoBanese::LerContaRetorno(std::string_view bloco) const
{
    // The block is the account zero-filled to eleven digits, without its digit.
    const size_t inicio = bloco.find_first_not_of('0');
    Cedente().setConta(inicio == std::string_view::npos ? std::string_view("0") : bloco.substr(inicio));
}

void TZOVaBancoBanese::LerMotivosRetorno(TZOVaTitulo &t, const std::string &linha) const
{
    // Four reasons at 378-385; a blank one is "00", so each title carries four codes and four texts.
    for (size_t m = 0; m < 4; ++m)
    {
        const std::string codigo = CnabCopy(linha, 378 + 2 * m, 2);
        AdicionarMotivo(t, Trim(codigo).empty() ? "00" : codigo);
    }
}
