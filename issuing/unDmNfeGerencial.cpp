// unDmNfeGerencial: the datasets of one NF-e's mirror and the editor's look-up lists.
#include "issuing/unDmNfeGerencial.h"
#include "core/data/DBNovoId.h"

#include "core/uRotinas.h"

namespace
{
// Master column handed to consulta for most details. The same name is the :id parameter in their
// SQL, so in a detail :id means the master row's id, not the detail's own.
const QStringList kId{QStringLiteral("id")};

// A filled numeric column: neither null nor 0.
bool Preenchido(TDBQuery *q, const QString &campo)
{
    // The null test is explicit because a null converts to 0.0 as well. Text that is not a number
    // also converts to 0.0 and so counts as not filled.
    const QVariant v = q->value(campo);
    return !v.isNull() && v.toDouble() != 0.0;
}
} // namespace

// The order of the calls matters. criaDocumento makes qrNfe, which criaTransporte and criaItens
// use as master, and ligaSinais connects datasets that must already exist. The datasets are only
// configured here; the header is opened later by AbreNfe.
TdmNfeGerencial::TdmNfeGerencial(TDBConnection *conexao, QObject *parent) : QObject(parent), fConexao(conexao)
{
    setObjectName(QStringLiteral("dmNfeGerencial"));
    criaDocumento();
    criaTransporte();
    criaItens();
    criaListas();
    ligaSinais();
}

// The header and the document-level groups, each following the header (or the group it hangs from).
void TdmNfeGerencial::criaDocumento()
{
    // The header: the newest request of each kind comes first (request ids descending).
    qrNfe = consulta(
        QStringLiteral("qrNfe"),
        QStringLiteral(
            "SELECT nfe.*, emp.emp_fantasia, pes.pes_nome, "
            "aut.nfe_aut_env_cstat, aut.nfe_aut_env_xmotivo, aut.nfe_aut_env_dhrecbto, "
            "aut.nfe_aut_proc_cstat, aut.nfe_aut_proc_xmotivo, aut.nfe_aut_proc_dhrecbto, "
            "can.nfe_can_proc_cstat, can.nfe_can_proc_dhrecbto, can.nfe_can_proc_xmotivo, can.nfe_can_xjust, "
            "car.nfe_car_proc_cstat, car.nfe_car_proc_dhregevento, car.nfe_car_proc_xmotivo, car.nfe_car_xcorrecao, "
            "inu.nfe_inu_proc_cstat, inu.nfe_inu_proc_dhrecbto, inu.nfe_inu_proc_xmotivo "
            "FROM nfe JOIN empresa emp ON emp.id = nfe.id_empresa "
            "JOIN pessoa_endereco pe ON pe.id = nfe.id_pessoa_endereco JOIN pessoa pes ON pes.id = pe.id_pessoa "
            "LEFT JOIN nfe_autorizacao aut ON aut.id_nfe = nfe.id LEFT JOIN nfe_cancelamento can ON can.id_nfe = "
            "nfe.id LEFT JOIN nfe_carta_correcao car ON car.id_nfe = nfe.id LEFT JOIN nfe_inutilizacao inu ON "
            "inu.id_nfe = nfe.id WHERE nfe.id = :id "
            "ORDER BY aut.id DESC NULLS LAST, can.id DESC NULLS LAST, car.id DESC NULLS LAST, inu.id DESC NULLS LAST"),
        QStringLiteral("nfe"));

    // Fixes qrNfe as the master and its id as the key, so it may only be called once qrNfe has
    // been created above. Each SQL passed in must filter on :id as the NF-e's id.
    auto doDocumento = [this](const QString &nome, const QString &sql, const QString &tabela) {
        return consulta(nome, sql, tabela, qrNfe, kId);
    };
    // The city code of the document is compared with cidade.id directly. The LEFT JOIN keeps the
    // row when the city is blank or unknown, with cid_nome null. The emitter, recipient, pick-up
    // and delivery queries below work the same way with cmun.
    qrNFEIDE = doDocumento(QStringLiteral("qrNFEIDE"),
                           QStringLiteral("SELECT i.*, c.cid_nome FROM nfe_ide i LEFT JOIN cidade c ON c.id = "
                                          "i.cmunfg WHERE i.id_nfe = :id"),
                           QStringLiteral("nfe_ide"));
    qrEmitente = doDocumento(QStringLiteral("qrEmitente"),
                             QStringLiteral("SELECT e.*, c.cid_nome FROM nfe_emit e LEFT JOIN cidade c ON c.id = "
                                            "e.cmun WHERE e.id_nfe = :id"),
                             QStringLiteral("nfe_emit"));
    qrDestinatario = doDocumento(QStringLiteral("qrDestinatario"),
                                 QStringLiteral("SELECT d.*, c.cid_nome FROM nfe_dest d LEFT JOIN cidade c ON c.id = "
                                                "d.cmun WHERE d.id_nfe = :id"),
                                 QStringLiteral("nfe_dest"));
    qrRetirada = doDocumento(QStringLiteral("qrRetirada"),
                             QStringLiteral("SELECT r.*, c.cid_nome FROM nfe_retirada r LEFT JOIN cidade c ON c.id = "
                                            "r.cmun WHERE r.id_nfe = :id"),
                             QStringLiteral("nfe_retirada"));
    qrEntrega = doDocumento(QStringLiteral("qrEntrega"),
                            QStringLiteral("SELECT r.*, c.cid_nome FROM nfe_entrega r LEFT JOIN cidade c ON c.id = "
                                           "r.cmun WHERE r.id_nfe = :id"),
                            QStringLiteral("nfe_entrega"));
    qrImpostoICMS = doDocumento(QStringLiteral("qrImpostoICMS"),
                                QStringLiteral("SELECT * FROM nfe_total_icmstot WHERE id_nfe = :id"),
                                QStringLiteral("nfe_total_icmstot"));
    qrRetencaoImposto = doDocumento(QStringLiteral("qrRetencaoImposto"),
                                    QStringLiteral("SELECT * FROM nfe_total_rettrib WHERE id_nfe = :id"),
                                    QStringLiteral("nfe_total_rettrib"));
    qrInformacaoAdicional =
        doDocumento(QStringLiteral("qrInformacaoAdicional"),
                    QStringLiteral("SELECT * FROM nfe_infadic WHERE id_nfe = :id"), QStringLiteral("nfe_infadic"));
    qrNfeAvulsa =
        doDocumento(QStringLiteral("qrNfeAvulsa"), QStringLiteral("SELECT * FROM nfe_avulsa WHERE id_nfe = :id"),
                    QStringLiteral("nfe_avulsa"));
    qrCobranca = doDocumento(QStringLiteral("qrCobranca"),
                             QStringLiteral("SELECT * FROM nfe_cobr_fat WHERE id_nfe = :id ORDER BY id"),
                             QStringLiteral("nfe_cobr_fat"));
    // Hangs from qrCobranca instead of the header: :id is the id of the current nfe_cobr_fat row,
    // so the instalments change as that dataset moves.
    qrCobrancaDuplicata = consulta(QStringLiteral("qrCobrancaDuplicata"),
                                   QStringLiteral("SELECT * FROM nfe_cobr_fat_dup WHERE id_nfe_cobr_fat = :id "
                                                  "ORDER BY id"),
                                   QStringLiteral("nfe_cobr_fat_dup"), qrCobranca, kId);
    qrNfe_pag =
        doDocumento(QStringLiteral("qrNfe_pag"), QStringLiteral("SELECT * FROM nfe_pag WHERE id_nfe = :id ORDER BY id"),
                    QStringLiteral("nfe_pag"));
    // Names the payment type of the current qrNfe_pag row from a list written into the SQL. For
    // example tpag 3 gives 'Cartão de Crédito', while a code outside the list, such as 50, still
    // returns its row but with a null descricao. The empty table name makes consulta skip
    // setUpdatingTable.
    qrPagamentoCombo = consulta(
        QStringLiteral("qrPagamentoCombo"),
        QStringLiteral("SELECT p.tpag, f.descricao FROM nfe_pag p LEFT JOIN (VALUES (1, 'Dinheiro'), (2, 'Cheque'), "
                       "(3, 'Cartão de Crédito'), (4, 'Cartão de Débito'), (5, 'Crédito Loja'), (10, 'Vale "
                       "Alimentação'), (11, 'Vale Refeição'), (12, 'Vale Presente'), (13, 'Vale Combustível'), "
                       "(14, 'Duplicata Mercantil'), (90, 'Sem pagamento'), (99, 'Outros')) AS f (tpag, descricao) "
                       "ON f.tpag = p.tpag WHERE p.id = :id"),
        QString(), qrNfe_pag, kId);
    // Follows qrNFEIDE, so :id is the id of the nfe_ide row and not that of the NF-e. References
    // whose tipo_ref is not one of the three listed do not appear in this dataset.
    qrNotasReferenciadas = consulta(QStringLiteral("qrNotasReferenciadas"),
                                    QStringLiteral("SELECT ref.* FROM nfe_ide_nfref ref WHERE ref.id_nfe_ide = :id "
                                                   "AND ref.tipo_ref IN ('NFE','CTE','NF')"),
                                    QStringLiteral("nfe_ide_nfref"), qrNFEIDE, kId);
}

// The transport group and its carrier, vehicles, trailers, volumes and seals.
void TdmNfeGerencial::criaTransporte()
{
    // Must be created before the datasets below, because doTransporte and the volumes take it as
    // their master.
    qrNfe_transp =
        consulta(QStringLiteral("qrNfe_transp"), QStringLiteral("SELECT * FROM nfe_transp WHERE id_nfe = :id"),
                 QStringLiteral("nfe_transp"), qrNfe, kId);
    // The child tables share one shape: id_nfe_transp as the link and id as the order. The table
    // name goes into the text by arg since a table cannot be a bound parameter; it only comes from
    // the literals in this method.
    auto doTransporte = [this](const QString &nome, const QString &tabela) {
        return consulta(nome, QStringLiteral("SELECT * FROM %1 WHERE id_nfe_transp = :id ORDER BY id").arg(tabela),
                        tabela, qrNfe_transp, kId);
    };
    qrNfe_Transporta = doTransporte(QStringLiteral("qrNfe_Transporta"), QStringLiteral("nfe_transp_transporta"));
    qrNfe_transp_rettransp =
        doTransporte(QStringLiteral("qrNfe_transp_rettransp"), QStringLiteral("nfe_transp_rettransp"));
    qrNfe_transp_reboque = doTransporte(QStringLiteral("qrNfe_transp_reboque"), QStringLiteral("nfe_transp_reboque"));
    qrNfe_transp_veictransp =
        doTransporte(QStringLiteral("qrNfe_transp_veictransp"), QStringLiteral("nfe_transp_veictransp"));
    qrNfe_transp_vol = doTransporte(QStringLiteral("qrNfe_transp_vol"), QStringLiteral("nfe_transp_vol"));
    // The last link of a chain of four: qrNfe, qrNfe_transp, qrNfe_transp_vol, then the seals.
    // Here :id is the id of the current volume, so each volume shows its own seals.
    qrNfe_transp_vol_lacres =
        consulta(QStringLiteral("qrNfe_transp_vol_lacres"),
                 QStringLiteral("SELECT * FROM nfe_transp_vol_lacres WHERE id_nfe_transp_vol = :id ORDER BY id"),
                 QStringLiteral("nfe_transp_vol_lacres"), qrNfe_transp_vol, kId);
}

// The items and the groups of the current item.
void TdmNfeGerencial::criaItens()
{
    // The items; the ICMS group is an inner join, so an item without it is not listed.
    qrDados = consulta(
        QStringLiteral("qrDados"),
        QStringLiteral(
            "SELECT p.id, d.id_nfe, d.nitem, d.infadprod, p.id_produto, pr.pro_descricao, p.ncm, p.extipi, p.cfop, "
            "p.ucom, p.utrib, p.cean, p.ceantrib, p.qcom, p.qtrib, p.vuncom, p.vuntrib, p.vprod, p.vdesc, p.vfrete, "
            "p.vseg, p.voutro, cof.vcofins, pis.vpis, COALESCE(NULLIF(icms.cst, ''), icms.csosn) AS cst, icms.vicms, "
            "icms.vicmsst, icms.pst, ipi.vipi, p.cest, p.indescala, p.cnpjfab, p.cbenef, d.id AS id_nfe_det, "
            "d.pdevol, d.vipidevol FROM nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det = d.id "
            "JOIN nfe_det_prod_icms icms ON icms.id_nfe_det_prod = p.id LEFT JOIN produto pr ON pr.id = p.id_produto "
            "LEFT JOIN nfe_det_prod_cofins cof ON cof.id_nfe_det_prod = p.id LEFT JOIN nfe_det_prod_pis pis ON "
            "pis.id_nfe_det_prod = p.id LEFT JOIN nfe_det_prod_ipi ipi ON ipi.id_nfe_det_prod = p.id "
            "WHERE d.id_nfe = :id ORDER BY d.nitem"),
        QStringLiteral("nfe_det_prod"), qrNfe, kId);
    // Two key columns, each filling the parameter of the same name. The pair finds the nfe_det row
    // by its number within the document, so these datasets depend on nitem being unique inside one
    // NF-e.
    const QStringList itemDoc{QStringLiteral("id_nfe"), QStringLiteral("nitem")};
    // Two datasets over the same item row, each writing only its own columns.
    qrNfeDet = consulta(QStringLiteral("qrNfeDet"),
                        QStringLiteral("SELECT id, id_nfe, nitem, infadprod FROM nfe_det WHERE id_nfe = :id_nfe AND "
                                       "nitem = :nitem"),
                        QStringLiteral("nfe_det"), qrDados, itemDoc);
    qrIPIDevolvido = consulta(QStringLiteral("qrIPIDevolvido"),
                              QStringLiteral("SELECT id, id_nfe, nitem, pdevol, vipidevol FROM nfe_det WHERE id_nfe = "
                                             ":id_nfe AND nitem = :nitem"),
                              QStringLiteral("nfe_det"), qrDados, itemDoc);
    // qrDados carries two ids: id belongs to nfe_det_prod, and id_nfe_det to nfe_det. This query
    // filters on the second, whereas the tax groups below use the first; swapping them would fetch
    // the rows of some other item.
    qrDadosProduto = consulta(QStringLiteral("qrDadosProduto"),
                              QStringLiteral("SELECT * FROM nfe_det_prod WHERE id_nfe_det = :id_nfe_det"),
                              QStringLiteral("nfe_det_prod"), qrDados, {QStringLiteral("id_nfe_det")});
    // Only reads the product's name, so no updating table is given. An item without id_produto has
    // no match here.
    qrProdutos = consulta(QStringLiteral("qrProdutos"),
                          QStringLiteral("SELECT id, pro_descricao FROM produto WHERE id = :id_produto"), QString(),
                          qrDados, {QStringLiteral("id_produto")});
    // For the tax tables, which all link to the item through id_nfe_det_prod. The :id they receive
    // is qrDados.id, the id of the nfe_det_prod row.
    auto doItem = [this](const QString &nome, const QString &tabela) {
        return consulta(nome, QStringLiteral("SELECT * FROM %1 WHERE id_nfe_det_prod = :id").arg(tabela), tabela,
                        qrDados, kId);
    };
    qrICMS = doItem(QStringLiteral("qrICMS"), QStringLiteral("nfe_det_prod_icms"));
    qrIPI = doItem(QStringLiteral("qrIPI"), QStringLiteral("nfe_det_prod_ipi"));
    qrPIS = doItem(QStringLiteral("qrPIS"), QStringLiteral("nfe_det_prod_pis"));
    qrPISST = doItem(QStringLiteral("qrPISST"), QStringLiteral("nfe_det_prod_pisst"));
    qrCOFINS = doItem(QStringLiteral("qrCOFINS"), QStringLiteral("nfe_det_prod_cofins"));
    qrCOFINSST = doItem(QStringLiteral("qrCOFINSST"), QStringLiteral("nfe_det_prod_cofinsst"));
    qrNfe_nfe_det_prod_icmsufdest =
        doItem(QStringLiteral("qrNfe_nfe_det_prod_icmsufdest"), QStringLiteral("nfe_det_prod_icmsufdest"));
}

// The editor's look-up lists.
void TdmNfeGerencial::criaListas()
{
    // A list has no master and no updating table. consulta stores the SQL without running it, so a
    // list holds nothing until it is opened.
    auto lista = [this](const QString &nome, const QString &sql) { return consulta(nome, sql); };
    // Table and column prefix are separate arguments because they can differ. A code 01 described
    // as Isenta becomes '01 - Isenta', cut at 190 characters, and codigo keeps the bare code
    // beside it. %2 is filled in at every place it occurs.
    auto listaCst = [&lista](const QString &nome, const QString &tabela, const QString &prefixo) {
        return lista(nome, QStringLiteral("SELECT id, %2_codigo AS codigo, left(%2_codigo || ' - ' || %2_descricao, "
                                          "190) AS descricao FROM %1 ORDER BY %2_codigo")
                               .arg(tabela, prefixo));
    };
    qrICMSCombo = listaCst(QStringLiteral("qrICMSCombo"), QStringLiteral("cst_icms"), QStringLiteral("cst_icms"));
    qrCSOSNCombo = listaCst(QStringLiteral("qrCSOSNCombo"), QStringLiteral("csosn_icms"), QStringLiteral("csosn_icms"));
    qrIPICombo = listaCst(QStringLiteral("qrIPICombo"), QStringLiteral("cst_ipi"), QStringLiteral("cst_ipi"));
    qrPISCombo = listaCst(QStringLiteral("qrPISCombo"), QStringLiteral("cst_pis"), QStringLiteral("cst_pis"));
    // Here the prefix is not the table name: the columns of cst_cofins start with cst_cof.
    qrCOFINSCombo = listaCst(QStringLiteral("qrCOFINSCombo"), QStringLiteral("cst_cofins"), QStringLiteral("cst_cof"));
    qrCFOP = lista(QStringLiteral("qrCFOP"), QStringLiteral("SELECT * FROM cfop ORDER BY cfop_codigo"));
    // In SQL, joining text to a null gives null. COALESCE therefore keeps an entry without a
    // description readable, as its id followed by ' - ', instead of leaving it blank. The CEST
    // list does the same.
    qrNCMCOMBO = lista(QStringLiteral("qrNCMCOMBO"),
                       QStringLiteral("SELECT id, id || ' - ' || COALESCE(ncm_descricao, '') AS descricao FROM ncm "
                                      "ORDER BY id"));
    qrCESTCOMBO = lista(QStringLiteral("qrCESTCOMBO"),
                        QStringLiteral("SELECT ces_cest AS codigo, ces_cest || ' : ' || COALESCE(ces_descricao, '') "
                                       "AS descricao FROM cest ORDER BY ces_cest"));
    qrUnidadeMedida =
        lista(QStringLiteral("qrUnidadeMedida"), QStringLiteral("SELECT * FROM unidade_medida ORDER BY uni_sigla"));
    qrPais = lista(QStringLiteral("qrPais"), QStringLiteral("SELECT * FROM pais ORDER BY pai_descricao"));
    qrEstado = lista(QStringLiteral("qrEstado"), QStringLiteral("SELECT * FROM uf ORDER BY uf_sigla"));
    qrMunicipio = lista(QStringLiteral("qrMunicipio"), QStringLiteral("SELECT * FROM cidade ORDER BY cid_nome"));
    // Unlike the lists above, it filters on :id and has no master to fill it, so the company's id
    // must be set before opening. The LEFT JOINs keep the company when its city, state or country
    // is missing.
    qrEmpresa =
        lista(QStringLiteral("qrEmpresa"),
              QStringLiteral("SELECT e.*, c.id AS cod_cidade, c.cid_nome, u.uf_sigla, p.pai_codigo_ibge AS "
                             "cod_pai, p.pai_descricao FROM empresa e LEFT JOIN cidade c ON c.id = "
                             "e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf LEFT JOIN pais p ON p.id = u.id_pais "
                             "WHERE e.id = :id"));
    // Also needs :id set first, and it is the id of the address (pessoa_endereco), not of the
    // person. Phone and e-mails are subqueries so that an address with several of them still
    // yields one row: the phone is the one marked principal, or on a tie the lowest id, and the
    // e-mails are joined with commas.
    qrDestinatarioPESQUISA = lista(
        QStringLiteral("qrDestinatarioPESQUISA"),
        QStringLiteral(
            "SELECT pe.id, p.pes_cnpj AS cnpj, p.pes_cpf AS cpf, p.pes_nome AS nome, pe.pes_end_endereco AS endereco, "
            "pe.pes_end_numero AS numero, pe.pes_end_complemento AS complemento, pe.pes_end_bairro AS bairro, "
            "c.id AS cod_cidade, c.cid_nome, u.uf_sigla, u.uf_nome, pe.pes_end_cep AS cep, p2.pai_codigo_ibge AS "
            "cod_pai, p2.pai_descricao, (SELECT COALESCE(t.pes_tel_ddd, '') || COALESCE(t.pes_tel_telefone, '') "
            "FROM pessoa_telefone t WHERE t.id_pessoa_endereco = pe.id ORDER BY t.pes_tel_principal DESC NULLS "
            "LAST, t.id LIMIT 1) AS fone, p.pes_ie AS ie, (SELECT string_agg(m.pes_ema_email, ',' ORDER BY m.id) "
            "FROM pessoa_email m WHERE m.id_pessoa_endereco = pe.id) AS email, p.pes_im AS im "
            "FROM pessoa_endereco pe JOIN pessoa p ON p.id = pe.id_pessoa LEFT JOIN cidade c ON c.id = pe.id_cidade "
            "LEFT JOIN uf u ON u.id = c.id_uf LEFT JOIN pais p2 ON p2.id = u.id_pais WHERE pe.id = :id"));
    // Created without SQL, so a text must be set before each first use.
    qrAux = lista(QStringLiteral("qrAux"), QString());
}

// What the editor shows when the datasets open or scroll.
void TdmNfeGerencial::ligaSinais()
{
    // Each flag says whether a status code is present: 100 gives true, while null or 0 gives
    // false. They go out in a fixed order, authorisation sent, authorisation processed,
    // cancellation, correction letter, voiding, and as all are bool a swap would still compile.
    // The query's descending order makes the row read here the one with the newest requests.
    connect(qrNfe, &TDBQuery::afterOpen, this, [this] {
        auto codigo = [this](const char *campo) { return qrNfe->value(QString::fromLatin1(campo)).toInt() > 0; };
        emit qrNfeAfterOpen(codigo("nfe_aut_env_cstat"), codigo("nfe_aut_proc_cstat"), codigo("nfe_can_proc_cstat"),
                            codigo("nfe_car_proc_cstat"), codigo("nfe_inu_proc_cstat"));
    });
    // The id is passed on only while the header is being browsed, so moves during an insert or
    // edit raise no signal.
    connect(qrNfe, &TDBQuery::afterScroll, this, [this] {
        if (qrNfe->state() == TDBQuery::dsBrowse)
            emit qrNfeAfterScroll(qrNfe->value(QStringLiteral("id")).toLongLong());
    });
    connect(qrEmitente, &TDBQuery::afterScroll, this, [this] {
        // A row being inserted has no crt yet. Without this test it would read as 0 and be
        // announced as Simples Nacional.
        if (qrEmitente->state() == TDBQuery::dsInsert || qrEmitente->isEmpty())
            return;
        // Only crt 3 is the normal regime; every other value, such as 1, 2 or an empty column,
        // takes the second text.
        emit qrEmitenteAfterScroll(qrEmitente->value(QStringLiteral("crt")).toInt() == 3
                                       ? QStringLiteral("0 - Tributação Normal")
                                       : QStringLiteral("1 - Simples Nacional"));
    });
    connect(qrDados, &TDBQuery::afterScroll, this, &TdmNfeGerencial::dadosRolou);
    // One entry per contribution group: the dataset, its percentage column and the signal that
    // reports it. The ST groups use the same column names as the plain ones. The pointers are
    // copied at this moment, so criaItens must have run before.
    const struct
    {
        TDBQuery *q;
        const char *aliquota;
        void (TdmNfeGerencial::*sinal)(const QString &);
    } tipos[] = {{qrPIS, "ppis", &TdmNfeGerencial::qrPISAfterOpen},
                 {qrPISST, "ppis", &TdmNfeGerencial::qrPISSTAfterOpen},
                 {qrCOFINS, "pcofins", &TdmNfeGerencial::qrCOFINSAfterOpen},
                 {qrCOFINSST, "pcofins", &TdmNfeGerencial::qrCOFINSSTAfterOpen}};
    // The lambda captures t by value because tipos is a local array, gone by the time a dataset
    // opens. A reference would dangle.
    for (const auto &t : tipos)
        connect(t.q, &TDBQuery::afterOpen, this, [this, t] {
            // An item without this group has no row to judge, so nothing is announced for it.
            if (t.q->isEmpty())
                return;
            const QString tipo = TipoCalculo(t.q, QString::fromLatin1(t.aliquota));
            // TipoCalculo returns an empty text when no amount is filled; that is not a type, so
            // it is not sent.
            if (!tipo.isEmpty())
                emit(this->*t.sinal)(tipo);
        });
    // Sends the raw tipo_ref of the current reference, which the query limits to NFE, CTE or NF.
    connect(qrNotasReferenciadas, &TDBQuery::afterScroll, this, [this] {
        if (!qrNotasReferenciadas->isEmpty())
            emit qrNotasReferenciadasAfterScroll(qrNotasReferenciadas->value(QStringLiteral("tipo_ref")).toString());
    });
}

// Every dataset of the module is made here, which is what keeps fConsultas complete. The names in
// campos must be columns of mestre and also parameters in sql.
TDBQuery *TdmNfeGerencial::consulta(const QString &nome, const QString &sql, const QString &tabela, TDBQuery *mestre,
                                    const QStringList &campos)
{
    auto *q = new TDBQuery(fConexao, this);
    q->setObjectName(nome);
    q->setSQL(sql);
    if (!tabela.isEmpty())
        q->setUpdatingTable(tabela);
    if (mestre)
        q->setMasterSource(mestre, campos);
    // Kept in order of creation, so a master stands before its details. Code that walks the list
    // relies on nothing else for that order.
    fConsultas << q;
    return q;
}

QList<TDBQuery *> TdmNfeGerencial::consultas() const
{
    // The list is returned by value, so changing it leaves the module's own list alone, but the
    // pointers in it are the module's datasets.
    return fConsultas;
}

void TdmNfeGerencial::AbreNfe(qint64 idNfe)
{
    // Closing first lets the same dataset be pointed at another NF-e and read afresh. Only the
    // header is opened by hand; the details take their keys from it through the links set in
    // consulta, and its afterOpen sends the status flags.
    qrNfe->close();
    qrNfe->setParam(QStringLiteral("id"), idNfe);
    qrNfe->open();
}

// Tells from the stored amounts how the contribution was calculated. A base of 100 with a rate of
// 1.65 gives Percentual; no base and no rate but a quantity of 50 at 0.20 gives Dinheiro; all null
// or zero gives an empty text. One filled column of a pair is enough.
QString TdmNfeGerencial::TipoCalculo(TDBQuery *q, const QString &campoAliquota)
{
    // Tested first, so a row with both kinds of amounts filled counts as a percentage.
    if (Preenchido(q, QStringLiteral("vbc")) || Preenchido(q, campoAliquota))
        return QStringLiteral("0 - Percentual");
    if (Preenchido(q, QStringLiteral("valiqprod")) || Preenchido(q, QStringLiteral("qbcprod")))
        return QStringLiteral("1 - Dinheiro");
    return QString();
}

// Sends the NCM's code and description for the item just reached. It runs a query on each move
// that lands on an item with an NCM.
void TdmNfeGerencial::dadosRolou()
{
    if (qrDados->isEmpty())
        return;
    // The column is read as text and converted: "22030000" becomes 22030000. Blank text, or text
    // with dots such as "2203.00.00", converts to 0 and ends at the next test without a query.
    const qint64 ncm = qrDados->value(QStringLiteral("ncm")).toString().toLongLong();
    if (ncm <= 0)
        return;
    const TDBResult r = fConexao->exec(
        QStringLiteral("SELECT id || ' - ' || COALESCE(ncm_descricao, '') AS ncm FROM ncm WHERE id = :id"),
        {{QStringLiteral("id"), ncm}});
    emit qrDadosAfterScroll(r.text(0, QStringLiteral("ncm")));
}

// ---- the items --------------------------------------------------------------------------------------------------

namespace
{
// The tax tables of an item, in the order their rows are copied to a new item.
constexpr const char *kTabelasTributo[] = {"nfe_det_prod_icms", "nfe_det_prod_cofins", "nfe_det_prod_cofinsst",
                                           "nfe_det_prod_ipi",  "nfe_det_prod_pis",    "nfe_det_prod_pisst"};
} // namespace

// One row is enough for the answer, hence the LIMIT. The NF-e counts as linked when the id read is
// above zero.
bool TdmNfeGerencial::ItensLigadosADocumento(qint64 idNfe)
{
    return fConexao
               ->exec(QStringLiteral("SELECT id_documento FROM liga_documento_nfe WHERE id_nfe = :id ORDER BY "
                                     "id_documento DESC LIMIT 1"),
                      {P("id", idNfe)})
               .integer(0, QStringLiteral("id_documento")) > 0;
}

// Appends an item and returns the id of its nfe_det_prod row, not of nfe_det. The new item holds
// just its number and product, plus the tax rows copied from the item before it. No transaction is
// opened here, so grouping the statements is up to the caller.
int TdmNfeGerencial::AdicionaItem(qint64 idNfe, int idProduto)
{
    TDBConnection &c = *fConexao;
    const TDBParams nfe{P("id", idNfe)};
    // The max of no rows is null, so COALESCE makes the first item number 1; with three items
    // numbered 1 to 3 the next is 4.
    const int nitem =
        c.exec(QStringLiteral("SELECT COALESCE(max(nitem), 0) + 1 AS nitem FROM nfe_det WHERE id_nfe = :id"), nfe)
            .integer(0, QStringLiteral("nitem"));
    // The previous last item has to be looked up before the inserts below, since afterwards the
    // new item would itself have the highest nitem. Zero means there is none to copy from.
    int anterior = 0;
    if (nitem > 1)
        anterior = c.exec(QStringLiteral("SELECT p.id FROM nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det = d.id WHERE "
                                         "d.id_nfe = :id ORDER BY d.nitem DESC LIMIT 1"),
                          nfe)
                       .integer(0, QStringLiteral("id"));
    // The id is drawn before the insert because the nfe_det_prod row below needs it as its link.
    const int det = NovoId(c, QStringLiteral("nfe_det"));
    c.exec(QStringLiteral("INSERT INTO nfe_det (id, id_nfe, nitem) VALUES (:det, :id, :nitem)"),
           {P("det", det), P("id", idNfe), P("nitem", nitem)});
    const int prod = NovoId(c, QStringLiteral("nfe_det_prod"));
    c.exec(QStringLiteral("INSERT INTO nfe_det_prod (id, id_nfe_det, id_produto) VALUES (:id, :det, :produto)"),
           {P("id", prod), P("det", det), P("produto", idProduto)});
    // The first item of a document gets no tax rows here. qrDados and ItensParaTotais both require
    // an ICMS row, so such an item shows up in them once one is stored.
    if (anterior > 0)
        DuplicaTributos(anterior, prod);
    return prod;
}

// Both arguments are nfe_det_prod ids. Only the tables in kTabelasTributo are copied, so
// nfe_det_prod_icmsufdest is not carried over, and a new tax table must be added to that array to
// take part.
void TdmNfeGerencial::DuplicaTributos(int origem, int destino)
{
    TDBConnection &c = *fConexao;
    for (const char *t : kTabelasTributo)
    {
        const QString tabela = QString::fromLatin1(t);
        const TDBResult r = c.exec(
            QStringLiteral("SELECT * FROM %1 WHERE id_nfe_det_prod = :id ORDER BY id_nfe_det_prod LIMIT 1").arg(tabela),
            {P("id", origem)});
        // A group the source item lacks is simply left out of the new one; the other tables are
        // still copied.
        if (r.rows.isEmpty())
            continue;
        // Every column of the row, whatever the table holds: the id and the item change, the rest is copied.
        QStringList colunas, valores;
        TDBParams params;
        // Builds column names, placeholders and values side by side. For columns id,
        // id_nfe_det_prod and vbc the placeholders are :c0, :c1 and :c2; numbering them by
        // position keeps them valid whatever the columns are called.
        for (int i = 0; i < r.columns.size(); ++i)
        {
            const QString nome = r.columns[i].name;
            QVariant v = r.value(0, nome);
            // The copy needs its own key from NovoId, and its link must point to the new item.
            // Keeping either value would clash with the source row or attach the copy to the
            // source item.
            if (nome == QLatin1String("id"))
                v = NovoId(c, tabela);
            else if (nome == QLatin1String("id_nfe_det_prod"))
                v = destino;
            colunas << QuoteIdentifier(nome);
            valores << QStringLiteral(":c%1").arg(i);
            params.append({QStringLiteral("c%1").arg(i), v});
        }
        // The three texts are put in by a single arg call, so a percent sign inside a column name
        // would not be taken for a placeholder.
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
               params);
    }
}

// idDet is an nfe_det id, the id_nfe_det of qrDados, and nitem must be that same row's number, as
// the two are used separately.
void TdmNfeGerencial::ExcluiItem(qint64 idNfe, int idDet, int nitem)
{
    fConexao->exec(QStringLiteral("DELETE FROM nfe_det WHERE id = :id"), {P("id", idDet)});
    // Closes the gap left by the deletion: of items 1 to 5, removing 2 turns 3, 4 and 5 into 2, 3
    // and 4. The deletion comes first so that number 2 is free when item 3 moves down.
    fConexao->exec(QStringLiteral("UPDATE nfe_det SET nitem = nitem - 1 WHERE id_nfe = :nfe AND nitem > :nitem"),
                   {P("nfe", idNfe), P("nitem", nitem)});
}

std::vector<TItemTotais> TdmNfeGerencial::ItensParaTotais(qint64 idNfe)
{
    // One pass over the stored items (every group of the save is applied by then, in this transaction).
    const TDBResult r = fConexao->exec(
        QStringLiteral(
            "SELECT i.vbc, i.vicms, i.vbcst, i.vicmsst, i.vicmsdeson, i.vtottrib, i.vfcp, i.vfcpst, i.vfcpstret, "
            "p.vprod, p.vfrete, p.vseg, p.vdesc, p.voutro, u.vfcpufdest, u.vicmsufdest, u.vicmsufremet, s.vpis, "
            "c.vcofins, ip.vipi, d.vipidevol FROM nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det = d.id "
            "JOIN nfe_det_prod_icms i ON i.id_nfe_det_prod = p.id "
            "LEFT JOIN nfe_det_prod_icmsufdest u ON u.id_nfe_det_prod = p.id "
            "LEFT JOIN nfe_det_prod_pis s ON s.id_nfe_det_prod = p.id "
            "LEFT JOIN nfe_det_prod_cofins c ON c.id_nfe_det_prod = p.id "
            "LEFT JOIN nfe_det_prod_ipi ip ON ip.id_nfe_det_prod = p.id WHERE d.id_nfe = :id ORDER BY d.nitem"),
        {P("id", idNfe)});
    // One entry per item, in nitem order; a document without items gives an empty vector. An item
    // needs its product and ICMS rows to be included, while the other groups may be missing.
    std::vector<TItemTotais> itens;
    itens.reserve(std::size_t(r.rows.size()));
    // Runs parallel to campos below: the name at a position is read into the field at the same
    // position, for example index 9 is vprod in both.
    static const char *const colunas[] = {"vbc",     "vicms",  "vbcst",      "vicmsst",     "vicmsdeson",   "vtottrib",
                                          "vfcp",    "vfcpst", "vfcpstret",  "vprod",       "vfrete",       "vseg",
                                          "vdesc",   "voutro", "vfcpufdest", "vicmsufdest", "vicmsufremet", "vpis",
                                          "vcofins", "vipi",   "vipidevol"};
    for (int linha = 0; linha < r.rows.size(); ++linha)
    {
        TItemTotais t;
        // Holds addresses inside this pass's t, so it has to be rebuilt for each row.
        Currency *campos[] = {&t.vbc,     &t.vicms,  &t.vbcst,      &t.vicmsst,     &t.vicmsdeson,   &t.vtottrib,
                              &t.vfcp,    &t.vfcpst, &t.vfcpstret,  &t.vprod,       &t.vfrete,       &t.vseg,
                              &t.vdesc,   &t.voutro, &t.vfcpufdest, &t.vicmsufdest, &t.vicmsufremet, &t.vpis,
                              &t.vcofins, &t.vipi,   &t.vipidevol};
        // Compares only the lengths. Two names in swapped order would compile and put amounts in
        // the wrong fields, so a new column goes at the same place in both arrays and also into
        // the SELECT.
        static_assert(std::size(campos) == std::size(colunas));
        for (std::size_t i = 0; i < std::size(campos); ++i)
            *campos[i] = r.currency(linha, QString::fromLatin1(colunas[i]));
        itens.push_back(t);
    }
    return itens;
}

std::vector<TAliquotaEstadualDifal> TdmNfeGerencial::AliquotasDifal()
{
    // Reads the whole table, with no filter by state. The braces below fill the struct by
    // position, so their order must match the order of its fields.
    const TDBResult r = fConexao->exec(
        QStringLiteral("SELECT id_uf, aliquotas, origem, pobreza FROM aliquotas_estaduais_difal ORDER BY id"));
    std::vector<TAliquotaEstadualDifal> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.push_back({r.integer(i, QStringLiteral("id_uf")), r.currency(i, QStringLiteral("aliquotas")),
                     r.currency(i, QStringLiteral("origem")), r.currency(i, QStringLiteral("pobreza"))});
    return l;
}

std::vector<TPorcentagemDifal> TdmNfeGerencial::PorcentagensDifal()
{
    const TDBResult r =
        fConexao->exec(QStringLiteral("SELECT ano, origem, destino FROM porcentagem_difal ORDER BY ano"));
    // Holds every year on file, oldest first, and choosing the year is left to the caller. origem
    // and destino have the same type, so swapping them in the braces below would not be caught by
    // the compiler.
    std::vector<TPorcentagemDifal> l;
    for (int i = 0; i < r.rows.size(); ++i)
        l.push_back({r.integer(i, QStringLiteral("ano")), r.currency(i, QStringLiteral("origem")),
                     r.currency(i, QStringLiteral("destino"))});
    return l;
}
