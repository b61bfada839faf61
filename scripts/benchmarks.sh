#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures Quilmera and prints the README's table of figures: the rules'
# cost per call, start-up time and peak memory beside a minimal Qt Widgets
# program (offscreen and under Xvfb), the cost of each user action, and the
# command line over ten million lines beside wc -l, a plain line loop and awk.
#   scripts/benchmarks.sh [RUNS, default 15]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao medidas

execucoes="${1:-15}"
[[ "$execucoes" =~ ^[0-9]+$ ]] && [ "$execucoes" -ge 1 ] || falha "usage: scripts/benchmarks.sh [runs]"
medidas="$raiz/build-bench"
constroi "$medidas" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUILMERA_BENCHMARKS=ON
b="$medidas/tests/benchmarks"
relatorio="$medidas/relatorio"
mkdir -p "$relatorio"

echo "quilmera: rules" >&2
"$b/regras_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$relatorio/regras.csv"

partida() {  # PLATFORM: both yardsticks
    "$b/medidor" "$execucoes" 2 "$b/partida_quilmera" "$b/partida_minima" 2>/dev/null >"$relatorio/partida-$1.txt"
    "$b/medidor" "$execucoes" 2 "$b/partida_rotulo" "$b/partida_minima" 2>/dev/null >"$relatorio/rotulo-$1.txt"
}
echo "quilmera: start-up, offscreen" >&2
QT_QPA_PLATFORM=offscreen partida offscreen
echo "quilmera: start-up, Xvfb" >&2
na_tela_virtual 1024x768 bash -c "$(declare -f partida); b='$b' execucoes='$execucoes' relatorio='$relatorio' QT_QPA_PLATFORM=xcb partida xvfb"
echo "quilmera: user actions" >&2
"$b/acoes_bench" 2>/dev/null >"$relatorio/acoes.txt"

# The command line: ten million numbers, valid and not identified in turn,
# beside wc -l (the floor), a plain read-a-line-write-it-back loop (the I/O
# yardstick) and awk, on the same file, each writing to /dev/null.
echo "quilmera: the command line over ten million lines" >&2
linhas="$medidas/dez-milhoes.txt"
[ -s "$linhas" ] || awk 'BEGIN { for (i = 0; i < 10000000; i++) print "123456015520101000010010000001 " (i % 2 ? "41" : "14") }' >"$linhas"
cli() {  # NAME COMMAND…: the median wall time of 5 runs, and the peak memory
    local nome="$1" tempos=() memoria=0 linha
    shift
    for _ in 1 2 3 4 5; do
        /usr/bin/time -o "$relatorio/tempo" -f "%e %M" "$@" <"$linhas" >/dev/null 2>/dev/null || true
        linha=$(tail -n 1 "$relatorio/tempo")
        tempos+=("${linha% *}")
        memoria="${linha#* }"
    done
    printf '%s %s %s\n' "$nome" "$(printf '%s\n' "${tempos[@]}" | sort -n | sed -n 3p)" "$memoria"
}
{
    cli "wc -l" wc -l
    cli "read and write each line" "$b/linhas_eco"
    cli "awk '{print \$0 \"\\tx\"}'" awk '{print $0 "\tx"}'
    cli "quilmera-cli verifica" "$medidas/cli/quilmera-cli" verifica
} >"$relatorio/cli.txt"

# The table.
mediana() { grep '^median' "$1"; }
campo() { awk -v n="$2" '{ print $n }' <<<"$1"; }
echo
echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)."
echo
echo "| rules (Google Benchmark, median of 5) | ns per call | calls per second | heap allocations per call |"
echo "|---|---|---|---|"
awk -F, 'NR > 1 && $1 ~ /_median"?$/ {
    nome = $1; gsub(/"|_median/, "", nome)
    printf "| %s | %.1f | %.2f M | %s |\n", nome, $4, $(NF - 0) / 1e6, $(NF - 1)
}' "$relatorio/regras.csv"
echo
echo "| start-up ($execucoes runs each, after 2 warm-ups, medians) | Quilmera | minimal | ratio | window with one label | ratio to minimal |"
echo "|---|---|---|---|---|---|"
for plataforma in offscreen xvfb; do
    q=$(mediana "$relatorio/partida-$plataforma.txt")
    r=$(mediana "$relatorio/rotulo-$plataforma.txt")
    echo "| $plataforma: to first frame | $(campo "$q" 3) ms | $(campo "$q" 6) ms | $(campo "$q" 9) | $(campo "$r" 3) ms | $(campo "$r" 9) |"
    echo "| $plataforma: peak resident memory | $(campo "$q" 11) KiB | $(campo "$q" 14) KiB | $(campo "$q" 17) | $(campo "$r" 11) KiB | $(campo "$r" 17) |"
done
echo
echo "| user action (offscreen, median of 2000, handler and repaint) | time |"
echo "|---|---|"
sed -E 's/^(.*) ([0-9.]+) us$/| \1 | \2 µs |/' "$relatorio/acoes.txt"
echo
echo "| ten million lines to /dev/null (median of 5) | wall time | lines per second | peak memory | ratio to wc -l |"
echo "|---|---|---|---|---|"
piso=$(awk '$1 == "wc" { print $(NF - 1) }' "$relatorio/cli.txt")
awk -v piso="$piso" '{
    memoria = $NF; tempo = $(NF - 1); $NF = ""; $(NF - 1) = ""; sub(/ +$/, "")
    printf "| %s | %.2f s | %.1f M | %d KiB | %.1f |\n", $0, tempo, 10 / (tempo > 0 ? tempo : 0.001), memoria, tempo / (piso > 0 ? piso : 0.001)
}' "$relatorio/cli.txt"
echo
echo "Every run: $relatorio/"
