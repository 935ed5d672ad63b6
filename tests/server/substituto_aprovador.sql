-- Absences of approvers: the server refuses an inverted period, a user standing in for
-- themself, overlapping periods of one user and changes to somebody else's absences; the
-- trail keeps the absent approver of a decision taken by the substitute, and only then.

-- The SQLSTATE a statement fails with, or 'ok'.
CREATE FUNCTION teste.erro(p_comando text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE p_comando;
  RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE;
END $$;
GRANT EXECUTE ON FUNCTION teste.erro(text) TO PUBLIC;

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um');
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, quantidade)
SELECT 2024, n, 1, 1 FROM generate_series(1, 3) n;

SET SESSION AUTHORIZATION "APROVADOR";
SET ROLE talix_user;
DO $$
BEGIN
  PERFORM teste.confere('período em vigor', teste.erro(
    'INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim, observacao, incluido_por)
     VALUES (''APROVADOR'', ''CHEFE'', current_date - 1, current_date + 7, ''férias'', ''OUTRO'')'), 'ok');
  PERFORM teste.confere('incluído por quem está na sessão',
    (SELECT incluido_por FROM talix_mat.substituto_aprovador WHERE usuario = 'APROVADOR'), 'APROVADOR'::varchar);
  PERFORM teste.confere('período seguinte, sem sobreposição', teste.erro(
    'INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim)
     VALUES (''APROVADOR'', ''APROVADOR2'', current_date + 8, current_date + 9)'), 'ok');
  PERFORM teste.confere('sobreposição', teste.erro(
    'INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim)
     VALUES (''APROVADOR'', ''APROVADOR2'', current_date + 7, current_date + 20)'), '23P01');
  PERFORM teste.confere('mudança que sobrepõe', teste.erro(
    'UPDATE talix_mat.substituto_aprovador SET data_fim = current_date + 8 WHERE substituto = ''CHEFE'''), '23P01');
  PERFORM teste.confere('o próprio usuário como substituto', teste.erro(
    'INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim)
     VALUES (''APROVADOR'', ''APROVADOR'', current_date + 30, current_date + 31)'), '23514');
  PERFORM teste.confere('período invertido', teste.erro(
    'INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim)
     VALUES (''APROVADOR'', ''CHEFE'', current_date + 31, current_date + 30)'), '23514');
  PERFORM teste.confere('ausência de outro usuário', teste.erro(
    'INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim)
     VALUES (''OUTRO'', ''CHEFE'', current_date + 30, current_date + 31)'), '42501');
  PERFORM teste.confere('mudar a própria ausência para outro usuário', teste.erro(
    'UPDATE talix_mat.substituto_aprovador SET usuario = ''OUTRO'' WHERE substituto = ''APROVADOR2'''), '42501');
  PERFORM teste.confere('truncar', teste.erro('TRUNCATE talix_mat.substituto_aprovador'), '42501');
END $$;
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- Another user reads the absences but neither changes nor removes them.
SET SESSION AUTHORIZATION "OUTRO";
DO $$
BEGIN
  PERFORM teste.confere('outro usuário lê', (SELECT count(*) FROM talix_mat.substituto_aprovador), 2::bigint);
  PERFORM teste.confere('outro usuário muda', teste.erro(
    'UPDATE talix_mat.substituto_aprovador SET observacao = ''x'''), '42501');
  PERFORM teste.confere('outro usuário remove', teste.erro(
    'DELETE FROM talix_mat.substituto_aprovador'), '42501');
END $$;
RESET SESSION AUTHORIZATION;

-- A member of the administrators' role keeps anybody's absences.
GRANT talix_admin TO "OUTRO";
SET SESSION AUTHORIZATION "OUTRO";
DO $$
BEGIN
  PERFORM teste.confere('administrador muda', teste.erro(
    'UPDATE talix_mat.substituto_aprovador SET observacao = ''ajustado'' WHERE substituto = ''APROVADOR2'''), 'ok');
  PERFORM teste.confere('administrador não muda quem incluiu',
    (SELECT string_agg(DISTINCT incluido_por, ',') FROM talix_mat.substituto_aprovador), 'APROVADOR');
  PERFORM teste.confere('administrador remove', teste.erro(
    'DELETE FROM talix_mat.substituto_aprovador WHERE substituto = ''APROVADOR2'''), 'ok');
END $$;
RESET SESSION AUTHORIZATION;
REVOKE talix_admin FROM "OUTRO";

-- The substitute's decision carries the absent approver; a claim without an absence in force
-- for the session user is dropped.
SET SESSION AUTHORIZATION "CHEFE";
BEGIN;
SELECT set_config('talix.em_nome_de', 'APROVADOR', true);
UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'CHEFE', data_aprovacao = current_date
 WHERE numero_solicitacao = 1 AND aprovado = 'P';
COMMIT;
UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante = 'CHEFE', data_aprovacao = current_date
 WHERE numero_solicitacao = 2 AND aprovado = 'P';
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION "OUTRO";
BEGIN;
SELECT set_config('talix.em_nome_de', 'APROVADOR', true);
UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'OUTRO', data_aprovacao = current_date
 WHERE numero_solicitacao = 3 AND aprovado = 'P';
COMMIT;
RESET SESSION AUTHORIZATION;
DO $$
BEGIN
  PERFORM teste.confere('em nome do ausente',
    (SELECT string_agg(format('%s %s %s', numero_solicitacao, usuario, coalesce(em_nome_de, '-')), ' | '
                       ORDER BY numero_solicitacao)
       FROM talix_mat.solicitacao_compra_decisao),
    '1 CHEFE APROVADOR | 2 CHEFE - | 3 OUTRO -');
END $$;
