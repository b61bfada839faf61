#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds Quilmera and runs every test: first the
# everyday build's (the Debian package's included), then the checking
# build's (sanitizers, and a short run of each fuzz target), then the rules',
# the settings reader's, quilmera-cli's and the C library's tests built for s390x, a
# big-endian machine, under qemu-user (no window: Debian has no Qt to link
# for s390x here), and last the Windows build (scripts/windows.sh) with its
# tests under wine. The window tests run on Qt's offscreen platform: no
# display is needed. For the everyday loop, CMakePresets.json's presets run
# a part of them (see the README).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao testes postgresql verificacoes pacote s390x

# The extension on, whatever an earlier configuration without PostgreSQL
# (scripts/run.sh's, say) left in the cache.
constroi dev -DQUILMERA_POSTGRESQL=ON
echo "quilmera: tests of the everyday build, the Debian package's included"
testa all

echo "quilmera: tests under AddressSanitizer and UndefinedBehaviorSanitizer, and bounded fuzz runs"
constroi checks
testa checks

echo "quilmera: tests of the rules, the settings reader, quilmera-cli and the C library built for s390x (big-endian), under qemu-user"
if qemu_s390x_funciona; then
    constroi s390x
    testa s390x
else
    echo "quilmera: s390x build skipped: qemu-s390x cannot run programs on this machine"
fi

echo "quilmera: the Windows build (mingw-w64, Qt cross-built from Debian's source) and its tests under wine"
QUILMERA_LINUX_BUILD="$construcao" "$raiz/scripts/windows.sh"
ctest --test-dir "$raiz/build-windows" --output-on-failure --parallel "$(nproc)"
