// The NFS-e lists of the replies of the families that are not ABRASF: each invoice element of the family read as
// one NFS-e with the key of its RPS, and the reply's own messages beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsRetornos.h"
#include "fiscal/nfse/tables/pnfsConversao.h"
#include "testing/GrafiasXml.h"

namespace
{
// Feeds literal provider replies to the NFS-e reply readers and compares what the readers hold
// afterwards. The tests share one path: set Provedor, put the reply text in Leitor.Arquivo, call
// LerXml, then look at the result members (ListaNFSe, InfRec, InfSit or InfCanc). The invoice
// tests mostly go through Ler and Conferir, while the receipt, situation and cancellation tests
// build their reader in place. Near the end, small functions flatten a whole result into one
// string, so that two spellings of the same reply can be compared in a single check. No state
// passes from one test to another.
TRetornoNFSe Ler(TnfseProvedor p, const std::string &xml)
{
    TRetornoNFSe r;
    // Provedor has to be in place before LerXml, because the same text gives different results for
    // different providers. NotasDasListasComElementoProprio shows it: one reply yields an invoice
    // for one provider and an empty list for another.
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    // The result of LerXml is dropped here, so a refused reply looks like an ordinary one to the
    // caller of Ler. Tests that care about the result declare their own TRetornoNFSe and check the
    // call itself.
    r.LerXml();
    return r;
}

// What one entry is compared with. An empty string is a real expectation: the field must be empty,
// not merely unchecked. The receipt test reuses the type for the keys in ListaChaveNFeRPS.
struct Esperada
{
    // The order matters, because the tests fill the struct by position: {"78", "CV8", "6"} is
    // invoice 78, code CV8, RPS 6.
    std::string numero, codigo, rps;
};

// Compares the invoices by position, so the order of the reply is checked along with the contents.
// A failed ASSERT returns from this function and not from the test that called it; a caller that
// goes on to index CompNFSe therefore needs its own size check, which is why many tests repeat one
// right after this call. nome and the index are printed on failure to tell the replies of one test
// apart.
void Conferir(const TRetornoNFSe &r, const std::vector<Esperada> &esperadas, const std::string &nome)
{
    // Fatal on purpose: the loop below indexes both lists with the same i, so differing sizes must
    // end the comparison before it starts.
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), esperadas.size()) << nome;
    for (size_t i = 0; i < esperadas.size(); ++i)
    {
        const TNFSe &n = *r.ListaNFSe.CompNFSe[i].NFSe;
        EXPECT_EQ(n.Numero, esperadas[i].numero) << nome << " " << i;
        EXPECT_EQ(n.CodigoVerificacao, esperadas[i].codigo) << nome << " " << i;
        EXPECT_EQ(n.IdentificacaoRps.Numero, esperadas[i].rps) << nome << " " << i;
    }
}

// Builds one Nota with its RPS series fixed at NF. The closing tag of Nota comes last and appears
// once, and CadaNotaDoIssDSFComSeusItens relies on that to insert further elements just before it.
std::string NotaDSF(const std::string &numero, const std::string &codigo, const std::string &rps)
{
    return "<Nota><NumeroNota>" + numero + "</NumeroNota><CodigoVerificacao>" + codigo +
           "</CodigoVerificacao><NumeroRPS>" + rps + "</NumeroRPS><SerieRPS>NF</SerieRPS></Nota>";
}

// A reply of several notes: each note's service value is its own items', its deductions its own.
TEST(TRetornoNFSe, CadaNotaDoIssDSFComSeusItens)
{
    // Extends the plain Nota with one deduction and a list of items. The code and the RPS are
    // derived from the number, so note 2 carries code CV2 and RPS 2, and a value read from the
    // wrong note is visible at once.
    const auto nota = [](const std::string &numero, const std::vector<std::string> &itens, const std::string &deducao) {
        std::string n = NotaDSF(numero, "CV" + numero, numero);
        std::string dentro = "<Deducoes><Deducao><DeducaoPor>Valor</DeducaoPor><TipoDeducao>Deducao de Valor"
                             "</TipoDeducao><ValorDeduzir>" +
                             deducao + "</ValorDeduzir></Deducao></Deducoes><Itens>";
        // One Item per amount, so the length of itens is also the item count the reader must
        // report for that note.
        for (const std::string &v : itens)
            dentro += "<Item><DiscriminacaoServico>S</DiscriminacaoServico><ValorTotal>" + v + "</ValorTotal></Item>";
        // The new elements go in front of the closing tag of Nota, which makes them children of
        // this note. Built the other way, after the tag, they would belong to the list and to no
        // note.
        return n.insert(n.find("</Nota>"), dentro + "</Itens>");
    };
    // The three notes differ in item count and in amounts so that anything carried over from one
    // note to the next changes a total. If the items of note 1 leaked into note 2, its service
    // value would be 215 instead of 200.
    const TRetornoNFSe r =
        Ler(proIssDSF, "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasConsultadas>" +
                           nota("1", {"10.00", "5.00"}, "1.00") + nota("2", {"200.00"}, "2.00") +
                           nota("3", {"3000.00", "0.50", "0.25"}, "3.00") + "</NotasConsultadas></RetornoConsulta>");
    Conferir(r, {{"1", "CV1", "1"}, {"2", "CV2", "2"}, {"3", "CV3", "3"}}, "ISSDSF");
    // The service values are the sums of the item totals: 10.00 + 5.00 = 15, then 200, then
    // 3000.00 + 0.50 + 0.25 = 3000.75. The replies give no total for the note itself. Both sides
    // are compared as Currency, so 15 and 15.00 are equal.
    const char *valores[] = {"15", "200", "3000.75"}, *deducoes[] = {"1", "2", "3"};
    // The item counts are checked beside the sums, since a sum alone would not show that two items
    // had been merged into one.
    const size_t itens[] = {2, 1, 3};
    for (size_t i = 0; i < r.ListaNFSe.CompNFSe.size(); ++i)
    {
        const TNFSe &n = *r.ListaNFSe.CompNFSe[i].NFSe;
        EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::fromText(valores[i])) << i;
        EXPECT_EQ(n.Servico.ItemServico.Count(), itens[i]) << i;
        EXPECT_EQ(n.Servico.Valores.ValorDeducoes, Currency::fromText(deducoes[i])) << i;
    }
}

// Takes several families in turn, each with its own name for the invoice element and for the
// fields inside it. The replies list the higher number first, so a reader that sorted its entries
// would fail as surely as one that merged them.
TEST(TRetornoNFSe, CadaNotaDaListaDasFamilias)
{
    // A list of two is two invoices, not one.
    const TRetornoNFSe dsf = Ler(
        proIssDSF, "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasConsultadas>" +
                       NotaDSF("78", "CV8", "6") + NotaDSF("77", "CV7", "5") + "</NotasConsultadas></RetornoConsulta>");
    Conferir(dsf, {{"78", "CV8", "6"}, {"77", "CV7", "5"}}, "ISSDSF");
    // Sucesso keeps the text of the reply, not a boolean, so the comparison is with a string. The
    // refusal below gives "false" in the same way.
    EXPECT_EQ(dsf.ListaNFSe.Sucesso, "true");
    EXPECT_TRUE(dsf.ListaNFSe.MsgRetorno.empty());

    // A refusal of the same shape of reply: no invoices, one error. Descricao becomes the message
    // text, and the ChaveRPS inside the error fills the key of that message, which tells the
    // caller which RPS was refused.
    const TRetornoNFSe siat = Ler(proSiat, "<RetornoConsulta><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erros>"
                                           "<Erro><Codigo>1</Codigo><Descricao>Nota inexistente</Descricao><ChaveRPS>"
                                           "<InscricaoPrestador>9</InscricaoPrestador><SerieRPS>NF</SerieRPS>"
                                           "<NumeroRPS>5</NumeroRPS></ChaveRPS></Erro></Erros></RetornoConsulta>");
    EXPECT_TRUE(siat.ListaNFSe.CompNFSe.empty());
    EXPECT_EQ(siat.ListaNFSe.Sucesso, "false");
    // Fatal, because the lines after it read entry 0.
    ASSERT_EQ(siat.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(siat.ListaNFSe.MsgRetorno[0].Codigo, "1");
    EXPECT_EQ(siat.ListaNFSe.MsgRetorno[0].Mensagem, "Nota inexistente");
    EXPECT_EQ(siat.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.NumeroRPS, "5");
    EXPECT_EQ(siat.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.SerieRPS, "NF");

    // Here the verification code comes from idNota and the RPS number from rpsNumero. The two
    // notes carry different situacao letters so that both outcomes of the cancellation flag are
    // covered by one reply.
    const TRetornoNFSe el =
        Ler(proEL, "<consultarNfseResponse><nfeRpsNotaFiscal><numero>31</numero><idNota>N31</idNota>"
                   "<rpsNumero>12</rpsNumero><situacao>A</situacao></nfeRpsNotaFiscal><nfeRpsNotaFiscal><numero>30"
                   "</numero><idNota>N30</idNota><rpsNumero>11</rpsNumero><situacao>C</situacao></nfeRpsNotaFiscal>"
                   "</consultarNfseResponse>");
    Conferir(el, {{"31", "N31", "12"}, {"30", "N30", "11"}}, "EL");
    ASSERT_EQ(el.ListaNFSe.CompNFSe.size(), 2u);
    // Letter A reads as not cancelled and letter C as cancelled.
    EXPECT_EQ(el.ListaNFSe.CompNFSe[0].NFSe->Cancelada, snNao);
    EXPECT_EQ(el.ListaNFSe.CompNFSe[1].NFSe->Cancelada, snSim);

    // Governa's marks go from the names only; an occurrence that tells of success is no message.
    const TRetornoNFSe governa =
        Ler(proGoverna, "<tcRetornoConsultaRPS><tsNumNot>40</tsNumNot><tsNumRps>9</tsNumRps><tsDesOco>RPS já "
                        "Importado</tsDesOco></tcRetornoConsultaRPS>");
    // Beside its notes, Governa's answer gives one entry dated the day it came.
    Conferir(governa, {{"40", "", "9"}, {"", "", ""}}, "Governa");
    // The reply above does contain an occurrence, "RPS já Importado", but that text reports
    // success and must not turn up among the messages.
    EXPECT_TRUE(governa.ListaNFSe.MsgRetorno.empty());
    // Declared by hand instead of through Ler, since the result of LerXml is checked too.
    TRetornoNFSe importado;
    importado.Provedor = proGoverna;
    importado.Leitor.Arquivo = "<RetornoLoteRps><tsDesOco>RPS já Importado</tsDesOco></RetornoLoteRps>";
    EXPECT_TRUE(importado.LerXml());
    EXPECT_TRUE(importado.ListaNFSe.MsgRetorno.empty());
    // The reply names no invoice at all, yet one entry is expected: the success occurrence by
    // itself creates the dated entry that the larger reply above has as its second one.
    ASSERT_EQ(importado.ListaNFSe.CompNFSe.size(), 1u);
    // The reply has no date, so the entry gets the day of reading. SameDate compares the day and
    // leaves the time of day out, which the test could not predict.
    EXPECT_TRUE(SameDate(importado.ListaNFSe.CompNFSe[0].NFSe->dhRecebimento, Today()));
    // An occurrence that tells of a failure dates no answer: the query is not taken as done.
    const TRetornoNFSe recusado =
        Ler(proGoverna, "<RetornoLoteRps><tsDesOco>Chave de acesso invalida</tsDesOco></RetornoLoteRps>");
    // The same element as in the success case, now with another text. It becomes a message, and
    // the dated entry must not be created, so the text of the occurrence decides between the two
    // outcomes.
    ASSERT_EQ(recusado.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(recusado.ListaNFSe.MsgRetorno[0].Mensagem, "Chave de acesso invalida");
    EXPECT_TRUE(recusado.ListaNFSe.CompNFSe.empty());
    // A cancelled invoice is reported through messages, not through an entry: the cancellation
    // mark gives a fixed sentence, and the date gives a second message with the text of the reply
    // copied after its label.
    const TRetornoNFSe cancelada = Ler(proGoverna, "<tcInfRetConsultaNotCan><tsSitCan>S</tsSitCan><tsDatCan>2024-03-20"
                                                   "</tsDatCan></tcInfRetConsultaNotCan>");
    ASSERT_EQ(cancelada.ListaNFSe.MsgRetorno.size(), 2u);
    EXPECT_EQ(cancelada.ListaNFSe.MsgRetorno[0].Mensagem, "Nota cancelada!");
    EXPECT_EQ(cancelada.ListaNFSe.MsgRetorno[1].Mensagem, "Data de Cancelamento: 2024-03-20");
}

// Covers three kinds of answer: an issued invoice, a list of errors, and a plain sentence that is
// not XML. The status line of the first has the same form as the errors of the second, so the
// reader has to tell them apart by content.
TEST(TRetornoNFSe, RetornoDoIPM)
{
    const TRetornoNFSe ok =
        Ler(proIPM, "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>88</numero_nfse>"
                    "<serie_nfse>1</serie_nfse><data_nfse>15/03/2024</data_nfse><hora_nfse>10:20:30</hora_nfse>"
                    "<situacao_codigo_nfse>1</situacao_codigo_nfse><situacao_descricao_nfse>Emitida"
                    "</situacao_descricao_nfse><link_nfse>https://ipm.teste/88</link_nfse>"
                    "<cod_verificador_autenticidade>XYZ</cod_verificador_autenticidade><rps><nro_recibo_provisorio>"
                    "12</nro_recibo_provisorio><serie_recibo_provisorio>A</serie_recibo_provisorio></rps></retorno>");
    // The reply does hold a codigo, "00001 - Sucesso". It reports success and must not be listed
    // as a message.
    EXPECT_TRUE(ok.ListaNFSe.MsgRetorno.empty());
    Conferir(ok, {{"88", "XYZ", "12"}}, "IPM");
    // Conferir cannot stop this test, so the size is checked again before entry 0 is bound to a
    // reference.
    ASSERT_EQ(ok.ListaNFSe.CompNFSe.size(), 1u);
    const TNFSe &n = *ok.ListaNFSe.CompNFSe[0].NFSe;
    EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
    EXPECT_EQ(n.Link, "https://ipm.teste/88");
    // situacao_codigo_nfse 1 reads as not cancelled.
    EXPECT_EQ(n.Cancelada, snNao);
    // The reply writes the date with the day first. The day chosen is above 12, so a reader that
    // took the month first could not produce this result by chance.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", n.DataEmissao), "2024-03-15");

    // Two codigo elements inside one mensagem are two messages. Codigo takes the part before the
    // dash, while Mensagem keeps the whole text: "00124 - Serie invalida" appears complete in the
    // second message, code included.
    const TRetornoNFSe erro = Ler(proIPM, "<retorno><mensagem><codigo>00123 - Nota inexistente</codigo><codigo>00124 - "
                                          "Serie invalida</codigo></mensagem></retorno>");
    EXPECT_TRUE(erro.ListaNFSe.CompNFSe.empty());
    ASSERT_EQ(erro.ListaNFSe.MsgRetorno.size(), 2u);
    EXPECT_EQ(erro.ListaNFSe.MsgRetorno[0].Codigo, "00123");
    EXPECT_EQ(erro.ListaNFSe.MsgRetorno[1].Mensagem, "00124 - Serie invalida");

    // The answer is a bare sentence and no XML document. The reader recognises it and replaces it
    // with a code and a sentence of its own, so the text of the database error does not reach the
    // message.
    const TRetornoNFSe login = Ler(proIPM, "Nao foi encontrado na tb.dcarq.unico a cidade(codmun) do Usuario: loja");
    ASSERT_EQ(login.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(login.ListaNFSe.MsgRetorno[0].Codigo, "00002");
    EXPECT_EQ(login.ListaNFSe.MsgRetorno[0].Mensagem, "Usuário e/ou senha informados são inválidos");
}

// Three more list shapes, each with its own repeated element. A family that names no RPS in its
// invoices is expected to leave that field empty, as in the first reply.
TEST(TRetornoNFSe, NotasDoCONAMEDoSMARAPD)
{
    // Infisc: each NFS-e of the answer, not the answer as one.
    const TRetornoNFSe infisc =
        Ler(proInfisc, "<resPedidoLoteNFSe><sit>100</sit><NFS-e><infNFSe><Id><cNFS-e>K10</cNFS-e><nNFS-e>10"
                       "</nNFS-e></Id></infNFSe></NFS-e><NFS-e><infNFSe><Id><cNFS-e>K11</cNFS-e><nNFS-e>11</nNFS-e>"
                       "</Id></infNFSe></NFS-e></resPedidoLoteNFSe>");
    Conferir(infisc, {{"10", "K10", ""}, {"11", "K11", ""}}, "Infisc");

    // The repeated element is Reg20Item, inside a single Reg20. Counting Reg20 would give one
    // invoice where two are expected.
    const TRetornoNFSe conam = Ler(
        proCONAM, "<Sdt_consultanotasprotocoloout><XML_Notas><Reg20><Reg20Item><NumNf>71</NumNf><CodVernf>C71"
                  "</CodVernf><NumRps>4</NumRps><SerRps>A</SerRps></Reg20Item><Reg20Item><NumNf>70</NumNf><CodVernf>"
                  "C70</CodVernf><NumRps>3</NumRps><SerRps>A</SerRps></Reg20Item></Reg20></XML_Notas>"
                  "</Sdt_consultanotasprotocoloout>");
    Conferir(conam, {{"71", "C71", "4"}, {"70", "C70", "3"}}, "CONAM");

    // The code comes from ChaveValidacao. The cancelled state is a word here, Cancelada, not a
    // letter or a digit as in other families.
    const TRetornoNFSe smarapd =
        Ler(proSMARAPD, "<nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>15</NumeroNota><ChaveValidacao>K15"
                        "</ChaveValidacao><NumeroRps>6</NumeroRps><SituacaoNf>Cancelada</SituacaoNf></NOTA_FISCAL>"
                        "</NewDataSet></nfdok>");
    Conferir(smarapd, {{"15", "K15", "6"}}, "SMARAPD");
    ASSERT_EQ(smarapd.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(smarapd.ListaNFSe.CompNFSe[0].NFSe->Cancelada, snSim);
    // The whole element is the invoice's text, as the family returns it.
    EXPECT_EQ(smarapd.ListaNFSe.CompNFSe[0].NFSe->XML.rfind("<nfdok>", 0), 0u);
}

// The list reader takes each invoice from the parsed answer: a comment or CDATA inside one, or an answer that does
// not parse, gives no invoice and says why; what it gives is the invoice as parsed.
TEST(TRetornoNFSe, NotasSoDaArvoreDoParser)
{
    // A complete invoice that reads well by itself. Each broken reply below is this one with a
    // single change, so a refusal can be put down to that change.
    const std::string nota = "<CompNfse><Nfse><InfNfse><Numero>901</Numero><CodigoVerificacao>AB</CodigoVerificacao>"
                             "<IdentificacaoRps><Numero>1</Numero></IdentificacaoRps></InfNfse></Nfse></CompNfse>";
    // Inserts the given text between two fields inside InfNfse. It works on a copy, so nota stays
    // intact for the next case.
    const auto comDentro = [&](const std::string &meio) {
        std::string n = nota;
        n.insert(n.find("<IdentificacaoRps>"), meio);
        return n;
    };
    // The first two texts hold a closing tag of CompNfse where it is not markup, in a comment and
    // in a CDATA section; a search for tags in the raw text would end the invoice there. The third
    // leaves Sobra open, so the document is not well formed.
    for (const std::string &resposta :
         {comDentro("<!-- </CompNfse><CompNfse> -->"), comDentro("<![CDATA[</CompNfse>]]>"), nota + "<Sobra>"})
    {
        SCOPED_TRACE(resposta);
        TRetornoNFSe r;
        r.Provedor = proABRASFv1;
        r.Leitor.Arquivo = "<ConsultarNfseRpsResposta>" + resposta + "</ConsultarNfseRpsResposta>";
        // Refusal shows in three places at once: a false result, an empty list and exactly one
        // message. A caller that looks at the list alone could mistake this for a reply without
        // invoices, so the message has to be there.
        EXPECT_FALSE(r.LerXml());
        EXPECT_TRUE(r.ListaNFSe.CompNFSe.empty());
        ASSERT_EQ(r.ListaNFSe.MsgRetorno.size(), 1u);
        // Only a fragment of the sentence is compared, so the rest of the message can change
        // without touching this test.
        EXPECT_NE(r.ListaNFSe.MsgRetorno[0].Mensagem.find("não foi lida nem gravada"), std::string::npos);
    }
    // Nested entities of 10^9 expansions: refused at once.
    TRetornoNFSe risadas;
    // The prologue with the nested entities comes from the helper, under the same root name as the
    // reply that follows it.
    risadas.Provedor = proABRASFv1;
    // The invoice number 901 is replaced by a reference to the outermost entity. Without a use
    // inside a value the entities would be declared and never expanded, and the test would prove
    // nothing.
    risadas.Leitor.Arquivo = grafias::RisadasAninhadas("ConsultarNfseRpsResposta") + "<ConsultarNfseRpsResposta>" +
                             StringReplace(nota, "901", "&r9;") + "</ConsultarNfseRpsResposta>";
    // The time limit is part of the expectation: returning false after expanding everything would
    // still fail. LerXml runs inside the measured lambda, together with the check of its result.
    EXPECT_LT(grafias::Milissegundos([&] { EXPECT_FALSE(risadas.LerXml()); }), 100);
    EXPECT_TRUE(risadas.ListaNFSe.CompNFSe.empty());
    // An answer past the readers' limit is refused before it is parsed.
    TRetornoNFSe grande;
    grande.Provedor = proABRASFv1;
    // The padding alone is as long as the limit, so the wrapper and the invoice push the text past
    // it. Blanks are allowed at that place, which leaves the size as the one reason to refuse this
    // reply.
    grande.Leitor.Arquivo =
        "<ConsultarNfseRpsResposta>" + nota + std::string(kTamanhoMaximoXml, ' ') + "</ConsultarNfseRpsResposta>";
    EXPECT_FALSE(grande.LerXml());
    EXPECT_TRUE(grande.ListaNFSe.CompNFSe.empty());
    ASSERT_EQ(grande.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_NE(grande.ListaNFSe.MsgRetorno[0].Mensagem.find("não foi lida nem gravada"), std::string::npos);
    // The counterpart to the refusals: a comment between the root and the invoice, not inside the
    // invoice, does no harm.
    const TRetornoNFSe r =
        Ler(proABRASFv1, "<ConsultarNfseRpsResposta><!-- x -->" + nota + "</ConsultarNfseRpsResposta>");
    Conferir(r, {{"901", "AB", "1"}}, "comentario fora da nota");
    // The stored text starts at Nfse: the CompNfse around it is left out, and so is the comment.
    // An exact comparison is used because this text is what the invoice is kept as.
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0].NFSe->XML,
              "<Nfse><InfNfse><Numero>901</Numero><CodigoVerificacao>AB</CodigoVerificacao><IdentificacaoRps><Numero>"
              "1</Numero></IdentificacaoRps></InfNfse></Nfse>");
}

// A city code the reader refuses is reported with the answer's messages; the invoice the provider issued is kept.
TEST(TRetornoNFSe, CodigoDoMunicipioRecusadoVaiNasMensagens)
{
    // The taker's CodigoMunicipio is 35, two digits where seven are required. Everything else in
    // the invoice is in order.
    const std::string nota = "<CompNfse><Nfse><InfNfse><Numero>902</Numero><CodigoVerificacao>AC</CodigoVerificacao>"
                             "<IdentificacaoRps><Numero>2</Numero></IdentificacaoRps><TomadorServico><RazaoSocial>ANA"
                             "</RazaoSocial><Endereco><Endereco>Rua B</Endereco><CodigoMunicipio>35</CodigoMunicipio>"
                             "</Endereco></TomadorServico></InfNfse></Nfse></CompNfse>";
    TRetornoNFSe r;
    r.Provedor = proABRASFv1;
    r.Leitor.Arquivo = "<ConsultarNfseRpsResposta>" + nota + "</ConsultarNfseRpsResposta>";
    // False does not mean that there is no invoice here: the next line finds it in the list. Code
    // that discards the list whenever LerXml returns false would lose an invoice that has been
    // issued.
    EXPECT_FALSE(r.LerXml());
    Conferir(r, {{"902", "AC", "2"}}, "nota com o codigo da UF");
    ASSERT_EQ(r.ListaNFSe.MsgRetorno.size(), 1u);
    // The message gives the path of the field and, in brackets, the value as received, so the
    // wrong code can be found without opening the reply. The whole sentence is compared here.
    EXPECT_EQ(
        r.ListaNFSe.MsgRetorno[0].Mensagem,
        "Código do município inválido em Tomador/Endereco/CodigoMunicipio: [35]. O código do IBGE tem 7 dígitos.");
}

// The providers whose list names its invoices otherwise: each such element is one invoice; a provider of the same
// layout without that branch finds none in the same answer.
TEST(TRetornoNFSe, NotasDasListasComElementoProprio)
{
    // The contents of an invoice whose RPS sits inside the declaration. The number and the code
    // both contain 15 and nothing else does, so one replacement of 15 by 16 gives a second,
    // consistent invoice: number 16, code DS16, same RPS 7.
    const std::string v2 =
        "<InfNfse><Numero>15</Numero><CodigoVerificacao>DS15</CodigoVerificacao><DataEmissao>"
        "2026-12-01T10:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
        "<Rps><IdentificacaoRps><Numero>7</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
        "</Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse>";
    // The older arrangement, with IdentificacaoRps directly inside InfNfse.
    const std::string v1 = "<InfNfse><Numero>21</Numero><CodigoVerificacao>AC21</CodigoVerificacao>"
                           "<IdentificacaoRps><Numero>3</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                           "<DataEmissao>2026-12-01T10:00:00</DataEmissao></InfNfse>";
    // An invoice without InfNfse, whose code is called CodigoAutenticidade. It names no RPS, so
    // that expectation stays empty.
    const std::string agili = "<Nfse><Numero>90</Numero><CodigoAutenticidade>K1</CodigoAutenticidade><DataEmissao>"
                              "2024-08-02T09:00:00</DataEmissao></Nfse>";
    // An invoice with names of its own: COD is its number and RPS the number of its RPS. There is
    // no verification code, and the expectation says so with an empty string.
    const std::string assessor = "<NOTA><COD>55</COD><RPS>9</RPS><SEQUENCIA>2</SEQUENCIA><LOTE>4</LOTE>"
                                 "<DATA>01/12/2026</DATA><HORA>10:00:00</HORA></NOTA>";
    const std::string brasil = "<Nfse><InfNfse><Numero>5</Numero><CodigoVerificacao>B5</CodigoVerificacao><NumeroRps>3"
                               "</NumeroRps><DataEmissao>2026-12-01T10:00:00</DataEmissao></InfNfse></Nfse>";
    // Pairs one reply with two providers: the one that must find the invoices, and one that must
    // find none in the very same text.
    struct Caso
    {
        const char *nome;
        // semRamo is the provider that reads without the special element name. Its version matches
        // the layout of the reply, so it fails on the name of the list element and not on the
        // fields.
        TnfseProvedor provedor, semRamo;
        std::string resposta;
        std::vector<Esperada> esperadas;
        std::string xml; // of the first invoice
    } casos[] = {
        {"DataSmart",
         proDataSmart,
         proABRASFv2,
         "<ConsultarNfseResposta><Nfse>" + v2 + "</Nfse><Nfse>" + StringReplace(v2, "15", "16") +
             "</Nfse></ConsultarNfseResposta>",
         {{"15", "DS15", "7"}, {"16", "DS16", "7"}},
         v2},
        {"Actcon",
         proActcon,
         proABRASFv1,
         "<ConsultarNfseResposta><Nfse>" + v1 + "</Nfse></ConsultarNfseResposta>",
         {{"21", "AC21", "3"}},
         v1},
        // Agili and AssessorPublico keep the whole element as the invoice's text.
        {"Agili",
         proAgili,
         proABRASFv1,
         "<ConsultarNfseResposta>" + agili + "</ConsultarNfseResposta>",
         {{"90", "K1", ""}},
         agili},
        {"Agiliv2",
         proAgiliv2,
         proABRASFv2,
         "<ConsultarNfseResposta>" + agili + "</ConsultarNfseResposta>",
         {{"90", "K1", ""}},
         agili},
        {"AssessorPublico",
         proAssessorPublico,
         proABRASFv1,
         "<NFSE>" + assessor + "</NFSE>",
         {{"55", "", "9"}},
         assessor},
        // NFSe Brasil's invoice names its RPS in InfNfse.
        {"NFSeBrasil",
         proNFSeBrasil,
         proABRASFv1,
         "<ConsultarLoteRpsResposta><nota>" + brasil + "</nota></ConsultarLoteRpsResposta>",
         {{"5", "B5", "3"}},
         brasil},
    };
    // Each case reads its reply twice, first with provedor and then with semRamo.
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TRetornoNFSe r = Ler(c.provedor, c.resposta);
        Conferir(r, c.esperadas, c.nome);
        // A failure in Conferir does not leave this test, so the first entry is looked at only if
        // there is one. The missing invoice has been reported by then, and the remaining cases
        // still run.
        if (!r.ListaNFSe.CompNFSe.empty())
        {
            // For the first two cases the expected text is InfNfse without the Nfse around it; the
            // others expect the element as it stands in the reply.
            EXPECT_EQ(r.ListaNFSe.CompNFSe[0].NFSe->XML, c.xml);
        }
        // The negative half of the case. It would fail if the special element names were accepted
        // for providers in general.
        EXPECT_TRUE(Ler(c.semRamo, c.resposta).ListaNFSe.CompNFSe.empty());
    }
}

// What the layout reader does not read of these lists is taken from the invoice element.
TEST(TRetornoNFSe, CamposDaNotaDaListaQueOLayoutNaoLe)
{
    // Holds the fields that are checked one by one below: the date, the taker's document with
    // punctuation, the cancellation digit, and an inner xml element with the text of the invoice.
    const std::string joinville =
        "<nota><numero>88</numero><codigo_verificacao>JV88</codigo_verificacao><data_emissao>2026-11-30"
        "</data_emissao><documento>12.345.678/0001-95</documento><cancelada>1</cancelada><xml><Nfse>N88</Nfse>"
        "</xml></nota>";
    // The batch has a nota and a nota_recebida, and just the nota is expected. The received note
    // counts when it stands alone, as in the next reply.
    const TRetornoNFSe j = Ler(proISSJoinville, "<lote>" + joinville +
                                                    "<nota_recebida><numero>89</numero>"
                                                    "<cancelada>0</cancelada></nota_recebida></lote>");
    Conferir(j, {{"88", "JV88", ""}}, "ISSJoinville");
    ASSERT_EQ(j.ListaNFSe.CompNFSe.size(), 1u);
    const TNFSe &jn = *j.ListaNFSe.CompNFSe[0].NFSe;
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", jn.DataEmissao), "2026-11-30");
    // The document arrives with dots, slash and dash and is kept as digits alone.
    EXPECT_EQ(jn.Tomador.IdentificacaoTomador.CpfCnpj, "12345678000195");
    // The digit 1 marks a cancelled note. The received note below has 0 and must read as not
    // cancelled.
    EXPECT_EQ(jn.Cancelada, snSim);
    EXPECT_EQ(jn.XML, "<Nfse>N88</Nfse>"); // the content of its xml element
    // A received note is one too, whole, and "0" is not cancelled.
    const TRetornoNFSe recebida =
        Ler(proISSJoinville, "<lote><nota_recebida><numero>89</numero><cancelada>0</cancelada></nota_recebida></lote>");
    // The received note gives a number and nothing else, so the code and the RPS are expected
    // empty.
    Conferir(recebida, {{"89", "", ""}}, "ISSJoinville recebida");
    ASSERT_EQ(recebida.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(recebida.ListaNFSe.CompNFSe[0].NFSe->Cancelada, snNao);
    // rfind with position 0 can match only at the start, so this checks that the stored text
    // begins with the element itself. The nota above stored the content of its xml element; a note
    // without one stores the whole element.
    EXPECT_EQ(recebida.ListaNFSe.CompNFSe[0].NFSe->XML.rfind("<nota_recebida>", 0), 0u);

    // ISSNET's report: the taker's CNPJ inside Tomador, the number after it, the code after CodigoAutenticidade.
    const TRetornoNFSe issnet =
        Ler(proISSNET, "<ConsultarNfseResposta><NotaFiscalRelatorioDTO><CNPJ>11222333000181</CNPJ><DataEmissao>"
                       "2026-12-02T08:00:00</DataEmissao><Tomador><CNPJ>99888777000166</CNPJ><Numero>12</Numero>"
                       "</Tomador><Numero>501</Numero><CodigoAutenticidade xsi:nil=\"false\">ABC123"
                       "</CodigoAutenticidade></NotaFiscalRelatorioDTO></ConsultarNfseResposta>");
    // Tomador has a Numero of its own, 12, which comes before the invoice's 501. Taking the first
    // Numero in the text would give 12. The code must also be found although its start tag carries
    // an attribute.
    Conferir(issnet, {{"501", "ABC123", ""}}, "ISSNET");
    ASSERT_EQ(issnet.ListaNFSe.CompNFSe.size(), 1u);
    const TNFSe &in = *issnet.ListaNFSe.CompNFSe[0].NFSe;
    // Two elements are named CNPJ. The one directly under the invoice belongs to the provider and
    // the one inside Tomador to the taker, so the level decides and not the name.
    EXPECT_EQ(in.Prestador.Cnpj, "11222333000181");
    EXPECT_EQ(in.Tomador.IdentificacaoTomador.CpfCnpj, "99888777000166");
    // In this format nn stands for minutes, because mm is the month.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", in.DataEmissao), "2026-12-02 08:00");

    // Salvador's taker's CNPJ is the one in the taker's group, not the first of the invoice (the provider's).
    const TRetornoNFSe salvador = Ler(
        proSalvador, "<ConsultarNfseResposta><ListaNfse><CompNfse><Nfse><InfNfse><Numero>9</Numero>"
                     "<CodigoVerificacao>SV9</CodigoVerificacao><DataEmissao>2026-12-04T11:00:00</DataEmissao>"
                     "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj></IdentificacaoPrestador>"
                     "</PrestadorServico><TomadorServico><RazaoSocial>ANA</RazaoSocial><Cnpj>99888777000166</Cnpj>"
                     "</TomadorServico></InfNfse></Nfse></CompNfse></ListaNfse></ConsultarNfseResposta>");
    // The RPS is expected empty, as the reply names none.
    Conferir(salvador, {{"9", "SV9", ""}}, "Salvador");
    ASSERT_EQ(salvador.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(salvador.ListaNFSe.CompNFSe[0].NFSe->Tomador.IdentificacaoTomador.CpfCnpj, "99888777000166");
}

// The messages the providers give in their own forms, with the key they name.
TEST(TRetornoNFSe, MensagensDosProvedores)
{
    // What one message is compared with. chave is checked against ChaveNFeRPS.Numero, and an empty
    // string demands that the field be empty.
    struct Msg
    {
        std::string codigo, mensagem, chave;
    };
    // Two message lists at different depths, one under the root and one inside Lote. The same
    // reply serves two cases: proISSDigital must report both messages, proGiss just the first.
    const std::string duasListas =
        "<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Primeira"
        "</Mensagem></MensagemRetorno></ListaMensagemRetorno><Lote><ListaMensagemRetorno><MensagemRetorno><Codigo>E2"
        "</Codigo><Mensagem>Segunda</Mensagem></MensagemRetorno></ListaMensagemRetorno></Lote>"
        "</ConsultarLoteRpsResposta>";
    // A message that carries the RPS it refers to. For proPVH and proPronimv2 the number 45 has to
    // reach the key; proGiss reads the same text and leaves the key empty.
    const std::string comRps = "<ConsultarNfseRpsResposta><ListaMensagemRetorno><MensagemRetorno><IdentificacaoRps>"
                               "<Numero>45</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><Codigo>E10"
                               "</Codigo><Mensagem>RPS nao encontrado</Mensagem></MensagemRetorno>"
                               "</ListaMensagemRetorno></ConsultarNfseRpsResposta>";
    // Cases that share a reply but differ in provider are there to show that a special rule stays
    // with its provider.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        std::vector<Msg> esperadas;
    } casos[] = {
        {"NFSeBrasil: os erros são textos",
         proNFSeBrasil,
         "<ConsultarLoteRpsResposta><erros><erro>RPS ja informado</erro><erro>CNPJ invalido</erro></erros>"
         "</ConsultarLoteRpsResposta>",
         {{"", "RPS ja informado", ""}, {"", "CNPJ invalido", ""}}},
        {"ISSDigital: todas as listas", proISSDigital, duasListas, {{"E1", "Primeira", ""}, {"E2", "Segunda", ""}}},
        {"outro provedor: a primeira lista", proGiss, duasListas, {{"E1", "Primeira", ""}}},
        {"PVH: o RPS da mensagem na chave", proPVH, comRps, {{"E10", "RPS nao encontrado", "45"}}},
        {"Pronimv2: o RPS da mensagem na chave", proPronimv2, comRps, {{"E10", "RPS nao encontrado", "45"}}},
        {"outro provedor: sem chave", proGiss, comRps, {{"E10", "RPS nao encontrado", ""}}},
        {"SpeedGov: a mensagem fora de lista",
         proSpeedGov,
         "<EnviarLoteRpsResposta><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Lote vazio</Mensagem><Correcao>"
         "</Correcao></MensagemRetorno></EnviarLoteRpsResposta>",
         {{"E4", "Lote vazio", ""}}},
        {"Coplan: a resposta é a mensagem",
         proCoplan,
         "<MensagemRetorno><Codigo>E5</Codigo><Mensagem>Senha invalida</Mensagem></MensagemRetorno>",
         {{"E5", "Senha invalida", ""}}},
        {"WebFisco: cada item",
         proWebFisco,
         "<consultarNotaReturn><item xsi:type=\"tns:EnvNfe\"><okk xsi:type=\"xsd:string\">OK</okk></item>"
         "<item xsi:type=\"tns:EnvNfe\"><okk xsi:type=\"xsd:string\">Nota inexistente</okk></item>"
         "</consultarNotaReturn>",
         {{"A0000", "OK", ""}, {"Erro", "Nota inexistente", ""}}},
        {"EgoverneISS: o erro da emissão",
         proEgoverneISS,
         "<EmitirResponse><Erro>true</Erro><MensagemErro>Chave de autenticacao invalida</MensagemErro>"
         "</EmitirResponse>",
         {{"Erro", "Chave de autenticacao invalida", ""}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const TRetornoNFSe r = Ler(c.provedor, c.resposta);
        // None of these replies has an invoice, so an entry here would have been made up from a
        // message.
        EXPECT_TRUE(r.ListaNFSe.CompNFSe.empty());
        // Fatal for the whole test, since this runs in the test body: a wrong count also skips the
        // cases that follow. It protects the indexing in the loop below.
        ASSERT_EQ(r.ListaNFSe.MsgRetorno.size(), c.esperadas.size());
        for (size_t i = 0; i < c.esperadas.size(); ++i)
        {
            // Some expected codes do not occur in the reply as codes. For proWebFisco an item
            // saying OK gets A0000 and an item with another text gets Erro; for proEgoverneISS the
            // code is Erro as well. A reply without a code can also leave it empty, as the texts
            // of proNFSeBrasil do.
            EXPECT_EQ(r.ListaNFSe.MsgRetorno[i].Codigo, c.esperadas[i].codigo) << i;
            EXPECT_EQ(r.ListaNFSe.MsgRetorno[i].Mensagem, c.esperadas[i].mensagem) << i;
            // The RPS of these messages is looked for in Numero, not in NumeroRPS, the member the
            // tests of ChaveRPS elements read. Code that uses the key has to know which one its
            // provider fills.
            EXPECT_EQ(r.ListaNFSe.MsgRetorno[i].ChaveNFeRPS.Numero, c.esperadas[i].chave) << i;
        }
    }
}

// The answers' own elements read after the invoices: the protocol and batch, the keys, the success.
TEST(TRetornoNFSe, RetornosPropriosDaLista)
{
    // One ordinary invoice, RPS 4, without any batch or protocol of its own. Whatever the test
    // finds in those fields must have come from the reply around it.
    const std::string comp = "<CompNfse><Nfse><InfNfse><Numero>31</Numero><CodigoVerificacao>T31</CodigoVerificacao>"
                             "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
                             "<Numero>4</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
                             "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>"
                             "</CompNfse>";
    // Tecnos: the batch, the receipt and the protocol go into the invoice; without a protocol the answer fails
    // and no empty invoice is made up.
    TRetornoNFSe tecnos;
    tecnos.Provedor = ProTecnos;
    tecnos.Leitor.Arquivo = "<EnviarLoteRpsSincronoResposta><NumeroLote>12</NumeroLote><DataRecebimento>"
                            "2026-12-03T09:10:11</DataRecebimento><Protocolo>P77</Protocolo><ListaNfse>" +
                            comp + "</ListaNfse></EnviarLoteRpsSincronoResposta>";
    // A complete answer: the protocol is present, so the reading succeeds.
    EXPECT_TRUE(tecnos.LerXml());
    Conferir(tecnos, {{"31", "T31", "4"}}, "Tecnos");
    ASSERT_EQ(tecnos.ListaNFSe.CompNFSe.size(), 1u);
    const TNFSe &t = *tecnos.ListaNFSe.CompNFSe[0].NFSe;
    // The batch, the protocol and the moment of receipt stand outside the invoice in the reply.
    // They are copied into the entry, which lets code that holds just the invoice still know its
    // batch.
    EXPECT_EQ(t.NumeroLote, "12");
    EXPECT_EQ(t.Protocolo, "P77");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", t.dhRecebimento), "2026-12-03 09:10:11");
    TRetornoNFSe semProtocolo;
    semProtocolo.Provedor = ProTecnos;
    semProtocolo.Leitor.Arquivo = "<EnviarLoteRpsSincronoResposta><NumeroLote>12</NumeroLote>"
                                  "</EnviarLoteRpsSincronoResposta>";
    // The batch number alone is not enough. The result is false, Protocolo becomes "0", and the
    // batch must not lead to an entry without an invoice.
    EXPECT_FALSE(semProtocolo.LerXml());
    EXPECT_EQ(semProtocolo.Protocolo, "0");
    EXPECT_TRUE(semProtocolo.ListaNFSe.CompNFSe.empty());

    // NFSe Brasil's sentence for "no protocol", in any letter case, is no protocol.
    EXPECT_EQ(Ler(proNFSeBrasil, "<ConsultarLoteRpsResposta><Protocolo>Nao foi gerado numero de protocolo para "
                                 "essa transacao.</Protocolo></ConsultarLoteRpsResposta>")
                  .Protocolo,
              "0");
    // An ordinary protocol passes through unchanged. The "0" is how this list reader says there is
    // none; the receipt reader leaves its protocol empty for the same sentence, as its case in
    // ReciboDasFamiliasComRespostaPropria shows.
    EXPECT_EQ(Ler(proNFSeBrasil, "<ConsultarLoteRpsResposta><Protocolo>9911</Protocolo></ConsultarLoteRpsResposta>")
                  .Protocolo,
              "9911");

    // iiBrasil and EgoverneISS answer with the invoice's keys alone.
    const TRetornoNFSe ii =
        Ler(proiiBrasilv2, "<InformacoesNfse><NumeroRps>5</NumeroRps><SerieRps>A</SerieRps><Cnpj>11222333000181"
                           "</Cnpj><NumeroNfse>61</NumeroNfse><SerieNfse>1</SerieNfse><CodigoVerificacao>II61"
                           "</CodigoVerificacao><LinkNfse>https://ii.teste/61</LinkNfse></InformacoesNfse>");
    // The reply consists of keys with no invoice document, and still gives one entry.
    Conferir(ii, {{"61", "II61", "5"}}, "iiBrasilv2");
    ASSERT_EQ(ii.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(ii.ListaNFSe.CompNFSe[0].NFSe->IdentificacaoRps.Serie, "A");
    // SerieNfse goes into SeriePrestacao, apart from the series of the RPS checked just above. The
    // two values differ, A and 1, so swapping them would be noticed.
    EXPECT_EQ(ii.ListaNFSe.CompNFSe[0].NFSe->SeriePrestacao, "1");
    EXPECT_EQ(ii.ListaNFSe.CompNFSe[0].NFSe->Prestador.Cnpj, "11222333000181");
    EXPECT_EQ(ii.ListaNFSe.CompNFSe[0].NFSe->Link, "https://ii.teste/61");

    // Erro is false here, so the keys are read and no message results. With Erro true the same
    // element gives a message and no entry, as MensagensDosProvedores expects.
    const TRetornoNFSe eg =
        Ler(proEgoverneISS, "<EmitirResponse><Erro>false</Erro><Autenticador>AUT1</Autenticador>"
                            "<Link>https://eg.teste/300</Link><Numero>300</Numero></EmitirResponse>");
    Conferir(eg, {{"300", "", ""}}, "EgoverneISS");
    ASSERT_EQ(eg.ListaNFSe.CompNFSe.size(), 1u);
    // The authenticator has a member of its own. It does not stand in for the verification code,
    // which the line above expects to be empty.
    EXPECT_EQ(eg.ListaNFSe.CompNFSe[0].NFSe->Autenticador, "AUT1");
    EXPECT_EQ(eg.ListaNFSe.CompNFSe[0].NFSe->Link, "https://eg.teste/300");
    EXPECT_TRUE(eg.ListaNFSe.MsgRetorno.empty());

    // CTA: each Nota with its batch; the answer's keys, success flag and protocol (its batch number); its errors.
    TRetornoNFSe cta;
    // The reply gives the keys twice, in Cabecalho and in the Nota. Both copies are read: the
    // first into the key of the list, the second into the entry.
    cta.Provedor = proCTA;
    cta.Leitor.Arquivo =
        "<RetornoConsultaLote><Cabecalho><Sucesso>true</Sucesso><NumeroLote>44</NumeroLote><InscricaoPrestador>9"
        "</InscricaoPrestador><NumeroNFe>78</NumeroNFe><CodigoVerificacao>CV8</CodigoVerificacao><NumeroRPS>6"
        "</NumeroRPS><SerieRPS>NF</SerieRPS></Cabecalho><ListaNFSe><Nota><NumeroNota>78</NumeroNota>"
        "<CodigoVerificacao>CV8</CodigoVerificacao><NumeroRPS>6</NumeroRPS><SerieRPS>NF</SerieRPS><NumeroLote>44"
        "</NumeroLote></Nota></ListaNFSe></RetornoConsultaLote>";
    EXPECT_TRUE(cta.LerXml());
    Conferir(cta, {{"78", "CV8", "6"}}, "CTA");
    ASSERT_EQ(cta.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(cta.ListaNFSe.CompNFSe[0].NFSe->NumeroLote, "44");
    // There is no protocol element in this reply; the batch number 44 serves as the protocol.
    EXPECT_EQ(cta.Protocolo, "44");
    EXPECT_EQ(cta.ListaNFSe.Sucesso, "true");
    // This key belongs to the reply as a whole and sits beside the entries, so it can be read
    // without going through CompNFSe.
    EXPECT_EQ(cta.ListaNFSe.ChaveNFeRPS.Numero, "78");
    EXPECT_EQ(cta.ListaNFSe.ChaveNFeRPS.NumeroRPS, "6");
    EXPECT_EQ(cta.ListaNFSe.ChaveNFeRPS.SerieRPS, "NF");
    EXPECT_EQ(cta.ListaNFSe.ChaveNFeRPS.CodigoVerificacao, "CV8");
    EXPECT_EQ(cta.ListaNFSe.ChaveNFeRPS.InscricaoPrestador, "9");
    TRetornoNFSe ctaErro;
    ctaErro.Provedor = proCTA;
    ctaErro.Leitor.Arquivo = "<RetornoConsultaLote><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erros><Erro>"
                             "<Codigo>203</Codigo><Descricao>Lote inexistente</Descricao></Erro></Erros>"
                             "</RetornoConsultaLote>";
    // A refusal gives a false result together with its message, so the caller has to read
    // MsgRetorno to learn why.
    EXPECT_FALSE(ctaErro.LerXml());
    ASSERT_EQ(ctaErro.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(ctaErro.ListaNFSe.MsgRetorno[0].Codigo, "203");
    EXPECT_EQ(ctaErro.ListaNFSe.MsgRetorno[0].Mensagem, "Lote inexistente");
}

// The steps after the invoices read the reply's tree: an element of the signature's vocabulary is not the
// provider's, a value holding elements is refused with its name, and each field is the element's own.
TEST(TRetornoNFSe, PassosDepoisDasNotasLidosNaArvore)
{
    // CTA: a batch number inside the signature is not the reply's protocol.
    TRetornoNFSe cta;
    // The signature comes first and repeats two names that the reader looks for, NumeroLote and
    // NumeroNFe, with other values. Taking the first match in the document would give 999 and 1
    // instead of 44 and 78.
    cta.Provedor = proCTA;
    cta.Leitor.Arquivo =
        "<RetornoConsultaLote><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><Object><NumeroLote>999"
        "</NumeroLote><NumeroNFe>1</NumeroNFe></Object></Signature><Cabecalho><Sucesso>true</Sucesso><NumeroLote>44"
        "</NumeroLote><NumeroNFe>78</NumeroNFe><NumeroRPS>6</NumeroRPS></Cabecalho></RetornoConsultaLote>";
    EXPECT_TRUE(cta.LerXml());
    EXPECT_EQ(cta.Protocolo, "44");
    EXPECT_EQ(cta.ListaNFSe.ChaveNFeRPS.Numero, "78");

    // Replies with one bad value each. Some values hold elements where plain text belongs; others
    // are text that cannot be converted, such as a day that the month does not have, the hour 25,
    // or a word in place of a date.
    struct Recusa
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        std::string motivo; // a piece of the message that names the field
    } recusas[] = {
        {"Giap: o código com elementos", proGiap,
         "<consultaResposta><notaExiste>Sim</notaExiste><codigoVerificacao><b>AB</b></codigoVerificacao>"
         "<numeroNota>5</numeroNota></consultaResposta>",
         "codigoVerificacao"},
        {"Governa: a ocorrência com elementos", proGoverna,
         "<RetornoLoteRps><tsDesOco><i>Sucesso</i></tsDesOco></RetornoLoteRps>", "DesOco"},
        {"IPM: data que não existe", proIPM,
         "<retorno><numero_nfse>88</numero_nfse><data_nfse>31/02/2024</data_nfse></retorno>", "data_nfse"},
        {"IPM: hora que não é hora", proIPM,
         "<retorno><numero_nfse>88</numero_nfse><data_nfse>15/03/2024</data_nfse><hora_nfse>25:00:00</hora_nfse>"
         "</retorno>",
         "hora_nfse"},
        {"ABRASF: protocolo da moldura com elementos", proGiss,
         "<ConsultarLoteRpsResposta><Protocolo><b>77</b></Protocolo></ConsultarLoteRpsResposta>", "Protocolo"},
        {"Tecnos: data do recebimento que não é data", ProTecnos,
         "<EnviarLoteRpsSincronoResposta><NumeroLote>12</NumeroLote><DataRecebimento>ontem</DataRecebimento>"
         "<Protocolo>P77</Protocolo></EnviarLoteRpsSincronoResposta>",
         "DataRecebimento"},
    };
    // A new reader for every case, so that messages of one refusal cannot satisfy the next.
    for (const Recusa &c : recusas)
    {
        SCOPED_TRACE(c.nome);
        TRetornoNFSe r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = c.resposta;
        EXPECT_FALSE(r.LerXml());
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(r.ListaNFSe.MsgRetorno.empty());
        // The reason is expected in the last message, after whatever the reply itself may have
        // given. The text must name the field, and the full sentence is printed when it does not.
        EXPECT_NE(r.ListaNFSe.MsgRetorno.back().Mensagem.find(c.motivo), std::string::npos)
            << r.ListaNFSe.MsgRetorno.back().Mensagem;
        // Matters most for the first case, where the code is wrapped in another element: the AB
        // inside must not slip into the key once the value has been refused.
        EXPECT_TRUE(r.ListaNFSe.ChaveNFeRPS.CodigoVerificacao.empty());
    }

    // IPM: the date and the time of the NFS-e, and the keys of the reply beside the entry.
    const TRetornoNFSe ipm =
        Ler(proIPM, "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>88</numero_nfse>"
                    "<data_nfse>15/03/2024</data_nfse><hora_nfse>10:20:30</hora_nfse><cod_verificador_autenticidade>"
                    "XYZ</cod_verificador_autenticidade><rps><nro_recibo_provisorio>12</nro_recibo_provisorio>"
                    "<serie_recibo_provisorio>A</serie_recibo_provisorio></rps></retorno>");
    ASSERT_EQ(ipm.ListaNFSe.CompNFSe.size(), 1u);
    // The day and the time come from two separate elements and are joined in one DataEmissao.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", ipm.ListaNFSe.CompNFSe[0].NFSe->DataEmissao),
              "2024-03-15 10:20:30");
    // The values of the entry are repeated in the key of the reply, including the number and the
    // series of the RPS.
    EXPECT_EQ(ipm.ListaNFSe.ChaveNFeRPS.Numero, "88");
    EXPECT_EQ(ipm.ListaNFSe.ChaveNFeRPS.CodigoVerificacao, "XYZ");
    EXPECT_EQ(ipm.ListaNFSe.ChaveNFeRPS.NumeroRPS, "12");
    EXPECT_EQ(ipm.ListaNFSe.ChaveNFeRPS.SerieRPS, "A");

    // SP: each key of an RPS taken is a message with that key.
    const TRetornoNFSe sp =
        Ler(proSP, "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><ChaveNFeRPS><ChaveNFe>"
                   "<InscricaoPrestador>3</InscricaoPrestador><NumeroNFe>70</NumeroNFe><CodigoVerificacao>K70"
                   "</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>3</InscricaoPrestador><SerieRPS>A"
                   "</SerieRPS><NumeroRPS>7</NumeroRPS></ChaveRPS></ChaveNFeRPS></RetornoConsulta>");
    EXPECT_EQ(sp.ListaNFSe.Sucesso, "true");
    // The reply reports success and still gives a message. It carries the pairing of the RPS with
    // its invoice, RPS 7 with invoice 70, so a list of messages that is not empty is no proof of
    // failure here.
    ASSERT_EQ(sp.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(sp.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.Numero, "70");
    EXPECT_EQ(sp.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.CodigoVerificacao, "K70");
    EXPECT_EQ(sp.ListaNFSe.MsgRetorno[0].ChaveNFeRPS.NumeroRPS, "7");

    // A SOAP 1.2 fault: its code and reason are the values inside them.
    const TRetornoNFSe falha =
        Ler(proGiss, "<Fault xmlns=\"http://www.w3.org/2003/05/soap-envelope\"><Code><Value>Sender</Value></Code>"
                     "<Reason><Text>Mensagem mal formada</Text></Reason></Fault>");
    // In this form the code and the reason are one level deeper, in Value and Text.
    // FalhaSOAPDepoisDasMensagensDaFamilia covers faults with the text directly in Code and
    // Reason.
    ASSERT_EQ(falha.ListaNFSe.MsgRetorno.size(), 1u);
    EXPECT_EQ(falha.ListaNFSe.MsgRetorno[0].Codigo, "Sender");
    EXPECT_EQ(falha.ListaNFSe.MsgRetorno[0].Mensagem, "Mensagem mal formada");
}

// The lists of the reply: New and Add append an empty entry, Items gives one that exists and refuses another.
TEST(TRetornoNFSe, ColecoesDaLista)
{
    // Works on the lists alone, with no reply read.
    TListaNFSe lista;
    // A new entry already has its invoice: the next line writes through NFSe at once. The
    // reference is used before the second entry is appended and not after.
    TLerListaNFSeCollectionItem &nota = lista.CompNFSe.New();
    nota.NFSe->Numero = "1";
    lista.CompNFSe.Add().NFSe->Numero = "2";
    EXPECT_EQ(lista.CompNFSe.Items(1).NFSe->Numero, "2");
    // Indexes start at 0, so with two entries 2 is the first invalid one. Items throws instead of
    // appending or returning an empty entry.
    EXPECT_THROW(lista.CompNFSe.Items(2), std::out_of_range);
    TMsgRetornoNFSeCollectionItem &m = lista.MsgRetorno.New();
    m.Codigo = "E1";
    // The type of the RPS has a default, trRPS, before anything is read into the message.
    EXPECT_EQ(m.IdentificacaoRps.Tipo, trRPS);
    EXPECT_EQ(lista.MsgRetorno.Items(0).Codigo, "E1");
}
} // namespace

namespace
{
// The status of a batch, read from families that express it in different ways. The result is one
// situation text plus messages, whatever the reply looked like.
TEST(TretSitLote, SituacaoDasFamilias)
{
    // mensagens holds the texts in their expected order. An empty situation together with lido
    // false means that the reply was not recognised as a status.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        // Some situations are derived and not copied. For proSP the success flag decides: false,
        // in either spelling, gives 2, while true beside an Erro gives 4. For proInfisc 217 on the
        // batch gives 1, but a batch with 100 and a note still at 217 gives 2.
        std::string situacao;
        std::vector<std::string> mensagens;
        bool lido;
    };
    // Messages are not always passed on. For proCONAM situation 5 yields none, although the reply
    // has a Message, while situation 3 passes its text on. For proEL three mensagens elements give
    // one message, and its text is what follows the code and the dash: "E001 - Lote em fila"
    // becomes "Lote em fila". The motives of proInfisc keep their full text.
    const Caso casos[] = {
        {"CONAM aceito",
         proCONAM,
         "<Sdt_consultaprotocoloout><PrtXSts>3</PrtXSts><Id>Arquivo Aceito</Id><Protocolo>99</Protocolo><Messages>"
         "<Message><Id>7</Id><Description>Aviso</Description></Message></Messages></Sdt_consultaprotocoloout>",
         "3",
         {"Aviso"},
         true},
        {"CONAM situacao 5 sem mensagens",
         proCONAM,
         "<Sdt_consultaprotocoloout><PrtXSts>5</PrtXSts><Messages><Message><Id>7</Id><Description>X</Description>"
         "</Message></Messages></Sdt_consultaprotocoloout>",
         "5",
         {},
         true},
        {"EL aguardando",
         proEL,
         "<return><numeroLote>4</numeroLote><situacaoLoteRps>1</situacaoLoteRps><mensagens>E001 - Lote em fila"
         "</mensagens><mensagens>x</mensagens><mensagens>E002 - depois</mensagens></return>",
         "1",
         {"Lote em fila"},
         true},
        {"Infisc nao recebido",
         proInfisc,
         "<resPedidoLoteNFSe><cLote>8</cLote><sit>217</sit></resPedidoLoteNFSe>",
         "1",
         {},
         true},
        {"Infisc nota pendente",
         proInfisc,
         "<resPedidoLoteNFSe><cLote>8</cLote><sit>100</sit><NFSe><chvAcessoNFSe>K</chvAcessoNFSe><sit>217</sit>"
         "</NFSe><motivos><mot>Error 55 numero</mot><mot>aviso</mot><mot>outro</mot></motivos></resPedidoLoteNFSe>",
         "2",
         {"Error 55 numero", "aviso", "outro"},
         true},
        {"SP nao processado",
         proSP,
         "<RetornoInformacoesLote><Cabecalho><Sucesso>false</Sucesso></Cabecalho></RetornoInformacoesLote>",
         "2",
         {},
         true},
        // "False" is no success either.
        {"SP False",
         proSP,
         "<RetornoInformacoesLote><Cabecalho><Sucesso>False</Sucesso></Cabecalho></RetornoInformacoesLote>",
         "2",
         {},
         true},
        {"SP com erro",
         proNotaBlu,
         "<RetornoInformacoesLote><Cabecalho><Sucesso>true</Sucesso></Cabecalho><Erro><Codigo>1</Codigo><Descricao>"
         "Lote inexistente</Descricao></Erro></RetornoInformacoesLote>",
         "4",
         {"Lote inexistente"},
         true},
        {"SP sem retorno", proSP, "<Outro/>", "", {}, false},
        {"Siat nada", proSiat, "<RetornoConsultaLote><Situacao>4</Situacao></RetornoConsultaLote>", "", {}, false},
    };
    for (const Caso &c : casos)
    {
        TretSitLote r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = c.resposta;
        // The checks do not stop the loop, so one run reports every family that went wrong.
        EXPECT_EQ(r.LerXml(), c.lido) << c.nome;
        EXPECT_EQ(r.InfSit.Situacao, c.situacao) << c.nome;
        // Gathering the texts first lets one comparison check their number, order and content.
        std::vector<std::string> mensagens;
        for (const auto &m : r.InfSit.MsgRetorno)
            mensagens.push_back(m.Mensagem);
        EXPECT_EQ(mensagens, c.mensagens) << c.nome;
    }
}

// Infisc's batch status: the reply's motives are listed under each note's access key, with the batch's
// situation; the batch's own motive, when the batch was not processed, names no note.
TEST(TretSitLote, MotivosDoInfiscPelaChaveDeCadaNota)
{
    // In the first case two notes and two motives give 2 x 2 = 4 messages, grouped by note: both
    // motives for K1, then both for K2. A motive starting with a number has it as its code, 55,
    // and keeps it in the text; "aviso" has no code.
    const struct
    {
        const char *nome;
        std::string resposta;
        std::vector<std::array<std::string, 4>> mensagens; // code, text, key, batch situation
    } casos[] = {
        {"duas notas",
         "<resPedidoLoteNFSe><cLote>8</cLote><sit>100</sit><NFSe><chvAcessoNFSe>K1</chvAcessoNFSe><sit>100</sit>"
         "</NFSe><NFSe><chvAcessoNFSe>K2</chvAcessoNFSe><sit>217</sit></NFSe><motivos><mot>55 Error numero</mot>"
         "<mot>aviso</mot></motivos></resPedidoLoteNFSe>",
         {{"55", "55 Error numero", "K1", "100"},
          {"", "aviso", "K1", "100"},
          {"55", "55 Error numero", "K2", "100"},
          {"", "aviso", "K2", "100"}}},
        {"lote recusado",
         "<resPedidoLoteNFSe><cLote>8</cLote><sit>200</sit><mot>7 Error lote invalido</mot></resPedidoLoteNFSe>",
         {{"7", "7 Error lote invalido", "", "200"}}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The provider is the same in all cases, so the table does not carry one.
        TretSitLote r;
        r.Provedor = proInfisc;
        r.Leitor.Arquivo = c.resposta;
        EXPECT_TRUE(r.LerXml());
        std::vector<std::array<std::string, 4>> lidas;
        // The four fields are packed in the order of the table. The last is the situation of the
        // batch: K2 has 217 of its own in the reply, and 100 is still expected for it.
        for (const TMsgRetornoSit &m : r.InfSit.MsgRetorno)
            lidas.push_back({m.Codigo, m.Mensagem, m.chvAcessoNFSe, m.sit});
        EXPECT_EQ(lidas, c.mensagens);
    }
}

// A reply reader reports what it read: with nothing of its own answer in the text (another document, a fault
// alone) it returns false, with its answer it returns true.
TEST(RespostasNFSe, SemOElementoDaRespostaNadaFoiLido)
{
    // A fault with no answer of a family around it, under an envelope without prefixes. It is
    // given to three of the readers below, and none may report it as its own reply.
    const std::string falha = "<Envelope><Body><Fault><faultcode>S</faultcode><faultstring>Erro</faultstring></Fault>"
                              "</Body></Envelope>";
    // Returns nothing but the result of LerXml, which is what this test is about. The three
    // lambdas after it do the same for the receipt, the situation and the cancellation.
    const auto lista = [](const std::string &xml) {
        TRetornoNFSe r;
        r.Provedor = proABRASFv2;
        r.Leitor.Arquivo = xml;
        return r.LerXml();
    };
    const auto recibo = [](const std::string &xml) {
        TretEnvLote r;
        r.Provedor = proABRASFv2;
        r.Leitor.Arquivo = xml;
        return r.LerXml();
    };
    const auto situacao = [](const std::string &xml) {
        TretSitLote r;
        r.Provedor = proABRASFv1;
        r.Leitor.Arquivo = xml;
        return r.LerXml();
    };
    // Takes the provider as a parameter, unlike the others, because cancellation is tried with a
    // whole row of them.
    const auto cancelamento = [](TnfseProvedor p, const std::string &xml) {
        TretCancNFSe r;
        r.Provedor = p;
        r.Leitor.Arquivo = xml;
        return r.LerXml();
    };
    EXPECT_FALSE(lista("<Outra><Coisa>1</Coisa></Outra>"));
    EXPECT_FALSE(lista(falha));
    // True here means that the reply was recognised, not that the query found an invoice: this one
    // holds nothing but an error message.
    EXPECT_TRUE(lista("<ConsultarNfseRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo>"
                      "<Mensagem>Nao encontrada</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                      "</ConsultarNfseRpsResposta>"));
    EXPECT_FALSE(recibo("<Outra><Coisa>1</Coisa></Outra>"));
    EXPECT_FALSE(recibo(falha));
    EXPECT_TRUE(recibo("<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>9</Protocolo>"
                       "</EnviarLoteRpsResposta>"));
    // The element Situacao is there, with a usable value, but under a foreign root. The name of
    // the field alone is not enough.
    EXPECT_FALSE(situacao("<Outra><Situacao>4</Situacao></Outra>"));
    EXPECT_FALSE(situacao(falha));
    EXPECT_TRUE(situacao("<ConsultarSituacaoLoteRpsResposta><NumeroLote>1</NumeroLote><Situacao>4</Situacao>"
                         "</ConsultarSituacaoLoteRpsResposta>"));
    // One provider after another, since families with replies of their own could each fall for a
    // familiar field name.
    for (const TnfseProvedor p : {proABRASFv2, proGINFES, proISSNET, proIssDSF, proInfisc, proSP, proCONAM, proIPM})
    {
        SCOPED_TRACE(ProvedorToStr(p));
        // The foreign document claims success. Accepting it would record a cancellation that the
        // provider has not confirmed.
        EXPECT_FALSE(cancelamento(p, "<Outra><Sucesso>true</Sucesso></Outra>"));
    }
    // The counterpart, with a real confirmation, which shows that the refusals above are not
    // simply how this reader answers.
    EXPECT_TRUE(cancelamento(proABRASFv2, "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>"
                                          "<DataHora>2024-03-15T10:30:00</DataHora></Confirmacao></NfseCancelamento>"
                                          "</RetCancelamento></CancelarNfseResposta>"));
}
} // namespace

namespace
{
// The receipts of the families with answers of their own: what each gives as protocol, batch, moment, keys and
// messages, and when a receipt names an error the batch has no protocol.
TEST(TretEnvLote, ReciboDasFamiliasComRespostaPropria)
{
    // A case lists the whole expected receipt. Fields left empty must be empty after reading,
    // which is how the table states that a value present in the reply has to be dropped.
    struct Caso
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        // True says that the reply was recognised, and refused batches can be true as well. It is
        // false for a foreign document and for a reply of proAssessorPublico with an ERRO.
        bool lido;
        // A protocol in the reply is not taken beside an error: with an Erro, proFriburgo loses
        // F88 but keeps batch 8. proCTA has no protocol element and uses the batch number, 55. For
        // proAssessorPublico a numeric Mensagem, trimmed from " 4521 " to 4521, is the protocol,
        // and any other text is not.
        std::string protocolo, lote, sucesso, recebido; // recebido: "agora", a moment, or "" for none
        // Errors come before alerts. The texts of proNFSeBrasil end in a carriage return, which is
        // part of the expected value, so code that compares or shows them has to allow for it.
        std::vector<std::string> mensagens;
        std::vector<Esperada> chaves; // number, code, RPS
    } casos[] = {
        {"Equiplano aceito",
         proEquiplano,
         "<es:enviarLoteRpsResposta><nrLote>7</nrLote><nrProtocolo>P77</nrProtocolo><dtRecebimento>"
         "2024-03-15T10:30:00</dtRecebimento></es:enviarLoteRpsResposta>",
         true,
         "P77",
         "7",
         "",
         "2024-03-15 10:30:00",
         {},
         {}},
        {"Equiplano com erros e alertas",
         proEquiplano,
         "<enviarLoteRpsResposta><mensagemRetorno><listaErros><erro><cdMensagem>E1</cdMensagem><dsMensagem>CNPJ "
         "invalido</dsMensagem><dsCorrecao>Corrija</dsCorrecao></erro><erro><cdMensagem>E2</cdMensagem><dsMensagem>"
         "Sem itens</dsMensagem></erro></listaErros><listaAlertas><alerta><cdMensagem>A1</cdMensagem><dsMensagem>"
         "Aviso um</dsMensagem></alerta><alerta><cdMensagem>A2</cdMensagem><dsMensagem>Aviso dois</dsMensagem>"
         "</alerta></listaAlertas></mensagemRetorno></enviarLoteRpsResposta>",
         true,
         "",
         "",
         "",
         "",
         {"CNPJ invalido", "Sem itens", "Aviso um", "Aviso dois"},
         {}},
        {"Equiplano sem nada seu",
         proEquiplano,
         "<Outra><Protocolo>9</Protocolo></Outra>",
         false,
         "",
         "",
         "",
         "",
         {},
         {}},
        {"Friburgo aceito",
         proFriburgo,
         "<EnviarLoteRpsResposta><NumeroLote>8</NumeroLote><DataRecebimento>2024-03-15T11:00:00</DataRecebimento>"
         "<Protocolo>F88</Protocolo></EnviarLoteRpsResposta>",
         true,
         "F88",
         "8",
         "",
         "2024-03-15 11:00:00",
         {},
         {}},
        {"Friburgo com erro nao tem protocolo",
         proFriburgo,
         "<EnviarLoteRpsResposta><NumeroLote>8</NumeroLote><Protocolo>F88</Protocolo><Erro><ErroID>12</ErroID>"
         "<ErroMensagem>RPS duplicado</ErroMensagem><ErroSolucao>Outro numero</ErroSolucao></Erro>"
         "</EnviarLoteRpsResposta>",
         true,
         "",
         "8",
         "",
         "",
         {"RPS duplicado"},
         {}},
        {"NFSe Brasil aceito",
         proNFSeBrasil,
         "<RespostaLoteRps><Sucesso>true</Sucesso><NumeroLote>9</NumeroLote><Protocolo>B99</Protocolo>"
         "<confirmacoes><confirmacao>Lote recebido</confirmacao></confirmacoes></RespostaLoteRps>",
         true,
         "B99",
         "9",
         "true",
         "",
         {"Lote recebido\r"},
         {}},
        {"NFSe Brasil sem protocolo",
         proNFSeBrasil,
         "<RespostaLoteRps><Sucesso></Sucesso><NumeroLote>9</NumeroLote><Protocolo>Nao foi gerado numero de "
         "protocolo para essa transacao.</Protocolo><erros><erro>CNPJ nao cadastrado</erro><erro>IM invalida</erro>"
         "</erros></RespostaLoteRps>",
         true,
         "",
         "",
         "",
         "",
         {"CNPJ nao cadastrado\r", "IM invalida\r"},
         {}},
        {"NFSe Brasil sem sua resposta",
         proNFSeBrasil,
         "<Outra><Protocolo>1</Protocolo></Outra>",
         false,
         "",
         "",
         "",
         "",
         {},
         {}},
        {"CTA aceito com as chaves",
         proCTA,
         "<ns1:RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>55</NumeroLote><DataEnvioLote>"
         "2024-03-15T12:00:00</DataEnvioLote></Cabecalho><ChavesNFSeRPS><ChaveNFSeRPS><NumeroNFe>301</NumeroNFe>"
         "<CodigoVerificacao>CV1</CodigoVerificacao><NumeroRPS>11</NumeroRPS></ChaveNFSeRPS><ChaveNFSeRPS>"
         "<NumeroNFe>302</NumeroNFe><CodigoVerificacao>CV2</CodigoVerificacao><NumeroRPS>12</NumeroRPS>"
         "</ChaveNFSeRPS></ChavesNFSeRPS><Alertas><Alerta><Codigo>203</Codigo><Descricao>Aviso</Descricao></Alerta>"
         "</Alertas></ns1:RetornoEnvioLoteRPS>",
         true,
         "55",
         "55",
         "true",
         "2024-03-15 12:00:00",
         {"Aviso"},
         {{"301", "CV1", "11"}, {"302", "CV2", "12"}}},
        {"CTA recusado",
         proCTA,
         "<ReqEnvioLoteRPS><Cabecalho><Sucesso>True</Sucesso><NumeroLote>56</NumeroLote></Cabecalho><Erros><Erro>"
         "<Codigo>1</Codigo><Descricao>Assinatura invalida</Descricao></Erro><Erro>Lote sem RPS</Erro></Erros>"
         "</ReqEnvioLoteRPS>",
         true,
         "",
         "",
         "True",
         "",
         {"Assinatura invalida", "Lote sem RPS"},
         {}},
        {"CTA sem sua resposta",
         proCTA,
         "<EnviarLoteRpsResposta><Protocolo>9</Protocolo></EnviarLoteRpsResposta>",
         false,
         "",
         "",
         "",
         "",
         {},
         {}},
        {"AssessorPublico aceito",
         proAssessorPublico,
         "<Resposta><Mensagem> 4521 </Mensagem></Resposta>",
         true,
         "4521",
         "",
         "Sim",
         "agora",
         {},
         {}},
        {"AssessorPublico com texto",
         proAssessorPublico,
         "<Resposta><Mensagem>Lote em analise</Mensagem></Resposta>",
         true,
         "",
         "",
         "",
         "",
         {},
         {}},
        {"AssessorPublico com ERRO",
         proAssessorPublico,
         "<Resposta><Mensagem>4521</Mensagem><ERRO>Usuario sem permissao</ERRO></Resposta>",
         false,
         "",
         "",
         "",
         "",
         {"Usuario sem permissao"},
         {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TretEnvLote r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = c.resposta;
        // Taken before reading, so that a receipt stamped with the current moment cannot be
        // earlier than this.
        const TDateTime antes = Now();
        EXPECT_EQ(r.LerXml(), c.lido);
        const TInfRec &i = r.InfRec;
        EXPECT_EQ(i.Protocolo, c.protocolo);
        EXPECT_EQ(i.NumeroLote, c.lote);
        EXPECT_EQ(i.Sucesso, c.sucesso);
        // The reply of this case has no date. The exact moment cannot be known, so a lower bound
        // is checked in place of a value.
        if (c.recebido == "agora")
        {
            EXPECT_GE(i.DataRecebimento.fValue, antes.fValue);
        }
        else
        {
            // A moment of zero means none was read and is compared as an empty string, which
            // avoids formatting it as if it were a real date.
            EXPECT_EQ(i.DataRecebimento.fValue > 0 ? FormatDateTime("yyyy-mm-dd hh:nn:ss", i.DataRecebimento) : "",
                      c.recebido);
        }
        std::vector<std::string> mensagens;
        for (const auto &m : i.MsgRetorno)
            mensagens.push_back(m.Mensagem);
        EXPECT_EQ(mensagens, c.mensagens);
        // Not fatal, so the keys that do exist are still compared below.
        EXPECT_EQ(i.ListaChaveNFeRPS.size(), c.chaves.size());
        // Bounded by the shorter list, because a difference in size above does not end the test.
        for (size_t k = 0; k < std::min(c.chaves.size(), i.ListaChaveNFeRPS.size()); ++k)
        {
            EXPECT_EQ(i.ListaChaveNFeRPS[k].Numero, c.chaves[k].numero);
            EXPECT_EQ(i.ListaChaveNFeRPS[k].CodigoVerificacao, c.chaves[k].codigo);
            EXPECT_EQ(i.ListaChaveNFeRPS[k].NumeroRPS, c.chaves[k].rps);
        }
    }
}
} // namespace

// The batch details are read with the sender given once as a company and once as a person. Both
// numbers have to arrive in the same field.
TEST(TretEnvLote, InformacoesDoLoteDoSP)
{
    struct Caso
    {
        TnfseProvedor provedor;
        // remetente is the complete element that goes into the reply, and esperado the bare number
        // within it.
        std::string remetente, esperado;
    } casos[] = {
        {proSP, "<CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>", "11222333000181"},
        {proNotaBlu, "<CPFCNPJRemetente><CPF>12345678909</CPF></CPFCNPJRemetente>", "12345678909"},
    };
    for (const Caso &c : casos)
    {
        TretEnvLote r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = "<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso><InformacoesLote>"
                           "<NumeroLote>555</NumeroLote><InscricaoPrestador>39616924</InscricaoPrestador>" +
                           c.remetente +
                           "<DataEnvioLote>2024-03-15T10:30:00</DataEnvioLote><QtdNotasProcessadas>3"
                           "</QtdNotasProcessadas><TempoProcessamento>2</TempoProcessamento><ValorTotalServicos>"
                           "1234.56</ValorTotalServicos></InformacoesLote></Cabecalho></RetornoEnvioLoteRPS>";
        // Fatal, as the fields say nothing if the reply was not read. The expected number is
        // printed to tell which of the two cases failed.
        ASSERT_TRUE(r.LerXml()) << c.esperado;
        const TInformacoesLote &i = r.InfRec.InformacoesLote;
        EXPECT_EQ(i.NumeroLote, "555");
        EXPECT_EQ(i.InscricaoPrestador, "39616924");
        EXPECT_EQ(i.CPFCNPJRemetente, c.esperado);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", i.DataEnvioLote), "2024-03-15 10:30:00");
        EXPECT_EQ(i.QtdNotasProcessadas, 3);
        EXPECT_EQ(i.TempoProcessamento, 2);
        // The amount is compared as Currency, made from the same text, so no binary rounding
        // enters the comparison.
        EXPECT_EQ(i.ValorTotalServico, Currency::fromText("1234.56"));
        // No protocol element is in this reply either: the batch number is given as the protocol.
        EXPECT_EQ(r.InfRec.Protocolo, "555");
    }
}

namespace
{
// What an ABRASF answer says, as the readers give it.
template <class M>
std::string Mensagens(const std::vector<M> &l)
{
    std::string r;
    // Each element is bound as a TMsgRetorno, so this works for the message types of the different
    // readers as long as they can be used as one. Brackets keep neighbouring messages apart, and
    // an empty list adds nothing.
    for (const TMsgRetorno &m : l)
        r += "[" + m.Codigo + " " + m.Mensagem + "]";
    return r;
}

// Puts a whole receipt on one line, so that two readings can be compared as strings and any
// difference in a field shows. The leading 1 or 0 is the result of LerXml.
std::string Recibo(TnfseProvedor p, const std::string &xml)
{
    TretEnvLote r;
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    // Kept in a variable because the operands of + have no fixed order of evaluation: with the
    // call inside the expression, InfRec could be looked at before it was filled.
    const bool ok = r.LerXml();
    return std::to_string(ok) + " lote " + r.InfRec.NumeroLote + " protocolo " + r.InfRec.Protocolo + " " +
           DateTimeToISO(r.InfRec.DataRecebimento) + Mensagens(r.InfRec.MsgRetorno);
}

// The same idea for the situation of a batch: result, batch, situation, messages.
std::string Situacao(TnfseProvedor p, const std::string &xml)
{
    TretSitLote r;
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    const bool ok = r.LerXml();
    return std::to_string(ok) + " lote " + r.InfSit.NumeroLote + " situação " + r.InfSit.Situacao +
           Mensagens(r.InfSit.MsgRetorno);
}

// Has no leading result, since Ler does not pass it on. Each invoice adds its number, code, RPS
// and taker, so an invoice too many or too few changes the string.
std::string Lista(TnfseProvedor p, const std::string &xml)
{
    const TRetornoNFSe r = Ler(p, xml);
    std::string t = "situação " + r.Situacao + " protocolo " + r.Protocolo;
    for (const TCompNFSe &c : r.ListaNFSe.CompNFSe)
        t += " nota " + c.NFSe->Numero + "/" + c.NFSe->CodigoVerificacao + "/" + c.NFSe->IdentificacaoRps.Numero + "/" +
             c.NFSe->Tomador.RazaoSocial;
    return t + Mensagens(r.ListaNFSe.MsgRetorno);
}

// Flattens the cancellation, with its moment right after the result, as that is where a wrongly
// read confirmation would show.
std::string Cancelamento(TnfseProvedor p, const std::string &xml)
{
    TretCancNFSe r;
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    const bool ok = r.LerXml();
    return std::to_string(ok) + " " + DateTimeToISO(r.InfCanc.DataHora) + " " + r.InfCanc.Confirmacao + " " +
           r.InfCanc.Sucesso + Mensagens(r.InfCanc.MsgRetorno);
}
} // namespace

// Comments, a blank before ">" of end tags and single quotes are read as the parsed tree has them: each answer of
// the ABRASF families reads exactly as the same answer without them.
TEST(RespostasNFSe, LidasComoAArvoreAsTem)
{
    // The attributes are there for the rewriting into single quotes, which would otherwise have
    // nothing to change in this part.
    const std::string nota =
        "<CompNfse><Nfse versao=\"2.01\"><InfNfse Id=\"n901\"><Numero>901</Numero><CodigoVerificacao>AB</"
        "CodigoVerificacao><IdentificacaoRps><Numero>1</Numero></IdentificacaoRps><TomadorServico><RazaoSocial>ANA"
        "</RazaoSocial></TomadorServico></InfNfse></Nfse></CompNfse>";
    struct Caso
    {
        const char *nome;
        // The four functions above share one signature, so a case can choose its reader and the
        // loop need not know which it is.
        std::string (*ler)(TnfseProvedor, const std::string &);
        TnfseProvedor provedor;
        std::string xml;
        const char *lido; // part of what the plain answer reads as
    } casos[] = {
        {"recibo 2", Recibo, proABRASFv2,
         "<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>7</NumeroLote>"
         "<DataRecebimento>2024-03-15T10:00:00</DataRecebimento><Protocolo>PRT9</Protocolo></EnviarLoteRpsResposta>",
         "1 lote 7 protocolo PRT9 2024-03-15T10:00:00"},
        {"recibo 1", Recibo, proABRASFv1,
         "<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote><Protocolo>PRT9</Protocolo></EnviarLoteRpsResposta>",
         "1 lote 7 protocolo PRT9"},
        {"recibo com erro", Recibo, proGINFES,
         "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_resposta_v03.xsd\">"
         "<ns3:ListaMensagemRetorno><ns3:MensagemRetorno><ns3:Codigo>E4</ns3:Codigo><ns3:Mensagem>Lote inválido"
         "</ns3:Mensagem></ns3:MensagemRetorno></ns3:ListaMensagemRetorno></ns3:EnviarLoteRpsResposta>",
         "[E4 Lote inválido]"},
        {"situação", Situacao, proABRASFv1,
         "<ConsultarSituacaoLoteRpsResposta><NumeroLote>7</NumeroLote><Situacao>4</Situacao>"
         "</ConsultarSituacaoLoteRpsResposta>",
         "1 lote 7 situação 4"},
        {"lista", Lista, proABRASFv2,
         "<ConsultarNfseRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + nota +
             "</ConsultarNfseRpsResposta>",
         "nota 901/AB/1/ANA"},
        {"cancelamento", Cancelamento, proABRASFv2,
         "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao Id=\"c1\"><DataHora>"
         "2024-03-15T10:30:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>",
         "1 2024-03-15T10:30:00"},
        {"cancelamento recusado", Cancelamento, proABRASFv2,
         "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já "
         "cancelada</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
         "[E79 Nota já cancelada]"},
    };
    // Every end tag with a blank before its ">", every attribute in single quotes, a comment after the first
    // start tag holding what a careless reader would take.
    const auto espacos = [](std::string t) {
        // The blank goes before the bracket that closes the tag, where XML allows it. The search
        // resumes two characters further on, past the tag just handled, so it ends after the last
        // one.
        for (size_t p = t.find("</"); p != std::string::npos; p = t.find("</", p + 2))
            t.insert(t.find('>', p), " ");
        return t;
    };
    const auto aspas = [](std::string t) {
        // p is at the equals sign, so the opening quote is at p + 1 and the closing one is the
        // next double quote after it: versao="2.01" becomes versao='2.01'. Both are replaced
        // together, which keeps the pairs matched. It relies on values that hold no single quote.
        for (size_t p = t.find("=\""); p != std::string::npos; p = t.find("=\"", p + 2))
        {
            t[p + 1] = '\'';
            t[t.find('"', p + 2)] = '\'';
        }
        return t;
    };
    const auto comentario = [](std::string t) {
        // The comment lands just inside the root, ahead of the real fields, so a search through
        // the raw text would meet the false values first. It relies on the first closing bracket
        // being that of the root's start tag.
        t.insert(t.find('>') + 1, "<!-- <Protocolo>FALSO</Protocolo><Situacao>1</Situacao><Confirmacao><DataHora>"
                                  "2024-01-01T00:00:00</DataHora></Confirmacao><Numero>666</Numero> -->");
        return t;
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // The plain reply is read first and serves as the measure for its rewritten forms.
        const std::string esperado = c.ler(c.provedor, c.xml);
        // Without this check two readings that are equally empty would count as equal. It is fatal
        // because the comparisons mean nothing if the plain reply was not read properly.
        ASSERT_NE(esperado.find(c.lido), std::string::npos) << esperado;
        EXPECT_EQ(c.ler(c.provedor, espacos(c.xml)), esperado);
        EXPECT_EQ(c.ler(c.provedor, aspas(c.xml)), esperado);
        EXPECT_EQ(c.ler(c.provedor, comentario(c.xml)), esperado);
        // All three changes together. The comment is added last, so its own tags are left as
        // written.
        EXPECT_EQ(c.ler(c.provedor, comentario(aspas(espacos(c.xml)))), esperado);
    }
}

// A receipt cut before its end is never read as whole, for every provider the ABRASF reader reads.
TEST(TretEnvLote, ReciboCortadoNaoELido)
{
    // A receipt that is complete and correct, so any failure below comes from the cut.
    const std::string recibo = "<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-15T10:00:00"
                               "</DataRecebimento><Protocolo>PRT9</Protocolo></EnviarLoteRpsResposta>";
    // Counts the providers actually tried, for the check after the loop.
    int lidos = 0;
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = static_cast<TnfseProvedor>(i);
        // Providers with another receipt reader are skipped, as this text is not in their form.
        if (Leitura(p).Retorno != TLeitorRetorno::ABRASF)
            continue;
        SCOPED_TRACE(ProvedorToStr(p));
        ++lidos;
        // corte is the number of characters taken off the end. Removing 1 drops the last bracket,
        // and removing 12 of the 24 characters of the final tag leaves it broken in the middle.
        for (const size_t corte : {size_t(1), size_t(12), recibo.find("</Protocolo>")})
        {
            TretEnvLote r;
            r.Provedor = p;
            r.Leitor.Arquivo = recibo.substr(0, recibo.size() - corte);
            EXPECT_FALSE(r.LerXml()) << corte;
            // With the small cuts the Protocolo element is still complete in the text. It must not
            // be used all the same, or a caller would treat a damaged receipt as an accepted
            // batch.
            EXPECT_EQ(r.InfRec.Protocolo, "") << corte;
            // The caller needs something to show, so the refusal has to leave a message.
            EXPECT_FALSE(r.InfRec.MsgRetorno.empty()) << corte;
        }
        // The uncut text is read with the same provider, which proves that the cut was the reason
        // for the refusals above.
        TretEnvLote inteiro;
        inteiro.Provedor = p;
        inteiro.Leitor.Arquivo = recibo;
        EXPECT_TRUE(inteiro.LerXml());
        EXPECT_EQ(inteiro.InfRec.NumeroLote, "7");
    }
    // Keeps the test from passing when the filter lets few or no providers through, in which case
    // the loop would check next to nothing.
    EXPECT_GT(lidos, 90);
}

// A SOAP fault in a receipt is read for every family, SOAP 1.1 and 1.2 alike, after the family's own messages.
TEST(TretEnvLote, FalhaSOAPDepoisDasMensagensDaFamilia)
{
    // One reply per family, each with a single message. For proInfisc the expected text is put
    // together from three elements: the motive, then CNPJ and DATA with their values.
    const struct
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        std::string mensagem; // the family's own message, read before the fault
    } casos[] = {
        {"ABRASF", proABRASFv2,
         "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Lote invalido"
         "</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>",
         "Lote invalido"},
        {"IPM", proIPM, "<retorno><mensagem><codigo>00123 - Nota inexistente</codigo></mensagem></retorno>",
         "00123 - Nota inexistente"},
        {"Infisc", proInfisc,
         "<confirmaLote><sit>200</sit><mot>Lote recusado</mot><CNPJ>1</CNPJ><dhRecbto>x</dhRecbto></confirmaLote>",
         "Lote recusado CNPJ 1 DATA x"},
        {"CONAM", proCONAM,
         "<Sdt_processarpsout><Id>Erro</Id><Messages><Message><Id>9</Id><Description>Sem lote</Description>"
         "</Message></Messages></Sdt_processarpsout>",
         "Sem lote"},
    };
    // The same fault in two vocabularies with equal contents, so one set of expectations fits
    // both. In the second the text stands directly in Code and Reason, without inner elements.
    const struct
    {
        const char *nome;
        std::string falha;
    } falhas[] = {
        {"SOAP 1.1", "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Servidor fora</faultstring>"
                     "<detail>Tente depois</detail></soap:Fault>"},
        {"SOAP 1.2", "<soap:Fault><soap:Code>soap:Server</soap:Code><soap:Reason>Servidor fora</soap:Reason>"
                     "<soap:Detail>Tente depois</soap:Detail></soap:Fault>"},
    };
    // Four families with two forms of fault make eight readings, each with its own reader.
    for (const auto &c : casos)
        for (const auto &f : falhas)
        {
            SCOPED_TRACE(std::string(c.nome) + " " + f.nome);
            TretEnvLote r;
            r.Provedor = c.provedor;
            // The fault follows the family's answer inside the same body. The reader has to take
            // the answer and then go on to the fault.
            r.Leitor.Arquivo = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
                               c.resposta + f.falha + "</soap:Body></soap:Envelope>";
            // The result is left unchecked, as the test is about the messages and their order.
            r.LerXml();
            const std::vector<TMsgRetorno> &m = r.InfRec.MsgRetorno;
            // Exactly two: a fault read twice, or one that replaced the family's message, would
            // change the count. Fatal, because both positions are read below.
            ASSERT_EQ(m.size(), 2u);
            EXPECT_EQ(m[0].Mensagem, c.mensagem);
            EXPECT_EQ(m[1].Codigo, "soap:Server");
            EXPECT_EQ(m[1].Mensagem, "Servidor fora");
            // The detail of the fault is given as the correction, the same member that holds the
            // advice in a family's own messages.
            EXPECT_EQ(m[1].Correcao, "Tente depois");
        }
}
