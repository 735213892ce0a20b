-- Tables: Sale documents.
-- One entry per table, in the line layout the installer compares line by line.

--@ table documento
CREATE TABLE documento (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  id_operacao integer NOT NULL,
  id_pessoa_endereco integer NOT NULL,
  id_caixa_conferido integer,
  id_caixa_cancelado integer,
  doc_numero integer NOT NULL,
  doc_serie integer NOT NULL DEFAULT 1,
  doc_emissao_data_hora timestamp DEFAULT now(),
  doc_movimento_data_hora timestamp DEFAULT now(),
  doc_nome_comprador varchar(100),
  doc_subtotal numeric(15,2),
  doc_desconto numeric(15,2),
  doc_total numeric(15,2),
  doc_observacao varchar(2000),
  doc_cancelado boolean NOT NULL DEFAULT FALSE,
  doc_cancelado_data date,
  doc_cancelado_motivo varchar(100),
  id_usuario_cancelado integer,
  id_documento_referenciado integer,
  doc_conferido boolean NOT NULL DEFAULT FALSE,
  doc_calcula_custo boolean NOT NULL DEFAULT FALSE,
  doc_reajusta_venda boolean NOT NULL DEFAULT FALSE,
  doc_emissao_data_sped date,
  doc_cpf_comprador varchar(11),
  doc_faturado boolean DEFAULT FALSE,
  id_mesa integer,
  doc_nota_pendente integer,
  doc_chave_entrada varchar(44),
  bd integer,
  CONSTRAINT pk_documento PRIMARY KEY (id)
);
ALTER TABLE documento OWNER TO admin;
GRANT ALL ON TABLE documento TO admin;
GRANT ALL ON TABLE documento TO public;
ALTER TABLE documento ADD CONSTRAINT doc_fk_caixa FOREIGN KEY (id_caixa_conferido) REFERENCES caixa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT doc_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT doc_fk_operacao FOREIGN KEY (id_operacao) REFERENCES operacao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT doc_fk_pes_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT doc_fk_usu_cancelado FOREIGN KEY (id_usuario_cancelado) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT doc_fk_doc_referenciado FOREIGN KEY (id_documento_referenciado) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT documento_fk_caixa_cancelado FOREIGN KEY (id_caixa_cancelado) REFERENCES caixa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento ADD CONSTRAINT doc_fk_mesa FOREIGN KEY (id_mesa) REFERENCES mesa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
CREATE INDEX documento_idx ON public.documento USING btree (doc_faturado);
CREATE INDEX documento_emissao_data_hora ON public.documento USING btree (doc_emissao_data_hora);
COMMENT ON COLUMN documento.doc_desconto IS 'Resultado da soma dos descontos dos produtos';
COMMENT ON COLUMN documento.doc_faturado IS 'Utilizado em Comanda de Mesa|Ordem de Serviço para controlar o lançamento no Caixa|Financeiro';
COMMENT ON COLUMN documento.id_mesa IS 'Utilizado em Comanda de Mesa obviamente para controle da mesa utilizada';
COMMENT ON COLUMN documento.doc_nota_pendente IS 'Operação da NFC-e|NF-e pedida na venda e ainda não gerada';
COMMENT ON COLUMN documento.doc_chave_entrada IS 'Chave de acesso da NF-e do fornecedor de uma entrada de mercadoria';

--@ table documento_produto
CREATE TABLE documento_produto (
  id integer NOT NULL,
  id_documento integer NOT NULL,
  id_produto integer NOT NULL,
  id_produto_lote integer NOT NULL,
  id_lista integer,
  id_pessoa_propriedade integer,
  doc_pro_quantidade numeric(16,4),
  doc_pro_quantidade_nfe numeric(16,4),
  doc_pro_custo_unitario numeric(18,10),
  doc_pro_valor_unitario_bruto numeric(18,10),
  doc_pro_valor_unitario_bruto_nfe numeric(18,10),
  doc_pro_desconto numeric(16,4),
  doc_pro_valor_total numeric(16,4),
  doc_pro_compoe_total boolean,
  doc_pro_order integer NOT NULL DEFAULT 0,
  doc_pro_valor_unitario_lista numeric(18,10),
  bd integer,
  CONSTRAINT pk_documento_produto PRIMARY KEY (id)
);
ALTER TABLE documento_produto OWNER TO admin;
GRANT ALL ON TABLE documento_produto TO admin;
GRANT ALL ON TABLE documento_produto TO public;
ALTER TABLE documento_produto ADD CONSTRAINT doc_pro_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_produto ADD CONSTRAINT doc_pro_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_produto ADD CONSTRAINT doc_pro_fk_pro_lote FOREIGN KEY (id_produto_lote) REFERENCES produto_lote (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_produto ADD CONSTRAINT doc_pro_fk_lista FOREIGN KEY (id_lista) REFERENCES lista (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table documento_produto_movimento
CREATE TABLE documento_produto_movimento (
  id integer NOT NULL,
  id_documento_produto_origem integer NOT NULL,
  id_documento_produto_entrega integer,
  id_produto_movimento integer NOT NULL,
  doc_pro_mov_data_previsao date,
  doc_pro_mov_quantidade numeric(16,4),
  doc_pro_mov_aretirar boolean,
  doc_pro_mov_data_entrega timestamp,
  bd integer,
  CONSTRAINT pk_documento_produto_movimento PRIMARY KEY (id)
);
ALTER TABLE documento_produto_movimento OWNER TO admin;
GRANT ALL ON TABLE documento_produto_movimento TO admin;
GRANT ALL ON TABLE documento_produto_movimento TO public;
ALTER TABLE documento_produto_movimento ADD CONSTRAINT doc_pro_mov_fk_doc_pro_origem FOREIGN KEY (id_documento_produto_origem) REFERENCES documento_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_produto_movimento ADD CONSTRAINT doc_pro_mov_fk_doc_pro_entrega FOREIGN KEY (id_documento_produto_entrega) REFERENCES documento_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_produto_movimento ADD CONSTRAINT doc_pro_mov_fk_pro_movimento FOREIGN KEY (id_produto_movimento) REFERENCES produto_movimento (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table documento_atendimento
CREATE TABLE documento_atendimento (
  id integer NOT NULL,
  id_documento integer NOT NULL,
  id_documento_produto integer,
  id_pessoa_atendimento integer NOT NULL,
  id_ti_tipo_atendimento integer NOT NULL,
  doc_ate_quantidade numeric(16,4),
  doc_ate_percentual_comissao numeric(7,4),
  bd integer,
  CONSTRAINT pk_documento_atendimento PRIMARY KEY (id)
);
ALTER TABLE documento_atendimento OWNER TO admin;
GRANT ALL ON TABLE documento_atendimento TO admin;
GRANT ALL ON TABLE documento_atendimento TO public;
ALTER TABLE documento_atendimento ADD CONSTRAINT doc_ate_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_atendimento ADD CONSTRAINT doc_ate_fk_doc_produto FOREIGN KEY (id_documento_produto) REFERENCES documento_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_atendimento ADD CONSTRAINT doc_ate_fk_pes_atendimento FOREIGN KEY (id_pessoa_atendimento) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_atendimento ADD CONSTRAINT doc_ate_fk_ti_tip_atendimento FOREIGN KEY (id_ti_tipo_atendimento) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table documento_parcela
CREATE TABLE documento_parcela (
  id integer NOT NULL,
  id_documento integer NOT NULL,
  id_ti_tipo_parcela integer NOT NULL,
  id_tipo_pagamento integer NOT NULL,
  id_recibo integer,
  id_cartao integer,
  id_cheque integer,
  doc_par_valor numeric(15,2),
  doc_par_vencimento date,
  doc_par_cartao_comprovante integer,
  seq_parcela integer,
  bd integer,
  CONSTRAINT pk_documento_parcela PRIMARY KEY (id)
);
ALTER TABLE documento_parcela OWNER TO admin;
GRANT ALL ON TABLE documento_parcela TO admin;
GRANT ALL ON TABLE documento_parcela TO public;
ALTER TABLE documento_parcela ADD CONSTRAINT doc_par_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_parcela ADD CONSTRAINT doc_par_fk_ti_tip_parcela FOREIGN KEY (id_ti_tipo_parcela) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_parcela ADD CONSTRAINT doc_par_fk_tipo_pagamento FOREIGN KEY (id_tipo_pagamento) REFERENCES tipo_pagamento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_parcela ADD CONSTRAINT doc_par_fk_cheque FOREIGN KEY (id_cheque) REFERENCES cheque (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_parcela ADD CONSTRAINT doc_par_fk_cartao FOREIGN KEY (id_cartao) REFERENCES cartao (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_parcela ADD CONSTRAINT documento_parcela_fk_recibo FOREIGN KEY (id_recibo) REFERENCES recibo (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table documento_transporte
CREATE TABLE documento_transporte (
  id integer NOT NULL,
  id_documento integer NOT NULL,
  id_pessoa_endereco integer,
  doc_tra_veiculo_placa varchar(7),
  doc_tra_veiculo_placa_uf varchar(2),
  doc_tra_veiculo_rntc varchar(20),
  doc_tra_modfrete integer,
  doc_tra_numero varchar(20),
  doc_tra_emissao date,
  doc_tra_chave varchar(44),
  doc_tra_cfop varchar(4),
  doc_tra_cst varchar(4),
  bd integer,
  CONSTRAINT pk_documento_transporte PRIMARY KEY (id)
);
ALTER TABLE documento_transporte OWNER TO admin;
GRANT ALL ON TABLE documento_transporte TO admin;
GRANT ALL ON TABLE documento_transporte TO public;
ALTER TABLE documento_transporte ADD CONSTRAINT doc_tra_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE documento_transporte ADD CONSTRAINT doc_tra_fk_pes_endereco FOREIGN KEY (id_pessoa_endereco) REFERENCES pessoa_endereco (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN documento_transporte.doc_tra_modfrete IS 'Modalidade do Frete = 0:Emitente, 1:Destinatário, 2:Terceiros, 9:Sem Frete';

--@ table documento_transporte_volume
CREATE TABLE documento_transporte_volume (
  id integer NOT NULL,
  id_documento_transporte integer NOT NULL,
  doc_tra_vol_quantidade bigint,
  doc_tra_vol_especie varchar(60),
  doc_tra_vol_marca varchar(60),
  doc_tra_vol_numeracao varchar(60),
  doc_tra_vol_peso_bruto numeric(15,3),
  doc_tra_vol_peso_liquido numeric(15,3),
  bd integer,
  CONSTRAINT pk_documento_transporte_volume PRIMARY KEY (id)
);
ALTER TABLE documento_transporte_volume OWNER TO admin;
GRANT ALL ON TABLE documento_transporte_volume TO admin;
GRANT ALL ON TABLE documento_transporte_volume TO public;
ALTER TABLE documento_transporte_volume ADD CONSTRAINT doc_tra_vol_fk_documento_transporte FOREIGN KEY (id_documento_transporte) REFERENCES documento_transporte (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table liga_documento_nfe
CREATE TABLE liga_documento_nfe (
  id integer NOT NULL,
  id_documento integer NOT NULL,
  id_nfe integer NOT NULL,
  bd integer,
  CONSTRAINT pk_liga_documento_nfe PRIMARY KEY (id)
);
ALTER TABLE liga_documento_nfe OWNER TO admin;
GRANT ALL ON TABLE liga_documento_nfe TO admin;
GRANT ALL ON TABLE liga_documento_nfe TO public;
ALTER TABLE liga_documento_nfe ADD CONSTRAINT lig_doc_nfe_fk_documento FOREIGN KEY (id_documento) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE liga_documento_nfe ADD CONSTRAINT lig_doc_nfe_fk_nfe FOREIGN KEY (id_nfe) REFERENCES nfe (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table mesa
CREATE TABLE mesa (
  id integer NOT NULL,
  mes_codigo varchar(10),
  mes_codigo_barras varchar(13),
  mes_descricao varchar(30),
  bd integer,
  CONSTRAINT mesa_pk PRIMARY KEY (id)
);
ALTER TABLE mesa OWNER TO admin;
GRANT ALL ON TABLE mesa TO admin;
GRANT ALL ON TABLE mesa TO public;

--@ index documento_chave_entrada
-- One standing goods entry per supplier NF-e and company: two workstations cannot enter the same note, and a
-- cancelled entry frees its key.
CREATE UNIQUE INDEX documento_chave_entrada ON public.documento USING btree (id_empresa, doc_chave_entrada) WHERE doc_chave_entrada IS NOT NULL AND NOT doc_cancelado;
