-- Stock, cost and purchasing figures of a material, computed from the movements, the requests
-- and the purchase orders.

-- Weighted average unit cost of the purchase entries up to the moment given.
-- Null when the material had no entry in the company: there is no cost to show, and 0 would
-- read as a free material.
CREATE FUNCTION talix_mat.custo_medio(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(sum(me.quantidade * me.valor_unitario) / nullif(sum(me.quantidade), 0), 4)
    FROM talix_mat.movimento_estoque me
   WHERE me.codigo_material = p_material
     AND me.codigo_empresa = p_empresa
     AND me.tipo = 'E'
     AND me.data <= p_data
$$;

-- Quantity issued from the first to the last day of the period, both whole days.
CREATE FUNCTION talix_mat.saidas(p_material numeric, p_de timestamp, p_ate timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(me.quantidade), 0)
    FROM talix_mat.movimento_estoque me
   WHERE me.codigo_material = p_material
     AND me.codigo_empresa = p_empresa
     AND me.tipo = 'S'
     AND me.data >= p_de::date
     AND me.data < p_ate::date + 1
$$;

-- Quantity on hand in the warehouse at the moment given.
CREATE FUNCTION talix_mat.estoque_atual_almoxarifado(p_material numeric, p_almoxarifado numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(CASE me.tipo WHEN 'E' THEN me.quantidade ELSE -me.quantidade END), 0)
    FROM talix_mat.movimento_estoque me
   WHERE me.codigo_material = p_material
     AND me.codigo_almoxarifado = p_almoxarifado
     AND me.data <= p_data
$$;

-- Average monthly issues of the three whole months before the month of the date.
CREATE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(talix_mat.saidas(p_material,
                                date_trunc('month', p_data) - interval '3 months',
                                date_trunc('month', p_data) - interval '1 day',
                                p_empresa) / 3, 4)
$$;

-- Quantity of the other requests of the material for the warehouse and company, made up to the
-- date, that still wait for a purchase: waiting or approved, not bought, not written off.
-- A request without warehouse is for the material's default warehouse.
CREATE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
  p_material numeric, p_almoxarifado numeric, p_empresa numeric, p_data timestamp,
  p_ano numeric, p_numero numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(s.quantidade), 0)
    FROM talix_mat.solicitacao_compra s
    JOIN talix_mat.material m ON m.codigo_material = s.codigo_material
   WHERE s.codigo_material = p_material
     AND s.codigo_empresa = p_empresa
     AND coalesce(s.codigo_almoxarifado, m.codigo_almoxarifado) IS NOT DISTINCT FROM p_almoxarifado
     AND s.aprovado IN ('P', 'S')
     AND s.ordem_compra = 0
     AND s.data_baixa IS NULL
     AND s.data < p_data::date + 1
     AND (s.ano_solicitacao, s.numero_solicitacao) IS DISTINCT FROM (p_ano, p_numero)
$$;

-- Unit price of the latest purchase entry on or before the date.
CREATE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_material numeric, p_data timestamp, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT me.valor_unitario
    FROM talix_mat.movimento_estoque me
   WHERE me.codigo_material = p_material
     AND me.codigo_empresa = p_empresa
     AND me.tipo = 'E'
     AND me.data < p_data::date + 1
   ORDER BY me.data DESC, me.id_movimento DESC
   LIMIT 1
$$;

-- Quantity ordered on open or partly received purchase orders and not received yet.
CREATE FUNCTION pkg_ordem_compra.quantidade_pendente(p_material numeric, p_empresa numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(greatest(i.quantidade - i.quantidade_recebida, 0)), 0)
    FROM talix_mat.item_ordem_compra i
    JOIN talix_mat.ordem_compra o ON o.numero_ordem_compra = i.numero_ordem_compra
   WHERE i.codigo_material = p_material
     AND o.codigo_empresa = p_empresa
     AND o.situacao IN ('A', 'P')
$$;

-- Double precision twins (see pkg_talix.set_empresa).
CREATE FUNCTION talix_mat.custo_medio(p_material float8, p_data timestamp, p_empresa float8)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT talix_mat.custo_medio(p_material::numeric, p_data, p_empresa::numeric) $$;

CREATE FUNCTION talix_mat.saidas(p_material float8, p_de timestamp, p_ate timestamp, p_empresa float8)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT talix_mat.saidas(p_material::numeric, p_de, p_ate, p_empresa::numeric) $$;

CREATE FUNCTION talix_mat.estoque_atual_almoxarifado(p_material float8, p_almoxarifado float8, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT talix_mat.estoque_atual_almoxarifado(p_material::numeric, p_almoxarifado::numeric, p_data) $$;

CREATE FUNCTION pkg_solicitacao_compra.consumo_medio_trimestre(p_material float8, p_data timestamp, p_empresa float8)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT pkg_solicitacao_compra.consumo_medio_trimestre(p_material::numeric, p_data, p_empresa::numeric) $$;

CREATE FUNCTION pkg_solicitacao_compra.quantidade_solicitacao(
  p_material float8, p_almoxarifado float8, p_empresa float8, p_data timestamp,
  p_ano float8, p_numero float8)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT pkg_solicitacao_compra.quantidade_solicitacao(p_material::numeric, p_almoxarifado::numeric,
           p_empresa::numeric, p_data, p_ano::numeric, p_numero::numeric) $$;

CREATE FUNCTION pkg_solicitacao_compra.valor_ultima_compra(p_material float8, p_data timestamp, p_empresa float8)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT pkg_solicitacao_compra.valor_ultima_compra(p_material::numeric, p_data, p_empresa::numeric) $$;

CREATE FUNCTION pkg_ordem_compra.quantidade_pendente(p_material float8, p_empresa float8)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT pkg_ordem_compra.quantidade_pendente(p_material::numeric, p_empresa::numeric) $$;
