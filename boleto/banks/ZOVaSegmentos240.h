// ZOVaSegmentos240.h - pieces of the CNAB 240 segments that most banks write or read as the FEBRABAN "Layout
// padrão CNAB 240" gives them.
#pragma once

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaCnab.h"

// The payer block of segment Q, positions 018-153: inscription type and number, name, address, district, CEP,
// city and state.
// `tipo` is the inscription type at 018 for banks that code it otherwise than "2" company, "1" any other payer.
inline TZOVaRegistroCNAB &ZOVaPagadorSegmentoQ(TZOVaRegistroCNAB &q, const TZOVaSacado &s, std::string_view tipo = {})
{
    return q.Texto(!tipo.empty() ? tipo : (s.Pessoa == pJuridica ? "2" : "1"))
        .Zeros(OnlyNumber(s.CNPJCPF), 15)
        .Brancos(s.NomeSacado, 40)
        .Brancos(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40)
        .Brancos(s.Bairro, 15)
        .Zeros(OnlyNumber(s.CEP), 8)
        .Brancos(s.Cidade, 15)
        .Brancos(s.UF, 2);
}

// The reason of a return segment W (029-030), kept as read, with its text for the occurrence at 016-017.
inline void ZOVaMotivoSegmentoW(const TZOVaBancoClass &banco, TZOVaTitulo &t, std::string_view linha)
{
    t.MotivoRejeicaoComando.Add(CnabCopy(linha, 29, 2));
    t.DescricaoMotivoRejeicaoComando.Add(banco.CodMotivoRejeicaoToDescricao(
        banco.CodOcorrenciaToTipo(int(CnabLerInt(linha, 16, 2))), int(CnabLerInt(linha, 29, 2))));
}

// The reader of the segments after a T (LerSegmentosTU) of the banks that send a reason in a segment W.
inline auto ZOVaLerSegmentoW(const TZOVaBancoClass &banco)
{
    return [&banco](TZOVaTitulo &t, const std::string &linha) {
        if (CnabCopy(linha, 14, 1) == "W")
            ZOVaMotivoSegmentoW(banco, t, linha);
    };
}
