-- The catalogue services that each company offers, kept by the company services window and read by the NFS-e
-- editor's service look-up. No unique key on the pair: the window never offers a service already linked.
--@ table servico_empresa
CREATE TABLE servico_empresa (
  id integer NOT NULL,
  id_empresa integer NOT NULL DEFAULT 0,
  id_servico integer NOT NULL DEFAULT 0,
  bd integer,
  CONSTRAINT servico_empresa_pkey PRIMARY KEY (id)
);
ALTER TABLE servico_empresa OWNER TO admin;
GRANT ALL ON TABLE servico_empresa TO admin;
GRANT ALL ON TABLE servico_empresa TO public;
ALTER TABLE servico_empresa ADD CONSTRAINT emp_fk FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE NO ACTION;
ALTER TABLE servico_empresa ADD CONSTRAINT ser_fk FOREIGN KEY (id_servico) REFERENCES servicos (id) ON UPDATE CASCADE ON DELETE NO ACTION;
COMMENT ON COLUMN servico_empresa.id_empresa IS 'Empresa à qual o serviço foi ligado';
COMMENT ON COLUMN servico_empresa.id_servico IS 'Serviço do catálogo (servicos)';
