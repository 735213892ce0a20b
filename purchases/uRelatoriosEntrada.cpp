// uRelatoriosEntrada: the entry listing.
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
    });
}
