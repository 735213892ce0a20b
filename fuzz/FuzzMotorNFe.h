// FuzzMotorNFe.h - the NF-e engine the NF-e targets' document lists belong to: the defaults, with nothing saved.
#pragma once

#include "fiscal/nfe/ZOVaNFeMotor.h"

inline TZOVaNFeMotor &MotorNFe()
{
    static TZOVaNFeMotor motor;
    static const bool pronto = [] {
        motor.Configuracoes().Arquivos().Salvar = false;
        return true;
    }();
    (void)pronto;
    return motor;
}
