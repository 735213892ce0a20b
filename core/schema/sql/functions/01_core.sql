-- Record identity and the general-purpose functions of the application core.
-- Entries of kind "template" are run by the installer itself: pega_bd once per database with the number typed
-- at the first structure run (":bd" replaced by it), regrabase_bi only while it is missing.

--@ template pega_bd
CREATE OR REPLACE FUNCTION pega_bd() RETURNS integer AS
$body$
BEGIN
  RETURN :bd;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ identity gera_id
CREATE OR REPLACE FUNCTION gera_id(nome_sequence character varying) RETURNS integer AS
$body$
BEGIN
  IF nome_sequence IS NULL THEN
    RETURN NULL;
  END IF;
  -- The sequence value followed by the two digits of the database number keeps ids of up to 99 databases apart.
  RETURN (nextval(nome_sequence)::text || trim(to_char(pega_bd(), '00')))::integer;
END;
$body$
LANGUAGE plpgsql VOLATILE;
ALTER FUNCTION gera_id(character varying) OWNER TO admin;
COMMENT ON FUNCTION gera_id(character varying) IS 'Função para gerar ID';

--@ template regrabase_bi
CREATE OR REPLACE FUNCTION regrabase_bi() RETURNS trigger AS
$body$
DECLARE
  nome_sequencia varchar;
BEGIN
  nome_sequencia := 'seq_' || TG_TABLE_NAME || '_id';
  IF NEW.bd IS NULL THEN
    NEW.bd := pega_bd();
  END IF;
  IF NEW.id IS NULL THEN
    NEW.id := gera_id(nome_sequencia);
  END IF;
  RETURN NEW;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function empresa_fn_ai
CREATE OR REPLACE FUNCTION empresa_fn_ai() RETURNS trigger AS
$body$
DECLARE
  nova_lista integer;
BEGIN
  INSERT INTO conta_banco (id_empresa, con_ban_conta, con_ban_agencia, con_ban_titular)
  VALUES (NEW.id, 'CAIXA PADRAO', 'CAIXA PADRAO', 'CAIXA PADRAO');

  INSERT INTO lista (id_empresa, lis_nome_lista, lis_principal)
  VALUES (NEW.id, 'LISTA PADRAO', true)
  RETURNING id INTO nova_lista;

  INSERT INTO local_produto (id_empresa, loc_pro_nome_local) VALUES (NEW.id, 'LOCAL PADRAO');

  -- One price per product: company 1 may hold more than one main list.
  INSERT INTO lista_produto (id_lista, id_produto, lis_pro_preco, lis_pro_preco_prazo, lis_pro_preco_minimo,
                             lis_pro_reajuste_automatico)
  SELECT DISTINCT ON (lp.id_produto) nova_lista, lp.id_produto, COALESCE(lp.lis_pro_preco, 0),
         COALESCE(lp.lis_pro_preco_prazo, 0), COALESCE(lp.lis_pro_preco_minimo, 0),
         COALESCE(lp.lis_pro_reajuste_automatico, false)
    FROM lista_produto lp
    JOIN lista l ON l.id = lp.id_lista
   WHERE l.id_empresa = 1 AND l.lis_principal = true
   ORDER BY lp.id_produto, l.id;

  INSERT INTO operacao_empresa (id_operacao, id_empresa, ope_emp_calcula_icms, ope_emp_calcula_ipi,
                                ope_emp_calcula_pis, ope_emp_calcula_cofins, ope_emp_sped)
  SELECT id_operacao, NEW.id, ope_emp_calcula_icms, ope_emp_calcula_ipi, ope_emp_calcula_pis,
         ope_emp_calcula_cofins, ope_emp_sped
    FROM operacao_empresa
   WHERE id_empresa = 1;

  INSERT INTO tipo_operacao_numero (id_tipo_operacao, id_empresa, tip_ope_num_sequencia, tip_ope_num_serie)
  SELECT id, NEW.id, 0, 1 FROM tipo_operacao;

  RETURN NEW;
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_proximo_tipo_operacao_numero
CREATE OR REPLACE FUNCTION fn_proximo_tipo_operacao_numero(id_tipo_operacao_numero integer, grava boolean = true)
RETURNS integer AS
$body$
DECLARE
  proximo integer;
BEGIN
  -- The series' transaction lock queues the callers in their order of arrival (a row lock alone serves its
  -- waiters in no fixed order); each waits until the one before it ends. The row lock below then never waits,
  -- unless a caller locked the row itself.
  PERFORM pg_advisory_xact_lock(20266, fn_proximo_tipo_operacao_numero.id_tipo_operacao_numero);
  SELECT t.tip_ope_num_sequencia + 1 INTO proximo
    FROM tipo_operacao_numero t
   WHERE t.id = fn_proximo_tipo_operacao_numero.id_tipo_operacao_numero
   LIMIT 1
     FOR UPDATE;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  IF grava THEN
    UPDATE tipo_operacao_numero t SET tip_ope_num_sequencia = proximo
     WHERE t.id = fn_proximo_tipo_operacao_numero.id_tipo_operacao_numero;
  END IF;
  RETURN proximo;
END;
$body$
LANGUAGE plpgsql VOLATILE;
COMMENT ON FUNCTION fn_proximo_tipo_operacao_numero(integer, boolean) IS 'Função para gerar o próximo numero do Tipo de Operação Numero';

--@ function fn_drop_function
CREATE OR REPLACE FUNCTION fn_drop_function(functionname text) RETURNS text AS
$body$
DECLARE
  funcrow record;
  numfunctions smallint := 0;
  numparameters integer;
  i integer;
  paramtext text;
BEGIN
  -- Only this schema's overloads: a function of the same name elsewhere is none of the installer's business.
  FOR funcrow IN SELECT p.proargtypes FROM pg_proc p
                  WHERE p.proname = functionname AND p.pronamespace = 'public'::regnamespace LOOP
    numparameters := array_upper(funcrow.proargtypes, 1) + 1;
    i := 0;
    paramtext := '';
    WHILE i < COALESCE(numparameters, 0) LOOP
      IF i > 0 THEN
        paramtext := paramtext || ', ';
      END IF;
      paramtext := paramtext || (SELECT format_type(funcrow.proargtypes[i], NULL));
      i := i + 1;
    END LOOP;
    EXECUTE 'DROP FUNCTION public.' || quote_ident(functionname) || '(' || paramtext || ');';
    numfunctions := numfunctions + 1;
  END LOOP;
  RETURN 'Dropped ' || numfunctions || ' functions';
END;
$body$
LANGUAGE plpgsql VOLATILE;

--@ function fn_sequencial
CREATE OR REPLACE FUNCTION fn_sequencial(inicio integer = 1, fim integer = 1000) RETURNS SETOF integer AS
$body$
BEGIN
  RETURN QUERY SELECT generate_series(inicio, fim, 1);
END;
$body$
LANGUAGE plpgsql VOLATILE
ROWS 1000;

--@ function fn_remove_acento
CREATE OR REPLACE FUNCTION fn_remove_acento(text) RETURNS text AS
$body$
  SELECT translate($1, 'àáâãäåÀÁÂÃÄÅèéêëÈÉÊËìíîïÌÍÎÏòóôõöøÒÓÔÕÖØùúûüÙÚÛÜÇçÑñÝýÿ',
                       'aaaaaaAAAAAAeeeeEEEEiiiiIIIIooooooOOOOOOuuuuUUUUCcNnYyy');
$body$
LANGUAGE sql IMMUTABLE;

--@ function fn_isnumeric
CREATE OR REPLACE FUNCTION fn_isnumeric(text) RETURNS boolean AS
$body$
DECLARE
  x numeric;
BEGIN
  x := $1::numeric;
  RETURN true;
EXCEPTION WHEN others THEN
  RETURN false;
END;
$body$
LANGUAGE plpgsql IMMUTABLE STRICT;

--@ function fn_list_settings
CREATE OR REPLACE FUNCTION fn_list_settings() RETURNS SETOF pg_catalog.pg_settings AS
$body$
  SELECT * FROM pg_catalog.pg_settings;
$body$
LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp;

--@ function fn_strtodate
CREATE OR REPLACE FUNCTION fn_strtodate(x text) RETURNS date AS
$body$
DECLARE
  n integer;
  s1 integer;
  s2 integer;
  fmt text := NULL;
BEGIN
  IF x IS NULL OR position('/' in x) = 0 THEN
    RETURN DATE '1999-01-01';
  END IF;
  n := length(x);
  s1 := position('/' in x);
  s2 := CASE WHEN position('/' in substr(x, s1 + 1)) > 0 THEN s1 + position('/' in substr(x, s1 + 1)) ELSE 0 END;
  IF n = 10 AND s1 = 3 AND s2 = 6 THEN fmt := 'DD/MM/YYYY';
  ELSIF n = 9 AND s1 = 3 AND s2 = 5 THEN fmt := 'DD/MM/YYYY';
  ELSIF n = 9 AND s1 = 2 AND s2 = 5 THEN fmt := 'DD/MM/YYYY';
  ELSIF n = 8 AND s1 = 3 AND s2 = 6 THEN fmt := 'DD/MM/YY';
  ELSIF n = 8 AND s1 = 2 AND s2 = 4 THEN fmt := 'DD/MM/YYYY';
  ELSIF n = 7 AND s1 = 3 AND s2 = 5 THEN fmt := 'DD/MM/YY';
  ELSIF n = 7 AND s1 = 2 AND s2 = 5 THEN fmt := 'DD/MM/YY';
  ELSIF n = 7 AND s1 = 3 AND s2 = 0 THEN fmt := 'MM/YYYY';
  ELSIF n = 6 AND s1 = 2 AND s2 = 4 THEN fmt := 'DD/MM/YY';
  ELSIF n = 6 AND s1 = 2 AND s2 = 0 THEN fmt := 'MM/YYYY';
  ELSIF n = 5 AND s1 = 3 AND s2 = 0 THEN fmt := 'MM/YY';
  ELSIF n = 4 AND s1 = 2 AND s2 = 0 THEN fmt := 'MM/YY';
  END IF;
  IF fmt IS NULL THEN
    RETURN DATE '1999-01-01';
  END IF;
  RETURN to_date(x, fmt);
EXCEPTION WHEN others THEN
  RETURN DATE '1999-01-01';
END;
$body$
LANGUAGE plpgsql IMMUTABLE;

--@ trigger empresa_tr_ai
CREATE TRIGGER empresa_tr_ai AFTER INSERT ON public.empresa FOR EACH ROW EXECUTE PROCEDURE public.empresa_fn_ai();
