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
    QPushButton *btnAdicionar, *btnRemover, *btnConfirmar, *btnEditar;
    // "Emitente"
    QLineEdit *edCnpj, *edIe, *edXnome, *edXfant, *edXlgr, *edNro, *edXcpl, *edXbairro, *edCmun, *edXmun, *edCep, *edUf,
        *edFone, *edEmail;
    // "Documentos Fiscais": municipalities, and the NF-e of the selected one
    QTableWidget *grdMunicipios, *grdNfe;
    QLineEdit *edCmunDescarga;
    QPushButton *btnAdicionarMunicipio, *btnRemoverMunicipio, *btnConfirmarMunicipio, *btnEditarMunicipio;
    QComboBox *cbNfe;
    QPushButton *btnAdicionarNfe, *btnRemoverNfe, *btnConfirmarNfe, *btnEditarNfe;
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

    // Row buttons of the three lists. Add appends a row with the chooser's value (state, municipality code, NF-e)
    // and leaves it open for insertion; edit opens the current row and puts its value in the chooser; confirm
    // writes the chooser into the open row and posts it, and returns false when the value is refused (the row
    // stays open). Add, edit and "Salvar" post an open row first: a row in edit with the chooser, an inserted
    // row as it was added.
    void btnAdicionarClick();
    void btnRemoverClick();
    bool btnConfirmarClick();
    void btnEditarClick();
    void btnAdicionarMunicipioClick();
    void btnRemoverMunicipioClick();
    bool btnConfirmarMunicipioClick();
    void btnEditarMunicipioClick();
    void btnAdicionarNfeClick();
    void btnRemoverNfeClick();
    bool btnConfirmarNfeClick();
    void btnEditarNfeClick();
    void btnSalvarClick();
    bool pendente() const { return !fAlterados.isEmpty() || !abertos().isEmpty(); }
    // The data sets whose list has a row open for insertion or edit.
    QStringList abertos() const;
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

    // A row of one of the lists open for insertion or edit, until confirmed.
    struct TLinhaAberta
    {
        enum TEstado
        {
            Navegando,
            Inserindo,
            Editando
        } estado = Navegando;
        int linha = -1;
        int municipio = -1; // of an NF-e row
    };
    void atualizaBotoes();
    bool postaPercurso(bool escolhido);
    bool postaMunicipio(bool escolhido);
    bool postaNfe(bool escolhido);
    void fechaAposRemover(TLinhaAberta &aberta, int removida);
    std::optional<TMdfeMunicipio> municipioDigitado(int exceto);

    TLinhaAberta fPercursoAberto, fMunicipioAberto, fNfeAberta;
    TDmMdfeGerencial fDm;
    int fId;
    TMdfeEdicao fEdicao;
    QSet<QString> fAlterados;
    bool fCarregando = false;
};

extern QPointer<TdfmMdfeGerencialAltera> dfmMdfeGerencialAltera;
