// ZOVaMDFeIni.cpp - the manifest and event INI forms over the common in-memory INI.
#include "fiscal/mdfe/ZOVaMDFeIni.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnLeitor.h"
#include "fiscal/mdfe/ZOVaMDFe.h"
#include "fiscal/mdfe/ZOVaMDFeManifestos.h"
#include "fiscal/mdfe/pmdfeMDFeCampos.h"

namespace pmdfe
{

namespace
{
// Turns a manifest into INI text and back, and reads a batch of events from such text. On the way
// in, CarregarTextoIniMDFe settles whether it was given text or a file name, TLeituraIni parses
// the result, and the Ler functions fill the objects section by section. On the way out, the
// Gravar functions put their sections into TEscritaIni, which joins them into one text. Both
// directions build numbered section names with Sec and take plain fields from the CamposMDFe rows,
// so name, digit count and key must agree between a reader and its writer.
const std::string kFim = "FIM";

// The section name: the fixed name and each number with its count of digits.
std::string Sec(const std::string &nome, std::initializer_list<std::pair<size_t, int>> numeros)
{
    // Each number is padded with zeros to its own width: "Comp" with {1, 3} and {12, 3} gives
    // Comp001012. The width is a minimum, so number 10 at width 1 is written as 10 and not cut.
    std::string r = nome;
    for (const auto &[n, digitos] : numeros)
    {
        char b[16];
        std::snprintf(b, sizeof b, "%0*zu", digitos, n);
        r += b;
    }
    return r;
}

// Every \x and two hexadecimal digits becomes the character of that code (from 0x80 as Latin-1, kept as UTF-8).
std::string Desescapar(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // The backslash, the x and both digits must lie inside the text, so a sequence cut off at
        // the end stays as it is. In \xE9 the digits give code 233, which is added as the two
        // UTF-8 bytes of é, and i then skips the three characters used up.
        if (s[i] == '\\' && i + 3 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) && std::isxdigit(static_cast<unsigned char>(s[i + 3])))
        {
            const char c = char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            r += Latin1ToUTF8(std::string_view(&c, 1));
            i += 3;
        }
        else
            r += s[i];
    }
    return r;
}

std::string DecimalTexto(double d)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.15g", d);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// A zero date stands for no date and is written as an empty value, which the reader's Data takes
// back as a zero date.
std::string DataTexto(TDateTime d)
{
    return d.value() == 0 ? std::string() : DateToStr(d);
}

// Read access to one INI text, parsed once in the constructor and not changed afterwards. The
// readers below ask it by section and key; it supplies defaults for what is absent and refuses
// malformed numbers and dates, naming the section and key.
class TLeituraIni
{
public:
    explicit TLeituraIni(const std::string &texto)
    {
        std::vector<std::string> linhas;
        std::istringstream in(texto);
        for (std::string l; std::getline(in, l);)
            linhas.push_back(l);
        try
        {
            FIni.SetStrings(linhas);
        }
        catch (const EZOVaDFeException &e)
        {
            // The common INI raises the base type; the same text is raised again as the MDF-e
            // type, so callers can catch that one class for a text that does not parse.
            throw EZOVaMDFeException(e.what());
        }
    }

    bool Secao(const std::string &s) const { return FIni.SectionExists(s); }
    bool Tem(const std::string &s, const std::string &k) const { return FIni.ValueExists(s, k); }
    std::string Str(const std::string &s, const std::string &k, const std::string &padrao = "") const
    {
        return FIni.ReadString(s, k, padrao);
    }
    // The loop key's value; a missing key reads as "FIM" and ends the loop, as an empty value does when asked.
    bool Continua(const std::string &s, const std::string &k, bool naoVazio = false) const
    {
        // A list ends at its first missing number, so sections must be numbered without gaps:
        // infCIOT001 followed by infCIOT003 gives one item. A text may also end a list itself by
        // giving the loop key the value FIM.
        const std::string v = Str(s, k, kFim);
        return v != kFim && !(naoVazio && v.empty());
    }
    // Numbers are read as strictly as the XML's: an absent or empty key takes the default, a value that is no
    // number ("1.000,50", "1E3") is refused with its key, never read as 0.
    int Int(const std::string &s, const std::string &k, int padrao = 0) const
    {
        const std::string v = Trim(Str(s, k));
        if (v.empty())
            return padrao;
        if (const std::optional<int> n = InteiroDeTexto(v))
            return *n;
        throw EZOVaMDFeException("\"" + v + "\" não é um número inteiro (seção [" + s + "], chave " + k + ").");
    }
    double Dec(const std::string &s, const std::string &k) const
    {
        const std::string v = Trim(Str(s, k));
        if (v.empty())
            return 0;
        if (!TextoDecimal(v))
            throw EZOVaMDFeException("\"" + v + "\" não é um número decimal (seção [" + s + "], chave " + k + ").");
        // strtod expects a point in the C locale, so a comma in the accepted value is replaced
        // first: 12,50 gives 12.5.
        return std::strtod(StringReplace(v, ",", ".").c_str(), nullptr);
    }
    TDateTime Data(const std::string &s, const std::string &k) const
    {
        std::string v = Trim(Str(s, k));
        // A lone 0 counts as no date, just like an absent or empty key.
        if (v.empty() || v == "0")
            return TDateTime();
        // Dates written with hyphens are accepted by turning them into slashes before the
        // conversion: 15-03-2024 is tried as 15/03/2024.
        std::replace(v.begin(), v.end(), '-', '/');
        if (const auto d = TryStrToDateTime(v))
            return *d;
        throw EZOVaMDFeException("\"" + v + "\" não é uma data válida (seção [" + s + "], chave " + k + ").");
    }
    // Reads a code through its converter. The converter's ok flag is not passed on, so unlike Int
    // and Dec this raises nothing for an unknown code; the result is then whatever the converter
    // returns.
    template <class E>
    E Enum(const std::string &s, const std::string &k, const std::string &padrao,
           E (*conv)(bool &, std::string_view)) const
    {
        bool ok = false;
        return conv(ok, Str(s, k, padrao));
    }

private:
    TMemIniFile FIni;
};

// The elements of a group of plain values, by its rows, from the section.
template <class G>
void LerCamposIni(const TLeituraIni &ini, const std::string &s, G &v)
{
    // Each row joins a key to a member of G by a member pointer. Every row that is not skipped
    // assigns its member, so an absent key overwrites what was there with a default. A caller that
    // wants another default for such a field must set it after this call.
    for (const TCampoMDFe<G> &c : CamposMDFe<G>())
    {
        // Rows marked mimSoGravado belong to the writer alone, as those marked mimSoLido belong to
        // this reader.
        if (c.modoINI == mimNenhum || c.modoINI == mimSoGravado)
            continue;
        const std::string k(ChaveIni(c));
        // Texts, codes and whole numbers fall back on the default of the row; decimals and dates
        // take none from it and become 0 or the zero date.
        switch (c.tipo)
        {
        case tcmTexto: v.*c.texto = ini.Str(s, k, c.padraoINI); break;
        case tcmInteiro: v.*c.inteiro = ini.Int(s, k, StrToIntDef(c.padraoINI, 0)); break;
        case tcmDecimal: v.*c.decimal = ini.Dec(s, k); break;
        case tcmData:
        case tcmDataHora:
        case tcmDataHoraFuso: v.*c.data = ini.Data(s, k); break;
        // A row may carry a converter just for the INI; without one the general converter in
        // codigo is used. GravarCamposIni chooses in the same way, and the two must stay in step
        // or a written code would not read back.
        case tcmCodigo: (c.codigoINI.ler ? c.codigoINI.ler : c.codigo.ler)(v, ini.Str(s, k, c.padraoINI)); break;
        case tcmInteiroTexto:
        case tcmCNPJCPF: v.*c.texto = ini.Str(s, k, c.padraoINI); break;
        }
    }
}

// The payment groups, shared by the road modal and the payment event.
void LerInfPag(const TLeituraIni &ini, TinfPagCollection &lista)
{
    // Without infPag001 there are no payments, and the list is left as it was.
    if (!ini.Secao(Sec("infPag", {{1, 3}})))
        return;
    for (size_t i = 1;; ++i)
    {
        const std::string s = Sec("infPag", {{i, 3}});
        // The loop goes by the presence of either key, not by its value, because a payer is
        // identified by one or the other.
        if (!ini.Tem(s, "CNPJCPF") && !ini.Tem(s, "idEstrangeiro"))
            break;
        auto &p = lista.New();
        LerCamposIni(ini, s, p);
        // A foreign identification takes precedence: CNPJCPF is read only when idEstrangeiro is
        // empty.
        if (p.idEstrangeiro.empty())
            p.CNPJCPF = ini.Str(s, "CNPJCPF");
        for (size_t j = 1;; ++j)
        {
            // The section carries the payment's number and then the component's: Comp002001 is the
            // first component of the second payment. The instalments below are numbered in the
            // same way.
            const std::string c = Sec("Comp", {{i, 3}, {j, 3}});
            if (!ini.Continua(c, "vComp"))
                break;
            LerCamposIni(ini, c, p.Comp.New());
        }
        // Instalments are read only for a payment in instalments; for any other kind, infPrazo
        // sections in the text are ignored.
        if (p.indPag == TIndPag::ipPrazo)
            for (size_t j = 1;; ++j)
            {
                const std::string c = Sec("infPrazo", {{i, 3}, {j, 3}});
                if (!ini.Continua(c, "vParcela"))
                    break;
                LerCamposIni(ini, c, p.infPrazo.New());
            }
        const std::string b = Sec("infBanc", {{i, 3}});
        if (ini.Secao(b))
        {
            p.infBanc.CNPJIPEF = ini.Str(b, "CNPJIPEF");
            // The three ways of naming the bank exclude each other, in this order: CNPJIPEF, then
            // PIX, then bank and branch. A text that fills both CNPJIPEF and PIX keeps only
            // CNPJIPEF.
            p.infBanc.PIX = p.infBanc.CNPJIPEF.empty() ? ini.Str(b, "PIX") : std::string();
            if (p.infBanc.CNPJIPEF.empty() && p.infBanc.PIX.empty())
            {
                p.infBanc.codBanco = ini.Str(b, "codBanco");
                p.infBanc.codAgencia = ini.Str(b, "codAgencia");
            }
        }
    }
}

// The owner, in its vehicle's section.
void LerProp(const TLeituraIni &ini, const std::string &s, Tprop &p)
{
    // Vehicle and owner share one section, so the section's existence says nothing about an owner.
    // A filled CNPJCPF decides; without it the owner is left untouched.
    if (!ini.Str(s, "CNPJCPF").empty())
        LerCamposIni(ini, s, p);
}

void LerInfANTT(const TLeituraIni &ini, TinfANTT &a)
{
    for (size_t i = 1;; ++i)
    {
        const std::string s = Sec("infCIOT", {{i, 3}});
        if (!ini.Continua(s, "CNPJCPF"))
            break;
        LerCamposIni(ini, s, a.infCIOT.New());
    }
    // The numbered sections valePed001, valePed002 and so on each hold one toll voucher, while the
    // plain section valePed, read after the loop, holds the one category that applies to the whole
    // group.
    for (size_t i = 1;; ++i)
    {
        const std::string s = Sec("valePed", {{i, 3}});
        if (!ini.Continua(s, "CNPJForn"))
            break;
        auto &d = a.valePed.disp.New();
        d.CNPJForn = ini.Str(s, "CNPJForn");
        d.CNPJPg = ini.Str(s, "CNPJPg");
        d.nCompra = ini.Str(s, "nCompra");
        d.vValePed = ini.Dec(s, "vValePed");
        d.tpValePed = ini.Str(s, "tpValePed");
    }
    a.valePed.categCombVeic = ini.Str("valePed", "categCombVeic");
    for (size_t i = 1;; ++i)
    {
        const std::string s = Sec("infContratante", {{i, 3}});
        // As with payments, either key keeps the list going, so a contractor known only by
        // idEstrangeiro is not taken for the end.
        if (!ini.Tem(s, "CNPJCPF") && !ini.Tem(s, "idEstrangeiro"))
            break;
        auto &c = a.infContratante.New();
        LerCamposIni(ini, s, c);
        // The contract takes its contractor's number: infContrato002 belongs to infContratante002.
        // It is optional, and its absence does not end the list.
        const std::string contrato = Sec("infContrato", {{i, 3}});
        if (ini.Secao(contrato))
            LerCamposIni(ini, contrato, c.infContrato);
    }
    LerInfPag(ini, a.infPag);
}

void LerRodo(const TLeituraIni &ini, Trodo &r)
{
    r.codAgPorto = ini.Str("Rodo", "codAgPorto");
    const std::string rntrc = ini.Str("infANTT", "RNTRC");
    // The group is read when RNTRC has a value or when the first CIOT, toll voucher or contractor
    // section exists. LerInfANTT also reads the payments, so they come under this same condition.
    if (!rntrc.empty() || ini.Secao("infCIOT001") || ini.Secao("valePed001") || ini.Secao("infContratante001"))
    {
        r.infANTT.RNTRC = rntrc;
        LerInfANTT(ini, r.infANTT);
    }

    const std::string v = "veicTracao";
    TveicTracao &t = r.veicTracao;
    // The plate decides whether there is a towing vehicle. The drivers below are stored inside
    // veicTracao but read without regard to the plate.
    if (!ini.Str(v, "placa").empty())
    {
        LerCamposIni(ini, v, t);
        LerProp(ini, v, t.prop);
    }
    for (size_t i = 1;; ++i)
    {
        const std::string s = Sec("moto", {{i, 3}});
        if (!ini.Continua(s, "xNome"))
            break;
        LerCamposIni(ini, s, t.condutor.New());
    }
    for (size_t i = 1;; ++i)
    {
        // Trailers are numbered with two digits, reboque01 and not reboque001; GravarRodo uses the
        // same width.
        const std::string s = Sec("reboque", {{i, 2}});
        if (!ini.Continua(s, "placa"))
            break;
        auto &b = r.veicReboque.New();
        LerCamposIni(ini, s, b);
        LerProp(ini, s, b.prop);
    }
    for (size_t i = 1;; ++i)
    {
        const std::string s = Sec("lacRodo", {{i, 3}});
        if (!ini.Continua(s, "nLacre"))
            break;
        r.lacRodo.New().nLacre = ini.Str(s, "nLacre");
    }
}

void LerAereo(const TLeituraIni &ini, Taereo &a)
{
    const std::string s = "aereo";
    const std::string nac = ini.Str(s, "nac", "0");
    // The group counts as absent when nac is missing, empty or 0, and then none of its other keys
    // is looked at.
    if (nac == "0" || nac.empty())
        return;
    LerCamposIni(ini, s, a);
}

void LerAquav(const TLeituraIni &ini, Taquav &a)
{
    const std::string s = "aquav";
    a.CNPJAgeNav = ini.Str(s, "CNPJAgeNav");
    a.irin = ini.Str(s, "irin");
    // At least one of these two must have a value for the rest to be read. Both are fetched before
    // the test, since they are what it rests on.
    if (a.CNPJAgeNav.empty() && a.irin.empty())
        return;
    LerCamposIni(ini, s, a);
    for (size_t i = 1;; ++i)
    {
        // Terminals are numbered without padding: infTermCarreg1, and the tenth is
        // infTermCarreg10. The tows further down use two digits and the empty units three, and
        // GravarModal repeats each of these widths.
        const std::string t = Sec("infTermCarreg", {{i, 1}});
        if (!ini.Continua(t, "cTermCarreg"))
            break;
        auto &x = a.infTermCarreg.New();
        x.cTermCarreg = ini.Str(t, "cTermCarreg");
        x.xTermCarreg = ini.Str(t, "xTermCarreg");
    }
    for (size_t i = 1;; ++i)
    {
        const std::string t = Sec("infTermDescarreg", {{i, 1}});
        if (!ini.Continua(t, "cTermDescarreg"))
            break;
        auto &x = a.infTermDescarreg.New();
        x.cTermDescarreg = ini.Str(t, "cTermDescarreg");
        x.xTermDescarreg = ini.Str(t, "xTermDescarreg");
    }
    for (size_t i = 1;; ++i)
    {
        const std::string t = Sec("infEmbComb", {{i, 2}});
        if (!ini.Continua(t, "cEmbComb"))
            break;
        auto &x = a.infEmbComb.New();
        x.cEmbComb = ini.Str(t, "cEmbComb");
        x.xBalsa = ini.Str(t, "xBalsa");
    }
    for (size_t i = 1;; ++i)
    {
        const std::string t = Sec("infUnidCargaVazia", {{i, 3}});
        if (!ini.Continua(t, "idUnidCargaVazia"))
            break;
        auto &x = a.infUnidCargaVazia.New();
        x.idUnidCargaVazia = ini.Str(t, "idUnidCargaVazia");
        // A unit given without a type is converted from code 1; the empty transport units below do
        // the same.
        x.tpUnidCargaVazia = ini.Enum(t, "tpUnidCargaVazia", "1", StrToUnidCarga);
    }
    for (size_t i = 1;; ++i)
    {
        const std::string t = Sec("infUnidTranspVazia", {{i, 3}});
        if (!ini.Continua(t, "idUnidTranspVazia"))
            break;
        auto &x = a.infUnidTranspVazia.New();
        x.idUnidTranspVazia = ini.Str(t, "idUnidTranspVazia");
        x.tpUnidTranspVazia = ini.Enum(t, "tpUnidTranspVazia", "1", StrToUnidTransp);
    }
}

void LerFerrov(const TLeituraIni &ini, Tferrov &f)
{
    const std::string s = "ferrov";
    f.xPref = ini.Str(s, "xPref");
    // Without xPref the whole rail group is skipped, including any vag sections in the text.
    if (f.xPref.empty())
        return;
    LerCamposIni(ini, s, f);
    for (size_t i = 1;; ++i)
    {
        const std::string t = Sec("vag", {{i, 3}});
        // The list of wagons is carried by serie, so every wagon needs that key, even if its value
        // is empty.
        if (!ini.Continua(t, "serie"))
            break;
        LerCamposIni(ini, t, f.vag.New());
    }
}

// The dangerous goods and transport units of one document (city m, document d).
void LerSubgrupos(const TLeituraIni &ini, size_t m, size_t d, TPeriCTeCollection &peri,
                  TinfUnidTranspCTeCollection &unidades)
{
    // Each level adds its own number to those of its parents, beginning with city and document. So
    // lacUnidCarga001002001001003 is the third seal of the first cargo unit in the first transport
    // unit of document 2 in city 1.
    for (size_t p = 1;; ++p)
    {
        const std::string s = Sec("peri", {{m, 3}, {d, 3}, {p, 3}});
        if (!ini.Continua(s, "nONU"))
            break;
        LerCamposIni(ini, s, peri.New());
    }
    for (size_t u = 1;; ++u)
    {
        const std::string s = Sec("infUnidTransp", {{m, 3}, {d, 3}, {u, 3}});
        if (!ini.Continua(s, "idUnidTransp"))
            break;
        // The item is created in the list first and filled through the reference, so its seals and
        // cargo units go straight into their place.
        auto &x = unidades.New();
        LerCamposIni(ini, s, x);
        for (size_t l = 1;; ++l)
        {
            const std::string t = Sec("lacUnidTransp", {{m, 3}, {d, 3}, {u, 3}, {l, 3}});
            if (!ini.Continua(t, "nLacre"))
                break;
            x.lacUnidTransp.New().nLacre = ini.Str(t, "nLacre");
        }
        for (size_t c = 1;; ++c)
        {
            const std::string t = Sec("infUnidCarga", {{m, 3}, {d, 3}, {u, 3}, {c, 3}});
            if (!ini.Continua(t, "idUnidCarga"))
                break;
            auto &y = x.infUnidCarga.New();
            LerCamposIni(ini, t, y);
            for (size_t l = 1;; ++l)
            {
                const std::string v = Sec("lacUnidCarga", {{m, 3}, {d, 3}, {u, 3}, {c, 3}, {l, 3}});
                if (!ini.Continua(v, "nLacre"))
                    break;
                y.lacUnidCarga.New().nLacre = ini.Str(v, "nLacre");
            }
        }
    }
}

// The documents of one kind of city m, each section keyed by its access key, with their subgroups.
template <class D, class F>
void LerDocumentosIni(const TLeituraIni &ini, const char *nome, const char *chave, size_t m, TZOVaObjectList<D> &l,
                      F subgrupos)
{
    for (size_t d = 1;; ++d)
    {
        const std::string t = Sec(nome, {{m, 3}, {d, 3}});
        if (!ini.Continua(t, chave))
            break;
        auto &x = l.New();
        LerCamposIni(ini, t, x);
        // The callback gets the number as well as the item, because the names of the subgroup
        // sections contain both city and document: the second CT-e of city 1 is infCTe001002, and
        // its first dangerous good is peri001002001.
        subgrupos(d, x);
    }
}

void LerDocumentos(const TLeituraIni &ini, TinfDoc &doc)
{
    for (size_t m = 1;; ++m)
    {
        const std::string s = Sec("DESC", {{m, 3}});
        // An empty city name ends the list here, unlike the document lists, where an empty key
        // value goes on.
        if (!ini.Continua(s, "xMunDescarga", true))
            break;
        auto &md = doc.infMunDescarga.New();
        LerCamposIni(ini, s, md);
        LerDocumentosIni(ini, "infCTe", "chCTe", m, md.infCTe, [&](size_t d, TinfCTeCollectionItem &x) {
            // Only the CT-e has a partial delivery. It shares the document's two numbers and is
            // read only when its section exists.
            const std::string e = Sec("infEntregaParcial", {{m, 3}, {d, 3}});
            if (ini.Secao(e))
                LerCamposIni(ini, e, x.infEntregaParcial);
            LerSubgrupos(ini, m, d, x.peri, x.infUnidTransp);
        });
        LerDocumentosIni(ini, "infNFe", "chNFe", m, md.infNFe,
                         [&](size_t d, TinfNFeCollectionItem &x) { LerSubgrupos(ini, m, d, x.peri, x.infUnidTransp); });
        LerDocumentosIni(
            ini, "infMDFeTransp", "chMDFe", m, md.infMDFeTransp,
            [&](size_t d, TinfMDFeTranspCollectionItem &x) { LerSubgrupos(ini, m, d, x.peri, x.infUnidTransp); });
    }
}

// ----- export ----------------------------------------------------------------------------------------------------

class TEscritaIni
{
public:
    // The other writing methods all end in this one, so every value reaches the INI as text.
    void W(const std::string &s, const std::string &k, const std::string &v) { FIni.WriteString(s, k, v); }
    // A key of the later layout revisions: written only when it holds a value, so older exports stay as they were.
    void Opcional(const std::string &s, const std::string &k, const std::string &v)
    {
        if (!v.empty())
            W(s, k, v);
    }
    void I(const std::string &s, const std::string &k, long long v) { W(s, k, std::to_string(v)); }
    void D(const std::string &s, const std::string &k, double v) { W(s, k, DecimalTexto(v)); }
    void Dt(const std::string &s, const std::string &k, TDateTime v) { W(s, k, DataTexto(v)); }
    // The lines joined by CR LF, without the empty lines between sections.
    std::string Texto() const
    {
        std::string r;
        for (const std::string &l : FIni.GetStrings())
        {
            if (l.empty())
                continue;
            // The separator goes before each line except the first, so the text does not end with
            // a line break.
            if (!r.empty())
                r += "\r\n";
            r += l;
        }
        return r;
    }

private:
    TMemIniFile FIni;
};

// Tells whether a field holds something worth writing, for rows marked mimSeTiver. A number 0, a
// zero date and an empty text all count as nothing.
template <class G>
bool TemValor(const TCampoMDFe<G> &c, const G &v)
{
    switch (c.tipo)
    {
    case tcmInteiro: return v.*c.inteiro != 0;
    case tcmDecimal: return v.*c.decimal != 0;
    case tcmData:
    case tcmDataHora:
    case tcmDataHoraFuso: return (v.*c.data).value() != 0;
    // A code has no empty state that is common to all groups, so its general converter is asked:
    // empty text means no value.
    case tcmCodigo: return !c.codigo.texto(v).empty();
    default: return !(v.*c.texto).empty();
    }
}

// The elements of a group of plain values, by its rows, into the section in the order of their keys.
template <class G>
void GravarCamposIni(TEscritaIni &ini, const std::string &s, const G &v)
{
    // CamposNaOrdemIni gives pointers to the rows in the order of the keys. That order matters
    // only to the text produced, since the reader looks keys up by name.
    for (const TCampoMDFe<G> *c : CamposNaOrdemIni<G>())
    {
        if (c->modoINI == mimSoLido || c->modoINI == mimNenhum)
            continue;
        const std::string k(ChaveIni(*c));
        // Only rows marked mimSeTiver are left out when empty; the other written rows put their
        // key down even with an empty value or 0.
        if (c->modoINI == mimSeTiver && !TemValor(*c, v))
            continue;
        switch (c->tipo)
        {
        case tcmTexto: ini.W(s, k, v.*c->texto); break;
        case tcmInteiro: ini.I(s, k, v.*c->inteiro); break;
        case tcmDecimal: ini.D(s, k, v.*c->decimal); break;
        case tcmData:
        case tcmDataHora:
        case tcmDataHoraFuso: ini.Dt(s, k, v.*c->data); break;
        case tcmCodigo: ini.W(s, k, (c->codigoINI.texto ? c->codigoINI.texto : c->codigo.texto)(v)); break;
        case tcmInteiroTexto:
        case tcmCNPJCPF: ini.W(s, k, v.*c->texto); break;
        }
    }
}

void GravarInfPag(TEscritaIni &ini, const TinfPagCollection &lista)
{
    // Sections count from 1 and Items from 0, so infPag001 is Items(0). All the list writers below
    // follow this pattern.
    for (size_t i = 1; i <= lista.Count(); ++i)
    {
        const auto &p = lista.Items(i - 1);
        GravarCamposIni(ini, Sec("infPag", {{i, 3}}), p);
        for (size_t j = 1; j <= p.Comp.Count(); ++j)
            GravarCamposIni(ini, Sec("Comp", {{i, 3}, {j, 3}}), p.Comp.Items(j - 1));
        for (size_t j = 1; j <= p.infPrazo.Count(); ++j)
            GravarCamposIni(ini, Sec("infPrazo", {{i, 3}, {j, 3}}), p.infPrazo.Items(j - 1));
        const std::string b = Sec("infBanc", {{i, 3}});
        // This section is written for each payment, with empty values if need be; only PIX is left
        // out when it has none.
        ini.W(b, "CNPJIPEF", p.infBanc.CNPJIPEF);
        ini.Opcional(b, "PIX", p.infBanc.PIX);
        ini.W(b, "codBanco", p.infBanc.codBanco);
        ini.W(b, "codAgencia", p.infBanc.codAgencia);
    }
}

void GravarRodo(TEscritaIni &ini, const Trodo &r)
{
    ini.W("Rodo", "codAgPorto", r.codAgPorto);
    // RNTRC is written even when empty. LerRodo tests its value and not its presence, so an empty
    // one does not by itself start the group on reading.
    ini.W("infANTT", "RNTRC", r.infANTT.RNTRC);
    for (size_t i = 1; i <= r.infANTT.infCIOT.Count(); ++i)
        GravarCamposIni(ini, Sec("infCIOT", {{i, 3}}), r.infANTT.infCIOT.Items(i - 1));
    for (size_t i = 1; i <= r.infANTT.valePed.disp.Count(); ++i)
    {
        const auto &d = r.infANTT.valePed.disp.Items(i - 1);
        const std::string s = Sec("valePed", {{i, 3}});
        ini.W(s, "CNPJForn", d.CNPJForn);
        ini.W(s, "CNPJPg", d.CNPJPg);
        ini.W(s, "nCompra", d.nCompra);
        ini.D(s, "vValePed", d.vValePed);
        ini.Opcional(s, "tpValePed", d.tpValePed);
    }
    ini.Opcional("valePed", "categCombVeic", r.infANTT.valePed.categCombVeic);
    for (size_t i = 1; i <= r.infANTT.infContratante.Count(); ++i)
    {
        GravarCamposIni(ini, Sec("infContratante", {{i, 3}}), r.infANTT.infContratante.Items(i - 1));
        GravarCamposIni(ini, Sec("infContrato", {{i, 3}}), r.infANTT.infContratante.Items(i - 1).infContrato);
    }
    GravarInfPag(ini, r.infANTT.infPag);

    const TveicTracao &t = r.veicTracao;
    // Mirrors the condition in LerRodo: without a plate neither vehicle nor owner is written, but
    // the drivers are.
    if (!t.placa.empty())
    {
        GravarCamposIni(ini, "veicTracao", t);
        // The owner goes into the vehicle's own section, where LerProp looks for it; the trailers
        // below do the same.
        GravarCamposIni(ini, "veicTracao", t.prop);
    }
    for (size_t i = 1; i <= t.condutor.Count(); ++i)
        GravarCamposIni(ini, Sec("moto", {{i, 3}}), t.condutor.Items(i - 1));
    for (size_t i = 1; i <= r.veicReboque.Count(); ++i)
    {
        const std::string s = Sec("reboque", {{i, 2}});
        GravarCamposIni(ini, s, r.veicReboque.Items(i - 1));
        GravarCamposIni(ini, s, r.veicReboque.Items(i - 1).prop);
    }
    for (size_t i = 1; i <= r.lacRodo.Count(); ++i)
        ini.W(Sec("lacRodo", {{i, 3}}), "nLacre", r.lacRodo.Items(i - 1).nLacre);
}

void GravarSubgrupos(TEscritaIni &ini, size_t m, size_t d, const TPeriCTeCollection &peri,
                     const TinfUnidTranspCTeCollection &unidades)
{
    // The numbers and widths must stay those of LerSubgrupos, level by level; a different digit
    // count would produce sections the reader never asks for.
    for (size_t p = 1; p <= peri.Count(); ++p)
        GravarCamposIni(ini, Sec("peri", {{m, 3}, {d, 3}, {p, 3}}), peri.Items(p - 1));
    for (size_t u = 1; u <= unidades.Count(); ++u)
    {
        const auto &x = unidades.Items(u - 1);
        GravarCamposIni(ini, Sec("infUnidTransp", {{m, 3}, {d, 3}, {u, 3}}), x);
        for (size_t l = 1; l <= x.lacUnidTransp.Count(); ++l)
            ini.W(Sec("lacUnidTransp", {{m, 3}, {d, 3}, {u, 3}, {l, 3}}), "nLacre",
                  x.lacUnidTransp.Items(l - 1).nLacre);
        for (size_t c = 1; c <= x.infUnidCarga.Count(); ++c)
        {
            const auto &y = x.infUnidCarga.Items(c - 1);
            GravarCamposIni(ini, Sec("infUnidCarga", {{m, 3}, {d, 3}, {u, 3}, {c, 3}}), y);
            for (size_t l = 1; l <= y.lacUnidCarga.Count(); ++l)
                ini.W(Sec("lacUnidCarga", {{m, 3}, {d, 3}, {u, 3}, {c, 3}, {l, 3}}), "nLacre",
                      y.lacUnidCarga.Items(l - 1).nLacre);
        }
    }
}

// The documents of one kind of city m, with their subgroups.
template <class D, class F>
void GravarDocumentosIni(TEscritaIni &ini, const char *nome, size_t m, const TZOVaObjectList<D> &l, F subgrupos)
{
    for (size_t d = 1; d <= l.Count(); ++d)
    {
        // The document's section comes first and the callback adds what hangs from it, under the
        // same city and document numbers.
        GravarCamposIni(ini, Sec(nome, {{m, 3}, {d, 3}}), l.Items(d - 1));
        subgrupos(d, l.Items(d - 1));
    }
}

void GravarDocumentos(TEscritaIni &ini, const TinfDoc &doc)
{
    for (size_t m = 1; m <= doc.infMunDescarga.Count(); ++m)
    {
        const auto &md = doc.infMunDescarga.Items(m - 1);
        GravarCamposIni(ini, Sec("DESC", {{m, 3}}), md);
        GravarDocumentosIni(ini, "infCTe", m, md.infCTe, [&](size_t d, const TinfCTeCollectionItem &x) {
            // Called for each CT-e, with or without a partial delivery; the modes of the rows
            // decide which keys appear.
            GravarCamposIni(ini, Sec("infEntregaParcial", {{m, 3}, {d, 3}}), x.infEntregaParcial);
            GravarSubgrupos(ini, m, d, x.peri, x.infUnidTransp);
        });
        GravarDocumentosIni(ini, "infNFe", m, md.infNFe, [&](size_t d, const TinfNFeCollectionItem &x) {
            GravarSubgrupos(ini, m, d, x.peri, x.infUnidTransp);
        });
        GravarDocumentosIni(ini, "infMDFeTransp", m, md.infMDFeTransp,
                            [&](size_t d, const TinfMDFeTranspCollectionItem &x) {
                                GravarSubgrupos(ini, m, d, x.peri, x.infUnidTransp);
                            });
    }
}

void GravarModal(TEscritaIni &ini, const TMDFe &M)
{
    // Only the modal named in Ide.modal is exported, and data held for another one does not reach
    // the text. Road transport is the default branch, so it also takes any value without a case
    // here.
    switch (M.Ide.modal)
    {
    case moAereo:
    {
        GravarCamposIni(ini, "aereo", M.aereo);
        break;
    }
    case moAquaviario:
    {
        const Taquav &a = M.aquav;
        const std::string s = "aquav";
        GravarCamposIni(ini, s, a);
        for (size_t i = 1; i <= a.infTermCarreg.Count(); ++i)
        {
            const std::string t = Sec("infTermCarreg", {{i, 1}});
            ini.W(t, "cTermCarreg", a.infTermCarreg.Items(i - 1).cTermCarreg);
            ini.W(t, "xTermCarreg", a.infTermCarreg.Items(i - 1).xTermCarreg);
        }
        for (size_t i = 1; i <= a.infTermDescarreg.Count(); ++i)
        {
            const std::string t = Sec("infTermDescarreg", {{i, 1}});
            ini.W(t, "cTermDescarreg", a.infTermDescarreg.Items(i - 1).cTermDescarreg);
            ini.W(t, "xTermDescarreg", a.infTermDescarreg.Items(i - 1).xTermDescarreg);
        }
        for (size_t i = 1; i <= a.infEmbComb.Count(); ++i)
        {
            const std::string t = Sec("infEmbComb", {{i, 2}});
            ini.W(t, "cEmbComb", a.infEmbComb.Items(i - 1).cEmbComb);
            ini.W(t, "xBalsa", a.infEmbComb.Items(i - 1).xBalsa);
        }
        for (size_t i = 1; i <= a.infUnidCargaVazia.Count(); ++i)
        {
            const std::string t = Sec("infUnidCargaVazia", {{i, 3}});
            ini.W(t, "idUnidCargaVazia", a.infUnidCargaVazia.Items(i - 1).idUnidCargaVazia);
            // The type goes out as its code, which LerAquav turns back with StrToUnidCarga.
            ini.W(t, "tpUnidCargaVazia", UnidCargaToStr(a.infUnidCargaVazia.Items(i - 1).tpUnidCargaVazia));
        }
        for (size_t i = 1; i <= a.infUnidTranspVazia.Count(); ++i)
        {
            const std::string t = Sec("infUnidTranspVazia", {{i, 3}});
            ini.W(t, "idUnidTranspVazia", a.infUnidTranspVazia.Items(i - 1).idUnidTranspVazia);
            ini.W(t, "tpUnidTranspVazia", UnidTranspToStr(a.infUnidTranspVazia.Items(i - 1).tpUnidTranspVazia));
        }
        break;
    }
    case moFerroviario:
    {
        const Tferrov &f = M.ferrov;
        GravarCamposIni(ini, "ferrov", f);
        for (size_t i = 1; i <= f.vag.Count(); ++i)
            GravarCamposIni(ini, Sec("vag", {{i, 3}}), f.vag.Items(i - 1));
        break;
    }
    default: GravarRodo(ini, M.rodo);
    }
}
} // namespace

// Accepts either the INI text or the name of a file that holds it. Anything containing [, ] and =
// is taken as text and has its \x sequences decoded. Otherwise a string under 255 characters that
// does not hold both < and > is tried as a file name; an empty string, a longer one or one that
// looks like XML is refused.
std::string CarregarTextoIniMDFe(const std::string &AIniString)
{
    const std::string &s = AIniString;
    if (s.find('[') != std::string::npos && s.find(']') != std::string::npos && s.find('=') != std::string::npos)
        return Desescapar(s);
    const bool pareceCaminho =
        !s.empty() && !(s.find('<') != std::string::npos && s.find('>') != std::string::npos) && s.size() < 255;
    if (!pareceCaminho)
        throw EZOVaMDFeException("String INI informada não é válida.");
    std::error_code ec;
    // The error_code form does not throw for a path that cannot be examined; such a path and a
    // folder both end in the message below.
    if (!std::filesystem::is_regular_file(s, ec))
        throw EZOVaMDFeException("Arquivo: " + s + " não encontrado.");
    std::ifstream in(s, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    // The bytes of the file are returned as they stand; \x sequences are decoded only in text
    // passed directly.
    return out.str();
}

std::string GerarMDFeIni(const TMDFe &M)
{
    const std::string &id = M.infMDFe.Id;
    // The Id may carry the MDFe prefix, which is cut off before the key is cleaned and checked.
    // The check comes first, so a manifest without a valid key gives an exception and never a
    // partial text.
    if (!ValidarChave(UpperCase(OnlyAlphaNum(id.rfind("MDFe", 0) == 0 ? id.substr(4) : id))))
        throw EZOVaMDFeException("MDFe Inconsistente para gerar INI. Chave Inválida.");
    TEscritaIni ini;
    const TIde &i = M.Ide;
    GravarCamposIni(ini, "ide", i);
    for (size_t n = 1; n <= i.infMunCarrega.Count(); ++n)
        GravarCamposIni(ini, Sec("CARR", {{n, 3}}), i.infMunCarrega.Items(n - 1));
    for (size_t n = 1; n <= i.infPercurso.Count(); ++n)
        GravarCamposIni(ini, Sec("PERC", {{n, 3}}), i.infPercurso.Items(n - 1));
    GravarCamposIni(ini, "emit", M.emit);
    // The address shares the section emit with the issuer, so the keys of the two groups must not
    // coincide.
    GravarCamposIni(ini, "emit", M.emit.enderEmit);

    GravarModal(ini, M);

    GravarDocumentos(ini, M.infDoc);

    for (size_t n = 1; n <= M.seg.Count(); ++n)
    {
        const auto &g = M.seg.Items(n - 1);
        GravarCamposIni(ini, Sec("seg", {{n, 3}}), g);
        // An endorsement carries its insurance's number and then its own: aver002001 is the first
        // of seg002.
        for (size_t a = 1; a <= g.aver.Count(); ++a)
            ini.W(Sec("aver", {{n, 3}, {a, 3}}), "nAver", g.aver.Items(a - 1).nAver);
    }

    const TprodPred &p = M.prodPred;
    GravarCamposIni(ini, "prodPred", p);
    GravarCamposIni(ini, "infLocalCarrega", p.infLocalCarrega);
    GravarCamposIni(ini, "infLocalDescarrega", p.infLocalDescarrega);

    GravarCamposIni(ini, "tot", M.tot);
    for (size_t n = 1; n <= M.lacres.Count(); ++n)
        ini.W(Sec("lacres", {{n, 3}}), "nLacre", M.lacres.Items(n - 1).nLacre);
    for (size_t n = 1; n <= M.autXML.Count(); ++n)
        GravarCamposIni(ini, Sec("autXML", {{n, 2}}), M.autXML.Items(n - 1));
    GravarCamposIni(ini, "infAdic", M.infAdic);
    GravarCamposIni(ini, "infSolicNFF", M.infSolicNFF);
    return ini.Texto();
}

namespace
{
// The document's version, the configured one for none; a known one becomes the configured layout version.
void LerVersaoIni(const TLeituraIni &ini, TMDFe &M, TConfiguracoesMDFe &Conf)
{
    const double versao = ini.Dec("infMDFe", "versao");
    const std::string vtexto = ini.Tem("infMDFe", "versao") && versao != 0
                                   ? [&] {
                                         // Two decimals give the form that StrToVersaoMDFe is
                                         // asked to recognise: a version typed as 3 or 3,0 becomes
                                         // 3.00.
                                         char b[16];
                                         std::snprintf(b, sizeof b, "%.2f", versao);
                                         return std::string(b);
                                     }()
                                   : VersaoMDFeToStr(Conf.Geral().VersaoDF());
    bool ok = false;
    M.infMDFe.versao = std::strtod(vtexto.c_str(), nullptr);
    const TVersaoMDFe ve = StrToVersaoMDFe(ok, vtexto);
    // Reading a document can change the engine's settings: a recognised version becomes the
    // configured one. An unrecognised one is kept in the manifest only, and the configuration
    // stays.
    if (ok)
        Conf.Geral().SetVersaoDF(ve);
}
} // namespace

// Fills M from the text. Lists are only added to, so M should be new if nothing older is to remain
// in it. The text is loaded and parsed before M is touched, but a bad number or date found later
// raises an exception with M partly filled.
void LerMDFeIni(TMDFe &M, const std::string &AIniString, TConfiguracoesMDFe &Conf)
{
    const TLeituraIni ini(CarregarTextoIniMDFe(AIniString));
    LerVersaoIni(ini, M, Conf);

    const std::string i = "ide";
    TIde &d = M.Ide;
    LerCamposIni(ini, i, d);
    // Set after the rows, so that a text without tpEmis takes the configured form of emission and
    // not a default of the row.
    d.tpEmis = ini.Enum(i, "tpEmis", TpEmisToStr(Conf.Geral().FormaEmissao), StrToTpEmis);
    for (size_t n = 1;; ++n)
    {
        const std::string s = Sec("CARR", {{n, 3}});
        // Here and for the route states an empty value also ends the list, so a blank CARR001
        // gives no loading city.
        if (!ini.Continua(s, "xMunCarrega", true))
            break;
        LerCamposIni(ini, s, d.infMunCarrega.New());
    }
    for (size_t n = 1;; ++n)
    {
        const std::string s = Sec("PERC", {{n, 3}});
        if (!ini.Continua(s, "UFPer", true))
            break;
        LerCamposIni(ini, s, d.infPercurso.New());
    }
    // CNPJCPF is preferred, and the key CNPJ is accepted when it is absent.
    M.emit.CNPJCPF = ini.Str("emit", "CNPJCPF", ini.Str("emit", "CNPJ"));
    LerCamposIni(ini, "emit", M.emit);
    LerCamposIni(ini, "emit", M.emit.enderEmit);
    // This has to follow the address, because the default comes from the issuer's state: with UF
    // SP and no cUF in the text, the result is 35.
    d.cUF = ini.Int(i, "cUF", UFparaCodigo(M.emit.enderEmit.UF));

    // Every modal's sections are read, each under its own condition; the writer takes the one of Ide.modal.
    LerRodo(ini, M.rodo);
    LerAereo(ini, M.aereo);
    LerAquav(ini, M.aquav);
    LerFerrov(ini, M.ferrov);

    LerDocumentos(ini, M.infDoc);

    for (size_t n = 1;; ++n)
    {
        const std::string s = Sec("seg", {{n, 3}});
        // An insurance needs no keys of its own: its first endorsement, aver001001 for seg001, is
        // enough to keep the list going.
        if (!ini.Tem(s, "xSeg") && !ini.Tem(s, "nApol") && !ini.Secao(Sec("aver", {{n, 3}, {1, 3}})))
            break;
        auto &g = M.seg.New();
        LerCamposIni(ini, s, g);
        for (size_t a = 1;; ++a)
        {
            const std::string t = Sec("aver", {{n, 3}, {a, 3}});
            if (!ini.Continua(t, "nAver"))
                break;
            g.aver.New().nAver = ini.Str(t, "nAver");
        }
    }

    // The two places are read only together with prodPred; without that section, infLocalCarrega
    // and infLocalDescarrega are ignored.
    if (ini.Secao("prodPred"))
    {
        TprodPred &p = M.prodPred;
        LerCamposIni(ini, "prodPred", p);
        for (const auto &[nome, local] : {std::pair<const char *, TinfLocal *>{"infLocalCarrega", &p.infLocalCarrega},
                                          {"infLocalDescarrega", &p.infLocalDescarrega}})
            if (ini.Secao(nome))
                LerCamposIni(ini, nome, *local);
    }

    Ttot &t = M.tot;
    LerCamposIni(ini, "tot", t);

    for (size_t n = 1;; ++n)
    {
        const std::string s = Sec("lacres", {{n, 3}});
        if (!ini.Continua(s, "nLacre"))
            break;
        M.lacres.New().nLacre = ini.Str(s, "nLacre");
    }
    for (size_t n = 1;; ++n)
    {
        // Two digits, as written; the three-digit numbering of older texts is read too.
        std::string s = Sec("autXML", {{n, 2}});
        // The choice is made anew for each number: autXML01 is tried first, and autXML001 only
        // when the former has no CNPJCPF.
        if (!ini.Tem(s, "CNPJCPF"))
            s = Sec("autXML", {{n, 3}});
        if (!ini.Continua(s, "CNPJCPF", true))
            break;
        LerCamposIni(ini, s, M.autXML.New());
    }
    LerCamposIni(ini, "infAdic", M.infAdic);
    // The test matters because LerCamposIni would overwrite every field it reads with defaults;
    // without the section, M keeps the values it has.
    if (ini.Secao("infRespTec"))
        LerCamposIni(ini, "infRespTec", M.infRespTec);
    LerCamposIni(ini, "infSolicNFF", M.infSolicNFF);
}

void LerEventoMDFeIni(TEventoMDFe &Ev, const std::string &AIniString)
{
    const TLeituraIni ini(CarregarTextoIniMDFe(AIniString));
    // The new batch replaces the earlier one. Clearing only after the text has been parsed keeps
    // the old events when the text itself is refused.
    Ev.Evento.Clear();
    // The plain section EVENTO belongs to the batch; the events are EVENTO001, EVENTO002 and so
    // on.
    Ev.idLote = ini.Int("EVENTO", "idLote");
    for (size_t n = 1;; ++n)
    {
        const std::string s = Sec("EVENTO", {{n, 3}});
        if (!ini.Continua(s, "chMDFe", true))
            break;
        TInfEvento &e = Ev.Evento.New().InfEvento;
        e.chMDFe = ini.Str(s, "chMDFe");
        e.cOrgao = ini.Int(s, "cOrgao");
        e.CNPJCPF = ini.Str(s, "CNPJCPF");
        e.dhEvento = ini.Data(s, "dhEvento");
        e.tpEvento = ini.Enum(s, "tpEvento", "", StrToTpEventoMDFe);
        // An event without a sequence number is taken as the first of its kind.
        e.nSeqEvento = ini.Int(s, "nSeqEvento", 1);
        TDetEvento &d = e.detEvento;
        LerCamposIni(ini, s, d);
        d.infDoc.Clear();
        for (size_t k = 1;; ++k)
        {
            // Documents use four digits, infDoc0001, and carry no event number. The same holds for
            // infViagens and infPag, so each event of the text reads the same sections.
            const std::string t = Sec("infDoc", {{k, 4}});
            if (!ini.Continua(t, "chNFe", true))
                break;
            LerCamposIni(ini, t, d.infDoc.New());
        }
        if (ini.Secao("infViagens"))
            LerCamposIni(ini, "infViagens", d.infViagens);
        // The list is cleared only when there are payments to read; LerInfPag, shared with the
        // road modal, adds to what it finds.
        if (ini.Secao(Sec("infPag", {{1, 3}})))
        {
            d.infPag.Clear();
            LerInfPag(ini, d.infPag);
        }
    }
}

// ----- the engine's entry points -----------------------------------------------------------------------------------

bool Manifesto::LerArqIni(const std::string &AIniString)
{
    // The order matters: reading may change the configured layout version, and the XML is
    // generated from the filled manifest afterwards. A failure comes as an exception, since the
    // result is always true.
    LerMDFeIni(MDFe(), AIniString, motor().Configuracoes());
    GerarXML();
    return true;
}

std::string Manifesto::GerarMDFeIni() const
{
    // The namespace must be named, because the member of the same name hides the free function
    // inside the class.
    return pmdfe::GerarMDFeIni(MDFe());
}

bool TManifestos::LoadFromIni(const std::string &AIniString)
{
    // The text goes into a manifest newly added to the list, so those already loaded stay as they
    // are.
    Add().LerArqIni(AIniString);
    return Count() > 0;
}

std::string TManifestos::GerarIni() const
{
    // Only the first manifest is exported, however many the list holds; an empty list gives an
    // empty text.
    return Count() == 0 ? std::string() : Items(0).GerarMDFeIni();
}

bool TEventoMDFe::LerFromIni(const std::string &AIniString)
{
    LerEventoMDFeIni(*this, AIniString);
    return true;
}

} // namespace pmdfe
