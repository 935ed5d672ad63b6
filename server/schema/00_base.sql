-- Schemas of the ERP and of its packages, and the application role.
-- Roles are cluster-wide: the role may exist already (another database of the cluster).
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talix_user') THEN
    CREATE ROLE talix_user NOLOGIN;
  END IF;
END $$;

CREATE SCHEMA talix;
CREATE SCHEMA talix_fis;
CREATE SCHEMA talix_mat;
CREATE SCHEMA talix_ger;
CREATE SCHEMA talix_rh;
CREATE SCHEMA talix_man;

-- Packages become schemas of their own.
CREATE SCHEMA pkg_talix;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;
CREATE SCHEMA pkg_solicitacao_compra;
CREATE SCHEMA pkg_ordem_compra;
