// uGeracaoSpedFiscal: the monthly EFD ICMS/IPI run of one company, fed from the NF-e mirror tables into the writer
// TZOVaSPEDFiscal: block 0 (company, accountant, participants, units, items, natures), block C (one C100 per
// document with C170 for entries, C190 and the simplified-estimate C195/C197), block E (the ICMS assessment from
// the C190 of exits and entries), block H (inventory, on request) and block 1.
//
// An error inside a block goes to the error list and ends that block; the run goes on and the file is saved, but
// its last log line is then "ARQUIVO GERADO COM ERROS". Every run starts a file of its own. The documents are
// read through server cursors a page at a time, so the memory a run takes does not grow with the month.
#pragma once

#include "bookkeeping/uSpedComum.h"

class TDBConnection;

struct TParametrosSpedFiscal
{
    int idEmpresa = -1;
    QString periodo; // "MM/YYYY"
    QString pastaPrograma;
    bool inventario = false;
    QString anoInventario;
    int tipoInventario = -1; // 0 physical ("E"), 1 fiscal ("F")
};

struct TContagemSpedFiscal
{
    int empresas = 1, contadores = 0, pessoas = 0, unidades = 0, produtos = 0, naturezas = 0, saidas = 0, entradas = 0,
        itensInventario = 0;
    int documentos() const { return saidas + entradas; }
};

class TGeracaoSpedFiscal
{
public:
    explicit TGeracaoSpedFiscal(TDBConnection &conn);
    TResultadoSped Gera(const TParametrosSpedFiscal &p, const TAcompanhamentoSped &acompanha = {});
    const TContagemSpedFiscal &Contagem() const { return fContagem; }

private:
    TDBConnection &fConn;
    TContagemSpedFiscal fContagem;
};
