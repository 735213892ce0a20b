-- Tables: Accounting.
-- One entry per table, in the line layout the installer compares line by line.

--@ table plano_conta
CREATE TABLE plano_conta (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_plano_conta integer,
  pla_con_grau integer,
  pla_con_codigo varchar(20),
  pla_con_descricao varchar(100),
  pla_con_ativo boolean NOT NULL DEFAULT TRUE,
  bd integer,
  CONSTRAINT pk_plano_conta PRIMARY KEY (id)
);
ALTER TABLE plano_conta OWNER TO admin;
GRANT ALL ON TABLE plano_conta TO admin;
GRANT ALL ON TABLE plano_conta TO public;
ALTER TABLE plano_conta ADD CONSTRAINT pla_con_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE plano_conta ADD CONSTRAINT pla_con_fk_pla_con FOREIGN KEY (id_plano_conta) REFERENCES plano_conta (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table regra_plano
CREATE TABLE regra_plano (
  id integer NOT NULL,
  reg_pla_grupo varchar(100),
  reg_pla_descricao varchar(100),
  reg_pla_opcao varchar(1),
  reg_pla_grau_debito integer,
  reg_pla_grau_credito integer,
  reg_pla_complemento varchar(100),
  reg_pla_explicacao varchar(1000),
  bd integer,
  CONSTRAINT pk_regra_plano PRIMARY KEY (id)
);
ALTER TABLE regra_plano OWNER TO admin;
GRANT ALL ON TABLE regra_plano TO admin;
GRANT ALL ON TABLE regra_plano TO public;
COMMENT ON COLUMN regra_plano.reg_pla_grupo IS 'Grupo por setor (nao editavel)';
COMMENT ON COLUMN regra_plano.reg_pla_descricao IS 'Descrição da Regra (nao editavel)';
COMMENT ON COLUMN regra_plano.reg_pla_opcao IS 'preencher com D,C,A (Debito, Credito, Ambos) (Não Editavel)';
COMMENT ON COLUMN regra_plano.reg_pla_grau_debito IS 'Informa qual grupo contabil será selecionavel no debito pelo usuario caso o grau seja diferente do maximo';
COMMENT ON COLUMN regra_plano.reg_pla_grau_credito IS 'Informa qual grupo contabil será selecionavel no crédito pelo usuario caso o grau seja diferente do maximo';
COMMENT ON COLUMN regra_plano.reg_pla_complemento IS 'Complemento preenchido nos lancamentos contabeis';
COMMENT ON COLUMN regra_plano.reg_pla_explicacao IS 'Breve explicacao de onde é usado essa regra';

--@ table empresa_regra_plano
CREATE TABLE empresa_regra_plano (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_regra_plano integer NOT NULL,
  id_plano_conta_debito integer,
  id_plano_conta_credito integer,
  bd integer,
  CONSTRAINT pk_empresa_regra_plano PRIMARY KEY (id)
);
ALTER TABLE empresa_regra_plano OWNER TO admin;
GRANT ALL ON TABLE empresa_regra_plano TO admin;
GRANT ALL ON TABLE empresa_regra_plano TO public;
ALTER TABLE empresa_regra_plano ADD CONSTRAINT empresa_regra_plano_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE empresa_regra_plano ADD CONSTRAINT empresa_regra_plano_fk_regra_plano FOREIGN KEY (id_regra_plano) REFERENCES regra_plano (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE empresa_regra_plano ADD CONSTRAINT empresa_regra_plano_fk_plano_debito FOREIGN KEY (id_plano_conta_debito) REFERENCES plano_conta (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE empresa_regra_plano ADD CONSTRAINT empresa_regra_plano_fk_plano_credito FOREIGN KEY (id_plano_conta_credito) REFERENCES plano_conta (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table regra_contabil
CREATE TABLE regra_contabil (
  id integer NOT NULL,
  reg_con_descricao varchar(100),
  bd integer,
  CONSTRAINT pk_regra_contabil PRIMARY KEY (id)
);
ALTER TABLE regra_contabil OWNER TO admin;
GRANT ALL ON TABLE regra_contabil TO admin;
GRANT ALL ON TABLE regra_contabil TO public;

--@ table regra_contabil_plano_conta
CREATE TABLE regra_contabil_plano_conta (
  id integer NOT NULL,
  id_regra_contabil_centro_custo integer NOT NULL,
  id_plano_conta integer NOT NULL,
  reg_con_pla_con_tipo_movimento varchar(1) NOT NULL DEFAULT 'D',
  reg_con_pla_con_percentual numeric(15,4),
  reg_con_pla_con_complemento varchar(100),
  bd integer,
  CONSTRAINT pk_regra_contabil_plano_conta PRIMARY KEY (id)
);
ALTER TABLE regra_contabil_plano_conta OWNER TO admin;
GRANT ALL ON TABLE regra_contabil_plano_conta TO admin;
GRANT ALL ON TABLE regra_contabil_plano_conta TO public;
ALTER TABLE regra_contabil_plano_conta ADD CONSTRAINT reg_con_pla_con_fk_cen_custo FOREIGN KEY (id_regra_contabil_centro_custo) REFERENCES regra_contabil_centro_custo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE regra_contabil_plano_conta ADD CONSTRAINT reg_con_pla_con_fk_pla_conta FOREIGN KEY (id_plano_conta) REFERENCES plano_conta (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table regra_contabil_centro_custo
CREATE TABLE regra_contabil_centro_custo (
  id integer NOT NULL,
  id_regra_contabil integer NOT NULL,
  id_centro_custo integer NOT NULL,
  reg_con_cen_cus_percentual numeric(15,4),
  bd integer,
  CONSTRAINT pk_regra_contabil_centro_custo PRIMARY KEY (id)
);
ALTER TABLE regra_contabil_centro_custo OWNER TO admin;
GRANT ALL ON TABLE regra_contabil_centro_custo TO admin;
GRANT ALL ON TABLE regra_contabil_centro_custo TO public;
ALTER TABLE regra_contabil_centro_custo ADD CONSTRAINT reg_con_cen_cus_fk_reg_contabil FOREIGN KEY (id_regra_contabil) REFERENCES regra_contabil (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE regra_contabil_centro_custo ADD CONSTRAINT reg_con_cen_cus_fk_cen_custo FOREIGN KEY (id_centro_custo) REFERENCES centro_custo (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table centro_custo
CREATE TABLE centro_custo (
  id integer NOT NULL,
  cen_cus_descricao varchar(100),
  bd integer,
  CONSTRAINT pk_centro_custo PRIMARY KEY (id)
);
ALTER TABLE centro_custo OWNER TO admin;
GRANT ALL ON TABLE centro_custo TO admin;
GRANT ALL ON TABLE centro_custo TO public;

--@ table lancamento_contabil
CREATE TABLE lancamento_contabil (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_centro_custo integer NOT NULL,
  id_plano_conta integer NOT NULL,
  lan_con_tipo_movimento varchar(1) NOT NULL DEFAULT 'D',
  lan_con_data date,
  lan_con_valor numeric(15,2),
  lan_con_complemento varchar(100),
  lan_con_exclusao timestamp,
  bd integer,
  CONSTRAINT pk_lancamento_contabil PRIMARY KEY (id)
);
ALTER TABLE lancamento_contabil OWNER TO admin;
GRANT ALL ON TABLE lancamento_contabil TO admin;
GRANT ALL ON TABLE lancamento_contabil TO public;
ALTER TABLE lancamento_contabil ADD CONSTRAINT lan_con_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lancamento_contabil ADD CONSTRAINT lan_con_fk_cen_custo FOREIGN KEY (id_centro_custo) REFERENCES centro_custo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lancamento_contabil ADD CONSTRAINT lan_con_fk_pla_conta FOREIGN KEY (id_plano_conta) REFERENCES plano_conta (id) ON UPDATE CASCADE ON DELETE RESTRICT;
