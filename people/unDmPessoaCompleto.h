// unDmPessoaCompleto: the data module of the people register (global dmPessoaCompleto): the rules of persons,
// limits, addresses, phones, the quick customer insert, the credit entry and the merge of two persons.
//
// Every operation that writes more than one row runs in one TDBTransaction on the main connection (the credit
// entry on the auxiliary one, as the receipt series is locked there until it commits): it commits whole or
// leaves nothing, and a server fault leaves as EDatabaseError with the server's SQLSTATE and text. A refusal of
// a rule is not an exception: the operation returns the message to show (empty when accepted) and writes
// nothing. Amounts are in reais with two decimals, rounded half away from zero (fRound) before they are bound.
//
// What the windows call, by window:
//   unPessoaCompleto        GravaPessoa, CarregaPessoa, PodeExcluirPessoa, ExcluiAnimal, IncluiLimite,
//                           AlternaLimite, ValorEmAberto, ExcluiEndereco, AlternaEndereco, SqlEnderecosPessoa,
//                           SqlTelefonesEndereco, SqlEmailsEndereco, SqlLimitesPessoa, Propriedades
//   unEndereco              GravaEndereco, CarregaEndereco, ExcluiTelefone, ExcluiEmail
//   unPesquisarPessoa       ValidaDocumento, BuscaClientePorDocumento, GravaClienteRapido, SqlPesquisaPessoa
//   unPessoa                CarregaCliente, TextoBuscaPessoas, VendedoresAtivos, Segmentos
//   unLancamentoCreditoPessoa  LancaCredito
//   unConsultaCreditoCliente   DetalheCredito, SqlMovimentoCredito, SqlCreditoGeral
//   unResumoFinanceiroPessoa   SqlResumoAVista, SqlResumoAbertas, SqlResumoQuitado, SqlResumoCheques,
//                              SqlResumoTotais
//   unPessoaExportarMovimento  ExportaMovimento, ExportaMovimentoEndereco, ResumoPessoa, EnderecosDaPessoa,
//                              ExcluiPessoaOrigem
//   unPessoaCompletoProp    ColunasPropriedade, TextoBuscaPropriedade, PropriedadePaiAtiva
//   unPessoaCompletoPesProp PropriedadesAtivas
//   unTabela                TextoBuscaTabelas, NomeTabelaRepetido, TabelaTemItens, SqlItensTabela,
//                           GravaItemTabela, ExcluiItemTabela
//   uPessoasUi              ItensTabela, Cidades
// Other folders call IncluiPessoaComEndereco and GravaFornecedorDeEntrada (the goods entry) inside their own
// transactions.
#pragma once

// moc cannot read the standard concepts header that the money type needs; it only has to see the name.
#ifndef Q_MOC_RUN
#include "base/Currency.h"
#else
class Currency;
#endif

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class TDBConnection;
struct TDBParam;

// What a rule refused: the message to show and the field the window puts the focus on.
struct TRecusa
{
    QString mensagem;
    QString campo;         // column name, empty when the message names no field
    bool mostrada = false; // refused by a permission whose alert was already shown
    bool recusado() const { return mostrada || !mensagem.isEmpty(); }
};

struct TPessoaFisica
{
    int id = 0;
    int idEstadoCivil = 0, idProfissao = 0;
    QString nacionalidade = QStringLiteral("BRASILEIRA"), naturalidade, sexo, cnh, nomeMae, nomePai;
    QDate nascimento, casamento, relacionamento;
};

// An animal of the person (`pessoa_propriedade`); `id` 0 is a new one.
struct TAnimal
{
    int id = 0;
    int idPropriedade = 0;
    QString nome, porte, cor, observacao;
    QDate nascimento;
    bool ativo = true;
    QDate data; // the animal's date in the register; a new one without it takes the day it is written
};

struct TPessoa
{
    int id = 0; // 0: a new person
    QString nome, fantasia, cpf, cnpj, rg, rgOrgao, ie, im, tipo = QStringLiteral("F"), observacao, site, suframa;
    bool funcionario = false, fornecedor = false, vendedor = false, transportadora = false;
    bool bloqueado = false, ativa = true, observacaoBoleto = false, cobrancaExterna = false;
    QDate dataCadastro;
    int idVendedor = 0;       // the specific seller (link of type 15100), 0 for none
    TPessoaFisica fisica;     // written for type "F" only
    QVector<TAnimal> animais; // the person's animals as edited
};

// A person's address. Named apart from the NF-e model's TEndereco: both are linked into the same programs, where
// one name would give the two types one destructor.
struct TEnderecoPessoa
{
    int id = 0;
    int idPessoa = 0;
    int idTipo = 0; // item of table 2
    QString endereco, numero, complemento, bairro, referencia, cep, fazendaNome, fazendaIE;
    int idCidade = 0;
    int indicadorIE = 9; // 1 contributor, 2 exempt, 9 not a contributor
    bool ativo = true;   // shown by the editor; only the register's "Desativa" changes it
};

struct TEmail
{
    int id = 0;
    int idDepartamento = 8001;
    QString email, responsavel;
    bool enviaXml = false;
};

struct TTelefone
{
    int id = 0;
    int idTipo = 9001;
    QString ddd, telefone, ramal, contato;
    bool principal = false;
};

// The quick customer insert: one person, its first address and e-mail, a fixed phone and two mobiles. The ids
// are those loaded by BuscaClientePorDocumento (0 for a row still to be written).
struct TClienteRapido
{
    TPessoa pessoa;
    TEnderecoPessoa endereco;
    TEmail email;
    struct Fone
    {
        int id = 0; // the stored phone this pair was loaded from
        QString ddd, telefone;
        QString contato;                  // the older register's contact of the fixed phone
    } fixo, celular1, celular2, celular3; // the quick insert shows two mobiles, the older register three
    // The older register's extras: where the natural person works (columns of the address row) and its
    // segment (the first `pessoa_segmento` row, an item of lookup table 5; 0 for none).
    struct Trabalho
    {
        QString empresa, cargo, setor;
        QDate admissao, demissao;
        Currency renda;
    } trabalho;
    int idSegmento = 0;
};

// A person as the merge window shows it: its first address (0 for none) and documents.
struct TResumoPessoa
{
    int id = 0, idEndereco = 0;
    QString nome, cpf, cnpj;
    QString tipo;     // "FISICA" or "JURIDICA" and its roles ("FUNCIONARIO", "FORNECEDOR", "VENDEDOR"), blank-joined
    QString endereco; // street " nº " number ", " district of that address; empty when a part is missing
};

// The lookup tables register's search, as typed (code and size digits only; blank for no filter).
struct TFiltroTabela
{
    QString codigo, nome, tamanho;
};

// The three levels that classify the customers' animals, and the fixed names of each one's table and columns.
enum class TNivelPropriedade
{
    Grupo,
    SubGrupo,
    Propriedade,
};
struct TColunasPropriedade
{
    QString tabela, sequencia, alias, colunaDescricao, colunaAtivo;
    // The level above (empty for the groups): its code column in this table, its table, name and active columns.
    QString colunaPai, tabelaPai, nomePai, ativoPai;
};

// A row of a pick list: the id and what the list shows.
struct TItemPessoa
{
    int id = 0;
    QString descricao;
};

class TdmPessoaCompleto : public QObject
{
    Q_OBJECT
public:
    explicit TdmPessoaCompleto(QObject *parent = nullptr);
    ~TdmPessoaCompleto() override;

    // ---- persons ----
    // The duplicate rules of a save: a repeated name is accepted only with a CPF or CNPJ no other person has.
    TRecusa VerificaValores(const TPessoa &p);
    // Person, seller link, natural person and animals in one transaction; a new person gets its id in `p.id`.
    // An existing person's row is locked first (FOR UPDATE NOWAIT): a row another workstation holds fails at
    // once with 55P03.
    TRecusa GravaPessoa(TPessoa &p);
    std::optional<TPessoa> CarregaPessoa(int id);
    // Locks a row of the register's tables for the current transaction, failing at once when it is held (two clerks
    // editing one person); `aguarda` waits for it instead (the supplier of a goods entry).
    void TravaRegistro(const QString &tabela, int id);
    static void TravaRegistro(TDBConnection &c, const QString &tabela, int id, bool aguarda = false);
    // Whether the person may be deleted: refused while an NF-e refers to one of its addresses, which the
    // deletion's cascade could not remove.
    TRecusa PodeExcluirPessoa(int idPessoa);
    // Deletes one stored animal at once, as the register's delete button does.
    void ExcluiAnimal(int idAnimal);

    // ---- limits ----
    // Deactivates every limit of the person and inserts the new one, active, in one transaction.
    TRecusa IncluiLimite(int idPessoa, Currency valor, const QDate &vencimento);
    void AlternaLimite(int idLimite); // writes at once, as the toggle button does
    int LimitesAtivos(int idPessoa);
    // Open receivables: live receivables less their live settlements (capital paid plus discount).
    Currency ValorEmAberto(int idPessoa);

    // ---- addresses ----
    // The address with its e-mails and phones in one transaction; the CEP keeps its digits alone.
    // `trabalho`, when given, is written into the address's work columns, which are otherwise left as they are.
    TRecusa GravaEndereco(TEnderecoPessoa &e, QVector<TEmail> &emails, QVector<TTelefone> &telefones,
                          const TClienteRapido::Trabalho *trabalho = nullptr);
    // Phones, e-mails and the address in one transaction; refused, with nothing removed, when a row of another
    // table refers to the address.
    TRecusa ExcluiEndereco(int idEndereco);
    void AlternaEndereco(int idEndereco);
    // One stored phone or e-mail of an address, at once, as the editor's Shift+F2 does.
    void ExcluiTelefone(int idTelefone);
    void ExcluiEmail(int idEmail);

    // The stored address `e.id` (its person kept), its work columns, and its e-mails and phones appended to the
    // lists, each by id.
    void CarregaEndereco(TEnderecoPessoa &e, TClienteRapido::Trabalho &t, QVector<TEmail> &emails,
                         QVector<TTelefone> &telefones);

    // ---- quick customer insert ----
    // The document typed (CPF of 11 digits, CNPJ of 14 characters, digits or upper-case letters): the message of
    // a wrong check digit, empty when valid or of another length (which is neither checked nor looked up).
    static TRecusa ValidaDocumento(const QString &texto, QString *normalizado = nullptr);
    // Loads the customer with that document (its first address, first e-mail and phones), or a new one.
    TClienteRapido BuscaClientePorDocumento(const QString &documento);
    // The person, one address, one e-mail and the phones in one transaction; `completo` (the older register)
    // also writes the specific seller and the natural-person row.
    TRecusa GravaClienteRapido(TClienteRapido &c, bool completo = false);
    // A new address of person `p` (a new one, with the register's checks, when `p.id` is 0; a stored one is left
    // as it is) on `conexao`, inside the caller's transaction (a joined guard leaves the commit to it), for another
    // folder that registers the people a document names. Refused with nothing written; a database fault raises,
    // the caller's transaction lost.
    TRecusa IncluiPessoaComEndereco(TDBConnection &conexao, TPessoa &p, TEnderecoPessoa &e);
    // The supplier a goods entry's NF-e names, on `conexao` inside the caller's transaction: the CNPJ or CPF
    // checked first; the person of that document (or `p.id`, when known) is the one updated (name, trade name,
    // documents, supplier), else a new one with the register's checks. Its principal address takes the note's
    // (made when missing) and `fone` (DDD and number) its principal commercial phone. Refused with nothing
    // written; `p.id` and `e.id` get the ids. The document is locked until the caller's transaction ends before
    // the person is looked up, and its stored rows are locked waiting: another entry of the supplier saving
    // meanwhile, new or registered, is waited for and its person found, not failed nor registered twice.
    static TRecusa GravaFornecedorDeEntrada(TDBConnection &conexao, TPessoa &p, TEnderecoPessoa &e,
                                            const QString &fone);
    // A stored person with its first address, e-mail and phones (an empty one for 0).
    TClienteRapido CarregaCliente(int idPessoa);

    // ---- customer credit ----
    struct TLancamentoCredito
    {
        int idPessoa = 0;
        int idCaixa = 0;
        Currency valor;
        QDate data;
        QString observacao;
        int idRecibo = 0; // filled by a successful entry
        int numeroRecibo = 0;
        int idConta = 0; // the cashbox's account, read by the entry
    };
    // The required fields of an entry: a person, a cashbox period and an amount above 0.
    static bool LancamentoCompleto(const TLancamentoCredito &l);
    // Receipt, receivable, statement "C", settlement and credit "C" in one transaction of the auxiliary
    // connection; a database fault rolls all of it back (the receipt number too) and leaves as EDatabaseError.
    TRecusa LancaCredito(TLancamentoCredito &l);
    // One movement of a person's credit account: "C" adds, "D" takes away.
    struct TMovimentoCredito
    {
        int idPessoa = 0;
        char tipo = 'D';
        Currency valor;
        int idEmpresa = 0;
        QVariant idDocumento;             // the document it came with; null: none
        QVariant idDocumentoReferenciado; // the document whose credit it uses; null: none
        QVariant idReceberAplicado;       // the settlement it came with; null: none
        QVariant data;                    // null: the server's moment
        int id = 0;                       // 0: a new id
    };
    // Writes the movement on `c` inside the caller's transaction; returns its id.
    static int GravaMovimentoCredito(TDBConnection &c, const TMovimentoCredito &m);

    // The credit account totals of a person up to `fim`, by kind of movement: credits add, debits subtract, in
    // the order each kind is first met; `saldo` is the balance of the account's last row, `nome` the person's.
    struct TDetalheCredito
    {
        QString descricao;
        Currency valor;
    };
    QVector<TDetalheCredito> DetalheCredito(int idPessoa, const QDate &fim, Currency &saldo, QString &nome);
    // The statements of the credit query, both bound to :inicio and :fim: a person's movements (and :p, the
    // person), and everyone's credit acquired, used and left, by name, cancelled credits aside.
    static QString SqlMovimentoCredito();
    static QString SqlCreditoGeral();

    // ---- person search ----
    // The persons' list of the registers: `p.*` of `pessoa`, by code and by part of the accent-free name when
    // typed; the values are bound. The caller adds its own conditions with AND.
    static QString TextoBuscaPessoas(const QString &codigo, const QString &nome, QVector<TDBParam> &params);
    // The search dialog's statement, bound to :chave (a column key the database function knows) and :texto.
    static QString SqlPesquisaPessoa();

    // ---- complete register ----
    // The statements of the register's grids: the person's addresses (bound to :p; indicador_ie as text, inactive
    // ones too), an address's phones and e-mails (bound to :e) and the person's limits, the active first (:p).
    static QString SqlEnderecosPessoa();
    static QString SqlTelefonesEndereco();
    static QString SqlEmailsEndereco();
    static QString SqlLimitesPessoa();
    // The sellers that are not blocked, by name; the animal kinds.
    QVector<TItemPessoa> VendedoresAtivos();
    QVector<TItemPessoa> Propriedades();
    // The segments (items of lookup table 5) by name.
    QVector<TItemPessoa> Segmentos();

    // ---- financial summary ----
    // The statements of the person's financial summary, bound to :id, the person: the receivables a sale paid at
    // once, the open and the settled instalments on account, the cheques cleared or still open, and the totals
    // (aberta, avista, quitado, chqbaixado, chqaberto, totalrecebido, totalreceber, totalgeral). Deleted
    // receivables and reversed settlements are left out.
    static QString SqlResumoAVista();
    static QString SqlResumoAbertas();
    static QString SqlResumoQuitado();
    static QString SqlResumoCheques(bool baixados);
    static QString SqlResumoTotais();

    // ---- merge ----
    // Rewrites every column that refers to `pessoa` (or `pessoa_endereco`) from the origin to the destination,
    // in one transaction; names come from the catalogue quoted by the server, the ids are bound.
    TRecusa ExportaMovimento(int idOrigem, int idDestino);
    TRecusa ExportaMovimentoEndereco(int idOrigem, int idDestino);
    // The person with its first address, nullopt for none.
    std::optional<TResumoPessoa> ResumoPessoa(int id);
    // The person's addresses by id, each as "( type )  street Nro: n Bairro: district".
    QVector<TItemPessoa> EnderecosDaPessoa(int idPessoa);
    // Deletes the merged origin; needs permission 4.
    TRecusa ExcluiPessoaOrigem(int idOrigem);

    // ---- animal classification ----
    static const TColunasPropriedade &ColunasPropriedade(TNivelPropriedade nivel);
    // A level's search (with the name of the level above as nome_pai), without ORDER BY: the description holding
    // `texto`; `sempre` matches through the pattern even when `texto` is blank, so a row without description is
    // never listed.
    static QString TextoBuscaPropriedade(TNivelPropriedade nivel, const QString &texto, bool sempre,
                                         QVector<TDBParam> &params);
    // Whether the row `idPai` of the level above exists and is active.
    bool PropriedadePaiAtiva(TNivelPropriedade nivel, int idPai);
    // The active rows of the level above, as its pick list shows them: the code and the description, for the
    // subgroups also their group's description.
    QVector<QStringList> PropriedadesPaiAtivas(TNivelPropriedade nivel);

    // ---- lookup tables ----
    // The items of lookup table `idTabela` by name, and the cities as "name - UF" (at most 105 characters) by
    // name and UF; static, on the main connection, as the look-ups of other folders' windows use them too.
    static QVector<TItemPessoa> ItensTabela(int idTabela);
    static QVector<TItemPessoa> Cidades();
    // The active animal kinds by id, as the animal editor offers them.
    static QVector<TItemPessoa> PropriedadesAtivas();
    // The register's search (the tables past id 0, every typed value bound; the name matched anywhere, accents
    // and case aside), without ORDER BY.
    static QString TextoBuscaTabelas(const TFiltroTabela &f, QVector<TDBParam> &params);
    // Whether another table has that name, accents, case and blanks around aside: for a new one (`id` 0) any
    // table, for a stored one a table other than itself, unless the name is the one it already has.
    bool NomeTabelaRepetido(const QString &nome, int id);
    bool TabelaTemItens(int idTabela);
    // A table's items by name, bound to :t.
    static QString SqlItensTabela();
    // A delivered item (`bd` 0) is neither renamed nor removed.
    TRecusa GravaItemTabela(int idTabela, int &idItem, const QString &nome);
    TRecusa ExcluiItemTabela(int idItem);

private:
    TDBConnection &conn() const;
    void gravaFisica(TPessoa &p);
    void gravaVinculo(const TPessoa &p);
    void gravaAnimais(TPessoa &p);
    void gravaTrabalhoESegmento(TClienteRapido &c);
    void gravaTrabalho(int idEndereco, const TClienteRapido::Trabalho &t);
    bool gravaTelefoneRapido(int idEndereco, TClienteRapido::Fone &f, int tipo, bool principal);
    // `mensagens`: no origin, no destination, the same on both sides.
    TRecusa exporta(const QString &tabela, int idOrigem, int idDestino, const QStringList &mensagens);
};

extern QPointer<TdmPessoaCompleto> dmPessoaCompleto;

// Registers the module's creation among the steps after login.
void RegistraModuloPessoas();
