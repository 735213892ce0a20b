// ZOVaDeviceHook.cpp
#include "devices/ZOVaDeviceHook.h"

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

// Runs a device over callbacks supplied by the caller: opening, closing, sending and reading each
// end in one of four hooks. Unset open and close hooks are skipped and an unset read hook gives an
// empty string, but sending needs its hook. The base class connects first, so HookAtivar is not
// called when that step throws.
void TZOVaDeviceHook::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    if (HookAtivar)
        HookAtivar(APorta, fpOwner->DeviceToString(false));
}

void TZOVaDeviceHook::Desconectar(bool IgnorarErros)
{
    TZOVaDeviceClass::Desconectar(IgnorarErros);
    if (HookDesativar)
        HookDesativar(fpPorta);
}

void TZOVaDeviceHook::EnviaString(const std::string &AString)
{
    if (!HookEnviaString)
        DoException(EZOVaDeviceException("Função de envio (HookEnviaString) não definida para a porta " + fpPorta));
    GravaLog("  TZOVaDeviceHook.EnviaString");
    HookEnviaString(AString);
}

std::string TZOVaDeviceHook::LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador)
{
    std::string r;
    if (!HookLeString)
        return r;
    // With NumBytes 0 the target is 1 byte, so the first non-empty piece ends the loop; with 10,
    // pieces are joined until 10 bytes are in or the time-out has passed.
    int w = NumBytes < 1 ? 1 : NumBytes;
    const long long limite = ZOVaDeviceUtil::AgoraMs() + ATimeOutMilissegundos;
    do
    {
        std::string pedaco;
        HookLeString(w, ATimeOutMilissegundos, pedaco);
        if (!Terminador.empty() && !pedaco.empty() && pedaco.ends_with(Terminador))
        {
            pedaco.resize(pedaco.size() - Terminador.size());
            // A target of 0 ends the loop at once, however few bytes were read; the terminator
            // itself is not returned.
            w = 0;
        }
        r += pedaco;
    } while (r.size() < static_cast<size_t>(w) && ZOVaDeviceUtil::AgoraMs() <= limite);
    return r;
}
