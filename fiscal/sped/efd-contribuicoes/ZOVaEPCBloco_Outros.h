// ZOVaEPCBloco_Outros.h - EFD-Contribuições block 1 as this writer holds it: its opening register with the
// movement indicator and the closing line count (the program fills only 1001, without data).
#pragma once

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

// A block made of its opening and closing registers only.
class TZOVaEPCBlocoAberto : public TZOVaEPCBloco
{
public:
    using TZOVaEPCBloco::TZOVaEPCBloco;
    TOpenBlocos &Abertura() override { return fAbertura; }

protected:
    void WriteRegistros() override {}
    void CriaRegistros() override { fAbertura = {}; }

private:
    TOpenBlocos fAbertura;
};

class TBloco_1 : public TZOVaEPCBlocoAberto
{
public:
    TBloco_1() : TZOVaEPCBlocoAberto("1") {}
    TOpenBlocos &Registro1001New() { return Abertura(); }
};

} // namespace ZOVaEPC
