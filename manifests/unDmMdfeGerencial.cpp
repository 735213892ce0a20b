// unDmMdfeGerencial: the MDF-e editor's rows.
#include "manifests/unDmMdfeGerencial.h"
#include "core/data/DBNovoId.h"
#include "core/catalogues/uCodigos.h"

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "core/unDM.h"

#include <QDateTime>
#include <QSet>

namespace
{
// The length is compared first, so "12345-678" fails on its nine characters before any of them is
// looked at. Used for the postcode and the RNTRC, both of eight digits.
bool soDigitos(const QString &s, int tamanho)
{
    if (s.size() != tamanho)
        return false;
    for (QChar ch : s)
        if (!ch.isDigit())
            return false;
    return true;
}

// Lets optional texts be stored as null instead of as an empty string. Nothing is trimmed: a
// single space is kept as text.
QVariant vazioNulo(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The state of a municipality of the city list; empty when the code is not in it.
QString ufDoMunicipio(TDBConnection &c, int cmun)
{
    // The result is read without testing for a row: callers take the empty text as "no such
    // municipality". The inner join also gives no row when the city's id_uf has no match in uf.
    return c
        .exec(QStringLiteral("SELECT u.uf_sigla FROM cidade ci JOIN uf u ON u.id = ci.id_uf WHERE ci.id = :c"),
              {P("c", cmun)})
        .value(0, QStringLiteral("uf_sigla"))
        .toString();
}

// Like the two checks below, stops at the first failure and returns its message; an empty text
// means all passed, and Verifica tests for just that.
QString verificaIdentificacao(TDBConnection &c, const TMdfeEdicao &e)
{
    // Compared trimmed because gravaIdentificacao stores it trimmed: " 3.00 " passes here and is
    // written as "3.00".
    if (e.versao.trimmed() != QLatin1String("3.00"))
        return QStringLiteral("Versão do leiaute inválida! O manifesto é emitido na versão 3.00.");
    // dhemi travels as text and is written to mdfe_ide as it stands, so this parse is what keeps a
    // malformed one out. A 31 February fails, and so does a time without its seconds.
    if (!QDateTime::fromString(e.resumo.dhemi, QStringLiteral("dd/MM/yyyy HH:mm:ss")).isValid())
        return QStringLiteral("Data de emissão inválida! Informe no formato dd/mm/aaaa hh:mm:ss.");
    if (c.exec(QStringLiteral("SELECT 1 FROM uf WHERE id = :u"), {P("u", e.cuf)}).isEmpty())
        return QStringLiteral("UF do emitente inválida!");
    auto ufValida = [&](const QString &uf) {
        return !c.exec(QStringLiteral("SELECT 1 FROM uf WHERE uf_sigla = :u"), {P("u", uf)}).isEmpty();
    };
    if (!ufValida(e.resumo.ufini))
        return QStringLiteral("UF inicial inválida!");
    if (!ufValida(e.resumo.uffim))
        return QStringLiteral("UF final inválida!");
    // Both ends are valid: 0 and 999 pass, -1 and 1000 are refused.
    if (e.resumo.serie < 0 || e.resumo.serie > 999)
        return QStringLiteral("Série inválida! Informe de 0 a 999.");
    return {};
}

QString verificaEmitente(TDBConnection &c, const TMdfeEdicao &e)
{
    if (!fValidarCNPJ(e.cnpj))
        return QStringLiteral("CNPJ do emitente inválido!");
    if (e.xnome.trimmed().isEmpty())
        return QStringLiteral("Informe a razão social do emitente!");
    // The state is derived from the municipality and then compared with the one typed. The empty
    // case has to be tested first, or an unknown code would be reported as a municipality of the
    // wrong state.
    const QString ufEmit = ufDoMunicipio(c, e.cmun);
    if (ufEmit.isEmpty())
        return QStringLiteral("Município do emitente não encontrado! Informe o código IBGE do município.");
    if (ufEmit != e.uf)
        return QStringLiteral("O município do emitente não pertence à UF %1!").arg(e.uf);
    // Exactly eight digits, because gravaEmitente turns the text into a number and carregaEmitente
    // pads it back to eight: "01310100" is stored as 1310100 and returns as "01310100". A shorter
    // text would come back changed.
    if (!soDigitos(e.cep, 8))
        return QStringLiteral("CEP do emitente inválido! Informe os 8 dígitos.");
    return {};
}

// Walks the municipalities once, gathering city codes and NF-e ids to catch repeats and counting
// the NF-e, then compares that count with the declared total.
QString verificaDocumentos(TDBConnection &c, const TMdfeEdicao &e)
{
    if (e.municipios.isEmpty())
        return QStringLiteral("Informe ao menos um município de descarregamento!");
    // Both sets cover the whole manifest, not one municipality, so an NF-e listed under two
    // different cities is refused as well.
    QSet<int> municipios, notas;
    int quantidade = 0;
    for (const TMdfeMunicipio &m : e.municipios)
    {
        const QString uf = ufDoMunicipio(c, m.cmun);
        if (uf.isEmpty())
            return QStringLiteral("Município de descarregamento %1 não encontrado!").arg(m.cmun);
        // Every unloading city is held to the one end state, which also rules out two cities of
        // different states.
        if (uf != e.resumo.uffim)
            return QStringLiteral("SEFAZ não permite descarga em estados diferentes!");
        if (municipios.contains(m.cmun))
            return QStringLiteral("O município %1 está repetido nos documentos fiscais!").arg(m.cmun);
        municipios.insert(m.cmun);
        if (m.nfes.isEmpty())
            return QStringLiteral("O município %1 não tem NF-e relacionada!").arg(m.xmun);
        for (const TMdfeNfe &n : m.nfes)
        {
            // Repeats are recognised by idNfe; the key chnfe serves only the message.
            if (notas.contains(n.idNfe))
                return QStringLiteral("A NF-e %1 está relacionada mais de uma vez!").arg(n.chnfe);
            notas.insert(n.idNfe);
            ++quantidade;
        }
    }
    if (e.qcte < 0 || e.qnfe < 0 || e.qmdfe < 0)
        return QStringLiteral("As quantidades de documentos não podem ser negativas!");
    // The declared total must equal the rows listed: municipalities with 3 and 2 NF-e need qnfe =
    // 5. qcte and qmdfe have no rows to be compared with here and are only kept from being
    // negative.
    if (e.qnfe != quantidade)
        return QStringLiteral("A quantidade de NF-e (%1) difere das NF-e relacionadas (%2)!")
            .arg(e.qnfe)
            .arg(quantidade);
    if (e.vcarga <= 0)
        return QStringLiteral("Informe o valor total da carga!");
    // Zero is refused, unlike in the counts above. A manifest without a totals row loads a null
    // weight as 0, so it stops here until a weight is given.
    if (e.qcarga <= 0)
        return QStringLiteral("Informe o peso bruto total da carga!");
    return {};
}
} // namespace

// Gives nullopt only when the mdfe row itself is missing. The left join still returns a manifest
// without its ide row, with empty texts and zeros for the ide fields.
std::optional<TMdfeResumo> TDmMdfeGerencial::Resumo(int id_mdfe)
{
    TDBConnection &c = *DM->unConn;
    const TDBResult r = c.exec(QStringLiteral("SELECT m.id, m.id_chave, m.id_status, i.nmdf, i.ufini, i.uffim, "
                                              "i.dhemi, i.serie, i.tpamb FROM mdfe m LEFT JOIN mdfe_ide i ON i.id_mdfe "
                                              "= m.id WHERE m.id = :id"),
                               {P("id", id_mdfe)});
    if (r.isEmpty())
        return std::nullopt;
    auto v = [&](const char *n) { return r.value(0, QLatin1String(n)); };
    // Filled by position, so the order must follow the fields of TMdfeResumo. Swapping two of the
    // same type, such as serie and tpamb, would still compile.
    return TMdfeResumo{v("id").toInt(),        v("nmdf").toString(),  v("id_chave").toString(),
                       v("ufini").toString(),  v("uffim").toString(), v("dhemi").toString(),
                       v("id_status").toInt(), v("serie").toInt(),    v("tpamb").toInt()};
}

// The order of the rows' ids stands for the order of the route: GravaPercurso inserts the states
// in list order, so this holds as long as NovoId hands out growing ids. No ide row or no states
// gives an empty list.
QStringList TDmMdfeGerencial::Percurso(int id_mdfe)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT p.ufper FROM mdfe_ide_infpercurso p JOIN mdfe_ide i "
                                                        "ON i.id = p.id_mdfe_ide WHERE i.id_mdfe = :id ORDER BY p.id"),
                                         {P("id", id_mdfe)});
    QStringList l;
    for (int i = 0; i < int(r.rows.size()); ++i)
        l << r.value(i, QStringLiteral("ufper")).toString();
    return l;
}

// Replaces the whole route: the old rows are deleted and the list is inserted anew, so the rows'
// ids change at each save. An error leaves before the commit. Grava calls it with its own
// transaction already open on the same connection, so it must not be taken for the outermost one.
void TDmMdfeGerencial::GravaPercurso(int id_mdfe, const QStringList &ufs)
{
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c);
    const TDBResult ide =
        c.exec(QStringLiteral("SELECT id FROM mdfe_ide WHERE id_mdfe = :id ORDER BY id LIMIT 1"), {P("id", id_mdfe)});
    // The route hangs from the ide row, not from the manifest, and that row is not created here:
    // without it there is nothing to attach the states to.
    if (ide.isEmpty())
        throw EDatabaseError(QStringLiteral("MDF-e %1 sem identificação").arg(id_mdfe));
    const int idIde = ide.value(0, QStringLiteral("id")).toInt();
    c.exec(QStringLiteral("DELETE FROM mdfe_ide_infpercurso WHERE id_mdfe_ide = :i"), {P("i", idIde)});
    for (const QString &uf : ufs)
    {
        // Checked here as well as in Verifica, so that the method does not depend on the caller
        // having run it. A bad third state raises after two inserts, with none of them committed.
        if (c.exec(QStringLiteral("SELECT 1 FROM uf WHERE uf_sigla = :u"), {P("u", uf)}).isEmpty())
            throw EDatabaseError(QStringLiteral("UF inválida no percurso: %1").arg(uf));
        c.exec(QStringLiteral("INSERT INTO mdfe_ide_infpercurso (id, id_mdfe_ide, ufper) VALUES (:id, :i, :u)"),
               {P("id", NovoId(c, QStringLiteral("mdfe_ide_infpercurso"))), P("i", idIde), P("u", uf)});
    }
    tx.commit();
}

namespace
{
// versao comes from mdfe and the rest from mdfe_ide. munCarrega, the city of the first loading
// row, and cdv are for reading only: gravaIdentificacao does not write them.
void carregaIdentificacao(TDBConnection &c, const TDBParams &id, TMdfeEdicao &e)
{
    const TDBResult ide = c.exec(QStringLiteral("SELECT m.versao, i.verproc, i.cuf, i.tpemit, i.tpemis, i.modal, "
                                                "i.cdv, i.tptransp, (SELECT ci.cid_nome FROM mdfe_ide_infmuncarrega ca "
                                                "LEFT JOIN cidade ci ON ci.id = ca.cmuncarrega WHERE ca.id_mdfe_ide = "
                                                "i.id ORDER BY ca.id LIMIT 1) AS cid_nome FROM mdfe m LEFT JOIN "
                                                "mdfe_ide i ON i.id_mdfe = m.id WHERE m.id = :id"),
                                 id);
    auto v = [&](const char *n) { return ide.value(0, QLatin1String(n)); };
    e.versao = v("versao").toString(), e.verproc = v("verproc").toString(), e.munCarrega = v("cid_nome").toString();
    e.cuf = v("cuf").toInt(), e.tpemit = v("tpemit").toInt(), e.tpemis = v("tpemis").toInt();
    // A null tptransp arrives as 0, and gravaIdentificacao turns 0 back into null, so loading and
    // saving leaves an unset value unset.
    e.modal = v("modal").toInt(), e.cdv = v("cdv").toInt(), e.tptransp = v("tptransp").toInt();
}

// Takes the lowest ids of issuer and address, the same rows umPorMdfe picks when saving; if one
// order changed without the other, the row shown and the row updated could differ.
void carregaEmitente(TDBConnection &c, const TDBParams &id, TMdfeEdicao &e)
{
    const TDBResult em = c.exec(QStringLiteral("SELECT e.cnpj, e.ie, e.xnome, e.xfant, a.xlgr, a.nro, a.xcpl, "
                                               "a.xbairro, a.cmun, a.xmun, a.cep, a.uf, a.fone, a.email FROM mdfe_emit "
                                               "e LEFT JOIN mdfe_emit_enderemit a ON a.id_mdfe_emit = e.id WHERE "
                                               "e.id_mdfe = :id ORDER BY e.id, a.id LIMIT 1"),
                                id);
    // A manifest without an issuer row is no error: the fields keep what the new TMdfeEdicao gave
    // them.
    if (em.isEmpty())
        return;
    auto v = [&](const char *n) { return em.value(0, QLatin1String(n)).toString(); };
    e.cnpj = v("cnpj"), e.ie = v("ie"), e.xnome = v("xnome"), e.xfant = v("xfant"), e.xlgr = v("xlgr");
    e.nro = v("nro"), e.xcpl = v("xcpl"), e.xbairro = v("xbairro"), e.xmun = v("xmun"), e.uf = v("uf");
    e.fone = v("fone"), e.email = v("email");
    e.cmun = em.value(0, QStringLiteral("cmun")).toInt();
    // The postcode is stored as a number: its leading zeros come back here.
    const QVariant cep = em.value(0, QStringLiteral("cep"));
    // A null postcode stays empty; padded, it would become 00000000 and pass the eight-digit
    // check.
    e.cep = cep.isNull() ? QString() : QStringLiteral("%1").arg(cep.toInt(), 8, 10, QLatin1Char('0'));
}

// One query for the municipalities, then one for the NF-e of each. The row ids go into the edition
// because saving depends on them: an id other than 0 updates that row, and a stored row whose id
// is no longer in the edition is deleted.
void carregaDocumentos(TDBConnection &c, const TDBParams &id, TMdfeEdicao &e)
{
    const TDBResult mun = c.exec(QStringLiteral("SELECT m.id, m.cmundescarga, m.xmundescarga, ci.cid_nome FROM "
                                                "mdfe_doc d JOIN mdfe_doc_mun m ON m.id_mdfe_doc = d.id LEFT JOIN "
                                                "cidade ci ON ci.id = m.cmundescarga WHERE d.id_mdfe = :id ORDER BY "
                                                "m.id"),
                                 id);
    for (int i = 0; i < int(mun.rows.size()); ++i)
    {
        TMdfeMunicipio m;
        m.id = mun.value(i, QStringLiteral("id")).toInt();
        m.cmun = mun.value(i, QStringLiteral("cmundescarga")).toInt();
        // xmun is the name kept on the manifest and the one saved again; cid_nome below is the
        // city list's present name, null when the code is not in the list.
        m.xmun = mun.value(i, QStringLiteral("xmundescarga")).toString();
        m.cidNome = mun.value(i, QStringLiteral("cid_nome")).toString();
        const TDBResult nf = c.exec(QStringLiteral("SELECT id, id_nfe, chnfe, segcodbarra FROM mdfe_doc_mun_nfe WHERE "
                                                   "id_mdfe_doc_mun = :m ORDER BY id"),
                                    {P("m", m.id)});
        // The first two values are both integers and easily swapped: the row's own id, which
        // gravaNfe uses to choose between insert and update, and then id_nfe, by which repeats are
        // found.
        for (int j = 0; j < int(nf.rows.size()); ++j)
            m.nfes << TMdfeNfe{nf.value(j, QStringLiteral("id")).toInt(), nf.value(j, QStringLiteral("id_nfe")).toInt(),
                               nf.value(j, QStringLiteral("chnfe")).toString(),
                               nf.value(j, QStringLiteral("segcodbarra")).toString()};
        e.municipios << m;
    }
}

void carregaTotaisEAdicionais(TDBConnection &c, const TDBParams &id, TMdfeEdicao &e)
{
    // Starts from mdfe and reaches the totals by a left join, so that the additional texts still
    // load for a manifest with no totals row. The result is empty only when the manifest does not
    // exist.
    const TDBResult tot = c.exec(QStringLiteral("SELECT t.qcte, t.qnfe, t.qmdfe, t.vcarga, t.cuni, t.qcarga, "
                                                "(SELECT a.infcpl FROM mdfe_infadic a WHERE a.id_mdfe = m.id ORDER BY "
                                                "a.id LIMIT 1) AS infcpl, (SELECT a.infadfisco FROM mdfe_infadic a "
                                                "WHERE a.id_mdfe = m.id ORDER BY a.id LIMIT 1) AS infadfisco FROM mdfe "
                                                "m LEFT JOIN mdfe_tot t ON t.id_mdfe = m.id WHERE m.id = :id ORDER BY "
                                                "t.id LIMIT 1"),
                                 id);
    if (tot.isEmpty())
        return;
    e.qcte = tot.value(0, QStringLiteral("qcte")).toInt();
    e.qnfe = tot.value(0, QStringLiteral("qnfe")).toInt();
    e.qmdfe = tot.value(0, QStringLiteral("qmdfe")).toInt();
    e.vcarga = tot.currency(0, QStringLiteral("vcarga"));
    e.qcarga = tot.value(0, QStringLiteral("qcarga")).toDouble();
    // cuni is loaded only: gravaDocumentosETotais leaves the column as it is.
    e.cuni = tot.value(0, QStringLiteral("cuni")).toString();
    e.infcpl = tot.value(0, QStringLiteral("infcpl")).toString();
    e.infadfisco = tot.value(0, QStringLiteral("infadfisco")).toString();
}

// The road data with the vehicle, its owner and its drivers, as the generation copied them from their registers.
void carregaRodoviario(TDBConnection &c, const TDBParams &id, TMdfeEdicao &e)
{
    // One row is enough for road data, vehicle and owner; the drivers are read by a query of their
    // own, since joining them here would repeat the row for each one.
    const TDBResult rodo = c.exec(
        QStringLiteral("SELECT r.rntrc, v.id AS id_veictracao, v.placa, v.renavan, v.tara, v.capkg, v.capm3, v.tprod, "
                       "v.tpcar, v.uf, p.xnome AS prop_xnome, p.cpf AS prop_cpf, p.cnpj AS prop_cnpj, p.rntrc AS "
                       "prop_rntrc, p.ie AS prop_ie, p.uf AS prop_uf, p.tpprop FROM mdfe_rodo r LEFT JOIN "
                       "mdfe_rodo_veictracao v ON v.id_mdfe_rodo = r.id LEFT JOIN mdfe_rodo_veictracao_prop p ON "
                       "p.id_mdfe_rodo_veictracao = v.id WHERE r.id_mdfe = :id ORDER BY r.id, v.id, p.id LIMIT 1"),
        id);
    if (rodo.isEmpty())
        return;
    auto v = [&](const char *n) { return rodo.value(0, QLatin1String(n)); };
    e.rntrc = v("rntrc").toString(), e.placa = v("placa").toString(), e.renavam = v("renavan").toString();
    e.tara = v("tara").toInt(), e.capkg = v("capkg").toInt(), e.capm3 = v("capm3").toInt();
    e.tprod = v("tprod").toString(), e.tpcar = v("tpcar").toString(), e.veicUf = v("uf").toString();
    e.propNome = v("prop_xnome").toString(), e.propCpf = v("prop_cpf").toString();
    e.propCnpj = v("prop_cnpj").toString(), e.propRntrc = v("prop_rntrc").toString();
    e.propIe = v("prop_ie").toString(), e.propUf = v("prop_uf").toString();
    // -1 marks an owner type that is null, which toInt alone would make the same as a stored 0.
    e.propTpprop = v("tpprop").isNull() ? -1 : v("tpprop").toInt();
    // Without a vehicle row id_veictracao is null, and in SQL a comparison with null matches
    // nothing, so the list of drivers stays empty.
    const TDBResult cond = c.exec(QStringLiteral("SELECT xnome, cpf FROM mdfe_rodo_veictracao_condutor WHERE "
                                                 "id_mdfe_rodo_veictracao = :v ORDER BY id"),
                                  {P("v", v("id_veictracao"))});
    for (int i = 0; i < int(cond.rows.size()); ++i)
        e.condutores << TMdfeCondutor{cond.value(i, QStringLiteral("xnome")).toString(),
                                      cond.value(i, QStringLiteral("cpf")).toString()};
}
} // namespace

// Resumo decides whether the manifest exists; the loaders after it then need no such test and
// treat missing child rows as empty data. They append to the lists of the edition, so it has to
// start out new.
std::optional<TMdfeEdicao> TDmMdfeGerencial::Carrega(int id_mdfe)
{
    TDBConnection &c = *DM->unConn;
    const auto resumo = Resumo(id_mdfe);
    if (!resumo)
        return std::nullopt;
    TMdfeEdicao e;
    e.resumo = *resumo;
    e.percurso = Percurso(id_mdfe);
    const TDBParams id = {P("id", id_mdfe)};
    carregaIdentificacao(c, id, e);
    carregaEmitente(c, id, e);
    carregaDocumentos(c, id, e);
    carregaTotaisEAdicionais(c, id, e);
    carregaRodoviario(c, id, e);
    return e;
}

namespace
{
// Whether the user changed one of the named data sets.
bool algumMudou(const QSet<QString> &conjuntos, std::initializer_list<const char *> nomes)
{
    // One match is enough. With an empty set every question is answered false, so Grava then
    // writes no section at all.
    for (const char *n : nomes)
        if (conjuntos.contains(QLatin1String(n)))
            return true;
    return false;
}
} // namespace

// Returns the first problem in the user's words, or an empty text. The status is tested whatever
// changed; the other checks run only for the data sets named in conjuntos, so an old fault in an
// untouched section does not block the edit.
QString TDmMdfeGerencial::Verifica(const TMdfeEdicao &e, const QSet<QString> &conjuntos)
{
    const auto mudou = [&conjuntos](std::initializer_list<const char *> nomes) { return algumMudou(conjuntos, nomes); };
    TDBConnection &c = *DM->unConn;
    // The authority's copy is what was sent: a manifest queued, authorised or closed is not changed under it.
    const QVariant st = c.exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id"), {P("id", e.resumo.id)})
                            .value(0, QStringLiteral("id_status"));
    // Must come before the toInt below: the invalid variant of a missing row would be converted to
    // 0, the status of a manifest in edition.
    if (!st.isValid())
        return QStringLiteral("Manifesto não encontrado!");
    // Only 0 (in edition) and 5 (rejected or failed) may be changed; 1, 4, 6 and 8 are refused.
    if (st.toInt() != 0 && st.toInt() != 5)
        return QStringLiteral("Alteração não permitida para o status atual do manifesto!");
    auto ufValida = [&](const QString &uf) {
        return !c.exec(QStringLiteral("SELECT 1 FROM uf WHERE uf_sigla = :u"), {P("u", uf)}).isEmpty();
    };
    // An empty route passes, as there is no state to look up.
    if (mudou({"qrMDFE_ide_infpercurso"}))
        for (const QString &uf : e.percurso)
            if (!ufValida(uf))
                return QStringLiteral("UF inválida no percurso: %1").arg(uf);
    // The version is in one data set and the other fields in another, but they are checked
    // together: a change in either runs the whole check.
    if (mudou({"qrMDFE", "qrMDFE_ide"}))
    {
        const QString identificacao = verificaIdentificacao(c, e);
        if (!identificacao.isEmpty())
            return identificacao;
    }
    const QString emitente = mudou({"qrMDFE_emit", "qrMDFE_emit_enderemit"}) ? verificaEmitente(c, e) : QString();
    if (!emitente.isEmpty())
        return emitente;
    // The end state is where the cargo is unloaded: a change of either is checked against the other.
    if (mudou({"qrMDFE_ide", "qrMDFE_doc_mun", "qrMDFE_doc_mun_nfe", "qrMDFE_tot"}))
    {
        // For example, changing uffim from SP to RJ marks only qrMDFE_ide, yet municipalities left
        // in SP make this check refuse the save.
        const QString documentos = verificaDocumentos(c, e);
        if (!documentos.isEmpty())
            return documentos;
    }
    // The RNTRC is optional: empty passes and is stored as null, while seven digits are refused.
    if (mudou({"qrMDFE_rodo"}) && !e.rntrc.isEmpty() && !soDigitos(e.rntrc, 8))
        return QStringLiteral("O RNTRC deve ter 8 dígitos!");
    return {};
}

namespace
{
// The row of a one-per-MDF-e table under `idPai`, updated when present, else inserted; returns its id. The table
// and column names are this module's own.
int umPorMdfe(TDBConnection &c, const QString &tabela, const QString &pai, int idPai, const QStringList &colunas,
              const QVariantList &valores)
{
    // The lowest id wins, as in the loaders, so the row updated is the row that was shown.
    const TDBResult r = c.exec(QStringLiteral("SELECT id FROM %1 WHERE %2 = :pai ORDER BY id LIMIT 1").arg(tabela, pai),
                               {{QStringLiteral("pai"), idPai}});
    int idLinha = r.value(0, QStringLiteral("id")).toInt();
    if (r.isEmpty())
    {
        idLinha = NovoId(c, tabela);
        // Inserts only the id and the parent and leaves the values to the update below, so new and
        // existing rows are filled by the same code. The table's other columns must therefore
        // accept null or have a default.
        c.exec(QStringLiteral("INSERT INTO %1 (id, %2) VALUES (:id, :pai)").arg(tabela, pai),
               {{QStringLiteral("id"), idLinha}, {QStringLiteral("pai"), idPai}});
    }
    // With no columns the call only makes sure that the row exists, as for mdfe_doc; an update
    // with an empty SET list would not be valid SQL.
    if (colunas.isEmpty())
        return idLinha;
    TDBParams p{{QStringLiteral("id"), idLinha}};
    QStringList sets;
    // Columns and values are paired by position and must be equally long: {cnpj, ie} becomes "cnpj
    // = :v0, ie = :v1", with the first two values bound to them.
    for (int i = 0; i < colunas.size(); ++i)
    {
        p << TDBParam{QStringLiteral("v%1").arg(i), valores[i]};
        sets << colunas[i] + QStringLiteral(" = :v%1").arg(i);
    }
    c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE id = :id").arg(tabela, sets.join(QStringLiteral(", "))), p);
    return idLinha;
}

// The two flags follow the data sets, so a change of the version alone leaves mdfe_ide untouched.
// Both statements are plain updates: unlike umPorMdfe, this creates no missing row.
void gravaIdentificacao(TDBConnection &c, const TMdfeEdicao &e, bool mdfe, bool ide)
{
    const int id = e.resumo.id;
    if (mdfe)
        c.exec(QStringLiteral("UPDATE mdfe SET versao = :v WHERE id = :id"),
               {{QStringLiteral("v"), e.versao.trimmed()}, {QStringLiteral("id"), id}});
    if (!ide)
        return;
    c.exec(QStringLiteral("UPDATE mdfe_ide SET verproc = :vp, dhemi = :dh, cuf = :cuf, tpamb = :amb, tpemit = :te, "
                          "tpemis = :tm, tptransp = :tt, serie = :se, modal = :mo, ufini = :ui, uffim = :uf WHERE "
                          "id_mdfe = :id"),
           {{QStringLiteral("vp"), vazioNulo(e.verproc)},
            {QStringLiteral("dh"), e.resumo.dhemi},
            {QStringLiteral("cuf"), e.cuf},
            {QStringLiteral("amb"), e.resumo.tpamb},
            {QStringLiteral("te"), e.tpemit},
            {QStringLiteral("tm"), e.tpemis},
            {QStringLiteral("tt"), e.tptransp > 0 ? QVariant(e.tptransp) : QVariant()},
            {QStringLiteral("se"), e.resumo.serie},
            {QStringLiteral("mo"), e.modal},
            {QStringLiteral("ui"), e.resumo.ufini},
            {QStringLiteral("uf"), e.resumo.uffim},
            {QStringLiteral("id"), id}});
}

// Issuer and address are written together whichever of the two changed. The issuer goes first
// because its row's id is the parent of the address.
void gravaEmitente(TDBConnection &c, const TMdfeEdicao &e)
{
    // cnpj and xnome go in without vazioNulo: verificaEmitente has already refused them empty. The
    // optional fields become null.
    const int idEmit =
        umPorMdfe(c, QStringLiteral("mdfe_emit"), QStringLiteral("id_mdfe"), e.resumo.id,
                  {QStringLiteral("cnpj"), QStringLiteral("ie"), QStringLiteral("xnome"), QStringLiteral("xfant")},
                  {e.cnpj, vazioNulo(e.ie), e.xnome, vazioNulo(e.xfant)});
    // The postcode is stored as a number. Its eight digits, at most 99999999, fit an int.
    umPorMdfe(c, QStringLiteral("mdfe_emit_enderemit"), QStringLiteral("id_mdfe_emit"), idEmit,
              {QStringLiteral("xlgr"), QStringLiteral("nro"), QStringLiteral("xcpl"), QStringLiteral("xbairro"),
               QStringLiteral("cmun"), QStringLiteral("xmun"), QStringLiteral("cep"), QStringLiteral("uf"),
               QStringLiteral("fone"), QStringLiteral("email")},
              {vazioNulo(e.xlgr), vazioNulo(e.nro), vazioNulo(e.xcpl), vazioNulo(e.xbairro), e.cmun, vazioNulo(e.xmun),
               e.cep.toInt(), e.uf, vazioNulo(e.fone), vazioNulo(e.email)});
}

// Rows the edition no longer holds go first (an NF-e row with its municipality's cascade).
void apagaRemovidos(TDBConnection &c, int doc, const TMdfeEdicao &e)
{
    // Collects the ids of the rows to keep. Entries with id 0 are not stored yet, so they have
    // nothing to protect from the deletes.
    QStringList mantidosMun, mantidosNfe;
    for (const TMdfeMunicipio &m : e.municipios)
    {
        if (m.id)
            mantidosMun << QString::number(m.id);
        for (const TMdfeNfe &n : m.nfes)
            if (n.id)
                mantidosNfe << QString::number(n.id);
    }
    // Looks at the NF-e of the whole document, not of one municipality: an NF-e moved between two
    // municipalities that stay keeps its row, and gravaNfe then changes its parent. The ids travel
    // as one bound text, such as "12,15", which the server splits into an array.
    c.exec(QStringLiteral("DELETE FROM mdfe_doc_mun_nfe WHERE id_mdfe_doc_mun IN (SELECT id FROM mdfe_doc_mun WHERE "
                          "id_mdfe_doc = :d) AND NOT (id = ANY (string_to_array(:k, ',')::integer[]))"),
           {{QStringLiteral("d"), doc}, {QStringLiteral("k"), mantidosNfe.join(QLatin1Char(','))}});
    c.exec(QStringLiteral("DELETE FROM mdfe_doc_mun WHERE id_mdfe_doc = :d AND NOT (id = ANY (string_to_array(:k, "
                          "',')::integer[]))"),
           {{QStringLiteral("d"), doc}, {QStringLiteral("k"), mantidosMun.join(QLatin1Char(','))}});
}

// A municipality of the edition, new or stored; returns its row's id.
int gravaMunicipio(TDBConnection &c, int doc, const TMdfeMunicipio &m)
{
    const TDBParams pm{{QStringLiteral("d"), doc}, {QStringLiteral("c"), m.cmun}, {QStringLiteral("x"), m.xmun}};
    if (m.id)
    {
        // The condition on id_mdfe_doc keeps the update inside this manifest: an id belonging to
        // another one's document changes nothing.
        c.exec(QStringLiteral("UPDATE mdfe_doc_mun SET cmundescarga = :c, xmundescarga = :x WHERE id = :id AND "
                              "id_mdfe_doc = :d"),
               TDBParams(pm) << TDBParam{QStringLiteral("id"), m.id});
        return m.id;
    }
    const int idMun = NovoId(c, QStringLiteral("mdfe_doc_mun"));
    c.exec(QStringLiteral("INSERT INTO mdfe_doc_mun (id, id_mdfe_doc, cmundescarga, xmundescarga) VALUES (:id, :d, :c, "
                          ":x)"),
           TDBParams(pm) << TDBParam{QStringLiteral("id"), idMun});
    return idMun;
}

// Id 0 means a new row. An update also sets id_mdfe_doc_mun, which is how an NF-e moves to another
// municipality without losing its row.
void gravaNfe(TDBConnection &c, int idMun, const TMdfeNfe &n)
{
    const TDBParams pn{{QStringLiteral("m"), idMun},
                       {QStringLiteral("n"), n.idNfe},
                       {QStringLiteral("k"), n.chnfe},
                       {QStringLiteral("s"), vazioNulo(n.segcodbarra)}};
    if (n.id == 0)
        c.exec(QStringLiteral("INSERT INTO mdfe_doc_mun_nfe (id, id_mdfe_doc_mun, id_nfe, chnfe, segcodbarra) VALUES "
                              "(:id, :m, :n, :k, :s)"),
               TDBParams(pn) << TDBParam{QStringLiteral("id"), NovoId(c, QStringLiteral("mdfe_doc_mun_nfe"))});
    else
        c.exec(QStringLiteral("UPDATE mdfe_doc_mun_nfe SET id_mdfe_doc_mun = :m, id_nfe = :n, chnfe = :k, segcodbarra "
                              "= :s WHERE id = :id"),
               TDBParams(pn) << TDBParam{QStringLiteral("id"), n.id});
}

// The documents and the totals are written together: the totals count the NF-e the documents carry.
void gravaDocumentosETotais(TDBConnection &c, const TMdfeEdicao &e)
{
    // The order follows the parents: the document row, created when missing, then each
    // municipality, whose id its NF-e need.
    const int doc = umPorMdfe(c, QStringLiteral("mdfe_doc"), QStringLiteral("id_mdfe"), e.resumo.id, {}, {});
    apagaRemovidos(c, doc, e);
    for (const TMdfeMunicipio &m : e.municipios)
    {
        const int idMun = gravaMunicipio(c, doc, m);
        for (const TMdfeNfe &n : m.nfes)
            gravaNfe(c, idMun, n);
    }
    // qnfe is the declared count, not one taken again here; it agrees with the rows because
    // Verifica compares the two for each data set that leads to this function.
    umPorMdfe(c, QStringLiteral("mdfe_tot"), QStringLiteral("id_mdfe"), e.resumo.id,
              {QStringLiteral("qcte"), QStringLiteral("qnfe"), QStringLiteral("qmdfe"), QStringLiteral("vcarga"),
               QStringLiteral("qcarga")},
              {e.qcte, e.qnfe, e.qmdfe, DBValue(e.vcarga), e.qcarga});
}
} // namespace

// Locks the row, checks, writes the changed sections and commits, all in one transaction on the
// window's connection. A refusal or a database error is raised before the commit, so no section is
// saved without the others.
void TDmMdfeGerencial::Grava(const TMdfeEdicao &e, const QSet<QString> &conjuntos)
{
    const auto mudou = [&conjuntos](std::initializer_list<const char *> nomes) { return algumMudou(conjuntos, nomes); };
    TDBConnection &c = *DM->unConn;
    TDBTransaction tx(c);
    // The row lock keeps the console and the monitor from queueing it while the check and the writes run.
    c.exec(QStringLiteral("SELECT id FROM mdfe WHERE id = :id FOR UPDATE"), {P("id", e.resumo.id)});
    // Runs after the lock and on the same connection, so the status it reads cannot be changed by
    // another session before the commit. A refusal is raised before the first write.
    const QString erro = Verifica(e, conjuntos);
    if (!erro.isEmpty())
        throw EDatabaseError(erro);
    const int id = e.resumo.id;
    gravaIdentificacao(c, e, mudou({"qrMDFE"}), mudou({"qrMDFE_ide"}));
    // Raises when the manifest has no ide row, which gives up the whole save and not just the
    // route.
    if (mudou({"qrMDFE_ide_infpercurso"}))
        GravaPercurso(id, e.percurso);
    if (mudou({"qrMDFE_emit", "qrMDFE_emit_enderemit"}))
        gravaEmitente(c, e);
    if (mudou({"qrMDFE_doc_mun", "qrMDFE_doc_mun_nfe", "qrMDFE_tot"}))
        gravaDocumentosETotais(c, e);
    if (mudou({"qrMDFE_infadic"}))
        umPorMdfe(c, QStringLiteral("mdfe_infadic"), QStringLiteral("id_mdfe"), id,
                  {QStringLiteral("infcpl"), QStringLiteral("infadfisco")},
                  {vazioNulo(e.infcpl), vazioNulo(e.infadfisco)});
    // Of the road data only the RNTRC is saved; vehicle, owner and drivers are loaded into the
    // edition but not written from here.
    if (mudou({"qrMDFE_rodo"}))
        umPorMdfe(c, QStringLiteral("mdfe_rodo"), QStringLiteral("id_mdfe"), id, {QStringLiteral("rntrc")},
                  {vazioNulo(e.rntrc)});
    tx.commit();
}

// Approved NF-e of the manifest's own company, reached through the join; an unknown manifest gives
// an empty list. NF-e already on a manifest are listed too, and repeating one within the manifest
// is refused by verificaDocumentos.
QVector<TMdfeNfeDisponivel> TDmMdfeGerencial::NfeDisponiveis(int id_mdfe)
{
    TDBConnection &c = *DM->unConn;
    const TDBResult r =
        c.exec(QStringLiteral("SELECT n.id, n.id_chave FROM nfe n JOIN mdfe m ON m.id_empresa = "
                              "n.id_empresa WHERE m.id = :id AND n.id_status = :aprovada ORDER BY n.id"),
               {P("id", id_mdfe), P("aprovada", stnAprovada)});
    QVector<TMdfeNfeDisponivel> l;
    for (int i = 0; i < int(r.rows.size()); ++i)
        l << TMdfeNfeDisponivel{r.value(i, QStringLiteral("id")).toInt(),
                                r.value(i, QStringLiteral("id_chave")).toString()};
    return l;
}

// The id is what the edition holds as cuf, while ufini, uffim and the route hold the abbreviation.
QVector<TMdfeUf> TDmMdfeGerencial::Estados()
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id, uf_sigla FROM uf ORDER BY uf_sigla"));
    QVector<TMdfeUf> l;
    for (int i = 0; i < int(r.rows.size()); ++i)
        l << TMdfeUf{r.integer(i, QStringLiteral("id")), r.text(i, QStringLiteral("uf_sigla"))};
    return l;
}

// nullopt means that the code is not in the city list, which an empty text could not tell apart
// from a city with a blank name.
std::optional<QString> TDmMdfeGerencial::NomeMunicipio(int cmun)
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT cid_nome FROM cidade WHERE id = :c"), {P("c", cmun)});
    if (r.isEmpty())
        return std::nullopt;
    return r.text(0, QStringLiteral("cid_nome"));
}

// The sub-queries with LIMIT 1 keep a manifest with several requests or NF-e on one row. The
// message is that of the latest request, by highest id; pes_nome is taken from one of the NF-e, in
// no set order. A manifest without status or ide row is still listed, but one without its company
// is not.
TDBResult TDmMdfeGerencial::Lista()
{
    return DM->unConn->exec(QStringLiteral(
        "SELECT m.id, m.id_chave, e.emp_nome, s.status_descricao, i.nmdf, i.dhemi, i.tpamb, i.tpemit, i.mod, i.serie, "
        "i.ufini, i.uffim, (SELECT a.mdfe_aut_env_xmotivo FROM mdfe_autorizacao a WHERE a.id_mdfe = m.id ORDER BY "
        "a.id DESC LIMIT 1) AS mdfe_aut_env_xmotivo, (SELECT pp.pes_nome FROM mdfe_doc d JOIN mdfe_doc_mun dm ON "
        "dm.id_mdfe_doc = d.id JOIN mdfe_doc_mun_nfe dn ON dn.id_mdfe_doc_mun = dm.id JOIN nfe n ON n.id = dn.id_nfe "
        "JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco JOIN pessoa pp ON pp.id = pe.id_pessoa WHERE "
        "d.id_mdfe = m.id LIMIT 1) AS pes_nome FROM mdfe m JOIN empresa e ON e.id = m.id_empresa LEFT JOIN status s "
        "ON s.id = m.id_status LEFT JOIN mdfe_ide i ON i.id_mdfe = m.id ORDER BY m.id"));
}

// -1 stands for a manifest that does not exist, since 0 is a real status, in edition.
int TDmMdfeGerencial::Status(int id_mdfe)
{
    const TDBResult r =
        DM->unConn->exec(QStringLiteral("SELECT id_status FROM mdfe WHERE id = :id"), {P("id", id_mdfe)});
    return r.isEmpty() ? -1 : r.integer(0, QStringLiteral("id_status"));
}

// 0 means that no XML is stored yet: COALESCE turns the null column into it.
int TDmMdfeGerencial::IdXml(int id_mdfe)
{
    return DM->unConn
        ->exec(QStringLiteral("SELECT COALESCE(id_xml, 0) AS id_xml FROM mdfe WHERE id = :id"), {P("id", id_mdfe)})
        .integer(0, QStringLiteral("id_xml"));
}

// Searches the plates copied into the manifests, not the vehicle register, and counts manifests of
// any status. The plate must match as stored. COUNT returns a row even when nothing matches, so no
// empty test is needed.
bool TDmMdfeGerencial::VeiculoEmMdfe(const QString &placa)
{
    return DM->unConn
               ->exec(QStringLiteral("SELECT COUNT(*) AS n FROM mdfe_rodo_veictracao WHERE placa = :v"),
                      {P("v", placa)})
               .integer(0, QStringLiteral("n")) > 0;
}

// The same question for a driver, by the CPF copied into the manifest, so it must be given in the
// form stored there.
bool TDmMdfeGerencial::CondutorEmMdfe(const QString &cpf)
{
    return DM->unConn
               ->exec(QStringLiteral("SELECT COUNT(*) AS n FROM mdfe_rodo_veictracao_condutor WHERE cpf = :v"),
                      {P("v", cpf)})
               .integer(0, QStringLiteral("n")) > 0;
}

// Only builds the text and adds the values to params; the caller runs the query. "WHERE 0 = 0"
// lets each filter begin with AND whether or not another precedes it, and with both fields blank
// the whole register is selected.
QString TDmMdfeGerencial::TextoBuscaVeiculos(const QString &codigo, const QString &descricao, TDBParams &params)
{
    QString sql = QStringLiteral("SELECT vt.id, vt.vei_tra_codigo, vt.vei_tra_descricao, vt.vei_tra_placa, "
                                 "vt.vei_tra_renavan, vt.vei_tra_tara, vt.vei_tra_capkg, vt.vei_tra_capm3, "
                                 "vt.vei_tra_tprod, vt.vei_tra_tpcar, vt.vei_tra_uf, vt.vei_tra_prop_tpprop FROM "
                                 "veiculo_transporte vt WHERE 0 = 0");
    if (!codigo.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND vt.vei_tra_codigo = :codigo");
        params.append({QStringLiteral("codigo"), codigo.trimmed()});
    }
    if (!descricao.trimmed().isEmpty())
    {
        // Both sides go through to_ascii, so accents do not count, and ILIKE ignores case:
        // "caminhao" finds "Caminhão". The code above, by contrast, must match exactly.
        sql += QStringLiteral(" AND to_ascii(vt.vei_tra_descricao, 'latin1') ILIKE to_ascii(:descricao, 'latin1')");
        // The percent signs belong to the bound value, not to the SQL text, and make it match
        // anywhere in the description.
        params.append({QStringLiteral("descricao"), QLatin1Char('%') + descricao.trimmed() + QLatin1Char('%')});
    }
    return sql;
}

// Built like the vehicle search: the CPF must be equal to the stored text, dots and dash included
// if it has them, while any part of the name is enough. Entries are added to params, which is not
// cleared first.
QString TDmMdfeGerencial::TextoBuscaCondutores(const QString &cpf, const QString &nome, TDBParams &params)
{
    QString sql = QStringLiteral("SELECT vc.id, vc.vei_con_nome, vc.vei_con_cpf FROM veiculo_condutor vc WHERE 0 = 0");
    if (!cpf.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND vc.vei_con_cpf = :cpf");
        params.append({QStringLiteral("cpf"), cpf.trimmed()});
    }
    if (!nome.trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND to_ascii(vc.vei_con_nome, 'latin1') ILIKE to_ascii(:nome, 'latin1')");
        params.append({QStringLiteral("nome"), QLatin1Char('%') + nome.trimmed() + QLatin1Char('%')});
    }
    return sql;
}

// A separate connection sees only committed rows, so a vehicle still being entered on the window's
// connection is not in the count.
int TDmMdfeGerencial::QuantidadeVeiculos()
{
    // Apart from the window's edit, as the code is proposed while a new row is open.
    return DM->unConnAux->exec(QStringLiteral("SELECT COUNT(*) AS n FROM veiculo_transporte"))
        .integer(0, QStringLiteral("n"));
}
