// uDadosMonitor: the monitor window's reads and its test preparation.
#include "monitor/uDadosMonitor.h"
#include "core/catalogues/uCodigos.h"

namespace DadosMonitor
{
// The inner joins go from company to city to state, so a break at either link yields no row at
// all, and the empty text comes from reading row 0 of an empty result.
QString UfEmpresa(TDBConnection &c, int empresa)
{
    const TDBResult r = c.exec(
        QStringLiteral("SELECT u.uf_sigla FROM empresa e JOIN cidade c ON c.id = e.id_cidade JOIN uf u ON u.id = "
                       "c.id_uf WHERE e.id = :id"),
        {{QStringLiteral("id"), empresa}});
    return r.text(0, QStringLiteral("uf_sigla"));
}

QString CnpjEmpresa(TDBConnection &c, int empresa)
{
    return c.exec(QStringLiteral("SELECT emp_cnpj FROM empresa WHERE id = :id"), {{QStringLiteral("id"), empresa}})
        .text(0, QStringLiteral("emp_cnpj"));
}

// Last means the highest id, not the latest authorisation: with notes 7 and 9 both authorised, 9
// is returned even if 7 was authorised after it.
int UltimaNFeAutorizada(TDBConnection &c)
{
    return c
        .exec(QStringLiteral("SELECT id FROM nfe WHERE id_status = :aprovada AND id_operacao = :nfe ORDER BY id DESC "
                             "LIMIT 1"),
              {P("aprovada", stnAprovada), P("nfe", kOperacaoNfe)})
        .integer(0, QStringLiteral("id"));
}

TDBResult MDFes(TDBConnection &c)
{
    return c.exec(QStringLiteral("SELECT * FROM mdfe ORDER BY id DESC"));
}

// Identification and company are inner joins, so a note lacking either is not listed; the left
// joins keep notes that have no answers yet, with null columns. A note with two correction letter
// rows comes out twice.
TDBResult NotasDeTeste(TDBConnection &c)
{
    return c.exec(QStringLiteral(
        "SELECT n.id, i.nnf, i.tpamb, i.demi, i.dsaient, a.nfe_aut_env_cstat, a.nfe_aut_env_xmotivo AS "
        "\"Status_Envio\", a.nfe_aut_proc_cstat, a.nfe_aut_proc_xmotivo AS \"Status_Autorizacao\", "
        "u.nfe_inu_proc_cstat, u.nfe_inu_proc_xmotivo AS \"Status_Inutilizacao\", c.nfe_can_proc_cstat, "
        "c.nfe_can_proc_xmotivo AS \"Status_Cancelamento\", e.emp_nome, p.pes_nome, cc.nfe_car_proc_cstat, "
        "cc.nfe_car_proc_xmotivo AS \"Status_CCE\" FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN empresa e "
        "ON e.id = n.id_empresa LEFT JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco LEFT JOIN pessoa p "
        "ON p.id = pe.id_pessoa LEFT JOIN nfe_autorizacao a ON a.id_nfe = n.id LEFT JOIN nfe_cancelamento c ON "
        "c.id_nfe = n.id LEFT JOIN nfe_inutilizacao u ON u.id_nfe = n.id LEFT JOIN nfe_carta_correcao cc ON "
        "cc.id_nfe = n.id ORDER BY n.id"));
}

TPreparoTeste PreparaNFeTeste(TDBConnection &c, int idNfe)
{
    // Not a recursion: the called name has a lower-case "fe" and resolves to the function outside
    // this namespace.
    return PreparaNfeTeste(c, idNfe);
}
} // namespace DadosMonitor
