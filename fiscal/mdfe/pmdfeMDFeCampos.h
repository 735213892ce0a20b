// pmdfeMDFeCampos.h - the MDF-e groups of plain values, one row per element, as the NF-e's rows do: the
// identification (ide) with its loading cities and route, the issuer (emit) and its address, the air modal
// (aereo), the road modal's vehicles, owners, drivers, CIOTs, contractors and payments (rodo), the ship (aquav), the
// train (ferrov/trem), its wagons (vag), the unloading cities and their documents (infDoc) with transport and load
// units and dangerous goods, the insurance (seg), the predominant product (prodPred) with its loading and unloading
// places (infLotacao), the totals (tot), the authorised download parties (autXML), the additional data (infAdic),
// the technical manager (infRespTec), the request for a fiscal note (infSolicNFF), and the details of the events
// (cancellation, closing, driver and DF-e inclusion, payment).
//
// A row gives the element once for every form: the XML writer takes its identifier, kind, size, occurrence,
// description, the layouts that have it, when it is written, its text's form and its check; the XML reader the
// element; the INI the element or its own key, the place of the key in the section, the value read for a missing
// key, and whether the INI carries it at all. Adding an element to one of these groups is adding its row.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/pmdfeEventoMDFe.h"
#include "fiscal/mdfe/pmdfeMDFe.h"

namespace pmdfe
{

enum TTipoCampoMDFe
{
    tcmTexto,
    tcmInteiro,
    tcmDecimal,
    tcmData,         // yyyy-mm-dd
    tcmDataHora,     // yyyy-mm-ddThh:nn:ss
    tcmDataHoraFuso, // with the offset of the time zone (the later layout)
    tcmCodigo,       // a code through the conversions of pmdfeConversaoMDFe
    tcmInteiroTexto, // a text member written as the whole number it holds (the model "58")
    tcmCNPJCPF       // a CNPJ or a CPF in one text, by its size
};

// How the INI carries a row.
enum TModoIniMDFe
{
    mimLidoGravado,
    mimSoLido,    // read, never written
    mimSoGravado, // written, never read by the rows (the form reads it by hand, from other keys too)
    mimSeTiver,   // written only when it holds a value, so older exports stay as they were
    mimNenhum     // not in the INI (another row of the same key carries it)
};

// A code element: the member's text, and the member put from a text (the conversion's first code for none).
template <class G>
struct TCodigoMDFe
{
    std::string (*texto)(const G &) = nullptr;
    void (*ler)(G &, std::string_view) = nullptr;
};

// The code row of member M, converted by Para and De. A code its table does not know is refused, never read as
// the table's first member.
template <class G, auto M, auto Para, auto De>
TCodigoMDFe<G> CodigoMDFe()
{
    return {[](const G &g) { return Para(g.*M); },
            [](G &g, std::string_view t) {
                bool ok = false;
                g.*M = De(ok, t);
                if (!ok && t.find_first_not_of(" \t\r\n") != std::string_view::npos)
                    throw EZOVaLeitorException("código desconhecido");
            }};
}

template <class G>
struct TCampoMDFe
{
    std::string_view tag;
    std::string_view ID;
    std::string_view descricao;
    TTipoCampoMDFe tipo = tcmTexto;
    int16_t minimo = 0;
    int16_t maximo = 0;
    int16_t ocorrencias = 0; // 1: written also when empty or zero
    std::string G::*texto = nullptr;
    int G::*inteiro = nullptr;
    double G::*decimal = nullptr;
    bool G::*informado =
        nullptr; // of a number the layout lets out: it stood in the document read, so even 0 is written
    TDateTime G::*data = nullptr; // a date or date-time kind
    TCodigoMDFe<G> codigo = {};
    int casas = 2;    // the decimals of a decimal element (2, 3, 4 or 6)
    double desde = 0; // the first layout version that has it
    double ate = 0;   // the first layout version that no longer has it (0: every later one)
    int ordemINI = 0; // the place of its key in the INI section (0: the row's own place)
    TModoIniMDFe modoINI = mimLidoGravado;
    const char *padraoINI = "";                         // what the INI reader takes for a missing key
    std::string_view chaveINI = {};                     // the INI key, when not the tag
    bool (*quando)(const G &) = nullptr;                // written only when it answers true
    std::string (*formato)(std::string_view) = nullptr; // the text as the XML has it (digits only)
    bool (*valido)(const G &) = nullptr;                // false: the writer's alert "Conteúdo inválido"
    // Why the XML reader refuses the element's text where the schema's pattern would let it through (a key's check
    // digit, a state outside the table); nullptr when it reads it.
    const char *(*recusa)(std::string_view) = nullptr;
    TCodigoMDFe<G> codigoINI = {};  // the INI's own text and reading of a code, when not the XML's
    int parte = 0;                  // the run of the group's elements it stands in, where other elements come between
    std::string_view IDCPF = {};    // of a CNPJ or CPF: the CPF's identifier
    std::string_view IDAlerta = {}; // the identifier of its "Conteúdo inválido" alert, when not its own
    // The identifiers where the group stands a second time, under another parent (the trailer's owner).
    std::string_view ID2 = {};
    std::string_view IDCPF2 = {};
};

template <class G>
std::string_view ChaveIni(const TCampoMDFe<G> &c)
{
    return c.chaveINI.empty() ? c.tag : c.chaveINI;
}

template <class G>
bool NaVersao(const TCampoMDFe<G> &c, double versao)
{
    return versao >= c.desde && (c.ate == 0 || versao < c.ate);
}

// The rows of a group, in the order of the layout. Tests put rows in and take them out again.
template <class G>
std::vector<TCampoMDFe<G>> &CamposMDFe();
template <>
std::vector<TCampoMDFe<Taereo>> &CamposMDFe<Taereo>();
template <>
std::vector<TCampoMDFe<Taquav>> &CamposMDFe<Taquav>();
template <>
std::vector<TCampoMDFe<Tferrov>> &CamposMDFe<Tferrov>();
template <>
std::vector<TCampoMDFe<TvagCollectionItem>> &CamposMDFe<TvagCollectionItem>();
template <>
std::vector<TCampoMDFe<Ttot>> &CamposMDFe<Ttot>();
template <>
std::vector<TCampoMDFe<TprodPred>> &CamposMDFe<TprodPred>();
template <>
std::vector<TCampoMDFe<TinfAdic>> &CamposMDFe<TinfAdic>();
template <>
std::vector<TCampoMDFe<TIde>> &CamposMDFe<TIde>();
template <>
std::vector<TCampoMDFe<TinfMunCarregaCollectionItem>> &CamposMDFe<TinfMunCarregaCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfPercursoCollectionItem>> &CamposMDFe<TinfPercursoCollectionItem>();
template <>
std::vector<TCampoMDFe<Temit>> &CamposMDFe<Temit>();
template <>
std::vector<TCampoMDFe<TenderEmit>> &CamposMDFe<TenderEmit>();
template <>
std::vector<TCampoMDFe<TinfMunDescargaCollectionItem>> &CamposMDFe<TinfMunDescargaCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfCTeCollectionItem>> &CamposMDFe<TinfCTeCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfCTCollectionItem>> &CamposMDFe<TinfCTCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfNFeCollectionItem>> &CamposMDFe<TinfNFeCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfNFCollectionItem>> &CamposMDFe<TinfNFCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfMDFeTranspCollectionItem>> &CamposMDFe<TinfMDFeTranspCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfUnidTranspCollectionItem>> &CamposMDFe<TinfUnidTranspCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfUnidCargaCollectionItem>> &CamposMDFe<TinfUnidCargaCollectionItem>();
template <>
std::vector<TCampoMDFe<TPeriCollectionItem>> &CamposMDFe<TPeriCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfEntregaParcial>> &CamposMDFe<TinfEntregaParcial>();
template <>
std::vector<TCampoMDFe<TveicTracao>> &CamposMDFe<TveicTracao>();
template <>
std::vector<TCampoMDFe<TveicReboqueCollectionItem>> &CamposMDFe<TveicReboqueCollectionItem>();
template <>
std::vector<TCampoMDFe<Tprop>> &CamposMDFe<Tprop>();
template <>
std::vector<TCampoMDFe<TcondutorCollectionItem>> &CamposMDFe<TcondutorCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfCIOTCollectionItem>> &CamposMDFe<TinfCIOTCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfContratanteCollectionItem>> &CamposMDFe<TinfContratanteCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfPagCollectionItem>> &CamposMDFe<TinfPagCollectionItem>();
template <>
std::vector<TCampoMDFe<TCompCollectionItem>> &CamposMDFe<TCompCollectionItem>();
template <>
std::vector<TCampoMDFe<TInfPrazoCollectionItem>> &CamposMDFe<TInfPrazoCollectionItem>();
template <>
std::vector<TCampoMDFe<TSegCollectionItem>> &CamposMDFe<TSegCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfLocal>> &CamposMDFe<TinfLocal>();
template <>
std::vector<TCampoMDFe<TautXMLCollectionItem>> &CamposMDFe<TautXMLCollectionItem>();
template <>
std::vector<TCampoMDFe<TinfRespTec>> &CamposMDFe<TinfRespTec>();
template <>
std::vector<TCampoMDFe<TinfContrato>> &CamposMDFe<TinfContrato>();
template <>
std::vector<TCampoMDFe<TinfSolicNFF>> &CamposMDFe<TinfSolicNFF>();
// The event details: parte is the detail group (TEventoDetalheMDFe).
template <>
std::vector<TCampoMDFe<TDetEvento>> &CamposMDFe<TDetEvento>();
template <>
std::vector<TCampoMDFe<TInfDocCollectionItem>> &CamposMDFe<TInfDocCollectionItem>();
template <>
std::vector<TCampoMDFe<TInfViagens>> &CamposMDFe<TInfViagens>();

// The detail groups of the events, the runs of the event detail rows.
enum TEventoDetalheMDFe
{
    edmCancelamento = 1,
    edmEncerramento,
    edmInclusaoCondutor,
    edmInclusaoDFe,
    edmPagamento
};

// The elements of a group by its rows into the generator, for the layout version given: of one run of them
// (parte >= 0), under the second identifiers (segundo); fuso gives the text of a date-time with its offset.
template <class G, class F>
void GerarCamposMDFe(TGerador &g, const G &v, double versao, int parte, bool segundo, F fuso)
{
    for (const TCampoMDFe<G> &c : CamposMDFe<G>())
    {
        if (!NaVersao(c, versao) || (parte >= 0 && c.parte != parte) || (c.quando && !c.quando(v)))
            continue;
        const std::string_view id = segundo && !c.ID2.empty() ? c.ID2 : c.ID;
        const int ocorrencias = c.informado && v.*c.informado ? 1 : c.ocorrencias;
        const auto campo = [&](TpcnTipoCampo tipo, const TValor &valor) {
            g.wCampo(tipo, id, c.tag, c.minimo, c.maximo, ocorrencias, valor, c.descricao);
        };
        switch (c.tipo)
        {
        case tcmTexto: campo(tcStr, c.formato ? c.formato(v.*c.texto) : v.*c.texto); break;
        case tcmInteiro: campo(tcInt, v.*c.inteiro); break;
        case tcmDecimal:
            campo(c.casas == 3 ? tcDe3 : c.casas == 4 ? tcDe4 : c.casas == 6 ? tcDe6 : tcDe2, v.*c.decimal);
            break;
        case tcmData: campo(tcDat, v.*c.data); break;
        case tcmDataHora: campo(tcDatHor, v.*c.data); break;
        case tcmDataHoraFuso: campo(tcStr, fuso(v.*c.data)); break;
        case tcmCodigo: campo(tcStr, c.codigo.texto(v)); break;
        case tcmInteiroTexto: campo(tcInt, StrToIntDef(v.*c.texto, 0)); break;
        case tcmCNPJCPF:
            g.wCampoCNPJCPF(id, segundo && !c.IDCPF2.empty() ? c.IDCPF2 : c.IDCPF, v.*c.texto, c.ocorrencias == 1);
            break;
        }
        if (c.valido && !c.valido(v))
            g.wAlerta(c.IDAlerta.empty() ? id : c.IDAlerta, c.tag, c.descricao, "Conteúdo inválido");
    }
}

// The rows of a group in the order of their INI keys.
template <class G>
std::vector<const TCampoMDFe<G> *> CamposNaOrdemIni()
{
    std::vector<const TCampoMDFe<G> *> r;
    const auto &campos = CamposMDFe<G>();
    for (const auto &c : campos)
        r.push_back(&c);
    const auto lugar = [&](const TCampoMDFe<G> *c) {
        return c->ordemINI != 0 ? c->ordemINI : int(c - campos.data()) + 1;
    };
    std::stable_sort(r.begin(), r.end(), [&](const auto *a, const auto *b) { return lugar(a) < lugar(b); });
    return r;
}

} // namespace pmdfe
