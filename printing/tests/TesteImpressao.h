// TesteImpressao.h - what the NF-e printing tests share: the document they print and the outside readers.
#pragma once

#include "base/ZOVaUtil.h"
#include "fiscal/nfe/pcnNFe.h"
#include "printing/tests/FerramentasPdf.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

// Laid out as an NF-e access key of model 55, series 1, number 1. Nota uses it for model 65 too,
// so a caller needing a key that matches the model must take it from the generated XML.
inline constexpr const char *kChave = "35240512345678000195550010000000011000000010";

// An authorised document of `modelo` with `itens` items of 2 x 12.34.
inline TNFe Nota(int modelo, int itens)
{
    TNFe n;
    n.infNFe.ID = std::string("NFe") + kChave;
    n.infNFe.Versao = 4.00;
    n.Ide.modelo = modelo;
    n.Ide.cUF = 35;
    n.Ide.nNF = 1;
    n.Ide.serie = 1;
    n.Ide.natOp = "VENDA DE MERCADORIA";
    n.Ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
    n.Ide.dEmi = EncodeDateTime(2024, 5, 2, 10, 0, 0, 0);
    n.Emit.CNPJCPF = "12345678000195";
    n.Emit.xNome = "LOJA EXEMPLO LTDA";
    n.Emit.IE = "123456789110";
    n.Emit.EnderEmit.xMun = "São Paulo";
    n.Dest.CNPJCPF = modelo == 65 ? "" : "98765432000198";
    n.Dest.xNome = modelo == 65 ? "" : "CLIENTE DESTINO SA";
    for (int i = 0; i < itens; ++i)
    {
        TDetCollectionItem &d = n.Det.New();
        d.Prod.cProd = "P" + std::to_string(i + 1);
        d.Prod.xProd = "PRODUTO NUMERO " + std::to_string(i + 1);
        d.Prod.uCom = "UN";
        d.Prod.qCom = Currency(2);
        // Currency takes whole units here: 2 at 1234,00 gives the 2468,00 of vProd.
        d.Prod.vUnCom = Currency(1234);
        d.Prod.vProd = Currency(2468);
    }
    // Both totals must stay the sum of the item values, so two items give 4936,00. Change the item
    // price and these two lines together.
    n.Total.ICMSTot.vProd = Currency(2468 * itens);
    n.Total.ICMSTot.vNF = Currency(2468 * itens);
    n.procNFe.nProt = "135240000012345";
    // 100 is the status of an authorised document; the protocol number and receipt time go with
    // it.
    n.procNFe.cStat = 100;
    n.procNFe.dhRecbto = EncodeDateTime(2024, 5, 2, 10, 1, 2, 0);
    return n;
}
