// pcnDistDFeInt.cpp - distribution request and answer.
#include "fiscal/common/pcnDistDFeInt.h"

#include <zlib.h>

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"

using namespace pcnMensagem;

namespace
{
// An NSU of up to fifteen digits as its value in fifteen digits; anything else, fifteen zeros.
std::string NSU15(std::string_view texto)
{
    // Surrounding blanks are dropped before the length test, so " 42 " goes out as
    // 000000000000042. An empty or malformed ultNSU becomes fifteen zeros without an alert,
    // because the padded text already meets the field length.
    const std::string t = Trim(std::string(texto));
    if (t.empty() || t.size() > 15 || !StrIsNumber(t))
        return std::string(15, '0');
    return PadLeft(t, 15, '0');
}

std::string Minusculas(std::string s)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of accented UTF-8 letters have where char is signed.
    for (auto &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The accented letters some services still send as named entities.
std::string TextoLivre(TLeitor &l, std::string_view tag)
{
    // Upper and lower case letters have separate entries because the case of the entity name
    // carries the case of the letter. No replacement contains an ampersand, so one pass cannot
    // create a new entity for a later entry to pick up.
    static constexpr std::pair<std::string_view, std::string_view> kEntidades[] = {
        {"&apos;", "'"},   {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&eacute;", "é"}, {"&Eacute;", "É"},
        {"&iacute;", "í"}, {"&Iacute;", "Í"}, {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&uacute;", "ú"},
        {"&Uacute;", "Ú"}, {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"},
        {"&acirc;", "â"},  {"&Acirc;", "Â"},  {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&ocirc;", "ô"},
        {"&Ocirc;", "Ô"},  {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"},
        {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
    };
    std::string t = Texto(l, tag);
    // Most work is avoided here: a text with no ampersand cannot hold an entity, so the table is
    // not walked for it.
    if (t.find('&') == std::string::npos)
        return t;
    for (const auto &[e, c] : kEntidades)
        t = StringReplace(t, std::string(e), std::string(c));
    return t;
}

// An absent amount is 0; one that is no amount is refused, never read as 0.
Currency Moeda(TLeitor &l, std::string_view tag)
{
    const std::string t = Trim(l.rCampo(tcEsp, tag).texto());
    if (t.empty())
        return Currency();
    // A decimal comma is accepted as well as a dot: "1234,56" is converted as "1234.56". The error
    // below quotes the text as it was received, before this replacement.
    const auto v = Currency::tryFromText(StringReplace(t, ",", "."));
    if (!v)
        throw EZOVaLeitorException(l.ConteudoInvalido(tag, t));
    return *v;
}

TDateTime Data(TLeitor &l, std::string_view tag)
{
    // The reader hands back a variant. When it holds something other than a date, the result is
    // the zero date, which lerDocumento also uses as its sign for an absent date.
    const TValor v = l.rCampo(tcDat, tag);
    if (const auto *p = std::get_if<TDateTime>(&v.dado()))
        return *p;
    return TDateTime();
}

std::string ComDeclaracao(const std::string &grupo)
{
    // The rfind call with position 0 is a starts-with test, so a group that already carries its
    // declaration does not get a second one.
    return grupo.rfind("<?xml", 0) == 0 ? grupo : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + grupo;
}

// A code of a table: absent, the given default; one the table does not hold is refused, never read as another.
template <class T>
T Codigo(TLeitor &l, std::string_view tag, T ausente, T (*converter)(bool &, std::string_view))
{
    // The converter reports an unknown code through ok and not through its result, so v must not
    // be used before ok is tested. Callers pick the value for an absent field, for example
    // tnEntrada for tpNF and mdRodoviario for modal.
    const std::string texto = Trim(Texto(l, tag));
    if (texto.empty())
        return ausente;
    bool ok = false;
    const T v = converter(ok, texto);
    if (!ok)
        throw EZOVaLeitorException(l.ConteudoInvalido(tag, texto));
    return v;
}

TpcnTipoNFe TipoNF(TLeitor &l)
{
    return Codigo(l, "tpNF", tnEntrada, StrToTpNF);
}

// The sequence of an event summary is a signed byte: a larger number is refused, never wrapped to another.
int8_t Sequencia(TLeitor &l)
{
    // The number is read at full int width first, so the range can be tested before narrowing. 127
    // passes, while 200, which a bare cast would turn into -56, raises.
    const int n = Inteiro(l, "nSeqEvento");
    if (n < std::numeric_limits<int8_t>::min() || n > std::numeric_limits<int8_t>::max())
        throw EZOVaLeitorException(l.ConteudoInvalido("nSeqEvento", Texto(l, "nSeqEvento")));
    return int8_t(n);
}
} // namespace

std::string CompactarGZip(std::string_view dados)
{
    z_stream z{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own zlib
    // wrapper.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // zlib keeps the pointer to this structure and reads it during deflate, so it must live until
    // the stream is written. Its zeroed members give no file name and a modification time of 0.
    gz_header cabecalho{};
    cabecalho.os = 255;
    deflateSetHeader(&z, &cabecalho);
    // The buffer is sized for the worst case after the header is set, so one deflate call with
    // Z_FINISH can write the whole stream. The excess is cut off afterwards by total_out.
    std::string saida(deflateBound(&z, uLong(dados.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.data()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    saida.resize(z.total_out);
    deflateEnd(&z);
    return saida;
}

std::string DescompactarGZip(std::string_view dados, size_t limite)
{
    // Zeroed allocator pointers tell zlib to use its default memory functions, and a null next_in
    // is allowed at initialisation.
    z_stream z{};
    // 32 + MAX_WBITS: a gzip or zlib header, detected.
    if (inflateInit2(&z, 32 + MAX_WBITS) != Z_OK)
        throw std::runtime_error("Falha ao iniciar a descompactação.");
    std::string saida;
    char bloco[16384];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.data()));
    z.avail_in = uInt(dados.size());
    int rc = Z_OK;
    do
    {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        rc = inflate(&z, Z_NO_FLUSH);
        // An empty input also ends here, since inflate can make no progress and returns
        // Z_BUF_ERROR. z_stream has no destructor, so inflateEnd has to run before every throw.
        if (rc != Z_OK && rc != Z_STREAM_END)
        {
            inflateEnd(&z);
            throw std::runtime_error("Documento compactado inválido.");
        }
        // avail_out is what inflate left unused in the block, so the difference is the number of
        // bytes really produced in this round.
        saida.append(bloco, sizeof bloco - z.avail_out);
        // The limit is checked after each block and not at the end, so a small input that expands
        // enormously stops at most one block of 16384 bytes above limite.
        if (saida.size() > limite)
        {
            inflateEnd(&z);
            throw std::runtime_error("Documento descompactado maior que o permitido.");
        }
        // Input used up with room left in the output means that the stream stops before its end
        // mark. If the block came out full, output may still be pending inside zlib, so the loop
        // runs once more before judging.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)
        {
            inflateEnd(&z);
            throw std::runtime_error("Documento compactado incompleto.");
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&z);
    return saida;
}

// ----- request ----------------------------------------------------------------------------------------------------

TDistDFeInt::TDistDFeInt(std::string versao, std::string nameSpace, std::string grupoEnvelope, std::string tagConsChave,
                         std::string tagChave, bool gerarcUFAutor)
    : fVersao(std::move(versao)), fNameSpace(std::move(nameSpace)), fGrupoEnvelope(std::move(grupoEnvelope)),
      fTagConsChave(std::move(tagConsChave)), fTagChave(std::move(tagChave)), fGerarcUFAutor(gerarcUFAutor)
{}

// Writes exactly one query, chosen in this order: NSU if filled, else Chave, else ultNSU. A caller
// that reuses the object must clear NSU to ask by key, and both to ask by ultNSU. The XML is built
// even when the result is false, which means that alerts were raised.
bool TDistDFeInt::GerarXML()
{
    TGerador &g = Gerador;
    // The document and the alerts start empty so that the object can generate more than once. Old
    // alerts left in the list would make the result false.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.Clear();
    if (!fGrupoEnvelope.empty())
        g.wGrupo(fGrupoEnvelope);
    // The attributes travel inside the group text. The closing call below gives the bare name, and
    // wGrupo matches it to this opening by the name followed by a blank.
    g.wGrupo("distDFeInt " + fNameSpace + " versao=\"" + fVersao + "\"");
    g.wCampo(tcStr, "A03", "tpAmb", 1, 1, 1, TpAmbToStr(tpAmb), "Identificação do Ambiente");
    // Written with occurrence 0, so a cUFAutor of 0 leaves the element out without an alert even
    // when the flag is on.
    if (fGerarcUFAutor)
        g.wCampo(tcInt, "A04", "cUFAutor", 2, 2, 0, cUFAutor, "Sigla da UF");
    g.wCampoCNPJCPF("A05", "A06", CNPJCPF);
    if (!NSU.empty())
    {
        g.wGrupo("consNSU");
        g.wCampo(tcStr, "A10", "NSU", 1, 15, 1, NSU15(NSU), "NSU específico");
        g.wGrupo("/consNSU");
    }
    else if (!Chave.empty())
    {
        g.wGrupo(fTagConsChave);
        g.wCampo(tcStr, "A12", fTagChave, 44, 44, 1, Chave, "Chave do DFe");
        // An invalid key does not stop the generation: it stays in the XML, and the alert makes
        // GerarXML return false.
        if (!ValidarChave(Chave))
            g.wAlerta("A12", fTagChave, "Chave do DFe", "Chave do DFe inválida");
        g.wGrupo("/" + fTagConsChave);
    }
    else
    {
        g.wGrupo("distNSU");
        g.wCampo(tcStr, "A08", "ultNSU", 1, 15, 1, NSU15(ultNSU), "Último NSU recebido pela Empresa");
        g.wGrupo("/distNSU");
    }
    g.wGrupo("/distDFeInt");
    if (!fGrupoEnvelope.empty())
        g.wGrupo("/" + fGrupoEnvelope);
    return g.ListaDeAlertas.Count() == 0;
}

std::string TDistDFeInt::ObterNomeArquivo() const
{
    return CarimboArquivo() + "-con-dist-dfe.xml";
}

// ----- answer -----------------------------------------------------------------------------------------------------

bool TRetDistDFeInt::LerXMLFromFile(const std::string &CaminhoArquivo)
{
    // Binary mode keeps the bytes as they are in the file, with no translation of line ends.
    std::ifstream f(CaminhoArquivo, std::ios::binary);
    if (!f)
        throw std::runtime_error("Arquivo: " + CaminhoArquivo + " não encontrado.");
    std::ostringstream o;
    o << f.rdbuf();
    Leitor.Arquivo = o.str();
    return LerXml();
}

bool TRetDistDFeInt::LerXml()
{
    try
    {
        TLeitor &l = Leitor;
        // XML keeps the answer as received, in CP1252, so it must be taken before the next line
        // replaces Arquivo with its normal form.
        XML = UTF8ToCP1252(l.Arquivo);
        l.Arquivo = FormaNormal(l.Arquivo);
        if (l.rExtrai(1, "retDistDFeInt").empty())
            return false;
        versao = l.rAtributo("versao").texto();
        tpAmb = Ambiente(l);
        verAplic = Texto(l, "verAplic");
        cStat = Inteiro(l, "cStat");
        xMotivo = Texto(l, "xMotivo");
        dhResp = DataHora(l, "dhResp");
        ultNSU = Texto(l, "ultNSU");
        maxNSU = Texto(l, "maxNSU");
        // Occurrences are counted from 1, and the first one not found ends the loop. This is also
        // the successful exit when the answer brings no documents at all.
        for (int i = 1;; ++i)
        {
            const std::string grupo = l.rExtrai(2, "docZip", "", i);
            if (grupo.empty())
                return true;
            // The item joins docZip before its content is decoded. When decoding raises, the list
            // therefore keeps the earlier items plus this one, partly filled.
            TdocZipCollectionItem &item = docZip.New();
            item.NSU = l.rAtributo("NSU").texto();
            item.schema = StrToSchemaDFe(l.rAtributo("schema").texto());
            // The content is cut out between the end of the opening tag and the closing tag. In
            // "<docZip>H4s</docZip>" a is 7 and b is 11, so three characters from position 8 are
            // taken. A self-closed element has no closing tag and gives an empty text.
            const size_t a = grupo.find('>');
            const size_t b = grupo.find("</docZip");
            item.InfZip = a != std::string::npos && b != std::string::npos && b > a ? grupo.substr(a + 1, b - a - 1)
                                                                                    : std::string();
            const auto binario = DecodeBase64(Trim(item.InfZip));
            if (!binario)
                throw std::runtime_error("Conteúdo Base64 inválido no documento de NSU " + item.NSU + ".");
            lerDocumento(item, DescompactarGZip(*binario));
        }
    }
    catch (const std::exception &e)
    {
        // Whatever standard exception was raised inside, including the reader's own type, leaves
        // as std::runtime_error with the same message, so callers have one type to catch.
        throw std::runtime_error(e.what());
    }
}

// The content decides what is filled, not item.schema: each root element is looked for in turn.
// With fTipoDFe "NFe" the names become resNFe, chNFe, cSitNFe, nfeProc and procEventoNFe. A
// document with none of these roots leaves the item's details and XML at their defaults.
void TRetDistDFeInt::lerDocumento(TdocZipCollectionItem &item, const std::string &xml)
{
    // A reader of its own is needed because LerXml is still walking the docZip groups with Leitor,
    // and loading this document there would lose the answer.
    TLeitor l;
    l.Arquivo = FormaNormal(xml);
    const std::string &k = fTipoDFe;
    // An event code that the table does not know becomes teNaoMapeado instead of raising, unlike
    // the codes read through Codigo. A new kind of event thus does not stop the reading of the
    // answer.
    auto evento = [&](const std::string &codigo) {
        bool ok = false;
        const TpcnTpEvento t = StrToTpEventoDFe(ok, Trim(codigo), k);
        return ok ? t : teNaoMapeado;
    };

    if (const std::string g = l.rExtrai(1, "res" + k); !g.empty())
    {
        item.XML = ComDeclaracao(g);
        TresDFe &r = item.resDFe;
        r.chDFe = Texto(l, "ch" + k);
        r.CNPJCPF = l.rCampoCNPJCPF();
        r.xNome = TextoLivre(l, "xNome");
        r.IE = Texto(l, "IE");
        r.dhEmi = DataHora(l, "dhEmi");
        r.tpNF = TipoNF(l);
        r.vNF = Moeda(l, "vNF");
        r.digVal = Texto(l, "digVal");
        r.dhRecbto = DataHora(l, "dhRecbto");
        r.nProt = Texto(l, "nProt");
        const std::string sit = Trim(Texto(l, "cSit" + k));
        // Any text but 2, 3 or 4, an absent element included, counts as snAutorizado.
        r.cSitDFe = sit == "2" ? snDenegado : sit == "3" ? snCancelado : sit == "4" ? snEncerrado : snAutorizado;
    }

    if (const std::string g = l.rExtrai(1, "resEvento"); !g.empty())
    {
        item.XML = ComDeclaracao(g);
        TresEvento &r = item.resEvento;
        r.cOrgao = Inteiro(l, "cOrgao");
        r.CNPJCPF = l.rCampoCNPJCPF();
        r.chDFe = Texto(l, "ch" + k);
        r.dhEvento = DataHora(l, "dhEvento");
        r.tpEvento = evento(Texto(l, "tpEvento"));
        r.nSeqEvento = Sequencia(l);
        r.xEvento = TextoLivre(l, "xEvento");
        r.dhRecbto = DataHora(l, "dhRecbto");
        r.nProt = Texto(l, "nProt");
    }

    // The root of a full document starts with the kind in lower case: "CTe" gives cteProc, or
    // cteOSProc when the first is not found.
    std::string proc = l.rExtrai(1, Minusculas(k) + "Proc");
    if (proc.empty())
        proc = l.rExtrai(1, Minusculas(k) + "OSProc");
    if (!proc.empty())
    {
        item.XML = ComDeclaracao(proc);
        TresDFe &r = item.resDFe;
        // CTe needs its own case because its group is infCte, with a lower-case "te", while the
        // other kinds use the name as it stands, as in infNFe.
        if (!l.rExtrai(2, k == "CTe" ? "infCte" : "inf" + k).empty())
        {
            const std::string id = l.rAtributo("Id").texto();
            // The Id is the kind followed by the key: for "NFe" the 44 characters from position 3
            // are taken. An Id no longer than the prefix gives an empty key.
            r.chDFe = id.size() > k.size() ? id.substr(k.size(), 44) : std::string();
        }
        if (!l.rExtrai(3, "emit").empty())
        {
            r.CNPJCPF = l.rCampoCNPJCPF();
            r.xNome = TextoLivre(l, "xNome");
            r.IE = Texto(l, "IE");
        }
        if (!l.rExtrai(3, "ide").empty())
        {
            r.dhEmi = DataHora(l, "dhEmi");
            // Documents that carry a date without a time have dEmi instead of dhEmi, so it is
            // tried when the first is absent.
            if (r.dhEmi == TDateTime())
                r.dhEmi = Data(l, "dEmi");
            r.tpNF = TipoNF(l);
        }
        if (!l.rExtrai(3, "total").empty())
            r.vNF = Moeda(l, "vNF");
        // vPrest is consulted only while the amount is still zero, so a value found under total
        // takes precedence.
        if (r.vNF == Currency() && !l.rExtrai(3, "vPrest").empty())
            r.vNF = Moeda(l, "vTPrest");
        if (!l.rExtrai(2, "infProt").empty())
        {
            r.digVal = Texto(l, "digVal");
            r.dhRecbto = DataHora(l, "dhRecbto");
            r.nProt = Texto(l, "nProt");
            // A code outside this list leaves cSitDFe as it was, which for a new item is
            // snAutorizado.
            switch (Inteiro(l, "cStat"))
            {
            case 100: r.cSitDFe = snAutorizado; break;
            case 101: r.cSitDFe = snCancelado; break;
            case 110: r.cSitDFe = snDenegado; break;
            case 132: r.cSitDFe = snEncerrado; break;
            default: break;
            }
        }
    }

    if (const std::string g = l.rExtrai(1, "procEvento" + k); !g.empty())
    {
        item.XML = ComDeclaracao(g);
        TprocEvento &p = item.procEvento;
        p.Id = l.rAtributo("Id").texto();
        p.cOrgao = Inteiro(l, "cOrgao");
        p.tpAmb = Ambiente(l);
        p.CNPJ = Texto(l, "CNPJ");
        p.chDFe = Texto(l, "ch" + k);
        p.dhEvento = DataHora(l, "dhEvento");
        p.tpEvento = evento(Texto(l, "tpEvento"));
        // Here the sequence is a plain int in the target class, so the range check that Sequencia
        // makes for the event summary does not apply.
        p.nSeqEvento = Inteiro(l, "nSeqEvento");
        p.verEvento = Texto(l, "verEvento");
        if (!l.rExtrai(2, "detEvento").empty())
        {
            TprocEvento_DetEvento &d = p.detEvento;
            d.versao = l.rAtributo("versao").texto();
            d.nProt = Texto(l, "nProt");
            d.xJust = TextoLivre(l, "xJust");
            d.xCorrecao = TextoLivre(l, "xCorrecao");
            d.descEvento = TextoLivre(l, "descEvento");
            d.tpAutor = Inteiro(l, "tpAutor");
            d.verAplic = Texto(l, "verAplic");
            if (!l.rExtrai(3, "CTe").empty())
            {
                d.CTe.chCTe = Texto(l, "chCTe");
                d.CTe.modal = Codigo(l, "modal", mdRodoviario, StrToTpModal);
                d.CTe.dhEmi = DataHora(l, "dhEmi");
                d.CTe.nProt = Texto(l, "nProt");
                d.CTe.dhRecbto = DataHora(l, "dhRecbto");
            }
            if (!l.rExtrai(3, "emit").empty())
            {
                d.emit.CNPJ = Texto(l, "CNPJ");
                d.emit.IE = Texto(l, "IE");
                d.emit.xNome = TextoLivre(l, "xNome");
            }
            // The group repeats, so it is asked by occurrence from 1 until one is missing. Each
            // field is read from the occurrence just extracted by the loop condition.
            for (int i = 1; !l.rExtrai(3, "itensAverbados", "", i).empty(); ++i)
            {
                auto &it = d.itensAverbados.New();
                it.dhEmbarque = DataHora(l, "dhEmbarque");
                it.dhAverbacao = DataHora(l, "dhAverbacao");
                it.nDue = Texto(l, "nDue");
                it.nItem = Inteiro(l, "nItem");
                it.nItemDue = Inteiro(l, "nItemDue");
                it.qItem = Inteiro(l, "qItem");
                it.motAlteracao = Inteiro(l, "motAlteracao");
            }
        }
        // The answer group may bear the plain name or the name with the kind appended, such as
        // retEventoCTe. If neither is present, RetinfEvento keeps its defaults.
        std::string ret = l.rExtrai(2, "retEvento");
        if (ret.empty())
            ret = l.rExtrai(2, "retEvento" + k);
        if (!ret.empty())
        {
            TprocEvento_RetInfEvento &r = p.RetinfEvento;
            r.Id = l.rAtributo("Id").texto();
            r.tpAmb = Ambiente(l);
            r.verAplic = Texto(l, "verAplic");
            r.cOrgao = Inteiro(l, "cOrgao");
            r.cStat = Inteiro(l, "cStat");
            r.xMotivo = TextoLivre(l, "xMotivo");
            r.chDFe = Texto(l, "ch" + k);
            r.tpEvento = evento(Texto(l, "tpEvento"));
            r.xEvento = TextoLivre(l, "xEvento");
            r.nSeqEvento = Inteiro(l, "nSeqEvento");
            r.CNPJDest = Texto(l, "CNPJDest");
            r.dhRegEvento = DataHora(l, "dhRegEvento");
            r.nProt = Texto(l, "nProt");
        }
    }
}
