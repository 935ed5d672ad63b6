-- The request view, the employee hierarchy behind the approval lists, and what an ERP user may
-- change.

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um');
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES (10, 'Central', 1);
INSERT INTO talix_mat.unidade_medida VALUES ('UN', 'Unidade'), ('CX', 'Caixa');
INSERT INTO talix_mat.familia (codigo_familia, nome) VALUES (1, 'Embalagens');
INSERT INTO talix_mat.grupo VALUES (1, 1, 'Caixas de Papelão'), (1, 2, 'Filmes');
INSERT INTO talix_mat.identificacao VALUES (1, 'Estoque', 1, 1);
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida, codigo_almoxarifado) VALUES
  (100, 'Caixa 40x30', 1, 1, 1, 'UN', 10);
INSERT INTO talix_man.ordem_servico (sequencial_ordem_servico, codigo_empresa, numero_ordem_servico, descricao, data_abertura) VALUES
  (5001, 1, 12, 'Troca da esteira', '2024-01-02');
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material, quantidade,
                                          codigo_unidade_medida, sequencial_ordem_servico, tipo) VALUES
  (2024, 1, 1, 100,  5, 'CX', 5001, 2),
  (2024, 2, 1, NULL, 1, NULL, NULL, 1);

DO $$
DECLARE
  v_faltam text;
  v_sobram text;
BEGIN
  -- every request column plus the names, nothing else
  SELECT string_agg(c, ', ') INTO v_faltam FROM (
    SELECT column_name::text AS c FROM information_schema.columns
     WHERE table_schema = 'talix_mat' AND table_name = 'solicitacao_compra'
    UNION ALL SELECT unnest(ARRAY['material', 'unidade_medida', 'familia', 'grupo', 'descricao_ordem_servico',
                                       'solicitante', 'situacao'])
    EXCEPT
    SELECT column_name FROM information_schema.columns
     WHERE table_schema = 'talix_mat' AND table_name = 'v_solicitacao_compra_aberto') x;
  SELECT string_agg(c, ', ') INTO v_sobram FROM (
    SELECT column_name::text AS c FROM information_schema.columns
     WHERE table_schema = 'talix_mat' AND table_name = 'v_solicitacao_compra_aberto'
    EXCEPT
    SELECT column_name FROM information_schema.columns
     WHERE table_schema = 'talix_mat' AND table_name = 'solicitacao_compra'
    EXCEPT SELECT unnest(ARRAY['material', 'unidade_medida', 'familia', 'grupo', 'descricao_ordem_servico',
                                       'solicitante', 'situacao'])) x;
  PERFORM teste.confere('colunas que faltam na visão', v_faltam, NULL);
  PERFORM teste.confere('colunas a mais na visão', v_sobram, NULL);

  PERFORM teste.confere('nomes da solicitação completa',
    (SELECT ARRAY[material, unidade_medida, familia, grupo, descricao_ordem_servico]::text[]
       FROM talix_mat.v_solicitacao_compra_aberto WHERE numero_solicitacao = 1),
    ARRAY['Caixa 40x30', 'Caixa', 'Embalagens', 'Caixas de Papelão', 'Troca da esteira']);
  PERFORM teste.confere('solicitação sem material continua na visão',
    (SELECT ARRAY[material, unidade_medida, familia, grupo, descricao_ordem_servico]::text[]
       FROM talix_mat.v_solicitacao_compra_aberto WHERE numero_solicitacao = 2),
    ARRAY[NULL, NULL, NULL, NULL, NULL]::text[]);
END $$;

-- Hierarchy: 1 > 2 > 3 > 4, and 5 apart. Subordinates are every level below.
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, codigo_empresa, codigo_superior) VALUES
  (1, 'Diretor', 1, NULL), (2, 'Gerente', 1, 1), (3, 'Supervisor', 1, 2), (4, 'Operador', 1, 3), (5, 'Outro', 1, NULL);

CREATE FUNCTION teste.subordinados(p numeric) RETURNS numeric[] LANGUAGE sql AS $$
  SELECT coalesce(array_agg(codigo_subordinado ORDER BY codigo_subordinado), '{}')
    FROM talix_rh.funcionario_subordinado WHERE codigo_funcionario = p $$;

DO $$
BEGIN
  PERFORM teste.confere('abaixo do diretor', teste.subordinados(1), ARRAY[2, 3, 4]::numeric[]);
  PERFORM teste.confere('abaixo do gerente', teste.subordinados(2), ARRAY[3, 4]::numeric[]);
  PERFORM teste.confere('abaixo do operador', teste.subordinados(4), '{}'::numeric[]);
  UPDATE talix_rh.funcionario SET codigo_superior = 5 WHERE codigo_funcionario = 3;
  PERFORM teste.confere('diretor após a mudança', teste.subordinados(1), ARRAY[2]::numeric[]);
  PERFORM teste.confere('novo chefe após a mudança', teste.subordinados(5), ARRAY[3, 4]::numeric[]);
  DELETE FROM talix_rh.funcionario WHERE codigo_funcionario = 4;
  PERFORM teste.confere('após o desligamento', teste.subordinados(5), ARRAY[3]::numeric[]);
END $$;

-- An ERP user decides, redirects and attaches, but does not touch the catalogue.
SET SESSION AUTHORIZATION "APROVADOR";
UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = session_user, data_aprovacao = current_date
 WHERE numero_solicitacao = 1 AND ano_solicitacao = 2024;
INSERT INTO talix_mat.solicitacao_compra_anexos (id_solicitacao_compra_anexos, ano_solicitacao, numero_solicitacao, nome_arquivo, anexo)
VALUES (nextval('talix_mat.sq_solicitacao_compra_anexos'), 2024, 1, 'nota.txt', 'abc');
DO $$
BEGIN
  PERFORM teste.confere('anexo registra usuário e data',
    (SELECT usuario || ' ' || (data = current_date) FROM talix_mat.solicitacao_compra_anexos), 'APROVADOR true');
  BEGIN
    UPDATE talix_mat.material SET nome = 'x';
    RAISE EXCEPTION 'alterar material: esperado erro de permissão, obtido sucesso';
  EXCEPTION WHEN insufficient_privilege THEN
    NULL;
  END;
END $$;
RESET SESSION AUTHORIZATION;

-- The requester's name and the stage the request list shows: the order first, then the
-- purchase process, then the decision.
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, quantidade, codigo_funcionario)
VALUES (2024, 3, 1, 1, 2);
DO $$
DECLARE
  c record;
BEGIN
  PERFORM teste.confere('solicitante',
    (SELECT solicitante FROM talix_mat.v_solicitacao_compra_aberto WHERE numero_solicitacao = 3), 'Gerente');
  PERFORM teste.confere('sem funcionário, sem solicitante',
    (SELECT solicitante FROM talix_mat.v_solicitacao_compra_aberto WHERE numero_solicitacao = 2), NULL::varchar);
  FOR c IN SELECT * FROM (VALUES
      ('P', 0, 0, 'Aguardando'), ('S', 0, 0, 'Aprovada'), ('N', 0, 0, 'Não aprovada'),
      (NULL, 0, 0, 'Sem decisão'), ('S', 7, 0, 'Em compra'), ('S', 7, 9, 'Comprada'))
      AS v(aprovado, processo, ordem, situacao) LOOP
    UPDATE talix_mat.solicitacao_compra
       SET aprovado = c.aprovado, numero_processo = c.processo, ordem_compra = c.ordem
     WHERE numero_solicitacao = 3;
    PERFORM teste.confere('situação ' || c.situacao,
      (SELECT situacao FROM talix_mat.v_solicitacao_compra_aberto WHERE numero_solicitacao = 3), c.situacao);
  END LOOP;
END $$;
