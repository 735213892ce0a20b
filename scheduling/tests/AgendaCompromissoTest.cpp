// The booking editor's data without its window: a customer's animals belong to that customer alone, the quick
// register writes each field to its column, and every save leaves the commit to a caller's transaction.
#include "scheduling/uAgendaCompromisso.h"

#include "testing/DMTeste.h"

#include <functional>

class AgendaCompromissoTest : public TTesteComDM
{
protected:
    // MARIA (9101) owns REX and has the address the bookings use. ANA (9103) starts without
    // animals, which makes her the wrong owner in one test and the owner of a new animal in
    // another.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        admin->execScript(QStringLiteral(
            "INSERT INTO pessoa (id, pes_nome) VALUES (9101, 'MARIA'), (9103, 'ANA');"
            "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES (9201, 9101, 2001);"
            "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9301, 'ANIMAIS');"
            "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9401, 9301, "
            "'CAO');"
            "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9501, 9401, 'POODLE'), "
            "(9502, 9401, 'BEAGLE');"
            "INSERT INTO pessoa_propriedade (id, id_pessoa, id_propriedade, pes_pro_nome) VALUES (9601, 9101, 9501, "
            "'REX');"));
    }
    // The saves under test run on this connection, while admin serves as the outside observer that
    // sees only committed data.
    TDBConnection &c() { return *dm->unConn; }
    // Everything the saves below may touch, as one text, seen from `conexao`.
    static QString estado(TDBConnection &conexao)
    {
        // The seeded data reads 9601:9101:REX|0. The inner coalesce keeps an animal without a name
        // in the list, since string_agg skips NULL, and the outer one keeps an empty table from
        // turning the whole text NULL. Bookings are only counted, so this notices one added or
        // removed but not one edited.
        return conexao
            .exec(QStringLiteral(
                "SELECT (SELECT coalesce(string_agg(id || ':' || id_pessoa || ':' || coalesce(pes_pro_nome, ''), ',' "
                "ORDER BY id), '') FROM pessoa_propriedade) || '|' || (SELECT count(*) FROM agenda) AS estado"))
            .text(0, "estado");
    }
};

TEST_F(AgendaCompromissoTest, AnAnimalIsReadAndDeletedOnlyThroughItsOwner)
{
    EXPECT_FALSE(LeAnimal(c(), 9103, 9601).has_value());
    // Deleting through the wrong owner raises no error and removes nothing, so a caller gets no
    // sign of it from an exception.
    ExcluiAnimal(c(), 9103, 9601);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id = 9601")), 1);

    const std::optional<TAnimalCadastro> rex = LeAnimal(c(), 9101, 9601);
    ASSERT_TRUE(rex.has_value());
    EXPECT_EQ(rex->nome, QStringLiteral("REX"));
    EXPECT_EQ(rex->propriedade, 9501);
    ExcluiAnimal(c(), 9101, 9601);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id = 9601")), 0);
}

TEST_F(AgendaCompromissoTest, TheQuickRegisterWritesEachFieldToItsColumn)
{
    TAnimalCadastro a;
    a.pessoa = 9101;
    a.propriedade = 9502;
    // The stored name is expected as BIDU, so the save trims the spaces around it. The other
    // fields all hold different values, so two columns written the wrong way round would show in
    // the joined text.
    a.nome = QStringLiteral("  BIDU ");
    a.data = QDate(2026, 3, 2);
    a.cor = QStringLiteral("PRETO");
    a.observacao = QStringLiteral("MORDE");
    a.ativo = false;
    a.nascimento = QDate(2020, 7, 15);
    a.porte = QStringLiteral("M");
    // GravaAnimal returns the new id and also writes it into a.id. That second effect is what lets
    // the next save of the same object find its row instead of inserting another.
    const int id = GravaAnimal(c(), a);
    ASSERT_GT(id, 0);
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa || '/' || id_propriedade || '/' || pes_pro_nome || '/' || "
                                   "pes_pro_data || '/' || pes_pro_cor_predominante || '/' || pes_pro_observacao || "
                                   "'/' || pes_pro_ativo || '/' || pes_pro_datanascimento || '/' || pes_pro_porte "
                                   "FROM pessoa_propriedade WHERE id = %1")
                        .arg(id)),
              QStringLiteral("9101/9502/BIDU/2026-03-02/PRETO/MORDE/false/2020-07-15/M"));

    // Saving it again edits the same row.
    a.nome = QStringLiteral("BIDU II");
    EXPECT_EQ(GravaAnimal(c(), a), id);
    // The two are REX from the seed and the one new animal; a repeated insert would make three.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id_pessoa = 9101")), 2);
    EXPECT_EQ(LeAnimal(c(), 9101, id)->nome, QStringLiteral("BIDU II"));
}

TEST_F(AgendaCompromissoTest, EachSaveInsideACallersTransactionIsUndoneByItsRollback)
{
    TCompromisso gravado;
    gravado.tipo = 13001;
    gravado.endereco = 9201;
    gravado.inicio = QDateTime(QDate(2026, 3, 3), QTime(10, 0));
    // Saved before the snapshot and outside a caller's transaction, so the booking is already part
    // of the starting text and the last case has something to delete.
    const int existente = GravaCompromisso(c(), gravado);
    const struct
    {
        const char *nome;
        std::function<void()> grava;
    } casos[] = {
        {"new animal",
         [this] {
             TAnimalCadastro a;
             a.pessoa = 9103;
             a.propriedade = 9501;
             a.nome = QStringLiteral("TOBY");
             GravaAnimal(c(), a);
         }},
        {"edited animal",
         [this] {
             // The optional is dereferenced without a check, which holds only because REX exists
             // when each case starts: the rollback after every case brings back the seeded
             // animals.
             TAnimalCadastro a = *LeAnimal(c(), 9101, 9601);
             a.nome = QStringLiteral("REX II");
             GravaAnimal(c(), a);
         }},
        {"deleted animal", [this] { ExcluiAnimal(c(), 9101, 9601); }},
        {"booking",
         [this] {
             TCompromisso k;
             k.tipo = 13001;
             k.endereco = 9201;
             k.inicio = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
             GravaCompromisso(c(), k);
         }},
        {"deleted booking", [this, existente] { ExcluiCompromisso(c(), existente); }},
    };
    // Taken through admin, so it holds committed data only: REX and one booking, 9601:9101:REX|1.
    const QString antes = estado(*admin);
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.nome);
        {
            // The block limits the transaction to one case, so the comparisons after it run with
            // the transaction already gone.
            TDBTransaction chamador(c());
            caso.grava();
            // Written inside the caller's transaction, unseen outside it until the caller commits.
            EXPECT_NE(estado(c()), antes);
            // A save that committed by itself would be visible to admin here, and the rollback
            // below could no longer take it back. The check before this one makes sure the case
            // wrote something at all, as otherwise the test would pass without proving anything.
            EXPECT_EQ(estado(*admin), antes);
            chamador.rollback();
        }
        // Both connections must be back at the starting text, which also gives the next case the
        // same ground to start from.
        EXPECT_EQ(estado(*admin), antes);
        EXPECT_EQ(estado(c()), antes);
    }
}
