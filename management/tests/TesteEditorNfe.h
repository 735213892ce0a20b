// Fixture of the NF-e editor's tests: the installed schema, the main data module, a TDmNfe that signs with the
// test certificate, and NF-e made by the issuing module from a sale (company 1, operation 9, model 55).
#pragma once

#include "core/uRotinas.h"
#include "issuing/unDmNFE.h"
#include "management/unNfeGerencialAltera.h"
#include "testing/DFeTestSupport.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

// Builds a sale in the test database, has the issuing module turn it into an NF-e and drives the
// editor window on it as a user would. SetUp prepares the company, its parameters and certificate,
// a customer, a seller, two products and one tax rule; a case then calls nfeDeVenda for a document
// id, passes it to abre, and works the controls with digita, escolhe and aba. Rows are written and
// read through the admin connection, while the issuing module is also published in the global
// DmNfe for the fixture's lifetime. Every prompt of that module is recorded and answered yes.
class TPerguntaEditor : public TPerguntaNfeRegistro
{
public:
    // The base is called for the record it keeps, which nfeDeVenda prints when generation fails.
    // Its answer is dropped, so a prompt whose default is no (padraoSim false) is still accepted.
    bool Pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        TPerguntaNfeRegistro::Pergunta(titulo, texto, padraoSim);
        return true;
    }
};

class TTesteEditorNfe : public TTesteComDM
{
protected:
    // An ASSERT here leaves only this function. A derived fixture that extends SetUp must test
    // IsSkipped() and HasFatalFailure() after calling it, or it would go on with members still at
    // 0 or null.
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        nfe = std::make_unique<TDmNfe>();
        nfe->setPergunta(&pergunta);
        // DmNfe borrows the object that the nfe member owns; TearDown clears it again.
        DmNfe = nfe.get();
        parametroEmpresa(6, QStringLiteral("2"));
        parametroEmpresa(111, QStringLiteral("4.00"));
        parametroEmpresa(126, QStringLiteral("4.00"));
        const kivotest::TCertificadosTeste &cert = kivotest::TCertificadosTeste::Instancia();
        QFile pfx(QString::fromStdString(cert.PFXModerno));
        // Fatal on purpose: without the file the company row would be stored with an empty
        // certificate, and the cases would fail later, far from the cause.
        ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
        // The certificate goes in as the raw bytes of the file, next to its password. The stored
        // expiry is counted from the database's current date, 30 days ahead, so it does not lapse
        // as the calendar moves on.
        sql(QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_ie = '111222333444', emp_crt = 3, "
                           "emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', emp_cep = "
                           "'01001000', emp_fone = '(11) 3333-4444', id_cidade = 3550308, emp_cert_arquivo = :a, "
                           "emp_cert_senha = :s, emp_cert_vencimento = CURRENT_DATE + 30 WHERE id = 1"),
            {{QStringLiteral("a"), pfx.readAll()}, {QStringLiteral("s"), QString::fromStdString(cert.Senha)}});
        parametroEmpresa(113, QStringLiteral("libOpenSSL"));
        parametroEmpresa(114, QStringLiteral("cryOpenSSL"));
        parametroEmpresa(115, QStringLiteral("httpOpenSSL"));
        parametroEmpresa(116, QStringLiteral("xsLibXml2"));
        sql(QStringLiteral("UPDATE parametro SET par_valor = :v WHERE id = 11"),
            {{QStringLiteral("v"), QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4")}});
        // Kept after the writes above, so that the parameters, the schema folder and the
        // certificate are already in the database when the module is configured.
        nfe->ConfiguraPastas(nfe->ZOVaNFe1());

        cliente = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_cpf, pes_tipo_pessoa) VALUES ('MARIA "
                                         "SILVA', '52998224725', 'F') RETURNING id"));
        // Same city as the company (3550308), so a sale to this address stays inside one state.
        // vendaDe puts this address, not the person, on the document.
        endereco = inteiro(QStringLiteral("INSERT INTO pessoa_endereco (id_pessoa, id_ti_tipo_endereco, "
                                          "pes_end_endereco, pes_end_numero, pes_end_bairro, pes_end_cep, id_cidade, "
                                          "pes_end_indicador_ie) VALUES (:p, 2001, 'RUA DOIS', '20', 'VILA', "
                                          "'01002000', 3550308, 9) RETURNING id"),
                           {{QStringLiteral("p"), cliente}});
        vendedor = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor) VALUES "
                                          "('JOAO VENDEDOR', 'F', true) RETURNING id"));
        // Both products carry NCM 22011000, the one named by the rule inserted below. A case that
        // needs a product outside that rule has to create it through produto with another NCM.
        agua = produto(QStringLiteral("AGUA"), 22011000);
        caneta = produto(QStringLiteral("CANETA"), 22011000);
        // The operation's default rules out of the way: the cases choose among the rule below only.
        sql(QStringLiteral("DELETE FROM operacao_empresa_regra r USING operacao_empresa oe WHERE oe.id = "
                           "r.id_operacao_empresa AND oe.id_empresa = 1 AND oe.id_operacao = 9"));
        // CST 00 at 18 %, PIS and COFINS 01 at 1.65 % and 7.6 %, for the water's NCM in operation 9.
        sql(QStringLiteral("INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_cfop, ope_reg_icms_orig, "
                           "id_icms_cst, ope_reg_icms_modbc, ope_reg_icms_picms, id_pis_cst, ope_reg_pis_ppis, "
                           "id_cofins_cst, ope_reg_cofins_pcofins, ope_reg_vigencia_inicial, ope_reg_vigencia_final, "
                           "id_ncm) SELECT oe.id, (SELECT id FROM cfop WHERE cfop_codigo = '5102'), 0, 0, 3, 18, 1, "
                           "1.65, 1, 7.6, DATE '2000-01-01', DATE '2999-12-31', 22011000 FROM operacao_empresa oe "
                           "WHERE oe.id_empresa = 1 AND oe.id_operacao = 9"));
    }
    // Google Test runs this even when SetUp was skipped or stopped half way, so it must not count
    // on anything SetUp creates.
    void TearDown() override
    {
        DmNfe = nullptr;
        TTesteComDM::TearDown();
    }

    TDBResult sql(const QString &texto, const TDBParams &p = {}) { return admin->exec(texto, p); }
    int inteiro(const QString &texto, const TDBParams &p = {}) { return sql(texto, p).rows.value(0).value(0).toInt(); }
    // `texto` must name the parameter :id. The QVariant is returned unconverted, so a case can
    // tell a null column from 0 or an empty text.
    QVariant campo(const QString &texto, qint64 id)
    {
        return sql(texto, {{QStringLiteral("id"), id}}).rows.value(0).value(0);
    }
    void parametroEmpresa(int id, const QString &valor)
    {
        const TDBParams p{{QStringLiteral("id"), id}, {QStringLiteral("v"), valor}};
        // An existing parameter keeps its name, type and general value: the conflict branch only
        // marks it as a company parameter. `valor` reaches par_valor just when the row is new;
        // company 1's own value is the row written below.
        sql(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_valor, par_tipo) "
                           "VALUES (:id, true, 'FISCAL', 'TESTE', :v, 'C') ON CONFLICT (id) DO UPDATE SET "
                           "par_empresa = true"),
            p);
        // Deleting first lets a case call this again for an id that SetUp has already set, leaving
        // one row with the latest value.
        sql(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = :id AND id_empresa = 1"), p);
        sql(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) "
                           "VALUES (:id, 1, :v)"),
            p);
    }
    int produto(const QString &codigo, int ncm)
    {
        const int p =
            inteiro(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_ncm, "
                                   "id_unidade_medida, pro_servico) VALUES (:c, :d, :n, 1, false) RETURNING id"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("d"), QStringLiteral("PRODUTO ") + codigo},
                     {QStringLiteral("n"), ncm}});
        // Each product gets one lot, remembered by product id. vendaDe looks it up with lotes[p],
        // which yields 0 for an unknown key, so the products of a sale must come from this method.
        lotes[p] = inteiro(QStringLiteral("INSERT INTO produto_lote (id_produto) VALUES (:p) RETURNING id"),
                           {{QStringLiteral("p"), p}});
        return p;
    }
    // A sale of `itens` (product, quantity, unit price) paid in cash, and its NF-e generated in edition (status 0).
    qint64 nfeDeVenda(const QVector<std::tuple<int, double, double>> &itens)
    {
        // EXPECT is used because ASSERT cannot return from a function with a value. After a failed
        // generation the case goes on with whatever id holds, 0 if it was not filled in.
        qint64 id = 0;
        EXPECT_TRUE(nfe->GerarNotaFiscal(vendaDe(itens), 9, false, 0, id))
            << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        return id;
    }
    // The sale document alone, its NF-e not generated yet.
    int vendaDe(const QVector<std::tuple<int, double, double>> &itens)
    {
        // The sale itself is recorded under operation 1; operation 9 enters only when nfeDeVenda
        // generates the NF-e from it.
        const int doc = inteiro(QStringLiteral("INSERT INTO documento (id_empresa, id_operacao, id_pessoa_endereco, "
                                               "doc_numero) VALUES (1, 1, :e, 1) RETURNING id"),
                                {{QStringLiteral("e"), endereco}});
        sql(QStringLiteral("INSERT INTO documento_atendimento (id_documento, id_pessoa_atendimento, "
                           "id_ti_tipo_atendimento) VALUES (:d, :v, 12001)"),
            {{QStringLiteral("d"), doc}, {QStringLiteral("v"), vendedor}});
        double total = 0;
        for (const auto &[p, q, v] : itens)
        {
            sql(QStringLiteral("INSERT INTO documento_produto (id_documento, id_produto, id_produto_lote, "
                               "doc_pro_quantidade, doc_pro_valor_unitario_bruto, doc_pro_desconto) VALUES (:d, :p, "
                               ":l, :q, :v, 0)"),
                {{QStringLiteral("d"), doc},
                 {QStringLiteral("p"), p},
                 {QStringLiteral("l"), lotes[p]},
                 {QStringLiteral("q"), q},
                 {QStringLiteral("v"), v}});
            // Items are stored with discount 0, so the gross sum is the amount due: 2 waters at
            // 3.50 and 1 pen at 1.00 give 7.00 + 1.00 = 8.00.
            total += q * v;
        }
        // One instalment, due today, carries the whole total, which keeps payment and items in
        // agreement. An empty `itens` would give an instalment of 0.
        sql(QStringLiteral(
                "INSERT INTO documento_parcela (id_documento, id_ti_tipo_parcela, id_tipo_pagamento, "
                "doc_par_valor, doc_par_vencimento, seq_parcela) VALUES (:d, 11001, 1, :v, CURRENT_DATE, 1)"),
            {{QStringLiteral("d"), doc}, {QStringLiteral("v"), total}});
        return doc;
    }

    // The editor on one document, and its controls by name.
    std::unique_ptr<TdfmNfeGerencialAltera> abre(qint64 id)
    {
        // The window is shown without a modal loop, so control returns to the case at once. The
        // caller owns it, and it closes when the pointer goes out of scope.
        auto w = std::make_unique<TdfmNfeGerencialAltera>(id);
        w->show();
        return w;
    }
    template <class T>
    static T *controle(QWidget *w, const char *nome)
    {
        // The search goes through all descendants and needs both the object name and the type to
        // match. A miss is reported here but null is still returned, so callers check the pointer
        // before using it.
        T *c = w->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Types `texto` over what the edit holds, as a user does.
    static void digita(QWidget *w, const char *nome, const QString &texto)
    {
        QLineEdit *e = controle<QLineEdit>(w, nome);
        ASSERT_NE(e, nullptr);
        // Key events sent to a disabled edit would change nothing, so a locked field is reported
        // here by name. The ASSERT ends only this helper; the case itself continues.
        ASSERT_TRUE(e->isEnabled()) << nome;
        e->setFocus();
        e->selectAll();
        // keyClicks with an empty text sends no key and would leave the old content selected but
        // intact, hence the Delete key.
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, texto);
        // Qt emits this on Enter or on loss of focus, and neither happens here, so it is raised by
        // hand to run the handlers tied to leaving the field.
        emit e->editingFinished();
    }
    static void escolhe(QWidget *w, const char *nome, const QString &codigo)
    {
        QComboBox *c = controle<QComboBox>(w, nome);
        ASSERT_NE(c, nullptr);
        // Looks for the item's data, not its caption; findData gives -1 when no item holds the
        // code.
        const int i = c->findData(codigo);
        ASSERT_GE(i, 0) << nome << " " << codigo.toStdString();
        // Choosing the item that is already current emits no currentIndexChanged, so handlers of
        // that signal do not run then.
        c->setCurrentIndex(i);
    }
    // Shows the tab of `abas` captioned `titulo`.
    static void aba(QWidget *w, const char *abas, const QString &titulo)
    {
        QTabWidget *t = controle<QTabWidget>(w, abas);
        ASSERT_NE(t, nullptr);
        // The caption must match exactly, including any & that marks a shortcut. The return after
        // a match keeps the failure below for the case where no tab fits.
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == titulo)
            {
                t->setCurrentIndex(i);
                return;
            }
        FAIL() << "no tab " << titulo.toStdString();
    }

    // Declared before nfe, so it is destroyed after it: the module holds a pointer to this prompt.
    TPerguntaEditor pergunta;
    std::unique_ptr<TDmNfe> nfe;
    int cliente = 0, endereco = 0, vendedor = 0, agua = 0, caneta = 0;
    QMap<int, int> lotes;
};
