// unDmPessoaCompleto: data module of the people register.
#include "people/unDmPessoaCompleto.h"
#include "core/catalogues/uParametros.h"

#include "base/ZOVaValidador.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"
#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "core/uRotinas.h"
#include "core/unDmRelatorios.h"
#include "ledger/uGravacoesFinanceiro.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "people/unRelatoriosPessoa.h"

#include <QSet>

// Checks, reads and writes the people register: persons, their addresses, phones, emails, limits,
// credit and lookup tables. Most methods go through the connection that conn() picks. The larger
// saves share one shape: tidy and check the struct, copy it, open a transaction, write parent rows
// before child rows, commit, and put the copy back if something throws. A TRecusa that comes back
// filled is a rule saying no, while database failures travel as exceptions. An id of 0 in a struct
// means the row is not stored yet. The Sql and TextoBusca methods only return text for a caller's
// own query.
QPointer<TdmPessoaCompleto> dmPessoaCompleto;

namespace
{
// Delivered lookup items the register writes (the table number times 1000 plus a position; the specific
// seller is the single item of table 16).
constexpr int TI_TIPO_VINCULO_VENDEDOR_ESPECIFICO = 15100;
// Position 1 of table 2 by the rule above: 2 * 1000 + 1. EnderecosDaPessoa joins on the same table
// number 2 when it lists address kinds.
constexpr int TI_TIPO_ENDERECO_PRINCIPAL = 2001;
constexpr int TI_DEPARTAMENTO_FINANCEIRO = 8001;
constexpr int TI_TIPO_TELEFONE_COMERCIAL = 9001;
constexpr int TI_TIPO_TELEFONE_CELULAR = 9003;
// The operation type whose number series LancaCredito draws receipt numbers from.
constexpr int TIPO_OPERACAO_RECIBO = 35;
constexpr int REGRA_CONTABIL_PADRAO = 101;
// Advisory lock class of a supplier's CNPJ or CPF while an entry registers it (the key's second half is its hash).
constexpr int kTravaDocumentoFornecedor = 20267;

// Blank text is stored as NULL. Only the test trims: a text with content is bound as it came,
// spaces around it included, so a caller that wants it trimmed has to do so first.
QVariant nuloSeVazio(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s);
}
// The structs use 0 for "nothing chosen"; it is stored as NULL instead of as an id that names no
// row. Reading goes the other way, with COALESCE(..., 0) in the SELECTs.
QVariant nuloSeZero(int v)
{
    return v > 0 ? QVariant(v) : QVariant();
}
// An invalid QDate stands for no date in the structs and becomes NULL in the database.
QVariant data(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
QString semAcento(const QString &s)
{
    return fRemoveAcento(s);
}
// Amounts are brought to cents before they are stored or compared with zero, so 0.004 counts as
// nothing and does not pass as a positive value.
Currency dinheiro(Currency v)
{
    return v.round(2);
}

// `campo` names the column the message belongs to, so that a window can point at the right
// control; left empty, the refusal concerns no single field.
TRecusa recusa(const QString &mensagem, const QString &campo = QString())
{
    return {mensagem, campo};
}
} // namespace

// The global points at the newest instance. RegistraModuloPessoas creates one only while the
// global is null, which keeps it at a single module.
TdmPessoaCompleto::TdmPessoaCompleto(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmPessoaCompleto"));
    dmPessoaCompleto = this;
}

TdmPessoaCompleto::~TdmPessoaCompleto() = default;

namespace
{
// Another folder's connection in place of the main one while a routine writes inside its transaction; kept apart
// from the module's members, as windows reach the module's reads before it exists.
thread_local TDBConnection *tConexaoDoChamador = nullptr;
} // namespace

// The one place that decides where the module's statements run. The override set by
// IncluiPessoaComEndereco wins, so checks and writes there see the caller's uncommitted rows; it
// is per thread and does not affect another thread. Otherwise the main connection is used, which
// must exist by then. A method that names DM->unConn itself bypasses the override.
TDBConnection &TdmPessoaCompleto::conn() const
{
    if (tConexaoDoChamador)
        return *tConexaoDoChamador;
    Q_ASSERT(DM && DM->unConn);
    return *DM->unConn;
}

void TdmPessoaCompleto::TravaRegistro(const QString &tabela, int id)
{
    TravaRegistro(conn(), tabela, id);
}

// Holds the row until the surrounding transaction ends; called outside a transaction, the lock is
// gone as soon as the statement is. By default a row that another session holds makes the
// statement fail at once, and `aguarda` makes it wait instead. An id with no row locks nothing and
// raises nothing.
void TdmPessoaCompleto::TravaRegistro(TDBConnection &c, const QString &tabela, int id, bool aguarda)
{
    // The table name becomes part of the SQL text, where no parameter can stand, so only these
    // fixed names are expected. A caller for a further table has to add it here, or the assertion
    // stops debug builds.
    static const QSet<QString> tabelas = {QStringLiteral("pessoa"), QStringLiteral("pessoa_endereco"),
                                          QStringLiteral("pessoa_telefone"), QStringLiteral("pessoa_propriedade"),
                                          QStringLiteral("pessoa_vinculo")};
    Q_ASSERT(tabelas.contains(tabela));
    c.exec(QStringLiteral("SELECT id FROM %1 WHERE id = :id FOR UPDATE%2")
               .arg(QuoteIdentifier(tabela), aguarda ? QString() : QStringLiteral(" NOWAIT")),
           {{QStringLiteral("id"), id}});
}

// ---- persons -----------------------------------------------------------------------------------------------

namespace
{
// A repeated name is accepted only with a CPF or CNPJ no other person has.
TRecusa verificaDuplicados(TDBConnection &c, const TPessoa &p)
{
    QString nome = p.nome;
    QString excluiSe;
    TDBParams params{{QStringLiteral("nome"), nome}};
    // A stored person is left out of its own search by id; without that, a person would be found
    // as its own duplicate as soon as the name changed.
    if (p.id > 0)
    {
        const TDBResult atual =
            c.exec(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = :id"), {{QStringLiteral("id"), p.id}});
        if (!atual.isEmpty() && atual.text(0, QStringLiteral("pes_nome")) == p.nome)
            return {}; // an unchanged name is not checked again
        nome = p.nome.trimmed();
        params = {{QStringLiteral("nome"), nome}, {QStringLiteral("id"), p.id}};
        excluiSe = QStringLiteral(" AND id <> :id");
    }
    // Tells whether a person other than the one being saved meets the condition. Conditions are
    // fixed texts and the values travel as parameters; the name is bound on each call, even when
    // the condition asks about the document alone.
    auto existe = [&](const QString &condicao, const TDBParams &extra) {
        TDBParams todos = params;
        todos += extra;
        return !c.exec(QStringLiteral("SELECT 1 FROM pessoa WHERE %1%2 LIMIT 1").arg(condicao, excluiSe), todos)
                    .isEmpty();
    };
    // A name that nobody else has ends the check here, without a look at the document. Two persons
    // called MARIA SILVA with different CPFs both pass; the second is refused only when her CPF is
    // already stored, under whatever name.
    if (!existe(QStringLiteral("pes_nome = :nome"), {}))
        return {};
    // On an edited person every message points at the name: the document was not what changed.
    const bool novo = p.id == 0;
    // The CPF is tried before the CNPJ and settles the matter when it is filled: a free CPF
    // returns at once and the CNPJ is not compared.
    if (!p.cpf.trimmed().isEmpty())
    {
        if (existe(QStringLiteral("pes_cpf = :doc"), {{QStringLiteral("doc"), p.cpf.trimmed()}}))
            return recusa(QStringLiteral("Já existe uma Pessoa cadastrada com este Nome e C.P.F.!"),
                          novo ? QStringLiteral("pes_cpf") : QStringLiteral("pes_nome"));
        return {};
    }
    if (!p.cnpj.trimmed().isEmpty())
    {
        if (existe(QStringLiteral("pes_cnpj = :doc"), {{QStringLiteral("doc"), p.cnpj.trimmed()}}))
            return recusa(QStringLiteral("Já existe uma Pessoa cadastrada com este Nome e C.N.P.J.!"),
                          novo ? QStringLiteral("pes_cnpj") : QStringLiteral("pes_nome"));
        return {};
    }
    // An edited person whose document was cleared (an empty text, not a missing one) hears the register's other
    // wording of the same refusal.
    const bool documentoApagado = !p.cpf.isNull() || !p.cnpj.isNull();
    if (!novo && documentoApagado)
        return recusa(QStringLiteral("Já existe uma Pessoa cadastradacom este Nome.!"), QStringLiteral("pes_nome"));
    return recusa(QStringLiteral("Já existe uma Pessoa cadastrada com este Nome.!"), QStringLiteral("pes_nome"));
}
} // namespace

// The first rule that fails decides the message: the name, then the limits, then the duplicates.
// Limits are counted for a stored person only, as a new one has no id to hold any. More than one
// active limit can come from AlternaLimite, which flips a single row; the person cannot be saved
// until just one or none is active.
TRecusa TdmPessoaCompleto::VerificaValores(const TPessoa &p)
{
    if (p.nome.trimmed().isEmpty())
        return recusa(QStringLiteral("É obrigatório informar o Nome da Pessoa!"), QStringLiteral("pes_nome"));
    if (p.id > 0 && LimitesAtivos(p.id) > 1)
        return recusa(QStringLiteral("Existe mais de um limite ativo, o cadastro não será salvo, favor verificar."));
    return verificaDuplicados(conn(), p);
}

namespace
{
// Changes the person in place. It runs before VerificaValores, so the name is compared in the form
// in which it will be stored. Document numbers and the person's kind are not in the list.
void semAcentos(TPessoa &p)
{
    for (QString *s : {&p.nome, &p.fantasia, &p.rg, &p.rgOrgao, &p.ie, &p.im, &p.observacao, &p.site, &p.suframa})
        *s = semAcento(*s);
}

// One parameter list serves both the UPDATE and the INSERT of gravaLinhaPessoa, so a new column
// has to be added here and in both texts. Optional texts go through nuloSeVazio; the name and the
// kind are bound as they are, because the callers have checked or set them.
TDBParams paramsPessoa(const TPessoa &p)
{
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("nome"), p.nome},
            {QStringLiteral("fantasia"), nuloSeVazio(p.fantasia)},
            {QStringLiteral("cpf"), nuloSeVazio(p.cpf)},
            {QStringLiteral("cnpj"), nuloSeVazio(p.cnpj)},
            {QStringLiteral("rg"), nuloSeVazio(p.rg)},
            {QStringLiteral("rg_orgao"), nuloSeVazio(p.rgOrgao)},
            {QStringLiteral("ie"), nuloSeVazio(p.ie)},
            {QStringLiteral("im"), nuloSeVazio(p.im)},
            {QStringLiteral("tipo"), p.tipo},
            {QStringLiteral("cadastro"), data(p.dataCadastro)},
            {QStringLiteral("funcionario"), p.funcionario},
            {QStringLiteral("fornecedor"), p.fornecedor},
            {QStringLiteral("vendedor"), p.vendedor},
            {QStringLiteral("transportadora"), p.transportadora},
            {QStringLiteral("observacao"), nuloSeVazio(p.observacao)},
            {QStringLiteral("site"), nuloSeVazio(p.site)},
            {QStringLiteral("suframa"), nuloSeVazio(p.suframa)},
            {QStringLiteral("bloqueado"), p.bloqueado},
            {QStringLiteral("ativa"), p.ativa},
            {QStringLiteral("obs_boleto"), p.observacaoBoleto},
            {QStringLiteral("cobranca_externa"), p.cobrancaExterna}};
}

// Writes the person row itself; a new person takes its id.
void gravaLinhaPessoa(TDBConnection &c, TPessoa &p)
{
    // Editing takes the lock without waiting, so a person another session is saving fails here at
    // once. When gravaPessoaDoFornecedor already holds the row in the same transaction, this
    // second lock passes, since a transaction does not block itself.
    if (p.id > 0)
    {
        TdmPessoaCompleto::TravaRegistro(c, QStringLiteral("pessoa"), p.id);
        // Each listed column is overwritten, so `p` has to be a fully loaded person: a field left
        // at its default wipes what is stored. That is why gravaPessoaDoFornecedor reads the row
        // before it changes a few fields.
        c.exec(QStringLiteral("UPDATE pessoa SET pes_nome = :nome, pes_fantasia = :fantasia, pes_cpf = :cpf, "
                              "pes_cnpj = :cnpj, pes_rg = :rg, pes_rg_orgao = :rg_orgao, pes_ie = :ie, pes_im = :im, "
                              "pes_tipo_pessoa = :tipo, pes_data_cadastro = :cadastro, pes_funcionario = :funcionario, "
                              "pes_fornecedor = :fornecedor, pes_vendedor = :vendedor, "
                              "pes_transportadora = :transportadora, pes_observacao = :observacao, pes_site = :site, "
                              "pes_suframa = :suframa, pes_bloqueado = :bloqueado, pes_ativa = :ativa, "
                              "pes_observacao_boleto = :obs_boleto, pes_cobranca_externa = :cobranca_externa WHERE "
                              "id = :id"),
               paramsPessoa(p));
        return;
    }
    p.id = fGeraID(QStringLiteral("pessoa"), QStringLiteral("id"), QStringLiteral("seq_pessoa_id"));
    // An id of 0 would make the row look unsaved everywhere else, so it is taken as a failure; the
    // exception leaves the caller's transaction uncommitted.
    if (p.id == 0)
        throw EDatabaseError(QStringLiteral("Ocorreu uma inconsistência na gravação do registro"));
    // A new person without a registration date gets the server's current date. That date exists in
    // the row only: `p` keeps its invalid date until the person is loaded again.
    c.exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_fantasia, pes_cpf, pes_cnpj, pes_rg, pes_rg_orgao, "
                          "pes_ie, pes_im, pes_tipo_pessoa, pes_data_cadastro, pes_funcionario, pes_fornecedor, "
                          "pes_vendedor, pes_transportadora, pes_observacao, pes_site, pes_suframa, pes_bloqueado, "
                          "pes_ativa, pes_observacao_boleto, pes_cobranca_externa) VALUES (:id, :nome, :fantasia, "
                          ":cpf, :cnpj, :rg, :rg_orgao, :ie, :im, :tipo, COALESCE(:cadastro, CURRENT_DATE), "
                          ":funcionario, :fornecedor, :vendedor, :transportadora, :observacao, :site, :suframa, "
                          ":bloqueado, :ativa, :obs_boleto, :cobranca_externa)"),
           paramsPessoa(p));
}
} // namespace

// Saves the person, the specific seller, the natural person's details and the animals as one unit,
// so a failure in the last animal also undoes the person. Rules are checked before the transaction
// opens, and a refusal therefore writes nothing. On success `p` carries the ids given to new rows;
// accents are gone from its texts even when the save is refused.
TRecusa TdmPessoaCompleto::GravaPessoa(TPessoa &p)
{
    semAcentos(p);
    const TRecusa r = VerificaValores(p);
    if (r.recusado())
        return r;
    const TPessoa antes = p; // ids handed out to rows of a failed save are given back
    try
    {
        TDBTransaction tx(conn());
        gravaLinhaPessoa(conn(), p);
        // The person row has to come first: the seller link, the details and the animals are all
        // stored under p.id, which a new person gets only from gravaLinhaPessoa.
        gravaVinculo(p);
        if (p.tipo == QLatin1String("F"))
            gravaFisica(p);
        // The inner try rewords failures of the animals alone. The server's state code and detail
        // are handed on, so that a handler further out can still tell what kind of error it was.
        try
        {
            gravaAnimais(p);
        }
        catch (const EDatabaseError &e)
        {
            // The text users know this failure by, its spelling included; the server's reason follows it.
            throw EDatabaseError(QStringLiteral("Não foi pessivel salvar propriedades de pessoas\n") + e.message(),
                                 e.sqlState(), e.detail());
        }
        tx.commit();
    }
    catch (...)
    {
        // Say a new person got id 501 and the animals then failed: with 501 left in `p`, the next
        // try would run an UPDATE that matches no row. With 0 put back, it inserts again.
        p = antes;
        throw;
    }
    return {};
}

// The invoice refers to an address and not to the person, so the search goes through
// pessoa_endereco: one invoice on one of the addresses is enough to refuse. This only answers the
// question; nothing is deleted here.
TRecusa TdmPessoaCompleto::PodeExcluirPessoa(int idPessoa)
{
    const TDBResult r = conn().exec(QStringLiteral("SELECT 1 FROM nfe n JOIN pessoa_endereco e ON e.id = "
                                                   "n.id_pessoa_endereco WHERE e.id_pessoa = :p LIMIT 1"),
                                    {{QStringLiteral("p"), idPessoa}});
    if (r.isEmpty())
        return {};
    return recusa(QStringLiteral("Não é possível excluir esta pessoa, existe uma ou mais referência desta pessoa na "
                                 "tabela NFE!"));
}

// Brings the specific seller link in line with p.idVendedor: none chosen deletes it, the same
// seller writes nothing, another seller updates it, and a missing link is inserted. Needs p.id to
// be set and relies on the caller for the transaction.
void TdmPessoaCompleto::gravaVinculo(const TPessoa &p)
{
    const TDBParams chave{{QStringLiteral("titular"), p.id},
                          {QStringLiteral("tipo"), TI_TIPO_VINCULO_VENDEDOR_ESPECIFICO}};
    const TDBResult atual = conn().exec(QStringLiteral("SELECT id, id_pessoa_vinculo FROM pessoa_vinculo WHERE "
                                                       "id_pessoa_titular = :titular AND "
                                                       "id_ti_tipo_vinculo_pessoa = :tipo ORDER BY id"),
                                        chave);
    // The delete goes by person and link kind rather than by id, so several links of this kind
    // would all go together.
    if (p.idVendedor <= 0)
    {
        if (!atual.isEmpty())
            conn().exec(QStringLiteral("DELETE FROM pessoa_vinculo WHERE id_pessoa_titular = :titular AND "
                                       "id_ti_tipo_vinculo_pessoa = :tipo"),
                        chave);
        return;
    }
    // When there are several links, the one with the lowest id counts. lePessoa reads the seller
    // from that same row, so what is compared here is what the window showed.
    if (!atual.isEmpty())
    {
        const int id = atual.integer(0, QStringLiteral("id"));
        if (atual.integer(0, QStringLiteral("id_pessoa_vinculo")) == p.idVendedor)
            return;
        // Locked only once a change is certain; saving a person whose seller stays the same does
        // not compete for this row.
        TravaRegistro(QStringLiteral("pessoa_vinculo"), id);
        conn().exec(QStringLiteral("UPDATE pessoa_vinculo SET id_pessoa_vinculo = :vendedor WHERE id = :id"),
                    {{QStringLiteral("vendedor"), p.idVendedor}, {QStringLiteral("id"), id}});
        return;
    }
    const int id =
        fGeraID(QStringLiteral("pessoa_vinculo"), QStringLiteral("id"), QStringLiteral("seq_pessoa_vinculo_id"));
    conn().exec(QStringLiteral("INSERT INTO pessoa_vinculo (id, id_pessoa_titular, id_pessoa_vinculo, "
                               "id_ti_tipo_vinculo_pessoa) VALUES (:id, :titular, :vendedor, :tipo)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("titular"), p.id},
                 {QStringLiteral("vendedor"), p.idVendedor},
                 {QStringLiteral("tipo"), TI_TIPO_VINCULO_VENDEDOR_ESPECIFICO}});
}

// Writes the natural person's details for p.id, as an insert or an update. f.id is filled in `p`,
// which is why the person is not const and why GravaPessoa keeps a copy to put back.
void TdmPessoaCompleto::gravaFisica(TPessoa &p)
{
    TPessoaFisica &f = p.fisica;
    // An id of 0 can also mean that the caller never loaded the details. Looking for the person's
    // row first turns such a save into an update and avoids a second details row for the same
    // person.
    if (f.id == 0)
    {
        const TDBResult r = conn().exec(QStringLiteral("SELECT id FROM pessoa_fisica WHERE id_pessoa = :p ORDER BY id"),
                                        {{QStringLiteral("p"), p.id}});
        if (!r.isEmpty())
            f.id = r.integer(0, QStringLiteral("id"));
    }
    const bool novo = f.id == 0;
    if (novo)
        f.id = fGeraID(QStringLiteral("pessoa_fisica"), QStringLiteral("id"), QStringLiteral("seq_pessoa_fisica_id"));
    // The same list fits both statements below. Marital status and profession go in as NULL when
    // they are 0, and CarregaPessoa turns NULL back into 0, so "not chosen" survives the round
    // trip.
    const TDBParams params{{QStringLiteral("id"), f.id},
                           {QStringLiteral("pessoa"), p.id},
                           {QStringLiteral("civil"), nuloSeZero(f.idEstadoCivil)},
                           {QStringLiteral("profissao"), nuloSeZero(f.idProfissao)},
                           {QStringLiteral("nascimento"), data(f.nascimento)},
                           {QStringLiteral("naturalidade"), nuloSeVazio(semAcento(f.naturalidade))},
                           {QStringLiteral("nacionalidade"), nuloSeVazio(semAcento(f.nacionalidade))},
                           {QStringLiteral("sexo"), nuloSeVazio(f.sexo)},
                           {QStringLiteral("cnh"), nuloSeVazio(f.cnh)},
                           {QStringLiteral("casamento"), data(f.casamento)},
                           {QStringLiteral("relacionamento"), data(f.relacionamento)},
                           {QStringLiteral("mae"), nuloSeVazio(semAcento(f.nomeMae))},
                           {QStringLiteral("pai"), nuloSeVazio(semAcento(f.nomePai))}};
    conn().exec(novo ? QStringLiteral("INSERT INTO pessoa_fisica (id, id_pessoa, id_ti_estado_civil, id_ti_profissao, "
                                      "pes_fis_data_nascimento, pes_fis_naturalidade, pes_fis_nacionalidade, "
                                      "pes_fis_sexo, pes_fis_cnh, pes_fis_data_casamento, pes_fis_data_relacionamento, "
                                      "pes_fis_nome_mae, pes_fis_nome_pai) VALUES (:id, :pessoa, :civil, :profissao, "
                                      ":nascimento, :naturalidade, :nacionalidade, :sexo, :cnh, :casamento, "
                                      ":relacionamento, :mae, :pai)")
                     : QStringLiteral("UPDATE pessoa_fisica SET id_pessoa = :pessoa, id_ti_estado_civil = :civil, "
                                      "id_ti_profissao = :profissao, pes_fis_data_nascimento = :nascimento, "
                                      "pes_fis_naturalidade = :naturalidade, pes_fis_nacionalidade = :nacionalidade, "
                                      "pes_fis_sexo = :sexo, pes_fis_cnh = :cnh, pes_fis_data_casamento = :casamento, "
                                      "pes_fis_data_relacionamento = :relacionamento, pes_fis_nome_mae = :mae, "
                                      "pes_fis_nome_pai = :pai WHERE id = :id"),
                params);
}

// Writes each animal in the list, inserting those with id 0 and updating the rest. An animal
// missing from the list is not deleted: removal is the separate call ExcluiAnimal. New ids are put
// into the list itself.
void TdmPessoaCompleto::gravaAnimais(TPessoa &p)
{
    for (TAnimal &a : p.animais)
    {
        const bool novo = a.id == 0;
        if (novo)
            a.id = fGeraID(QStringLiteral("pessoa_propriedade"), QStringLiteral("id"),
                           QStringLiteral("seq_pessoa_propriedade_id"));
        else
            TravaRegistro(QStringLiteral("pessoa_propriedade"), a.id);
        const TDBParams params{{QStringLiteral("id"), a.id},
                               {QStringLiteral("pessoa"), p.id},
                               {QStringLiteral("propriedade"), a.idPropriedade},
                               {QStringLiteral("nome"), nuloSeVazio(semAcento(a.nome))},
                               {QStringLiteral("nascimento"), data(a.nascimento)},
                               {QStringLiteral("porte"), nuloSeVazio(a.porte)},
                               {QStringLiteral("cor"), nuloSeVazio(a.cor)},
                               {QStringLiteral("obs"), nuloSeVazio(a.observacao)},
                               {QStringLiteral("ativo"), a.ativo},
                               {QStringLiteral("data"), data(a.data)}};
        // An animal without a date gets the current date when inserted, while an update keeps the
        // date already stored. The other columns have no such fallback: a blank value there
        // replaces what was stored with NULL.
        conn().exec(novo
                        ? QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome, "
                                         "pes_pro_data, pes_pro_datanascimento, pes_pro_porte, "
                                         "pes_pro_cor_predominante, pes_pro_observacao, pes_pro_ativo) VALUES (:id, "
                                         ":pessoa, :propriedade, :nome, COALESCE(CAST(:data AS date), CURRENT_DATE), "
                                         ":nascimento, :porte, :cor, :obs, :ativo)")
                        : QStringLiteral("UPDATE pessoa_propriedade SET id_pessoa = :pessoa, id_propriedade = "
                                         ":propriedade, pes_pro_nome = :nome, pes_pro_datanascimento = :nascimento, "
                                         "pes_pro_porte = :porte, pes_pro_cor_predominante = :cor, "
                                         "pes_pro_observacao = :obs, pes_pro_ativo = :ativo, pes_pro_data = "
                                         "COALESCE(CAST(:data AS date), pes_pro_data) WHERE id = :id"),
                    params);
    }
}

// Takes effect at once and apart from GravaPessoa, so the animal stays deleted even if the person
// is not saved afterwards.
void TdmPessoaCompleto::ExcluiAnimal(int idAnimal)
{
    conn().exec(QStringLiteral("DELETE FROM pessoa_propriedade WHERE id = :id"), {{QStringLiteral("id"), idAnimal}});
}

namespace
{
// The person row with its specific seller; nullopt when there is none.
std::optional<TPessoa> lePessoa(TDBConnection &c, int id)
{
    // The subselect takes the seller link with the lowest id, the same row gravaVinculo compares
    // and updates. Without a link it yields NULL, which toInt reads as 0, the value for no seller.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT p.id, p.pes_nome, p.pes_fantasia, p.pes_cpf, p.pes_cnpj, p.pes_rg, p.pes_rg_orgao, "
                       "p.pes_ie, p.pes_im, p.pes_tipo_pessoa, p.pes_observacao, p.pes_site, p.pes_suframa, "
                       "p.pes_funcionario, p.pes_fornecedor, p.pes_vendedor, p.pes_transportadora, p.pes_bloqueado, "
                       "p.pes_ativa, p.pes_observacao_boleto, p.pes_cobranca_externa, p.pes_data_cadastro, "
                       "(SELECT v.id_pessoa_vinculo FROM pessoa_vinculo v WHERE v.id_pessoa_titular = p.id AND "
                       "v.id_ti_tipo_vinculo_pessoa = :tipo ORDER BY v.id LIMIT 1) AS id_vendedor "
                       "FROM pessoa p WHERE p.id = :id"),
        {{QStringLiteral("id"), id}, {QStringLiteral("tipo"), TI_TIPO_VINCULO_VENDEDOR_ESPECIFICO}});
    if (r.isEmpty())
        return std::nullopt;
    auto l = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    TPessoa p;
    p.id = l("id").toInt();
    // Pairs each text field with its column. A new text column needs an entry here and a place in
    // the SELECT above, as values are fetched by name; the order of the pairs does not matter.
    const std::pair<QString *, const char *> textos[] = {{&p.nome, "pes_nome"},
                                                         {&p.fantasia, "pes_fantasia"},
                                                         {&p.cpf, "pes_cpf"},
                                                         {&p.cnpj, "pes_cnpj"},
                                                         {&p.rg, "pes_rg"},
                                                         {&p.rgOrgao, "pes_rg_orgao"},
                                                         {&p.ie, "pes_ie"},
                                                         {&p.im, "pes_im"},
                                                         {&p.tipo, "pes_tipo_pessoa"},
                                                         {&p.observacao, "pes_observacao"},
                                                         {&p.site, "pes_site"},
                                                         {&p.suframa, "pes_suframa"}};
    for (const auto &[campo, coluna] : textos)
        *campo = l(coluna).toString();
    // The yes/no columns in the same manner as the texts; a NULL flag reads as false.
    const std::pair<bool *, const char *> flags[] = {{&p.funcionario, "pes_funcionario"},
                                                     {&p.fornecedor, "pes_fornecedor"},
                                                     {&p.vendedor, "pes_vendedor"},
                                                     {&p.transportadora, "pes_transportadora"},
                                                     {&p.bloqueado, "pes_bloqueado"},
                                                     {&p.ativa, "pes_ativa"},
                                                     {&p.observacaoBoleto, "pes_observacao_boleto"},
                                                     {&p.cobrancaExterna, "pes_cobranca_externa"}};
    for (const auto &[campo, coluna] : flags)
        *campo = l(coluna).toBool();
    p.dataCadastro = l("pes_data_cadastro").toDate();
    p.idVendedor = l("id_vendedor").toInt();
    return p;
}
} // namespace

// Puts a person together from three reads: the row with its seller, the first details row and the
// animals by id. nullopt means that there is no such person. A person without a details row keeps
// fisica.id at 0, from which gravaFisica later works out whether to insert.
std::optional<TPessoa> TdmPessoaCompleto::CarregaPessoa(int id)
{
    std::optional<TPessoa> lida = lePessoa(conn(), id);
    if (!lida)
        return std::nullopt;
    TPessoa &p = *lida;
    const TDBResult f = conn().exec(
        QStringLiteral("SELECT id, COALESCE(id_ti_estado_civil, 0) AS id_ti_estado_civil, COALESCE(id_ti_profissao, "
                       "0) AS id_ti_profissao, "
                       "pes_fis_nacionalidade, pes_fis_naturalidade, pes_fis_sexo, pes_fis_cnh, pes_fis_nome_mae, "
                       "pes_fis_nome_pai, pes_fis_data_nascimento, pes_fis_data_casamento, "
                       "pes_fis_data_relacionamento FROM pessoa_fisica WHERE id_pessoa = :id ORDER BY id LIMIT 1"),
        {{QStringLiteral("id"), id}});
    if (!f.isEmpty())
    {
        auto x = [&f](const char *coluna) { return f.value(0, QLatin1String(coluna)); };
        // The values are matched to the members by position, not by name. Swapping two dates or
        // two texts here, or reordering the struct, would still compile and silently mix up the
        // fields.
        p.fisica = {x("id").toInt(),
                    x("id_ti_estado_civil").toInt(),
                    x("id_ti_profissao").toInt(),
                    x("pes_fis_nacionalidade").toString(),
                    x("pes_fis_naturalidade").toString(),
                    x("pes_fis_sexo").toString(),
                    x("pes_fis_cnh").toString(),
                    x("pes_fis_nome_mae").toString(),
                    x("pes_fis_nome_pai").toString(),
                    x("pes_fis_data_nascimento").toDate(),
                    x("pes_fis_data_casamento").toDate(),
                    x("pes_fis_data_relacionamento").toDate()};
    }
    // A missing active flag counts as active. The order by id keeps the animals in the same
    // sequence each time the person is loaded.
    const TDBResult a = conn().exec(
        QStringLiteral("SELECT id, id_propriedade, pes_pro_nome, pes_pro_porte, pes_pro_cor_predominante, "
                       "pes_pro_observacao, pes_pro_datanascimento, COALESCE(pes_pro_ativo, true) AS pes_pro_ativo, "
                       "pes_pro_data "
                       "FROM pessoa_propriedade WHERE id_pessoa = :id ORDER BY id"),
        {{QStringLiteral("id"), id}});
    for (int i = 0; i < a.rows.size(); ++i)
    {
        auto x = [&a, i](const char *coluna) { return a.value(i, QLatin1String(coluna)); };
        p.animais.append({x("id").toInt(), x("id_propriedade").toInt(), x("pes_pro_nome").toString(),
                          x("pes_pro_porte").toString(), x("pes_pro_cor_predominante").toString(),
                          x("pes_pro_observacao").toString(), x("pes_pro_datanascimento").toDate(),
                          x("pes_pro_ativo").toBool(), x("pes_pro_data").toDate()});
    }
    return p;
}

// ---- limits ------------------------------------------------------------------------------------------------

TRecusa TdmPessoaCompleto::IncluiLimite(int idPessoa, Currency valor, const QDate &vencimento)
{
    // A limit that ends today passes, one that ended yesterday is refused. No date at all is
    // allowed and is stored as NULL.
    if (vencimento.isValid() && SERVIDOR_DATA() > vencimento)
        return recusa(QStringLiteral("Data Inválida! Apenas datas futuras podem ser inseridas."),
                      QStringLiteral("pes_lim_vencimento"));
    // The rounded value is tested because the rounded value is stored: 0.004 would otherwise pass
    // and become a limit of 0.00.
    if (dinheiro(valor) <= 0)
        return recusa(QStringLiteral("O valor mínimo de limite deve ser maior que 0!"),
                      QStringLiteral("pes_lim_valor_limite"));
    // Switching the older limits off and adding the new one belong together: a failure between the
    // two would leave the person with no active limit. Since the older ones are all switched off
    // first, this path ends with just one active, as VerificaValores asks.
    TDBTransaction tx(conn());
    conn().exec(QStringLiteral("UPDATE pessoa_limite SET pes_lim_ativo = false WHERE id_pessoa = :p"),
                {{QStringLiteral("p"), idPessoa}});
    const int id =
        fGeraID(QStringLiteral("pessoa_limite"), QStringLiteral("id"), QStringLiteral("seq_pessoa_limite_id"));
    conn().exec(QStringLiteral("INSERT INTO pessoa_limite (id, id_pessoa, id_usuario, pes_lim_data_hora, "
                               "pes_lim_valor_limite, pes_lim_vencimento, pes_lim_ativo) VALUES (:id, :p, :u, "
                               "CURRENT_DATE, :valor, :venc, true)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("p"), idPessoa},
                 {QStringLiteral("u"), nuloSeZero(DM->getUserID())},
                 P("valor", dinheiro(valor)),
                 {QStringLiteral("venc"), data(vencimento)}});
    tx.commit();
    return {};
}

// The server flips the stored flag, so no earlier read can be out of date. NULL counts as off and
// becomes on. The person's other limits are not touched, which is how two can end up active.
void TdmPessoaCompleto::AlternaLimite(int idLimite)
{
    conn().exec(QStringLiteral("UPDATE pessoa_limite SET pes_lim_ativo = NOT COALESCE(pes_lim_ativo, false) "
                               "WHERE id = :id"),
                {{QStringLiteral("id"), idLimite}});
}

// count(*) gives one row even for a person without limits, so row 0 can be read without a test.
int TdmPessoaCompleto::LimitesAtivos(int idPessoa)
{
    return conn()
        .exec(QStringLiteral("SELECT count(*) AS quantos FROM pessoa_limite WHERE id_pessoa = :p AND pes_lim_ativo"),
              {{QStringLiteral("p"), idPessoa}})
        .integer(0, QStringLiteral("quantos"));
}

// Live receivables minus what live settlements have paid or discounted from their capital.
// Receivables of 100 and 50 with a settlement of 60 paid and 5 discounted leave 150 - 65 = 85. The
// settlements are summed in a subselect of their own, because a join would repeat a receivable's
// value for each of its settlements. LancaCredito refuses a new credit while this is above zero.
Currency TdmPessoaCompleto::ValorEmAberto(int idPessoa)
{
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT COALESCE(sum(COALESCE(r.rec_valor, 0)), 0) - "
                       "COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + "
                       "COALESCE(a.rec_apl_valor_desconto_cap, 0)) FROM receber_aplicado a JOIN receber r2 ON "
                       "r2.id = a.id_receber WHERE r2.id_pessoa = :p AND r2.rec_exclusao IS NULL AND "
                       "a.rec_apl_data_exclusao IS NULL), 0) AS saldo "
                       "FROM receber r WHERE r.id_pessoa = :p AND r.rec_exclusao IS NULL"),
        {{QStringLiteral("p"), idPessoa}});
    return dinheiro(r.currency(0, QStringLiteral("saldo")));
}

// ---- addresses ---------------------------------------------------------------------------------------------

namespace
{
// Inserts or updates one address row; e.idPessoa must be set before. A new address gets its id in
// `e`, which emails and phones written afterwards need.
void gravaLinhaEndereco(TDBConnection &c, TEnderecoPessoa &e)
{
    const bool novo = e.id == 0;
    if (novo)
        e.id =
            fGeraID(QStringLiteral("pessoa_endereco"), QStringLiteral("id"), QStringLiteral("seq_pessoa_endereco_id"));
    else
        TdmPessoaCompleto::TravaRegistro(c, QStringLiteral("pessoa_endereco"), e.id);
    // Cleaned in `e` itself, so that after the save the caller holds the postal code in the form
    // in which it was stored.
    e.cep = fRemoveChar(e.cep);
    const TDBParams params{{QStringLiteral("id"), e.id},
                           {QStringLiteral("pessoa"), e.idPessoa},
                           {QStringLiteral("tipo"), e.idTipo},
                           {QStringLiteral("endereco"), nuloSeVazio(semAcento(e.endereco))},
                           {QStringLiteral("numero"), nuloSeVazio(e.numero)},
                           {QStringLiteral("complemento"), nuloSeVazio(semAcento(e.complemento))},
                           {QStringLiteral("bairro"), nuloSeVazio(semAcento(e.bairro))},
                           {QStringLiteral("referencia"), nuloSeVazio(semAcento(e.referencia))},
                           {QStringLiteral("cep"), nuloSeVazio(e.cep)},
                           {QStringLiteral("cidade"), nuloSeZero(e.idCidade)},
                           {QStringLiteral("fazenda"), nuloSeVazio(semAcento(e.fazendaNome))},
                           {QStringLiteral("fazenda_ie"), nuloSeVazio(e.fazendaIE)},
                           {QStringLiteral("indicador"), e.indicadorIE}};
    // The insert also links the address to the person's first details row, or to NULL when there
    // is none yet, so details saved in the same transaction must be written before the address.
    // The update leaves that link and the active flag alone; AlternaEndereco flips the flag.
    c.exec(novo
               ? QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_pessoa_fisica, id_ti_tipo_endereco, "
                                "pes_end_endereco, pes_end_numero, pes_end_complemento, pes_end_bairro, "
                                "pes_end_ponto_referencia, pes_end_cep, id_cidade, pes_end_fazenda_nome, "
                                "pes_end_fazenda_ie, pes_end_indicador_ie, pes_end_ativo) VALUES (:id, :pessoa, "
                                "(SELECT f.id FROM pessoa_fisica f WHERE f.id_pessoa = :pessoa ORDER BY f.id LIMIT 1), "
                                ":tipo, :endereco, :numero, :complemento, :bairro, :referencia, :cep, :cidade, "
                                ":fazenda, :fazenda_ie, :indicador, true)")
               : QStringLiteral("UPDATE pessoa_endereco SET id_pessoa = :pessoa, id_ti_tipo_endereco = :tipo, "
                                "pes_end_endereco = :endereco, pes_end_numero = :numero, pes_end_complemento = "
                                ":complemento, pes_end_bairro = :bairro, pes_end_ponto_referencia = :referencia, "
                                "pes_end_cep = :cep, id_cidade = :cidade, pes_end_fazenda_nome = :fazenda, "
                                "pes_end_fazenda_ie = :fazenda_ie, pes_end_indicador_ie = :indicador WHERE id = :id"),
           params);
}

// Writes one email of an address. The insert copies the details link from the address row, which
// therefore has to be there already. Unlike addresses and phones, a stored email is updated
// without a lock; its table is not among those TravaRegistro accepts.
void gravaLinhaEmail(TDBConnection &c, int idEndereco, TEmail &m)
{
    const bool novo = m.id == 0;
    if (novo)
        m.id = fGeraID(QStringLiteral("pessoa_email"), QStringLiteral("id"), QStringLiteral("seq_pessoa_email_id"));
    const TDBParams params{{QStringLiteral("id"), m.id},
                           {QStringLiteral("endereco"), idEndereco},
                           {QStringLiteral("departamento"), m.idDepartamento},
                           {QStringLiteral("email"), nuloSeVazio(m.email)},
                           {QStringLiteral("responsavel"), nuloSeVazio(semAcento(m.responsavel))},
                           {QStringLiteral("xml"), m.enviaXml}};
    c.exec(novo ? QStringLiteral("INSERT INTO pessoa_email (id, id_pessoa_endereco, id_pessoa_fisica, "
                                 "id_ti_departamento, pes_ema_email, pes_ema_responsavel, pes_ema_envia_xml) VALUES "
                                 "(:id, :endereco, (SELECT e.id_pessoa_fisica FROM pessoa_endereco e WHERE e.id = "
                                 ":endereco), :departamento, :email, :responsavel, :xml)")
                : QStringLiteral("UPDATE pessoa_email SET id_ti_departamento = :departamento, pes_ema_email = :email, "
                                 "pes_ema_responsavel = :responsavel, pes_ema_envia_xml = :xml, "
                                 "id_pessoa_endereco = :endereco WHERE id = :id"),
           params);
}

// Writes one phone of an address, which must be stored already because the insert copies the
// details link from it. Area code and number are trimmed here, while the extension is bound as it
// came. Nothing here clears the principal flag of the address's other phones; that is up to the
// caller.
void gravaLinhaTelefone(TDBConnection &c, int idEndereco, TTelefone &t)
{
    const bool novo = t.id == 0;
    if (novo)
        t.id =
            fGeraID(QStringLiteral("pessoa_telefone"), QStringLiteral("id"), QStringLiteral("seq_pessoa_telefone_id"));
    else
        TdmPessoaCompleto::TravaRegistro(c, QStringLiteral("pessoa_telefone"), t.id);
    const TDBParams params{{QStringLiteral("id"), t.id},
                           {QStringLiteral("endereco"), idEndereco},
                           {QStringLiteral("tipo"), t.idTipo},
                           {QStringLiteral("ddd"), nuloSeVazio(t.ddd.trimmed())},
                           {QStringLiteral("telefone"), nuloSeVazio(t.telefone.trimmed())},
                           {QStringLiteral("ramal"), nuloSeVazio(t.ramal)},
                           {QStringLiteral("principal"), t.principal},
                           {QStringLiteral("contato"), nuloSeVazio(semAcento(t.contato))}};
    c.exec(novo
               ? QStringLiteral("INSERT INTO pessoa_telefone (id, id_pessoa_endereco, id_pessoa_fisica, "
                                "id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone, pes_tel_ramal, pes_tel_principal, "
                                "pes_tel_contato) VALUES (:id, :endereco, (SELECT e.id_pessoa_fisica FROM "
                                "pessoa_endereco e WHERE e.id = :endereco), :tipo, :ddd, :telefone, :ramal, "
                                ":principal, :contato)")
               : QStringLiteral("UPDATE pessoa_telefone SET id_pessoa_endereco = :endereco, id_ti_tipo_telefone = "
                                ":tipo, pes_tel_ddd = :ddd, pes_tel_telefone = :telefone, pes_tel_ramal = :ramal, "
                                "pes_tel_principal = :principal, pes_tel_contato = :contato WHERE id = :id"),
           params);
}
} // namespace

// Saves an address together with its emails and phones, all or nothing. A null `trabalho` leaves
// the work columns as they are. The lists only add and update: a phone or email taken out of them
// stays stored until ExcluiTelefone or ExcluiEmail is called.
TRecusa TdmPessoaCompleto::GravaEndereco(TEnderecoPessoa &e, QVector<TEmail> &emails, QVector<TTelefone> &telefones,
                                         const TClienteRapido::Trabalho *trabalho)
{
    if (e.idTipo <= 0)
        return recusa(QStringLiteral("O tipo de Endereço não foi informado!"), QStringLiteral("id_ti_tipo_endereco"));
    // 1 is the value shown as "Contribuinte" in SqlEnderecosPessoa; a farm's state registration is
    // accepted with that value alone.
    if (!e.fazendaIE.trimmed().isEmpty() && e.indicadorIE != 1)
        return recusa(QStringLiteral("Marcar \"SIM\" no campo \"Contribui ICMS\" quando informar IE no Cadastro de "
                                     "Fazenda!"),
                      QStringLiteral("pes_end_indicador_ie"));
    // Ids handed out to rows of a failed save are given back, so that a second try writes them anew.
    const TEnderecoPessoa antes = e;
    const QVector<TEmail> emailsAntes = emails;
    const QVector<TTelefone> telefonesAntes = telefones;
    try
    {
        TDBTransaction tx(conn());
        // First, because a new address gets its id here and the work data, emails and phones below
        // are all written under that id.
        gravaLinhaEndereco(conn(), e);
        if (trabalho)
            gravaTrabalho(e.id, *trabalho);
        for (TEmail &m : emails)
            gravaLinhaEmail(conn(), e.id, m);
        for (TTelefone &t : telefones)
            gravaLinhaTelefone(conn(), e.id, t);
        tx.commit();
    }
    catch (...)
    {
        e = antes;
        emails = emailsAntes;
        telefones = telefonesAntes;
        throw;
    }
    return {};
}

// Deletes an address with its phones and emails. Without the permission it returns a refusal that
// has no text, only its third member set, so the caller has to look at that member as well as at
// the message.
TRecusa TdmPessoaCompleto::ExcluiEndereco(int idEndereco)
{
    if (!PermissaoConcedida(PERM_CADASTROS_PESSOA_EXCLUIR))
        return {QString(), QString(), true};
    try
    {
        TDBTransaction tx(conn());
        const TDBParams id{{QStringLiteral("id"), idEndereco}};
        // The phones and emails that belong to the address go first, so that they do not stand in
        // the way of deleting it.
        conn().exec(QStringLiteral("DELETE FROM pessoa_telefone WHERE id_pessoa_endereco = :id"), id);
        conn().exec(QStringLiteral("DELETE FROM pessoa_email WHERE id_pessoa_endereco = :id"), id);
        conn().exec(QStringLiteral("DELETE FROM pessoa_endereco WHERE id = :id"), id);
        tx.commit();
    }
    catch (const EDatabaseError &err)
    {
        // Some other record still uses the address. The transaction has been left without a commit
        // by now, so the phones and emails deleted above are back. Other database errors are
        // passed on unchanged.
        if (!err.isForeignKeyViolation())
            throw;
        return recusa(QStringLiteral("Este Endereço não pode ser excluído devido a possuir vínculos com outros "
                                     "registros. Apenas a alteração é permitida!"));
    }
    return {};
}

// NULL counts as active, as in leEndereco, so the first call on such a row switches it off.
void TdmPessoaCompleto::AlternaEndereco(int idEndereco)
{
    conn().exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_ativo = NOT COALESCE(pes_end_ativo, true) "
                               "WHERE id = :id"),
                {{QStringLiteral("id"), idEndereco}});
}

void TdmPessoaCompleto::ExcluiTelefone(int idTelefone)
{
    conn().exec(QStringLiteral("DELETE FROM pessoa_telefone WHERE id = :id"), {{QStringLiteral("id"), idTelefone}});
}

void TdmPessoaCompleto::ExcluiEmail(int idEmail)
{
    conn().exec(QStringLiteral("DELETE FROM pessoa_email WHERE id = :id"), {{QStringLiteral("id"), idEmail}});
}

namespace
{
// The stored columns of address `e.id` into `e` (its id and person kept); nothing when there is no such row.
void leEndereco(TDBConnection &c, TEnderecoPessoa &e)
{
    // The farm's ICMS indicator falls back to 9 and the active flag to true when the row has NULL
    // there, so the struct holds definite values.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, pes_end_complemento, "
                       "pes_end_bairro, pes_end_ponto_referencia, pes_end_cep, COALESCE(id_cidade, 0) AS id_cidade, "
                       "pes_end_fazenda_nome, pes_end_fazenda_ie, COALESCE(pes_end_indicador_ie, 9) AS "
                       "pes_end_indicador_ie, COALESCE(pes_end_ativo, true) AS pes_end_ativo FROM "
                       "pessoa_endereco WHERE id = :id"),
        {{QStringLiteral("id"), e.id}});
    if (!r.isEmpty())
    {
        auto l = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
        // The list is built from the old e.id and e.idPessoa before it replaces `e`, so both
        // survive. Values go by position: the city comes after the farm fields here although the
        // SELECT names it earlier, which does no harm as columns are fetched by name.
        e = {e.id,
             e.idPessoa,
             l("id_ti_tipo_endereco").toInt(),
             l("pes_end_endereco").toString(),
             l("pes_end_numero").toString(),
             l("pes_end_complemento").toString(),
             l("pes_end_bairro").toString(),
             l("pes_end_ponto_referencia").toString(),
             l("pes_end_cep").toString(),
             l("pes_end_fazenda_nome").toString(),
             l("pes_end_fazenda_ie").toString(),
             l("id_cidade").toInt(),
             l("pes_end_indicador_ie").toInt(),
             l("pes_end_ativo").toBool()};
    }
}

// The phones of address `idEndereco`, by id.
QVector<TTelefone> leTelefones(TDBConnection &c, int idEndereco)
{
    QVector<TTelefone> telefones;
    const TDBResult f = c.exec(QStringLiteral("SELECT id, id_ti_tipo_telefone, pes_tel_ddd, "
                                              "pes_tel_telefone, pes_tel_ramal, pes_tel_contato, "
                                              "COALESCE(pes_tel_principal, false) AS pes_tel_principal "
                                              "FROM pessoa_telefone WHERE id_pessoa_endereco = :e "
                                              "ORDER BY id"),
                               {{QStringLiteral("e"), idEndereco}});
    for (int i = 0; i < f.rows.size(); ++i)
        telefones.append({f.integer(i, QStringLiteral("id")), f.integer(i, QStringLiteral("id_ti_tipo_telefone")),
                          f.text(i, QStringLiteral("pes_tel_ddd")), f.text(i, QStringLiteral("pes_tel_telefone")),
                          f.text(i, QStringLiteral("pes_tel_ramal")), f.text(i, QStringLiteral("pes_tel_contato")),
                          f.boolean(i, QStringLiteral("pes_tel_principal"))});
    return telefones;
}
} // namespace

// Loads all parts of the address whose id is in `e`. Emails and phones are added to the end of the
// lists, not put in their place, so a caller that reuses its lists has to empty them first. When
// there is no such row, `t` stays as it was handed in.
void TdmPessoaCompleto::CarregaEndereco(TEnderecoPessoa &e, TClienteRapido::Trabalho &t, QVector<TEmail> &emails,
                                        QVector<TTelefone> &telefones)
{
    leEndereco(conn(), e);
    const TDBParams id{{QStringLiteral("e"), e.id}};
    const TDBResult w =
        conn().exec(QStringLiteral("SELECT pes_end_trab_nome_empresa, pes_end_trab_cargo, pes_end_trab_setor, "
                                   "pes_end_trab_admissao, pes_end_trab_demissao, COALESCE(pes_end_trab_renda, 0) AS "
                                   "pes_end_trab_renda FROM "
                                   "pessoa_endereco WHERE id = :e"),
                    id);
    // A NULL income has already become 0 in the SELECT; gravaTrabalho stores 0 as NULL again.
    if (!w.isEmpty())
        t = {w.text(0, QStringLiteral("pes_end_trab_nome_empresa")),
             w.text(0, QStringLiteral("pes_end_trab_cargo")),
             w.text(0, QStringLiteral("pes_end_trab_setor")),
             w.date(0, QStringLiteral("pes_end_trab_admissao")),
             w.date(0, QStringLiteral("pes_end_trab_demissao")),
             w.currency(0, QStringLiteral("pes_end_trab_renda"))};
    const TDBResult m = conn().exec(QStringLiteral("SELECT id, id_ti_departamento, pes_ema_email, "
                                                   "pes_ema_responsavel, COALESCE(pes_ema_envia_xml, false) "
                                                   "AS pes_ema_envia_xml FROM pessoa_email WHERE "
                                                   "id_pessoa_endereco = :e ORDER BY id"),
                                    id);
    for (int i = 0; i < m.rows.size(); ++i)
        emails.append({m.integer(i, QStringLiteral("id")), m.integer(i, QStringLiteral("id_ti_departamento")),
                       m.text(i, QStringLiteral("pes_ema_email")), m.text(i, QStringLiteral("pes_ema_responsavel")),
                       m.boolean(i, QStringLiteral("pes_ema_envia_xml"))});
    telefones += leTelefones(conn(), e.id);
}

// ---- quick customer insert ---------------------------------------------------------------------------------

TRecusa TdmPessoaCompleto::ValidaDocumento(const QString &texto, QString *normalizado)
{
    if (texto.trimmed().isEmpty())
        return recusa(QStringLiteral("O campo C.P.F./C.N.P.J. é obrigatório!"), QStringLiteral("documento"));
    // The alphanumeric CNPJ (RFB technical note of 2024) keeps letters in its first twelve places; a CPF and
    // the older CNPJ are digits alone. Masks and blanks are dropped.
    QString doc;
    // Keeps digits and letters only, in upper case: "111.222.333-44" becomes "11122233344".
    // Accented letters fall outside A to Z and are dropped as well.
    for (const QChar c : texto.trimmed().toUpper())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            doc += c;
    // Handed out before the check digits are tested, so the caller gets the bare document even
    // when it is refused. A blank text returned earlier and leaves `normalizado` untouched.
    if (normalizado)
        *normalizado = doc;
    const std::string s = doc.toStdString();
    // The length alone decides the kind: fourteen characters are taken for a CNPJ, with letters
    // allowed.
    if (doc.size() == 14)
        return pcn::ValidarCNPJ(s) ? TRecusa{}
                                   : recusa(QStringLiteral("C.N.P.J. Inválido!"), QStringLiteral("documento"));
    // Eleven characters count as a CPF only when fRemoveChar finds nothing to take out of them, so
    // a letter keeps a text from being judged as one.
    if (doc.size() == 11 && fRemoveChar(doc) == doc)
        return pcn::ValidarCPF(s) ? TRecusa{} : recusa(QStringLiteral("C.P.F. Inválido!"), QStringLiteral("documento"));
    // Any other length is let through without a message. A caller that needs a complete document
    // tests the length itself, as GravaFornecedorDeEntrada does.
    return {};
}

// Expects the bare document, as ValidaDocumento returns it: fourteen characters are looked up as a
// CNPJ, anything else as a CPF. When several persons share the document, the one with the lowest
// id is taken.
TClienteRapido TdmPessoaCompleto::BuscaClientePorDocumento(const QString &documento)
{
    const bool cnpj = documento.size() == 14;
    const TDBResult r =
        conn().exec(cnpj ? QStringLiteral("SELECT id FROM pessoa WHERE pes_cnpj = :doc ORDER BY id LIMIT 1")
                         : QStringLiteral("SELECT id FROM pessoa WHERE pes_cpf = :doc ORDER BY id LIMIT 1"),
                    {{QStringLiteral("doc"), documento}});
    // When nobody has the document the id counts as 0, and CarregaCliente answers with a blank
    // customer ready to be filled in.
    TClienteRapido c = CarregaCliente(r.integer(0, QStringLiteral("id")));
    // Set for a found person and for a blank one alike, so that a new customer starts with the
    // document typed and the matching kind.
    if (cnpj)
    {
        c.pessoa.cnpj = documento;
        c.pessoa.tipo = QStringLiteral("J");
    }
    else
    {
        c.pessoa.cpf = documento;
        c.pessoa.tipo = QStringLiteral("F");
    }
    return c;
}

// Loads what the quick forms can show: the person, the first segment, the first address, its first
// email and up to four of its phones. An id of 0 or one that does not exist gives a blank customer
// whose address is preset to the main kind. Rows beyond these are not loaded, so a later save does
// not touch them.
TClienteRapido TdmPessoaCompleto::CarregaCliente(int idPessoa)
{
    TClienteRapido c;
    if (idPessoa > 0)
        if (auto p = CarregaPessoa(idPessoa))
            c.pessoa = *p;
    c.pessoa.animais.clear(); // these registers leave the animals alone
    c.endereco.idPessoa = c.pessoa.id;
    c.endereco.idTipo = TI_TIPO_ENDERECO_PRINCIPAL;
    if (c.pessoa.id == 0)
        return c;
    const TDBResult segmento = conn().exec(
        QStringLiteral("SELECT id_ti_segmento FROM pessoa_segmento WHERE id_pessoa = :p ORDER BY id LIMIT 1"),
        {{QStringLiteral("p"), c.pessoa.id}});
    if (!segmento.isEmpty())
        c.idSegmento = segmento.integer(0, QStringLiteral("id_ti_segmento"));
    const TDBResult e = conn().exec(
        QStringLiteral("SELECT id, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, pes_end_complemento, "
                       "pes_end_bairro, pes_end_ponto_referencia, pes_end_cep, pes_end_fazenda_nome, "
                       "pes_end_fazenda_ie, COALESCE(id_cidade, 0) AS id_cidade, COALESCE(pes_end_indicador_ie, 9) AS "
                       "pes_end_indicador_ie "
                       "FROM pessoa_endereco WHERE id_pessoa = :p ORDER BY id LIMIT 1"),
        {{QStringLiteral("p"), c.pessoa.id}});
    // Emails and phones hang on the address; without one there is nothing more to read, and the
    // preset blank address stays for the next save to insert.
    if (e.isEmpty())
        return c;
    auto x = [&e](const char *coluna) { return e.value(0, QLatin1String(coluna)); };
    // Matched by position, with the last member left out: the active flag keeps its default here,
    // and the UPDATE in gravaLinhaEndereco does not write it, so the stored flag survives.
    c.endereco = {x("id").toInt(),
                  c.pessoa.id,
                  x("id_ti_tipo_endereco").toInt(),
                  x("pes_end_endereco").toString(),
                  x("pes_end_numero").toString(),
                  x("pes_end_complemento").toString(),
                  x("pes_end_bairro").toString(),
                  x("pes_end_ponto_referencia").toString(),
                  x("pes_end_cep").toString(),
                  x("pes_end_fazenda_nome").toString(),
                  x("pes_end_fazenda_ie").toString(),
                  x("id_cidade").toInt(),
                  x("pes_end_indicador_ie").toInt()};
    const TDBParams end{{QStringLiteral("e"), c.endereco.id}};
    const TDBResult w = conn().exec(
        QStringLiteral("SELECT pes_end_trab_nome_empresa, pes_end_trab_cargo, "
                       "pes_end_trab_setor, pes_end_trab_admissao, pes_end_trab_demissao, "
                       "COALESCE(pes_end_trab_renda, 0) AS pes_end_trab_renda FROM pessoa_endereco WHERE id = :e"),
        end);
    c.trabalho = {
        w.text(0, QStringLiteral("pes_end_trab_nome_empresa")), w.text(0, QStringLiteral("pes_end_trab_cargo")),
        w.text(0, QStringLiteral("pes_end_trab_setor")),        w.date(0, QStringLiteral("pes_end_trab_admissao")),
        w.date(0, QStringLiteral("pes_end_trab_demissao")),     w.currency(0, QStringLiteral("pes_end_trab_renda"))};
    const TDBResult m =
        conn().exec(QStringLiteral("SELECT id, id_ti_departamento, pes_ema_email, pes_ema_responsavel, "
                                   "COALESCE(pes_ema_envia_xml, false) AS pes_ema_envia_xml FROM pessoa_email "
                                   "WHERE id_pessoa_endereco = :e ORDER BY id LIMIT 1"),
                    end);
    if (!m.isEmpty())
        c.email = {m.integer(0, QStringLiteral("id")), m.integer(0, QStringLiteral("id_ti_departamento")),
                   m.text(0, QStringLiteral("pes_ema_email")), m.text(0, QStringLiteral("pes_ema_responsavel")),
                   m.boolean(0, QStringLiteral("pes_ema_envia_xml"))};
    const TDBResult t =
        conn().exec(QStringLiteral("SELECT id, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone, pes_tel_contato "
                                   "FROM pessoa_telefone WHERE id_pessoa_endereco = :e ORDER BY id"),
                    end);
    // Spreads the phones over the form's places by kind, in id order. Mobiles with ids 7, 9, 12
    // and 15 fill the three places with 7, 9 and 12; the fourth is left out and stays as stored,
    // as do phones of other kinds.
    for (int i = 0; i < t.rows.size(); ++i)
    {
        const TClienteRapido::Fone f{t.integer(i, QStringLiteral("id")), t.text(i, QStringLiteral("pes_tel_ddd")),
                                     t.text(i, QStringLiteral("pes_tel_telefone")),
                                     t.text(i, QStringLiteral("pes_tel_contato"))};
        const int tipo = t.integer(i, QStringLiteral("id_ti_tipo_telefone"));
        if (tipo == TI_TIPO_TELEFONE_COMERCIAL)
            c.fixo = f; // a later fixed phone replaces an earlier one
        else if (tipo == TI_TIPO_TELEFONE_CELULAR && c.celular1.id == 0)
            c.celular1 = f;
        else if (tipo == TI_TIPO_TELEFONE_CELULAR && c.celular2.id == 0)
            c.celular2 = f;
        else if (tipo == TI_TIPO_TELEFONE_CELULAR && c.celular3.id == 0)
            c.celular3 = f;
    }
    return c;
}

// Brings one phone of the quick form in line with its row and tells whether a row was inserted or
// updated. GravaClienteRapido uses the answer to decide whether the principal flag is still free,
// so a deletion or an unchanged phone must return false.
bool TdmPessoaCompleto::gravaTelefoneRapido(int idEndereco, TClienteRapido::Fone &f, int tipo, bool principal)
{
    const QString numero = f.telefone.trimmed();
    const QString ddd = f.ddd.trimmed();
    const QString contato = f.contato.trimmed();
    // Emptying the number is how a phone is deleted in this form. The id goes back to 0, so that a
    // number typed later is inserted and not written to a row that is gone.
    if (numero.isEmpty())
    {
        if (f.id > 0)
            conn().exec(QStringLiteral("DELETE FROM pessoa_telefone WHERE id = :id"), {{QStringLiteral("id"), f.id}});
        f.id = 0;
        return false;
    }
    // New phones go through the same writer as those of the address editor, which also copies the
    // details link from the address.
    if (f.id == 0)
    {
        TTelefone t;
        t.idTipo = tipo;
        t.ddd = ddd;
        t.telefone = numero;
        t.contato = contato;
        t.principal = principal;
        gravaLinhaTelefone(conn(), idEndereco, t);
        f.id = t.id;
        return true;
    }
    // NULL is read as blank text, so an empty box and an empty column compare as equal and cause
    // no write.
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT COALESCE(pes_tel_ddd, '') AS ddd, COALESCE(pes_tel_telefone, '') "
                                   "AS telefone, COALESCE(pes_tel_contato, '') AS contato, COALESCE(pes_tel_principal, "
                                   "false) AS principal FROM pessoa_telefone WHERE id = :id"),
                    {{QStringLiteral("id"), f.id}});
    // The phone was removed after the form loaded it; nothing is written, and it is not added
    // again.
    if (r.isEmpty())
        return false;
    // The contact is compared without accents because it is stored without them; otherwise a name
    // typed with an accent would look changed on each save.
    if (r.text(0, QStringLiteral("ddd")).trimmed() == ddd &&
        r.text(0, QStringLiteral("telefone")).trimmed() == numero &&
        semAcento(r.text(0, QStringLiteral("contato")).trimmed()) == semAcento(contato))
        return false; // unchanged: nothing written
    TravaRegistro(QStringLiteral("pessoa_telefone"), f.id);
    // A changed fixed phone keeps its stored principal flag; a changed mobile takes it while it is free.
    const bool novoPrincipal =
        (tipo == TI_TIPO_TELEFONE_CELULAR && principal) || r.boolean(0, QStringLiteral("principal"));
    // Touches only what the quick form shows: the phone's kind and extension keep their stored
    // values, which writing the row through gravaLinhaTelefone would overwrite with defaults.
    conn().exec(QStringLiteral("UPDATE pessoa_telefone SET pes_tel_ddd = :ddd, pes_tel_telefone = :tel, "
                               "pes_tel_contato = :contato, pes_tel_principal = :principal WHERE id = :id"),
                {{QStringLiteral("ddd"), nuloSeVazio(ddd)},
                 {QStringLiteral("tel"), numero},
                 {QStringLiteral("contato"), nuloSeVazio(semAcento(contato))},
                 {QStringLiteral("principal"), novoPrincipal},
                 {QStringLiteral("id"), f.id}});
    return true;
}

// Adds an address on the caller's connection, together with the person when p.id is 0; for a
// stored person nothing but the address is written. The ids of the new rows come back in `p` and
// `e`. An exception puts both back as they were before the writes.
TRecusa TdmPessoaCompleto::IncluiPessoaComEndereco(TDBConnection &conexao, TPessoa &p, TEnderecoPessoa &e)
{
    Q_ASSERT(e.id == 0);
    const bool nova = p.id == 0;
    // The checks read, and the rows go, through the caller's connection, which sees what it wrote before.
    struct TNaConexao
    {
        // Puts the earlier connection back on each way out, early refusals and exceptions
        // included. It restores the value found, not null, so a call made inside another one does
        // not take away the outer one's connection.
        TDBConnection *&atual;
        TDBConnection *antes;
        ~TNaConexao() { atual = antes; }
    } naConexao{tConexaoDoChamador, tConexaoDoChamador};
    tConexaoDoChamador = &conexao;
    // Only a new person is checked; the data of a stored one is not written here, so there is
    // nothing to refuse.
    if (nova)
    {
        if (p.nome.trimmed().isEmpty())
            return recusa(QStringLiteral("É obrigatório informar o Nome da Pessoa!"), QStringLiteral("pes_nome"));
        semAcentos(p);
        const TRecusa r = VerificaValores(p);
        if (r.recusado())
            return r;
    }
    const TPessoa pessoa = p;
    const TEnderecoPessoa endereco = e;
    try
    {
        // conn() already returns the caller's connection at this point, so the transaction and
        // both writes run there.
        TDBTransaction tx(conn());
        if (nova)
            gravaLinhaPessoa(conn(), p);
        e.idPessoa = p.id;
        if (e.idTipo <= 0)
            e.idTipo = TI_TIPO_ENDERECO_PRINCIPAL;
        gravaLinhaEndereco(conn(), e);
        tx.commit();
    }
    catch (...)
    {
        p = pessoa;
        e = endereco;
        throw;
    }
    return {};
}

namespace
{
// The supplier of an entry is saved through the register's own row writers. A stored person, address or phone
// takes the note's columns over what the register keeps beside them; the rest is new. Each stored row is locked
// before it is read, waiting for a lock another entry holds: two entries of one supplier (two notes, or one note
// entered twice, which the document then refuses) save one after the other instead of failing at once, as the
// register's own editing does.
void gravaPessoaDoFornecedor(TDBConnection &c, TPessoa &p)
{
    // Waits for another entry of the same supplier to finish, and only then is the row read below,
    // so that the read sees what that entry stored. Reading first could write older values back
    // over it.
    if (p.id > 0)
        TdmPessoaCompleto::TravaRegistro(c, QStringLiteral("pessoa"), p.id, true);
    std::optional<TPessoa> linha = p.id > 0 ? lePessoa(c, p.id) : std::nullopt;
    // Nothing stored to build on: the person goes in as a new row, and `p` receives the id that
    // the address needs.
    if (!linha)
    {
        gravaLinhaPessoa(c, p);
        return;
    }
    // Only these fields come from the note. The rest of the loaded row, such as remarks, blocking
    // and the other roles, is written back as it was, because gravaLinhaPessoa overwrites each
    // column.
    linha->nome = p.nome;
    linha->fantasia = p.fantasia;
    linha->cnpj = p.cnpj;
    linha->ie = p.ie;
    linha->cpf = p.cpf;
    linha->tipo = p.tipo;
    // A person known so far only as a customer or employee becomes a supplier as well; the other
    // role flags keep their stored values.
    linha->fornecedor = true;
    gravaLinhaPessoa(c, *linha);
}

// Writes the note's address as the supplier's main address and leaves the row's id in `e`, which
// the phone is saved under next. The stored address is chosen by the look-up here, whatever id the
// caller passed in.
void gravaEnderecoDoFornecedor(TDBConnection &c, int idPessoa, TEnderecoPessoa &e)
{
    e.idPessoa = idPessoa;
    e.idTipo = TI_TIPO_ENDERECO_PRINCIPAL;
    // Longer texts of the note are cut, not refused: the postal code at 8 characters, street and
    // district at 100, the number at 20.
    e.cep = fRemoveChar(e.cep).left(8);
    e.endereco = e.endereco.left(100);
    e.numero = e.numero.left(20);
    e.bairro = e.bairro.left(100);
    e.id = c.exec(QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :p AND id_ti_tipo_endereco "
                                 "= :t ORDER BY id LIMIT 1"),
                  {{QStringLiteral("p"), idPessoa}, {QStringLiteral("t"), TI_TIPO_ENDERECO_PRINCIPAL}})
               .integer(0, QStringLiteral("id"));
    if (e.id <= 0)
    {
        gravaLinhaEndereco(c, e);
        return;
    }
    // The waiting lock comes before leEndereco, so the row is read in its final state.
    // gravaLinhaEndereco asks for the same lock again without waiting, which passes because this
    // transaction already holds it.
    TdmPessoaCompleto::TravaRegistro(c, QStringLiteral("pessoa_endereco"), e.id, true);
    // Starts from the stored row, so that complement, reference point and farm data, which the
    // note does not bring, survive the update. The id and the person must be set first, as
    // leEndereco looks up by one and keeps both.
    TEnderecoPessoa linha;
    linha.id = e.id;
    linha.idPessoa = idPessoa;
    leEndereco(c, linha);
    linha.endereco = e.endereco;
    linha.numero = e.numero;
    linha.bairro = e.bairro;
    linha.cep = e.cep;
    linha.idCidade = e.idCidade;
    linha.indicadorIE = e.indicadorIE;
    gravaLinhaEndereco(c, linha);
}

// `fone` (DDD and number) as the principal commercial phone of the address.
void gravaTelefoneDoFornecedor(TDBConnection &c, int idEndereco, const QString &fone)
{
    const QString digitos = fRemoveChar(fone);
    // The first two digits are the area code, so fewer than three leave no number to store; the
    // supplier is then saved without touching the phones.
    if (digitos.size() < 3)
        return;
    TTelefone t;
    t.idTipo = TI_TIPO_TELEFONE_COMERCIAL;
    t.principal = true;
    // Reuses the first commercial phone marked principal, so that another note from the supplier
    // updates that row and does not add a phone each time. If there is none, `t` stays as the new
    // principal phone prepared above.
    for (const TTelefone &guardado : leTelefones(c, idEndereco))
        if (guardado.idTipo == TI_TIPO_TELEFONE_COMERCIAL && guardado.principal)
        {
            t = guardado;
            break;
        }
    // Taken with waiting, so that the lock inside gravaLinhaTelefone, which does not wait, finds
    // the row already held by this transaction.
    if (t.id > 0)
        TdmPessoaCompleto::TravaRegistro(c, QStringLiteral("pessoa_telefone"), t.id, true);
    // From the digits 11900000000 this makes area code 11 and number 900000000. At most twelve
    // digits are kept after the area code.
    t.ddd = digitos.left(2);
    t.telefone = digitos.mid(2, 12);
    gravaLinhaTelefone(c, idEndereco, t);
}
} // namespace

// Finds the supplier of an entry by document, or registers it, and brings person, main address and
// commercial phone up to the note's data. It works on the connection it is given and hands that to
// the helpers directly, without the override conn() looks at. A document or name that is refused
// ends the call before the transaction opens.
TRecusa TdmPessoaCompleto::GravaFornecedorDeEntrada(TDBConnection &conexao, TPessoa &p, TEnderecoPessoa &e,
                                                    const QString &fone)
{
    const bool juridica = p.tipo == QLatin1String("J");
    QString documento;
    if (TRecusa r = ValidaDocumento(juridica ? p.cnpj : p.cpf, &documento); r.recusado())
        return r;
    // ValidaDocumento lets texts of other lengths pass, so the length is tested here against the
    // kind: 14 characters for a company, 11 for a natural person.
    if (documento.size() != (juridica ? 14 : 11))
        return recusa(juridica ? QStringLiteral("C.N.P.J. Inválido!") : QStringLiteral("C.P.F. Inválido!"),
                      QStringLiteral("documento"));
    (juridica ? p.cnpj : p.cpf) = documento;
    (juridica ? p.cpf : p.cnpj).clear();
    // A supplier known by a CPF is stored without a state registration, just as the document of
    // the other kind was cleared above.
    if (!juridica)
        p.ie.clear();
    p.nome = p.nome.trimmed().left(100);
    p.fantasia = p.fantasia.left(100);
    p.ie = p.ie.left(14);
    p.fornecedor = true;
    semAcentos(p);
    if (p.nome.isEmpty())
        return recusa(QStringLiteral("É obrigatório informar o Nome da Pessoa!"), QStringLiteral("pes_nome"));
    // Copied after the tidying, so a failed save returns the cleaned document and texts but none
    // of the ids handed out.
    const TPessoa pessoa = p;
    const TEnderecoPessoa endereco = e;
    try
    {
        TDBTransaction tx(conexao);
        // The same supplier is one person: the one of its document, the first registered. Two entries of a
        // supplier not registered yet would both find none and both insert it, so the document is locked until
        // the transaction ends before it is looked up: the second waits and finds the first's.
        conexao.exec(QStringLiteral("SELECT pg_advisory_xact_lock(:k, hashtext(:d))"),
                     {{QStringLiteral("k"), kTravaDocumentoFornecedor}, {QStringLiteral("d"), documento}});
        // An id given by the caller is kept. Otherwise the document decides, and the search comes
        // after the advisory lock, so it sees a supplier that a parallel entry has just committed.
        if (p.id <= 0)
            p.id = conexao
                       .exec(juridica ? QStringLiteral("SELECT id FROM pessoa WHERE pes_cnpj = :d ORDER BY id LIMIT 1")
                                      : QStringLiteral("SELECT id FROM pessoa WHERE pes_cpf = :d ORDER BY id LIMIT 1"),
                             {{QStringLiteral("d"), documento}})
                       .integer(0, QStringLiteral("id"));
        // Runs after the look-up because p.id tells the check whether the person is stored: a
        // known supplier with an unchanged name passes at once. The refusal leaves without a
        // commit, and `p` loses the id just found.
        if (TRecusa r = verificaDuplicados(conexao, p); r.recusado())
        {
            p = pessoa;
            return r;
        }
        // Each step feeds the next: the person's id is needed for the address, and the address's
        // id for the phone.
        gravaPessoaDoFornecedor(conexao, p);
        gravaEnderecoDoFornecedor(conexao, p.id, e);
        gravaTelefoneDoFornecedor(conexao, e.id, fone);
        tx.commit();
    }
    catch (...)
    {
        p = pessoa;
        e = endereco;
        throw;
    }
    return {};
}

// Saves a customer from a short form. With `completo` false it writes the person, the address, one
// email and up to four phones; with true it also applies the document and state registration rules
// and writes the seller, the natural person's details, the work data and the segment. On an
// exception the whole struct goes back to its state before the writes.
TRecusa TdmPessoaCompleto::GravaClienteRapido(TClienteRapido &c, bool completo)
{
    if (c.pessoa.nome.trimmed().isEmpty())
        return recusa(QStringLiteral("É obrigatório informar o Nome da Pessoa!"), QStringLiteral("pes_nome"));
    // The older register: parameter 14 asks for the person's document, parameter 15 (only with 14) for a valid one.
    if (completo && ParametroBool(PAR_CADASTROS_PESSOAS_CPF_OU_CNPJ_OBRIGATORIO, 0))
    {
        const bool juridica = c.pessoa.tipo == QLatin1String("J");
        const QString documento = fRemoveChar(juridica ? c.pessoa.cnpj : c.pessoa.cpf).trimmed();
        if (documento.isEmpty())
            return recusa(juridica ? QStringLiteral("É obrigatório informar o C.N.P.J. da Pessoa Jurídica!")
                                   : QStringLiteral("É obrigatório informar o C.P.F. da Pessoa Física!"),
                          QStringLiteral("documento"));
        // These two functions return a text that is empty when the document is valid, hence the
        // test for not empty. The pcn functions used in ValidaDocumento answer yes or no instead.
        if (ParametroBool(PAR_CADASTROS_PESSOAS_VALIDA_CPF_OU_CPNJ, 0) &&
            !(juridica ? ValidarCNPJ(documento.toStdString()) : ValidarCPF(documento.toStdString())).empty())
            return recusa(juridica ? QStringLiteral("Dados do C.N.P.J. Inválidos!")
                                   : QStringLiteral("Dados do C.P.F. Inválidos!"),
                          QStringLiteral("documento"));
    }
    semAcentos(c.pessoa);
    TRecusa r = VerificaValores(c.pessoa);
    if (r.recusado())
    {
        // The form has a single document box, so pes_cpf and pes_cnpj of a new customer are both
        // renamed to "documento". For a stored customer any refusal points at the name, as in
        // verificaDuplicados.
        if (c.pessoa.id > 0)
            r.campo = QStringLiteral("pes_nome");
        else if (r.campo != QLatin1String("pes_nome"))
            r.campo = QStringLiteral("documento");
        return r;
    }
    // The older register's state registrations against the address's ICMS indicator.
    if (completo)
    {
        const bool ieFazenda = !c.endereco.fazendaIE.trimmed().isEmpty();
        // Both registrations count against indicator 2, while only the farm's demands indicator 1.
        // A farm registration with indicator 2 gets this message, with 9 the next one; a person's
        // own registration with 9 passes both.
        if ((ieFazenda || !c.pessoa.ie.trimmed().isEmpty()) && c.endereco.indicadorIE == 2)
            return recusa(QStringLiteral("Se \"ISENTO\" no campo \"Contribui ICMS\" então não informar IE!"),
                          QStringLiteral("pes_end_indicador_ie"));
        if (ieFazenda && c.endereco.indicadorIE != 1)
            return recusa(QStringLiteral("Marcar \"SIM\" no campo \"Contribui ICMS\" quando informar IE no "
                                         "Cadastro de Fazenda!"),
                          QStringLiteral("pes_end_indicador_ie"));
    }
    const TClienteRapido antes = c;
    try
    {
        TDBTransaction tx(conn());
        gravaLinhaPessoa(conn(), c.pessoa);
        // Has to run before the address is written: gravaLinhaEndereco looks up the person's
        // details row for its link, and for a new natural person that row is created here.
        if (completo)
        {
            gravaVinculo(c.pessoa);
            if (c.pessoa.tipo == QLatin1String("F"))
                gravaFisica(c.pessoa);
        }
        c.endereco.idPessoa = c.pessoa.id;
        // A kind that was loaded or chosen is kept; the main kind is only the fallback.
        if (c.endereco.idTipo <= 0)
            c.endereco.idTipo = TI_TIPO_ENDERECO_PRINCIPAL;
        gravaLinhaEndereco(conn(), c.endereco);
        // The email is written under the finance department unless it already has one.
        if (c.email.idDepartamento <= 0)
            c.email.idDepartamento = TI_DEPARTAMENTO_FINANCEIRO;
        gravaLinhaEmail(conn(), c.endereco.id, c.email);
        // The fixed phone, then the two mobiles; the first of the fixed phone and the first mobile written is
        // the principal one.
        bool principal = true;
        // Lists the phones in the order in which they may claim the principal flag. The last
        // column keeps the second and third mobiles from using the flag up.
        const struct
        {
            TClienteRapido::Fone *fone;
            int tipo;
            bool baixa; // writing this pair takes the principal flag
        } pares[] = {{&c.fixo, TI_TIPO_TELEFONE_COMERCIAL, true},
                     {&c.celular1, TI_TIPO_TELEFONE_CELULAR, true},
                     {&c.celular2, TI_TIPO_TELEFONE_CELULAR, false},
                     {&c.celular3, TI_TIPO_TELEFONE_CELULAR, false}};
        // The write stands first in the condition, so it happens for all four phones; with the two
        // parts swapped, the last two would never be saved. For a new customer with a fixed phone
        // and one mobile, the fixed phone is stored as principal and the mobile as not.
        for (const auto &par : pares)
            if (gravaTelefoneRapido(c.endereco.id, *par.fone, par.tipo, principal) && par.baixa)
                principal = false;
        if (completo)
            gravaTrabalhoESegmento(c);
        tx.commit();
    }
    catch (...)
    {
        c = antes;
        throw;
    }
    return {};
}

// Updates the work columns of an address that is already stored, so it runs after the address row
// is written. An income of zero or less becomes NULL and is read back as 0. It opens no
// transaction of its own; both callers have one open.
void TdmPessoaCompleto::gravaTrabalho(int idEndereco, const TClienteRapido::Trabalho &t)
{
    conn().exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_trab_nome_empresa = :empresa, "
                               "pes_end_trab_admissao = :admissao, pes_end_trab_demissao = :demissao, "
                               "pes_end_trab_renda = :renda, pes_end_trab_cargo = :cargo, pes_end_trab_setor = :setor "
                               "WHERE id = :id"),
                {{QStringLiteral("empresa"), nuloSeVazio(semAcento(t.empresa))},
                 {QStringLiteral("admissao"), data(t.admissao)},
                 {QStringLiteral("demissao"), data(t.demissao)},
                 P("renda", t.renda > 0 ? std::optional<Currency>(dinheiro(t.renda)) : std::nullopt),
                 {QStringLiteral("cargo"), nuloSeVazio(semAcento(t.cargo))},
                 {QStringLiteral("setor"), nuloSeVazio(semAcento(t.setor))},
                 {QStringLiteral("id"), idEndereco}});
}

// Writes the work data and then the customer's segment: none chosen deletes the stored row,
// otherwise it is updated or inserted. As in CarregaCliente, the row with the lowest id is the one
// that counts, so the form changes the segment it showed.
void TdmPessoaCompleto::gravaTrabalhoESegmento(TClienteRapido &c)
{
    // The quick insert leaves the work columns as they are; the older register and the address editor write them.
    gravaTrabalho(c.endereco.id, c.trabalho);
    const TDBResult atual =
        conn().exec(QStringLiteral("SELECT id FROM pessoa_segmento WHERE id_pessoa = :p ORDER BY id LIMIT 1"),
                    {{QStringLiteral("p"), c.pessoa.id}});
    if (c.idSegmento <= 0)
    {
        if (!atual.isEmpty())
            conn().exec(QStringLiteral("DELETE FROM pessoa_segmento WHERE id = :id"),
                        {{QStringLiteral("id"), atual.value(0, QStringLiteral("id"))}});
        return;
    }
    if (!atual.isEmpty())
    {
        conn().exec(
            QStringLiteral("UPDATE pessoa_segmento SET id_ti_segmento = :s WHERE id = :id"),
            {{QStringLiteral("s"), c.idSegmento}, {QStringLiteral("id"), atual.value(0, QStringLiteral("id"))}});
        return;
    }
    conn().exec(QStringLiteral("INSERT INTO pessoa_segmento (id, id_pessoa, id_ti_segmento) VALUES (:id, :p, :s)"),
                {{QStringLiteral("id"), fGeraID(QStringLiteral("pessoa_segmento"), QStringLiteral("id"),
                                                QStringLiteral("seq_pessoa_segmento_id"))},
                 {QStringLiteral("p"), c.pessoa.id},
                 {QStringLiteral("s"), c.idSegmento}});
}

// ---- customer credit ---------------------------------------------------------------------------------------

int TdmPessoaCompleto::GravaMovimentoCredito(TDBConnection &c, const TMovimentoCredito &m)
{
    // Without an id or a moment the row takes the table's own (its trigger's id, now()).
    const bool comData = !m.data.isNull();
    // The value is bound as given; LancaCredito rounds it to cents before it calls.
    TDBParams p{P("id", IdOuNulo(m.id)),
                P("p", m.idPessoa),
                P("d", m.idDocumento),
                P("r", m.idDocumentoReferenciado),
                P("a", m.idReceberAplicado),
                P("t", QString(QLatin1Char(m.tipo))),
                P("v", m.valor),
                P("e", m.idEmpresa)};
    if (comData)
        p.append(P("h", m.data));
    // The date column and its parameter are added together or not at all. Leaving the column out
    // lets the table's default apply, whereas naming it with a NULL would store NULL. RETURNING
    // hands back the id, also when the table made it.
    return c
        .exec(QStringLiteral("INSERT INTO pessoa_credito (id, id_pessoa, id_documento, id_documento_referenciado, "
                             "id_receber_aplicado, pes_cre_tipo, pes_cre_valor, id_empresa%1) VALUES (:id, :p, :d, "
                             ":r, :a, :t, :v, :e%2) RETURNING id")
                  .arg(comData ? QStringLiteral(", pes_cre_data") : QString(),
                       comData ? QStringLiteral(", :h") : QString()),
              p)
        .integer(0, QStringLiteral("id"));
}

// An entry needs a person, a cash desk and a value that is still above zero after rounding, so
// 0.004 is not enough.
bool TdmPessoaCompleto::LancamentoCompleto(const TLancamentoCredito &l)
{
    return l.idPessoa > 0 && l.idCaixa > 0 && dinheiro(l.valor) > 0;
}

// Books a customer's credit: checks the entry, draws a receipt number, writes the receipt and its
// settlement, and then the credit movement that points at the settlement. The writes share one
// transaction on the auxiliary connection. Refusals come back before that transaction starts; a
// missing number series or a database failure is thrown.
TRecusa TdmPessoaCompleto::LancaCredito(TLancamentoCredito &l)
{
    // The open balance is asked for only when there is a person; an entry without one falls
    // through to the message about missing information.
    if (l.idPessoa > 0 && ValorEmAberto(l.idPessoa) > 0)
        return recusa(QStringLiteral("Cliente possui Contas a Receber em aberto.\r Favor quitar as abertas antes de "
                                     "incluir novo haver!"));
    if (!LancamentoCompleto(l))
        return recusa(QStringLiteral("Informações obrigatórias não informadas. Favor verificar!"));
    // The cash desk leads to its bank account and the account to its company, so the caller gives
    // the cash desk alone. A desk that is not found is reported like a field left empty.
    const TDBResult cx =
        conn().exec(QStringLiteral("SELECT c.cai_abertura_data_hora::date AS abertura, c.id_conta_banco, "
                                   "b.id_empresa FROM caixa c JOIN conta_banco b ON "
                                   "b.id = c.id_conta_banco WHERE c.id = :caixa"),
                    {{QStringLiteral("caixa"), l.idCaixa}});
    if (cx.isEmpty())
        return recusa(QStringLiteral("Informações obrigatórias não informadas. Favor verificar!"));
    const QDate abertura = cx.date(0, QStringLiteral("abertura"));
    // Compared by day: for a desk opened on 10 March at 14:00, an entry of 10 March passes and one
    // of 9 March is refused. A desk without an opening date sets no lower bound.
    if (abertura.isValid() && l.data < abertura)
        return recusa(QStringLiteral("Data de lançamento menor que a data de abertura do caixa."));
    const int idConta = cx.integer(0, QStringLiteral("id_conta_banco"));
    l.idConta = idConta;
    const int idEmpresa = cx.integer(0, QStringLiteral("id_empresa"));

    // The entry runs on its own on the auxiliary connection, as the logged-in user: whatever that connection
    // still held is committed first, so that the guard below begins (and ends) a transaction of its own.
    RenovaConexaoAuxiliar();
    TDBConnection &aux = *DM->unConnAux;
    const Currency valor = dinheiro(l.valor);
    TDBTransaction tx(aux);
    // The series row stays locked until this transaction ends, so a rolled-back entry gives its number back.
    const TDBResult num =
        aux.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(topn.id) AS numero FROM tipo_operacao t "
                                "JOIN tipo_operacao_numero topn ON topn.id_tipo_operacao = t.id "
                                "WHERE t.id = :tipo AND topn.id_empresa = :empresa ORDER BY topn.id "
                                "LIMIT 1"),
                 {{QStringLiteral("tipo"), TIPO_OPERACAO_RECIBO}, {QStringLiteral("empresa"), DM->getEmpresa()}});
    const int numero = num.integer(0, QStringLiteral("numero"));
    // No number series for the company gives 0. Throwing here leaves the transaction uncommitted,
    // before any receipt is written.
    if (numero == 0)
        throw EDatabaseError(QStringLiteral("A empresa não possui série de numeração de recibos."));
    // The receipt is booked under the company of the cash desk's account, while its number comes
    // from the series of DM->getEmpresa().
    THaverRecebido h;
    h.idEmpresa = idEmpresa;
    h.idPessoa = l.idPessoa;
    h.idContaBanco = idConta;
    h.idCaixa = l.idCaixa;
    h.regraContabil = REGRA_CONTABIL_PADRAO;
    h.data = l.data;
    h.valor = valor;
    h.observacao = l.observacao;
    h.numeroRecibo = numero;
    h.idUsuario = DM->getUserID();
    const TIdsHaverRecebido ids = GravaHaverRecebido(aux, h);
    const int idRecibo = ids.recibo;
    const int idAplicado = ids.aplicado;
    // The credit side of the same money: kind C is what SqlCreditoGeral adds up as acquired
    // credit, and idReceberAplicado ties the movement to the settlement just written.
    TMovimentoCredito credito;
    credito.id =
        fGeraID(QStringLiteral("pessoa_credito"), QStringLiteral("id"), QStringLiteral("seq_pessoa_credito_id"));
    credito.idPessoa = l.idPessoa;
    credito.tipo = 'C';
    credito.valor = valor;
    credito.idEmpresa = idEmpresa;
    credito.idReceberAplicado = idAplicado;
    GravaMovimentoCredito(aux, credito);
    tx.commit();
    // Given to the caller only after the commit, so an entry that failed never shows a receipt
    // number that was rolled back.
    l.idRecibo = idRecibo;
    l.numeroRecibo = numero;
    return {};
}

// The caller binds p, inicio and fim. DetalheCredito calls the same server function, so the
// movement grid and the totals rest on one reckoning.
QString TdmPessoaCompleto::SqlMovimentoCredito()
{
    return QStringLiteral("SELECT * FROM fn_consulta_movimento_pessoa_credito(:p, :inicio, :fim)");
}

// One row per person with movements in the period. Credits of 100 and 20 and a debit of 30 give
// 120 acquired, 30 used and a balance of 90. That balance covers the period only, not the whole
// account. Cancelled movements are left out, and the cast to a date keeps the whole last day
// inside BETWEEN, whatever the hour.
QString TdmPessoaCompleto::SqlCreditoGeral()
{
    return QStringLiteral(
        "SELECT p.id, p.pes_nome, sum(CASE WHEN c.pes_cre_tipo = 'C' THEN c.pes_cre_valor ELSE 0 END) AS aquisicao, "
        "sum(CASE WHEN c.pes_cre_tipo = 'D' THEN c.pes_cre_valor ELSE 0 END) AS utilizacao, sum(CASE WHEN "
        "c.pes_cre_tipo = 'C' THEN c.pes_cre_valor WHEN c.pes_cre_tipo = 'D' THEN -c.pes_cre_valor ELSE 0 END) AS "
        "saldo FROM pessoa_credito c JOIN pessoa p ON p.id = c.id_pessoa WHERE c.pes_cre_cancelado_data IS NULL AND "
        "c.pes_cre_data::date BETWEEN :inicio AND :fim GROUP BY p.id, p.pes_nome ORDER BY p.pes_nome");
}

// Totals an account by kind of movement up to `fim`. The rows are added up here, while the balance
// is the running one that the server function returns. `saldo` and `nome` are outputs and are
// reset first, so a person without movements gets zero, an empty name and an empty list.
QVector<TdmPessoaCompleto::TDetalheCredito> TdmPessoaCompleto::DetalheCredito(int idPessoa, const QDate &fim,
                                                                              Currency &saldo, QString &nome)
{
    // The letters of the account: P on account, $ at once, Q an on-account instalment paid off, H customer credit
    // (put in as a credit, used as a debit).
    const auto descricao = [](const QString &letra, bool credito) {
        if (letra == QLatin1String("P"))
            return QStringLiteral("VENDA À PRAZO");
        if (letra == QLatin1String("Q"))
            return QStringLiteral("QUITAÇÃO (à prazo)");
        if (letra == QLatin1String("H"))
            return credito ? QStringLiteral("INSERÇÃO DE CRÉDITO") : QStringLiteral("UTILIZAÇÃO DE CRÉDITO");
        // The cash sale is the fallback as well: any letter not named above ends here.
        return QStringLiteral("VENDA À VISTA");
    };
    QVector<TDetalheCredito> detalhe;
    // A letter's value added to its row of the detail (a debit enters negative).
    const auto InsereDetalhe = [&detalhe, &descricao](const QString &letra, bool credito, Currency v) {
        // Rows are grouped by wording and not by letter, so customer credit put in and customer
        // credit used stay apart although both have the letter H. Two on-account sales of 100 and
        // 50 make one row of -150. The rows keep the order in which each wording first appears.
        const QString d = descricao(letra, credito);
        for (TDetalheCredito &x : detalhe)
            if (x.descricao == d)
            {
                x.valor = dinheiro(x.valor + v);
                return;
            }
        detalhe.append({d, dinheiro(v)});
    };
    saldo = 0;
    nome.clear();
    // The start is set far back so that the whole account is taken in, whatever start date the
    // window shows; the totals then belong to the balance and not to the period.
    const TDBResult r = conn().exec(QStringLiteral("SELECT nomepessoa, tipocredito, credito, tipodebito, debito, saldo "
                                                   "FROM fn_consulta_movimento_pessoa_credito(:p, :inicio, :fim)"),
                                    {{QStringLiteral("p"), idPessoa},
                                     {QStringLiteral("inicio"), QDate(1899, 12, 31)},
                                     {QStringLiteral("fim"), fim}});
    for (int i = 0; i < r.rows.size(); ++i)
    {
        nome = r.text(i, QStringLiteral("nomepessoa"));
        const Currency credito = r.currency(i, QStringLiteral("credito"));
        const Currency debito = r.currency(i, QStringLiteral("debito"));
        // A row can carry a credit, a debit or both, so each side is tested on its own. A debit
        // enters negative, and a side at zero adds no line.
        if (credito > 0)
            InsereDetalhe(r.text(i, QStringLiteral("tipocredito")), true, credito);
        if (debito > 0)
            InsereDetalhe(r.text(i, QStringLiteral("tipodebito")), false, -debito);
    }
    // The balance runs from row to row, so the last one holds the final value. This depends on the
    // order in which the server function returns the rows.
    if (!r.isEmpty())
        saldo = dinheiro(r.currency(int(r.rows.size()) - 1, QStringLiteral("saldo")));
    return detalhe;
}

// ---- merge -------------------------------------------------------------------------------------------------

TRecusa TdmPessoaCompleto::exporta(const QString &tabela, int idOrigem, int idDestino, const QStringList &mensagens)
{
    // The caller supplies three messages in this order: origin missing, destination missing, both
    // the same. The last case is stopped because the merge would change nothing.
    if (idOrigem < 1)
        return recusa(mensagens[0]);
    if (idDestino < 1)
        return recusa(mensagens[1]);
    if (idOrigem == idDestino)
        return recusa(mensagens[2]);
    // One statement per referencing column, its names quoted by the server from the catalogue; a table with two
    // columns referring to the same table gets two.
    const TDBResult comandos = conn().exec(
        QStringLiteral("SELECT format('UPDATE %I.%I SET %I = :destino WHERE %I = :origem', nf.nspname, cf.relname, "
                       "a.attname, a.attname) AS comando "
                       "FROM pg_constraint c "
                       "JOIN pg_class cp ON cp.oid = c.confrelid JOIN pg_namespace np ON np.oid = cp.relnamespace "
                       "JOIN pg_class cf ON cf.oid = c.conrelid JOIN pg_namespace nf ON nf.oid = cf.relnamespace "
                       "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey) "
                       "WHERE c.contype = 'f' AND cp.relname = :tabela "
                       "ORDER BY np.nspname, cp.relname, nf.nspname, cf.relname, a.attname"),
        {{QStringLiteral("tabela"), tabela}});
    // All tables change together: if one update fails, for instance on a unique key the
    // destination already uses, every reference stays with the origin.
    TDBTransaction tx(conn());
    // A command reads like UPDATE public.receber SET id_pessoa = :destino WHERE id_pessoa =
    // :origem. As the list comes from the catalogue, a table that gains a foreign key later is
    // included without a change here. The origin's own row stays; ExcluiPessoaOrigem deletes a
    // person's.
    for (int i = 0; i < comandos.rows.size(); ++i)
        conn().exec(comandos.text(i, QStringLiteral("comando")),
                    {{QStringLiteral("destino"), idDestino}, {QStringLiteral("origem"), idOrigem}});
    tx.commit();
    return {};
}

// Moves each foreign key that refers to the origin person over to the destination. The columns of
// the two person rows themselves are not merged.
TRecusa TdmPessoaCompleto::ExportaMovimento(int idOrigem, int idDestino)
{
    return exporta(QStringLiteral("pessoa"), idOrigem, idDestino,
                   {QStringLiteral("Pessoa origem é obrigatório"), QStringLiteral("Pessoa destino é obrigatório"),
                    QStringLiteral("Pessoa origem é igual destino. Não é possivel continuar.")});
}

// The same move for two addresses: what referred to the origin address then refers to the
// destination one. It does not check that both belong to the same person.
TRecusa TdmPessoaCompleto::ExportaMovimentoEndereco(int idOrigem, int idDestino)
{
    return exporta(QStringLiteral("pessoa_endereco"), idOrigem, idDestino,
                   {QStringLiteral("Endereço origem é obrigatório"), QStringLiteral("Endereço destino é obrigatório"),
                    QStringLiteral("Endereço origem é igual destino, não é possivel continuar.")});
}

// The second half of a person merge, to be called after ExportaMovimento: a row that still refers
// to the origin under a restricting foreign key makes the delete fail. That error is passed on as
// an exception, not turned into a refusal. Without the permission it returns the same textless
// refusal as ExcluiEndereco.
TRecusa TdmPessoaCompleto::ExcluiPessoaOrigem(int idOrigem)
{
    if (!PermissaoConcedida(PERM_CADASTROS_PESSOA_EXCLUIR))
        return {QString(), QString(), true};
    TDBTransaction tx(conn());
    conn().exec(QStringLiteral("DELETE FROM pessoa WHERE id = :id"), {{QStringLiteral("id"), idOrigem}});
    tx.commit();
    return {};
}

// ---- lookup tables -----------------------------------------------------------------------------------------

namespace
{
// An item whose bd is 0 or NULL belongs to the system and may be neither renamed nor deleted. An
// id with no row answers false, so the caller goes on and its statement finds nothing to change.
bool itemDoSistema(TDBConnection &c, int idItem)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT COALESCE(bd, 0) AS bd FROM tabela_item WHERE id = :id"),
                               {{QStringLiteral("id"), idItem}});
    return !r.isEmpty() && r.integer(0, QStringLiteral("bd")) == 0;
}
} // namespace

// Describes the three levels of the property tree (group, subgroup, property), so that the search
// and the parent check can be written once for all. The group has no parent, and its last four
// texts are empty; callers must test for that before they build SQL with them. The entries are
// static, so the returned reference stays valid.
const TColunasPropriedade &TdmPessoaCompleto::ColunasPropriedade(TNivelPropriedade nivel)
{
    static const TColunasPropriedade grupo{QStringLiteral("propriedade_grupo"),
                                           QStringLiteral("seq_propriedade_grupo_id"),
                                           QStringLiteral("g"),
                                           QStringLiteral("prop_gru_descricao"),
                                           QStringLiteral("prop_gru_ativo"),
                                           {},
                                           {},
                                           {},
                                           {}};
    // The active column is called pes_pro_ativo here and in the property table, but prop_gru_ativo
    // in the group table, which is why each level names its own and its parent's.
    static const TColunasPropriedade subgrupo{QStringLiteral("propriedade_subgrupo"),
                                              QStringLiteral("seq_propriedade_subgrupo_id"),
                                              QStringLiteral("s"),
                                              QStringLiteral("prop_sub_descricao"),
                                              QStringLiteral("pes_pro_ativo"),
                                              QStringLiteral("id_propriedade_grupo"),
                                              QStringLiteral("propriedade_grupo"),
                                              QStringLiteral("prop_gru_descricao"),
                                              QStringLiteral("prop_gru_ativo")};
    static const TColunasPropriedade propriedade{QStringLiteral("propriedade"),
                                                 QStringLiteral("seq_propriedade_id"),
                                                 QStringLiteral("k"),
                                                 QStringLiteral("prop_descricao"),
                                                 QStringLiteral("pes_pro_ativo"),
                                                 QStringLiteral("id_propriedade_subgrupo"),
                                                 QStringLiteral("propriedade_subgrupo"),
                                                 QStringLiteral("prop_sub_descricao"),
                                                 QStringLiteral("pes_pro_ativo")};
    switch (nivel)
    {
    case TNivelPropriedade::Grupo: return grupo;
    case TNivelPropriedade::SubGrupo: return subgrupo;
    case TNivelPropriedade::Propriedade: break;
    }
    return propriedade;
}

// Builds the search text of one level and appends the matching parameter to `params`. With
// `sempre` the description is filtered even for a blank text; the pattern is then "%%", which
// matches any description that is not NULL. Without it, a blank text lists the whole level.
QString TdmPessoaCompleto::TextoBuscaPropriedade(TNivelPropriedade nivel, const QString &texto, bool sempre,
                                                 TDBParams &params)
{
    const TColunasPropriedade &c = ColunasPropriedade(nivel);
    const QString &a = c.alias;
    // For subgroups this gives SELECT s.*, x.prop_gru_descricao AS nome_pai FROM
    // propriedade_subgrupo s JOIN propriedade_grupo x ON x.id = s.id_propriedade_grupo WHERE 0 =
    // 0. The condition that is always true lets the filter be added with AND. Names come from the
    // fixed descriptions; the typed text goes in as a parameter.
    QString sql = c.colunaPai.isEmpty()
                      ? QStringLiteral("SELECT %1.* FROM %2 %1 WHERE 0 = 0").arg(a, c.tabela)
                      : QStringLiteral("SELECT %1.*, x.%2 AS nome_pai FROM %3 %1 JOIN %4 x ON x.id = %1.%5 WHERE 0 = 0")
                            .arg(a, c.nomePai, c.tabela, c.tabelaPai, c.colunaPai);
    if (sempre || !texto.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND %1.%2 ILIKE :texto").arg(a, c.colunaDescricao);
        params.append({QStringLiteral("texto"), QLatin1Char('%') + texto.trimmed() + QLatin1Char('%')});
    }
    return sql;
}

// True only when the parent row exists and is active. A group has no parent and answers false, so
// a caller must not ask for that level expecting approval.
bool TdmPessoaCompleto::PropriedadePaiAtiva(TNivelPropriedade nivel, int idPai)
{
    const TColunasPropriedade &c = ColunasPropriedade(nivel);
    if (c.tabelaPai.isEmpty())
        return false;
    return !conn()
                .exec(QStringLiteral("SELECT 1 FROM %1 WHERE id = :id AND %2").arg(c.tabelaPai, c.ativoPai),
                      {{QStringLiteral("id"), idPai}})
                .isEmpty();
}

// The active rows that can be chosen as the parent of an entry of `nivel`, as plain texts with the
// id first. A subgroup gets two columns, id and group; a property gets three, id, subgroup and its
// group. A group gets an empty list.
QVector<QStringList> TdmPessoaCompleto::PropriedadesPaiAtivas(TNivelPropriedade nivel)
{
    QString sql;
    if (nivel == TNivelPropriedade::SubGrupo)
        sql = QStringLiteral("SELECT id, prop_gru_descricao FROM propriedade_grupo WHERE prop_gru_ativo = true");
    else if (nivel == TNivelPropriedade::Propriedade)
        sql = QStringLiteral("SELECT s.id, s.prop_sub_descricao, g.prop_gru_descricao FROM propriedade_subgrupo s "
                             "JOIN propriedade_grupo g ON g.id = s.id_propriedade_grupo WHERE s.pes_pro_ativo = true");
    else
        return {};
    const TDBResult r = conn().exec(sql);
    QVector<QStringList> linhas;
    for (const auto &l : r.rows)
    {
        QStringList textos;
        for (const QVariant &v : l)
            textos << v.toString();
        linhas << textos;
    }
    return linhas;
}

// Adds a condition for each filter that is not blank and the parameter that goes with it, so the
// text and `params` must be used together. A code that is no number becomes 0 and finds nothing,
// as the ids listed are above zero.
QString TdmPessoaCompleto::TextoBuscaTabelas(const TFiltroTabela &f, TDBParams &params)
{
    QString sql = QStringLiteral("SELECT t.id, t.tab_nome, t.tab_tamanho_maximo, t.bd FROM tabela t WHERE t.id > 0");
    if (!f.codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND t.id = :codigo");
        params.append({QStringLiteral("codigo"), f.codigo.trimmed().toInt()});
    }
    if (!f.nome.trimmed().isEmpty())
    {
        // Both sides lose their accents and ILIKE ignores case, so "profissao" finds "PROFISSÃO",
        // at any place in the name.
        sql += QStringLiteral(" AND to_ascii(t.tab_nome, 'latin1') ILIKE to_ascii(:nome, 'latin1')");
        params.append({QStringLiteral("nome"), QLatin1Char('%') + f.nome.trimmed() + QLatin1Char('%')});
    }
    if (!f.tamanho.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND t.tab_tamanho_maximo = :tamanho");
        params.append({QStringLiteral("tamanho"), f.tamanho.trimmed().toInt()});
    }
    return sql;
}

bool TdmPessoaCompleto::NomeTabelaRepetido(const QString &nome, int id)
{
    // Names are compared as the register stores them: a saved name loses its accents and blanks around, while
    // the delivered ones keep theirs ("PROFISSÃO").
    const QString mesmoNome =
        QStringLiteral("upper(to_ascii(trim(tab_nome), 'latin1')) = upper(to_ascii(trim(:n), 'latin1'))");
    // A new table has no row of its own to leave out, so any equal name counts.
    if (id <= 0)
        return !conn()
                    .exec(QStringLiteral("SELECT 1 FROM tabela WHERE ") + mesmoNome, {{QStringLiteral("n"), nome}})
                    .isEmpty();
    // The last condition lets a table keep its name: when the stored name equals the one given, it
    // is false and nothing is reported, even if another table has the same name. IS DISTINCT FROM
    // is used because it also gives a definite answer when the stored name is NULL.
    return !conn()
                .exec(QStringLiteral("SELECT 1 FROM tabela WHERE ") + mesmoNome +
                          QStringLiteral(" AND id <> :id AND (SELECT tab_nome FROM tabela WHERE id = :id) IS "
                                         "DISTINCT FROM :n"),
                      {{QStringLiteral("n"), nome.trimmed()}, {QStringLiteral("id"), id}})
                .isEmpty();
}

bool TdmPessoaCompleto::TabelaTemItens(int idTabela)
{
    return !conn()
                .exec(QStringLiteral("SELECT 1 FROM tabela_item WHERE id_tabela = :t LIMIT 1"),
                      {{QStringLiteral("t"), idTabela}})
                .isEmpty();
}

QString TdmPessoaCompleto::SqlItensTabela()
{
    return QStringLiteral("SELECT id, id_tabela, tab_ite_nome, bd FROM tabela_item WHERE id_tabela = :t "
                          "ORDER BY tab_ite_nome");
}

// Adds an item to a lookup table when idItem is 0, or renames a stored one. The checks run in
// order: blank name, item of the system, name already used in that table. The new id reaches
// `idItem` only after the insert has gone through.
TRecusa TdmPessoaCompleto::GravaItemTabela(int idTabela, int &idItem, const QString &nome)
{
    const QString texto = semAcento(nome.trimmed());
    if (texto.isEmpty())
        return recusa(QStringLiteral("É obrigatório informar o nome do item!"), QStringLiteral("tab_ite_nome"));
    if (idItem > 0 && itemDoSistema(conn(), idItem))
        return recusa(QStringLiteral("Não permitido Alteração do Registro criado pelo sistema!"));
    // Compares the name without accents, the form about to be stored, with the other items of the
    // same table; upper and lower case count as different here. For a new item the id is 0 and
    // leaves nobody out.
    const TDBResult igual =
        conn().exec(QStringLiteral("SELECT 1 FROM tabela_item WHERE id_tabela = :t AND "
                                   "tab_ite_nome = :nome AND id <> :id"),
                    {{QStringLiteral("t"), idTabela}, {QStringLiteral("nome"), texto}, {QStringLiteral("id"), idItem}});
    if (!igual.isEmpty())
        return recusa(idItem > 0 ? QStringLiteral("Já existe um item cadastrado com esse nome ou código!")
                                 : QStringLiteral("Já existe um item cadastrado com esse nome!"),
                      QStringLiteral("tab_ite_nome"));
    if (idItem > 0)
    {
        conn().exec(QStringLiteral("UPDATE tabela_item SET tab_ite_nome = :nome WHERE id = :id"),
                    {{QStringLiteral("nome"), texto}, {QStringLiteral("id"), idItem}});
        return {};
    }
    const int id = fGeraID(QStringLiteral("tabela_item"), QStringLiteral("id"), QStringLiteral("seq_tabela_item_id"));
    conn().exec(QStringLiteral("INSERT INTO tabela_item (id, id_tabela, tab_ite_nome) VALUES (:id, :t, :nome)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("t"), idTabela}, {QStringLiteral("nome"), texto}});
    idItem = id;
    return {};
}

// Removes an item unless it belongs to the system or is in use. Use is not looked up beforehand:
// the foreign keys decide, so a table that starts to refer to items later is covered as well.
TRecusa TdmPessoaCompleto::ExcluiItemTabela(int idItem)
{
    if (itemDoSistema(conn(), idItem))
        return recusa(QStringLiteral("Não permitido Exclusão do Registro criado pelo sistema!"));
    try
    {
        TDBTransaction tx(conn());
        conn().exec(QStringLiteral("DELETE FROM tabela_item WHERE id = :id"), {{QStringLiteral("id"), idItem}});
        tx.commit();
    }
    catch (const EDatabaseError &e)
    {
        // Only the foreign key violation becomes a message to the user; other failures go on to
        // the caller as they are.
        if (!e.isForeignKeyViolation())
            throw;
        return recusa(QStringLiteral("Não é possível excluir o item da tabela, existem itens vinculados ao mesmo!"));
    }
    return {};
}

// ---- module life ----------------------------------------------------------------------------------------------

void RegistraModuloPessoas()
{
    // Copied before it is replaced, and captured by value because the new step runs long after
    // this function has returned. The earlier step is called first, so modules registered before
    // this one are created before it.
    auto anterior = EtapasInicio().criaModulosPosLogin;
    EtapasInicio().criaModulosPosLogin = [anterior] {
        if (anterior)
            anterior();
        // The step may run again after another login; a module that still exists is kept, and the
        // reports are not registered twice.
        if (!dmPessoaCompleto)
        {
            // The result needs no variable: DM owns the object, and its constructor puts it in the
            // global used below.
            new TdmPessoaCompleto(DM);
            // The reports are registered only when the report module exists by now. The report
            // object belongs to dmPessoaCompleto and lives as long as it does.
            if (DmRelatorios)
            {
                (new TRelatoriosPessoa(dmPessoaCompleto))->registra(DmRelatorios->store());
                EntregaModelosPessoa(*DmRelatorios);
            }
        }
    };
}

// ---- financial summary -----------------------------------------------------------------------------------------

namespace
{
// The person's live receivables that a sale payment line created, with the sale's company, its first seller
// and the payment type. Deleted receivables and reversed settlements are not money of the person.
const char *const kBase =
    "FROM receber r JOIN documento_parcela dp ON dp.id = r.id_documento_parcela JOIN documento d ON d.id = "
    "dp.id_documento LEFT JOIN empresa emp ON emp.id = d.id_empresa LEFT JOIN LATERAL (SELECT v.pes_nome FROM "
    "documento_atendimento da JOIN pessoa v ON v.id = da.id_pessoa_atendimento WHERE da.id_documento = d.id ORDER "
    "BY da.id LIMIT 1) ven ON true LEFT JOIN tipo_pagamento tp ON tp.id = r.id_tipo_pagamento ";
// The person filter shared by the summary queries; the alias r comes from kBase, and the caller
// binds :id.
const char *const kVivo = "r.id_pessoa = :id AND r.rec_exclusao IS NULL";
// The leading columns of the receivable lists. The aliases d, emp and ven exist only together with
// kBase; ven.pes_nome is NULL for a sale without a seller.
const char *const kColunas = "d.id AS id_documento, emp.emp_nome, ven.pes_nome AS vendedor, "
                             "d.doc_emissao_data_hora AS emissao";
// Turns a list query into its total, so the summary's figures come from the same rows as the lists
// and a changed filter affects both. The inner query must deliver a column called rec_valor. No
// rows give 0 and not NULL, which the additions in SqlResumoTotais depend on.
QString soma(const QString &sql)
{
    return QStringLiteral("(SELECT COALESCE(sum(q.rec_valor), 0) FROM (%1) q)").arg(sql);
}
} // namespace

// Receivables with a live settlement that reached an account statement, of a payment type other
// than :pg_carteira. The type is tested for NULL separately, because a comparison with NULL is
// never true and such rows would drop out.
QString TdmPessoaCompleto::SqlResumoAVista()
{
    return QStringLiteral("SELECT %1, r.rec_valor, tp.tip_pag_descricao %2 JOIN receber_aplicado a ON a.id_receber = "
                          "r.id AND a.rec_apl_data_exclusao IS NULL JOIN extrato x ON x.id = a.id_extrato WHERE %3 "
                          "AND (r.id_tipo_pagamento IS NULL OR r.id_tipo_pagamento <> :pg_carteira)")
        .arg(QLatin1String(kColunas), QLatin1String(kBase), QLatin1String(kVivo));
}
// Receivables of type :pg_carteira without a live settlement. One settlement is enough to take a
// receivable off this list, whatever its amount, and a reversed settlement does not count.
QString TdmPessoaCompleto::SqlResumoAbertas()
{
    return QStringLiteral(
               "SELECT %1, dp.seq_parcela, dp.doc_par_vencimento, r.rec_valor, tp.tip_pag_descricao %2 "
               "WHERE %3 AND r.id_tipo_pagamento = :pg_carteira AND NOT EXISTS (SELECT 1 FROM receber_aplicado a "
               "WHERE a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL)")
        .arg(QLatin1String(kColunas), QLatin1String(kBase), QLatin1String(kVivo));
}
// The counterpart of SqlResumoAbertas: the same payment type, but joined to the live settlement,
// which supplies the payment date.
QString TdmPessoaCompleto::SqlResumoQuitado()
{
    return QStringLiteral("SELECT %1, dp.seq_parcela, dp.doc_par_vencimento, a.rec_apl_data_quitacao AS pagamento, "
                          "r.rec_valor, tp.tip_pag_descricao %2 JOIN receber_aplicado a ON a.id_receber = r.id AND "
                          "a.rec_apl_data_exclusao IS NULL WHERE %3 AND r.id_tipo_pagamento = :pg_carteira")
        .arg(QLatin1String(kColunas), QLatin1String(kBase), QLatin1String(kVivo));
}
QString TdmPessoaCompleto::SqlResumoCheques(bool baixados)
{
    return QStringLiteral("SELECT c.id, x.id_conta_banco, emp.emp_nome, ven.pes_nome AS vendedor, c.che_emissao, "
                          "c.che_vencimento, c.che_banco, c.che_agencia, c.che_valor, r.rec_valor %1 JOIN "
                          "receber_aplicado a ON a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL JOIN extrato "
                          "x ON x.id = a.id_extrato JOIN cheque c ON c.id = x.id_cheque WHERE %2 AND "
                          "r.id_tipo_pagamento = :pg_cheque AND x.ext_conciliado IS %3NULL")
        .arg(QLatin1String(kBase), QLatin1String(kVivo), baixados ? QStringLiteral("NOT ") : QString());
}

// Five sums in one row, with three totals made from them. With 100 open, 50 in open cheques, 200
// settled, 30 in cleared cheques and 20 at once, received is 250, receivable 150 and the grand
// total 400. The order of the arguments must follow the numbered places. The caller binds :id,
// :pg_carteira and :pg_cheque.
QString TdmPessoaCompleto::SqlResumoTotais()
{
    return QStringLiteral("SELECT t.*, t.quitado + t.chqbaixado + t.avista AS totalrecebido, "
                          "t.aberta + t.chqaberto AS totalreceber, t.quitado + t.chqbaixado + "
                          "t.avista + t.aberta + t.chqaberto AS totalgeral FROM (SELECT %1 AS "
                          "aberta, %2 AS avista, %3 AS quitado, %4 AS chqbaixado, %5 AS "
                          "chqaberto) t")
        .arg(soma(SqlResumoAbertas()), soma(SqlResumoAVista()), soma(SqlResumoQuitado()), soma(SqlResumoCheques(true)),
             soma(SqlResumoCheques(false)));
}

// ---- merge window ----------------------------------------------------------------------------------------------

std::optional<TResumoPessoa> TdmPessoaCompleto::ResumoPessoa(int id)
{
    // The address is joined loosely, so a person without one is still found, with the address left
    // empty. Of several addresses, the one with the lowest id is shown.
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT p.id, p.pes_nome, p.pes_cpf, p.pes_cnpj, e.id AS id_endereco, CASE WHEN "
                                   "p.pes_tipo_pessoa = 'F' THEN 'FISICA' ELSE 'JURIDICA' END AS fisica_juridica, "
                                   "CASE WHEN p.pes_funcionario THEN 'FUNCIONARIO' ELSE '' END AS pes_func, CASE "
                                   "WHEN p.pes_fornecedor THEN 'FORNECEDOR' ELSE '' END AS pes_forn, CASE WHEN "
                                   "p.pes_vendedor THEN 'VENDEDOR' ELSE '' END AS pes_vendedor, e.pes_end_endereco "
                                   "|| ' nº ' || e.pes_end_numero || ', ' || e.pes_end_bairro AS desc_endereco FROM "
                                   "pessoa p LEFT JOIN pessoa_endereco e ON e.id_pessoa = p.id WHERE p.id = :id "
                                   "ORDER BY p.id, e.id LIMIT 1"),
                    {P("id", id)});
    if (r.isEmpty())
        return std::nullopt;
    TResumoPessoa resumo{r.integer(0, QStringLiteral("id")),
                         r.integer(0, QStringLiteral("id_endereco")),
                         r.text(0, QStringLiteral("pes_nome")),
                         r.text(0, QStringLiteral("pes_cpf")),
                         r.text(0, QStringLiteral("pes_cnpj")),
                         QString(),
                         QString()};
    QStringList tipo;
    // Joins the kinds that apply with single spaces: a natural person who is also a seller reads
    // "FISICA VENDEDOR". Roles the person does not have come as empty texts and are skipped, so no
    // double spaces arise.
    for (const char *coluna : {"fisica_juridica", "pes_func", "pes_forn", "pes_vendedor"})
        if (const QString t = r.text(0, QLatin1String(coluna)).trimmed(); !t.isEmpty())
            tipo << t;
    resumo.tipo = tipo.join(QLatin1Char(' '));
    resumo.endereco = r.text(0, QStringLiteral("desc_endereco"));
    return resumo;
}

// One line of text per address, for choosing between them: "( PRINCIPAL )  RUA A Nro: 10 Bairro:
// CENTRO". Missing parts show as ***, because joining a NULL would turn the whole line into NULL.
// The cast cuts the line at 120 characters.
QVector<TItemPessoa> TdmPessoaCompleto::EnderecosDaPessoa(int idPessoa)
{
    const TDBResult r = conn().exec(
        QStringLiteral(
            "SELECT e.id, CAST('( ' || COALESCE(t.tab_ite_nome, '***') || ' )  ' || "
            "COALESCE(e.pes_end_endereco, '***') || ' Nro: ' || COALESCE(e.pes_end_numero, '***') || "
            "' Bairro: ' || COALESCE(e.pes_end_bairro, '***') AS varchar(120)) AS descricao FROM pessoa_endereco e "
            "JOIN tabela_item t ON t.id = e.id_ti_tipo_endereco AND t.id_tabela = 2 "
            "WHERE e.id_pessoa = :p ORDER BY e.id"),
        {P("p", idPessoa)});
    QVector<TItemPessoa> enderecos;
    for (int i = 0; i < r.rows.size(); ++i)
        enderecos.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("descricao"))});
    return enderecos;
}

// ---- complete register -----------------------------------------------------------------------------------------

QString TdmPessoaCompleto::TextoBuscaPessoas(const QString &codigo, const QString &nome, TDBParams &params)
{
    // Starts with a condition that is always true, so each filter can be added with AND. With both
    // filters blank the text lists all persons and `params` stays as it was.
    QString sql = QStringLiteral("SELECT p.* FROM pessoa p WHERE 0 = 0");
    if (!codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND p.id = :codigo");
        // A text that is no number becomes 0, the value that marks a person not stored yet, so the
        // search comes back without rows instead of failing.
        params.append({QStringLiteral("codigo"), codigo.trimmed().toInt()});
    }
    if (!nome.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND to_ascii(p.pes_nome, 'latin1') ILIKE to_ascii(:nome, 'latin1')");
        params.append({QStringLiteral("nome"), QLatin1Char('%') + nome.trimmed() + QLatin1Char('%')});
    }
    return sql;
}

QString TdmPessoaCompleto::SqlPesquisaPessoa()
{
    return QStringLiteral("SELECT * FROM fn_pessoa_endereco(:chave, :texto, true)");
}

// The city and the state are joined loosely because an address may be stored without a city; the
// kind is joined strictly, which fits GravaEndereco refusing an address without one. An indicator
// other than 1 or 2, NULL included, shows as "Não Contribuinte".
QString TdmPessoaCompleto::SqlEnderecosPessoa()
{
    return QStringLiteral(
        "SELECT e.id, t.tab_ite_nome, e.pes_end_endereco, e.pes_end_numero, e.pes_end_bairro, e.pes_end_cep, "
        "c.cid_nome, u.uf_sigla, e.pes_end_complemento, e.pes_end_ponto_referencia, e.pes_end_fazenda_nome, "
        "e.pes_end_fazenda_ie, CASE e.pes_end_indicador_ie WHEN 1 THEN 'Contribuinte' WHEN 2 THEN 'Isento' ELSE "
        "'Não Contribuinte' END AS indicador_ie, e.pes_end_trab_nome_empresa, e.pes_end_trab_admissao, "
        "e.pes_end_trab_demissao, e.pes_end_trab_renda, e.pes_end_trab_cargo, e.pes_end_trab_setor, "
        "e.pes_end_ativo FROM pessoa_endereco e JOIN tabela_item t ON t.id = e.id_ti_tipo_endereco LEFT JOIN "
        "cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf WHERE e.id_pessoa = :p ORDER BY e.id");
}

// The kind is joined loosely, so a phone whose kind is not found is still listed, with an empty
// kind. The order by id matches leTelefones.
QString TdmPessoaCompleto::SqlTelefonesEndereco()
{
    return QStringLiteral(
        "SELECT f.id, f.pes_tel_principal, t.tab_ite_nome, f.pes_tel_ddd, f.pes_tel_telefone, f.pes_tel_ramal, "
        "f.pes_tel_contato FROM pessoa_telefone f LEFT JOIN tabela_item t ON t.id = f.id_ti_tipo_telefone WHERE "
        "f.id_pessoa_endereco = :e ORDER BY f.id");
}

QString TdmPessoaCompleto::SqlEmailsEndereco()
{
    return QStringLiteral(
        "SELECT m.id, m.pes_ema_envia_xml, t.tab_ite_nome, m.pes_ema_email, m.pes_ema_responsavel FROM "
        "pessoa_email m LEFT JOIN tabela_item t ON t.id = m.id_ti_departamento WHERE m.id_pessoa_endereco = :e "
        "ORDER BY m.id");
}

// Descending order puts the active limit above those switched off, and within each group they
// follow by id. The user is joined loosely because IncluiLimite stores NULL when no user id is
// known.
QString TdmPessoaCompleto::SqlLimitesPessoa()
{
    return QStringLiteral("SELECT l.id, l.id_pessoa, l.id_usuario, l.pes_lim_data_hora, "
                          "l.pes_lim_valor_limite, l.pes_lim_vencimento, l.pes_lim_ativo, u.usr_nome, "
                          "CASE WHEN l.pes_lim_ativo THEN 'Ativo' ELSE 'Desativado' END AS status "
                          "FROM pessoa_limite l LEFT JOIN usuario u ON u.id = l.id_usuario "
                          "WHERE l.id_pessoa = :p ORDER BY l.pes_lim_ativo DESC, l.id");
}

namespace
{
// Runs a query without parameters and turns it into combo items. The SELECT has to name its
// columns id and descricao, which is why the callers rename theirs.
QVector<TItemPessoa> Itens(TDBConnection &c, const QString &sql)
{
    const TDBResult r = c.exec(sql);
    QVector<TItemPessoa> itens;
    for (int i = 0; i < r.rows.size(); ++i)
        itens.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("descricao"))});
    return itens;
}
} // namespace

// Reads through DM->unConn directly and not through conn(), so an override set by
// IncluiPessoaComEndereco has no effect here. The items come in order of name, ready for a list.
QVector<TItemPessoa> TdmPessoaCompleto::ItensTabela(int idTabela)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id, tab_ite_nome FROM tabela_item WHERE id_tabela = "
                                                        ":t ORDER BY tab_ite_nome"),
                                         {{QStringLiteral("t"), idTabela}});
    QVector<TItemPessoa> itens;
    for (int i = 0; i < r.rows.size(); ++i)
        itens.append({r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("tab_ite_nome"))});
    return itens;
}

// A city without a state keeps its name: COALESCE gives "NAME - " where a NULL would wipe out the
// whole text. The text is cut at 105 characters, and cities of the same name are ordered by state.
QVector<TItemPessoa> TdmPessoaCompleto::Cidades()
{
    return Itens(*DM->unConn,
                 QStringLiteral("SELECT c.id, left(c.cid_nome || ' - ' || COALESCE(u.uf_sigla, ''), 105) AS descricao "
                                "FROM cidade c LEFT JOIN uf u ON u.id = c.id_uf ORDER BY c.cid_nome, u.uf_sigla"));
}

// Leaves out properties switched off, and those whose flag is NULL; Propriedades below lists them
// all.
QVector<TItemPessoa> TdmPessoaCompleto::PropriedadesAtivas()
{
    return Itens(*DM->unConn, QStringLiteral("SELECT id, prop_descricao AS descricao FROM propriedade WHERE "
                                             "pes_pro_ativo ORDER BY id"));
}

// Both flags are compared with a value, so a person whose seller or blocked flag is NULL does not
// appear.
QVector<TItemPessoa> TdmPessoaCompleto::VendedoresAtivos()
{
    return Itens(conn(), QStringLiteral("SELECT id, pes_nome AS descricao FROM pessoa WHERE pes_vendedor = true AND "
                                        "pes_bloqueado = false ORDER BY pes_nome"));
}

// Inactive properties are included, so that an animal stored with one can still show its name.
QVector<TItemPessoa> TdmPessoaCompleto::Propriedades()
{
    return Itens(conn(), QStringLiteral("SELECT id, prop_descricao AS descricao FROM propriedade"));
}

// The segments are the items of lookup table 5; the id chosen here is what gravaTrabalhoESegmento
// stores in id_ti_segmento.
QVector<TItemPessoa> TdmPessoaCompleto::Segmentos()
{
    return Itens(conn(), QStringLiteral("SELECT id, tab_ite_nome AS descricao FROM tabela_item WHERE id_tabela = 5 "
                                        "ORDER BY tab_ite_nome"));
}
