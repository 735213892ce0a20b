// ZOVaSPEDFiscal.h - the EFD ICMS/IPI file component: owns the ten blocks, writes them in the official order
// 0, B, C, D, E, G, H, K, 1, 9 and closes the file with the register counts of block 9.
//
// The file grows under a temporary name beside the final one and takes the final name only when SaveFileTXT
// completes; a generation that fails or is cancelled leaves no file under the final name.
// Raises EZOVaSPEDFiscalException for the start checks and the settings, and lets the blocks' own
// exceptions and file-system errors through after cleaning up.
#pragma once

#include <memory>
#include <string>

#include "fiscal/sped/ZOVaSPEDArquivo.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_0.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_1_Class.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_9.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_B.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_C.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_D_Class.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_E_Class.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_G.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_H.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_K.h"

namespace efd_icms
{

class TZOVaSPEDFiscal : public TZOVaSPEDArquivo
{
public:
    TZOVaSPEDFiscal();
    ~TZOVaSPEDFiscal() override;

    TEventsBloco_0 &EventsBloco_0() { return fEventsBloco_0; }
    TEventsBloco_B &EventsBloco_B() { return fEventsBloco_B; }
    TEventsBloco_C &EventsBloco_C() { return fEventsBloco_C; }
    TEventsBloco_D &EventsBloco_D() { return fEventsBloco_D; }
    TChecksBloco_C &ChecksBloco_C() { return fChecksBloco_C; }
    TEventsBloco_E &EventsBloco_E() { return fEventsBloco_E; }

    TBloco_0 &Bloco_0() { return *fBloco_0; }
    TBloco_1 &Bloco_1() { return *fBloco_1; }
    TBloco_9 &Bloco_9() { return *fBloco_9; }
    TBloco_B &Bloco_B() { return *fBloco_B; }
    TBloco_C &Bloco_C() { return *fBloco_C; }
    TBloco_D &Bloco_D() { return *fBloco_D; }
    TBloco_E &Bloco_E() { return *fBloco_E; }
    TBloco_G &Bloco_G() { return *fBloco_G; }
    TBloco_H &Bloco_H() { return *fBloco_H; }
    TBloco_K &Bloco_K() { return *fBloco_K; }

    void WriteBloco_0();
    void WriteBloco_B();
    void WriteBloco_C(bool FechaBloco);
    void WriteBloco_D();
    void WriteBloco_E();
    void WriteBloco_G();
    void WriteBloco_H();
    void WriteBloco_K();
    void WriteBloco_1();
    void WriteBloco_9();
    void SaveFileTXT();
    void CancelaGeracao();

    // Full name of the file, and of the temporary file it grows in.
    std::string NomeArquivoFinal() const { return ArquivoFinal(); }
    std::string NomeArquivoTemporario() const { return ArquivoTemporario(); }

private:
    [[noreturn]] void Falha(const std::string &Msg) const override;
    // The folder always ends in '/'; an empty value is refused.
    std::string ComSeparador(std::string Pasta) const override;
    void ExigeValor(const std::string &Value, const std::string &Msg) const override;
    void AplicaDT_INI(TDateTime Value) override;
    void AplicaDT_FIN(TDateTime Value) override;
    void IniciaBloco9() override;
    // One block of the chain: the earlier ones first, then its lines when its dates open it.
    void EscreveBloco(TZOVaSPED &Bloco, const std::function<void()> &Anterior, bool Existe,
                      const std::function<void()> &Escreve);
    TContagem9900<TRegistro9900> Contagem9900() const;
    bool Desde(int Ano, int Mes, int Dia) const;

    TChecksBloco_C fChecksBloco_C;
    TEventsBloco_0 fEventsBloco_0;
    TEventsBloco_B fEventsBloco_B;
    TEventsBloco_C fEventsBloco_C;
    TEventsBloco_D fEventsBloco_D;
    TEventsBloco_E fEventsBloco_E;
    std::unique_ptr<TBloco_0> fBloco_0;
    std::unique_ptr<TBloco_1> fBloco_1;
    std::unique_ptr<TBloco_9> fBloco_9;
    std::unique_ptr<TBloco_B> fBloco_B;
    std::unique_ptr<TBloco_C> fBloco_C;
    std::unique_ptr<TBloco_D> fBloco_D;
    std::unique_ptr<TBloco_E> fBloco_E;
    std::unique_ptr<TBloco_G> fBloco_G;
    std::unique_ptr<TBloco_H> fBloco_H;
    std::unique_ptr<TBloco_K> fBloco_K;
};

} // namespace efd_icms
