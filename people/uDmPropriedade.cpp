// uDmPropriedade: the animals and breeds the schedule writes.
#include "people/uDmPropriedade.h"

#include "core/data/DBConnection.h"
#include "core/data/DBNovoId.h"

// Writes animals to pessoa_propriedade and fills the breed tables an import relies on, all on the
// connection the caller passes in. Saving and deleting a single animal open a transaction or
// savepoint of their own. The import functions open none, so their caller decides what is
// committed together. An import needs PreparaRacasImportacao to supply the breeds before
// GravaAnimalImportado writes animals that refer to them.
int GravaAnimal(TDBConnection &c, TAnimalCadastro &a)
{
    TDBTransaction t(c);
    // A new animal gets a bare row first, and the UPDATE below then fills in the rest. New and
    // existing animals thus share one list of columns.
    if (a.id <= 0)
    {
        a.id = NovoId(c, QStringLiteral("pessoa_propriedade"));
        c.exec(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade) "
                              "VALUES (:id, :p, :prop)"),
               {P("id", a.id), P("p", a.pessoa), P("prop", a.propriedade)});
    }
    // id_pessoa is not among the updated columns: an existing animal stays with its owner even if
    // a.pessoa holds another person.
    c.exec(QStringLiteral("UPDATE pessoa_propriedade SET id_propriedade = :prop, pes_pro_nome = :n, pes_pro_data = :d, "
                          "pes_pro_cor_predominante = :c, pes_pro_observacao = :o, pes_pro_ativo = :a, "
                          "pes_pro_datanascimento = :dn, pes_pro_porte = :po WHERE id = :id"),
           {P("id", a.id), P("prop", a.propriedade), P("n", a.nome.trimmed()), P("d", a.data), P("c", a.cor),
            P("o", a.observacao), P("a", a.ativo), P("dn", a.nascimento), P("po", a.porte)});
    t.commit();
    return a.id;
}

void ExcluiAnimal(TDBConnection &c, int pessoa, int id)
{
    TDBTransaction t(c, TDBTransaction::Savepoint);
    // Both the animal and its owner must match. With another person's id nothing is deleted and no
    // error is raised.
    c.exec(QStringLiteral("DELETE FROM pessoa_propriedade WHERE id = :id AND id_pessoa = :p"),
           {P("id", id), P("p", pessoa)});
    t.commit();
}

int GravaAnimalImportado(TDBConnection &c, const TAnimalImportado &a)
{
    const int animal = NovoId(c, QStringLiteral("pessoa_propriedade"));
    c.exec(QStringLiteral("INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, "
                          "pes_pro_nome, pes_pro_data, pes_pro_cor_predominante, pes_pro_observacao, "
                          "pes_pro_ativo, bd, pes_pro_datanascimento, pes_pro_porte) VALUES (:id, :p, "
                          ":r, :n, :d, '', :o, true, 1, :dn, :po)"),
           {P("id", animal), P("p", a.pessoa), P("r", a.propriedade), P("n", a.nome), P("d", a.data),
            P("o", a.observacao), P("dn", a.nascimento), P("po", a.porte)});
    return animal;
}

void ExcluiTodosAnimais(TDBConnection &c)
{
    c.exec(QStringLiteral("DELETE FROM pessoa_propriedade"));
}

// Fills each level of the register only where it is missing, from the group down to the breeds,
// because each level refers to the one above.
void PreparaRacasImportacao(TDBConnection &c, bool haLinhas, const QVector<TRacaImportada> &racas)
{
    if (c.exec(QStringLiteral("SELECT 1 FROM propriedade_grupo LIMIT 1")).isEmpty())
        c.exec(QStringLiteral("INSERT INTO propriedade_grupo (id, prop_gru_descricao, prop_gru_ativo, bd) VALUES "
                              "(1, 'ANIMAIS', true, 1)"));
    if (c.exec(QStringLiteral("SELECT 1 FROM propriedade_subgrupo LIMIT 1")).isEmpty())
        c.exec(QStringLiteral("INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao, "
                              "pes_pro_ativo, bd) VALUES (1, 1, 'CACHORRO', true, 1), (2, 1, 'GATO', true, 1)"));
    // Any breed besides number 1 means the register is already in use, and the import's breeds are
    // then not added.
    if (!haLinhas || !c.exec(QStringLiteral("SELECT 1 FROM propriedade WHERE id <> 1 LIMIT 1")).isEmpty())
        return;
    // Breed 1 may already be there from the installation; ON CONFLICT then keeps that row as it
    // is.
    c.exec(QString::fromUtf8("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao, pes_pro_ativo, "
                             "bd) VALUES (1, 1, 'SEM RAÇA DEFINIDA', true, 1) ON CONFLICT (id) DO NOTHING"));
    for (const TRacaImportada &r : racas)
    {
        // The lookup also finds breeds added earlier in this loop. "POODLE" and " POODLE " in the
        // list therefore give one row, whereas "Poodle" would give a second, as the comparison
        // heeds case.
        const QString raca = r.descricao.trimmed();
        if (raca.isEmpty() ||
            !c.exec(QStringLiteral("SELECT 1 FROM propriedade WHERE prop_descricao = :d"), {P("d", raca)}).isEmpty())
            continue;
        // Subgroups 2 (GATO) and 1 (CACHORRO) are the ids inserted above, so both places have to
        // agree.
        c.exec(QStringLiteral("INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao, pes_pro_ativo, "
                              "bd) VALUES (:id, :s, :d, true, 1)"),
               {P("id", NovoId(c, QStringLiteral("propriedade"))), P("s", r.gato ? 2 : 1), P("d", raca)});
    }
}
