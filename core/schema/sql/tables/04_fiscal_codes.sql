-- Tables: Fiscal codes, operations and tax rules.
-- One entry per table, in the line layout the installer compares line by line.

--@ table ncm_grupo
CREATE TABLE ncm_grupo (
  id integer NOT NULL,
  ncm_grupo_descricao varchar(1000),
  bd integer,
  CONSTRAINT pk_ncm_grupo PRIMARY KEY (id)
);
ALTER TABLE ncm_grupo OWNER TO admin;
GRANT ALL ON TABLE ncm_grupo TO admin;
GRANT ALL ON TABLE ncm_grupo TO public;

--@ table ncm_subgrupo
CREATE TABLE ncm_subgrupo (
  id integer NOT NULL,
  id_ncm_grupo integer NOT NULL,
  ncm_subgrupo_descricao varchar(1000),
  bd integer,
  CONSTRAINT pk_ncm_subgrupo PRIMARY KEY (id)
);
ALTER TABLE ncm_subgrupo OWNER TO admin;
GRANT ALL ON TABLE ncm_subgrupo TO admin;
GRANT ALL ON TABLE ncm_subgrupo TO public;
ALTER TABLE ncm_subgrupo ADD CONSTRAINT ncm_sub_fk_ncm_grupo FOREIGN KEY (id_ncm_grupo) REFERENCES ncm_grupo (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table ncm
CREATE TABLE ncm (
  id integer NOT NULL,
  id_ncm_grupo integer NOT NULL,
  id_ncm_subgrupo integer NOT NULL,
  ncm_descricao varchar(2000),
  ncm_tabela integer,
  ncm_aliq_tipi numeric(15,4),
  ncm_aliq_tipi_nt boolean,
  ncm_aliq_nac numeric(15,4),
  ncm_aliq_imp numeric(15,4),
  id_unidade_medida integer,
  ncm_vigencia_inicio date,
  ncm_vigencia_fim date,
  bd integer,
  CONSTRAINT pk_ncm PRIMARY KEY (id)
);
ALTER TABLE ncm OWNER TO admin;
GRANT ALL ON TABLE ncm TO admin;
GRANT ALL ON TABLE ncm TO public;
ALTER TABLE ncm ADD CONSTRAINT ncm_fk_ncm_grupo FOREIGN KEY (id_ncm_grupo) REFERENCES ncm_grupo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE ncm ADD CONSTRAINT ncm_fk_ncm_subgrupo FOREIGN KEY (id_ncm_subgrupo) REFERENCES ncm_subgrupo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE ncm ADD CONSTRAINT ncm_fk_uni_medida FOREIGN KEY (id_unidade_medida) REFERENCES unidade_medida (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN ncm.ncm_tabela IS 'Tabela NCM, NBS e LC 116 (0,1 ou 2)';

--@ table ncm_tributo
CREATE TABLE ncm_tributo (
  id integer NOT NULL,
  id_tipo_tributo integer NOT NULL,
  ncm_tri_ncm varchar(8),
  bd integer,
  CONSTRAINT pk_ncm_tributo PRIMARY KEY (id)
);
ALTER TABLE ncm_tributo OWNER TO admin;
GRANT ALL ON TABLE ncm_tributo TO admin;
GRANT ALL ON TABLE ncm_tributo TO public;
ALTER TABLE ncm_tributo ADD CONSTRAINT ncm_tri_fk_tributo FOREIGN KEY (id_tipo_tributo) REFERENCES produto_tipo_tributo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN ncm_tributo.ncm_tri_ncm IS 'Este Registro Pode Conter Apenas 4 Digitos ou Mais';

--@ table cest
CREATE TABLE cest (
  id integer NOT NULL,
  ces_cest varchar(7) NOT NULL,
  ces_ncm varchar(8),
  ces_descricao varchar(1000),
  bd integer,
  CONSTRAINT pk_cest PRIMARY KEY (id)
);
ALTER TABLE cest OWNER TO admin;
GRANT ALL ON TABLE cest TO admin;
GRANT ALL ON TABLE cest TO public;

--@ table cfop
CREATE TABLE cfop (
  id integer NOT NULL,
  cfop_codigo varchar(4),
  cfop_descricao varchar(400) NOT NULL,
  cfop_operacao varchar(1),
  bd integer,
  CONSTRAINT pk_cfop PRIMARY KEY (id),
  CONSTRAINT uc_cfop_codigo UNIQUE (cfop_codigo)
);
ALTER TABLE cfop OWNER TO admin;
GRANT ALL ON TABLE cfop TO admin;
GRANT ALL ON TABLE cfop TO public;
COMMENT ON COLUMN cfop.cfop_operacao IS 'Operação (E/S)';

--@ table cst_icms
CREATE TABLE cst_icms (
  id integer NOT NULL,
  cst_icms_codigo varchar(2) NOT NULL,
  cst_icms_descricao varchar(255) NOT NULL,
  cst_icms_observacao varchar(500),
  bd integer,
  CONSTRAINT pk_cst_icms PRIMARY KEY (id),
  CONSTRAINT uc_cst_icms_codigo UNIQUE (cst_icms_codigo)
);
ALTER TABLE cst_icms OWNER TO admin;
GRANT ALL ON TABLE cst_icms TO admin;
GRANT ALL ON TABLE cst_icms TO public;

--@ table cst_ipi
CREATE TABLE cst_ipi (
  id integer NOT NULL,
  cst_ipi_codigo varchar(2) NOT NULL,
  cst_ipi_descricao varchar(255) NOT NULL,
  bd integer,
  CONSTRAINT pk_cst_ipi PRIMARY KEY (id),
  CONSTRAINT uc_cst_ipi_codigo UNIQUE (cst_ipi_codigo)
);
ALTER TABLE cst_ipi OWNER TO admin;
GRANT ALL ON TABLE cst_ipi TO admin;
GRANT ALL ON TABLE cst_ipi TO public;

--@ table cst_pis
CREATE TABLE cst_pis (
  id integer NOT NULL,
  cst_pis_codigo varchar(2) NOT NULL,
  cst_pis_descricao varchar(255) NOT NULL,
  bd integer,
  CONSTRAINT pk_cst_pis PRIMARY KEY (id),
  CONSTRAINT uc_cst_pis_codigo UNIQUE (cst_pis_codigo)
);
ALTER TABLE cst_pis OWNER TO admin;
GRANT ALL ON TABLE cst_pis TO admin;
GRANT ALL ON TABLE cst_pis TO public;

--@ table cst_cofins
CREATE TABLE cst_cofins (
  id integer NOT NULL,
  cst_cof_codigo varchar(2) NOT NULL,
  cst_cof_descricao varchar(255) NOT NULL,
  bd integer,
  CONSTRAINT pk_cst_cofins PRIMARY KEY (id),
  CONSTRAINT uc_cst_cof_codigo UNIQUE (cst_cof_codigo)
);
ALTER TABLE cst_cofins OWNER TO admin;
GRANT ALL ON TABLE cst_cofins TO admin;
GRANT ALL ON TABLE cst_cofins TO public;

--@ table csosn_icms
CREATE TABLE csosn_icms (
  id integer NOT NULL,
  csosn_icms_codigo varchar(3) NOT NULL,
  csosn_icms_descricao varchar(255) NOT NULL,
  csosn_icms_observacao varchar(500),
  bd integer,
  CONSTRAINT pk_csosn_icms PRIMARY KEY (id),
  CONSTRAINT uc_csosn_icms_codigo UNIQUE (csosn_icms_codigo)
);
ALTER TABLE csosn_icms OWNER TO admin;
GRANT ALL ON TABLE csosn_icms TO admin;
GRANT ALL ON TABLE csosn_icms TO public;

--@ table regime_tributario
CREATE TABLE regime_tributario (
  id integer NOT NULL,
  reg_tri_codigo integer NOT NULL,
  reg_tri_descricao varchar(255) NOT NULL,
  bd integer,
  CONSTRAINT pk_regime_tributario PRIMARY KEY (id),
  CONSTRAINT uc_reg_tri_codigo UNIQUE (reg_tri_codigo)
);
ALTER TABLE regime_tributario OWNER TO admin;
GRANT ALL ON TABLE regime_tributario TO admin;
GRANT ALL ON TABLE regime_tributario TO public;

--@ table aliquotas_estaduais_difal
CREATE TABLE aliquotas_estaduais_difal (
  id integer NOT NULL,
  id_uf integer NOT NULL,
  aliquotas numeric(15,4),
  origem numeric(15,4),
  pobreza numeric(15,4),
  bd integer,
  CONSTRAINT pk_difal PRIMARY KEY (id)
);
ALTER TABLE aliquotas_estaduais_difal OWNER TO admin;
GRANT ALL ON TABLE aliquotas_estaduais_difal TO admin;
GRANT ALL ON TABLE aliquotas_estaduais_difal TO public;
ALTER TABLE aliquotas_estaduais_difal ADD CONSTRAINT difal_fk_uf FOREIGN KEY (id_uf) REFERENCES uf (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table porcentagem_difal
CREATE TABLE porcentagem_difal (
  id integer NOT NULL,
  ano integer,
  origem numeric(15,4),
  destino numeric(15,4),
  bd integer,
  CONSTRAINT pk_porcentagem_difal PRIMARY KEY (id)
);
ALTER TABLE porcentagem_difal OWNER TO admin;
GRANT ALL ON TABLE porcentagem_difal TO admin;
GRANT ALL ON TABLE porcentagem_difal TO public;

--@ table tipo_operacao
CREATE TABLE tipo_operacao (
  id integer NOT NULL,
  tip_ope_descricao varchar(100),
  tip_ope_modelo_documento_fiscal varchar(2),
  tip_ope_registro_sped varchar(200),
  tip_ope_ativo boolean,
  bd integer,
  CONSTRAINT pk_tipo_operacao PRIMARY KEY (id),
  CONSTRAINT uc_tip_ope_modelo_documento_fiscal UNIQUE (tip_ope_modelo_documento_fiscal)
);
ALTER TABLE tipo_operacao OWNER TO admin;
GRANT ALL ON TABLE tipo_operacao TO admin;
GRANT ALL ON TABLE tipo_operacao TO public;

--@ table tipo_operacao_numero
CREATE TABLE tipo_operacao_numero (
  id integer NOT NULL,
  id_tipo_operacao integer NOT NULL,
  id_empresa integer NOT NULL,
  tip_ope_num_sequencia integer NOT NULL DEFAULT 1,
  tip_ope_num_serie integer NOT NULL DEFAULT 1,
  bd integer,
  CONSTRAINT pk_tipo_operacao_numero PRIMARY KEY (id)
);
ALTER TABLE tipo_operacao_numero OWNER TO admin;
GRANT ALL ON TABLE tipo_operacao_numero TO admin;
GRANT ALL ON TABLE tipo_operacao_numero TO public;
ALTER TABLE tipo_operacao_numero ADD CONSTRAINT tip_ope_num_fk_tip_operacao FOREIGN KEY (id_tipo_operacao) REFERENCES tipo_operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE tipo_operacao_numero ADD CONSTRAINT tip_ope_num_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN tipo_operacao_numero.tip_ope_num_serie IS 'preencher com zeros na hipótese de a NF-e não possuir série. (v2.0) Série 890-899: exclusivo para emissão de NF-e avulsa (procEmi=2). (v2.0) Serie 900-999: uso exclusivo de NF-e emitidas no SCAN. (v2.0)';

--@ table operacao
CREATE TABLE operacao (
  id integer NOT NULL,
  id_tipo_operacao integer NOT NULL,
  ope_descricao varchar(60) NOT NULL,
  ope_tipo_movimento varchar(1) NOT NULL DEFAULT 'S',
  ope_movimentacao varchar(1) NOT NULL DEFAULT 'N',
  bd integer,
  CONSTRAINT pk_operacao PRIMARY KEY (id)
);
ALTER TABLE operacao OWNER TO admin;
GRANT ALL ON TABLE operacao TO admin;
GRANT ALL ON TABLE operacao TO public;
ALTER TABLE operacao ADD CONSTRAINT ope_fk_tip_operacao FOREIGN KEY (id_tipo_operacao) REFERENCES tipo_operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN operacao.ope_tipo_movimento IS 'E/S/A Determina em qual tela vai aparecer';
COMMENT ON COLUMN operacao.ope_movimentacao IS 'E/F/N';

--@ table natureza_operacao
CREATE TABLE natureza_operacao (
  id integer NOT NULL,
  nat_ope_descricao varchar(60) NOT NULL,
  bd integer,
  CONSTRAINT pk_natureza_operacao PRIMARY KEY (id)
);
ALTER TABLE natureza_operacao OWNER TO admin;
GRANT ALL ON TABLE natureza_operacao TO admin;
GRANT ALL ON TABLE natureza_operacao TO public;

--@ table operacao_empresa
CREATE TABLE operacao_empresa (
  id integer NOT NULL,
  id_operacao integer NOT NULL,
  id_empresa integer NOT NULL,
  id_natureza_operacao integer,
  ope_emp_calcula_icms boolean,
  ope_emp_calcula_ipi boolean,
  ope_emp_calcula_pis boolean,
  ope_emp_calcula_cofins boolean,
  ope_emp_sped boolean,
  bd integer,
  CONSTRAINT pk_operacao_empresa PRIMARY KEY (id)
);
ALTER TABLE operacao_empresa OWNER TO admin;
GRANT ALL ON TABLE operacao_empresa TO admin;
GRANT ALL ON TABLE operacao_empresa TO public;
ALTER TABLE operacao_empresa ADD CONSTRAINT ope_emp_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa ADD CONSTRAINT ope_emp_fk_operacao FOREIGN KEY (id_operacao) REFERENCES operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa ADD CONSTRAINT ope_emp_fk_natureza_operacao FOREIGN KEY (id_natureza_operacao) REFERENCES natureza_operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table operacao_empresa_regra
CREATE TABLE operacao_empresa_regra (
  id integer NOT NULL,
  id_operacao_empresa integer NOT NULL,
  id_produto integer,
  id_ncm_grupo integer,
  id_ncm_subgrupo integer,
  id_ncm integer,
  id_cfop_origem integer,
  id_uf integer,
  ope_reg_indiedest integer NOT NULL DEFAULT -1,
  ope_reg_indfinal integer NOT NULL DEFAULT -1,
  ope_reg_tipo_tributo integer DEFAULT -1,
  id_cfop integer NOT NULL,
  ope_reg_icms_orig integer NOT NULL,
  id_icms_cst integer,
  id_icms_csosn integer,
  ope_reg_icms_modbc integer,
  ope_reg_icms_picms numeric(5,2),
  ope_reg_icms_modbcst integer,
  ope_reg_icms_pmvast numeric(5,2),
  ope_reg_icms_predbcst numeric(5,2),
  ope_reg_icms_picmsst numeric(5,2),
  ope_reg_icms_picmsstret numeric(5,2),
  ope_reg_icms_predbc numeric(5,2),
  ope_reg_icms_motdesicms integer,
  ope_reg_icms_ufst varchar(2),
  ope_reg_icms_pbcop numeric(5,2),
  ope_reg_icms_pcredsn numeric(5,2),
  ope_reg_icms_pdif numeric(5,2),
  id_ipi_cst integer,
  ope_reg_ipi_pipi numeric(5,2),
  id_pis_cst integer,
  ope_reg_pis_ppis numeric(5,2),
  ope_reg_pis_ppisst numeric(5,2),
  id_cofins_cst integer,
  ope_reg_cofins_pcofins numeric(5,2),
  ope_reg_cofins_pcofinsst numeric(5,2),
  ope_reg_informacao_complementar varchar(4000),
  ope_reg_aliq_complementar numeric(5,2),
  ope_reg_vigencia_inicial date,
  ope_reg_vigencia_final date,
  bd integer,
  CONSTRAINT pk_operacao_empresa_regra PRIMARY KEY (id)
);
ALTER TABLE operacao_empresa_regra OWNER TO admin;
GRANT ALL ON TABLE operacao_empresa_regra TO admin;
GRANT ALL ON TABLE operacao_empresa_regra TO public;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_ope_empresa FOREIGN KEY (id_operacao_empresa) REFERENCES operacao_empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_ncm_grupo FOREIGN KEY (id_ncm_grupo) REFERENCES ncm_grupo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_ncm_subgrupo FOREIGN KEY (id_ncm_subgrupo) REFERENCES ncm_subgrupo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_ncm FOREIGN KEY (id_ncm) REFERENCES ncm (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_uf FOREIGN KEY (id_uf) REFERENCES uf (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_cfop_origem FOREIGN KEY (id_cfop_origem) REFERENCES cfop (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_cfop FOREIGN KEY (id_cfop) REFERENCES cfop (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_cst_icms FOREIGN KEY (id_icms_cst) REFERENCES cst_icms (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_csosn_icms FOREIGN KEY (id_icms_csosn) REFERENCES csosn_icms (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_cst_ipi FOREIGN KEY (id_ipi_cst) REFERENCES cst_ipi (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_cst_pis FOREIGN KEY (id_pis_cst) REFERENCES cst_pis (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT ope_reg_fk_cst_cofins FOREIGN KEY (id_cofins_cst) REFERENCES cst_cofins (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE operacao_empresa_regra ADD CONSTRAINT operacao_empresa_regra_chk CHECK (COALESCE(id_icms_cst, 0) >= 0 OR COALESCE(id_icms_csosn, 0) > 0);
CREATE UNIQUE INDEX operacao_empresa_regra_idx ON public.operacao_empresa_regra USING btree (COALESCE(id_operacao_empresa, 0), COALESCE(id_produto, 0), COALESCE(id_ncm_grupo, 0), COALESCE(id_ncm_subgrupo, 0), COALESCE(id_ncm, 0), COALESCE(id_cfop_origem, 0), COALESCE(id_uf, 0), COALESCE(ope_reg_indfinal, 0), COALESCE(ope_reg_indiedest, 0), COALESCE(ope_reg_tipo_tributo, 0), ope_reg_vigencia_inicial, ope_reg_vigencia_final);
COMMENT ON COLUMN operacao_empresa_regra.id_cfop_origem IS 'CONDICAO : CFOP do lote(qdo operacao de saida) ou CFOP do xml(qdo operacao de entrada)';
COMMENT ON COLUMN operacao_empresa_regra.ope_reg_indiedest IS '-1 = Ambos, 1=Contribuinte, 2=Contribuinte Isento, 9=Não Contribuinte';
COMMENT ON COLUMN operacao_empresa_regra.ope_reg_indfinal IS '-1 = Ambos, 0=Normal, 1=Consumidor Final';
COMMENT ON COLUMN operacao_empresa_regra.ope_reg_tipo_tributo IS '-1 = Ambos, 1=Tributado, 2=Substituicao Tributaria, 3=Isento, 4=Reduzido';
