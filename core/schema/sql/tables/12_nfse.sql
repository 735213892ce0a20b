-- Tables: NFS-e.
-- One entry per table, in the line layout the installer compares line by line.

--@ table nfse_rps
CREATE TABLE nfse_rps (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  assinatura char(50),
  naturezaoperacao numeric(2,0) NOT NULL,
  regimetributarioespecial numeric(2,0),
  optantesimplesnacional numeric(1,0) NOT NULL,
  incentivadorcultural numeric(1,0) NOT NULL,
  numerorps numeric(15,0) NOT NULL,
  serierps char(5) NOT NULL,
  tiporps numeric(1,0) NOT NULL,
  dataemissaorps date NOT NULL,
  statusrps numeric(1,0) NOT NULL,
  numerorpssubstituto numeric(15,0),
  serierpssubstituto char(5),
  bd integer,
  CONSTRAINT nfse_rps_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_rps OWNER TO admin;
GRANT ALL ON TABLE nfse_rps TO admin;
GRANT ALL ON TABLE nfse_rps TO public;
ALTER TABLE nfse_rps ADD CONSTRAINT nfse_rps_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN nfse_rps.naturezaoperacao IS '1 - tributação do municipio; 2 - trib. fora do municipio; 3 - insecao; 4 - imune; 5 - exigibilidade suspensa; 6 - exigibilidade suspenda por processo administrativo';
COMMENT ON COLUMN nfse_rps.regimetributarioespecial IS '1 - microempresa mnicipal; 2 estimativa; 3 sociedade profissional; 4 cooperativa; 5 microempresario individual (MEI); 6 microempresario e empresa de pequeno porta (MEEPP)';

--@ table nfse_rps_servico
CREATE TABLE nfse_rps_servico (
  id integer NOT NULL,
  id_nfse_rps integer NOT NULL,
  valorservicos numeric(15,2) NOT NULL,
  valordeducoes numeric(15,2),
  valorpis numeric(15,2),
  valorcofins numeric(15,2),
  valorinss numeric(15,2),
  valorir numeric(15,2),
  valorcsll numeric(15,2),
  itemlistaservico varchar(4) NOT NULL,
  codigocnae varchar(7),
  codigotributacaomunicipio varchar(20),
  basecalculo numeric(15,2),
  aliquotaservicos numeric(7,4),
  valoriss numeric(15,2),
  valorliquidonfse numeric(15,2),
  outrasretencoes numeric(15,2),
  valorcredito numeric(15,2),
  issretido numeric(1,0) NOT NULL,
  valorissretido numeric(15,2),
  valordescontoincodicionado numeric(15,2),
  valordescontocodicionado numeric(15,2),
  discriminacao char(2000) NOT NULL,
  municipioprestacaoservico numeric(7,0) NOT NULL,
  bd integer,
  CONSTRAINT nfse_rps_servico_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_rps_servico OWNER TO admin;
GRANT ALL ON TABLE nfse_rps_servico TO admin;
GRANT ALL ON TABLE nfse_rps_servico TO public;
ALTER TABLE nfse_rps_servico ADD CONSTRAINT nfse_rps_servico_fk_nfse_rps FOREIGN KEY (id_nfse_rps) REFERENCES nfse_rps (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN nfse_rps_servico.issretido IS '1 - Sim 2 ? Não';

--@ table nfse_tomador_rps
CREATE TABLE nfse_tomador_rps (
  id integer NOT NULL,
  id_nfse_rps integer NOT NULL,
  cpfcnpjtomador varchar(14),
  indicacaocpfcnpj numeric(1,0) NOT NULL,
  inscricaomunicipaltomador varchar(15),
  razaosocialtomador varchar(115),
  enderecotomador varchar(125),
  numeroenderecotomador varchar(10),
  complementoenderecotomador varchar(60),
  bairrotomador varchar(60),
  cidadetomador numeric(7,0),
  uftomador varchar(2),
  ceptomador numeric(8,0),
  emailtomador varchar(80),
  telefonetomador varchar(11),
  bd integer,
  CONSTRAINT nfse_tomador_rps_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_tomador_rps OWNER TO admin;
GRANT ALL ON TABLE nfse_tomador_rps TO admin;
GRANT ALL ON TABLE nfse_tomador_rps TO public;
ALTER TABLE nfse_tomador_rps ADD CONSTRAINT nfse_tomador_rps_fk_nfse_rps FOREIGN KEY (id_nfse_rps) REFERENCES nfse_rps (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN nfse_tomador_rps.indicacaocpfcnpj IS '1 - CPF 2 - CNPJ 3 - Não Informado';

--@ table nfse_intermediario_rps
CREATE TABLE nfse_intermediario_rps (
  id integer NOT NULL,
  id_nfse_rps integer NOT NULL,
  razaosocialintermediario varchar(115),
  inscricaomunicipalintermediario varchar(15),
  cnpjintermediario varchar(14),
  bd integer,
  CONSTRAINT nfse_intermediario_rps_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_intermediario_rps OWNER TO admin;
GRANT ALL ON TABLE nfse_intermediario_rps TO admin;
GRANT ALL ON TABLE nfse_intermediario_rps TO public;
ALTER TABLE nfse_intermediario_rps ADD CONSTRAINT nfse_intermediario_rps_fk_nfse_rps FOREIGN KEY (id_nfse_rps) REFERENCES nfse_rps (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfse_prestador_rps
CREATE TABLE nfse_prestador_rps (
  id integer NOT NULL,
  id_nfse_rps integer NOT NULL,
  incricaoprestador char(15),
  cnpjprestador char(14) NOT NULL,
  bd integer,
  CONSTRAINT nfse_prestador_rps_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_prestador_rps OWNER TO admin;
GRANT ALL ON TABLE nfse_prestador_rps TO admin;
GRANT ALL ON TABLE nfse_prestador_rps TO public;
ALTER TABLE nfse_prestador_rps ADD CONSTRAINT nfse_prestador_rps_fk_nfse_rps FOREIGN KEY (id_nfse_rps) REFERENCES nfse_rps (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfse_const_civil_rps
CREATE TABLE nfse_const_civil_rps (
  id integer NOT NULL,
  id_nfse_rps integer NOT NULL,
  codigoobra varchar(15),
  art varchar(15),
  bd integer,
  CONSTRAINT nfse_const_civil_rps_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_const_civil_rps OWNER TO admin;
GRANT ALL ON TABLE nfse_const_civil_rps TO admin;
GRANT ALL ON TABLE nfse_const_civil_rps TO public;
ALTER TABLE nfse_const_civil_rps ADD CONSTRAINT nfse_const_civil_rps_fk_nfse_rps FOREIGN KEY (id_nfse_rps) REFERENCES nfse_rps (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfse
CREATE TABLE nfse (
  id integer NOT NULL,
  id_empresa integer,
  assinatura char(50),
  numeronfse numeric(15,0) NOT NULL,
  codigoverific char(9) NOT NULL,
  dataemissaonfse timestamp(0) with time zone NOT NULL,
  competencia numeric(6,0) NOT NULL,
  numerosubstituida numeric(15,0),
  naturezaoperacao numeric(2,0) NOT NULL,
  regimeespecialtributacao numeric(2,0),
  simplesnacional numeric(1,0) NOT NULL,
  icentivadorcultural numeric(1,0) NOT NULL,
  numerorps numeric(15,0),
  serierps varchar(5),
  tiporps numeric(1,0),
  dataemissaorps date,
  outrasinformacoes varchar(255),
  bd integer,
  CONSTRAINT nfse_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse OWNER TO admin;
GRANT ALL ON TABLE nfse TO admin;
GRANT ALL ON TABLE nfse TO public;
ALTER TABLE nfse ADD CONSTRAINT nfse_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN nfse.naturezaoperacao IS '1 ? Tributação no município; 2 ?  Tributação fora do município;  3 ? Isenção; 4 ? Imune; 5 ? Exigibilidade suspensa por decisão judicial  6  ?  Exigibilidade  suspensa  por procedimento administrativo.';
COMMENT ON COLUMN nfse.regimeespecialtributacao IS '1 ? Microempresa Municipal; 2 ? Estimativa; 3 ? Sociedade de Profissionais; 4 ? Cooperativa; 5  ? MicroempresárioIndividual (MEI); 6 ? Microempresário e Empresa de Pequeno Porte (ME EPP)';
COMMENT ON COLUMN nfse.simplesnacional IS '1 ? Sim; 2 ? Não';
COMMENT ON COLUMN nfse.icentivadorcultural IS '1 - Sim; 2 - Não';
COMMENT ON COLUMN nfse.tiporps IS '1  ?  Recibo  Provisório  de  Serviços;  2  ?  RPS   Nota  Fiscal  Conjugada  (Mista);  3  ?  Cupom.  Campo  Obrigatório  apenas  para NFS-e geradas pela emissão de RPS.';

--@ table nfse_servico
CREATE TABLE nfse_servico (
  id integer NOT NULL,
  id_nfse integer NOT NULL,
  valorservicos numeric(15,2) NOT NULL,
  valordeducoes numeric(15,2),
  valorpis numeric(15,2),
  valorcofins numeric(15,2),
  valorinss numeric(15,2),
  valorir numeric(15,2),
  valorcsll numeric(15,2),
  itemlistaservico varchar(4) NOT NULL,
  codigocnae varchar(7),
  codigotributacaomunicipio varchar(20),
  basecalculo numeric(15,2),
  aliquotaservicos numeric(7,4),
  valoriss numeric(15,2),
  valorliquidonfse numeric(15,2),
  outrasretencoes numeric(15,2),
  valorcredito numeric(15,2),
  issretido numeric(1,0) NOT NULL,
  valorissretido numeric(15,2),
  valordescontoincodicionado numeric(15,2),
  valordescontocodicionado numeric(15,2),
  discriminacao char(2000) NOT NULL,
  municipioprestacaoservico numeric(7,0) NOT NULL,
  bd integer,
  CONSTRAINT nfse_servico_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_servico OWNER TO admin;
GRANT ALL ON TABLE nfse_servico TO admin;
GRANT ALL ON TABLE nfse_servico TO public;
ALTER TABLE nfse_servico ADD CONSTRAINT nfse_servico_fk_nfse FOREIGN KEY (id_nfse) REFERENCES nfse (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN nfse_servico.issretido IS '1 - Sim 2 ? Não';

--@ table nfse_tomador
CREATE TABLE nfse_tomador (
  id integer NOT NULL,
  id_nfse integer NOT NULL,
  cpfcnpjtomador varchar(14),
  indicacaocpfcnpj numeric(1,0) NOT NULL,
  inscricaomunicipaltomador varchar(15),
  razaosocialtomador varchar(115),
  enderecotomador varchar(125),
  numeroenderecotomador varchar(10),
  complementoenderecotomador varchar(60),
  bairrotomador varchar(60),
  cidadetomador numeric(7,0),
  uftomador varchar(2),
  ceptomador numeric(8,0),
  emailtomador varchar(80),
  telefonetomador varchar(11),
  bd integer,
  CONSTRAINT nfse_tomador_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_tomador OWNER TO admin;
GRANT ALL ON TABLE nfse_tomador TO admin;
GRANT ALL ON TABLE nfse_tomador TO public;
ALTER TABLE nfse_tomador ADD CONSTRAINT nfse_tomador_fk_nfse FOREIGN KEY (id_nfse) REFERENCES nfse (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN nfse_tomador.indicacaocpfcnpj IS '1 - CPF 2 - CNPJ 3 - Não Informado';

--@ table nfse_intermediario
CREATE TABLE nfse_intermediario (
  id integer NOT NULL,
  id_nfse integer NOT NULL,
  razaosocialintermediario varchar(115),
  inscricaomunicipalintermediario varchar(15),
  cnpjintermediario varchar(14),
  bd integer,
  CONSTRAINT nfse_intermediario_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_intermediario OWNER TO admin;
GRANT ALL ON TABLE nfse_intermediario TO admin;
GRANT ALL ON TABLE nfse_intermediario TO public;
ALTER TABLE nfse_intermediario ADD CONSTRAINT nfse_intermediario_fk_nfse FOREIGN KEY (id_nfse) REFERENCES nfse (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfse_prestador
CREATE TABLE nfse_prestador (
  id integer NOT NULL,
  id_nfse integer NOT NULL,
  inscricaoprestador varchar(15),
  razaosocialprestador varchar(115) NOT NULL,
  nomefantasiaprestador varchar(60),
  cnpjprestador varchar(14) NOT NULL,
  enderecoprestador varchar(125) NOT NULL,
  numeroenderecoprestador varchar(10) NOT NULL,
  complementoenderecoprestador varchar(60),
  bairroprestador varchar(60) NOT NULL,
  cidadeprestador numeric(7,0) NOT NULL,
  ufprestador varchar(2) NOT NULL,
  cepprestador varchar(8) NOT NULL,
  emailprestador varchar(80),
  telefoneprestador varchar(11),
  bd integer,
  CONSTRAINT nfse_prestador_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_prestador OWNER TO admin;
GRANT ALL ON TABLE nfse_prestador TO admin;
GRANT ALL ON TABLE nfse_prestador TO public;
ALTER TABLE nfse_prestador ADD CONSTRAINT nfse_prestador_fk_nfse FOREIGN KEY (id_nfse) REFERENCES nfse (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfse_gerador
CREATE TABLE nfse_gerador (
  id integer NOT NULL,
  id_nfse integer NOT NULL,
  codigomunicipiogerador numeric(7,0) NOT NULL,
  ufgerador varchar(2) NOT NULL,
  bd integer,
  CONSTRAINT nfse_gerador_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_gerador OWNER TO admin;
GRANT ALL ON TABLE nfse_gerador TO admin;
GRANT ALL ON TABLE nfse_gerador TO public;
ALTER TABLE nfse_gerador ADD CONSTRAINT nfse_gerador_fk_nfse FOREIGN KEY (id_nfse) REFERENCES nfse (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table nfse_const_civil
CREATE TABLE nfse_const_civil (
  id integer NOT NULL,
  id_nfse integer NOT NULL,
  codigoobra varchar(15),
  art varchar(15),
  bd integer,
  CONSTRAINT nfse_const_civil_pkey PRIMARY KEY (id)
);
ALTER TABLE nfse_const_civil OWNER TO admin;
GRANT ALL ON TABLE nfse_const_civil TO admin;
GRANT ALL ON TABLE nfse_const_civil TO public;
ALTER TABLE nfse_const_civil ADD CONSTRAINT nfse_const_civil_fk_nfse FOREIGN KEY (id_nfse) REFERENCES nfse (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table servicos
CREATE TABLE servicos (
  id integer,
  ser_codigo varchar(6) NOT NULL,
  ser_prec varchar(3),
  ser_cnae varchar(15) NOT NULL,
  ser_descricao varchar(500) NOT NULL,
  bd integer,
  CONSTRAINT servicos_pkey PRIMARY KEY (id)
);
ALTER TABLE servicos OWNER TO admin;
GRANT ALL ON TABLE servicos TO admin;
GRANT ALL ON TABLE servicos TO public;
