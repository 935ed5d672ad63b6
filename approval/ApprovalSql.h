#pragma once

// The statements of the approval windows, for PostgreSQL. Values always arrive as bound
// parameters; codes are bound as numbers.

#include <QString>
#include <QStringList>

namespace talix::approvalsql {

// clang-format off

// Companies the user may use, plus code 0 for all of them.
inline const QStringList Q_Empresa = {
    QStringLiteral("SELECT /*PRG# 1475*/ E.CODIGO_EMPRESA,"),
    QStringLiteral("       '(' || to_char(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL"),
    QStringLiteral("  FROM TALIX_FIS.EMPRESA E"),
    QStringLiteral(" WHERE TALIX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
    QStringLiteral("UNION"),
    QStringLiteral("SELECT 0, '<Todos>'"),
    QStringLiteral(" ORDER BY RAZAO_SOCIAL"),
};

// A round trip that sets a lost connection up again, and tells whether the server answers.
inline const QStringList Conexao = {
    QStringLiteral("SELECT /*PRG# 1475*/ 1"),
};

// Requests waiting for the current user: branch A those of the groups the user confirms,
// made by the user or a subordinate; branch B those redirected to the user. MOTIVO and the
// four columns after it tell why a row is here (P the user's own, S a subordinate's, R
// redirected); the next three find the figures of the row's material, MATERIAL_COMPLETO is
// the name the column cuts, for its tooltip; QTDE_AGUARDANDO counts
// the whole list before its rows are fetched. Year and number end the ordering so that ties
// keep their places between re-reads.
// SUBSTITUICOES holds branches C and D: A and B of each approver the user stands in for today
// (MOTIVO T, SUBSTITUINDO who, SUBSTITUINDO_ATE the absence's last day), in the companies both
// may use; a substitute's substitute inherits nothing. A request the user waits on for a reason
// of their own keeps that row alone, and of several absent approvers the first by name
// (PRIORIDADE); only those few rows are ranked, so the whole list is sorted once, at the end.
// What it costs follows the user's queue, not the table: A and C start from the requesters
// (one list of the approver and the subordinates) and B and D from the redirections, each
// through an index of waiting requests that holds every column read; the ALL_USERS test is a
// hashed lookup (IS TRUE keeps it one) rather than a join the planner may put first. Every
// join follows a key, so a branch yields a request at most once per reason and UNION ALL has
// nothing to remove. The average cost is asked once per material and company: CUSTOS stays
// materialized, since once folded into the outer query the call would run again for each row.
inline const QStringList Q_Aguardando = {
    QStringLiteral("WITH /*PRG# 1475*/ MOTIVOS AS ("),
    QStringLiteral("        SELECT S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("               S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA, F.NOME AS SOLICITANTE,"),
    QStringLiteral("               S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("               CASE WHEN upper(F.USERNAME) = upper(:us) THEN 'P' ELSE 'S' END AS MOTIVO,"),
    QStringLiteral("               M.CODIGO_FAMILIA, M.CODIGO_GRUPO, G.NOME AS NOME_GRUPO, S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("               S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO, S.DATA AS DATA_SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || M.NOME AS MATERIAL_COMPLETO,"),
    QStringLiteral("               CAST(NULL AS varchar) AS SUBSTITUINDO, CAST(NULL AS date) AS SUBSTITUINDO_ATE, 0 AS ORIGEM"),
    QStringLiteral("          FROM TALIX_MAT.SOLICITACAO_COMPRA S"),
    QStringLiteral("          JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral("          LEFT JOIN TALIX_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
    QStringLiteral("                                     AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"),
    QStringLiteral("          JOIN TALIX_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"),
    QStringLiteral("          JOIN TALIX_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
    QStringLiteral("                                         AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO"),
    QStringLiteral("          JOIN TALIX_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO"),
    QStringLiteral("         WHERE I.COMPRA = 1"),
    QStringLiteral("           AND I.CONFIRMA = 1"),
    QStringLiteral("           AND GU.USUARIO = :usuario"),
    QStringLiteral("           AND GU.CONFIRMA_COMPRA = 1"),
    QStringLiteral("           AND S.CODIGO_FUNCIONARIO IN (SELECT FU.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                          FROM TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                         WHERE upper(FU.USERNAME) = upper(:us)"),
    QStringLiteral("                                        UNION"),
    QStringLiteral("                                        SELECT FS.CODIGO_SUBORDINADO"),
    QStringLiteral("                                          FROM TALIX_RH.FUNCIONARIO_SUBORDINADO FS"),
    QStringLiteral("                                          JOIN TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                            ON FU.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                         WHERE upper(FU.USERNAME) = upper(:us))"),
    QStringLiteral("           AND S.APROVADO = 'P'"),
    QStringLiteral("           AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALIX.EMPRESAS_PERMITIDAS EP)"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IS NULL"),
    QStringLiteral("        UNION ALL"),
    QStringLiteral("        SELECT S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("               S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA, F.NOME AS SOLICITANTE,"),
    QStringLiteral("               S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("               'R' AS MOTIVO,"),
    QStringLiteral("               CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS varchar), S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("               S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO, S.DATA AS DATA_SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || M.NOME AS MATERIAL_COMPLETO,"),
    QStringLiteral("               CAST(NULL AS varchar), CAST(NULL AS date), 0"),
    QStringLiteral("          FROM TALIX_MAT.SOLICITACAO_COMPRA S"),
    QStringLiteral("          JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral("          JOIN TALIX_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"),
    QStringLiteral("          JOIN TALIX_RH.FUNCIONARIO F ON F.USERNAME = S.CODIGO_USUARIO"),
    QStringLiteral("         WHERE I.COMPRA = 1"),
    QStringLiteral("           AND I.CONFIRMA = 1"),
    QStringLiteral("           AND (F.USERNAME IN (SELECT AU.USERNAME FROM PUBLIC.ALL_USERS AU)) IS TRUE"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IN (SELECT FU.USERNAME"),
    QStringLiteral("                                                FROM TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                               WHERE upper(FU.USERNAME) = upper(:us))"),
    QStringLiteral("           AND EXISTS (SELECT 1"),
    QStringLiteral("                         FROM TALIX_MAT.GRUPO_USUARIO GU"),
    QStringLiteral("                        WHERE GU.USUARIO = :usuario"),
    QStringLiteral("                          AND GU.CONFIRMA_COMPRA = 1)"),
    QStringLiteral("           AND S.APROVADO = 'P'"),
    QStringLiteral("           AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALIX.EMPRESAS_PERMITIDAS EP)"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IS NOT NULL"),
    QStringLiteral("),"),
    QStringLiteral("SUBSTITUICOES AS ("),
    QStringLiteral("        SELECT S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("               S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA, F.NOME AS SOLICITANTE,"),
    QStringLiteral("               S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("               'T' AS MOTIVO,"),
    QStringLiteral("               M.CODIGO_FAMILIA, M.CODIGO_GRUPO, G.NOME AS NOME_GRUPO, S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("               S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO, S.DATA AS DATA_SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || M.NOME AS MATERIAL_COMPLETO,"),
    QStringLiteral("               SA.USUARIO AS SUBSTITUINDO, SA.DATA_FIM AS SUBSTITUINDO_ATE, 1 AS ORIGEM"),
    QStringLiteral("          FROM TALIX_MAT.SUBSTITUTO_APROVADOR SA"),
    QStringLiteral("          CROSS JOIN LATERAL (SELECT FU.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                FROM TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                               WHERE upper(FU.USERNAME) = SA.USUARIO"),
    QStringLiteral("                              UNION"),
    QStringLiteral("                              SELECT FS.CODIGO_SUBORDINADO"),
    QStringLiteral("                                FROM TALIX_RH.FUNCIONARIO_SUBORDINADO FS"),
    QStringLiteral("                                JOIN TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                  ON FU.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO"),
    QStringLiteral("                               WHERE upper(FU.USERNAME) = SA.USUARIO) E"),
    QStringLiteral("          JOIN TALIX_MAT.SOLICITACAO_COMPRA S ON S.CODIGO_FUNCIONARIO = E.CODIGO_FUNCIONARIO"),
    QStringLiteral("          JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral("          JOIN TALIX_MAT.GRUPO_USUARIO GU ON GU.USUARIO = SA.USUARIO"),
    QStringLiteral("                                         AND GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
    QStringLiteral("                                         AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO"),
    QStringLiteral("          LEFT JOIN TALIX_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
    QStringLiteral("                                     AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"),
    QStringLiteral("          JOIN TALIX_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"),
    QStringLiteral("          JOIN TALIX_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO"),
    QStringLiteral("         WHERE SA.SUBSTITUTO = upper(:us)"),
    QStringLiteral("           AND CURRENT_DATE BETWEEN SA.DATA_INICIO AND SA.DATA_FIM"),
    QStringLiteral("           AND I.COMPRA = 1"),
    QStringLiteral("           AND I.CONFIRMA = 1"),
    QStringLiteral("           AND GU.CONFIRMA_COMPRA = 1"),
    QStringLiteral("           AND S.APROVADO = 'P'"),
    QStringLiteral("           AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALIX.EMPRESAS_PERMITIDAS EP)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT UE.CODIGO_EMPRESA FROM TALIX.USUARIO_EMPRESA UE"),
    QStringLiteral("                                     WHERE UE.USUARIO = SA.USUARIO)"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IS NULL"),
    QStringLiteral("        UNION ALL"),
    QStringLiteral("        SELECT S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("               S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA, F.NOME AS SOLICITANTE,"),
    QStringLiteral("               S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("               'T' AS MOTIVO,"),
    QStringLiteral("               CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS varchar), S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("               S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO, S.DATA AS DATA_SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || M.NOME AS MATERIAL_COMPLETO,"),
    QStringLiteral("               SA.USUARIO, SA.DATA_FIM, 1"),
    QStringLiteral("          FROM TALIX_MAT.SUBSTITUTO_APROVADOR SA"),
    QStringLiteral("          JOIN TALIX_MAT.SOLICITACAO_COMPRA S ON S.USUARIO_REDIRECIONAMENTO = SA.USUARIO"),
    QStringLiteral("          JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral("          JOIN TALIX_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"),
    QStringLiteral("          JOIN TALIX_RH.FUNCIONARIO F ON F.USERNAME = S.CODIGO_USUARIO"),
    QStringLiteral("         WHERE SA.SUBSTITUTO = upper(:us)"),
    QStringLiteral("           AND CURRENT_DATE BETWEEN SA.DATA_INICIO AND SA.DATA_FIM"),
    QStringLiteral("           AND I.COMPRA = 1"),
    QStringLiteral("           AND I.CONFIRMA = 1"),
    QStringLiteral("           AND (F.USERNAME IN (SELECT AU.USERNAME FROM PUBLIC.ALL_USERS AU)) IS TRUE"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IN (SELECT FR.USERNAME FROM TALIX_RH.FUNCIONARIO FR)"),
    QStringLiteral("           AND EXISTS (SELECT 1"),
    QStringLiteral("                         FROM TALIX_MAT.GRUPO_USUARIO GU"),
    QStringLiteral("                        WHERE GU.USUARIO = SA.USUARIO"),
    QStringLiteral("                          AND GU.CONFIRMA_COMPRA = 1)"),
    QStringLiteral("           AND S.APROVADO = 'P'"),
    QStringLiteral("           AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALIX.EMPRESAS_PERMITIDAS EP)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT UE.CODIGO_EMPRESA FROM TALIX.USUARIO_EMPRESA UE"),
    QStringLiteral("                                     WHERE UE.USUARIO = SA.USUARIO)),"),
    QStringLiteral("PENDENTES AS ("),
    QStringLiteral("SELECT M.*, CAST(1 AS bigint) AS PRIORIDADE FROM MOTIVOS M"),
    QStringLiteral("UNION ALL"),
    QStringLiteral("SELECT T.*"),
    QStringLiteral("  FROM (SELECT T.*, RANK() OVER (PARTITION BY T.ANO_SOLICITACAO, T.NUMERO_SOLICITACAO"),
    QStringLiteral("                                     ORDER BY T.SUBSTITUINDO) AS PRIORIDADE"),
    QStringLiteral("          FROM SUBSTITUICOES T"),
    QStringLiteral("         WHERE NOT EXISTS (SELECT 1 FROM MOTIVOS M"),
    QStringLiteral("                            WHERE M.ANO_SOLICITACAO = T.ANO_SOLICITACAO"),
    QStringLiteral("                              AND M.NUMERO_SOLICITACAO = T.NUMERO_SOLICITACAO)) T"),
    QStringLiteral(" WHERE T.PRIORIDADE = 1),"),
    QStringLiteral("CUSTOS AS MATERIALIZED ("),
    QStringLiteral("SELECT K.CODIGO_EMPRESA, K.CODIGO_MATERIAL,"),
    QStringLiteral("       TALIX_MAT.CUSTO_MEDIO(K.CODIGO_MATERIAL, LOCALTIMESTAMP(0), K.CODIGO_EMPRESA) AS CUSTO"),
    QStringLiteral("  FROM (SELECT DISTINCT P.CODIGO_EMPRESA, P.CODIGO_MATERIAL FROM PENDENTES P) K)"),
    QStringLiteral("SELECT AGUARDANDO.*, COUNT(*) OVER () AS QTDE_AGUARDANDO"),
    QStringLiteral("  FROM (SELECT C.NUMERO_SOLICITACAO, C.ANO_SOLICITACAO, C.QUANTIDADE, C.CODIGO_EMPRESA, C.SOLICITACAO, C.MATERIAL,"),
    QStringLiteral("               C.CODIGO_UNIDADE_MEDIDA, C.SOLICITANTE, K.CUSTO * C.QUANTIDADE AS VALOR_UNITARIO,"),
    QStringLiteral("               C.USUARIO_REDIRECIONAMENTO, C.MOTIVO, C.CODIGO_FAMILIA, C.CODIGO_GRUPO, C.NOME_GRUPO,"),
    QStringLiteral("               C.DATA_REDIRECIONAMENTO, C.CODIGO_MATERIAL, C.CODIGO_ALMOXARIFADO, C.DATA_SOLICITACAO,"),
    QStringLiteral("               C.MATERIAL_COMPLETO, C.SUBSTITUINDO, C.SUBSTITUINDO_ATE, C.ORIGEM, C.PRIORIDADE"),
    QStringLiteral("          FROM PENDENTES C"),
    QStringLiteral("          LEFT JOIN CUSTOS K ON K.CODIGO_EMPRESA = C.CODIGO_EMPRESA"),
    QStringLiteral("                            AND K.CODIGO_MATERIAL = C.CODIGO_MATERIAL) AGUARDANDO"),
    QStringLiteral(" ORDER BY CODIGO_EMPRESA, MATERIAL, ANO_SOLICITACAO, NUMERO_SOLICITACAO"),
};

// The redirection that brought a request to its approver, for the list's tooltip: who, with
// the employee's name, when and why.
inline const QStringList UltimoRedirecionamento = {
    QStringLiteral("SELECT /*PRG# 1475*/ D.USUARIO, (SELECT MIN(F.NOME) FROM TALIX_RH.FUNCIONARIO F"),
    QStringLiteral("                                  WHERE F.USERNAME = D.USUARIO) AS NOME,"),
    QStringLiteral("       to_char(D.MOMENTO, 'DD/MM/YYYY HH24:MI') AS MOMENTO, D.COMENTARIO"),
    QStringLiteral("  FROM TALIX_MAT.SOLICITACAO_COMPRA_DECISAO D"),
    QStringLiteral(" WHERE D.ANO_SOLICITACAO = :ano"),
    QStringLiteral("   AND D.NUMERO_SOLICITACAO = :numero"),
    QStringLiteral("   AND D.ACAO = 'redirecionada'"),
    QStringLiteral(" ORDER BY D.MOMENTO DESC, D.ID_DECISAO DESC"),
    QStringLiteral(" LIMIT 1"),
};

// A decision is written only while the request is still as the list showed it: waiting, and
// redirected to the user the list read (or to no one). Someone else's decision in between
// leaves the row untouched (no row affected) instead of being overwritten.
inline const QStringList Aprova = {
    QStringLiteral("UPDATE /*PRG# 1475*/ TALIX_MAT.Solicitacao_Compra"),
    QStringLiteral("   SET Aprovado = 'S', Autorizante = :usuario, DATA_APROVACAO = CURRENT_DATE"),
    QStringLiteral(" WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)"),
    QStringLiteral("   AND Aprovado = 'P'"),
    QStringLiteral("   AND Usuario_Redirecionamento IS NOT DISTINCT FROM :redirecionamento_lido"),
};

inline const QStringList NaoAprova = {
    QStringLiteral("UPDATE /*PRG# 1475*/ TALIX_MAT.Solicitacao_Compra"),
    QStringLiteral("   SET Aprovado = 'N', Autorizante = :usuario, DATA_APROVACAO = CURRENT_DATE"),
    QStringLiteral(" WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)"),
    QStringLiteral("   AND Aprovado = 'P'"),
    QStringLiteral("   AND Usuario_Redirecionamento IS NOT DISTINCT FROM :redirecionamento_lido"),
};

inline const QStringList Redireciona = {
    QStringLiteral("UPDATE /*PRG# 1475*/ TALIX_MAT.Solicitacao_Compra"),
    QStringLiteral("   SET Usuario_Redirecionamento = :USUARIO, Data_Redirecionamento = CURRENT_DATE"),
    QStringLiteral(" WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano) "),
    QStringLiteral("   AND Aprovado = 'P'"),
    QStringLiteral("   AND Usuario_Redirecionamento IS NOT DISTINCT FROM :redirecionamento_lido"),
};

// The comment of one decision, for the trail the server writes of it: local to the decision's
// own transaction, so it never reaches the next statement or another session.
inline const QStringList ComentarioDecisao = {
    QStringLiteral("SELECT /*PRG# 1475*/ set_config('talix.comentario_decisao', :comentario, true)"),
};

// The absent approver a decision is taken for, local to the decision's own transaction as the
// comment is; the server keeps the mark only while that absence is in force for the user.
inline const QStringList EmNomeDe = {
    QStringLiteral("SELECT /*PRG# 1475*/ set_config('talix.em_nome_de', :usuario, true)"),
};

// The state of a request that a change could not touch, for telling the user why.
inline const QStringList SituacaoSolicitacao = {
    QStringLiteral("SELECT /*PRG# 1475*/ APROVADO, AUTORIZANTE, DATA_APROVACAO, USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("       NUMERO_PROCESSO, ANO_PROCESSO"),
    QStringLiteral("  FROM TALIX_MAT.SOLICITACAO_COMPRA"),
    QStringLiteral(" WHERE NUMERO_SOLICITACAO = :numero"),
    QStringLiteral("   AND ANO_SOLICITACAO = :ano"),
};

// Decided requests of the user's groups made by the user or a subordinate, whoever decided
// them, not yet in a purchase process, by request date. The subordinates are one list with
// the user, and the day a range on DATA, so that the request's employee and date index serve.
// The decision and redirection columns are what a change later checks is still there; year
// and number end the ordering so that ties keep their places between re-reads. Who decided,
// when and why come from the trail's entry that set the decision (one per request, so the
// rows are the same), else from the request's own columns; EM_NOME_DE the absent approver a
// substitute decided for.
inline const QStringList Q_Aprovada = {
    QStringLiteral("SELECT /*PRG# 1476*/ DISTINCT S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("       S.APROVADO, S.AUTORIZANTE, S.DATA_APROVACAO, S.USUARIO_REDIRECIONAMENTO, S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("       S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("       to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("       F.NOME AS SOLICITANTE,"),
    QStringLiteral("       COALESCE((SELECT MIN(FD.NOME) FROM TALIX_RH.FUNCIONARIO FD"),
    QStringLiteral("                  WHERE FD.USERNAME = COALESCE(D.USUARIO, S.AUTORIZANTE)),"),
    QStringLiteral("                D.USUARIO, S.AUTORIZANTE) AS DECIDIDA_POR,"),
    QStringLiteral("       COALESCE(to_char(D.MOMENTO, 'DD/MM/YYYY HH24:MI'), to_char(S.DATA_APROVACAO, 'DD/MM/YYYY')) AS DECIDIDA_EM,"),
    QStringLiteral("       D.COMENTARIO AS COMENTARIO_DECISAO, D.EM_NOME_DE"),
    QStringLiteral("  FROM TALIX_MAT.SOLICITACAO_COMPRA S"),
    QStringLiteral("  LEFT JOIN LATERAL (SELECT T.USUARIO, T.MOMENTO, T.COMENTARIO, T.EM_NOME_DE"),
    QStringLiteral("                       FROM TALIX_MAT.SOLICITACAO_COMPRA_DECISAO T"),
    QStringLiteral("                      WHERE T.ANO_SOLICITACAO = S.ANO_SOLICITACAO"),
    QStringLiteral("                        AND T.NUMERO_SOLICITACAO = S.NUMERO_SOLICITACAO"),
    QStringLiteral("                        AND T.APROVADO_DEPOIS = S.APROVADO"),
    QStringLiteral("                      ORDER BY T.MOMENTO DESC, T.ID_DECISAO DESC"),
    QStringLiteral("                      LIMIT 1) D ON TRUE"),
    QStringLiteral("  JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral("  JOIN TALIX_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"),
    QStringLiteral("  JOIN TALIX_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
    QStringLiteral("                                 AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO"),
    QStringLiteral("  JOIN TALIX_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO"),
    QStringLiteral(" WHERE I.COMPRA = 1"),
    QStringLiteral("   AND I.CONFIRMA = 1"),
    QStringLiteral("   AND GU.USUARIO = :usuario"),
    QStringLiteral("   AND GU.CONFIRMA_COMPRA = 1"),
    QStringLiteral("   AND S.CODIGO_FUNCIONARIO IN (SELECT FU.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                  FROM TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                 WHERE upper(FU.USERNAME) = upper(:us)"),
    QStringLiteral("                                UNION"),
    QStringLiteral("                                SELECT FS.CODIGO_SUBORDINADO"),
    QStringLiteral("                                  FROM TALIX_RH.FUNCIONARIO_SUBORDINADO FS"),
    QStringLiteral("                                  JOIN TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                    ON FU.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                 WHERE upper(FU.USERNAME) = upper(:us))"),
    QStringLiteral("   AND S.APROVADO IN (:aprovada, :nao_aprovada)"),
    QStringLiteral("   AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("   AND TALIX.PERMISSAO_EMPRESA(S.CODIGO_EMPRESA) = 1"),
    QStringLiteral("   AND COALESCE(S.NUMERO_PROCESSO, 0) = 0"),
    QStringLiteral("   AND COALESCE(S.ANO_PROCESSO, 0) = 0"),
    QStringLiteral("   AND S.DATA >= CAST(:inicio AS date)"),
    QStringLiteral("   AND S.DATA < CAST(:final AS date) + 1"),
    QStringLiteral(" ORDER BY S.CODIGO_EMPRESA, MATERIAL, S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO"),
};

// A decision is changed only while the request is exactly as the list showed it: its status,
// who decided it and when, its redirection, and no purchase process. Another approver's
// newer decision (a re-approval keeps the status) or a buyer's process stays (no row
// affected) instead of being overwritten or taken back.
inline const QStringList AprovaConfirmada = {
    QStringLiteral("UPDATE /*PRG# 1476*/ TALIX_MAT.Solicitacao_Compra"),
    QStringLiteral("   SET Aprovado = 'S', Autorizante = :usuario, DATA_APROVACAO = CURRENT_DATE"),
    QStringLiteral(" WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)"),
    QStringLiteral("   AND Aprovado = :aprovado_lido"),
    QStringLiteral("   AND Autorizante IS NOT DISTINCT FROM :autorizante_lido"),
    QStringLiteral("   AND Data_Aprovacao IS NOT DISTINCT FROM :data_aprovacao_lida"),
    QStringLiteral("   AND Usuario_Redirecionamento IS NOT DISTINCT FROM :redirecionamento_lido"),
    QStringLiteral("   AND Data_Redirecionamento IS NOT DISTINCT FROM :data_redirecionamento_lida"),
    QStringLiteral("   AND COALESCE(Numero_Processo, 0) = 0 AND COALESCE(Ano_Processo, 0) = 0"),
};

inline const QStringList NaoAprovaConfirmada = {
    QStringLiteral("UPDATE /*PRG# 1476*/ TALIX_MAT.Solicitacao_Compra"),
    QStringLiteral("   SET Aprovado = 'N', Autorizante = :usuario, DATA_APROVACAO = CURRENT_DATE"),
    QStringLiteral(" WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)"),
    QStringLiteral("   AND Aprovado = :aprovado_lido"),
    QStringLiteral("   AND Autorizante IS NOT DISTINCT FROM :autorizante_lido"),
    QStringLiteral("   AND Data_Aprovacao IS NOT DISTINCT FROM :data_aprovacao_lida"),
    QStringLiteral("   AND Usuario_Redirecionamento IS NOT DISTINCT FROM :redirecionamento_lido"),
    QStringLiteral("   AND Data_Redirecionamento IS NOT DISTINCT FROM :data_redirecionamento_lida"),
    QStringLiteral("   AND COALESCE(Numero_Processo, 0) = 0 AND COALESCE(Ano_Processo, 0) = 0"),
};

inline const QStringList CancelaConfirmada = {
    QStringLiteral("UPDATE /*PRG# 1476*/ TALIX_MAT.Solicitacao_Compra"),
    QStringLiteral("   SET Aprovado = NULL, Autorizante = null, DATA_APROVACAO = NULL"),
    QStringLiteral(" WHERE (Numero_Solicitacao = :numero AND ano_solicitacao = :ano)"),
    QStringLiteral("   AND Aprovado = :aprovado_lido"),
    QStringLiteral("   AND Autorizante IS NOT DISTINCT FROM :autorizante_lido"),
    QStringLiteral("   AND Data_Aprovacao IS NOT DISTINCT FROM :data_aprovacao_lida"),
    QStringLiteral("   AND Usuario_Redirecionamento IS NOT DISTINCT FROM :redirecionamento_lido"),
    QStringLiteral("   AND Data_Redirecionamento IS NOT DISTINCT FROM :data_redirecionamento_lida"),
    QStringLiteral("   AND COALESCE(Numero_Processo, 0) = 0 AND COALESCE(Ano_Processo, 0) = 0"),
};

// Approvers a request can be passed to: employees who are database users and confirm the
// purchases of some material group, except the current user. One line: the search window
// wraps it as a derived table. The columns keep their upper-case names for the search grid.
inline const QString CandidatosRedirecionamento = QStringLiteral(
    "SELECT /*PRG# 1475*/ F.Nome AS \"NOME\", F.Username AS \"USERNAME\", A.User_ID AS \"USER_ID\""
    "  FROM Talix_Rh.Funcionario F"
    "  JOIN Public.All_Users A ON A.Username = F.Username"
    " WHERE EXISTS (SELECT 1"
    "                 FROM Talix_Mat.Material M"
    "                 JOIN Talix_Mat.Identificacao I ON I.Codigo_Identificacao = M.Codigo_Identificacao"
    "                 JOIN Talix_Mat.Grupo_Usuario GU ON GU.Codigo_Familia = M.Codigo_Familia"
    "                                                AND GU.Codigo_Grupo = M.Codigo_Grupo"
    "                WHERE I.Compra = 1"
    "                  AND I.Confirma = 1"
    "                  AND GU.Usuario = F.Username"
    "                  AND GU.Confirma_Compra = 1)"
    "   AND F.username <> :usuario_redirecionador"
    " ORDER BY F.Nome, F.Username");

// The user's absences that have not ended, with the substitute's name.
inline const QStringList Ausencias = {
    QStringLiteral("SELECT /*PRG# 1475*/ SA.ID_SUBSTITUTO, SA.DATA_INICIO, SA.DATA_FIM, SA.SUBSTITUTO,"),
    QStringLiteral("       (SELECT MIN(F.NOME) FROM TALIX_RH.FUNCIONARIO F WHERE F.USERNAME = SA.SUBSTITUTO) AS NOME_SUBSTITUTO,"),
    QStringLiteral("       SA.OBSERVACAO"),
    QStringLiteral("  FROM TALIX_MAT.SUBSTITUTO_APROVADOR SA"),
    QStringLiteral(" WHERE SA.USUARIO = :usuario"),
    QStringLiteral("   AND SA.DATA_FIM >= CURRENT_DATE"),
    QStringLiteral(" ORDER BY SA.DATA_INICIO"),
};

inline const QStringList IncluiAusencia = {
    QStringLiteral("INSERT /*PRG# 1475*/ INTO TALIX_MAT.SUBSTITUTO_APROVADOR"),
    QStringLiteral("       (USUARIO, SUBSTITUTO, DATA_INICIO, DATA_FIM, OBSERVACAO)"),
    QStringLiteral("VALUES (:usuario, :substituto, CAST(:inicio AS date), CAST(:fim AS date), :observacao)"),
    QStringLiteral("RETURNING ID_SUBSTITUTO"),
};

// An absence changes or goes only while it is as the dialog read it.
inline const QStringList AlteraAusencia = {
    QStringLiteral("UPDATE /*PRG# 1475*/ TALIX_MAT.SUBSTITUTO_APROVADOR"),
    QStringLiteral("   SET SUBSTITUTO = :substituto, DATA_INICIO = CAST(:inicio AS date),"),
    QStringLiteral("       DATA_FIM = CAST(:fim AS date), OBSERVACAO = :observacao"),
    QStringLiteral(" WHERE ID_SUBSTITUTO = :id"),
    QStringLiteral("   AND SUBSTITUTO = :lido_substituto"),
    QStringLiteral("   AND DATA_INICIO = CAST(:lido_inicio AS date)"),
    QStringLiteral("   AND DATA_FIM = CAST(:lido_fim AS date)"),
    QStringLiteral("   AND OBSERVACAO IS NOT DISTINCT FROM :lido_observacao"),
};

inline const QStringList ExcluiAusencia = {
    QStringLiteral("DELETE /*PRG# 1475*/ FROM TALIX_MAT.SUBSTITUTO_APROVADOR"),
    QStringLiteral(" WHERE ID_SUBSTITUTO = :id"),
    QStringLiteral("   AND SUBSTITUTO = :lido_substituto"),
    QStringLiteral("   AND DATA_INICIO = CAST(:lido_inicio AS date)"),
    QStringLiteral("   AND DATA_FIM = CAST(:lido_fim AS date)"),
    QStringLiteral("   AND OBSERVACAO IS NOT DISTINCT FROM :lido_observacao"),
};

// Reaches the main connection; PostgreSQL needs no table to select from.
inline const QStringList LoginQuery1 = {QStringLiteral("SELECT /*PRG #4760*/ 1")};

inline const QStringList PermiteClienteDevRomaneio = {
    QStringLiteral("SELECT PERMITE_CLIENTE_DEV_ROMANEIO"),
    QStringLiteral("  FROM TALIX_RH.FUNCIONARIO"),
    QStringLiteral(" WHERE USERNAME = :USUARIO"),
};

// clang-format on

} // namespace talix::approvalsql
