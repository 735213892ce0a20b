// pnfsNFSeR.cpp - the reader frame: form recognition, the provider of the XML, the NFS-e header and the field and
// address rules shared by the layout readers.
#include "fiscal/nfse/readers/pnfsNFSeR.h"

#include <cstdio>
#include <limits>
#include <set>
#include <stdexcept>

#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/nfse/model/ZOVaNFSeConfiguracoes.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

// The name is appended straight to the program folder, so this relies on PastaPrograma() ending in
// a path separator.
std::string TLeitorOpcoes::ArquivoTabServicos()
{
    return TConfiguracoes::PastaPrograma() + "TabServicos.txt";
}

namespace
{

// ASCII letters and underscore only. A "<" followed by anything else is not taken as a tag by
// Preparar and is copied through as text.
bool NomeInicial(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The colon counts as part of the name, so Preparar first collects the prefix together with the
// name and only then cuts it off.
bool NomeContinua(char c)
{
    return NomeInicial(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// The text the readers search: comments and processing instructions dropped, CDATA as escaped text, and element
// names without their namespace prefix, so "<nfse:Rps>" reads as "<Rps>". Also collects the local names.
std::string Preparar(std::string_view xml, std::set<std::string> &nomes)
{
    // One pass over the text with i as the read position. Each branch must move i forward, or the
    // loop would not end. A comment, instruction or CDATA section with no terminator runs to the
    // end of the text.
    std::string r;
    r.reserve(xml.size());
    size_t i = 0;
    while (i < xml.size())
    {
        if (xml.compare(i, 4, "<!--") == 0)
        {
            const size_t f = xml.find("-->", i + 4);
            i = f == std::string_view::npos ? xml.size() : f + 3;
        }
        else if (xml.compare(i, 2, "<?") == 0)
        {
            const size_t f = xml.find("?>", i + 2);
            i = f == std::string_view::npos ? xml.size() : f + 2;
        }
        else if (xml.compare(i, 9, "<![CDATA[") == 0)
        {
            const size_t f = xml.find("]]>", i + 9);
            const size_t fim = f == std::string_view::npos ? xml.size() : f;
            // Escaping keeps markup inside CDATA as content: a "<Rps>" written there must neither
            // enter nomes nor be found by a later tag search.
            r += FiltrarTextoXML(false, xml.substr(i + 9, fim - i - 9), false, false);
            i = f == std::string_view::npos ? xml.size() : f + 3;
        }
        else if (xml[i] == '<' && i + 1 < xml.size() &&
                 (NomeInicial(xml[i + 1]) || (xml[i + 1] == '/' && i + 2 < xml.size() && NomeInicial(xml[i + 2]))))
        {
            // An opening name begins one character after "<", a closing one two characters after
            // it.
            const bool fecha = xml[i + 1] == '/';
            size_t j = i + (fecha ? 2 : 1);
            const size_t inicio = j;
            while (j < xml.size() && NomeContinua(xml[j]))
                ++j;
            std::string nome(xml.substr(inicio, j - inicio));
            // Traced on "<nfse:Rps Id=...": the name collected is "nfse:Rps", the last colon is at
            // 4, and erasing five characters leaves "Rps". Attribute names are not handled here;
            // they are copied unchanged by the final branch and keep their prefixes.
            if (const size_t dp = nome.rfind(':'); dp != std::string::npos)
                nome.erase(0, dp + 1);
            // Opening tags are enough for form recognition, and the set keeps one entry for a
            // repeated name.
            if (!fecha)
                nomes.insert(nome);
            r += fecha ? "</" : "<";
            r += nome;
            i = j;
        }
        else
            r += xml[i++];
    }
    return r;
}

// The set is ordered, so if some name has this prefix, the first name not less than the prefix has
// it too. The loop body therefore runs at most once. Case matters: "Rps", "rps" and "RPS" are
// three different prefixes.
bool ComecaCom(const std::set<std::string> &nomes, std::string_view inicio)
{
    for (auto it = nomes.lower_bound(std::string(inicio)); it != nomes.end() && it->starts_with(inicio); ++it)
        return true;
    return false;
}

// A part in the middle of a name cannot use the set's order, so the names are scanned one by one.
bool Contem(const std::set<std::string> &nomes, std::string_view parte)
{
    for (const auto &n : nomes)
        if (n.find(parte) != std::string::npos)
            return true;
    return false;
}

} // namespace

// Reads "month/day/year hour:minute:second" with an optional AM or PM. The result is empty, not an
// exception, when the text does not fit; DataSigCorp turns that into its error.
std::optional<TDateTime> pnfsLeitura::DataMesPrimeiro(const std::string &texto)
{
    int mes = 0, dia = 0, ano = 0, hora = 0, minuto = 0, segundo = 0;
    char sufixo[3] = {};
    const int lidos =
        std::sscanf(Trim(texto).c_str(), "%d/%d/%d %d:%d:%d %2s", &mes, &dia, &ano, &hora, &minuto, &segundo, sufixo);
    const std::string s = sufixo;
    // Six values are the minimum, so a date without its full time is refused. With a suffix the
    // hour may go up to 12, without one up to 23; "3/15/2024 14:00:00 PM" is therefore refused.
    if (lidos < 6 || !(s.empty() || s == "AM" || s == "PM") || hora < 0 || hora > (s.empty() ? 23 : 12))
        return std::nullopt;
    // Twelve-hour clock to 24 hours: 12:05 AM becomes 00:05, 1:05 PM becomes 13:05, and 12:05 PM
    // stays as it is.
    if (s == "AM" && hora == 12)
        hora = 0;
    else if (s == "PM" && hora < 12)
        hora += 12;
    // The parts are checked here for being a real date and time, so month 13 or minute 75 gives no
    // value.
    const auto d = TryEncodeDate(ano, mes, dia);
    const auto h = TryEncodeTime(hora, minuto, segundo);
    if (!d || !h)
        return std::nullopt;
    return ComposeDateTime(*d, *h);
}

// SigCorp writes its dates as its server's locale gives them: month first with AM or PM, an XML date with or
// without the time, or the regional "DD/MM/YYYY". A text that fits none of them is no date read.
TDateTime pnfsLeitura::DataSigCorp(const std::string &campo, const std::string &texto)
{
    // An empty field is a null date and no error; only a text that is present and unreadable
    // throws.
    const std::string t = Trim(texto);
    if (t.empty())
        return TDateTime();
    std::optional<TDateTime> r;
    // The tests go from the most telling mark to the least. An "M" can come only from AM or PM, a
    // "T" or "-" marks the XML form, and what remains is tried as the regional form. "03/04/2024"
    // has none of these marks and so is not read month first.
    if (t.find('M') != std::string::npos)
        r = DataMesPrimeiro(t);
    else if (t.find('T') != std::string::npos || t.find('-') != std::string::npos)
        r = TryISOToDateTime(t);
    else
        r = TryStrToDateTime(t);
    if (!r)
        throw std::invalid_argument("Data inválida em " + campo + ": [" + t + "]");
    return *r;
}

// ----- fields ------------------------------------------------------------------------------------------------------

std::string TNFSeR::str(std::string_view tag)
{
    // Reads from the group the reader currently stands on, so the grupo() call made before it
    // decides which element is found. Callers test for an empty result to fall back to another
    // tag.
    return Trim(Leitor.rCampo(tcStr, tag).texto());
}

// A number that is none refuses the reading (Erro, naming the element's path) and reads as 0; an empty or absent
// element is 0 and refuses nothing.
void TNFSeR::RecusarNumero(const std::string &motivo)
{
    // The first refusal is kept, since later ones would hide the element that started the trouble.
    // Reading goes on after it, and LerXml turns a non-empty Erro into a failed result at the end.
    if (!Erro.empty())
        return;
    Erro = motivo;
    ValorIlegivel = true;
}

int TNFSeR::inteiro(std::string_view tag)
{
    try
    {
        const TValor v = Leitor.rCampo(tcInt, tag);
        const auto *p = std::get_if<int64_t>(&v.dado());
        // The reader delivers 64 bits, and a plain cast would silently change a larger number.
        // 3000000000 exceeds the int maximum of 2147483647, so it is thrown here and caught just
        // below, taking the same path as text that is no number.
        if (p && (*p < std::numeric_limits<int>::min() || *p > std::numeric_limits<int>::max()))
            throw EZOVaLeitorException(Leitor.ConteudoInvalido(tag, std::to_string(*p)));
        return p ? int(*p) : 0;
    }
    catch (const EZOVaLeitorException &e)
    {
        RecusarNumero(e.what());
        return 0;
    }
}

// Amounts from their text, "." or "," as the separator ("1O0.00", "1.000,50" are refused).
Currency TNFSeR::moeda(std::string_view tag)
{
    // Read as plain text, not as a number type, so that DecimalDeTexto judges exactly what was
    // written and the refusal can quote it.
    const std::string t = Trim(Leitor.rCampo(tcEsp, tag).texto());
    if (t.empty())
        return Currency();
    if (const std::optional<Currency> v = DecimalDeTexto<Currency>(t))
        return *v;
    RecusarNumero(Leitor.ConteudoInvalido(tag, t));
    return Currency();
}

double TNFSeR::real(std::string_view tag)
{
    try
    {
        // The value may come back as a double or as a Currency, so both are looked for; any other
        // content reads as 0.
        const TValor v = Leitor.rCampo(tcDe4, tag);
        if (const auto *p = std::get_if<double>(&v.dado()))
            return *p;
        if (const auto *p = std::get_if<Currency>(&v.dado()))
            return p->toDouble();
    }
    catch (const EZOVaLeitorException &e)
    {
        RecusarNumero(e.what());
    }
    return 0;
}

// Maps the form chosen for a provider in its TEscolhasLeitura to the matching field type. DataHora
// leaves the switch and is served by the last return.
TDateTime TNFSeR::dataLida(TDataLida forma, std::string_view tag)
{
    switch (forma)
    {
    case TDataLida::Data: return data(tcDat, tag);
    case TDataLida::Vencimento: return data(tcDatVcto, tag);
    case TDataLida::SigCorp: return pnfsLeitura::DataSigCorp(std::string(tag), str(tag));
    case TDataLida::DataHora: break;
    }
    return data(tcDatHor, tag);
}

std::string TNFSeR::competencia(TCompetenciaLida forma)
{
    switch (forma)
    {
    case TCompetenciaLida::DataHora: return DateTimeToStr(data(tcDatHor, "Competencia"));
    case TCompetenciaLida::Data: return DateToStr(data(tcDat, "Competencia"));
    case TCompetenciaLida::AnoMes:
    {
        // Year and month written together: "202403" gives "2024/03", and a one-digit month as in
        // "20243" is padded to the same result. The size test keeps substr from being called past
        // the end of a short text.
        const std::string t = str("Competencia");
        std::string mes = t.size() > 4 ? t.substr(4, 2) : std::string();
        if (mes.size() == 1)
            mes = "0" + mes;
        return t.substr(0, 4) + "/" + mes;
    }
    case TCompetenciaLida::Texto: break;
    }
    return str("Competencia");
}

TDateTime TNFSeR::data(TpcnTipoCampo tipo, std::string_view tag)
{
    // A date can arrive as a TDateTime or as its numeric value; content of another kind gives the
    // null date, which callers test with isNull().
    const TValor v = Leitor.rCampo(tipo, tag);
    if (const auto *p = std::get_if<TDateTime>(&v.dado()))
        return *p;
    if (const auto *p = std::get_if<double>(&v.dado()))
        return TDateTime{*p};
    return TDateTime();
}

std::string TNFSeR::digitos(std::string_view tag)
{
    return OnlyNumber(str(tag));
}

// Besides answering whether the group exists, the extraction moves the reader onto it, and the
// field reads that follow depend on this. Some callers ignore the answer and use the call only to
// move.
bool TNFSeR::grupo(int nivel, std::string_view tag, int item)
{
    return !Leitor.rExtrai(nivel, tag, {}, item).empty();
}

TnfseSituacaoTributaria TNFSeR::issRetido(TnfseProvedor tabela)
{
    // An absent element means tax not withheld in the usual way, stNormal. For a text that is
    // present, the flag ok is not looked at, so an unknown code takes whatever the conversion
    // returns and does not refuse the reading.
    const std::string t = str("IssRetido");
    if (t.empty())
        return stNormal;
    bool ok = false;
    return StrToSituacaoTributaria(ok, t, tabela);
}

std::string TNFSeR::cpfCnpj(bool soDigitos)
{
    // Cpf is tried first and Cnpj only when it is empty. Both are read from the current group, so
    // the caller must stand on the right person's group.
    std::string n = str("Cpf");
    if (n.empty())
        n = str("Cnpj");
    return soDigitos ? OnlyNumber(n) : n;
}

// ----- address rules ---------------------------------------------------------------------------------------------

// The street element sits inside an address group of the same name: the first read can hold the inner tag, and
// a group without its street reads as the group's own elements, which are no street.
void TNFSeR::RegraRua(std::string &rua)
{
    // "<Endereco>" is 10 characters long, so "<Endereco>Rua A" becomes "Rua A", cut to at most 125
    // characters. Any other text starting with "<" is markup and is emptied.
    if (rua.starts_with("<Endereco>"))
        rua = rua.substr(10, 125);
    else if (rua.starts_with("<"))
        rua.clear();
}

void TNFSeR::ConferirCodigoCidade(const std::string &codigo, const char *campo)
{
    // Accepts an absent code or exactly seven digits: "3550308" passes, "355030" is refused. An
    // earlier error is left in place. Unlike RecusarNumero, this sets Erro without setting
    // ValorIlegivel.
    if (codigo.empty() || (codigo.size() == 7 && StrIsNumber(codigo)) || !Erro.empty())
        return;
    Erro =
        std::string("Código do município inválido em ") + campo + ": [" + codigo + "]. O código do IBGE tem 7 dígitos.";
}

void TNFSeR::RegraCodigoCidade(TEndereco &e, const std::string &ufPadrao, const char *campo, bool buscarNome)
{
    // The code stays as read: an absent one is no city, and padding a short one would name a city that was not said.
    ConferirCodigoCidade(e.CodigoMunicipio, campo);
    if (e.UF.empty())
        e.UF = ufPadrao;
    // An empty or non-numeric code is looked up as 0. The name overwrites whatever xMunicipio
    // held, so callers that want to keep a name they read must pass buscarNome as false.
    if (buscarNome)
        e.xMunicipio = CodCidadeToCidade(StrToIntDef(e.CodigoMunicipio, 0));
}

// Fills the address from the current group, trying a second tag where layouts differ: Cidade for
// the city code, Estado for the state. The city code is not checked here and xMunicipio is not
// touched; RegraCodigoCidade does both.
void TNFSeR::LerEndereco(TEndereco &e, bool comDescricao)
{
    e.Endereco = comDescricao ? str("EnderecoDescricao") : std::string();
    if (e.Endereco.empty())
        e.Endereco = str("Endereco");
    RegraRua(e.Endereco);
    e.Numero = str("Numero");
    e.Complemento = str("Complemento");
    e.Bairro = str("Bairro");
    e.CodigoMunicipio = str("CodigoMunicipio");
    if (e.CodigoMunicipio.empty())
        e.CodigoMunicipio = str("Cidade");
    e.UF = str("Uf");
    if (e.UF.empty())
        e.UF = str("Estado");
    e.CEP = str("Cep");
}

void TNFSeR::RegraValorLiquidoEBase()
{
    // Zero is taken as "not given", so amounts that were read are kept and only missing ones are
    // worked out. With services 1000, deductions 200, unconditional discount 50 and withheld ISS
    // 20, the net is 1000 - 50 - 20 = 930 and the base 1000 - 200 - 50 = 750. Deductions lower the
    // base but not the net; a conditional discount lowers the net but not the base.
    TValores &v = FNFSe.Servico.Valores;
    if (v.ValorLiquidoNfse.isZero())
        v.ValorLiquidoNfse = v.ValorServicos - v.DescontoIncondicionado - v.DescontoCondicionado - v.ValorPis -
                             v.ValorCofins - v.ValorIr - v.ValorInss - v.ValorCsll - v.OutrasRetencoes -
                             v.ValorIssRetido;
    if (v.BaseCalculo.isZero())
        v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
}

// ----- service-list item -----------------------------------------------------------------------------------------

void TNFSeR::SetxItemListaServico()
{
    std::string d = digitos("ItemListaServico");
    if (d.empty())
        d = digitos("CodigoServico");
    // For these providers the municipal taxation code replaces the item even when an item was
    // read, and an empty one leaves no item at all.
    if (Leitura(Provedor).ItemDaTributacao)
        d = digitos("CodigoTributacaoMunicipio");
    // No code read is no code: nothing is invented.
    if (d.empty())
    {
        FNFSe.Servico.ItemListaServico.clear();
        FNFSe.Servico.xItemListaServico.clear();
        return;
    }
    // Nine digits always fit an int, so the conversion cannot overflow on a long code.
    int n = StrToIntDef(d.substr(0, 9), 0);
    // A code below 100 is a group without its subitem and gets subitem 01: "7" becomes 701, which
    // is padded to "0701" and written as "07.01" in the dotted form.
    if (n < 100)
        n = n * 100 + 1;
    const std::string t = PadLeft(std::to_string(n), std::max<size_t>(4, std::to_string(n).size()), '0');
    switch (Leitura(Provedor).ItemLista)
    {
    case TItemListaLido::Numero: FNFSe.Servico.ItemListaServico = std::to_string(n); break;
    case TItemListaLido::Digitos: FNFSe.Servico.ItemListaServico = t; break;
    case TItemListaLido::Pontuado: FNFSe.Servico.ItemListaServico = t.substr(0, 2) + "." + t.substr(2, 2); break;
    }
    // The first five characters cover the dotted form, so "07.01" gives the key "0701" for the
    // description, taken from the external table or from the built-in one.
    const std::string chave = OnlyNumber(FNFSe.Servico.ItemListaServico.substr(0, 5));
    FNFSe.Servico.xItemListaServico =
        TabServicosExt ? ObterDescricaoServico(chave, Opcoes.PathArquivoTabServicos) : CodigoToDesc(chave);
}

TnfseProvedor TNFSeR::CodCidadeToProvedor(const std::string &CodCidade) const
{
    return ProvedorDoMunicipio(PathIniCidades, CodCidade);
}

// ----- dispatch ----------------------------------------------------------------------------------------------------

namespace
{
// Whether the text is whole XML: a document cut short anywhere (inside a group, after its protocol) is no document
// that was read. Several elements side by side are accepted, as the answers carry them.
bool XmlInteiro(const std::string &texto)
{
    // The parser is told the text is UTF-8, so text in another code page must be converted first,
    // or accented letters would make it fail.
    std::string corpo = IsUTF8(texto) ? texto : CP1252ToUTF8(texto);
    // XML allows a declaration only at the very start. Once the text is wrapped in <r>, or where
    // several documents follow one another, each declaration would be an error, so all are
    // removed.
    for (size_t d = corpo.find("<?xml"); d != std::string::npos; d = corpo.find("<?xml"))
    {
        const size_t f = corpo.find("?>", d);
        corpo.erase(d, f == std::string::npos ? std::string::npos : f + 2 - d);
    }
    // A document may have one root only; the wrapper lets elements side by side pass while an
    // unclosed one still fails.
    corpo = "<r>" + corpo + "</r>";
    // The recover option is not given, so malformed text yields a null document instead of a
    // repaired one. NONET keeps the parser off the network.
    xmlDocPtr doc = xmlReadMemory(corpo.data(), static_cast<int>(corpo.size()), "documento.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    xmlFreeDoc(doc);
    return true;
}
} // namespace

// Checks the text, builds the normal form, picks the reader by the element names and returns true
// only if that reader succeeded and no field was refused. False with an empty Erro means the text
// was not accepted or not recognised; otherwise Erro tells the reason.
bool TNFSeR::LerXml()
{
    Erro.clear();
    ValorIlegivel = false;
    // The readers search Leitor.Arquivo, which is replaced by the prepared text during the
    // reading, so the caller's text is kept to be put back afterwards.
    const std::string original = Leitor.Arquivo;
    // A document type could declare entities; a fiscal document never needs one.
    if (original.find("<!DOCTYPE") != std::string::npos || original.find("<!ENTITY") != std::string::npos)
        return false;
    if (!XmlInteiro(original))
        return false;
    std::set<std::string> nomes;
    // The normal form is read: comments, blanks inside tags and either quote change nothing. A text may hold several
    // elements side by side; one of another code page is taken as Windows-1252.
    std::string normal;
    try
    {
        normal = ElementosLadoALado(IsUTF8(original) ? original : CP1252ToUTF8(original));
    }
    catch (const EZOVaLeitorException &e)
    {
        Erro = e.what();
        return false;
    }
    Leitor.Arquivo = Preparar(normal, nomes);
    Leitor.Grupo = Leitor.Arquivo;

    // This test comes before the RPS one because a note can carry the elements of its RPS; tested
    // the other way round, such a note would be read as an RPS.
    const bool nfse = ComecaCom(nomes, "Nfse") || nomes.contains("Notas") || nomes.contains("Nota") ||
                      nomes.contains("NFS-e") || ComecaCom(nomes, "nfs") || Contem(nomes, "NumNot") ||
                      nomes.contains("ConsultaNFSe") || ComecaCom(nomes, "Reg20Item") || ComecaCom(nomes, "CompNfse") ||
                      ComecaCom(nomes, "NFe") || nomes.contains("notasFiscais") || nomes.contains("nfeRpsNotaFiscal") ||
                      nomes.contains("infNFSe") || nomes.contains("nota") || nomes.contains("nota_recebida") ||
                      Contem(nomes, "NotaFiscalRelatorioDTO");
    bool r = false;
    if (nfse)
        r = LerNFSe();
    else if (ComecaCom(nomes, "Rps") || ComecaCom(nomes, "rps") || ComecaCom(nomes, "RPS"))
        r = LerRPS();
    else if (ComecaCom(nomes, "nfdok"))
        r = LerNFSe_Smarapd();
    else if (ComecaCom(nomes, "notaFiscal"))
        r = LerNFSe_Giap();
    Leitor.Arquivo = original;
    // A reader may finish its layout and still have met an unreadable number or city code, so its
    // own result is not enough.
    return r && Erro.empty();
}

bool TNFSeR::LerRPS()
{
    // A provider set beforehand is used as it is. Otherwise the city codes in the document are
    // tried in turn, each step running only while nothing was found, with ProvedorConf as the last
    // resort. The result stays in Provedor, and LerXml does not clear it.
    if (Provedor == proNenhum)
    {
        if (grupo(1, "OrgaoGerador"))
            Provedor = CodCidadeToProvedor(str("CodigoMunicipio"));
        if (Provedor == proNenhum && grupo(1, "Servico"))
            Provedor = CodCidadeToProvedor(str("CodigoMunicipio"));
        if (Provedor == proNenhum && grupo(1, "PrestadorServico"))
        {
            std::string cod = digitos("CodigoMunicipio");
            Provedor = CodCidadeToProvedor(cod.empty() ? str("Cidade") : cod);
        }
        // This header carries a SIAFI city code, which must be converted to the city code the
        // provider lookup expects.
        if (Provedor == proNenhum && grupo(1, "Cabecalho"))
        {
            const std::string siafi = str("CodCidade");
            if (!siafi.empty() && StrIsNumber(siafi))
                Provedor = CodCidadeToProvedor(CodSiafiToCodCidade(siafi));
        }
        if (Provedor == proNenhum)
            Provedor = ProvedorConf;
    }
    // Version and layout depend on the provider, so they are set only after the search above has
    // settled it.
    VersaoNFSe = ProvedorToVersaoNFSe(Provedor);
    LayoutXML = ProvedorToLayoutXML(Provedor);

    // This also places the reader on the RPS before the layout reader starts. The batch is tried
    // last, so an RPS found by itself is preferred to the LoteRps around it.
    if (!grupo(1, "Rps") && !grupo(1, "RPS") && !grupo(1, "rps") && !grupo(1, "LoteRps"))
        return false;
    switch (LayoutXML)
    {
    case loABRASFv1: return LerRPS_ABRASF_V1();
    case loABRASFv2: return LerRPS_ABRASF_V2();
    case loISSDSF: return LerRPS_ISSDSF();
    case loSiat: return LerRPS_Siat();
    case loSP: return LerRPS_SP();
    case loEL: return LerRps_EL();
    case loEquiplano: return LerRPS_Equiplano();
    case loAgili: return LerRPS_Agili();
    case loGoverna: return LerRps_Governa();
    case loSMARAPD: return LerNFSe_Smarapd();
    case loAssessorPublico: return LerRPS_AssessorPublico();
    default: return false;
    }
}

bool TNFSeR::LerNFSe()
{
    // Same idea as in LerRPS, with another order: the service's city is asked only after the
    // provider's own address and the two tag marks below.
    if (Provedor == proNenhum)
    {
        if (grupo(1, "OrgaoGerador"))
            Provedor = CodCidadeToProvedor(str("CodigoMunicipio"));
        if (Provedor == proNenhum && grupo(1, "PrestadorServico"))
        {
            std::string cod = digitos("CodigoMunicipio");
            Provedor = CodCidadeToProvedor(cod.empty() ? str("Cidade") : cod);
        }
        // Must precede the "<nfs" test, which matches any tag starting that way; a note with these
        // two tags inside an "<nfse>" element would otherwise be taken for proEquiplano.
        if (Provedor == proNenhum && Leitor.Arquivo.find("<numero_nfse>") != std::string::npos &&
            Leitor.Arquivo.find("<serie_nfse>") != std::string::npos)
            Provedor = proIPM;
        if (Provedor == proNenhum && Leitor.Arquivo.find("<nfs") != std::string::npos)
            Provedor = proEquiplano;
        if (Provedor == proNenhum && grupo(1, "Servico"))
            Provedor = CodCidadeToProvedor(str("CodigoMunicipio"));
        if (Provedor == proNenhum && grupo(1, "emit"))
            Provedor = CodCidadeToProvedor(str("cMun"));
        if (Provedor == proNenhum)
            Provedor = ProvedorConf;
    }
    VersaoNFSe = ProvedorToVersaoNFSe(Provedor);
    LayoutXML = ProvedorToLayoutXML(Provedor);
    const TEscolhasLeitura &leitura = Leitura(Provedor);

    // Header fields every NFS-e layout shares.
    FNivel = 0;
    if (grupo(1, "Nfse") || Leitor.Arquivo.find("Nfse versao=\"2.01\"") != std::string::npos)
    {
        // Attribute names are case-sensitive in the search, so both spellings are tried.
        FNFSe.InfID.ID = Leitor.rAtributo("Id=", "InfNfse").texto();
        if (FNFSe.InfID.ID.empty())
            FNFSe.InfID.ID = Leitor.rAtributo("id=", "InfNfse").texto();
        if (grupo(1, "InfNfse"))
            FNivel = 1;
        else if (grupo(1, "Nfse"))
            FNivel = 1;
        if (FNivel == 1)
        {
            if (!leitura.Link.empty())
                FNFSe.Link = str(leitura.Link);
            FNFSe.Numero = str("Numero");
            FNFSe.SeriePrestacao = str("Serie");
            FNFSe.CodigoVerificacao = str("CodigoVerificacao");
            if (leitura.RecebimentoDaEmissao)
                FNFSe.dhRecebimento = data(tcDatHor, "DataEmissao");
            FNFSe.DataEmissao = dataLida(leitura.DataEmissao, "DataEmissao");
            if (leitura.DataEmissaoRps == TDataLida::SigCorp)
            {
                // Empty and "0000-00-00" both mean no date. The zero date must be filtered before
                // DataSigCorp, which throws on text it cannot read as a date.
                if (const std::string rps = str("DataEmissaoRps"); !rps.empty() && rps != "0000-00-00")
                    FNFSe.DataEmissaoRps = pnfsLeitura::DataSigCorp("DataEmissaoRps", rps);
            }
            else if (str("DataEmissaoRps") != "0000-00-00")
                FNFSe.DataEmissaoRps = dataLida(leitura.DataEmissaoRps, "DataEmissaoRps");
            // The flag is shared by the conversions below and never examined, so an unknown code
            // does not refuse the note.
            bool ok = false;
            FNFSe.NaturezaOperacao = StrToNaturezaOperacao(ok, str("NaturezaOperacao"));
            FNFSe.RegimeEspecialTributacao = StrToRegimeEspecialTributacao(ok, str("RegimeEspecialTributacao"));
            FNFSe.OptanteSimplesNacional = StrToSimNao(ok, str("OptanteSimplesNacional"));
            // The note's competence as written, whatever its declaration's form.
            FNFSe.Competencia = competencia(leitura.Competencia == TCompetenciaLida::AnoMes ? TCompetenciaLida::Texto
                                                                                            : leitura.Competencia);
            FNFSe.OutrasInformacoes = str("OutrasInformacoes");
            FNFSe.ValorCredito = moeda("ValorCredito");
            FNFSe.InformacoesComplementares = str("InformacoesComplementares");
            FNFSe.IncentivadorCultural = StrToSimNao(ok, str(leitura.Incentivador));
            FNFSe.NfseSubstituida = str("NfseSubstituida");
            if (FNFSe.NfseSubstituida.empty())
                FNFSe.NfseSubstituida = str("NfseSubstituta");
            // For providers without this choice the tag read above is discarded.
            if (!leitura.NfseSubstituida)
                FNFSe.NfseSubstituida.clear();
        }
    }

    // Defaults are set before the layout reader runs, so that it can change them, and the
    // cancellation checks after it have the last word.
    FNFSe.Cancelada = snNao;
    FNFSe.Status = srNormal;
    FNFSe.Producao = Producao;
    // Called only to move the reader inside the answer's wrapper; a missing group is no failure.
    if (leitura.DentroDeRetornoConsulta)
        grupo(1, "RetornoConsultaRPS");

    bool r = false;
    switch (LayoutXML)
    {
    case loABRASFv1:
        // The version 1 reader is entered at level 1 even when no header group was found.
        if (FNivel == 0)
            FNivel = 1;
        r = LerNFSe_ABRASF_V1();
        break;
    case loABRASFv2: r = LerNFSe_ABRASF_V2(); break;
    case loISSDSF: r = LerNFSe_ISSDSF(); break;
    case loSiat: r = LerNFSe_Siat(); break;
    case loSP: r = LerNFSe_SP(); break;
    case loInfisc: r = LerNFSe_Infisc(); break;
    case loEL: r = LerNFSe_EL(); break;
    case loEquiplano: r = LerNFSe_Equiplano(); break;
    case loAgili: r = LerNFSe_Agili(); break;
    case loGoverna: r = LerNFSe_Governa(); break;
    case loCONAM: r = LerNFSe_CONAM(); break;
    case loSMARAPD: r = LerNFSe_Smarapd(); break;
    case loIPM: r = LerNFSe_IPM(); break;
    case loSigIss: r = LerNFSe_SigIss(); break;
    case loElotech: r = LerNFSe_Elotech(); break;
    default: r = false; break;
    }

    // The layout readers leave the reader on some inner group; going back to the whole text lets
    // the status and cancellation be found outside the note's own group.
    Leitor.Grupo = Leitor.Arquivo;
    bool ok = false;
    if (leitura.StatusNaDeclaracao)
    {
        Leitor.Grupo = Leitor.Arquivo;
        FNFSe.Status = StrToStatusRPS(ok, str("Status"));
        FNFSe.Cancelada = FNFSe.Status == srCancelado ? snSim : snNao;
    }
    // Runs after the status was read, so a cancellation group overrides a normal status.
    if (grupo(1, "NfseCancelamento") || grupo(1, "CancelamentoNfse"))
    {
        FNFSe.NfseCancelamento.DataHora = data(tcDatHor, "DataHora");
        if (FNFSe.NfseCancelamento.DataHora.isNull())
            FNFSe.NfseCancelamento.DataHora = data(tcDatHor, "DataHoraCancelamento");
        FNFSe.NfseCancelamento.Pedido.CodigoCancelamento = str("CodigoCancelamento");
        // For providers with CanceladaPelaData, the group alone proves nothing: without a date the
        // note keeps its status, though the cancellation code is still stored.
        if (!leitura.CanceladaPelaData || !FNFSe.NfseCancelamento.DataHora.isNull())
        {
            FNFSe.Cancelada = snSim;
            FNFSe.Status = srCancelado;
        }
    }
    if (grupo(1, "NfseSubstituicao"))
        FNFSe.NfseSubstituidora = str("NfseSubstituidora");
    Leitor.Grupo = Leitor.Arquivo;
    return r;
}
