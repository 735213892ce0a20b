-- Finance, titles side: the title listing with amounts paid and states, the open titles with late interest for
-- settlement and at a future date, and the cancellation of a document's finance with its reversal rows.
-- Amount paid is capital paid plus capital discount over the live settlements (no exclusion date); late interest
-- is simple interest at the monthly rate divided by 30 per day and is never rounded here: callers round.

--@ function fn_financeiro
CREATE OR REPLACE FUNCTION fn_financeiro(p_tipo varchar, filtros varchar, p_juros numeric,
                                         p_data_pagamento_inicio date = NULL, p_data_pagamento_final date = NULL)
RETURNS TABLE (id integer, id_empresa integer, id_pessoa integer, id_regra_contabil integer, id_boleto integer,
               id_cheque integer, id_documento_parcela integer, id_extrato_origem integer, id_tipo_pagamento integer,
               rec_numero text, rec_emissao date, rec_valor numeric, rec_vencimento date, rec_observacao text,
               rec_exclusao date, rec_inativo boolean, tipo text, valor_pago numeric, rec_apl_data_quitacao date,
               rec_apl_data_exclusao date, emp_nome text, pes_nome text, id_documento integer, nfe_numero text,
               desconto numeric, rel_juros numeric, rel_valor_total numeric, status integer,
               boleto_nossonumero text, boleto_remessa text, pes_fantasia text, pes_vendedor_sistema text,
               vendedor text, rec_seq_parcela integer) AS
$body$
DECLARE
  -- The caller's condition, without its leading WHERE, kept in parentheses so that the payment-date condition
  -- joined to it cannot change its precedence.
  condicao text := NULLIF(btrim(regexp_replace(COALESCE(filtros, ''), '^\s*where\s', '', 'i')), '');
  onde text;
  vendedores text;
  agrupa text;
  vendedor text;
  um text;
BEGIN
  IF p_tipo = 'R' THEN
    onde := 'WHERE ' || COALESCE('(' || condicao || ')', 'true');
    -- A payment-date end takes in that whole day: settlements are stamped with the time of the payment.
    IF p_data_pagamento_inicio IS NOT NULL OR p_data_pagamento_final IS NOT NULL THEN
      onde := onde || ' AND EXISTS (SELECT 1 FROM receber_aplicado ra WHERE ra.id_receber = REC.id'
                   || ' AND ra.rec_apl_data_exclusao IS NULL'
                   || ' AND ($2 IS NULL OR ra.rec_apl_data_quitacao >= $2)'
                   || ' AND ($3 IS NULL OR ra.rec_apl_data_quitacao < $3 + 1))';
    END IF;
    -- One row per title: the sellers of its sale are listed together, so no footer counts a title twice. They are
    -- joined to the titles, and the titles' rows grouped, only when the caller's condition names them (dcte, peve);
    -- otherwise every other join gives a title one row and the sellers are read per title apart.
    IF condicao ~* '\m(dcte|peve)\.' THEN
      vendedores := 'LEFT JOIN documento_atendimento dcte ON dcte.id_documento = docp.id_documento
           LEFT JOIN pessoa peve ON peve.id = dcte.id_pessoa_atendimento';
      agrupa := ' GROUP BY REC.id, PAGO.pago';
      vendedor := 'string_agg(DISTINCT peve.pes_nome, '', '')::text';
      um := 'min';
    ELSE
      -- Each seller''s name looked up by its key: a join there is planned as a merge over every person.
      vendedores := 'LEFT JOIN LATERAL (
                SELECT string_agg(DISTINCT (SELECT peve.pes_nome FROM pessoa peve
                                             WHERE peve.id = dcte.id_pessoa_atendimento), '', '')::text AS vendedor
                  FROM documento_atendimento dcte
                 WHERE dcte.id_documento = docp.id_documento) VEND ON true';
      agrupa := '';
      vendedor := 'VEND.vendedor';
      um := '';
    END IF;
    RETURN QUERY EXECUTE
      'WITH v AS (
         SELECT REC.*, ' || um || '(EMP.emp_nome)::text AS emp_nome, ' || um || '(PES.pes_nome)::text AS pes_nome,
                ' || um || '(PES.pes_fantasia)::text AS pes_fantasia,
                ' || um || '(pesv.pes_nome)::text AS pes_vendedor_sistema, ' || vendedor || ' AS vendedor,
                ' || um || '(docp.id_documento) AS id_documento, PAGO.pago
           FROM receber REC
          -- The amount paid read once per title, for the caller''s condition (PAGO.pago) and for the columns.
          CROSS JOIN LATERAL (
                SELECT COALESCE(sum(a.rec_apl_valor_capital_pago), 0) + COALESCE(sum(a.rec_apl_valor_desconto_cap), 0)
                         AS pago
                  FROM receber_aplicado a
                 WHERE a.id_receber = REC.id AND a.rec_apl_data_exclusao IS NULL) PAGO
           JOIN pessoa PES ON PES.id = REC.id_pessoa
           LEFT JOIN pessoa pesv ON pesv.id = PES.pes_vendedor_sistema
           JOIN empresa EMP ON EMP.id = REC.id_empresa
           LEFT JOIN documento_parcela docp ON docp.id = REC.id_documento_parcela
           ' || vendedores || ' '
      || onde || agrupa || '
       )
       SELECT v.id, v.id_empresa, v.id_pessoa, v.id_regra_contabil, v.id_boleto, NULL::integer,
              v.id_documento_parcela, v.id_extrato_origem, v.id_tipo_pagamento, v.rec_numero::text, v.rec_emissao,
              v.rec_valor, v.rec_vencimento, v.rec_observacao::text, v.rec_exclusao::date, v.rec_inativo,
              CASE WHEN v.rec_inativo THEN ''Inativa'' WHEN v.rec_exclusao IS NOT NULL THEN ''Cancelada''
                   WHEN v.pago >= COALESCE(v.rec_valor, 0) THEN ''Quitada'' WHEN v.pago = 0 THEN ''Aberta''
                   ELSE ''Parcial'' END,
              v.pago, NULL::date, NULL::date, v.emp_nome, v.pes_nome, v.id_documento,
              (SELECT string_agg(i.nnf::text || ''('' || left(s.status_descricao, 1) || '')'', '','' ORDER BY i.nnf)
                 FROM liga_documento_nfe l JOIN nfe n ON n.id = l.id_nfe JOIN nfe_ide i ON i.id_nfe = n.id
                 JOIN status s ON s.id = n.id_status
                WHERE l.id_documento = v.id_documento),
              NULL::numeric, j.juros, j.total,
              CASE WHEN v.rec_inativo THEN 5 WHEN v.rec_exclusao IS NOT NULL THEN 4
                   WHEN v.pago >= COALESCE(v.rec_valor, 0) THEN 1 WHEN v.pago = 0 THEN 3 ELSE 2 END,
              b.bol_nosso_numero::text, b.bol_numero_remessa::text, v.pes_fantasia, v.pes_vendedor_sistema,
              v.vendedor, v.rec_seq_parcela
         FROM v
         LEFT JOIN boleto b ON b.id = v.id_boleto
         CROSS JOIN LATERAL (
           SELECT CASE WHEN v.pago < v.rec_valor AND v.rec_vencimento < current_date
                       THEN (v.rec_valor::float8 * ($1::float8 / 30) * (current_date - v.rec_vencimento) / 100)::numeric
                       ELSE 0 END AS juros) j0
         CROSS JOIN LATERAL (
           SELECT j0.juros,
                  CASE WHEN v.pago < v.rec_valor AND v.rec_vencimento < current_date
                       THEN (v.rec_valor - v.pago)::numeric + j0.juros ELSE 0 END AS total) j
        ORDER BY v.id'
      USING p_juros, p_data_pagamento_inicio, p_data_pagamento_final;
  ELSIF p_tipo = 'P' THEN
    onde := 'WHERE ' || COALESCE('(' || condicao || ')', 'true');
    -- A condition on REP filters the settlements before they are summed.
    RETURN QUERY EXECUTE
      'WITH v AS (
         SELECT REC.id, min(EMP.emp_nome)::text AS emp_nome, min(PES.pes_nome)::text AS pes_nome,
                min(docp.id_documento) AS id_documento,
                COALESCE(sum(REP.pag_apl_valor_capital_pago), 0) + COALESCE(sum(REP.pag_apl_valor_desconto_cap), 0)
                  AS pago
           FROM pagar REC
           JOIN pessoa PES ON PES.id = REC.id_pessoa
           JOIN empresa EMP ON EMP.id = REC.id_empresa
           LEFT JOIN pagar_aplicado REP ON REP.id_pagar = REC.id AND REP.pag_apl_data_exclusao IS NULL
           LEFT JOIN documento_parcela docp ON docp.id = REC.id_documento_parcela '
      || onde || '
          GROUP BY REC.id
       )
       SELECT g.id, g.id_empresa, g.id_pessoa, g.id_regra_contabil, NULL::integer, NULL::integer,
              g.id_documento_parcela, g.id_extrato_origem, g.id_tipo_pagamento, g.pag_numero::text, g.pag_emissao,
              g.pag_valor, g.pag_vencimento, g.pag_observacao::text, g.pag_exclusao::date, g.pag_inativo,
              CASE WHEN g.pag_inativo THEN ''Inativa'' WHEN g.pag_exclusao IS NOT NULL THEN ''Cancelada''
                   WHEN v.pago = 0 THEN ''Aberta'' WHEN v.pago < g.pag_valor THEN ''Parcial''
                   ELSE ''Quitada'' END,
              v.pago, NULL::date, NULL::date, v.emp_nome, v.pes_nome, v.id_documento,
              (SELECT string_agg(i.nnf::text || ''('' || left(s.status_descricao, 1) || '')'', '','' ORDER BY i.nnf)
                 FROM liga_documento_nfe l JOIN nfe n ON n.id = l.id_nfe JOIN nfe_ide i ON i.id_nfe = n.id
                 JOIN status s ON s.id = n.id_status
                WHERE l.id_documento = v.id_documento),
              NULL::numeric, j.juros, j.total,
              CASE WHEN g.pag_inativo THEN 5 WHEN g.pag_exclusao IS NOT NULL THEN 4
                   WHEN v.pago = 0 THEN 3 WHEN v.pago < g.pag_valor THEN 2 ELSE 1 END,
              NULL::text, NULL::text, NULL::text, NULL::text, NULL::text, NULL::integer
         FROM v
         JOIN pagar g ON g.id = v.id
         CROSS JOIN LATERAL (
           SELECT CASE WHEN v.pago < g.pag_valor AND g.pag_vencimento < current_date
                       THEN (g.pag_valor::float8 * ($1::float8 / 30) * (current_date - g.pag_vencimento) / 100)::numeric
                       ELSE 0 END AS juros) j0
         CROSS JOIN LATERAL (
           SELECT j0.juros,
                  CASE WHEN v.pago < g.pag_valor AND g.pag_vencimento < current_date
                       THEN (g.pag_valor - v.pago)::numeric + j0.juros ELSE 0 END AS total) j
        ORDER BY g.id'
      USING p_juros;
  END IF;
END;
$body$
LANGUAGE plpgsql STABLE;

--@ function fn_fin_quitacao
CREATE OR REPLACE FUNCTION fn_fin_quitacao(tipo varchar = NULL, p_juros double precision = NULL,
                                           p_carencia integer = NULL, p_id_empresa integer = 0,
                                           p_id_pessoa integer = 0)
RETURNS TABLE (id integer, numero varchar, emissao date, vencimento date, dias integer, valor numeric,
               juros numeric, desconto numeric, valor_total numeric, observacao text, id_pessoa integer,
               id_empresa integer, id_tipo_pagamento integer, id_regra_contabil integer, id_boleto integer,
               id_cheque integer, id_documento_parcela integer, id_extrato_origem integer, exclusao timestamp,
               emp_nome varchar, pes_nome varchar, bol_nosso_numero varchar, pes_fornecedor boolean,
               nfe_numero varchar, remessa varchar, vendedor varchar) AS
$body$
  -- A settlement whose discount was never written (a manual entry's) still counts its capital paid.
  -- Receivables are late once more than the grace days have passed, and then owe interest on the open capital
  -- for every day since the due date; payables owe it from the first day, on their full value. A null grace
  -- makes no receivable late, a null rate gives null interest. The seller is the first attendant of the sale,
  -- so a title is listed once and cannot be ticked twice. Company, person and payment type are looked up per
  -- title rather than joined: the open-capital filter hides the row count from the planner, which otherwise
  -- picks nested loops over every person.
  WITH r AS (
    SELECT t.id, t.rec_numero AS numero, t.rec_emissao AS emissao, t.rec_vencimento AS vencimento,
           (t.rec_vencimento - current_date) AS dias,
           t.rec_valor - COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + COALESCE(a.rec_apl_valor_desconto_cap, 0))
                                     FROM receber_aplicado a
                                    WHERE a.id_receber = t.id AND a.rec_apl_data_exclusao IS NULL), 0) AS valor,
           t.rec_valor AS valor_titulo, t.rec_observacao::text AS observacao, t.id_pessoa, t.id_empresa,
           t.id_tipo_pagamento, t.id_regra_contabil, t.id_boleto, t.id_cheque, t.id_documento_parcela,
           t.id_extrato_origem, (SELECT e.emp_nome FROM empresa e WHERE e.id = t.id_empresa) AS emp_nome,
           (SELECT p.pes_nome FROM pessoa p WHERE p.id = t.id_pessoa) AS pes_nome, b.bol_nosso_numero,
           (SELECT p.pes_fornecedor FROM pessoa p WHERE p.id = t.id_pessoa) AS pes_fornecedor,
           (SELECT string_agg(i.nnf::text || '(' || left(s.status_descricao, 1) || ')', ',' ORDER BY i.nnf)
              FROM liga_documento_nfe l JOIN nfe n ON n.id = l.id_nfe JOIN nfe_ide i ON i.id_nfe = n.id
              JOIN status s ON s.id = n.id_status
             WHERE l.id_documento = dp.id_documento)::varchar AS nfe_numero,
           b.bol_numero_remessa AS remessa, dp.id_documento
      FROM receber t
      LEFT JOIN boleto b ON b.id = t.id_boleto
      LEFT JOIN documento_parcela dp ON dp.id = t.id_documento_parcela
     WHERE fn_fin_quitacao.tipo = 'R' AND t.rec_exclusao IS NULL
       AND EXISTS (SELECT 1 FROM tipo_pagamento tp WHERE tp.id = t.id_tipo_pagamento) AND NOT COALESCE(t.rec_inativo, false)
       AND (COALESCE(p_id_empresa, 0) = 0 OR t.id_empresa = p_id_empresa)
       AND (COALESCE(p_id_pessoa, 0) = 0 OR t.id_pessoa = p_id_pessoa)
  ), g AS (
    SELECT t.id, t.pag_numero AS numero, t.pag_emissao AS emissao, t.pag_vencimento AS vencimento,
           (t.pag_vencimento - current_date) AS dias,
           t.pag_valor - COALESCE((SELECT sum(COALESCE(a.pag_apl_valor_capital_pago, 0) + COALESCE(a.pag_apl_valor_desconto_cap, 0))
                                     FROM pagar_aplicado a
                                    WHERE a.id_pagar = t.id AND a.pag_apl_data_exclusao IS NULL), 0) AS valor,
           t.pag_valor AS valor_titulo, t.pag_observacao::text AS observacao, t.id_pessoa, t.id_empresa,
           t.id_tipo_pagamento, t.id_regra_contabil, t.id_boleto, t.id_cheque, t.id_documento_parcela,
           t.id_extrato_origem, (SELECT e.emp_nome FROM empresa e WHERE e.id = t.id_empresa) AS emp_nome,
           (SELECT p.pes_nome FROM pessoa p WHERE p.id = t.id_pessoa) AS pes_nome, b.bol_nosso_numero,
           (SELECT p.pes_fornecedor FROM pessoa p WHERE p.id = t.id_pessoa) AS pes_fornecedor,
           NULL::varchar AS nfe_numero, NULL::varchar AS remessa, dp.id_documento
      FROM pagar t
      LEFT JOIN boleto b ON b.id = t.id_boleto
      LEFT JOIN documento_parcela dp ON dp.id = t.id_documento_parcela
     WHERE fn_fin_quitacao.tipo = 'P' AND t.pag_exclusao IS NULL
       AND EXISTS (SELECT 1 FROM tipo_pagamento tp WHERE tp.id = t.id_tipo_pagamento) AND NOT COALESCE(t.pag_inativo, false)
       AND (COALESCE(p_id_empresa, 0) = 0 OR t.id_empresa = p_id_empresa)
       AND (COALESCE(p_id_pessoa, 0) = 0 OR t.id_pessoa = p_id_pessoa)
  ), c AS (
    SELECT r.*, CASE WHEN r.dias + p_carencia < 0 THEN r.valor * (p_juros / 30 * (-r.dias) / 100)::numeric
                     ELSE 0 END AS juros
      FROM r
    UNION ALL
    SELECT g.*, CASE WHEN g.dias < 0 THEN g.valor_titulo * (p_juros / 30 * (-g.dias) / 100)::numeric
                     ELSE 0 END
      FROM g
  )
  SELECT c.id, c.numero, c.emissao, c.vencimento, c.dias, c.valor, c.juros, 0::numeric, c.juros + c.valor,
         c.observacao, c.id_pessoa, c.id_empresa, c.id_tipo_pagamento, c.id_regra_contabil, c.id_boleto,
         c.id_cheque, c.id_documento_parcela, c.id_extrato_origem, NULL::timestamp, c.emp_nome, c.pes_nome,
         c.bol_nosso_numero, c.pes_fornecedor, c.nfe_numero, c.remessa,
         (SELECT v.pes_nome FROM documento_atendimento da JOIN pessoa v ON v.id = da.id_pessoa_atendimento
           WHERE da.id_documento = c.id_documento ORDER BY da.id LIMIT 1)
    FROM c
   WHERE c.valor > 0;
$body$
LANGUAGE sql VOLATILE SECURITY INVOKER CALLED ON NULL INPUT ROWS 1000
-- The per-title settlement sums make the planner's cost estimate large enough to start JIT compilation, which
-- takes far longer than the listing itself.
SET jit = off;

--@ function fn_fin_juros_futuro
CREATE OR REPLACE FUNCTION fn_fin_juros_futuro(p_juros double precision = NULL, p_carencia integer = NULL,
                                               p_data date = current_date)
RETURNS TABLE (id integer, numero varchar, emissao date, vencimento date, dias integer, valor numeric,
               juros numeric, valor_total numeric, id_pessoa integer, id_empresa integer, emp_nome varchar,
               pes_nome varchar) AS
$body$
  -- What each open receivable would owe at p_data, with the rules of the settlement listing; a receivable
  -- without due date is never late, and the payment type is not required.
  WITH r AS (
    SELECT t.id, t.rec_numero, t.rec_emissao, t.rec_vencimento,
           COALESCE(t.rec_vencimento - p_data, 0) AS dias,
           t.rec_valor - COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0) + COALESCE(a.rec_apl_valor_desconto_cap, 0))
                                     FROM receber_aplicado a
                                    WHERE a.id_receber = t.id AND a.rec_apl_data_exclusao IS NULL), 0) AS valor,
           t.id_pessoa, t.id_empresa, e.emp_nome, p.pes_nome
      FROM receber t
      JOIN empresa e ON e.id = t.id_empresa
      JOIN pessoa p ON p.id = t.id_pessoa
     WHERE t.rec_exclusao IS NULL AND NOT COALESCE(t.rec_inativo, false)
  ), c AS (
    SELECT r.*, CASE WHEN r.dias + p_carencia < 0
                     THEN r.valor * (p_juros / 30 * (p_data - r.rec_vencimento) / 100)::numeric
                     ELSE 0 END AS juros
      FROM r
  )
  SELECT c.id, c.rec_numero, c.rec_emissao, c.rec_vencimento, c.dias, c.valor, c.juros, c.juros + c.valor,
         c.id_pessoa, c.id_empresa, c.emp_nome, c.pes_nome
    FROM c
   WHERE c.valor > 0;
$body$
LANGUAGE sql VOLATILE SECURITY INVOKER CALLED ON NULL INPUT ROWS 1000
-- The per-title settlement sums make the planner's cost estimate large enough to start JIT compilation, which
-- takes far longer than the listing itself.
SET jit = off;

--@ function fn_fin_estorno
CREATE OR REPLACE FUNCTION fn_fin_estorno(p_origem integer, p_estornado integer, p_conta integer, p_caixa integer)
RETURNS integer AS
$body$
DECLARE
  ext record;
  novo integer;
BEGIN
  -- Reversal of p_estornado in cashbox p_caixa of account p_conta, with the direction turned and the other
  -- columns copied from p_origem (the settlement's own row, when p_estornado is the end of its transfer chain).
  -- A row already reversed gets no second reversal: null is returned.
  IF EXISTS (SELECT 1 FROM extrato x WHERE x.id_extrato_exclusao = p_estornado) THEN
    RETURN NULL;
  END IF;
  SELECT * INTO ext FROM extrato e WHERE e.id = p_origem;
  novo := gera_id('seq_extrato_id');
  INSERT INTO extrato (id, id_conta_banco, id_caixa, id_tipo_pagamento, id_pessoa, id_cheque, id_cartao,
                       ext_tipo_movimento, ext_emissao, ext_valor, ext_conciliado, id_extrato_exclusao)
  VALUES (novo, p_conta, p_caixa, ext.id_tipo_pagamento, ext.id_pessoa, ext.id_cheque, ext.id_cartao,
          CASE WHEN ext.ext_tipo_movimento = 'C' THEN 'D' ELSE 'C' END, ext.ext_emissao, ext.ext_valor,
          ext.ext_conciliado, p_estornado);
  RETURN novo;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_can_financeiro
CREATE OR REPLACE FUNCTION fn_can_financeiro(id_doc integer, smotivo varchar, entrada boolean, caixa integer)
RETURNS void AS
$body$
DECLARE
  usuario_atual integer;
  conta_caixa integer;
  par record;
  tit record;
  apl record;
  ultimo integer;
  estorno integer;
  hoje date := now()::date;
  agora time := localtime;
BEGIN
  -- Titles and settlements are stamped, never deleted; money that moved comes back as a reversal row of the
  -- opposite direction, and a statement row is reversed at most once.
  SELECT u.id INTO usuario_atual FROM usuario u WHERE u.usr_login = session_user::text;

  IF NOT entrada THEN
    UPDATE documento
       SET doc_cancelado = true, doc_cancelado_data = hoje, id_caixa_cancelado = caixa,
           doc_cancelado_motivo = smotivo, id_usuario_cancelado = usuario_atual
     WHERE documento.id = id_doc;
    SELECT c.id_conta_banco INTO conta_caixa FROM caixa c WHERE c.id = fn_can_financeiro.caixa;

    FOR par IN SELECT dp.id, dp.id_tipo_pagamento, dp.doc_par_valor
                 FROM documento_parcela dp WHERE dp.id_documento = id_doc ORDER BY dp.id LOOP
      IF par.id_tipo_pagamento = @kPagamentoHaver@ THEN
        -- One credit row per credit installment: two credits of the same value are two installments.
        UPDATE pessoa_credito SET pes_cre_cancelado_data = hoje
         WHERE pessoa_credito.id = (SELECT pc.id FROM pessoa_credito pc
                                     WHERE pc.id_documento = id_doc AND pc.pes_cre_valor = par.doc_par_valor
                                       AND pc.pes_cre_cancelado_data IS NULL
                                     ORDER BY pc.id LIMIT 1);
      END IF;

      FOR tit IN SELECT r.id FROM receber r
                  WHERE r.id_documento_parcela = par.id AND r.rec_exclusao IS NULL ORDER BY r.id LOOP
        UPDATE receber SET rec_exclusao = now()::timestamp WHERE receber.id = tit.id;
        FOR apl IN SELECT a.id, a.id_extrato FROM receber_aplicado a
                    WHERE a.id_receber = tit.id AND a.rec_apl_data_exclusao IS NULL ORDER BY a.id LOOP
          -- A transferred movement is reversed where the money lies now: at the end of its chain.
          ultimo := busca_ultimo_extrato(apl.id_extrato);
          estorno := fn_fin_estorno(apl.id_extrato, ultimo, conta_caixa, caixa);
          UPDATE receber_aplicado
             SET rec_apl_data_exclusao = hoje, rec_apl_hora_exclusao = agora, id_usuario_exclusao = usuario_atual,
                 id_extrato_exclusao = estorno
           WHERE receber_aplicado.id = apl.id;
        END LOOP;
      END LOOP;
    END LOOP;
  ELSE
    UPDATE documento
       SET doc_cancelado = true, doc_cancelado_data = hoje, doc_cancelado_motivo = smotivo
     WHERE documento.id = id_doc;
    FOR tit IN SELECT g.id FROM pagar g JOIN documento_parcela dp ON dp.id = g.id_documento_parcela
                WHERE dp.id_documento = id_doc AND g.pag_exclusao IS NULL ORDER BY g.id LOOP
      PERFORM fn_fin_cancela_pagar(tit.id, caixa, usuario_atual);
    END LOOP;
  END IF;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_fin_cancela_pagar
CREATE OR REPLACE FUNCTION fn_fin_cancela_pagar(p_pagar integer, p_caixa integer, p_usuario integer)
RETURNS void AS
$body$
DECLARE
  ext record;
BEGIN
  -- A payable's reversals stay in the reversed row's own account, so p_caixa must be a period of it (the
  -- foreign key from extrato to caixa refuses any other); a payable settlement keeps no link to its reversal.
  UPDATE pagar SET pag_exclusao = now()::timestamp WHERE pagar.id = p_pagar AND pag_exclusao IS NULL;
  FOR ext IN SELECT DISTINCT e.id, e.id_conta_banco FROM pagar_aplicado a JOIN extrato e ON e.id = a.id_extrato
              WHERE a.id_pagar = p_pagar AND a.pag_apl_data_exclusao IS NULL LOOP
    PERFORM fn_fin_estorno(ext.id, ext.id, ext.id_conta_banco, p_caixa);
  END LOOP;
  UPDATE pagar_aplicado
     SET pag_apl_data_exclusao = now()::date, pag_apl_hora_exclusao = localtime, id_usuario_exclusao = p_usuario
   WHERE pagar_aplicado.id_pagar = p_pagar AND pag_apl_data_exclusao IS NULL;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_can_financeiro_conferencia
CREATE OR REPLACE FUNCTION fn_can_financeiro_conferencia(p_codigo_financeiro integer, p_caixa integer,
                                                         p_entrada boolean)
RETURNS void AS
$body$
DECLARE
  usuario_atual integer;
  conta_caixa integer;
  apl record;
  estorno integer;
BEGIN
  SELECT u.id INTO usuario_atual FROM usuario u WHERE u.usr_login = session_user::text;
  IF p_entrada THEN
    IF EXISTS (SELECT 1 FROM pagar g WHERE g.id = p_codigo_financeiro AND g.pag_exclusao IS NULL) THEN
      PERFORM fn_fin_cancela_pagar(p_codigo_financeiro, p_caixa, usuario_atual);
    END IF;
    RETURN;
  END IF;

  -- A receivable already cancelled is not touched; the conference's own statement row is reversed, no chain
  -- is followed.
  IF NOT EXISTS (SELECT 1 FROM receber r WHERE r.id = p_codigo_financeiro AND r.rec_exclusao IS NULL) THEN
    RETURN;
  END IF;
  UPDATE receber SET rec_exclusao = now()::timestamp WHERE receber.id = p_codigo_financeiro;
  SELECT c.id_conta_banco INTO conta_caixa FROM caixa c WHERE c.id = p_caixa;
  FOR apl IN SELECT a.id, a.id_extrato FROM receber_aplicado a
              WHERE a.id_receber = p_codigo_financeiro AND a.rec_apl_data_exclusao IS NULL ORDER BY a.id LOOP
    estorno := fn_fin_estorno(apl.id_extrato, apl.id_extrato, conta_caixa, p_caixa);
    UPDATE receber_aplicado
       SET rec_apl_data_exclusao = now()::date, rec_apl_hora_exclusao = localtime,
           id_usuario_exclusao = usuario_atual, id_extrato_exclusao = estorno
     WHERE receber_aplicado.id = apl.id;
  END LOOP;
END;
$body$
LANGUAGE plpgsql VOLATILE;
