// FuzzNFSeRespostas.cpp - the readers of the providers' answers (batch receipt, batch situation, NFS-e lists,
// cancellation) over outside text, for every provider row.
//
// A reader never raises for a malformed answer: it keeps what it read and returns false. Any exception ends the
// run.
#include <string>

#include "FuzzAlvo.h"
#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "fiscal/nfse/tables/pnfsConversao.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string xml = Entrada(data, size);
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = static_cast<TnfseProvedor>(i);
        TretEnvLote recibo;
        recibo.Provedor = p;
        recibo.Leitor.Arquivo = xml;
        (void)recibo.LerXml();
        TretSitLote situacao;
        situacao.Provedor = p;
        situacao.Leitor.Arquivo = xml;
        (void)situacao.LerXml();
        TRetornoNFSe lista;
        lista.Provedor = p;
        lista.Leitor.Arquivo = xml;
        (void)lista.LerXml();
        TretCancNFSe cancelamento;
        cancelamento.Provedor = p;
        cancelamento.Leitor.Arquivo = xml;
        (void)cancelamento.LerXml();
    }
    return 0;
}
