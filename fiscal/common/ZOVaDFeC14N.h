// ZOVaDFeC14N.h
//   Inclusive canonical XML 1.0 (without comments) of one element's subtree of a libxml2 tree.
//
// libxml2's own canonicaliser visits every node of the document and asks a callback whether it belongs to the
// subset, so the small SignedInfo cost as much as the whole NF-e. This one walks only the subtree: the namespaces
// in scope at the top element are rendered on it, as are the xml:* attributes it inherits; below it a namespace
// declaration is rendered only where it changes what is in scope. The result is byte for byte what the
// canonicaliser gives for the same subset.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct _xmlNode;

// The canonical form of the subtree at `apice`, leaving out the subtree at `excluido` (the enveloped
// signature; null for none). Empty when the subtree holds a node kind this does not render (an entity
// reference, for one), so the caller uses libxml2's canonicaliser instead.
std::optional<std::string> CanonizarSubarvoreC14N(_xmlNode *apice, _xmlNode *excluido = nullptr);

// What the reading of a signing text gives: the canonical form of the referenced element and where the top
// element's end tag begins, so the signature can go in front of it.
struct TCanonicoDoTexto
{
    std::string canonico;
    std::string_view raiz; // name of the top element
    size_t fimDaRaiz = 0;  // offset of "</raiz>" in the text
};

// The same canonical form read straight from the text, without a tree, for the texts our own writers make:
// one top element, elements and attributes without prefixes, double-quoted values, text whose only references
// are &amp; &lt; &gt;, nothing after the top element but white space. `texto` starts at the top element (no
// declaration). Empty for anything else (a comment, an instruction, CDATA, another reference, a carriage return,
// a character XML does not allow, malformed UTF-8, a Signature element already there, an identifier found
// twice or not at all, anything not well formed), so the caller parses the text instead.
std::optional<TCanonicoDoTexto> CanonizarTextoC14N(std::string_view texto, std::string_view atributoId,
                                                   std::string_view id);
