-- What ERP users may do, all of it through the application role.

DO $$
DECLARE
  s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['talix', 'talix_fis', 'talix_mat', 'talix_ger', 'talix_rh', 'talix_man',
                           'pkg_talix', 'pkg_erro', 'pkg_inconsistencia_contabil',
                           'pkg_solicitacao_compra', 'pkg_ordem_compra'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO talix_user', s);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO talix_user', s);
    EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO talix_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL ROUTINES IN SCHEMA %I TO talix_user', s);
  END LOOP;
END $$;

GRANT SELECT ON public.all_users TO talix_user;

GRANT INSERT, UPDATE, DELETE ON talix_mat.solicitacao_compra,
                                talix_mat.solicitacao_compra_anexos,
                                talix.talix_session,
                                talix_fis.inconsistencia_contabilizacao,
                                talix_fis.inconsistencia_contabil_sessao
   TO talix_user;
-- the online accounting runs with the rights of its caller
GRANT INSERT ON talix_fis.lancamento_contabil TO talix_user;

-- Only the owner builds tables and keeps the hierarchy.
REVOKE EXECUTE ON PROCEDURE talix.torna_privada_da_sessao(regclass) FROM talix_user, PUBLIC;
REVOKE EXECUTE ON FUNCTION talix_rh.atualiza_subordinados() FROM talix_user, PUBLIC;
