// unDmNfeGerencial: the data module behind the NF-e editor and the places that write NF-e rows by hand.
//
// Widget-free: only datasets over one NF-e's relational mirror and the editor's look-up lists. What the
// editor shows when a dataset opens or scrolls leaves as a signal; the editor connects to them.
//
// Every mirror dataset has cached updates and follows its master: opening the header for one document (its
// parameter `id`) re-opens every open dataset of the tree. All datasets run on the connection given at
// construction (the editor gives its own, whose one transaction only the editor's save commits).
#pragma once

#include "core/data/DBQuery.h"
#include "issuing/unNfeGerencialCalculo.h"

#include <QObject>
#include <QPointer>
#include <QString>

class TdmNfeGerencial : public QObject
{
    Q_OBJECT
public:
    explicit TdmNfeGerencial(TDBConnection *conexao, QObject *parent = nullptr);

    TDBConnection *conexao() const { return fConexao; }
    // Opens the header for one document (the tree's open datasets follow).
    void AbreNfe(qint64 idNfe);
    // Every dataset of the module, mirror and look-up.
    QList<TDBQuery *> consultas() const;

    // Header and document-level groups (master: qrNfe).
    TDBQuery *qrNfe;
    TDBQuery *qrNFEIDE;
    TDBQuery *qrEmitente;
    TDBQuery *qrDestinatario;
    TDBQuery *qrRetirada;
    TDBQuery *qrEntrega;
    TDBQuery *qrImpostoICMS;
    TDBQuery *qrRetencaoImposto;
    TDBQuery *qrInformacaoAdicional;
    TDBQuery *qrNfeAvulsa;
    TDBQuery *qrCobranca;
    TDBQuery *qrCobrancaDuplicata;
    TDBQuery *qrNfe_pag;
    TDBQuery *qrPagamentoCombo;
    TDBQuery *qrNfe_transp;
    TDBQuery *qrNfe_Transporta;
    TDBQuery *qrNfe_transp_rettransp;
    TDBQuery *qrNfe_transp_reboque;
    TDBQuery *qrNfe_transp_veictransp;
    TDBQuery *qrNfe_transp_vol;
    TDBQuery *qrNfe_transp_vol_lacres;
    TDBQuery *qrNotasReferenciadas;

    // Items (master: qrNfe) and the groups of the current item (master: qrDados).
    TDBQuery *qrDados;
    TDBQuery *qrNfeDet;
    TDBQuery *qrIPIDevolvido;
    TDBQuery *qrDadosProduto;
    TDBQuery *qrProdutos;
    TDBQuery *qrICMS;
    TDBQuery *qrIPI;
    TDBQuery *qrPIS;
    TDBQuery *qrPISST;
    TDBQuery *qrCOFINS;
    TDBQuery *qrCOFINSST;
    TDBQuery *qrNfe_nfe_det_prod_icmsufdest;

    // Look-ups.
    TDBQuery *qrICMSCombo;
    TDBQuery *qrCSOSNCombo;
    TDBQuery *qrIPICombo;
    TDBQuery *qrPISCombo;
    TDBQuery *qrCOFINSCombo;
    TDBQuery *qrCFOP;
    TDBQuery *qrNCMCOMBO;
    TDBQuery *qrCESTCOMBO;
    TDBQuery *qrUnidadeMedida;
    TDBQuery *qrPais;
    TDBQuery *qrEstado;
    TDBQuery *qrMunicipio;
    TDBQuery *qrEmpresa;
    TDBQuery *qrDestinatarioPESQUISA;
    TDBQuery *qrAux;

    // The calculation type a PIS or COFINS row (or its ST row) shows: "0 - Percentual" when its base or rate is
    // filled, else "1 - Dinheiro" when its amount rate or quantity is, else empty (the choice stays).
    static QString TipoCalculo(TDBQuery *q, const QString &campoAliquota);

    // ---- the items, written at once on the module's connection (inside the editor's transaction) ----
    // Whether sale documents are linked to the NF-e: its items may then not change.
    bool ItensLigadosADocumento(qint64 idNfe);
    // Appends an item of the product after the NF-e's last one, with the tax rows of that last item copied;
    // returns the new item's product row id.
    int AdicionaItem(qint64 idNfe, int idProduto);
    // Copies the tax rows of one item's product row to another's, each under a new id.
    void DuplicaTributos(int origem, int destino);
    // Removes the item (its product and tax rows follow by cascading keys); the items after it close up.
    void ExcluiItem(qint64 idNfe, int idDet, int nitem);
    // What the totals add of each stored item, by item number (an item without its ICMS row is not counted).
    std::vector<TItemTotais> ItensParaTotais(qint64 idNfe);
    // The DIFAL tables: the rates of each state and the shares of each year.
    std::vector<TAliquotaEstadualDifal> AliquotasDifal();
    std::vector<TPorcentagemDifal> PorcentagensDifal();

signals:
    // Which answer panels have a code above 0.
    void qrNfeAfterOpen(bool envio, bool retorno, bool cancelamento, bool cartaCorrecao, bool inutilizacao);
    // The header scrolled while browsed: the status lock, and the id shown.
    void qrNfeAfterScroll(qint64 idNfe);
    // "0 - Tributação Normal" or "1 - Simples Nacional" from the issuer's regime.
    void qrEmitenteAfterScroll(const QString &regime);
    // The NCM of the current item as id " - " description (empty when it has none).
    void qrDadosAfterScroll(const QString &ncm);
    void qrPISAfterOpen(const QString &tipoCalculo);
    void qrPISSTAfterOpen(const QString &tipoCalculo);
    void qrCOFINSAfterOpen(const QString &tipoCalculo);
    void qrCOFINSSTAfterOpen(const QString &tipoCalculo);
    // The kind of the current referenced document ("NFE", "CTE", "NF", ...).
    void qrNotasReferenciadasAfterScroll(const QString &tipoRef);

private:
    void criaDocumento();
    void criaTransporte();
    void criaItens();
    void criaListas();
    void ligaSinais();
    TDBQuery *consulta(const QString &nome, const QString &sql, const QString &tabela = QString(),
                       TDBQuery *mestre = nullptr, const QStringList &campos = {});
    void dadosRolou();

    QPointer<TDBConnection> fConexao;
    QList<TDBQuery *> fConsultas;
};
