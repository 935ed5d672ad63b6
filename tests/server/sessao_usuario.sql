-- The state of a server session and of its user: company, permissions, format settings, the
-- dictionary view of users and the session table.

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES
  (1, 'Um'), (2, 'Dois'), (3, 'Três'), (7, 'Sete');
INSERT INTO talix.usuario_empresa VALUES ('APROVADOR', 1), ('APROVADOR', 3), ('CHEFE', 2);
INSERT INTO talix.usuario_configuracao VALUES ('APROVADOR', 3);
INSERT INTO talix.usuario_permissao VALUES ('APROVADOR', 0, 1, NULL), ('SOLICITANTE', 1, 1, 1);

SET SESSION AUTHORIZATION "APROVADOR";
DO $$
BEGIN
  PERFORM teste.confere('permissão na empresa 1', talix.permissao_empresa(1), 1::numeric);
  PERFORM teste.confere('permissão na empresa 2 (de outro usuário)', talix.permissao_empresa(2), 0::numeric);
  PERFORM teste.confere('permissão na empresa 3 em double', talix.permissao_empresa(3.0::float8), 1::numeric);
  PERFORM teste.confere('permissão em empresa inexistente', talix.permissao_empresa(99), 0::numeric);
  PERFORM teste.confere('empresas permitidas',
    (SELECT array_agg(codigo_empresa ORDER BY codigo_empresa) FROM talix.empresas_permitidas), ARRAY[1, 3]::numeric[]);

  PERFORM teste.confere('empresa inicial: a padrão do usuário', pkg_talix.get_empresa(), 3::numeric);
  PERFORM teste.confere('no_insert', pkg_talix.get_no_insert(), 0::numeric);
  PERFORM teste.confere('no_update', pkg_talix.get_no_update(), 1::numeric);
  PERFORM teste.confere('no_delete nulo na linha', pkg_talix.get_no_delete(), NULL::numeric);
END $$;

SET SESSION AUTHORIZATION "OUTRO";
DO $$
BEGIN
  PERFORM teste.confere('usuário sem empresas', (SELECT count(*) FROM talix.empresas_permitidas), 0::bigint);
  PERFORM teste.confere('empresa inicial sem configuração', pkg_talix.get_empresa(), 1::numeric);
  PERFORM teste.confere('flags sem linha',
    ARRAY[pkg_talix.get_no_insert(), pkg_talix.get_no_update(), pkg_talix.get_no_delete()], ARRAY[NULL, NULL, NULL]::numeric[]);
  -- as the list and detail windows read them
  PERFORM teste.confere('flags sem linha com NVL',
    (SELECT ARRAY[coalesce(pkg_talix.get_no_insert(), 0), coalesce(pkg_talix.get_no_update(), 0), coalesce(pkg_talix.get_no_delete(), 0)]),
    ARRAY[0, 0, 0]::numeric[]);

  PERFORM pkg_talix.set_empresa(7);
  PERFORM teste.confere('empresa após set_empresa(7)', pkg_talix.get_empresa(), 7::numeric);
  PERFORM pkg_talix.set_empresa(2.0::float8);
  PERFORM teste.confere('empresa após set_empresa em double', pkg_talix.get_empresa(), 2::numeric);
END $$;

-- The company belongs to the server session, also across statements and transactions.
SELECT pkg_talix.set_empresa(1);
DO $$ BEGIN PERFORM teste.confere('empresa no comando seguinte', pkg_talix.get_empresa(), 1::numeric); END $$;

-- Format settings: dates are read day first; repeating the call changes nothing.
SELECT talix.set_nls_parameters();
SELECT talix.set_nls_parameters();
DO $$
BEGIN
  PERFORM teste.confere('DateStyle', current_setting('DateStyle'), 'ISO, DMY');
  PERFORM teste.confere('data lida dia/mês/ano', '05/03/2024'::date, DATE '2024-03-05');
  -- masks keep the sign position the windows rely on
  PERFORM teste.confere('máscara 09', to_char(5, '09'), ' 05');
END $$;

RESET SESSION AUTHORIZATION;
DO $$
BEGIN
  PERFORM teste.confere('all_users lista papéis de login',
    (SELECT count(*) FROM all_users WHERE username IN ('APROVADOR', 'APROVADOR2', 'SOLICITANTE', 'CHEFE', 'OUTRO')), 5::bigint);
  PERFORM teste.confere('all_users omite papéis sem login',
    (SELECT count(*) FROM all_users WHERE username = 'talix_user'), 0::bigint);
  PERFORM teste.confere('user_id é o oid do papel',
    (SELECT user_id FROM all_users WHERE username = 'APROVADOR'), (SELECT oid::bigint::numeric FROM pg_roles WHERE rolname = 'APROVADOR'));
END $$;

-- Session table: a session sees and changes only its own rows. Rows of other sessions come in
-- as the owner: one of an ended session with the same backend pid as this one, one of a
-- session long gone. The other ERP users of this same server session share its rows.
SET SESSION AUTHORIZATION "APROVADOR";
INSERT INTO talix.talix_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1), ('*BDE*USER NAME', 'APROVADOR', 2);
RESET SESSION AUTHORIZATION;
INSERT INTO talix.talix_session (name, c_value, n_value, chave_sessao) VALUES
  ('*BDE*LANGUAGE', '3', 0, pg_backend_pid() || ':0'),
  ('*BDE*LANGUAGE', '1', 0, '1:1');

SET SESSION AUTHORIZATION "APROVADOR";
DO $$
BEGIN
  PERFORM teste.confere('linhas visíveis', (SELECT array_agg(c_value ORDER BY n_value) FROM talix.talix_session), ARRAY['2', 'APROVADOR']::varchar[]);
  UPDATE talix.talix_session SET c_value = 'x';
  DELETE FROM talix.talix_session WHERE name LIKE '*BDE*USER%';
END $$;

SET ROLE talix_user;
DO $$
BEGIN
  PERFORM teste.confere('o papel da aplicação vê o mesmo', (SELECT count(*) FROM talix.talix_session), 1::bigint);
  BEGIN
    INSERT INTO talix.talix_session (name, chave_sessao) VALUES ('*BDE*X', '1:1');
    RAISE EXCEPTION 'inserir com a chave de outra sessão: esperado erro de permissão, obtido sucesso';
  EXCEPTION WHEN insufficient_privilege THEN
    NULL;
  END;
END $$;
RESET ROLE;

RESET SESSION AUTHORIZATION;
DO $$
BEGIN
  -- the foreign rows were neither changed nor deleted; this session's rows were
  PERFORM teste.confere('linhas de todas as sessões antes da limpeza',
    (SELECT array_agg(c_value ORDER BY c_value) FROM talix.talix_session), ARRAY['1', '3', 'x']::varchar[]);
END $$;

-- The next insert removes the rows of sessions that have ended.
SET SESSION AUTHORIZATION "APROVADOR2";
INSERT INTO talix.talix_session (name, c_value) VALUES ('*BDE*LANGUAGE', '1');
RESET SESSION AUTHORIZATION;
DO $$
BEGIN
  PERFORM teste.confere('linhas após a limpeza',
    (SELECT count(*) FROM talix.talix_session WHERE chave_sessao <> talix.chave_sessao()), 0::bigint);
  PERFORM teste.confere('linhas desta sessão', (SELECT count(*) FROM talix.talix_session), 2::bigint);
END $$;
