// ZOVaBancoFactory.h - the bank factory that knows every bank class of this folder.
//
// The boleto engine creates bank classes only through the factory given to its holder; programs and tests that
// issue real boletos pass this one: DOZErUrozor boleto{ZOVaCriarBancoClass};
#pragma once

#include <memory>

#include "boleto/ZOVaBancoClass.h"

// The bank class of a member: the laid-out banks, the banks known only by their constants, and the plain base
// class for cobNenhum. Raises nothing.
std::unique_ptr<TZOVaBancoClass> ZOVaCriarBancoClass(TZOVaTipoCobranca tipo, TZOVaBanco &holder);
