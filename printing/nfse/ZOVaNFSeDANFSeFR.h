// ZOVaNFSeDANFSeFR.h - TZOVaNFSeDANFSeFR, the DANFSe over the suite's report engine.
//
// The look is the template's (FastFile: the path of a template file when its last four characters are ".FR3" in
// any case, otherwise the template text itself; relatorios/danfse.xml is the one delivered). The printer fills
// seven data sets from one document: Identificacao, Prestador, Tomador, Transportadora, Servicos, Parametros and
// ItensServico. A template reads them through their alias lists: every field under its own name, Parametros and
// Servicos in their fixed order, where the three Servicos aliases CodigoMunicipio, ExigibilidadeISS and
// MunicipioIncidencia name no field and read as empty (their values are in Parametros).
// Every PDF holds its own document only and is named "<GetNumID>-nfse.pdf" unless NomeDocumento says otherwise.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printing/nfse/ZOVaNFSeDANFSeClass.h"
#include "reports/ReportData.h"
#include "reports/ReportEngine.h"

class EZOVaNFSeDANFSeFR : public EZOVaNFSeDANFSe
{
public:
    using EZOVaNFSeDANFSe::EZOVaNFSeDANFSe;
};

// A data set as a template sees it: the aliases of a table, in their order. An alias whose field the table lacks
// is a field of nulls.
class TReportAliasDataSet : public TReportDataSet
{
public:
    TReportAliasDataSet(const TReportMemDataSet &tabela, std::vector<std::pair<QString, QString>> aliases);

    const std::vector<std::pair<QString, QString>> &Aliases() const { return fAliases; }

    QString name() const override { return fTabela.name(); }
    int fieldCount() const override { return int(fAliases.size()); }
    TReportField field(int index) const override;
    int fieldIndex(const QString &name) const override;
    int rowCount() const override { return fTabela.rowCount(); }
    QVariant value(int row, int fieldIndex) const override;

private:
    const TReportMemDataSet &fTabela;
    std::vector<std::pair<QString, QString>> fAliases;
    std::vector<int> fCampos; // table field of each alias, -1 for none
};

// The delivered template text (relatorios/danfse.xml, carried in the program).
QByteArray ModeloDANFSe();

class TZOVaNFSeDANFSeFR : public TZOVaNFSeDANFSeClass
{
public:
    TZOVaNFSeDANFSeFR();
    ~TZOVaNFSeDANFSeFR() override;

    std::string FastFile;
    int EspessuraBorda = 1; // kept for the caller; the template draws its own borders

    // Preview when MostraPreview, else the printer (Impressora, NumCopias, MostraSetup).
    void ImprimirDANFSe(const TNFSe *NFSe = nullptr) override;
    // One file per document into PathPDF(); ArquivoPDF is the last one.
    void ImprimirDANFSePDF(const TNFSe *NFSe = nullptr) override;
    // The pages of every document of the source, or nullptr without a template or documents.
    const TPreparedReport *PreparedReport();

    // With a document, its pages alone; with none, every document of the source appended in list order.
    bool PrepareReport(const TNFSe *NFSe = nullptr);
    // Fills the seven tables from one document.
    void CarregaDados(const TNFSe &NFSe);
    // "" stays ""; up to 11 digits a CPF, more a CNPJ.
    static std::string FormatarDocumentoTomador(const std::string &documento);

    TReport &frxReport() { return fReport; }
    const TReportMemDataSet &Tabela(const QString &nome) const;
    const TReportAliasDataSet &DataSet(const QString &nome) const;

private:
    void CriarDataSetsDANFSe();
    void SetDataSetsToFrxReport();
    void CarregarTemplate();
    void AjustaMargensReports();
    void frxReportBeforePrint(TReportComponent &c);
    // One of the seven tables, for the fill steps.
    TReportMemDataSet &Mem(const QString &nome) const;
    const TNFSeDocumentosDANFSe &Origem() const;

    void CarregaIdentificacao(const TNFSe &NFSe);
    void CarregaPrestador(const TNFSe &NFSe);
    void CarregaTomador(const TNFSe &NFSe);
    void CarregaServicos(const TNFSe &NFSe);
    void CarregaItensServico(const TNFSe &NFSe);
    void CarregaParametros(const TNFSe &NFSe);
    void CarregaTransportadora(const TNFSe &NFSe);
    // The logo fields of Parametros: the municipality's (with its name) and the issuer's.
    void CarregaLogoPrefeitura();
    void CarregaLogoPrestador();
    void CarregaLogo(const std::string &logo, const char *campoNome, const char *campoBytes);

    TReport fReport;
    std::vector<std::unique_ptr<TReportMemDataSet>> fTabelas;
    std::vector<std::unique_ptr<TReportAliasDataSet>> fDataSets;
};
