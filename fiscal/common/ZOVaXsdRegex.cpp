// ZOVaXsdRegex.cpp
#include "fiscal/common/ZOVaXsdRegex.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace
{
// Turns an XML Schema pattern into a table-driven automaton and runs texts through it, answering
// accepted, refused or unknown. Compilar decodes the pattern, TLeitorPadrao parses it into a tree
// of TNo plus a shared list of character classes, TNfa expands the tree into states, and a subset
// construction writes one table row per set of those states. Casa walks that table character by
// character, so it needs a successful Compilar first. A pattern that uses unsupported syntax or
// outgrows the limits below makes Compilar fail, and Casa then answers unknown.
constexpr char32_t kMaximo = 0x10FFFF;
constexpr size_t kMaxEstadosNfa = 60000;
constexpr size_t kMaxEstadosDfa = 4000;
// Both are negative so that they cannot collide with a row number in the transition table. kMorto
// means that no continuation can match, kIncerto that the classes cannot decide the character.
constexpr int32_t kMorto = -1, kIncerto = -2;

// A set of characters as sorted, disjoint, inclusive ranges; `incerto` when \d or \D took part in it.
struct TConjunto
{
    std::vector<std::pair<char32_t, char32_t>> faixas;
    bool incerto = false;

    // Merges ranges that overlap or merely touch: a-f with d-k gives a-k, and a-c with d-f gives
    // a-f. Complemento depends on this order and on real gaps between the ranges.
    void Normalizar()
    {
        std::sort(faixas.begin(), faixas.end());
        std::vector<std::pair<char32_t, char32_t>> r;
        for (const auto &f : faixas)
            if (!r.empty() && f.first <= r.back().second + 1)
                r.back().second = std::max(r.back().second, f.second);
            else
                r.push_back(f);
        faixas = std::move(r);
    }
    // Collects the gaps between the ranges, so the set must be normalised first. For 0-9 it gives
    // 0 to 0x2F and 0x3A to 0x10FFFF; for an empty set, the whole code space. The uncertain mark
    // is kept, because the opposite of an undecided set is undecided too.
    TConjunto Complemento() const
    {
        TConjunto c;
        c.incerto = incerto;
        char32_t inicio = 0;
        for (const auto &f : faixas)
        {
            if (f.first > inicio)
                c.faixas.push_back({inicio, f.first - 1});
            inicio = f.second + 1;
        }
        // When the last range ends at kMaximo, inicio is already one past it and there is no tail
        // to add.
        if (inicio <= kMaximo)
            c.faixas.push_back({inicio, kMaximo});
        return c;
    }
    TConjunto Menos(const TConjunto &b) const
    {
        // a - b = a and not b
        const TConjunto nb = b.Complemento();
        TConjunto r;
        r.incerto = incerto || b.incerto;
        size_t j = 0;
        for (const auto &f : faixas)
            for (j = 0; j < nb.faixas.size(); ++j)
            {
                const char32_t lo = std::max(f.first, nb.faixas[j].first), hi = std::min(f.second, nb.faixas[j].second);
                if (lo <= hi)
                    r.faixas.push_back({lo, hi});
            }
        r.Normalizar();
        return r;
    }
    bool Contem(char32_t c) const
    {
        for (const auto &f : faixas)
            if (c >= f.first && c <= f.second)
                return true;
        return false;
    }
};

// A node of the pattern tree. classe indexes the reader's class list and matters in Classe nodes;
// a Repeticao has exactly one child, its body, and is the type for which minimo and maximo are
// read.
struct TNo
{
    enum TTipo
    {
        Classe,
        Sequencia,
        Alternativa,
        Repeticao,
    } tipo;
    int classe = -1;
    std::vector<std::unique_ptr<TNo>> filhos;
    int minimo = 1, maximo = 1; // -1 unbounded
};

// Gives the code points of the text, or nullopt on a wrong lead byte, a sequence cut short by the
// end, or a byte that is not a continuation where one is due.
std::optional<std::u32string> DecodificarUtf8(std::string_view s)
{
    std::u32string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (n == 0 || b > 0xF4 || i + n > s.size())
            return std::nullopt;
        // The mask drops the length bits of the lead byte: for n = 2 it is 0x1F, for n = 3 it is
        // 0x0F, for n = 4 it is 0x07.
        char32_t c = n == 1 ? b : (b & (0x7F >> n));
        for (size_t k = 1; k < n; ++k)
        {
            const auto x = static_cast<unsigned char>(s[i + k]);
            if ((x & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (x & 0x3F);
        }
        r.push_back(c);
        i += n;
    }
    return r;
}

// Recursive-descent reader: Expressao splits at '|', Ramo strings atoms together, Atomo reads one
// and Quantificador wraps it. They share the cursor i, and a null or false result from any of them
// abandons the whole pattern. The pattern and the class list are held by reference and must
// outlive the reader.
class TLeitorPadrao
{
public:
    TLeitorPadrao(const std::u32string &p, std::vector<TConjunto> &classes) : p(p), classes(classes) {}

    std::unique_ptr<TNo> Ler()
    {
        auto r = Expressao();
        // Ramo stops at ')' without consuming it, so an unmatched one, as in "a)b", shows up here
        // as text left over.
        if (!r || i != p.size())
            return nullptr;
        return r;
    }

private:
    const std::u32string &p;
    std::vector<TConjunto> &classes;
    size_t i = 0;

    bool Fim() const { return i >= p.size(); }

    // Classes are referred to by index and not by address, since the list may reallocate as it
    // grows.
    int NovaClasse(TConjunto c)
    {
        c.Normalizar();
        classes.push_back(std::move(c));
        return int(classes.size()) - 1;
    }

    std::unique_ptr<TNo> Expressao()
    {
        auto alt = std::make_unique<TNo>();
        alt->tipo = TNo::Alternativa;
        for (;;)
        {
            auto ramo = Ramo();
            if (!ramo)
                return nullptr;
            alt->filhos.push_back(std::move(ramo));
            if (Fim() || p[i] != U'|')
                break;
            ++i;
        }
        return alt;
    }

    // A branch may be empty, as the second one in "a|"; it becomes a sequence without children,
    // which matches the empty text.
    std::unique_ptr<TNo> Ramo()
    {
        auto seq = std::make_unique<TNo>();
        seq->tipo = TNo::Sequencia;
        while (!Fim() && p[i] != U'|' && p[i] != U')')
        {
            auto atomo = Atomo();
            if (!atomo)
                return nullptr;
            if (!Quantificador(*atomo))
                return nullptr;
            seq->filhos.push_back(std::move(atomo));
        }
        return seq;
    }

    // Fails when no digit is there, so "{,5}" is refused, and when the value passes 100000, which
    // also keeps n far from overflow.
    bool Numero(int &n)
    {
        const size_t ini = i;
        n = 0;
        while (!Fim() && p[i] >= U'0' && p[i] <= U'9')
        {
            n = n * 10 + int(p[i] - U'0');
            if (n > 100000)
                return false;
            ++i;
        }
        return i > ini;
    }

    // Leaves the atom untouched when no quantifier follows. Only one is read per atom: in "a**"
    // the second '*' goes to Atomo, which refuses it as a metacharacter.
    bool Quantificador(TNo &atomo)
    {
        if (Fim())
            return true;
        int mn = 1, mx = 1;
        switch (p[i])
        {
        case U'?':
            mn = 0;
            mx = 1;
            ++i;
            break;
        case U'*':
            mn = 0;
            mx = -1;
            ++i;
            break;
        case U'+':
            mn = 1;
            mx = -1;
            ++i;
            break;
        case U'{':
            ++i;
            if (!Numero(mn))
                return false;
            // "{3}" means exactly three, so the upper bound starts equal to the lower one; "{3,}"
            // then sets it to -1 and "{3,5}" reads 5.
            mx = mn;
            if (!Fim() && p[i] == U',')
            {
                ++i;
                if (!Fim() && p[i] == U'}')
                    mx = -1;
                else if (!Numero(mx) || mx < mn)
                    return false;
            }
            if (Fim() || p[i] != U'}')
                return false;
            ++i;
            break;
        default: return true;
        }
        // A quantified atom becomes a repetition around a copy of itself.
        auto interno = std::make_unique<TNo>();
        interno->tipo = atomo.tipo;
        interno->classe = atomo.classe;
        interno->filhos = std::move(atomo.filhos);
        interno->minimo = atomo.minimo;
        interno->maximo = atomo.maximo;
        atomo.tipo = TNo::Repeticao;
        atomo.classe = -1;
        atomo.filhos.clear();
        atomo.filhos.push_back(std::move(interno));
        atomo.minimo = mn;
        atomo.maximo = mx;
        return true;
    }

    static bool Meta(char32_t c)
    {
        return c == U'.' || c == U'\\' || c == U'?' || c == U'*' || c == U'+' || c == U'{' || c == U'}' || c == U'(' ||
               c == U')' || c == U'|' || c == U'[' || c == U']';
    }

    // One escape after the backslash: a single character, or a multi-character class.
    std::optional<TConjunto> Escape()
    {
        if (Fim())
            return std::nullopt;
        const char32_t c = p[i++];
        TConjunto r;
        switch (c)
        {
        case U'n': r.faixas = {{U'\n', U'\n'}}; return r;
        case U'r': r.faixas = {{U'\r', U'\r'}}; return r;
        case U't': r.faixas = {{U'\t', U'\t'}}; return r;
        case U's': r.faixas = {{U'\t', U'\n'}, {U'\r', U'\r'}, {U' ', U' '}}; return r;
        case U'S':
        {
            TConjunto s;
            s.faixas = {{U'\t', U'\n'}, {U'\r', U'\r'}, {U' ', U' '}};
            return s.Complemento();
        }
        case U'd':
            // In XML Schema \d covers the decimal digits of all scripts, but just the ASCII ones
            // are listed here. The mark makes non-ASCII characters come out as unknown instead of
            // refused.
            r.faixas = {{U'0', U'9'}};
            r.incerto = true;
            return r;
        case U'D':
        {
            TConjunto d;
            d.faixas = {{U'0', U'9'}};
            d.incerto = true;
            return d.Complemento();
        }
        default:
            if (Meta(c) || c == U'-' || c == U'^')
            {
                r.faixas = {{c, c}};
                return r;
            }
            return std::nullopt; // \i \c \w \p{..} and the like
        }
    }

    std::optional<TConjunto> ExpressaoDeClasse()
    {
        // After '['.
        TConjunto grupo;
        bool negado = false;
        if (!Fim() && p[i] == U'^')
        {
            negado = true;
            ++i;
        }
        bool primeiro = true;
        for (;;)
        {
            if (Fim())
                return std::nullopt;
            const char32_t c = p[i];
            if (c == U']' && !primeiro)
            {
                ++i;
                break;
            }
            // Class subtraction. In "[a-z-[aeiou]]" the group holds a-z when "-[" is met; the
            // recursive call consumes "aeiou]", and the outer ']' must follow at once, since a
            // subtraction ends its class.
            if (c == U'-' && !primeiro && i + 1 < p.size() && p[i + 1] == U'[')
            {
                ++i; // subtraction
                ++i;
                std::optional<TConjunto> menos = ExpressaoDeClasse();
                if (!menos || Fim() || p[i] != U']')
                    return std::nullopt;
                ++i;
                grupo.Normalizar();
                // The negation applies to the group before the subtraction: "[^a-z-[0-9]]" is
                // everything but a-z, less the digits.
                TConjunto base = negado ? grupo.Complemento() : grupo;
                return base.Menos(*menos);
            }
            // One character or escape, maybe the start of a range.
            char32_t inicio;
            bool simples = true;
            if (c == U'\\')
            {
                ++i;
                std::optional<TConjunto> e = Escape();
                if (!e)
                    return std::nullopt;
                // An escape for a single character, such as \n or \-, can still open a range. One
                // for a whole set, such as \s or \d, joins the group as it is and cannot be a
                // range's start.
                if (e->faixas.size() != 1 || e->faixas[0].first != e->faixas[0].second || e->incerto)
                {
                    grupo.incerto = grupo.incerto || e->incerto;
                    grupo.faixas.insert(grupo.faixas.end(), e->faixas.begin(), e->faixas.end());
                    simples = false;
                }
                inicio = e->faixas.empty() ? 0 : e->faixas[0].first;
            }
            else if (c == U'[')
                return std::nullopt;
            else
            {
                inicio = c;
                ++i;
            }
            primeiro = false;
            if (!simples)
                continue;
            // A range: '-' followed by something other than ']' or a subtraction.
            if (!Fim() && p[i] == U'-' && i + 1 < p.size() && p[i + 1] != U']' && p[i + 1] != U'[')
            {
                ++i;
                char32_t fim;
                if (p[i] == U'\\')
                {
                    ++i;
                    std::optional<TConjunto> e = Escape();
                    if (!e || e->faixas.size() != 1 || e->faixas[0].first != e->faixas[0].second || e->incerto)
                        return std::nullopt;
                    fim = e->faixas[0].first;
                }
                else
                    fim = p[i++];
                if (fim < inicio)
                    return std::nullopt;
                grupo.faixas.push_back({inicio, fim});
            }
            else
                grupo.faixas.push_back({inicio, inicio});
        }
        grupo.Normalizar();
        return negado ? grupo.Complemento() : grupo;
    }

    // Ramo calls this with at least one character left, which is neither '|' nor ')'. Literals and
    // sets alike become Classe nodes, so the automaton deals with a single kind of edge label.
    std::unique_ptr<TNo> Atomo()
    {
        const char32_t c = p[i];
        auto no = std::make_unique<TNo>();
        no->tipo = TNo::Classe;
        if (c == U'(')
        {
            ++i;
            auto e = Expressao();
            if (!e || Fim() || p[i] != U')')
                return nullptr;
            ++i;
            // The group is returned as its own Alternativa node, so a quantifier after ')' applies
            // to the whole of it.
            return e;
        }
        if (c == U'[')
        {
            ++i;
            std::optional<TConjunto> cl = ExpressaoDeClasse();
            if (!cl)
                return nullptr;
            no->classe = NovaClasse(std::move(*cl));
            return no;
        }
        if (c == U'.')
        {
            ++i;
            TConjunto nl;
            nl.faixas = {{U'\n', U'\n'}, {U'\r', U'\r'}};
            no->classe = NovaClasse(nl.Complemento());
            return no;
        }
        if (c == U'\\')
        {
            ++i;
            std::optional<TConjunto> e = Escape();
            if (!e)
                return nullptr;
            no->classe = NovaClasse(std::move(*e));
            return no;
        }
        if (Meta(c))
            return nullptr;
        // '^' and '$' arrive here too: outside a class they are ordinary characters, because a
        // schema pattern has to match the whole text anyway.
        ++i;
        TConjunto um;
        um.faixas = {{c, c}};
        no->classe = NovaClasse(std::move(um));
        return no;
    }
};

// Thompson automaton: each state has character edges and empty edges.
struct TNfa
{
    struct TEstado
    {
        std::vector<std::pair<int, int>> arestas; // class, target
        std::vector<int> vazias;
    };
    std::vector<TEstado> estados;
    bool grande = false;

    // Past the limit the state is still added, so the index returned stays valid; the flag stops
    // further expansion and makes Compilar give up.
    int Novo()
    {
        if (estados.size() >= kMaxEstadosNfa)
            grande = true;
        estados.emplace_back();
        return int(estados.size()) - 1;
    }

    // Builds the fragment of the node from `de`; gives its end state.
    int Construir(const TNo &n, int de)
    {
        if (grande)
            return de;
        switch (n.tipo)
        {
        case TNo::Classe:
        {
            // The state is created before the source state is indexed: Novo may reallocate the
            // vector, and a reference taken earlier would dangle.
            const int para = Novo();
            estados[size_t(de)].arestas.push_back({n.classe, para});
            return para;
        }
        case TNo::Sequencia:
        {
            int atual = de;
            for (const auto &f : n.filhos)
                atual = Construir(*f, atual);
            return atual;
        }
        case TNo::Alternativa:
        {
            // Each branch gets its own start state, reached by an empty edge, and all of them meet
            // in one end state.
            const int fim = Novo();
            for (const auto &f : n.filhos)
            {
                const int inicio = Novo();
                estados[size_t(de)].vazias.push_back(inicio);
                const int saida = Construir(*f, inicio);
                estados[size_t(saida)].vazias.push_back(fim);
            }
            return fim;
        }
        case TNo::Repeticao:
        {
            const TNo &corpo = *n.filhos[0];
            int atual = de;
            // Counted repetition is unrolled: the body is built once for each mandatory
            // occurrence. Nested counts multiply, so "(a{100}){100}" needs 10000 states for its
            // characters alone; this is what the state limit bounds.
            for (int k = 0; k < n.minimo && !grande; ++k)
                atual = Construir(corpo, atual);
            if (n.maximo < 0)
            {
                // Unbounded tail: the loop state is both the entry and the exit of the body, so
                // zero or more further passes end in the same place. "a+" is one mandatory copy
                // followed by this loop.
                const int laco = Novo();
                estados[size_t(atual)].vazias.push_back(laco);
                const int saida = Construir(corpo, laco);
                estados[size_t(saida)].vazias.push_back(laco);
                return laco;
            }
            const int fim = Novo();
            // Each optional copy can be skipped by an empty edge to the end. For "a{2,4}" two
            // copies are built above and two here, with exits after the second, third and fourth.
            for (int k = n.minimo; k < n.maximo && !grande; ++k)
            {
                estados[size_t(atual)].vazias.push_back(fim);
                atual = Construir(corpo, atual);
            }
            estados[size_t(atual)].vazias.push_back(fim);
            return fim;
        }
        }
        return de;
    }

    // Extends the set with all states reachable through empty edges and sorts it, so that equal
    // sets compare equal as map keys. The input must hold no duplicates, because they would be
    // kept.
    void Fecho(std::vector<int> &conjunto) const
    {
        std::vector<char> visto(estados.size(), 0);
        std::vector<int> pilha = conjunto;
        for (int s : conjunto)
            visto[size_t(s)] = 1;
        while (!pilha.empty())
        {
            const int s = pilha.back();
            pilha.pop_back();
            for (int t : estados[size_t(s)].vazias)
                if (!visto[size_t(t)])
                {
                    visto[size_t(t)] = 1;
                    conjunto.push_back(t);
                    pilha.push_back(t);
                }
        }
        std::sort(conjunto.begin(), conjunto.end());
    }
};
} // namespace

bool TXsdRegex::Compilar(std::string_view padrao)
{
    // Cleared first, so that any early return leaves Casa answering unknown, even if an earlier
    // pattern had compiled and some tables are already overwritten.
    FCompilado = false;
    std::optional<std::u32string> p = DecodificarUtf8(padrao);
    if (!p)
        return false;
    std::vector<TConjunto> classes;
    TLeitorPadrao leitor(*p, classes);
    std::unique_ptr<TNo> raiz = leitor.Ler();
    if (!raiz)
        return false;
    TNfa nfa;
    const int inicio = nfa.Novo();
    const int fim = nfa.Construir(*raiz, inicio);
    if (nfa.grande)
        return false;

    // Intervals on which every class is constant; ASCII characters each have one of their own, so the
    // interval of any ASCII character tells whether \d decides alone.
    std::vector<char32_t> cortes;
    for (char32_t c = 1; c <= 0x80; ++c)
        cortes.push_back(c);
    for (const TConjunto &c : classes)
        for (const auto &f : c.faixas)
        {
            if (f.first > 0)
                cortes.push_back(f.first);
            // The cut goes one past the end of the range, where membership changes. A class
            // holding just U+00E9 adds the cuts 0xE9 and 0xEA.
            if (f.second < kMaximo)
                cortes.push_back(f.second + 1);
        }
    std::sort(cortes.begin(), cortes.end());
    cortes.erase(std::unique(cortes.begin(), cortes.end()), cortes.end());
    FCortes = cortes;
    // Code point 0 opens the first interval without a cut, hence one interval more than cuts.
    FIntervalos = int(cortes.size()) + 1;
    std::vector<char32_t> inicioDoIntervalo(static_cast<size_t>(FIntervalos));
    inicioDoIntervalo[0] = 0;
    for (size_t k = 0; k < cortes.size(); ++k)
        inicioDoIntervalo[k + 1] = cortes[k];
    FClasseAscii.assign(128, 0);
    // The interval number is the count of cuts not above the character: 'A' is 0x41, and the cuts
    // 1 to 0x41 put it in interval 65.
    for (char32_t c = 0; c < 128; ++c)
        FClasseAscii[c] = int(std::upper_bound(FCortes.begin(), FCortes.end(), c) - FCortes.begin());
    FIncerto.assign(size_t(FIntervalos), 0);
    // The cut at 0x80 ensures that no interval mixes ASCII with other characters, so its first
    // code point settles this.
    for (int k = 0; k < FIntervalos; ++k)
        FIncerto[size_t(k)] = inicioDoIntervalo[size_t(k)] >= 0x80;

    // Subset construction.
    std::map<std::vector<int>, int> indice;
    std::vector<std::vector<int>> conjuntos;
    std::vector<int> primeiro{inicio};
    nfa.Fecho(primeiro);
    // The start set gets number 0, the state in which Casa begins.
    indice[primeiro] = 0;
    conjuntos.push_back(primeiro);
    FTransicoes.clear();
    FFinal.clear();
    for (size_t d = 0; d < conjuntos.size(); ++d)
    {
        if (conjuntos.size() > kMaxEstadosDfa)
            return false;
        // A copy, since adding new sets to conjuntos below may move its elements.
        const std::vector<int> atual = conjuntos[d];
        FFinal.push_back(std::binary_search(atual.begin(), atual.end(), fim) ? 1 : 0);
        bool comIncerto = false;
        for (int s : atual)
            for (const auto &a : nfa.estados[size_t(s)].arestas)
                comIncerto = comIncerto || classes[size_t(a.first)].incerto;
        for (int k = 0; k < FIntervalos; ++k)
        {
            // One uncertain edge is enough to leave every non-ASCII interval undecided in this
            // state, even if another edge would accept the character.
            if (comIncerto && FIncerto[size_t(k)])
            {
                FTransicoes.push_back(kIncerto);
                continue;
            }
            // Every class is constant over an interval, so testing its first code point answers
            // for all of it.
            const char32_t rep = inicioDoIntervalo[size_t(k)];
            std::vector<int> prox;
            for (int s : atual)
                for (const auto &a : nfa.estados[size_t(s)].arestas)
                    if (classes[size_t(a.first)].Contem(rep))
                        prox.push_back(a.second);
            if (prox.empty())
            {
                FTransicoes.push_back(kMorto);
                continue;
            }
            // Two edges may lead to the same state; duplicates go before Fecho, or one set could
            // be numbered twice.
            std::sort(prox.begin(), prox.end());
            prox.erase(std::unique(prox.begin(), prox.end()), prox.end());
            nfa.Fecho(prox);
            auto [it, novo] = indice.emplace(prox, int(conjuntos.size()));
            if (novo)
                conjuntos.push_back(prox);
            // Each row gets exactly FIntervalos entries, in interval order, which is what lets
            // Casa find an entry as state times FIntervalos plus interval.
            FTransicoes.push_back(it->second);
        }
    }
    FCompilado = true;
    return true;
}

int TXsdRegex::Intervalo(char32_t c) const
{
    if (c < 128)
        return FClasseAscii[c];
    return int(std::upper_bound(FCortes.begin(), FCortes.end(), c) - FCortes.begin());
}

// Matches the whole text, not a part of it: with \d{2}, "42" is accepted, while "7" and "421" are
// refused. A multi-byte character where \d could apply gives unknown, as do bytes that do not
// decode.
TResultadoXsd TXsdRegex::Casa(std::string_view s) const
{
    if (!FCompilado)
        return TResultadoXsd::Desconhecido;
    int32_t estado = 0;
    for (size_t i = 0; i < s.size();)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c;
        if (b < 0x80)
        {
            // ASCII bytes take the precomputed interval directly and skip both the decoding and
            // the binary search.
            estado = FTransicoes[size_t(estado) * size_t(FIntervalos) + size_t(FClasseAscii[b])];
            ++i;
        }
        else
        {
            const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
            if (n == 0 || b > 0xF4 || i + n > s.size())
                return TResultadoXsd::Desconhecido;
            c = b & (0x7F >> n);
            for (size_t k = 1; k < n; ++k)
            {
                const auto x = static_cast<unsigned char>(s[i + k]);
                if ((x & 0xC0) != 0x80)
                    return TResultadoXsd::Desconhecido;
                c = (c << 6) | (x & 0x3F);
            }
            i += n;
            estado = FTransicoes[size_t(estado) * size_t(FIntervalos) + size_t(Intervalo(c))];
        }
        // The negative marks must be caught before the next turn, which would use the state as a
        // table index.
        if (estado == kMorto)
            return TResultadoXsd::Recusado;
        if (estado == kIncerto)
            return TResultadoXsd::Desconhecido;
    }
    // An empty text arrives here in state 0, so it is accepted exactly when the pattern can match
    // nothing.
    return FFinal[size_t(estado)] ? TResultadoXsd::Aceito : TResultadoXsd::Recusado;
}
