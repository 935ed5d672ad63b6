-- Catalogue and people of the scale data: 20 families of 10 groups with 20,000 materials, 50
-- warehouses, 6,000 employees (20 directors, 100 managers, 500 supervisors, 5,380 staff) and
-- the bench approver BENCHAPROV, manager 100021, who confirms the 20 groups of families 10
-- and 11 in companies 1 to 5.

DO $$
DECLARE
  u text;
BEGIN
  FOREACH u IN ARRAY ARRAY['BENCHAPROV', 'BENCHSOL1', 'BENCHSOL2', 'BENCHSOL3', 'BENCHSOL4', 'BENCHSOL5'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u);
    END IF;
    EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', u, 'talix');
    IF NOT pg_has_role(u, 'talix_user', 'MEMBER') THEN
      EXECUTE format('GRANT talix_user TO %I', u);
    END IF;
  END LOOP;
END $$;

INSERT INTO talix_mat.familia (codigo_familia, nome, conta_contabil)
SELECT f, 'Família de carga ' || f, '1.1.05.' || lpad(f::text, 3, '0')
  FROM generate_series(10, 29) f;

INSERT INTO talix_mat.grupo (codigo_familia, codigo_grupo, nome)
SELECT f, g, format('Grupo %s.%s', f, g)
  FROM generate_series(10, 29) f, generate_series(1, 10) g;

-- Warehouses 100-149, ten per company.
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa)
SELECT 100 + w, format('Almoxarifado de carga %s', 100 + w), 1 + w / 10
  FROM generate_series(0, 49) w;

-- Material n (0-19999): family 10 + n % 20, group 1 + n / 20 % 10; one in twenty needs no
-- confirmation.
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao,
                                codigo_unidade_medida, codigo_almoxarifado, estoque_minimo, estoque_maximo)
SELECT 10000000 + n,
       format('Material de carga %s - %s', 10000000 + n,
              (ARRAY['parafuso sextavado', 'chapa de aço', 'tinta epóxi', 'mangueira hidráulica', 'filtro de ar',
                     'luva de vaqueta', 'caixa plástica', 'rolo de etiqueta', 'válvula esfera', 'sensor de nível'])[1 + n % 10]),
       10 + n % 20, 1 + n / 20 % 10,
       CASE n / 20 % 20 WHEN 0 THEN 3 WHEN 1 THEN 2 ELSE 1 END,
       (ARRAY['UN', 'KG', 'CX', 'L', 'M', 'PC'])[1 + n % 6],
       100 + n % 50,
       10 + n % 40, 100 + n % 400
  FROM generate_series(0, 19999) n;

INSERT INTO talix_mat.estoque (codigo_material, codigo_almoxarifado, ativo)
SELECT codigo_material, codigo_almoxarifado, 1 FROM talix_mat.material WHERE codigo_material >= 10000000;

-- Employees 100001-106000. Usernames are no login roles, except the bench users.
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, codigo_superior, cargo)
SELECT k,
       format('%s %s %s',
              (ARRAY['Ana', 'Bruno', 'Carla', 'Diego', 'Elaine', 'Fábio', 'Gisele', 'Hugo', 'Íris', 'Jorge',
                     'Kátia', 'Leandro', 'Márcia', 'Nelson', 'Olga', 'Pedro', 'Quitéria', 'Rafael', 'Simone', 'Túlio'])[1 + k % 20],
              (ARRAY['Almeida', 'Barros', 'Cardoso', 'Dias', 'Esteves', 'Freitas', 'Gonçalves', 'Henriques',
                     'Igarashi', 'Junqueira', 'Lopes', 'Moraes', 'Nogueira', 'Pacheco', 'Queiroz', 'Rezende', 'Siqueira'])[1 + k / 20 % 17],
              k),
       CASE k WHEN 100021 THEN 'BENCHAPROV'
              WHEN 100631 THEN 'BENCHSOL1' WHEN 100632 THEN 'BENCHSOL2' WHEN 100633 THEN 'BENCHSOL3'
              WHEN 100634 THEN 'BENCHSOL4' WHEN 100635 THEN 'BENCHSOL5'
              ELSE 'E' || k END,
       1 + (k - 100001) % 5,
       CASE WHEN k <= 100020 THEN NULL
            WHEN k <= 100120 THEN 100001 + (k - 100021) / 5
            WHEN k <= 100620 THEN 100021 + (k - 100121) / 5
            ELSE 100121 + (k - 100621) % 500 END,
       CASE WHEN k <= 100020 THEN 'Diretor' WHEN k <= 100120 THEN 'Gerente'
            WHEN k <= 100620 THEN 'Supervisor' ELSE 'Assistente' END
  FROM generate_series(100001, 106000) k;
SELECT talix_rh.atualiza_subordinados();  -- the trigger does not fire in this load

INSERT INTO talix.usuario_empresa (usuario, codigo_empresa)
SELECT 'BENCHAPROV', e FROM generate_series(1, 5) e;
INSERT INTO talix.usuario_configuracao VALUES ('BENCHAPROV', 1);
INSERT INTO talix.usuario_permissao VALUES ('BENCHAPROV', 0, 0, 0);

-- Managers confirm the groups of two families: BENCHAPROV families 10 and 11, the others in turn.
INSERT INTO talix_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra)
SELECT 10 + (2 * (m - 100021) + d) % 20, g, CASE m WHEN 100021 THEN 'BENCHAPROV' ELSE 'E' || m END, 1
  FROM generate_series(100021, 100120) m, generate_series(0, 1) d, generate_series(1, 10) g;

SELECT pg_temp.passo('movimentos');
