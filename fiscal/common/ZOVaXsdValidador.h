// ZOVaXsdValidador.h
//   A quick conformance check of a document against a compiled XML schema, for the schemas of the fiscal
//   documents.
//
// libxml2's validator costs about as much as signing the document. This one covers what those schemas use
// (global elements, named and inline types, sequence and choice with their occurrences, element references
// across an import, attributes with use and fixed values, simple content, restrictions of string, token,
// base64Binary, anyURI, ID and the unsigned integers by enumeration, pattern, length, whiteSpace and inclusive
// bounds, the ID uniqueness and the "./*" / "@attr" unique constraint) and answers only "conforms" or "not known":
// whatever it cannot decide for certain (an invalid document, a construct it does not cover, a text outside its
// reader) is "not known", and the caller asks libxml2, which also gives the message.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
class TEsquemaXsd;

// The schema of the file with its includes and imports; null when a file cannot be read.
std::shared_ptr<const TEsquemaXsd> CompilarEsquemaXsd(const std::string &arquivo);

// True only when the document surely conforms. The text form reads what our writers make (UTF-8, no DTD,
// comments, instructions, CDATA or references beyond the five predefined ones, no prefixes); any other text
// gives false.
bool TextoConformeXsd(const TEsquemaXsd &esquema, std::string_view texto);
bool ArvoreConformeXsd(const TEsquemaXsd &esquema, _xmlDoc *doc);
