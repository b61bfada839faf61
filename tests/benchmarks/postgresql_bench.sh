#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cost of verifying in SQL: a million rows (30 random digits, the right
# check digits on every other row) on a PostgreSQL 15 server of its own, with
# this build's extension; in one run, each query RUNS times, medians:
# count(*), count(*) WHERE quilmera_valida, and quilmera_verifica's text
# compared, with the server's default parallel workers and with none.
# Prints a Markdown table (docs/postgresql.md holds its figures); over a
# million rows, a query's milliseconds beyond count(*) are its nanoseconds a row.
#   tests/benchmarks/postgresql_bench.sh [BUILD, default build] [RUNS, default 7]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
construcao="$(cd "${1:-$raiz/build}" && pwd)"
execucoes="${2:-7}"
source "$raiz/tests/postgresql/servidor.sh"
inicia_servidor "$construcao/postgresql/bench" "$construcao/lib" "$construcao/postgresql/instala"

sql <<'SQL'
CREATE EXTENSION quilmera;
SELECT setseed(0.28) AS semente \gset
CREATE TABLE linhas AS
SELECT id, m, CASE WHEN id % 2 = 0 THEN quilmera_digitos(m) ELSE lpad((floor(random() * 100))::int::text, 2, '0') END AS d
FROM (SELECT id, lpad((floor(random() * 1e15))::bigint::text, 15, '0') ||
                 lpad((floor(random() * 1e15))::bigint::text, 15, '0') AS m
      FROM generate_series(1, 1000000) AS id) AS sorteio;
VACUUM ANALYZE linhas;
SQL

# The median of RUNS timings of a query, in milliseconds, after one to warm the cache.
mediana() {  # SETTINGS QUERY
    local i
    for ((i = 0; i <= execucoes; i++)); do echo "$1 $2"; done |
        sql -c '\timing on' -f - | sed -n 's/^Time: \([0-9.]*\) ms.*/\1/p' | tail -n "$execucoes" | sort -g |
        awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
contagem="SELECT count(*) FROM linhas;"
valida="SELECT count(*) FROM linhas WHERE quilmera_valida(m, d);"
verifica="SELECT count(*) FROM linhas WHERE quilmera_verifica(m, d) = 'Válido.';"

echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), PostgreSQL $("$bin_pg/postgres" --version | awk '{ print $3 }'), a million rows, medians of $execucoes runs."
echo
echo "| query | parallel workers | ms | ratio to count(*) | ns a row more than count(*) |"
echo "|---|---|---|---|---|"
for trabalhadores in padrao 0; do
    if [ "$trabalhadores" = padrao ]; then
        ajuste="SET max_parallel_workers_per_gather = DEFAULT;"
        nome="$(sql -At -c 'SHOW max_parallel_workers_per_gather') (default)"
    else
        ajuste="SET max_parallel_workers_per_gather = 0;"
        nome=0
    fi
    base=
    for consulta in "$contagem" "$valida" "$verifica"; do
        t=$(mediana "$ajuste" "$consulta")
        base=${base:-$t}
        printf '| `%s` | %s | %.1f | %.2f | %.0f |\n' "${consulta%;}" "$nome" "$t" \
            "$(awk -v a="$t" -v b="$base" 'BEGIN { print a / b }')" "$(awk -v a="$t" -v b="$base" 'BEGIN { print a - b }')"
    done
done
