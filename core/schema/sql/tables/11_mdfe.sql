-- Tables: MDF-e and vehicles.
-- One entry per table, in the line layout the installer compares line by line.

--@ table mdfe
CREATE TABLE mdfe (
  id integer NOT NULL,
  versao varchar(7) NOT NULL,
  id_chave varchar(48) NOT NULL,
  id_status integer NOT NULL DEFAULT 0,
  id_operacao integer NOT NULL DEFAULT 9,
  id_empresa integer NOT NULL,
  data_autorizacao timestamp,
  id_xml integer,
  entsai varchar(1) NOT NULL,
  bd integer,
  CONSTRAINT pk_mdfe PRIMARY KEY (id)
);
ALTER TABLE mdfe OWNER TO admin;
GRANT ALL ON TABLE mdfe TO admin;
GRANT ALL ON TABLE mdfe TO public;
ALTER TABLE mdfe ADD CONSTRAINT mdfe_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE mdfe ADD CONSTRAINT mdfe_fk_status FOREIGN KEY (id_status) REFERENCES status (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE mdfe ADD CONSTRAINT mdfe_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE mdfe ADD CONSTRAINT mdfe_fk_operacao FOREIGN KEY (id_operacao) REFERENCES operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table mdfe_ide
CREATE TABLE mdfe_ide (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  cuf integer NOT NULL,
  tpamb integer,
  tpemit integer,
  tptransp integer,
  mod varchar(2) NOT NULL,
  serie integer NOT NULL,
  nmdf varchar(9),
  cmdf varchar(8),
  cdv integer,
  modal integer,
  dhemi varchar(19),
  tpemis integer,
  procemi integer,
  verproc varchar(20),
  ufini varchar(2),
  uffim varchar(2),
  dhIniViagem timestamp,
  indCanalVerde integer,
  indCarregaPosterior integer,
  bd integer,
  CONSTRAINT pk_mdfe_ide PRIMARY KEY (id)
);
ALTER TABLE mdfe_ide OWNER TO admin;
GRANT ALL ON TABLE mdfe_ide TO admin;
GRANT ALL ON TABLE mdfe_ide TO public;
ALTER TABLE mdfe_ide ADD CONSTRAINT mdfe_ide_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE mdfe_ide ADD CONSTRAINT mdfe_ide_fk_tipo_operacao FOREIGN KEY (mod) REFERENCES tipo_operacao (tip_ope_modelo_documento_fiscal) ON UPDATE CASCADE ON DELETE NO ACTION;

--@ table mdfe_ide_infmuncarrega
CREATE TABLE mdfe_ide_infmuncarrega (
  id integer NOT NULL,
  id_mdfe_ide integer NOT NULL,
  cmuncarrega integer,
  xmuncarrega varchar(60),
  bd integer,
  CONSTRAINT pk_mdfe_ide_infmuncarrega PRIMARY KEY (id)
);
ALTER TABLE mdfe_ide_infmuncarrega OWNER TO admin;
GRANT ALL ON TABLE mdfe_ide_infmuncarrega TO admin;
GRANT ALL ON TABLE mdfe_ide_infmuncarrega TO public;
ALTER TABLE mdfe_ide_infmuncarrega ADD CONSTRAINT mdfe_ide_infmuncarrega_fk_mdfe_ide FOREIGN KEY (id_mdfe_ide) REFERENCES mdfe_ide (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_ide_infpercurso
CREATE TABLE mdfe_ide_infpercurso (
  id integer NOT NULL,
  id_mdfe_ide integer NOT NULL,
  ufper varchar(2),
  bd integer,
  CONSTRAINT pk_mdfe_ide_infpercurso PRIMARY KEY (id)
);
ALTER TABLE mdfe_ide_infpercurso OWNER TO admin;
GRANT ALL ON TABLE mdfe_ide_infpercurso TO admin;
GRANT ALL ON TABLE mdfe_ide_infpercurso TO public;
ALTER TABLE mdfe_ide_infpercurso ADD CONSTRAINT mdfe_ide_infpercurso_fk_mdfe_ide FOREIGN KEY (id_mdfe_ide) REFERENCES mdfe_ide (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_emit
CREATE TABLE mdfe_emit (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  cnpj varchar(14),
  ie varchar(14),
  xnome varchar(60),
  xfant varchar(60),
  bd integer,
  CONSTRAINT pk_mdfe_emit PRIMARY KEY (id)
);
ALTER TABLE mdfe_emit OWNER TO admin;
GRANT ALL ON TABLE mdfe_emit TO admin;
GRANT ALL ON TABLE mdfe_emit TO public;
ALTER TABLE mdfe_emit ADD CONSTRAINT mdfe_emit_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_emit_enderemit
CREATE TABLE mdfe_emit_enderemit (
  id integer NOT NULL,
  id_mdfe_emit integer NOT NULL,
  xlgr varchar(60),
  nro varchar(60),
  xcpl varchar(60),
  xbairro varchar(60),
  cmun integer,
  xmun varchar(60),
  cep integer,
  uf varchar(2),
  fone varchar(12),
  email varchar(60),
  bd integer,
  CONSTRAINT pk_mdfe_emit_ender PRIMARY KEY (id)
);
ALTER TABLE mdfe_emit_enderemit OWNER TO admin;
GRANT ALL ON TABLE mdfe_emit_enderemit TO admin;
GRANT ALL ON TABLE mdfe_emit_enderemit TO public;
ALTER TABLE mdfe_emit_enderemit ADD CONSTRAINT mdfe_emit_enderemit_fk_mdfe_emit FOREIGN KEY (id_mdfe_emit) REFERENCES mdfe_emit (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc
CREATE TABLE mdfe_doc (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  bd integer,
  CONSTRAINT pk_mdfe_doc PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc TO admin;
GRANT ALL ON TABLE mdfe_doc TO public;
ALTER TABLE mdfe_doc ADD CONSTRAINT mdfe_doc_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc_mun
CREATE TABLE mdfe_doc_mun (
  id integer NOT NULL,
  id_mdfe_doc integer NOT NULL,
  cmundescarga integer,
  xmundescarga varchar(60),
  bd integer,
  CONSTRAINT pk_mdfe_doc_mun PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc_mun OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc_mun TO admin;
GRANT ALL ON TABLE mdfe_doc_mun TO public;
ALTER TABLE mdfe_doc_mun ADD CONSTRAINT mdfe_doc_mun_fk_mdfe_doc FOREIGN KEY (id_mdfe_doc) REFERENCES mdfe_doc (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc_mun_nfe
CREATE TABLE mdfe_doc_mun_nfe (
  id integer NOT NULL,
  id_mdfe_doc_mun integer NOT NULL,
  id_nfe integer NOT NULL,
  chnfe varchar(44),
  segcodbarra varchar(36),
  indReentrega varchar(1),
  bd integer,
  CONSTRAINT pk_mdfe_doc_mun_nfe PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc_mun_nfe OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe TO public;
ALTER TABLE mdfe_doc_mun_nfe ADD CONSTRAINT mdfe_doc_mun_nfe_fk_mdfe_doc_mun FOREIGN KEY (id_mdfe_doc_mun) REFERENCES mdfe_doc_mun (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE mdfe_doc_mun_nfe ADD CONSTRAINT mdfe_doc_mun_nfe_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc_mun_nfe_tran
CREATE TABLE mdfe_doc_mun_nfe_tran (
  id integer NOT NULL,
  id_mdfe_doc_mun_nfe integer NOT NULL,
  tpunidtransp integer,
  idunidtransp varchar(20),
  qtdrat numeric(6,3),
  bd integer,
  CONSTRAINT pk_mdfe_doc_mun_nfe_tran PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc_mun_nfe_tran OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran TO public;
ALTER TABLE mdfe_doc_mun_nfe_tran ADD CONSTRAINT mdfe_doc_mun_nfe_tran_fk_mdfe_doc_mun_nfe FOREIGN KEY (id_mdfe_doc_mun_nfe) REFERENCES mdfe_doc_mun_nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc_mun_nfe_tran_lac
CREATE TABLE mdfe_doc_mun_nfe_tran_lac (
  id integer NOT NULL,
  id_mdfe_doc_mun_nfe_tran integer NOT NULL,
  nlacre varchar(20),
  bd integer,
  CONSTRAINT pk_mdfe_doc_mun_nfe_tran_lac PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc_mun_nfe_tran_lac OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran_lac TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran_lac TO public;
ALTER TABLE mdfe_doc_mun_nfe_tran_lac ADD CONSTRAINT mdfe_doc_mun_nfe_tran_lac_fk_mdfe_doc_mun_nfe_tran FOREIGN KEY (id_mdfe_doc_mun_nfe_tran) REFERENCES mdfe_doc_mun_nfe_tran (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc_mun_nfe_tran_carga
CREATE TABLE mdfe_doc_mun_nfe_tran_carga (
  id integer NOT NULL,
  id_mdfe_doc_mun_nfe_tran integer NOT NULL,
  tpunidcarga integer,
  idunidcarga varchar(20),
  qtdrat numeric(6,3),
  bd integer,
  CONSTRAINT pk_mdfe_doc_mun_nfe_tran_carga PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc_mun_nfe_tran_carga OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran_carga TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran_carga TO public;
ALTER TABLE mdfe_doc_mun_nfe_tran_carga ADD CONSTRAINT mdfe_doc_mun_nfe_tran_carga_fk_mdfe_doc_mun_nfe_tran FOREIGN KEY (id_mdfe_doc_mun_nfe_tran) REFERENCES mdfe_doc_mun_nfe_tran (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_doc_mun_nfe_tran_carga_lac
CREATE TABLE mdfe_doc_mun_nfe_tran_carga_lac (
  id integer NOT NULL,
  id_mdfe_doc_mun_nfe_tran_carga integer NOT NULL,
  nlacre varchar(20),
  bd integer,
  CONSTRAINT pk_mdfe_doc_mun_nfe_tran_carga_lac PRIMARY KEY (id)
);
ALTER TABLE mdfe_doc_mun_nfe_tran_carga_lac OWNER TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran_carga_lac TO admin;
GRANT ALL ON TABLE mdfe_doc_mun_nfe_tran_carga_lac TO public;
ALTER TABLE mdfe_doc_mun_nfe_tran_carga_lac ADD CONSTRAINT mdfe_doc_mun_nfe_tran_carga_lac_fk_mdfe_doc_mun_nfe_tran_carga FOREIGN KEY (id_mdfe_doc_mun_nfe_tran_carga) REFERENCES mdfe_doc_mun_nfe_tran_carga (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_tot
CREATE TABLE mdfe_tot (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  qcte integer,
  qnfe integer,
  qmdfe integer,
  vcarga numeric(13,2),
  cuni varchar(2),
  qcarga numeric(11,4),
  bd integer,
  CONSTRAINT pk_mdfe_tot PRIMARY KEY (id)
);
ALTER TABLE mdfe_tot OWNER TO admin;
GRANT ALL ON TABLE mdfe_tot TO admin;
GRANT ALL ON TABLE mdfe_tot TO public;
ALTER TABLE mdfe_tot ADD CONSTRAINT mdfe_tot_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_lacres
CREATE TABLE mdfe_lacres (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  nlacre varchar(60),
  bd integer,
  CONSTRAINT pk_mdfe_lacres PRIMARY KEY (id)
);
ALTER TABLE mdfe_lacres OWNER TO admin;
GRANT ALL ON TABLE mdfe_lacres TO admin;
GRANT ALL ON TABLE mdfe_lacres TO public;
ALTER TABLE mdfe_lacres ADD CONSTRAINT mdfe_lacres_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_autxml
CREATE TABLE mdfe_autxml (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  bd integer,
  CONSTRAINT pk_mdfe_autxml PRIMARY KEY (id)
);
ALTER TABLE mdfe_autxml OWNER TO admin;
GRANT ALL ON TABLE mdfe_autxml TO admin;
GRANT ALL ON TABLE mdfe_autxml TO public;
ALTER TABLE mdfe_autxml ADD CONSTRAINT mdfe_autxml_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_infadic
CREATE TABLE mdfe_infadic (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  infadfisco varchar(2000),
  infcpl varchar(5000),
  bd integer,
  CONSTRAINT pk_mdfe_infadic PRIMARY KEY (id)
);
ALTER TABLE mdfe_infadic OWNER TO admin;
GRANT ALL ON TABLE mdfe_infadic TO admin;
GRANT ALL ON TABLE mdfe_infadic TO public;
ALTER TABLE mdfe_infadic ADD CONSTRAINT mdfe_infadic_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_rodo
CREATE TABLE mdfe_rodo (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  rntrc varchar(8),
  bd integer,
  CONSTRAINT pk_mdfe_rodo PRIMARY KEY (id)
);
ALTER TABLE mdfe_rodo OWNER TO admin;
GRANT ALL ON TABLE mdfe_rodo TO admin;
GRANT ALL ON TABLE mdfe_rodo TO public;
ALTER TABLE mdfe_rodo ADD CONSTRAINT mdfe_rodo_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table mdfe_rodo_veictracao
CREATE TABLE mdfe_rodo_veictracao (
  id integer NOT NULL,
  id_mdfe_rodo integer NOT NULL,
  id_veiculo_transporte integer NOT NULL,
  cint varchar(10),
  placa varchar(7),
  renavan varchar(11),
  tara integer,
  capkg integer,
  capm3 integer,
  tprod varchar(2),
  tpcar varchar(2),
  uf varchar(2),
  bd integer,
  CONSTRAINT pk_mdfe_rodo_veictracao PRIMARY KEY (id)
);
ALTER TABLE mdfe_rodo_veictracao OWNER TO admin;
GRANT ALL ON TABLE mdfe_rodo_veictracao TO admin;
GRANT ALL ON TABLE mdfe_rodo_veictracao TO public;
ALTER TABLE mdfe_rodo_veictracao ADD CONSTRAINT mdfe_rodo_veictracao_fk_mdfe_rodo FOREIGN KEY (id_mdfe_rodo) REFERENCES mdfe_rodo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE mdfe_rodo_veictracao ADD CONSTRAINT mdfe_rodo_veictracao_fk_veiculo_transporte FOREIGN KEY (id_veiculo_transporte) REFERENCES veiculo_transporte (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table mdfe_rodo_veictracao_prop
CREATE TABLE mdfe_rodo_veictracao_prop (
  id integer NOT NULL,
  id_mdfe_rodo_veictracao integer NOT NULL,
  cpf varchar(11),
  cnpj varchar(14),
  rntrc varchar(8),
  xnome varchar(60),
  ie varchar(14),
  uf varchar(2),
  tpprop integer,
  bd integer,
  CONSTRAINT pk_mdfe_rodo_veictracao_prop PRIMARY KEY (id)
);
ALTER TABLE mdfe_rodo_veictracao_prop OWNER TO admin;
GRANT ALL ON TABLE mdfe_rodo_veictracao_prop TO admin;
GRANT ALL ON TABLE mdfe_rodo_veictracao_prop TO public;
ALTER TABLE mdfe_rodo_veictracao_prop ADD CONSTRAINT mdfe_rodo_veictracao_prop_fk_mdfe_rodo_veictracao FOREIGN KEY (id_mdfe_rodo_veictracao) REFERENCES mdfe_rodo_veictracao (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table mdfe_rodo_veictracao_condutor
CREATE TABLE mdfe_rodo_veictracao_condutor (
  id integer NOT NULL,
  id_mdfe_rodo_veictracao integer NOT NULL,
  xnome varchar(60),
  cpf varchar(11),
  bd integer,
  CONSTRAINT pk_mdfe_rodo_veictracao_condutor PRIMARY KEY (id)
);
ALTER TABLE mdfe_rodo_veictracao_condutor OWNER TO admin;
GRANT ALL ON TABLE mdfe_rodo_veictracao_condutor TO admin;
GRANT ALL ON TABLE mdfe_rodo_veictracao_condutor TO public;
ALTER TABLE mdfe_rodo_veictracao_condutor ADD CONSTRAINT mdfe_rodo_veictracao_condutor_fk_mdfe_rodo_veictracao FOREIGN KEY (id_mdfe_rodo_veictracao) REFERENCES mdfe_rodo_veictracao (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table mdfe_autorizacao
CREATE TABLE mdfe_autorizacao (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  id_xml integer,
  mdfe_aut_env_recibo varchar(15),
  mdfe_aut_env_versao_layout varchar(10),
  mdfe_aut_env_versao_aplic varchar(10),
  mdfe_aut_env_cstat integer,
  mdfe_aut_env_xmotivo varchar(255),
  mdfe_aut_env_dhrecbto timestamp,
  mdfe_aut_env_tmed integer,
  mdfe_aut_proc_chnfe varchar(44),
  mdfe_aut_proc_dhrecbto timestamp,
  mdfe_aut_proc_nprot varchar(15),
  mdfe_aut_proc_digval varchar(28),
  mdfe_aut_proc_cstat integer,
  mdfe_aut_proc_xmotivo varchar(255),
  mdfe_aut_chave_auxiliar varchar(47),
  mde_aut_numero_tentativa integer,
  mdfe_aut_env_saida timestamp,
  bd integer,
  CONSTRAINT pk_mdfe_autorizacao PRIMARY KEY (id)
);
ALTER TABLE mdfe_autorizacao OWNER TO admin;
GRANT ALL ON TABLE mdfe_autorizacao TO admin;
GRANT ALL ON TABLE mdfe_autorizacao TO public;
ALTER TABLE mdfe_autorizacao ADD CONSTRAINT mdfe_autorizacao_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE mdfe_autorizacao ADD CONSTRAINT mdfe_autorizacao_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE CASCADE;
COMMENT ON COLUMN mdfe_autorizacao.mdfe_aut_env_saida IS 'Hora do servidor em que o último lote deste pedido saiu para a SEFAZ';

--@ table mdfe_encerramento
CREATE TABLE mdfe_encerramento (
  id integer NOT NULL,
  id_mdfe integer NOT NULL,
  id_xml integer,
  mdfe_enc_tpamb integer NOT NULL,
  mdfe_enc_chnfe varchar(44) NOT NULL,
  mdfe_enc_dhevento timestamp,
  mdfe_enc_nseqevento integer,
  mdfe_enc_proc_nprot varchar(15),
  mdfe_enc_proc_dtEnc timestamp,
  mdfe_enc_proc_cuf integer,
  mdfe_enc_proc_cmun integer,
  mdfe_enc_proc_cstat integer,
  mdfe_enc_proc_xmotivo varchar(255),
  bd integer,
  CONSTRAINT ok_mdfe_encerramento PRIMARY KEY (id)
);
ALTER TABLE mdfe_encerramento OWNER TO admin;
GRANT ALL ON TABLE mdfe_encerramento TO admin;
GRANT ALL ON TABLE mdfe_encerramento TO public;
ALTER TABLE mdfe_encerramento ADD CONSTRAINT mdfe_encerramento_fk_mdfe FOREIGN KEY (id_mdfe) REFERENCES mdfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE mdfe_encerramento ADD CONSTRAINT mdfe_encerramento_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table veiculo_transporte
CREATE TABLE veiculo_transporte (
  id integer NOT NULL,
  vei_tra_codigo varchar(10),
  vei_tra_descricao varchar(60),
  vei_tra_placa varchar(7),
  vei_tra_renavan varchar(11),
  vei_tra_tara numeric(12,6),
  vei_tra_capkg numeric(12,6),
  vei_tra_capm3 numeric(12,3),
  vei_tra_tprod varchar(2),
  vei_tra_tpcar varchar(2),
  vei_tra_prop_cpf varchar(11),
  vei_tra_prop_cnpj varchar(14),
  vei_tra_prop_rntrc varchar(8),
  vei_tra_prop_xnome varchar(60),
  vei_tra_prop_ie varchar(14),
  vei_tra_uf varchar(2),
  vei_tra_prop_tpprop integer,
  bd integer,
  CONSTRAINT pk_veiculo_transporte PRIMARY KEY (id)
);
ALTER TABLE veiculo_transporte OWNER TO admin;
GRANT ALL ON TABLE veiculo_transporte TO admin;
GRANT ALL ON TABLE veiculo_transporte TO public;
COMMENT ON COLUMN veiculo_transporte.vei_tra_descricao IS 'Descrição|Apelido do veículo';
COMMENT ON COLUMN veiculo_transporte.vei_tra_tprod IS 'Tipo de Rodado Preencher com: 01 - Truck|02 - Toco|03 - Cavalo Mecânico|04 - VAN|05 - Utilitário|06 - Outros';
COMMENT ON COLUMN veiculo_transporte.vei_tra_tpcar IS 'Tipo de Carroceria Preencher com: 00 - não aplicável|01 - Aberta|02 - Fechada/Baú|03 - Granelera|04 - Porta Container|05 - Sider';
COMMENT ON COLUMN veiculo_transporte.vei_tra_prop_tpprop IS 'Tipo Proprietário do Veículo. Preencher com: 0-TAC Agregado|1-TAC Independente|2 - Outros';

--@ table veiculo_condutor
CREATE TABLE veiculo_condutor (
  id integer NOT NULL,
  vei_con_nome varchar(60),
  vei_con_cpf varchar(11),
  bd integer,
  CONSTRAINT pk_veiculo_condutor PRIMARY KEY (id)
);
ALTER TABLE veiculo_condutor OWNER TO admin;
GRANT ALL ON TABLE veiculo_condutor TO admin;
GRANT ALL ON TABLE veiculo_condutor TO public;
