-- The trail of decisions: one row for each change of a request's decision state, written by a
-- trigger, so that every program that decides (the approval windows, another program, psql) is
-- logged in the same transaction as the change. Users read it; no one but the owner rewrites it.

ALTER TABLE talix.config_talix ADD COLUMN IF NOT EXISTS exige_motivo_recusa numeric(1);  -- 1: "Não Aprovar" needs a reason

CREATE TABLE IF NOT EXISTS talix_mat.solicitacao_compra_decisao (
  id_decisao              bigint        GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  ano_solicitacao         numeric(4)    NOT NULL,
  numero_solicitacao      numeric(9)    NOT NULL,
  -- aprovada, não aprovada, redirecionada, cancelada, alterada
  acao                    varchar(20)   NOT NULL,
  aprovado_antes          char(1),
  aprovado_depois         char(1),
  redirecionamento_antes  varchar(30),
  redirecionamento_depois varchar(30),
  usuario                 varchar(128)  NOT NULL,
  momento                 timestamptz   NOT NULL,
  comentario              varchar(500),
  aplicacao               varchar(128)
);
-- no foreign key: the trail outlives a deleted request
CREATE INDEX IF NOT EXISTS solicitacao_compra_decisao_solicitacao
  ON talix_mat.solicitacao_compra_decisao (ano_solicitacao, numero_solicitacao, momento);

-- Definer rights: users may not insert into the trail themselves. The comment is what the
-- deciding transaction set with set_config('talix.comentario_decisao', ..., true), so it never
-- outlives that transaction.
CREATE OR REPLACE FUNCTION talix_mat.registra_decisao() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v_acao text;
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
  INSERT INTO talix_mat.solicitacao_compra_decisao
    (ano_solicitacao, numero_solicitacao, acao, aprovado_antes, aprovado_depois,
     redirecionamento_antes, redirecionamento_depois, usuario, momento, comentario, aplicacao)
  VALUES
    (NEW.ano_solicitacao, NEW.numero_solicitacao, v_acao, OLD.aprovado, NEW.aprovado,
     OLD.usuario_redirecionamento, NEW.usuario_redirecionamento, session_user, clock_timestamp(),
     left(nullif(current_setting('talix.comentario_decisao', true), ''), 500),
     left(nullif(current_setting('application_name', true), ''), 128));
  RETURN NULL;
END $$;

DROP TRIGGER IF EXISTS registra_decisao ON talix_mat.solicitacao_compra;
CREATE TRIGGER registra_decisao
  AFTER UPDATE OF aprovado, autorizante, data_aprovacao, usuario_redirecionamento,
                  data_redirecionamento
  ON talix_mat.solicitacao_compra
  FOR EACH ROW EXECUTE FUNCTION talix_mat.registra_decisao();

-- Read only for users, whatever grants on the whole schema give.
REVOKE ALL ON talix_mat.solicitacao_compra_decisao FROM PUBLIC;
GRANT SELECT ON talix_mat.solicitacao_compra_decisao TO talix_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER
  ON talix_mat.solicitacao_compra_decisao FROM talix_user;
REVOKE EXECUTE ON FUNCTION talix_mat.registra_decisao() FROM PUBLIC;
