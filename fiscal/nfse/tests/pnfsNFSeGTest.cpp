// The query bodies of the provider families that are not ABRASF: each built from the issuer, the keys of the
// query and the provider's prefixes, as the family's service expects it.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/nfse/webservices/pnfsNFSeG.h"

namespace
{
// Picks the request builder that Gerar calls. The national-model test also prints the value as an
// integer in its failure message, so Situacao shows as 0 and NFSe as 3.
enum class Consulta
{
    Situacao,
    Lote,
    PorRps,
    NFSe
};

// One row of the query tables. The rows are brace-initialised by position, so the order of the
// fields is part of how the tables are read, and a new field belongs at the end.
struct Caso
{
    const char *nome;
    TnfseProvedor provedor;
    Consulta consulta;
    // Sets the keys of the query on an object that already holds the common issuer data, so it can
    // override or clear any of that data. May be null when the defaults are enough, as in "IPM
    // lote sem protocolo".
    std::function<void(TNFSeG &)> preparar;
    // The whole body, compared character for character, so the order of the elements, the prefixes
    // and the escaping all count. An empty string means that the provider gives no body for that
    // query.
    std::string esperado;
};

// Builds a fresh object for one row, fills in the issuer shared by the cases, lets the row adjust
// it and returns the body of the requested query. Only provedor, preparar and consulta are read;
// nome and esperado are for the caller.
std::string Gerar(const Caso &c)
{
    TNFSeG g;
    // Assigned before preparar runs, because a preparation may read it back: the chaves lambda
    // further down derives the version from g.Provedor.
    g.Provedor = c.provedor;
    // Given with punctuation on purpose of the comparison: the expected bodies hold only the
    // digits, 11222333000181.
    g.SetCNPJ("11.222.333/0001-81");
    g.IM = "123456";
    g.RazaoSocial = "PET SHOP";
    g.CodMunicipio = 5103403; // Cuiaba, SIAFI 9067
    g.VersaoXML = "1";
    // The bodies are compared as text, so an empty element has to come out as an opening and a
    // closing tag. The IPM batch query, for instance, expects <numero></numero>, and a self-closed
    // tag would not match it.
    g.Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (c.preparar)
        c.preparar(g);
    // There is no default label, so compilers that check switches over enums can point out an
    // enumerator added without its builder.
    switch (c.consulta)
    {
    case Consulta::Situacao: return g.Gera_DadosMsgConsSitLote();
    case Consulta::Lote: return g.Gera_DadosMsgConsLote();
    case Consulta::PorRps: return g.Gera_DadosMsgConsNFSeRPS();
    case Consulta::NFSe: return g.Gera_DadosMsgConsNFSe();
    }
    // Reached only with a value outside the four enumerators; it keeps the function from ending
    // without a return value.
    return {};
}

// The idEntidade of 23 belongs to city 4102307, which the equiplano preparation sets. The batch
// send test expects 136 for city 4127700, so this text and that city code must change together.
const std::string kPrestadorEquiplano = "<prestador><nrInscricaoMunicipal>123456</nrInscricaoMunicipal><cnpj>"
                                        "11222333000181</cnpj><idEntidade>23</idEntidade></prestador>";
// The issuer as written by the version 2.00 cases, with the CNPJ inside a CpfCnpj group. The
// version 1.00 form has the Cnpj element directly under Prestador.
const std::string kPrestador2 = "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456"
                                "</InscricaoMunicipal></Prestador>";
// The inner document travels as text inside Webxml, so its markup is escaped while the envelope
// around it is not. The user u, the password s and batch 9 come from the assessor preparation. The
// status and the batch queries both expect this same text, with Operacao 3.
const std::string kAssessorConsulta =
    "<Nfse.Execute xmlns=\"nfse\"><Operacao>3</Operacao><Usuario>u</Usuario><Senha>s</Senha><Webxml>&lt;NFSE&gt;"
    "&lt;IDENTIFICACAO&gt;&lt;INSCRICAO&gt;123456&lt;/INSCRICAO&gt;&lt;LOTE&gt;9&lt;/LOTE&gt;&lt;/IDENTIFICACAO&gt;"
    "&lt;/NFSE&gt;</Webxml></Nfse.Execute>";

// Runs a table of queries whose layouts differ from family to family. Several rows set more keys
// than the body shows, which pins down the key the family searches by as well as the layout.
TEST(TNFSeG, ConsultasDasFamilias)
{
    // Captured by reference by the rows that search by period; they live as long as the table that
    // uses them. In the bodies they appear as 2024-03-01 and 2024-03-31.
    const TDateTime inicio = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
    // Shared by the four Equiplano rows. The protocol is set but appears in none of the expected
    // bodies: status and batch are asked by batch number 9, and the RPS query by number 17, with
    // the rps group ahead of the issuer and an nrEmissorRps of 1 that is not set here.
    const auto equiplano = [](TNFSeG &g) {
        g.CodMunicipio = 4102307;
        g.NumeroLote = "9";
        g.NumeroRps = "17";
        g.Protocolo = "P1";
    };
    // Sets the keys of all the Agili queries at once, so each row shows which ones its query
    // takes: the batch query uses protocol P1, the RPS query 17 and A, the note query 40. The
    // managing unit's CNPJ appears in the RPS and note queries but not in the batch one.
    const auto agili = [](TNFSeG &g) {
        g.SetCNPJPrefeitura("99.888.777/0001-66");
        g.ChaveAcessoPrefeitura = "K9";
        g.Protocolo = "P1";
        g.NumeroRps = "17";
        g.SerieRps = "A";
        g.NumeroNFSe = "40";
    };
    // Supplies the values that kAssessorConsulta spells out; a change here must be repeated there.
    const auto assessor = [](TNFSeG &g) {
        g.UserWeb = "u";
        g.SenhaWeb = "s";
        g.NumeroLote = "9";
    };
    // A row holds the name, the provider, the query, the preparation and the expected body. The
    // lambdas that capture do so by reference, which is sound because the table is used up inside
    // this function.
    const Caso casos[] = {
        {"EL situacao", proEL, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "P1"; },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroProtocolo>P1</numeroProtocolo>"},
        {"EL lote", proEL, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "P1"; },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroProtocolo>P1</numeroProtocolo>"},
        {"EL por RPS", proEL, Consulta::PorRps, [](TNFSeG &g) { g.NumeroRps = "17"; },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><identificacaoRps>17</identificacaoRps>"},
        {"EL NFS-e", proEL, Consulta::NFSe,
         [&](TNFSeG &g) {
             // All the filters are given together to fix their order: number, period, taker,
             // intermediary. The taker's CPF and the intermediary's CNPJ are written as bare
             // digits in their own elements, with no Cpf or Cnpj child such as the ABRASF form
             // has.
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
             g.SetCNPJTomador("123.456.789-09");
             g.SetCNPJInter("99.888.777/0001-66");
         },
         "<identificacaoPrestador>11222333000181</identificacaoPrestador><numeroNfse>40</numeroNfse><dataInicial>"
         "2024-03-01</dataInicial><dataFinal>2024-03-31</dataFinal><identificacaoTomador>12345678909"
         "</identificacaoTomador><identificacaoItermediarioServico>99888777000166"
         "</identificacaoItermediarioServico>"},
        {"Infisc situacao", proInfisc, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "88"; },
         "<CNPJ>11222333000181</CNPJ><cLote>88</cLote>"},
        {"Infisc sem consulta de lote", proInfisc, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "88"; }, ""},
        {"Infisc sem consulta por RPS", proInfiscv11, Consulta::PorRps, [](TNFSeG &g) { g.NumeroRps = "1"; }, ""},
        {"Infisc NFS-e sem periodo", proInfisc, Consulta::NFSe, [](TNFSeG &g) { g.NumeroNFSe = "40"; },
         "<CNPJ>11222333000181</CNPJ><notaInicial>40</notaInicial><notaFinal>40</notaFinal>"},
        {"Infisc NFS-e com serie", proInfiscv11, Consulta::NFSe,
         [&](TNFSeG &g) {
             // The single note number 40 becomes a range from 40 to 40. The period and the series
             // follow it here, while the row above, which sets neither, expects those elements to
             // be absent and not empty.
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
             g.SerieNFSe = "S";
         },
         "<CNPJ>11222333000181</CNPJ><notaInicial>40</notaInicial><notaFinal>40</notaFinal><emissaoInicial>"
         "2024-03-01</emissaoInicial><emissaoFinal>2024-03-31</emissaoFinal><serieNotaFiscal>S</serieNotaFiscal>"},
        {"CONAM situacao escapada", proCONAM, Consulta::Situacao,
         [](TNFSeG &g) {
             // Each value carries a character that XML reserves, to show that all three are
             // escaped: 7<7 becomes 7&lt;7, u&1 becomes u&amp;1 and the quotation mark in s"2
             // becomes &quot;. The password is what fills CodigoContribuinte.
             g.Protocolo = "7<7";
             g.UserWeb = "u&1";
             g.SenhaWeb = "s\"2";
         },
         "<Sdt_consultaprotocoloin xmlns=\"NFe\"><Protocolo>7&lt;7</Protocolo><Login><CodigoUsuario>u&amp;1"
         "</CodigoUsuario><CodigoContribuinte>s&quot;2</CodigoContribuinte></Login></Sdt_consultaprotocoloin>"},
        {"CONAM lote", proCONAM, Consulta::Lote,
         [](TNFSeG &g) {
             // The content has the same shape as in the status query; what tells the two requests
             // apart is the root element, Sdt_consultanotasprotocoloin here and
             // Sdt_consultaprotocoloin there.
             g.Protocolo = "77";
             g.UserWeb = "u";
             g.SenhaWeb = "s";
         },
         "<Sdt_consultanotasprotocoloin xmlns=\"NFe\"><Protocolo>77</Protocolo><Login><CodigoUsuario>u"
         "</CodigoUsuario><CodigoContribuinte>s</CodigoContribuinte></Login></Sdt_consultanotasprotocoloin>"},
        {"SMARAPD lote", proSMARAPD, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "9&1"; },
         "<recibo><codrecibo>9&amp;1</codrecibo></recibo>"},
        {"IPM lote sem protocolo", proIPM, Consulta::Lote, nullptr,
         "<nfse><pesquisa><numero></numero><serie></serie><cadastro></cadastro></pesquisa></nfse>"},
        {"IPM lote", proIPM, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "ABC123"; },
         "<nfse><pesquisa><codigo_autenticidade>ABC123</codigo_autenticidade><numero></numero><serie></serie>"
         "<cadastro></cadastro></pesquisa></nfse>"},
        {"ISSDSF sem situacao", proIssDSF, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "1"; }, ""},
        {"ISSDSF lote", proIssDSF, Consulta::Lote,
         [](TNFSeG &g) {
             // Number and protocol are deliberately different, 12 and P12, so that the body shows
             // which one was used: this provider sends the batch number.
             g.NumeroLote = "12";
             g.Protocolo = "P12";
         },
         "<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><Versao>1"
         "</Versao><NumeroLote>12</NumeroLote></Cabecalho>"},
        {"CTA lote pelo protocolo", proCTA, Consulta::Lote,
         [](TNFSeG &g) {
             // The same pair as in the ISSDSF row above, but here the protocol P12 fills the
             // NumeroLote element. Mixing up the two sources would still give well-formed XML, so
             // only the value reveals it.
             g.NumeroLote = "12";
             g.Protocolo = "P12";
             // The key is expected unchanged as TokenEnvio, the first element of the header, ahead
             // of the city code.
             g.ChaveAcessoPrefeitura = std::string(32, 'K');
         },
         "<Cabecalho><TokenEnvio>" + std::string(32, 'K') +
             "</TokenEnvio><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><Versao>1"
             "</Versao><NumeroLote>P12</NumeroLote></Cabecalho>"},
        {"Siat por RPS", proSiat, Consulta::PorRps,
         [](TNFSeG &g) {
             // Identificador is the name of the attribute, not its value. The value comes from the
             // batch number: 3 gives Id="lote3".
             g.Identificador = "Id";
             g.NumeroLote = "3";
             // A false value is still written, as the word false; the element is not left out.
             g.Transacao = false;
             // Notas is ready-made XML and goes into Lote as it stands, without escaping.
             g.Notas = "<RPSConsulta/>";
         },
         "<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente><transacao>false"
         "</transacao><Versao>1</Versao></Cabecalho><Lote Id=\"lote3\"><RPSConsulta/></Lote>"},
        {"ISSDSF NFS-e", proIssDSF, Consulta::NFSe,
         [&](TNFSeG &g) {
             // The note number gives only a NotaInicial, with no closing number, and it comes
             // after the dates. The city code 5103403 from Gerar appears as 9067.
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
         },
         "<Cabecalho><CodCidade>9067</CodCidade><CPFCNPJRemetente>11222333000181</CPFCNPJRemetente>"
         "<InscricaoMunicipalPrestador>123456</InscricaoMunicipalPrestador><dtInicio>2024-03-01</dtInicio><dtFim>"
         "2024-03-31</dtFim><NotaInicial>40</NotaInicial><Versao>1</Versao></Cabecalho>"},
        {"Governa por RPS em Belo Horizonte", proGoverna, Consulta::PorRps,
         [](TNFSeG &g) {
             // These prefixes have no colon and are glued to the names: ts with CodCadBic gives
             // tsCodCadBic. Prefixo3 marks the simple fields and Prefixo4 the groups that hold
             // them.
             g.Prefixo3 = "ts";
             g.Prefixo4 = "tc";
             g.CodMunicipio = 3104007;
             g.ChaveAcessoPrefeitura = "K1";
             g.NumeroRps = "9";
             g.CodVerificacaoRPS = "CV";
         },
         "<tcConsultaRps><tsCodCadBic>123456</tsCodCadBic><tsVrsArq>4</tsVrsArq><tsChvAcs>K1</tsChvAcs>"
         "<tcInfConsultaRPS><tsNumRPS>9</tsNumRPS><tsCodVer>CV</tsCodVer></tcInfConsultaRPS></tcConsultaRps>"},
        {"Governa NFS-e", proGoverna, Consulta::NFSe,
         [](TNFSeG &g) {
             // The note query reads its keys from fields that carry other data elsewhere:
             // tsCodCadBic is the taker's registration 55 and not the issuer's 123456, tsChvAcs is
             // the note's series K, and tsCodVer is the intermediary's name field. A caller has to
             // fill those fields for this query.
             g.Prefixo3 = "ts";
             g.Prefixo4 = "tc";
             g.IMTomador = "55";
             g.SerieNFSe = "K";
             g.NumeroNFSe = "40";
             g.NomeInter = "CV";
         },
         "<tsCodCadBic>55</tsCodCadBic><tsChvAcs>K</tsChvAcs><tsNumNot>40</tsNumNot><tsCodVer>CV</tsCodVer>"},
        {"Giap por RPS", proGiap, Consulta::PorRps, [](TNFSeG &g) { g.CodVerificacaoRPS = "AB"; },
         "<consulta><inscricaoMunicipal>123456</inscricaoMunicipal><codigoVerificacao>AB</codigoVerificacao>"
         "</consulta>"},
        {"SP situacao", proSP, Consulta::Situacao,
         [](TNFSeG &g) {
             // The header carries xmlns="", which puts it and its children in no namespace even
             // when the enclosing element declares a default one. It must therefore stay in the
             // text although it looks empty.
             g.VersaoDados = "1";
             g.NumeroLote = "555";
         },
         "<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
         "<NumeroLote>555</NumeroLote><InscricaoPrestador>123456</InscricaoPrestador></Cabecalho>"},
        {"NotaBlu NFS-e", proNotaBlu, Consulta::NFSe,
         [](TNFSeG &g) {
             // With no period set, the note is sought by its key, the issuer's registration plus
             // number 40, in a Detalhe after the header. The SP row below sets a period and gets a
             // different body.
             g.VersaoDados = "1";
             g.NumeroNFSe = "40";
         },
         "<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
         "</Cabecalho><Detalhe xmlns=\"\"><ChaveNFe><InscricaoPrestador>123456</InscricaoPrestador><NumeroNFe>40"
         "</NumeroNFe></ChaveNFe></Detalhe>"},
        // By period: the issuer and the dates in the header, the page asked; no note's key.
        {"SP NFS-e por periodo", proSP, Consulta::NFSe,
         [](TNFSeG &g) {
             // Number 40 is set and must not appear, since the period decides the form of the
             // query. The CNPJ is expected twice: once as the sender and once as the issuer whose
             // notes are listed.
             g.VersaoDados = "1";
             g.NumeroNFSe = "40";
             g.DataInicial = EncodeDate(2024, 3, 1);
             g.DataFinal = EncodeDate(2024, 3, 31);
             g.Pagina = 2;
         },
         "<Cabecalho Versao=\"1\" xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
         "<CPFCNPJ><CNPJ>11222333000181</CNPJ></CPFCNPJ><Inscricao>123456</Inscricao><dtInicio>2024-03-01</dtInicio>"
         "<dtFim>2024-03-31</dtFim><NumeroPagina>2</NumeroPagina></Cabecalho>"},
        {"Equiplano situacao", proEquiplano, Consulta::Situacao, equiplano,
         kPrestadorEquiplano + "<nrLoteRps>9</nrLoteRps>"},
        {"Equiplano lote", proEquiplano, Consulta::Lote, equiplano, kPrestadorEquiplano + "<nrLoteRps>9</nrLoteRps>"},
        {"Equiplano por RPS", proEquiplano, Consulta::PorRps, equiplano,
         "<rps><nrRps>17</nrRps><nrEmissorRps>1</nrEmissorRps></rps>" + kPrestadorEquiplano},
        {"Equiplano sem consulta de NFS-e", proEquiplano, Consulta::NFSe, equiplano, ""},
        {"Agili 1.00 lote", proAgili, Consulta::Lote, agili,
         "<IdentificacaoPrestador><ChaveDigital>K9</ChaveDigital><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
         "<InscricaoMunicipal>123456</InscricaoMunicipal></IdentificacaoPrestador><Protocolo>P1</Protocolo>"
         "<Versao>1.00</Versao>"},
        {"Agili 2.00 lote sem versao", proAgiliv2, Consulta::Lote,
         [&](TNFSeG &g) {
             // Reuses the shared keys and then sets the version, so the assignment below wins over
             // whatever the shared lambda may come to set. The body equals the 1.00 row's without
             // its Versao element.
             agili(g);
             g.VersaoNFSe = ve200;
         },
         "<IdentificacaoPrestador><ChaveDigital>K9</ChaveDigital><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
         "<InscricaoMunicipal>123456</InscricaoMunicipal></IdentificacaoPrestador><Protocolo>P1</Protocolo>"},
        {"Agili sem consulta de situacao", proAgili, Consulta::Situacao, agili, ""},
        {"Agili 1.00 por RPS de nota conjugada", proAgili, Consulta::PorRps,
         [&](TNFSeG &g) {
             // The same keys as in the batch row, now with the RPS identification ahead of the
             // issuer. The elements UnidadeGestora and Versao frame the body, and only the first
             // of them goes without a prefix.
             agili(g);
             g.VersaoNFSe = ve100;
             // The colon is part of the prefix, which is put before the name as given. The outer
             // groups take a: and the fields inside them b:, except ChaveDigital, which is
             // expected with a:.
             g.Prefixo3 = "a:";
             g.Prefixo4 = "b:";
             // The type is translated and not copied: the RPS type 2 is expected as -4 in the Tipo
             // element.
             g.TipoRps = "2";
         },
         "<UnidadeGestora>99888777000166</UnidadeGestora><a:IdentificacaoRps><b:Numero>17</b:Numero><b:Serie>A"
         "</b:Serie><b:Tipo>-4</b:Tipo></a:IdentificacaoRps><a:IdentificacaoPrestador><a:ChaveDigital>K9"
         "</a:ChaveDigital><b:CpfCnpj><b:Cnpj>11222333000181</b:Cnpj></b:CpfCnpj><b:InscricaoMunicipal>123456"
         "</b:InscricaoMunicipal></a:IdentificacaoPrestador><a:Versao>1.00</a:Versao>"},
        {"Agili 1.00 NFS-e", proAgili, Consulta::NFSe,
         [&](TNFSeG &g) {
             // Number 40 is written as both ends of the range, and RPS 17 and protocol P1, which
             // the shared keys also set, stay out of the body.
             agili(g);
             g.VersaoNFSe = ve100;
         },
         "<UnidadeGestora>99888777000166</UnidadeGestora><IdentificacaoPrestador><ChaveDigital>K9</ChaveDigital>"
         "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
         "</IdentificacaoPrestador><NumeroNfseInicial>40</NumeroNfseInicial><NumeroNfseFinal>40</NumeroNfseFinal>"
         "<Versao>1.00</Versao>"},
        {"NFSeBrasil situacao: o protocolo, escapado", proNFSeBrasil, Consulta::Situacao,
         [](TNFSeG &g) { g.Protocolo = "P<1>"; }, "P&lt;1&gt;"},
        {"NFSeBrasil lote: o protocolo", proNFSeBrasil, Consulta::Lote, [](TNFSeG &g) { g.Protocolo = "P1"; }, "P1"},
        {"NFSeBrasil sem consulta por RPS", proNFSeBrasil, Consulta::PorRps, [](TNFSeG &g) { g.NumeroRps = "17"; }, ""},
        {"AssessorPublico situacao", proAssessorPublico, Consulta::Situacao, assessor, kAssessorConsulta},
        {"AssessorPublico lote", proAssessorPublico, Consulta::Lote, assessor, kAssessorConsulta},
        {"Publica situacao: o prestador assinado", proPublica, Consulta::Situacao,
         [](TNFSeG &g) {
             // Gives Prestador an attribute called Id. Its value is joined from the text Ass_, the
             // issuer's CNPJ 11222333000181 and the registration 123456.
             g.Identificador = "Id";
             g.Protocolo = "P1";
         },
         "<Prestador Id=\"Ass_11222333000181123456\"><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456"
         "</InscricaoMunicipal></Prestador><Protocolo>P1</Protocolo>"},
        {"Friburgo sem consulta de situacao", proFriburgo, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "P1"; },
         ""},
        {"Coplan ainda consulta o lote", proCoplan, Consulta::Lote,
         [](TNFSeG &g) {
             // Version 2.00 is what puts the CNPJ in a CpfCnpj group. The query itself is the
             // plain ABRASF one, the issuer followed by the protocol.
             g.VersaoNFSe = ve200;
             g.Protocolo = "P1";
         },
         "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
         "</Prestador><Protocolo>P1</Protocolo>"},
        {"WebISSv2 NFS-e: faixa sem periodo, com pagina", proWebISSv2, Consulta::NFSe,
         [&](TNFSeG &g) {
             // The dates are set and must not appear: the number 40 turns into a Faixa from 40 to
             // 40, and the page follows it. The ABRASF row below writes the same number and dates
             // as NumeroNfse and PeriodoEmissao.
             g.VersaoNFSe = ve200;
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
             g.Pagina = 2;
         },
         kPrestador2 + "<Faixa><NumeroNfseInicial>40</NumeroNfseInicial><NumeroNfseFinal>40</NumeroNfseFinal></Faixa>"
                       "<Pagina>2</Pagina>"},
        {"ABRASF NFS-e: numero, periodo, tomador e intermediario", proGiss, Consulta::NFSe,
         [&](TNFSeG &g) {
             // Fixes the order of all the filters. The document's length shows in the element
             // chosen: 12345678909, with 11 digits, goes in Cpf, and 99888777000166, with 14, goes
             // in Cnpj. Pagina is not set here and no page is expected.
             g.VersaoNFSe = ve200;
             g.NumeroNFSe = "40";
             g.DataInicial = inicio;
             g.DataFinal = fim;
             g.SetCNPJTomador("123.456.789-09");
             g.IMTomador = "77";
             g.NomeInter = "AGENCIA";
             g.SetCNPJInter("99.888.777/0001-66");
             g.IMInter = "88";
         },
         kPrestador2 + "<NumeroNfse>40</NumeroNfse><PeriodoEmissao><DataInicial>2024-03-01</DataInicial><DataFinal>"
                       "2024-03-31</DataFinal></PeriodoEmissao><Tomador><CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"
                       "<InscricaoMunicipal>77</InscricaoMunicipal></Tomador><IntermediarioServico><RazaoSocial>"
                       "AGENCIA</RazaoSocial><CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj><InscricaoMunicipal>88"
                       "</InscricaoMunicipal></IntermediarioServico>"},
        {"ABRASF NFS-e: intermediario sem CNPJ fica de fora", proGiss, Consulta::NFSe,
         [](TNFSeG &g) {
             // A name alone does not make an intermediary: without the CNPJ the whole
             // IntermediarioServico group is left out, and not just its CpfCnpj.
             g.VersaoNFSe = ve200;
             g.NumeroNFSe = "40";
             g.NomeInter = "AGENCIA";
         },
         kPrestador2 + "<NumeroNfse>40</NumeroNfse>"},
        {"MegaSoft por RPS: so o numero", proMegaSoft, Consulta::PorRps,
         [](TNFSeG &g) {
             // Series A and type 1 are set so that their absence from the body means something;
             // only number 17 is expected in the RPS group.
             g.VersaoNFSe = ve200;
             g.NumeroRps = "17";
             g.SerieRps = "A";
             g.TipoRps = "1";
         },
         "<IdentificacaoRps><Numero>17</Numero></IdentificacaoRps>" + kPrestador2},
        {"Tecnos lote: a razao social do prestador", ProTecnos, Consulta::Lote,
         [](TNFSeG &g) {
             // The name PET SHOP comes from the defaults in Gerar. It is expected between the
             // CpfCnpj group and the municipal registration, a place where the other issuers in
             // this table have nothing.
             g.VersaoNFSe = ve200;
             g.Protocolo = "P1";
         },
         "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><RazaoSocial>PET SHOP</RazaoSocial>"
         "<InscricaoMunicipal>123456</InscricaoMunicipal></Prestador><Protocolo>P1</Protocolo>"},
        {"ISSDigital NFS-e: senha e frase secreta do prestador", proISSDigital, Consulta::NFSe,
         [](TNFSeG &g) {
             // The password and the phrase go inside Prestador, after the registration. Neither
             // number nor period is set, so the issuer is the whole body.
             g.VersaoNFSe = ve200;
             g.SenhaWeb = "segredo";
             g.FraseSecreta = "frase longa";
         },
         "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
         "<Senha>segredo</Senha><FraseSecreta>frase longa</FraseSecreta></Prestador>"},
        {"ISSNet situacao: CpfCnpj em grupo", proISSNET, Consulta::Situacao, [](TNFSeG &g) { g.Protocolo = "P1"; },
         "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal>"
         "</Prestador><Protocolo>P1</Protocolo>"},
        {"Betha situacao sem inscricao", proBetha, Consulta::Situacao,
         [](TNFSeG &g) {
             // Gerar has already filled in the registration, so it must be cleared here. The
             // expected issuer has no InscricaoMunicipal element at all, as opposed to an empty
             // one.
             g.IM.clear();
             g.Protocolo = "P1";
         },
         "<Prestador><Cnpj>11222333000181</Cnpj></Prestador><Protocolo>P1</Protocolo>"},
        // A user that is no number goes as it stands (with an alert), never as 0.
        {"WebFisco NFS-e: usuario numerico", proWebFisco, Consulta::NFSe,
         [](TNFSeG &g) {
             // The fields carry short names: usr is the issuer's CNPJ, prf the city hall's, ctr
             // the note number and tipo the cancellation code, which this query sends too.
             g.UserWeb = "abc";
             g.SenhaWeb = "123";
             g.SetCNPJPrefeitura("99.888.777/0001-66");
             g.NumeroNFSe = "40";
             g.CodigoCanc = "1";
         },
         "<usuario xsi:type=\"xsd:string\">abc</usuario><pass xsi:type=\"xsd:string\">123</pass><prf "
         "xsi:type=\"xsd:string\">99888777000166</prf><usr xsi:type=\"xsd:string\">11222333000181</usr><ctr "
         "xsi:type=\"xsd:string\">40</ctr><tipo xsi:type=\"xsd:string\">1</tipo>"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the rows that differ,
    // each by its name.
    for (const Caso &c : casos)
        EXPECT_EQ(Gerar(c), c.esperado) << c.nome;
}

// The providers whose send, cancellation or replies are of a layout of their own but whose queries are the
// national model's: the issuer by CNPJ (in its CpfCnpj group past version 1.00), then the query's own keys.
TEST(TNFSeG, ConsultasDoModeloNacionalNosOutrosLayouts)
{
    // Writes the issuer in the form that the provider's own version calls for: <Cnpj> directly
    // under Prestador for ve100, and <CpfCnpj><Cnpj> for the others.
    const auto prestador = [](TnfseProvedor p) {
        const std::string cnpj = "<Cnpj>11222333000181</Cnpj>";
        // The parentheses around the conditional are needed because + binds tighter than ?:, and
        // without them the sum would become part of the condition.
        return "<Prestador>" + (ProvedorToVersaoNFSe(p) == ve100 ? cnpj : "<CpfCnpj>" + cnpj + "</CpfCnpj>") +
               "<InscricaoMunicipal>123456</InscricaoMunicipal></Prestador>";
    };
    // Sets the keys of all four queries every time, so a builder that picked up a key of another
    // query would give a body that does not match.
    const auto chaves = [](TNFSeG &g) {
        // Gerar leaves the version at its default, and the expected issuer depends on it. This
        // works because Gerar assigns Provedor before it calls the preparation.
        g.VersaoNFSe = ProvedorToVersaoNFSe(g.Provedor);
        g.Protocolo = "P1";
        g.NumeroLote = "9";
        g.NumeroRps = "17";
        g.SerieRps = "A";
        g.TipoRps = "1";
        g.NumeroNFSe = "40";
        g.DataInicial = EncodeDate(2024, 3, 1);
        g.DataFinal = EncodeDate(2024, 3, 31);
    };
    // Ends both the status and the batch query: the model asks for either by protocol, and batch
    // number 9 is not expected anywhere.
    const std::string protocolo = "<Protocolo>P1</Protocolo>";
    // In the RPS query this group comes before the issuer, while the protocol, the number and the
    // period come after it.
    const std::string rps = "<IdentificacaoRps><Numero>17</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>";
    const std::string nfse = "<NumeroNfse>40</NumeroNfse><PeriodoEmissao><DataInicial>2024-03-01</DataInicial>"
                             "<DataFinal>2024-03-31</DataFinal></PeriodoEmissao>";
    // Lists, for each query, the providers expected to follow the model. A provider can be in one
    // list and not in another: proCTA is here for the status query only, since its batch query has
    // a header of its own, tested above. A provider that gains its own layout for a query must
    // leave that list.
    const std::tuple<Consulta, std::vector<TnfseProvedor>> porConsulta[] = {
        {Consulta::Situacao,
         {proProdam, proBetim, proEgoverneISS, proGoverna, proAgiliv2, proCTA, proSMARAPD, proIPM, proGiap, proSigIss,
          proElotech, proWebFisco, proLencois}},
        {Consulta::Lote,
         {proProdam, proBetim, proFreire, proEgoverneISS, proGoverna, proGiap, proSigIss, proElotech, proWebFisco,
          proLencois}},
        {Consulta::PorRps,
         {proProdam, proBetim, proFreire, proEgoverneISS, proSMARAPD, proIPM, proSigIss, proElotech, proWebFisco,
          proLencois, proCONAM, proAssessorPublico}},
        {Consulta::NFSe,
         {proProdam, proBetim, proFreire, proEgoverneISS, proSMARAPD, proIPM, proGiap, proSigIss, proElotech,
          proLencois, proCONAM, proAssessorPublico}},
    };
    for (const auto &[consulta, provedores] : porConsulta)
        for (const TnfseProvedor p : provedores)
        {
            // Binds a const reference to a temporary string, whose life is thereby extended to the
            // end of the loop body.
            const std::string &esperado = consulta == Consulta::PorRps ? rps + prestador(p)
                                          : consulta == Consulta::NFSe ? prestador(p) + nfse
                                                                       : prestador(p) + protocolo;
            // The empty name and expected text are fillers that Gerar does not read; the provider
            // and the query are named in the failure message instead.
            EXPECT_EQ(Gerar({"", p, consulta, chaves, ""}), esperado)
                << ProvedorToStr(p) << " consulta " << static_cast<int>(consulta);
        }
}

// Checks the batch identifier, which a builder leaves in IdLote apart from the text it returns.
TEST(TNFSeG, IdDoLotePorProvedor)
{
    // From batch 12 the forms range from the bare number to lote12, Lote_12_ plus the CNPJ, and
    // Lote plus CNPJ, registration and number. The WebISS literal is split to show where the batch
    // number begins. The city counts too: proAbaco gives L12 for 1302603 but 12 for 5103403.
    const std::tuple<TnfseProvedor, int, std::string> casos[] = {
        {proIssDSF, 5103403, "lote12"},
        {proSiat, 5103403, "lote12"},
        {proWebISS, 5103403,
         "Lote11222333000181123456"
         "12"},
        {proSaatri, 5103403, "Lote_12_11222333000181"},
        {proAbaco, 1302603, "L12"},
        {proAbaco, 5103403, "12"},
        {proABRASFv2, 5103403, "12"},
    };
    for (const auto &[provedor, cidade, esperado] : casos)
    {
        // A new object for each row, so that an identifier left by one provider cannot pass for
        // the next one's.
        TNFSeG g;
        g.Provedor = provedor;
        g.CodMunicipio = cidade;
        g.SetCNPJ("11222333000181");
        g.IM = "123456";
        g.NumeroLote = "12";
        // Called for its side effect on IdLote, so the text is dropped; reading IdLote before this
        // call would miss the value. The identifier is set even where the query has no body:
        // proIssDSF returns an empty status query and still gets lote12.
        g.Gera_DadosMsgConsSitLote();
        EXPECT_EQ(g.IdLote, esperado) << ProvedorToStr(provedor);
    }
}

// The cancellation requests, each as the provider's service documents it.
struct CasoCancelamento
{
    // Printed when a row differs. The same struct also serves the generation and batch send
    // tables, whose rows are no cancellations.
    const char *nome;
    TnfseProvedor provedor;
    std::function<void(TNFSeG &)> preparar;
    std::string esperado;
    // Whether building the request must raise an alert. It is last and has a default, so rows that
    // expect none can omit it. The generation test does not look at it.
    bool alertas = false;
};

// Prepares an object for any of the sending requests and returns it instead of a body, so that the
// caller can still add RPS, choose the builder and read the alerts afterwards.
TNFSeG Cancelamento(TnfseProvedor provedor, const std::function<void(TNFSeG &)> &preparar)
{
    TNFSeG g;
    g.Provedor = provedor;
    // Taken from the provider before the preparation runs, so that a row can replace it, as the 4R
    // row does with ve100.
    g.VersaoNFSe = ProvedorToVersaoNFSe(provedor);
    g.SetCNPJ("11.222.333/0001-81");
    g.IM = "123456";
    g.RazaoSocial = "PET SHOP";
    g.CodMunicipio = 5103403;
    g.NumeroNFSe = "45";
    g.CodigoCanc = "1";
    // Rows that need no reason clear it, and those that need another replace it. At four
    // characters it is also short enough to make Sigep raise its alert.
    g.MotivoCanc = "erro";
    g.Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    if (preparar)
        preparar(g);
    return g;
}

// Covers the note's identification and the cancellation code that follows it, in the form with the
// CpfCnpj group. It stops before the closing tag of InfPedidoCancelamento, which each row adds
// together with its Pedido.
const std::string kIdentificacao2 = "<IdentificacaoNfse><Numero>45</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj>"
                                    "</CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403"
                                    "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>";

TEST(TNFSeG, CancelamentoDeCadaFamilia)
{
    // The rows start from note 45, code 1 and reason "erro" and change only what the family needs.
    // Where a row expects an alert, the request is still written in full.
    const CasoCancelamento casos[] = {
        {"Giss com o Id do pedido", proGiss,
         [](TNFSeG &g) {
             // The attribute's name and value come from two fields. Rows that leave Identificador
             // unset, such as the one with prefixes, expect InfPedidoCancelamento without an
             // attribute.
             g.Identificador = "Id";
             g.IdCanc = "pedidoCancelamento_45";
         },
         "<Pedido><InfPedidoCancelamento Id=\"pedidoCancelamento_45\">" + kIdentificacao2 +
             "</InfPedidoCancelamento></Pedido>"},
        {"o Id do pedido escapado", proGiss,
         [](TNFSeG &g) {
             // An unescaped quotation mark would end the attribute early, and a bare ampersand is
             // not well-formed, so c"1& must come out as c&quot;1&amp;.
             g.Identificador = "Id";
             g.IdCanc = "c\"1&";
         },
         "<Pedido><InfPedidoCancelamento Id=\"c&quot;1&amp;\">" + kIdentificacao2 +
             "</InfPedidoCancelamento></Pedido>"},
        {"prefixos do provedor", proGiss,
         [](TNFSeG &g) {
             // Prefixo3 marks only the outer Pedido; Prefixo4 marks everything inside it.
             g.Prefixo3 = "nfse:";
             g.Prefixo4 = "tipos:";
         },
         "<nfse:Pedido><tipos:InfPedidoCancelamento><tipos:IdentificacaoNfse><tipos:Numero>45</tipos:Numero>"
         "<tipos:CpfCnpj><tipos:Cnpj>11222333000181</tipos:Cnpj></tipos:CpfCnpj><tipos:InscricaoMunicipal>123456"
         "</tipos:InscricaoMunicipal><tipos:CodigoMunicipio>5103403</tipos:CodigoMunicipio></tipos:IdentificacaoNfse>"
         "<tipos:CodigoCancelamento>1</tipos:CodigoCancelamento></tipos:InfPedidoCancelamento></nfse:Pedido>"},
        {"Recife: o Pedido com os namespaces", proRecife, [](TNFSeG &g) { g.NameSpaceDad = " xmlns=\"urn:r\""; },
         "<Pedido xmlns=\"urn:r\"><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><Cnpj>11222333000181"
         "</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
         "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>"},
        {"4R em 1.00 com o grupo CpfCnpj", pro4R, [](TNFSeG &g) { g.VersaoNFSe = ve100; },
         "<Pedido><InfPedidoCancelamento>" + kIdentificacao2 + "</InfPedidoCancelamento></Pedido>"},
        {"Sigep: codigo de verificacao, codigo de dois caracteres, sem descricao vazia", proSigep,
         [](TNFSeG &g) {
             // Here the verification code takes the place that CodigoMunicipio has in the other
             // forms. The cancellation code is text and keeps its leading zero. With the reason
             // cleared, the description is left out and no alert is expected, in contrast with
             // Publica, which writes an empty reason and raises one.
             g.CodVerificacaoRPS = "AB12";
             g.CodigoCanc = "01";
             g.MotivoCanc.clear();
         },
         "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj>"
         "</CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal><codigoVerificacao>AB12</codigoVerificacao>"
         "</IdentificacaoNfse><CodigoCancelamento>01</CodigoCancelamento></InfPedidoCancelamento></Pedido>"},
        {"Sigep: descricao curta com alerta", proSigep,
         [](TNFSeG &g) {
             // The reason stays at the default "erro". It is sent unchanged, neither padded nor
             // dropped, and the alert is the only sign that it is too short.
             g.CodVerificacaoRPS = "AB12";
             g.CodigoCanc = "01";
         },
         "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj>"
         "</CpfCnpj><InscricaoMunicipal>123456</InscricaoMunicipal><codigoVerificacao>AB12</codigoVerificacao>"
         "</IdentificacaoNfse><CodigoCancelamento>01</CodigoCancelamento><DescricaoCancelamento>erro"
         "</DescricaoCancelamento></InfPedidoCancelamento></Pedido>",
         true},
        {"ISSNET sem motivo", proISSNET, [](TNFSeG &g) { g.MotivoCanc.clear(); },
         "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><Cnpj>11222333000181</Cnpj>"
         "<InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
         "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>"},
        {"Publica: motivo vazio escrito com alerta", proPublica, [](TNFSeG &g) { g.MotivoCanc.clear(); },
         "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><Cnpj>11222333000181</Cnpj>"
         "<InscricaoMunicipal>123456</InscricaoMunicipal><CodigoMunicipio>5103403</CodigoMunicipio>"
         "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento><MotivoCancelamento></MotivoCancelamento>"
         "</InfPedidoCancelamento></Pedido>",
         true},
        {"Betha sem inscricao municipal", proBetha, [](TNFSeG &g) { g.IM.clear(); },
         "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><Cnpj>11222333000181</Cnpj>"
         "<CodigoMunicipio>5103403</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
         "</InfPedidoCancelamento></Pedido>"},
        {"Agili 2.00: sem prestador, justificativa ou versao", proAgiliv2, nullptr,
         "<PedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
         "<InscricaoMunicipal>123456</InscricaoMunicipal></IdentificacaoNfse><CodigoCancelamento>1"
         "</CodigoCancelamento></PedidoCancelamento>"},
        {"Agili 1.00: chave, justificativa e versao", proAgili, [](TNFSeG &g) { g.ChaveAcessoPrefeitura = "K9"; },
         "<PedidoCancelamento><IdentificacaoNfse><Numero>45</Numero><IdentificacaoPrestador><ChaveDigital>K9"
         "</ChaveDigital><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>123456"
         "</InscricaoMunicipal></IdentificacaoPrestador></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
         "<JustificativaCancelamento>erro</JustificativaCancelamento><Versao>1.00</Versao></PedidoCancelamento>"},
        {"NFSeBrasil: o numero do RPS no Pedido", proNFSeBrasil, [](TNFSeG &g) { g.NumeroRps = "17"; },
         "<Pedido><InfPedidoCancelamento>17</InfPedidoCancelamento></Pedido>"},
        {"Ginfes", proGINFES, nullptr,
         "<Prestador><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456</InscricaoMunicipal></Prestador>"
         "<NumeroNfse>45</NumeroNfse>"},
        {"ISSCuritiba", proIssCuritiba, nullptr,
         "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456"
         "</InscricaoMunicipal><Numero>45</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido>"},
        {"Equiplano com a entidade da cidade", proEquiplano, [](TNFSeG &g) { g.CodMunicipio = 4102307; },
         "<prestador><nrInscricaoMunicipal>123456</nrInscricaoMunicipal><cnpj>11222333000181</cnpj><idEntidade>23"
         "</idEntidade></prestador><nrNfse>45</nrNfse><dsMotivoCancelamento>erro</dsMotivoCancelamento>"},
        {"EgoverneISS em homologacao", proEgoverneISS,
         [](TNFSeG &g) {
             // The request has no issuer: the access key stands in for it. The rgm: prefix is
             // expected although no prefix is set here.
             g.ChaveAcessoPrefeitura = "CHAVE";
             // The transaction flag is what fills Homologacao, written as the word true.
             g.Transacao = true;
         },
         "<rgm:ChaveAutenticacao>CHAVE</rgm:ChaveAutenticacao><rgm:Homologacao>true</rgm:Homologacao>"
         "<rgm:NumeroNota>45</rgm:NumeroNota>"},
        {"IPM com motivo longo, inteiro e com alerta", proIPM, [](TNFSeG &g) { g.MotivoCanc = "emitida errada"; },
         "<nfse><nf><numero>45</numero><situacao>C</situacao><observacao>emitida errada</observacao></nf><prestador>"
         "<cpfcnpj>11222333000181</cpfcnpj><cidade>5103403</cidade></prestador></nfse>",
         true},
        {"CONAM com o valor sem zeros", proCONAM,
         [](TNFSeG &g) {
             // The login pair goes first, with the password in CodigoContribuinte. The note and
             // its RPS each have a series and a number, so E and A differ to show which is which.
             g.UserWeb = "u";
             g.SenhaWeb = "s";
             g.SerieNFSe = "E";
             g.SerieRps = "A";
             g.NumeroRps = "17";
             // The trailing zero is dropped: 150.50 is expected as 150.5, with a point as the
             // decimal mark.
             g.ValorNota = Currency::fromText("150.50");
         },
         "<Sdt_cancelanfe xmlns=\"NFe\"><Login><CodigoUsuario>u</CodigoUsuario><CodigoContribuinte>s"
         "</CodigoContribuinte></Login><Nota><SerieNota>E</SerieNota><NumeroNota>45</NumeroNota><SerieRPS>A"
         "</SerieRPS><NumeroRps>17</NumeroRps><ValorNota>150.5</ValorNota><MotivoCancelamento>erro"
         "</MotivoCancelamento><PodeCancelarGuia>S</PodeCancelarGuia></Nota></Sdt_cancelanfe>"},
        {"AssessorPublico: o pedido como texto", proAssessorPublico,
         [](TNFSeG &g) {
             // As in the query, the inner document is escaped text, now with Operacao 2 and note
             // 45 as SEQUENCIA. The cancellation reason is not part of it.
             g.UserWeb = "u";
             g.SenhaWeb = "s";
             g.NumeroLote = "3";
         },
         "<Nfse.Execute xmlns=\"nfse\"><Operacao>2</Operacao><Usuario>u</Usuario><Senha>s</Senha><Webxml>"
         "&lt;NFSE&gt;&lt;IDENTIFICACAO&gt;&lt;INSCRICAO&gt;123456&lt;/INSCRICAO&gt;&lt;LOTE&gt;3&lt;/LOTE&gt;"
         "&lt;SEQUENCIA&gt;45&lt;/SEQUENCIA&gt;&lt;/IDENTIFICACAO&gt;&lt;/NFSE&gt;</Webxml></Nfse.Execute>",
         true},
        {"WebFisco: campos tipados", proWebFisco,
         [](TNFSeG &g) {
             // Neither u1 nor s1 is a number, so both are written as they stand and the alert is
             // raised.
             g.UserWeb = "u1";
             g.SenhaWeb = "s1";
             g.SetCNPJPrefeitura("99.888.777/0001-66");
         },
         "<usuario xsi:type=\"xsd:string\">u1</usuario><pass xsi:type=\"xsd:string\">s1</pass><prf "
         "xsi:type=\"xsd:string\">99888777000166</prf><usr xsi:type=\"xsd:string\">11222333000181</usr><ctr "
         "xsi:type=\"xsd:string\">45</ctr><tipo xsi:type=\"xsd:string\">1</tipo><obs xsi:type=\"xsd:string\">erro"
         "</obs>",
         true},
        // User and password are numbers: written as such.
        {"WebFisco: usuario e senha numericos", proWebFisco,
         [](TNFSeG &g) {
             // The value is read as a number and written back, so the blanks and leading zeros
             // vanish: " 0042 " gives 42. Since both credentials are numeric, no alert is
             // expected, unlike in the row above.
             g.UserWeb = " 0042 ";
             g.SenhaWeb = "913";
             g.SetCNPJPrefeitura("99.888.777/0001-66");
         },
         "<usuario xsi:type=\"xsd:string\">42</usuario><pass xsi:type=\"xsd:string\">913</pass><prf "
         "xsi:type=\"xsd:string\">99888777000166</prf><usr xsi:type=\"xsd:string\">11222333000181</usr><ctr "
         "xsi:type=\"xsd:string\">45</ctr><tipo xsi:type=\"xsd:string\">1</tipo><obs xsi:type=\"xsd:string\">erro"
         "</obs>"},
    };
    for (const CasoCancelamento &c : casos)
    {
        // Kept in a variable because the alert flag is read from the same object after the request
        // has been built.
        TNFSeG g = Cancelamento(c.provedor, c.preparar);
        EXPECT_EQ(g.Gera_DadosMsgCancelarNFSe(), c.esperado) << c.nome;
        EXPECT_EQ(g.PossuiAlertas, c.alertas) << c.nome;
    }
}

// The national models and Siam have no cancellation service, yet substitute with the ABRASF request; only
// proNenhum has neither. Every other provider cancels and substitutes with the same request.
TEST(TNFSeG, CancelamentoESubstituicaoDeTodosOsProvedores)
{
    // Walks the whole enumeration, so a new provider is checked without being listed. This relies
    // on the enumerators running without gaps from 0 to QuantidadeProvedores - 1.
    for (int i = 0; i < QuantidadeProvedores; ++i)
    {
        const auto p = static_cast<TnfseProvedor>(i);
        // Adds the provider's name to any failure inside this pass; without it the loop would not
        // say which one failed.
        SCOPED_TRACE(ProvedorToStr(p));
        // The two requests are built from separate objects, so nothing that the first one leaves
        // behind can influence the second.
        const std::string cancelar = Cancelamento(p, nullptr).Gera_DadosMsgCancelarNFSe();
        const std::string substituir = Cancelamento(p, nullptr).Gera_DadosMsgSubstituirNFSe();
        EXPECT_EQ(cancelar.empty(), Em(p, {proNenhum, proABRASFv1, proABRASFv2, proSiam}));
        EXPECT_EQ(substituir.empty(), p == proNenhum);
        // The SMARAPD request carries the moment it is written.
        if (!cancelar.empty() && p != proSMARAPD)
        {
            // Compared only when a cancellation exists: proABRASFv1, proABRASFv2 and proSiam give
            // an empty one but a filled substitution, so equality would fail for them.
            EXPECT_EQ(substituir, cancelar);
        }
    }
    // The loop only asks that the text not be empty for a provider without cancellation, so one
    // such case is pinned to its exact content here.
    EXPECT_EQ(Cancelamento(proABRASFv2, nullptr).Gera_DadosMsgSubstituirNFSe(),
              "<Pedido><InfPedidoCancelamento>" + kIdentificacao2 + "</InfPedidoCancelamento></Pedido>");
}

// The generation request of each form: the RPS as they are, inside a one-RPS batch, or after the family's header.
TEST(TNFSeG, GeracaoDeCadaFamilia)
{
    // A placeholder for the RPS, short enough to be recognised inside the expected bodies. It has
    // to come through unescaped.
    const std::string rps = "<Rps>R</Rps>";
    const CasoCancelamento casos[] = {
        {"IPM: o RPS como esta", proIPM, nullptr, rps},
        {"ABRASF 2 de provedor: o RPS", proGiss, nullptr, rps},
        {"WebISS: lote de um RPS", proWebISS,
         [](TNFSeG &g) {
             // This provider wraps the RPS in a batch, so it needs a batch number and a count as
             // well. No attribute is expected on LoteRps, as no identifier name is set.
             g.NumeroLote = "3";
             g.QtdeNotas = 1;
         },
         "<LoteRps><NumeroLote>3</NumeroLote><Cnpj>11222333000181</Cnpj><InscricaoMunicipal>123456"
         "</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps><ListaRps><Rps>R</Rps></ListaRps></LoteRps>"},
        {"Agili: a unidade gestora", proAgili, [](TNFSeG &g) { g.SetCNPJPrefeitura("99.888.777/0001-66"); },
         "<UnidadeGestora>99888777000166</UnidadeGestora>" + rps},
        {"SP: o cabecalho", proSP, nullptr,
         "<Cabecalho xmlns=\"\"><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente></Cabecalho>" + rps},
        {"EL: nada", proEL, nullptr, ""},
        {"Ginfes: sem geracao", proGINFES, nullptr, ""},
        {"ABRASF 2 nacional: sem geracao", proABRASFv2, nullptr, ""},
    };
    for (const CasoCancelamento &c : casos)
    {
        TNFSeG g = Cancelamento(c.provedor, c.preparar);
        // Set after the preparation, so it replaces any Notas that a row might set. The rows that
        // expect an empty string thus show that the provider gives no request even with an RPS at
        // hand.
        g.Notas = rps;
        EXPECT_EQ(g.Gera_DadosMsgGerarNFSe(), c.esperado) << c.nome;
    }
}
// The batch send of each form: the issuer, the batch's count and the RPS in the family's own header.
TEST(TNFSeG, EnvioDeLoteDeCadaFamilia)
{
    const std::string cnpj = "<Cnpj>11222333000181</Cnpj>", im = "<InscricaoMunicipal>123456</InscricaoMunicipal>";
    // The end shared by the ABRASF batches. It closes LoteRps, so a row that uses it must open
    // that element itself.
    const std::string fim = "<QuantidadeRps>1</QuantidadeRps><ListaRps><Rps>R</Rps></ListaRps></LoteRps>";
    // Asks for an identifier and a data version. Providers treat them differently: Giss writes
    // Id="lote7" and then versao, ISSJoinville and Coplan write versao and then Id="7", and Agili
    // 2.00 writes neither.
    const auto v2 = [](TNFSeG &g) {
        g.Identificador = "Id";
        g.VersaoDados = "2.04";
    };
    // Sigep sends all three, the key as chavePrivada, in a block ahead of the batch.
    // AssessorPublico uses the user and the password, and the key k does not show up in its text.
    const auto credenciais = [](TNFSeG &g) {
        g.UserWeb = "u";
        g.SenhaWeb = "s";
        g.ChaveAcessoPrefeitura = "k";
    };
    // The AssessorPublico batch states the month and year in which it is written; just those two
    // parts of this moment go into its expected text.
    const TDateTime agora = Now();
    const CasoCancelamento casos[] = {
        {"Equiplano: a entidade da cidade", proEquiplano, [](TNFSeG &g) { g.CodMunicipio = 4102307; },
         "<lote><nrLote>7</nrLote><qtRps>1</qtRps><nrVersaoXml>1</nrVersaoXml><prestador><nrCnpj>11222333000181"
         "</nrCnpj><nrInscricaoMunicipal>123456</nrInscricaoMunicipal><isOptanteSimplesNacional>2"
         "</isOptanteSimplesNacional><idEntidade>23</idEntidade></prestador><listaRps><Rps>R</Rps></listaRps></lote>"},
        {"Equiplano: optante do Simples", proEquiplano,
         [](TNFSeG &g) {
             // Two things change against the row above: this city gives entity 136 in place of 23,
             // and the Simples option gives 1, where leaving it unset gives 2.
             g.CodMunicipio = 4127700;
             g.OptanteSimples = snSim;
         },
         "<lote><nrLote>7</nrLote><qtRps>1</qtRps><nrVersaoXml>1</nrVersaoXml><prestador><nrCnpj>11222333000181"
         "</nrCnpj><nrInscricaoMunicipal>123456</nrInscricaoMunicipal><isOptanteSimplesNacional>1"
         "</isOptanteSimplesNacional><idEntidade>136</idEntidade></prestador><listaRps><Rps>R</Rps></listaRps>"
         "</lote>"},
        {"Agili 1.00: unidade gestora, chave digital e versao, com os prefixos", proAgili,
         [](TNFSeG &g) {
             // UnidadeGestora goes without a prefix, LoteRps and Versao take a:, and what lies
             // inside the batch takes b:. That includes ChaveDigital, which has a: in the query by
             // RPS. The RPS itself is inserted as given, without a prefix.
             g.SetCNPJPrefeitura("99.888.777/0001-66");
             g.ChaveAcessoPrefeitura = "K9";
             g.Prefixo3 = "a:";
             g.Prefixo4 = "b:";
         },
         "<UnidadeGestora>99888777000166</UnidadeGestora><a:LoteRps><b:NumeroLote>7</b:NumeroLote>"
         "<b:IdentificacaoPrestador><b:ChaveDigital>K9</b:ChaveDigital><b:CpfCnpj><b:Cnpj>11222333000181</b:Cnpj>"
         "</b:CpfCnpj><b:InscricaoMunicipal>123456</b:InscricaoMunicipal></b:IdentificacaoPrestador>"
         "<b:QuantidadeRps>1</b:QuantidadeRps><b:ListaRps><Rps>R</Rps></b:ListaRps></a:LoteRps><a:Versao>1.00"
         "</a:Versao>"},
        {"Agili 2.00: so o lote", proAgiliv2, v2,
         "<LoteRps><NumeroLote>7</NumeroLote><CpfCnpj>" + cnpj + "</CpfCnpj>" + im + fim},
        {"NFSeBrasil: o codigo da cidade no lote", proNFSeBrasil,
         [](TNFSeG &g) {
             // The batch's attributes come in the order codMunicipio, versao, Id, and the Id is
             // the bare number 7. Their order matters here because the comparison is of text.
             g.Identificador = "Id";
             g.VersaoDados = "1.00";
         },
         "<LoteRps codMunicipio=\"5103403\" versao=\"1.00\" Id=\"7\"><NumeroLote>7</NumeroLote>" + cnpj + im + fim},
        {"Giss: o prestador em grupo", proGiss, v2,
         "<LoteRps Id=\"lote7\" versao=\"2.04\"><NumeroLote>7</NumeroLote><Prestador><CpfCnpj>" + cnpj + "</CpfCnpj>" +
             im + "</Prestador>" + fim},
        {"ISSJoinville: versao primeiro, prestador sem inscricao", proISSJoinville, v2,
         "<LoteRps versao=\"2.04\" Id=\"7\"><NumeroLote>7</NumeroLote><Prestador><CpfCnpj>" + cnpj +
             "</CpfCnpj></Prestador>" + fim},
        {"Coplan: versao primeiro", proCoplan, v2,
         "<LoteRps versao=\"2.04\" Id=\"7\"><NumeroLote>7</NumeroLote><Prestador><CpfCnpj>" + cnpj + "</CpfCnpj>" + im +
             "</Prestador>" + fim},
        {"Sigep: as credenciais antes do lote", proSigep, credenciais,
         "<credenciais><usuario>u</usuario><senha>s</senha><chavePrivada>k</chavePrivada></credenciais><LoteRps>"
         "<NumeroLote>7</NumeroLote><Prestador><CpfCnpj>" +
             cnpj + "</CpfCnpj>" + im + "</Prestador>" + fim},
        {"ISSNet 1.00: CpfCnpj em grupo", proISSNET, nullptr,
         "<LoteRps><NumeroLote>7</NumeroLote><CpfCnpj>" + cnpj + "</CpfCnpj>" + im + fim},
        {"Betha sem inscricao: nenhuma", proBetha, [](TNFSeG &g) { g.IM.clear(); },
         "<LoteRps><NumeroLote>7</NumeroLote>" + cnpj + fim},
        {"Ginfes sem inscricao: vazia", proGINFES, [](TNFSeG &g) { g.IM.clear(); },
         "<LoteRps><NumeroLote>7</NumeroLote>" + cnpj + "<InscricaoMunicipal></InscricaoMunicipal>" + fim, true},
        {"Elotech: o lote ABRASF", proElotech, nullptr, "<LoteRps><NumeroLote>7</NumeroLote>" + cnpj + im + fim},
        {"EgoverneISS: o lote ABRASF", proEgoverneISS, nullptr,
         "<LoteRps><NumeroLote>7</NumeroLote>" + cnpj + im + fim},
        {"WebFisco: o lote ABRASF", proWebFisco, nullptr, "<LoteRps><NumeroLote>7</NumeroLote>" + cnpj + im + fim},
        {"Lencois 1.10: CpfCnpj em grupo, sem Prestador", proLencois, nullptr,
         "<LoteRps><NumeroLote>7</NumeroLote><CpfCnpj>" + cnpj + "</CpfCnpj>" + im + fim},
        {"AssessorPublico: o lote como texto", proAssessorPublico, credenciais,
         "<Nfse.Execute xmlns=\"nfse\"><Operacao>1</Operacao><Usuario>u</Usuario><Senha>s</Senha><Webxml>"
         "&lt;NFSE&gt;&lt;IDENTIFICACAO&gt;&lt;MESCOMP&gt;" +
             FormatDateTime("mm", agora) + "&lt;/MESCOMP&gt;&lt;ANOCOMP&gt;" + FormatDateTime("yyyy", agora) +
             "&lt;/ANOCOMP&gt;&lt;INSCRICAO&gt;123456&lt;/INSCRICAO&gt;&lt;VERSAO&gt;1&lt;/VERSAO&gt;"
             "&lt;/IDENTIFICACAO&gt;&lt;NOTAS&gt;&lt;Rps&gt;R&lt;/Rps&gt;&lt;/NOTAS&gt;&lt;/NFSE&gt;</Webxml>"
             "</Nfse.Execute>",
         true},
        {"Nenhum: nada", proNenhum, nullptr, ""},
    };
    for (const CasoCancelamento &c : casos)
    {
        TNFSeG g = Cancelamento(c.provedor, c.preparar);
        // Assigned after the preparation, so these values hold for the whole table and a row
        // cannot change the batch number, the count, the XML version or the RPS.
        g.NumeroLote = "7";
        g.QtdeNotas = 1;
        // Expected as nrVersaoXml by Equiplano and as VERSAO by AssessorPublico; it is separate
        // from VersaoDados, which fills the versao attribute.
        g.VersaoXML = "1";
        g.Notas = "<Rps>R</Rps>";
        EXPECT_EQ(g.Gera_DadosMsgEnviarLote(), c.esperado) << c.nome;
        // Read after the request is built. It tells apart two ways of treating a missing
        // registration: Betha omits the element and raises nothing, while Ginfes writes it empty
        // and raises an alert.
        EXPECT_EQ(g.PossuiAlertas, c.alertas) << c.nome;
    }
}
} // namespace
