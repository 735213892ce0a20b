// ZOVaBancosSemLayout.cpp - constants of the bank classes whose layouts come later.
#include "boleto/banks/ZOVaBancosSemLayout.h"

namespace
{

// Constructor values of each bank class (bank number, check digit, name and field widths), in factory order.
constexpr TZOVaConstantesBanco kBancos[] = {
    {.Tipo = cobHSBC,
     .Classe = "TZOVaBancoHSBC",
     .Numero = 399,
     .Digito = 9,
     .Nome = "HSBC",
     .TamanhoMaximoNossoNum = 13,
     .TamanhoAgencia = 4,
     .TamanhoConta = 5,
     .TamanhoCarteira = 3},
    {.Tipo = cobBancoDoNordeste,
     .Classe = "TZOVaBancoNordeste",
     .Numero = 4,
     .Digito = 3,
     .Nome = "Banco do Nordeste",
     .TamanhoMaximoNossoNum = 7,
     .TamanhoAgencia = 4,
     .TamanhoConta = 7,
     .TamanhoCarteira = 2},
};

} // namespace

// Searches kBancos in order and returns a copy of the first row whose Tipo matches, so
// cobBancoDoNordeste gives the row with number 4. A type without a row gives nullopt, which the
// caller has to test before building a TZOVaBancoSemLayout.
std::optional<TZOVaConstantesBanco> ZOVaConstantesBanco(TZOVaTipoCobranca tipo)
{
    for (const TZOVaConstantesBanco &c : kBancos)
        if (c.Tipo == tipo)
            return c;
    return std::nullopt;
}

// fClasse keeps the row's pointer and not a copy of the text. The rows of kBancos point to string
// literals, which live as long as the program; a row built elsewhere needs a Classe that outlives
// this object.
TZOVaBancoSemLayout::TZOVaBancoSemLayout(TZOVaBanco &holder, const TZOVaConstantesBanco &c)
    : TZOVaBancoClass(holder), fClasse(c.Classe)
{
    fpNumero = c.Numero;
    fpDigito = c.Digito;
    fpNome = c.Nome;
    fpTamanhoMaximoNossoNum = c.TamanhoMaximoNossoNum;
    fpTamanhoAgencia = c.TamanhoAgencia;
    fpTamanhoConta = c.TamanhoConta;
    fpTamanhoCarteira = c.TamanhoCarteira;
    // Numbers have no "keep the base value" mark as the text pointers do: a row that omits one
    // still overwrites the field with the default of the struct, 0 here and 15 for
    // TamanhoNumeroDocumento.
    fpNumeroCorrespondente = c.NumeroCorrespondente;
    if (c.CodigosMoraAceitos)
        fpCodigosMoraAceitos = c.CodigosMoraAceitos;
    if (c.CodigosGeracaoAceitos)
        fpCodigosGeracaoAceitos = c.CodigosGeracaoAceitos;
    fpLayoutVersaoArquivo = c.LayoutVersaoArquivo;
    fpLayoutVersaoLote = c.LayoutVersaoLote;
    if (c.CodParametroMovimento)
        fpCodParametroMovimento = c.CodParametroMovimento;
    fpModuloMultiplicadorInicial = c.ModuloMultiplicadorInicial;
    fpModuloMultiplicadorFinal = c.ModuloMultiplicadorFinal;
    fpModuloMultiplicadorAtual = c.ModuloMultiplicadorAtual;
    fpTamanhoNumeroDocumento = c.TamanhoNumeroDocumento;
    if (c.DensidadeGravacao)
        fpDensidadeGravacao = c.DensidadeGravacao;
}

// Ends by throwing in every case, which is why the overrides below that return a std::string need
// no return statement. The bank number is padded to three digits, so 4 is shown as 004.
void TZOVaBancoSemLayout::NaoImplementado(std::string_view operacao) const
{
    throw EZOVaBoletoException(std::string(operacao) + " ainda não disponível para o banco " + Nome() + " (" +
                               CnabZeros(Numero(), 3) + ")");
}

std::string TZOVaBancoSemLayout::DefineCampoLivreCodigoBarras(const TZOVaTitulo &) const
{
    NaoImplementado("Código de barras");
}

void TZOVaBancoSemLayout::GerarRegistroTransacao400(TZOVaTitulo &, TStringList &)
{
    NaoImplementado("Remessa CNAB400");
}

std::string TZOVaBancoSemLayout::GerarRegistroTransacao240(TZOVaTitulo &)
{
    NaoImplementado("Remessa CNAB240");
}

void TZOVaBancoSemLayout::LerRetorno400(const TStringList &)
{
    NaoImplementado("Retorno CNAB400");
}

void TZOVaBancoSemLayout::LerRetorno240(const TStringList &)
{
    NaoImplementado("Retorno CNAB240");
}
