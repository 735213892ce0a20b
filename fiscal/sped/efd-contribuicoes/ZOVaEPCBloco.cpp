// ZOVaEPCBloco.cpp - base of the EFD-Contribuições block writers.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0.h"

namespace ZOVaEPC
{

void TZOVaEPCBloco::WriteAbertura()
{
    std::string reg = fLetra + "001";
    if (RegistroCount(reg) == 0)
        AdicionaLinha(LFill(reg) + LFill(int64_t(Abertura().FIND_MOV), 0));
    if (Abertura().FIND_MOV == imComDados)
        WriteRegistros();
}

void TZOVaEPCBloco::WriteEncerramento()
{
    AdicionaLinha(LFill(fLetra + "990") + LFill(int64_t(LinhasEscritas() + 1), 0));
}

TContextoSPED TZOVaEPCBloco::Contexto() const
{
    TContextoSPED c = TZOVaSPED::Contexto();
    c.CodVer = CodVerDe(Bloco_0);
    return c;
}

std::string DoisDigitos(unsigned Valor) { return (Valor < 10 ? "0" : "") + std::to_string(Valor); }

std::string CodigoNatBcCred(TZOVaNatBcCred Valor) { return Valor == bccVazio ? std::string() : DoisDigitos(Valor); }

int CodVerDe(const TBloco_0 *Bloco) { return Bloco ? int(Bloco->Registro0000().FCOD_VER) : 0; }

} // namespace ZOVaEPC
