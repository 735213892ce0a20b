// ZOVaSpedPisCofins.h - TZOVaSPEDPisCofins, the component that writes one EFD-Contribuições file.
//
// Blocks are written in the file order 0, A, C, D, F, I, M, P, 1, 9; asking for a block first writes every
// earlier block still unwritten. Every block is present (the layout makes them all mandatory): an unfilled
// block is its X001 with "1" and its X990; block I exists from the periods of 2014 on. Blocks A and C may be
// written in passes while they stay open (FechaBloco false).
//
// The file grows under a temporary name ("<Arquivo>.tmp" in the same folder) and takes its final name only
// when SaveFileTXT completes; a failed SaveFileTXT removes it, so no partial file ever carries the final name.
//
// Raises std::runtime_error with the texts of the start ("Informe a data inicial das informações contidas no
// arquivo!", "Informe a data final ...", "Caminho ou nome do arquivo não informado!") and "Métodos
// \"IniciaGeracao\" não foi executado" for a block written before IniciaGeracao. Data checks only reach OnError.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fiscal/sped/ZOVaSPEDArquivo.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_0_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_1_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_9_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_A_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_C.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_D.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_F_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_I_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_M_Class.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco_P_Class.h"

namespace ZOVaEPC
{

class TZOVaSPEDPisCofins;

// The before-write handlers of block C as properties of the file component; they live in its Bloco_C.
class TEventsBloco_C
{
public:
    explicit TEventsBloco_C(TZOVaSPEDPisCofins &AOwner) : FOwner(&AOwner) {}
    const TWriteRegistroC481Event &OnBeforeWriteRegistroC481() const;
    void SetOnBeforeWriteRegistroC481(TWriteRegistroC481Event Value);
    const TWriteRegistroC485Event &OnBeforeWriteRegistroC485() const;
    void SetOnBeforeWriteRegistroC485(TWriteRegistroC485Event Value);
    const TWriteRegistroC491Event &OnBeforeWriteRegistroC491() const;
    void SetOnBeforeWriteRegistroC491(TWriteRegistroC491Event Value);
    const TWriteRegistroC495Event &OnBeforeWriteRegistroC495() const;
    void SetOnBeforeWriteRegistroC495(TWriteRegistroC495Event Value);

private:
    TZOVaSPEDPisCofins *FOwner;
};

class TZOVaSPEDPisCofins : public TZOVaSPEDArquivo
{
public:
    TZOVaSPEDPisCofins();

    // "Today" of the start check; the program passes the database server's date. Default: the local clock.
    void SetDataAtual(std::function<TDateTime()> Value) { fDataAtual = std::move(Value); }

    TEventsBloco_C &EventsBloco_C() { return fEventsBloco_C; }
    TBloco_0 &Bloco_0() { return fBloco_0; }
    TBloco_A &Bloco_A() { return fBloco_A; }
    TBloco_C &Bloco_C() { return fBloco_C; }
    TBloco_D &Bloco_D() { return fBloco_D; }
    TBloco_F &Bloco_F() { return fBloco_F; }
    TBloco_I &Bloco_I() { return fBloco_I; }
    TBloco_M &Bloco_M() { return fBloco_M; }
    TBloco_P &Bloco_P() { return fBloco_P; }
    TBloco_1 &Bloco_1() { return fBloco_1; }
    TBloco_9 &Bloco_9() { return fBloco_9; }

    void LimpaRegistros() override;
    void WriteBloco_0();
    void WriteBloco_A(bool FechaBloco = true);
    void WriteBloco_C(bool FechaBloco = true);
    void WriteBloco_D();
    void WriteBloco_F();
    void WriteBloco_I();
    void WriteBloco_M();
    void WriteBloco_P();
    void WriteBloco_1();
    void WriteBloco_9();
    // The whole file; whatever happens the registers are dropped and the component returns to idle.
    void SaveFileTXT();

private:
    [[noreturn]] void Falha(const std::string &Msg) const override;
    // The separator is appended to a folder that lacks one; an empty folder stays empty.
    std::string ComSeparador(std::string Pasta) const override;
    void AplicaDT_INI(TDateTime Value) override;
    void AplicaDT_FIN(TDateTime Value) override;
    // The final date may not lie after "today".
    void ChecagemInicialAdicional() override;
    void IniciaBloco9() override;
    // The file named when the generation started.
    std::string ArquivoFinal() const override { return fTXT.NomeArquivo(); }

    std::vector<TZOVaEPCBloco *> Blocos();
    // Every block but 0 and 9 starts without data until filled.
    void MarcaSemDados();
    void EscreveBloco(TZOVaEPCBloco &Bloco, bool FechaBloco = true);
    // Writes the block once per file, after its predecessor in the chain.
    void EscreveNaCadeia(TZOVaEPCBloco &Bloco, const std::function<void()> &Anterior, bool FechaBloco = true);
    TContagem9900<TRegistro9900> Contagem9900();

    std::function<TDateTime()> fDataAtual;
    TBloco_0 fBloco_0;
    TBloco_A fBloco_A;
    TBloco_C fBloco_C;
    TBloco_D fBloco_D;
    TBloco_F fBloco_F;
    TBloco_I fBloco_I;
    TBloco_M fBloco_M;
    TBloco_P fBloco_P;
    TBloco_1 fBloco_1;
    TBloco_9 fBloco_9;
    TEventsBloco_C fEventsBloco_C{*this};
};

} // namespace ZOVaEPC
