-- Tables: NF-e totals, transport, billing and payments.
-- One entry per table, in the line layout the installer compares line by line.

--@ table nfe_total_icmstot
CREATE TABLE nfe_total_icmstot (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  vbc numeric(15,2),
  vicms numeric(15,2),
  vicmsdeson numeric(15,2),
  vbcst numeric(15,2),
  vst numeric(15,2),
  vprod numeric(15,2),
  vfrete numeric(15,2),
  vseg numeric(15,2),
  vdesc numeric(15,2),
  vii numeric(15,2),
  vipi numeric(15,2),
  vpis numeric(15,2),
  vcofins numeric(15,2),
  voutro numeric(15,2),
  vnf numeric(15,2),
  vtottrib numeric(15,2),
  vFCPUFDest numeric(15,2),
  vICMSUFDest numeric(15,2),
  vICMSUFRemet numeric(15,2),
  vFCP numeric(15,2),
  vFCPST numeric(15,2),
  vFCPSTRet numeric(15,2),
  vIPIDevol numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_total_icmstot PRIMARY KEY (id)
);
ALTER TABLE nfe_total_icmstot OWNER TO admin;
GRANT ALL ON TABLE nfe_total_icmstot TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_total_icmstot TO public;
ALTER TABLE nfe_total_icmstot ADD CONSTRAINT nfe_total_icmstot_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_total_issqntot
CREATE TABLE nfe_total_issqntot (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  vserv numeric(15,2),
  vbc numeric(15,2),
  viss numeric(15,2),
  vpis numeric(15,2),
  vcofins numeric(15,2),
  dcompet varchar(8),
  vdeducao numeric(15,2),
  voutro numeric(15,2),
  vdescincond numeric(15,2),
  vdesccond numeric(15,2),
  vissret numeric(15,2),
  cregtrib integer,
  bd integer,
  CONSTRAINT pk_nfe_total_issqntot PRIMARY KEY (id)
);
ALTER TABLE nfe_total_issqntot OWNER TO admin;
GRANT ALL ON TABLE nfe_total_issqntot TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_total_issqntot TO public;
ALTER TABLE nfe_total_issqntot ADD CONSTRAINT nfe_total_issqntot_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_total_rettrib
CREATE TABLE nfe_total_rettrib (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  vretpis numeric(15,2),
  vretcofins numeric(15,2),
  vretcsll numeric(15,2),
  vbcirrf numeric(15,2),
  virrf numeric(15,2),
  vbcretprev numeric(15,2),
  vretprev numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_total_rettrib PRIMARY KEY (id)
);
ALTER TABLE nfe_total_rettrib OWNER TO admin;
GRANT ALL ON TABLE nfe_total_rettrib TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_total_rettrib TO public;
ALTER TABLE nfe_total_rettrib ADD CONSTRAINT nfe_total_rettrib_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp
CREATE TABLE nfe_transp (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  modfrete integer,
  vagao varchar(20),
  balsa varchar(20),
  bd integer,
  CONSTRAINT pk_nfe_transp PRIMARY KEY (id)
);
ALTER TABLE nfe_transp OWNER TO admin;
GRANT ALL ON TABLE nfe_transp TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp TO public;
ALTER TABLE nfe_transp ADD CONSTRAINT nfe_transp_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp_transporta
CREATE TABLE nfe_transp_transporta (
  id integer NOT NULL,
  id_nfe_transp integer NOT NULL,
  cnpj varchar(14),
  cpf varchar(11),
  xnome varchar(60),
  ie varchar(14),
  xender varchar(60),
  xmun varchar(60),
  uf varchar(2),
  bd integer,
  CONSTRAINT pk_nfe_transp_transporta PRIMARY KEY (id)
);
ALTER TABLE nfe_transp_transporta OWNER TO admin;
GRANT ALL ON TABLE nfe_transp_transporta TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp_transporta TO public;
ALTER TABLE nfe_transp_transporta ADD CONSTRAINT nfe_transp_transporta_fk_nfe_transp FOREIGN KEY (id_nfe_transp) REFERENCES nfe_transp (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp_rettransp
CREATE TABLE nfe_transp_rettransp (
  id integer NOT NULL,
  id_nfe_transp integer NOT NULL,
  vserv numeric(15,2),
  vbcret numeric(15,2),
  picmsret numeric(5,2),
  vicmsret numeric(15,2),
  cfop varchar(4),
  cmunfg integer,
  bd integer,
  CONSTRAINT pk_nfe_transp_rettransp PRIMARY KEY (id)
);
ALTER TABLE nfe_transp_rettransp OWNER TO admin;
GRANT ALL ON TABLE nfe_transp_rettransp TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp_rettransp TO public;
ALTER TABLE nfe_transp_rettransp ADD CONSTRAINT nfe_transp_rettransp_fk_nfe_transp FOREIGN KEY (id_nfe_transp) REFERENCES nfe_transp (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp_veictransp
CREATE TABLE nfe_transp_veictransp (
  id integer NOT NULL,
  id_nfe_transp integer NOT NULL,
  placa varchar(7),
  uf varchar(2),
  rntc varchar(20),
  bd integer,
  CONSTRAINT pk_nfe_transp_veictransp PRIMARY KEY (id)
);
ALTER TABLE nfe_transp_veictransp OWNER TO admin;
GRANT ALL ON TABLE nfe_transp_veictransp TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp_veictransp TO public;
ALTER TABLE nfe_transp_veictransp ADD CONSTRAINT nfe_transp_veictransp_fk_nfe_transp FOREIGN KEY (id_nfe_transp) REFERENCES nfe_transp (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp_reboque
CREATE TABLE nfe_transp_reboque (
  id integer NOT NULL,
  id_nfe_transp integer NOT NULL,
  placa varchar(7),
  uf varchar(2),
  rntc varchar(20),
  bd integer,
  CONSTRAINT pk_nfe_transp_reboque PRIMARY KEY (id)
);
ALTER TABLE nfe_transp_reboque OWNER TO admin;
GRANT ALL ON TABLE nfe_transp_reboque TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp_reboque TO public;
ALTER TABLE nfe_transp_reboque ADD CONSTRAINT nfe_transp_reboque_fk_nfe_transp FOREIGN KEY (id_nfe_transp) REFERENCES nfe_transp (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp_vol
CREATE TABLE nfe_transp_vol (
  id integer NOT NULL,
  id_nfe_transp integer NOT NULL,
  qvol bigint,
  esp varchar(60),
  marca varchar(60),
  nvol varchar(60),
  pesol numeric(15,3),
  pesob numeric(15,3),
  bd integer,
  CONSTRAINT pk_nfe_transp_vol PRIMARY KEY (id)
);
ALTER TABLE nfe_transp_vol OWNER TO admin;
GRANT ALL ON TABLE nfe_transp_vol TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp_vol TO public;
ALTER TABLE nfe_transp_vol ADD CONSTRAINT nfe_transp_vol_fk_nfe_transp FOREIGN KEY (id_nfe_transp) REFERENCES nfe_transp (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_transp_vol_lacres
CREATE TABLE nfe_transp_vol_lacres (
  id integer NOT NULL,
  id_nfe_transp_vol integer NOT NULL,
  nlacre varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_transp_vol_lacres PRIMARY KEY (id)
);
ALTER TABLE nfe_transp_vol_lacres OWNER TO admin;
GRANT ALL ON TABLE nfe_transp_vol_lacres TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_transp_vol_lacres TO public;
ALTER TABLE nfe_transp_vol_lacres ADD CONSTRAINT nfe_transp_vol_lacres_fk_nfe_transp_vol FOREIGN KEY (id_nfe_transp_vol) REFERENCES nfe_transp_vol (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_cobr_fat
CREATE TABLE nfe_cobr_fat (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  nfat varchar(60),
  vorig numeric(15,2),
  vdesc numeric(15,2),
  vliq numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_cobr_fat PRIMARY KEY (id)
);
ALTER TABLE nfe_cobr_fat OWNER TO admin;
GRANT ALL ON TABLE nfe_cobr_fat TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_cobr_fat TO public;
ALTER TABLE nfe_cobr_fat ADD CONSTRAINT nfe_cobr_fat_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_cobr_fat_dup
CREATE TABLE nfe_cobr_fat_dup (
  id integer NOT NULL,
  id_nfe_cobr_fat integer NOT NULL,
  ndup varchar(60),
  dvenc date,
  vdup numeric(15,2),
  descricao_parcela varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_cobr_fat_dup PRIMARY KEY (id)
);
ALTER TABLE nfe_cobr_fat_dup OWNER TO admin;
GRANT ALL ON TABLE nfe_cobr_fat_dup TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_cobr_fat_dup TO public;
ALTER TABLE nfe_cobr_fat_dup ADD CONSTRAINT nfe_cobr_fat_dup_fk_nfe_cobr_fat FOREIGN KEY (id_nfe_cobr_fat) REFERENCES nfe_cobr_fat (id) ON UPDATE CASCADE ON DELETE CASCADE;
CREATE INDEX nfe_cobr_fat_dup_idx_desc_par ON public.nfe_cobr_fat_dup USING btree (descricao_parcela);

--@ table nfe_pag
CREATE TABLE nfe_pag (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  tpag integer,
  vpag numeric(15,2),
  tpintegra integer,
  cnpj varchar(14),
  tband integer,
  caut varchar(20),
  vtroco numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_pag PRIMARY KEY (id)
);
ALTER TABLE nfe_pag OWNER TO admin;
GRANT ALL ON TABLE nfe_pag TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_pag TO public;
ALTER TABLE nfe_pag ADD CONSTRAINT nfe_pag_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;
