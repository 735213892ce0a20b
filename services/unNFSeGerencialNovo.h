// unNFSeGerencialNovo: TdfmNFSeGerencialNovo, the NFS-e editor: the header, provider, taker, issuing
// municipality, intermediary and construction data and the service rows of one NFS-e, held in the NFS-e data
// module's queries and stored whole by "Salvar".
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVector>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TDBQuery;
class TDatasetModel;

class TdfmNFSeGerencialNovo : public QDialog
{
    Q_OBJECT
public:
    explicit TdfmNFSeGerencialNovo(QWidget *parent = nullptr);

    // -1 for a new NFS-e; shows the editor modally and returns its result.
    int AbreForm(qint64 id);
    // Loads the NFS-e without showing the editor (AbreForm does it before showing).
    void Carrega(qint64 id);

    void btAdicionarItemClick();
    void btRemoverItemClick();
    void btSalvarClick();
    void edServicoCodigoPropertiesButtonClick();
    // Takes the chosen catalogue service when it is linked to the user's default company; clears both fields
    // otherwise.
    void LocalizaServico(int idServico);
    // The look-up buttons: each puts what the chosen row gives into the fields it names.
    void btCidadePrestadorClick();
    void btUfPrestadorClick();
    void btMunicipioServicoClick();
    void btPessoaClick();
    void btMunicipioGeradorClick();
    void btUfGeradorClick();
    // "Serviços": the company services window, or the open one.
    void btServicosClick();
    // Fills the taker's fields from the person's register and first active address.
    void LocalizaPessoa(int idPessoa);

    QTabWidget *pcPaginas;
    QComboBox *cbEmpresa;
    QLabel *lbEmpresa;
    QLineEdit *edServicoCodigo;
    QLineEdit *edServicoDescricao;
    QPushButton *btServicoPesquisa;
    QPushButton *btCidadePrestador, *btUfPrestador, *btMunicipioServico, *btPessoa, *btMunicipioGerador, *btUfGerador;
    QPushButton *btAdicionarItem;
    QPushButton *btRemoverItem;
    QPushButton *btServicos;
    QPushButton *btSalvar;
    QPushButton *btFechar;
    QTableView *grdServicos;
    QPlainTextEdit *mmDiscriminacao;

    // One editor bound to a field of one of the data module's queries.
    struct TCampo
    {
        TDBQuery *query;
        QString campo;
        QLineEdit *edit = nullptr;
        QComboBox *lista = nullptr;
        QPlainTextEdit *memo = nullptr;
    };
    const QVector<TCampo> &Campos() const { return fCampos; }
    // The editor of a field, for the tests that type into it.
    QWidget *Editor(const QString &campo) const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // Construction, part by part.
    void montaCabecalho(class QVBoxLayout *v);
    QWidget *paginaPrestador();
    QWidget *paginaTomador();
    QWidget *paginaOutros();
    QWidget *paginaDiscriminacao();
    void montaServicos(class QVBoxLayout *v);
    void montaValores(class QVBoxLayout *v);
    void montaGrade(class QVBoxLayout *v);
    void montaBotoes(class QVBoxLayout *v);
    void ligaSinais();
    QLineEdit *Texto(QWidget *pai, class QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo);
    // A text field with a look-up button beside it.
    QLineEdit *TextoBusca(QWidget *pai, class QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                          QPushButton *&botao, const QString &dica);
    void Poe(const QString &campo, const QString &texto);
    // Runs the look-up and hands the chosen row's code on; a database error is shown.
    void Busca(const std::function<void(class TdfmPesquisar &)> &preset, const std::function<void(int)> &escolhido);
    // The city's IBGE code into one field and, when named, its state into another.
    void PoeCidade(int idCidade, const QString &campoIbge, const QString &campoUf);
    QComboBox *Lista(QWidget *pai, class QFormLayout *f, const QString &rotulo, TDBQuery *q, const QString &campo,
                     const QStringList &itens);
    // Row to editors and editors to row, one way each.
    void CarregaEditores();
    void GravaEditores(TDBQuery *soDesta = nullptr);
    void FechaServicosQueryAtual();

    QVector<TCampo> fCampos;
    TDatasetModel *fModeloServicos;
    int fServicoAtual = -1;
    bool fCarregando = false;
    bool fNova = false; // a note being made: the chosen company's regime answers "Simples Nacional"
};
