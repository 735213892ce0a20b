// uRotinasBoleto: boleto rows from open receivables (Validar_Dados_Pessoa_Boleto, Gerar_Boleto, GerarBoletosReceber).
#include "ledger/uRotinasBoleto.h"
#include "core/catalogues/uCodigos.h"
#include "core/data/DBQuery.h"
#include "ledger/uLinhasFinanceiro.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "core/unPesquisar.h"

#include <QApplication>

namespace
{
// The selection of both routines: the open receivables (not settled, cancelled nor inactive) of a payment type
// collected by boleto, of a sale document or the one receivable; a receivable without a type is a title typed in.
// On account ("CARTEIRA") and boleto itself are collected by boleto; cash, cards, cheques and credit are settled or
// collected otherwise.
QString selecao(int documento)
{
    return (documento > 0 ? QStringLiteral("r.id_documento_parcela IN (SELECT id FROM documento_parcela WHERE "
                                           "id_documento = :doc)")
                          : QStringLiteral("r.id = :rec")) +
           QStringLiteral(" AND coalesce(r.id_tipo_pagamento, (SELECT dp.id_tipo_pagamento FROM documento_parcela dp "
                          "WHERE dp.id = r.id_documento_parcela), :pg_carteira) IN (:pg_carteira, :pg_boleto) AND "
                          "EXISTS (SELECT 1 FROM fn_financeiro('R', concat('where rec.id = ', r.id), 0.0) f WHERE "
                          "f.status IN (:parcial, :aberto))");
}

// The parameters of the selection.
void parametrosSelecao(TDBQuery &q, int documento, int id_receber)
{
    q.setParam(documento > 0 ? QStringLiteral("doc") : QStringLiteral("rec"), documento > 0 ? documento : id_receber);
    q.setParam(QStringLiteral("pg_carteira"), kPagamentoCarteira);
    q.setParam(QStringLiteral("pg_boleto"), kPagamentoBoleto);
    q.setParam(QStringLiteral("parcial"), kTituloParcial);
    q.setParam(QStringLiteral("aberto"), kTituloAberto);
}

struct TChecagemBoleto
{
    const char *campo;
    bool numero; // an id or a value: it must be above zero; otherwise a text that must not be empty
    const char *texto;
};
// In the order the payer's data are checked; the first failing one is shown.
constexpr TChecagemBoleto kChecagens[] = {
    {"rec_numero", false, "Número do documento incorreto !"},
    {"rec_emissao", false, "Data emissão do documento incorreto !"},
    {"rec_valor", true, "Valor do documento incorreto !"},
    {"rec_vencimento", false, "Data vencimento do documento incorreto !"},
    {"pes_nome", false, "Nome destinatário do documento incorreto !"},
    {"pes_tipo_pessoa", false, "Tipo de pessoa não informado !"},
    {"documento_fiscal", false, nullptr}, // CNPJ or CPF by the type, below
    {"pes_end_endereco", false, "Endereço destinatário do documento incorreto !"},
    {"pes_end_numero", false, "Número endereço destinatário do documento incorreto !"},
    {"pes_end_bairro", false, "Bairro destinatário do documento incorreto !"},
    {"pes_end_cep", false, "Cep destinatário do documento incorreto !"},
    {"id_cidade", true, "Cidade destinatário do documento incorreto !"},
    {"cid_nome", false, "Nome cidade destinatário do documento incorreto !"},
    {"id_uf", true, "Estado destinatário do documento incorreto !"},
    {"uf_nome", false, "Nome estado destinatário do documento incorreto !"},
};
} // namespace

std::function<int()> &EscolheContaBoleto()
{
    static std::function<int()> escolhe = [] {
        TdfmPesquisar p(QApplication::activeWindow());
        p.Pesquisar_Conta_Boleto();
        const int id = p.result() == QDialog::Accepted && !p.qrDados->isEmpty()
                           ? p.qrDados->fieldByName(QStringLiteral("Código")).asInteger()
                           : 0;
        return id;
    };
    return escolhe;
}

bool Validar_Dados_Pessoa_Boleto(int documento, int id_receber)
{
    TDBQuery q(DM->unConnAux);
    q.setSQL(QStringLiteral(
                 "SELECT r.id, coalesce(r.rec_numero, '') AS rec_numero, r.rec_emissao, coalesce(r.rec_valor, 0) AS "
                 "rec_valor, r.rec_vencimento, coalesce(p.pes_nome, '') AS pes_nome, coalesce(p.pes_tipo_pessoa, '') "
                 "AS pes_tipo_pessoa, coalesce(p.pes_cnpj, '') AS pes_cnpj, coalesce(p.pes_cpf, '') AS pes_cpf, "
                 "coalesce(e.pes_end_endereco, '') AS pes_end_endereco, coalesce(e.pes_end_numero, '') AS "
                 "pes_end_numero, coalesce(e.pes_end_bairro, '') AS pes_end_bairro, coalesce(e.pes_end_cep, '') AS "
                 "pes_end_cep, coalesce(e.id_cidade, 0) AS id_cidade, coalesce(c.cid_nome, '') AS cid_nome, "
                 "coalesce(c.id_uf, 0) AS id_uf, coalesce(u.uf_nome, '') AS uf_nome FROM receber r "
                 "LEFT JOIN pessoa p ON p.id = r.id_pessoa LEFT JOIN pessoa_endereco e ON e.id = r.id_pessoa_endereco "
                 "LEFT JOIN cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf WHERE ") +
             selecao(documento) + QStringLiteral(" ORDER BY r.id"));
    parametrosSelecao(q, documento, id_receber);
    q.open();
    // The second form of the box, without a title of its own: it reads "Informação".
    auto recusa = [](const char *texto) {
        Mensagem(QString::fromUtf8(texto), QString(), MsgInformation, lSim);
        return false;
    };
    // A sale paid in cash, or a title already settled, has nothing to be collected by boleto.
    if (q.isEmpty())
        return recusa("Nenhuma parcela em aberto a receber por boleto bancário!");
    // Every receivable that will become a boleto is checked, not only the first.
    for (int i = 0; i < q.recordCount(); ++i)
    {
        q.setRecNo(i);
        for (const TChecagemBoleto &c : kChecagens)
        {
            if (!c.texto)
            {
                const bool fisica = q.fieldByName(QStringLiteral("pes_tipo_pessoa")).asString() == QLatin1String("F");
                if (fisica && q.fieldByName(QStringLiteral("pes_cpf")).asString().trimmed().isEmpty())
                    return recusa("Cpf destinatário do documento incorreto !");
                if (!fisica && q.fieldByName(QStringLiteral("pes_cnpj")).asString().trimmed().isEmpty())
                    return recusa("Cnpj destinatário do documento incorreto !");
                continue;
            }
            const TDBField f = q.fieldByName(QString::fromLatin1(c.campo));
            const bool falta = f.isNull() || (c.numero ? f.asFloat() <= 0 : f.asString().trimmed().isEmpty());
            if (falta)
                return recusa(c.texto);
        }
    }
    return true;
}

void Gerar_Boleto(int documento, int id_receber)
{
    TDBConnection *con = DM->unConnAux;
    // The receivables are locked until the caller's transaction ends, so that two workstations never give one
    // receivable two boletos; without a transaction of the caller the routine holds its own.
    {
        TDBTransaction tx(*con);
        TDBQuery rec(con);
        rec.setSQL(QStringLiteral("SELECT r.id, r.id_pessoa, r.rec_emissao, r.rec_numero, r.rec_valor, "
                                  "r.rec_vencimento, r.rec_seq_parcela FROM receber r WHERE ") +
                   selecao(documento) + QStringLiteral(" AND r.id_boleto IS NULL ORDER BY r.id FOR UPDATE OF r"));
        parametrosSelecao(rec, documento, id_receber);
        rec.open();
        const int conta = rec.isEmpty() ? 0 : EscolheContaBoleto()();
        QApplication::processEvents();
        if (conta > 0)
        {
            QString nfe;
            if (documento > 0)
            {
                TDBQuery n(con);
                n.setSQL(QStringLiteral("SELECT i.nnf FROM liga_documento_nfe l JOIN nfe ON nfe.id = l.id_nfe "
                                        "JOIN nfe_ide i ON i.id_nfe = nfe.id WHERE l.id_documento = :doc AND "
                                        "nfe.id_status IN (:aprovada, :fila) ORDER BY nfe.id DESC LIMIT 1"));
                n.setParam(QStringLiteral("doc"), documento);
                n.setParam(QStringLiteral("aprovada"), stnAprovada);
                n.setParam(QStringLiteral("fila"), stnFila);
                n.open();
                if (!n.isEmpty() && n.fieldByName(QStringLiteral("nnf")).asInteger() >= 1)
                    nfe = n.fieldByName(QStringLiteral("nnf")).asString();
            }
            for (int i = 0; i < rec.recordCount(); ++i)
            {
                rec.setRecNo(i);
                const int id = fGeraID(QStringLiteral("boleto"), QStringLiteral("id"), QStringLiteral("seq_boleto_id"));
                const QString numero =
                    nfe.isEmpty()
                        ? rec.fieldByName(QStringLiteral("rec_numero")).asString()
                        : nfe + QLatin1Char('/') + rec.fieldByName(QStringLiteral("rec_seq_parcela")).asString();
                TDBQuery ins(con);
                // The account's columns are copied by the server; the processing date is the server's date.
                ins.setSQL(QStringLiteral(
                    "INSERT INTO boleto (id, id_conta_banco_boleto, bol_emissao, bol_valor, bol_vencimento, "
                    "bol_dataprocessamento, bol_cedente, bol_cedente_digito, bol_agencia, bol_agencia_digito, "
                    "bol_conta, bol_conta_digito, bol_carteira, bol_modalidade, bol_convenio, bol_local_pagamento, "
                    "bol_descricao, bol_instrucao1, bol_instrucao2, bol_instrucao3, bol_instrucao4, bol_multa, "
                    "bol_juros, bol_dias_protesto, bol_numero_remessa, bol_nosso_numero, bol_numero_boleto, "
                    "bol_banco_numero, bol_layout, bol_tipo_cobranca, bol_tipo_carteira, bol_layout_impressao, "
                    "id_receber) SELECT :id, c.id, :emissao, round(CAST(:valor AS numeric), 2), :vencimento, "
                    "CURRENT_DATE, "
                    "c.con_ban_bol_cedente, c.con_ban_bol_cedente_digito, c.con_ban_bol_agencia, "
                    "c.con_ban_bol_agencia_digito, c.con_ban_bol_conta, c.con_ban_bol_conta_digito, "
                    "c.con_ban_bol_carteira, c.con_ban_bol_modalidade, c.con_ban_bol_convenio, "
                    "c.con_ban_bol_local_pagamento, c.con_ban_bol_descricao, c.con_ban_bol_instrucao1, "
                    "c.con_ban_bol_instrucao2, c.con_ban_bol_instrucao3, c.con_ban_bol_instrucao4, "
                    "round(c.con_ban_bol_multa, 2), round(c.con_ban_bol_juros, 2), c.con_ban_bol_dias_protesto, NULL, "
                    "NULL, :numero, c.con_ban_bol_banco_numero, c.con_ban_bol_layout, c.con_ban_bol_tipo_cobranca, "
                    "c.con_ban_bol_tipo_carteira, c.con_ban_bol_layout_impressao, :receber FROM conta_banco_boleto c "
                    "WHERE c.id = :conta"));
                ins.setParam(QStringLiteral("id"), id);
                ins.setParam(QStringLiteral("emissao"), rec.fieldByName(QStringLiteral("rec_emissao")).value());
                ins.setParam(QStringLiteral("valor"), rec.fieldByName(QStringLiteral("rec_valor")).value());
                ins.setParam(QStringLiteral("vencimento"), rec.fieldByName(QStringLiteral("rec_vencimento")).value());
                ins.setParam(QStringLiteral("numero"), numero);
                ins.setParam(QStringLiteral("conta"), conta);
                ins.setParam(QStringLiteral("receber"), rec.fieldByName(QStringLiteral("id")).asInteger());
                if (ins.execSQL() != 1)
                    throw EDatabaseError(QStringLiteral("Conta de boleto %1 não encontrada.").arg(conta));
                BoletoDoReceber(*con, rec.fieldByName(QStringLiteral("id")).asInteger(), id);
                QApplication::processEvents();
            }
        }
        tx.commit();
    }
}

bool GerarBoletosReceber(int documento, int id_receber, const std::function<void()> &imprime)
{
    {
        TDBTransaction tx(*DM->unConnAux);
        if (!Validar_Dados_Pessoa_Boleto(documento, id_receber))
            return false;
        Gerar_Boleto(documento, id_receber);
        tx.commit();
    }
    // Printing numbers the boletos under its own savepoint: a failed print leaves the boletos for a second copy.
    if (imprime)
        imprime();
    return true;
}
