#!/usr/bin/env bash
# Installs what is missing and builds Quilmera's Debian package; prints its
# path. Install it with: sudo apt-get install ./build-package/quilmera_*.deb
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao pacote
"$raiz/scripts/constroi-pacote.sh" "$raiz/build-package" || falha "building the package failed"
