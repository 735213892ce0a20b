-- Sales: the stock reversal of a cancelled document and the customer credit history with its closing balance.

--@ function fn_can_estoque
CREATE OR REPLACE FUNCTION fn_can_estoque(id_doc integer, fisico boolean = false, fiscal boolean = false,
                                          entrada boolean = false)
RETURNS void AS
$body$
DECLARE
  r record;
  origem varchar(1) := CASE WHEN entrada THEN 'E' ELSE 'S' END;
  estorno varchar(1) := CASE WHEN entrada THEN 'S' ELSE 'E' END;
BEGIN
  -- Each item is reversed where it actually moved: one row per product, lot, place and kind, of what those
  -- movements took less what earlier reversals already gave back. An item that left 2 units from one place and
  -- 3 from another gets 2 and 3 back there, and a second call finds nothing left to reverse.
  FOR r IN
    SELECT dp.id AS id_item, m.id_produto, m.id_produto_lote, m.id_local_produto, m.pro_mov_movimentacao AS tipo,
           sum(CASE WHEN m.pro_mov_tipo_movimento = origem AND NOT m.pro_mov_cancelado THEN m.pro_mov_quantidade
                    WHEN m.pro_mov_tipo_movimento = estorno AND m.pro_mov_cancelado THEN -m.pro_mov_quantidade
                    ELSE 0 END) AS quantidade
      FROM documento_produto dp
      JOIN produto_movimento m ON m.id_documento_produto = dp.id
     WHERE dp.id_documento = id_doc
       AND ((fisico AND m.pro_mov_movimentacao = 'E') OR (fiscal AND m.pro_mov_movimentacao = 'F'))
     GROUP BY dp.id, m.id_produto, m.id_produto_lote, m.id_local_produto, m.pro_mov_movimentacao
     ORDER BY m.pro_mov_movimentacao, dp.id, m.id_local_produto, m.id_produto_lote
  LOOP
    UPDATE documento SET doc_cancelado = true, doc_cancelado_data = CURRENT_DATE
     WHERE id = id_doc AND NOT (doc_cancelado AND doc_cancelado_data IS NOT NULL);
    IF r.quantidade > 0 THEN
      INSERT INTO produto_movimento (id, id_produto, id_produto_lote, id_local_produto, id_produto_recontagem,
                                     id_documento_produto, pro_mov_tipo_movimento, pro_mov_quantidade,
                                     pro_mov_data_hora, pro_mov_movimentacao, pro_mov_cancelado)
      VALUES (gera_id('seq_produto_movimento_id'), r.id_produto, r.id_produto_lote, r.id_local_produto, NULL,
              r.id_item, estorno, r.quantidade, CURRENT_TIMESTAMP, r.tipo, true);
    END IF;
  END LOOP;
END;
$body$
LANGUAGE plpgsql VOLATILE CALLED ON NULL INPUT SECURITY INVOKER COST 100;

--@ function fn_saldo_estorno_romaneio
CREATE OR REPLACE FUNCTION fn_saldo_estorno_romaneio(id_pessoa integer = 0, id_empresa integer = 0)
RETURNS TABLE (empresa varchar, emissao date, numero varchar, pes_nome varchar, credito_debito varchar,
               valor numeric, atendente varchar, id_documento integer, id_documento_referenciado integer,
               id_receber_aplicado integer) AS
$body$
DECLARE
  p integer;
  pessoa_filtro integer := COALESCE(fn_saldo_estorno_romaneio.id_pessoa, 0);
  empresa_filtro integer := COALESCE(fn_saldo_estorno_romaneio.id_empresa, 0);
BEGIN
  -- The persons come from every company's live movements, so a person whose movements all belong to other
  -- companies still closes with a "SALDO FINAL" row, without value.
  FOR p IN
    SELECT DISTINCT c.id_pessoa FROM pessoa_credito c
     WHERE c.pes_cre_cancelado_data IS NULL AND (pessoa_filtro <= 0 OR c.id_pessoa = pessoa_filtro)
     ORDER BY c.id_pessoa
  LOOP
    -- One row per movement: a document attended by two sellers names both on the movement's row instead of
    -- listing it twice, so the rows add up to the balance and each movement counts once in it.
    RETURN QUERY
      WITH mov AS (
        SELECT c.id, c.pes_cre_data::date AS dia, c.pes_cre_tipo, c.pes_cre_valor, c.id_documento,
               c.id_documento_referenciado, c.id_receber_aplicado, e.emp_nome, d.doc_numero, pe.pes_nome AS nome,
               (SELECT string_agg(DISTINCT v.pes_nome, ', ')
                  FROM documento_atendimento a JOIN pessoa v ON v.id = a.id_pessoa_atendimento
                 WHERE a.id_documento = c.id_documento) AS vendedores
          FROM pessoa_credito c
          LEFT JOIN pessoa pe ON pe.id = c.id_pessoa
          LEFT JOIN documento d ON d.id = c.id_documento
          LEFT JOIN empresa e ON e.id = d.id_empresa
         WHERE c.id_pessoa = p AND c.id > 0 AND c.pes_cre_cancelado_data IS NULL
           AND (empresa_filtro <= 0 OR c.id_empresa = empresa_filtro))
      SELECT x.empresa, x.emissao, x.numero, x.pes_nome, x.credito_debito, x.valor, x.atendente, x.id_documento,
             x.id_documento_referenciado, x.id_receber_aplicado
        FROM (SELECT m.emp_nome::varchar AS empresa, m.dia AS emissao, m.doc_numero::varchar AS numero,
                     m.nome::varchar AS pes_nome,
                     (CASE WHEN m.pes_cre_tipo = 'C' THEN 'CREDITO' ELSE 'DEBITO' END)::varchar AS credito_debito,
                     round(m.pes_cre_valor, 2)::numeric AS valor, m.vendedores::varchar AS atendente,
                     m.id_documento, m.id_documento_referenciado, m.id_receber_aplicado, 0 AS grupo, m.id AS ordem
                FROM mov m
              UNION ALL
              SELECT 'SALDO FINAL'::varchar, NULL::date, NULL::varchar, NULL::varchar, NULL::varchar,
                     (SELECT sum(CASE WHEN m.pes_cre_tipo = 'C' THEN m.pes_cre_valor ELSE -m.pes_cre_valor END)
                        FROM mov m)::numeric,
                     NULL::varchar, NULL::integer, NULL::integer, NULL::integer, 1, 0) x
       ORDER BY x.grupo, x.emissao, x.ordem;
  END LOOP;
END;
$body$
LANGUAGE plpgsql VOLATILE ROWS 1000;
