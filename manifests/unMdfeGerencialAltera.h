// unMdfeGerencialAltera: the MDF-e editor: one MDF-e's identification, route, issuer, unloading municipalities with
// their NF-e, totals and road data, corrected before it is sent.
#pragma once

#include "manifests/unDmMdfeGerencial.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

class TdfmMdfeGerencialAltera : public QWidget
{
    Q_OBJECT
public:
    explicit TdfmMdfeGerencialAltera(int id_mdfe, QWidget *parent = nullptr);

    QTabWidget *pcPaginas, *pcDocumentos;
    // "MDFe"
    QLabel *lblNumero, *lblChave, *lblCdv, *lblMunCarrega;
    QLineEdit *edVersao, *edVerProc, *edDhEmi;
    QSpinBox *edSerie;
    // lists of codes: the item's data is the stored value
    QComboBox *cbCuf, *cbTpAmb, *cbTpEmit, *cbTpEmis, *cbUfIni, *cbUfFim, *cbTpTransp, *cbModal;
    // "UF Percurso"
    QListWidget *lstPercurso;
    QComboBox *cbUfPercurso;
    QPushButton *btnAdicionar, *btnRemover;
    // "Emitente"
    QLineEdit *edCnpj, *edIe, *edXnome, *edXfant, *edXlgr, *edNro, *edXcpl, *edXbairro, *edCmun, *edXmun, *edCep, *edUf,
        *edFone, *edEmail;
    // "Documentos Fiscais": municipalities, and the NF-e of the selected one
    QTableWidget *grdMunicipios, *grdNfe;
    QLineEdit *edCmunDescarga;
    QPushButton *btnAdicionarMunicipio, *btnRemoverMunicipio;
    QComboBox *cbNfe;
    QPushButton *btnAdicionarNfe, *btnRemoverNfe;
    // "Totalizadores"
    QSpinBox *edQcte, *edQnfe, *edQmdfe;
    QDoubleSpinBox *edVcarga, *edQcarga;
    QLabel *lblCuni;
    QPlainTextEdit *mmInfCpl, *mmInfAdFisco;
    // "Informações do modal Rodoviário"
    QLineEdit *edRntrc;
    QLabel *lblVeiculo, *lblProprietario;
    QTableWidget *grdCondutores;

    QPushButton *btnSalvar, *btnFechar;

    void btnAdicionarClick();
    void btnRemoverClick();
    void btnAdicionarMunicipioClick();
    void btnRemoverMunicipioClick();
    void btnAdicionarNfeClick();
    void btnRemoverNfeClick();
    void btnSalvarClick();
    bool pendente() const { return !fAlterados.isEmpty(); }
    int idMdfe() const { return fId; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QWidget *paginaIdentificacao(const QVector<TMdfeUf> &ufs);
    QWidget *paginaPercurso(const QVector<TMdfeUf> &ufs);
    QWidget *paginaEmitente();
    QWidget *paginaDocumentos();
    QWidget *paginaTotais();
    QWidget *paginaRodoviario();
    void montaBotoes(class QVBoxLayout *raiz);
    void ligaSinais();
    void mostra();
    void mostraMunicipios();
    void mostraNfe();
    void listaNfeDisponiveis();
    TMdfeEdicao edicao() const;
    void altera(const QString &conjunto);

    TDmMdfeGerencial fDm;
    int fId;
    TMdfeEdicao fEdicao;
    QSet<QString> fAlterados;
    bool fCarregando = false;
};

extern QPointer<TdfmMdfeGerencialAltera> dfmMdfeGerencialAltera;
