// uGeracaoSpedPisCofins: the EFD-Contribuições run. Its documents are the company's authorised sales of the month
// (status 1, exits, any model), ordered by number and model.
#include "bookkeeping/uGeracaoSpedPisCofins.h"
#include "core/catalogues/uCodigos.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "bookkeeping/uSpedBloco0.h"
#include "bookkeeping/uSpedCursor.h"
#include "fiscal/sped/efd-contribuicoes/ZOVaSpedPisCofins.h"

using namespace ZOVaEPC;

namespace
{

// `seq` is the documents' order, shared by the cursors of headers, items and consolidations.
const char *const kDocumentos = R"SQL(
WITH doc AS (
  SELECT n.id, row_number() OVER (ORDER BY i.nnf, i.mod, n.id) AS seq
    FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco
    JOIN empresa em ON em.id = n.id_empresa JOIN operacao o ON o.id = n.id_operacao
    JOIN status s ON s.id = n.id_status
   WHERE n.id_empresa = :e AND i.demi BETWEEN :ini AND :fin AND n.id_status = :aprovada AND i.tpnf = 1
     AND EXISTS (SELECT 1 FROM nfe_total_icmstot t WHERE t.id_nfe = n.id)
)
)SQL";

// DISTINCT ON keeps the totals and transport rows with the lowest id, so a document yields one
// header even if its child tables hold several rows. The totals can be an inner join because
// kDocumentos admits only documents that have them. Transport is a left join, so a note without it
// is still listed, with modfrete null. The order by seq is what lets Bloco_C walk headers and
// items side by side.
const char *const kCabecalhos = R"SQL(
SELECT d.seq, n.id, n.id_status, pe.id_pessoa, i.mod, i.serie, i.nnf, n.id_chave, i.demi, t.vnf, t.vdesc, t.vprod,
       t.vfrete, t.vseg, t.voutro, t.vbc, t.vicms, t.vbcst, t.vst, t.vipi, t.vpis, t.vcofins, i.indpag, tr.modfrete
  FROM doc d JOIN nfe n ON n.id = d.id JOIN nfe_ide i ON i.id_nfe = n.id
  JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco
  JOIN (SELECT DISTINCT ON (x.id_nfe) x.* FROM nfe_total_icmstot x WHERE x.id_nfe IN (SELECT y.id FROM doc y)
         ORDER BY x.id_nfe, x.id) t ON t.id_nfe = n.id
  LEFT JOIN (SELECT DISTINCT ON (x.id_nfe) x.id_nfe, x.modfrete FROM nfe_transp x
              WHERE x.id_nfe IN (SELECT y.id FROM doc y) ORDER BY x.id_nfe, x.id) tr ON tr.id_nfe = n.id
 ORDER BY d.seq
)SQL";

// The value of an item for the contributions: product, other costs, freight, IPI and ICMS ST, less the discount.
const char *const kValorItem =
    "(coalesce(dp.vprod, 0) + coalesce(dp.voutro, 0) + coalesce(dp.vfrete, 0) + coalesce(ip.vipi, 0) + "
    "coalesce(ic.vicmsst, 0) - coalesce(dp.vdesc, 0))";

// The %1 is filled with kValorItem when Bloco_C opens the cursor. The tax tables and the product
// are left joins, so an item lacking any of them still comes through with nulls, and the C170 and
// C175 code decides what to do with it. A null id_icms marks an item without an ICMS row. Sorting
// by seq first must stay in step with kCabecalhos.
const char *const kItens = R"SQL(
SELECT d.seq, det.nitem, dp.cprod, dp.xprod, dp.qcom, pr.id AS id_produto, pr.id_unidade_medida AS unidade,
       %1 AS valor, dp.vdesc,
       ic.cst, ic.csosn, dp.cfop, ic.vbc, ic.picms, ic.vicms, ic.vbcst, ic.picmsst, ic.vicmsst, ip.cst AS cst_ipi,
       ip.vbc AS vbc_ipi, ip.pipi, ip.vipi, ps.cst AS cst_pis, ps.ppis, ps.vpis, cf.cst AS cst_cofins, cf.pcofins,
       cf.vcofins, ic.id AS id_icms
  FROM doc d JOIN nfe_det det ON det.id_nfe = d.id
  JOIN nfe_det_prod dp ON dp.id_nfe_det = det.id LEFT JOIN nfe_det_prod_icms ic ON ic.id_nfe_det_prod = dp.id
  LEFT JOIN produto pr ON pr.id = dp.id_produto
  LEFT JOIN nfe_det_prod_ipi ip ON ip.id_nfe_det_prod = dp.id
  LEFT JOIN nfe_det_prod_pis ps ON ps.id_nfe_det_prod = dp.id
  LEFT JOIN nfe_det_prod_cofins cf ON cf.id_nfe_det_prod = dp.id
 ORDER BY d.seq, det.nitem, dp.id
)SQL";

// The layout code in force on the period's first day (Receita Federal, Guia Prático da EFD-Contribuições, table of
// layout versions): the codes change inside 2012 and 2018, so the year alone does not tell.
TZOVaCodVer CodVerDoPeriodo(const QDate &inicio)
{
    // Sorted from newest to oldest, since the loop below takes the first entry that has already
    // begun. A new layout version goes at the top; placed lower, it would be hidden by an older
    // entry.
    const struct
    {
        QDate desde;
        TZOVaCodVer codigo;
    } vigencias[] = {
        {QDate(2020, 1, 1), vlVersao320}, // "006"
        {QDate(2019, 1, 1), vlVersao310}, // "005"
        {QDate(2018, 6, 1), vlVersao202}, // "004"
        {QDate(2012, 7, 1), vlVersao201}, // "003"
        {QDate(2011, 1, 1), vlVersao101}, // "002"
    };
    // A period starting 2018-05-01 fails the first three dates and stops at 2012-07-01, giving
    // vlVersao201; one starting 2018-06-01 gives vlVersao202.
    for (const auto &v : vigencias)
        if (inicio >= v.desde)
            return v.codigo;
    // Reached by periods that begin before 2011.
    return vlVersao100;
}

// CST and CSOSN share one table because their numbers do not overlap: the CST entries stay below
// 100 and the CSOSN ones start at 101. A code outside the table gives sticmsNenhum, which
// RegistroC170 takes as a sign to leave the register's field alone.
TZOVaCstIcms CstIcmsDoCodigo(int codigo)
{
    struct Par
    {
        int codigo;
        TZOVaCstIcms cst;
    };
    static constexpr Par kTabela[] = {
        {0, sticmsTributadaIntegralmente},
        {10, sticmsTributadaComCobracaPorST},
        {20, sticmsComReducao},
        {30, sticmsIsentaComCobracaPorST},
        {40, sticmsIsenta},
        {41, sticmsNaoTributada},
        {50, sticmsSuspensao},
        {51, sticmsDiferimento},
        {60, sticmsCobradoAnteriormentePorST},
        {70, sticmsComReducaoPorST},
        {90, sticmsOutros},
        {101, sticmsSimplesNacionalTributadaComPermissaoCredito},
        {102, sticmsSimplesNacionalTributadaSemPermissaoCredito},
        {103, sticmsSimplesNacionalIsencaoPorFaixaReceitaBruta},
        {201, sticmsSimplesNacionalTributadaComPermissaoCreditoComST},
        {202, sticmsSimplesNacionalTributadaSemPermissaoCreditoComST},
        {203, sticmsSimplesNacionalIsencaoPorFaixaReceitaBrutaComST},
        {300, sticmsSimplesNacionalImune},
        {400, sticmsSimplesNacionalNaoTributada},
        {500, sticmsSimplesNacionalCobradoAnteriormentePorST},
        {900, sticmsSimplesNacionalOutros},
    };
    for (const auto &p : kTabela)
        if (p.codigo == codigo)
            return p.cst;
    return sticmsNenhum;
}

// The match is on the exact two-character text, so the caller trims first and a bare "0" does not
// match "00". An unlisted text returns padrao, which lets the caller keep the value it already
// had.
TZOVaCstIpi CstIpiDoTexto(const QString &t, TZOVaCstIpi padrao)
{
    struct Par
    {
        const char *texto;
        TZOVaCstIpi cst;
    };
    static constexpr Par kTabela[] = {
        {"00", stipiEntradaRecuperacaoCredito},
        {"01", stipiEntradaTributradaZero},
        {"02", stipiEntradaIsenta},
        {"03", stipiEntradaNaoTributada},
        {"04", stipiEntradaImune},
        {"05", stipiEntradaComSuspensao},
        {"49", stipiOutrasEntradas},
        {"50", stipiSaidaTributada},
        {"51", stipiSaidaTributadaZero},
        {"52", stipiSaidaIsenta},
        {"53", stipiSaidaNaoTributada},
        {"54", stipiSaidaImune},
        {"55", stipiSaidaComSuspensao},
        {"99", stipiOutrasSaidas},
    };
    for (const auto &p : kTabela)
        if (t == QLatin1String(p.texto))
            return p.cst;
    return padrao;
}

// The ICMS situation code of an item: its CST, else its CSOSN, else 0.
int CodigoCstIcms(const QVariant &cst, const QVariant &csosn)
{
    // A CST that is null or blank falls through to the CSOSN. With CST "60" the result is 60; with
    // a blank CST and CSOSN "102" it is 102. Text that is not a number converts to 0, the same
    // result as having neither code.
    if (!cst.isNull() && !cst.toString().trimmed().isEmpty())
        return cst.toString().toInt();
    return csosn.isNull() ? 0 : csosn.toString().toInt();
}

// The nature of a revenue outside the contributions, by its CST.
std::string NaturezaReceita(const QString &cst)
{
    if (cst == QLatin1String("04") || cst == QLatin1String("09"))
        return "201";
    if (cst == QLatin1String("06"))
        return "101";
    // Of the CSTs that Apura gathers, "07" and "08" end here.
    return "999";
}

// The state of one run, built anew by each call of Gera, so the sums and flags below start empty.
// It keeps references to the caller's parameters, result and counters and must not outlive them.
// The blocks depend on one another through its fields: LeEmpresa fills the company row,
// Prepara_Progresso the block 0 sources, Registro0500 the account, and block C the sums that block
// M writes.
struct TExecucao : TExecucaoSped
{
    TExecucao(TDBConnection &conn, const TParametrosSpedPisCofins &prm, const TPeriodoSped &pr,
              const TAcompanhamentoSped &ac, TResultadoSped &res, TContagemSpedPisCofins &k)
        : TExecucaoSped(conn, res, ac), p(prm), per(pr), cont(k)
    {}
    const TParametrosSpedPisCofins &p;
    TPeriodoSped per;
    TContagemSpedPisCofins &cont;
    TZOVaSPEDPisCofins sped;
    // The row holds its values by position and empresaCols knows the column names, so Emp needs
    // both. LeEmpresa must have run before the first call of Emp.
    QVector<QVariant> empresa;
    TDBResult empresaCols;
    // Empty until Registro0500 sets it; blocks C and M copy it into their registers, so block 0
    // has to run before them.
    std::string conta;
    // Block M's sums by CST, gathered while block C reads the items; complete only when block C ended.
    std::map<QString, Currency> somaPis, somaCofins;
    // Set after the last document has been read. While it is false, Bloco_M treats somaPis and
    // somaCofins as partial and reads the sums again.
    bool apuracaoLida = false;
    // The month's sources, opened and counted before the blocks fill from them.
    TDBResult qrContador, qrPessoa, qrUN, qrProdutos, qrNatureza;
    int totalDocumentos = 0;

    // Adds an item's value to the sums of block M. The two taxes are judged apart: an item of
    // 50.00 with PIS "06" and COFINS "01" adds 50.00 to somaPis["06"] and nothing to somaCofins. A
    // null CST becomes an empty text, which is not in the list, so it adds nothing.
    void Apura(const QVariant &cstPis, const QVariant &cstCofins, const Currency &valor)
    {
        static const QStringList fora{QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                                      QStringLiteral("08"), QStringLiteral("09")};
        const QString cp = cstPis.toString().trimmed(), cc = cstCofins.toString().trimmed();
        if (fora.contains(cp))
            somaPis[cp] += valor;
        if (fora.contains(cc))
            somaCofins[cc] += valor;
    }

    // The period and company, and the state the month's documents are chosen by.
    TDBParams Params() const
    {
        // The names must match the placeholders :e, :ini, :fin and :aprovada in kDocumentos.
        return {P("e", p.idEmpresa), P("ini", per.inicio), P("fin", per.fim), P("aprovada", stnAprovada)};
    }
    QVariant Emp(const char *col) const { return empresa[empresaCols.columnIndex(QString::fromLatin1(col))]; }

    void LeEmpresa();
    void Prepara_Progresso();
    void Bloco_Zero();
    void Registro0000(TBloco_0 &b);
    void Registro0100(TBloco_0 &b);
    void Registro0140(TBloco_0 &b);
    void Registro0500(TBloco_0 &b);
    void ItensDoBloco0(TBloco_0 &b);
    void Bloco_C();
    TRegistroC100 &RegistroC100(TBloco_C &bc, const TCursorSped &cab);
    static void ValoresC100(TRegistroC100 &d, const TCursorSped &cab);
    void RegistrosC175(TBloco_C &bc, TCursorSped &itens, int seq);
    void RegistrosC170(TBloco_C &bc, TCursorSped &itens, int seq);
    void RegistroC170(TRegistroC170 &it, const TCursorSped &itens);
    void Bloco_M();
    // Blocks D, F and 1 are opened without data.
    void Bloco_D() { sped.Bloco_D().RegistroD001New().fIND_MOV = imSemDados; }
    void Bloco_F() { sped.Bloco_F().RegistroF001New().fIND_MOV = imSemDados; }
    void Bloco_1() { sped.Bloco_1().Registro1001New().fIND_MOV = imSemDados; }
};

// The city and state are left joins, so a company without a city is still found, with a null
// uf_sigla. Gera calls this outside any block: when the company does not exist, the exception goes
// to Gera's own catch and the run ends before a file is started.
void TExecucao::LeEmpresa()
{
    empresaCols = c.exec(QStringLiteral("SELECT e.id, e.id_cidade, e.emp_nome, e.emp_cnpj, e.emp_ie, e.emp_im, "
                                        "u.uf_sigla FROM empresa e LEFT JOIN cidade ci ON ci.id = e.id_cidade LEFT "
                                        "JOIN uf u ON u.id = ci.id_uf WHERE e.id = :e"),
                         {{QStringLiteral("e"), p.idEmpresa}});
    if (empresaCols.rows.isEmpty())
        throw std::runtime_error("Empresa não encontrada.");
    empresa = empresaCols.rows[0];
}

// Fills the registers in memory and writes them in one go at the end. The establishment (0140) is
// created before the participants, units, items and natures, which the layout places beneath it.
// Its row sources were already read by Prepara_Progresso.
void TExecucao::Bloco_Zero()
{
    Log(QStringLiteral("REGISTRO 0000: ABERTURA DO ARQUIVO DIGITAL E IDENTIFICAÇÃO DA ENTIDADE"));
    Log(QStringLiteral("Limpando Bloco Zero"));
    auto &b = sped.Bloco_0();
    Registro0000(b);
    Registro0100(b);
    // The tax regime is fixed here for every company: cumulative, with the detailed accrual-basis
    // bookkeeping that C100, C170 and C175 supply. Another regime would need more than a change of
    // these four values, since block M writes only the M400 and M800 families.
    auto &r110 = b.Registro0110New();
    r110.fCOD_INC_TRIB = codEscrOpIncCumulativo;
    r110.fIND_APRO_CRED = indMetodoApropriacaoDireta;
    r110.fCOD_TIPO_CONT = codIndTipoConExclAliqBasica;
    r110.fIND_REG_CUM = codRegimeCompetEscritDetalhada;
    Registro0140(b);
    Registro0500(b);
    Log(QStringLiteral("REGISTRO 0150: Dados de Pessoas"));
    // The count is taken from the returned list and not from qrPessoa, whose rows can outnumber
    // the people in it.
    const QVector<TParticipanteSped> pessoas = ParticipantesSped(*this, qrPessoa);
    Registros0150Sped(b, pessoas);
    cont.pessoas = int(pessoas.size());
    ItensDoBloco0(b);
    sped.WriteBloco_0();
}

void TExecucao::Registro0000(TBloco_0 &b)
{
    Log(QStringLiteral("REGISTRO 0000: DADOS DA EMPRESA"));
    auto &r0 = b.Registro0000New();
    // The version follows the period and not the day of the run, so a file generated late for an
    // old month still carries that month's layout code.
    r0.fCOD_VER = CodVerDoPeriodo(per.inicio);
    r0.fTIPO_ESCRIT = tpEscrOriginal;
    r0.fIND_SIT_ESP = indSitAbertura;
    r0.fDT_INI = DataSped(per.inicio);
    r0.fDT_FIN = DataSped(per.fim);
    r0.fNOME = TextoSped(Emp("emp_nome"));
    r0.fCNPJ = DigitosSped(Emp("emp_cnpj"));
    r0.fUF = TextoSped(Emp("uf_sigla"));
    r0.fCOD_MUN = Emp("id_cidade").toInt();
    r0.fIND_NAT_PJ = indNatPJSocEmpresariaGeral;
    r0.fIND_ATIV = indAtivComercio;
    b.Registro0001New().fIND_MOV = imComDados;
}

// Writes the accountant from the single row Prepara_Progresso read. With no row it leaves a
// warning for the user and an empty register, and the run carries on.
void TExecucao::Registro0100(TBloco_0 &b)
{
    Log(QStringLiteral("REGISTRO 0100: DADOS DO CONTABILISTA"));
    const TDBResult &ct = qrContador;
    cont.contadores = ct.rows.size();
    if (ct.rows.isEmpty())
        r.avisos << QString::fromUtf8(kSemContador);
    // The register is written even without an accountant: the file asks for one.
    auto &r100 = b.Registro0100New();
    if (ct.rows.isEmpty())
        return;
    auto v = [&](const char *col) { return ct.value(0, QString::fromLatin1(col)); };
    // A phone is written in ten digits; none stays empty.
    auto fone = [&](const char *col) {
        const std::string d = DigitosSped(v(col));
        return d.empty() ? d : zeros(QString::fromStdString(d), 10).toStdString();
    };
    r100.fNOME = TextoSped(v("con_nome"));
    r100.fCPF = DigitosSped(v("con_cpf"));
    r100.fCRC = TextoSped(v("con_crc"));
    r100.fCNPJ = DigitosSped(v("con_cnpj"));
    r100.fCEP = DigitosSped(v("con_cep"));
    r100.fEND = TextoSped(v("con_endereco"));
    r100.fNUM = TextoSped(v("con_numero"));
    r100.fCOMPL = TextoSped(v("con_complemento"));
    r100.fBAIRRO = TextoSped(v("con_bairro"));
    r100.fFONE = fone("con_fone_fixo");
    r100.fFAX = fone("con_fax");
    r100.fEMAIL = TextoSped(v("con_email"));
    r100.fCOD_MUN = v("id_cidade").toInt();
    Progresso(QStringLiteral("Registro 0100 CONTADOR: "), 1, 1);
}

void TExecucao::Registro0140(TBloco_0 &b)
{
    Log(QStringLiteral("REGISTRO 0140: Dados do Estabelecimento"));
    auto &r140 = b.Registro0140New();
    r140.fCOD_EST = "1";
    r140.fNOME = TextoSped(Emp("emp_nome"));
    r140.fCNPJ = TextoSped(Emp("emp_cnpj"));
    r140.fUF = TextoSped(Emp("uf_sigla"));
    r140.fIE = TextoSped(Emp("emp_ie"));
    r140.fCOD_MUN = Emp("id_cidade").toInt();
    r140.fIM = TextoSped(Emp("emp_im"));
    Progresso(QStringLiteral("Registro 0140 EMPRESA: "), 1, 1);
}

void TExecucao::Registro0500(TBloco_0 &b)
{
    // One standard account, the one every C170, C175 and block M register names.
    Log(QStringLiteral("REGISTRO 0500: Plano de contas contábeis"));
    auto &r500 = b.Registro0500New();
    r500.fDT_ALT = EncodeDate(2017, 1, 1);
    // The account's code is text, as the chart of accounts keeps it ("4.3"), not a number printed with 15 digits.
    r500.fCOD_CTA = "4.3";
    r500.fNOME_CTA = "CONTA PADRAO";
    r500.fIND_CTA = indCTAnalitica;
    r500.fCOD_NAT_CC = ncgResultado;
    r500.fNIVEL = "4";
    // Kept for the later blocks, so the account they name is the one declared in this register.
    conta = r500.fCOD_CTA;
}

// Reads every block 0 source and counts the documents before a block is filled, because the
// progress total has to be known at the start. The document list must already be stored by
// GuardaDocumentosSped, as these queries read it through kDocumentosLidosSped. It hides the base
// class method of the same name, hence the qualified call at the end.
void TExecucao::Prepara_Progresso()
{
    // The inner join gives no row when the company has no accountant, and Registro0100 relies on
    // that empty result.
    qrContador = c.exec(
        QStringLiteral("SELECT ct.con_nome, ct.con_cpf, ct.con_crc, ct.con_cnpj, ct.con_cep, ct.con_endereco, "
                       "ct.con_numero, ct.con_complemento, ct.con_bairro, ct.con_fone_fixo, ct.con_fax, ct.con_email, "
                       "e.id_cidade FROM empresa e JOIN contador ct ON ct.id = e.id_contador WHERE e.id = :e ORDER "
                       "BY ct.con_nome"),
        {{QStringLiteral("e"), p.idEmpresa}});
    // Names and addresses come from the notes' own recipient data, so a person whose details
    // changed during the month appears on more than one row. The order is by name, then by id.
    qrPessoa = c.exec(
        QString::fromLatin1(kDocumentosLidosSped) +
            QStringLiteral("SELECT DISTINCT pe.id_pessoa AS id, x.xnome AS nome, x.cnpj, x.cpf, x.ie, x.cpais, "
                           "x.cmun::text AS cmun, x.xlgr, x.xcpl, x.nro, x.xbairro FROM doc d JOIN nfe n ON n.id = "
                           "d.id JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco JOIN nfe_dest x ON "
                           "x.id_nfe = n.id ORDER BY 2, 1"),
        Params());
    // The inner join to produto drops items without a product, which matches RegistrosC170: those
    // items get no C170 either, so no register there refers to an item missing from this list.
    const QString itensDoMes =
        // The few distinct item lines first; the product's columns only for them.
        QString::fromLatin1(kDocumentosLidosSped) +
        QStringLiteral("SELECT pr.id AS id_produto, pr.id_unidade_medida AS unidade, z.ucom, z.cprod, "
                       "pr.pro_descricao, z.cean, coalesce(pr.id_ncm::text, '0') AS ncm, z.cfop FROM (SELECT "
                       "DISTINCT dp.id_produto, dp.ucom, dp.cprod, dp.cean, dp.cfop FROM doc d JOIN nfe_det "
                       "det ON det.id_nfe = d.id JOIN nfe_det_prod dp ON dp.id_nfe_det = det.id) z JOIN "
                       "produto pr ON pr.id = z.id_produto");
    // The month's items are read once; units, items and natures come from their few distinct rows.
    c.exec(QStringLiteral("DROP TABLE IF EXISTS pg_temp.sped_item"));
    // ON COMMIT DROP ties the table to the surrounding transaction, so this has to run inside the
    // one Gera opens; its rollback removes the table as well.
    c.exec(QStringLiteral("CREATE TEMP TABLE sped_item ON COMMIT DROP AS SELECT DISTINCT * FROM (") + itensDoMes +
               QStringLiteral(") z"),
           Params());
    const QString itens = QStringLiteral("SELECT * FROM sped_item");
    qrUN = UnidadesSped(c, itens, Params());
    // DISTINCT is applied again over fewer columns: a product sold under CFOPs 5102 and 6102 takes
    // two rows in sped_item and one row here.
    qrProdutos = c.exec(QStringLiteral("SELECT DISTINCT id_produto, cprod, pro_descricao, cean, unidade, ncm FROM (") +
                            itens + QStringLiteral(") z ORDER BY pro_descricao, cprod"),
                        Params());
    qrNatureza = NaturezasSped(c, itens, Params(), QStringLiteral("z.cfop"));
    // Used for the progress total and later, in Bloco_C, as the document count.
    totalDocumentos = TotalDocumentosSped(c, Params());
    // Every row the blocks fill advances the whole run once.
    TExecucaoSped::Prepara_Progresso(cont.empresas + qrContador.rows.size() + qrPessoa.rows.size() + qrUN.rows.size() +
                                     qrProdutos.rows.size() + qrNatureza.rows.size() + totalDocumentos);
}

// The units and products are counted by the codes collected in the two sets, so a code that comes
// up twice counts once.
void TExecucao::ItensDoBloco0(TBloco_0 &b)
{
    Log(QStringLiteral("REGISTRO 0190: Dados Unidade de Medida"));
    std::set<std::string> unidades;
    Registros0190Sped(*this, b, qrUN, unidades);
    cont.unidades = int(unidades.size());
    Log(QStringLiteral("REGISTRO 0200: Dados de Produtos"));
    std::set<std::string> produtos;
    Registros0200Sped(*this, b, qrProdutos, QStringLiteral("pro_descricao"), produtos);
    cont.produtos = int(produtos.size());
    Log(QStringLiteral("REGISTRO 0400: Natureza de Operação"));
    cont.naturezas = Registros0400Sped(*this, b, qrNatureza);
}

// Walks two cursors in step, one of headers and one of items, both ordered by the same seq. For
// each header the item cursor first skips what belongs to earlier documents, then the C170 or C175
// method consumes the items of this one and stops at the first item of the next. If document 2 has
// no items, the item cursor already stands at seq 3, nothing is consumed for 2, and header 3 finds
// its items in place.
void TExecucao::Bloco_C()
{
    auto &bc = sped.Bloco_C();
    bc.RegistroC001New().fIND_MOV = imComDados;
    auto &c010 = bc.RegistroC010New();
    c010.fCNPJ = DigitosSped(Emp("emp_cnpj"));
    c010.fIND_ESCRI = IndEscriIndividualizado;
    const QString docs = QString::fromLatin1(kDocumentosLidosSped);
    const QString valor = QString::fromLatin1(kValorItem);
    const int total = totalDocumentos;
    // Taken from the earlier count, so the figure logged at the end is the month's total even when
    // the block stops halfway.
    cont.documentos = total;
    if (total > 0)
        Log(QStringLiteral("REGISTRO C100: Dados de Documento - SAIDA"));
    TCursorSped cab(c, QStringLiteral("epc_c100"), docs + QString::fromLatin1(kCabecalhos), Params());
    TCursorSped itens(c, QStringLiteral("epc_c170"), docs + QString::fromLatin1(kItens).arg(valor), Params(), 2000);
    int n = 0;
    for (; cab.Atual(); cab.Proximo())
    {
        const int seq = cab.Inteiro("seq");
        auto &d = RegistroC100(bc, cab);
        // The items' cursor walks the documents in the headers' order.
        for (; itens.Atual() && itens.Inteiro("seq") < seq; itens.Proximo())
        {}
        // A document that is not regular keeps just its identification. Its items stay unread here
        // and are passed over by the skip loop of the next header.
        if (d.fCOD_SIT == sdfRegular)
        {
            ValoresC100(d, cab);
            // An NF-e lists its items; any other model is consolidated.
            if (d.fCOD_MOD != "55")
                RegistrosC175(bc, itens, seq);
            else
                RegistrosC170(bc, itens, seq);
        }
        ++n;
        Progresso(QStringLiteral("Registro C100 DOCUMENTO: "), n, total);
        // With 250 documents the block is written after number 100 and after number 200, and the
        // closing call handles the last 50. The write has to come after the document's items,
        // since d refers to a register of the block being written.
        if (n % 100 == 0)
            sped.WriteBloco_C(false);
    }
    // Placed after the loop so that an exception in any document leaves it false. From here on the
    // sums are complete, even if the final write fails.
    apuracaoLida = true;
    sped.WriteBloco_C(true);
}

// Fills only what identifies the document and returns the new register by reference, so Bloco_C
// can test its situation and model and have ValoresC100 add the amounts.
TRegistroC100 &TExecucao::RegistroC100(TBloco_C &bc, const TCursorSped &cab)
{
    auto &d = bc.RegistroC100New();
    d.fIND_OPER = tpSaidaPrestacao;
    d.fIND_EMIT = edEmissaoPropria;
    d.fCOD_MOD = cab.Valor("mod").toString().trimmed().toStdString();
    switch (cab.Inteiro("id_status"))
    {
    case 2: d.fCOD_SIT = sdfCancelado; break;
    case 3: d.fCOD_SIT = sdfInutilizado; break;
    case 4: d.fCOD_SIT = sdfDenegado; break;
    default: d.fCOD_SIT = sdfRegular; break;
    }
    d.fSER = TextoSped(cab.Valor("serie"));
    d.fNUM_DOC = TextoSped(cab.Valor("nnf"));
    d.fCHV_NFE = DigitosSped(cab.Valor("id_chave"));
    d.fDT_DOC = DataSped(cab.Valor("demi"));
    // Entry or exit is dated the same day as the issue.
    d.fDT_E_S = d.fDT_DOC;
    return d;
}

// Adds the participant, payment, freight and amounts to a register RegistroC100 has created;
// called for regular documents alone.
void TExecucao::ValoresC100(TRegistroC100 &d, const TCursorSped &cab)
{
    auto moeda = [&](const char *col) { return MoedaSped(cab.Valor(col)); };
    // A document whose person id is 1 or less gets no participant code, and the field keeps its
    // initial value.
    if (cab.Inteiro("id_pessoa") > 1)
        d.fCOD_PART = std::to_string(cab.Inteiro("id_pessoa"));
    d.fVL_DOC = moeda("vnf");
    // A missing payment code counts as 0. Code 1 becomes deferred payment, 9 no payment, and every
    // other value payment at sight.
    const int indpag = cab.Valor("indpag").isNull() ? 0 : cab.Inteiro("indpag");
    d.fIND_PGTO = indpag == 1 ? tpPrazo : indpag == 9 ? tpSemPagamento : tpVista;
    d.fVL_DESC = moeda("vdesc");
    // The discount is added back to the total: a note of 95.00 with 5.00 of discount gives 100.00.
    d.fVL_MERC = d.fVL_DOC + d.fVL_DESC;
    // A missing or unknown freight code leaves the register's own.
    if (!cab.Valor("modfrete").isNull())
        switch (cab.Inteiro("modfrete"))
        {
        case 0: d.fIND_FRT = tfPorContaEmitente; break;
        case 1: d.fIND_FRT = tfPorContaDestinatario; break;
        case 2: d.fIND_FRT = tfPorContaTerceiros; break;
        case 3: d.fIND_FRT = tfProprioPorContaEmitente; break;
        case 4: d.fIND_FRT = tfProprioPorContaDestinatario; break;
        case 9: d.fIND_FRT = tfSemCobrancaFrete; break;
        default: break;
        }
    d.fVL_FRT = moeda("vfrete");
    d.fVL_SEG = moeda("vseg");
    d.fVL_OUT_DA = moeda("voutro");
    d.fVL_BC_ICMS = moeda("vbc");
    d.fVL_ICMS = moeda("vicms");
    d.fVL_BC_ICMS_ST = moeda("vbcst");
    d.fVL_ICMS_ST = moeda("vst");
    d.fVL_IPI = moeda("vipi");
    d.fVL_PIS = moeda("vpis");
    d.fVL_COFINS = moeda("vcofins");
}

// Consolidates one document's items. The cursor must stand at the document's first item, and is
// left on the first item of a later document or at the end.
void TExecucao::RegistrosC175(TBloco_C &bc, TCursorSped &itens, int seq)
{
    // One C175 per CFOP and PIS/COFINS situation and rate, in CFOP order.
    using TChave = std::tuple<std::string, std::string, std::string, Currency, Currency>;
    struct TSoma
    {
        Currency valor, desc, pis, cofins;
    };
    std::map<TChave, TSoma> grupos;
    for (; itens.Atual() && itens.Inteiro("seq") == seq; itens.Proximo())
    {
        auto moeda = [&](const char *col) { return MoedaSped(itens.Valor(col)); };
        const Currency v = moeda("valor");
        // Items without an ICMS row still count in C175 but not in block M. The query Bloco_M
        // falls back on has an inner join to nfe_det_prod_icms for the same reason; the two must
        // change together, or the sums would depend on how block C ended.
        if (!itens.Valor("id_icms").isNull())
            Apura(itens.Valor("cst_pis"), itens.Valor("cst_cofins"), v);
        // The rates are part of the key. Two items of 10.00 and 20.00 under CFOP 5102 with equal
        // CSTs and rates share one group of 30.00; a third with another PIS rate opens a second
        // group, as one register holds a single rate per tax. The CFOP comes first in the tuple,
        // which gives the map its order.
        TSoma &g = grupos[TChave{TextoSped(itens.Valor("cfop")), TextoSped(itens.Valor("cst_pis")),
                                 TextoSped(itens.Valor("cst_cofins")), moeda("ppis"), moeda("pcofins")}];
        g.valor += v;
        g.desc += moeda("vdesc");
        g.pis += moeda("vpis");
        g.cofins += moeda("vcofins");
    }
    // The tax amounts are the sums of the items' own taxes and are not worked out again from base
    // and rate, so the consolidation adds no rounding difference of its own.
    for (const auto &[k, soma] : grupos)
    {
        const auto &[cfop, cstPis, cstCofins, ppis, pcofins] = k;
        auto &g = bc.RegistroC175New();
        g.fCFOP = cfop;
        g.fVL_OPR = soma.valor;
        g.fVL_DESC = soma.desc;
        g.fCST_PIS = StrToCstPis(cstPis);
        g.fVL_BC_PIS = soma.valor;
        g.fALIQ_PIS = ppis;
        g.fVL_PIS = soma.pis;
        g.fCST_COFINS = StrToCstCofins(cstCofins);
        g.fVL_BC_COFINS = soma.valor;
        g.fALIQ_COFINS = pcofins;
        g.fVL_COFINS = soma.cofins;
        g.fCOD_CTA = conta;
    }
}

// Writes one C170 per eligible item and moves the cursor past the document, under the same cursor
// rule as RegistrosC175. Items that are left out are still consumed, because the continue goes
// through the loop's Proximo.
void TExecucao::RegistrosC170(TBloco_C &bc, TCursorSped &itens, int seq)
{
    for (; itens.Atual() && itens.Inteiro("seq") == seq; itens.Proximo())
    {
        // An item without an ICMS row is left out of C170 and of block M; one without a product out of C170 only.
        if (itens.Valor("id_icms").isNull())
            continue;
        // Comes before the product check so that an item without a product still reaches the sums
        // of block M.
        Apura(itens.Valor("cst_pis"), itens.Valor("cst_cofins"), MoedaSped(itens.Valor("valor")));
        if (itens.Valor("id_produto").isNull())
            continue;
        RegistroC170(bc.RegistroC170New(), itens);
    }
}

// Copies the item under the cursor into the register without moving the cursor. Fields with no
// usable code keep what the register was created with.
void TExecucao::RegistroC170(TRegistroC170 &it, const TCursorSped &itens)
{
    auto v = [&](const char *col) { return itens.Valor(col); };
    auto moeda = [&](const char *col) { return MoedaSped(itens.Valor(col)); };
    it.fNUM_ITEM = TextoSped(v("nitem"));
    // The same cprod that qrProdutos reads for register 0200, which ties the item line to the
    // product list.
    it.fCOD_ITEM = TextoSped(v("cprod"));
    std::string descr = TextoSped(v("xprod"));
    // The pipe separates fields in a SPED file, so one inside the text would shift every field
    // after it. "CABO|USB" is written as "CABOUSB".
    descr.erase(std::remove(descr.begin(), descr.end(), '|'), descr.end());
    it.fDESCR_COMPL = descr;
    it.fQTD = moeda("qcom");
    // The unit is named by its numeric id as text, not by its abbreviation.
    it.fUNID = std::to_string(itens.Inteiro("unidade"));
    // The contributions' base is the item's value (kValorItem), for PIS and COFINS alike.
    const Currency vitem = moeda("valor");
    // For a product of 100.00 with 10.00 of freight, 5.00 of IPI and 15.00 of discount, the item
    // value and both bases are 100.00. The discount is already taken off here and is also reported
    // in its own field.
    it.fVL_ITEM = vitem;
    it.fVL_DESC = moeda("vdesc");
    it.fIND_MOV = mfSim;
    const TZOVaCstIcms sit = CstIcmsDoCodigo(CodigoCstIcms(v("cst"), v("csosn")));
    // An unknown code leaves the field as created and does not overwrite it with sticmsNenhum.
    if (sit != sticmsNenhum)
        it.fCST_ICMS = sit;
    it.fCFOP = TextoSped(v("cfop"));
    it.fVL_BC_ICMS = moeda("vbc");
    it.fALIQ_ICMS = moeda("picms");
    it.fVL_ICMS = moeda("vicms");
    it.fVL_BC_ICMS_ST = moeda("vbcst");
    it.fALIQ_ST = moeda("picmsst");
    it.fVL_ICMS_ST = moeda("vicmsst");
    it.fIND_APUR = iaMensal;
    // The IPI amount is looked at before the CST: with no positive amount the item is written as
    // an exempt exit, even when its CST is "50". With an amount, the CST is looked up, and an
    // unlisted one leaves the field's present value.
    it.fCST_IPI =
        NumeroSped(v("vipi")) <= 0 ? stipiSaidaIsenta : CstIpiDoTexto(v("cst_ipi").toString().trimmed(), it.fCST_IPI);
    it.fVL_BC_IPI = moeda("vbc_ipi");
    it.fALIQ_IPI = moeda("pipi");
    it.fVL_IPI = moeda("vipi");
    it.fCST_PIS = StrToCstPis(TextoSped(v("cst_pis")));
    it.fVL_BC_PIS = vitem;
    it.fALIQ_PIS_PERC = moeda("ppis");
    it.fVL_PIS = moeda("vpis");
    it.fCST_COFINS = StrToCstCofins(TextoSped(v("cst_cofins")));
    it.fVL_BC_COFINS = vitem;
    it.fALIQ_COFINS_PERC = moeda("pcofins");
    it.fVL_COFINS = moeda("vcofins");
    it.fCOD_CTA = conta;
}

// Writes the revenue outside the contributions by CST, once for PIS (M400 with M410) and once for
// COFINS (M800 with M810). It runs after block C to use the sums gathered there, and can also do
// without them when that block did not finish. With no such revenue, neither family has a
// register.
void TExecucao::Bloco_M()
{
    auto &m = sped.Bloco_M();
    m.RegistroM001New().fIND_MOV = imComDados;
    // Only the revenues outside the contributions (monophase, zero rate, exempt, not levied, suspended) belong in
    // M400 and M800; a taxed CST has no place there.
    const QString docs = QString::fromLatin1(kDocumentosLidosSped);
    const QString valor = QString::fromLatin1(kValorItem);
    // The partial sums are cleared first, because the query covers the whole month and the
    // documents already read would otherwise count twice.
    if (!apuracaoLida)
    {
        // Block C stopped early: the sums are read on their own.
        somaPis.clear();
        somaCofins.clear();
        // One reading of the items gives both sums: by PIS CST and by COFINS CST.
        const TDBResult grupos = c.exec(
            docs +
                QStringLiteral(
                    "SELECT ps.cst AS cst_pis, cf.cst AS cst_cofins, sum(%1) AS valor FROM doc d JOIN nfe_det det ON "
                    "det.id_nfe = d.id JOIN nfe_det_prod dp ON dp.id_nfe_det = det.id JOIN "
                    "nfe_det_prod_icms ic ON ic.id_nfe_det_prod = dp.id LEFT JOIN nfe_det_prod_ipi ip ON "
                    "ip.id_nfe_det_prod = dp.id LEFT JOIN nfe_det_prod_pis ps ON ps.id_nfe_det_prod = dp.id "
                    "LEFT JOIN nfe_det_prod_cofins cf ON cf.id_nfe_det_prod = dp.id WHERE ps.cst IN ('04', "
                    "'06', '07', '08', '09') OR cf.cst IN ('04', '06', '07', '08', '09') GROUP BY 1, 2")
                    .arg(valor),
            Params());
        // The rows go through Apura again because the query keeps a row when either tax qualifies:
        // one with PIS "06" and COFINS "01" must add to the PIS sum alone. Apura also joins rows
        // that share a PIS CST but differ in the COFINS one.
        for (int i = 0; i < grupos.rows.size(); ++i)
            Apura(grupos.value(i, QStringLiteral("cst_pis")), grupos.value(i, QStringLiteral("cst_cofins")),
                  MoedaSped(grupos.value(i, QStringLiteral("valor"))));
    }
    const auto &pis = somaPis;
    const auto &cofins = somaCofins;
    // Each CST maps to a single nature, so each M400 has one M410 with the same total. The M410 is
    // created right after its M400, its parent in the layout.
    for (const auto &[cst, soma] : pis)
    {
        auto &r400 = m.RegistroM400New();
        r400.fCST_PIS = StrToCstPis(cst.toStdString());
        r400.fVL_TOT_REC = soma;
        r400.fCOD_CTA = conta;
        auto &r410 = m.RegistroM410New();
        r410.fNAT_REC = NaturezaReceita(cst);
        r410.fVL_REC = soma;
        r410.fCOD_CTA = conta;
    }
    // The COFINS totals are kept apart from the PIS ones and can differ from them, as an item may
    // carry a different CST for each tax.
    for (const auto &[cst, soma] : cofins)
    {
        auto &r800 = m.RegistroM800New();
        r800.fCST_COFINS = StrToCstCofins(cst.toStdString());
        r800.fVL_TOT_REC = soma;
        r800.fCOD_CTA = conta;
        auto &r810 = m.RegistroM810New();
        r810.fNAT_REC = NaturezaReceita(cst);
        r810.fVL_REC = soma;
        r810.fCOD_CTA = conta;
    }
}

} // namespace

// Gives code outside this unit the layout code as text, from the same table Registro0000 uses, so
// the two cannot disagree.
std::string CodVerPisCofinsDoPeriodo(const QDate &inicio)
{
    return CodVerToStr(CodVerDoPeriodo(inicio));
}

// Keeps a reference, so the connection must outlive this object.
TGeracaoSpedPisCofins::TGeracaoSpedPisCofins(TDBConnection &conn) : fConn(conn) {}

// Checks the request, then reads the month and builds the file inside one transaction. A bad
// company or period comes back as a refusal before any query is run; a later failure is recorded
// as an error in the result. The order of the calls matters: the company, then the stored document
// list, then the counted sources, and then the blocks, with M after C.
TResultadoSped TGeracaoSpedPisCofins::Gera(const TParametrosSpedPisCofins &p, const TAcompanhamentoSped &acompanha)
{
    TResultadoSped r;
    // The object can be used for several runs, so the counters of the last one are cleared even if
    // this request is refused.
    fContagem = TContagemSpedPisCofins();
    if (p.idEmpresa <= -1)
    {
        r.recusa = QStringLiteral("Seleção de Empresa Obrigatória");
        r.tituloRecusa = QStringLiteral("Informar Empresa.");
        return r;
    }
    const auto per = PeriodoSped(p.periodo);
    if (!per)
    {
        r.recusa = QStringLiteral("Período incorreto");
        r.tituloRecusa = QStringLiteral("Informar Período.");
        return r;
    }
    auto x = std::make_unique<TExecucao>(fConn, p, *per, acompanha, r, fContagem);
    ConfiguraEscritorSped(x->sped, r, acompanha);
    x->Log(QStringLiteral("Limpando Log do Arquivo"));
    // Holds the temporary tables and the server cursors for the whole run, so it has to be open
    // before the first of them is created.
    TDBTransaction tx(fConn);
    try
    {
        PreparaTransacaoSped(fConn);
        // "Today" of the writer's check is the server's.
        const QDate hoje =
            fConn.exec(QStringLiteral("SELECT CURRENT_DATE AS hoje")).value(0, QStringLiteral("hoje")).toDate();
        x->sped.SetDataAtual([hoje] { return DataSped(hoje); });
        x->LeEmpresa();
        // Must come before Prepara_Progresso and the blocks, whose queries select from this stored
        // list instead of running kDocumentos again.
        GuardaDocumentosSped(fConn, QString::fromLatin1(kDocumentos), x->Params());
        const QString empresa = x->Emp("emp_nome").toString().trimmed();
        x->Log(QStringLiteral("Preparando arquivo...") +
               NomeArquivoSped(QStringLiteral("Sped_Pis_Cofins_"), empresa, *per));
        const QString pasta = QDir(p.pastaPrograma).filePath(QStringLiteral("SPED_PIS_COFINS"));
        // mkpath also succeeds when the folder already exists, so a failure here means the folder
        // cannot be used, and the run stops before the writer starts.
        if (!QDir().mkpath(pasta))
            throw std::runtime_error("Não foi possível criar a pasta " + pasta.toStdString());
        x->sped.SetPath(pasta.toStdString());
        x->sped.SetArquivo(NomeArquivoSped(QStringLiteral("SPED_PIS_COFINS_"), empresa, *per).toStdString());
        x->sped.SetDT_INI(DataSped(per->inicio));
        x->sped.SetDT_FIN(DataSped(per->fim));
        x->sped.IniciaGeracao();
        x->Prepara_Progresso();
        x->Bloco([&] { x->Bloco_Zero(); });
        x->Bloco([&] { x->Bloco_C(); });
        x->Bloco([&] {
            x->Bloco_D();
            x->Bloco_F();
        });
        // Relies on the account from block 0 and, when block C completed, on its sums.
        x->Bloco([&] { x->Bloco_M(); });
        x->Bloco([&] { x->Bloco_1(); });
        x->sped.SaveFileTXT();
        r.arquivo = QDir(pasta).filePath(NomeArquivoSped(QStringLiteral("SPED_PIS_COFINS_"), empresa, *per));
        // Set after the save, so an exception in the save or in any step outside the blocks leaves
        // the result without this mark.
        r.gerado = true;
    }
    catch (const std::exception &e)
    {
        x->Erro(QString::fromStdString(e.what()));
    }
    // Rolled back on success too: the run's output is the file, and the tables it creates in the
    // database are only working data.
    tx.rollback();
    // The counters are logged after a failure as well and then show how far the run had come.
    const auto &k = fContagem;
    x->Log(QStringLiteral("QTD EMPRESA   = %1").arg(k.empresas));
    x->Log(QStringLiteral("QTD CONTADOR  = %1").arg(k.contadores));
    x->Log(QStringLiteral("QTD PESSOA    = %1").arg(k.pessoas));
    x->Log(QStringLiteral("QTD UNIDADE   = %1").arg(k.unidades));
    x->Log(QStringLiteral("QTD PRODUTO   = %1").arg(k.produtos));
    x->Log(QStringLiteral("QTD NATUREZA  = %1").arg(k.naturezas));
    x->Log(QStringLiteral("QTD DOCUMENTO = %1").arg(k.documentos));
    x->Conclui();
    return r;
}
