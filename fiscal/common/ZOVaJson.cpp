// ZOVaJson.cpp - the JSON answers read and their members checked for type.
#include "fiscal/common/ZOVaJson.h"

namespace
{

// nlohmann's reader keeps its own stack, but a tree that deep is still no answer of a service: refused before it
// is built.
constexpr int kProfundidadeMaxima = 64;

// The path's first `passos` names, as the message shows them.
std::string Nome(std::initializer_list<std::string_view> nomes, size_t passos)
{
    // Takes the first `passos` names, which must not exceed the list's size: {"a","b","c"} with 2
    // gives "a/b", and with 0 gives "".
    std::string r;
    for (auto n = nomes.begin(); n != nomes.begin() + passos; ++n)
        r += (r.empty() ? "" : "/") + std::string(*n);
    return r;
}

const char *Tipo(const Json &j)
{
    switch (j.type())
    {
    case Json::value_t::null: return "nulo";
    case Json::value_t::object: return "objeto";
    case Json::value_t::array: return "lista";
    case Json::value_t::string: return "texto";
    case Json::value_t::boolean: return "lógico";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "número";
    default: return "valor binário";
    }
}

[[noreturn]] void Recusar(const std::string &nome, const char *esperado, const Json &j)
{
    // An empty name stands for the value the search began at, so the message reads "Valor do JSON:
    // esperado lista, veio objeto".
    throw EZOVaJsonException((nome.empty() ? std::string("Valor") : "Campo \"" + nome + "\"") + " do JSON: esperado " +
                             esperado + ", veio " + Tipo(j));
}

} // namespace

Json LerJson(std::string_view texto)
{
    // The depth counts the containers already open: the outermost arrives with 0, so 64 nested
    // levels pass and the 65th, arriving with 64, raises. That exception is not one of nlohmann's,
    // so the handlers below let it through unchanged.
    const Json::parser_callback_t raso = [](int profundidade, Json::parse_event_t evento, Json &) {
        if ((evento == Json::parse_event_t::object_start || evento == Json::parse_event_t::array_start) &&
            profundidade >= kProfundidadeMaxima)
            throw EZOVaJsonException("Texto JSON aninhado além de " + std::to_string(kProfundidadeMaxima) + " níveis");
        return true;
    };
    try
    {
        return Json::parse(texto.begin(), texto.end(), raso);
    }
    catch (const Json::parse_error &e)
    {
        // parse_error derives from Json::exception and must be caught first, or the byte position
        // would be lost.
        throw EZOVaJsonException("Texto JSON inválido na posição " + std::to_string(e.byte));
    }
    catch (const Json::exception &e)
    {
        throw EZOVaJsonException(std::string("Texto JSON inválido: ") + e.what());
    }
}

const Json *JsonCaminho(const Json &j, std::initializer_list<std::string_view> nomes)
{
    // The result points into `j` and is good only while `j` lives unchanged. An empty path gives
    // `j` itself.
    const Json *v = &j;
    size_t passo = 0;
    for (std::string_view n : nomes)
    {
        // `passo` counts the steps already taken, so the message names the value that could not be
        // entered: for {"a","b"} with a number in "a", it names "a". A null `j` raises here, while
        // a null member ends the search below.
        if (!v->is_object())
            Recusar(Nome(nomes, passo), "objeto", *v);
        const auto m = v->find(n);
        if (m == v->end() || m->is_null())
            return nullptr;
        v = &*m;
        ++passo;
    }
    return v;
}

const Json *JsonObjeto(const Json &j, std::initializer_list<std::string_view> nomes)
{
    // JsonCaminho tests only the values it steps into; the last one is checked here.
    const Json *v = JsonCaminho(j, nomes);
    if (v && !v->is_object())
        Recusar(Nome(nomes, nomes.size()), "objeto", *v);
    return v;
}

std::string JsonTexto(const Json &j, std::initializer_list<std::string_view> nomes)
{
    const Json *v = JsonCaminho(j, nomes);
    if (!v)
        return {};
    if (!v->is_string())
        Recusar(Nome(nomes, nomes.size()), "texto", *v);
    return v->get<std::string>();
}

std::string JsonNumero(const Json &j, std::initializer_list<std::string_view> nomes)
{
    const Json *v = JsonCaminho(j, nomes);
    if (!v)
        return {};
    // A text is handed over unchecked, so "1,5" or even "abc" reaches the caller.
    if (v->is_string())
        return v->get<std::string>();
    if (!v->is_number())
        Recusar(Nome(nomes, nomes.size()), "número", *v);
    // Writes the parsed number again: 1.50 in the answer comes out as "1.5".
    return v->dump();
}

const Json &JsonLista(const Json &j)
{
    if (!j.is_array())
        Recusar("", "lista", j);
    return j;
}
