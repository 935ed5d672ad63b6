-- Readable Portuguese messages for the raw error texts the client receives.
--
-- A raw text reads "ERROR:  <primary>", then optional "DETAIL:", "HINT:", "CONTEXT:" and "LINE"
-- lines, and the SQLSTATE in parentheses on a line of its own, e.g.
--   ERROR:  duplicate key value violates unique constraint "u_pkey"
--   DETAIL:  Key (id)=(1) already exists.
--   (23505)
-- Lost connections come without SQLSTATE and are told by their text.

-- 'id, ano' and '1, 2024' become 'id = 1, ano = 2024'.
CREATE FUNCTION pkg_erro.chave_valor(p_colunas text, p_valores text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  v_colunas text[] := regexp_split_to_array(p_colunas, ',\s*');
  v_valores text[] := regexp_split_to_array(p_valores, ',\s*');
  v_texto   text := '';
BEGIN
  -- values holding commas do not split evenly: show them whole
  IF array_length(v_colunas, 1) IS DISTINCT FROM array_length(v_valores, 1) THEN
    RETURN p_colunas || ' = ' || p_valores;
  END IF;
  FOR i IN 1 .. array_length(v_colunas, 1) LOOP
    v_texto := v_texto || CASE WHEN i > 1 THEN ', ' ELSE '' END || v_colunas[i] || ' = ' || v_valores[i];
  END LOOP;
  RETURN v_texto;
END $$;

CREATE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_linhas   text[];
  v_linha    text;
  v_estado   text;
  v_primaria text;
  v_detalhe  text;
  v_parte    text;
  m          text[];
  d          text[];
  v_tipo     text;
BEGIN
  IF p_texto IS NULL THEN
    RETURN NULL;
  END IF;

  -- A value holding a line break spreads the message or its detail over several lines: each
  -- part runs until the next line that starts another part.
  v_linhas := string_to_array(replace(p_texto, E'\r', ''), E'\n');
  v_parte := 'primaria';
  FOREACH v_linha IN ARRAY v_linhas LOOP
    IF v_linha ~ '^\s*\([0-9A-Z]{5}\)\s*$' THEN
      v_estado := substring(v_linha FROM '\(([0-9A-Z]{5})\)');
      v_parte := 'outra';
    ELSIF v_linha ~ '^DETAIL:' THEN
      v_parte := CASE WHEN v_detalhe IS NULL THEN 'detalhe' ELSE 'outra' END;
      IF v_parte = 'detalhe' THEN
        v_detalhe := regexp_replace(v_linha, '^DETAIL:\s*', '');
      END IF;
    ELSIF v_linha ~ '^(HINT|CONTEXT|QUERY|WHERE|LOCATION|STATEMENT|LINE [0-9]+):' THEN
      v_parte := 'outra';
    ELSIF v_parte = 'primaria' THEN
      v_primaria := CASE WHEN v_primaria IS NULL THEN v_linha ELSE v_primaria || E'\n' || v_linha END;
    ELSIF v_parte = 'detalhe' THEN
      v_detalhe := v_detalhe || E'\n' || v_linha;
    END IF;
  END LOOP;
  v_primaria := btrim(regexp_replace(coalesce(v_primaria, v_linhas[1]), '^\s*(ERROR|FATAL|PANIC|ERRO):\s*', ''));

  IF v_estado LIKE '08%' OR v_estado IN ('57P01', '57P02', '57P03')
     OR p_texto ~* ('server closed the connection unexpectedly|no connection to the server'
                    '|could not connect to server|connection to server .* failed'
                    '|terminating connection due to administrator command'
                    '|SSL connection has been closed unexpectedly') THEN
    RETURN 'A conexão com o servidor de banco de dados foi perdida ou não pôde ser estabelecida. '
           'Verifique a rede, feche a tela e conecte-se novamente.';
  END IF;

  CASE v_estado
  WHEN 'P0001' THEN
    RETURN v_primaria;

  WHEN '23505' THEN
    m := regexp_match(v_primaria, 'unique constraint "([^"]+)"');
    d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) already exists');
    RETURN 'Registro duplicado: já existe um registro com '
           || coalesce(pkg_erro.chave_valor(d[1], d[2]), 'o mesmo valor')
           || '. Informe um valor diferente'
           || coalesce(' (restrição ' || m[1] || ')', '') || '.';

  WHEN '23503' THEN
    m := regexp_match(v_primaria, '^update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
    IF m IS NOT NULL THEN
      d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) is still referenced');
      RETURN 'O registro da tabela ' || m[1]
             || coalesce(' com ' || pkg_erro.chave_valor(d[1], d[2]), '')
             || ' não pode ser excluído ou alterado porque ainda é usado na tabela ' || m[3]
             || ' (restrição ' || m[2] || ').';
    END IF;
    m := regexp_match(v_primaria, '^insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
    d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"');
    IF m IS NOT NULL THEN
      RETURN 'O valor informado'
             || coalesce(' (' || pkg_erro.chave_valor(d[1], d[2]) || ')', '')
             || ' não existe' || coalesce(' na tabela ' || d[3], ' no cadastro relacionado')
             || '. Verifique o código informado na tabela ' || m[1]
             || ' (restrição ' || m[2] || ').';
    END IF;
    RETURN 'Violação de integridade referencial: ' || v_primaria;

  WHEN '23502' THEN
    m := regexp_match(v_primaria, 'null value in column "([^"]+)" of relation "([^"]+)"');
    IF m IS NOT NULL THEN
      RETURN 'O campo ' || m[1] || ' da tabela ' || m[2] || ' é obrigatório e não foi preenchido.';
    END IF;
    m := regexp_match(v_primaria, 'null value in column "([^"]+)"');
    RETURN 'O campo ' || coalesce(m[1], 'informado') || ' é obrigatório e não foi preenchido.';

  WHEN '23514' THEN
    m := regexp_match(v_primaria, 'relation "([^"]+)" violates check constraint "([^"]+)"');
    IF m IS NOT NULL THEN
      RETURN 'Os dados informados não atendem à regra ' || m[2] || ' da tabela ' || m[1] || '.';
    END IF;
    m := regexp_match(v_primaria, 'check constraint "([^"]+)"');
    RETURN 'Os dados informados não atendem à regra ' || coalesce(m[1], 'de validação') || '.';

  WHEN '22001' THEN
    m := regexp_match(v_primaria, 'value too long for type (.*\((\d+)\))');
    RETURN 'O texto informado é maior que o tamanho permitido para o campo'
           || coalesce(' (no máximo ' || m[2] || ' caracteres)', '') || '.';

  WHEN '22P02', '22007' THEN
    m := regexp_match(v_primaria, 'invalid input syntax for type ([^:]+): "(.*)"$');
    IF m IS NOT NULL THEN
      v_tipo := m[1];
      IF v_tipo ~ '^(integer|bigint|smallint|numeric|real|double precision)$' THEN
        RETURN 'O valor "' || m[2] || '" não é um número válido.';
      ELSIF v_tipo ~ '^(date|time|timestamp)' THEN
        RETURN 'O valor "' || m[2] || '" não é uma data válida.';
      END IF;
      RETURN 'O valor "' || m[2] || '" não é válido para o tipo ' || v_tipo || '.';
    END IF;
    IF v_estado = '22007' THEN
      RETURN 'Data ou hora em formato inválido: ' || v_primaria;
    END IF;
    RETURN 'Valor em formato inválido: ' || v_primaria;

  WHEN '22008' THEN
    m := regexp_match(v_primaria, 'out of range: "(.*)"$');
    RETURN 'A data' || coalesce(' "' || m[1] || '"', '') || ' não existe ou está fora do intervalo permitido.';

  WHEN '22003' THEN
    d := regexp_match(v_detalhe, 'precision (\d+), scale (\d+)');
    IF d IS NOT NULL THEN
      RETURN 'O valor informado excede o limite do campo numérico (até ' || (d[1]::int - d[2]::int)
             || ' dígitos inteiros e ' || d[2] || ' decimais).';
    END IF;
    m := regexp_match(v_primaria, '^value "(.*)" is out of range for type (.*)$');
    RETURN 'O valor' || coalesce(' ' || m[1], ' informado') || ' está fora do limite permitido'
           || coalesce(' para o tipo ' || m[2], '') || '.';

  WHEN '42501' THEN
    m := regexp_match(v_primaria, '^permission denied for (table|view|sequence|function|procedure|schema|column|database|materialized view|relation) (.*)$');
    IF m IS NOT NULL THEN
      RETURN 'Permissão negada: o usuário ' || session_user || ' não tem acesso '
             || CASE m[1] WHEN 'table' THEN 'à tabela ' WHEN 'relation' THEN 'à tabela '
                          WHEN 'view' THEN 'à visão ' WHEN 'materialized view' THEN 'à visão '
                          WHEN 'sequence' THEN 'à sequência ' WHEN 'function' THEN 'à função '
                          WHEN 'procedure' THEN 'ao procedimento ' WHEN 'schema' THEN 'ao esquema '
                          WHEN 'column' THEN 'à coluna ' ELSE 'ao banco de dados ' END
             || m[2] || '.';
    END IF;
    m := regexp_match(v_primaria, 'row-level security policy for table "([^"]+)"');
    IF m IS NOT NULL THEN
      RETURN 'Permissão negada: a regra de segurança da tabela ' || m[1] || ' não permite esta alteração.';
    END IF;
    RETURN 'Permissão negada: ' || v_primaria;

  WHEN '40P01' THEN
    RETURN 'A operação foi cancelada por um conflito com outro usuário que alterava os mesmos '
           'registros (deadlock). Tente novamente.';

  WHEN '55P03' THEN
    m := regexp_match(v_primaria, 'in relation "([^"]+)"');
    RETURN 'Os registros' || coalesce(' da tabela ' || m[1], '')
           || ' estão bloqueados por outro usuário. Aguarde alguns instantes e tente novamente.';

  ELSE
    RETURN p_texto;
  END CASE;
END $$;
