// ZOVaDeviceLPT.h
//   File and parallel-port transport: every send opens the target, writes and closes it. "LPT1" stands for
//   /dev/lp0; "/dev/usb/lp0", "FILE:name", "*.txt" and any other path are written as given.
#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "devices/ZOVaDeviceClass.h"

class EZOVaStreamError : public EZOVaPlatformError
{
public:
    using EZOVaPlatformError::EZOVaPlatformError;
    static const char *KindName() { return "EFOpenError"; }
};

class TZOVaDeviceLPT;

// Worker of the thread mode: sends the data in pieces of 256 bytes through the transport's normal send.
class TZOVaThreadEnviaLPT
{
public:
    // Raises "Uso Inválido da TZOVaThreadEnviaLPT" without a transport.
    TZOVaThreadEnviaLPT(TZOVaDeviceLPT *AOwner, const std::string &AString);
    ~TZOVaThreadEnviaLPT();
    int BytesSent() const { return fsBytesSent.load(); }
    bool Terminado() const { return fTerminado.load(); }
    void Terminate() { fParar = true; }
    std::exception_ptr Erro() const { return fErro; }

private:
    void Execute();

    std::string fsTextoAEnviar;
    std::atomic<int> fsBytesSent{0};
    TZOVaDeviceLPT *fsOwner;
    std::atomic<bool> fParar{false};
    std::atomic<bool> fTerminado{false};
    std::exception_ptr fErro;
    std::thread fThread;
};

class TZOVaDeviceLPT : public TZOVaDeviceClass
{
public:
    explicit TZOVaDeviceLPT(TZOVaDevice *AOwner);
    ~TZOVaDeviceLPT() override;
    const char *ClassName() const override { return "TZOVaDeviceLPT"; }

    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    void EnviaString(const std::string &AString) override;

    void AbrirArquivo();
    void EnviarDados(const std::string &ABuffer);
    void FecharArquivo();
    void EnviarStringNormal(const std::string &AString);
    void EnviarStringThread(const std::string &AString);

    // "FILE:name" gives name; "LPTn" gives /dev/lp(n-1); anything else is used as given.
    static std::string ObterNomeArquivo(const std::string &APorta);

    bool UsarStream = false;
    bool UsarThread = false;

private:
    int fsArquivo = -1; // the open target (text or stream mode)
};
