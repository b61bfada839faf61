-- The SQL functions against the design's worked examples and errors.
CREATE EXTENSION quilmera;

-- Each error as its SQLSTATE and message, so that the expected output shows both.
CREATE FUNCTION erro_de(consulta text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE consulta;
    RETURN 'no error';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ': ' || SQLERRM;
END
$$;

-- Check digits of 30 characters, and of the 29 of a composed number.
SELECT texto, quilmera_digitos(texto) FROM (VALUES
    ('000000000000000000000000000000'),
    ('000000000000000000000000000001'),
    ('000000000000000000000000000006'),
    ('111111111111111111111111111111'),
    ('123456789012345678901234567890'),
    ('123456015520101000010010000001'),
    ('12345601552010100010010000001')) AS exemplos(texto);

-- A non-digit: the rightmost is named; a tab is shown as its picture.
SELECT erro_de($$SELECT quilmera_digitos('12345678901234567890123456789x')$$);
SELECT erro_de($$SELECT quilmera_digitos('a2345678901234567890123456789x')$$);
SELECT erro_de($$SELECT quilmera_digitos('12345678901234567890123456789é')$$);
SELECT erro_de($$SELECT quilmera_digitos(E'1234567890123456789012345678\t9')$$);
SELECT erro_de($$SELECT quilmera_digitos('0000000000000000000000000000')$$);
-- As psql shows an error.
SELECT quilmera_digitos('12345678901234567890123456789x');

-- Verification: the verdict's text, compared exactly.
SELECT matricula, digito, quilmera_verifica(matricula, digito), quilmera_valida(matricula, digito)
FROM (VALUES
    ('123456015520101000010010000001', '41'),
    ('123456015520101000010010000001', '14'),
    ('123456015520101000010010000001', '4'),
    ('123456015520101000010010000001', '4 '),
    ('123456015520101000010010000001', ''),
    ('000000000000000000000000000000', '00'),
    ('000000000000000000000000000000', '0'),
    ('123456015520101000010010000001999', '41')) AS exemplos(matricula, digito);

-- Only the first 30 characters count, however many follow.
SELECT quilmera_verifica(repeat('1', 1000000), '03');

-- Too short, or a non-digit among the first 30: an error from quilmera_verifica,
-- false from quilmera_valida.
SELECT erro_de($$SELECT quilmera_verifica('00000000000000000000000000000', '00')$$);
SELECT erro_de($$SELECT quilmera_verifica('', '')$$);
SELECT erro_de($$SELECT quilmera_verifica('12a45678901 345678901234567890', '00')$$);
SELECT quilmera_valida('00000000000000000000000000000', '00') AS curta,
       quilmera_valida('12a45678901 345678901234567890', '00') AS nao_digito;

-- Generation from the seven parts a user types, each padded as leaving its field pads it.
SELECT quilmera_gera('123456', '01', '2010', '1', '0001', '001', '0000001');
SELECT quilmera_gera(cns => '123456', acervo => '1', ano_registro => '2010', tipo_livro => '1',
                     numero_livro => '1', numero_folha => '1', numero_termo => '1');
SELECT erro_de($$SELECT quilmera_gera('000000', '00', '0000', '0', '0000', '000', '0000000')$$);
SELECT erro_de($$SELECT quilmera_gera('123456', '01', '210', '1', '', '001', '0000001')$$);
SELECT erro_de($$SELECT quilmera_gera('123456', '01', '2010', '1', '', '001', '0000001')$$);
SELECT erro_de($$SELECT quilmera_gera('123456', '01', '2010', '1', '0001', '0001', '0000001')$$);
SELECT erro_de($$SELECT quilmera_gera('123456', '01', 'abcd', '1', '0001', '001', '0000001')$$);

-- NULL in, NULL out.
SELECT quilmera_digitos(NULL) IS NULL AS digitos,
       quilmera_verifica(NULL, '41') IS NULL AS verifica,
       quilmera_valida('123456015520101000010010000001', NULL) IS NULL AS valida,
       quilmera_gera('123456', '01', '2010', '1', NULL, '001', '0000001') IS NULL AS gera;

-- What the planner may do with them.
SELECT proname, provolatile, proparallel, proisstrict FROM pg_proc
WHERE proname LIKE 'quilmera\_%' ORDER BY proname;

-- A table that refuses a number whose check digits do not agree, with an
-- index over the verdict.
CREATE TABLE registro (
    matricula text NOT NULL,
    digito text NOT NULL,
    CONSTRAINT matricula_valida CHECK (quilmera_valida(matricula, digito))
);
INSERT INTO registro VALUES ('123456015520101000010010000001', '41');
INSERT INTO registro VALUES ('123456015520101000010010000001', '14');
INSERT INTO registro VALUES ('12345601552010100010010000001', '79');
CREATE INDEX registro_verificada ON registro (quilmera_verifica(matricula, digito));
CREATE INDEX registro_valida ON registro (quilmera_valida(matricula, digito));
SET enable_seqscan = off;
SELECT matricula FROM registro WHERE quilmera_verifica(matricula, digito) = 'Válido.';
EXPLAIN (COSTS OFF) SELECT matricula FROM registro WHERE quilmera_verifica(matricula, digito) = 'Válido.';
RESET enable_seqscan;

DROP TABLE registro;
DROP EXTENSION quilmera;
