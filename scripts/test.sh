#!/usr/bin/env bash
# Installs what is missing, builds Quilmera and runs every test. The window
# tests run on Qt's offscreen platform: no display is needed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"

ctest --test-dir "$construcao" --output-on-failure --parallel "$(nproc)"
