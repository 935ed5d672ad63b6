-- Companies, configuration, users and the state of a server session.

CREATE TABLE talix_fis.empresa (
  codigo_empresa numeric(3)   PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantasia  varchar(60),
  cnpj           varchar(18),
  cidade         varchar(60),
  uf             char(2),
  logotipo       bytea        -- Windows bitmap (BMP) file content
);

-- One row of settings, one column per setting.
CREATE TABLE talix.config_talix (
  chave                    numeric(1) PRIMARY KEY DEFAULT 1 CHECK (chave = 1),
  data_solicitacao_compra  numeric(1),  -- 0: the request date cannot be changed
  utiliza_replicacao_dados numeric(1),  -- 1: companies are replicated, the company of a request is fixed
  plano_contas_unificado   numeric(1)   -- 1: consumption is classified by accounting account
);

-- ERP users are login roles; the tables below are keyed by the role name as session_user reads it.
CREATE TABLE talix.usuario_configuracao (
  usuario               varchar(30) PRIMARY KEY,
  codigo_empresa_padrao numeric(3) REFERENCES talix_fis.empresa
);

-- 1 forbids; no row or null allows.
CREATE TABLE talix.usuario_permissao (
  usuario   varchar(30) PRIMARY KEY,
  no_insert numeric(1),
  no_update numeric(1),
  no_delete numeric(1)
);

CREATE TABLE talix.usuario_empresa (
  usuario        varchar(30),
  codigo_empresa numeric(3) REFERENCES talix_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- The dictionary view of database users that the statements join to.
CREATE VIEW public.all_users AS
SELECT r.rolname::varchar(128) AS username,
       r.oid::bigint::numeric  AS user_id,
       NULL::timestamp         AS created   -- the server keeps no creation date of a role
  FROM pg_catalog.pg_roles r
 WHERE r.rolcanlogin;

-- Companies the session user may use.
CREATE VIEW talix.empresas_permitidas AS
SELECT ue.codigo_empresa
  FROM talix.usuario_empresa ue
 WHERE ue.usuario = session_user;

CREATE FUNCTION talix.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM talix.usuario_empresa ue
                            WHERE ue.usuario = session_user AND ue.codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END::numeric
$$;

-- Server sessions: a key that no later session can have, even when the backend pid is reused.
-- Definer rights: pg_stat_activity hides the start time of a backend from other roles, and a
-- superuser session may have switched to an ERP user with SET SESSION AUTHORIZATION.
CREATE FUNCTION talix.chave_sessao() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT a.pid::text || ':' || extract(epoch FROM a.backend_start)::text
    FROM pg_stat_get_activity(pg_backend_pid()) a
$$;

-- Trigger of the session-private tables: rows of sessions that have ended go away.
CREATE FUNCTION talix.limpa_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  EXECUTE format(
    'DELETE FROM %s t WHERE NOT EXISTS (SELECT 1 FROM pg_stat_get_activity(NULL) a'
    ' WHERE t.chave_sessao = a.pid::text || '':'' || extract(epoch FROM a.backend_start)::text)',
    TG_RELID::regclass);
  RETURN NULL;
END $$;

-- Makes a table private to each server session, like a global temporary table: the session
-- key defaults to the current session and row level security hides every other session's rows.
CREATE PROCEDURE talix.torna_privada_da_sessao(p_tabela regclass)
LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ALTER COLUMN chave_sessao SET DEFAULT talix.chave_sessao()', p_tabela);
  EXECUTE format('CREATE INDEX ON %s (chave_sessao)', p_tabela);
  EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_tabela);
  EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', p_tabela);
  EXECUTE format('CREATE POLICY sessao_propria ON %s USING (chave_sessao = talix.chave_sessao())'
                 ' WITH CHECK (chave_sessao = talix.chave_sessao())', p_tabela);
  EXECUTE format('CREATE TRIGGER limpa_sessoes_encerradas BEFORE INSERT ON %s'
                 ' FOR EACH STATEMENT EXECUTE FUNCTION talix.limpa_sessoes_encerradas()', p_tabela);
END $$;

CREATE TABLE talix.talix_session (
  name         varchar(200) NOT NULL,
  c_value      varchar(4000),
  n_value      numeric,
  d_value      timestamp,
  chave_sessao text NOT NULL
);
CALL talix.torna_privada_da_sessao('talix.talix_session');

-- Format settings of the session; repeated calls are harmless.
CREATE FUNCTION talix.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  BEGIN
    PERFORM set_config('lc_numeric', 'pt_BR.UTF-8', false);
  EXCEPTION WHEN invalid_parameter_value THEN
    NULL;  -- the server host has no Brazilian locale: keep its own
  END;
END $$;

-- Current company of the session: what set_empresa stored, else the user's default company, else 1.
CREATE FUNCTION pkg_talix.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('talix.empresa', coalesce(p_empresa::text, ''), false);
END $$;

CREATE FUNCTION pkg_talix.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('talix.empresa', true), '')::numeric,
                  (SELECT uc.codigo_empresa_padrao FROM talix.usuario_configuracao uc
                    WHERE uc.usuario = session_user),
                  1)
$$;

CREATE FUNCTION pkg_talix.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT up.no_insert FROM talix.usuario_permissao up WHERE up.usuario = session_user
$$;

CREATE FUNCTION pkg_talix.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT up.no_update FROM talix.usuario_permissao up WHERE up.usuario = session_user
$$;

CREATE FUNCTION pkg_talix.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT up.no_delete FROM talix.usuario_permissao up WHERE up.usuario = session_user
$$;

-- The client binds numbers as double precision, which the server does not turn into numeric
-- implicitly: each routine with numeric arguments has a double precision twin.
CREATE FUNCTION talix.permissao_empresa(p_empresa float8) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT talix.permissao_empresa(p_empresa::numeric) $$;

CREATE FUNCTION pkg_talix.set_empresa(p_empresa float8) RETURNS void
LANGUAGE sql AS $$ SELECT pkg_talix.set_empresa(p_empresa::numeric) $$;
