// pnfsNFSeW_ABRASFv2.cpp - the RPS of the ABRASF 2.x layout; what each of its providers writes differently is the
// provider's row (TEscolhasRpsV2).
#include <stdexcept>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// The ABRASF national namespace, which three providers declare on the declaration.
constexpr const char *kNameSpaceABRASF = "http://www.abrasf.org.br/nfse.xsd";

// "dd/mm/yyyy", "yyyy-mm-dd" (a time may follow) or "mm/yyyy": a competence text as a date.
std::optional<TDateTime> DataDoTexto(const std::string &texto)
{
    // The length is tested before any character is indexed, so a short or empty text falls through
    // to "no date". Each accepted shape is recognised by where its separators stand.
    const std::string t = Trim(texto);
    // Reads n characters at pos as a number and gives -1 when the text is too short or the slice
    // is not numeric. That -1 goes straight into the encoders below, which are relied on to refuse
    // it, so a bad part needs no check of its own.
    auto num = [&t](size_t pos, size_t n) {
        const std::string p = t.size() >= pos + n ? t.substr(pos, n) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    std::optional<TDateTime> d;
    // For "2024-03-15" the dashes at 4 and 7 select this branch and give year 2024, month 3, day
    // 15. "15/03/2024" has its slashes at 2 and 5 and is read in reverse order. "03/2024" is
    // exactly seven long and becomes the first day of March.
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-')
        d = TryEncodeDate(num(0, 4), num(5, 2), num(8, 2));
    else if (t.size() >= 10 && t[2] == '/' && t[5] == '/')
        d = TryEncodeDate(num(6, 4), num(3, 2), num(0, 2));
    else if (t.size() == 7 && t[2] == '/')
        d = TryEncodeDate(num(3, 4), num(0, 2), 1);
    if (!d)
        return std::nullopt;
    // "2024-03-15T10:20:30" is 19 long, so hour, minute and second are read at 11, 14 and 17. The
    // day-first form has its time at the same positions, so "15/03/2024 10:20:30" works too. A
    // time that is cut short or cannot be encoded is dropped and the date alone is returned.
    if (t.size() >= 19 && (t[10] == 'T' || t[10] == ' '))
        if (const auto h = TryEncodeTime(num(11, 2), num(14, 2), num(17, 2)))
            return ComposeDateTime(*d, *h);
    return d;
}

// One writer serves every provider of the layout: no provider is tested by name here, only the
// fields of its row. GerarXml is the entry point and the private methods append to the shared
// Gerador, so the order in which they are called is the order of the elements in the XML. A new
// difference between providers belongs in the row, not in a subclass.
class TNFSeW_ABRASFv2 : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_ABRASFv2"; }
    // Built from the digits of the identifier that GerarXml stores, so the name is meaningful only
    // once that identifier is filled in. An identifier "rps12A" gives "12.xml".
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

private:
    std::string Identificacao() const;
    // The attribute's name comes from Identificador and only the value is chosen here, so a change
    // of that setting reaches every identifier this class writes.
    std::string AtributoId(const std::string &valor) const { return TGerador::Atributo(Identificador, valor); }
    void GerarXML_ABRASF_v2();
    void GerarIdentificacaoRPS();
    void GerarRPSSubstituido();
    void GerarCompetencia();
    void GerarPrestador();
    void GerarTomador();
    void GerarEnderecoTomador();
    void GerarEnderecoExterior();
    void GerarIntermediarioServico();
    void GerarConstrucaoCivil();
    void GerarFlags();
    void GerarServicoValores();
    void GerarListaServicos();
    void GerarValoresServico();
    // A competence text written as a date: one that is no date is an alert, never a stop.
    void CompetenciaComoData(TpcnTipoCampo tipo, int tamanho, int ocorrencias);
    // Looked up from Provedor on each call and returned by reference. The methods keep that
    // reference while they write, so the row must outlive the call that fetched it.
    const TEscolhasRpsV2 &Row() const { return EscolhasDoProvedor(Provedor).RpsV2; }
};

// Settles the namespace attribute first, then the identifier and the number options, and only then
// writes the body, which reads all of them. The document is written through to its closing tag
// even when a field raised an alert; the result comes from SemAlertas at the end.
bool TNFSeW_ABRASFv2::GerarXml()
{
    Iniciar();
    const TEscolhasRpsV2 &row = Row();
    // The RPS takes the namespace of the batch it goes into: the sending schema's name joins it only where the
    // provider's namespace ends in "/", as the batch's does.
    if (row.NameSpaceDoServico)
        DefTipos = URL.ends_with("/") ? ServicoEnviar : std::string();
    // A slash is put between URL and schema name when the URL brings none. With NameSpaceDoServico
    // on and no final slash, DefTipos was just emptied, so the namespace stays the bare URL. With
    // it off, DefTipos keeps the value it already had and gains the slash here.
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    const std::string p4 = Trim(Prefixo4);
    if (!p4.empty())
    {
        // Prefixo4 carries the colon used in front of tag names, but a namespace declaration needs
        // the bare name: "ns4:" must become "xmlns:ns4".
        std::string nome = p4;
        if (const size_t dp = nome.find(':'); dp != std::string::npos)
            nome.erase(dp, 1);
        Atributo = TGerador::Atributo("xmlns:" + nome, URL + DefTipos);
    }
    else
        Atributo = TGerador::Atributo("xmlns", URL + DefTipos);
    // This replaces the namespace attribute instead of adding to it, so under such a row an RPS
    // that belongs to a batch carries Id and no xmlns of its own. Without a batch number the
    // namespace stays.
    if (row.IdRpsDoLote && !NFSe->NumeroLote.empty())
        Atributo = TGerador::Atributo("Id", NFSe->IdentificacaoRps.Numero);

    // The outer Rps is opened and closed with an empty prefix, while everything between uses
    // Prefixo4. The prefix is cleared again before the closing tag so that both ends carry the
    // same name.
    Gerador.Prefixo.clear();
    if (row.RpsSemAtributos)
        Gerador.wGrupo("Rps");
    else
        Gerador.wGrupo("Rps" + Atributo);
    // Must be set before the body is written, because the declaration and the inner Rps take their
    // identifiers from it. ObterNomeArquivo reads it later as well.
    NFSe->InfID.ID = Identificacao();
    // Has to come before the first amount is written, since it changes how the generator formats
    // the values that follow. It is only ever switched on here.
    if (row.SemDecimais)
        Gerador.Opcoes.SuprimirDecimais = true;
    Gerador.Prefixo = Prefixo4;
    GerarXML_ABRASF_v2();
    Gerador.Prefixo.clear();
    Gerador.wGrupo("/Rps");
    return SemAlertas();
}

// Composes the identifier in the form the row asks for. The number is reduced to its digits while
// the series is used as it stands, so number "12" with series "A" gives "rps12A", or "12A" in the
// plain form that leaves the switch and reaches the last return.
std::string TNFSeW_ABRASFv2::Identificacao() const
{
    const auto &rps = NFSe->IdentificacaoRps;
    const std::string numero = Digitos(rps.Numero);
    switch (Row().IdRps)
    {
    case TFormaIdRps::rpsNumeroSerie: return "rps" + numero + rps.Serie;
    case TFormaIdRps::RPSNumeroSerieTipo: return "RPS" + numero + rps.Serie + TipoRPSToStr(rps.Tipo);
    // The four parts are joined without separators or padding, so the length varies with the
    // municipal registration, the batch and the number.
    case TFormaIdRps::CnpjIMLoteNumero:
        return Digitos(NFSe->Prestador.Cnpj) + Digitos(NFSe->Prestador.InscricaoMunicipal) + Digitos(NFSe->NumeroLote) +
               numero;
    case TFormaIdRps::RpsNumero: return "Rps" + numero;
    case TFormaIdRps::Nenhuma: return {};
    case TFormaIdRps::UmCnpjNumero:
    {
        // Fixed-width form: "1", the CNPJ digits and the number padded to 16 places. With a
        // 14-digit CNPJ and number 12 that is 1 + 14 + 16 = 31 characters ending in
        // "0000000000000012". Here the number is not reduced to its digits: a text that is not
        // purely numeric counts as 1.
        const std::string t = Trim(rps.Numero);
        const int64_t n = StrIsNumber(t) ? StrToInt64Def(t, 1) : 1;
        return "1" + Digitos(NFSe->Prestador.Cnpj) + PadLeft(std::to_string(n), 16, '0');
    }
    case TFormaIdRps::Numero: return numero;
    case TFormaIdRps::rpsNumero: return "rps" + numero;
    case TFormaIdRps::NumeroSerie: break;
    }
    return numero + rps.Serie;
}

// Writes the declaration with its inner Rps, the service and the parties. The two service layouts
// differ in where the competence stands, after the item list or before the single service; what
// follows the service is the same for both.
void TNFSeW_ABRASFv2::GerarXML_ABRASF_v2()
{
    const TEscolhasRpsV2 &row = Row();
    const std::string &ID = NFSe->InfID.ID;
    // Attributes are glued directly to the tag name or to one another, so this text brings its own
    // leading space.
    const std::string nameSpace = std::string(" xmlns=\"") + kNameSpaceABRASF + "\"";
    std::string atributos;
    // For an identifier "rps12A", IdDec writes "decrps12A". IdVazio still writes the attribute,
    // with an empty value, whereas Nenhum writes no attribute at all. IdENameSpace and
    // NameSpaceEId differ only in the order of the same two attributes.
    switch (row.AtributosDeclaracao)
    {
    case TAtributosDeclaracao::Id: atributos = AtributoId(ID); break;
    case TAtributosDeclaracao::IdDeclaracaoCnpj:
        atributos = AtributoId("Declaracao_" + Digitos(NFSe->Prestador.Cnpj));
        break;
    case TAtributosDeclaracao::IdENameSpace: atributos = AtributoId(ID) + nameSpace; break;
    case TAtributosDeclaracao::IdVazio: atributos = AtributoId(""); break;
    case TAtributosDeclaracao::NameSpaceEId: atributos = nameSpace + AtributoId(ID); break;
    case TAtributosDeclaracao::IdDec: atributos = AtributoId("dec" + ID); break;
    case TAtributosDeclaracao::Nenhum: break;
    }
    // An extra wrapper around the declaration. It is opened first and therefore closed last, under
    // the same condition, at the end of this method.
    if (row.GruposTc)
        Gerador.wGrupo("tcDeclaracaoPrestacaoServico");
    Gerador.wGrupo("InfDeclaracaoPrestacaoServico" + atributos);

    // This Rps is nested inside the declaration and is not the outer one GerarXml opens. With
    // trNone the whole group is left out, and number, emission date, status and replaced RPS go
    // with it.
    if (NFSe->IdentificacaoRps.Tipo != trNone)
    {
        std::string rpsAtr;
        switch (row.AtributoRps)
        {
        case TAtributoRps::IdDaDeclaracao: rpsAtr = AtributoId(ID); break;
        // Batch and number are joined as digits only: batch 5 and number 12 give "512".
        case TAtributoRps::LoteENumero:
            rpsAtr = AtributoId(Digitos(NFSe->NumeroLote) + Digitos(NFSe->IdentificacaoRps.Numero));
            break;
        case TAtributoRps::IdVazio: rpsAtr = AtributoId(""); break;
        case TAtributoRps::rpsId:
            // This case writes no attribute when Identificador has no name; the other cases hand
            // the name on as it is.
            if (!Identificador.empty())
                rpsAtr = AtributoId("rps" + ID);
            break;
        case TAtributoRps::Nenhum: break;
        }
        Gerador.wGrupo("Rps" + rpsAtr);
        GerarIdentificacaoRPS();
        if (row.DataEmissaoComHora)
            Gerador.wCampo(tcDatHor, "#4", "DataEmissao", 19, 19, 1, NFSe->DataEmissao, "Data de emissão");
        else
            Gerador.wCampo(tcDat, "#4", "DataEmissao", 10, 10, 1, NFSe->DataEmissao, "Data de emissão");
        // Under DoisCaracteres the status is a constant, so NFSe->Status has no effect on it. A
        // row with neither of these two code forms gets no Status element. GerarIdentificacaoRPS
        // branches on the same field, which keeps type and status in one code style.
        if (row.CodigosRps == TCodigosRps::DoisCaracteres)
            Gerador.wCampo(tcStr, "#9", "Status", 2, 2, 1, "CO", "Indicador de Status");
        else if (row.CodigosRps == TCodigosRps::ABRASF)
            Gerador.wCampo(tcStr, "#9", "Status", 1, 1, 1, StatusRPSToStr(NFSe->Status), "Indicador de Status");
        GerarRPSSubstituido();
        Gerador.wGrupo("/Rps");
    }

    // With one Servico per item, the competence follows the list and does not go through
    // GerarCompetencia: a given text is written as it is, at 10 to 19 characters, and the emission
    // date with time stands in for a missing one. The row's Competencia, CompetenciaDaEmissao and
    // IdCidade therefore have no effect in this branch.
    if (row.ServicosPorItem)
    {
        GerarListaServicos();
        if (!NFSe->Competencia.empty())
            Gerador.wCampo(tcStr, "#4", "Competencia", 10, 19, 1, NFSe->Competencia, "Data de emissão");
        else
            Gerador.wCampo(tcDatHor, "#4", "Competencia", 19, 19, 1, NFSe->DataEmissao, "Data de emissão");
    }
    else
    {
        GerarCompetencia();
        if (row.IdCidade)
        {
            // The provider's own city is preferred, and the city of the service fills in when that
            // is empty.
            const std::string &cidade = NFSe->PrestadorServico.Endereco.CodigoMunicipio;
            Gerador.wCampo(tcStr, "#4", "IdCidade", 7, 7, 1, cidade.empty() ? NFSe->Servico.CodigoMunicipio : cidade,
                           "Código do Município");
        }
        GerarServicoValores();
    }
    GerarPrestador();
    GerarTomador();
    GerarIntermediarioServico();
    GerarConstrucaoCivil();
    GerarFlags();
    Gerador.wGrupo("/InfDeclaracaoPrestacaoServico");
    if (row.GruposTc)
        Gerador.wGrupo("/tcDeclaracaoPrestacaoServico");
}

// The number is written for every provider. ABRASF codes add series and type from the invoice;
// DoisCaracteres leaves the series out and writes a constant type, whatever rps.Tipo holds; with
// any other choice the number stands alone.
void TNFSeW_ABRASFv2::GerarIdentificacaoRPS()
{
    const auto &rps = NFSe->IdentificacaoRps;
    Gerador.wGrupo("IdentificacaoRps");
    const TCodigosRps codigos = Row().CodigosRps;
    Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, Digitos(rps.Numero), "Numero do RPS");
    if (codigos == TCodigosRps::ABRASF)
    {
        Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, rps.Serie, "Serie do RPS");
        Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRPSToStr(rps.Tipo), "Tipo do RPS");
    }
    else if (codigos == TCodigosRps::DoisCaracteres)
        Gerador.wCampo(tcStr, "#3", "Tipo", 1, 2, 1, "R1", "Tipo do RPS");
    Gerador.wGrupo("/IdentificacaoRps");
}

void TNFSeW_ABRASFv2::GerarRPSSubstituido()
{
    // The number alone decides: without it the group is skipped even if a series or type is set.
    // Unlike the RPS's own identification, this one does not depend on CodigosRps.
    const auto &s = NFSe->RpsSubstituido;
    if (s.Numero.empty())
        return;
    Gerador.wGrupo("RpsSubstituido");
    Gerador.wCampo(tcStr, "#10", "Numero", 1, 15, 1, Digitos(s.Numero), "Numero do RPS Substituido");
    Gerador.wCampo(tcStr, "#11", "Serie", 1, 5, 1, s.Serie, "Serie do RPS Substituido");
    Gerador.wCampo(tcStr, "#12", "Tipo", 1, 1, 1, TipoRPSToStr(s.Tipo), "Tipo do RPS Substituido");
    Gerador.wGrupo("/RpsSubstituido");
}

// Used where the provider wants a real date but the invoice holds text. A text such as
// "31/02/2024" has the right shape but is no date, so it raises an alert and the field is then
// written as an empty string with the same size and occurrence, and generation goes on. Call it
// only with a non-empty competence, as GerarCompetencia does; an empty one would raise the alert
// too.
void TNFSeW_ABRASFv2::CompetenciaComoData(TpcnTipoCampo tipo, int tamanho, int ocorrencias)
{
    const auto data = DataDoTexto(NFSe->Competencia);
    if (!data)
    {
        Gerador.wAlerta("#4", "Competencia", "Data de emissão", "Conteúdo inválido [" + NFSe->Competencia + "]");
        Gerador.wCampo(tcStr, "#4", "Competencia", int16_t(tamanho), int16_t(tamanho), int16_t(ocorrencias), "",
                       "Data de emissão");
        return;
    }
    Gerador.wCampo(tipo, "#4", "Competencia", int16_t(tamanho), int16_t(tamanho), int16_t(ocorrencias), *data,
                   "Data de emissão");
}

void TNFSeW_ABRASFv2::GerarCompetencia()
{
    const TEscolhasRpsV2 &row = Row();
    // A given text counts only if the row has a form for it; otherwise CompetenciaDaEmissao
    // decides. With Competencia = Data and CompetenciaDaEmissao = Nenhuma, for example, "03/2024"
    // is written as the date of 1 March 2024, and an empty text writes nothing.
    const bool dada = !NFSe->Competencia.empty() && row.Competencia != TFormaCompetencia::Nenhuma;
    switch (dada ? row.Competencia : row.CompetenciaDaEmissao)
    {
    // Both text forms write NFSe->Competencia itself, so choosing one of them as
    // CompetenciaDaEmissao would not bring in the emission date. Only the two date forms fall back
    // to it.
    case TFormaCompetencia::Texto:
        Gerador.wCampo(tcStr, "#4", "Competencia", 19, 19, 1, NFSe->Competencia, "Data de emissão");
        break;
    case TFormaCompetencia::Texto10:
        Gerador.wCampo(tcStr, "#4", "Competencia", 10, 10, 1, NFSe->Competencia, "Data de emissão");
        break;
    case TFormaCompetencia::Data:
        if (dada)
            CompetenciaComoData(tcDat, 10, 1);
        else
            Gerador.wCampo(tcDat, "#4", "Competencia", 10, 10, 1, NFSe->DataEmissao, "Data de emissão");
        break;
    // Differs from Data in two ways: the time is included, hence 19 characters instead of 10, and
    // the field is optional, both for a given text and for the emission date.
    case TFormaCompetencia::DataHoraOpcional:
        if (dada)
            CompetenciaComoData(tcDatHor, 19, 0);
        else
            Gerador.wCampo(tcDatHor, "#4", "Competencia", 19, 19, 0, NFSe->DataEmissao, "Data de emissão");
        break;
    case TFormaCompetencia::Nenhuma: break;
    }
}

void TNFSeW_ABRASFv2::GerarPrestador()
{
    // Document, registration and passwords come from Prestador, but the company name comes from
    // PrestadorServico, so both objects must be filled for a row that asks for RazaoSocial.
    const auto &p = NFSe->Prestador;
    Gerador.wGrupo("Prestador");
    GerarCpfCnpj(p.Cnpj, "#34", "#34");
    if (Row().RazaoSocialDoPrestador)
        Gerador.wCampo(tcStr, "#35", "RazaoSocial", 1, 15, 1, NFSe->PrestadorServico.RazaoSocial,
                       "Razão Social ou Nome");
    Gerador.wCampo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "Inscrição Municipal");
    if (Row().SenhaDoPrestador)
    {
        Gerador.wCampo(tcStr, "#36", "Senha", 1, 255, 1, p.Senha, "Senha");
        Gerador.wCampo(tcStr, "#37", "FraseSecreta", 1, 255, 1, p.FraseSecreta, "Frase Secreta");
    }
    Gerador.wGrupo("/Prestador");
}

void TNFSeW_ABRASFv2::GerarTomador()
{
    const TEscolhasRpsV2 &row = Row();
    const auto &t = NFSe->Tomador;
    const auto &id = t.IdentificacaoTomador;
    // Five fields decide whether there is a taker at all. One known only by a municipal or state
    // registration counts as absent here, before the identification rule below is reached.
    if (id.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() && t.Contato.Telefone.empty() &&
        t.Contato.Email.empty())
    {
        // An absent taker may still need its tag: minimum length 0 with occurrence 1 asks for an
        // empty element under the name the row picks. Otherwise nothing is written.
        if (row.TomadorVazio == TTomadorVazio::TomadorServico)
            Gerador.wCampo(tcStr, "", "TomadorServico", 0, 1, 1, "");
        else if (row.TomadorVazio == TTomadorVazio::Tomador)
            Gerador.wCampo(tcStr, "", "Tomador", 0, 1, 1, "");
        return;
    }
    // The name is kept in a variable because the closing tag at the end must repeat it.
    // TomadorServicoNa201 matches the version as exact text, "2.01" and nothing else.
    std::string grupo = "Tomador";
    if (row.TomadorServico || (row.TomadorServicoNa201 && VersaoDados == "2.01"))
        grupo = "TomadorServico";
    Gerador.wGrupo(grupo);
    const bool exterior = t.Endereco.UF == "EX";
    // A taker named by CPF or CNPJ is identified whatever its state; one known only by its registrations needs a
    // state, unless the provider's row says otherwise.
    const bool comEstado = !t.Endereco.UF.empty() || row.TomadorSemUF;
    // With no CPF or CNPJ, a municipal registration "123" and an empty UF, the group is left out;
    // with UF "SP", or with TomadorSemUF on, it is written.
    const bool temIdentificacao =
        !id.CpfCnpj.empty() || (comEstado && (!id.InscricaoMunicipal.empty() || !id.InscricaoEstadual.empty()));
    // UF "EX" suppresses this group even when a CPF or CNPJ is present. Under a row with
    // TomadorExterior the NifTomador that follows takes its place.
    if (!exterior && temIdentificacao)
    {
        Gerador.wGrupo("IdentificacaoTomador");
        if (!id.CpfCnpj.empty())
            GerarCpfCnpj(id.CpfCnpj, "#36", "#36");
        Gerador.wCampo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal");
        if (row.InscricaoEstadualDoTomador)
            Gerador.wCampo(tcStr, "#38", "InscricaoEstadual", 1, 30, 0, id.InscricaoEstadual, "Inscrição Estadual");
        Gerador.wGrupo("/IdentificacaoTomador");
    }
    if (row.TomadorExterior && exterior)
        Gerador.wCampo(tcStr, "#38", "NifTomador", 1, 40, 0, t.NifTomador);
    Gerador.wCampo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão Social ou Nome");
    // The street decides for the whole address: number, district, city and CEP are not written
    // without it. A foreign taker whose row lacks TomadorExterior gets the ordinary national form.
    if (!t.Endereco.Endereco.empty())
    {
        if (row.TomadorExterior && exterior)
            GerarEnderecoExterior();
        else
            GerarEnderecoTomador();
    }
    // The group opens only for a phone or an e-mail, which avoids an empty Contato; an area code
    // alone does not open it.
    if (row.ContatoDoTomador && (!t.Contato.Telefone.empty() || !t.Contato.Email.empty()))
    {
        Gerador.wGrupo("Contato");
        Gerador.wCampo(tcStr, "#46", "Telefone", 1, 11, 0, Digitos(t.Contato.Telefone), "Telefone");
        if (row.DddETipoTelefone)
        {
            Gerador.wCampo(tcStr, "#048", "Ddd", 1, 3, 0, t.Contato.DDD, "DDD");
            Gerador.wCampo(tcStr, "#049", "TipoTelefone", 1, 2, 0, t.Contato.TipoTelefone, "Tipo Telefone");
        }
        Gerador.wCampo(tcStr, "#47", "Email", 1, 80, 0, t.Contato.Email, "Endereço de Email");
        Gerador.wGrupo("/Contato");
    }
    if (row.AtualizaTomador)
    {
        Gerador.wCampo(tcStr, "#", "AtualizaTomador", 1, 1, 1, SimNaoToStr(t.AtualizaTomador), "****");
        Gerador.wCampo(tcStr, "#", "TomadorExterior", 1, 1, 1, SimNaoToStr(t.TomadorExterior), "****");
    }
    Gerador.wGrupo("/" + grupo);
}

void TNFSeW_ABRASFv2::GerarEnderecoExterior()
{
    // The foreign form has room for country and one address line only. Number, complement and
    // district are not carried over, so they must already be part of Endereco if they are to
    // appear.
    const auto &e = NFSe->Tomador.Endereco;
    Gerador.wGrupo("EnderecoExterior");
    Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
    Gerador.wCampo(tcStr, "#39", "EnderecoCompletoExterior", 1, 255, 0, e.Endereco, "Logradouro");
    Gerador.wGrupo("/EnderecoExterior");
}

void TNFSeW_ABRASFv2::GerarEnderecoTomador()
{
    const TEscolhasRpsV2 &row = Row();
    const auto &e = NFSe->Tomador.Endereco;
    Gerador.wGrupo("Endereco");
    // With TipoLogradouro the street is split into its type and its name, and the name moves to
    // the tag Logradouro. Without it the same e.Endereco goes out as Endereco and the type is not
    // written.
    if (row.TipoLogradouro)
    {
        Gerador.wCampo(tcStr, "#39", "TipoLogradouro", 1, 50, 0, e.TipoLogradouro, "Logradouro");
        Gerador.wCampo(tcStr, "#39", "Logradouro", 1, 125, 0, e.Endereco, "Logradouro");
    }
    else
        Gerador.wCampo(tcStr, "#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro");
    Gerador.wCampo(tcStr, "#40", "Numero", 1, 10, 0, e.Numero, "Número");
    Gerador.wCampo(tcStr, "#41", "Complemento", 1, 60, 0, e.Complemento, "Complemento (Endereço)");
    Gerador.wCampo(tcStr, "#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro");
    // This flag does two things: it moves the CEP ahead of the city and it also drops the Uf
    // element. CepObrigatorio has effect only in the later position, since here the CEP is always
    // optional.
    if (row.CepAntesDoMunicipio)
        Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, 0, Digitos(e.CEP), "CEP");
    Gerador.wCampo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, Digitos(e.CodigoMunicipio), "Código do Município");
    if (!row.CepAntesDoMunicipio)
        Gerador.wCampo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF");
    // Foreign is judged here by the city code 9999999, not by UF "EX" as in GerarTomador, so the
    // two tests can disagree for the same address.
    if (row.PaisDoTomador == TPaisDoTomador::Sempre ||
        (row.PaisDoTomador == TPaisDoTomador::SoExterior && Digitos(e.CodigoMunicipio) == "9999999"))
        Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, e.CodigoPais, "Código do País");
    if (!row.CepAntesDoMunicipio)
        Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, int16_t(row.CepObrigatorio ? 1 : 0), Digitos(e.CEP), "CEP");
    Gerador.wGrupo("/Endereco");
}

void TNFSeW_ABRASFv2::GerarIntermediarioServico()
{
    const auto &i = NFSe->IntermediarioServico;
    // Either a name or a document is enough to open the group, so the document may still be empty
    // further down.
    if (i.RazaoSocial.empty() && i.CpfCnpj.empty())
        return;
    const bool completo = Row().IntermediarioCompleto;
    Gerador.wGrupo("Intermediario");
    Gerador.wGrupo("IdentificacaoIntermediario");
    if (completo)
    {
        // The complete form asks for both tags and fills one: 11 digits or fewer go to Cpf and
        // leave Cnpj empty, 14 digits do the reverse. With no document both are empty.
        const std::string d = Digitos(i.CpfCnpj);
        Gerador.wGrupo("CpfCnpj");
        Gerador.wCampo(tcStr, "#49", "Cpf", 11, 11, 1, d.size() <= 11 ? d : "");
        Gerador.wCampo(tcStr, "#49", "Cnpj", 14, 14, 1, d.size() > 11 ? d : "");
        Gerador.wGrupo("/CpfCnpj");
    }
    else
        GerarCpfCnpj(i.CpfCnpj, "#49", "#49");
    // The complete form also makes the registration mandatory, while the name below has a flag of
    // its own.
    Gerador.wCampo(tcStr, "#50", "InscricaoMunicipal", 1, 15, int16_t(completo ? 1 : 0), i.InscricaoMunicipal,
                   "Inscrição Municipal");
    Gerador.wGrupo("/IdentificacaoIntermediario");
    Gerador.wCampo(tcStr, "#48", "RazaoSocial", 1, 115, int16_t(Row().RazaoDoIntermediarioObrigatoria ? 1 : 0),
                   i.RazaoSocial, "Razão Social ou Nome");
    Gerador.wGrupo("/Intermediario");
}

void TNFSeW_ABRASFv2::GerarConstrucaoCivil()
{
    const auto &c = NFSe->ConstrucaoCivil;
    // The work's code decides for the group; an Art without it is not written.
    if (c.CodigoObra.empty())
        return;
    Gerador.wGrupo("ConstrucaoCivil");
    Gerador.wCampo(tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra");
    Gerador.wCampo(tcStr, "#52", "Art", 1, 15, 1, c.Art, "Arte");
    Gerador.wGrupo("/ConstrucaoCivil");
}

void TNFSeW_ABRASFv2::GerarFlags()
{
    // Writes what follows the parties, each block under its own switch. CargaTributaria and
    // OptanteEIncentivo both contain OptanteSimplesNacional and IncentivoFiscal, so a row that
    // turns on both gets those two tags twice.
    const TEscolhasRpsV2 &row = Row();
    const TNFSe &n = *NFSe;
    // Needs both a regime on the invoice and a row that accepts the tag.
    if (n.RegimeEspecialTributacao != retNenhum && row.RegimeEspecial)
        Gerador.wCampo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 0,
                       RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao),
                       "Regime Especial de Tributação do ISSQN");
    if (row.CargaTributaria)
    {
        Gerador.wCampo(tcStr, "#7", "NaturezaOperacao", 1, 1, 1, NaturezaOperacaoToStr(n.NaturezaOperacao),
                       "Indicador de Natureza de Operação");
        Gerador.wCampo(tcStr, "#8", "OptanteSimplesNacional", 1, 1, 1, SimNaoToStr(n.OptanteSimplesNacional),
                       "Indicador do Optante pelo Simples Nacional");
        Gerador.wCampo(tcStr, "#9", "IncentivoFiscal", 1, 1, 1, SimNaoToStr(n.IncentivadorCultural),
                       "Indicador de Incentivo Fiscal");
        Gerador.wCampo(tcDe2, "#9", "PercentualCargaTributaria", 1, 5, 1, n.PercentualCargaTributaria);
        Gerador.wCampo(tcDe2, "#9", "ValorCargaTributaria", 1, 15, 1, n.ValorCargaTributaria);
        Gerador.wCampo(tcDe2, "#9", "PercentualCargaTributariaMunicipal", 1, 5, 1,
                       n.PercentualCargaTributariaMunicipal);
        Gerador.wCampo(tcDe2, "#9", "ValorCargaTributariaMunicipal", 1, 15, 1, n.ValorCargaTributariaMunicipal);
        Gerador.wCampo(tcDe2, "#9", "PercentualCargaTributariaEstadual", 1, 5, 1, n.PercentualCargaTributariaEstadual);
        Gerador.wCampo(tcDe2, "#9", "ValorCargaTributariaEstadual", 1, 15, 1, n.ValorCargaTributariaEstadual);
    }
    if (row.OptanteEIncentivo)
    {
        Gerador.wCampo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, SimNaoToStr(n.OptanteSimplesNacional),
                       "Indicador do Optante pelo Simples Nacional");
        Gerador.wCampo(tcStr, "#8", "IncentivoFiscal", 1, 1, 1, SimNaoToStr(n.IncentivadorCultural),
                       "Indicador de Incentivo Fiscal");
    }
    if (row.OutrasInformacoes)
        Gerador.wCampo(tcStr, "#9", "OutrasInformacoes", 0, 255, 0, n.OutrasInformacoes, "Outras Informações");
    if (row.InformacoesComplementares)
        Gerador.wCampo(tcStr, "#9", "InformacoesComplementares", 0, 2000, 0, n.InformacoesComplementares,
                       "Outras Informações");
    // These totals stand at the level of the declaration, outside the Servico group, which is why
    // they are written from here and not with the service.
    if (row.ValoresServico)
        GerarValoresServico();
    if (row.Producao)
        Gerador.wCampo(tcStr, "#9", "Producao", 1, 1, 1, SimNaoToStr(n.Producao), "Identificação do Ambiente");
}

// ----- the service ---------------------------------------------------------------------------------------------

void TNFSeW_ABRASFv2::GerarListaServicos()
{
    // Writes one Servico per item. Amounts, rate and description come from the item; withholding,
    // service codes, city and enforceability come from the shared service and are repeated
    // unchanged in each one. With no items no Servico is written, and only the ListaServicos
    // wrapper remains if the row asks for it.
    const TEscolhasRpsV2 &row = Row();
    const auto &s = NFSe->Servico;
    if (row.GrupoListaServicos)
        Gerador.wGrupo("ListaServicos");
    for (size_t i = 0; i < s.ItemServico.Count(); ++i)
    {
        const auto &item = s.ItemServico.Items(i);
        Gerador.wGrupo("Servico");
        Gerador.wGrupo("Valores");
        Gerador.wCampo(tcDe2, "#13", "ValorServicos", 1, 15, 1, item.ValorServicos, "Valor do Serviço");
        Gerador.wCampo(tcDe2, "#14", "ValorDeducoes", 1, 15, 1, item.ValorDeducoes, "Valor das deduções para ISSQN");
        Gerador.wCampo(tcDe2, "#21", "ValorIss", 1, 15, 1, item.ValorIss, "Valor do Imposto sobre Serviço");
        // One flag governs three places in the loop: these two fields, the federal taxes further
        // down and the party responsible for withholding at the end.
        if (row.ValoresCompletosPorItem)
        {
            Gerador.wCampo(tcDe2, "", "ValorTTS", 1, 15, 0, item.ValorTaxaTurismo);
            Gerador.wCampo(tcDe2, "", "QuantDiarias", 1, 15, 0, item.QuantidadeDiaria);
        }
        Gerador.wCampo(tcDe2, "#25", "Aliquota", 1, 5, 1, item.Aliquota, "Alíquota");
        Gerador.wCampo(tcDe2, "#24", "BaseCalculo", 1, 15, 1, item.BaseCalculo, "Valor da Base de Cálculo do ISSQN");
        Gerador.wCampo(tcDe2, "#27", "DescontoIncondicionado", 1, 15, 0, item.DescontoIncondicionado,
                       "Valor Desconto Incondicionado");
        Gerador.wCampo(tcDe2, "#28", "DescontoCondicionado", 1, 15, 0, item.DescontoCondicionado,
                       "Valor Desconto Condicionado");
        if (row.ValoresCompletosPorItem)
        {
            Gerador.wCampo(tcDe2, "#15", "ValorPis", 1, 15, 1, item.ValorPis, "Valor do PIS");
            Gerador.wCampo(tcDe2, "#16", "ValorCofins", 1, 15, 1, item.ValorCofins, "Valor do COFINS");
            Gerador.wCampo(tcDe2, "#17", "ValorInss", 1, 15, 1, item.ValorInss, "Valor do INSS");
            Gerador.wCampo(tcDe2, "#18", "ValorIr", 1, 15, 1, item.ValorIr, "Valor do IR");
            Gerador.wCampo(tcDe2, "#19", "ValorCsll", 1, 15, 1, item.ValorCsll, "Valor do CSLL");
        }
        Gerador.wGrupo("/Valores");
        Gerador.wCampo(tcStr, "#20", "IssRetido", 1, 1, 1, SituacaoTributariaToStr(s.Valores.IssRetido),
                       "Indicador de ISS Retido");
        Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, 1, s.ItemListaServico, "Lista Prestação de Serviços");
        Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, 0, Digitos(s.CodigoCnae),
                       "Classificação Nacional de Atividades Econômicas");
        Gerador.wCampo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, 0, Digitos(s.CodigoTributacaoMunicipio),
                       "Codigo de tributação pelo ISSQN do municipio");
        Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, ComQuebras(item.Discriminacao),
                       "Discriminação do Serviço");
        Gerador.wCampo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, Digitos(s.CodigoMunicipio), "Código do Município");
        Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, 0, s.CodigoPais, "Código do País");
        Gerador.wCampo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, ExigibilidadeISSToStr(s.ExigibilidadeISS),
                       "Indicador da Exigibilidade do ISS");
        Gerador.wCampo(tcInt, "#36", "MunicipioIncidencia", 7, 7, 0, s.MunicipioIncidencia, "Municipio de Incidencia");
        Gerador.wCampo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
        // Withholding is judged by the service's common value, so the answer is the same for every
        // item.
        if (row.ValoresCompletosPorItem && s.Valores.IssRetido != stNormal)
            Gerador.wCampo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1,
                           ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção");
        Gerador.wGrupo("/Servico");
    }
    if (row.GrupoListaServicos)
        Gerador.wGrupo("/ListaServicos");
}

// Writes the single Servico group. Several fields can stand in more than one position because
// providers order them differently; the row picks the position, and the calls here must keep their
// sequence.
void TNFSeW_ABRASFv2::GerarServicoValores()
{
    const TEscolhasRpsV2 &row = Row();
    const auto &s = NFSe->Servico;
    const auto &v = s.Valores;
    // Shared form of an amount: two decimals, up to 15 characters, and the flag turned into a
    // minimum occurrence of 1 or 0.
    auto valor = [this](const char *id, const char *tag, const Currency &c, bool obrigatorio, const char *desc) {
        Gerador.wCampo(tcDe2, id, tag, 1, 15, int16_t(obrigatorio ? 1 : 0), c, desc);
    };
    // Written unless the row leaves it out.
    auto talvez = [&valor](TOcorrencia o, const char *id, const char *tag, const Currency &c, const char *desc) {
        // Nenhuma writes nothing, Obrigatoria passes occurrence 1 and the remaining choice passes
        // 0.
        if (o != TOcorrencia::Nenhuma)
            valor(id, tag, c, o == TOcorrencia::Obrigatoria, desc);
    };
    Gerador.wGrupo("Servico");
    if (row.GruposTc)
        Gerador.wGrupo("tcDadosServico");
    Gerador.wGrupo("Valores");
    valor("#13", "ValorServicos", v.ValorServicos, true, "Valor do Serviço");
    valor("#14", "ValorDeducoes", v.ValorDeducoes, row.DeducoesObrigatorias, "Valor das deduções para ISSQN");
    const bool fixos = row.RetencoesObrigatorias;
    valor("#15", "ValorPis", v.ValorPis, fixos, "Valor do PIS");
    valor("#16", "ValorCofins", v.ValorCofins, fixos, "Valor do COFINS");
    valor("#17", "ValorInss", v.ValorInss, fixos, "Valor do INSS");
    valor("#18", "ValorIr", v.ValorIr, fixos, "Valor do IR");
    valor("#19", "ValorCsll", v.ValorCsll, fixos, "Valor do CSLL");
    talvez(row.OutrasRetencoes, "#23", "OutrasRetencoes", v.OutrasRetencoes, "Valor de Outras Retenções");
    // ValorIss has two possible places, here and after the calculation base through
    // ValorIssDepois. A row should enable one of them, as each writes its own tag. OutrasRetencoes
    // likewise can come from its own field or together with ValTotTributos.
    talvez(row.ValorIss, "#21", "ValorIss", v.ValorIss, "Valor do Imposto sobre Serviço");
    if (row.ValTotTributos == TValTotTributos::ComOutrasRetencoes)
    {
        valor("#23", "OutrasRetencoes", v.OutrasRetencoes, true, "Valor de Outras Retenções");
        Gerador.wCampo(tcDe2, "#22", "ValTotTributos", 1, 15, 1, v.ValorTotalTributos);
    }
    else if (row.ValTotTributos == TValTotTributos::Opcional)
        Gerador.wCampo(tcDe2, "#22", "ValTotTributos", 1, 15, 0, v.ValorTotalTributos);
    if (row.BaseCalculo)
        valor("#24", "BaseCalculo", v.BaseCalculo, false, "Valor da Base de Cálculo do ISSQN");
    talvez(row.ValorIssDepois, "#21", "ValorIss", v.ValorIss, "Valor do Imposto sobre Serviço");

    auto aliquota = [&](TpcnTipoCampo tipo, int ocorrencias) {
        Gerador.wCampo(tipo, "#25", "Aliquota", 1, 5, int16_t(ocorrencias), v.Aliquota, "Alíquota");
    };
    const bool simples = NFSe->OptanteSimplesNacional == snSim;
    // The type sets the decimals and the number the occurrence. SoDoSimples leaves the rate out
    // for a company outside Simples Nacional, whereas ObrigatoriaDoSimples still writes it there,
    // but as optional.
    switch (row.Aliquota)
    {
    case TAliquota::Decimais4: aliquota(tcDe4, 0); break;
    case TAliquota::Decimais4Obrigatoria: aliquota(tcDe4, 1); break;
    case TAliquota::Decimais2: aliquota(tcDe2, 0); break;
    case TAliquota::Decimais2Obrigatoria: aliquota(tcDe2, 1); break;
    case TAliquota::SoDoSimples:
        if (simples)
            aliquota(tcDe4, 0);
        break;
    case TAliquota::ObrigatoriaDoSimples: aliquota(tcDe4, simples ? 1 : 0); break;
    }

    // ABRASF 2.0x: the unconditional discount comes first.
    const bool descontosObrigatorios =
        row.Descontos == TDescontos::AmbosObrigatorios || row.Descontos == TDescontos::SoIncondicionadoObrigatorio;
    // The unconditional discount is passed on for every row. Ambos adds the conditional one with
    // both optional, AmbosObrigatorios makes both mandatory, and SoIncondicionadoObrigatorio makes
    // the first mandatory and leaves the second out.
    valor("#27", "DescontoIncondicionado", v.DescontoIncondicionado, descontosObrigatorios,
          "Valor Desconto Incondicionado");
    if (row.Descontos == TDescontos::Ambos || row.Descontos == TDescontos::AmbosObrigatorios)
        valor("#28", "DescontoCondicionado", v.DescontoCondicionado, descontosObrigatorios,
              "Valor Desconto Condicionado");
    Gerador.wGrupo("/Valores");

    if (row.IssRetido)
        Gerador.wCampo(tcStr, "#20", "IssRetido", 1, 1, 1, SituacaoTributariaToStr(v.IssRetido),
                       "Indicador de ISS Retido");
    // QuandoRetido names the responsible party for any withholding state other than stNormal;
    // Sempre names it even when nothing is withheld.
    if (row.ResponsavelRetencao == TQuandoResponsavel::Sempre ||
        (row.ResponsavelRetencao == TQuandoResponsavel::QuandoRetido && v.IssRetido != stNormal))
        Gerador.wCampo(tcStr, "#21", "ResponsavelRetencao", 1, 1, 1, ResponsavelRetencaoToStr(s.ResponsavelRetencao),
                       "Indicador de Responsável pela Retenção");
    // Nenhum leaves out the CNAE together with the list item, since both are written inside this
    // block.
    if (row.ItemLista != TFormaItemLista::Nenhum)
    {
        std::string item = s.ItemListaServico;
        // "01.07" becomes "0107" under Digitos and "1.07" under SemZeroInicial, which removes one
        // leading zero and keeps at most four characters. "14.01" has no leading zero and passes
        // SemZeroInicial unchanged.
        if (row.ItemLista == TFormaItemLista::Digitos)
            item = Digitos(item);
        else if (row.ItemLista == TFormaItemLista::SemZeroInicial && item.starts_with("0"))
            item = item.substr(1, 4);
        Gerador.wCampo(tcStr, "#29", "ItemListaServico", 1, 5, int16_t(row.ItemListaObrigatorio ? 1 : 0), item,
                       "Lista Prestação de Serviços");
        Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, int16_t(row.CnaeObrigatorio ? 1 : 0), Digitos(s.CodigoCnae),
                       "Classificação Nacional de Atividades Econômicas");
    }
    const std::string tributacao =
        row.TributacaoComoTexto ? s.CodigoTributacaoMunicipio : Digitos(s.CodigoTributacaoMunicipio);
    // The two fields move as a pair to either side of the city code. The two tests around that
    // code are opposites, so the pair is written exactly once.
    auto tributacaoEDiscriminacao = [&] {
        Gerador.wCampo(tcStr, "#31", "CodigoTributacaoMunicipio", 1, 20, int16_t(row.TributacaoObrigatoria ? 1 : 0),
                       tributacao, "Codigo de tributação pelo ISSQN do municipio");
        Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, ComQuebras(s.Discriminacao),
                       "Discriminação do Serviço");
    };
    if (!row.DiscriminacaoDepoisDoMunicipio)
        tributacaoEDiscriminacao();
    Gerador.wCampo(tcStr, "#33", "CodigoMunicipio", 1, 7, 1, Digitos(s.CodigoMunicipio), "Código do Município");
    if (row.DiscriminacaoDepoisDoMunicipio)
        tributacaoEDiscriminacao();
    if (row.CodigoPais != TOcorrencia::Nenhuma)
        Gerador.wCampo(tcInt, "#34", "CodigoPais", 4, 4, int16_t(row.CodigoPais == TOcorrencia::Obrigatoria ? 1 : 0),
                       s.CodigoPais, "Código do País");
    // The two-character form puts a zero before the code, "1" becoming "01", and so counts on the
    // code itself being one character long. A row with neither form gets no element.
    if (row.Exigibilidade == TExigibilidade::DoisDigitos)
        Gerador.wCampo(tcStr, "#35", "ExigibilidadeISS", 2, 2, 1, "0" + ExigibilidadeISSToStr(s.ExigibilidadeISS),
                       "Indicador da Exigibilidade do ISS");
    else if (row.Exigibilidade == TExigibilidade::UmDigito)
        Gerador.wCampo(tcStr, "#35", "ExigibilidadeISS", 1, 1, 1, ExigibilidadeISSToStr(s.ExigibilidadeISS),
                       "Indicador da Exigibilidade do ISS");
    if (row.MunicipioIncidencia != TOcorrencia::Nenhuma)
        Gerador.wCampo(tcInt, "#36", "MunicipioIncidencia", 7, 7,
                       int16_t(row.MunicipioIncidencia == TOcorrencia::Obrigatoria ? 1 : 0), s.MunicipioIncidencia,
                       "Municipio de Incidencia");
    Gerador.wCampo(tcStr, "#37", "NumeroProcesso", 1, 30, 0, s.NumeroProcesso, "Número do Processo");
    // Closes in reverse order of opening, so the wrapper ends before the Servico that contains it.
    if (row.GruposTc)
        Gerador.wGrupo("/tcDadosServico");
    Gerador.wGrupo("/Servico");
}

void TNFSeW_ABRASFv2::GerarValoresServico()
{
    // Repeats amounts of the service outside its group and adds the net value. They are read from
    // the service's own totals: with one Servico per item, nothing is summed from the items, so
    // the totals must be filled beforehand. Taxes are optional, while ISS, net value and service
    // value are mandatory.
    const auto &v = NFSe->Servico.Valores;
    Gerador.wGrupo("ValoresServico");
    Gerador.wCampo(tcDe2, "#15", "ValorPis", 1, 15, 0, v.ValorPis, "Valor do PIS");
    Gerador.wCampo(tcDe2, "#16", "ValorCofins", 1, 15, 0, v.ValorCofins, "Valor do COFINS");
    Gerador.wCampo(tcDe2, "#17", "ValorInss", 1, 15, 0, v.ValorInss, "Valor do INSS");
    Gerador.wCampo(tcDe2, "#18", "ValorIr", 1, 15, 0, v.ValorIr, "Valor do IR");
    Gerador.wCampo(tcDe2, "#19", "ValorCsll", 1, 15, 0, v.ValorCsll, "Valor do CSLL");
    Gerador.wCampo(tcDe2, "#21", "ValorIss", 1, 15, 1, v.ValorIss, "Valor do Imposto sobre Serviço");
    Gerador.wCampo(tcDe2, "#13", "ValorLiquidoNfse", 1, 15, 1, v.ValorLiquidoNfse, "Valor Liquido da NFS-e");
    Gerador.wCampo(tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos, "Valor do Serviço");
    Gerador.wGrupo("/ValoresServico");
}

} // namespace

// The class is local to this unit, so callers obtain it here and use it through TNFSeWClass.
// AOwner goes to the constructor inherited from that base.
std::unique_ptr<TNFSeWClass> CriarNFSeW_ABRASFv2(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_ABRASFv2>(AOwner);
}
