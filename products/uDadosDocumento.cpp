// uDadosDocumento: a document's attendants, instalments and transport.
#include "products/uDadosDocumento.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

namespace
{
template <class T>
int gravaComId(TDBConnection &c, T &r, const char *tabela)
{
    const int id = NovoId(c, QLatin1String(tabela));
    r.id = id;
    GravaRegistro(c, r);
    return id;
}
} // namespace

TRegAtendimento RegistroAtendente(qint64 idDocumento, const QVariant &idPessoa)
{
    TRegAtendimento r;
    if (idDocumento > 0)
        r.id_documento = idDocumento;
    r.id_pessoa_atendimento = idPessoa;
    r.id_ti_tipo_atendimento = kTipoAtendimentoVendedor;
    return r;
}

int GravaAtendenteDocumento(TDBConnection &c, qint64 idDocumento, const QVariant &idPessoa)
{
    TRegAtendimento r = RegistroAtendente(idDocumento, idPessoa);
    return gravaComId(c, r, "documento_atendimento");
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

int GravaParcelaDocumento(TDBConnection &c, const TParcelaDocumento &p)
{
    TRegParcela r = RegistroParcela(p);
    return gravaComId(c, r, "documento_parcela");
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

int GravaTransporteDocumento(TDBConnection &c, const TTransporteDocumento &t)
{
    TRegTransporte r = RegistroTransporte(t);
    return gravaComId(c, r, "documento_transporte");
}
