// pcnNFeTXTR.cpp - reading the NF-e TXT form: the layout gives each record's fields, one routine per record puts
// them into the model, with the conversions the XML reader uses.
#include "fiscal/nfe/pcnNFeTXTR.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeICMS.h"
#include "fiscal/nfe/pcnNFeTXT.h"

namespace
{
constexpr std::string_view kMarcador = "\xC2\xA8"; // "¨"
constexpr std::string_view kVersao = "4.00";
constexpr double kVersaoLida = 4.00; // the same, as the rows name versions

// One piece after the record name in a layout line: a field (its marker) or a fixed text (A, NOTA FISCAL, N).
struct TPeca
{
    std::string nome; // upper case, as the layout is loaded
    bool campo;
};

struct TRegistroLayout
{
    std::string nome; // upper case
    std::vector<TPeca> pecas;
};

// The records of the version's layout by upper-case name. Two records of one name would make a line ambiguous.
std::map<std::string, TRegistroLayout> CarregarRegistros(std::string_view versao)
{
    std::map<std::string, TRegistroLayout> r;
    TStringList linhas;
    linhas.setText(CarregarLayoutTXT(versao));
    for (const std::string &linha : linhas)
    {
        const size_t fim = linha.find('>');
        std::string texto = Trim(linha.substr(fim == std::string::npos ? 0 : fim + 1));
        TRegistroLayout reg;
        const size_t bar = texto.find('|');
        reg.nome = texto.substr(0, bar);
        for (size_t a = bar; a != std::string::npos;)
        {
            const size_t b = texto.find('|', a + 1);
            std::string peca = texto.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
            const bool campo = peca.size() >= kMarcador.size() &&
                               peca.compare(peca.size() - kMarcador.size(), kMarcador.size(), kMarcador) == 0;
            if (campo)
                peca.resize(peca.size() - kMarcador.size());
            reg.pecas.push_back({peca, campo});
            a = b;
        }
        if (!r.emplace(reg.nome, reg).second)
            throw std::logic_error("TXT: registro repetido no leiaute: " + reg.nome);
    }
    return r;
}

std::string linhaTexto(int linha)
{
    return std::to_string(linha);
}

// One line being read: its values by the layout's field names. Every field must be taken by the record's
// routine, so that a field added to the layout cannot be skipped unnoticed.
class TRegistroLido
{
public:
    TRegistroLido(const TRegistroLayout &layout, std::string nome, std::vector<std::string> valores, int linha,
                  TStringList &alertas)
        : fLayout(layout), fNome(std::move(nome)), fValores(std::move(valores)), fLinha(linha), fAlertas(alertas),
          fLido(fValores.size(), false)
    {
        for (size_t i = 0; i < fLayout.pecas.size(); ++i)
            if (!fLayout.pecas[i].campo)
                fLido[i] = true;
    }

    const std::string &nome() const { return fNome; }
    int linha() const { return fLinha; }
    const std::string &valor(size_t i) const { return fValores.at(i); }

    [[noreturn]] void erro(const std::string &oque, std::string_view campo, std::string_view valor) const
    {
        throw ENFeTXTException(oque + " na linha " + linhaTexto(fLinha) + " (registro " + fNome + ", campo " +
                                   std::string(campo) + "): " + std::string(valor),
                               fLinha, fNome);
    }

    std::string texto(std::string_view campo) { return fValores[indice(campo)]; }

    int inteiro(std::string_view campo) { return int(inteiroAte(campo, 9)); }
    // Counts of the layout with more digits than an int holds (qVol 15, qSelo 12).
    int64_t inteiro64(std::string_view campo) { return inteiroAte(campo, 18); }

    int64_t inteiroAte(std::string_view campo, size_t digitos)
    {
        const std::string t = Trim(texto(campo));
        if (t.empty())
            return 0;
        if (!StrIsNumber(t) || t.size() > digitos)
            erro("Número inválido", campo, t);
        return std::stoll(t);
    }

    Currency moeda(std::string_view campo)
    {
        const std::string t = numero(campo);
        if (t.empty())
            return Currency();
        const auto v = Currency::tryFromText(t);
        if (!v)
            erro("Número inválido", campo, t);
        return *v;
    }

    // Up to ten decimals, digit for digit.
    TDecimal decimal(std::string_view campo)
    {
        const std::string t = numero(campo);
        if (t.empty())
            return TDecimal();
        const auto v = TDecimal::tryFromText(t);
        if (!v)
            erro("Número inválido", campo, t);
        return *v;
    }

    // yyyy-mm-dd
    TDateTime data(std::string_view campo)
    {
        const std::string t = Trim(texto(campo));
        if (t.empty())
            return TDateTime();
        const auto d = t.size() == 10 ? dataDe(t) : std::nullopt;
        if (!d)
            erro("Data inválida", campo, t);
        return *d;
    }

    // yyyy-mm-ddThh:nn:ss, with or without the UTC offset the writer puts after it; the offset goes to `UTC`.
    TDateTime dataHora(std::string_view campo, std::string &UTC)
    {
        const std::string t = Trim(texto(campo));
        UTC.clear();
        if (t.empty())
            return TDateTime();
        std::optional<TDateTime> d;
        const std::string resto = t.size() >= 19 ? t.substr(19) : std::string("?");
        const bool fuso = resto.empty() || resto == "Z" ||
                          (resto.size() == 6 && (resto[0] == '+' || resto[0] == '-') && resto[3] == ':' &&
                           StrIsNumber(resto.substr(1, 2)) && StrIsNumber(resto.substr(4, 2)));
        if (fuso && (t[10] == 'T' || t[10] == ' ') && t[13] == ':' && t[16] == ':')
        {
            const auto dia = dataDe(t.substr(0, 10));
            const std::string h = t.substr(11, 2), m = t.substr(14, 2), s = t.substr(17, 2);
            if (dia && StrIsNumber(h) && StrIsNumber(m) && StrIsNumber(s))
                if (const auto hora = TryEncodeTime(std::stoi(h), std::stoi(m), std::stoi(s)))
                    d = ComposeDateTime(*dia, *hora);
        }
        if (!d)
            erro("Data inválida", campo, t);
        if (resto.size() == 6)
            UTC = resto;
        return *d;
    }

    // A code no table knows, in the reading's alerts.
    void codigoDesconhecido(std::string_view campo, const std::string &codigo) { alerta(campo, codigo); }

    // An unknown code keeps `atual`; an empty text that the table does not know keeps it too.
    template <class E>
    E codigo(E (*conv)(bool &, std::string_view), std::string_view campo, E atual)
    {
        const std::string t = Trim(texto(campo));
        bool ok = false;
        const E v = conv(ok, t);
        if (!ok && !t.empty())
            alerta(campo, t);
        return ok ? v : atual;
    }

    // An unknown code becomes `desconhecido` (a payment means no table knows is "other", never cash).
    template <class E>
    E codigoComo(E (*conv)(bool &, std::string_view), std::string_view campo, E desconhecido)
    {
        const std::string t = Trim(texto(campo));
        bool ok = false;
        const E v = conv(ok, t);
        if (!ok && !t.empty())
        {
            alerta(campo, t);
            return desconhecido;
        }
        return v;
    }

    // A tax situation code no table knows is kept as read, so that it is written back unchanged.
    template <class E>
    E codigoTributario(E (*conv)(bool &, std::string_view), std::string_view campo, E atual, bool numerico = false)
    {
        const std::string bruto = Trim(texto(campo));
        const std::string t = numerico && StrIsNumber(bruto) ? std::to_string(StrToIntDef(bruto, 0)) : bruto;
        bool ok = false;
        const E v = conv(ok, t);
        if (!ok && !bruto.empty())
        {
            alerta(campo, bruto);
            return StrIsNumber(bruto) && bruto.size() <= 4 ? CodigoLidoDe<E>(StrToIntDef(bruto, 0)) : atual;
        }
        return ok ? v : atual;
    }

    // Codes the writer puts as numbers (tpViaTransp, tpIntermedio).
    template <class E>
    E codigoNumero(E (*conv)(bool &, std::string_view), std::string_view campo, E atual)
    {
        const std::string bruto = Trim(texto(campo));
        if (bruto.empty())
            return atual;
        if (!StrIsNumber(bruto))
            erro("Número inválido", campo, bruto);
        bool ok = false;
        const E v = conv(ok, std::to_string(StrToIntDef(bruto, 0)));
        if (!ok)
        {
            alerta(campo, bruto);
            return atual;
        }
        return v;
    }

    // The record's field names in layout order (upper case).
    std::vector<std::string> campos() const
    {
        std::vector<std::string> r;
        for (const TPeca &p : fLayout.pecas)
            if (p.campo)
                r.push_back(p.nome);
        return r;
    }

    void verificarLidos() const
    {
        for (size_t i = 0; i < fLido.size(); ++i)
            if (!fLido[i])
                throw std::logic_error("TXT: campo " + fLayout.pecas[i].nome + " do registro " + fLayout.nome +
                                       " não lido");
    }

private:
    size_t indice(std::string_view campo)
    {
        const std::string n = UpperCase(campo);
        for (size_t i = 0; i < fLayout.pecas.size(); ++i)
            if (fLayout.pecas[i].campo && fLayout.pecas[i].nome == n)
            {
                fLido[i] = true;
                return i;
            }
        throw std::logic_error("TXT: campo " + n + " fora do registro " + fLayout.nome);
    }

    // A decimal number, point or comma as separator.
    std::string numero(std::string_view campo)
    {
        const std::string t = StringReplace(Trim(texto(campo)), ",", ".");
        if (t.empty())
            return t;
        const size_t inicio = t[0] == '-' ? 1 : 0;
        const size_t ponto = t.find('.');
        const std::string inteira = t.substr(inicio, ponto == std::string::npos ? std::string::npos : ponto - inicio);
        const std::string fracao = ponto == std::string::npos ? "0" : t.substr(ponto + 1);
        if (!StrIsNumber(inteira) || !StrIsNumber(fracao))
            erro("Número inválido", campo, texto(campo));
        return t;
    }

    static std::optional<TDateTime> dataDe(const std::string &t)
    {
        if (t.size() != 10 || t[4] != '-' || t[7] != '-')
            return std::nullopt;
        const std::string a = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
        if (!StrIsNumber(a) || !StrIsNumber(m) || !StrIsNumber(d))
            return std::nullopt;
        return TryEncodeDate(std::stoi(a), std::stoi(m), std::stoi(d));
    }

    void alerta(std::string_view campo, const std::string &codigo)
    {
        fAlertas.Add("Linha " + linhaTexto(fLinha) + ", registro " + fNome + ", campo " + std::string(campo) +
                     ": código desconhecido " + codigo);
    }

    const TRegistroLayout &fLayout;
    std::string fNome;
    std::vector<std::string> fValores;
    int fLinha;
    TStringList &fAlertas;
    std::vector<bool> fLido;
};

// What a record needs open before it: the document, the item, the item's last import declaration or export
// detail, the last volume, payment or producer's invoice reference.
enum TEscopo
{
    esDocumento,
    esItem,
    esDI,
    esExport,
    esVol,
    esPag,
    esRefNFP
};

// The groups open while a document is read.
struct TLeitura
{
    TNFe *nfe = nullptr;
    TNFrefCollectionItem *ref = nullptr;
    TDetCollectionItem *item = nullptr;
    TDICollectionItem *di = nullptr;
    TdetExportCollectionItem *exp = nullptr;
    TVolCollectionItem *vol = nullptr;
    TpagCollectionItem *pag = nullptr;
};

using TRotina = void (*)(TLeitura &, TRegistroLido &);

struct TRotinaRegistro
{
    std::string_view registro;
    TEscopo escopo;
    TRotina rotina;
};

// ----- shared forms ----------------------------------------------------------------------------------------------

// A code or text of the ICMS group through its row: as codigoTributario for a tax situation code, as codigo
// otherwise; a text as it stands.
void codigoICMS(TRegistroLido &c, const TCodigoICMS &k, TICMS &i)
{
    const std::string_view nome = k.nomeTXT.empty() ? k.tag : k.nomeTXT;
    if (k.membroTexto)
    {
        i.*k.membroTexto = c.texto(nome);
        return;
    }
    const std::string bruto = Trim(c.texto(nome));
    const std::string t = k.leitura == lcNumero && StrIsNumber(bruto) ? std::to_string(StrToIntDef(bruto, 0)) : bruto;
    if (k.ler(i, t, false) || bruto.empty())
        return;
    c.codigoDesconhecido(nome, bruto);
    if (k.leitura != lcCodigo && StrIsNumber(bruto) && bruto.size() <= 4)
        k.lido(i, StrToIntDef(bruto, 0));
}

// The ICMS variants: the record's own fields, each to its member through the group's rows.
void icms(TRegistroLido &c, TICMS &i)
{
    const std::string r = UpperCase(c.nome());
    const auto codigos = CodigosICMS();
    const auto valores = ValoresICMS();
    for (const std::string &campo : c.campos())
    {
        const auto k = std::find_if(codigos.begin(), codigos.end(),
                                    [&](const TCodigoICMS &v) { return UpperCase(std::string(v.tag)) == campo; });
        if (k != codigos.end())
        {
            codigoICMS(c, *k, i);
            continue;
        }
        const auto it = std::find_if(valores.begin(), valores.end(),
                                     [&](const TValorICMS &v) { return UpperCase(std::string(v.tag)) == campo; });
        if (it == valores.end())
            throw std::logic_error("TXT: campo " + campo + " do registro " + r + " sem membro");
        i.*(it->membro) = c.moeda(campo);
    }
    // The sharing and retained-ST groups carry the plain CST; the group tells them apart.
    if (r == "N10A")
        i.CST = i.CST == cst10 ? cstPart10 : i.CST == cst90 ? cstPart90 : i.CST;
    else if (r == "N10B")
        i.CST = i.CST == cst41 ? cstRep41 : i.CST == cst60 ? cstRep60 : i.CST;
}

// A field of a record of a group of amounts, by its row; a field without one is a fault of the rows.
template <class G>
void valor(TRegistroLido &c, G &grupo, const std::string &campo)
{
    const auto linhas = ValoresGrupo<G>();
    const auto it = std::find_if(linhas.begin(), linhas.end(), [&](const TValorGrupo<G> &v) {
        return v.txt != rtNenhum && (UpperCase(std::string(v.tag)) == campo || (CNPJouCPF(v) && campo == "CPF"));
    });
    if (it == linhas.end())
        throw std::logic_error("TXT: campo " + campo + " do registro " + c.nome() + " sem membro");
    // Messages name the field as the layouts spell it: the tag with a capital.
    std::string nome(it->nomeTXT.empty() ? it->tag : it->nomeTXT);
    if (it->nomeTXT.empty())
        nome[0] = char(std::toupper(static_cast<unsigned char>(nome[0])));
    if (CNPJouCPF(*it))
        nome = campo;
    switch (TipoValor(*it))
    {
    case tgTexto:
        if (it->lidoComoNumero)
        {
            const int n = c.inteiro(nome);
            grupo.*(it->texto) = n > 0 ? std::to_string(n) : std::string();
        }
        else
            grupo.*(it->texto) = c.texto(nome);
        break;
    case tgInteiro: PorInteiro(*it, grupo, it->inteiro ? c.inteiro(nome) : c.inteiro64(nome)); break;
    case tgCodigo:
    {
        // An unknown code keeps the member; none keeps it too, unless the row has a code of none.
        const std::string t = Trim(c.texto(nome));
        if (it->codigoNumero && !t.empty())
        {
            if (!StrIsNumber(t))
                c.erro("Número inválido", nome, t);
            if (!it->codigo.ler(grupo, std::to_string(StrToIntDef(t, 0)), false))
                c.codigoDesconhecido(nome, t);
        }
        else if (it->codigoNumero)
            break;
        else if (t.empty() && !it->nenhum.empty())
            it->codigo.ler(grupo, it->nenhum, true);
        else if (!it->codigo.ler(grupo, t, false) && !t.empty())
            c.codigoDesconhecido(nome, t);
        break;
    }
    case tgData: grupo.*(it->data) = c.data(nome); break;
    case tgDataHora:
    {
        std::string fuso;
        grupo.*(it->dataHora) = c.dataHora(nome, fuso);
        if (it->fuso)
            grupo.*(it->fuso) = fuso;
        break;
    }
    case tgDecimal: grupo.*(it->decimal) = c.decimal(nome); break;
    case tgMoeda: grupo.*(it->membro) = c.moeda(nome); break;
    case tgNenhum: break;
    }
}

// The fields of a record of a group of amounts, each by its row.
template <class G>
void valores(TRegistroLido &c, G &grupo)
{
    for (const std::string &campo : c.campos())
        valor(c, grupo, campo);
}

// PIS and COFINS: the situation code by hand, the amounts by their rows.
void pis(TLeitura &l, TRegistroLido &c)
{
    TPIS &p = l.item->Imposto.PIS;
    for (const std::string &campo : c.campos())
        if (campo == "CST")
            p.CST = c.codigoTributario(StrToCSTPIS, "CST", p.CST);
        else
            valor(c, p, campo);
}

void pisST(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.item->Imposto.PISST);
}

void cofins(TLeitura &l, TRegistroLido &c)
{
    TCOFINS &p = l.item->Imposto.COFINS;
    for (const std::string &campo : c.campos())
        if (campo == "CST")
            p.CST = c.codigoTributario(StrToCSTCOFINS, "CST", p.CST);
        else
            valor(c, p, campo);
}

void cofinsST(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.item->Imposto.COFINSST);
}

// The taxed and untaxed groups of the IPI: the situation code by hand, the amounts by their rows.
void ipiSituacao(TLeitura &l, TRegistroLido &c)
{
    TIPI &ipi = l.item->Imposto.IPI;
    for (const std::string &campo : c.campos())
        if (campo == "CST")
            ipi.CST = c.codigoTributario(StrToCSTIPI, "CST", ipi.CST);
        else
            valor(c, ipi, campo);
}

void totalICMS(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Total.ICMSTot);
}
void retTrib(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Total.retTrib);
}
void icmsUFDest(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.item->Imposto.ICMSUFDest);
}
void importacao(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.item->Imposto.II);
}
void ipi(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.item->Imposto.IPI);
}
void totalServicos(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Total.ISSQNtot);
}
void retencaoTransporte(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Transp.retTransp);
}
void transporte(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Transp);
}
void transportador(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Transp.Transporta);
}
// A record of its own after a duplicate's belongs to that duplicate.
void duplicata(TLeitura &l, TRegistroLido &c)
{
    TDupCollection &d = l.nfe->Cobr.Dup;
    valores(c, d.Count() ? d[d.Count() - 1] : d.New());
}
void volume(TLeitura &l, TRegistroLido &c)
{
    valores(c, *l.vol);
}
// A record of its own after a seal's belongs to that seal.
void lacre(TLeitura &l, TRegistroLido &c)
{
    TLacresCollection &s = l.vol->Lacres;
    valores(c, s.Count() ? s[s.Count() - 1] : s.New());
}
void servico(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.item->Imposto.ISSQN);
}
void adicionais(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->InfAdic);
}
void fatura(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Cobr.Fat);
}

void emitente(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Emit);
}
// An address without country is in Brazil.
template <class E>
void enderecoDe(TRegistroLido &c, E &e)
{
    valores(c, e);
    if (e.cPais == 0)
        e.cPais = 1058;
    if (e.xPais.empty())
        e.xPais = "BRASIL";
}
void enderecoEmitente(TLeitura &l, TRegistroLido &c)
{
    enderecoDe(c, l.nfe->Emit.EnderEmit);
}

void destinatario(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Dest);
}
void enderecoDestinatario(TLeitura &l, TRegistroLido &c)
{
    enderecoDe(c, l.nfe->Dest.EnderDest);
}

// The card record, and a record of its own after a payment's, belong to that payment.
void pagamento(TLeitura &l, TRegistroLido &c)
{
    valores(c, *l.pag);
}

void identificacao(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Ide);
}

void nada(TLeitura &, TRegistroLido &) {}

// The pick-up and delivery places: their records and those of their CNPJ or CPF and name.
void retirada(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Retirada);
}
void entrega(TLeitura &l, TRegistroLido &c)
{
    valores(c, l.nfe->Entrega);
}

// ----- the records -----------------------------------------------------------------------------------------------

const TRotinaRegistro kRotinas[] = {
    {"B", esDocumento, identificacao},
    // Each reference is one kind of document, so each of these records is a reference of its own.
    {"BA02", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->Ide.NFref.New()); }},
    {"BA03", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         valores(c, l.nfe->Ide.NFref.New().RefNF);
     }},
    {"BA10", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         l.ref = &l.nfe->Ide.NFref.New();
         // The CT-e key of part 1 of the reference's rows shares the record.
         const auto chaves = ValoresGrupo<TNFrefCollectionItem>();
         for (const std::string &campo : c.campos())
             if (std::any_of(chaves.begin(), chaves.end(), [&](const TValorNFref &v) {
                     return v.parte == 1 && v.txt == rtGrupo && UpperCase(std::string(v.tag)) == campo;
                 }))
                 valor(c, *l.ref, campo);
             else
                 valor(c, l.ref->RefNFP, campo);
     }},
    {"BA20", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->Ide.NFref.New().RefECF); }},
    {"C", esDocumento, emitente},
    {"C05", esDocumento, enderecoEmitente},
    {"D", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->Avulsa); }},
    {"E", esDocumento, destinatario},
    {"E05", esDocumento, enderecoDestinatario},
    {"F", esDocumento, retirada},
    {"G", esDocumento, entrega},

    // ----- items
    {"H", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         l.item = &l.nfe->Det.New();
         l.item->Prod.nItem = c.inteiro("NItem");
         // An item without ICMS record names no situation (the writer leaves the group out of an item whose code
         // no group takes); the plain taxed CST would make one up.
         l.item->Imposto.ICMS.CST = cstVazio;
         l.item->infAdProd = c.texto("InfAdProd");
     }},
    {"I", esItem,
     [](TLeitura &l, TRegistroLido &c) {
         TProd &p = l.item->Prod;
         // The fields of the product's rows, where the record has them.
         const std::vector<std::string> &campos = c.campos();
         for (const TValorProd &v : ValoresGrupo<TProd>())
             if (const std::string campo = UpperCase(std::string(v.tag));
                 v.txt == rtGrupo && std::find(campos.begin(), campos.end(), campo) != campos.end())
                 valor(c, p, campo);
     }},
    {"I05A", esItem, [](TLeitura &l, TRegistroLido &c) { l.item->Prod.NVE.New().NVE = c.texto("NVE"); }},
    {"I18", esItem,
     [](TLeitura &l, TRegistroLido &c) {
         l.di = &l.item->Prod.DI.New();
         valores(c, *l.di);
     }},
    {"I25", esDI, [](TLeitura &l, TRegistroLido &c) { valores(c, l.di->adi.New()); }},
    {"I50", esItem,
     [](TLeitura &l, TRegistroLido &c) {
         l.exp = &l.item->Prod.detExport.New();
         valores(c, *l.exp);
     }},
    {"I52", esExport, [](TLeitura &l, TRegistroLido &c) { valores(c, *l.exp); }},
    {"I80", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.rastro.New()); }},
    {"JA", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.veicProd); }},
    {"K", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.med.New()); }},
    {"L", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.arma.New()); }},
    {"LA", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.comb); }},
    {"LA07", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.comb.CIDE); }},
    {"LA11", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod.comb.encerrante); }},
    {"LB", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod); }},
    {"M", esItem, [](TLeitura &l, TRegistroLido &c) { l.item->Imposto.vTotTrib = c.moeda("VTotTrib"); }},
    {"N", esItem, nada},
    {"N02", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N02A", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N03A", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N07A", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N08A", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N03", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N04", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N05", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N06", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N07", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N08", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N09", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10A", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10B", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10C", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10D", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10E", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10F", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10G", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"N10H", esItem, [](TLeitura &l, TRegistroLido &c) { icms(c, l.item->Imposto.ICMS); }},
    {"NA", esItem, icmsUFDest},
    {"O", esItem,
     [](TLeitura &l, TRegistroLido &c) {
         TIPI &ipi = l.item->Imposto.IPI;
         valores(c, ipi);
         ipi.CST = l.nfe->Ide.tpNF == tnEntrada ? ipi53 : ipi03;
     }},
    {"O07", esItem, ipiSituacao},
    {"O10", esItem, ipiSituacao},
    {"O11", esItem, ipiSituacao},
    {"O08", esItem, ipiSituacao},
    {"P", esItem, importacao},
    {"Q", esItem, nada},
    {"Q02", esItem, pis},
    {"Q03", esItem, pis},
    {"Q04", esItem, pis},
    {"Q05", esItem, pis},
    {"Q07", esItem, pis},
    {"Q10", esItem, pis},
    {"R", esItem, pisST},
    {"R02", esItem, pisST},
    {"R04", esItem, pisST},
    {"S", esItem, nada},
    {"S02", esItem, cofins},
    {"S03", esItem, cofins},
    {"S04", esItem, cofins},
    {"S05", esItem, cofins},
    {"S07", esItem, cofins},
    {"S09", esItem, cofins},
    {"T", esItem, cofinsST},
    {"T02", esItem, cofinsST},
    {"T04", esItem, cofinsST},
    {"U", esItem, servico},
    {"UA", esItem, [](TLeitura &l, TRegistroLido &c) { l.item->pDevol = c.moeda("PDevol"); }},
    {"UA3", esItem, [](TLeitura &l, TRegistroLido &c) { l.item->vIPIDevol = c.moeda("vIPIDevol"); }},

    // ----- totals, transport, billing, payment
    {"W", esDocumento, nada},
    {"W02", esDocumento, totalICMS},
    {"W17", esDocumento, totalServicos},
    {"W23", esDocumento, retTrib},
    {"X", esDocumento, transporte},
    {"X03", esDocumento, transportador},
    {"X11", esDocumento, retencaoTransporte},
    {"X18", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->Transp.veicTransp); }},
    {"X22", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->Transp.Reboque.New()); }},
    {"X25A", esDocumento, transporte},
    {"X25B", esDocumento, transporte},
    {"X26", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         l.vol = &l.nfe->Transp.Vol.New();
         valores(c, *l.vol);
     }},
    {"X33", esVol, [](TLeitura &l, TRegistroLido &c) { valores(c, l.vol->Lacres.New()); }},
    {"Y", esDocumento, nada},
    {"Y02", esDocumento, fatura},
    {"Y07", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->Cobr.Dup.New()); }},
    {"YA", esDocumento, nada},
    {"YA01", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         l.pag = &l.nfe->pag.New();
         valores(c, *l.pag);
     }},
    {"YA04", esPag, pagamento},
    {"YA09", esDocumento, [](TLeitura &l, TRegistroLido &c) { l.nfe->pag.vTroco = c.moeda("vTroco"); }},

    // ----- additional information and closing groups
    {"Z", esDocumento, adicionais},
    // The field name comes from the group's attribute, which the TXT receives escaped as in the XML.
    {"Z04", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         TobsContCollectionItem &o = l.nfe->InfAdic.obsCont.New();
         o.xCampo = ReverterFiltroTextoXML(c.texto("XCampo"));
         o.xTexto = c.texto("XTexto");
     }},
    {"Z07", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         TobsFiscoCollectionItem &o = l.nfe->InfAdic.obsFisco.New();
         o.xCampo = ReverterFiltroTextoXML(c.texto("XCampo"));
         o.xTexto = c.texto("XTexto");
     }},
    {"Z10", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->InfAdic.procRef.New()); }},
    {"ZA", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->exporta); }},
    {"ZB", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->compra); }},
    {"ZC", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->cana); }},
    {"ZC04", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         TForDiaCollectionItem &f = l.nfe->cana.fordia.New();
         f.dia = c.inteiro("Dia");
         f.qtde = c.decimal("Qtde");
     }},
    {"ZC10", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->cana.deduc.New()); }},
    {"ZD01", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         TinfRespTec &r = l.nfe->infRespTec;
         r.CNPJ = c.texto("CNPJ");
         r.xContato = c.texto("xContato");
         r.email = c.texto("email");
         r.fone = c.texto("fone");
     }},
    {"ZD07", esDocumento,
     [](TLeitura &l, TRegistroLido &c) {
         l.nfe->infRespTec.idCSRT = c.inteiro("idCSRT");
         l.nfe->infRespTec.hashCSRT = c.texto("hashCSRT");
     }},
};

// The routines of the records of their own that rows of a group may have.
const TRotinaRegistro kProprios[] = {
    {"W02", esDocumento, totalICMS},
    {"W23", esDocumento, retTrib},
    {"NA", esItem, icmsUFDest},
    {"P", esItem, importacao},
    {"Z", esDocumento, adicionais},
    {"Y02", esDocumento, fatura},
    {"U", esItem, servico},
    {"O", esItem, ipi},
    {"Y07", esDocumento, duplicata},
    {"X26", esVol, volume},
    {"C", esDocumento, emitente},
    {"C05", esDocumento, enderecoEmitente},
    {"E", esDocumento, destinatario},
    {"E05", esDocumento, enderecoDestinatario},
    {"YA01", esPag, pagamento},
    {"B", esDocumento, identificacao},
    {"W17", esDocumento, totalServicos},
    {"X11", esDocumento, retencaoTransporte},
    {"X33", esVol, lacre},
    {"I05C", esItem, [](TLeitura &l, TRegistroLido &c) { valores(c, l.item->Prod); }},
    {"BA13", esRefNFP, [](TLeitura &l, TRegistroLido &c) { valores(c, l.ref->RefNFP); }},
    {"X03", esDocumento, transportador},
    // An authorised downloader in each record of its CNPJ or CPF.
    {"GA02", esDocumento, [](TLeitura &l, TRegistroLido &c) { valores(c, l.nfe->autXML.New()); }},
    // The places' CNPJ or CPF and name.
    {"F", esDocumento, retirada},
    {"G", esDocumento, entrega},
};

// The record a routine needs open, for the message when it is missing.
const char *pai(TEscopo e)
{
    switch (e)
    {
    case esItem: return "H";
    case esDI: return "I18";
    case esExport: return "I50";
    case esVol: return "X26";
    case esPag: return "YA01";
    case esRefNFP: return "BA10";
    default: return "A";
    }
}

// The layout and the routines, paired once: a record of the layout without a routine, or a routine of no record,
// is a fault of this file and stops every reading.
struct TLeiaute
{
    std::map<std::string, TRegistroLayout> registros = CarregarRegistros(kVersao);
    std::map<std::string, const TRotinaRegistro *> rotinas;

    template <class G>
    void proprios(const TRotinaRegistro &r)
    {
        for (const TValorGrupo<G> &v : ValoresGrupo<G>())
            for (std::string_view nome : {RegistroProprio(v, kVersaoLida), RegistroCPF(v, kVersaoLida)})
                if (v.txt == rtProprio && !nome.empty() && registros.count(UpperCase(std::string(nome))))
                    rotinas.emplace(UpperCase(std::string(nome)), &r);
    }

    TLeiaute()
    {
        for (const TRotinaRegistro &r : kRotinas)
        {
            if (!registros.count(std::string(r.registro)))
                throw std::logic_error("TXT: rotina do registro " + std::string(r.registro) + " fora do leiaute");
            rotinas.emplace(std::string(r.registro), &r);
        }
        // The amounts that have records of their own are read by their group's routine.
        proprios<TICMSTot>(kProprios[0]);
        proprios<TretTrib>(kProprios[1]);
        proprios<TICMSUFDest>(kProprios[2]);
        proprios<TII>(kProprios[3]);
        proprios<TInfAdic>(kProprios[4]);
        proprios<TFat>(kProprios[5]);
        proprios<TISSQN>(kProprios[6]);
        proprios<TIPI>(kProprios[7]);
        proprios<TDupCollectionItem>(kProprios[8]);
        proprios<TVolCollectionItem>(kProprios[9]);
        proprios<TEmit>(kProprios[10]);
        proprios<TenderEmit>(kProprios[11]);
        proprios<TDest>(kProprios[12]);
        proprios<TenderDest>(kProprios[13]);
        proprios<TpagCollectionItem>(kProprios[14]);
        proprios<TIde>(kProprios[15]);
        proprios<TISSQNtot>(kProprios[16]);
        proprios<TretTransp>(kProprios[17]);
        proprios<TLacresCollectionItem>(kProprios[18]);
        proprios<TProd>(kProprios[19]);
        proprios<TRefNFP>(kProprios[20]);
        proprios<TTransporta>(kProprios[21]);
        proprios<TautXMLCollectionItem>(kProprios[22]);
        proprios<TRetirada>(kProprios[23]);
        proprios<TEntrega>(kProprios[24]);
        for (const auto &[nome, reg] : registros)
            if (nome != "NOTA FISCAL" && nome != "A" && !rotinas.count(nome))
                throw std::logic_error("TXT: registro " + nome + " do leiaute sem rotina");
    }
};

const TLeiaute &Leiaute()
{
    // Rows a test put in place change the layout: it is paired again for them, and the built-in one is built
    // only under the built-in rows.
    static std::unique_ptr<TLeiaute> trocado;
    static int troca = 0;
    if (ValoresGrupoPadroes())
    {
        static const TLeiaute l;
        return l;
    }
    if (!trocado || troca != TrocasValoresGrupo())
        trocado = std::make_unique<TLeiaute>(), troca = TrocasValoresGrupo();
    return *trocado;
}

[[noreturn]] void falhar(const std::string &mensagem, int linha, const std::string &registro)
{
    throw ENFeTXTException(mensagem, linha, registro);
}
} // namespace

bool TNFeTXTR::LerTXT(const std::string &Texto)
{
    const TLeiaute &leiaute = Leiaute();
    NFes.Clear();
    Alertas.Clear();
    Completas = 0;
    const std::string texto = IsUTF8(Texto) ? Texto : CP1252ToUTF8(Texto);

    TLeitura l;
    int informadas = -1, linhaInformadas = 0, numero = 0;
    bool primeira = true;
    for (size_t inicio = 0; inicio < texto.size();)
    {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos)
            fim = texto.size();
        std::string linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        ++numero;
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (Trim(linha).empty())
            continue;

        const size_t bar = linha.find('|');
        const std::string nome = Trim(linha.substr(0, bar));
        std::vector<std::string> valores;
        for (size_t a = bar; a != std::string::npos;)
        {
            const size_t b = linha.find('|', a + 1);
            valores.push_back(linha.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
            a = b;
        }
        const auto reg = leiaute.registros.find(UpperCase(nome));
        if (reg == leiaute.registros.end())
            falhar("Registro desconhecido na linha " + linhaTexto(numero) + ": " + nome, numero, nome);
        if (valores.size() != reg->second.pecas.size())
            falhar("Quantidade de campos inválida na linha " + linhaTexto(numero) + " (registro " + nome +
                       "): " + std::to_string(valores.size()) + " campos, esperados " +
                       std::to_string(reg->second.pecas.size()),
                   numero, nome);
        TRegistroLido c(reg->second, nome, std::move(valores), numero, Alertas);
        const bool eraPrimeira = primeira;
        primeira = false;

        if (reg->first == "NOTA FISCAL")
        {
            if (!eraPrimeira)
                falhar("Registro fora de ordem na linha " + linhaTexto(numero) + ": NOTA FISCAL só abre o arquivo",
                       numero, nome);
            const std::string n = Trim(c.valor(0));
            if (!StrIsNumber(n) || n.size() > 6)
                c.erro("Número inválido", "quantidade", n);
            informadas = std::stoi(n);
            linhaInformadas = numero;
            continue;
        }
        if (reg->first == "A")
        {
            const std::string versao = Trim(c.valor(0)), id = Trim(c.valor(1));
            if (versao != kVersao)
                falhar("Versão não suportada na linha " + linhaTexto(numero) + " (registro " + nome + "): " + versao,
                       numero, nome);
            if (OnlyNumber(id).empty())
                c.erro("Identificador inválido", "Id", id);
            Completas = NFes.Count();
            l = TLeitura();
            l.nfe = &NFes.New();
            l.nfe->infNFe.Versao = 4.00;
            l.nfe->infNFe.ID = id;
            continue;
        }

        const TRotinaRegistro &r = *leiaute.rotinas.at(reg->first);
        const void *aberto = r.escopo == esItem     ? static_cast<const void *>(l.item)
                             : r.escopo == esDI     ? static_cast<const void *>(l.di)
                             : r.escopo == esExport ? static_cast<const void *>(l.exp)
                             : r.escopo == esVol    ? static_cast<const void *>(l.vol)
                             : r.escopo == esPag    ? static_cast<const void *>(l.pag)
                             : r.escopo == esRefNFP ? static_cast<const void *>(l.ref)
                                                    : static_cast<const void *>(l.nfe);
        if (!l.nfe || !aberto)
            falhar("Registro fora de ordem na linha " + linhaTexto(numero) + ": " + nome + " sem o registro " +
                       (l.nfe ? pai(r.escopo) : "A"),
                   numero, nome);
        // A record closes the groups below its own level.
        if (r.escopo == esDocumento)
            l.item = nullptr, l.vol = nullptr, l.pag = nullptr, l.ref = nullptr;
        if (r.escopo == esDocumento || r.escopo == esItem)
            l.di = nullptr, l.exp = nullptr;
        r.rotina(l, c);
        c.verificarLidos();
    }
    Completas = NFes.Count();
    if (informadas >= 0 && size_t(informadas) != NFes.Count())
        falhar("Quantidade de notas inválida na linha " + linhaTexto(linhaInformadas) +
                   " (registro NOTA FISCAL): informadas " + std::to_string(informadas) + ", lidas " +
                   std::to_string(NFes.Count()),
               linhaInformadas, "NOTA FISCAL");
    return NFes.Count() > 0;
}
