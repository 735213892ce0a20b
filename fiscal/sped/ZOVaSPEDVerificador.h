// ZOVaSPEDVerificador.h - structural checker of SPED text files, written apart from the writers.
//
// It reads a finished file as bytes and checks what the official validator checks first: CR LF line ends,
// "|" at both ends of every line, the field count of every register for the file's layout version, numeric
// fields and their decimals, the register hierarchy and the block order, and the control registers (X990,
// 9900, 9990, 9999) against the lines themselves. The register tables come from the Guia Prático of each file
// kind (one table per file, see efd-icms-ipi/ZOVaEFDGuiaPratico.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One field of a register as the Guia Prático describes it: "C" text, "N" number (Decimais places at most).
struct TCampoGuia
{
    std::string_view Nome;
    char Tipo = 'C';
    int Decimais = 0;
    int DesdeVersao = 0; // first layout version (COD_VER as a number) that carries the field; 0 = always
    int AteVersao = 999; // last layout version that carries it
};

struct TRegistroGuia
{
    std::string_view Codigo;
    int Nivel = 0;
    std::string_view Pai; // register of the level above ("" for 0000 and 9999)
    std::vector<TCampoGuia> Campos;
};

struct TLayoutGuia
{
    std::string_view OrdemBlocos; // "0BCDEGHK19": the blocks in file order
    std::vector<TRegistroGuia> Registros;
};

// The faults found, one text each; empty when the file is sound.
std::vector<std::string> VerificaArquivoSPED(const std::string &Conteudo, const TLayoutGuia &Layout);
