-- Demo stock movements of the last six months and purchase orders.

-- For each active stock row: an opening entry, an entry about every three weeks at slowly
-- rising prices, and an issue about every third day.
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo,
                                         quantidade, valor_unitario, documento)
SELECT a.codigo_empresa, e.codigo_almoxarifado, e.codigo_material,
       current_date - d.dia + time '07:00' + make_interval(mins => (pg_temp.rnd('h' || e.codigo_material || e.codigo_almoxarifado || d.dia) * 600)::int),
       mv.tipo,
       CASE mv.tipo
         WHEN 'E' THEN md.consumo * CASE WHEN d.dia = 180 THEN 14 ELSE 8 END
         ELSE greatest(1, round(md.consumo * (0.5 + pg_temp.rnd('q' || e.codigo_material || e.codigo_almoxarifado || d.dia))))
       END,
       CASE mv.tipo
         WHEN 'E' THEN round(md.preco * (0.92 + 0.08 * (180 - d.dia) / 180.0)
                                     * (0.97 + 0.06 * pg_temp.rnd('p' || e.codigo_material || e.codigo_almoxarifado || d.dia)), 2)
       END,
       CASE mv.tipo
         WHEN 'E' THEN 'NF ' || (40000 + (pg_temp.rnd('nf' || e.codigo_material || e.codigo_almoxarifado || d.dia) * 50000)::int)
         ELSE 'REQ ' || (pg_temp.rnd('rq' || e.codigo_material || e.codigo_almoxarifado || d.dia) * 90000)::int
       END
  FROM talix_mat.estoque e
  JOIN talix_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
  JOIN material_demo md ON md.codigo_material = e.codigo_material
  CROSS JOIN generate_series(1, 180) AS d(dia)
  CROSS JOIN LATERAL (
    SELECT 'E'::char(1) WHERE d.dia = 180
                           OR (d.dia + (pg_temp.rnd('s' || e.codigo_material || e.codigo_almoxarifado) * 21)::int) % 21 = 0
    UNION ALL
    SELECT 'S' WHERE d.dia < 180 AND pg_temp.rnd('i' || e.codigo_material || e.codigo_almoxarifado || d.dia) < 0.34
  ) AS mv(tipo)
 WHERE e.ativo = 1
 ORDER BY 4, 3;

-- Today at the factory: movements for the online accounting demo. Office goods belong to a
-- family without stock account and one entry came without its value, so today's run for
-- company 1 fails with three inconsistencies.
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo,
                                         quantidade, valor_unitario, documento) VALUES
  (1, 1, 401005, current_date + time '00:10', 'E',  6, 305.00, 'NF 91544'),
  (1, 1, 401001, current_date + time '00:20', 'S',  2, NULL,   'REQ 88120'),
  (1, 1, 101001, current_date + time '00:30', 'E', 40, 0,      'NF 91561'),
  (1, 1, 502001, current_date + time '00:40', 'S',  5, NULL,   'REQ 88121');

-- Open and partly received orders, three items an order: every material is on order in its
-- default warehouse, except about one in ten, and some in the other companies' stores.
WITH itens AS (
  SELECT e.codigo_material, e.codigo_almoxarifado, a.codigo_empresa, md.preco, md.consumo,
         row_number() OVER (PARTITION BY a.codigo_empresa ORDER BY e.codigo_material, e.codigo_almoxarifado) - 1 AS n
    FROM talix_mat.estoque e
    JOIN talix_mat.material m ON m.codigo_material = e.codigo_material
    JOIN talix_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
    JOIN material_demo md ON md.codigo_material = e.codigo_material
   WHERE e.ativo = 1
     AND pg_temp.rnd('oc' || e.codigo_material || e.codigo_almoxarifado)
         >= CASE WHEN e.codigo_almoxarifado = m.codigo_almoxarifado THEN 0.1 ELSE 0.3 END
),
ordens AS (
  SELECT DISTINCT codigo_empresa, n / 3 AS ordem FROM itens
),
numeradas AS (
  SELECT codigo_empresa, ordem, 7000 + row_number() OVER (ORDER BY codigo_empresa, ordem) AS numero FROM ordens
),
oc AS (
  INSERT INTO talix_mat.ordem_compra (numero_ordem_compra, codigo_empresa, data_emissao, fornecedor, situacao)
  SELECT numero, codigo_empresa, current_date - (numero % 28)::int - 2,
         (ARRAY['Moinho Paranaense de Trigo Ltda', 'Embalagens Norte Pioneiro Ltda',
                'Rolamentos e Transmissões Sul Ltda', 'Elétrica Industrial Paraná Ltda',
                'Química Limpa Brasil Ltda', 'Papelaria e Informática Central Ltda'])[1 + (numero % 6)::int],
         CASE WHEN numero % 2 = 0 THEN 'A' ELSE 'P' END
    FROM numeradas
  RETURNING numero_ordem_compra, codigo_empresa, situacao
)
INSERT INTO talix_mat.item_ordem_compra (numero_ordem_compra, item, codigo_material, codigo_almoxarifado,
                                         quantidade, quantidade_recebida, valor_unitario)
SELECT nu.numero, 1 + i.n % 3, i.codigo_material, i.codigo_almoxarifado,
       i.consumo * 10,
       CASE WHEN oc.situacao = 'P' THEN i.consumo * 4 ELSE 0 END,
       round(i.preco * 1.01, 2)
  FROM itens i
  JOIN numeradas nu ON nu.codigo_empresa = i.codigo_empresa AND nu.ordem = i.n / 3
  JOIN oc ON oc.numero_ordem_compra = nu.numero;

-- Older orders, received in full or cancelled.
INSERT INTO talix_mat.ordem_compra (numero_ordem_compra, codigo_empresa, data_emissao, fornecedor, situacao)
SELECT 6900 + g, (ARRAY[1, 1, 2, 3, 4, 1, 5])[1 + g % 7], current_date - 30 - g * 6,
       (ARRAY['Moinho Paranaense de Trigo Ltda', 'Embalagens Norte Pioneiro Ltda',
              'Rolamentos e Transmissões Sul Ltda', 'Química Limpa Brasil Ltda'])[1 + g % 4],
       CASE WHEN g % 9 = 0 THEN 'C' ELSE 'E' END
  FROM generate_series(1, 18) g;

INSERT INTO talix_mat.item_ordem_compra (numero_ordem_compra, item, codigo_material, codigo_almoxarifado,
                                         quantidade, quantidade_recebida, valor_unitario)
SELECT o.numero_ordem_compra, it.item, m.codigo_material, m.codigo_almoxarifado, md.consumo * 8,
       CASE o.situacao WHEN 'E' THEN md.consumo * 8 ELSE 0 END, round(md.preco * 0.95, 2)
  FROM talix_mat.ordem_compra o
  CROSS JOIN generate_series(1, 2) AS it(item)
  CROSS JOIN LATERAL (
    SELECT e.codigo_material, e.codigo_almoxarifado
      FROM talix_mat.estoque e
      JOIN talix_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
     WHERE a.codigo_empresa = o.codigo_empresa
     ORDER BY pg_temp.rnd('ant' || o.numero_ordem_compra || it.item || e.codigo_material)
     LIMIT 1
  ) m
  JOIN material_demo md ON md.codigo_material = m.codigo_material
 WHERE o.numero_ordem_compra BETWEEN 6901 AND 6918;
