-- The trail of a few demo requests, so that the request view's "Histórico" shows each kind of
-- entry: a redirection chain, decisions with their comments, a changed decision and a
-- cancelled one. The requests were loaded already decided, so their trail is written here
-- (by the owner) with times after each request was made, the last entry matching the request.

INSERT INTO talix_mat.solicitacao_compra_decisao
  (ano_solicitacao, numero_solicitacao, acao, aprovado_antes, aprovado_depois,
   redirecionamento_antes, redirecionamento_depois, usuario, momento, comentario, aplicacao)
SELECT s.ano_solicitacao, s.numero_solicitacao, t.acao, t.antes, t.depois, t.red_antes, t.red_depois,
       t.usuario, date_trunc('second', s.data + least(t.depois_de, (localtimestamp(0) - s.data) * t.ordem / 4)),
       t.comentario, 'talix-launcher'
  FROM sol_demo s
  JOIN (VALUES
    -- A1, the flour request of today: sent to the maintenance manager and back
    ('A1', 1, 'redirecionada', 'P', 'P', NULL, 'FROCHA', 'ASOUZA', interval '20 minutes',
     'Fernando, confira se a especificação atende a linha 2.'),
    ('A1', 2, 'alterada', 'P', 'P', 'FROCHA', NULL, 'FROCHA', interval '45 minutes',
     'Especificação conferida com o fornecedor; devolvo para aprovação.'),
    -- B1: passed on twice before it reached Ana Souza
    ('B1', 1, 'redirecionada', 'P', 'P', NULL, 'FROCHA', 'RMENDES', interval '25 minutes',
     'Peça de manutenção: o Fernando conhece o equipamento.'),
    ('B1', 2, 'redirecionada', 'P', 'P', 'FROCHA', 'ASOUZA', 'FROCHA', interval '50 minutes',
     'O grupo deste material é confirmado pelo suprimentos.'),
    -- H1: approved with a reason
    ('H1', 1, 'aprovada', 'P', 'S', NULL, NULL, 'ASOUZA', interval '40 minutes',
     'Reposição do estoque mínimo, consumo dentro do previsto.'),
    -- H2: approved, then changed to not approved
    ('H2', 1, 'aprovada', 'P', 'S', NULL, NULL, 'ASOUZA', interval '30 minutes', NULL),
    ('H2', 2, 'alterada', 'S', 'N', NULL, NULL, 'ASOUZA', interval '55 minutes',
     'Quantidade acima do consumo de três meses; refazer a solicitação com 100 unidades.'),
    -- D1: approved by mistake, cancelled, approved by the director
    ('D1', 1, 'aprovada', 'P', 'S', NULL, NULL, 'ASOUZA', interval '1 hour', NULL),
    ('D1', 2, 'cancelada', 'S', NULL, NULL, NULL, 'ASOUZA', interval '1 hour 10 minutes',
     'Aprovada por engano: aguarda o orçamento da diretoria.'),
    ('D1', 3, 'aprovada', NULL, 'S', NULL, NULL, 'RMENDES', interval '3 hours',
     'Orçamento liberado.'),
    -- XX1: its decision was taken back and it waits for no one
    ('XX1', 1, 'não aprovada', 'P', 'N', NULL, NULL, 'ASOUZA', interval '2 hours',
     'Material fora do padrão de compras.'),
    ('XX1', 2, 'cancelada', 'N', NULL, NULL, NULL, 'RMENDES', interval '1 day',
     'O padrão foi revisto; o solicitante refará o pedido.'))
    AS t(cenario, ordem, acao, antes, depois, red_antes, red_depois, usuario, depois_de, comentario)
    ON t.cenario = s.cenario
 ORDER BY s.seq, t.ordem;
