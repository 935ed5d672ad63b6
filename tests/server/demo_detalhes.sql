-- The demo data gives the request view ("Detalhes") something to show: attachments of every
-- kind, requests with and without warehouse, figures that are not all zero.
CREATE FUNCTION teste.tipos_anexo(p_material numeric, p_quantidade numeric) RETURNS text[]
LANGUAGE sql STABLE AS $$
  SELECT array_agg(tipo ORDER BY tipo)
    FROM (SELECT DISTINCT CASE
                   WHEN substr(a.anexo, 1, 5) = '%PDF-'::bytea THEN 'pdf'
                   WHEN substr(a.anexo, 1, 8) = '\x89504e470d0a1a0a'::bytea THEN 'png'
                   ELSE 'txt' END AS tipo
            FROM talix_mat.solicitacao_compra s
            JOIN talix_mat.solicitacao_compra_anexos a USING (ano_solicitacao, numero_solicitacao)
           WHERE s.codigo_material = p_material AND s.quantidade = p_quantidade AND s.aprovado = 'P') t
$$;

DO $$
BEGIN
  -- Ana Souza's flour request of today: no warehouse, a PDF, a photo and a text file
  PERFORM teste.confere('anexos da farinha', teste.tipos_anexo(101001, 20), ARRAY['pdf', 'png', 'txt']);
  PERFORM teste.confere('farinha sem almoxarifado',
    (SELECT codigo_almoxarifado FROM talix_mat.solicitacao_compra
      WHERE codigo_material = 101001 AND quantidade = 20 AND aprovado = 'P'), NULL::numeric);
  -- the respirator request names its warehouse and carries a photo
  PERFORM teste.confere('anexos do respirador', teste.tipos_anexo(502090, 120), ARRAY['png']);
  PERFORM teste.confere('respirador com almoxarifado',
    (SELECT codigo_almoxarifado IS NOT NULL FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = 9001), true);

  -- the flour's figures in its default warehouse and company
  PERFORM teste.confere('estoque da farinha',
    (SELECT talix_mat.estoque_atual_almoxarifado(m.codigo_material, m.codigo_almoxarifado, localtimestamp(0)) > 0
       FROM talix_mat.material m WHERE m.codigo_material = 101001), true);
  PERFORM teste.confere('consumo da farinha',
    (SELECT talix_mat.saidas(m.codigo_material, date_trunc('month', localtimestamp) - interval '1 month',
                             localtimestamp(0), a.codigo_empresa) > 0
       FROM talix_mat.material m JOIN talix_mat.almoxarifado a USING (codigo_almoxarifado)
      WHERE m.codigo_material = 101001), true);
  PERFORM teste.confere('estoque ativo da farinha no almoxarifado padrão',
    (SELECT count(*) FROM talix_mat.estoque e JOIN talix_mat.material m USING (codigo_material)
      WHERE m.codigo_material = 101001 AND e.codigo_almoxarifado = m.codigo_almoxarifado AND e.ativo = 1), 1::bigint);

  -- the switches of the view
  PERFORM teste.confere('configuração',
    (SELECT (data_solicitacao_compra, utiliza_replicacao_dados, plano_contas_unificado)::text FROM talix.config_talix),
    '(1,0,0)');
END $$;
