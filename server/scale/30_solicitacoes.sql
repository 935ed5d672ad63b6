-- 1,000,000 purchase requests over two years, numbered 1000001 and up.
--
-- Every hundredth request is waiting for BENCHAPROV: nine in ten come from his subordinates in
-- his groups (the list's branch A), one in ten is redirected to him by the bench requesters
-- BENCHSOL1-5 (branch B), about 10,000 in all. The others come from anyone, their state
-- follows their age like the demo's, and a waiting one that would fall into BENCHAPROV's
-- branch A is approved instead, so his count stays as planned.
-- The steps are materialized: inlined, each use of a computed column would compute it again.
INSERT INTO talix_mat.solicitacao_compra (
  id_solicitacao_compra, ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, codigo_material,
  quantidade, previsao_entrega, aprovado, autorizante, data_aprovacao, usuario_redirecionamento,
  data_redirecionamento, codigo_usuario, codigo_funcionario, codigo_objeto_custo, codigo_objeto_custo_orcamento,
  codigo_unidade_medida, forma, prioridade, codigo_almoxarifado, ano_processo, numero_processo, ordem_compra,
  data_baixa, usuario_baixa, observacao)
WITH base AS (
  SELECT i,
         i % 100 = 0 AND i % 1000 <> 0 AS bench_a,
         i % 1000 = 0 AS bench_b,
         ((i * 2654435761) % 4294967296)::float8 / 4294967296 AS h1,
         ((i * 2246822519) % 4294967296)::float8 / 4294967296 AS h2,
         ((i * 3266489917) % 4294967296)::float8 / 4294967296 AS h3,
         ((i * 668265263) % 4294967296)::float8 / 4294967296 AS h4
    FROM generate_series(1::bigint, 1000000) i
),
escolha AS MATERIALIZED (
  SELECT b.*,
         CASE WHEN bench_a THEN 100621 + 500 * ((i / 500) % 11) + (i / 100) % 5   -- BENCHAPROV's staff
              WHEN bench_b THEN 100631 + (i / 1000) % 5                           -- BENCHSOL1-5
              ELSE 100621 + floor(h1 * 5380)::int END AS funcionario,
         CASE WHEN bench_a THEN 20 * ((i / 200) % 1000 + ((i / 200) % 1000 % 20 = 0)::int) + (i / 100) % 2
              ELSE floor(h2 * 20000)::int END AS n_material,
         CASE WHEN bench_a OR bench_b THEN floor(h3 * 60)::int ELSE floor(h3 * 730)::int END AS dias
    FROM base b
),
estado AS MATERIALIZED (
  SELECT e.*,
         -- branch B needs a material that asks for confirmation
         CASE WHEN bench_b AND n_material / 20 % 20 = 0 THEN n_material + 20 ELSE n_material END AS n_mat,
         CASE WHEN bench_a THEN 'P'
              WHEN bench_b THEN 'R'
              WHEN dias <= 6  THEN CASE WHEN h4 < 0.60 THEN 'P' WHEN h4 < 0.68 THEN 'R' WHEN h4 < 0.88 THEN 'S'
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
         CASE WHEN e0 = 'P' AND NOT bench_a
                   AND (funcionario - 100621) % 500 < 5 AND funcionario >= 100621   -- BENCHAPROV's staff
                   AND n_mat % 20 < 2                                               -- in families 10 and 11
              THEN 'S' ELSE e0 END AS st,
         1 + (funcionario - 100001) % 5 AS empresa,
         least(current_date, data::date + (i % 4)::int) AS decisao
    FROM estado s
)
SELECT 1000000 + i, extract(year FROM data), 1000000 + i,
       CASE WHEN bench_a THEN 1 + (i / 300) % 5 WHEN bench_b THEN 1 + (i / 1000) % 5 ELSE empresa END,
       CASE WHEN h2 < 0.25 THEN 2 ELSE 1 END,
       data,
       10000000 + n_mat,
       1 + i % 50,
       data::date + 7 + (i % 23)::int,
       CASE WHEN st IN ('P', 'R') THEN 'P' WHEN st = 'N' OR (st = 'BAIXA' AND h2 < 0.5) THEN 'N'
            WHEN st = 'X' THEN NULL ELSE 'S' END,
       CASE WHEN st NOT IN ('P', 'R', 'X')
            THEN CASE WHEN n_mat % 20 < 2 THEN 'BENCHAPROV' ELSE 'E' || (100022 + i % 99) END END,
       CASE WHEN st NOT IN ('P', 'R', 'X') THEN decisao END,
       CASE WHEN bench_b THEN 'BENCHAPROV' WHEN st = 'R' THEN 'E' || (100022 + i % 99) END,
       CASE WHEN st = 'R' THEN decisao END,
       CASE WHEN bench_b THEN 'BENCHSOL' || (1 + (i / 1000) % 5) ELSE 'E' || funcionario END,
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
       CASE WHEN st = 'BAIXA' THEN 'E' || (100022 + i % 99) END,
       CASE WHEN h3 < 0.3 THEN 'Reposição do estoque mínimo.' END
  FROM final;

SELECT setval('talix_mat.sq_solicitacao_compra', 2000000);
SELECT pg_temp.passo('índices');
