#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running the window needs, builds the window
# alone (no test, so no test package either) and opens it. Without a
# display, shows it on a virtual one, saves a screenshot and prints its path.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"

programa="$construcao/ui/Quilmera"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    instala_para construcao execucao
    constroi_janela
    exec "$programa"
fi

instala_para construcao execucao tela_virtual
constroi_janela
imagem="$construcao/quilmera.png"
echo "quilmera: no display; showing the window on a virtual display (Xvfb)"
na_tela_virtual 1024x768 bash -c '
    "$1" & programa=$!
    sleep 3
    kill -0 "$programa" 2>/dev/null || { echo "quilmera: the program ended before its window could be seen" >&2; exit 1; }
    scrot --overwrite "$2"
    kill "$programa"
' _ "$programa" "$imagem" || falha "showing the window on a virtual display failed"
echo "quilmera: screenshot saved to $imagem"
