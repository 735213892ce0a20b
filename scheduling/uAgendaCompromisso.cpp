/*
 * Reads and writes calendar appointments in the agenda table and answers the look-ups of the
 * booking editor. An appointment is loaded into a TCompromisso, edited by the caller and handed
 * back to be saved, with the AgendaCores helpers deciding the end, colour and state that are
 * stored. The look-ups are single queries that return rows ready for a list, and their ids fill
 * the matching fields of that struct. Each write runs in its own transaction and takes effect only
 * at its commit.
 */
#include "scheduling/uAgendaCompromisso.h"
#include "core/data/DBNovoId.h"

#include "core/uRotinas.h"
#include "scheduling/uAgendaCores.h"

// Null ids become 0 in the struct, so an appointment without a product has produto 0. State and
// stored colour stay as QVariant, which keeps null apart from 0.
std::optional<TCompromisso> LeCompromisso(TDBConnection &c, int id)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT id_ti_agenda, id_pessoa_atendimento, id_pessoa_endereco, "
                                              "id_pessoa_propriedade, id_produto, age_location, age_messagem, "
                                              "age_start_age, age_labelcolor, age_state, id_usuario "
                                              "FROM agenda WHERE id = :id"),
                               {{QStringLiteral("id"), id}});
    if (r.isEmpty())
        return std::nullopt;
    auto v = [&r](const char *coluna) { return r.value(0, QString::fromLatin1(coluna)); };
    TCompromisso k;
    k.id = id;
    k.tipo = v("id_ti_agenda").toInt();
    k.funcionario = v("id_pessoa_atendimento").toInt();
    k.endereco = v("id_pessoa_endereco").toInt();
    k.animal = v("id_pessoa_propriedade").toInt();
    k.produto = v("id_produto").toInt();
    k.descricao = v("age_location").toString();
    k.detalhes = v("age_messagem").toString();
    k.inicio = v("age_start_age").toDateTime();
    k.corGravada = v("age_labelcolor");
    // Without a positive stored value cor stays an invalid QColor, while corGravada still holds
    // exactly what the row had.
    if (!v("age_labelcolor").isNull() && v("age_labelcolor").toInt() > 0)
        k.cor = AgendaCores::CorDoValor(v("age_labelcolor").toInt());
    k.estado = v("age_state");
    // Stored state 2 marks the appointment as already executed; this flag later steers both the
    // colour and the state chosen in GravaCompromisso.
    k.jaExecutado = !v("age_state").isNull() && v("age_state").toInt() == 2;
    k.usuario = v("id_usuario").toInt();
    return k;
}

// Changes the caller's struct: a new row's id is set before the write and the state after the
// commit.
int GravaCompromisso(TDBConnection &c, TCompromisso &k)
{
    TDBTransaction t(c);
    // Should the write fail, k keeps this id. Saving again still works, because inserting depends
    // on the UPDATE finding no row and not on the id being 0.
    if (k.id <= 0)
        k.id = NovoId(c, QStringLiteral("agenda"));
    // End, colour and state are derived here, not taken as given: the end comes from the start
    // alone, so an end stored earlier is replaced on each save.
    const TDBParams p{{QStringLiteral("id"), k.id},
                      {QStringLiteral("tipo"), IdOuNulo(k.tipo)},
                      {QStringLiteral("func"), IdOuNulo(k.funcionario)},
                      {QStringLiteral("ende"), IdOuNulo(k.endereco)},
                      {QStringLiteral("animal"), IdOuNulo(k.animal)},
                      {QStringLiteral("prod"), IdOuNulo(k.produto)},
                      {QStringLiteral("loc"), fRemoveAcento(k.descricao)},
                      {QStringLiteral("msg"), fRemoveAcento(k.detalhes)},
                      {QStringLiteral("ini"), k.inicio},
                      {QStringLiteral("fim"), AgendaCores::FimDoCompromisso(k.inicio)},
                      {QStringLiteral("cor"), AgendaCores::CorAoGravar(k.jaExecutado, k.cor)},
                      {QStringLiteral("est"), AgendaCores::EstadoAoGravar(k.jaExecutado, k.estado)},
                      {QStringLiteral("usu"), IdOuNulo(k.usuario)}};
    // The reminder repeats the start and the resource repeats the type, so both follow when those
    // change. id_usuario is not in the list: an edit keeps the user stored when the row was
    // created.
    const TDBResult r = c.exec(QStringLiteral("UPDATE agenda SET id_ti_agenda = :tipo, id_pessoa_atendimento = :func, "
                                              "id_pessoa_endereco = :ende, id_pessoa_propriedade = :animal, "
                                              "id_produto = :prod, age_location = :loc, age_messagem = :msg, "
                                              "age_start_age = :ini, age_finish = :fim, age_reminderdate = :ini, "
                                              "age_options = 2, age_labelcolor = :cor, age_state = :est, "
                                              "age_resourceid = :tipo WHERE id = :id"),
                               p);
    // Covers a new appointment and also one deleted elsewhere while it was being edited, which is
    // written again under its old id.
    if (r.rowsAffected == 0)
        c.exec(QStringLiteral("INSERT INTO agenda (id, id_ti_agenda, id_pessoa_atendimento, id_pessoa_endereco, "
                              "id_pessoa_propriedade, id_produto, age_location, age_messagem, age_start_age, "
                              "age_finish, age_reminderdate, age_options, age_labelcolor, age_state, age_resourceid, "
                              "id_usuario) VALUES (:id, :tipo, :func, :ende, :animal, :prod, :loc, :msg, :ini, :fim, "
                              ":ini, 2, :cor, :est, :tipo, :usu)"),
               p);
    t.commit();
    // Brings the struct in line with the stored row. It waits for the commit so that a failed save
    // leaves the caller's state untouched.
    k.estado = AgendaCores::EstadoAoGravar(k.jaExecutado, k.estado);
    return k.id;
}

// An id that does not exist deletes nothing and raises no error.
void ExcluiCompromisso(TDBConnection &c, int id)
{
    TDBTransaction t(c);
    c.exec(QStringLiteral("DELETE FROM agenda WHERE id = :id"), {P("id", id)});
    t.commit();
}

void MudaEstadoCompromisso(TDBConnection &c, int id, int estado)
{
    TDBTransaction t(c);
    // The new colour depends on the stored one, so the row is locked from this read until the
    // update; otherwise a save in between could have its colour overwritten with one derived from
    // the old value.
    const TDBResult r = c.exec(QStringLiteral("SELECT age_labelcolor FROM agenda WHERE id = :id FOR UPDATE"),
                               {{QStringLiteral("id"), id}});
    if (r.isEmpty())
        return;
    c.exec(
        QStringLiteral("UPDATE agenda SET age_state = :e, age_labelcolor = :c WHERE id = :id"),
        {{QStringLiteral("id"), id},
         {QStringLiteral("e"), estado},
         {QStringLiteral("c"), AgendaCores::CorAoMudarEstado(estado, r.value(0, QStringLiteral("age_labelcolor")))}});
    t.commit();
}

// The inner join on the type drops agenda rows with no type or with one from another lookup table.
// The customer is reached through the address, so an event without an address gets an empty texto.
// There is no date filter.
TDBResult EventosAgenda(TDBConnection &c)
{
    return c.exec(QStringLiteral("SELECT a.*, CASE WHEN p.id IS NULL THEN '' ELSE 'Pessoa : ' || p.pes_nome END AS "
                                 "texto, pp.pes_pro_nome AS animal, pr.pro_descricao AS servico FROM agenda a "
                                 "JOIN tabela_item ti ON ti.id = a.id_ti_agenda AND ti.id_tabela = 13 "
                                 "LEFT JOIN pessoa_endereco pe ON pe.id = a.id_pessoa_endereco "
                                 "LEFT JOIN pessoa p ON p.id = pe.id_pessoa "
                                 "LEFT JOIN pessoa_propriedade pp ON pp.id = a.id_pessoa_propriedade "
                                 "LEFT JOIN produto pr ON pr.id = a.id_produto ORDER BY a.age_start_age, a.id"));
}

// Uses the same lookup table as EventosAgenda, so an appointment saved with one of these types
// shows up in the calendar.
TDBResult TiposCompromisso(TDBConnection &c)
{
    return c.exec(
        QStringLiteral("SELECT id, tab_ite_nome AS nome FROM tabela_item WHERE id_tabela = 13 ORDER BY tab_ite_nome"));
}

TDBResult FuncionariosAgenda(TDBConnection &c)
{
    return c.exec(QStringLiteral("SELECT id, pes_nome AS nome FROM pessoa WHERE pes_funcionario ORDER BY pes_nome"));
}

// Concatenating null yields null in SQL, so without coalesce an animal lacking a colour would lose
// its whole caption; with it, Rex without a colour reads "Rex - ".
TDBResult AnimaisDoCliente(TDBConnection &c, int pessoa)
{
    return c.exec(
        QStringLiteral("SELECT id, coalesce(pes_pro_nome, '') || ' - ' || coalesce(pes_pro_cor_predominante, '') "
                       "AS nome FROM pessoa_propriedade WHERE id_pessoa = :p ORDER BY pes_pro_nome, id"),
        {P("p", pessoa)});
}

// Searching by person returns one row per address, searching by address a single row, and a person
// without an address is not found. IS NOT TRUE lets a null blocked flag through, which a plain NOT
// would reject.
TDBResult LocalizaClienteAgenda(TDBConnection &c, int id, bool porEndereco)
{
    // Only one of two fixed column names is put into the text; the id itself is bound.
    return c.exec(QStringLiteral("SELECT p.id, p.pes_nome, p.pes_cnpj, p.pes_cpf, p.pes_tipo_pessoa, pe.id AS "
                                 "id_endereco FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa = p.id "
                                 "WHERE %1 = :v AND p.pes_bloqueado IS NOT TRUE ORDER BY p.id, pe.id")
                      .arg(porEndereco ? QStringLiteral("pe.id") : QStringLiteral("p.id")),
                  {P("v", id)});
}

// The period test sits in the join, so a null or zero period rules the product out, and DISTINCT
// folds a product with several matching produto_dado rows into one. Both sides are trimmed because
// stored codes may carry padding. Several products can still match, lowest id first.
TDBResult LocalizaPacoteAgenda(TDBConnection &c, const QString &codigo)
{
    return c.exec(QStringLiteral("SELECT DISTINCT p.id, p.pro_codigo, p.pro_descricao FROM produto p "
                                 "JOIN produto_dado pd ON pd.id_produto = p.id AND pd.pro_dad_periodicidade_dias > 0 "
                                 "WHERE trim(p.pro_codigo) = :c OR trim(p.pro_cean) = :c ORDER BY p.id"),
                  {P("c", codigo.trimmed())});
}

QString CodigoProduto(TDBConnection &c, int produto)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT pro_codigo FROM produto WHERE id = :id"), {P("id", produto)});
    return r.isEmpty() ? QString() : r.text(0, "pro_codigo").trimmed();
}

TDBResult PropriedadesAnimal(TDBConnection &c)
{
    return c.exec(QStringLiteral("SELECT id, prop_descricao AS nome FROM propriedade ORDER BY id"));
}

// The person is part of the condition, so an id belonging to someone else's animal gives nullopt,
// just like a missing one. That match is also why id and pessoa can be copied from the arguments.
std::optional<TAnimalCadastro> LeAnimal(TDBConnection &c, int pessoa, int id)
{
    const TDBResult r = c.exec(QStringLiteral("SELECT id_propriedade, pes_pro_nome, pes_pro_data, "
                                              "pes_pro_cor_predominante, pes_pro_observacao, pes_pro_ativo, "
                                              "pes_pro_datanascimento, pes_pro_porte "
                                              "FROM pessoa_propriedade WHERE id = :id AND id_pessoa = :p"),
                               {P("id", id), P("p", pessoa)});
    if (r.isEmpty())
        return std::nullopt;
    TAnimalCadastro a;
    a.id = id;
    a.pessoa = pessoa;
    a.propriedade = r.integer(0, "id_propriedade");
    a.nome = r.text(0, "pes_pro_nome");
    a.data = r.value(0, "pes_pro_data").toDate();
    a.cor = r.text(0, "pes_pro_cor_predominante");
    a.observacao = r.text(0, "pes_pro_observacao");
    a.ativo = r.boolean(0, "pes_pro_ativo");
    a.nascimento = r.value(0, "pes_pro_datanascimento").toDate();
    a.porte = r.text(0, "pes_pro_porte");
    return a;
}
