-- Scale data for the benchmark: a million purchase requests on top of the demo data.
-- The bulk tables load without their secondary indexes and without foreign key checks (the
-- generator only writes codes that exist); the indexes are rebuilt and the tables analysed at
-- the end.

CREATE TEMP TABLE escala_passo (passo text, inicio timestamptz);
INSERT INTO escala_passo VALUES ('preparação', clock_timestamp());

CREATE FUNCTION pg_temp.passo(p_nome text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_anterior escala_passo%ROWTYPE;
BEGIN
  SELECT * INTO v_anterior FROM escala_passo ORDER BY inicio DESC LIMIT 1;
  RAISE NOTICE 'escala: % em % s', v_anterior.passo,
    round(extract(epoch FROM clock_timestamp() - v_anterior.inicio)::numeric, 1);
  INSERT INTO escala_passo VALUES (p_nome, clock_timestamp());
END $$;

-- The secondary indexes of the bulk tables, to be built again once the data is in.
CREATE TEMP TABLE escala_indice AS
SELECT i.indexrelid::regclass::text AS nome, pg_get_indexdef(i.indexrelid) AS definicao
  FROM pg_index i
 WHERE i.indrelid IN ('talix_mat.solicitacao_compra'::regclass, 'talix_mat.movimento_estoque'::regclass)
   AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid);

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT nome FROM escala_indice LOOP
    EXECUTE format('DROP INDEX %s', r.nome);
  END LOOP;
END $$;

SET session_replication_role = replica;
SET maintenance_work_mem = '512MB';
SET work_mem = '64MB';
SET jit = off;  -- compiling the generators' long expressions costs more than running them
SELECT pg_temp.passo('cadastros');
