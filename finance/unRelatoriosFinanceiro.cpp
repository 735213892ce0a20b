// unRelatoriosFinanceiro: finance report providers.
#include "finance/unRelatoriosFinanceiro.h"

#include "core/data/DBQuery.h"
#include "core/uInicio.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "finance/unDmFinanceiro.h"

TRelatoriosFinanceiro::TRelatoriosFinanceiro(QObject *parent) : QObject(parent)
{
    qrCaixa = new TDBQuery(DM->unConn, this);
    qrCaixa->setSQL(QStringLiteral(
        "SELECT c.cai_numero, to_char(c.cai_abertura_data_hora, 'DD/MM/YYYY') AS abertura, "
        "to_char(c.cai_fechamento_data_hora, 'DD/MM/YYYY') AS fechamento, to_char(c.cai_saldo_inicial, "
        "'FM999G999G990D00') AS saldo_inicial, to_char(c.cai_saldo_final, 'FM999G999G990D00') AS saldo_final, "
        "u.usr_nome, e.emp_nome, 'AG: ' || COALESCE(cb.con_ban_agencia, '') || ' CC: ' || cb.con_ban_conta || ' "
        "TITULAR: ' || COALESCE(cb.con_ban_titular, '') AS conta FROM caixa c JOIN usuario u ON u.id = c.id_usuario "
        "JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN empresa e ON e.id = cb.id_empresa WHERE c.id = :id"));
    qrSomatoria = new TDBQuery(DM->unConn, this);
    qrSomatoria->setSQL(TdmFinanceiro::SqlSomatoria());
}

TRelatoriosFinanceiro::~TRelatoriosFinanceiro()
{
    delete dsCaixa;
    delete dsSomatoria;
}

void TRelatoriosFinanceiro::registra(TReportStore &store)
{
    store.registerProvider(29, [this](TReport &r, const QVariantMap &p) { fechamentoCaixa(r, p); });
}

void TRelatoriosFinanceiro::fechamentoCaixa(TReport &report, const QVariantMap &parametros)
{
    int id = 0;
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        if (it.key().compare(QLatin1String("pID_CAIXA"), Qt::CaseInsensitive) == 0)
            id = it.value().toString().remove(QLatin1Char('\'')).toInt();
    for (auto [q, ds, nome] :
         {std::tuple{qrCaixa, &dsCaixa, "Caixa"}, std::tuple{qrSomatoria, &dsSomatoria, "Somatoria"}})
    {
        q->close();
        q->setParam(QStringLiteral("id"), id);
        q->open();
        if (!*ds)
            *ds = new TQueryReportDataSet(QString::fromLatin1(nome), q);
        report.addDataSet(*ds);
    }
}

void RegistraModuloFinanceiro()
{
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        if (anterior)
            anterior();
        if (!dmFinanceiro)
        {
            new TdmFinanceiro(DM);
            if (DmRelatorios)
                (new TRelatoriosFinanceiro(dmFinanceiro))->registra(DmRelatorios->store());
        }
    };
}
