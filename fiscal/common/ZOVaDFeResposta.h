// ZOVaDFeResposta.h
//   The authorities' answers read through the XML parser (libxml2) before any reader looks at them: no DTD, no
//   entity from outside, no network, a DOCTYPE refused, CDATA read as text. What the readers and the stored
//   documents get is the parsed tree written out again (UTF-8, no declaration), so a protocol cut from it or
//   copied into a stored document always parses.
//   A text that does not parse (an unclosed tag, a NUL byte, bytes that are not UTF-8 in a UTF-8 text), or whose
//   answer holds a comment or a processing instruction, is no answer: EZOVaDFeRespostaInvalida with the reason.
#pragma once

#include <string>
#include <vector>

#include "fiscal/common/ZOVaDFeException.h"

namespace DFeResposta
{
// The content of the first element named in `nomes` (local names, in document order) of the SOAP answer: its
// element child, or the XML its text holds (an answer sent escaped); "" when no such element is found or it is
// empty. Raises EZOVaDFeRespostaInvalida when the answer or its content does not parse or holds a comment or a
// processing instruction.
std::string ConteudoDoResultado(const std::string &soap, const std::vector<std::string> &nomes);

// The text must parse as one element named `nome` (local name) with neither comment nor processing instruction,
// as a piece cut from ConteudoDoResultado's text does; raises EZOVaDFeRespostaInvalida as ConteudoDoResultado
// does, and when the root has another name. A document assembled of such pieces passes it before it is stored.
void ConferirElemento(const std::string &xml, const std::string &nome);

// An answer kept or read apart from the SOAP call (a stored file, a reader's input): the text parsed and its root
// element written out again. Refused as ConteudoDoResultado refuses, and also when it holds a CDATA section, which
// a reader that cuts the text could take for markup.
std::string Relido(const std::string &xml);

// Why a document (a manifest, a processed one) is not well-formed XML, as the parser says it; "" when it is. A
// document cut short is so never taken for a complete one. Comments are allowed.
std::string ErroDeFormacao(const std::string &xml);

// Where a document holds something: one path of local names below its root for each element with text,
// attributes or elements inside ("infMDFe/ide/cUF") and for each attribute ("infMDFe@Id"), in document order;
// empty elements and namespace declarations are left out. Raises as ConteudoDoResultado for a text that does not
// parse. A reader compares the paths of what it read with those of the document written back from its model.
std::vector<std::string> CaminhosPreenchidos(const std::string &xml);
} // namespace DFeResposta
