// The finance functions that a document cancellation and a conference undo call, as stand-ins for test and
// benchmark databases until the finance side carries them: they do what that side promises (the document marked
// cancelled, receivables and settlements excluded, reversing statement rows in the given cashbox).
#pragma once

inline const char *const kFinanceiroSubstituto = R"SQL(
CREATE OR REPLACE FUNCTION fn_can_financeiro_conferencia(id_rec integer, caixa integer, entrada boolean)
RETURNS void AS $$
DECLARE a record; novo integer;
BEGIN
  UPDATE receber SET rec_exclusao = now() WHERE id = id_rec AND rec_exclusao IS NULL;
  FOR a IN SELECT ra.id, e.* FROM receber_aplicado ra JOIN extrato e ON e.id = ra.id_extrato
            WHERE ra.id_receber = id_rec AND ra.rec_apl_data_exclusao IS NULL LOOP
    INSERT INTO extrato (id_conta_banco, id_tipo_pagamento, id_extrato_exclusao, id_caixa, id_pessoa,
                         ext_tipo_movimento, ext_emissao, ext_valor)
    SELECT c.id_conta_banco, a.id_tipo_pagamento, a.id_extrato_exclusao, caixa, a.id_pessoa,
           CASE WHEN a.ext_tipo_movimento = 'C' THEN 'D' ELSE 'C' END, current_date, a.ext_valor
      FROM caixa c WHERE c.id = caixa RETURNING id INTO novo;
    UPDATE receber_aplicado SET rec_apl_data_exclusao = now(), id_extrato_exclusao = novo WHERE id = a.id;
  END LOOP;
END $$ LANGUAGE plpgsql;
CREATE OR REPLACE FUNCTION fn_can_financeiro(id_doc integer, smotivo varchar, entrada boolean, caixa integer)
RETURNS void AS $$
DECLARE r integer;
BEGIN
  UPDATE documento SET doc_cancelado = true, doc_cancelado_data = current_date, id_caixa_cancelado = caixa,
         doc_cancelado_motivo = smotivo WHERE id = id_doc;
  FOR r IN SELECT rc.id FROM receber rc JOIN documento_parcela p ON p.id = rc.id_documento_parcela
            WHERE p.id_documento = id_doc AND rc.rec_exclusao IS NULL LOOP
    PERFORM fn_can_financeiro_conferencia(r, caixa, entrada);
  END LOOP;
END $$ LANGUAGE plpgsql;
)SQL";
