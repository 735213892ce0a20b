-- Tables: Pet-care schedule.
-- One entry per table, in the line layout the installer compares line by line.

--@ table agenda
CREATE TABLE agenda (
  id integer NOT NULL,
  id_ti_agenda integer,
  id_usuario integer,
  id_pessoa_atendimento integer,
  id_pessoa_endereco integer,
  id_pessoa_propriedade integer,
  age_resourceid integer,
  age_parentid integer,
  age_caption varchar(255),
  age_start_age timestamp,
  age_finish timestamp,
  age_state integer,
  age_actualfinish integer,
  age_actualstart integer,
  age_eventtype integer,
  age_labelcolor integer,
  age_location varchar(255),
  age_messagem varchar(255),
  age_options integer,
  age_recurrenceindex integer,
  age_recurrenceinfo text,
  age_reminderdate timestamp,
  age_reminderminutesbeforestart integer,
  age_reminderresourcesdata text,
  age_taskcompletefield integer,
  age_taskindexfield integer,
  age_tasklinksfield text,
  age_taskstatusfield integer,
  age_sequencia integer,
  age_prioridade integer DEFAULT 0,
  age_buscar boolean DEFAULT false,
  id_produto integer,
  bd integer,
  CONSTRAINT pk_agenda PRIMARY KEY (id)
);
ALTER TABLE agenda OWNER TO admin;
GRANT ALL ON TABLE agenda TO admin;
GRANT SELECT, UPDATE, INSERT, DELETE, REFERENCES, TRIGGER ON TABLE agenda TO public;
CREATE INDEX agenda_inicio_idx ON public.agenda USING btree (age_start_age, age_sequencia);
ALTER TABLE agenda ADD CONSTRAINT agenda_fk_ti_agenda FOREIGN KEY (id_ti_agenda) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda ADD CONSTRAINT agenda_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda ADD CONSTRAINT agenda_fk_pessoa_atendimento FOREIGN KEY (id_pessoa_atendimento) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda ADD CONSTRAINT agenda_fk_pessoa_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda ADD CONSTRAINT agenda_fk_pessoa_propriedade FOREIGN KEY (id_pessoa_propriedade) REFERENCES pessoa_propriedade (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN agenda.id_ti_agenda IS 'Tabelas de itens = 13';
COMMENT ON COLUMN agenda.age_resourceid IS 'Grupo (usado no componente da agenda)';
COMMENT ON COLUMN agenda.age_parentid IS 'Usado quando tem recorrencia identificando quem é o pai';
COMMENT ON COLUMN agenda.age_state IS '0=Aberto,1=Em Execução,2=Executado,3=Adiado, 4 - Entregue, 9 - Cancelado';
COMMENT ON COLUMN agenda.age_actualfinish IS 'usado na recorrencia, aponta a ultima ocorrencia';
COMMENT ON COLUMN agenda.age_actualstart IS 'usado na recorrencia, aponta a primeira ocorrencia';
COMMENT ON COLUMN agenda.age_eventtype IS '0=semrecorrencia,1=com recorrencia';
COMMENT ON COLUMN agenda.age_options IS '2=SemLembrete, 6=Evento tem hora inicio e fim, 7=fica pro dia todo';
COMMENT ON COLUMN agenda.id_produto IS 'Pacote escolhido no editor de agendamentos (produto.id)';
COMMENT ON COLUMN agenda.age_reminderminutesbeforestart IS 'Lembrar antes do enveto em minutos (120=2horas)';

--@ table agenda_pet
CREATE TABLE agenda_pet (
  id integer NOT NULL,
  id_agenda integer,
  age_pet_identificacao_de_retirada varchar(500),
  age_pet_observacao_veterinario varchar(500),
  age_pet_pertences varchar(500),
  id_pessoa_tosa integer,
  id_pessoa_secagem integer,
  id_pessoa_banho integer,
  age_pet_checkin_data_hora timestamp,
  age_pet_hora_entrega time,
  age_pet_finalizacao_data_hora timestamp,
  age_pet_checkout_data_hora timestamp,
  age_pet_tosa boolean DEFAULT false,
  age_pet_tosa_realizada boolean DEFAULT false,
  age_pet_secagem boolean DEFAULT false,
  age_pet_secagem_realizada boolean DEFAULT false,
  age_pet_banho boolean DEFAULT false,
  age_pet_banho_realizado boolean DEFAULT false,
  age_pet_ligacao_realizada boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_agenda_pet PRIMARY KEY (id)
);
ALTER TABLE agenda_pet OWNER TO admin;
GRANT ALL ON TABLE agenda_pet TO admin;
GRANT ALL ON TABLE agenda_pet TO public;
CREATE INDEX agenda_pet_agenda_idx ON public.agenda_pet USING btree (id_agenda);
ALTER TABLE agenda_pet ADD CONSTRAINT age_pet_fk_agenda FOREIGN KEY (id_agenda) REFERENCES agenda (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda_pet ADD CONSTRAINT age_pet_fk_pes_tos FOREIGN KEY (id_pessoa_tosa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda_pet ADD CONSTRAINT age_pet_fk_pes_sec FOREIGN KEY (id_pessoa_secagem) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda_pet ADD CONSTRAINT age_pet_fk_pes_ban FOREIGN KEY (id_pessoa_banho) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table agenda_produto
CREATE TABLE agenda_produto (
  id integer,
  id_agenda integer,
  id_produto integer,
  id_documento integer,
  age_pro_documento_cancelado boolean DEFAULT false,
  age_pro_produto_dependente boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_agenda_produto PRIMARY KEY (id)
);
ALTER TABLE agenda_produto OWNER TO admin;
GRANT ALL ON TABLE agenda_produto TO admin;
GRANT ALL ON TABLE agenda_produto TO public;
CREATE INDEX agenda_produto_agenda_idx ON public.agenda_produto USING btree (id_agenda);
ALTER TABLE agenda_produto ADD CONSTRAINT age_pro_fk_agenda FOREIGN KEY (id_agenda) REFERENCES agenda (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda_produto ADD CONSTRAINT age_pro_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda_produto ADD CONSTRAINT age_pro_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table agenda_grupo_produto
CREATE TABLE agenda_grupo_produto (
  id integer NOT NULL,
  id_agenda integer,
  id_grupo_produto integer,
  bd integer,
  CONSTRAINT pk_agenda_grupo_produto PRIMARY KEY (id)
);
ALTER TABLE agenda_grupo_produto OWNER TO admin;
GRANT ALL ON TABLE agenda_grupo_produto TO admin;
GRANT ALL ON TABLE agenda_grupo_produto TO public;
CREATE INDEX agenda_grupo_produto_agenda_idx ON public.agenda_grupo_produto USING btree (id_agenda);
ALTER TABLE agenda_grupo_produto ADD CONSTRAINT age_gru_pro_fk_agenda FOREIGN KEY (id_agenda) REFERENCES agenda (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE agenda_grupo_produto ADD CONSTRAINT age_gru_pro_fk_gru_produto FOREIGN KEY (id_grupo_produto) REFERENCES grupo_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table servico_agenda
CREATE TABLE servico_agenda (
  id integer,
  ser_age_descricao varchar(50),
  ser_age_individual boolean DEFAULT FALSE,
  ser_age_ordem integer,
  ser_age_tosa boolean DEFAULT false,
  ser_age_banho boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_servico_agenda PRIMARY KEY (id)
);
ALTER TABLE servico_agenda OWNER TO admin;
GRANT ALL ON TABLE servico_agenda TO admin;
GRANT ALL ON TABLE servico_agenda TO public;

--@ table produto_servico_agenda
CREATE TABLE produto_servico_agenda (
  id integer,
  id_produto integer,
  id_servico_agenda integer,
  bd integer,
  CONSTRAINT pk_produto_servico_agenda PRIMARY KEY (id_produto, id_servico_agenda)
);
ALTER TABLE produto_servico_agenda OWNER TO admin;
GRANT ALL ON TABLE produto_servico_agenda TO admin;
GRANT ALL ON TABLE produto_servico_agenda TO public;
ALTER TABLE produto_servico_agenda ADD CONSTRAINT pro_ser_age_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_servico_agenda ADD CONSTRAINT pro_ser_age_fk_servico_agenda FOREIGN KEY (id_servico_agenda) REFERENCES servico_agenda (id) ON UPDATE CASCADE ON DELETE RESTRICT;
