#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Quilmera and runs every test: first the
# normal build, then the checking build (sanitizers, and a short run of each
# fuzz target). The window tests run on Qt's offscreen platform: no display
# is needed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao testes verificacoes pacote

constroi "$construcao"
echo "quilmera: tests of the normal build"
ctest --test-dir "$construcao" --output-on-failure --parallel "$(nproc)"

echo "quilmera: tests under AddressSanitizer and UndefinedBehaviorSanitizer, and bounded fuzz runs"
constroi_verificacoes
ctest --test-dir "$verificacoes" --output-on-failure --parallel "$(nproc)"
