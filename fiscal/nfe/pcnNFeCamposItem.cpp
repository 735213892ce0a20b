// pcnNFeCamposItem.cpp - the rows of the taxable unit of a product (uTrib ... vOutro), the PIS and COFINS of an item
// and their substitution groups, the service totals (ISSQNtot), the withheld transport ICMS (retTransp), the carrier
// (transporta), the seals of a volume, and the product's subgroups (import declaration and its additions, export,
// traceability, medicine, weapon, presumed credit, invoice form product and packaging, vehicle and fuel).
#include "fiscal/nfe/pcnNFeCampos.h"

#include <array>

#include "base/ZOVaValidador.h"
#include "fiscal/common/ZOVaDFeUtil.h"

namespace
{
// PIS and COFINS: the situation code chooses the group (by rate, by quantity, untaxed, other) and stays with the
// writer; each amount belongs to the forms that hold it.
constexpr unsigned kAmbas = svAliquota | svQuantidade;
using QP = TPIS;
constexpr TValorPIS kPIS[] = {
    {.tag = "vBC",
     .ID = "Q07",
     .descricao = "Valor da BC do ICMS",
     .membro = &QP::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "pPIS",
     .ID = "Q08",
     .descricao = "Alíquota do PIS (em percentual)",
     .membro = &QP::pPIS,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .coluna = "ppis",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "qBCProd",
     .ID = "Q10",
     .descricao = "BC da CIDE",
     .membro = &QP::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "Q11",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &QP::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "ValorAliquota",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vPIS",
     .ID = "Q09",
     .descricao = "Valor do PIS",
     .membro = &QP::vPIS,
     .ocorrencias = 1,
     .chaveINI = "Valor",
     .coluna = "vpis",
     .situacoes = kAmbas},
};

using SC = TCOFINS;
// The selection works as in `kPIS`: vBC and pCOFINS for the rate, qBCProd and vAliqProd for the
// quantity, vCOFINS for both. The INI keys are the same words as those of PIS (ValorBase,
// Aliquota, Quantidade, ValorAliquota, Valor), so the INI section has to tell the two taxes apart.
// A change to a key or a type here usually needs its twin in `kPIS`.
constexpr TValorCOFINS kCOFINS[] = {
    {.tag = "vBC",
     .ID = "S07",
     .descricao = "Valor da BC do ICMS",
     .membro = &SC::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "pCOFINS",
     .ID = "S08",
     .descricao = "Alíquota da COFINS (em percentual)",
     .membro = &SC::pCOFINS,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .coluna = "pcofins",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "qBCProd",
     .ID = "S09",
     .descricao = "BC da CIDE",
     .membro = &SC::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "S10",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &SC::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "ValorAliquota",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vCOFINS",
     .ID = "S11",
     .descricao = "Valor do COFINS",
     .membro = &SC::vCOFINS,
     .ocorrencias = 1,
     .chaveINI = "Valor",
     .coluna = "vcofins",
     .situacoes = kAmbas},
};

// The substitution groups: by rate or by unit, then the amount and, from 4.00, whether it adds to the total. The
// INI keeps the older names of its PIS keys.
using RP = TPISST;
// The members `vBc` and `pPis` are spelled differently from their tags vBC and pPIS, and
// `chaveGravadaINI` repeats the members' spelling. The percentage and the value per unit have
// separate keys, AliquotaPerc and AliquotaValor, so that neither is taken for the other. By rate
// in 4.00 the rows are vBC, pPIS, vPIS and indSomaPISST; in 3.10 the last one drops out. That flag
// belongs to both forms and has no place in the TXT.
constexpr TValorPISST kPISST[] = {
    {.tag = "vBC",
     .ID = "R02",
     .descricao = "Valor da BC do ICMS",
     .membro = &RP::vBc,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota,
     .chaveGravadaINI = "vBc"},
    {.tag = "pPIS",
     .ID = "R03",
     .descricao = "Alíquota do PIS (em percentual)",
     .membro = &RP::pPis,
     .ocorrencias = 1,
     .chaveINI = "AliquotaPerc",
     .coluna = "ppis",
     .tipo = tvPercentual,
     .situacoes = svAliquota,
     .chaveGravadaINI = "pPis"},
    {.tag = "qBCProd",
     .ID = "R04",
     .descricao = "BC da CIDE",
     .membro = &RP::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "R05",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &RP::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "AliquotaValor",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vPIS",
     .ID = "R06",
     .descricao = "Valor do PIS",
     .membro = &RP::vPIS,
     .ocorrencias = 1,
     .chaveINI = "ValorPISST",
     .coluna = "vpis",
     .situacoes = kAmbas},
    {.tag = "indSomaPISST",
     .ID = "R07",
     .descricao = "Indica se o valor compõe o valor total da NF-e",
     .desde = 4.00,
     .txt = rtNenhum,
     .tamanho = 1,
     .codigo = CodigoGrupo<&RP::indSomaPISST, indSomaSTToStr, StrToindSomaST>(),
     .situacoes = kAmbas},
};

using TC = TCOFINSST;
// The rows run parallel to `kPISST`, but no row here has a separate `chaveGravadaINI`, because the
// members are spelled like the tags. By quantity in 4.00 the rows are qBCProd, vAliqProd, vCOFINS
// and indSomaCOFINSST. The flag shares its two converters with the PIS one, so a change to those
// codes affects both taxes. The key of the amount, ValorCOFINSST, names its tax, unlike the plain
// Valor of `kCOFINS`.
constexpr TValorCOFINSST kCOFINSST[] = {
    {.tag = "vBC",
     .ID = "T02",
     .descricao = "Valor da BC do ICMS",
     .membro = &TC::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "pCOFINS",
     .ID = "T03",
     .descricao = "Alíquota da COFINS (em percentual)",
     .membro = &TC::pCOFINS,
     .ocorrencias = 1,
     .chaveINI = "AliquotaPerc",
     .coluna = "pcofins",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "qBCProd",
     .ID = "T04",
     .descricao = "BC da CIDE",
     .membro = &TC::qBCProd,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qbcprod",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vAliqProd",
     .ID = "T05",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &TC::vAliqProd,
     .ocorrencias = 1,
     .chaveINI = "AliquotaValor",
     .coluna = "valiqprod",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "vCOFINS",
     .ID = "T06",
     .descricao = "Valor do COFINS",
     .membro = &TC::vCOFINS,
     .ocorrencias = 1,
     .chaveINI = "ValorCOFINSST",
     .coluna = "vcofins",
     .situacoes = kAmbas},
    {.tag = "indSomaCOFINSST",
     .ID = "T07",
     .descricao = "Indica se o valor compõe o valor total da NF-e",
     .desde = 4.00,
     .txt = rtNenhum,
     .tamanho = 1,
     .codigo = CodigoGrupo<&TC::indSomaCOFINSST, indSomaSTToStr, StrToindSomaST>(),
     .situacoes = kAmbas},
};

// The service totals: the dates, deductions and special regime came in 3.10. A regime of none ("0") is left out,
// and an absent one reads as none.
using T = TISSQNtot;
// Layout 2.00 stops at vCOFINS, and 3.10 goes on with the seven rows that carry `desde`. Among all
// these rows dCompet alone is required; the amounts and the regime are optional. The `nenhum` text
// is compared as a code, so it must stay equal to what `RegTribISSQNToStr` gives for no regime.
// The number 3.10 has no exact double: a version compared with it should come from the same
// decimal text, not from arithmetic.
constexpr TValorISSQNtot kISSQNtot[] = {
    {.tag = "vServ",
     .ID = "W18",
     .descricao = "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço",
     .membro = &T::vServ},
    {.tag = "vBC", .ID = "W19", .descricao = "Valor da BC do ICMS", .membro = &T::vBC},
    {.tag = "vISS", .ID = "W20", .descricao = "Valor do Imposto sobre Serviço", .membro = &T::vISS},
    {.tag = "vPIS", .ID = "W21", .descricao = "Valor do PIS", .membro = &T::vPIS},
    {.tag = "vCOFINS", .ID = "W22", .descricao = "Valor do COFINS", .membro = &T::vCOFINS},
    {.tag = "dCompet",
     .ID = "W22a",
     .descricao = "Data da Prestação do Serviço",
     .ocorrencias = 1,
     .desde = 3.10,
     .data = &T::dCompet,
     .iniComHora = true},
    {.tag = "vDeducao", .ID = "W22b", .descricao = "Valor da Dedução", .membro = &T::vDeducao, .desde = 3.10},
    {.tag = "vOutro", .ID = "W22c", .descricao = "Valor Outras Deduções", .membro = &T::vOutro, .desde = 3.10},
    {.tag = "vDescIncond",
     .ID = "W22d",
     .descricao = "Valor Desconto Incondicionado",
     .membro = &T::vDescIncond,
     .desde = 3.10},
    {.tag = "vDescCond",
     .ID = "W22e",
     .descricao = "Valor Desconto Condicionado",
     .membro = &T::vDescCond,
     .desde = 3.10},
    {.tag = "vISSRet", .ID = "W22f", .descricao = "Valor Retenção ISS", .membro = &T::vISSRet, .desde = 3.10},
    {.tag = "cRegTrib",
     .ID = "W22g",
     .descricao = "Código do Regime Especial de Tributação",
     .desde = 3.10,
     .tamanho = 1,
     .codigo = CodigoGrupo<&T::cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN>(),
     .padraoINI = "1",
     .nenhum = "0"},
};

// The ICMS withheld on the transport: its rate keeps two decimals in every layout, the CFOP is written by its
// digits and the city code as its plain number, which the XML must carry.
using RT = TretTransp;
// Every row is required once the group is written. pICMSRet has no `tipo`, unlike the rates of PIS
// and COFINS, which are `tvPercentual`; giving it that type would tie its decimals to the layout.
// A CFOP of "5.352" is reduced to "5352", which meets the fixed length of 4. The city code has
// equal `minimo` and `tamanho` as well, so seven digits are the one accepted length.
constexpr TValorRetTransp kRetTransp[] = {
    {.tag = "vServ",
     .ID = "X12",
     .descricao = "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço",
     .membro = &RT::vServ,
     .ocorrencias = 1,
     .chaveINI = "ValorServico"},
    {.tag = "vBCRet",
     .ID = "X13",
     .descricao = "BC da Retenção do ICMS",
     .membro = &RT::vBCRet,
     .ocorrencias = 1,
     .chaveINI = "ValorBase"},
    {.tag = "pICMSRet",
     .ID = "X14",
     .descricao = "Alíquota da Retenção",
     .membro = &RT::pICMSRet,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .tamanho = 5},
    {.tag = "vICMSRet",
     .ID = "X15",
     .descricao = "Valor do ICMS Retido",
     .membro = &RT::vICMSRet,
     .ocorrencias = 1,
     .chaveINI = "Valor"},
    {.tag = "CFOP",
     .ID = "X16",
     .descricao = "CFOP",
     .ocorrencias = 1,
     .tamanho = 4,
     .texto = &RT::CFOP,
     .minimo = 4,
     .soDigitos = true},
    {.tag = "cMunFG",
     .ID = "X17",
     .descricao = "Código do Município FG",
     .ocorrencias = 1,
     .chaveINI = "CidadeCod",
     .tamanho = 7,
     .minimo = 7,
     .inteiro = &RT::cMunFG,
     .inteiroTexto = true},
};

// The transport: its freight mode (an empty mirror column: without freight), then the wagon and the barge, each
// after the trailers in a TXT record of its own.
using TT = TTransp;
// modFrete has no `parte` and so belongs to the first run; vagao and balsa are parts 1 and 2,
// which lets the vehicle and the trailers go between them and the freight mode. Two defaults exist
// and must not be merged: a missing INI key reads as code "0", an empty mirror column as "9". Both
// pass through `StrTomodFrete`, so each must be a code it knows.
constexpr TValorTransp kTransp[] = {
    {.tag = "modFrete",
     .ID = "X02",
     .descricao = "Modalidade do Frete",
     .ocorrencias = 1,
     .chaveINI = "FretePorConta",
     .coluna = "modfrete",
     .tamanho = 1,
     .codigo = CodigoGrupo<&TT::modFrete, modFreteToStr, StrTomodFrete>(),
     .padraoINI = "0",
     .padraoCarga = "9"},
    {.tag = "vagao",
     .ID = "X25a",
     .descricao = "Identificação do vagão",
     .coluna = "vagao",
     .tamanho = 20,
     .texto = &TT::vagao,
     .parte = 1},
    {.tag = "balsa",
     .ID = "X25b",
     .descricao = "Identificação da balsa",
     .coluna = "balsa",
     .tamanho = 20,
     .texto = &TT::balsa,
     .parte = 2},
};

// The carrier: its CNPJ or CPF only when given, its registration "ISENTO" or its digits, its state only when given
// and then checked.
using TR = TTransporta;
// Tells a given text from a blank one: "" and "   " are both absent, " SP " is present. The
// conditions of the carrier's CNPJ and UF rows rely on it, which is why it is declared before
// their table.
bool temTexto(std::string_view t)
{
    // `Trim` yields a copy, so the field itself keeps its blanks.
    return !Trim(t).empty();
}
// The first row covers two documents out of the single member `CNPJCPF`: X04 and the column cnpj
// for a company, X05 and the column cpf for a person. It is required, but its condition comes
// first, so a carrier without a document gets no element rather than an error. The state works in
// a similar way: the condition on `temTexto` spares an absent UF the check of `ValidarUF`, while a
// given one such as "XX" has to face it. The other rows are optional texts.
constexpr TValorTransporta kTransporta[] = {
    {.tag = "CNPJ",
     .ID = "X04",
     .ocorrencias = 1,
     .txt = rtProprio,
     .coluna = "cnpj",
     .texto = &TR::CNPJCPF,
     .quando = [](const TR &t, double) { return temTexto(t.CNPJCPF); },
     .chaveGravadaINI = "CNPJCPF",
     .IDCPF = "X05",
     .colunaCPF = "cpf",
     .iniSoGravada = true},
    {.tag = "xNome",
     .ID = "X06",
     .descricao = "Razão Social ou Nome",
     .chaveINI = "NomeRazao",
     .coluna = "xnome",
     .tamanho = 60,
     .texto = &TR::xNome},
    {.tag = "IE",
     .ID = "X07",
     .descricao = "Inscrição Estadual",
     .coluna = "ie",
     .tamanho = 14,
     .texto = &TR::IE,
     .minimo = 2,
     .formato = InscricaoEstadual},
    {.tag = "xEnder",
     .ID = "X08",
     .descricao = "Endereço Completo",
     .chaveINI = "Endereco",
     .coluna = "xender",
     .tamanho = 60,
     .texto = &TR::xEnder},
    {.tag = "xMun",
     .ID = "X09",
     .descricao = "Nome do Município",
     .chaveINI = "Cidade",
     .coluna = "xmun",
     .tamanho = 60,
     .texto = &TR::xMun},
    {.tag = "UF",
     .ID = "X10",
     .descricao = "Sigla da UF",
     .coluna = "uf",
     .tamanho = 2,
     .texto = &TR::UF,
     .quando = [](const TR &t, double) { return temTexto(t.UF); },
     .valido = [](const TR &t) { return ValidarUF(t.UF); }},
};

// A vehicle's rows under the identifiers of its group, from the one of its plate (X19 of the vehicle, X23 of a
// trailer); the plate's state is checked. The INI keys of the vehicle are its own (`placa`, `UF`: a trailer's).
template <class V>
constexpr std::array<TValorGrupo<V>, 3> linhasVeiculo(std::string_view placa, std::string_view uf,
                                                      std::string_view rntc, std::string_view chavePlaca = {},
                                                      std::string_view chaveUF = {})
{
    // The outer braces open the `std::array`, the next pair the array inside it, and the inner
    // ones each row. The identifiers are views stored in the rows, so callers must pass literals,
    // which last as long as the program. The lambda captures nothing, which lets it be kept as a
    // plain function in a constant table. The plate takes 6 or 7 characters and, like the state,
    // is required; RNTC is optional. With the two key arguments left out, `chaveGravadaINI` stays
    // empty.
    return {{{.tag = "placa",
              .ID = placa,
              .descricao = "Placa do Veículo",
              .ocorrencias = 1,
              .tamanho = 7,
              .texto = &V::placa,
              .minimo = 6,
              .chaveGravadaINI = chavePlaca,
              .iniSoGravada = true},
             {.tag = "UF",
              .ID = uf,
              .descricao = "Sigla da UF",
              .ocorrencias = 1,
              .tamanho = 2,
              .texto = &V::UF,
              .minimo = 2,
              .valido = [](const V &v) { return ValidarUF(v.UF); },
              .chaveGravadaINI = chaveUF,
              .iniSoGravada = true},
             {.tag = "RNTC",
              .ID = rntc,
              .descricao = "Registro Nacional de Transportador de Carga (ANTT)",
              .tamanho = 20,
              .texto = &V::RNTC}}};
}
// The vehicle passes both keys, so its plate and state go under Placa and UFPlaca; the three
// identifiers must follow the order plate, state, RNTC, since they are all plain text and a swap
// would still compile.
constexpr auto kVeicTransp = linhasVeiculo<TveicTransp>("X19", "X20", "X21", "Placa", "UFPlaca");
// Leaving out the keys keeps the trailer's own names, placa and UF. Passing the vehicle's here
// would change the keys under which trailers are stored.
constexpr auto kReboque = linhasVeiculo<TreboqueCollectionItem>("X23", "X24", "X25");

// A GTIN is checked unless it is none: empty, or "SEM GTIN", which layout 4.00 puts in an empty one. It is checked
// as written, without its outer blanks: a blank one is written empty.
constexpr std::string_view kSemGTIN = "SEM GTIN";
// Returns the text of a warning, and an empty string means there is nothing to warn of. Both
// barcode rows of the product, cEAN and cEANTrib, call it. The comparison with the constant is
// exact, so "sem gtin" in lower case goes on to `ValidarGTIN`.
std::string alertaGTIN(std::string_view gtin)
{
    // One trimmed copy serves the two tests and the check, so " 7891234567895 " is checked as its
    // 13 digits.
    const std::string escrito = Trim(gtin);
    // `||` binds tighter than `?:`, so an empty text or the constant takes the first branch, and
    // `ValidarGTIN` is not called for either.
    return escrito.empty() || escrito == kSemGTIN ? std::string() : ValidarGTIN(escrito);
}

// An NFC-e in homologation names its first item by the text the authority asks for.
std::string descricao(const TProd &p, const TNFe &n)
{
    // All three conditions must hold. Item 2 of the same document keeps its own name, and so does
    // item 1 of a model 55 document or of a model 65 one in production. Item numbers must
    // therefore be set, starting from 1, before the rows are written.
    const bool homologacao = p.nItem == 1 && n.Ide.modelo == 65 && n.Ide.tpAmb == taHomologacao;
    // The record is const and stays as it was: the fixed text goes to the output alone. Its 65
    // characters fit the 120 that the xProd row allows.
    return homologacao ? "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL" : p.xProd;
}

// The product in runs (parte): 3 its code and GTIN, 7 and 8 the barcodes after each GTIN, 4 its description and
// NCM (required from 2.00), 9 the CEST block, 6 the tax benefit, 1 from the tax exception code to the gross amount
// (the commercial unit, quantity of four decimals and unit value of ten from 2.00, four before) and the taxable
// unit's GTIN, 0 from the taxable unit to the total indicator, 2 the purchase order and import control numbers after
// the import and export groups, 5 the RECOPI after the fuel. The groups around them stay with the writer; the issuing
// load puts the order item, a number in its mirror, and the NCM, filled with zeros, by hand, and its own rules over
// the stored GTINs, description and CEST. The INI fills a missing taxable unit from the commercial one.
using IP = TProd;
constexpr TValorProd kProd[] = {
    {.tag = "cProd",
     .ID = "I02",
     .descricao = "Código do produto ou serviço",
     .ocorrencias = 1,
     .chaveINI = "Codigo",
     .coluna = "cprod",
     .tamanho = 60,
     .texto = &IP::cProd,
     .parte = 3},
    {.tag = "cEAN",
     .ID = "I03",
     .descricao = "Código de Barra do Item",
     .ocorrencias = 1,
     .chaveINI = "EAN",
     .coluna = "cean",
     .tamanho = 14,
     .texto = &IP::cEAN,
     .minimo = 0,
     .modoINI = miSeNaoVazio,
     .parte = 3,
     .vazio = kSemGTIN,
     .vazioDesde = 4.00,
     .alerta = [](const IP &p, double) { return alertaGTIN(p.cEAN); }},
    {.tag = "xProd",
     .ID = "I04",
     .descricao = "Descrição do Produto ou Serviço",
     .ocorrencias = 1,
     .chaveINI = "Descricao",
     .coluna = "xprod",
     .tamanho = 120,
     .texto = &IP::xProd,
     .parte = 4,
     .doDocumento = descricao},
    {.tag = "NCM",
     .ID = "I05",
     .descricao = "Código NCM",
     .tamanho = 8,
     .texto = &IP::NCM,
     .minimo = 2,
     .exigidoDesde = 2.00,
     .parte = 4},
    {.tag = "EXTIPI",
     .ID = "I06",
     .descricao = "EX_TIPI",
     .coluna = "extipi",
     .tamanho = 3,
     .texto = &IP::EXTIPI,
     .minimo = 2,
     .parte = 1},
    {.tag = "CFOP",
     .ID = "I08",
     .descricao = "CFOP",
     .ocorrencias = 1,
     .coluna = "cfop",
     .tamanho = 4,
     .texto = &IP::CFOP,
     .minimo = 4,
     .soDigitos = true,
     .parte = 1},
    {.tag = "uCom",
     .ID = "I09",
     .descricao = "Unidade Comercial",
     .ocorrencias = 1,
     .chaveINI = "Unidade",
     .coluna = "ucom",
     .tamanho = 6,
     .texto = &IP::uCom,
     .parte = 1},
    {.tag = "qCom",
     .ID = "I10",
     .descricao = "Quantidade Comercial",
     .membro = &IP::qCom,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qcom",
     .tipo = tvQuatro,
     .minimo = 0,
     .parte = 1},
    {.tag = "vUnCom",
     .ID = "I10a",
     .descricao = "Valor Unitário de Comercialização",
     .ocorrencias = 1,
     .chaveINI = "ValorUnitario",
     .coluna = "vuncom",
     .tipo = tvQuatro,
     .tamanho = 21,
     .ate = 2.00,
     .minimo = 0,
     .decimal = &IP::vUnCom,
     .parte = 1},
    {.tag = "vUnCom",
     .ID = "I10a",
     .descricao = "Valor Unitário de Comercialização",
     .ocorrencias = 1,
     .desde = 2.00,
     .chaveINI = "ValorUnitario",
     .coluna = "vuncom",
     .tamanho = 21,
     .minimo = 0,
     .decimal = &IP::vUnCom,
     .parte = 1},
    {.tag = "vProd",
     .ID = "I11",
     .descricao = "Valor Total Bruto dos Produtos ou Serviços",
     .membro = &IP::vProd,
     .ocorrencias = 1,
     .chaveINI = "ValorTotal",
     .coluna = "vprod",
     .minimo = 0,
     .parte = 1},
    {.tag = "cEANTrib",
     .ID = "I12",
     .descricao = "Código de Barra do Item Tributação",
     .ocorrencias = 1,
     .coluna = "ceantrib",
     .tamanho = 14,
     .texto = &IP::cEANTrib,
     .minimo = 0,
     .modoINI = miSeNaoVazio,
     .parte = 1,
     .vazio = kSemGTIN,
     .vazioDesde = 4.00,
     .alerta = [](const IP &p, double) { return alertaGTIN(p.cEANTrib); }},
    {.tag = "uTrib",
     .ID = "I13",
     .descricao = "Unidade Tributável",
     .ocorrencias = 1,
     .coluna = "utrib",
     .tamanho = 6,
     .texto = &IP::uTrib,
     .semPadraoINI = true},
    {.tag = "qTrib",
     .ID = "I14",
     .descricao = "Quantidade Tributável",
     .membro = &IP::qTrib,
     .ocorrencias = 1,
     .coluna = "qtrib",
     .tipo = tvQuatro,
     .minimo = 0,
     .semPadraoINI = true},
    {.tag = "vUnTrib",
     .ID = "I14a",
     .descricao = "Valor unitário de Tributação",
     .ocorrencias = 1,
     .coluna = "vuntrib",
     .tipo = tvQuatro,
     .tamanho = 21,
     .ate = 2.00,
     .minimo = 0,
     .decimal = &IP::vUnTrib,
     .semPadraoINI = true},
    {.tag = "vUnTrib",
     .ID = "I14a",
     .descricao = "Valor unitário de Tributação",
     .ocorrencias = 1,
     .desde = 2.00,
     .coluna = "vuntrib",
     .tamanho = 21,
     .minimo = 0,
     .decimal = &IP::vUnTrib,
     .semPadraoINI = true},
    {.tag = "vFrete",
     .ID = "I15",
     .descricao = "Valor Total do Frete",
     .membro = &IP::vFrete,
     .coluna = "vfrete",
     .minimo = 0},
    {.tag = "vSeg",
     .ID = "I16",
     .descricao = "Valor Total do Seguro",
     .membro = &IP::vSeg,
     .coluna = "vseg",
     .minimo = 0},
    {.tag = "vDesc",
     .ID = "I17",
     .descricao = "Valor do desconto",
     .membro = &IP::vDesc,
     .chaveINI = "ValorDesconto",
     .coluna = "vdesc",
     .minimo = 0},
    {.tag = "vOutro",
     .ID = "I17a",
     .descricao = "Outras Despesas Acessórias",
     .membro = &IP::vOutro,
     .coluna = "voutro",
     .minimo = 0},
    // Read in every layout (an older one without it does not sum into the total), written from 2.00.
    {.tag = "indTot",
     .ID = "I17b",
     .descricao = "Indicador de soma no total da NFe",
     .ocorrencias = 1,
     .coluna = "indtot",
     .tamanho = 1,
     .codigo = CodigoGrupo<&IP::IndTot, indTotToStr, StrToindTot>(),
     .padraoINI = "1",
     .quando = [](const IP &, double versao) { return versao >= 2.00; },
     .chaveGravadaINI = "IndTot",
     .nomeTXT = "indTot"},
    {.tag = "xPed",
     .ID = "I30",
     .descricao = "Pedido",
     .coluna = "xped",
     .tamanho = 15,
     .texto = &IP::xPed,
     .parte = 2},
    {.tag = "nItemPed",
     .ID = "I31",
     .descricao = "Item do Pedido de Compra da DI – adição",
     .tamanho = 6,
     .texto = &IP::nItemPed,
     .soDigitos = true,
     .parte = 2,
     .digitosComoTexto = true},
    {.tag = "nFCI",
     .ID = "I70",
     .descricao = "Número de Controle da FCI",
     .coluna = "nfci",
     .tamanho = 36,
     .texto = &IP::nFCI,
     .minimo = 36,
     .parte = 2},
    // The barcodes other than GTIN, after each GTIN: written from 4.00, read in every layout, never in the TXT.
    {.tag = "cBarra",
     .ID = "I03a",
     .descricao = "Código de barras diferente do padrão GTIN",
     .txt = rtNenhum,
     .tamanho = 30,
     .texto = &IP::cBarra,
     .minimo = 3,
     .quando = [](const IP &, double versao) { return versao >= 4.00; },
     .parte = 7},
    {.tag = "cBarraTrib",
     .ID = "I12a",
     .descricao = "Código de barras da unidade tributável diferente do padrão GTIN",
     .txt = rtNenhum,
     .tamanho = 30,
     .texto = &IP::cBarraTrib,
     .minimo = 3,
     .quando = [](const IP &, double versao) { return versao >= 4.00; },
     .parte = 8},
    // The CEST after the NVE, in a TXT record of its own after the NVE's in every layout that has one. In 4.00 it
    // opens its block: required when given, the rest of the block written with it alone.
    {.tag = "CEST",
     .ID = "I05w",
     .descricao = "Código Identificador da Substitução Tributária",
     .txt = rtProprio,
     .coluna = "cest",
     .tamanho = 7,
     .texto = &IP::CEST,
     .ate = 4.00,
     .minimo = 7,
     .soDigitos = true,
     .parte = 9,
     .digitosComoTexto = true,
     .registroTXT = "I05c",
     .aposTXT = "I05a"},
    {.tag = "CEST",
     .ID = "I05c",
     .descricao = "Código Identificador da Substitução Tributária",
     .ocorrencias = 1,
     .desde = 4.00,
     .txt = rtProprio,
     .coluna = "cest",
     .tamanho = 7,
     .texto = &IP::CEST,
     .minimo = 7,
     .soDigitos = true,
     .parte = 9,
     .digitosComoTexto = true,
     .aposTXT = "I05a",
     .abreParte = true},
    // Of 4.00, in the CEST block.
    {.tag = "indEscala",
     .ID = "I05d",
     .descricao = "Indicador de Escala de Produção",
     .desde = 4.00,
     .tamanho = 1,
     .codigo = CodigoGrupo<&IP::indEscala, IndEscalaToStr, StrToIndEscala>(),
     .nomeTXT = "indEscala",
     .parte = 9},
    {.tag = "CNPJFab",
     .ID = "I05e",
     .descricao = "CNPJ do Fabricante da Mercadoria",
     .desde = 4.00,
     .tamanho = 14,
     .texto = &IP::CNPJFab,
     .minimo = 14,
     .parte = 9},
    // Of 4.00, after the CEST block.
    {.tag = "cBenef",
     .ID = "I05f",
     .descricao = "Código de Benefício Fiscal na UF aplicado ao item",
     .desde = 4.00,
     .tamanho = 10,
     .texto = &IP::cBenef,
     .minimo = 8,
     .nomeTXT = "cBenef",
     .parte = 6},
    // After the fuel group, in a record of its own in the TXT.
    {.tag = "nRECOPI",
     .ID = "L109",
     .descricao = "Número do RECOPI",
     .coluna = "nrecopi",
     .tamanho = 20,
     .texto = &IP::nRECOPI,
     .minimo = 20,
     .valido = [](const IP &p) { return Trim(p.nRECOPI).empty() || ZOVaDFeUtil::ValidaRECOPI(p.nRECOPI); },
     .nomeTXT = "nRECOPI",
     .parte = 5},
};

// A seal of a volume: one group per seal under its volume.
constexpr TValorLacre kLacre[] = {
    {.tag = "nLacre",
     .ID = "X34",
     .descricao = "Número dos Lacres",
     .ocorrencias = 1,
     .coluna = "nlacre",
     .tamanho = 60,
     .texto = &TLacresCollectionItem::nLacre},
};
} // namespace

// The product's table is returned whole, with the rows of every part and layout; a caller has to
// filter by `parte` and by version, or it would meet both vUnCom rows.
template <>
std::span<const TValorProd> ValoresGrupoPadrao<TProd>()
{
    // The span takes its length from the array, so a new row needs no count to be updated.
    return kProd;
}

// ----- the vehicle and the fuel of an item -----------------------------------------------------------------------
namespace
{
// The new vehicle (veicProd): the cylinder capacity and the traction were CM3 and CMKG before 2.00, whose TXT also
// kept a place for the RENAVAM that the XML never carried; the DENATRAN colour, seats and restriction came in 2.00.
using VP = TveicProd;
// The renamed fields share a member: CM3 and cilin both point at `Cilin`, CMKG and CMT at `CMT`,
// split at 2.00. Each older row has `miNenhum`, and the newer one keeps the old key (CM3, CMKG),
// so the INI handles each value once whatever the layout. RENAVAM points at no member at all: it
// is there for its place in the older TXT, and removing it would shift the fields that follow. The
// chassis has equal `minimo` and `tamanho`, so it must have 17 characters.
constexpr TValorVeicProd kVeicProd[] = {
    {.tag = "tpOp",
     .ID = "J02",
     .descricao = "Tipo da operação",
     .ocorrencias = 1,
     .tamanho = 1,
     .codigo = CodigoGrupo<&VP::tpOP, tpOPToStr, StrTotpOP>(),
     .padraoINI = "0",
     .chaveGravadaINI = "tpOP",
     .nomeTXT = "tpOp"},
    {.tag = "chassi",
     .ID = "J03",
     .descricao = "Número do chassi",
     .ocorrencias = 1,
     .tamanho = 17,
     .texto = &VP::chassi,
     .minimo = 17,
     .chaveGravadaINI = "Chassi"},
    {.tag = "cCor",
     .ID = "J04",
     .descricao = "Cor do Veículo",
     .ocorrencias = 1,
     .tamanho = 4,
     .texto = &VP::cCor,
     .minimo = 4},
    {.tag = "xCor", .ID = "J05", .descricao = "Descrição da Cor", .ocorrencias = 1, .tamanho = 40, .texto = &VP::xCor},
    {.tag = "pot", .ID = "J06", .descricao = "Potência Motor", .ocorrencias = 1, .tamanho = 4, .texto = &VP::pot},
    {.tag = "CM3",
     .ID = "J07",
     .descricao = "Cilindradas",
     .ocorrencias = 1,
     .tamanho = 4,
     .texto = &VP::Cilin,
     .ate = 2.00,
     .minimo = 4,
     .modoINI = miNenhum},
    {.tag = "cilin",
     .ID = "J07",
     .descricao = "Cilindradas",
     .ocorrencias = 1,
     .desde = 2.00,
     .chaveINI = "CM3",
     .tamanho = 4,
     .texto = &VP::Cilin,
     .minimo = 4,
     .chaveGravadaINI = "Cilin"},
    {.tag = "pesoL",
     .ID = "J08",
     .descricao = "Peso Líquido (em kg)",
     .ocorrencias = 1,
     .tamanho = 9,
     .texto = &VP::pesoL,
     .minimo = 0},
    {.tag = "pesoB",
     .ID = "J09",
     .descricao = "Peso Bruto (em kg)",
     .ocorrencias = 1,
     .tamanho = 9,
     .texto = &VP::pesoB,
     .minimo = 0},
    {.tag = "nSerie",
     .ID = "J10",
     .descricao = "Número de série",
     .ocorrencias = 1,
     .tamanho = 9,
     .texto = &VP::nSerie,
     .minimo = 0},
    {.tag = "tpComb",
     .ID = "J11",
     .descricao = "Tipo de combustível",
     .ocorrencias = 1,
     .tamanho = 2,
     .texto = &VP::tpComb,
     .minimo = 2},
    {.tag = "nMotor",
     .ID = "J12",
     .descricao = "Número de Motor",
     .ocorrencias = 1,
     .tamanho = 21,
     .texto = &VP::nMotor,
     .minimo = 0},
    {.tag = "CMKG",
     .ID = "J13",
     .descricao = "Capacidade Máxima de Tração",
     .ocorrencias = 1,
     .tamanho = 9,
     .texto = &VP::CMT,
     .ate = 2.00,
     .minimo = 9,
     .modoINI = miNenhum},
    {.tag = "CMT",
     .ID = "J13",
     .descricao = "Capacidade Máxima de Tração",
     .ocorrencias = 1,
     .desde = 2.00,
     .chaveINI = "CMKG",
     .tamanho = 9,
     .texto = &VP::CMT},
    {.tag = "dist",
     .ID = "J14",
     .descricao = "Distância entre os eixos",
     .ocorrencias = 1,
     .tamanho = 4,
     .texto = &VP::dist,
     .minimo = 0},
    {.tag = "RENAVAM", .ID = "J15", .descricao = "RENAVAM", .ate = 2.00},
    {.tag = "anoMod",
     .ID = "J16",
     .descricao = "Ano do Modelo de Fabricação",
     .ocorrencias = 1,
     .tamanho = 4,
     .minimo = 0,
     .inteiro = &VP::anoMod},
    {.tag = "anoFab",
     .ID = "J17",
     .descricao = "Ano de Fabricação",
     .ocorrencias = 1,
     .tamanho = 4,
     .minimo = 0,
     .inteiro = &VP::anoFab},
    {.tag = "tpPint",
     .ID = "J18",
     .descricao = "Tipo de Pintura",
     .ocorrencias = 1,
     .tamanho = 1,
     .texto = &VP::tpPint,
     .minimo = 0},
    {.tag = "tpVeic",
     .ID = "J19",
     .descricao = "Tipo de Veículo",
     .ocorrencias = 1,
     .tamanho = 2,
     .minimo = 0,
     .inteiro = &VP::tpVeic},
    {.tag = "espVeic",
     .ID = "J20",
     .descricao = "Espécie de veículo",
     .ocorrencias = 1,
     .tamanho = 1,
     .minimo = 0,
     .inteiro = &VP::espVeic},
    {.tag = "VIN",
     .ID = "J21",
     .descricao = "Condição do VIN",
     .ocorrencias = 1,
     .tamanho = 1,
     .texto = &VP::VIN,
     .minimo = 0},
    {.tag = "condVeic",
     .ID = "J22",
     .descricao = "Condições do Veículo",
     .ocorrencias = 1,
     .tamanho = 1,
     .minimo = 0,
     .codigo = CodigoGrupo<&VP::condVeic, condVeicToStr, StrTocondVeic>(),
     .padraoINI = "1"},
    {.tag = "cMod",
     .ID = "J23",
     .descricao = "Modelo do Veículo",
     .ocorrencias = 1,
     .tamanho = 6,
     .texto = &VP::cMod,
     .minimo = 0},
    {.tag = "cCorDENATRAN",
     .ID = "J24",
     .descricao = "Código da Cor DENATRAN",
     .ocorrencias = 1,
     .desde = 2.00,
     .tamanho = 2,
     .texto = &VP::cCorDENATRAN,
     .minimo = 0},
    {.tag = "lota",
     .ID = "J25",
     .descricao = "Indicador de lotação",
     .ocorrencias = 1,
     .desde = 2.00,
     .tamanho = 3,
     .inteiro = &VP::lota,
     .nomeTXT = "lota"},
    {.tag = "tpRest",
     .ID = "J26",
     .descricao = "Restrição",
     .ocorrencias = 1,
     .desde = 2.00,
     .tamanho = 1,
     .inteiro = &VP::tpRest,
     .nomeTXT = "tpRest"},
};
} // namespace

// `kVeicProd` sits in an unnamed namespace and cannot be named from another source file; this
// function hands it out.
template <>
std::span<const TValorVeicProd> ValoresGrupoPadrao<TveicProd>()
{
    return kVeicProd;
}

namespace
{
// The CIDE of a fuel (L105).
using CI = TCIDE;
// The three rows are required, so the group is complete or absent. Quantity and value per unit
// have four decimals, the amount the default kind: 100.0000 units at 0.1000 go with a `vCIDE` of
// 10.00, which has to be set beforehand. The `chaveGravadaINI` qBCprod has a small p, unlike the
// tag; correcting its spelling would change the stored key.
constexpr TValorCIDE kCIDE[] = {
    {.tag = "qBCProd",
     .ID = "L106",
     .descricao = "BC da CIDE",
     .membro = &CI::qBCProd,
     .ocorrencias = 1,
     .tipo = tvQuatro,
     .tamanho = 16,
     .chaveGravadaINI = "qBCprod"},
    {.tag = "vAliqProd",
     .ID = "L107",
     .descricao = "Valor da alíquota (em reais)",
     .membro = &CI::vAliqProd,
     .ocorrencias = 1,
     .tipo = tvQuatro},
    {.tag = "vCIDE", .ID = "L108", .descricao = "Valor da CIDE", .membro = &CI::vCIDE, .ocorrencias = 1},
};

// The pump readings of a fuel sale (encerrante, LA11); the TXT names its fields as the tags are spelled.
using EN = Tencerrante;
// nBomba is the one optional row; nozzle, tank and both readings are required. The readings are
// those of a running counter, so 1000.000 at the start and 1050.250 at the end mean 50.250 drawn.
// They keep three decimals, and both must use the same type for that difference to hold.
constexpr TValorEncerrante kEncerrante[] = {
    {.tag = "nBico",
     .ID = "LA12",
     .descricao = "Número de identificação do bico",
     .ocorrencias = 1,
     .tamanho = 3,
     .inteiro = &EN::nBico,
     .nomeTXT = "nBico"},
    {.tag = "nBomba",
     .ID = "LA13",
     .descricao = "Número de identificação da bomba",
     .tamanho = 3,
     .inteiro = &EN::nBomba,
     .nomeTXT = "nBomba"},
    {.tag = "nTanque",
     .ID = "LA14",
     .descricao = "Número de identificação do tanque",
     .ocorrencias = 1,
     .tamanho = 3,
     .inteiro = &EN::nTanque,
     .nomeTXT = "nTanque"},
    {.tag = "vEncIni",
     .ID = "LA15",
     .descricao = "Valor do Encerrante no início do abastecimento",
     .membro = &EN::vEncIni,
     .ocorrencias = 1,
     .tipo = tvTres,
     .nomeTXT = "vEncIni"},
    {.tag = "vEncFin",
     .ID = "LA16",
     .descricao = "Valor do Encerrante no final do abastecimento",
     .membro = &EN::vEncFin,
     .ocorrencias = 1,
     .tipo = tvTres,
     .nomeTXT = "vEncFin"},
};

// The fuel's ICMS (ICMSComb L109), the ST of the destination State (ICMSInter L114) and of the State of consumption
// (ICMSCons L117), written before 2.00 only.
using IC = TICMSComb;
// Two pairs of base and amount, first the ICMS itself, then its substitution. The rows have no
// `ate`, so the restriction to the older layouts has to be kept where the group as a whole is
// written. All four are required within the group.
constexpr TValorICMSComb kICMSComb[] = {
    {.tag = "vBCICMS", .ID = "L110", .descricao = "BC do ICMS", .membro = &IC::vBCICMS, .ocorrencias = 1},
    {.tag = "vICMS", .ID = "L111", .descricao = "Valor do ICMS", .membro = &IC::vICMS, .ocorrencias = 1},
    {.tag = "vBCICMSST", .ID = "L112", .descricao = "BC do ICMS ST retido", .membro = &IC::vBCICMSST, .ocorrencias = 1},
    {.tag = "vICMSST",
     .ID = "L113",
     .descricao = "Valor do ICMS Substituição Tributaria",
     .membro = &IC::vICMSST,
     .ocorrencias = 1},
};

using II = TICMSInter;
// These two amounts belong to the State that receives the fuel, and their tags end in Dest to keep
// them apart from those of consumption in `kICMSCons`. Like the rows of `kICMSComb`, they have no
// version bound.
constexpr TValorICMSInter kICMSInter[] = {
    {.tag = "vBCICMSSTDest",
     .ID = "L115",
     .descricao = "BC do ICMS ST da UF de destino",
     .membro = &II::vBCICMSSTDest,
     .ocorrencias = 1},
    {.tag = "vICMSSTDest",
     .ID = "L116",
     .descricao = "Valor do ICMS Substituição Tributaria da UF de Destino",
     .membro = &II::vICMSSTDest,
     .ocorrencias = 1},
};

using CS = TICMSCons;
// UFCons appears here and in `kComb` with the same tag and the same ID, L120, but each reads the
// member of its own record: here the State belongs to the older group, there it is an element of
// the fuel itself. The member and the `chaveGravadaINI` are spelled UFcons, the tag UFCons. The
// amounts come before the State, as the identifiers L118 to L120 run.
constexpr TValorICMSCons kICMSCons[] = {
    {.tag = "vBCICMSSTCons",
     .ID = "L118",
     .descricao = "Valor do ICMS ST da UF de consumo",
     .membro = &CS::vBCICMSSTCons,
     .ocorrencias = 1},
    {.tag = "vICMSSTCons",
     .ID = "L119",
     .descricao = "Valor do ICMS Substituição Tributaria da UF de Consumo",
     .membro = &CS::vICMSSTCons,
     .ocorrencias = 1},
    {.tag = "UFCons",
     .ID = "L120",
     .descricao = "Sigla da UF de consumo",
     .ocorrencias = 1,
     .tamanho = 2,
     .texto = &CS::UFcons,
     .minimo = 2,
     .chaveGravadaINI = "UFcons"},
};
} // namespace

// The fuel's subgroups have one specialisation for each record type, so the type named by the
// caller selects the table and no name or number has to be passed.
template <>
std::span<const TValorCIDE> ValoresGrupoPadrao<TCIDE>()
{
    return kCIDE;
}
template <>
std::span<const TValorEncerrante> ValoresGrupoPadrao<Tencerrante>()
{
    return kEncerrante;
}
template <>
std::span<const TValorICMSComb> ValoresGrupoPadrao<TICMSComb>()
{
    return kICMSComb;
}
// The tables for the State of destination and the State of consumption look alike but are distinct
// types; pairing one record with the other's rows does not compile.
template <>
std::span<const TValorICMSInter> ValoresGrupoPadrao<TICMSInter>()
{
    return kICMSInter;
}
template <>
std::span<const TValorICMSCons> ValoresGrupoPadrao<TICMSCons>()
{
    return kICMSCons;
}

namespace
{
// An origin of the fuel (origComb, NT 2023.001): the XML alone carries it.
using OC = TorigCombCollectionItem;
// Each row has both `rtNenhum` and `miNenhum`, so neither the TXT nor the INI takes part; a new
// row needs both marks to keep to that. The record is an item of a collection, so a fuel from two
// States has two of them, for example with 60.0000 and 40.0000 in `pOrig`. All three elements are
// required in each one.
constexpr TValorOrigComb kOrigComb[] = {
    {.tag = "indImport",
     .ID = "LA19",
     .descricao = "Indicador de importação",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 1,
     .codigo = CodigoGrupo<&OC::indImport, indImportToStr, StrToindImport>(),
     .modoINI = miNenhum},
    {.tag = "cUFOrig",
     .ID = "LA20",
     .descricao = "UF de origem do produtor ou do importado",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 2,
     .minimo = 2,
     .inteiro = &OC::cUFOrig,
     .modoINI = miNenhum},
    {.tag = "pOrig",
     .ID = "LA21",
     .descricao = "Percentual originário para a UF",
     .membro = &OC::pOrig,
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tipo = tvQuatro,
     .tamanho = 8,
     .modoINI = miNenhum},
};
} // namespace

// The rows describe one origin; a caller goes through them again for each item of the collection.
template <>
std::span<const TValorOrigComb> ValoresGrupoPadrao<TorigCombCollectionItem>()
{
    return kOrigComb;
}

namespace
{
// The fuel: its ANP description and the shares of a liquefied petroleum gas came in 4.00 in place of the share of
// natural gas, which the TXT carries from 3.10; the shares are written by the writer (a share of 100 has its own
// form). The TXT of 1.10 has no State of consumption.
using CB = TComb;
// The condition shared by the rows pGLP, pGNn, pGNi and vPart. The version parameter has no name
// because it is not needed: those rows already start at 4.00 through `desde`. It stays in the
// signature since `quando` receives the record and the version.
constexpr bool GLP(const CB &c, double)
{
    // The product code alone decides. A fuel with another code leaves out the four rows, even if
    // its shares hold values.
    return c.cProdANP == kANPGLP;
}
// At 4.00 pMixGN ends and descANP begins. `ate` and `desde` bound a row in general, while
// `txtDesde` bounds the TXT alone: pMixGN from 3.10, UFCons from 2.00. CODIF and qTemp are marked
// as required, yet their conditions leave them out when blank or zero. UFCons is part 1 and pBio
// part 2, so that the CIDE and the pump readings can come between them. The three shares have
// `porMao`, but vPart, under the same condition, is an ordinary row.
constexpr TValorComb kComb[] = {
    {.tag = "cProdANP",
     .ID = "L102",
     .descricao = "Código do produto ANP",
     .ocorrencias = 1,
     .tamanho = 9,
     .minimo = 9,
     .inteiro = &CB::cProdANP,
     .nomeTXT = "cProdANP"},
    {.tag = "pMixGN",
     .ID = "L102a",
     .descricao = "Percentual de Gás Natural",
     .membro = &CB::pMixGN,
     .tipo = tvQuatro,
     .tamanho = 6,
     .ate = 4.00,
     .minimo = 0,
     .txtDesde = 3.10},
    {.tag = "descANP",
     .ID = "LA03",
     .descricao = "Descrição do produto conforme ANP",
     .ocorrencias = 1,
     .desde = 4.00,
     .tamanho = 95,
     .texto = &CB::descANP,
     .minimo = 2},
    {.tag = "pGLP",
     .ID = "LA03a",
     .descricao = "Percentual do GLP derivado do petróleo no produto GLP",
     .membro = &CB::pGLP,
     .desde = 4.00,
     .tipo = tvQuatro,
     .tamanho = 7,
     .quando = GLP,
     .porMao = true,
     .nomeTXT = "pGLP"},
    {.tag = "pGNn",
     .ID = "LA03b",
     .descricao = "Percentual de Gás Natural Nacional – GLGNn para o produto GLP",
     .membro = &CB::pGNn,
     .desde = 4.00,
     .tipo = tvQuatro,
     .tamanho = 7,
     .quando = GLP,
     .porMao = true,
     .nomeTXT = "pGNn"},
    {.tag = "pGNi",
     .ID = "LA03c",
     .descricao = "Percentual de Gás Natural Importado – GLGNi para o produto GLP",
     .membro = &CB::pGNi,
     .desde = 4.00,
     .tipo = tvQuatro,
     .tamanho = 7,
     .quando = GLP,
     .porMao = true,
     .nomeTXT = "pGNi"},
    {.tag = "vPart",
     .ID = "LA03d",
     .descricao = "Valor de partida",
     .membro = &CB::vPart,
     .desde = 4.00,
     .quando = GLP,
     .nomeTXT = "vPart"},
    {.tag = "CODIF",
     .ID = "L103",
     .descricao = "Código de autorização / registro do CODIF",
     .ocorrencias = 1,
     .tamanho = 21,
     .texto = &CB::CODIF,
     .minimo = 0,
     .quando = [](const CB &c, double) { return !Trim(c.CODIF).empty(); },
     .numerico = true},
    {.tag = "qTemp",
     .ID = "L104",
     .descricao = "Quantidade de combustível faturada à temperatura ambiente.",
     .membro = &CB::qTemp,
     .ocorrencias = 1,
     .tipo = tvQuatro,
     .tamanho = 16,
     .quando = [](const CB &c, double) { return !c.qTemp.isZero(); },
     .nomeTXT = "qTemp"},
    {.tag = "UFCons",
     .ID = "L120",
     .descricao = "Sigla da UF de consumo",
     .ocorrencias = 1,
     .tamanho = 2,
     .texto = &CB::UFcons,
     .minimo = 2,
     .parte = 1,
     .txtDesde = 2.00},
    {.tag = "pBio",
     .ID = "LA17",
     .descricao = "Percentual do índice de mistura do Biodiesel",
     .membro = &CB::pBio,
     .desde = 4.00,
     .txt = rtNenhum,
     .tipo = tvQuatro,
     .tamanho = 8,
     .modoINI = miNenhum,
     .parte = 2},
};
} // namespace

// Besides the ordinary rows the result holds those marked `porMao`; a caller that ignored the mark
// would write the three shares a second time.
template <>
std::span<const TValorComb> ValoresGrupoPadrao<TComb>()
{
    return kComb;
}

// The table has a single required row, since each seal is a group of its own: a volume with three
// seals goes through it three times.
template <>
std::span<const TValorLacre> ValoresGrupoPadrao<TLacresCollectionItem>()
{
    return kLacre;
}

// The rows of every layout come back together; a caller has to apply `desde`, or the 3.10 rows
// would reach an older document.
template <>
std::span<const TValorISSQNtot> ValoresGrupoPadrao<TISSQNtot>()
{
    return kISSQNtot;
}

// No row of this table depends on the version or on a condition, so the result applies as it
// stands to every layout.
template <>
std::span<const TValorRetTransp> ValoresGrupoPadrao<TretTransp>()
{
    return kRetTransp;
}

// The freight mode, the wagon and the barge come back in one span; the caller picks them by
// `parte`, because the vehicle and trailers go between.
template <>
std::span<const TValorTransp> ValoresGrupoPadrao<TTransp>()
{
    return kTransp;
}

// The result holds the rows with their conditions, which need a filled carrier record to be
// evaluated.
template <>
std::span<const TValorTransporta> ValoresGrupoPadrao<TTransporta>()
{
    return kTransporta;
}

template <>
std::span<const TValorVeicTransp> ValoresGrupoPadrao<TveicTransp>()
{
    // `kVeicTransp` is a `std::array` rather than a plain one; it converts to a span in the same
    // way and also lasts for the whole program.
    return kVeicTransp;
}

// The trailer's rows have the same three tags as the vehicle's but other identifiers and keys, so
// the two tables cannot stand in for each other.
template <>
std::span<const TValorReboque> ValoresGrupoPadrao<TreboqueCollectionItem>()
{
    return kReboque;
}

// The rows of both forms come back together. The caller applies the flag of the chosen situation;
// without it, a PIS by rate would also get the quantity and the value per unit.
template <>
std::span<const TValorPIS> ValoresGrupoPadrao<TPIS>()
{
    return kPIS;
}
template <>
std::span<const TValorPISST> ValoresGrupoPadrao<TPISST>()
{
    return kPISST;
}
template <>
std::span<const TValorCOFINS> ValoresGrupoPadrao<TCOFINS>()
{
    return kCOFINS;
}
// As for the other contribution tables, the selection by `situacoes` is left to the caller, and
// here the version has to be applied too, because of the flag that starts at 4.00.
template <>
std::span<const TValorCOFINSST> ValoresGrupoPadrao<TCOFINSST>()
{
    return kCOFINSST;
}

// ----- the product's repeated subgroups -----------------------------------------------------------------------------
namespace
{
// The traceability of a batch: the TXT messages name its fields as the layout spells them.
using RA = TRastroCollectionItem;
// Each item is one batch, so a product taken from two batches has two groups, each with its own
// quantity. cAgreg is the optional row; the number, the quantity and both dates are required. The
// same four facts were fields of the medicine before 4.00 and are still in `kMed` for those
// layouts. Every row sets `nomeTXT` equal to its tag, and the two dates have `iniComHora`, so a
// date added here should follow them.
constexpr TValorRastro kRastro[] = {
    {.tag = "nLote",
     .ID = "I81",
     .descricao = "Número do Lote do medicamento",
     .ocorrencias = 1,
     .tamanho = 20,
     .texto = &RA::nLote,
     .nomeTXT = "nLote"},
    {.tag = "qLote",
     .ID = "I82",
     .descricao = "Quantidade de produto no Lote do medicamento",
     .membro = &RA::qLote,
     .ocorrencias = 1,
     .tipo = tvTres,
     .tamanho = 11,
     .minimo = 0,
     .nomeTXT = "qLote"},
    {.tag = "dFab",
     .ID = "I83",
     .descricao = "Data de fabricação",
     .ocorrencias = 1,
     .data = &RA::dFab,
     .iniComHora = true,
     .nomeTXT = "dFab"},
    {.tag = "dVal",
     .ID = "I84",
     .descricao = "Data de validade",
     .ocorrencias = 1,
     .data = &RA::dVal,
     .iniComHora = true,
     .nomeTXT = "dVal"},
    {.tag = "cAgreg",
     .ID = "I85",
     .descricao = "Código de Agregação",
     .tamanho = 20,
     .texto = &RA::cAgreg,
     .nomeTXT = "cAgreg"},
};

using AR = TarmaCollectionItem;
// The four rows are required, and each firearm is an item of its own: two arms mean two groups,
// each with its serial and barrel numbers. A missing tpArma in the INI goes through `StrTotpArma`
// as "0", so that must stay a code the converter knows. The description has the longest limit, 256
// characters.
constexpr TValorArma kArma[] = {
    {.tag = "tpArma",
     .ID = "L02",
     .descricao = "Indicador do tipo de arma de fogo",
     .ocorrencias = 1,
     .tamanho = 1,
     .codigo = CodigoGrupo<&AR::tpArma, tpArmaToStr, StrTotpArma>(),
     .padraoINI = "0"},
    {.tag = "nSerie",
     .ID = "L03",
     .descricao = "Número de série",
     .ocorrencias = 1,
     .tamanho = 15,
     .texto = &AR::nSerie},
    {.tag = "nCano",
     .ID = "L04",
     .descricao = "Numero de série do cano",
     .ocorrencias = 1,
     .tamanho = 15,
     .texto = &AR::nCano},
    {.tag = "descr",
     .ID = "L05",
     .descricao = "Descrição completa",
     .ocorrencias = 1,
     .tamanho = 256,
     .texto = &AR::descr},
};

// No TXT layout nor the INI carries a presumed credit.
using GC = TgCredCollectionItem;
// The code and the percentage are required, the amount optional. No row derives the amount:
// 2.5000% of 1000.00 has to arrive as 25.00 in `vCredPresumido`. The code takes 8 to 10
// characters. Each row is marked apart for the TXT and for the INI, so a new one needs both
// `rtNenhum` and `miNenhum`.
constexpr TValorGCred kGCred[] = {
    {.tag = "cCredPresumido",
     .ID = "I05h",
     .descricao = "Código de Crédito Presumido",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 10,
     .texto = &GC::cCredPresumido,
     .minimo = 8,
     .modoINI = miNenhum},
    {.tag = "pCredPresumido",
     .ID = "I05i",
     .descricao = "Percentual do Crédito Presumido",
     .membro = &GC::pCredPresumido,
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tipo = tvQuatro,
     .tamanho = 7,
     .modoINI = miNenhum},
    {.tag = "vCredPresumido",
     .ID = "I05j",
     .descricao = "Valor do Crédito Presumido",
     .membro = &GC::vCredPresumido,
     .txt = rtNenhum,
     .modoINI = miNenhum},
};

// A drawback number is checked where given.
bool drawback(const std::string &n)
{
    // A blank number counts as not given, and the order of the test keeps it from
    // `ValidaDrawback`. The element is optional in both tables that use this, `kAdi` and
    // `kDetExport`, so an item without a drawback must pass.
    return Trim(n).empty() || ZOVaDFeUtil::ValidaDrawback(n);
}

// An import declaration. The XML reader takes every element whatever the layout; the INI writes the AFRMM, the CNPJ
// and the third party's state by hand, where the way of transport and the form of import call for them.
using DC = TDICollectionItem;
// The declaration number passes if either format accepts it; the second check runs when the first
// one fails. vAFRMM and CNPJ combine `porMao` with `miSoLido`: the INI reads them through their
// rows, but writing them depends on tpViaTransp and tpIntermedio. UFTerceiro has `miSoLido`
// without `porMao`. It is optional, so an empty one passes its check, while the required UFDesemb
// is checked outright. CNPJ and CPF share the ID I23d, unlike the carrier's X04 and X05.
// cExportador closes the group in each layout, after the rows that start at 3.00.
constexpr TValorDI kDI[] = {
    {.tag = "nDI",
     .ID = "I19",
     .descricao = "Numero do Documento de Importação DI/DSI/DA",
     .ocorrencias = 1,
     .chaveINI = "NumeroDI",
     .tamanho = 12,
     .texto = &DC::nDi,
     .valido = [](const DC &d) { return ZOVaDFeUtil::ValidaDIRE(d.nDi) || ZOVaDFeUtil::ValidaDIDSI(d.nDi); },
     .chaveGravadaINI = "nDi"},
    {.tag = "dDI",
     .ID = "I20",
     .descricao = "Data de registro da DI/DSI/DA",
     .ocorrencias = 1,
     .chaveINI = "DataRegistroDI",
     .data = &DC::dDi,
     .chaveGravadaINI = "dDi"},
    {.tag = "xLocDesemb",
     .ID = "I21",
     .descricao = "Local de Desembaraço",
     .ocorrencias = 1,
     .chaveINI = "LocalDesembaraco",
     .tamanho = 60,
     .texto = &DC::xLocDesemb},
    {.tag = "UFDesemb",
     .ID = "I22",
     .descricao = "Sigla da UF onde ocorreu o Desembaraço Aduaneiro",
     .ocorrencias = 1,
     .chaveINI = "UFDesembaraco",
     .tamanho = 2,
     .texto = &DC::UFDesemb,
     .minimo = 2,
     .valido = [](const DC &d) { return ValidarUF(d.UFDesemb); }},
    {.tag = "dDesemb",
     .ID = "I23",
     .descricao = "Data do Desembaraço Aduaneiro",
     .ocorrencias = 1,
     .chaveINI = "DataDesembaraco",
     .data = &DC::dDesemb},
    {.tag = "tpViaTransp",
     .ID = "I23a",
     .descricao = "Via de Transporte Internacional",
     .ocorrencias = 1,
     .desde = 3.00,
     .tamanho = 2,
     .codigo = CodigoGrupo<&DC::tpViaTransp, TipoViaTranspToStr, StrToTipoViaTransp>(),
     .nomeTXT = "tpViaTransp",
     .codigoNumero = true},
    // Required of a sea transport.
    {.tag = "vAFRMM",
     .ID = "I23b",
     .descricao = "Valor da AFRMM",
     .membro = &DC::vAFRMM,
     .desde = 3.00,
     .minimo = 0,
     .porMao = true,
     .modoINI = miSoLido,
     .nomeTXT = "vAFRMM"},
    {.tag = "tpIntermedio",
     .ID = "I23c",
     .descricao = "Forma de Importação",
     .ocorrencias = 1,
     .desde = 3.00,
     .tamanho = 1,
     .codigo = CodigoGrupo<&DC::tpIntermedio, TipoIntermedioToStr, StrToTipoIntermedio>(),
     .nomeTXT = "tpIntermedio",
     .codigoNumero = true},
    // The acquirer or orderer may be a person (CPF, NT 2023.004).
    {.tag = "CNPJ",
     .ID = "I23d",
     .descricao = "CNPJ(MF)",
     .desde = 3.00,
     .tamanho = 14,
     .texto = &DC::CNPJ,
     .minimo = 14,
     .porMao = true,
     .modoINI = miSoLido,
     .IDCPF = "I23d"},
    {.tag = "UFTerceiro",
     .ID = "I23e",
     .descricao = "Sigla da UF",
     .desde = 3.00,
     .tamanho = 2,
     .texto = &DC::UFTerceiro,
     .minimo = 2,
     .valido = [](const DC &d) { return d.UFTerceiro.empty() || ValidarUF(d.UFTerceiro); },
     .modoINI = miSoLido},
    {.tag = "cExportador",
     .ID = "I24",
     .descricao = "Código do exportador",
     .ocorrencias = 1,
     .chaveINI = "CodigoExportador",
     .tamanho = 60,
     .texto = &DC::cExportador},
};

// The INI reader numbers an addition before reading it: a missing sequence keeps that number.
using AD = TAdiCollectionItem;
// nSeqAdic has `semPadraoINI` to protect the number set beforehand: an addition numbered 3 stays 3
// when the key is missing, where a default would overwrite it. Its member and its
// `chaveGravadaINI` are spelled nSeqAdi, without the final c of the tag. The discount and the
// drawback are optional. nDraw has a bound for the TXT, 3.10, but none in general, so the other
// formats do not depend on the version for it.
constexpr TValorAdi kAdi[] = {
    {.tag = "nAdicao",
     .ID = "I26",
     .descricao = "Numero da Adição",
     .ocorrencias = 1,
     .chaveINI = "NumeroAdicao",
     .tamanho = 3,
     .inteiro = &AD::nAdicao},
    {.tag = "nSeqAdic",
     .ID = "I27",
     .descricao = "Numero seqüencial do item dentro da adição",
     .ocorrencias = 1,
     .tamanho = 3,
     .inteiro = &AD::nSeqAdi,
     .chaveGravadaINI = "nSeqAdi",
     .semPadraoINI = true},
    {.tag = "cFabricante",
     .ID = "I28",
     .descricao = "Fabricante",
     .ocorrencias = 1,
     .chaveINI = "CodigoFabricante",
     .tamanho = 60,
     .texto = &AD::cFabricante},
    {.tag = "vDescDI",
     .ID = "I29",
     .descricao = "Valor do desconto do item da DI – adição",
     .membro = &AD::vDescDI,
     .chaveINI = "DescontoADI",
     .minimo = 0},
    {.tag = "nDraw",
     .ID = "I29a",
     .descricao = "Número do Drawback",
     .tamanho = 11,
     .texto = &AD::nDraw,
     .minimo = 9,
     .valido = [](const AD &a) { return drawback(a.nDraw); },
     .nomeTXT = "nDraw",
     .txtDesde = 3.10},
};

// The export of an item: the drawback, then the indirect export (part 1, written when it holds its register or
// key). The TXT messages name the fields as the layout spells them.
using DE = TdetExportCollectionItem;
// nDraw is in the first run and the other three in part 1, so an item with just a drawback writes
// no indirect export. Within part 1 all three rows are required: once the register or the key is
// there, the quantity goes with them. The access key must have 44 digits, by its equal `minimo`
// and `tamanho`, and must also pass `ValidarChave`. The register's zero `minimo` lets its length
// pass when empty; its format is left to `ValidaRE`. The `chaveGravadaINI` nRe is spelled unlike
// the tag.
constexpr TValorDetExport kDetExport[] = {
    {.tag = "nDraw",
     .ID = "I51",
     .descricao = "Número do Drawback",
     .tamanho = 11,
     .texto = &DE::nDraw,
     .minimo = 9,
     .valido = [](const DE &e) { return drawback(e.nDraw); },
     .nomeTXT = "nDraw"},
    {.tag = "nRE",
     .ID = "I53",
     .descricao = "Número do Registro de Exportação",
     .ocorrencias = 1,
     .tamanho = 12,
     .texto = &DE::nRE,
     .minimo = 0,
     .valido = [](const DE &e) { return ZOVaDFeUtil::ValidaRE(e.nRE); },
     .chaveGravadaINI = "nRe",
     .nomeTXT = "nRE",
     .parte = 1},
    {.tag = "chNFe",
     .ID = "I54",
     .descricao = "Chave de acesso das NF-e referenciadas",
     .ocorrencias = 1,
     .tamanho = 44,
     .texto = &DE::chNFe,
     .minimo = 44,
     .valido = [](const DE &e) { return ValidarChave(e.chNFe); },
     .soDigitos = true,
     .nomeTXT = "chNFe",
     .parte = 1,
     .digitosLidos = false},
    {.tag = "qExport",
     .ID = "I55",
     .descricao = "Qtde Exportada",
     .membro = &DE::qExport,
     .ocorrencias = 1,
     .tipo = tvQuatro,
     .minimo = 0,
     .nomeTXT = "qExport",
     .parte = 1},
};

// A 6-character code (other than "ISENTO") is not a health-agency product code; other lengths pass.
bool ValidacProdANVISA(const std::string &codigo)
{
    // Worked cases: "123456" fails, while "ISENTO", an empty text and a code of 13 digits pass.
    // The comparison is exact, so "isento" has six characters and fails. `size` counts blanks too,
    // since nothing is trimmed here.
    return !(codigo.size() == 6 && codigo != "ISENTO");
}

// A medicine. The XML reader takes every element whatever the layout; the INI writes the keys of the layout and
// reads them all.
using ME = TmedCollectionItem;
// Two groups of rows meet at 4.00. Before it come nLote, qLote, dFab, dVal and vPMC; from it on,
// cProdANVISA, xMotivoIsencao and vPMC, as the batch data has its own group, described by
// `kRastro`. vPMC has no version bound and closes both forms. The product code uses `alerta`,
// which returns a message, where most other checks use `valido`, which returns true or false.
constexpr TValorMed kMed[] = {
    {.tag = "cProdANVISA",
     .ID = "K01a",
     .descricao = "Código de Produto da ANVISA",
     .ocorrencias = 1,
     .desde = 4.00,
     .tamanho = 13,
     .texto = &ME::cProdANVISA,
     .minimo = 6,
     .nomeTXT = "cProdANVISA",
     .alerta =
         [](const ME &m, double) {
             // An empty string means no warning, as in `alertaGTIN`. Both branches are built as
             // `std::string`, which gives the conditional, and so the lambda, that one return
             // type.
             return ValidacProdANVISA(m.cProdANVISA) ? std::string() : std::string("Valor inválido.");
         }},
    {.tag = "xMotivoIsencao",
     .ID = "K01b",
     .descricao = "Código de Produto da ANVISA",
     .desde = 4.00,
     .tamanho = 255,
     .texto = &ME::xMotivoIsencao,
     .nomeTXT = "xMotivoIsencao"},
    {.tag = "nLote",
     .ID = "K02",
     .descricao = "Número do Lote do medicamento",
     .ocorrencias = 1,
     .tamanho = 20,
     .texto = &ME::nLote,
     .ate = 4.00},
    {.tag = "qLote",
     .ID = "K03",
     .descricao = "Quantidade de produto no Lote do medicamento",
     .membro = &ME::qLote,
     .ocorrencias = 1,
     .tipo = tvTres,
     .tamanho = 11,
     .ate = 4.00,
     .minimo = 0},
    {.tag = "dFab", .ID = "K04", .descricao = "Data de fabricação", .ocorrencias = 1, .ate = 4.00, .data = &ME::dFab},
    {.tag = "dVal", .ID = "K05", .descricao = "Data de validade", .ocorrencias = 1, .ate = 4.00, .data = &ME::dVal},
    {.tag = "vPMC",
     .ID = "K06",
     .descricao = "Preço Máximo ao Consumidor",
     .membro = &ME::vPMC,
     .ocorrencias = 1,
     .minimo = 0,
     .nomeTXT = "vPMC"},
};

// Both codes are required together. cProdFisco must have 14 characters, by its equal `minimo` and
// `tamanho`; cOperNFF has a limit of 5 and sets no minimum here. The marks `rtNenhum` and
// `miNenhum` leave the pair out of the TXT and the INI.
constexpr TValorInfProdNFF kInfProdNFF[] = {
    {.tag = "cProdFisco",
     .ID = "I92",
     .descricao = "Código Fiscal do Produto",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 14,
     .texto = &TinfProdNFF::cProdFisco,
     .minimo = 14,
     .modoINI = miNenhum},
    {.tag = "cOperNFF",
     .ID = "I93",
     .descricao = "Código da operação selecionada",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 5,
     .texto = &TinfProdNFF::cOperNFF,
     .modoINI = miNenhum},
};

// The packaging is complete or absent, as its three rows are required. The volume, with three
// decimals, has a meaning only together with the unit in `uEmb`: a bottle of 0.600 needs its litre
// beside it. As in `kInfProdNFF`, neither the TXT nor the INI takes part.
constexpr TValorInfProdEmb kInfProdEmb[] = {
    {.tag = "xEmb",
     .ID = "I95",
     .descricao = "Embalagem do produto",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 8,
     .texto = &TinfProdEmb::xEmb,
     .modoINI = miNenhum},
    {.tag = "qVolEmb",
     .ID = "I96",
     .descricao = "Volume do produto na embalagem",
     .membro = &TinfProdEmb::qVolEmb,
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tipo = tvTres,
     .tamanho = 12,
     .modoINI = miNenhum},
    {.tag = "uEmb",
     .ID = "I97",
     .descricao = "Unidade de medida da embalagem",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 8,
     .texto = &TinfProdEmb::uEmb,
     .modoINI = miNenhum},
};
} // namespace

// The table describes one batch and is applied again for each item of the product's collection.
template <>
std::span<const TValorRastro> ValoresGrupoPadrao<TRastroCollectionItem>()
{
    return kRastro;
}

template <>
std::span<const TValorArma> ValoresGrupoPadrao<TarmaCollectionItem>()
{
    return kArma;
}

// Since no row takes part in the TXT or the INI, a caller for those formats finds nothing to write
// in this span, although it is not empty.
template <>
std::span<const TValorGCred> ValoresGrupoPadrao<TgCredCollectionItem>()
{
    return kGCred;
}

// The reader of the INI must have numbered the addition before it applies these rows, because the
// sequence row has no default to fall back on.
template <>
std::span<const TValorAdi> ValoresGrupoPadrao<TAdiCollectionItem>()
{
    return kAdi;
}

// Rows of part 0 and part 1 come back together; the caller decides on part 1 as a whole, since its
// rows are required once it is opened.
template <>
std::span<const TValorDetExport> ValoresGrupoPadrao<TdetExportCollectionItem>()
{
    return kDetExport;
}

template <>
std::span<const TValorInfProdNFF> ValoresGrupoPadrao<TinfProdNFF>()
{
    return kInfProdNFF;
}

template <>
std::span<const TValorInfProdEmb> ValoresGrupoPadrao<TinfProdEmb>()
{
    return kInfProdEmb;
}

// The rows for the layouts before and from 4.00 are in the same span, so writing has to apply
// `ate` and `desde`, while reading the XML takes them all.
template <>
std::span<const TValorMed> ValoresGrupoPadrao<TmedCollectionItem>()
{
    return kMed;
}

// The result includes the rows marked `porMao`; the caller has to leave those two to its own code,
// which looks at the way of transport and the form of import.
template <>
std::span<const TValorDI> ValoresGrupoPadrao<TDICollectionItem>()
{
    return kDI;
}
