#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build's real window under wine, beside the Linux build's, on
# one virtual display with a window manager: each started from a folder
# named "Cartório Ω" holding its settings file (ano=2026), driven by the
# same real X keys and clicks, and screenshot at each step. The two
# windows' screenshots may differ in at most 1 % of their pixels (beyond a
# 10 % difference of colour, the two styles' shades of grey): a caption cut
# or moved on one of them fails the test.
#   janela_wine_test.sh LINUX_Quilmera WINDOWS_FOLDER OUTPUT_FOLDER
# WINDOWS_FOLDER holds Quilmera.exe and translations/, as installed.
set -euo pipefail
linux="$1" windows="$2" saida="$3"
aqui="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
vinho="$aqui/../../scripts/vinho.sh"

if [ -z "${QUILMERA_NA_TELA:-}" ]; then
    rm -rf "$saida"
    mkdir -p "$saida"
    export QUILMERA_NA_TELA=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" "$0" "$@"
fi

pasta="$saida/Cartório Ω"
mkdir -p "$pasta/linux" "$pasta/windows"
cp "$linux" "$pasta/linux/Quilmera"
cp "$windows/Quilmera.exe" "$pasta/windows/"
cp -r "$windows/translations" "$pasta/windows/"
for lado in linux windows; do printf '[ano_corrente]\r\nano=2026\r\n' >"$pasta/$lado/Quilmera.ini"; done

openbox >/dev/null 2>&1 &
gerente=$!
trap 'kill $gerente 2>/dev/null || true; [ -n "${programa:-}" ] && kill $programa 2>/dev/null || true' EXIT
sleep 1

# The program's visible top-level window.
janela() {
    local w
    for _ in $(seq 1 120); do
        w="$(xdotool search --onlyvisible --name '^Quilmera$' 2>/dev/null | head -1 || true)"
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.25
    done
    echo "janela_wine_test: no window of the program appeared" >&2
    return 1
}

# The window's inside (632 × 441 from its top-left corner) saved as PNG.
captura() {
    local w="$1" arquivo="$2" x y
    x="$(xwininfo -id "$w" | awk '/Absolute upper-left X/ { print $NF }')"
    y="$(xwininfo -id "$w" | awk '/Absolute upper-left Y/ { print $NF }')"
    import -window root -crop "632x441+$x+$y" +repage "$arquivo"
}

clica() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.7; }
teclas() { xdotool type --delay 60 "$2"; sleep 0.5; }
tecla() { xdotool key --delay 80 "${@:2}"; sleep 0.5; }

# The same steps on each build; screenshots named LADO-STEP.png.
percorre() {
    local lado="$1" w
    w="$(janela)"
    xdotool windowactivate --sync "$w" 2>/dev/null || true
    sleep 1
    captura "$w" "$saida/$lado-1-verificacao.png"
    # An incomplete number, "Verificar" pressed with Enter: its box, closed
    # with Enter, empties the fields; Enter on "Verificar", which has the
    # focus again, opens the box again (the key let go as the box went away
    # is no held key), and Escape closes it.
    local sem_caixa
    sem_caixa="$(visiveis)"
    clica "$w" 240 232
    teclas "$w" "123"
    tecla "$w" Tab Tab
    # Quick strokes, each key let go a few milliseconds after it went down.
    for _ in 1 2 3; do
        xdotool key Return
        sleep 1
    done
    echo $(($(visiveis) - sem_caixa)) >"$saida/$lado-caixa-de-novo"
    tecla "$w" Escape
    # The verification page: a number and its check digits, then "Verificar".
    clica "$w" 240 232
    teclas "$w" "123456015520101000100100000017"
    tecla "$w" Tab
    teclas "$w" "9"
    tecla "$w" Tab space
    captura "$w" "$saida/$lado-2-verificado.png"
    # The generation page, the year from the settings file.
    clica "$w" 78 407
    captura "$w" "$saida/$lado-3-geracao.png"
    # The worked example's parts, each field clicked (leaving the last one
    # pads it), then "Gerar número de matrícula".
    clica "$w" 87 142
    teclas "$w" "123456"
    clica "$w" 87 180
    teclas "$w" "1"
    for y in 295 334 372 411; do
        clica "$w" 87 "$y"
        teclas "$w" "1"
    done
    clica "$w" 388 342
    captura "$w" "$saida/$lado-4-gerado.png"
    # "Copiar para área de transferência": its box, seen but not compared
    # (its frame and button are each system's own), then closed with Enter.
    clica "$w" 543 342
    sleep 0.5
    import -window root "$saida/caixa-$lado.png"
    tecla "$w" Return
}

# How many windows named as the program's are shown.
visiveis() { xdotool search --onlyvisible --name '^Quilmera$' 2>/dev/null | wc -l; }

(cd "$pasta/linux" && exec ./Quilmera) &
programa=$!
percorre linux
kill "$programa"
wait "$programa" 2>/dev/null || true

(cd "$pasta/windows" && exec "$vinho" "$saida/wine" ./Quilmera.exe) &
programa=$!
percorre windows
kill "$programa" 2>/dev/null || true
WINEPREFIX="$saida/wine" wineserver -k 2>/dev/null || true
programa=

falhas=0
for linux_png in "$saida"/linux-*.png; do
    passo="${linux_png##*/linux-}"
    total=$((632 * 441))
    diferentes="$(compare -metric AE -fuzz 10% "$linux_png" "$saida/windows-$passo" "$saida/diferenca-$passo" 2>&1 || true)"
    diferentes="${diferentes%% *}"
    echo "janela_wine_test: $passo: $diferentes of $total pixels differ"
    if ! [[ "$diferentes" =~ ^[0-9]+$ ]] || ((diferentes * 100 > total)); then
        echo "janela_wine_test: $passo differs in more than 1 % of its pixels (see $saida/diferenca-$passo)" >&2
        falhas=$((falhas + 1))
    fi
done
# The composed number itself, where it is drawn: a window that composed
# nothing would differ there in far more than 1 % of the pixels.
for lado in linux windows; do convert "$saida/$lado-4-gerado.png" -crop 300x26+178+368 +repage "$saida/$lado-numero.png"; done
diferentes="$(compare -metric AE -fuzz 10% "$saida/linux-numero.png" "$saida/windows-numero.png" "$saida/diferenca-numero.png" 2>&1 || true)"
diferentes="${diferentes%% *}"
echo "janela_wine_test: the composed number: $diferentes of $((300 * 26)) pixels differ"
if ! [[ "$diferentes" =~ ^[0-9]+$ ]] || ((diferentes * 100 > 300 * 26)); then
    echo "janela_wine_test: the composed number differs (see $saida/diferenca-numero.png)" >&2
    falhas=$((falhas + 1))
fi
for lado in linux windows; do
    if [ "$(cat "$saida/$lado-caixa-de-novo")" -lt 1 ]; then
        echo "janela_wine_test: $lado: Enter on the button whose box Enter had closed opened no box" >&2
        falhas=$((falhas + 1))
    fi
done
exit $((falhas > 0))
