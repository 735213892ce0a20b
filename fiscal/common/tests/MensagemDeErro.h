// MensagemDeErro.h - the message a fiscal routine raises, for the tests that compare it.
#pragma once

#include "fiscal/common/ZOVaDFeException.h"

#include <functional>
#include <string>

// The message of the EZOVaDFeException that f raises; "" when it raises nothing.
inline std::string MensagemDeErro(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const EZOVaDFeException &e)
    {
        return e.what();
    }
    return "";
}
