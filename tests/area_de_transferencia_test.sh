#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The number copied in the real window stays on the clipboard once the
# program has ended, on an X11 display without a clipboard manager (a
# virtual one of its own): another program (xclip) pastes it. Its holder,
# quilmera-guarda, ends when another program takes the clipboard, and when
# the display ends; none stays behind.
#   tests/area_de_transferencia_test.sh FOLDER QUILMERA
set -euo pipefail
pasta="$1"
programa="$2"
numero="1234560155 2010 1 0001 001 0000001 79"
for ferramenta in Xvfb xdotool xclip; do
    command -v "$ferramenta" >/dev/null || { echo "SKIP: $ferramenta is missing"; exit 77; }
done
rm -rf "$pasta"
mkdir -p "$pasta"

falha() {
    echo "FAILED: $*"
    exit 1
}

xvfb=
tela() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$pasta/tela" 2>"$pasta/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$pasta/tela" ] && break; sleep 0.1; done
    [ -s "$pasta/tela" ] || falha "Xvfb did not start"
    export DISPLAY=":$(head -1 "$pasta/tela")"
}

# The holders of this display's clipboard.
guardas() {
    local pid
    for pid in $(pgrep -x quilmera-guarda || true); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$pid"
    done
    return 0
}

# Waits up to 10 s for no holder of this display's clipboard to be left.
sem_guardas() {
    for _ in $(seq 100); do [ -z "$(guardas)" ] && return 0; sleep 0.1; done
    return 1
}

fim() {
    local restos
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    restos=$(guardas)
    if [ -n "$restos" ]; then
        kill $restos
        echo "FAILED: quilmera-guarda $restos was left running"
        exit 1
    fi
}
trap fim EXIT

# The window as a clerk uses it, from the keyboard: to the generation page,
# the parts of the worked example, "Gerar número de matrícula", "Copiar para
# área de transferência", OK, and "Sair"; the program then ends by itself.
copia_e_sai() {
    "$programa" 2>"$pasta/janela.log" &
    local janela=$!
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --pid "$janela" --name '^Quilmera$' | head -1) ||
        falha "the window did not show"
    # No window manager gives it the focus here.
    xdotool windowfocus --sync "$id"
    sleep 0.5
    local tecla="xdotool key --delay 60"
    $tecla shift+Tab Return Tab Tab Tab Tab
    local parte
    for parte in 123456 01 - 2010 1 1 1 1; do
        [ "$parte" = - ] || xdotool type --delay 60 "$parte"
        $tecla Tab
    done
    $tecla Tab Return Tab Return
    sleep 0.5
    $tecla Return Tab Return
    for _ in $(seq 100); do kill -0 "$janela" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$janela" 2>/dev/null && { kill "$janela"; falha "the program did not end by Sair"; }
    wait "$janela" || falha "the program ended with status $?"
}

tela
copia_e_sai
colado=$(timeout 10 xclip -o -selection clipboard) || falha "nothing to paste once the program had ended"
[ "$colado" = "$numero" ] || falha "pasted '$colado', not '$numero'"
[ "$(guardas | wc -l)" = 1 ] || falha "not one holder of the clipboard: $(guardas)"
# Another program copies: the holder ends, and the paste is the other's.
echo outro | timeout 10 xclip -selection clipboard -loops 1 &
copiador=$!
sem_guardas || falha "quilmera-guarda still runs after another program took the clipboard"
[ "$(timeout 10 xclip -o -selection clipboard)" = outro ] || falha "the other program's text is not pasted"
wait "$copiador" || true

# The display ends while the holder holds: it ends too.
copia_e_sai
[ "$(guardas | wc -l)" = 1 ] || falha "not one holder of the clipboard the second time"
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
export DISPLAY="$DISPLAY"
sem_guardas || falha "quilmera-guarda still runs after its display ended"
rm -rf "$pasta"
echo "ok: the copied number outlived the window; its holder left with the clipboard and with the display"
