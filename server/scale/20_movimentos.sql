-- Six months of movements of the scale materials in their default warehouses: an entry about
-- every 30 days, an issue about every 7 (some 620,000 rows).
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo,
                                         quantidade, valor_unitario, documento)
SELECT a.codigo_empresa, m.codigo_almoxarifado, m.codigo_material,
       current_date - d + time '08:00' + make_interval(mins => (m.codigo_material % 480)::int),
       CASE WHEN (d + m.codigo_material) % 30 = 0 THEN 'E' ELSE 'S' END,
       CASE WHEN (d + m.codigo_material) % 30 = 0 THEN 40 + m.codigo_material % 60
            ELSE 1 + (m.codigo_material + d) % 9 END,
       CASE WHEN (d + m.codigo_material) % 30 = 0
            THEN round(5 + (m.codigo_material % 500) * 0.37 + (180 - d) * 0.01, 2) END,
       CASE WHEN (d + m.codigo_material) % 30 = 0 THEN 'NF ' ELSE 'REQ ' END || (m.codigo_material % 100000 + d)
  FROM talix_mat.material m
  JOIN talix_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
  CROSS JOIN generate_series(1, 180) d
 WHERE m.codigo_material >= 10000000
   AND ((d + m.codigo_material) % 30 = 0 OR (d + m.codigo_material) % 7 = 0);

SELECT pg_temp.passo('solicitações');
