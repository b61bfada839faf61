#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quilmera-cli.exe in a console, as a clerk types at one, under wine:
# standard error through wine's console on a pseudo-terminal, where a letter
# whose UTF-8 bytes arrive in separate writes shows as wrong characters, must
# read whole ("não foi possível ler", "válidas"), standard output through it
# too; and in wine's console window, driven with real X keys, Ctrl+Z then
# Enter ends the input typed, the lines before it answered.
#   console_wine_test.sh quilmera-cli.exe OUTPUT_FOLDER
set -euo pipefail
cli="$1"
if [ -z "${QUILMERA_NA_TELA:-}" ]; then
    export QUILMERA_NA_TELA=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/comum.sh" console_wine_test "$2"
openbox >/dev/null 2>&1 &
gerente=$!
trap 'kill $gerente 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
vinho cmd /c exit >/dev/null 2>&1 || true
cp "$cli" "$prefixo/drive_c/quilmera-cli.exe"

# What a terminal wide enough for a message on a line shows, without its
# CRs and the escape sequences wine's console sends it.
no_terminal() {
    { script -qec "stty cols 300 rows 50; $1" /dev/null </dev/null || true; } | tr -d '\r' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g'
}
mostrado="$(no_terminal "'$raiz/scripts/vinho.sh' '$prefixo' 'C:\\quilmera-cli.exe' verifica 'C:\\não existe.txt' >'$saida/saida.txt'")"
for esperado in "quilmera-cli: não foi possível ler 'C:\\não existe.txt': arquivo ou pasta inexistente" \
    "quilmera-cli: válidas: 0, não identificadas: 0, recusadas: 0, linhas vazias: 0"; do
    grep -qxF "$esperado" <<<"$mostrado" || falha "standard error on a console: expected '$esperado', shown: $mostrado"
done
mostrado="$(no_terminal "printf '1234\\n' | '$raiz/scripts/vinho.sh' '$prefixo' 'C:\\quilmera-cli.exe' verifica")"
grep -qxF "quilmera-cli: válidas: 0, não identificadas: 0, recusadas: 1, linhas vazias: 0" <<<"$mostrado" ||
    falha "both streams on a console: $mostrado"
grep -qF "Preencha a matrícula corretamente" <<<"$mostrado" || falha "standard output on a console: $mostrado"

# Ctrl+Z then Enter, typed in wine's console window, ends the input: the
# program answers the line before it and ends; its answers go to a file.
rm -f "$prefixo/drive_c/respostas.txt"
vinho wineconsole cmd /c 'C:\quilmera-cli.exe verifica > C:\respostas.txt' >/dev/null 2>&1 &
console=$!
janela=""
for _ in $(seq 1 60); do
    janela="$(xdotool search --onlyvisible --class conhost.exe 2>/dev/null | head -1 || true)"
    [ -n "$janela" ] && break
    sleep 0.5
done
[ -n "$janela" ] || falha "wine's console window did not open"
xdotool windowactivate --sync "$janela" 2>/dev/null || true
sleep 1
xdotool type --delay 60 '1234'
xdotool key Return
sleep 0.5
xdotool key ctrl+z
xdotool key Return
for _ in $(seq 1 40); do
    kill -0 "$console" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$console" 2>/dev/null; then
    xdotool key ctrl+c 2>/dev/null || true
    falha "Ctrl+Z then Enter did not end the input"
fi
respostas="$(tr -d '\r' <"$prefixo/drive_c/respostas.txt")"
[ "$respostas" = "$(printf '1\t1234\tPreencha a matrícula corretamente')" ] ||
    falha "the answers before Ctrl+Z: '$respostas'"
echo "console_wine_test: standard error whole on a console, and Ctrl+Z then Enter ended the input"
