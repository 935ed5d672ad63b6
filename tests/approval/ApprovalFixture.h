#pragma once

// What the approval tests share: a small company with approvers, requesters, materials and
// requests, and the module's connection set up as the host leaves it. The test support
// (Modals, ErrorLog) comes with it.

#include "data/DataModule_Library.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"

#include <QApplication>
#include <QTest>

namespace talix::test {

// Companies 1 and 2 are permitted to the approvers, 3 to nobody. The employees form
// APROVADOR > APROVADOR2 > SOLICITANTE and CHEFE > OUTRO. Group (1,1) is confirmed by both
// approvers, group (1,2) by CHEFE (OUTRO's row does not confirm). Material 101 is of group
// (1,1), 102 of (1,2), 103 of (1,1) but its identification needs no confirmation.
// Requests 2025/1 (company 1, SOLICITANTE's) and 2025/2 (company 2, APROVADOR's own) wait in
// APROVADOR's groups; 2025/11 (OUTRO's, group (1,2)) was redirected to APROVADOR.
inline const QString kApprovalFixture = QStringLiteral(R"(
INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES
  (1, 'Alfa Comércio Ltda'), (2, 'Beta Indústria S.A.'), (3, 'Gama Serviços Ltda');
INSERT INTO talix.usuario_empresa (usuario, codigo_empresa) VALUES
  ('APROVADOR', 1), ('APROVADOR', 2), ('APROVADOR2', 1), ('APROVADOR2', 2), ('CHEFE', 1), ('OUTRO', 1);
INSERT INTO talix.usuario_configuracao (usuario, codigo_empresa_padrao) VALUES ('APROVADOR', 1), ('APROVADOR2', 1);
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, codigo_superior,
                                  permite_cliente_dev_romaneio) VALUES
  (10, 'Ana Aprovadora', 'APROVADOR', 1, NULL, 1),
  (11, 'Bruno Aprovador', 'APROVADOR2', 1, 10, 0),
  (12, 'Sara Solicitante', 'SOLICITANTE', 1, 11, 0),
  (20, 'Carlos Chefe', 'CHEFE', 1, NULL, 0),
  (21, 'Otto Outro', 'OUTRO', 1, 20, 0);
INSERT INTO talix_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade'), ('PC', 'Peça');
INSERT INTO talix_mat.familia (codigo_familia, nome) VALUES (1, 'Manutenção');
INSERT INTO talix_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 1, 'Fixação'), (1, 2, 'Elétrica');
INSERT INTO talix_mat.identificacao (codigo_identificacao, descricao, compra, confirma) VALUES
  (1, 'Compra com confirmação', 1, 1), (2, 'Compra direta', 1, 0);
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao,
                                codigo_unidade_medida) VALUES
  (101, 'Parafuso sextavado', 1, 1, 1, 'UN'), (102, 'Disjuntor bipolar', 1, 2, 1, 'PC'),
  (103, 'Arruela lisa', 1, 1, 2, 'UN');
INSERT INTO talix_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra) VALUES
  (1, 1, 'APROVADOR', 1), (1, 1, 'APROVADOR2', 1), (1, 2, 'CHEFE', 1), (1, 2, 'OUTRO', 0);
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, aprovado, codigo_funcionario, codigo_usuario,
                                          usuario_redirecionamento) VALUES
  (2025, 1, 1, 101, 1234.5, 'P', 12, 'SOLICITANTE', NULL),
  (2025, 2, 2, 101, 3, 'P', 10, 'APROVADOR', NULL),
  (2025, 11, 1, 102, 7, 'P', 21, 'OUTRO', 'APROVADOR');
)");

// Decided requests besides the fixture's waiting ones, all of today unless told: 21 approved
// by APROVADOR2 (SOLICITANTE's, company 1), 22 rejected (APROVADOR's own, company 2), 25
// rejected (APROVADOR2's, company 1), 23 approved ten days ago, 24 approved but already in a
// purchase process.
inline const QString kDecidedFixture = QStringLiteral(R"(
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, aprovado, autorizante, data_aprovacao, codigo_funcionario,
                                          codigo_usuario, data, ano_processo, numero_processo) VALUES
  (2025, 21, 1, 101, 8, 'S', 'APROVADOR2', current_date - 1, 12, 'SOLICITANTE', localtimestamp(0), NULL, NULL),
  (2025, 22, 2, 101, 2, 'N', 'APROVADOR', current_date, 10, 'APROVADOR', localtimestamp(0), NULL, NULL),
  (2025, 25, 1, 101, 5, 'N', 'APROVADOR', current_date, 11, 'APROVADOR2', localtimestamp(0), NULL, NULL),
  (2025, 23, 1, 101, 1, 'S', 'APROVADOR', current_date - 9, 12, 'SOLICITANTE', current_date - 10 + time '09:00', NULL, NULL),
  (2025, 24, 1, 101, 3, 'S', 'APROVADOR', current_date, 12, 'SOLICITANTE', localtimestamp(0), 2025, 600);
)");

// The module's "Data_Base" as the host leaves it after the session hand-over: the host's
// connection adopted and its parameters (never a password) in the list.
inline void useHostConnection(db::Database &database, TestDatabase &server, db::Database &host,
                              const QString &user)
{
    database.close();
    QStringList params = server.paramList(user, QString());
    params.removeIf(
        [](const QString &line) { return line.startsWith(QStringLiteral("PASSWORD")); });
    database.setParams(params);
    database.adopt(host.handle());
}

} // namespace talix::test
