-- Inconsistencies of a failed online accounting run: kept per session, written to the work
-- table on demand, discarded on demand, and surviving the error that ends the run.

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um');
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES (10, 'Central', 1);
INSERT INTO talix_mat.unidade_medida VALUES ('UN', 'Unidade');
INSERT INTO talix_mat.familia (codigo_familia, nome, conta_contabil) VALUES (1, 'Com conta', '1.1.04.001'), (2, 'Sem conta', NULL);
INSERT INTO talix_mat.grupo VALUES (1, 1, 'Grupo'), (2, 1, 'Grupo');
INSERT INTO talix_mat.identificacao VALUES (1, 'Estoque', 1, 1);
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao, codigo_unidade_medida, codigo_almoxarifado) VALUES
  (100, 'Farinha', 1, 1, 1, 'UN', 10), (200, 'Toner', 2, 1, 1, 'UN', 10);
INSERT INTO talix_mat.movimento_estoque (id_movimento, codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo, quantidade, valor_unitario, documento) VALUES
  (1, 1, 10, 100, '2024-06-01 08:00', 'E', 10, 4.00,  'NF 1'),
  (2, 1, 10, 100, '2024-06-03 08:00', 'E', 10, 0,     'NF 2'),
  (3, 1, 10, 200, '2024-06-03 09:00', 'S',  2, NULL,  'REQ 7'),
  (4, 1, 10, 100, '2024-06-03 10:00', 'S',  5, NULL,  'REQ 8'),
  (5, 1, 10, 100, '2024-06-04 10:00', 'S',  1, NULL,  'REQ 9');

SET SESSION AUTHORIZATION "APROVADOR";

-- grava writes exactly what was registered; zera empties the buffer.
SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, '2024-06-03', 11, 'ENTRADA', 'NF 11', repeat('Descrição longa. ', 20));
SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1.0::float8, '2024-06-03 10:30', 12.0::float8, 'SAÍDA', 'REQ 12', 'Sem conta contábil');
SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
DO $$
BEGIN
  PERFORM teste.confere('linhas gravadas',
    (SELECT array_agg(format('%s|%s|%s|%s|%s|%s', codigo_empresa, data, chave, especie, documento, descricao_erro) ORDER BY chave)
       FROM talix_fis.inconsistencia_contabilizacao),
    ARRAY[format('1|2024-06-03|11|ENTRADA|NF 11|%s', repeat('Descrição longa. ', 20)),
          '1|2024-06-03|12|SAÍDA|REQ 12|Sem conta contábil']);
END $$;

SELECT pkg_inconsistencia_contabil.zera_inconsistencia();
DELETE FROM talix_fis.inconsistencia_contabilizacao;
SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
DO $$
BEGIN
  PERFORM teste.confere('buffer após zera', (SELECT count(*) FROM talix_fis.inconsistencia_contabil_sessao), 0::bigint);
  PERFORM teste.confere('grava após zera', (SELECT count(*) FROM talix_fis.inconsistencia_contabilizacao), 0::bigint);
END $$;

-- A run on 03/06 fails: a family without account and an entry without value. The error rolls
-- back its transaction, yet the inconsistencies are there for grava.
\set ON_ERROR_STOP off
CALL talix_fis.contabiliza_online(1, DATE '2024-06-03');
\set ON_ERROR_STOP on
SELECT teste.confere('estado do erro da contabilização', :'LAST_ERROR_SQLSTATE'::text, 'P0001');
SELECT teste.contem('mensagem do erro da contabilização', :'LAST_ERROR_MESSAGE', ARRAY['CTB_ONLINE', '03/06/2024']);
SELECT teste.confere('nenhum lançamento', (SELECT count(*) FROM talix_fis.lancamento_contabil), 0::bigint);

SELECT pkg_inconsistencia_contabil.grava_inconsistencia();
DO $$
BEGIN
  PERFORM teste.confere('inconsistências da execução',
    (SELECT array_agg(chave || ' ' || especie || ' ' || documento ORDER BY chave) FROM talix_fis.inconsistencia_contabilizacao),
    ARRAY['2 ENTRADA DE ESTOQUE NF 2', '3 SAÍDA DE ESTOQUE REQ 7']);
  PERFORM teste.contem('descrição da família sem conta',
    (SELECT descricao_erro FROM talix_fis.inconsistencia_contabilizacao WHERE chave = 3), ARRAY['00000200 - Toner', 'Sem conta']);
END $$;

-- With the account in place and the value typed, the run posts the day at average cost.
RESET SESSION AUTHORIZATION;
UPDATE talix_mat.familia SET conta_contabil = '1.1.04.002' WHERE codigo_familia = 2;
UPDATE talix_mat.movimento_estoque SET valor_unitario = 6.00 WHERE id_movimento = 2;
INSERT INTO talix_mat.movimento_estoque (id_movimento, codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo, quantidade, valor_unitario)
VALUES (6, 1, 10, 200, '2024-05-01', 'E', 4, 50.00);

SET SESSION AUTHORIZATION "APROVADOR";
CALL talix_fis.contabiliza_online(1, DATE '2024-06-03');
DO $$
BEGIN
  PERFORM teste.confere('lançamentos do dia',
    (SELECT array_agg(format('%s %s/%s %s', id_movimento, conta_debito, conta_credito, valor) ORDER BY id_movimento)
       FROM talix_fis.lancamento_contabil),
    ARRAY['2 1.1.04.001/2.1.01.001 60.00',    -- entry at its value
          '3 3.1.02.001/1.1.04.002 100.00',   -- 2 issued at 50.00
          '4 3.1.02.001/1.1.04.001 25.00']);  -- 5 issued at (40 + 60) / 20
  PERFORM teste.confere('buffer após execução sem falha', (SELECT count(*) FROM talix_fis.inconsistencia_contabil_sessao), 0::bigint);
END $$;
