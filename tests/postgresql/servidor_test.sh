#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extension on a real PostgreSQL 15 server started here (servidor.sh):
# pg_regress with the expected output of the design's examples, NULLs, the
# errors and a CHECK constraint (postgresql/sql, postgresql/expected); then a
# million generated rows, verified by a parallel query and by quilmera-cli
# on the same rows, which must agree row by row.
#   tests/postgresql/servidor_test.sh FOLDER SOURCE QUILMERA-CLI LIBRARY_FOLDER INSTALLER
set -euo pipefail
pasta="$1"
fonte="$2"
cli="$3"
bibliotecas="$4"
shift 4
source "$(dirname "${BASH_SOURCE[0]}")/servidor.sh"
falhas=0
confere() {
    local descricao="$1"
    shift
    if "$@"; then echo "ok: $descricao"; else echo "FAILED: $descricao"; falhas=$((falhas + 1)); fi
}

inicia_servidor "$pasta" "$bibliotecas" "$@"

regressao() {
    "$(dirname "$("$bin_pg/pg_config" --pgxs)")/../test/regress/pg_regress" --bindir="$bin_pg" \
        --inputdir="$fonte/postgresql" --outputdir="$pasta/regressao" --dbname=quilmera_regressao quilmera ||
        { cat "$pasta/regressao/regression.diffs" 2>/dev/null; return 1; }
}
confere "pg_regress: the examples, NULLs, errors and a CHECK constraint give the expected output" regressao

# In a database of another encoding the texts are converted both ways: the
# verdict's accent, and an accented letter named in an error. A SQL_ASCII
# database's bytes have no known encoding: one that is not UTF-8 is a
# character the rules refuse, named as quilmera-cli names it, and
# quilmera_valida still answers.
base() {
    sql -c "CREATE DATABASE $1 TEMPLATE template0 ENCODING '$2' LC_COLLATE 'C' LC_CTYPE 'C'"
    PGDATABASE=$1 sql -c "CREATE EXTENSION quilmera"
}
base latina LATIN1
base ascii SQL_ASCII
# responde DATABASE QUERY ANSWER: the query's answer, or its error, in UTF-8.
responde() { [ "$(PGDATABASE=$1 PGCLIENTENCODING=UTF8 sql -At -c "$2" 2>&1 || true)" = "$3" ]; }
confere "a LATIN1 database gets the verdict with its accent" \
    responde latina "SELECT quilmera_verifica('123456015520101000010010000001', '41')" "Válido."
confere "a LATIN1 database gets an accented letter named in the error" \
    responde latina "SELECT quilmera_digitos('12345678901234567890123456789é')" "ERROR:  'é' is not a valid integer value."
confere "a SQL_ASCII database's byte that is not UTF-8 is refused by quilmera_valida, never an error" \
    responde ascii "SELECT quilmera_valida(E'\\xe9' || repeat('0', 29), '00')" "f"
confere "a SQL_ASCII database's byte that is not UTF-8 is named as quilmera-cli names it" \
    responde ascii "SELECT quilmera_verifica(repeat('0', 29) || E'\\xe9', '00')" \
    "ERROR:  '$(printf '\357\277\275')' is not a valid integer value."

# A million rows: 30 random digits with the right check digits on every other
# row and two random ones on the rest; every 97th row with a letter, every
# 89th short (29 digits, no check digits).
sql <<'SQL'
CREATE EXTENSION quilmera;
SELECT setseed(0.28) AS semente \gset
CREATE TABLE linhas AS
SELECT id,
       CASE WHEN id % 97 = 0 THEN overlay(m PLACING 'a' FROM (id % 30)::int + 1)
            WHEN id % 89 = 0 THEN left(m, 29)
            ELSE m END AS m,
       id % 97 <> 0 AND id % 89 <> 0 AS limpa
FROM (SELECT id, lpad((floor(random() * 1e15))::bigint::text, 15, '0') ||
                 lpad((floor(random() * 1e15))::bigint::text, 15, '0') AS m
      FROM generate_series(1, 1000000) AS id) AS sorteio;
ALTER TABLE linhas ADD COLUMN d text;
UPDATE linhas SET d = CASE WHEN NOT limpa AND id % 89 = 0 THEN ''
                           WHEN limpa AND id % 2 = 0 THEN quilmera_digitos(m)
                           ELSE lpad((floor(random() * 100))::int::text, 2, '0') END;
VACUUM ANALYZE linhas;
SQL
sql -c "COPY (SELECT m || CASE WHEN d = '' THEN '' ELSE ' ' || d END FROM linhas ORDER BY id) TO STDOUT" \
    >"$pasta/linhas.txt"
"$cli" verifica "$pasta/linhas.txt" 2>/dev/null | cut -f1,3 >"$pasta/cli.tsv" || true
sql <<SQL
CREATE TABLE cli (id bigint PRIMARY KEY, resultado text);
\copy cli FROM '$pasta/cli.tsv'
ANALYZE cli;
SQL

# The comparison in one parallel query: the functions run in the workers.
paralela="SET max_parallel_workers_per_gather = 4; SET parallel_setup_cost = 0; SET parallel_tuple_cost = 0;
SET min_parallel_table_scan_size = 0;"
comparacao="SELECT count(*) AS comparadas,
       count(*) FILTER (WHERE quilmera_valida(l.m, l.d) <> (c.resultado = 'Válido.')) AS valida_diverge,
       count(*) FILTER (WHERE l.limpa AND quilmera_verifica(l.m, l.d) <> c.resultado) AS verifica_diverge,
       count(*) FILTER (WHERE c.resultado = 'Válido.') AS validas,
       count(*) FILTER (WHERE NOT l.limpa) AS recusadas
FROM linhas l JOIN cli c USING (id)"
plano=$(sql -c "$paralela EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF) $comparacao")
resposta=$(sql -At -F ' ' -c "$paralela $comparacao")
echo "$plano"
echo "compared, valida disagrees, verifica disagrees, valid, refused: $resposta"
read -r comparadas valida_diverge verifica_diverge validas recusadas <<<"$resposta"
confere "quilmera-cli answered every row" [ "$(wc -l <"$pasta/cli.tsv")" -eq 1000000 ]
confere "every row compared" [ "$comparadas" -eq 1000000 ]
confere "the query ran in parallel workers" grep -qE "Workers Launched: [1-9]" <<<"$plano"
confere "quilmera_valida agrees with quilmera-cli on every row" [ "$valida_diverge" -eq 0 ]
confere "quilmera_verifica gives quilmera-cli's text on every row of digits" [ "$verifica_diverge" -eq 0 ]
# Both verdicts, and the refused rows, are there in numbers.
metade() { [ "$validas" -gt 450000 ] && [ "$validas" -lt 550000 ]; }
confere "about half the rows valid" metade
confere "the rows with a letter or short are there" [ "$recusadas" -gt 20000 ]

# A refused part of 400 million DEL characters is named with each made
# readable ("␡", three bytes): an answer longer than a text may be, an error
# whose answer the library still gets back, not memory the session keeps.
longa() {
    local resposta
    resposta=$(sql -At 2>&1 <<'SQL' || true
\set ON_ERROR_STOP 0
SELECT quilmera_gera(repeat(E'\x7f', 400000000), '01', '2010', '1', '1', '1', '1');
SELECT 'residente ' || substring(pg_read_file('/proc/self/status') FROM 'VmRSS:\s*(\d+)');
SQL
)
    echo "$resposta"
    grep -q "ERROR:  the answer's text of 1200000032 bytes is longer than a text may be" <<<"$resposta" &&
        [ "$(sed -n 's/^residente //p' <<<"$resposta")" -lt 500000 ]
}
confere "an answer too long for a text is an error, and the session keeps none of it" longa

echo "$falhas failed"
[ "$falhas" -eq 0 ]
