-- Demo purchase requests in every state, over the last four months, and their attachments.

-- Login that entered a request for an employee: the employee's own, else the nearest superior's.
CREATE FUNCTION pg_temp.usuario_de(p_funcionario numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  WITH RECURSIVE acima (codigo, username, nivel) AS (
    SELECT codigo_superior, username, 0 FROM talix_rh.funcionario WHERE codigo_funcionario = p_funcionario
    UNION ALL
    SELECT f.codigo_superior, f.username, a.nivel + 1
      FROM acima a JOIN talix_rh.funcionario f ON f.codigo_funcionario = a.codigo
     WHERE a.username IS NULL
  )
  SELECT username FROM acima WHERE username IS NOT NULL ORDER BY nivel LIMIT 1
$$;

-- Who decides a material's requests: the confirming user of its group, else the director.
CREATE FUNCTION pg_temp.confirmador(p_material numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT min(gu.usuario) FROM talix_mat.grupo_usuario gu
                     JOIN talix_mat.material m ON m.codigo_familia = gu.codigo_familia
                                              AND m.codigo_grupo = gu.codigo_grupo
                    WHERE m.codigo_material = p_material AND gu.confirma_compra = 1),
                  'RMENDES')
$$;

CREATE TEMP TABLE sol_demo AS SELECT * FROM talix_mat.solicitacao_compra WITH NO DATA;
ALTER TABLE sol_demo ADD COLUMN seq integer, ADD COLUMN cenario text;

-- One request. ESTADO: P waiting, R waiting and redirected to DESTINO, S approved, N rejected,
-- X decision cancelled, PROC in a purchase process, COMPRA bought, BAIXA written off, AUTO
-- approved on entry (material that needs no confirmation).
CREATE FUNCTION pg_temp.adiciona(p_seq integer, p_cenario text, p_dias integer, p_funcionario numeric,
                                 p_empresa numeric, p_material numeric, p_quantidade numeric,
                                 p_estado text, p_destino text DEFAULT NULL, p_autorizante text DEFAULT NULL,
                                 p_tipo integer DEFAULT NULL, p_os numeric DEFAULT NULL,
                                 p_prioridade integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  s        sol_demo%ROWTYPE;
  k        text := 'k' || p_seq;
  v_data   timestamp;
  v_decisao date;
BEGIN
  v_data := least(current_date - p_dias + time '07:30'
                    + make_interval(mins => (pg_temp.rnd(k || 'h') * 560)::int),
                  greatest(localtimestamp(0), current_date - p_dias + time '00:01'));
  v_decisao := least(current_date, v_data::date + (pg_temp.rnd(k || 'dd') * 4)::int);

  s.seq := p_seq;
  s.cenario := p_cenario;
  s.data := v_data;
  s.codigo_empresa := p_empresa;
  s.codigo_funcionario := p_funcionario;
  s.codigo_usuario := pg_temp.usuario_de(p_funcionario);
  s.codigo_material := p_material;
  s.quantidade := p_quantidade;
  s.codigo_unidade_medida := (SELECT codigo_unidade_medida FROM talix_mat.material WHERE codigo_material = p_material);
  s.tipo := coalesce(p_tipo, CASE WHEN p_os IS NOT NULL OR pg_temp.rnd(k || 't') < 0.25 THEN 2 ELSE 1 END);
  s.sequencial_ordem_servico := p_os;
  s.codigo_almoxarifado := CASE WHEN pg_temp.rnd(k || 'a') < 0.3 THEN NULL ELSE
    (SELECT e.codigo_almoxarifado
       FROM talix_mat.estoque e
       JOIN talix_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado
       JOIN talix_mat.material m ON m.codigo_material = e.codigo_material
      WHERE e.codigo_material = p_material AND a.codigo_empresa = p_empresa AND e.ativo = 1
      ORDER BY (e.codigo_almoxarifado = m.codigo_almoxarifado) DESC, e.codigo_almoxarifado
      LIMIT 1) END;
  IF s.tipo = 2 OR pg_temp.rnd(k || 'o') < 0.6 THEN
    s.codigo_objeto_custo_orcamento := (SELECT codigo_objeto_custo FROM talix_ger.objeto_custo
                                         WHERE codigo_empresa = p_empresa
                                         ORDER BY pg_temp.rnd(k || codigo_objeto_custo) LIMIT 1);
    s.codigo_objeto_custo := s.codigo_objeto_custo_orcamento;
  END IF;
  IF pg_temp.rnd(k || 'e') < 0.5 THEN
    s.codigo_empenho := (SELECT codigo_empenho FROM talix_ger.empenho WHERE codigo_empresa = p_empresa
                          ORDER BY pg_temp.rnd(k || codigo_empenho) LIMIT 1);
  END IF;
  s.previsao_entrega := v_data::date + 7 + (pg_temp.rnd(k || 'p') * 23)::int;
  s.prioridade := coalesce(p_prioridade, CASE WHEN pg_temp.rnd(k || 'u') < 0.1 THEN 1 ELSE 0 END);
  s.forma := CASE WHEN pg_temp.rnd(k || 'f') < 0.1 THEN 2 ELSE 1 END;
  s.marca := CASE WHEN pg_temp.rnd(k || 'm') < 0.15
                  THEN (ARRAY['Similar ou superior', 'Conforme amostra aprovada', 'Marca homologada pela qualidade'])
                       [1 + (pg_temp.rnd(k || 'mm') * 3)::int % 3] END;
  s.observacao := CASE WHEN pg_temp.rnd(k || 'ob') < 0.6
                  THEN (ARRAY['Reposição do estoque mínimo.',
                              'Consumo acima do previsto nas últimas semanas.',
                              'Necessário para a programação de produção da próxima semana.',
                              'Entregar no almoxarifado em horário comercial, das 8h às 17h.',
                              'Urgente: linha parada aguardando o material.',
                              'Substituição de itens danificados no transporte.'])
                       [1 + (pg_temp.rnd(k || 'obs') * 6)::int % 6] END;
  s.uso_interno := CASE WHEN pg_temp.rnd(k || 'ui') < 0.2
                   THEN (ARRAY['Compra programada no orçamento anual.',
                               'Cotar com no mínimo três fornecedores.',
                               'Verificar contrato de fornecimento vigente.'])
                        [1 + (pg_temp.rnd(k || 'uis') * 3)::int % 3] END;

  s.aprovado := 'P';
  s.ordem_compra := 0;
  IF p_estado = 'R' THEN
    s.usuario_redirecionamento := p_destino;
    s.data_redirecionamento := v_decisao;
  ELSIF p_estado = 'AUTO' THEN
    s.aprovado := 'S';
    s.autorizante := s.codigo_usuario;
    s.data_aprovacao := v_data::date;
  ELSIF p_estado = 'X' THEN
    s.aprovado := NULL;
  ELSIF p_estado <> 'P' THEN
    s.aprovado := CASE WHEN p_estado = 'N' OR (p_estado = 'BAIXA' AND pg_temp.rnd(k || 'bx') < 0.5)
                       THEN 'N' ELSE 'S' END;
    s.autorizante := coalesce(p_autorizante, pg_temp.confirmador(p_material));
    s.data_aprovacao := v_decisao;
    IF p_estado IN ('PROC', 'COMPRA') THEN
      s.ano_processo := extract(year FROM v_decisao);
      s.numero_processo := 300 + p_seq;
    END IF;
    IF p_estado = 'COMPRA' THEN
      s.ordem_compra := (SELECT numero_ordem_compra FROM talix_mat.ordem_compra
                          ORDER BY codigo_empresa <> p_empresa, pg_temp.rnd(k || numero_ordem_compra) LIMIT 1);
    END IF;
    IF p_estado = 'BAIXA' THEN
      s.data_baixa := least(current_date, v_decisao + 10 + (pg_temp.rnd(k || 'db') * 30)::int);
      s.usuario_baixa := 'JSILVA';
      s.motivo_baixa := 'Material não será mais utilizado.';
    END IF;
  END IF;
  INSERT INTO sol_demo SELECT s.*;
END $$;

-- The cases the demo shows, most of them today. ASOUZA waits on A* (her groups, her team) and
-- on B1-B3, B5 and B6 (redirected to her); B4 is redirected to her in a company she may not use.
SELECT pg_temp.adiciona(1,  'A1', 0, 114, 1, 101001,   20, 'P');
SELECT pg_temp.adiciona(2,  'A2', 0, 112, 2, 202001,   12, 'P');
SELECT pg_temp.adiciona(3,  'A3', 0, 117, 3, 103001,  150, 'P');
SELECT pg_temp.adiciona(4,  'A4', 0, 111, 1, 502001,   30, 'P', p_prioridade => 1);
SELECT pg_temp.adiciona(5,  'A5', 1, 115, 1, 201001, 2000, 'P');
SELECT pg_temp.adiciona(6,  'A6', 2, 113, 3, 103003,   60, 'P');
SELECT pg_temp.adiciona(7,  'A7', 3, 110, 2, 203001,   20, 'P');
SELECT pg_temp.adiciona(8,  'B1', 0, 121, 1, 303003,   24, 'R', 'ASOUZA');
SELECT pg_temp.adiciona(9,  'B2', 0, 123, 1, 301002,    2, 'R', 'ASOUZA', p_tipo => 2, p_os => 5001);
SELECT pg_temp.adiciona(10, 'B3', 4, 122, 1, 501002,   50, 'R', 'ASOUZA');
SELECT pg_temp.adiciona(11, 'B4', 1, 124, 4, 303002,   80, 'R', 'ASOUZA');
SELECT pg_temp.adiciona(30, 'B5', 0, 151, 2, 202003,    4, 'R', 'ASOUZA');
SELECT pg_temp.adiciona(31, 'B6', 2, 122, 3, 501002,   30, 'R', 'ASOUZA');
-- FROCHA: his team in his groups, and requests redirected to him.
SELECT pg_temp.adiciona(12, 'F1', 0, 123, 4, 301003,    6, 'P');
SELECT pg_temp.adiciona(13, 'F2', 0, 122, 5, 303002,  100, 'P');
SELECT pg_temp.adiciona(14, 'F3', 1, 121, 1, 302001,    4, 'P', p_tipo => 2, p_os => 5002);
SELECT pg_temp.adiciona(15, 'F4', 0, 114, 1, 302004,   24, 'R', 'FROCHA');
SELECT pg_temp.adiciona(16, 'F5', 2, 116, 1, 502003,  200, 'R', 'FROCHA');
-- The director confirms computers; CNUNES office material.
SELECT pg_temp.adiciona(17, 'M1', 0, 111, 1, 402001,    2, 'P');
SELECT pg_temp.adiciona(18, 'M2', 1, 121, 4, 402004,    5, 'P');
SELECT pg_temp.adiciona(19, 'C1', 0, 151, 2, 401004,    3, 'P');
-- Waiting in a group nobody above the requester confirms: in no list until redirected.
SELECT pg_temp.adiciona(20, 'X1', 0, 113, 3, 302004,   10, 'P');
-- Decided today, for the history window.
SELECT pg_temp.adiciona(21, 'H1', 0, 113, 3, 103004,   40, 'S', p_autorizante => 'ASOUZA');
SELECT pg_temp.adiciona(22, 'H2', 0, 112, 2, 201002,  300, 'N', p_autorizante => 'ASOUZA');
SELECT pg_temp.adiciona(23, 'H3', 0, 114, 1, 202002,  120, 'S', p_autorizante => 'ASOUZA');
-- Materials that need no confirmation.
SELECT pg_temp.adiciona(24, 'H4', 0, 114, 1, 401001,    2, 'AUTO');
SELECT pg_temp.adiciona(25, 'H5', 5, 115, 1, 501003,   20, 'P');
-- One of each later state.
SELECT pg_temp.adiciona(26, 'PR1', 10, 114, 1, 101002, 400, 'PROC');
SELECT pg_temp.adiciona(27, 'CO1', 40, 111, 1, 102001,  30, 'COMPRA');
SELECT pg_temp.adiciona(28, 'BX1', 35, 112, 2, 201003, 900, 'BAIXA');
SELECT pg_temp.adiciona(29, 'XX1', 8, 113, 3, 103002,  70, 'X');

-- The everyday flow: supply, maintenance, sales and the board, each requesting mostly in
-- its own groups; recent requests mostly wait, older ones have moved on.
DO $$
DECLARE
  v_area        text;
  v_funcionario numeric;
  v_empresa     numeric;
  v_material    numeric;
  v_grupos      int[];
  v_dias        integer;
  v_estado      text;
  v_destino     text;
  r             numeric;
  k             text;
BEGIN
  FOR i IN 1000 .. 1459 LOOP
    k := 'g' || i;
    r := pg_temp.rnd(k || 'area');
    v_area := CASE WHEN r < 0.5 THEN 'SUP' WHEN r < 0.8 THEN 'MAN' WHEN r < 0.9 THEN 'COM' ELSE 'DIR' END;
    v_funcionario := CASE v_area
      WHEN 'SUP' THEN (ARRAY[110, 111, 112, 113, 114, 115, 116, 117, 118])[1 + (pg_temp.rnd(k || 'f') * 9)::int % 9]
      WHEN 'MAN' THEN (ARRAY[120, 121, 122, 123, 124, 125])[1 + (pg_temp.rnd(k || 'f') * 6)::int % 6]
      WHEN 'COM' THEN (ARRAY[150, 151, 152])[1 + (pg_temp.rnd(k || 'f') * 3)::int % 3]
      ELSE (ARRAY[100, 130])[1 + (pg_temp.rnd(k || 'f') * 2)::int % 2] END;
    -- groups as family * 10 + group
    v_grupos := CASE
      WHEN v_area = 'SUP' AND pg_temp.rnd(k || 'g') < 0.85 THEN ARRAY[11, 12, 13, 21, 22, 23, 52]
      WHEN v_area = 'SUP' THEN ARRAY[32, 41, 42, 51]
      WHEN v_area = 'MAN' AND pg_temp.rnd(k || 'g') < 0.85 THEN ARRAY[31, 32, 33, 51, 52]
      WHEN v_area = 'MAN' THEN ARRAY[22, 42]
      ELSE ARRAY[41, 42] END;
    SELECT codigo_material INTO v_material
      FROM talix_mat.material
     WHERE codigo_familia * 10 + codigo_grupo = ANY (v_grupos)
     ORDER BY pg_temp.rnd(k || 'm' || codigo_material)
     LIMIT 1;
    SELECT CASE
             WHEN v_area = 'SUP' AND pg_temp.rnd(k || 'e') < 0.3 THEN 1 + (pg_temp.rnd(k || 'ee') * 3)::int % 3
             WHEN v_area = 'MAN' AND pg_temp.rnd(k || 'e') < 0.45 THEN 1
             WHEN v_area = 'DIR' THEN 1
             ELSE f.codigo_empresa END
      INTO v_empresa
      FROM talix_rh.funcionario f WHERE f.codigo_funcionario = v_funcionario;

    v_dias := floor(120 * power(pg_temp.rnd(k || 'd'), 1.4));
    r := pg_temp.rnd(k || 's');
    v_estado := CASE
      WHEN v_dias <= 6  THEN CASE WHEN r < 0.62 THEN 'P' WHEN r < 0.72 THEN 'R' WHEN r < 0.90 THEN 'S'
                                  WHEN r < 0.96 THEN 'N' ELSE 'X' END
      WHEN v_dias <= 30 THEN CASE WHEN r < 0.22 THEN 'P' WHEN r < 0.27 THEN 'R' WHEN r < 0.65 THEN 'S'
                                  WHEN r < 0.80 THEN 'PROC' WHEN r < 0.92 THEN 'N' WHEN r < 0.96 THEN 'X'
                                  ELSE 'BAIXA' END
      ELSE CASE WHEN r < 0.05 THEN 'P' WHEN r < 0.07 THEN 'R' WHEN r < 0.22 THEN 'S' WHEN r < 0.42 THEN 'PROC'
                WHEN r < 0.77 THEN 'COMPRA' WHEN r < 0.90 THEN 'N' WHEN r < 0.93 THEN 'X' ELSE 'BAIXA' END
    END;
    IF v_estado IN ('P', 'R', 'S') AND EXISTS (
         SELECT 1 FROM talix_mat.material m JOIN talix_mat.identificacao i USING (codigo_identificacao)
          WHERE m.codigo_material = v_material AND i.confirma = 0) THEN
      v_estado := CASE WHEN r < 0.15 THEN 'P' ELSE 'AUTO' END;
    END IF;
    v_destino := CASE v_area
      WHEN 'SUP' THEN CASE WHEN v_empresa = 1 THEN 'FROCHA' ELSE 'RMENDES' END
      WHEN 'MAN' THEN CASE WHEN v_empresa = 1 THEN 'ASOUZA' ELSE 'RMENDES' END
      WHEN 'COM' THEN 'RMENDES'
      ELSE 'ASOUZA' END;

    PERFORM pg_temp.adiciona(i, NULL, v_dias, v_funcionario, v_empresa, v_material,
              (SELECT consumo * (2 + (pg_temp.rnd(k || 'q') * 8)::int) FROM material_demo WHERE codigo_material = v_material),
              v_estado, v_destino,
              p_os => CASE WHEN v_area = 'MAN' AND pg_temp.rnd(k || 'os') < 0.4 THEN
                        (SELECT sequencial_ordem_servico FROM talix_man.ordem_servico
                          WHERE codigo_empresa = v_empresa AND situacao = 'A'
                          ORDER BY pg_temp.rnd(k || sequencial_ordem_servico) LIMIT 1) END);
  END LOOP;
END $$;

-- Numbered per year in the order they were made.
UPDATE sol_demo s
   SET ano_solicitacao = extract(year FROM s.data),
       numero_solicitacao = n.numero
  FROM (SELECT seq, row_number() OVER (PARTITION BY extract(year FROM data) ORDER BY data, seq) AS numero
          FROM sol_demo) n
 WHERE n.seq = s.seq;

INSERT INTO talix_mat.solicitacao_compra (
  ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, codigo_material, quantidade,
  previsao_entrega, aprovado, autorizante, data_aprovacao, usuario_redirecionamento,
  data_redirecionamento, codigo_usuario, codigo_funcionario, codigo_objeto_custo,
  codigo_objeto_custo_orcamento, codigo_empenho, forma, marca, observacao, uso_interno,
  codigo_unidade_medida, prioridade, codigo_almoxarifado, sequencial_ordem_servico,
  ano_processo, numero_processo, ordem_compra, data_baixa, usuario_baixa, motivo_baixa)
SELECT
  ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data, codigo_material, quantidade,
  previsao_entrega, aprovado, autorizante, data_aprovacao, usuario_redirecionamento,
  data_redirecionamento, codigo_usuario, codigo_funcionario, codigo_objeto_custo,
  codigo_objeto_custo_orcamento, codigo_empenho, forma, marca, observacao, uso_interno,
  codigo_unidade_medida, prioridade, codigo_almoxarifado, sequencial_ordem_servico,
  ano_processo, numero_processo, ordem_compra, data_baixa, usuario_baixa, motivo_baixa
  FROM sol_demo
 ORDER BY data, seq;

-- Attachments: a quotation and a photo, a technical sheet, and two files of the same name (one
-- stored with the folders of the workstation it came from).
CREATE TEMP TABLE arquivo_demo (nome text, conteudo bytea);
INSERT INTO arquivo_demo VALUES
  ('pdf', decode(
  '255044462d312e340a312030206f626a0a3c3c202f54797065202f436174616c6f67202f5061676573203220302052203e3e0a656e646f626a0a322030206f62' ||
  '6a0a3c3c202f54797065202f5061676573202f4b696473205b33203020525d202f436f756e742031203e3e0a656e646f626a0a332030206f626a0a3c3c202f54' ||
  '797065202f50616765202f506172656e74203220302052202f4d65646961426f78205b30203020343230203230305d202f436f6e74656e747320342030205220' ||
  '2f5265736f7572636573203c3c202f466f6e74203c3c202f4631203520302052203e3e203e3e203e3e0a656e646f626a0a342030206f626a0a3c3c202f4c656e' ||
  '67746820313034203e3e0a73747265616d0a4254202f46312031342054662034302031303020546420284f7263616d656e746f2032323931202d2054616c6978' ||
  '2053757072696d656e746f732920546a2030202d3232205464202856616c6f7220746f74616c3a20522420312e3438302c30302920546a2045540a656e647374' ||
  '7265616d0a656e646f626a0a352030206f626a0a3c3c202f54797065202f466f6e74202f53756274797065202f5479706531202f42617365466f6e74202f4865' ||
  '6c766574696361203e3e0a656e646f626a0a787265660a3020360a303030303030303030302036353533352066200a3030303030303030303920303030303020' ||
  '6e200a30303030303030303538203030303030206e200a30303030303030313135203030303030206e200a30303030303030323431203030303030206e200a30' ||
  '303030303030333936203030303030206e200a747261696c65720a3c3c202f53697a652036202f526f6f74203120302052203e3e0a7374617274787265660a34' ||
  '36360a2525454f460a'
  , 'hex')),
  ('png', decode(
  '89504e470d0a1a0a0000000d49484452000000100000000c0802000000e485aad6000000414944415478da63f84f226040e34745a5a0217c1a202a56adda0247' ||
  '987a18f0a8c6aa0745035c91061820ebc1a7410309d04603094e22cdd324072b3911470c000003eeb5183b34a06f0000000049454e44ae426082'
  , 'hex')),
  ('txt', convert_to(E'ESPECIFICAÇÃO TÉCNICA - ROLAMENTO 22210 E\n'
                     || E'Aplicação: mancais SNL 511 do forno túnel FT-02.\n'
                     || E'Folga interna C3; gaiola de aço; furo cilíndrico 50 mm.\n'
                     || E'Fornecedores aceitos: somente homologados pela engenharia de manutenção.\n', 'UTF8'));

INSERT INTO talix_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario, data)
SELECT s.ano_solicitacao, s.numero_solicitacao, a.nome_arquivo, a.observacao, f.conteudo, a.enviar,
       s.codigo_usuario, s.data::date
  FROM (VALUES ('A1', 'orcamento_moinho.pdf',     'Orçamento do moinho',                   'pdf', 1),
               ('A1', 'foto_saco_danificado.png', 'Foto do lote recebido com avaria',      'png', 0),
               ('B2', 'especificacao_rolamento.txt', 'Especificação técnica do rolamento', 'txt', 1),
               ('M1', 'orcamento.pdf',            'Orçamento do fornecedor A',             'pdf', 0),
               ('M1', 'C:\Compras\Propostas\orcamento.pdf', 'Orçamento do fornecedor B', 'pdf', 0))
       AS a(cenario, nome_arquivo, observacao, arquivo, enviar)
  JOIN sol_demo s ON s.cenario = a.cenario
  JOIN arquivo_demo f ON f.nome = a.arquivo
 ORDER BY s.seq, a.nome_arquivo;
