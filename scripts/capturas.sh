#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the README's screenshots from the real program under Xvfb: one PNG
# per page, in docs/capturas/ (or the folder given). QT_SCALE_FACTOR, when
# set, shows the window at that density.
#   scripts/capturas.sh [FOLDER]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao capturas
constroi_janela

destino="$(realpath -m "${1:-$raiz/docs/capturas}")"
mkdir -p "$destino"
na_tela_virtual 2400x1800 bash -c '
    set -euo pipefail
    "$1" & programa=$!
    trap "kill $programa 2>/dev/null || true" EXIT
    for _ in $(seq 50); do
        janela=$(xdotool search --onlyvisible --name "^Quilmera$" 2>/dev/null | head -n 1) && [ -n "$janela" ] && break
        sleep 0.1
    done
    [ -n "${janela:-}" ] || { echo "quilmera: the window did not show" >&2; exit 1; }
    sleep 1
    # The window as it stands on the screen, without a frame (Xvfb has no window manager).
    eval "$(xdotool getwindowgeometry --shell "$janela")"
    area="${WIDTH}x${HEIGHT}+${X}+${Y}"
    import -window root -crop "$area" +repage "$2/validar.png"
    # A click on "Gerar número de matrícula" (at 9, 296 on its page, below
    # the 100-pixel header) shows the other page.
    escala="${QT_SCALE_FACTOR:-1}"
    xdotool mousemove --window "$janela" "$(awk -v e="$escala" "BEGIN { print int((9 + 70) * e) }")" \
        "$(awk -v e="$escala" "BEGIN { print int((100 + 296 + 12) * e) }")" click 1
    sleep 1
    import -window root -crop "$area" +repage "$2/principal.png"
' _ "$construcao/ui/Quilmera" "$destino" || falha "taking the screenshots failed"
echo "quilmera: screenshots in $destino"
