-- The person search of the people register: its row type and the search function.

--@ type type_consulta_pessoa
CREATE TYPE type_consulta_pessoa AS (
  pes_codigo integer,
  pes_nome varchar(100),
  pes_fantasia varchar(100),
  pes_cpf varchar(11),
  pes_cnpj varchar(14),
  pes_rg varchar(11),
  pes_rg_orgao varchar(10),
  pes_ie varchar(14),
  pes_im varchar(15),
  pes_tipo_pessoa varchar(1),
  pes_data_cadastro date,
  pes_funcionario boolean,
  pes_fornecedor boolean,
  pes_vendedor boolean,
  pes_transportadora boolean,
  pes_observacao varchar(100),
  pes_site varchar(100),
  pes_suframa varchar(10),
  pes_email varchar(60),
  pes_email_resp varchar(100),
  pes_end_endereco varchar(100),
  pes_end_numero varchar(20),
  pes_end_complemento varchar(100),
  pes_end_bairro varchar(100),
  pes_end_ponto_referencia varchar(100),
  pes_end_cep varchar(8),
  pes_end_fazenda_nome varchar(100),
  pes_end_fazenda_ie varchar(14),
  pes_end_trab_nome_empresa varchar(100),
  pes_end_trab_admissao date,
  pes_end_trab_demissao date,
  pes_end_trab_renda numeric(15,2),
  pes_end_trab_cargo varchar(40),
  pes_end_trab_setor varchar(40),
  cid_nome varchar(100),
  uf_sigla varchar(2),
  id_pessoa_endereco integer,
  codigo integer,
  nome varchar(100),
  fantasia varchar(100),
  fone_residencial varchar(26),
  fone_celular01 varchar(26),
  fone_celular02 varchar(26),
  fone_celular03 varchar(26),
  telefone varchar(120)
);
ALTER TYPE type_consulta_pessoa OWNER TO postgres;

--@ function fn_pessoa_endereco
CREATE OR REPLACE FUNCTION fn_pessoa_endereco(character varying, character varying, barra_bloqueados boolean = false)
RETURNS SETOF type_consulta_pessoa AS
$body$
DECLARE
  chave text := upper(COALESCE($1, ''));
  texto text := trim(COALESCE($2, ''));
  sem_acento text;
  codigo_busca integer;
  r type_consulta_pessoa;
  anterior integer := NULL;
  tel record;
  fone text;
BEGIN
  IF texto = '' THEN
    RETURN;
  END IF;
  sem_acento := to_ascii(texto, 'latin1');
  IF chave = 'PES_CODIGO' THEN
    codigo_busca := texto::integer; -- a text that is no integer fails here, as the search by code must
  END IF;
  FOR r IN
    SELECT p.id, p.pes_nome, p.pes_fantasia, p.pes_cpf, p.pes_cnpj, p.pes_rg, p.pes_rg_orgao, p.pes_ie, p.pes_im,
           p.pes_tipo_pessoa, p.pes_data_cadastro, p.pes_funcionario, p.pes_fornecedor, p.pes_vendedor,
           p.pes_transportadora, p.pes_observacao, p.pes_site, p.pes_suframa, m.pes_ema_email, m.pes_ema_responsavel,
           e.pes_end_endereco, e.pes_end_numero, e.pes_end_complemento, e.pes_end_bairro, NULL, e.pes_end_cep,
           e.pes_end_fazenda_nome, e.pes_end_fazenda_ie, e.pes_end_trab_nome_empresa, e.pes_end_trab_admissao,
           e.pes_end_trab_demissao, e.pes_end_trab_renda, e.pes_end_trab_cargo, e.pes_end_trab_setor, c.cid_nome,
           u.uf_sigla, e.id, NULL, NULL, NULL, '', '', '', '', ''
      FROM pessoa p
      JOIN pessoa_endereco e ON e.id_pessoa = p.id AND e.pes_end_ativo = true
      LEFT JOIN pessoa_email m ON m.id_pessoa_endereco = e.id AND m.id_ti_departamento = 8001
      LEFT JOIN cidade c ON c.id = e.id_cidade
      LEFT JOIN uf u ON u.id = c.id_uf
     WHERE (NOT barra_bloqueados OR p.pes_bloqueado = false)
       AND CASE chave
             WHEN 'PES_CODIGO' THEN p.id = codigo_busca
             WHEN 'PES_NOME' THEN (to_ascii(p.pes_nome, 'latin1') || p.id::text) ILIKE '%' || sem_acento || '%'
             WHEN 'PES_FANTASIA' THEN to_ascii(p.pes_fantasia, 'latin1') ILIKE '%' || sem_acento || '%'
             WHEN 'PES_CPF' THEN p.pes_cpf LIKE '%' || texto || '%'
             WHEN 'PES_CNPJ' THEN p.pes_cnpj LIKE '%' || texto || '%'
             WHEN 'PES_END_ENDERECO' THEN to_ascii(e.pes_end_endereco, 'latin1') ILIKE '%' || sem_acento || '%'
             WHEN 'TELEFONE' THEN EXISTS (SELECT 1 FROM pessoa_endereco e2
                                            JOIN pessoa_telefone t ON t.id_pessoa_endereco = e2.id
                                           WHERE e2.id_pessoa = p.id AND t.pes_tel_telefone LIKE '%' || texto || '%')
             ELSE false
           END
     ORDER BY
       CASE WHEN chave = 'PES_NOME' THEN to_ascii(p.pes_nome, 'latin1') ILIKE sem_acento || '%' END DESC,
       CASE WHEN chave = 'PES_NOME' THEN to_ascii(p.pes_nome, 'latin1') END,
       CASE WHEN chave = 'PES_FANTASIA' THEN to_ascii(p.pes_fantasia, 'latin1') ILIKE sem_acento || '%' END DESC,
       CASE WHEN chave = 'PES_FANTASIA' THEN to_ascii(p.pes_fantasia, 'latin1') END,
       CASE WHEN chave = 'PES_CPF' THEN p.pes_cpf END,
       CASE WHEN chave = 'PES_CNPJ' THEN p.pes_cnpj END,
       CASE WHEN chave = 'PES_END_ENDERECO' THEN to_ascii(e.pes_end_endereco, 'latin1') ILIKE sem_acento || '%' END DESC,
       CASE WHEN chave = 'PES_END_ENDERECO' THEN to_ascii(e.pes_end_endereco, 'latin1') END,
       p.id, e.id
  LOOP
    -- The person's code and names only on the first row of each run of the same person.
    IF anterior IS DISTINCT FROM r.pes_codigo THEN
      r.codigo := r.pes_codigo;
      r.nome := r.pes_nome;
      r.fantasia := r.pes_fantasia;
    END IF;
    anterior := r.pes_codigo;
    FOR tel IN SELECT t.id_ti_tipo_telefone, t.pes_tel_ddd, t.pes_tel_telefone
                 FROM pessoa_telefone t
                WHERE t.id_pessoa_endereco = r.id_pessoa_endereco
                ORDER BY t.id_ti_tipo_telefone, t.id LOOP
      IF COALESCE(tel.pes_tel_telefone, '') = '' THEN
        CONTINUE;
      END IF;
      fone := trim(COALESCE(tel.pes_tel_ddd, '') || ' ' || tel.pes_tel_telefone);
      IF tel.id_ti_tipo_telefone = 9001 THEN
        r.fone_residencial := fone;
        r.telefone := fone;
      ELSIF tel.id_ti_tipo_telefone = 9003 AND r.fone_celular03 = '' THEN
        IF r.fone_celular01 = '' THEN
          r.fone_celular01 := fone;
        ELSIF r.fone_celular02 = '' THEN
          r.fone_celular02 := fone;
        ELSE
          r.fone_celular03 := fone;
        END IF;
        r.telefone := CASE WHEN r.telefone = '' THEN fone ELSE r.telefone || ', ' || fone END;
      END IF;
    END LOOP;
    RETURN NEXT r;
  END LOOP;
  RETURN;
END;
$body$
LANGUAGE plpgsql VOLATILE CALLED ON NULL INPUT SECURITY INVOKER
COST 100 ROWS 1;

--@ function fn_consulta_movimento_pessoa_credito
CREATE OR REPLACE FUNCTION fn_consulta_movimento_pessoa_credito(pid_pessoa integer, data_inicial date, data_final date)
RETURNS TABLE (nomepessoa varchar, emissao timestamp, descricao varchar, quantidade numeric, total_produto numeric,
               tipodebito char, debito numeric, tipocredito char, credito numeric, saldo numeric) AS
$body$
DECLARE
  nome varchar;
  saldo_atual numeric;
  dia date;
  pro_desc varchar[];
  pro_qtd numeric[];
  pro_tot numeric[];
  par_letra char[];
  par_valor numeric[];
  cre_letra char[];
  cre_valor numeric[];
  linhas integer;
  i integer;
BEGIN
  SELECT p.pes_nome INTO nome FROM pessoa p WHERE p.id = pid_pessoa;
  IF COALESCE(nome, '') = '' THEN
    RETURN;
  END IF;
  -- Opening balance: credit rows before the period less what stayed open of the receivables before it.
  saldo_atual := COALESCE((SELECT sum(CASE WHEN c.pes_cre_tipo = 'C' THEN c.pes_cre_valor ELSE -c.pes_cre_valor END)
                             FROM pessoa_credito c
                            WHERE c.id_pessoa = pid_pessoa AND c.pes_cre_cancelado_data IS NULL
                              AND c.pes_cre_data < data_inicial), 0)
               - COALESCE((SELECT sum(r.rec_valor - COALESCE((SELECT sum(COALESCE(a.rec_apl_valor_capital_pago, 0)
                                                                         + COALESCE(a.rec_apl_valor_desconto_cap, 0))
                                                                FROM receber_aplicado a
                                                               WHERE a.id_receber = r.id AND a.rec_apl_data_exclusao IS NULL
                                                                 AND a.rec_apl_data_quitacao < data_inicial), 0))
                             FROM receber r
                            WHERE r.id_pessoa = pid_pessoa AND r.rec_exclusao IS NULL AND r.rec_emissao < data_inicial), 0);
  nomepessoa := nome;
  emissao := data_inicial - 1;
  descricao := 'SALDO ANTERIOR';
  saldo := saldo_atual;
  RETURN NEXT;

  FOR dia IN SELECT d::date FROM generate_series(data_inicial, data_final, interval '1 day') d LOOP
    SELECT array_agg(x.descricao ORDER BY x.id), array_agg(x.quantidade ORDER BY x.id), array_agg(x.total ORDER BY x.id)
      INTO pro_desc, pro_qtd, pro_tot
      FROM (SELECT dp.id, left(pr.pro_descricao, 50) AS descricao, round(dp.doc_pro_quantidade, 2) AS quantidade,
                   round(dp.doc_pro_valor_total, 2) AS total
              FROM documento d
              JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco AND e.id_pessoa = pid_pessoa
              JOIN documento_produto dp ON dp.id_documento = d.id
              LEFT JOIN produto pr ON pr.id = dp.id_produto
             WHERE d.id_operacao = @kOperacaoRomaneio@ AND d.doc_cancelado = false AND d.doc_emissao_data_hora::date = dia) x;
    SELECT array_agg(x.letra ORDER BY x.id), array_agg(x.valor ORDER BY x.id) INTO par_letra, par_valor
      FROM (SELECT par.id, CASE par.id_tipo_pagamento WHEN @kPagamentoCarteira@ THEN 'P' WHEN @kPagamentoHaver@ THEN 'H' ELSE '$' END AS letra,
                   par.doc_par_valor AS valor
              FROM documento d
              JOIN pessoa_endereco e ON e.id = d.id_pessoa_endereco AND e.id_pessoa = pid_pessoa
              JOIN documento_parcela par ON par.id_documento = d.id
             WHERE d.id_operacao = @kOperacaoRomaneio@ AND d.doc_cancelado = false AND d.doc_emissao_data_hora::date = dia) x;
    SELECT array_agg(x.letra ORDER BY x.id), array_agg(x.valor ORDER BY x.id) INTO cre_letra, cre_valor
      FROM (SELECT ex.id,
                   (SELECT CASE WHEN r2.id_documento_parcela IS NULL THEN 'H'
                                WHEN r2.id_tipo_pagamento = @kPagamentoCarteira@ THEN 'Q' ELSE '$' END
                      FROM receber_aplicado a2 JOIN receber r2 ON r2.id = a2.id_receber
                     WHERE a2.id_extrato = ex.id AND r2.id_pessoa = pid_pessoa AND a2.id_usuario_exclusao IS NULL
                       AND a2.rec_apl_data_exclusao IS NULL AND COALESCE(r2.id_tipo_pagamento, 0) <> @kPagamentoHaver@
                     ORDER BY r2.id LIMIT 1) AS letra,
                   (SELECT sum(COALESCE(a2.rec_apl_valor_capital_pago, 0) + COALESCE(a2.rec_apl_valor_desconto_cap, 0))
                      FROM receber_aplicado a2 JOIN receber r2 ON r2.id = a2.id_receber
                     WHERE a2.id_extrato = ex.id AND r2.id_pessoa = pid_pessoa AND a2.id_usuario_exclusao IS NULL
                       AND a2.rec_apl_data_exclusao IS NULL AND COALESCE(r2.id_tipo_pagamento, 0) <> @kPagamentoHaver@) AS valor
              FROM extrato ex
             WHERE ex.ext_emissao = dia
               AND EXISTS (SELECT 1 FROM receber_aplicado a JOIN receber r ON r.id = a.id_receber
                            WHERE a.id_extrato = ex.id AND r.id_pessoa = pid_pessoa AND a.id_usuario_exclusao IS NULL
                              AND a.rec_apl_data_exclusao IS NULL AND COALESCE(r.id_tipo_pagamento, 0) <> @kPagamentoHaver@)) x;
    linhas := greatest(COALESCE(array_length(pro_desc, 1), 0), COALESCE(array_length(par_letra, 1), 0),
                       COALESCE(array_length(cre_letra, 1), 0));
    FOR i IN 1 .. linhas LOOP
      nomepessoa := nome;
      emissao := dia;
      -- A part with fewer lines than the day's largest stays null (arrays read null past their end).
      descricao := pro_desc[i];
      quantidade := pro_qtd[i];
      total_produto := pro_tot[i];
      tipodebito := par_letra[i];
      debito := par_valor[i];
      tipocredito := cre_letra[i];
      credito := cre_valor[i];
      saldo_atual := saldo_atual - COALESCE(debito, 0) + COALESCE(credito, 0);
      saldo := CASE WHEN i = linhas THEN saldo_atual END;
      RETURN NEXT;
    END LOOP;
  END LOOP;
  RETURN;
END;
$body$
LANGUAGE plpgsql VOLATILE;
