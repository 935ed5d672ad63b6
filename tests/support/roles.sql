-- Login roles the tests act as (cluster-wide, so created once per test cluster).
-- Names are upper case, as ERP users are. CAPITAL's password has capital letters: the
-- server compares passwords exactly.
DO $$
DECLARE r text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talix_user') THEN
    CREATE ROLE talix_user NOLOGIN;
  END IF;
  FOREACH r IN ARRAY ARRAY['APROVADOR', 'APROVADOR2', 'SOLICITANTE', 'CHEFE', 'OUTRO'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', r);
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', r, 'senha');
    EXECUTE format('GRANT talix_user TO %I', r);
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'CAPITAL') THEN
    CREATE ROLE "CAPITAL" LOGIN;
  END IF;
  ALTER ROLE "CAPITAL" PASSWORD 'Senha.Forte';
  GRANT talix_user TO "CAPITAL";
END $$;
