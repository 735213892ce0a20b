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
        banco.CodOcorrenciaToTipo(int(CnabLerNumero(linha, 16, 2))), int(CnabLerNumero(linha, 29, 2))));
}

// The reader of the segments after a T (LerSegmentosTU) of the banks that send a reason in a segment W.
inline auto ZOVaLerSegmentoW(const TZOVaBancoClass &banco)
{
    return [&banco](TZOVaTitulo &t, const std::string &linha) {
        if (CnabCopy(linha, 14, 1) == "W")
            ZOVaMotivoSegmentoW(banco, t, linha);
    };
}

// The walk over the details of a CNAB 240 return: the title list emptied, each segment T (a detail, "3" at 008)
// a new title read by `lerT`, and each later detail read by `lerU` into the latest title: any segment but T, or
// only U when `soU`. Details before the first T are passed over; the file header and trailer are never read.
template <class LerT, class LerU>
void ZOVaLerSegmentosTU(DOZErUrozor &b, const TStringList &aRetorno, bool soU, LerT lerT, LerU lerU)
{
    b.ListadeBoletos.Clear();
    TZOVaTitulo *t = nullptr;
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 8, 1) != "3")
            continue;
        const std::string segmento = CnabCopy(l, 14, 1);
        if (segmento == "T")
        {
            t = &b.CriarTituloNaLista();
            lerT(*t, l);
        }
        else if (t && (!soU || segmento == "U"))
            lerU(*t, l);
    }
}

// The fields of a return segment T in FEBRABAN's places: seu número (106-130), document (059-073), wallet (058),
// due date (074-081, unless zeros), amount (082-096) and the collection fee (199-213).
inline void ZOVaCamposSegmentoT(TZOVaTitulo &t, const std::string &l)
{
    t.SeuNumero = CnabCopy(l, 106, 25);
    t.NumeroDocumento = CnabCopy(l, 59, 15);
    t.setCarteira(CnabCopy(l, 58, 1));
    if (const TDateTime d = CnabLerData(l, 74, 8); d.value() != 0)
        t.setVencimento(d);
    t.setValorDocumento(CnabLerValor(l, 82, 15));
    t.ValorDespesaCobranca = CnabLerValor(l, 199, 15);
}
