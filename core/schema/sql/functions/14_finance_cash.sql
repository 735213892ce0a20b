-- Finance, cash side: the chart-of-accounts code helpers, the statement with its running balance, the end of a
-- transfer chain, the payments of a cashbox period and the posting of conferred documents with its triggers.
-- The current user is the usuario row whose login is the connection's role; the current date and time are the
-- server's at the start of the transaction (now(), localtime), the same for every row one save writes.

--@ function fn_pc_retorna_inicio_grau
CREATE OR REPLACE FUNCTION fn_pc_retorna_inicio_grau(mascara varchar, grau_desejado integer, separador_grau varchar,
                                                     grau_atual integer = 1)
RETURNS integer AS
$body$
DECLARE
  p integer;
BEGIN
  -- Position (from 1) of the digits of level grau_desejado in a code written without separators.
  IF COALESCE(mascara, '') = '' OR COALESCE(grau_desejado, 0) < 1 THEN
    RETURN 0;
  END IF;
  IF grau_desejado = 1 THEN
    RETURN 1;
  END IF;
  IF grau_desejado - 1 = grau_atual THEN
    RETURN position(separador_grau IN mascara);
  END IF;
  IF grau_atual >= grau_desejado THEN
    RETURN 0;
  END IF;
  p := position(separador_grau IN mascara);
  IF p > 0 THEN
    mascara := substr(mascara, 1, p - 1) || substr(mascara, p + length(separador_grau));
  END IF;
  RETURN fn_pc_retorna_inicio_grau(mascara, grau_desejado, separador_grau, grau_atual + 1);
END;
$body$
LANGUAGE plpgsql IMMUTABLE;

--@ function fn_pc_retorna_tamanho_grau
CREATE OR REPLACE FUNCTION fn_pc_retorna_tamanho_grau(mascara varchar, grau_desejado integer, separador_grau varchar,
                                                      grau_atual integer = 1)
RETURNS integer AS
$body$
DECLARE
  p integer;
BEGIN
  -- Digits of level grau_desejado; a level deeper than the mask has the length of the last level.
  IF COALESCE(mascara, '') = '' THEN
    RETURN 0;
  END IF;
  p := position(separador_grau IN mascara);
  IF p = 0 THEN
    RETURN length(mascara);
  END IF;
  IF grau_desejado <= grau_atual THEN
    RETURN p - 1;
  END IF;
  RETURN fn_pc_retorna_tamanho_grau(substr(mascara, p + length(separador_grau)), grau_desejado, separador_grau,
                                    grau_atual + 1);
END;
$body$
LANGUAGE plpgsql IMMUTABLE;

--@ function busca_ultimo_extrato
CREATE OR REPLACE FUNCTION busca_ultimo_extrato(id_extrato integer)
RETURNS integer AS
$body$
DECLARE
  atual integer := busca_ultimo_extrato.id_extrato;
  seguinte integer;
  passos integer := 0;
BEGIN
  -- Follows id_extrato_seguinte to the row where a transferred movement lies now. An id that names no row is
  -- its own end. A chain longer than the table could only be a loop, which the walk refuses to follow forever.
  LOOP
    RAISE NOTICE 'extrato %', atual;
    SELECT COALESCE(e.id_extrato_seguinte, 0) INTO seguinte FROM extrato e WHERE e.id = atual;
    IF COALESCE(seguinte, 0) = 0 THEN
      RETURN atual;
    END IF;
    passos := passos + 1;
    IF passos > 100000 THEN
      RAISE EXCEPTION 'Cadeia de transferências do extrato % não termina.', busca_ultimo_extrato.id_extrato;
    END IF;
    atual := seguinte;
  END LOOP;
END;
$body$
LANGUAGE plpgsql STABLE;

--@ function fn_fin_extrato
CREATE OR REPLACE FUNCTION fn_fin_extrato(p_banco integer, p_pessoa integer, p_data_inicial date, p_data_final date,
                                          p_conciliado boolean, p_renegociado boolean)
RETURNS TABLE (id integer, id_conta_banco integer, id_caixa integer, id_pessoa integer, id_cheque integer,
               id_extrato_exclusao integer, ext_tipo_movimento varchar, ext_emissao date, ext_conciliado date,
               ext_valor numeric, ext_exclusao date, conta_banco varchar, pessoa varchar, valor_acumulado numeric,
               tip_pag_pagamento varchar, anterior varchar, seguinte varchar, observacao varchar) AS
$body$
  -- The opening balance counts every row before the range, renegotiations included; the listed rows carry the
  -- balance after them in the order of their reconciliation date (emission date while not reconciled), then id.
  WITH saldo AS (
    SELECT COALESCE(sum(CASE WHEN e.ext_tipo_movimento = 'C' THEN e.ext_valor ELSE -e.ext_valor END), 0) AS inicial
      FROM extrato e
     WHERE (p_banco IS NULL OR p_banco <= 0 OR e.id_conta_banco = p_banco)
       AND (p_pessoa IS NULL OR p_pessoa <= 0 OR e.id_pessoa = p_pessoa)
       AND CASE WHEN p_conciliado THEN e.ext_conciliado ELSE e.ext_emissao END < p_data_inicial
  ), linhas AS (
    SELECT e.*
      FROM extrato e
     WHERE (p_banco IS NULL OR p_banco <= 0 OR e.id_conta_banco = p_banco)
       AND (p_pessoa IS NULL OR p_pessoa <= 0 OR e.id_pessoa = p_pessoa)
       AND CASE WHEN p_conciliado THEN e.ext_conciliado ELSE e.ext_emissao END BETWEEN p_data_inicial AND p_data_final
       AND (p_renegociado OR e.id_tipo_pagamento <> @kPagamentoRenegociacao@)
  )
  SELECT l.id, l.id_conta_banco, l.id_caixa, l.id_pessoa, l.id_cheque, l.id_extrato_exclusao,
         (CASE WHEN l.ext_tipo_movimento = 'C' THEN 'C - Crédito' ELSE 'D - Débito' END)::varchar,
         l.ext_emissao, l.ext_conciliado, l.ext_valor, NULL::date,
         (COALESCE(cb.con_ban_agencia, '') || COALESCE(cb.con_ban_conta, '') || COALESCE(cb.con_ban_titular, ''))::varchar,
         p.pes_nome::varchar,
         (s.inicial + sum(CASE WHEN l.ext_tipo_movimento = 'C' THEN l.ext_valor ELSE -l.ext_valor END)
                        OVER (ORDER BY COALESCE(l.ext_conciliado, l.ext_emissao), l.id
                              ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW))::numeric,
         tp.tip_pag_descricao::varchar,
         (SELECT 'Nº: ' || ca.cai_numero || ' CONTA: ' || COALESCE(ba.con_ban_agencia, '') || COALESCE(ba.con_ban_conta, '')
                 || COALESCE(ba.con_ban_titular, '')
            FROM extrato ea JOIN caixa ca ON ca.id = ea.id_caixa JOIN conta_banco ba ON ba.id = ea.id_conta_banco
           WHERE ea.id = l.id_extrato_anterior)::varchar,
         (SELECT 'Nº: ' || cs.cai_numero || ' CONTA: ' || COALESCE(bs.con_ban_agencia, '') || COALESCE(bs.con_ban_conta, '')
                 || COALESCE(bs.con_ban_titular, '')
            FROM extrato es JOIN caixa cs ON cs.id = es.id_caixa JOIN conta_banco bs ON bs.id = es.id_conta_banco
           WHERE es.id = l.id_extrato_seguinte)::varchar,
         (CASE WHEN l.ext_tipo_movimento = 'C' THEN
            (SELECT r.rec_observacao FROM receber_aplicado ra JOIN receber r ON r.id = ra.id_receber
              WHERE ra.id_extrato = l.id AND COALESCE(r.rec_observacao, '') <> '' ORDER BY ra.id LIMIT 1)
          ELSE
            (SELECT g.pag_observacao FROM pagar_aplicado pa JOIN pagar g ON g.id = pa.id_pagar
              WHERE pa.id_extrato = l.id AND COALESCE(g.pag_observacao, '') <> '' ORDER BY pa.id LIMIT 1)
          END)::varchar
    FROM linhas l
    CROSS JOIN saldo s
    JOIN conta_banco cb ON cb.id = l.id_conta_banco
    LEFT JOIN pessoa p ON p.id = l.id_pessoa
    LEFT JOIN tipo_pagamento tp ON tp.id = l.id_tipo_pagamento
   ORDER BY COALESCE(l.ext_conciliado, l.ext_emissao), l.id;
$body$
LANGUAGE sql STABLE;

--@ function fn_fin_lancamento
CREATE OR REPLACE FUNCTION fn_fin_lancamento(id_docto integer)
RETURNS text AS
$body$
DECLARE
  doc record;
  par record;
  usuario_atual integer;
  pessoa_doc integer;
  pessoa_titulo integer;
  endereco_titulo integer;
  conta integer;
  caixa_atual integer;
  numero text;
  novo_titulo integer;
  novo_extrato integer;
  hoje date := now()::date;
  agora time := localtime;
BEGIN
  -- The row lock comes before the already-posted test: a second transaction posting the same document waits
  -- here until the first ends and then finds its titles, so a document's titles are never written twice.
  SELECT d.id, d.id_empresa, d.id_operacao, d.id_pessoa_endereco, d.id_caixa_conferido, d.doc_numero, d.doc_conferido
    INTO doc
    FROM documento d
   WHERE d.id = id_docto
     FOR UPDATE;
  IF NOT FOUND OR doc.doc_conferido IS NOT TRUE THEN
    RETURN '';
  END IF;
  IF doc.id_operacao NOT IN (@kOperacaoRomaneio@, @kOperacaoEntradaNfe@, @kOperacaoEntradaManual@) THEN
    RETURN '';
  END IF;

  SELECT u.id INTO usuario_atual FROM usuario u WHERE u.usr_login = session_user::text;
  SELECT pe.id_pessoa INTO pessoa_doc FROM pessoa_endereco pe WHERE pe.id = doc.id_pessoa_endereco;

  IF doc.id_operacao = @kOperacaoRomaneio@ THEN
    -- Sale: receivables billed to the person's billing address (type item 2003), the lowest one when there are
    -- several, else to the document's address; what was paid at the counter is settled in the conferring cashbox.
    SELECT pe.id INTO endereco_titulo
      FROM pessoa_endereco pe
     WHERE pe.id_pessoa = pessoa_doc AND pe.id_ti_tipo_endereco = 2003
     ORDER BY pe.id
     LIMIT 1;
    endereco_titulo := COALESCE(endereco_titulo, doc.id_pessoa_endereco);
    caixa_atual := doc.id_caixa_conferido;
    SELECT c.id_conta_banco INTO conta FROM caixa c WHERE c.id = caixa_atual;

    FOR par IN SELECT * FROM documento_parcela dp WHERE dp.id_documento = doc.id ORDER BY dp.id LOOP
      CONTINUE WHEN EXISTS (SELECT 1 FROM receber r WHERE r.id_documento_parcela = par.id AND r.rec_exclusao IS NULL);
      numero := doc.doc_numero::text || '/' || COALESCE(par.seq_parcela::text, '');
      novo_extrato := NULL;
      IF par.id_tipo_pagamento <> @kPagamentoCarteira@ THEN
        novo_extrato := gera_id('seq_extrato_id');
        INSERT INTO extrato (id, id_tipo_pagamento, id_conta_banco, id_caixa, id_pessoa, id_cheque, id_recibo,
                             id_cartao, ext_tipo_movimento, ext_emissao, ext_valor, ext_conciliado)
        VALUES (novo_extrato, par.id_tipo_pagamento, conta, caixa_atual, pessoa_doc, par.id_cheque, par.id_recibo,
                par.id_cartao, 'C', hoje, par.doc_par_valor, hoje);
      END IF;
      novo_titulo := gera_id('seq_receber_id');
      INSERT INTO receber (id, id_empresa, id_pessoa, id_regra_contabil, id_cheque, id_documento_parcela,
                           id_extrato_origem, id_tipo_pagamento, rec_numero, rec_emissao, rec_valor, rec_vencimento,
                           rec_observacao, id_pessoa_endereco, rec_seq_parcela)
      VALUES (novo_titulo, doc.id_empresa, pessoa_doc, 101, par.id_cheque, par.id, novo_extrato, par.id_tipo_pagamento,
              numero, hoje, par.doc_par_valor, par.doc_par_vencimento, '', endereco_titulo, par.seq_parcela);
      IF novo_extrato IS NOT NULL THEN
        INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, id_recibo, id_usuario_quitacao,
                                      rec_apl_valor_capital, rec_apl_valor_multa, rec_apl_valor_juros,
                                      rec_apl_valor_desconto_cap, rec_apl_valor_desconto_jur,
                                      rec_apl_valor_capital_pago, rec_apl_valor_juros_pago, rec_apl_percentual_juros,
                                      rec_apl_percentual_multa, rec_apl_data_quitacao, rec_apl_hora_quitacao)
        VALUES (gera_id('seq_receber_aplicado_id'), novo_titulo, 101, novo_extrato, par.id_recibo, usuario_atual,
                par.doc_par_valor, 0, 0, 0, 0, par.doc_par_valor, 0, 0, 0, hoje, agora);
      END IF;
    END LOOP;
  ELSE
    -- Goods entry: payables, settled at once from the user's open cashbox of his default account of the company.
    SELECT ucb.id_conta_banco INTO conta
      FROM usuario_conta_banco ucb JOIN conta_banco cb ON cb.id = ucb.id_conta_banco
     WHERE ucb.id_usuario = usuario_atual AND ucb.usu_con_ban_padrao AND cb.id_empresa = doc.id_empresa
     ORDER BY ucb.id_conta_banco
     LIMIT 1;
    SELECT c.id INTO caixa_atual
      FROM caixa c
     WHERE c.id_conta_banco = conta AND c.id_usuario = usuario_atual AND c.cai_fechamento_data_hora IS NULL
     ORDER BY c.id
     LIMIT 1;

    FOR par IN SELECT * FROM documento_parcela dp WHERE dp.id_documento = doc.id ORDER BY dp.id LOOP
      CONTINUE WHEN COALESCE(par.doc_par_valor, 0) <= 0;
      CONTINUE WHEN EXISTS (SELECT 1 FROM pagar g WHERE g.id_documento_parcela = par.id);
      IF par.id_ti_tipo_parcela = 11002 THEN
        -- Freight outside the invoice is owed to the carrier.
        SELECT pe.id_pessoa INTO pessoa_titulo
          FROM documento_transporte dt JOIN pessoa_endereco pe ON pe.id = dt.id_pessoa_endereco
         WHERE dt.id_documento = doc.id
         ORDER BY dt.id
         LIMIT 1;
      ELSE
        pessoa_titulo := pessoa_doc;
      END IF;
      numero := doc.doc_numero::text || '/' || COALESCE(par.seq_parcela::text, '');
      novo_extrato := NULL;
      IF par.id_tipo_pagamento <> @kPagamentoCarteira@ THEN
        novo_extrato := gera_id('seq_extrato_id');
        INSERT INTO extrato (id, id_tipo_pagamento, id_conta_banco, id_caixa, id_pessoa, id_cheque,
                             ext_tipo_movimento, ext_emissao, ext_valor, ext_conciliado)
        VALUES (novo_extrato, par.id_tipo_pagamento, conta, caixa_atual, pessoa_titulo, par.id_cheque, 'D', hoje,
                par.doc_par_valor, hoje);
      END IF;
      novo_titulo := gera_id('seq_pagar_id');
      INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, id_cheque, id_documento_parcela,
                         id_extrato_origem, id_tipo_pagamento, pag_numero, pag_emissao, pag_valor, pag_vencimento,
                         pag_observacao)
      VALUES (novo_titulo, doc.id_empresa, pessoa_titulo, 101, par.id_cheque, par.id, novo_extrato,
              par.id_tipo_pagamento, numero, hoje, par.doc_par_valor, par.doc_par_vencimento, '');
      IF novo_extrato IS NOT NULL THEN
        INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato, id_usuario_quitacao,
                                    pag_apl_valor_capital, pag_apl_valor_multa, pag_apl_valor_juros,
                                    pag_apl_valor_desconto_cap, pag_apl_valor_desconto_jur,
                                    pag_apl_valor_capital_pago, pag_apl_valor_juros_pago, pag_apl_percentual_juros,
                                    pag_apl_percentual_multa, pag_apl_data_quitacao, pag_apl_hora_quitacao)
        VALUES (gera_id('seq_pagar_aplicado_id'), novo_titulo, 101, novo_extrato, usuario_atual, par.doc_par_valor,
                0, 0, 0, 0, par.doc_par_valor, 0, 0, 0, hoje, agora);
      END IF;
    END LOOP;
  END IF;
  RETURN '';
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_fin_lancamento_par
CREATE OR REPLACE FUNCTION fn_fin_lancamento_par()
RETURNS trigger AS
$body$
BEGIN
  -- The posting tests the conference flag itself; an installment written last completes a conferred document.
  PERFORM fn_fin_lancamento(NEW.id_documento);
  RETURN NULL;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_fin_lancamento_doc
CREATE OR REPLACE FUNCTION fn_fin_lancamento_doc()
RETURNS trigger AS
$body$
BEGIN
  IF TG_OP = 'INSERT' THEN
    IF NEW.doc_conferido THEN
      PERFORM fn_fin_lancamento(NEW.id);
    END IF;
  ELSIF NEW.doc_conferido AND NOT OLD.doc_conferido THEN
    PERFORM fn_fin_lancamento(NEW.id);
  END IF;
  RETURN NULL;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_caixa
CREATE OR REPLACE FUNCTION fn_fin_caixa(p_caixa integer)
RETURNS TABLE (id_parcela integer, id integer, doc_emissao_data_hora timestamp, pes_nome varchar, doc_numero integer,
               vendedor varchar, doc_par_valor numeric, tip_pag_descricao varchar, tipo text) AS
$body$
  -- Sale payments of one cashbox: AV paid at the counter and AP on account of the sales it conferred, RE the
  -- on-account receivables that its own statement rows settled or reversed.
  WITH venda AS (
    SELECT d.id, d.id_caixa_conferido, d.doc_emissao_data_hora, d.doc_numero, cli.pes_nome AS cliente,
           (SELECT v.pes_nome FROM documento_atendimento da JOIN pessoa v ON v.id = da.id_pessoa_atendimento
             WHERE da.id_documento = d.id ORDER BY da.id LIMIT 1) AS vendedor
      FROM documento d
      LEFT JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco
      LEFT JOIN pessoa cli ON cli.id = pe.id_pessoa
     WHERE d.id_operacao = @kOperacaoRomaneio@
  )
  SELECT dp.id, e.id, v.doc_emissao_data_hora, v.cliente::varchar, v.doc_numero, v.vendedor::varchar,
         dp.doc_par_valor, tp.tip_pag_descricao::varchar, 'AV'::text
    FROM venda v
    JOIN documento_parcela dp ON dp.id_documento = v.id
    JOIN tipo_pagamento tp ON tp.id = dp.id_tipo_pagamento
    LEFT JOIN receber r ON r.id_documento_parcela = dp.id
    LEFT JOIN receber_aplicado ra ON ra.id_receber = r.id
    LEFT JOIN extrato e ON e.id = ra.id_extrato
   WHERE v.id_caixa_conferido = p_caixa AND dp.id_tipo_pagamento IN (@kPagamentoDinheiro@, @kPagamentoCartaoCredito@, @kPagamentoCartaoDebito@, @kPagamentoCheque@)
  UNION
  SELECT dp.id, NULL::integer, v.doc_emissao_data_hora, v.cliente::varchar, v.doc_numero, v.vendedor::varchar,
         dp.doc_par_valor, tp.tip_pag_descricao::varchar, 'AP'::text
    FROM venda v
    JOIN documento_parcela dp ON dp.id_documento = v.id
    JOIN tipo_pagamento tp ON tp.id = dp.id_tipo_pagamento
   WHERE v.id_caixa_conferido = p_caixa AND dp.id_tipo_pagamento = @kPagamentoCarteira@
  UNION
  SELECT dp.id, e.id, v.doc_emissao_data_hora, v.cliente::varchar, v.doc_numero, v.vendedor::varchar,
         dp.doc_par_valor, tp.tip_pag_descricao::varchar, 'RE'::text
    FROM venda v
    JOIN documento_parcela dp ON dp.id_documento = v.id
    JOIN receber r ON r.id_documento_parcela = dp.id
    JOIN receber_aplicado ra ON ra.id_receber = r.id
    JOIN extrato e ON e.id = ra.id_extrato
    JOIN tipo_pagamento tp ON tp.id = e.id_tipo_pagamento
   WHERE dp.id_tipo_pagamento = @kPagamentoCarteira@ AND e.id_caixa = p_caixa AND e.ext_tipo_movimento IN ('C', 'D');
$body$
LANGUAGE sql STABLE;

--@ trigger documento_tr_lancamento_doc
CREATE TRIGGER documento_tr_lancamento_doc AFTER INSERT OR UPDATE ON public.documento FOR EACH ROW EXECUTE PROCEDURE public.fn_fin_lancamento_doc();

--@ trigger documento_parcela_tr_lancamento_par
CREATE TRIGGER documento_parcela_tr_lancamento_par AFTER INSERT OR UPDATE ON public.documento_parcela FOR EACH ROW EXECUTE PROCEDURE public.fn_fin_lancamento_par();

--@ index caixa_aberto_por_conta
CREATE UNIQUE INDEX caixa_aberto_por_conta ON public.caixa USING btree (id_conta_banco) WHERE cai_fechamento_data_hora IS NULL;
