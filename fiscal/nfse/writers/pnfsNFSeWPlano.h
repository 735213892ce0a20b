// pnfsNFSeWPlano.h - the base of the RPS writers of AssessorPublico, WebFisco, Lencois and Giap, whose layouts
// write plain fields without alert identifiers.
#pragma once

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

class TNFSeWPlano : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }

protected:
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor)
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor);
    }
};
