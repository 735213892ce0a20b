// ZOVaNFeFRClass.h - TZOVaNFeFRClass, the data sets a DANFE or DANFCE template reads.
//
// A template sees nothing of TNFe: it reads the named data sets below, whose names, field names, types and
// sizes are the contract with the delivered templates (a text longer than its field is cut to the field's
// size). One instance serves one component, its DANFEClassOwner (A4 or NFC-e); some rules depend on the
// owner's class, others on the printed document's model. Every loader empties its set first, so a print never
// sees rows of a previous document. Loaders raise only EReportError, for a field the tables lack (a defect).
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "fiscal/nfe/pcnEventoNFe.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/pcnRetEnvNFe.h"
#include "printing/ZOVaDFeDANFeReport.h"
#include "reports/ReportData.h"

class TZOVaNFeFRClass
{
public:
    explicit TZOVaNFeFRClass(TZOVaDFeDANFeRegras &owner);

    const TNFe *NFe = nullptr;
    // The engine's event batch and voiding answer, which the engine owns.
    const TEventoNFe *Evento = nullptr;
    const TRetInutNFe *Inutilizacao = nullptr;
    TZOVaDFeDANFeRegras &DANFEClassOwner() const { return fOwner; }

    // The 18 sets in the order the report lists them.
    std::vector<TReportDataSet *> DataSets();
    TReportMemDataSet &DataSet(const QString &nome);

    // Empties every set, so a print never sees rows another print loaded.
    void Limpar();
    void CarregaDadosNFe();
    void CarregaParametros();
    void CarregaIdentificacao();
    void CarregaEmitente();
    void CarregaDestinatario();
    void CarregaDadosProdutos();
    void CarregaCalculoImposto();
    void CarregaTransportador();
    void CarregaVeiculo();
    void CarregaVolumes();
    void CarregaDuplicatas();
    void CarregaISSQN();
    void CarregaLocalRetirada();
    void CarregaLocalEntrega();
    void CarregaFatura();
    void CarregaPagamento();
    void CarregaInformacoesAdicionais();
    // One row per event of Evento.
    void CarregaDadosEventos();
    // Parametros, then the one row of Inutilizacao.
    void CarregaDadosInutilizacao();

    // Appended to Mensagem0 by the A4 component (its watermark text).
    std::string MarcaDaguaMSG;

private:
    TZOVaNFeDANFEClass *A4() const;
    TZOVaNFeDANFCEClass *NFCe() const;
    const TNFe &Nota() const;
    // The notice of the document's environment and state above the report (empty for a plain authorised one).
    std::string MensagemEstado() const;
    // The access key or contingency key, the protocol and its time; clears `consulta` where it does not apply.
    void CarregaProtocolo(TReportMemDataSet &p, std::string &consulta);

    TZOVaDFeDANFeRegras &fOwner;
    std::vector<std::unique_ptr<TReportMemDataSet>> fSets;
};
