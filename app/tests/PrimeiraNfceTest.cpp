// A fresh installation issues its first NFC-e, through KivoZunt's and KivoMonitor's own wiring: an empty database
// gets its structure from the maintenance window's first-installation run, the user logs in as admin and enters
// the company with its A1 certificate chosen as a file, a product with its NCM and price, a customer and the
// settings, sells at the counter with NFC-e ticked, and one pass of the monitor sends the NFC-e to the local test
// authority and prints the DANFCE. Nothing of the road is written by the test itself; the engine is pointed at the
// local authority and the ticket printer is a PDF file, as no setting of the program names either.
#include "admin/unEmpresa.h"
#include "admin/unParametros.h"
#include "app/tests/PrimeiroInicio.h"
#include "app/uProgramaKivoZunt.h"
#include "core/schema/unBancoDados.h"
#include "core/unDmRelatorios.h"
#include "core/unLogin.h"
#include "core/unPrincipal.h"
#include "finance/unDmFinanceiro.h"
#include "issuing/unDmNFE.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "app/uProgramaMonitor.h"
#include "people/unDmPessoaCompleto.h"
#include "people/unEndereco.h"
#include "products/unDmProduto.h"
#include "sales/uGravaVenda.h"
#include "sales/uNotasPendentes.h"
#include "sales/unVendaRapida.h"
#include "sales/uServicosVenda.h"
#include "testing/Arquivos.h"
#include "testing/AutoridadeTeste.h"
#include "testing/DFeTestSupport.h"
#include "testing/DMTeste.h"
#include "testing/ProxyBanco.h"
#include "testing/RespostaAutomatica.h"
#include "testing/SchemaXml.h"
#include "testing/ServidorSMTP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

class PrimeiraNfceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        ASSERT_TRUE(dir.isValid());
        setPastaPrograma(dir.path());
        RecreateTestDatabase();
        leitura = TestConnection(QStringLiteral("leitura"));
        // The installation's settings file: the server and the official lists delivered with the programs.
        GravaConexaoDeTeste(TestServer().password);
        TParametro().getArquivoIni()->writeString(QStringLiteral("BancoDados"), QStringLiteral("PastaDados"),
                                                  QStringLiteral(KIVO_DADOS_REFERENCIA));
        // The administrator's password of a new installation is the one of the server's role admin, as the local
        // set-up script keeps them.
        TParametro().getArquivoIni()->writeString(QStringLiteral("Instalacao"),
                                                  QStringLiteral("SenhaPadraoAdministrador"), TestServer().password);
        EtapasInicio() = TEtapasInicio();
        RestauraServicosVenda();
        encerraPadrao = TdfmBancoDados::EncerraPrimeiraInstalacao();
        TdfmBancoDados::EncerraPrimeiraInstalacao() = [this] { ++encerrou; };
        RegistraKivoZunt();
    }
    void TearDown() override
    {
        monitor.reset();
        delete principal.data();
        delete dfmBancoDados.data();
        delete dm;
        DM = nullptr;
        if (encerraPadrao)
            TdfmBancoDados::EncerraPrimeiraInstalacao() = encerraPadrao;
        EtapasInicio() = TEtapasInicio();
        RestauraServicosVenda();
    }

    QVariant valor(const QString &sql, const TDBParams &p = {})
    {
        const TDBResult r = leitura->exec(sql, p);
        return r.rows.isEmpty() ? QVariant() : r.rows[0][0];
    }

    // A parameter as the parameters window's working copy changes it: the company's row when the parameter has
    // one for company 1, else the installation's.
    void parametro(int id, const QString &texto)
    {
        TCopiaParametros copia;
        copia.Carrega(*DM->unConn);
        bool achou = false;
        for (const TLinhaParametro &l : copia.linhas)
            if (l.idParametro == id && l.idEmpresaParametro && l.idEmpresa == 1)
            {
                copia.Altera(*l.idEmpresaParametro, true, texto);
                achou = true;
            }
        if (!achou)
            copia.Altera(id, false, texto);
        copia.Grava(*DM->unConn);
    }

    // KivoZunt's first start on the empty database: the maintenance window opens in first-installation mode and
    // "Estrutura (Tabelas e Campos)" builds the structure with the delivered data; the program then ends.
    void primeiraInstalacao() { EstruturaDaPrimeiraInstalacao(dm, encerrou); }

    // The second start: the data module, the login as admin, the main window and the modules of the session.
    void entra()
    {
        dm = new TDM;
        DM = dm;
        dm->bootstrap();
        ASSERT_FALSE(dm->primeiraInstalacao);
        {
            TdfmLogin login;
            login.edUser->setText(QStringLiteral("admin"));
            login.edSenha->setText(TestServer().password);
            TRespostaAutomatica resposta;
            login.btnOkClick();
            ASSERT_EQ(login.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
        }
        principal = new TdfmPrincipal;
        // The start-up's reports module comes before the modules the folders registered.
        if (!DmRelatorios)
            DmRelatorios = new TDmRelatorios(dm);
        ASSERT_TRUE(EtapasInicio().criaModulosPosLogin);
        EtapasInicio().criaModulosPosLogin();
        ASSERT_FALSE(DmNfe.isNull()) << "the issuing module comes with the session";
    }

    // Company 1 in the company register: the test certificate's CNPJ, a full address in Sao Paulo, the A1 file and
    // its password, the NFC-e security code.
    void cadastraEmpresa()
    {
        TdfmEmpresa w;
        w.show();
        w.btnBuscarClick();
        w.btnAlterarClick();
        ASSERT_EQ(w.qrDados->value(QStringLiteral("id")).toInt(), 1);
        const struct
        {
            const char *coluna, *texto;
        } campos[] = {
            {"emp_nome", "LOJA DE TESTE LTDA"},
            {"emp_fantasia", "LOJA DE TESTE"},
            {"emp_cnpj", "11.222.333/0001-81"},
            {"emp_ie", "111222333444"},
            {"id_cidade", "3550308"},
            {"emp_cep", "01001000"},
            {"emp_bairro", "CENTRO"},
            {"emp_endereco", "RUA UM"},
            {"emp_endereco_numero", "10"},
            {"emp_fone", "1133334444"},
            {"emp_nfce_codigo_seguranca", "0123456789ABCDEF0123456789ABCDEF"},
            {"emp_nfce_id_seguranca", "1"},
        };
        for (const auto &c : campos)
        {
            auto *e = w.findChild<QLineEdit *>(QStringLiteral("ed_") + QLatin1String(c.coluna));
            ASSERT_NE(e, nullptr) << c.coluna;
            e->setText(QString::fromUtf8(c.texto));
        }
        const std::string pfx = kivotest::TCertificadosTeste::Instancia().PFXModerno;
        w.escolheArquivo = [pfx] { return QString::fromStdString(pfx); };
        w.btnCertificadoA1->click();
        w.edEmpCertSenha->setText(QString::fromStdString(kivotest::TCertificadosTeste::Instancia().Senha));
        {
            TRespostaAutomatica resposta;
            w.btnNSerieCert->click();
            ASSERT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        }
        ASSERT_FALSE(w.edEmpNSerieCert->text().isEmpty());
        TRespostaAutomatica resposta;
        w.btnSalvarClick();
        ASSERT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(w.emEdicao());
    }

    // Mineral water under NCM 22011000 at 3.50, and 10 bottles counted in company 1's place.
    void cadastraProduto()
    {
        TdmProduto &produtos = ModuloProduto();
        produtos.Avisa = [](const QString &texto, const QString &, TMsg) { ADD_FAILURE() << texto.toStdString(); };
        produtos.Pergunta = [](const QString &texto) {
            ADD_FAILURE() << texto.toStdString();
            return false;
        };
        TProduto p;
        ASSERT_NO_FATAL_FAILURE(cadastraProduto(p, QStringLiteral("1001"), QStringLiteral("AGUA MINERAL 500ML"),
                                                QStringLiteral("22"), QStringLiteral("22011000")));
    }
    // A product at 3.50 registered as the product window saves it, 10 units counted in company 1's place; the
    // sales of montaVenda are of it from now on.
    void cadastraProduto(TProduto &p, const QString &codigo, const QString &descricao, const QString &genero,
                         const QString &ncm)
    {
        TdmProduto &produtos = ModuloProduto();
        p.codigo = codigo;
        p.descricao = descricao;
        p.genero = genero;
        p.tipoProduto = valor(QStringLiteral("SELECT min(id) FROM tipo_produto")).toString();
        p.idUnidade = valor(QStringLiteral("SELECT min(id) FROM unidade_medida")).toInt();
        p.idTipoTributo = valor(QStringLiteral("SELECT min(id) FROM produto_tipo_tributo")).toInt();
        p.ncm = ncm;
        p.preco = p.precoPrazo = Currency::fromText("3.50");
        const TRecusaProduto r = produtos.GravaProduto(p);
        ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
        agua.id = p.id;
        agua.codigo = p.codigo;
        agua.descricao = p.descricao;
        agua.lote =
            valor(QStringLiteral("SELECT min(id) FROM produto_lote WHERE id_produto = :p"), {P("p", p.id)}).toInt();
        agua.local = valor(QStringLiteral("SELECT min(id) FROM local_produto WHERE id_empresa = 1")).toInt();
        TRecontagem contagem;
        contagem.idProduto = agua.id;
        contagem.idLocal = agua.local;
        contagem.idLote = agua.lote;
        contagem.anterior = 0;
        contagem.contada = 10;
        ASSERT_TRUE(produtos.GravaRecontagem(contagem));
    }

    // A sale checked, saved and followed up as the window does, with no window shown on the way.
    void gravaSemJanela(TGravaVenda &g)
    {
        TRespostaAutomatica resposta;
        ASSERT_FALSE(g.Verifica().has_value());
        g.Grava();
        EXPECT_TRUE(g.AposGravar());
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }

    // A seller, and a customer with CPF and an address in Sao Paulo as the quick customer insert writes it.
    void cadastraPessoas()
    {
        ASSERT_FALSE(dmPessoaCompleto.isNull()) << "the people module comes with the session";
        TPessoa v;
        v.nome = QStringLiteral("JOAO VENDEDOR");
        v.tipo = QStringLiteral("F");
        v.vendedor = v.funcionario = true;
        const TRecusa recusaVendedor = dmPessoaCompleto->GravaPessoa(v);
        ASSERT_FALSE(recusaVendedor.recusado()) << recusaVendedor.mensagem.toStdString();
        vendedor = v.id;

        TClienteRapido c = dmPessoaCompleto->BuscaClientePorDocumento(QStringLiteral("52998224725"));
        c.pessoa.nome = QStringLiteral("MARIA CONSUMIDORA");
        c.pessoa.tipo = QStringLiteral("F");
        c.pessoa.cpf = QStringLiteral("52998224725");
        c.endereco.endereco = QStringLiteral("RUA DOIS");
        c.endereco.numero = QStringLiteral("20");
        c.endereco.bairro = QStringLiteral("VILA");
        c.endereco.cep = QStringLiteral("01002000");
        c.endereco.idCidade = 3550308;
        c.endereco.indicadorIE = 9;
        const TRecusa recusa = dmPessoaCompleto->GravaClienteRapido(c);
        ASSERT_FALSE(recusa.recusado()) << recusa.mensagem.toStdString();
        cliente = c.pessoa.id;
        endereco = c.endereco.id;
        ASSERT_GT(vendedor, 0);
        ASSERT_GT(cliente, 0);
        ASSERT_GT(endereco, 0);
    }

    // The cashbox of admin's default account, opened as the cashbox window does.
    void abreCaixa()
    {
        ASSERT_FALSE(dmFinanceiro.isNull());
        TAberturaCaixa a;
        a.idUsuario = DM->getUserID();
        a.idContaBanco = 1;
        a.abertura = QDate::currentDate();
        const TRecusaFinanceiro r = dmFinanceiro->AbreCaixa(a);
        ASSERT_FALSE(r.recusado()) << r.mensagem.toStdString();
    }

    // The shop of every road: installed, logged in, its company, product, people and cashbox registered, and NFC-e
    // issued; everything else keeps its delivered value.
    void abreLoja()
    {
        ASSERT_NO_FATAL_FAILURE(primeiraInstalacao());
        ASSERT_NO_FATAL_FAILURE(entra());
        ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
        ASSERT_NO_FATAL_FAILURE(cadastraProduto());
        ASSERT_NO_FATAL_FAILURE(cadastraPessoas());
        ASSERT_NO_FATAL_FAILURE(abreCaixa());
        parametro(57, QStringLiteral("TRUE"));
    }

    // Bottles of water paid in cash, with NFC-e ticked, as the window hands them to the save.
    void montaVenda(TVenda &venda, TCabecalhoVenda &cab, int garrafas)
    {
        cab.codigoCliente = QString::number(cliente);
        cab.idEndereco = endereco;
        cab.idVendedor = vendedor;
        cab.nfce = true;
        TItemVenda i;
        i.id_produto = agua.id;
        i.pro_codigo = agua.codigo;
        i.pro_descricao = agua.descricao;
        i.id_lote = agua.lote;
        i.id_local = agua.local;
        i.id_empresa = 1;
        i.quantidade = garrafas;
        i.valor_unitario = Currency::fromText("3.50");
        i.valor_total = ValorLinha(garrafas, i.valor_unitario);
        i.id_lista = 1;
        i.ordem = 1;
        venda.itens = {i};
        TParcelaVenda p;
        p.id_empresa = 1;
        p.parcela = 1;
        p.id_tipo_pagamento = TIPO_PAGAMENTO_DINHEIRO;
        p.Vencimento = QDate::currentDate();
        p.Valor = i.valor_total;
        venda.parcelas = {p};
        venda.TotalizaVenda();
    }

    // Two bottles checked, saved and followed up as the window does; the id of the NFC-e it queued.
    int vende()
    {
        TVenda venda;
        TCabecalhoVenda cab;
        montaVenda(venda, cab, 2);
        TGravaVenda g(venda, cab);
        TRespostaAutomatica resposta;
        const std::optional<TRecusaVenda> recusa = g.Verifica();
        EXPECT_FALSE(recusa) << (recusa ? recusa->mensagem.toStdString() : std::string());
        if (recusa)
            return 0;
        g.Grava();
        EXPECT_TRUE(g.AposGravar()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(resposta.textos.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
        return valor(QStringLiteral("SELECT l.id_nfe FROM liga_documento_nfe l WHERE l.id_documento = :d"),
                     {P("d", venda.empresas.value(0).id_documento)})
            .toInt();
    }

    // KivoMonitor: a data module of its own and the program's wiring; the engine reaches the local authority and
    // the ticket printer is the PDF file `danfce`. One pass over the queue; `log` its general log, `mensagens` the
    // messages it showed.
    void passaMonitor(kivotest::TAutoridadeTeste &sefaz, QPrinter &impressora, const QString &danfce, QString &log,
                      QStringList &mensagens)
    {
        delete principal.data();
        delete dm;
        DM = dm = nullptr;
        dm = new TDM;
        DM = dm;
        dm->bootstrap();
        monitor = std::make_unique<TProgramaMonitor>(dm);
        TZOVaNFe &motor = monitor->nfe().ZOVaNFe1();
        motor.Configuracoes().WebServices().Params = sefaz.TabelaServicos("SP");
        motor.Configuracoes().WebServices().setArquivoCA(sefaz.ArquivoCA());
        motor.Aguardar = [](unsigned) {};
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(danfce);
        monitor->impressao().ZOVaNFeDANFCEFR1().FR().Dispositivo = &impressora;

        TRespostaAutomatica janelas;
        ASSERT_TRUE(monitor->janela().ExecutarFila());
        log = monitor->janela().mmLogGeral->toPlainText();
        mensagens = janelas.textos;
    }

    QTemporaryDir dir;
    std::unique_ptr<TDBConnection> leitura;
    TDM *dm = nullptr;
    QPointer<TdfmPrincipal> principal;
    std::unique_ptr<TProgramaMonitor> monitor;
    int encerrou = 0;
    std::function<void()> encerraPadrao;
    struct
    {
        int id = 0, lote = 0, local = 0;
        QString codigo, descricao;
    } agua;
    int cliente = 0, endereco = 0, vendedor = 0;
};

TEST_F(PrimeiraNfceTest, FreshInstallationIssuesItsFirstNfceAndPrintsTheDanfce)
{
    ASSERT_NO_FATAL_FAILURE(abreLoja());

    const int id = vende();
    ASSERT_GT(id, 0) << "the sale queued its NFC-e";
    EXPECT_EQ(valor(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {P("id", id)}).toInt(), 6);

    kivotest::TAutoridadeTeste sefaz;
    kivotest::TPastaTemp pasta;
    const QString danfce = QString::fromStdString(pasta / "danfce.pdf");
    QPrinter impressora;
    QString log;
    QStringList mensagens;
    ASSERT_NO_FATAL_FAILURE(passaMonitor(sefaz, impressora, danfce, log, mensagens));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('\n')).toStdString();
    for (const auto &p : sefaz.Pedidos())
    {
        SCOPED_TRACE(kivotest::NomeServicoSefaz(p.Servico));
        EXPECT_EQ(p.ErroSchema, "");
        EXPECT_EQ(p.ErroAssinatura, "");
    }
    ASSERT_EQ(valor(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {P("id", id)}).toInt(), 1)
        << log.toStdString();

    // The key and protocol the authority gave are those stored.
    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = :id"), {P("id", id)}).toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("65"));
    const std::string protNFe = sefaz.ProtNFe(chave.toStdString());
    const size_t a = protNFe.find("<nProt>"), b = protNFe.find("</nProt>");
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos) << protNFe;
    const std::string protocolo = protNFe.substr(a + 7, b - a - 7);
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_aut_proc_nprot FROM nfe_autorizacao WHERE id_nfe = :id ORDER BY id "
                                   "DESC LIMIT 1"),
                    {P("id", id)})
                  .toString()
                  .toStdString(),
              protocolo);

    // The stored nfeProc: valid against the shipped schema, its signature verified by xmlsec1.
    const QByteArray xml =
        valor(QStringLiteral("SELECT x.xml_arquivo FROM nfe n JOIN xml x ON x.id = n.id_xml WHERE n.id = :id"),
              {P("id", id)})
            .toByteArray();
    const std::string proc(xml.constData(), std::size_t(xml.size()));
    ASSERT_NE(proc.find("<nfeProc"), std::string::npos) << proc.substr(0, 300);
    EXPECT_EQ(kivotest::ValidarSchema(proc, "nfe/PL_009_V4/procNFe_v4.00.xsd"), "");
    kivotest::GravarArquivo(pasta / "proc.xml", proc);
    std::string saida;
    EXPECT_EQ(kivotest::Executar(
                  "xmlsec1 --verify --trusted-pem " + kivotest::Citar(kivotest::TCertificadosTeste::Instancia().CA) +
                      " --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe " + kivotest::Citar(pasta / "proc.xml"),
                  &saida),
              0)
        << saida;

    // The DANFCE the pass printed holds the key (in groups of four) and the protocol.
    ASSERT_TRUE(QFile::exists(danfce)) << log.toStdString();
    std::string texto;
    EXPECT_EQ(kivotest::Executar("pdftotext " + kivotest::Citar(danfce.toStdString()) + " -", &texto), 0);
    std::string chaveImpressa;
    for (int i = 0; i < chave.size(); i += 4)
        chaveImpressa += (i ? " " : "") + chave.mid(i, 4).toStdString();
    EXPECT_NE(texto.find(chaveImpressa), std::string::npos) << texto;
    EXPECT_NE(texto.find(protocolo), std::string::npos) << texto;
    EXPECT_EQ(valor(QStringLiteral("SELECT impresso FROM nfe_ide WHERE id_nfe = :id"), {P("id", id)}).toString(),
              QStringLiteral("S"));
}

// The customer's e-mail is marked "Envia XML" in the address editor; the shop mails authorised documents
// automatically, through its own mail server: the monitor's pass that has the NFC-e authorised mails its XML to
// that address.
TEST_F(PrimeiraNfceTest, AnAddressMarkedForTheXmlReceivesTheAuthorisedNfce)
{
    ASSERT_NO_FATAL_FAILURE(abreLoja());
    kivotest::TServidorSMTP smtp;
    const struct
    {
        int id;
        QString valor;
    } correio[] = {{86, QStringLiteral("nfe@loja.teste")}, {87, QStringLiteral("127.0.0.1")},
                   {90, QString::number(smtp.Porta())},    {91, QStringLiteral("False")},
                   {92, QStringLiteral("False")},          {93, QStringLiteral("False")},
                   {156, QStringLiteral("TRUE")}};
    for (const auto &c : correio)
        parametro(c.id, c.valor);

    {
        TdfmEndereco editor(cliente, QStringLiteral("F"), endereco);
        ASSERT_GE(editor.grdEmails->rowCount(), 1);
        editor.grdEmails->setItem(0, 2, new QTableWidgetItem(QStringLiteral("maria@cliente.teste")));
        ASSERT_NE(editor.grdEmails->item(0, 0), nullptr);
        editor.grdEmails->item(0, 0)->setCheckState(Qt::Checked);
        TRespostaAutomatica resposta;
        editor.btnSalvarClick();
        ASSERT_EQ(editor.result(), QDialog::Accepted) << resposta.textos.join(QLatin1Char('|')).toStdString();
    }

    const int id = vende();
    ASSERT_GT(id, 0) << "the sale queued its NFC-e";
    kivotest::TAutoridadeTeste sefaz;
    kivotest::TPastaTemp pasta;
    QPrinter impressora;
    QString log;
    QStringList mensagens;
    ASSERT_NO_FATAL_FAILURE(
        passaMonitor(sefaz, impressora, QString::fromStdString(pasta / "danfce.pdf"), log, mensagens));
    // The mail window's own word, closing by itself.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Email enviado com sucesso!")});
    ASSERT_EQ(valor(QStringLiteral("SELECT id_status FROM nfe WHERE id = :id"), {P("id", id)}).toInt(), 1)
        << log.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT nfe_email_enviado FROM nfe WHERE id = :id"), {P("id", id)}).toBool(), true)
        << log.toStdString();
    EXPECT_NE(smtp.Envelope(1).find("maria@cliente.teste"), std::string::npos) << smtp.Envelope(1);
    const QString chave = valor(QStringLiteral("SELECT id_chave FROM nfe WHERE id = :id"), {P("id", id)}).toString();
    EXPECT_NE(smtp.Mensagem(1).find((chave + QStringLiteral("-nfce.xml")).toStdString()), std::string::npos);
}

// A new owner's first NFC-e at the counter window: the item, the cash payment and "NFC-e" ticked, then "Gravar";
// the form clears for the next sale and the notice tells the clerk the NFC-e's number and that it waits in the
// queue for the monitor.
TEST_F(PrimeiraNfceTest, ASaleWithAnNfceAtTheCounterTellsTheClerkItsNumberInTheQueue)
{
    ASSERT_NO_FATAL_FAILURE(abreLoja());

    TdfmVendaRapida w;
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(w.LocalizaCliente(endereco));
    w.cboVendedor->setCurrentIndex(w.cboVendedor->findData(vendedor));
    ASSERT_TRUE(w.LocalizaProduto(agua.codigo));
    w.edQtde->setValue(2);
    w.btnIncluirClick();
    ASSERT_EQ(w.venda.itens.size(), 1);
    w.gerarParcelas();
    ASSERT_TRUE(w.chkNFCe->isEnabled());
    w.chkNFCe->setChecked(true);
    TRespostaAutomatica resposta(mrNo);
    w.btnEncerrarClick();
    EXPECT_TRUE(w.venda.itens.isEmpty()) << resposta.textos.join(QLatin1Char('|')).toStdString();
    const int id = valor(QStringLiteral("SELECT id FROM nfe")).toInt();
    ASSERT_GT(id, 0) << resposta.textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM nfe_autorizacao WHERE id_nfe = :id"), {P("id", id)}).toInt(),
              1);
    const int numero = valor(QStringLiteral("SELECT nnf FROM nfe_ide WHERE id_nfe = :id"), {P("id", id)}).toInt();
    ASSERT_GT(numero, 0);
    ASSERT_FALSE(dfmAviso.isNull());
    EXPECT_TRUE(dfmAviso->lblMensagem->text().endsWith(QStringLiteral(" NFC-e nº %1 na fila para envio.").arg(numero)))
        << dfmAviso->lblMensagem->text().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM documento WHERE doc_nota_pendente IS NOT NULL")).toInt(), 0);
}

// The server goes away right after the commit of a sale with its NFC-e: the two were one transaction, so the lost
// answer is settled by the sale's row, the NFC-e stands queued with it and the clerk is told its number; nothing
// waits, and the next offer finds nothing to make.
TEST_F(PrimeiraNfceTest, ASaleWhoseCommitAnswerWasLostKeepsItsNfceAndNothingWaits)
{
    ASSERT_NO_FATAL_FAILURE(abreLoja());

    TProxyBanco proxy(TestServer().host.toStdString(), TestServer().port);
    DM->unConnAux->setServer(TestServer().host);
    DM->unConnAux->setPort(proxy.porta());
    DM->unConnAux->connect();
    proxy.arma(TProxyBanco::AposCommit);

    TVenda venda;
    TCabecalhoVenda cab;
    montaVenda(venda, cab, 1);
    TGravaVenda g(venda, cab);
    ASSERT_NO_FATAL_FAILURE(gravaSemJanela(g));
    EXPECT_EQ(proxy.quedas(), 1);
    const int documento = venda.empresas.value(0).id_documento;
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM documento WHERE id = :d"), {P("d", documento)}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM nfe n JOIN liga_documento_nfe l ON l.id_nfe = n.id WHERE "
                                   "l.id_documento = :d AND n.id_status = :fila"),
                    {P("d", documento), P("fila", stnFila)})
                  .toInt(),
              1);
    EXPECT_TRUE(g.notasPendentes.isEmpty()) << g.notasPendentes.join(QLatin1Char('|')).toStdString();
    const int numero = valor(QStringLiteral("SELECT i.nnf FROM nfe_ide i JOIN liga_documento_nfe l ON l.id_nfe = "
                                            "i.id_nfe WHERE l.id_documento = :d"),
                             {P("d", documento)})
                           .toInt();
    ASSERT_EQ(g.situacaoNotas.size(), 1);
    EXPECT_TRUE(g.situacaoNotas[0].endsWith(QStringLiteral("NFC-e nº %1 na fila para envio").arg(numero)))
        << g.situacaoNotas[0].toStdString();
    {
        TRespostaAutomatica sim(mrYes);
        OfereceNotasPendentes();
        EXPECT_TRUE(sim.textos.isEmpty()) << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM nfe")).toInt(), 1);
}

// A product registered without its NCM: the sale with NFC-e is saved and its NFC-e, refused, waits, the notice
// giving the reason with no window shown while the sale was written; once the product has its NCM, the offer at
// the next start makes the NFC-e once and queues it, and a second offer finds nothing.
TEST_F(PrimeiraNfceTest, ASaleWhoseNfceIsRefusedIsSavedWaitingAndTheOfferMakesItOnce)
{
    ASSERT_NO_FATAL_FAILURE(abreLoja());
    TProduto semNcm;
    ASSERT_NO_FATAL_FAILURE(cadastraProduto(semNcm, QStringLiteral("1002"), QStringLiteral("COPO DESCARTAVEL"),
                                            QStringLiteral("39"), QString()));
    TVenda venda;
    TCabecalhoVenda cab;
    montaVenda(venda, cab, 1);
    TGravaVenda g(venda, cab);
    ASSERT_NO_FATAL_FAILURE(gravaSemJanela(g));
    const int documento = venda.empresas.value(0).id_documento;
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM documento WHERE id = :d"), {P("d", documento)}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM nfe")).toInt(), 0);
    EXPECT_TRUE(g.situacaoNotas.isEmpty());
    ASSERT_EQ(g.notasPendentes.size(), 1);
    EXPECT_TRUE(g.notasPendentes[0].contains(QStringLiteral("NFC-e não foi gerada e fica pendente")))
        << g.notasPendentes[0].toStdString();
    EXPECT_TRUE(g.notasPendentes[0].contains(QStringLiteral("NCM inexistente no produto 1002")))
        << g.notasPendentes[0].toStdString();
    ASSERT_EQ(NotasPendentes().size(), 1);

    semNcm.ncm = QStringLiteral("39241000");
    const TRecusaProduto corrigido = ModuloProduto().GravaProduto(semNcm);
    ASSERT_FALSE(corrigido.recusado()) << corrigido.mensagem.toStdString();
    // The next start: once the session's modules are up, the waiting sale is offered and its NFC-e made.
    {
        TRespostaAutomatica sim(mrYes);
        EtapasInicio().criaModulosPosLogin();
        QTest::qWait(200);
        ASSERT_EQ(sim.textos.size(), 2) << sim.textos.join(QLatin1Char('|')).toStdString();
        const int numero = valor(QStringLiteral("SELECT i.nnf FROM nfe_ide i JOIN liga_documento_nfe l ON l.id_nfe = "
                                                "i.id_nfe WHERE l.id_documento = :d"),
                                 {P("d", documento)})
                               .toInt();
        EXPECT_TRUE(sim.textos[1].endsWith(QStringLiteral("NFC-e nº %1 na fila para envio").arg(numero)))
            << sim.textos[1].toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM nfe n JOIN liga_documento_nfe l ON l.id_nfe = n.id WHERE "
                                   "l.id_documento = :d AND n.id_status = :fila"),
                    {P("d", documento), P("fila", stnFila)})
                  .toInt(),
              1);
    {
        TRespostaAutomatica sim(mrYes);
        OfereceNotasPendentes();
        EXPECT_TRUE(sim.textos.isEmpty()) << sim.textos.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM nfe")).toInt(), 1);
}
