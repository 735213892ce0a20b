// uConsultasPesquisa: the look-up window's queries.
#include "core/uConsultasPesquisa.h"
#include "core/catalogues/uCodigos.h"

namespace
{
// Accent- and case-insensitive "contains" of one column against the typed text.
QString casa(const QString &coluna)
{
    // A null column yields null here and so never matches. The CAST lets a numeric column be
    // searched as text too. The SQL adds no wildcards, so for "contains" the percent signs must
    // come inside the value bound to :texto. The functions below leave :texto out of their fixed
    // parameters, so whoever runs a query holding it has to bind it.
    return QStringLiteral("to_ascii(CAST(%1 AS text), 'latin1') ILIKE to_ascii(:texto, 'latin1')").arg(coluna);
}

// The product look-ups: upper case, accents significant.
QString casaProduto(const QString &coluna)
{
    // UPPER on both sides evens out the case only: "racao" does not find "RAÇÃO", while "ração"
    // does.
    return QStringLiteral("UPPER(%1) LIKE UPPER(:texto)").arg(coluna);
}

// The fixed parameters are the values known when the query is built (user, company, product,
// state). What the user types travels apart, as :texto.
TConsultaPesquisa consulta(const QString &sql, const TDBParams &fixos = {})
{
    return {sql, fixos};
}

// Code and description of a table, matched on the description and ordered by it.
TConsultaPesquisa porDescricao(const char *tabela, const char *coluna, const char *titulo)
{
    // The title goes through fromUtf8 because titles such as "Nome do Gênero" hold accents, while
    // table and column names are plain ASCII. The three-value arg() fills all places in one pass,
    // so text put in by one value is not scanned again for the next. With ("banco",
    // "ban_descricao", "Banco") the result starts SELECT id AS "Código", ban_descricao AS "Banco"
    // FROM banco WHERE, followed by the match and ORDER BY ban_descricao.
    const QString c = QString::fromLatin1(coluna);
    return consulta(QStringLiteral("SELECT id AS \"Código\", %1 AS \"%2\" FROM %3 WHERE ")
                        .arg(c, QString::fromUtf8(titulo), QString::fromLatin1(tabela)) +
                    casa(c) + QStringLiteral(" ORDER BY ") + c);
}

// Goes with SQL that names :usuario; one entry is enough even where the placeholder occurs twice,
// as in Empresa.
TDBParams usuario(int id)
{
    return {{QStringLiteral("usuario"), id}};
}

// Needs conta_banco under the alias cb in the query it is put into. Each part has its own COALESCE
// because in SQL one null operand of || makes the whole text null; a missing part only leaves its
// separating blank, so agency "0001", no account and holder "ANA" give "0001  ANA" with two
// blanks.
const QString contaDescricao = QStringLiteral("COALESCE(cb.con_ban_agencia, '') || ' ' || COALESCE(cb.con_ban_conta, "
                                              "'') || ' ' || COALESCE(cb.con_ban_titular, '')");

// Common SELECT of Romaneio and Entrada, which differ in the operation and three column titles. A
// null doc_cancelado counts as not cancelled. The seller is the person of the attendance with the
// lowest id, or null without one. The invoice tables come by LEFT JOIN, so a document without an
// invoice still appears, and one linked to two invoices appears twice. The untitled id columns at
// the end carry the keys of the chosen document, its company, address and person.
QString romaneio(int operacao, const QString &nfe, const QString &data, const QString &pessoa)
{
    // The order of the arg() calls matters: the number takes %1 first, then the three titles fill
    // the lowest places left, %2, %3 and %4. The titles land inside double quotes as column names,
    // so they must not contain a double quote.
    return QStringLiteral(
               "SELECT e.emp_nome AS \"Empresa\", d.doc_numero AS \"Documento\", ni.nnf AS \"%2\", "
               "d.doc_emissao_data_hora "
               "AS \"%3\", p.pes_nome || CASE WHEN COALESCE(d.doc_nome_comprador, '') <> '' THEN ' - ' || "
               "d.doc_nome_comprador ELSE '' END AS \"%4\", d.doc_total AS \"Total\", (SELECT v.pes_nome FROM "
               "documento_atendimento da JOIN pessoa v ON v.id = da.id_pessoa_atendimento WHERE da.id_documento = d.id "
               "ORDER BY da.id LIMIT 1) AS \"Vendedor\", d.id, d.id_empresa, d.id_pessoa_endereco, pe.id_pessoa "
               "FROM documento d JOIN empresa e ON e.id = d.id_empresa JOIN pessoa_endereco pe ON pe.id = "
               "d.id_pessoa_endereco JOIN pessoa p ON p.id = pe.id_pessoa LEFT JOIN liga_documento_nfe l ON "
               "l.id_documento = d.id LEFT JOIN nfe_ide ni ON ni.id_nfe = l.id_nfe WHERE d.id_operacao = %1 AND NOT "
               "COALESCE(d.doc_cancelado, false) ORDER BY d.doc_emissao_data_hora DESC, d.doc_numero DESC")
        .arg(operacao)
        .arg(nfe, data, pessoa);
}

// A state by abbreviation or id; empty takes every one.
const QString filtroUf = QStringLiteral("(:uf = '' OR u.uf_sigla = :uf OR CAST(u.id AS text) = :uf)");
} // namespace

namespace ConsultasPesquisa
{
// Only these five operation ids can be offered, whatever is typed; a new operation stays out until
// its id joins the list. There is no ORDER BY, so the order of the rows is not guaranteed.
TConsultaPesquisa OperacaoDocumentos()
{
    return consulta(QStringLiteral("SELECT id AS \"Código\", ope_descricao AS \"Descrição\" FROM operacao WHERE ") +
                    casa(QStringLiteral("ope_descricao")) + QStringLiteral(" AND id IN (1, 2, 3, 4, 12)"));
}

TConsultaPesquisa OperacaoFiscal()
{
    // Here the choice goes by the operation's type rather than by its id, so a new operation of
    // either type appears without a change to this SQL.
    return consulta(QStringLiteral("SELECT id AS \"Código\", ope_descricao AS \"Descrição\" FROM operacao WHERE ") +
                        casa(QStringLiteral("ope_descricao")) +
                        QStringLiteral(" AND id_tipo_operacao IN (:tipo_nfe, :tipo_nfce)"),
                    {P("tipo_nfe", kTipoOperacaoNfe), P("tipo_nfce", kTipoOperacaoNfce)});
}

TConsultaPesquisa TipoOperacao()
{
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", tip_ope_descricao AS \"Descrição\" FROM tipo_operacao WHERE ") +
        casa(QStringLiteral("tip_ope_descricao")));
}

TConsultaPesquisa ContaBanco(int idUsuario)
{
    // The text shown joins agency, account and holder, cut at 150 characters, but the typed text
    // is matched against the holder alone: typing an account number finds nothing unless the
    // holder's name contains it. Only accounts of companies linked to the user in usuario_empresa
    // are listed, with no exception for a master user such as Empresa makes.
    return consulta(QStringLiteral("SELECT cb.id AS \"Codigo\", substr(%1, 1, 150) AS \"Descrição\", cb.id_empresa AS "
                                   "\"Codigo da Empresa\" FROM conta_banco cb WHERE ")
                            .arg(contaDescricao) +
                        casa(QStringLiteral("cb.con_ban_titular")) +
                        QStringLiteral(" AND cb.id_empresa IN (SELECT id_empresa FROM usuario_empresa WHERE "
                                       "id_usuario = :usuario)"),
                    usuario(idUsuario));
}

TConsultaPesquisa CaixaContaBanco(int idUsuario)
{
    // Lists tills not yet closed, in active companies, whose bank account is linked to the user in
    // usuario_conta_banco; a link to the company alone is not enough. Till 7 on agency "0001",
    // account "123", holder "ANA" reads "Nº 7 / CONTA: 0001 123 ANA". The query has no :texto.
    return consulta(
        QStringLiteral("SELECT c.id AS \"CAIXA\", cb.id AS \"CODIGO BANCO\", 'Nº ' || c.cai_numero || ' / CONTA: ' "
                       "|| %1 AS \"DESCRIÇÃO\", c.cai_abertura_data_hora AS \"ABERTURA\" FROM caixa c "
                       "JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN empresa e ON e.id = cb.id_empresa "
                       "WHERE c.cai_fechamento_data_hora IS NULL AND e.emp_ativa AND cb.id IN "
                       "(SELECT id_conta_banco FROM usuario_conta_banco WHERE id_usuario = :usuario)")
            .arg(contaDescricao),
        usuario(idUsuario));
}

TConsultaPesquisa Documento(bool comProdutoAgenda)
{
    // A document must be checked, not cancelled, and have at least one instalment and one
    // attendance. The DISTINCT sub-select keeps several attendances by the same person from
    // repeating the document.
    QString sql = QStringLiteral(
        "SELECT d.doc_numero AS \"DOCUMENTO\", e.emp_nome AS \"Empresa\", p.pes_nome AS \"Cliente\", "
        "CAST(d.doc_emissao_data_hora AS date) AS \"Emissao\", d.id AS \"Código do Documento\" FROM documento d "
        "JOIN (SELECT DISTINCT id_documento, id_pessoa_atendimento FROM documento_atendimento) da ON da.id_documento = "
        "d.id "
        "JOIN empresa e ON e.id = d.id_empresa JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco "
        "JOIN pessoa p ON p.id = pe.id_pessoa WHERE d.id_operacao = :romaneio AND d.doc_conferido "
        "AND NOT COALESCE(d.doc_cancelado, false) AND EXISTS (SELECT 1 FROM documento_parcela dp WHERE dp.id_documento "
        "= d.id)");
    // Narrows to documents with at least one product that is tied to an agenda service and whose
    // open agenda entries differ in number from its pro_dad_numero_usos. With 3 uses and 2 open
    // entries the document stays (2 <> 3); with 3 entries that product no longer keeps it. A null
    // number of uses counts as 0. IS NOT DISTINCT FROM lets a product line without a property
    // match agenda entries without one, which a plain = would never do.
    if (comProdutoAgenda)
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM documento_produto dp JOIN produto_dado pd ON pd.id_produto = dp.id_produto "
            "WHERE dp.id_documento = d.id AND EXISTS (SELECT 1 FROM produto_servico_agenda psa WHERE psa.id_produto = "
            "dp.id_produto) AND (SELECT count(*) FROM agenda_produto ap JOIN agenda a ON a.id = ap.id_agenda "
            "WHERE ap.id_documento = d.id AND ap.id_produto = dp.id_produto AND a.id_pessoa_propriedade IS NOT "
            "DISTINCT "
            "FROM dp.id_pessoa_propriedade AND a.age_state = :aberto) <> COALESCE(pd.pro_dad_numero_usos, 0))");
    // The ORDER BY is joined on last because the optional condition above still belongs to the
    // WHERE. The id settles the order of documents issued at the same moment.
    return consulta(sql + QStringLiteral(" ORDER BY d.doc_emissao_data_hora, d.id"),
                    {P("romaneio", kOperacaoRomaneio), P("aberto", EstadoAgenda::Aberto)});
}

TConsultaPesquisa Cidade(const QString &uf)
{
    // The state is trimmed before it is bound, so a box holding only blanks counts as empty and
    // lets all states through. Both "SP" and " 7 " work, the first as the abbreviation, the second
    // as id 7 compared as text; case counts in the abbreviation. A city without a state, kept by
    // the LEFT JOIN, appears only when no state is given.
    return consulta(QStringLiteral("SELECT c.id AS \"Código\", c.cid_nome AS \"Nome da Cidade\", u.uf_sigla AS \"UF\" "
                                   "FROM cidade c LEFT JOIN uf u ON u.id = c.id_uf WHERE ") +
                        casa(QStringLiteral("c.cid_nome")) + QStringLiteral(" AND ") + filtroUf +
                        QStringLiteral(" ORDER BY c.cid_nome"),
                    {{QStringLiteral("uf"), uf.trimmed()}});
}

TConsultaPesquisa ProdutoMovimento()
{
    // Internal code, barcode and manufacturer's code are shown to tell products apart, but the
    // typed text is matched against the description only.
    return consulta(
        QStringLiteral("SELECT id AS \"ID\", pro_codigo AS \"Código\", pro_cean AS \"Barras\", "
                       "pro_codigo_fabricante AS \"Fabricante\", pro_descricao AS \"Descrição\" FROM produto WHERE ") +
        casaProduto(QStringLiteral("pro_descricao")) + QStringLiteral(" ORDER BY pro_descricao"));
}

TConsultaPesquisa Produto()
{
    // Inactive products are listed too; pro_ativo comes along as a column so that they can be told
    // apart, and it filters nothing.
    return consulta(
        QStringLiteral("SELECT id AS \"ID\", pro_codigo AS \"Código\", pro_descricao AS \"Descrição\", pro_ativo "
                       "FROM produto WHERE ") +
        casaProduto(QStringLiteral("pro_descricao")) + QStringLiteral(" ORDER BY pro_descricao"));
}

TConsultaPesquisa Partida(int produto)
{
    // The key is the id of the produto_lote row, not the batch text, so two lots of the same batch
    // give two lines with equal text. A null and an empty batch both read "PADRÃO".
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", CASE WHEN COALESCE(pro_lot_partida, '') = '' THEN 'PADRÃO' ELSE "
                       "pro_lot_partida END AS \"Partida\" FROM produto_lote WHERE id_produto = :produto"),
        {{QStringLiteral("produto"), produto}});
}

TConsultaPesquisa LocalProduto()
{
    // The LEFT JOIN keeps a storage place that has no company; its company column is then null.
    return consulta(QStringLiteral(
        "SELECT l.id AS \"Código\", l.loc_pro_nome_local AS \"Local\", e.emp_nome AS \"Empresa\" FROM local_produto l "
        "LEFT JOIN empresa e ON e.id = l.id_empresa"));
}

TConsultaPesquisa LoteProduto(int produto)
{
    // Every part of the label is guarded against null, since one null would blank the whole text.
    // CFOP 1102, no batch, lot "A1" and no expiry give "CFOP:1102 PAR: LOTE:A1 VCTO:". The entry
    // invoice is the one with the lowest link id, and 0 when the lot's entry document has none.
    // Its number is cast to bigint, so nnf has to hold a whole number.
    return consulta(
        QStringLiteral(
            "SELECT pl.id AS \"Código\", 'CFOP:' || COALESCE(CAST(pl.pro_lot_cfop AS text), '0') || ' PAR:' || "
            "COALESCE(pl.pro_lot_partida, '') || ' LOTE:' || COALESCE(pl.pro_lot_lote, '') || ' VCTO:' || "
            "COALESCE(CAST(pl.pro_lot_validade AS text), '') AS \"Lote\", "
            "COALESCE((SELECT CAST(ni.nnf AS bigint) FROM liga_documento_nfe l JOIN nfe_ide ni ON ni.id_nfe = l.id_nfe "
            "WHERE l.id_documento = pl.id_documento_entrada ORDER BY l.id LIMIT 1), 0) AS \"NF-e Entrada\" "
            "FROM produto_lote pl WHERE pl.id_produto = :produto"),
        {{QStringLiteral("produto"), produto}});
}

TConsultaPesquisa PessoaAnimal()
{
    // Starts from the person, so someone without an animal appears with a null "Código"; a caller
    // must expect that and can still use id_pessoa. A person with several animals has a line for
    // each. The address is the active one with the lowest id, or null when none is active.
    return consulta(
        QStringLiteral("SELECT pp.id AS \"Código\", p.pes_nome AS \"Proprietário\", pp.pes_pro_nome AS \"Animal\", "
                       "(SELECT min(pe.id) FROM pessoa_endereco pe WHERE pe.id_pessoa = p.id AND pe.pes_end_ativo) AS "
                       "\"id_pessoa_endereco\", "
                       "p.id AS \"id_pessoa\" FROM pessoa p LEFT JOIN pessoa_propriedade pp ON pp.id_pessoa = p.id "
                       "ORDER BY p.pes_nome, pp.pes_pro_nome"));
}

TConsultaPesquisa PessoaEndereco()
{
    // The key is the address, not the person: someone with two active addresses takes two lines,
    // and someone with none is not listed. Address type, city and state are optional through the
    // LEFT JOINs. A full address reads like "Rua A, Nº 10, Centro, Santos - SP" and is cut at 250
    // characters.
    return consulta(
        QStringLiteral(
            "SELECT pe.id AS \"CÓDIGO ENDEREÇO\", p.pes_nome AS \"NOME PESSOA\", ti.tab_ite_nome AS \"TIPO ENDERECO\", "
            "substr(COALESCE(pe.pes_end_endereco, '') || ', Nº ' || COALESCE(pe.pes_end_numero, '') || ', ' || "
            "COALESCE(pe.pes_end_bairro, '') || ', ' || COALESCE(c.cid_nome, '') || ' - ' || COALESCE(u.uf_sigla, ''), "
            "1, 250) "
            "AS \"ENDEREÇO\" FROM pessoa p JOIN pessoa_endereco pe ON pe.id_pessoa = p.id AND pe.pes_end_ativo "
            "LEFT JOIN tabela_item ti ON ti.id = pe.id_ti_tipo_endereco LEFT JOIN cidade c ON c.id = pe.id_cidade "
            "LEFT JOIN uf u ON u.id = c.id_uf WHERE ") +
        casa(QStringLiteral("p.pes_nome")) + QStringLiteral(" ORDER BY p.pes_nome"));
}

TConsultaPesquisa Contador()
{
    return porDescricao("contador", "con_nome", "Nome do Contador");
}

TConsultaPesquisa Banco()
{
    return porDescricao("banco", "ban_descricao", "Banco");
}

TConsultaPesquisa ServicoAgenda(int produto, bool filtraProduto)
{
    // The alias s is needed by the condition added below, which refers to s.id from inside its
    // sub-select.
    QString sql =
        QStringLiteral("SELECT s.id AS \"Código\", s.ser_age_descricao AS \"Serviço da Agenda\" FROM servico_agenda s");
    TDBParams fixos;
    // With the filter on, services already linked to the product are left out, so what remains are
    // those that can still be added. The parameter is appended together with the clause that names
    // it; without the filter `produto` is ignored and the fixed list stays empty.
    if (filtraProduto)
    {
        sql +=
            QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM produto_servico_agenda psa WHERE psa.id_servico_agenda = "
                           "s.id AND psa.id_produto = :produto)");
        fixos.append({QStringLiteral("produto"), produto});
    }
    return consulta(sql + QStringLiteral(" ORDER BY s.ser_age_descricao"), fixos);
}

TConsultaPesquisa Empresa(int idUsuario)
{
    // A master user sees all active companies, any other user those linked in usuario_empresa;
    // inactive companies stay out for both. The blanks at the end of the "C.N.P.J." title are part
    // of the column's name, so a look-up by that name must include them.
    return consulta(
        QStringLiteral("SELECT e.id AS \"Código\", e.emp_nome AS \"Razão Social\", e.emp_fantasia AS \"Fantasia\", "
                       "e.emp_cnpj AS \"C.N.P.J.      \" FROM empresa e WHERE e.emp_ativa AND (EXISTS (SELECT 1 FROM "
                       "usuario WHERE id = :usuario AND usr_master) OR e.id IN (SELECT id_empresa FROM "
                       "usuario_empresa WHERE id_usuario = :usuario)) ORDER BY e.emp_nome"),
        usuario(idUsuario));
}

TConsultaPesquisa ContaBoleto()
{
    // The SQL has no :texto, so what is typed does not narrow this list.
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", con_ban_bol_descricao AS \"Descrição\" FROM conta_banco_boleto "
                       "ORDER BY con_ban_bol_descricao"));
}

TConsultaPesquisa Veiculo()
{
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", vei_tra_descricao AS \"Apelido\", vei_tra_placa AS \"Placa\" FROM "
                       "veiculo_transporte ORDER BY vei_tra_descricao"));
}

TConsultaPesquisa Condutor()
{
    return consulta(QStringLiteral(
        "SELECT id AS \"Código\", vei_con_nome AS \"Nome\", vei_con_cpf AS \"CPF\" FROM veiculo_condutor "
        "ORDER BY vei_con_nome"));
}

TConsultaPesquisa Estado()
{
    return consulta(QStringLiteral("SELECT id AS \"Código\", uf_nome AS \"Descrição\" FROM uf ORDER BY uf_nome"));
}

TConsultaPesquisa SubGrupoNCM(int grupo)
{
    // Only the subgroups of the given group are listed; a group id that matches no row gives an
    // empty list, not the full one.
    return consulta(
        QStringLiteral("SELECT id AS \"CÓDIGO\", ncm_subgrupo_descricao AS \"DESCRIÇÃO\" FROM ncm_subgrupo WHERE "
                       "id_ncm_grupo = :grupo ORDER BY ncm_subgrupo_descricao"),
        {{QStringLiteral("grupo"), grupo}});
}

TConsultaPesquisa Genero()
{
    return porDescricao("genero_produto", "gen_descricao", "Nome do Gênero");
}

TConsultaPesquisa Status()
{
    return porDescricao("status", "status_descricao", "Descrição");
}

TConsultaPesquisa Marca()
{
    return porDescricao("marca", "mar_descricao", "Nome da Marca");
}

TConsultaPesquisa GrupoProduto()
{
    // The order uses the trimmed description, so leading blanks in a stored name do not push it to
    // the top; the name itself is shown and matched as stored.
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", gru_pro_descricao AS \"Descrição do Produto\" FROM grupo_produto "
                       "WHERE ") +
        casa(QStringLiteral("gru_pro_descricao")) + QStringLiteral(" ORDER BY trim(gru_pro_descricao)"));
}

TConsultaPesquisa GrupoProdutoComServico()
{
    // EXISTS gives a group one line however many service products it has. ORDER BY 2 sorts by the
    // second column, the trimmed description.
    return consulta(
        QStringLiteral("SELECT g.id AS \"Código\", trim(g.gru_pro_descricao) AS \"Descrição\" FROM grupo_produto g "
                       "WHERE EXISTS (SELECT 1 FROM produto p WHERE p.id_grupo_produto = g.id AND p.pro_servico) "
                       "ORDER BY 2"));
}

TConsultaPesquisa GrupoNCM()
{
    return consulta(
        QStringLiteral("SELECT id AS \"CÓDIGO\", ncm_grupo_descricao AS \"DESCRIÇÃO\" FROM ncm_grupo WHERE ") +
        casa(QStringLiteral("ncm_grupo_descricao")) + QStringLiteral(" ORDER BY ncm_grupo_descricao"));
}

TConsultaPesquisa CFOP()
{
    // The typed text is matched against the code, not the description, and the first column is the
    // CFOP code itself rather than a row id.
    return consulta(
        QStringLiteral("SELECT cfop_codigo AS \"Código\", cfop_descricao AS \"Descrição\" FROM cfop WHERE ") +
        casa(QStringLiteral("cfop_codigo")) + QStringLiteral(" ORDER BY cfop_codigo"));
}

TConsultaPesquisa CEST()
{
    return consulta(QStringLiteral("SELECT id AS \"Código\", ces_cest AS \"CEST\", ces_ncm AS \"NCM\", ces_descricao "
                                   "AS \"Descrição do CEST\" FROM cest WHERE ") +
                    casa(QStringLiteral("ces_descricao")) + QStringLiteral(" ORDER BY ces_descricao"));
}

TConsultaPesquisa NCM()
{
    // The first column is a text, the first eight characters of the id, so a longer id cannot be
    // recovered from the choice: 1234567801 comes back as "12345678". Ids that share those eight
    // characters show the same code.
    return consulta(
        QStringLiteral("SELECT substr(CAST(id AS text), 1, 8) AS \"Código\", ncm_descricao AS \"Descrição do NCM\" "
                       "FROM ncm WHERE ") +
        casa(QStringLiteral("ncm_descricao")) + QStringLiteral(" ORDER BY ncm_descricao"));
}

TConsultaPesquisa NCMRegra(int grupo, int subgrupo)
{
    // Unlike NCM, this returns the whole id. Both conditions must hold, so a subgroup that belongs
    // to another group gives an empty list.
    return consulta(
        QStringLiteral("SELECT id AS \"CÓDIGO\", ncm_descricao AS \"DESCRIÇÃO\" FROM ncm WHERE id_ncm_grupo = :grupo "
                       "AND id_ncm_subgrupo = :subgrupo ORDER BY ncm_descricao"),
        {{QStringLiteral("grupo"), grupo}, {QStringLiteral("subgrupo"), subgrupo}});
}

TConsultaPesquisa Pais()
{
    return porDescricao("pais", "pai_descricao", "Nome do País");
}

TConsultaPesquisa TipoProduto()
{
    return porDescricao("tipo_produto", "tip_descricao", "Descrição do Tipo do Produto");
}

TConsultaPesquisa Usuario()
{
    // The login is shown but the order follows usr_nome, so the visible column may not look
    // sorted.
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", usr_login AS \"Nome do Usuário\" FROM usuario ORDER BY usr_nome"));
}

TConsultaPesquisa PessoaExtrato()
{
    // EXISTS lists a person once however many statement rows they have; a JOIN would repeat them.
    return consulta(
        QStringLiteral("SELECT p.id AS \"Código\", p.pes_nome AS \"Razão Social\", p.pes_fantasia AS \"Fantasia\", "
                       "p.pes_cnpj AS \"CNPJ\" FROM pessoa p WHERE EXISTS (SELECT 1 FROM extrato x WHERE "
                       "x.id_pessoa = p.id) AND ") +
        casa(QStringLiteral("p.pes_nome")));
}

TConsultaPesquisa Funcionario()
{
    return consulta(QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Funcionário\" FROM pessoa WHERE "
                                   "pes_funcionario ORDER BY pes_nome"));
}

TConsultaPesquisa FuncionarioVendedor()
{
    // Both flags must be true; a null in either one leaves the person out.
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Funcionário\" FROM pessoa WHERE pes_funcionario AND "
                       "pes_vendedor ORDER BY pes_nome"));
}

TConsultaPesquisa Vendedor()
{
    // A seller here is anyone recorded in an attendance, whatever the pes_vendedor flag says, so
    // people no longer flagged as sellers can still be found for old documents.
    return consulta(
        QStringLiteral("SELECT p.id AS \"Código da Pessoa\", p.pes_nome AS \"Vendedor\" FROM pessoa p WHERE EXISTS "
                       "(SELECT 1 FROM documento_atendimento da WHERE da.id_pessoa_atendimento = p.id) AND ") +
        casa(QStringLiteral("p.pes_nome")));
}

TConsultaPesquisa Municipio(const QString &uf)
{
    // Uses the same state filter as Cidade but has no :texto: it lists all the cities of the
    // state, or of all states when `uf` is blank.
    return consulta(
        QStringLiteral(
            "SELECT c.id AS \"Código\", c.cid_nome AS \"Cidade\", u.uf_sigla AS \"UF\" FROM cidade c LEFT JOIN uf u "
            "ON u.id = c.id_uf WHERE ") +
            filtroUf + QStringLiteral(" ORDER BY c.cid_nome"),
        {{QStringLiteral("uf"), uf.trimmed()}});
}

TConsultaPesquisa Pessoa()
{
    // NULLIF turns an empty CNPJ into null so that COALESCE moves on to the CPF; without it a
    // person whose CNPJ is stored as '' would show a blank document.
    return consulta(
        QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Razão Social\", pes_fantasia AS \"Fantasia\", "
                       "COALESCE(NULLIF(pes_cnpj, ''), pes_cpf) AS \"CPF/CNPJ\" FROM pessoa ORDER BY pes_nome"));
}

bool ExisteFuncaoFinanceiro(TDBConnection &conn)
{
    // Searches the PostgreSQL catalogue by name alone, so a function of that name in any schema
    // and with any arguments counts. The answer suits the `viaFuncao` argument of PessoaReceber,
    // whose function branch cannot run in a database that lacks it.
    return !conn.exec(QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = 'fn_financeiro'")).isEmpty();
}

// The installed receivables function takes a kind, a condition, a rate and two dates.
TConsultaPesquisa PessoaReceber(bool viaFuncao)
{
    // Both branches return the same nine columns, with the same titles and order, so the reader of
    // the result need not know which one ran; a column added to one must be added to the other.
    // They select by different marks: the function's rows by status, partial or open, and the
    // table's rows by not being deleted or inactive.
    if (viaFuncao)
        return consulta(
            QStringLiteral("SELECT emp_nome AS \"Empresa\", pes_nome AS \"Nome\", rec_numero AS \"Documento\", "
                           "rec_emissao AS \"Emissão\", rec_vencimento AS \"Vencimento\", rec_valor AS \"Valor\", "
                           "id AS \"Código\", id_empresa AS \"Código Empresa\", id_pessoa AS \"Código Pessoa\" "
                           "FROM fn_financeiro('R', '', 0.0) WHERE status IN (:parcial, :aberto)"),
            {P("parcial", kTituloParcial), P("aberto", kTituloAberto)});
    // A null rec_inativo counts as active, hence the COALESCE; a bare NOT on null would drop the
    // row.
    return consulta(
        QStringLiteral("SELECT e.emp_nome AS \"Empresa\", p.pes_nome AS \"Nome\", r.rec_numero AS \"Documento\", "
                       "r.rec_emissao AS \"Emissão\", r.rec_vencimento AS \"Vencimento\", r.rec_valor AS \"Valor\", "
                       "r.id AS \"Código\", r.id_empresa AS \"Código Empresa\", r.id_pessoa AS \"Código Pessoa\" "
                       "FROM receber r JOIN empresa e ON e.id = r.id_empresa JOIN pessoa p ON p.id = r.id_pessoa "
                       "WHERE r.rec_exclusao IS NULL AND NOT COALESCE(r.rec_inativo, false)"));
}

TConsultaPesquisa Agronomo()
{
    return consulta(QStringLiteral("SELECT id AS \"Código\", agr_nome AS \"Agrônomo\" FROM agronomo"));
}

TConsultaPesquisa PessoaFornecedor()
{
    return consulta(QStringLiteral("SELECT id AS \"Código\", pes_nome AS \"Razão Social\", pes_fantasia AS "
                                   "\"Fantasia\", pes_cnpj AS \"CNPJ\" FROM pessoa WHERE pes_fornecedor"));
}

TConsultaPesquisa PessoaFornecedorTransportadora()
{
    return consulta(QStringLiteral(
        "SELECT id AS \"Código\", pes_nome AS \"Razão Social\", pes_fantasia AS \"Fantasia\", pes_cnpj AS \"CNPJ\" "
        "FROM pessoa WHERE pes_fornecedor AND pes_transportadora"));
}

// The links of services to companies live in servico_empresa, which the schema upgrader leaves to the NFS-e
// windows.
TConsultaPesquisa Servicos(int empresa, bool comLigacoes)
{
    // Without the links the condition is never true, because a whole number is always bound to
    // :empresa: the result is empty but keeps the same three columns. That branch does not name
    // servico_empresa, so it also runs where the table does not exist. It still uses :empresa, so
    // the parameter list serves both branches, and the CAST tells PostgreSQL the type of a
    // placeholder that is otherwise compared with nothing.
    return consulta(
        QStringLiteral("SELECT s.id, s.ser_codigo AS \"Código\", s.ser_descricao AS \"Descrição\" FROM servicos s "
                       "WHERE ") +
            (comLigacoes
                 ? QStringLiteral("s.id IN (SELECT id_servico FROM servico_empresa WHERE id_empresa = :empresa)")
                 : QStringLiteral("CAST(:empresa AS integer) IS NULL")),
        {{QStringLiteral("empresa"), empresa}});
}

TConsultaPesquisa ItensSalvoVenda()
{
    // The screen name is compared with the accents stripped on both sides, but upper and lower
    // case still count. The newest file comes first.
    return consulta(
        QStringLiteral("SELECT id, arq_nome, arq_data_hora FROM arquivo WHERE id_tipo_arquivo = 6 AND "
                       "to_ascii(arq_nome_tela, 'latin1') = to_ascii(:tela, 'latin1') ORDER BY arq_data_hora DESC"),
        {{QStringLiteral("tela"), QStringLiteral("Tela de Venda Rápida")}});
}

TConsultaPesquisa Romaneio()
{
    // The titles follow romaneio's parameter order: invoice number, date, person. A swap would
    // still run and only mislabel the columns.
    return consulta(
        romaneio(1, QStringLiteral("Nfe / NFce"), QStringLiteral("Data e hora venda"), QStringLiteral("Comprador")));
}

TConsultaPesquisa Entrada()
{
    return consulta(
        romaneio(5, QStringLiteral("NFe"), QStringLiteral("Data e hora entrada"), QStringLiteral("Pessoa")));
}

TConsultaPesquisa RomaneioEstorno()
{
    // The balance is the credit's value less two sums of other credit rows that point back to its
    // document; each sum is null when there are no such rows, hence the COALESCE to 0. A credit of
    // 100 with sums of 30 and 20 shows 50; with 70 and 30 it reaches 0 and drops out. A credit
    // without a document has nothing to subtract and shows its full value. The outer SELECT exists
    // because a WHERE cannot use an alias of its own SELECT. Saldo is unquoted, so PostgreSQL
    // returns that column as "saldo".
    return consulta(QStringLiteral(
        "SELECT \"Empresa\", \"Emissao\", \"Numero\", \"Pessoa\", \"Tipo Lancamento\", Saldo, \"id_empresa\", "
        "\"id_pessoa\", "
        "\"id_documento\" FROM (SELECT e.emp_nome AS \"Empresa\", pc.pes_cre_data AS \"Emissao\", d.doc_numero AS "
        "\"Numero\", p.pes_nome AS \"Pessoa\", 'CREDITO' AS \"Tipo Lancamento\", pc.pes_cre_valor - COALESCE((SELECT "
        "sum(x.pes_cre_valor) FROM pessoa_credito x WHERE x.id_documento_referenciado = pc.id_documento), 0) - "
        "COALESCE((SELECT sum(x.pes_cre_valor) FROM pessoa_credito x WHERE x.id_receber_aplicado = pc.id_documento), "
        "0) "
        "AS Saldo, pc.id_empresa AS \"id_empresa\", pc.id_pessoa AS \"id_pessoa\", pc.id_documento AS \"id_documento\" "
        "FROM pessoa_credito pc JOIN pessoa p ON p.id = pc.id_pessoa LEFT JOIN empresa e ON e.id = pc.id_empresa "
        "LEFT JOIN documento d ON d.id = pc.id_documento WHERE pc.pes_cre_tipo = 'C') c WHERE Saldo > 0 "
        "ORDER BY \"Emissao\""));
}
} // namespace ConsultasPesquisa
