-- Readable messages for raw error texts. Where a test can provoke the error, the raw text is
-- built from the real error the way the client driver reports it: "ERROR:  " and the message,
-- the DETAIL, HINT and CONTEXT lines, and the SQLSTATE in parentheses.

CREATE FUNCTION teste.texto_bruto(p_comando text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
  v_mensagem text; v_detalhe text; v_dica text; v_contexto text; v_estado text;
BEGIN
  EXECUTE p_comando;
  RAISE EXCEPTION 'o comando não falhou: %', p_comando;
EXCEPTION WHEN others THEN
  GET STACKED DIAGNOSTICS v_mensagem = MESSAGE_TEXT, v_detalhe = PG_EXCEPTION_DETAIL,
                          v_dica = PG_EXCEPTION_HINT, v_contexto = PG_EXCEPTION_CONTEXT,
                          v_estado = RETURNED_SQLSTATE;
  IF v_mensagem LIKE 'o comando não falhou:%' THEN
    RAISE;
  END IF;
  RETURN 'ERROR:  ' || v_mensagem
         || coalesce(E'\nDETAIL:  ' || nullif(v_detalhe, ''), '')
         || coalesce(E'\nHINT:  ' || nullif(v_dica, ''), '')
         || coalesce(E'\nCONTEXT:  ' || nullif(v_contexto, ''), '')
         || E'\n(' || v_estado || ')';
END $$;

CREATE TABLE teste.pai (id integer PRIMARY KEY);
CREATE TABLE teste.filho (id integer PRIMARY KEY, pai_id integer REFERENCES teste.pai);
CREATE TABLE teste.u (id integer PRIMARY KEY, v text NOT NULL, curto varchar(5),
                      qtd numeric(5,2) CONSTRAINT qtd_positiva CHECK (qtd > 0));
CREATE TABLE teste.chave_dupla (ano integer, numero integer, PRIMARY KEY (ano, numero));
CREATE TABLE teste.secreta (id integer);
CREATE TABLE teste.codigo_texto (codigo text PRIMARY KEY);
INSERT INTO teste.pai VALUES (1);
INSERT INTO teste.filho VALUES (1, 1);
INSERT INTO teste.u VALUES (1, 'a', 'a', 1);
INSERT INTO teste.chave_dupla VALUES (2024, 15);
INSERT INTO teste.codigo_texto VALUES (E'A\nB');
CREATE TABLE teste.caso (nome text, bruto text, fragmentos text[]);
GRANT ALL ON ALL TABLES IN SCHEMA teste TO PUBLIC;
REVOKE ALL ON teste.secreta FROM PUBLIC;
SELECT talix.set_nls_parameters();  -- dates typed day first

INSERT INTO teste.caso
SELECT c.nome, teste.texto_bruto(c.comando), c.fragmentos
  FROM (VALUES
    ('chave duplicada',          'INSERT INTO teste.u VALUES (1, ''b'')',
       ARRAY['Registro duplicado', 'id = 1', 'u_pkey']),
    ('chave dupla duplicada',    'INSERT INTO teste.chave_dupla VALUES (2024, 15)',
       ARRAY['ano = 2024, numero = 15', 'chave_dupla_pkey']),
    ('pai inexistente',          'INSERT INTO teste.filho VALUES (2, 99)',
       ARRAY['pai_id = 99', 'não existe na tabela pai', 'tabela filho', 'filho_pai_id_fkey']),
    ('pai ainda referenciado',   'DELETE FROM teste.pai WHERE id = 1',
       ARRAY['tabela pai com id = 1', 'não pode ser excluído', 'usado na tabela filho', 'filho_pai_id_fkey']),
    ('campo obrigatório',        'INSERT INTO teste.u (id, v) VALUES (3, NULL)',
       ARRAY['campo v da tabela u', 'obrigatório']),
    ('regra de validação',       'INSERT INTO teste.u VALUES (4, ''a'', NULL, -1)',
       ARRAY['regra qtd_positiva da tabela u']),
    ('texto longo',              'INSERT INTO teste.u VALUES (5, ''a'', ''abcdefghij'')',
       ARRAY['maior que o tamanho permitido', 'no máximo 5 caracteres']),
    ('número inválido',          'SELECT ''12,5x''::numeric',
       ARRAY['"12,5x" não é um número válido']),
    ('inteiro inválido',         'SELECT ''abc''::integer',
       ARRAY['"abc" não é um número válido']),
    ('data inválida',            'SELECT ''ontem''::date',
       ARRAY['"ontem" não é uma data válida']),
    ('data inexistente',         'SELECT ''31/02/2024''::date',
       ARRAY['"31/02/2024"', 'não existe']),
    ('número grande para o campo', 'INSERT INTO teste.u VALUES (6, ''a'', NULL, 12345.678)',
       ARRAY['excede o limite', '3 dígitos inteiros e 2 decimais']),
    ('número fora do tipo',      'SELECT ''99999999999''::integer',
       ARRAY['99999999999 está fora do limite', 'integer']),
    -- values typed with a line break
    ('número em duas linhas',    'SELECT E''12\n34''::numeric',
       ARRAY[E'O valor "12\n34" não é um número válido.']),
    ('data em duas linhas',      'SELECT E''ontem\nhoje''::date',
       ARRAY[E'O valor "ontem\nhoje" não é uma data válida.']),
    ('chave em duas linhas',     'INSERT INTO teste.codigo_texto VALUES (E''A\nB'')',
       ARRAY[E'Registro duplicado: já existe um registro com codigo = A\nB.', 'codigo_texto_pkey'])
  ) AS c(nome, comando, fragmentos);

-- Errors seen by an ERP user.
SET SESSION AUTHORIZATION "OUTRO";
INSERT INTO teste.caso VALUES
  ('sem permissão',            teste.texto_bruto('SELECT * FROM teste.secreta'),
     ARRAY['Permissão negada', 'não tem acesso à tabela secreta']),
  ('linha de outra sessão',    teste.texto_bruto('INSERT INTO talix.talix_session (name, chave_sessao) VALUES (''x'', ''1:1'')'),
     ARRAY['Permissão negada', 'talix_session']),
  ('erro da aplicação',        teste.texto_bruto('DO $b$ BEGIN RAISE EXCEPTION ''Material bloqueado para compra''; END $b$'),
     ARRAY['Material bloqueado para compra']),
  ('erro da aplicação em duas linhas', teste.texto_bruto('DO $b$ BEGIN RAISE EXCEPTION E''Material bloqueado\npara compra''; END $b$'),
     ARRAY[E'Material bloqueado\npara compra']);
RESET SESSION AUTHORIZATION;

-- Texts the tests cannot provoke alone, as the server and the driver write them.
INSERT INTO teste.caso VALUES
  ('deadlock', E'ERROR:  deadlock detected\nDETAIL:  Process 4242 waits for ShareLock on transaction 917; blocked by process 4243.\n'
               || E'Process 4243 waits for ShareLock on transaction 916; blocked by process 4242.\n'
               || E'HINT:  See server log for query details.\nCONTEXT:  while updating tuple (0,5) in relation "solicitacao_compra"\n(40P01)',
     ARRAY['deadlock', 'Tente novamente']),
  ('registro bloqueado', E'ERROR:  could not obtain lock on row in relation "solicitacao_compra"\n(55P03)',
     ARRAY['bloqueados por outro usuário', 'tabela solicitacao_compra']),
  ('tempo de bloqueio', E'ERROR:  canceling statement due to lock timeout\nCONTEXT:  while locking tuple (0,1) in relation "u"\n(55P03)',
     ARRAY['bloqueados por outro usuário']),
  ('servidor encerrou a sessão', E'FATAL:  terminating connection due to administrator command\n(57P01)',
     ARRAY['conexão com o servidor de banco de dados foi perdida']),
  ('falha de comunicação', E'ERROR:  could not receive data from server: Connection reset by peer\n(08006)',
     ARRAY['conexão com o servidor de banco de dados foi perdida']),
  ('conexão caiu', E'server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n\tbefore or while processing the request.\n',
     ARRAY['conexão com o servidor de banco de dados foi perdida']),
  ('sem conexão', 'no connection to the server', ARRAY['conexão com o servidor']),
  ('servidor fora', E'could not connect to server: No such file or directory\n\tIs the server running locally?',
     ARRAY['conexão com o servidor']),
  ('SSL', 'SSL connection has been closed unexpectedly', ARRAY['conexão com o servidor']),
  ('quebras de linha CR LF', E'ERROR:  duplicate key value violates unique constraint "u_pkey"\r\nDETAIL:  Key (id)=(1) already exists.\r\n(23505)',
     ARRAY['id = 1', 'u_pkey']);

DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM teste.caso LOOP
    PERFORM teste.contem(c.nome || ' [' || c.bruto || ']', pkg_erro.mensagem_erro(c.bruto), c.fragmentos);
  END LOOP;

  -- Translated messages drop the technical lines; application errors keep only their text.
  PERFORM teste.confere('erro da aplicação sem ERROR nem CONTEXT',
    pkg_erro.mensagem_erro((SELECT bruto FROM teste.caso WHERE nome = 'erro da aplicação')), 'Material bloqueado para compra');
  PERFORM teste.confere('erro da aplicação em duas linhas, inteiro',
    pkg_erro.mensagem_erro((SELECT bruto FROM teste.caso WHERE nome = 'erro da aplicação em duas linhas')),
    E'Material bloqueado\npara compra');
  PERFORM teste.confere('mensagem da aplicação sem prefixo',
    pkg_erro.mensagem_erro(E'Saldo insuficiente no almoxarifado\n(P0001)'), 'Saldo insuficiente no almoxarifado');
  PERFORM teste.confere('mensagem simples', pkg_erro.mensagem_erro('Saldo insuficiente no almoxarifado'), 'Saldo insuficiente no almoxarifado');
  PERFORM teste.confere('erro sem tradução', pkg_erro.mensagem_erro(E'ERROR:  division by zero\n(22012)'), E'ERROR:  division by zero\n(22012)');
  PERFORM teste.confere('texto nulo', pkg_erro.mensagem_erro(NULL), NULL::text);
  IF EXISTS (SELECT 1 FROM teste.caso WHERE nome NOT LIKE 'erro da aplicação%' AND pkg_erro.mensagem_erro(bruto) ~ '(DETAIL|CONTEXT|ERROR):') THEN
    RAISE EXCEPTION 'mensagens traduzidas: esperado nenhum trecho técnico, obtido %',
      (SELECT string_agg(pkg_erro.mensagem_erro(bruto), ' | ') FROM teste.caso WHERE pkg_erro.mensagem_erro(bruto) ~ '(DETAIL|CONTEXT|ERROR):');
  END IF;
END $$;
