// People data module: duplicates, seller link, animals, row lock, limits, addresses, quick insert, credit entry,
// merge and lookup items, on the installed schema.
#include "people/unDmPessoaCompleto.h"

#include "core/unDmRelatorios.h"
#include "reports/ReportEngine.h"

#include "people/tests/TestePessoas.h"
#include "testing/RespostaAutomatica.h"

#include <QElapsedTimer>

// Calls the people module through its public methods and then reads the stored rows back with SQL,
// so that a test judges what was written as well as what was answered. A broken rule comes back as
// a TRecusa with a message and a field, while a database error arrives as an EDatabaseError. The
// fixture supplies people, addresses and triggers that make writes fail, and LancamentoCreditoTest
// adds a cashbox and a receipt counter for the credit entries. Several tests run a table of cases
// over the same rows, so in some of them the order of the cases counts.
class DmPessoaCompletoTest : public TTestePessoas
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        preparaPessoas();
    }
    // Saves a person through GravaPessoa and returns the id which that call puts into the
    // structure. Without the second argument the CPF is a null string, meaning no document at all,
    // which the module tells apart from an empty one when a person is edited. A refusal is
    // reported with EXPECT, so the calling test goes on.
    int novaPessoa(const QString &nome, const QString &cpf = QString())
    {
        TPessoa p;
        p.nome = nome;
        p.cpf = cpf;
        const TRecusa r = pessoas->GravaPessoa(p);
        EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
        return p.id;
    }
    // Stores an address with one principal phone and no e-mail, which is why the tests expect one
    // phone for each address made here. The id is filled in by GravaEndereco.
    int novoEndereco(int idPessoa)
    {
        TEnderecoPessoa e;
        e.idPessoa = idPessoa;
        e.idTipo = 2001;
        e.endereco = QStringLiteral("RUA A");
        QVector<TEmail> emails;
        // The leading 0 marks a phone that is not stored yet. The two empty places before the flag
        // are the extension and the contact, and the closing true makes it the principal phone.
        QVector<TTelefone> fones{{0, 9001, QStringLiteral("11"), QStringLiteral("3333-4444"), {}, {}, true}};
        EXPECT_FALSE(pessoas->GravaEndereco(e, emails, fones).recusado());
        return e.id;
    }
    // A trigger that makes every insert into `tabela` fail, as a broken write would.
    void falhaAoInserir(const QString &tabela)
    {
        // The trigger fires on updates too, which the failed merge relies on, since a merge
        // rewrites existing rows. The table name is put into the SQL as it comes, so a name that
        // needs quotes must be passed with them. The function has one fixed name, so a second
        // table can be broken only after removeFalha has run for the first.
        admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                         "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste "
                                         "BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION falha_teste();")
                              .arg(tabela));
    }
    void removeFalha(const QString &tabela)
    {
        // The trigger has to go first, because PostgreSQL refuses to drop a function that a
        // trigger still depends on.
        admin->execScript(QStringLiteral("DROP TRIGGER falha_teste ON %1; DROP FUNCTION falha_teste();").arg(tabela));
    }
};

// ---- persons ---------------------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, RepeatedNameIsAcceptedOnlyWithADocumentNoOtherPersonHas)
{
    novaPessoa(QStringLiteral("ANA"));
    novaPessoa(QStringLiteral("BRUNO"), QStringLiteral("52998224725"));
    // The cases build on each other, so their order matters. The second ANA with a new CPF and the
    // ANA with a CNPJ are really saved, and the case "that CNPJ again" is refused only because the
    // one before it stored that number. The third ANA is refused although the CPF belongs to
    // BRUNO: the name and the document are each in use, by different people.
    const struct
    {
        const char *caso;
        const char *nome;
        const char *cpf;
        const char *cnpj;
        const char *mensagem; // empty: saved
        const char *campo;
    } casos[] = {
        {"second ANA without documents", "ANA", "", "", "Já existe uma Pessoa cadastrada com este Nome.!", "pes_nome"},
        {"second ANA with a new CPF", "ANA", "11144477735", "", "", ""},
        {"third ANA with BRUNO's CPF", "ANA", "52998224725", "",
         "Já existe uma Pessoa cadastrada com este Nome e C.P.F.!", "pes_cpf"},
        {"ANA with a CNPJ of nobody", "ANA", "", "11222333000181", "", ""},
        {"ANA with that CNPJ again", "ANA", "", "11222333000181",
         "Já existe uma Pessoa cadastrada com este Nome e C.N.P.J.!", "pes_cnpj"},
        {"a name differing by a trailing blank is a new name", "ANA ", "", "", "", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        const int antes = conta(QStringLiteral("SELECT count(*) FROM pessoa"));
        TPessoa p;
        p.nome = QString::fromUtf8(c.nome);
        p.cpf = QString::fromUtf8(c.cpf);
        p.cnpj = QString::fromUtf8(c.cnpj);
        const TRecusa r = pessoas->GravaPessoa(p);
        EXPECT_EQ(r.mensagem.toStdString(), c.mensagem);
        EXPECT_EQ(r.campo.toStdString(), c.campo);
        // An empty expected message starts with the terminating zero, so the condition is false
        // and one more row is expected. With a message the count must stay as it was, which shows
        // that a refusal writes nothing.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa")), antes + (*c.mensagem ? 0 : 1));
    }
}

TEST_F(DmPessoaCompletoTest, EditedPersonIsCheckedOnlyWhenItsNameChanges)
{
    // CARLA owns the CPF that DIANA is given below. The first save of DIANA leaves her name alone,
    // so the duplicate check does not run and the shared CPF is accepted. The second save changes
    // the name to one in use, and now the same CPF leads to a refusal.
    novaPessoa(QStringLiteral("CARLA"), QStringLiteral("52998224725"));
    const int id = novaPessoa(QStringLiteral("DIANA"));
    TPessoa p = *pessoas->CarregaPessoa(id);
    p.cpf = QStringLiteral("52998224725"); // another person's CPF, but the name is the same
    EXPECT_FALSE(pessoas->GravaPessoa(p).recusado());
    p.nome = QStringLiteral("CARLA  "); // trimmed when editing
    const TRecusa r = pessoas->GravaPessoa(p);
    EXPECT_EQ(r.mensagem, QStringLiteral("Já existe uma Pessoa cadastrada com este Nome e C.P.F.!"));
    // For an edited person the refusal points at the name, although a new person with the same
    // message is sent to pes_cpf.
    EXPECT_EQ(r.campo, QStringLiteral("pes_nome"));
    // The CPF was stored by the first save, but the refused one must not have touched the name.
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(id)), QStringLiteral("DIANA"));
}

// An edited person taking a name in use without a document: a cleared document (empty, not missing) is told in
// the register's other wording; a missing one as for a new person.
TEST_F(DmPessoaCompletoTest, EditedPersonWithAClearedDocumentHearsTheOtherWording)
{
    novaPessoa(QStringLiteral("ELISA"));
    const int id = novaPessoa(QStringLiteral("FABIO"));
    const struct
    {
        const char *caso;
        // A null QString and an empty one compare equal in Qt, so the difference between these
        // cases is visible only through isNull. Turning one into the other on the way to
        // GravaPessoa would change which wording comes back.
        QString cpf, cnpj;
        const char *mensagem;
    } casos[] = {
        {"no document at all", QString(), QString(), "Já existe uma Pessoa cadastrada com este Nome.!"},
        {"a cleared CPF", QStringLiteral(""), QString(), "Já existe uma Pessoa cadastradacom este Nome.!"},
        {"a cleared CNPJ", QString(), QStringLiteral(""), "Já existe uma Pessoa cadastradacom este Nome.!"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        // Each case loads the person again. The refused saves leave FABIO in the table, so every
        // round starts from the stored name and changes it to ELISA, which is what sets off the
        // check.
        TPessoa p = *pessoas->CarregaPessoa(id);
        p.nome = QStringLiteral("ELISA");
        p.cpf = c.cpf;
        p.cnpj = c.cnpj;
        const TRecusa r = pessoas->GravaPessoa(p);
        EXPECT_EQ(r.mensagem.toStdString(), c.mensagem);
        EXPECT_EQ(r.campo, QStringLiteral("pes_nome"));
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(id)), QStringLiteral("FABIO"));
}

TEST_F(DmPessoaCompletoTest, SellerLinkNaturalPersonAndAnimalsAreWrittenWithThePerson)
{
    const int vendedor = novaPessoa(QStringLiteral("VENDEDOR UM"));
    // Breed 1 is delivered with the installation.
    TPessoa p;
    p.nome = QStringLiteral("ÉRICA");
    p.idVendedor = vendedor;
    p.fisica.nomeMae = QStringLiteral("MÃE");
    // The animal has id 0 because it is new, and it refers to breed 1. No date is given for it,
    // yet the row is expected with today's date further down.
    p.animais = {{0, 1, QStringLiteral("REX"), {}, {}, {}, {}, true, {}}};
    ASSERT_FALSE(pessoas->GravaPessoa(p).recusado());
    ASSERT_GT(p.id, 0);
    // The register stores names without accents: ÉRICA becomes ERICA, and the mother's name MÃE
    // becomes MAE in the check below.
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE id = %1").arg(p.id)), QStringLiteral("ERICA"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo WHERE id_pessoa_titular = %1 AND "
                                   "id_pessoa_vinculo = %2 AND id_ti_tipo_vinculo_pessoa = 15100")
                        .arg(p.id)
                        .arg(vendedor)),
              1);
    // The count above looks for the right link; this one over the whole table shows that no second
    // link was written beside it.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo")), 1);
    // The nationality was not set in the test, so BRASILEIRA is what the save supplies when none
    // is given.
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_fis_nacionalidade || '/' || pes_fis_nome_mae FROM pessoa_fisica "
                                   "WHERE id_pessoa = %1")
                        .arg(p.id)),
              QStringLiteral("BRASILEIRA/MAE"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade WHERE id_pessoa = %1 AND pes_pro_ativo "
                                   "AND pes_pro_data = CURRENT_DATE")
                        .arg(p.id)),
              1);

    // Saving again keeps one link, moves it to another seller, and clearing the seller removes it.
    const int outro = novaPessoa(QStringLiteral("VENDEDOR DOIS"));
    p.idVendedor = outro;
    ASSERT_FALSE(pessoas->GravaPessoa(p).recusado());
    // The aggregate runs over the whole table, so a result of a single id without a comma proves
    // two things at once: the link now points at the other seller, and the old one is gone.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_pessoa_vinculo::text, ',') FROM pessoa_vinculo")),
              QString::number(outro));
    // Seller 0 means no seller. Saving it must delete the link row and not store a link to a
    // person 0.
    p.idVendedor = 0;
    ASSERT_FALSE(pessoas->GravaPessoa(p).recusado());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo")), 0);
}

TEST_F(DmPessoaCompletoTest, FailureWritingTheAnimalsLeavesNoRowOfThatSave)
{
    // The seller is saved before the failure is set up and before the people are counted, so
    // pessoasAntes already includes him and the failed save must leave exactly that number.
    const int vendedor = novaPessoa(QStringLiteral("VENDEDOR"));
    const int pessoasAntes = conta(QStringLiteral("SELECT count(*) FROM pessoa"));
    falhaAoInserir(QStringLiteral("pessoa_propriedade"));
    // Breed 1 is delivered with the installation.
    TPessoa p;
    p.nome = QStringLiteral("FABIO");
    p.idVendedor = vendedor;
    p.animais = {{0, 1, QStringLiteral("TOTO"), {}, {}, {}, {}, true, {}}};
    try
    {
        pessoas->GravaPessoa(p);
        // FAIL returns from the test function, so the checks below are reached only after the
        // exception was caught.
        FAIL() << "the injected failure did not reach the caller";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falha injetada"))) << e.message().toStdString();
    }
    // The id in the structure must stay 0 with the rows rolled back. An id left over from the lost
    // insert would make the second save of the same p look like the edit of a person who is not in
    // the table.
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa")), pessoasAntes);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_vinculo")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_fisica f JOIN pessoa p ON p.id = f.id_pessoa "
                                   "WHERE p.pes_nome = 'FABIO'")),
              0);
    // A transaction left open after the error would swallow the saves that follow on the same
    // connection, so the module must have closed it by the time the exception reaches the caller.
    EXPECT_FALSE(dm->unConn->inTransaction());
    removeFalha(QStringLiteral("pessoa_propriedade"));
    EXPECT_FALSE(pessoas->GravaPessoa(p).recusado()); // what was typed saves once the fault is gone
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_propriedade")), 1);
}

// A second connection locks the person's row and the save must give up at once instead of waiting.
// The lock is released only after the save has returned, in the same thread, so a save that waited
// would never see it go.
TEST_F(DmPessoaCompletoTest, PersonHeldByAnotherConnectionFailsAtOnceWithTheServersText)
{
    const int id = novaPessoa(QStringLiteral("GUSTAVO"));
    auto outra = TestConnection(QStringLiteral("outra estacao"));
    outra->startTransaction();
    outra->exec(QStringLiteral("SELECT id FROM pessoa WHERE id = %1 FOR UPDATE").arg(id));
    // Reading works while the row is locked, because in PostgreSQL a plain SELECT does not wait
    // for a row lock. Only the save runs into it.
    TPessoa p = *pessoas->CarregaPessoa(id);
    p.fantasia = QStringLiteral("GUGA");
    QElapsedTimer relogio;
    relogio.start();
    try
    {
        pessoas->GravaPessoa(p);
        FAIL() << "the held row was written";
    }
    catch (const EDatabaseError &e)
    {
        EXPECT_TRUE(e.isLockNotAvailable()) << e.sqlState().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
    }
    // The margin of two seconds separates an immediate refusal from one that came out of a waiting
    // time.
    EXPECT_LT(relogio.elapsed(), 2000);
    outra->rollback();
    // The same structure is saved again after the release, which shows that the failed attempt
    // left both the connection and p usable.
    EXPECT_FALSE(pessoas->GravaPessoa(p).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_fantasia FROM pessoa WHERE id = %1").arg(id)), QStringLiteral("GUGA"));
}

// ---- limits ----------------------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, NewLimitIsTheOnlyActiveOne)
{
    const int id = novaPessoa(QStringLiteral("HELENA"));
    // The two active limits are written directly, because IncluiLimite would never leave such a
    // state behind: it switches the earlier limits off.
    admin->exec(QStringLiteral("INSERT INTO pessoa_limite (id, id_pessoa, pes_lim_valor_limite, pes_lim_ativo) VALUES "
                               "(901, %1, 100, true), (902, %1, 200, true)")
                    .arg(id));
    TPessoa p = *pessoas->CarregaPessoa(id);
    p.fantasia = QStringLiteral("LENA");
    EXPECT_EQ(pessoas->GravaPessoa(p).mensagem,
              QStringLiteral("Existe mais de um limite ativo, o cadastro não será salvo, favor verificar."));
    // The new limit replaces both active ones without deleting them. Three rows remain for the
    // person, and only the one of 500,00, entered by user 1, is still active, so the person can be
    // saved again.
    ASSERT_FALSE(pessoas->IncluiLimite(id, Currency(500), QDate::currentDate().addDays(30)).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(pes_lim_valor_limite::text || ':' || id_usuario, ',') FROM "
                                   "pessoa_limite WHERE pes_lim_ativo")),
              QStringLiteral("500.00:1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_limite WHERE id_pessoa = %1").arg(id)), 3);
    EXPECT_FALSE(pessoas->GravaPessoa(p).recusado());
    // The toggle writes at once and may make a second limit active, which the next save refuses.
    pessoas->AlternaLimite(901);
    // The new limit had switched 901 off. Toggling it turns it on again beside the 500,00, which
    // makes two.
    EXPECT_EQ(pessoas->LimitesAtivos(id), 2);
    EXPECT_TRUE(pessoas->GravaPessoa(p).recusado());
}

TEST_F(DmPessoaCompletoTest, LimitRefusals)
{
    const int id = novaPessoa(QStringLiteral("IGOR"));
    const QDate hoje = QDate::currentDate();
    // The cases stand on both sides of each border. An amount must be above 0, so 0 and -5 are
    // refused alike. The due date may be today but not yesterday, although the message speaks of
    // future dates. Only the last case is stored, which gives the single row counted at the end.
    const struct
    {
        const char *caso;
        int valor;
        QDate vencimento;
        const char *mensagem;
    } casos[] = {
        {"due yesterday", 100, hoje.addDays(-1), "Data Inválida! Apenas datas futuras podem ser inseridas."},
        {"amount 0", 0, hoje.addDays(1), "O valor mínimo de limite deve ser maior que 0!"},
        {"negative amount", -5, hoje.addDays(1), "O valor mínimo de limite deve ser maior que 0!"},
        {"due today", 100, hoje, ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(pessoas->IncluiLimite(id, c.valor, c.vencimento).mensagem.toStdString(), c.mensagem);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_limite")), 1);
}

TEST_F(DmPessoaCompletoTest, OpenBalanceCountsLiveReceivablesLessLiveSettlements)
{
    const int id = novaPessoa(QStringLiteral("JOANA"));
    // Without any receivable the sum must come back as 0, not as a null amount.
    EXPECT_EQ(pessoas->ValorEmAberto(id), Currency(0));
    // Receivable 1 is worth 100 and its live settlement covers 80 paid plus 20 of discount, so
    // nothing of it is open. Receivable 2 keeps its whole 250, because its settlement carries an
    // exclusion date and no longer counts. Receivable 3 is itself excluded, so its 999 are left
    // out. The open balance is 0 + 250 = 250.
    admin->execScript(
        QStringLiteral(
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (1, 1, 1, "
            "1, "
            "now());"
            "INSERT INTO extrato (id, id_conta_banco, id_tipo_pagamento, id_caixa) VALUES (1, 1, 1, 1);"
            "INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor) VALUES "
            "(1, 1, %1, 101, 100), (2, 1, %1, 101, 250), (3, 1, %1, 101, 999);"
            "UPDATE receber SET rec_exclusao = now() WHERE id = 3;"
            "INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, rec_apl_valor_capital_pago, "
            "rec_apl_valor_desconto_cap, rec_apl_data_exclusao) VALUES (1, 1, 101, 1, 80, 20, NULL), "
            "(2, 2, 101, 1, 250, 0, now());")
            .arg(id));
    EXPECT_EQ(pessoas->ValorEmAberto(id), Currency(250));
}

// ---- addresses -------------------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, AddressKeepsTheCepDigitsWithItsPhonesAndEmails)
{
    const int id = novaPessoa(QStringLiteral("KARINA"));
    TEnderecoPessoa e;
    e.idPessoa = id;
    e.idTipo = 2001;
    // Only the digits are stored, so 12.345-678 must be found in the table as 12345678.
    e.cep = QStringLiteral("12.345-678");
    QVector<TEmail> emails{{0, 8001, QStringLiteral("k@x.com"), {}, true}};
    QVector<TTelefone> fones{{0, 9003, QStringLiteral("11"), QStringLiteral("99999-1111"), {}, {}, false}};
    ASSERT_FALSE(pessoas->GravaEndereco(e, emails, fones).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_cep FROM pessoa_endereco WHERE id = %1").arg(e.id)),
              QStringLiteral("12345678"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_email WHERE id_pessoa_endereco = %1").arg(e.id)), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_telefone WHERE id_pessoa_endereco = %1").arg(e.id)), 1);
    // The inner join finds a row only if the address also points at an existing natural-person
    // row, so the save has to fill id_pessoa_fisica besides id_pessoa.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco e JOIN pessoa_fisica f ON f.id = "
                                   "e.id_pessoa_fisica WHERE e.id = %1")
                        .arg(e.id)),
              1);
}

// The address editor reads back what the save wrote: the address, its work columns, e-mails and phones.
TEST_F(DmPessoaCompletoTest, StoredAddressIsReadBackWithItsWorkEmailsAndPhones)
{
    const int id = novaPessoa(QStringLiteral("LARISSA"));
    TEnderecoPessoa e;
    e.idPessoa = id;
    e.idTipo = 2001;
    e.endereco = QStringLiteral("RUA DAS FLORES");
    e.numero = QStringLiteral("12");
    e.bairro = QStringLiteral("CENTRO");
    e.cep = QStringLiteral("79000-000");
    e.indicadorIE = 2;
    QVector<TEmail> emails{{0, 8001, QStringLiteral("l@x.com"), QStringLiteral("LARA"), true},
                           {0, 8001, QStringLiteral("m@x.com"), {}, false}};
    QVector<TTelefone> fones{
        {0, 9003, QStringLiteral("67"), QStringLiteral("99999-2222"), QStringLiteral("3"), QStringLiteral("ZE"), true}};
    // The dismissal date is left null on purpose. It must be read back as an invalid date and not
    // as some default day.
    const TClienteRapido::Trabalho trabalho{
        QStringLiteral("COOPERATIVA"), QStringLiteral("CAIXA"), QStringLiteral("FRENTE"), QDate(2021, 4, 5), QDate(),
        Currency::fromText("2345.67")};
    // The work data is an optional fourth argument, handed over by address; the other address
    // tests leave it out.
    ASSERT_FALSE(pessoas->GravaEndereco(e, emails, fones, &trabalho).recusado());

    // Only the two ids are set before loading, so each value compared below must have come from
    // the database and cannot be left over from e.
    TEnderecoPessoa lido;
    lido.id = e.id;
    lido.idPessoa = id;
    TClienteRapido::Trabalho t;
    QVector<TEmail> m;
    QVector<TTelefone> f;
    pessoas->CarregaEndereco(lido, t, m, f);
    EXPECT_EQ(lido.idTipo, 2001);
    EXPECT_EQ(lido.endereco, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(lido.numero, QStringLiteral("12"));
    EXPECT_EQ(lido.bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(lido.cep, QStringLiteral("79000000")) << "the save keeps the digits alone";
    EXPECT_EQ(lido.indicadorIE, 2);
    EXPECT_EQ(t.empresa, QStringLiteral("COOPERATIVA"));
    EXPECT_EQ(t.cargo, QStringLiteral("CAIXA"));
    EXPECT_EQ(t.admissao, QDate(2021, 4, 5));
    EXPECT_FALSE(t.demissao.isValid());
    EXPECT_EQ(t.renda, Currency::fromText("2345.67"));
    // The two e-mails have to come back in the order in which they were written, because the
    // checks go by position and the XML flag differs between them.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].email, QStringLiteral("l@x.com"));
    EXPECT_EQ(m[0].responsavel, QStringLiteral("LARA"));
    EXPECT_TRUE(m[0].enviaXml);
    EXPECT_EQ(m[1].email, QStringLiteral("m@x.com"));
    EXPECT_FALSE(m[1].enviaXml);
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].telefone, QStringLiteral("99999-2222"));
    EXPECT_EQ(f[0].ramal, QStringLiteral("3"));
    EXPECT_EQ(f[0].contato, QStringLiteral("ZE"));
    EXPECT_TRUE(f[0].principal);
}

TEST_F(DmPessoaCompletoTest, AddressRefusals)
{
    const int id = novaPessoa(QStringLiteral("LUCAS"));
    // The rule joins two fields. When the farm IE is filled, the indicator must be 1, the SIM of
    // the message, so 2 and 9 are refused. When it is empty, the indicator does not matter, which
    // the last case shows with 2. The address type is required in any case.
    const struct
    {
        const char *caso;
        int tipo;
        const char *ie;
        int indicador;
        const char *mensagem;
    } casos[] = {
        {"no address type", 0, "", 9, "O tipo de Endereço não foi informado!"},
        {"farm IE with the indicator ISENTO", 2001, "123456789", 2,
         "Marcar \"SIM\" no campo \"Contribui ICMS\" quando informar IE no Cadastro de Fazenda!"},
        {"farm IE with the indicator not a contributor", 2001, "123456789", 9,
         "Marcar \"SIM\" no campo \"Contribui ICMS\" quando informar IE no Cadastro de Fazenda!"},
        {"farm IE with SIM", 2001, "123456789", 1, ""},
        {"no farm IE, any indicator", 2001, "", 2, ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        TEnderecoPessoa e;
        e.idPessoa = id;
        e.idTipo = c.tipo;
        e.fazendaIE = QString::fromUtf8(c.ie);
        e.indicadorIE = c.indicador;
        QVector<TEmail> m;
        QVector<TTelefone> t;
        EXPECT_EQ(pessoas->GravaEndereco(e, m, t).mensagem.toStdString(), c.mensagem);
        // The id must be set exactly when no message is expected: *c.mensagem is 0 for an empty
        // text. A refused address therefore keeps id 0 and would still count as new.
        EXPECT_EQ(e.id > 0, *c.mensagem == 0);
    }
}

// One phone with an unknown type must bring down the whole save, the address and a valid e-mail
// included. The error comes from the database, so it arrives as an exception and not as a refusal.
TEST_F(DmPessoaCompletoTest, AddressWithAFailingPhoneIsNotWrittenAtAll)
{
    const int id = novaPessoa(QStringLiteral("MARIA"));
    const int antes = conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco"));
    TEnderecoPessoa e;
    e.idPessoa = id;
    e.idTipo = 2001;
    QVector<TEmail> m{{0, 8001, QStringLiteral("m@x.com"), {}, false}};
    QVector<TTelefone> t{{0, 424242, {}, QStringLiteral("1234"), {}, {}, false}}; // no such phone type
    EXPECT_THROW(pessoas->GravaEndereco(e, m, t), EDatabaseError);
    // The structures are checked along with the tables. An id kept in e or in the e-mail list
    // after the rollback would refer to a row that does not exist, and a corrected save would then
    // try to update it.
    EXPECT_EQ(e.id, 0);
    EXPECT_EQ(m[0].id, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco")), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_email")), 0);
}

TEST_F(DmPessoaCompletoTest, AddressUsedByASaleStaysWithItsPhones)
{
    const int id = novaPessoa(QStringLiteral("NINA"));
    const int end = novoEndereco(id);
    // A sale document refers to the address from now on, which is what blocks the deletion.
    admin->exec(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) "
                               "VALUES (77, 1, 1, %1, 1)")
                    .arg(end));
    EXPECT_EQ(pessoas->ExcluiEndereco(end).mensagem,
              QStringLiteral("Este Endereço não pode ser excluído devido a possuir vínculos com outros registros. "
                             "Apenas a alteração é permitida!"));
    // The refusal has to leave the address complete. Its phone must still be there, so no part of
    // a deletion may remain when the address itself cannot go.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_telefone WHERE id_pessoa_endereco = %1").arg(end)), 1);
    EXPECT_FALSE(dm->unConn->inTransaction());

    // The second address has a phone but no document, so its phone does not stand in the way of
    // deleting it.
    const int livre = novoEndereco(id);
    EXPECT_FALSE(pessoas->ExcluiEndereco(livre).recusado());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_endereco WHERE id = %1").arg(livre)), 0);
    // An address in use can still be switched off. It was stored as active, so one toggle makes it
    // false.
    pessoas->AlternaEndereco(end);
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_end_ativo FROM pessoa_endereco WHERE id = %1").arg(end)),
              QStringLiteral("false"));
}

TEST_F(DmPessoaCompletoTest, PersonWithAnAddressOnAnNfeIsNotDeleted)
{
    const int id = novaPessoa(QStringLiteral("EMITIDA"));
    novoEndereco(id); // the first address is free; the NF-e uses the second
    const int usado = novoEndereco(id);
    // The person can be deleted while neither address is used. This makes sure that the refusal
    // below comes from the NF-e and from nothing else.
    EXPECT_FALSE(pessoas->PodeExcluirPessoa(id).recusado());
    // With session_replication_role set to replica PostgreSQL does not fire the ordinary triggers,
    // foreign-key checks included, so the nfe row can be written without the records it would
    // otherwise need. The setting lasts for the session, hence the way back to origin at the end
    // of the script.
    admin->execScript(QStringLiteral("SET session_replication_role = replica; INSERT INTO nfe (id, versao, id_chave, "
                                     "id_empresa, entsai, id_pessoa_endereco) VALUES (88, '4.00', 'NFe1', 1, 'S', %1); "
                                     "SET session_replication_role = origin;")
                          .arg(usado));
    EXPECT_EQ(pessoas->PodeExcluirPessoa(id).mensagem,
              QStringLiteral("Não é possível excluir esta pessoa, existe uma ou mais referência desta pessoa na tabela "
                             "NFE!"));
    EXPECT_FALSE(pessoas->PodeExcluirPessoa(novaPessoa(QStringLiteral("OUTRA"))).recusado());
}

// ---- quick customer insert -------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, DocumentCheck)
{
    // The length of the cleaned text picks the check: 11 characters are tested as a CPF, 14 as a
    // CNPJ, and ten pass without a test. For 529982247 the check digits work out as 2 and 5, so
    // the ending 25 is accepted and 26 is not. Letters in a CNPJ are turned to upper case before
    // they are compared.
    const struct
    {
        const char *caso;
        const char *texto;
        const char *mensagem;
        const char *normalizado;
    } casos[] = {
        {"blank", "  ", "O campo C.P.F./C.N.P.J. é obrigatório!", ""},
        {"valid CPF with its mask", "529.982.247-25", "", "52998224725"},
        {"CPF with a wrong check digit", "529.982.247-26", "C.P.F. Inválido!", "52998224726"},
        {"ten digits are neither checked nor looked up", "5299822472", "", "5299822472"},
        {"valid CNPJ", "11.222.333/0001-81", "", "11222333000181"},
        {"CNPJ with a wrong check digit", "11.222.333/0001-82", "C.N.P.J. Inválido!", "11222333000182"},
        // The example of the alphanumeric CNPJ published by the Receita Federal.
        {"alphanumeric CNPJ in lower case", "12.abc.345/01de-35", "", "12ABC34501DE35"},
        {"alphanumeric CNPJ with a wrong check digit", "12ABC34501DE36", "C.N.P.J. Inválido!", "12ABC34501DE36"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        QString doc;
        // The cleaned document is handed out through the second argument even when the number is
        // refused, so 529.982.247-26 still gives 52998224726. The function is static and needs no
        // person or open form.
        EXPECT_EQ(TdmPessoaCompleto::ValidaDocumento(QString::fromUtf8(c.texto), &doc).mensagem.toStdString(),
                  c.mensagem);
        // For the blank input only the message is checked, not what the output text holds.
        if (*c.normalizado)
        {
            EXPECT_EQ(doc.toStdString(), c.normalizado);
        }
    }
}

TEST_F(DmPessoaCompletoTest, QuickInsertWritesThreePhonesAndALaterUseUpdatesThem)
{
    // A CPF nobody has still gives a usable customer: the id is 0 for a new person, and the type
    // is already set to F.
    TClienteRapido c = pessoas->BuscaClientePorDocumento(QStringLiteral("52998224725"));
    EXPECT_EQ(c.pessoa.id, 0);
    EXPECT_EQ(c.pessoa.tipo, QStringLiteral("F"));
    c.pessoa.nome = QStringLiteral("OTÁVIO");
    c.fixo = {0, QStringLiteral("11"), QStringLiteral("3333-4444"), {}};
    c.celular1 = {0, QStringLiteral("11"), QStringLiteral("99999-1111"), {}};
    // The second mobile has no area code, which must not keep it from being stored.
    c.celular2 = {0, QString(), QStringLiteral("99999-2222"), {}};
    ASSERT_FALSE(pessoas->GravaClienteRapido(c).recusado());
    ASSERT_GT(c.pessoa.id, 0);
    ASSERT_GT(c.endereco.id, 0);
    // Sorting by id shows the phones in the order of writing. The fixed phone gets type 9001 and
    // is the principal one; both mobiles get type 9003 and are not.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_ti_tipo_telefone || ':' || pes_tel_telefone || ':' || "
                                   "pes_tel_principal, ',' ORDER BY id) FROM pessoa_telefone WHERE "
                                   "id_pessoa_endereco = %1")
                        .arg(c.endereco.id)),
              QStringLiteral("9001:3333-4444:true,9003:99999-1111:false,9003:99999-2222:false"));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_ti_tipo_endereco || '/' || id_pessoa FROM pessoa_endereco WHERE id = %1")
                        .arg(c.endereco.id)),
              QStringLiteral("2001/%1").arg(c.pessoa.id));
    // The test never fills in an e-mail, yet one row for department 8001 is expected with the
    // address.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_email WHERE id_ti_departamento = 8001 AND "
                                   "id_pessoa_endereco = %1")
                        .arg(c.endereco.id)),
              1);

    // The same CPF loads the customer; a new RG is written, the cleared mobile deleted, and the same ids returned.
    TClienteRapido d = pessoas->BuscaClientePorDocumento(QStringLiteral("52998224725"));
    EXPECT_EQ(d.pessoa.id, c.pessoa.id);
    EXPECT_EQ(d.pessoa.nome, QStringLiteral("OTAVIO"));
    EXPECT_EQ(d.endereco.id, c.endereco.id);
    EXPECT_EQ(d.fixo.telefone, QStringLiteral("3333-4444"));
    EXPECT_EQ(d.celular2.telefone, QStringLiteral("99999-2222"));
    d.pessoa.rg = QStringLiteral("123456");
    // d came from the database and carries the ids of its rows. Emptying the number of a stored
    // phone therefore means deleting that row, not leaving it alone.
    d.celular2.telefone.clear();
    ASSERT_FALSE(pessoas->GravaClienteRapido(d).recusado());
    EXPECT_EQ(d.pessoa.id, c.pessoa.id);
    EXPECT_EQ(d.endereco.id, c.endereco.id);
    // Saving the loaded customer must update the person found by the CPF. A second row with this
    // CPF would mean that the id was lost between the search and the save.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cpf = '52998224725'")), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_rg FROM pessoa WHERE id = %1").arg(c.pessoa.id)),
              QStringLiteral("123456"));
    // There is only one address in this test, so the whole table can be read. The other two phones
    // must have survived the update with their old numbers.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(pes_tel_telefone, ',' ORDER BY id) FROM pessoa_telefone")),
              QStringLiteral("3333-4444,99999-1111"));
}

TEST_F(DmPessoaCompletoTest, QuickInsertRefusesARepeatedNameWithoutDocument)
{
    novaPessoa(QStringLiteral("PAULO"));
    // The ten digits are too few to be looked up, so the call serves to get a blank customer. The
    // CPF is then cleared, which leaves the name as the only thing that can collide.
    TClienteRapido c = pessoas->BuscaClientePorDocumento(QStringLiteral("5299822472"));
    c.pessoa.cpf.clear();
    c.pessoa.nome = QStringLiteral("PAULO");
    const TRecusa r = pessoas->GravaClienteRapido(c);
    EXPECT_EQ(r.mensagem, QStringLiteral("Já existe uma Pessoa cadastrada com este Nome.!"));
    EXPECT_EQ(r.campo, QStringLiteral("pes_nome"));
    // An empty name is refused with a message of its own, not with the one about repeated names.
    c.pessoa.nome.clear();
    EXPECT_EQ(pessoas->GravaClienteRapido(c).mensagem, QStringLiteral("É obrigatório informar o Nome da Pessoa!"));
}

// ---- customer credit -------------------------------------------------------------------------------------------

class LancamentoCreditoTest : public DmPessoaCompletoTest
{
protected:
    // Prepares a cashbox opened two days ago and a receipt counter standing at 40, so the first
    // credit of a test must get number 41. The counter is inserted only where it is missing and
    // then updated in either case, so it starts at 40 whatever the installation delivered.
    void SetUp() override
    {
        DmPessoaCompletoTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function. Without
        // this check the lines below would go on and use a connection that may not have been set
        // up.
        if (IsSkipped() || HasFatalFailure())
            return;
        admin->execScript(QStringLiteral(
            "INSERT INTO caixa (id, id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora) VALUES (5, 1, 1, "
            "1, "
            "CURRENT_DATE - 2);"
            "INSERT INTO tipo_operacao_numero (id, id_tipo_operacao, id_empresa, tip_ope_num_sequencia) SELECT 35001, "
            "35, 1, 0 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 35 AND "
            "id_empresa = 1);"
            "UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 40 WHERE id_tipo_operacao = 35 AND id_empresa = "
            "1;"));
        cliente = novaPessoa(QStringLiteral("QUITERIA"));
    }
    // Fills in an entry for the fixture's customer, dated today, without storing it. A test can
    // change single fields before passing it to LancaCredito, which adds the receipt's id and
    // number to the same structure.
    TdmPessoaCompleto::TLancamentoCredito lancamento(Currency valor = 50)
    {
        TdmPessoaCompleto::TLancamentoCredito l;
        l.idPessoa = cliente;
        l.idCaixa = 5;
        l.valor = valor;
        l.data = QDate::currentDate();
        l.observacao = QStringLiteral("HAVER");
        return l;
    }
    int cliente = 0;
};

TEST_F(LancamentoCreditoTest, EntryWritesTheFiveRowsWithTheNextReceiptNumber)
{
    auto l = lancamento();
    ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
    // The counter stood at 40 and the entry takes the next number, 40 + 1.
    EXPECT_EQ(l.numeroRecibo, 41);
    EXPECT_EQ(valor(QStringLiteral("SELECT rec_numero || '/' || (rec_data = CURRENT_DATE) FROM recibo WHERE id = %1")
                        .arg(l.idRecibo)),
              QStringLiteral("41/true"));
    // The inner joins lead from the receivable through its settlement to the cash movement and to
    // the credit row, so a missing row or a wrong link gives no result at all. Read in order, the
    // text says: receivable of 50.00, payment type 1, instalment 1, cash movement C of 50.00 in
    // cashbox 5, settled with 50.00, both sides on the same receipt, credit row C of 50.00.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "SELECT r.rec_valor || '/' || r.id_tipo_pagamento || '/' || r.rec_seq_parcela || '/' || "
                  "e.ext_tipo_movimento || '/' || e.ext_valor || '/' || e.id_caixa || '/' || "
                  "a.rec_apl_valor_capital_pago || '/' || (a.id_recibo = e.id_recibo) || '/' || c.pes_cre_tipo || "
                  "'/' || c.pes_cre_valor FROM receber r JOIN receber_aplicado a ON a.id_receber = r.id JOIN extrato "
                  "e ON e.id = a.id_extrato JOIN pessoa_credito c ON c.id_receber_aplicado = a.id WHERE r.id_pessoa = "
                  "%1 AND e.id_recibo = %2")
                  .arg(cliente)
                  .arg(l.idRecibo)),
        QStringLiteral("50.00/1/1/C/50.00/5/50.00/true/C/50.00"));
    EXPECT_EQ(pessoas->ValorEmAberto(cliente), Currency(0)); // settled in full at once
    // A second entry for the same customer is possible because the first one left nothing open. It
    // moves the counter on to 42.
    auto segundo = lancamento(10);
    ASSERT_FALSE(pessoas->LancaCredito(segundo).recusado());
    EXPECT_EQ(segundo.numeroRecibo, 42);
}

TEST_F(LancamentoCreditoTest, Refusals)
{
    // One open cent is enough to block a new credit. The message says that open receivables must
    // be settled first.
    admin->exec(QStringLiteral("INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, rec_valor) VALUES "
                               "(700, 1, %1, 101, 0.01)")
                    .arg(cliente));
    auto l = lancamento();
    EXPECT_EQ(pessoas->LancaCredito(l).mensagem,
              QStringLiteral("Cliente possui Contas a Receber em aberto.\r Favor quitar as abertas antes de incluir "
                             "novo haver!"));
    // The receivable is removed again, otherwise each case below would be refused for it and never
    // reach the rule it is meant to show.
    admin->exec(QStringLiteral("DELETE FROM receber"));
    // Each case breaks one thing and leaves the rest valid. The cashbox was opened two days ago,
    // so an entry dated three days back falls one day before the opening.
    const struct
    {
        const char *caso;
        int caixa;
        int valor;
        int dias;
        const char *mensagem;
    } casos[] = {
        {"no cashbox", 0, 50, 0, "Informações obrigatórias não informadas. Favor verificar!"},
        {"amount 0", 5, 0, 0, "Informações obrigatórias não informadas. Favor verificar!"},
        {"before the cashbox opened", 5, 50, -3, "Data de lançamento menor que a data de abertura do caixa."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        auto x = lancamento(c.valor);
        x.idCaixa = c.caixa;
        x.data = QDate::currentDate().addDays(c.dias);
        EXPECT_EQ(pessoas->LancaCredito(x).mensagem.toStdString(), c.mensagem);
    }
    // No refused entry may leave a receipt, so the check covers the open receivable as well as the
    // three cases.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM recibo")), 0);
}

TEST_F(LancamentoCreditoTest, FailureAtTheThirdRowLeavesNothingAndGivesTheNumberBack)
{
    falhaAoInserir(QStringLiteral("extrato"));
    auto l = lancamento();
    EXPECT_THROW(pessoas->LancaCredito(l), EDatabaseError);
    // The credit entry works on the auxiliary connection, so it is there that no transaction may
    // stay open.
    EXPECT_FALSE(dm->unConnAux->inTransaction());
    // The five tables of one entry are checked one by one, among them those written before the
    // failure at extrato. Rows found in any of them would mean that the entry does not run in a
    // single transaction.
    for (const char *tabela : {"recibo", "receber", "extrato", "receber_aplicado", "pessoa_credito"})
    {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(tabela))), 0);
    }
    removeFalha(QStringLiteral("extrato"));
    auto outro = lancamento();
    ASSERT_FALSE(pessoas->LancaCredito(outro).recusado());
    // The failed entry had already taken number 41. It is given out again because the counter is
    // raised in the same transaction and goes back with it, so the receipts have no gap.
    EXPECT_EQ(outro.numeroRecibo, 41);
}

// ---- merge -----------------------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, MergeRewritesEveryReferencingColumn)
{
    const int a = novaPessoa(QStringLiteral("ROBERTO A"));
    const int b = novaPessoa(QStringLiteral("ROBERTO B"));
    const int end = novoEndereco(a);
    // The table is created during the test, so the merge can find it only by asking the database
    // which columns refer to pessoa; a fixed list of tables would miss it. It has two such
    // columns, and one of them cascades on delete. A reference that the merge forgot there would
    // take its row along when the origin is deleted.
    admin->execScript(
        QStringLiteral("CREATE TABLE teste_dupla (id integer PRIMARY KEY, id_cliente integer REFERENCES pessoa (id), "
                       "id_avalista integer REFERENCES pessoa (id) ON DELETE CASCADE);"
                       "INSERT INTO teste_dupla VALUES (1, %1, %1), (2, %2, %1);"
                       "INSERT INTO pessoa_limite (id, id_pessoa, pes_lim_ativo) VALUES (1, %1, true);")
            .arg(a)
            .arg(b));
    // The three refusals come before any change: the same person twice, no destination, no origin.
    // An id of 0 stands for a person that was not chosen.
    EXPECT_EQ(pessoas->ExportaMovimento(a, a).mensagem,
              QStringLiteral("Pessoa origem é igual destino. Não é possivel continuar."));
    EXPECT_EQ(pessoas->ExportaMovimento(a, 0).mensagem, QStringLiteral("Pessoa destino é obrigatório"));
    EXPECT_EQ(pessoas->ExportaMovimento(0, b).mensagem, QStringLiteral("Pessoa origem é obrigatório"));
    ASSERT_FALSE(pessoas->ExportaMovimento(a, b).recusado());
    // The rows (a, a) and (b, a) must both end as (b, b). The second row shows that a column
    // already holding the destination is kept while the one beside it is rewritten.
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_cliente || ':' || id_avalista, ',' ORDER BY id) FROM "
                                   "teste_dupla")),
              QStringLiteral("%1:%1,%1:%1").arg(b));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = %1").arg(end)),
              QString::number(b));
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa FROM pessoa_limite WHERE id = 1")), QString::number(b));
    // The natural-person row of the origin is gone after the merge and was not handed over to b.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_fisica WHERE id_pessoa = %1").arg(a)), 0);
    // Deleting the origin is a separate step that comes after the merge. The two rows still in
    // teste_dupla prove that nothing referred to a any more, since the cascade would have removed
    // them.
    ASSERT_FALSE(pessoas->ExcluiPessoaOrigem(a).recusado());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE id = %1").arg(a)), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM teste_dupla")), 2);
}

TEST_F(DmPessoaCompletoTest, FailedMergeLeavesEveryRowAsItWas)
{
    const int a = novaPessoa(QStringLiteral("SONIA A"));
    const int b = novaPessoa(QStringLiteral("SONIA B"));
    const int end = novoEndereco(a);
    // Both the table and its column have a blank and capital letters in their names, so the
    // statements built by the merge work only if they put the names in quotes.
    admin->execScript(QStringLiteral("CREATE TABLE \"teste Falha\" (id integer PRIMARY KEY, \"Id Pessoa\" integer "
                                     "REFERENCES pessoa (id));"
                                     "INSERT INTO \"teste Falha\" VALUES (1, %1);")
                          .arg(a));
    // The merge updates rows, and the injected trigger fails on updates as well as on inserts, so
    // the merge breaks at this table.
    falhaAoInserir(QStringLiteral("\"teste Falha\""));
    EXPECT_THROW(pessoas->ExportaMovimento(a, b), EDatabaseError);
    EXPECT_FALSE(dm->unConn->inTransaction());
    // The address belongs to another table and must be back with its first owner. Either all the
    // tables are rewritten or none.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa FROM pessoa_endereco WHERE id = %1").arg(end)),
              QString::number(a));
    EXPECT_EQ(valor(QStringLiteral("SELECT \"Id Pessoa\" FROM \"teste Falha\"")), QString::number(a));
    removeFalha(QStringLiteral("\"teste Falha\""));
    ASSERT_FALSE(pessoas->ExportaMovimento(a, b).recusado()); // quoted names of any case and with blanks
    EXPECT_EQ(valor(QStringLiteral("SELECT \"Id Pessoa\" FROM \"teste Falha\"")), QString::number(b));
}

// Unlike the merge of two people, this one moves references from one address to another of the
// same person.
TEST_F(DmPessoaCompletoTest, AddressMergeMovesWhatUsesTheOriginAddress)
{
    const int a = novaPessoa(QStringLiteral("TANIA"));
    const int principal = novoEndereco(a);
    const int cobranca = novoEndereco(a);
    admin->exec(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) "
                               "VALUES (88, 1, 1, %1, 1)")
                    .arg(principal));
    EXPECT_EQ(pessoas->ExportaMovimentoEndereco(principal, principal).mensagem,
              QStringLiteral("Endereço origem é igual destino, não é possivel continuar."));
    ASSERT_FALSE(pessoas->ExportaMovimentoEndereco(principal, cobranca).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT id_pessoa_endereco FROM documento WHERE id = 88")),
              QString::number(cobranca));
    // Each address came with one phone. The destination now has its own and the one of the origin,
    // 1 + 1 = 2.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa_telefone WHERE id_pessoa_endereco = %1").arg(cobranca)),
              2);
}

// ---- person search ---------------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, PersonSearchByCodeAndAccentFreeNameBindsWhatIsTyped)
{
    const int joao = novaPessoa(QStringLiteral("JOÃO DA SILVA"));
    const int maria = novaPessoa(QStringLiteral("MARIA JOANA"));
    // A code and a name must both match, so Maria's code with "jo" finds her through JOANA, while
    // "silva" with the same code finds nobody. The name is looked for anywhere in the stored one,
    // without regard to case, accents or outer blanks: " JOA " finds JOÃO and JOANA. The last text
    // contains quotes and is compared as plain characters.
    const struct
    {
        QString codigo, nome;
        QList<int> ids;
    } casos[] = {
        {{}, QStringLiteral("joao"), {joao}},
        {{}, QStringLiteral(" JOA "), {joao, maria}},
        {QString::number(maria), QStringLiteral("jo"), {maria}},
        {QString::number(maria), QStringLiteral("silva"), {}},
        {{}, QStringLiteral("x' OR 'a' = 'a"), {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE((c.codigo + QLatin1Char('|') + c.nome).toStdString());
        TDBParams params;
        // The function returns the SQL text and puts the typed values into params. The text
        // already ends inside a WHERE clause, which is why the test can append an AND.
        const QString sql = TdmPessoaCompleto::TextoBuscaPessoas(c.codigo, c.nome, params);
        // The added condition limits the answer to the two people made here, so anyone delivered
        // with the installation cannot disturb the comparison.
        const TDBResult r =
            dm->unConn->exec(sql + QStringLiteral(" AND p.id IN (:a, :b) ORDER BY p.id"),
                             params + TDBParams{{QStringLiteral("a"), joao}, {QStringLiteral("b"), maria}});
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(ids, c.ids);
    }
    // The dialog's search lists a person through an active address, by the key chosen.
    novoEndereco(joao);
    // This search has one fixed statement. The column to search in is passed as a value, just like
    // the text, so only the parameters change between calls.
    const auto dialogo = [&](const QString &chave, const QString &texto) {
        const TDBResult r = dm->unConn->exec(TdmPessoaCompleto::SqlPesquisaPessoa(),
                                             {{QStringLiteral("chave"), chave}, {QStringLiteral("texto"), texto}});
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("pes_codigo"));
        return ids;
    };
    EXPECT_EQ(dialogo(QStringLiteral("pes_nome"), QStringLiteral("joão")), QList<int>{joao});
    EXPECT_EQ(dialogo(QStringLiteral("pes_codigo"), QString::number(joao)), QList<int>{joao});
    EXPECT_TRUE(dialogo(QStringLiteral("pes_nome"), QStringLiteral("maria")).isEmpty()) << "MARIA has no address";
    // An empty text lists nobody in the dialog, while in TextoBuscaPessoas above an empty field
    // just leaves its filter out.
    EXPECT_TRUE(dialogo(QStringLiteral("pes_nome"), QString()).isEmpty());
}

// The dialog's search by part of a name among people whose names hold it at the start, in the middle or not at all,
// typed in any case and with or without accents: a row per active address (and per finance e-mail of it), the
// person's code on the first of them, names starting with the text first; a blocked person, one whose only address is
// inactive and one without an address are never listed.
TEST_F(DmPessoaCompletoTest, PersonSearchByPartOfANameGivesARowPerActiveAddressAndLeavesTheBlockedOut)
{
    // An address with `financeiros` e-mails of the finance department and one of another.
    const auto endereco = [this](int pessoa, const char *rua, int financeiros = 0) {
        TEnderecoPessoa e;
        e.idPessoa = pessoa;
        e.idTipo = 2001;
        e.endereco = QString::fromLatin1(rua);
        QVector<TEmail> emails;
        for (int i = 1; i <= financeiros; ++i)
            emails.append({0, 8001, QStringLiteral("fin%1@loja.com.br").arg(i), {}, false});
        // Every address also gets an e-mail of department 8002. It must not add a row to the
        // search, so an address without finance e-mails still appears once.
        emails.append({0, 8002, QStringLiteral("vendas@loja.com.br"), {}, false});
        QVector<TTelefone> fones;
        EXPECT_FALSE(pessoas->GravaEndereco(e, emails, fones).recusado());
        return e.id;
    };
    const int joao = novaPessoa(QStringLiteral("JOÃO DA SILVA"));
    const int ruaA = endereco(joao, "RUA A");
    const int ruaB = endereco(joao, "RUA B");
    const int maria = novaPessoa(QStringLiteral("MARIA SILVANA"));
    const int deMaria = endereco(maria, "RUA C", 2);
    const int firma = novaPessoa(QStringLiteral("SILVA & FILHOS"));
    const int daFirma = endereco(firma, "RUA D");
    // PEDRO has an active address and a matching name, so only the blocking can keep him out of
    // the list.
    TPessoa pedro;
    pedro.nome = QStringLiteral("PEDRO SILVA");
    pedro.bloqueado = true;
    ASSERT_FALSE(pessoas->GravaPessoa(pedro).recusado());
    endereco(pedro.id, "RUA E");
    const int ana = novaPessoa(QStringLiteral("ANA SILVA"));
    // A new address is active, so a single toggle makes ANA's only address inactive.
    pessoas->AlternaEndereco(endereco(ana, "RUA F"));
    novaPessoa(QStringLiteral("CARLOS SILVA"));
    endereco(novaPessoa(QStringLiteral("JOSE PEREIRA")), "RUA G");

    // A row as person/address, "*" marking the row that carries the person's code.
    const auto linha = [](int pessoa, int end, bool primeira) {
        // Turns one result row into text, for example 12/34* for the first row of person 12, so
        // that a whole list can be compared at once, order included.
        return QStringLiteral("%1/%2%3").arg(pessoa).arg(end).arg(primeira ? QStringLiteral("*") : QString());
    };
    // Maria's address has two finance e-mails: a row for each.
    const QStringList silvas = {linha(firma, daFirma, true), linha(joao, ruaA, true), linha(joao, ruaB, false),
                                linha(maria, deMaria, true), linha(maria, deMaria, false)};
    const QStringList joaos = {linha(joao, ruaA, true), linha(joao, ruaB, false)};
    // The key is accepted in capitals as well, and the text is trimmed and freed of accents before
    // it is compared, so "  Sílva " gives the same five rows as "silva". The searches for pedro
    // and ana silva name people who exist but may not be listed. The search by code gives João's
    // rows in the same form as the search by name.
    const struct
    {
        const char *chave;
        QString texto;
        QStringList linhas;
    } casos[] = {
        {"pes_nome", QStringLiteral("silva"), silvas}, {"pes_nome", QStringLiteral("  Sílva "), silvas},
        {"PES_NOME", QStringLiteral("SILVA"), silvas}, {"pes_nome", QStringLiteral("joão"), joaos},
        {"pes_nome", QStringLiteral("JOAO"), joaos},   {"pes_nome", QStringLiteral("da s"), joaos},
        {"pes_nome", QStringLiteral("pedro"), {}},     {"pes_nome", QStringLiteral("ana silva"), {}},
        {"pes_codigo", QString::number(joao), joaos},  {"pes_nome", QString(), {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(QLatin1String(c.chave), c.texto).toStdString());
        const TDBResult r = dm->unConn->exec(
            TdmPessoaCompleto::SqlPesquisaPessoa(),
            {{QStringLiteral("chave"), QString::fromLatin1(c.chave)}, {QStringLiteral("texto"), c.texto}});
        QStringList l;
        // pes_codigo is filled in each row, while codigo is null on the repeated rows of a person.
        // The star is taken from the second, so the test notices a code that is shown twice.
        for (int i = 0; i < r.rows.size(); ++i)
            l << linha(r.integer(i, QStringLiteral("pes_codigo")), r.integer(i, QStringLiteral("id_pessoa_endereco")),
                       !r.value(i, QStringLiteral("codigo")).isNull());
        EXPECT_EQ(l, c.linhas);
    }
}

// ---- animal classification -------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, AnimalClassificationSearchByLevelWithTheNameAbove)
{
    // A register holding only these rows: the delivered group, subgroups and breed taken out.
    admin->execScript(QStringLiteral(
        "DELETE FROM propriedade; DELETE FROM propriedade_subgrupo; DELETE FROM propriedade_grupo;"
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao, prop_gru_ativo) VALUES (9501, 'CAES', true), "
        "(9502, NULL, true);"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9511, 9501, 'CAO');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao) VALUES (9521, 9511, 'POODLE'), "
        "(9522, 9511, 'LABRADOR'), (9523, 9511, NULL);"));
    // With empty text and the flag off no name filter is used, so group 9502 is listed in spite of
    // its null name. With the flag on the filter applies even to an empty text, and a null never
    // matches a LIKE pattern, so 9502 and 9523 drop out. The underscore in "L_B" stands for any
    // single character, which is how it finds LABRADOR.
    const struct
    {
        TNivelPropriedade nivel;
        QString texto;
        bool sempre;
        QList<int> ids;
        QString pai; // nome_pai of the first row, empty for the groups
    } casos[] = {
        {TNivelPropriedade::Grupo, {}, false, {9501, 9502}, {}},
        {TNivelPropriedade::Grupo, {}, true, {9501}, {}},
        {TNivelPropriedade::Grupo, QStringLiteral(" cae "), false, {9501}, {}},
        {TNivelPropriedade::SubGrupo, {}, false, {9511}, QStringLiteral("CAES")},
        {TNivelPropriedade::Propriedade, {}, true, {9521, 9522}, QStringLiteral("CAO")},
        {TNivelPropriedade::Propriedade, QStringLiteral("L_B"), true, {9522}, QStringLiteral("CAO")},
        {TNivelPropriedade::Propriedade, QStringLiteral("x' OR 'a' = 'a"), true, {}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(static_cast<int>(c.nivel));
        SCOPED_TRACE(c.texto.toStdString());
        TDBParams params;
        const QString sql = TdmPessoaCompleto::TextoBuscaPropriedade(c.nivel, c.texto, c.sempre, params);
        // Only the number of the first column is used for sorting, so the same line serves the
        // statements of all three levels.
        const TDBResult r = dm->unConn->exec(sql + QStringLiteral(" ORDER BY 1"), params);
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(ids, c.ids);
        // The name above is compared only where one is expected and a row came back. Groups have
        // nothing above them, and the quoted text finds no row.
        if (!c.pai.isEmpty() && !r.isEmpty())
        {
            EXPECT_EQ(r.text(0, QStringLiteral("nome_pai")), c.pai);
        }
    }
}

TEST_F(DmPessoaCompletoTest, AnimalClassificationTakesOnlyAnActiveLevelAbove)
{
    // One level above is active and one is not, for groups and for subgroups, so both answers can
    // be seen at each level. The active flag has a different column name in the two tables.
    admin->execScript(QStringLiteral(
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao, prop_gru_ativo) VALUES (9501, 'CAES', true), "
        "(9502, 'GATOS', false);"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao, pes_pro_ativo) VALUES "
        "(9511, 9501, 'CAO', true), (9512, 9501, 'VELHO', false);"));
    // The first argument is the level of the entry being classified, and the id belongs to the
    // level above it. For a SubGrupo the id is therefore looked up among the groups, for a
    // Propriedade among the subgroups.
    EXPECT_TRUE(pessoas->PropriedadePaiAtiva(TNivelPropriedade::SubGrupo, 9501));
    EXPECT_FALSE(pessoas->PropriedadePaiAtiva(TNivelPropriedade::SubGrupo, 9502));
    EXPECT_FALSE(pessoas->PropriedadePaiAtiva(TNivelPropriedade::SubGrupo, 9599)) << "no such group";
    EXPECT_TRUE(pessoas->PropriedadePaiAtiva(TNivelPropriedade::Propriedade, 9511));
    EXPECT_FALSE(pessoas->PropriedadePaiAtiva(TNivelPropriedade::Propriedade, 9512));
    EXPECT_FALSE(pessoas->PropriedadePaiAtiva(TNivelPropriedade::Grupo, 9501)) << "a group has no level above";
}

// ---- lookup tables ---------------------------------------------------------------------------------------------

TEST_F(DmPessoaCompletoTest, DeliveredLookupItemIsNeitherEditedNorRemoved)
{
    // The id is passed as a variable because GravaItemTabela writes the new id back into it. Any
    // value other than 0 means that an existing item is edited.
    int principal = 2001;
    const QString nome = valor(QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = 2001"));
    EXPECT_TRUE(pessoas->GravaItemTabela(2, principal, QStringLiteral("OUTRO NOME")).recusado());
    EXPECT_EQ(pessoas->ExcluiItemTabela(2001).mensagem,
              QStringLiteral("Não permitido Exclusão do Registro criado pelo sistema!"));
    // The refusal alone would not show that the row stayed untouched, so the name read at the
    // start is compared with the stored one.
    EXPECT_EQ(valor(QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = 2001")), nome);

    int novo = 0;
    ASSERT_FALSE(pessoas->GravaItemTabela(2, novo, QStringLiteral("DEPOSITO TESTE")).recusado());
    EXPECT_GT(novo, 0);
    int outro = 0;
    // The name is already taken within table 2, and outro is 0, so this counts as a second item
    // and is refused.
    EXPECT_EQ(pessoas->GravaItemTabela(2, outro, QStringLiteral("DEPOSITO TESTE")).mensagem,
              QStringLiteral("Já existe um item cadastrado com esse nome!"));
    // The item is edited under its own id, so its earlier name does not stand in the way. An item
    // added by a user can be renamed and deleted, unlike a delivered one.
    EXPECT_FALSE(pessoas->GravaItemTabela(2, novo, QStringLiteral("DEPOSITO TESTE 2")).recusado());
    EXPECT_EQ(valor(QStringLiteral("SELECT tab_ite_nome FROM tabela_item WHERE id = %1").arg(novo)),
              QStringLiteral("DEPOSITO TESTE 2"));
    EXPECT_FALSE(pessoas->ExcluiItemTabela(novo).recusado());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM tabela_item WHERE id = %1").arg(novo)), 0);
}

// The delivered tables 1 ESTADO CIVIL, 2 TIPO ENDEREÇO, 4 PROFISSÃO ... 16 VENDEDOR, all of size 0.
TEST_F(DmPessoaCompletoTest, LookupTableSearchBindsEachTypedFilter)
{
    // The three filters are code, name and size. Those left empty are skipped and the others must
    // all match: code 4 with PROFISS finds the table, code 4 with civil finds none. The blanks
    // around " 2 " are dropped, and "endereco" finds TIPO ENDEREÇO without its cedilla. Size 0 is
    // a real filter and not the same as an empty one.
    const struct
    {
        TFiltroTabela filtro;
        QList<int> ids;
    } casos[] = {
        {{QStringLiteral(" 2 "), {}, {}}, {2}},
        {{{}, QStringLiteral("endereco"), {}}, {2}},
        {{{}, QStringLiteral("tipo p"), {}}, {11}},
        {{QStringLiteral("4"), QStringLiteral("PROFISS"), {}}, {4}},
        {{QStringLiteral("4"), QStringLiteral("civil"), {}}, {}},
        {{{}, QStringLiteral("VENDEDOR"), QStringLiteral("0")}, {16}},
        {{{}, QStringLiteral("VENDEDOR"), QStringLiteral("7")}, {}},
        {{{}, QStringLiteral("%' OR 1=1 --"), {}}, {}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(
            (c.filtro.codigo + QLatin1Char('|') + c.filtro.nome + QLatin1Char('|') + c.filtro.tamanho).toStdString());
        TDBParams params;
        const QString sql = TdmPessoaCompleto::TextoBuscaTabelas(c.filtro, params);
        const TDBResult r = dm->unConn->exec(sql + QStringLiteral(" ORDER BY t.id"), params);
        QList<int> ids;
        for (int i = 0; i < r.rows.size(); ++i)
            ids << r.integer(i, QStringLiteral("id"));
        EXPECT_EQ(ids, c.ids);
    }
    TDBParams todos;
    // With no filter at all the statement must still be valid and return the 16 delivered tables.
    EXPECT_EQ(dm->unConn->exec(TdmPessoaCompleto::TextoBuscaTabelas({}, todos), todos).rows.size(), 16);
}

TEST_F(DmPessoaCompletoTest, LookupTableNameIsRepeatedOnlyWhenAnotherTableHasIt)
{
    // The second argument is the id of the table being edited, which is left out of the
    // comparison; 0 stands for a new table and leaves none out. So ESTADO CIVIL is repeated for a
    // new table but not for table 1, which already has that name.
    EXPECT_TRUE(pessoas->NomeTabelaRepetido(QStringLiteral("ESTADO CIVIL"), 0));
    EXPECT_FALSE(pessoas->NomeTabelaRepetido(QStringLiteral("TABELA NOVA"), 0));
    EXPECT_FALSE(pessoas->NomeTabelaRepetido(QStringLiteral("ESTADO CIVIL"), 1)) << "its own name";
    // The blank at the end is ignored, so table 2 cannot take the name of table 1 by adding one.
    EXPECT_TRUE(pessoas->NomeTabelaRepetido(QStringLiteral("ESTADO CIVIL "), 2));
    EXPECT_FALSE(pessoas->NomeTabelaRepetido(QStringLiteral("TABELA NOVA"), 2));
    // A saved name loses its accents: it must not slip past a delivered name that keeps them.
    const struct
    {
        const char *nome;
        int id;
    } iguais[] = {{"PROFISSAO", 0}, {"profissão", 0}, {" ESTADO CIVIL ", 0}, {"REGIAO", 1}, {"TIPO ENDERECO", 4}};
    for (const auto &c : iguais)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(pessoas->NomeTabelaRepetido(QString::fromUtf8(c.nome), c.id));
    }
    EXPECT_FALSE(pessoas->NomeTabelaRepetido(QStringLiteral("PROFISSAO"), 4)) << "the table itself";
}

TEST_F(DmPessoaCompletoTest, LookupTableWithItemsIsKnownAndItsItemsComeByName)
{
    EXPECT_TRUE(pessoas->TabelaTemItens(2));
    EXPECT_FALSE(pessoas->TabelaTemItens(6)) << "GRUPO DE CLIENTES comes without items";
    // BETA is saved before ALFA, so the order of the ids is the reverse of the order of the names.
    // A statement sorted by id would give b first and fail the check on row 0.
    int b = 0, a = 0;
    ASSERT_FALSE(pessoas->GravaItemTabela(6, b, QStringLiteral("BETA")).recusado());
    ASSERT_FALSE(pessoas->GravaItemTabela(6, a, QStringLiteral("ALFA")).recusado());
    EXPECT_TRUE(pessoas->TabelaTemItens(6));
    const TDBResult r = dm->unConn->exec(TdmPessoaCompleto::SqlItensTabela(), {{QStringLiteral("t"), 6}});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.integer(0, QStringLiteral("id")), a);
    EXPECT_EQ(r.text(1, QStringLiteral("tab_ite_nome")), QStringLiteral("BETA"));
    EXPECT_EQ(r.integer(1, QStringLiteral("id_tabela")), 6);
}

// Table 2 comes with PRINCIPAL 2001, FAZENDA 2002, COBRANCA 2003, TRABALHO 2004 and ENTREGA 2005.
TEST_F(DmPessoaCompletoTest, LookupItemsAndCitiesComeByName)
{
    QList<int> ids;
    for (const TItemPessoa &i : TdmPessoaCompleto::ItensTabela(2))
        ids << i.id;
    // In order of name these are COBRANCA, ENTREGA, FAZENDA, PRINCIPAL and TRABALHO, which puts
    // the ids out of sequence.
    EXPECT_EQ(ids, (QList<int>{2003, 2005, 2002, 2001, 2004}));
    // A table without items gives an empty list, not an error.
    EXPECT_TRUE(TdmPessoaCompleto::ItensTabela(6).isEmpty());

    const QVector<TItemPessoa> cidades = TdmPessoaCompleto::Cidades();
    // The number of cities must equal the number of rows in the table, so a city lost or doubled
    // by the join with its state would show.
    ASSERT_EQ(cidades.size(), conta(QStringLiteral("SELECT count(*) FROM cidade")));
    // Any city of the state will do, so the test does not depend on one name being installed. The
    // city is then found in the list by its id.
    const TDBResult sp = admin->exec(QStringLiteral("SELECT c.id, c.cid_nome, u.uf_sigla FROM cidade c JOIN uf u ON "
                                                    "u.id = c.id_uf WHERE u.uf_sigla = 'SP' LIMIT 1"));
    ASSERT_FALSE(sp.isEmpty());
    const auto achada = std::find_if(cidades.begin(), cidades.end(),
                                     [&](const TItemPessoa &c) { return c.id == sp.integer(0, QStringLiteral("id")); });
    ASSERT_NE(achada, cidades.end());
    // The text is the city's name with its state, cut to 105 characters, so the expected value has
    // to be cut in the same way for long names.
    EXPECT_EQ(achada->descricao, (sp.text(0, QStringLiteral("cid_nome")) + QStringLiteral(" - SP")).left(105));
}

// The animal editor offers the active kinds only, by id.
TEST_F(DmPessoaCompletoTest, AnimalEditorOffersTheActiveKindsById)
{
    // The kinds are inserted out of order, 9623 first, and 9622 is inactive. The list must
    // therefore give 9621 and 9623 and leave out the one between them.
    admin->execScript(QStringLiteral(
        "INSERT INTO propriedade_grupo (id, prop_gru_descricao) VALUES (9601, 'AVES');"
        "INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao) VALUES (9611, 9601, 'AVE');"
        "INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao, pes_pro_ativo) VALUES "
        "(9623, 9611, 'CANARIO', true), (9621, 9611, 'PERIQUITO', true), (9622, 9611, 'CALOPSITA', false);"));
    QStringList kinds;
    for (const TItemPessoa &i : TdmPessoaCompleto::PropriedadesAtivas())
        if (i.id >= 9621 && i.id <= 9623)
            kinds << QStringLiteral("%1 %2").arg(i.id).arg(i.descricao);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("9621 PERIQUITO"), QStringLiteral("9623 CANARIO")}));
}

TEST_F(DmPessoaCompletoTest, ModuleIsCreatedAfterLogin)
{
    // The fixture has already created a module. Destroying it must clear the global pointer, so
    // that the pointer found later can only come from the start-up step.
    pessoas.reset();
    EXPECT_TRUE(dmPessoaCompleto.isNull());
    bool anterior = false;
    // An earlier step is put in place before the module registers itself. RegistraModuloPessoas
    // has to keep that step and call it along with its own; if it simply replaced it, anterior
    // would stay false.
    EtapasInicio().criaModulosPosLogin = [&anterior] { anterior = true; };
    RegistraModuloPessoas();
    EtapasInicio().criaModulosPosLogin();
    EXPECT_TRUE(anterior);
    ASSERT_FALSE(dmPessoaCompleto.isNull());
    // The module is created as a child of dm, which therefore deletes it in the end.
    EXPECT_EQ(dmPessoaCompleto->parent(), dm.get());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM relatorio WHERE rel_arquivo IS NOT NULL")), 0)
        << "without the report service no template is delivered";
}

TEST_F(DmPessoaCompletoTest, ModuleCreatedAfterLoginDeliversThePeopleTemplatesAndProviders)
{
    pessoas.reset();
    TDmRelatorios servico; // the report service the start-up creates first
    RegistraModuloPessoas();
    EtapasInicio().criaModulosPosLogin();
    ASSERT_FALSE(dmPessoaCompleto.isNull());
    // Five templates are expected, one for each id in the list, and each must have its file
    // stored. A row without a file would not be counted.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM relatorio WHERE id IN (42, 61, 82, 83, 93) AND rel_arquivo IS "
                                   "NOT NULL")),
              5);
    // Template 82 is filled with data for person 1. A true result shows that a provider for it is
    // known to the report service's store.
    TReport report;
    EXPECT_TRUE(servico.store().provide(82, report, {{QStringLiteral("ID_PESSOA"), 1}}))
        << "the module registered its providers";
    // servico is a local variable and is destroyed when the test ends, before the fixture is taken
    // down. The module registered its providers there, so it is deleted while the service still
    // exists. Its parent dm forgets a child that is deleted.
    delete dmPessoaCompleto.data();
}

TEST_F(LancamentoCreditoTest, CreditAccountTotalsByKindOfMovement)
{
    auto l = lancamento(50);
    ASSERT_FALSE(pessoas->LancaCredito(l).recusado());
    auto m = lancamento(20);
    ASSERT_FALSE(pessoas->LancaCredito(m).recusado());
    // The start value of -1 cannot be a result here, so a balance that was never filled in would
    // be noticed.
    Currency saldo = -1;
    QString nome;
    const auto detalhe = pessoas->DetalheCredito(cliente, QDate::currentDate(), saldo, nome);
    // Two entries of the same kind on the same day give one line with their sum, 50 + 20 = 70, not
    // two lines.
    ASSERT_EQ(detalhe.size(), 1);
    EXPECT_EQ(detalhe[0].descricao, QStringLiteral("INSERÇÃO DE CRÉDITO"));
    EXPECT_EQ(detalhe[0].valor, Currency(70));
    EXPECT_EQ(saldo, Currency(70));
    EXPECT_EQ(nome, QStringLiteral("QUITERIA"));
    // Asked for the day before, the same account has no line, because both entries are dated
    // today.
    EXPECT_TRUE(pessoas->DetalheCredito(cliente, QDate::currentDate().addDays(-1), saldo, nome).isEmpty());
}

// A person and its address written for another folder inside that folder's transaction on its own connection: the
// rows are that transaction's (seen only after its commit, gone with its rollback), with the register's rules (the
// name without accents); the same name with the same document is refused with nothing written.
TEST_F(DmPessoaCompletoTest, APersonForAnotherFolderJoinsItsTransaction)
{
    TDBConnection &c = *DM->unConnAux;
    if (!c.connected())
    {
        // The auxiliary connection takes over the settings of the main one, so both reach the same
        // database. It is connected only when it is not open yet.
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    const QString contagem =
        QStringLiteral("SELECT count(*) FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa = p.id "
                       "WHERE p.pes_cnpj = '04252011000110'");
    // The rollback comes first for a reason. If the first round were committed, the second would
    // find the same name with the same CNPJ and be refused.
    for (const bool confirma : {false, true})
    {
        SCOPED_TRACE(confirma);
        TDBTransaction tx(c);
        TPessoa p;
        p.nome = QStringLiteral("JOSÉ ÁVILA COMÉRCIO");
        p.cnpj = QStringLiteral("04252011000110");
        p.tipo = QStringLiteral("J");
        TEnderecoPessoa e;
        e.endereco = QStringLiteral("RUA DA ESTAÇÃO");
        // The connection is passed in, and the method neither commits nor rolls back on it. That
        // stays with the tx of the caller, which may have more to write.
        const TRecusa r = pessoas->IncluiPessoaComEndereco(c, p, e);
        ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
        EXPECT_GT(e.id, 0);
        // conta does not see the uncommitted row, since it reads outside this transaction. Finding
        // 1 here would mean that the method had committed by itself.
        EXPECT_EQ(conta(contagem), 0);
        if (confirma)
            tx.commit();
        else
            tx.rollback();
        EXPECT_EQ(conta(contagem), confirma ? 1 : 0);
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT pes_nome FROM pessoa WHERE pes_cnpj = '04252011000110'")),
              QStringLiteral("JOSE AVILA COMERCIO"));
    // The test gave no address type, so 2001 is what the method fills in. The street loses its
    // accents just as the name does.
    EXPECT_EQ(valor(QStringLiteral("SELECT e.id_ti_tipo_endereco || ' ' || e.pes_end_endereco FROM pessoa_endereco e "
                                   "JOIN pessoa p ON p.id = e.id_pessoa WHERE p.pes_cnpj = '04252011000110'")),
              QStringLiteral("2001 RUA DA ESTACAO"));

    TDBTransaction tx(c);
    TPessoa outra;
    outra.nome = QStringLiteral("JOSE AVILA COMERCIO");
    outra.cnpj = QStringLiteral("04252011000110");
    outra.tipo = QStringLiteral("J");
    TEnderecoPessoa e;
    // The name is typed without accents this time and still equals the stored one, because that
    // was stored without them.
    EXPECT_TRUE(pessoas->IncluiPessoaComEndereco(c, outra, e).recusado());
    EXPECT_EQ(outra.id, 0);
    // The commit after the refusal is intended: had the method written anything before refusing,
    // it would become visible now and the count would be 2.
    tx.commit();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '04252011000110'")), 1);
}

TEST_F(DmPessoaCompletoTest, CreditMovementTakesTheTablesIdAndMomentUnlessGivenThem)
{
    const int pessoa = novaPessoa(QStringLiteral("CONTA DE HAVER"));
    // The id, the kind and the date are not set here. The id then comes from the table, the kind
    // is D and the date is the server's current time, as the checks on the first row show.
    TdmPessoaCompleto::TMovimentoCredito uso;
    uso.idPessoa = pessoa;
    uso.valor = Currency::fromText("12.5");
    uso.idEmpresa = 1;
    const int novo = TdmPessoaCompleto::GravaMovimentoCredito(*admin, uso);
    ASSERT_GT(novo, 0);

    TdmPessoaCompleto::TMovimentoCredito entrada;
    // With an id and a date given, both are kept as they are. The method returns this same id and
    // does not draw a new one.
    entrada.id = 777707;
    entrada.idPessoa = pessoa;
    entrada.tipo = 'C';
    entrada.valor = Currency::fromText("40");
    entrada.idEmpresa = 1;
    entrada.data = QDateTime(QDate(2026, 3, 4), QTime(10, 20));
    EXPECT_EQ(TdmPessoaCompleto::GravaMovimentoCredito(*admin, entrada), 777707);

    // Sorting by kind in descending order puts D before C, so row 0 is the use and row 1 the
    // entry. The columns are read by position: 3 tells whether the date lies within the last hour,
    // 4 is the date as text, and 5 tells whether all three links to documents and settlements are
    // null.
    const TDBResult r = admin->exec(
        QStringLiteral("SELECT id, pes_cre_tipo, pes_cre_valor::text, pes_cre_data > now() - interval '1 hour', "
                       "to_char(pes_cre_data, 'YYYY-MM-DD HH24:MI'), id_documento IS NULL AND "
                       "id_documento_referenciado IS NULL AND id_receber_aplicado IS NULL FROM pessoa_credito WHERE "
                       "id_pessoa = :p ORDER BY pes_cre_tipo DESC"),
        {P("p", pessoa)});
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0].toInt(), novo);
    EXPECT_EQ(r.rows[0][1].toString(), QStringLiteral("D"));
    EXPECT_EQ(r.rows[0][2].toString(), QStringLiteral("12.50"));
    EXPECT_TRUE(r.rows[0][3].toBool()) << "sem data: o momento do servidor";
    EXPECT_TRUE(r.rows[0][5].toBool());
    EXPECT_EQ(r.rows[1][1].toString(), QStringLiteral("C"));
    EXPECT_EQ(r.rows[1][2].toString(), QStringLiteral("40.00"));
    EXPECT_EQ(r.rows[1][4].toString(), QStringLiteral("2026-03-04 10:20"));
}

namespace
{
// Returns the auxiliary connection, opened with the settings of the main one if need be. The
// suppliers are written on it, so the tests can look at the tables from outside the transaction.
TDBConnection &conexaoDoFornecedor()
{
    TDBConnection &c = *DM->unConnAux;
    if (!c.connected())
    {
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    return c;
}

// Holds the three things that GravaFornecedorDeEntrada takes besides the connection. The person
// and the address get their ids from that call, so the tests read them here afterwards.
struct TFornecedorTeste
{
    TPessoa pessoa;
    TEnderecoPessoa endereco;
    QString fone;
};

// Builds a complete and valid supplier of type J, so a test only has to change what it is about.
// The CEP and the phone come with their punctuation on purpose: they are expected in the tables as
// 01001000 and as area code 11 with 33334444.
TFornecedorTeste fornecedor(const QString &nome, const QString &cnpj, int cidade)
{
    TFornecedorTeste f;
    f.pessoa.tipo = QStringLiteral("J");
    f.pessoa.nome = nome;
    f.pessoa.fantasia = QStringLiteral("FERRAGENS");
    f.pessoa.cnpj = cnpj;
    f.pessoa.ie = QStringLiteral("110042490114");
    f.endereco.endereco = QStringLiteral("RUA DA ESTAÇÃO");
    f.endereco.numero = QStringLiteral("10");
    f.endereco.bairro = QStringLiteral("CENTRO");
    f.endereco.cep = QStringLiteral("01001-000");
    f.endereco.idCidade = cidade;
    f.endereco.indicadorIE = 1;
    f.fone = QStringLiteral("(11) 3333-4444");
    return f;
}
} // namespace

// A supplier whose CNPJ or CPF has wrong check digits, or none, is refused in Portuguese and nothing is written.
TEST_F(DmPessoaCompletoTest, ASupplierWithAnInvalidDocumentIsRefusedWithNothingWritten)
{
    TDBConnection &c = conexaoDoFornecedor();
    // Any city will do, but it has to exist because the address refers to it. The lowest id avoids
    // relying on a fixed one.
    const int cidade = valor(QStringLiteral("SELECT min(id) FROM cidade")).toInt();
    // The first number differs from the valid 11222333000181 in its last digit only, and the CPF
    // from the valid 11144477735 likewise. For type J a number of 12 digits is refused, although a
    // length that fits no document passes in ValidaDocumento. The type decides which field of the
    // person gets the number.
    const struct
    {
        const char *tipo, *documento, *mensagem;
    } casos[] = {
        {"J", "11222333000180", "C.N.P.J. Inválido!"},
        {"J", "112223330001", "C.N.P.J. Inválido!"}, // too short to be one
        {"J", "", "O campo C.P.F./C.N.P.J. é obrigatório!"},
        {"F", "11144477734", "C.P.F. Inválido!"},
    };
    // The rows of the three tables are joined into one text such as 3/2/2, so a single comparison
    // covers a stray person, address or phone.
    const QString linhas = QStringLiteral("SELECT (SELECT count(*) FROM pessoa) || '/' || (SELECT count(*) FROM "
                                          "pessoa_endereco) || '/' || (SELECT count(*) FROM pessoa_telefone)");
    const QString antes = valor(linhas);
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.documento);
        TFornecedorTeste f = fornecedor(QStringLiteral("FORNECEDOR ERRADO"), QString(), cidade);
        f.pessoa.tipo = QString::fromLatin1(caso.tipo);
        (f.pessoa.tipo == QLatin1String("J") ? f.pessoa.cnpj : f.pessoa.cpf) = QString::fromLatin1(caso.documento);
        TDBTransaction tx(c);
        const TRecusa r = TdmPessoaCompleto::GravaFornecedorDeEntrada(c, f.pessoa, f.endereco, f.fone);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(f.pessoa.id, 0);
        EXPECT_EQ(f.endereco.id, 0);
        // Committing after a refusal makes any row written before it visible, which a rollback
        // would have hidden.
        tx.commit();
        EXPECT_EQ(valor(linhas), antes);
    }
}

// A new supplier is written with its principal address and commercial phone; the same CNPJ again (another name,
// address and phone) is the same person, its address and phone updated, not written twice. The rows are the
// caller's transaction's.
TEST_F(DmPessoaCompletoTest, ASupplierOfAnEntryIsWrittenOnceAndReusedByItsDocument)
{
    TDBConnection &c = conexaoDoFornecedor();
    const int cidade = valor(QStringLiteral("SELECT min(id) FROM cidade")).toInt();
    const QString cnpj = QStringLiteral("11222333000181");
    // The query runs after each of the two saves. It joins person, address and phone by the CNPJ
    // without punctuation, so it finds a result only if the mask was removed when the number was
    // stored. The city is compared inside the SQL and shows up as true.
    const QString linha =
        QStringLiteral(
            "SELECT p.pes_nome || '|' || p.pes_tipo_pessoa || '|' || p.pes_fornecedor || '|' || p.pes_ie || '|' || "
            "e.id_ti_tipo_endereco || '|' || e.pes_end_endereco || '|' || e.pes_end_numero || '|' || e.pes_end_cep || "
            "'|' "
            "|| (e.id_cidade = %1) || '|' || e.pes_end_indicador_ie || '|' || t.id_ti_tipo_telefone || '|' || "
            "t.pes_tel_ddd || '|' || t.pes_tel_telefone || '|' || t.pes_tel_principal FROM pessoa p JOIN "
            "pessoa_endereco "
            "e ON e.id_pessoa = p.id JOIN pessoa_telefone t ON t.id_pessoa_endereco = e.id WHERE p.pes_cnpj = '%2'")
            .arg(cidade)
            .arg(cnpj);

    TFornecedorTeste f =
        fornecedor(QStringLiteral("JOSÉ FERRAGENS LTDA"), QStringLiteral("11.222.333/0001-81"), cidade);
    {
        TDBTransaction tx(c);
        const TRecusa r = TdmPessoaCompleto::GravaFornecedorDeEntrada(c, f.pessoa, f.endereco, f.fone);
        ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
        // Before the commit the supplier cannot be seen from outside, so the method has left the
        // transaction to its caller.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '%1'").arg(cnpj)), 0);
        tx.commit();
    }
    EXPECT_GT(f.pessoa.id, 0);
    // The types 2001 for the address and 9001 for the phone, the supplier mark and the principal
    // mark were not given by the test. The method sets them.
    EXPECT_EQ(valor(linha),
              QStringLiteral("JOSE FERRAGENS LTDA|J|true|110042490114|2001|RUA DA ESTACAO|10|01001000|true|1|9001|11|"
                             "33334444|true"));

    // The next note of the same supplier, not knowing its id.
    TFornecedorTeste g = fornecedor(QStringLiteral("JOSE FERRAGENS EIRELI"), cnpj, cidade);
    g.endereco.endereco = QStringLiteral("AVENIDA NOVA");
    g.endereco.numero = QStringLiteral("200");
    // Without punctuation the first two digits are taken as the area code, so this becomes 21 and
    // 99998888.
    g.fone = QStringLiteral("2199998888");
    {
        TDBTransaction tx(c);
        const TRecusa r = TdmPessoaCompleto::GravaFornecedorDeEntrada(c, g.pessoa, g.endereco, g.fone);
        ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
        tx.commit();
    }
    // g started with id 0 and was found by its CNPJ alone, although its name differs. The ids come
    // back into g, so the caller can go on with the stored person and address.
    EXPECT_EQ(g.pessoa.id, f.pessoa.id);
    EXPECT_EQ(g.endereco.id, f.endereco.id);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '%1'").arg(cnpj)), 1);
    EXPECT_EQ(valor(linha),
              QStringLiteral("JOSE FERRAGENS EIRELI|J|true|110042490114|2001|AVENIDA NOVA|200|01001000|true|1|9001|21|"
                             "99998888|true"));

    // A supplier written in a transaction the caller rolls back leaves nothing.
    TFornecedorTeste h = fornecedor(QStringLiteral("OUTRO FORNECEDOR"), QStringLiteral("04252011000110"), cidade);
    {
        TDBTransaction tx(c);
        ASSERT_FALSE(TdmPessoaCompleto::GravaFornecedorDeEntrada(c, h.pessoa, h.endereco, h.fone).recusado());
        // The supplier was accepted, so only the rollback can be the reason for the count of 0
        // below.
        tx.rollback();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM pessoa WHERE pes_cnpj = '04252011000110'")), 0);
}

// A stored supplier saved again from a note takes the note's columns only: what the register keeps beside them on
// the person, the address and the phone stays as it was.
TEST_F(DmPessoaCompletoTest, ASupplierSavedAgainKeepsWhatOnlyTheRegisterHolds)
{
    TDBConnection &c = conexaoDoFornecedor();
    const int cidade = valor(QStringLiteral("SELECT min(id) FROM cidade")).toInt();
    TFornecedorTeste f = fornecedor(QStringLiteral("AGRO SEMENTES LTDA"), QStringLiteral("11222333000181"), cidade);
    {
        TDBTransaction tx(c);
        ASSERT_FALSE(TdmPessoaCompleto::GravaFornecedorDeEntrada(c, f.pessoa, f.endereco, f.fone).recusado());
        tx.commit();
    }
    // These columns are written directly, as if someone had filled them in at the register. None
    // of them has a value in the structures passed to the second save, so a save that wrote whole
    // rows would blank them.
    admin->execScript(QStringLiteral("UPDATE pessoa SET pes_observacao = 'COMPRA A PRAZO', pes_site = 'agro.com.br', "
                                     "pes_vendedor = true WHERE id = %1;"
                                     "UPDATE pessoa_endereco SET pes_end_complemento = 'SALA 2', "
                                     "pes_end_ponto_referencia = 'PERTO DA PRACA' WHERE id = %2;"
                                     "UPDATE pessoa_telefone SET pes_tel_ramal = '12', pes_tel_contato = 'MARIA' "
                                     "WHERE id_pessoa_endereco = %2;")
                          .arg(f.pessoa.id)
                          .arg(f.endereco.id));

    // The second supplier is built from scratch and not loaded, so it knows nothing about the
    // remarks, the extension or the contact. Only the CNPJ ties it to the stored one.
    TFornecedorTeste g = fornecedor(QStringLiteral("AGRO SEMENTES EIRELI"), QStringLiteral("11222333000181"), cidade);
    g.endereco.endereco = QStringLiteral("AVENIDA NOVA");
    g.fone = QStringLiteral("2199998888");
    {
        TDBTransaction tx(c);
        ASSERT_FALSE(TdmPessoaCompleto::GravaFornecedorDeEntrada(c, g.pessoa, g.endereco, g.fone).recusado());
        tx.commit();
    }
    EXPECT_EQ(g.pessoa.id, f.pessoa.id);
    EXPECT_EQ(g.endereco.id, f.endereco.id);
    // The name, the street and the phone number come from the second save. The remark, the site,
    // the seller mark, the complement, the reference point, the extension and the contact must be
    // those written by the UPDATE above.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "SELECT p.pes_nome || '|' || p.pes_observacao || '|' || p.pes_site || '|' || p.pes_vendedor || '|' "
                  "|| p.pes_fornecedor || '|' || e.pes_end_endereco || '|' || e.pes_end_complemento || '|' || "
                  "e.pes_end_ponto_referencia || '|' || t.pes_tel_ddd || t.pes_tel_telefone || '|' || "
                  "t.pes_tel_ramal || '|' || t.pes_tel_contato FROM pessoa p JOIN pessoa_endereco e ON e.id_pessoa "
                  "= p.id JOIN pessoa_telefone t ON t.id_pessoa_endereco = e.id WHERE p.id = %1")
                  .arg(f.pessoa.id)),
        QStringLiteral("AGRO SEMENTES EIRELI|COMPRA A PRAZO|agro.com.br|true|true|AVENIDA NOVA|SALA 2|PERTO DA "
                       "PRACA|2199998888|12|MARIA"));
    // The new number has replaced the old one in the same row, which is also why the extension and
    // the contact could survive.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT count(*) FROM pessoa_telefone WHERE id_pessoa_endereco = %1").arg(f.endereco.id)),
        1);
}
