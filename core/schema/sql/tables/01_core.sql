-- Tables: Core, administration and places.
-- One entry per table, in the line layout the installer compares line by line.

--@ table usuario
CREATE TABLE usuario (
  id integer NOT NULL,
  id_pessoa integer,
  usr_nome varchar(60) NOT NULL,
  usr_login varchar(30) NOT NULL,
  usr_senha varchar(36) NOT NULL,
  usr_ativo boolean DEFAULT TRUE,
  usr_master boolean DEFAULT FALSE,
  bd integer,
  CONSTRAINT pk_usuario PRIMARY KEY (id),
  CONSTRAINT unique_usuario UNIQUE (usr_login)
);
ALTER TABLE usuario OWNER TO admin;
GRANT ALL ON TABLE usuario TO admin;
GRANT ALL ON TABLE usuario TO public;
ALTER TABLE usuario ADD CONSTRAINT usuario_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table usuario_empresa
CREATE TABLE usuario_empresa (
  id integer NOT NULL,
  id_usuario integer NOT NULL,
  id_empresa integer NOT NULL,
  usu_emp_padrao boolean NOT NULL DEFAULT FALSE,
  bd integer,
  CONSTRAINT pk_usuario_empresa PRIMARY KEY (id)
);
ALTER TABLE usuario_empresa OWNER TO admin;
GRANT ALL ON TABLE usuario_empresa TO admin;
GRANT ALL ON TABLE usuario_empresa TO public;
ALTER TABLE usuario_empresa ADD CONSTRAINT usu_emp_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE usuario_empresa ADD CONSTRAINT usu_emp_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table usuario_conta_banco
CREATE TABLE usuario_conta_banco (
  id integer NOT NULL,
  id_usuario integer NOT NULL,
  id_conta_banco integer NOT NULL,
  usu_con_ban_padrao boolean NOT NULL DEFAULT FALSE,
  bd integer,
  CONSTRAINT pk_usuario_conta_banco PRIMARY KEY (id)
);
ALTER TABLE usuario_conta_banco OWNER TO admin;
GRANT ALL ON TABLE usuario_conta_banco TO admin;
GRANT ALL ON TABLE usuario_conta_banco TO public;
ALTER TABLE usuario_conta_banco ADD CONSTRAINT usu_con_ban_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE usuario_conta_banco ADD CONSTRAINT usu_con_ban_fk_conta_banco FOREIGN KEY (id_conta_banco) REFERENCES conta_banco (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table permissao
CREATE TABLE permissao (
  id integer NOT NULL,
  per_grupo varchar(40) NOT NULL,
  per_subgrupo varchar(40),
  per_nome varchar(100) NOT NULL,
  per_descricao varchar(200),
  per_tipo varchar(1) NOT NULL,
  per_lista varchar(500),
  per_geral boolean NOT NULL DEFAULT TRUE,
  bd integer,
  CONSTRAINT pk_permissao PRIMARY KEY (id)
);
ALTER TABLE permissao OWNER TO admin;
GRANT ALL ON TABLE permissao TO admin;
GRANT ALL ON TABLE permissao TO public;

--@ table usuario_permissao
CREATE TABLE usuario_permissao (
  id integer NOT NULL,
  id_usuario integer NOT NULL,
  id_permissao integer NOT NULL,
  id_empresa integer,
  usu_per_valor varchar(255) DEFAULT FALSE,
  bd integer,
  CONSTRAINT pk_usuario_permissao PRIMARY KEY (id)
);
ALTER TABLE usuario_permissao OWNER TO admin;
GRANT ALL ON TABLE usuario_permissao TO admin;
GRANT ALL ON TABLE usuario_permissao TO public;
ALTER TABLE usuario_permissao ADD CONSTRAINT usu_per_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE usuario_permissao ADD CONSTRAINT usu_per_fk_permissao FOREIGN KEY (id_permissao) REFERENCES permissao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE usuario_permissao ADD CONSTRAINT usu_per_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table parametro
CREATE TABLE parametro (
  id integer NOT NULL,
  par_empresa boolean NOT NULL DEFAULT false,
  par_grupo varchar(40) NOT NULL,
  par_subgrupo varchar(40),
  par_nome varchar(60) NOT NULL,
  par_valor varchar(255) NOT NULL,
  par_tipo varchar(1) NOT NULL,
  par_suporte boolean NOT NULL DEFAULT false,
  par_descricao varchar(200),
  par_lista varchar(500),
  bd integer,
  CONSTRAINT pk_parametro PRIMARY KEY (id)
);
ALTER TABLE parametro OWNER TO admin;
GRANT ALL ON TABLE parametro TO admin;
GRANT ALL ON TABLE parametro TO public;
COMMENT ON COLUMN parametro.par_tipo IS 'Tipo do Dado (C-Caracter; I-Inteiro; N-Numérico; B-Booleano; D-Data; L-Lista de Valoes)';
COMMENT ON COLUMN parametro.par_lista IS 'Lista de valores separado por |';

--@ table empresa
CREATE TABLE empresa (
  id integer NOT NULL,
  emp_nome varchar(100) NOT NULL,
  emp_fantasia varchar(100),
  emp_cnpj varchar(14),
  emp_ie varchar(14),
  emp_im varchar(15),
  emp_endereco varchar(100),
  emp_endereco_numero varchar(20),
  emp_complemento varchar(100),
  emp_bairro varchar(100),
  emp_cep varchar(8),
  id_cidade integer,
  emp_fone varchar(20),
  emp_cnae varchar(7),
  emp_crt integer NOT NULL,
  emp_custo_operacional numeric(15,4),
  emp_cert_numero_serie varchar(255),
  emp_cert_arquivo bytea,
  emp_cert_senha varchar(255),
  emp_cert_vencimento date,
  emp_nfce_id_seguranca varchar(10),
  emp_nfce_codigo_seguranca varchar(50),
  id_contador integer,
  emp_email varchar(60),
  emp_homepage varchar(60),
  emp_perfil varchar(1),
  emp_tipo_atividade varchar(1),
  emp_usuario_nfse varchar(20),
  emp_senha_nfse varchar(30),
  emp_registro_renasem varchar(30),
  emp_ativa boolean DEFAULT true,
  emp_cnd_emissao date,
  emp_cnd_vencimento date,
  emp_cnd_numero varchar(20),
  emp_cnd_autenticidade varchar(20),
  emp_regime_estimativo_simplificado boolean DEFAULT false,
  emp_aiquota_regime_estimativo_simplificado numeric(15,2),
  emp_produtor_rural boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_empresa PRIMARY KEY (id)
);
ALTER TABLE empresa OWNER TO admin;
GRANT ALL ON TABLE empresa TO admin;
GRANT ALL ON TABLE empresa TO public;
ALTER TABLE empresa ADD CONSTRAINT empresa_fk_cidade FOREIGN KEY (id_cidade) REFERENCES cidade (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE empresa ADD CONSTRAINT empresa_fk_contador FOREIGN KEY (id_contador) REFERENCES contador (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN empresa.emp_crt IS 'Código Regime Tributário (1 - Simples, 2 -Simples(excesso), 3 - Regime Normal)';
COMMENT ON COLUMN empresa.emp_ie IS 'Inscrição Estadual';
COMMENT ON COLUMN empresa.emp_im IS 'Inscrição Municipal';
COMMENT ON COLUMN empresa.emp_endereco IS 'Endereço';
COMMENT ON COLUMN empresa.emp_endereco_numero IS 'Nº do Endereço';
COMMENT ON COLUMN empresa.emp_complemento IS 'Complemento do Endereço';
COMMENT ON COLUMN empresa.emp_bairro IS 'Bairro do Endereço';
COMMENT ON COLUMN empresa.emp_cep IS 'CEP do Endereço';
COMMENT ON COLUMN empresa.emp_fone IS 'Nº Telefone';
COMMENT ON COLUMN empresa.emp_cnae IS 'Código CNAE';
COMMENT ON COLUMN empresa.emp_custo_operacional IS 'Custo Operacional';
COMMENT ON COLUMN empresa.emp_email IS 'e-Mail';
COMMENT ON COLUMN empresa.emp_homepage IS 'Home Page';
COMMENT ON COLUMN empresa.emp_perfil IS 'Perfil do arquivo fiscal (A, B ou C)';
COMMENT ON COLUMN empresa.emp_tipo_atividade IS 'Tipo de Atividade (0 - Industrial ou equiparado a industrial, 1 - Outros)';
COMMENT ON COLUMN empresa.emp_usuario_nfse IS 'Usuário da Nota Fiscal de Serviço';
COMMENT ON COLUMN empresa.emp_senha_nfse IS 'Senha da Nota Fiscal de Serviço';

--@ table empresa_parametro
CREATE TABLE empresa_parametro (
  id integer NOT NULL,
  id_parametro integer NOT NULL,
  id_empresa integer NOT NULL,
  emp_par_valor varchar(255),
  emp_par_arquivo bytea,
  bd integer,
  CONSTRAINT pk_empresa_parametro PRIMARY KEY (id)
);
ALTER TABLE empresa_parametro OWNER TO admin;
GRANT ALL ON TABLE empresa_parametro TO admin;
GRANT ALL ON TABLE empresa_parametro TO public;
ALTER TABLE empresa_parametro ADD CONSTRAINT empresa_parametro_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE empresa_parametro ADD CONSTRAINT empresa_parametro_fk_parametro FOREIGN KEY (id_parametro) REFERENCES parametro (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table versao
CREATE TABLE versao (
  id integer NOT NULL,
  ver_tabela integer NOT NULL,
  ver_permissao integer NOT NULL,
  ver_parametro integer NOT NULL,
  ver_funcao integer NOT NULL,
  ver_trigger integer NOT NULL,
  ver_type integer NOT NULL,
  bd integer,
  CONSTRAINT pk_versao PRIMARY KEY (id)
);
ALTER TABLE versao OWNER TO admin;
GRANT ALL ON TABLE versao TO admin;
GRANT ALL ON TABLE versao TO public;

--@ table contador
CREATE TABLE contador (
  id integer NOT NULL,
  con_nome varchar(60) NOT NULL,
  con_cpf varchar(14) NOT NULL,
  con_crc varchar(15) NOT NULL,
  con_cnpj varchar(18),
  con_cep varchar(10),
  con_endereco varchar(100),
  con_numero varchar(20),
  con_complemento varchar(100),
  con_bairro varchar(60),
  con_fone_fixo varchar(20),
  con_fax varchar(20),
  con_email varchar(100),
  con_contato varchar(50),
  id_cidade integer,
  id_pais integer,
  bd integer,
  CONSTRAINT pk_contador PRIMARY KEY (id)
);
ALTER TABLE contador OWNER TO admin;
GRANT ALL ON TABLE contador TO admin;
GRANT ALL ON TABLE contador TO public;
ALTER TABLE contador ADD CONSTRAINT contador_fk_cidade FOREIGN KEY (id_cidade) REFERENCES cidade (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE contador ADD CONSTRAINT contador_fk_pais FOREIGN KEY (id_pais) REFERENCES pais (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN contador.con_cep IS 'CEP do Endereço';
COMMENT ON COLUMN contador.con_endereco IS 'Endereço';
COMMENT ON COLUMN contador.con_numero IS 'Nº do Endereço';
COMMENT ON COLUMN contador.con_complemento IS 'Complemento do Endereço';
COMMENT ON COLUMN contador.con_bairro IS 'Bairro do Endereço';
COMMENT ON COLUMN contador.con_fone_fixo IS 'Nº Telefone Fixo';
COMMENT ON COLUMN contador.con_fax IS 'Nº do Fax';
COMMENT ON COLUMN contador.con_email IS 'e-Mail';
COMMENT ON COLUMN contador.con_contato IS 'Nome do Contato';
COMMENT ON COLUMN contador.id_cidade IS 'Cidade';
COMMENT ON COLUMN contador.id_pais IS 'País';

--@ table relatorio
CREATE TABLE relatorio (
  id integer NOT NULL,
  id_permissao integer NOT NULL,
  rel_arquivo bytea,
  rel_visivel_tela_relatorio boolean,
  rel_md5_entregue varchar(32),
  bd integer,
  rel_assinatura bytea,
  rel_local boolean,
  CONSTRAINT pk_relatorio PRIMARY KEY (id)
);
ALTER TABLE relatorio OWNER TO admin;
GRANT ALL ON TABLE relatorio TO admin;
GRANT ALL ON TABLE relatorio TO public;
ALTER TABLE relatorio ADD CONSTRAINT relatorio_fk_permissao FOREIGN KEY (id_permissao) REFERENCES permissao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN relatorio.rel_md5_entregue IS 'MD5 do modelo embaralhado entregue pelo programa; outro conteúdo em rel_arquivo é um modelo alterado, que a estrutura mantém';

--@ table arquivo
CREATE TABLE arquivo (
  id bigint NOT NULL,
  id_usuario integer,
  arq_nome_tela varchar(50),
  arq_nome_componente varchar(50),
  id_tipo_arquivo bigint NOT NULL,
  arq_arquivo bytea,
  arq_nome varchar(200),
  arq_data_hora timestamp(0),
  bd integer,
  CONSTRAINT pk_arquivo PRIMARY KEY (id)
);
ALTER TABLE arquivo OWNER TO admin;
GRANT ALL ON TABLE arquivo TO admin;
GRANT ALL ON TABLE arquivo TO public;
ALTER TABLE arquivo ADD CONSTRAINT arq_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE arquivo ADD CONSTRAINT arquivo_fk_tipo_arquivo FOREIGN KEY (id_tipo_arquivo) REFERENCES tipo_arquivo (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table tipo_arquivo
CREATE TABLE tipo_arquivo (
  id integer NOT NULL,
  tip_arq_nome varchar(100) NOT NULL,
  tip_arq_extensao varchar(10) NOT NULL,
  bd integer,
  CONSTRAINT pk_tipo_arquivo PRIMARY KEY (id)
);
ALTER TABLE tipo_arquivo OWNER TO admin;
GRANT ALL ON TABLE tipo_arquivo TO admin;
GRANT ALL ON TABLE tipo_arquivo TO public;

--@ table backup
CREATE TABLE backup (
  id integer NOT NULL,
  bac_realizado timestamp DEFAULT now(),
  bac_ftp boolean,
  bd integer,
  CONSTRAINT pk_backup PRIMARY KEY (id)
);
ALTER TABLE backup OWNER TO admin;
GRANT ALL ON TABLE backup TO admin;
GRANT ALL ON TABLE backup TO public;

--@ table status
CREATE TABLE status (
  id integer NOT NULL,
  status_descricao varchar(50) NOT NULL,
  bd integer,
  CONSTRAINT pk_status PRIMARY KEY (id)
);
ALTER TABLE status OWNER TO admin;
GRANT ALL ON TABLE status TO admin;
GRANT ALL ON TABLE status TO public;

--@ table pais
CREATE TABLE pais (
  id integer NOT NULL,
  pai_descricao varchar(50) NOT NULL,
  pai_codigo_ibge varchar(4),
  bd integer,
  CONSTRAINT pk_pais PRIMARY KEY (id)
);
ALTER TABLE pais OWNER TO admin;
GRANT ALL ON TABLE pais TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE pais TO public;

--@ table uf
CREATE TABLE uf (
  id integer NOT NULL,
  uf_sigla varchar(2) NOT NULL,
  uf_nome varchar(50) NOT NULL,
  id_pais integer,
  bd integer,
  CONSTRAINT pk_uf PRIMARY KEY (id)
);
ALTER TABLE uf OWNER TO admin;
GRANT ALL ON TABLE uf TO admin;
GRANT ALL ON TABLE uf TO public;
ALTER TABLE uf ADD CONSTRAINT uf_fk_pais FOREIGN KEY (id_pais) REFERENCES pais (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table cidade
CREATE TABLE cidade (
  id integer NOT NULL,
  cid_nome varchar(100) NOT NULL,
  cid_codigo_ibge varchar(7),
  id_uf integer NOT NULL,
  bd integer,
  CONSTRAINT pk_cidade PRIMARY KEY (id)
);
ALTER TABLE cidade OWNER TO admin;
GRANT ALL ON TABLE cidade TO admin;
GRANT ALL ON TABLE cidade TO public;
ALTER TABLE cidade ADD CONSTRAINT cidade_fk_uf FOREIGN KEY (id_uf) REFERENCES uf (id) ON UPDATE CASCADE ON DELETE RESTRICT;
