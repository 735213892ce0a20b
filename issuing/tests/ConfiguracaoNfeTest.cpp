// Engine configuration for a company or a document: certificate expiry, security libraries by their exact
// names, environment, model and layout, NFC-e security code, emission form and the fixed time-outs.
#include "core/uSenhaCertificado.h"
#include "issuing/tests/TesteNfe.h"

#include "fiscal/nfe/ZOVaNFe.h"

#include <QFile>

class ConfiguracaoNfeTest : public TTesteNfe
{
protected:
    void SetUp() override
    {
        TTesteNfe::SetUp();
        if (IsSkipped())
            return;
        parametroEmpresa(6, QStringLiteral("2"));
        // The certificate as the company register keeps it: its PKCS#12 file in the row.
        sql(QStringLiteral("UPDATE empresa SET id_cidade = 3550308, emp_cert_vencimento = CURRENT_DATE + 30, "
                           "emp_cert_numero_serie = 'ABC123', emp_cert_senha = 'segredo', "
                           "emp_cert_arquivo = decode('3082', 'hex') WHERE id = 1"));
    }
    TZOVaNFe motor;
};

TEST_F(ConfiguracaoNfeTest, CompanyModeSetsModel55TimingsAndTheState)
{
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, 0, 1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    const TConfiguracoesNFe &c = motor.Configuracoes();
    EXPECT_EQ(c.Geral().ModeloDF(), moNFe);
    EXPECT_EQ(c.Geral().VersaoDF(), ve400);
    EXPECT_EQ(c.WebServices().UF(), "SP");
    EXPECT_EQ(c.WebServices().Ambiente, taHomologacao);
    EXPECT_EQ(c.WebServices().TimeOut(), 15000);
    EXPECT_EQ(c.WebServices().Tentativas(), 10);
    EXPECT_EQ(c.WebServices().AguardarConsultaRet, 5000u);
    EXPECT_EQ(c.WebServices().IntervaloTentativas(), 3000u);
    EXPECT_TRUE(c.WebServices().AjustaAguardaConsultaRet);
    // The security parameters as a new installation leaves them: the OpenSSL back-ends and the row's PKCS#12.
    EXPECT_EQ(c.Geral().SSLLib(), libOpenSSL);
    EXPECT_EQ(c.Geral().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(c.Geral().SSLHttpLib(), httpOpenSSL);
    EXPECT_EQ(c.Geral().SSLXmlSignLib(), xsLibXml2);
    EXPECT_EQ(c.Certificados().DadosPFX(), std::string("\x30\x82", 2));
    EXPECT_EQ(c.Certificados().GetSenha(), "segredo");
    EXPECT_TRUE(pergunta.Registro().isEmpty()) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(pergunta.Logs().filter(QStringLiteral("parâmetro")).isEmpty()) << "nothing read otherwise";
    EXPECT_EQ(pergunta.perguntas, 0) << "company mode never asks the environment question";
    for (const QString &linha : pergunta.Registro())
        EXPECT_FALSE(linha.contains(QLatin1String("segredo"))) << "the password reaches no message";
}

// The password as the company register stores it, encrypted with the installation's key, reaches the engine
// plain; a row encrypted by another installation's key stops the configuration with the reason, not a wrong
// password sent to the signer.
TEST_F(ConfiguracaoNfeTest, TheEncryptedCertificatePasswordReachesTheEngine)
{
    sql(QStringLiteral("UPDATE empresa SET emp_cert_senha = :s WHERE id = 1"),
        {{QStringLiteral("s"), SenhaCertificado::Cifra(QStringLiteral("segredo"))}});
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, 0, 1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(motor.Configuracoes().Certificados().GetSenha(), "segredo");

    QFile::remove(SenhaCertificado::ArquivoChave());
    SenhaCertificado::Cifra(QStringLiteral("chave nova")); // another installation's key
    pergunta.Limpa();
    TZOVaNFe outro;
    EXPECT_FALSE(nfe->ConfiguraZovaNfe(outro, 0, 1));
    ASSERT_FALSE(pergunta.Registro().isEmpty());
    EXPECT_TRUE(pergunta.Registro().join(QLatin1Char('\n')).contains(QStringLiteral("kivo-certificado.chave")))
        << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(outro.Configuracoes().Certificados().GetSenha(), "segredo");
}

TEST_F(ConfiguracaoNfeTest, CertificateWithoutExpiryCountsAsExpired)
{
    sql(QStringLiteral("UPDATE empresa SET emp_cert_vencimento = NULL"));
    EXPECT_FALSE(nfe->ConfiguraZovaNfe(motor, 0, 1));
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("INFORMAÇÃO: Certificado Vencido! - Certificado venceu em  !"));
    EXPECT_EQ(motor.Configuracoes().WebServices().TimeOut(), 15000) << "the other settings are applied";
    pergunta.Limpa();
    sql(QStringLiteral("UPDATE empresa SET emp_cert_vencimento = CURRENT_DATE"));
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, 0, 1)) << "valid through its expiry day";
}

TEST_F(ConfiguracaoNfeTest, SecurityParametersMatchTheMembersExactly)
{
    struct Caso
    {
        const char *nome;
        const char *tipo;
        TSSLType esperado;
    };
    const Caso casos[] = {
        {"the seventh list entry means TLS 1.3", "LT_SSHv2", LT_TLSv1_3},
        {"TLS 1.2", "LT_TLSv1_2", LT_TLSv1_2},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        parametroEmpresa(117, QLatin1String(c.tipo));
        nfe->ConfiguraZovaNfe(motor, 0, 1);
        EXPECT_EQ(motor.SSL().SSLType(), c.esperado);
    }
    // Another case matches no library: the choice stays and the certificate comes by serial number.
    const TSSLLib antes = motor.Configuracoes().Geral().SSLLib();
    parametroEmpresa(113, QStringLiteral("libopenssl"));
    nfe->ConfiguraZovaNfe(motor, 0, 1);
    EXPECT_EQ(motor.Configuracoes().Geral().SSLLib(), antes);
    EXPECT_EQ(motor.Configuracoes().Certificados().NumeroSerie(), "ABC123");
}

TEST_F(ConfiguracaoNfeTest, OpenSslTakesTheCompanysCertificateFromItsRow)
{
    sql(QStringLiteral("UPDATE empresa SET emp_cert_arquivo = NULL"));
    parametroEmpresa(113, QStringLiteral("libOpenSSL"));
    parametroEmpresa(114, QStringLiteral("cryOpenSSL"));
    parametroEmpresa(115, QStringLiteral("httpOpenSSL"));
    parametroEmpresa(116, QStringLiteral("xsLibXml2"));
    EXPECT_FALSE(nfe->ConfiguraZovaNfe(motor, 0, 1)) << "no certificate stored";
    EXPECT_TRUE(pergunta.Registro()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Certificado digital não cadastrado para a empresa!")));
    sql(QStringLiteral("UPDATE empresa SET emp_cert_arquivo = decode('3082', 'hex')"));
    nfe->ConfiguraZovaNfe(motor, 0, 1);
    EXPECT_EQ(motor.Configuracoes().Certificados().DadosPFX(), std::string("\x30\x82", 2));
    EXPECT_EQ(motor.Configuracoes().Geral().SSLCryptLib(), cryOpenSSL);
    EXPECT_EQ(motor.Configuracoes().Geral().SSLXmlSignLib(), xsLibXml2);
}

TEST_F(ConfiguracaoNfeTest, DocumentModeTakesItsEnvironmentModelAndEmissionForm)
{
    parametroEmpresa(126, QStringLiteral("3.10"));
    const int id = documento(0, 1);
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '65', tpemis = 9 WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});
    EXPECT_FALSE(nfe->ConfiguraZovaNfe(motor, id, -1));
    const QStringList r = pergunta.Registro();
    ASSERT_EQ(r.size(), 2) << r.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r[0], QStringLiteral("PERGUNTA: Ambiente Inválido! - Tipo do Ambiente do Documento está diferente da "
                                   "configuração da empresa!\n\rDeseja continuar com o ambiente de Produção ? => Não"));
    EXPECT_EQ(r[1], QStringLiteral("ERRO: Empresa não configurada! - Codigo de Segurança não configurado para essa "
                                   "empresa!"));
    const TConfiguracoesNFe &c = motor.Configuracoes();
    EXPECT_EQ(c.WebServices().Ambiente, taProducao);
    EXPECT_EQ(c.Geral().ModeloDF(), moNFCe);
    EXPECT_EQ(c.Geral().VersaoDF(), ve310);
    EXPECT_EQ(c.Geral().FormaEmissao, teOffLine);

    // Answered yes, with the security code set: every check passes; a null emission form is normal.
    pergunta.Limpa();
    pergunta.resposta = true;
    sql(QStringLiteral("UPDATE empresa SET emp_nfce_id_seguranca = '1', emp_nfce_codigo_seguranca = 'CSC-SECRETO'"));
    sql(QStringLiteral("UPDATE nfe_ide SET tpemis = NULL"));
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1));
    EXPECT_EQ(c.Geral().IdCSC(), "000001");
    EXPECT_EQ(c.Geral().FormaEmissao, teNormal);
    EXPECT_FALSE(pergunta.Registro().join(QLatin1Char('\n')).contains(QStringLiteral("CSC-SECRETO")));
    // Another negative company value configures for the document without the question.
    pergunta.Limpa();
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -2));
    EXPECT_TRUE(pergunta.Registro().isEmpty());
}

TEST_F(ConfiguracaoNfeTest, UnknownDocumentOrCompanyTellsAndSetsNothing)
{
    EXPECT_FALSE(nfe->ConfiguraZovaNfe(motor, 999999, -1));
    EXPECT_EQ(pergunta.Registro().value(0),
              QStringLiteral("INFORMAÇÃO: ERRO : NENHUM RESULTADO ENCONTRADO!!! - Dados inválidos : empresa, cidade, "
                             "uf, nfe, nfe_ide. "));
    EXPECT_NE(motor.Configuracoes().WebServices().TimeOut(), 15000);
}

// A database made before the Linux defaults keeps the Windows back-ends in its rows: each is read as the OpenSSL,
// libcurl or libxml2 back-end that does its work here, the company's PKCS#12 is handed to the engine, and the log
// says so once.
TEST_F(ConfiguracaoNfeTest, WindowsBackEndsAreReadAsTheirCounterparts)
{
    const struct
    {
        int parametro;
        const char *windows;
        const char *substituto;
    } casos[] = {
        {113, "libWinCrypt", "libOpenSSL"},          {113, "libCapicom", "libOpenSSL"},
        {113, "libCapicomDelphiSoap", "libOpenSSL"}, {114, "cryWinCrypt", "cryOpenSSL"},
        {114, "cryCapicom", "cryOpenSSL"},           {115, "httpWinHttp", "httpOpenSSL"},
        {115, "httpWinINet", "httpOpenSSL"},         {116, "xsMsXml", "xsLibXml2"},
        {116, "xsMsXmlCapicom", "xsLibXml2"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.windows);
        parametroEmpresa(113, QStringLiteral("libOpenSSL"));
        parametroEmpresa(114, QStringLiteral("cryOpenSSL"));
        parametroEmpresa(115, QStringLiteral("httpOpenSSL"));
        parametroEmpresa(116, QStringLiteral("xsLibXml2"));
        parametroEmpresa(c.parametro, QLatin1String(c.windows));
        TZOVaNFe m;
        pergunta.Limpa();
        EXPECT_TRUE(nfe->ConfiguraZovaNfe(m, 0, 1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(nfe->ConfiguraZovaNfe(m, 0, 1));
        const TGeralConfNFe &g = m.Configuracoes().Geral();
        EXPECT_EQ(g.SSLLib(), libOpenSSL);
        EXPECT_EQ(g.SSLCryptLib(), cryOpenSSL);
        EXPECT_EQ(g.SSLHttpLib(), httpOpenSSL);
        EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
        EXPECT_EQ(m.Configuracoes().Certificados().DadosPFX(), std::string("\x30\x82", 2));
        EXPECT_TRUE(pergunta.Registro().isEmpty())
            << "no message box: " << pergunta.Registro().join(u'\n').toStdString();
        const QStringList r = pergunta.Logs();
        ASSERT_EQ(r.size(), 1) << r.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r[0].contains(QString::number(c.parametro))) << r[0].toStdString();
        EXPECT_TRUE(r[0].contains(QLatin1String(c.windows))) << r[0].toStdString();
        EXPECT_TRUE(r[0].contains(QLatin1String(c.substituto))) << r[0].toStdString();
    }
}

// A company that never chose a QR code version issues the one the authorities take today (2), not 1.
TEST_F(ConfiguracaoNfeTest, QrCodeVersionOfACompanyThatNeverChoseIsTwo)
{
    sql(QStringLiteral("UPDATE empresa SET emp_nfce_id_seguranca = '1', emp_nfce_codigo_seguranca = 'CSC'"));
    const int id = documento(0, 2);
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '65' WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});
    motor.Configuracoes().Geral().VersaoQRCode = veqr000;
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(motor.Configuracoes().Geral().VersaoQRCode, veqr200);
}

// The QR code version of an NFC-e (parameter 118) is set on the engine being configured, whichever it is (the
// monitor and the management window configure engines of their own); the module's own engine keeps its value.
TEST_F(ConfiguracaoNfeTest, QrCodeVersionGoesToTheEngineBeingConfigured)
{
    parametroEmpresa(118, QStringLiteral("veqr100"));
    sql(QStringLiteral("UPDATE empresa SET emp_nfce_id_seguranca = '1', emp_nfce_codigo_seguranca = 'CSC'"));
    const int id = documento(0, 2);
    sql(QStringLiteral("UPDATE nfe_ide SET mod = '65' WHERE id_nfe = :id"), {{QStringLiteral("id"), id}});
    ASSERT_EQ(motor.Configuracoes().Geral().VersaoQRCode, veqr200) << "a new engine's value";
    ASSERT_EQ(nfe->ZOVaNFe1().Configuracoes().Geral().VersaoQRCode, veqr200);
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(motor, id, -1)) << pergunta.Registro().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(motor.Configuracoes().Geral().VersaoQRCode, veqr100);
    EXPECT_EQ(nfe->ZOVaNFe1().Configuracoes().Geral().VersaoQRCode, veqr200) << "another engine left as it was";
    EXPECT_TRUE(nfe->ConfiguraZovaNfe(nfe->ZOVaNFe1(), id, -1));
    EXPECT_EQ(nfe->ZOVaNFe1().Configuracoes().Geral().VersaoQRCode, veqr100);
}

// An environment that is neither "1" nor "2" (the company's parameter 6 in company mode, the document's tpAmb in
// document mode) is told with the text that failed, and the configuration answers false; the rest is still set.
TEST_F(ConfiguracaoNfeTest, EnvironmentThatIsNoneOfTheTwoIsTold)
{
    const struct
    {
        const char *nome;
        bool documento;
        const char *texto;
    } casos[] = {{"company's parameter", false, "3"}, {"document's tpAmb", true, "0"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        pergunta.Limpa();
        parametroEmpresa(6, c.documento ? QStringLiteral("2") : QLatin1String(c.texto));
        int id = 0;
        if (c.documento)
        {
            id = documento(0, 2);
            sql(QStringLiteral("UPDATE nfe_ide SET tpamb = :t WHERE id_nfe = :id"),
                {{QStringLiteral("t"), QString::fromLatin1(c.texto).toInt()}, {QStringLiteral("id"), id}});
        }
        TZOVaNFe m;
        EXPECT_FALSE(nfe->ConfiguraZovaNfe(m, id, c.documento ? -1 : 1));
        EXPECT_EQ(pergunta.Registro(), QStringList{QStringLiteral("INFORMAÇÃO: O Ambiente informado é Inválido! - "
                                                                  "Parâmetro \"TIPO AMBIENTE\" inválido ") +
                                                   QLatin1String(c.texto) + QStringLiteral(" !")});
        EXPECT_EQ(m.Configuracoes().WebServices().TimeOut(), 15000) << "the other settings are applied";
    }
}
