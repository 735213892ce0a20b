// ZOVaBancoFactory.cpp - the bank factory of the holder: one bank class per TZOVaTipoCobranca member.
#include "boleto/banks/ZOVaBancoFactory.h"

#include "boleto/banks/ZOVaBancoBradesco.h"
#include "boleto/banks/ZOVaBancoBrasil.h"
#include "boleto/banks/ZOVaBancoSantander.h"
#include "boleto/banks/ZOVaBancoob.h"
#include "boleto/banks/ZOVaBanrisul.h"
#include "boleto/banks/ZOVaBancoBanestes.h"
#include "boleto/banks/ZOVaBancoMercantil.h"
#include "boleto/banks/ZOVaBancoItau.h"
#include "boleto/banks/ZOVaBancoSicredi.h"
#include "boleto/banks/ZOVaBancoAmazonia.h"
#include "boleto/banks/ZOVaBancoBRB.h"
#include "boleto/banks/ZOVaBancoBic.h"
#include "boleto/banks/ZOVaBancoBradescoSICOOB.h"
#include "boleto/banks/ZOVaBancoSafraBradesco.h"
#include "boleto/banks/ZOVaBancoSafra.h"
#include "boleto/banks/ZOVaBancoBanese.h"
#include "boleto/banks/ZOVaBancoCitiBank.h"
#include "boleto/banks/ZOVaBancoDaycoval.h"
#include "boleto/banks/ZOVaBancoBrasilSicoob.h"
#include "boleto/banks/ZOVaBancoHSBC.h"
#include "boleto/banks/ZOVaBancoNordeste.h"
#include "boleto/banks/ZOVaUniprime.h"
#include "boleto/banks/ZOVaBancoCresol.h"
#include "boleto/banks/ZOVaUniprimeNortePR.h"
#include "boleto/banks/ZOVaBancoUnicredRS.h"
#include "boleto/banks/ZOVaBancoUnicredES.h"
#include "boleto/banks/ZOVaBancoUnicredSC.h"
#include "boleto/banks/ZOVaBancoPine.h"
#include "boleto/banks/ZOVaBancoPineBradesco.h"
#include "boleto/banks/ZOVaBancoCecred.h"
#include "boleto/banks/ZOVaBancoCredisis.h"
#include "boleto/banks/ZOVaBancoABCBrasil.h"
#include "boleto/banks/ZOVaCaixaEconomica.h"
#include "boleto/banks/ZOVaCaixaEconomicaSICOB.h"

// Turns a collection type into a new bank object that the caller owns. Each case only picks a
// class and hands it the holder; widths, codes and layouts are set by that class's constructor, so
// no further setup happens here. The function keeps no state, and each call gives a separate
// object. The result is held as a pointer to the base class, so it is also destroyed through that
// class and callers reach the bank's behaviour through virtual methods.
std::unique_ptr<TZOVaBancoClass> ZOVaCriarBancoClass(TZOVaTipoCobranca tipo, TZOVaBanco &holder)
{
    // Because of the default label, compilers usually give no warning for an enum member without a
    // case. A new bank needs its include above and its own line here, or it silently gets the base
    // class.
    switch (tipo)
    {
    case cobBradesco: return std::make_unique<TZOVaBancoBradesco>(holder);
    case cobBancoDoBrasil: return std::make_unique<TZOVaBancoBrasil>(holder);
    case cobCaixaEconomica: return std::make_unique<TZOVaCaixaEconomica>(holder);
    case cobCaixaSicob: return std::make_unique<TZOVaCaixaEconomicaSICOB>(holder);
    case cobSantander: return std::make_unique<TZOVaBancoSantander>(holder);
    case cobBancoob: return std::make_unique<TZOVaBancoob>(holder);
    case cobBanrisul: return std::make_unique<TZOVaBanrisul>(holder);
    case cobBanestes: return std::make_unique<TZOVaBancoBanestes>(holder);
    case cobBancoMercantil: return std::make_unique<TZOVaBancoMercantil>(holder);
    case cobItau: return std::make_unique<TZOVaBancoItau>(holder);
    case cobSicred: return std::make_unique<TZOVaBancoSicredi>(holder);
    case cobBancoDaAmazonia: return std::make_unique<TZOVaBancoAmazonia>(holder);
    case cobBRB: return std::make_unique<TZOVaBancoBRB>(holder);
    case cobBicBanco: return std::make_unique<TZOVaBancoBic>(holder);
    case cobBradescoSICOOB: return std::make_unique<TZOVaBancoBradescoSICOOB>(holder);
    case cobSafraBradesco: return std::make_unique<TZOVaBancoSafraBradesco>(holder);
    case cobBancoSafra: return std::make_unique<TZOVaBancoSafra>(holder);
    case cobBanese: return std::make_unique<TZOVaBancoBanese>(holder);
    case cobCitiBank: return std::make_unique<TZOVaBancoCitiBank>(holder);
    // Creation succeeds whatever file format is wanted later; it is this class's CNAB 240 header
    // method that refuses that remittance.
    case cobDaycoval: return std::make_unique<TZOVaBancoDaycoval>(holder);
    case cobBancoDoBrasilSICOOB: return std::make_unique<TZOVaBancoBrasilSICOOB>(holder);
    // As with Daycoval, the refusal of a CNAB 240 remittance comes from the object's own methods
    // and not from here, so the same object can still read a CNAB 240 return.
    case cobHSBC: return std::make_unique<TZOVaBancoHSBC>(holder);
    case cobBancoDoNordeste: return std::make_unique<TZOVaBancoNordeste>(holder);
    // The class that TZOVaBancoCresol derives from, created here in its own right with the holder
    // alone, so it does not get the layout table that Cresol passes.
    case cobUniprime: return std::make_unique<TZOVaUniprime>(holder);
    // Shares the Uniprime record code, but must have its own case: its constructor brings the
    // Cresol layout and the Bradesco bank number.
    case cobBancoCresolSCRS: return std::make_unique<TZOVaBancoCresol>(holder);
    case cobUniprimeNortePR: return std::make_unique<TZOVaUniprimeNortePR>(holder);
    case cobUnicredRS: return std::make_unique<TZOVaBancoUnicredRS>(holder);
    case cobUnicredES: return std::make_unique<TZOVaBancoUnicredES>(holder);
    case cobUnicredSC: return std::make_unique<TZOVaBancoUnicredSC>(holder);
    case cobBancoPine: return std::make_unique<TZOVaBancoPine>(holder);
    case cobBancoPineBradesco: return std::make_unique<TZOVaBancoPineBradesco>(holder);
    case cobBancoCECRED: return std::make_unique<TZOVaBancoCecred>(holder);
    case cobCrediSIS: return std::make_unique<TZOVaBancoCredisis>(holder);
    case cobBancoABCBrasil: return std::make_unique<TZOVaBancoABCBrasil>(holder);
    default: break;
    }
    // Reached by any value without a case, so the result is never null and callers need no null
    // test before using it.
    return std::make_unique<TZOVaBancoClass>(holder);
}
