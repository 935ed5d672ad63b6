/*
 * Supplies the request tests with one block of SQL and a step that puts the module's Database1 on
 * the host's connection. The SQL has fixed codes and runs once on a database holding the schema,
 * before a window opens its queries. Rows come parents first: companies, warehouses and materials,
 * then stock, movements, orders, requests and attachments. Movements are dated from the first of
 * the current month, so the monthly figures hold on whatever day the tests run. Stock is entries
 * (E) less issues (S): 40 - 4 + 10 - 6 - 9 = 31 in warehouse 10, 8 - 1 = 7 in warehouse 11.
 */
#pragma once

// What the request tests share: a company with warehouses, materials, stock movements dated
// around the current month, purchase orders and requests whose figures were worked out by
// hand; the module's connection set up as the host leaves it.

#include "data/DataModule_Library.h"
#include "dbaccess/Database.h"
#include "tests/support/ModuleFixture.h"

namespace talix::test {

// Material 100 (default warehouse 10, company 1): stock 31 in warehouse 10 (min 5, max 50) and
// 7 in warehouse 11 (min 2, max 20); issues in company 1 of 9 this month, 7 last month, 4 the
// month before (quarterly average 11/3); last purchase price 3.00; 20 still to come on open
// orders. Requests 2025/1 (warehouse 10), 2025/2 (no warehouse) and 2025/3 (warehouse 11) of
// material 100 wait; 2025/4 was approved; 2025/5 was bought; 2025/6 has no material; 2025/7
// is of material 300, whose stock row is inactive; 2025/9 of material 400, whose stock row has
// no minimum or maximum; 2025/8 belongs to company 2. Request 2025/1 has three attachments.
inline const QString kRequestsFixture = QStringLiteral(R"(
INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES
  (1, 'Alfa Comércio Ltda'), (2, 'Beta Indústria S.A.');
INSERT INTO talix.usuario_empresa (usuario, codigo_empresa) VALUES ('APROVADOR', 1), ('APROVADOR', 2);
INSERT INTO talix.usuario_configuracao (usuario, codigo_empresa_padrao) VALUES ('APROVADOR', 1);
INSERT INTO talix.config_talix (data_solicitacao_compra, utiliza_replicacao_dados, plano_contas_unificado)
VALUES (1, 0, 0);
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa) VALUES
  (12, 'Sara Solicitante', 'SOLICITANTE', 1);
INSERT INTO talix_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_empresa) VALUES (7, 'Manutenção predial', 1);
INSERT INTO talix_ger.empenho (codigo_empenho, descricao, codigo_empresa) VALUES (88, 'Empenho de manutenção', 1);
INSERT INTO talix_man.ordem_servico (sequencial_ordem_servico, codigo_empresa, numero_ordem_servico, descricao,
                                     data_abertura) VALUES (5001, 1, 17, 'Troca do rolamento do forno', current_date);
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (10, 'Central', 1), (11, 'Manutenção', 1), (20, 'Filial', 2);
INSERT INTO talix_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('UN', 'Unidade');
INSERT INTO talix_mat.familia (codigo_familia, nome) VALUES (1, 'Manutenção');
INSERT INTO talix_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 1, 'Fixação');
INSERT INTO talix_mat.identificacao (codigo_identificacao, descricao, compra, confirma) VALUES (1, 'Compra', 1, 1);
INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao,
                                codigo_unidade_medida, codigo_almoxarifado, estoque_minimo, estoque_maximo) VALUES
  (100, 'Parafuso sextavado', 1, 1, 1, 'UN', 10, 1, 99),
  (300, 'Material sem estoque ativo', 1, 1, 1, 'UN', 10, 1, 99),
  (400, 'Material sem mínimo', 1, 1, 1, 'UN', 10, NULL, NULL);
INSERT INTO talix_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo, ativo) VALUES
  (100, 10, 5, 50, 1), (100, 11, 2, 20, 1), (300, 10, 3, 30, 0), (400, 10, NULL, NULL, 1);
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo,
                                         quantidade, valor_unitario)
SELECT e, a, 100, date_trunc('month', localtimestamp) + d, t, q, v
  FROM (VALUES (1, 10, interval '-3 months 4 days', 'E', 40, 2.50),
               (1, 10, interval '-2 months 3 days', 'S',  4, NULL),
               (1, 11, interval '-2 months 5 days', 'E',  8, 4.00),
               (1, 10, interval '-1 months 1 day',  'E', 10, 3.00),
               (1, 10, interval '-1 months 2 days', 'S',  6, NULL),
               (1, 11, interval '-1 months 6 days', 'S',  1, NULL),
               (1, 10, interval '0',                'S',  9, NULL),
               (2, 20, interval '-1 months',        'E',  5, 99.00)) AS m(e, a, d, t, q, v);
INSERT INTO talix_mat.ordem_compra (numero_ordem_compra, codigo_empresa, data_emissao, fornecedor, situacao) VALUES
  (7001, 1, current_date, 'Fornecedor Aberto', 'A'), (7002, 1, current_date, 'Fornecedor Encerrado', 'E');
INSERT INTO talix_mat.item_ordem_compra (numero_ordem_compra, item, codigo_material, quantidade,
                                         quantidade_recebida, valor_unitario) VALUES
  (7001, 1, 100, 30, 10, 3.00), (7002, 1, 100, 100, 100, 3.00);
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data,
                                          codigo_material, codigo_almoxarifado, quantidade, aprovado, data_aprovacao,
                                          ordem_compra, numero_processo, codigo_funcionario, codigo_usuario,
                                          codigo_objeto_custo, codigo_objeto_custo_orcamento, codigo_empenho,
                                          sequencial_ordem_servico, codigo_unidade_medida, prioridade, observacao,
                                          uso_interno, marca, previsao_entrega) VALUES
  (2025, 1, 1, 2, localtimestamp(0), 100, 10, 3, 'P', NULL, 0, NULL, 12, 'SOLICITANTE', 7, 7, 88, 5001, 'UN', 1,
   'Reposição do estoque mínimo.', 'Cotar com três fornecedores.', 'Similar', current_date + 10),
  (2025, 2, 1, 1, localtimestamp(0), 100, NULL, 5, 'P', NULL, 0, NULL, 12, 'SOLICITANTE', NULL, NULL, NULL,
   NULL, 'UN', 0, NULL, NULL, NULL, NULL),
  (2025, 3, 1, 1, localtimestamp(0), 100, 11, 4, 'P', NULL, 0, NULL, 12, 'SOLICITANTE', NULL, NULL, NULL,
   NULL, 'UN', 0, NULL, NULL, NULL, NULL),
  (2025, 4, 1, 1, localtimestamp(0) - interval '1 day', 100, 10, 7, 'S', current_date, 0, NULL, 12, 'SOLICITANTE',
   NULL, NULL, NULL, NULL, 'UN', 0, NULL, NULL, NULL, NULL),
  (2025, 5, 1, 1, localtimestamp(0) - interval '1 day', 100, 10, 11, 'S', current_date, 7001, 40, 12, 'SOLICITANTE',
   NULL, NULL, NULL, NULL, 'UN', 0, NULL, NULL, NULL, NULL),
  (2025, 6, 1, 1, localtimestamp(0), NULL, NULL, 1, 'P', NULL, 0, NULL, NULL, 'SOLICITANTE', NULL, NULL, NULL,
   NULL, NULL, 0, NULL, NULL, NULL, NULL),
  (2025, 7, 1, 1, localtimestamp(0), 300, NULL, 2, 'P', NULL, 0, NULL, 12, 'SOLICITANTE', NULL, NULL, NULL,
   NULL, 'UN', 0, NULL, NULL, NULL, NULL),
  (2025, 8, 2, 1, localtimestamp(0), 100, 20, 1, 'N', current_date, 0, NULL, 12, 'SOLICITANTE', NULL, NULL, NULL,
   NULL, 'UN', 0, NULL, NULL, NULL, NULL),
  (2025, 9, 1, 1, localtimestamp(0), 400, 10, 6, 'P', NULL, 0, NULL, 12, 'SOLICITANTE', NULL, NULL, NULL,
   NULL, 'UN', 0, NULL, NULL, NULL, NULL);
INSERT INTO talix_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario, data) VALUES
  (2025, 1, 'orcamento.pdf', 'Orçamento', convert_to('%PDF-1.4 orçamento', 'UTF8'), 1, 'SOLICITANTE', current_date),
  (2025, 1, '../../foto.png', 'Foto', decode('89504e470d0a1a0a', 'hex'), 0, 'SOLICITANTE', current_date),
  (2025, 1, 'C:\Docs\especificacao.txt', 'Especificação', convert_to('folga C3', 'UTF8'), 0, 'SOLICITANTE',
   current_date);
)");

// The module's "Data_Base" working on the host's connection, as after the session hand-over.
inline void adoptHostConnection(db::Database &host)
{
    // Database1 lets go of the connection it had before it is given another, so the two steps must
    // stay in this order. DataModule_Library is a global pointer used here without a check: the
    // data module has to exist before this function is called. Closing also means that a query
    // opened earlier through Database1 cannot be counted on afterwards, so call this before the
    // windows and their queries come into play.
    DataModule_Library->Database1->close();
    // Only the handle is passed on, with no user, password or server name, so the module does not
    // log in a second time. Both objects then work in one database session, and what belongs to a
    // session, such as the current user or an open transaction, is common to them. The host has to
    // be open when its handle is read, and has to stay open and alive for as long as Database1
    // works on that handle.
    DataModule_Library->Database1->adopt(host.handle());
}

} // namespace talix::test
