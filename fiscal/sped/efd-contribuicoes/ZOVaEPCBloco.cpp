// ZOVaEPCBloco.cpp - base of the EFD-Contribuições block writers.
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0_Class.h"

namespace ZOVaEPC
{

// May be called several times for one file: the count of lines already written keeps the opening
// line single, while WriteRegistros runs on each call as long as the block is marked as having
// data.
void TZOVaEPCBloco::WriteAbertura()
{
    // For the block whose letter is "0" this gives "0001".
    std::string reg = fLetra + "001";
    if (RegistroCount(reg) == 0)
        EscreveLinhaAbertura(reg, int64_t(Abertura().fIND_MOV));
    if (Abertura().fIND_MOV == imComDados)
        WriteRegistros();
}

void TZOVaEPCBloco::WriteEncerramento()
{
    AdicionaLinha(LinhaEncerramento(fLetra + "990"));
}

TContextoSPED TZOVaEPCBloco::Contexto() const
{
    // The base context is extended with the layout version, which is what version-dependent fields
    // such as IND_REG_CUM in 0110 are tested against.
    TContextoSPED c = TZOVaSPED::Contexto();
    c.CodVer = CodVerDe(Bloco_0);
    return c;
}

TLayoutRegistro<TRegistroProcesso> LayoutProcesso(std::string_view Codigo)
{
    return {Codigo,
            {Campo("NUM_PROC", &TRegistroProcesso::fNUM_PROC, fTextoV),
             CampoCodigo<OrigemProcessoToStr>("IND_PROC", &TRegistroProcesso::fIND_PROC, fTextoV)}};
}

std::string Cst(TZOVaCstPis Valor)
{
    return CstPisToStr(Valor);
}
std::string Cst(TZOVaCstCofins Valor)
{
    return CstCofinsToStr(Valor);
}

std::string DoisDigitos(unsigned Valor)
{
    // Pads only below ten: 7 gives "07", 12 gives "12", and 100 would give three digits.
    return (Valor < 10 ? "0" : "") + std::to_string(Valor);
}

// The number written is the enumerator's own value, so reordering or inserting members of the
// enumeration changes the codes in the file.
std::string CodigoNatBcCred(TZOVaNatBcCred Valor)
{
    return Valor == bccVazio ? std::string() : DoisDigitos(Valor);
}

int CodVerDe(const TBloco_0 *Bloco)
{
    // Without a block 0 the version falls back to ordinal 0 instead of dereferencing null.
    return Bloco ? int(Bloco->Registro0000().fCOD_VER) : 0;
}

} // namespace ZOVaEPC
