// pnfsNFSeG.cpp - the ABRASF request bodies.
#include "fiscal/nfse/webservices/pnfsNFSeG.h"

#include <cctype>
#include <cstdlib>

#include "base/ZOVaUtil.h"

std::string TNFSeG::OnlyDigits(const std::string &v)
{
    std::string r;
    // The cast matters: std::isdigit has undefined behaviour for negative values, and an accented
    // byte can be negative where char is signed. Text without digits gives an empty string; "2.04"
    // gives "204".
    for (char c : v)
        if (std::isdigit(static_cast<unsigned char>(c)))
            r += c;
    return r;
}

// Has to run before a body is written, because it empties the writer's text; otherwise the new
// request would be appended to the previous one. The order inside counts too: IdLote is settled
// first, since FaIdentificador copies it into an attribute.
void TNFSeG::PreparaAtributos()
{
    const TEscolhasProvedor &e = EscolhasDoProvedor(Provedor);
    // FaVersao stays empty when there is no version or when the provider's row wants none on the
    // batch, so callers can concatenate it without a test. The row also chooses the case of the
    // attribute name, which XML treats as significant.
    FaVersao = VersaoDados.empty() || e.LoteSemVersao
                   ? std::string()
                   : TGerador::Atributo(e.VersaoMaiuscula ? "Versao" : "versao", VersaoDados);
    FaNameSpace.clear();
    // The batch id is an XML ID for most families: it may not start with a digit.
    switch (EscolhasDoProvedor(Provedor).IdLote)
    {
    // With batch number 7, the forms give "Lote" + CNPJ + registration + "7", "lote7", "Lote_7_" +
    // CNPJ, or plain "7".
    case TFormaIdLote::LoteCnpjIM: IdLote = "Lote" + FCNPJ + IM + NumeroLote; break;
    case TFormaIdLote::lote: IdLote = "lote" + NumeroLote; break;
    case TFormaIdLote::LoteNumeroCnpj: IdLote = "Lote_" + NumeroLote + "_" + FCNPJ; break;
    case TFormaIdLote::Numero: IdLote = NumeroLote; break;
    }
    // A choice of one city's service, not of the provider: Manaus' Abaco.
    if (e.CidadeIdLoteL != 0 && CodMunicipio == e.CidadeIdLoteL)
        IdLote = "L" + NumeroLote;
    // An empty Identificador means the provider takes no id attribute, so both strings become
    // empty and the tags they are joined to stay bare.
    FaIdentificador = Identificador.empty() ? std::string() : TGerador::Atributo(Identificador, IdLote);
    FaIdentificadorCanc = Identificador.empty() ? std::string() : TGerador::Atributo(Identificador, IdCanc);
    Gerador.ArquivoFormatoXML.clear();
}

// Writes under the prefix the caller has set. Without the group the value is labelled Cnpj
// whatever its length; with the group the length decides: 14 characters give Cnpj, 11 or fewer
// give Cpf, and an empty value therefore ends up as an empty Cpf.
void TNFSeG::GerarCpfCnpj(const std::string &valor, bool comGrupo)
{
    if (!comGrupo)
    {
        Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, valor);
        return;
    }
    Gerador.wGrupo("CpfCnpj");
    // Only the length is tested, so the value must arrive without punctuation: a CPF written with
    // dots and a dash has 14 characters and would be taken for a CNPJ.
    if (valor.size() > 11)
        Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, valor);
    else
        Gerador.wCampo(tcStr, "#1", "Cpf", 11, 11, 1, valor);
    Gerador.wGrupo("/CpfCnpj");
}

// The issuer of the ABRASF queries, in the forms the provider's row names; the company name and the credentials
// only where the query asks for them.
bool TNFSeG::CpfCnpjDaConsultaEmGrupo(bool porRps) const
{
    const TEscolhasProvedor &e = EscolhasDoProvedor(Provedor);
    // A version other than 1.00 is enough for the group. In 1.00 the bare Cnpj is the default, and
    // the provider's row can ask for the group in sending, in all its queries, or only in the
    // query by RPS, which is why the caller passes porRps.
    return VersaoNFSe != ve100 || e.Envio == TCorpoEnvio::CpfCnpjEmGrupo || e.Consultas.CpfCnpjEmGrupo ||
           (porRps && e.Consultas.RpsCpfCnpjEmGrupo);
}

// The attributes go only on the opening tag, as the closing one is the bare name. The group's own
// tags use Prefixo3 and its children Prefixo4, so the prefix is switched twice; on return it is
// Prefixo3 again, the level at which the query's next element belongs.
void TNFSeG::GerarPrestador(const std::string &atributos, bool comRazaoSocial, bool comSenha, bool porRps)
{
    const TEscolhasProvedor &e = EscolhasDoProvedor(Provedor);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("Prestador" + atributos);
    Gerador.Prefixo = Prefixo4;
    GerarCpfCnpj(FCNPJ, CpfCnpjDaConsultaEmGrupo(porRps));
    if (comRazaoSocial && e.Consultas.PrestadorComRazaoSocial)
        Gerador.wCampo(tcStr, "#1", "RazaoSocial", 1, 115, 1, RazaoSocial);
    // Providers marked SemIMVazia get no InscricaoMunicipal element when the registration is
    // empty; for the others the field is still handed to the writer, empty or not.
    if (!(e.Envio == TCorpoEnvio::SemIMVazia && IM.empty()))
        Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
    // Two conditions must hold: the query asks for credentials and the provider's row accepts
    // them. The situation query passes false, so it goes without them even for a provider that
    // takes them elsewhere.
    if (comSenha && e.Consultas.PrestadorComSenha)
    {
        Gerador.wCampo(tcStr, "#3", "Senha", 6, 10, 1, SenhaWeb);
        Gerador.wCampo(tcStr, "#4", "FraseSecreta", 6, 20, 1, FraseSecreta);
    }
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/Prestador");
}

// Last step of a body. PossuiAlertas is updated even when vazio is true, so a request the provider
// does not offer returns an empty string but still reports the alerts raised while it was built.
// An empty result is how callers learn that there is nothing to send.
std::string TNFSeG::Terminar(bool vazio)
{
    PossuiAlertas = Gerador.ListaDeAlertas.Count() > 0;
    return vazio ? std::string() : Gerador.ArquivoFormatoXML;
}

// The layouts with a body of their own are tested first and return at once; what remains is sorted
// by the Envio column of the provider's row. A new layout must be placed before that switch, or
// its batch falls into the national form.
std::string TNFSeG::Gera_DadosMsgEnviarLote()
{
    PreparaAtributos();
    if (Layout() == loSP)
        return Gera_CabecalhoSP(true);
    if (Layout() == loSMARAPD || Layout() == loIPM || Layout() == loGiap)
    {
        // These layouts need no batch envelope at this point: the documents in Notas are the whole
        // body.
        Gerador.wTexto(Notas);
        return Terminar(false);
    }
    if (Layout() == loCONAM)
        return Gera_LoteCONAM();
    if (Layout() == loInfisc)
    {
        Gerador.Prefixo.clear();
        // The version attribute belongs to the opening tag only, so the group is closed further
        // down by its bare name.
        Gerador.wGrupo("envioLote versao=\"1.0\"");
        Gerador.wCampo(tcStr, "#1", "CNPJ", 1, 14, 1, FCNPJ);
        Gerador.wCampo(tcStr, "#2", "dhTrans", 1, 19, 1, FormatDateTime("yyyy-mm-dd hh:nn:ss", Now()));
        Gerador.wTexto(Notas);
        Gerador.wGrupo("/envioLote");
        return Terminar(false);
    }
    if (DSF())
    {
        // The lambda adds the fields peculiar to the send between the common header fields and the
        // closing tag. CabecalhoDSF runs it before returning, so capturing this is enough. Its ids
        // start at "#4" because the common part uses "#1" to "#3".
        CabecalhoDSF([this] {
            Gerador.wCampo(tcStr, "#4", "RazaoSocialRemetente", 1, 14, 1, RazaoSocial);
            Gerador.wCampo(tcStr, "#5", "transacao", 1, 14, 1, std::string(Transacao ? "true" : "false"));
            Gerador.wCampo(tcDat, "#6", "dtInicio", 1, 10, 1, DataInicial);
            Gerador.wCampo(tcDat, "#7", "dtFim", 1, 10, 1, DataFinal);
            Gerador.wCampo(tcInt, "#8", "QtdRPS", 1, 14, 1, QtdeNotas);
            Gerador.wCampo(tcDe2, "#9", "ValorTotalServicos", 1, 14, 1, ValorTotalServicos);
            Gerador.wCampo(tcDe2, "#10", "ValorTotalDeducoes", 1, 14, 1, ValorTotalDeducoes);
            Gerador.wCampo(tcStr, "#11", "Versao", 1, 5, 1, VersaoXML);
            Gerador.wCampo(tcStr, "#12", "MetodoEnvio", 1, 2, 1, std::string("WS"));
        });
        // FaIdentificador is joined directly to the tag name, so the attribute text has to bring
        // its own leading space. This fragment is written by hand and bypasses Gerador.Prefixo.
        Gerador.wTexto("<Lote" + FaIdentificador + ">" + Notas + "</Lote>");
        return Terminar(false);
    }
    if (Layout() == loGoverna)
    {
        // The service strips each RPS of the LoteRps its writer puts around it: the batch has one header.
        CabecalhoGoverna("LoteRps");
        Gerador.wTexto(Notas);
        // CabecalhoGoverna opened the group under Prefixo4 but left Prefixo3 active for the
        // fields. Without this switch back, the closing tag would not match the opening one when
        // the two prefixes differ.
        Gerador.Prefixo = Prefixo4;
        Gerador.wGrupo("/LoteRps");
        return Terminar(false);
    }
    if (Layout() == loEL)
    {
        // The fifteen zeros in front guarantee that the text has at least 15 characters, so the
        // substr below cannot start out of range. RPS "123" of series "A" gives "00000000000123A".
        // When number and series exceed 15 characters, the rightmost ones are kept. The result
        // replaces the IdLote chosen by PreparaAtributos.
        const std::string id = std::string(15, '0') + OnlyDigits(NumeroRps) + SerieRps;
        IdLote = id.substr(id.size() - 15);
        // Its schema qualifies every element: the batch's own go under the prefix its namespace is declared with.
        Gerador.Prefixo = Prefixo3;
        Gerador.wGrupo("LoteRps" + NameSpaceDad);
        Gerador.wCampo(tcStr, "#1", "Id", 13, 32, 1, IdLote);
        Gerador.wCampo(tcStr, "#2", "NumeroLote", 1, 14, 1, NumeroLote);
        Gerador.wCampo(tcInt, "#3", "QuantidadeRps", 1, 2, 1, QtdeNotas);
        Gerador.wGrupo("IdentificacaoPrestador");
        Gerador.wCampo(tcStr, "#4", "CpfCnpj", 11, 14, 1, FCNPJ);
        // The indicator follows the length of the document: "2" for 14 characters, "1" for
        // everything else, an empty value included.
        Gerador.wCampo(tcStr, "#5", "IndicacaoCpfCnpj", 1, 1, 1, std::string(FCNPJ.size() == 14 ? "2" : "1"));
        Gerador.wCampo(tcStr, "#6", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.wGrupo("/IdentificacaoPrestador");
        // ListaRps() is not used because it writes the list under Prefixo4, while this batch keeps
        // all its own elements under Prefixo3.
        Gerador.wTexto("<" + Prefixo3 + "ListaRps>" + Notas + "</" + Prefixo3 + "ListaRps>");
        Gerador.wGrupo("/LoteRps");
        return Terminar(false);
    }
    // The default branch passes the Envio value on, because several values are small variations of
    // the national body that LoteABRASF handles itself: a group, an attribute order, an omitted
    // field.
    switch (EscolhasDoProvedor(Provedor).Envio)
    {
    case TCorpoEnvio::Equiplano: LoteEquiplano(); break;
    case TCorpoEnvio::Agili: LoteAgili(); break;
    case TCorpoEnvio::NFSeBrasil:
        // The attributes are handed over already joined, in the order in which they must appear:
        // city code, version, id.
        LoteCnpj(TGerador::Atributo("codMunicipio", std::to_string(CodMunicipio)) + FaVersao + FaIdentificador);
        break;
    case TCorpoEnvio::AssessorPublico: LoteAssessorPublico(); break;
    default: LoteABRASF(EscolhasDoProvedor(Provedor).Envio); break;
    }
    // For proNenhum the body is still built, so alerts and IdLote are updated, but the caller gets
    // an empty string.
    return Terminar(Provedor == proNenhum);
}

// Writes the list tags and the documents as one finished text. The prefix is therefore spelled out
// in both tags, and the documents in Notas must already carry their own.
void TNFSeG::ListaRps()
{
    Gerador.wTexto("<" + Prefixo4 + "ListaRps>" + Notas + "</" + Prefixo4 + "ListaRps>");
}

// Gives the credentials as a separate string by letting Credenciais write into the shared text,
// copying what was added from inicio onward, and cutting the text back to its former size. A body
// in progress is left as it was, but Gerador.Prefixo stays at Prefixo4 and alerts raised meanwhile
// remain.
std::string TNFSeG::GrupoCredenciais()
{
    const size_t inicio = Gerador.ArquivoFormatoXML.size();
    Credenciais();
    std::string r = Gerador.ArquivoFormatoXML.substr(inicio);
    Gerador.ArquivoFormatoXML.resize(inicio);
    return r;
}

// Leaves Prefixo4 active, so code that follows must choose its prefix again. LoteABRASF does so
// before opening LoteRps.
void TNFSeG::Credenciais()
{
    Gerador.Prefixo = Prefixo4;
    Gerador.wGrupo("credenciais");
    Gerador.wCampo(tcStr, "#1", "usuario", 1, 15, 1, UserWeb);
    Gerador.wCampo(tcStr, "#2", "senha", 1, 5, 1, SenhaWeb);
    Gerador.wCampo(tcStr, "#3", "chavePrivada", 1, 1, 1, ChaveAcessoPrefeitura);
    Gerador.wGrupo("/credenciais");
}

bool TNFSeG::PrestadorEmGrupo() const
{
    // "2.01", "2.02", "202": the version's digits after the 2.0 decide; a file without version keeps 2.04's form.
    const std::string d = OnlyDigits(VersaoDados);
    // Only 2.00, 2.01 and 2.02 give false. "2.02" becomes "202", whose third digit is below '3';
    // "2.04" becomes "204" and gives true. An empty version, or one with fewer than three digits,
    // also gives true. The size test comes first so that the indexes are valid.
    return !(d.size() >= 3 && d[0] == '2' && d[1] == '0' && d[2] < '3');
}

// Three forms of issuer are possible: loose fields in the batch for versions other than 2.00, the
// same fields always with the CpfCnpj group for 2.00 to 2.02, and a Prestador group from 2.03 on.
// VersaoNFSe selects the family, and PrestadorEmGrupo then looks at VersaoDados for the finer
// step.
void TNFSeG::LoteABRASF(TCorpoEnvio forma)
{
    // The credentials are a sibling that precedes the batch, so they must be written before
    // LoteRps is opened.
    if (forma == TCorpoEnvio::Sigep)
        Credenciais();
    // The order of attributes has no meaning in XML itself, but it changes the text sent; these
    // two forms put the version ahead of the id, and they do not add FaNameSpace.
    const bool versaoPrimeiro = forma == TCorpoEnvio::VersaoPrimeiro || forma == TCorpoEnvio::ISSJoinville;
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("LoteRps" +
                   (versaoPrimeiro ? FaVersao + FaIdentificador : FaIdentificador + FaVersao + FaNameSpace));
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    if (VersaoNFSe != ve200)
    {
        // In 1.00 the issuer is a bare Cnpj unless the form asks for the group; the other versions
        // that reach this branch always have the group.
        GerarCpfCnpj(FCNPJ, VersaoNFSe != ve100 || forma == TCorpoEnvio::CpfCnpjEmGrupo);
        if (!(forma == TCorpoEnvio::SemIMVazia && IM.empty()))
            Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    }
    else if (!PrestadorEmGrupo() && forma != TCorpoEnvio::ISSJoinville)
    {
        // The 2.00-2.02 schemas (tcLoteRps) have the issuer's CpfCnpj and InscricaoMunicipal in the batch itself.
        GerarCpfCnpj(FCNPJ, true);
        if (!(forma == TCorpoEnvio::SemIMVazia && IM.empty()))
            Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    }
    else
    {
        // From 2.03 on the issuer is a Prestador group (tcIdentificacaoPessoaEmpresa of the 2.04 schema).
        Gerador.wGrupo("Prestador");
        GerarCpfCnpj(FCNPJ, true);
        // ISSJoinville gets the Prestador group whatever its 2.0x version, but without the
        // registration.
        if (forma != TCorpoEnvio::ISSJoinville)
            Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.wGrupo("/Prestador");
    }
    Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 4, 1, QtdeNotas);
    ListaRps();
    // LoteRps was opened under Prefixo3 while its children used Prefixo4, so the prefix must
    // return before the closing tag.
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/LoteRps");
}

// Works without prefixes throughout. The issuer group is written here instead of through
// PrestadorEquiplano because the batch uses other element names, nrCnpj in place of cnpj for
// instance, and also states the Simples Nacional option.
void TNFSeG::LoteEquiplano()
{
    Gerador.Prefixo.clear();
    Gerador.wGrupo("lote");
    Gerador.wCampo(tcStr, "#1", "nrLote", 1, 15, 1, NumeroLote);
    Gerador.wCampo(tcInt, "#2", "qtRps", 1, 14, 1, QtdeNotas);
    Gerador.wCampo(tcStr, "#3", "nrVersaoXml", 1, 5, 1, VersaoXML);
    Gerador.wGrupo("prestador");
    Gerador.wCampo(tcStr, "#4", "nrCnpj", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#5", "nrInscricaoMunicipal", 1, 15, 1, IM);
    Gerador.wCampo(tcStr, "#6", "isOptanteSimplesNacional", 1, 14, 1, SimNaoToStr(OptanteSimples));
    // A city that is not in the table yields an empty idEntidade; the field is still passed to the
    // writer.
    Gerador.wCampo(tcStr, "#7", "idEntidade", 1, 3, 1, CodCidadeToIdEntidade(CodMunicipio));
    Gerador.wGrupo("/prestador");
    Gerador.wTexto("<listaRps>" + Notas + "</listaRps>");
    Gerador.wGrupo("/lote");
}

// UnidadeGestora and Versao frame the batch as siblings of LoteRps, not children: one is written
// before the group opens, the other after it closes.
void TNFSeG::LoteAgili()
{
    // 1.00 names the city's managing unit and the issuer's digital key, and closes with the layout's version.
    const bool v1 = VersaoNFSe == ve100;
    if (v1)
    {
        Gerador.Prefixo.clear();
        Gerador.wCampo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
    }
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("LoteRps");
    // PrestadorAgili writes under whatever prefix is active, so Prefixo4 has to be set before the
    // call for the issuer to match the other children of the batch.
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#2", "NumeroLote", 1, 15, 1, NumeroLote);
    PrestadorAgili(v1);
    Gerador.wCampo(tcInt, "#5", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps();
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/LoteRps");
    if (v1)
        Gerador.wCampo(tcStr, "#6", "Versao", 4, 4, 1, std::string("1.00"));
}

// The one-batch form with the issuer's Cnpj unwrapped (NFSeBrasil's send, WebISS's and BHISS's generation).
void TNFSeG::LoteCnpj(const std::string &atributos)
{
    // No version test is made here: the issuer is always a bare Cnpj followed by the registration.
    // The caller decides the attributes and their order, and the text must start with a space
    // because it is joined to the tag name.
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("LoteRps" + atributos);
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    Gerador.wCampo(tcStr, "#2", "Cnpj", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 2, 1, QtdeNotas);
    ListaRps();
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/LoteRps");
}

void TNFSeG::LoteAssessorPublico()
{
    // The period is the month of sending; the RPS go in as written, the issuer's data escaped.
    const TDateTime agora = Now();
    ChamadaAssessorPublico("1", "<NFSE><IDENTIFICACAO><MESCOMP>" + FormatDateTime("mm", agora) + "</MESCOMP><ANOCOMP>" +
                                    FormatDateTime("yyyy", agora) + "</ANOCOMP><INSCRICAO>" + EscaparTexto(IM) +
                                    "</INSCRICAO><VERSAO>" + EscaparTexto(VersaoXML) +
                                    "</VERSAO></IDENTIFICACAO><NOTAS>" + Notas + "</NOTAS></NFSE>");
}

// Opens Cabecalho and leaves it open, so that each caller can append its own fields; the caller
// must then write "/Cabecalho". It also clears the prefix, which the fields that follow rely on.
void TNFSeG::AbrirCabecalhoSP()
{
    Gerador.Prefixo.clear();
    // The attribute is built from VersaoDados directly instead of taking FaVersao, so the row's
    // choices about case or about leaving the version out of the batch do not affect this header.
    const std::string versao = VersaoDados.empty() ? std::string() : TGerador::Atributo("Versao", VersaoDados);
    // The empty xmlns takes the element and its unprefixed children out of the default namespace
    // declared by the enclosing request, as XML namespaces define it.
    Gerador.wGrupo("Cabecalho" + versao + " xmlns=\"\"");
    Gerador.wGrupo("CPFCNPJRemetente");
    Gerador.wCampoCNPJCPF("#1", "#2", FCNPJ);
    Gerador.wGrupo("/CPFCNPJRemetente");
}

// Shared start of the short requests that name the issuer and one key, such as a protocol or a
// note number. The prefix stays cleared afterwards, so further fields written by the caller are
// unprefixed siblings, and they continue the ids at "#3".
void TNFSeG::PrestadorECampo(const char *prestador, int minimo, const char *campo, int maximo, const std::string &valor)
{
    Gerador.Prefixo.clear();
    Gerador.wCampo(tcStr, "#1", prestador, int16_t(minimo), 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", campo, 1, int16_t(maximo), 1, valor);
}

// The SP queries of one document: the bare header, then the document's key.
std::string TNFSeG::DetalheSP(const std::string &chave, const std::function<void()> &campos)
{
    // The name in chave is used for both the opening and the closing tag, so it must be a bare
    // name without attributes. The callback adds the number, and the series if there is one, after
    // InscricaoPrestador and before the key closes.
    AbrirCabecalhoSP();
    Gerador.wGrupo("/Cabecalho");
    Gerador.wGrupo("Detalhe xmlns=\"\"");
    Gerador.wGrupo(chave);
    Gerador.wCampo(tcStr, "#3", "InscricaoPrestador", 1, 11, 1, IM);
    campos();
    Gerador.wGrupo("/" + chave);
    Gerador.wGrupo("/Detalhe");
    return Terminar(false);
}

// Writes the fields common to the DSF requests, then lets the callback add the rest before the
// header is closed. The callback must append to Gerador only and leave no group open, or the
// closing tag below would end the wrong element.
void TNFSeG::CabecalhoDSF(const std::function<void()> &campos)
{
    Gerador.Prefixo.clear();
    Gerador.wGrupo("Cabecalho");
    if (EscolhasDoProvedor(Provedor).Servicos.TokenEnvio)
        Gerador.wCampo(tcStr, "#1", "TokenEnvio", 32, 32, 1, ChaveAcessoPrefeitura);
    // The service identifies the city by another code than CodMunicipio, so the value is
    // translated before it is written.
    Gerador.wCampo(tcStr, "#2", "CodCidade", 4, 4, 1, CodCidadeToCodSiafi(CodMunicipio));
    Gerador.wCampo(tcStr, "#3", "CPFCNPJRemetente", 11, 14, 1, FCNPJ);
    campos();
    Gerador.wGrupo("/Cabecalho");
}

// The ISSDSF query by RPS and cancellation: the header, then the documents inside the batch.
std::string TNFSeG::LoteDSF(int tamanhoTransacao)
{
    // The parameter sets only the maximum length given to the writer for transacao: 14 in the
    // query by RPS, 5 in the cancellation. Both hold "true" and "false". The cancellation ignores
    // the returned string, since the text is already in the shared writer.
    CabecalhoDSF([this, tamanhoTransacao] {
        Gerador.wCampo(tcStr, "#4", "transacao", 1, int16_t(tamanhoTransacao), 1,
                       std::string(Transacao ? "true" : "false"));
        Gerador.wCampo(tcStr, "#5", "Versao", 1, 5, 1, VersaoXML);
    });
    Gerador.wTexto("<Lote" + FaIdentificador + ">" + Notas + "</Lote>");
    return Terminar(false);
}

// Opens the group under Prefixo4, writes the three fields under Prefixo3 and returns with the
// group still open. The caller adds its content, sets Prefixo4 again and closes the same name.
void TNFSeG::CabecalhoGoverna(const std::string &grupo)
{
    Gerador.Prefixo = Prefixo4;
    Gerador.wGrupo(grupo);
    Gerador.Prefixo = Prefixo3;
    Gerador.wCampo(tcStr, "#1", "CodCadBic", 1, 15, 1, IM);
    // One city has its own file version, "4"; the others use "1".
    Gerador.wCampo(tcStr, "#2", "VrsArq", 1, 1, 1, std::string(CodMunicipio == 3104007 ? "4" : "1"));
    // The access key must have exactly 30 characters except in the query by RPS, where the minimum
    // is lowered to 1.
    Gerador.wCampo(tcStr, "#3", "ChvAcs", grupo == "ConsultaRps" ? 1 : 30, 30, 1, ChaveAcessoPrefeitura);
}

void TNFSeG::ChamadaCONAM(const std::string &grupo)
{
    // The namespace is joined to the name only for the opening tag; grupo itself must stay bare
    // because it is reused for the closing tag.
    Gerador.Prefixo.clear();
    Gerador.wGrupo(grupo + " xmlns=\"NFe\"");
    // Complete elements: the values escaped, the ampersand first.
    Gerador.wTexto("<Protocolo>" + EscaparTexto(Protocolo) + "</Protocolo>");
    Gerador.wGrupo("Login");
    Gerador.wTexto("<CodigoUsuario>" + EscaparTexto(UserWeb) + "</CodigoUsuario><CodigoContribuinte>" +
                   EscaparTexto(SenhaWeb) + "</CodigoContribuinte>");
    Gerador.wGrupo("/Login");
    Gerador.wGrupo("/" + grupo);
}

// Expects PreparaAtributos to have run, as it only appends. In spite of returning after a header,
// it also adds the documents: they follow Cabecalho as siblings, so the result is the complete
// batch.
std::string TNFSeG::Gera_CabecalhoSP(bool SuprimirDecimais)
{
    // Whole amounts go without decimals in this header only.
    Gerador.Opcoes.SuprimirDecimais = SuprimirDecimais;
    AbrirCabecalhoSP();
    Gerador.wCampo(tcStr, "#3", "transacao", 1, 5, 0, std::string(Transacao ? "true" : "false"));
    Gerador.wCampo(tcDat, "#4", "dtInicio", 1, 10, 1, DataInicial);
    Gerador.wCampo(tcDat, "#5", "dtFim", 1, 10, 1, DataFinal);
    Gerador.wCampo(tcInt, "#6", "QtdRPS", 1, 14, 1, QtdeNotas);
    Gerador.wCampo(tcDe2, "#7", "ValorTotalServicos", 1, 15, 1, ValorTotalServicos);
    Gerador.wCampo(tcDe2, "#8", "ValorTotalDeducoes", 1, 15, 1, ValorTotalDeducoes);
    Gerador.wGrupo("/Cabecalho");
    // The writer outlives this request, so the option is switched off before the documents and
    // before later bodies, whose amounts keep their decimals.
    Gerador.Opcoes.SuprimirDecimais = false;
    Gerador.wTexto(Notas);
    return Terminar(false);
}

// Builds login, period, tax regime, the documents in Reg20 and the totals in Reg90. The totals are
// not computed here: the amounts and counts must already be in the fields and agree with the
// documents in Notas.
std::string TNFSeG::Gera_LoteCONAM()
{
    // Must be set before the first amount is written, because the tcDe2 fields below take their
    // decimal separator from this option.
    Gerador.Opcoes.DecimalChar = ',';
    Gerador.Prefixo.clear();
    Gerador.wGrupo("Sdt_processarpsin xmlns=\"NFe\"");
    Gerador.wGrupo("Login");
    // Credentials escaped: an ampersand in a password must reach the provider as itself.
    Gerador.wTexto("<CodigoUsuario>" + EscaparTexto(UserWeb) + "</CodigoUsuario><CodigoContribuinte>" +
                   EscaparTexto(SenhaWeb) + "</CodigoContribuinte>");
    Gerador.wGrupo("/Login");
    Gerador.wGrupo("SDTRPS");
    // Year and month of the batch both come from the start date, so a period that crosses a month
    // end is declared under its first month: 28/03 to 02/04 goes as month 03.
    Gerador.wCampo(tcStr, "#1", "Ano", 1, 4, 0, FormatDateTime("yyyy", DataInicial));
    Gerador.wCampo(tcStr, "#2", "Mes", 1, 2, 0, FormatDateTime("mm", DataInicial));
    Gerador.wCampo(tcStr, "#3", "CPFCNPJ", 1, 14, 0, FCNPJ);
    Gerador.wCampo(tcStr, "#4", "DTIni", 1, 10, 0, FormatDateTime("dd/mm/yyyy", DataInicial));
    Gerador.wCampo(tcStr, "#5", "DTFin", 1, 10, 0, FormatDateTime("dd/mm/yyyy", DataFinal));
    // The value -1 means no type applies, and TipoTrib is then left out. Simples Nacional takes
    // precedence over the exigibility: an exempt issuer who has opted for it gets 4, while the
    // same exemption without the option gets 2.
    int tipo = -1;
    if (OptanteSimples == snSim)
        tipo = 4;
    else
        switch (ExigibilidadeISS)
        {
        case exiExigivel: tipo = 1; break;
        case exiNaoIncidencia:
        case exiIsencao:
        case exiImunidade: tipo = 2; break;
        case exiSuspensaDecisaoJudicial:
        case exiSuspensaProcessoAdministrativo: tipo = 3; break;
        case exiExportacao: tipo = 5; break;
        default: break;
        }
    if (tipo >= 0)
        Gerador.wCampo(tcInt, "#6", "TipoTrib", 1, 1, 0, tipo);
    // The adhesion date and the rate exist only for those who opted for Simples Nacional, the same
    // condition that gives type 4 above.
    if (OptanteSimples == snSim)
    {
        Gerador.wCampo(tcStr, "#7", "DtAdeSN", 1, 10, 0, FormatDateTime("dd/mm/yyyy", DataOptanteSimples));
        Gerador.wCampo(tcDe2, "#8", "AlqIssSN_IP", 1, 6, 0, AliquotaSN);
    }
    Gerador.wCampo(tcStr, "#9", "Versao", 1, 4, 0, std::string("2.00"));
    Gerador.wGrupo("Reg20");
    Gerador.wTexto(Notas);
    Gerador.wGrupo("/Reg20");
    Gerador.wGrupo("Reg90");
    Gerador.wCampo(tcStr, "#10", "QtdRegNormal", 1, 5, 1, std::to_string(QtdeNotas));
    Gerador.wCampo(tcDe2, "#11", "ValorNFS", 1, 16, 1, ValorTotalServicos);
    Gerador.wCampo(tcDe2, "#12", "ValorISS", 1, 16, 1, ValorIss);
    Gerador.wCampo(tcDe2, "#13", "ValorDed", 1, 16, 1, ValorTotalDeducoes);
    Gerador.wCampo(tcDe2, "#14", "ValorIssRetTom", 1, 16, 1, ValorIssRetido);
    Gerador.wCampo(tcDe2, "#15", "ValorTributos", 1, 16, 1, ValorTotalTributos);
    Gerador.wCampo(tcStr, "#16", "QtdReg30", 1, 5, 1, std::to_string(QtdTributos));
    Gerador.wGrupo("/Reg90");
    Gerador.wGrupo("/SDTRPS");
    Gerador.wGrupo("/Sdt_processarpsin");
    return Terminar(false);
}

// Meant for values joined by hand into text for wTexto. Values given to wCampo must not pass
// through here first, because the writer escapes them itself and an ampersand would be escaped
// twice.
std::string TNFSeG::EscaparTexto(const std::string &t)
{
    return TGerador::Escapar(t);
}

std::string TNFSeG::Gera_DadosMsgEnviarSincrono()
{
    // The same body as the batch; the national providers publish no synchronous send of their own.
    const std::string r = Gera_DadosMsgEnviarLote();
    // The check comes after the body is built, so IdLote and PossuiAlertas are refreshed even when
    // the provider has no synchronous send and the result is empty.
    return EscolhasDoProvedor(Provedor).Servicos.EnviaSincrono ? r : std::string();
}

// The column Geracao of the provider's row chooses the body, independently of Layout(). Whether
// the text is returned is a separate choice, GeraNFSe, so a row needs both to be filled in for a
// request to come out.
std::string TNFSeG::Gera_DadosMsgGerarNFSe()
{
    PreparaAtributos();
    const TEscolhasProvedor &e = EscolhasDoProvedor(Provedor);
    switch (e.Geracao)
    {
    case TCorpoGeracao::Notas: Gerador.wTexto(Notas); break;
    case TCorpoGeracao::Nenhum: break;
    // Here the id goes before the version, while NFSeBrasil's batch gives the same helper the
    // opposite order.
    case TCorpoGeracao::LoteRps: LoteCnpj(FaIdentificador + FaVersao); break;
    case TCorpoGeracao::Agili:
        Gerador.Prefixo.clear();
        Gerador.wCampo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
        Gerador.wTexto(Notas);
        break;
    case TCorpoGeracao::SP:
        AbrirCabecalhoSP();
        Gerador.wGrupo("/Cabecalho");
        Gerador.wTexto(Notas);
        break;
    case TCorpoGeracao::Sigep:
        Credenciais();
        Gerador.wTexto(Notas);
        break;
    }
    return Terminar(!e.GeraNFSe);
}

// Layouts with their own query return first; then ConsultaDeLote gets its chance, and only if it
// declines is the national body written. The empty result covers providers whose row has no
// SituacaoLote, even when a body was built for them.
std::string TNFSeG::Gera_DadosMsgConsSitLote()
{
    PreparaAtributos();
    if (Layout() == loEL)
    {
        PrestadorECampo("identificacaoPrestador", 11, "numeroProtocolo", 50, Protocolo);
        return Terminar(false);
    }
    if (Layout() == loInfisc)
    {
        // The protocol, not the batch number, is sent as cLote.
        PrestadorECampo("CNPJ", 14, "cLote", 15, Protocolo);
        return Terminar(false);
    }
    if (Layout() == loCONAM)
    {
        ChamadaCONAM("Sdt_consultaprotocoloin");
        return Terminar(false);
    }
    if (Layout() == loSP)
    {
        AbrirCabecalhoSP();
        Gerador.wCampo(tcStr, "#3", "NumeroLote", 1, 14, 1, NumeroLote);
        Gerador.wCampo(tcStr, "#4", "InscricaoPrestador", 1, 15, 1, IM);
        Gerador.wGrupo("/Cabecalho");
        return Terminar(false);
    }
    const TEscolhasConsultas &c = EscolhasDoProvedor(Provedor).Consultas;
    // The call both tests and writes: when it returns true the query is already in the writer, so
    // nothing may be added afterwards.
    if (!ConsultaDeLote())
    {
        // Every other provider asks as the national model does, whatever the layout of its other requests.
        GerarPrestador(AtributosDoPrestadorConsultado(), false, false);
        Gerador.Prefixo = Prefixo3;
        Gerador.wCampo(tcStr, "#3", "Protocolo", 1, 50, 1, Protocolo);
    }
    return Terminar(Provedor == proNenhum || !c.SituacaoLote);
}

// The issuer's group of a query signed by it names itself "Ass_" + CNPJ + registration; another takes the
// query's namespace attributes.
std::string TNFSeG::AtributosDoPrestadorConsultado() const
{
    // Both parts are needed, since without an attribute name there is nowhere to put the id. The
    // value must match the reference used when the query is signed, so a change to its form
    // affects the signature as well.
    if (EscolhasDoProvedor(Provedor).Consultas.PrestadorAssinado && !Identificador.empty())
        return TGerador::Atributo(Identificador, "Ass_" + FCNPJ + IM);
    return FaNameSpace;
}

// The batch and situation queries of Equiplano, AssessorPublico and the protocol-only form; false for any other,
// which asks by the national model's body.
bool TNFSeG::ConsultaDeLote()
{
    if (Layout() == loEquiplano)
    {
        // This call leaves the prefix empty, which is what nrLoteRps on the next line needs.
        PrestadorEquiplano();
        Gerador.wCampo(tcStr, "#4", "nrLoteRps", 1, 14, 1, NumeroLote);
        return true;
    }
    if (Layout() == loAssessorPublico)
    {
        ChamadaAssessorPublico("3", "<NFSE><IDENTIFICACAO><INSCRICAO>" + EscaparTexto(IM) + "</INSCRICAO><LOTE>" +
                                        EscaparTexto(NumeroLote) + "</LOTE></IDENTIFICACAO></NFSE>");
        return true;
    }
    if (EscolhasDoProvedor(Provedor).Consultas.SoProtocolo)
    {
        // The protocol comes from the provider's reply: escaped, it cannot open an element of its own.
        Gerador.wTexto(EscaparTexto(Protocolo));
        return true;
    }
    return false;
}

// Most branches call PreparaAtributos for themselves, because the EL branch delegates to
// Gera_DadosMsgConsSitLote, which prepares on its own. A branch added here must do the same before
// it writes, or the previous request's text stays in front.
std::string TNFSeG::Gera_DadosMsgConsLote()
{
    if (DSF())
    {
        PreparaAtributos();
        CabecalhoDSF([this] {
            Gerador.wCampo(tcStr, "#4", "Versao", 1, 5, 1, VersaoXML);
            // The tag remains NumeroLote in both cases; for providers with LotePeloProtocolo it
            // carries the protocol instead of the batch number.
            Gerador.wCampo(tcStr, "#5", "NumeroLote", 1, 14, 1,
                           EscolhasDoProvedor(Provedor).Servicos.LotePeloProtocolo ? Protocolo : NumeroLote);
        });
        return Terminar(false);
    }
    if (Layout() == loSP)
    {
        PreparaAtributos();
        AbrirCabecalhoSP();
        Gerador.wCampo(tcStr, "#3", "NumeroLote", 1, 14, 1, NumeroLote);
        Gerador.wGrupo("/Cabecalho");
        return Terminar(false);
    }
    if (Layout() == loCONAM)
    {
        PreparaAtributos();
        ChamadaCONAM("Sdt_consultanotasprotocoloin");
        return Terminar(false);
    }
    if (Layout() == loSMARAPD)
    {
        PreparaAtributos();
        Gerador.wTexto("<recibo><codrecibo>" + EscaparTexto(Protocolo) + "</codrecibo></recibo>");
        return Terminar(false);
    }
    if (Layout() == loIPM)
    {
        PreparaAtributos();
        Gerador.Prefixo.clear();
        Gerador.wGrupo("nfse");
        Gerador.wGrupo("pesquisa");
        // The search goes by the authenticity code alone, filled with the protocol. The other
        // three criteria are sent as empty fields, hence their minimum length of 0.
        Gerador.wCampo(tcStr, "#1", "codigo_autenticidade", 1, 16, 0, Protocolo);
        Gerador.wCampo(tcStr, "#2", "numero", 0, 9, 1, std::string());
        Gerador.wCampo(tcStr, "#3", "serie", 0, 1, 1, std::string());
        Gerador.wCampo(tcStr, "#4", "cadastro", 0, 9, 1, std::string());
        Gerador.wGrupo("/pesquisa");
        Gerador.wGrupo("/nfse");
        return Terminar(false);
    }
    // EL asks for the batch as it asks for its situation; Infisc has no batch query.
    if (Layout() == loInfisc)
    {
        PreparaAtributos();
        // Finishing with true gives the caller an empty string, which signals that the query does
        // not exist for this layout.
        return Terminar(true);
    }
    if (Layout() == loEL)
        return Gera_DadosMsgConsSitLote();
    PreparaAtributos();
    if (Layout() == loAgili)
    {
        Gerador.Prefixo.clear();
        PrestadorAgili(true);
        Gerador.wCampo(tcStr, "#4", "Protocolo", 1, 50, 1, Protocolo);
        VersaoAgili();
        return Terminar(false);
    }
    if (!ConsultaDeLote())
    {
        // Unlike the situation query, this one passes true for company name and credentials; the
        // provider's row still decides whether they are written.
        GerarPrestador(FaNameSpace, true, true);
        Gerador.Prefixo = Prefixo3;
        Gerador.wCampo(tcStr, "#3", "Protocolo", 1, 50, 1, Protocolo);
    }
    return Terminar(Provedor == proNenhum);
}

// Closes the Agili queries, so it is called after their last field. It uses the prefix active at
// that moment and writes nothing for versions other than 1.00.
void TNFSeG::VersaoAgili()
{
    if (VersaoNFSe == ve100)
        Gerador.wCampo(tcStr, "#9", "Versao", 4, 4, 1, std::string("1.00"));
}

// In versions other than 1.00 it returns before touching the prefix, so callers cannot count on it
// being cleared and set their own afterwards.
void TNFSeG::UnidadeGestoraAgili()
{
    if (VersaoNFSe != ve100)
        return;
    Gerador.Prefixo.clear();
    Gerador.wCampo(tcStr, "#1", "UnidadeGestora", 14, 14, 1, FCNPJPrefeitura);
}

// The issuer and the RPS key take a different shape in each layout. The special layouts return
// early, then the providers without this query are turned away, and the remainder use the national
// body.
std::string TNFSeG::Gera_DadosMsgConsNFSeRPS()
{
    PreparaAtributos();
    if (DSF())
    {
        return LoteDSF(14);
    }
    if (Layout() == loEL)
    {
        PrestadorECampo("identificacaoPrestador", 11, "identificacaoRps", 15, NumeroRps);
        return Terminar(false);
    }
    if (Layout() == loGoverna)
    {
        CabecalhoGoverna("ConsultaRps");
        // The inner group is opened under Prefixo4 and its fields use Prefixo3, the same
        // alternation as in CabecalhoGoverna. Both groups are then closed under Prefixo4, the
        // inner one first.
        Gerador.Prefixo = Prefixo4;
        Gerador.wGrupo("InfConsultaRPS");
        Gerador.Prefixo = Prefixo3;
        Gerador.wCampo(tcStr, "#4", "NumRPS", 1, 10, 1, NumeroRps);
        Gerador.wCampo(tcStr, "#5", "CodVer", 1, 10, 1, CodVerificacaoRPS);
        Gerador.Prefixo = Prefixo4;
        Gerador.wGrupo("/InfConsultaRPS");
        Gerador.wGrupo("/ConsultaRps");
        return Terminar(false);
    }
    if (Layout() == loSP)
    {
        return DetalheSP("ChaveRPS", [this] {
            Gerador.wCampo(tcStr, "#4", "SerieRPS", 1, 2, 1, SerieRps);
            Gerador.wCampo(tcStr, "#5", "NumeroRPS", 1, 12, 1, NumeroRps);
        });
    }
    if (Layout() == loGiap)
    {
        Gerador.Prefixo.clear();
        Gerador.wGrupo("consulta");
        Gerador.wCampo(tcStr, "#1", "inscricaoMunicipal", 1, 11, 1, IM);
        Gerador.wCampo(tcStr, "#2", "codigoVerificacao", 1, 2, 1, CodVerificacaoRPS);
        Gerador.wGrupo("/consulta");
        return Terminar(false);
    }
    if (Layout() == loEquiplano)
    {
        // In this query the RPS comes before the issuer, so PrestadorEquiplano is called only once
        // the rps group is closed.
        Gerador.Prefixo.clear();
        Gerador.wGrupo("rps");
        Gerador.wCampo(tcStr, "#1", "nrRps", 1, 15, 1, NumeroRps);
        Gerador.wCampo(tcStr, "#2", "nrEmissorRps", 1, 1, 1, std::string("1"));
        Gerador.wGrupo("/rps");
        PrestadorEquiplano();
        return Terminar(false);
    }
    if (Layout() == loAgili)
    {
        UnidadeGestoraAgili();
        Gerador.Prefixo = Prefixo3;
        Gerador.wGrupo("IdentificacaoRps" + FaNameSpace);
        Gerador.Prefixo = Prefixo4;
        Gerador.wCampo(tcStr, "#2", "Numero", 1, 15, 1, NumeroRps);
        Gerador.wCampo(tcStr, "#3", "Serie", 1, 5, 1, SerieRps);
        // Agili codes the RPS types as negative numbers.
        bool ok = false;
        // The text in TipoRps is first turned into the enumeration, then into Agili's own code: a
        // plain RPS gives "-2", a joint invoice "-4", a coupon "-5". If the conversion reports
        // failure through ok, or the type is another one, the code is empty.
        const TnfseTipoRPS tipo = StrToTipoRPS(ok, TipoRps);
        const char *codigo = !ok                     ? ""
                             : tipo == trRPS         ? "-2"
                             : tipo == trNFConjugada ? "-4"
                             : tipo == trCupom       ? "-5"
                                                     : "";
        Gerador.wCampo(tcStr, "#4", "Tipo", 1, 1, 1, std::string(codigo));
        Gerador.Prefixo = Prefixo3;
        Gerador.wGrupo("/IdentificacaoRps");
        Gerador.wGrupo("IdentificacaoPrestador");
        Gerador.wCampo(tcStr, "#5", "ChaveDigital", 1, 32, 1, ChaveAcessoPrefeitura);
        Gerador.Prefixo = Prefixo4;
        GerarCpfCnpj(FCNPJ, true);
        Gerador.wCampo(tcStr, "#6", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.Prefixo = Prefixo3;
        Gerador.wGrupo("/IdentificacaoPrestador");
        VersaoAgili();
        return Terminar(false);
    }
    // Infisc has no query by RPS; every other provider asks as the national model does.
    if (Layout() == loInfisc || Provedor == proNenhum || !EscolhasDoProvedor(Provedor).Consultas.PorRps)
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("IdentificacaoRps" + FaNameSpace);
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, NumeroRps);
    // Some providers identify the RPS by number alone; series and type are then omitted altogether
    // instead of being sent empty.
    if (!EscolhasDoProvedor(Provedor).Consultas.RpsSoNumero)
    {
        Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, SerieRps);
        Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRps);
    }
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/IdentificacaoRps");
    // The last argument marks this as the query by RPS, which is what lets RpsCpfCnpjEmGrupo
    // influence the issuer's form in 1.00.
    GerarPrestador(FaNameSpace, true, true, true);
    return Terminar(false);
}

// Queries by note number, by period, or by the parties, depending on what the layout accepts and
// which fields are filled. The special layouts return early; the national body at the end adds
// each filter only when its data are present.
std::string TNFSeG::Gera_DadosMsgConsNFSe()
{
    PreparaAtributos();
    if (DSF())
    {
        CabecalhoDSF([this] {
            Gerador.wCampo(tcStr, "#4", "InscricaoMunicipalPrestador", 1, 15, 1, IM);
            Gerador.wCampo(tcDat, "#5", "dtInicio", 10, 10, 1, DataInicial);
            Gerador.wCampo(tcDat, "#6", "dtFim", 10, 10, 1, DataFinal);
            // NotaInicial is dropped for the providers that do not accept it; the ids of the other
            // fields do not shift.
            if (!EscolhasDoProvedor(Provedor).Servicos.SemNotaInicial)
                Gerador.wCampo(tcStr, "#7", "NotaInicial", 1, 15, 1, NumeroNFSe);
            Gerador.wCampo(tcStr, "#8", "Versao", 1, 5, 1, VersaoXML);
        });
        return Terminar(false);
    }
    if (Layout() == loEL)
    {
        // Writes the first two fields and clears the prefix, so the dates and parties that follow
        // are numbered from "#3" and stay unprefixed.
        PrestadorECampo("identificacaoPrestador", 11, "numeroNfse", 15, NumeroNFSe);
        Gerador.wCampo(tcDat, "#3", "dataInicial", 10, 10, 1, DataInicial);
        Gerador.wCampo(tcDat, "#4", "dataFinal", 10, 10, 1, DataFinal);
        Gerador.wCampo(tcStr, "#5", "identificacaoTomador", 11, 14, 1, FCNPJTomador);
        Gerador.wCampo(tcStr, "#6", "identificacaoItermediarioServico", 11, 14, 1, FCNPJInter);
        return Terminar(false);
    }
    if (Layout() == loInfisc)
    {
        PrestadorECampo("CNPJ", 14, "notaInicial", 15, NumeroNFSe);
        // The same number is used as start and end, which narrows the range to one note.
        Gerador.wCampo(tcStr, "#3", "notaFinal", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcDat, "#4", "emissaoInicial", 1, 15, 0, DataInicial);
        Gerador.wCampo(tcDat, "#5", "emissaoFinal", 1, 15, 0, DataFinal);
        Gerador.wCampo(tcStr, "#6", "serieNotaFiscal", 1, 15, 0, SerieNFSe);
        return Terminar(false);
    }
    if (Layout() == loGoverna)
    {
        Gerador.Prefixo = Prefixo3;
        Gerador.wCampo(tcStr, "#1", "CodCadBic", 1, 15, 1, IMTomador);
        Gerador.wCampo(tcStr, "#2", "ChvAcs", 1, 15, 1, SerieNFSe);
        Gerador.wCampo(tcStr, "#3", "NumNot", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcStr, "#4", "CodVer", 1, 15, 1, NomeInter);
        return Terminar(false);
    }
    if (Layout() == loSP)
    {
        // By period: the issuer and the dates in the header, page by page; else the one note by its key.
        if (EscolhasDoProvedor(Provedor).Servicos.ConsultaPorPeriodo && DataInicial.fValue > 0 && DataFinal.fValue > 0)
        {
            AbrirCabecalhoSP();
            Gerador.wGrupo("CPFCNPJ");
            Gerador.wCampoCNPJCPF("#3", "#4", FCNPJ);
            Gerador.wGrupo("/CPFCNPJ");
            Gerador.wCampo(tcStr, "#5", "Inscricao", 1, 11, 0, IM);
            Gerador.wCampo(tcDat, "#6", "dtInicio", 10, 10, 1, DataInicial);
            Gerador.wCampo(tcDat, "#7", "dtFim", 10, 10, 1, DataFinal);
            // Pages count from 1, so an unset or negative Pagina asks for the first one; 3 stays
            // 3.
            Gerador.wCampo(tcInt, "#8", "NumeroPagina", 1, 6, 1, Pagina > 0 ? Pagina : 1);
            Gerador.wGrupo("/Cabecalho");
            return Terminar(false);
        }
        return DetalheSP("ChaveNFe", [this] { Gerador.wCampo(tcStr, "#4", "NumeroNFe", 1, 12, 1, NumeroNFSe); });
    }
    if (Layout() == loAgili)
    {
        UnidadeGestoraAgili();
        Gerador.Prefixo.clear();
        PrestadorAgili(true);
        Gerador.wCampo(tcStr, "#4", "NumeroNfseInicial", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcStr, "#5", "NumeroNfseFinal", 1, 15, 1, NumeroNFSe);
        VersaoAgili();
        return Terminar(false);
    }
    if (Layout() == loWebFisco)
    {
        Gerador.Prefixo.clear();
        // The type attribute is passed with each field. It uses the xsi and xsd prefixes, which
        // have to be declared by the envelope around this body.
        const std::string_view tipo = "xsi:type=\"xsd:string\"";
        InteiroWebFisco("#1", "usuario", UserWeb, tipo);
        InteiroWebFisco("#2", "pass", SenhaWeb, tipo);
        Gerador.wCampo(tcStr, "#3", "prf", 1, 18, 1, FCNPJPrefeitura, {}, true, tipo);
        Gerador.wCampo(tcStr, "#4", "usr", 1, 18, 1, FCNPJ, {}, true, tipo);
        Gerador.wCampo(tcStr, "#5", "ctr", 1, 8, 1, NumeroNFSe, {}, true, tipo);
        Gerador.wCampo(tcStr, "#6", "tipo", 1, 8, 1, CodigoCanc, {}, true, tipo);
        return Terminar(false);
    }
    // Equiplano has no query of NFS-e; every other provider asks as the national model does.
    if (Layout() == loEquiplano || Provedor == proNenhum || !EscolhasDoProvedor(Provedor).Consultas.PorNFSe)
        return Terminar(true);
    const TEscolhasConsultas &c = EscolhasDoProvedor(Provedor).Consultas;
    // After the call the issuer group is closed, so the filters below are its siblings and go
    // under Prefixo3.
    GerarPrestador(AtributosDoPrestadorConsultado(), false, true);
    Gerador.Prefixo = Prefixo3;
    // Providers with Faixa receive even a single note as a range: note 25 goes as initial 25 and
    // final 25. The others receive it as NumeroNfse. With no number, neither is written.
    if (!NumeroNFSe.empty() && c.Faixa)
    {
        Gerador.wGrupo("Faixa");
        Gerador.wCampo(tcStr, "#1", "NumeroNfseInicial", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcStr, "#1", "NumeroNfseFinal", 1, 15, 1, NumeroNFSe);
        Gerador.wGrupo("/Faixa");
    }
    else if (!NumeroNFSe.empty())
        Gerador.wCampo(tcStr, "#1", "NumeroNfse", 1, 15, 1, NumeroNFSe);
    // Both dates are required; with only one of them filled the period is left out, as it is for
    // providers marked SemPeriodo.
    if (DataInicial.fValue > 0 && DataFinal.fValue > 0 && !c.SemPeriodo)
    {
        Gerador.wGrupo("PeriodoEmissao");
        Gerador.wCampo(tcDat, "#2", "DataInicial", 10, 10, 1, DataInicial);
        Gerador.wCampo(tcDat, "#3", "DataFinal", 10, 10, 1, DataFinal);
        Gerador.wGrupo("/PeriodoEmissao");
    }
    // One of the two data is enough to open the group. If only the registration is known, the
    // empty document goes through GerarCpfCnpj as an empty Cpf.
    if (!FCNPJTomador.empty() || !IMTomador.empty())
    {
        Gerador.wGrupo("Tomador" + FaNameSpace);
        Gerador.Prefixo = Prefixo4;
        GerarCpfCnpj(FCNPJTomador, true);
        Gerador.wCampo(tcStr, "#4", "InscricaoMunicipal", 1, 15, 1, IMTomador);
        Gerador.Prefixo = Prefixo3;
        Gerador.wGrupo("/Tomador");
    }
    // Unlike Tomador, this group needs both the name and the document; with one missing it is
    // omitted.
    if (!NomeInter.empty() && !FCNPJInter.empty())
    {
        Gerador.wGrupo("IntermediarioServico" + FaNameSpace);
        Gerador.Prefixo = Prefixo4;
        Gerador.wCampo(tcStr, "#5", "RazaoSocial", 1, 115, 1, NomeInter);
        GerarCpfCnpj(FCNPJInter, CpfCnpjDaConsultaEmGrupo(false));
        Gerador.wCampo(tcStr, "#6", "InscricaoMunicipal", 1, 15, 1, IMInter);
        Gerador.Prefixo = Prefixo3;
        Gerador.wGrupo("/IntermediarioServico");
    }
    if (c.Pagina)
        Gerador.wCampo(tcInt, "#7", "Pagina", 1, 6, 1, Pagina);
    return Terminar(false);
}

// WebFisco's user and password are numbers: one that is no number is written as it stands, with an alert, never as
// 0.
void TNFSeG::InteiroWebFisco(std::string_view id, std::string_view tag, const std::string &valor, std::string_view tipo)
{
    const std::string t = Trim(valor);
    // Nine digits is the limit that keeps std::stoi in range, since 999999999 fits in a 32-bit int
    // while some ten-digit numbers do not and would throw. Trimming happens first, so " 42 " is
    // sent as 42. An empty value fails the test and takes the text path with its alert.
    if (!t.empty() && t.size() <= 9 && StrIsNumber(t))
        return Gerador.wCampo(tcInt, id, tag, 1, 6, 1, std::stoi(t), {}, true, tipo);
    Gerador.wCampo(tcStr, id, tag, 1, 6, 1, valor, {}, true, tipo);
    Gerador.wAlerta(id, tag, tag, "Conteúdo não numérico [" + valor + "]");
}

std::string TNFSeG::Gera_DadosMsgCancelarNFSe()
{
    // Differs from the substitution only in the column that says whether the provider offers the
    // service; the body is the same.
    return CorpoCancelamento(EscolhasDoProvedor(Provedor).CancelaNFSe);
}

// The substitution carries the provider's cancellation request, also where the provider has no cancellation
// service of its own (the national models).
std::string TNFSeG::Gera_DadosMsgSubstituirNFSe()
{
    return CorpoCancelamento(EscolhasDoProvedor(Provedor).SubstituiNFSe);
}

// Writes the content of the cancellation request; CorpoCancelamento has already opened the
// envelope as text and will close it. The note's identification comes first, then the code and the
// reason.
void TNFSeG::CancelamentoABRASF(const TEscolhasProvedor &e)
{
    const bool sigep = e.MotivoCancelamento == TMotivoCancelamento::Sigep;
    Gerador.Prefixo = Prefixo4;
    Gerador.wGrupo("IdentificacaoNfse");
    Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, NumeroNFSe);
    GerarCpfCnpj(FCNPJ, VersaoNFSe != ve100 || e.CancelamentoCpfCnpjEmGrupo);
    if (!(e.CancelamentoSemIMVazia && IM.empty()))
        Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
    // Sigep identifies the note by its verification code where the others give the municipality.
    if (sigep)
        Gerador.wCampo(tcStr, "#3", "codigoVerificacao", 1, 9, 1, CodVerificacaoRPS);
    else
        Gerador.wCampo(tcInt, "#3", "CodigoMunicipio", 1, 7, 1, CodMunicipio);
    if (e.Moldura.CancelamentoComVerificacao)
    {
        // The request itself has no Id (it is signed whole): the note's identification carries one, of the
        // common form.
        Gerador.wCampo(tcStr, "#3", "CodigoVerificacao", 1, 255, 1, CodVerificacaoRPS);
        Gerador.wCampo(tcStr, "#3", "Id", 1, 255, 1, "pedidoCancelamento_" + FCNPJ + IM + NumeroNFSe);
    }
    Gerador.wGrupo("/IdentificacaoNfse");
    // Sigep's cancellation codes have exactly two characters, those of the other providers exactly
    // one.
    Gerador.wCampo(tcStr, "#4", "CodigoCancelamento", sigep ? 2 : 1, sigep ? 2 : 1, 1, CodigoCanc);
    // The providers disagree on the name and limits of the reason, and for Sigep the minimum is 15
    // characters. With Nenhum the reason held in MotivoCanc is not sent.
    switch (e.MotivoCancelamento)
    {
    case TMotivoCancelamento::MotivoCancelamentoNfse:
        Gerador.wCampo(tcStr, "#5", "MotivoCancelamentoNfse", 1, 255, 0, MotivoCanc);
        break;
    case TMotivoCancelamento::MotivoCancelamento:
        Gerador.wCampo(tcStr, "#5", "MotivoCancelamento", 1, 255, 1, MotivoCanc);
        break;
    case TMotivoCancelamento::Sigep:
        Gerador.wCampo(tcStr, "#5", "DescricaoCancelamento", 15, 200, 0, MotivoCanc);
        break;
    case TMotivoCancelamento::Nenhum: break;
    }
}

// The issuer of the Agili requests: in 1.00 inside IdentificacaoPrestador, with its digital key.
void TNFSeG::PrestadorAgili(bool v1)
{
    // The document and the registration are written in both forms; v1 adds the surrounding group
    // and the key. The prefix is the caller's, and opening and closing use the same one because
    // nothing in between changes it.
    if (v1)
    {
        Gerador.wGrupo("IdentificacaoPrestador");
        Gerador.wCampo(tcStr, "#2", "ChaveDigital", 1, 32, 1, ChaveAcessoPrefeitura);
    }
    GerarCpfCnpj(FCNPJ, true);
    Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    if (v1)
        Gerador.wGrupo("/IdentificacaoPrestador");
}

void TNFSeG::CancelamentoAgili()
{
    const bool v1 = VersaoNFSe == ve100;
    Gerador.Prefixo = Prefixo4;
    Gerador.wGrupo("IdentificacaoNfse");
    Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, NumeroNFSe);
    // The issuer sits inside the note's identification here, so the group may be closed only after
    // this call.
    PrestadorAgili(v1);
    Gerador.wGrupo("/IdentificacaoNfse");
    Gerador.wCampo(tcStr, "#4", "CodigoCancelamento", 1, 1, 1, CodigoCanc);
    if (v1)
    {
        Gerador.wCampo(tcStr, "#5", "JustificativaCancelamento", 1, 255, 1, MotivoCanc);
        Gerador.wCampo(tcStr, "#6", "Versao", 4, 4, 1, std::string("1.00"));
    }
}

// Clears the prefix and does not restore it; the callers go on with unprefixed fields numbered
// from "#4".
void TNFSeG::PrestadorEquiplano()
{
    Gerador.Prefixo.clear();
    Gerador.wGrupo("prestador");
    Gerador.wCampo(tcStr, "#1", "nrInscricaoMunicipal", 1, 15, 1, IM);
    Gerador.wCampo(tcStr, "#2", "cnpj", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#3", "idEntidade", 1, 3, 1, CodCidadeToIdEntidade(CodMunicipio));
    Gerador.wGrupo("/prestador");
}

std::string TNFSeG::CodCidadeToIdEntidade(int CodCidade)
{
    // The Equiplano entity of each city it serves.
    static constexpr std::pair<int, const char *> kEntidades[] = {
        {4102307, "23"},  {4104501, "50"}, {4104659, "141"}, {4107207, "68"},  {4107736, "140"}, {4108403, "35"},
        {4109807, "332"}, {4113304, "53"}, {4119608, "104"}, {4120606, "28"},  {4122008, "19"},  {4123501, "54"},
        {4125209, "163"}, {4126306, "61"}, {4127106, "260"}, {4127700, "136"},
    };
    // A linear search over a short table: 4106902 is absent and returns an empty string, 4113304
    // returns "53". A newly served city needs its own entry, as there is no fallback.
    for (const auto &[cidade, entidade] : kEntidades)
        if (cidade == CodCidade)
            return entidade;
    return {};
}

// Builds a cancellation in three steps: open the envelope, write the provider's body, close the
// envelope. Envelope and body are separate columns of the row, so they can be combined freely. The
// flag oferecido only decides whether the text is returned; the body and its alerts are produced
// regardless.
std::string TNFSeG::CorpoCancelamento(bool oferecido)
{
    PreparaAtributos();
    const TEscolhasProvedor &e = EscolhasDoProvedor(Provedor);
    // The id attribute goes on InfPedidoCancelamento unless the provider wants it inside the
    // note's identification, where CancelamentoABRASF writes it; having both would put two ids in
    // one request.
    const std::string inf =
        "InfPedidoCancelamento" + (e.Moldura.CancelamentoComVerificacao ? std::string() : FaIdentificadorCanc);
    // The opening tags are written as raw text, so the writer does not track them. The switch at
    // the end must close exactly what is opened here, in reverse order, and a new value needs a
    // branch in both.
    switch (e.EnvoltorioCancelamento)
    {
    case TEnvoltorioCancelamento::Nenhum: break;
    case TEnvoltorioCancelamento::Pedido: Gerador.wTexto("<" + Prefixo3 + "Pedido><" + Prefixo4 + inf + ">"); break;
    case TEnvoltorioCancelamento::PedidoComNameSpace:
        Gerador.wTexto("<" + Prefixo3 + "Pedido" + NameSpaceDad + "><" + Prefixo4 + inf + ">");
        break;
    case TEnvoltorioCancelamento::PedidoTecnos:
        Gerador.wTexto("<" + Prefixo3 + "Pedido><" + Prefixo4 + inf + " xmlns=\"http://www.abrasf.org.br/nfse.xsd\">");
        break;
    case TEnvoltorioCancelamento::SoPedido: Gerador.wTexto("<" + Prefixo3 + "Pedido>"); break;
    case TEnvoltorioCancelamento::PedidoCancelamento: Gerador.wTexto("<" + Prefixo3 + "PedidoCancelamento>"); break;
    }
    switch (e.Cancelamento)
    {
    case TCorpoCancelamento::ABRASF: CancelamentoABRASF(e); break;
    case TCorpoCancelamento::GINFES:
        // Only the fields inside Prestador carry Prefixo4. The prefix is cleared again before the
        // closing tag so that it matches the opening one, and NumeroNfse then stays unprefixed
        // too.
        Gerador.Prefixo.clear();
        Gerador.wGrupo("Prestador");
        Gerador.Prefixo = Prefixo4;
        Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, FCNPJ);
        Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.Prefixo.clear();
        Gerador.wGrupo("/Prestador");
        Gerador.wCampo(tcStr, "#3", "NumeroNfse", 1, 15, 1, NumeroNFSe);
        break;
    // The returned string is dropped on purpose: LoteDSF has already appended to the shared text,
    // which the Terminar at the end of this method returns.
    case TCorpoCancelamento::ISSDSF: LoteDSF(5); break;
    case TCorpoCancelamento::Equiplano:
        PrestadorEquiplano();
        Gerador.wCampo(tcStr, "#4", "nrNfse", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcStr, "#5", "dsMotivoCancelamento", 1, 255, 1, MotivoCanc);
        break;
    case TCorpoCancelamento::IssCuritiba:
        Gerador.Prefixo.clear();
        Gerador.wGrupo("InfPedidoCancelamento");
        Gerador.wGrupo("IdentificacaoNfse");
        Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, FCNPJ);
        Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.wCampo(tcStr, "#3", "Numero", 1, 15, 1, NumeroNFSe);
        Gerador.wGrupo("/IdentificacaoNfse");
        Gerador.wGrupo("/InfPedidoCancelamento");
        break;
    case TCorpoCancelamento::Agili: CancelamentoAgili(); break;
    case TCorpoCancelamento::EL: PrestadorECampo("identificacaoPrestador", 11, "numeroNfse", 15, NumeroNFSe); break;
    case TCorpoCancelamento::EgoverneISS:
        // This body has a fixed prefix of its own and ignores Prefixo3 and Prefixo4, so the
        // envelope must declare "rgm".
        Gerador.Prefixo = "rgm:";
        Gerador.wCampo(tcStr, "#1", "ChaveAutenticacao", 1, 36, 1, ChaveAcessoPrefeitura);
        Gerador.wCampo(tcStr, "#2", "Homologacao", 4, 5, 1, std::string(Transacao ? "true" : "false"));
        Gerador.wCampo(tcStr, "#3", "NumeroNota", 1, 15, 1, NumeroNFSe);
        break;
    case TCorpoCancelamento::Infisc:
        Gerador.Prefixo.clear();
        Gerador.wCampo(tcStr, "#1", "CNPJ", 14, 14, 1, FCNPJ);
        Gerador.wTexto(Notas);
        break;
    // The content is a bare value without an element around it, taken from NumeroRps, so it has to
    // be escaped here.
    case TCorpoCancelamento::NFSeBrasil: Gerador.wTexto(EscaparTexto(NumeroRps)); break;
    case TCorpoCancelamento::CONAM: CancelamentoCONAM(); break;
    case TCorpoCancelamento::Governa:
        // Opens LoteCancelamento and leaves it open with Prefixo3 active, which is why Prefixo4 is
        // set again before the closing tag.
        CabecalhoGoverna("LoteCancelamento");
        Gerador.wTexto(Notas);
        Gerador.Prefixo = Prefixo4;
        Gerador.wGrupo("/LoteCancelamento");
        break;
    case TCorpoCancelamento::SP:
        AbrirCabecalhoSP();
        Gerador.wCampo(tcStr, "#3", "transacao", 1, 5, 0, std::string(Transacao ? "true" : "false"));
        Gerador.wGrupo("/Cabecalho");
        Gerador.wGrupo("Detalhe xmlns=\"\"");
        Gerador.wGrupo("ChaveNFe");
        // The key is written by hand because the header here also carries transacao, while
        // DetalheSP closes a header without extra fields. The signature goes after the key, still
        // inside Detalhe, and must be in AssinaturaCan beforehand.
        Gerador.wCampo(tcStr, "#4", "InscricaoPrestador", 1, 11, 1, IM);
        Gerador.wCampo(tcStr, "#5", "NumeroNFe", 1, 12, 1, NumeroNFSe);
        Gerador.wGrupo("/ChaveNFe");
        Gerador.wCampo(tcStr, "#6", "AssinaturaCancelamento", 1, 2000, 1, AssinaturaCan);
        Gerador.wGrupo("/Detalhe");
        break;
    case TCorpoCancelamento::SMARAPD:
    {
        // Complete elements: every value escaped, the ampersand first.
        const auto esc = &TNFSeG::EscaparTexto;
        Gerador.Prefixo.clear();
        Gerador.wGrupo("nfd");
        Gerador.wTexto("<inscricaomunicipalemissor>" + esc(IM) + "</inscricaomunicipalemissor><numeronf>" +
                       esc(NumeroNFSe) + "</numeronf><motivocancelamento>" + esc(MotivoCanc) +
                       "</motivocancelamento><datacancelamento>" + FormatDateTime("dd/mm/yyyy", Now()) +
                       "</datacancelamento>");
        Gerador.wGrupo("/nfd");
        break;
    }
    case TCorpoCancelamento::IPM:
        Gerador.Prefixo.clear();
        Gerador.wGrupo("nfse");
        Gerador.wGrupo("nf");
        Gerador.wCampo(tcStr, "#1", "numero", 1, 15, 1, NumeroNFSe);
        Gerador.wCampo(tcStr, "#2", "situacao", 1, 1, 1, std::string("C"));
        Gerador.wCampo(tcStr, "#3", "observacao", 1, 1, 1, MotivoCanc);
        Gerador.wGrupo("/nf");
        Gerador.wGrupo("prestador");
        Gerador.wCampo(tcStr, "#4", "cpfcnpj", 1, 15, 1, FCNPJ);
        Gerador.wCampo(tcInt, "#5", "cidade", 1, 7, 1, CodMunicipio);
        Gerador.wGrupo("/prestador");
        Gerador.wGrupo("/nfse");
        break;
    case TCorpoCancelamento::Giap:
        Gerador.Prefixo.clear();
        Gerador.wGrupo("cancelaNota");
        Gerador.wTexto("<numeroNota>" + EscaparTexto(NumeroNFSe) + "</numeroNota><codigoMotivo>" +
                       EscaparTexto(CodigoCanc) + "</codigoMotivo>");
        Gerador.wGrupo("/cancelaNota");
        break;
    case TCorpoCancelamento::AssessorPublico:
        ChamadaAssessorPublico("2", "<NFSE><IDENTIFICACAO><INSCRICAO>" + EscaparTexto(IM) + "</INSCRICAO><LOTE>" +
                                        EscaparTexto(NumeroLote) + "</LOTE><SEQUENCIA>" + EscaparTexto(NumeroNFSe) +
                                        "</SEQUENCIA></IDENTIFICACAO></NFSE>");
        break;
    case TCorpoCancelamento::WebFisco:
    {
        Gerador.Prefixo.clear();
        const std::string_view tipo = "xsi:type=\"xsd:string\"";
        InteiroWebFisco("#1", "usuario", UserWeb, tipo);
        InteiroWebFisco("#2", "pass", SenhaWeb, tipo);
        Gerador.wCampo(tcStr, "#3", "prf", 1, 18, 1, FCNPJPrefeitura, {}, true, tipo);
        Gerador.wCampo(tcStr, "#4", "usr", 1, 18, 1, FCNPJ, {}, true, tipo);
        Gerador.wCampo(tcStr, "#5", "ctr", 1, 8, 1, NumeroNFSe, {}, true, tipo);
        Gerador.wCampo(tcStr, "#6", "tipo", 1, 8, 1, CodigoCanc, {}, true, tipo);
        Gerador.wCampo(tcStr, "#7", "obs", 1, 100, 1, MotivoCanc, {}, true, tipo);
        break;
    }
    }
    switch (e.EnvoltorioCancelamento)
    {
    // Pedido's three variants differ only in attributes, and closing tags have none, so they share
    // one branch. The inner element is closed before the outer.
    case TEnvoltorioCancelamento::Nenhum: break;
    case TEnvoltorioCancelamento::Pedido:
    case TEnvoltorioCancelamento::PedidoComNameSpace:
    case TEnvoltorioCancelamento::PedidoTecnos:
        Gerador.wTexto("</" + Prefixo4 + "InfPedidoCancelamento></" + Prefixo3 + "Pedido>");
        break;
    case TEnvoltorioCancelamento::SoPedido: Gerador.wTexto("</" + Prefixo3 + "Pedido>"); break;
    case TEnvoltorioCancelamento::PedidoCancelamento: Gerador.wTexto("</" + Prefixo3 + "PedidoCancelamento>"); break;
    }
    return Terminar(!oferecido);
}

// Credentials go through wCampo here, so they are passed unescaped; in the batch of the same
// layout they are joined by hand and need EscaparTexto.
void TNFSeG::CancelamentoCONAM()
{
    Gerador.Prefixo.clear();
    // The batch of this layout leaves the comma as separator in the shared writer, so the point is
    // set explicitly for the cancellation.
    Gerador.Opcoes.DecimalChar = '.';
    Gerador.wGrupo("Sdt_cancelanfe xmlns=\"NFe\"");
    Gerador.wGrupo("Login");
    Gerador.wCampo(tcStr, "#1", "CodigoUsuario", 1, 36, 1, UserWeb);
    Gerador.wCampo(tcStr, "#2", "CodigoContribuinte", 1, 36, 1, SenhaWeb);
    Gerador.wGrupo("/Login");
    Gerador.wGrupo("Nota");
    Gerador.wCampo(tcStr, "#3", "SerieNota", 1, 36, 1, SerieNFSe);
    Gerador.wCampo(tcStr, "#4", "NumeroNota", 1, 36, 1, NumeroNFSe);
    Gerador.wCampo(tcStr, "#5", "SerieRPS", 1, 36, 1, SerieRps);
    Gerador.wCampo(tcStr, "#6", "NumeroRps", 1, 36, 1, NumeroRps);
    // A plain number with "." and only the decimals it needs.
    std::string valor = ValorNota.toText(4);
    // Zeros are removed from the end until another character stops the loop, then a point left
    // alone is dropped: "150.5000" becomes "150.5", and "100.0000" becomes "100." and then "100".
    // The point is what protects the zeros of the whole part, so the text must contain one.
    while (!valor.empty() && valor.back() == '0')
        valor.pop_back();
    if (!valor.empty() && valor.back() == '.')
        valor.pop_back();
    Gerador.wCampo(tcStr, "#7", "ValorNota", 1, 36, 1, valor);
    Gerador.wCampo(tcStr, "#8", "MotivoCancelamento", 1, 36, 1, MotivoCanc);
    Gerador.wCampo(tcStr, "#9", "PodeCancelarGuia", 1, 1, 1, std::string("S"));
    Gerador.wGrupo("/Nota");
    Gerador.wGrupo("/Sdt_cancelanfe");
}

// Wraps one operation in the common call: the callers pass "1" for sending, "2" for cancelling and
// "3" for querying. The inner XML must be complete, with its own values already escaped.
void TNFSeG::ChamadaAssessorPublico(const std::string &operacao, const std::string &interno)
{
    Gerador.Prefixo.clear();
    Gerador.wGrupo("Nfse.Execute xmlns=\"nfse\"");
    Gerador.wCampo(tcStr, "#1", "Operacao", 1, 1, 1, operacao);
    Gerador.wCampo(tcStr, "#2", "Usuario", 1, 1, 1, UserWeb);
    Gerador.wCampo(tcStr, "#3", "Senha", 1, 1, 1, SenhaWeb);
    // The request travels as the text of Webxml: the writer escapes it once more.
    Gerador.wCampo(tcStr, "#4", "Webxml", 1, 1, 1, interno);
    Gerador.wGrupo("/Nfse.Execute");
}

std::string TNFSeG::Gera_DadosMsgAbrirSessao()
{
    PreparaAtributos();
    // Sessions exist only for providers marked AbreSessao. The others get an empty string, and
    // because PreparaAtributos has already run, no earlier body remains in the writer.
    if (!EscolhasDoProvedor(Provedor).Servicos.AbreSessao)
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("autenticarContribuinte");
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "senha", 1, 14, 1, SenhaWeb);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/autenticarContribuinte");
    return Terminar(false);
}

std::string TNFSeG::Gera_DadosMsgFecharSessao()
{
    // Mirrors the opening request: the same column of the row decides whether it exists, and the
    // group uses Prefixo3 with its field under Prefixo4.
    PreparaAtributos();
    if (!EscolhasDoProvedor(Provedor).Servicos.AbreSessao)
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("finalizarSessao");
    Gerador.Prefixo = Prefixo4;
    // The session is identified only by this value, so HashIdent must be filled before the call;
    // the issuer and the password are not repeated.
    Gerador.wCampo(tcStr, "#1", "hashIdentificador", 1, 40, 1, HashIdent);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/finalizarSessao");
    return Terminar(false);
}
