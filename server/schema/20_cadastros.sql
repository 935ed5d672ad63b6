-- Employees, cost objects, commitments, service orders and the material catalogue.

CREATE TABLE talix_rh.funcionario (
  codigo_funcionario           numeric(6)   PRIMARY KEY,
  nome                         varchar(100) NOT NULL,
  username                     varchar(30)  UNIQUE,   -- login role of the employee, if any
  codigo_empresa               numeric(3)   NOT NULL REFERENCES talix_fis.empresa,
  codigo_superior              numeric(6)   REFERENCES talix_rh.funcionario
                                            CHECK (codigo_superior <> codigo_funcionario),
  cargo                        varchar(60),
  ativo                        numeric(1)   NOT NULL DEFAULT 1,
  permite_cliente_dev_romaneio numeric(1)   NOT NULL DEFAULT 0
);
CREATE INDEX funcionario_username_upper ON talix_rh.funcionario (upper(username));
CREATE INDEX funcionario_superior ON talix_rh.funcionario (codigo_superior);

-- Every employee below another one, at any depth.
CREATE TABLE talix_rh.funcionario_subordinado (
  codigo_funcionario numeric(6) REFERENCES talix_rh.funcionario ON DELETE CASCADE,
  codigo_subordinado numeric(6) REFERENCES talix_rh.funcionario ON DELETE CASCADE,
  PRIMARY KEY (codigo_funcionario, codigo_subordinado)
);

CREATE FUNCTION talix_rh.atualiza_subordinados() RETURNS void
LANGUAGE sql AS $$
  DELETE FROM talix_rh.funcionario_subordinado;
  INSERT INTO talix_rh.funcionario_subordinado (codigo_funcionario, codigo_subordinado)
  WITH RECURSIVE abaixo (chefe, subordinado) AS (
    SELECT f.codigo_superior, f.codigo_funcionario
      FROM talix_rh.funcionario f
     WHERE f.codigo_superior IS NOT NULL
    UNION  -- not ALL: a loop in the hierarchy must not recurse forever
    SELECT a.chefe, f.codigo_funcionario
      FROM abaixo a
      JOIN talix_rh.funcionario f ON f.codigo_superior = a.subordinado
  )
  SELECT chefe, subordinado FROM abaixo WHERE chefe <> subordinado;
$$;

CREATE FUNCTION talix_rh.trg_atualiza_subordinados() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM talix_rh.atualiza_subordinados();
  RETURN NULL;
END $$;

CREATE TRIGGER atualiza_subordinados
  AFTER INSERT OR DELETE OR UPDATE OF codigo_superior ON talix_rh.funcionario
  FOR EACH STATEMENT EXECUTE FUNCTION talix_rh.trg_atualiza_subordinados();

CREATE TABLE talix_ger.objeto_custo (
  codigo_objeto_custo numeric(6)   PRIMARY KEY,
  descricao           varchar(100) NOT NULL,
  codigo_empresa      numeric(3)   REFERENCES talix_fis.empresa,
  ativo               numeric(1)   NOT NULL DEFAULT 1
);

CREATE TABLE talix_ger.empenho (
  codigo_empenho numeric(8)    PRIMARY KEY,
  descricao      varchar(100)  NOT NULL,
  codigo_empresa numeric(3)    REFERENCES talix_fis.empresa,
  ano            numeric(4),
  valor          numeric(15,2)
);

CREATE TABLE talix_man.ordem_servico (
  sequencial_ordem_servico numeric(8)   PRIMARY KEY,
  codigo_empresa           numeric(3)   NOT NULL REFERENCES talix_fis.empresa,
  numero_ordem_servico     numeric(8)   NOT NULL,
  descricao                varchar(200) NOT NULL,
  equipamento              varchar(100),
  data_abertura            date         NOT NULL,
  data_encerramento        date,
  situacao                 char(1)      NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'E'))
);

CREATE TABLE talix_mat.unidade_medida (
  codigo_unidade_medida varchar(6)  PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);

CREATE TABLE talix_mat.familia (
  codigo_familia numeric(4)  PRIMARY KEY,
  nome           varchar(60) NOT NULL,
  conta_contabil varchar(20)   -- stock account that the online accounting posts to
);

CREATE TABLE talix_mat.grupo (
  codigo_familia numeric(4)  REFERENCES talix_mat.familia,
  codigo_grupo   numeric(4),
  nome           varchar(60) NOT NULL,
  PRIMARY KEY (codigo_familia, codigo_grupo)
);

-- COMPRA: the material is bought; CONFIRMA: its purchase requests need an approver.
CREATE TABLE talix_mat.identificacao (
  codigo_identificacao numeric(3)  PRIMARY KEY,
  descricao            varchar(60) NOT NULL,
  compra               numeric(1)  NOT NULL,
  confirma             numeric(1)  NOT NULL
);

CREATE TABLE talix_mat.almoxarifado (
  codigo_almoxarifado numeric(5)  PRIMARY KEY,
  nome                varchar(60) NOT NULL,
  codigo_empresa      numeric(3)  NOT NULL REFERENCES talix_fis.empresa,
  ativo               numeric(1)  NOT NULL DEFAULT 1,
  UNIQUE (codigo_almoxarifado, codigo_empresa)
);

CREATE VIEW talix_mat.v_almoxarifado AS
SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa, e.razao_social AS empresa, a.ativo
  FROM talix_mat.almoxarifado a
  JOIN talix_fis.empresa e ON e.codigo_empresa = a.codigo_empresa;

CREATE TABLE talix_mat.material (
  codigo_material       numeric(8)    PRIMARY KEY,
  nome                  varchar(400)  NOT NULL,
  codigo_familia        numeric(4)    NOT NULL,
  codigo_grupo          numeric(4)    NOT NULL,
  codigo_identificacao  numeric(3)    NOT NULL REFERENCES talix_mat.identificacao,
  codigo_unidade_medida varchar(6)    NOT NULL REFERENCES talix_mat.unidade_medida,
  codigo_almoxarifado   numeric(5)    REFERENCES talix_mat.almoxarifado,  -- default warehouse
  estoque_minimo        numeric(15,4),
  estoque_maximo        numeric(15,4),
  ativo                 numeric(1)    NOT NULL DEFAULT 1,
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES talix_mat.grupo
);
CREATE INDEX material_grupo ON talix_mat.material (codigo_familia, codigo_grupo);

-- Stock settings of a material in a warehouse.
CREATE TABLE talix_mat.estoque (
  codigo_material     numeric(8)    REFERENCES talix_mat.material,
  codigo_almoxarifado numeric(5)    REFERENCES talix_mat.almoxarifado,
  estoque_minimo      numeric(15,4),
  estoque_maximo      numeric(15,4),
  ativo               numeric(1)    NOT NULL DEFAULT 1,
  PRIMARY KEY (codigo_material, codigo_almoxarifado)
);

-- Users who confirm the purchase requests of a material group.
CREATE TABLE talix_mat.grupo_usuario (
  codigo_familia  numeric(4),
  codigo_grupo    numeric(4),
  usuario         varchar(30),
  confirma_compra numeric(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_familia, codigo_grupo, usuario),
  FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES talix_mat.grupo
);
CREATE INDEX grupo_usuario_usuario ON talix_mat.grupo_usuario (usuario);

-- TIPO: 'B' blocked, 'D' released.
CREATE TABLE talix_mat.historico_bloqueio_material (
  id_historico    bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
  codigo_material numeric(8)   NOT NULL REFERENCES talix_mat.material,
  data            timestamp    NOT NULL,
  tipo            char(1)      NOT NULL CHECK (tipo IN ('B', 'D')),
  usuario         varchar(30),
  motivo          varchar(250)
);
CREATE INDEX historico_bloqueio_material_data ON talix_mat.historico_bloqueio_material (codigo_material, data);
