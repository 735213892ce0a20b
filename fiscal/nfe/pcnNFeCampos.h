// pcnNFeCampos.h - the NF-e groups that are lists of amounts, texts, whole numbers and codes, one row per
// element, as pcnNFeICMS.h does for the ICMS of an item: the ICMS totals (ICMSTot), the withheld taxes (retTrib),
// the interstate destination ICMS of an item (ICMSUFDest), its import tax (II), its service tax (ISSQN), the
// framing of its IPI, the volumes of the transport (their seals by hand), the duplicates of the billing, the
// invoice (fat) and the texts of the additional data (infAdic).
//
// A row gives the element once for every form: the XML writer takes identifier, kind, size, description,
// occurrence and the first layout that has it; the XML reader the element; the TXT layout and its reader the
// element and the record that carries it; the INI the element and the older key it still reads; the issuing
// module the column of its mirror table. Adding an element to a group is adding its row.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/pcnNFeICMS.h"

template <class P>
struct TMembroDe;
template <class G, class E>
struct TMembroDe<E G::*>
{
    using Grupo = G;
};

// Where the TXT form carries an element of the group.
enum TRegistroTXTValor
{
    rtGrupo,   // a field of the group's own record
    rtProprio, // a record of its own, named by the row's identifier (an element added after the record was fixed)
    rtNenhum,  // the TXT layouts never had it
    rtSubgrupo // a field of the record of the subgroup whose place comes before it (the card of a payment)
};

// A code element through the conversions of pcnConversaoNFe: the member's text, and the member put from a text.
// ler answers whether the text is a code; for one that is none, forcar gives the member what the conversion gives
// (the table's first member) and otherwise leaves it.
template <class G>
struct TCodigoGrupo
{
    std::string (*texto)(const G &) = nullptr;
    bool (*ler)(G &, std::string_view, bool forcar) = nullptr;
};

// The code row of member M, converted by Para and De (e.g. CodigoGrupo<&TISSQN::indISS, indISSToStr, StrToindISS>).
template <auto M, auto Para, auto De, class G = typename TMembroDe<decltype(M)>::Grupo>
constexpr TCodigoGrupo<G> CodigoGrupo()
{
    return {[](const G &g) { return Para(g.*M); },
            [](G &g, std::string_view t, bool forcar) {
                bool ok = false;
                const auto v = De(ok, t);
                if (ok || forcar)
                    g.*M = v;
                return ok;
            }};
}

// How the INI carries a row.
enum TModoINI
{
    miLidoGravado,
    miSoGravado,  // written, never read
    miSoLido,     // read, never written
    miSeNaoVazio, // an empty value counts as absent, and an absent one leaves the member
    miDataSo,     // a date-time written as its date
    miSeTiver,    // written only when it holds a text
    miNenhum      // not in the INI
};

template <class G>
struct TValorGrupo
{
    std::string_view tag = {};
    std::string_view ID = {};
    std::string_view descricao = {};
    Currency G::*membro = nullptr;
    int ocorrencias = 0; // 1: written also when zero
    double desde = 0;    // the first layout version that has it
    TRegistroTXTValor txt = rtGrupo;
    std::string_view chaveINI = {};  // the descriptive INI key read before the tag ("" for none)
    std::string_view coluna = {};    // the column of the issuing module's mirror table ("" for none)
    TTipoValorICMS tipo = tvValor;   // a percentage follows the layout's decimals
    int tamanho = 15;                // the digits of an amount, the characters of a text
    std::string G::*texto = nullptr; // a text element, in place of the amount (membro null)
    double ate = 0;                  // the first layout version that no longer has it (0: every later one)
    int16_t minimo = 1;              // the fewest characters of a text or digits of a whole number
    int G::*inteiro = nullptr;       // a whole number element
    int64_t G::*inteiro64 = nullptr; // one of more digits than an int holds
    TCodigoGrupo<G> codigo = {};     // a code element
    const char *padraoINI = nullptr; // what the INI reader takes for a missing key, when not the kind's zero
                                     // (and the issuing load for an empty column of a number or code)
    TDateTime G::*data = nullptr;    // a date element (yyyy-mm-dd)
    double exigidoDesde = 0;         // the first layout version that requires it (0: as ocorrencias says)
    // Of the header groups (ide, emit, dest, pag):
    bool (*quando)(const G &, double versao) = nullptr;        // written only when it answers true
    std::string (*formato)(std::string_view) = nullptr;        // the text as the XML has it (digits only, ...)
    bool (*valido)(const G &) = nullptr;                       // false: the writer's alert "Conteúdo inválido"
    TDateTime G::*dataHora = nullptr;                          // a date-time element (yyyy-mm-ddThh:nn:ss)
    std::string G::*fuso = nullptr;                            // its UTC offset ("-03:00"); none: written without
    std::string (*fusoPadrao)(const G &, TDateTime) = nullptr; // the offset written for an empty one
    bool porMao = false;          // the form's own routine writes it in the XML (a subgroup: no member)
    std::string_view nenhum = {}; // the text of the code that stands for none: left out where optional, and
                                  // what an empty element reads as ("" for no such code)
    bool iniComHora = false;      // a date the INI writes with its time when it has one
    bool soDigitos = false;       // a text written by its digits alone (a CFOP)
    bool inteiroTexto = false;    // a whole number written as its plain text, and refused when read as none
    unsigned situacoes = 0;       // the forms of the tax that hold it (TSituacaoValor; 0: the group's own element)
    std::string_view chaveGravadaINI = {}; // the INI key written and read, when not the tag
    TModoINI modoINI = miLidoGravado;
    std::string_view nomeTXT = {};      // the field in the TXT reader's messages, when not the tag with a capital
    std::string_view chaveFusoINI = {}; // the INI key of a date-time's offset ("" for none)
    TDecimal G::*decimal = nullptr;     // a unit value of up to ten decimals (four with tipo tvQuatro)
    bool semPadraoINI = false;          // a key the INI lacks leaves the member as it is
    int parte = 0;                      // the run of the group's elements it stands in, where other elements
                                        // come between runs (the writer and the TXT record place each run)
    bool digitosComoTexto = false;      // with soDigitos: written as a plain text, which may be empty
    // Of a row with a TXT record of its own (rtProprio):
    std::string_view registroTXT = {}; // the record's name, when not the row's identifier
    std::string_view aposTXT = {};     // the record it follows, when not its group's (the CEST after the NVE)
    // Of the writer:
    bool abreParte = false;      // the rest of its run is written only when it holds something
    std::string_view vazio = {}; // the text an empty text element takes, put into the document
    double vazioDesde = 0;       // from this layout version on (the "SEM GTIN" of 4.00)
    std::string (*alerta)(const G &, double versao) = nullptr; // the writer's alert on the content ("" for none)
    // The text the writer puts, from the document around the group (the description of an NFC-e's first item in
    // homologation), where the writer passes the document.
    std::string (*doDocumento)(const G &, const TNFe &) = nullptr;
    // A CNPJ or a CPF in one text (tag and identifier the CNPJ's; a number of up to eleven digits is a CPF):
    std::string_view IDCPF = {};        // the CPF's identifier, also its TXT record of its own ("" for no such row)
    std::string_view colunaCPF = {};    // the mirror's column of the CPF, taken when the CNPJ's is empty
    std::string_view chavesCPFINI = {}; // INI keys of the CPF read after the others, separated by commas
    bool gravadaPorUltimoINI = false;   // the written INI key read after the CPF's (CNPJCPF after CNPJ and CPF)
    // Of the pick-up and delivery places:
    bool semZeros = false; // a CNPJ or CPF written as its digits, without the filling zeros
    // Required where it answers true (in place of ocorrencias), where the writer passes the document.
    bool (*exigidoNo)(const TNFe &) = nullptr;
    bool numerico = false;     // a text of digits written as it is: other characters are the writer's alert
    bool textoInteiro = false; // a text written as the whole number it holds, with the size's leading zeros
    // Of a text written as a whole number: the XML and TXT readers take the number's plain text, none for zero
    // (a model "04" is read as "4", as the register keeps it).
    bool lidoComoNumero = false;
    // Of a CNPJ or CPF in records of their own: the CPF's record name, when not its identifier, and the first
    // layout version whose records take the names given (before it they are named by the identifiers).
    std::string_view registroCPFTXT = {};
    double registrosDesde = 0;
    bool iniSoGravada = false; // the INI reads the written key alone (the vehicle's UFPlaca beside the carrier's UF)
    const char *padraoCarga = nullptr; // the issuing load's value for an empty column, when not padraoINI's ("": none,
                                       // an empty column stops the load)
    double txtDesde = 0; // the first TXT layout that carries it, where later than the XML's (the places' names)
    // Of the product's repeated subgroups:
    bool digitosLidos = true;  // with soDigitos: false reads it back as a text (entities reverted)
    bool codigoNumero = false; // a code read as the number it holds ("01" is 1), as the writer puts it
};

// A state registration as the layout has it: "ISENTO" stays; any other is reduced to its digits.
std::string InscricaoEstadual(std::string_view IE);

// Whether the row is a CNPJ or a CPF by its digits.
template <class G>
constexpr bool CNPJouCPF(const TValorGrupo<G> &c)
{
    return !c.IDCPF.empty();
}

// The forms of a tax whose elements depend on how it is computed: on a base by a rate, or on a quantity by an
// amount per unit. A situation group holds the elements of its form (PISAliq of the first, PISQtde of the second,
// PISOutr of either, PISNT of none).
enum TSituacaoValor : unsigned
{
    svAliquota = 1,
    svQuantidade = 2
};

enum TTipoValorGrupo
{
    tgMoeda,
    tgTexto,
    tgInteiro,
    tgCodigo,
    tgData,
    tgDataHora,
    tgDecimal,
    tgNenhum // the place of a subgroup
};

template <class G>
constexpr TTipoValorGrupo TipoValor(const TValorGrupo<G> &c)
{
    return c.texto                      ? tgTexto
           : (c.inteiro || c.inteiro64) ? tgInteiro
           : c.codigo.texto             ? tgCodigo
           : c.data                     ? tgData
           : c.dataHora                 ? tgDataHora
           : c.decimal                  ? tgDecimal
           : c.membro                   ? tgMoeda
                                        : tgNenhum;
}

template <class G>
int64_t Inteiro(const TValorGrupo<G> &c, const G &grupo)
{
    return c.inteiro ? grupo.*c.inteiro : grupo.*c.inteiro64;
}
template <class G>
void PorInteiro(const TValorGrupo<G> &c, G &grupo, int64_t v)
{
    if (c.inteiro)
        grupo.*c.inteiro = int(v);
    else
        grupo.*c.inteiro64 = v;
}

// The name of the TXT record of its own that a row of rtProprio has in the layout version, and that of its CPF.
template <class G>
constexpr std::string_view RegistroProprio(const TValorGrupo<G> &c, double versao)
{
    return c.registroTXT.empty() || versao < c.registrosDesde ? c.ID : c.registroTXT;
}
template <class G>
constexpr std::string_view RegistroCPF(const TValorGrupo<G> &c, double versao)
{
    return c.registroCPFTXT.empty() || versao < c.registrosDesde ? c.IDCPF : c.registroCPFTXT;
}

// Whether the layout version has the row.
template <class G>
constexpr bool NaVersao(const TValorGrupo<G> &c, double versao)
{
    return versao >= c.desde && (c.ate == 0 || versao < c.ate);
}

using TValorICMSTot = TValorGrupo<TICMSTot>;
using TValorRetTrib = TValorGrupo<TretTrib>;
using TValorICMSUFDest = TValorGrupo<TICMSUFDest>;
using TValorII = TValorGrupo<TII>;
using TValorInfAdic = TValorGrupo<TInfAdic>;
using TValorProcRef = TValorGrupo<TprocRefCollectionItem>;
using TValorExporta = TValorGrupo<TExporta>;
using TValorCompra = TValorGrupo<TCompra>;
using TValorCana = TValorGrupo<TCana>;
using TValorDeduc = TValorGrupo<TDeducCollectionItem>;
using TValorIntermed = TValorGrupo<TinfIntermed>;
using TValorFat = TValorGrupo<TFat>;
using TValorISSQN = TValorGrupo<TISSQN>;
using TValorIPI = TValorGrupo<TIPI>;
using TValorDup = TValorGrupo<TDupCollectionItem>;
using TValorVol = TValorGrupo<TVolCollectionItem>;

// The rows of a group, in the layout's order (G: TICMSTot, TretTrib, TICMSUFDest, TII, TISSQN, TIPI, TFat,
// TInfAdic, TDupCollectionItem, TVolCollectionItem; of the IPI the elements before its taxed or untaxed group).
template <class G>
std::span<const TValorGrupo<G>> ValoresGrupo();
// The built-in rows, whatever a test put in place.
template <class G>
std::span<const TValorGrupo<G>> ValoresGrupoPadrao();
// Puts other rows in place of a group's built-in ones, for a test that shows a row reaching every form; the empty
// span gives the built-in rows back. Not for concurrent use.
template <class G>
void TrocarValoresGrupo(std::span<const TValorGrupo<G>> valores);
// Counts the changes of rows: what a form builds from the rows is built again when it moves.
int TrocasValoresGrupo();
// True while every group has its built-in rows.
bool ValoresGrupoPadroes();

template <>
std::span<const TValorICMSTot> ValoresGrupoPadrao<TICMSTot>();
template <>
std::span<const TValorRetTrib> ValoresGrupoPadrao<TretTrib>();
template <>
std::span<const TValorICMSUFDest> ValoresGrupoPadrao<TICMSUFDest>();
template <>
std::span<const TValorII> ValoresGrupoPadrao<TII>();
template <>
std::span<const TValorInfAdic> ValoresGrupoPadrao<TInfAdic>();
// A process referred in the additional data (procRef): its act's kind reaches the XML alone.
template <>
std::span<const TValorProcRef> ValoresGrupoPadrao<TprocRefCollectionItem>();
// The export (exporta: its places changed names in 3.10) and the purchase (compra).
template <>
std::span<const TValorExporta> ValoresGrupoPadrao<TExporta>();
template <>
std::span<const TValorCompra> ValoresGrupoPadrao<TCompra>();
// The sugar cane supply (cana: its daily supplies, whose day is an attribute, by hand) and its deductions.
template <>
std::span<const TValorCana> ValoresGrupoPadrao<TCana>();
template <>
std::span<const TValorDeduc> ValoresGrupoPadrao<TDeducCollectionItem>();
// The intermediary of a sale made through a platform (infIntermed; the TXT layouts never had it).
template <>
std::span<const TValorIntermed> ValoresGrupoPadrao<TinfIntermed>();
template <>
std::span<const TValorFat> ValoresGrupoPadrao<TFat>();
template <>
std::span<const TValorISSQN> ValoresGrupoPadrao<TISSQN>();
template <>
std::span<const TValorIPI> ValoresGrupoPadrao<TIPI>();
template <>
std::span<const TValorDup> ValoresGrupoPadrao<TDupCollectionItem>();
template <>
std::span<const TValorVol> ValoresGrupoPadrao<TVolCollectionItem>();

// Whether the row's element holds something: an amount or number above zero, a text other than blanks and
// controls; a code always holds one.
template <class G>
bool Preenchido(const TValorGrupo<G> &c, const G &grupo)
{
    switch (TipoValor(c))
    {
    case tgTexto: return !Trim(grupo.*c.texto).empty();
    case tgInteiro: return Inteiro(c, grupo) > 0;
    case tgCodigo: return true;
    case tgData: return !(grupo.*c.data).isNull();
    case tgDataHora: return !(grupo.*c.dataHora).isNull();
    case tgDecimal: return grupo.*c.decimal > TDecimal();
    case tgNenhum: return false;
    case tgMoeda: break;
    }
    return grupo.*c.membro > Currency(0);
}

// Puts into the group the text of each empty text element whose row names one for the layout version.
template <class G>
void PreencherVazios(G &grupo, double versao)
{
    for (const TValorGrupo<G> &c : ValoresGrupo<G>())
        if (TipoValor(c) == tgTexto && !c.vazio.empty() && versao >= c.vazioDesde && Trim(grupo.*c.texto).empty())
            grupo.*c.texto = std::string(c.vazio);
}

// Whether a row that opens its run lets the run be written: a text of digits by its digits.
template <class G>
bool AbreParte(const TValorGrupo<G> &c, const G &grupo)
{
    if (TipoValor(c) == tgTexto && c.soDigitos)
        return !OnlyNumber(grupo.*c.texto).empty();
    return Preenchido(c, grupo);
}

// Whether the row is read from an XML of the version: one outside it is, unless a row of the version has its
// member (dEmi of 2.00 and dhEmi of later layouts fill one member).
template <class G>
bool LidoNaVersao(const TValorGrupo<G> &c, double versao)
{
    if (NaVersao(c, versao))
        return true;
    auto data = [](const TValorGrupo<G> &v) { return v.data ? v.data : v.dataHora; };
    const auto linhas = ValoresGrupo<G>();
    return std::none_of(linhas.begin(), linhas.end(), [&](const TValorGrupo<G> &o) {
        return &o != &c && NaVersao(o, versao) && TipoValor(o) != tgNenhum && o.membro == c.membro &&
               o.texto == c.texto && o.inteiro == c.inteiro && o.inteiro64 == c.inteiro64 &&
               o.codigo.texto == c.codigo.texto && o.decimal == c.decimal && data(o) == data(c);
    });
}

// The XML of the rows of the version: a percentage in the layout's kind and size (pct, pctMax); occValores 1
// writes every amount also when zero, as settings may make them mandatory. A row written by hand (porMao) is
// left to `mao`, at its place. situacao names the form of the tax whose rows are written (0: the rows of no form),
// parte the run of rows.
template <class G, class Mao>
void GerarValoresGrupoCom(TGerador &g, const G &grupo, double versao, TpcnTipoCampo pct, int16_t pctMax,
                          int16_t occValores, Mao &&mao, unsigned situacao = 0, int parte = 0,
                          const TNFe *documento = nullptr)
{
    for (const TValorGrupo<G> &c : ValoresGrupo<G>())
    {
        if (!NaVersao(c, versao) || (situacao ? !(c.situacoes & situacao) : c.situacoes != 0) || c.parte != parte)
            continue;
        if (c.abreParte && !AbreParte(c, grupo))
            break;
        if (c.porMao)
        {
            mao(c);
            continue;
        }
        if (c.quando && !c.quando(grupo, versao))
            continue;
        const TTipoValorGrupo tipo = TipoValor(c);
        int occ = tipo != tgMoeda ? c.ocorrencias : std::max<int>(c.ocorrencias, occValores);
        if (c.exigidoDesde > 0 && versao >= c.exigidoDesde)
            occ = 1;
        if (c.exigidoNo && documento)
            occ = c.exigidoNo(*documento) ? 1 : 0;
        if (tipo == tgTexto && CNPJouCPF(c))
            g.wCampoCNPJCPF(c.ID, c.IDCPF, grupo.*c.texto, occ > 0, !c.semZeros);
        else if (tipo == tgTexto && c.textoInteiro)
            g.wCampo(tcInt, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), StrToIntDef(grupo.*c.texto, 0),
                     c.descricao);
        else if (tipo == tgTexto && c.numerico)
            g.wCampo(tcEsp, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), grupo.*c.texto, c.descricao);
        else if (tipo == tgTexto && c.soDigitos)
            g.wCampo(c.digitosComoTexto ? tcStr : tcEsp, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ),
                     OnlyNumber(grupo.*c.texto), c.descricao);
        else if (tipo == tgTexto && c.doDocumento && documento)
        {
            const std::string t = c.doDocumento(grupo, *documento);
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), c.formato ? c.formato(t) : t,
                     c.descricao);
        }
        else if (tipo == tgTexto)
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ),
                     c.formato ? c.formato(grupo.*c.texto) : grupo.*c.texto, c.descricao);
        else if (tipo == tgInteiro && c.inteiroTexto)
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), std::to_string(Inteiro(c, grupo)),
                     c.descricao);
        else if (tipo == tgInteiro)
            g.wCampo(tcInt, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), Inteiro(c, grupo), c.descricao);
        else if (tipo == tgData)
            g.wCampo(tcDat, c.ID, c.tag, 10, 10, int16_t(occ), grupo.*c.data, c.descricao);
        else if (tipo == tgDataHora)
        {
            // 25 characters with the offset, 19 without; an empty optional one is left out.
            const TDateTime d = grupo.*c.dataHora;
            std::string t;
            if (!d.isNull() || occ > 0)
            {
                t = DateTimeTodh(d);
                if (c.fuso)
                    t += (grupo.*c.fuso).empty() && c.fusoPadrao ? c.fusoPadrao(grupo, d) : grupo.*c.fuso;
            }
            const int16_t n = c.fuso ? 25 : 19;
            g.wCampo(tcStr, c.ID, c.tag, n, n, int16_t(occ), t, c.descricao);
        }
        else if (tipo == tgDecimal)
            g.wCampo(c.tipo == tvQuatro ? tcDe4 : tcDe10, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ),
                     grupo.*c.decimal, c.descricao);
        else if (tipo == tgCodigo)
        {
            std::string t = c.codigo.texto(grupo);
            if (occ == 0 && !c.nenhum.empty() && t == c.nenhum)
                t.clear();
            g.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), t, c.descricao);
        }
        else if (tipo == tgNenhum)
            continue;
        else if (c.tipo == tvPercentual)
            g.wCampo(pct, c.ID, c.tag, 1, pctMax, int16_t(occ), grupo.*c.membro, c.descricao);
        else
            g.wCampo(c.tipo == tvQuatro ? tcDe4
                     : c.tipo == tvTres ? tcDe3
                                        : tcDe2,
                     c.ID, c.tag, c.minimo, int16_t(c.tamanho), int16_t(occ), grupo.*c.membro, c.descricao);
        if (c.valido && !c.valido(grupo))
            g.wAlerta(c.ID, c.tag, c.descricao, "Conteúdo inválido");
        if (c.alerta)
            if (const std::string a = c.alerta(grupo, versao); !a.empty())
                g.wAlerta(c.ID, c.tag, c.descricao, a);
    }
}

template <class G>
void GerarValoresGrupo(TGerador &g, const G &grupo, double versao, TpcnTipoCampo pct, int16_t pctMax,
                       int16_t occValores = 0, unsigned situacao = 0, int parte = 0, const TNFe *documento = nullptr)
{
    GerarValoresGrupoCom(
        g, grupo, versao, pct, pctMax, occValores, [](const TValorGrupo<G> &) {}, situacao, parte, documento);
}

inline std::span<const TValorICMSTot> ValoresICMSTot()
{
    return ValoresGrupo<TICMSTot>();
}
inline void TrocarValoresICMSTot(std::span<const TValorICMSTot> valores)
{
    TrocarValoresGrupo<TICMSTot>(valores);
}

// ----- the header groups (pcnNFeCamposCabecalho.cpp) ----------------------------------------------------------
// A code row whose unknown text gives the member `Desconhecido` (a payment means no table knows is "other", never
// cash); an empty one gives what the conversion gives for nothing.
template <auto M, auto Para, auto De, auto Desconhecido, class G = typename TMembroDe<decltype(M)>::Grupo>
constexpr TCodigoGrupo<G> CodigoGrupoComo()
{
    return {[](const G &g) { return Para(g.*M); },
            [](G &g, std::string_view t, bool) {
                bool ok = false;
                const auto v = De(ok, t);
                g.*M = ok || t.empty() ? v : Desconhecido;
                return ok;
            }};
}

// A code row whose absent element gives the member `Vazio` (an issuer without regime is of the normal one); a
// text that is no code gives, when forced, what the conversion gives.
template <auto M, auto Para, auto De, auto Vazio, class G = typename TMembroDe<decltype(M)>::Grupo>
constexpr TCodigoGrupo<G> CodigoGrupoVazio()
{
    return {[](const G &g) { return Para(g.*M); },
            [](G &g, std::string_view t, bool forcar) {
                bool ok = false;
                const auto v = De(ok, t);
                if (ok || (forcar && !t.empty()))
                    g.*M = v;
                else if (forcar)
                    g.*M = Vazio;
                return ok;
            }};
}

// The issuer (emit) with its address, the recipient (dest) with its address, a payment (detPag with its card
// group) and the identification (ide; its referred documents, written at their place, have rows of their own).
using TValorEmit = TValorGrupo<TEmit>;
using TValorEnderEmit = TValorGrupo<TenderEmit>;
using TValorDest = TValorGrupo<TDest>;
using TValorEnderDest = TValorGrupo<TenderDest>;
using TValorPag = TValorGrupo<TpagCollectionItem>;
using TValorIde = TValorGrupo<TIde>;
using TValorRefNF = TValorGrupo<TRefNF>;
using TValorRefECF = TValorGrupo<TRefECF>;
using TValorRefNFP = TValorGrupo<TRefNFP>;
using TValorNFref = TValorGrupo<TNFrefCollectionItem>;
using TValorAvulsa = TValorGrupo<TAvulsa>;
template <>
std::span<const TValorEmit> ValoresGrupoPadrao<TEmit>();
template <>
std::span<const TValorEnderEmit> ValoresGrupoPadrao<TenderEmit>();
template <>
std::span<const TValorDest> ValoresGrupoPadrao<TDest>();
template <>
std::span<const TValorEnderDest> ValoresGrupoPadrao<TenderDest>();

// ----- the pick-up and delivery places and the authorised downloaders (autXML) -----
using TValorAutXML = TValorGrupo<TautXMLCollectionItem>;
template <>
std::span<const TValorAutXML> ValoresGrupoPadrao<TautXMLCollectionItem>();
// The pick-up (retirada, F01) and delivery (entrega, G01) places: one set of rows, the identifiers by the letter.
using TValorRetirada = TValorGrupo<TRetirada>;
using TValorEntrega = TValorGrupo<TEntrega>;
template <>
std::span<const TValorRetirada> ValoresGrupoPadrao<TRetirada>();
template <>
std::span<const TValorEntrega> ValoresGrupoPadrao<TEntrega>();
template <>
std::span<const TValorPag> ValoresGrupoPadrao<TpagCollectionItem>();
// Whether a payment carries the card group: a card or an instant payment (PIX, NT 2020.006) with the card's
// CNPJ or its kind of integration.
bool CartaoPag(const TpagCollectionItem &p);
template <>
std::span<const TValorIde> ValoresGrupoPadrao<TIde>();
// A referred model 1/1A invoice (refNF).
template <>
std::span<const TValorRefNF> ValoresGrupoPadrao<TRefNF>();
// A referred fiscal printer's receipt (refECF).
template <>
std::span<const TValorRefECF> ValoresGrupoPadrao<TRefECF>();
// A referred producer's invoice (refNFP).
template <>
std::span<const TValorRefNFP> ValoresGrupoPadrao<TRefNFP>();
// The keys of a reference (refNFe, refNFeSig; refCTe in part 1, which the TXT of 4.00 keeps in the record of
// the producer's invoice). Each reference is one kind, so the forms that write or read one kind take the rows of
// its member alone.
template <>
std::span<const TValorNFref> ValoresGrupoPadrao<TNFrefCollectionItem>();
// The tax office that issues a document on a taxpayer's behalf (avulsa).
template <>
std::span<const TValorAvulsa> ValoresGrupoPadrao<TAvulsa>();

// The rows of a group that hold the text member.
template <class G>
std::vector<TValorGrupo<G>> LinhasDoTexto(std::string G::*membro)
{
    std::vector<TValorGrupo<G>> linhas;
    for (const TValorGrupo<G> &c : ValoresGrupo<G>())
        if (c.texto == membro)
            linhas.push_back(c);
    return linhas;
}

// ----- the groups of an item, its totals of services and the transport (pcnNFeCamposItem.cpp) -----------------

using TValorISSQNtot = TValorGrupo<TISSQNtot>;
using TValorRetTransp = TValorGrupo<TretTransp>;
using TValorTransp = TValorGrupo<TTransp>;
using TValorTransporta = TValorGrupo<TTransporta>;
using TValorVeicTransp = TValorGrupo<TveicTransp>;
using TValorReboque = TValorGrupo<TreboqueCollectionItem>;
using TValorPIS = TValorGrupo<TPIS>;
using TValorPISST = TValorGrupo<TPISST>;
using TValorCOFINS = TValorGrupo<TCOFINS>;
using TValorCOFINSST = TValorGrupo<TCOFINSST>;
using TValorLacre = TValorGrupo<TLacresCollectionItem>;
using TValorProd = TValorGrupo<TProd>;

template <>
std::span<const TValorISSQNtot> ValoresGrupoPadrao<TISSQNtot>();
template <>
std::span<const TValorRetTransp> ValoresGrupoPadrao<TretTransp>();
// The transport's own elements (transp): the freight mode in part 0, before the carrier; after the trailers each
// later part holds one element with a TXT record of its own, named by its identifier (the wagon, the barge).
template <>
std::span<const TValorTransp> ValoresGrupoPadrao<TTransp>();
// The carrier (transporta): written only when something is filled.
template <>
std::span<const TValorTransporta> ValoresGrupoPadrao<TTransporta>();
// The vehicle (veicTransp) and a trailer (reboque): the same elements under identifiers of their own.
template <>
std::span<const TValorVeicTransp> ValoresGrupoPadrao<TveicTransp>();
template <>
std::span<const TValorReboque> ValoresGrupoPadrao<TreboqueCollectionItem>();
template <>
std::span<const TValorPIS> ValoresGrupoPadrao<TPIS>();
template <>
std::span<const TValorPISST> ValoresGrupoPadrao<TPISST>();
template <>
std::span<const TValorCOFINS> ValoresGrupoPadrao<TCOFINS>();
template <>
std::span<const TValorCOFINSST> ValoresGrupoPadrao<TCOFINSST>();
template <>
std::span<const TValorLacre> ValoresGrupoPadrao<TLacresCollectionItem>();
template <>
std::span<const TValorProd> ValoresGrupoPadrao<TProd>();

// ----- the product's repeated subgroups (pcnNFeCamposItem.cpp) ---------------------------------------------------
// The traceability of a batch (rastro, 4.00), a weapon (arma) and a presumed credit (gCred, 4.00; XML alone). The
// writer keeps when each is written and the limits of their counts.
using TValorRastro = TValorGrupo<TRastroCollectionItem>;
using TValorArma = TValorGrupo<TarmaCollectionItem>;
using TValorGCred = TValorGrupo<TgCredCollectionItem>;
// An addition of an import declaration (adi) and the export of an item (detExport; its exportInd is part 1).
using TValorAdi = TValorGrupo<TAdiCollectionItem>;
using TValorDI = TValorGrupo<TDICollectionItem>;
using TValorDetExport = TValorGrupo<TdetExportCollectionItem>;
// A medicine (med): its batch before 4.00, its health agency code from it.
using TValorMed = TValorGrupo<TmedCollectionItem>;
// The product of the authority's invoice form (infProdNFF) and the packaging of a farm product (infProdEmb), of the
// XML alone.
using TValorInfProdNFF = TValorGrupo<TinfProdNFF>;
using TValorInfProdEmb = TValorGrupo<TinfProdEmb>;
template <>
std::span<const TValorRastro> ValoresGrupoPadrao<TRastroCollectionItem>();
template <>
std::span<const TValorArma> ValoresGrupoPadrao<TarmaCollectionItem>();
template <>
std::span<const TValorGCred> ValoresGrupoPadrao<TgCredCollectionItem>();
template <>
std::span<const TValorAdi> ValoresGrupoPadrao<TAdiCollectionItem>();
template <>
std::span<const TValorDetExport> ValoresGrupoPadrao<TdetExportCollectionItem>();
// ----- the vehicle and the fuel of an item (pcnNFeCamposItem.cpp) -------------------------------------------------
using TValorVeicProd = TValorGrupo<TveicProd>;
template <>
std::span<const TValorVeicProd> ValoresGrupoPadrao<TveicProd>();
// The fuel's CIDE, pump readings and ICMS groups (ICMSComb, ICMSInter, ICMSCons).
using TValorCIDE = TValorGrupo<TCIDE>;
using TValorEncerrante = TValorGrupo<Tencerrante>;
using TValorICMSComb = TValorGrupo<TICMSComb>;
using TValorICMSInter = TValorGrupo<TICMSInter>;
using TValorICMSCons = TValorGrupo<TICMSCons>;
template <>
std::span<const TValorCIDE> ValoresGrupoPadrao<TCIDE>();
template <>
std::span<const TValorEncerrante> ValoresGrupoPadrao<Tencerrante>();
template <>
std::span<const TValorICMSComb> ValoresGrupoPadrao<TICMSComb>();
template <>
std::span<const TValorICMSInter> ValoresGrupoPadrao<TICMSInter>();
template <>
std::span<const TValorICMSCons> ValoresGrupoPadrao<TICMSCons>();
// An origin of the fuel (origComb).
using TValorOrigComb = TValorGrupo<TorigCombCollectionItem>;
template <>
std::span<const TValorOrigComb> ValoresGrupoPadrao<TorigCombCollectionItem>();
// The fuel (comb): the part 1 is the State of consumption, written where the writer's rule puts it, the part 2 the
// share of biodiesel after the pump readings.
using TValorComb = TValorGrupo<TComb>;
constexpr int kANPGLP = 210203001; // the ANP code of liquefied petroleum gas
template <>
std::span<const TValorComb> ValoresGrupoPadrao<TComb>();

// Whether a group has an element of the layout version that holds something.
template <class G>
bool AlgumPreenchido(const G &grupo, double versao)
{
    const auto linhas = ValoresGrupo<G>();
    return std::any_of(linhas.begin(), linhas.end(),
                       [&](const TValorGrupo<G> &c) { return NaVersao(c, versao) && Preenchido(c, grupo); });
}
template <>
std::span<const TValorInfProdNFF> ValoresGrupoPadrao<TinfProdNFF>();
template <>
std::span<const TValorInfProdEmb> ValoresGrupoPadrao<TinfProdEmb>();
template <>
std::span<const TValorMed> ValoresGrupoPadrao<TmedCollectionItem>();
// An import declaration (DI): the writer puts the AFRMM and the acquirer's CNPJ or CPF by hand.
template <>
std::span<const TValorDI> ValoresGrupoPadrao<TDICollectionItem>();
