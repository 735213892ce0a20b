-- Fiscal operations: every company operation starts with two default tax rules, one for the company's own state
-- (CFOP 5102) and one for any state (CFOP 6102). A company without a city gets none: it has no state to name.
-- The validity is the open period the structure run gives a rule without one, so the issuing's look-up, which
-- reads only rules valid today, finds them from the start.

--@ function operacao_empresa_fn_ai
CREATE OR REPLACE FUNCTION public.operacao_empresa_fn_ai() RETURNS trigger AS
$body$
BEGIN
  INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_uf, id_cfop, ope_reg_icms_orig, id_icms_cst,
                                      id_icms_csosn, id_cofins_cst, id_pis_cst, ope_reg_vigencia_inicial,
                                      ope_reg_vigencia_final)
  SELECT NEW.id, CASE WHEN s = 1 THEN c.id_uf END, CASE WHEN s = 1 THEN 5102 ELSE 6102 END, 0, 90, 900, 99, 99,
         DATE '2000-01-01', DATE '2099-12-31'
    FROM empresa e
    JOIN cidade c ON c.id = e.id_cidade
   CROSS JOIN generate_series(1, 2) AS s
   WHERE e.id = NEW.id_empresa
   ORDER BY s;
  RETURN NEW;
END;
$body$
LANGUAGE plpgsql VOLATILE CALLED ON NULL INPUT SECURITY INVOKER COST 100;

-- Company operations written before the trigger existed (the delivered ones of an older database) get their
-- default rules once, when it is created; one that already holds a rule keeps what it has.
--@ trigger operacao_empresa_tr_ai
CREATE TRIGGER operacao_empresa_tr_ai AFTER INSERT ON public.operacao_empresa FOR EACH ROW EXECUTE PROCEDURE public.operacao_empresa_fn_ai();
INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_uf, id_cfop, ope_reg_icms_orig, id_icms_cst,
                                    id_icms_csosn, id_cofins_cst, id_pis_cst, ope_reg_vigencia_inicial,
                                    ope_reg_vigencia_final)
SELECT oe.id, CASE WHEN s = 1 THEN c.id_uf END, CASE WHEN s = 1 THEN 5102 ELSE 6102 END, 0, 90, 900, 99, 99,
       DATE '2000-01-01', DATE '2099-12-31'
  FROM operacao_empresa oe
  JOIN empresa e ON e.id = oe.id_empresa
  JOIN cidade c ON c.id = e.id_cidade
 CROSS JOIN generate_series(1, 2) AS s
 WHERE NOT EXISTS (SELECT 1 FROM operacao_empresa_regra r WHERE r.id_operacao_empresa = oe.id)
 ORDER BY oe.id, s;
