#!/usr/bin/env bash
# Builds Quilmera's Debian package in a tree of its own (prefix /usr, so the
# settings file goes to /etc) and prints the package's path.
#   scripts/constroi-pacote.sh [BUILD FOLDER, default build-package]
set -euo pipefail
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pasta="${1:-$raiz/build-package}"

cmake -S "$raiz" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$pasta" --parallel >/dev/null
(cd "$pasta" && cpack -G DEB >/dev/null)
ls "$pasta"/quilmera_*.deb
