// ZOVaNFeMotor.cpp - default answers of the NF-e engine seam.
#include "fiscal/nfe/ZOVaNFeMotor.h"

#include <cstdio>
#include <filesystem>

#include "base/Currency.h"
#include "base/ZOVaUtil.h"

// ----- the links between the engine and its report --------------------------------------------------------------

TZOVaDFeDANFeReport::~TZOVaDFeDANFeReport()
{
    if (fZOVaNFe && fZOVaNFe->fDANFE == this)
        fZOVaNFe->fDANFE = nullptr;
}

void TZOVaDFeDANFeReport::setZOVaNFe(TZOVaDFe *componente)
{
    TZOVaNFeMotor *motor = dynamic_cast<TZOVaNFeMotor *>(componente);
    if (componente && !motor)
        throw EZOVaNFeException("ZOVaDANFE.NFE deve ser do tipo TZOVaNFe");
    if (motor)
        motor->SetDANFE(this);
    else if (fZOVaNFe && fZOVaNFe->fDANFE == this)
        fZOVaNFe->SetDANFE(nullptr);
    else
        fZOVaNFe = nullptr;
}

TZOVaNFeMotor::~TZOVaNFeMotor()
{
    SetDANFE(nullptr);
}

void TZOVaNFeMotor::SetDANFE(TZOVaDFeDANFeReport *Value)
{
    if (Value == fDANFE)
        return;
    TZOVaDFeDANFeReport *anterior = fDANFE;
    fDANFE = Value;
    if (anterior && anterior->fZOVaNFe == this)
        anterior->fZOVaNFe = nullptr;
    if (!Value)
        return;
    if (Value->fZOVaNFe && Value->fZOVaNFe != this && Value->fZOVaNFe->fDANFE == Value)
        Value->fZOVaNFe->fDANFE = nullptr;
    Value->fZOVaNFe = this;
}

// ----- answer codes ------------------------------------------------------------------------------------------

bool TZOVaNFeMotor::CstatConfirmada(int cStat)
{
    switch (cStat)
    {
    case 100:
    case 110:
    case 150:
    case 301:
    case 302:
    case 303: return true;
    default: return false;
    }
}

bool TZOVaNFeMotor::CstatCancelada(int cStat)
{
    switch (cStat)
    {
    case 101:
    case 135:
    case 151:
    case 155: return true;
    default: return false;
    }
}

bool TZOVaNFeMotor::EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) const
{
    if (AModelo == moNFCe && AVersao == ve310)
        return AUFCodigo != 13;
    return AVersao == ve310 || AVersao == ve400;
}

std::string TZOVaNFeMotor::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico)
{
    const std::string nome = SchemaNFeToStr(LayOutToSchema(ALayOut));
    char versao[16];
    std::snprintf(versao, sizeof versao, "%.2f", VersaoServico);
    const std::filesystem::path pasta = Configuracoes().Arquivos().PathSchemas();
    // The published files are named in lower case where the operation's name is not ("nfe_v4.00.xsd").
    for (const std::string &candidato : {nome, LowerCase(nome)})
    {
        const std::filesystem::path arquivo = pasta / (candidato + "_v" + versao + ".xsd");
        if (std::filesystem::exists(arquivo))
            return arquivo.string();
    }
    throw EZOVaNFeException("Arquivo de Schema não encontrado: " + (pasta / (nome + "_v" + versao + ".xsd")).string());
}

std::string TZOVaNFeMotor::GetURLQRCode(int, TpcnTipoAmbiente, const std::string &, const std::string &, TDateTime,
                                        Currency, Currency, const std::string &, double)
{
    return {};
}

std::string TZOVaNFeMotor::GetURLConsultaNFCe(int, TpcnTipoAmbiente, double)
{
    return {};
}

std::string TZOVaNFeMotor::GetPathNFe(TDateTime Data, const std::string &CNPJ, const std::string &IE, int Modelo)
{
    const std::string literal = Modelo == 55 ? "NFe" : Modelo == 65 ? "NFCe" : GetNomeModeloDFe();
    std::string pasta = NFeConf.PathNFe.empty() ? Configuracoes().Arquivos().PathSalvar() : NFeConf.PathNFe;
    pasta = Configuracoes().Arquivos().GetPath(pasta, literal, CNPJ, IE, Data, literal);
    std::filesystem::create_directories(pasta);
    return pasta;
}
