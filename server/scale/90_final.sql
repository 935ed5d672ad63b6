-- Back to normal loading rules, the indexes built again, fresh statistics.
RESET session_replication_role;

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT definicao FROM escala_indice LOOP
    EXECUTE r.definicao;
  END LOOP;
END $$;

SELECT pg_temp.passo('estatísticas');
VACUUM (ANALYZE);
SELECT pg_temp.passo('fim');
