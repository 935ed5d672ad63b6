-- A later migration may rework what an earlier one of the module created.
ALTER TABLE talix.teste_migracao DROP COLUMN obsoleta;
ALTER TABLE talix.teste_migracao ALTER COLUMN descricao TYPE varchar(80);
UPDATE talix.teste_migracao SET descricao = upper(descricao);
CREATE INDEX teste_migracao_descricao ON talix.teste_migracao (descricao);
