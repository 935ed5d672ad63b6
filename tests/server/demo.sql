-- The demo data offers what the demo shows: waiting requests in both branches of the
-- approval list for the demo approvers, requests in every state, and today's work.

-- The two branches of the pending list for the session user, as the approval window reads them.
CREATE FUNCTION teste.pendentes(p_empresa numeric)
RETURNS TABLE (ramo text, codigo_empresa numeric, data timestamp)
LANGUAGE sql STABLE AS $$
  SELECT 'A', s.codigo_empresa, s.data
    FROM talix_mat.solicitacao_compra s
    JOIN talix_mat.material m ON m.codigo_material = s.codigo_material
    JOIN talix_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
    JOIN talix_mat.grupo_usuario g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
   WHERE i.compra = 1 AND i.confirma = 1
     AND g.usuario = session_user AND g.confirma_compra = 1
     AND s.codigo_funcionario IN (SELECT f.codigo_funcionario FROM talix_rh.funcionario f WHERE upper(f.username) = upper(session_user)
                                  UNION
                                  SELECT fs.codigo_subordinado FROM talix_rh.funcionario_subordinado fs
                                    JOIN talix_rh.funcionario f ON f.codigo_funcionario = fs.codigo_funcionario
                                   WHERE upper(f.username) = upper(session_user))
     AND s.aprovado = 'P'
     AND s.codigo_empresa = CASE WHEN p_empresa = 0 THEN s.codigo_empresa ELSE p_empresa END
     AND s.codigo_empresa IN (SELECT e.codigo_empresa FROM talix.empresas_permitidas e)
     AND s.usuario_redirecionamento IS NULL
  UNION ALL
  SELECT 'B', s.codigo_empresa, s.data
    FROM talix_mat.solicitacao_compra s
    JOIN talix_mat.material m ON m.codigo_material = s.codigo_material
    JOIN talix_mat.identificacao i ON i.codigo_identificacao = m.codigo_identificacao
    JOIN talix_rh.funcionario sol ON sol.username = s.codigo_usuario
    JOIN all_users au ON au.username = sol.username
    JOIN talix_rh.funcionario r ON r.username = s.usuario_redirecionamento
   WHERE i.compra = 1 AND i.confirma = 1
     AND upper(r.username) = upper(session_user)
     AND EXISTS (SELECT 1 FROM talix_mat.grupo_usuario g WHERE g.usuario = session_user AND g.confirma_compra = 1)
     AND s.aprovado = 'P'
     AND s.codigo_empresa = CASE WHEN p_empresa = 0 THEN s.codigo_empresa ELSE p_empresa END
     AND s.codigo_empresa IN (SELECT e.codigo_empresa FROM talix.empresas_permitidas e)
     AND s.usuario_redirecionamento IS NOT NULL
$$;

CREATE TABLE teste.resumo (usuario text, ramo text, linhas bigint, empresas bigint, hoje bigint);
GRANT INSERT ON teste.resumo TO PUBLIC;

SET SESSION AUTHORIZATION "ASOUZA";
INSERT INTO teste.resumo
SELECT session_user, ramo, count(*), count(DISTINCT codigo_empresa), count(*) FILTER (WHERE data::date = current_date)
  FROM teste.pendentes(0) GROUP BY ramo;
SET SESSION AUTHORIZATION "FROCHA";
INSERT INTO teste.resumo
SELECT session_user, ramo, count(*), count(DISTINCT codigo_empresa), count(*) FILTER (WHERE data::date = current_date)
  FROM teste.pendentes(0) GROUP BY ramo;
RESET SESSION AUTHORIZATION;

DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES ('ASOUZA', 'A', 3), ('ASOUZA', 'B', 3), ('FROCHA', 'A', 3), ('FROCHA', 'B', 1)) AS e(usuario, ramo, empresas) LOOP
    PERFORM teste.confere(format('%s, ramo %s: empresas com pendências (pelo menos %s)', r.usuario, r.ramo, r.empresas),
      (SELECT empresas >= r.empresas FROM teste.resumo x WHERE x.usuario = r.usuario AND x.ramo = r.ramo), true);
    PERFORM teste.confere(format('%s, ramo %s: pendências de hoje', r.usuario, r.ramo),
      (SELECT hoje > 0 FROM teste.resumo x WHERE x.usuario = r.usuario AND x.ramo = r.ramo), true);
  END LOOP;

  PERFORM teste.confere('estados presentes',
    (SELECT array_agg(estado ORDER BY estado) FROM (
       SELECT DISTINCT CASE
         WHEN data_baixa IS NOT NULL THEN 'baixada'
         WHEN ordem_compra > 0 THEN 'comprada'
         WHEN coalesce(numero_processo, 0) > 0 THEN 'em compra'
         WHEN aprovado = 'P' AND usuario_redirecionamento IS NOT NULL THEN 'redirecionada'
         WHEN aprovado = 'P' THEN 'aguardando'
         WHEN aprovado = 'S' THEN 'aprovada'
         WHEN aprovado = 'N' THEN 'não aprovada'
         ELSE 'decisão cancelada' END AS estado
       FROM talix_mat.solicitacao_compra) x),
    ARRAY['aguardando', 'aprovada', 'baixada', 'comprada', 'decisão cancelada', 'em compra', 'não aprovada', 'redirecionada']);
  PERFORM teste.confere('solicitações de hoje decididas por ASOUZA',
    (SELECT count(*) > 0 FROM talix_mat.solicitacao_compra WHERE data::date = current_date AND autorizante = 'ASOUZA'), true);
  -- the history of decisions: ASOUZA's groups and team, not in a purchase process
  PERFORM teste.confere('histórico de ASOUZA: hoje e antes, aprovadas e não, por ela e por outros',
    (SELECT array_agg(DISTINCT x ORDER BY x) FROM (
       SELECT unnest(ARRAY[
                CASE WHEN s.data::date = current_date THEN 'hoje' ELSE 'antes' END,
                s.aprovado,
                CASE WHEN s.autorizante = 'ASOUZA' THEN 'ela' ELSE 'outro' END]) AS x
         FROM talix_mat.solicitacao_compra s
         JOIN talix_mat.material m USING (codigo_material)
         JOIN talix_mat.identificacao i USING (codigo_identificacao)
         JOIN talix_mat.grupo_usuario g ON g.codigo_familia = m.codigo_familia AND g.codigo_grupo = m.codigo_grupo
        WHERE i.compra = 1 AND i.confirma = 1 AND g.usuario = 'ASOUZA' AND g.confirma_compra = 1
          AND s.codigo_funcionario IN (110, 111, 112, 113, 114, 115, 116, 117, 118)
          AND s.aprovado IN ('S', 'N') AND coalesce(s.numero_processo, 0) = 0
          AND s.data >= current_date - 30) y),
    ARRAY['N', 'S', 'antes', 'ela', 'hoje', 'outro']);
  PERFORM teste.confere('uma decisão de ASOUZA de hoje já em processo de compra',
    (SELECT count(*) > 0 FROM talix_mat.solicitacao_compra
      WHERE data::date = current_date AND autorizante = 'ASOUZA' AND numero_processo > 0), true);
  PERFORM teste.confere('solicitações que não precisam de confirmação',
    (SELECT count(*) > 0 FROM talix_mat.solicitacao_compra s JOIN talix_mat.material m USING (codigo_material)
       JOIN talix_mat.identificacao i USING (codigo_identificacao) WHERE i.confirma = 0), true);

  PERFORM teste.confere('empresas de ASOUZA e a padrão',
    (SELECT count(*) >= 3 FROM talix.usuario_empresa WHERE usuario = 'ASOUZA')
    AND (SELECT codigo_empresa_padrao = 1 FROM talix.usuario_configuracao WHERE usuario = 'ASOUZA'), true);
  PERFORM teste.confere('um usuário sem alteração', (SELECT count(*) > 0 FROM talix.usuario_permissao WHERE no_update = 1), true);
  PERFORM teste.confere('usuários da demonstração são papéis de login da aplicação',
    (SELECT count(*) FROM talix_rh.funcionario f JOIN pg_roles pr ON pr.rolname = f.username
      WHERE pr.rolcanlogin AND pg_has_role(pr.oid, 'talix_user', 'MEMBER')),
    (SELECT count(*) FROM talix_rh.funcionario WHERE username IS NOT NULL));

  -- the logo is a 24-bit Windows bitmap whose header matches its size
  PERFORM teste.confere('logotipo BMP',
    (SELECT substr(logotipo, 1, 2) = 'BM'::bytea
        AND get_byte(logotipo, 2) + get_byte(logotipo, 3) * 256 + get_byte(logotipo, 4) * 65536 = length(logotipo)
        AND get_byte(logotipo, 28) = 24
        AND length(logotipo) = 54 + get_byte(logotipo, 22) * (((get_byte(logotipo, 18) * 3) + 3) / 4 * 4)
       FROM talix_fis.empresa WHERE codigo_empresa = 1), true);

  PERFORM teste.confere('anexos PDF, PNG e texto',
    (SELECT array_agg(DISTINCT CASE
        WHEN substr(anexo, 1, 5) = '%PDF-'::bytea AND position('%%EOF'::bytea IN anexo) > 0 THEN 'pdf'
        WHEN substr(anexo, 1, 8) = '\x89504e470d0a1a0a'::bytea THEN 'png'
        WHEN convert_from(anexo, 'UTF8') LIKE 'ESPECIFICAÇÃO%' THEN 'txt' END)
       FROM talix_mat.solicitacao_compra_anexos),
    ARRAY['pdf', 'png', 'txt']);

  -- the figures of the request view have something to show for most waiting requests
  PERFORM teste.confere('custo médio das pendências',
    (SELECT count(*) FILTER (WHERE talix_mat.custo_medio(codigo_material, localtimestamp(0), codigo_empresa) > 0) * 2 > count(*)
       FROM talix_mat.solicitacao_compra WHERE aprovado = 'P'), true);
END $$;

-- Today's online accounting of the factory fails and leaves its inconsistencies.
\set ON_ERROR_STOP off
CALL talix_fis.contabiliza_online(1, current_date);
\set ON_ERROR_STOP on
SELECT teste.contem('contabilização de hoje', :'LAST_ERROR_MESSAGE', ARRAY['CTB_ONLINE']);
SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT teste.confere('inconsistências de hoje, uma com mais de 250 caracteres',
  (SELECT count(*) = 3 AND max(length(descricao_erro)) > 250 FROM talix_fis.inconsistencia_contabilizacao), true);
