// uGeracaoSpedFiscal: the EFD ICMS/IPI run. The documents of the month are the issued exits (models 55 and 65),
// the entries recorded by the purchases entry (operations 5 and 10, by the entry's SPED date) and the company's own
// entry notes; an NF-e is one document however many entry documents it is linked to.
#include "bookkeeping/uGeracaoSpedFiscal.h"
#include "core/catalogues/uCodigos.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "core/data/DBConnection.h"
#include "bookkeeping/uSpedBloco0.h"
#include "bookkeeping/uSpedCursor.h"
#include "fiscal/sped/efd-icms-ipi/ZOVaSPEDFiscal.h"

using namespace efd_icms;

namespace
{

// The month's documents, one row per NF-e: branch 1 issued exits, 2 recorded entries, 3 own entry notes (an NF-e
// that is both keeps its recorded entry). `ordem` puts exits first.
const char *const kDocumentos = R"SQL(
WITH base AS (
  SELECT n.id, 1 AS parte, i.dsaient AS dt_es
    FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id
   WHERE n.id_empresa = :e AND i.demi BETWEEN :ini AND :fin AND n.id_status IN (:aprovada, :cancelada, :inutilizada, :denegada)
     AND i.tpnf = 1
     AND i.mod IN ('55', '65')
  UNION ALL
  SELECT n.id, 2, min(d.doc_emissao_data_sped)
    FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN liga_documento_nfe l ON l.id_nfe = n.id
    JOIN documento d ON d.id = l.id_documento
   WHERE n.id_empresa = :e AND d.doc_emissao_data_sped BETWEEN :ini AND :fin AND d.id_operacao IN (:entrada_nfe, :devolucao_venda_nfe)
     AND d.doc_cancelado = false AND i.tpnf = 0
   GROUP BY n.id
  UNION ALL
  SELECT n.id, 3, i.demi
    FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN operacao o ON o.id = n.id_operacao
   WHERE n.id_empresa = :e AND i.demi BETWEEN :ini AND :fin AND n.id_status = :aprovada AND i.tpnf = 0
     AND o.id_tipo_operacao = :tipo_nfe AND o.ope_tipo_movimento = 'E' AND o.ope_movimentacao = 'F' AND i.mod = '55'
), docs AS (
  SELECT DISTINCT ON (b.id) b.id, b.parte, b.dt_es FROM base b ORDER BY b.id, b.parte
), doc AS (
  SELECT d.id, d.parte, d.dt_es, CASE WHEN i.tpnf = 1 THEN 0 ELSE 1 END AS ordem
    FROM docs d JOIN nfe n ON n.id = d.id JOIN nfe_ide i ON i.id_nfe = n.id JOIN empresa em ON em.id = n.id_empresa
    JOIN operacao o ON o.id = n.id_operacao JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco
    JOIN status s ON s.id = n.id_status
   WHERE EXISTS (SELECT 1 FROM nfe_total_icmstot t WHERE t.id_nfe = n.id)
)
)SQL";

// One row per document for the C100 cursor. A document may own more than one totals or transport
// row, so DISTINCT ON keeps the one with the lowest id; without it the C100 would repeat. Totals
// are joined inner and transport is joined left, so a note without transport still comes through
// with a null modfrete. The note's own status counts for issued exits; entries of branches 2 and 3
// are read as APROVADA. The ORDER BY must stay equal to the order of the item and analytic
// cursors.
const char *const kCabecalhos = R"SQL(
SELECT CASE WHEN d.parte = 1 THEN s.status_descricao ELSE 'APROVADA' END AS status, n.id, i.tpnf, d.parte, d.ordem,
       pe.id_pessoa, i.mod, i.serie, i.nnf, n.id_chave, i.demi, d.dt_es, t.vnf, t.vdesc, t.vprod, t.vfrete, t.vseg,
       t.voutro, t.vbc, t.vicms, t.vbcst, t.vst, t.vipi, t.vpis, t.vcofins, i.indpag, tr.modfrete
  FROM doc d JOIN nfe n ON n.id = d.id JOIN nfe_ide i ON i.id_nfe = n.id JOIN status s ON s.id = n.id_status
  JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco
  JOIN (SELECT DISTINCT ON (x.id_nfe) x.* FROM nfe_total_icmstot x WHERE x.id_nfe IN (SELECT y.id FROM doc y)
         ORDER BY x.id_nfe, x.id) t ON t.id_nfe = n.id
  LEFT JOIN (SELECT DISTINCT ON (x.id_nfe) x.id_nfe, x.modfrete FROM nfe_transp x
              WHERE x.id_nfe IN (SELECT y.id FROM doc y) ORDER BY x.id_nfe, x.id) tr ON tr.id_nfe = n.id
 ORDER BY d.ordem, n.id
)SQL";

// The CST of the C170 and C190: origin and CST in three digits, a CSOSN as it is stored.
const char *const kCst = "CASE WHEN coalesce(trim(ic.csosn), '') <> '' THEN trim(ic.csosn) "
                         "ELSE coalesce(ic.orig, 0)::text || lpad(coalesce(trim(ic.cst), '00'), 2, '0') END";

// The product an entry item stands for: its own, else the line of the same rank in the linked entry document.
const char *const kProdutoEntrada = R"SQL(
  LEFT JOIN LATERAL (
    SELECT coalesce(dp.id_produto, (
             SELECT x.id_produto FROM (
               SELECT lp.id_produto, row_number() OVER (ORDER BY lp.doc_pro_order, lp.id) AS ordem
                 FROM documento_produto lp
                WHERE lp.id_documento = (SELECT min(l.id_documento) FROM liga_documento_nfe l
                                          JOIN documento dd ON dd.id = l.id_documento
                                         WHERE l.id_nfe = n.id AND dd.id_operacao IN (:entrada_nfe, :devolucao_venda_nfe))) x
              WHERE x.ordem = (SELECT count(*) FROM nfe_det d2 WHERE d2.id_nfe = n.id AND d2.nitem <= det.nitem)))
           AS id_produto) prd ON true
  LEFT JOIN produto pr ON pr.id = prd.id_produto
)SQL";

// Items of the entries (ordem = 1), one row per nfe_det_prod. %1 takes kCst and %2 takes
// kProdutoEntrada. The tax tables are joined left, so an item without one of them keeps its row
// with nulls there. Each tax has its own vbc, hence the aliases vbc_ipi, vbc_pis and vbc_cofins
// that ImpostosC170 reads. An item for which no product is found gets unit 0.
const char *const kItensEntrada = R"SQL(
SELECT n.id AS id_nfe, d.ordem, det.nitem, dp.cprod, dp.qcom, coalesce(pr.id_unidade_medida, 0) AS unidade, dp.vprod,
       dp.vdesc, dp.cfop, %1 AS cst, ic.vbc, ic.picms, ic.vicms, ic.vbcst, ic.picmsst, ic.vicmsst, ip.vbc AS vbc_ipi,
       ip.pipi, ip.vipi, ps.vbc AS vbc_pis, ps.qbcprod AS qbc_pis, ps.ppis, ps.valiqprod AS valiq_pis, ps.vpis,
       cf.vbc AS vbc_cofins, cf.qbcprod AS qbc_cofins, cf.pcofins, cf.valiqprod AS valiq_cofins, cf.vcofins
  FROM doc d JOIN nfe n ON n.id = d.id JOIN nfe_det det ON det.id_nfe = n.id
  JOIN nfe_det_prod dp ON dp.id_nfe_det = det.id
  %2
  LEFT JOIN nfe_det_prod_icms ic ON ic.id_nfe_det_prod = dp.id
  LEFT JOIN nfe_det_prod_ipi ip ON ip.id_nfe_det_prod = dp.id
  LEFT JOIN nfe_det_prod_pis ps ON ps.id_nfe_det_prod = dp.id
  LEFT JOIN nfe_det_prod_cofins cf ON cf.id_nfe_det_prod = dp.id
 WHERE d.ordem = 1
 ORDER BY d.ordem, n.id, det.nitem, dp.id
)SQL";

// The analytic totals of each document by CST (with origin), CFOP and rate.
const char *const kAnalitico = R"SQL(
SELECT n.id AS id_nfe, %1 AS cst, dp.cfop, coalesce(ic.picms, 0) AS aliq,
       sum(CASE WHEN i.tpnf = 0 AND coalesce(em.emp_crt, 1) = 1
                THEN coalesce(dp.vprod, 0) + coalesce(ic.vicmsst, 0) + coalesce(ip.vipi, 0) + coalesce(dp.vfrete, 0)
                     + coalesce(dp.voutro, 0) + coalesce(dp.vseg, 0)
                WHEN i.tpnf = 0
                THEN coalesce(dp.vprod, 0) + coalesce(dp.voutro, 0) + coalesce(dp.vseg, 0) + coalesce(dp.vfrete, 0)
                ELSE coalesce(dp.vprod, 0) + coalesce(dp.voutro, 0) + coalesce(dp.vseg, 0) - coalesce(dp.vdesc, 0)
           END) AS valor,
       sum(coalesce(ic.vbc, 0)) AS vbc, sum(coalesce(ic.vicms, 0)) AS vicms, sum(coalesce(ic.vbcst, 0)) AS vbcst,
       sum(coalesce(ic.vicmsst, 0)) AS vst, sum(coalesce(ip.vipi, 0)) AS vipi, d.ordem
  FROM doc d JOIN nfe n ON n.id = d.id JOIN nfe_ide i ON i.id_nfe = n.id JOIN empresa em ON em.id = n.id_empresa
  JOIN nfe_det det ON det.id_nfe = n.id JOIN nfe_det_prod dp ON dp.id_nfe_det = det.id
  LEFT JOIN nfe_det_prod_icms ic ON ic.id_nfe_det_prod = dp.id
  LEFT JOIN nfe_det_prod_ipi ip ON ip.id_nfe_det_prod = dp.id
 GROUP BY d.ordem, n.id, 2, dp.cfop, 4
 ORDER BY d.ordem, n.id, dp.cfop, 2, 4
)SQL";

// The year is turned into the ordinal of TZOVaCodVer, so the cast holds as long as the enumerators
// between vlVersao103 and vlVersao119 follow each other in year order.
TZOVaCodVer CodVerDoAno(int ano)
{
    // One layout a year from "004" in 2010 (Guia Prático, table 3.1.1); a year past the writer's table keeps its last.
    const int v = std::clamp(ano - 2007, int(vlVersao103), int(vlVersao119));
    // The offset gives 3 for 2010 and 13 for 2020; the clamp above keeps any other year inside the
    // enumeration, so the cast cannot produce a value past its ends.
    return TZOVaCodVer(v);
}

// Maps the freight mode of the note's transport row to the C100 field. Null reaches here when the
// note has no transport row, because kCabecalhos joins that table left.
TZOVaIndFrt IndFrete(const QVariant &modfrete)
{
    // The NF-e's modFrete codes are those of the field since 2012; an empty one is "by the recipient".
    if (modfrete.isNull())
        return tfPorContaDestinatario;
    // Codes outside the listed ones, such as 5, end in the default and are treated like a null.
    // Text that is not a number converts to 0 and so counts as freight paid by the issuer.
    switch (modfrete.toInt())
    {
    case 0: return tfPorContaEmitente;
    case 1: return tfPorContaDestinatario;
    case 2: return tfPorContaTerceiros;
    case 3: return tfProprioPorContaRemetente;
    case 4: return tfProprioPorContaDestinatario;
    case 9: return tfSemCobrancaFrete;
    default: return tfPorContaDestinatario;
    }
}

// Maps the payment indicator of the note. Null, 0 and every code other than 1 and 9 come out as
// cash, so a code of 2 is written as tpVista.
TZOVaIndPgto IndPagamento(const QVariant &indpag)
{
    if (indpag.isNull())
        return tpVista;
    switch (indpag.toInt())
    {
    case 1: return tpPrazo;
    case 9: return tpSemPagamento;
    default: return tpVista;
    }
}

// The document of the C100 being filled, as the steps after it need it.
struct TDocumentoC
{
    // Together with ordem this is the sort key of the three block C cursors; AlcancaDocumento
    // compares both to place a cursor on this document.
    int id = 0;
    // 0 for exits and 1 for entries, as computed in kDocumentos.
    int ordem = 0;
    bool saida = false;
    // Trimmed when read, because it is compared with "65" to tell an NFC-e from an NF-e.
    QString mod;
    bool comValores = false; // regular (or special regime): values, items and totals
};

// State of one run, shared by the blocks. LeEmpresa fills the company, Prepara_Progresso opens the
// sources, block C sets the tax regime flags and accumulates the ICMS totals, and block E reads
// both. The blocks therefore depend on the order in which Gera calls them.
struct TExecucao : TExecucaoSped
{
    TExecucao(TDBConnection &conn, const TParametrosSpedFiscal &prm, const TPeriodoSped &pr,
              const TAcompanhamentoSped &ac, TResultadoSped &res, TContagemSpedFiscal &k)
        : TExecucaoSped(conn, res, ac), p(prm), per(pr), cont(k)
    {}
    // Held by reference, like cont, so the caller's parameters and counters must outlive the run.
    // The period is copied.
    const TParametrosSpedFiscal &p;
    TPeriodoSped per;
    TContagemSpedFiscal &cont;
    TZOVaSPEDFiscal sped;
    // The company's single row, kept apart from its result so that Emp can look a column up by
    // name.
    QVector<QVariant> empresa;
    TDBResult empresaCols;
    // ICMS of the period, added up group by group in RegistrosC190 from exits and entries
    // respectively. Block E takes them as they stand, so block C must be finished first.
    Currency debitos, creditos;
    // Empty until Inventario is first called; after that the same result serves blocks 0 and H.
    std::optional<TDBResult> inventario;
    // Both stay false until Bloco_C100 reads them from the company. Code that runs before block C
    // has to ask Emp instead, as Bloco_Zero does.
    bool simples = false, simplificado = false;
    // The month's sources, opened and counted before the blocks fill from them.
    TDBResult qrContador, qrPessoa, qrUN, qrProdutos, qrNatureza, qrUnidadeIventario, qrCartao;
    // Number of documents block C will walk, read once in Prepara_Progresso and used for the
    // progress of the C100 loop.
    int totalDocumentos = 0;

    // The stock of the inventory's products at the end of its year, read once for blocks 0 and H.
    const TDBResult &Inventario();

    // The period and company, and the states and operations the month's documents are chosen by.
    TDBParams Params() const
    {
        // One set of values serves all the statements over the month's documents, including those
        // that name only some of them: the card query of Prepara_Progresso uses the company, the
        // two dates and the approved state. A new placeholder in one of those statements has to be
        // added here.
        return {P("e", p.idEmpresa),
                P("ini", per.inicio),
                P("fin", per.fim),
                P("aprovada", stnAprovada),
                P("cancelada", stnCancelada),
                P("inutilizada", stnInutilizada),
                P("denegada", stnDenegada),
                P("entrada_nfe", kOperacaoEntradaNfe),
                P("devolucao_venda_nfe", kOperacaoDevolucaoVendaNfe),
                P("tipo_nfe", kTipoOperacaoNfe)};
    }
    // Valid only after LeEmpresa; before it the row is empty and the index would fall outside it.
    // The column name must match an alias of that query.
    QVariant Emp(const char *col) const { return empresa[empresaCols.columnIndex(QString::fromLatin1(col))]; }

    void LeEmpresa();
    void Prepara_Progresso();
    void Bloco_Zero();
    void Registro0000(TBloco_0 &b);
    void Registro0005(TBloco_0 &b);
    void Registro0100(TBloco_0 &b);
    static QString SqlParticipantes();
    static QString SqlItensBloco0();
    void ItensDoBloco0(TBloco_0 &b);
    void Bloco_C100();
    TDocumentoC RegistroC100(TBloco_C &bc, const TCursorSped &cab);
    static TZOVaCodSit SituacaoC100(const TCursorSped &cab);
    void ValoresC100(TRegistroC100 &d, const TCursorSped &cab, const TDocumentoC &doc);
    static void AlcancaDocumento(TCursorSped &k, const TDocumentoC &doc);
    void RegistrosC170(TBloco_C &bc, TCursorSped &itens, const TDocumentoC &doc);
    static void ImpostosC170(TRegistroC170 &it, const TCursorSped &itens);
    void RegistrosC190(TBloco_C &bc, TCursorSped &anal, const TDocumentoC &doc);
    void RegistrosC195(TBloco_C &bc, int idNfe);
    void Bloco_E();
    Currency CreditoDoPeriodoAnterior() const;
    void Bloco_H();
    void Bloco_1();
};

// Reads the company row that Emp serves for the rest of the run. City and state are joined left,
// so a company without a city is still found, with those columns null. A missing emp_crt is read
// as 1, which the later blocks treat as Simples Nacional.
void TExecucao::LeEmpresa()
{
    empresaCols = c.exec(
        QStringLiteral("SELECT e.id, e.id_cidade, c.id_uf, e.emp_nome, e.emp_cnpj, e.emp_ie, e.emp_im, "
                       "c.cid_nome, u.uf_sigla, e.emp_perfil, e.emp_tipo_atividade, e.emp_fantasia, e.emp_cep, "
                       "e.emp_endereco, e.emp_endereco_numero, e.emp_complemento, e.emp_bairro, e.emp_fone, "
                       "e.emp_email, coalesce(e.emp_crt, 1) AS emp_crt, "
                       "coalesce(e.emp_regime_estimativo_simplificado, false) AS simplificado, "
                       "coalesce(e.emp_aiquota_regime_estimativo_simplificado, 0) AS aliq_simplificado "
                       "FROM empresa e LEFT JOIN cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf "
                       "WHERE e.id = :e"),
        {{QStringLiteral("e"), p.idEmpresa}});
    // Without the company nothing else can be filled; the exception ends the generation in the
    // catch of Gera, which cancels the file and logs the message.
    if (empresaCols.rows.isEmpty())
        throw std::runtime_error("Empresa não encontrada.");
    empresa = empresaCols.rows[0];
}

// Opens the sources of blocks 0 and 1 before any register is written, because the progress total
// needs their row counts. It has to run after GuardaDocumentosSped: the statements begin with
// kDocumentosLidosSped and select from the documents chosen there.
void TExecucao::Prepara_Progresso()
{
    qrContador = c.exec(
        QStringLiteral("SELECT ct.con_nome, ct.con_cpf, ct.con_crc, ct.con_cnpj, ct.con_cep, ct.con_endereco, "
                       "ct.con_numero, ct.con_complemento, ct.con_bairro, ct.con_fone_fixo, ct.con_fax, ct.con_email, "
                       "e.id_cidade FROM empresa e JOIN contador ct ON ct.id = e.id_contador WHERE e.id = :e"),
        {{QStringLiteral("e"), p.idEmpresa}});
    // The same person may be a party to many notes; the statement already reduces them to one row
    // each, so the row count is also the number of progress steps.
    qrPessoa = c.exec(SqlParticipantes(), Params());
    // The same item query feeds the units, the products and the natures, so the three registers
    // describe the same set of entry items.
    const QString itens = SqlItensBloco0();
    qrUN = UnidadesSped(c, itens, Params());
    // One row per product code. When a code appears with several descriptions, the ORDER BY makes
    // DISTINCT ON keep the first in alphabetical order: a code seen as "PARAFUSO B" and "PARAFUSO
    // A" goes out as "PARAFUSO A".
    qrProdutos = c.exec(QStringLiteral("SELECT DISTINCT ON (cprod) * FROM (") + itens +
                            QStringLiteral(") z ORDER BY cprod, xprod"),
                        Params());
    qrNatureza = NaturezasSped(c, itens, Params(), QStringLiteral("cf.cfop_descricao, z.cfop"));
    // Inventario also fills qrUnidadeIventario, so this statement must come before the next one,
    // which counts that result. Without block H neither query runs and both counts are zero.
    const int itensInventario = p.inventario ? Inventario().rows.size() : 0;
    const int unidadesInventario = p.inventario ? qrUnidadeIventario.rows.size() : 0;
    totalDocumentos = TotalDocumentosSped(c, Params());
    // Approved exits of the month paid by card, one total per payment code. With the filter on 3
    // and 4 there are at most two rows, and none when the month had no card sale; Bloco_1 decides
    // from that whether register 1600 exists.
    qrCartao =
        c.exec(QStringLiteral(
                   "SELECT g.tpag, sum(coalesce(g.vpag, 0)) AS total FROM nfe n JOIN nfe_ide i ON i.id_nfe = n.id JOIN "
                   "nfe_pag g ON g.id_nfe = n.id WHERE n.id_empresa = :e AND i.demi BETWEEN :ini AND :fin AND "
                   "n.id_status = :aprovada AND i.tpnf = 1 AND i.mod IN ('55', '65') AND g.tpag IN (3, 4) GROUP BY "
                   "g.tpag ORDER BY g.tpag"),
               Params());
    // Every row the blocks fill advances the whole run once; the inventory's items twice (0200 and H010).
    TExecucaoSped::Prepara_Progresso(cont.empresas + qrContador.rows.size() + qrPessoa.rows.size() + qrUN.rows.size() +
                                     unidadesInventario + qrProdutos.rows.size() + 2 * itensInventario +
                                     qrNatureza.rows.size() + totalDocumentos + qrCartao.rows.size());
}

// Fills block 0: opening, company, accountant, participants, then units, products and natures, and
// writes it at the end in one go. The codes that blocks C, H and 1 refer to are declared here, so
// a change in how one of them forms a code must be repeated here.
void TExecucao::Bloco_Zero()
{
    Log(QStringLiteral("Limpando Bloco Zero"));
    auto &b = sped.Bloco_0();
    Registro0000(b);
    Registro0005(b);
    Registro0100(b);
    Log(QStringLiteral("REGISTRO 0150: Dados de Pessoas"));
    const QVector<TParticipanteSped> pessoas = ParticipantesSped(*this, qrPessoa);
    Registros0150Sped(b, pessoas);
    cont.pessoas = int(pessoas.size());
    ItensDoBloco0(b);
    // Declares the observation code that RegistrosC195 uses. The text E_SIMP must be the same in
    // both places, or the C195 would point to an observation that was not declared. The flag is
    // asked from Emp because the member of the same name is not set until block C.
    if (Emp("simplificado").toBool())
    {
        auto &o = b.Registro0460New();
        o.fCOD_OBS = "E_SIMP";
        o.fTXT = "OPERACAO TRIBUTADA PELO REGIME ESTIMATIVA SIMPLIFICADA";
    }
    sped.WriteBloco_0();
}

// Opens the file with the layout version, the period and the company's identification.
// CreditoDoPeriodoAnterior later recognises an earlier file by the opening date and CNPJ written
// here, so the content and position of those fields matter beyond this block.
void TExecucao::Registro0000(TBloco_0 &b)
{
    Log(QStringLiteral("Registro 0000: abertura do arquivo digital e identificação da entidade"));
    auto &r0 = b.Registro0000New();
    // The version follows the first day of the period, not the day of the run, so an old month
    // generated again keeps the layout of its own year.
    r0.fCOD_VER = CodVerDoAno(per.inicio.year());
    r0.fCOD_FIN = raOriginal;
    r0.fDT_INI = DataSped(per.inicio);
    r0.fDT_FIN = DataSped(per.fim);
    r0.fNOME = PlanoSped(Emp("emp_nome"));
    r0.fCNPJ = DigitosSped(Emp("emp_cnpj"));
    r0.fUF = PlanoSped(Emp("uf_sigla"));
    r0.fIE = DigitosSped(Emp("emp_ie"));
    // The id of the city row itself goes out as the municipality code; a company without a city
    // gives 0.
    r0.fCOD_MUN = Emp("id_cidade").toInt();
    r0.fIM = DigitosSped(Emp("emp_im"));
    // A blank profile is A, the complete one; an unknown letter leaves the register's own.
    const QString perfil = Emp("emp_perfil").toString().trimmed().toUpper();
    if (perfil.isEmpty() || perfil.startsWith(QLatin1Char('A')))
        r0.fIND_PERFIL = pfPerfilA;
    else if (perfil.startsWith(QLatin1Char('B')))
        r0.fIND_PERFIL = pfPerfilB;
    else if (perfil.startsWith(QLatin1Char('C')))
        r0.fIND_PERFIL = pfPerfilC;
    // Only the first character counts: a type beginning with 0 is industrial, and anything else, a
    // blank included, goes out as other activities.
    const QString ativ = Emp("emp_tipo_atividade").toString().trimmed();
    r0.fIND_ATIV = ativ.startsWith(QLatin1Char('0')) ? atIndustrial : atOutros;
    b.Registro0001New().fIND_MOV = imComDados;
    Progresso(QStringLiteral("Registro 001 EMPRESA: "), 1, 1);
}

void TExecucao::Registro0005(TBloco_0 &b)
{
    auto &r5 = b.Registro0005New();
    r5.fFANTASIA = PlanoSped(Emp("emp_fantasia"));
    r5.fCEP = DigitosSped(Emp("emp_cep"));
    r5.fENDERECO = PlanoSped(Emp("emp_endereco"));
    r5.fNUM = DigitosSped(Emp("emp_endereco_numero"));
    r5.fCOMPL = PlanoSped(Emp("emp_complemento"));
    r5.fBAIRRO = PlanoSped(Emp("emp_bairro"));
    r5.fFONE = DigitosSped(Emp("emp_fone"));
    r5.fEMAIL = PlanoSped(Emp("emp_email"));
}

// Writes the accountant of the company. The query joins the accountant inner, so a company without
// one gives no rows; that adds a warning to the result but does not stop the file.
void TExecucao::Registro0100(TBloco_0 &b)
{
    const TDBResult &ct = qrContador;
    cont.contadores = ct.rows.size();
    if (ct.rows.isEmpty())
        r.avisos << QString::fromUtf8(kSemContador);
    for (int i = 0; i < ct.rows.size(); ++i)
    {
        // Binds the row of this turn, so the fields below name only their column.
        auto v = [&](const char *col) { return ct.value(i, QString::fromLatin1(col)); };
        auto &r100 = b.Registro0100New();
        r100.fNOME = PlanoSped(v("con_nome"));
        r100.fCPF = DigitosSped(v("con_cpf"));
        r100.fCRC = PlanoSped(v("con_crc"));
        r100.fCNPJ = DigitosSped(v("con_cnpj"));
        r100.fCEP = DigitosSped(v("con_cep"));
        r100.fENDERECO = PlanoSped(v("con_endereco"));
        r100.fNUM = DigitosSped(v("con_numero"));
        r100.fCOMPL = PlanoSped(v("con_complemento"));
        r100.fBAIRRO = PlanoSped(v("con_bairro"));
        r100.fFONE = DigitosSped(v("con_fone_fixo"));
        r100.fFAX = DigitosSped(v("con_fax"));
        r100.fEMAIL = PlanoSped(v("con_email"));
        r100.fCOD_MUN = v("id_cidade").toInt();
        Progresso(QStringLiteral("Registro 100 CONTADOR: "), i + 1, ct.rows.size());
    }
}

// Entries of branch 2 take the name and address from nfe_emit and the other branches from
// nfe_dest, since the other party sits on opposite sides of the note. The id is the pessoa behind
// the note's address, the same id_pessoa that ValoresC100 writes as COD_PART. Exits of model 65
// are left out, in step with the C100, which names no participant for them. The inner ordering by
// id serves DISTINCT ON; the outer one sets the order of the registers.
QString TExecucao::SqlParticipantes()
{
    // Participants: recipients of the authorised exits, issuers of the recorded entries, recipients of the own
    // entry notes (the other party of a note the company issued) and the card operator of the card sales.
    // One row per person (its first in name order): the month's documents repeat their parties.
    return QString::fromLatin1(kDocumentosLidosSped) +
           QStringLiteral("SELECT * FROM (SELECT DISTINCT ON (id) * FROM (") +
           QStringLiteral(
               "SELECT pe.id_pessoa AS id, x.xnome AS nome, x.cnpj, x.cpf, x.ie, x.cpais, x.cmun::text AS cmun, "
               "x.xlgr, x.nro, x.xcpl, x.xbairro FROM doc d JOIN nfe n ON n.id = d.id JOIN nfe_ide i ON i.id_nfe "
               "= n.id JOIN pessoa_endereco pe ON pe.id = n.id_pessoa_endereco JOIN LATERAL (SELECT y.xnome, "
               "y.cnpj, y.cpf, y.ie, y.cpais, y.cmun, y.xlgr, y.nro, y.xcpl, y.xbairro FROM nfe_dest y WHERE "
               "y.id_nfe = n.id AND (d.parte <> 2) UNION ALL SELECT y.xnome, y.cnpj, y.cpf, y.ie, y.cpais, "
               "y.cmun, y.xlgr, y.nro, y.xcpl, y.xbairro FROM nfe_emit y WHERE y.id_nfe = n.id AND d.parte = 2) "
               "x ON true WHERE (d.parte <> 1 OR (n.id_status = :aprovada AND i.mod = '55')) "
               "UNION ALL SELECT p.id, p.pes_nome, p.pes_cnpj, p.pes_cpf, p.pes_ie, 1058, "
               "coalesce(ci.cid_codigo_ibge, ci.id::text), pe.pes_end_endereco, pe.pes_end_numero, "
               "pe.pes_end_complemento, pe.pes_end_bairro FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa "
               "= p.id LEFT JOIN cidade ci ON ci.id = pe.id_cidade WHERE p.id = (SELECT o.id_pessoa FROM "
               "operadora o WHERE o.id_pessoa IS NOT NULL ORDER BY o.id LIMIT 1) AND EXISTS (SELECT 1 FROM nfe "
               "n JOIN nfe_ide i ON i.id_nfe = n.id JOIN nfe_pag g ON g.id_nfe = n.id WHERE n.id_empresa = :e "
               "AND i.demi BETWEEN :ini AND :fin AND n.id_status = :aprovada AND i.tpnf = 1 AND i.mod IN ('55', '65') "
               "AND g.tpag IN (3, 4))") +
           QStringLiteral(") z ORDER BY id, nome) y ORDER BY nome, id");
}

// Units, items and natures of the entries' items (an item goes with its own product line); the inventory's
// products join them when block H is asked for.
QString TExecucao::SqlItensBloco0()
{
    // The text is used as a subquery by its callers, so it carries no ORDER BY and no final
    // semicolon. Exits are left out because they get no C170, and an item whose product cannot be
    // found has no unit or product to declare. The product is resolved through kProdutoEntrada
    // exactly as in kItensEntrada, which keeps these units equal to those of the C170.
    return QString::fromLatin1(kDocumentosLidosSped) +
           QStringLiteral("SELECT prd.id_produto, pr.id_unidade_medida AS unidade, dp.ucom, "
                          "dp.cprod, dp.xprod, dp.cean, dp.ncm, dp.cfop FROM doc d JOIN nfe n "
                          "ON n.id = d.id JOIN nfe_det det ON det.id_nfe = n.id JOIN "
                          "nfe_det_prod dp ON dp.id_nfe_det = det.id ") +
           QString::fromLatin1(kProdutoEntrada) + QStringLiteral(" WHERE d.ordem = 1 AND pr.id IS NOT NULL");
}

// Declares units, products and natures. The entries come first and the inventory after them, with
// the same set of codes passed to both calls, so a code present in both sources is counted once:
// units 1 and 2 from entries and 2 and 3 from stock make three.
void TExecucao::ItensDoBloco0(TBloco_0 &b)
{
    Log(QStringLiteral("REGISTRO 0190: Dados Unidade de Medida"));
    std::set<std::string> unidades;
    Registros0190Sped(*this, b, qrUN, unidades);
    if (p.inventario)
        Registros0190Sped(*this, b, qrUnidadeIventario, unidades, "Registro 190 UNIDADE IVENTARIO: ");
    Log(QStringLiteral("REGISTRO 0200: Dados de Produtos"));
    std::set<std::string> produtos;
    Registros0200Sped(*this, b, qrProdutos, QStringLiteral("xprod"), produtos);
    if (p.inventario)
        Registros0200Sped(*this, b, Inventario(), QStringLiteral("pro_descricao"), produtos,
                          "Registro 200 PRODUTO IVENTARIO: ");
    // Taken from the set, not from the row counts, which would count a product found both in the
    // entries and in the inventory twice.
    cont.produtos = int(produtos.size());
    Log(QStringLiteral("REGISTRO 0400: Natureza de Operação"));
    cont.naturezas = Registros0400Sped(*this, b, qrNatureza);
    cont.unidades = int(unidades.size());
}

// Walks the month's documents with three cursors in step: headers, entry items and analytic
// totals. For each header it writes the C100, brings the other two cursors up to that document and
// consumes their rows for the child registers. This works only while the three statements share
// the order by ordem and id.
void TExecucao::Bloco_C100()
{
    Log(QStringLiteral("Limpando Bloco C100"));
    auto &bc = sped.Bloco_C();
    Log(QStringLiteral("REGISTRO C100: NOTA FISCAL (CÓDIGO 01), NOTA FISCAL AVULSA (CÓDIGO 1B), NOTA FISCAL DE "
                       "PRODUTOR (CÓDIGO 04) E NFE (CÓDIGO 55)"));
    bc.RegistroC001New().fIND_MOV = imComDados;
    // Set here for the registers of this block and also for CreditoDoPeriodoAnterior in block E,
    // which returns no credit when simples is true.
    simples = Emp("emp_crt").toInt() == 1;
    simplificado = Emp("simplificado").toBool();
    const QString docs = QString::fromLatin1(kDocumentosLidosSped);
    const QString cst = QString::fromLatin1(kCst);
    const int total = totalDocumentos;
    TCursorSped cab(c, QStringLiteral("sped_c100"), docs + QString::fromLatin1(kCabecalhos), Params());
    // Both texts are given in one call of arg, so each placeholder is replaced in a single pass
    // over the original statement.
    TCursorSped itens(c, QStringLiteral("sped_c170"),
                      docs + QString::fromLatin1(kItensEntrada).arg(cst, QString::fromLatin1(kProdutoEntrada)),
                      Params(), 2000);
    TCursorSped anal(c, QStringLiteral("sped_c190"), docs + QString::fromLatin1(kAnalitico).arg(cst), Params(), 2000);
    int n = 0;
    for (; cab.Atual(); cab.Proximo())
    {
        // The document comes back as a copy of the few values needed below, so nothing here holds
        // on to the C100 register itself. The children added next belong to the C100 just created,
        // which is why they must be written before the next header.
        const TDocumentoC doc = RegistroC100(bc, cab);
        // The cursors of items and totals walk the documents in the same order (exits first, then by id).
        AlcancaDocumento(itens, doc);
        // Runs for cancelled, denied and voided documents too. Their rows are not consumed by any
        // register, and the call for the next document passes over them.
        AlcancaDocumento(anal, doc);
        if (doc.comValores && !doc.saida)
            RegistrosC170(bc, itens, doc);
        // Entries have items, totals and, under the simplified estimate, the adjustment; exits go
        // out with their totals only.
        if (doc.comValores)
        {
            RegistrosC190(bc, anal, doc);
            if (!doc.saida && simplificado)
                RegistrosC195(bc, doc.id);
        }
        ++n;
        Progresso(QStringLiteral("Registro C100 DOCUMENTO: "), n, total);
        // Hands over the finished documents in batches of a hundred while the loop goes on. It
        // comes after the children of the current document, so no document is split between two
        // batches.
        if (n % 100 == 0)
            sped.WriteBloco_C(false);
    }
    // The closing call ends the block, and runs also when the month had no documents or their
    // number was an exact multiple of a hundred.
    sped.WriteBloco_C(true);
}

// Fills the C100 and returns what the child registers need to know about it. Identification,
// situation and dates are written for every document; the values only for regular ones and those
// of the special regime.
TDocumentoC TExecucao::RegistroC100(TBloco_C &bc, const TCursorSped &cab)
{
    TDocumentoC doc;
    doc.id = cab.Inteiro("id");
    doc.ordem = cab.Inteiro("ordem");
    doc.saida = cab.Inteiro("tpnf") == 1;
    doc.mod = cab.Valor("mod").toString().trimmed();
    // Counts by direction whatever the situation, so cancelled and voided exits are part of the
    // exit total in the log.
    doc.saida ? ++cont.saidas : ++cont.entradas;
    auto &d = bc.RegistroC100New();
    d.fIND_OPER = doc.saida ? tpSaidaPrestacao : tpEntradaAquisicao;
    // An entry note the company emitted itself is its own emission.
    d.fIND_EMIT = doc.saida || cab.Inteiro("parte") == 3 ? edEmissaoPropria : edTerceiros;
    d.fCOD_MOD = doc.mod.toStdString();
    d.fCOD_SIT = SituacaoC100(cab);
    d.fSER = TextoSped(cab.Valor("serie"));
    d.fNUM_DOC = TextoSped(cab.Valor("nnf"));
    // Decides how much of the document is written: besides the values it controls the C170, C190
    // and C195 in Bloco_C100.
    doc.comValores = d.fCOD_SIT == sdRegular || d.fCOD_SIT == sdRegimeEspecNEsp;
    // A denied NF-e has its key too (the layout asks for it); only a voided number has none.
    if (doc.comValores || d.fCOD_SIT == sdCancelado || d.fCOD_SIT == sdDoctoDenegado)
        d.fCHV_NFE = DigitosSped(cab.Valor("id_chave"));
    d.fDT_DOC = DataSped(cab.Valor("demi"));
    d.fDT_E_S = DataSped(cab.Valor("dt_es"));
    if (doc.comValores)
        ValoresC100(d, cab, doc);
    return doc;
}

// The series is tested before the status, so a note of series 890 is reported under the special
// regime even when its status is another one. That also makes it a document with values.
TZOVaCodSit TExecucao::SituacaoC100(const TCursorSped &cab)
{
    // Series 890 is the special regime of the fiscal authority's own notes.
    if (cab.Valor("serie").toString().trimmed() == QLatin1String("890"))
        return sdRegimeEspecNEsp;
    // Only the initial is looked at, after trimming and upper-casing, so the wording of the
    // description may vary as long as its first letter stays. A status with another initial, or an
    // empty one, counts as regular.
    const QString st = cab.Valor("status").toString().trimmed().toUpper();
    return st.startsWith(QLatin1Char('C'))   ? sdCancelado
           : st.startsWith(QLatin1Char('D')) ? sdDoctoDenegado
           : st.startsWith(QLatin1Char('I')) ? sdDoctoNumInutilizada
                                             : sdRegular;
}

// Fills values, participant and freight, in widening steps: a Simples Nacional entry stops after
// the merchandise value, an NFC-e after its own ICMS, and the others go on to ST, IPI, PIS and
// COFINS.
void TExecucao::ValoresC100(TRegistroC100 &d, const TCursorSped &cab, const TDocumentoC &doc)
{
    auto moeda = [&](const char *col) { return MoedaSped(cab.Valor(col)); };
    const Currency vdesc = moeda("vdesc");
    // The document value is built from its parts, not taken from vnf. Goods 100, freight 10, ST 5,
    // IPI 2 and discount 7 give 100 + 10 + 5 + 2 - 7 = 110.
    const Currency vdoc =
        (moeda("vprod") + moeda("vfrete") + moeda("vseg") + moeda("voutro") + moeda("vst") + moeda("vipi") - vdesc)
            .round(2);
    const bool nfce = doc.mod == QLatin1String("65");
    d.fVL_DOC = vdoc;
    d.fIND_PGTO = IndPagamento(cab.Valor("indpag"));
    d.fVL_DESC = vdesc;
    d.fIND_FRT = IndFrete(cab.Valor("modfrete"));
    if (!nfce)
        d.fCOD_PART = std::to_string(cab.Inteiro("id_pessoa"));
    // Ids up to 1, which include the 0 of a missing person, are not written as a participant.
    if (cab.Inteiro("id_pessoa") <= 1)
        d.fCOD_PART.clear();
    // A Simples Nacional entry shows only its value: its taxes are no credit.
    if (!doc.saida && simples)
    {
        // The discount is added back so that merchandise less discount equals the document value.
        // In the example above, 110 + 7 = 117, and 117 less the discount of 7 is 110 again;
        // freight, ST and IPI are thus inside the merchandise value.
        d.fVL_MERC = vdoc + vdesc;
        return;
    }
    d.fVL_MERC = moeda("vprod");
    d.fVL_FRT = moeda("vfrete");
    d.fVL_SEG = moeda("vseg");
    d.fVL_OUT_DA = moeda("voutro");
    d.fVL_BC_ICMS = moeda("vbc");
    d.fVL_ICMS = moeda("vicms");
    // Registers of model 65 end here, with ST, IPI, PIS, COFINS and the participant left unfilled.
    if (nfce)
        return;
    d.fVL_BC_ICMS_ST = moeda("vbcst");
    d.fVL_ICMS_ST = moeda("vst");
    d.fVL_IPI = moeda("vipi");
    d.fVL_PIS = moeda("vpis");
    d.fVL_COFINS = moeda("vcofins");
}

// Moves a cursor forward to the first row that is not before the document, comparing ordem first
// and id second. For document (1, 40), rows (0, 90) and (1, 35) are passed and (1, 40) stops the
// walk; id 90 alone would have stopped it too soon. When the document has no rows the cursor rests
// on a later one, and the id test of the caller then writes nothing. It does not go back, so
// documents must be asked for in order.
void TExecucao::AlcancaDocumento(TCursorSped &k, const TDocumentoC &doc)
{
    for (; k.Atual(); k.Proximo())
    {
        const int o = k.Inteiro("ordem");
        if (o > doc.ordem || (o == doc.ordem && k.Inteiro("id_nfe") >= doc.id))
            return;
    }
}

// Writes the items of one entry, starting from where AlcancaDocumento left the cursor, and leaves
// it on the first row of a later document. How much of each item is filled depends on the regime
// of the company and on the model of the note.
void TExecucao::RegistrosC170(TBloco_C &bc, TCursorSped &itens, const TDocumentoC &doc)
{
    for (; itens.Atual() && itens.Inteiro("id_nfe") == doc.id; itens.Proximo())
    {
        auto v = [&](const char *col) { return itens.Valor(col); };
        auto moeda = [&](const char *col) { return MoedaSped(itens.Valor(col)); };
        auto &it = bc.RegistroC170New();
        it.fNUM_ITEM = TextoSped(v("nitem"));
        it.fCOD_ITEM = TextoSped(v("cprod"));
        it.fQTD = NumeroSped(v("qcom"));
        // The unit is the one of the product, by its id, the same code that the item query of
        // block 0 supplies for the 0190. The unit text printed on the note is not used.
        it.fUNID = std::to_string(itens.Inteiro("unidade"));
        it.fIND_MOV = mfSim;
        it.fCST_ICMS = TextoSped(v("cst"));
        it.fCFOP = TextoSped(v("cfop"));
        // The CFOP doubles as the code of the nature of operation, which is why block 0 derives
        // the 0400 from the CFOPs of these same items.
        it.fCOD_NAT = it.fCFOP;
        it.fIND_APUR = iaNenhum;
        it.fCST_IPI = "49";
        it.fCST_PIS = "08";
        it.fCST_COFINS = "08";
        it.fVL_DESC = moeda("vdesc");
        if (simples)
        {
            // ST and IPI become part of the cost of the item, as no tax is shown for it: goods
            // 100, ST 5 and IPI 2 give 107. The continue still advances the cursor, since the step
            // is in the loop header.
            it.fVL_ITEM = moeda("vprod") + moeda("vicmsst") + moeda("vipi");
            continue;
        }
        it.fVL_ITEM = moeda("vprod");
        it.fVL_BC_ICMS = moeda("vbc");
        it.fALIQ_ICMS = moeda("picms");
        it.fVL_ICMS = moeda("vicms");
        // Items of model 65 keep to the ICMS fields, as their C100 does.
        if (doc.mod != QLatin1String("65"))
            ImpostosC170(it, itens);
    }
}

// Fills the ST, IPI, PIS and COFINS of an item from the current cursor row; a separate step
// because Simples Nacional entries and model 65 do without them.
void TExecucao::ImpostosC170(TRegistroC170 &it, const TCursorSped &itens)
{
    auto moeda = [&](const char *col) { return MoedaSped(itens.Valor(col)); };
    it.fVL_BC_ICMS_ST = moeda("vbcst");
    it.fALIQ_ST = moeda("picmsst");
    it.fVL_ICMS_ST = moeda("vicmsst");
    it.fVL_BC_IPI = moeda("vbc_ipi");
    it.fALIQ_IPI = moeda("pipi");
    it.fVL_IPI = moeda("vipi");
    it.fVL_BC_PIS = moeda("vbc_pis");
    it.fALIQ_PIS_PERC = moeda("ppis");
    // Must be set before the rate per unit, which is tested against this quantity.
    it.fQUANT_BC_PIS = NumeroSped(itens.Valor("qbc_pis"));
    // A rate in reais per unit exists only with a quantity base.
    it.fALIQ_PIS_R = it.fQUANT_BC_PIS > 0 ? NumeroSped(itens.Valor("valiq_pis")) : 0;
    it.fVL_PIS = moeda("vpis");
    it.fVL_BC_COFINS = moeda("vbc_cofins");
    it.fALIQ_COFINS_PERC = moeda("pcofins");
    it.fQUANT_BC_COFINS = NumeroSped(itens.Valor("qbc_cofins"));
    // Same rule as for PIS: with a quantity base of 0 the rate in reais is written as 0, whatever
    // the note holds.
    it.fALIQ_COFINS_R = it.fQUANT_BC_COFINS > 0 ? NumeroSped(itens.Valor("valiq_cofins")) : 0;
    it.fVL_COFINS = moeda("vcofins");
}

// Writes one C190 for each combination of CST, CFOP and rate of the document, and adds its ICMS to
// the period totals: exits to debitos, entries to creditos. Those totals are the whole of the
// debits and credits of the E110, so a group skipped here would change the tax due as well as the
// register.
void TExecucao::RegistrosC190(TBloco_C &bc, TCursorSped &anal, const TDocumentoC &doc)
{
    // A Simples Nacional entry takes no ICMS, ST or IPI of its own.
    const bool semImposto = !doc.saida && simples;
    for (; anal.Atual() && anal.Inteiro("id_nfe") == doc.id; anal.Proximo())
    {
        auto moeda = [&](const char *col) { return MoedaSped(anal.Valor(col)); };
        auto &g = bc.RegistroC190New();
        g.fCST_ICMS = TextoSped(anal.Valor("cst"));
        g.fCFOP = TextoSped(anal.Valor("cfop"));
        // For a Simples Nacional entry kAnalitico has already put ST and IPI into valor, so they
        // are zeroed here to avoid counting them twice. With goods 100, ST 5 and IPI 2, valor is
        // 107 for such an entry and stays 107; under the other regimes valor is 100 and the sum
        // below gives 107.
        const Currency st = semImposto ? Currency() : moeda("vst");
        const Currency ipi = semImposto ? Currency() : moeda("vipi");
        g.fVL_OPR = moeda("valor") + st + ipi;
        if (!semImposto)
        {
            g.fALIQ_ICMS = moeda("aliq");
            g.fVL_BC_ICMS = moeda("vbc");
            g.fVL_ICMS = moeda("vicms");
            g.fVL_BC_ICMS_ST = moeda("vbcst");
            g.fVL_ICMS_ST = st;
            g.fVL_IPI = ipi;
        }
        // Only a base reduced by the CST (20, 70) leaves a value out of the base.
        const std::string &c3 = g.fCST_ICMS;
        // The first digit is the origin, so "020" and "120" both match 20. With an operation of
        // 107, a base of 60, ST 5 and IPI 2, the reduction is 107 - 60 - 5 - 2 = 40. The floor of
        // zero covers groups whose base is larger than the value.
        if (c3.size() == 3 && (c3.substr(1) == "20" || c3.substr(1) == "70"))
            g.fVL_RED_BC = std::max(Currency(), g.fVL_OPR - g.fVL_BC_ICMS - st - ipi);
        (doc.saida ? debitos : creditos) += g.fVL_ICMS;
    }
}

// Adds the observation and its adjustments to the entry being written. It must run while that C100
// is the current one, which is why Bloco_C100 calls it right after the C190. An entry without an
// issuer row gets no adjustment.
void TExecucao::RegistrosC195(TBloco_C &bc, int idNfe)
{
    // The simplified estimate of Mato Grosso taxes what comes from outside the state (IBGE codes 51...).
    const TDBResult emitente = c.exec(
        QStringLiteral("SELECT em.cmun::text AS cmun FROM nfe_emit em WHERE em.id_nfe = :n ORDER BY em.id LIMIT 1"),
        {{QStringLiteral("n"), idNfe}});
    if (emitente.rows.isEmpty() || emitente.value(0, QStringLiteral("cmun")).toString().startsWith(QLatin1String("51")))
        return;
    // Sums the items by product code, with freight, other expenses, IPI and ST in the base. Only
    // items whose NCM is numeric and found in the ncm table with its group and subgroup take part;
    // tax rows are joined left, so an item without IPI or ST counts with its other values.
    const TDBResult c197 =
        c.exec(QStringLiteral("SELECT dp.cprod, sum(coalesce(dp.vprod, 0) + coalesce(dp.voutro, 0) + "
                              "coalesce(dp.vfrete, 0) + coalesce(ip.vipi, 0) + coalesce(ic.vicmsst, 0)) AS base FROM "
                              "nfe_det det JOIN nfe_det_prod dp ON dp.id_nfe_det = det.id LEFT JOIN "
                              "nfe_det_prod_icms ic ON ic.id_nfe_det_prod = dp.id LEFT JOIN nfe_det_prod_ipi "
                              "ip ON ip.id_nfe_det_prod = dp.id WHERE det.id_nfe = :n AND EXISTS (SELECT 1 "
                              "FROM ncm x JOIN ncm_grupo g ON g.id = x.id_ncm_grupo JOIN ncm_subgrupo sg ON "
                              "sg.id = x.id_ncm_subgrupo WHERE dp.ncm ~ '^[0-9]+$' AND x.id = dp.ncm::integer) "
                              "GROUP BY dp.cprod ORDER BY dp.cprod"),
               {{QStringLiteral("n"), idNfe}});
    // Written before the adjustments, since each C197 belongs to the last C195. The code has to
    // match the 0460 of block 0.
    auto &o = bc.RegistroC195New();
    o.fCOD_OBS = "E_SIMP";
    o.fTXT_COMPL = "OPERACAO TRIBUTADA PELO REGIME ESTIMATIVA SIMPLIFICADA";
    const Currency aliq = MoedaSped(Emp("aliq_simplificado"));
    for (int k = 0; k < c197.rows.size(); ++k)
    {
        auto &aj = bc.RegistroC197New();
        aj.fCOD_AJ = "MT40010406";
        aj.fDESCR_COMPL_AJ = "ICMS ESTIMATIVA SIMPLIFICADA";
        aj.fCOD_ITEM = TextoSped(c197.value(k, QStringLiteral("cprod")));
        aj.fVL_BC_ICMS = MoedaSped(c197.value(k, QStringLiteral("base")));
        aj.fALIQ_ICMS = aliq;
        // The rate is a percentage: 3 on a base of 200 gives 6.
        aj.fVL_ICMS = aliq * aj.fVL_BC_ICMS / 100;
    }
}

// Closes the ICMS of the period. It reads the totals and the simples flag left by block C, so it
// cannot be moved before it.
void TExecucao::Bloco_E()
{
    auto &e = sped.Bloco_E();
    e.RegistroE001New().fIND_MOV = imComDados;
    auto &e100 = e.RegistroE100New();
    e100.fDT_INI = DataSped(per.inicio);
    e100.fDT_FIN = DataSped(per.fim);
    // The balance as the Guia Prático derives it: debits less credits and the credit the previous period carried;
    // a negative balance is carried over.
    auto &e110 = e.RegistroE110New();
    e110.fVL_TOT_DEBITOS = debitos;
    e110.fVL_TOT_CREDITOS = creditos;
    e110.fVL_SLD_CREDOR_ANT = CreditoDoPeriodoAnterior();
    // One signed balance feeds both outcomes. Debits 1000, credits 700 and a previous credit of
    // 100 give 200 to pay and nothing to carry; with a previous credit of 400 the balance is -100,
    // so nothing is due and 100 is carried over. At most one of the two fields is above zero.
    const Currency saldo = debitos - creditos - e110.fVL_SLD_CREDOR_ANT;
    e110.fVL_SLD_APURADO = std::max(Currency(), saldo);
    e110.fVL_ICMS_RECOLHER = e110.fVL_SLD_APURADO;
    e110.fVL_SLD_CREDOR_TRANSPORTAR = std::max(Currency(), -saldo);
    auto &e116 = e.RegistroE116New();
    e116.fCOD_OR = "000";
    // The obligation repeats the tax due of the E110, so the two must change together.
    e116.fVL_OR = e110.fVL_ICMS_RECOLHER;
    e116.fDT_VCTO = DataSped(QDate(per.inicio.year(), per.inicio.month(), 15));
    e116.fCOD_REC = "1112";
    e116.fIND_PROC = opNenhum;
    e116.fMES_REF = per.digitos.toStdString();
    sped.WriteBloco_E();
}

// The credit the last file generated for the company and the previous month carried over (its E110's
// VL_SLD_CREDOR_TRANSPORTAR); none without such a file. A Simples company takes no ICMS credit.
Currency TExecucao::CreditoDoPeriodoAnterior() const
{
    // The flag comes from Bloco_C100; asked earlier, it would still be false and the folder would
    // be searched.
    if (simples)
        return Currency();
    // Crosses the year by itself: a period starting on 01/01/2024 looks for "01122023". The format
    // has to equal that of DT_INI in the 0000 record.
    const QByteArray inicio = per.inicio.addMonths(-1).toString(QStringLiteral("ddMMyyyy")).toLatin1();
    // Passed through the same DigitosSped that wrote the CNPJ in the 0000, so the comparison does
    // not depend on how the company's record is punctuated.
    const QByteArray cnpj = QByteArray::fromStdString(DigitosSped(Emp("emp_cnpj")));
    // The folder that Gera writes to; files moved out of it no longer carry a credit forward.
    const QDir pasta(QDir(p.pastaPrograma).filePath(QStringLiteral("SPED_FISCAL")));
    // Newest first: a period generated again is read from its last file.
    for (const QFileInfo &f : pasta.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Time))
    {
        // A file that cannot be opened is passed over, and the search goes on with older ones.
        QFile arq(f.filePath());
        if (!arq.open(QIODevice::ReadOnly))
            continue;
        // The line begins with a bar, so element 0 is empty and each field's index equals its
        // position in the record. The size is tested first because the comparison reads up to
        // element 7.
        const QList<QByteArray> abertura = arq.readLine().trimmed().split('|');
        // |0000|COD_VER|COD_FIN|DT_INI|DT_FIN|NOME|CNPJ|...
        if (abertura.size() < 8 || abertura[1] != "0000" || abertura[4] != inicio || abertura[7] != cnpj)
            continue;
        // Reads line by line and stops at the first E110, so the rest of the file is not read.
        while (!arq.atEnd())
        {
            const QByteArray linha = arq.readLine();
            if (!linha.startsWith("|E110|"))
                continue;
            const QList<QByteArray> campos = linha.trimmed().split('|');
            // Element 14 is read below, so at least 15 are needed. A shorter record leaves the
            // loop and the credit is zero.
            if (campos.size() < 15)
                break;
            bool ok = false;
            const double valor =
                QString::fromLatin1(campos[14]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            return ok ? MoedaSped(valor) : Currency();
        }
        // The newest file of that month settles the matter: if it has no usable E110, older files
        // of the same month are not tried.
        return Currency();
    }
    return Currency();
}

// Reads the stock once and keeps it, together with the units in qrUnidadeIventario. The returned
// reference points into this object and stays valid as long as the run does.
const TDBResult &TExecucao::Inventario()
{
    if (inventario)
        return *inventario;
    // Gera has already checked that the year is a number within range whenever the inventory is
    // asked for, so the conversion is not tested here.
    const int ano = p.anoInventario.trimmed().toInt();
    // Type 0 selects the movements marked E and type 1 those marked F. The cut-off includes the
    // last second of 31 December.
    const TDBParams prm{{QStringLiteral("e"), p.idEmpresa},
                        {QStringLiteral("tipo"), QString::fromLatin1(p.tipoInventario == 0 ? "E" : "F")},
                        {QStringLiteral("corte"), QDateTime(QDate(ano, 12, 31), QTime(23, 59, 59))}};
    // Movements of the company's first stock place and of the chosen kind up to the cut-off; a cancelled movement
    // moved nothing.
    const QString estoque = QStringLiteral(
        "(SELECT m.id_produto, sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE "
        "-m.pro_mov_quantidade END) AS estoque FROM produto_movimento m WHERE m.id_local_produto = (SELECT "
        "min(l.id) FROM local_produto l WHERE l.id_empresa = :e) AND upper(m.pro_mov_movimentacao) = :tipo AND "
        "m.pro_mov_data_hora <= :corte AND NOT m.pro_mov_cancelado GROUP BY m.id_produto) s");
    // Stock is the sum of what came in less the rest: 10 in and 3 out leave 7. Products with zero
    // or negative stock, without cost, inactive or of another type are left out. The column names
    // cprod, unidade, cean, ncm and descricao matter to the code that reads this result for the
    // registers of block 0.
    inventario = c.exec(
        QStringLiteral(
            "SELECT pr.pro_codigo AS cprod, pr.id_unidade_medida AS unidade, pr.pro_custo_final, s.estoque, "
            "pr.pro_descricao, pr.pro_cean AS cean, x.id AS ncm, u.uni_descricao AS descricao FROM produto pr JOIN "
            "unidade_medida u ON u.id = pr.id_unidade_medida JOIN ncm x ON x.id = pr.id_ncm JOIN ") +
            estoque +
            QStringLiteral(" ON s.id_produto = pr.id WHERE pr.pro_custo_final > 0 AND "
                           "coalesce(pr.id_tipo_produto, 0) = 0 AND pr.pro_ativo AND s.estoque > 0 ORDER BY "
                           "pr.pro_descricao"),
        prm);
    // The units of every product in stock, whatever its cost, kind or state.
    qrUnidadeIventario =
        c.exec(QStringLiteral("SELECT DISTINCT u.id AS unidade, u.uni_descricao AS descricao FROM "
                              "produto pr JOIN unidade_medida u ON u.id = pr.id_unidade_medida JOIN ") +
                   estoque +
                   QStringLiteral(" ON s.id_produto = pr.id WHERE s.estoque > 0 ORDER BY "
                                  "u.id"),
               prm);
    return *inventario;
}

// Writes the inventory at the end of the chosen year. The items are those already declared in
// block 0, because both come from the same stored result.
void TExecucao::Bloco_H()
{
    Log(QStringLiteral("Preparando bloco de iventário"));
    const int ano = p.anoInventario.trimmed().toInt();
    const TDBResult &inv = Inventario();
    auto &h = sped.Bloco_H();
    h.RegistroH001New().fIND_MOV = imComDados;
    // Created before its items, as the layout nests them under it, while its total is known only
    // after the loop; the reference is kept for that purpose.
    auto &h5 = h.RegistroH005New();
    Currency soma;
    for (int i = 0; i < inv.rows.size(); ++i)
    {
        auto v = [&](const char *col) { return inv.value(i, QString::fromLatin1(col)); };
        auto &it = h.RegistroH010New();
        it.fCOD_ITEM = TextoSped(v("cprod"));
        it.fUNID = std::to_string(v("unidade").toInt());
        it.fQTD = NumeroSped(v("estoque"));
        it.fVL_UNIT = NumeroSped(v("pro_custo_final"));
        // Rounded item by item and then summed, so the total of the H005 equals the sum of the
        // H010 lines as they appear in the file.
        it.fVL_ITEM = (MoedaSped(v("pro_custo_final")) * MoedaSped(v("estoque"))).round(2);
        it.fIND_PROP = piInformante;
        it.fCOD_CTA = "1";
        soma += it.fVL_ITEM;
        Progresso(QStringLiteral("Registro H001 ITENS DO IVENTARIO: "), i + 1, inv.rows.size());
    }
    cont.itensInventario = inv.rows.size();
    // The date and total are filled last but still before the file is saved. With no stock the
    // total remains zero and the block has no items.
    h5.fDT_INV = EncodeDate(ano, 12, 31);
    h5.fVL_INV = soma;
}

// States which of the special registers the company has. The block is written with data even in a
// month without cards, because it carries the 1010 with its answers.
void TExecucao::Bloco_1()
{
    auto &b = sped.Bloco_1();
    b.Registro1001New().fIND_MOV = imComDados;
    const TDBResult &cartao = qrCartao;
    auto &r = b.Registro1010New();
    // The answers that do not depend on the month are set to N together; the one for cards is left
    // out of the list and decided below.
    for (auto *s : {&r.fIND_EXP, &r.fIND_CCRF, &r.fIND_COMB, &r.fIND_USINA, &r.fIND_VA, &r.fIND_EE, &r.fIND_FORM,
                    &r.fIND_AER, &r.fIND_GIAF1, &r.fIND_GIAF3, &r.fIND_GIAF4, &r.fIND_REST_RESSARC_COMPL_ICMS})
        *s = "N";
    r.fIND_CART = cartao.rows.isEmpty() ? "N" : "S";
    // The 1600 goes with the S answered above; both look at the same result, so they cannot
    // disagree.
    if (!cartao.rows.isEmpty())
    {
        // The operator is chosen by the same rule as in SqlParticipantes, the lowest id that has a
        // person, so the participant code used here is one that block 0 was given. Without such an
        // operator the code is left empty.
        const TDBResult op = c.exec(
            QStringLiteral("SELECT o.id_pessoa FROM operadora o WHERE o.id_pessoa IS NOT NULL ORDER BY o.id LIMIT 1"));
        auto &r1600 = b.Registro1600New();
        r1600.fCOD_PART =
            op.rows.isEmpty() ? std::string() : std::to_string(op.value(0, QStringLiteral("id_pessoa")).toInt());
        // Each payment code has one row, so a plain assignment is enough; a type without sales
        // leaves its total untouched. The else side is code 4, the only other one the query lets
        // through.
        for (int i = 0; i < cartao.rows.size(); ++i)
            (cartao.value(i, QStringLiteral("tpag")).toInt() == 3 ? r1600.fTOT_CREDITO : r1600.fTOT_DEBITO) =
                MoedaSped(cartao.value(i, QStringLiteral("total")));
        const int grupos = cartao.rows.size();
        // The rows were filled into a single register, so the progress advances by all of them at
        // once, matching what Prepara_Progresso counted.
        Progresso(QStringLiteral("Registro 1600 MOVIMENTACAO DE CARTAO DEBITO/CREDITO: "), grupos, grupos, grupos);
    }
    sped.WriteBloco_1();
}

} // namespace

TGeracaoSpedFiscal::TGeracaoSpedFiscal(TDBConnection &conn) : fConn(conn) {}

// Checks the request, then generates the file inside one transaction. A wrong parameter comes back
// as a refusal with its title, before the database or the disk is touched; a failure during the
// generation is logged as an error and leaves gerado unset. The counters are logged in either
// case.
TResultadoSped TGeracaoSpedFiscal::Gera(const TParametrosSpedFiscal &p, const TAcompanhamentoSped &acompanha)
{
    TResultadoSped r;
    // Cleared at each call, so a second run with the same object does not add to the counts of the
    // first.
    fContagem = TContagemSpedFiscal();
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
    // Checked only when block H is wanted: without it a leftover value in the field does not
    // prevent the file.
    if (p.inventario && (p.tipoInventario < 0 || p.tipoInventario > 1))
    {
        r.recusa = QStringLiteral("Tipo de Estoque Inválido");
        r.tituloRecusa = QStringLiteral("Informar Tipo Estoque.");
        return r;
    }
    bool anoValido = false;
    const int anoInventario = p.anoInventario.trimmed().toInt(&anoValido);
    // The year may not lie after the period: for a month of 2024, 2000 to 2024 are accepted and
    // 2025 is refused. An empty field fails the conversion and is refused too.
    if (p.inventario && (!anoValido || anoInventario < 2000 || anoInventario > per->inicio.year()))
    {
        r.recusa = QStringLiteral("Ano do Inventário Inválido");
        r.tituloRecusa = QStringLiteral("Informar Ano Inventário.");
        return r;
    }

    // Keeps references to the parameters, the result and the counters, all of which live at least
    // until this method returns.
    auto x = std::make_unique<TExecucao>(fConn, p, *per, acompanha, r, fContagem);
    ConfiguraEscritorSped(x->sped, r, acompanha);
    x->Log(QStringLiteral("Limpando Log do Arquivo"));
    // Opened before the try, so that the rollback below is reached by both the normal and the
    // failed path.
    TDBTransaction tx(fConn);
    try
    {
        PreparaTransacaoSped(fConn);
        x->LeEmpresa();
        // Settles the month's documents once. The later statements read that stored choice, so
        // headers, items, totals and participants speak of the same notes. It must come before
        // Prepara_Progresso.
        GuardaDocumentosSped(fConn, QString::fromLatin1(kDocumentos), x->Params());
        const QString empresa = x->Emp("emp_nome").toString().trimmed();
        x->Log(QStringLiteral("Preparando arquivo...") + NomeArquivoSped(QStringLiteral("Spedfiscal_"), empresa, *per));
        const QString pasta = QDir(p.pastaPrograma).filePath(QStringLiteral("SPED_FISCAL"));
        // mkpath also succeeds when the folder is already there; a failure goes to the catch below
        // like any other error.
        if (!QDir().mkpath(pasta))
            throw std::runtime_error("Não foi possível criar a pasta " + pasta.toStdString());
        x->sped.SetPath(pasta.toStdString());
        x->sped.SetArquivo(NomeArquivoSped(QStringLiteral("SPED_FISCAL_"), empresa, *per).toStdString());
        x->sped.SetDT_INI(DataSped(per->inicio));
        x->sped.SetDT_FIN(DataSped(per->fim));
        // Comes after the path, name and dates have been given to the writer, and before the first
        // block.
        x->sped.IniciaGeracao();
        x->Prepara_Progresso();
        // The order of the blocks is that of the file, and also a need of the code: block C sets
        // the regime and the ICMS totals that block E uses.
        x->Bloco([&] { x->Bloco_Zero(); });
        x->Bloco([&] { x->Bloco_C100(); });
        x->Bloco([&] { x->Bloco_E(); });
        if (p.inventario)
            x->Bloco([&] { x->Bloco_H(); });
        x->Bloco([&] { x->Bloco_1(); });
        // Block 9 comes last, after the other blocks have been filled, and right before the file
        // is saved.
        x->sped.Bloco_9().Registro9001().fIND_MOV = imComDados;
        x->sped.SaveFileTXT();
        // Asked after saving, when the writer has its final name. gerado is set last, so any
        // exception before it leaves the result as not generated.
        r.arquivo = QString::fromStdString(x->sped.NomeArquivoFinal());
        r.gerado = true;
    }
    catch (const std::exception &e)
    {
        // The writer is told to abandon the file first; then the message is recorded in the result
        // and the log.
        x->sped.CancelaGeracao();
        x->Erro(QString::fromStdString(e.what()));
    }
    // Rolled back after success as well: the run's product is the file, and what it stored in the
    // database along the way is not meant to remain.
    tx.rollback();
    const auto &k = fContagem;
    // After a failure these lines show how far the run got, since each counter is filled as its
    // block advances.
    x->Log(QStringLiteral("QTD EMPRESA   = %1").arg(k.empresas));
    x->Log(QStringLiteral("QTD CONTADOR  = %1").arg(k.contadores));
    x->Log(QStringLiteral("QTD PESSOA    = %1").arg(k.pessoas));
    x->Log(QStringLiteral("QTD UNIDADE   = %1").arg(k.unidades));
    x->Log(QStringLiteral("QTD PRODUTO   = %1").arg(k.produtos));
    x->Log(QStringLiteral("QTD NATUREZA  = %1").arg(k.naturezas));
    x->Log(QStringLiteral("QTD SAIDA     = %1").arg(k.saidas));
    x->Log(QStringLiteral("QTD ENTRADA   = %1").arg(k.entradas));
    x->Log(QStringLiteral("QTD DOCUMENTO = %1").arg(k.documentos()));
    x->Conclui();
    return r;
}
