// uDadosDocumento: a document's attendants, instalments and transport.
#include "products/uDadosDocumento.h"

TRegAtendimento RegistroAtendente(qint64 idDocumento, const QVariant &idPessoa)
{
    TRegAtendimento r;
    if (idDocumento > 0)
        r.id_documento = idDocumento;
    r.id_pessoa_atendimento = idPessoa;
    r.id_ti_tipo_atendimento = kTipoAtendimentoVendedor;
    return r;
}

TRegParcela RegistroParcela(const TParcelaDocumento &p)
{
    TRegParcela r;
    if (p.idDocumento > 0)
        r.id_documento = p.idDocumento;
    r.id_ti_tipo_parcela = p.tipoParcela;
    r.id_tipo_pagamento = p.idTipoPagamento;
    r.doc_par_valor = p.valor.round(2);
    r.doc_par_vencimento = p.vencimento;
    r.seq_parcela = p.sequencia;
    return r;
}

TRegTransporte RegistroTransporte(const TTransporteDocumento &t)
{
    TRegTransporte r;
    if (t.idDocumento > 0)
        r.id_documento = t.idDocumento;
    r.id_pessoa_endereco = t.idPessoaEndereco;
    r.doc_tra_emissao = t.emissao.isValid() ? QVariant(t.emissao) : QVariant();
    r.doc_tra_chave = t.chave;
    r.doc_tra_cfop = t.cfop;
    r.doc_tra_cst = t.cst;
    return r;
}
