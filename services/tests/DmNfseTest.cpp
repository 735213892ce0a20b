// The NFS-e data module's RPS road against the local HTTPS service answering as an ABRASF 2.04 provider: the RPS
// rows and the number written back, the values the provider receives (schema, signatures), the DANFSe printed
// once from the returned NFS-e, and a refused send that gives the NFS-e its former RPS number back.
#include "services/tests/NfseTeste.h"

#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uParametros.h"

using namespace nfseteste;
using DmNfseTest = TTesteNfse;

// The key is pure text assembly, so its layout is pinned here by two literals. It joins the first
// two digits of the municipality code (5103403 gives 51), the 14 digits of the CNPJ, a block
// ending in the series, the RPS number in nine digits and a closing nine-digit 1. For RPS 1201 the
// tail is 000001201 followed by 000000001.
TEST(ChaveNFSe, JuntaEstadoCnpjSerieENumeroDoRps)
{
    EXPECT_EQ(ChaveNFSeRPS(QStringLiteral("5103403"), QStringLiteral("11222333000181"), QStringLiteral("N"), 1201),
              QStringLiteral("51112223330001819800N000001201000000001"));
    EXPECT_EQ(ChaveNFSeRPS(QStringLiteral("3550308"), QStringLiteral("99888777000166"), QStringLiteral("N"), 7),
              QStringLiteral("35998887770001669800N000000007000000001"));
}

// Production needs the value 1 once outer blanks are cut. Another digit, a word or an empty value
// falls to homologation, so a parameter that is unset or mistyped cannot issue real notes.
TEST(AmbienteNFSe, SoOParametro1EProducao)
{
    const struct
    {
        const char *valor;
        bool producao;
    } casos[] = {{"1", true}, {" 1 ", true}, {"2", false}, {"", false}, {"3", false}, {"producao", false}};
    for (const auto &c : casos)
        EXPECT_EQ(AmbienteProducaoNFSe(QString::fromLatin1(c.valor)), c.producao) << c.valor;
}

// The code is trimmed, filled to four digits and split two and two: 107 becomes 0107 and then
// 01.07. A value that already has its point, an empty one and one too long for the pattern, such
// as 12345, come back unchanged rather than being cut.
TEST(ItemListaServico, OPontoVoltaAoCodigoGuardadoSemEle)
{
    const struct
    {
        const char *guardado, *enviado;
    } casos[] = {{"0107", "01.07"},  {"107", "01.07"}, {"1401", "14.01"}, {" 0509 ", "05.09"},
                 {"01.07", "01.07"}, {"", ""},         {"12345", "12345"}};
    for (const auto &c : casos)
        EXPECT_EQ(ItemListaServicoComPonto(QString::fromLatin1(c.guardado)), QString::fromLatin1(c.enviado))
            << c.guardado;
}

// Walks the module step by step without sending: find the note, write its RPS, load that RPS,
// configure the component, fill it. The order matters, because the fill reads the RPS row that
// pAbreQueryRPS loaded and puts it in the component that ConfiguraComponente set up.
TEST_F(DmNfseTest, DocumentoDoComponenteComBaseIssRetencaoCepEChave)
{
    const struct
    {
        const char *aliquota;
        int issretido;
        // With the 850.00 base, 0.05 gives 42.50, held as 425000, and 0.0375 gives 31.875, held as
        // 318750. The last case shows that the tax keeps its third decimal here and is not rounded
        // to cents.
        int64_t iss; // ten-thousandths: 850.00 x rate
        // The column's 1 means withheld and its 2 not withheld, so the two values must map to
        // stRetencao and stNormal and not the other way round.
        TnfseSituacaoTributaria retido;
    } casos[] = {{"0.05", 2, 425000, stNormal}, {"0.025", 1, 212500, stRetencao}, {"0.0375", 2, 318750, stNormal}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.aliquota);
        const qint64 id = Nota(QString::fromLatin1(c.aliquota), c.issretido);
        ASSERT_TRUE(modulo->fExisteRegistro(QString::number(id)));
        const QString rps = modulo->GravaRPS();
        // An empty string is how GravaRPS reports failure. The assertion ends the test there,
        // since every later step would work on an RPS that does not exist.
        ASSERT_FALSE(rps.isEmpty());
        modulo->pAbreQueryRPS(rps);
        ASSERT_TRUE(modulo->ConfiguraComponente());
        modulo->AlimentaComponente(QString::number(id));
        ASSERT_EQ(modulo->ZOVaNFSe1().NotasFiscais().Count(), 1);
        const TNFSe &n = modulo->ZOVaNFSe1().NotasFiscais()[0].NFSe();
        const auto &v = n.Servico.Valores;
        // 1000.00 - 100.00 deductions - 50.00 unconditional discount.
        EXPECT_EQ(v.BaseCalculo.raw(), 8500000);
        EXPECT_EQ(v.ValorIss.raw(), c.iss);
        EXPECT_DOUBLE_EQ(v.Aliquota, QString::fromLatin1(c.aliquota).toDouble());
        EXPECT_EQ(v.IssRetido, c.retido);
        // 950.00 is the 1000.00 of services less the 50.00 discount. The 100.00 of deductions
        // lowers the tax base but not the net value.
        EXPECT_EQ(v.ValorLiquidoNfse.raw(), 9500000);
        // The postcode must have eight digits, so the leading zero has to survive even where the
        // database column holds a number, as with 1310100 in the typed note further down.
        EXPECT_EQ(n.Tomador.Endereco.CEP, "01310100");
        EXPECT_EQ(n.IdentificacaoRps.Numero, rps.toStdString());
        // The series sent and the one inside the key differ: the identification carries UNICA,
        // while the key checked next is built with N.
        EXPECT_EQ(n.IdentificacaoRps.Serie, "UNICA");
        EXPECT_EQ(n.ChaveNFSe, ("51112223330001819800N" +
                                QStringLiteral("%1").arg(rps.toLongLong(), 9, 10, QLatin1Char('0')) + "000000001")
                                   .toStdString());
        EXPECT_EQ(n.Prestador.Cnpj, "11222333000181");
        // A note without an intermediary must leave this name empty in the document, even though
        // the RPS gets an intermediary row, as the next test counts.
        EXPECT_TRUE(n.IntermediarioServico.RazaoSocial.empty());
        // No parameter 23 for the company: homologation in both places.
        EXPECT_EQ(n.Producao, snNao);
        EXPECT_EQ(modulo->ZOVaNFSe1().Configuracoes().WebServices().Ambiente, taHomologacao);
    }
}

// The whole road in one call: GeraRPS writes the RPS and its detail rows, sends the batch, reads
// the answer and prints. The checks then follow that path, first the database, then the request
// the local service received, then the PDF.
TEST_F(DmNfseTest, RpsEnviadoNumeradoPeloIdEImpressoUmaVez)
{
    const qint64 id = Nota(QStringLiteral("0.05"), 2, 0);
    // The fixture's note and answer have to be in place before GeraRPS, because the call sends and
    // handles the reply before it returns.
    notaAtual = id;
    Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
    modulo->GeraRPS(QString::number(id));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 1);
    const qint64 rps = valor(QStringLiteral("SELECT id FROM nfse_rps")).toLongLong();
    // The RPS number is the id of its nfse_rps row, so the note's numerorps doubles as the
    // reference to that row. Code that looks up a note's RPS relies on the two being equal.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(), rps);
    EXPECT_EQ(valor(QStringLiteral("SELECT statusrps FROM nfse_rps")).toInt(), 1);
    // Each detail table gets one row per RPS, including the intermediary and construction ones for
    // a plain note that has neither.
    for (const char *t : {"nfse_rps_servico", "nfse_tomador_rps", "nfse_intermediario_rps", "nfse_prestador_rps",
                          "nfse_const_civil_rps"})
        EXPECT_EQ(Linhas(QString::fromLatin1(t), rps), 1) << t;

    // Lote counts the requests from 1, so this is the first one the service received. It is an
    // empty string when there is nothing to read, hence the assertion before the text is searched.
    const std::string lote = Lote(1);
    ASSERT_FALSE(lote.empty());
    // The validator and the signature check both return an empty string for success and a message
    // otherwise, so comparing with "" also prints the reason when the test fails.
    EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse_v2_04.xsd"), "") << lote;
    // The batch carries two signatures, and each is verified by its position. A change to the XML
    // after signing would break one or both.
    EXPECT_EQ(VerificarAssinatura(lote, 1), "");
    EXPECT_EQ(VerificarAssinatura(lote, 2), "");
    // Number and series are searched as one piece, so the pair must stand side by side. The number
    // alone could also match some other element of the batch.
    EXPECT_NE(lote.find("<Numero>" + std::to_string(rps) + "</Numero><Serie>UNICA</Serie>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<ValorIss>42.50</ValorIss>"), std::string::npos) << lote;
    // The rate travels as a fraction with four decimals, 0.0500 for five per cent, while the tax
    // above it has two. Sending 5.00 here would mean a hundred times the rate.
    EXPECT_NE(lote.find("<Aliquota>0.0500</Aliquota>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<IssRetido>2</IssRetido>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<Cep>01310100</Cep>"), std::string::npos) << lote;
    // The batch is numbered by the note's id, not by the RPS id, so the two numbers in the XML
    // must not be mixed up.
    EXPECT_NE(lote.find("<NumeroLote>" + std::to_string(id) + "</NumeroLote>"), std::string::npos) << lote;

    // The DANFSe of the returned NFS-e, once.
    EXPECT_EQ(ContaPDF(pdf.Caminho()), 1);
    const std::string arquivo = modulo->ZOVaNFSeDANFSeFR1().ArquivoPDF;
    ASSERT_FALSE(arquivo.empty());
    // A PDF file begins with these five bytes, so this shows that a real document was written and
    // not just an empty file of that name.
    EXPECT_EQ(LerArquivo(arquivo).substr(0, 5), "%PDF-");
}

TEST_F(DmNfseTest, EnvioRecusadoDevolveONumeroAnterior)
{
    // Without a third argument the note does not start from the number 0 that the previous test
    // gave it. That lets the checks tell the former value given back from a plain reset to zero.
    const qint64 id = Nota(QStringLiteral("0.05"), 2);
    Responder("RecepcionarLoteRps.xml",
              Resposta("RecepcionarLoteRps", "<EnviarLoteRpsResposta xmlns=\"" + kNs +
                                                 "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
                                                 "<Mensagem>Prestador nao habilitado</Mensagem></MensagemRetorno>"
                                                 "</ListaMensagemRetorno></EnviarLoteRpsResposta>"));
    modulo->GeraRPS(QString::number(id));
    // One refusal gives one notice, and it must carry the provider's own words, since they are
    // what tells the user what to correct.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_NE(avisos[0].indexOf(QStringLiteral("Prestador nao habilitado")), -1) << avisos[0].toStdString();
    // The coalesce turns a null number into -1, which no RPS id can be, so neither a 0 nor the
    // refused RPS left behind would pass.
    EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(numerorps, -1) FROM nfse WHERE id = %1").arg(id)), "-1");
    // The series has to go back together with the number. If only one of them were restored, the
    // note would name a pair that was never its own.
    EXPECT_EQ(valor(QStringLiteral("SELECT serierps FROM nfse WHERE id = %1").arg(id)), "A");
    EXPECT_EQ(ContaPDF(pdf.Caminho()), 0);
    // Plainly offered again: a second try is a new RPS.
    Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
    notaAtual = id;
    avisos.clear();
    modulo->GeraRPS(QString::number(id));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    // The highest id is the RPS of the second try, whether or not the refused one still has its
    // row. Equality shows that the note points to the new one.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(),
              valor(QStringLiteral("SELECT max(id) FROM nfse_rps")).toLongLong());
}

// The case between success and refusal: the batch is accepted, but the later query brings a status
// and no NFS-e. Giving the former number back here, as after a refusal, would let the same service
// be sent twice.
TEST_F(DmNfseTest, LoteRecebidoSemNFSeDevolvidaGuardaONumero)
{
    const qint64 id = Nota(QStringLiteral("0.05"), 2);
    Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
    Responder("ConsultarLoteRps.xml",
              Resposta("ConsultarLoteRps", "<ConsultarLoteRpsResposta xmlns=\"" + kNs +
                                               "\"><Situacao>2</Situacao></ConsultarLoteRpsResposta>"));
    modulo->GeraRPS(QString::number(id));
    const qint64 rps = valor(QStringLiteral("SELECT max(id) FROM nfse_rps")).toLongLong();
    // The maximum over an empty table reads as 0, so this proves that an RPS was written before
    // the note's number is compared with it.
    ASSERT_GT(rps, 0);
    // The provider holds the batch: the note keeps its RPS and is not offered a plain one again.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(), rps);
    ASSERT_FALSE(avisos.isEmpty());
    // The notice must name the protocol, the user's handle on a batch that the provider holds but
    // has not yet answered with a note. It is looked for in the last notice, as others may come
    // before it.
    EXPECT_NE(avisos.last().indexOf(QStringLiteral("protocolo 123")), -1)
        << avisos.join(QLatin1Char('\n')).toStdString();
    // Without a returned NFS-e there is nothing to print, so no PDF may appear.
    EXPECT_EQ(ContaPDF(pdf.Caminho()), 0);
}

TEST_F(DmNfseTest, NotaDeDoisServicosNaoViraUmRpsDeUmSo)
{
    const qint64 id = Nota(QStringLiteral("0.05"), 2, 0);
    // The second service is inserted straight into the table, so the note that GeraRPS finds has
    // two service rows. An RPS has room for one, and taking the first would silently drop the
    // 300.00 of the other.
    admin->exec(QStringLiteral("INSERT INTO nfse_servico (id, id_nfse, valorservicos, itemlistaservico, issretido, "
                               "discriminacao, municipioprestacaoservico) VALUES (:id, :nota, 300.00, '0508', 2, "
                               "'Consulta', 5103403)"),
                {{QStringLiteral("id"), id + 100000}, {QStringLiteral("nota"), id}});
    modulo->GeraRPS(QString::number(id));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_NE(avisos[0].indexOf(QStringLiteral("2 serviços")), -1) << avisos[0].toStdString();
    // The refusal must come before the first write: no RPS row, the note's number still 0 and no
    // request at the service.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toInt(), 0);
    EXPECT_TRUE(servico->Requisicoes().empty());
}

// The schema folder is system parameter 22; its former Windows default, or none, means the schemas beside the
// program.
TEST_F(DmNfseTest, PastaDeSchemasDoParametro22)
{
    RodaParametros();
    const qint64 id = Nota(QStringLiteral("0.05"), 2);
    ASSERT_TRUE(modulo->fExisteRegistro(QString::number(id)));
    const QString rps = modulo->GravaRPS();
    ASSERT_FALSE(rps.isEmpty());
    modulo->pAbreQueryRPS(rps);
    // The test's provider files, and the folder as the module sets it.
    const auto prepara = modulo->PreparaComponente;
    // The fixture's own hook may set a schema folder of its own, which would hide the one under
    // test. The wrapper notes the folder the module chose, runs the old hook and puts the folder
    // back. The old hook is captured by value, so replacing the member does not make the wrapper
    // call itself.
    modulo->PreparaComponente = [prepara](TZOVaNFSe &n) {
        const std::string pasta = n.Configuracoes().Arquivos().PathSchemas();
        prepara(n);
        n.Configuracoes().Arquivos().setPathSchemas(pasta);
    };
    const QString aoLado =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas/nfse/ABRASF/"));
    // The parameter is given without a closing slash and the component's path is expected with
    // one, so the module has to add it.
    const QString propria = pasta.Caminho().c_str() + QStringLiteral("/esquemas");
    const struct
    {
        QString valor, esperado;
    } casos[] = {{propria, propria + QLatin1Char('/')},
                 {QStringLiteral("C:\\KIVO\\SchemasNFSe\\"), aoLado},
                 {QString(), aoLado}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.valor.toStdString());
        GravaValorParametro(*admin, PAR_FISCAL_NFSE_PASTA_SHEMAS, c.valor);
        // One module serves all three cases, so each call must read the parameter afresh. A value
        // kept from the first case would make the second and third fail.
        ASSERT_TRUE(modulo->ConfiguraComponente()) << avisos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(modulo->ZOVaNFSe1().Configuracoes().Arquivos().PathSchemas(), c.esperado.toStdString());
    }
}

// An NFS-e that does not exist: the road stops at once, silently, nothing written or sent. A fill with no RPS
// loaded says so and leaves the engine's list empty.
TEST_F(DmNfseTest, NotaInexistenteNadaFazESemRpsNadaPreenche)
{
    // The unknown id is tried twice, first with the lookup alone and then through the whole road.
    // The RPS count is taken in between, so the comparison does not depend on the table being
    // empty.
    EXPECT_FALSE(modulo->fExisteRegistro(QStringLiteral("99999")));
    const int rps = conta(QStringLiteral("SELECT count(*) FROM nfse_rps"));
    modulo->GeraRPS(QStringLiteral("99999"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), rps);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(servico->Requisicoes().empty());

    // A fresh module has no RPS loaded, which the fixture's module might have. Its notices go
    // through the same callback, and since the list was checked to be empty just above, comparing
    // the whole list proves there was exactly one.
    TdmNfse novo;
    novo.Aviso = modulo->Aviso;
    novo.AlimentaComponente(QStringLiteral("1"));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Nenhum RPS encontrado.")});
    EXPECT_EQ(novo.ZOVaNFSe1().NotasFiscais().Count(), 0);
}

// The company's logo (its image parameter 8) goes to the DANFSe three times; once removed, the next set-up leaves
// none there.
TEST_F(DmNfseTest, LogoDaEmpresaNoDanfseOuNenhum)
{
    // The length is given explicitly so that the eight signature bytes are taken as they are. The
    // rest is filler: the test compares bytes and does not need an image that can be drawn.
    const QByteArray imagem = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24, 'x');
    // The program's start gives the new company its parameter rows, the logo's among them.
    RodaParametros();
    const int linha = admin
                          ->exec(QStringLiteral("SELECT id FROM empresa_parametro WHERE id_parametro = 8 AND "
                                                "id_empresa = 51"))
                          .rows.value(0)
                          .value(0)
                          .toInt();
    // When the query finds no row, the chained value calls end in 0, so this catches a missing
    // parameter row before anything is written to it.
    ASSERT_GT(linha, 0);
    // The order is part of the test. The logo is set first and removed second on the same module,
    // so the second turn fails if the set-up merely skips an absent image instead of clearing the
    // three fields.
    for (const bool comLogo : {true, false})
    {
        SCOPED_TRACE(comLogo);
        GravaArquivoEmpresaParametro(*admin, linha, comLogo ? imagem : QByteArray());
        const qint64 id = Nota(QStringLiteral("0.05"), 2);
        ASSERT_TRUE(modulo->fExisteRegistro(QString::number(id)));
        const QString rps = modulo->GravaRPS();
        ASSERT_FALSE(rps.isEmpty());
        modulo->pAbreQueryRPS(rps);
        ASSERT_TRUE(modulo->ConfiguraComponente());
        const TZOVaNFSeDANFSeFR &d = modulo->ZOVaNFSeDANFSeFR1();
        const std::string esperado = comLogo ? imagem.toStdString() : std::string();
        EXPECT_EQ(d.Logo, esperado);
        EXPECT_EQ(d.PrestLogo, esperado);
        EXPECT_EQ(d.Prefeitura, esperado);
    }
}

TEST_F(DmNfseTest, EmpresaSemCidadeAvisaENaoDeixaNumero)
{
    // The missing city makes the company's data query come back without a row, which is the case
    // the notice reports.
    admin->exec(QStringLiteral("UPDATE empresa SET id_cidade = NULL WHERE id = 51"));
    const qint64 id = Nota(QStringLiteral("0.05"), 2, 0);
    modulo->GeraRPS(QString::number(id));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QStringLiteral("Dados inválidos : empresa, cidade, uf, nfe, nfe_ide. "));
    EXPECT_EQ(titulosAvisos[0], QStringLiteral("ERRO : NENHUM RESULTADO ENCONTRADO!!!"));
    // The note must end without a number although GeraRPS was called for it. A number left here
    // would make it look as if an RPS had been issued.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toInt(), 0);
    EXPECT_TRUE(servico->Requisicoes().empty());
}

TEST_F(DmNfseTest, RpsSubstitutoNomeiaOAnteriorComoEleFoiEnviado)
{
    const qint64 id = NotaEnviada();
    const qint64 primeiro = valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong();
    ASSERT_GT(primeiro, 0);
    // The first send has already left requests at the service, so their count is kept and the
    // substitute's batch is read as the next one.
    const size_t enviados = servico->Requisicoes().size();

    modulo->GeraRPSSubstituto(QString::number(id));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 2);
    const qint64 segundo = valor(QStringLiteral("SELECT max(id) FROM nfse_rps")).toLongLong();
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(), segundo);
    // The link runs from the new RPS to the old: the second row names the first by number and
    // series, and the note itself moves on to the second.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorpssubstituto FROM nfse_rps WHERE id = %1").arg(segundo)).toLongLong(),
              primeiro);
    // The series is trimmed in the query so that blanks stored around it do not decide the
    // comparison.
    EXPECT_EQ(valor(QStringLiteral("SELECT trim(serierpssubstituto) FROM nfse_rps WHERE id = %1").arg(segundo)),
              QStringLiteral("UNICA"));
    // The first RPS is not touched: it stays as it was sent.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps WHERE id = %1 AND numerorpssubstituto IS NULL AND "
                                   "serierpssubstituto IS NULL")
                        .arg(primeiro)),
              1);
    for (const char *t : {"nfse_rps_servico", "nfse_tomador_rps", "nfse_intermediario_rps", "nfse_prestador_rps",
                          "nfse_const_civil_rps"})
        EXPECT_EQ(Linhas(QString::fromLatin1(t), segundo), 1) << t;

    const std::string lote = Lote(enviados + 1);
    ASSERT_FALSE(lote.empty());
    EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse_v2_04.xsd"), "") << lote;
    EXPECT_EQ(VerificarAssinatura(lote, 1), "");
    // The replaced RPS is checked inside its own element. Searching the whole batch would not show
    // whether the number stands as the replaced one or as the new one.
    const std::string substituido = Entre(lote, "<RpsSubstituido>", "</RpsSubstituido>");
    EXPECT_NE(substituido.find("<Numero>" + std::to_string(primeiro) + "</Numero>"), std::string::npos) << lote;
    EXPECT_NE(substituido.find("<Serie>UNICA</Serie>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<Numero>" + std::to_string(segundo) + "</Numero><Serie>UNICA</Serie>"), std::string::npos)
        << lote;
}

TEST_F(DmNfseTest, RpsSubstitutoRecusadoSemRpsAnteriorOuComEnvioRecusado)
{
    // No RPS yet, or a number that names no RPS of the company: nothing to replace, nothing written or sent.
    const struct
    {
        // The two numbers stand for two reasons: 0 means that no RPS was made yet, while 4242 is a
        // number without a matching row. Each has its own notice, and the note must keep the
        // number it came with.
        QVariant numero;
        const char *aviso;
    } casos[] = {{QVariant(0), "A nota ainda não tem RPS: gere o RPS antes de um substituto."},
                 {QVariant(4242), "O RPS 4242 desta nota não foi encontrado: não há RPS a substituir."}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.aviso);
        avisos.clear();
        const qint64 id = Nota(QStringLiteral("0.05"), 2, c.numero);
        modulo->GeraRPSSubstituto(QString::number(id));
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)), c.numero.toString());
        EXPECT_TRUE(servico->Requisicoes().empty());
    }

    // A substitute the provider refuses gives the note its former RPS back.
    const qint64 id = NotaEnviada();
    const qint64 primeiro = valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong();
    ASSERT_GT(primeiro, 0);
    notaAtual = 0;
    Responder("RecepcionarLoteRps.xml",
              Resposta("RecepcionarLoteRps", "<EnviarLoteRpsResposta xmlns=\"" + kNs +
                                                 "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo>"
                                                 "<Mensagem>RPS substituido inexistente</Mensagem></MensagemRetorno>"
                                                 "</ListaMensagemRetorno></EnviarLoteRpsResposta>"));
    avisos.clear();
    modulo->GeraRPSSubstituto(QString::number(id));
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_NE(avisos.join(QLatin1Char('\n')).indexOf(QStringLiteral("RPS substituido inexistente")), -1)
        << avisos.join(QLatin1Char('\n')).toStdString();
    // The number to return to is that of the first, accepted RPS, not zero or null. Losing it
    // would cut the note off from the RPS the provider already has.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(), primeiro);
}

// The taker read for the editor: the document kind from what the register holds, the phone as area code and
// number in its last 11 digits, and nothing of an inactive address.
TEST_F(DmNfseTest, TomadorDoCadastroComIndicacaoDoDocumentoEDigitos)
{
    // Three people cover the cases: a CPF with an active address and phone, no document at all,
    // and a CPF whose one address is inactive. The phone hangs on the address, not on the person.
    // Its type is whichever item has the lowest id, as the expected values do not depend on it.
    admin->execScript(QStringLiteral(
        "INSERT INTO pessoa (id, pes_nome, pes_cnpj, pes_cpf, pes_tipo_pessoa) VALUES (9111, 'JOAO DE SOUZA', NULL, "
        "'52998224725', 'F'), (9112, 'SEM DOCUMENTO', NULL, NULL, 'F'), (9113, 'SO ENDERECO INATIVO', NULL, "
        "'11144477735', 'F'); INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, "
        "pes_end_cep, id_cidade, pes_end_ativo) VALUES (9211, 9111, 2001, 'Rua A', '78005000', 5103403, true), "
        "(9213, 9113, 2001, 'Rua Velha', '78005000', 5103403, false); INSERT INTO pessoa_telefone (id, "
        "id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone, pes_tel_principal) SELECT 9311, "
        "9211, id, '065', '9 9876-5432', true FROM tabela_item ORDER BY id LIMIT 1;"));
    // The phone is 065 and 9 9876-5432, which is 065998765432 once reduced to digits; the last 11
    // drop the leading zero and leave 65998765432. The person with the inactive address keeps the
    // CPF and gets empty address fields. An indication of 1 goes with a CPF, 3 with no document.
    const struct
    {
        int pessoa;
        const char *indicacao, *documento, *endereco, *cidade, *uf, *cep, *telefone;
    } casos[] = {
        {9111, "1", "52998224725", "Rua A", "5103403", "MT", "78005000", "65998765432"},
        {9112, "3", "", "", "", "", "", ""},
        {9113, "1", "11144477735", "", "", "", "", ""},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.pessoa);
        const std::optional<TTomadorNfse> t = TomadorNfse(*DM->unConn, c.pessoa);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->indicacao, QString::fromLatin1(c.indicacao));
        EXPECT_EQ(t->cpfcnpj, QString::fromLatin1(c.documento));
        EXPECT_EQ(t->endereco, QString::fromLatin1(c.endereco));
        EXPECT_EQ(t->cidade, QString::fromLatin1(c.cidade));
        EXPECT_EQ(t->uf, QString::fromLatin1(c.uf));
        EXPECT_EQ(t->cep, QString::fromLatin1(c.cep));
        EXPECT_EQ(t->telefone, QString::fromLatin1(c.telefone));
    }
    // An unknown person gives no value at all, which callers can tell from a known person whose
    // fields are empty.
    EXPECT_FALSE(TomadorNfse(*DM->unConn, 9199).has_value());
}

namespace
{

using TCampos = std::vector<std::pair<const char *, QVariant>>;

// The first row of a detail query (appended when there is none) with the given columns, as the editor types them.
void Poe(TDBQuery *q, const TCampos &campos)
{
    // An existing row is edited, not joined by a second one. That lets a test call Poe again on a
    // note already typed and change a single column while the others keep their values.
    if (q->isEmpty())
        q->append();
    else
    {
        q->first();
        q->edit();
    }
    for (const auto &[coluna, v] : campos)
        q->setValue(QString::fromLatin1(coluna), v);
    q->post();
}

// A whole note typed into the module's queries: one service with every value, the provider, the taker, the issuing
// municipality, an intermediary and construction works.
void Digita(TdmNfse &m)
{
    // Opening with -1 starts a new note and has to come first, since the Poe calls below work on
    // the queries it opens. Nothing typed here is in the database until GravaNFSe stores it.
    m.AbreNFSe(-1);
    // The series is typed with blanks around it on purpose: the stored copy is later expected to
    // be a bare A.
    Poe(m.qrNfse, {{"naturezaoperacao", 1},
                   {"regimeespecialtributacao", 6},
                   {"simplesnacional", 1},
                   {"icentivadorcultural", 2},
                   {"serierps", QStringLiteral(" A ")},
                   {"tiporps", 1},
                   {"dataemissaorps", QDate(2024, 3, 15)}});
    Poe(m.qrServicos, {{"valorservicos", 1000},
                       {"valordeducoes", 100},
                       {"valorpis", 6.5},
                       {"valorcofins", 30},
                       {"valorinss", 11},
                       {"valorir", 15},
                       {"valorcsll", 10},
                       {"itemlistaservico", QStringLiteral("0107")},
                       {"codigocnae", QStringLiteral("6201501")},
                       {"codigotributacaomunicipio", QStringLiteral("010701")},
                       {"aliquotaservicos", 0.05},
                       {"issretido", 2},
                       {"outrasretencoes", 5},
                       {"valordescontoincodicionado", 50},
                       {"valordescontocodicionado", 20},
                       {"discriminacao", QStringLiteral("Suporte tecnico")},
                       {"municipioprestacaoservico", 5103403}});
    Poe(m.qrPrestador, {{"inscricaoprestador", QStringLiteral("123456")},
                        {"razaosocialprestador", QStringLiteral("AGRO PET LTDA")},
                        {"cnpjprestador", QStringLiteral("11222333000181")},
                        {"enderecoprestador", QStringLiteral("Rua das Flores")},
                        {"numeroenderecoprestador", QStringLiteral("100")},
                        {"bairroprestador", QStringLiteral("Centro")},
                        {"cidadeprestador", 5103403},
                        {"ufprestador", QStringLiteral("MT")},
                        {"cepprestador", QStringLiteral("78005000")}});
    Poe(m.qrTomador, {{"cpfcnpjtomador", QStringLiteral("12345678909")},
                      {"inscricaomunicipaltomador", QStringLiteral("998877")},
                      {"razaosocialtomador", QStringLiteral("MARIA DA SILVA")},
                      {"enderecotomador", QStringLiteral("Avenida Paulista")},
                      {"numeroenderecotomador", QStringLiteral("1000")},
                      {"complementoenderecotomador", QStringLiteral("Sala 5")},
                      {"bairrotomador", QStringLiteral("Bela Vista")},
                      {"cidadetomador", 3550308},
                      {"uftomador", QStringLiteral("SP")},
                      {"ceptomador", 1310100},
                      {"emailtomador", QStringLiteral("maria@exemplo.com.br")},
                      {"telefonetomador", QStringLiteral("11987654321")}});
    Poe(m.qrGerador, {{"codigomunicipiogerador", 5103403}, {"ufgerador", QStringLiteral("MT")}});
    Poe(m.qrIntermediario, {{"razaosocialintermediario", QStringLiteral("CORRETORA XYZ")},
                            {"inscricaomunicipalintermediario", QStringLiteral("554433")},
                            {"cnpjintermediario", QStringLiteral("99888777000166")}});
    Poe(m.qrCivil, {{"codigoobra", QStringLiteral("OBRA-12")}, {"art", QStringLiteral("ART-3456")}});
}

} // namespace

// A note typed whole is stored with the company and its ids; its RPS copy carries every column the layout sends,
// and the component's document is made of them.
TEST_F(DmNfseTest, NotaDigitadaGuardadaViraRpsEDocumentoComCadaCampo)
{
    Digita(*modulo);
    // GravaNFSe returns an empty string when the note was stored and otherwise the message for the
    // user, so this comparison shows the reason on failure.
    ASSERT_EQ(modulo->GravaNFSe(51), QString());
    // After the save the query holds the new id, which the caller needs for the next steps. It is
    // still unset while the note is being typed.
    const qint64 id = modulo->qrNfse->value(QStringLiteral("id")).toLongLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_empresa FROM nfse WHERE id = %1").arg(id)).toInt(), 51);
    for (const char *t :
         {"nfse_servico", "nfse_prestador", "nfse_tomador", "nfse_gerador", "nfse_intermediario", "nfse_const_civil"})
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id_nfse = %2").arg(QLatin1String(t)).arg(id)), 1)
            << t;

    ASSERT_TRUE(modulo->fExisteRegistro(QString::number(id)));
    const QString rps = modulo->GravaRPS();
    ASSERT_FALSE(rps.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    const struct
    {
        const char *tabela, *coluna, *esperado;
    } copiados[] = {
        {"nfse_rps", "naturezaoperacao", "1"},
        {"nfse_rps", "regimetributarioespecial", "6"},
        {"nfse_rps", "optantesimplesnacional", "1"},
        {"nfse_rps", "incentivadorcultural", "2"},
        {"nfse_rps", "numerorps", "0"},
        {"nfse_rps", "serierps", "A"},
        {"nfse_rps", "tiporps", "1"},
        {"nfse_rps", "dataemissaorps", "2024-03-15"},
        {"nfse_rps", "statusrps", "1"},
        {"nfse_rps_servico", "valorservicos", "1000.00"},
        {"nfse_rps_servico", "valordeducoes", "100.00"},
        {"nfse_rps_servico", "valorpis", "6.50"},
        {"nfse_rps_servico", "valorcofins", "30.00"},
        {"nfse_rps_servico", "valorinss", "11.00"},
        {"nfse_rps_servico", "valorir", "15.00"},
        {"nfse_rps_servico", "valorcsll", "10.00"},
        {"nfse_rps_servico", "itemlistaservico", "0107"},
        {"nfse_rps_servico", "codigocnae", "6201501"},
        {"nfse_rps_servico", "codigotributacaomunicipio", "010701"},
        {"nfse_rps_servico", "aliquotaservicos", "0.0500"},
        {"nfse_rps_servico", "issretido", "2"},
        {"nfse_rps_servico", "outrasretencoes", "5.00"},
        {"nfse_rps_servico", "valordescontoincodicionado", "50.00"},
        {"nfse_rps_servico", "valordescontocodicionado", "20.00"},
        {"nfse_rps_servico", "trim(discriminacao)", "Suporte tecnico"},
        {"nfse_rps_servico", "municipioprestacaoservico", "5103403"},
        {"nfse_prestador_rps", "incricaoprestador", "123456"},
        {"nfse_prestador_rps", "cnpjprestador", "11222333000181"},
        {"nfse_tomador_rps", "cpfcnpjtomador", "12345678909"},
        {"nfse_tomador_rps", "indicacaocpfcnpj", "3"},
        {"nfse_tomador_rps", "inscricaomunicipaltomador", "998877"},
        {"nfse_tomador_rps", "razaosocialtomador", "MARIA DA SILVA"},
        {"nfse_tomador_rps", "complementoenderecotomador", "Sala 5"},
        {"nfse_tomador_rps", "cidadetomador", "3550308"},
        {"nfse_tomador_rps", "ceptomador", "1310100"},
        {"nfse_tomador_rps", "telefonetomador", "11987654321"},
        {"nfse_intermediario_rps", "razaosocialintermediario", "CORRETORA XYZ"},
        {"nfse_intermediario_rps", "inscricaomunicipalintermediario", "554433"},
        {"nfse_intermediario_rps", "cnpjintermediario", "99888777000166"},
        {"nfse_const_civil_rps", "codigoobra", "OBRA-12"},
        {"nfse_const_civil_rps", "art", "ART-3456"},
    };
    // Each value is compared as the text PostgreSQL gives for it, so the column's scale counts:
    // 6.5 must read 6.50 and the rate 0.0500.
    for (const auto &c : copiados)
    {
        // The main table is found by its own id, while the detail tables point to it through
        // id_nfse_rps.
        const QString filtro =
            qstrcmp(c.tabela, "nfse_rps") == 0 ? QStringLiteral("id") : QStringLiteral("id_nfse_rps");
        EXPECT_EQ(valor(QStringLiteral("SELECT %1::text FROM %2 WHERE %3 = %4")
                            .arg(QLatin1String(c.coluna), QLatin1String(c.tabela), filtro, rps)),
                  QString::fromLatin1(c.esperado))
            << c.tabela << "." << c.coluna;
    }
    // The note now names its RPS, with the series as sent.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps::text || '/' || serierps FROM nfse WHERE id = %1").arg(id)),
              rps + QStringLiteral("/A"));

    modulo->pAbreQueryRPS(rps);
    ASSERT_TRUE(modulo->ConfiguraComponente());
    modulo->AlimentaComponente(QString::number(id));
    ASSERT_EQ(modulo->ZOVaNFSe1().NotasFiscais().Count(), 1);
    const TNFSe &n = modulo->ZOVaNFSe1().NotasFiscais()[0].NFSe();
    const auto &v = n.Servico.Valores;
    // 1000 - 100 of deductions - 50 of unconditional discount; 5 % of it; and the value less every retention and
    // discount: 1000 - 6.50 - 30 - 11 - 15 - 10 - 5 - 50 - 20.
    EXPECT_EQ(v.BaseCalculo, Currency::fromText("850"));
    EXPECT_EQ(v.ValorIss, Currency::fromText("42.5"));
    // The 100 of deductions is not taken off here, nor is the 42.50 of tax, as the note's
    // issretido is 2, not withheld.
    EXPECT_EQ(v.ValorLiquidoNfse, Currency::fromText("852.5"));
    EXPECT_EQ(v.ValorPis, Currency::fromText("6.5"));
    EXPECT_EQ(v.DescontoCondicionado, Currency::fromText("20"));
    // The point is added on the way to the document; the RPS copy checked above still holds 0107.
    EXPECT_EQ(n.Servico.ItemListaServico, "01.07");
    EXPECT_EQ(n.Servico.Discriminacao, "Suporte tecnico");
    EXPECT_EQ(n.Servico.CodigoMunicipio, "5103403");
    EXPECT_EQ(n.Prestador.InscricaoMunicipal, "123456");
    const auto &t = n.Tomador;
    // The taker is compared as one list, so both lists must keep the same order. The postcode was
    // typed as the number 1310100 and must come out as 01310100.
    const std::vector<std::string> tomador = {t.IdentificacaoTomador.CpfCnpj,
                                              t.IdentificacaoTomador.InscricaoMunicipal,
                                              t.RazaoSocial,
                                              t.Endereco.Endereco,
                                              t.Endereco.Numero,
                                              t.Endereco.Complemento,
                                              t.Endereco.Bairro,
                                              t.Endereco.CodigoMunicipio,
                                              t.Endereco.UF,
                                              t.Endereco.CEP,
                                              t.Contato.Telefone,
                                              t.Contato.Email};
    const std::vector<std::string> tomadorEsperado = {
        "12345678909", "998877",   "MARIA DA SILVA", "Avenida Paulista",    "1000", "Sala 5", "Bela Vista", "3550308",
        "SP",          "01310100", "11987654321",    "maria@exemplo.com.br"};
    EXPECT_EQ(tomador, tomadorEsperado);
    EXPECT_EQ(n.IntermediarioServico.RazaoSocial, "CORRETORA XYZ");
    EXPECT_EQ(n.IntermediarioServico.CpfCnpj, "99888777000166");
    EXPECT_EQ(n.IntermediarioServico.InscricaoMunicipal, "554433");
    EXPECT_EQ(n.ConstrucaoCivil.CodigoObra, "OBRA-12");
    EXPECT_EQ(n.ConstrucaoCivil.Art, "ART-3456");
    // An ordinary RPS must not name a replaced one; that belongs to the substitute road.
    EXPECT_TRUE(n.RpsSubstituido.Numero.empty());
}

// What a note lacks is said and nothing of it is stored; a blank issuing municipality is simply left out.
TEST_F(DmNfseTest, NotaIncompletaNaoEGuardadaEDizOQueFalta)
{
    // Each case spoils one thing in an otherwise complete note, so the message can come from that
    // cause alone. The first spoils nothing and passes company 0 instead.
    const struct
    {
        const char *aviso;
        int empresa;
        std::function<void(TdmNfse &)> estraga;
    } casos[] = {
        {"Selecione uma empresa", 0, [](TdmNfse &) {}},
        {"Informe o item da lista de serviços de cada serviço.", 51,
         [](TdmNfse &m) {
             // A single blank must count as missing, so the check has to trim the text and not
             // merely test for null or empty.
             Poe(m.qrServicos, {{"itemlistaservico", QStringLiteral(" ")}});
         }},
        {"Informe o bairro do prestador.", 51,
         [](TdmNfse &m) {
             Poe(m.qrPrestador, {{"bairroprestador", QVariant()}});
         }},
        {"Informe o município e a UF do órgão gerador.", 51,
         [](TdmNfse &m) {
             // The municipality code stays and the state goes, which leaves the issuing body half
             // filled. That is refused, while leaving out both, as at the end of this test, is
             // accepted.
             Poe(m.qrGerador, {{"ufgerador", QString()}});
         }},
        {"Informe a ART da obra.", 51,
         [](TdmNfse &m) {
             Poe(m.qrCivil, {{"art", QVariant()}});
         }},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.aviso);
        // Typing the note again opens a new one, which removes the gap left by the previous case.
        // Without this the earlier message would come back.
        Digita(*modulo);
        c.estraga(*modulo);
        EXPECT_EQ(modulo->GravaNFSe(c.empresa), QString::fromUtf8(c.aviso));
        // Parent and service tables are both counted, so a save that stopped halfway and left one
        // of them behind would be noticed.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_servico")), 0);
    }

    Digita(*modulo);
    // With both columns null the issuing municipality counts as not given. The save must succeed
    // and skip that one row, while the note and the provider still get theirs.
    Poe(modulo->qrGerador, {{"codigomunicipiogerador", QVariant()}, {"ufgerador", QVariant()}});
    ASSERT_EQ(modulo->GravaNFSe(51), QString());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_gerador")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_prestador")), 1);
}
