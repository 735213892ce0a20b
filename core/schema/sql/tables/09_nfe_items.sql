-- Tables: NF-e items and item taxes.
-- One entry per table, in the line layout the installer compares line by line.

--@ table nfe_det
CREATE TABLE nfe_det (
  id integer NOT NULL,
  id_nfe integer NOT NULL,
  nitem integer,
  infadprod varchar(500),
  pDevol numeric(5,2),
  vIPIDevol numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det PRIMARY KEY (id)
);
ALTER TABLE nfe_det OWNER TO admin;
GRANT ALL ON TABLE nfe_det TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det TO public;
ALTER TABLE nfe_det ADD CONSTRAINT nfe_det_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod
CREATE TABLE nfe_det_prod (
  id integer NOT NULL,
  id_nfe_det integer NOT NULL,
  id_produto integer,
  id_cfop_convertido integer,
  cprod varchar(60),
  cean varchar(14),
  xprod varchar(120),
  ncm varchar(8),
  nve varchar(6),
  cest varchar(7),
  indEscala varchar(1),
  CNPJFab varchar(14),
  cBenef varchar(10),
  extipi varchar(3),
  cfop varchar(4),
  ucom varchar(6),
  qcom numeric(15,4),
  vuncom numeric(18,10),
  vprod numeric(15,2),
  ceantrib varchar(14),
  utrib varchar(6),
  qtrib numeric(15,4),
  vuntrib numeric(18,10),
  vfrete numeric(15,2),
  vseg numeric(15,2),
  vdesc numeric(15,2),
  voutro numeric(15,2),
  indtot integer,
  nrecopi varchar(20),
  xped varchar(15),
  nitemped integer,
  nfci varchar(36),
  bd integer,
  CONSTRAINT pk_nfe_det_prod PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod TO public;
ALTER TABLE nfe_det_prod ADD CONSTRAINT nfe_det_prod_fk_nfe_det FOREIGN KEY (id_nfe_det) REFERENCES nfe_det (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_det_prod ADD CONSTRAINT nfe_det_prod_fk_cfop FOREIGN KEY (cfop) REFERENCES cfop (cfop_codigo) ON UPDATE CASCADE ON DELETE NO ACTION;
ALTER TABLE nfe_det_prod ADD CONSTRAINT nfe_det_prod_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE NO ACTION;
ALTER TABLE nfe_det_prod ADD CONSTRAINT nfe_det_prod_fk_cfop_convertido FOREIGN KEY (id_cfop_convertido) REFERENCES cfop (id) ON UPDATE CASCADE ON DELETE NO ACTION;

--@ table nfe_det_prod_nve
CREATE TABLE nfe_det_prod_nve (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  nve varchar(6),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_nve PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_nve OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_nve TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_nve TO public;
ALTER TABLE nfe_det_prod_nve ADD CONSTRAINT nfe_det_prod_nve_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_di
CREATE TABLE nfe_det_prod_di (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  ndi varchar(12),
  ddi date,
  xlocdesemb varchar(60),
  ufdesemb varchar(2),
  ddesemb date,
  tpviatransp integer,
  vafrmm numeric(13,2),
  tpintermedio integer,
  CNPJ varchar(14),
  ufterceiro varchar(2),
  cexportador varchar(60),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_di PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_di OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_di TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_di TO public;
ALTER TABLE nfe_det_prod_di ADD CONSTRAINT nfe_det_prod_di_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_di_adi
CREATE TABLE nfe_det_prod_di_adi (
  id integer NOT NULL,
  id_nfe_det_prod_di integer NOT NULL,
  nadicao integer,
  nsecadicc integer,
  cfabricante varchar(60),
  vdescdi numeric(15,2),
  xped varchar(15),
  nitemped integer,
  ndraw varchar(11),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_di_adi PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_di_adi OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_di_adi TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_di_adi TO public;
ALTER TABLE nfe_det_prod_di_adi ADD CONSTRAINT nfe_det_prod_di_adi_fk_nfe_det_prod_di FOREIGN KEY (id_nfe_det_prod_di) REFERENCES nfe_det_prod_di (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_detexport
CREATE TABLE nfe_det_prod_detexport (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  ndraw varchar(11),
  nre varchar(12),
  chnfe varchar(44),
  qexport numeric(11,4),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_detexport PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_detexport OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_detexport TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_detexport TO public;
ALTER TABLE nfe_det_prod_detexport ADD CONSTRAINT nfe_det_prod_detexport_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_rastro
CREATE TABLE nfe_det_prod_rastro (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  nlote varchar(20),
  qlote numeric(8,3),
  dfab date,
  dval date,
  cAgreg varchar(20),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_rastro PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_rastro OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_rastro TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_rastro TO public;
ALTER TABLE nfe_det_prod_rastro ADD CONSTRAINT nfe_det_prod_rastro_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_veicprod
CREATE TABLE nfe_det_prod_veicprod (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  tpop integer,
  chassi varchar(17),
  ccor varchar(4),
  xcor varchar(40),
  pot varchar(4),
  cilin varchar(4),
  pesol varchar(9),
  pesob varchar(9),
  nserie varchar(9),
  tpcomb varchar(2),
  nmotor varchar(21),
  cmt varchar(9),
  dist varchar(4),
  anomod varchar(4),
  anofab varchar(4),
  tppint varchar(1),
  tpveic integer,
  espveic integer,
  vin varchar(1),
  condveic integer,
  cmod integer,
  ccordenatran integer,
  lota integer,
  tprest integer,
  bd integer,
  CONSTRAINT pk_nfe_det_prod_veicprod PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_veicprod OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_veicprod TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_veicprod TO public;
ALTER TABLE nfe_det_prod_veicprod ADD CONSTRAINT nfe_det_prod_veicprod_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_med
CREATE TABLE nfe_det_prod_med (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  cprodanvisa varchar(13),
  nlote varchar(20),
  qlote numeric(11,3),
  dfab date,
  dval date,
  vpmc numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_med PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_med OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_med TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_med TO public;
ALTER TABLE nfe_det_prod_med ADD CONSTRAINT nfe_det_prod_med_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_arma
CREATE TABLE nfe_det_prod_arma (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  tparma integer,
  nserie varchar(9),
  ncano varchar(9),
  descr varchar(256),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_arma PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_arma OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_arma TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_arma TO public;
ALTER TABLE nfe_det_prod_arma ADD CONSTRAINT nfe_det_prod_arma_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_comb
CREATE TABLE nfe_det_prod_comb (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  cprodanp integer,
  pmixgn numeric(6,4),
  descanp varchar(95),
  pglp numeric(16,4),
  pgnn numeric(16,4),
  pgni numeric(16,4),
  vpart numeric(16,4),
  codif varchar(21),
  qtemp numeric(16,4),
  ufcons varchar(2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_comb PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_comb OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_comb TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_comb TO public;
ALTER TABLE nfe_det_prod_comb ADD CONSTRAINT nfe_det_prod_comb_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_comb_cide
CREATE TABLE nfe_det_prod_comb_cide (
  id integer NOT NULL,
  id_nfe_det_prod_comb integer NOT NULL,
  qbcprod numeric(16,4),
  valiqprod numeric(15,4),
  vcide numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_comb_cide PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_comb_cide OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_comb_cide TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_comb_cide TO public;
ALTER TABLE nfe_det_prod_comb_cide ADD CONSTRAINT nfe_det_prod_comb_cide_fk_nfe_det_prod_comb FOREIGN KEY (id_nfe_det_prod_comb) REFERENCES nfe_det_prod_comb (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_icms
CREATE TABLE nfe_det_prod_icms (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  orig integer,
  cst varchar(2),
  csosn varchar(3),
  modbc integer,
  vbc numeric(15,2),
  picms numeric(5,2),
  vicms numeric(15,2),
  vbcfcp numeric(15,2),
  pfcp numeric(15,2),
  vfcp numeric(15,2),
  modbcst integer,
  pmvast numeric(5,2),
  predbcst numeric(5,2),
  vbcst numeric(15,2),
  picmsst numeric(5,2),
  vicmsst numeric(15,2),
  vbcfcpst numeric(15,2),
  pfcpst numeric(15,2),
  vfcpst numeric(15,2),
  predbc numeric(5,2),
  motdesicms integer,
  vbcstret numeric(15,2),
  vicmsstret numeric(15,2),
  pst numeric(15,2),
  vbcfcpstret numeric(15,2),
  pfcpstret numeric(15,2),
  vfcpstret numeric(15,2),
  ufst varchar(2),
  pbcop numeric(5,2),
  pcredsn numeric(5,2),
  vcredicmssn numeric(15,2),
  vbcstdest numeric(15,2),
  vicmsstdest numeric(15,2),
  vtottrib numeric(15,2),
  vicmsdeson numeric(15,2),
  vicmsop numeric(15,2),
  pdif numeric(15,2),
  vicmsdif numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_icms PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_icms OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_icms TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_icms TO public;
ALTER TABLE nfe_det_prod_icms ADD CONSTRAINT nfe_det_prod_icms_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_det_prod_icms ADD CONSTRAINT nfe_det_prod_icms_fk_cst_icms FOREIGN KEY (cst) REFERENCES cst_icms (cst_icms_codigo) ON UPDATE CASCADE ON DELETE NO ACTION;
ALTER TABLE nfe_det_prod_icms ADD CONSTRAINT nfe_det_prod_icms_fk_csosn_icms FOREIGN KEY (csosn) REFERENCES csosn_icms (csosn_icms_codigo) ON UPDATE CASCADE ON DELETE NO ACTION;

--@ table nfe_det_prod_icmsufdest
CREATE TABLE nfe_det_prod_icmsufdest (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  vBCUFDest numeric(15,2),
  pFCPUFDest numeric(15,4),
  pICMSUFDest numeric(15,4),
  pICMSInter numeric(15,4),
  pICMSInterPart numeric(15,4),
  vFCPUFDest numeric(15,2),
  vICMSUFDest numeric(15,2),
  vICMSUFRemet numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_icmsufdest PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_icmsufdest OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_icmsufdest TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_icmsufdest TO public;
ALTER TABLE nfe_det_prod_icmsufdest ADD CONSTRAINT nfe_det_prod_icmsufdest_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_ipi
CREATE TABLE nfe_det_prod_ipi (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  clenq varchar(5),
  cnpjprod varchar(14),
  cselo varchar(60),
  qselo bigint,
  cenq varchar(3),
  cst varchar(2),
  vbc numeric(15,2),
  pipi numeric(5,2),
  qunid numeric(16,4),
  vunid numeric(15,4),
  vipi numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_ipi PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_ipi OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_ipi TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_ipi TO public;
ALTER TABLE nfe_det_prod_ipi ADD CONSTRAINT nfe_det_prod_ipi_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_det_prod_ipi ADD CONSTRAINT nfe_det_prod_ipi_fk_cst_ipi FOREIGN KEY (cst) REFERENCES cst_ipi (cst_ipi_codigo) ON UPDATE CASCADE ON DELETE NO ACTION;

--@ table nfe_det_prod_ii
CREATE TABLE nfe_det_prod_ii (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  vbc numeric(15,2),
  vdespadu numeric(15,2),
  vii numeric(15,2),
  viof numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_ii PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_ii OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_ii TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_ii TO public;
ALTER TABLE nfe_det_prod_ii ADD CONSTRAINT nfe_det_prod_ii_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_pis
CREATE TABLE nfe_det_prod_pis (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  cst varchar(2),
  vbc numeric(15,2),
  ppis numeric(5,2),
  vpis numeric(15,2),
  qbcprod numeric(16,4),
  valiqprod numeric(15,4),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_pis PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_pis OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_pis TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_pis TO public;
ALTER TABLE nfe_det_prod_pis ADD CONSTRAINT nfe_det_prod_pis_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_det_prod_pis ADD CONSTRAINT nfe_det_prod_pis_fk_cst_pis FOREIGN KEY (cst) REFERENCES cst_pis (cst_pis_codigo) ON UPDATE CASCADE ON DELETE NO ACTION;

--@ table nfe_det_prod_pisst
CREATE TABLE nfe_det_prod_pisst (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  vbc numeric(15,2),
  ppis numeric(5,2),
  qbcprod numeric(16,4),
  valiqprod numeric(15,4),
  vpis numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_pisst PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_pisst OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_pisst TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_pisst TO public;
ALTER TABLE nfe_det_prod_pisst ADD CONSTRAINT nfe_det_prod_pisst_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_cofins
CREATE TABLE nfe_det_prod_cofins (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  cst varchar(2),
  vbc numeric(15,2),
  pcofins numeric(5,2),
  qbcprod numeric(16,4),
  valiqprod numeric(15,4),
  vcofins numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_cofins PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_cofins OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_cofins TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_cofins TO public;
ALTER TABLE nfe_det_prod_cofins ADD CONSTRAINT nfe_det_prod_cofins_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE nfe_det_prod_cofins ADD CONSTRAINT nfe_det_prod_cofins_fk_cst_cofins FOREIGN KEY (cst) REFERENCES cst_cofins (cst_cof_codigo) ON UPDATE CASCADE ON DELETE NO ACTION;

--@ table nfe_det_prod_cofinsst
CREATE TABLE nfe_det_prod_cofinsst (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  vbc numeric(15,2),
  pcofins numeric(5,2),
  qbcprod numeric(16,4),
  valiqprod numeric(15,4),
  vcofins numeric(15,2),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_cofinsst PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_cofinsst OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_cofinsst TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_cofinsst TO public;
ALTER TABLE nfe_det_prod_cofinsst ADD CONSTRAINT nfe_det_prod_cofinsst_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table nfe_det_prod_issqn
CREATE TABLE nfe_det_prod_issqn (
  id integer NOT NULL,
  id_nfe_det_prod integer NOT NULL,
  vbc numeric(15,2),
  valiq numeric(5,2),
  vissqn numeric(15,2),
  cmunfg integer,
  clistserv integer,
  csittrib varchar(1),
  bd integer,
  CONSTRAINT pk_nfe_det_prod_issqn PRIMARY KEY (id)
);
ALTER TABLE nfe_det_prod_issqn OWNER TO admin;
GRANT ALL ON TABLE nfe_det_prod_issqn TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE nfe_det_prod_issqn TO public;
ALTER TABLE nfe_det_prod_issqn ADD CONSTRAINT nfe_det_prod_issqn_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE CASCADE;
