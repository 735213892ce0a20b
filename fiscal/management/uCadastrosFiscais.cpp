// uCadastrosFiscais: registration of the numbering series, operation natures and fiscal operations windows.
#include "fiscal/management/uCadastrosFiscais.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "fiscal/management/unNaturezaDeOperacao.h"
#include "fiscal/management/unNumeroNota.h"
#include "fiscal/management/unOperacoesNFE.h"

void RegistraJanelasCadastrosFiscais()
{
    RegistraJanela(QStringLiteral("TdfmNumeroNota"), [](QWidget *parent) { return new TdfmNumeroNota(parent); });
    RegistraJanela(QStringLiteral("TdfmNaturezaDeOperacao"),
                   [](QWidget *parent) { return new TdfmNaturezaDeOperacao(parent); });
    RegistraJanela(QStringLiteral("TdfmOperacoesNFE"), [](QWidget *parent) { return new TdfmOperacoesNFE(parent); });
}

bool GravaNaTransacao(const std::function<void(TDBConnection &)> &passos)
{
    TDBConnection &c = *DM->unConn;
    try
    {
        // An open transaction is joined, not nested: the commit below also stores what was written
        // in it before, and a failure undoes that too.
        if (!c.inTransaction())
            c.startTransaction();
        // An exception derived from std::exception is how the steps report failure; when they
        // simply return, their work is committed.
        passos(c);
        c.commit();
        return true;
    }
    catch (const std::exception &e)
    {
        // The failure may come from starting the transaction itself, when there is nothing to roll
        // back.
        if (c.inTransaction())
            c.rollback();
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
        return false;
    }
}
