// ZOVaDeviceHook.h
//   Callback transport ("DLL..." ports): the caller's four callbacks stand behind the device.
#pragma once

#include "devices/ZOVaDeviceClass.h"

class TZOVaDeviceHook : public TZOVaDeviceClass
{
public:
    using TZOVaDeviceClass::TZOVaDeviceClass;
    const char *ClassName() const override { return "TZOVaDeviceHook"; }

    void Conectar(const std::string &APorta, int ATimeOutMilissegundos) override;
    void Desconectar(bool IgnorarErros = false) override;
    // Without HookEnviaString the send cannot reach anything and is refused (bytes are never dropped).
    void EnviaString(const std::string &AString) override;
    std::string LeString(int ATimeOutMilissegundos, int NumBytes, const std::string &Terminador) override;

    TZOVaDeviceHookAtivar HookAtivar;
    TZOVaDeviceHookDesativar HookDesativar;
    TZOVaDeviceHookEnviaString HookEnviaString;
    TZOVaDeviceHookLeString HookLeString;
};
