// RegistroCaixaTest.cpp - Caixa SIGCB registration: authentication code, request body and replies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaBoletoWS.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{

// Answers each title from a queue of replies and keeps the requests.
struct TransporteFixo : TZOVaTransporteHTTP
{
    // One reply per request, in order: a test must queue at least as many replies as titles it
    // sends.
    std::vector<std::string> respostas;
    std::vector<TZOVaRequisicaoHTTP> pedidos;
    // Applied to every reply until a test changes it, whatever the body says.
    int status = 200;
    TZOVaRespostaHTTP Enviar(const TZOVaRequisicaoHTTP &req) override
    {
        // Stored before the reply is looked up, so size() - 1 is this request's own index: the
        // first request reads respostas[0]. Clearing pedidos therefore starts the queue again at
        // its first reply.
        pedidos.push_back(req);
        TZOVaRespostaHTTP r;
        r.Status = status;
        // at() throws std::out_of_range when more requests arrive than replies were queued,
        // instead of reading past the end.
        r.Corpo = respostas.at(pedidos.size() - 1);
        return r;
    }
};

// Builds a registration reply in which only the inner COD_RETORNO, under CONTROLE_NEGOCIAL, and
// its message vary. The outer COD_RETORNO stays 0, so code "1" gives an answer that looks fine
// outside and is a refusal inside.
std::string Resposta(const char *codNegocial, const char *mensagem)
{
    // The number sent back is fixed at 14000000000000042, which is what wallet 14 and number 42 of
    // the fixture's titles give.
    return std::string("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                       "<manutencaocobrancabancaria:SERVICO_SAIDA><sibar_base:HEADER><VERSAO>1.2</VERSAO>"
                       "<OPERACAO>INCLUI_BOLETO</OPERACAO><UNIDADE>1234</UNIDADE><DATA_HORA>20210301101500</DATA_HORA>"
                       "</sibar_base:HEADER><COD_RETORNO>0</COD_RETORNO><ORIGEM_RETORNO>SIGCB</ORIGEM_RETORNO>"
                       "<MSG_RETORNO/><DADOS><CONTROLE_NEGOCIAL><ORIGEM_RETORNO>SIGCB</ORIGEM_RETORNO><COD_RETORNO>") +
           codNegocial + "</COD_RETORNO><MENSAGENS><RETORNO>" + mensagem +
           "</RETORNO></MENSAGENS></CONTROLE_NEGOCIAL><INCLUI_BOLETO><CODIGO_BARRAS>10499000000000000000000000000000"
           "000000000000</CODIGO_BARRAS><NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO></INCLUI_BOLETO></DADOS>"
           "</manutencaocobrancabancaria:SERVICO_SAIDA></soapenv:Body></soapenv:Envelope>";
}

// Gives each test a Caixa issuer, two titles and a transport that answers from memory. The clock
// and the reply folder are set here too, so the expected dates and file names can be written out
// literally.
class RegistroCaixaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock stands still at 2021-03-01 10:15:00; it shows up as DATA_HORA 20210301101500
        // in the request and as 0103211015 in a log file name.
        boleto.Agora = [] { return EncodeDateTime(2021, 3, 1, 10, 15, 0); };
        boleto.Banco().setTipoCobranca(cobCaixaEconomica);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Loja Modelo";
        c.TipoInscricao = pJuridica;
        // Entered with punctuation; the authentication text is expected to end in the bare digits
        // 11222333000181.
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("1234");
        c.setConta("5678");
        c.ContaDigito = "0";
        c.CodigoCedente = "765432";
        transporte = std::make_shared<TransporteFixo>();
        // The same object is held by the fixture and by boleto, so a test can queue replies and
        // then look at the requests that EnviarBoleto made.
        boleto.TransporteWS = transporte;
        // The bank's answers are kept as files even without the log: into a folder of the test's own.
        pasta =
            std::filesystem::temp_directory_path() / ("kivo_registro_caixa_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process number and test name would make
        // the file existence checks meaningless.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        boleto.Configuracoes().Arquivos.PathGravarRegistro = pasta.string();
        // Both titles share wallet, number, date and amount; only NumeroDocumento differs, and it
        // names the files of each one. One send of this list makes two requests and so needs two
        // replies.
        for (const char *doc : {"D1", "D2"})
        {
            TZOVaTitulo &t = boleto.CriarTituloNaLista();
            t.setCarteira("14");
            t.setNossoNumero("42");
            t.NumeroDocumento = doc;
            t.setVencimento(EncodeDate(2021, 3, 5));
            t.DataDocumento = EncodeDate(2021, 3, 1);
            t.setValorDocumento(Currency(100));
            t.Sacado.CNPJCPF = "111.444.777-35";
            t.Sacado.NomeSacado = "Cliente";
        }
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    std::shared_ptr<TransporteFixo> transporte;
    std::filesystem::path pasta;
};

} // namespace

// The text that is hashed is a run of fixed-width fields: beneficiary code in 7 digits, nosso
// número in 17, due date as DDMMYYYY in 8, amount in 15 and the issuer's document in 14, 61
// characters in all. A field of another width would shift those behind it and change the hash.
TEST_F(RegistroCaixaFixture, AuthenticationCode)
{
    TBoletoW_Caixa s(boleto, *transporte);
    // The beneficiary code 765432 has six digits, so it enters the text with a zero on the left,
    // as 0765432.
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    // The 17-digit nosso número: modality 14 (the wallet) and the 15 digits the title holds.
    EXPECT_EQ(s.TextoAutenticacao(t), "0765432"
                                      "14" +
                                          t.NossoNumero() + "05032021" + "000000000000100" + "11222333000181");
    // printf %s 0765432140000000000000420503202100000000000010011222333000181 | openssl dgst -sha1, upper-cased
    EXPECT_EQ(s.GerarAutenticacao(t), "EB95083CF5031045400AA152789C9F6C106C0154");
    // The builder s was made before this change and still gives the write-off text, so the
    // operation is read at each call and not kept from construction.
    boleto.Configuracoes().WebService.Operacao = tpBaixa;
    // For a write-off the date becomes eight zeros and the amount fifteen, so the text keeps its
    // 61 characters and the document its place.
    EXPECT_EQ(s.TextoAutenticacao(t), "0765432"
                                      "14" +
                                          t.NossoNumero() + std::string(8, '0') + std::string(15, '0') +
                                          "11222333000181");
}

TEST_F(RegistroCaixaFixture, AuthenticationCodeOfARegisteredTitleReachesTheService)
{
    // Code 1234567, nosso número 14000000000000042 (wallet RG, issuer sends), R$ 150,00 due 2025-03-10. The
    // expected codes were computed apart: printf %s <text> | openssl dgst -sha1, upper-cased.
    boleto.ListadeBoletos.Clear();
    // Seven digits fill the field exactly, so no zero is added, unlike the fixture's 765432.
    boleto.Cedente().CodigoCedente = "1234567";
    // With the fixture's two titles cleared, this is the only one in the list and each send below
    // makes a single request.
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
    // Wallet RG must lead to the same modality 14 as the wallet "14" of the fixture.
    t.setCarteira("RG");
    t.setNossoNumero("42");
    t.NumeroDocumento = "D1";
    t.setVencimento(EncodeDate(2025, 3, 10));
    t.setValorDocumento(Currency(150));
    struct Caso
    {
        const char *nome;
        TOperacao operacao;
        const char *texto, *codigo;
    } casos[] = {
        {"registration", tpInclui, "1234567140000000000000421003202500000000000015011222333000181",
         "73E1DF8FAC9B36A0CEB18C62274319371F7D8D03"},
        {"write-off: date and amount zero-filled", tpBaixa,
         "1234567140000000000000420000000000000000000000011222333000181", "4DE9AF28AE96D3BA53A5C51F6545254458500554"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // Set before both the direct calls and the send, because EnviarBoleto takes its operation
        // from this configuration too.
        boleto.Configuracoes().WebService.Operacao = c.operacao;
        TBoletoW_Caixa s(boleto, *transporte);
        EXPECT_EQ(s.TextoAutenticacao(t), c.texto);
        const std::string codigo = s.GerarAutenticacao(t);
        EXPECT_EQ(codigo, c.codigo);
        // A SHA-1 digest written in hexadecimal is 40 characters long, within the 64 checked here.
        EXPECT_LE(codigo.size(), 64u);
        // What the service receives, through the transport.
        transporte->respostas.push_back(Resposta("0", "(0) OPERACAO EFETUADA"));
        // One reply was queued for this pass. Requests add up over the passes: the second pass
        // makes request 2 and reads respostas[1].
        boleto.EnviarBoleto();
        // Stops the test if nothing was sent, since back() on an empty vector is undefined
        // behaviour.
        ASSERT_EQ(transporte->pedidos.size(), transporte->respostas.size());
        // A reference into the vector, good only until the next request is stored, which may move
        // the elements; it ends with this pass.
        const std::string &corpo = transporte->pedidos.back().Corpo;
        // Ties the code computed directly to the one inside the body, so the two paths cannot
        // drift apart unnoticed.
        EXPECT_NE(corpo.find(std::string("<AUTENTICACAO>") + c.codigo + "</AUTENTICACAO>"), std::string::npos);
        EXPECT_NE(corpo.find("<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO>"), std::string::npos);
    }
}

// Sends two titles, the first accepted and the second refused by the bank, both under HTTP status
// 200. The inner return code has to decide the result of each.
TEST_F(RegistroCaixaFixture, RejectionInsideHttp200IsAFailure)
{
    transporte->respostas = {Resposta("0", "(0) OPERACAO EFETUADA"), Resposta("1", "(1) NOSSO NUMERO JA CADASTRADO")};
    // One refused title makes the whole send return false, yet the titles still get their own
    // entries in the list, in the order they were sent.
    EXPECT_FALSE(boleto.EnviarBoleto());
    auto &lista = boleto.ListaRetornoWeb();
    ASSERT_EQ(lista.Count(), 2u);
    EXPECT_TRUE(lista[0].Sucesso);
    // Read from the INCLUI_BOLETO group of the answer.
    EXPECT_EQ(lista[0].DadosRet.IDBoleto.NossoNum, "14000000000000042");
    // UNIDADE arrives as text and is kept as a number.
    EXPECT_EQ(lista[0].Header.Agencia, 1234);
    EXPECT_EQ(lista[0].Header.Data_Hora, EncodeDateTime(2021, 3, 1, 10, 15, 0));
    EXPECT_FALSE(lista[1].Sucesso);
    // The bank's message is kept word for word, with its code in brackets, so the user can be
    // shown the reason.
    EXPECT_EQ(lista[1].DadosRet.ControleNegocial.Retorno, "(1) NOSSO NUMERO JA CADASTRADO");
    ASSERT_EQ(transporte->pedidos.size(), 2u);
    const TZOVaRequisicaoHTTP &p = transporte->pedidos[0];
    // Only the end of the address is compared, so the host in front of the path is left open.
    EXPECT_TRUE(p.URL.ends_with("/sibar/ManutencaoCobrancaBancaria/Boleto/Externo"));
    // std::find compares whole strings: the header must be exactly this, with no quotes around the
    // action and no blanks at the end.
    EXPECT_NE(std::find(p.Cabecalhos.begin(), p.Cabecalhos.end(), "SOAPAction: INCLUI_BOLETO"), p.Cabecalhos.end());
    EXPECT_NE(p.Corpo.find("<USUARIO_SERVICO>IZZMU88G</USUARIO_SERVICO>"), std::string::npos);
    EXPECT_NE(p.Corpo.find("<DATA_HORA>20210301101500</DATA_HORA>"), std::string::npos);
    // The payer's document goes out without the dots and dash it was entered with.
    EXPECT_NE(p.Corpo.find("<PAGADOR><CPF>11144477735</CPF><NOME>Cliente</NOME>"), std::string::npos);
    // In the body the due date is written 2021-03-05, while the authentication text has the same
    // day as 05032021. The amount has a decimal point and two places.
    EXPECT_NE(p.Corpo.find("<DATA_VENCIMENTO>2021-03-05</DATA_VENCIMENTO><VALOR>100.00</VALOR>"), std::string::npos);
}

// Checks which files a send leaves behind: the reply of a request answered with 200 is stored
// under the title's document number even with the log off, and a reply with status 500 is not.
TEST_F(RegistroCaixaFixture, TheAnswerToATakenRequestIsKeptWithoutTheLog)
{
    // Guards the premise: with the log on, the files found below would prove nothing about the
    // case tested here.
    ASSERT_FALSE(boleto.Configuracoes().Arquivos.LogRegistro);
    transporte->respostas = {Resposta("0", "(0) OPERACAO EFETUADA"), Resposta("0", "(0) OPERACAO EFETUADA")};
    EXPECT_TRUE(boleto.EnviarBoleto());
    const auto resposta = LoadFileToString((pasta / "D1-retorno_registro.xml").string());
    ASSERT_TRUE(resposta);
    EXPECT_NE(resposta->find("<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(pasta / "D2-retorno_registro.xml"));
    // The request is a log file: only with the log.
    EXPECT_FALSE(std::filesystem::exists(pasta / "D1-registro_boleto.xml"));

    // An answer outside 200 to 202 is no receipt.
    std::filesystem::remove_all(pasta);
    // Starts again with an empty folder, so a D1 reply file found afterwards could only come from
    // the failing send.
    std::filesystem::create_directories(pasta);
    transporte->status = 500;
    // Rewinds the reply queue. Without this the third request would ask for respostas[2] of two
    // replies and at() would throw inside the transport.
    transporte->pedidos.clear();
    // The bodies are still the accepted ones of the first send, so the HTTP status alone makes
    // this one fail.
    EXPECT_FALSE(boleto.EnviarBoleto());
    EXPECT_FALSE(std::filesystem::exists(pasta / "D1-retorno_registro.xml"));
    // Entry 0 now holds the new error and not the first send's success, so the list starts afresh
    // with each send.
    EXPECT_NE(boleto.ListaRetornoWeb()[0].Erro.find("HTTP_Code=500"), std::string::npos);
}

// The tag follows the count of digits once punctuation is dropped: 11 digits go out as CPF, 14 as
// CNPJ. A document left empty goes out as a CNPJ of fourteen zeros.
TEST_F(RegistroCaixaFixture, PayerDocumentIsSentByItsLength)
{
    TBoletoW_Caixa s(boleto, *transporte);
    // A non-const reference: each case changes the title in the list, and the builder must take
    // the new value at the next call.
    TZOVaTitulo &t = boleto.ListadeBoletos[0];
    const struct
    {
        const char *documento, *enviado;
    } casos[] = {
        {"111.444.777-35", "<PAGADOR><CPF>11144477735</CPF>"},
        {"11.222.333/0001-81", "<PAGADOR><CNPJ>11222333000181</CNPJ>"},
        {"", "<PAGADOR><CNPJ>00000000000000</CNPJ>"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.documento);
        t.Sacado.CNPJCPF = c.documento;
        const std::string a = s.GerarRemessa(t);
        // The whole request is printed on failure, since the missing piece alone would not show
        // which tag was written.
        EXPECT_NE(a.find(c.enviado), std::string::npos) << a;
    }
}

// The kind of discount chooses both the tag and the precision: a percentage is written as
// PERCENTUAL with four decimals, a fixed amount as VALOR with two. The title has no discount date
// here, so DATA is written as an empty element and not left out.
TEST_F(RegistroCaixaFixture, DiscountKindsAndInterest)
{
    TBoletoW_Caixa s(boleto, *transporte);
    TZOVaTitulo &t = boleto.ListadeBoletos[0];
    // Read under a percentage kind, so 2.5 means 2.5 percent and is written 2.5000.
    t.ValorDesconto = Currency::fromText("2.5");
    t.TipoDesconto = tdPercentualAteDataInformada;
    t.CodigoMoraJuros = cjTaxaMensal;
    // With cjTaxaMensal this is a monthly rate and goes out as 1.0000, not as an amount.
    t.ValorMoraJuros = Currency(1);
    const std::string a = s.GerarRemessa(t);
    EXPECT_NE(a.find("<DESCONTO><DATA/><PERCENTUAL>2.5000</PERCENTUAL></DESCONTO>"), std::string::npos) << a;
    EXPECT_NE(a.find("<TIPO>TAXA_MENSAL</TIPO><DATA/><PERCENTUAL>1.0000</PERCENTUAL>"), std::string::npos) << a;
    t.TipoDesconto = tdValorFixoAteDataInformada;
    // The same field now holds money: 10 is written 10.00. The kind has to be changed together
    // with it.
    t.ValorDesconto = Currency(10);
    EXPECT_NE(s.GerarRemessa(t).find("<DESCONTO><DATA/><VALOR>10.00</VALOR></DESCONTO>"), std::string::npos);
}

TEST_F(RegistroCaixaFixture, ReplyIniHasOneSectionPerRecord)
{
    transporte->respostas = {Resposta("0", "OK"), Resposta("0", "OK")};
    boleto.EnviarBoleto();
    const auto dir = std::filesystem::temp_directory_path() / ("kivo_retorno_registro_" + std::to_string(::getpid()));
    // The folder is removed and not created again, so GravarIniRetornoWeb has to create it before
    // it writes.
    std::filesystem::remove_all(dir);
    boleto.GravarIniRetornoWeb(dir.string(), "");
    const auto texto = LoadFileToString((dir / "Retorno_Registro.ini").string());
    ASSERT_TRUE(texto);
    // Records are numbered from 1, lines end in CR LF, and Cod_Retorno comes directly after the
    // section name.
    EXPECT_NE(texto->find("[REGISTRO1]\r\nCod_Retorno=0"), std::string::npos);
    EXPECT_NE(texto->find("[REGISTRO2]"), std::string::npos);
    EXPECT_NE(texto->find("Nosso_Numero=14000000000000042"), std::string::npos);
    EXPECT_NE(texto->find("Operacao=INCLUI_BOLETO"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(RegistroCaixaFixture, ConsultationRequestCarriesOnlyTheNumber)
{
    // Changes root element, service address and SOAP action together; a mix of the two services
    // would not match the checks below.
    boleto.Configuracoes().WebService.Operacao = tpConsulta;
    TBoletoW_Caixa s(boleto, *transporte);
    const std::string a = s.GerarRemessa(boleto.ListadeBoletos[0]);
    EXPECT_TRUE(a.starts_with("<consultacobrancabancaria:SERVICO_ENTRADA xmlns:consultacobrancabancaria="
                              "\"http://caixa.gov.br/sibar/consulta_cobranca_bancaria/boleto\""))
        << a;
    // The match runs from DADOS to the closing root tag, so any further element, such as the
    // title's date or amount, would break it.
    EXPECT_NE(a.find("<DADOS><CONSULTA_BOLETO><CODIGO_BENEFICIARIO>765432</CODIGO_BENEFICIARIO>"
                     "<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO></CONSULTA_BOLETO></DADOS>"
                     "</consultacobrancabancaria:SERVICO_ENTRADA>"),
              std::string::npos)
        << a;
    // The replies have the shape of a registration answer; that is enough because only the
    // requests are examined here, not the result.
    transporte->respostas = {Resposta("0", "OK"), Resposta("0", "OK")};
    boleto.EnviarBoleto();
    // Consultation has its own path, without the Externo that ends the registration one.
    EXPECT_TRUE(transporte->pedidos[0].URL.ends_with("/sibar/ConsultaCobrancaBancaria/Boleto"));
    EXPECT_NE(std::find(transporte->pedidos[0].Cabecalhos.begin(), transporte->pedidos[0].Cabecalhos.end(),
                        "SOAPAction: CONSULTA_BOLETO"),
              transporte->pedidos[0].Cabecalhos.end());
}

namespace
{
// A consulted title's answer, with another envelope prefix, a comment, single quotes and character references.
std::string RespostaConsulta()
{
    // The commented-out COD_RETORNO holds 9 and stands before the real one with 0, so a reader
    // that merely searched the text would take the wrong code. The two DESCONTO elements and the
    // two groups of MENSAGENS likewise need their place in the tree to be told apart.
    return "<?xml version='1.0' encoding='UTF-8'?><S:Envelope xmlns:S='http://schemas.xmlsoap.org/soap/envelope/'>"
           "<S:Body><consultacobrancabancaria:SERVICO_SAIDA xmlns:consultacobrancabancaria='http://caixa.gov.br/sibar/"
           "consulta_cobranca_bancaria/boleto' xmlns:sibar_base='http://caixa.gov.br/sibar'><sibar_base:HEADER>"
           "<VERSAO>1.2</VERSAO><OPERACAO>CONSULTA_BOLETO</OPERACAO><UNIDADE>1234</UNIDADE></sibar_base:HEADER>"
           "<!-- <COD_RETORNO>9</COD_RETORNO> --><COD_RETORNO>0</COD_RETORNO><DADOS><CONTROLE_NEGOCIAL>"
           "<COD_RETORNO>0</COD_RETORNO></CONTROLE_NEGOCIAL><COMPROVANTE><DATA>2021-03-02</DATA><HORA>10:00:00</HORA>"
           "</COMPROVANTE><CONSULTA_BOLETO><TITULO><NUMERO_DOCUMENTO>D1</NUMERO_DOCUMENTO>"
           "<DATA_VENCIMENTO>2021-03-05</DATA_VENCIMENTO><VALOR>100.00</VALOR><FLAG_ACEITE>N</FLAG_ACEITE>"
           "<CODIGO_MOEDA>09</CODIGO_MOEDA><JUROS_MORA><TIPO>TAXA_MENSAL</TIPO><DATA>2021-03-06</DATA>"
           "<PERCENTUAL>1.5000</PERCENTUAL></JUROS_MORA><POS_VENCIMENTO><ACAO>PROTESTAR</ACAO>"
           "<NUMERO_DIAS>010</NUMERO_DIAS></POS_VENCIMENTO><PAGADOR><CPF>11144477735</CPF><NOME>Jo&#227;o &amp; Filhos"
           "</NOME><ENDERECO><LOGRADOURO>Rua A</LOGRADOURO><UF>SP</UF></ENDERECO></PAGADOR><SACADOR_AVALISTA>"
           "<CNPJ>11222333000181</CNPJ><RAZAO_SOCIAL>Avalista</RAZAO_SOCIAL></SACADOR_AVALISTA><MULTA>"
           "<DATA>2021-03-06</DATA><PERCENTUAL>2.0000</PERCENTUAL></MULTA><DESCONTOS><DESCONTO><DATA>2021-03-01</DATA>"
           "<VALOR>5.00</VALOR></DESCONTO><DESCONTO><DATA>2021-03-03</DATA><VALOR>2.50</VALOR></DESCONTO></DESCONTOS>"
           "<FICHA_COMPENSACAO><MENSAGENS><MENSAGEM>Linha 1</MENSAGEM><MENSAGEM>Linha 2</MENSAGEM></MENSAGENS>"
           "</FICHA_COMPENSACAO><RECIBO_PAGADOR><MENSAGENS><MENSAGEM>Instr 1</MENSAGEM></MENSAGENS></RECIBO_PAGADOR>"
           "<PAGAMENTO><QUANTIDADE_PERMITIDA>2</QUANTIDADE_PERMITIDA><TIPO>NAO_ACEITA_VALOR_DIVERGENTE</TIPO>"
           "</PAGAMENTO></TITULO></CONSULTA_BOLETO></DADOS></consultacobrancabancaria:SERVICO_SAIDA></S:Body>"
           "</S:Envelope>";
}
} // namespace

TEST_F(RegistroCaixaFixture, ConsultationReplyIsReadAsItsTreeSays)
{
    // The whole answer is read in its normal form, so none of its spellings changes what is read.
    const std::string resposta = RespostaConsulta();
    TBoletoW_Caixa s(boleto, *transporte);
    TRetEnvio r;
    // The remaining checks are pointless if the reading fails, so the test stops here.
    ASSERT_TRUE(s.LerRetorno(resposta, r));
    EXPECT_EQ(r.CodRetorno, "0");
    // The operation comes from the text CONSULTA_BOLETO in the answer; this test leaves the
    // configured operation alone.
    EXPECT_EQ(r.Header.Operacao, tpConsulta);
    EXPECT_EQ(r.Header.Agencia, 1234);
    EXPECT_EQ(r.DadosRet.Comprovante.Data, EncodeDate(2021, 3, 2));
    // No inclusion, write-off or alteration group: no identification.
    EXPECT_TRUE(r.DadosRet.IDBoleto.NossoNum.empty() && r.DadosRet.IDBoleto.CodBarras.empty());
    const TTituloRet &x = r.DadosRet.TituloRet;
    EXPECT_EQ(x.NumeroDocumento, "D1");
    EXPECT_EQ(x.Vencimento, EncodeDate(2021, 3, 5));
    EXPECT_EQ(x.ValorDocumento, Currency(100));
    EXPECT_EQ(x.Aceite, atNao);
    // The answer has 09; the currency code is kept without its leading zero.
    EXPECT_EQ(x.EspecieMod, "9");
    EXPECT_EQ(x.CodigoMoraJuros, cjTaxaMensal);
    EXPECT_EQ(x.ValorMoraJuros, Currency::fromText("1.5"));
    // PROTESTAR is taken as protest in calendar days, and NUMERO_DIAS 010 becomes the number 10.
    EXPECT_EQ(x.CodigoNegativacao, cnProtestarCorrido);
    EXPECT_EQ(x.DiasDeProtesto, 10);
    EXPECT_EQ(x.Sacado.CNPJCPF, "11144477735");
    // The numeric reference &#227; becomes ã and &amp; becomes a plain ampersand, so names reach
    // the program decoded.
    EXPECT_EQ(x.Sacado.NomeSacado, "João & Filhos");
    EXPECT_EQ(x.Sacado.Logradouro, "Rua A");
    EXPECT_EQ(x.Sacado.UF, "SP");
    // The guarantor is given as CNPJ and RAZAO_SOCIAL where the payer has CPF and NOME; either
    // pair must fill the same kind of fields.
    EXPECT_EQ(x.SacadoAvalista.CNPJCPF, "11222333000181");
    EXPECT_EQ(x.SacadoAvalista.NomeAvalista, "Avalista");
    // The fine's kind follows from the tag present: PERCENTUAL gives cmPercentual, with 2.0000
    // read as 2.
    EXPECT_EQ(x.CodigoMulta, cmPercentual);
    EXPECT_EQ(x.PercentualMulta, Currency(2));
    // The discounts are spread by position: the first, 5.00, goes to ValorDesconto and the second,
    // 2.50 on 2021-03-03, to the fields ending in 2.
    EXPECT_EQ(x.ValorDesconto, Currency(5));
    EXPECT_EQ(x.DataDesconto2, EncodeDate(2021, 3, 3));
    EXPECT_EQ(x.ValorDesconto2, Currency::fromText("2.5"));
    EXPECT_EQ(x.CodigoDesconto, cdValorFixo);
    // Messages of FICHA_COMPENSACAO fill this list in order, while those of RECIBO_PAGADOR go to
    // Instrucao1 and Instrucao2. With a single receipt message the second stays empty.
    EXPECT_EQ(x.Mensagem, (std::vector<std::string>{"Linha 1", "Linha 2"}));
    EXPECT_EQ(x.Instrucao1, "Instr 1");
    EXPECT_EQ(x.Instrucao2, "");
    EXPECT_EQ(x.QtdePagamentoParcial, 2);
    EXPECT_EQ(x.TipoPagamento, tpNao_Aceita_Valor_Divergente);
}

// A value that is none stops the reading there: nothing after it is read. The registration answer's header, and a
// consulted title's date and amount.
TEST_F(RegistroCaixaFixture, AValueThatIsNoneStopsTheReading)
{
    struct Caso
    {
        const char *nome;
        bool titulo; // in the consulted title's answer
        // The first occurrence of de in a good answer is replaced by para; the closing tag in some
        // of them pins the match to the intended element.
        const char *de, *para;
    } casos[] = {
        {"agency with a letter", false, "<UNIDADE>1234</UNIDADE>", "<UNIDADE>12A4</UNIDADE>"},
        {"date and time that does not exist", false, "20210301101500", "20210231101500"},
        {"answer cut short", false, "</soapenv:Envelope>", ""},
        {"due date that does not exist", true, "2021-03-05</DATA_VENCIMENTO>", "2021-02-30</DATA_VENCIMENTO>"},
        {"due date in another form", true, "2021-03-05</DATA_VENCIMENTO>", "05/03/2021</DATA_VENCIMENTO>"},
        {"amount with a letter", true, "<VALOR>100.00</VALOR>", "<VALOR>1O0.00</VALOR>"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        std::string resposta = c.titulo ? RespostaConsulta() : Resposta("0", "OK");
        const size_t p = resposta.find(c.de);
        // If the sample answers change and de is no longer found, the case fails here and does not
        // run on an unspoilt answer.
        ASSERT_NE(p, std::string::npos);
        resposta.replace(p, std::string(c.de).size(), c.para);
        TBoletoW_Caixa s(boleto, *transporte);
        TRetEnvio r;
        EXPECT_FALSE(s.LerRetorno(resposta, r));
        const TTituloRet &t = r.DadosRet.TituloRet;
        if (c.titulo)
        {
            // NUMERO_DOCUMENTO comes before the due date and the amount in the answer, so it was
            // already stored when the reading stopped. The amount stays zero in all three cases:
            // it comes after a bad date, and 1O0.00 with a letter O is itself no amount.
            EXPECT_EQ(t.NumeroDocumento, "D1"); // read before
            EXPECT_TRUE(t.EspecieDoc.empty() && t.ValorDocumento.isZero());
        }
        else
        {
            // UNIDADE comes before DATA_HORA, so a bad agency leaves the time unset. In the answer
            // cut short the header is intact, yet nothing is taken from it: the answer must be
            // whole before its values are read.
            EXPECT_EQ(r.Header.Data_Hora, TDateTime());
            EXPECT_TRUE(r.DadosRet.IDBoleto.NossoNum.empty());
        }
    }
}

TEST_F(RegistroCaixaFixture, AStepTheBankDoesNotFillIsNotImplemented)
{
    // A minimal SOAP builder that supplies only the reader. GerarRemessa then runs the inherited
    // steps until it meets one that this class does not fill.
    struct SemPassos : TBoletoWSSOAP
    {
        using TBoletoWSSOAP::TBoletoWSSOAP;
        bool LerRetorno(const std::string &, TRetEnvio &) const override { return false; }
    } s(boleto, *transporte);
    try
    {
        s.GerarRemessa(boleto.ListadeBoletos[0]);
        FAIL() << "no error";
    }
    catch (const EDORaRuzoreWSException &e)
    {
        // The comparison is exact: the class name joined to the word Metodo and the blank at the
        // end are part of the message.
        EXPECT_STREQ(e.what(), "TBoletoWSSOAPMetodo RootElement nao Implementado ");
    }
    TRetornoEnvioClass r;
    TRetEnvio ret;
    EXPECT_THROW(r.RetornoEnvio(ret), EDORaRuzoreWSException);
}

TEST_F(RegistroCaixaFixture, TheDispatcherPicksTheBanksBuilderAndReader)
{
    TBoletoWS ws(boleto, *transporte);
    ws.SetBanco(cobCaixaEconomica);
    // dynamic_cast on a pointer gives null for another type, so a wrong choice shows as a failed
    // check and not as an exception.
    EXPECT_NE(dynamic_cast<TBoletoW_Caixa *>(&ws.BoletoWSClass()), nullptr);
    EXPECT_NE(dynamic_cast<TRetornoEnvio_Caixa *>(&ws.RetornoBanco()), nullptr);
    // The same dispatcher is switched to another bank; builder and reader must change together, or
    // a reply would be read by the wrong bank's rules.
    ws.SetBanco(cobBancoDoBrasil);
    EXPECT_NE(dynamic_cast<TBoletoW_BancoBrasil *>(&ws.BoletoWSClass()), nullptr);
    EXPECT_NE(dynamic_cast<TRetornoEnvio_BancoBrasil *>(&ws.RetornoBanco()), nullptr);
    // A bank without a service gets the generic builder, which fails at its first step.
    ws.SetBanco(cobItau);
    std::string envelope;
    try
    {
        ws.BoletoWSClass().Enviar(boleto.ListadeBoletos[0], envelope);
        FAIL() << "no error";
    }
    catch (const EDORaRuzoreWSException &e)
    {
        EXPECT_STREQ(e.what(), "TBoletoWSClassMetodo Enviar nao Implementado ");
    }
    TRetEnvio r;
    EXPECT_THROW(ws.RetornoBanco().RetornoEnvio(r), EDORaRuzoreWSException);
}

TEST_F(RegistroCaixaFixture, TheDispatcherBuildsRequestsWithoutSendingAndLogsThemWhenAsked)
{
    TBoletoWS ws(boleto, *transporte);
    // Put there so that the count of 0 below proves that building requests empties the list of
    // answers.
    boleto.CriarRetornoWebNaLista(); // an earlier answer
    EXPECT_EQ(ws.GerarRemessa(), "") << "no log: no files";
    // SetBanco was not called: GerarRemessa took the bank from the issuer's configuration.
    EXPECT_EQ(ws.Banco(), cobCaixaEconomica);
    EXPECT_EQ(boleto.ListaRetornoWeb().Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(pasta / "D1-registro_boleto.xml"));

    boleto.Configuracoes().Arquivos.LogRegistro = true;
    const std::string d1 = (pasta / "D1-registro_boleto.xml").string(),
                      d2 = (pasta / "D2-registro_boleto.xml").string();
    // The result lists the files written, each path after a CR LF, so it begins with a line break.
    EXPECT_EQ(ws.GerarRemessa(), "\r\n" + d1 + "\r\n" + d2);
    const auto corpo = LoadFileToString(d1);
    ASSERT_TRUE(corpo);
    EXPECT_NE(corpo->find("<CODIGO_BENEFICIARIO>765432</CODIGO_BENEFICIARIO>"), std::string::npos) << *corpo;
    EXPECT_TRUE(transporte->pedidos.empty()) << "nothing is sent";

    boleto.ListadeBoletos.Clear();
    // With no title to name the file after, the name uses the clock: 01/03/21 10:15 gives
    // 0103211015.
    EXPECT_EQ(ws.ObterNomeArquivo(), (pasta / "Rem0103211015-registro_boleto.xml").string());
    // The log is still on, but an empty list writes no file and so returns no path.
    EXPECT_EQ(ws.GerarRemessa(), "");
}

TEST_F(RegistroCaixaFixture, ClearGivesTheDispatcherTheGenericPairBack)
{
    TBoletoWS ws(boleto, *transporte);
    ws.SetBanco(cobCaixaEconomica);
    ws.Clear();
    EXPECT_EQ(ws.Banco(), cobNenhum);
    try
    {
        ws.BoletoWSClass().GerarRemessa(boleto.ListadeBoletos[0]);
        // Unlike FAIL, ADD_FAILURE does not leave the test, so the recovery below is still
        // checked.
        ADD_FAILURE() << "the generic builder built a request";
    }
    catch (const EDORaRuzoreWSException &e)
    {
        EXPECT_STREQ(e.what(), "TBoletoWSClassMetodo Gerar Remessa nao Implementado ");
    }
    // The bank's pair comes back on the next send.
    transporte->respostas = {Resposta("0", "OK"), Resposta("0", "OK")};
    // Enviar sets the bank again from the issuer's configuration, so Clear does not have to be
    // followed by SetBanco.
    EXPECT_TRUE(ws.Enviar());
    EXPECT_NE(dynamic_cast<TBoletoW_Caixa *>(&ws.BoletoWSClass()), nullptr);
    EXPECT_EQ(boleto.ListaRetornoWeb().Count(), 2u);
}

TEST_F(RegistroCaixaFixture, ReplyIniWritesTheConsultedAmountInItsShortestForm)
{
    const auto dir = std::filesystem::temp_directory_path() / ("kivo_retorno_consulta_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Both elements must have one type for the braced list to be looped over; std::pair deduces
    // const char * for each literal, whatever its length.
    for (const auto &[valor, esperado] : {std::pair{"150.50", "Valor=150,5\r\n"}, std::pair{"100.00", "Valor=100\r\n"}})
    {
        SCOPED_TRACE(esperado);
        // Without this the second pass would add a second record next to the first amount.
        boleto.ListaRetornoWeb().Clear();
        // The record is filled by hand, with no send, so the file shows just how these two fields
        // are written.
        TTituloRet &x = boleto.CriarRetornoWebNaLista().DadosRet.TituloRet;
        x.NumeroDocumento = "D1";
        x.ValorDocumento = Currency::fromText(valor);
        boleto.GravarIniRetornoWeb(dir.string(), "");
        const auto texto = LoadFileToString((dir / "Retorno_Registro.ini").string());
        ASSERT_TRUE(texto);
        EXPECT_NE(texto->find(std::string("[CONSULTA_BOLETO]\r\nNumero_Documento=D1")), std::string::npos) << *texto;
        // The line end in esperado matters: without it "Valor=150,5" would also match
        // "Valor=150,50", and "Valor=100" would match "Valor=100,00".
        EXPECT_NE(texto->find(esperado), std::string::npos) << *texto;
    }
    std::filesystem::remove_all(dir);
}
