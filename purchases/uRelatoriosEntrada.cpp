// uRelatoriosEntrada: the entry listing and the entry document.
#include "purchases/uRelatoriosEntrada.h"

#include "core/unDmRelatorios.h"

namespace
{
// The operations the goods entry writes (its operation list offers these two).
constexpr int kEntradaPorNfe = 5;
constexpr int kEntradaDigitada = 6;
} // namespace

void RegistraRelatoriosEntrada()
{
    RegistraRelatoriosAposLogin(QStringLiteral(":/modelos/entradas"), [](TDmRelatorios &relatorios) {
        RegistraListagem(
            relatorios.store(), &relatorios, 20, QStringLiteral("Entradas"),
            QStringLiteral("SELECT d.doc_emissao_data_hora AS doc_emissao, d.doc_numero, o.ope_descricao, "
                           "COALESCE(p.pes_nome, '') AS pes_nome, COALESCE(d.doc_total, 0) AS doc_total FROM documento "
                           "d JOIN operacao o ON o.id = d.id_operacao LEFT JOIN pessoa_endereco e ON e.id = "
                           "d.id_pessoa_endereco LEFT JOIN pessoa p ON p.id = e.id_pessoa WHERE d.id_operacao IN "
                           "(:nfe, :digitada) AND NOT d.doc_cancelado ORDER BY d.doc_emissao_data_hora, d.id"),
            {{QStringLiteral("nfe"), kEntradaPorNfe}, {QStringLiteral("digitada"), kEntradaDigitada}});
        // The entry document the window offers to print after the save: one row per item, the entry's own fields
        // repeated on each; the buyer is the person the window names.
        RegistraListagem(
            relatorios.store(), &relatorios, 12, QStringLiteral("Entrada"),
            QStringLiteral(
                "SELECT d.doc_numero, d.doc_emissao_data_hora AS doc_emissao, o.ope_descricao, COALESCE(em.emp_nome, "
                "'') AS emp_nome, COALESCE(f.pes_nome, '') AS fornecedor, COALESCE(NULLIF(f.pes_cnpj, ''), "
                "f.pes_cpf, '') AS fornecedor_documento, COALESCE(d.doc_chave_entrada, '') AS chave, "
                "COALESCE((SELECT c.pes_nome FROM pessoa c WHERE c.id = CAST(:PID_USUARIO AS integer)), '') AS "
                "comprador, COALESCE(d.doc_subtotal, 0) AS doc_subtotal, COALESCE(d.doc_desconto, 0) AS "
                "doc_desconto, COALESCE(d.doc_total, 0) AS doc_total, pr.pro_codigo, pr.pro_descricao, "
                "dp.doc_pro_quantidade AS quantidade, dp.doc_pro_valor_unitario_bruto AS unitario, "
                "dp.doc_pro_valor_total AS total_item FROM documento d JOIN operacao o ON o.id = d.id_operacao "
                "LEFT JOIN empresa em ON em.id = d.id_empresa LEFT JOIN pessoa_endereco e ON e.id = "
                "d.id_pessoa_endereco LEFT JOIN pessoa f ON f.id = e.id_pessoa JOIN documento_produto dp ON "
                "dp.id_documento = d.id JOIN produto pr ON pr.id = dp.id_produto WHERE d.id = CAST(:PID_DOCUMENTO "
                "AS integer) ORDER BY dp.doc_pro_order, dp.id"));
    });
}
