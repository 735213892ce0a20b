// ZOVaJson.h - the services' JSON answers (RFC 8259), read whole by nlohmann's reader: a value is taken from its
// object by member name, or by a path of them, never found by a search of the bytes; a text that is no JSON, or a
// member of another type than the one asked for, raises EZOVaJsonException with the reason.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

class EZOVaJsonException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Objects keep their members in the order written: a series of periods is read in the service's order.
using Json = nlohmann::ordered_json;

// The whole text as one JSON value (nothing after it); nested deeper than any service answers is refused too.
Json LerJson(std::string_view texto);

// The value at the path of member names from `j`; nullptr when a member on the way is absent or null. A step
// into a value that is no object raises.
const Json *JsonCaminho(const Json &j, std::initializer_list<std::string_view> nomes);
// The object at the path; nullptr when absent or null.
const Json *JsonObjeto(const Json &j, std::initializer_list<std::string_view> nomes);
// The text at the path; "" when absent or null.
std::string JsonTexto(const Json &j, std::initializer_list<std::string_view> nomes);
// The number at the path, or a text holding it as some services write numbers: its text as written ("" when
// absent or null), left to the caller's own rule of reading.
std::string JsonNumero(const Json &j, std::initializer_list<std::string_view> nomes);
// `j` itself, which must be a list.
const Json &JsonLista(const Json &j);
