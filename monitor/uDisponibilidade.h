// uDisponibilidade: the checks of the monitor's "Disponibilidade" page: which service-description (WSDL) page of
// the authority each service panel opens, the element its page must declare, and the order of "Consultar todos
// abaixo".
//
// A page is read as XML (libxml2, no DTD, no network access) and passes when it declares, in the XML Schema
// namespace, the expected element whose first child is a mixed complex type: the declaration a browser would show
// for a working service.
#pragma once

#include <QByteArray>
#include <QString>

// The five service panels.
enum TServicoDisponibilidade : int
{
    sdNenhum = 0,
    sdStatus = 10,
    sdCadastro = 11,
    sdEvento = 12,
    sdProtocolo = 13,
    sdInutilizacao = 14,
};

// The panel's fixed caption ("Status Serviço", "Cons. Cadastro", "Recep. Eventos", "Cons. Protocolo", "Inutilização").
QString LegendaServico(int servico);
// The last path element of the service's page ("NfeStatusServico4", or "NfeStatusServico2" for layout 3.10).
QString NomeServicoWsdl(int servico, bool v310);
// Whether the WSDL text declares the element the service's check expects for that layout.
bool WsdlDeclaraElemento(const QByteArray &wsdl, int servico, bool v310);
// The service checked after `servico` in "Consultar todos abaixo" (NFC-e skips the registry query); 0 at the end.
int ProximoServico(int servico, bool nfce);

// The page address of a service: the setting of section "Disponibilidade", key "<NFe|NFCe>_<P|H>_<4.00|3.10>_<name>"
// (for example "NFCe_H_4.00_NfeStatusServico4"); when it is empty, the services table's address of that service
// for the state `uf`, with "?wsdl". Empty when neither gives one.
QString EnderecoWsdl(int servico, bool nfce, bool producao, bool v310, const QString &uf);
// The public availability page of the national NF-e portal (setting "PortalNFe_P" / "PortalNFe_H") and the state
// NFC-e monitoring page (setting "MonitorNFCe").
QString EnderecoDisponibilidadeNFe(bool producao);
QString EnderecoMonitoramentoNFCe();
