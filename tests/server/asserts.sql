-- Assertions of the SQL tests. They live in a schema of the test's own database so that the
-- ERP users a test switches to can call them too.
CREATE SCHEMA teste;
GRANT USAGE ON SCHEMA teste TO PUBLIC;

CREATE FUNCTION teste.confere(p_caso text, p_obtido anyelement, p_esperado anyelement) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF p_obtido IS DISTINCT FROM p_esperado THEN
    RAISE EXCEPTION '%: esperado %, obtido %', p_caso,
      coalesce(p_esperado::text, 'NULL'), coalesce(p_obtido::text, 'NULL');
  END IF;
END $$;

-- Every fragment must occur in the text.
CREATE FUNCTION teste.contem(p_caso text, p_texto text, p_fragmentos text[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  f text;
BEGIN
  FOREACH f IN ARRAY p_fragmentos LOOP
    IF p_texto IS NULL OR strpos(p_texto, f) = 0 THEN
      RAISE EXCEPTION '%: esperado um texto com "%", obtido %', p_caso, f, coalesce(p_texto, 'NULL');
    END IF;
  END LOOP;
END $$;
