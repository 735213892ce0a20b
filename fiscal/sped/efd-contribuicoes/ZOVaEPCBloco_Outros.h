// ZOVaEPCBloco_Outros.h - EFD-Contribuições blocks D and 1 as this writer holds them: their opening
// register with its movement indicator and the closing line count. The program fills none of their registers,
// so each is written as its X001 and X990.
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

class TBloco_D : public TZOVaEPCBlocoAberto
{
public:
    TBloco_D() : TZOVaEPCBlocoAberto("D") {}
    TOpenBlocos &RegistroD001New() { return Abertura(); }
};

class TBloco_1 : public TZOVaEPCBlocoAberto
{
public:
    TBloco_1() : TZOVaEPCBlocoAberto("1") {}
    TOpenBlocos &Registro1001New() { return Abertura(); }
};

} // namespace ZOVaEPC
