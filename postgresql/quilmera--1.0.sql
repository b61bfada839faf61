-- SPDX-License-Identifier: MIT
-- The SQL functions of Quilmera's rules. Each is immutable, safe in a
-- parallel query, and gives NULL for a NULL argument.
\echo Use "CREATE EXTENSION quilmera" to load this file. \quit

-- The two check digits of a text of 29 digits (a composed number) or 30 (the
-- first 30 of a number to verify).
CREATE FUNCTION quilmera_digitos(texto text) RETURNS text
AS 'MODULE_PATHNAME', 'quilmera_digitos_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- The verification page's verdict on the first 30 characters of a number
-- and its two check digits: 'Válido.' or 'Não identificado.'.
CREATE FUNCTION quilmera_verifica(matricula text, digito text) RETURNS text
AS 'MODULE_PATHNAME', 'quilmera_verifica_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- Whether the check digits agree; false for anything else, a short or
-- non-digit number included: for CHECK constraints and indexes.
CREATE FUNCTION quilmera_valida(matricula text, digito text) RETURNS boolean
AS 'MODULE_PATHNAME', 'quilmera_valida_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;

-- A number from the seven parts a user types, each padded with zeros as
-- leaving its field pads it, in its seven groups with its check digits.
CREATE FUNCTION quilmera_gera(cns text, acervo text, ano_registro text, tipo_livro text,
                              numero_livro text, numero_folha text, numero_termo text) RETURNS text
AS 'MODULE_PATHNAME', 'quilmera_gera_sql'
LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE;
