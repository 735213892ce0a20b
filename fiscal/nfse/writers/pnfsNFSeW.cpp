// pnfsNFSeW.cpp - the RPS writer facade, the base writer and the choice of the layout writer.
#include "fiscal/nfse/writers/pnfsNFSeW.h"

#include "base/ZOVaUtil.h"
#include "fiscal/common/ZOVaDFeException.h"

TNFSeWClass::TNFSeWClass(TNFSeW *AOwner) : FpNFSeW(AOwner)
{
    Gerador.IgnorarTagNivel = "|?xml version|NFSe xmlns|infNFSe versao|obsCont|obsFisco|";
}

std::string TNFSeWClass::ObterNomeArquivo()
{
    throw EZOVaDFeException(NomeClasse() + ".ObterNomeArquivo, não implementado");
}

bool TNFSeWClass::GerarXml()
{
    throw EZOVaDFeException(NomeClasse() + ".GerarXml, não implementado");
}

void TNFSeWClass::Iniciar()
{
    Gerador.ListaDeAlertas.Clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.QuebraLinha = QuebradeLinha;
}

std::string TNFSeWClass::ComQuebras(const std::string &texto) const
{
    return StringReplace(texto, ";", QuebradeLinha);
}

std::string TNFSeWClass::Digitos(const std::string &texto)
{
    return OnlyNumber(texto);
}

void TNFSeWClass::GerarCpfCnpj(const std::string &numero, const char *idCnpj, const char *idCpf, int ocorrencias)
{
    const std::string d = Digitos(numero);
    Gerador.wGrupo("CpfCnpj");
    if (d.size() > 11)
        Gerador.wCampo(tcStr, idCnpj, "Cnpj", 14, 14, int16_t(ocorrencias), d, "CNPJ(MF)");
    else
        Gerador.wCampo(tcStr, idCpf, "Cpf", 11, 11, int16_t(ocorrencias), d, "CPF");
    Gerador.wGrupo("/CpfCnpj");
}

TNFSeW::TNFSeW(TNFSe &ANFSe) : NFSe(ANFSe)
{
    Clear();
}

void TNFSeW::Clear()
{
    FLayOutXML = loNone;
    FNFSeWClass = std::make_unique<TNFSeWClass>(this);
}

void TNFSeW::SetLayOutXML(TLayOutXML valor)
{
    if (valor == FLayOutXML)
        return;
    switch (valor)
    {
    case loABRASFv2: FNFSeWClass = CriarNFSeW_ABRASFv2(this); break;
    case loABRASFv1: FNFSeWClass = CriarNFSeW_ABRASFv1(this); break;
    case loISSDSF: FNFSeWClass = CriarNFSeW_ISSDSF(this, false); break;
    case loSiat: FNFSeWClass = CriarNFSeW_ISSDSF(this, true); break;
    case loEL: FNFSeWClass = CriarNFSeW_EL(this); break;
    case loEquiplano: FNFSeWClass = CriarNFSeW_Equiplano(this); break;
    case loCONAM: FNFSeWClass = CriarNFSeW_CONAM(this); break;
    case loAgili: FNFSeWClass = CriarNFSeW_Agili(this); break;
    case loGoverna: FNFSeWClass = CriarNFSeW_Governa(this); break;
    case loEGoverneISS: FNFSeWClass = CriarNFSeW_EGoverneISS(this); break;
    case loSMARAPD: FNFSeWClass = CriarNFSeW_SMARAPD(this); break;
    case loIPM: FNFSeWClass = CriarNFSeW_IPM(this); break;
    case loAssessorPublico: FNFSeWClass = CriarNFSeW_AssessorPublico(this); break;
    case loWebFisco: FNFSeWClass = CriarNFSeW_WebFisco(this); break;
    case loElotech: FNFSeWClass = CriarNFSeW_Elotech(this); break;
    case loSP: FNFSeWClass = CriarNFSeW_SP(this); break;
    case loLencois: FNFSeWClass = CriarNFSeW_Lencois(this); break;
    case loGiap: FNFSeWClass = CriarNFSeW_Giap(this); break;
    case loInfisc: FNFSeWClass = CriarNFSeW_Infisc(this); break;
    default: FNFSeWClass = std::make_unique<TNFSeWClass>(this); break;
    }
    FNFSeWClass->NFSe = &NFSe;
    FLayOutXML = valor;
}
