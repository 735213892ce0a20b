// Fixture of the goods-entry tests: the installed schema, the master user logged in with companies 1 (in Cuiabá,
// MT) and 2 (in São Paulo, SP), a company 3 that is not his, an open cashbox of company 1, a buyer, the series of
// entries of company 1 at 41; and supplier NF-e made by the NF-e writer, signed with the test certificate and
// wrapped with an authorisation protocol.
#pragma once

#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnProcNFe.h"
#include "fiscal/nfe/tests/NFeTesteSupport.h"
#include "purchases/unDmEntrada.h"
#include "testing/Arquivos.h"
#include "testing/DMTeste.h"

#include <QFile>

#include <gtest/gtest.h>

inline TDBParam P(const char *name, const QVariant &v)
{
    return {QString::fromLatin1(name), v};
}

// The supplier is the certificate's company 11222333000181; its city decides its state.
struct TItemNota
{
    std::string cProd = "FORN-1", xProd = "PARAFUSO SEXTAVADO", NCM = "73181500", CFOP = "5102", uCom = "UN";
    const char *qCom = "4", *vUnCom = "25", *vProd = "100", *vDesc = "0", *deson = "0";
    TpcnCSTIcms CST = cst00;
    TpcnCSOSNIcms CSOSN = csosnVazio;
    std::string nLote;
};

struct TNotaTeste
{
    int cMunEmit = 3550308; // São Paulo
    std::string destCNPJ = "04252011000110";
    int nNF = 1234;
    bool simples = false;
    std::vector<TItemNota> itens{TItemNota{}};
    std::vector<std::pair<TDateTime, const char *>> duplicatas;
    int cStat = 100;
    std::string chaveProtocolo; // empty: the document's own
    bool producao = false;      // issued in production (the bulk import takes only those)
};

inline std::string GeraNotaFornecedor(const TNotaTeste &t)
{
    TZOVaNFe motor;
    const auto &cert = nfeteste::Certificado();
    motor.SSL().setSSLCryptLib(cryOpenSSL);
    motor.SSL().setSSLXmlSignLib(xsLibXml2);
    motor.SSL().setArquivoPFX(cert.PFX);
    motor.SSL().setSenha(cert.Senha);
    motor.Configuracoes().Arquivos().Salvar = false;
    motor.Configuracoes().Arquivos().setPathSchemas(std::string(KIVO_SCHEMAS_DIR) + "/nfe/PL_009_V4");
    motor.Configuracoes().WebServices().Ambiente = t.producao ? taProducao : taHomologacao;
    NotaFiscal &n = motor.NotasFiscais().Add();
    TNFe &nfe = n.NFe();
    nfeteste::PreencherNFe(nfe);
    nfe.Ide.tpAmb = t.producao ? taProducao : taHomologacao;
    const bool mt = t.cMunEmit / 100000 == 51;
    nfe.Ide.cUF = mt ? 51 : 35;
    nfe.Ide.cMunFG = t.cMunEmit;
    nfe.Ide.nNF = t.nNF;
    nfe.Emit.EnderEmit.cMun = t.cMunEmit;
    nfe.Emit.EnderEmit.xMun = mt ? "CUIABA" : "SAO PAULO";
    nfe.Emit.EnderEmit.UF = mt ? "MT" : "SP";
    nfe.Emit.EnderEmit.CEP = mt ? 78005000 : 1001000;
    nfe.Emit.CRT = t.simples ? crtSimplesNacional : crtRegimeNormal;
    nfe.Dest.CNPJCPF = t.destCNPJ;
    nfe.Ide.NFref.Clear();
    nfe.Det.Clear();
    Currency total;
    int nItem = 0;
    for (const TItemNota &i : t.itens)
    {
        TDetCollectionItem &d = nfe.Det.New();
        TProd &p = d.Prod;
        p.nItem = ++nItem;
        p.cProd = i.cProd;
        p.cEAN = p.cEANTrib = "SEM GTIN";
        p.xProd = i.xProd;
        p.NCM = i.NCM;
        p.CFOP = i.CFOP;
        p.uCom = p.uTrib = i.uCom;
        p.qCom = p.qTrib = Currency::fromText(i.qCom);
        p.vUnCom = p.vUnTrib = TDecimal::fromText(i.vUnCom);
        p.vProd = Currency::fromText(i.vProd);
        p.vDesc = Currency::fromText(i.vDesc);
        if (!i.nLote.empty())
        {
            p.rastro.New();
            p.rastro[0].nLote = i.nLote;
            p.rastro[0].qLote = p.qCom;
            p.rastro[0].dFab = EncodeDate(2025, 1, 10);
            p.rastro[0].dVal = EncodeDate(2027, 1, 10);
        }
        TICMS &icms = d.Imposto.ICMS;
        icms.orig = oeNacional;
        icms.CST = i.CST;
        icms.CSOSN = i.CSOSN;
        if (i.CST == cst00 && i.CSOSN == csosnVazio)
        {
            icms.modBC = dbiValorOperacao;
            icms.vBC = p.vProd;
            icms.pICMS = 12;
            icms.vICMS = (p.vProd * Currency::fromText("0.12")).round(2);
        }
        if (Currency::fromText(i.deson) > Currency())
        {
            icms.vICMSDeson = Currency::fromText(i.deson);
            icms.motDesICMS = mdiOutros;
        }
        d.Imposto.IPI.CST = ipi53;
        d.Imposto.IPI.cEnq = "999";
        d.Imposto.PIS.CST = pis07;
        d.Imposto.COFINS.CST = cof07;
        total += p.vProd - p.vDesc;
    }
    TICMSTot &tot = nfe.Total.ICMSTot;
    tot = TICMSTot();
    tot.vProd = total;
    tot.vNF = total;
    nfe.Cobr.Fat.vOrig = nfe.Cobr.Fat.vLiq = total;
    nfe.Cobr.Dup.Clear();
    int dup = 0;
    for (const auto &[venc, valor] : t.duplicatas)
    {
        TDupCollectionItem &d = nfe.Cobr.Dup.New();
        d.nDup = IntToStrZero(++dup, 3);
        d.dVenc = venc;
        d.vDup = Currency::fromText(valor);
    }
    if (t.duplicatas.empty())
        nfe.Cobr = TCobr();
    nfe.pag.Clear();
    TpagCollectionItem &pg = nfe.pag.New();
    pg.indPag = ipPrazo;
    pg.tPag = fpBoletoBancario;
    pg.vPag = total;
    n.Assinar();
    TProcNFe proc;
    proc.XML_NFe = n.XMLAssinado();
    proc.Versao = "4.00";
    proc.XML_prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>" + std::string(t.producao ? "1" : "2") +
                    "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" +
                    (t.chaveProtocolo.empty() ? n.NumID() : t.chaveProtocolo) +
                    "</chNFe><dhRecbto>2025-01-10T10:31:05-03:00</dhRecbto><nProt>135250000000001</nProt><digVal>" +
                    nfe.signature.DigestValue + "</digVal><cStat>" + std::to_string(t.cStat) +
                    "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";
    if (!proc.GerarXML())
        throw std::runtime_error(proc.Gerador.ListaDeAlertas.Text());
    return proc.Gerador.ArquivoFormatoXML;
}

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
