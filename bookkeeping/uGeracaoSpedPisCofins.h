// uGeracaoSpedPisCofins: the monthly EFD-Contribuições run of one company: its authorised sales of the month
// (NF-e and NFC-e) fed from the NF-e mirror tables into the writer TZOVaSPEDPisCofins: block 0 with the single
// establishment and account, block C (C100 with C170 for an NF-e, C175 per CFOP/PIS/COFINS set for an NFC-e), blocks
// D and F without data, block M (M400/M410, M800/M810 of the revenues outside the contributions) and block 1.
//
// As in the EFD ICMS/IPI run, an error ends its block and the file is saved with "ARQUIVO GERADO COM ERROS"; the
// writer's own checks reach the error list; every run starts a file of its own; documents are read a page at a time.
#pragma once

#include <QDate>

#include "bookkeeping/uSpedComum.h"

class TDBConnection;

struct TParametrosSpedPisCofins
{
    int idEmpresa = -1;
    QString periodo; // "MM/YYYY"
    QString pastaPrograma;
};

struct TContagemSpedPisCofins
{
    int empresas = 1, contadores = 0, pessoas = 0, unidades = 0, produtos = 0, naturezas = 0, documentos = 0;
};

// The layout code in force on a period's first day (Guia Prático da EFD-Contribuições, version table).
std::string CodVerPisCofinsDoPeriodo(const QDate &inicio);

class TGeracaoSpedPisCofins
{
public:
    explicit TGeracaoSpedPisCofins(TDBConnection &conn);
    TResultadoSped Gera(const TParametrosSpedPisCofins &p, const TAcompanhamentoSped &acompanha = {});
    const TContagemSpedPisCofins &Contagem() const { return fContagem; }

private:
    TDBConnection &fConn;
    TContagemSpedPisCofins fContagem;
};
