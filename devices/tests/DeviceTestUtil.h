// Helpers shared by the device tests: a temporary folder, a fake print service and file reading.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/ZOVaDeviceRaw.h"

class TPastaTemporaria
{
public:
    TPastaTemporaria()
    {
        char modelo[] = "/tmp/kivo_devices_XXXXXX";
        fCaminho = ::mkdtemp(modelo);
    }
    ~TPastaTemporaria()
    {
        std::error_code ec;
        std::filesystem::remove_all(fCaminho, ec);
    }
    std::string operator/(const std::string &ANome) const { return fCaminho + "/" + ANome; }

private:
    std::string fCaminho;
};

inline std::string LerArquivo(const std::string &ANome)
{
    std::ifstream f(ANome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::vector<std::string> Linhas(const std::string &ATexto)
{
    std::vector<std::string> r;
    std::istringstream in(ATexto);
    for (std::string l; std::getline(in, l);)
        r.push_back(l.ends_with('\r') ? l.substr(0, l.size() - 1) : l);
    return r;
}

// Print service with a fixed printer list that records the jobs it is given.
class TSpoolerFalso : public TZOVaSpooler
{
public:
    struct TTrabalho
    {
        std::string Impressora, Documento, Dados;
    };
    TSpoolerFalso(std::vector<std::string> AImpressoras, int APadrao, std::vector<TTrabalho> *ATrabalhos = nullptr,
                  bool AFalhar = false)
        : fImpressoras(std::move(AImpressoras)), fPadrao(APadrao), fTrabalhos(ATrabalhos), fFalhar(AFalhar)
    {}
    std::vector<std::string> Impressoras() override { return fImpressoras; }
    int IndicePadrao() override { return fPadrao; }
    void ImprimirRaw(const std::string &AImpressora, const std::string &ADocumento, const std::string &ADados) override
    {
        if (fFalhar)
            throw EZOVaDeviceException("Erro ao imprimir em [" + AImpressora + "] (envio dos dados): fila parada");
        if (fTrabalhos)
            fTrabalhos->push_back({AImpressora, ADocumento, ADados});
    }

private:
    std::vector<std::string> fImpressoras;
    int fPadrao;
    std::vector<TTrabalho> *fTrabalhos;
    bool fFalhar;
};
