-- Tables: NF-e header, requests and parties.
-- One entry per table, in the line layout the installer compares line by line.

--@ table nfe
CREATE TABLE nfe (
  id integer NOT NULL,
  versao varchar(7) NOT NULL,
  id_chave varchar(47) NOT NULL,
  id_status integer NOT NULL DEFAULT 0,
  id_operacao integer NOT NULL DEFAULT 9,
  id_empresa integer NOT NULL,
  data_autorizacao timestamp,
  id_pessoa_endereco integer,
  id_xml integer,
  entsai varchar(1) NOT NULL,
  nfe_email_enviado boolean DEFAULT FALSE,
  nfe_email_enviado_data_hora timestamp,
  bd integer,
  CONSTRAINT pk_nfe PRIMARY KEY (id)
);
ALTER TABLE nfe OWNER TO admin;
GRANT ALL ON TABLE nfe TO admin;
GRANT ALL ON TABLE nfe TO public;
ALTER TABLE nfe ADD CONSTRAINT nfe_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE nfe ADD CONSTRAINT nfe_fk_pes_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE nfe ADD CONSTRAINT nfe_fk_status FOREIGN KEY (id_status) REFERENCES status (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE nfe ADD CONSTRAINT nfe_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE nfe ADD CONSTRAINT nfe_fk_operacao FOREIGN KEY (id_operacao) REFERENCES operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table xml
CREATE TABLE xml (
  id integer NOT NULL,
  xml_arquivo bytea,
  bd integer,
  CONSTRAINT pk_xml PRIMARY KEY (id)
);
ALTER TABLE xml OWNER TO admin;
GRANT ALL ON TABLE xml TO admin;
GRANT ALL ON TABLE xml TO public;

--@ table nfe_autorizacao
CREATE TABLE nfe_autorizacao (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  id_xml integer,
  nfe_aut_env_recibo varchar(15),
  nfe_aut_env_versao_layout varchar(10),
  nfe_aut_env_versao_aplic varchar(10),
  nfe_aut_env_cstat integer,
  nfe_aut_env_xmotivo varchar(255),
  nfe_aut_env_dhrecbto timestamp,
  nfe_aut_env_tmed integer,
  nfe_aut_proc_chnfe varchar(44),
  nfe_aut_proc_dhrecbto timestamp,
  nfe_aut_proc_nprot varchar(15),
  nfe_aut_proc_digval varchar(28),
  nfe_aut_proc_cstat integer,
  nfe_aut_proc_xmotivo varchar(255),
  nfe_aut_chave_auxiliar varchar(47),
  nfe_aut_numero_tentativa integer,
  nfe_aut_env_saida timestamp,
  bd integer,
  CONSTRAINT pk_nfe_autorizacao PRIMARY KEY (id)
);
ALTER TABLE nfe_autorizacao OWNER TO admin;
GRANT ALL ON TABLE nfe_autorizacao TO admin;
GRANT ALL ON TABLE nfe_autorizacao TO public;
ALTER TABLE nfe_autorizacao ADD CONSTRAINT nfe_autorizacao_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_autorizacao ADD CONSTRAINT nfe_autorizacao_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE CASCADE;
COMMENT ON COLUMN nfe_autorizacao.nfe_aut_env_saida IS 'Hora do servidor em que o último lote deste pedido saiu sem resposta gravada';

--@ table nfe_cancelamento
CREATE TABLE nfe_cancelamento (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  id_xml integer,
  nfe_can_tpamb integer NOT NULL,
  nfe_can_nprot varchar(15),
  nfe_can_chnfe varchar(44) NOT NULL,
  nfe_can_dhevento timestamp,
  nfe_can_xjust varchar(255) NOT NULL,
  nfe_can_proc_cstat integer,
  nfe_can_proc_xmotivo varchar(255),
  nfe_can_proc_dhrecbto timestamp,
  nfe_can_proc_nprot varchar(15),
  bd integer,
  CONSTRAINT pk_nfe_cancelamento PRIMARY KEY (id)
);
ALTER TABLE nfe_cancelamento OWNER TO admin;
GRANT ALL ON TABLE nfe_cancelamento TO admin;
GRANT ALL ON TABLE nfe_cancelamento TO public;
ALTER TABLE nfe_cancelamento ADD CONSTRAINT nfe_cancelamento_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_cancelamento ADD CONSTRAINT nfe_cancelamento_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfe_carta_correcao
CREATE TABLE nfe_carta_correcao (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  id_xml integer,
  nfe_car_tpamb integer NOT NULL,
  nfe_car_chnfe varchar(44) NOT NULL,
  nfe_car_dhevento timestamp,
  nfe_car_nseqevento integer,
  nfe_car_xcorrecao varchar(255) NOT NULL,
  nfe_car_proc_cstat integer,
  nfe_car_proc_xmotivo varchar(255),
  nfe_car_proc_dhregevento timestamp,
  nfe_car_proc_nprot varchar(15),
  bd integer,
  CONSTRAINT pk_nfe_carta_correcao PRIMARY KEY (id)
);
ALTER TABLE nfe_carta_correcao OWNER TO admin;
GRANT ALL ON TABLE nfe_carta_correcao TO admin;
GRANT ALL ON TABLE nfe_carta_correcao TO public;
ALTER TABLE nfe_carta_correcao ADD CONSTRAINT nfe_carta_correcao_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_carta_correcao ADD CONSTRAINT nfe_carta_correcao_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfe_inutilizacao
CREATE TABLE nfe_inutilizacao (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  id_xml integer,
  nfe_inu_tpamb integer NOT NULL,
  nfe_inu_ano integer NOT NULL,
  nfe_inu_cnpj varchar(14) NOT NULL,
  nfe_inu_mod integer NOT NULL,
  nfe_inu_serie integer NOT NULL,
  nfe_inu_nnfini integer NOT NULL,
  nfe_inu_nnffin integer NOT NULL,
  nfe_inu_xjust varchar(255) NOT NULL,
  nfe_inu_proc_cstat integer,
  nfe_inu_proc_xmotivo varchar(255),
  nfe_inu_proc_dhrecbto timestamp,
  nfe_inu_proc_nprot varchar(15),
  bd integer,
  CONSTRAINT pk_nfe_inutilizacao PRIMARY KEY (id)
);
ALTER TABLE nfe_inutilizacao OWNER TO admin;
GRANT ALL ON TABLE nfe_inutilizacao TO admin;
GRANT ALL ON TABLE nfe_inutilizacao TO public;
ALTER TABLE nfe_inutilizacao ADD CONSTRAINT nfe_inutilizacao_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_inutilizacao ADD CONSTRAINT nfe_inutilizacao_fk_xml FOREIGN KEY (id_xml) REFERENCES xml (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfe_ide
CREATE TABLE nfe_ide (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cuf integer NOT NULL,
  cnf integer NOT NULL,
  natop varchar(60) NOT NULL,
  indpag integer NOT NULL,
  mod varchar(2) NOT NULL,
  serie integer NOT NULL,
  nnf integer NOT NULL,
  demi date NOT NULL,
  dsaient date,
  hsaient time,
  tpnf integer NOT NULL,
  cmunfg integer NOT NULL,
  tpimp integer,
  tpemis integer,
  cdv integer,
  tpamb integer,
  finnfe integer,
  indfinal integer,
  indpres integer,
  procemi integer,
  verproc varchar(20),
  dhcont timestamp,
  xjust varchar(256),
  iddest integer,
  impresso varchar(1),
  bd integer,
  CONSTRAINT pk_nfe_ide PRIMARY KEY (id)
);
ALTER TABLE nfe_ide OWNER TO admin;
GRANT ALL ON TABLE nfe_ide TO admin;
GRANT ALL ON TABLE nfe_ide TO public;
ALTER TABLE nfe_ide ADD CONSTRAINT nfe_ide_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_ide ADD CONSTRAINT nfe_ide_fk_tipo_operacao FOREIGN KEY (mod) REFERENCES tipo_operacao (tip_ope_modelo_documento_fiscal) ON UPDATE CASCADE ON DELETE NO ACTION;
CREATE INDEX nfe_ide_demi ON public.nfe_ide USING btree (demi);

--@ table nfe_ide_nfref
CREATE TABLE nfe_ide_nfref (
  id integer NOT NULL,
  id_nfe_ide integer NOT NULL,
  tipo_ref varchar(3) NOT NULL,
  refnfe varchar(44),
  refcte varchar(44),
  cuf integer,
  aamm varchar(4),
  cnpj varchar(14),
  cpf varchar(11),
  ie varchar(14),
  mod varchar(3),
  serie integer,
  nnf integer,
  necf integer,
  ncoo integer,
  bd integer,
  CONSTRAINT pk_nfe_ide_nfref PRIMARY KEY (id)
);
ALTER TABLE nfe_ide_nfref OWNER TO admin;
GRANT ALL ON TABLE nfe_ide_nfref TO admin;
GRANT ALL ON TABLE nfe_ide_nfref TO public;
ALTER TABLE nfe_ide_nfref ADD CONSTRAINT nfe_ide_nfr_fk_nfe_ide FOREIGN KEY (id_nfe_ide) REFERENCES nfe_ide (id) ON UPDATE CASCADE ON DELETE CASCADE;
COMMENT ON COLUMN nfe_ide_nfref.tipo_ref IS 'Preencher com "NFE, CTE, NF, NFP, ECF"';

--@ table nfe_emit
CREATE TABLE nfe_emit (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  xnome varchar(60),
  xfant varchar(60),
  xlgr varchar(60),
  nro varchar(60),
  xcpl varchar(60),
  xbairro varchar(60),
  cmun integer,
  xmun varchar(60),
  uf varchar(2),
  cep integer,
  cpais integer,
  xpais varchar(60),
  fone varchar(14),
  ie varchar(14),
  iest varchar(14),
  im varchar(15),
  cnae varchar(7),
  crt integer,
  bd integer,
  CONSTRAINT pk_nfe_emit PRIMARY KEY (id)
);
ALTER TABLE nfe_emit OWNER TO admin;
GRANT ALL ON TABLE nfe_emit TO admin;
GRANT ALL ON TABLE nfe_emit TO public;
ALTER TABLE nfe_emit ADD CONSTRAINT nfe_emi_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_dest
CREATE TABLE nfe_dest (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  idestrangeiro varchar(20),
  xnome varchar(60),
  xlgr varchar(60),
  nro varchar(60),
  xcpl varchar(60),
  xbairro varchar(60),
  cmun integer,
  xmun varchar(60),
  uf varchar(2),
  cep integer,
  cpais integer,
  xpais varchar(60),
  fone bigint,
  indiedest integer,
  ie varchar(14),
  isuf varchar(9),
  email varchar(60),
  im varchar(15),
  bd integer,
  CONSTRAINT pk_nfe_dest PRIMARY KEY (id)
);
ALTER TABLE nfe_dest OWNER TO admin;
GRANT ALL ON TABLE nfe_dest TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_dest TO public;
ALTER TABLE nfe_dest ADD CONSTRAINT nfe_dest_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_retirada
CREATE TABLE nfe_retirada (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  xlgr varchar(60),
  nro varchar(60),
  xcpl varchar(60),
  xbairro varchar(60),
  cmun integer,
  xmun varchar(60),
  uf varchar(2),
  bd integer,
  CONSTRAINT pk_nfe_retirada PRIMARY KEY (id)
);
ALTER TABLE nfe_retirada OWNER TO admin;
GRANT ALL ON TABLE nfe_retirada TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_retirada TO public;
ALTER TABLE nfe_retirada ADD CONSTRAINT nfe_retirada_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_entrega
CREATE TABLE nfe_entrega (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  xlgr varchar(60),
  nro varchar(60),
  xcpl varchar(60),
  xbairro varchar(60),
  cmun integer,
  xmun varchar(60),
  uf varchar(2),
  bd integer,
  CONSTRAINT pk_nfe_entrega PRIMARY KEY (id)
);
ALTER TABLE nfe_entrega OWNER TO admin;
GRANT ALL ON TABLE nfe_entrega TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_entrega TO public;
ALTER TABLE nfe_entrega ADD CONSTRAINT nfe_entrega_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_autxml
CREATE TABLE nfe_autxml (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  bd integer,
  CONSTRAINT pk_nfe_autxml PRIMARY KEY (id)
);
ALTER TABLE nfe_autxml OWNER TO admin;
GRANT ALL ON TABLE nfe_autxml TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_autxml TO public;
ALTER TABLE nfe_autxml ADD CONSTRAINT nfe_autxml_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_avulsa
CREATE TABLE nfe_avulsa (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  cnpj varchar(14),
  xorgao varchar(60),
  matr varchar(60),
  xagente varchar(60),
  fone varchar(14),
  uf varchar(2),
  ndar varchar(60),
  demi date,
  vdar numeric(15,2),
  repemi varchar(60),
  dpag date,
  bd integer,
  CONSTRAINT pk_nfe_avulsa PRIMARY KEY (id)
);
ALTER TABLE nfe_avulsa OWNER TO admin;
GRANT ALL ON TABLE nfe_avulsa TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_avulsa TO public;
ALTER TABLE nfe_avulsa ADD CONSTRAINT nfe_avulsa_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_compra
CREATE TABLE nfe_compra (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  xnemp varchar(22),
  xped varchar(60),
  xcont varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_compra PRIMARY KEY (id)
);
ALTER TABLE nfe_compra OWNER TO admin;
GRANT ALL ON TABLE nfe_compra TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_compra TO public;
ALTER TABLE nfe_compra ADD CONSTRAINT nfe_compra_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_exporta
CREATE TABLE nfe_exporta (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  ufembarq varchar(2),
  xlocembarq varchar(60),
  ufsaidapais varchar(2),
  xlocexporta varchar(60),
  xlocdespacho varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_exporta PRIMARY KEY (id)
);
ALTER TABLE nfe_exporta OWNER TO admin;
GRANT ALL ON TABLE nfe_exporta TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_exporta TO public;
ALTER TABLE nfe_exporta ADD CONSTRAINT nfe_exporta_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_infadic
CREATE TABLE nfe_infadic (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  infadfisco varchar(2000),
  infcpl varchar(5000),
  bd integer,
  CONSTRAINT pk_nfe_infadic PRIMARY KEY (id)
);
ALTER TABLE nfe_infadic OWNER TO admin;
GRANT ALL ON TABLE nfe_infadic TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_infadic TO public;
ALTER TABLE nfe_infadic ADD CONSTRAINT nfe_infadic_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_infadic_obscont
CREATE TABLE nfe_infadic_obscont (
  id integer NOT NULL,
  id_nfe_infadic integer NOT NULL,
  xcampo varchar(20),
  xtexto varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_infadic_obscont PRIMARY KEY (id)
);
ALTER TABLE nfe_infadic_obscont OWNER TO admin;
GRANT ALL ON TABLE nfe_infadic_obscont TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_infadic_obscont TO public;
ALTER TABLE nfe_infadic_obscont ADD CONSTRAINT nfe_infadic_obscont_fk_nfe_infadic FOREIGN KEY (id_nfe_infadic) REFERENCES nfe_infadic (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_infadic_obsfisco
CREATE TABLE nfe_infadic_obsfisco (
  id integer NOT NULL,
  id_nfe_infadic integer NOT NULL,
  xcampo varchar(20),
  xtexto varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_infadic_obsfisco PRIMARY KEY (id)
);
ALTER TABLE nfe_infadic_obsfisco OWNER TO admin;
GRANT ALL ON TABLE nfe_infadic_obsfisco TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_infadic_obsfisco TO public;
ALTER TABLE nfe_infadic_obsfisco ADD CONSTRAINT nfe_infadic_obsfisco_fk_nfe_infadic FOREIGN KEY (id_nfe_infadic) REFERENCES nfe_infadic (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_infadic_procref
CREATE TABLE nfe_infadic_procref (
  id integer NOT NULL,
  id_nfe_infadic integer NOT NULL,
  nproc varchar(60),
  indproc integer,
  bd integer,
  CONSTRAINT pk_nfe_infadic_procref PRIMARY KEY (id)
);
ALTER TABLE nfe_infadic_procref OWNER TO admin;
GRANT ALL ON TABLE nfe_infadic_procref TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_infadic_procref TO public;
ALTER TABLE nfe_infadic_procref ADD CONSTRAINT nfe_infadic_procref_fk_nfe_infadic FOREIGN KEY (id_nfe_infadic) REFERENCES nfe_infadic (id) ON UPDATE CASCADE ON DELETE CASCADE;
