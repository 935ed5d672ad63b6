-- A rule of the demo server: a request for a material whose latest block history entry is a
-- block ('B') cannot be approved. It gives the demo a real server error to show: approving
-- the respirator request below is refused with a readable message.

CREATE OR REPLACE FUNCTION talix_mat.recusa_aprovacao_material_bloqueado() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_tipo char(1);
BEGIN
    IF NEW.aprovado = 'S' AND OLD.aprovado IS DISTINCT FROM 'S' AND NEW.codigo_material IS NOT NULL THEN
        SELECT h.tipo INTO v_tipo
          FROM talix_mat.historico_bloqueio_material h
         WHERE h.codigo_material = NEW.codigo_material
         ORDER BY h.data DESC, h.id_historico
         LIMIT 1;
        IF v_tipo = 'B' THEN
            RAISE EXCEPTION 'O material % está bloqueado para compras: a solicitação %/% não pode ser aprovada.',
                NEW.codigo_material, NEW.ano_solicitacao, NEW.numero_solicitacao
                USING ERRCODE = 'P0001';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER solicitacao_compra_material_bloqueado
    BEFORE UPDATE OF aprovado ON talix_mat.solicitacao_compra
    FOR EACH ROW EXECUTE FUNCTION talix_mat.recusa_aprovacao_material_bloqueado();

INSERT INTO talix_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_identificacao,
                                codigo_unidade_medida, codigo_almoxarifado, estoque_minimo, estoque_maximo)
VALUES (502090, 'Respirador PFF2 com válvula (lote bloqueado pela qualidade)', 5, 2, 2, 'UN', 1, 50, 400);

INSERT INTO talix_mat.historico_bloqueio_material (codigo_material, data, tipo, usuario, motivo)
VALUES (502090, current_date - 2 + time '09:30', 'B', 'ASOUZA', 'Lote reprovado na inspeção de recebimento');

-- Waiting for Ana Souza: made today by João Silva, her subordinate.
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, tipo, data,
                                          codigo_material, quantidade, aprovado, codigo_usuario,
                                          codigo_funcionario, codigo_unidade_medida, codigo_almoxarifado,
                                          observacao)
VALUES (extract(year FROM current_date), 9001, 1, 1, current_date + time '08:15', 502090, 120, 'P', 'JSILVA',
        111, 'UN', 1, 'Reposição do estoque de EPI da produção');
