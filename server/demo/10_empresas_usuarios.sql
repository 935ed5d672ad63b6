-- Demo companies, ERP users and their settings.

-- Little-endian bytes of an integer, for the bitmap headers.
CREATE FUNCTION pg_temp.le(n integer, bytes integer) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
  SELECT decode(string_agg(lpad(to_hex((n >> (8 * i)) & 255), 2, '0'), '' ORDER BY i), 'hex')
    FROM generate_series(0, bytes - 1) i
$$;

-- A 50 x 24 24-bit Windows bitmap: a white T on navy over an orange band. The width makes
-- rows of 150 bytes, so each row carries two bytes of padding as the format wants.
CREATE FUNCTION pg_temp.logotipo_bmp() RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
  WITH dim AS (SELECT 50 AS w, 24 AS h),
  pixel AS (
    SELECT y, x,
           CASE WHEN y < 4 THEN 'ff8c00'
                WHEN (y BETWEEN 17 AND 20 AND x BETWEEN 4 AND 21)
                  OR (y BETWEEN 6 AND 20 AND x BETWEEN 11 AND 14) THEN 'ffffff'
                WHEN y BETWEEN 8 AND 12 AND x BETWEEN 26 AND 45 AND (x - 26) % 5 < 3 THEN '7fa7d9'
                ELSE '1f3a6e' END AS rgb
      FROM dim, generate_series(0, dim.h - 1) y, generate_series(0, dim.w - 1) x
  ),
  linha AS (  -- bottom row first, pixels as blue, green, red
    SELECT p.y, string_agg(substr(p.rgb, 5, 2) || substr(p.rgb, 3, 2) || substr(p.rgb, 1, 2), '' ORDER BY p.x)
                || repeat('00', (4 - (d.w * 3) % 4) % 4) AS hex
      FROM pixel p, dim d
     GROUP BY p.y, d.w
  ),
  imagem AS (SELECT decode(string_agg(hex, '' ORDER BY y), 'hex') AS bits FROM linha)
  SELECT 'BM'::bytea || pg_temp.le(54 + length(i.bits), 4) || pg_temp.le(0, 4) || pg_temp.le(54, 4)
         || pg_temp.le(40, 4) || pg_temp.le(d.w, 4) || pg_temp.le(d.h, 4) || pg_temp.le(1, 2)
         || pg_temp.le(24, 2) || pg_temp.le(0, 4) || pg_temp.le(length(i.bits), 4)
         || pg_temp.le(2835, 4) || pg_temp.le(2835, 4) || pg_temp.le(0, 4) || pg_temp.le(0, 4)
         || i.bits
    FROM imagem i, dim d
$$;

INSERT INTO talix_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, cidade, uf, logotipo) VALUES
  (1, 'Talix Indústria de Alimentos Ltda',         'Talix Alimentos',    '12.345.678/0001-90', 'Londrina',      'PR', pg_temp.logotipo_bmp()),
  (2, 'Talix Distribuidora de Bebidas S.A.',       'Talix Bebidas',      '12.345.678/0002-71', 'Curitiba',      'PR', NULL),
  (3, 'Laticínios Serra Azul Ltda',                'Serra Azul',         '23.456.789/0001-12', 'Castro',        'PR', NULL),
  (4, 'Transportes Rápido Paraná Ltda',            'Rápido Paraná',      '34.567.890/0001-34', 'Ponta Grossa',  'PR', NULL),
  (5, 'Agropecuária São João do Oeste S.A.',       'Fazenda Santa Rita', '45.678.901/0001-56', 'Cascavel',      'PR', NULL),
  (6, 'Talix Comércio Exterior Ltda',              'Talix Comex',        '56.789.012/0001-78', 'Paranaguá',     'PR', NULL);

INSERT INTO talix.config_talix (data_solicitacao_compra, utiliza_replicacao_dados, plano_contas_unificado)
VALUES (1, 0, 0);

-- Login roles of the demo users; all share the demo password.
DO $$
DECLARE
  u text;
BEGIN
  FOREACH u IN ARRAY ARRAY['RMENDES', 'ASOUZA', 'FROCHA', 'CNUNES', 'JSILVA', 'LFERREIRA', 'PCOSTA',
                           'MOLIVEIRA', 'CALMEIDA', 'BSANTOS', 'TLIMA'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) THEN
      EXECUTE format('CREATE ROLE %I LOGIN', u);
    END IF;
    EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', u, 'talix');
    IF NOT pg_has_role(u, 'talix_user', 'MEMBER') THEN
      EXECUTE format('GRANT talix_user TO %I', u);
    END IF;
  END LOOP;
END $$;

INSERT INTO talix.usuario_configuracao (usuario, codigo_empresa_padrao) VALUES
  ('RMENDES', 1), ('ASOUZA', 1), ('FROCHA', 4), ('CNUNES', 2), ('JSILVA', 1), ('LFERREIRA', 2),
  ('PCOSTA', 3), ('CALMEIDA', 4), ('BSANTOS', 5), ('TLIMA', 4);
-- MOLIVEIRA has no settings: his company starts as 1.

INSERT INTO talix.usuario_empresa (usuario, codigo_empresa)
SELECT u.usuario, e.codigo_empresa
  FROM (VALUES ('RMENDES', ARRAY[1, 2, 3, 4, 5, 6]),
               ('ASOUZA',  ARRAY[1, 2, 3]),
               ('FROCHA',  ARRAY[1, 4, 5]),
               ('CNUNES',  ARRAY[2, 6]),
               ('JSILVA',  ARRAY[1, 2]),
               ('LFERREIRA', ARRAY[2]),
               ('PCOSTA',  ARRAY[3]),
               ('MOLIVEIRA', ARRAY[1]),
               ('CALMEIDA', ARRAY[1, 4]),
               ('BSANTOS', ARRAY[1, 5]),
               ('TLIMA',   ARRAY[4])) AS u(usuario, empresas)
  CROSS JOIN LATERAL unnest(u.empresas) AS e(codigo_empresa);

-- The approvers decide; in the request list they only look (no insert, update or delete).
-- The requesters without a row read null flags: everything allowed.
INSERT INTO talix.usuario_permissao (usuario, no_insert, no_update, no_delete) VALUES
  ('RMENDES',   1, 1, 1),
  ('ASOUZA',    1, 1, 1),
  ('FROCHA',    1, 1, 1),
  ('CNUNES',    1, 1, 1),
  ('PCOSTA',    0, 1, 0),   -- may only view existing records
  ('MOLIVEIRA', 0, 0, 1),
  ('TLIMA',     1, 1, 1);
