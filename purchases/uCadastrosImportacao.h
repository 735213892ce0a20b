// uCadastrosImportacao: what the bulk import of issued XML writes outside the NF-e mirror: the recipient as a
// person with its address, the carrier likewise, the products of codes not registered yet, and the installation's
// company taken by the issuer of the first file.
#pragma once

#include "issuing/uImportacaoXml.h"

TImportacaoXml::TCadastros CadastrosImportacao();
