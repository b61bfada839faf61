#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures Quilmera and prints the README's table of figures: the rules'
# cost per call, start-up time and peak memory beside a minimal Qt Widgets
# program (offscreen and under Xvfb), the cost of each user action, and the
# command line over ten million lines beside wc -l, a plain line loop and awk
# (docs/figures-cli.md holds that table).
#   scripts/benchmarks.sh [RUNS, default 15]
#   scripts/benchmarks.sh --cli [RUNS]      the command line's table alone (docs/figures-cli.md)
#   scripts/benchmarks.sh --no-cli [RUNS]   all but the command line's (docs/figures.md)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
so_cli=false
sem_cli=false
case "${1:-}" in
    --cli) so_cli=true; shift ;;
    --no-cli) sem_cli=true; shift ;;
esac
instala_para construcao execucao medidas

execucoes="${1:-15}"
[[ "$execucoes" =~ ^[0-9]+$ ]] && [ "$execucoes" -ge 1 ] || falha "usage: scripts/benchmarks.sh [--cli | --no-cli] [runs]"
medidas="$raiz/build-bench"
constroi bench
b="$medidas/tests/benchmarks"
relatorio="$medidas/relatorio"
mkdir -p "$relatorio"

if ! "$so_cli"; then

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

fi

# The tables.
mediana() { grep '^median' "$1"; }
campo() { awk -v n="$2" '{ print $n }' <<<"$1"; }
echo
echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6)."
echo
if ! "$so_cli"; then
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
fi

if "$sem_cli"; then
    echo "Every run: $relatorio/"
    exit 0
fi

# The command line, on the benchmark file: ten million numbers, valid and
# not identified in turn, beside wc -l (the floor), a plain
# read-a-line-write-it-back loop (the I/O yardstick) and awk's one-line
# print, all in this one run; then lines heavy in accented text beside awk.
# Each figure the median wall time of $execucoes runs (at least 5). The
# machine may be shared: callgrind's instructions a line do not depend on
# what else runs.
echo "quilmera: the command line over ten million lines" >&2
linhas="$medidas/dez-milhoes.txt"
acentos="$medidas/acentos.txt"
[ -s "$linhas" ] || awk 'BEGIN { for (i = 0; i < 10000000; i++) print "123456015520101000010010000001 " (i % 2 ? "41" : "14") }' >"$linhas"
[ -s "$acentos" ] || awk 'BEGIN { s = ""; for (i = 0; i < 2000; i++) s = s "é"
    for (i = 0; i < 100000; i++) print "123456015520101000010010000001 " (i % 2 ? "41" : "14") s }' >"$acentos"
vezes=$((execucoes < 5 ? 5 : execucoes))
cli=$medidas/cli/quilmera-cli
em_disco="$medidas/saida-em-disco"
cli_mede() {  # NAME INPUT OUTPUT COMMAND…: the median wall time, the peak memory
    # The wall time read by the shell to the microsecond (time's %e has
    # 10 ms steps, and time itself would add its own start to each), a file
    # on disk removed before each run, untimed; the peak memory from one
    # more run under time.
    local nome="$1" entrada="$2" saida="$3" tempos=() memoria=0 inicio fim
    shift 3
    for _ in $(seq "$vezes"); do
        rm -f "$em_disco"
        inicio=$EPOCHREALTIME
        "$@" <"$entrada" >"$saida" 2>/dev/null || true
        fim=$EPOCHREALTIME
        tempos+=("$(awk -v a="$inicio" -v b="$fim" 'BEGIN { printf "%.3f", b - a }')")
    done
    rm -f "$em_disco"
    /usr/bin/time -o "$relatorio/tempo" -f "%M" "$@" <"$entrada" >"$saida" 2>/dev/null || true
    memoria=$(tail -n 1 "$relatorio/tempo")
    rm -f "$em_disco"
    printf '%s\t%s\t%s\n' "$nome" "$(printf '%s\n' "${tempos[@]}" | sort -n | sed -n "$(((vezes + 1) / 2))p")" "$memoria"
}
{
    cli_mede "wc -l" "$linhas" /dev/null wc -l
    cli_mede "read and write each line" "$linhas" /dev/null "$b/linhas_eco"
    cli_mede "awk '{print \$0 \"\\tx\"}'" "$linhas" /dev/null awk '{print $0 "\tx"}'
    cli_mede "quilmera-cli verifica" "$linhas" /dev/null "$cli" verifica
    cli_mede "quilmera-cli verifica --json" "$linhas" /dev/null "$cli" verifica --json
    cli_mede "wc -l, to a file on disk" "$linhas" "$em_disco" wc -l
    cli_mede "cat, to a file on disk" "$linhas" "$em_disco" cat
    cli_mede "quilmera-cli verifica, to a file on disk" "$linhas" "$em_disco" "$cli" verifica
    cli_mede "quilmera-cli verifica --json, to a file on disk" "$linhas" "$em_disco" "$cli" verifica --json
} >"$relatorio/cli.tsv"
{
    cli_mede "awk '{print \$0 \"\\tx\"}'" "$acentos" /dev/null awk '{print $0 "\tx"}'
    cli_mede "quilmera-cli verifica" "$acentos" /dev/null "$cli" verifica
    cli_mede "quilmera-cli verifica --json" "$acentos" /dev/null "$cli" verifica --json
} >"$relatorio/cli-acentos.tsv"
instrucoes() {  # ARGS…: callgrind's instructions a line, 200,000 lines less 100,000
    local total=() n
    for n in 200000 100000; do
        head -n "$n" "$linhas" >"$relatorio/parte"
        total+=("$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$cli" "$@" <"$relatorio/parte" 2>&1 >/dev/null |
            awk '/Collected/ { print $NF }')")
    done
    echo $(((total[0] - total[1]) / 100000))
}
if command -v valgrind >/dev/null; then
    printf 'verifica\t%s\nverifica --json\t%s\n' "$(instrucoes verifica)" "$(instrucoes verifica --json)" >"$relatorio/cli-instrucoes.tsv"
fi

echo "| ten million lines (median of $vezes) | wall time | ns a line | peak memory | ratio to wc -l |"
echo "|---|---|---|---|---|"
piso=$(awk -F'\t' '$1 == "wc -l" { print $2 }' "$relatorio/cli.tsv")
awk -F'\t' -v piso="$piso" '{
    printf "| %s | %.3f s | %.1f | %d KiB | %.1f |\n", $1, $2, $2 * 100, $3, $2 / (piso > 0 ? piso : 0.001)
}' "$relatorio/cli.tsv"
echo
echo "| 100,000 lines of 2000 × \"é\" (median of $vezes) | wall time | ratio to awk |"
echo "|---|---|---|"
awk -F'\t' 'NR == 1 { piso = $2 } { printf "| %s | %.3f s | %.1f |\n", $1, $2, $2 / (piso > 0 ? piso : 0.001) }' \
    "$relatorio/cli-acentos.tsv"
if [ -s "$relatorio/cli-instrucoes.tsv" ]; then
    echo
    echo "| callgrind, the benchmark file | instructions a line |"
    echo "|---|---|"
    awk -F'\t' '{ printf "| quilmera-cli %s | %s |\n", $1, $2 }' "$relatorio/cli-instrucoes.tsv"
fi
echo
echo "Every run: $relatorio/"
