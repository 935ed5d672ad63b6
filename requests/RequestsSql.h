#pragma once

// The statements of the purchase request windows, for PostgreSQL. Values always arrive as
// bound parameters; codes are bound as numbers and cast where the server must compare them.

#include <QString>
#include <QStringList>

namespace talix::requestssql {

// clang-format off

// Requests of a company (0: every company) in the states whose flag is 'S'. Lines added
// later (a filter, a key) go after the /*FILTRO*/ marker.
inline const QStringList Q_Solicitacao_Compra = {
    QStringLiteral("SELECT /*PRG# 2073*/ S.*"),
    QStringLiteral("  FROM TALIX_MAT.V_SOLICITACAO_COMPRA_ABERTO S"),
    QStringLiteral(" WHERE S.CODIGO_EMPRESA = CASE WHEN CAST(:CODIGO_EMPRESA AS numeric) = 0 THEN S.CODIGO_EMPRESA ELSE CAST(:CODIGO_EMPRESA AS numeric) END"),
    QStringLiteral("   /* filtro situacao */"),
    QStringLiteral("   AND ((:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_APROVACAO IS NULL)"),
    QStringLiteral("     OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND COALESCE(S.NUMERO_PROCESSO, 0) = 0 AND S.DATA_APROVACAO IS NOT NULL)"),
    QStringLiteral("     OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)"),
    QStringLiteral("     OR (:EM_COMPRA = 'S' AND COALESCE(S.NUMERO_PROCESSO, 0) <> 0 AND S.ORDEM_COMPRA = 0)"),
    QStringLiteral("     OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0))"),
    QString(),
    QStringLiteral("/*FILTRO*/"),
    QString(),
};

// The request list's ordering for a requester: their own requests (entered by them, or with
// them as the requester) first, the newest first.
inline const QString MinhasPrimeiro = QStringLiteral(
    "ORDER BY CASE WHEN upper(S.CODIGO_USUARIO) = upper(session_user)"
    " OR S.CODIGO_FUNCIONARIO IN (SELECT F.CODIGO_FUNCIONARIO FROM TALIX_RH.FUNCIONARIO F"
    " WHERE upper(F.USERNAME) = upper(session_user)) THEN 0 ELSE 1 END,"
    " S.DATA DESC, S.ANO_SOLICITACAO DESC, S.NUMERO_SOLICITACAO DESC");

// The key restriction the approval windows add to Q_Solicitacao_Compra.
inline const QStringList ChaveSolicitacao = {
    QStringLiteral("AND S.ANO_SOLICITACAO = :CHAVE"),
    QStringLiteral("AND S.NUMERO_SOLICITACAO = :CHAVE2"),
};

// One request by its key for the approval windows' read-only view, whatever its state: the
// list's state filter leaves out states a decided request can be in (a rejected one written
// off, a cancelled decision), and the view would open blank over them.
inline const QStringList SolicitacaoPorChave = QStringList{
    QStringLiteral("SELECT /*PRG# 2073*/ S.*"),
    QStringLiteral("  FROM TALIX_MAT.V_SOLICITACAO_COMPRA_ABERTO S"),
    QStringLiteral(" WHERE S.CODIGO_EMPRESA = CASE WHEN CAST(:CODIGO_EMPRESA AS numeric) = 0 THEN S.CODIGO_EMPRESA ELSE CAST(:CODIGO_EMPRESA AS numeric) END"),
} + ChaveSolicitacao;

// What "still waits" means for a request the requester may change or withdraw: no decision,
// no purchase process, not bought, not written off. A redirected request still waits.
#define TALIX_SOLICITACAO_AGUARDA(S) \
    "   AND " S "APROVADO = 'P' AND " S "DATA_APROVACAO IS NULL" \
    " AND COALESCE(" S "NUMERO_PROCESSO, 0) = 0 AND " S "ORDEM_COMPRA = 0 AND " S "DATA_BAIXA IS NULL"

// ... and exactly as it was read: the decision columns and the purchase process.
#define TALIX_SOLICITACAO_COMO_LIDA(S) \
    "   AND " S "APROVADO IS NOT DISTINCT FROM :OLD_APROVADO" \
    " AND " S "AUTORIZANTE IS NOT DISTINCT FROM :OLD_AUTORIZANTE" \
    " AND " S "DATA_APROVACAO IS NOT DISTINCT FROM :OLD_DATA_APROVACAO" \
    " AND " S "USUARIO_REDIRECIONAMENTO IS NOT DISTINCT FROM :OLD_USUARIO_REDIRECIONAMENTO" \
    " AND " S "DATA_REDIRECIONAMENTO IS NOT DISTINCT FROM :OLD_DATA_REDIRECIONAMENTO" \
    " AND " S "ANO_PROCESSO IS NOT DISTINCT FROM :OLD_ANO_PROCESSO" \
    " AND " S "NUMERO_PROCESSO IS NOT DISTINCT FROM :OLD_NUMERO_PROCESSO" \
    " AND " S "ORDEM_COMPRA IS NOT DISTINCT FROM :OLD_ORDEM_COMPRA" \
    " AND " S "DATA_BAIXA IS NOT DISTINCT FROM :OLD_DATA_BAIXA"

// UpdateSQL1: how a cached request row is written back. CODIGO_OBJETO_CUSTO always takes the
// budget cost object. A change or a removal applies only while the request still waits and is
// as it was read: a decision taken meanwhile is never undone (the row is then left alone and
// the save fails). The key, the decision and the requester are not the maintenance's to change.
inline const QStringList UpdateSQL1_Modify = {
    QStringLiteral("UPDATE /*PRG# 2073*/ TALIX_MAT.SOLICITACAO_COMPRA"),
    QStringLiteral("   SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,"),
    QStringLiteral("       CODIGO_MATERIAL = :CODIGO_MATERIAL,"),
    QStringLiteral("       DATA = :DATA,"),
    QStringLiteral("       QUANTIDADE = :QUANTIDADE,"),
    QStringLiteral("       PREVISAO_ENTREGA = :PREVISAO_ENTREGA,"),
    QStringLiteral("       MARCA = :MARCA,"),
    QStringLiteral("       TIPO = :TIPO,"),
    QStringLiteral("       FORMA = :FORMA,"),
    QStringLiteral("       CODIGO_OBJETO_CUSTO_ORCAMENTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,"),
    QStringLiteral("       CODIGO_EMPENHO = :CODIGO_EMPENHO,"),
    QStringLiteral("       OBSERVACAO = :OBSERVACAO,"),
    QStringLiteral("       USO_INTERNO = :USO_INTERNO,"),
    QStringLiteral("       CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,"),
    QStringLiteral("       CODIGO_EMPRESA = :CODIGO_EMPRESA,"),
    QStringLiteral("       PRIORIDADE = COALESCE(:PRIORIDADE, 0),"),
    QStringLiteral("       CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,"),
    QStringLiteral("       SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO"),
    QStringLiteral(" WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO"),
    QStringLiteral("   AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"),
    QStringLiteral(TALIX_SOLICITACAO_AGUARDA("")),
    QStringLiteral(TALIX_SOLICITACAO_COMO_LIDA("")),
};

// A new request waits for approval: no decision, no purchase process. Its key was given by
// NovaChaveSolicitacao just before; the date is the server's unless the user may set it.
inline const QStringList UpdateSQL1_Insert = {
    QStringLiteral("INSERT /*PRG# 2073*/ INTO TALIX_MAT.SOLICITACAO_COMPRA"),
    QStringLiteral("  (ID_SOLICITACAO_COMPRA, ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL,"),
    QStringLiteral("   ANO_PROCESSO, NUMERO_PROCESSO, ORDEM_COMPRA, DATA, QUANTIDADE, PREVISAO_ENTREGA, APROVADO, AUTORIZANTE,"),
    QStringLiteral("   MARCA, CODIGO_USUARIO, TIPO, FORMA, CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_EMPENHO, OBSERVACAO,"),
    QStringLiteral("   CODIGO_FUNCIONARIO, USO_INTERNO, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, DATA_APROVACAO,"),
    QStringLiteral("   PRIORIDADE, CODIGO_ALMOXARIFADO, SEQUENCIAL_ORDEM_SERVICO)"),
    QStringLiteral("VALUES"),
    QStringLiteral("  (COALESCE(:ID_SOLICITACAO_COMPRA, nextval('talix_mat.sq_solicitacao_compra')), :ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_OBJETO_CUSTO_ORCAMENTO, :CODIGO_MATERIAL,"),
    QStringLiteral("   NULL, NULL, 0, COALESCE(:DATA, LOCALTIMESTAMP(0)), :QUANTIDADE, :PREVISAO_ENTREGA, 'P', NULL,"),
    QStringLiteral("   :MARCA, session_user, COALESCE(:TIPO, 1), COALESCE(:FORMA, 1), :CODIGO_OBJETO_CUSTO_ORCAMENTO, :CODIGO_EMPENHO, :OBSERVACAO,"),
    QStringLiteral("   :CODIGO_FUNCIONARIO, :USO_INTERNO, :CODIGO_UNIDADE_MEDIDA, :CODIGO_EMPRESA, NULL,"),
    QStringLiteral("   COALESCE(:PRIORIDADE, 0), :CODIGO_ALMOXARIFADO, :SEQUENCIAL_ORDEM_SERVICO)"),
};

inline const QStringList UpdateSQL1_Delete = {
    QStringLiteral("DELETE /*PRG# 2073*/ FROM TALIX_MAT.SOLICITACAO_COMPRA"),
    QStringLiteral(" WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO"),
    QStringLiteral("   AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"),
    QStringLiteral(TALIX_SOLICITACAO_AGUARDA("")),
    QStringLiteral(TALIX_SOLICITACAO_COMO_LIDA("")),
};

// The key of a new request, taken as it is written: the year of the server's date and the
// next number of the requests' sequence (also the row's id). Numbers given out before the
// sequence existed are stepped over.
inline const QStringList NovaChaveSolicitacao = {
    QStringLiteral("SELECT /*PRG# 2073*/ N.ID, N.ANO, GREATEST(N.ID, COALESCE(M.MAIOR, 0) + 1) AS NUMERO"),
    QStringLiteral("  FROM (SELECT nextval('talix_mat.sq_solicitacao_compra') AS ID,"),
    QStringLiteral("               CAST(EXTRACT(YEAR FROM CURRENT_DATE) AS numeric) AS ANO) N"),
    QStringLiteral("  LEFT JOIN (SELECT ANO_SOLICITACAO, MAX(NUMERO_SOLICITACAO) AS MAIOR"),
    QStringLiteral("               FROM TALIX_MAT.SOLICITACAO_COMPRA"),
    QStringLiteral("              GROUP BY ANO_SOLICITACAO) M ON M.ANO_SOLICITACAO = N.ANO"),
};

// The request as it stands now, locked until the save ends: whether it is still as read.
inline const QStringList SolicitacaoComoLida = {
    QStringLiteral("SELECT /*PRG# 2073*/ 1 FROM TALIX_MAT.SOLICITACAO_COMPRA"),
    QStringLiteral(" WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO"),
    QStringLiteral("   AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO"),
    QStringLiteral(TALIX_SOLICITACAO_AGUARDA("")),
    QStringLiteral(TALIX_SOLICITACAO_COMO_LIDA("")),
    QStringLiteral("   FOR UPDATE"),
};

// The decision columns of a request now, to tell the user what changed.
inline const QStringList SituacaoAtual = {
    QStringLiteral("SELECT /*PRG# 2073*/ S.APROVADO, S.AUTORIZANTE, S.DATA_APROVACAO, S.USUARIO_REDIRECIONAMENTO,"),
    QStringLiteral("       S.NUMERO_PROCESSO, S.ORDEM_COMPRA, S.DATA_BAIXA"),
    QStringLiteral("  FROM TALIX_MAT.SOLICITACAO_COMPRA S"),
    QStringLiteral(" WHERE S.ANO_SOLICITACAO = :ano AND S.NUMERO_SOLICITACAO = :numero"),
};

// The employee record of the session's user, the company's first.
inline const QStringList FuncionarioDoUsuario = {
    QStringLiteral("SELECT /*PRG# 2073*/ F.CODIGO_FUNCIONARIO, F.NOME FROM TALIX_RH.FUNCIONARIO F"),
    QStringLiteral(" WHERE upper(F.USERNAME) = upper(session_user) AND F.ATIVO = 1"),
    QStringLiteral(" ORDER BY CASE WHEN F.CODIGO_EMPRESA = CAST(:empresa AS numeric) THEN 0 ELSE 1 END, F.CODIGO_FUNCIONARIO"),
    QStringLiteral(" LIMIT 1"),
};

// What a request shows of its material once the material is chosen.
inline const QStringList DadosMaterial = {
    QStringLiteral("SELECT /*PRG# 2073*/ M.NOME, M.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO AS UNIDADE, F.NOME AS FAMILIA,"),
    QStringLiteral("       G.NOME AS GRUPO, M.ATIVO"),
    QStringLiteral("  FROM TALIX_MAT.MATERIAL M"),
    QStringLiteral("  LEFT JOIN TALIX_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA"),
    QStringLiteral("  LEFT JOIN TALIX_MAT.FAMILIA F ON F.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
    QStringLiteral("  LEFT JOIN TALIX_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO"),
    QStringLiteral(" WHERE M.CODIGO_MATERIAL = CAST(:codigo_material AS numeric)"),
};

// Companies the user may use, plus code 0 for all of them.
inline const QStringList Q_Empresa = {
    QStringLiteral("SELECT /*PRG# 2073*/ E.CODIGO_EMPRESA,"),
    QStringLiteral("       '(' || to_char(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL AS RAZAO_SOCIAL"),
    QStringLiteral("  FROM TALIX_FIS.EMPRESA E"),
    QStringLiteral(" WHERE TALIX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"),
    QStringLiteral("UNION"),
    QStringLiteral("SELECT 0, '<Todos>'"),
    QStringLiteral(" ORDER BY RAZAO_SOCIAL"),
};

// The type of the material's latest block history entry. Entries at the same instant are
// taken in the order they were recorded, as the server's own approval rule takes them.
inline const QStringList Material_Bloqueado = {
    QStringLiteral("SELECT /*PRG# 2073*/ H.TIPO"),
    QStringLiteral("  FROM TALIX_MAT.HISTORICO_BLOQUEIO_MATERIAL H"),
    QStringLiteral(" WHERE H.CODIGO_MATERIAL = CAST(:codigo_material AS numeric)"),
    QStringLiteral("   AND H.DATA = (SELECT MAX(H2.DATA)"),
    QStringLiteral("                   FROM TALIX_MAT.HISTORICO_BLOQUEIO_MATERIAL H2"),
    QStringLiteral("                  WHERE H2.CODIGO_MATERIAL = CAST(:codigo_material AS numeric))"),
    QStringLiteral(" ORDER BY H.ID_HISTORICO"),
};

// The figures panel of a request: stock, consumption, pending quantities and last price of
// the material in the request's warehouse (0: the material's default warehouse). Consumption
// counts in the company of the default warehouse, pending quantities in the request's.
inline const QStringList PainelEstoque = {
    QStringLiteral(" select /*prg #1597*/ "),
    QStringLiteral("        talix_mat.estoque_atual_almoxarifado(m.codigo_material,"),
    QStringLiteral("          CASE WHEN CAST(:codigo_almoxarifado AS numeric) = 0 THEN COALESCE(e.codigo_almoxarifado, m.codigo_almoxarifado)"),
    QStringLiteral("               ELSE CAST(:codigo_almoxarifado AS numeric) END,"),
    QStringLiteral("          date_trunc('second', LOCALTIMESTAMP)) AS \"estoque_atual\","),
    QStringLiteral("        COALESCE(e.estoque_minimo, m.estoque_minimo) AS estoque_minimo,"),
    QStringLiteral("        COALESCE(e.estoque_maximo, m.estoque_maximo) AS estoque_maximo,"),
    QStringLiteral("        talix_mat.saidas(m.codigo_material, date_trunc('month', LOCALTIMESTAMP),"),
    QStringLiteral("          date_trunc('second', LOCALTIMESTAMP), a.codigo_empresa) AS consumo_mes_atual,"),
    QStringLiteral("        talix_mat.saidas(m.codigo_material, date_trunc('month', LOCALTIMESTAMP) - interval '1 month',"),
    QStringLiteral("          date_trunc('month', LOCALTIMESTAMP) - interval '1 day'"),
    QStringLiteral("            + (date_trunc('second', LOCALTIMESTAMP) - date_trunc('day', LOCALTIMESTAMP)),"),
    QStringLiteral("          a.codigo_empresa) AS consumo_mes_anterior,"),
    QStringLiteral("        COALESCE(pkg_solicitacao_compra.consumo_medio_trimestre(m.codigo_material,"),
    QStringLiteral("          CAST(:data_solicitacao AS timestamp), a.codigo_empresa), 0) AS consumo_medio_trimestral,"),
    QStringLiteral("        COALESCE(pkg_solicitacao_compra.quantidade_solicitacao(m.codigo_material,"),
    QStringLiteral("          CASE WHEN CAST(:codigo_almoxarifado AS numeric) = 0 THEN COALESCE(e.codigo_almoxarifado, m.codigo_almoxarifado)"),
    QStringLiteral("               ELSE CAST(:codigo_almoxarifado AS numeric) END,"),
    QStringLiteral("          CAST(:codigo_empresa AS numeric), CAST(:data_solicitacao AS timestamp),"),
    QStringLiteral("          CAST(:ano_solicitacao AS numeric), CAST(:numero_solicitacao AS numeric)), 0) AS qtde_solicitacao_pendente,"),
    QStringLiteral("        COALESCE(pkg_ordem_compra.quantidade_pendente(m.codigo_material,"),
    QStringLiteral("          CAST(:codigo_empresa AS numeric)), 0) AS oc_pendente,"),
    QStringLiteral("        COALESCE(pkg_solicitacao_compra.valor_ultima_compra(m.codigo_material,"),
    QStringLiteral("          CAST(:data_solicitacao AS timestamp), CAST(:codigo_empresa AS numeric)), 0) AS preco_ultima_compra"),
    QStringLiteral("   from talix_mat.material m"),
    QStringLiteral("   left join talix_mat.estoque e on e.codigo_material = m.codigo_material"),
    QStringLiteral("   join talix_mat.almoxarifado a on a.codigo_almoxarifado = m.codigo_almoxarifado"),
    QStringLiteral("  where m.codigo_material = CAST(:codigo_material AS numeric)"),
    QStringLiteral("    and COALESCE(e.codigo_almoxarifado, m.codigo_almoxarifado) ="),
    QStringLiteral("        CASE WHEN CAST(:codigo_almoxarifado AS numeric) = 0 THEN m.codigo_almoxarifado"),
    QStringLiteral("             ELSE CAST(:codigo_almoxarifado AS numeric) END"),
    QStringLiteral("    and e.ativo = 1"),
};

// The decision trail of a request, newest first: who with the employee's name, the codes the
// view puts in words, the comment.
inline const QStringList Q_Historico = {
    QStringLiteral("SELECT to_char(d.momento, 'DD/MM/YYYY HH24:MI:SS') AS momento,"),
    QStringLiteral("       coalesce((SELECT min(f.nome) FROM talix_rh.funcionario f WHERE f.username = d.usuario)"),
    QStringLiteral("                  || ' (' || d.usuario || ')', d.usuario) AS usuario,"),
    QStringLiteral("       d.acao, CAST(NULL AS varchar) AS de_para, d.comentario,"),
    QStringLiteral("       d.aprovado_antes, d.aprovado_depois, d.redirecionamento_antes, d.redirecionamento_depois"),
    QStringLiteral("  FROM talix_mat.solicitacao_compra_decisao d"),
    QStringLiteral(" WHERE d.ano_solicitacao = :ano_solicitacao"),
    QStringLiteral("   AND d.numero_solicitacao = :numero_solicitacao"),
    QStringLiteral(" ORDER BY d.momento DESC, d.id_decisao DESC"),
};

// Why a request was last not approved: the comment of its latest rejection in the trail.
inline const QStringList MotivoRecusa = {
    QStringLiteral("SELECT d.comentario"),
    QStringLiteral("  FROM talix_mat.solicitacao_compra_decisao d"),
    QStringLiteral(" WHERE d.ano_solicitacao = :ano_solicitacao"),
    QStringLiteral("   AND d.numero_solicitacao = :numero_solicitacao"),
    QStringLiteral("   AND d.aprovado_depois = 'N'"),
    QStringLiteral(" ORDER BY d.momento DESC, d.id_decisao DESC"),
    QStringLiteral(" LIMIT 1"),
};

// The attachments of a request, in the server's order.
inline const QStringList Q_Anexos = {
    QStringLiteral("SELECT a.id_solicitacao_compra_anexos,"),
    QStringLiteral("       a.ano_solicitacao,"),
    QStringLiteral("       a.numero_solicitacao,"),
    QStringLiteral("       a.nome_arquivo,"),
    QStringLiteral("       a.observacao,"),
    QStringLiteral("       a.anexo,"),
    QStringLiteral("       a.enviar_fornecedor,"),
    QStringLiteral("       a.usuario,"),
    QStringLiteral("       a.data"),
    QStringLiteral("  FROM talix_mat.solicitacao_compra_anexos a"),
    QStringLiteral(" WHERE a.ano_solicitacao = :ano_solicitacao"),
    QStringLiteral("   AND a.numero_solicitacao = :numero_solicitacao"),
};

// UPD_Anexos: the attachments are kept with the request's changes and written in the same
// save, each statement only while the request still waits. Only the description and the
// supplier flag change; a row goes as a whole; a new one takes its key from the attachments'
// sequence and the request's key from the row.
#define TALIX_ANEXO_SOLICITACAO_AGUARDA(ANO, NUMERO) \
    "   AND EXISTS (SELECT 1 FROM talix_mat.solicitacao_compra s" \
    " WHERE s.ano_solicitacao = " ANO " AND s.numero_solicitacao = " NUMERO \
    TALIX_SOLICITACAO_AGUARDA("s.") ")"

inline const QStringList UPD_Anexos_Modify = {
    QStringLiteral("UPDATE talix_mat.solicitacao_compra_anexos a"),
    QStringLiteral("   SET observacao = :OBSERVACAO,"),
    QStringLiteral("       enviar_fornecedor = COALESCE(:ENVIAR_FORNECEDOR, 0)"),
    QStringLiteral(" WHERE a.id_solicitacao_compra_anexos = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS"),
    QStringLiteral(TALIX_ANEXO_SOLICITACAO_AGUARDA("a.ano_solicitacao", "a.numero_solicitacao")),
};

inline const QStringList UPD_Anexos_Delete = {
    QStringLiteral("DELETE FROM talix_mat.solicitacao_compra_anexos a"),
    QStringLiteral(" WHERE a.id_solicitacao_compra_anexos = :OLD_ID_SOLICITACAO_COMPRA_ANEXOS"),
    QStringLiteral(TALIX_ANEXO_SOLICITACAO_AGUARDA("a.ano_solicitacao", "a.numero_solicitacao")),
};

inline const QStringList UPD_Anexos_Insert = {
    QStringLiteral("INSERT INTO talix_mat.solicitacao_compra_anexos"),
    QStringLiteral("  (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao, anexo, enviar_fornecedor, usuario, data)"),
    QStringLiteral("SELECT CAST(:ANO_SOLICITACAO AS numeric), CAST(:NUMERO_SOLICITACAO AS numeric), :NOME_ARQUIVO,"),
    QStringLiteral("       :OBSERVACAO, :ANEXO, COALESCE(:ENVIAR_FORNECEDOR, 0), session_user, CURRENT_DATE"),
    QStringLiteral(" WHERE TRUE"),
    QStringLiteral(TALIX_ANEXO_SOLICITACAO_AGUARDA("CAST(:ANO_SOLICITACAO AS numeric)", "CAST(:NUMERO_SOLICITACAO AS numeric)")),
};

// Searches of the codes a request refers to (result in the first column, searched by the
// second). One line each: the search window wraps them as derived tables.
inline const QString PesquisaEmpresa = QStringLiteral(
    "SELECT /*PRG# 2073*/ E.CODIGO_EMPRESA AS \"CODIGO\", E.RAZAO_SOCIAL AS \"NOME\""
    "  FROM TALIX_FIS.EMPRESA E WHERE TALIX.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1");
inline const QString PesquisaAlmoxarifado = QStringLiteral(
    "SELECT /*PRG# 2073*/ A.CODIGO_ALMOXARIFADO AS \"CODIGO\", A.NOME AS \"NOME\", A.EMPRESA AS \"EMPRESA\""
    "  FROM TALIX_MAT.V_ALMOXARIFADO A WHERE A.ATIVO = 1");
inline const QString PesquisaMaterial = QStringLiteral(
    "SELECT /*PRG# 2073*/ M.CODIGO_MATERIAL AS \"CODIGO\", M.NOME AS \"NOME\", M.CODIGO_UNIDADE_MEDIDA AS \"UNIDADE\""
    "  FROM TALIX_MAT.MATERIAL M WHERE M.ATIVO = 1");
inline const QString PesquisaFuncionario = QStringLiteral(
    "SELECT /*PRG# 2073*/ F.CODIGO_FUNCIONARIO AS \"CODIGO\", F.NOME AS \"NOME\""
    "  FROM TALIX_RH.FUNCIONARIO F WHERE F.ATIVO = 1");
inline const QString PesquisaOrdemServico = QStringLiteral(
    "SELECT /*PRG# 2073*/ O.SEQUENCIAL_ORDEM_SERVICO AS \"CODIGO\", O.DESCRICAO AS \"DESCRICAO\","
    " O.NUMERO_ORDEM_SERVICO AS \"NUMERO\" FROM TALIX_MAN.ORDEM_SERVICO O WHERE O.SITUACAO = 'A'");
inline const QString PesquisaEmpenho = QStringLiteral(
    "SELECT /*PRG# 2073*/ E.CODIGO_EMPENHO AS \"CODIGO\", E.DESCRICAO AS \"DESCRICAO\""
    "  FROM TALIX_GER.EMPENHO E");
inline const QString PesquisaObjetoCusto = QStringLiteral(
    "SELECT /*PRG# 2073*/ O.CODIGO_OBJETO_CUSTO AS \"CODIGO\", O.DESCRICAO AS \"DESCRICAO\""
    "  FROM TALIX_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");

// The other requests of a material that still wait for a purchase, as the pending quantity
// counts them.
inline const QStringList SolicitacoesPendentes = {
    QStringLiteral("SELECT /*PRG# 2073*/ S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.DATA, S.QUANTIDADE, S.APROVADO"),
    QStringLiteral("  FROM TALIX_MAT.SOLICITACAO_COMPRA S"),
    QStringLiteral("  JOIN TALIX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL"),
    QStringLiteral(" WHERE S.CODIGO_MATERIAL = CAST(:codigo_material AS numeric)"),
    QStringLiteral("   AND S.CODIGO_EMPRESA = CAST(:codigo_empresa AS numeric)"),
    QStringLiteral("   AND COALESCE(S.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) IS NOT DISTINCT FROM"),
    QStringLiteral("       CASE WHEN CAST(:codigo_almoxarifado AS numeric) = 0 THEN M.CODIGO_ALMOXARIFADO"),
    QStringLiteral("            ELSE CAST(:codigo_almoxarifado AS numeric) END"),
    QStringLiteral("   AND S.APROVADO IN ('P', 'S')"),
    QStringLiteral("   AND S.ORDEM_COMPRA = 0"),
    QStringLiteral("   AND S.DATA_BAIXA IS NULL"),
    QStringLiteral("   AND S.DATA < CAST(:data_solicitacao AS date) + 1"),
    QStringLiteral("   AND (S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO) IS DISTINCT FROM"),
    QStringLiteral("       (CAST(:ano_solicitacao AS numeric), CAST(:numero_solicitacao AS numeric))"),
    QStringLiteral(" ORDER BY S.DATA, S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO"),
};

// clang-format on

} // namespace talix::requestssql
