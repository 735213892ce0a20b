// Fixture of the goods-entry tests: the installed schema, the master user logged in with companies 1 (in Cuiabá,
// MT) and 2 (in São Paulo, SP), a company 3 that is not his, an open cashbox of company 1, a buyer, the series of
// entries of company 1 at 41.
#pragma once

#include "purchases/tests/NotaFornecedorTeste.h"
#include "purchases/unDmEntrada.h"
#include "testing/Arquivos.h"
#include "testing/DMTeste.h"

#include <QFile>

#include <gtest/gtest.h>

class TTesteEntrada : public TTesteComDM
{
public:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        sql("UPDATE usuario SET usr_login = current_user WHERE id = 1");
        // Reference data the load looks up: the two cities and the items' NCM group (the NCM itself is made by
        // the load when missing).
        sql("INSERT INTO uf (id, uf_sigla, uf_nome) VALUES (51, 'MT', 'MATO GROSSO'), (35, 'SP', 'SAO PAULO') ON "
            "CONFLICT DO NOTHING");
        sql("INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (5103403, 'CUIABA', '5103403', 51), "
            "(3550308, 'SAO PAULO', '3550308', 35) ON CONFLICT DO NOTHING");
        sql("INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (73, 'OBRAS DE FERRO') ON CONFLICT DO NOTHING");
        sql("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (7318, 73, 'PARAFUSOS') ON "
            "CONFLICT DO NOTHING");
        sql("UPDATE empresa SET emp_cnpj = '04252011000110', emp_crt = 3, id_cidade = (SELECT id FROM cidade WHERE "
            "cid_codigo_ibge = '5103403') WHERE id = 1");
        sql("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt, emp_cnpj, id_cidade) VALUES (2, 'LOJA DOIS "
            "LTDA', 'LOJA DOIS', 3, '11444777000161', (SELECT id FROM cidade WHERE cid_codigo_ibge = '3550308'))");
        sql("INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt, emp_cnpj) VALUES (3, 'OUTRA EMPRESA LTDA', "
            "'OUTRA', 3, '99888777000100')");
        sql("INSERT INTO local_produto (id, id_empresa, loc_pro_nome_local) VALUES (2, 2, 'DEPOSITO')");
        sql("INSERT INTO usuario_empresa (id_usuario, id_empresa, usu_emp_padrao) VALUES (1, 2, false)");
        sql("INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, tip_ope_num_serie) "
            "SELECT 34, 1, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM tipo_operacao_numero WHERE id_tipo_operacao = 34 AND "
            "id_empresa = 1)");
        sql("UPDATE tipo_operacao_numero SET tip_ope_num_sequencia = 41 WHERE id_tipo_operacao = 34 AND id_empresa = "
            "1");
        caixa = inteiro("INSERT INTO caixa (id_usuario, id_conta_banco, cai_numero, cai_abertura_data_hora, "
                        "cai_saldo_inicial) VALUES (1, 1, 1, now(), 0) RETURNING id");
        comprador = inteiro("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa, pes_vendedor, pes_funcionario) VALUES "
                            "('COMPRADOR', 'F', true, true) RETURNING id");
        entrada = novaEntrada();
    }

    std::unique_ptr<TDmEntrada> novaEntrada(TDBConnection *c = nullptr)
    {
        auto e = std::make_unique<TDmEntrada>(c);
        e->PastaSchemas = QStringLiteral(KIVO_SCHEMAS_DIR "/nfe/PL_009_V4/");
        e->Avisa = [this](const QString &t, const QString &, TMsg) { mensagens << t; };
        e->cab.idComprador = comprador;
        return e;
    }

    // Company parameter `n` of company `empresa` set to `valor`, as the parameters window stores it.
    void parametroEmpresa(int n, int empresa, const char *valor)
    {
        const TDBParams p{P("n", n), P("e", empresa), P("v", QString::fromLatin1(valor))};
        sql(QStringLiteral(
                "UPDATE empresa_parametro SET emp_par_valor = :v WHERE id_parametro = :n AND id_empresa = :e"),
            p);
        sql(QStringLiteral("INSERT INTO empresa_parametro (id, id_parametro, id_empresa, emp_par_valor) SELECT "
                           "gera_id('seq_empresa_parametro_id'), :n, :e, :v WHERE NOT EXISTS (SELECT 1 FROM "
                           "empresa_parametro WHERE id_parametro = :n AND id_empresa = :e)"),
            p);
    }
    // A person of name `nome` with `marca` set (an assignment such as "pes_fornecedor = true") and an address in
    // São Paulo.
    int pessoaComEndereco(const char *nome, const char *marca)
    {
        const int id = inteiro(QStringLiteral("INSERT INTO pessoa (pes_nome, pes_tipo_pessoa) VALUES (:n, 'J') "
                                              "RETURNING id"),
                               {P("n", QString::fromUtf8(nome))});
        sql(QStringLiteral("UPDATE pessoa SET %1 WHERE id = :p").arg(QString::fromLatin1(marca)), {P("p", id)});
        sql(QStringLiteral("INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, id_cidade, "
                           "pes_end_ativo) VALUES (gera_id('seq_pessoa_endereco_id'), :p, 2001, 3550308, true)"),
            {P("p", id)});
        return id;
    }
    void sql(const QString &s, const TDBParams &p = {}) { admin->exec(s, p); }
    void sql(const char *s) { admin->exec(QString::fromUtf8(s)); }
    int inteiro(const QString &s, const TDBParams &p = {}) { return admin->exec(s, p).rows[0][0].toInt(); }
    int inteiro(const char *s) { return inteiro(QString::fromUtf8(s)); }

    // The text saved as a supplier file of this test; its path.
    QString arquivo(const std::string &xml, const char *nome = "nota.xml")
    {
        const QString caminho =
            QString::fromStdString(nfeteste::PastaTemp()) + QLatin1Char('/') + QString::fromLatin1(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(xml.data(), qint64(xml.size()));
        return caminho;
    }

    int caixa = 0, comprador = 0;
    QStringList mensagens;
    std::unique_ptr<TDmEntrada> entrada;
};
