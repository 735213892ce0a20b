// Fixture of the NF-e management tests: the installed schema, the master user logged in, the issuing module with
// a prompt that keeps what was asked, and documents written in the state a case starts from.
//
// The documents are written through the issuing module's own writer of the mirror (GravaDocumentoNfe), with
// the state and the answered requests set directly: those states and answers come from the authority through
// the monitor, which no test here can reach.
#pragma once

#include "core/catalogues/uConstantes.h"
#include "core/uRotinas.h"
#include "core/unPesquisar.h"
#include "issuing/unDmNFE.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <gtest/gtest.h>

class TTesteGerencia : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        nfe = std::make_unique<TDmNfe>();
        nfe->setPergunta(&pergunta);
        exibeOriginal = TdfmPesquisar::exibe;
        ambiente = LeParametro(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, 1).trimmed().toInt();
        // The company as its register leaves it once filled in: a voiding request names the issuer's CNPJ.
        admin->exec(
            QStringLiteral("UPDATE empresa SET emp_cnpj = '11222333000181', emp_nome = 'LOJA TESTE' WHERE id = 1"));
    }
    void TearDown() override
    {
        TdfmPesquisar::exibe = exibeOriginal;
        nfe.reset();
        TTesteComDM::TearDown();
    }

    int inteiro(const QString &sql, const TDBParams &p = {})
    {
        return admin->exec(sql, p).rows.value(0).value(0).toInt();
    }
    QString texto(const QString &sql, const TDBParams &p = {})
    {
        return admin->exec(sql, p).rows.value(0).value(0).toString();
    }

    // The key of document number `nnf`: 44 digits, unique per number.
    static QString chave(int nnf)
    {
        return QStringLiteral("352601123456780001955500100%1").arg(nnf, 17, 10, QLatin1Char('0'));
    }

    struct TDoc
    {
        int status = 0;
        int nnf = 1;
        int operacao = 9;
        int empresa = 1;
        QString modelo = QStringLiteral("55");
        QDate demi = QDate::currentDate();
        bool protocolo = false; // an authorisation answered 100
        QByteArray xml = {};    // stored as the document's XML when not empty
        int tpnf = 1;
        int produto = 0; // when set, the document's one item is that product
        int itens = 1;   // how many items of that product, numbered from 1
    };
    // Returns the nfe.id.
    int documento(const TDoc &x)
    {
        TDocumentoNfe d;
        TNfe &n = d.nfe.emplace_back();
        n.id = NovoIdNfe<TNfe>(*admin);
        n.versao = QStringLiteral("4.00");
        n.id_chave = chave(x.nnf);
        n.id_status = x.status;
        n.id_operacao = x.operacao;
        n.id_empresa = x.empresa;
        n.id_pessoa_endereco = 1;
        n.entsai = QStringLiteral("S");
        TNfe_ide &i = d.nfe_ide.emplace_back();
        i.id = NovoIdNfe<TNfe_ide>(*admin);
        i.id_nfe = n.id;
        i.cuf = 35;
        i.cnf = 1234;
        i.natop = QStringLiteral("VENDA");
        i.indpag = 0;
        i.mod = x.modelo;
        i.serie = 1;
        i.nnf = x.nnf;
        i.demi = x.demi;
        i.tpnf = x.tpnf;
        i.cmunfg = 3550308;
        i.tpamb = ambiente;
        i.tpemis = 1;
        TNfe_emit &e = d.nfe_emit.emplace_back();
        e.id_nfe = n.id;
        e.cnpj = QStringLiteral("12345678000195");
        if (x.protocolo)
        {
            TNfe_autorizacao &a = d.nfe_autorizacao.emplace_back();
            a.id_nfe = n.id;
            a.nfe_aut_env_cstat = 104;
            a.nfe_aut_proc_cstat = 100;
            a.nfe_aut_proc_nprot = QStringLiteral("135260000000001");
            a.nfe_aut_proc_chnfe = n.id_chave;
        }
        for (int item = 1; x.produto && item <= x.itens; ++item)
        {
            TNfe_det &det = d.nfe_det.emplace_back();
            det.id = NovoIdNfe<TNfe_det>(*admin);
            det.id_nfe = n.id;
            det.nitem = item;
            TNfe_det_prod &prod = d.nfe_det_prod.emplace_back();
            prod.id = NovoIdNfe<TNfe_det_prod>(*admin);
            prod.id_nfe_det = det.id;
            prod.id_produto = x.produto;
        }
        GravaDocumentoNfe(*admin, d);
        if (!x.xml.isEmpty())
        {
            const int idXml = nfe->GravarXML(x.xml, 0, admin.get());
            admin->exec(QStringLiteral("UPDATE nfe SET id_xml = :x WHERE id = :id"), {P("x", idXml), P("id", *n.id)});
        }
        return *n.id;
    }
    // An authorisation request row of the document with the given codes (null for 0), as the monitor leaves it.
    int pedido(int idNfe, int env, int proc, const QString &xmotivo = QString())
    {
        return inteiro(QStringLiteral("INSERT INTO nfe_autorizacao (id_nfe, nfe_aut_env_cstat, nfe_aut_proc_cstat, "
                                      "nfe_aut_env_xmotivo) VALUES (:n, NULLIF(:e, 0), NULLIF(:p, 0), :x) RETURNING "
                                      "id"),
                       {P("n", idNfe), P("e", env), P("p", proc), P("x", xmotivo)});
    }
    // Company 1's value of company parameter `id`.
    void parametroEmpresa(int id, const QString &valor)
    {
        const TDBParams p{P("id", id), P("v", valor)};
        admin->exec(QStringLiteral("DELETE FROM empresa_parametro WHERE id_parametro = :id AND id_empresa = 1"), p);
        admin->exec(QStringLiteral("INSERT INTO empresa_parametro (id_parametro, id_empresa, emp_par_valor) VALUES "
                                   "(:id, 1, :v)"),
                    p);
    }
    // The look-up windows answer with the row whose first column is `codigo` (0: cancelled).
    void escolheNaPesquisa(const QStringList &codigos)
    {
        auto fila = std::make_shared<QStringList>(codigos);
        TdfmPesquisar::exibe = [fila](TdfmPesquisar *p) {
            const QString codigo = fila->isEmpty() ? QString() : fila->takeFirst();
            for (int r = 0; r < p->grid->model()->rowCount(); ++r)
                if (p->grid->model()->index(r, 0).data().toString() == codigo)
                {
                    p->grid->setCurrentIndex(p->grid->model()->index(r, 0));
                    p->SetCodigo();
                    return int(QDialog::Accepted);
                }
            p->done(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
    }

    TPerguntaNfeRegistro pergunta;
    std::unique_ptr<TDmNfe> nfe;
    std::function<int(TdfmPesquisar *)> exibeOriginal;
    int ambiente = 2;
};
