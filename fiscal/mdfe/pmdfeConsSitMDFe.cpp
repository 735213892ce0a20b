// pmdfeConsSitMDFe.cpp - MDF-e query writers.
#include "fiscal/mdfe/pmdfeConsSitMDFe.h"

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/mdfe/pmdfeProcMDFe.h"

namespace pmdfe
{

// Both writers empty the text and the alerts of Gerador first, so one object can build several
// requests, and then write the fields in a fixed order. The result only tells whether alerts were
// raised: the XML stays in Gerador.ArquivoFormatoXML even when it is false.
bool TConsSitMDFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.Clear();
    Gerador.wGrupo(std::string("consSitMDFe xmlns=\"") + NAME_SPACE_MDFE + "\" versao=\"" + Versao + "\"");
    Gerador.wCampo(tcStr, "CP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb));
    Gerador.wCampo(tcStr, "CP04", "xServ", 9, 9, 1, "CONSULTAR");
    // The key keeps the letters of an alphanumeric CNPJ.
    const std::string chave = UpperCase(OnlyAlphaNum(chMDFe));
    Gerador.wCampo(tcStr, "CP05", "chMDFe", 44, 44, 1, chave);
    // An invalid key has already been written at this point; the alert is what turns the result to
    // false.
    if (!ValidarChave(chave))
        Gerador.wAlerta("CP05", "chMDFe", "", "Chave do MDFe inválida");
    Gerador.wGrupo("/consSitMDFe");
    return Gerador.ListaDeAlertas.Count() == 0;
}

bool TConsMDFeNaoEnc::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.Clear();
    Gerador.wGrupo(std::string("consMDFeNaoEnc xmlns=\"") + NAME_SPACE_MDFE + "\" versao=\"" + Versao + "\"");
    Gerador.wCampo(tcStr, "CP03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb));
    // Keeps its Ã because the constructor sets Opcoes.RetirarAcentos to false.
    Gerador.wCampo(tcStr, "CP04", "xServ", 24, 24, 1, "CONSULTAR NÃO ENCERRADOS");
    Gerador.wCampoCNPJCPF("CP05", "CP05a", CNPJCPF);
    Gerador.wGrupo("/consMDFeNaoEnc");
    return Gerador.ListaDeAlertas.Count() == 0;
}

} // namespace pmdfe
