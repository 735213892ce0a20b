-- Tables: Finance and boletos.
-- One entry per table, in the line layout the installer compares line by line.

--@ table tipo_pagamento
CREATE TABLE tipo_pagamento (
  id integer NOT NULL,
  tip_pag_descricao varchar(100),
  bd integer,
  CONSTRAINT pk_tipo_pagamento PRIMARY KEY (id)
);
ALTER TABLE tipo_pagamento OWNER TO admin;
GRANT ALL ON TABLE tipo_pagamento TO admin;
GRANT ALL ON TABLE tipo_pagamento TO public;

--@ table tela
CREATE TABLE tela (
  id integer NOT NULL,
  tela_descricao varchar(50),
  bd integer,
  CONSTRAINT pk_tela PRIMARY KEY (id)
);
ALTER TABLE tela OWNER TO admin;
GRANT ALL ON TABLE tela TO admin;
GRANT ALL ON TABLE tela TO public;

--@ table tipo_pagamento_tela
CREATE TABLE tipo_pagamento_tela (
  id integer NOT NULL,
  id_tipo_pagamento integer NOT NULL,
  id_tela integer NOT NULL,
  tip_pag_tel_movimenta_conta boolean,
  tip_pag_tel_movimenta_banco boolean,
  id_conta_banco_padrao integer,
  bd integer,
  CONSTRAINT pk_tipo_pagamento_tela PRIMARY KEY (id)
);
ALTER TABLE tipo_pagamento_tela OWNER TO admin;
GRANT ALL ON TABLE tipo_pagamento_tela TO admin;
GRANT ALL ON TABLE tipo_pagamento_tela TO public;
ALTER TABLE tipo_pagamento_tela ADD CONSTRAINT tip_pag_tel_fk_tip_pagamento FOREIGN KEY (id_tipo_pagamento) REFERENCES tipo_pagamento (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE tipo_pagamento_tela ADD CONSTRAINT tip_pag_tel_fk_conta_banco FOREIGN KEY (id_conta_banco_padrao) REFERENCES conta_banco (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE tipo_pagamento_tela ADD CONSTRAINT tipo_pagamento_tela_fk_tela FOREIGN KEY (id_tela) REFERENCES tela (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table operadora
CREATE TABLE operadora (
  id integer NOT NULL,
  ope_descricao varchar(50),
  id_pessoa integer,
  bd integer,
  CONSTRAINT pk_operadora PRIMARY KEY (id)
);
ALTER TABLE operadora OWNER TO admin;
GRANT ALL ON TABLE operadora TO admin;
GRANT ALL ON TABLE operadora TO public;

--@ table tipo_pagamento_operadora
CREATE TABLE tipo_pagamento_operadora (
  id integer NOT NULL,
  id_tipo_pagamento integer NOT NULL,
  id_conta_banco integer NOT NULL,
  id_operadora integer,
  tip_pag_percentual_adm numeric(15,4),
  tip_pag_dias_compensar integer,
  tip_pag_percentual_antecipacao numeric(15,4),
  bd integer,
  CONSTRAINT pk_tipo_pagamento_operadora PRIMARY KEY (id)
);
ALTER TABLE tipo_pagamento_operadora OWNER TO admin;
GRANT ALL ON TABLE tipo_pagamento_operadora TO admin;
GRANT ALL ON TABLE tipo_pagamento_operadora TO public;
ALTER TABLE tipo_pagamento_operadora ADD CONSTRAINT tip_pag_ope_fk_tip_pagamento FOREIGN KEY (id_tipo_pagamento) REFERENCES tipo_pagamento (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE tipo_pagamento_operadora ADD CONSTRAINT tip_pag_ope_fk_con_banco FOREIGN KEY (id_conta_banco) REFERENCES conta_banco (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE tipo_pagamento_operadora ADD CONSTRAINT tip_pag_ope_fk_operadora FOREIGN KEY (id_operadora) REFERENCES operadora (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table bandeira
CREATE TABLE bandeira (
  id integer NOT NULL,
  ban_descricao varchar(50),
  ban_logo bytea,
  bd integer,
  CONSTRAINT pk_bandeira PRIMARY KEY (id)
);
ALTER TABLE bandeira OWNER TO admin;
GRANT ALL ON TABLE bandeira TO admin;
GRANT ALL ON TABLE bandeira TO public;

--@ table cheque
CREATE TABLE cheque (
  id integer NOT NULL,
  id_pessoa_endereco integer NOT NULL,
  che_emissao date,
  che_valor numeric(15,2),
  che_vencimento date,
  che_numero varchar(20),
  che_agencia varchar(20),
  che_banco varchar(3),
  che_conta varchar(20),
  che_titular varchar(100),
  che_titular_documento varchar(14),
  che_terceiros boolean,
  che_compensado boolean,
  bd integer,
  CONSTRAINT pk_cheque PRIMARY KEY (id)
);
ALTER TABLE cheque OWNER TO admin;
GRANT ALL ON TABLE cheque TO admin;
GRANT ALL ON TABLE cheque TO public;
ALTER TABLE cheque ADD CONSTRAINT che_fk_pes_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table cartao
CREATE TABLE cartao (
  id integer NOT NULL,
  car_nro_autorizacao varchar(50),
  car_vencimento date,
  car_descricao varchar(50),
  bd integer,
  CONSTRAINT pk_cartao PRIMARY KEY (id)
);
ALTER TABLE cartao OWNER TO admin;
GRANT ALL ON TABLE cartao TO admin;
GRANT ALL ON TABLE cartao TO public;

--@ table receber
CREATE TABLE receber (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_regra_contabil integer NOT NULL,
  id_boleto integer,
  id_cheque integer,
  id_documento_parcela integer,
  id_extrato_origem integer,
  id_tipo_pagamento integer,
  id_pessoa_endereco integer,
  rec_numero varchar(20),
  rec_emissao date,
  rec_valor numeric(15,2),
  rec_vencimento date,
  rec_observacao varchar(100),
  rec_exclusao timestamp,
  rec_inativo boolean DEFAULT false,
  rec_seq_parcela integer,
  bd integer,
  CONSTRAINT pk_receber PRIMARY KEY (id)
);
ALTER TABLE receber OWNER TO admin;
GRANT ALL ON TABLE receber TO admin;
GRANT ALL ON TABLE receber TO public;
ALTER TABLE receber ADD CONSTRAINT rec_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_reg_contabil FOREIGN KEY (id_regra_contabil) REFERENCES regra_contabil (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_boleto FOREIGN KEY (id_boleto) REFERENCES boleto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_cheque FOREIGN KEY (id_cheque) REFERENCES cheque (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_doc_parcela FOREIGN KEY (id_documento_parcela) REFERENCES documento_parcela (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_extrato FOREIGN KEY (id_extrato_origem) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_tip_pagamento FOREIGN KEY (id_tipo_pagamento) REFERENCES tipo_pagamento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber ADD CONSTRAINT rec_fk_pessoa_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
CREATE INDEX receber_emissao ON public.receber USING btree (rec_emissao);
CREATE INDEX receber_vencimento ON public.receber USING btree (rec_vencimento);
CREATE INDEX receber_valor ON public.receber USING btree (rec_valor);

--@ table receber_aplicado
CREATE TABLE receber_aplicado (
  id integer NOT NULL,
  id_receber integer NOT NULL,
  id_regra_contabil integer NOT NULL,
  id_extrato integer NOT NULL,
  id_extrato_exclusao integer,
  id_recibo integer,
  id_usuario_quitacao integer,
  rec_apl_valor_capital numeric(15,2),
  rec_apl_valor_juros numeric(15,2),
  rec_apl_valor_multa numeric(15,2),
  rec_apl_valor_desconto_cap numeric(15,2),
  rec_apl_valor_desconto_jur numeric(15,2),
  rec_apl_valor_capital_pago numeric(15,2),
  rec_apl_valor_juros_pago numeric(15,2),
  rec_apl_percentual_juros numeric(15,4),
  rec_apl_percentual_multa numeric(15,4),
  rec_apl_data_quitacao timestamp,
  rec_apl_hora_quitacao time,
  rec_apl_data_lancamento timestamp,
  rec_apl_hora_lancamento time,
  rec_apl_data_exclusao timestamp,
  rec_apl_hora_exclusao time,
  id_usuario_exclusao integer,
  bd integer,
  CONSTRAINT pk_receber_aplicado PRIMARY KEY (id)
);
ALTER TABLE receber_aplicado OWNER TO admin;
GRANT ALL ON TABLE receber_aplicado TO admin;
GRANT ALL ON TABLE receber_aplicado TO public;
ALTER TABLE receber_aplicado ADD CONSTRAINT rec_apl_fk_receber FOREIGN KEY (id_receber) REFERENCES receber (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber_aplicado ADD CONSTRAINT rec_apl_fk_reg_contabil FOREIGN KEY (id_regra_contabil) REFERENCES regra_contabil (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber_aplicado ADD CONSTRAINT receber_aplicado_fk_recibo FOREIGN KEY (id_recibo) REFERENCES recibo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber_aplicado ADD CONSTRAINT receber_aplicado_fk_usuario_quitacao FOREIGN KEY (id_usuario_quitacao) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber_aplicado ADD CONSTRAINT receber_aplicado_fk_usuario_exclusao FOREIGN KEY (id_usuario_exclusao) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber_aplicado ADD CONSTRAINT receber_aplicado_fk_extrato FOREIGN KEY (id_extrato) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE receber_aplicado ADD CONSTRAINT receber_aplicado_fk_extrato_exclusao FOREIGN KEY (id_extrato_exclusao) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
CREATE INDEX receber_aplicado_valor_capital_pago ON public.receber_aplicado USING btree (rec_apl_valor_capital_pago);
CREATE INDEX receber_aplicado_valor_desconto_pago ON public.receber_aplicado USING btree (rec_apl_valor_desconto_cap);
CREATE INDEX receber_aplicado_data_exclusao ON public.receber_aplicado USING btree (rec_apl_data_exclusao);
COMMENT ON COLUMN receber_aplicado.id_receber IS 'Registro originado do Contas à Receber';

--@ table pagar
CREATE TABLE pagar (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_regra_contabil integer NOT NULL,
  id_boleto integer,
  id_cheque integer,
  id_documento_parcela integer,
  id_extrato_origem integer,
  id_tipo_pagamento integer,
  pag_numero varchar(20),
  pag_emissao date,
  pag_valor numeric(15,2),
  pag_vencimento date,
  pag_observacao varchar(100),
  pag_boleto bytea,
  pag_exclusao timestamp,
  pag_inativo boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_pagar PRIMARY KEY (id)
);
ALTER TABLE pagar OWNER TO admin;
GRANT ALL ON TABLE pagar TO admin;
GRANT ALL ON TABLE pagar TO public;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_tipo_pagamento FOREIGN KEY (id_tipo_pagamento) REFERENCES tipo_pagamento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_regra_contabil FOREIGN KEY (id_regra_contabil) REFERENCES regra_contabil (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_extrato_origem FOREIGN KEY (id_extrato_origem) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_documento_parcela FOREIGN KEY (id_documento_parcela) REFERENCES documento_parcela (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_cheque FOREIGN KEY (id_cheque) REFERENCES cheque (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar ADD CONSTRAINT pagar_fk_boleto FOREIGN KEY (id_boleto) REFERENCES boleto (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pagar_aplicado
CREATE TABLE pagar_aplicado (
  id integer NOT NULL,
  id_pagar integer NOT NULL,
  id_regra_contabil integer NOT NULL,
  id_extrato integer NOT NULL,
  id_recibo integer,
  id_usuario_quitacao integer,
  pag_apl_valor_capital numeric(15,2),
  pag_apl_valor_juros numeric(15,2),
  pag_apl_valor_multa numeric(15,2),
  pag_apl_valor_desconto_cap numeric(15,2),
  pag_apl_valor_desconto_jur numeric(15,2),
  pag_apl_valor_capital_pago numeric(15,2),
  pag_apl_valor_juros_pago numeric(15,2),
  pag_apl_percentual_juros numeric(15,4),
  pag_apl_percentual_multa numeric(15,4),
  pag_apl_data_quitacao timestamp,
  pag_apl_hora_quitacao time,
  pag_apl_data_lancamento timestamp,
  pag_apl_hora_lancamento time,
  pag_apl_data_exclusao timestamp,
  pag_apl_hora_exclusao time,
  id_usuario_exclusao integer,
  bd integer,
  CONSTRAINT pk_pagar_aplicado PRIMARY KEY (id)
);
ALTER TABLE pagar_aplicado OWNER TO admin;
GRANT ALL ON TABLE pagar_aplicado TO admin;
GRANT ALL ON TABLE pagar_aplicado TO public;
ALTER TABLE pagar_aplicado ADD CONSTRAINT pag_apl_fk_pagar FOREIGN KEY (id_pagar) REFERENCES pagar (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar_aplicado ADD CONSTRAINT pag_apl_fk_reg_contabil FOREIGN KEY (id_regra_contabil) REFERENCES regra_contabil (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar_aplicado ADD CONSTRAINT pag_apl_fk_recibo FOREIGN KEY (id_recibo) REFERENCES recibo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar_aplicado ADD CONSTRAINT pagar_aplicado_fk_usuario_exclusao FOREIGN KEY (id_usuario_exclusao) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar_aplicado ADD CONSTRAINT pagar_aplicado_fk_extrato FOREIGN KEY (id_extrato) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pagar_aplicado ADD CONSTRAINT pagar_aplicado_fk_usuario_quitacao FOREIGN KEY (id_usuario_quitacao) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN pagar_aplicado.id_pagar IS 'Registro originado do Contas à Receber';

--@ table extrato
CREATE TABLE extrato (
  id integer NOT NULL,
  id_conta_banco integer NOT NULL,
  id_tipo_pagamento integer NOT NULL,
  id_extrato_exclusao integer,
  id_caixa integer NOT NULL,
  id_recibo integer,
  id_pessoa integer,
  id_cheque integer,
  id_cartao integer,
  id_extrato_seguinte integer,
  id_extrato_anterior integer,
  ext_tipo_movimento varchar(1) NOT NULL DEFAULT 'D',
  ext_emissao date,
  ext_valor numeric(15,2),
  ext_conciliado date,
  bd integer,
  CONSTRAINT pk_extrato PRIMARY KEY (id)
);
ALTER TABLE extrato OWNER TO admin;
GRANT ALL ON TABLE extrato TO admin;
GRANT ALL ON TABLE extrato TO public;
ALTER TABLE extrato ADD CONSTRAINT ext_fk_con_banco FOREIGN KEY (id_conta_banco) REFERENCES conta_banco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT ext_fk_cartao FOREIGN KEY (id_cartao) REFERENCES cartao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT ext_fk_tip_pagamento FOREIGN KEY (id_tipo_pagamento) REFERENCES tipo_pagamento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT ext_fk_caixa FOREIGN KEY (id_caixa, id_conta_banco) REFERENCES caixa (id, id_conta_banco) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT ext_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT ext_fk_cheque FOREIGN KEY (id_cheque) REFERENCES cheque (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT extrato_fk_recibo FOREIGN KEY (id_recibo) REFERENCES recibo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT extrato_fk_extrato_seguinte FOREIGN KEY (id_extrato_seguinte) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT extrato_fk_extrato_exclusao FOREIGN KEY (id_extrato_exclusao) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE extrato ADD CONSTRAINT extrato_fk_extrato_anterior FOREIGN KEY (id_extrato_anterior) REFERENCES extrato (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table recibo
CREATE TABLE recibo (
  id integer NOT NULL,
  rec_numero integer NOT NULL,
  rec_data date,
  bd integer,
  CONSTRAINT pk_recibo PRIMARY KEY (id)
);
ALTER TABLE recibo OWNER TO admin;
GRANT ALL ON TABLE recibo TO admin;
GRANT ALL ON TABLE recibo TO public;

--@ table renegociacao
CREATE TABLE renegociacao (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_usuario integer,
  id_pessoa integer NOT NULL,
  ren_data_hora timestamp,
  ren_valor_bruto numeric(15,2),
  ren_valor_juros numeric(15,2),
  ren_valor_desconto numeric(15,2),
  ren_valor_taxa numeric(15,2),
  ren_valor_liquido numeric(15,2),
  ren_observacao varchar(255),
  ren_arquivo bytea,
  bd integer,
  CONSTRAINT pk_renegociacao PRIMARY KEY (id)
);
ALTER TABLE renegociacao OWNER TO admin;
GRANT ALL ON TABLE renegociacao TO admin;
GRANT ALL ON TABLE renegociacao TO public;
ALTER TABLE renegociacao ADD CONSTRAINT ren_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE renegociacao ADD CONSTRAINT ren_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE renegociacao ADD CONSTRAINT ren_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table renegociacao_parcela
CREATE TABLE renegociacao_parcela (
  id integer NOT NULL,
  id_renegociacao integer NOT NULL,
  id_receber_antigo integer,
  id_receber_novo integer,
  bd integer,
  CONSTRAINT pk_renegociacao_parcela PRIMARY KEY (id)
);
ALTER TABLE renegociacao_parcela OWNER TO admin;
GRANT ALL ON TABLE renegociacao_parcela TO admin;
GRANT ALL ON TABLE renegociacao_parcela TO public;
ALTER TABLE renegociacao_parcela ADD CONSTRAINT ren_par_fk_renegociacao FOREIGN KEY (id_renegociacao) REFERENCES renegociacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE renegociacao_parcela ADD CONSTRAINT ren_par_fk_receber_antigo FOREIGN KEY (id_receber_antigo) REFERENCES receber (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE renegociacao_parcela ADD CONSTRAINT ren_par_fk_receber_novo FOREIGN KEY (id_receber_novo) REFERENCES receber (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table banco
CREATE TABLE banco (
  id integer NOT NULL,
  ban_codigo varchar(3),
  ban_descricao varchar(100),
  ban_logo bytea,
  bd integer,
  CONSTRAINT pk_banco PRIMARY KEY (id)
);
ALTER TABLE banco OWNER TO admin;
GRANT ALL ON TABLE banco TO admin;
GRANT ALL ON TABLE banco TO public;

--@ table conta_banco
CREATE TABLE conta_banco (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_banco integer,
  id_pessoa integer,
  con_ban_existe_taxa_boleto boolean DEFAULT false,
  con_ban_conta varchar(20) NOT NULL,
  con_ban_agencia varchar(20),
  con_ban_titular varchar(100),
  con_ban_caixa_continuo boolean DEFAULT true,
  con_ban_confere_venda boolean DEFAULT true,
  con_ban_principal boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_conta_banco PRIMARY KEY (id)
);
ALTER TABLE conta_banco OWNER TO admin;
GRANT ALL ON TABLE conta_banco TO admin;
GRANT ALL ON TABLE conta_banco TO public;
ALTER TABLE conta_banco ADD CONSTRAINT con_ban_fk_banco FOREIGN KEY (id_banco) REFERENCES banco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE conta_banco ADD CONSTRAINT con_ban_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE conta_banco ADD CONSTRAINT con_ban_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN conta_banco.con_ban_principal IS 'Utilizado para selecao ao envio automatico junto a uma NFe';

--@ table caixa
CREATE TABLE caixa (
  id integer NOT NULL,
  id_usuario integer NOT NULL,
  id_conta_banco integer NOT NULL,
  cai_numero integer NOT NULL,
  cai_abertura_data_hora timestamp,
  cai_saldo_inicial numeric(15,2),
  cai_fechamento_data_hora timestamp,
  cai_saldo_final numeric(15,2),
  cai_observacao text,
  bd integer,
  CONSTRAINT pk_caixa PRIMARY KEY (id)
);
ALTER TABLE caixa OWNER TO admin;
GRANT ALL ON TABLE caixa TO admin;
GRANT ALL ON TABLE caixa TO public;
ALTER TABLE caixa ADD CONSTRAINT cai_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE caixa ADD CONSTRAINT cai_fk_conta_banco FOREIGN KEY (id_conta_banco) REFERENCES conta_banco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
CREATE UNIQUE INDEX caixa_id_id_conta_banco_idx ON public.caixa USING btree (id, id_conta_banco);

--@ table caixa_detalhe
CREATE TABLE caixa_detalhe (
  id integer NOT NULL,
  id_caixa integer NOT NULL,
  cai_det_id_ti_tipo_detalhe integer NOT NULL,
  cai_det_valor numeric(15,2),
  bd integer,
  CONSTRAINT pk_caixa_detalhe PRIMARY KEY (id)
);
ALTER TABLE caixa_detalhe OWNER TO admin;
GRANT ALL ON TABLE caixa_detalhe TO admin;
GRANT ALL ON TABLE caixa_detalhe TO public;
ALTER TABLE caixa_detalhe ADD CONSTRAINT cai_det_fk_caixa FOREIGN KEY (id_caixa) REFERENCES caixa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table conta_banco_boleto
CREATE TABLE conta_banco_boleto (
  id integer NOT NULL,
  id_conta_banco integer NOT NULL,
  con_ban_bol_descricao varchar(30) NOT NULL,
  con_ban_bol_cedente varchar(15) NOT NULL,
  con_ban_bol_cedente_digito varchar(1),
  con_ban_bol_agencia varchar(15) NOT NULL,
  con_ban_bol_agencia_digito varchar(1),
  con_ban_bol_conta varchar(15) NOT NULL,
  con_ban_bol_conta_digito varchar(1),
  con_ban_bol_carteira varchar(15) NOT NULL,
  con_ban_bol_modalidade varchar(15),
  con_ban_bol_convenio varchar(15),
  con_ban_bol_local_pagamento varchar(100) NOT NULL,
  con_ban_bol_instrucao1 varchar(100),
  con_ban_bol_instrucao2 varchar(100),
  con_ban_bol_instrucao3 varchar(100),
  con_ban_bol_instrucao4 varchar(100),
  con_ban_bol_multa numeric(15,2) NOT NULL DEFAULT 0,
  con_ban_bol_juros numeric(15,2) NOT NULL DEFAULT 0,
  con_ban_bol_dias_protesto integer NOT NULL DEFAULT 0,
  con_ban_bol_gera_remessa boolean,
  con_ban_bol_banco_numero varchar(3),
  con_ban_bol_layout varchar(30),
  con_ban_bol_tipo_cobranca varchar(100),
  con_ban_bol_numero_boleto bigint NOT NULL DEFAULT 0,
  con_ban_bol_numero_remessa bigint NOT NULL DEFAULT 0,
  con_ban_bol_tipo_carteira varchar(30),
  con_ban_bol_layout_impressao varchar(60),
  con_ban_bol_codigo_transmissao varchar(60),
  bd integer,
  CONSTRAINT pk_conta_banco_boleto PRIMARY KEY (id)
);
ALTER TABLE conta_banco_boleto OWNER TO admin;
GRANT ALL ON TABLE conta_banco_boleto TO admin;
GRANT ALL ON TABLE conta_banco_boleto TO public;
ALTER TABLE conta_banco_boleto ADD CONSTRAINT bol_fk_conta_banco FOREIGN KEY (id_conta_banco) REFERENCES conta_banco (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table boleto
CREATE TABLE boleto (
  id integer NOT NULL,
  id_conta_banco_boleto integer,
  bol_emissao date,
  bol_valor numeric(15,2),
  bol_vencimento date,
  bol_dataprocessamento date,
  bol_cedente varchar(15),
  bol_cedente_digito varchar(1),
  bol_agencia varchar(15),
  bol_agencia_digito varchar(1),
  bol_conta varchar(15),
  bol_conta_digito varchar(1),
  bol_carteira varchar(15),
  bol_modalidade varchar(15),
  bol_convenio varchar(15),
  bol_local_pagamento varchar(100),
  bol_descricao varchar(30),
  bol_instrucao1 varchar(100),
  bol_instrucao2 varchar(100),
  bol_instrucao3 varchar(100),
  bol_instrucao4 varchar(100),
  bol_multa numeric(15,2),
  bol_juros numeric(15,2),
  bol_dias_protesto integer NOT NULL DEFAULT 0,
  bol_gerar_remessa boolean,
  bol_numero_boleto varchar(17),
  bol_nosso_numero varchar(50),
  bol_banco_numero varchar(3),
  bol_layout varchar(30),
  bol_tipo_cobranca varchar(100),
  bol_numero_remessa varchar(30),
  bol_data_exclusao date,
  bol_tipo_movimento integer NOT NULL DEFAULT 0,
  bol_instrucao_de_movimento integer NOT NULL DEFAULT 0,
  id_receber bigint,
  bol_alterado boolean DEFAULT false,
  id_arquivo_remessa bigint,
  id_arquivo_remessa_baixa bigint,
  id_arquivo_remessa_retorno bigint,
  bol_alteracao_em_conjunto boolean DEFAULT false,
  bol_tipo_carteira varchar(30),
  bol_layout_impressao varchar(60),
  bol_linha_digitavel varchar(48),
  bol_retirado_remessa boolean,
  bol_retirado_remessa_data date,
  bol_retirado_remessa_nome_arquivo varchar(30),
  bol_retirado_remessa_id_arquivo bigint,
  bd integer,
  CONSTRAINT pk_boleto PRIMARY KEY (id)
);
ALTER TABLE boleto OWNER TO admin;
GRANT ALL ON TABLE boleto TO admin;
GRANT ALL ON TABLE boleto TO public;
ALTER TABLE boleto ADD CONSTRAINT bol_fk_conta_banco_boleto FOREIGN KEY (id_conta_banco_boleto) REFERENCES conta_banco_boleto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE boleto ADD CONSTRAINT boleto_fk_receber FOREIGN KEY (id_receber) REFERENCES receber (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE boleto ADD CONSTRAINT bol_fk_arq_rem_baixa FOREIGN KEY (id_arquivo_remessa_baixa) REFERENCES arquivo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE boleto ADD CONSTRAINT bol_fk_arq_rem_retorno FOREIGN KEY (id_arquivo_remessa_retorno) REFERENCES arquivo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE boleto ADD CONSTRAINT bol_fk_arq_remessa FOREIGN KEY (id_arquivo_remessa) REFERENCES arquivo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
