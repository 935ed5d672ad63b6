-- The trail of decisions: every change of a request's decision state is logged with its
-- before and after, the session user, the time and the comment of its own transaction; ERP
-- users read the trail and cannot rewrite it.

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um');
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, quantidade)
SELECT 2024, n, 1, 1 FROM generate_series(1, 6) n;

CREATE FUNCTION teste.trilha(p_numero numeric) RETURNS text LANGUAGE sql AS $$
  SELECT coalesce(string_agg(format('%s %s>%s %s>%s %s %s', acao, coalesce(aprovado_antes, '-'),
                                    coalesce(aprovado_depois, '-'), coalesce(redirecionamento_antes, '-'),
                                    coalesce(redirecionamento_depois, '-'), usuario, coalesce(comentario, '-')),
                             ' | ' ORDER BY id_decisao), '')
    FROM talix_mat.solicitacao_compra_decisao WHERE ano_solicitacao = 2024 AND numero_solicitacao = p_numero $$;
GRANT EXECUTE ON FUNCTION teste.trilha(numeric) TO PUBLIC;

-- Each action as the approval windows write it, by an ERP user, with and without a comment.
SET SESSION AUTHORIZATION "APROVADOR";
SET application_name = 'teste trilha';
BEGIN;
SELECT set_config('talix.comentario_decisao', 'dentro do orçamento', true);
UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'APROVADOR', data_aprovacao = current_date
 WHERE numero_solicitacao = 1 AND aprovado = 'P';
COMMIT;
-- the next decision of the same session carries no comment
UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante = 'APROVADOR', data_aprovacao = current_date
 WHERE numero_solicitacao = 2 AND aprovado = 'P';
UPDATE talix_mat.solicitacao_compra SET usuario_redirecionamento = 'CHEFE', data_redirecionamento = current_date
 WHERE numero_solicitacao = 3 AND aprovado = 'P';
-- the history window: a change of decision, then its cancelling
UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante = 'APROVADOR', data_aprovacao = current_date
 WHERE numero_solicitacao = 1 AND aprovado = 'S';
BEGIN;
SELECT set_config('talix.comentario_decisao', 'pedido em duplicidade', true);
UPDATE talix_mat.solicitacao_compra SET aprovado = NULL, autorizante = NULL, data_aprovacao = NULL
 WHERE numero_solicitacao = 1;
COMMIT;
-- a change that is no decision, and an update that leaves the decision as it was
UPDATE talix_mat.solicitacao_compra SET quantidade = 2 WHERE numero_solicitacao = 4;
UPDATE talix_mat.solicitacao_compra SET aprovado = 'P' WHERE numero_solicitacao = 4;
-- a transaction rolled back leaves nothing
BEGIN;
UPDATE talix_mat.solicitacao_compra SET aprovado = 'S' WHERE numero_solicitacao = 6;
ROLLBACK;

DO $$
BEGIN
  PERFORM teste.confere('aprovada, alterada e cancelada', teste.trilha(1),
    'aprovada P>S ->- APROVADOR dentro do orçamento | alterada S>N ->- APROVADOR - | cancelada N>- ->- APROVADOR pedido em duplicidade');
  PERFORM teste.confere('não aprovada sem comentário', teste.trilha(2), 'não aprovada P>N ->- APROVADOR -');
  PERFORM teste.confere('redirecionada', teste.trilha(3), 'redirecionada P>P ->CHEFE APROVADOR -');
  PERFORM teste.confere('sem mudança de decisão', teste.trilha(4), '');
  PERFORM teste.confere('desfeita', teste.trilha(6), '');
  PERFORM teste.confere('aplicação',
    (SELECT string_agg(DISTINCT aplicacao, ',') FROM talix_mat.solicitacao_compra_decisao), 'teste trilha');
  PERFORM teste.confere('momento da gravação',
    (SELECT bool_and(momento BETWEEN now() - interval '1 minute' AND clock_timestamp())
       FROM talix_mat.solicitacao_compra_decisao), true);
END $$;

-- The user's role does not change who is logged: the session user is.
SET ROLE talix_user;
UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'APROVADOR', data_aprovacao = current_date
 WHERE numero_solicitacao = 5;
DO $$
BEGIN
  PERFORM teste.confere('usuário sob SET ROLE', teste.trilha(5), 'aprovada P>S ->- APROVADOR -');
END $$;

-- Users read the trail but neither write nor rewrite it; a long comment is cut, not refused.
DO $$
DECLARE
  v_comando text;
BEGIN
  PERFORM teste.confere('usuário lê a trilha', (SELECT count(*) > 0 FROM talix_mat.solicitacao_compra_decisao), true);
  FOREACH v_comando IN ARRAY ARRAY[
      'UPDATE talix_mat.solicitacao_compra_decisao SET usuario = ''OUTRO''',
      'DELETE FROM talix_mat.solicitacao_compra_decisao',
      'TRUNCATE talix_mat.solicitacao_compra_decisao',
      'INSERT INTO talix_mat.solicitacao_compra_decisao (ano_solicitacao, numero_solicitacao, acao, usuario, momento)'
        ' VALUES (2024, 5, ''aprovada'', ''OUTRO'', now())',
      'SELECT talix_mat.registra_decisao()'] LOOP
    BEGIN
      EXECUTE v_comando;
      RAISE EXCEPTION '%: esperado erro, obtido sucesso', v_comando;
    EXCEPTION WHEN insufficient_privilege OR feature_not_supported OR object_not_in_prerequisite_state THEN
      NULL;
    END;
  END LOOP;
  PERFORM set_config('talix.comentario_decisao', repeat('x', 600), true);
  UPDATE talix_mat.solicitacao_compra SET aprovado = 'N' WHERE numero_solicitacao = 5;
  PERFORM teste.confere('comentário longo cortado',
    (SELECT length(comentario) FROM talix_mat.solicitacao_compra_decisao
      WHERE numero_solicitacao = 5 AND acao = 'alterada'), 500);
END $$;
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- The owner keeps the trail, and the trail outlives a deleted request.
DO $$
BEGIN
  DELETE FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 2;
  PERFORM teste.confere('trilha após excluir a solicitação', teste.trilha(2), 'não aprovada P>N ->- APROVADOR -');
  PERFORM teste.confere('chave de configuração existe',
    (SELECT count(*) FROM information_schema.columns
      WHERE table_schema = 'talix' AND table_name = 'config_talix' AND column_name = 'exige_motivo_recusa'), 1::bigint);
END $$;
