-- Products and stock in the database: the new-product trigger, the stock balances, the fiscal posting of NF-e
-- items, the stock statements, the price choice, the deletion walk and the look-up views.
--
-- Stock lives only in produto_movimento: type "E" enters, any other type leaves; kind "E" is the physical stock,
-- "F" the fiscal one. A document movement is a row whose id_documento_produto reaches a documento and its
-- operacao. The recount-anchored balances start from the latest physical recount of a (product, place, batch),
-- latest by its time and then its id; its time is the anchor, and only document movements strictly after it
-- count. A (place, batch) never recounted has the anchor 1899-12-30, the empty date of the program.

--@ function produto_fn_ai
CREATE OR REPLACE FUNCTION produto_fn_ai() RETURNS trigger AS
$body$
DECLARE
  lote integer := gera_id('seq_produto_lote_id');
BEGIN
  INSERT INTO produto_lote (id, id_produto, pro_lot_ativo) VALUES (lote, NEW.id, true);

  -- Zero recounts a little before the creation open both balances at every place that exists now.
  INSERT INTO produto_recontagem (id_produto, id_local_produto, id_produto_lote, pro_mov_movimentacao,
                                  pro_rec_quantidade_anterior, pro_rec_quantidade_recontada, pro_rec_data_hora)
  SELECT NEW.id, l.id, lote, k.kind, 0, 0, LOCALTIMESTAMP - interval '5 minutes'
    FROM (VALUES (1, 'E'), (2, 'F')) AS k (pos, kind)
   CROSS JOIN local_produto l
   ORDER BY k.pos, l.id;

  INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo, lis_pro_preco_minimo,
                             lis_pro_reajuste_automatico)
  SELECT l.id, NEW.id, 0, 0, 0, false FROM lista l WHERE l.lis_principal = true ORDER BY l.id;
  RETURN NEW;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_produto_estoque_fisico
CREATE OR REPLACE FUNCTION fn_produto_estoque_fisico(produto_id integer) RETURNS numeric AS
$body$
BEGIN
  IF EXISTS (SELECT 1 FROM produto p WHERE p.id = $1 AND p.pro_servico) THEN
    RETURN 0;
  END IF;
  RETURN (SELECT COALESCE(sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                   ELSE -m.pro_mov_quantidade END), 0)
            FROM produto_movimento m WHERE m.id_produto = $1 AND m.pro_mov_movimentacao = 'E');
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_fin_estoque
CREATE OR REPLACE FUNCTION fn_fin_estoque(p_produto integer, p_data timestamp, p_pessoa integer, p_empresa integer,
                                          p_movimento varchar, p_lote integer)
RETURNS TABLE (id integer, pro_descricao varchar, pro_mov_movimentacao varchar, pro_mov_tipo_movimento varchar,
               pro_mov_data_hora timestamp, pro_mov_quantidade numeric, valor_acumulado numeric,
               tipo_operacao varchar, pessoa varchar, doc_numero integer, doc_pro_custo_unitario numeric,
               doc_pro_valor_unitario_bruto numeric, doc_pro_desconto numeric, valor_desconto numeric,
               doc_nfe varchar, emp_nome varchar, doc_pro_valor_total numeric, tip_ope_descricao varchar) AS
$body$
BEGIN
  -- The rows of the statement: recounts and, for the physical kind, the document movements; for the fiscal kind
  -- the postings of NF-e items, from the start moment on, so a movement stamped exactly at the start is listed.
  RETURN QUERY
  WITH linha AS (
    SELECT m.id AS mov, p.pro_descricao AS produto, NULL::varchar AS kind, NULL::varchar AS rotulo,
           m.pro_mov_data_hora AS quando,
           CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END AS qtd,
           NULL::varchar AS operacao, 'RECONTAGEM'::varchar AS nome, 0 AS numero, 0::numeric AS custo,
           0::numeric AS bruto, 0::numeric AS desconto, 0::numeric AS valor_desc, NULL::varchar AS notas,
           e.emp_nome::varchar AS empresa, 0::numeric AS total, 'RECONTAGEM'::varchar AS tipo_ope
      FROM produto_movimento m
      JOIN produto p ON p.id = m.id_produto
      JOIN produto_recontagem r ON r.id = m.id_produto_recontagem
      JOIN local_produto l ON l.id = r.id_local_produto
      JOIN empresa e ON e.id = l.id_empresa
     WHERE m.pro_mov_movimentacao = p_movimento
       AND (COALESCE(p_produto, 0) <= 0 OR m.id_produto = p_produto)
       AND (COALESCE(p_empresa, 0) <= 0 OR l.id_empresa = p_empresa)
       AND (COALESCE(p_lote, 0) <= 0 OR m.id_produto_lote = p_lote)
       AND COALESCE(p_pessoa, 0) <= 0 -- a recount names no person
    UNION ALL
    SELECT m.id, p.pro_descricao,
           (CASE WHEN m.pro_mov_movimentacao = 'F' THEN 'FÍSCAL' ELSE 'FISICO' END)::varchar,
           (CASE WHEN m.pro_mov_tipo_movimento <> 'E' THEN 'SAÍDA'
                 WHEN m.pro_mov_movimentacao = 'E' AND d.doc_cancelado AND m.pro_mov_quantidade > 0
                      THEN 'ENTRADA CANCELADA'
                 ELSE 'ENTRADA' END)::varchar,
           m.pro_mov_data_hora,
           CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END,
           (CASE WHEN m.pro_mov_movimentacao = 'F' THEN no.ope_descricao ELSE o.ope_descricao END)::varchar,
           (CASE WHEN m.pro_mov_movimentacao = 'F' THEN nd.xnome ELSE pe.pes_nome END)::varchar,
           CASE WHEN m.pro_mov_movimentacao = 'F' THEN ni.nnf ELSE d.doc_numero END,
           dp.doc_pro_custo_unitario,
           CASE WHEN m.pro_mov_movimentacao = 'F' THEN ndp.vuncom ELSE dp.doc_pro_valor_unitario_bruto END,
           CASE WHEN m.pro_mov_movimentacao = 'F' THEN ndp.vdesc ELSE dp.doc_pro_desconto END,
           CASE WHEN m.pro_mov_movimentacao = 'F' THEN ndp.vdesc
                ELSE dp.doc_pro_valor_unitario_bruto - dp.doc_pro_desconto END,
           (CASE WHEN m.pro_mov_movimentacao = 'F' THEN ni.nnf::text
                 ELSE (SELECT left(string_agg(i.nnf || '(' || left(s.status_descricao, 1) || ')', ','
                                              ORDER BY i.nnf), 150)
                         FROM liga_documento_nfe g
                         JOIN nfe n ON n.id = g.id_nfe
                         JOIN nfe_ide i ON i.id_nfe = n.id
                         LEFT JOIN status s ON s.id = n.id_status
                        WHERE g.id_documento = d.id) END)::varchar,
           e.emp_nome::varchar,
           CASE WHEN m.pro_mov_movimentacao = 'F' THEN ndp.vprod ELSE dp.doc_pro_valor_total END,
           t.tip_ope_descricao::varchar
      FROM produto_movimento m
      JOIN produto p ON p.id = m.id_produto
      JOIN local_produto l ON l.id = m.id_local_produto
      JOIN empresa e ON e.id = l.id_empresa
      JOIN documento_produto dp ON dp.id = m.id_documento_produto
      JOIN documento d ON d.id = dp.id_documento
      JOIN operacao o ON o.id = d.id_operacao
      LEFT JOIN tipo_operacao t ON t.id = o.id_tipo_operacao
      LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco
      LEFT JOIN pessoa pe ON pe.id = en.id_pessoa
      LEFT JOIN nfe_det_prod ndp ON ndp.id = m.id_nfe_det_prod
      LEFT JOIN nfe_det ndt ON ndt.id = ndp.id_nfe_det
      LEFT JOIN nfe nf ON nf.id = ndt.id_nfe
      LEFT JOIN operacao no ON no.id = nf.id_operacao
      LEFT JOIN nfe_ide ni ON ni.id_nfe = nf.id
      LEFT JOIN nfe_dest nd ON nd.id_nfe = nf.id
     WHERE m.pro_mov_movimentacao = p_movimento
       AND (p_movimento <> 'F' OR m.id_nfe_det_prod IS NOT NULL)
       AND (COALESCE(p_produto, 0) <= 0 OR m.id_produto = p_produto)
       AND (COALESCE(p_empresa, 0) <= 0 OR l.id_empresa = p_empresa)
       AND (COALESCE(p_lote, 0) <= 0 OR m.id_produto_lote = p_lote)
       AND (COALESCE(p_pessoa, 0) <= 0 OR en.id_pessoa = p_pessoa)),
  -- The opening balance is the stock the company held before the moment, whoever the documents name: every
  -- movement of the kind at the company's places, of the batch; without a company it counts none.
  inicial AS (
    SELECT COALESCE(sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                             ELSE -m.pro_mov_quantidade END), 0) AS saldo
      FROM produto_movimento m
      JOIN local_produto l ON l.id = m.id_local_produto
     WHERE m.pro_mov_movimentacao = p_movimento
       AND (COALESCE(p_produto, 0) <= 0 OR m.id_produto = p_produto)
       AND l.id_empresa = p_empresa
       AND (COALESCE(p_lote, 0) <= 0 OR m.id_produto_lote = p_lote)
       AND m.pro_mov_data_hora < p_data),
  extrato AS (
    SELECT 0 AS pos, NULL::integer AS mov, NULL::varchar AS produto, NULL::varchar AS kind, NULL::varchar AS rotulo,
           NULL::timestamp AS quando, NULL::numeric AS qtd, i.saldo AS acumulado, NULL::varchar AS operacao,
           'SALDO INICIAL'::varchar AS nome, NULL::integer AS numero, NULL::numeric AS custo, NULL::numeric AS bruto,
           NULL::numeric AS desconto, NULL::numeric AS valor_desc, NULL::varchar AS notas, NULL::varchar AS empresa,
           NULL::numeric AS total, NULL::varchar AS tipo_ope
      FROM inicial i
    UNION ALL
    SELECT 1, x.mov, x.produto, x.kind, x.rotulo, x.quando, x.qtd,
           i.saldo + sum(x.qtd) OVER (ORDER BY x.quando, x.mov ROWS UNBOUNDED PRECEDING), x.operacao, x.nome,
           x.numero, x.custo, x.bruto, x.desconto, x.valor_desc, x.notas, x.empresa, x.total, x.tipo_ope
      FROM linha x CROSS JOIN inicial i
     WHERE x.quando >= p_data)
  SELECT z.mov, z.produto, z.kind, z.rotulo, z.quando, z.qtd, z.acumulado, z.operacao, z.nome, z.numero, z.custo,
         z.bruto, z.desconto, z.valor_desc, z.notas, z.empresa, z.total, z.tipo_ope
    FROM extrato z
   ORDER BY z.pos, z.quando, z.mov;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_pro_estoque_entrada
CREATE OR REPLACE FUNCTION fn_pro_estoque_entrada(p_produto integer, p_pessoa integer, p_empresa integer,
                                                  p_emissao timestamp, p_tipo varchar, p_movimento varchar,
                                                  p_lote varchar)
RETURNS TABLE (emp_nome varchar, pes_nome varchar, pro_descricao varchar, doc_numero varchar, vendedor varchar,
               nnf integer, demi date, pro_mov_data_hora timestamp, tipo_movimentacao varchar,
               pro_mov_quantidade numeric, pro_mov_acumulado numeric, doc_pro_custo_unitario numeric,
               doc_pro_desconto numeric, doc_pro_valor_unitario_bruto numeric, vipi numeric, vicms numeric,
               vicmsst numeric, vfrete numeric, cfop varchar, csosn varchar, cst varchar,
               pro_mov_movimentacao varchar, doc_pro_valor_total numeric, tip_ope_descricao varchar) AS
$body$
DECLARE
  lote integer := CASE WHEN trim(COALESCE(p_lote, '')) ~ '^[0-9]+$' THEN trim(p_lote)::integer ELSE 0 END;
BEGIN
  RETURN QUERY
  WITH linha AS (
    -- Recount difference rows: no document, so no person either.
    SELECT m.id AS mov, e.emp_nome::varchar AS empresa, 'RECONTAGEM'::varchar AS pessoa, p.pro_descricao AS produto,
           '0'::varchar AS numero, ''::varchar AS atendente, 0 AS nota, m.pro_mov_data_hora::date AS emissao,
           m.pro_mov_data_hora AS quando, m.pro_mov_movimentacao AS kind,
           CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END AS qtd,
           0::numeric AS custo, 0::numeric AS desconto, 0::numeric AS bruto,
           (CASE WHEN m.pro_mov_tipo_movimento = 'S' THEN 'SAÍDA' ELSE 'ENTRADA' END)::varchar AS rotulo,
           0::numeric AS total, 'RECONTAGEM'::varchar AS operacao
      FROM produto_movimento m
      JOIN produto p ON p.id = m.id_produto
      JOIN produto_recontagem r ON r.id = m.id_produto_recontagem
      JOIN local_produto l ON l.id = r.id_local_produto
      JOIN empresa e ON e.id = l.id_empresa
     WHERE (COALESCE(p_empresa, 0) <= 0 OR l.id_empresa = p_empresa)
       AND COALESCE(p_pessoa, 0) <= 0
       AND m.pro_mov_data_hora >= p_emissao
       AND m.pro_mov_tipo_movimento = p_tipo AND m.pro_mov_movimentacao = p_movimento
       AND (COALESCE(p_produto, 0) <= 0 OR m.id_produto = p_produto)
       AND (lote <= 0 OR m.id_produto_lote = lote)
    UNION ALL
    -- Document movements, one row per NF-e linked to the document.
    SELECT m.id, e.emp_nome::varchar, pe.pes_nome, p.pro_descricao, d.doc_numero::varchar,
           COALESCE(vend.pes_nome, ''), ni.nnf, ni.demi, m.pro_mov_data_hora, m.pro_mov_movimentacao,
           CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade ELSE -m.pro_mov_quantidade END,
           dp.doc_pro_custo_unitario, dp.doc_pro_desconto, dp.doc_pro_valor_unitario_bruto,
           (CASE WHEN m.pro_mov_tipo_movimento <> 'E' THEN 'SAÍDA'
                 WHEN d.doc_cancelado AND m.pro_mov_quantidade > 0 THEN 'ENTRADA CANCELADA'
                 ELSE 'ENTRADA' END)::varchar,
           dp.doc_pro_valor_total, t.tip_ope_descricao
      FROM produto_movimento m
      JOIN produto p ON p.id = m.id_produto
      JOIN local_produto l ON l.id = m.id_local_produto
      JOIN empresa e ON e.id = l.id_empresa
      JOIN documento_produto dp ON dp.id = m.id_documento_produto AND dp.id_produto = m.id_produto
      JOIN documento d ON d.id = dp.id_documento
      JOIN operacao o ON o.id = d.id_operacao
      LEFT JOIN tipo_operacao t ON t.id = o.id_tipo_operacao
      LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco
      LEFT JOIN pessoa pe ON pe.id = en.id_pessoa
      LEFT JOIN LATERAL (SELECT v.pes_nome FROM documento_atendimento a JOIN pessoa v ON v.id = a.id_pessoa_atendimento
                          WHERE a.id_documento = d.id ORDER BY a.id LIMIT 1) vend ON true
      LEFT JOIN liga_documento_nfe g ON g.id_documento = d.id
      LEFT JOIN nfe_ide ni ON ni.id_nfe = g.id_nfe
     WHERE (COALESCE(p_empresa, 0) <= 0 OR l.id_empresa = p_empresa)
       AND (COALESCE(p_pessoa, 0) <= 0 OR en.id_pessoa = p_pessoa)
       AND m.pro_mov_data_hora >= p_emissao
       AND m.pro_mov_tipo_movimento = p_tipo AND m.pro_mov_movimentacao = p_movimento
       AND (COALESCE(p_produto, 0) <= 0 OR m.id_produto = p_produto)
       AND (lote <= 0 OR m.id_produto_lote = lote))
  SELECT x.empresa, x.pessoa, x.produto, x.numero, x.atendente, x.nota, x.emissao, x.quando,
         (CASE WHEN x.kind = 'F' THEN 'FÍSCAL' ELSE 'FISICO' END)::varchar, x.qtd,
         sum(x.qtd) OVER (ORDER BY x.quando, x.mov ROWS UNBOUNDED PRECEDING), x.custo, x.desconto, x.bruto,
         0::numeric, 0::numeric, 0::numeric, 0::numeric, '0'::varchar, '0'::varchar, '0'::varchar, x.rotulo,
         x.total, x.operacao
    FROM linha x
   ORDER BY x.quando, x.mov;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_produto_fisico_por_data
CREATE OR REPLACE FUNCTION fn_saldo_produto_fisico_por_data(id_produto integer, data timestamp)
RETURNS TABLE (id integer, saldo_fisico numeric) AS
$body$
BEGIN
  RETURN QUERY
  SELECT v.id, COALESCE(v.saldo_fisico, 0)
         - COALESCE((SELECT sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                     ELSE -m.pro_mov_quantidade END)
                       FROM produto_movimento m
                       JOIN documento_produto dp ON dp.id = m.id_documento_produto
                       JOIN documento d ON d.id = dp.id_documento
                       JOIN operacao o ON o.id = d.id_operacao
                      WHERE m.id_produto = $1 AND m.pro_mov_movimentacao = 'E' AND NOT m.pro_mov_cancelado
                        AND m.pro_mov_data_hora > $2), 0)
    FROM vw_saldo_produto_fisico v WHERE v.id = $1;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_produto_fiscal_por_data
CREATE OR REPLACE FUNCTION fn_saldo_produto_fiscal_por_data(id_produto integer, data timestamp)
RETURNS TABLE (id integer, saldo_fiscal numeric) AS
$body$
BEGIN
  RETURN QUERY
  SELECT v.id, COALESCE(v.saldo_fiscal, 0)
         - COALESCE((SELECT sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                     ELSE -m.pro_mov_quantidade END)
                       FROM produto_movimento m
                       JOIN documento_produto dp ON dp.id = m.id_documento_produto
                       JOIN documento d ON d.id = dp.id_documento
                       JOIN operacao o ON o.id = d.id_operacao
                      WHERE m.id_produto = $1 AND m.pro_mov_movimentacao = 'F' AND NOT m.pro_mov_cancelado
                        AND m.pro_mov_data_hora > $2), 0)
    FROM vw_saldo_produto_fiscal v WHERE v.id = $1;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_movimento_depois_recontagem_fisico_lote
-- The document movements of a batch at a place after its latest physical recount: entries (p_entrada) or exits,
-- reversals (p_cancelado) or plain ones. The four balance parts after a recount are this sum.
CREATE OR REPLACE FUNCTION fn_movimento_depois_recontagem_fisico_lote(p_produto integer, p_local integer,
                                                                      p_lote integer, p_entrada boolean,
                                                                      p_cancelado boolean) RETURNS numeric AS
$body$
BEGIN
  RETURN (SELECT COALESCE(sum(m.pro_mov_quantidade), 0) FROM produto_movimento m
            JOIN documento_produto dp ON dp.id = m.id_documento_produto
            JOIN documento d ON d.id = dp.id_documento JOIN operacao o ON o.id = d.id_operacao
           WHERE m.id_produto = p_produto AND m.id_local_produto = p_local AND m.id_produto_lote = p_lote
             AND m.pro_mov_movimentacao = 'E' AND (m.pro_mov_tipo_movimento = 'E') = p_entrada
             AND m.pro_mov_cancelado = p_cancelado
             AND m.pro_mov_data_hora > COALESCE((SELECT r.pro_rec_data_hora FROM produto_recontagem r
                 WHERE r.id_produto = p_produto AND r.id_local_produto = p_local AND r.id_produto_lote = p_lote
                   AND r.pro_mov_movimentacao = 'E' ORDER BY r.pro_rec_data_hora DESC NULLS LAST, r.id DESC
                 LIMIT 1), '1899-12-30 00:00:00'));
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_movimento_depois_recontagem_fisico
-- The same over every place and batch of the product that has a physical recount.
CREATE OR REPLACE FUNCTION fn_movimento_depois_recontagem_fisico(p_produto integer, p_entrada boolean,
                                                                 p_cancelado boolean) RETURNS numeric AS
$body$
BEGIN
  RETURN (SELECT COALESCE(sum(fn_movimento_depois_recontagem_fisico_lote(p_produto, r.id_local_produto,
                                                                         r.id_produto_lote, p_entrada,
                                                                         p_cancelado)), 0)
            FROM (SELECT DISTINCT x.id_local_produto, x.id_produto_lote FROM produto_recontagem x
                   WHERE x.id_produto = p_produto AND x.pro_mov_movimentacao = 'E') r);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_ultimo_saldo_recontagem_fisico
CREATE OR REPLACE FUNCTION fn_ultimo_saldo_recontagem_fisico(id_produto integer) RETURNS numeric AS
$body$
BEGIN
  RETURN (SELECT COALESCE(sum(fn_ultimo_saldo_recontagem_fisico_lote($1, r.id_local_produto, r.id_produto_lote)), 0)
            FROM (SELECT DISTINCT x.id_local_produto, x.id_produto_lote FROM produto_recontagem x
                   WHERE x.id_produto = $1 AND x.pro_mov_movimentacao = 'E') r);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_ultimo_saldo_recontagem_fiscal
CREATE OR REPLACE FUNCTION fn_ultimo_saldo_recontagem_fiscal(id_produto integer) RETURNS numeric AS
$body$
BEGIN
  -- Per place, the latest fiscal recount of the product at that place, whatever its batch.
  RETURN (SELECT COALESCE(sum(COALESCE(u.pro_rec_quantidade_recontada, 0)), 0)
            FROM (SELECT DISTINCT ON (r.id_local_produto) r.pro_rec_quantidade_recontada
                    FROM produto_recontagem r
                   WHERE r.id_produto = $1 AND r.pro_mov_movimentacao = 'F'
                   ORDER BY r.id_local_produto, r.pro_rec_data_hora DESC NULLS LAST, r.id DESC) u);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_entrada_depois_recontagem_fisico
CREATE OR REPLACE FUNCTION fn_saldo_entrada_depois_recontagem_fisico(id_produto integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico($1, true, false);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_saida_depois_recontagem_fisico
CREATE OR REPLACE FUNCTION fn_saldo_saida_depois_recontagem_fisico(id_produto integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico($1, false, false);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_ultimo_saldo_recontagem_fisico_lote
CREATE OR REPLACE FUNCTION fn_ultimo_saldo_recontagem_fisico_lote(id_produto integer, id_local integer,
                                                                  id_lote integer) RETURNS numeric AS
$body$
BEGIN
  RETURN COALESCE((SELECT r.pro_rec_quantidade_recontada FROM produto_recontagem r
                    WHERE r.id_produto = $1 AND r.id_local_produto = $2 AND r.id_produto_lote = $3
                      AND r.pro_mov_movimentacao = 'E'
                    ORDER BY r.pro_rec_data_hora DESC NULLS LAST, r.id DESC LIMIT 1), 0);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_entrada_depois_recontagem_fisico_lote
CREATE OR REPLACE FUNCTION fn_saldo_entrada_depois_recontagem_fisico_lote(id_produto integer, id_local integer, id_lote integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico_lote($1, $2, $3, true, false);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_saida_depois_recontagem_fisico_lote
CREATE OR REPLACE FUNCTION fn_saldo_saida_depois_recontagem_fisico_lote(id_produto integer, id_local integer, id_lote integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico_lote($1, $2, $3, false, false);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_entrada_cancelada_depois_recontagem_fisico
CREATE OR REPLACE FUNCTION fn_saldo_entrada_cancelada_depois_recontagem_fisico(id_produto integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico($1, true, true);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_saida_cancelada_depois_recontagem_fisico
CREATE OR REPLACE FUNCTION fn_saldo_saida_cancelada_depois_recontagem_fisico(id_produto integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico($1, false, true);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_entrada_cancela_depois_recontagem_fisico_lote
CREATE OR REPLACE FUNCTION fn_saldo_entrada_cancela_depois_recontagem_fisico_lote(id_produto integer, id_local integer, id_lote integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico_lote($1, $2, $3, true, true);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_saldo_saida_cancelada_depois_recontagem_fisico_lote
CREATE OR REPLACE FUNCTION fn_saldo_saida_cancelada_depois_recontagem_fisico_lote(id_produto integer, id_local integer, id_lote integer) RETURNS numeric AS
$body$
BEGIN
  RETURN fn_movimento_depois_recontagem_fisico_lote($1, $2, $3, false, true);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_produto_estoque_fisico_por_local
CREATE OR REPLACE FUNCTION fn_produto_estoque_fisico_por_local(produto_id integer, id_local integer)
RETURNS numeric AS
$body$
BEGIN
  IF EXISTS (SELECT 1 FROM produto p WHERE p.id = $1 AND p.pro_servico) THEN
    RETURN 0;
  END IF;
  RETURN (SELECT COALESCE(sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                   ELSE -m.pro_mov_quantidade END), 0)
            FROM produto_movimento m
           WHERE m.id_produto = $1 AND m.id_local_produto = $2 AND m.pro_mov_movimentacao = 'E');
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_produto_estoque_fisico_por_lote
CREATE OR REPLACE FUNCTION fn_produto_estoque_fisico_por_lote(vid_produto integer, vid_local_produto integer,
                                                              vid_produto_lote integer) RETURNS numeric AS
$body$
BEGIN
  -- No service test: a batch balance shows whatever was posted on the batch.
  RETURN (SELECT COALESCE(sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                   ELSE -m.pro_mov_quantidade END), 0)
            FROM produto_movimento m
           WHERE m.id_produto = $1 AND m.id_local_produto = $2 AND m.id_produto_lote = $3
             AND m.pro_mov_movimentacao = 'E');
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_proximo_codigo_produto
CREATE OR REPLACE FUNCTION fn_proximo_codigo_produto(inicio integer = 0) RETURNS numeric AS
$body$
DECLARE
  proximo numeric := GREATEST(COALESCE(inicio, 0), 0);
  codigo numeric;
BEGIN
  -- Codes made only of digits are read whole as numeric, an EAN-13 used as a code included; anything else
  -- ("AB12", "1e3", "-3") takes no part.
  FOR codigo IN
    SELECT c.valor FROM (SELECT DISTINCT CASE WHEN trim(p.pro_codigo) ~ '^[0-9]+$' THEN trim(p.pro_codigo)::numeric END
                                         AS valor FROM produto p) c
     WHERE c.valor > proximo
     ORDER BY c.valor
  LOOP
    IF codigo - proximo > 1 THEN
      RETURN proximo + 1;
    END IF;
    proximo := codigo;
  END LOOP;
  RETURN proximo + 1;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_lista
CREATE OR REPLACE FUNCTION fn_lista(pid_empresa integer = 0, pid_pessoa integer = 0, pid_produto integer = 0,
                                    pid_pessoa_vendedor integer = 0, pqtd_lista_por_produto integer = 0)
RETURNS TABLE (id_lista integer, id_lista_produto integer, lis_pro_preco numeric, lis_pro_preco_prazo numeric,
               lis_pro_preco_minimo numeric, ordem integer) AS
$body$
BEGIN
  IF $1 IS NULL OR $2 IS NULL OR $3 IS NULL OR $4 IS NULL OR $5 IS NULL THEN
    RAISE EXCEPTION 'fn_lista: argumento nulo' USING ERRCODE = 'null_value_not_allowed';
  END IF;
  -- One query over lists, rows and rules: the rule kinds combine with AND, the rows of one kind with OR; a list
  -- without rows of a kind passes that kind. Equal orders fall back to the lower list id, then the lower row id.
  RETURN QUERY
  SELECT a.lista, a.linha, a.preco, a.prazo, a.minimo, a.ord
    FROM (SELECT l.id AS lista, lp.id AS linha, lp.lis_pro_preco AS preco, lp.lis_pro_preco_prazo AS prazo,
                 lp.lis_pro_preco_minimo AS minimo, l.lis_ordem AS ord, lp.id_produto AS produto,
                 row_number() OVER (PARTITION BY lp.id_produto ORDER BY l.lis_ordem, l.id, lp.id) AS pos
            FROM lista l
            JOIN lista_produto lp ON lp.id_lista = l.id
           WHERE l.lis_ativo
             AND ($1 = 0 OR l.id_empresa = $1)
             -- The product as a range, so that the cached plan of a call for one product reads its rows by the
             -- index (an OR with "$3 = 0" would scan every row at each call); 0 covers every product.
             AND lp.id_produto BETWEEN CASE WHEN $3 = 0 THEN -2147483648 ELSE $3 END
                                   AND CASE WHEN $3 = 0 THEN 2147483647 ELSE $3 END
             -- An end date without a start date is valid up to that day.
             AND (l.lis_data_final IS NULL
                  OR (CURRENT_DATE <= l.lis_data_final AND COALESCE(l.lis_data_inicial, CURRENT_DATE) <= CURRENT_DATE))
             AND (NOT EXISTS (SELECT 1 FROM lista_regra r WHERE r.id_lista = l.id AND r.id_cliente > 0)
                  OR EXISTS (SELECT 1 FROM lista_regra r WHERE r.id_lista = l.id AND r.id_cliente = $2))
             AND (NOT EXISTS (SELECT 1 FROM lista_regra r WHERE r.id_lista = l.id AND r.id_ti_regiao > 0)
                  OR EXISTS (SELECT 1 FROM lista_regra r JOIN pessoa_regiao x ON x.id_ti_regiao = r.id_ti_regiao
                              WHERE r.id_lista = l.id AND x.id_pessoa = $2))
             AND (NOT EXISTS (SELECT 1 FROM lista_regra r WHERE r.id_lista = l.id AND r.id_ti_segmento > 0)
                  OR EXISTS (SELECT 1 FROM lista_regra r JOIN pessoa_segmento x ON x.id_ti_segmento = r.id_ti_segmento
                              WHERE r.id_lista = l.id AND x.id_pessoa = $2))
             AND (NOT EXISTS (SELECT 1 FROM lista_regra r WHERE r.id_lista = l.id AND r.id_pessoa_vendedor > 0)
                  OR EXISTS (SELECT 1 FROM lista_regra r WHERE r.id_lista = l.id AND r.id_pessoa_vendedor = $4))) a
   WHERE $5 = 0 OR a.pos = 1
   ORDER BY a.produto, a.pos;
END;
$body$
LANGUAGE plpgsql VOLATILE CALLED ON NULL INPUT SECURITY INVOKER COST 100 ROWS 1000;

--@ function delete_cascade
CREATE OR REPLACE FUNCTION delete_cascade(p_schema varchar, p_table varchar, p_key varchar,
                                          p_recursion varchar[] = NULL) RETURNS integer AS
$body$
DECLARE
  tabela oid;
  chave name;
  fk record;
  valor text;
  passo varchar;
  recnum integer := 0;
  n integer;
BEGIN
  -- The foreign keys come from pg_catalog, which every role may read; the information schema shows a role only
  -- the constraints of the tables it owns. Names enter the statements as identifiers, the key as a literal.
  SELECT c.oid INTO tabela FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
   WHERE s.nspname = p_schema AND c.relname = p_table;
  IF tabela IS NULL THEN
    RETURN 0;
  END IF;
  SELECT a.attname INTO chave FROM pg_constraint k
    JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
   WHERE k.conrelid = tabela AND k.contype = 'p'
   ORDER BY k.oid LIMIT 1;
  IF chave IS NULL THEN
    RETURN 0;
  END IF;

  FOR fk IN
    SELECT s.nspname AS esquema, c.relname AS tabela, a.attname AS coluna,
           (SELECT pa.attname FROM pg_constraint pk
              JOIN pg_attribute pa ON pa.attrelid = pk.conrelid AND pa.attnum = pk.conkey[1]
             WHERE pk.conrelid = k.conrelid AND pk.contype = 'p' AND array_length(pk.conkey, 1) = 1) AS chave
      FROM pg_constraint k
      JOIN pg_class c ON c.oid = k.conrelid
      JOIN pg_namespace s ON s.oid = c.relnamespace
      JOIN pg_attribute a ON a.attrelid = k.conrelid
                         AND a.attnum = k.conkey[array_position(k.confkey, (SELECT x.attnum FROM pg_attribute x
                                                                            WHERE x.attrelid = tabela
                                                                              AND x.attname = chave))]
     WHERE k.contype = 'f' AND k.confrelid = tabela
     ORDER BY s.nspname, c.relname, a.attname
  LOOP
    IF fk.chave IS NULL THEN
      -- A referencing table without a one-column key (produto_servico_agenda is keyed by its two links): its
      -- rows are deleted by the referencing column itself.
      EXECUTE format('DELETE FROM %I.%I WHERE %I = %L', fk.esquema, fk.tabela, fk.coluna, p_key);
      GET DIAGNOSTICS n = ROW_COUNT;
      recnum := recnum + n;
      CONTINUE;
    END IF;
    FOR valor IN EXECUTE format('SELECT %I::text FROM %I.%I WHERE %I = %L FOR UPDATE', fk.chave, fk.esquema,
                                fk.tabela, fk.coluna, p_key)
    LOOP
      -- One step of the path: a cycle comes back to a step already on it and stops there.
      passo := fk.esquema || '.' || fk.tabela || '.' || fk.coluna || '=' || valor;
      IF passo = ANY (COALESCE(p_recursion, '{}'::varchar[])) THEN
        CONTINUE;
      END IF;
      recnum := recnum + delete_cascade(fk.esquema::varchar, fk.tabela::varchar, valor::varchar,
                                        array_append(p_recursion, passo));
    END LOOP;
  END LOOP;

  BEGIN
    EXECUTE format('DELETE FROM %I.%I WHERE %I = %L', p_schema, p_table, chave, p_key);
    GET DIAGNOSTICS n = ROW_COUNT;
    recnum := recnum + n;
  EXCEPTION WHEN OTHERS THEN
    recnum := 0;
  END;
  RETURN recnum;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_produto_estoque_fiscal
CREATE OR REPLACE FUNCTION fn_produto_estoque_fiscal(produto_id integer) RETURNS numeric AS
$body$
BEGIN
  IF EXISTS (SELECT 1 FROM produto p WHERE p.id = $1 AND p.pro_servico) THEN
    RETURN 0;
  END IF;
  RETURN (SELECT COALESCE(sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                   ELSE -m.pro_mov_quantidade END), 0)
            FROM produto_movimento m WHERE m.id_produto = $1 AND m.pro_mov_movimentacao = 'F');
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_produto_estoque_fiscal_det_prod
CREATE OR REPLACE FUNCTION fn_produto_estoque_fiscal_det_prod(produto_id integer) RETURNS numeric(15,4) AS
$body$
BEGIN
  -- Authorised entry NF-e minus authorised exit NF-e; a cancelled NF-e moves nothing.
  RETURN (SELECT COALESCE(sum(CASE WHEN i.tpnf = 0 THEN p.qcom ELSE -p.qcom END), 0)
            FROM nfe_det_prod p
            JOIN nfe_det d ON d.id = p.id_nfe_det
            JOIN nfe n ON n.id = d.id_nfe
            JOIN nfe_ide i ON i.id_nfe = n.id
           WHERE p.id_produto = $1 AND n.id_status = @stnAprovada@);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_pro_movimento_fiscal
CREATE OR REPLACE FUNCTION fn_pro_movimento_fiscal(id_tabela_nfe integer = 0) RETURNS text AS
$body$
DECLARE
  nota record;
  item record;
  tipo varchar(1);
  quando timestamp;
  documento_item integer;
  lugar integer;
  lote integer;
BEGIN
  -- Only NF-e of an exit operation of fiscal stock, authorised or cancelled, whose authorisation receipt time
  -- has been stored; of several receipts the latest gives the time.
  SELECT n.id, n.id_status, n.id_empresa, i.tpnf, a.nfe_aut_proc_dhrecbto AS recebimento INTO nota
    FROM nfe n
    JOIN operacao o ON o.id = n.id_operacao
    JOIN status s ON s.id = n.id_status
    JOIN nfe_ide i ON i.id_nfe = n.id
    JOIN nfe_autorizacao a ON a.id_nfe = n.id
   WHERE n.id = $1 AND o.ope_tipo_movimento = 'S' AND o.ope_movimentacao = 'F' AND n.id_status IN (@stnAprovada@, @stnCancelada@)
     AND a.nfe_aut_proc_dhrecbto IS NOT NULL
   ORDER BY a.nfe_aut_proc_dhrecbto DESC, a.id DESC
   LIMIT 1;
  IF NOT FOUND THEN
    RETURN '';
  END IF;

  IF nota.id_status = @stnAprovada@ THEN
    tipo := CASE WHEN nota.tpnf = 0 THEN 'E' ELSE 'S' END;
    quando := nota.recebimento;
  ELSE
    -- A cancellation without its receipt time yet is stamped now, so that dated statements see it.
    tipo := CASE WHEN nota.tpnf = 0 THEN 'S' ELSE 'E' END;
    quando := COALESCE((SELECT c.nfe_can_proc_dhrecbto FROM nfe_cancelamento c
                         WHERE c.id_nfe = nota.id AND c.nfe_can_proc_dhrecbto IS NOT NULL
                         ORDER BY c.nfe_can_proc_dhrecbto DESC LIMIT 1), LOCALTIMESTAMP);
  END IF;
  -- The NF-e items name no place or batch: the company's default place and the product's first batch.
  SELECT min(l.id) INTO lugar FROM local_produto l WHERE l.id_empresa = nota.id_empresa;

  FOR item IN
    SELECT p.id, p.id_produto, p.qtrib
      FROM nfe_det_prod p JOIN nfe_det d ON d.id = p.id_nfe_det
     WHERE d.id_nfe = nota.id AND p.id_produto IS NOT NULL
     ORDER BY p.id
  LOOP
    SELECT min(dp.id) INTO documento_item
      FROM documento_produto dp JOIN liga_documento_nfe g ON g.id_documento = dp.id_documento
     WHERE g.id_nfe = nota.id AND dp.id_produto = item.id_produto;
    IF documento_item IS NULL THEN
      CONTINUE;
    END IF;
    IF EXISTS (SELECT 1 FROM produto_movimento m
                 JOIN documento_produto dp ON dp.id = m.id_documento_produto
                 JOIN liga_documento_nfe g ON g.id_documento = dp.id_documento
                WHERE m.id_nfe_det_prod = item.id AND m.pro_mov_movimentacao = 'F'
                  AND dp.id_produto = item.id_produto AND g.id_nfe = nota.id) THEN
      CONTINUE;
    END IF;
    SELECT min(b.id) INTO lote FROM produto_lote b WHERE b.id_produto = item.id_produto;
    IF lugar IS NULL OR lote IS NULL THEN
      -- The status change must stand: the item waits for a later status update once the place or batch exists.
      RAISE WARNING 'NF-e %: item % sem local de estoque ou lote; movimento fiscal não lançado', nota.id, item.id;
      CONTINUE;
    END IF;
    INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, id_nfe_det_prod,
                                   id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade,
                                   pro_mov_data_hora, pro_mov_movimentacao, pro_mov_cancelado)
    VALUES (gera_id('seq_produto_movimento_id'), item.id_produto, lote, lugar, item.id, documento_item, tipo,
            item.qtrib, quando, 'F', nota.id_status = @stnCancelada@);
  END LOOP;
  RETURN '';
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_pro_movimento_fiscal_nfe
CREATE OR REPLACE FUNCTION fn_pro_movimento_fiscal_nfe() RETURNS trigger AS
$body$
BEGIN
  -- The status comes from the tax authority and must be kept whatever happens to the posting.
  BEGIN
    PERFORM fn_pro_movimento_fiscal(OLD.id);
  EXCEPTION WHEN OTHERS THEN
    RAISE WARNING 'NF-e %: movimento fiscal não lançado: %', OLD.id, SQLERRM;
  END;
  RETURN NULL;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_movimento_fiscal
CREATE OR REPLACE FUNCTION fn_movimento_fiscal(dt1 date, dt2 date)
RETURNS TABLE (entrada_saida varchar, numero varchar, serie varchar, chave varchar, natureza varchar,
               razao_emitente varchar, cnpj_emitente varchar, ie_emitente varchar, razao_destinatario varchar,
               cnpj_destinatario varchar, endereco_destinatario varchar, cidade_destinatario varchar,
               estado_destinatario varchar, cep_destinatario varchar, fone_destinatario varchar, data_emissao date,
               data_entrada_saida timestamp, codigo_produto varchar, descricao_produto varchar, ncm varchar,
               cfop varchar, unidade varchar, quantidade numeric, valor_unitario numeric, valor_total numeric,
               dados_adicionais varchar) AS
$body$
BEGIN
  -- Only authorised documents: a cancelled, rejected or denied NF-e moved no goods for the ministry.
  RETURN QUERY
  SELECT (CASE WHEN i.tpnf = 0 THEN 'ENTRADA' ELSE 'SAIDA' END)::varchar, i.nnf::varchar, i.serie::varchar,
         n.id_chave::varchar, i.natop::varchar, e.xnome::varchar, e.cnpj::varchar, e.ie::varchar, t.xnome::varchar,
         t.cnpj::varchar, t.xlgr::varchar, t.xmun::varchar, t.uf::varchar, t.cep::varchar, t.fone::varchar, i.demi,
         i.dsaient::timestamp, p.cprod::varchar, p.xprod::varchar, lpad(nc.id::text, 8, '0')::varchar,
         p.cfop::varchar, u.uni_sigla::varchar, COALESCE(p.qcom, 0), COALESCE(p.vuncom, 0), COALESCE(p.vprod, 0),
         d.infadprod::varchar
    FROM nfe n
    JOIN nfe_ide i ON i.id_nfe = n.id
    JOIN nfe_emit e ON e.id_nfe = n.id
    JOIN nfe_dest t ON t.id_nfe = n.id
    JOIN nfe_det d ON d.id_nfe = n.id
    JOIN nfe_det_prod p ON p.id_nfe_det = d.id
    JOIN produto pr ON pr.id = p.id_produto
    JOIN ncm nc ON nc.id = pr.id_ncm
    JOIN unidade_medida u ON u.id = pr.id_unidade_medida
   WHERE i.demi BETWEEN $1 AND $2 AND n.id_status = @stnAprovada@
   ORDER BY i.tpnf, i.demi, n.id, d.nitem;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_produto_estoque_fisico_compativel
CREATE OR REPLACE FUNCTION fn_produto_estoque_fisico_compativel(produto_id integer, produto_compatibilidade varchar)
RETURNS numeric AS
$body$
BEGIN
  IF trim(COALESCE($2, '')) = '' THEN
    RETURN 0;
  END IF;
  RETURN (SELECT COALESCE(sum(fn_produto_estoque_fisico(p.id)), 0)
            FROM produto p WHERE p.id <> $1 AND p.pro_compatibilidade = $2);
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ view vw_busca_produto
CREATE OR REPLACE VIEW vw_busca_produto AS
SELECT p.id, p.pro_codigo, p.pro_descricao, p.pro_cean, p.pro_codigo_fabricante, u.uni_sigla, m.mar_descricao,
       p.id_ncm AS ncm, l.id AS lista, p.pro_custo_final, lp.lis_pro_preco_minimo, lp.lis_pro_preco,
       lp.lis_pro_preco_prazo, fn_produto_estoque_fisico(p.id) AS saldo_fisico
  FROM produto p
  JOIN lista_produto lp ON lp.id_produto = p.id
  JOIN lista l ON l.id = lp.id_lista AND l.lis_principal = true AND l.id_empresa = 1
  LEFT JOIN unidade_medida u ON u.id = p.id_unidade_medida
  LEFT JOIN marca m ON m.id = p.id_marca
 ORDER BY p.pro_descricao;

--@ view vw_saldo_produto_fisico
CREATE OR REPLACE VIEW vw_saldo_produto_fisico AS
SELECT p.id,
       COALESCE(fn_ultimo_saldo_recontagem_fisico(p.id), 0) + COALESCE(fn_saldo_entrada_depois_recontagem_fisico(p.id), 0)
       - COALESCE(fn_saldo_saida_cancelada_depois_recontagem_fisico(p.id), 0)
       - COALESCE(fn_saldo_saida_depois_recontagem_fisico(p.id), 0)
       + COALESCE(fn_saldo_entrada_cancelada_depois_recontagem_fisico(p.id), 0) AS saldo_fisico
  FROM produto p;

--@ view vw_saldo_produto_lote_fisico
CREATE OR REPLACE VIEW vw_saldo_produto_lote_fisico AS
SELECT b.id, b.id_produto, m.id_local,
       COALESCE(fn_ultimo_saldo_recontagem_fisico_lote(b.id_produto, m.id_local, b.id), 0)
       + COALESCE(fn_saldo_entrada_depois_recontagem_fisico_lote(b.id_produto, m.id_local, b.id), 0)
       - COALESCE(fn_saldo_saida_cancelada_depois_recontagem_fisico_lote(b.id_produto, m.id_local, b.id), 0)
       - COALESCE(fn_saldo_saida_depois_recontagem_fisico_lote(b.id_produto, m.id_local, b.id), 0)
       + COALESCE(fn_saldo_entrada_cancela_depois_recontagem_fisico_lote(b.id_produto, m.id_local, b.id), 0)
       AS saldo_fisico
  FROM produto_lote b
  JOIN (SELECT DISTINCT x.id_produto_lote, x.id_local_produto AS id_local FROM produto_movimento x) m
    ON m.id_produto_lote = b.id
 WHERE b.pro_lot_ativo = true
 ORDER BY b.id, m.id_local;

--@ view vw_busca_produto_lote
CREATE OR REPLACE VIEW vw_busca_produto_lote AS
SELECT b.id, b.id_produto, b.pro_lot_cfop, b.pro_lot_partida, b.pro_lot_lote, b.pro_lot_validade,
       b.pro_lot_fabricante, b.pro_lot_data_fabricacao, l.id AS id_local, l.id_empresa, l.loc_pro_nome_local,
       e.emp_nome,
       COALESCE(fn_ultimo_saldo_recontagem_fisico_lote(b.id_produto, l.id, b.id), 0)
       + COALESCE(fn_saldo_entrada_depois_recontagem_fisico_lote(b.id_produto, l.id, b.id), 0)
       - COALESCE(fn_saldo_saida_cancelada_depois_recontagem_fisico_lote(b.id_produto, l.id, b.id), 0)
       - COALESCE(fn_saldo_saida_depois_recontagem_fisico_lote(b.id_produto, l.id, b.id), 0)
       + COALESCE(fn_saldo_entrada_cancela_depois_recontagem_fisico_lote(b.id_produto, l.id, b.id), 0)
       AS saldo_fisico
  FROM produto_lote b
  -- A batch that never moved shows at the default place of company 1.
  CROSS JOIN LATERAL (SELECT DISTINCT x.id_local_produto AS id_local FROM produto_movimento x
                       WHERE x.id_produto_lote = b.id AND x.id_produto = b.id_produto
                      UNION ALL
                      SELECT min(y.id) FROM local_produto y
                       WHERE y.id_empresa = 1 AND NOT EXISTS (SELECT 1 FROM produto_movimento z
                                                              WHERE z.id_produto_lote = b.id
                                                                AND z.id_produto = b.id_produto)) s
  JOIN local_produto l ON l.id = s.id_local
  LEFT JOIN empresa e ON e.id = l.id_empresa
 WHERE b.pro_lot_ativo = true
 ORDER BY b.id, l.id;

--@ view vw_saldo_produto_fiscal
CREATE OR REPLACE VIEW vw_saldo_produto_fiscal AS
SELECT p.id, COALESCE(r.quantidade, 0) + COALESCE(d.saldo, 0) AS saldo_fiscal
  FROM produto p
  -- The latest fiscal recount movement of the product: its time T and, when above 0, the quantity counted.
  LEFT JOIN LATERAL (SELECT m.pro_mov_data_hora AS quando,
                            GREATEST(COALESCE(c.pro_rec_quantidade_recontada, 0), 0) AS quantidade
                       FROM produto_movimento m JOIN produto_recontagem c ON c.id = m.id_produto_recontagem
                      WHERE m.id_produto = p.id AND m.pro_mov_movimentacao = 'F' AND NOT m.pro_mov_cancelado
                      ORDER BY m.pro_mov_data_hora DESC NULLS LAST, m.id DESC LIMIT 1) r ON true
  LEFT JOIN LATERAL (SELECT sum(CASE WHEN m.pro_mov_tipo_movimento = 'E' THEN m.pro_mov_quantidade
                                     ELSE -m.pro_mov_quantidade END) AS saldo
                       FROM produto_movimento m
                       JOIN documento_produto dp ON dp.id = m.id_documento_produto
                       JOIN documento d ON d.id = dp.id_documento JOIN operacao o ON o.id = d.id_operacao
                      WHERE m.id_produto = p.id AND m.pro_mov_movimentacao = 'F' AND NOT m.pro_mov_cancelado
                        AND m.pro_mov_data_hora > COALESCE(r.quando, '1899-12-30 00:00:00')) d ON true;

--@ trigger produto_tr_ai
CREATE TRIGGER produto_tr_ai AFTER INSERT ON public.produto FOR EACH ROW EXECUTE PROCEDURE produto_fn_ai();

--@ trigger nfe_tr_movimento_estoque_fiscal
CREATE TRIGGER nfe_tr_movimento_estoque_fiscal AFTER UPDATE OF id_status ON public.nfe FOR EACH ROW
EXECUTE PROCEDURE fn_pro_movimento_fiscal_nfe();
