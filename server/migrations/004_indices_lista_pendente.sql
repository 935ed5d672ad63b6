-- The pending list finds an approver's waiting requests through their requesters (and the
-- ones redirected to the approver) and reads every column it shows from these indexes alone,
-- so its cost follows the approver's queue, not the size of the requests table. Both are
-- partial: they hold only waiting requests, which a decision takes out again, so they stay
-- small and writes of decided or bought requests never touch them. They add entries only;
-- no row, column or function changes.
CREATE INDEX IF NOT EXISTS solicitacao_compra_pendente_lista
  ON talix_mat.solicitacao_compra (codigo_funcionario, codigo_empresa)
  INCLUDE (ano_solicitacao, numero_solicitacao, quantidade, codigo_material, codigo_almoxarifado, data,
           data_redirecionamento, aprovado, usuario_redirecionamento)
  WHERE aprovado = 'P' AND usuario_redirecionamento IS NULL;

CREATE INDEX IF NOT EXISTS solicitacao_compra_redirecionada_lista
  ON talix_mat.solicitacao_compra (usuario_redirecionamento, codigo_empresa)
  INCLUDE (ano_solicitacao, numero_solicitacao, quantidade, codigo_material, codigo_almoxarifado, data,
           data_redirecionamento, codigo_usuario, aprovado)
  WHERE aprovado = 'P' AND usuario_redirecionamento IS NOT NULL;
