#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Quilmera and runs every test: first the
# normal build, then the checking build (sanitizers, and a short run of each
# fuzz target), then the rules', the settings reader's and quilmera-cli's
# tests built for s390x, a big-endian machine, under qemu-user. The window
# tests run on Qt's offscreen platform: no display is needed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao testes verificacoes pacote s390x

constroi "$construcao"
echo "quilmera: tests of the normal build"
ctest --test-dir "$construcao" --output-on-failure --parallel "$(nproc)"

echo "quilmera: tests under AddressSanitizer and UndefinedBehaviorSanitizer, and bounded fuzz runs"
constroi_verificacoes
ctest --test-dir "$verificacoes" --output-on-failure --parallel "$(nproc)"

echo "quilmera: tests of the rules, the settings reader and quilmera-cli built for s390x (big-endian), under qemu-user"
if qemu_s390x_funciona; then
    constroi_s390x
    ctest --test-dir "$s390x" --output-on-failure --parallel "$(nproc)"
else
    echo "quilmera: s390x build skipped: qemu-s390x cannot run programs on this machine"
fi
