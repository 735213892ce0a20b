// The cancellation answers of each provider family: what each reader takes as the cancellation's moment, success
// flag and messages, and how the cancellation service judges the answer.
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "fiscal/nfse/readers/pnfsRetornos.h"

namespace
{
// One row of the table below. The success text and the moment are kept apart from the verdict
// because providers signal a cancellation in different ways: the ABRASF row is accepted on its
// moment with an empty success text, the SMARAPD row on "S" with no moment at all.
struct Caso
{
    const char *nome;
    TnfseProvedor provedor;
    std::string resposta;
    bool comData;         // the answer gives the cancellation a moment
    std::string sucesso;  // the success text as read
    size_t mensagens;     // messages read
    std::string primeira; // the first message's text, when any
    bool aceita;          // accepted: a moment, "S" or "TRUE" in any case
};

// Builds a fresh record for each answer, so nothing read for one provider can carry over to the
// next. Provider and text must both be set before LerXml, since the provider selects how the text
// is read.
TretCancNFSe Ler(TnfseProvedor p, const std::string &xml)
{
    TretCancNFSe r;
    r.Provedor = p;
    r.Leitor.Arquivo = xml;
    // The return value is dropped on purpose of the table: an answer with no known root must still
    // leave a record whose fields can be checked, as in the last row, where success text, messages
    // and moment are all expected empty.
    r.LerXml();
    return r;
}

// The acceptance rule as these tests state it: a positive moment is enough whatever the success
// text says, and without one the text decides. "True" becomes "TRUE" and passes; "S" is compared
// as read, so a small "s" would not pass; "F", "N" or "200" pass only together with a moment.
bool Aceita(const TInfCanc &c)
{
    std::string s = c.Sucesso;
    // The cast to unsigned char comes first because std::toupper is undefined for negative values,
    // which a signed char gives for accented bytes.
    for (char &ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return c.DataHora.fValue > 0 || c.Sucesso == "S" || s == "TRUE";
}

TEST(TretCancNFSe, CadaFamiliaLeSeuSinalDeSucesso)
{
    // The default namespace is put on the first two ABRASF answers, while other answers in these
    // tests come without one; element names must be matched the same way in both.
    const std::string ns = " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"";
    // The rows pair each accepted answer with a near miss. The free-text providers show why: "Nota
    // Fiscal cancelada com sucesso" must give "S", but the same words inside an Erro element, "sem
    // sucesso" and "Insucesso" must not, so finding "sucesso" in the text is not enough. For IPM
    // the number before the dash counts: 00001 succeeds, 00312 fails although its text says the
    // note is already cancelled, and x1, not being a number, fails too.
    const Caso casos[] = {
        {"ABRASF confirmada", proABRASFv2,
         "<CancelarNfseResposta" + ns +
             "><RetCancelamento><NfseCancelamento><Confirmacao Id=\"C9\"><Pedido><InfPedidoCancelamento Id=\"P45\">"
             "<IdentificacaoNfse><Numero>45</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
             "<InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
             "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
             "<DataHora>2024-03-15T10:30:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
             "</CancelarNfseResposta>",
         true, "", 0, "", true},
        {"ABRASF recusada", proABRASFv2,
         "<CancelarNfseResposta" + ns +
             "><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>NFS-e ja cancelada com sucesso "
             "antes</Mensagem><Correcao>Nada</Correcao></MensagemRetorno></ListaMensagemRetorno>"
             "</CancelarNfseResposta>",
         false, "", 1, "NFS-e ja cancelada com sucesso antes", false},
        {"falha SOAP sem resposta", proABRASFv1,
         "<Envelope><Body><Fault><faultcode>Server</faultcode><faultstring>Indisponivel</faultstring></Fault></Body>"
         "</Envelope>",
         false, "", 1, "Indisponivel", false},
        {"GINFES falso", proGINFES,
         "<CancelarNfseResposta><Sucesso>false</Sucesso><DataHora>2024-03-15T10:30:00</DataHora><MensagemRetorno>"
         "<Codigo>E1</Codigo><Mensagem>Nota inexistente</Mensagem></MensagemRetorno></CancelarNfseResposta>",
         false, "", 1, "Nota inexistente", false},
        {"GINFES verdadeiro", proGINFES,
         "<CancelarNfseResposta><Sucesso>TRUE</Sucesso><DataHora>2024-03-15T10:30:00</DataHora><MensagemRetorno>"
         "<Codigo>A1</Codigo><Mensagem>Nota Cancelada com sucesso</Mensagem></MensagemRetorno>"
         "</CancelarNfseResposta>",
         true, "TRUE", 0, "", true},
        {"SP em qualquer caixa", proSP,
         "<RetornoCancelamentoNFe><Cabecalho Versao=\"1\"><Sucesso>True</Sucesso></Cabecalho>"
         "</RetornoCancelamentoNFe>",
         true, "True", 0, "", true},
        {"SP com erro", proSP,
         "<RetornoCancelamentoNFe><Cabecalho Versao=\"1\"><Sucesso>false</Sucesso></Cabecalho><Erro><Codigo>1057"
         "</Codigo><Descricao>Assinatura invalida</Descricao><ChaveNFe><InscricaoPrestador>123</InscricaoPrestador>"
         "<NumeroNFe>45</NumeroNFe></ChaveNFe></Erro></RetornoCancelamentoNFe>",
         false, "false", 1, "Assinatura invalida", false},
        {"SP com contagem que nao cabe: a mensagem ainda e lida", proSP,
         "<RetornoCancelamentoNFe><Cabecalho Versao=\"1\"><Sucesso>false</Sucesso><InformacoesLote><NumeroLote>1"
         "</NumeroLote><QtdeNotasProcessadas>12345678901</QtdeNotasProcessadas><TempoProcessamento>x9"
         "</TempoProcessamento></InformacoesLote></Cabecalho><Erro><Codigo>1305</Codigo><Descricao>Nota inexistente"
         "</Descricao></Erro></RetornoCancelamentoNFe>",
         false, "false", 1, "Nota inexistente", false},
        {"CONAM falso nao e sucesso", proCONAM,
         "<Sdt_retornocancelanfe><Retorno>false</Retorno><Messages><Message><Id>12</Id><Description>Nota nao "
         "encontrada</Description></Message></Messages></Sdt_retornocancelanfe>",
         false, "false", 1, "Nota nao encontrada", false},
        {"CONAM verdadeiro", proCONAM, "<Sdt_retornocancelanfe><Retorno>true</Retorno></Sdt_retornocancelanfe>", true,
         "true", 0, "", true},
        {"SMARAPD cancelada", proSMARAPD, "<return>Nota Fiscal cancelada com sucesso</return>", false, "S", 1,
         "<return>Nota Fiscal cancelada com sucesso</return>", true},
        {"SMARAPD sucesso dentro de erro", proSMARAPD,
         "<Erro>A nota nao foi cancelada com sucesso: prazo vencido</Erro>", false, "", 1,
         "<Erro>A nota nao foi cancelada com sucesso: prazo vencido</Erro>", false},
        {"SMARAPD sem sucesso", proSMARAPD, "<return>Cancelamento sem sucesso: nota inexistente</return>", false, "", 1,
         "<return>Cancelamento sem sucesso: nota inexistente</return>", false},
        {"SMARAPD insucesso", proSMARAPD, "<return>Insucesso no cancelamento</return>", false, "", 1,
         "<return>Insucesso no cancelamento</return>", false},
        {"AssessorPublico sem sucesso", proAssessorPublico,
         "<return>Cancelamento sem sucesso: nota inexistente</return>", false, "", 1,
         "<return>Cancelamento sem sucesso: nota inexistente</return>", false},
        {"AssessorPublico cancelada", proAssessorPublico, "<return>Nota Cancelada com Sucesso</return>", false, "S", 1,
         "<return>Nota Cancelada com Sucesso</return>", true},
        {"IPM codigo 1", proIPM, "<retorno><mensagem><codigo>00001 - Cancelada</codigo></mensagem></retorno>", true,
         "True", 0, "", true},
        {"IPM outro codigo", proIPM,
         "<retorno><mensagem><codigo>00312 - Nota ja cancelada</codigo></mensagem></retorno>", false, "False", 1,
         "Nota ja cancelada", false},
        {"IPM sem numero", proIPM, "<retorno><mensagem><codigo>x1 - Falha</codigo></mensagem></retorno>", false,
         "False", 1, "Falha", false},
        {"EL cancelada", proEL, "<situacao>C</situacao>", true, "C", 0, "", true},
        {"EL mensagem", proEL, "<situacao>N</situacao><mensagens>Nota de outro prestador</mensagens>", false, "N", 1,
         "Nota de outro prestador", false},
        {"Infisc 100", proInfisc,
         "<resCancelaNFSe><sit>100</sit><CNPJ>11222333000181</CNPJ><chvAcessoNFS-e>ABC</chvAcessoNFS-e>"
         "<dhRecbto>2024-03-15T10:30:00</dhRecbto><nProt>77</nProt></resCancelaNFSe>",
         true, "100", 0, "", true},
        {"Infisc 200", proInfisc,
         "<resCancelaNFSe><sit>200</sit><CNPJ>11222333000181</CNPJ><dhRecbto>2024-03-15T10:30:00</dhRecbto>"
         "<mot>217 Error nota inexistente</mot></resCancelaNFSe>",
         false, "200", 1, "217 Error nota inexistente CNPJ 11222333000181 DATA 2024-03-15T10:30:00", false},
        {"ISSDSF sucesso", proIssDSF,
         "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasCanceladas><Nota>"
         "<InscricaoMunicipalPrestador>123</InscricaoMunicipalPrestador><NumeroNota>45</NumeroNota>"
         "<CodigoVerificacao>XY</CodigoVerificacao></Nota></NotasCanceladas></RetornoCancelamentoNFSe>",
         true, "true", 0, "", true},
        {"ISSDSF erro", proIssDSF,
         "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erros><Erro><Codigo>3</Codigo>"
         "<Descricao>Nota inexistente</Descricao></Erro></Erros></RetornoCancelamentoNFSe>",
         false, "false", 1, "Nota inexistente", false},
        {"Governa ja cancelada", proGoverna,
         "<RetornoLoteCancelamento><InfRetNotCan><FlgRet>F</FlgRet><DesOco>Nota ja cancelada</DesOco>"
         "</InfRetNotCan></RetornoLoteCancelamento>",
         true, "F", 1, "Nota ja cancelada", true},
        {"Governa recusada", proGoverna,
         "<RetornoLoteCancelamento><InfRetNotCan><FlgRet>F</FlgRet><DesOco>Chave invalida</DesOco></InfRetNotCan>"
         "</RetornoLoteCancelamento>",
         false, "F", 1, "Chave invalida", false},
        {"sem raiz nao e sucesso", proSP, "<Outra>true</Outra>", false, "", 0, "", false},
    };
    // One SP row carries a count of 12345678901, too large for 32 bits, and a processing time of
    // "x9". Neither may stop the reading, because the error that explains the refusal comes after
    // them in the answer.
    for (const Caso &c : casos)
    {
        const TretCancNFSe r = Ler(c.provedor, c.resposta);
        // A reference into r, valid until the end of this pass.
        const TInfCanc &i = r.InfCanc;
        // A moment here means "cancelled", not "the answer holds a date". GINFES with Sucesso
        // false and Infisc with sit 200 both send 2024-03-15T10:30:00 and must still give none,
        // while SP, CONAM, IPM and EL send no date on success and must give one.
        EXPECT_EQ(i.DataHora.fValue > 0, c.comData) << c.nome;
        // The text is compared exactly, case included: SP's "True" stays "True" and Infisc's
        // situation comes through as "100". A false is kept as "false" for SP and CONAM but
        // becomes empty for GINFES.
        EXPECT_EQ(i.Sucesso, c.sucesso) << c.nome;
        // ASSERT rather than EXPECT, because a wrong count would make the index below run past the
        // list; it ends the whole test, so the remaining rows are not tried. A success can drop
        // the provider's message: GINFES sends code A1 with a text and none is expected.
        ASSERT_EQ(i.MsgRetorno.size(), c.mensagens) << c.nome;
        if (c.mensagens > 0)
        {
            // What counts as the text differs by provider. SMARAPD and AssessorPublico give the
            // whole answer, tags included; IPM gives the part after the dash; Infisc joins its
            // reason with the CNPJ and the date, as in "217 Error nota inexistente CNPJ
            // 11222333000181 DATA 2024-03-15T10:30:00".
            EXPECT_EQ(i.MsgRetorno[0].Mensagem, c.primeira) << c.nome;
        }
        // The verdict follows from moment and text together. Governa returns flag F in both of its
        // rows; "Nota ja cancelada" brings a moment and is accepted, "Chave invalida" brings none
        // and is refused.
        EXPECT_EQ(Aceita(i), c.aceita) << c.nome;
    }
}

// Elotech and DSFSJC confirm a cancellation inside their own groups, with the moment in their own element: only
// that moment cancels, and the note named is the one inside the confirmation's request.
TEST(TretCancNFSe, ElotechEDsfsjcPelaConfirmacao)
{
    // Shared by both providers' confirmations, so the identification checks at the end of the loop
    // can use one set of values.
    const std::string pedido = "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><Cnpj>"
                               "11222333000181</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
                               "<CodigoMunicipio>4115200</CodigoMunicipio></IdentificacaoNfse>"
                               "</InfPedidoCancelamento></Pedido>";
    // Elotech's shape: the confirmation sits in tcRetCancelamento and ConfirmacaoCancelamento,
    // with the moment in DataHora. The date is a parameter so that the same confirmation can be
    // tried with a good, an empty and an impossible one.
    const auto elotech = [&](const std::string &data) {
        return "<CancelarNfseResposta><tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento>" + pedido +
               "<DataHora>" + data +
               "</DataHora></ConfirmacaoCancelamento></NfseCancelamento></tcRetCancelamento>"
               "</CancelarNfseResposta>";
    };
    // DSFSJC keeps the Confirmacao group but puts the moment in DataHoraCancelamento.
    const auto dsfsjc = [&](const std::string &data) {
        return "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao>" + pedido +
               "<DataHoraCancelamento>" + data +
               "</DataHoraCancelamento></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>";
    };
    // A refusal with no confirmation group. The loop also compares against this text to know which
    // cases have no request to check.
    const std::string recusa = "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo>"
                               "<Mensagem>Nota inexistente</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                               "</CancelarNfseResposta>";
    struct
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        // In the expected form, whatever form the answer used: Elotech's fourteen digits
        // 20240315103000 and the XML form 2024-03-15T10:30:00 both come out as 2024-03-15
        // 10:30:00. In 20241345103000 the month is 13 and the day 45, so no moment may result.
        const char *momento; // empty: none read
        size_t mensagens;
    } casos[] = {
        {"Elotech confirmada", proElotech, elotech("20240315103000"), "2024-03-15 10:30:00", 0},
        {"Elotech com data XML", proElotech, elotech("2024-03-15T10:30:00"), "2024-03-15 10:30:00", 0},
        {"Elotech sem data", proElotech, elotech(""), "", 0},
        {"Elotech com data errada", proElotech, elotech("20241345103000"), "", 0},
        {"Elotech recusada", proElotech, recusa, "", 1},
        {"DSFSJC confirmada", proDSFSJC, dsfsjc("2024-03-15T10:30:00"), "2024-03-15 10:30:00", 0},
        {"DSFSJC sem data", proDSFSJC, dsfsjc(""), "", 0},
        {"DSFSJC recusada", proDSFSJC, recusa, "", 1},
    };
    // A confirmation without a usable date must be read as not cancelled, even though its group is
    // there and names the note.
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TretCancNFSe r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = c.resposta;
        // True says the answer element was found and read, not that the note was cancelled; it is
        // expected for refusals and for confirmations without a date as well.
        EXPECT_TRUE(r.LerXml());
        const TInfCanc &i = r.InfCanc;
        // Wrapped in std::string so that the contents are compared and not the pointers.
        const bool cancelada = std::string(c.momento) != "";
        // When no moment is expected both sides are empty and this line proves nothing; the check
        // on fValue below covers that case.
        EXPECT_EQ(cancelada ? FormatDateTime("yyyy-mm-dd hh:nn:ss", i.DataHora) : "", c.momento);
        EXPECT_EQ(i.DataHora.fValue > 0, cancelada);
        // For these two providers "S" goes with the moment. If it were set for a confirmation with
        // an empty date, Aceita would accept the answer on the text alone.
        EXPECT_EQ(i.Sucesso, cancelada ? "S" : "");
        EXPECT_EQ(Aceita(i), cancelada);
        // Stops here on a wrong count, before the first message is indexed.
        ASSERT_EQ(i.MsgRetorno.size(), c.mensagens);
        if (c.mensagens > 0)
        {
            EXPECT_EQ(i.MsgRetorno[0].Mensagem, "Nota inexistente");
        }
        // Cases with an empty or wrong date are included: the note's identification is read
        // whether or not the moment is.
        if (c.resposta != recusa)
        {
            EXPECT_EQ(i.Pedido.IdentificacaoNfse.Numero, "45");
            EXPECT_EQ(i.Pedido.IdentificacaoNfse.Cnpj, "11222333000181");
            EXPECT_EQ(i.Pedido.IdentificacaoNfse.InscricaoMunicipal, "123456");
            EXPECT_EQ(i.Pedido.IdentificacaoNfse.CodigoMunicipio, "4115200");
        }
    }
    // Without its answer element nothing was read.
    TretCancNFSe r;
    r.Provedor = proElotech;
    // The moment is well formed but stands under another root, so it must not be picked up from
    // anywhere in the text.
    r.Leitor.Arquivo = "<Outra><DataHora>20240315103000</DataHora></Outra>";
    // Here the return value tells "not an answer" apart from the refusals above, which return
    // true.
    EXPECT_FALSE(r.LerXml());
    EXPECT_FALSE(Aceita(r.InfCanc));
}

// SigCorp writes the cancellation's moment month first; an empty or "0" moment is none.
TEST(TretCancNFSe, MomentoDaSigCorpComOMesPrimeiro)
{
    // The same path for each moment, so the text of the moment is the only thing that changes
    // between cases.
    const auto resposta = [](const std::string &momento) {
        return "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHoraCancelamento>" +
               momento +
               "</DataHoraCancelamento></Confirmacao></NfseCancelamento></RetCancelamento>"
               "</CancelarNfseResposta>";
    };
    // 03/04/2024 is the telling case, since it is a valid date in either order and must come out
    // as 4 March. 3/15/2024 2:05:00 PM shows that single digits and the twelve-hour clock are read
    // too, giving 14:05. For 31/12/2023 the reader must not swap day and month to rescue the date.
    const std::pair<const char *, const char *> casos[] = {
        {"03/04/2024 10:30:00", "2024-03-04 10:30:00"},
        {"3/15/2024 2:05:00 PM", "2024-03-15 14:05:00"},
        {"12/31/2023 23:59:59", "2023-12-31 23:59:59"},
        {"31/12/2023 10:00:00", ""}, // no thirteenth month
        {"0", ""},
        {"", ""},
    };
    for (const auto &[momento, lido] : casos)
    {
        SCOPED_TRACE(momento);
        const TretCancNFSe r = Ler(proSigCorp, resposta(momento));
        // The record's own moment decides the left side, so a date read where none is expected
        // shows up as text against an empty string, and a missing one as an empty string against
        // the date.
        EXPECT_EQ(r.InfCanc.DataHora.fValue > 0 ? FormatDateTime("yyyy-mm-dd hh:nn:ss", r.InfCanc.DataHora) : "", lido);
    }
    // Another provider reads the same element as an XML moment.
    const TretCancNFSe outro = Ler(proABRASFv2, resposta("2024-03-04T10:30:00"));
    // The ABRASF table row has its moment in DataHora; here the same provider takes it from
    // DataHoraCancelamento, so both names must go on working.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", outro.InfCanc.DataHora), "2024-03-04 10:30:00");
}

// The providers that send XML inside CDATA have each whole section that holds XML read as its elements; a section
// whose markers would close the error around a confirmation is text, and the answer the error it is.
TEST(TretCancNFSe, CDataDaRespostaLidoNaArvore)
{
    // Kept apart from the answer so that the same confirmation can be placed inside an error's
    // text and then alone in a section.
    const std::string confirmacao = "<RetCancelamento><NfseCancelamento><Confirmacao><DataHoraCancelamento>"
                                    "03/04/2024 10:30:00</DataHoraCancelamento></Confirmacao></NfseCancelamento>"
                                    "</RetCancelamento>";
    // Opening half of an error, left unclosed; fimErro closes exactly these three elements. The
    // forged answer uses the halves in both orders.
    const std::string erro = "<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>";
    const std::string fimErro = "</Mensagem></MensagemRetorno></ListaMensagemRetorno>";
    for (const TnfseProvedor p : {proSigCorp, proMegaSoft})
    {
        SCOPED_TRACE(p);
        // The section closes the error, adds a confirmation and opens a second error, which the
        // markers after the section then close. Simply removing the CDATA markers would therefore
        // give a well-formed answer with a confirmation in it. Taken by itself the section is not
        // whole XML, so it has to stay the message's text.
        const TretCancNFSe forjada = Ler(p, "<CancelarNfseResposta>" + erro + "<![CDATA[Nota ja cancelada" + fimErro +
                                                confirmacao + erro + "]]>" + fimErro + "</CancelarNfseResposta>");
        EXPECT_FALSE(Aceita(forjada.InfCanc));
        // Splicing the section into the answer would give two messages, one from each opened
        // error; a single one shows that it stayed text. The ASSERT also protects the index below.
        ASSERT_EQ(forjada.InfCanc.MsgRetorno.size(), 1u);
        EXPECT_EQ(forjada.InfCanc.MsgRetorno[0].Codigo, "E79");
        // Here the section is complete XML and must be read as elements. It starts with its own
        // XML declaration, which is not allowed in the middle of a document, so the section cannot
        // just be unwrapped in place.
        const TretCancNFSe inteira = Ler(p, "<CancelarNfseResposta><![CDATA[<?xml version=\"1.0\"?>" + confirmacao +
                                                "]]></CancelarNfseResposta>");
        EXPECT_TRUE(Aceita(inteira.InfCanc));
        EXPECT_TRUE(inteira.InfCanc.MsgRetorno.empty());
    }
}

// The table test looks at moment, success and messages; this one follows the remaining fields to
// their places in the record, for three providers.
TEST(TretCancNFSe, CamposDoPedidoEDasNotasCanceladas)
{
    const TretCancNFSe a =
        Ler(proABRASFv2,
            "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao Id=\"C9\"><Pedido>"
            "<InfPedidoCancelamento Id=\"P45\"><IdentificacaoNfse><Numero>45</Numero><Cnpj>11222333000181</Cnpj>"
            "<InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
            "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>"
            "2024-03-15T10:30:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>");
    // Two Id attributes are easily mixed up: the one on Confirmacao goes to the confirmation, the
    // one on InfPedidoCancelamento to the request, hence C9 and P45.
    EXPECT_EQ(a.InfCanc.Confirmacao, "C9");
    EXPECT_EQ(a.InfCanc.Pedido.InfID.ID, "P45");
    EXPECT_EQ(a.InfCanc.Pedido.CodigoCancelamento, "2");
    EXPECT_EQ(a.InfCanc.Pedido.IdentificacaoNfse.Numero, "45");
    // The Cnpj stands directly under IdentificacaoNfse here, without the CpfCnpj element that
    // surrounds it in the table's ABRASF row.
    EXPECT_EQ(a.InfCanc.Pedido.IdentificacaoNfse.Cnpj, "11222333000181");
    EXPECT_EQ(a.InfCanc.Pedido.IdentificacaoNfse.InscricaoMunicipal, "123456");
    EXPECT_EQ(a.InfCanc.Pedido.IdentificacaoNfse.CodigoMunicipio, "5103403");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", a.InfCanc.DataHora), "2024-03-15 10:30:00");

    // Two notes, the second with a number alone, to show that a note with missing elements is
    // still added to the list.
    const TretCancNFSe d = Ler(proIssDSF, "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>S</Sucesso></Cabecalho>"
                                          "<NotasCanceladas><Nota><InscricaoMunicipalPrestador>123"
                                          "</InscricaoMunicipalPrestador><NumeroNota>45</NumeroNota>"
                                          "<CodigoVerificacao>XY</CodigoVerificacao></Nota><Nota>"
                                          "<NumeroNota>46</NumeroNota></Nota></NotasCanceladas>"
                                          "</RetornoCancelamentoNFSe>");
    // The count is asserted first, since the lines below index both notes.
    ASSERT_EQ(d.InfCanc.NotasCanceladas.size(), 2u);
    EXPECT_EQ(d.InfCanc.NotasCanceladas[0].NumeroNota, "45");
    EXPECT_EQ(d.InfCanc.NotasCanceladas[0].CodigoVerficacao, "XY");
    EXPECT_EQ(d.InfCanc.NotasCanceladas[0].InscricaoMunicipalPrestador, "123");
    EXPECT_EQ(d.InfCanc.NotasCanceladas[1].NumeroNota, "46");
    // Today, no time of day.
    EXPECT_EQ(d.InfCanc.DataHora.fValue, static_cast<double>(static_cast<long long>(Now().fValue)));

    // An SP Alerta goes into the same message list as an Erro, here naming an RPS instead of a
    // note.
    const TretCancNFSe s = Ler(proSP, "<RetornoCancelamentoNFe><Cabecalho><Sucesso>false</Sucesso></Cabecalho>"
                                      "<Alerta><Codigo>203</Codigo><Descricao>Aviso</Descricao><ChaveRPS>"
                                      "<InscricaoPrestador>123</InscricaoPrestador><SerieRPS>A</SerieRPS>"
                                      "<NumeroRPS>9</NumeroRPS></ChaveRPS></Alerta></RetornoCancelamentoNFe>");
    ASSERT_EQ(s.InfCanc.MsgRetorno.size(), 1u);
    EXPECT_EQ(s.InfCanc.MsgRetorno[0].Codigo, "203");
    EXPECT_EQ(s.InfCanc.MsgRetorno[0].ChaveNFeRPS.SerieRPS, "A");
    EXPECT_EQ(s.InfCanc.MsgRetorno[0].ChaveNFeRPS.NumeroRPS, "9");
}

TEST(TretAbrirSessao, HashEMensagensDoEL)
{
    // The messages are expected as pairs of code and text, in the order of the answer.
    struct CasoSessao
    {
        const char *nome;
        TnfseProvedor provedor;
        std::string resposta;
        // Whether LerXml reports a reading. It is true for an answer with an empty hash and two
        // errors, so callers cannot take it as an opened session.
        bool lido;
        std::string hash;
        std::vector<std::pair<std::string, std::string>> mensagens;
    };
    // An entry is split at its dash: "E001 - Senha invalida" gives code E001 and the text after
    // it, and the blank at the end of "E002 - Bloqueado " is cut. The entry "E01" is too short to
    // split and ends the list, so the complete entry after it is not read either.
    const CasoSessao casos[] = {
        {"so o hash",
         proEL,
         "<autenticarContribuinteResponse><return>H123</return></autenticarContribuinteResponse>",
         true,
         "H123",
         {}},
        {"entrada curta encerra",
         proEL,
         "<return>H1</return><mensagens>E01</mensagens><mensagens>E002 - depois"
         "</mensagens>",
         true,
         "H1",
         {}},
        {"duas mensagens",
         proEL,
         "<return></return><mensagens>E001 - Senha invalida</mensagens><mensagens>E002 - Bloqueado </mensagens>",
         true,
         "",
         {{"E001", "Senha invalida"}, {"E002", "Bloqueado"}}},
        {"outro provedor nada le", proELv2, "<return>H9</return>", false, "", {}},
    };
    for (const CasoSessao &c : casos)
    {
        TretAbrirSessao r;
        r.Provedor = c.provedor;
        r.Leitor.Arquivo = c.resposta;
        EXPECT_EQ(r.LerXml(), c.lido) << c.nome;
        EXPECT_EQ(r.InfAbrirSessao.HashIdent, c.hash) << c.nome;
        // Collected into the same form as the expectation, so one comparison covers number, order,
        // codes and texts.
        std::vector<std::pair<std::string, std::string>> lidas;
        for (const auto &m : r.InfAbrirSessao.MsgRetorno)
        {
            lidas.emplace_back(m.Codigo, m.Mensagem);
            // These entries have no part that could fill a correction, so it stays empty.
            EXPECT_EQ(m.Correcao, "") << c.nome;
        }
        EXPECT_EQ(lidas, c.mensagens) << c.nome;
    }
}
} // namespace

// The record's lists own their items in reading order: New and Add append an item to fill, Items gives it back, and
// a record written over another copies the items, which then live on their own.
TEST(TretCancNFSe, ListasDoRegistroGuardamSeusItens)
{
    const std::string ns = " xmlns=\"http://www.abrasf.org.br/nfse.xsd\"";
    // Not const, unlike most records above, because its lists are changed below.
    TretCancNFSe r = Ler(proABRASFv2, "<CancelarNfseResposta" + ns +
                                          "><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>um"
                                          "</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo>"
                                          "<Mensagem>dois</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                                          "</CancelarNfseResposta>");
    // A reference, so the items appended through m land in the record itself.
    TMsgRetornoCancCollection &m = r.InfCanc.MsgRetorno;
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.Items(0).Codigo, "E1");
    EXPECT_EQ(m.Items(1).Mensagem, "dois");
    // The answer says nothing about an RPS, so this is the value a new item starts with.
    EXPECT_EQ(m.Items(0).IdentificacaoRps.Tipo, trRPS);
    // New returns the item already in the list. It is filled before the next append and not
    // touched afterwards, so the test does not depend on the reference outliving a growing list.
    TMsgRetornoCancCollectionItem &novo = m.New();
    novo.Codigo = "E3";
    m.Add().Codigo = "E4";
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m.Items(2).Codigo, "E3");
    EXPECT_EQ(m.Items(3).Codigo, "E4");
    // The appended item got a code and nothing else; its other texts must start empty.
    EXPECT_TRUE(m.Items(3).Mensagem.empty());
    // With four items the last valid index is 3; the first one past it must throw rather than
    // return something.
    EXPECT_THROW(m.Items(4), std::out_of_range);

    TInfCanc copia;
    // Gives the copy a note of its own first, so that assigning the empty list later proves that
    // assignment replaces the contents instead of adding to them.
    copia.NotasCanceladas.New().NumeroNota = "9";
    copia.MsgRetorno = m;
    copia.NotasCanceladas = r.InfCanc.NotasCanceladas;
    // Changed after the copy was made: if the two lists shared their items, the copy would show
    // "mudado" too.
    m.Items(0).Codigo = "mudado";
    EXPECT_EQ(copia.MsgRetorno.Items(0).Codigo, "E1");
    EXPECT_EQ(copia.MsgRetorno.size(), 4u);
    EXPECT_TRUE(copia.NotasCanceladas.empty());
}
