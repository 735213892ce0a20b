// ZOVaDeviceRaw.cpp
//   Spooler transport and its CUPS print service (CUPS Programming Manual, "Creating a Print Job").
#include "devices/ZOVaDeviceRaw.h"
#include "base/ZOVaUtil.h"

#include <cups/cups.h>

#include "devices/ZOVaDevice.h"
#include "devices/ZOVaDeviceUtil.h"

using namespace ZOVaDeviceUtil;

namespace
{
// Print service over the CUPS client library. It keeps no state: each call asks the default server
// again, so printer indexes refer to the list of that moment. A raw job passes through create,
// start document, write and finish.
class TZOVaSpoolerCUPS : public TZOVaSpooler
{
public:
    std::vector<std::string> Impressoras() override
    {
        std::vector<std::string> r;
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        // An instance is a saved set of options for a queue that is listed under the same name, so
        // counting it would repeat the printer.
        for (int i = 0; i < n; ++i)
            if (!dests[i].instance)
                r.emplace_back(dests[i].name);
        cupsFreeDests(n, dests);
        return r;
    }

    int IndicePadrao() override
    {
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        std::string padrao;
        for (int i = 0; i < n; ++i)
            if (dests[i].is_default && !dests[i].instance)
                padrao = dests[i].name;
        cupsFreeDests(n, dests);
        if (padrao.empty())
            return -1;
        // The position must be looked up in Impressoras(), which leaves instances out. With
        // destinations a, a/draft and b, printer b is number 2 in dests but index 1 in the list
        // callers use.
        const auto lista = Impressoras();
        for (size_t i = 0; i < lista.size(); ++i)
            if (lista[i] == padrao)
                return static_cast<int>(i);
        return -1;
    }

    void ImprimirRaw(const std::string &AImpressora, const std::string &ADocumento, const std::string &ADados) override
    {
        // Throws, so each call to it ends ImprimirRaw; cancelling the job has to come before it.
        auto erro = [&](const char *etapa) {
            throw EZOVaDeviceException("Erro ao imprimir em [" + AImpressora + "] (" + etapa +
                                       "): " + cupsLastErrorString());
        };
        // cupsCreateJob gives 0 on failure; there is no job to cancel yet.
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, AImpressora.c_str(), ADocumento.c_str(), 0, nullptr);
        if (job <= 0)
            erro("criação do trabalho");
        // The final 1 marks this as the job's last document, so CUPS does not wait for another
        // before printing.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, AImpressora.c_str(), job, ADocumento.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE)
        {
            // The job already exists on the server; leaving without cancelling would keep an
            // unfinished job in the queue. The final 0 cancels it without purging it.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, AImpressora.c_str(), job, 0);
            erro("início do documento");
        }
        // An empty text skips the write and goes on to finish an empty document.
        if (!ADados.empty() &&
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, ADados.data(), ADados.size()) != HTTP_STATUS_CONTINUE)
        {
            // The document request is still open on the connection and is ended before the cancel
            // request is sent.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, AImpressora.c_str());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, AImpressora.c_str(), job, 0);
            erro("envio dos dados");
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, AImpressora.c_str()) != IPP_STATUS_OK)
            erro("fim do documento");
    }
};
}

std::unique_ptr<TZOVaSpooler> CriarSpoolerCUPS()
{
    return std::make_unique<TZOVaSpoolerCUPS>();
}

// Starts with the CUPS service; setSpooler can put another one in its place, and the methods below
// reach printers only through fsSpooler.
TZOVaDeviceRaw::TZOVaDeviceRaw(TZOVaDevice *AOwner) : TZOVaDeviceClass(AOwner), fsSpooler(CriarSpoolerCUPS()) {}

// Adds to the list without clearing it. GetPrinterIndex removes the "RAW:" prefix again, so the
// entries can be used as port names.
void TZOVaDeviceRaw::AcharPortasRAW(std::vector<std::string> &AStringList)
{
    for (const auto &nome : fsSpooler->Impressoras())
        AStringList.push_back("RAW:" + nome);
}

// Compares without regard to letter case and returns the first match, or -1; the index is only
// meaningful for the printer list as it was during this call.
int TZOVaDeviceRaw::GetLabelPrinterIndex(const std::string &APrinterName)
{
    const auto lista = fsSpooler->Impressoras();
    const std::string alvo = UpperCase(APrinterName);
    for (size_t i = 0; i < lista.size(); ++i)
        if (UpperCase(lista[i]) == alvo)
            return static_cast<int>(i);
    return -1;
}

// Turns the port name into an index in the spooler's list. "RAW:Epson" and "epson" find the same
// printer. "*" takes the default printer, or the first one listed when there is no default, and
// fails only when the list is empty.
int TZOVaDeviceRaw::GetPrinterIndex()
{
    GravaLog("GetPrinterIndex");
    std::string N = fpPorta;
    if (UpperCase(N).starts_with("RAW:"))
        N.erase(0, 4);
    int indice;
    if (N == "*")
    {
        indice = fsSpooler->IndicePadrao();
        if (indice < 0)
        {
            if (fsSpooler->Impressoras().empty())
                DoException(EZOVaDeviceException("Erro Nenhuma impressora Padrão foi detectada"));
            indice = 0;
        }
    }
    else
    {
        indice = GetLabelPrinterIndex(N);
        if (indice < 0)
        {
            // A printer shared by another computer is listed as \\computer\share; its share name finds it.
            const auto lista = fsSpooler->Impressoras();
            for (size_t i = 0; i < lista.size() && indice < 0; ++i)
            {
                if (!lista[i].starts_with("\\\\"))
                    continue;
                // The search starts after the two leading backslashes. In \\pc\epson it finds
                // position 4, and the text from 5 on, "epson", is compared with the wanted name.
                const size_t barra = lista[i].find('\\', 2);
                if (barra != std::string::npos && UpperCase(lista[i].substr(barra + 1)) == UpperCase(N))
                    indice = static_cast<int>(i);
            }
        }
        if (indice < 0)
            DoException(EZOVaDeviceException("Impressora não encontrada [" + N + "]"));
    }
    GravaLog("  " + std::to_string(indice));
    return indice;
}

std::string TZOVaDeviceRaw::GetNomeDocumento()
{
    return fpOwner->NomeDocumento();
}

void TZOVaDeviceRaw::Conectar(const std::string &APorta, int ATimeOutMilissegundos)
{
    TZOVaDeviceClass::Conectar(APorta, ATimeOutMilissegundos);
    // Called only for its exception when the printer does not exist. The index is dropped, because
    // EnviaString looks it up anew for each job.
    GetPrinterIndex();
}

void TZOVaDeviceRaw::EnviaString(const std::string &AString)
{
    GravaLog("  TZOVaDeviceRaw.EnviaStringWindows");
    const int indice = GetPrinterIndex();
    const auto lista = fsSpooler->Impressoras();
    // The index came from an earlier query and the list may have become shorter since. The access
    // below relies on DoException not returning.
    if (indice >= static_cast<int>(lista.size()))
        DoException(EZOVaDeviceException("Impressora não encontrada [" + fpPorta + "]"));
    const std::string nome = lista[static_cast<size_t>(indice)];
    try
    {
        fsSpooler->ImprimirRaw(nome, GetNomeDocumento(), AString);
    }
    catch (const EZOVaDeviceException &E)
    {
        // Passes the spooler's error through the device's own error path, like the other failures
        // of this class.
        DoException(E);
    }
}
