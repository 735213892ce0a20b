// uDadosDocumento: a document's attendants, instalments and transport.
#include "sales/uDadosDocumento.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

// Inserts one row per call for a document's attendant, instalment or transport and returns the new
// id. No function looks for an existing row first, so repeating a call attempts a second insert.
// Attendants all get the type TI_TIPO_ATENDIMENTO_VENDEDOR.
int GravaAtendenteDocumento(TDBConnection &c, qint64 idDocumento, const QVariant &idPessoa)
{
    const int id = NovoId(c, QStringLiteral("documento_atendimento"));
    c.exec(QStringLiteral("INSERT INTO documento_atendimento (id, id_documento, id_pessoa_atendimento, "
                          "id_ti_tipo_atendimento) VALUES (:id, :doc, :p, :ti)"),
           {P("id", id), P("doc", idDocumento), P("p", idPessoa), P("ti", TI_TIPO_ATENDIMENTO_VENDEDOR)});
    return id;
}

// The sequence number is stored as given: a caller writing several instalments must number them,
// or each keeps the default 1.
int GravaParcelaDocumento(TDBConnection &c, const TParcelaDocumento &p)
{
    const int id = NovoId(c, QStringLiteral("documento_parcela"));
    c.exec(QStringLiteral("INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                          "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:id, :doc, :tipo, :tp, :v, :venc, "
                          ":s)"),
           {P("id", id), P("doc", p.idDocumento), P("tipo", p.tipoParcela), P("tp", p.idTipoPagamento),
            P("v", p.valor.round(2)), P("venc", p.vencimento), P("s", p.sequencia)});
    return id;
}

// A default QDate is invalid, so an emission date left unset is turned into a null QVariant here
// instead of being bound as an invalid date.
int GravaTransporteDocumento(TDBConnection &c, const TTransporteDocumento &t)
{
    const int id = NovoId(c, QStringLiteral("documento_transporte"));
    c.exec(QStringLiteral("INSERT INTO documento_transporte (id, id_documento, id_pessoa_endereco, doc_tra_emissao, "
                          "doc_tra_chave, doc_tra_cfop, doc_tra_cst) VALUES (:id, :doc, :end, :em, :ch, :cf, :cst)"),
           {P("id", id), P("doc", t.idDocumento), P("end", t.idPessoaEndereco),
            P("em", t.emissao.isValid() ? QVariant(t.emissao) : QVariant()), P("ch", t.chave), P("cf", t.cfop),
            P("cst", t.cst)});
    return id;
}
