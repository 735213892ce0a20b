-- Tables: Products, stock and price lists.
-- One entry per table, in the line layout the installer compares line by line.

--@ table produto
CREATE TABLE produto (
  id integer NOT NULL,
  pro_codigo varchar(60),
  pro_descricao varchar(120),
  pro_cean varchar(14),
  id_ncm integer,
  pro_ex_tipi integer,
  id_unidade_medida integer NOT NULL,
  id_marca integer,
  pro_servico boolean,
  pro_codigo_fabricante varchar(50),
  pro_compatibilidade varchar(50),
  pro_custo_medio numeric(15,4),
  pro_custo_final numeric(15,4),
  id_cest integer,
  id_grupo_produto integer,
  pro_dependente boolean DEFAULT false,
  pro_ativo boolean NOT NULL DEFAULT TRUE,
  id_genero_produto integer NOT NULL DEFAULT 0,
  id_tipo_produto integer NOT NULL DEFAULT 0,
  id_tipo_tributo integer,
  bd integer,
  CONSTRAINT pk_produto PRIMARY KEY (id)
);
ALTER TABLE produto OWNER TO admin;
GRANT ALL ON TABLE produto TO admin;
GRANT ALL ON TABLE produto TO public;
ALTER TABLE produto ADD CONSTRAINT pro_fk_gru_pro FOREIGN KEY (id_grupo_produto) REFERENCES grupo_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_ncm FOREIGN KEY (id_ncm) REFERENCES ncm (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_uni_medida FOREIGN KEY (id_unidade_medida) REFERENCES unidade_medida (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_marca FOREIGN KEY (id_marca) REFERENCES marca (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_genero FOREIGN KEY (id_genero_produto) REFERENCES genero_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_tipo FOREIGN KEY (id_tipo_produto) REFERENCES tipo_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_cest FOREIGN KEY (id_cest) REFERENCES cest (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto ADD CONSTRAINT pro_fk_tributo FOREIGN KEY (id_tipo_tributo) REFERENCES produto_tipo_tributo (id) ON UPDATE CASCADE ON DELETE RESTRICT;
CREATE INDEX produto_idx ON public.produto USING btree (pro_codigo, pro_descricao, pro_cean);
COMMENT ON COLUMN produto.pro_codigo IS 'Código';
COMMENT ON COLUMN produto.pro_descricao IS 'Descrição';
COMMENT ON COLUMN produto.pro_cean IS 'Código de Barras';
COMMENT ON COLUMN produto.id_ncm IS 'Código NCM';
COMMENT ON COLUMN produto.id_genero_produto IS 'Genero Produto';
COMMENT ON COLUMN produto.id_tipo_produto IS 'Tipo Produto';
COMMENT ON COLUMN produto.id_unidade_medida IS 'Unidade';
COMMENT ON COLUMN produto.id_marca IS 'Marca';
COMMENT ON COLUMN produto.pro_servico IS 'Serviço';
COMMENT ON COLUMN produto.pro_codigo_fabricante IS 'Código Fabricante';
COMMENT ON COLUMN produto.pro_compatibilidade IS 'Compatibilidade';
COMMENT ON COLUMN produto.pro_custo_medio IS 'Custo Médio';
COMMENT ON COLUMN produto.pro_ex_tipi IS 'Preencher de acordo com o código EX da TIPI. Em caso de serviço, não incluir.';

--@ table produto_dado
CREATE TABLE produto_dado (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  pro_dad_exige_marcacao_animal boolean DEFAULT false,
  pro_dad_informacao_adicional varchar(255),
  pro_dad_aplicacao varchar(500),
  pro_dad_peso_bruto numeric(15,4),
  pro_dad_peso_liquido numeric(15,4),
  pro_dad_conversao_quantidade numeric(15,4),
  id_unidade_medida_conversao integer,
  pro_dad_venda_sem_estoque boolean,
  pro_dad_estoque_minimo numeric(15,4),
  pro_dad_quantidade_caixa numeric(15,4) DEFAULT 1,
  pro_dad_periodicidade_dias integer NOT NULL DEFAULT 0,
  pro_dad_numero_usos integer,
  pro_dad_intervalo_repeticoes integer DEFAULT 0,
  pro_dad_reserva_repeticoes integer DEFAULT 0,
  pro_dad_reserva_tipo varchar(1) DEFAULT 'F',
  pro_dad_localizacao varchar(15),
  pro_dad_codigo_barras_sem_gtin boolean DEFAULT true,
  bd integer,
  CONSTRAINT pk_produto_dado PRIMARY KEY (id)
);
ALTER TABLE produto_dado OWNER TO admin;
GRANT ALL ON TABLE produto_dado TO admin;
GRANT ALL ON TABLE produto_dado TO public;
ALTER TABLE produto_dado ADD CONSTRAINT pro_dad_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE produto_dado ADD CONSTRAINT pro_dad_fk_uni_medida_conversao FOREIGN KEY (id_unidade_medida_conversao) REFERENCES unidade_medida (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN produto_dado.pro_dad_exige_marcacao_animal IS 'Exige marcação de Animal na Venda?';
COMMENT ON COLUMN produto_dado.pro_dad_informacao_adicional IS 'Inf. Adicional';
COMMENT ON COLUMN produto_dado.pro_dad_aplicacao IS 'Aplicação do Produto';
COMMENT ON COLUMN produto_dado.pro_dad_peso_bruto IS 'Peso bruto';
COMMENT ON COLUMN produto_dado.pro_dad_peso_liquido IS 'Peso líquido';
COMMENT ON COLUMN produto_dado.pro_dad_conversao_quantidade IS 'Conversão Quantidade FISCAL';
COMMENT ON COLUMN produto_dado.pro_dad_venda_sem_estoque IS 'Permite Venda sem Estoque ?';
COMMENT ON COLUMN produto_dado.pro_dad_estoque_minimo IS 'Estoque mínimo';
COMMENT ON COLUMN produto_dado.pro_dad_quantidade_caixa IS 'Quantidade por caixa';
COMMENT ON COLUMN produto_dado.pro_dad_periodicidade_dias IS 'Periodicidade (dias)';
COMMENT ON COLUMN produto_dado.pro_dad_numero_usos IS 'Número de usos';
COMMENT ON COLUMN produto_dado.pro_dad_intervalo_repeticoes IS 'Intervalo entre repetições';
COMMENT ON COLUMN produto_dado.pro_dad_reserva_repeticoes IS 'Repetições reservadas';
COMMENT ON COLUMN produto_dado.pro_dad_reserva_tipo IS 'I (Início), F (Final)';
COMMENT ON COLUMN produto_dado.pro_dad_localizacao IS 'Localizacao no estoque';
COMMENT ON COLUMN produto_dado.pro_dad_codigo_barras_sem_gtin IS 'SEM GTIN';
COMMENT ON COLUMN produto_dado.id_unidade_medida_conversao IS 'Unidade Conversão FISCAL';

--@ table grupo_produto
CREATE TABLE grupo_produto (
  id integer NOT NULL,
  gru_pro_descricao varchar(100),
  gru_pro_detalhe varchar(500),
  gru_pro_agrupa_detalhe_nfe boolean DEFAULT false,
  bd integer,
  CONSTRAINT pk_grupo_produto PRIMARY KEY (id)
);
ALTER TABLE grupo_produto OWNER TO admin;
GRANT ALL ON TABLE grupo_produto TO admin;
GRANT ALL ON TABLE grupo_produto TO public;

--@ table marca
CREATE TABLE marca (
  id integer NOT NULL,
  mar_descricao varchar(100),
  bd integer,
  CONSTRAINT pk_marca PRIMARY KEY (id)
);
ALTER TABLE marca OWNER TO admin;
GRANT ALL ON TABLE marca TO admin;
GRANT ALL ON TABLE marca TO public;

--@ table unidade_medida
CREATE TABLE unidade_medida (
  id integer NOT NULL,
  uni_descricao varchar(100) NOT NULL,
  uni_sigla varchar(6) NOT NULL,
  bd integer,
  CONSTRAINT pk_unidade_medida PRIMARY KEY (id)
);
ALTER TABLE unidade_medida OWNER TO admin;
GRANT ALL ON TABLE unidade_medida TO admin;
GRANT ALL ON TABLE unidade_medida TO public;
COMMENT ON COLUMN unidade_medida.id IS 'Código Unidade';
COMMENT ON COLUMN unidade_medida.uni_descricao IS 'Descrição Unidade';
COMMENT ON COLUMN unidade_medida.uni_sigla IS 'Descrição Sigla';

--@ table genero_produto
CREATE TABLE genero_produto (
  id integer NOT NULL,
  gen_descricao varchar(300),
  bd integer,
  CONSTRAINT pk_genero_produto PRIMARY KEY (id)
);
ALTER TABLE genero_produto OWNER TO admin;
GRANT ALL ON TABLE genero_produto TO admin;
GRANT ALL ON TABLE genero_produto TO public;

--@ table tipo_produto
CREATE TABLE tipo_produto (
  id integer NOT NULL,
  tip_descricao varchar(35),
  bd integer,
  CONSTRAINT pk_tipo_produto PRIMARY KEY (id)
);
ALTER TABLE tipo_produto OWNER TO admin;
GRANT ALL ON TABLE tipo_produto TO admin;
GRANT ALL ON TABLE tipo_produto TO public;

--@ table produto_tipo_tributo
CREATE TABLE produto_tipo_tributo (
  id integer,
  pro_tip_tributo varchar(40),
  bd integer,
  CONSTRAINT pk_produto_tipo_tributo PRIMARY KEY (id)
);
ALTER TABLE produto_tipo_tributo OWNER TO admin;
GRANT ALL ON TABLE produto_tipo_tributo TO admin;
GRANT ALL ON TABLE produto_tipo_tributo TO public;
COMMENT ON COLUMN produto_tipo_tributo.pro_tip_tributo IS 'Tipo do Tributo: Tributado, Substituicao Tributaria, Isento, Reduzido';

--@ table produto_pessoa
CREATE TABLE produto_pessoa (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  id_pessoa integer NOT NULL,
  pro_pes_unidade_medida_original varchar(50),
  pro_pes_codigo_fabricante varchar(50),
  pro_pes_cean varchar(14),
  pro_pes_conversao_quantidade numeric(15,4),
  pro_pes_data_hora timestamp,
  pro_pes_ativo boolean,
  pro_pes_data_alteracao timestamp,
  bd integer,
  CONSTRAINT pk_produto_pessoa PRIMARY KEY (id)
);
ALTER TABLE produto_pessoa OWNER TO admin;
GRANT ALL ON TABLE produto_pessoa TO admin;
GRANT ALL ON TABLE produto_pessoa TO public;
ALTER TABLE produto_pessoa ADD CONSTRAINT pro_pes_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_pessoa ADD CONSTRAINT pro_pes_fk_pessoa FOREIGN KEY (id_pessoa) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table produto_custo
CREATE TABLE produto_custo (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  pro_cus_ipi numeric(15,2),
  pro_cus_icms numeric(15,2),
  pro_cus_icms_st numeric(15,2),
  pro_cus_frete numeric(15,2),
  pro_cus_despesa numeric(15,2),
  pro_cus_saida numeric(15,2),
  pro_cus_simples numeric(15,2),
  pro_cus_pis numeric(15,2),
  pro_cus_cofins numeric(15,2),
  pro_cus_comissao numeric(15,4),
  bd integer,
  CONSTRAINT pk_produto_custo PRIMARY KEY (id)
);
ALTER TABLE produto_custo OWNER TO admin;
GRANT ALL ON TABLE produto_custo TO admin;
GRANT ALL ON TABLE produto_custo TO public;
ALTER TABLE produto_custo ADD CONSTRAINT pro_cus_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table produto_composto
CREATE TABLE produto_composto (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  id_produto_composicao integer NOT NULL,
  pro_com_quantidade numeric(16,4),
  bd integer,
  CONSTRAINT pk_produto_composto PRIMARY KEY (id)
);
ALTER TABLE produto_composto OWNER TO admin;
GRANT ALL ON TABLE produto_composto TO admin;
GRANT ALL ON TABLE produto_composto TO public;
ALTER TABLE produto_composto ADD CONSTRAINT pro_com_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_composto ADD CONSTRAINT pro_com_fk_produto_composicao FOREIGN KEY (id_produto_composicao) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table produto_nutricao
CREATE TABLE produto_nutricao (
  id integer,
  id_produto integer,
  pro_nut_tipo_produto varchar(150),
  pro_nut_ingredientes varchar(500),
  pro_nut_porcao varchar(25),
  pro_nut_valor_calorico_por varchar(25),
  pro_nut_carboidratos_por varchar(25),
  pro_nut_proteinas_por varchar(25),
  pro_nut_gorduras_totais_por varchar(25),
  pro_nut_gorduras_saturadas_por varchar(25),
  pro_nut_gorduras_trans_por varchar(25),
  pro_nut_colesterol_por varchar(25),
  pro_nut_fibra_alimentar_por varchar(25),
  pro_nut_sodio_por varchar(25),
  pro_nut_calcio_por varchar(25),
  pro_nut_ferro_por varchar(25),
  pro_nut_valor_calorico_vd varchar(25),
  pro_nut_carboidratos_vd varchar(25),
  pro_nut_proteinas_vd varchar(25),
  pro_nut_gorduras_totais_vd varchar(25),
  pro_nut_gorduras_saturadas_vd varchar(25),
  pro_nut_gorduras_trans_vd varchar(25),
  pro_nut_colesterol_vd varchar(25),
  pro_nut_fibra_alimentar_vd varchar(25),
  pro_nut_sodio_vd varchar(25),
  pro_nut_calcio_vd varchar(25),
  pro_nut_ferro_vd varchar(25),
  bd integer,
  CONSTRAINT pk_produto_nutricao PRIMARY KEY (id)
);
ALTER TABLE produto_nutricao OWNER TO admin;
GRANT ALL ON TABLE produto_nutricao TO admin;
GRANT ALL ON TABLE produto_nutricao TO public;
ALTER TABLE produto_nutricao ADD CONSTRAINT pro_nut_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table local_produto
CREATE TABLE local_produto (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  loc_pro_nome_local varchar(100),
  bd integer,
  CONSTRAINT pk_local_produto PRIMARY KEY (id)
);
ALTER TABLE local_produto OWNER TO admin;
GRANT ALL ON TABLE local_produto TO admin;
GRANT ALL ON TABLE local_produto TO public;
ALTER TABLE local_produto ADD CONSTRAINT loc_pro_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table produto_lote
CREATE TABLE produto_lote (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  pro_lot_cfop integer,
  pro_lot_partida varchar(100),
  pro_lot_lote varchar(100),
  pro_lot_validade varchar(20),
  pro_lot_fabricante varchar(100),
  pro_lot_data_fabricacao varchar(20),
  pro_lot_ativo boolean,
  id_documento_entrada integer,
  bd integer,
  CONSTRAINT pk_produto_lote PRIMARY KEY (id)
);
ALTER TABLE produto_lote OWNER TO admin;
GRANT ALL ON TABLE produto_lote TO admin;
GRANT ALL ON TABLE produto_lote TO public;
ALTER TABLE produto_lote ADD CONSTRAINT pro_lot_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE produto_lote ADD CONSTRAINT produto_lote_fk_documento_entrada FOREIGN KEY (id_documento_entrada) REFERENCES documento (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN produto_lote.pro_lot_cfop IS 'CFOP do lote';
COMMENT ON COLUMN produto_lote.pro_lot_partida IS 'Partida do lote';
COMMENT ON COLUMN produto_lote.pro_lot_lote IS 'Número do lote';
COMMENT ON COLUMN produto_lote.pro_lot_validade IS 'Validade do lote';
COMMENT ON COLUMN produto_lote.pro_lot_fabricante IS 'Fabricante do lote';
COMMENT ON COLUMN produto_lote.pro_lot_data_fabricacao IS 'Data de fabricação do lote';

--@ table produto_movimento
CREATE TABLE produto_movimento (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  id_produto_lote integer NOT NULL,
  id_local_produto integer NOT NULL,
  id_produto_recontagem integer,
  id_documento_produto integer,
  id_nfe_det_prod integer,
  pro_mov_tipo_movimento varchar(1) NOT NULL DEFAULT 'S',
  pro_mov_quantidade numeric(15,4),
  pro_mov_data_hora timestamp DEFAULT now(),
  pro_mov_movimentacao varchar(1) NOT NULL DEFAULT 'E',
  pro_mov_cancelado boolean NOT NULL DEFAULT false,
  bd integer,
  CONSTRAINT pk_produto_movimento PRIMARY KEY (id)
);
ALTER TABLE produto_movimento OWNER TO admin;
GRANT ALL ON TABLE produto_movimento TO admin;
GRANT ALL ON TABLE produto_movimento TO public;
ALTER TABLE produto_movimento ADD CONSTRAINT pro_mov_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_movimento ADD CONSTRAINT pro_mov_fk_loc_produto FOREIGN KEY (id_local_produto) REFERENCES local_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_movimento ADD CONSTRAINT pro_mov_fk_pro_recontagem FOREIGN KEY (id_produto_recontagem) REFERENCES produto_recontagem (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_movimento ADD CONSTRAINT pro_mov_fk_doc_produto FOREIGN KEY (id_documento_produto) REFERENCES documento_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_movimento ADD CONSTRAINT pro_mov_fk_nfe_det_prod FOREIGN KEY (id_nfe_det_prod) REFERENCES nfe_det_prod (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_movimento ADD CONSTRAINT produto_movimento_fk_produto_lote FOREIGN KEY (id_produto_lote) REFERENCES produto_lote (id) ON UPDATE CASCADE ON DELETE RESTRICT;
CREATE INDEX produto_movimento_idx ON public.produto_movimento USING btree (pro_mov_tipo_movimento, pro_mov_movimentacao, id_produto);
COMMENT ON COLUMN produto_movimento.pro_mov_tipo_movimento IS 'Tipo Movimento (E)ntrada / (S)aida';
COMMENT ON COLUMN produto_movimento.pro_mov_movimentacao IS 'Movimentação (E)stoque / (F)iscal';

--@ index produto_movimento_saldo
-- The balances (a product's, by place, by batch) sum every move of the product: read from the index alone, not from
-- moves scattered over years of pages.
CREATE INDEX produto_movimento_saldo ON public.produto_movimento USING btree (id_produto, pro_mov_movimentacao, id_local_produto, id_produto_lote) INCLUDE (pro_mov_tipo_movimento, pro_mov_quantidade);

--@ table produto_recontagem
CREATE TABLE produto_recontagem (
  id integer NOT NULL,
  id_produto integer NOT NULL,
  id_local_produto integer NOT NULL,
  id_produto_lote integer NOT NULL,
  pro_mov_movimentacao varchar(1),
  pro_rec_quantidade_anterior numeric(15,4),
  pro_rec_quantidade_recontada numeric(15,4),
  pro_rec_data_hora timestamp DEFAULT now(),
  bd integer,
  CONSTRAINT pk_produto_recontagem PRIMARY KEY (id)
);
ALTER TABLE produto_recontagem OWNER TO admin;
GRANT ALL ON TABLE produto_recontagem TO admin;
GRANT ALL ON TABLE produto_recontagem TO public;
ALTER TABLE produto_recontagem ADD CONSTRAINT pro_rec_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_recontagem ADD CONSTRAINT pro_rec_fk_loc_produto FOREIGN KEY (id_local_produto) REFERENCES local_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE produto_recontagem ADD CONSTRAINT pro_rec_fk_pro_lote FOREIGN KEY (id_produto_lote) REFERENCES produto_lote (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table balanco
CREATE TABLE balanco (
  id integer NOT NULL,
  ID_EMPRESA integer NOT NULL,
  DATA_INCLUSAO date,
  PERIODO_BALANCO date,
  DATA_FECHAMENTO date,
  STATUS boolean,
  OBSERVACAO varchar(255),
  bd integer,
  CONSTRAINT pk_balanco PRIMARY KEY (id)
);
ALTER TABLE balanco OWNER TO admin;
GRANT ALL ON TABLE balanco TO admin;
GRANT ALL ON TABLE balanco TO public;
ALTER TABLE balanco ADD CONSTRAINT pro_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table balanco_itens
CREATE TABLE balanco_itens (
  id integer NOT NULL,
  id_balanco integer NOT NULL,
  id_usuario integer NOT NULL,
  ID_PRODUTO integer NOT NULL,
  ID_LOCAL integer NOT NULL,
  DATA_INCLUSAO date,
  QTD_ESTOQUE_ANTES numeric(15,3),
  QTD_RECONTADA numeric(15,3),
  bd integer,
  CONSTRAINT pk_balanco_ietns PRIMARY KEY (id)
);
ALTER TABLE balanco_itens OWNER TO admin;
GRANT ALL ON TABLE balanco_itens TO admin;
GRANT ALL ON TABLE balanco_itens TO public;
ALTER TABLE balanco_itens ADD CONSTRAINT bal_ite_fk_balanco FOREIGN KEY (id_balanco) REFERENCES balanco (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE balanco_itens ADD CONSTRAINT bal_ite_fk_usuario FOREIGN KEY (id_usuario) REFERENCES usuario (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE balanco_itens ADD CONSTRAINT bal_ite_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE CASCADE;
ALTER TABLE balanco_itens ADD CONSTRAINT bal_ite_fk_local FOREIGN KEY (id_local) REFERENCES local_produto (id) ON UPDATE CASCADE ON DELETE CASCADE;

--@ table lista
CREATE TABLE lista (
  id integer NOT NULL,
  id_empresa integer NOT NULL,
  lis_nome_lista varchar(100),
  lis_principal boolean,
  lis_ativo boolean NOT NULL DEFAULT TRUE,
  lis_data_inicial date,
  lis_data_final date,
  lis_ordem integer NOT NULL DEFAULT 1,
  bd integer,
  CONSTRAINT pk_lista PRIMARY KEY (id)
);
ALTER TABLE lista OWNER TO admin;
GRANT ALL ON TABLE lista TO admin;
GRANT ALL ON TABLE lista TO public;
ALTER TABLE lista ADD CONSTRAINT lis_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table lista_produto
CREATE TABLE lista_produto (
  id integer NOT NULL,
  id_lista integer NOT NULL,
  id_produto integer NOT NULL,
  lis_pro_preco numeric(15,4),
  lis_pro_preco_prazo numeric(15,4),
  lis_pro_preco_minimo numeric(15,4),
  lis_pro_reajuste_automatico boolean,
  lis_pro_margem numeric(15,4),
  bd integer,
  CONSTRAINT pk_lista_produto PRIMARY KEY (id)
);
ALTER TABLE lista_produto OWNER TO admin;
GRANT ALL ON TABLE lista_produto TO admin;
GRANT ALL ON TABLE lista_produto TO public;
ALTER TABLE lista_produto ADD CONSTRAINT lis_pro_fk_lista FOREIGN KEY (id_lista) REFERENCES lista (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lista_produto ADD CONSTRAINT lis_pro_fk_produto FOREIGN KEY (id_produto) REFERENCES produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;
COMMENT ON COLUMN lista_produto.lis_pro_preco IS 'Preço à vista';
COMMENT ON COLUMN lista_produto.lis_pro_preco_prazo IS 'Preço a prazo';
COMMENT ON COLUMN lista_produto.lis_pro_preco_minimo IS 'Preço mínimo';
COMMENT ON COLUMN lista_produto.lis_pro_reajuste_automatico IS 'Reajuste automático';
COMMENT ON COLUMN lista_produto.lis_pro_margem IS 'Margem';

--@ table lista_produto_atacado
CREATE TABLE lista_produto_atacado (
  id integer NOT NULL,
  id_lista_produto integer NOT NULL,
  lis_pro_ata_quantidade numeric(15,4),
  lis_pro_ata_preco numeric(15,4),
  bd integer,
  CONSTRAINT pk_lista_produto_atacado PRIMARY KEY (id)
);
ALTER TABLE lista_produto_atacado OWNER TO admin;
GRANT ALL ON TABLE lista_produto_atacado TO admin;
GRANT ALL ON TABLE lista_produto_atacado TO public;
ALTER TABLE lista_produto_atacado ADD CONSTRAINT lis_pro_atc_fk_lis_produto FOREIGN KEY (id_lista_produto) REFERENCES lista_produto (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table lista_regra
CREATE TABLE lista_regra (
  id integer NOT NULL,
  id_lista integer NOT NULL,
  id_cliente integer,
  id_ti_regiao integer,
  id_ti_segmento integer,
  id_pessoa_vendedor integer,
  id_empresa integer,
  bd integer,
  CONSTRAINT pk_lista_regra PRIMARY KEY (id)
);
ALTER TABLE lista_regra OWNER TO admin;
GRANT ALL ON TABLE lista_regra TO admin;
GRANT ALL ON TABLE lista_regra TO public;
ALTER TABLE lista_regra ADD CONSTRAINT lis_reg_fk_lista FOREIGN KEY (id_lista) REFERENCES lista (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lista_regra ADD CONSTRAINT lis_reg_fk_cliente FOREIGN KEY (id_cliente) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lista_regra ADD CONSTRAINT lis_reg_fk_pes_vendedore FOREIGN KEY (id_pessoa_vendedor) REFERENCES pessoa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lista_regra ADD CONSTRAINT lis_reg_fk_empresa FOREIGN KEY (id_empresa) REFERENCES empresa (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lista_regra ADD CONSTRAINT lis_reg_fk_ti_regiao FOREIGN KEY (id_ti_regiao) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;
ALTER TABLE lista_regra ADD CONSTRAINT lis_reg_fk_ti_segmento FOREIGN KEY (id_ti_segmento) REFERENCES tabela_item (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table etiqueta
CREATE TABLE etiqueta (
  id integer NOT NULL,
  eti_descricao varchar(120),
  eti_largura integer NOT NULL,
  eti_altura integer NOT NULL,
  eti_entre_linhas integer NOT NULL,
  eti_entre_colunas integer NOT NULL,
  eti_colunas integer NOT NULL,
  eti_ativo boolean NOT NULL DEFAULT TRUE,
  eti_imagem bytea,
  bd integer,
  CONSTRAINT pk_etiqueta PRIMARY KEY (id)
);
ALTER TABLE etiqueta OWNER TO admin;
GRANT ALL ON TABLE etiqueta TO admin;
GRANT ALL ON TABLE etiqueta TO public;

--@ table agronomo
CREATE TABLE agronomo (
  id integer NOT NULL,
  agr_nome varchar(150) NOT NULL,
  agr_endereco varchar(50),
  agr_bairro varchar(30),
  agr_cidade varchar(30),
  agr_uf varchar(2),
  agr_cpf varchar(18),
  agr_crea varchar(15),
  agr_local_descarte varchar(100),
  agr_art integer,
  agr_ativo boolean,
  bd integer,
  CONSTRAINT agronomo_pk PRIMARY KEY (id)
);
ALTER TABLE agronomo OWNER TO admin;
GRANT ALL ON TABLE agronomo TO admin;
GRANT ALL ON TABLE agronomo TO public;

--@ table art
CREATE TABLE art (
  id integer NOT NULL,
  art_codigo varchar(20) NOT NULL,
  art_numero_atual integer,
  id_responsavel integer,
  art_numero_limite integer,
  art_ativo boolean,
  bd integer,
  CONSTRAINT art_pkey PRIMARY KEY (id)
);
ALTER TABLE art OWNER TO admin;
GRANT ALL ON TABLE art TO admin;
GRANT ALL ON TABLE art TO public;
ALTER TABLE art ADD CONSTRAINT art_fk_responsavel FOREIGN KEY (id_responsavel) REFERENCES agronomo (id) ON UPDATE CASCADE ON DELETE RESTRICT;

--@ table receita
CREATE TABLE receita (
  id integer NOT NULL,
  rec_formulacao varchar(100),
  rec_concentracao varchar(100),
  rec_cultura varchar(100),
  rec_diagnostico varchar(100),
  rec_dosagem_aplicacao varchar(100),
  rec_numero varchar(100),
  rec_modo_aplicacao varchar(100),
  rec_intervalo_seguranca varchar(20),
  rec_manejo text,
  rec_recomendacao text,
  rec_litros_volume numeric(15,2),
  rec_epoca_aplicacao varchar(150),
  bd integer,
  rec_classe_toxicologica varchar(100),
  rec_grupo_quimico varchar(100),
  CONSTRAINT receita_pk PRIMARY KEY (id)
);
ALTER TABLE receita OWNER TO admin;
GRANT ALL ON TABLE receita TO admin;
GRANT ALL ON TABLE receita TO public;

--@ table receituario
CREATE TABLE receituario (
  id integer NOT NULL,
  id_receita integer,
  id_nfe integer,
  num_art integer,
  id_art integer,
  bd integer,
  CONSTRAINT receituario_pk PRIMARY KEY (id)
);
ALTER TABLE receituario OWNER TO admin;
GRANT ALL ON TABLE receituario TO admin;
GRANT ALL ON TABLE receituario TO public;

--@ table liga_receituario_produto
CREATE TABLE liga_receituario_produto (
  id integer NOT NULL,
  id_produto integer DEFAULT 0,
  id_receiturario integer DEFAULT 0,
  bd integer,
  CONSTRAINT liga_receituario_produto_pkey PRIMARY KEY (id)
);
ALTER TABLE liga_receituario_produto OWNER TO admin;
GRANT ALL ON TABLE liga_receituario_produto TO admin;
GRANT ALL ON TABLE liga_receituario_produto TO public;
