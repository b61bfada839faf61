#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing and builds Quilmera's Debian package with
# dpkg-buildpackage (debian/), from a copy of this tree in build-package/;
# prints the package's path. Install it with
#   apt-get install ./build-package/quilmera_*.deb        (as root)
#   sudo apt-get install ./build-package/quilmera_*.deb   (with sudo)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/prepara.sh"
instala_para construcao execucao testes postgresql pacote
constroi_pacote "$raiz/build-package"
