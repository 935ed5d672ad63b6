-- Decisions for the approval history: requests of Ana Souza's team in her groups, decided
-- today and on earlier days, approved and not approved, by her and by the director above her,
-- and one that a buyer has already put into a purchase process (the history leaves it out).
-- Made with the request builder of the requests file; numbered after the requests already in.

SELECT pg_temp.adiciona(2001, 'D1',  0, 111, 1, 101003,  80, 'S',    p_autorizante => 'RMENDES');
SELECT pg_temp.adiciona(2002, 'D2',  0, 116, 1, 201004, 500, 'N',    p_autorizante => 'ASOUZA');
SELECT pg_temp.adiciona(2003, 'D3',  0, 118, 2, 202004,   4, 'N',    p_autorizante => 'RMENDES');
SELECT pg_temp.adiciona(2004, 'D4',  1, 114, 1, 102002, 150, 'S',    p_autorizante => 'ASOUZA');
SELECT pg_temp.adiciona(2005, 'D5',  2, 117, 3, 103005,   3, 'N',    p_autorizante => 'ASOUZA');
SELECT pg_temp.adiciona(2006, 'D6',  3, 112, 2, 201002, 200, 'S',    p_autorizante => 'RMENDES');
SELECT pg_temp.adiciona(2007, 'D7',  6, 115, 1, 502001,  10, 'S',    p_autorizante => 'ASOUZA');
SELECT pg_temp.adiciona(2008, 'D8', 12, 113, 3, 103001,  90, 'N',    p_autorizante => 'RMENDES');
SELECT pg_temp.adiciona(2009, 'D9',  0, 111, 1, 101001,  40, 'PROC', p_autorizante => 'ASOUZA');

UPDATE sol_demo s
   SET ano_solicitacao = extract(year FROM s.data),
       numero_solicitacao = n.numero
  FROM (SELECT d.seq,
               coalesce((SELECT max(sc.numero_solicitacao) FROM talix_mat.solicitacao_compra sc
                          WHERE sc.ano_solicitacao = extract(year FROM d.data)), 0)
                 + row_number() OVER (PARTITION BY extract(year FROM d.data) ORDER BY d.data, d.seq) AS numero
          FROM sol_demo d
         WHERE d.seq BETWEEN 2001 AND 2009) n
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
 WHERE seq BETWEEN 2001 AND 2009
 ORDER BY data, seq;
