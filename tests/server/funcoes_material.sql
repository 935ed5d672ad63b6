-- Stock, cost and purchasing figures on a small fixture with answers worked out by hand.

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um'), (2, 'Empresa Dois');
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (10, 'Central', 1), (11, 'Manutenção', 1), (20, 'Filial', 2);
INSERT INTO talix_mat.unidade_medida VALUES ('UN', 'Unidade');
INSERT INTO talix_mat.familia (codigo_familia, nome) VALUES (1, 'Família');
INSERT INTO talix_mat.grupo VALUES (1, 1, 'Grupo');
INSERT INTO talix_mat.identificacao VALUES (1, 'Estoque', 1, 1);
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao,
                                codigo_unidade_medida, codigo_almoxarifado) VALUES
  (100, 'Material com movimento', 1, 1, 1, 'UN', 10),
  (200, 'Material sem movimento', 1, 1, 1, 'UN', 10);

-- Material 100. Company 1: entries 10 @ 5.00, 60 @ 7.00 (warehouse 10), 8 @ 6.00 (warehouse 11);
-- issues by month: Jan 3, Feb 4, Mar 6 + 5 (the 5 at 23:30 on the 31st), Apr 20 (at 00:00 on
-- the 1st) + 15, May 7. Company 2: entry 50 @ 100.00, issue 9 in March.
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo, quantidade, valor_unitario) VALUES
  (1, 10, 100, '2024-01-10 10:00', 'E', 10,   5.00),
  (1, 10, 100, '2024-01-20 08:00', 'S',  3,   NULL),
  (1, 10, 100, '2024-02-05 09:00', 'S',  4,   NULL),
  (1, 10, 100, '2024-02-20 15:00', 'E', 60,   7.00),
  (1, 11, 100, '2024-03-01 11:00', 'E',  8,   6.00),
  (1, 10, 100, '2024-03-10 10:00', 'S',  6,   NULL),
  (1, 11, 100, '2024-03-31 23:30', 'S',  5,   NULL),
  (1, 10, 100, '2024-04-01 00:00', 'S', 20,   NULL),
  (1, 10, 100, '2024-04-15 10:00', 'S', 15,   NULL),
  (1, 10, 100, '2024-05-02 10:00', 'S',  7,   NULL),
  (2, 20, 100, '2024-02-01 10:00', 'E', 50, 100.00),
  (2, 20, 100, '2024-03-15 10:00', 'S',  9,   NULL);

DO $$
BEGIN
  -- average cost: weighted by quantity, entries up to the moment given
  PERFORM teste.confere('custo_medio antes da 2a entrada', talix_mat.custo_medio(100, '2024-02-20 14:59:59', 1), 5.0000);
  PERFORM teste.confere('custo_medio no instante da 2a entrada', talix_mat.custo_medio(100, '2024-02-20 15:00', 1), 6.7143); -- 470/70
  PERFORM teste.confere('custo_medio com todas as entradas', talix_mat.custo_medio(100, '2024-12-31', 1), 6.6410);         -- 518/78
  PERFORM teste.confere('custo_medio de outra empresa', talix_mat.custo_medio(100, '2024-12-31', 2), 100.0000);
  PERFORM teste.confere('custo_medio antes de qualquer entrada', talix_mat.custo_medio(100, '2024-01-09', 1), NULL::numeric);
  PERFORM teste.confere('custo_medio sem movimento', talix_mat.custo_medio(200, '2024-12-31', 1), NULL::numeric);

  -- issues: both ends are whole days
  PERFORM teste.confere('saidas de março', talix_mat.saidas(100, '2024-03-01', '2024-03-31', 1), 11.0000);
  PERFORM teste.confere('saidas de 31/03 a 01/04', talix_mat.saidas(100, '2024-03-31 12:00', '2024-04-01 00:00', 1), 25.0000);
  PERFORM teste.confere('saidas sem saída no período', talix_mat.saidas(100, '2024-04-02', '2024-04-14', 1), 0::numeric);
  PERFORM teste.confere('saidas da empresa 2', talix_mat.saidas(100, '2024-01-01', '2024-12-31', 2), 9.0000);
  PERFORM teste.confere('saidas sem movimento', talix_mat.saidas(200, '2024-01-01', '2024-12-31', 1), 0::numeric);

  -- stock on hand per warehouse at a moment
  PERFORM teste.confere('estoque antes da 2a entrada', talix_mat.estoque_atual_almoxarifado(100, 10, '2024-02-20 14:59'), 3.0000);
  PERFORM teste.confere('estoque no instante da 2a entrada', talix_mat.estoque_atual_almoxarifado(100, 10, '2024-02-20 15:00'), 63.0000);
  PERFORM teste.confere('estoque final do almoxarifado 10', talix_mat.estoque_atual_almoxarifado(100, 10, '2024-12-31'), 15.0000);
  PERFORM teste.confere('estoque do almoxarifado 11 antes da saída', talix_mat.estoque_atual_almoxarifado(100, 11, '2024-03-31 23:29'), 8.0000);
  PERFORM teste.confere('estoque final do almoxarifado 11', talix_mat.estoque_atual_almoxarifado(100, 11, '2024-12-31'), 3.0000);
  PERFORM teste.confere('estoque do almoxarifado 20', talix_mat.estoque_atual_almoxarifado(100, 20, '2024-12-31'), 41.0000);
  PERFORM teste.confere('estoque sem movimento', talix_mat.estoque_atual_almoxarifado(200, 10, '2024-12-31'), 0::numeric);

  -- three whole months before the month of the date
  PERFORM teste.confere('consumo médio para maio (fev-abr)', pkg_solicitacao_compra.consumo_medio_trimestre(100, '2024-05-15', 1), 16.6667);
  PERFORM teste.confere('consumo médio no 1o instante de maio', pkg_solicitacao_compra.consumo_medio_trimestre(100, '2024-05-01 00:00', 1), 16.6667);
  PERFORM teste.confere('consumo médio para abril (jan-mar)', pkg_solicitacao_compra.consumo_medio_trimestre(100, '2024-04-30 23:59', 1), 6.0000);
  PERFORM teste.confere('consumo médio da empresa 2', pkg_solicitacao_compra.consumo_medio_trimestre(100, '2024-05-15', 2), 3.0000);
  PERFORM teste.confere('consumo médio sem movimento', pkg_solicitacao_compra.consumo_medio_trimestre(200, '2024-05-15', 1), 0.0000);

  -- last purchase price: latest entry on or before the day
  PERFORM teste.confere('última compra no dia da 2a entrada', pkg_solicitacao_compra.valor_ultima_compra(100, '2024-02-20', 1), 7.0000);
  PERFORM teste.confere('última compra na véspera', pkg_solicitacao_compra.valor_ultima_compra(100, '2024-02-19', 1), 5.0000);
  PERFORM teste.confere('última compra em outro almoxarifado', pkg_solicitacao_compra.valor_ultima_compra(100, '2024-03-05', 1), 6.0000);
  PERFORM teste.confere('última compra antes de qualquer entrada', pkg_solicitacao_compra.valor_ultima_compra(100, '2024-01-09', 1), NULL::numeric);
  PERFORM teste.confere('última compra da empresa 2', pkg_solicitacao_compra.valor_ultima_compra(100, '2024-12-31', 2), 100.0000);
END $$;

-- Requests of material 100, warehouse 10 (stated or default), company 1, and the ones that
-- must not count: bought, rejected, written off, decision cancelled, other warehouse, other
-- company, other material, made later.
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data, codigo_material,
                                          codigo_almoxarifado, quantidade, aprovado, ordem_compra, data_baixa, numero_processo) VALUES
  (2024,  1, 1, '2024-04-01 09:00', 100, 10,    5, 'P',  0,    NULL,         NULL),
  (2024,  2, 1, '2024-04-02 09:00', 100, NULL,  7, 'S',  0,    NULL,         NULL),
  (2024,  3, 1, '2024-04-03 09:00', 100, 10,   11, 'S',  7001, NULL,         4),
  (2024,  4, 1, '2024-04-03 09:00', 100, 10,   13, 'N',  0,    NULL,         NULL),
  (2024,  5, 1, '2024-04-03 09:00', 100, 10,   17, 'P',  0,    '2024-04-04', NULL),
  (2024,  6, 1, '2024-04-03 09:00', 100, 11,   19, 'P',  0,    NULL,         NULL),
  (2024,  7, 2, '2024-04-03 09:00', 100, NULL, 23, 'P',  0,    NULL,         NULL),
  (2024,  8, 1, '2024-04-10 09:00', 100, 10,   29, 'P',  0,    NULL,         NULL),
  (2024,  9, 1, '2024-04-03 09:00', 100, 10,   31, NULL, 0,    NULL,         NULL),
  (2024, 10, 1, '2024-04-05 18:00', 100, 10,    2, 'S',  0,    NULL,         5),
  (2024, 11, 1, '2024-04-03 09:00', 200, 10,   37, 'P',  0,    NULL,         NULL);

-- Orders: open, partly received, closed, cancelled, received beyond the order, other company.
INSERT INTO talix_mat.ordem_compra (numero_ordem_compra, codigo_empresa, data_emissao, fornecedor, situacao) VALUES
  (7001, 1, '2024-04-01', 'Fornecedor', 'A'), (7002, 1, '2024-04-01', 'Fornecedor', 'P'),
  (7003, 1, '2024-04-01', 'Fornecedor', 'E'), (7004, 1, '2024-04-01', 'Fornecedor', 'C'),
  (7005, 1, '2024-04-01', 'Fornecedor', 'P'), (7006, 2, '2024-04-01', 'Fornecedor', 'A');
INSERT INTO talix_mat.item_ordem_compra (numero_ordem_compra, item, codigo_material, quantidade, quantidade_recebida, valor_unitario) VALUES
  (7001, 1, 100, 10,  0, 7), (7001, 2, 200, 4, 0, 3), (7002, 1, 100, 20, 15, 7), (7003, 1, 100, 50, 50, 7),
  (7004, 1, 100, 40,  0, 7), (7005, 1, 100,  6, 9, 7), (7006, 1, 100,  3,  0, 7);

DO $$
BEGIN
  PERFORM teste.confere('pendentes sem a própria solicitação',
    pkg_solicitacao_compra.quantidade_solicitacao(100, 10, 1, '2024-04-05', 2024, 1), 9.0000);
  PERFORM teste.confere('pendentes de uma solicitação nova',
    pkg_solicitacao_compra.quantidade_solicitacao(100, 10, 1, '2024-04-05', NULL, NULL), 14.0000);
  PERFORM teste.confere('pendentes até uma data posterior',
    pkg_solicitacao_compra.quantidade_solicitacao(100, 10, 1, '2024-04-10', 2024, 99), 43.0000);
  PERFORM teste.confere('pendentes de outro almoxarifado',
    pkg_solicitacao_compra.quantidade_solicitacao(100, 11, 1, '2024-04-05', 2024, 1), 19.0000);
  PERFORM teste.confere('pendentes de outra empresa (almoxarifado padrão)',
    pkg_solicitacao_compra.quantidade_solicitacao(100, 10, 2, '2024-04-05', 2024, 1), 23.0000);
  PERFORM teste.confere('pendentes de outro material',
    pkg_solicitacao_compra.quantidade_solicitacao(200, 10, 1, '2024-04-05', 2024, 1), 37.0000);

  PERFORM teste.confere('pedidos pendentes na empresa 1', pkg_ordem_compra.quantidade_pendente(100, 1), 15.0000);
  PERFORM teste.confere('pedidos pendentes na empresa 2', pkg_ordem_compra.quantidade_pendente(100, 2), 3.0000);
  PERFORM teste.confere('pedidos pendentes de outro material', pkg_ordem_compra.quantidade_pendente(200, 1), 4.0000);
  PERFORM teste.confere('pedidos pendentes sem pedido', pkg_ordem_compra.quantidade_pendente(300, 1), 0::numeric);
END $$;

-- The client binds numbers as double precision; literals come as integers or numerics.
DO $$
BEGIN
  PERFORM teste.confere('custo_medio com double', talix_mat.custo_medio(100.0::float8, '2024-12-31'::timestamp, 1.0::float8), 6.6410);
  PERFORM teste.confere('custo_medio com tipos misturados', talix_mat.custo_medio(100::numeric, current_date, 1.0::float8), 6.6410);
  PERFORM teste.confere('saidas com double', talix_mat.saidas(100.0::float8, '2024-03-01'::date, '2024-03-31'::timestamp, 1.0::float8), 11.0000);
  PERFORM teste.confere('estoque com double', talix_mat.estoque_atual_almoxarifado(100.0::float8, 10.0::float8, '2024-12-31'::timestamp), 15.0000);
  PERFORM teste.confere('consumo com double', pkg_solicitacao_compra.consumo_medio_trimestre(100.0::float8, '2024-05-15'::date, 1.0::float8), 16.6667);
  PERFORM teste.confere('pendentes com double',
    pkg_solicitacao_compra.quantidade_solicitacao(100.0::float8, 10.0::float8, 1.0::float8, '2024-04-05'::date, 2024.0::float8, 1.0::float8), 9.0000);
  PERFORM teste.confere('última compra com double', pkg_solicitacao_compra.valor_ultima_compra(100.0::float8, '2024-02-20'::date, 1.0::float8), 7.0000);
  PERFORM teste.confere('pedidos com double', pkg_ordem_compra.quantidade_pendente(100.0::float8, 1.0::float8), 15.0000);
  PERFORM teste.confere('pedidos com numeric', pkg_ordem_compra.quantidade_pendente(100.0, 1.0), 15.0000);
END $$;

-- A statement prepared with untyped parameters, as the client driver sends it.
PREPARE figuras AS
  SELECT talix_mat.custo_medio($1, localtimestamp(0), $2) AS custo,
         pkg_solicitacao_compra.quantidade_solicitacao($1, $3, $2, $4, $5, $6) AS pendentes,
         pkg_ordem_compra.quantidade_pendente($1, $2) AS pedidos;
CREATE TEMP TABLE resultado AS EXECUTE figuras(100, 1, 10, '2024-04-05', 2024, 1);
DO $$
BEGIN
  PERFORM teste.confere('preparado: custo', (SELECT custo FROM resultado), 6.6410);
  PERFORM teste.confere('preparado: pendentes', (SELECT pendentes FROM resultado), 9.0000);
  PERFORM teste.confere('preparado: pedidos', (SELECT pedidos FROM resultado), 15.0000);
END $$;
