// ZOVaJson.h - a small JSON reader (RFC 8259) of the services' answers: the whole text read into a tree, so a
// value is found by its member, never by a search of the bytes.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EZOVaJsonException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct JsonMembro;

struct Json
{
    enum Tipo
    {
        Nulo,
        Logico,
        Numero,
        Texto,
        Lista,
        Objeto
    } tipo = Nulo;
    std::string texto; // number text or string value
    bool logico = false;
    std::vector<Json> itens;
    std::vector<JsonMembro> membros; // in the order written

    const Json *operator[](std::string_view nome) const;
    // The value as text (numbers as written); "" for null or containers.
    std::string valor() const { return tipo == Texto || tipo == Numero ? texto : std::string(); }
};

// A named member of an object. Not a std::pair: a pair needs Json complete where Json itself is declared.
struct JsonMembro
{
    std::string nome;
    Json dado;
};

// The whole text as one JSON value; raises EZOVaJsonException when it is none (or has anything after it).
Json LerJson(std::string_view texto);
