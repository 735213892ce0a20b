// pcnNFeTXTTest.cpp - the TXT layouts of layouts 4.00, 3.10, 2.00 and 1.10, and the TXT written with them.
#include <gtest/gtest.h>

#include <iostream>

#include "NFeTesteSupport.h"
#include "fiscal/nfe/pcnNFeTXT.h"
#include "fiscal/nfe/pcnNFeW.h"

TEST(Sonda, Imprime)
{
    for (double v : {3.10, 2.00, 1.10})
    {
        TNFe nfe;
        nfeteste::PreencherNFe(nfe);
        nfe.infNFe.Versao = v;
        TNFeW w(nfe);
        w.Opcoes.GerarTXTSimultaneamente = true;
        w.GerarXml();
        std::cout << "=== " << v << "\n" << w.Gerador.ArquivoFormatoTXT << "\n";
    }
}
