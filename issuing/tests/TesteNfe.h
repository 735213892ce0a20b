// Fixture of the issuing tests: the installed schema, the main data module and a TDmNfe whose prompt answers
// as the test says and keeps what was asked.
#pragma once

#include "issuing/unDmNFE.h"
#include "testing/DMTeste.h"

#include <gtest/gtest.h>

// The header and identification of a document of company 1, operation 9, model 55 series 1, with their ids.
inline TNfe_ide &CabecalhoDeTeste(TDocumentoNfe &d, TDBConnection &c, int status, int nnf)
{
    TNfe &n = d.nfe.emplace_back();
    n.id = NovoIdNfe<TNfe>(c);
    n.versao = QStringLiteral("4.00");
    n.id_chave = QStringLiteral("0");
    n.id_status = status;
    n.id_operacao = 9;
    n.id_empresa = 1;
    n.entsai = QStringLiteral("S");
    TNfe_ide &i = d.nfe_ide.emplace_back();
    i.id = NovoIdNfe<TNfe_ide>(c);
    i.id_nfe = n.id;
    i.cuf = 35;
    i.cnf = 1234;
    i.natop = QStringLiteral("VENDA");
    i.indpag = 0;
    i.mod = QStringLiteral("55");
    i.serie = 1;
    i.nnf = nnf;
    i.demi = QDate(2026, 1, 15);
    i.tpnf = 1;
    i.cmunfg = 3550308;
    return i;
}

class TPerguntaTeste : public TPerguntaNfeRegistro
{
public:
    bool Pergunta(const QString &titulo, const QString &texto, bool padraoSim) override
    {
        TPerguntaNfeRegistro::Pergunta(titulo, texto, padraoSim);
        ++perguntas;
        return resposta;
    }
    bool resposta = false;
    int perguntas = 0;
};

class TTesteNfe : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        nfe = std::make_unique<TDmNfe>();
        nfe->setPergunta(&pergunta);
    }

    TDBResult sql(const QString &texto, const TDBParams &p = {}) { return admin->exec(texto, p); }
    int inteiro(const QString &texto, const TDBParams &p = {}) { return sql(texto, p).rows.value(0).value(0).toInt(); }

    // A document of company 1 in `status` with its identification (environment `tpamb`, number `nnf`), issuer
    // and, when `protocolo`, an answered authorisation row; returns its nfe.id.
    int documento(int status, int tpamb = 2, int nnf = 7, bool protocolo = false)
    {
        TDocumentoNfe d;
        TNfe_ide &i = CabecalhoDeTeste(d, *admin, status, nnf);
        TNfe &n = d.nfe.back();
        n.id_chave = QStringLiteral("35260112345678000195550010000000071000000070");
        i.tpamb = tpamb;
        TNfe_emit &e = d.nfe_emit.emplace_back();
        e.id_nfe = n.id;
        e.cnpj = QStringLiteral("12345678000195");
        if (protocolo)
        {
            TNfe_autorizacao &a = d.nfe_autorizacao.emplace_back();
            a.id_nfe = n.id;
            a.nfe_aut_env_cstat = 104;
            a.nfe_aut_proc_cstat = 100;
            a.nfe_aut_proc_nprot = QStringLiteral("135260000000001");
            a.nfe_aut_proc_chnfe = n.id_chave;
        }
        GravaDocumentoNfe(*admin, d);
        return *n.id;
    }
    // Company 1's value of company parameter `id`.
    void parametroEmpresa(int id, const QString &valor)
    {
        const TDBParams p{{QStringLiteral("id"), id}, {QStringLiteral("v"), valor}};
        sql(QStringLiteral("INSERT INTO parametro (id, par_empresa, par_grupo, par_nome, par_valor, par_tipo) "
                           "VALUES (:id, true, 'FISCAL', 'TESTE', :v, 'C') ON CONFLICT (id) DO UPDATE SET "
                           "par_empresa = true"),
            p);
        sql(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = :id AND id_empresa = 1"), p);
        sql(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) "
                           "VALUES (:id, 1, :v)"),
            p);
    }

    TPerguntaTeste pergunta;
    std::unique_ptr<TDmNfe> nfe;
};
