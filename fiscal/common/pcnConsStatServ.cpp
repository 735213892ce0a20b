// pcnConsStatServ.cpp - service-status and batch-receipt messages.
#include "fiscal/common/pcnConsStatServ.h"

#include <limits>
#include <variant>

#include "base/ZOVaUtil.h"

namespace pcnMensagem
{
std::string CarimboArquivo()
{
    // In this mask nn stands for the minutes, because mm is already taken by the month. The stamp
    // ends at the seconds.
    return FormatDateTime("yyyymmddhhnnss", Now());
}

std::string Digitos(std::string_view s)
{
    return OnlyNumber(std::string(s));
}

std::string Texto(TLeitor &l, std::string_view tag)
{
    return l.rCampo(tcStr, tag).texto();
}

// A number past an int is refused as junk is, never cut to another number.
int Inteiro(TLeitor &l, std::string_view tag)
{
    const TValor v = l.rCampo(tcInt, tag);
    const auto *p = std::get_if<int64_t>(&v.dado());
    // No int64_t in the variant means the element gave no number. The result is then 0, which a
    // caller cannot tell from a written 0.
    if (!p)
        return 0;
    // The range is checked on the 64-bit value, before the cast could cut it: 2147483648 raises
    // here, and LerResposta turns that into a false result.
    if (*p < std::numeric_limits<int>::min() || *p > std::numeric_limits<int>::max())
        throw EZOVaLeitorException(l.ConteudoInvalido(tag, Texto(l, tag)));
    return int(*p);
}

TDateTime DataHora(TLeitor &l, std::string_view tag)
{
    const TValor v = l.rCampo(tcDatHor, tag);
    if (const auto *p = std::get_if<TDateTime>(&v.dado()))
        return *p;
    return TDateTime();
}

// An absent environment reads as production; a code that is neither of the two is refused, never read as one.
TpcnTipoAmbiente Ambiente(TLeitor &l)
{
    const std::string texto = Texto(l, "tpAmb");
    if (texto.empty())
        return taProducao;
    // The flag has to be looked at, because a failed StrToTpAmb still returns a member: the
    // table's first row, taProducao.
    bool ok = false;
    const TpcnTipoAmbiente t = StrToTpAmb(ok, texto);
    if (!ok)
        throw EZOVaLeitorException(l.ConteudoInvalido("tpAmb", texto));
    return t;
}
} // namespace pcnMensagem

using namespace pcnMensagem;

// ----- status -----------------------------------------------------------------------------------------------------

TConsStatServ::TConsStatServ(std::string versao, std::string nameSpace, std::string tagGrupo, bool gerarcUF)
    : fVersao(std::move(versao)), fNameSpace(std::move(nameSpace)), fTagGrupo(std::move(tagGrupo)), fGerarcUF(gerarcUF)
{}

bool TConsStatServ::GerarXML()
{
    // Output and alerts of an earlier call are dropped first, so the object can be written again
    // and the final count covers this call alone.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.Clear();
    Gerador.wGrupo("consStatServ" + fTagGrupo + " " + fNameSpace + " versao=\"" + fVersao + "\"");
    Gerador.wCampo(tcStr, "FP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    if (fGerarcUF)
        Gerador.wCampo(tcInt, "FP04", "cUF", 2, 2, 1, cUF, "Código do UF (Unidade da Federação)");
    Gerador.wCampo(tcStr, "FP05", "xServ", 6, 6, 1, "STATUS", "Descrição do serviço");
    // The closing name must repeat the opening one, tag group included but without the attributes.
    Gerador.wGrupo("/consStatServ" + fTagGrupo);
    return Gerador.ListaDeAlertas.Count() == 0;
}

std::string TConsStatServ::ObterNomeArquivo() const
{
    return CarimboArquivo() + "-ped-sta.xml";
}

bool TRetConsStatServ::LerXml()
{
    // The lambda runs after the shared fields are filled. If a read raises midway, the result is
    // false but the fields already set keep their new values.
    return LerResposta(Leitor, "retConsStatServ" + fTagGrupo, *this, [&] {
        cUF = Inteiro(Leitor, "cUF");
        dhRecbto = DataHora(Leitor, "dhRecbto");
        tMed = Inteiro(Leitor, "tMed");
        dhRetorno = DataHora(Leitor, "dhRetorno");
        xObs = Texto(Leitor, "xObs");
    });
}

// ----- batch receipt ----------------------------------------------------------------------------------------------

TConsReciDFe::TConsReciDFe(std::string versao, std::string nameSpace, std::string tagGrupo)
    : fVersao(std::move(versao)), fNameSpace(std::move(nameSpace)), fTagGrupo(std::move(tagGrupo))
{}

bool TConsReciDFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.Clear();
    Gerador.wGrupo("consReci" + fTagGrupo + " " + fNameSpace + " versao=\"" + fVersao + "\"");
    Gerador.wCampo(tcStr, "BP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    // Only the digits go out, the same text that ObterNomeArquivo puts in the file name, so
    // element and name agree however nRec was typed.
    Gerador.wCampo(tcEsp, "BP04", "nRec", 15, 15, 1, Digitos(nRec), "Numero do recibo");
    Gerador.wGrupo("/consReci" + fTagGrupo);
    return Gerador.ListaDeAlertas.Count() == 0;
}

std::string TConsReciDFe::ObterNomeArquivo() const
{
    return Digitos(nRec) + "-ped-rec.xml";
}

bool TRetConsReciDFe::LerXML()
{
    return LerResposta(Leitor, "retConsReci" + fTagGrupo, *this, [&] {
        nRec = Texto(Leitor, "nRec");
        cUF = Inteiro(Leitor, "cUF");
        cMsg = Inteiro(Leitor, "cMsg");
        xMsg = Texto(Leitor, "xMsg");
        // This return leaves only the lambda: LerXML still gives true, and ProtDFe stays as it
        // was.
        if (cStat != 104)
            return;
        // Occurrences are counted from 1, and the first empty extraction ends the list.
        for (int i = 1;; ++i)
        {
            const std::string prot = Leitor.rExtrai(1, "prot" + fTagGrupo, "", i);
            if (prot.empty())
                break;
            auto &item = ProtDFe.New();
            // The raw element is kept before its content is looked at, so a protocol without
            // infProt still has an entry, with its XML and default fields.
            item.XMLprotDFe = prot;
            if (Leitor.rExtrai(2, "infProt").empty())
                continue;
            item.Id = Leitor.rAtributo("Id").texto();
            // A bad code in one protocol raises and makes the whole read false, yet the items
            // added so far stay in ProtDFe, this one included.
            item.tpAmb = Ambiente(Leitor);
            item.verAplic = Texto(Leitor, "verAplic");
            item.chDFe = Texto(Leitor, "ch" + fTagGrupo);
            item.dhRecbto = DataHora(Leitor, "dhRecbto");
            item.nProt = Texto(Leitor, "nProt");
            item.digVal = Texto(Leitor, "digVal");
            item.cStat = Inteiro(Leitor, "cStat");
            item.xMotivo = Texto(Leitor, "xMotivo");
            item.cMSg = Inteiro(Leitor, "cMsg");
            item.xMsg = Texto(Leitor, "xMsg");
        }
    });
}
