// LojaNfceBench: the shop that issues NFC-e in the benchmarks over the database: company 1 with the test
// certificate's CNPJ, an address in Sao Paulo and the NFC-e security code, NFC-e issuing allowed, and the rule of
// the NFC-e operation for water under NCM 22011000 (CST 00 at 18 %).
#pragma once

#include "core/catalogues/uCodigos.h"

#include <QString>

// The statements that make company 1 the NFC-e shop; the certificate's file and password are the caller's.
inline QString LojaNfceSql()
{
    return QStringLiteral(
               "UPDATE empresa SET emp_cnpj = '11222333000181', emp_ie = '111222333444', emp_crt = 3, emp_endereco = "
               "'RUA UM', emp_endereco_numero = '10', emp_bairro = 'CENTRO', emp_cep = '01001000', id_cidade = "
               "3550308, "
               "emp_fone = '1133334444', emp_nfce_codigo_seguranca = '0123456789ABCDEF0123456789ABCDEF', "
               "emp_nfce_id_seguranca = '1' WHERE id = 1;"
               "UPDATE parametro SET par_valor = 'TRUE' WHERE id = 57;"
               "DELETE FROM empresa_parametro WHERE id_parametro = 57 AND id_empresa = 1;"
               "INSERT INTO empresa_parametro (id_empresa, id_parametro, emp_par_valor) VALUES (1, 57, 'TRUE');"
               "INSERT INTO operacao_empresa_regra (id_operacao_empresa, id_cfop, ope_reg_icms_orig, id_icms_cst, "
               "ope_reg_icms_modbc, ope_reg_icms_picms, id_pis_cst, ope_reg_pis_ppis, id_cofins_cst, "
               "ope_reg_cofins_pcofins, "
               "ope_reg_vigencia_inicial, ope_reg_vigencia_final) SELECT oe.id, (SELECT min(id) FROM cfop), 0, 0, 3, "
               "18, 1, "
               "1.65, 1, 7.6, DATE '2000-01-01', DATE '2999-12-31' FROM operacao_empresa oe WHERE oe.id_empresa = 1 "
               "AND "
               "oe.id_operacao = %1;")
        .arg(kOperacaoNfce);
}
