// unRelatoriosComissao: the data provider of the seller commission reports 79 (general), 40 (by product group),
// 80 (cash and settled, by product) and 91 (cash and on account, by product), over the commission rules of
// uComissaoVendedor, from the variables the commission windows set: datai, dataf, filtraPessoa, id_pessoa,
// filtraGrupoProduto, id_grupo_produto and, for 79 and 40, pctComissao (a fraction: 0.05 is 5%).
#pragma once

#include <QObject>
#include <QVariantMap>

#include <memory>

class TReport;
class TReportMemDataSet;
class TReportStore;

class TRelatoriosComissao : public QObject
{
    Q_OBJECT
public:
    explicit TRelatoriosComissao(QObject *parent = nullptr);
    ~TRelatoriosComissao() override;
    void registra(TReportStore &store);
    // "Filtro" (one row: period, seller, group, percentage) and "Comissao" (one row per seller, or per seller and
    // product for 80 and 91).
    void comissao(int relatorio, TReport &report, const QVariantMap &variaveis);

private:
    std::unique_ptr<TReportMemDataSet> fFiltro, fLinhas;
};
