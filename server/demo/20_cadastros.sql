-- Demo employees, catalogue, warehouses and approvers.

-- Deterministic pseudo-random numbers in [0, 1) from a text seed.
CREATE FUNCTION pg_temp.rnd(seed text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT ('x' || substr(md5(seed), 1, 8))::bit(32)::bigint / 4294967296.0
$$;

-- Hierarchy: the industrial director; under him supply (Ana Souza), maintenance (Fernando
-- Rocha) and his secretary; sales (Cláudia Nunes) stands apart.
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, codigo_superior, cargo, permite_cliente_dev_romaneio) VALUES
  (100, 'Roberto Mendes',        'RMENDES',   1, NULL, 'Diretor Industrial',          1),
  (110, 'Ana Souza',             'ASOUZA',    1, 100,  'Gerente de Suprimentos',      1),
  (120, 'Fernando Rocha',        'FROCHA',    4, 100,  'Gerente de Manutenção',       0),
  (130, 'Helena Martins',        NULL,        1, 100,  'Secretária Executiva',        0),
  (111, 'João Silva',            'JSILVA',    1, 110,  'Supervisor de Compras',       0),
  (112, 'Luciana Ferreira',      'LFERREIRA', 2, 110,  'Analista de Logística',       0),
  (113, 'Paula Costa',           'PCOSTA',    3, 110,  'Supervisora de Produção',     0),
  (114, 'Marcos Oliveira',       'MOLIVEIRA', 1, 111,  'Almoxarife',                  0),
  (115, 'José Pereira',          NULL,        1, 114,  'Auxiliar de Almoxarifado',    0),
  (116, 'Maria Aparecida Gomes', NULL,        1, 111,  'Operadora de Produção',       0),
  (117, 'Sérgio Nascimento',     NULL,        3, 113,  'Técnico de Laticínios',       0),
  (118, 'Renata Duarte',         NULL,        2, 112,  'Assistente Administrativa',   0),
  (121, 'Carlos Almeida',        'CALMEIDA',  4, 120,  'Supervisor de Manutenção',    0),
  (122, 'Beatriz Santos',        'BSANTOS',   5, 120,  'Técnica Agrícola',            0),
  (123, 'Tiago Lima',            'TLIMA',     4, 121,  'Mecânico Industrial',         0),
  (124, 'Antônio Ribeiro',       NULL,        4, 123,  'Ajudante de Mecânico',        0),
  (125, 'Francisco Barbosa',     NULL,        5, 122,  'Tratorista',                  0),
  (150, 'Cláudia Nunes',         'CNUNES',    2, NULL, 'Gerente Comercial',           1),
  (151, 'Rafael Teixeira',       NULL,        2, 150,  'Vendedor Externo',            0),
  (152, 'Juliana Prates',        NULL,        6, 150,  'Analista de Comércio Exterior', 0);

INSERT INTO talix_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa) VALUES
  (1101, 'Produção - Linha de Biscoitos',          1),
  (1102, 'Produção - Linha de Massas',             1),
  (1103, 'Manutenção Industrial',                  1),
  (1104, 'Administração da Fábrica',               1),
  (2101, 'Centro de Distribuição Curitiba',        2),
  (2102, 'Comercial e Vendas',                     2),
  (3101, 'Produção de Queijos',                    3),
  (3102, 'Recepção de Leite',                      3),
  (4101, 'Oficina Mecânica',                       4),
  (4102, 'Frota Pesada',                           4),
  (5101, 'Lavoura de Soja',                        5),
  (5102, 'Maquinário Agrícola',                    5);

INSERT INTO talix_ger.empenho (codigo_empenho, descricao, codigo_empresa, ano, valor) VALUES
  (20240001, 'Orçamento de manutenção preventiva',           1, extract(year FROM current_date), 180000),
  (20240002, 'Orçamento de embalagens',                      1, extract(year FROM current_date), 950000),
  (20240003, 'Orçamento de tecnologia da informação',        1, extract(year FROM current_date), 120000),
  (20240004, 'Orçamento de equipamentos de proteção',        1, extract(year FROM current_date),  60000),
  (20240005, 'Orçamento logístico do CD',                    2, extract(year FROM current_date), 240000),
  (20240006, 'Orçamento de insumos lácteos',                 3, extract(year FROM current_date), 700000),
  (20240007, 'Orçamento da oficina',                         4, extract(year FROM current_date), 150000),
  (20240008, 'Orçamento da safra',                           5, extract(year FROM current_date), 400000);

INSERT INTO talix_man.ordem_servico (sequencial_ordem_servico, codigo_empresa, numero_ordem_servico, descricao, equipamento, data_abertura, data_encerramento, situacao) VALUES
  (5001, 1, 1201, 'Troca de rolamentos do forno túnel',                 'Forno túnel FT-02',            current_date - 40, current_date - 30, 'E'),
  (5002, 1, 1215, 'Revisão elétrica do painel da extrusora',            'Extrusora EX-01',              current_date - 25, NULL, 'A'),
  (5003, 1, 1222, 'Substituição das correias da esteira de embalagem',  'Esteira EMB-04',               current_date - 12, NULL, 'A'),
  (5004, 1, 1230, 'Lubrificação geral da linha de massas',              'Linha de massas LM-01',        current_date - 5,  NULL, 'A'),
  (5005, 3, 310,  'Manutenção do pasteurizador de placas',              'Pasteurizador PP-10',          current_date - 18, NULL, 'A'),
  (5006, 4, 77,   'Revisão dos freios do cavalo mecânico',              'Caminhão Volvo FH placa AXT-4F21', current_date - 9, NULL, 'A'),
  (5007, 4, 78,   'Troca de óleo e filtros da frota leve',              'Frota leve',                   current_date - 3,  NULL, 'A'),
  (5008, 5, 41,   'Reparo do sistema hidráulico da colheitadeira',      'Colheitadeira CH-3',           current_date - 30, NULL, 'A');

INSERT INTO talix_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
  ('UN', 'Unidade'), ('KG', 'Quilograma'), ('SC', 'Saco'), ('L', 'Litro'), ('M', 'Metro'),
  ('PC', 'Peça'), ('CX', 'Caixa'), ('RL', 'Rolo'), ('PCT', 'Pacote'), ('PAR', 'Par'), ('MIL', 'Milheiro');

INSERT INTO talix_mat.familia (codigo_familia, nome, conta_contabil) VALUES
  (1, 'Matéria-Prima',      '1.1.04.001'),
  (2, 'Embalagens',         '1.1.04.002'),
  (3, 'Manutenção',         '1.1.04.003'),
  (4, 'Escritório e TI',    NULL),          -- no stock account yet: its movements cannot be posted
  (5, 'Limpeza e Higiene',  '1.1.04.005');

INSERT INTO talix_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
  (1, 1, 'Grãos e Farinhas'), (1, 2, 'Açúcares e Adoçantes'), (1, 3, 'Laticínios'),
  (2, 1, 'Caixas de Papelão'), (2, 2, 'Filmes Plásticos'), (2, 3, 'Rótulos e Etiquetas'),
  (3, 1, 'Rolamentos e Correias'), (3, 2, 'Material Elétrico'), (3, 3, 'Lubrificantes'),
  (4, 1, 'Material de Escritório'), (4, 2, 'Informática'),
  (5, 1, 'Produtos de Limpeza'), (5, 2, 'Equipamentos de Proteção Individual');

INSERT INTO talix_mat.identificacao (codigo_identificacao, descricao, compra, confirma) VALUES
  (1, 'Material de estoque',              1, 1),
  (2, 'Material de uso e consumo',        1, 1),
  (3, 'Material de consumo imediato',     1, 0),
  (4, 'Produto acabado',                  0, 0),
  (5, 'Material de reposição automática', 1, 0);

INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
  (1, 'Almoxarifado Central - Fábrica Londrina',   1, 1),
  (2, 'Almoxarifado de Manutenção - Londrina',     1, 1),
  (3, 'Depósito de Embalagens - Londrina',         1, 1),
  (4, 'Almoxarifado Central - CD Curitiba',        2, 1),
  (5, 'Almoxarifado Laticínios - Castro',          3, 1),
  (6, 'Almoxarifado da Oficina - Ponta Grossa',    4, 1),
  (7, 'Almoxarifado Fazenda Santa Rita',           5, 1),
  (8, 'Almoxarifado Comex - Paranaguá',            6, 1),
  (9, 'Almoxarifado Antigo - Desativado',          1, 0);

-- Material base data; PRECO and CONSUMO (a usual issue) drive the demo movements.
CREATE TEMP TABLE material_demo (
  codigo_material numeric(8), nome varchar(400), familia int, grupo int, identificacao int,
  unidade varchar(6), preco numeric, consumo numeric
);
INSERT INTO material_demo VALUES
  (101001, 'Farinha de trigo tipo 1 - saco 50 kg',                 1, 1, 1, 'SC',  148.90,  12),
  (101002, 'Farinha de milho flocada',                             1, 1, 1, 'KG',    6.45,  80),
  (101003, 'Fubá mimoso',                                          1, 1, 1, 'KG',    4.20,  60),
  (101004, 'Aveia em flocos finos',                                1, 1, 1, 'KG',    9.80,  40),
  (101005, 'Amido de milho',                                       1, 1, 1, 'KG',    7.35,  50),
  (101006, 'Farinha de trigo integral - saco 25 kg',               1, 1, 1, 'SC',   96.00,   6),
  (102001, 'Açúcar cristal - saco 50 kg',                          1, 2, 1, 'SC',  189.50,  10),
  (102002, 'Açúcar refinado',                                      1, 2, 1, 'KG',    5.10,  90),
  (102003, 'Glucose de milho',                                     1, 2, 1, 'KG',   11.20,  30),
  (102004, 'Mel de abelha',                                        1, 2, 1, 'KG',   38.00,   8),
  (102005, 'Açúcar mascavo',                                       1, 2, 1, 'KG',   12.60,  15),
  (103001, 'Leite em pó integral',                                 1, 3, 1, 'KG',   32.40,  45),
  (103002, 'Soro de leite em pó',                                  1, 3, 1, 'KG',   14.90,  35),
  (103003, 'Manteiga sem sal - bloco 5 kg',                        1, 3, 1, 'KG',   52.00,  20),
  (103004, 'Creme de leite UHT',                                   1, 3, 1, 'L',    18.70,  25),
  (103005, 'Fermento lácteo (cultura starter)',                    1, 3, 1, 'PCT', 210.00,   2),
  (201001, 'Caixa de papelão ondulado 40x30x20 cm',                2, 1, 1, 'UN',    3.85, 400),
  (201002, 'Caixa de papelão ondulado 60x40x40 cm',                2, 1, 1, 'UN',    6.90, 150),
  (201003, 'Divisória de papelão para caixa 40x30',                2, 1, 1, 'UN',    0.95, 300),
  (201004, 'Bandeja de papelão para 12 unidades',                  2, 1, 1, 'UN',    1.40, 250),
  (202001, 'Filme stretch 500 mm x 25 micras',                     2, 2, 1, 'RL',   89.00,   6),
  (202002, 'Filme BOPP metalizado para biscoito',                  2, 2, 1, 'KG',   27.30,  60),
  (202003, 'Saco plástico PEBD 30x40 cm - pacote com 1000',        2, 2, 1, 'PCT', 118.00,   4),
  (202004, 'Filme termoencolhível 600 mm',                         2, 2, 1, 'RL',  245.00,   3),
  (203001, 'Etiqueta adesiva térmica 100x150 mm',                  2, 3, 1, 'RL',   42.00,  10),
  (203002, 'Rótulo impresso 4 cores - rosca de polvilho',          2, 3, 1, 'MIL', 165.00,   5),
  (203003, 'Fita adesiva transparente 48 mm x 100 m',              2, 3, 5, 'UN',    8.90,  40),
  (203004, 'Ribbon de cera 110 mm x 300 m',                        2, 3, 1, 'RL',   39.50,   6),
  (301001, 'Rolamento rígido de esferas 6205-2RS',                 3, 1, 1, 'PC',   38.70,   4),
  (301002, 'Rolamento autocompensador de rolos 22210 E, furo cilíndrico 50 mm, diâmetro externo 90 mm, largura 23 mm, '
           'gaiola de aço estampado, folga interna C3, para mancais bipartidos SNL 511 da linha de fornos túnel e das '
           'esteiras de resfriamento, conforme desenho técnico DT-0412 revisão C da engenharia de manutenção',
                                                                   3, 1, 1, 'PC',  412.00,   1),
  (301003, 'Correia em V perfil B-52',                             3, 1, 1, 'PC',   46.30,   3),
  (301004, 'Correia sincronizadora HTD 8M-1200',                   3, 1, 1, 'PC',  187.00,   2),
  (301005, 'Retentor 45x62x8 mm',                                  3, 1, 1, 'PC',   12.40,   6),
  (302001, 'Disjuntor tripolar 32 A',                              3, 2, 1, 'PC',   96.00,   2),
  (302002, 'Contator tripolar 25 A bobina 220 V',                  3, 2, 1, 'PC',  138.00,   2),
  (302003, 'Cabo flexível 2,5 mm² - 750 V',                        3, 2, 1, 'M',     3.20, 100),
  (302004, 'Lâmpada LED tubular 18 W',                             3, 2, 1, 'PC',   17.90,  12),
  (302005, 'Fusível NH 100 A',                                     3, 2, 1, 'PC',   29.50,   4),
  (302006, 'Sensor indutivo M18 PNP',                              3, 2, 1, 'PC',  164.00,   1),
  (303001, 'Graxa de lítio EP-2 - balde 20 kg',                    3, 3, 1, 'KG',   28.00,  10),
  (303002, 'Óleo hidráulico ISO VG 68',                            3, 3, 1, 'L',    19.40,  40),
  (303003, 'Óleo lubrificante grau alimentício H1',                3, 3, 1, 'L',    64.00,   8),
  (303004, 'Desengripante spray 300 ml',                           3, 3, 1, 'UN',   24.90,   6),
  (401001, 'Papel sulfite A4 75 g/m² - caixa com 10 resmas',       4, 1, 5, 'CX',  289.00,   3),
  (401002, 'Caneta esferográfica azul - caixa com 50',             4, 1, 3, 'CX',   54.00,   1),
  (401003, 'Grampeador de mesa 26/6',                              4, 1, 2, 'UN',   42.00,   1),
  (401004, 'Pasta suspensa kraft - caixa com 50',                  4, 1, 2, 'CX',   98.00,   1),
  (401005, 'Toner para impressora laser monocromática',            4, 1, 2, 'UN',  319.00,   2),
  (402001, 'Notebook 15,6" processador i5, 16 GB, SSD 512 GB',     4, 2, 2, 'UN', 4890.00,   1),
  (402002, 'Monitor LED 24" Full HD',                              4, 2, 2, 'UN',  899.00,   1),
  (402003, 'Teclado USB ABNT2',                                    4, 2, 2, 'UN',   69.00,   2),
  (402004, 'Mouse óptico USB',                                     4, 2, 2, 'UN',   39.00,   3),
  (402005, 'Nobreak 1200 VA bivolt',                               4, 2, 2, 'UN',  790.00,   1),
  (402006, 'Cabo de rede Cat6 - caixa 305 m',                      4, 2, 2, 'CX',  690.00,   1),
  (501001, 'Detergente alcalino clorado',                          5, 1, 2, 'L',    14.30,  60),
  (501002, 'Sanitizante à base de ácido peracético',               5, 1, 2, 'L',    36.80,  25),
  (501003, 'Sabonete líquido bactericida',                         5, 1, 3, 'L',     9.90,  20),
  (501004, 'Papel toalha interfolhado - fardo',                    5, 1, 3, 'PCT',  79.00,   6),
  (502001, 'Luva nitrílica descartável - caixa com 100',           5, 2, 2, 'CX',   42.50,  15),
  (502002, 'Touca descartável TNT - pacote com 100',               5, 2, 2, 'PCT',  21.00,  20),
  (502003, 'Protetor auricular tipo plug',                         5, 2, 2, 'PAR',   1.90,  60),
  (502004, 'Bota de PVC branca cano longo',                        5, 2, 2, 'PAR',  68.00,   4),
  (502005, 'Óculos de segurança incolor',                          5, 2, 2, 'UN',   11.50,  10),
  (502006, 'Avental de PVC impermeável',                           5, 2, 2, 'UN',   27.00,   5);

-- Default warehouses: dairy goods at the dairy, packaging in its depot, maintenance parts in
-- the maintenance store, the rest in the factory's central store.
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao,
                                codigo_unidade_medida, codigo_almoxarifado, estoque_minimo, estoque_maximo)
SELECT codigo_material, nome, familia, grupo, identificacao, unidade,
       CASE WHEN familia = 1 AND grupo = 3 THEN 5
            WHEN familia = 2 THEN 3
            WHEN familia = 3 THEN 2
            ELSE 1 END,
       consumo * 4, consumo * 20
  FROM material_demo;

-- Stock rows: the default warehouse, and the stores of the other companies that use the material.
INSERT INTO talix_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, ativo)
SELECT DISTINCT ON (m.codigo_material, w.almoxarifado)
       m.codigo_material, w.almoxarifado,
       CASE WHEN w.almoxarifado = m.codigo_almoxarifado THEN NULL ELSE round(md.consumo * 2) END,
       CASE WHEN w.almoxarifado = m.codigo_almoxarifado THEN NULL ELSE round(md.consumo * 10) END,
       CASE WHEN (m.codigo_material, w.almoxarifado) IN ((102004, 4), (502004, 7)) THEN 0 ELSE 1 END
  FROM talix_mat.material m
  JOIN material_demo md ON md.codigo_material = m.codigo_material
  CROSS JOIN LATERAL (
    SELECT m.codigo_almoxarifado
    UNION ALL SELECT unnest(CASE m.codigo_familia
                              WHEN 1 THEN ARRAY[1, 4, 5]
                              WHEN 2 THEN ARRAY[3, 4, 5]
                              WHEN 3 THEN ARRAY[2, 5, 6, 7]
                              WHEN 4 THEN ARRAY[1, 4]
                              ELSE ARRAY[1, 4, 5, 6, 7] END)
  ) AS w(almoxarifado)
 ORDER BY m.codigo_material, w.almoxarifado;

-- Who confirms which groups. JSILVA and CALMEIDA are registered in a group without confirming it.
INSERT INTO talix_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra) VALUES
  (1, 1, 'ASOUZA', 1), (1, 2, 'ASOUZA', 1), (1, 3, 'ASOUZA', 1),
  (2, 1, 'ASOUZA', 1), (2, 2, 'ASOUZA', 1), (2, 3, 'ASOUZA', 1), (5, 2, 'ASOUZA', 1),
  (3, 1, 'FROCHA', 1), (3, 2, 'FROCHA', 1), (3, 3, 'FROCHA', 1), (5, 1, 'FROCHA', 1), (5, 2, 'FROCHA', 1),
  (4, 2, 'RMENDES', 1),
  (4, 1, 'CNUNES', 1),
  (1, 1, 'JSILVA', 0),
  (3, 1, 'CALMEIDA', 0);

-- Block history: the bearing was blocked and released, the sensor is blocked now, and the
-- nobreak has two entries at the same instant.
INSERT INTO talix_mat.historico_bloqueio_material (codigo_material, data, tipo, usuario, motivo) VALUES
  (301002, current_date - 60 + time '09:15', 'B', 'FROCHA', 'Aguardando homologação de novo fornecedor'),
  (301002, current_date - 20 + time '14:40', 'D', 'FROCHA', 'Fornecedor homologado'),
  (302006, current_date - 90 + time '10:00', 'D', 'FROCHA', 'Cadastro revisado'),
  (302006, current_date - 8  + time '16:05', 'B', 'FROCHA', 'Modelo descontinuado pelo fabricante'),
  (402005, current_date - 15 + time '11:30', 'B', 'RMENDES', 'Padronização de equipamentos de TI'),
  (402005, current_date - 15 + time '11:30', 'D', 'RMENDES', 'Lançamento em duplicidade');
