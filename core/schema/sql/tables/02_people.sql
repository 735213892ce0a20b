-- Tables: People and lookup lists.
-- One entry per table, in the line layout the installer compares line by line.

--@ table pessoa
CREATE TABLE pessoa (
  id integer NOT NULL,
  pes_nome varchar(100) NOT NULL,
  pes_fantasia varchar(100),
  pes_cpf varchar(11),
  pes_cnpj varchar(14),
  pes_rg varchar(11),
  pes_rg_orgao varchar(10),
  pes_ie varchar(14),
  pes_im varchar(15),
  pes_tipo_pessoa varchar(1),
  pes_data_cadastro date,
  pes_funcionario boolean,
  pes_fornecedor boolean,
  pes_vendedor boolean,
  pes_transportadora boolean,
  pes_observacao varchar(100),
  pes_site varchar(100),
  pes_suframa varchar(10),
  pes_bloqueado boolean NOT NULL DEFAULT FALSE,
  pes_ativa boolean DEFAULT TRUE,
  pes_observacao_boleto boolean DEFAULT FALSE,
  pes_cobranca_externa boolean DEFAULT FALSE,
  pes_vendedor_sistema integer,
  pes_dia_vencimento integer,
  pes_valor numeric(15,2),
  bd integer,
  CONSTRAINT pk_pessoa PRIMARY KEY (id)
);
ALTER TABLE pessoa OWNER TO admin;
GRANT ALL ON TABLE pessoa TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE pessoa TO public;

--@ index pessoa_nome_trigramas
-- The search by part of a name (fn_pessoa_endereco) over every person: trigrams of the very expression it matches.
-- No pending list: the persons registered since the last vacuum would otherwise be read one by one at each search.
CREATE INDEX pessoa_nome_trigramas ON public.pessoa USING gin ((to_ascii(pes_nome, 'latin1') || id::text) gin_trgm_ops) WITH (fastupdate = off);

--@ table pessoa_fisica
CREATE TABLE pessoa_fisica (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_ti_estado_civil integer,
  id_ti_profissao integer,
  pes_fis_nome varchar(100),
  pes_fis_data_nascimento date,
  pes_fis_naturalidade varchar(100),
  pes_fis_nacionalidade varchar(100),
  pes_fis_sexo varchar(1),
  pes_fis_cnh varchar(30),
  pes_fis_cpf varchar(11),
  pes_fis_rg varchar(11),
  pes_fis_rg_orgao varchar(10),
  pes_fis_data_casamento date,
  pes_fis_data_relacionamento date,
  pes_fis_socio_percentual numeric(15,2),
  pes_fis_nome_mae varchar(100),
  pes_fis_nome_pai varchar(100),
  pes_fis_autorizado_ate date,
  bd integer,
  CONSTRAINT pk_pessoa_fisica PRIMARY KEY (id)
);
ALTER TABLE pessoa_fisica OWNER TO admin;
GRANT ALL ON TABLE pessoa_fisica TO admin;
GRANT ALL ON TABLE pessoa_fisica TO public;
ALTER TABLE pessoa_fisica ADD CONSTRAINT pes_fis_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_fisica ADD CONSTRAINT pes_fis_fk_ti_estado_civil FOREIGN KEY (id_ti_estado_civil) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pessoa_fisica ADD CONSTRAINT pes_fis_fk_ti_profissao FOREIGN KEY (id_ti_profissao) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_endereco
CREATE TABLE pessoa_endereco (
  id integer NOT NULL,
  id_pessoa integer,
  id_pessoa_fisica integer,
  id_ti_tipo_endereco integer NOT NULL,
  pes_end_endereco varchar(100),
  pes_end_numero varchar(20),
  pes_end_complemento varchar(100),
  pes_end_bairro varchar(100),
  pes_end_ponto_referencia varchar(100),
  pes_end_cep varchar(8),
  id_cidade integer,
  pes_end_fazenda_nome varchar(100),
  pes_end_fazenda_ie varchar(14),
  pes_end_trab_nome_empresa varchar(100),
  pes_end_trab_admissao date,
  pes_end_trab_demissao date,
  pes_end_trab_renda numeric(15,2),
  pes_end_trab_cargo varchar(40),
  pes_end_trab_setor varchar(40),
  pes_end_indicador_ie integer DEFAULT 9,
  pes_end_ativo boolean DEFAULT true,
  bd integer,
  CONSTRAINT pk_pessoa_endereco PRIMARY KEY (id)
);
ALTER TABLE pessoa_endereco OWNER TO admin;
GRANT ALL ON TABLE pessoa_endereco TO admin;
GRANT ALL ON TABLE pessoa_endereco TO public;
ALTER TABLE pessoa_endereco ADD CONSTRAINT pes_end_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_endereco ADD CONSTRAINT pes_end_fk_pes_fisica FOREIGN KEY (id_pessoa_fisica) REFERENCES pessoa_fisica (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_endereco ADD CONSTRAINT pes_end_fk_ti_tipo_endereco FOREIGN KEY (id_ti_tipo_endereco) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pessoa_endereco ADD CONSTRAINT pes_end_fk_cidade FOREIGN KEY (id_cidade) REFERENCES cidade (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN pessoa_endereco.pes_end_indicador_ie IS 'Indicador da IE (1=Contribuinte, 2=Isento, 9=Nao Contribuinte)';

--@ table pessoa_telefone
CREATE TABLE pessoa_telefone (
  id integer NOT NULL,
  id_pessoa_endereco integer,
  id_pessoa_fisica integer,
  id_ti_tipo_telefone integer NOT NULL,
  pes_tel_ddd varchar(3),
  pes_tel_telefone varchar(20),
  pes_tel_ramal varchar(10),
  pes_tel_principal boolean,
  pes_tel_contato varchar(100),
  bd integer,
  CONSTRAINT pk_pessoa_telefone PRIMARY KEY (id)
);
ALTER TABLE pessoa_telefone OWNER TO admin;
GRANT ALL ON TABLE pessoa_telefone TO admin;
GRANT ALL ON TABLE pessoa_telefone TO public;
ALTER TABLE pessoa_telefone ADD CONSTRAINT pes_tel_fk_pes_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_telefone ADD CONSTRAINT pes_tel_fk_pes_fisica FOREIGN KEY (id_pessoa_fisica) REFERENCES pessoa_fisica (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_telefone ADD CONSTRAINT pessoa_telefone_fk_ti_tipo_telefone FOREIGN KEY (id_ti_tipo_telefone) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_email
CREATE TABLE pessoa_email (
  id integer NOT NULL,
  id_pessoa_endereco integer,
  id_pessoa_fisica integer,
  id_ti_departamento integer NOT NULL,
  pes_ema_email varchar(60),
  pes_ema_responsavel varchar(100),
  pes_ema_envia_xml boolean,
  bd integer,
  CONSTRAINT pk_pessoa_email PRIMARY KEY (id)
);
ALTER TABLE pessoa_email OWNER TO admin;
GRANT ALL ON TABLE pessoa_email TO admin;
GRANT ALL ON TABLE pessoa_email TO public;
ALTER TABLE pessoa_email ADD CONSTRAINT pes_ema_fk_pes_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_email ADD CONSTRAINT pes_ema_fk_pes_fisica FOREIGN KEY (id_pessoa_fisica) REFERENCES pessoa_fisica (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_email ADD CONSTRAINT pes_ema_fk_ti_departamento FOREIGN KEY (id_ti_departamento) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_grupo
CREATE TABLE pessoa_grupo (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_ti_grupo integer NOT NULL,
  bd integer,
  CONSTRAINT pk_pessoa_grupo PRIMARY KEY (id)
);
ALTER TABLE pessoa_grupo OWNER TO admin;
GRANT ALL ON TABLE pessoa_grupo TO admin;
GRANT ALL ON TABLE pessoa_grupo TO public;
ALTER TABLE pessoa_grupo ADD CONSTRAINT pes_gru_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_grupo ADD CONSTRAINT pes_gru_fk_ti_grupo FOREIGN KEY (id_ti_grupo) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_regiao
CREATE TABLE pessoa_regiao (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_ti_regiao integer NOT NULL,
  bd integer,
  CONSTRAINT pk_pessoa_regiao PRIMARY KEY (id)
);
ALTER TABLE pessoa_regiao OWNER TO admin;
GRANT ALL ON TABLE pessoa_regiao TO admin;
GRANT ALL ON TABLE pessoa_regiao TO public;
ALTER TABLE pessoa_regiao ADD CONSTRAINT pes_reg_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pessoa_regiao ADD CONSTRAINT pes_reg_fk_ti_regiao FOREIGN KEY (id_ti_regiao) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_segmento
CREATE TABLE pessoa_segmento (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_ti_segmento integer NOT NULL,
  bd integer,
  CONSTRAINT pk_pessoa_segmento PRIMARY KEY (id)
);
ALTER TABLE pessoa_segmento OWNER TO admin;
GRANT ALL ON TABLE pessoa_segmento TO admin;
GRANT ALL ON TABLE pessoa_segmento TO public;
ALTER TABLE pessoa_segmento ADD CONSTRAINT pes_seg_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_segmento ADD CONSTRAINT pes_seg_fk_ti_segmento FOREIGN KEY (id_ti_segmento) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_vinculo
CREATE TABLE pessoa_vinculo (
  id integer NOT NULL,
  id_pessoa_titular integer NOT NULL,
  id_pessoa_vinculo integer NOT NULL,
  id_ti_tipo_vinculo_pessoa integer NOT NULL,
  bd integer,
  CONSTRAINT pk_pessoa_vinculo PRIMARY KEY (id)
);
ALTER TABLE pessoa_vinculo OWNER TO admin;
GRANT ALL ON TABLE pessoa_vinculo TO admin;
GRANT ALL ON TABLE pessoa_vinculo TO public;
ALTER TABLE pessoa_vinculo ADD CONSTRAINT pes_vin_fk_pes_titular FOREIGN KEY (id_pessoa_titular) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_vinculo ADD CONSTRAINT pes_vin_fk_pes_vinculo FOREIGN KEY (id_pessoa_vinculo) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_vinculo ADD CONSTRAINT pes_fis_fk_ti_tipo_vinculo_pessoa FOREIGN KEY (id_ti_tipo_vinculo_pessoa) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_ref_comercial
CREATE TABLE pessoa_ref_comercial (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  pes_ref_empresa varchar(100),
  pes_ref_telefone varchar(20),
  pes_ref_contato varchar(50),
  pes_ref_cliente_desde date,
  pes_ref_formas_pgto varchar(50),
  pes_ref_quantidade_compra integer,
  pes_ref_media_compra numeric(15,2),
  pes_ref_maior_compra numeric(15,2),
  pes_ref_ultima_compra date,
  pes_ref_media_atraso numeric(15,2),
  pes_ref_observacao varchar(100),
  bd integer,
  CONSTRAINT pk_pessoa_ref_comercial PRIMARY KEY (id)
);
ALTER TABLE pessoa_ref_comercial OWNER TO admin;
GRANT ALL ON TABLE pessoa_ref_comercial TO admin;
GRANT ALL ON TABLE pessoa_ref_comercial TO public;
ALTER TABLE pessoa_ref_comercial ADD CONSTRAINT pes_ref_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table pessoa_consulta
CREATE TABLE pessoa_consulta (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  pes_con_spc boolean,
  pes_con_spc_data date,
  pes_con_spc_observacao varchar(100),
  pes_con_serasa boolean,
  pes_con_serasa_data date,
  pes_con_serasa_observacao varchar(100),
  bd integer,
  CONSTRAINT pk_pessoa_consulta PRIMARY KEY (id)
);
ALTER TABLE pessoa_consulta OWNER TO admin;
GRANT ALL ON TABLE pessoa_consulta TO admin;
GRANT ALL ON TABLE pessoa_consulta TO public;
ALTER TABLE pessoa_consulta ADD CONSTRAINT pes_con_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table pessoa_estatistica
CREATE TABLE pessoa_estatistica (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  pes_est_media_compras numeric(15,2),
  pes_est_total_compras numeric(15,2),
  pes_est_quantidade_compras numeric(15,2),
  pes_est_media_atraso numeric(15,2),
  pes_est_valor_ultima_compra numeric(15,2),
  pes_est_data_ultima_compra date,
  pes_est_data_PRIMEIRA_compra date,
  bd integer,
  CONSTRAINT pk_pessoa_estatistica PRIMARY KEY (id)
);
ALTER TABLE pessoa_estatistica OWNER TO admin;
GRANT ALL ON TABLE pessoa_estatistica TO admin;
GRANT ALL ON TABLE pessoa_estatistica TO public;
ALTER TABLE pessoa_estatistica ADD CONSTRAINT pes_est_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_imagem
CREATE TABLE pessoa_imagem (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_ti_tipo_imagem integer NOT NULL,
  pes_ima_imagem bytea,
  pes_ima_frente boolean,
  bd integer,
  CONSTRAINT pk_pessoa_imagem PRIMARY KEY (id)
);
ALTER TABLE pessoa_imagem OWNER TO admin;
GRANT ALL ON TABLE pessoa_imagem TO admin;
GRANT ALL ON TABLE pessoa_imagem TO public;
ALTER TABLE pessoa_imagem ADD CONSTRAINT pes_ima_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE pessoa_imagem ADD CONSTRAINT pes_ima_fk_ti_tipo_imagem FOREIGN KEY (id_ti_tipo_imagem) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_limite
CREATE TABLE pessoa_limite (
  id integer NOT NULL,
  id_pessoa integer,
  id_usuario integer,
  pes_lim_data_hora timestamp,
  pes_lim_valor_limite numeric(15,2),
  pes_lim_vencimento timestamp,
  pes_lim_ativo boolean,
  bd integer,
  CONSTRAINT pk_pessoa_limite PRIMARY KEY (id)
);
ALTER TABLE pessoa_limite OWNER TO admin;
GRANT ALL ON TABLE pessoa_limite TO admin;
GRANT ALL ON TABLE pessoa_limite TO public;
ALTER TABLE pessoa_limite ADD CONSTRAINT pes_lim_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_limite ADD CONSTRAINT pes_lim_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table pessoa_credito
CREATE TABLE pessoa_credito (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_documento integer,
  id_documento_referenciado integer,
  id_receber_aplicado integer,
  pes_cre_data timestamp DEFAULT now(),
  pes_cre_tipo varchar(1) NOT NULL DEFAULT 'D'::character varying,
  pes_cre_valor numeric(15,2),
  pes_cre_cancelado_data date,
  id_empresa integer NOT NULL DEFAULT 1,
  bd integer,
  CONSTRAINT pk_pessoa_credito PRIMARY KEY (id)
);
ALTER TABLE pessoa_credito OWNER TO admin;
GRANT ALL ON TABLE pessoa_credito TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE pessoa_credito TO public;
ALTER TABLE pessoa_credito ADD CONSTRAINT pes_cre_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_credito ADD CONSTRAINT pes_cre_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table pessoa_propriedade
CREATE TABLE pessoa_propriedade (
  id integer NOT NULL,
  id_pessoa integer NOT NULL,
  id_propriedade integer NOT NULL,
  pes_pro_nome varchar(100),
  pes_pro_data date,
  pes_pro_datanascimento date,
  pes_pro_porte varchar(50),
  pes_pro_cor_predominante varchar(40),
  pes_pro_observacao varchar(200),
  pes_pro_ativo boolean DEFAULT TRUE,
  bd integer,
  CONSTRAINT pk_pessoa_propriedade PRIMARY KEY (id)
);
ALTER TABLE pessoa_propriedade OWNER TO admin;
GRANT ALL ON TABLE pessoa_propriedade TO admin;
GRANT ALL ON TABLE pessoa_propriedade TO public;
ALTER TABLE pessoa_propriedade ADD CONSTRAINT pes_pro_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE pessoa_propriedade ADD CONSTRAINT pes_pro_fk_propriedade FOREIGN KEY (id_propriedade) REFERENCES propriedade (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table propriedade_grupo
CREATE TABLE propriedade_grupo (
  id integer NOT NULL,
  prop_gru_descricao varchar(100),
  prop_gru_ativo boolean DEFAULT TRUE,
  bd integer,
  CONSTRAINT pk_propriedade_grupo PRIMARY KEY (id)
);
ALTER TABLE propriedade_grupo OWNER TO admin;
GRANT ALL ON TABLE propriedade_grupo TO admin;
GRANT ALL ON TABLE propriedade_grupo TO public;

--@ table propriedade_subgrupo
CREATE TABLE propriedade_subgrupo (
  id integer NOT NULL,
  id_propriedade_grupo integer NOT NULL,
  prop_sub_descricao varchar(100),
  pes_pro_ativo boolean DEFAULT TRUE,
  bd integer,
  CONSTRAINT pk_propriedade_subgrupo PRIMARY KEY (id)
);
ALTER TABLE propriedade_subgrupo OWNER TO admin;
GRANT ALL ON TABLE propriedade_subgrupo TO admin;
GRANT ALL ON TABLE propriedade_subgrupo TO public;
ALTER TABLE propriedade_subgrupo ADD CONSTRAINT prop_sub_fk_prop_grupo FOREIGN KEY (id_propriedade_grupo) REFERENCES propriedade_grupo (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table propriedade
CREATE TABLE propriedade (
  id integer NOT NULL,
  id_propriedade_subgrupo integer NOT NULL,
  prop_descricao varchar(100),
  pes_pro_ativo boolean DEFAULT TRUE,
  bd integer,
  CONSTRAINT pk_propriedade PRIMARY KEY (id)
);
ALTER TABLE propriedade OWNER TO admin;
GRANT ALL ON TABLE propriedade TO admin;
GRANT ALL ON TABLE propriedade TO public;
ALTER TABLE propriedade ADD CONSTRAINT prop_fk_prop_subgrupo FOREIGN KEY (id_propriedade_subgrupo) REFERENCES propriedade_subgrupo (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table tabela
CREATE TABLE tabela (
  id integer NOT NULL,
  tab_nome varchar(100),
  tab_tamanho_maximo integer,
  bd integer,
  CONSTRAINT pk_tabela PRIMARY KEY (id)
);
ALTER TABLE tabela OWNER TO admin;
GRANT ALL ON TABLE tabela TO admin;
GRANT ALL ON TABLE tabela TO public;

--@ table tabela_item
CREATE TABLE tabela_item (
  id integer NOT NULL,
  id_tabela integer NOT NULL,
  tab_ite_nome varchar(100),
  bd integer,
  CONSTRAINT pk_tabela_item PRIMARY KEY (id)
);
ALTER TABLE tabela_item OWNER TO admin;
GRANT ALL ON TABLE tabela_item TO admin;
GRANT ALL ON TABLE tabela_item TO public;
ALTER TABLE tabela_item ADD CONSTRAINT tab_ite_fk_tabela FOREIGN KEY (id_tabela) REFERENCES tabela (id) ON UPDATE CASCADE ON DELETE RESTRICT;
