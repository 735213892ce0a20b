// pcnNFeW.cpp - the NF-e XML writer: frame, identification, parties, items, taxes, totals and closing groups.
//
// Element names, order and field identifiers follow the NF-e integration manual (Manual de Orientação do
// Contribuinte, layout 4.00, with its technical notes); each Gerar* routine writes one group of it.
#include "fiscal/nfe/pcnNFeW.h"

#include <array>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "base/ZOVaUtil.h"
#include "base/ZOVaValidador.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnTimeZone.h"
#include "fiscal/nfe/pcnNFeCampos.h"
#include "fiscal/nfe/pcnNFeTXT.h"

namespace
{
// Ends in a space because the limit is appended to it: with 10 the alert reads "... - Máximo 10".
constexpr const char *kMaximo = "Número de ocorrências maior que o máximo permitido - Máximo ";

// Escapes a text placed into an attribute or written raw.
std::string escapar(std::string_view v)
{
    return FiltrarTextoXML(false, v, false, false);
}

// Gives name="value" with the value escaped but the name as it stands, and without a leading
// space: the caller puts the blank between two attributes.
std::string atributo(std::string_view nome, std::string_view valor)
{
    return std::string(nome) + "=\"" + escapar(valor) + "\"";
}

// A text of nothing but blanks counts as empty, so a key field holding only spaces does not open
// its group.
bool vazio(std::string_view s)
{
    return Trim(s).empty();
}
} // namespace

// The writer keeps a reference and no copy, so the document must outlive it. GerarXml also writes
// into that document: the ID, the check digit, the numeric code, the signature's URI and, before
// 3.10, the recipient's indIEDest.
TNFeW::TNFeW(TNFe &ANFe) : NFe(ANFe)
{
    // The entries between the bars repeat the opening texts that GerarXml hands to wGrupo, such as
    // "NFe xmlns" and "infNFe versao". If the first attribute of one of those groups changes
    // there, its entry here has to follow.
    Gerador.IgnorarTagNivel = "|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|";
    Gerador.Opcoes.QuebraLinha = ";";
}

std::string TNFeW::ObterNomeArquivo() const
{
    // The key is taken from the document and not from ChaveNFe. GerarXml may give the document a
    // new key, so ask for the name after it has run.
    return NFe.infNFe.Chave() + "-nfe.xml";
}

void TNFeW::alertaLimite(size_t quantidade, size_t limite, std::string_view ID, std::string_view TAG,
                         std::string_view Descricao)
{
    // The limit itself is still allowed: 990 items pass, 991 raise the alert. Nothing is cut off,
    // since the callers write all occurrences first; the alert only makes GerarXml return false.
    if (quantidade > limite)
        Gerador.wAlerta(ID, TAG, Descricao, kMaximo + std::to_string(limite));
}

void TNFeW::grupoRepetido(std::string_view TAG, std::string_view ID)
{
    Gerador.gtFecharRegistros(ID);
    Gerador.wGrupo(TAG, ID);
}

// ===== frame ======================================================================================================

bool TNFeW::GerarXml()
{
    // The result of this method is the count of this list, so alerts of an earlier call must not
    // remain in it.
    Gerador.ListaDeAlertas.Clear();
    // Set before the first element is written, because pctTipo and pctMax read it: 3.10 and 4.00
    // give tcDe4 with a maximum of 7, 2.00 gives tcDe2 with 5.
    Usar_tcDe4 = versao() >= 3.10;
    // GetVersaoStr gives the whole attribute, versao="4.00"; its value starts at position 8 and is
    // four characters long. CarregarLayoutTXT needs this bare number further down.
    Versao = NFe.infNFe.GetVersaoStr().substr(8, 4);

    // The access key carries the issuer's number, unless the avulsa group names a CNPJ: then that
    // CNPJ takes its place in the key.
    std::string numero = NFe.Emit.CNPJCPF;
    if (!NFe.Avulsa.CNPJ.empty())
        numero = NFe.Avulsa.CNPJ;
    const int tpEmis = StrToIntDef(TpEmisToStr(NFe.Ide.tpEmis), 0);
    // The issuer's field keeps the letters of an alphanumeric CNPJ (NT 2025.001); only a code of 0 or -1 is drawn.
    int codigo = NFe.Ide.cNF == -1 ? 0 : NFe.Ide.cNF;
    // Both 0 and -1 arrive here as 0 and get a code derived through the document number; a code
    // the caller has set, say 1234, is kept.
    if (codigo == 0)
        codigo = ZOVaDFeUtil::GerarCodigoDFe(NFe.Ide.nNF);
    // Has to be read before the ID is overwritten, as the comparison below tells whether the key
    // has changed.
    const std::string idAnterior = NFe.infNFe.ID;
    // A negative code other than -1, such as -2, was not drawn above and goes into the key as 0.
    ChaveNFe = GerarChaveAcesso(NFe.Ide.cUF, NFe.Ide.dEmi, numero, NFe.Ide.serie, NFe.Ide.nNF, tpEmis,
                                codigo < 0 ? 0 : codigo, NFe.Ide.modelo);
    NFe.infNFe.ID = "NFe" + ChaveNFe;
    // Check digit and code are read back from the finished key, so that the ide group cannot
    // disagree with it. Keeping the drawn code in the document also lets a second GerarXml start
    // from it instead of drawing another one and changing the key.
    NFe.Ide.cDV = ExtrairDigitoChaveAcesso(ChaveNFe);
    NFe.Ide.cNF = ExtrairCodigoChaveAcesso(ChaveNFe);
    // A security-code hash held by the document was computed over the key it had: a new key drops it.
    if (NFe.infNFe.ID != idAnterior)
    {
        NFe.infRespTec.idCSRT = 0;
        NFe.infRespTec.hashCSRT.clear();
    }

    // Emptied even when no TXT is wanted; otherwise the layout of an earlier call with the option
    // on would still be there.
    Gerador.LayoutArquivoTXT.Clear();
    if (Opcoes.GerarTXTSimultaneamente)
        Gerador.LayoutArquivoTXT.setText(CarregarLayoutTXT(Versao));
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();

    // A protocol number is what makes the document a processed one. The flag is taken once because
    // it decides three things that must agree: the opening of nfeProc, the protocol after NFe, and
    // the closing of nfeProc.
    const bool processada = !NFe.procNFe.nProt.empty();
    const std::string ns = atributo("xmlns", NAME_SPACE_NFE);
    if (processada)
        Gerador.wGrupo("nfeProc " + NFe.infNFe.GetVersaoStr() + " " + ns, "");
    Gerador.wGrupo("NFe " + ns);
    Gerador.wGrupo("infNFe " + NFe.infNFe.GetVersaoStr() + " " + atributo("Id", NFe.infNFe.ID));
    GerarInfNFe();
    Gerador.wGrupo("/infNFe");

    // The supplement belongs between infNFe and the signature. It comes back as finished text, or
    // "" without a QR code, and so goes in through wTexto instead of wGrupo.
    Gerador.wTexto(GerarInfNFeSupl());

    const TSignature &s = NFe.signature;
    // Signed means all three values are present, unsigned means all three are missing. A signature
    // with only some of them, say a digest without a certificate, is neither, and is written only
    // under taSempre.
    const bool assinada = !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
    const bool semValores = s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
    const TpcnTagAssinatura quando = Opcoes.GerarTagAssinatura;
    if (quando == taSempre || (quando == taSomenteSeAssinada && assinada) ||
        (quando == taSomenteParaNaoAssinada && semValores))
    {
        // The reference has to name the Id attribute of infNFe, which is "NFe" plus the key; it is
        // therefore set only after the key has been formed.
        NFe.signature.URI = "#NFe" + NFe.infNFe.Chave();
        // The signature has a generator of its own: the indentation option is handed over to it,
        // and its text is then appended to this one.
        NFe.signature.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
        NFe.signature.GerarXML();
        Gerador.ArquivoFormatoXML += NFe.signature.Gerador.ArquivoFormatoXML;
    }
    Gerador.wGrupo("/NFe");

    if (processada)
    {
        gerarProtocolo();
        Gerador.wGrupo("/nfeProc");
    }
    Gerador.gtAjustarRegistros(NFe.infNFe.ID);
    return Gerador.ListaDeAlertas.Count() == 0;
}

std::string TNFeW::GerarInfNFeSupl()
{
    if (NFe.infNFeSupl.qrCode.empty())
        return {};
    // Written apart and appended, so that it can also be placed into a text that is already signed.
    const std::string texto = std::move(Gerador.ArquivoFormatoXML);
    // A string that was moved from may hold anything, so it is emptied before the supplement is
    // built in it.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.wGrupo("infNFeSupl");
    // Both texts reach wCampo already prepared for XML: this one as a CDATA section, urlChave
    // through escapar.
    Gerador.wCampo(tcStr, "ZX02", "qrCode", 100, 600, 1, SecaoCDATA(NFe.infNFeSupl.qrCode),
                   "Texto com o QR-Code impresso no DANFE NFC-e.", false);
    if (versao() >= 4.00)
        Gerador.wCampo(tcStr, "ZX03", "urlChave", 21, 85, 1, escapar(NFe.infNFeSupl.urlChave),
                       "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false);
    Gerador.wGrupo("/infNFeSupl");
    std::string supl = std::move(Gerador.ArquivoFormatoXML);
    // Puts back the document written so far. GerarXml appends the returned supplement itself, so
    // without this step everything up to infNFe would be lost.
    Gerador.ArquivoFormatoXML = texto;
    return supl;
}

// The protocol of a processed document; every value is escaped so that an answer text cannot break the XML.
void TNFeW::gerarProtocolo()
{
    const TProcNFe &p = NFe.procNFe;
    // An empty value still gives its element, as in <digVal></digVal>. Only the value is escaped,
    // so the tag must be a fixed name.
    auto elemento = [](std::string_view tag, std::string_view valor) {
        return "<" + std::string(tag) + ">" + escapar(valor) + "</" + std::string(tag) + ">";
    };
    // A null date gives an empty dhRecbto and gets no offset. From 3.10 on the offset follows the
    // time: the one kept with the protocol if there is one, for example "-03:00", else the one
    // worked out from the issuer's state and the date.
    std::string dh = p.dhRecbto.isNull() ? std::string() : DateTimeTodh(p.dhRecbto);
    if (!dh.empty() && versao() >= 3.10)
        dh += p.dhRecbtoUTC.empty() ? GetUTC(CodigoParaUF(NFe.Ide.cUF), p.dhRecbto) : p.dhRecbtoUTC;
    std::string t = "<protNFe " + NFe.infNFe.GetVersaoStr() + "><infProt>";
    t += elemento("tpAmb", TpAmbToStr(p.tpAmb));
    t += elemento("verAplic", p.verAplic);
    t += elemento("chNFe", p.chNFe);
    t += elemento("dhRecbto", dh);
    t += elemento("nProt", p.nProt);
    t += elemento("digVal", p.digVal);
    t += elemento("cStat", std::to_string(p.cStat));
    t += elemento("xMotivo", p.xMotivo);
    // Code and text go out as a pair as soon as either is given: a text with code 0 is written
    // with <cMsg>0</cMsg> before it.
    if (p.cMsg > 0 || !p.xMsg.empty())
    {
        t += elemento("cMsg", std::to_string(p.cMsg));
        t += elemento("xMsg", p.xMsg);
    }
    t += "</infProt></protNFe>";
    Gerador.wTexto(t);
}

void TNFeW::GerarInfNFe()
{
    // The calls follow the element sequence that the layout prescribes for infNFe; moving one
    // gives XML that the schema rejects. The recipient may be left out only in model 65, when it
    // has no CNPJ or CPF, no foreign identifier and a state other than EX.
    GerarIde();
    GerarEmit();
    GerarAvulsa();
    if (!NFe.Dest.CNPJCPF.empty() || !NFe.Dest.idEstrangeiro.empty() || NFe.Dest.EnderDest.UF == "EX" ||
        NFe.Ide.modelo != 65)
        GerarDest();
    GerarRetirada();
    GerarEntrega();
    GerarautXML();
    GerarDet();
    GerarTotal();
    GerarTransp();
    GerarCobr();
    // Payment is written for every model from 4.00 on, for models other than 55 in 3.00 and 3.10,
    // and not at all in 2.00.
    if (versao() >= 4.00 || (versao() >= 3.00 && NFe.Ide.modelo != 55))
        Gerarpag();
    if (versao() >= 4.00)
        GerarinfIntermed();
    GerarInfAdic();
    GerarExporta();
    GerarCompra();
    GerarCana();
    if (versao() >= 4.00)
    {
        GerarinfRespTec();
        GerarinfSolicNFF();
    }
}

void TNFeW::AjustarMunicipioUF(std::string &xUF, std::string &xMun, int &cMun, int cPais, const std::string &vxUF,
                               const std::string &vxMun, int vcMun) const
{
    // The results are cleared before the sources are read, and the sources come in by reference. A
    // caller must therefore not pass the same string as both: the address groups work on a copy
    // and give the original as source.
    xUF.clear();
    xMun.clear();
    cMun = 0;
    // Only 1058, Brazil, keeps the given place. With another country code, 0 included, the result
    // is 9999999, EXTERIOR and EX, whatever the address holds.
    if (cPais == 1058)
    {
        xUF = vxUF;
        xMun = vxMun;
        cMun = vcMun;
    }
    else
    {
        cMun = 9999999;
        xMun = "EXTERIOR";
        xUF = "EX";
    }
    if (!Opcoes.NormatizarMunicipios)
        return;
    // Fills in just the half that is missing: a code of 0 is looked up by name and state, an empty
    // name by code. When both are given they are left alone and not compared. The exterior's
    // values stay out of the lookup.
    if (cMun == 0 && xMun != "EXTERIOR")
        cMun = ZOVaDFeUtil::ObterCodigoMunicipio(xMun, xUF, Opcoes.PathArquivoMunicipios);
    else if (xMun.empty() && cMun != 9999999)
        xMun = ZOVaDFeUtil::ObterNomeMunicipio(xUF, cMun, Opcoes.PathArquivoMunicipios);
}

// ===== identification =============================================================================================

void TNFeW::GerarIde()
{
    const TIde &ide = NFe.Ide;
    Gerador.wGrupo("ide", "B01");
    // The table decides which elements exist in this version and in which order; the function
    // passed in handles the rows whose content is not simply the member's value.
    GerarValoresGrupoCom(Gerador, ide, versao(), pctTipo(), pctMax(), 0, [&](const TValorIde &c) {
        // The code is taken from the key, not from the member, and filled up to eight digits: 1234
        // is written as 00001234.
        if (c.tag == "cNF")
            Gerador.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), 1,
                           IntToStrZero(ExtrairCodigoChaveAcesso(ChaveNFe), 8), c.descricao);
        else if (c.tag == "hSaiEnt")
        {
            // A time of exit means nothing without its date, so it is left out when the date is
            // not set.
            if (ide.dSaiEnt.value() > 0)
                Gerador.wCampo(tcHor, c.ID, c.tag, 8, 8, 0, ide.hSaiEnt, c.descricao);
        }
        else if (c.tag == "NFref")
        {
            GerarIdeNFref();
            // 2.00 goes on with the identification's own elements.
            if (c.ate > 0)
                Gerador.IDNivel = "B01";
        }
    });
    Gerador.wGrupo("/ide");
}

void TNFeW::GerarIdeNFref()
{
    const auto &refs = NFe.Ide.NFref;
    for (size_t i = 0; i < refs.Count(); ++i)
    {
        // One field of each kind decides whether it is present: a number above 0 for refNF and
        // refNFP, a non-empty key for refCTe, a non-empty nCOO for refECF. A refNF with number 0
        // is skipped even if its other fields are filled.
        const auto &r = refs[i];
        grupoRepetido("NFref", "B12a");
        GerarIdeNFrerefNFe(i);
        if (r.RefNF.nNF > 0)
            GerarIdeNFrefRefNF(i);
        if (r.RefNFP.nNF > 0)
            GerarRefNFP(i);
        if (!r.refCTe.empty())
            GerarIdeNFrerefCTe(i);
        if (!r.RefECF.nCOO.empty())
            GerarRefECF(i);
        Gerador.wGrupo("/NFref");
    }
    if (refs.Count() > 500)
        Gerador.wAlerta("B12a", "NFref", "Quantidade de Documento Fiscal", std::string(kMaximo) + "500");
}

// The keys of the referenced NF-e (and its unsigned form) when given.
void TNFeW::GerarIdeNFrerefNFe(size_t i)
{
    GerarValoresGrupo(Gerador, NFe.Ide.NFref[i], versao(), pctTipo(), pctMax());
}

void TNFeW::GerarIdeNFrerefCTe(size_t i)
{
    // The TXT keeps the CT-e key in the record of the producer's invoice (BA10).
    Gerador.gtFecharRegistros("B20a");
    Gerador.gtNivel("B20a");
    // The closing 1 selects the rows of part 1, kept apart from those GerarIdeNFrerefNFe writes,
    // so that the CT-e key is written after its TXT record has been opened.
    GerarValoresGrupo(Gerador, NFe.Ide.NFref[i], versao(), pctTipo(), pctMax(), 0, 0, 1);
}

void TNFeW::GerarIdeNFrefRefNF(size_t i)
{
    const TRefNF &r = NFe.Ide.NFref[i].RefNF;
    grupoRepetido("refNF", "B14");
    GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/refNF");
}

void TNFeW::GerarRefNFP(size_t i)
{
    const TRefNFP &r = NFe.Ide.NFref[i].RefNFP;
    grupoRepetido("refNFP", "B20a");
    GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/refNFP");
}

void TNFeW::GerarRefECF(size_t i)
{
    const TRefECF &r = NFe.Ide.NFref[i].RefECF;
    grupoRepetido("refECF", "B20j");
    GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/refECF");
}

// ===== parties ====================================================================================================

void TNFeW::GerarEmit()
{
    const TEmit &e = NFe.Emit;
    Gerador.wGrupo("emit", "C01");
    // The function ignores its row because the address is the one it is called for. The address
    // group moves the level to C05, so the level goes back to C01 for the issuer's elements that
    // follow.
    GerarValoresGrupoCom(Gerador, e, versao(), pctTipo(), pctMax(), 0, [&](const TValorEmit &) {
        GerarEmitEnderEmit();
        Gerador.IDNivel = "C01";
    });
    Gerador.wGrupo("/emit");
}

// The issuer's country is always Brazil here, whatever the address holds.
void TNFeW::GerarEmitEnderEmit()
{
    const TenderEmit &o = NFe.Emit.EnderEmit;
    // Adjusted on a copy: the document keeps its address as given, and AjustarMunicipioUF can
    // clear the copy while it reads the original.
    TenderEmit a = o;
    AjustarMunicipioUF(a.UF, a.xMun, a.cMun, 1058, o.UF, o.xMun, o.cMun);
    a.cPais = 1058;
    Gerador.wGrupo("enderEmit", "C05");
    GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/enderEmit");
}

void TNFeW::GerarAvulsa()
{
    const TAvulsa &a = NFe.Avulsa;
    if (vazio(a.CNPJ))
        return;
    Gerador.wGrupo("avulsa", "D01");
    GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/avulsa");
}

void TNFeW::GerarDest()
{
    // Not a copy: the indIEDest set below for versions before 3.10 stays in the document after
    // writing.
    TDest &d = NFe.Dest;
    const double v = versao();
    const bool nfe55 = NFe.Ide.modelo == 55;
    Gerador.wGrupo("dest", "E01");
    // Before 3.10 every recipient was a taxpayer.
    if (v < 3.10)
        d.indIEDest = inContribuinte;
    GerarValoresGrupoCom(
        Gerador, d, v, pctTipo(), pctMax(), 0,
        [&](const TValorDest &c) {
            if (c.tag == "enderDest")
            {
                // Model 55 always carries the recipient's address; another model carries it only
                // when a street is given.
                std::string UF;
                if (nfe55 || !d.EnderDest.xLgr.empty())
                    GerarDestEnderDest(UF);
                Gerador.IDNivel = "E01";
            }
            else if (c.tag == "IE" && d.indIEDest != inIsento && (!d.IE.empty() || v < 3.00))
            {
                // An empty IE gets here only before 3.00, where the element is still expected and
                // goes out empty. An IE of blanks is dropped in model 65 but written in the
                // others. A recipient marked inIsento never reaches this point.
                if (d.IE.empty())
                    Gerador.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), 1, "", c.descricao);
                else if (!vazio(d.IE) || NFe.Ide.modelo != 65)
                    Gerador.wCampo(tcStr, c.ID, c.tag, c.minimo, int16_t(c.tamanho), 1, InscricaoEstadual(d.IE),
                                   c.descricao);
            }
        },
        0, 0, &NFe);
    Gerador.wGrupo("/dest");
}

// Outside Brazil the municipality and the state are the exterior's.
void TNFeW::GerarDestEnderDest(std::string &UF)
{
    const TenderDest &o = NFe.Dest.EnderDest;
    TenderDest a = o;
    // The recipient's own country decides here, unlike the issuer's address, where Brazil is
    // fixed.
    AjustarMunicipioUF(a.UF, a.xMun, a.cMun, o.cPais, o.UF, o.xMun, o.cMun);
    UF = a.UF;
    Gerador.wGrupo("enderDest", "E05");
    GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/enderDest");
}

// Written only with a street; only the pick-up place's municipality is adjusted, with the issuer's country.
void TNFeW::GerarRetirada()
{
    const TRetirada &o = NFe.Retirada;
    if (vazio(o.xLgr))
        return;
    TRetirada r = o;
    AjustarMunicipioUF(r.UF, r.xMun, r.cMun, NFe.Emit.EnderEmit.cPais, o.UF, o.xMun, o.cMun);
    Gerador.wGrupo("retirada", "F01");
    GerarValoresGrupo(Gerador, r, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/retirada");
}

void TNFeW::GerarEntrega()
{
    if (vazio(NFe.Entrega.xLgr))
        return;
    Gerador.wGrupo("entrega", "G01");
    GerarValoresGrupo(Gerador, NFe.Entrega, versao(), pctTipo(), pctMax());
    Gerador.wGrupo("/entrega");
}

void TNFeW::GerarautXML()
{
    for (const auto &a : NFe.autXML)
    {
        grupoRepetido("autXML", "G50");
        GerarValoresGrupo(Gerador, a, versao(), pctTipo(), pctMax());
        Gerador.wGrupo("/autXML");
    }
    // The eleventh entry raises the alert, but all entries have been written by then.
    if (NFe.autXML.Count() > 10)
        Gerador.wAlerta("G50", "autXML", "", std::string(kMaximo) + "10");
}
