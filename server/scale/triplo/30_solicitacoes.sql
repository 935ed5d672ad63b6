-- The larger benchmark database: the scale data's million requests and two million more
-- (numbered 3000001 and up, states by age as there), so that the table is three times as
-- large while BENCHAPROV's queue stays the same 10,003 requests. Two more managers log in with
-- queues of their own: E100022 (families 12 and 13) waits on 1,000 requests, E100023
-- (families 14 and 15) on 30,000, all from their staff. None of the other requests is waiting
-- in those three approvers' scope, and none is redirected to them.
-- Loaded between the scale data's 00_preparo.sql and 90_final.sql (indexes off, then rebuilt).

-- Manager m's staff have (funcionario - 100621) % 500 in 5 (m - 100021) .. +4; his families
-- are those with material % 20 in 2 (m - 100021) .. +1 (see 10_cadastros.sql).
CREATE FUNCTION pg_temp.no_escopo(p_funcionario numeric, p_material numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT p_funcionario >= 100621
     AND (p_funcionario::int - 100621) % 500 / 5 IN (0, 1, 2)
     AND (p_funcionario::int - 100621) % 500 / 5 = (p_material::int - 10000000) % 20 / 2
$$;

DO $$
DECLARE
  u text;
BEGIN
  FOREACH u IN ARRAY ARRAY['E100022', 'E100023'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u);
    END IF;
    EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', u, 'talix');
    IF NOT pg_has_role(u, 'talix_user', 'MEMBER') THEN
      EXECUTE format('GRANT talix_user TO %I', u);
    END IF;
  END LOOP;
END $$;
INSERT INTO talix.usuario_empresa (usuario, codigo_empresa)
SELECT u, e FROM unnest(ARRAY['E100022', 'E100023']) u, generate_series(1, 5) e;
INSERT INTO talix.usuario_configuracao VALUES ('E100022', 1), ('E100023', 1);
INSERT INTO talix.usuario_permissao VALUES ('E100022', 0, 0, 0), ('E100023', 0, 0, 0);

-- the scale data's waiting requests in the two managers' scope are decided (BENCHAPROV's
-- are left as they are)
UPDATE talix_mat.solicitacao_compra
   SET aprovado = 'S', autorizante = 'E100024', data_aprovacao = current_date - 1
 WHERE aprovado = 'P'
   AND (usuario_redirecionamento IN ('E100022', 'E100023')
        OR (usuario_redirecionamento IS NULL
            AND pg_temp.no_escopo(codigo_funcionario, codigo_material)
            AND (codigo_funcionario - 100621) % 500 >= 5));

INSERT INTO talix_mat.solicitacao_compra (
  id_solicitacao_compra, ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, codigo_material,
  quantidade, previsao_entrega, aprovado, autorizante, data_aprovacao, usuario_redirecionamento,
  data_redirecionamento, codigo_usuario, codigo_funcionario, codigo_objeto_custo, codigo_objeto_custo_orcamento,
  codigo_unidade_medida, forma, prioridade, codigo_almoxarifado, ano_processo, numero_processo, ordem_compra,
  data_baixa, usuario_baixa, observacao)
WITH base AS (
  SELECT i,
         ((i * 2654435761) % 4294967296)::float8 / 4294967296 AS h1,
         ((i * 2246822519) % 4294967296)::float8 / 4294967296 AS h2,
         ((i * 3266489917) % 4294967296)::float8 / 4294967296 AS h3,
         ((i * 668265263) % 4294967296)::float8 / 4294967296 AS h4
    FROM generate_series(1000001::bigint, 3000000) i
),
escolha AS MATERIALIZED (
  SELECT b.*,
         100621 + floor(h1 * 5380)::int AS funcionario,
         floor(h2 * 20000)::int AS n_mat,
         floor(h3 * 730)::int AS dias
    FROM base b
),
estado AS MATERIALIZED (
  SELECT e.*,
         CASE WHEN dias <= 6  THEN CASE WHEN h4 < 0.60 THEN 'P' WHEN h4 < 0.68 THEN 'R' WHEN h4 < 0.88 THEN 'S'
                                        WHEN h4 < 0.95 THEN 'N' ELSE 'X' END
              WHEN dias <= 30 THEN CASE WHEN h4 < 0.20 THEN 'P' WHEN h4 < 0.24 THEN 'R' WHEN h4 < 0.60 THEN 'S'
                                        WHEN h4 < 0.80 THEN 'PROC' WHEN h4 < 0.92 THEN 'N' WHEN h4 < 0.96 THEN 'X'
                                        ELSE 'BAIXA' END
              ELSE CASE WHEN h4 < 0.02 THEN 'P' WHEN h4 < 0.03 THEN 'R' WHEN h4 < 0.13 THEN 'S' WHEN h4 < 0.25 THEN 'PROC'
                        WHEN h4 < 0.80 THEN 'COMPRA' WHEN h4 < 0.92 THEN 'N' WHEN h4 < 0.94 THEN 'X' ELSE 'BAIXA' END
         END AS e0,
         least(localtimestamp(0), current_date - dias + time '07:00' + make_interval(mins => floor(h1 * 600)::int)) AS data
    FROM escolha e
),
final AS MATERIALIZED (
  SELECT s.*,
         CASE WHEN e0 = 'P' AND pg_temp.no_escopo(funcionario, 10000000 + n_mat) THEN 'S' ELSE e0 END AS st,
         1 + (funcionario - 100001) % 5 AS empresa,
         least(current_date, data::date + (i % 4)::int) AS decisao
    FROM estado s
)
SELECT 2000000 + i, extract(year FROM data), 2000000 + i, empresa,
       CASE WHEN h2 < 0.25 THEN 2 ELSE 1 END,
       data,
       10000000 + n_mat,
       1 + i % 50,
       data::date + 7 + (i % 23)::int,
       CASE WHEN st IN ('P', 'R') THEN 'P' WHEN st = 'N' OR (st = 'BAIXA' AND h2 < 0.5) THEN 'N'
            WHEN st = 'X' THEN NULL ELSE 'S' END,
       CASE WHEN st NOT IN ('P', 'R', 'X') THEN 'E' || (100024 + i % 97) END,
       CASE WHEN st NOT IN ('P', 'R', 'X') THEN decisao END,
       CASE WHEN st = 'R' THEN 'E' || (100024 + i % 97) END,
       CASE WHEN st = 'R' THEN decisao END,
       'E' || funcionario,
       funcionario,
       CASE WHEN h3 < 0.6 THEN empresa * 1000 + 101 + i % 2 END,
       CASE WHEN h3 < 0.6 THEN empresa * 1000 + 101 + i % 2 END,
       (ARRAY['UN', 'KG', 'CX', 'L', 'M', 'PC'])[1 + n_mat % 6],
       CASE WHEN h4 < 0.1 THEN 2 ELSE 1 END,
       CASE WHEN h1 < 0.1 THEN 1 ELSE 0 END,
       CASE WHEN h2 < 0.3 THEN NULL ELSE 100 + n_mat % 50 END,
       CASE WHEN st IN ('PROC', 'COMPRA') THEN extract(year FROM decisao) END,
       CASE WHEN st IN ('PROC', 'COMPRA') THEN 100000 + i / 10 END,
       CASE WHEN st = 'COMPRA' THEN 8000000 + i % 100000 ELSE 0 END,
       CASE WHEN st = 'BAIXA' THEN least(current_date, decisao + 20) END,
       CASE WHEN st = 'BAIXA' THEN 'E' || (100024 + i % 97) END,
       CASE WHEN h3 < 0.3 THEN 'Reposição do estoque mínimo.' END
  FROM final;

-- The two queues, numbered 5000001 and up: staff of the manager, materials of his families
-- that ask for confirmation, the last 60 days, every company.
INSERT INTO talix_mat.solicitacao_compra (
  id_solicitacao_compra, ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, codigo_material,
  quantidade, previsao_entrega, aprovado, codigo_usuario, codigo_funcionario, codigo_unidade_medida, forma,
  prioridade, codigo_almoxarifado, ordem_compra)
WITH fila AS MATERIALIZED (
  SELECT i, q.gerente,
         100621 + 500 * (i % 11) + 5 * (q.gerente - 100021) + (i / 11) % 5 AS funcionario,
         -- group k of the family pair, never an identification without confirmation
         20 * (20 * ((i / 7) % 50) + 2 + (i / 350) % 18) + 2 * (q.gerente - 100021) + i % 2 AS n_mat,
         least(localtimestamp(0), current_date - (i % 60) + time '07:00' + make_interval(mins => (i * 37 % 600)::int)) AS data
    FROM (VALUES (100022, 1000), (100023, 30000)) q (gerente, quantos),
         generate_series(1, q.quantos) i
)
SELECT 5000000 + 100000 * (gerente - 100022) + i, extract(year FROM data), 5000000 + 100000 * (gerente - 100022) + i,
       1 + i % 5, 1, data, 10000000 + n_mat, 1 + i % 50, data::date + 10, 'P', 'E' || funcionario, funcionario,
       (ARRAY['UN', 'KG', 'CX', 'L', 'M', 'PC'])[1 + n_mat % 6], 1, 0, 100 + n_mat % 50, 0
  FROM fila;

SELECT setval('talix_mat.sq_solicitacao_compra', 6000000);
SELECT pg_temp.passo('índices');
