-- Decisions for the history window in the bench approver's scope: 3,000 requests of his staff
-- in his groups, made over the last 30 days (never today), numbered 2000001 and up. Three in
-- four approved, one in four not; two in three decided by BENCHAPROV, the rest by another
-- manager; one in fifty has entered a purchase process since, which the history leaves out.
-- timed as a step of its own, before the indexes the requests file announced
UPDATE escala_passo SET passo = 'decisões do histórico' WHERE inicio = (SELECT max(inicio) FROM escala_passo);

INSERT INTO talix_mat.solicitacao_compra (
  ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, codigo_material, quantidade,
  previsao_entrega, aprovado, autorizante, data_aprovacao, codigo_usuario, codigo_funcionario,
  codigo_unidade_medida, forma, prioridade, codigo_almoxarifado, ano_processo, numero_processo,
  ordem_compra)
WITH pedido AS MATERIALIZED (
  SELECT i,
         100621 + 500 * (i % 11) + (i / 11) % 5 AS funcionario,             -- BENCHAPROV's staff
         -- families 10 and 11, an identification that asks for confirmation
         20 * (1 + (i * 7) % 999 + ((1 + (i * 7) % 999) % 20 = 0)::int) + i % 2 AS n_mat,
         current_date - (1 + i % 30) + time '08:00' + make_interval(mins => (i * 37 % 540)::int) AS data
    FROM generate_series(1, 3000) i
)
SELECT extract(year FROM data), 2000000 + i, 1 + i % 5, 1, data, 10000000 + n_mat, 1 + i % 40,
       data::date + 10,
       CASE WHEN i % 4 = 0 THEN 'N' ELSE 'S' END,
       CASE WHEN i % 3 = 0 THEN 'E100022' ELSE 'BENCHAPROV' END,
       data::date,
       'E' || funcionario, funcionario,
       (ARRAY['UN', 'KG', 'CX', 'L', 'M', 'PC'])[1 + n_mat % 6],
       1, 0, 100 + n_mat % 50,
       CASE WHEN i % 50 = 0 THEN extract(year FROM data) END,
       CASE WHEN i % 50 = 0 THEN 200000 + i END,
       0
  FROM pedido;

SELECT pg_temp.passo('índices');
