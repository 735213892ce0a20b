// pmdfeMDFeCampos.cpp - the rows of the MDF-e groups of plain values.
#include "fiscal/mdfe/pmdfeMDFeCampos.h"

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeConversaoMDFe.h"

namespace pmdfe
{

namespace
{
// Drops everything but the digits, so a masked number and a bare one end up as the same text:
// "(11) 4000-0000" becomes "1140000000". It serves as the formato of the RNTRC, the state
// registrations and the issuer's phone. Text with no digit at all comes out empty, which is why a
// registration such as "ISENTO" must not pass through here.
std::string Digitos(std::string_view s)
{
    return OnlyNumber(std::string(s));
}

// Keys and CNPJs keep the letters of an alphanumeric CNPJ, upper case.
std::string AlfaNum(std::string_view s)
{
    // Punctuation goes first and the remaining letters are raised, so "12.abc.345/01de-35" becomes
    // "12ABC34501DE35", exactly the 14 characters a CNPJ row asks for. The same function is both
    // the formato of the rows and the first step of their checks, so a masked value is judged by
    // the text that it is reduced to. Using Digitos here instead would drop letters that belong to
    // the number.
    return UpperCase(OnlyAlphaNum(std::string(s)));
}

// A whole number the XML reader refuses when it is none (a key's code, a paper invoice's number).
int InteiroExigido(std::string_view t)
{
    // The view is copied because the checks, the message and std::stoi all need a std::string. A
    // refusal throws before the caller assigns anything, so the member that was to receive the
    // number keeps its previous value.
    const std::string c(t);
    // The limit of nine characters keeps std::stoi within a 32-bit int: 999999999 fits, while a
    // ten-digit text may pass 2147483647 and would raise a different exception. The limit counts
    // characters and not the value, so "0000000001" is refused although it only means 1. Empty
    // text is caught here as well, since std::stoi would throw its own exception for it.
    if (c.empty() || !StrIsNumber(c) || c.size() > 9)
        throw EZOVaLeitorException("'" + c + "' não é um valor inteiro válido");
    // std::stoi reads in base ten unless told otherwise, so the leading zeros of a padded code are
    // harmless: "00000010" gives 10, not an octal 8.
    return std::stoi(c);
}

// What the schema's patterns let through and the reader refuses: a key whose check digit is not its own, a state
// or a state's code outside the schema's table (its own table has no 90 or 91), a form of emission it does not list.
const char *DigitoDaChave(std::string_view t)
{
    // Like the other functions used as a recusa, this one answers with nullptr when it has no
    // objection and otherwise with the reason, a string literal that the caller neither owns nor
    // frees. It speaks only about the check digit: a text that does not come to 44 characters
    // after AlfaNum gets nullptr here, and its length is left to the row's minimo and maximo.
    // Testing the size first also means that DigitoDaChaveConfere is called with nothing but
    // 44-character keys.
    const std::string c = AlfaNum(t);
    return c.size() == 44 && !DigitoDaChaveConfere(c) ? "dígito verificador" : nullptr;
}
const char *ForaDasUFs(std::string_view t)
{
    // The text is judged exactly as it was read, with no trimming or change of case before the
    // lookup.
    return ValidarUF(t) ? nullptr : "UF desconhecida";
}
const char *ForaDosCodigosDeUF(std::string_view t)
{
    // Text that is no number turns into 0 and is then judged like any other code, so no exception
    // leaves this function, in contrast to InteiroExigido.
    const int c = StrToIntDef(std::string(t), 0);
    // Both conditions must hold. The limit below 90 narrows what ValidarCodigoUF accepts, so 35
    // depends on the table alone while 90 and 91 are refused whatever the table says. The limit
    // applies to text being read; the valido of the cUF row asks ValidarCodigoUF without it.
    return ValidarCodigoUF(c) && c < 90 ? nullptr : "código de UF desconhecido";
}
const char *ForaDasFormasDeEmissao(std::string_view t)
{
    // The comparison is with the exact text, so "01" or " 1" is refused just as "4" is. This runs
    // on the raw text, apart from the conversion to the enumeration done by the row's codigo.
    return t == "1" || t == "2" || t == "3" ? nullptr : "forma de emissão desconhecida";
}

// An empty key passes, because whether the key must be present is a separate question, settled by
// the row's ocorrencias. The test for empty comes after AlfaNum, so a key made only of punctuation
// also counts as not given. Anything else goes through the full ValidarChave, which is wider than
// DigitoDaChave, where a wrong length raises no objection.
bool ChaveValida(const std::string &chave)
{
    const std::string c = AlfaNum(chave);
    return c.empty() || ValidarChave(c);
}

// The access key of a referenced document: 44 characters, checked when given.
template <class G, std::string G::*M>
TCampoMDFe<G> Chave(std::string_view tag, std::string_view ID, std::string_view descricao)
{
    // The member is a template argument and not a parameter because the valido lambda has to name
    // it without capturing anything. The designated initializers here and in the lists below must
    // follow the order in which TCampoMDFe declares its members, as C++20 demands: a new
    // designator goes in its declared place, not at the end. Members left out keep the defaults of
    // the struct. DigitoDaChave judges the text on reading, while valido judges the group that
    // holds it.
    return {.tag = tag,
            .ID = ID,
            .descricao = descricao,
            .minimo = 44,
            .maximo = 44,
            .ocorrencias = 1,
            .texto = M,
            .formato = AlfaNum,
            .valido = [](const G &g) { return ChaveValida(g.*M); },
            .recusa = DigitoDaChave};
}

// The re-delivery indicator is the same row for the CT-e, NF-e and MDF-e references, so its alert
// identifier stays "#050" in all three. The member can be an ordinary argument, because no lambda
// needs it at compile time. Without ocorrencias the element is optional, and desde = 3 keeps it
// out of the first layout.
template <class G>
TCampoMDFe<G> Reentrega(std::string G::*membro)
{
    return {.tag = "indReentrega",
            .ID = "#050",
            .descricao = "Indicador de reentrega",
            .minimo = 1,
            .maximo = 1,
            .texto = membro,
            .desde = 3};
}

// The second bar code is optional but, when given, must fill exactly 44 characters. It has neither
// formato nor valido, so unlike the access key beside it the text is neither stripped nor checked
// for a digit. The identifier is a parameter because the CT-e row reports under "#050" and the
// NF-e row under "#059".
template <class G>
TCampoMDFe<G> SegundoCodigo(std::string G::*membro, std::string_view ID)
{
    return {.tag = "SegCodBarra",
            .ID = ID,
            .descricao = "Segundo código de barras",
            .minimo = 44,
            .maximo = 44,
            .texto = membro};
}

// A flag of the later layout: written as "1" when set, left out otherwise; read as set only from "1".
template <auto M>
TCodigoMDFe<TIde> Bandeira()
{
    // This function only turns the member into text, and leaving out an unset flag is not done
    // here: the rows using Bandeira carry a quando that compares with tiSim. A new flag row
    // without that condition would be offered for writing with the text of the unset value.
    return {[](const TIde &i) { return TIndicadorToStr(i.*M); },
            [](TIde &i, std::string_view t) { i.*M = t == "1" ? tiSim : tiNao; }};
}
} // namespace

// Each specialization in this file follows one pattern: it hands out a reference to a vector that
// lives inside the function. The vector is built on the first call, which C++ guarantees to happen
// once even with several threads, and then lives until the program ends. The reference is not
// const and every caller gets the same vector, so a change made through it is seen by all later
// callers. Being full specializations, they are ordinary functions and need their single
// definition in a source file.
template <>
std::vector<TCampoMDFe<TinfMunDescargaCollectionItem>> &CamposMDFe<TinfMunDescargaCollectionItem>()
{
    using G = TinfMunDescargaCollectionItem;
    // The city code is required and has exactly seven digits, as in 3550308. Its valido receives
    // the whole group and not the text, which lets a rule look at several members at once.
    // IDAlerta gives the row a second identifier, "#045", beside the "#046" that it shares with
    // the city's name, so the two rows cannot be told apart by ID alone.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "cMunDescarga",
         .ID = "#046",
         .descricao = "Código do Município",
         .tipo = tcmInteiro,
         .minimo = 7,
         .maximo = 7,
         .ocorrencias = 1,
         .inteiro = &G::cMunDescarga,
         .valido = [](const G &m) { return ValidarMunicipio(m.cMunDescarga); },
         .IDAlerta = "#045"},
        {.tag = "xMunDescarga",
         .ID = "#046",
         .descricao = "Nome do Município",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xMunDescarga},
    };
    return campos;
}

// The order of the rows is part of the data: key, then second bar code, then re-delivery
// indicator. A new element must be inserted at its place in the schema's sequence and not simply
// appended.
template <>
std::vector<TCampoMDFe<TinfCTeCollectionItem>> &CamposMDFe<TinfCTeCollectionItem>()
{
    using G = TinfCTeCollectionItem;
    // The key's member is passed as a template argument and the other two as plain pointers,
    // following what each helper needs. Only the key is required; the two helpers after it leave
    // ocorrencias at its default.
    static std::vector<TCampoMDFe<G>> campos = {
        Chave<G, &G::chCTe>("chCTe", "#049", "Chave de acesso do CT-e referenciado"),
        SegundoCodigo(&G::SegCodBarra, "#050"),
        Reentrega(&G::indReentrega),
    };
    return campos;
}

// The paper documents of the first layout; the INI does not carry them.
template <>
std::vector<TCampoMDFe<TinfCTCollectionItem>> &CamposMDFe<TinfCTCollectionItem>()
{
    using G = TinfCTCollectionItem;
    // All five rows are required and all of them say mimNenhum. The lists that do travel through
    // the INI mostly leave modoINI out, so a row added here without it would take the default and
    // start to appear there. The number is kept as text of up to 20 characters, so its leading
    // zeros survive, while series and subseries are integers.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "nCT",
         .ID = "#052",
         .descricao = "Número do CT",
         .minimo = 1,
         .maximo = 20,
         .ocorrencias = 1,
         .texto = &G::nCT,
         .modoINI = mimNenhum},
        {.tag = "serie",
         .ID = "#053",
         .descricao = "Série do Documento Fiscal",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .inteiro = &G::serie,
         .modoINI = mimNenhum},
        {.tag = "subser",
         .ID = "#054",
         .descricao = "Subsérie do CT",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 2,
         .ocorrencias = 1,
         .inteiro = &G::subser,
         .modoINI = mimNenhum},
        {.tag = "dEmi",
         .ID = "#055",
         .descricao = "Data de emissão",
         .tipo = tcmData,
         .minimo = 10,
         .maximo = 10,
         .ocorrencias = 1,
         .data = &G::dEmi,
         .modoINI = mimNenhum},
        {.tag = "vCarga",
         .ID = "#056",
         .descricao = "Valor do documento",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vCarga,
         .modoINI = mimNenhum},
    };
    return campos;
}

// This is the CT-e list with the NF-e's member and its own alert identifiers. Since Chave attaches
// AlfaNum, ChaveValida and DigitoDaChave in one go, the keys of both documents are normalised and
// judged alike, and a change in that helper reaches the MDF-e references too.
template <>
std::vector<TCampoMDFe<TinfNFeCollectionItem>> &CamposMDFe<TinfNFeCollectionItem>()
{
    using G = TinfNFeCollectionItem;
    // The key reports under "#058" and the second bar code under "#059", while the shared
    // indicator row keeps "#050".
    static std::vector<TCampoMDFe<G>> campos = {
        Chave<G, &G::chNFe>("chNFe", "#058", "Chave de acesso das NF-e referenciadas"),
        SegundoCodigo(&G::SegCodBarra, "#059"),
        Reentrega(&G::indReentrega),
    };
    return campos;
}

// A paper invoice has no access key, so it is identified by issuer, state, number, series, date
// and value, all of them required. Only the SUFRAMA PIN may be absent. As with the paper CT,
// mimNenhum stands on every row and keeps the group out of the INI.
template <>
std::vector<TCampoMDFe<TinfNFCollectionItem>> &CamposMDFe<TinfNFCollectionItem>()
{
    using G = TinfNFCollectionItem;
    // The CNPJ is passed through AlfaNum again inside valido because the member may still hold its
    // mask; without this a value that formato would write correctly could be judged wrong. The
    // number is an int but uses a codigo pair instead of the plain inteiro binding, so that
    // reading can go through InteiroExigido and throw on text that is no number. The series beside
    // it uses the plain binding and does not take that path.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "CNPJ",
         .ID = "#061",
         .descricao = "CNPJ(MF)",
         .minimo = 14,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::CNPJ,
         .modoINI = mimNenhum,
         .formato = AlfaNum,
         .valido = [](const G &n) { return pcn::ValidarCNPJ(AlfaNum(n.CNPJ)); }},
        {.tag = "UF",
         .ID = "#062",
         .descricao = "Sigla da UF",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UF,
         .modoINI = mimNenhum},
        // A number the reader refuses when it is none.
        {.tag = "nNF",
         .ID = "#063",
         .descricao = "Número do Documento Fiscal",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 20,
         .ocorrencias = 1,
         .codigo = {[](const G &n) { return std::to_string(n.nNF); },
                    [](G &n, std::string_view t) { n.nNF = InteiroExigido(t); }},
         .modoINI = mimNenhum},
        {.tag = "serie",
         .ID = "#064",
         .descricao = "Série do Documento Fiscal",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .inteiro = &G::serie,
         .modoINI = mimNenhum},
        {.tag = "dEmi",
         .ID = "#065",
         .descricao = "Data de emissão",
         .tipo = tcmData,
         .minimo = 10,
         .maximo = 10,
         .ocorrencias = 1,
         .data = &G::dEmi,
         .modoINI = mimNenhum},
        {.tag = "vNF",
         .ID = "#066",
         .descricao = "Valor do documento",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vNF,
         .modoINI = mimNenhum},
        {.tag = "PIN",
         .ID = "#067",
         .descricao = "PIN SUFRAMA",
         .tipo = tcmInteiro,
         .minimo = 2,
         .maximo = 9,
         .inteiro = &G::PIN,
         .modoINI = mimNenhum},
    };
    return campos;
}

// The referenced manifest has a key and the re-delivery indicator, but no second bar code row.
template <>
std::vector<TCampoMDFe<TinfMDFeTranspCollectionItem>> &CamposMDFe<TinfMDFeTranspCollectionItem>()
{
    using G = TinfMDFeTranspCollectionItem;
    // The key row carries the same identifier and description as the NF-e key, so in an alert the
    // tag chMDFe is what tells the two apart.
    static std::vector<TCampoMDFe<G>> campos = {
        Chave<G, &G::chMDFe>("chMDFe", "#058", "Chave de acesso das NF-e referenciadas"),
        Reentrega(&G::indReentrega),
    };
    return campos;
}

// The unit's own share comes after its seals and load units.
template <>
std::vector<TCampoMDFe<TinfUnidTranspCollectionItem>> &CamposMDFe<TinfUnidTranspCollectionItem>()
{
    using G = TinfUnidTranspCollectionItem;
    // The type comes before the identification in the rows, while ordemINI turns them round for
    // the INI: identification 1, type 2. padraoINI = "1" is the type assumed when the INI has no
    // such key. The apportioned quantity sits in parte 1, so the caller can run the rows of part
    // 0, then the nested groups, then this one. Its informado flag separates a quantity of zero
    // that was given from one that was never filled in.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "tpUnidTransp",
         .ID = "#052",
         .descricao = "Tipo de Unidade de Transporte",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpUnidTransp, UnidTranspToStr, StrToUnidTransp>(),
         .ordemINI = 2,
         .padraoINI = "1"},
        {.tag = "idUnidTransp",
         .ID = "#053",
         .descricao = "Identificação da Unidade de Transporte",
         .minimo = 1,
         .maximo = 20,
         .ocorrencias = 1,
         .texto = &G::idUnidTransp,
         .ordemINI = 1},
        {.tag = "qtdRat",
         .ID = "#062",
         .descricao = "Quantidade Rateada",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 5,
         .decimal = &G::qtdRat,
         .informado = &G::qtdRatInformado,
         .parte = 1},
    };
    return campos;
}

// The load unit mirrors the transport unit row by row, with its own enumeration and alert
// identifiers. A change to the shared shape, such as the length of the identification or the
// handling of qtdRat, normally has to be made in both lists.
template <>
std::vector<TCampoMDFe<TinfUnidCargaCollectionItem>> &CamposMDFe<TinfUnidCargaCollectionItem>()
{
    using G = TinfUnidCargaCollectionItem;
    // Here too the identification leads in the INI and the type follows it, with "1" as the type's
    // default. qtdRat again waits in parte 1 and is tied to qtdRatInformado, so that zero remains
    // a value that can be given.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "tpUnidCarga",
         .ID = "#057",
         .descricao = "Tipo de Unidade de Carga",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpUnidCarga, UnidCargaToStr, StrToUnidCarga>(),
         .ordemINI = 2,
         .padraoINI = "1"},
        {.tag = "idUnidCarga",
         .ID = "#058",
         .descricao = "Identificação da Unidade de Carga",
         .minimo = 1,
         .maximo = 20,
         .ocorrencias = 1,
         .texto = &G::idUnidCarga,
         .ordemINI = 1},
        {.tag = "qtdRat",
         .ID = "#061",
         .descricao = "Quantidade Rateada",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 5,
         .decimal = &G::qtdRat,
         .informado = &G::qtdRatInformado,
         .parte = 1},
    };
    return campos;
}

// The quantities of dangerous goods are text and not decimals, since they may carry units and
// kinds of packaging with the number. They therefore get no fixed decimal places and no numeric
// check here, only limits of length.
template <>
std::vector<TCampoMDFe<TPeriCollectionItem>> &CamposMDFe<TPeriCollectionItem>()
{
    using G = TPeriCollectionItem;
    // The UN number is text as well: "0004" keeps its four characters, where an integer would
    // shrink to 4. The packing group and the kind of volumes are the two optional rows; the other
    // four are required.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "nONU",
         .ID = "#90",
         .descricao = "Número ONU/UN",
         .minimo = 1,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::nONU},
        {.tag = "xNomeAE",
         .ID = "#91",
         .descricao = "Nome apropriado para embarque do produto",
         .minimo = 1,
         .maximo = 150,
         .ocorrencias = 1,
         .texto = &G::xNomeAE},
        {.tag = "xClaRisco",
         .ID = "#92",
         .descricao = "Classe e Risco secundário",
         .minimo = 1,
         .maximo = 40,
         .ocorrencias = 1,
         .texto = &G::xClaRisco},
        {.tag = "grEmb", .ID = "#93", .descricao = "Grupo de Embalagem", .minimo = 1, .maximo = 6, .texto = &G::grEmb},
        {.tag = "qTotProd",
         .ID = "#94",
         .descricao = "Quantidade total por produto",
         .minimo = 1,
         .maximo = 20,
         .ocorrencias = 1,
         .texto = &G::qTotProd},
        {.tag = "qVolTipo",
         .ID = "#95",
         .descricao = "Quantidade e tipo de volumes",
         .minimo = 1,
         .maximo = 60,
         .texto = &G::qVolTipo},
    };
    return campos;
}

// Both quantities of a partial delivery are required within the group and carry four decimal
// places, so 12.5 is meant to stand as 12.5000.
template <>
std::vector<TCampoMDFe<TinfEntregaParcial>> &CamposMDFe<TinfEntregaParcial>()
{
    using G = TinfEntregaParcial;
    // Only the total is tied to a flag, qtdTotalInformado, which tells a total of zero that was
    // given from one never filled in. The partial quantity has nothing but its value to go by.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "qtdTotal",
         .ID = "#97",
         .descricao = "Quantidade Total",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::qtdTotal,
         .informado = &G::qtdTotalInformado,
         .casas = 4},
        {.tag = "qtdParcial",
         .ID = "#98",
         .descricao = "Quantidade Parcial",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::qtdParcial,
         .casas = 4},
    };
    return campos;
}

// The tractor's elements stand on both sides of two nested groups, the owner and the drivers. Rows
// without parte belong before them, and rows with parte = 1 after them. A row added at the end
// without its parte would therefore be placed before the owner, whatever its position in the
// vector.
template <>
std::vector<TCampoMDFe<TveicTracao>> &CamposMDFe<TveicTracao>()
{
    using G = TveicTracao;
    // The tare is required, while the capacities in kilograms and cubic metres are optional and
    // have flags, so that a capacity of zero can be told from none. The wheel and body types are
    // two-character codes, which is why their INI defaults are "01" and "00" with the leading zero
    // kept. The internal code and the RENAVAM are optional text, and the RENAVAM may have 9 to 11
    // characters.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "cInt",
         .ID = "#05",
         .descricao = "Código interno do veículo",
         .minimo = 1,
         .maximo = 10,
         .texto = &G::cInt},
        {.tag = "placa",
         .ID = "#06",
         .descricao = "Placa do Veículo",
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .texto = &G::placa},
        {.tag = "RENAVAM", .ID = "#06a", .descricao = "RENAVAM", .minimo = 9, .maximo = 11, .texto = &G::RENAVAM},
        {.tag = "tara",
         .ID = "#07",
         .descricao = "Tara em KG",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 6,
         .ocorrencias = 1,
         .inteiro = &G::tara},
        {.tag = "capKG",
         .ID = "#08",
         .descricao = "Capacidade em KG",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 6,
         .inteiro = &G::capKG,
         .informado = &G::capKGInformado},
        {.tag = "capM3",
         .ID = "#09",
         .descricao = "Capacidade em m3",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .inteiro = &G::capM3,
         .informado = &G::capM3Informado},
        // After the owner and the drivers.
        {.tag = "tpRod",
         .ID = "#21",
         .descricao = "Tipo de Rodado",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpRod, TpRodadoToStr, StrToTpRodado>(),
         .padraoINI = "01",
         .parte = 1},
        {.tag = "tpCar",
         .ID = "#22",
         .descricao = "Tipo de Carroceria",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpCar, TpCarroceriaToStr, StrToTpCarroceria>(),
         .padraoINI = "00",
         .parte = 1},
        {.tag = "UF",
         .ID = "#23",
         .descricao = "Código do UF (Unidade da Federação)",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UF,
         .parte = 1},
    };
    return campos;
}

// The trailer resembles the tractor but must not be treated as a copy of it: it has no wheel type,
// and it has identifiers of its own from "#25" on. Only an owner stands between its two parts,
// with no drivers.
template <>
std::vector<TCampoMDFe<TveicReboqueCollectionItem>> &CamposMDFe<TveicReboqueCollectionItem>()
{
    using G = TveicReboqueCollectionItem;
    // The capacity in kilograms is required here and has no flag, whereas the tractor's is
    // optional and has one. In the INI the plate comes first (ordemINI 1) and the internal code
    // second, the reverse of the order of the rows. Body type and state wait in parte 1, as they
    // do for the tractor.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "cInt",
         .ID = "#25",
         .descricao = "Código interno do veículo",
         .minimo = 1,
         .maximo = 10,
         .texto = &G::cInt,
         .ordemINI = 2},
        {.tag = "placa",
         .ID = "#26",
         .descricao = "Placa do Veículo",
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .texto = &G::placa,
         .ordemINI = 1},
        {.tag = "RENAVAM", .ID = "#26a", .descricao = "RENAVAM", .minimo = 9, .maximo = 11, .texto = &G::RENAVAM},
        {.tag = "tara",
         .ID = "#27",
         .descricao = "Tara em KG",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 6,
         .ocorrencias = 1,
         .inteiro = &G::tara},
        {.tag = "capKG",
         .ID = "#28",
         .descricao = "Capacidade em KG",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 6,
         .ocorrencias = 1,
         .inteiro = &G::capKG},
        {.tag = "capM3",
         .ID = "#29",
         .descricao = "Capacidade em m3",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .inteiro = &G::capM3,
         .informado = &G::capM3Informado},
        // After the owner.
        {.tag = "tpCar",
         .ID = "#38",
         .descricao = "Tipo de Carroceria",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpCar, TpCarroceriaToStr, StrToTpCarroceria>(),
         .padraoINI = "00",
         .parte = 1},
        {.tag = "UF",
         .ID = "#39",
         .descricao = "Código do UF (Unidade da Federação)",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UF,
         .parte = 1},
    };
    return campos;
}

// The owner of a tractor, and (by the second identifiers) of a trailer.
template <>
std::vector<TCampoMDFe<Tprop>> &CamposMDFe<Tprop>()
{
    using G = Tprop;
    // The test is for the exact upper-case word: "isento" in small letters is not exempt and falls
    // to the row that keeps only digits, which would leave nothing of it. The lambda captures
    // nothing and is copied into its row, so the row stays usable after this function has
    // returned.
    const auto isento = [](const G &p) { return p.IE.empty() || p.IE == "ISENTO"; };
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "CNPJCPF",
         .ID = "#11",
         .descricao = "CNPJ ou CPF do proprietário",
         .tipo = tcmCNPJCPF,
         .ocorrencias = 1,
         .texto = &G::CNPJCPF,
         .IDCPF = "#12",
         .ID2 = "#31",
         .IDCPF2 = "#32"},
        {.tag = "RNTRC",
         .ID = "#13",
         .descricao = "Registro Nacional de Transportadores Rodoviários de Carga",
         .minimo = 8,
         .maximo = 8,
         .ocorrencias = 1,
         .texto = &G::RNTRC,
         .formato = Digitos,
         .ID2 = "#33"},
        {.tag = "xNome",
         .ID = "#14",
         .descricao = "Razão Social ou Nome",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xNome,
         .ID2 = "#34"},
        // An exempt owner (or none) as it stands, any other by its digits.
        {.tag = "IE",
         .ID = "#15",
         .descricao = "Inscrição Estadual",
         .minimo = 0,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::IE,
         .modoINI = mimNenhum,
         .quando = isento,
         .ID2 = "#35"},
        {.tag = "IE",
         .ID = "#15",
         .descricao = "Inscrição Estadual",
         .minimo = 2,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::IE,
         .padraoINI = "ISENTO",
         .quando = [](const G &p) { return !(p.IE.empty() || p.IE == "ISENTO"); },
         .formato = Digitos,
         .ID2 = "#35"},
        {.tag = "UF",
         .ID = "#16",
         .descricao = "Sigla da UF",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UF,
         .chaveINI = "UFProp",
         .valido = [](const G &p) { return ValidarUF(p.UF); },
         .recusa = ForaDasUFs,
         .ID2 = "#36"},
        {.tag = "tpProp",
         .ID = "#17",
         .descricao = "Tipo de Proprietário",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpProp, TpPropToStr, StrToTpProp>(),
         .padraoINI = "0",
         .ID2 = "#37"},
    };
    // The same rows serve both vehicles, so each has two sets of identifiers: a CNPJ reports under
    // "#11" for the tractor and "#31" for the trailer, a CPF under "#12" and "#32". A new row
    // needs its ID2 as well. chaveINI = "UFProp" gives the owner's state a key different from the
    // plain "UF" of the vehicle lists.
    return campos;
}

// A driver is a name and a CPF, both required. The CPF is bound as text because an integer would
// lose its leading zeros and with them the fixed length of 11.
template <>
std::vector<TCampoMDFe<TcondutorCollectionItem>> &CamposMDFe<TcondutorCollectionItem>()
{
    using G = TcondutorCollectionItem;
    // The CPF row has no formato, so a masked number is not stripped here: the member is expected
    // to hold the eleven characters already.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xNome",
         .ID = "#19",
         .descricao = "Razão Social ou Nome",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xNome},
        {.tag = "CPF", .ID = "#20", .descricao = "CPF", .minimo = 11, .maximo = 11, .ocorrencias = 1, .texto = &G::CPF},
    };
    return campos;
}

// The responsible party can be a company or a person in one member, and tcmCNPJCPF covers both
// cases. That is why its row states no lengths of its own and carries two identifiers.
template <>
std::vector<TCampoMDFe<TinfCIOTCollectionItem>> &CamposMDFe<TinfCIOTCollectionItem>()
{
    using G = TinfCIOTCollectionItem;
    // The party reports under "#06" as a CNPJ and "#07" as a CPF. It is required while the CIOT
    // itself is optional, and the INI puts the party first and the CIOT second, the reverse of the
    // rows.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "CIOT",
         .ID = "#05",
         .descricao = "Código Identificador da Operação de Transporte",
         .minimo = 12,
         .maximo = 12,
         .texto = &G::CIOT,
         .ordemINI = 2},
        {.tag = "CNPJCPF",
         .ID = "#06",
         .descricao = "CNPJ ou CPF do responsável pelo CIOT",
         .tipo = tcmCNPJCPF,
         .ocorrencias = 1,
         .texto = &G::CNPJCPF,
         .ordemINI = 1,
         .IDCPF = "#07"},
    };
    return campos;
}

// A foreign party by its identification, any other by CNPJ or CPF.
template <>
std::vector<TCampoMDFe<TinfContratanteCollectionItem>> &CamposMDFe<TinfContratanteCollectionItem>()
{
    using G = TinfContratanteCollectionItem;
    // The conditions on idEstrangeiro are opposites, so exactly one of the two identifications
    // applies: with "AB123" in idEstrangeiro the foreign row is used and CNPJCPF is passed over
    // even if it is filled in; with an empty one it is the CNPJ or CPF that is required. The name
    // does not depend on either. ordemINI reverses the rows for the INI: document 1, foreign
    // identification 2, name 3.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xNome",
         .ID = "#",
         .descricao = "Razão Social ou Nome",
         .minimo = 2,
         .maximo = 60,
         .texto = &G::xNome,
         .ordemINI = 3},
        {.tag = "idEstrangeiro",
         .ID = "#",
         .descricao = "***",
         .minimo = 2,
         .maximo = 20,
         .texto = &G::idEstrangeiro,
         .ordemINI = 2,
         .quando = [](const G &c) { return !c.idEstrangeiro.empty(); }},
        {.tag = "CNPJCPF",
         .ID = "#16",
         .descricao = "CNPJ ou CPF do contratante",
         .tipo = tcmCNPJCPF,
         .ocorrencias = 1,
         .texto = &G::CNPJCPF,
         .ordemINI = 1,
         .quando = [](const G &c) { return c.idEstrangeiro.empty(); },
         .IDCPF = "#17"},
    };
    return campos;
}

// The payment's parts around its components and instalments: the party first, the contract's value and form after.
// The form reads the party's CNPJ or CPF by hand: only a party that is not foreign has one.
template <>
std::vector<TCampoMDFe<TinfPagCollectionItem>> &CamposMDFe<TinfPagCollectionItem>()
{
    using G = TinfPagCollectionItem;
    // Three parts leave room for two nested groups: the party is part 0, the components follow it,
    // the contract's value and form are part 1, the instalments come next, and tpAntecip is part
    // 2. The part, together with the position in the vector, decides where a row lands. CNPJCPF is
    // mimSoGravado, so the table only writes it to the INI; making it read as well would repeat
    // what the form does by hand.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xNome", .ID = "#", .descricao = "Razão Social ou Nome", .minimo = 2, .maximo = 60, .texto = &G::xNome},
        {.tag = "idEstrangeiro",
         .ID = "#",
         .descricao = "Identificação do Estrangeiro",
         .minimo = 2,
         .maximo = 20,
         .texto = &G::idEstrangeiro,
         .quando = [](const G &p) { return !p.idEstrangeiro.empty(); }},
        {.tag = "CNPJCPF",
         .ID = "#",
         .descricao = "CNPJ ou CPF do responsável pelo pagamento",
         .tipo = tcmCNPJCPF,
         .ocorrencias = 1,
         .texto = &G::CNPJCPF,
         .modoINI = mimSoGravado,
         .quando = [](const G &p) { return p.idEstrangeiro.empty(); },
         .IDCPF = "#"},
        {.tag = "vContrato",
         .ID = "#",
         .descricao = "Valor do Contrato",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vContrato,
         .parte = 1},
        {.tag = "indAltoDesemp",
         .ID = "#",
         .descricao = "Indicador de operação de transporte de alto desempenho",
         .minimo = 1,
         .maximo = 1,
         .texto = &G::indAltoDesemp,
         .desde = 3,
         .modoINI = mimSeTiver,
         .parte = 1},
        {.tag = "indPag",
         .ID = "#",
         .descricao = "Indicador da forma de pagamento",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::indPag, TIndPagToStr, StrToTIndPag>(),
         .padraoINI = "0",
         .parte = 1},
        {.tag = "vAdiant",
         .ID = "#",
         .descricao = "Valor do Adiantamento",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .decimal = &G::vAdiant,
         .informado = &G::vAdiantInformado,
         .desde = 3,
         .modoINI = mimSeTiver,
         .parte = 1},
        {.tag = "indAntecipaAdiant",
         .ID = "#",
         .descricao = "Indicador de antecipação do adiantamento",
         .minimo = 1,
         .maximo = 1,
         .texto = &G::indAntecipaAdiant,
         .desde = 3,
         .modoINI = mimSeTiver,
         .parte = 1},
        // After the instalments.
        {.tag = "tpAntecip",
         .ID = "#",
         .descricao = "Tipo de Permissão em relação a antecipação das parcelas",
         .minimo = 1,
         .maximo = 1,
         .texto = &G::tpAntecip,
         .desde = 3,
         .modoINI = mimSeTiver,
         .parte = 2},
    };
    // The elements of the later layout carry desde = 3 together with mimSeTiver, so an INI of a
    // payment without them does not gain new keys. The advance also has vAdiantInformado, which
    // lets an advance of zero count as given. New optional elements should keep the same pair of
    // settings.
    return campos;
}

// A payment component has a type and a value, both required, and a description that is optional in
// the table even though it is meant for the "other" type: no row condition ties it to tpComp.
template <>
std::vector<TCampoMDFe<TCompCollectionItem>> &CamposMDFe<TCompCollectionItem>()
{
    using G = TCompCollectionItem;
    // The type is a two-character code, so its INI default is "01" and not "1". The INI is ordered
    // by value first and type second, while the rows keep the type in front.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "tpComp",
         .ID = "#",
         .descricao = "Tipo de Componente de Pagamento do Frete",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpComp, TCompToStr, StrToTComp>(),
         .ordemINI = 2,
         .padraoINI = "01"},
        {.tag = "vComp",
         .ID = "#",
         .descricao = "Valor do Componente de Pagamento do Frete",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vComp,
         .ordemINI = 1},
        {.tag = "xComp",
         .ID = "#",
         .descricao = "Descrição do Componente de Pagamento do Frete (Outros)",
         .minimo = 2,
         .maximo = 60,
         .texto = &G::xComp},
    };
    return campos;
}

// Of an instalment only the value is required by the rows; its number and due date may be absent.
// The INI begins with the value, then the number, then the date.
template <>
std::vector<TCampoMDFe<TInfPrazoCollectionItem>> &CamposMDFe<TInfPrazoCollectionItem>()
{
    using G = TInfPrazoCollectionItem;
    // The number is an integer in the group but has a fixed width of three characters in the
    // document, so the first instalment stands as 001 there, while the INI default is the plain
    // "1". The date takes ten characters, a day with no time.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "nParcela",
         .ID = "#",
         .descricao = "Numero da Parcela",
         .tipo = tcmInteiro,
         .minimo = 3,
         .maximo = 3,
         .inteiro = &G::nParcela,
         .ordemINI = 2,
         .padraoINI = "1"},
        {.tag = "dVenc",
         .ID = "#",
         .descricao = "Data de vencimento",
         .tipo = tcmData,
         .minimo = 10,
         .maximo = 10,
         .data = &G::dVenc,
         .ordemINI = 3},
        {.tag = "vParcela",
         .ID = "#",
         .descricao = "Valor da Parcela",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vParcela,
         .ordemINI = 1},
    };
    return campos;
}

// The insurance's parts: the party responsible (infResp), the insurer (infSeg), the policy.
template <>
std::vector<TCampoMDFe<TSegCollectionItem>> &CamposMDFe<TSegCollectionItem>()
{
    using G = TSegCollectionItem;
    // The parts separate the three places of the insurance: part 0 is the responsible party, part
    // 1 the insurer, part 2 the policy number. Moving a row to another part would move it to
    // another XML group. The responsible party's CNPJ or CPF is optional and has no quando, so it
    // does not depend on respSeg. The insurer's CNPJ is normalised by AlfaNum both for writing and
    // for the check, so a masked member gives the same result in each.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "respSeg",
         .ID = "#120",
         .descricao = "Responsável pelo Seguro",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::respSeg, RspSeguroMDFeToStr, StrToRspSeguroMDFe>(),
         .padraoINI = "1"},
        // Kept whoever is responsible: a document read with it is written with it.
        {.tag = "CNPJCPF",
         .ID = "#121",
         .descricao = "CNPJ ou CPF do responsável pelo seguro",
         .tipo = tcmCNPJCPF,
         .texto = &G::CNPJCPF,
         .IDCPF = "#122"},
        {.tag = "xSeg",
         .ID = "#124",
         .descricao = "Nome da Seguradora",
         .minimo = 1,
         .maximo = 30,
         .ocorrencias = 1,
         .texto = &G::xSeg,
         .parte = 1},
        {.tag = "CNPJ",
         .ID = "#125",
         .descricao = "CNPJ(MF)",
         .minimo = 14,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::CNPJ,
         .formato = AlfaNum,
         .valido = [](const G &s) { return pcn::ValidarCNPJ(AlfaNum(s.CNPJ)); },
         .parte = 1},
        {.tag = "nApol",
         .ID = "#126",
         .descricao = "Número da Apólice",
         .minimo = 1,
         .maximo = 20,
         .texto = &G::nApol,
         .parte = 2},
    };
    return campos;
}

// A place by its CEP, or else by its coordinates.
template <>
std::vector<TCampoMDFe<TinfLocal>> &CamposMDFe<TinfLocal>()
{
    using G = TinfLocal;
    // This is the opposite of the CEP row's condition with one more demand, that at least one
    // coordinate is not zero. The CEP therefore wins when both are given, and a CEP flagged as
    // given wins even when it is 0. With no CEP, latitude -23.55 and longitude 0, the condition
    // holds for the whole group, so both coordinates apply and the zero is kept. With everything
    // at zero and no flag neither form applies.
    const auto coordenadas = [](const G &l) {
        return l.CEP <= 0 && !l.CEPInformado && (l.latitude != 0 || l.longitude != 0);
    };
    // The two coordinate rows share one condition so that they appear together or not at all.
    // Their limits fit six decimal places: -23.550520 takes 10 characters, and a longitude may
    // need a third whole digit, as in -123.456789 with 11. Although all three rows are marked as
    // required, each is so only when its quando holds.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "CEP",
         .ID = "#",
         .descricao = "CEP",
         .tipo = tcmInteiro,
         .minimo = 8,
         .maximo = 8,
         .ocorrencias = 1,
         .inteiro = &G::CEP,
         .informado = &G::CEPInformado,
         .quando = [](const G &l) { return l.CEP > 0 || l.CEPInformado; }},
        {.tag = "latitude",
         .ID = "#",
         .descricao = "Latitude",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 10,
         .ocorrencias = 1,
         .decimal = &G::latitude,
         .casas = 6,
         .quando = coordenadas},
        {.tag = "longitude",
         .ID = "#",
         .descricao = "Longitude",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 11,
         .ocorrencias = 1,
         .decimal = &G::longitude,
         .casas = 6,
         .quando = coordenadas},
    };
    return campos;
}

// Each entry authorises one company or person to obtain the document, held in a single member.
template <>
std::vector<TCampoMDFe<TautXMLCollectionItem>> &CamposMDFe<TautXMLCollectionItem>()
{
    using G = TautXMLCollectionItem;
    // The kind tcmCNPJCPF decides between the two documents, and the alert follows it: "#141" for
    // a CNPJ, "#142" for a CPF. No length is stated because the two differ, 14 characters against
    // 11.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "CNPJCPF",
         .ID = "#141",
         .descricao = "CNPJ ou CPF autorizado",
         .tipo = tcmCNPJCPF,
         .ocorrencias = 1,
         .texto = &G::CNPJCPF,
         .IDCPF = "#142"},
    };
    return campos;
}

// The INI reads the technical manager, never writes it; its CSRT is the writer's and the reader's by hand.
template <>
std::vector<TCampoMDFe<TinfRespTec>> &CamposMDFe<TinfRespTec>()
{
    using G = TinfRespTec;
    // Every row here is mimSoLido, and a contact field added without it would take the default
    // mode and no longer follow the rule of the group. All four rows are required. The phone has
    // limits of 7 to 12 characters but no formato, so it is taken as it stands, unlike the
    // issuer's phone, which is reduced to digits.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "CNPJ",
         .ID = "#82",
         .descricao = "CNPJ(MF)",
         .minimo = 14,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::CNPJ,
         .modoINI = mimSoLido,
         .formato = AlfaNum,
         .valido = [](const G &r) { return pcn::ValidarCNPJ(AlfaNum(r.CNPJ)); }},
        {.tag = "xContato",
         .ID = "#083",
         .descricao = "Nome do Contato",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xContato,
         .modoINI = mimSoLido},
        {.tag = "email",
         .ID = "#084",
         .descricao = "Endereço de Email",
         .minimo = 6,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::email,
         .modoINI = mimSoLido},
        {.tag = "fone",
         .ID = "#085",
         .descricao = "Telefone",
         .minimo = 7,
         .maximo = 12,
         .ocorrencias = 1,
         .texto = &G::fone,
         .modoINI = mimSoLido},
    };
    return campos;
}

// The event details, each group's after its description, which the writer takes from the event's type. A member
// of several groups has its INI key in the first.
template <>
std::vector<TCampoMDFe<TDetEvento>> &CamposMDFe<TDetEvento>()
{
    using G = TDetEvento;
    // Builds the protocol row once for each event that has one, differing in the alert identifier,
    // the group and the INI mode. All of these rows point to the same member nProt, so the INI
    // must handle it through just one of them: the cancellation's row passes mimLidoGravado and
    // the others mimNenhum. Giving a second row an active mode would make the same key be handled
    // twice.
    const auto protocolo = [](std::string_view ID, int parte, TModoIniMDFe modo) {
        // The type is spelled out because a lambda cannot deduce its return type from a bare
        // braced list. The description stays empty, as it does on the other rows of the events.
        // The fixed length of 15 applies to the protocol in each group.
        return TCampoMDFe<G>{.tag = "nProt",
                             .ID = ID,
                             .descricao = {},
                             .minimo = 15,
                             .maximo = 15,
                             .ocorrencias = 1,
                             .texto = &G::nProt,
                             .modoINI = modo,
                             .parte = parte};
    };
    // Here parte names the event's group by its enumeration value, not a position around nested
    // elements as in the other lists. The rows of several events share one vector, so a caller has
    // to pick by parte: for a closing these are nProt, dtEnc, cUF and cMun, in that order, and the
    // inclusion of a driver has no protocol row. Within a group the order of the rows matters;
    // between groups it decides which one holds the INI key.
    static std::vector<TCampoMDFe<G>> campos = {
        protocolo("EP03", edmCancelamento, mimLidoGravado),
        {.tag = "xJust",
         .ID = "EP04",
         .descricao = {},
         .minimo = 15,
         .maximo = 255,
         .ocorrencias = 1,
         .texto = &G::xJust,
         .parte = edmCancelamento},
        protocolo("EP03", edmEncerramento, mimNenhum),
        {.tag = "dtEnc",
         .ID = "EP04",
         .descricao = {},
         .tipo = tcmData,
         .minimo = 10,
         .maximo = 10,
         .ocorrencias = 1,
         .data = &G::dtEnc,
         .parte = edmEncerramento},
        {.tag = "cUF",
         .ID = "EP05",
         .descricao = {},
         .tipo = tcmInteiro,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .inteiro = &G::cUF,
         .parte = edmEncerramento},
        {.tag = "cMun",
         .ID = "EP06",
         .descricao = {},
         .tipo = tcmInteiro,
         .minimo = 7,
         .maximo = 7,
         .ocorrencias = 1,
         .inteiro = &G::cMun,
         .parte = edmEncerramento},
        // In the driver's group.
        {.tag = "xNome",
         .ID = "EP04",
         .descricao = {},
         .minimo = 1,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xNome,
         .parte = edmInclusaoCondutor},
        {.tag = "CPF",
         .ID = "EP05",
         .descricao = {},
         .minimo = 11,
         .maximo = 11,
         .ocorrencias = 1,
         .texto = &G::CPF,
         .parte = edmInclusaoCondutor},
        protocolo("HP03", edmInclusaoDFe, mimNenhum),
        {.tag = "cMunCarrega",
         .ID = "HP04",
         .descricao = {},
         .tipo = tcmInteiro,
         .minimo = 7,
         .maximo = 7,
         .ocorrencias = 1,
         .inteiro = &G::cMunCarrega,
         .parte = edmInclusaoDFe},
        {.tag = "xMunCarrega",
         .ID = "HP05",
         .descricao = {},
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xMunCarrega,
         .parte = edmInclusaoDFe},
        protocolo("HP03", edmPagamento, mimNenhum),
    };
    // The payment event has just its protocol in this list. A new event needs rows with its own
    // parte, and a member that already has an INI key in an earlier group should come in with
    // mimNenhum.
    return campos;
}

// Each document added to a manifest by an event is one unloading city together with one NF-e key,
// and all three members are required.
template <>
std::vector<TCampoMDFe<TInfDocCollectionItem>> &CamposMDFe<TInfDocCollectionItem>()
{
    using G = TInfDocCollectionItem;
    // The INI starts with the key (ordemINI 1) and then gives the city's code and name, whereas
    // the rows have the city first. The key is a plain text row with a fixed length and does not
    // come from the Chave helper, so changes to that helper do not reach it.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "cMunDescarga",
         .ID = "HP07",
         .descricao = {},
         .tipo = tcmInteiro,
         .minimo = 7,
         .maximo = 7,
         .ocorrencias = 1,
         .inteiro = &G::cMunDescarga,
         .ordemINI = 2},
        {.tag = "xMunDescarga",
         .ID = "HP08",
         .descricao = {},
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xMunDescarga,
         .ordemINI = 3},
        {.tag = "chNFe",
         .ID = "HP09",
         .descricao = {},
         .minimo = 44,
         .maximo = 44,
         .ocorrencias = 1,
         .texto = &G::chNFe,
         .ordemINI = 1},
    };
    return campos;
}

// A payment event states how many trips there are in all and which one this is, in that order.
template <>
std::vector<TCampoMDFe<TInfViagens>> &CamposMDFe<TInfViagens>()
{
    using G = TInfViagens;
    // Both numbers are integers in the group but have a fixed width of five characters in the
    // document, so trip 2 stands as 00002 there. Both are required, and neither has a flag to tell
    // a zero from a missing value.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "qtdViagens",
         .ID = "#",
         .descricao = {},
         .tipo = tcmInteiro,
         .minimo = 5,
         .maximo = 5,
         .ocorrencias = 1,
         .inteiro = &G::qtdViagens},
        {.tag = "nroViagem",
         .ID = "#",
         .descricao = {},
         .tipo = tcmInteiro,
         .minimo = 5,
         .maximo = 5,
         .ocorrencias = 1,
         .inteiro = &G::nroViagem},
    };
    return campos;
}

// The INI carries them only when given: older exports stay as they were.
template <>
std::vector<TCampoMDFe<TinfContrato>> &CamposMDFe<TinfContrato>()
{
    using G = TinfContrato;
    // Both rows are required once the group is used and belong to the later layout only. The
    // global value has no informado flag, so it is judged by its amount alone. A row added here
    // should keep mimSeTiver, or INIs of documents without a contract would gain a key.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "NroContrato",
         .ID = "#",
         .descricao = "Número do contrato do transportador com o contratante",
         .minimo = 2,
         .maximo = 20,
         .ocorrencias = 1,
         .texto = &G::NroContrato,
         .desde = 3,
         .modoINI = mimSeTiver},
        {.tag = "vContratoGlobal",
         .ID = "#",
         .descricao = "Valor Global do Contrato",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vContratoGlobal,
         .desde = 3,
         .modoINI = mimSeTiver},
    };
    return campos;
}

// The request is one free text of 2 to 8000 characters, the longest limit in these lists, so
// callers should not assume that a member fits a short fixed buffer.
template <>
std::vector<TCampoMDFe<TinfSolicNFF>> &CamposMDFe<TinfSolicNFF>()
{
    using G = TinfSolicNFF;
    // Like the contract group, it belongs to the later layout and enters the INI only when there
    // is something to carry.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xSolic",
         .ID = "#",
         .descricao = "Solicitação do pedido de emissão da NFF",
         .minimo = 2,
         .maximo = 8000,
         .ocorrencias = 1,
         .texto = &G::xSolic,
         .desde = 3,
         .modoINI = mimSeTiver},
    };
    return campos;
}

// The identification has two parts: the rows without parte come before the loading cities and the
// route, those with parte = 1 after them. The XML order is that of the rows, while ordemINI gives
// the INI its own numbering: tpTransp is fourth in the vector but 14 in the INI. Inserting a key
// into the INI therefore means choosing a number, not a position here.
template <>
std::vector<TCampoMDFe<TIde>> &CamposMDFe<TIde>()
{
    using G = TIde;
    // A date that changed its form has two rows with the same tag, split at layout 3 by desde and
    // ate. A date and time take 10 + 1 + 8 = 19 characters, and an offset such as -03:00 adds 6,
    // which gives the 25 of the later layout. Of each pair only the later row deals with the INI,
    // the other being mimNenhum, so the key is not handled twice. For the code cMDF, the number
    // 4521 is "00004521" in the XML and "4521" in the INI.
    static std::vector<TCampoMDFe<G>> campos = {
        // The form reads the state's code by hand: a missing one is the issuer's state.
        {.tag = "cUF",
         .ID = "#005",
         .descricao = "Código do UF (Unidade da Federação)",
         .tipo = tcmInteiro,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .inteiro = &G::cUF,
         .modoINI = mimSoGravado,
         .valido = [](const G &i) { return ValidarCodigoUF(i.cUF); },
         .recusa = ForaDosCodigosDeUF},
        {.tag = "tpAmb",
         .ID = "#006",
         .descricao = "Identificação do Ambiente",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpAmb, TpAmbToStr, StrToTpAmb>(),
         .modoINI = mimNenhum},
        {.tag = "tpEmit",
         .ID = "#007",
         .descricao = "Tipo do Emitente",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpEmit, TpEmitenteToStr, StrToTpEmitente>(),
         .ordemINI = 2,
         .padraoINI = "1"},
        {.tag = "tpTransp",
         .ID = "#007",
         .descricao = "Tipo de Transportador",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .codigo = CodigoMDFe<G, &G::tpTransp, TTransportadorToStr, StrToTTransportador>(),
         .desde = 3,
         .ordemINI = 14,
         .padraoINI = "1",
         .quando = [](const G &i) { return i.tpTransp != ttNenhum; }},
        {.tag = "mod",
         .ID = "#008",
         .descricao = "Modelo",
         .tipo = tcmInteiroTexto,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::modelo,
         .ordemINI = 3,
         .padraoINI = "58"},
        {.tag = "serie",
         .ID = "#009",
         .descricao = "Série do Documento Fiscal",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .inteiro = &G::serie,
         .ordemINI = 4,
         .padraoINI = "1"},
        {.tag = "nMDF",
         .ID = "#010",
         .descricao = "Número do Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 9,
         .ocorrencias = 1,
         .inteiro = &G::nMDF,
         .ordemINI = 5},
        // The XML gives the key's eight digits and refuses a code that is no number; the INI the plain number.
        {.tag = "cMDF",
         .ID = "#011",
         .descricao = "Código numérico que compõe a Chave de Acesso",
         .tipo = tcmCodigo,
         .minimo = 8,
         .maximo = 8,
         .ocorrencias = 1,
         .codigo = {[](const G &i) { return IntToStrZero(i.cMDF, 8); },
                    [](G &i, std::string_view t) { i.cMDF = InteiroExigido(t); }},
         .ordemINI = 6,
         .codigoINI = {[](const G &i) { return std::to_string(i.cMDF); },
                       [](G &i, std::string_view t) { i.cMDF = StrToIntDef(std::string(t), 0); }}},
        {.tag = "cDV",
         .ID = "#012",
         .descricao = "Digito Verificador",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .inteiro = &G::cDV,
         .modoINI = mimNenhum},
        {.tag = "modal",
         .ID = "#013",
         .descricao = "Tipo de Modal",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::modal, ModalToStr, StrToModal>(),
         .ordemINI = 7,
         .padraoINI = "1"},
        {.tag = "dhEmi",
         .ID = "#014",
         .descricao = "Data de emissão",
         .tipo = tcmDataHoraFuso,
         .minimo = 25,
         .maximo = 25,
         .ocorrencias = 1,
         .data = &G::dhEmi,
         .desde = 3,
         .ordemINI = 8},
        {.tag = "dhEmi",
         .ID = "#014",
         .descricao = "Data de emissão",
         .tipo = tcmDataHora,
         .minimo = 19,
         .maximo = 19,
         .ocorrencias = 1,
         .data = &G::dhEmi,
         .ate = 3,
         .modoINI = mimNenhum},
        // The form's default is the configured form of emission.
        {.tag = "tpEmis",
         .ID = "#015",
         .descricao = "Forma de Emissão do DF-e",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpEmis, TpEmisToStr, StrToTpEmis>(),
         .ordemINI = 9,
         .modoINI = mimSoGravado,
         .recusa = ForaDasFormasDeEmissao},
        {.tag = "procEmi",
         .ID = "#016",
         .descricao = "Processo de emissão do DF-e",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::procEmi, procEmiToStr, StrToprocEmi>(),
         .ordemINI = 10,
         .padraoINI = "0"},
        {.tag = "verProc",
         .ID = "#017",
         .descricao = "Versão do Processo de emissão do DF-e",
         .minimo = 1,
         .maximo = 20,
         .ocorrencias = 1,
         .texto = &G::verProc,
         .ordemINI = 11,
         .padraoINI = "ZOVaMDFe"},
        {.tag = "UFIni",
         .ID = "#018",
         .descricao = "Sigla da UF",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UFIni,
         .ordemINI = 12,
         .valido = [](const G &i) { return ValidarUF(i.UFIni); },
         .recusa = ForaDasUFs},
        {.tag = "UFFim",
         .ID = "#019",
         .descricao = "Sigla da UF",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UFFim,
         .ordemINI = 13,
         .valido = [](const G &i) { return ValidarUF(i.UFFim); },
         .recusa = ForaDasUFs},
        // After the loading cities and the route.
        {.tag = "dhIniViagem",
         .ID = "#024a",
         .descricao = "Data e Hora previstas de Inicio da Viagem",
         .tipo = tcmDataHoraFuso,
         .minimo = 25,
         .maximo = 25,
         .data = &G::dhIniViagem,
         .desde = 3,
         .ordemINI = 15,
         .quando = [](const G &i) { return i.dhIniViagem.value() > 0; },
         .parte = 1},
        {.tag = "dhIniViagem",
         .ID = "#024a",
         .descricao = "Data e Hora previstas de Inicio da Viagem",
         .tipo = tcmDataHora,
         .minimo = 19,
         .maximo = 19,
         .data = &G::dhIniViagem,
         .ate = 3,
         .modoINI = mimNenhum,
         .quando = [](const G &i) { return i.dhIniViagem.value() > 0; },
         .parte = 1},
        {.tag = "indCanalVerde",
         .ID = "#027",
         .descricao = "Indicador de Canal Verde",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .codigo = Bandeira<&G::indCanalVerde>(),
         .desde = 3,
         .ordemINI = 16,
         .padraoINI = "0",
         .quando = [](const G &i) { return i.indCanalVerde == tiSim; },
         .codigoINI = CodigoMDFe<G, &G::indCanalVerde, TIndicadorToStr, StrToTIndicador>(),
         .parte = 1},
        {.tag = "indCarregaPosterior",
         .ID = "#028",
         .descricao = "Indicador de Carregamento Posterior",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .codigo = Bandeira<&G::indCarregaPosterior>(),
         .desde = 3,
         .ordemINI = 17,
         .padraoINI = "0",
         .quando = [](const G &i) { return i.indCarregaPosterior == tiSim; },
         .codigoINI = CodigoMDFe<G, &G::indCarregaPosterior, TIndicadorToStr, StrToTIndicador>(),
         .parte = 1},
    };
    // The two flags use different conversions on each side. In the XML, Bandeira with its quando
    // leaves an unset flag out; in the INI, codigoINI goes through the indicator's own conversion
    // and a missing key means "0". The carrier type is likewise dropped when it is ttNenhum, and
    // the trip's start when its date is not above zero. These conditions belong to the rows, so a
    // new optional element needs its own.
    return campos;
}

// The loading cities form a repeated group placed between the two parts of the identification,
// which is why they have a list apart from it.
template <>
std::vector<TCampoMDFe<TinfMunCarregaCollectionItem>> &CamposMDFe<TinfMunCarregaCollectionItem>()
{
    using G = TinfMunCarregaCollectionItem;
    // Code and name are both required, with the same limits as the unloading city: seven digits
    // for the code and 2 to 60 characters for the name.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "cMunCarrega",
         .ID = "#021",
         .descricao = "Código do Município de Carregamento",
         .tipo = tcmInteiro,
         .minimo = 7,
         .maximo = 7,
         .ocorrencias = 1,
         .inteiro = &G::cMunCarrega},
        {.tag = "xMunCarrega",
         .ID = "#022",
         .descricao = "Nome do Município de Carregamento",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xMunCarrega},
    };
    return campos;
}

// Each state along the route is an entry of its own, so the list has a single row and the order of
// the route is that of the collection, not something the table keeps.
template <>
std::vector<TCampoMDFe<TinfPercursoCollectionItem>> &CamposMDFe<TinfPercursoCollectionItem>()
{
    using G = TinfPercursoCollectionItem;
    // The row checks no more than the two characters of the abbreviation; unlike UFIni and UFFim
    // it has no valido or recusa.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "UFPer",
         .ID = "#024",
         .descricao = "Sigla da UF do percurso do veículo",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UFPer},
    };
    return campos;
}

// The issuer may be a company or a person, so one member holds either number. chaveINI separates
// the name of the XML row from the INI key under which the value is written.
template <>
std::vector<TCampoMDFe<Temit>> &CamposMDFe<Temit>()
{
    using G = Temit;
    // mimSoGravado is needed here because the form looks for the number under two keys by itself,
    // and a read through the table would go by "CNPJ" alone. The state registration has one row,
    // without the exempt case that the vehicle's owner has, so whatever it holds is reduced to
    // digits and then has to fill 2 to 14 characters. The trade name is the only optional row.
    static std::vector<TCampoMDFe<G>> campos = {
        // Written under "CNPJ"; the form reads "CNPJCPF" before it, by hand.
        {.tag = "CNPJCPF",
         .ID = "#026",
         .descricao = "CNPJ ou CPF do emitente",
         .tipo = tcmCNPJCPF,
         .ocorrencias = 1,
         .texto = &G::CNPJCPF,
         .modoINI = mimSoGravado,
         .chaveINI = "CNPJ",
         .IDCPF = "026a"},
        {.tag = "IE",
         .ID = "#027",
         .descricao = "Inscrição Estadual",
         .minimo = 2,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::IE,
         .formato = Digitos},
        {.tag = "xNome",
         .ID = "#028",
         .descricao = "Razão Social ou Nome",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xNome},
        {.tag = "xFant", .ID = "#029", .descricao = "Nome de Fantasia", .minimo = 1, .maximo = 60, .texto = &G::xFant},
    };
    return campos;
}

// The INI carries the address in the issuer's section.
template <>
std::vector<TCampoMDFe<TenderEmit>> &CamposMDFe<TenderEmit>()
{
    using G = TenderEmit;
    // The state is checked from both sides: valido judges the member of a group being written,
    // recusa the text being read. The city's code has valido only. The CEP is optional and has a
    // flag, so its absence does not depend on the value 0. The phone is reduced to digits, which
    // keeps a masked number within the 12 characters allowed. Complement, CEP, phone and email are
    // the optional rows; the others are required.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xLgr",
         .ID = "#031",
         .descricao = "Logradouro",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xLgr},
        {.tag = "nro",
         .ID = "#032",
         .descricao = "Número",
         .minimo = 1,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::nro},
        {.tag = "xCpl",
         .ID = "#033",
         .descricao = "Complemento (Endereço)",
         .minimo = 1,
         .maximo = 60,
         .texto = &G::xCpl},
        {.tag = "xBairro",
         .ID = "#034",
         .descricao = "Bairro",
         .minimo = 2,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xBairro},
        {.tag = "cMun",
         .ID = "#035",
         .descricao = "Código do Município",
         .tipo = tcmInteiro,
         .minimo = 7,
         .maximo = 7,
         .ocorrencias = 1,
         .inteiro = &G::cMun,
         .valido = [](const G &d) { return ValidarMunicipio(d.cMun); }},
        {.tag = "xMun",
         .ID = "#036",
         .descricao = "Nome do Município",
         .minimo = 1,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xMun},
        {.tag = "CEP",
         .ID = "#037",
         .descricao = "CEP",
         .tipo = tcmInteiro,
         .minimo = 8,
         .maximo = 8,
         .inteiro = &G::CEP,
         .informado = &G::CEPInformado},
        {.tag = "UF",
         .ID = "#038",
         .descricao = "Sigla da UF",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::UF,
         .valido = [](const G &d) { return ValidarUF(d.UF); },
         .recusa = ForaDasUFs},
        {.tag = "fone",
         .ID = "#039",
         .descricao = "Telefone",
         .minimo = 7,
         .maximo = 12,
         .texto = &G::fone,
         .formato = Digitos},
        {.tag = "email", .ID = "#040", .descricao = "Endereço de Email", .minimo = 1, .maximo = 60, .texto = &G::email},
    };
    return campos;
}

// The data of an air manifest are all direct members with no nested group between them, so a
// single part is enough and the rows run straight through.
template <>
std::vector<TCampoMDFe<Taereo>> &CamposMDFe<Taereo>()
{
    using G = Taereo;
    // The nationality and registration marks fall back to "0" when the INI has no key for them,
    // which leaves the required elements with some text; the other rows have no such default. The
    // flight's date is the only optional row and is a plain day of ten characters.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "nac",
         .ID = "#02",
         .descricao = "Marca da Nacionalidade da Aeronave",
         .minimo = 1,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::nac,
         .padraoINI = "0"},
        {.tag = "matr",
         .ID = "#03",
         .descricao = "Marca da Matricula da Aeronave",
         .minimo = 1,
         .maximo = 6,
         .ocorrencias = 1,
         .texto = &G::matr,
         .padraoINI = "0"},
        {.tag = "nVoo",
         .ID = "#04",
         .descricao = "Número do Vôo",
         .minimo = 5,
         .maximo = 9,
         .ocorrencias = 1,
         .texto = &G::nVoo},
        {.tag = "cAerEmb",
         .ID = "#05",
         .descricao = "Aeródromo de Embarque",
         .minimo = 3,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::cAerEmb},
        {.tag = "cAerDes",
         .ID = "#06",
         .descricao = "Aeródromo de Destino",
         .minimo = 3,
         .maximo = 4,
         .ocorrencias = 1,
         .texto = &G::cAerDes},
        {.tag = "dVoo",
         .ID = "#07",
         .descricao = "Data do Vôo",
         .tipo = tcmData,
         .minimo = 10,
         .maximo = 10,
         .data = &G::dVoo},
    };
    return campos;
}

// The tag in the document and the member in the group need not agree: nViag is filled from
// nViagem. The tag is what the schema knows, so renaming the member is free while renaming the tag
// changes the document.
template <>
std::vector<TCampoMDFe<Taquav>> &CamposMDFe<Taquav>()
{
    using G = Taquav;
    // CNPJAgeNav ends where irin begins, at layout 3, and the two stand next to each other, so
    // just one of them fills the place in any layout. Both limits have to move together: raising
    // one alone would leave a layout with both elements or with neither. The MMSI is in parte 1
    // because nested groups come before it, and mimSeTiver keeps its key out of an INI that has no
    // value for it.
    static std::vector<TCampoMDFe<G>> campos = {
        // The agency of the first layout gave way to the ship's IRIN, in the same place.
        {.tag = "CNPJAgeNav",
         .ID = "#02",
         .descricao = "CNPJ da Agência de Navegação",
         .minimo = 14,
         .maximo = 14,
         .ocorrencias = 1,
         .texto = &G::CNPJAgeNav,
         .ate = 3},
        {.tag = "irin",
         .ID = "#03",
         .descricao = "Irin do navio sempre deverá ser informado",
         .minimo = 1,
         .maximo = 10,
         .ocorrencias = 1,
         .texto = &G::irin,
         .desde = 3},
        {.tag = "tpEmb",
         .ID = "#04",
         .descricao = "Tipo de Embarcação",
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .texto = &G::tpEmb},
        {.tag = "cEmbar",
         .ID = "#05",
         .descricao = "Código da Embarcação",
         .minimo = 1,
         .maximo = 10,
         .ocorrencias = 1,
         .texto = &G::cEmbar},
        {.tag = "xEmbar",
         .ID = "#06",
         .descricao = "Nome da Embarcação",
         .minimo = 1,
         .maximo = 60,
         .ocorrencias = 1,
         .texto = &G::xEmbar},
        {.tag = "nViag",
         .ID = "#07",
         .descricao = "Número da Viagem",
         .minimo = 1,
         .maximo = 10,
         .ocorrencias = 1,
         .texto = &G::nViagem},
        {.tag = "cPrtEmb",
         .ID = "#08",
         .descricao = "Código do Porto de Embarque",
         .minimo = 1,
         .maximo = 5,
         .ocorrencias = 1,
         .texto = &G::cPrtEmb},
        {.tag = "cPrtDest",
         .ID = "#09",
         .descricao = "Código do Porto de Destino",
         .minimo = 1,
         .maximo = 5,
         .ocorrencias = 1,
         .texto = &G::cPrtDest},
        {.tag = "prtTrans",
         .ID = "#10",
         .descricao = "Porto de Transbordo",
         .minimo = 1,
         .maximo = 60,
         .texto = &G::prtTrans,
         .desde = 3},
        {.tag = "tpNav",
         .ID = "#11",
         .descricao = "Tipo de Navegação",
         .tipo = tcmCodigo,
         .minimo = 1,
         .maximo = 1,
         .codigo = CodigoMDFe<G, &G::tpNav, TpNavegacaoToStr, StrToTpNavegacao>(),
         .desde = 3,
         .padraoINI = "0"},
        // After the terminals, convoy and empty units.
        {.tag = "MMSI",
         .ID = "#25",
         .descricao = "Maritime Mobile Service Identify",
         .minimo = 9,
         .maximo = 9,
         .texto = &G::MMSI,
         .desde = 3,
         .modoINI = mimSeTiver,
         .parte = 1},
    };
    // The vessel type is plain text of two characters, but the navigation type goes through an
    // enumeration with "0" as its INI default. That one is also optional and starts with layout 3,
    // as the transshipment port does.
    return campos;
}

// The train's data are one part with no nested group inside; the wagons have a list of their own.
template <>
std::vector<TCampoMDFe<Tferrov>> &CamposMDFe<Tferrov>()
{
    using G = Tferrov;
    // The two dhTrem rows point to the same member and divide the layouts at 3 without overlap: 25
    // characters with the offset from there on, 19 without it before. They also differ in
    // obligation, since only the later row sets ocorrencias. The earlier one is mimNenhum, so the
    // INI key is handled by a single row whichever layout is in use.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "xPref",
         .ID = "#03",
         .descricao = "Prefixo do Trem",
         .minimo = 1,
         .maximo = 10,
         .ocorrencias = 1,
         .texto = &G::xPref},
        // The later layout writes the time zone's offset, and requires the element.
        {.tag = "dhTrem",
         .ID = "#04",
         .descricao = "Data e Hora de liberação do Trem na origem",
         .tipo = tcmDataHoraFuso,
         .minimo = 25,
         .maximo = 25,
         .ocorrencias = 1,
         .data = &G::dhTrem,
         .desde = 3},
        {.tag = "dhTrem",
         .ID = "#04",
         .descricao = "Data e Hora de liberação do Trem na origem",
         .tipo = tcmDataHora,
         .minimo = 19,
         .maximo = 19,
         .data = &G::dhTrem,
         .ate = 3,
         .modoINI = mimNenhum},
        {.tag = "xOri",
         .ID = "#05",
         .descricao = "Origem do Trem",
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .texto = &G::xOri},
        {.tag = "xDest",
         .ID = "#06",
         .descricao = "Destino do Trem",
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .texto = &G::xDest},
        {.tag = "qVag",
         .ID = "#07",
         .descricao = "Quantidade de vagões carregados",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .ocorrencias = 1,
         .inteiro = &G::qVag},
    };
    return campos;
}

// The weights and the wagon type came with the later layout and were placed at the head of the XML
// group. The INI kept its older order and took them at the end, as 5, 6 and 7, which is why nearly
// nothing here has the same position in both.
template <>
std::vector<TCampoMDFe<TvagCollectionItem>> &CamposMDFe<TvagCollectionItem>()
{
    using G = TvagCollectionItem;
    // The three decimal rows use casas = 3, and their limit of seven characters fits values up to
    // 999.999. The series is text of exactly three characters, so "001" keeps its zeros, whereas
    // the wagon's number and its position in the train are integers. The wagon type and the
    // position are the optional rows.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "pesoBC",
         .ID = "#09",
         .descricao = "****",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .decimal = &G::pesoBC,
         .casas = 3,
         .desde = 3,
         .ordemINI = 5},
        {.tag = "pesoR",
         .ID = "#10",
         .descricao = "****",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .decimal = &G::pesoR,
         .casas = 3,
         .desde = 3,
         .ordemINI = 6},
        {.tag = "tpVag",
         .ID = "#11",
         .descricao = "****",
         .minimo = 1,
         .maximo = 3,
         .texto = &G::tpVag,
         .desde = 3,
         .ordemINI = 7},
        {.tag = "serie",
         .ID = "#12",
         .descricao = "Número de série",
         .minimo = 3,
         .maximo = 3,
         .ocorrencias = 1,
         .texto = &G::serie,
         .ordemINI = 1},
        {.tag = "nVag",
         .ID = "#13",
         .descricao = "Número de Identificação do vagão",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 8,
         .ocorrencias = 1,
         .inteiro = &G::nVag,
         .ordemINI = 2},
        {.tag = "nSeq",
         .ID = "#14",
         .descricao = "Sequência do vagão na composição",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 3,
         .inteiro = &G::nSeq,
         .ordemINI = 3},
        {.tag = "TU",
         .ID = "#15",
         .descricao = "Tonelada Útil",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 7,
         .ocorrencias = 1,
         .decimal = &G::TU,
         .casas = 3,
         .ordemINI = 4},
    };
    return campos;
}

// The counts of documents are optional and each has a flag, so a count of zero that was set can be
// told from one that never was. The value, the unit and the weight of the cargo are required and
// have none.
template <>
std::vector<TCampoMDFe<Ttot>> &CamposMDFe<Ttot>()
{
    using G = Ttot;
    // The two counts of paper documents end at layout 3 and are mimSoLido: an older INI that has
    // them can still be read. The remaining rows number the INI from 1 to 6, and there the weight
    // (5) comes before its unit (6), the reverse of the XML. qNF and qMDFe share the identifier
    // "#072" and the description, so only the tag separates them in an alert. The weight has four
    // decimal places.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "qCTe",
         .ID = "#069",
         .descricao = "Quantidade total de CTe relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qCTe,
         .informado = &G::qCTeInformado,
         .ordemINI = 1},
        // The paper documents of the first layout: the INI reads them, never writes them.
        {.tag = "qCT",
         .ID = "#070",
         .descricao = "Quantidade total de CT relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qCT,
         .informado = &G::qCTInformado,
         .ate = 3,
         .modoINI = mimSoLido},
        {.tag = "qNFe",
         .ID = "#071",
         .descricao = "Quantidade total de NFe relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qNFe,
         .informado = &G::qNFeInformado,
         .ordemINI = 2},
        {.tag = "qNF",
         .ID = "#072",
         .descricao = "Quantidade total de NF relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qNF,
         .informado = &G::qNFInformado,
         .ate = 3,
         .modoINI = mimSoLido},
        {.tag = "qMDFe",
         .ID = "#072",
         .descricao = "Quantidade total de NF relacionados no Manifesto",
         .tipo = tcmInteiro,
         .minimo = 1,
         .maximo = 4,
         .inteiro = &G::qMDFe,
         .informado = &G::qMDFeInformado,
         .ordemINI = 3},
        {.tag = "vCarga",
         .ID = "#073",
         .descricao = "Valor do documento",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::vCarga,
         .ordemINI = 4},
        {.tag = "cUnid",
         .ID = "#074",
         .descricao = "Código da unidade de medida",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::cUnid, UnidMedToStr, StrToUnidMed>(),
         .ordemINI = 6,
         .padraoINI = "01"},
        {.tag = "qCarga",
         .ID = "#075",
         .descricao = "Peso Bruto Total da Carga / Mercadoria Transportada",
         .tipo = tcmDecimal,
         .minimo = 1,
         .maximo = 15,
         .ocorrencias = 1,
         .decimal = &G::qCarga,
         .casas = 4,
         .ordemINI = 5},
    };
    return campos;
}

// The predominant product is described by a cargo type and a name, both required, and by two codes
// that may be missing.
template <>
std::vector<TCampoMDFe<TprodPred>> &CamposMDFe<TprodPred>()
{
    using G = TprodPred;
    // The bar code allows a length from 0 to 14, so an empty text does not break its limits. Both
    // codes are text, which keeps leading zeros: an NCM such as "01012100" would lose its first
    // digit as a number. The cargo type is a two-character code with "01" as the INI default.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "tpCarga",
         .ID = "#",
         .descricao = "Tipo de Carga",
         .tipo = tcmCodigo,
         .minimo = 2,
         .maximo = 2,
         .ocorrencias = 1,
         .codigo = CodigoMDFe<G, &G::tpCarga, TCargaToStr, StrToTCarga>(),
         .padraoINI = "01"},
        {.tag = "xProd",
         .ID = "#",
         .descricao = "Descrição do Produto ou Serviço",
         .minimo = 1,
         .maximo = 120,
         .ocorrencias = 1,
         .texto = &G::xProd},
        {.tag = "cEAN",
         .ID = "#",
         .descricao = "Código de Barra do Item",
         .minimo = 0,
         .maximo = 14,
         .texto = &G::cEAN},
        {.tag = "NCM", .ID = "#", .descricao = "Código NCM", .minimo = 2, .maximo = 8, .texto = &G::NCM},
    };
    return campos;
}

// The two additional texts are independent of each other and both optional, so a group with only
// one of them is valid.
template <>
std::vector<TCampoMDFe<TinfAdic>> &CamposMDFe<TinfAdic>()
{
    using G = TinfAdic;
    // Each text may have up to 2000 characters and has no formato, so nothing in the table
    // shortens or rewrites what the caller put there.
    static std::vector<TCampoMDFe<G>> campos = {
        {.tag = "infAdFisco",
         .ID = "#079",
         .descricao = "Informações adicionais de interesse do Fisco",
         .minimo = 1,
         .maximo = 2000,
         .texto = &G::infAdFisco},
        {.tag = "infCpl",
         .ID = "#080",
         .descricao = "Informações complementares de interesse do contribuinte",
         .minimo = 1,
         .maximo = 2000,
         .texto = &G::infCpl},
    };
    return campos;
}

} // namespace pmdfe
