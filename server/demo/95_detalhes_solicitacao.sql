-- What the read-only request view ("Detalhes") shows in the demo. Ana Souza's request for
-- wheat flour made today (scenario A1) has no warehouse, so its figures are those of the
-- material's default warehouse; it carries a PDF quotation and a photo, and here also the
-- supplier's technical sheet as a text file. The notebook request (M1) names its warehouse and
-- carries two quotations of the same file name. The configuration switches stay as
-- 10_empresas_usuarios.sql sets them: the request date may be changed, companies are not
-- replicated, and consumption is classified by commitment, so the view shows the
-- "Classificação Consumo" group with "Empenho".

INSERT INTO talix_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario, data)
SELECT s.ano_solicitacao, s.numero_solicitacao, 'ficha_tecnica_farinha.txt', 'Ficha técnica do fornecedor',
       convert_to(E'ESPECIFICAÇÃO TÉCNICA - FARINHA DE TRIGO TIPO 1\n'
                  || E'Umidade máxima: 15%\n'
                  || E'Glúten úmido: 28% a 32%\n'
                  || E'Embalagem: saco de papel multifoliado, 50 kg\n'
                  || E'Validade: 120 dias da fabricação\n', 'UTF8'),
       0, s.codigo_usuario, s.data::date
  FROM sol_demo s
 WHERE s.cenario = 'A1';

-- The respirator request the server refuses to approve (90_regra_material_bloqueado.sql,
-- loaded before this file) names its warehouse; the photo of the rejected lot comes with it.
INSERT INTO talix_mat.solicitacao_compra_anexos (ano_solicitacao, numero_solicitacao, nome_arquivo, observacao,
                                                 anexo, enviar_fornecedor, usuario, data)
SELECT s.ano_solicitacao, s.numero_solicitacao, 'lote_reprovado.png', 'Foto do lote reprovado na inspeção',
       f.conteudo, 0, 'ASOUZA', current_date
  FROM talix_mat.solicitacao_compra s
  JOIN arquivo_demo f ON f.nome = 'png'
 WHERE s.numero_solicitacao = 9001 AND s.codigo_material = 502090;
