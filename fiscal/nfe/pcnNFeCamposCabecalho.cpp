// pcnNFeCamposCabecalho.cpp - the rows of the header groups: the issuer and its address.
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
// "ISENTO" stays; any other registration is reduced to its digits.
std::string inscricao(std::string_view IE)
{
    // The blanks come off first, so the comparison below and the returned text both use the
    // trimmed copy.
    const std::string t = Trim(IE);
    return UpperCase(t) == "ISENTO" ? t : OnlyNumber(t);
}
// Gives the digit filter the same signature as `inscricao`, so that either can stand in a row's
// `formato`.
std::string digitos(std::string_view t)
{
    return OnlyNumber(t);
}

// The issuer: its CNPJ or CPF comes first, by hand; the municipal registration carries the activity code.
using E = TEmit;
// Row order follows the layout's sequence, so enderEmit keeps its place between xFant and IE
// although it has no value of its own; its content comes from `kEnderEmit`. CNAE depends on
// another field: with `IM` empty, a filled `CNAE` is left out. A missing CRT key in the INI goes
// through `StrToCRT` as "3". The zero `minimo` of IE lets a registration reduced to nothing pass
// the length rule.
constexpr TValorEmit kEmit[] = {
    {.tag = "xNome",
     .ID = "C03",
     .descricao = "Razão Social ou Nome",
     .ocorrencias = 1,
     .chaveINI = "Razao",
     .coluna = "xnome",
     .tamanho = 60,
     .texto = &E::xNome,
     .minimo = 2},
    {.tag = "xFant",
     .ID = "C04",
     .descricao = "Nome de Fantasia",
     .chaveINI = "Fantasia",
     .coluna = "xfant",
     .tamanho = 60,
     .texto = &E::xFant},
    {.tag = "enderEmit", .ID = "C05", .txt = rtNenhum, .porMao = true, .modoINI = miNenhum},
    {.tag = "IE",
     .ID = "C17",
     .descricao = "Inscrição Estadual",
     .ocorrencias = 1,
     .coluna = "ie",
     .tamanho = 14,
     .texto = &E::IE,
     .minimo = 0,
     .formato = inscricao},
    {.tag = "IEST",
     .ID = "C18",
     .descricao = "Inscrição Estadual do Substituto tributário",
     .coluna = "iest",
     .tamanho = 14,
     .texto = &E::IEST,
     .minimo = 2},
    {.tag = "IM", .ID = "C19", .descricao = "Inscrição Municipal", .coluna = "im", .tamanho = 15, .texto = &E::IM},
    {.tag = "CNAE",
     .ID = "C20",
     .descricao = "Classificação Nacional de Atividades Econômicas",
     .coluna = "cnae",
     .tamanho = 7,
     .texto = &E::CNAE,
     .minimo = 7,
     .quando = [](const E &e, double) { return !e.IM.empty(); }},
    // An absent regime is the normal one.
    {.tag = "CRT",
     .ID = "C21",
     .descricao = "Código de Regime Tributário",
     .ocorrencias = 1,
     .tamanho = 1,
     .codigo = CodigoGrupo<&E::CRT, CRTToStr, StrToCRT>(),
     .padraoINI = "3"},
};

// The issuer's address: its country is always Brazil in the XML; the writer puts its municipality and state
// through the settings' normalisation before the rows.
using EE = TenderEmit;
// The CEP is held as a number, so 01001000 is stored as 1001000; its equal `minimo` and `tamanho`
// of 8 state the full width it must have. The phone passes through `digitos`: "(11) 5555-0100"
// becomes "1155550100", ten characters within the range of 6 to 14. The country defaults serve the
// INI when its keys are missing.
constexpr TValorEnderEmit kEnderEmit[] = {
    {.tag = "xLgr",
     .ID = "C06",
     .descricao = "Logradouro",
     .ocorrencias = 1,
     .chaveINI = "Logradouro",
     .coluna = "xlgr",
     .tamanho = 60,
     .texto = &EE::xLgr,
     .minimo = 2},
    {.tag = "nro",
     .ID = "C07",
     .descricao = "Número",
     .ocorrencias = 1,
     .chaveINI = "Numero",
     .coluna = "nro",
     .tamanho = 60,
     .texto = &EE::nro,
     .modoINI = miSeNaoVazio},
    {.tag = "xCpl",
     .ID = "C08",
     .descricao = "Complemento (Endereço)",
     .chaveINI = "Complemento",
     .coluna = "xcpl",
     .tamanho = 60,
     .texto = &EE::xCpl,
     .modoINI = miSeNaoVazio},
    {.tag = "xBairro",
     .ID = "C09",
     .descricao = "Bairro",
     .ocorrencias = 1,
     .chaveINI = "Bairro",
     .coluna = "xbairro",
     .tamanho = 60,
     .texto = &EE::xBairro,
     .minimo = 2},
    {.tag = "cMun",
     .ID = "C10",
     .descricao = "Código do Município",
     .ocorrencias = 1,
     .chaveINI = "CidadeCod",
     .coluna = "cmun",
     .tamanho = 7,
     .inteiro = &EE::cMun,
     .valido = [](const EE &e) { return ValidarMunicipio(e.cMun); }},
    {.tag = "xMun",
     .ID = "C11",
     .descricao = "Nome do Município",
     .ocorrencias = 1,
     .chaveINI = "Cidade",
     .coluna = "xmun",
     .tamanho = 60,
     .texto = &EE::xMun,
     .minimo = 2},
    {.tag = "UF",
     .ID = "C12",
     .descricao = "Sigla da UF",
     .ocorrencias = 1,
     .coluna = "uf",
     .tamanho = 2,
     .texto = &EE::UF,
     .minimo = 2,
     .valido = [](const EE &e) { return ValidarUF(e.UF); }},
    {.tag = "CEP",
     .ID = "C13",
     .descricao = "CEP",
     .ocorrencias = 1,
     .coluna = "cep",
     .tamanho = 8,
     .minimo = 8,
     .inteiro = &EE::CEP},
    {.tag = "cPais",
     .ID = "C14",
     .descricao = "Código do País",
     .chaveINI = "PaisCod",
     .coluna = "cpais",
     .tamanho = 4,
     .minimo = 4,
     .inteiro = &EE::cPais,
     .padraoINI = "1058"},
    {.tag = "xPais",
     .ID = "C15",
     .descricao = "Nome do País",
     .chaveINI = "Pais",
     .coluna = "xpais",
     .tamanho = 60,
     .texto = &EE::xPais,
     .padraoINI = "BRASIL"},
    {.tag = "fone",
     .ID = "C16",
     .descricao = "Telefone",
     .coluna = "fone",
     .tamanho = 14,
     .texto = &EE::fone,
     .minimo = 6,
     .formato = digitos,
     .chaveGravadaINI = "Fone"},
};

} // namespace

// An explicit specialisation has to be declared before the first use of this template with `TEmit`
// in a translation unit, or the program is ill-formed.
template <>
std::span<const TValorEmit> ValoresGrupoPadrao<TEmit>()
{
    // The span owns nothing; it stays valid because the array is a constant that lasts for the
    // whole program.
    return kEmit;
}
// The address has its own record type, hence its own table, and is asked for apart from the
// issuer's rows.
template <>
std::span<const TValorEnderEmit> ValoresGrupoPadrao<TenderEmit>()
{
    return kEnderEmit;
}
