// ZOVaDFeC14N.h
//   Inclusive canonical XML 1.0 (without comments) of one element's subtree of a libxml2 tree.
//
// libxml2's own canonicaliser visits every node of the document and asks a callback whether it belongs to the
// subset, so the small SignedInfo cost as much as the whole NF-e. This one walks only the subtree: the namespaces
// in scope at the top element are rendered on it, as are the xml:* attributes it inherits; below it a namespace
// declaration is rendered only where it changes what is in scope. The result is byte for byte what the
// canonicaliser gives for the same subset.
#pragma once

#include <optional>
#include <string>

struct _xmlNode;

// The canonical form of the subtree at `apice`, leaving out the subtree at `excluido` (the enveloped
// signature; null for none). Empty when the subtree holds a node kind this does not render (an entity
// reference, for one), so the caller uses libxml2's canonicaliser instead.
std::optional<std::string> CanonizarSubarvoreC14N(_xmlNode *apice, _xmlNode *excluido = nullptr);
