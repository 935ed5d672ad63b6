#pragma once

// The pending list's statement as it was before approvers could stand in for one another:
// with nobody absent, today's statement must return exactly its rows, in its order.

#include <QString>
#include <QStringList>

namespace talix::test {

// clang-format off
inline const QStringList Q_AguardandoAnterior = {
    QStringLiteral("SELECT /*PRG# 1475*/ AGUARDANDO.*, COUNT(*) OVER () AS QTDE_AGUARDANDO"),
    QStringLiteral("  FROM (SELECT DISTINCT S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("               S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA, F.NOME AS SOLICITANTE,"),
    QStringLiteral("               TALIX_MAT.CUSTO_MEDIO(S.CODIGO_MATERIAL, LOCALTIMESTAMP(0), S.CODIGO_EMPRESA)"),
    QStringLiteral("                 * S.QUANTIDADE AS VALOR_UNITARIO,"),
    QStringLiteral("               S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("               CASE WHEN upper(F.USERNAME) = upper(:us) THEN 'P' ELSE 'S' END AS MOTIVO,"),
    QStringLiteral("               M.CODIGO_FAMILIA, M.CODIGO_GRUPO, G.NOME AS NOME_GRUPO, S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("               S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO, S.DATA AS DATA_SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || M.NOME AS MATERIAL_COMPLETO"),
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
    QStringLiteral("           AND (S.CODIGO_FUNCIONARIO IN (SELECT FU.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                           FROM TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                          WHERE upper(FU.USERNAME) = upper(:us))"),
    QStringLiteral("                OR S.CODIGO_FUNCIONARIO IN (SELECT FS.CODIGO_SUBORDINADO"),
    QStringLiteral("                                              FROM TALIX_RH.FUNCIONARIO_SUBORDINADO FS"),
    QStringLiteral("                                              JOIN TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                                ON FU.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO"),
    QStringLiteral("                                             WHERE upper(FU.USERNAME) = upper(:us)))"),
    QStringLiteral("           AND S.APROVADO = 'P'"),
    QStringLiteral("           AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALIX.EMPRESAS_PERMITIDAS EP)"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IS NULL"),
    QStringLiteral("        UNION"),
    QStringLiteral("        SELECT DISTINCT S.NUMERO_SOLICITACAO, S.ANO_SOLICITACAO, S.QUANTIDADE, S.CODIGO_EMPRESA,"),
    QStringLiteral("               S.ANO_SOLICITACAO || '/' || to_char(S.NUMERO_SOLICITACAO, '000000000') AS SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || substr(M.NOME, 1, 250) AS MATERIAL,"),
    QStringLiteral("               M.CODIGO_UNIDADE_MEDIDA, F.NOME AS SOLICITANTE,"),
    QStringLiteral("               TALIX_MAT.CUSTO_MEDIO(S.CODIGO_MATERIAL, LOCALTIMESTAMP(0), S.CODIGO_EMPRESA)"),
    QStringLiteral("                 * S.QUANTIDADE AS VALOR_UNITARIO,"),
    QStringLiteral("               S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("               'R' AS MOTIVO,"),
    QStringLiteral("               CAST(NULL AS numeric), CAST(NULL AS numeric), CAST(NULL AS varchar), S.DATA_REDIRECIONAMENTO,"),
    QStringLiteral("               S.CODIGO_MATERIAL, S.CODIGO_ALMOXARIFADO, S.DATA AS DATA_SOLICITACAO,"),
    QStringLiteral("               to_char(M.CODIGO_MATERIAL, '00000000') || ' - ' || M.NOME AS MATERIAL_COMPLETO"),
    QStringLiteral("          FROM TALIX_MAT.SOLICITACAO_COMPRA S"),
    QStringLiteral("          JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral("          JOIN TALIX_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO"),
    QStringLiteral("          JOIN TALIX_RH.FUNCIONARIO F ON F.USERNAME = S.CODIGO_USUARIO"),
    QStringLiteral("          JOIN PUBLIC.ALL_USERS AU ON AU.USERNAME = F.USERNAME"),
    QStringLiteral("          JOIN TALIX_RH.FUNCIONARIO FR ON FR.USERNAME = S.USUARIO_REDIRECIONAMENTO"),
    QStringLiteral("         WHERE I.COMPRA = 1"),
    QStringLiteral("           AND I.CONFIRMA = 1"),
    QStringLiteral("           AND FR.USERNAME IN (SELECT FU.USERNAME"),
    QStringLiteral("                                 FROM TALIX_RH.FUNCIONARIO FU"),
    QStringLiteral("                                WHERE upper(FU.USERNAME) = upper(:us))"),
    QStringLiteral("           AND EXISTS (SELECT 1"),
    QStringLiteral("                         FROM TALIX_MAT.GRUPO_USUARIO GU"),
    QStringLiteral("                        WHERE GU.USUARIO = :usuario"),
    QStringLiteral("                          AND GU.CONFIRMA_COMPRA = 1)"),
    QStringLiteral("           AND S.APROVADO = 'P'"),
    QStringLiteral("           AND (S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric) OR CAST(:codigo_empresa AS numeric) = 0)"),
    QStringLiteral("           AND S.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM TALIX.EMPRESAS_PERMITIDAS EP)"),
    QStringLiteral("           AND S.USUARIO_REDIRECIONAMENTO IS NOT NULL) AGUARDANDO"),
    QStringLiteral(" ORDER BY CODIGO_EMPRESA, MATERIAL, ANO_SOLICITACAO, NUMERO_SOLICITACAO"),
};
// clang-format on

} // namespace talix::test
