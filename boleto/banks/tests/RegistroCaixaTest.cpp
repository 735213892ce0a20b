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
    std::vector<std::string> respostas;
    std::vector<TZOVaRequisicaoHTTP> pedidos;
    TZOVaRespostaHTTP Enviar(const TZOVaRequisicaoHTTP &req) override
    {
        pedidos.push_back(req);
        TZOVaRespostaHTTP r;
        r.Status = 200;
        r.Corpo = respostas.at(pedidos.size() - 1);
        return r;
    }
};

std::string Resposta(const char *codNegocial, const char *mensagem)
{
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

class RegistroCaixaFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        boleto.Agora = [] { return EncodeDateTime(2021, 3, 1, 10, 15, 0); };
        boleto.Banco().setTipoCobranca(cobCaixaEconomica);
        TZOVaCedente &c = boleto.Cedente();
        c.Nome = "Loja Modelo";
        c.TipoInscricao = pJuridica;
        c.setCNPJCPF("11.222.333/0001-81");
        c.setAgencia("1234");
        c.setConta("5678");
        c.ContaDigito = "0";
        c.CodigoCedente = "765432";
        transporte = std::make_shared<TransporteFixo>();
        boleto.TransporteWS = transporte;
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
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    std::shared_ptr<TransporteFixo> transporte;
};

} // namespace

TEST_F(RegistroCaixaFixture, AuthenticationCode)
{
    TBoletoW_Caixa s(boleto, *transporte);
    const TZOVaTitulo &t = boleto.ListadeBoletos[0];
    // The 17-digit nosso número: modality 14 (the wallet) and the 15 digits the title holds.
    EXPECT_EQ(s.TextoAutenticacao(t), "0765432"
                                      "14" +
                                          t.NossoNumero() + "05032021" + "000000000000100" + "11222333000181");
    // printf %s 0765432140000000000000420503202100000000000010011222333000181 | openssl dgst -sha1, upper-cased
    EXPECT_EQ(s.GerarAutenticacao(t), "EB95083CF5031045400AA152789C9F6C106C0154");
    boleto.Configuracoes().WebService.Operacao = tpBaixa;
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
    boleto.Cedente().CodigoCedente = "1234567";
    TZOVaTitulo &t = boleto.CriarTituloNaLista();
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
        boleto.Configuracoes().WebService.Operacao = c.operacao;
        TBoletoW_Caixa s(boleto, *transporte);
        EXPECT_EQ(s.TextoAutenticacao(t), c.texto);
        const std::string codigo = s.GerarAutenticacao(t);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_LE(codigo.size(), 64u);
        // What the service receives, through the transport.
        transporte->respostas.push_back(Resposta("0", "(0) OPERACAO EFETUADA"));
        boleto.EnviarBoleto();
        ASSERT_EQ(transporte->pedidos.size(), transporte->respostas.size());
        const std::string &corpo = transporte->pedidos.back().Corpo;
        EXPECT_NE(corpo.find(std::string("<AUTENTICACAO>") + c.codigo + "</AUTENTICACAO>"), std::string::npos);
        EXPECT_NE(corpo.find("<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO>"), std::string::npos);
    }
}

TEST_F(RegistroCaixaFixture, RejectionInsideHttp200IsAFailure)
{
    transporte->respostas = {Resposta("0", "(0) OPERACAO EFETUADA"), Resposta("1", "(1) NOSSO NUMERO JA CADASTRADO")};
    EXPECT_FALSE(boleto.EnviarBoleto());
    auto &lista = boleto.ListaRetornoWeb();
    ASSERT_EQ(lista.Count(), 2u);
    EXPECT_TRUE(lista[0].Sucesso);
    EXPECT_EQ(lista[0].DadosRet.IDBoleto.NossoNum, "14000000000000042");
    EXPECT_EQ(lista[0].Header.Agencia, 1234);
    EXPECT_EQ(lista[0].Header.Data_Hora, EncodeDateTime(2021, 3, 1, 10, 15, 0));
    EXPECT_FALSE(lista[1].Sucesso);
    EXPECT_EQ(lista[1].DadosRet.ControleNegocial.Retorno, "(1) NOSSO NUMERO JA CADASTRADO");
    ASSERT_EQ(transporte->pedidos.size(), 2u);
    const TZOVaRequisicaoHTTP &p = transporte->pedidos[0];
    EXPECT_TRUE(p.URL.ends_with("/sibar/ManutencaoCobrancaBancaria/Boleto/Externo"));
    EXPECT_NE(std::find(p.Cabecalhos.begin(), p.Cabecalhos.end(), "SOAPAction: INCLUI_BOLETO"), p.Cabecalhos.end());
    EXPECT_NE(p.Corpo.find("<USUARIO_SERVICO>IZZMU88G</USUARIO_SERVICO>"), std::string::npos);
    EXPECT_NE(p.Corpo.find("<DATA_HORA>20210301101500</DATA_HORA>"), std::string::npos);
    EXPECT_NE(p.Corpo.find("<PAGADOR><CPF>11144477735</CPF><NOME>Cliente</NOME>"), std::string::npos);
    EXPECT_NE(p.Corpo.find("<DATA_VENCIMENTO>2021-03-05</DATA_VENCIMENTO><VALOR>100.00</VALOR>"), std::string::npos);
}

TEST_F(RegistroCaixaFixture, DiscountKindsAndInterest)
{
    TBoletoW_Caixa s(boleto, *transporte);
    TZOVaTitulo &t = boleto.ListadeBoletos[0];
    t.ValorDesconto = Currency::fromText("2.5");
    t.TipoDesconto = tdPercentualAteDataInformada;
    t.CodigoMoraJuros = cjTaxaMensal;
    t.ValorMoraJuros = Currency(1);
    const std::string a = s.GerarRemessa(t);
    EXPECT_NE(a.find("<DESCONTO><DATA/><PERCENTUAL>2.5000</PERCENTUAL></DESCONTO>"), std::string::npos) << a;
    EXPECT_NE(a.find("<TIPO>TAXA_MENSAL</TIPO><DATA/><PERCENTUAL>1.0000</PERCENTUAL>"), std::string::npos) << a;
    t.TipoDesconto = tdValorFixoAteDataInformada;
    t.ValorDesconto = Currency(10);
    EXPECT_NE(s.GerarRemessa(t).find("<DESCONTO><DATA/><VALOR>10.00</VALOR></DESCONTO>"), std::string::npos);
}

TEST_F(RegistroCaixaFixture, ReplyIniHasOneSectionPerRecord)
{
    transporte->respostas = {Resposta("0", "OK"), Resposta("0", "OK")};
    boleto.EnviarBoleto();
    const auto dir = std::filesystem::temp_directory_path() / ("kivo_retorno_registro_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    boleto.GravarIniRetornoWeb(dir.string(), "");
    const auto texto = LoadFileToString((dir / "Retorno_Registro.ini").string());
    ASSERT_TRUE(texto);
    EXPECT_NE(texto->find("[REGISTRO1]\r\nCod_Retorno=0"), std::string::npos);
    EXPECT_NE(texto->find("[REGISTRO2]"), std::string::npos);
    EXPECT_NE(texto->find("Nosso_Numero=14000000000000042"), std::string::npos);
    EXPECT_NE(texto->find("Operacao=INCLUI_BOLETO"), std::string::npos);
    std::filesystem::remove_all(dir);
}
