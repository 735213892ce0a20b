// Boletos from receivables: the payer's checks, the numbering after the NF-e, and no receivable with two boletos.
#include "core/data/DBQuery.h"
#include "core/uRotinas.h"
#include "ledger/uRotinasBoleto.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

// Runs the boleto routines against a database seeded with one payer, one document and three
// receivables, and reads the results back with SQL. SetUp seeds the rows and replaces the account
// dialog with a counting lambda; the tests then call the validation, the bare generation or the
// full run with its print callback. The two routine arguments select the scope: a document with
// receivable 0 takes all its receivables, document 0 with a receivable id takes just that one.
// Work happens on the auxiliary connection, so whether it is committed decides what the other
// connections can see.
class BoletoReceberTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // Parents come first, since each row names the ids of the ones before it. The fine 2.004
        // and the interest 0.333 carry a third decimal on purpose, so that the rounding to 2.00
        // and 0.33 shows in the stored boleto.
        for (const char *sql : {
                 "INSERT INTO pessoa (id, pes_nome, pes_tipo_pessoa, pes_cnpj) VALUES (70001, 'AGRO CLIENTE LTDA', "
                 "'J', '11222333000181')",
                 "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
                 "pes_end_bairro, "
                 "pes_end_cep, id_cidade) VALUES (70001, 70001, 2001, 'RUA A', '10', 'CENTRO', '79000000', (SELECT "
                 "min(c.id) "
                 "FROM cidade c JOIN uf u ON u.id = c.id_uf))",
                 "INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, doc_numero) VALUES (70001, "
                 "1, "
                 "1, 70001, 900)",
                 "INSERT INTO conta_banco_boleto (id, id_conta_banco, con_ban_bol_descricao, con_ban_bol_cedente, "
                 "con_ban_bol_agencia, con_ban_bol_conta, con_ban_bol_carteira, con_ban_bol_local_pagamento, "
                 "con_ban_bol_multa, con_ban_bol_juros, con_ban_bol_banco_numero) VALUES (70001, (SELECT min(id) FROM "
                 "conta_banco), 'BRADESCO', '123456', '1234', '98765', '09', 'PAGAVEL EM QUALQUER BANCO', 2.004, "
                 "0.333, '237')",
             })
            admin->exec(QString::fromUtf8(sql));
        for (int i = 1; i <= 3; ++i)
        {
            admin->exec(QStringLiteral("INSERT INTO documento_parcela (id, id_documento, id_ti_tipo_parcela, "
                                       "id_tipo_pagamento, doc_par_valor) VALUES (%1, 70001, (SELECT min(id) FROM "
                                       "tabela_item), 2, 100)")
                            .arg(70000 + i));
            // Receivable and parcel share one id, so %1 serves both. For i = 2 this gives
            // receivable 70002, number '900-2', due 2026-04-03, sequence 2. The value 100.005 sits
            // on a half cent to expose the rounding.
            admin->exec(QStringLiteral("INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, "
                                       "id_documento_parcela, id_pessoa_endereco, rec_numero, rec_emissao, rec_valor, "
                                       "rec_vencimento, rec_seq_parcela) VALUES (%1, 1, 70001, (SELECT min(id) FROM "
                                       "regra_contabil), %1, 70001, '900-%2', DATE '2026-03-01', 100.005, DATE "
                                       "'2026-04-01' + %2, %2)")
                            .arg(70000 + i)
                            .arg(i));
        }
        // Stands in for the user's choice of account and counts how often it is asked, which lets
        // tests prove that a run did not ask at all.
        EscolheContaBoleto() = [this] {
            ++escolhas;
            return 70001;
        };
    }
    void TearDown() override
    {
        // The lambda set in SetUp captures this fixture; leaving it in place would let later code
        // call into a destroyed object.
        EscolheContaBoleto() = nullptr;
        TTesteComDM::TearDown();
    }
    // Stores a note with its number and links it to document 70001. The tests use status 1 for an
    // authorized note and 3 for a cancelled one.
    void nfe(int id, int status, int numero)
    {
        admin->exec(QStringLiteral("INSERT INTO nfe (id, versao, id_chave, id_empresa, entsai, id_status) VALUES "
                                   "(%1, '4.00', 'NFe%1', 1, 'S', %2)")
                        .arg(id)
                        .arg(status));
        admin->exec(QStringLiteral("INSERT INTO nfe_ide (id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, "
                                   "tpnf, cmunfg) VALUES (%1, 50, 1, 'VENDA', 0, '55', 1, %2, DATE '2026-03-01', 1, "
                                   "5002704)")
                        .arg(id)
                        .arg(numero));
        admin->exec(QStringLiteral("INSERT INTO liga_documento_nfe (id_documento, id_nfe) VALUES (70001, %1)").arg(id));
    }
    // As the sale windows call it: inside a transaction of the auxiliary connection, committed afterwards.
    void gera(int documento, int receber)
    {
        if (dm->unConnAux->inTransaction())
            dm->unConnAux->commit();
        // Gerar_Boleto leaves the transaction open, so the commit below is what makes the boletos
        // visible to the queries of the tests.
        dm->unConnAux->startTransaction();
        Gerar_Boleto(documento, receber);
        dm->unConnAux->commit();
    }
    // The inner join drops receivables without a boleto, so the length of the list also tells how
    // many were linked. Ordering by receivable id keeps it in parcel order.
    QStringList numeros()
    {
        QStringList r;
        for (const auto &l : admin
                                 ->exec(QStringLiteral("SELECT b.bol_numero_boleto FROM receber r JOIN boleto b ON "
                                                       "b.id = r.id_boleto WHERE r.id > 70000 ORDER BY r.id"))
                                 .rows)
            r << l[0].toString();
        return r;
    }
    int escolhas = 0;
};

TEST_F(BoletoReceberTest, TresParcelasDaNfeAutorizadaEUmaSegundaChamadaNaoCriaNada)
{
    // Both notes hang on the same document, so a choice made without looking at the status could
    // number the boletos 1400/1 instead of 1520/1.
    nfe(70001, 3, 1400); // cancelled: not used
    nfe(70002, 1, 1520);
    TRespostaAutomatica resposta;
    ASSERT_TRUE(Validar_Dados_Pessoa_Boleto(70001, 0));
    gera(70001, 0);
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("1520/1"), QStringLiteral("1520/2"), QStringLiteral("1520/3")}));
    // The amounts are cast to text so that the comparison covers the exact stored decimals:
    // 100.005 must come back as 100.01, with the half cent rounded up.
    const auto b = admin
                       ->exec(QStringLiteral("SELECT bol_valor::text, bol_multa::text, bol_juros::text, "
                                             "bol_dataprocessamento = CURRENT_DATE, bol_cedente, bol_banco_numero "
                                             "FROM boleto WHERE id_conta_banco_boleto = 70001 ORDER BY id LIMIT 1"))
                       .rows[0];
    EXPECT_EQ(b[0].toString(), QStringLiteral("100.01"));
    EXPECT_EQ(b[1].toString(), QStringLiteral("2.00"));
    EXPECT_EQ(b[2].toString(), QStringLiteral("0.33"));
    EXPECT_TRUE(b[3].toBool());
    EXPECT_EQ(b[4].toString(), QStringLiteral("123456"));
    EXPECT_EQ(b[5].toString(), QStringLiteral("237"));

    gera(70001, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM boleto WHERE id_conta_banco_boleto = 70001")), 3);
    // One choice of account served all three boletos of the first call, and the second call added
    // none.
    EXPECT_EQ(escolhas, 1) << "no look-up when every receivable has its boleto";
    EXPECT_TRUE(resposta.textos.isEmpty());
}

TEST_F(BoletoReceberTest, SemNfeUmaParcelaTomaONumeroDoReceberECancelarNaoCria)
{
    // An account id of 0 means the user cancelled: the call returns normally and writes nothing.
    EscolheContaBoleto() = [] { return 0; };
    gera(0, 70002);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM boleto")), 0);
    EscolheContaBoleto() = [] { return 70001; };
    gera(0, 70002);
    // With no note linked to the document, the number is the receivable's own rec_numero, without
    // the note/parcel form.
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("900-2")});
}

TEST_F(BoletoReceberTest, ChamadaConcorrenteEsperaENaoDuplica)
{
    // The first caller holds its transaction open on the auxiliary connection after writing the boletos.
    if (dm->unConnAux->inTransaction())
        dm->unConnAux->commit();
    dm->unConnAux->startTransaction();
    Gerar_Boleto(70001, 0);
    std::unique_ptr<TDBConnection> outra = TestConnection(QStringLiteral("outra"));
    std::thread segunda([&] {
        // This select needs the row locks that the first caller holds through its uncommitted
        // updates, so it waits for that commit. PostgreSQL then checks id_boleto IS NULL again on
        // the new row versions, under read committed, and finds no row left to take.
        outra->startTransaction();
        outra->exec(QStringLiteral("SELECT id FROM receber WHERE id_documento_parcela IN (SELECT id FROM "
                                   "documento_parcela WHERE id_documento = 70001) AND id_boleto IS NULL ORDER BY id "
                                   "FOR UPDATE"));
        const auto livres = outra->exec(QStringLiteral("SELECT count(*) FROM receber WHERE id > 70000 AND id_boleto IS "
                                                       "NULL"));
        EXPECT_EQ(livres.rows[0][0].toInt(), 0);
        outra->commit();
    });
    // Gives the second thread time to reach the lock. If it is slower than that, it meets rows
    // already committed and the count is still 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The commit must come before the join: the thread waits for these locks, so joining first
    // would block both sides for good.
    dm->unConnAux->commit();
    segunda.join();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM boleto")), 3);
}

TEST_F(BoletoReceberTest, DadosDoPagadorQueFaltam)
{
    // Each case spoils a single datum and expects exactly one message. The last one touches only
    // the third receivable, which proves that the check goes past the first parcel.
    const struct
    {
        const char *nome, *sql, *texto;
    } casos[] = {
        {"juridica sem cnpj", "UPDATE pessoa SET pes_cnpj = NULL WHERE id = 70001",
         "Cnpj destinatário do documento incorreto !"},
        {"fisica sem cpf", "UPDATE pessoa SET pes_tipo_pessoa = 'F', pes_cpf = '' WHERE id = 70001",
         "Cpf destinatário do documento incorreto !"},
        {"sem tipo", "UPDATE pessoa SET pes_tipo_pessoa = NULL WHERE id = 70001", "Tipo de pessoa não informado !"},
        {"sem cep", "UPDATE pessoa_endereco SET pes_end_cep = NULL WHERE id = 70001",
         "Cep destinatário do documento incorreto !"},
        {"terceira parcela sem vencimento", "UPDATE receber SET rec_vencimento = NULL WHERE id = 70003",
         "Data vencimento do documento incorreto !"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        admin->exec(QStringLiteral("BEGIN"));
        admin->exec(QString::fromUtf8(c.sql));
        admin->exec(QStringLiteral("COMMIT"));
        // Created anew for each case, so its lists hold only the messages of that case.
        TRespostaAutomatica resposta;
        EXPECT_FALSE(Validar_Dados_Pessoa_Boleto(70001, 0));
        EXPECT_EQ(resposta.textos, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(resposta.titulos, QStringList{QStringLiteral("Informação")});
        // Restores the valid data before the next case. The CPF emptied by the second case may
        // stay empty, because a payer of type 'J' is checked by CNPJ.
        admin->exec(QStringLiteral("UPDATE pessoa SET pes_tipo_pessoa = 'J', pes_cnpj = '11222333000181' WHERE id = "
                                   "70001"));
        admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_cep = '79000000' WHERE id = 70001"));
        admin->exec(QStringLiteral("UPDATE receber SET rec_vencimento = DATE '2026-05-01' WHERE id = 70003"));
    }
    TRespostaAutomatica resposta;
    EXPECT_TRUE(Validar_Dados_Pessoa_Boleto(70001, 0));
    // A receivable that does not exist is refused too, not taken as having nothing wrong.
    EXPECT_FALSE(Validar_Dados_Pessoa_Boleto(0, 99999));
}

// The one boleto run of the windows: stored before the print, nothing when the payer's data are short, and left to
// an outer transaction when one is open.
TEST_F(BoletoReceberTest, ORodadaGravaAntesDeImprimirERecusaSemGravar)
{
    TDBConnection &aux = *dm->unConnAux;
    if (aux.inTransaction())
        aux.commit();
    TRespostaAutomatica resposta;
    // Starts at -1 to tell a callback that never ran from one that ran and saw no boletos.
    int vistosNaImpressao = -1;
    EXPECT_TRUE(GerarBoletosReceber(70001, 0, [&] {
        vistosNaImpressao = conta(QStringLiteral("SELECT count(*) FROM receber WHERE id > 70000 AND id_boleto IS "
                                                 "NOT NULL"));
    }));
    EXPECT_EQ(vistosNaImpressao, 3) << "another workstation sees the boletos before the print";
    EXPECT_FALSE(aux.inTransaction());
    EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();

    // A second title without its address' CEP: refused, nothing written, the print never asked.
    admin->exec(QStringLiteral("UPDATE receber SET id_boleto = NULL WHERE id = 70002"));
    admin->exec(QStringLiteral("UPDATE pessoa_endereco SET pes_end_cep = NULL WHERE id = 70001"));
    bool impresso = false;
    EXPECT_FALSE(GerarBoletosReceber(0, 70002, [&] { impresso = true; }));
    EXPECT_FALSE(impresso);
    EXPECT_EQ(resposta.textos, QStringList{QStringLiteral("Cep destinatário do documento incorreto !")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM receber WHERE id = 70002 AND id_boleto IS NULL")), 1);
    // Clearing id_boleto only cut the link, so the old boleto row remains; a wrongly written one
    // would make the count 4.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM boleto")), 3);
    EXPECT_FALSE(aux.inTransaction());
}

TEST_F(BoletoReceberTest, ORodadaDentroDeUmaTransacaoDesfeitaNaoDeixaNada)
{
    TDBConnection &aux = *dm->unConnAux;
    if (aux.inTransaction())
        aux.commit();
    {
        TDBTransaction fora(aux);
        EXPECT_TRUE(GerarBoletosReceber(70001, 0));
        EXPECT_TRUE(aux.inTransaction()) << "the outer transaction is the caller's to end";
        // Counted on the same connection, since rows not yet committed are invisible to the
        // others.
        EXPECT_EQ(aux.exec(QStringLiteral("SELECT count(*) FROM boleto")).rows[0][0].toInt(), 3);
        fora.rollback();
    }
    // The rollback must take back both the boletos and the links in receber; a link left alone
    // would point at a boleto that is gone.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM boleto")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM receber WHERE id > 70000 AND id_boleto IS NOT NULL")), 0);
}

TEST_F(BoletoReceberTest, UmaImpressaoQueFalhaDeixaOsBoletosGravados)
{
    TDBConnection &aux = *dm->unConnAux;
    if (aux.inTransaction())
        aux.commit();
    // The exception of the print reaches the caller, but the commit came before it, so the boleto
    // stays stored and no transaction is left open.
    EXPECT_THROW(GerarBoletosReceber(0, 70003, [] { throw std::runtime_error("impressora"); }), std::runtime_error);
    EXPECT_FALSE(aux.inTransaction());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM receber WHERE id = 70003 AND id_boleto IS NOT NULL")), 1);
    // The second copy finds the boleto there and asks for no account again.
    escolhas = 0;
    bool impresso = false;
    // The run succeeds and prints even when it has nothing to generate, which is what makes a
    // reprint possible after a failure.
    EXPECT_TRUE(GerarBoletosReceber(0, 70003, [&] { impresso = true; }));
    EXPECT_TRUE(impresso);
    EXPECT_EQ(escolhas, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM boleto")), 1);
}
