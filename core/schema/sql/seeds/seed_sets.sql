-- Delivered reference data, one seed set per entry, in loading order.
-- A set holds its INSERT prefix and one row per line; a "csv" set takes its rows from a file of the data folder
-- (UTF-8, first line the column names, one column per kind listed, then the constants appended to each row).
-- ":cidade_padrao" stands for the installer's default city code.

--@ seed mmTabela
--@ prefix INSERT INTO tabela (id, tab_nome, tab_tamanho_maximo, bd) VALUES
/ tabela

( 1, 'ESTADO CIVIL', 0, 0);
( 2, 'TIPO ENDEREÇO', 0, 0);
( 3, 'TIPO VINCULO PESSOA', 0, 0);
( 4, 'PROFISSÃO', 0, 0);
( 5, 'SEGMENTOS', 0, 0);
( 6, 'GRUPO DE CLIENTES', 0, 0);
( 7, 'REGIÃO', 0, 0);
( 8, 'DEPARTAMENTO', 0, 0);
( 9, 'TIPO TELEFONE', 0, 0);
( 10, 'TIPO IMAGEM', 0, 0);
( 11, 'TIPO PARCELA', 0, 0);
( 12, 'TIPO ATENDIMENTO', 0, 0);
( 13, 'TIPO AGENDA', 0, 0);
( 14, 'TIPO DE MOVIMENTO (BOLETO)', 0, 0);
( 15, 'CÓDIGO DA INSTRUÇÃO PARA MOVIMENTO (BOLETO)', 0, 0);
( 16, 'VENDEDOR', 0, 0);

--@ seed mmCFOP
--@ prefix INSERT INTO cfop (id, cfop_codigo, cfop_descricao, cfop_operacao, bd) VALUES
--@ csv cfop.csv n,t,t,t 0
--@ after update cfop set cfop_codigo = id
/ cfop


--@ seed mmTabela_Item
--@ prefix INSERT INTO tabela_item (id, id_tabela, tab_ite_nome, bd) VALUES
/ tabela_item

( 1001, 1, 'SOLTEIRO (A)', 0);
( 1002, 1, 'CASADO (A)', 0);
( 1003, 1, 'SEPARADO (A)', 0);
( 1004, 1, 'VIÚVO (A)', 0);
( 2001, 2, 'PRINCIPAL', 0);
( 2002, 2, 'FAZENDA', 0);
( 2003, 2, 'COBRANCA', 0);
( 2004, 2, 'TRABALHO', 0);
( 2005, 2, 'ENTREGA', 0);
( 3001, 3, 'PRINCIPAL', 0);
( 3002, 3, 'SOCIO(A)', 0);
( 3003, 3, 'CONJUGUE', 0);
( 3004, 3, 'FILHO(A)', 0);
( 3005, 3, 'MÃE', 0);
( 3006, 3, 'PAI', 0);
( 3007, 3, 'REFERENCIA', 0);
( 3008, 3, 'PESSOA AUTORIZADA', 0);
( 4001, 4, 'AGENTE AUTÔNOMO DE INVESTIMENTO', 0);
( 4002, 4, 'AGENTE DE SEGURANÇA JUDICIÁRIA', 0);
( 4003, 4, 'AGENTE DE TALENTOS', 0);
( 4004, 4, 'AJUDANTE DE PEDREIRO', 0);
( 4005, 4, 'ALFAIATE', 0);
( 4006, 4, 'AMADORISMO', 0);
( 4007, 4, 'AMANUENSE', 0);
( 4008, 4, 'ANALISTA ADMINISTRATIVO', 0);
( 4009, 4, 'ANALISTA DE COMÉRCIO EXTERIOR', 0);
( 4010, 4, 'ANTIQUÁRIO', 0);
( 4011, 4, 'ARMADOR (MARINHA)', 0);
( 4012, 4, 'ARQUITETO', 0);
( 4013, 4, 'ARTE-FINALISTA', 0);
( 4014, 4, 'ARTESÃO', 0);
( 4015, 4, 'ARTÍFICE', 0);
( 4016, 4, 'ASSISTENTE DE EDUCAÇÃO', 0);
( 4017, 4, 'ASSISTENTE DE T.I', 0);
( 4018, 4, 'ASSISTENTE TÉCNICO-PEDAGÓGICO', 0);
( 4019, 4, 'ATOR', 0);
( 4020, 4, 'ATUÁRIO', 0);
( 4021, 4, 'AUXILIAR DE LIMPEZA', 0);
( 4022, 4, 'AUXILIAR DE NECRÓPSIA', 0);
( 4023, 4, 'BABÁ (AJUDANTE)', 0);
( 4024, 4, 'BAIANA DO ACARAJÉ', 0);
( 4025, 4, 'BALEEIRO', 0);
( 4026, 4, 'BIBLIOTECÁRIO DE REFERÊNCIA', 0);
( 4027, 4, 'BIÓLOGO', 0);
( 4028, 4, 'BOMBEADOR', 0);
( 4029, 4, 'BOMBEIRO (DESAMBIGUAÇÃO)', 0);
( 4030, 4, 'BRINQUEDISTA', 0);
( 4031, 4, 'CABELEIREIRO', 0);
( 4032, 4, 'CAÇADOR DE RECOMPENSAS', 0);
( 4033, 4, 'CAIXEIRO-VIAJANTE', 0);
( 4034, 4, 'CALAFATE (PROFISSÃO)', 0);
( 4035, 4, 'CAMELÔ', 0);
( 4036, 4, 'CAMIONISTA', 0);
( 4037, 4, 'CANTEIRO', 0);
( 4038, 4, 'CARPIDEIRA', 0);
( 4039, 4, 'CARRASCO', 0);
( 4040, 4, 'CARRETEIRO', 0);
( 4041, 4, 'CASEIRO', 0);
( 4042, 4, 'CATADOR DE MATERIAL RECICLÁVEL', 0);
( 4043, 4, 'CATRAIEIRO', 0);
( 4044, 4, 'CELEBRANTE DE CASAMENTO', 0);
( 4045, 4, 'CEMITERIÓLOGO', 0);
( 4046, 4, 'CERIMONIAL', 0);
( 4047, 4, 'CERIMONIALISTA', 0);
( 4048, 4, 'CETOLOGISTA', 0);
( 4049, 4, 'CHEF', 0);
( 4050, 4, 'CHEFE DO EXECUTIVO', 0);
( 4051, 4, 'CHEGADOR', 0);
( 4052, 4, 'CICLISTA MENSAGEIRO', 0);
( 4053, 4, 'CIENTISTA', 0);
( 4054, 4, 'CLASSIFICAÇÃO BRASILEIRA DE OCUPAÇÕES', 0);
( 4055, 4, 'COCHEIRO', 0);
( 4056, 4, 'COLETOR DE LIXO (PROFISSÃO)', 0);
( 4057, 4, 'COLONO', 0);
( 4058, 4, 'COMERCIANTE', 0);
( 4059, 4, 'CONCIERGE', 0);
( 4060, 4, 'CONSULTOR DE REDES SOCIAIS', 0);
( 4061, 4, 'CONTÍNUO', 0);
( 4062, 4, 'CORRETOR DE SEGUROS', 0);
( 4063, 4, 'COSTUREIRO', 0);
( 4064, 4, 'CRUPIÊ', 0);
( 4065, 4, 'CUMIN', 0);
( 4066, 4, 'CUTELEIRO', 0);
( 4067, 4, 'DAMA DE COMPANHIA', 0);
( 4068, 4, 'DAY JOB', 0);
( 4069, 4, 'DESENHISTA', 0);
( 4070, 4, 'DESPACHANTE', 0);
( 4071, 4, 'DESPACHANTE ADUANEIRO', 0);
( 4072, 4, 'DESPACHANTE OPERACIONAL DE VOO', 0);
( 4073, 4, 'DESPENSEIRO', 0);
( 4074, 4, 'DETETIVE', 0);
( 4075, 4, 'DIRETOR', 0);
( 4076, 4, 'DIRETOR DE CRIAÇÃO', 0);
( 4077, 4, 'DIRETOR DE DUBLAGEM', 0);
( 4078, 4, 'DOCUMENTALISTA', 0);
( 4079, 4, 'DONA DE CASA', 0);
( 4080, 4, 'ECONOMISTA', 0);
( 4081, 4, 'ELETRICISTA', 0);
( 4082, 4, 'EMPREGADO DOMÉSTICO', 0);
( 4083, 4, 'ENGENHEIRO', 0);
( 4084, 4, 'ENGRAXATE', 0);
( 4085, 4, 'ENÓFILO', 0);
( 4086, 4, 'ESCRITOR', 0);
( 4087, 4, 'ESPECIALISTA', 0);
( 4088, 4, 'ESTANCIEIRO', 0);
( 4089, 4, 'ESTATÍSTICO', 0);
( 4090, 4, 'ESTILISTA', 0);
( 4091, 4, 'FAISQUEIRO', 0);
( 4092, 4, 'FAXINEIRA', 0);
( 4093, 4, 'FERRAMENTEIRO', 0);
( 4094, 4, 'FERREIRO', 0);
( 4095, 4, 'FILMOTECÁRIO', 0);
( 4096, 4, 'FISCAL TRIBUTÁRIO', 0);
( 4097, 4, 'FISIATRA', 0);
( 4098, 4, 'FLANELINHA', 0);
( 4099, 4, 'FOGUEIRO', 0);
( 4100, 4, 'FREELANCER', 0);
( 4101, 4, 'FUNILEIRO', 0);
( 4102, 4, 'FUTEBOLISTA', 0);
( 4103, 4, 'GAROTA DE PROGRAMA', 0);
( 4104, 4, 'GARRAFEIRO', 0);
( 4105, 4, 'GEÓGRAFO', 0);
( 4106, 4, 'GEÓLOGO', 0);
( 4107, 4, 'GEOMENSOR', 0);
( 4108, 4, 'GERENTE', 0);
( 4109, 4, 'GHOST-WRITER', 0);
( 4110, 4, 'GONFALONEIRO', 0);
( 4111, 4, 'GRUMETE', 0);
( 4112, 4, 'GUARDA DE CAÇA', 0);
( 4113, 4, 'GUARDA-COSTAS', 0);
( 4114, 4, 'GUARDA-FREIO', 0);
( 4115, 4, 'HANDLER', 0);
( 4116, 4, 'HIDRÓGRAFO', 0);
( 4117, 4, 'HOMEM DE NEGÓCIOS', 0);
( 4118, 4, 'IMEDIATO', 0);
( 4119, 4, 'JUIZ', 0);
( 4120, 4, 'KITANDEIRA', 0);
( 4121, 4, 'LEÃO DE CHÁCARA', 0);
( 4122, 4, 'LEGISTA', 0);
( 4123, 4, 'LEITEIRO', 0);
( 4124, 4, 'LENHADOR', 0);
( 4125, 4, 'LICENCIATURA EM CIÊNCIAS AGRÍCOLAS', 0);
( 4126, 4, 'LOCUTOR', 0);
( 4127, 4, 'LUTHIER', 0);
( 4128, 4, 'MANGAKÁ', 0);
( 4129, 4, 'MANICURO', 0);
( 4130, 4, 'MANOBRISTA', 0);
( 4131, 4, 'MARCHAND', 0);
( 4132, 4, 'MECÂNICO', 0);
( 4133, 4, 'MÉDICO DO TRABALHO', 0);
( 4134, 4, 'MESTRE CERVEJEIRO', 0);
( 4135, 4, 'MESTRE DE OBRAS', 0);
( 4136, 4, 'MILITAR', 0);
( 4137, 4, 'MODELISTA', 0);
( 4138, 4, 'MODELO (PROFISSÃO)', 0);
( 4139, 4, 'MOLEIRO', 0);
( 4140, 4, 'MORDOMO', 0);
( 4141, 4, 'MUSEÓLOGO', 0);
( 4142, 4, 'NARRADOR DE TURFE', 0);
( 4143, 4, 'NEUROCIENTISTA', 0);
( 4144, 4, 'ODONTÓLOGO DO TRABALHO', 0);
( 4145, 4, 'OFICIAL DE CHANCELARIA', 0);
( 4146, 4, 'OLHEIRO', 0);
( 4147, 4, 'OMBUDSMAN', 0);
( 4148, 4, 'OPERADOR DE CAIXA', 0);
( 4149, 4, 'OPERADOR DE CONTROLE', 0);
( 4150, 4, 'OPERADOR DE INSTALAÇÕES DO SISTEMA ELETROENERGÉTICO', 0);
( 4151, 4, 'OPERADOR DE REVISÃO E VENDA', 0);
( 4152, 4, 'OPERADOR DE TELEMARKETING', 0);
( 4153, 4, 'ORDEM DOS ECONOMISTAS DO BRASIL', 0);
( 4154, 4, 'ORQUIDICULTOR', 0);
( 4155, 4, 'PEÃO (RURAL)', 0);
( 4156, 4, 'PEDICURO', 0);
( 4157, 4, 'PEDREIRO', 0);
( 4158, 4, 'PERFUMISTA', 0);
( 4159, 4, 'PERSONAL STYLIST', 0);
( 4160, 4, 'PESQUISADOR INDEPENDENTE', 0);
( 4161, 4, 'PILOTO (AUTOMOBILISMO)', 0);
( 4162, 4, 'PINTOR (PROFISSIONAL)', 0);
( 4163, 4, 'POLÍTICO', 0);
( 4164, 4, 'PORTA-VOZ', 0);
( 4165, 4, 'PORTEIRO', 0);
( 4166, 4, 'PRECEPTOR', 0);
( 4167, 4, 'PRODUÇÃO CULTURAL', 0);
( 4168, 4, 'PRODUTOR CULTURAL', 0);
( 4169, 4, 'PRODUTOR DE EVENTOS', 0);
( 4170, 4, 'PROEIRO', 0);
( 4171, 4, 'PROFESSOR', 0);
( 4172, 4, 'PROMOTOR DE EVENTOS', 0);
( 4173, 4, 'PUBLICITÁRIO', 0);
( 4174, 4, 'QUEIJEIRO', 0);
( 4175, 4, 'RADIOTELEFONISTA', 0);
( 4176, 4, 'RADIOTELEGRAFISTA', 0);
( 4177, 4, 'RELOJOEIRO', 0);
( 4178, 4, 'REPÓRTER CINEMATOGRÁFICO', 0);
( 4179, 4, 'REPOSITOR', 0);
( 4180, 4, 'REVENDEDOR', 0);
( 4181, 4, 'REVISOR DE TEXTOS', 0);
( 4182, 4, 'ROCKET SCIENCE (ECONOMIA)', 0);
( 4183, 4, 'SALVA-VIDAS', 0);
( 4184, 4, 'SAPATEIRO', 0);
( 4185, 4, 'SCJP', 0);
( 4186, 4, 'SEIYŪ', 0);
( 4187, 4, 'SERVIÇO SOCIAL', 0);
( 4188, 4, 'SINECURA', 0);
( 4189, 4, 'SOCORRISTA', 0);
( 4190, 4, 'SOLDADO', 0);
( 4191, 4, 'SUPERVISOR', 0);
( 4192, 4, 'SUSHIMAN', 0);
( 4193, 4, 'TAPECEIRO', 0);
( 4194, 4, 'TÉCNICO EM ADMINISTRAÇÃO', 0);
( 4195, 4, 'TÉCNICO ADMINISTRATIVO', 0);
( 4196, 4, 'TÉCNICO EM HIDROLOGIA', 0);
( 4197, 4, 'TÉCNICO EM INSTRUMENTAÇÃO', 0);
( 5001, 5, 'VAREJO EM GERAL', 0);
( 5002, 5, 'CONFECÇÃO', 0);
( 5003, 5, 'LIVRARIA', 0);
( 5004, 5, 'BAZAR', 0);
( 5005, 5, 'PADARIA', 0);
( 5006, 5, 'MATERIAL DE CONSTRUÇÃO', 0);
( 5007, 5, 'AUTO PEÇAS', 0);
( 5008, 5, 'MERCADO', 0);
( 5009, 5, 'DROGARIA', 0);
( 5010, 5, 'RESTAURANTE', 0);
( 8001, 8, 'FINANCEIRO', 0);
( 8002, 8, 'COMPRAS', 0);
( 8003, 8, 'COMERCIAL', 0);
( 8004, 8, 'RH', 0);
( 8005, 8, 'FISCAL', 0);
( 9001, 9, 'COMERCIAL', 0);
( 9002, 9, 'RESIDENCIAL', 0);
( 9003, 9, 'CELULAR', 0);
( 9004, 9, 'FAX', 0);
( 9005, 9, 'SKYPE', 0);
( 10001, 10, 'PRINCIPAL', 0);
( 11001, 11, 'DOCUMENTO', 0);
( 11002, 11, 'FRETE', 0);
( 11003, 11, 'DESPESAS', 0);
( 12001, 12, 'VENDEDOR', 0);
( 12002, 12, 'ORÇAMENTO', 0);
( 12003, 12, 'MECANICO', 0);
( 13001, 13, 'PRODUTOS', 0);
( 13002, 13, 'SERVIÇOS', 0);
( 13003, 13, 'OUTROS', 0);
( 14000, 14, 'INCLUSÃO', 0);
( 14001, 14, 'CONSULTA', 0);
( 14005, 14, 'ALTERAÇÃO', 0);
( 14007, 14, 'LIQUIDAÇAO', 0);
( 14009, 14, 'EXCLUSÃO', 0);
( 15000, 15, 'Inclusão de Registro Detalhe Liberado', 0);
( 15009, 15, 'Inclusão do Registro Detalhe Bloqueado', 0);
( 15010, 15, 'Alteração do Pagamento Liberado para Bloqueado (Bloqueio)', 0);
( 15011, 15, 'Alteração do Pagamento Bloqueado para Liberado (Liberação) ', 0);
( 15017, 15, 'Alteração do Valor do Título', 0);
( 15019, 15, 'Alteração da Data de Pagamento', 0);
( 15023, 15, 'Pagamento Direto ao Fornecedor - Baixar', 0);
( 15025, 15, 'Manutenção em Carteira - Não Pagar', 0);
( 15027, 15, 'Retirada de Carteira - Não Pagar', 0);
( 15040, 15, 'Alegação do Sacado', 0);
( 15099, 15, 'Exclusão do Registro Detalhe Incluído Anteriormente', 0);
( 15100, 16, 'VENDEDOR ESPECIFICO', 0);

--@ seed mmPais
--@ prefix INSERT INTO pais (id, pai_descricao, pai_codigo_ibge, bd) VALUES
--@ csv pais.csv n,t,t 0
/ pais


--@ seed mmUF
--@ prefix INSERT INTO uf (id, uf_sigla, uf_nome, id_pais, bd) VALUES
/ uf

( 11, 'RO', 'RONDÔNIA', 30, 0);
( 12, 'AC', 'ACRE', 30, 0);
( 13, 'AM', 'AMAZONAS', 30, 0);
( 14, 'RR', 'RORAIMA', 30, 0);
( 15, 'PA', 'PARÁ', 30, 0);
( 16, 'AP', 'AMAPÁ', 30, 0);
( 17, 'TO', 'TOCANTINS', 30, 0);
( 21, 'MA', 'MARANHÃO', 30, 0);
( 22, 'PI', 'PIAUÍ', 30, 0);
( 23, 'CE', 'CEARÁ', 30, 0);
( 24, 'RN', 'RIO GRANDE DO NORTE', 30, 0);
( 25, 'PB', 'PARAÍBA', 30, 0);
( 26, 'PE', 'PERNAMBUCO', 30, 0);
( 27, 'AL', 'ALAGOAS', 30, 0);
( 28, 'SE', 'SERGIPE', 30, 0);
( 29, 'BA', 'BAHIA', 30, 0);
( 31, 'MG', 'MINAS GERAIS', 30, 0);
( 32, 'ES', 'ESPÍRITO SANTO', 30, 0);
( 33, 'RJ', 'RIO DE JANEIRO', 30, 0);
( 35, 'SP', 'SÃO PAULO', 30, 0);
( 41, 'PR', 'PARANÁ', 30, 0);
( 42, 'SC', 'SANTA CATARINA', 30, 0);
( 43, 'RS', 'RIO GRANDE DO SUL', 30, 0);
( 50, 'MS', 'MATO GROSSO DO SUL', 30, 0);
( 51, 'MT', 'MATO GROSSO', 30, 0);
( 52, 'GO', 'GOIÁS', 30, 0);
( 53, 'DF', 'DISTRITO FEDERAL', 30, 0);
( 54, 'EX', 'EXTERIOR', null, 0);

--@ seed mmCidade
--@ prefix INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf, bd) VALUES
--@ csv cidade.csv n,t,t,n 0
/ cidade


--@ seed mmNCM_GRUPO
--@ prefix INSERT INTO ncm_grupo (id, ncm_grupo_descricao, bd) VALUES
--@ csv ncm_grupo.csv n,t 0
/ ncm_grupo


--@ seed mmNCM_SubGrupo
--@ prefix INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao, bd) VALUES
--@ csv ncm_subgrupo.csv n,n,t 0
/ ncm_subgrupo


--@ seed mmUNIDADE_MEDIDA
--@ prefix INSERT INTO unidade_medida (id, uni_descricao, uni_sigla, bd) VALUES
/ unidade_medida

( 1, 'QUILOGRAMA', 'KG', 0);
( 2, 'UNIDADE', 'UN', 0);
( 3, 'TONELADA', 'TON', 0);
( 4, 'DÚZIA', 'DZ', 0);
( 5, 'LITRO', 'LT', 0);
( 6, 'METRO LINEAR', 'MT', 0);
( 7, 'METRO QUADRADO', 'M2', 0);
( 8, 'METRO CÚBICO', 'M3', 0);
( 9, 'PAR', 'PAR', 0);
( 10, 'MILHEIRO', 'MIL', 0);
( 11, 'QUILATE', 'CT', 0);
( 12, 'MEGAWATT-HORA', 'MWH', 0);
( 13, 'GRAMAS', 'GR', 0);
( 14, 'FARDO', 'FARDO', 0);
( 15, 'SERVICO', 'SE', 0);

--@ seed mmCST_ICMS
--@ prefix INSERT INTO cst_icms (id, cst_icms_codigo, cst_icms_descricao, bd) VALUES
/ cst_icms

( 0, '00', 'Tributada integralmente', 0);
( 10, '10', 'Tributada e com cobrança do ICMS por substituição tributária', 0);
( 20, '20', 'Com redução de base de cálculo', 0);
( 30, '30', 'Isenta ou não tributada e com cobrança do ICMS por substituição tributária', 0);
( 40, '40', 'Isenta', 0);
( 41, '41', 'Não tributada', 0);
( 50, '50', 'Suspensão', 0);
( 51, '51', 'Diferimento', 0);
( 60, '60', 'ICMS cobrado anteriormente por substituição tributária', 0);
( 70, '70', 'Com redução de base de cálculo e cobrança do ICMS por substituição tributária', 0);
( 90, '90', 'Outras', 0);

--@ seed mmCST_PIS
--@ prefix INSERT INTO cst_pis (id, cst_pis_codigo, cst_pis_descricao, bd) VALUES
/ cst_pis

( 1, '01', 'Operação Tributável com Alíquota Básica', 0);
( 2, '02', 'Operação Tributável com Alíquota Diferenciada', 0);
( 3, '03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 0);
( 4, '04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 0);
( 5, '05', 'Operação Tributável por Substituição Tributária', 0);
( 6, '06', 'Operação Tributável a Alíquota Zero', 0);
( 7, '07', 'Operação Isenta da Contribuição', 0);
( 8, '08', 'Operação sem Incidência da Contribuição', 0);
( 9, '09', 'Operação com Suspensão da Contribuição', 0);
( 49, '49', 'Outras Operações de Saída', 0);
( 50, '50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 0);
( 51, '51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 0);
( 52, '52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 0);
( 53, '53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 0);
( 54, '54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 0);
( 55, '55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 0);
( 56, '56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 0);
( 60, '60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 0);
( 61, '61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 0);
( 62, '62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 0);
( 63, '63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 0);
( 64, '64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 0);
( 65, '65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 0);
( 66, '66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 0);
( 67, '67', 'Crédito Presumido - Outras Operações', 0);
( 70, '70', 'Operação de Aquisição sem Direito a Crédito', 0);
( 71, '71', 'Operação de Aquisição com Isenção', 0);
( 72, '72', 'Operação de Aquisição com Suspensão', 0);
( 73, '73', 'Operação de Aquisição a Alíquota Zero', 0);
( 74, '74', 'Operação de Aquisição sem Incidência da Contribuição', 0);
( 75, '75', 'Operação de Aquisição por Substituição Tributária', 0);
( 98, '98', 'Outras Operações de Entrada', 0);
( 99, '99', 'Outras Operações', 0);

--@ seed mmNCM
--@ prefix INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao, ncm_tabela, ncm_aliq_tipi, ncm_aliq_tipi_nt, ncm_aliq_nac, ncm_aliq_imp, id_unidade_medida, ncm_vigencia_inicio, ncm_vigencia_fim, bd) VALUES
--@ csv ncm.csv n,n,n,t,n,n,b,n,n,n,d,d 0
/ ncm


--@ seed mmCST_COFINS
--@ prefix INSERT INTO cst_cofins (id, cst_cof_codigo, cst_cof_descricao, bd) VALUES
/ cst_cofins

( 1, '01', 'Operação Tributável com Alíquota Básica', 0);
( 2, '02', 'Operação Tributável com Alíquota Diferenciada', 0);
( 3, '03', 'Operação Tributável com Alíquota por Unidade de Medida de Produto', 0);
( 4, '04', 'Operação Tributável Monofásica - Revenda a Alíquota Zero', 0);
( 5, '05', 'Operação Tributável por Substituição Tributária', 0);
( 6, '06', 'Operação Tributável a Alíquota Zero', 0);
( 7, '07', 'Operação Isenta da Contribuição', 0);
( 8, '08', 'Operação sem Incidência da Contribuição', 0);
( 9, '09', 'Operação com Suspensão da Contribuição', 0);
( 49, '49', 'Outras Operações de Saída', 0);
( 50, '50', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 0);
( 51, '51', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno', 0);
( 52, '52', 'Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação', 0);
( 53, '53', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 0);
( 54, '54', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 0);
( 55, '55', 'Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 0);
( 56, '56', 'Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 0);
( 60, '60', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno', 0);
( 61, '61', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno', 0);
( 62, '62', 'Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação', 0);
( 63, '63', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno', 0);
( 64, '64', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação', 0);
( 65, '65', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação', 0);
( 66, '66', 'Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação', 0);
( 67, '67', 'Crédito Presumido - Outras Operações', 0);
( 70, '70', 'Operação de Aquisição sem Direito a Crédito', 0);
( 71, '71', 'Operação de Aquisição com Isenção', 0);
( 72, '72', 'Operação de Aquisição com Suspensão', 0);
( 73, '73', 'Operação de Aquisição a Alíquota Zero', 0);
( 74, '74', 'Operação de Aquisição sem Incidência da Contribuição', 0);
( 75, '75', 'Operação de Aquisição por Substituição Tributária', 0);
( 98, '98', 'Outras Operações de Entrada', 0);
( 99, '99', 'Outras Operações', 0);

--@ seed mmCST_IPI
--@ prefix INSERT INTO cst_ipi (id, cst_ipi_codigo, cst_ipi_descricao, bd) VALUES
/ cst_ipi

( 0, '00', 'Entrada com Recuperação de Crédito', 0);
( 1, '01', 'Entrada Tributada com Alíquota Zero', 0);
( 2, '02', 'Entrada Isenta', 0);
( 3, '03', 'Entrada Não-Tributada', 0);
( 4, '04', 'Entrada Imune', 0);
( 5, '05', 'Entrada com Suspensão', 0);
( 49, '49', 'Outras Entradas', 0);
( 50, '50', 'Saída Tributada', 0);
( 51, '51', 'Saída Tributada com Alíquota Zero', 0);
( 52, '52', 'Saída Isenta', 0);
( 53, '53', 'Saída Não-Tributada', 0);
( 54, '54', 'Saída Imune', 0);
( 55, '55', 'Saída com Suspensão', 0);
( 99, '99', 'Outras Saídas', 0);

--@ seed mmTIPO_OPERACAO
--@ prefix INSERT INTO tipo_operacao (id, tip_ope_descricao, tip_ope_modelo_documento_fiscal, tip_ope_registro_sped, tip_ope_ativo, bd) VALUES
/ tipo_operacao

( 1, 'ROMANEIO', null, null, true, 0);
( 2, 'ORÇAMENTO', null, null, true, 0);
( 3, 'ORDEM DE SERVIÇO', null, null, true, 0);
( 4, 'PEDIDO DE COMPRA', null, null, true, 0);
( 5, 'Nota Fiscal', '01', 'C100', true, 0);
( 6, 'Nota Fiscal Avulsa', '1B', 'C100', false, 0);
( 7, 'Nota Fiscal de Venda a Consumidor', '02', 'C300 ou C350 ou C400 (emissão por ECF)', true, 0);
( 8, 'Cupom Fiscal', '2D', 'C400', true, 0);
( 9, 'Cupom Fiscal Bilhete de Passagem', '2E', 'D350 (emissão por ECF)', false, 0);
( 10, 'Nota Fiscal de Produtor', '04', 'C100', false, 0);
( 11, 'Nota Fiscal/Conta de Energia Elétrica', '06', 'Se aquisição C500; Se fornecimento: C500 ou C600; C700 (somente empresas obrigadas aos arquivos previstos no Convênio 115/03)', false, 0);
( 12, 'Nota Fiscal de Serviço de Transporte', '07', 'D100', false, 0);
( 13, 'Conhecimento de Transporte Rodoviário de Cargas', '08', 'D100', false, 0);
( 14, 'Conhecimento de Transporte de Cargas Avulso', '8B', 'D100', false, 0);
( 15, 'Conhecimento de Transporte Aquaviário de Cargas', '09', 'D100', false, 0);
( 16, 'Conhecimento Aéreo', '10', 'D100', false, 0);
( 17, 'Conhecimento de Transporte Ferroviário de Cargas', '11', 'D100', false, 0);
( 18, 'Bilhete de Passagem Rodoviário', '13', 'D300', false, 0);
( 19, 'Bilhete de Passagem Aquaviário', '14', 'D300', false, 0);
( 20, 'Bilhete de Passagem e Nota de Bagagem', '15', 'D300', false, 0);
( 21, 'Bilhete de Passagem Ferroviário', '16', 'D300', false, 0);
( 22, 'Resumo de Movimento Diário', '18', 'D400', false, 0);
( 23, 'Nota Fiscal de Serviço de Comunicação', '21', 'Se aquisição: D500; Se prestação: D500 ou D600; D695 (somente empresas obrigadas aos arquivos previstos no Convênio 115/03)', false, 0);
( 24, 'Nota Fiscal de Serviço de Telecomunicação', '22', 'Se aquisição: D500; Se prestação: D500 ou D600; ou D695 (somente empresas obrigadas aos arquivos previstos no Convênio 115/03)', false, 0);
( 25, 'Conhecimento de Transporte Multimodal de Cargas', '26', 'D100', false, 0);
( 26, 'Nota Fiscal De Transporte Ferroviário De Carga', '27', 'D100', false, 0);
( 27, 'Nota Fiscal/Conta de Fornecimento de Gás Canalizado', '28', 'C500 ou C600', false, 0);
( 28, 'Nota Fiscal/Conta de Fornecimento de Água Canalizada', '29', 'C500 ou C600', false, 0);
( 29, 'Nota Fiscal Eletrônica – NF-e', '55', 'C100', true, 0);
( 30, 'Conhecimento de Transporte Eletrônico - CT-e', '57', 'D100', false, 0);
( 31, 'Cupom Fiscal Eletrônico – CF-e-SAT', '59', 'C800 ou C850', false, 0);
( 32, 'Cupom Fiscal Eletrônico CF-e-ECF', '60', 'C400', false, 0);
( 33, 'Nota Fiscal Eletrônica para Consumidor Final– NFC-e', '65', 'C100', true, 0);
( 34, 'ENTRADA DE MERCADORIA', null, null, true, 0);
( 35, 'RECIBO', null, null, true, 0);
( 36, 'RENEGOCIACAO', null, null, true, 0);
( 37, 'TRANSFORMACAO', null, null, true, 0);
( 38, 'PRODUCAO', null, null, true, 0);
( 39, 'DEVOLUÇÃO DE ROMANEIO', null, null, true, 0);
( 40, 'DEVOLUÇÃO DE COMPRA', null, null, true, 0);
( 41, 'Manifesto de Documento Fiscal Eletrônico', '58', null, true, 0);
( 42, 'COMANDA', null, null, true, 0);

--@ seed mmOPERACAO
--@ prefix INSERT INTO operacao (id, id_tipo_operacao, ope_descricao, ope_tipo_movimento, ope_movimentacao, bd) VALUES
/ operacao

( 1, 1, 'ROMANEIO', 'S', 'E', 0);
( 2, 2, 'ORÇAMENTO', 'S', 'N', 0);
( 3, 3, 'ORDEM DE SERVIÇO', 'S', 'E', 0);
( 4, 4, 'PEDIDO DE COMPRA', 'E', 'N', 0);
( 5, 29, 'ENTRADA DE MERCADORIA POR NFE', 'E', 'A', 0);
( 6, 5, 'ENTRADA DE MERCADORIA', 'E', 'E', 0);
( 7, 29, 'NFE ENTREGA FUTURA', 'S', 'N', 0);
( 8, 29, 'NFE SIMPLES REMESSA', 'S', 'F', 0);
( 9, 29, 'NOTA FISCAL ELETRONICA', 'S', 'F', 0);
( 10, 29, 'DEVOLUÇÃO DE VENDA - NFE', 'E', 'F', 0);
( 11, 29, 'DEVOLUÇÃO DE COMPRA - NFE', 'S', 'F', 0);
( 12, 39, 'DEVOLUÇÃO ROMANEIO', 'E', 'E', 0);
( 13, 33, 'CUPOM FISCAL ELETRONICO', 'S', 'F', 0);
( 14, 37, 'TRANSFORMACAO', 'S', 'E', 0);
( 15, 38, 'PRODUCAO', 'S', 'E', 0);
( 16, 29, 'RETORNO SIMBÓLICO - NFE', 'S', 'F', 0);
( 17, 40, 'DEVOLUÇÃO DE ENTRADA', 'S', 'S', 0);
( 18, 41, 'MANIFESTO DOCUMENTO FISCAL ELETRONICO - MDFE', 'S', 'F', 0);
( 19, 42, 'COMANDA', 'S', 'E', 0);

--@ seed mmTIPO_PAGAMENTO
--@ prefix INSERT INTO tipo_pagamento (id, tip_pag_descricao, bd) VALUES
/ tipo_pagamento

( 1, 'DINHEIRO', 0);
( 2, 'CARTEIRA', 0);
( 3, 'CARTÃO CRÉDITO', 0);
( 4, 'CARTÃO DÉBITO', 0);
( 5, 'CHEQUE', 0);
( 6, 'RENEGOCIAÇÃO', 0);
( 7, 'BOLETO', 0);
( 8, 'HAVER', 0);

--@ seed mmGENERO_PRODUTO
--@ prefix INSERT INTO genero_produto (id, gen_descricao, bd) VALUES
--@ csv genero_produto.csv n,t 0
/ genero_produto


--@ seed mmTIPO_PRODUTO
--@ prefix INSERT INTO tipo_produto (id, tip_descricao, bd) VALUES
/ tipo_produto

( 0, 'Mercadoria para Revenda', 0);
( 1, 'Matéria-Prima', 0);
( 2, 'Embalagem', 0);
( 3, 'Produto em Processo', 0);
( 4, 'Produto Acabado', 0);
( 5, 'Subproduto', 0);
( 6, 'Produto Intermediário', 0);
( 7, 'Material de Uso e Consumo', 0);
( 8, 'Ativo Imobilizado', 0);
( 9, 'Serviços', 0);
( 10, 'Outros insumos', 0);
( 11, 'Vendidos por Peso (BALANÇA)', 0);
( 99, 'Outras', 0);

--@ seed mmLista
--@ prefix INSERT INTO lista (id, id_empresa, lis_nome_lista, lis_principal, bd) VALUES
/ lista

( 1, 1, 'LISTA DE PREÇOS PADRÃO', true, 0);

--@ seed mmCSOSN_ICMS
--@ prefix INSERT INTO csosn_icms (id, csosn_icms_codigo, csosn_icms_descricao, bd) VALUES
/ csosn_icms

( 101, '101', 'Tributada pelo Simples Nacional com permissão de crédito', 0);
( 102, '102', 'Tributada pelo Simples Nacional sem permissão de crédito', 0);
( 103, '103', 'Isenção do ICMS no Simples Nacional para faixa de receita bruta', 0);
( 201, '201', 'Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária', 0);
( 202, '202', 'Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária', 0);
( 203, '203', 'Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária', 0);
( 300, '300', 'Imune', 0);
( 400, '400', 'Não tributada pelo Simples Nacional', 0);
( 500, '500', 'ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação', 0);
( 900, '900', 'Outros', 0);

--@ seed mmNATUREZA_OPERACAO
--@ prefix INSERT INTO natureza_operacao (id, nat_ope_descricao, bd) VALUES
/ natureza_operacao

( 1, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS', 0);
( 2, 'DEVOLUCÃO DE VENDA DE MERC ADQUIRIDA OU RECEB DE TERCEIROS', 0);
( 3, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO', 0);
( 4, 'VENDA DE MERCADORIA, ORIGINADA DE ENCOMENDA P ENTREGA FUTURA', 0);
( 5, 'SIMPLES REMESSA DECORRENTE DE VENDA PARA ENTREGA FUTURA', 0);
( 6, 'TRANSFERÊNCIA DE MERCADORIA ADQUIRIDA OU RECEB DE TERCEIROS', 0);
( 7, 'DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO', 0);
( 8, 'Retorno simbólico de mercadoria depositada armazém geral', 0);
( 9, 'Remessa simbólica de mercadoria depositada armazém geral', 0);

--@ seed mmOPERACAO_EMPRESA
--@ prefix INSERT INTO operacao_empresa (id, id_operacao, id_empresa, id_natureza_operacao, ope_emp_calcula_icms, ope_emp_calcula_ipi, ope_emp_calcula_pis, ope_emp_calcula_cofins, ope_emp_sped, bd) VALUES
/ operacao_empresa

( 1, 1, 1, null, false, false, false, false, false, 0);
( 2, 2, 1, null, false, false, false, false, false, 0);
( 3, 3, 1, null, false, false, false, false, false, 0);
( 4, 4, 1, null, false, false, false, false, false, 0);
( 5, 5, 1, null, false, false, false, false, true, 0);
( 6, 6, 1, null, false, false, false, false, false, 0);
( 7, 7, 1, 4, true, false, true, true, true, 0);
( 8, 8, 1, 5, true, false, true, true, true, 0);
( 9, 9, 1, 1, true, false, true, true, true, 0);
( 10, 10, 1, 2, true, false, true, true, true, 0);
( 11, 11, 1, 7, true, false, true, true, true, 0);
( 12, 12, 1, null, false, false, false, false, false, 0);
( 13, 13, 1, 1, true, false, true, true, true, 0);
( 16, 16, 1, 8, true, false, true, true, true, 0);

--@ seed mmOPERADORA
--@ prefix INSERT INTO operadora (id, ope_descricao) VALUES
/ operadora

( 1, 'VISA');
( 2, 'MASTER CARD');
( 3, 'AMERICAN EXPRESS');
( 4, 'DINERS CLUB');

--@ seed mmTELA
--@ prefix INSERT INTO tela (id, tela_descricao, bd) VALUES
/ tela

( 1, 'VENDA SIMPLES', 0);
( 2, 'ENTRADA DE MERCADORIA', 0);
( 3, 'QUITACAO RECEBER', 0);
( 4, 'QUITACAO PAGAR', 0);
( 5, 'INCLUSÃO RECEBER', 0);
( 6, 'INCLUSÃO PAGAR', 0);

--@ seed mmTIPO_PAGAMENTO_TELA
--@ prefix INSERT INTO tipo_pagamento_tela (id, id_tipo_pagamento, tip_pag_tel_movimenta_conta, tip_pag_tel_movimenta_banco, id_tela, id_conta_banco_padrao) VALUES
/ tipo_pagamento_tela

( 1, 1, false, true, 1, 1);
( 2, 2, true, false, 1, 1);
( 3, 3, true, true, 1, 1);
( 4, 4, true, true, 1, 1);
( 5, 5, true, true, 1, 1);
( 25, 8, false, false, 1, 1);
( 6, 1, false, true, 2, 1);
( 7, 2, true, false, 2, 1);
( 8, 5, true, true, 2, 1);
( 9, 1, false, true, 3, 1);
( 10, 3, false, true, 3, 1);
( 11, 4, false, true, 3, 1);
( 12, 5, false, true, 3, 1);
( 13, 1, false, true, 4, 1);
( 14, 3, false, true, 4, 1);
( 15, 4, false, true, 4, 1);
( 16, 5, false, true, 4, 1);
( 17, 2, true, false, 5, 1);
( 18, 3, true, true, 5, 1);
( 19, 4, true, true, 5, 1);
( 20, 5, true, true, 5, 1);
( 21, 2, true, false, 6, 1);
( 22, 3, true, true, 6, 1);
( 23, 4, true, true, 6, 1);
( 24, 5, true, true, 6, 1);

--@ seed mmPESSOA
--@ prefix INSERT INTO pessoa (id, pes_nome, pes_fantasia, pes_tipo_pessoa, pes_data_cadastro, pes_funcionario, pes_fornecedor, pes_vendedor, pes_transportadora, bd) VALUES
/ pessoa

( 1, 'CONSUMIDOR', 'CONSUMIDOR', 'F', CURRENT_DATE, false, false, false, false, 1);

--@ seed mmPESSOA_ENDERECO
--@ prefix INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, id_cidade, bd) VALUES
/ pessoa_endereco

( 1, 1, 2001, (SELECT id FROM cidade WHERE id = :cidade_padrao), 1);

--@ seed mmPropriedade_Grupo
--@ prefix INSERT INTO propriedade_grupo (id, prop_gru_descricao, prop_gru_ativo, bd) VALUES
/ propriedade_grupo: the animals' group, so a fresh installation can register a customer's animal

( 1, 'ANIMAIS', true, 0);

--@ seed mmPropriedade_Subgrupo
--@ prefix INSERT INTO propriedade_subgrupo (id, id_propriedade_grupo, prop_sub_descricao, pes_pro_ativo, bd) VALUES
/ propriedade_subgrupo

( 1, 1, 'CACHORRO', true, 0);
( 2, 1, 'GATO', true, 0);

--@ seed mmPropriedade
--@ prefix INSERT INTO propriedade (id, id_propriedade_subgrupo, prop_descricao, pes_pro_ativo, bd) VALUES
/ propriedade

( 1, 1, 'SEM RAÇA DEFINIDA', true, 0);

--@ seed mmSTATUS
--@ prefix INSERT INTO status (id, status_descricao, bd) VALUES
/ status

( 0, 'EDIÇÃO', 0);
( 1, 'APROVADA', 0);
( 2, 'CANCELADA', 0);
( 3, 'INUTILIZADA', 0);
( 4, 'DENEGADA', 0);
( 5, 'REJEITADA', 0);
( 6, 'FILA (MONITOR)', 0);
( 7, 'CONTIGÊNCIA', 0);
( 8, 'ENCERRADA', 0);

--@ seed mmSERVICOS
--@ prefix INSERT INTO servicos (id, ser_codigo, ser_prec, ser_cnae, ser_descricao) VALUES
--@ csv servicos.csv n,t,n,t,t
/ servicos


--@ seed mmPlano_Conta
--@ prefix INSERT INTO plano_conta (id, id_plano_conta, pla_con_grau, pla_con_codigo, pla_con_descricao, id_empresa, pla_con_ativo, bd) VALUES
--@ csv plano_conta.csv n,n,n,t,t 1 true 1
/ plano_conta


--@ seed mmREGRA_CONTABIL
--@ prefix INSERT INTO regra_contabil (id, reg_con_descricao) VALUES
/ regra_contabil

( 101, 'REGRA PADRÃO');

--@ seed mmUsuario_Empresa
--@ prefix INSERT INTO usuario_empresa (id, id_usuario, id_empresa, usu_emp_padrao) VALUES
/ usuario_empresa

( 1, 1, 1, true);

--@ seed mmALIQUOTAS_ESTADUAIS_DIFAL
--@ prefix INSERT INTO aliquotas_estaduais_difal (id, id_uf, aliquotas, origem, pobreza) VALUES
/ aliquotas_estaduais_difal

( 1, 12, 17, 12, 0);
( 2, 27, 17, 12, 0);
( 3, 13, 18, 12, 0);
( 4, 16, 18, 12, 0);
( 5, 29, 18, 12, 0);
( 6, 23, 17, 12, 0);
( 7, 53, 18, 12, 0);
( 8, 32, 17, 12, 0);
( 9, 52, 17, 12, 0);
( 10, 21, 18, 12, 0);
( 11, 31, 18, 12, 0);
( 12, 50, 17, 12, 0);
( 13, 51, 17, 12, 0);
( 14, 15, 17, 12, 0);
( 15, 25, 18, 12, 0);
( 16, 26, 18, 12, 0);
( 17, 22, 17, 12, 0);
( 18, 41, 18, 12, 0);
( 19, 33, 19, 12, 0);
( 20, 24, 18, 12, 0);
( 21, 11, 17, 12, 0);
( 22, 14, 17, 12, 0);
( 23, 43, 18, 12, 0);
( 24, 42, 17, 12, 0);
( 25, 28, 18, 12, 0);
( 26, 35, 18, 12, 0);
( 27, 17, 18, 12, 0);

--@ seed mmPORCENTAGEM_DIFAL
--@ prefix INSERT INTO porcentagem_difal (id, ano, origem, destino) VALUES
/ porcentagem_difal

( 1, 2016, 60, 40);
( 2, 2017, 40, 60);
( 3, 2018, 20, 80);
( 4, 2019, 0, 100);
( 5, 2020, 0, 100);

--@ seed mmCEST
--@ prefix INSERT INTO cest (id, ces_cest, ces_ncm, ces_descricao) VALUES
--@ csv cest.csv n,t,t,t
/ cest


--@ seed mmETIQUETA
--@ prefix INSERT INTO etiqueta (id, eti_descricao, eti_largura, eti_altura, eti_entre_linhas, eti_entre_colunas, eti_colunas) VALUES
/ etiqueta

( 1, '1 Coluna  : 50mm X 10mm', 50, 30, 3, 0, 1);
( 2, '2 Colunas : 50mm X 20mm', 50, 30, 4, 4, 2);
( 3, '2 Colunas : 50mm X 30mm', 50, 30, 3, 3, 2);
( 4, '3 Colunas : 42mm x 30mm', 42, 30, 3, 3, 3);
( 5, '5 Colunas : 38,10mm x 21,20mm', 0, 0, 0, 0, 5);
( 6, '4 Colunas : 12,70mm x 44,45mm', 0, 0, 0, 0, 4);
( 7, '1 Coluna  : 11cm X 7,5cm', 11, 7.5, 0, 0, 1);
( 8, '2 Colunas : 5cm X 3cm Sem Barras', 5, 3, 3, 3, 2);
( 9, '1 Coluna  : 10cm X 3cm Sem Barras', 10, 3, 3, 0, 1);
( 10, '6 Colunas : 17mm X 31mm', 17, 31, 0, 0, 6);
( 11, '3 Colunas : 25,40mm X 66,70mm T1', 25, 6, 0, 0, 3);
( 12, '1 Coluna : 40,00mm X 40,00mm', 4, 4, 0, 0, 1);
( 13, '3 Colunas : 25,40mm X 66,70mm T2', 25, 6, 0, 0, 3);
( 14, '3 Colunas : 31,0mm x 63,5mm', 42, 30, 3, 3, 3);
( 15, '1 Coluna : 5,8cm X 1,2cm', 5, 1, 0, 0, 1);
( 16, '2 Colunas : 4,6cm X 1,5cm', 4, 1, 0, 0, 2);

--@ seed mmTIPO_ARQUIVO
--@ prefix INSERT INTO tipo_arquivo (id, tip_arq_nome, tip_arq_extensao, bd) VALUES
/ tipo_arquivo

( 6, 'Desconhecido', '.INI', 0);
( 11, 'Arquivo de Tradução', '.INI', 0);
( 13, 'Nota Fiscal', '.PDF', 0);
( 14, 'Arquivo de Remessa', '.REM', 0);
( 15, 'Arquivo de Retorno', '.RET', 0);

--@ seed mmPRODUTO_TIPO_TRIBUTO
--@ prefix INSERT INTO produto_tipo_tributo (id, pro_tip_tributo, bd) VALUES
/ produto_tipo_tributo

( 1, 'Tributado', 0);
( 2, 'Substituição Tributária', 0);
( 3, 'Isento', 0);
( 4, 'Reduzido', 0);

--@ seed mmNCM_TRIBUTO
--@ prefix INSERT INTO ncm_tributo (id, id_tipo_tributo, ncm_tri_ncm, bd) VALUES
--@ csv ncm_tributo.csv n,n,t 0
/ ncm_tributo


