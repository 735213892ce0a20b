// ZOVaDFeException.h
//   The exception of every fiscal engine, its facade and back-ends; engines derive their own from it.
#pragma once

#include <stdexcept>
#include <string>

class EZOVaDFeException : public std::runtime_error
{
public:
    explicit EZOVaDFeException(const std::string &Msg) : std::runtime_error(Msg) {}
    static EZOVaDFeException Create(const std::string &Msg) { return EZOVaDFeException(Msg); }
    static EZOVaDFeException CreateDef(const std::string &Msg) { return EZOVaDFeException(Msg); }
};

// An answer of an authority that does not parse, or whose protocol does not: the request counts as unanswered
// (its outcome is asked again), never as refused.
class EZOVaDFeRespostaInvalida : public EZOVaDFeException
{
public:
    explicit EZOVaDFeRespostaInvalida(const std::string &Msg) : EZOVaDFeException(Msg) {}
};
