// Helpers shared by the device tests: lines of a text and a fake print service.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/ZOVaDeviceRaw.h"
#include "testing/Arquivos.h"

using kivotest::LerArquivo;
using kivotest::TPastaTemp;

// Splits at '\n' and drops one '\r' from the end of each piece, so "a\r\nb\n" gives {"a", "b"}.
// Blank lines inside the text are kept, a final newline adds no empty line, and an empty text
// gives an empty vector.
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
    // ATrabalhos is borrowed: the caller's vector has to outlive this object. With null, jobs are
    // accepted and dropped.
    TSpoolerFalso(std::vector<std::string> AImpressoras, int APadrao, std::vector<TTrabalho> *ATrabalhos = nullptr,
                  bool AFalhar = false)
        : fImpressoras(std::move(AImpressoras)), fPadrao(APadrao), fTrabalhos(ATrabalhos), fFalhar(AFalhar)
    {}
    std::vector<std::string> Impressoras() override { return fImpressoras; }
    int IndicePadrao() override { return fPadrao; }
    void ImprimirRaw(const std::string &AImpressora, const std::string &ADocumento, const std::string &ADados) override
    {
        // The failure comes before the recording, so a refused job leaves the caller's vector as
        // it was.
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
