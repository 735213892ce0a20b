// ZOVaSPEDFiscal.cpp - the EFD ICMS/IPI file component: block chain, date gates and block 9.
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

#include <filesystem>
#include <system_error>

namespace efd_icms
{
namespace
{

// The folder comes from the link /proc/self/exe, so it follows the executable and not the
// directory the program was started from. Both filesystem calls take the error_code overload and
// report failure through ec instead of throwing; if the fallback fails too, the result is an empty
// string.
std::string pastaDoPrograma()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

} // namespace

TZOVaSPEDFiscal::TZOVaSPEDFiscal()
    : fBloco_0(std::make_unique<TBloco_0>()), fBloco_1(std::make_unique<TBloco_1>()),
      fBloco_9(std::make_unique<TBloco_9>()), fBloco_B(std::make_unique<TBloco_B>()),
      fBloco_C(std::make_unique<TBloco_C>()), fBloco_D(std::make_unique<TBloco_D>()),
      fBloco_E(std::make_unique<TBloco_E>()), fBloco_G(std::make_unique<TBloco_G>()),
      fBloco_H(std::make_unique<TBloco_H>()), fBloco_K(std::make_unique<TBloco_K>())
{
    // This sequence is the order of the chain and differs from the initialiser list above, where
    // block 1 and block 9 come early. The pointers are borrowed: the unique_ptr members keep
    // ownership.
    DefineBlocos({fBloco_0.get(), fBloco_B.get(), fBloco_C.get(), fBloco_D.get(), fBloco_E.get(), fBloco_G.get(),
                  fBloco_H.get(), fBloco_K.get(), fBloco_1.get(), fBloco_9.get()});
    // Only blocks derived from TBlocoEFD receive block 0; the cast gives null for the others and
    // they are passed over.
    ParaBlocos([&](TZOVaSPED &b) {
        if (auto *e = dynamic_cast<TBlocoEFD *>(&b))
            e->SetBloco_0(fBloco_0.get());
    });
    // The blocks get addresses of this component's own members, so handlers assigned later through
    // the accessors are seen without linking again.
    fBloco_0->SetEventos(&fEventsBloco_0);
    fBloco_C->SetEventos(&fEventsBloco_C, &fChecksBloco_C);
    fBloco_D->SetEventos(&fEventsBloco_D);
    fBloco_E->SetEventos(&fEventsBloco_E);
    SetPath(pastaDoPrograma());
    SetDelimitador("|");
    SetCurMascara("#0.00");
    SetTrimString(true);
}

TZOVaSPEDFiscal::~TZOVaSPEDFiscal() = default;

// ----- settings -------------------------------------------------------------------------------------------------

void TZOVaSPEDFiscal::Falha(const std::string &Msg) const
{
    throw EZOVaSPEDFiscalException(Msg);
}

void TZOVaSPEDFiscal::ExigeValor(const std::string &Value, const std::string &Msg) const
{
    if (Value.empty())
        Falha(Msg);
}

// The empty test must come first, because back() on an empty string is undefined. "/tmp" becomes
// "/tmp/", while "/tmp/" stays as it is.
std::string TZOVaSPEDFiscal::ComSeparador(std::string Pasta) const
{
    if (Pasta.empty() || Pasta.back() != '/')
        Pasta += '/';
    return Pasta;
}

// Copies the period start into register 0000. The date gates read fDT_INI, so editing the register
// field alone does not open or close a block.
void TZOVaSPEDFiscal::AplicaDT_INI(TDateTime Value)
{
    fBloco_0->Registro0000().fDT_INI = Value;
}

void TZOVaSPEDFiscal::AplicaDT_FIN(TDateTime Value)
{
    fBloco_0->Registro0000().fDT_FIN = Value;
}

// Inclusive, and judged on the period start alone: for Desde(2019, 1, 1), a start of 2019-01-01
// passes and 2018-12-31 does not, even if the period ends in 2019.
bool TZOVaSPEDFiscal::Desde(int Ano, int Mes, int Dia) const
{
    return fDT_INI >= EncodeDate(Ano, Mes, Dia);
}

// ----- generation -----------------------------------------------------------------------------------------------

void TZOVaSPEDFiscal::IniciaBloco9()
{
    // Counts left by an earlier generation would otherwise be written again with the new ones.
    fBloco_9->Registro9900().Clear();
}

// Each call builds a new counter over the same 9900 list; the member pointers tell the shared
// template which fields hold the register code and its quantity.
TContagem9900<TRegistro9900> TZOVaSPEDFiscal::Contagem9900() const
{
    return {fBloco_9->Registro9900(), &TRegistro9900::fREG_BLC, &TRegistro9900::fQTD_REG_BLC};
}

void TZOVaSPEDFiscal::WriteBloco_0()
{
    NaCadeia(
        *fBloco_0, [&] { ExigeInicializado(); },
        [&] {
            fBloco_0->WriteRegistro0000();
            fBloco_0->WriteRegistro0001();
            fBloco_0->WriteRegistro0990();
            // Counted after 0990 is written, so that the closing line enters the 9900 totals as
            // well.
            Contagem9900().DoBloco(*fBloco_0);
            GravaBloco(*fBloco_0);
        });
}

void TZOVaSPEDFiscal::EscreveBloco(TZOVaSPED &Bloco, const std::function<void()> &Anterior, bool Existe,
                                   const std::function<void()> &Escreve)
{
    NaCadeia(Bloco, Anterior, [&] {
        // A block outside its dates writes nothing, not even its opening and closing lines.
        if (Existe)
        {
            Escreve();
            Contagem9900().DoBloco(Bloco);
        }
        // Stands outside the test, so a block closed by its dates still passes through here.
        GravaBloco(Bloco);
    });
}

void TZOVaSPEDFiscal::WriteBloco_B()
{
    EscreveBloco(
        *fBloco_B, [&] { WriteBloco_0(); }, Desde(2019, 1, 1),
        [&] {
            fBloco_B->WriteRegistroB001();
            fBloco_B->WriteRegistroB990();
        });
}

// With FechaBloco false the block can be delivered in parts; a block without data is closed
// whatever the caller asked.
void TZOVaSPEDFiscal::WriteBloco_C(bool FechaBloco)
{
    NaCadeia(
        *fBloco_C, [&] { WriteBloco_B(); },
        [&] {
            fBloco_C->WriteRegistroC001();
            if (fBloco_C->RegistroC001().fIND_MOV == imSemDados)
                FechaBloco = true;
            if (!FechaBloco)
            {
                // Sends out the part held so far, then empties it so the next call does not repeat
                // it. C990, the count and GravaBloco wait for the closing call.
                fBloco_C->WriteBuffer();
                fBloco_C->LimpaConteudo();
                return;
            }
            fBloco_C->WriteRegistroC990();
            Contagem9900().DoBloco(*fBloco_C);
            GravaBloco(*fBloco_C);
        });
}

void TZOVaSPEDFiscal::WriteBloco_D()
{
    // Passing true closes block C even when earlier calls left it open.
    EscreveBloco(
        *fBloco_D, [&] { WriteBloco_C(true); }, true,
        [&] {
            fBloco_D->WriteRegistroD001();
            fBloco_D->WriteRegistroD990();
        });
}

void TZOVaSPEDFiscal::WriteBloco_E()
{
    EscreveBloco(
        *fBloco_E, [&] { WriteBloco_D(); }, true,
        [&] {
            fBloco_E->WriteRegistroE001();
            fBloco_E->WriteRegistroE990();
        });
}

void TZOVaSPEDFiscal::WriteBloco_G()
{
    EscreveBloco(
        *fBloco_G, [&] { WriteBloco_E(); }, Desde(2011, 1, 1),
        [&] {
            fBloco_G->WriteRegistroG001();
            fBloco_G->WriteRegistroG990();
        });
}

void TZOVaSPEDFiscal::WriteBloco_H()
{
    EscreveBloco(
        *fBloco_H, [&] { WriteBloco_G(); }, true,
        [&] {
            fBloco_H->WriteRegistroH001();
            fBloco_H->WriteRegistroH990();
        });
}

void TZOVaSPEDFiscal::WriteBloco_K()
{
    EscreveBloco(
        *fBloco_K, [&] { WriteBloco_H(); }, Desde(2016, 1, 1),
        [&] {
            fBloco_K->WriteRegistroK001();
            fBloco_K->WriteRegistroK990();
        });
}

void TZOVaSPEDFiscal::WriteBloco_1()
{
    EscreveBloco(
        *fBloco_1, [&] { WriteBloco_K(); }, true,
        [&] {
            fBloco_1->WriteRegistro1001();
            fBloco_1->WriteRegistro1990();
        });
}

void TZOVaSPEDFiscal::WriteBloco_9()
{
    NaCadeia(
        *fBloco_9, [&] { WriteBloco_1(); },
        [&] {
            // Has to follow the whole chain, since the 9900 lines written below depend on the
            // counts of the other blocks.
            Contagem9900().DoBloco9();
            fBloco_9->WriteRegistro9001();
            fBloco_9->WriteRegistro9900();
            // With the 9990 and 9999 lines still to come.
            fBloco_9->Registro9999().fQTD_LIN = LinhasEscritas() + 2;
            // If 100 lines stand written at this point, the total set above is 102.
            fBloco_9->WriteRegistro9990();
            fBloco_9->WriteRegistro9999();
            GravaBloco(*fBloco_9);
        });
}

void TZOVaSPEDFiscal::SaveFileTXT()
{
    // A start that fails (no dates, no file name) keeps what the window filled, so it can be mended and
    // written again.
    IniciaGeracao();
    // Asking for the last block is enough, as each one calls its predecessor first, back to block
    // 0.
    SalvaArquivo([&] { WriteBloco_9(); });
}

void TZOVaSPEDFiscal::CancelaGeracao()
{
    LimpaRegistros();
    // The registers are cleared in any case, but the temporary file is removed only if a
    // generation was started; resetting the flag makes a second call skip the removal.
    if (fInicializado)
        RemoveTemporario();
    fInicializado = false;
}

} // namespace efd_icms
