// ZOVaSpedPisCofins.cpp - the EFD-Contribuições file component.
#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"

#include <filesystem>
#include <system_error>

#include "base/ZOVaUtil.h"

namespace ZOVaEPC
{
namespace
{

// Writes one EFD-Contribuições file by walking a chain of blocks that all read the same block 0.
// Each block's write method names the method of the block before it, so a request for a late block
// first brings out the earlier ones. EscreveBloco composes a block, adds its registers to the
// shared 9900 list in block 9 when it closes, sends the text out and drops the content. Block 9
// comes last because its totals depend on all the others. IniciaGeracao has to run before any
// block, and SaveFileTXT makes the whole sequence in one call.
bool SeparadorFinal(const std::string &s)
{
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

std::string PastaDoPrograma()
{
    // The non-throwing overload is used, so a failed read of the link gives an empty folder
    // instead of an exception. A program at /opt/erp/bin/app gives /opt/erp/bin.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

} // namespace

// ----- TEventsBloco_C ---------------------------------------------------------------------------------------------

const TWriteRegistroC481Event &TEventsBloco_C::OnBeforeWriteRegistroC481() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC481;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event Value)
{
    // The handler is moved into block C itself and this class keeps no copy, so a later Set
    // replaces what block C calls.
    FOwner->Bloco_C().OnBeforeWriteRegistroC481 = std::move(Value);
}
const TWriteRegistroC485Event &TEventsBloco_C::OnBeforeWriteRegistroC485() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC485;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC485 = std::move(Value);
}
const TWriteRegistroC491Event &TEventsBloco_C::OnBeforeWriteRegistroC491() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC491;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC491 = std::move(Value);
}
const TWriteRegistroC495Event &TEventsBloco_C::OnBeforeWriteRegistroC495() const
{
    return FOwner->Bloco_C().OnBeforeWriteRegistroC495;
}
void TEventsBloco_C::SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event Value)
{
    FOwner->Bloco_C().OnBeforeWriteRegistroC495 = std::move(Value);
}

// ----- TZOVaSPEDPisCofins -----------------------------------------------------------------------------------------

TZOVaSPEDPisCofins::TZOVaSPEDPisCofins() : fDataAtual([] { return Today(); })
{
    const std::vector<TZOVaEPCBloco *> blocos = Blocos();
    DefineBlocos({blocos.begin(), blocos.end()});
    // Block 0 is in the list too, so it is linked to itself like the others.
    for (TZOVaEPCBloco *b : blocos)
        b->Bloco_0 = &fBloco_0;
    SetPath(PastaDoPrograma());
    SetDelimitador("|");
    SetCurMascara("#0.00");
    SetTrimString(true);
    MarcaSemDados();
}

std::vector<TZOVaEPCBloco *> TZOVaSPEDPisCofins::Blocos()
{
    return {&fBloco_0, &fBloco_A, &fBloco_C, &fBloco_D, &fBloco_F,
            &fBloco_I, &fBloco_M, &fBloco_P, &fBloco_1, &fBloco_9};
}

void TZOVaSPEDPisCofins::MarcaSemDados()
{
    // The indicator decides in EscreveBloco whether a block closes at once, so whoever fills a
    // block must also set it to imComDados.
    for (TZOVaEPCBloco *b : Blocos())
        if (b != &fBloco_0 && b != &fBloco_9)
            b->Abertura().fIND_MOV = imSemDados;
}

void TZOVaSPEDPisCofins::Falha(const std::string &Msg) const
{
    throw std::runtime_error(Msg);
}

std::string TZOVaSPEDPisCofins::ComSeparador(std::string Pasta) const
{
    // Without the test for empty, an empty folder would turn into the root "/". "/tmp" becomes
    // "/tmp/", and "/tmp/" stays as it is.
    if (!Pasta.empty() && !SeparadorFinal(Pasta))
        Pasta += char(std::filesystem::path::preferred_separator);
    return Pasta;
}

void TZOVaSPEDPisCofins::AplicaDT_INI(TDateTime Value)
{
    // Keeps the period printed in register 0000 equal to the one the component works with.
    fBloco_0.Registro0000().fDT_INI = Value;
}

void TZOVaSPEDPisCofins::AplicaDT_FIN(TDateTime Value)
{
    fBloco_0.Registro0000().fDT_FIN = Value;
}

void TZOVaSPEDPisCofins::ChecagemInicialAdicional()
{
    // Both sides lose their time of day, so a period ending on 31/01 passes at any hour of 31/01
    // and fails on 30/01.
    const TDateTime hoje = DateOf(fDataAtual());
    fTXT.Check(hoje >= DateOf(fDT_FIN),
               "CHECAGEM INICIAL: A data final \"%s\" não pode ser superior a data atual \"%s\"!",
               {DateToStr(fDT_FIN), DateToStr(hoje)});
}

void TZOVaSPEDPisCofins::IniciaBloco9()
{
    fBloco_9.LimpaRegistros();
}

void TZOVaSPEDPisCofins::LimpaRegistros()
{
    // The base clearing goes first, so that the indicators are set on the opening registers it
    // leaves behind.
    TZOVaSPEDArquivo::LimpaRegistros();
    MarcaSemDados();
}

TContagem9900<TRegistro9900> TZOVaSPEDPisCofins::Contagem9900()
{
    return {fBloco_9.Registro9900(), &TRegistro9900::fREG_BLC, &TRegistro9900::fQTD_REG_BLC};
}

void TZOVaSPEDPisCofins::EscreveBloco(TZOVaEPCBloco &Bloco, bool FechaBloco)
{
    Bloco.WriteAbertura();
    // A block without data closes even when FechaBloco is false, since no later pass is expected
    // to fill it. The X990 is written before the count, and the count is taken before
    // LimpaConteudo drops the content.
    if (FechaBloco || Bloco.Abertura().fIND_MOV == imSemDados)
    {
        Bloco.WriteEncerramento();
        Contagem9900().DoBloco(Bloco);
        Bloco.SetGravado(true);
    }
    Bloco.WriteBuffer();
    Bloco.LimpaConteudo();
}

void TZOVaSPEDPisCofins::WriteBloco_0()
{
    NaCadeia(
        fBloco_0, [this] { ExigeInicializado(); }, [this] { EscreveBloco(fBloco_0); });
}

void TZOVaSPEDPisCofins::EscreveNaCadeia(TZOVaEPCBloco &Bloco, const std::function<void()> &Anterior, bool FechaBloco)
{
    NaCadeia(Bloco, Anterior, [&] { EscreveBloco(Bloco, FechaBloco); });
}

void TZOVaSPEDPisCofins::WriteBloco_A(bool FechaBloco)
{
    EscreveNaCadeia(
        fBloco_A, [this] { WriteBloco_0(); }, FechaBloco);
}

void TZOVaSPEDPisCofins::WriteBloco_C(bool FechaBloco)
{
    // Passing true closes a block A that was left open by earlier passes, because nothing may be
    // added to it once C begins.
    EscreveNaCadeia(
        fBloco_C, [this] { WriteBloco_A(true); }, FechaBloco);
}

void TZOVaSPEDPisCofins::WriteBloco_D()
{
    EscreveNaCadeia(fBloco_D, [this] { WriteBloco_C(true); });
}

void TZOVaSPEDPisCofins::WriteBloco_F()
{
    EscreveNaCadeia(fBloco_F, [this] { WriteBloco_D(); });
}

void TZOVaSPEDPisCofins::WriteBloco_I()
{
    // For a period starting on 01/12/2013 the block is only flagged as written: it gives no I001
    // or I990 and no 9900 entry, yet block M can go on. A start on 01/01/2014 takes the normal
    // path.
    NaCadeia(
        fBloco_I, [this] { WriteBloco_F(); },
        [this] {
            // Block I (financial institutions) entered the layout with the periods of January 2014.
            if (fDT_INI < EncodeDate(2014, 1, 1))
                fBloco_I.SetGravado(true);
            else
                EscreveBloco(fBloco_I);
        });
}

void TZOVaSPEDPisCofins::WriteBloco_M()
{
    EscreveNaCadeia(fBloco_M, [this] { WriteBloco_I(); });
}

void TZOVaSPEDPisCofins::WriteBloco_P()
{
    EscreveNaCadeia(fBloco_P, [this] {
        WriteBloco_M();
        // CPRB data stands on the establishments' 0145; without one the data is written and the fault told.
        if (fBloco_P.Abertura().fIND_MOV == imComDados && fBloco_0.Registro0145Count() == 0)
            fTXT.AssignError("(P-001) O bloco P foi informado com dados, mas nenhum registro 0145 foi escrito no "
                             "bloco 0!");
    });
}

void TZOVaSPEDPisCofins::WriteBloco_1()
{
    EscreveNaCadeia(fBloco_1, [this] { WriteBloco_P(); });
}

void TZOVaSPEDPisCofins::WriteBloco_9()
{
    NaCadeia(
        fBloco_9, [this] { WriteBloco_1(); },
        [this] {
            // DoBloco9 completes the 9900 list before it is written. The other blocks have fed
            // that same list by now, since WriteBloco_1 pulled them through the chain.
            fBloco_9.WriteRegistro9001();
            Contagem9900().DoBloco9();
            fBloco_9.WriteRegistro9900();
            fBloco_9.WriteRegistro9990();
            // With the 9999 line still to come.
            fBloco_9.Registro9999().fQTD_LIN = LinhasEscritas() + 1;
            fBloco_9.WriteRegistro9999();
            GravaBloco(fBloco_9);
        });
}

void TZOVaSPEDPisCofins::SaveFileTXT()
{
    // D, F, I, M, P and 1 are not named because WriteBloco_9 reaches them through the chain.
    SalvaArquivo([this] {
        IniciaGeracao();
        WriteBloco_0();
        WriteBloco_A(true);
        WriteBloco_C(true);
        WriteBloco_9();
    });
}

} // namespace ZOVaEPC
