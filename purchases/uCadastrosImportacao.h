// uCadastrosImportacao: what the bulk import of issued XML writes outside the NF-e mirror: the recipient as a
// person with its address, the carrier likewise, and the products of codes not registered yet.
#pragma once

#include "issuing/uImportacaoXml.h"

TImportacaoXml::TCadastros CadastrosImportacao();
