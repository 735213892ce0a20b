// Fixture of the product tests: the installed schema, the master user logged in (every permission), the product
// data module with its messages and questions answered by the test, and small builders of products, employees
// and stock.
#pragma once

#include "core/catalogues/uConstantes.h"
#include "core/data/DBConnection.h"
#include "products/unDmProduto.h"
#include "testing/DMTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

// Gives each product test a ready database and short ways to fill it. preparaProdutos must run
// first: it has the base fixture set up the database, then creates the TdmProduto that the tests
// exercise. Products are saved through TdmProduto::GravaProduto and so pass its checks, while
// parameters, permissions, stock, sales and invoices are written straight to the tables with SQL.
// The stock and document builders share lote and localPadrao, so a product needs a batch, and
// company 1 a place, before it can move. What the module says or asks collects in avisos and
// perguntas, and resposta decides its questions.
class TTesteProdutos : public TTesteComDM
{
protected:
    // Call from SetUp after KIVO_REQUIRE_DATABASE().
    void preparaProdutos()
    {
        // This comes first because the next line already works on dm, and TdmProduto is created
        // only once the user is configured.
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        produtos = std::make_unique<TdmProduto>();
        // Both callbacks capture this and write into the fixture's lists, so no message waits for
        // a person and a test can check the exact texts afterwards.
        produtos->Avisa = [this](const QString &texto, const QString &, TMsg) { avisos << texto; };
        produtos->Pergunta = [this](const QString &texto) {
            perguntas << texto;
            // Read when the question is asked, not when the callback is set, so a test may change
            // resposta between two operations.
            return resposta;
        };
    }
    // A system parameter, or a per-company one for company 1.
    void defineParametro(int id, const QString &valor)
    {
        // One parameter list serves both updates, as the two statements use the same names :id and
        // :v.
        const TDBParams p{{QStringLiteral("id"), id}, {QStringLiteral("v"), valor}};
        // The id is tried in both tables and the changed rows are added up, so the caller need not
        // know which kind of parameter it is. The second update matches on id_parametro alone.
        const qint64 n =
            admin->exec(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = :id"), p).rowsAffected +
            admin->exec(QStringLiteral("UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = :id"), p)
                .rowsAffected;
        // An UPDATE that matches no row raises no error, so an unknown id would otherwise leave
        // the test running with the old value. ASSERT_GT leaves only this method; the calling test
        // goes on unless it checks for the fatal failure.
        ASSERT_GT(n, 0) << "parâmetro " << id << " não instalado";
    }
    // The logged-in user keeps every permission but `recusada`.
    void recusaPermissao(int recusada)
    {
        // The master flag goes first, since a master user holds every permission whatever
        // usuario_permissao says.
        admin->exec(QStringLiteral("UPDATE usuario SET usr_master = false WHERE id = 1"));
        // Rewrites all the user's rows, not just the refused one. After calls with 10 and then 20,
        // permission 10 is 'TRUE' again and only 20 is 'FALSE', so refusals do not add up.
        admin->exec(QStringLiteral("UPDATE usuario_permissao SET usu_per_valor = CASE WHEN id_permissao = :p THEN "
                                   "'FALSE' ELSE 'TRUE' END WHERE id_usuario = 1"),
                    {{QStringLiteral("p"), recusada}});
        // Proves that the user has exactly one row for this permission and that it is refused;
        // with no such row the update above would have passed unnoticed.
        ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM usuario_permissao WHERE id_usuario = 1 AND id_permissao = "
                                       "%1 AND usu_per_valor = 'FALSE'")
                            .arg(recusada)),
                  1);
    }
    // Takes the lowest id, so the tests depend on no particular number. On an empty table min()
    // gives NULL, which becomes 0.
    int tipoProduto() { return valor(QStringLiteral("SELECT min(id) FROM tipo_produto")).toInt(); }
    // A valid product of goods that passes every check.
    TProduto produtoValido(const QString &codigo, const QString &descricao)
    {
        TProduto p;
        p.codigo = codigo;
        p.descricao = descricao;
        p.genero = QStringLiteral("1");
        // TProduto holds the product type as text, hence the conversion; the unit and the tax type
        // below are plain ids that must exist in the schema.
        p.tipoProduto = QString::number(tipoProduto());
        p.idUnidade = 1;
        p.idTipoTributo = 1;
        return p;
    }
    // Saves a valid product the way the program does and returns its new id. Without a description
    // it makes one from the code: "A1" gives "PRODUTO A1".
    int novoProduto(const QString &codigo, const QString &descricao = QString())
    {
        TProduto p = produtoValido(codigo, descricao.isEmpty() ? QStringLiteral("PRODUTO ") + codigo : descricao);
        const TRecusaProduto r = produtos->GravaProduto(p);
        // EXPECT and not ASSERT, because ASSERT_* can only be used in a function returning void.
        // After a refusal the test is marked as failed with the module's message, but the method
        // still returns p.id.
        EXPECT_FALSE(r.recusado()) << r.mensagem.toStdString();
        return p.id;
    }
    // The product's batch with the lowest id, or 0 when it has none. The movement builders use it
    // as the default batch.
    int lote(int idProduto)
    {
        return valor(QStringLiteral("SELECT min(id) FROM produto_lote WHERE id_produto = %1").arg(idProduto)).toInt();
    }
    // The company's place with the lowest id, or 0 when it has none. The movement builders call it
    // without an argument, so they work at company 1.
    int localPadrao(int empresa = 1)
    {
        return valor(QStringLiteral("SELECT min(id) FROM local_produto WHERE id_empresa = %1").arg(empresa)).toInt();
    }
    // Asks the database function for the physical balance instead of adding up movements here, so
    // a test compares against the same figure that ProdutoEtiqueta reads.
    double saldo(int idProduto)
    {
        return valor(QStringLiteral("SELECT fn_produto_estoque_fisico(%1)").arg(idProduto)).toDouble();
    }
    // A physical entry of `quantidade` (an exit when negative) at the given batch and place, by default the
    // product's first batch and company 1's place.
    void movimenta(int idProduto, double quantidade, int idLote = 0, int idLocal = 0)
    {
        // The sign of the quantity becomes the type and the stored quantity is never negative: -3
        // is written as 'S' with 3, and 0 as 'E' with 0. The final 'E' is another column,
        // pro_mov_movimentacao, and stays 'E' for exits too. No moment is given, so
        // pro_mov_data_hora is left to the table.
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                   "pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_movimentacao) VALUES "
                                   "(gera_id('seq_produto_movimento_id'), :p, :b, :l, :t, :q, 'E')"),
                    {{QStringLiteral("p"), idProduto},
                     {QStringLiteral("b"), idLote > 0 ? idLote : lote(idProduto)},
                     {QStringLiteral("l"), idLocal > 0 ? idLocal : localPadrao()},
                     {QStringLiteral("t"), quantidade >= 0 ? QStringLiteral("E") : QStringLiteral("S")},
                     {QStringLiteral("q"), qAbs(quantidade)}});
    }
    // The physical movement of a sale document's item (`tipo` 'S' the exit, 'E' its reversal) at `quando`, an SQL
    // expression of the moment, at the product's first batch and company 1's place.
    void movimentaItem(int idProduto, int idItem, char tipo, double q, const QString &quando, bool cancelado = false)
    {
        // `quando` enters the statement without quotes, so that an expression such as now() works;
        // a literal moment must bring its own quotes, as vendaDoDia does. `tipo` is quoted here.
        // The quantity is written as given, so it must be positive, with the direction in `tipo`.
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                   "id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade, "
                                   "pro_mov_data_hora, pro_mov_movimentacao, pro_mov_cancelado) VALUES "
                                   "(gera_id('seq_produto_movimento_id'), %1, %2, %3, %4, '%5', %6, %7, 'E', %8)")
                        .arg(idProduto)
                        .arg(lote(idProduto))
                        .arg(localPadrao())
                        .arg(idItem)
                        .arg(QLatin1Char(tipo))
                        .arg(q)
                        .arg(quando)
                        .arg(cancelado ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // An employee with an address of `tipoEndereco` (2001 is the main one); returns the address id.
    int funcionario(const QString &nome, int tipoEndereco = 2001)
    {
        // The person is inserted first because the address needs its id. Each call creates a new
        // person, even for a name already used, so two sales to "CLIENTE" belong to two people.
        const int pessoa = valor(QStringLiteral("INSERT INTO pessoa (id, pes_nome, pes_funcionario) VALUES "
                                                "(gera_id('seq_pessoa_id'), '%1', true) RETURNING id")
                                     .arg(nome))
                               .toInt();
        // Documents and invoices refer to the address and not to the person, which is why this id
        // is the one returned.
        return valor(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco) VALUES "
                                    "(gera_id('seq_pessoa_endereco_id'), %1, %2) RETURNING id")
                         .arg(pessoa)
                         .arg(tipoEndereco))
            .toInt();
    }
    // An exit of `quantidade` to `cliente` by a sale document issued on `dia`, at the product's first batch.
    void vendaDoDia(int idProduto, double quantidade, const QString &dia, int numero,
                    const QString &cliente = QStringLiteral("CLIENTE"))
    {
        // The customer is made by the employee builder: the document only needs an address id, and
        // the person's name is what identifies the customer.
        const int endereco = funcionario(cliente);
        // Document, item and movement are inserted in this order because each one stores the id
        // returned by the one before.
        const int doc = valor(QStringLiteral("INSERT INTO documento (id, id_empresa, id_operacao, id_pessoa_endereco, "
                                             "doc_numero, doc_emissao_data_hora) VALUES (gera_id('seq_documento_id'), "
                                             "1, 13, %1, %2, '%3 10:00') RETURNING id")
                                  .arg(endereco)
                                  .arg(numero)
                                  .arg(dia))
                            .toInt();
        const int item = valor(QStringLiteral("INSERT INTO documento_produto (id, id_documento, id_produto, "
                                              "id_produto_lote, doc_pro_quantidade, doc_pro_valor_total) VALUES "
                                              "(gera_id('seq_documento_produto_id'), %1, %2, %3, %4, 0) RETURNING id")
                                   .arg(doc)
                                   .arg(idProduto)
                                   .arg(lote(idProduto))
                                   .arg(quantidade))
                             .toInt();
        // Uses the same day and hour as the document's issue, so the stock movement and the sale
        // fall in the same period. The quotes around the moment are added here, since
        // movimentaItem adds none.
        movimentaItem(idProduto, item, 'S', quantidade, QStringLiteral("'%1 10:00'").arg(dia));
    }
    // A fiscal exit of `quantidade` to `cliente` by an NF-e numbered `numero` issued on `dia`, at the first batch.
    void notaFiscal(int idProduto, double quantidade, const QString &dia, int numero,
                    const QString &cliente = QStringLiteral("CLIENTE"))
    {
        const int endereco = funcionario(cliente);
        // The invoice is built from the top down: nfe, its nfe_ide with number and issue date, one
        // nfe_det, its nfe_det_prod and last the stock movement. Each insert needs an id from an
        // earlier one.
        const int n = valor(QStringLiteral("INSERT INTO nfe (versao, id_chave, id_status, id_operacao, id_empresa, "
                                           "entsai, id_pessoa_endereco) VALUES ('4.00', 'NFe1', 1, 9, 1, 'S', %1) "
                                           "RETURNING id")
                                .arg(endereco))
                          .toInt();
        admin->exec(QStringLiteral("INSERT INTO nfe_ide (id_nfe, cuf, cnf, natop, indpag, mod, serie, nnf, demi, "
                                   "tpnf, cmunfg) VALUES (%1, 35, 1, 'VENDA', 0, '55', 1, %2, '%3', 1, 3550308)")
                        .arg(n)
                        .arg(numero)
                        .arg(dia));
        const int det =
            valor(QStringLiteral("INSERT INTO nfe_det (id_nfe, nitem) VALUES (%1, 1) RETURNING id").arg(n)).toInt();
        // %3 stands in three places and one arg() fills them all. With the unit price fixed at 1
        // the total equals the quantity: 5 gives qcom 5, qtrib 5 and vprod 5.
        const int prod = valor(QStringLiteral("INSERT INTO nfe_det_prod (id_nfe_det, id_produto, cprod, xprod, cfop, "
                                              "qcom, qtrib, vuncom, vprod, vdesc) VALUES (%1, %2, 'C', 'X', '5102', "
                                              "%3, %3, 1, %3, 0) RETURNING id")
                                   .arg(det)
                                   .arg(idProduto)
                                   .arg(quantidade))
                             .toInt();
        // Linked by id_nfe_det_prod instead of id_documento_produto and marked 'F' instead of 'E',
        // which tells this fiscal movement from the physical ones written above.
        admin->exec(QStringLiteral("INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, "
                                   "id_nfe_det_prod, pro_mov_tipo_movimento, pro_mov_quantidade, pro_mov_data_hora, "
                                   "pro_mov_movimentacao) VALUES (gera_id('seq_produto_movimento_id'), %1, %2, %3, %4, "
                                   "'S', %5, '%6 10:00', 'F')")
                        .arg(idProduto)
                        .arg(lote(idProduto))
                        .arg(localPadrao())
                        .arg(prod)
                        .arg(quantidade)
                        .arg(dia));
    }
    // An NCM code in the table (the test schema carries no NCM list), under a group and subgroup 0.
    void ncm(qlonglong codigo)
    {
        // The group comes before the subgroup and both before the code, as each row names the one
        // above it. ON CONFLICT DO NOTHING lets a test call this for several codes, or twice for
        // the same one.
        admin->execScript(QStringLiteral("INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (0, 'TESTE') ON "
                                         "CONFLICT DO NOTHING; INSERT INTO ncm_subgrupo (id, id_ncm_grupo, "
                                         "ncm_subgrupo_descricao) VALUES (0, 0, 'TESTE') ON CONFLICT DO NOTHING;"));
        admin->exec(QStringLiteral("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (:id, 0, "
                                   "0, 'NCM DE TESTE') ON CONFLICT DO NOTHING"),
                    {{QStringLiteral("id"), codigo}});
        // Since conflicts are passed over in silence, this confirms that the code is really there.
        ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM ncm WHERE id = %1").arg(codigo)), 1);
    }
    // Builds a recount line in one call. The last two arguments are both doubles, so swapping them
    // still compiles: rec(p, l, b, 10, 8) means 10 before and 8 counted.
    static TRecontagem rec(int produto, int local, int lote, double anterior, double contada)
    {
        TRecontagem r;
        r.idProduto = produto;
        r.idLocal = local;
        r.idLote = lote;
        r.anterior = anterior;
        r.contada = contada;
        return r;
    }
    // A trigger that makes every insert or update of `tabela` fail, as a broken write would.
    void falhaAoGravar(const QString &tabela)
    {
        // Deletes fail as well. The trigger runs for each row, so a statement that touches no row
        // still succeeds. Function and trigger have fixed names and are created without OR
        // REPLACE, so this can be called once per database.
        admin->execScript(QStringLiteral("CREATE FUNCTION falha_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                         "'falha injetada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER falha_teste "
                                         "BEFORE INSERT OR UPDATE OR DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                         "falha_teste();")
                              .arg(tabela));
    }

    // Every visible button, label, field and list of the window lies inside it, and each caption fits its
    // control's width, line by line.
    static void verificaAjuste(QWidget &janela)
    {
        // The window must be shown before this check: isVisible() is false for the children of a
        // hidden window, and every control would be skipped.
        const QRect area = janela.rect();
        // Measures each line apart, as a caption with line breaks is only as wide as its longest
        // line. EXPECT lets the check go on and report all the misfits in one run.
        const auto cabe = [](const QFontMetrics &m, const QString &texto, int largura) {
            for (const QString &linha : texto.split(QLatin1Char('\n')))
                EXPECT_LE(m.horizontalAdvance(linha), largura) << linha.toStdString();
        };
        for (QWidget *w : janela.findChildren<QWidget *>())
        {
            if (!w->isVisible() || !(qobject_cast<QPushButton *>(w) || qobject_cast<QLabel *>(w) ||
                                     qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)))
                continue;
            // A control's own position is relative to its direct parent, so it is mapped to the
            // window before comparing; otherwise controls inside panels would be judged in the
            // wrong coordinates.
            const QRect r(w->mapTo(&janela, QPoint(0, 0)), w->size());
            EXPECT_TRUE(area.contains(r)) << w->metaObject()->className() << " " << w->objectName().toStdString();
            // The '&' marks the shortcut key and is not drawn, so it is left out of the measure.
            // Four pixels are kept free: a button 80 wide takes a caption of up to 76.
            if (auto *b = qobject_cast<QPushButton *>(w))
                cabe(b->fontMetrics(), QString(b->text()).remove(QLatin1Char('&')), b->width() - 4);
            // Labels may use their full width. Edit fields and lists are checked for position
            // only, not for their text.
            if (auto *l = qobject_cast<QLabel *>(w))
                cabe(l->fontMetrics(), l->text(), l->width());
        }
    }

    // Null until preparaProdutos runs, and novoProduto uses it without a test. As a member of the
    // derived class it is destroyed before the base fixture's members.
    std::unique_ptr<TdmProduto> produtos;
    // Both lists only grow during a test; clear them before a step whose messages must be checked
    // alone.
    QStringList avisos, perguntas;
    // Every question is answered yes unless the test sets this to false.
    bool resposta = true;
};
