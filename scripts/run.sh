#!/usr/bin/env bash
# Installs what is missing, builds Quilmera and opens its window. Without a
# display, shows it on a virtual one, saves a screenshot and prints its path.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"

programa="$construcao/ui/Quilmera"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$programa"
fi

imagem="$construcao/quilmera.png"
echo "quilmera: no display; showing the window on a virtual display (Xvfb)"
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash -c '
    "$1" & programa=$!
    sleep 3
    kill -0 "$programa" 2>/dev/null || { echo "quilmera: the program ended before its window could be seen" >&2; exit 1; }
    import -window root "$2"
    kill "$programa"
' _ "$programa" "$imagem" || falha "showing the window on a virtual display failed"
echo "quilmera: screenshot saved to $imagem"
