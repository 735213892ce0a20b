// uServicosVenda: what the counter sale asks of units built elsewhere: the product search, the fiscal document
// generation and the bank boletos. Each is a std::function that the program wires where those units live; the
// defaults here are the behaviour of a program without them, stated to the user and never faked.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// A product the search hands back: the code to look up and, when the search chose them, its lot and place.
struct TProdutoPesquisado
{
    QString codigo;
    int idLote = 0;
    int idLocal = 0;
};

struct TServicosVenda
{
    // The counter-sale product search, started with `texto`; empty when nothing was picked. Default: a plain
    // prompt for the product code.
    std::function<std::optional<TProdutoPesquisado>(QWidget *parent, const QString &texto)> PesquisarProduto;
    // The recipient check before any write, with the fiscal model still unknown ("") and the customer's address;
    // false stops the save (the routine told the user why). Default: true, as there is nothing to check against
    // until the fiscal unit is in; its generation step then tells the user.
    std::function<bool(const QString &modelo, int idEndereco)> VerificaDestinatarioNFE;
    // Generates and queues the fiscal document of sale document `idDocumento` under `operacao` (13 NFC-e, 9 NF-e);
    // `idNfe` receives the fiscal document. Default: the notice below, and false; the sale stays saved.
    std::function<bool(int idDocumento, int operacao, bool fila, int grupo, int &idNfe)> GerarNotaFiscal;
    // Runs `geracao` with what the fiscal unit would show kept in `avisos` (its questions are still asked), so
    // that the sale generates its NFC-e inside its own transaction and tells the clerk after the commit. Default:
    // empty: without the fiscal unit the document is asked for after the commit.
    std::function<void(const std::function<void()> &geracao, QStringList &avisos)> GuardaAvisosNota;
    // What became of fiscal document `idNfe`, as the clerk reads it ("NFC-e nº 3 na fila para envio"). Default:
    // empty, as without the fiscal unit no document is made.
    std::function<QString(int idNfe)> SituacaoNota;
    // Issues the boletos of a document's receivables (or of one receivable) and, by the flags, adds them to a
    // remittance, e-mails, prints or writes their PDF. Default: refuses with a message.
    std::function<void(int idDocumento, int idReceber, bool remessa, bool email, bool imprime, bool pdf)>
        Boleto_Bancario;
};

// The services in force; the program replaces members at start-up, tests in their fixtures.
TServicosVenda &ServicosVenda();
// Puts every member back to its default.
void RestauraServicosVenda();

// The notices of the defaults.
QString AvisoNFeIndisponivel();
QString AvisoBoletoIndisponivel();
