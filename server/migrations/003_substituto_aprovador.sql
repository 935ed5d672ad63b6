-- Substitutes: an approver names a colleague who decides their waiting requests for a period.
-- The pending list of the substitute reads this table; the trail marks a decision taken on
-- behalf of the absent approver.

-- Equality on the user name inside the exclusion constraint needs the btree operator classes
-- for GiST (a trusted extension of the server's contrib).
CREATE EXTENSION IF NOT EXISTS btree_gist;

-- Members of this role may keep anybody's absences (the ERP's administrators).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talix_admin') THEN
    CREATE ROLE talix_admin NOLOGIN;
  END IF;
END $$;

CREATE TABLE IF NOT EXISTS talix_mat.substituto_aprovador (
  id_substituto bigint        GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  usuario       varchar(30)   NOT NULL,  -- the absent approver
  substituto    varchar(30)   NOT NULL,
  data_inicio   date          NOT NULL,  -- first and last day, both included
  data_fim      date          NOT NULL,
  observacao    varchar(500),
  incluido_por  varchar(128)  NOT NULL DEFAULT session_user,
  incluido_em   timestamptz   NOT NULL DEFAULT clock_timestamp(),
  CONSTRAINT substituto_aprovador_periodo CHECK (data_fim >= data_inicio),
  CONSTRAINT substituto_aprovador_outro CHECK (substituto <> usuario),
  CONSTRAINT substituto_aprovador_maiusculas CHECK (usuario = upper(usuario) AND substituto = upper(substituto)),
  CONSTRAINT substituto_aprovador_sobreposicao
    EXCLUDE USING gist (usuario WITH =, daterange(data_inicio, data_fim, '[]') WITH &&)
);
-- the substitute's pending list looks the absences up by substitute
CREATE INDEX IF NOT EXISTS substituto_aprovador_substituto
  ON talix_mat.substituto_aprovador (substituto, data_inicio, data_fim);

-- Only the absent user, a member of talix_admin or a superuser keeps an absence; who entered
-- it is the session, whatever the statement says. A trigger (not row security) so that a
-- refused change is an error, not a silent "no row".
CREATE OR REPLACE FUNCTION talix_mat.confere_substituto_aprovador() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
  v_admin boolean := pg_has_role(session_user, 'talix_admin', 'MEMBER')
                     OR coalesce((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false);
BEGIN
  IF NOT v_admin THEN
    IF TG_OP IN ('UPDATE', 'DELETE') AND OLD.usuario IS DISTINCT FROM session_user::text THEN
      RAISE EXCEPTION 'only % or an administrator may change the absences of %', OLD.usuario, OLD.usuario
        USING ERRCODE = '42501';
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND NEW.usuario IS DISTINCT FROM session_user::text THEN
      RAISE EXCEPTION 'only % or an administrator may enter the absences of %', NEW.usuario, NEW.usuario
        USING ERRCODE = '42501';
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  ELSIF TG_OP = 'INSERT' THEN
    NEW.incluido_por := session_user;
    NEW.incluido_em := clock_timestamp();
  ELSE
    NEW.incluido_por := OLD.incluido_por;
    NEW.incluido_em := OLD.incluido_em;
  END IF;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS confere_substituto_aprovador ON talix_mat.substituto_aprovador;
CREATE TRIGGER confere_substituto_aprovador
  BEFORE INSERT OR UPDATE OR DELETE ON talix_mat.substituto_aprovador
  FOR EACH ROW EXECUTE FUNCTION talix_mat.confere_substituto_aprovador();

REVOKE ALL ON talix_mat.substituto_aprovador FROM PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON talix_mat.substituto_aprovador TO talix_user;
REVOKE TRUNCATE, REFERENCES, TRIGGER ON talix_mat.substituto_aprovador FROM talix_user;

-- The trail marks a decision taken by a substitute: the deciding transaction names the absent
-- approver in talix.em_nome_de, and the mark is kept only while that absence is in force for
-- the session user, so nobody claims to act for someone else.
ALTER TABLE talix_mat.solicitacao_compra_decisao ADD COLUMN IF NOT EXISTS em_nome_de varchar(30);

CREATE OR REPLACE FUNCTION talix_mat.registra_decisao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v_acao text;
  v_em_nome_de text := upper(nullif(current_setting('talix.em_nome_de', true), ''));
BEGIN
  IF NEW.aprovado IS NOT DISTINCT FROM OLD.aprovado
     AND NEW.autorizante IS NOT DISTINCT FROM OLD.autorizante
     AND NEW.data_aprovacao IS NOT DISTINCT FROM OLD.data_aprovacao
     AND NEW.usuario_redirecionamento IS NOT DISTINCT FROM OLD.usuario_redirecionamento
     AND NEW.data_redirecionamento IS NOT DISTINCT FROM OLD.data_redirecionamento THEN
    RETURN NULL;
  END IF;
  v_acao := CASE
    WHEN NEW.aprovado IS NULL AND OLD.aprovado IS NOT NULL THEN 'cancelada'
    WHEN NEW.aprovado IS DISTINCT FROM OLD.aprovado AND coalesce(OLD.aprovado, 'P') = 'P' THEN
      CASE NEW.aprovado WHEN 'S' THEN 'aprovada' WHEN 'N' THEN 'não aprovada' ELSE 'alterada' END
    WHEN NEW.aprovado IS NOT DISTINCT FROM OLD.aprovado
     AND NEW.usuario_redirecionamento IS DISTINCT FROM OLD.usuario_redirecionamento
     AND NEW.usuario_redirecionamento IS NOT NULL THEN 'redirecionada'
    ELSE 'alterada'
  END;
  IF v_em_nome_de IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM talix_mat.substituto_aprovador sa
        WHERE sa.usuario = v_em_nome_de AND sa.substituto = session_user::text
          AND current_date BETWEEN sa.data_inicio AND sa.data_fim) THEN
    v_em_nome_de := NULL;
  END IF;
  INSERT INTO talix_mat.solicitacao_compra_decisao
    (ano_solicitacao, numero_solicitacao, acao, aprovado_antes, aprovado_depois,
     redirecionamento_antes, redirecionamento_depois, usuario, momento, comentario, aplicacao,
     em_nome_de)
  VALUES
    (NEW.ano_solicitacao, NEW.numero_solicitacao, v_acao, OLD.aprovado, NEW.aprovado,
     OLD.usuario_redirecionamento, NEW.usuario_redirecionamento, session_user, clock_timestamp(),
     left(nullif(current_setting('talix.comentario_decisao', true), ''), 500),
     left(nullif(current_setting('application_name', true), ''), 128),
     v_em_nome_de);
  RETURN NULL;
END $$;
REVOKE EXECUTE ON FUNCTION talix_mat.registra_decisao() FROM PUBLIC;
