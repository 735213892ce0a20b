// pcnNFeCampos.cpp - the amounts of the NF-e groups that are lists of amounts.
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
using T = TICMSTot;
// Positional rows: tag, layout ID, description, amount member, occurrences, first layout version,
// TXT mode, INI key, mirror column. An occurrence of 1 marks a required element and a version of 0
// sets no lower limit. The vFCP row, for instance, is a required total that exists from layout
// 4.00, with the INI key ValorFCP and the column vfcp. The rows stand in the order of their IDs,
// which is the element order that the NF-e schema fixes for this group, so a new total goes in at
// its ID and not at the end.
constexpr TValorICMSTot kICMSTot[] = {
    {"vBC", "W03", "Valor da BC do ICMS", &T::vBC, 1, 0, rtGrupo, "BaseICMS", "vbc"},
    {"vICMS", "W04", "Valor do ICMS", &T::vICMS, 1, 0, rtGrupo, "ValorICMS", "vicms"},
    {"vICMSDeson", "W04a", "Valor do ICMS Desoneração", &T::vICMSDeson, 1, 3.10, rtGrupo, "", "vicmsdeson"},
    {"vFCPUFDest", "W04c", "Valor do ICMS", &T::vFCPUFDest, 0, 3.10, rtProprio, "", "vfcpufdest"},
    {"vICMSUFDest", "W04e", "Valor do ICMS", &T::vICMSUFDest, 0, 3.10, rtProprio, "", "vicmsufdest"},
    {"vICMSUFRemet", "W04g", "Valor do ICMS", &T::vICMSUFRemet, 0, 3.10, rtProprio, "", "vicmsufremet"},
    {"vFCP", "W04h", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &T::vFCP, 1, 4.00, rtGrupo,
     "ValorFCP", "vfcp"},
    {"vBCST", "W05", "Valor da BC do ICMS ST", &T::vBCST, 1, 0, rtGrupo, "BaseICMSSubstituicao", "vbcst"},
    {"vST", "W06", "Valor TOTAL Icms substituição Tributária", &T::vST, 1, 0, rtGrupo, "ValorICMSSubstituicao", "vst"},
    {"vFCPST", "W06a", "Valor do FCP retido por Substituição Tributária", &T::vFCPST, 1, 4.00, rtGrupo, "ValorFCPST",
     "vfcpst"},
    {"vFCPSTRet", "W06b", "Valor do FCP retido por Substituição Tributária", &T::vFCPSTRet, 1, 4.00, rtGrupo,
     "ValorFCPSTRet", "vfcpstret"},
    // Single-phase fuel ICMS (NT 2023.001): neither the TXT layouts nor the mirror have it.
    {"qBCMono", "W06b1", "Quantidade tributada do ICMS monofásico próprio", &T::qBCMono, 0, 4.00, rtNenhum, "", ""},
    {"vICMSMono", "W06b2", "Valor do ICMS monofásico próprio", &T::vICMSMono, 0, 4.00, rtNenhum, "", ""},
    {"qBCMonoReten", "W06b3", "Quantidade tributada do ICMS monofásico sujeito a retenção", &T::qBCMonoReten, 0, 4.00,
     rtNenhum, "", ""},
    {"vICMSMonoReten", "W06b4", "Valor do ICMS monofásico sujeito a retenção", &T::vICMSMonoReten, 0, 4.00, rtNenhum,
     "", ""},
    {"qBCMonoRet", "W06b5", "Quantidade tributada do ICMS monofásico retido anteriormente", &T::qBCMonoRet, 0, 4.00,
     rtNenhum, "", ""},
    {"vICMSMonoRet", "W06b6", "Valor do ICMS monofásico retido anteriormente", &T::vICMSMonoRet, 0, 4.00, rtNenhum, "",
     ""},
    {"vProd", "W07", "Valor Total Bruto dos Produtos ou Serviços", &T::vProd, 1, 0, rtGrupo, "ValorProduto", "vprod"},
    {"vFrete", "W08", "Valor Total do Frete", &T::vFrete, 1, 0, rtGrupo, "ValorFrete", "vfrete"},
    {"vSeg", "W09", "Valor Total do Seguro", &T::vSeg, 1, 0, rtGrupo, "ValorSeguro", "vseg"},
    {"vDesc", "W10", "Valor do desconto", &T::vDesc, 1, 0, rtGrupo, "ValorDesconto", "vdesc"},
    {"vII", "W11", "Valor do Imposto de Importação", &T::vII, 1, 0, rtGrupo, "ValorII", "vii"},
    {"vIPI", "W12", "Valor do Imposto sobre Produtos Industrializados", &T::vIPI, 1, 0, rtGrupo, "ValorIPI", "vipi"},
    {"vIPIDevol", "W12a", "Valor do IPI Devolvido", &T::vIPIDevol, 1, 4.00, rtGrupo, "ValorIPIDevol", "vipidevol"},
    {"vPIS", "W13", "Valor do PIS", &T::vPIS, 1, 0, rtGrupo, "ValorPIS", "vpis"},
    {"vCOFINS", "W14", "Valor do COFINS", &T::vCOFINS, 1, 0, rtGrupo, "ValorCOFINS", "vcofins"},
    {"vOutro", "W15", "Outras Despesas Acessórias", &T::vOutro, 1, 0, rtGrupo, "ValorOutrasDespesas", "voutro"},
    {"vNF", "W16", "Valor Total do DF-e", &T::vNF, 1, 0, rtGrupo, "ValorNota", "vnf"},
    {"vTotTrib", "W16a", "Valor Aproximado Total de Tributos", &T::vTotTrib, 0, 0, rtGrupo, "", "vtottrib"},
};

using R = TretTrib;
// Every row has an occurrence of 0 and no first version, so a note may carry just the retentions
// it has, for example vBCIRRF and vIRRF alone. Nothing in the table says when the whole group is
// absent; that choice lies with the code that walks the rows.
constexpr TValorRetTrib kRetTrib[] = {
    {"vRetPIS", "W24", "Valor Retido do PIS", &R::vRetPIS, 0, 0, rtGrupo, "", ""},
    {"vRetCOFINS", "W25", "Valor Retido do COFINS", &R::vRetCOFINS, 0, 0, rtGrupo, "", ""},
    {"vRetCSLL", "W26", "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO", &R::vRetCSLL, 0, 0, rtGrupo, "",
     ""},
    {"vBCIRRF", "W27", "Base de Cálculo do IRRF", &R::vBCIRRF, 0, 0, rtGrupo, "", ""},
    {"vIRRF", "W28", "Valor do Imposto de Renda Retido na Fonte", &R::vIRRF, 0, 0, rtGrupo, "", ""},
    {"vBCRetPrev", "W29", "Base de Cálculo da Retenção da Previdência Social", &R::vBCRetPrev, 0, 0, rtGrupo, "", ""},
    {"vRetPrev", "W30", "Valor da Retenção da Previdência Social", &R::vRetPrev, 0, 0, rtGrupo, "", ""},
};

using U = TICMSUFDest;
// Several tags here, such as vFCPUFDest and vICMSUFRemet, also appear in kICMSTot with another ID
// and another member type. A tag therefore identifies a row within its group and not across
// groups. The rows also differ in kind: the rates use tvPercentual except pICMSInter, which is a
// tvValor limited to 5 characters, enough for a rate such as 12.00. vBCFCPUFDest starts at 4.00,
// so a 3.10 group goes from vBCUFDest straight to pFCPUFDest.
constexpr TValorICMSUFDest kICMSUFDest[] = {
    {"vBCUFDest", "NA03", "Valor da BC do ICMS na UF do destinatário", &U::vBCUFDest, 1, 0, rtGrupo, "", "vbcufdest"},
    {"vBCFCPUFDest", "NA04", "Valor da BC do ICMS na UF do destinatário", &U::vBCFCPUFDest, 1, 4.00, rtGrupo, "", ""},
    {"pFCPUFDest", "NA05", "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza", &U::pFCPUFDest, 1, 0, rtGrupo, "",
     "pfcpufdest", tvPercentual},
    {"pICMSUFDest", "NA07", "Alíquota interna da UF do destinatário", &U::pICMSUFDest, 1, 0, rtGrupo, "", "picmsufdest",
     tvPercentual},
    {"pICMSInter", "NA09", "Alíquota interestadual das UF envolvidas", &U::pICMSInter, 1, 0, rtGrupo, "", "picmsinter",
     tvValor, 5},
    {"pICMSInterPart", "NA11", "Percentual provisório de partilha entre os Estados", &U::pICMSInterPart, 1, 0, rtGrupo,
     "", "picmsinterpart", tvPercentual},
    {"vFCPUFDest", "NA13", "Valor do ICMS realtivo ao Fundo de Combate à Pobreza", &U::vFCPUFDest, 1, 0, rtGrupo, "",
     "vfcpufdest"},
    {"vICMSUFDest", "NA15", "Valor do ICMS de partilha para a UF do destinatário", &U::vICMSUFDest, 1, 0, rtGrupo, "",
     "vicmsufdest"},
    {"vICMSUFRemet", "NA17", "Valor do ICMS de partilha para a UF do remetente", &U::vICMSUFRemet, 1, 0, rtGrupo, "",
     "vicmsufremet"},
};

// The tag and the member need not be spelled alike: the vBC element is read from the member vBc.
// The XML name is case sensitive and comes from the string, so renaming the member leaves the
// document as it is, while changing the string changes the element.
constexpr TValorII kII[] = {
    {"vBC", "P02", "Valor da BC do ICMS", &TII::vBc, 1, 0, rtGrupo, "ValorBase", ""},
    {"vDespAdu", "P03", "Valor das despesas aduaneiras", &TII::vDespAdu, 1, 0, rtGrupo, "ValorDespAduaneiras", ""},
    {"vII", "P04", "Valor do Imposto de Importação", &TII::vII, 1, 0, rtGrupo, "ValorII", ""},
    {"vIOF", "P04", "Valor do Imposto sobre operações Financeiras", &TII::vIOF, 1, 0, rtGrupo, "ValorIOF", ""},
};

using A = TInfAdic;
// These are text rows written by position, so the amount member is nullptr and the text member
// comes last, after the length. The tvValor before the length only fills its place, since the
// later positions cannot be reached without it. The maximum lengths are 2000 characters for
// infAdFisco and 5000 for infCpl.
constexpr TValorInfAdic kInfAdic[] = {
    {"infAdFisco", "Z02", "Informações adicionais de interesse do Fisco", nullptr, 0, 0, rtGrupo, "Fisco", "infadfisco",
     tvValor, 2000, &A::infAdFisco},
    {"infCpl", "Z03", "Informações complementares de interesse do contribuinte", nullptr, 0, 0, rtGrupo, "Complemento",
     "infcpl", tvValor, 5000, &A::infCpl},
};

using PR = TprocRefCollectionItem;
// From here on most tables name their fields. C++ requires the designators to follow the order in
// which the row type declares them, so .desde must come before .txt and .texto before .codigo, or
// the row does not compile. A field left out keeps its default. The two coded elements have no
// text member: CodigoGrupo binds the member to a pair of functions, one giving the text of the
// code and one reading it back. tpAto exists from 4.00 and takes no part in the TXT or INI forms.
constexpr TValorProcRef kProcRef[] = {
    {.tag = "nProc",
     .ID = "Z11",
     .descricao = "Identificador do processo ou ato concessório",
     .ocorrencias = 1,
     .tamanho = 60,
     .texto = &PR::nProc,
     .nomeTXT = "NProc"},
    {.tag = "indProc",
     .ID = "Z12",
     .descricao = "Indicador da origem do processo",
     .ocorrencias = 1,
     .tamanho = 1,
     .codigo = CodigoGrupo<&PR::indProc, indProcToStr, StrToindProc>(),
     .padraoINI = "0",
     .nomeTXT = "IndProc"},
    {.tag = "tpAto",
     .ID = "Z13",
     .descricao = "Tipo do ato concessório",
     .desde = 4.00,
     .txt = rtNenhum,
     .tamanho = 2,
     .minimo = 2,
     .codigo = CodigoGrupo<&PR::tpAto, tpAtoToStr, StrTotpAto>(),
     .modoINI = miNenhum},
};

using EX = TExporta;
// Two generations of the same data share the IDs ZA02 and ZA03. A 2.00 document uses UFEmbarq and
// xLocEmbarq; from 3.10 UFSaidaPais and xLocExporta replace them, and xLocDespacho is added. The
// end of the old rows and the start of the new ones must stay the same number, or some version
// would get both pairs or neither. The state checks are lambdas without captures, which lets the
// table stay constexpr, and each one tests the member of its own row. The INI key written for the
// first row is UFembarq, spelled differently from its tag.
constexpr TValorExporta kExporta[] = {
    {.tag = "UFEmbarq",
     .ID = "ZA02",
     .descricao = "Sigla da UF onde ocorrerá o embarque dos produtos",
     .ocorrencias = 1,
     .txt = rtGrupo,
     .tamanho = 2,
     .texto = &EX::UFembarq,
     .ate = 3.10,
     .minimo = 2,
     .valido = [](const EX &e) { return ValidarUF(e.UFembarq); },
     .chaveGravadaINI = "UFembarq"},
    {.tag = "xLocEmbarq",
     .ID = "ZA03",
     .descricao = "Local onde ocorrerá o embarque dos produtos",
     .ocorrencias = 1,
     .tamanho = 60,
     .texto = &EX::xLocEmbarq,
     .ate = 3.10},
    {.tag = "UFSaidaPais",
     .ID = "ZA02",
     .descricao = "Sigla da UF onde ocorrerá o embarque dos produtos",
     .ocorrencias = 1,
     .desde = 3.10,
     .tamanho = 2,
     .texto = &EX::UFSaidaPais,
     .minimo = 2,
     .valido = [](const EX &e) { return ValidarUF(e.UFSaidaPais); }},
    {.tag = "xLocExporta",
     .ID = "ZA03",
     .descricao = "Local onde ocorrerá o embarque dos produtos",
     .ocorrencias = 1,
     .desde = 3.10,
     .tamanho = 60,
     .texto = &EX::xLocExporta},
    {.tag = "xLocDespacho",
     .ID = "ZA04",
     .descricao = "Local de Despacho",
     .desde = 3.10,
     .tamanho = 60,
     .texto = &EX::xLocDespacho},
};

using CO = TCompra;
// No row sets an occurrence or a version, so the three references are optional and independent of
// one another: a purchase with an order number alone fills xPed and leaves out the rest. The limit
// of 22 belongs to xNEmp; the other two take 60 characters.
constexpr TValorCompra kCompra[] = {
    {.tag = "xNEmp", .ID = "ZB02", .descricao = "Nota de Empenho", .tamanho = 22, .texto = &CO::xNEmp},
    {.tag = "xPed", .ID = "ZB03", .descricao = "Pedido", .tamanho = 60, .texto = &CO::xPed},
    {.tag = "xCont", .ID = "ZB04", .descricao = "Contrato", .tamanho = 60, .texto = &CO::xCont},
};

using CA = TCana;
// The forDia and deduc rows have no member to read: .porMao marks them as lists that are handled
// by hand, and their place in the table is what matters. The daily supplies belong between ref and
// qTotMes, and the deductions between qTotGer and vFor, so removing or moving either row would
// lose the place of its list in the element order. The three quantities go through .decimal and
// the three values through .membro. These slots point to different member types, so a row that
// uses the wrong one does not compile.
constexpr TValorCana kCana[] = {
    {.tag = "safra",
     .ID = "ZC02",
     .descricao = "Identificação da safra",
     .tamanho = 9,
     .texto = &CA::safra,
     .minimo = 4},
    {.tag = "ref", .ID = "ZC03", .descricao = "Mês e ano de referência", .tamanho = 9, .texto = &CA::ref, .minimo = 4},
    {.tag = "forDia", .ID = "ZC04", .txt = rtNenhum, .porMao = true, .modoINI = miNenhum},
    {.tag = "qTotMes",
     .ID = "ZC07",
     .descricao = "Quantidade Total do Mês",
     .ocorrencias = 1,
     .tamanho = 21,
     .decimal = &CA::qTotMes},
    {.tag = "qTotAnt",
     .ID = "ZC08",
     .descricao = "Quantidade Total Anterior",
     .ocorrencias = 1,
     .tamanho = 21,
     .decimal = &CA::qTotAnt},
    {.tag = "qTotGer",
     .ID = "ZC09",
     .descricao = "Quantidade Total Geral",
     .ocorrencias = 1,
     .tamanho = 21,
     .decimal = &CA::qTotGer},
    {.tag = "deduc", .ID = "ZC10", .txt = rtNenhum, .porMao = true, .modoINI = miNenhum},
    {.tag = "vFor", .ID = "ZC13", .descricao = "Valor dos Fornecimentos", .membro = &CA::vFor, .ocorrencias = 1},
    {.tag = "vTotDed", .ID = "ZC14", .descricao = "Valor Total da Dedução", .membro = &CA::vTotDed, .ocorrencias = 1},
    {.tag = "vLiqFor",
     .ID = "ZC15",
     .descricao = "Valor Líquido dos Fornecimentos",
     .membro = &CA::vLiqFor,
     .ocorrencias = 1},
};

using DE = TDeducCollectionItem;
// These rows describe one deduction, not the list. The list has its place in kCana under ZC10, and
// the IDs here, ZC11 and ZC12, fit between that row and vFor at ZC13. Both elements are required
// in an item, so a deduction needs its description as well as its value.
constexpr TValorDeduc kDeduc[] = {
    {.tag = "xDed",
     .ID = "ZC11",
     .descricao = "Descrição da Dedução",
     .ocorrencias = 1,
     .tamanho = 60,
     .texto = &DE::xDed},
    {.tag = "vDed", .ID = "ZC12", .descricao = "Valor da Dedução", .membro = &DE::vDed, .ocorrencias = 1},
};

using IN = TinfIntermed;
// The CNPJ row passes the text through OnlyNumber because .minimo and .tamanho are both 14: a CNPJ
// typed with its mask has 18 characters, and without its two dots, slash and dash it has the 14
// that the row demands. The identifier has no such formatter, since it is free text of 2 to 60
// characters. Neither row has a TXT form.
constexpr TValorIntermed kIntermed[] = {
    {.tag = "CNPJ",
     .ID = "YB02",
     .descricao = "CNPJ do Intermediador da Transação",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 14,
     .texto = &IN::CNPJ,
     .minimo = 14,
     .formato = OnlyNumber},
    {.tag = "idCadIntTran",
     .ID = "YB03",
     .descricao = "Identificador cadastrado no intermediador",
     .ocorrencias = 1,
     .txt = rtNenhum,
     .tamanho = 60,
     .texto = &IN::idCadIntTran,
     .minimo = 2},
};

// The service tax of an item. The issuing module never loads it from its mirror (no row has a column); the
// service list code took its dotted five characters in 3.10.
using S = TISSQN;
// Neither the tag nor the ID is unique here; a row is settled by tag and version together.
// cListServ appears twice, first with 3 or 4 characters, as in 1401, then from 3.10 with exactly
// 5, as in 14.01. U07 belongs to cSitTrib from 2.00 up to 3.00 and to vDeducao from 3.10. A search
// by tag that ignores the version would stop at the old cListServ row and apply the wrong length.
// cMunFG must have 7 digits, while cMun has the same maximum but no minimum.
constexpr TValorISSQN kISSQN[] = {
    {.tag = "vBC",
     .ID = "U02",
     .descricao = "Valor da Base de Cálculo do ISSQN",
     .membro = &S::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase"},
    {.tag = "vAliq",
     .ID = "U03",
     .descricao = "Alíquota",
     .membro = &S::vAliq,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .tipo = tvPercentual},
    {.tag = "vISSQN",
     .ID = "U04",
     .descricao = "Valor do Imposto sobre Serviço de Qualquer Natureza",
     .membro = &S::vISSQN,
     .ocorrencias = 1,
     .chaveINI = "ValorISSQN"},
    {.tag = "cMunFG",
     .ID = "U05",
     .descricao = "Código do Município FG",
     .ocorrencias = 1,
     .chaveINI = "MunicipioFatoGerador",
     .tamanho = 7,
     .minimo = 7,
     .inteiro = &S::cMunFG},
    {.tag = "cListServ",
     .ID = "U06",
     .descricao = "Lista Prestação de Serviços",
     .ocorrencias = 1,
     .chaveINI = "CodigoServico",
     .tamanho = 4,
     .texto = &S::cListServ,
     .ate = 3.10,
     .minimo = 3},
    {.tag = "cListServ",
     .ID = "U06",
     .descricao = "Lista Prestação de Serviços",
     .ocorrencias = 1,
     .desde = 3.10,
     .chaveINI = "CodigoServico",
     .tamanho = 5,
     .texto = &S::cListServ,
     .minimo = 5},
    {.tag = "cSitTrib",
     .ID = "U07",
     .descricao = "Código de Tributação do ISSQN",
     .ocorrencias = 1,
     .desde = 2.00,
     .tamanho = 1,
     .ate = 3.00,
     .codigo = CodigoGrupo<&S::cSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib>()},
    {.tag = "vDeducao",
     .ID = "U07",
     .descricao = "Valor da Dedução",
     .membro = &S::vDeducao,
     .desde = 3.10,
     .chaveINI = "ValorDeducao"},
    {.tag = "vOutro",
     .ID = "U08",
     .descricao = "Valor Outras Deduções",
     .membro = &S::vOutro,
     .desde = 3.10,
     .chaveINI = "ValorOutro"},
    {.tag = "vDescIncond",
     .ID = "U09",
     .descricao = "Valor Desconto Incondicionado",
     .membro = &S::vDescIncond,
     .desde = 3.10,
     .chaveINI = "ValorDescontoIncondicional"},
    {.tag = "vDescCond",
     .ID = "U10",
     .descricao = "Valor Desconto Condicionado",
     .membro = &S::vDescCond,
     .desde = 3.10,
     .chaveINI = "vDescontoCondicional"},
    {.tag = "vISSRet",
     .ID = "U12",
     .descricao = "Valor Retenção ISS",
     .membro = &S::vISSRet,
     .desde = 3.10,
     .chaveINI = "ValorISSRetido"},
    {.tag = "indISS",
     .ID = "U13",
     .descricao = "Indicador da Exigibilidade do ISS",
     .ocorrencias = 1,
     .desde = 3.10,
     .tamanho = 1,
     .codigo = CodigoGrupo<&S::indISS, indISSToStr, StrToindISS>()},
    {.tag = "cServico",
     .ID = "U14",
     .descricao = "Código do Serviço",
     .desde = 3.10,
     .tamanho = 20,
     .texto = &S::cServico},
    {.tag = "cMun", .ID = "U15", .descricao = "Código do Município", .desde = 3.10, .tamanho = 7, .inteiro = &S::cMun},
    {.tag = "cPais",
     .ID = "U16",
     .descricao = "Código do País",
     .desde = 3.10,
     .tamanho = 4,
     .inteiro = &S::cPais,
     .padraoINI = "1058"},
    {.tag = "nProcesso",
     .ID = "U17",
     .descricao = "Número do Processo",
     .desde = 3.10,
     .tamanho = 30,
     .texto = &S::nProcesso},
    {.tag = "indIncentivo",
     .ID = "U18",
     .descricao = "Indicador de Incentivo Fiscal",
     .ocorrencias = 1,
     .desde = 3.10,
     .tamanho = 1,
     .codigo = CodigoGrupo<&S::indIncentivo, indIncentivoToStr, StrToindIncentivo>()},
};

// The IPI of an item: its framing, then the amounts of its taxed group by the form they belong to; the situation
// code stays with the writer. cEnq "999" (no framing) is put by the writer and the issuing load when none is given.
using I = TIPI;
// The .situacoes flags pick the rows of the taxed group, and vIPI carries both because either form
// ends with it. Taxation by rate gives vBC, pIPI, vIPI; by unit it gives qUnid, vUnid, vIPI. The
// rows are interleaved by ID, so filtering them in table order already yields the right sequence.
// The framing rows carry no flag, as they do not depend on the form. qSelo uses the 64-bit slot
// because its 12 digits do not fit in 32 bits, whose unsigned maximum has 10. clEnq ends at 4.00.
constexpr TValorIPI kIPI[] = {
    {.tag = "clEnq",
     .ID = "O02",
     .descricao = "Classe de enquadramento do IPI para Cigarros e Bebidas",
     .chaveINI = "ClasseEnquadramento",
     .coluna = "clenq",
     .tamanho = 5,
     .texto = &I::clEnq,
     .ate = 4.00},
    {.tag = "CNPJProd",
     .ID = "O03",
     .descricao = "CNPJ do produtor da mercadoria, quando diferente do emitente",
     .chaveINI = "CNPJProdutor",
     .coluna = "cnpjprod",
     .tamanho = 14,
     .texto = &I::CNPJProd,
     .minimo = 14},
    {.tag = "cSelo",
     .ID = "O04",
     .descricao = "Código do selo",
     .chaveINI = "CodigoSeloIPI",
     .coluna = "cselo",
     .tamanho = 60,
     .texto = &I::cSelo},
    {.tag = "qSelo",
     .ID = "O05",
     .descricao = "Quantidade de selo de controle",
     .chaveINI = "QuantidadeSelos",
     .coluna = "qselo",
     .tamanho = 12,
     .inteiro64 = &I::qSelo},
    {.tag = "cEnq",
     .ID = "O06",
     .descricao = "Código de Enquadramento Legal do IPI",
     .ocorrencias = 1,
     .chaveINI = "CodigoEnquadramento",
     .coluna = "cenq",
     .tamanho = 3,
     .texto = &I::cEnq,
     .minimo = 3},
    // The taxed group (IPITrib), by rate or by unit; the untaxed one holds its situation code alone.
    {.tag = "vBC",
     .ID = "O10",
     .descricao = "Valor da BC do ICMS",
     .membro = &I::vBC,
     .ocorrencias = 1,
     .chaveINI = "ValorBase",
     .coluna = "vbc",
     .situacoes = svAliquota},
    {.tag = "qUnid",
     .ID = "O11",
     .descricao = "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por "
                  "unidade)",
     .membro = &I::qUnid,
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qunid",
     .tipo = tvQuatro,
     .tamanho = 16,
     .situacoes = svQuantidade},
    {.tag = "vUnid",
     .ID = "O12",
     .descricao = "Valor por Unidade Tributável",
     .membro = &I::vUnid,
     .ocorrencias = 1,
     .chaveINI = "ValorUnidade",
     .coluna = "vunid",
     .tipo = tvQuatro,
     .situacoes = svQuantidade},
    {.tag = "pIPI",
     .ID = "O13",
     .descricao = "Alíquota do IPI",
     .membro = &I::pIPI,
     .ocorrencias = 1,
     .chaveINI = "Aliquota",
     .coluna = "pipi",
     .tipo = tvPercentual,
     .situacoes = svAliquota},
    {.tag = "vIPI",
     .ID = "O14",
     .descricao = "Valor do Imposto sobre Produtos Industrializados",
     .membro = &I::vIPI,
     .ocorrencias = 1,
     .chaveINI = "Valor",
     .coluna = "vipi",
     .situacoes = svAliquota | svQuantidade},
};

// A volume of the transport; its seals follow by hand.
using V = TVolCollectionItem;
// qVol may have 15 digits, so it needs the 64-bit slot. nVol, despite its similar name, is text:
// it holds the marks or numbering on the volumes and may contain letters, so it must not be
// treated as a count. The weights use tvTres, three decimal places, so 12.5 kg is written as
// 12.500. Only qVol is required.
constexpr TValorVol kVol[] = {
    {.tag = "qVol",
     .ID = "X27",
     .descricao = "Quantidade de volumes transportados",
     .ocorrencias = 1,
     .chaveINI = "Quantidade",
     .coluna = "qvol",
     .tamanho = 15,
     .inteiro64 = &V::qVol},
    {.tag = "esp",
     .ID = "X28",
     .descricao = "Espécie dos volumes transportados",
     .chaveINI = "Especie",
     .coluna = "esp",
     .tamanho = 60,
     .texto = &V::esp},
    {.tag = "marca",
     .ID = "X29",
     .descricao = "Marca dos volumes transportados",
     .chaveINI = "Marca",
     .coluna = "marca",
     .tamanho = 60,
     .texto = &V::marca},
    {.tag = "nVol",
     .ID = "X30",
     .descricao = "Numeração dos volumes transportados",
     .chaveINI = "Numeracao",
     .coluna = "nvol",
     .tamanho = 60,
     .texto = &V::nVol},
    {.tag = "pesoL",
     .ID = "X31",
     .descricao = "Peso Líquido (em kg)",
     .membro = &V::pesoL,
     .chaveINI = "PesoLiquido",
     .coluna = "pesol",
     .tipo = tvTres},
    {.tag = "pesoB",
     .ID = "X32",
     .descricao = "Peso Bruto (em kg)",
     .membro = &V::pesoB,
     .chaveINI = "PesoBruto",
     .coluna = "pesob",
     .tipo = tvTres},
};

// A duplicate of the billing: its number and due date became required in 4.00.
using D = TDupCollectionItem;
// .exigidoDesde is not the same as .desde: nDup and dVenc exist in the older layouts too, but only
// become required at the given version. A 3.10 duplicate may hold vDup alone, while a 4.00 one
// needs all three. Using .desde in its place would drop the number and the date from older
// documents. vDup has an occurrence of 1 and is required whatever the version. The due date has a
// slot of its own, .data, since it is neither text nor an amount.
constexpr TValorDup kDup[] = {
    {.tag = "nDup",
     .ID = "Y08",
     .descricao = "Número da duplicata",
     .chaveINI = "Numero",
     .coluna = "ndup",
     .tamanho = 60,
     .texto = &D::nDup,
     .exigidoDesde = 4.00},
    {.tag = "dVenc",
     .ID = "Y09",
     .descricao = "Data de vencimento",
     .chaveINI = "DataVencimento",
     .coluna = "dvenc",
     .data = &D::dVenc,
     .exigidoDesde = 4.00},
    {.tag = "vDup",
     .ID = "Y10",
     .descricao = "Valor da duplicata",
     .membro = &D::vDup,
     .ocorrencias = 1,
     .chaveINI = "Valor",
     .coluna = "vdup"},
};

// nFat is never required: the layout's minimum length of 1 makes an empty element invalid.
constexpr TValorFat kFat[] = {
    {"nFat", "Y03", "Número da fatura", nullptr, 0, 0, rtGrupo, "Numero", "nfat", tvValor, 60, &TFat::nFat},
    {"vOrig", "Y04", "Valor Original da Fatura", &TFat::vOrig, 0, 0, rtGrupo, "ValorOriginal", "vorig"},
    {"vDesc", "Y05", "Valor do desconto", &TFat::vDesc, 0, 0, rtGrupo, "ValorDesconto", "vdesc"},
    {"vLiq", "Y06", "Valor Líquido da Fatura", &TFat::vLiq, 0, 0, rtGrupo, "ValorLiquido", "vliq"},
};

// Holds the replacement rows of group G. Each type gets its own static span, so replacing the rows
// of one group leaves the others alone. An empty span means that nothing is replaced, which is
// also the state at program start. The span does not own the rows it points to.
template <class G>
std::span<const TValorGrupo<G>> &troca()
{
    static std::span<const TValorGrupo<G>> t;
    // Returned by reference, because TrocarValoresGrupo assigns through this call as well as
    // reading from it.
    return t;
}
// Counts the calls to TrocarValoresGrupo over all groups. It only goes up, and putting the
// defaults back counts as a change too.
int gTrocas = 0;
int gTrocados = 0; // groups whose rows a test put in place
} // namespace

// The specializations from here on tie each group type to its table. The returned span refers to
// an array with static storage, so it stays valid for the whole run, and it takes its length from
// the array, so adding a row needs no change here. They must stay above the explicit
// instantiations at the end, because ValoresGrupo uses them there and C++ does not allow a
// specialization to be declared after its first implicit use.
template <>
std::span<const TValorICMSTot> ValoresGrupoPadrao<TICMSTot>()
{
    return kICMSTot;
}
template <>
std::span<const TValorRetTrib> ValoresGrupoPadrao<TretTrib>()
{
    return kRetTrib;
}
template <>
std::span<const TValorICMSUFDest> ValoresGrupoPadrao<TICMSUFDest>()
{
    return kICMSUFDest;
}

template <>
std::span<const TValorII> ValoresGrupoPadrao<TII>()
{
    return kII;
}

template <>
std::span<const TValorInfAdic> ValoresGrupoPadrao<TInfAdic>()
{
    return kInfAdic;
}

template <>
std::span<const TValorProcRef> ValoresGrupoPadrao<TprocRefCollectionItem>()
{
    return kProcRef;
}

template <>
std::span<const TValorExporta> ValoresGrupoPadrao<TExporta>()
{
    return kExporta;
}

template <>
std::span<const TValorCompra> ValoresGrupoPadrao<TCompra>()
{
    return kCompra;
}

template <>
std::span<const TValorCana> ValoresGrupoPadrao<TCana>()
{
    return kCana;
}

template <>
std::span<const TValorDeduc> ValoresGrupoPadrao<TDeducCollectionItem>()
{
    return kDeduc;
}

template <>
std::span<const TValorIntermed> ValoresGrupoPadrao<TinfIntermed>()
{
    return kIntermed;
}

template <>
std::span<const TValorFat> ValoresGrupoPadrao<TFat>()
{
    return kFat;
}

template <>
std::span<const TValorVol> ValoresGrupoPadrao<TVolCollectionItem>()
{
    return kVol;
}

template <>
std::span<const TValorDup> ValoresGrupoPadrao<TDupCollectionItem>()
{
    return kDup;
}

template <>
std::span<const TValorIPI> ValoresGrupoPadrao<TIPI>()
{
    return kIPI;
}

template <>
std::span<const TValorISSQN> ValoresGrupoPadrao<TISSQN>()
{
    return kISSQN;
}

// Gives the rows now in force for G: the replacement if there is one, otherwise the defaults. The
// result is a view taken at the moment of the call. Code that keeps it goes on seeing the old rows
// after a later TrocarValoresGrupo, so it should ask again after a change.
template <class G>
std::span<const TValorGrupo<G>> ValoresGrupo()
{
    const auto t = troca<G>();
    // An empty span is the sign for "no replacement", so a group cannot be replaced by a table
    // without rows; that request gives the defaults again.
    return t.empty() ? ValoresGrupoPadrao<G>() : t;
}

// Puts other rows in place for G, or brings the defaults back when given an empty span. Only the
// view is stored, so the array behind it must outlive its use: restore the defaults before that
// array goes out of scope.
template <class G>
void TrocarValoresGrupo(std::span<const TValorGrupo<G>> valores)
{
    // Keeps gTrocados equal to the number of groups that have a replacement. Defaults to new rows
    // gives 1 - 0 = +1, one replacement to another gives 1 - 1 = 0, going back to the defaults
    // gives 0 - 1 = -1, and restoring defaults already in force gives 0. This must run before the
    // assignment below, since it needs the old state of the group.
    gTrocados += int(!valores.empty()) - int(!troca<G>().empty());
    troca<G>() = valores;
    // Runs even when the same rows are put in again, so a higher count tells that the rows may
    // have changed, not that they did.
    ++gTrocas;
}

// Normalizes a state registration. The word ISENTO is recognised in any letter case and kept as
// typed, so " Isento " gives "Isento": the upper-case copy serves the comparison and is not
// returned. Any other text, an empty one included, goes through OnlyNumber.
std::string InscricaoEstadual(std::string_view IE)
{
    // Trimming comes first, because surrounding blanks would make the comparison with ISENTO fail
    // and OnlyNumber would then receive the word.
    const std::string t = Trim(IE);
    return UpperCase(t) == "ISENTO" ? t : OnlyNumber(t);
}

// Lets code that keeps something built from the rows notice that it may be out of date: store this
// number with the result and rebuild when it differs. The number covers all groups together, so it
// does not tell which one changed.
int TrocasValoresGrupo()
{
    return gTrocas;
}

// True when no group has a replacement. Unlike TrocasValoresGrupo it returns to its first answer:
// after one replacement and one restore, this is true again while the count of changes has grown
// by 2.
bool ValoresGrupoPadroes()
{
    return gTrocados == 0;
}

// Both templates are defined in this source, so other sources can link only to the types
// instantiated below. A new group needs a line for ValoresGrupo and one for TrocarValoresGrupo,
// each written once in the whole program; without them its callers fail at link time. Keeping the
// bodies here also means that the reader and the setter of a group share the same troca<G>()
// storage, which has internal linkage and would be a separate copy in another source.
template std::span<const TValorICMSTot> ValoresGrupo<TICMSTot>();
template std::span<const TValorRetTrib> ValoresGrupo<TretTrib>();
template std::span<const TValorICMSUFDest> ValoresGrupo<TICMSUFDest>();
// The first three groups list their readers and then their setters; after them the two lines of a
// group mostly stand together.
template void TrocarValoresGrupo<TICMSTot>(std::span<const TValorICMSTot>);
template void TrocarValoresGrupo<TretTrib>(std::span<const TValorRetTrib>);
template void TrocarValoresGrupo<TICMSUFDest>(std::span<const TValorICMSUFDest>);
template std::span<const TValorII> ValoresGrupo<TII>();
template void TrocarValoresGrupo<TII>(std::span<const TValorII>);
template std::span<const TValorInfAdic> ValoresGrupo<TInfAdic>();
template void TrocarValoresGrupo<TInfAdic>(std::span<const TValorInfAdic>);
template std::span<const TValorProcRef> ValoresGrupo<TprocRefCollectionItem>();
template void TrocarValoresGrupo<TprocRefCollectionItem>(std::span<const TValorProcRef>);
template std::span<const TValorExporta> ValoresGrupo<TExporta>();
template void TrocarValoresGrupo<TExporta>(std::span<const TValorExporta>);
template std::span<const TValorCompra> ValoresGrupo<TCompra>();
template void TrocarValoresGrupo<TCompra>(std::span<const TValorCompra>);
template std::span<const TValorCana> ValoresGrupo<TCana>();
template void TrocarValoresGrupo<TCana>(std::span<const TValorCana>);
template std::span<const TValorDeduc> ValoresGrupo<TDeducCollectionItem>();
template void TrocarValoresGrupo<TDeducCollectionItem>(std::span<const TValorDeduc>);
template std::span<const TValorIntermed> ValoresGrupo<TinfIntermed>();
template void TrocarValoresGrupo<TinfIntermed>(std::span<const TValorIntermed>);
template std::span<const TValorFat> ValoresGrupo<TFat>();
template void TrocarValoresGrupo<TFat>(std::span<const TValorFat>);
template std::span<const TValorISSQN> ValoresGrupo<TISSQN>();
template void TrocarValoresGrupo<TISSQN>(std::span<const TValorISSQN>);
template std::span<const TValorIPI> ValoresGrupo<TIPI>();
template void TrocarValoresGrupo<TIPI>(std::span<const TValorIPI>);
template std::span<const TValorISSQNtot> ValoresGrupo<TISSQNtot>();
template void TrocarValoresGrupo<TISSQNtot>(std::span<const TValorISSQNtot>);
template std::span<const TValorRetTransp> ValoresGrupo<TretTransp>();
template void TrocarValoresGrupo<TretTransp>(std::span<const TValorRetTransp>);
template std::span<const TValorTransp> ValoresGrupo<TTransp>();
template void TrocarValoresGrupo<TTransp>(std::span<const TValorTransp>);
template std::span<const TValorTransporta> ValoresGrupo<TTransporta>();
template void TrocarValoresGrupo<TTransporta>(std::span<const TValorTransporta>);
template std::span<const TValorVeicTransp> ValoresGrupo<TveicTransp>();
template void TrocarValoresGrupo<TveicTransp>(std::span<const TValorVeicTransp>);
template std::span<const TValorReboque> ValoresGrupo<TreboqueCollectionItem>();
template void TrocarValoresGrupo<TreboqueCollectionItem>(std::span<const TValorReboque>);
template std::span<const TValorPIS> ValoresGrupo<TPIS>();
template void TrocarValoresGrupo<TPIS>(std::span<const TValorPIS>);
template std::span<const TValorPISST> ValoresGrupo<TPISST>();
template void TrocarValoresGrupo<TPISST>(std::span<const TValorPISST>);
template std::span<const TValorCOFINS> ValoresGrupo<TCOFINS>();
template void TrocarValoresGrupo<TCOFINS>(std::span<const TValorCOFINS>);
template std::span<const TValorCOFINSST> ValoresGrupo<TCOFINSST>();
template void TrocarValoresGrupo<TCOFINSST>(std::span<const TValorCOFINSST>);
template std::span<const TValorLacre> ValoresGrupo<TLacresCollectionItem>();
template void TrocarValoresGrupo<TLacresCollectionItem>(std::span<const TValorLacre>);
template std::span<const TValorProd> ValoresGrupo<TProd>();
template void TrocarValoresGrupo<TProd>(std::span<const TValorProd>);
// The product's repeated subgroups (rows in pcnNFeCamposItem.cpp).
template std::span<const TValorRastro> ValoresGrupo<TRastroCollectionItem>();
template void TrocarValoresGrupo<TRastroCollectionItem>(std::span<const TValorRastro>);
template std::span<const TValorArma> ValoresGrupo<TarmaCollectionItem>();
template void TrocarValoresGrupo<TarmaCollectionItem>(std::span<const TValorArma>);
template std::span<const TValorGCred> ValoresGrupo<TgCredCollectionItem>();
template void TrocarValoresGrupo<TgCredCollectionItem>(std::span<const TValorGCred>);
template std::span<const TValorAdi> ValoresGrupo<TAdiCollectionItem>();
template void TrocarValoresGrupo<TAdiCollectionItem>(std::span<const TValorAdi>);
template std::span<const TValorDI> ValoresGrupo<TDICollectionItem>();
template void TrocarValoresGrupo<TDICollectionItem>(std::span<const TValorDI>);
template std::span<const TValorDetExport> ValoresGrupo<TdetExportCollectionItem>();
template void TrocarValoresGrupo<TdetExportCollectionItem>(std::span<const TValorDetExport>);
// The vehicle and the fuel of an item.
template std::span<const TValorVeicProd> ValoresGrupo<TveicProd>();
template void TrocarValoresGrupo<TveicProd>(std::span<const TValorVeicProd>);
template std::span<const TValorCIDE> ValoresGrupo<TCIDE>();
template void TrocarValoresGrupo<TCIDE>(std::span<const TValorCIDE>);
template std::span<const TValorEncerrante> ValoresGrupo<Tencerrante>();
template void TrocarValoresGrupo<Tencerrante>(std::span<const TValorEncerrante>);
template std::span<const TValorICMSComb> ValoresGrupo<TICMSComb>();
template void TrocarValoresGrupo<TICMSComb>(std::span<const TValorICMSComb>);
template std::span<const TValorICMSInter> ValoresGrupo<TICMSInter>();
template void TrocarValoresGrupo<TICMSInter>(std::span<const TValorICMSInter>);
template std::span<const TValorICMSCons> ValoresGrupo<TICMSCons>();
template void TrocarValoresGrupo<TICMSCons>(std::span<const TValorICMSCons>);
template std::span<const TValorOrigComb> ValoresGrupo<TorigCombCollectionItem>();
template void TrocarValoresGrupo<TorigCombCollectionItem>(std::span<const TValorOrigComb>);
template std::span<const TValorMed> ValoresGrupo<TmedCollectionItem>();
template void TrocarValoresGrupo<TmedCollectionItem>(std::span<const TValorMed>);
template std::span<const TValorInfProdNFF> ValoresGrupo<TinfProdNFF>();
template void TrocarValoresGrupo<TinfProdNFF>(std::span<const TValorInfProdNFF>);
template std::span<const TValorInfProdEmb> ValoresGrupo<TinfProdEmb>();
template void TrocarValoresGrupo<TinfProdEmb>(std::span<const TValorInfProdEmb>);
template std::span<const TValorComb> ValoresGrupo<TComb>();
template void TrocarValoresGrupo<TComb>(std::span<const TValorComb>);
template std::span<const TValorDup> ValoresGrupo<TDupCollectionItem>();
template void TrocarValoresGrupo<TDupCollectionItem>(std::span<const TValorDup>);
template std::span<const TValorVol> ValoresGrupo<TVolCollectionItem>();
template void TrocarValoresGrupo<TVolCollectionItem>(std::span<const TValorVol>);

// The header groups (rows in pcnNFeCamposCabecalho.cpp).
template std::span<const TValorEmit> ValoresGrupo<TEmit>();
template void TrocarValoresGrupo<TEmit>(std::span<const TValorEmit>);
template std::span<const TValorEnderEmit> ValoresGrupo<TenderEmit>();
template void TrocarValoresGrupo<TenderEmit>(std::span<const TValorEnderEmit>);
template std::span<const TValorDest> ValoresGrupo<TDest>();
template void TrocarValoresGrupo<TDest>(std::span<const TValorDest>);
template std::span<const TValorEnderDest> ValoresGrupo<TenderDest>();
template void TrocarValoresGrupo<TenderDest>(std::span<const TValorEnderDest>);
// The pick-up and delivery places and the authorised downloaders.
template std::span<const TValorAutXML> ValoresGrupo<TautXMLCollectionItem>();
template void TrocarValoresGrupo<TautXMLCollectionItem>(std::span<const TValorAutXML>);
template std::span<const TValorRetirada> ValoresGrupo<TRetirada>();
template void TrocarValoresGrupo<TRetirada>(std::span<const TValorRetirada>);
template std::span<const TValorEntrega> ValoresGrupo<TEntrega>();
template void TrocarValoresGrupo<TEntrega>(std::span<const TValorEntrega>);
template std::span<const TValorPag> ValoresGrupo<TpagCollectionItem>();
template void TrocarValoresGrupo<TpagCollectionItem>(std::span<const TValorPag>);
// The setter for TIde is not next to its reader; it closes the list. Do not add a second one here,
// as a repeated explicit instantiation is an error.
template std::span<const TValorIde> ValoresGrupo<TIde>();
template std::span<const TValorRefNF> ValoresGrupo<TRefNF>();
template void TrocarValoresGrupo<TRefNF>(std::span<const TValorRefNF>);
template std::span<const TValorRefECF> ValoresGrupo<TRefECF>();
template void TrocarValoresGrupo<TRefECF>(std::span<const TValorRefECF>);
template std::span<const TValorRefNFP> ValoresGrupo<TRefNFP>();
template void TrocarValoresGrupo<TRefNFP>(std::span<const TValorRefNFP>);
template std::span<const TValorNFref> ValoresGrupo<TNFrefCollectionItem>();
template void TrocarValoresGrupo<TNFrefCollectionItem>(std::span<const TValorNFref>);
template std::span<const TValorAvulsa> ValoresGrupo<TAvulsa>();
template void TrocarValoresGrupo<TAvulsa>(std::span<const TValorAvulsa>);
template void TrocarValoresGrupo<TIde>(std::span<const TValorIde>);
