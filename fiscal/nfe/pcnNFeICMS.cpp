// pcnNFeICMS.cpp - the amounts and percentages, and the codes and texts, of the ICMS group.
#include "fiscal/nfe/pcnNFeICMS.h"

#include <type_traits>

namespace
{
// A code through the conversions of pcnConversaoNFe.
template <auto M, auto Para>
std::string textoCodigo(const TICMS &i)
{
    // Para is a template argument, so the instantiation is a plain function without captured state
    // and its address fits the row's texto pointer.
    return Para(i.*M);
}
// The answer tells whether the text is a code, not whether the member changed. With forcar set, an
// unknown text is still written as whatever De returned, and the answer stays false; without it
// the member keeps its former value. The XML reader relies on both: it forces for an absent
// element and lets an unknown one pass without writing.
template <auto M, auto De>
bool lerCodigo(TICMS &i, std::string_view t, bool forcar)
{
    bool ok = false;
    const auto v = De(ok, t);
    if (ok || forcar)
        i.*M = v;
    return ok;
}
// A tax situation code is written back as read, with the element's count of digits.
template <auto M, auto Para, int Digitos>
std::string textoTributario(const TICMS &i)
{
    // The member may hold a number put there by guardarLido, so the conversion is handed to
    // CodigoTexto together with the width instead of being called here as textoCodigo does. The
    // width is 1 for orig, 2 for CST and 3 for CSOSN.
    return CodigoTexto(i.*M, Para, Digitos);
}
// Called for a number that ler refused, so the value stored is one the conversion table does not
// know. Code that switches over such a member must expect values outside the named ones.
template <auto M>
void guardarLido(TICMS &i, int numero)
{
    // The expression i.*M is an lvalue, so decltype gives a reference type; the reference and
    // const have to be stripped before the enum can serve as template argument.
    i.*M = CodigoLidoDe<std::remove_cvref_t<decltype(i.*M)>>(numero);
}
template <auto M>
std::string textoMembro(const TICMS &i)
{
    return i.*M;
}
// The unnamed last parameter only makes the signature fit the row's ler pointer. Nothing is
// refused, so a caller has nothing to report, and an empty text empties the member.
template <auto M>
bool lerTexto(TICMS &i, std::string_view t, bool)
{
    // The view may point into a text that lives no longer than the call, so the member takes its
    // own copy.
    i.*M = std::string(t);
    return true;
}

// The readers of the XML, the TXT and the INI read them in this order, the INI writes them in it and the issuing
// load takes them in it (its first code that is none stops the load).
constexpr TCodigoICMS kCodigos[] = {
    {.tag = "orig",
     .descricao = "Origem da mercadoria",
     .texto = textoTributario<&TICMS::orig, OrigToStr, 1>,
     .ler = lerCodigo<&TICMS::orig, StrToOrig>,
     .leitura = lcTributario,
     .lido = guardarLido<&TICMS::orig>,
     .nomeTXT = "Orig",
     .chaveINI = "Origem",
     .padraoINI = "0",
     .coluna = "orig",
     .tipoColuna = ccInteiro},
    {.tag = "CST",
     .minimo = 2,
     .maximo = 2,
     .descricao = "Código da situação tributária",
     .texto = textoTributario<&TICMS::CST, CSTICMSToStr, 2>,
     .ler = lerCodigo<&TICMS::CST, StrToCSTICMS>,
     .leitura = lcTributario,
     .lido = guardarLido<&TICMS::CST>,
     .padraoINI = "00",
     .coluna = "cst",
     .tipoColuna = ccTexto,
     .colunaSeTiver = true},
    {.tag = "CSOSN",
     .minimo = 3,
     .maximo = 3,
     .descricao = "Código de Situação da Operação – Simples Nacional",
     .texto = textoTributario<&TICMS::CSOSN, CSOSNIcmsToStr, 3>,
     .ler = lerCodigo<&TICMS::CSOSN, StrToCSOSNIcms>,
     .leitura = lcNumero,
     .lido = guardarLido<&TICMS::CSOSN>,
     .padraoINI = "",
     .coluna = "csosn",
     .tipoColuna = ccTexto,
     .colunaSeTiver = true},
    {.tag = "modBC",
     .descricao = "Modalidade de determinação da BC do ICMS",
     .texto = textoCodigo<&TICMS::modBC, modBCToStr>,
     .ler = lerCodigo<&TICMS::modBC, StrTomodBC>,
     .chaveINI = "Modalidade",
     .padraoINI = "0",
     .coluna = "modbc",
     .tipoColuna = ccInteiro,
     .colunaSeTiver = true},
    {.tag = "modBCST",
     .descricao = "Modalidade de determinação da BC do ICMS ST",
     .texto = textoCodigo<&TICMS::modBCST, modBCSTToStr>,
     .ler = lerCodigo<&TICMS::modBCST, StrTomodBCST>,
     .chaveINI = "ModalidadeST",
     .padraoINI = "0",
     .coluna = "modbcst",
     .tipoColuna = ccInteiro,
     .colunaSeTiver = true},
    {.tag = "UFST",
     .minimo = 2,
     .maximo = 2,
     .descricao = "UF para qual é devido o ICMS ST",
     .texto = textoMembro<&TICMS::UFST>,
     .ler = lerTexto<&TICMS::UFST>,
     .membroTexto = &TICMS::UFST,
     .padraoINI = "",
     .coluna = "ufst",
     .tipoColuna = ccTexto},
    {.tag = "motDesICMS",
     .maximo = 2,
     .descricao = "Motivo da desoneração do ICMS",
     .texto = textoCodigo<&TICMS::motDesICMS, motDesICMSToStr>,
     .ler = lerCodigo<&TICMS::motDesICMS, StrTomotDesICMS>,
     .padraoINI = "0",
     .coluna = "motdesicms",
     .tipoColuna = ccInteiro,
     .colunaSeTiver = true},
    {.tag = "motDesICMSST",
     .maximo = 2,
     .descricao = "Motivo da desoneração do ICMS-ST",
     .texto = textoCodigo<&TICMS::motDesICMSST, motDesICMSToStr>,
     .ler = lerCodigo<&TICMS::motDesICMSST, StrTomotDesICMS>,
     .padraoINI = "0"},
    {.tag = "indDeduzDeson",
     .descricao = "Indica se o valor do ICMS desonerado deduz do valor do item",
     .texto = textoCodigo<&TICMS::indDeduzDeson, indDeduzDesonToStr>,
     .ler = lerCodigo<&TICMS::indDeduzDeson, StrToindDeduzDeson>,
     .nenhumSeDesconhecido = true,
     .padraoINI = ""},
    {.tag = "cBenefRBC",
     .minimo = 8,
     .maximo = 10,
     .descricao = "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC",
     .texto = textoMembro<&TICMS::cBenefRBC>,
     .ler = lerTexto<&TICMS::cBenefRBC>,
     .membroTexto = &TICMS::cBenefRBC,
     .padraoINI = ""},
    {.tag = "motRedAdRem",
     .descricao = "Motivo da redução do ad rem",
     .texto = textoCodigo<&TICMS::motRedAdRem, motRedAdRemToStr>,
     .ler = lerCodigo<&TICMS::motRedAdRem, StrTomotRedAdRem>,
     .nenhumSeDesconhecido = true,
     .padraoINI = ""},
};

// The one piece of mutable state here: the replacement rows, shared by the whole program. It is
// returned by reference so that TrocarCodigosICMS can assign through it. An empty span, which is
// also the initial value, means that the built-in rows are in force.
std::span<const TCodigoICMS> &trocados()
{
    static std::span<const TCodigoICMS> t;
    return t;
}

// The initialisers are positional: tag, kind, description, member, INI key, mirror column. The
// last two are both texts, so swapping them still compiles and makes the loads look under the
// wrong name. Example: pRedBC has the INI key PercentualReducao and the column predbc, vICMSOp has
// a column but no descriptive key, and pST has neither. A tag must stand here once, as ValorICMS
// answers with its first match.
constexpr TValorICMS kValores[] = {
    {"pRedBC", tvPercentual, "Percentual da Redução de BC", &TICMS::pRedBC, "PercentualReducao", "predbc"},
    {"vBC", tvValor, "Valor da BC do ICMS", &TICMS::vBC, "ValorBase", "vbc"},
    {"pICMS", tvPercentual, "Alíquota do imposto", &TICMS::pICMS, "Aliquota", "picms"},
    {"vICMSOp", tvValor, "Valor do ICMS", &TICMS::vICMSOp, "", "vicmsop"},
    {"pDif", tvPercentual, "Alíquota do imposto", &TICMS::pDif, "", "pdif"},
    {"vICMSDif", tvValor, "Valor do ICMS", &TICMS::vICMSDif, "", "vicmsdif"},
    {"vICMS", tvValor, "Valor do ICMS", &TICMS::vICMS, "Valor", "vicms"},
    {"vBCFCP", tvValor, "Valor da Base de Cálculo do FCP", &TICMS::vBCFCP, "ValorBaseFCP", ""},
    {"pFCP", tvPercentual, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::pFCP,
     "PercentualFCP", ""},
    {"vFCP", tvValor, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::vFCP, "ValorFCP", ""},
    {"pMVAST", tvPercentual, "Percentual da margem de valor Adicionado do ICMS ST", &TICMS::pMVAST,
     "PercentualMargemST", "pmvast"},
    {"pRedBCST", tvPercentual, "Percentual da Redução de BC do ICMS ST", &TICMS::pRedBCST, "PercentualReducaoST",
     "predbcst"},
    {"vBCST", tvValor, "Valor da BC do ICMS ST", &TICMS::vBCST, "ValorBaseST", "vbcst"},
    {"pICMSST", tvPercentual, "Alíquota do imposto do ICMS ST", &TICMS::pICMSST, "AliquotaST", "picmsst"},
    {"vICMSST", tvValor, "Valor do ICMS Substituição Tributaria", &TICMS::vICMSST, "ValorST", "vicmsst"},
    {"vBCFCPST", tvValor, "Valor da Base de Cálculo do FCP por Substituição Tributária", &TICMS::vBCFCPST,
     "ValorBaseFCPST", ""},
    {"pFCPST", tvPercentual, "Percentual do FCP retido por Substituição Tributária", &TICMS::pFCPST, "PercentualFCPST",
     ""},
    {"vFCPST", tvValor, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPST, "ValorFCPST", ""},
    {"pBCOp", tvPercentual, "Percentual da BC operação própria", &TICMS::pBCOp, "", "pbcop"},
    {"vICMSDeson", tvValor, "Valor do ICMS Desoneração", &TICMS::vICMSDeson, "", "vicmsdeson"},
    {"vBCSTRet", tvValor, "Valor da BC do ICMS ST Retido", &TICMS::vBCSTRet, "", "vbcstret"},
    {"pST", tvPercentual, "Alíquota suportada pelo Consumidor Final", &TICMS::pST, "", ""},
    {"vICMSSubstituto", tvValor, "Valor do ICMS Substituto", &TICMS::vICMSSubstituto, "", ""},
    {"vICMSSTRet", tvValor, "Valor do ICMS Substituição Tributaria Retido", &TICMS::vICMSSTRet, "", "vicmsstret"},
    {"vBCFCPSTRet", tvValor, "Valor da Base de Cálculo do FCP por Substituição Tributária", &TICMS::vBCFCPSTRet,
     "ValorBaseFCPSTRes", ""},
    {"pFCPSTRet", tvPercentual, "Percentual do FCP retido anteriormente por Substituição Tributária", &TICMS::pFCPSTRet,
     "PercentualFCPSTRet", ""},
    {"vFCPSTRet", tvValor, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPSTRet, "ValorFCPSTRet", ""},
    {"vBCSTDest", tvValor, "BC do ICMS ST da UF de destino", &TICMS::vBCSTDest, "", "vbcstdest"},
    {"vICMSSTDest", tvValor, "BC do ICMS ST da UF de destino", &TICMS::vICMSSTDest, "", "vicmsstdest"},
    {"pRedBCEfet", tvPercentual, "Percentual de redução da base de cálculo efetiva", &TICMS::pRedBCEfet, "", ""},
    {"vBCEfet", tvValor, "Valor da base de cálculo efetiva", &TICMS::vBCEfet, "", ""},
    {"pICMSEfet", tvPercentual, "Alíquota do ICMS efetiva", &TICMS::pICMSEfet, "", ""},
    {"vICMSEfet", tvValor, "Valor do ICMS efetivo", &TICMS::vICMSEfet, "", ""},
    {"vICMSSTDeson", tvValor, "Valor do ICMS-ST desonerado", &TICMS::vICMSSTDeson, "", ""},
    {"pFCPDif", tvPercentual, "Percentual do diferimento do ICMS relativo ao FCP", &TICMS::pFCPDif, "", ""},
    {"vFCPDif", tvValor, "Valor do ICMS relativo ao FCP diferido", &TICMS::vFCPDif, "", ""},
    {"vFCPEfet", tvValor, "Valor efetivo do ICMS relativo ao FCP", &TICMS::vFCPEfet, "", ""},
    {"pCredSN", tvPercentual, "Alíquota aplicável de cálculo do crédito (Simples Nacional).", &TICMS::pCredSN, "",
     "pcredsn"},
    {"vCredICMSSN", tvValor,
     "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)",
     &TICMS::vCredICMSSN, "", "vcredicmssn"},
    {"qBCMono", tvQuatro, "Quantidade tributada", &TICMS::qBCMono, "", ""},
    {"adRemICMS", tvQuatro, "Alíquota ad rem do imposto", &TICMS::adRemICMS, "", ""},
    {"vICMSMono", tvValor, "Valor do ICMS próprio", &TICMS::vICMSMono, "", ""},
    {"qBCMonoReten", tvQuatro, "Quantidade tributada sujeita a retenção", &TICMS::qBCMonoReten, "", ""},
    {"adRemICMSReten", tvQuatro, "Alíquota ad rem do imposto com retenção", &TICMS::adRemICMSReten, "", ""},
    {"vICMSMonoReten", tvValor, "Valor do ICMS com retenção", &TICMS::vICMSMonoReten, "", ""},
    {"pRedAdRem", tvValor, "Percentual de redução do valor da alíquota ad rem do ICMS", &TICMS::pRedAdRem, "", ""},
    {"vICMSMonoOp", tvValor, "Valor do ICMS da operação", &TICMS::vICMSMonoOp, "", ""},
    {"vICMSMonoDif", tvValor, "Valor do ICMS diferido", &TICMS::vICMSMonoDif, "", ""},
    {"qBCMonoDif", tvQuatro, "Quantidade tributada diferida", &TICMS::qBCMonoDif, "", ""},
    {"adRemICMSDif", tvQuatro, "Alíquota ad rem do imposto diferido", &TICMS::adRemICMSDif, "", ""},
    {"qBCMonoRet", tvQuatro, "Quantidade tributada retida anteriormente", &TICMS::qBCMonoRet, "", ""},
    {"adRemICMSRet", tvQuatro, "Alíquota ad rem do imposto retido anteriormente", &TICMS::adRemICMSRet, "", ""},
    {"vICMSMonoRet", tvValor, "Valor do ICMS retido anteriormente", &TICMS::vICMSMonoRet, "", ""},
};
} // namespace

// The view points at a constant table with static storage, so it and the row pointers from
// ValorICMS stay valid for the whole run.
std::span<const TValorICMS> ValoresICMS()
{
    return kValores;
}

// A linear search over whole names, with case counting: "vBC" does not match the row vBCST, and
// "vicms" finds nothing because the tag is vICMS.
const TValorICMS *ValorICMS(std::string_view tag)
{
    for (const TValorICMS &v : kValores)
        if (v.tag == tag)
            return &v;
    // Callers have to test for null before using the row; a code such as CST ends here too, as its
    // row is in the other table.
    return nullptr;
}

// Picks the table at the moment of the call. A span kept from before a swap goes on showing the
// former rows, so callers should ask again instead of storing it.
std::span<const TCodigoICMS> CodigosICMS()
{
    const auto t = trocados();
    return t.empty() ? std::span<const TCodigoICMS>(kCodigos) : t;
}

// Searches the rows in force, not the built-in ones: while a replacement holds only a row for CST,
// asking for "orig" gives null. The pointer leads into the table itself, so for a replaced table
// it lasts as long as the array the caller supplied.
const TCodigoICMS *CodigoICMS(std::string_view tag)
{
    for (const TCodigoICMS &c : CodigosICMS())
        if (c.tag == tag)
            return &c;
    return nullptr;
}

// Only the view is stored, so the array behind it must outlive its use, and an empty span has to
// be passed before that array goes away. The replacement is complete, not merged: a built-in code
// missing from it is no longer read by lerImposto. The rows must carry the pointers their readers
// call untested: ler for a row that is not a text element, and lido when leitura is lcTributario
// or lcNumero.
void TrocarCodigosICMS(std::span<const TCodigoICMS> codigos)
{
    trocados() = codigos;
}

// A swap to an empty span counts as no swap, which matches CodigosICMS falling back to the
// built-in rows.
bool CodigosICMSTrocados()
{
    return !trocados().empty();
}
