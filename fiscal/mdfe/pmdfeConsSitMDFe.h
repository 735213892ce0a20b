// pmdfeConsSitMDFe.h - the MDF-e's own request writers: the situation query consSitMDFe and the query of manifests
// not yet closed consMDFeNaoEnc. They never raise: problems are alerts of Gerador and the result is false.
#pragma once

#include <string>

#include "fiscal/common/pcnGerador.h"

namespace pmdfe
{

class TConsSitMDFe
{
public:
    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string chMDFe;
    std::string Versao = "3.00";
    bool GerarXML();
};

class TConsMDFeNaoEnc
{
public:
    TConsMDFeNaoEnc() { Gerador.Opcoes.RetirarAcentos = false; }
    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string CNPJCPF;
    std::string Versao = "3.00";
    bool GerarXML();
};

} // namespace pmdfe
