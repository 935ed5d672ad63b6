-- Purchase requests and their attachments.

CREATE SEQUENCE talix_mat.sq_solicitacao_compra;

-- APROVADO: 'P' waiting, 'S' approved, 'N' not approved, null after a cancelled decision.
-- A request enters a purchase process (ANO_/NUMERO_PROCESSO) and is bought (ORDEM_COMPRA > 0);
-- DATA_BAIXA marks a request written off.
CREATE TABLE talix_mat.solicitacao_compra (
  id_solicitacao_compra         bigint        NOT NULL UNIQUE
                                              DEFAULT nextval('talix_mat.sq_solicitacao_compra'),
  ano_solicitacao               numeric(4),
  numero_solicitacao            numeric(9),
  codigo_empresa                numeric(3)    NOT NULL REFERENCES talix_fis.empresa,
  tipo                          numeric(1)    NOT NULL DEFAULT 1 CHECK (tipo IN (1, 2)),  -- 1 stock, 2 direct use
  data                          timestamp     NOT NULL DEFAULT localtimestamp(0),
  codigo_material               numeric(8)    REFERENCES talix_mat.material,
  quantidade                    numeric(15,4) NOT NULL CHECK (quantidade > 0),
  previsao_entrega              date,
  aprovado                      char(1)       DEFAULT 'P' CHECK (aprovado IN ('P', 'S', 'N')),
  autorizante                   varchar(30),
  data_aprovacao                date,
  usuario_redirecionamento      varchar(30),
  data_redirecionamento         date,
  codigo_usuario                varchar(30),  -- login of who entered the request
  codigo_funcionario            numeric(6)    REFERENCES talix_rh.funcionario,  -- requester
  codigo_objeto_custo           numeric(6)    REFERENCES talix_ger.objeto_custo,
  codigo_objeto_custo_orcamento numeric(6)    REFERENCES talix_ger.objeto_custo,
  codigo_empenho                numeric(8)    REFERENCES talix_ger.empenho,
  forma                         numeric(1),   -- 1 regular purchase, 2 spot purchase
  marca                         varchar(60),
  observacao                    varchar(1024),
  uso_interno                   varchar(250),
  codigo_unidade_medida         varchar(6)    REFERENCES talix_mat.unidade_medida,
  prioridade                    numeric(1)    NOT NULL DEFAULT 0 CHECK (prioridade IN (0, 1)),
  codigo_almoxarifado           numeric(5)    REFERENCES talix_mat.almoxarifado,
  sequencial_ordem_servico      numeric(8)    REFERENCES talix_man.ordem_servico,
  ano_processo                  numeric(4),
  numero_processo               numeric(8),
  ordem_compra                  numeric(8)    NOT NULL DEFAULT 0,
  data_baixa                    date,
  usuario_baixa                 varchar(30),
  motivo_baixa                  varchar(250),
  PRIMARY KEY (ano_solicitacao, numero_solicitacao)
);

-- The approval lists: waiting requests of an employee (and subordinates), waiting requests
-- redirected to a user, decided requests of an employee by request date.
CREATE INDEX solicitacao_compra_pendente ON talix_mat.solicitacao_compra (codigo_funcionario, codigo_empresa)
  WHERE aprovado = 'P' AND usuario_redirecionamento IS NULL;
CREATE INDEX solicitacao_compra_redirecionada ON talix_mat.solicitacao_compra (usuario_redirecionamento, codigo_empresa)
  WHERE aprovado = 'P' AND usuario_redirecionamento IS NOT NULL;
CREATE INDEX solicitacao_compra_funcionario_data ON talix_mat.solicitacao_compra (codigo_funcionario, data);
-- quantity still to be bought for a material
CREATE INDEX solicitacao_compra_a_comprar ON talix_mat.solicitacao_compra (codigo_material, codigo_empresa)
  WHERE aprovado IN ('P', 'S') AND ordem_compra = 0 AND data_baixa IS NULL;

CREATE SEQUENCE talix_mat.sq_solicitacao_compra_anexos;

CREATE TABLE talix_mat.solicitacao_compra_anexos (
  id_solicitacao_compra_anexos numeric(10)  PRIMARY KEY
                                            DEFAULT nextval('talix_mat.sq_solicitacao_compra_anexos'),
  ano_solicitacao              numeric(4)   NOT NULL,
  numero_solicitacao           numeric(9)   NOT NULL,
  nome_arquivo                 varchar(255) NOT NULL,
  observacao                   varchar(250),
  anexo                        bytea,
  enviar_fornecedor            numeric(1)   NOT NULL DEFAULT 0 CHECK (enviar_fornecedor IN (0, 1)),
  usuario                      varchar(30)  DEFAULT session_user,
  data                         date         DEFAULT current_date,
  FOREIGN KEY (ano_solicitacao, numero_solicitacao)
    REFERENCES talix_mat.solicitacao_compra ON DELETE CASCADE
);
CREATE INDEX solicitacao_compra_anexos_solicitacao
  ON talix_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao);

-- Requests with the names of their material, unit, family, group, service order and
-- requester, and the request's stage as the request list shows it.
CREATE VIEW talix_mat.v_solicitacao_compra_aberto AS
SELECT s.*,
       m.nome       AS material,
       u.descricao  AS unidade_medida,
       f.nome       AS familia,
       g.nome       AS grupo,
       os.descricao AS descricao_ordem_servico,
       fu.nome      AS solicitante,
       CASE WHEN s.ordem_compra > 0 THEN 'Comprada'
            WHEN coalesce(s.numero_processo, 0) <> 0 THEN 'Em compra'
            WHEN s.aprovado = 'S' THEN 'Aprovada'
            WHEN s.aprovado = 'N' THEN 'Não aprovada'
            WHEN s.aprovado = 'P' THEN 'Aguardando'
            ELSE 'Sem decisão'
       END          AS situacao
  FROM talix_mat.solicitacao_compra s
  LEFT JOIN talix_mat.material m        ON m.codigo_material = s.codigo_material
  LEFT JOIN talix_mat.unidade_medida u  ON u.codigo_unidade_medida = s.codigo_unidade_medida
  LEFT JOIN talix_mat.familia f         ON f.codigo_familia = m.codigo_familia
  LEFT JOIN talix_mat.grupo g           ON g.codigo_familia = m.codigo_familia
                                       AND g.codigo_grupo = m.codigo_grupo
  LEFT JOIN talix_man.ordem_servico os  ON os.sequencial_ordem_servico = s.sequencial_ordem_servico
  LEFT JOIN talix_rh.funcionario fu     ON fu.codigo_funcionario = s.codigo_funcionario;
