-- A migration as the module writes them: a table of its own, a column added to an ERP table,
-- a function, and the rights of the application role.
CREATE TABLE talix.teste_migracao (
  id        serial PRIMARY KEY,
  descricao varchar(40) NOT NULL,
  obsoleta  integer
);
ALTER TABLE talix_mat.solicitacao_compra ADD COLUMN teste_migracao_id integer;
CREATE FUNCTION talix.teste_migracao_total() RETURNS bigint LANGUAGE sql STABLE AS
$$ SELECT count(*) FROM talix.teste_migracao $$;
INSERT INTO talix.teste_migracao (descricao, obsoleta) VALUES ('primeira', 1);
GRANT SELECT, INSERT ON talix.teste_migracao TO talix_user;
