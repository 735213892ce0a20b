// uAcompanhamentoVendas: the sales follow-up, one row per sale and seller (a sale with two sellers is listed
// once for each), apart from its window.
//
// A seller fixed by the identification at opening is a condition of the query itself, never of the other
// filters: with or without a company he sees his own sales only.
#pragma once

#include "base/Currency.h"
#include "core/data/DBConnection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

struct TFiltroAcompanhamento
{
    QDate inicial, final;
    int idVendedor = 0;     // chosen in the filter; 0 = every seller
    int idVendedorFixo = 0; // the identified seller the window is locked to; 0 = none
    int idEmpresa = 0;      // 0 = every company
};

struct TLinhaAcompanhamento
{
    int id_documento = 0;
    int id_empresa = 0;
    int doc_numero = 0;
    int id_vendedor = 0;
    QString vendedor, emp_nome, ope_descricao, comprador;
    QDateTime doc_emissao_data_hora;
    Currency avista, aentrada, aprazo, doc_subtotal, doc_desconto, doc_total, totalrecebido, custototal;
    int qtdparcelas = 0;
    int prazomedio = 0; // days from the first due date to the last, over the number of installments

    Currency lucroTotal() const { return doc_total - custototal; }
    // (1 - cost / total) x 100; 0 for a sale without total.
    double margemlucro() const
    {
        return doc_total > Currency() ? (1.0 - custototal.toDouble() / doc_total.toDouble()) * 100.0 : 0.0;
    }
};

// The refusal text for inverted dates, or the rows ordered by document id.
QVector<TLinhaAcompanhamento> AcompanhamentoVendas(const TFiltroAcompanhamento &filtro, QString *recusa = nullptr);
// Its statement and parameters.
QString SqlAcompanhamentoVendas();
TDBParams ParametrosAcompanhamentoVendas(const TFiltroAcompanhamento &filtro);
