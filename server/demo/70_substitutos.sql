-- ASOUZA is away from yesterday to the end of next week and FROCHA stands in for her, so his
-- pending list shows her requests at once (those of the companies he may use: 1).
INSERT INTO talix_mat.substituto_aprovador (usuario, substituto, data_inicio, data_fim, observacao)
VALUES ('ASOUZA', 'FROCHA', current_date - 1, date_trunc('week', current_date)::date + 13, 'Férias');
